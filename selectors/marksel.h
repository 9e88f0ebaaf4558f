// SPDX-License-Identifier: MIT
/// @file
/// TMarkSel: the 52 marker symbols of DrawMarkOnCanvas, numbered 0 to 51, in a grid of cells
/// for the user to pick one with the mouse. The symbol under the mouse is highlighted, the
/// selected one sits in a framed box. Symbols can be hidden one by one (symbol 0 never is);
/// the shown ones close up in reading order. Symbol 0 can be shown as a cross over its cell.
///
/// Geometry: with w = (Width - 4) div NrOfColumns and h = (Height - 4) div NrOfRows, the n-th
/// shown symbol (n from 0) has its reference point at (w div 2 + w (n mod NrOfColumns),
/// h div 2 + h (n div NrOfColumns)); symbols beyond the last row lie below the control but can
/// still be chosen by the nearest-symbol rule. A symbol is drawn centred two pixels right and
/// down of its reference point; its box spans w by h around that centre.
///
/// Picking: the shown symbol whose reference point is nearest (squared distance) to the
/// pointer; on equal distances the lower number.
///
/// Decisions of this component:
/// - The geometry is worked out again before every pick, not only at paint, so a click on a
///   control that has not been painted since its size or symbols changed still chooses what
///   the next paint will show.
/// - A paint wipes the hover highlight, so it forgets which symbol was highlighted; the next
///   mouse move highlights the symbol under the pointer again even when it is the same one.
#pragma once

#include <array>
#include <functional>

#include "foundation/kovobase.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TCanvas;

/// The pointer position and the chosen symbol.
using TMarkClickEvent = std::function<void(TObject* Sender, int X, int Y, int Mark)>;

/// The 52 marker symbols of DrawMarkOnCanvas in a grid of cells, for the user to pick one
/// with the mouse; the symbol under the mouse is highlighted, the selected one framed. See the
/// file description for the geometry and the picking rule.
class TMarkSel : public TGraphicControl {
  public:
    static constexpr int MarkCount = 52;  ///< The number of symbols.
    static constexpr int MaxGrid = 51;    ///< The most columns or rows.

    /// A 236 x 178 selector of 8 x 6 cells, every symbol shown, none selected.
    explicit TMarkSel(TComponent* AOwner);
    ~TMarkSel() override;

    /// Columns of the grid, 1..51; default 8.
    int NrOfColumns() const { return FNrCols; }
    /// Sets NrOfColumns; values outside 1..51 are ignored. Repaints.
    void SetNrOfColumns(int Value);
    /// Rows of the grid, 1..51; default 6.
    int NrOfRows() const { return FNrRows; }
    /// Sets NrOfRows; values outside 1..51 are ignored. Repaints.
    void SetNrOfRows(int Value);
    /// The selected symbol, -1 (none) .. 51; default -1.
    int Selected() const { return FSelected; }
    /// Sets Selected; values outside -1..51 are ignored. Repaints.
    void SetSelected(int Value);
    /// The background; default clBtnFace.
    TColor ColorBackGnd() const { return FColorBG; }
    /// Sets ColorBackGnd; a new value repaints the selector.
    void SetColorBackGnd(TColor Value);
    /// Colour of the symbols; default black.
    TColor ColorMarks() const { return FColorFG; }
    /// Sets ColorMarks; a new value repaints the selector.
    void SetColorMarks(TColor Value);
    /// Fill of the selected symbol's box; default white.
    TColor ColorSelBG() const { return FColorSelBG; }
    /// Sets ColorSelBG; a new value repaints the selector.
    void SetColorSelBG(TColor Value);
    /// Frame line of the selected symbol's box; default navy (0x800000).
    TColor ColorSelFG() const { return FColorSelFG; }
    /// Sets ColorSelFG; a new value repaints the selector.
    void SetColorSelFG(TColor Value);
    /// The highlight box under the mouse; default red (0x0000FF).
    TColor ColorHiLiteBG() const { return FColorHiLite; }
    /// Sets ColorHiLiteBG; a new value repaints the selector.
    void SetColorHiLiteBG(TColor Value);
    /// The symbol inside the highlight box; default white.
    TColor ColorHiLiteSymbol() const { return FColorHiSymb; }
    /// Sets ColorHiLiteSymbol; a new value repaints the selector.
    void SetColorHiLiteSymbol(TColor Value);
    /// The border of the control; default fsGroove.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value repaints the selector.
    void SetFrameStyle(TFrameStyle Value);
    /// True draws symbol 0 as a cross over its cell; default true.
    bool ShowZeroAsCross() const { return FZeroAsCross; }
    /// Sets ShowZeroAsCross; repaints.
    void SetShowZeroAsCross(bool Value);
    /// True draws the symbols with the canvas's smooth (anti-aliased) drawing, false with the
    /// classic pixel rules; default false. Positions and sizes are the same in both looks,
    /// only the symbols' edges differ; the highlight uses the same look.
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; a new value repaints the selector.
    void SetSmooth(bool Value);
    /// Draws in normal or disabled colours; repaints.
    void SetEnabled(bool Value) override;

    /// True when symbol ix is shown. An index outside 0..51 reads symbol 0.
    bool GetVis(int ix) const;
    /// Shows or hides symbol ix (1..51 only) and repaints.
    void SetVis(int ix, bool Value);
    /// Shows symbols 1..51 and repaints.
    void ShowAllMarks();
    /// Hides symbols 1..51 and repaints.
    void HideAllMarks();

    /// The shown symbol nearest to (X, Y) in the current geometry.
    int NearestMark(int X, int Y);
    /// Reference point of a shown symbol as of the last paint or pick.
    TPoint MarkCoords(int Mark) const;
    /// The symbol highlighted last (-1: none since the last paint).
    int LastHiLite() const { return FLastHiLite; }

    TMarkClickEvent OnMarkClick;     ///< a symbol was chosen with a click
    TMarkClickEvent OnMarkDblClick;  ///< a symbol was chosen with a double click
    TNotifyEvent OnPaint;            ///< after each paint

  protected:
    /// Draws the grid of shown symbols and the selected one's box, then fires OnPaint.
    void Paint() override;
    /// Highlights the symbol nearest the pointer.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A left release selects the nearest symbol, fires OnMarkClick and repaints.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// A double click selects the nearest symbol, fires OnMarkDblClick and repaints.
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
    bool FSmooth = false;                          // symbols drawn anti-aliased
};

}  // namespace kovo
