// SPDX-License-Identifier: MIT
/// @file
/// TProgBar: a progress bar. An inner area, set off from the control's edges by four
/// margins, is filled in proportion to f = (Value - Min) / (Max - Min), in one colour or
/// graded through a table of 1024 colours; a grid of lines, a background colour or picture,
/// a frame round the inner area and one round the control, and the value as text at any
/// point, angle and alignment complete it. A timer can raise the value by a fixed step, the
/// first time after StartInterval and then every RepeatInterval. Every change repaints the
/// whole bar at once, composed off-screen.
///
/// The bar. Each Direction fills the inner area from its start edge: drRight from the left
/// edge rightwards, drUp from the bottom edge upwards, drLeft from the right edge leftwards
/// and drDown from the top edge downwards. drLeft and drDown are the mirror images of
/// drRight and drUp: the colour index of a line and the grid are counted from the start
/// edge in the same way. The bar is Round(L * f) lines long (L the inner length along the
/// bar, halves to even) and is not clamped: a value above Max runs past the inner area under
/// the frames, and a value below Min gives a plain bar on the other side of the start edge
/// (and no gradient lines). With ShowColorGradient line i (0 at the start edge) of a bar n
/// lines long gets table entry k, clamped to 0..1023:
/// ~~~
///   cgmCover    k = Round(1023 i / L)                             the colours stay put
///   cgmStretch  k = Round(1023 i / n)                             the table spans the bar
///   cgmMove     k = Round(1023 i / L) + 1023 - Round(1023 (n - 1) / L)   the end shows 1023
/// ~~~
/// The grid (GridDist above 1) has a line across the bar every GridDist pixels from the
/// start edge: for the horizontal bars from the first column up to and including the column
/// just past the bar's end, for the vertical ones within the bar.
/// Min equal to Max, or a value that is not a number, draws an empty bar.
/// Only the lines that fall on the control are drawn, so a value far beyond the range costs
/// no more than a full bar; runs of lines of one colour are filled as one rectangle.
///
/// The colour table. Entry 0 is ColorMin and entry 1023 ColorMax; writing either stores it
/// and regrades entries 1..1022 channel by channel (truncated toward zero). System colours
/// are graded through their RGB values, while the two ends keep the colour as written.
/// SetBarColorElem writes one entry without regrading or repainting; indexes outside
/// 0..1023 are ignored (and read as 0).
///
/// The value text: TextDecPlaces 0..10 decimals in fixed notation, -1 the shortest
/// exponential form with a two-digit exponent (" 1.2E+02", asterisks when the exponent
/// needs three digits), -2 the same with four exponent digits (" 1.2E+0002"). OnShowValue
/// may replace the text before it is drawn. The anchor (TextPosX, TextPosY) is the middle of
/// the text's left end, its centre or the middle of its right end, by TextAlignment, and the
/// text is turned counter-clockwise by TextAngle degrees around it.
///
/// The background picture. BackGroundImg names a BMP or PNG file, read at once; the picture
/// is stretched over the inner area. A file that cannot be read (missing, damaged, or
/// holding no pixels) raises EKovoProgBar and leaves the bar as it was, name and picture; an
/// empty name drops the picture. A name set while streaming is read in Loaded, where a
/// failure only empties the name: one missing picture must not stop a form from loading.
///
/// The timer (AutoInc). Switching it on starts the start phase; each tick adds AutoIncStep
/// to Value (without clamping: stopping at Max is the application's business, through
/// OnAutoInc), repaints and raises OnAutoInc. A refused timer raises EKovoProgBar ("no timer
/// available") and leaves AutoInc off; inside a tick the error goes to the application's
/// exception handler. Changing StartInterval restarts the start phase, changing
/// RepeatInterval or assigning OnAutoInc (a property here, because assigning it restarts the
/// timer) continues in the repeat phase. While the component is being designed no timer
/// runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/kovobase.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// How the colour table is laid over the bar.
enum TColorMapping : uint8_t {
    cgmCover,    ///< the table spans the inner area; the colours stay put
    cgmStretch,  ///< the table spans the bar
    cgmMove      ///< the table spans the inner area and moves so that the bar's end shows 1023
};

