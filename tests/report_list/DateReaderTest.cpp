// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/runtime/DateUtils.h"
#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"
#include "report_list/DateReader.h"

using namespace kovo;

namespace {

// The clock stands on 1 June 2026 so that two-digit years are predictable.
class DateReaderFixture : public ::testing::Test {
  protected:
    // With the clock fixed at 1 June 2026 and a window of 50, two-digit years cover 1976..2075.
    // The window is saved here and restored in TearDown, so a test that changes it does not affect
    // later tests.
    void SetUp() override {
        SetNowOverride([] { return EncodeDate(2026, 6, 1); });
        savedWindow = FormatSettings.TwoDigitYearCenturyWindow;
    }
    void TearDown() override {
        SetNowOverride(nullptr);
        FormatSettings.TwoDigitYearCenturyWindow = savedWindow;
    }
    int savedWindow = 50;
};

// A date plus a time of day in whole seconds.
TDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}
// A time of day alone, with a date part of 0.
TDateTime T(int h, int mi, int s = 0) {
    return EncodeTime(h, mi, s, 0);
}

}  // namespace

TEST_F(DateReaderFixture, ReadsEveryToken) {
    struct Case {
        const char* text;
        const char* format;
        TDateTime value;
    };
    // With the clock in 2026 and a window of 50, "yy" places 80 in 1980 and 75 in 2075. On the
    // 12-hour clock, 12 am is 0:00 and pm adds 12 to any hour but 12. An empty format reads
    // nothing and gives 0 without error.
    const Case cases[] = {
        {"05.11.2021 14:30", "dd.MM.yyyy HH:mm", DT(2021, 11, 5, 14, 30)},
        {"5/11/2021", "d/M/yyyy", DT(2021, 11, 5)},
        {"2021-11-05", "yyyy-MM-dd", DT(2021, 11, 5)},
        {"12:15 am", "hh:mm tt", T(0, 15)},
        {"01:15 pm", "hh:mm tt", T(13, 15)},
        {"12:15 PM", "hh:mm tt", T(12, 15)},
        {"11:15 AM", "hh:mm tt", T(11, 15)},
        {"12:05", "hh:mm", T(0, 5)},  // 12-hour clock without marker: before noon
        {"7:05 p", "h:mm t", T(19, 5)},
        {"7:05 a", "h:mm t", T(7, 5)},
        {"23:59:58", "HH:mm:ss", T(23, 59, 58)},
        {"3:4:5", "H:m:s", T(3, 4, 5)},
        {"05 November 2021", "dd MMMM yyyy", DT(2021, 11, 5)},
        {"05 nov 2021", "dd MMM yyyy", DT(2021, 11, 5)},
        {"05 SEPTEMBER 2021", "dd MMMM yyyy", DT(2021, 9, 5)},
        {"Friday, 05.11.2021", "dddd, dd.MM.yyyy", DT(2021, 11, 5)},
        {"fri 05.11.2021", "ddd dd.MM.yyyy", DT(2021, 11, 5)},
        {"Monday 05.11.2021", "dddd dd.MM.yyyy", DT(2021, 11, 5)},  // the name is not checked
        {"05.11.21", "dd.MM.yy", DT(2021, 11, 5)},
        {"05.11.80", "dd.MM.yy", DT(1980, 11, 5)},  // below 1976 + 100: next century
        {"05.11.75", "dd.MM.yy", DT(2075, 11, 5)},
        {"05.11.x1", "dd.MM.yy", DT(2000, 11, 5)},  // "yy" does not check
        {"   +5.11.2021", "d.M.yyyy", DT(2021, 11, 5)},
        {"at 14h30", "'at' HH'h'mm", T(14, 30)},
        {"it's 14:30", "'it''s' HH:mm", T(14, 30)},
        {"2021-11-05T10:00 rest", "yyyy-MM-ddTHH:mm", DT(2021, 11, 5, 10)},  // rest ignored
        {"", "", 0},
        {"anything", "", 0},
        {"1899-12-29 06:00", "yyyy-MM-dd HH:mm", EncodeDateTime(1899, 12, 29, 6, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        TDateReadResult r = ReadDateByFormat(c.text, c.format);
        EXPECT_EQ(r.Error, drOk);
        // Each row must read without error and match to within 1e-9 of a day.
        EXPECT_NEAR(r.Value, c.value, 1e-9);
    }
}

TEST_F(DateReaderFixture, TextsThatDoNotFollowTheFormatGiveZeroAndACode) {
    struct Case {
        const char* text;
        const char* format;
        int error;
    };
    // drNoMatch means a literal or field is not where the format puts it. drBadToken means a
    // format letter is repeated a number of times the reader does not know, such as "yyy" or
    // "MMMMM". drNotANumber means a field is not filled, such as "dd" meeting "5.". Each of these
    // gives Value 0.
    const Case cases[] = {
        {"05-11-2021", "dd.MM.yyyy", drNoMatch},
        {"2021", "yyyy-MM", drNoMatch},        // the literal "-" is missing
        {"x.11.2021", "d.M.yyyy", drNoMatch},  // "d" read nothing and "d" is not there
        {"5 11", "d/M", drNoMatch},
        {"05.11.2021", "dd.MM.yyy", drBadToken},
        {"05.11.2021", "dd.MMMMM.yyyy", drBadToken},
        {"05.11.2021 10:11:12", "dd.MM.yyyy HH:mm:sss", drBadToken},
        {"2021", "y", drBadToken},
        {"am", "ttt", drBadToken},
        {"05.11.20x1", "dd.MM.yyyy", drNotANumber},
        {"05.11.21", "dd.MM.yyyy", drNotANumber},   // too short
        {"5.11.2021", "dd.MM.yyyy", drNotANumber},  // "5." is no two-digit number
        {"+5.11.2021", "dd.MM.yyyy", drNotANumber},
        {"05 Novx 2021", "dd MMMM yyyy", drNotANumber},
        {"05 Nox 2021", "dd MMM yyyy", drNotANumber},
        {"Fry 05", "ddd dd", drNotANumber},
        {"Fri 05", "dddd dd", drNotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        TDateReadResult r = ReadDateByFormat(c.text, c.format);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Value, 0);
    }
}

TEST_F(DateReaderFixture, FieldsThatMakeNoDateRaiseAndSayWhy) {
    // A text that fits the format but names no real date raises EConvertError, and the message
    // holds both the bad field and the whole text.
    try {
        ReadDateByFormat("01.13.2021", "dd.MM.yyyy");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("month 13"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("01.13.2021"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(ReadDateByFormat("00.01.2021", "dd.MM.yyyy"), EConvertError);
    EXPECT_THROW(ReadDateByFormat("29.02.2021", "dd.MM.yyyy"), EConvertError);
    EXPECT_THROW(ReadDateByFormat("25:00", "HH:mm"), EConvertError);
    EXPECT_THROW(ReadDateByFormat("10:60", "HH:mm"), EConvertError);
    EXPECT_THROW(ReadDateByFormat("-1:00", "H:mm"), EConvertError);
    EXPECT_THROW(ReadDateByFormat("0000-01-01", "yyyy-MM-dd"), EConvertError);
    // Day 0 alone, without year or month, is still a time of day.
    EXPECT_EQ(ReadDateByFormat("00 10:00", "dd HH:mm").Value, T(10, 0));
}

TEST_F(DateReaderFixture, TheCenturyWindowPlacesTwoDigitYears) {
    // The window counts back from the current year: 30 in 2026 gives 1996..2095, and 0 gives
    // 2000..2099 here.
    FormatSettings.TwoDigitYearCenturyWindow = 0;  // the current century
    EXPECT_EQ(YearOf(ReadDateByFormat("01.01.99", "dd.MM.yy").Value), 2099);
    FormatSettings.TwoDigitYearCenturyWindow = 30;  // 1996 .. 2095
    EXPECT_EQ(YearOf(ReadDateByFormat("01.01.96", "dd.MM.yy").Value), 1996);
    EXPECT_EQ(YearOf(ReadDateByFormat("01.01.95", "dd.MM.yy").Value), 2095);
}

TEST_F(DateReaderFixture, TheHostFormatWritesWhatTheReaderReadsBack) {
    struct Case {
        const char* format;
        // Which fields the format holds, so that the expected value can drop the rest.
        bool date, time, seconds;  // what the format holds
    };
    const Case cases[] = {
        {"dd.MM.yyyy HH:mm", true, true, false},   {"d/M/yyyy", true, false, false},
        {"hh:mm tt", false, true, false},          {"h:mm:ss t", false, true, true},
        {"dddd, d MMMM yyyy", true, false, false}, {"ddd dd MMM yy", true, false, false},
        {"'at' HH'h'mm", false, true, false},      {"yyyy-MM-ddTHH:mm:ss", true, true, true},
        {"\"Q\" yyyy-MM-dd", true, false, false},
    };
    const TDateTime values[] = {DT(2021, 11, 5, 14, 30, 7), DT(1999, 1, 31, 0, 5, 9),
                                DT(2026, 12, 24, 12, 0, 1)};
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DateSeparator = '.';  // the platform's separators must not leak in
    FormatSettings.TimeSeparator = '.';
    for (const Case& c : cases)
        for (TDateTime v : values) {
            // The host form of each format writes the text, and the reader reads it back with the
            // original format.
            const std::string text = FormatDateTime(DateFormatForHost(c.format), v);
            SCOPED_TRACE(std::string(c.format) + " -> " + text);
            TDateReadResult r = ReadDateByFormat(text, c.format);
            ASSERT_EQ(r.Error, drOk);
            int y, mo, d, h, mi, s, ms;
            DecodeDateTime(v, y, mo, d, h, mi, s, ms);
            // Seconds are dropped when the format has none, and the date is dropped when it has no
            // date, because only the fields the format names come back.
            TDateTime expected = c.time ? EncodeTime(h, mi, c.seconds ? s : 0, 0) : 0;
            if (c.date) expected += EncodeDate(y, mo, d);
            EXPECT_NEAR(r.Value, expected, 1e-6);
        }
    // Restores every setting changed here, both separators included.
    FormatSettings = saved;
}
