// SPDX-License-Identifier: MIT
// The canvas's smooth look against its classic one: the same shapes drawn both ways on
// equal surfaces, compared pixel by pixel. Black ink on white, so that a pixel's darkness is
// how much of it a shape covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Canvas.h"

namespace kovo {
namespace {

constexpr int kSize = 48;

// Coverage of a pixel: 0 white, 1 black (grey levels in between).
double Ink(const TSurface& s, int x, int y) {
    const TPixel p = s.Get(x, y);
    return 1.0 - double(p & 0xFF) / 255.0;
}

bool InkNear(const TSurface& s, int x, int y, double atLeast) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (s.Contains(x + dx, y + dy) && Ink(s, x + dx, y + dy) >= atLeast) return true;
    return false;
}

struct TShapeCase {
    std::string name;
    int penWidth;
    std::function<void(TCanvas&)> draw;
};

class SmoothCanvasTest : public ::testing::TestWithParam<TShapeCase> {};

// Draws the case on a fresh white surface, classic or smooth, black pen and brush.
TSurface Draw(const TShapeCase& c, bool smooth, TBrushStyle brush = bsSolid) {
    TSurface s(kSize, kSize, 0xFFFFFF);
    TCanvas canvas;
    canvas.SetSurface(&s);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(c.penWidth);
    canvas.Brush()->SetColor(clBlack);
    canvas.Brush()->SetStyle(brush);
    canvas.SetSmooth(smooth);
    c.draw(canvas);
    return s;
}

std::vector<TShapeCase> Shapes() {
    return {
        {"SteepLine", 1, [](TCanvas& c) { c.MoveTo(5, 3), c.LineTo(30, 44); }},
        {"ShallowLine", 1, [](TCanvas& c) { c.MoveTo(44, 10), c.LineTo(3, 30); }},
        {"WideLine", 5, [](TCanvas& c) { c.MoveTo(8, 8), c.LineTo(38, 30); }},
        {"EvenWideLine", 4, [](TCanvas& c) { c.MoveTo(8, 38), c.LineTo(38, 12); }},
        {"Polyline", 1,
         [](TCanvas& c) {
             c.Polyline({{4, 40}, {20, 6}, {30, 30}, {44, 12}});
         }},
        {"WidePolyline", 3,
         [](TCanvas& c) {
             c.Polyline({{4, 40}, {20, 6}, {44, 12}});
         }},
        {"Triangle", 1,
         [](TCanvas& c) {
             c.Polygon({{24, 3}, {44, 40}, {3, 30}});
         }},
        {"Ellipse", 1, [](TCanvas& c) { c.Ellipse(4, 8, 44, 38); }},
        {"WideEllipse", 4, [](TCanvas& c) { c.Ellipse(6, 6, 42, 42); }},
        {"Circle", 1, [](TCanvas& c) { c.Ellipse(5, 5, 43, 43); }},
        {"Arc", 1, [](TCanvas& c) { c.Arc(4, 4, 44, 44, 44, 24, 4, 4); }},
        {"WideArc", 3, [](TCanvas& c) { c.Arc(4, 4, 44, 44, 4, 40, 44, 40); }},
        {"Pie", 1, [](TCanvas& c) { c.Pie(4, 4, 44, 44, 44, 10, 10, 44); }},
        {"Chord", 2, [](TCanvas& c) { c.Chord(4, 8, 44, 40, 44, 8, 4, 40); }},
        {"RoundRect", 1, [](TCanvas& c) { c.RoundRect(4, 6, 44, 40, 16, 12); }},
        {"WideRoundRect", 3, [](TCanvas& c) { c.RoundRect(6, 6, 42, 42, 14, 14); }},
    };
}

// Smooth drawing shows grey levels along the edges, and the two looks cover the same area:
// every classic pixel has smooth ink beside it, and every mostly covered smooth pixel has a
// classic pixel beside it.
TEST_P(SmoothCanvasTest, SameAreaWithSoftEdges) {
    const TShapeCase& c = GetParam();
    const TSurface classic = Draw(c, false), smooth = Draw(c, true);
    int grey = 0;
    double classicInk = 0, smoothInk = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double k = Ink(classic, x, y), s = Ink(smooth, x, y);
            EXPECT_TRUE(k == 0 || k == 1) << x << "," << y;
            grey += s > 0.1 && s < 0.9;
            classicInk += k;
            smoothInk += s;
            if (k == 1) {
                EXPECT_TRUE(InkNear(smooth, x, y, 0.2)) << "classic only at " << x << "," << y;
            }
            if (s >= 0.5) {
                EXPECT_TRUE(InkNear(classic, x, y, 1)) << "smooth only at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(grey, 8);
    // About as much ink in all: the edges differ by less than half a pixel on average.
    EXPECT_NEAR(smoothInk, classicInk, 0.25 * classicInk + 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmoothCanvasTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

// The ink-weighted centre of each column of a shallow line, or of each ring radius of a
// circle, lies where the classic pixels lie.
TEST(SmoothCanvas, CentreLinesMatchTheClassicOnes) {
    const TShapeCase line{"", 1, [](TCanvas& c) { c.MoveTo(2, 10), c.LineTo(45, 27); }};
    const TSurface k = Draw(line, false), s = Draw(line, true);
    for (int x = 3; x < 44; ++x) {
        double wk = 0, yk = 0, ws = 0, ys = 0;
        for (int y = 0; y < kSize; ++y) {
            wk += Ink(k, x, y), yk += Ink(k, x, y) * y;
            ws += Ink(s, x, y), ys += Ink(s, x, y) * y;
        }
        ASSERT_GT(wk, 0);
        ASSERT_GT(ws, 0);
        // Within half a pixel: the classic line rounds ties to the smaller row.
        EXPECT_NEAR(ys / ws, yk / wk, 0.501) << "column " << x;
    }
    // Line ends: the first pixel is drawn, the end pixel left out, in both looks.
    EXPECT_GT(Ink(s, 2, 10), 0.5);
    EXPECT_LT(Ink(s, 46, 27), 0.05);

    for (int width : {1, 3, 4}) {
        const TShapeCase ring{"", width, [](TCanvas& c) { c.Arc(4, 4, 44, 44, 44, 4, 44, 4); }};
        const TSurface rk = Draw(ring, false, bsClear), rs = Draw(ring, true, bsClear);
        auto meanRadius = [](const TSurface& surf) {
            double w = 0, r = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const double i = Ink(surf, x, y);
                    w += i;
                    r += i * std::hypot(x + 0.5 - 24, y + 0.5 - 24);
                }
            return r / w;
        };
        EXPECT_NEAR(meanRadius(rs), meanRadius(rk), 0.25) << "pen width " << width;
    }
}

// The smooth look stays inside the clip and follows the origin; what the smooth path wrote
// keeps the surface's pixel format (top byte zero).
TEST(SmoothCanvas, ClipOriginAndPixelFormat) {
    TSurface s(kSize, kSize, 0xFFFFFF);
    TCanvas canvas;
    const TRect clip{10, 12, 30, 34};
    canvas.SetSurface(&s, {5, 7}, clip);
    canvas.SetSmooth(true);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(3);
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(-5, -7, 43, 41);  // surface box (0, 0) - (48, 48)
    canvas.MoveTo(-5, -7);
    canvas.LineTo(43, 41);
    canvas.Pie(-5, -7, 43, 41, 43, 0, 0, 41);
    int inside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const TPixel p = s.Get(x, y);
            EXPECT_EQ(p >> 24, 0u) << x << "," << y;
            if (!PtInRect(clip, TPoint{x, y}))
                EXPECT_EQ(p, 0xFFFFFFu) << x << "," << y;
            else
                inside += p != 0xFFFFFF;
        }
    }
    EXPECT_GT(inside, 100);
    // The diagonal runs through surface (20, 20) whatever the origin.
    EXPECT_GT(Ink(s, 20, 20), 0.9);
}

// Operations the smooth look leaves to the classic rules draw exactly the classic pixels:
// pen modes other than copy, dashed pens, hatched brushes, far coordinates, flood fills.
TEST(SmoothCanvas, ClassicWhereSmoothDoesNotApply) {
    struct TCase {
        const char* name;
        std::function<void(TCanvas&)> draw;
    };
    const std::vector<TCase> cases = {
        {"XorPen",
         [](TCanvas& c) {
             c.Pen()->SetMode(pmXor);
             c.Ellipse(4, 4, 40, 30);
             c.MoveTo(0, 0), c.LineTo(40, 33);
         }},
        {"NotPen", [](TCanvas& c) { c.Pen()->SetMode(pmNot), c.Pie(2, 2, 40, 40, 40, 0, 0, 40); }},
        {"DashedPen",
         [](TCanvas& c) {
             c.Pen()->SetStyle(psDash);
             c.Polyline({{1, 1}, {40, 20}, {3, 44}});
         }},
        {"Hatch",
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsDiagCross);
             c.Polygon({{3, 3}, {44, 12}, {20, 44}});
             c.RoundRect(4, 4, 30, 30, 9, 9);
         }},
        {"FarAway",
         [](TCanvas& c) {
             c.MoveTo(-2000000000, 5), c.LineTo(2000000000, 30);
             c.Ellipse(-1900000000, -1900000000, 1900000000, 40);
         }},
        {"WholePixelShapes",
         [](TCanvas& c) {
             c.Rectangle(3, 3, 30, 20);
             c.FillRect(TRect{5, 25, 40, 40});
             c.Brush()->SetColor(clBlue);
             c.FloodFill(10, 10, clBlack, fsBorder);
         }},
        {"WideRectangleAndStraightLines",
         [](TCanvas& c) {
             c.Pen()->SetWidth(4);
             c.Rectangle(5, 5, 40, 30);
             c.Pen()->SetWidth(1);
             c.MoveTo(2, 44), c.LineTo(45, 44), c.LineTo(45, 2);
         }},
        {"ThinEllipse", [](TCanvas& c) { c.Ellipse(5, 5, 6, 40), c.Ellipse(8, 9, 40, 10); }},
    };
    for (const TCase& tc : cases) {
        TSurface a(kSize, kSize, 0x336699), b(kSize, kSize, 0x336699);
        TCanvas ca, cb;
        ca.SetSurface(&a);
        cb.SetSurface(&b);
        for (TCanvas* c : {&ca, &cb}) {
            c->Pen()->SetColor(clYellow);
            c->Brush()->SetColor(clGreen);
        }
        cb.SetSmooth(true);
        tc.draw(ca);
        tc.draw(cb);
        int differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differ += a.Get(x, y) != b.Get(x, y);
        EXPECT_EQ(differ, 0) << tc.name;
    }
}

