// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/kovocore.h"
#include "host/graphics/Colors.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "selectors/marksel.h"

using namespace kovo;

namespace {

// A selector with 30 x 30 cells (244 x 184 pixels), so that midpoints between reference
// points fall on whole pixels: symbol n of the full set sits at (15 + 30 (n mod 8),
// 15 + 30 (n div 8)).
struct MarkSelFixture : ::testing::Test {
    std::unique_ptr<TForm> form;
    TMarkSel* ms = nullptr;

    void SetUp() override {
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(50, 50, 300, 260);
        ms = new TMarkSel(form.get());
        ms->SetParent(form.get());
        ms->SetBounds(10, 10, 244, 184);
        form->Show();
        Application->ProcessMessages();
        Headless::Advance(1000);
    }
    TColor Pixel(int X, int Y) { return Headless::PixelAt(ms, X, Y); }
    static TPoint Ref(int n) { return TPoint{15 + 30 * (n % 8), 15 + 30 * (n / 8)}; }
    // A pixel inside symbol n's box (top-left corner of its fill) that no symbol touches.
    static TPoint BoxCorner(int n) { return TPoint{Ref(n).X - 15 + 5, Ref(n).Y - 15 + 5}; }
};

TEST(MarkSelTest, Defaults) {
    TMarkSel ms(nullptr);
    EXPECT_EQ(ms.Width(), 236);
    EXPECT_EQ(ms.Height(), 178);
    EXPECT_EQ(ms.NrOfColumns(), 8);
    EXPECT_EQ(ms.NrOfRows(), 6);
    EXPECT_EQ(ms.Selected(), -1);
    EXPECT_EQ(ms.ColorBackGnd(), clBtnFace);
    EXPECT_EQ(ms.ColorSelFG(), TColor(0x00800000));
    EXPECT_EQ(ms.ColorHiLiteBG(), TColor(0x000000FF));
    EXPECT_EQ(ms.FrameStyle(), fsGroove);
    EXPECT_TRUE(ms.ShowZeroAsCross());
    for (int i = 0; i < 52; ++i) EXPECT_TRUE(ms.GetVis(i));
}

TEST_F(MarkSelFixture, TheNearestSymbolIsPickedAndTiesGoToTheLowerNumber) {
    struct Case {
        int X, Y, Mark;
    };
    const Case cases[] = {
        {15, 15, 0},     // on a reference point
        {30, 15, 0},     // midway between 0 and 1
        {31, 15, 1},     // one pixel past
        {45, 30, 1},     // midway between 1 and 9
        {45, 31, 9},     //
        {30, 30, 0},     // equally far from 0, 1, 8 and 9
        {60, 60, 9},     // equally far from 9, 10, 17 and 18
        {230, 5, 7},     // right end of the first row
        {-50, -50, 0},   // outside the control
        {15, 183, 48},   // the bottom edge is nearer row 6, below the control
        {240, 183, 47},  // 51 lies at column 3 of row 6, 47 is nearer here
    };
    for (const Case& c : cases) EXPECT_EQ(ms->NearestMark(c.X, c.Y), c.Mark) << c.X << "," << c.Y;
    EXPECT_EQ(ms->MarkCoords(51).Y, 195);  // below the 184 pixels of the control
}

TEST_F(MarkSelFixture, HiddenSymbolsCloseUpAndSymbolZeroStays) {
    ms->SetVis(5, false);
    EXPECT_FALSE(ms->GetVis(5));
    Application->ProcessMessages();
    EXPECT_EQ(ms->MarkCoords(6).X, Ref(5).X);
    EXPECT_EQ(ms->MarkCoords(51).X, Ref(50).X);
    EXPECT_EQ(ms->NearestMark(Ref(5).X, Ref(5).Y), 6);
    ms->SetVis(0, false);
    ms->SetVis(52, false);
    EXPECT_TRUE(ms->GetVis(0));
    // Indexes outside the symbols read symbol 0.
    EXPECT_TRUE(ms->GetVis(-1));
    EXPECT_TRUE(ms->GetVis(99));
    ms->HideAllMarks();
    for (int i = 1; i < 52; ++i) EXPECT_FALSE(ms->GetVis(i));
    EXPECT_EQ(ms->NearestMark(200, 150), 0);
    ms->ShowAllMarks();
    EXPECT_EQ(ms->NearestMark(Ref(5).X, Ref(5).Y), 5);
}

TEST_F(MarkSelFixture, GridSizeAndSelectionSettersKeepToTheirRanges) {
    for (int v : {0, 52, -3}) {
        ms->SetNrOfColumns(v);
        ms->SetNrOfRows(v);
    }
    EXPECT_EQ(ms->NrOfColumns(), 8);
    EXPECT_EQ(ms->NrOfRows(), 6);
    ms->SetNrOfColumns(51);
    ms->SetNrOfRows(1);
    EXPECT_EQ(ms->NrOfColumns(), 51);
    EXPECT_EQ(ms->NrOfRows(), 1);
    for (int v : {-2, 52}) ms->SetSelected(v);
    EXPECT_EQ(ms->Selected(), -1);
    ms->SetSelected(51);
    EXPECT_EQ(ms->Selected(), 51);
}

TEST_F(MarkSelFixture, TheSelectedSymbolSitsInAFramedBox) {
    const TColor face = ColorToRGB(clBtnFace);
    const TPoint p = Ref(9);
    const TPoint corner = BoxCorner(9);
    EXPECT_EQ(Pixel(corner.X, corner.Y), face);
    int paints = 0;
    ms->OnPaint = [&](TObject* Sender) {
        EXPECT_EQ(Sender, ms);
        ++paints;
    };
    ms->SetSelected(9);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Pixel(p.X - 15 + 3, p.Y), TColor(0x00800000));  // frame line
    EXPECT_EQ(Pixel(p.X + 15 + 2, p.Y), TColor(0x00800000));
    EXPECT_EQ(Pixel(corner.X, corner.Y), clWhite);  // fill
    ms->SetSelected(-1);
    EXPECT_EQ(Pixel(corner.X, corner.Y), face);
    EXPECT_EQ(Pixel(p.X - 15 + 3, p.Y), face);
}

