// SPDX-License-Identifier: MIT
/// @file
/// TRasterLab: a dot-matrix (LED matrix) display. Every character of the text is drawn as a
/// pattern of square dots taken from a bit font, on an optional raster of unlit dots, and the
/// text can scroll in four directions with a timer. The bit font is the built-in 7 x 12 font
/// (font name "default") or is made once from any host font by drawing each character and
/// reading its pixels back. Every change redraws the whole control at once, composed
/// off-screen.
///
/// With p = DotSize + DotSpacing (the dot pitch), dot (c, r) of a character drawn at (x, y)
/// covers DotSize x DotSize pixels from (x + (c - L) p, y + r p), L being the character's
/// first column. A character advances by (R - L + 1) p + p with proportional spacing and by
/// FontWidth p + p otherwise; in rdbmOn the pixel columns x - p .. x - 2 before each
/// character's start x are painted in the background colour, a gap between characters.
///
/// Decisions of this component:
/// - Scrolling. Right: the offset grows by ScrollIncrement each tick; with ScrollLoop, once it
///   exceeds the width the text starts again with its right end at the left edge (offset
///   -TextBitLength). Left mirrors it: the offset shrinks, and once the text's right end has
///   passed the left edge (offset below -TextBitLength) the text starts again at the right
///   edge (offset Width). Down and up do the same vertically with the height and the text
///   height FontHeight p. Each restart fires OnScrollLoopRestart. Without ScrollLoop the text
///   moves on out of view; offsets stay within +-2^30, so a text that has left stays away
///   without the arithmetic overflowing.
/// - Characters outside 32..255 (and bytes that are no well-formed UTF-8, read as U+FFFD) draw
///   the built-in font's replacement glyph, a hollow box (its entry 127), whichever bit font
///   is in use; rows below the bit font's FontHeight are left out.
/// - A rendered bit font takes every pixel that is not white as ink, so a white font colour
///   gives empty glyphs and a blank text. A glyph without ink advances by the gap p only (its
///   first column, 31, lies beyond its last, 0), so the text never runs backwards.
/// - TextBitLength (the width of the text plus 1) is kept up to date whenever the text, the
///   font or the dot geometry change, not only when painted, so a scroll step before the
///   first paint restarts in the right place.
/// - Painting costs what the visible characters cost: the text is decoded once and the
///   advances are summed once per change, and a paint finds the first character that reaches
///   into the control by binary search and stops at the right edge.
/// - The raster's phase is the text origin modulo p taken into 0..p-1, so that a text moved
///   left of or above its origin keeps the raster up to the right and bottom edges.
/// - AutoHeight and AutoCenter also follow changes of the frame style, of CharMatrix and an
///   Assign, and AutoCenter follows the width and the spacing (Proportional), so the text
///   stays centred.
/// - Assigning OnScrollTimer directly only stores it; SetOnScrollTimer also restarts the
///   timer's interval.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kovobase.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TCanvas;
class TFont;

/// A bit font of up to 256 characters of up to 32 x 32 dots. Field names are public.
struct TRDCharMatrix {
    int FontWidth = 0;                                    ///< widest glyph in dot columns
    int FontHeight = 0;                                   ///< number of dot rows that carry ink
    std::array<uint8_t, 256> LeftMostBit{};               ///< first dot column of each character
    std::array<uint8_t, 256> RightMostBit{};              ///< last dot column of each character
    std::array<std::array<uint32_t, 32>, 256> BitData{};  ///< rows; bit c of row r: dot (c, r) lit

    /// True when every field is equal.
    bool operator==(const TRDCharMatrix&) const = default;
};

/// The built-in 7 x 12 font: codes 32..255 filled, 0..31 empty.
const TRDCharMatrix& BuiltinCharMatrix();
/// The built-in font's entry that stands for characters it has no glyph for.
constexpr int RasterReplacementCode = 127;

/// How the dots are laid on the background.
enum TRDBlockMode : uint8_t {
    rdbmOff,    ///< background and lit dots only
    rdbmOn,     ///< raster of unlit dots with a background-coloured gap between characters
    rdbmRaster  ///< continuous raster of unlit dots
};
/// The direction the text scrolls in.
enum TRDScrollMode : uint8_t {
    rdsmOff,    ///< no scrolling
    rdsmLeft,   ///< to the left
    rdsmRight,  ///< to the right
    rdsmDown,   ///< downwards
    rdsmUp      ///< upwards
};

/// A dot-matrix display: the text drawn in square dots from a bit font, optionally on a
/// raster of unlit dots, scrolling in four directions with a timer. See the file description
/// for the geometry and the scrolling rules.
class TRasterLab : public TGraphicControl {
  public:
    /// A 400 x 68 label showing "Text" in green dots on black with the built-in font, not
    /// scrolling (scroll interval 100 ms).
    explicit TRasterLab(TComponent* AOwner);
    /// Stops the scroll timer.
    ~TRasterLab() override;

