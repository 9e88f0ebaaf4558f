// SPDX-License-Identifier: MIT
// The calendar's model: Easter Sunday over the Gregorian centuries, fixed, added and movable
// holidays in every language, the date parts and navigation across month and year ends,
// the placement of day 1 for every first weekday, and the holiday hint.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/calendar/MiniCalFixture.h"

using namespace kovo;
using kovo::testing::CalFixture;
using kovo::testing::TProbeCal;

namespace {

// ---- Easter Sunday ----------------------------------------------------------------------

struct EasterCase {
    int Year, Month, Day;
};

// The table holds 1583, the earliest possible date 22 March (1818, 2285), the latest 25 April
// (1886, 1943, 2038), and century years on both sides of the Gregorian leap rule: 1700, 1800, 1900
// and 2100 are common years, 1600, 2000 and 2400 leap years.
TEST(MiniCalEaster, KnownDatesAcrossTheCenturies) {
    const EasterCase known[] = {
        {1583, 4, 10}, {1600, 4, 2},  {1700, 4, 11}, {1800, 4, 13}, {1818, 3, 22}, {1886, 4, 25},
        {1900, 4, 15}, {1943, 4, 25}, {1954, 4, 18}, {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24},
        {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25}, {2100, 3, 28}, {2200, 4, 6},
        {2285, 3, 22}, {2400, 4, 16}, {3000, 4, 13}, {4000, 4, 9},  {4099, 4, 19},
    };
    for (const EasterCase& c : known) {
        int d = 0, m = 0;
        // The outputs come back day first, then month, the reverse of EasterCase's field order.
        CalcEasterSunday(c.Year, d, m);
        // Packing month and day as month * 100 + day checks both in one assertion and prints one
        // readable number on failure, for example 331 for 31 March 2024.
        EXPECT_EQ(m * 100 + d, c.Month * 100 + c.Day) << c.Year;
    }
}

// An independent way to the same date (the Meeus/Jones/Butcher rule), for every year of
// the range: a Sunday between 22 March and 25 April.
TEST(MiniCalEaster, AgreesWithAnIndependentRuleFrom1583To4099) {
    // 2517 years, each computed twice: once by this inline rule and once by CalcEasterSunday.
    for (int y = 1583; y <= 4099; ++y) {
        // Traced for 2024: a = 10, b = 20, c = 24, d = 5, e = 0.
        const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
        // For 2024: f = 28 / 25 = 1, g = 20 / 3 = 6.
        const int f = (b + 8) / 25, g = (b - f + 1) / 3;
        // For 2024: h = (190 + 20 - 5 - 6 + 15) % 30 = 214 % 30 = 4.
        const int h = (19 * a + b - d - g + 15) % 30;
        const int i = c / 4, k = c % 4;
        // For 2024 with i = 6 and k = 0: l = (32 + 0 + 12 - 4 - 0) % 7 = 40 % 7 = 5.
        const int l = (32 + 2 * e + 2 * i - h - k) % 7;
        // For 2024: m = (10 + 44 + 110) / 451 = 0; m is non-zero only for few years, where it
        // moves the date back by a week.
        const int m = (a + 11 * h + 22 * l) / 451;
        // Dividing h + l - 7m + 114 by 31 gives the month as quotient and the day minus one as
        // remainder; for 2024, 123 / 31 = 3 and 123 % 31 + 1 = 31, so 31 March.
        const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
        int gotDay = 0, gotMonth = 0;
        CalcEasterSunday(y, gotDay, gotMonth);
        // ASSERT stops at the first year that disagrees, so one broken rule does not log thousands
        // of failures.
        ASSERT_EQ(gotMonth * 100 + gotDay, month * 100 + day) << y;
        // DayOfTheWeek counts Monday as 1, so 7 is the Sunday that Easter must fall on.
        ASSERT_EQ(DayOfTheWeek(EncodeDate(y, gotMonth, gotDay)), 7) << y;
    }
}

// For years far outside the Gregorian range there is no date to compare with; only the month is
// checked, which requires the arithmetic to finish at the int limits and still give March or
// April.
TEST(MiniCalEaster, ExtremeYearsDoNotOverflow) {
    for (int y : {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        // Presetting both outputs to 0 makes a call that writes nothing fail the month check.
        int d = 0, m = 0;
        CalcEasterSunday(y, d, m);
        EXPECT_TRUE(m == 3 || m == 4) << y;
    }
}

// ---- holidays ---------------------------------------------------------------------------

using MiniCalHolidays = CalFixture;

// Looks a date up in year, month, day order and returns its caption, or "-" on a miss; no caption
// used in these tests is "-", so the marker cannot be confused with a hit.
std::string Holiday(TMiniCal& Cal, int Y, int M, int D) {
    // The caption starts non-empty so a miss that leaves the output untouched fails the check
    // below.
    std::string caption = "stale";
    if (!Cal.CheckHoliday(Y, M, D, caption)) {
        EXPECT_EQ(caption, "") << "a miss clears the caption";
        return "-";
    }
    return caption;
}

// Each language loads the same eight fixed, yearly repeating holidays in the same order; lgNeutral
// gives plain codes in place of captions.
TEST_F(MiniCalHolidays, FixedHolidaysInEveryLanguage) {
    struct Case {
        TLanguage Language;
        std::vector<std::string> Captions;  // 25/12 26/12 1/1 6/1 15/8 1/11 8/12 1/5
    };
    const Case cases[] = {
        {lgEnglish,
         {"Christmas Day", "Boxing Day", "New Year's Day", "Epiphany", "Assumption of Mary",
          "All Saints", "Immaculate Conception", "Labor Day"}},
        {lgGerman,
         {"Weihnachten", "Stephanitag", "Neujahrstag", "Hl. Drei K\u00f6nige", "Maria Himmelfahrt",
          "Allerheiligen", "Maria Empf\u00e4ngnis", "Tag der Arbeit"}},
        {lgFrench,
         {"No\u00ebl", "Jour de boxe", "Nouvel An Jour", "\u00c9piphanie", "Assomption",
          "La Toussaint", "Immacul\u00e9e Conception", "F\u00eate du Travail"}},
        {lgSpanish,
         {"Navidad", "D\u00eda de San Esteban", "D\u00eda de A\u00f1o Nuevo", "Epifan\u00eda",
          "Asunci\u00f3n", "D\u00eda de Todos los Santos", "Inmaculada Concepci\u00f3n",
          "D\u00eda del Trabajo"}},
        {lgNeutral, {"H01", "H02", "H03", "H04", "H05", "H06", "H07", "H08"}},
    };
    // Pairs are day then month, in the order RetrieveHoliday returns them, and dates[i] belongs to
    // Captions[i].
    const int dates[8][2] = {{25, 12}, {26, 12}, {1, 1}, {6, 1}, {15, 8}, {1, 11}, {8, 12}, {1, 5}};
    for (const Case& c : cases) {
        // Switching to a different language reloads the fixed list, so the count is eight again
        // for each case.
        cal->SetLanguage(c.Language);
        ASSERT_EQ(cal->NumHolidays(), 8);
        for (int i = 0; i < 8; ++i) {
            int d = 0, m = 0, y = 0;
            bool repeat = false;
            std::string text;
            // RetrieveHoliday numbers entries from 1, so index i + 1 reads the i-th fixed holiday.
            ASSERT_TRUE(cal->RetrieveHoliday(i + 1, d, m, y, repeat, text));
            // Day * 100 + month, so 25 December compares as 2512.
            EXPECT_EQ(d * 100 + m, dates[i][0] * 100 + dates[i][1]);
            // A repeating entry stores RepeatYear in place of a year and reports repeat as true.
            EXPECT_EQ(y, TMiniCal::RepeatYear);
            EXPECT_TRUE(repeat);
            EXPECT_EQ(text, c.Captions[size_t(i)]);
            // A common year, a leap year and a year past 2100 must all match a repeating entry;
            // note the helper takes year, month, day while RetrieveHoliday gave day and month.
            for (int year : {1999, 2024, 2101})
                EXPECT_EQ(Holiday(*cal, year, m, d), c.Captions[size_t(i)]) << year;
        }
    }
}

// Six holidays at fixed day offsets from Easter Sunday, with captions in the order of
// MovableOffsets.
TEST_F(MiniCalHolidays, MovableHolidaysFollowEasterInEveryLanguage) {
    struct Case {
        TLanguage Language;
        std::vector<std::string> Captions;  // offsets 0, 1, 39, 49, 50, 60
    };
    const Case cases[] = {
        {lgEnglish,
         {"Easter Day", "Easter Monday", "Ascension Day", "Pentecost", "Whit Monday",
          "Corpus Christi"}},
        {lgGerman,
         {"Ostersonntag", "Ostermontag", "Christi Himmelfahrt", "Pfingstsonntag", "Pfingstmontag",
          "Fronleichnam"}},
        {lgFrench,
         {"Le jour de P\u00e2ques", "Lundi de P\u00e2ques", "Ascension du Christ",
          "Dimanche de Pentec\u00f4te", "Lundi de Pentec\u00f4te", "Corpus Christi"}},
        {lgSpanish,
         {"Domingo de Resurrecci\u00f3n", "Lunes de Pascua", "Ascensi\u00f3n de Cristo",
          "Domingo de Pentecost\u00e9s", "Lunes de Pentecost\u00e9s", "Corpus Cristi"}},
        {lgNeutral, {"E+0", "E+1", "E+39", "E+49", "E+50", "E+60"}},
    };
    // Easter on 22 March (earliest), 31 March, 20 April and 25 April (latest): the holidays
    // fall in every month from March to June.
    for (int year : {1818, 2024, 2025, 2038}) {
        int ed = 0, em = 0;
        // Easter comes from the function tested above, so this test checks the offsets and the
        // captions, not the Easter date itself.
        CalcEasterSunday(year, ed, em);
        const TDateTime easter = EncodeDate(year, em, ed);
        for (const Case& c : cases) {
            cal->SetLanguage(c.Language);
            cal->ClearHolidayList();  // 1 May 1818 (Easter + 40) is Labour Day
            for (int i = 0; i < 6; ++i) {
                int y, m, d;
                // A TDateTime counts days, so adding an offset crosses month ends; for 2024
                // (Easter 31 March) the offsets 1, 39, 49, 50 and 60 give 1 April, 9 May, 19 May,
                // 20 May and 30 May.
                DecodeDate(easter + TMiniCal::MovableOffsets[i], y, m, d);
                EXPECT_EQ(Holiday(*cal, y, m, d), c.Captions[size_t(i)]) << year << " " << i;
            }
            // The days around them are no holidays.
            for (int off : {-1, 2, 38, 40, 48, 51, 59, 61}) {
                int y, m, d;
                DecodeDate(easter + off, y, m, d);
                EXPECT_EQ(Holiday(*cal, y, m, d), "-") << year << " " << off;
            }
        }
    }
}

// Hard-coded dates, independent of CalcEasterSunday: Easter 2024 is 31 March, so Ascension is 9
// May, Corpus Christi 30 May and Easter Monday 1 April.
TEST_F(MiniCalHolidays, GermanDatesOf2024) {
    cal->SetLanguage(lgGerman);
    EXPECT_EQ(Holiday(*cal, 2024, 5, 9), "Christi Himmelfahrt");
    EXPECT_EQ(Holiday(*cal, 2024, 5, 30), "Fronleichnam");
    EXPECT_EQ(Holiday(*cal, 2024, 4, 1), "Ostermontag");
}

TEST_F(MiniCalHolidays, MovableHolidaysCanBeSwitchedOff) {
    // Only the Easter-based holidays are switched off; the fixed list entries still answer.
    cal->SetShowMovableHolidays(false);
    EXPECT_EQ(Holiday(*cal, 2024, 3, 31), "-");
    EXPECT_EQ(Holiday(*cal, 2024, 12, 25), "Christmas Day");
}

TEST_F(MiniCalHolidays, AddedHolidaysOnOneDateOrEveryYear) {
    // AddHoliday takes day, month, year and matches that year alone; AddRepeatHoliday takes day
    // and month and matches every year.
    cal->AddHoliday(3, 10, 2024, "One-off");
    cal->AddRepeatHoliday(14, 2, "Every year");
    cal->AddHoliday(29, 2, 2024, "Leap day");
    // The eight fixed entries plus the three just added.
    EXPECT_EQ(cal->NumHolidays(), 11);
    EXPECT_EQ(Holiday(*cal, 2024, 10, 3), "One-off");
    EXPECT_EQ(Holiday(*cal, 2025, 10, 3), "-");
    EXPECT_EQ(Holiday(*cal, 1900, 2, 14), "Every year");
    EXPECT_EQ(Holiday(*cal, 2024, 2, 29), "Leap day");
    // 2028 is a leap year, so 29 February exists, but the entry belongs to 2024 alone.
    EXPECT_EQ(Holiday(*cal, 2028, 2, 29), "-");

    int d = 0, m = 0, y = 0;
    // repeat starts true so the call must actively write false for a one-off entry.
    bool repeat = true;
    std::string text;
    // Added entries are appended after the eight fixed ones, so the first added holiday is number
    // 9.
    ASSERT_TRUE(cal->RetrieveHoliday(9, d, m, y, repeat, text));
    EXPECT_EQ(d, 3);
    EXPECT_EQ(m, 10);
    EXPECT_EQ(y, 2024);
    EXPECT_FALSE(repeat);
    EXPECT_EQ(text, "One-off");
}

// Lookups walk the list in order and take the first entry whose day, month and year fit;
// Easter-based holidays are checked only when no list entry fits.
TEST_F(MiniCalHolidays, TheListWinsInItsOrderAndBeforeMovableHolidays) {
    // 1 May 2008 is Labour Day and, Easter being on 23 March, Ascension Day too.
    EXPECT_EQ(Holiday(*cal, 2008, 5, 1), "Labor Day");
    // An added holiday on Easter Monday wins over the movable one.
    cal->AddHoliday(1, 4, 2024, "Added");
    // The added entry lies behind the fixed ones in the list, yet it still wins over the movable
    // Easter Monday.
    EXPECT_EQ(Holiday(*cal, 2024, 4, 1), "Added");
    // Easter 2025 is 20 April, so 21 April is Easter Monday; the added entry belongs to 2024 and
    // does not fit.
    EXPECT_EQ(Holiday(*cal, 2025, 4, 21), "Easter Monday");
    // Of two entries on one day the first that fits the year wins.
    cal->AddHoliday(7, 7, 2030, "First");
    cal->AddRepeatHoliday(7, 7, "Second");
    // The one-off for 2030 comes first in the list and wins; in 2031 it does not fit, so the later
    // repeating entry answers.
    EXPECT_EQ(Holiday(*cal, 2030, 7, 7), "First");
    EXPECT_EQ(Holiday(*cal, 2031, 7, 7), "Second");
    cal->AddRepeatHoliday(8, 8, "Every year, first");
    cal->AddHoliday(8, 8, 2030, "2030, later");
    cal->AddHoliday(8, 8, 2030, "2030, last");
    cal->AddHoliday(9, 8, 2030, "2030 only");
    cal->AddHoliday(9, 8, 2030, "2030 again");
    // Here the repeating entry was added first and so beats both one-offs for 2030.
    EXPECT_EQ(Holiday(*cal, 2030, 8, 8), "Every year, first");
    // Two one-offs on the same date and year: the earlier one wins.
    EXPECT_EQ(Holiday(*cal, 2030, 8, 9), "2030 only");
    EXPECT_EQ(Holiday(*cal, 2031, 8, 9), "-");
}

TEST_F(MiniCalHolidays, PairsThatAreNoCalendarDayAreFoundToo) {
    // Entries are stored and matched as plain number pairs, so a day 40 of month 13 is found again
    // by the same numbers.
    cal->AddRepeatHoliday(40, 13, "Odd");
    EXPECT_EQ(Holiday(*cal, 2024, 13, 40), "Odd");
    // Zeros match no entry.
    EXPECT_EQ(Holiday(*cal, 2024, 0, 0), "-");
}

TEST_F(MiniCalHolidays, ClearingAndChangingTheLanguage) {
    cal->AddRepeatHoliday(14, 2, "Mine");
    // Clearing removes the fixed entries as well as the added ones.
    cal->ClearHolidayList();
    EXPECT_EQ(cal->NumHolidays(), 0);
    EXPECT_EQ(Holiday(*cal, 2024, 12, 25), "-");
    EXPECT_EQ(Holiday(*cal, 2024, 3, 31), "Easter Day") << "movable holidays are no list entries";

    cal->AddRepeatHoliday(14, 2, "Mine");
    // A new language reloads the eight fixed entries, and the added entry is gone.
    cal->SetLanguage(lgFrench);
    EXPECT_EQ(cal->NumHolidays(), 8);
    EXPECT_EQ(Holiday(*cal, 2024, 2, 14), "-") << "a new language drops added holidays";
    EXPECT_EQ(Holiday(*cal, 2024, 12, 25), "No\u00ebl");
    cal->AddRepeatHoliday(14, 2, "Mine");
    // Setting the current language again reloads nothing, so the added entry is kept and the count
    // is nine.
    cal->SetLanguage(lgFrench);  // unchanged: nothing reloaded
    EXPECT_EQ(cal->NumHolidays(), 9);
    cal->SetLanguage(TLanguage(9));  // no such language
    // A language value outside the enumeration is ignored: language and list stay as they were.
    EXPECT_EQ(cal->Language(), lgFrench);
    EXPECT_EQ(cal->NumHolidays(), 9);
}

// Index 0, a negative one, one past the last entry and a far one are all rejected.
TEST_F(MiniCalHolidays, RetrieveHolidayOutsideTheListLeavesTheOutputsAlone) {
    for (int index : {0, -1, 9, 1000}) {
        // All three outputs start at -7, so their sum of -21 shows in one check that none was
        // written.
        int d = -7, m = -7, y = -7;
        bool repeat = true;
        std::string text = "keep";
        EXPECT_FALSE(cal->RetrieveHoliday(index, d, m, y, repeat, text)) << index;
        EXPECT_EQ(d + m + y, -21);
        EXPECT_TRUE(repeat);
        EXPECT_EQ(text, "keep");
    }
}

// The list is cleared first, so entry numbers equal i + 1 and no fixed holiday lies among the
// 5000.
TEST_F(MiniCalHolidays, ManyHolidaysKeepTheirOrderAndCaptions) {
    cal->ClearHolidayList();
    // i % 28 keeps each day valid in every month, and years 1000 to 5999 differ for each entry, so
    // each matches only its own date.
    for (int i = 0; i < 5000; ++i)
        cal->AddHoliday(1 + i % 28, 1 + i % 12, 1000 + i, "h" + IntToStr(i));
    EXPECT_EQ(cal->NumHolidays(), 5000);
    // For i = 4321: year 5321, month 1 + 4321 % 12 = 2, day 1 + 4321 % 28 = 10, so 10 February
    // 5321.
    EXPECT_EQ(Holiday(*cal, 1000 + 4321, 1 + 4321 % 12, 1 + 4321 % 28), "h4321");
    int d, m, y;
    bool repeat;
    std::string text;
    // The last entry is number 5000, added with i = 4999 and year 1000 + 4999 = 5999.
    ASSERT_TRUE(cal->RetrieveHoliday(5000, d, m, y, repeat, text));
    EXPECT_EQ(text, "h4999");
    EXPECT_EQ(y, 5999);
}

// Selecting a holiday puts its caption into the hint and turns ShowHint on; a date without a
// holiday empties the hint.
TEST_F(MiniCalHolidays, TheHintShowsTheSelectedHoliday) {
    Show(2024, 12, 25);
    EXPECT_EQ(cal->Hint(), "Christmas Day");
    EXPECT_TRUE(cal->ShowHint());
    Show(2024, 12, 27);
    EXPECT_EQ(cal->Hint(), "");
    Show(2024, 5, 30);
    // Easter 2024 plus 60 days is 30 May.
    EXPECT_EQ(cal->Hint(), "Corpus Christi");
    cal->SetIndicateHolidays(false);
    // Turning holiday indication off empties the hint at once.
    EXPECT_EQ(cal->Hint(), "") << "holidays not shown, no hint";
    cal->SetIndicateHolidays(true);
    cal->SetShowHolidayHint(false);
    // Turning the holiday hint off empties it too.
    EXPECT_EQ(cal->Hint(), "");
    cal->SetHint("the program's own");
    Show(2024, 12, 25);
    // With the holiday hint off, a later date change leaves a hint set by the program as it is.
    EXPECT_EQ(cal->Hint(), "the program's own") << "the hint is left alone when off";
    cal->SetShowHint(false);
    cal->SetShowHolidayHint(true);
    // Turning the holiday hint back on turns ShowHint on again and shows the caption of the date
    // already selected.
    EXPECT_TRUE(cal->ShowHint());
    EXPECT_EQ(cal->Hint(), "Christmas Day");
}

// ---- the date and its parts --------------------------------------------------------------

using MiniCalDate = CalFixture;

// A second calendar built without a handle; Now is fixed by the fixture, so the default date can
// be compared exactly.
TEST_F(MiniCalDate, ConstructionDefaults) {
    TProbeCal fresh(nullptr);
    EXPECT_EQ(fresh.Date(), Now());
    EXPECT_EQ(fresh.Width(), 300);
    EXPECT_EQ(fresh.Height(), 180);
    // Eight columns and rows: column 0 holds week numbers, row 0 the buttons and title, row 1 the
    // weekday names, so one fixed column and two fixed rows.
    EXPECT_EQ(fresh.ColCount(), 8);
    EXPECT_EQ(fresh.RowCount(), 8);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.FixedRows(), 2);
    EXPECT_FALSE(fresh.DefaultDrawing());
    EXPECT_EQ(fresh.ScrollBars(), ssNone);
    EXPECT_FALSE(fresh.Options().contains(goRangeSelect));
    EXPECT_TRUE(fresh.Options().contains(goDrawFocusSelected));
    EXPECT_EQ(fresh.FirstDayOfWeek(), dwMon);
    EXPECT_EQ(fresh.Language(), lgEnglish);
    EXPECT_TRUE(fresh.AutoSwitch() && fresh.IndicateHolidays() && fresh.ShowMovableHolidays() &&
                fresh.ShowHolidayHint() && fresh.MarkToday() && fresh.ShowMonthShort() &&
                fresh.Ctl3D());
    EXPECT_EQ(fresh.NumHolidays(), 8);
    EXPECT_EQ(fresh.ColorActiveMonth(), 0x000000u);
    EXPECT_EQ(fresh.ColorInactiveMonth(), 0xC0C0C0u);
    EXPECT_EQ(fresh.ColorWeekNoBg(), 0xC0C0C0u);
    EXPECT_EQ(fresh.ColorWeekNoFg(), 0x000000u);
    EXPECT_EQ(fresh.ColorDayIdBg(), 0xC0C0C0u);
    EXPECT_EQ(fresh.ColorDayIdFg(), 0x000000u);
    EXPECT_EQ(fresh.ColorSelectedBg(), 0xD0A040u);
    EXPECT_EQ(fresh.ColorSelectedFg(), 0xFFFFFFu);
    EXPECT_EQ(fresh.ColorHolidayBg(), 0x9BD8F1u);
    EXPECT_EQ(fresh.ColorHolidayFg(), 0x0000C0u);
    EXPECT_EQ(fresh.ColorToday(), 0x0000FFu);
    const TColor days[7] = {0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xBBDDEE, 0xCCEEFF};
    // The expected colours are indexed by the TDayOfWeek value, which assumes dwMon is 0 and dwSun
    // is 6.
    for (int w = dwMon; w <= dwSun; ++w) EXPECT_EQ(fresh.GetDayColors(TDayOfWeek(w)), days[w]);
    // A value past the last weekday yields 0.
    EXPECT_EQ(fresh.GetDayColors(TDayOfWeek(7)), 0u);
}

// Out-of-range parts leave the date as it is, yet each call still fires OnChange once, even
// setting the date to itself.
TEST_F(MiniCalDate, PartSettersKeepPartsOutsideTheirRangeAndStillReport) {
    struct Case {
        const char* Name;
        std::function<void(TMiniCal&)> Set;
        const char* Expected;
    };
    const Case cases[] = {
        {"month 13", [](TMiniCal& c) { c.SetMonth(13); }, "2024-05-15"},
        {"month -1", [](TMiniCal& c) { c.SetMonth(-1); }, "2024-05-15"},
        {"month 2", [](TMiniCal& c) { c.SetMonth(2); }, "2024-02-15"},
        {"day 32", [](TMiniCal& c) { c.SetDay(32); }, "2024-05-15"},
        {"day 31", [](TMiniCal& c) { c.SetDay(31); }, "2024-05-31"},
        {"day -3", [](TMiniCal& c) { c.SetDay(-3); }, "2024-05-15"},
        {"year -5", [](TMiniCal& c) { c.SetYear(-5); }, "2024-05-15"},
        {"year 1999", [](TMiniCal& c) { c.SetYear(1999); }, "1999-05-15"},
        {"same date", [](TMiniCal& c) { c.SetDate(c.Date()); }, "2024-05-15"},
    };
    for (const Case& c : cases) {
        // Show resets the change counter, so each case counts only its own setter.
        Show(2024, 5, 15);
        c.Set(*cal);
        EXPECT_EQ(Ymd(), c.Expected) << c.Name;
        EXPECT_EQ(changes, 1) << c.Name;
    }
}

// Parts that are in range on their own but together make no valid date raise EConvertError and
// fire nothing.
TEST_F(MiniCalDate, PartsThatMakeNoDateRaiseAndKeepTheDate) {
    struct Case {
        const char* Name;
        int Y, M, D;
        std::function<void(TMiniCal&)> Set;
    };
    const Case cases[] = {
        {"day 0", 2024, 5, 15, [](TMiniCal& c) { c.SetDay(0); }},
        {"month 0", 2024, 5, 15, [](TMiniCal& c) { c.SetMonth(0); }},
        {"year 0", 2024, 5, 15, [](TMiniCal& c) { c.SetYear(0); }},
        {"year 10000", 2024, 5, 15, [](TMiniCal& c) { c.SetYear(10000); }},
        {"29 Feb in a common year", 2024, 2, 29, [](TMiniCal& c) { c.SetYear(2023); }},
        {"31 May to June", 2024, 5, 31, [](TMiniCal& c) { c.SetMonth(6); }},
        {"past the last year", 9999, 12, 15, [](TMiniCal& c) { c.NextMonth(); }},
        {"before the first year", 1, 1, 15, [](TMiniCal& c) { c.PrevYear(); }},
    };
    for (const Case& c : cases) {
        Show(c.Y, c.M, c.D);
        const TDateTime before = cal->Date();
        EXPECT_THROW(c.Set(*cal), EConvertError) << c.Name;
        EXPECT_EQ(cal->Date(), before) << c.Name;
        EXPECT_EQ(changes, 0) << c.Name;
    }
}

// NaN, infinity and day counts far outside years 1 to 9999 are refused with a message that names
// the component ("Cal", set by the fixture).
TEST_F(MiniCalDate, DatesOutsideTheYearsOfTheHostAreRefused) {
    Show(2024, 5, 15);
    for (double bad : {std::nan(""), -1e9, 1e9, std::numeric_limits<double>::infinity()}) {
        try {
            cal->SetDate(bad);
            // Reached only when SetDate did not throw.
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Component \"Cal\": date outside the years 1 to 9999");
        }
    }
    EXPECT_EQ(Ymd(), "2024-05-15");
    EXPECT_EQ(changes, 0);
}

