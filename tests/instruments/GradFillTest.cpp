// SPDX-License-Identifier: MIT
// The gradient fill: band geometry and colours of each fill type, the band-count clamp,
// colour flipping, drawing into a bitmap of another size, grid lines and the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "instruments/gradfl.h"

using namespace kovo;

namespace {

constexpr TColor kFirst = 0x000080;
constexpr TColor kLast = 0x00FFFF;

struct FillFixture : ::testing::Test {
    TGradFill fill{nullptr};

    void SetUp() override { Headless::Instance(); }
    TColor At(int x, int y) { return Headless::PixelAt(&fill, x, y); }
};

}  // namespace

TEST_F(FillFixture, DefaultBands) {
    EXPECT_EQ(fill.Width(), 121);
    EXPECT_EQ(fill.Height(), 121);
    EXPECT_EQ(fill.NrColors(), 16);
    // Band 0 covers rows 0..7 (MulDiv(1, 121, 16) = 8); band 15 rows 113..120 and stops
    // one step short of the last colour: red 128 + 119, green 0 + 239.
    struct Case {
        int Row;
        TColor Color;
    };
    const Case cases[] = {{0, kFirst}, {7, kFirst}, {113, 0x00EFF7}, {120, 0x00EFF7}};
    for (const Case& c : cases) {
        EXPECT_EQ(At(0, c.Row), c.Color) << c.Row;
        EXPECT_EQ(At(120, c.Row), c.Color) << c.Row;
    }
    EXPECT_NE(At(60, 8), kFirst);
    EXPECT_NE(At(60, 112), TColor(0x00EFF7));
}

TEST_F(FillFixture, BandCountIsClamped) {
    const int cases[][2] = {{0, 1}, {-5, 1}, {1, 1}, {255, 255}, {300, 255}};
    for (const auto& c : cases) {
        fill.SetNrColors(c[0]);
        EXPECT_EQ(fill.NrColors(), c[1]) << c[0];
    }
}

TEST_F(FillFixture, OneBandIsTheFirstColourInEveryType) {
    fill.SetNrColors(1);
    for (TGradType t : {gtHoriz, gtVert, gtMidBandHoriz, gtMidBandVert}) {
        fill.SetFillType(t);
        for (int p : {0, 60, 120}) {
            EXPECT_EQ(At(p, p), kFirst) << int(t);
            EXPECT_EQ(At(120 - p, p), kFirst) << int(t);
        }
    }
}

TEST_F(FillFixture, ColoursOfEachType) {
    struct Case {
        const char* What;
        TGradType Type;
        int N;
        std::vector<TPoint> Points;
        std::vector<TColor> Colors;
    };
    const Case cases[] = {
        // Vertical bands run from left to right: columns 0..7 are band 0.
        {"vertical", gtVert, 16, {{7, 60}, {120, 60}}, {kFirst, 0x00EFF7}},
        // Three mid bands: first, last, first (columns 0..39, 40..80, 81..120).
        {"mid vertical 3",
         gtMidBandVert,
         3,
         {{39, 5}, {40, 5}, {80, 5}, {81, 5}},
         {kFirst, kLast, kLast, kFirst}},
        // Sixteen mid bands: band 8 (rows 61..67) has the last colour, band 9 (rows 68..75)
        // is back to 6/8 of the way, band 15 the first colour.
        {"mid horizontal 16",
         gtMidBandHoriz,
         16,
         {{5, 64}, {5, 70}, {5, 120}},
         {kLast, 0x00BFDF, kFirst}},
        // Fifteen: symmetric, bands 0 and 14 both the first colour, band 7 the last.
        {"mid horizontal 15",
         gtMidBandHoriz,
         15,
         {{5, 0}, {5, 60}, {5, 120}},
         {kFirst, kLast, kFirst}},
        // An unknown fill type paints as gtHoriz.
        {"unknown", TGradType(9), 16, {{60, 0}, {60, 120}}, {kFirst, 0x00EFF7}},
    };
    for (const Case& c : cases) {
        fill.SetFillType(c.Type);
        fill.SetNrColors(c.N);
        for (size_t i = 0; i < c.Points.size(); ++i)
            EXPECT_EQ(At(c.Points[i].X, c.Points[i].Y), c.Colors[i]) << c.What << " " << i;
    }
}

TEST_F(FillFixture, MidBandsAreSymmetricForOddCounts) {
    fill.SetFillType(gtMidBandVert);
    fill.SetBounds(0, 0, 150, 10);
    fill.SetNrColors(15);  // 10 columns per band
    for (int band = 0; band < 7; ++band)
        EXPECT_EQ(At(band * 10 + 5, 5), At((14 - band) * 10 + 5, 5)) << band;
}

