// SPDX-License-Identifier: MIT
// The canvas's lines and shapes. Every shape is produced row by row, and only the rows and
// columns inside the clip are ever visited, so that a shape of any size costs no more than
// the pixels it can touch.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "host/graphics/Canvas.h"
#include "host/graphics/raster/CanvasPainter.h"
#include "host/graphics/raster/SmoothPainter.h"

namespace kovo {

namespace {

constexpr double kEps = 1e-7;
constexpr double kPi = 3.14159265358979323846;

// One row of a shape: the outline runs [L, Lend] and [Ro, R] and the interior between them;
// a whole row is outline [L, R] without interior. An outline run may be empty (Lend < L).
struct TRowSpans {
    i64 L = 0, Lend = 0, Ro = 0, R = 0;
    bool whole = false;
};

class TRowShape {
  public:
    virtual ~TRowShape() = default;
    // The spans of row y, false when the shape has no pixel in that row.
    virtual bool Row(i64 Y, TRowSpans& S) const = 0;
    i64 top = 0;      // first row
    i64 bottom = -1;  // last row
};

// The ellipse inscribed in [l, r) x [t, b): through the centres of the pixels of columns l
// and r - 1 and rows t and b - 1. Each row holds the outline pixels the curve passes through
// (rounded like a midpoint algorithm: the curve's extent inside the row's band, plus the
// pixel nearest to the curve at the row's centre line), so the outline is connected and
// touches all four sides of the box.
class TEllipseShape : public TRowShape {
  public:
    TEllipseShape(i64 L, i64 T, i64 R, i64 B) : FL(L), FR(R) {
        top = T;
        bottom = B - 1;
        cx = (double(L) + double(R) - 1) / 2;
        cy = (double(T) + double(B) - 1) / 2;
        a = (double(R) - double(L) - 1) / 2;
        bb = (double(B) - double(T) - 1) / 2;
    }

    bool Row(i64 Y, TRowSpans& S) const override {
        if (Y < top || Y > bottom || FR <= FL) return false;
        if (bb <= 0) {
            S = {FL, FR - 1, FR, FR - 1, true};
            return true;
        }
        const double dy = std::fabs(double(Y) - cy);
        auto halfWidth = [&](double v) {
            v = std::min(v, bb);
            const double q = v / bb;
            return a * std::sqrt(std::max(0.0, 1 - q * q));
        };
        const double hMax = halfWidth(std::max(0.0, dy - 0.5));
        const double hMid = halfWidth(dy);
        const bool vertexRow = dy + 0.5 > bb;
        const double hMin = vertexRow ? 0.0 : halfWidth(dy + 0.5);
        // Right side, ties rounded outward; the left side mirrors it.
        const i64 mid = i64(std::floor(cx + hMid + 0.5 + kEps));
        const i64 hi = i64(std::floor(cx + hMax + kEps));
        const i64 lo = i64(std::ceil(cx + hMin - kEps));
        const i64 midL = i64(std::ceil(cx - hMid - 0.5 - kEps));
        const i64 loL = i64(std::ceil(cx - hMax - kEps));
        const i64 hiL = i64(std::floor(cx - hMin + kEps));
        S.R = std::min(std::max(hi, mid), FR - 1);
        S.Ro = std::min(lo, mid);
        S.L = std::max(std::min(loL, midL), FL);
        S.Lend = std::max(hiL, midL);
        S.whole = vertexRow || S.Ro <= S.Lend;
        return true;
    }

    double cx = 0, cy = 0, a = 0, bb = 0;  // centre and semi-axes, pixel-centre coordinates

  private:
    i64 FL, FR;
};

// A rectangle with corners rounded by quarters of a cw x ch ellipse.
class TRoundRectShape : public TRowShape {
  public:
    TRoundRectShape(i64 L, i64 T, i64 R, i64 B, i64 Cw, i64 Ch)
        : FL(L),
          FR(R),
          FT(T),
          FB(B),
          FCw(std::min(Cw, R - L)),
          FCh(std::min(Ch, B - T)),
          FCorner(L, T, L + std::max<i64>(FCw, 0), T + std::max<i64>(FCh, 0)) {
        top = T;
        bottom = B - 1;
    }