TEST_F(MiniCalDate, TheTimeOfDayStaysWithDateAndGoesWithTheParts) {
    // SetDate keeps the fraction of the day as given.
    cal->SetDate(EncodeDate(2024, 5, 15) + 0.75);
    EXPECT_DOUBLE_EQ(cal->Date(), EncodeDate(2024, 5, 15) + 0.75);
    // Setting a part rebuilds the date from year, month and day, so the time is lost and 16 May
    // starts at midnight.
    cal->SetDay(16);
    EXPECT_DOUBLE_EQ(cal->Date(), EncodeDate(2024, 5, 16));
}

// Month steps keep the day where it exists and clamp it to the last day of the target month
// otherwise; year steps do the same for 29 February.
TEST_F(MiniCalDate, NavigationOverMonthAndYearEnds) {
    struct Case {
        int Y, M, D;
        const char* Op;
        std::function<void(TMiniCal&)> Go;
        const char* Expected;
        int Changes;
    };
    auto next = [](TMiniCal& c) { c.NextMonth(); };
    auto prev = [](TMiniCal& c) { c.PrevMonth(); };
    auto nextY = [](TMiniCal& c) { c.NextYear(); };
    auto prevY = [](TMiniCal& c) { c.PrevYear(); };
    auto last = [](TMiniCal& c) { c.LastDayOfMonth(); };
    const Case cases[] = {
        {2024, 3, 31, "PrevMonth", prev, "2024-02-29", 1},
        {2023, 3, 31, "PrevMonth", prev, "2023-02-28", 1},
        {2024, 1, 15, "PrevMonth", prev, "2023-12-15", 1},
        {2024, 1, 31, "NextMonth", next, "2024-02-29", 1},
        {2024, 5, 31, "NextMonth", next, "2024-06-30", 1},
        {2024, 12, 15, "NextMonth", next, "2025-01-15", 1},
        {2024, 2, 29, "NextYear", nextY, "2025-02-28", 2},
        {2024, 2, 29, "PrevYear", prevY, "2023-02-28", 2},
        {2023, 2, 28, "NextYear", nextY, "2024-02-28", 1},
        {2024, 12, 31, "NextYear", nextY, "2025-12-31", 1},
        {2023, 2, 10, "LastDayOfMonth", last, "2023-02-28", 1},
        {2024, 2, 10, "LastDayOfMonth", last, "2024-02-29", 1},
        {9999, 11, 30, "NextMonth", next, "9999-12-30", 1},
        {1, 2, 28, "PrevMonth", prev, "0001-01-28", 1},
    };
    for (const Case& c : cases) {
        Show(c.Y, c.M, c.D);
        c.Go(*cal);
        EXPECT_EQ(Ymd(), c.Expected) << c.Y << "-" << c.M << "-" << c.D << " " << c.Op;
        EXPECT_EQ(changes, c.Changes) << c.Op;
    }
}

