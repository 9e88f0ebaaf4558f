// SPDX-License-Identifier: MIT
// TNumIO2's smooth look: spin arrows and gauge where the classic ones are, only the
// arrows' slopes soft.
#include <gtest/gtest.h>

#include <memory>

#include "host/platform/headless/Headless.h"
#include "numeric_entry/NumIO.h"
#include "tests/support/SmoothLook.h"

using namespace kovo;

TEST(NumIO2Smooth, ArrowsKeepTheirPlaceAndSize) {
    Headless::Instance();
    TNumIO2 field(nullptr);
    field.SetBounds(0, 0, 240, 40);
    field.Font()->SetQuality(fqNonAntialiased);
    field.HandleNeeded();
    field.SetReadOnly(true);  // no caret in the pictures
    field.SetButVisible(true);
    field.SetGaugeVisible(true);
    field.SetValue(400);
    EXPECT_FALSE(field.Smooth());
    const TSurface classic = Headless::Capture(&field);
    field.SetSmooth(true);
    const TSurface smooth = Headless::Capture(&field);
    const TLookDiff d = CompareLooks(classic, smooth);
    EXPECT_GT(d.Differ, 4);   // the arrows' slanted sides
    EXPECT_LE(d.Differ, 40);  // and nothing else
    EXPECT_EQ(d.OffEdge, 0) << d.FirstOffEdge;
    // Each arrow's ink (darkness summed) stays within a pixel per row of the classic one.
    auto ink = [](const TSurface& s) {
        double sum = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const TPixel p = s.Get(x, y);
                sum += 1.0 - double(p & 0xFF) / 255.0;
            }
        return sum;
    };
    EXPECT_NEAR(ink(smooth), ink(classic), 6.0);
    field.SetSmooth(false);
    EXPECT_EQ(CompareLooks(classic, Headless::Capture(&field)).Differ, 0);
}

TEST(NumIO2Smooth, CopiesTakeTheLook) {
    Headless::Instance();
    TNumIO2 source(nullptr), target(nullptr);
    source.SetSmooth(true);
    target.Assign(&source);
    EXPECT_TRUE(target.Smooth());
}
