// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/kovocore.h"
#include "host/graphics/Bitmap.h"

using namespace kovo;

namespace {

// Three distinct colours let every pixel be traced to its source: the untouched background, the
// pen outline or the brush fill.
constexpr TColor Bg = clWhite, PenC = clBlack, Fill = clRed;
// The bitmap is a 21-pixel square with centre index 10. A symbol up to 9 pixels across, drawn at
// (10, 10), fits with room on every side.
constexpr int Size = 21, C = 10;

// The pixels of one symbol drawn at the centre of a white bitmap, as a text per pixel.
std::vector<TColor> Render(int Mark) {
    TBitmap bmp;
    bmp.SetSize(Size, Size);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(Bg);
    c->FillRect(Rect(0, 0, Size, Size));
    c->Pen()->SetColor(PenC);
    c->Brush()->SetColor(Fill);
    // The symbol is drawn with its centre at (C, C).
    DrawMarkOnCanvas(c, Mark, C, C);
    // Drawing must hand the brush back as the caller set it: the fill colour and a solid style are
    // still in place afterwards.
    EXPECT_EQ(c->Brush()->Color(), Fill);
    EXPECT_EQ(c->Brush()->Style(), bsSolid);
    std::vector<TColor> px;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) px.push_back(c->Pixels(x, y));
    return px;
}

}  // namespace

TEST(Markers, FiftyTwoDistinctSymbolsCentredAndAboutSevenPixelsAcross) {
    std::set<std::vector<TColor>> seen;
    for (int m = 0; m < MarkerCount; ++m) {
        std::vector<TColor> px = Render(m);
        // l and t start past the last index and r and b start below zero, so the first drawn pixel
        // sets all four. If r is still -1 after the scan, nothing was drawn.
        int l = Size, t = Size, r = -1, b = -1;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                TColor p = px[size_t(y * Size + x)];
                if (p == Bg) continue;
                EXPECT_TRUE(p == PenC || p == Fill) << m;  // only the pen and the brush
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        ASSERT_GE(r, 0) << "symbol " << m << " draws nothing";
        EXPECT_LE(r - l + 1, 9) << m;
        EXPECT_LE(b - t + 1, 9) << m;
        // Comparing sums avoids halving. A box from 7 to 13 gives 20 = 2 * C. The tolerance of 1
        // admits even widths, e.g. 7..12 gives 19.
        EXPECT_LE(std::abs((l + r) - 2 * C), 1) << m;  // centred on (X, Y)
        EXPECT_LE(std::abs((t + b) - 2 * C), 1) << m;
        // The whole pixel vector is the set key, so two marks count as repeats only when every
        // pixel matches.
        EXPECT_TRUE(seen.insert(px).second) << "symbol " << m << " repeats another";
    }
}

TEST(Markers, FilledSymbolsUseTheBrushAndHollowOnesLeaveTheInsideAlone) {
    // 3 filled square, 2 hollow square; 7 filled circle, 6 hollow circle.
    for (auto [mark, filled] : {std::pair{3, true}, {2, false}, {7, true}, {6, false}}) {
        std::vector<TColor> px = Render(mark);
        // Index C * Size + C is the centre pixel (10, 10). It shows the brush for a filled symbol
        // and stays white for a hollow one.
        EXPECT_EQ(px[size_t(C * Size + C)], filled ? Fill : Bg) << mark;
    }
}

TEST(Markers, NumbersOutsideTheRangeDrawNothing) {
    // Negative and too-large numbers must each leave the whole bitmap in the background colour.
    for (int m : {-1, 52, 1000}) {
        std::vector<TColor> px = Render(m);
        for (TColor p : px) ASSERT_EQ(p, Bg) << m;
    }
    DrawMarkOnCanvas(nullptr, 3, 0, 0);  // no canvas: nothing happens
}
