// SPDX-License-Identifier: MIT
// The progress bar's picture, read back pixel by pixel: bar geometry in the four
// directions, the colour index of each mapping mode at both ends of the bar, the grid, the
// frames and where the value text lands at any angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "instruments/ProgBar.h"

using namespace kovo;

namespace {

constexpr TColor kMargin = 0x00D0E0;  // distinct from the inner background (silver)
constexpr TColor kGrid = 0x00FF00;

struct PaintFixture : ::testing::Test {
    TProgBar bar{nullptr};

    void SetUp() override {
        Headless::Instance();
        bar.SetTextVisible(false);
        bar.SetColorMargin(kMargin);
    }
    TColor At(int x, int y) { return bar.Canvas()->Pixels(x, y); }
    // Frames off, so that every pixel of the inner area shows the bar.
    void Plain() {
        bar.SetFrameStyleInner(fsNone);
        bar.SetFrameStyleOuter(fsNone);
    }
    // Table entry k gets a colour that names it: red and green carry k, blue is a marker.
    void IndexTable() {
        for (int k = 0; k < TProgBar::BarColorCount; ++k)
            bar.SetBarColorElem(k, RGB(uint8_t(k & 0xFF), uint8_t(k >> 8), 0x40));
        bar.Repaint();
    }
    // The table entry a pixel shows, -1 for a colour that is no entry.
    int IndexAt(int x, int y) {
        const TColor c = At(x, y);
        if (GetBValue(c) != 0x40) return -1;
        return GetRValue(c) | (GetGValue(c) << 8);
    }
};

}  // namespace

TEST_F(PaintFixture, DefaultBarSpansFourToThirtyThree) {
    // Inner area 292 x 20 from (4, 4); Round(292 * 0.1) = 29 columns.
    EXPECT_EQ(At(6, 12), TColor(0xFF0000));
    EXPECT_EQ(At(32, 12), TColor(0xFF0000));
    EXPECT_EQ(At(33, 12), clSilver);
    EXPECT_EQ(At(2, 12), kMargin);
    // The default frames: raised outside, sunken round the inner area.
    EXPECT_EQ(At(4, 12), clGray);   // inner shadow rectangle
    EXPECT_EQ(At(5, 12), clBlack);  // inner dark line
    EXPECT_EQ(At(0, 12), clGray);   // outer shadow rectangle
    EXPECT_EQ(At(1, 12), clWhite);  // outer light line
}

TEST_F(PaintFixture, BarBeyondTheRange) {
    // Above Max the bar runs on under the frames, which are drawn over it.
    bar.SetValue(250);
    EXPECT_EQ(At(297, 12), TColor(0xFF0000));
    EXPECT_EQ(At(295, 12), clWhite);  // inner light line on top
    EXPECT_EQ(At(298, 12), clGray);   // outer shadow on top

    // Below Min the plain bar lies left of the inner area: Round(292 * -0.05) = -15.
    bar.SetValue(-5);
    EXPECT_EQ(At(2, 12), TColor(0xFF0000));
    EXPECT_EQ(At(3, 12), TColor(0xFF0000));
    EXPECT_EQ(At(10, 12), clSilver);
    // ... and the graded bar draws nothing.
    bar.SetShowColorGradient(true);
    EXPECT_EQ(At(2, 12), kMargin);
}

TEST_F(PaintFixture, EmptyBarWithoutAFraction) {
    Plain();
    struct Case {
        const char* What;
        double Min, Max, Value;
        bool Gradient;
    };
    const Case cases[] = {
        {"Min = Max", 5, 5, 7, false},
        {"Min = Max graded", 5, 5, 7, true},
        {"value NaN", 0, 100, std::nan(""), false},
        {"value NaN graded", 0, 100, std::nan(""), true},
    };
    for (const Case& c : cases) {
        bar.SetShowColorGradient(c.Gradient);
        bar.SetRange(c.Min, c.Max);
        bar.SetValue(c.Value);
        for (int x : {0, 4, 150, 295, 299}) EXPECT_NE(At(x, 12), TColor(0xFF0000)) << c.What;
    }
}

