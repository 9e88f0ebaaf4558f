// SPDX-License-Identifier: MIT
// Internal to the canvas: the raster primitives every drawing operation is built from. A
// painter is made for one operation; it binds the canvas to its surface, resolves the pen
// and brush colours once, and writes clipped spans and pixels in surface coordinates with
// the pen mode applied. Coordinates are 64-bit so that canvas coordinates near the int
// limits plus the origin cannot overflow.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "host/graphics/Canvas.h"

namespace kovo {

using i64 = int64_t;

class TCanvasPainter {
  public:
    explicit TCanvasPainter(TCanvas& Canvas);

    // False without a surface or with an empty clip: the operation then draws nothing.
    bool Ready() const { return FSurface != nullptr; }
    TSurface& Surface() { return *FSurface; }
    const TRect& Clip() const { return FClip; }  // surface coordinates, within the surface
    i64 ToSurfaceX(i64 X) const { return X + FOriginX; }
    i64 ToSurfaceY(i64 Y) const { return Y + FOriginY; }

    bool PenVisible() const { return FPenStyle != psClear; }
    int PenWidth() const { return FPenWidth; }
    TPenStyle PenStyle() const { return FPenStyle; }
    // Dashed drawing applies only to one-pixel pens; wider pens draw solid.
    bool PenDashed() const;
    TPixel PenPixel() const { return FPenPixel; }
    TPenMode PenMode() const { return FPenMode; }
    bool BrushVisible() const { return FBrushStyle != bsClear; }
    // Whether the background is opaque (a solid brush): dash gaps and text cells are then
    // painted in the brush colour.
    bool OpaqueBackground() const { return FBrushStyle == bsSolid; }
    TPixel BrushPixel() const { return FBrushPixel; }
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    // The brush as the pattern of a block copy at surface pixel (X, Y): a hatch's gaps are
    // white there, since a block copy always writes.
    TPixel PatternPixel(i64 X, i64 Y) const {
        if (FBrushStyle == bsSolid || FBrushStyle == bsClear) return FBrushPixel;
        return HatchBit(FBrushStyle, int(X), int(Y)) ? FBrushPixel : 0x00FFFFFF;
    }

    // Writes pixel P over [X0, X1] (inclusive, any values) of row Y with Mode.
    void Span(i64 Y, i64 X0, i64 X1, TPixel P, TPenMode Mode);
    // The brush over [X0, X1] of row Y (hatches aligned to the surface), with Mode.
    void BrushSpan(i64 Y, i64 X0, i64 X1, TPenMode Mode);
    // One pixel, clipped.
    void Plot(i64 X, i64 Y, TPixel P, TPenMode Mode);
    // One pen pixel: solid, or the pen or gap colour by the dash pattern at position Index.
    void PenPlot(i64 X, i64 Y, i64 Index);
    // One brush pixel with Mode (hatch aware).
    void BrushPlot(i64 X, i64 Y, TPenMode Mode);

    // A one-pixel line from (X0, Y0) to (X1, Y1), the end point left out unless IncludeEnd;
    // DashIndex is the dash position of the first pixel, and the position after the last
    // pixel is returned (so a figure's sides continue one pattern).
    i64 ThinLine(i64 X0, i64 Y0, i64 X1, i64 Y1, bool IncludeEnd, i64 DashIndex = 0);
    // A line of the pen's width centred on the segment, with round ends.
    void WideLine(i64 X0, i64 Y0, i64 X1, i64 Y1);
    // Fills a polygon (surface coordinates) with the brush by the alternate rule: the pixels
    // whose centres lie inside.
    void BrushPolygon(const std::vector<std::pair<i64, i64>>& Points, TPenMode Mode);

    // The pen's line between two points: thin (end left out unless IncludeEnd) or wide.
    i64 PenLine(i64 X0, i64 Y0, i64 X1, i64 Y1, bool IncludeEnd, i64 DashIndex = 0);

  private:
    TSurface* FSurface = nullptr;
    TRect FClip;
    i64 FOriginX = 0;
    i64 FOriginY = 0;
    TPixel FPenPixel = 0;
    TPenMode FPenMode = pmCopy;
    TPenStyle FPenStyle = psSolid;
    int FPenWidth = 1;
    TPixel FBrushPixel = 0;
    TBrushStyle FBrushStyle = bsSolid;
};

// Whether the dash pattern of Style is "on" at position Index (Index >= 0).
bool DashOn(TPenStyle Style, i64 Index);

// Integer division rounding down / up, for any signs.
inline i64 FloorDiv(i64 A, i64 B) {
    i64 q = A / B, r = A % B;
    return (r != 0 && ((r < 0) != (B < 0))) ? q - 1 : q;
}
inline i64 CeilDiv(i64 A, i64 B) {
    i64 q = A / B, r = A % B;
    return (r != 0 && ((r < 0) == (B < 0))) ? q + 1 : q;
}

}  // namespace kovo
