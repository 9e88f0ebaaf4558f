// SPDX-License-Identifier: MIT
#include "displays/RotLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/graphics/Canvas.h"
#include "host/graphics/StyleServices.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"

using namespace kovo;

namespace {

// The dark pixels of the label's inside (the frame left out), their bounding box and how
// they split between the halves of the box.
struct TInk {
    // The box starts inverted. With no dark pixel Width() and Height() stay at or below 0, which
    // the tests check before using the box.
    int Left = 0, Top = 0, Right = -1, Bottom = -1;  // inclusive
    // Counts of dark pixels on each side of the box centre. A pixel exactly on the centre counts
    // to the right or bottom half.
    int LeftHalf = 0, RightHalf = 0, TopHalf = 0, BottomHalf = 0;
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    double CentreX() const { return (Left + Right) / 2.0; }
    double CentreY() const { return (Top + Bottom) / 2.0; }
};

TInk InkOf(TControl* C) {
    const TSurface shot = Headless::Capture(C);
    std::vector<TPoint> dark;
    // Left starts at the full width and Right at -1, so the first dark pixel sets all four edges.
    TInk ink{shot.Width(), shot.Height(), -1, -1};
    // A border of three pixels on each side is skipped, to leave the frame out.
    for (int y = 3; y < shot.Height() - 3; ++y) {
        for (int x = 3; x < shot.Width() - 3; ++x) {
            const TPixel p = shot.Row(y)[x];
            // A pixel is dark when its three colour bytes sum to less than 3 × 128. Black counts
            // as dark; a grey of 128 in each byte sums to 384 and does not.
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 128) continue;
            dark.push_back({x, y});
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = std::max(ink.Bottom, y);
        }
    }
    // A second pass is needed because the centre is known only once the whole box is.
    for (const TPoint& p : dark) {
        (p.X < ink.CentreX() ? ink.LeftHalf : ink.RightHalf)++;
        (p.Y < ink.CentreY() ? ink.TopHalf : ink.BottomHalf)++;
    }
    return ink;
}

std::vector<TCanvasCall> TextOuts(const std::vector<TCanvasCall>& Calls) {
    std::vector<TCanvasCall> out;
    for (const auto& c : Calls)
        if (c.Op == "TextOut") out.push_back(c);
    return out;
}

// The form is white and the font black, so the dark pixels that InkOf finds are the text. With the
// label at 200 × 200, the centre used by the tests is 100, 100.
struct RotFixture : ::testing::Test {
    void SetUp() override {
        Headless::Instance();
        form.SetBounds(0, 0, 400, 400);
        form.SetColor(clWhite);
        lab = new TRotLab(&form);
        lab->SetParent(&form);
        lab->SetBounds(50, 50, 200, 200);
        lab->Font()->SetColor(clBlack);
        lab->SetCaption("MMMMM..........");
        form.Show();
    }
    // What one paint of the label draws on its canvas.
    std::vector<TCanvasCall> RecordPaint() {
        TCanvas* c = lab->Canvas();
        // Earlier calls are cleared, so only the calls of this one paint are returned.
        c->ClearCalls();
        c->StartRecording();
        lab->Repaint();
        c->StopRecording();
        return c->Calls();
    }

    TForm form{nullptr};
    TRotLab* lab = nullptr;
};

}  // namespace

TEST_F(RotFixture, Defaults) {
    TRotLab fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 200);
    EXPECT_EQ(fresh.Height(), 200);
    EXPECT_EQ(fresh.Font()->Name(), "Arial");
    EXPECT_EQ(fresh.Font()->Size(), 11);
    EXPECT_EQ(fresh.TextAngle(), 0);
    EXPECT_EQ(fresh.PosX(), 10);
    EXPECT_EQ(fresh.PosY(), 10);
    EXPECT_TRUE(fresh.AntiAlias());
    EXPECT_TRUE(fresh.AutoCenter());
    EXPECT_TRUE(fresh.Transparent());
    EXPECT_EQ(fresh.Alignment(), taCenter);
    EXPECT_EQ(fresh.FrameStyle(), fsSunken);
    // Placed on a parent, the anchor goes to the middle; a new caption keeps the size.
    EXPECT_EQ(lab->PosX(), 100);
    EXPECT_EQ(lab->PosY(), 100);
    lab->SetCaption("x");
    EXPECT_EQ(lab->Width(), 200);
    EXPECT_EQ(lab->Height(), 200);
}

