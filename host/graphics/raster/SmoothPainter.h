// SPDX-License-Identifier: MIT
// Internal to the canvas: the smooth look. Shapes are handed to cairo, which draws them
// anti-aliased straight into the surface's pixels (0x00RRGGBB rows, cairo's RGB24 layout),
// limited to the canvas's clip. Coordinates follow the classic rules: a classic pixel (x, y)
// is the square [x, x + 1) x [y, y + 1) here, so its centre lies at (x + 0.5, y + 0.5); a pen
// of even width is centred half a pixel up and left, as the classic frames and wide lines
// are. Every method answers false when it cannot draw the operation smoothly, and the caller
// then draws it by the classic rules.
#pragma once

#include <vector>

#include "host/graphics/raster/CanvasPainter.h"

struct _cairo;  // cairo_t

namespace kovo {

class TSmoothPainter {
  public:
    /// A painter for one operation of P's canvas. Fills says whether the operation fills with
    /// the brush: a hatched brush then keeps the classic rules.
    TSmoothPainter(TCanvasPainter& P, bool Fills);
    ~TSmoothPainter();
    TSmoothPainter(const TSmoothPainter&) = delete;
    TSmoothPainter& operator=(const TSmoothPainter&) = delete;

    /// A line from (X0, Y0) to (X1, Y1), surface coordinates; a one-pixel line leaves its
    /// end pixel out, a wide one has round ends.
    bool Line(i64 X0, i64 Y0, i64 X1, i64 Y1);
    /// The pen through the points (the last point left out for a one-pixel pen).
    bool Polyline(const std::vector<std::pair<i64, i64>>& Pts);
    /// The closed figure: filled by the alternate rule, outlined with the pen.
    bool Polygon(const std::vector<std::pair<i64, i64>>& Pts);
    /// The box [L, R) x [T, B) with corners of a Cw x Ch ellipse.
    bool RoundRect(i64 L, i64 T, i64 R, i64 B, i64 Cw, i64 Ch);
    /// Kind 0: ellipse, 1: arc, 2: pie, 3: chord, inscribed in [L, R) x [T, B) and running
    /// counter-clockwise on the screen from the direction of (X3, Y3) to that of (X4, Y4).
    bool EllipseFamily(int Kind, i64 L, i64 T, i64 R, i64 B, i64 X3, i64 Y3, i64 X4, i64 Y4);

  private:
    bool Begin(std::initializer_list<i64> Coords);
    // Fills (brush) and then strokes (pen) the current path, as asked.
    void StrokeAndFill(bool Fill, bool Stroke, bool EvenOdd);
    // Where the pen's centre line lies against the classic pixel-centre coordinates.
    double Off() const;
    // Marks the extents of what the next fill or stroke covers as touched.
    void Touch(double X0, double Y0, double X1, double Y1);

    TCanvasPainter& FP;
    bool FUsable = false;
    ::_cairo* FCr = nullptr;  // the target's context, state saved for this operation
    TRect FTouched;           // surface pixels the operation may have written
};

}  // namespace kovo
