// SPDX-License-Identifier: MIT
// Buttons that compose their picture off-screen compose only what can be seen: a control
// that sticks out of its window shows the same pixels there as when seen whole, and a
// 30000 x 30000 control paints with memory of the window's order.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "buttons/Thumbnails.h"
#include "buttons/onoffbut.h"
#include "host/graphics/Surface.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"

using namespace kovo;

namespace {

constexpr TColor ParentColor = RGB(30, 90, 200);

// The peak memory of the process in kilobytes.
long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A control of type T at (X, Y) and W x H on a form of FW x FH, set up by Setup.
template <class T>
T* Place(TForm& Form, int FW, int FH, int X, int Y, int W, int H,
         const std::function<void(T&)>& Setup) {
    Form.SetBounds(0, 0, FW, FH);
    Form.SetColor(ParentColor);
    T* c = new T(&Form);
    c->SetParent(&Form);
    c->SetBounds(X, Y, W, H);
    Setup(*c);
    Form.Show();
    return c;
}

// The control seen whole and the control at (-Dx, -Dy) in a window smaller than itself
// show the same pixels wherever the second can be seen.
template <class T>
void ExpectSameVisiblePart(int W, int H, int Dx, int Dy, const std::function<void(T&)>& Setup) {
    Headless::Instance();
    TForm wholeForm(nullptr), partForm(nullptr);
    Place<T>(wholeForm, W + 20, H + 20, 0, 0, W, H, Setup);
    const TSurface whole = Headless::Capture(&wholeForm);
    const int fw = W - Dx - 10, fh = H - Dy - 10;
    T* part = Place<T>(partForm, fw, fh, -Dx, -Dy, W, H, Setup);
    part->Repaint();
    const TSurface seen = Headless::Capture(&partForm);
    ASSERT_GE(seen.Width(), fw);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            ASSERT_EQ(seen.Row(y)[x], whole.Row(y + Dy)[x + Dx]) << x << ", " << y;
}

// A 30000 x 30000 control in a 400 x 300 window paints at the top left and moved so that
// its middle shows, with memory far below one picture of its size (3.6 GB).
template <class T>
void ExpectHugeControlPaints(const std::function<void(T&)>& Setup,
                             const std::function<void(T&, TForm&)>& Check) {
    Headless::Instance();
    const long before = PeakKb();
    TForm form(nullptr);
    T* c = nullptr;
    EXPECT_NO_THROW(c = Place<T>(form, 400, 300, 0, 0, 30000, 30000, Setup));
    ASSERT_NE(c, nullptr);
    EXPECT_NO_THROW(Headless::Capture(&form));
    Check(*c, form);
    EXPECT_NO_THROW(c->SetBounds(-15000, -15000, 30000, 30000));
    EXPECT_NO_THROW(c->Repaint());
    EXPECT_NO_THROW(Headless::Capture(&form));
    EXPECT_LT(PeakKb() - before, 200 * 1024);
}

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
