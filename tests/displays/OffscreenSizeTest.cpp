// SPDX-License-Identifier: MIT
// Displays that compose their picture off-screen compose only what can be seen: a label
// that sticks out of its window shows the same pixels there as when seen whole, and a
// 30000 x 30000 label paints with memory of the window's order.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <string>

#include "displays/NumLab.h"
#include "displays/RasterLab.h"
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

// Whether a pixel of the colour shows in [0, W) x [0, H) of the form.
bool Shows(TForm& Form, TColor Color, int W, int H) {
    const TSurface shot = Headless::Capture(&Form);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (PixelToColor(shot.Row(y)[x]) == ColorToRGB(Color)) return true;
    return false;
}

// ---- numeric label ----

void Labelled(TNumLab& n) {
    n.Font()->SetQuality(fqNonAntialiased);
    n.SetLeftText("U =");
    n.SetRightText("Volt");
    n.SetLeftSpace(60);
    n.SetLabelWidth(150);
    n.SetPrecision(3);
    n.SetValue(-12.345);
}

TEST(NumLabVisibleArea, APartlyHiddenLabelShowsItsVisiblePartUnchanged) {
    ExpectSameVisiblePart<TNumLab>(300, 40, 40, 12, Labelled);
    ExpectSameVisiblePart<TNumLab>(300, 40, 95, 5, [](TNumLab& n) {
        Labelled(n);
        n.SetTransparent(true);
    });
}

TEST(NumLabVisibleArea, AHugeLabelPaintsWithTheMemoryOfItsWindow) {
    ExpectHugeControlPaints<TNumLab>(Labelled, [](TNumLab& n, TForm& form) {
        // Right of the box, outside it.
        EXPECT_EQ(Headless::PixelAt(&form, n.LeftSpace() + n.LabelWidth() + 40, 150),
                  ColorToRGB(n.ColorOutBakG()));
    });
}

// ---- dot-matrix label ----

void Lettered(TRasterLab& r) {
    r.SetAutoHeight(false);
    r.SetText("8 kovo 8");
    r.SetPosX(-7);
    r.SetPosY(5);
}

TEST(RasterLabVisibleArea, APartlyHiddenLabelShowsItsVisiblePartUnchanged) {
    ExpectSameVisiblePart<TRasterLab>(260, 60, 33, 9, Lettered);
    ExpectSameVisiblePart<TRasterLab>(260, 60, 33, 9, [](TRasterLab& r) {
        Lettered(r);
        r.SetCharBlockMode(rdbmOff);
        r.SetDotSpacing(2);
    });
}

TEST(RasterLabVisibleArea, AHugeLabelPaintsWithTheMemoryOfItsWindow) {
    ExpectHugeControlPaints<TRasterLab>(Lettered, [](TRasterLab& r, TForm& form) {
        EXPECT_TRUE(Shows(form, r.ColorDotOn(), 400, 300));  // the text at the top left
    });
}

TEST(RasterLabVisibleArea, TheMiddleOfAHugeLabelShowsTheRasterOnly) {
    Headless::Instance();
    TForm form(nullptr);
    TRasterLab* r = Place<TRasterLab>(form, 400, 300, -15000, -15000, 30000, 30000, Lettered);
    r->Repaint();
    EXPECT_FALSE(Shows(form, r->ColorDotOn(), 400, 300));
    EXPECT_TRUE(Shows(form, r->ColorDotOff(), 400, 300));
}

}  // namespace
