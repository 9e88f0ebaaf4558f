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

void SetPixelColor(cairo_t* cr, TPixel p) {
    cairo_set_source_rgb(cr, double((p >> 16) & 0xFF) / 255.0, double((p >> 8) & 0xFF) / 255.0,
                         double(p & 0xFF) / 255.0);
}

// An arc of the ellipse with centre (cx, cy) and semi-axes rx, ry from parametric angle a0
// to a1 (cairo's angles: clockwise on the screen), continuing the current path.
void EllipticArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1,
                 bool negative) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (negative)
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    else
        cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

// The outline of [x0, x1] x [y0, y1] with corners of semi-axes rx, ry (square when either
// is not positive).
void RoundRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    rx = std::min(rx, (x1 - x0) / 2);
    ry = std::min(ry, (y1 - y0) / 2);
    cairo_new_sub_path(cr);
    EllipticArc(cr, x1 - rx, y0 + ry, rx, ry, -kPi / 2, 0, false);
    EllipticArc(cr, x1 - rx, y1 - ry, rx, ry, 0, kPi / 2, false);
    EllipticArc(cr, x0 + rx, y1 - ry, rx, ry, kPi / 2, kPi, false);
    EllipticArc(cr, x0 + rx, y0 + ry, rx, ry, kPi, 3 * kPi / 2, false);
    cairo_close_path(cr);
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
    cairo_t* For(unsigned char* data, int width, int height, int stride) {
        if (cr_ != nullptr && data == data_ && width == width_ && height == height_ &&
            stride == stride_ && cairo_status(cr_) == CAIRO_STATUS_SUCCESS)
            return cr_;
        Drop();
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
        cr_ = cairo_create(surface);
        cairo_surface_destroy(surface);  // the context holds it
        if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
            Drop();
            return nullptr;
        }
        data_ = data, width_ = width, height_ = height, stride_ = stride;
        return cr_;
    }

  private:
    void Drop() {
        if (cr_ != nullptr) cairo_destroy(cr_);
        cr_ = nullptr;
        data_ = nullptr;
    }
    cairo_t* cr_ = nullptr;
    unsigned char* data_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
};

TTargetCache& TargetCache() {
    thread_local TTargetCache cache;
    return cache;
}

}  // namespace

TSmoothPainter::TSmoothPainter(TCanvasPainter& p, bool fills) : p_(p) {
    if (!p.Ready() || p.PenMode() != pmCopy || p.PenDashed()) return;
    if (fills && p.BrushStyle() != bsSolid && p.BrushStyle() != bsClear) return;
    const TRect& clip = p.Clip();
    if (clip.Width() > kLargestSide || clip.Height() > kLargestSide) return;
    usable_ = true;
}

TSmoothPainter::~TSmoothPainter() {
    if (cr_ == nullptr) return;
    cairo_new_path(cr_);
    cairo_restore(cr_);
    cairo_surface_flush(cairo_get_target(cr_));
    // Cairo sets the unused top byte of the pixels it writes; the surface keeps it zero.
    const TRect t = IntersectRect(touched_, p_.Clip());
    if (t.IsEmpty()) return;
    TSurface& s = p_.Surface();
    for (int y = t.Top; y < t.Bottom; ++y)
        CombinePixels(s.Row(y) + t.Left, size_t(t.Width()), 0x00FFFFFF, 0);
}

bool TSmoothPainter::Begin(std::initializer_list<i64> coords) {
    if (!usable_) return false;
    for (i64 c : coords)
        if (c < -kFarthest || c > kFarthest) return false;
    if (cr_ != nullptr) return true;
    const TRect& clip = p_.Clip();
    TSurface& s = p_.Surface();
    auto* data = reinterpret_cast<unsigned char*>(s.Row(clip.Top) + clip.Left);
    cr_ = TargetCache().For(data, clip.Width(), clip.Height(), s.Width() * int(sizeof(TPixel)));
    if (cr_ == nullptr) {
        usable_ = false;
        return false;
    }
    cairo_save(cr_);
    cairo_translate(cr_, -clip.Left, -clip.Top);
    cairo_set_line_width(cr_, p_.PenWidth());
    return true;
}

double TSmoothPainter::Off() const {
    const int w = p_.PenWidth();
    return (w > 1 && w % 2 == 0) ? 0.0 : 0.5;
}