// Only the first weekday and the weekday colours fire OnChange; a repeated or out-of-range value
// fires nothing.
TEST_F(MiniCalDate, SettersThatReportAChange) {
    cal->SetFirstDayOfWeek(dwSun);
    EXPECT_EQ(changes, 1);
    cal->SetFirstDayOfWeek(dwSun);
    cal->SetFirstDayOfWeek(TDayOfWeek(7));
    EXPECT_EQ(changes, 1) << "unchanged or no weekday: nothing";
    EXPECT_EQ(cal->FirstDayOfWeek(), dwSun);
    cal->SetDayColors(dwSat, clRed);
    EXPECT_EQ(cal->GetDayColors(dwSat), clRed);
    EXPECT_EQ(changes, 2);
    cal->SetDayColors(TDayOfWeek(7), clRed);
    EXPECT_EQ(changes, 2);
    cal->SetLanguage(lgGerman);
    cal->SetColorToday(clLime);
    cal->SetIndicateHolidays(false);
    cal->AddRepeatHoliday(1, 2, "x");
    EXPECT_EQ(changes, 2) << "appearance and holidays are no change of the date";
}

// ---- placement of day 1 -----------------------------------------------------------------

using MiniCalPlacement = CalFixture;

// For every first weekday and months whose day 1 falls on each weekday: the 42 day cells
// show consecutive dates, day 1 in row 2, each under the weekday its column names, and the
// grid's current cell is the selected day.
TEST_F(MiniCalPlacement, EveryFirstWeekdayAndEveryWeekdayOfDayOne) {
    // 1 Jan 2024 Mon, 1 Oct Tue, 1 May Wed, 1 Feb Thu, 1 Mar Fri, 1 Jun Sat, 1 Sep Sun.
    for (int fdw = dwMon; fdw <= dwSun; ++fdw) {
        // Placement must hold for every first weekday, and for each the seven months below put day
        // 1 on every weekday.
        cal->SetFirstDayOfWeek(TDayOfWeek(fdw));
        for (int month : {1, 10, 5, 2, 3, 6, 9}) {
            Show(2024, month, 17);
            TDateTime previous = 0;
            // Rows 2 to 7 and columns 1 to 7 are the 42 day cells.
            for (int r = 2; r <= 7; ++r)
                for (int c = 1; c <= 7; ++c) {
                    int y, m, d;
                    ASSERT_TRUE(cal->CellDate(c, r, y, m, d));
                    const TDateTime shown = EncodeDate(y, m, d);
                    // The first cell has no predecessor, so the consecutive check starts at the
                    // second.
                    if (r > 2 || c > 1) {
                        EXPECT_EQ(shown, previous + 1);
                    }
                    previous = shown;
                    // DayOfTheWeek counts Monday as 1 while dwMon is 0, hence the -1; +7 keeps the
                    // left side non-negative. For May 2024 with Monday first, 1 May is a
                    // Wednesday: (3 - 1 - 0 + 7) % 7 = 2, so column 3.
                    EXPECT_EQ((DayOfTheWeek(shown) - 1 - fdw + 7) % 7, c - 1);
                    if (m == month && d == 1) {
                        // Day 1 is always in row 2, even in the last column, so no week of the
                        // shown month is left out.
                        EXPECT_EQ(r, 2) << fdw << " " << month;
                    }
                    // Show selected the 17th, and the grid's current cell must sit on it.
                    if (m == month && d == 17) {
                        EXPECT_EQ(cal->Col(), c);
                        EXPECT_EQ(cal->Row(), r);
                    }
                }
        }
    }
    int y, m, d;
    // Column 0 (week numbers) and row 1 (weekday names) have no date.
    EXPECT_FALSE(cal->CellDate(0, 2, y, m, d));
    EXPECT_FALSE(cal->CellDate(1, 1, y, m, d));
    // Column 8 lies past the eighth column.
    EXPECT_FALSE(cal->CellDate(8, 2, y, m, d));
}

