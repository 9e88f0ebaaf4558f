// SPDX-License-Identifier: MIT
// The instruments' smooth look against their classic one: the same geometry, only edges
// may differ.
#include <gtest/gtest.h>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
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
