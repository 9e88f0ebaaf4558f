// SPDX-License-Identifier: MIT
// The meter's kept dial picture and its visible-area painting: after any change that alters
// the dial, a value change shows exactly what a new meter with the same settings shows; a
// scale-label handler is asked on every paint; a meter partly or mostly outside its window
// paints its visible part with the same pixels and memory of the window's order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/graphics/Surface.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"
#include "instruments/Meter.h"
#include "tests/support/VisiblePart.h"

using namespace kovo;

namespace {

// A meter with every part of the dial in use: sectors, labels, unit label.
void Configure(TMeter& m) {
    m.SetMeterMaxValue(100);
    m.SetThresholdHigh(80);
    m.SetThresholdLow(20);
    m.SetMeterNrTicks(10);
    m.SetScaleBkVisible(true);
    m.SetScaleBkWidth(10);
    m.SetCaption("kPa");
    m.SetValue(40);
}

// Whether two pictures are the same, pixel for pixel; says where they first differ.
::testing::AssertionResult SamePixels(const TSurface& a, const TSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x])
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

struct TDialChange {
    const char* Name;
    std::function<void(TMeter&)> Apply;
};

// Each change is made on a painted meter, then the value changes; the result must be what
// a new meter shows with the change made before its first paint.
TEST(MeterDialPicture, AValueChangeAfterADialChangeShowsTheChange) {
    const std::vector<TDialChange> changes = {
        {"background colour", [](TMeter& m) { m.SetColorBakG(clYellow); }},
        {"range", [](TMeter& m) { m.SetMeterMaxValue(50); }},
        {"threshold", [](TMeter& m) { m.SetThresholdHigh(60); }},
        {"sector colour", [](TMeter& m) { m.SetColorSclBkNorm(clAqua); }},
        {"band width", [](TMeter& m) { m.SetScaleBkWidth(30); }},
        {"band hidden", [](TMeter& m) { m.SetScaleBkVisible(false); }},
        {"scale hidden", [](TMeter& m) { m.SetScaleVisible(false); }},
        {"scale colour", [](TMeter& m) { m.SetColorScale(clRed); }},
        {"ticks", [](TMeter& m) { m.SetMeterNrTicks(4); }},
        {"decimals", [](TMeter& m) { m.SetMeterDecPlaces(3); }},
        {"logarithmic",
         [](TMeter& m) {
             m.SetMeterMinValue(1);
             m.SetLogarithmic(true);
         }},
        {"layout", [](TMeter& m) { m.SetMeterLayout(mlCirc270); }},
        {"rim", [](TMeter& m) { m.SetRimTop(30); }},
        {"size", [](TMeter& m) { m.SetBounds(0, 0, 350, 260); }},
        {"unit label", [](TMeter& m) { m.SetCaption("bar"); }},
        // Members of the fonts change without a setter of the meter.
        {"label font", [](TMeter& m) { m.Font()->SetColor(clRed); }},
        {"unit font", [](TMeter& m) { m.FontCaption()->SetSize(16); }},
    };
    Headless::Instance();
    for (const TDialChange& change : changes) {
        SCOPED_TRACE(change.Name);
        TMeter painted(nullptr), fresh(nullptr);
        Configure(painted);
        painted.Repaint();
        change.Apply(painted);
        painted.SetValue(70);
        Configure(fresh);
        change.Apply(fresh);
        fresh.SetCaption(fresh.Caption());  // draws the dial anew whatever the change did
        fresh.SetValue(70);
        EXPECT_TRUE(SamePixels(Headless::Capture(&painted), Headless::Capture(&fresh)));
    }
}

TEST(MeterDialPicture, AValueChangeMovesOnlyTheNeedle) {
    Headless::Instance();
    TMeter a(nullptr), b(nullptr);
    Configure(a);
    Configure(b);
    for (double v : {10.0, 55.0, 90.0, 30.0}) a.SetValue(v);
    b.SetValue(30);
    EXPECT_TRUE(SamePixels(Headless::Capture(&a), Headless::Capture(&b)));
}

