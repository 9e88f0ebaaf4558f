// SPDX-License-Identifier: MIT
#include "host/runtime/DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/runtime/Exceptions.h"

using namespace kovo;

namespace {

// Fixed settings and a fixed clock: 15 June 2025, 10:30.
class Dates : public ::testing::Test {
  protected:
    // Invariant settings make every expected text below independent of the machine's locale. The
    // override pins Now to 2025-06-15 plus 10.5/24 of a day, which the clock, two-number date and
    // century-window tests rely on.
    void SetUp() override {
        FormatSettings = InvariantFormatSettings();
        SetNowOverride([] { return EncodeDate(2025, 6, 15) + EncodeTime(10, 30, 0, 0); });
    }
    // Both pieces are global state, so they are undone after each test; otherwise the fixed clock
    // and any changed separators would leak into later tests.
    void TearDown() override {
        SetNowOverride(nullptr);
        ResetFormatSettings();
    }
};

// A year, month and day triple, so invalid dates can be listed and tried in one loop.
struct TYmd {
    int y, m, d;
};

}  // namespace

// Day 0 is 1899-12-30, so 1900-01-01 is 2 (30 December is 0, 31 December is 1) and earlier days go
// negative. The range runs from year 1 (-693593) to 9999-12-31 (2958465).
TEST_F(Dates, EncodeDateCountsDaysFrom1899) {
    struct {
        int y, m, d;
        double v;
    } cases[] = {{1899, 12, 30, 0},   {1900, 1, 1, 2},         {2000, 1, 1, 36526},
                 {1, 1, 1, -693593},  {9999, 12, 31, 2958465}, {1899, 12, 29, -1},
                 {2024, 2, 29, 45351}};
    for (const auto& c : cases) EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.v) << c.y << "-" << c.m;
}

// EncodeDate throws EConvertError with a fixed message on a bad date, while TryEncodeDate reports
// it by returning false.
TEST_F(Dates, InvalidPartsRaise) {
    try {
        EncodeDate(2023, 2, 29);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
    // Each triple is wrong in one part: year 0 or 10000, month 0 or 13, day 0, 31 April, and 29
    // February 1900, which is not a leap year.
    for (TYmd bad : {TYmd{0, 1, 1}, TYmd{10000, 1, 1}, TYmd{2024, 13, 1}, TYmd{2024, 0, 1},
                     TYmd{2024, 4, 31}, TYmd{1900, 2, 29}, TYmd{2024, 1, 0}}) {
        // The sentinel 123 must survive, showing a failed TryEncodeDate leaves its output
        // untouched.
        TDateTime d = 123;
        EXPECT_FALSE(TryEncodeDate(bad.y, bad.m, bad.d, d));
        EXPECT_EQ(d, 123);
    }
    try {
        EncodeTime(24, 0, 0, 0);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
    // Minutes must be below 60, milliseconds below 1000 and hours at least 0; hour 24 is already
    // rejected above.
    EXPECT_THROW(EncodeTime(1, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(1, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
}

TEST_F(Dates, DecodeInvertsEncodeOverTheWholeRange) {
    // Stepping by 97 days samples the span from year 1 to 9999 with about 37,000 round trips;
    // ASSERT stops at the first mismatch instead of flooding the log.
    for (int64_t day = -693593; day <= 2958465; day += 97) {
        int y, m, d;
        DecodeDate(double(day), y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), double(day)) << day;
    }
    int y, m, d;
    // 2958465 must decode to 9999-12-31, packed here as yyyymmdd.
    DecodeDate(2958465, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    DecodeDate(2958466, y, m, d);  // past 9999: no date
    EXPECT_EQ(y + m + d, 0);
    // NaN has no day either, so all three parts are expected to be 0.
    DecodeDate(std::nan(""), y, m, d);
    EXPECT_EQ(y + m + d, 0);
}

TEST_F(Dates, TimesAndNegativeValues) {
    int h, n, s, ms;
    // The four parts are packed into one number so one comparison checks all of them: 13:45:30.250
    // becomes 134530250.
    DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, ms);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 134530250);

    // Before 1899 the day counts toward zero and the time is the absolute fraction.
    TDateTime v = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
    // EncodeDate gives -1 for 29 December 1899, and the six hours, 0.25 of a day, are subtracted
    // rather than added, giving -1.25.
    EXPECT_DOUBLE_EQ(v, -1.25);
    int y, m, d;
    // The whole part -1 selects the 29th; flooring -1.25 to -2 would give the 28th instead.
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(h, 6);
    // -0.5 truncates toward zero to day 0, so it decodes to 30 December 1899, not the 29th.
    DecodeDate(-0.5, y, m, d);
    EXPECT_EQ(d, 30);

    // A value a hair below midnight is the next day at 0:00, as the millisecond rounds up.
    DecodeDateTime(EncodeDate(2024, 3, 9) + 0.9999999999, y, m, d, h, n, s, ms);
    // The fraction is 86399999.99 ms, which rounds to 86400000, a whole day, so the carry moves
    // the date to 10 March at 0:00:00.000.
    EXPECT_EQ(d, 10);
    EXPECT_EQ(h + n + s + ms, 0);
}

TEST_F(Dates, CalendarFacts) {
    // Leap years follow the Gregorian rule: 2000, divisible by 400, counts; 1900, divisible only
    // by 100, does not.
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    // A month of 13 gives 0 instead of throwing.
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
    // The value 29 shows the table is indexed by a leap flag first and a zero-based month second,
    // here February of a leap year.
    EXPECT_EQ(MonthDays[1][1], 29);
    EXPECT_EQ(DaysInAYear(2024), 366);

    // Day 0 of the scale was a Saturday, so the two numberings give 7 and 6 for it.
    TDateTime sat = EncodeDate(1899, 12, 30);
    EXPECT_EQ(DayOfWeek(sat), 7);     // Sunday 1 ... Saturday 7
    EXPECT_EQ(DayOfTheWeek(sat), 6);  // Monday 1 ... Sunday 7
    TDateTime sun = EncodeDate(2024, 3, 10);
    EXPECT_EQ(DayOfWeek(sun), 1);
    EXPECT_EQ(DayOfTheWeek(sun), 7);
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1, 1, 1)), 1);  // a Monday
    EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
    // The span is 31 days of January plus 29 of February 2024; the extra half day is dropped, as
    // only whole days count.
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 1) + 0.5), 60);
    // Only the day part is compared, so different times on one date still match.
    EXPECT_TRUE(SameDate(EncodeDate(2024, 1, 1) + 0.1, EncodeDate(2024, 1, 1) + 0.9));
}

