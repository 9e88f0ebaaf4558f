// SPDX-License-Identifier: MIT
// The smooth look through cairo. A cairo image surface is laid over the clip rectangle of
// the canvas's surface (same rows, same stride), so cairo writes the pixels in place and
// cannot reach outside the clip; cairo's user space is the surface's coordinate system.
#include "host/graphics/raster/SmoothPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "host/graphics/raster/PixelRuns.h"

namespace kovo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Cairo keeps coordinates in 24.8 fixed point: shapes reaching farther than this from the
// surface are drawn by the classic rules, which take any int.
constexpr i64 kFarthest = i64(1) << 20;
constexpr int kLargestSide = 32767;  // cairo's largest image surface

void SetPixelColor(cairo_t* Cr, TPixel P) {
    cairo_set_source_rgb(Cr, double((P >> 16) & 0xFF) / 255.0, double((P >> 8) & 0xFF) / 255.0,
                         double(P & 0xFF) / 255.0);
}

// An arc of the ellipse with centre (cx, cy) and semi-axes rx, ry from parametric angle a0
// to a1 (cairo's angles: clockwise on the screen), continuing the current path.
void EllipticArc(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry, double A0, double A1,
                 bool Negative) {
    cairo_save(Cr);
    cairo_translate(Cr, Cx, Cy);
    cairo_scale(Cr, Rx, Ry);
    if (Negative)
        cairo_arc_negative(Cr, 0, 0, 1, A0, A1);
    else
        cairo_arc(Cr, 0, 0, 1, A0, A1);
    cairo_restore(Cr);
}

// The outline of [x0, x1] x [y0, y1] with corners of semi-axes rx, ry (square when either
// is not positive).
void RoundRectPath(cairo_t* Cr, double X0, double Y0, double X1, double Y1, double Rx, double Ry) {
    if (Rx <= 0 || Ry <= 0) {
        cairo_rectangle(Cr, X0, Y0, X1 - X0, Y1 - Y0);
        return;
    }
    Rx = std::min(Rx, (X1 - X0) / 2);
    Ry = std::min(Ry, (Y1 - Y0) / 2);
    cairo_new_sub_path(Cr);
    EllipticArc(Cr, X1 - Rx, Y0 + Ry, Rx, Ry, -kPi / 2, 0, false);
    EllipticArc(Cr, X1 - Rx, Y1 - Ry, Rx, Ry, 0, kPi / 2, false);
    EllipticArc(Cr, X0 + Rx, Y1 - Ry, Rx, Ry, kPi / 2, kPi, false);
    EllipticArc(Cr, X0 + Rx, Y0 + Ry, Rx, Ry, kPi, 3 * kPi / 2, false);
    cairo_close_path(Cr);
}

// The cairo context of the last target drawn on, per thread: making an image surface and a
// context costs more than drawing a small shape, and a paint draws many shapes on one
// target. A target is the pixel rows themselves (address, size, stride); an image surface
// keeps no copy of them, so a context made for memory that has since been given to another
// surface of the same layout draws correctly into that one.
class TTargetCache {
  public:
    ~TTargetCache() { Drop(); }
    // The context for the target, made when the target is new; nullptr when cairo fails.
    cairo_t* For(unsigned char* Data, int Width, int Height, int Stride) {
        if (FCr != nullptr && Data == FData && Width == FWidth && Height == FHeight &&
            Stride == FStride && cairo_status(FCr) == CAIRO_STATUS_SUCCESS)
            return FCr;
        Drop();
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(Data, CAIRO_FORMAT_RGB24, Width, Height, Stride);
        FCr = cairo_create(surface);
        cairo_surface_destroy(surface);  // the context holds it
        if (cairo_status(FCr) != CAIRO_STATUS_SUCCESS) {
            Drop();
            return nullptr;
        }
        FData = Data, FWidth = Width, FHeight = Height, FStride = Stride;
        return FCr;
    }

  private:
    void Drop() {
        if (FCr != nullptr) cairo_destroy(FCr);
        FCr = nullptr;
        FData = nullptr;
    }
    cairo_t* FCr = nullptr;
    unsigned char* FData = nullptr;
    int FWidth = 0, FHeight = 0, FStride = 0;
};