TEST_F(FillFixture, Flipping) {
    struct Step {
        const char* What;
        std::function<void()> Act;
        TColor First, Last;
    };
    const std::vector<Step> steps = {
        {"flip", [&] { fill.SetColorFlipped(true); }, kLast, kFirst},
        {"first while flipped", [&] { fill.SetColorFirst(clRed); }, clRed, kFirst},
        {"unflip", [&] { fill.SetColorFlipped(false); }, kFirst, clRed},
        {"last", [&] { fill.SetColorLast(clLime); }, kFirst, clLime},
        {"flip again", [&] { fill.SetColorFlipped(true); }, clLime, kFirst},
        {"flip twice", [&] { fill.SetColorFlipped(true); }, clLime, kFirst},
    };
    for (const Step& s : steps) {
        s.Act();
        EXPECT_EQ(fill.ColorFirst(), s.First) << s.What;
        EXPECT_EQ(fill.ColorLast(), s.Last) << s.What;
        EXPECT_EQ(At(60, 0), s.First) << s.What;
    }
}

TEST_F(FillFixture, SystemColoursAreUsedThroughTheirRgb) {
    fill.SetColorFirst(clBtnFace);
    fill.SetColorLast(clBtnFace);
    EXPECT_EQ(At(60, 60), ColorToRGB(clBtnFace));
}

TEST_F(FillFixture, DrawGradientUsesTheBitmapSizeAndTheControlFrame) {
    fill.SetNrColors(4);
    fill.SetFrameStyle(fsSingle);
    TBitmap bmp(40, 20);
    fill.DrawGradient(bmp);
    TCanvas* c = bmp.Canvas();
    // Bands of 5 rows each.
    EXPECT_EQ(c->Pixels(20, 4), c->Pixels(20, 1));
    EXPECT_NE(c->Pixels(20, 5), c->Pixels(20, 4));
    EXPECT_EQ(c->Pixels(20, 19), c->Pixels(20, 15));
    // The frame lies at the control's size: its left and top lines show, its right and
    // bottom lines (x 120, y 120) lie outside.
    EXPECT_EQ(c->Pixels(0, 10), clBlack);
    EXPECT_EQ(c->Pixels(20, 0), clBlack);
    EXPECT_NE(c->Pixels(39, 10), clBlack);
    EXPECT_NE(c->Pixels(20, 19), clBlack);
}

TEST_F(FillFixture, MoreBandsThanPixels) {
    fill.SetBounds(0, 0, 20, 10);
    fill.SetNrColors(255);
    int previousRed = -1;
    for (int y = 0; y < 10; ++y) {
        const TColor c = At(10, y);
        EXPECT_EQ(GetBValue(c), 0) << y;  // a band colour, not the fresh bitmap's white
        EXPECT_GT(int(GetRValue(c)), previousRed) << y;
        previousRed = GetRValue(c);
    }
}

TEST_F(FillFixture, GridLinesOnTheBandBorders) {
    constexpr TColor grid = 0x800000;
    struct Case {
        TGridMode Mode;
        bool Rows, Cols;
    };
    const Case cases[] = {{gmNone, false, false},
                          {gmHoriz, true, false},
                          {gmVert, false, true},
                          {gmBoth, true, true},
                          {TGridMode(7), false, false}};
    for (const Case& c : cases) {
        fill.SetGridMode(c.Mode);
        // Row 8 and column 8 are the first of band 1; 60 lies inside band 7 either way.
        EXPECT_EQ(At(60, 8) == grid, c.Rows) << int(c.Mode);
        EXPECT_EQ(At(60, 113) == grid, c.Rows) << int(c.Mode);
        EXPECT_EQ(At(8, 60) == grid, c.Cols) << int(c.Mode);
        EXPECT_NE(At(60, 60), grid) << int(c.Mode);
        EXPECT_NE(At(60, 0), grid) << int(c.Mode);  // the area's own edge is no border
    }
    fill.SetGridMode(gmHoriz);
    fill.SetGridColor(clRed);
    EXPECT_EQ(At(60, 8), clRed);
}

TEST_F(FillFixture, FrameOverBandsAndOnPaint) {
    std::vector<TObject*> senders;
    fill.OnPaint = [&](TObject* Sender) { senders.push_back(Sender); };
    fill.SetFrameStyle(fsRaised);
    fill.SetGridMode(gmVert);
    EXPECT_EQ(At(0, 60), clWhite);   // light at left and top
    EXPECT_EQ(At(120, 60), clGray);  // shadow at right and bottom
    EXPECT_EQ(At(60, 120), clGray);
    EXPECT_EQ(At(8, 0), clWhite);  // over the grid line
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.back(), &fill);
}