/// Fired with the value text about to be drawn; a handler may change it.
using TBeforeShowValueEvent = std::function<void(TObject* Sender, std::string& ValueText)>;

/// A progress bar: an inner area filled in proportion to (Value - Min) / (Max - Min), plain
/// or graded, with grid, background, frames and the value as text, and a timer that can raise
/// the value. See the file description for the bar, the colour table and the timer.
class TProgBar : public TGraphicControl {
  public:
    static constexpr int BarColorCount = 1024;  ///< The entries of the colour table.

    /// A 300 x 28 bar at 10 of 0..100, growing rightwards, no timer running.
    explicit TProgBar(TComponent* AOwner);
    ~TProgBar() override;

    /// The value shown; default 10. Not clamped to Min..Max.
    double Value() const { return FProgValue; }
    /// Sets Value; a new value repaints the bar.
    void SetValue(double Value);
    /// The value of an empty bar; default 0.
    double Min() const { return FProgMin; }
    /// Sets Min; a new value repaints the bar.
    void SetMin(double Value);
    /// The value of a full bar; default 100.
    double Max() const { return FProgMax; }
    /// Sets Max; a new value repaints the bar.
    void SetMax(double Value);
    /// Min and Max in one step, put in order when given the other way round.
    void SetRange(double Min, double Max);

    /// True lets the timer add AutoIncStep to Value at each tick; default false.
    bool AutoInc() const { return FTimer->Enabled(); }
    /// Switches the timer: on starts the start phase (not while designed), off kills it. A
    /// refused timer raises EKovoProgBar and leaves AutoInc off.
    void SetAutoInc(bool Value);
    /// What each timer tick adds to Value; default 1. A step of 0 (or not a number) is
    /// ignored.
    double AutoIncStep() const { return FAutoIncStep; }
    /// Sets AutoIncStep; 0 and NaN are ignored.
    void SetAutoIncStep(double Value);
    /// Milliseconds before the first tick, at least 10; default 1500.
    int StartInterval() const { return FTimer->StartInterval(); }
    /// Sets StartInterval (values below 10 become 10); a new value restarts the start phase.
    void SetStartInterval(int Value);
    /// Milliseconds between later ticks, at least 10; default 700.
    int RepeatInterval() const { return FTimer->Interval(); }
    /// Sets RepeatInterval (values below 10 become 10); a new value restarts the repeat phase.
    void SetRepeatInterval(int Value);

    /// The BMP or PNG file stretched over the inner area; default empty (no picture).
    const std::string& BackGroundImg() const { return FBakGndFile; }
    /// Reads the picture at once (while loading: in Loaded) and repaints; an empty name drops
    /// it. A file that cannot be read raises EKovoProgBar and leaves the bar as it was.
    void SetBackGroundImg(const std::string& Value);

    /// The inner area behind the bar; default clSilver.
    TColor ColorBackGnd() const { return FColorBakG; }
    /// Sets ColorBackGnd; a new value repaints the bar.
    void SetColorBackGnd(TColor Value);
    /// The margin round the inner area; default clSilver.
    TColor ColorMargin() const { return FColorMargin; }
    /// Sets ColorMargin; a new value repaints the bar.
    void SetColorMargin(TColor Value);
    /// Colour of the grid lines; default clBlack.
    TColor ColorGrid() const { return FColorGrid; }
    /// Sets ColorGrid; a new value repaints the bar.
    void SetColorGrid(TColor Value);
    /// Colour table entry 0: the bar's colour, and the gradient's start; default blue
    /// (0xFF0000).
    TColor ColorMin() const { return FBarColorArray[0]; }
    /// Sets entry 0 and regrades entries 1..1022; repaints.
    void SetColorMin(TColor Value);
    /// Colour table entry 1023: the gradient's end; default red (0x0000FF).
    TColor ColorMax() const { return FBarColorArray[BarColorCount - 1]; }
    /// Sets entry 1023 and regrades entries 1..1022; repaints.
    void SetColorMax(TColor Value);
    /// How the colour table is laid over the bar; default cgmStretch.
    TColorMapping ColorMapMode() const { return FColorMapMode; }
    /// Sets ColorMapMode; a new value repaints the bar.
    void SetColorMapMode(TColorMapping Value);
    /// Colours of the frame lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value repaints the bar.
    void SetColorScheme(TColorScheme Value);

