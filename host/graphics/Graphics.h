// SPDX-License-Identifier: MIT
/// @file
/// Drawing tools of the canvas: TPen and TBrush, their styles, the sixteen binary raster
/// operations a pen mode names, the ternary raster operations of block copies and the stretch
/// modes of scaled copies.
#pragma once

#include <cstdint>

#include "host/graphics/Colors.h"
#include "host/runtime/Object.h"
#include "host/graphics/Surface.h"

namespace kovo {

/// How a pen draws its lines (the dashes of one-pixel pens).
enum TPenStyle : uint8_t {
    psSolid,        ///< a solid line
    psDash,         ///< dashes: 18 pixels drawn, 6 left out
    psDot,          ///< dots: 3 pixels drawn, 3 left out
    psDashDot,      ///< dash and dot: 9, 6, 3, 6
    psDashDotDot,   ///< dash and two dots: 9, 3, 3, 3, 3, 3
    psClear,        ///< no line at all
    psInsideFrame,  ///< solid; a wide pen stays inside the box of a shape
    psUserStyle,    ///< drawn as psSolid
    psAlternate     ///< every other pixel
};

/// The binary raster operations (P = pen or brush pixel, D = destination pixel).
enum TPenMode : uint8_t {
    pmBlack,        ///< 0
    pmWhite,        ///< 1
    pmNop,          ///< D
    pmNot,          ///< ~D
    pmCopy,         ///< P
    pmNotCopy,      ///< ~P
    pmMergePenNot,  ///< P | ~D
    pmMaskPenNot,   ///< P & ~D
    pmMergeNotPen,  ///< ~P | D
    pmMaskNotPen,   ///< ~P & D
    pmMerge,        ///< P | D
    pmNotMerge,     ///< ~(P | D)
    pmMask,         ///< P & D
    pmNotMask,      ///< ~(P & D)
    pmXor,          ///< P ^ D
    pmNotXor        ///< ~(P ^ D)
};

/// Hatched brushes draw 8x8 patterns aligned to the surface origin: the hatch lines in the
/// brush colour, the gaps left as they were (a hatched brush draws transparently, as in the
/// classic library). Only a solid brush makes the background opaque: it fills the gaps of
/// dashed pens and the cells of text.
enum TBrushStyle : uint8_t {
    bsSolid,       ///< filled with the brush colour
    bsClear,       ///< nothing filled
    bsHorizontal,  ///< horizontal hatch lines
    bsVertical,    ///< vertical hatch lines
    bsFDiagonal,   ///< diagonal hatch lines from top left to bottom right
    bsBDiagonal,   ///< diagonal hatch lines from bottom left to top right
    bsCross,       ///< horizontal and vertical hatch lines
    bsDiagCross    ///< both diagonal hatch lines
};

/// What FloodFill fills: fsSurface the region of pixels of the given colour, fsBorder the
/// region bounded by pixels of the given colour.
enum TFillStyle : uint8_t { fsSurface, fsBorder };

/// Applies a binary raster operation to one pixel: P is the pen or brush pixel, D the
/// destination pixel. Works on 0x00RRGGBB pixels; the top byte of the result is cleared.
TPixel ApplyPenMode(TPenMode Mode, TPixel P, TPixel D);

/// Whether hatch Style (bsHorizontal..bsDiagCross) marks surface pixel (X, Y) as a hatch line.
bool HatchBit(TBrushStyle Style, int X, int Y);

/// The pen of a canvas: colour, width, style and raster operation of lines and outlines.
/// Every change fires OnChange.
class TPen : public TPersistent {
  public:
    /// The colour; clBlack by default.
    TColor Color() const { return FColor; }
    /// Sets Color; fires OnChange.
    void SetColor(TColor AColor);
    /// The width in pixels, 1 or more; 1 by default.
    int Width() const { return FWidth; }
    /// Sets Width (widths below 1 count as 1); fires OnChange.
    void SetWidth(int AWidth);
    /// The line style; psSolid by default.
    TPenStyle Style() const { return FStyle; }
    /// Sets Style; fires OnChange.
    void SetStyle(TPenStyle AStyle);
    /// How the pen's pixels combine with the ones below; pmCopy by default.
    TPenMode Mode() const { return FMode; }
    /// Sets Mode; fires OnChange.
    void SetMode(TPenMode AMode);

    /// Copies colour, width, style and mode of another pen; fires OnChange.
    void Assign(TPersistent* Source) override;

    /// Fires after every change of the pen.
    TNotifyEvent OnChange;

  protected:
    /// Fires OnChange.
    virtual void Changed();