// ISO weeks start on Monday and week 1 holds the year's first Thursday, so early January can
// belong to the previous week-year and late December to the next; the year output reports which.
TEST_F(Dates, WeekOfTheYearFollowsIso8601) {
    struct {
        int y, m, d, week, weekYear;
    } cases[] = {
        {2020, 12, 31, 53, 2020}, {2021, 1, 3, 53, 2020},  {2021, 1, 4, 1, 2021},
        {2019, 12, 30, 1, 2020},  {2024, 12, 30, 1, 2025}, {2026, 1, 1, 1, 2026},
        {2027, 1, 1, 53, 2026},   {2024, 6, 15, 24, 2024}, {2015, 12, 31, 53, 2015},
        {2018, 1, 1, 1, 2018},
    };
    for (const auto& c : cases) {
        // year starts at 0 so a call that never set it would fail the second check.
        int year = 0;
        EXPECT_EQ(WeekOfTheYear(EncodeDate(c.y, c.m, c.d), year), c.week)
            << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(year, c.weekYear);
    }
    // 2020, a leap year starting on a Wednesday, has 53 weeks; 2021 starts on a Friday and has 52.
    EXPECT_EQ(WeeksInYear(2020), 53);
    EXPECT_EQ(WeeksInYear(2021), 52);
}

// IncMonth moves the month, clamps the day to the target month's length and keeps the fraction of
// the day.
TEST_F(Dates, IncMonthCutsTheDayAndKeepsTheTime) {
    TDateTime jan31 = EncodeDate(2024, 1, 31) + 0.75;
    int y, m, d;
    // 31 January plus one month clamps to 29 February, as 2024 is a leap year.
    DecodeDate(IncMonth(jan31), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    EXPECT_DOUBLE_EQ(Frac(IncMonth(jan31)), 0.75);
    DecodeDate(IncMonth(jan31, -2), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20231130);
    // 25 months from January 2024 is February 2026, which has 28 days.
    DecodeDate(IncMonth(jan31, 25), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20260228);
    // IncYear clamps the same way: 29 February 2024 becomes 28 February 2025.
    DecodeDate(IncYear(EncodeDate(2024, 2, 29)), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20250228);
    // One month after December 9999 would be year 10000, outside the range, so it throws.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
}

TEST_F(Dates, TheClockCanBeReplaced) {
    EXPECT_EQ(CurrentYear(), 2025);
    // With the override, Date is the whole day of the fixed clock and Time its fraction, 10.5 / 24
    // = 0.4375 for 10:30.
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2025, 6, 15));
    EXPECT_NEAR(Time(), 10.5 / 24, 1e-9);
    // Clearing the override returns to the system clock, so only lower bounds can be checked.
    SetNowOverride(nullptr);
    EXPECT_GE(CurrentYear(), 2024);  // the real clock again
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
}