TEST_F(PaintFixture, HugeValuesDrawAFullBar) {
    Plain();
    for (bool gradient : {false, true}) {
        bar.SetShowColorGradient(gradient);
        bar.SetGridDist(3);
        for (double v : {1e300, std::numeric_limits<double>::infinity()}) {
            bar.SetValue(v);
            EXPECT_NE(At(150, 12), clSilver) << v;
            EXPECT_NE(At(299, 12), kMargin) << v;
        }
        bar.SetValue(-1e300);
        EXPECT_EQ(At(150, 12), clSilver);
    }
}

// Direction x mapping mode: the index at the bar's first and last line. A 212 x 212 bar
// with margins 4 has inner length L = 204; Value 50 gives n = 102 lines.
TEST_F(PaintFixture, ColorIndexAtBothEndsOfTheBar) {
    Plain();
    bar.SetBounds(0, 0, 212, 212);
    bar.SetValue(50);
    bar.SetShowColorGradient(true);
    IndexTable();
    struct Case {
        TDirection Dir;
        TPoint First, Last, Past;  // first and last line of the bar, the line after it
    };
    const Case dirs[] = {
        {drRight, {4, 100}, {105, 100}, {106, 100}},
        {drLeft, {207, 100}, {106, 100}, {105, 100}},
        {drUp, {100, 207}, {100, 106}, {100, 105}},
        {drDown, {100, 4}, {100, 105}, {100, 106}},
    };
    struct Mode {
        TColorMapping Mode;
        int First, Last;
    };
    const Mode modes[] = {
        {cgmCover, 0, 506},     // Round(1023 * 101 / 204)
        {cgmStretch, 0, 1013},  // Round(1023 * 101 / 102)
        {cgmMove, 517, 1023},   // the end always shows 1023
    };
    for (const Case& d : dirs) {
        bar.SetDirection(d.Dir);
        for (const Mode& m : modes) {
            bar.SetColorMapMode(m.Mode);
            EXPECT_EQ(IndexAt(d.First.X, d.First.Y), m.First) << int(d.Dir) << "/" << int(m.Mode);
            EXPECT_EQ(IndexAt(d.Last.X, d.Last.Y), m.Last) << int(d.Dir) << "/" << int(m.Mode);
            EXPECT_EQ(At(d.Past.X, d.Past.Y), clSilver) << int(d.Dir) << "/" << int(m.Mode);
        }
    }
}

TEST_F(PaintFixture, ColorIndexFollowsTheBarLength) {
    Plain();
    bar.SetShowColorGradient(true);
    IndexTable();
    // Full bar of the default control: n = L = 292.
    bar.SetValue(100);
    bar.SetColorMapMode(cgmStretch);
    EXPECT_EQ(IndexAt(295, 12), 1019);  // Round(1023 * 291 / 292)
    bar.SetColorMapMode(cgmCover);
    EXPECT_EQ(IndexAt(295, 12), 1019);
    // Past Max the cover and move indexes are held at 1023.
    bar.SetValue(150);
    EXPECT_EQ(IndexAt(299, 12), 1023);
    bar.SetColorMapMode(cgmMove);
    EXPECT_EQ(IndexAt(4, 12), 0);  // 0 + 1023 - Round(1023 * 437 / 292), held at 0
    // A one-line bar: stretch and cover give 0, move gives 1023.
    bar.SetValue(0.3);
    EXPECT_EQ(IndexAt(4, 12), 1023);
    EXPECT_EQ(At(5, 12), clSilver);
    bar.SetColorMapMode(cgmStretch);
    EXPECT_EQ(IndexAt(4, 12), 0);
}

