// SPDX-License-Identifier: MIT
// The two-state button's smooth look: its own drawing (the built-in user glyphs, the frame)
// anti-aliased in place; the glyph strips stay as they are.
#include <gtest/gtest.h>

#include <memory>

#include "buttons/onoffbut.h"
#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "tests/support/SmoothLook.h"

using namespace kovo;

TEST(OnOffButSmooth, UserGlyphsSoftenInPlace) {
    Headless::Instance();
    TOnOffBut b(nullptr);
    b.SetButtonStyle(oobsUser);
    b.SetBounds(0, 0, 100, 50);
    for (bool on : {true, false}) {
        b.SetSmooth(false);
        b.SetOnOff(on);
        const TSurface classic = Headless::Capture(&b);
        b.SetSmooth(true);
        EXPECT_TRUE(b.Smooth());
        const TLookDiff d = CompareLooks(classic, Headless::Capture(&b));
        EXPECT_GT(d.Differ, 10) << on;
        EXPECT_GT(d.Blended, 5) << on;
        EXPECT_EQ(d.OffEdge, 0) << on << " " << d.FirstOffEdge;
    }
    // Assign takes the look and the glyphs drawn in it.
    TOnOffBut copy(nullptr);
    copy.Assign(&b);
    copy.SetBounds(0, 0, 100, 50);
    EXPECT_TRUE(copy.Smooth());
    EXPECT_EQ(CompareLooks(Headless::Capture(&b), Headless::Capture(&copy)).Differ, 0);
    // Glyphs of one's own are not redrawn.
    TBitmap strip(40, 40);
    b.SetUserGlyph(&strip);
    b.SetSmooth(false);
    const TSurface before = Headless::Capture(&b);
    b.SetSmooth(true);
    EXPECT_EQ(CompareLooks(before, Headless::Capture(&b)).Differ, 0);
}

TEST(OnOffButSmooth, StripGlyphsAreTheSameInBothLooks) {
    Headless::Instance();
    TOnOffBut b(nullptr);
    b.SetButtonStyle(oobsLedRedGreen);
    b.SetBounds(0, 0, 100, 50);
    const TSurface classic = Headless::Capture(&b);
    b.SetSmooth(true);
    EXPECT_EQ(CompareLooks(classic, Headless::Capture(&b)).Differ, 0);
}