    bool Row(i64 Y, TRowSpans& S) const override {
        if (Y < FT || Y >= FB || FR <= FL) return false;
        const bool square = FCw < 2 || FCh < 2;
        const i64 cornerRows = square ? 1 : FCh / 2;
        i64 ye;
        if (Y < FT + cornerRows) {
            ye = Y;
        } else if (Y >= FB - cornerRows) {
            ye = square ? Y : Y - (FB - FT - FCh);
        } else {
            S = {FL, FL, FR - 1, FR - 1, FR - 1 <= FL};
            return true;
        }
        if (square) {
            S = {FL, FR - 1, FR, FR - 1, true};
            return true;
        }
        TRowSpans e;
        if (!FCorner.Row(ye, e)) return false;
        const i64 shift = FR - FL - FCw;
        S.L = e.L;
        S.R = e.R + shift;
        if (e.whole) {
            S.Lend = S.R;
            S.Ro = S.R + 1;
            S.whole = true;
        } else {
            S.Lend = e.Lend;
            S.Ro = e.Ro + shift;
            S.whole = S.Ro <= S.Lend;
        }
        return true;
    }

  private:
    i64 FL, FR, FT, FB, FCw, FCh;
    TEllipseShape FCorner;
};

// The frame of a wide pen: what lies in the outer shape but not in the inner one.
class TRingShape : public TRowShape {
  public:
    TRingShape(std::unique_ptr<TRowShape> Outer, std::unique_ptr<TRowShape> Inner)
        : FOuter(std::move(Outer)), FInner(std::move(Inner)) {
        top = FOuter->top;
        bottom = FOuter->bottom;
    }

    bool Row(i64 Y, TRowSpans& S) const override {
        TRowSpans o, i;
        if (!FOuter->Row(Y, o)) return false;
        S = {o.L, o.R, o.R + 1, o.R, true};
        if (!FInner->Row(Y, i)) return true;
        const i64 iL = std::max(i.L, o.L), iR = std::min(i.R, o.R);
        if (iL > iR) return true;
        S = {o.L, iL - 1, iR + 1, o.R, false};
        return true;
    }

  private:
    std::unique_ptr<TRowShape> FOuter, FInner;
};

// Which pixels of an arc, pie or chord are kept: the sector running counter-clockwise on
// the screen from the direction of the start point to that of the end point, and for a
// chord's interior the side of the chord where the arc lies.
struct TArcFilter {
    double cx = 0, cy = 0;  // centre, surface coordinates
    double sx = 1, sy = 0;  // start direction, y pointing up
    double ex = 1, ey = 0;  // end direction, y pointing up
    double turn = 0;        // cross(start, end)
    bool full = true;       // start and end in the same direction: the whole ellipse
    bool chord = false;     // test the chord side instead of the sector
    double px = 0, py = 0, qx = 0, qy = 0;  // the chord's ends, y pointing up

    bool InSector(double X, double Y) const {
        if (full) return true;
        const double ux = X - cx, uy = cy - Y;
        const double c1 = sx * uy - sy * ux;  // start -> u
        const double c2 = ux * ey - uy * ex;  // u -> end
        if (turn > 0) return c1 >= 0 && c2 >= 0;
        if (turn < 0) return c1 >= 0 || c2 >= 0;
        return c1 >= 0;  // half a turn
    }
    bool InChord(double X, double Y) const {
        if (full) return true;
        const double ux = X - px, uy = (-Y) - py;
        return (qx - px) * uy - (qy - py) * ux <= 0;
    }
    bool Keeps(i64 X, i64 Y) const {
        return chord ? InChord(double(X), double(Y)) : InSector(double(X), double(Y));
    }