    /// The edge the bar grows from and its direction; default drRight.
    TDirection Direction() const { return FDirection; }
    /// Sets Direction; a new value repaints the bar.
    void SetDirection(TDirection Value);
    /// The frame round the control; default fsRaised.
    TFrameStyle FrameStyleOuter() const { return FOuterFrameSt; }
    /// Sets FrameStyleOuter; a new value repaints the bar.
    void SetFrameStyleOuter(TFrameStyle Value);
    /// The frame round the inner area; default fsSunken.
    TFrameStyle FrameStyleInner() const { return FInnerFrameSt; }
    /// Sets FrameStyleInner; a new value repaints the bar.
    void SetFrameStyleInner(TFrameStyle Value);
    /// Grid spacing in pixels; 1 or less draws no grid; default 0.
    int GridDist() const { return FGridDist; }
    /// Sets GridDist; a new value repaints the bar.
    void SetGridDist(int Value);
    /// Pixels from the control's left edge to the inner area; default 4.
    int MarginLeft() const { return FMarginLeft; }
    /// Sets MarginLeft; a new value repaints the bar.
    void SetMarginLeft(int Value);
    /// Pixels from the control's right edge to the inner area; default 4.
    int MarginRight() const { return FMarginRight; }
    /// Sets MarginRight; a new value repaints the bar.
    void SetMarginRight(int Value);
    /// Pixels from the control's top edge to the inner area; default 4.
    int MarginTop() const { return FMarginTop; }
    /// Sets MarginTop; a new value repaints the bar.
    void SetMarginTop(int Value);
    /// Pixels from the control's bottom edge to the inner area; default 4.
    int MarginBottom() const { return FMarginBottom; }
    /// Sets MarginBottom; a new value repaints the bar.
    void SetMarginBottom(int Value);
    /// True grades the bar through the colour table, false fills it with ColorMin; default
    /// false.
    bool ShowColorGradient() const { return FColorGrad; }
    /// Sets ShowColorGradient; a new value repaints the bar.
    void SetShowColorGradient(bool Value);
    /// True paints with the canvas's smooth (anti-aliased) drawing, false with the classic
    /// pixel rules; default false. The bar, grid and frames lie on whole pixels, so both
    /// looks give the same picture; the switch is there so that a panel of instruments can be
    /// flipped as one.
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; a new value repaints the bar.
    void SetSmooth(bool Value);

    /// True draws the value as text; default true.
    bool TextVisible() const { return FShowValue; }
    /// Sets TextVisible and repaints.
    void SetTextVisible(bool Value);
    /// The anchor's x in pixels, clamped to 0..Width and 0..Height as they are when set;
    /// default 14.
    int TextPosX() const { return FTextPosX; }
    /// Sets TextPosX, clamped to 0..Width; repaints.
    void SetTextPosX(int Value);
    /// The anchor's y in pixels; default 14.
    int TextPosY() const { return FTextPosY; }
    /// Sets TextPosY, clamped to 0..Height; repaints.
    void SetTextPosY(int Value);
    /// Decimals of the value text, -2..10 (-1 and -2 exponential); default 0.
    int TextDecPlaces() const { return FTextDecPlaces; }
    /// Sets TextDecPlaces, clamped to -2..10; repaints.
    void SetTextDecPlaces(int Value);
    /// The text's angle in degrees counter-clockwise, 0..360; default 0.
    int TextAngle() const { return FTextAngle; }
    /// Sets TextAngle, clamped to 0..360; repaints.
    void SetTextAngle(int Value);
    /// Which point of the text is the anchor; default taCenter.
    TAlignment TextAlignment() const { return FAlignment; }
    /// Sets TextAlignment; a new value repaints the bar.
    void SetTextAlignment(TAlignment Value);

