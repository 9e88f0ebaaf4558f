// TThumbnails: a scrollable grid of square slides, one per thumbnail ID in Min..Max. The
// strip owns no pictures: for every slide on screen each paint asks OnImageRequest how to
// show it and for its picture, which it scales into the slide. Nothing is asked for slides
// off screen, so the cost of a paint does not depend on how many slides there are. It keeps
// a selection (one flag per ID), follows the slide under the mouse with a focus outline and
// reports clicks and double clicks with the slide's ID (0 for none).
//
// Layout: slide pitch S = SlideSize + SlideDistance + 2 * SlideMargin in both directions;
// a 10-pixel margin round the control; slide (column c, row r, from 1) has its top-left
// corner at ((c - 1) * S + 10, (r - 1) * S + SlideDistance - Round(Frac(FirstThumbIdx) * S)
// + 10) and shows ID Trunc(FirstThumbIdx) + (r - 1) * NumSlidesHoriz + c - 1. The scroll
// position FirstThumbIdx is a real number: its integer part is the first ID of the top row,
// its fraction the part of that row scrolled out at the top.
//
// Decisions of this implementation:
// - Min is clamped to 1..Max, Max to at least Min (so never below 1): IDs are always 1 or
//   more and 0 always means "no slide". A change of either keeps the selection flags of the
//   IDs still in the range and brings FirstThumbIdx back into the range.
// - Clicks in ssmMultiple mode: a plain click selects only the clicked slide; Ctrl toggles
//   it; Shift selects the slides from the last clicked one to the clicked one (instead of
//   what was selected; with Ctrl as well, in addition to it); Shift does not move the
//   anchor. A plain click beside the slides clears the selection; a Ctrl or Shift click
//   there changes nothing.
// - FirstSelectedSlide answers 0 when nothing is selected.
// - With AntiAlias the pictures are scaled by the smoothing (averaging) stretch mode,
//   otherwise by the colour-on-colour mode, which drops rows and columns.
// - OnImageRequest may fill the bitmap it is given or point ImgBuffer at a bitmap of its own
//   (which the strip only reads, at once); the given bitmap stays the strip's and is shared
//   by all slides of one paint.
// - An exception from an event handler during Paint ends the paint and clears the
//   re-entry guard, so later paints work again.
// - A slide pitch of 0 (SlideSize clamped to a control 0 pixels wide, no distance, no
//   margin) shows no slides and asks for no pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/kovobase.h"
#include "foundation/kovocore.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

enum TImageRequestProcessing : uint8_t {
    irpShowEmpty,      // cover, frame, white field with the ID number
    irpShowSlide,      // cover, frame and the scaled picture
    irpShowFrameOnly,  // cover and frame only
    irpShowNothing     // nothing; the background shows
};

enum TSlideSelectMode : uint8_t { ssmDisabled, ssmSingle, ssmMultiple };

using TImageRequestEvent =
    std::function<void(TObject* Sender, int ThumbID, TImageRequestProcessing& HowToProcess,
                       int& MarkIt, TBitmap*& ImgBuffer)>;
using TImageClickEvent = std::function<void(TObject* Sender, int X, int Y, int ThumbID)>;
using TSlideRenderedEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, int X, int Y, int ThumbID)>;

class TThumbnails : public TGraphicControl {
  public:
    explicit TThumbnails(TComponent* AOwner);
    ~TThumbnails() override;

    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    TFrameStyle OuterFrameStyle() const { return FOuterFrameStyle; }
    void SetOuterFrameStyle(TFrameStyle Value);
    TFrameStyle InnerFrameStyle() const { return FInnerFrameStyle; }
    void SetInnerFrameStyle(TFrameStyle Value);
    TColor ColorBackGnd() const { return FColorBG; }
    void SetColorBackGnd(TColor Value);
    TColor ColorCover() const { return FColorCover; }
    void SetColorCover(TColor Value);
    TColor ColorSelected() const { return FColorSelected; }
    void SetColorSelected(TColor Value);
    TColor ColorFocus() const { return FColorHilite; }
    void SetColorFocus(TColor Value);
    TColor ColorMark() const { return FMarkColor; }
    void SetColorMark(TColor Value);
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    void SetColorScheme(TColorScheme Value);