    // Calls emit(a, b) for the runs [a, b] of row y within [x0, x1] whose pixels Keeps
    // accepts, the same pixels as testing each one. Each test is a half-plane whose value
    // along a row changes at most once (its cross product is monotone in x, also when
    // rounded), so a row needs a few tests at its ends and a binary search per boundary.
    template <class Emit>
    void KeptRuns(i64 Y, i64 X0, i64 X1, const Emit& AEmit) const {
        if (X0 > X1) return;
        if (full) {
            AEmit(X0, X1);
            return;
        }
        const double yc = double(Y);
        if (chord) {
            i64 a, b;
            TrueRange(
                X0, X1, [&](i64 x) { return InChord(double(x), yc); }, a, b);
            if (a <= b) AEmit(a, b);
            return;
        }
        const double uy = cy - yc;
        auto afterStart = [&](i64 x) { return sx * uy - sy * (double(x) - cx) >= 0; };
        auto beforeEnd = [&](i64 x) { return (double(x) - cx) * ey - uy * ex >= 0; };
        i64 a1, b1;
        TrueRange(X0, X1, afterStart, a1, b1);
        if (turn == 0) {  // half a turn: the start side alone
            if (a1 <= b1) AEmit(a1, b1);
            return;
        }
        i64 a2, b2;
        TrueRange(X0, X1, beforeEnd, a2, b2);
        if (turn > 0) {  // both
            const i64 a = std::max(a1, a2), b = std::min(b1, b2);
            if (a <= b) AEmit(a, b);
            return;
        }
        // Either: the union of the two runs.
        if (a1 > b1) std::swap(a1, a2), std::swap(b1, b2);
        if (a1 > b1) return;
        if (a2 > b2) {
            AEmit(a1, b1);
        } else if (a2 <= b1 + 1 && a1 <= b2 + 1) {
            AEmit(std::min(a1, a2), std::max(b1, b2));
        } else {
            AEmit(a1, b1);
            AEmit(a2, b2);
        }
    }