    /// The built-in font when Font is nullptr or its name, lower-cased, is "default";
    /// otherwise the font drawn character by character, each pixel that is not white being
    /// ink, in a cell of at most 32 x 32 dots.
    TRDCharMatrix CreateBitFont(const TFont* Font) const;
    /// The bit font in use; default the built-in font. A font change (SetFont) makes it anew.
    const TRDCharMatrix& CharMatrix() const { return FCMat; }
    /// Uses Value as the bit font; the layout, AutoHeight and AutoCenter follow and the label
    /// redraws.
    void SetCharMatrix(const TRDCharMatrix& Value);

    /// The text shown; Caption()/SetCaption() of the control read and write it as well.
    std::string GetText() const override { return FLabText; }
    /// Sets the text; the layout and AutoCenter follow and a new text redraws the label.
    void SetText(const std::string& Value) override;

    /// Colour of lit dots; default green (0x00FF00).
    TColor ColorDotOn() const { return FColorDotOn; }
    /// Sets ColorDotOn; a new value redraws the label.
    void SetColorDotOn(TColor Value);
    /// Colour of unlit raster dots; default dark grey (0x404040).
    TColor ColorDotOff() const { return FColorDotOff; }
    /// Sets ColorDotOff; a new value redraws the label.
    void SetColorDotOff(TColor Value);
    /// Background and raster gaps; default clBlack.
    TColor ColorLabBakG() const { return FColorLabBakG; }
    /// Sets ColorLabBakG; a new value redraws the label.
    void SetColorLabBakG(TColor Value);
    /// Colours of the frame lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value redraws the label.
    void SetColorScheme(TColorScheme Value);
    /// The frame around the display; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; AutoHeight and AutoCenter follow and a new value redraws the label.
    void SetFrameStyle(TFrameStyle Value);
    /// How the dots are laid on the background (see TRDBlockMode); default rdbmOn.
    TRDBlockMode CharBlockMode() const { return FCharBlockMode; }
    /// Sets CharBlockMode; a new value redraws the label.
    void SetCharBlockMode(TRDBlockMode Value);
    /// True advances each character by its own width, false by the font's widest; default true.
    bool Proportional() const { return FProportional; }
    /// Sets Proportional; AutoCenter follows and a new value redraws the label.
    void SetProportional(bool Value);
    /// The text origin's x in pixels; default 1.
    int PosX() const { return FXPos; }
    /// Sets PosX; a new value redraws the label.
    void SetPosX(int Value);
    /// The text origin's y in pixels; default 1.
    int PosY() const { return FYPos; }
    /// Sets PosY; a new value redraws the label.
    void SetPosY(int Value);
    /// True keeps Height at frame width + pitch x FontHeight; default false.
    bool AutoHeight() const { return FAutoHeight; }
    /// Sets AutoHeight; switching it on fits the height at once and redraws.
    void SetAutoHeight(bool Value);
    /// True keeps the text centred: PosX := (Width - text length) div 2 + frame width + 1;
    /// default false.
    bool AutoCenter() const { return FAutoCenter; }
    /// Sets AutoCenter; switching it on centres the text, switching it off sets PosX to 1;
    /// redraws.
    void SetAutoCenter(bool Value);
    /// Edge of a dot in pixels, 1..32; default 3.
    int DotSize() const { return FDotSize; }
    /// Sets DotSize, clamped to 1..32; the layout, AutoHeight and AutoCenter follow and the label
    /// redraws.
    void SetDotSize(int Value);
    /// Gap between dots in pixels, 0..3; default 1.
    int DotSpacing() const { return FDotSpacing; }
    /// Sets DotSpacing, clamped to 0..3; the layout, AutoHeight and AutoCenter follow and the
    /// label redraws.
    void SetDotSpacing(int Value);

    /// The scroll direction, or rdsmOff; default rdsmOff.
    TRDScrollMode ScrollMode() const { return FScrollMode; }
    /// Sets ScrollMode: at run time the scroll timer starts for a direction and stops for
    /// rdsmOff, which also puts the offset back to 0. Raises EKovoRasterLabError when no timer is
    /// available.
    void SetScrollMode(TRDScrollMode Value);
    /// Milliseconds between scroll steps, at least 10; default 100.
    int ScrollInterval() const { return FScrTimer.Interval(); }
    /// Sets ScrollInterval (values below 10 become 10) and restarts a running timer.
    void SetScrollInterval(int Value);
    /// Pixels per scroll step, at least 1; default 1.
    int ScrollIncrement() const { return FScrollInc; }
    /// Sets ScrollIncrement: the absolute value, 0 counting as 1.
    void SetScrollIncrement(int Value);
    /// True starts the text again once it has left the label (firing OnScrollLoopRestart);
    /// default true.
    bool ScrollLoop() const { return FScrollLoop; }
    /// Sets ScrollLoop and redraws.
    void SetScrollLoop(bool Value);
    /// The current horizontal scroll offset in pixels.
    int ScrollPosX() const { return FScrollPosX; }
    /// The current vertical scroll offset in pixels.
    int ScrollPosY() const { return FScrollPosY; }
    /// True while the scroll timer is wanted (a scroll mode other than rdsmOff at run time).
    bool ScrollTimerEnabled() const { return FScrTimer.Enabled(); }
    /// The text's width in pixels plus 1 (0 before the first layout).
    int TextBitLength() const { return FTextBitLength; }

