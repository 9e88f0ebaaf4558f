// SPDX-License-Identifier: MIT
// The glyph strips of the two-state button: sizes and depths the button's layout relies on,
// the key colour exactly where see-through pixels are meant (and kept exact through the
// indexed formats), the on and off glyphs told apart, and the disabled row grey.
#include "resources/OnOffGlyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Resources.h"

using namespace kovo;

namespace {

class OnOffStrip : public ::testing::TestWithParam<TOnOffStrip> {
  protected:
    void SetUp() override {
        RegisterOnOffGlyphs();
        strip.LoadFromResourceName(GetParam().Name);
    }
    TPixel At(int X, int Y) { return strip.PixelSurface().Get(X, Y); }
    // How many pixels of the glyph with its top-left corner at (X0, Y0) differ from the one
    // at (X1, Y1).
    int Differences(int X0, int Y0, int X1, int Y1) {
        const int gw = strip.Width() / 2, gh = strip.Height() / 2;
        int n = 0;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) n += At(X0 + x, Y0 + y) != At(X1 + x, Y1 + y);
        return n;
    }
    TBitmap strip;
};

TEST_P(OnOffStrip, HasTheSizeAndDepthOfTheTable) {
    const TOnOffStrip& s = GetParam();
    EXPECT_EQ(strip.Width(), s.Width);
    EXPECT_EQ(strip.Height(), s.Height);
    EXPECT_EQ(strip.PixelFormat(), s.Format);
}

TEST_P(OnOffStrip, HoldsTheKeyColourExactlyWhenSeeThrough) {
    const TPixel key = ToPixel(OnOffKeyColor);
    int keyed = 0, near = 0;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x) {
            const TPixel p = At(x, y);
            if (p == key) {
                ++keyed;
                continue;
            }
            // A colour close to the key would show as a stray speck where the key was meant.
            const int dr = int(p >> 16 & 0xFF) - 235, dg = int(p >> 8 & 0xFF) - 190,
                      db = int(p & 0xFF) - 235;
            near += dr * dr + dg * dg + db * db < 3 * 16 * 16;
        }
    EXPECT_EQ(keyed > 0, GetParam().Keyed);
    EXPECT_EQ(near, 0);
    // A keyed strip is see-through in its corner.
    if (GetParam().Keyed) {
        EXPECT_EQ(At(0, 0), key);
    }
}

TEST_P(OnOffStrip, OnAndOffGlyphsDiffer) {
    const int gw = strip.Width() / 2, gh = strip.Height() / 2;
    EXPECT_GT(Differences(0, 0, gw, 0), 4) << "enabled";
    EXPECT_GT(Differences(0, gh, gw, gh), 4) << "disabled";
}

TEST_P(OnOffStrip, DisabledGlyphsAreGreyAndNotTheEnabledOnes) {
    const int gw = strip.Width() / 2, gh = strip.Height() / 2;
    const TPixel key = ToPixel(OnOffKeyColor);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < strip.Width(); ++x) {
            const TPixel top = At(x, y), bottom = At(x, gh + y);
            ASSERT_EQ(top == key, bottom == key) << "see-through pixels move at " << x << "," << y;
            if (bottom == key) continue;
            const int r = int(bottom >> 16 & 0xFF), g = int(bottom >> 8 & 0xFF),
                      b = int(bottom & 0xFF);
            ASSERT_TRUE(r == g && g == b) << "not grey at " << x << "," << gh + y;
        }
    EXPECT_GT(Differences(0, 0, 0, gh) + Differences(gw, 0, gw, gh), 0);
}

INSTANTIATE_TEST_SUITE_P(All, OnOffStrip, ::testing::ValuesIn(OnOffStrips),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OnOffGlyphs, LeaveAProgramsOwnStripInPlace) {
    RegisterPicture("SMILEYS", [](TBitmap& b) { b.SetSize(4, 6); });
    RegisterOnOffGlyphs();
    TBitmap b;
    b.LoadFromResourceName("SMILEYS");
    EXPECT_EQ(b.Width(), 4);
    UnregisterPicture("SMILEYS");
    RegisterOnOffGlyphs();
    b.LoadFromResourceName("SMILEYS");
    EXPECT_EQ(b.Width(), 36);
}

}  // namespace