void TSmoothPainter::Touch(double x0, double y0, double x1, double y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const TRect r{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1,
                  int(std::ceil(y1)) + 1};
    if (touched_.IsEmpty()) {
        touched_ = r;
        return;
    }
    touched_ = TRect{std::min(touched_.Left, r.Left), std::min(touched_.Top, r.Top),
                     std::max(touched_.Right, r.Right), std::max(touched_.Bottom, r.Bottom)};
}

void TSmoothPainter::StrokeAndFill(bool fill, bool stroke, bool evenOdd) {
    // The path's box, widened by the pen (and a miter's corner), bounds what is written;
    // cairo's own stroke extents would stroke the path once more to find it.
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    const double grow = stroke ? p_.PenWidth() + 1.0 : 1.0;
    Touch(x0 - grow, y0 - grow, x1 + grow, y1 + grow);
    if (fill) {
        SetPixelColor(cr_, p_.BrushPixel());
        cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (stroke)
            cairo_fill_preserve(cr_);
        else
            cairo_fill(cr_);
    }
    if (stroke) {
        SetPixelColor(cr_, p_.PenPixel());
        cairo_stroke(cr_);
    }
    cairo_new_path(cr_);
}

bool TSmoothPainter::Line(i64 x0, i64 y0, i64 x1, i64 y1) {
    if (!p_.PenVisible() || (x0 == x1 && y0 == y1)) return usable_;
    // A one-pixel line along a row or column covers whole pixels: the classic rules draw
    // the same pixels, faster.
    const bool thin = p_.PenWidth() == 1;
    if (thin && (x0 == x1 || y0 == y1)) return false;
    if (!Begin({x0, y0, x1, y1})) return false;
    const double off = Off();
    double ax = double(x0) + off, ay = double(y0) + off, bx = double(x1) + off,
           by = double(y1) + off;
    if (thin) {
        // From the first pixel's near edge to the left-out end pixel's near edge, one pixel
        // wide: filled as that quadrilateral, which costs less than a stroke.
        const double len = std::hypot(bx - ax, by - ay);
        const double ux = (bx - ax) / len / 2, uy = (by - ay) / len / 2;
        ax -= ux, ay -= uy, bx -= ux, by -= uy;
        cairo_move_to(cr_, ax - uy, ay + ux);
        cairo_line_to(cr_, bx - uy, by + ux);
        cairo_line_to(cr_, bx + uy, by - ux);
        cairo_line_to(cr_, ax + uy, ay - ux);
        cairo_close_path(cr_);
        SetPixelColor(cr_, p_.PenPixel());
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        double ex0, ey0, ex1, ey1;
        cairo_path_extents(cr_, &ex0, &ey0, &ex1, &ey1);
        Touch(ex0 - 1, ey0 - 1, ex1 + 1, ey1 + 1);
        cairo_fill(cr_);
        return true;
    }
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr_, ax, ay);
    cairo_line_to(cr_, bx, by);
    StrokeAndFill(false, true, false);
    return true;
}

bool TSmoothPainter::Polyline(const std::vector<std::pair<i64, i64>>& pts) {
    for (const auto& [x, y] : pts)
        if (!Begin({x, y})) return false;
    if (!p_.PenVisible() || pts.size() < 2) return true;
    std::vector<std::pair<double, double>> path;
    path.reserve(pts.size());
    for (const auto& [x, y] : pts)
        if (path.empty() || path.back() != std::pair<double, double>(double(x), double(y)))
            path.emplace_back(double(x), double(y));
    if (path.size() < 2) return true;
    const bool thin = p_.PenWidth() == 1;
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
    cairo_set_line_cap(cr_, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr_, path[0].first + off, path[0].second + off);
    for (size_t i = 1; i < path.size(); ++i)
        cairo_line_to(cr_, path[i].first + off, path[i].second + off);
    StrokeAndFill(false, true, false);
    return true;
}

bool TSmoothPainter::Polygon(const std::vector<std::pair<i64, i64>>& pts) {
    for (const auto& [x, y] : pts)
        if (!Begin({x, y})) return false;
    auto path = [&](double off) {
        cairo_move_to(cr_, double(pts[0].first) + off, double(pts[0].second) + off);
        for (size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr_, double(pts[i].first) + off, double(pts[i].second) + off);
        cairo_close_path(cr_);
    };
    // The brush covers the pixels whose centres lie inside the figure through the points'
    // centres; the pen is centred on that figure's outline.
    if (p_.BrushVisible()) {
        path(0.5);
        StrokeAndFill(true, false, true);
    }
    if (p_.PenVisible()) {
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        path(Off());
        StrokeAndFill(false, true, false);
    }
    return true;
}

