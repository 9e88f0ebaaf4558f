// SPDX-License-Identifier: MIT
/// @file
/// The analog meter TMeter: a needle turning over a circular scale, with thresholds, limit
/// lamps, a logarithmic mode, an optional second needle and a dial drawn in colours or from
/// image files. TNeedleLayout describes how one needle looks.
///
/// Scale labels are drawn from Min upwards; a label that would share a pixel with one already
/// drawn is left out, without OnBeforeDrawScaleLabel, so a crowded scale stays readable and
/// the 360-degree dial, where Max falls on Min, shows Min's label only. MeterDecPlaces is the
/// labels' number of decimals as set; the step never changes it.
///
/// Painting. Every change repaints at once (not while loading: Loaded paints), composed
/// off-screen in the order background, scale background, scale, unit label, needles, rims,
/// anchor, lamps, OnMeterRendered, frame, and copied onto the control in one piece. Only the
/// part of the meter that can be seen (inside its parents and the paint's clip) is composed,
/// so a meter far larger than its window costs memory of the window's order; a meter of
/// which nothing can be seen paints nothing and fires no painting event. What does not move
/// with the values (background, scale background, scale and unit label) is kept as a picture
/// and drawn again only when a property it shows, Font, FontCaption or the visible area
/// changes, so a value change costs the needles and what lies over them. While an
/// OnBeforeDrawScaleLabel handler is assigned the scale and the unit label are drawn on
/// every paint, since the handler may give a label another text at any time; without one
/// the labels are asked for only when the scale is drawn anew.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kovobase.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Font.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// The scale's shape; the number in each name is the scale angle in degrees.
enum TMeterLayout : uint8_t {
    mlCirc90,   ///< a quarter circle above the centre, 8 pixels above the bottom rim
    mlCirc120,  ///< a third of a circle above the centre
    mlCirc180,  ///< a half circle whose ends lie at the centre's height
    mlCirc270,  ///< three quarters; the ends 45 degrees below the horizontal
    mlCirc300,  ///< five sixths; the ends 60 degrees below the horizontal
    mlCirc360   ///< the full circle; Max falls on Min at the bottom
};

/// Fired on each mouse move over the meter: WithinRange tells whether the pointer lies in
/// the scale's sector, MeterValue is the scale value in its direction (0 outside).
using TMouseMoveInMeterEvent =
    std::function<void(TObject* Sender, bool WithinRange, TShiftState Shift, double MeterValue)>;
/// Fired before a scale label is drawn on Canvas at (ChartX, ChartY), its top left; the
/// handler may change the text (an empty text draws no label).
using TmtBeforeDrawScaleLabelEvent = std::function<void(
    TObject* Sender, TCanvas* Canvas, std::string& CurrentTickLabel, int ChartX, int ChartY)>;
/// Fired with the paint's off-screen canvas once everything but the frame is drawn.
using TMeterRenderedEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;
/// Fired before the needles are drawn; setting NeedleDrawn to true leaves them out (the
/// handler has drawn its own).
using TBeforeDrawNeedleEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, bool& NeedleDrawn)>;