// The handler may give a label another text on any paint, so while it is assigned it is
// asked on every paint, and what it answers now is what is shown.
TEST(MeterDialPicture, AScaleLabelHandlerIsAskedOnEveryPaint) {
    Headless::Instance();
    TMeter m(nullptr);
    Configure(m);
    m.Repaint();
    int asked = 0;
    std::string shown = "A";
    m.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*, std::string& text, int, int) {
        ++asked;
        text = shown;
    };
    m.SetValue(50);
    const int perPaint = asked;
    EXPECT_GT(perPaint, 0);
    m.SetValue(60);
    EXPECT_EQ(asked, 2 * perPaint);

    // The label the handler gives now, against a meter that had the handler from the start.
    shown = "WW";
    m.SetValue(70);
    TMeter fresh(nullptr);
    Configure(fresh);
    fresh.OnBeforeDrawScaleLabel = [](TObject*, TCanvas*, std::string& text, int, int) {
        text = "WW";
    };
    fresh.SetValue(70);
    EXPECT_TRUE(SamePixels(Headless::Capture(&m), Headless::Capture(&fresh)));

    // Without the handler the labels are the meter's own again.
    m.OnBeforeDrawScaleLabel = nullptr;
    m.SetValue(20);
    TMeter plain(nullptr);
    Configure(plain);
    plain.SetValue(20);
    EXPECT_TRUE(SamePixels(Headless::Capture(&m), Headless::Capture(&plain)));
}

// A meter that sticks out of its window at the top left shows the same pixels as the
// same meter seen whole.
TEST(MeterVisibleArea, APartlyHiddenMeterShowsItsVisiblePartUnchanged) {
    Headless::Instance();
    TMeter whole(nullptr);
    Configure(whole);
    whole.SetValue(65);
    const TSurface expected = Headless::Capture(&whole);

    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    TMeter* m = new TMeter(&form);
    m->SetParent(&form);
    m->SetBounds(-90, -40, 297, 209);
    Configure(*m);
    form.Show();
    m->SetValue(65);
    for (int y = 0; y < 150; y += 3)
        for (int x = 0; x < 200; x += 3) {
            ASSERT_EQ(Headless::PixelAt(&form, x, y), PixelToColor(expected.Row(y + 40)[x + 90]))
                << x << ", " << y;
        }
}

// 30000 x 30000 pixels would take 3.6 GB per picture; the visible part is all that is drawn.
TEST(MeterVisibleArea, AHugeMeterPaintsWithTheMemoryOfItsWindow) {
    Headless::Instance();
    const long before = PeakKb();
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TMeter* m = new TMeter(&form);
    m->SetParent(&form);
    EXPECT_NO_THROW(m->SetBounds(0, 0, 30000, 30000));
    form.Show();
    EXPECT_NO_THROW(m->SetValue(0.5));
    TSurface shot;
    EXPECT_NO_THROW(shot = Headless::Capture(&form));
    EXPECT_EQ(Headless::PixelAt(&form, 0, 100), clWhite);  // the raised frame's light edge
    EXPECT_EQ(Headless::PixelAt(&form, 5, 100), ColorToRGB(clBtnFace));  // the side rim
    EXPECT_EQ(Headless::PixelAt(&form, 22, 20), clGray);                 // the low lamp, off
    EXPECT_EQ(Headless::PixelAt(&form, 200, 150), clWhite);              // the dial
    // Moved so that its middle shows, the same meter paints its part there.
    m->SetBounds(-15000, -15000, 30000, 30000);
    EXPECT_NO_THROW(m->SetValue(0.6));
    EXPECT_EQ(Headless::PixelAt(&form, 200, 150), clWhite);
    EXPECT_LT(PeakKb() - before, 200 * 1024);
}

}  // namespace