    // Scroll position, see above; a new value is clamped to Min..Max and moved so that the
    // row of that ID is scrolled up by the part of the row its column stands for (not a
    // number is ignored).
    double FirstThumbIdx() const { return FFirstThumbIx; }
    void SetFirstThumbIdx(double Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    // The last values computed by Paint.
    int NumSlidesHoriz() const { return FNumSldX; }
    int NumSlidesVert() const { return FNumSldY; }

    // Clamped to at least 50, then to at most Width.
    int SlideSize() const { return FThumbBaseSize; }
    void SetSlideSize(int Value);
    // Both clamped to 0..100.
    int SlideDistance() const { return FSLideDist; }
    void SetSlideDistance(int Value);
    int SlideMargin() const { return FSlideMargin; }
    void SetSlideMargin(int Value);

    bool AntiAlias() const { return FAntiAlias; }
    void SetAntiAlias(bool Value);
    TSlideSelectMode SlideSelectMode() const { return FSelectMode; }
    void SetSlideSelectMode(TSlideSelectMode Value);
    // Lines of the focus outline, 0..10; 0 turns focus tracking off.
    int FocusLinewidth() const { return FHiliteThickness; }
    void SetFocusLinewidth(int Value);
    // The slide carrying the focus outline, 0 for none.
    int FocusedSlide() const { return FLastHiLite; }

    // The ID under a point, 0 when none.
    int CalcSlideIndex(int XPos, int YPos) const;
    // The top-left corner of slide SldNum at the current scroll position.
    void CalcSlidePos(int SldNum, int& XPos, int& YPos) const;

    // Selection flags by ID (IDs outside Min..Max read false and are ignored).
    bool GetSelectedSlide(int sldnum) const;
    void SetSelectedSlide(int sldnum, bool value);
    bool SlideSelected(int sldnum) const { return GetSelectedSlide(sldnum); }
    void SetSlideSelected(int sldnum, bool value) { SetSelectedSlide(sldnum, value); }
    void ResetAllSelections();
    int FirstSelectedSlide() const;
    int NumSlidesSelected() const;

    void Paint() override;
    void Assign(TPersistent* Source) override;

    TImageRequestEvent OnImageRequest;    // how to show a slide, and its picture
    TSlideRenderedEvent OnSlideRendered;  // after a slide is drawn, to draw on it
    TImageClickEvent OnImageClick;        // release of the left button
    TImageClickEvent OnImageDblClick;     // double click of the left button
    TNotifyEvent OnFocusChange;           // the focus outline moved
    TNotifyEvent OnFirstImageRequest;     // before the first request of a paint
    TNotifyEvent OnLastImageRequest;      // after the last request of a paint

  protected:
    void AssignTo(TPersistent* Dest) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;

  private:
    int Pitch() const { return FThumbBaseSize + FSLideDist + 2 * FSlideMargin; }
    int ScrollOffset() const;
    // Where FirstThumbIdx goes for Value with the current row length.
    double Normalised(double Value) const;
    // Flags of IDs NewMin..NewMax, keeping those of IDs in both ranges.
    void Rerange(int NewMin, int NewMax);
    void PaintSlides(TCanvas* C);
    void DrawSlide(TCanvas* C, int ID, int X0, int Y0);
    void DrawPicture(TCanvas* C, TBitmap* Picture, int X0, int Y0, int X1, int Y1);
    // The focus outline of slide N in Pen colour (nothing for N outside Min..Max).
    void DrawOutline(int N, TColor Pen, TColor Brush);
    void HiLite(int N);
    void ResetLastHiLite();
    void ClickSelect(int N, TShiftState Shift);

    TFrameStyle FFrameStyle = fsSunken;        // frame round the control
    TColor FColorBG = clBtnFace;               // background
    TLineColors FLines;                        // line colours and scheme
    double FFirstThumbIx = 1.0;                // scroll position
    int FMin = 1;                              // smallest ID
    int FMax = 100;                            // largest ID
    int FNumSldX = 2;                          // slides per row, by Paint
    int FNumSldY = 0;                          // rows drawn, by Paint
    int FThumbBaseSize = 120;                  // edge of a picture area
    int FSLideDist = 2;                        // gap between slides
    int FSlideMargin = 7;                      // cover round the picture area
    TFrameStyle FOuterFrameStyle = fsRaised;   // frame round each slide
    TFrameStyle FInnerFrameStyle = fsSunken;   // frame round each picture
    bool FAntiAlias = false;                   // smoothing scaling
    TColor FColorCover = 0xC0C0C0;             // cover of an unselected slide
    TColor FColorSelected = 0x800000;          // cover of a selected slide
    TColor FColorHilite = 0xFF0000;            // focus outline
    TColor FMarkColor = 0x000000;              // pen of marks
    int FLastHiLite = 0;                       // slide with the focus outline
    int FHiliteThickness = 1;                  // lines of the focus outline
    bool FIsWorking = false;                   // set while Paint runs
    std::unique_ptr<TBitFld> FSelectedSlide;   // flag of ID n at n - Min
    TSlideSelectMode FSelectMode = ssmSingle;  // how clicks select
    int FLastClickedSlide = 0;                 // anchor of Shift clicks
};

}  // namespace kovo
