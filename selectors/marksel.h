// TMarkSel: the 52 marker symbols of DrawMarkOnCanvas, numbered 0 to 51, in a grid of cells
// for the user to pick one with the mouse. The symbol under the mouse is highlighted, the
// selected one sits in a framed box. Symbols can be hidden one by one (symbol 0 never is);
// the shown ones close up in reading order. Symbol 0 can be shown as a cross over its cell.
//
// Geometry: with w = (Width - 4) div NrOfColumns and h = (Height - 4) div NrOfRows, the n-th
// shown symbol (n from 0) has its reference point at (w div 2 + w (n mod NrOfColumns),
// h div 2 + h (n div NrOfColumns)); symbols beyond the last row lie below the control but can
// still be chosen by the nearest-symbol rule. A symbol is drawn centred two pixels right and
// down of its reference point; its box spans w by h around that centre.
//
// Picking: the shown symbol whose reference point is nearest (squared distance) to the
// pointer; on equal distances the lower number.
//
// Decisions of this component:
// - The geometry is worked out again before every pick, not only at paint, so a click on a
//   control that has not been painted since its size or symbols changed still chooses what
//   the next paint will show.
// - A paint wipes the hover highlight, so it forgets which symbol was highlighted; the next
//   mouse move highlights the symbol under the pointer again even when it is the same one.
#pragma once

#include <array>
#include <functional>

#include "foundation/kovobase.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TCanvas;

// The pointer position and the chosen symbol.
using TMarkClickEvent = std::function<void(TObject* Sender, int X, int Y, int Mark)>;

class TMarkSel : public TGraphicControl {
  public:
    static constexpr int MarkCount = 52;
    static constexpr int MaxGrid = 51;

    explicit TMarkSel(TComponent* AOwner);
    ~TMarkSel() override;

    // 1..51; other values are ignored.
    int NrOfColumns() const { return FNrCols; }
    void SetNrOfColumns(int Value);
    int NrOfRows() const { return FNrRows; }
    void SetNrOfRows(int Value);
    // -1 (none) .. 51; other values are ignored.
    int Selected() const { return FSelected; }
    void SetSelected(int Value);
    TColor ColorBackGnd() const { return FColorBG; }
    void SetColorBackGnd(TColor Value);
    TColor ColorMarks() const { return FColorFG; }
    void SetColorMarks(TColor Value);
    TColor ColorSelBG() const { return FColorSelBG; }
    void SetColorSelBG(TColor Value);
    TColor ColorSelFG() const { return FColorSelFG; }
    void SetColorSelFG(TColor Value);
    TColor ColorHiLiteBG() const { return FColorHiLite; }
    void SetColorHiLiteBG(TColor Value);
    TColor ColorHiLiteSymbol() const { return FColorHiSymb; }
    void SetColorHiLiteSymbol(TColor Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    bool ShowZeroAsCross() const { return FZeroAsCross; }
    void SetShowZeroAsCross(bool Value);
    void SetEnabled(bool Value) override;

    // An index outside 0..51 reads symbol 0; SetVis acts on 1..51 only.
    bool GetVis(int ix) const;
    void SetVis(int ix, bool Value);
    // Symbols 1..51 shown, or hidden.
    void ShowAllMarks();
    void HideAllMarks();

    // The shown symbol nearest to (X, Y) in the current geometry.
    int NearestMark(int X, int Y);
    // Reference point of a shown symbol as of the last paint or pick.
    TPoint MarkCoords(int Mark) const;
    // The symbol highlighted last (-1: none since the last paint).
    int LastHiLite() const { return FLastHiLite; }

    TMarkClickEvent OnMarkClick;     // a symbol was chosen with a click
    TMarkClickEvent OnMarkDblClick;  // a symbol was chosen with a double click
    TNotifyEvent OnPaint;            // after each paint

  protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMLButtonDblClk(TMessage& Message) override;

  private:
    // Cell sizes, margins and the reference points of the shown symbols.
    void UpdateGeometry();
    // Symbol Mark at its reference point with the canvas's pen and brush (symbol 0 as a
    // cross when asked for).
    void DrawMark(TCanvas* C, int Mark);
    // Takes back the highlight of FLastHiLite and highlights Mark, on the control's canvas.
    void HiLite(int Mark);
    // A click or double click at (X, Y) chose a symbol.
    void Choose(int X, int Y, bool Double);

    std::array<bool, MarkCount> FMarkVis{};        // symbol is shown
    std::array<TPoint, MarkCount> FMarkCoords{};   // reference point of each shown symbol
    TColor FColorBG = clBtnFace;                   // background
    TColor FColorFG = 0x00000000;                  // symbols
    TColor FColorSelFG = 0x00800000;               // frame line of the selected symbol's box
    TColor FColorSelBG = 0x00FFFFFF;               // fill of the selected symbol's box
    int FSelected = -1;                            // selected symbol, -1 for none
    TFrameStyle FFrameStyle = fsGroove;            // border
    int FLastHiLite = -1;                          // symbol highlighted last
    TColor FColorHiLite = 0x000000FF;              // highlight box
    TColor FColorHiSymb = 0x00FFFFFF;              // symbol inside the highlight box
    int FNrCols = 8, FNrRows = 6;                  // grid size
    bool FEnabled = true;                          // normal or disabled colours
    bool FZeroAsCross = true;                      // symbol 0 drawn as a cross
    int FMarkMarginHorz = 0, FMarkMarginVert = 0;  // half a cell width and height
    int FMarkDistHorz = 0, FMarkDistVert = 0;      // cell width and height
};

}  // namespace kovo