bool TSmoothPainter::RoundRect(i64 l, i64 t, i64 r, i64 b, i64 cw, i64 ch) {
    if (!Begin({l, t, r, b})) return false;
    cw = std::min(cw, r - l);
    ch = std::min(ch, b - t);
    const bool rounded = cw >= 2 && ch >= 2;
    const double rx = rounded ? double(cw - 1) / 2 : 0, ry = rounded ? double(ch - 1) / 2 : 0;
    const bool pen = p_.PenVisible();
    // The pen's centre line: through the centres of the outline pixels, moved like the
    // classic frames for wide pens.
    const int w = p_.PenWidth();
    const double inset = (pen && w > 1 && p_.PenStyle() == psInsideFrame) ? (w - 1) / 2.0 : 0;
    const double off = inset > 0 ? 0.5 : Off();
    if (p_.BrushVisible()) {
        if (pen) {
            RoundRectPath(cr_, l + off + inset, t + off + inset, r - 1 + off - inset,
                          b - 1 + off - inset, rx - inset, ry - inset);
        } else {  // without a pen the brush covers the outline's pixels too
            RoundRectPath(cr_, double(l), double(t), double(r), double(b), rounded ? rx + 0.5 : 0,
                          rounded ? ry + 0.5 : 0);
        }
        StrokeAndFill(true, false, false);
    }
    if (pen) {
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        RoundRectPath(cr_, l + off + inset, t + off + inset, r - 1 + off - inset,
                      b - 1 + off - inset, rx - inset, ry - inset);
        StrokeAndFill(false, true, false);
    }
    return true;
}

bool TSmoothPainter::EllipseFamily(int kind, i64 l, i64 t, i64 r, i64 b, i64 x3, i64 y3, i64 x4,
                                   i64 y4) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (l == r || t == b) return true;
    // The classic ellipse runs through the centres of columns l and r - 1 and rows t and
    // b - 1; a one-pixel-thin box keeps the classic rules.
    const double a = double(r - l - 1) / 2, bb = double(b - t - 1) / 2;
    const double cx = double(l + r - 1) / 2, cy = double(t + b - 1) / 2;
    const bool pen = p_.PenVisible();
    const int w = p_.PenWidth();
    const double inset = (pen && w > 1 && p_.PenStyle() == psInsideFrame) ? (w - 1) / 2.0 : 0;
    if (a - inset < 0.5 || bb - inset < 0.5) return false;
    if (!Begin({l, t, r, b, x3, y3, x4, y4})) return false;
    // The directions of the ends as seen from the centre (y down), as the classic sector.
    double sx = double(x3) - cx, sy = double(y3) - cy, ex = double(x4) - cx, ey = double(y4) - cy;
    if (sx == 0 && sy == 0) sx = 1;
    if (ex == 0 && ey == 0) ex = 1;
    const bool full = kind == 0 || (sx * ey - sy * ex == 0 && sx * ex + sy * ey > 0);
    // Counter-clockwise on the screen is towards smaller angles in cairo's y-down space.
    auto path = [&](double ccx, double ccy, double rx, double ry) {
        if (full) {
            cairo_new_sub_path(cr_);
            EllipticArc(cr_, ccx, ccy, rx, ry, 0, 2 * kPi, false);
            cairo_close_path(cr_);
            return;
        }
        const double a0 = std::atan2(sy / ry, sx / rx), a1 = std::atan2(ey / ry, ex / rx);
        if (kind == 2)
            cairo_move_to(cr_, ccx, ccy);
        else
            cairo_new_sub_path(cr_);
        EllipticArc(cr_, ccx, ccy, rx, ry, a0, a1, true);
        if (kind != 1) cairo_close_path(cr_);
    };
    const double off = inset > 0 ? 0.5 : Off();
    if (kind != 1 && p_.BrushVisible()) {
        if (pen)
            path(cx + off, cy + off, a - inset, bb - inset);
        else  // without a pen the brush covers the outline's pixels too
            path(cx + 0.5, cy + 0.5, a + 0.5, bb + 0.5);
        StrokeAndFill(true, false, false);
    }
    if (pen) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        path(cx + off, cy + off, a - inset, bb - inset);
        StrokeAndFill(false, true, false);
    }
    return true;
}

}  // namespace kovo
