// SPDX-License-Identifier: MIT
/// @file
/// TThumbnails: a scrollable grid of square slides, one per thumbnail ID in Min..Max. The
/// strip owns no pictures: for every slide on screen each paint asks OnImageRequest how to
/// show it and for its picture, which it scales into the slide. Nothing is asked for slides
/// off screen, so the cost of a paint does not depend on how many slides there are. It keeps
/// a selection (one flag per ID), follows the slide under the mouse with a focus outline and
/// reports clicks and double clicks with the slide's ID (0 for none).
///
/// Layout: slide pitch S = SlideSize + SlideDistance + 2 * SlideMargin in both directions;
/// a 10-pixel margin round the control; slide (column c, row r, from 1) has its top-left
/// corner at ((c - 1) * S + 10, (r - 1) * S + SlideDistance - Round(Frac(FirstThumbIdx) * S)
/// + 10) and shows ID Trunc(FirstThumbIdx) + (r - 1) * NumSlidesHoriz + c - 1. The scroll
/// position FirstThumbIdx is a real number: its integer part is the first ID of the top row,
/// its fraction the part of that row scrolled out at the top.
///
/// Decisions of this implementation:
/// - Min is clamped to 1..Max, Max to at least Min (so never below 1): IDs are always 1 or
///   more and 0 always means "no slide". A change of either keeps the selection flags of the
///   IDs still in the range and brings FirstThumbIdx back into the range.
/// - Clicks in ssmMultiple mode: a plain click selects only the clicked slide; Ctrl toggles
///   it; Shift selects the slides from the last clicked one to the clicked one (instead of
///   what was selected; with Ctrl as well, in addition to it); Shift does not move the
///   anchor. A plain click beside the slides clears the selection; a Ctrl or Shift click
///   there changes nothing.
/// - FirstSelectedSlide answers 0 when nothing is selected.
/// - With AntiAlias the pictures are scaled by the smoothing (averaging) stretch mode,
///   otherwise by the colour-on-colour mode, which drops rows and columns.
/// - OnImageRequest may fill the bitmap it is given or point ImgBuffer at a bitmap of its own
///   (which the strip only reads, at once); the given bitmap stays the strip's and is shared
///   by all slides of one paint.
/// - An exception from an event handler during Paint ends the paint and clears the
///   re-entry guard, so later paints work again.
/// - A slide pitch of 0 (SlideSize clamped to a control 0 pixels wide, no distance, no
///   margin) shows no slides and asks for no pictures.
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

/// How OnImageRequest wants a slide shown.
enum TImageRequestProcessing : uint8_t {
    irpShowEmpty,      ///< cover, frame, white field with the ID number
    irpShowSlide,      ///< cover, frame and the scaled picture
    irpShowFrameOnly,  ///< cover and frame only
    irpShowNothing     ///< nothing; the background shows
};

/// How clicks select slides.
enum TSlideSelectMode : uint8_t {
    ssmDisabled,  ///< clicks select nothing
    ssmSingle,    ///< a click selects the clicked slide only
    ssmMultiple   ///< Ctrl and Shift clicks add to the selection
};

/// Asked for each slide on screen: set HowToProcess (default irpShowEmpty); MarkIt other than
/// -1 draws marker symbol MarkIt on the slide; fill ImgBuffer or point it at a bitmap of one's
/// own.
using TImageRequestEvent =
    std::function<void(TObject* Sender, int ThumbID, TImageRequestProcessing& HowToProcess,
                       int& MarkIt, TBitmap*& ImgBuffer)>;
/// A click at (X, Y) on slide ThumbID (0 beside the slides).
using TImageClickEvent = std::function<void(TObject* Sender, int X, int Y, int ThumbID)>;
/// Slide ThumbID has been drawn with its top-left corner at (X, Y) on Canvas.
using TSlideRenderedEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, int X, int Y, int ThumbID)>;

/// A scrollable grid of square slides, one per ID in Min..Max, whose pictures are asked for
/// through OnImageRequest only while on screen; with a selection, a focus outline and click
/// events. See the file description for the layout and the click rules.
class TThumbnails : public TGraphicControl {
  public:
    /// A 260 x 400 strip of IDs 1..100, single selection, nothing selected.
    explicit TThumbnails(TComponent* AOwner);
    /// A 260 x 400 strip of IDs 1..100, single selection, nothing selected.
    ~TThumbnails() override;

    /// The frame round the control; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value repaints the strip.
    void SetFrameStyle(TFrameStyle Value);
    /// The frame round each slide; default fsRaised.
    TFrameStyle OuterFrameStyle() const { return FOuterFrameStyle; }
    /// Sets OuterFrameStyle; a new value repaints the strip.
    void SetOuterFrameStyle(TFrameStyle Value);
    /// The frame round each picture; default fsSunken.
    TFrameStyle InnerFrameStyle() const { return FInnerFrameStyle; }
    /// Sets InnerFrameStyle; a new value repaints the strip.
    void SetInnerFrameStyle(TFrameStyle Value);
    /// The background; default clBtnFace.
    TColor ColorBackGnd() const { return FColorBG; }
    /// Sets ColorBackGnd; a new value repaints the strip.
    void SetColorBackGnd(TColor Value);
    /// The cover of an unselected slide; default silver (0xC0C0C0).
    TColor ColorCover() const { return FColorCover; }
    /// Sets ColorCover; a new value repaints the strip.
    void SetColorCover(TColor Value);
    /// The cover of a selected slide; default navy (0x800000).
    TColor ColorSelected() const { return FColorSelected; }
    /// Sets ColorSelected; a new value repaints the strip.
    void SetColorSelected(TColor Value);
    /// Colour of the focus outline; default blue (0xFF0000).
    TColor ColorFocus() const { return FColorHilite; }
    /// Sets ColorFocus; a new value repaints the strip.
    void SetColorFocus(TColor Value);
    /// Pen colour of the marker a slide's MarkIt asks for; default black.
    TColor ColorMark() const { return FMarkColor; }
    /// Sets ColorMark; a new value repaints the strip.
    void SetColorMark(TColor Value);
    /// Colours of the frame lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value repaints the strip.
    void SetColorScheme(TColorScheme Value);

