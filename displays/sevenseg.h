// SPDX-License-Identifier: MIT
/// @file
/// TSevenSeg: a short text shown as a row of italic seven-segment digits, like an LED display:
/// the digits, the hexadecimal letters A to F (either case), minus, plus, colon, degree sign
/// and decimal points. Each character is composed from six black-on-white shape pictures on a
/// 312 x 432 template, coloured, and scaled down once (averaging the pixels) into an image
/// cache that holds the 21 characters side by side; painting copies cache cells. The cache is
/// rebuilt when the colours, the digit count, the margin, the gap or the size change; a new
/// caption only repaints.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kovobase.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TBitmap;
class TCanvas;

/// The characters of the image cache in the order of its cells (21 characters, UTF-8).
inline constexpr const char* SevenSegCharList =
    "0123456789-+:\xC2\xB0"
    "ABCDEF.";
/// The number of characters in SevenSegCharList and of cells in the image cache.
inline constexpr int SevenSegCharCount = 21;

/// A seven-segment display: a short text shown as a row of NumDigits italic digit cells in
/// a frame. See the file description for the characters and the image cache.
class TSevenSeg : public TGraphicControl {
  public:
    /// A 216 x 76 display of four red digits on dark grey, showing "8.8.8.8.".
    explicit TSevenSeg(TComponent* AOwner);
    ~TSevenSeg() override;

    /// The text shown; default "8.8.8.8.". Each character takes a cell from the left, and a
    /// "." or "," after a character adds a decimal point to its cell (alone, a cell with
    /// only the point); characters that have no picture leave their cell blank, and those
    /// beyond NumDigits cells are not shown. Caption()/SetCaption() of the control read and
    /// write it as well.
    std::string GetText() const override { return FCaption; }
    /// Sets the text; a new text repaints (the cache stays).
    void SetText(const std::string& Value) override;

    /// The background, between and around the segments; default dark grey (0x333333).
    TColor ColorBackGnd() const { return FColorBakG; }
    /// Sets ColorBackGnd; a new value rebuilds the cache and repaints.
    void SetColorBackGnd(TColor Value);
    /// The colour of the segments; default red (0x0000FF).
    /// Every colour is accepted; white is drawn as $FEFEFE, since white marks the template's
    /// area outside the shapes.
    TColor ColorText() const { return FColorTxt; }
    /// Sets ColorText; a new value rebuilds the cache and repaints.
    void SetColorText(TColor Value);
    /// The colour scheme of the frame lines (see TColorScheme); default csFixed. The frame
    /// is drawn in the fixed grey and white under either scheme.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value repaints.
    void SetColorScheme(TColorScheme Value);
    /// The frame round the display; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value repaints.
    void SetFrameStyle(TFrameStyle Value);
    /// Gap in pixels between digit cells, 0..255; default 2.
    int InterDigDist() const { return FInterDigDist; }
    /// Sets InterDigDist (negative values count as 0, values above 255 as 255); a new value
    /// rebuilds the cache and repaints.
    void SetInterDigDist(int Value);
    /// Margin in pixels on all four sides; default 8.
    int Margin() const { return FMargin; }
    /// Sets Margin, limited to 0 .. Height div 2 - 1; a new value rebuilds the cache and
    /// repaints.
    void SetMargin(int Value);
    /// The number of digit cells, 1..32; default 4.
    int NumDigits() const { return FNumDigits; }
    /// Sets NumDigits (other values are ignored); a new value rebuilds the cache and
    /// repaints.
    void SetNumDigits(int Value);

    /// The cache of the 21 characters, SevenSegCharList order, side by side. A digit cell is
    /// (Width - 2 Margin) div NumDigits - InterDigDist wide and Height - 2 Margin high; the
    /// cache's cells have that size held to the template's 312 x 432 (painting scales them
    /// up). Empty when a cell would have no pixels.
    const TBitmap* ImageCache() const { return ImgCache.get(); }

    /// The control's OnResize handler, installed by the constructor: a new size rebuilds the
    /// cache and repaints. A program that assigns OnResize replaces it.
    void ProcessResize(TObject* Sender);

    /// Copies another TSevenSeg's text, colours, scheme, frame, digit count, margin and gap
    /// (not its size), then rebuilds the cache and repaints.
    void Assign(TPersistent* Source) override;

  protected:
    /// Copies into another TSevenSeg; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Composes the visible part of the display off-screen from the cache's cells and the
    /// frame, then copies it at once.
    void Paint() override;
    /// After loading, the loaded size is treated as a resize (through OnResize).
    void Loaded() override;

    /// Gives every shape picture the colour C (white becomes $FEFEFE).
    void ColorizeSegments(TColor C);
    /// Composes character Ch (a code point) on the template, with the decimal point when Dot.
    void CreateDigit(char32_t Ch, bool Dot);
    /// Rebuilds the cache for the current size and settings.
    virtual void CreateImageCache();

  private:
    void LoadShapes();
    void RebuildAndRepaint();

    TColor FColorBakG = 0x333333;               // background
    TColor FColorTxt = 0x0000FF;                // segment colour (red)
    std::unique_ptr<TBitmap> DigImg;            // 312 x 432 template of one character
    int FNumDigits = 4;                         // digit cells, 1..32
    std::string FCaption = "8.8.8.8.";          // text shown
    TFrameStyle FFrameStyle = fsSunken;         // frame
    int FMargin = 8;                            // margin on all four sides
    int FInterDigDist = 2;                      // gap between digit cells
    int FWidth = 216, FHeight = 76;             // size the cache was last built for
    std::unique_ptr<TBitmap> SegHorz, SegVert;  // shape pictures: bars,
    std::unique_ptr<TBitmap> SegDot, SegPlus;   // point, plus,
    std::unique_ptr<TBitmap> SegColon, SegDeg;  // colon and ring
    std::unique_ptr<TBitmap> ImgCache;          // the 21 character cells
    TLineColors FLines;                         // line colours and scheme (not drawn)
};

}  // namespace kovo