/// The look of one needle: an arrow head on a shaft from the centre, with a shadow. Every
/// setter that changes a value raises OnChange, on which the owning meter repaints.
class TNeedleLayout : public TPersistent {
  public:
    /// Fill colour of head and shaft; default clSilver.
    TColor ColorBody() const { return FColorFill; }
    /// Sets ColorBody; raises OnChange when it changes.
    void SetColorBody(TColor Value);
    /// Outline colour; default clBlack.
    TColor ColorOutline() const { return FColorLine; }
    /// Sets ColorOutline; raises OnChange when it changes.
    void SetColorOutline(TColor Value);
    /// Length in pixels of the two barbs of the head; default 20.
    int HeadSize() const { return FSize1; }
    /// Sets HeadSize; raises OnChange when it changes.
    void SetHeadSize(int Value);
    /// Width in pixels of the shaft; 0 makes the shaft a single line; default 0.
    int Thickness() const { return FThickness; }
    /// Sets Thickness; raises OnChange when it changes.
    void SetThickness(int Value);
    /// Length in percent of the scale radius less 4 pixels, 0..100; default 100.
    int PercentNeedleLength() const { return FPctNeedleLeng; }
    /// Sets PercentNeedleLength, clamped to 0..100; raises OnChange when it changes.
    void SetPercentNeedleLength(int Value);
    /// Full opening angle of the head in degrees, 0..180; default 30.
    int HeadAngle() const { return FAngle1; }
    /// Sets HeadAngle, clamped to 0..180; raises OnChange when it changes.
    void SetHeadAngle(int Value);
    /// Distance in pixels from the tip back to where the shaft meets the head; default 20.
    int HeadMidLeng() const { return FBackShift1; }
    /// Sets HeadMidLeng; raises OnChange when it changes.
    void SetHeadMidLeng(int Value);
    /// The shadow lies at (-ShadowDx, -ShadowDy) from the needle; (0, 0), the default,
    /// draws none.
    int ShadowDx() const { return FShadowDx; }
    /// Sets ShadowDx; raises OnChange when it changes.
    void SetShadowDx(int Value);
    /// See ShadowDx; default 0.
    int ShadowDy() const { return FShadowDy; }
    /// Sets ShadowDy; raises OnChange when it changes.
    void SetShadowDy(int Value);
    /// Fill and outline colour of the shadow; default clGray.
    TColor ShadowColor() const { return FShadowColor; }
    /// Sets ShadowColor; raises OnChange when it changes.
    void SetShadowColor(TColor Value);
    /// Whether the needle is drawn; default true (a meter's secondary needle: false). The
    /// visibility of the primary needle also decides whether its values set the limit flags.
    bool Visible() const { return FVisible; }
    /// Sets Visible; raises OnChange when it changes.
    void SetVisible(bool Value);

    TNotifyEvent OnChange;  ///< raised by every change; the owning meter repaints

  protected:
    /// Raises OnChange.
    void Changed();

  private:
    friend class TMeter;

    // The values a meter's layout setter copies, everything except OnChange.
    void CopyValues(const TNeedleLayout& Source);

    TColor FColorFill = clSilver;  // fill colour
    TColor FColorLine = clBlack;   // outline colour
    int FSize1 = 20;               // barb length
    int FThickness = 0;            // shaft width
    int FPctNeedleLeng = 100;      // length in percent of (R - 4)
    int FAngle1 = 30;              // opening angle of the head, degrees
    int FBackShift1 = 20;          // tip to shaft-head joint
    int FShadowDx = 0;             // shadow displacement (subtracted)
    int FShadowDy = 0;
    TColor FShadowColor = clGray;  // fill and outline of the shadow
    bool FVisible = true;          // primary: evaluates the thresholds; both: drawn
};

/// An analog meter: one or two needles over a circular scale with coloured sectors, limit
/// lamps and a unit label. See the file description for painting and the labels.
class TMeter : public TGraphicControl {
  public:
    /// A 297 x 209 meter on a quarter-circle scale 0..1 at value 0, one needle shown.
    explicit TMeter(TComponent* AOwner);
    ~TMeter() override;