TEST_F(Dates, FormatDateTimeTokens) {
    // Tuesday 5 March 2024, 14:07:09.045
    TDateTime v = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    // Quoted text is copied as is, and two quoted pieces side by side simply join, so 'o''clock'
    // gives oclock. The am/pm style markers turn hour 14 into 2, and a letter with no meaning,
    // such as x, stays literal.
    struct {
        const char* fmt;
        const char* text;
    } cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"h:n:s", "14:7:9"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"z", "45"},
        {"hh:mm", "14:07"},  // m after h is minutes
        {"h 'o''clock' m", "14 oclock 7"},
        {"mm", "03"},
        {"h:mm am/pm", "2:07 pm"},
        {"h:mm AM/PM", "2:07 PM"},
        {"h:mm a/p", "2:07 p"},
        {"hh ampm", "02 PM"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"c", "3/5/2024 14:07:09"},
        {"\"day\" d", "day 5"},
        {"'mmm' mmm", "mmm Mar"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"mmm-dd, yyyy", "Mar-05, 2024"},
        {"x", "x"},
        {"", "3/5/2024 14:07:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.fmt, v), c.text) << c.fmt;

    // In 12-hour form hour 0 shows as 12 am and hour 12 as 12 pm.
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(12, 0, 0, 0)), "12 pm");
    // c leaves out the time when the fraction is exactly 0.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/2024");  // no 0:00:00
    // Negative values format through the same decoding as above, so -1.25 is 29 December 1899 at
    // 06:00.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
    // yy keeps the last two digits, with a leading zero.
    EXPECT_EQ(FormatDateTime("yy", EncodeDate(2005, 1, 1)), "05");
}

TEST_F(Dates, FormatDateTimeUsesTheSettings) {
    // In formats, / is replaced by DateSeparator and : by TimeSeparator, as the expected texts
    // below show.
    FormatSettings.DateSeparator = '.';
    FormatSettings.TimeSeparator = '-';
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.LongMonthNames[2] = "M\xC3\xA4rz";
    TDateTime v = EncodeDateTime(2024, 3, 5, 9, 8, 0, 0);
    EXPECT_EQ(FormatDateTime("d/m/yyyy h:nn mmmm", v), "5.3.2024 9-08 M\xC3\xA4rz");
    // DateToStr uses ShortDateFormat and TimeToStr the long time form, both with the changed
    // separators.
    EXPECT_EQ(DateToStr(v), "05.03.2024");
    EXPECT_EQ(TimeToStr(v), "09-08-00");
    // A format that names itself stops instead of going round.
    FormatSettings.ShortDateFormat = "ddddd!";
    // Expanding ddddd reads ShortDateFormat, which holds ddddd again; the expected !! means the
    // expansion ends after two passes, each adding one !.
    EXPECT_EQ(FormatDateTime("ddddd", v), "!!");
}