TTargetCache& TargetCache() {
    thread_local TTargetCache cache;
    return cache;
}

}  // namespace

TSmoothPainter::TSmoothPainter(TCanvasPainter& P, bool Fills) : FP(P) {
    if (!P.Ready() || P.PenMode() != pmCopy || P.PenDashed()) return;
    if (Fills && P.BrushStyle() != bsSolid && P.BrushStyle() != bsClear) return;
    const TRect& clip = P.Clip();
    if (clip.Width() > kLargestSide || clip.Height() > kLargestSide) return;
    FUsable = true;
}

TSmoothPainter::~TSmoothPainter() {
    if (FCr == nullptr) return;
    cairo_new_path(FCr);
    cairo_restore(FCr);
    cairo_surface_flush(cairo_get_target(FCr));
    // Cairo sets the unused top byte of the pixels it writes; the surface keeps it zero.
    const TRect t = IntersectRect(FTouched, FP.Clip());
    if (t.IsEmpty()) return;
    TSurface& s = FP.Surface();
    for (int y = t.Top; y < t.Bottom; ++y)
        CombinePixels(s.Row(y) + t.Left, size_t(t.Width()), 0x00FFFFFF, 0);
}

bool TSmoothPainter::Begin(std::initializer_list<i64> Coords) {
    if (!FUsable) return false;
    for (i64 c : Coords)
        if (c < -kFarthest || c > kFarthest) return false;
    if (FCr != nullptr) return true;
    const TRect& clip = FP.Clip();
    TSurface& s = FP.Surface();
    auto* data = reinterpret_cast<unsigned char*>(s.Row(clip.Top) + clip.Left);
    FCr = TargetCache().For(data, clip.Width(), clip.Height(), s.Width() * int(sizeof(TPixel)));
    if (FCr == nullptr) {
        FUsable = false;
        return false;
    }
    cairo_save(FCr);
    cairo_translate(FCr, -clip.Left, -clip.Top);
    cairo_set_line_width(FCr, FP.PenWidth());
    return true;
}

double TSmoothPainter::Off() const {
    const int w = FP.PenWidth();
    return (w > 1 && w % 2 == 0) ? 0.0 : 0.5;
}

void TSmoothPainter::Touch(double X0, double Y0, double X1, double Y1) {
    if (X1 <= X0 || Y1 <= Y0) return;
    const TRect r{int(std::floor(X0)) - 1, int(std::floor(Y0)) - 1, int(std::ceil(X1)) + 1,
                  int(std::ceil(Y1)) + 1};
    if (FTouched.IsEmpty()) {
        FTouched = r;
        return;
    }
    FTouched = TRect{std::min(FTouched.Left, r.Left), std::min(FTouched.Top, r.Top),
                     std::max(FTouched.Right, r.Right), std::max(FTouched.Bottom, r.Bottom)};
}