// drLeft and drDown are the mirror images of drRight and drUp, grid included.
TEST_F(PaintFixture, MirroredDirections) {
    Plain();
    bar.SetBounds(0, 0, 120, 120);
    bar.SetMarginLeft(6);
    bar.SetMarginRight(6);
    bar.SetMarginTop(6);
    bar.SetMarginBottom(6);
    bar.SetShowColorGradient(true);
    bar.SetColorMapMode(cgmCover);
    bar.SetGridDist(9);
    bar.SetColorGrid(kGrid);
    const struct {
        TDirection A, B;
        bool Horizontal;
    } pairs[] = {{drRight, drLeft, true}, {drUp, drDown, false}};
    for (double v : {37.0, 100.0, -20.0, 130.0}) {
        bar.SetValue(v);
        for (const auto& p : pairs) {
            bar.SetDirection(p.A);
            const TSurface a = Headless::Capture(&bar);
            bar.SetDirection(p.B);
            const TSurface b = Headless::Capture(&bar);
            int differences = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    const int mx = p.Horizontal ? 119 - x : x, my = p.Horizontal ? y : 119 - y;
                    differences += a.Get(x, y) != b.Get(mx, my);
                }
            EXPECT_EQ(differences, 0) << v << " " << int(p.A);
        }
    }
}

TEST_F(PaintFixture, GridLines) {
    Plain();
    bar.SetColorGrid(kGrid);
    struct Case {
        TDirection Dir;
        int Dist;
        std::vector<int> Lines, NoLines;  // columns (drRight) or rows (drUp) at the middle
    };
    // drRight, bar from x 4 to x 33: a line may lie on the column just past the end.
    // drUp on a 300 x 60 control (inner rows 4..55, bar Round(52 * 0.5) = 26 rows, top 30):
    // lines from the bottom row up while within the bar.
    const Case cases[] = {
        {drRight, 1, {}, {4, 5, 14}},     {drRight, 10, {4, 14, 24}, {34, 13, 15}},
        {drRight, 29, {4, 33}, {32, 34}}, {drUp, 5, {55, 50, 45, 40, 35, 30}, {29, 25, 56}},
        {drUp, 26, {55}, {29, 30}},
    };
    for (const Case& c : cases) {
        if (c.Dir == drUp) {
            bar.SetBounds(0, 0, 300, 60);
            bar.SetValue(50);
        } else {
            bar.SetBounds(0, 0, 300, 28);
            bar.SetValue(10);
        }
        bar.SetDirection(c.Dir);
        bar.SetGridDist(c.Dist);
        for (int p : c.Lines)
            EXPECT_EQ(c.Dir == drRight ? At(p, 12) : At(150, p), kGrid) << c.Dist << " at " << p;
        for (int p : c.NoLines)
            EXPECT_NE(c.Dir == drRight ? At(p, 12) : At(150, p), kGrid) << c.Dist << " at " << p;
    }
    // The lines run across the inner area only.
    bar.SetBounds(0, 0, 300, 28);
    bar.SetValue(10);
    bar.SetDirection(drRight);
    bar.SetGridDist(10);
    EXPECT_EQ(At(14, 4), kGrid);
    EXPECT_EQ(At(14, 23), kGrid);
    EXPECT_EQ(At(14, 3), kMargin);
    EXPECT_EQ(At(14, 24), kMargin);
}