TEST_F(MarkSelFixture, SymbolZeroIsACrossOverItsCellOrItsOwnSymbol) {
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(Pixel(10, 10), clBlack);  // on the cross's diagonal
    EXPECT_EQ(Pixel(25, 9), clBlack);   // on the other diagonal
    ms->SetShowZeroAsCross(false);
    EXPECT_EQ(Pixel(10, 10), face);
    EXPECT_EQ(Pixel(25, 9), face);
}

TEST_F(MarkSelFixture, ADisabledSelectorIsGrey) {
    ms->SetSelected(9);
    ms->SetEnabled(false);
    EXPECT_FALSE(ms->Enabled());
    EXPECT_EQ(Pixel(10, 10), TColor(0x00808080));  // symbol
    EXPECT_EQ(Pixel(30, 8), TColor(0x00C0C0C0));   // background
    const TPoint corner = BoxCorner(9);
    EXPECT_EQ(Pixel(corner.X, corner.Y), TColor(0x00DEDEDE));
    EXPECT_EQ(Pixel(Ref(9).X - 12, Ref(9).Y), TColor(0x00808080));
    ms->SetEnabled(true);
    EXPECT_EQ(Pixel(30, 8), ColorToRGB(clBtnFace));
}

TEST_F(MarkSelFixture, TheFrameFollowsItsStyle) {
    ms->SetFrameStyle(fsSingle);
    ms->SetColorMarks(clMaroon);
    EXPECT_EQ(Pixel(0, 50), clMaroon);
    EXPECT_EQ(Pixel(243, 50), clMaroon);
    ms->SetFrameStyle(fsNone);
    EXPECT_EQ(Pixel(0, 50), ColorToRGB(clBtnFace));
}

TEST_F(MarkSelFixture, TheSymbolUnderTheMouseIsHighlighted) {
    const TColor face = ColorToRGB(clBtnFace);
    ms->SetSelected(10);
    Headless::MouseMove(ms, Ref(9).X + 3, Ref(9).Y - 4);
    EXPECT_EQ(ms->LastHiLite(), 9);
    const TPoint c9 = BoxCorner(9), c10 = BoxCorner(10);
    EXPECT_EQ(Pixel(c9.X, c9.Y), clRed);
    // The symbol inside is drawn in the highlight's symbol colour.
    ms->Canvas()->StartRecording();
    Headless::MouseMove(ms, Ref(10).X, Ref(10).Y);
    ms->Canvas()->StopRecording();
    EXPECT_EQ(ms->LastHiLite(), 10);
    EXPECT_EQ(Pixel(c9.X, c9.Y), face);     // taken back
    EXPECT_EQ(Pixel(c10.X, c10.Y), clRed);  // over the selection box
    bool whiteSymbol = false;
    for (const TCanvasCall& call : ms->Canvas()->Calls())
        if (call.PenColor == clWhite) whiteSymbol = true;
    EXPECT_TRUE(whiteSymbol);
    // Leaving the selected symbol puts its box back.
    Headless::MouseMove(ms, Ref(11).X, Ref(11).Y);
    EXPECT_EQ(Pixel(c10.X, c10.Y), clWhite);
    EXPECT_EQ(Pixel(Ref(10).X - 12, Ref(10).Y), TColor(0x00800000));
    // A paint wipes the highlight; the same symbol is highlighted again on the next move.
    ms->SetColorMarks(clNavy);
    EXPECT_EQ(ms->LastHiLite(), -1);
    Headless::MouseMove(ms, Ref(11).X + 1, Ref(11).Y);
    EXPECT_EQ(Pixel(BoxCorner(11).X, BoxCorner(11).Y), clRed);
}

TEST_F(MarkSelFixture, ClicksChooseTheNearestSymbol) {
    std::vector<std::vector<int>> clicks, doubles;
    ms->OnMarkClick = [&](TObject* Sender, int X, int Y, int Mark) {
        EXPECT_EQ(Sender, ms);
        clicks.push_back({X, Y, Mark});
    };
    ms->OnMarkDblClick = [&](TObject*, int X, int Y, int Mark) { doubles.push_back({X, Y, Mark}); };
    Headless::Click(ms, 15, 183);  // near the bottom edge: symbol 48 below it
    EXPECT_EQ(ms->Selected(), 48);
    EXPECT_EQ(clicks, (std::vector<std::vector<int>>{{15, 183, 48}}));
    EXPECT_EQ(ms->LastHiLite(), 48);
    Headless::Advance(1000);
    Headless::Click(ms, 30, 15, mbRight);  // only the left button chooses
    EXPECT_EQ(ms->Selected(), 48);
    Headless::Advance(1000);
    clicks.clear();
    Headless::DoubleClick(ms, 90, 30);  // equally far from 2, 3, 10 and 11
    EXPECT_EQ(ms->Selected(), 2);
    EXPECT_EQ(doubles, (std::vector<std::vector<int>>{{90, 30, 2}}));
    EXPECT_EQ(clicks.size(), 2u);                             // each release is a click as well
    EXPECT_EQ(Pixel(BoxCorner(2).X, BoxCorner(2).Y), clRed);  // highlighted after the paint
}

}  // namespace