void TSmoothPainter::StrokeAndFill(bool Fill, bool Stroke, bool EvenOdd) {
    // The path's box, widened by the pen (and a miter's corner), bounds what is written;
    // cairo's own stroke extents would stroke the path once more to find it.
    double x0, y0, x1, y1;
    cairo_path_extents(FCr, &x0, &y0, &x1, &y1);
    const double grow = Stroke ? FP.PenWidth() + 1.0 : 1.0;
    Touch(x0 - grow, y0 - grow, x1 + grow, y1 + grow);
    if (Fill) {
        SetPixelColor(FCr, FP.BrushPixel());
        cairo_set_fill_rule(FCr, EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (Stroke)
            cairo_fill_preserve(FCr);
        else
            cairo_fill(FCr);
    }
    if (Stroke) {
        SetPixelColor(FCr, FP.PenPixel());
        cairo_stroke(FCr);
    }
    cairo_new_path(FCr);
}

bool TSmoothPainter::Line(i64 X0, i64 Y0, i64 X1, i64 Y1) {
    if (!FP.PenVisible() || (X0 == X1 && Y0 == Y1)) return FUsable;
    // A one-pixel line along a row or column covers whole pixels: the classic rules draw
    // the same pixels, faster.
    const bool thin = FP.PenWidth() == 1;
    if (thin && (X0 == X1 || Y0 == Y1)) return false;
    if (!Begin({X0, Y0, X1, Y1})) return false;
    const double off = Off();
    double ax = double(X0) + off, ay = double(Y0) + off, bx = double(X1) + off,
           by = double(Y1) + off;
    if (thin) {
        // From the first pixel's near edge to the left-out end pixel's near edge, one pixel
        // wide: filled as that quadrilateral, which costs less than a stroke.
        const double len = std::hypot(bx - ax, by - ay);
        const double ux = (bx - ax) / len / 2, uy = (by - ay) / len / 2;
        ax -= ux, ay -= uy, bx -= ux, by -= uy;
        cairo_move_to(FCr, ax - uy, ay + ux);
        cairo_line_to(FCr, bx - uy, by + ux);
        cairo_line_to(FCr, bx + uy, by - ux);
        cairo_line_to(FCr, ax + uy, ay - ux);
        cairo_close_path(FCr);
        SetPixelColor(FCr, FP.PenPixel());
        cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
        double ex0, ey0, ex1, ey1;
        cairo_path_extents(FCr, &ex0, &ey0, &ex1, &ey1);
        Touch(ex0 - 1, ey0 - 1, ex1 + 1, ey1 + 1);
        cairo_fill(FCr);
        return true;
    }
    cairo_set_line_cap(FCr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(FCr, ax, ay);
    cairo_line_to(FCr, bx, by);
    StrokeAndFill(false, true, false);
    return true;
}

bool TSmoothPainter::Polyline(const std::vector<std::pair<i64, i64>>& Pts) {
    for (const auto& [x, y] : Pts)
        if (!Begin({x, y})) return false;
    if (!FP.PenVisible() || Pts.size() < 2) return true;
    std::vector<std::pair<double, double>> path;
    path.reserve(Pts.size());
    for (const auto& [x, y] : Pts)
        if (path.empty() || path.back() != std::pair<double, double>(double(x), double(y)))
            path.emplace_back(double(x), double(y));
    if (path.size() < 2) return true;
    const bool thin = FP.PenWidth() == 1;
    if (thin) {
        // The first pixel whole, the last point left out, as with a chain of lines.
        auto shiftBack = [](std::pair<double, double>& pt, const std::pair<double, double>& a,
                            const std::pair<double, double>& b) {
            const double len = std::hypot(b.first - a.first, b.second - a.second);
            pt.first -= (b.first - a.first) / len / 2;
            pt.second -= (b.second - a.second) / len / 2;
        };
        const size_t n = path.size();
        const auto first = path[0], second = path[1], before = path[n - 2], last = path[n - 1];
        shiftBack(path[0], first, second);
        shiftBack(path[n - 1], before, last);
    }
    const double off = Off();
    cairo_set_line_cap(FCr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(FCr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(FCr, path[0].first + off, path[0].second + off);
    for (size_t i = 1; i < path.size(); ++i)
        cairo_line_to(FCr, path[i].first + off, path[i].second + off);
    StrokeAndFill(false, true, false);
    return true;
}

bool TSmoothPainter::Polygon(const std::vector<std::pair<i64, i64>>& Pts) {
    for (const auto& [x, y] : Pts)
        if (!Begin({x, y})) return false;
    auto path = [&](double off) {
        cairo_move_to(FCr, double(Pts[0].first) + off, double(Pts[0].second) + off);
        for (size_t i = 1; i < Pts.size(); ++i)
            cairo_line_to(FCr, double(Pts[i].first) + off, double(Pts[i].second) + off);
        cairo_close_path(FCr);
    };
    // The brush covers the pixels whose centres lie inside the figure through the points'
    // centres; the pen is centred on that figure's outline.
    if (FP.BrushVisible()) {
        path(0.5);
        StrokeAndFill(true, false, true);
    }
    if (FP.PenVisible()) {
        cairo_set_line_join(FCr, CAIRO_LINE_JOIN_ROUND);
        path(Off());
        StrokeAndFill(false, true, false);
    }
    return true;
}

bool TSmoothPainter::RoundRect(i64 L, i64 T, i64 R, i64 B, i64 Cw, i64 Ch) {
    if (!Begin({L, T, R, B})) return false;
    Cw = std::min(Cw, R - L);
    Ch = std::min(Ch, B - T);
    const bool rounded = Cw >= 2 && Ch >= 2;
    const double rx = rounded ? double(Cw - 1) / 2 : 0, ry = rounded ? double(Ch - 1) / 2 : 0;
    const bool pen = FP.PenVisible();
    // The pen's centre line: through the centres of the outline pixels, moved like the
    // classic frames for wide pens.
    const int w = FP.PenWidth();
    const double inset = (pen && w > 1 && FP.PenStyle() == psInsideFrame) ? (w - 1) / 2.0 : 0;
    const double off = inset > 0 ? 0.5 : Off();
    if (FP.BrushVisible()) {
        if (pen) {
            RoundRectPath(FCr, L + off + inset, T + off + inset, R - 1 + off - inset,
                          B - 1 + off - inset, rx - inset, ry - inset);
        } else {  // without a pen the brush covers the outline's pixels too
            RoundRectPath(FCr, double(L), double(T), double(R), double(B), rounded ? rx + 0.5 : 0,
                          rounded ? ry + 0.5 : 0);
        }
        StrokeAndFill(true, false, false);
    }
    if (pen) {
        cairo_set_line_join(FCr, CAIRO_LINE_JOIN_MITER);
        RoundRectPath(FCr, L + off + inset, T + off + inset, R - 1 + off - inset,
                      B - 1 + off - inset, rx - inset, ry - inset);
        StrokeAndFill(false, true, false);
    }
    return true;
}

bool TSmoothPainter::EllipseFamily(int Kind, i64 L, i64 T, i64 R, i64 B, i64 X3, i64 Y3, i64 X4,
                                   i64 Y4) {
    if (L > R) std::swap(L, R);
    if (T > B) std::swap(T, B);
    if (L == R || T == B) return true;
    // The classic ellipse runs through the centres of columns l and r - 1 and rows t and
    // b - 1; a one-pixel-thin box keeps the classic rules.
    const double a = double(R - L - 1) / 2, bb = double(B - T - 1) / 2;
    const double cx = double(L + R - 1) / 2, cy = double(T + B - 1) / 2;
    const bool pen = FP.PenVisible();
    const int w = FP.PenWidth();
    const double inset = (pen && w > 1 && FP.PenStyle() == psInsideFrame) ? (w - 1) / 2.0 : 0;
    if (a - inset < 0.5 || bb - inset < 0.5) return false;
    if (!Begin({L, T, R, B, X3, Y3, X4, Y4})) return false;
    // The directions of the ends as seen from the centre (y down), as the classic sector.
    double sx = double(X3) - cx, sy = double(Y3) - cy, ex = double(X4) - cx, ey = double(Y4) - cy;
    if (sx == 0 && sy == 0) sx = 1;
    if (ex == 0 && ey == 0) ex = 1;
    const bool full = Kind == 0 || (sx * ey - sy * ex == 0 && sx * ex + sy * ey > 0);
    // Counter-clockwise on the screen is towards smaller angles in cairo's y-down space.
    auto path = [&](double ccx, double ccy, double rx, double ry) {
        if (full) {
            cairo_new_sub_path(FCr);
            EllipticArc(FCr, ccx, ccy, rx, ry, 0, 2 * kPi, false);
            cairo_close_path(FCr);
            return;
        }
        const double a0 = std::atan2(sy / ry, sx / rx), a1 = std::atan2(ey / ry, ex / rx);
        if (Kind == 2)
            cairo_move_to(FCr, ccx, ccy);
        else
            cairo_new_sub_path(FCr);
        EllipticArc(FCr, ccx, ccy, rx, ry, a0, a1, true);
        if (Kind != 1) cairo_close_path(FCr);
    };
    const double off = inset > 0 ? 0.5 : Off();
    if (Kind != 1 && FP.BrushVisible()) {
        if (pen)
            path(cx + off, cy + off, a - inset, bb - inset);
        else  // without a pen the brush covers the outline's pixels too
            path(cx + 0.5, cy + 0.5, a + 0.5, bb + 0.5);
        StrokeAndFill(true, false, false);
    }
    if (pen) {
        cairo_set_line_cap(FCr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(FCr, CAIRO_LINE_JOIN_ROUND);
        path(cx + off, cy + off, a - inset, bb - inset);
        StrokeAndFill(false, true, false);
    }
    return true;
}

}  // namespace kovo