    // --- Scale model -------------------------------------------------------------------
    /// The primary needle's value, within MeterMinValue..MeterMaxValue; default 0.
    double Value() const { return FValue; }
    /// Sets Value, clamped into the range (NaN is ignored; while loading the value is kept as
    /// given and clamped in Loaded). A new value sets the limit flags while the primary
    /// needle is visible and then fires, in this order of tests, OnOverFlow (Value at or
    /// above ThresholdHigh), OnNormalRange (above ThresholdLow) or OnUnderFlow; it repaints.
    void SetValue(double Value);
    /// The secondary needle's value; default 0.
    double ValueSec() const { return FValue2; }
    /// Sets ValueSec like SetValue; the limit flags and events follow it only while the
    /// secondary needle is visible, and a hidden secondary needle does not repaint.
    void SetValueSec(double Value);
    /// The scale's start; always below MeterMaxValue; default 0.
    double MeterMinValue() const { return FMinValue; }
    /// Sets MeterMinValue; infinities, NaN and (on a logarithmic scale) values below 1e-100
    /// are ignored. MeterMaxValue moves above it when needed; values and thresholds below it
    /// are raised to it (no limit event fires). Repaints.
    void SetMeterMinValue(double Value);
    /// The scale's end; always above MeterMinValue; default 1.
    double MeterMaxValue() const { return FMaxValue; }
    /// Sets MeterMaxValue; the mirror image of SetMeterMinValue. Repaints.
    void SetMeterMaxValue(double Value);
    /// Where the low sector ends and the underflow lamp lights; default 0.
    double ThresholdLow() const { return FLowThreshold; }
    /// Sets ThresholdLow, clamped into the range (NaN and, on a logarithmic scale, values
    /// below 1e-100 are ignored); ThresholdHigh is raised to it when below. Fires
    /// OnUnderFlow when Value is at or below the new threshold. Repaints.
    void SetThresholdLow(double Value);
    /// Where the high sector starts and the overflow lamp lights; default 1.
    double ThresholdHigh() const { return FHighThreshold; }
    /// Sets ThresholdHigh like SetThresholdLow, lowering ThresholdLow when above it. Fires
    /// OnOverFlow when Value is at or above the new threshold. Repaints.
    void SetThresholdHigh(double Value);
    /// A logarithmic scale (decades); default false.
    bool Logarithmic() const { return FLogarithmic; }
    /// Sets Logarithmic; stays false while MeterMinValue or MeterMaxValue is 1e-100 or
    /// less. Repaints.
    void SetLogarithmic(bool Value);
    /// The scale's shape; default mlCirc90.
    TMeterLayout MeterLayout() const { return FMeterLayout; }
    /// Sets MeterLayout; computes centre, radius and angle anew and repaints.
    void SetMeterLayout(TMeterLayout Value);
    /// The wished number of major intervals, 2..21; default 3. The step is the nearest
    /// 1, 2 or 5 times a power of ten (see CalcScaleSteps).
    int MeterNrTicks() const { return FNrTicks; }
    /// Sets MeterNrTicks, clamped to 2..21; repaints.
    void SetMeterNrTicks(int Value);
    /// Decimals of the scale labels, 0..4; default 1.
    int MeterDecPlaces() const { return FDecPlaces; }
    /// Sets MeterDecPlaces, clamped to 0..4; repaints.
    void SetMeterDecPlaces(int Value);
    /// Whether the minor ticks are drawn; default true.
    bool MeterShortTicks() const { return FShortTicks; }
    /// Sets MeterShortTicks; repaints.
    void SetMeterShortTicks(bool Value);
    /// Whether the scale arc is drawn; default true.
    bool MeterScaleLine() const { return FScaleLine; }
    /// Sets MeterScaleLine; repaints.
    void SetMeterScaleLine(bool Value);
    /// Whether ticks, labels and scale arc are drawn; default true.
    bool ScaleVisible() const { return FScaleVis; }
    /// Sets ScaleVisible; repaints.
    void SetScaleVisible(bool Value);
    /// Width in pixels of the rim along the top; default 8.
    int RimTop() const { return FTRim; }
    /// Sets RimTop; computes the layout anew and repaints.
    void SetRimTop(int Value);
    /// Width in pixels of the rim along the bottom; default 10.
    int RimBottom() const { return FBRim; }
    /// Sets RimBottom; computes the layout anew and repaints.
    void SetRimBottom(int Value);
    /// Width in pixels of the rims at the sides; default 10.
    int RimSide() const { return FSRim; }
    /// Sets RimSide; computes the layout anew and repaints.
    void SetRimSide(int Value);

