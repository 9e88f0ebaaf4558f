// SPDX-License-Identifier: MIT
#include "host/graphics/Colors.h"

#include <gtest/gtest.h>

#include "host/runtime/Exceptions.h"
#include "host/runtime/Object.h"

using namespace kovo;

TEST(Colors, SystemColoursResolveFromThePalette) {
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(0x12345678), 0x00345678u);
    // Every system slot resolves to an explicit colour.
    for (TColor i = 0; i <= 30; ++i) EXPECT_EQ(ColorToRGB(clSystemColor | i) >> 24, 0u);
}

// Names print as their cl identifiers; other values print as "$" and eight hex digits, and both
// forms read back to the same value, including a high byte such as 0xFF.
TEST(Colors, StringRoundTrip) {
    struct Case {
        TColor color;
        const char* text;
    } cases[] = {
        {clRed, "clRed"},         {clBtnFace, "clBtnFace"},  {clMoneyGreen, "clMoneyGreen"},
        {clNone, "clNone"},       {0x00123456, "$00123456"}, {cl3DDkShadow, "cl3DDkShadow"},
        {0xFF000019, "$FF000019"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.color), c.text);
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
    // Parsing also ignores the case of names and accepts decimal and "0x" hex, all three giving
    // 255 here.
    EXPECT_EQ(StringToColor("clred"), clRed);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_EQ(StringToColor("0xFF"), clRed);
    // An empty string, a bare "$", unknown names, trailing junk, nine hex digits and a decimal
    // beyond 32 bits each raise EConvertError.
    for (const char* bad : {"", "$", "clNoSuchColour", "12z", "$123456789", "99999999999"})
        EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
}

namespace {
class TApple : public TPersistent {};
class TPear : public TPersistent {};
}  // namespace

// Assign between two unrelated TPersistent subclasses fails, and the message names the source
// class first and the destination second.
TEST(Persistent, AssigningAnotherClassRaisesTheConversionError) {
    TApple apple;
    TPear pear;
    try {
        apple.Assign(&pear);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPear to a TApple");
    }
}