    /// Scroll position, see the file description; default 1. A new value is clamped to
    /// Min..Max and moved so that the row of that ID is scrolled up by the part of the row its
    /// column stands for (not a number is ignored).
    double FirstThumbIdx() const { return FFirstThumbIx; }
    /// Sets FirstThumbIdx; a new value repaints the strip.
    void SetFirstThumbIdx(double Value);
    /// The smallest ID, 1..Max; default 1.
    int Min() const { return FMin; }
    /// Sets Min, clamped to 1..Max; keeps the selection of IDs still in range and brings the
    /// scroll position into it. Repaints.
    void SetMin(int Value);
    /// The largest ID, at least Min; default 100.
    int Max() const { return FMax; }
    /// Sets Max, at least Min and 1; keeps the selection of IDs still in range and brings the
    /// scroll position into it. Repaints.
    void SetMax(int Value);
    /// The number of slides per row, as the last paint computed it.
    int NumSlidesHoriz() const { return FNumSldX; }
    /// The number of rows the last paint drew.
    int NumSlidesVert() const { return FNumSldY; }

    /// Edge of a picture area in pixels, 50..Width; default 120.
    int SlideSize() const { return FThumbBaseSize; }
    /// Sets SlideSize; repaints.
    void SetSlideSize(int Value);
    /// Gap between slides in pixels, 0..100; default 2.
    int SlideDistance() const { return FSLideDist; }
    /// Sets SlideDistance, clamped to 0..100; repaints.
    void SetSlideDistance(int Value);
    /// Cover round each picture area in pixels, 0..100; default 7.
    int SlideMargin() const { return FSlideMargin; }
    /// Sets SlideMargin, clamped to 0..100; repaints.
    void SetSlideMargin(int Value);

    /// True scales the pictures smoothly; default false.
    bool AntiAlias() const { return FAntiAlias; }
    /// Sets AntiAlias and repaints.
    void SetAntiAlias(bool Value);
    /// How clicks select (see TSlideSelectMode); default ssmSingle.
    TSlideSelectMode SlideSelectMode() const { return FSelectMode; }
    /// Sets SlideSelectMode; a new mode clears the selection.
    void SetSlideSelectMode(TSlideSelectMode Value);
    /// Lines of the focus outline, 0..10; 0 turns focus tracking off; default 1.
    int FocusLinewidth() const { return FHiliteThickness; }
    /// Sets FocusLinewidth, clamped to 0..10; repaints.
    void SetFocusLinewidth(int Value);
    /// The slide carrying the focus outline, 0 for none.
    int FocusedSlide() const { return FLastHiLite; }

    /// The ID under a point, 0 when none.
    int CalcSlideIndex(int XPos, int YPos) const;
    /// The top-left corner of slide SldNum at the current scroll position.
    void CalcSlidePos(int SldNum, int& XPos, int& YPos) const;

    /// Selection flags by ID (IDs outside Min..Max read false and are ignored).
    bool GetSelectedSlide(int sldnum) const;
    /// Sets the selection flag of ID sldnum and repaints.
    void SetSelectedSlide(int sldnum, bool value);
    /// The same as GetSelectedSlide.
    bool SlideSelected(int sldnum) const { return GetSelectedSlide(sldnum); }
    /// The same as SetSelectedSlide.
    void SetSlideSelected(int sldnum, bool value) { SetSelectedSlide(sldnum, value); }
    /// Clears every selection flag and repaints.
    void ResetAllSelections();
    /// The lowest selected ID; 0 when nothing is selected.
    int FirstSelectedSlide() const;
    /// The number of selected IDs.
    int NumSlidesSelected() const;

    /// Draws the slides on screen, asking OnImageRequest for each (between OnFirstImageRequest
    /// and OnLastImageRequest).
    void Paint() override;
    /// Copies look, range, scroll position, geometry and the events of another TThumbnails
    /// and repaints; other sources go to the host's copy convention.
    void Assign(TPersistent* Source) override;

    TImageRequestEvent OnImageRequest;    ///< how to show a slide, and its picture
    TSlideRenderedEvent OnSlideRendered;  ///< after a slide is drawn, to draw on it
    TImageClickEvent OnImageClick;        ///< release of the left button
    TImageClickEvent OnImageDblClick;     ///< double click of the left button
    TNotifyEvent OnFocusChange;           ///< the focus outline moved
    TNotifyEvent OnFirstImageRequest;     ///< before the first request of a paint
    TNotifyEvent OnLastImageRequest;      ///< after the last request of a paint

  protected:
    /// Copies into another TThumbnails; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Moves the focus outline to the slide under the mouse and fires OnFocusChange.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A left click: selects by SlideSelectMode, then fires OnImageClick.
    void WMLButtonUp(TMessage& Message) override;
    /// A left double click: fires OnImageDblClick.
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