  private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

/// The brush of a canvas: the colour and style of fills. Every change fires OnChange.
class TBrush : public TPersistent {
  public:
    /// The colour; clWhite by default.
    TColor Color() const { return FColor; }
    /// Sets Color; a colour makes a clear brush solid again; fires OnChange.
    void SetColor(TColor AColor);
    /// The fill style; bsSolid by default.
    TBrushStyle Style() const { return FStyle; }
    /// Sets Style; fires OnChange.
    void SetStyle(TBrushStyle AStyle);

    /// Copies colour and style of another brush; fires OnChange.
    void Assign(TPersistent* Source) override;

    /// Fires after every change of the brush.
    TNotifyEvent OnChange;

  protected:
    /// Fires OnChange.
    virtual void Changed();

  private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

/// A ternary raster operation code: the low byte of the high word is the truth table over
/// (pattern, source, destination); the classic codes carry their full 32-bit value.
using TCopyMode = uint32_t;

constexpr TCopyMode cmBlackness = 0x00000042;    ///< black
constexpr TCopyMode cmDstInvert = 0x00550009;    ///< NOT destination
constexpr TCopyMode cmMergeCopy = 0x00C000CA;    ///< source AND brush
constexpr TCopyMode cmMergePaint = 0x00BB0226;   ///< NOT source OR destination
constexpr TCopyMode cmNotSrcCopy = 0x00330008;   ///< NOT source
constexpr TCopyMode cmNotSrcErase = 0x001100A6;  ///< NOT (source OR destination)
constexpr TCopyMode cmPatCopy = 0x00F00021;      ///< brush
constexpr TCopyMode cmPatInvert = 0x005A0049;    ///< brush XOR destination
constexpr TCopyMode cmPatPaint = 0x00FB0A09;     ///< brush OR NOT source OR destination
constexpr TCopyMode cmSrcAnd = 0x008800C6;       ///< source AND destination
constexpr TCopyMode cmSrcCopy = 0x00CC0020;      ///< source
constexpr TCopyMode cmSrcErase = 0x00440328;     ///< source AND NOT destination
constexpr TCopyMode cmSrcInvert = 0x00660046;    ///< source XOR destination
constexpr TCopyMode cmSrcPaint = 0x00EE0086;     ///< source OR destination
constexpr TCopyMode cmWhiteness = 0x00FF0062;    ///< white

///@{
/// The classic names of the copy modes above.
constexpr uint32_t SRCCOPY = cmSrcCopy;
constexpr uint32_t SRCAND = cmSrcAnd;
constexpr uint32_t SRCPAINT = cmSrcPaint;
constexpr uint32_t SRCINVERT = cmSrcInvert;
constexpr uint32_t SRCERASE = cmSrcErase;
constexpr uint32_t NOTSRCCOPY = cmNotSrcCopy;
constexpr uint32_t NOTSRCERASE = cmNotSrcErase;
constexpr uint32_t DSTINVERT = cmDstInvert;
constexpr uint32_t MERGECOPY = cmMergeCopy;
constexpr uint32_t MERGEPAINT = cmMergePaint;
constexpr uint32_t PATCOPY = cmPatCopy;
constexpr uint32_t PATPAINT = cmPatPaint;
constexpr uint32_t PATINVERT = cmPatInvert;
constexpr uint32_t BLACKNESS = cmBlackness;
constexpr uint32_t WHITENESS = cmWhiteness;
///@}

/// Applies the ternary operation Rop (its truth-table byte, bits 16..23) bitwise to the
/// pattern, source and destination pixels.
TPixel ApplyRop3(uint32_t Rop, TPixel Pattern, TPixel Source, TPixel Dest);

/// @name Stretch modes
/// Stretch modes of scaled copies. Colour-on-colour samples the nearest source pixel (rows
/// and columns are dropped or repeated); halftone averages the source pixels that fall on a
/// destination pixel. The two monochrome modes keep the darker (AND) or lighter (OR) of the
/// source pixels that collapse onto one destination pixel.
///@{
constexpr int BLACKONWHITE = 1;         ///< keep the darker pixels (AND)
constexpr int WHITEONBLACK = 2;         ///< keep the lighter pixels (OR)
constexpr int COLORONCOLOR = 3;         ///< nearest source pixel
constexpr int HALFTONE = 4;             ///< average of the source pixels
constexpr int STRETCH_ANDSCANS = 1;     ///< as BLACKONWHITE
constexpr int STRETCH_ORSCANS = 2;      ///< as WHITEONBLACK
constexpr int STRETCH_DELETESCANS = 3;  ///< as COLORONCOLOR
constexpr int STRETCH_HALFTONE = 4;     ///< as HALFTONE
///@}

}  // namespace kovo