    /// The scale's centre, x in pixels of the control.
    int OriginX() const { return FMeterCenterX; }
    /// The scale's centre, y in pixels of the control.
    int OriginY() const { return FMeterCenterY; }
    /// The scale radius R in pixels; 0 or less draws nothing.
    double ScaleRadius() const { return FMeterRadius; }
    /// The value reached ThresholdHigh: the overflow lamp is lit.
    bool Overflow() const { return FOFL; }
    /// The value fell to ThresholdLow or below: the underflow lamp is lit.
    bool Underflow() const { return FUFL; }

    // --- Appearance --------------------------------------------------------------------
    /// Whether the needle anchor is drawn over the centre; default true.
    bool AnchorCovered() const { return FAnchorCovrd; }
    /// Sets AnchorCovered; repaints.
    void SetAnchorCovered(bool Value);
    /// Radius in pixels of the drawn anchor; default 24.
    int AnchorSize() const { return FSizeAnchor; }
    /// Sets AnchorSize; repaints.
    void SetAnchorSize(int Value);
    /// Image file drawn as the anchor, centred, its black pixels transparent; default empty
    /// (the anchor is drawn). A name of a file that does not exist, or that cannot be read,
    /// is cleared.
    const std::string& AnchorImage() const { return FACoverFName; }
    /// Sets AnchorImage and reads it at once (while loading: in Loaded); repaints.
    void SetAnchorImage(const std::string& Value);
    /// Image file drawn as the background, laid out by BkgndFillMode; default empty (the
    /// background is ColorBakG). A name of a file that does not exist is cleared.
    const std::string& BackGroundImg() const { return FBakGndFName; }
    /// Sets BackGroundImg and reads it at once; a file that cannot be read raises the
    /// loader's error (EFOpenError, EInvalidGraphic) with the name kept. While loading it is
    /// read in Loaded, where a failure only clears the name. Repaints.
    void SetBackGroundImg(const std::string& Value);
    /// How the background image is laid out; default bfPlain.
    TBkgFill BkgndFillMode() const { return FBGFillMode; }
    /// Sets BkgndFillMode; repaints.
    void SetBkgndFillMode(TBkgFill Value);
    /// The unit label, drawn centred a third of R above the centre; Caption and Text of the
    /// control are this text; default empty.
    std::string GetText() const override { return FCaption; }
    /// Sets the unit label; repaints.
    void SetText(const std::string& Value) override;
    /// The dial's background colour; default clWhite.
    TColor ColorBakG() const { return FColorBakG; }
    /// Sets ColorBakG; repaints.
    void SetColorBakG(TColor Value);
    /// Colour of the rims and the drawn anchor; default clBtnFace.
    TColor ColorCover() const { return FColorCover; }
    /// Sets ColorCover; repaints.
    void SetColorCover(TColor Value);
    /// Colour of the ticks and the scale arc; default clNavy.
    TColor ColorScale() const { return FColorScale; }
    /// Sets ColorScale; repaints.
    void SetColorScale(TColor Value);
    /// The colours of the frame's lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; repaints when it changes.
    void SetColorScheme(TColorScheme Value);
    /// The scale background's sector below ThresholdLow; default clLime.
    TColor ColorSclBkLow() const { return FColorBakGLow; }
    /// Sets ColorSclBkLow; repaints.
    void SetColorSclBkLow(TColor Value);
    /// The sector between the thresholds; default orange (0x0080FF).
    TColor ColorSclBkNorm() const { return FColorBakGNorm; }
    /// Sets ColorSclBkNorm; repaints.
    void SetColorSclBkNorm(TColor Value);
    /// The sector above ThresholdHigh; default clRed.
    TColor ColorSclBkHigh() const { return FColorBakGHigh; }
    /// Sets ColorSclBkHigh; repaints.
    void SetColorSclBkHigh(TColor Value);
    /// The font of the unit label (a copy of Font when made); the scale labels use Font.
    /// Changing a member of the returned font does not repaint by itself; the next paint
    /// shows it.
    TFont* FontCaption() const { return FFontCaption.get(); }
    /// Copies Value into FontCaption; repaints.
    void SetFontCaption(TFont* Value);
    /// The frame round the control; default fsRaised.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; repaints.
    void SetFrameStyle(TFrameStyle Value);
    /// Whether the overflow lamp (top right) is drawn; default true.
    bool LimWatchHighOn() const { return FLimWatHighOn; }
    /// Sets LimWatchHighOn; repaints.
    void SetLimWatchHighOn(bool Value);
    /// Whether the underflow lamp (top left) is drawn; default true.
    bool LimWatchLowOn() const { return FLimWatLowOn; }
    /// Sets LimWatchLowOn; repaints.
    void SetLimWatchLowOn(bool Value);
    /// Colour of a lit lamp; default clRed.
    TColor LimWatchActColor() const { return FLimWatActCol; }
    /// Sets LimWatchActColor; repaints.
    void SetLimWatchActColor(TColor Value);
    /// Colour of a lamp that is not lit; default clGray.
    TColor LimWatchPsvColor() const { return FLimWatPsvCol; }
    /// Sets LimWatchPsvColor; repaints.
    void SetLimWatchPsvColor(TColor Value);
    /// The primary needle's look, owned by the meter; its changes repaint.
    TNeedleLayout* NeedleLayout() const { return FNeedleLayout.get(); }
    /// Copies Value's settings (not its OnChange) into NeedleLayout; repaints.
    void SetNeedleLayout(const TNeedleLayout* Value);
    /// The secondary needle's look (hidden by default), drawn under the primary one.
    TNeedleLayout* NeedleLayoutSec() const { return FNeedle2Layout.get(); }
    /// Copies Value's settings (not its OnChange) into NeedleLayoutSec; repaints.
    void SetNeedleLayoutSec(const TNeedleLayout* Value);
    /// Width of the coloured scale-background band in percent of R, 0..100; default 0.
    double ScaleBkWidth() const { return FScaleBakWidth; }
    /// Sets ScaleBkWidth, clamped to 0..100 (NaN is ignored); repaints.
    void SetScaleBkWidth(double Value);
    /// Whether the scale background (the three sectors) is drawn; default false.
    bool ScaleBkVisible() const { return FScaleBkVis; }
    /// Sets ScaleBkVisible; repaints.
    void SetScaleBkVisible(bool Value);
    /// True paints the meter with the canvas's smooth drawing: scale arc, ticks, bands,
    /// needles, anchor and lamps anti-aliased; false keeps the classic pixel rules; default
    /// false. Every position, length and angle is the same in both looks, only the edges
    /// differ. The canvas handed to OnBeforeDrawNeedle and OnMeterRendered draws in the same
    /// look.
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; a new value redraws the dial and repaints.
    void SetSmooth(bool Value);

