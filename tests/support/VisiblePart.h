// SPDX-License-Identifier: MIT
// Test helper for controls that compose their picture off-screen: a control that sticks out
// of its window shows the same pixels there as when seen whole, and a 30000 x 30000 control
// paints with memory of the window's order.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "host/graphics/Surface.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"

namespace kovo {

// The colour of the forms the controls are placed on.
constexpr TColor ParentColor = RGB(30, 90, 200);

// The peak memory of the process in kilobytes.
inline long PeakKb() {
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

}  // namespace kovo