  private:
    // The run of [x0, x1] where the monotone test holds, as [a, b] (empty: a > b).
    template <class Test>
    static void TrueRange(i64 X0, i64 X1, const Test& ATest, i64& A, i64& B) {
        const bool left = ATest(X0), right = ATest(X1);
        if (left == right) {
            A = left ? X0 : X1 + 1;
            B = X1;
            return;
        }
        i64 lo = X0, hi = X1;  // test(lo) == left, test(hi) == right
        while (hi - lo > 1) {
            const i64 mid = lo + (hi - lo) / 2;
            (ATest(mid) == left ? lo : hi) = mid;
        }
        if (left)
            A = X0, B = lo;
        else
            A = hi, B = X1;
    }
};

TArcFilter MakeArcFilter(const TEllipseShape& E, i64 X3, i64 Y3, i64 X4, i64 Y4) {
    TArcFilter f;
    f.cx = E.cx;
    f.cy = E.cy;
    f.sx = double(X3) - E.cx;
    f.sy = E.cy - double(Y3);
    f.ex = double(X4) - E.cx;
    f.ey = E.cy - double(Y4);
    if (f.sx == 0 && f.sy == 0) f.sx = 1;
    if (f.ex == 0 && f.ey == 0) f.ex = 1;
    f.turn = f.sx * f.ey - f.sy * f.ex;
    const double dot = f.sx * f.ex + f.sy * f.ey;
    f.full = f.turn == 0 && dot > 0;
    return f;
}

// The point where the ray from the centre in direction (dx, dy) (y pointing up) meets the
// ellipse, rounded to a pixel.
void PointOnEllipse(const TEllipseShape& E, double Dx, double Dy, i64& X, i64& Y) {
    double t = 0;
    if (E.a > 0 && E.bb > 0) {
        const double u = Dx / E.a, v = Dy / E.bb;
        const double n = std::sqrt(u * u + v * v);
        if (n > 0) t = 1 / n;
    } else if (E.a > 0 && Dy == 0) {
        t = E.a / std::fabs(Dx);
    } else if (E.bb > 0 && Dx == 0) {
        t = E.bb / std::fabs(Dy);
    }
    X = i64(std::floor(E.cx + Dx * t + 0.5));
    Y = i64(std::floor(E.cy - Dy * t + 0.5));
}

// The position of an outline pixel along the ellipse's perimeter, for dash patterns.
i64 EllipseDashIndex(const TEllipseShape& E, i64 X, i64 Y) {
    const double a = std::max(E.a, 0.5), b = std::max(E.bb, 0.5);
    double angle = std::atan2((E.cy - double(Y)) / b, (double(X) - E.cx) / a);
    if (angle < 0) angle += 2 * kPi;
    // Ramanujan's approximation of the perimeter.
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    const double perimeter = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    return i64(angle / (2 * kPi) * perimeter);
}

struct TShapePaint {
    bool outline = true;                         // draw the outline with the pen
    bool interior = true;                        // fill the interior with the brush
    const TArcFilter* outlineFilter = nullptr;   // keep only these outline pixels
    const TArcFilter* interiorFilter = nullptr;  // keep only these interior pixels
    const TEllipseShape* dashShape = nullptr;    // dash positions along this ellipse
};

void PaintShape(TCanvasPainter& P, const TRowShape& Shape, const TShapePaint& How) {
    const TRect& clip = P.Clip();
    const i64 yFrom = std::max<i64>(Shape.top, clip.Top);
    const i64 yTo = std::min<i64>(Shape.bottom, clip.Bottom - 1);
    const TPenMode mode = P.PenMode();
    const bool dashed = How.outline && P.PenDashed() && How.dashShape != nullptr;
    const i64 xMin = clip.Left, xMax = clip.Right - 1;
    auto outlineRun = [&](i64 y, i64 x0, i64 x1) {
        x0 = std::max(x0, xMin);
        x1 = std::min(x1, xMax);
        if (x0 > x1) return;
        if (How.outlineFilter == nullptr && !dashed) {
            P.Span(y, x0, x1, P.PenPixel(), mode);
            return;
        }
        auto run = [&](i64 a, i64 b) {
            if (!dashed) {
                P.Span(y, a, b, P.PenPixel(), mode);
                return;
            }
            for (i64 x = a; x <= b; ++x) P.PenPlot(x, y, EllipseDashIndex(*How.dashShape, x, y));
        };
        if (How.outlineFilter != nullptr)
            How.outlineFilter->KeptRuns(y, x0, x1, run);
        else
            run(x0, x1);
    };
    auto interiorRun = [&](i64 y, i64 x0, i64 x1) {
        x0 = std::max(x0, xMin);
        x1 = std::min(x1, xMax);
        if (x0 > x1) return;
        if (How.interiorFilter == nullptr) {
            P.BrushSpan(y, x0, x1, mode);
            return;
        }
        How.interiorFilter->KeptRuns(y, x0, x1, [&](i64 a, i64 b) { P.BrushSpan(y, a, b, mode); });
    };
    TRowSpans s;
    for (i64 y = yFrom; y <= yTo; ++y) {
        if (!Shape.Row(y, s)) continue;
        if (!How.outline) {
            if (How.interior) interiorRun(y, s.L, s.R);
            continue;
        }
        if (s.whole) {
            outlineRun(y, s.L, s.R);
            continue;
        }
        outlineRun(y, s.L, s.Lend);
        if (How.interior) interiorRun(y, s.Lend + 1, s.Ro - 1);
        outlineRun(y, s.Ro, s.R);
    }
}

// The boxes of a wide pen's frame around [l, r) x [t, b): centred on the one-pixel outline,
// or inside the box for psInsideFrame.
void FrameBoxes(const TCanvasPainter& P, i64 L, i64 T, i64 R, i64 B, i64 Outer[4], i64 Inner[4]) {
    const i64 w = P.PenWidth();
    if (P.PenStyle() == psInsideFrame) {
        Outer[0] = L, Outer[1] = T, Outer[2] = R, Outer[3] = B;
        Inner[0] = L + w, Inner[1] = T + w, Inner[2] = R - w, Inner[3] = B - w;
        return;
    }
    const i64 before = w / 2, after = w - 1 - w / 2;
    Outer[0] = L - before, Outer[1] = T - before, Outer[2] = R + after, Outer[3] = B + after;
    Inner[0] = L - before + w, Inner[1] = T - before + w;
    Inner[2] = R - 1 - before, Inner[3] = B - 1 - before;
}

enum TArcKind { akEllipse, akArc, akPie, akChord };

void PaintEllipseFamily(TCanvasPainter& P, TArcKind Kind, i64 L, i64 T, i64 R, i64 B, i64 X3,
                        i64 Y3, i64 X4, i64 Y4, bool Smooth) {
    if (Smooth &&
        TSmoothPainter(P, Kind != akArc).EllipseFamily(int(Kind), L, T, R, B, X3, Y3, X4, Y4))
        return;
    if (L > R) std::swap(L, R);
    if (T > B) std::swap(T, B);
    if (L == R || T == B) return;
    const TEllipseShape base(L, T, R, B);
    const bool pen = P.PenVisible();
    TArcFilter sector, chordSide;
    if (Kind != akEllipse) {
        sector = MakeArcFilter(base, X3, Y3, X4, Y4);
        chordSide = sector;
        chordSide.chord = true;
    }
    i64 p3x = 0, p3y = 0, p4x = 0, p4y = 0;
    if (Kind != akEllipse) {
        PointOnEllipse(base, sector.sx, sector.sy, p3x, p3y);
        PointOnEllipse(base, sector.ex, sector.ey, p4x, p4y);
        chordSide.px = double(p3x), chordSide.py = -double(p3y);
        chordSide.qx = double(p4x), chordSide.qy = -double(p4y);
    }
    TShapePaint how;
    how.outline = pen;
    how.interior = Kind != akArc && P.BrushVisible();
    if (Kind != akEllipse) how.outlineFilter = &sector;
    if (Kind == akPie) how.interiorFilter = &sector;
    if (Kind == akChord) how.interiorFilter = &chordSide;
    how.dashShape = &base;
    if (!how.outline && !how.interior) return;
    if (pen && P.PenWidth() > 1) {
        i64 o[4], in[4];
        FrameBoxes(P, L, T, R, B, o, in);
        TRingShape ring(std::make_unique<TEllipseShape>(o[0], o[1], o[2], o[3]),
                        std::make_unique<TEllipseShape>(in[0], in[1], in[2], in[3]));
        PaintShape(P, ring, how);
    } else {
        PaintShape(P, base, how);
    }
    if (!pen || sector.full) return;
    if (Kind == akPie) {
        const i64 cx = i64(std::floor(base.cx + 0.5)), cy = i64(std::floor(base.cy + 0.5));
        P.PenLine(cx, cy, p3x, p3y, true);
        P.PenLine(cx, cy, p4x, p4y, true);
    } else if (Kind == akChord) {
        P.PenLine(p3x, p3y, p4x, p4y, true);
    }
}

std::vector<std::pair<i64, i64>> ToSurfacePoints(const TCanvasPainter& P,
                                                 const std::vector<TPoint>& Points) {
    std::vector<std::pair<i64, i64>> out;
    out.reserve(Points.size());
    for (const TPoint& pt : Points) out.emplace_back(P.ToSurfaceX(pt.X), P.ToSurfaceY(pt.Y));
    return out;
}

}  // namespace

void TCanvas::MoveTo(int X, int Y) {
    Record("MoveTo", {X, Y});
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y) {
    Record("LineTo", {X, Y});
    TCanvasPainter p(*this);
    const TPoint from = FPenPos;
    FPenPos = {X, Y};
    if (!p.Ready()) return;
    Changing();
    const i64 x0 = p.ToSurfaceX(from.X), y0 = p.ToSurfaceY(from.Y);
    const i64 x1 = p.ToSurfaceX(X), y1 = p.ToSurfaceY(Y);
    if (!FSmooth || !TSmoothPainter(p, false).Line(x0, y0, x1, y1))
        p.PenLine(x0, y0, x1, y1, false);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Record("Rectangle", {X1, Y1, X2, Y2});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    i64 l = p.ToSurfaceX(std::min(X1, X2)), r = p.ToSurfaceX(std::max(X1, X2));
    i64 t = p.ToSurfaceY(std::min(Y1, Y2)), b = p.ToSurfaceY(std::max(Y1, Y2));
    if (l == r || t == b) return;
    Changing();
    const TRect& clip = p.Clip();
    const TPenMode mode = p.PenMode();
    if (!p.PenVisible() || p.PenDashed()) {
        // Dashed: the interior first, then the outline as one dash pattern round the box.
        const i64 inset = p.PenVisible() ? 1 : 0;
        const i64 yFrom = std::max<i64>(t + inset, clip.Top);
        const i64 yTo = std::min<i64>(b - 1 - inset, clip.Bottom - 1);
        for (i64 y = yFrom; y <= yTo; ++y) p.BrushSpan(y, l + inset, r - 1 - inset, mode);
        if (p.PenVisible()) {
            i64 dash = p.ThinLine(l, t, r - 1, t, false);
            dash = p.ThinLine(r - 1, t, r - 1, b - 1, false, dash);
            dash = p.ThinLine(r - 1, b - 1, l, b - 1, false, dash);
            p.ThinLine(l, b - 1, l, t, false, dash);
        }
        Changed();
        return;
    }
    // Rectangles lie on whole pixels with square corners: the smooth look is the classic one.
    i64 o[4], in[4];
    if (p.PenWidth() == 1) {
        o[0] = l, o[1] = t, o[2] = r, o[3] = b;
        in[0] = l + 1, in[1] = t + 1, in[2] = r - 1, in[3] = b - 1;
    } else {
        FrameBoxes(p, l, t, r, b, o, in);
    }
    const TPixel pen = p.PenPixel();
    const i64 yFrom = std::max<i64>(o[1], clip.Top);
    const i64 yTo = std::min<i64>(o[3] - 1, clip.Bottom - 1);
    const bool hasInside = in[0] < in[2] && in[1] < in[3];
    for (i64 y = yFrom; y <= yTo; ++y) {
        if (hasInside && y >= in[1] && y < in[3]) {
            p.Span(y, o[0], in[0] - 1, pen, mode);
            p.BrushSpan(y, in[0], in[2] - 1, mode);
            p.Span(y, in[2], o[2] - 1, pen, mode);
        } else {
            p.Span(y, o[0], o[2] - 1, pen, mode);
        }
    }
    Changed();
}

void TCanvas::Rectangle(const TRect& R) {
    Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TCanvas::FillRect(const TRect& R) {
    Record("FillRect", {R.Left, R.Top, R.Right, R.Bottom});
    TCanvasPainter p(*this);
    if (!p.Ready() || !p.BrushVisible()) return;
    Changing();
    const TRect& clip = p.Clip();
    const i64 l = p.ToSurfaceX(R.Left), rr = p.ToSurfaceX(R.Right);
    const i64 yFrom = std::max<i64>(p.ToSurfaceY(R.Top), clip.Top);
    const i64 yTo = std::min<i64>(p.ToSurfaceY(R.Bottom) - 1, clip.Bottom - 1);
    for (i64 y = yFrom; y <= yTo; ++y) p.BrushSpan(y, l, rr - 1, pmCopy);
    Changed();
}

void TCanvas::FrameRect(const TRect& R) {
    Record("FrameRect", {R.Left, R.Top, R.Right, R.Bottom});
    TCanvasPainter p(*this);
    if (!p.Ready() || !p.BrushVisible() || R.IsEmpty()) return;
    Changing();
    const TRect& clip = p.Clip();
    const i64 l = p.ToSurfaceX(R.Left), rr = p.ToSurfaceX(R.Right);
    const i64 t = p.ToSurfaceY(R.Top), b = p.ToSurfaceY(R.Bottom);
    const i64 yFrom = std::max<i64>(t, clip.Top), yTo = std::min<i64>(b - 1, clip.Bottom - 1);
    for (i64 y = yFrom; y <= yTo; ++y) {
        if (y == t || y == b - 1) {
            p.BrushSpan(y, l, rr - 1, pmCopy);
        } else {
            p.BrushSpan(y, l, l, pmCopy);
            p.BrushSpan(y, rr - 1, rr - 1, pmCopy);
        }
    }
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    Record("RoundRect", {X1, Y1, X2, Y2, X3, Y3});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    i64 l = p.ToSurfaceX(std::min(X1, X2)), r = p.ToSurfaceX(std::max(X1, X2));
    i64 t = p.ToSurfaceY(std::min(Y1, Y2)), b = p.ToSurfaceY(std::max(Y1, Y2));
    if (l == r || t == b) return;
    const i64 cw = std::llabs(i64(X3)), ch = std::llabs(i64(Y3));
    TShapePaint how;
    how.outline = p.PenVisible();
    how.interior = p.BrushVisible();
    if (!how.outline && !how.interior) return;
    Changing();
    if (FSmooth && TSmoothPainter(p, true).RoundRect(l, t, r, b, cw, ch)) {
        Changed();
        return;
    }
    if (how.outline && p.PenWidth() > 1) {
        i64 o[4], in[4];
        FrameBoxes(p, l, t, r, b, o, in);
        const i64 grow = (o[2] - o[0]) - (r - l), shrink = (r - l) - (in[2] - in[0]);
        TRingShape ring(
            std::make_unique<TRoundRectShape>(o[0], o[1], o[2], o[3], cw + grow, ch + grow),
            std::make_unique<TRoundRectShape>(in[0], in[1], in[2], in[3], cw - shrink,
                                              ch - shrink));
        PaintShape(p, ring, how);
    } else {
        PaintShape(p, TRoundRectShape(l, t, r, b, cw, ch), how);
    }
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Record("Ellipse", {X1, Y1, X2, Y2});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    PaintEllipseFamily(p, akEllipse, p.ToSurfaceX(X1), p.ToSurfaceY(Y1), p.ToSurfaceX(X2),
                       p.ToSurfaceY(Y2), 0, 0, 0, 0, FSmooth);
    Changed();
}

void TCanvas::Ellipse(const TRect& R) {
    Ellipse(R.Left, R.Top, R.Right, R.Bottom);
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    Record("Arc", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    PaintEllipseFamily(p, akArc, p.ToSurfaceX(X1), p.ToSurfaceY(Y1), p.ToSurfaceX(X2),
                       p.ToSurfaceY(Y2), p.ToSurfaceX(X3), p.ToSurfaceY(Y3), p.ToSurfaceX(X4),
                       p.ToSurfaceY(Y4), FSmooth);
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    Record("Pie", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    PaintEllipseFamily(p, akPie, p.ToSurfaceX(X1), p.ToSurfaceY(Y1), p.ToSurfaceX(X2),
                       p.ToSurfaceY(Y2), p.ToSurfaceX(X3), p.ToSurfaceY(Y3), p.ToSurfaceX(X4),
                       p.ToSurfaceY(Y4), FSmooth);
    Changed();
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    Record("Chord", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    PaintEllipseFamily(p, akChord, p.ToSurfaceX(X1), p.ToSurfaceY(Y1), p.ToSurfaceX(X2),
                       p.ToSurfaceY(Y2), p.ToSurfaceX(X3), p.ToSurfaceY(Y3), p.ToSurfaceX(X4),
                       p.ToSurfaceY(Y4), FSmooth);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    RecordPoints("Polygon", Points);
    TCanvasPainter p(*this);
    if (!p.Ready() || Points.size() < 2) return;
    Changing();
    const auto pts = ToSurfacePoints(p, Points);
    if (FSmooth && TSmoothPainter(p, true).Polygon(pts)) {
        Changed();
        return;
    }
    if (p.BrushVisible()) p.BrushPolygon(pts, p.PenMode());
    i64 dash = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        dash = p.PenLine(a.first, a.second, b.first, b.second, false, dash);
    }
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
    RecordPoints("Polyline", Points);
    TCanvasPainter p(*this);
    if (!p.Ready() || Points.size() < 2) return;
    Changing();
    const auto pts = ToSurfacePoints(p, Points);
    if (FSmooth && TSmoothPainter(p, false).Polyline(pts)) {
        Changed();
        return;
    }
    i64 dash = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        dash = p.PenLine(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, false,
                         dash);
    Changed();
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle Style) {
    Record("FloodFill", {X, Y, int(Color), int(Style)});
    TCanvasPainter p(*this);
    if (!p.Ready() || !p.BrushVisible()) return;
    const TRect clip = p.Clip();
    const i64 sx = p.ToSurfaceX(X), sy = p.ToSurfaceY(Y);
    if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return;
    const TPixel key = ToPixel(Color);
    TSurface& s = p.Surface();
    const int w = clip.Width(), h = clip.Height();
    // First find the region (scanline seeds on an explicit stack, a mark per pixel so that
    // each is visited once whatever the brush colour), then paint it.
    std::vector<uint8_t> mark(size_t(w) * size_t(h), 0);
    auto fillable = [&](int px, int py) {
        if (mark[size_t(py - clip.Top) * size_t(w) + size_t(px - clip.Left)]) return false;
        const TPixel v = s.Row(py)[px];
        return Style == fsSurface ? v == key : v != key;
    };
    std::vector<std::pair<int, int>> seeds{{int(sx), int(sy)}};
    while (!seeds.empty()) {
        auto [px, py] = seeds.back();
        seeds.pop_back();
        if (!fillable(px, py)) continue;
        int xl = px, xr = px;
        while (xl > clip.Left && fillable(xl - 1, py)) --xl;
        while (xr < clip.Right - 1 && fillable(xr + 1, py)) ++xr;
        uint8_t* m = &mark[size_t(py - clip.Top) * size_t(w)];
        std::fill(m + (xl - clip.Left), m + (xr - clip.Left) + 1, uint8_t(1));
        for (int ny : {py - 1, py + 1}) {
            if (ny < clip.Top || ny >= clip.Bottom) continue;
            bool inRun = false;
            for (int qx = xl; qx <= xr; ++qx) {
                const bool f = fillable(qx, ny);
                if (f && !inRun) seeds.emplace_back(qx, ny);
                inRun = f;
            }
        }
    }
    Changing();
    for (int row = 0; row < h; ++row) {
        const uint8_t* m = &mark[size_t(row) * size_t(w)];
        for (int i = 0; i < w;) {
            if (!m[i]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < w && m[j]) ++j;
            p.BrushSpan(clip.Top + row, clip.Left + i, clip.Left + j - 1, pmCopy);
            i = j;
        }
    }
    Changed();
}

}  // namespace kovo