    // --- Geometry ----------------------------------------------------------------------
    /// The value's needle angle in degrees clockwise from 6 o'clock: 180 - A/2 at
    /// MeterMinValue, 180 + A/2 at MeterMaxValue (the value is clamped into the range).
    double CalcNeedleAngle(double value) const;
    /// The pixel at pctradius percent of R from the centre in the value's direction.
    void ConvertToPixelCoords(double value, double pctradius, int& X, int& Y) const;
    /// The scale value in the direction of the pixel; false (and 0) outside the sector.
    bool ConvertPixelToValue(int XPos, int YPos, double& MeterValue) const;
    /// Moves and sizes the meter and computes its layout anew.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    /// Centre, radius and scale angle from the size, the layout and the rims.
    void CalcMeterLayoutParams();
    /// The major step rule: Step is 1, 2 or 5 times a power of ten not above (Hi - Lo) / N,
    /// First the first multiple of Step at or above Lo, NSub the minor intervals per step.
    static void CalcScaleSteps(int N, double Lo, double Hi, double& First, double& Step, int& NSub);

    // --- Events ------------------------------------------------------------------------
    TMouseMoveInMeterEvent OnMouseMoveInMeter;  ///< after OnMouseMove, on each mouse move
    TNotifyEvent OnOverFlow;     ///< a new value or ThresholdHigh puts Value at or above it
    TNotifyEvent OnUnderFlow;    ///< a new value or ThresholdLow puts Value at or below it
    TNotifyEvent OnNormalRange;  ///< a new value lies between the thresholds
    /// Before each scale label is drawn; while assigned, the scale is drawn on every paint.
    TmtBeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    TMeterRenderedEvent OnMeterRendered;        ///< each paint, before the frame is drawn
    TBeforeDrawNeedleEvent OnBeforeDrawNeedle;  ///< each paint, before the needles

