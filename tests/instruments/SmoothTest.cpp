// SPDX-License-Identifier: MIT
// The instruments' smooth look against their classic one: the same geometry, only edges
// may differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "instruments/Meter.h"
#include "instruments/ProgBar.h"
#include "tests/support/SmoothLook.h"

using namespace kovo;

namespace {

struct SmoothFixture : ::testing::Test {
    std::unique_ptr<TForm> form;
    void SetUp() override {
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(20, 20, 820, 640);
        form->Show();
    }
    template <class T>
    T* Place(int W, int H) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetBounds(10, 10, W, H);
        Application->ProcessMessages();
        return c;
    }
};

}  // namespace

TEST_F(SmoothFixture, ProgressBarIsTheSameOnWholePixels) {
    auto* bar = Place<TProgBar>(300, 40);
    bar->SetGridDist(10);
    bar->SetValue(47);
    bar->SetTextAngle(20);
    EXPECT_FALSE(bar->Smooth());
    const TSurface classic = Headless::Capture(bar);
    bar->SetSmooth(true);
    EXPECT_TRUE(bar->Smooth());
    const TLookDiff d = CompareLooks(classic, Headless::Capture(bar));
    // Bar, grid and frames lie on whole pixels: nothing changes at all.
    EXPECT_EQ(d.Differ, 0);
}

// The meter: arcs, ticks, bands, needles and anchor get soft edges, nothing moves. The
// needle's ink lies where the classic needle's lies.
TEST_F(SmoothFixture, MeterEdgesSoftenAndTheNeedleStays) {
    auto* m = Place<TMeter>(400, 300);
    m->SetMeterLayout(mlCirc120);
    m->SetMeterMaxValue(100);
    m->SetThresholdHigh(80);
    m->SetThresholdLow(20);
    m->SetMeterNrTicks(10);
    m->SetScaleBkVisible(true);
    m->SetScaleBkWidth(10);
    m->SetCaption("kPa");
    m->NeedleLayout()->SetColorBody(clRed);
    m->NeedleLayout()->SetColorOutline(clRed);
    m->SetValue(37);
    EXPECT_FALSE(m->Smooth());
    const TSurface classic = Headless::Capture(m);
    m->SetSmooth(true);
    EXPECT_TRUE(m->Smooth());
    const TSurface smooth = Headless::Capture(m);
    const TLookDiff d = CompareLooks(classic, smooth);
    EXPECT_GT(d.Differ, 300);
    EXPECT_GT(d.Blended, 150);
    EXPECT_EQ(d.OffEdge, 0) << d.FirstOffEdge;

    // Centre of the needle's red, weighted by how red each pixel is, in both looks.
    auto redCentre = [](const TSurface& s, double& cx, double& cy) {
        double w = 0;
        cx = cy = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const TPixel p = s.Get(x, y);
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                const double red = std::max(0, r - std::max(g, b)) / 255.0;
                w += red, cx += red * x, cy += red * y;
            }
        cx /= w, cy /= w;
    };
    m->SetScaleBkVisible(false);  // no red band
    m->SetSmooth(false);
    double kx, ky, sx, sy;
    redCentre(Headless::Capture(m), kx, ky);
    m->SetSmooth(true);
    redCentre(Headless::Capture(m), sx, sy);
    EXPECT_NEAR(sx, kx, 0.5);
    EXPECT_NEAR(sy, ky, 0.5);
}

// The look is part of what a copy takes over.
TEST_F(SmoothFixture, CopiesTakeTheLook) {
    auto* source = Place<TProgBar>(200, 30);
    auto* target = Place<TProgBar>(200, 30);
    source->SetSmooth(true);
    target->Assign(source);
    EXPECT_TRUE(target->Smooth());
}