// The order of day, month and year in ShortDateFormat decides which number is which; leading zeros
// are not required, and spaces around numbers are allowed.
TEST_F(Dates, StrToDateReadsTheShortDateOrder) {
    struct {
        const char* format;
        const char* text;
        int y, m, d;
    } cases[] = {
        {"m/d/yyyy", "3/5/2024", 2024, 3, 5},
        {"m/d/yyyy", " 12 / 31 / 1999 ", 1999, 12, 31},
        {"dd/mm/yyyy", "5/3/2024", 2024, 3, 5},
        {"yyyy/mm/dd", "2024/03/05", 2024, 3, 5},
        {"m/d/yyyy", "7/4", 2025, 7, 4},  // two numbers: this year
        {"d/m/yyyy", "7/4", 2025, 4, 7},
        {"m/d/yyyy", "1/2/3/", 2003, 1, 2},  // a closing separator is allowed
    };
    for (const auto& c : cases) {
        FormatSettings.ShortDateFormat = c.format;
        int y, m, d;
        // StrToDate throws on failure, so a row that did not parse would stop the test at this
        // point.
        DecodeDate(StrToDate(c.text), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.text;
    }
}

TEST_F(Dates, TwoDigitYearsUseTheCenturyWindow) {
    // The clock says 2025: with the window 50 two-digit years lie in 1975..2074.
    struct {
        int window;
        const char* text;
        int year;
    } cases[] = {
        {50, "1/1/74", 2074}, {50, "1/1/75", 1975}, {50, "1/1/99", 1999}, {50, "1/1/00", 2000},
        {50, "1/1/5", 2005},  {0, "1/1/99", 2099},  {0, "1/1/10", 2010},  {50, "1/1/0099", 99},
        {10, "1/1/14", 2114}, {10, "1/1/15", 2015},
    };
    // A four-digit text such as 0099 is taken as written, and one or two digits go through the
    // window. With window 0 they stay in the current century, and with 10 they fall in 2015..2114.
    for (const auto& c : cases) {
        FormatSettings.TwoDigitYearCenturyWindow = c.window;
        EXPECT_EQ(YearOf(StrToDate(c.text)), c.year) << c.window << " " << c.text;
    }
}

TEST_F(Dates, StrToDateRejectsBadTexts) {
    // Rejected: an empty text, a lone number, 30 February, month 13, letters, four parts, trailing
    // text, an overlong number and a separator other than DateSeparator.
    for (const char* bad : {"", "3", "3/", "2/30/2024", "13/1/2024", "a/b/c", "1/2/3/4",
                            "1/2/2024x", "12345/1/1", "1-2-2024"}) {
        TDateTime d = 42;
        EXPECT_FALSE(TryStrToDate(bad, d)) << bad;
        // A failed TryStrToDate leaves the output at its sentinel.
        EXPECT_EQ(d, 42);
    }
    try {
        StrToDate("2/30/2024");
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the whole input text.
        EXPECT_EQ(e.Message(), "'2/30/2024' is not a valid date");
    }
}

TEST_F(Dates, TimesAndDateTimesReadBack) {
    EXPECT_DOUBLE_EQ(StrToTime("14:07"), EncodeTime(14, 7, 0, 0));
    // An am/pm suffix in either case turns 2 PM into hour 14 and 12 AM into hour 0.
    EXPECT_DOUBLE_EQ(StrToTime("2:07:09 PM"), EncodeTime(14, 7, 9, 0));
    EXPECT_DOUBLE_EQ(StrToTime("12:00 am"), 0.0);
    // Digits after the dot count milliseconds directly, so .5 is 5 ms, not 500.
    EXPECT_DOUBLE_EQ(StrToTime("1:02:03.5"), EncodeTime(1, 2, 3, 5));
    // A lone number is read as hours.
    EXPECT_DOUBLE_EQ(StrToTime("7"), EncodeTime(7, 0, 0, 0));
    // With am/pm the hour must be 1 to 12, so 13 PM and 0 AM fail; a separator with nothing after
    // it fails too.
    for (const char* bad : {"", "25:00", "13:00 PM", "0:00 AM", "1:", "1:2:", "x"}) {
        TDateTime t = 0;
        EXPECT_FALSE(TryStrToTime(bad, t)) << bad;
    }
    EXPECT_THROW(StrToTime("25:00"), EConvertError);

    TDateTime v = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    // A value with whole seconds survives DateTimeToStr and StrToDateTime, and a date alone reads
    // back as midnight.
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(v)), v);
    EXPECT_DOUBLE_EQ(StrToDateTime("3/5/2024"), EncodeDate(2024, 3, 5));
    try {
        StrToDateTime("3/5/2024 99:00");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'3/5/2024 99:00' is not a valid date and time");
    }
}

TEST_F(Dates, FileDatesPackToTwoSeconds) {
    TDateTime v = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    int packed = DateTimeToFileDate(v);
    // 9 seconds are stored as 8, the even second below.
    EXPECT_DOUBLE_EQ(FileDateToDateTime(packed), EncodeDateTime(2024, 3, 5, 14, 7, 8, 0));
    // The test expects 1970-01-01 at midnight to pack to 0.
    EXPECT_EQ(DateTimeToFileDate(EncodeDate(1970, 1, 1)), 0);
    EXPECT_EQ(FileDateToDateTime(0), 0);  // month 0 is no date
}