// Centred on the anchor at every angle, running the way the angle says: the heavy "M" end
// of the caption shows where the text starts.
TEST_F(RotFixture, CentredPlacementAtEveryAngle) {
    // Where the caption's start lies in the picture. The heavy "M" run is what weights that half
    // of the ink.
    enum TStart { Left, Bottom, Right, Top, LowerLeft };
    struct Case {
        int Angle;
        TStart Start;
    };
    // -90 is expected to behave like 270, and 450 like 90.
    const Case cases[] = {{0, Left},       {90, Bottom}, {180, Right}, {270, Top},
                          {45, LowerLeft}, {-90, Top},   {450, Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        lab->SetTextAngle(c.Angle);
        const TInk ink = InkOf(lab);
        ASSERT_GT(ink.Width(), 0);
        EXPECT_NEAR(ink.CentreX(), 100, 3);
        EXPECT_NEAR(ink.CentreY(), 100, 3);
        switch (c.Start) {
            case Left:
            case Right:
                // Horizontal text is more than three times wider than tall. More ink in the left
                // half means the text starts at the left, as at 0 degrees.
                EXPECT_GT(ink.Width(), 3 * ink.Height());
                EXPECT_EQ(ink.LeftHalf > ink.RightHalf, c.Start == Left);
                break;
            case Bottom:
            case Top:
                EXPECT_GT(ink.Height(), 3 * ink.Width());
                EXPECT_EQ(ink.BottomHalf > ink.TopHalf, c.Start == Bottom);
                break;
            case LowerLeft:
                // At 45 degrees the box is square to within a quarter of its width, with the ink
                // heavier at the lower left.
                EXPECT_NEAR(ink.Width(), ink.Height(), ink.Width() / 4);
                EXPECT_GT(ink.LeftHalf, ink.RightHalf);
                EXPECT_GT(ink.BottomHalf, ink.TopHalf);
                break;
        }
    }
}

// The ends of the text on the anchor: its left (start) or right end, centred across.
TEST_F(RotFixture, AlignmentPutsAnEndOnTheAnchor) {
    // AutoCenter is switched off so that the anchor set next is kept.
    lab->SetAutoCenter(false);
    lab->SetCaption("HHHHHHHH");
    lab->SetPosX(100);
    lab->SetPosY(100);
    struct Case {
        int Angle;
        TAlignment Alignment;
    };
    for (const Case& c : {Case{0, taLeftJustify}, Case{0, taRightJustify}, Case{90, taLeftJustify},
                          Case{90, taRightJustify}}) {
        // Angle and alignment are folded into one number for the trace.
        SCOPED_TRACE(c.Angle * 10 + c.Alignment);
        lab->SetTextAngle(c.Angle);
        lab->SetAlignment(c.Alignment);
        const TInk ink = InkOf(lab);
        ASSERT_GT(ink.Width(), 0);
        const bool left = c.Alignment == taLeftJustify;
        if (c.Angle == 0) {
            EXPECT_NEAR(left ? ink.Left : ink.Right, 100, 3);
            EXPECT_NEAR(ink.CentreY(), 100, 3);
            // The start end lies within a pixel of the anchor, on the side the text runs to. At 90
            // degrees the text runs upwards, so its left end is at the bottom.
            EXPECT_TRUE(left ? ink.Left >= 99 : ink.Right <= 101);
        } else {
            EXPECT_NEAR(left ? ink.Bottom : ink.Top, 100, 3);
            EXPECT_NEAR(ink.CentreX(), 100, 3);
            EXPECT_TRUE(left ? ink.Bottom <= 101 : ink.Top >= 99);
        }
    }
}

TEST_F(RotFixture, AutoCenterOverridesTheAnchorAndFollowsTheSize) {
    lab->SetPosX(30);
    lab->SetPosY(40);
    // Under AutoCenter both setters are overridden at once, and the anchor stays at the middle.
    EXPECT_EQ(lab->PosX(), 100);
    EXPECT_EQ(lab->PosY(), 100);
    lab->SetBounds(50, 50, 300, 120);
    // Half of 300 × 120, and the ink follows it.
    EXPECT_EQ(lab->PosX(), 150);
    EXPECT_EQ(lab->PosY(), 60);
    const TInk ink = InkOf(lab);
    EXPECT_NEAR(ink.CentreX(), 150, 3);
    EXPECT_NEAR(ink.CentreY(), 60, 3);

    // A handler of the program's own replaces the recentring.
    int resized = 0;
    lab->OnResize = [&](TObject*) { ++resized; };
    lab->SetBounds(50, 50, 200, 200);
    // With the program's own OnResize set, resizing runs that handler once and the anchor stays at
    // 150 instead of moving to 100.
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(lab->PosX(), 150);

    lab->SetAutoCenter(false);
    lab->SetPosX(30);
    EXPECT_EQ(lab->PosX(), 30);
    lab->SetAutoCenter(true);
    // Turning AutoCenter back on recentres at once, at half of the width of 200.
    EXPECT_EQ(lab->PosX(), 100);
}

TEST_F(RotFixture, TheFontIsTurnedAndSmoothedAsAsked) {
    lab->SetTextAngle(450);
    auto outs = TextOuts(RecordPaint());
    ASSERT_EQ(outs.size(), 1u);
    // 450 degrees is drawn as 90 degrees, given in tenths. The clear brush keeps the text from
    // painting over the background.
    EXPECT_EQ(outs[0].FontOrientation, 900);
    EXPECT_EQ(outs[0].BrushStyle, bsClear);
    EXPECT_EQ(outs[0].FontColor, clBlack);
    EXPECT_EQ(lab->Canvas()->Font()->Quality(), fqAntialiased);
    lab->SetAntiAlias(false);
    // The quality is read from the canvas after a paint, so a repaint is needed to see the change.
    RecordPaint();
    EXPECT_EQ(lab->Canvas()->Font()->Quality(), fqDefault);
}

TEST_F(RotFixture, DisabledTextIsEmbossed) {
    const auto enabled = TextOuts(RecordPaint());
    ASSERT_EQ(enabled.size(), 1u);
    lab->SetEnabled(false);
    const auto outs = TextOuts(RecordPaint());
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].FontColor, clBtnHighlight);
    // Disabled text is drawn twice. The highlight copy comes first, one pixel right and down, then
    // the shadow copy at the enabled position.
    EXPECT_EQ(outs[0].Args, (std::vector<int>{enabled[0].Args[0] + 1, enabled[0].Args[1] + 1}));
    EXPECT_EQ(outs[1].FontColor, clBtnShadow);
    EXPECT_EQ(outs[1].Args, enabled[0].Args);
}