    /// One entry of the colour table, Index 0..1023.
    TColor GetBarColorElem(int Index) const;
    /// Writes one entry of the colour table without regrading or repainting; ignored outside
    /// 0..1023.
    void SetBarColorElem(int Index, TColor Value);

    /// Raised after each timer step. Assigning it continues the timer in its repeat phase.
    const TNotifyEvent& OnAutoInc() const { return FOnAutoInc; }
    /// Sets OnAutoInc; the timer continues in its repeat phase.
    void SetOnAutoInc(TNotifyEvent Value);

    /// Copies the look (Smooth too), the value and range, the colour table, the picture and
    /// the text settings with OnShowValue; not the timer settings, OnAutoInc, the font or the
    /// bounds.
    void Assign(TPersistent* Source) override;
    /// Reads a picture named while streaming; one that cannot be read empties BackGroundImg.
    void Loaded() override;

    TBeforeShowValueEvent OnShowValue;  ///< may replace the value text before it is drawn

  protected:
    /// Copies into another TProgBar; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Draws the bar (PaintPicture on an off-screen bitmap, then copied at once).
    void Paint() override;
    /// One timer step: the value grows by AutoIncStep, then OnAutoInc.
    virtual void DoTimer();

    /// Draws the whole picture, Width() x Height(), on Target (the off-screen bitmap's
    /// canvas).
    virtual void PaintPicture(TCanvas* Target);
    /// The value text by TextDecPlaces, before OnShowValue.
    std::string MakeValueText() const;

  private:
    bool IsLoading() const { return ComponentState().contains(csLoading); }
    bool Designing() const { return ComponentState().contains(csDesigning); }
    void Redraw();
    void Regrade();
    void LoadBackground();
    void PaintBar(TCanvas* C);
    void PaintValueText(TCanvas* C);

    std::unique_ptr<TKovoTimer> FTimer;    // hidden-window timer 1: AutoInc, both intervals
                                           // (1500 and 700 ms) and the start phase
    TNotifyEvent FOnAutoInc;               // after each timer step
    double FAutoIncStep = 1.0;             // added to the value at each tick
    TFrameStyle FOuterFrameSt = fsRaised;  // frame round the control
    TFrameStyle FInnerFrameSt = fsSunken;  // frame round the inner area
    double FProgValue = 10.0;              // Value
    double FProgMax = 100.0;               // Max
    double FProgMin = 0.0;                 // Min
    TDirection FDirection = drRight;       // growth direction
    std::array<TColor, BarColorCount> FBarColorArray{};  // colour table, ColorMin..ColorMax
    std::unique_ptr<TBitmap> AuxBmp;                     // the background picture
    TColor FColorMargin = clSilver;                      // margin round the inner area
    TColor FColorBakG = clSilver;                        // inner area behind the bar
    bool FColorGrad = false;                             // ShowColorGradient
    TColor FColorGrid = clBlack;                         // grid lines
    int FGridDist = 0;                                   // grid spacing, none at 1 or less
    TLineColors FLines;                                  // dark, shadow, light line, scheme
    TColorMapping FColorMapMode = cgmStretch;            // how the table meets the bar
    int FMarginLeft = 4;                                 // control edge to inner area
    int FMarginRight = 4;                                // control edge to inner area
    int FMarginTop = 4;                                  // control edge to inner area
    int FMarginBottom = 4;                               // control edge to inner area
    std::string FBakGndFile;                             // file of the background picture
    int FTextPosX = 14;                                  // anchor of the value text
    int FTextPosY = 14;                                  // anchor of the value text
    int FTextDecPlaces = 0;                              // decimals, -1/-2 exponential
    int FTextAngle = 0;                                  // text angle, degrees
    TAlignment FAlignment = taCenter;                    // where the anchor lies
    bool FShowValue = true;                              // TextVisible
    bool FSmooth = false;                                // Smooth: anti-aliased painting
};

}  // namespace kovo