  protected:
    void Paint() override;
    void Loaded() override;
    // The inherited mouse-move handling (OnMouseMove), then OnMouseMoveInMeter.
    void WMMouseMove(TMessage& Message) override;

  private:
    // One tick mark of the scale, at its dial angle in radians.
    struct TScaleTick {
        double Value;
        double Angle;
        bool Major;
        bool Labelled;
    };

    // A coordinate as a pixel: rounded to the nearest integer (halves to even), kept within
    // what the canvas clips safely; a NaN (a logarithmic scale over a range that is not
    // positive) gives 0.
    static int Px(double v);
    // Above Max gives Max, below Min gives Min.
    double ClampToRange(double v) const;

    bool IsLoading() const { return ComponentState().contains(csLoading); }
    // Paint at once, except while loading (Loaded paints) or being destroyed. StaticChanged
    // false keeps the picture of the dial (only a value or a needle's look changed).
    void Redraw(bool StaticChanged = true);
    void StyleChanged(TObject* Sender);
    // Loads the background image; Guarded turns a failure into a cleared name.
    void LoadBackground(bool Guarded);
    void LoadAnchor();
    void BuildAnchorMask();
    // Value setters share everything but the field and the layout they look at.
    void SetNeedleValue(double Value, double& Field, const TNeedleLayout& Layout,
                        bool PaintWhenHidden);
    bool SetRim(int& Field, int Value);

    // Scale geometry (MeterLayout.cpp).
    double Fraction(double v, bool UseLog) const;
    // Dial angle in radians with the logarithmic fraction only where it is defined.
    double GuardedDialAngle(double v) const;
    std::vector<TScaleTick> ScaleTicks() const;
    std::string TickLabel(double v) const;

    // Painting (MeterPaint.cpp).
    // Whether the dial picture can serve a paint of the visible area Area as it is.
    bool DialPictureFits(const TRect& Area) const;
    // Draws the dial picture for the visible area Area: background, scale background and,
    // without an OnBeforeDrawScaleLabel handler, the scale and the unit label.
    void BuildDialPicture(const TRect& Area);
    // The scale (when visible) and the unit label.
    void PaintScaleAndCaption(TCanvas* C);
    void PaintBackground(TCanvas* C);
    void PaintScaleBackground(TCanvas* C);
    void PaintScale(TCanvas* C);
    void PaintNeedle(TCanvas* C, const TNeedleLayout& Layout, double Theta);
    void PaintRims(TCanvas* C);
    void PaintAnchor(TCanvas* C);
    void PaintDialBorder(TCanvas* C);
    void PaintLamps(TCanvas* C);
    void PaintFrame(TCanvas* C);