// A new label paints its background although Transparent reads true; setting it (to true)
// makes it transparent.
TEST_F(RotFixture, BackgroundAndTransparency) {
    form.SetColor(clRed);
    lab->SetColor(clYellow);
    // The fixture's label reads Transparent as true, yet still paints its own yellow.
    EXPECT_EQ(Headless::PixelAt(lab, 10, 10), clYellow);
    lab->SetTransparent(true);
    EXPECT_EQ(Headless::PixelAt(lab, 10, 10), clRed);
    lab->SetTransparent(false);
    EXPECT_EQ(Headless::PixelAt(lab, 10, 10), clYellow);
    EXPECT_EQ(lab->Color(), clYellow);
}

TEST_F(RotFixture, Frames) {
    EXPECT_EQ(Headless::PixelAt(lab, 0, 50), clGray);
    EXPECT_EQ(Headless::PixelAt(lab, 199, 50), clWhite);
    lab->SetFrameStyle(fsSingle);
    EXPECT_EQ(Headless::PixelAt(lab, 199, 50), clBlack);
    lab->SetFrameStyle(fsNone);
    // With no frame the edge pixel matches one inside the label.
    EXPECT_EQ(Headless::PixelAt(lab, 0, 50), Headless::PixelAt(lab, 5, 50));
}

TEST_F(RotFixture, AssignCopiesPlacementAndLook) {
    TRotLab src(nullptr);
    src.SetAutoCenter(false);
    src.SetPosX(12);
    src.SetPosY(34);
    src.SetTextAngle(30);
    src.SetAntiAlias(false);
    src.SetFrameStyle(fsRidge);
    src.SetAlignment(taLeftJustify);
    src.SetCaption("other");
    lab->Assign(&src);
    EXPECT_FALSE(lab->AutoCenter());
    EXPECT_EQ(lab->PosX(), 12);
    EXPECT_EQ(lab->PosY(), 34);
    EXPECT_EQ(lab->TextAngle(), 30);
    EXPECT_FALSE(lab->AntiAlias());
    EXPECT_EQ(lab->FrameStyle(), fsRidge);
    // Alignment and caption are not copied; the label keeps taCenter and the fixture's caption.
    EXPECT_EQ(lab->Alignment(), taCenter);
    EXPECT_EQ(lab->Caption(), "MMMMM..........");
}

// Under an active style the text, background and frame take the style's colours.
TEST_F(RotFixture, StyleColours) {
    TCustomStyleServices* style = StyleServices();
    style->SetEnabled(true);
    lab->SetFrameStyle(fsSingle);
    lab->SetColor(clYellow);
    const auto calls = RecordPaint();
    style->SetEnabled(false);
    // The label's Color is expected to keep the style's window colour after the style is switched
    // off again.
    EXPECT_EQ(lab->Color(), style->GetStyleColor(scWindow));
    const auto outs = TextOuts(calls);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].FontColor, style->GetStyleFontColor(sfPanelTextNormal));
    bool frameLine = false;
    for (const auto& c : calls)
        if (c.Op == "LineTo") frameLine = c.PenColor == style->GetStyleColor(scBorder);
    EXPECT_TRUE(frameLine);
}