// Drawing alternately on surfaces of different sizes and clips, and on one that replaced a
// freed one, gives each the same pixels as drawing on it alone.
TEST(SmoothCanvas, EachTargetGetsItsOwnPixels) {
    auto draw = [](TSurface& s, TRect clip) {
        TCanvas c;
        c.SetSurface(&s, {0, 0}, clip);
        c.SetSmooth(true);
        c.Pen()->SetWidth(3);
        c.Ellipse(3, 3, 40, 30);
    };
    TSurface alone(kSize, kSize, 0xFFFFFF);
    draw(alone, {});
    TSurface clippedAlone(kSize, kSize, 0xFFFFFF);
    draw(clippedAlone, {0, 0, 20, 20});
    TSurface small(30, 30, 0xFFFFFF), other(kSize, kSize, 0xFFFFFF), big(kSize, kSize, 0xFFFFFF);
    draw(small, {});
    draw(other, {0, 0, 20, 20});
    draw(big, {});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(big.Get(x, y), alone.Get(x, y)) << x << "," << y;
    auto fresh = std::make_unique<TSurface>(kSize, kSize, 0xFFFFFF);
    draw(*fresh, {0, 0, 20, 20});
    fresh.reset();
    auto again = std::make_unique<TSurface>(kSize, kSize, 0xFFFFFF);
    draw(*again, {0, 0, 20, 20});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(again->Get(x, y), clippedAlone.Get(x, y)) << x << "," << y;
}

// Off by default and recorded with each call; switching it off again gives classic pixels.
TEST(SmoothCanvas, SwitchDefaultsOffAndIsRecorded) {
    TSurface a(kSize, kSize, 0xFFFFFF), b(kSize, kSize, 0xFFFFFF);
    TCanvas ca, cb;
    EXPECT_FALSE(ca.Smooth());
    ca.SetSurface(&a);
    cb.SetSurface(&b);
    cb.StartRecording();
    cb.SetSmooth(true);
    cb.Ellipse(0, 0, 20, 20);
    cb.SetSmooth(false);
    cb.Ellipse(4, 4, 40, 44);
    ASSERT_EQ(cb.Calls().size(), 2u);
    EXPECT_TRUE(cb.Calls()[0].Smooth);
    EXPECT_FALSE(cb.Calls()[1].Smooth);
    ca.Ellipse(4, 4, 40, 44);
    // Outside the first (smooth) ellipse's box the two surfaces are equal.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x > 21 || y > 21) {
                EXPECT_EQ(a.Get(x, y), b.Get(x, y)) << x << "," << y;
            }
}

}  // namespace
}  // namespace kovo
