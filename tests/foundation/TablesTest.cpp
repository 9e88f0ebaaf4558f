// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "foundation/kovocore.h"
#include "host/runtime/SysUtils.h"

using namespace kovo;

TEST(NameTables, NeutralRowIsNumbered) {
    // The neutral language holds numbered placeholders. Months run 1..12 and days 1..7.
    EXPECT_STREQ(MonthLong[lgNeutral][1], "M01");
    EXPECT_STREQ(MonthLong[lgNeutral][12], "M12");
    EXPECT_STREQ(MonthShort[lgNeutral][10], "M10");
    EXPECT_STREQ(WeekDayShort[lgNeutral][1], "D1");
    EXPECT_STREQ(WeekDayShort[lgNeutral][7], "D7");
}

TEST(NameTables, LanguagesStartInJanuaryAndOnMonday) {
    struct Case {
        TLanguage lang;
        const char *jan, *dec, *mon, *sun, *marShort;
    };
    // Day 1 is Monday and day 7 is Sunday in every language.
    const Case cases[] = {
        {lgEnglish, "January", "December", "Mon", "Sun", "Mar"},
        {lgGerman, "Januar", "Dezember", "Mo", "So", "M\u00e4r"},
        {lgFrench, "Janvier", "D\u00e9cembre", "Lun", "Dim", "Mars"},
        {lgSpanish, "Enero", "Diciembre", "Lun", "Dom", "Mar"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(MonthLong[c.lang][1], c.jan);
        EXPECT_STREQ(MonthLong[c.lang][12], c.dec);
        EXPECT_STREQ(WeekDayShort[c.lang][1], c.mon);
        EXPECT_STREQ(WeekDayShort[c.lang][7], c.sun);
        EXPECT_STREQ(MonthShort[c.lang][3], c.marShort);
    }
}

TEST(NameTables, EntriesKeepTheirLengthBoundsAndDiffer) {
    for (int lg = 0; lg < LanguageCount; ++lg) {
        std::set<std::string> longs, shorts, days;
        // Index 0 of the month table is an empty text in every language.
        EXPECT_STREQ(MonthLong[lg][0], "");
        for (int m = 1; m <= 12; ++m) {
            // Utf8Length counts characters, so "Mär" counts 3.
            EXPECT_LE(Utf8Length(MonthLong[lg][m]), 10) << MonthLong[lg][m];
            EXPECT_LE(Utf8Length(MonthShort[lg][m]), 4) << MonthShort[lg][m];
            longs.insert(MonthLong[lg][m]);
            shorts.insert(MonthShort[lg][m]);
        }
        for (int d = 1; d <= 7; ++d) {
            EXPECT_LE(Utf8Length(WeekDayShort[lg][d]), 3);
            days.insert(WeekDayShort[lg][d]);
        }
        // The set sizes show that no name repeats within a language.
        EXPECT_EQ(longs.size(), 12u);
        EXPECT_EQ(shorts.size(), 12u);
        EXPECT_EQ(days.size(), 7u);
    }
}

TEST(PredefinedColors, BasicExtendedAndSystemBlocks) {
    // The 47 entries are indexed from 1.
    EXPECT_EQ(PredefinedColorCount, 47);
    EXPECT_EQ(PredefinedColors[1], clBlack);
    EXPECT_EQ(PredefinedColors[10], clRed);
    EXPECT_EQ(PredefinedColors[16], clWhite);
    EXPECT_EQ(PredefinedColors[17], clMoneyGreen);
    EXPECT_EQ(PredefinedColors[18], clSkyBlue);
    EXPECT_EQ(PredefinedColors[19], clCream);
    EXPECT_EQ(PredefinedColors[20], clMedGray);
    std::set<TColor> all;
    for (int i = 1; i <= 47; ++i) {
        // Entries 1..20 are plain colours and 21..47 are system colours.
        EXPECT_EQ(IsSystemColor(PredefinedColors[i]), i >= 21) << i;
        all.insert(PredefinedColors[i]);
    }
    EXPECT_EQ(all.size(), 47u);
    EXPECT_EQ(PredefinedColors[21], clScrollBar);
}

TEST(MeanColor, HalfwayPerChannelWithSystemColoursResolved) {
    // Each channel averages down: (0 + 255) / 2 gives 0x7F.
    EXPECT_EQ(MeanColor(clBlack, clWhite), 0x7F7F7Fu);
    // (30 + 61) / 2 = 45.5 gives 45, so halves round down.
    EXPECT_EQ(MeanColor(RGB(10, 20, 30), RGB(20, 40, 61)), RGB(15, 30, 45));
    // A system colour is resolved to its RGB value before averaging.
    EXPECT_EQ(MeanColor(clBtnFace, clBtnFace), ColorToRGB(clBtnFace));
}
