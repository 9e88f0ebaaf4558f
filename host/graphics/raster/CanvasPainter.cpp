// SPDX-License-Identifier: MIT
#include "host/graphics/raster/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/graphics/raster/PixelRuns.h"

namespace kovo {

namespace {

// Low 24 bits only. pmWhite fills with it, pmNotCopy masks the inverted pen with it so the top
// byte stays 0, and the default case passes it as the all-ones destination.
constexpr TPixel kRgbMask = 0x00FFFFFF;

// The dash patterns as alternating run lengths, starting with a drawn run.
struct TDashPattern {
    // Up to six run lengths. Only the first `count` are used, and `length` is their sum, the
    // period DashOn reduces an index by. For example, kDashDot is 9 on, 6 off, 3 on, 6 off, so 24.
    int runs[6];
    int count;
    int length;
};
constexpr TDashPattern kDash{{18, 6}, 2, 24};
constexpr TDashPattern kDot{{3, 3}, 2, 6};
constexpr TDashPattern kDashDot{{9, 6, 3, 6}, 4, 24};
constexpr TDashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
constexpr TDashPattern kAlternate{{1, 1}, 2, 2};

// Writes p over n destination pixels with mode m. The modes that ignore the destination are
// row fills; every other mode is a bitwise function of pen and destination, applied to
// groups of pixels as what it gives for destination bits 1 and 0.
void ModeRun(TPixel* D, i64 N, TPixel P, TPenMode M) {
    switch (M) {
        case pmCopy:
            FillPixels(D, size_t(N), P);
            return;
        case pmBlack:
            FillPixels(D, size_t(N), TPixel(0));
            return;
        case pmWhite:
            FillPixels(D, size_t(N), kRgbMask);
            return;
        case pmNotCopy:
            FillPixels(D, size_t(N), ~P & kRgbMask);
            return;
        case pmNop:
            return;
        default:
            // ApplyPenMode is asked once with destination all ones and once with all zeros; pmNop
            // has already returned without touching memory.
            CombinePixels(D, size_t(N), ApplyPenMode(M, P, kRgbMask), ApplyPenMode(M, P, 0));
            return;
    }
}

// The x-interval of a linear inequality lo < c0 + c1 * x < hi, intersected into [a, b].
void SlabInterval(double C0, double C1, double Lo, double Hi, double& A, double& B) {
    // With no x term the inequality holds for every x (the interval is left as it is) or for none,
    // which is marked by A > B.
    if (C1 == 0) {
        if (!(C0 > Lo && C0 < Hi)) A = 1, B = 0;  // empty
        return;
    }
    // A negative C1 flips the inequality, hence the swap. The bounds are intersected into [A, B],
    // so successive calls narrow the same interval.
    double x0 = (Lo - C0) / C1, x1 = (Hi - C0) / C1;
    if (x0 > x1) std::swap(x0, x1);
    A = std::max(A, x0);
    B = std::min(B, x1);
}

}  // namespace

// Tells whether step Index along a thin pen's path is drawn; styles without a pattern always draw.
bool DashOn(TPenStyle Style, i64 Index) {
    const TDashPattern* p;
    switch (Style) {
        case psDash:
            p = &kDash;
            break;
        case psDot:
            p = &kDot;
            break;
        case psDashDot:
            p = &kDashDot;
            break;
        case psDashDotDot:
            p = &kDashDotDot;
            break;
        case psAlternate:
            p = &kAlternate;
            break;
        default:
            return true;
    }
    // C++ % keeps the dividend's sign, so -1 % 24 is -1 and becomes 23. For kDashDot, index 29
    // gives pos 5 (drawn), 35 gives 11 (the gap, off) and 40 gives 16 (the dot, on).
    i64 pos = Index % p->length;
    if (pos < 0) pos += p->length;
    for (int i = 0; i < p->count; ++i) {
        if (pos < p->runs[i]) return (i & 1) == 0;
        pos -= p->runs[i];
    }
    // Each pattern's length equals the sum of its runs, so the loop returns before this.
    return true;
}

// With no surface or an empty clip it returns before FSurface, the pen and the brush are copied.
// The pen width is raised to at least 1, so 0 or negative widths draw thin lines.
TCanvasPainter::TCanvasPainter(TCanvas& Canvas) {
    Canvas.RequireSurface();
    if (Canvas.FSurface == nullptr) return;
    FClip = Canvas.EffectiveClip();
    if (FClip.IsEmpty()) return;
    FSurface = Canvas.FSurface;
    FOriginX = Canvas.FOrigin.X;
    FOriginY = Canvas.FOrigin.Y;
    const TPen& pen = *Canvas.FPen;
    const TBrush& brush = *Canvas.FBrush;
    FPenPixel = ToPixel(pen.Color());
    FPenMode = pen.Mode();
    FPenStyle = pen.Style();
    FPenWidth = std::max(1, pen.Width());
    FBrushPixel = ToPixel(brush.Color());
    FBrushStyle = brush.Style();
}

// Only one-pixel pens follow the dash patterns; wider pens go through WideLine, which draws them
// solid.
bool TCanvasPainter::PenDashed() const {
    return FPenWidth == 1 && (FPenStyle == psDash || FPenStyle == psDot || FPenStyle == psDashDot ||
                              FPenStyle == psDashDotDot || FPenStyle == psAlternate);
}

// X0..X1 is inclusive while the clip's Right and Bottom are exclusive. With clip 0..100, a span
// -5..200 becomes 0..99, 100 pixels.
void TCanvasPainter::Span(i64 Y, i64 X0, i64 X1, TPixel P, TPenMode Mode) {
    if (Y < FClip.Top || Y >= FClip.Bottom) return;
    X0 = std::max<i64>(X0, FClip.Left);
    X1 = std::min<i64>(X1, FClip.Right - 1);
    if (X0 > X1) return;
    ModeRun(FSurface->Row(int(Y)) + X0, X1 - X0 + 1, P, Mode);
}

// Hatch bits are looked up with surface coordinates, so a pattern depends on where a pixel is, not
// on where the shape starts. After clipping, X0 > X1 simply runs no iterations.
void TCanvasPainter::BrushSpan(i64 Y, i64 X0, i64 X1, TPenMode Mode) {
    if (FBrushStyle == bsClear) return;
    if (FBrushStyle == bsSolid) {
        Span(Y, X0, X1, FBrushPixel, Mode);
        return;
    }
    if (Y < FClip.Top || Y >= FClip.Bottom) return;
    X0 = std::max<i64>(X0, FClip.Left);
    X1 = std::min<i64>(X1, FClip.Right - 1);
    TPixel* row = FSurface->Row(int(Y));
    for (i64 x = X0; x <= X1; ++x)
        if (HatchBit(FBrushStyle, int(x), int(Y))) row[x] = ApplyPenMode(Mode, FBrushPixel, row[x]);
}

void TCanvasPainter::Plot(i64 X, i64 Y, TPixel P, TPenMode Mode) {
    if (X < FClip.Left || X >= FClip.Right || Y < FClip.Top || Y >= FClip.Bottom) return;
    TPixel& d = FSurface->Row(int(Y))[X];
    d = ApplyPenMode(Mode, P, d);
}

// The gaps of a dash are painted in the brush colour (in the pen's mode) only when
// OpaqueBackground() is true; otherwise they are left alone.
void TCanvasPainter::PenPlot(i64 X, i64 Y, i64 Index) {
    if (!PenDashed() || DashOn(FPenStyle, Index)) {
        Plot(X, Y, FPenPixel, FPenMode);
    } else if (OpaqueBackground()) {
        Plot(X, Y, FBrushPixel, FPenMode);
    }
}

void TCanvasPainter::BrushPlot(i64 X, i64 Y, TPenMode Mode) {
    if (FBrushStyle == bsClear) return;
    if (FBrushStyle != bsSolid && !HatchBit(FBrushStyle, int(X), int(Y))) return;
    Plot(X, Y, FBrushPixel, Mode);
}

// Returns DashIndex advanced by every step, clipped ones included, so a dash pattern continues
// across consecutive segments. With IncludeEnd false the last point is left out, and a zero-length
// line then draws nothing.
i64 TCanvasPainter::ThinLine(i64 X0, i64 Y0, i64 X1, i64 Y1, bool IncludeEnd, i64 DashIndex) {
    const i64 dx = X1 - X0, dy = Y1 - Y0;
    const i64 n = std::max(std::llabs(dx), std::llabs(dy));  // steps along the major axis
    const i64 count = IncludeEnd ? n + 1 : n;
    if (count <= 0) return DashIndex;
    if (n == 0) {
        PenPlot(X0, Y0, DashIndex);
        return DashIndex + 1;
    }
    // Step i lies at major offset i and minor offset round(i * minor / n), ties rounded
    // toward the smaller coordinate, so a line and its reverse light the same pixels.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 major0 = xMajor ? X0 : Y0, minor0 = xMajor ? Y0 : X0;
    const i64 step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 minorDelta = xMajor ? dy : dx;
    const i64 clipLo = xMajor ? FClip.Left : FClip.Top,
              clipHi = xMajor ? FClip.Right : FClip.Bottom;
    const i64 minorLo = xMajor ? FClip.Top : FClip.Left;
    const i64 minorHi = xMajor ? FClip.Bottom : FClip.Right;
    // The steps whose major coordinate lies inside the clip.
    i64 iFrom, iTo;
    // Limits the loop to steps whose major coordinate is inside the clip. For X0 = -10 to X1 = 10
    // with clip Left 0, Right 5: iFrom 10, iTo 14.
    if (step > 0) {
        iFrom = clipLo - major0;
        iTo = clipHi - 1 - major0;
    } else {
        iFrom = major0 - (clipHi - 1);
        iTo = major0 - clipLo;
    }
    iFrom = std::max<i64>(iFrom, 0);
    iTo = std::min<i64>(iTo, count - 1);
    if (iFrom > iTo) return DashIndex + count;
    // Minor offset q = ceil((2 i d - n) / 2n), kept with its remainder r in (-2n, 0].
    const i64 twoN = 2 * n;
    // 128 bits because 2 * i * delta can exceed 64 bits for far-off coordinates. C++ division
    // truncates toward zero, so a positive remainder needs the increment to make a ceiling. For n
    // = 4, delta 1, i = 3: num 2 gives q 1 and r -6, that is round(0.75) = 1.
    const __int128 num = __int128(2) * iFrom * minorDelta - n;
    __int128 q128 = num / twoN;
    if (num % twoN > 0) ++q128;
    i64 q = i64(q128);
    i64 r = i64(num - q128 * twoN);
    for (i64 i = iFrom; i <= iTo; ++i) {
        const i64 major = major0 + step * i, minor = minor0 + q;
        if (minor >= minorLo && minor < minorHi) {
            if (xMajor)
                PenPlot(major, minor, DashIndex + i);
            else
                PenPlot(minor, major, DashIndex + i);
        }
        // Each step adds 2 * delta to the numerator. Since |delta| <= n, one correction keeps r in
        // (-2n, 0]. Starting from i = 2 (q 0, r 0), r becomes 2, so q becomes 1 and r becomes -6.
        r += 2 * minorDelta;
        if (r > 0) {
            ++q;
            r -= twoN;
        } else if (r <= -twoN) {
            --q;
            r += twoN;
        }
    }
    return DashIndex + count;
}

// A zero-length wide line draws nothing, unlike ThinLine.
void TCanvasPainter::WideLine(i64 X0, i64 Y0, i64 X1, i64 Y1) {
    if (X0 == X1 && Y0 == Y1) return;
    // A pixel belongs to the line when its centre is nearer than w/2 to the segment. An even
    // width is centred half a pixel up and left, so that it covers w rows of a horizontal
    // line, the extra one above, as the frames of shapes do.
    const int w = FPenWidth;
    const double radius = w / 2.0;
    const double shift = (w % 2 == 0) ? -0.5 : 0.0;
    const double ax = double(X0) + shift, ay = double(Y0) + shift;
    const double bx = double(X1) + shift, by = double(Y1) + shift;
    const double ddx = bx - ax, ddy = by - ay;
    const double len = std::sqrt(ddx * ddx + ddy * ddy);
    const double r2 = radius * radius;
    // Coverage is strict, hence the +1 and -1. For w = 3 on y = 10: radius 1.5 gives rows 9..11.
    // For w = 2, y shifts to 9.5 with radius 1, giving rows 9..10.
    i64 yFrom = i64(std::floor(std::min(ay, by) - radius)) + 1;
    i64 yTo = i64(std::ceil(std::max(ay, by) + radius)) - 1;
    yFrom = std::max<i64>(yFrom, FClip.Top);
    yTo = std::min<i64>(yTo, FClip.Bottom - 1);
    for (i64 y = yFrom; y <= yTo; ++y) {
        const double yc = double(y);
        double lo = 1e300, hi = -1e300;
        auto unite = [&](double a, double b) {
            if (a < b) lo = std::min(lo, a), hi = std::max(hi, b);
        };
        for (int end = 0; end < 2; ++end) {  // the round ends
            const double cx = end ? bx : ax, cy = end ? by : ay;
            const double d = yc - cy;
            // Each end is a disc; its chord on this row has half-width h.
            if (d * d < r2) {
                const double h = std::sqrt(r2 - d * d);
                unite(cx - h, cx + h);
            }
        }
        // The band: |cross(d, P - A)| < r * len and 0 <= dot(d, P - A) <= len^2.
        double a = -1e300, b = 1e300;
        // The first slab bounds the distance from the line through A and B, the second the
        // projection onto the segment. The epsilon keeps the end rows from being lost to rounding,
        // and a vertical or horizontal segment takes SlabInterval's no-x case.
        SlabInterval(ddx * (yc - ay) + ddy * ax, -ddy, -radius * len, radius * len, a, b);
        SlabInterval(ddy * (yc - ay) - ddx * ax, ddx, -1e-9, len * len + 1e-9, a, b);
        // The capsule is convex, so the caps and the band on one row form a single interval
        // lo..hi.
        unite(a, b);
        if (lo >= hi) continue;
        // Clamping before the conversion keeps huge doubles out of i64; floor(Left - 1) + 1 gives
        // Left.
        const double clipL = FClip.Left - 1.0, clipR = double(FClip.Right);
        lo = std::max(lo, clipL);
        hi = std::min(hi, clipR);
        const i64 xa = i64(std::floor(lo)) + 1, xb = i64(std::ceil(hi)) - 1;
        Span(y, xa, xb, FPenPixel, FPenMode);
    }
}

// Fills by the even-odd rule, sampling pixel centres at integer y. Horizontal edges are dropped,
// and an edge counts on rows yMin <= y < yMax, so a vertex shared by two edges crosses a row once.
void TCanvasPainter::BrushPolygon(const std::vector<std::pair<i64, i64>>& Points, TPenMode Mode) {
    struct TEdge {
        double yMin, yMax, x0, y0, slope;
    };
    std::vector<TEdge> edges;
    const size_t n = Points.size();
    double minY = 1e300, maxY = -1e300;
    for (size_t i = 0; i < n; ++i) {
        auto [x0, y0] = Points[i];
        auto [x1, y1] = Points[(i + 1) % n];
        if (y0 == y1) continue;
        TEdge e;
        e.yMin = double(std::min(y0, y1));
        e.yMax = double(std::max(y0, y1));
        e.x0 = double(x0);
        e.y0 = double(y0);
        e.slope = (double(x1) - double(x0)) / (double(y1) - double(y0));
        minY = std::min(minY, e.yMin);
        maxY = std::max(maxY, e.yMax);
        edges.push_back(e);
    }
    if (edges.empty()) return;
    const TRect& clip = FClip;
    const i64 yFrom = std::max<i64>(i64(std::max(minY, double(clip.Top))), clip.Top);
    // yMax is exclusive, hence the -1.
    const i64 yTo = std::min<i64>(i64(std::min(maxY, double(clip.Bottom))), clip.Bottom) - 1;
    std::sort(edges.begin(), edges.end(),
              [](const TEdge& a, const TEdge& b) { return a.yMin < b.yMin; });
    std::vector<const TEdge*> active;
    std::vector<double> xs;
    size_t next = 0;
    const double clipL = clip.Left - 1.0, clipR = double(clip.Right);
    for (i64 y = yFrom; y <= yTo; ++y) {
        const double yc = double(y);
        // Edges are sorted by yMin. One that already ended above a clipped yFrom is passed over
        // and never made active.
        while (next < edges.size() && edges[next].yMin <= yc) {
            if (edges[next].yMax > yc) active.push_back(&edges[next]);
            ++next;
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const TEdge* e) { return e->yMax <= yc; }),
                     active.end());
        xs.clear();
        for (const TEdge* e : active) xs.push_back(e->x0 + (yc - e->y0) * e->slope);
        std::sort(xs.begin(), xs.end());
        // With an odd number of crossings the last one is ignored.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixel centres x with xs[i] <= x < xs[i + 1].
            const double a = std::clamp(xs[i], clipL, clipR);
            const double b = std::clamp(xs[i + 1], clipL, clipR);
            // ceil(a)..ceil(b)-1 are the centres with a <= x < b: crossings 2.3 and 5.0 fill
            // pixels 3 and 4.
            BrushSpan(y, i64(std::ceil(a)), i64(std::ceil(b)) - 1, Mode);
        }
    }
}

// An invisible pen and every wide line return DashIndex unchanged; wide lines also ignore
// IncludeEnd.
i64 TCanvasPainter::PenLine(i64 X0, i64 Y0, i64 X1, i64 Y1, bool IncludeEnd, i64 DashIndex) {
    if (!PenVisible()) return DashIndex;
    if (FPenWidth > 1) {
        WideLine(X0, Y0, X1, Y1);
        return DashIndex;
    }
    return ThinLine(X0, Y0, X1, Y1, IncludeEnd, DashIndex);
}

}  // namespace kovo
