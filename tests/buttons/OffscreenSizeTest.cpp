// SPDX-License-Identifier: MIT
// Buttons that compose their picture off-screen compose only what can be seen: a control
// that sticks out of its window shows the same pixels there as when seen whole, and a
// 30000 x 30000 control paints with memory of the window's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "buttons/Thumbnails.h"
#include "buttons/onoffbut.h"
#include "host/graphics/Surface.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"
#include "tests/support/VisiblePart.h"

using namespace kovo;

namespace {

// ---- on/off button ----

void TextsAllRound(TOnOffBut& b) {
    b.Font()->SetQuality(fqNonAntialiased);
    b.SetLeftText("Off");
    b.SetRightText("On");
    b.SetTopText("Power");
    b.SetBottomText("Main");
    b.SetLeftSpace(60);
    b.SetTopSpace(30);
}

TEST(OnOffButVisibleArea, APartlyHiddenButtonShowsItsVisiblePartUnchanged) {
    ExpectSameVisiblePart<TOnOffBut>(200, 110, 45, 25, TextsAllRound);
    ExpectSameVisiblePart<TOnOffBut>(200, 110, 45, 25, [](TOnOffBut& b) {
        TextsAllRound(b);
        b.SetTransparent(true);
    });
    ExpectSameVisiblePart<TOnOffBut>(200, 110, 45, 25, [](TOnOffBut& b) {
        TextsAllRound(b);
        b.SetEnabled(false);
    });
}

TEST(OnOffButVisibleArea, AHugeButtonPaintsWithTheMemoryOfItsWindow) {
    ExpectHugeControlPaints<TOnOffBut>([](TOnOffBut&) {},
                                       [](TOnOffBut& b, TForm& form) {
                                           // The sunken frame's dark edge at the left, the
                                           // background inside.
                                           EXPECT_EQ(Headless::PixelAt(&form, 0, 100), clGray);
                                           EXPECT_EQ(Headless::PixelAt(&form, 200, 150),
                                                     ColorToRGB(b.ColorBackgnd()));
                                       });
}

// ---- thumbnails ----

void SomeSelected(TThumbnails& t) {
    t.SetSlideSize(60);
    t.SetSelectedSlide(3, true);
    t.SetSelectedSlide(9, true);
}

TEST(ThumbnailsVisibleArea, APartlyHiddenControlShowsItsVisiblePartUnchanged) {
    ExpectSameVisiblePart<TThumbnails>(420, 300, 70, 45, SomeSelected);
    // Whole columns and rows lie left of and above the window.
    ExpectSameVisiblePart<TThumbnails>(700, 520, 300, 210, SomeSelected);
}

// Slides that cannot be seen are neither asked for nor drawn, in a control of any size.
TEST(ThumbnailsVisibleArea, OnlyTheSlidesInTheWindowAreAskedFor) {
    Headless::Instance();
    TForm form(nullptr);
    std::vector<int> asked;
    TThumbnails* t =
        Place<TThumbnails>(form, 400, 300, -5000, -5000, 30000, 30000, [&](TThumbnails& c) {
            c.SetMax(1000000);
            c.OnImageRequest = [&](TObject*, int Id, TImageRequestProcessing&, int&, TBitmap*&) {
                asked.push_back(Id);
            };
        });
    asked.clear();
    t->Repaint();
    // A 400 x 300 window holds at most 4 x 4 slides of pitch 136 (a few more are asked for
    // at its edges).
    const int S = t->SlideSize() + t->SlideDistance() + 2 * t->SlideMargin();
    EXPECT_GT(asked.size(), 0u);
    EXPECT_LE(asked.size(), 7u * 7u);
    // The slide under the window's middle, at (5200, 5150) in the control.
    const int column = (5200 - 10) / S, row = (5150 - 10 - t->SlideDistance()) / S;
    const int middle = int(t->FirstThumbIdx()) + row * t->NumSlidesHoriz() + column;
    EXPECT_NE(std::find(asked.begin(), asked.end(), middle), asked.end());
}

TEST(ThumbnailsVisibleArea, AHugeControlPaintsWithTheMemoryOfItsWindow) {
    ExpectHugeControlPaints<TThumbnails>([](TThumbnails&) {},
                                         [](TThumbnails& t, TForm& form) {
                                             EXPECT_EQ(
                                                 Headless::PixelAt(&form, 5, 150),
                                                 ColorToRGB(t.ColorBackGnd()));  // left margin
                                         });
}

}  // namespace