    bool FAnchorCovrd = true;               // the needle anchor is drawn
    std::unique_ptr<TBitmap> AuxBGBmp;      // background image
    std::unique_ptr<TBitmap> AuxACBmp;      // anchor image
    std::unique_ptr<TBitmap> AuxACMaskBmp;  // anchor mask
    std::string FBakGndFName;               // background image file
    TBkgFill FBGFillMode = bfPlain;         // how the background image is laid out
    std::string FACoverFName;               // anchor image file
    bool FLogarithmic = false;              // logarithmic scale
    bool FScaleVis = true;                  // ticks, labels and scale line are drawn
    int FSizeAnchor = 24;                   // anchor radius
    bool FLimWatHighOn = true;              // high limit lamp is drawn
    bool FLimWatLowOn = true;               // low limit lamp is drawn
    TColor FLimWatActCol = clRed;           // lamp colour with the flag set
    TColor FLimWatPsvCol = clGray;          // lamp colour without it
    bool FOFL = false;                      // the value reached ThresholdHigh
    bool FUFL = false;                      // the value fell to ThresholdLow or below
    TColor FColorScale = clNavy;            // ticks and scale line
    std::string FCaption;                   // unit label
    TFrameStyle FFrameStyle = fsRaised;
    int FDecPlaces = 1;                   // decimals of the scale labels, 0..4
    int FNrTicks = 3;                     // wished number of major intervals, 2..21
    int FBRim = 10;                       // bottom rim width
    int FSRim = 10;                       // side rim width
    int FTRim = 8;                        // top rim width
    bool FShortTicks = true;              // minor ticks are drawn
    bool FScaleLine = true;               // the scale arc is drawn
    TColor FColorBakG = clWhite;          // dial background
    TColor FColorCover = clBtnFace;       // rims and anchor
    TLineColors FLines;                   // colour scheme and its line colours (frame)
    TColor FColorBakGLow = clLime;        // scale background below ThresholdLow
    TColor FColorBakGNorm = 0x0080FF;     // between the thresholds (orange)
    TColor FColorBakGHigh = clRed;        // above ThresholdHigh
    std::unique_ptr<TFont> FFontCaption;  // font of the unit label
    double FScaleBakWidth = 0;            // band width in percent of R
    bool FScaleBkVis = false;             // scale background is drawn
    double FLowThreshold = 0;             // Min <= Low <= High <= Max
    double FHighThreshold = 1.0;
    std::unique_ptr<TNeedleLayout> FNeedleLayout;   // primary needle
    std::unique_ptr<TNeedleLayout> FNeedle2Layout;  // secondary needle
    TMeterLayout FMeterLayout = mlCirc90;           // scale layout
    int FMeterAngle = 90;                           // scale angle A, degrees
    double FMeterRadius = 0;                        // scale radius R
    int FMeterCenterX = 0;                          // centre cx
    int FMeterCenterY = 0;                          // centre cy
    double FValue = 0;                              // primary needle
    double FValue2 = 0;                             // secondary needle
    double FMinValue = 0;                           // Min < Max
    double FMaxValue = 1.0;
    bool FSmooth = false;  // anti-aliased painting

    // The dial picture: what does not move with the values, for the visible area it was
    // drawn for, with the canvas it was drawn on (its pens, brush and font as the drawing
    // left them go on to the rest of the paint) and the fonts it was drawn with.
    std::unique_ptr<TBitmap> FDialPic;        // the picture, of FDialArea's size
    std::unique_ptr<TCanvas> FDialCanvas;     // the canvas that drew it
    TRect FDialArea;                          // control coordinates it covers
    bool FDialStale = true;                   // a property it shows has changed
    bool FDialHasScale = false;               // scale and unit label are in it
    std::unique_ptr<TFont> FDialFont;         // Font as drawn
    std::unique_ptr<TFont> FDialCaptionFont;  // FontCaption as drawn
    std::unique_ptr<TBitmap> FComposePic;     // the paint's picture, kept between paints
};

}  // namespace kovo
