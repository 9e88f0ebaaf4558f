// SPDX-License-Identifier: MIT
// The canvas's run-based paths checked pixel by pixel against the rule each pixel follows:
// spans in every pen mode, block copies at 1:1, and sectors filled as runs per row.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"

namespace kovo {
namespace {

// A surface of odd width (so that runs end between groups of pixels) with varied content.
TSurface Noise(int w, int h, unsigned seed) {
    TSurface s(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.Set(x, y, rng() & 0x00FFFFFF);
    return s;
}

TEST(CanvasRuns, EveryPenModeOnABrushSpanMatchesThePixelRule) {
    const TSurface before = Noise(23, 5, 1);
    const TColor brush = 0x3C95A7;
    for (int m = pmBlack; m <= pmNotXor; ++m) {
        SCOPED_TRACE(m);
        TSurface s = before;
        TCanvas c;
        c.SetSurface(&s);
        c.Pen()->SetStyle(psClear);
        c.Pen()->SetMode(TPenMode(m));
        c.Brush()->SetColor(brush);
        c.Rectangle(1, 1, 22, 4);  // rows 1..3, columns 1..21 (a run of 21)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 23; ++x) {
                const bool inside = x >= 1 && x < 22 && y >= 1 && y < 4;
                const TPixel want =
                    !inside      ? before.Get(x, y)
                    : m == pmNop ? before.Get(x, y)
                                 : ApplyPenMode(TPenMode(m), ToPixel(brush), before.Get(x, y));
                ASSERT_EQ(s.Get(x, y), want) << x << "," << y;
            }
    }
}

// Draw at 1:1 takes each source pixel at the same offset, clipped on every side; a
// transparent bitmap leaves its key colour out; colour bits only are copied.
TEST(CanvasRuns, UnscaledDrawCopiesEachPixelAtItsOffset) {
    struct Case {
        int x, y;
        bool transparent;
    } cases[] = {{3, 2, false}, {-4, -3, false}, {20, 9, false}, {5, 1, true}};
    const TSurface pattern = Noise(13, 7, 2);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y << "," << k.transparent);
        TBitmap bmp;
        bmp.SetSize(13, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                bmp.Canvas()->SetPixels(x, y, PixelToColor(pattern.Get(x, y)));
        const TPixel key = pattern.Get(0, 0);  // also appears wherever the noise repeats it
        if (k.transparent) {
            bmp.SetTransparentColor(PixelToColor(key));
            bmp.SetTransparent(true);
        }
        const TSurface back = Noise(25, 13, 3);
        TSurface s = back;
        TCanvas c;
        c.SetSurface(&s, {0, 0}, TRect{1, 1, 24, 12});
        c.Draw(k.x, k.y, &bmp);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 25; ++x) {
                const int bx = x - k.x, by = y - k.y;
                const bool covered =
                    bx >= 0 && bx < 13 && by >= 0 && by < 7 && x >= 1 && x < 24 && y >= 1 && y < 12;
                TPixel want = back.Get(x, y);
                if (covered && !(k.transparent && pattern.Get(bx, by) == key))
                    want = pattern.Get(bx, by);
                ASSERT_EQ(s.Get(x, y), want) << x << "," << y;
            }
    }
}

TEST(CanvasRuns, UnscaledCopyWithinOneSurfaceReadsTheOldPixels) {
    TSurface s = Noise(31, 17, 4);
    const TSurface before = s;
    TCanvas c;
    c.SetSurface(&s);
    BitBlt(&c, 4, 3, 20, 10, &c, 2, 1, cmSrcCopy);  // overlapping, shifted right and down
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x) {
            const bool inside = x >= 4 && x < 24 && y >= 3 && y < 13;
            ASSERT_EQ(s.Get(x, y), inside ? before.Get(x - 2, y - 2) : before.Get(x, y));
        }
}

TEST(CanvasRuns, UnscaledCopyKeepsOnlyColourBitsAndAppliesRasterOperations) {
    TSurface src = Noise(9, 4, 5);
    for (int x = 0; x < 9; ++x) src.Set(x, 0, src.Get(x, 0) | 0xFF000000);
    const TSurface back = Noise(9, 4, 6);
    for (uint32_t rop : {uint32_t(cmSrcCopy), uint32_t(cmSrcInvert), uint32_t(cmSrcAnd)}) {
        TSurface d = back;
        TCanvas from, to;
        from.SetSurface(&src);
        to.SetSurface(&d);
        BitBlt(&to, 0, 0, 9, 4, &from, 0, 0, rop);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(d.Get(x, y),
                          ApplyRop3(rop, 0, src.Get(x, y) & 0x00FFFFFF, back.Get(x, y)))
                    << rop << " " << x << "," << y;
    }
}

// A pie with a clear pen fills the pixels of the filled ellipse whose centres lie in the
// sector, measured from the box's centre: narrow, wide (more than half a turn, two runs per
// row), half a turn, and sectors whose edges run along rows or columns.
TEST(CanvasRuns, PieFillsTheEllipsePixelsInsideTheSector) {
    struct Case {
        double from, to;  // degrees, counter-clockwise on the screen
    } cases[] = {{10, 50}, {300, 20}, {30, 330}, {0, 180}, {90, 270}, {45, 225}, {180, 90}};
    const int L = 3, T = 4, R = 60, B = 45;  // odd and even extents
    TSurface disc(64, 50);
    {
        TCanvas c;
        c.SetSurface(&disc);
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetColor(clBlack);
        c.Ellipse(L, T, R, B);
    }
    const double cx = (L + R - 1) / 2.0, cy = (T + B - 1) / 2.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << ".." << k.to);
        const double a = k.from * M_PI / 180, b = k.to * M_PI / 180;
        const int x3 = int(std::lround(cx + 100 * std::cos(a))),
                  y3 = int(std::lround(cy - 100 * std::sin(a)));
        const int x4 = int(std::lround(cx + 100 * std::cos(b))),
                  y4 = int(std::lround(cy - 100 * std::sin(b)));
        TSurface s(64, 50);
        TCanvas c;
        c.SetSurface(&s);
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetColor(clBlack);
        c.Pie(L, T, R, B, x3, y3, x4, y4);
        const double sx = x3 - cx, sy = cy - y3, ex = x4 - cx, ey = cy - y4;
        const double turn = sx * ey - sy * ex;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 64; ++x) {
                const double ux = x - cx, uy = cy - y;
                const bool c1 = sx * uy - sy * ux >= 0, c2 = ux * ey - uy * ex >= 0;
                const bool in = turn > 0 ? c1 && c2 : turn < 0 ? c1 || c2 : c1;
                const bool want = in && disc.Get(x, y) == 0;
                ASSERT_EQ(s.Get(x, y) == 0, want) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace kovo