    /// Sets OnScrollTimer and restarts the scroll timer's interval.
    void SetOnScrollTimer(TNotifyEvent Value);

    /// Copies the look, text, font, geometry and scrolling of another TRasterLab and redraws;
    /// other sources go to the host's copy convention.
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnScrollTimer;        ///< after each scroll step
    TNotifyEvent OnScrollLoopRestart;  ///< when a scroll loop starts again

  protected:
    /// Copies into another TRasterLab; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Draws the label (PaintPicture on an off-screen bitmap, then copied at once).
    void Paint() override;
    /// Centres the text again when AutoCenter is on, then fires OnResize.
    void Resize() override;
    /// A new font gives a new bit font.
    void CMFontChanged(TMessage& Message) override;

    /// One scroll step (a tick of the scroll timer), then OnScrollTimer.
    virtual void DoTimer();
    /// Draws the whole picture, Width() x Height(), on Target (the off-screen bitmap's canvas).
    virtual void PaintPicture(TCanvas* Target);

  private:
    // Where a character's dots come from and which columns it shows.
    struct TGlyph {
        int Left, Right;       ///< columns shown (Right < Left: none)
        const uint32_t* Rows;  ///< 32 rows of bits
    };
    /// Glyph index 256 stands for the replacement glyph.
    static constexpr uint16_t ReplacementGlyph = 256;

    void Redraw();
    int Pitch() const { return FDotSize + FDotSpacing; }
    int FontRows() const;
    TGlyph GlyphOf(uint16_t Index) const;
    int64_t AdvanceOf(uint16_t Index) const;
    /// Decodes the text (when it changed) and sums the advances (when anything changed).
    void EnsureLayout();
    void TextChanged();
    void LayoutChanged();
    int64_t TextLength();
    /// AutoHeight and AutoCenter, as far as they are on.
    void AdjustHeightAndCenter();
    void Recenter();
    void UpdateTimer();
    /// The offset moved by Step, kept within the bounds of the scroll range.
    static int Moved(int Pos, int64_t Step);

    void PaintBackground(TCanvas* C, int W, int H);
    void PaintRaster(TCanvas* C, int W, int H);
    void PaintString(TCanvas* C, int64_t X0, int64_t Y0);
    /// Draws one character's dots with its top-left at (X, Y); answers nothing, the caller
    /// knows the advance.
    void PaintChar(TCanvas* C, const TGlyph& G, int64_t X, int64_t Y);
    void PaintFrame(TCanvas* C, int W, int H);

    TRDCharMatrix FCMat;                   ///< bit font (CharMatrix)
    TFrameStyle FFrameStyle = fsSunken;    ///< frame
    TRDScrollMode FScrollMode = rdsmOff;   ///< scrolling
    int FScrollPosX = 0, FScrollPosY = 0;  ///< current scroll offset in pixels
    bool FScrollLoop = true;               ///< restart when the text has left the label
    TKovoTimer FScrTimer;                  ///< private window, timer 1, wanted flag, interval
    bool FAutoCenter = false;              ///< centre the text horizontally
    int FTextBitLength = 0;                ///< width in pixels of the text, plus 1
    int FScrollInc = 1;                    ///< pixels per scroll step (never 0, positive)
    std::string FLabText = "Text";         ///< the text
    TColor FColorLabBakG = clBlack;        ///< background and raster lines
    TColor FColorDotOn = 0x00FF00;         ///< lit dots (green)
    TColor FColorDotOff = 0x404040;        ///< unlit dots of the raster
    TLineColors FLines;                    ///< black, shadow and light line, scheme
    bool FAutoHeight = false;              ///< fit the height to the font
    TRDBlockMode FCharBlockMode = rdbmOn;  ///< raster and character blocks
    bool FProportional = true;             ///< proportional spacing
    int FDotSize = 3;                      ///< dot edge in pixels (1..32)
    int FDotSpacing = 1;                   ///< gap between dots in pixels (0..3)
    int FXPos = 1, FYPos = 1;              ///< text origin in pixels

    std::vector<uint16_t> FGlyphs;     ///< glyph index of each character of the text
    std::vector<int64_t> FAdvanceSum;  ///< [k]: pixels from the origin to character k
    bool FTextDecoded = false;         ///< FGlyphs matches FLabText
    bool FLayoutValid = false;         ///< FAdvanceSum matches FGlyphs, font and geometry
};

}  // namespace kovo
