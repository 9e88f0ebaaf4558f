// SPDX-License-Identifier: MIT
// Displays that compose their picture off-screen compose only what can be seen: a label
// that sticks out of its window shows the same pixels there as when seen whole, and a
// 30000 x 30000 label paints with memory of the window's order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "displays/NumLab.h"
#include "displays/RasterLab.h"
#include "host/graphics/Surface.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"
#include "tests/support/VisiblePart.h"

using namespace kovo;

namespace {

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