// The outer frame of each style on a 300 x 28 bar: which colour lies where.
TEST_F(PaintFixture, FrameStyles) {
    bar.SetFrameStyleInner(fsNone);
    bar.SetValue(0);
    const TColor D = clBlack, S = clGray, L = clWhite, M = kMargin;
    struct Case {
        TFrameStyle Style;
        TColor Left0, Left1, Top1, Right298, Right299, Bottom26, Bottom27, CornerBL, CornerTR;
    };
    const Case cases[] = {
        {fsNone, M, M, M, M, M, M, M, M, M},         {fsSingle, S, M, M, M, S, M, S, S, S},
        {fsSunken, S, D, D, S, L, S, L, M, M},       {fsRaised, S, L, L, S, D, S, D, M, M},
        {fsRidge, L, S, S, L, S, L, S, M, M},        {fsGroove, S, L, L, S, L, S, L, M, M},
        {TFrameStyle(9), M, M, M, M, M, M, M, M, M},
    };
    for (const Case& c : cases) {
        bar.SetFrameStyleOuter(c.Style);
        const int s = int(c.Style);
        EXPECT_EQ(At(0, 12), c.Left0) << s;
        EXPECT_EQ(At(1, 12), c.Left1) << s;
        EXPECT_EQ(At(150, 1), c.Top1) << s;
        EXPECT_EQ(At(298, 12), c.Right298) << s;
        EXPECT_EQ(At(299, 12), c.Right299) << s;
        EXPECT_EQ(At(150, 26), c.Bottom26) << s;
        EXPECT_EQ(At(150, 27), c.Bottom27) << s;
        EXPECT_EQ(At(0, 27), c.CornerBL) << s;
        EXPECT_EQ(At(299, 0), c.CornerTR) << s;
    }
}

// Where the text lands: the middle of its ink, measured against a picture without text,
// lies at the anchor moved along the turned text by half its width (left end anchor),
// none (centre) or minus half (right end).
TEST_F(PaintFixture, ValueTextAnchorAtAnyAngle) {
    Plain();
    bar.SetBounds(0, 0, 300, 300);
    bar.SetValue(0);
    bar.SetTextDecPlaces(0);
    bar.SetValue(888);
    bar.SetRange(1000, 2000);  // no bar: 888 is below Min
    bar.Font()->SetSize(20);
    bar.Font()->SetColor(clBlack);
    const TSurface blank = Headless::Capture(&bar);
    bar.SetTextPosX(150);
    bar.SetTextPosY(150);

    TBitmap probe(10, 10);
    probe.Canvas()->SetFont(bar.Font());
    const int hw = probe.Canvas()->TextWidth("888") / 2;

    for (TAlignment a : {taLeftJustify, taCenter, taRightJustify}) {
        for (int angle : {0, 45, 90, 180, 270, 360}) {
            bar.SetTextAlignment(a);
            bar.SetTextAngle(angle);
            bar.SetTextVisible(true);
            const TSurface shot = Headless::Capture(&bar);
            bar.SetTextVisible(false);
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 300; ++x)
                    if (shot.Get(x, y) != blank.Get(x, y)) {
                        sx += x;
                        sy += y;
                        ++n;
                    }
            ASSERT_GT(n, 0);
            const double along = a == taLeftJustify ? hw : a == taCenter ? 0 : -hw;
            const double phi = angle * std::numbers::pi / 180;
            EXPECT_NEAR(sx / n, 150 + along * std::cos(phi), 3.5) << int(a) << " " << angle;
            EXPECT_NEAR(sy / n, 150 - along * std::sin(phi), 3.5) << int(a) << " " << angle;
        }
    }
}

TEST_F(PaintFixture, BarIsPaintedInFewCalls) {
    // A long graded bar fills runs of one colour as one rectangle each and draws only
    // what falls on the control, however far the value lies beyond Max.
    struct TRecordingBar : TProgBar {
        using TProgBar::TProgBar;
        std::vector<TCanvasCall> Calls;
        void PaintPicture(TCanvas* C) override {
            C->StartRecording();
            TProgBar::PaintPicture(C);
            Calls = C->Calls();
        }
    } rec(nullptr);
    rec.SetTextVisible(false);
    rec.SetShowColorGradient(true);
    rec.SetColorMin(clRed);
    rec.SetColorMax(clRed);  // one colour: one run
    rec.SetValue(1e12);
    int fills = 0;
    for (const TCanvasCall& c : rec.Calls) fills += c.Op == "FillRect";
    EXPECT_EQ(fills, 1);
    rec.SetColorMax(clBlue);
    rec.SetGridDist(2);
    EXPECT_LT(rec.Calls.size(), 1000u);
}