TEST_F(MiniCalPlacement, DayOneOnTheFirstAndOnTheLastWeekday) {
    struct Case {
        TDayOfWeek First;
        int Month;  // of 2024
        // Col is the expected column of day 1; in each case here MonOfs is 2 minus that column.
        int Col, MonOfs;
    };
    const Case cases[] = {
        {dwMon, 1, 1, 1},                       // Monday under Monday
        {dwMon, 9, 7, -5},                      // Sunday, the last column
        {dwSun, 9, 1, 1},  {dwSun, 6, 7, -5},   // Saturday
        {dwWed, 5, 1, 1},  {dwWed, 10, 7, -5},  // Tuesday
    };
    for (const Case& c : cases) {
        cal->SetFirstDayOfWeek(c.First);
        Show(2024, c.Month, 1);
        int y, m, d;
        ASSERT_TRUE(cal->CellDate(c.Col, 2, y, m, d));
        EXPECT_EQ(m * 100 + d, c.Month * 100 + 1) << int(c.First) << " " << c.Month;
        EXPECT_EQ(cal->MonOfs(), c.MonOfs);
    }
}

TEST_F(MiniCalPlacement, NeighbouringMonthsAcrossTheYearEnd) {
    // 42 cells from 1 January end at 1 January + 41 days = 11 February.
    Show(2024, 1, 10);  // Monday 1 January: row 2 starts with it, so row 7 shows February
    int y, m, d;
    ASSERT_TRUE(cal->CellDate(7, 7, y, m, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(y, m, d)), "2024-02-11");
    // Day 1 in column 5, so the row starts four days earlier; 1 December + 37 days is 7 January
    // 2024.
    Show(2023, 12, 10);  // Friday 1 December: the row starts with 27 November
    ASSERT_TRUE(cal->CellDate(1, 2, y, m, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(y, m, d)), "2023-11-27");
    ASSERT_TRUE(cal->CellDate(7, 7, y, m, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(y, m, d)), "2024-01-07");
    cal->SetFirstDayOfWeek(dwSat);
    Show(2022, 1, 10);  // Saturday 1 January under Saturday: 31 December never shows
    ASSERT_TRUE(cal->CellDate(1, 2, y, m, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(y, m, d)), "2022-01-01");
    // Changing the first weekday moves the cells without another Show: Saturday is now column 7,
    // so the row starts six days earlier.
    cal->SetFirstDayOfWeek(dwSun);  // now the week starts with 26 December 2021
    ASSERT_TRUE(cal->CellDate(1, 2, y, m, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(y, m, d)), "2021-12-26");
}

}  // namespace
