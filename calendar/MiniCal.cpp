// SPDX-License-Identifier: MIT
// TMiniCal: construction, the date and its parts, navigation, the property setters, the
// holiday list with its index, Easter Sunday and the holiday check.
#include <algorithm>
#include <cstdint>

#include "calendar/MiniCal.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Sizes the fixed-date and caption tables, and is also the smallest row count AppendHoliday grows
// the list to.
constexpr int FixedHolidayCount = 8;
constexpr int MovableHolidayCount = 6;

// Day and month of the fixed holidays, in the order they are loaded.
constexpr int FixedDates[FixedHolidayCount][2] = {{25, 12}, {26, 12}, {1, 1},  {6, 1},
                                                  {15, 8},  {1, 11},  {8, 12}, {1, 5}};

// Captions by language; the lgNeutral row is numbered.
const char* const FixedCaptions[LanguageCount][FixedHolidayCount] = {
    {"H01", "H02", "H03", "H04", "H05", "H06", "H07", "H08"},
    {"Christmas Day", "Boxing Day", "New Year's Day", "Epiphany", "Assumption of Mary",
     "All Saints", "Immaculate Conception", "Labor Day"},
    {"Weihnachten", "Stephanitag", "Neujahrstag", "Hl. Drei K\u00f6nige", "Maria Himmelfahrt",
     "Allerheiligen", "Maria Empf\u00e4ngnis", "Tag der Arbeit"},
    {"No\u00ebl", "Jour de boxe", "Nouvel An Jour", "\u00c9piphanie", "Assomption", "La Toussaint",
     "Immacul\u00e9e Conception", "F\u00eate du Travail"},
    {"Navidad", "D\u00eda de San Esteban", "D\u00eda de A\u00f1o Nuevo", "Epifan\u00eda",
     "Asunci\u00f3n", "D\u00eda de Todos los Santos", "Inmaculada Concepci\u00f3n",
     "D\u00eda del Trabajo"},
};

// Captions of the movable holidays, in the order of TMiniCal::MovableOffsets; lgNeutral
// has none (the caption is made from the offset).
const char* const MovableCaptions[LanguageCount][MovableHolidayCount] = {
    {"", "", "", "", "", ""},
    {"Easter Day", "Easter Monday", "Ascension Day", "Pentecost", "Whit Monday", "Corpus Christi"},
    {"Ostersonntag", "Ostermontag", "Christi Himmelfahrt", "Pfingstsonntag", "Pfingstmontag",
     "Fronleichnam"},
    {"Le jour de P\u00e2ques", "Lundi de P\u00e2ques", "Ascension du Christ",
     "Dimanche de Pentec\u00f4te", "Lundi de Pentec\u00f4te", "Corpus Christi"},
    {"Domingo de Resurrecci\u00f3n", "Lunes de Pascua", "Ascensi\u00f3n de Cristo",
     "Domingo de Pentecost\u00e9s", "Lunes de Pentecost\u00e9s", "Corpus Cristi"},
};

// Neutral captions are made from the day offset against Easter Sunday: an offset of 1 gives "E+1",
// 0 gives "E+0" and -2 gives "E-2", because IntToStr supplies the minus sign itself.
std::string MovableCaption(TLanguage Language, int Index) {
    if (Language != lgNeutral) return MovableCaptions[Language][Index];
    int offset = TMiniCal::MovableOffsets[Index];
    return std::string(offset >= 0 ? "E+" : "E") + IntToStr(offset);
}

// The index key of a day and month, -1 for a pair that is no calendar day.
int IndexKey(int Day, int Month) {
    // Only the ranges are checked, so 31 February still gets a key. Valid keys run from 33 (1
    // January) to 415 (31 December); 25 December gives 32 * 12 + 25 = 409.
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31) return -1;
    return 32 * Month + Day;
}
// One past the highest key (415), so a table of this size can be indexed directly by any key
// IndexKey returns.
constexpr size_t IndexSize = 32 * 13;
// The key of a day and month (IndexKey) in one year.
int64_t DatedKey(int Year, int Key) {
    // Keys are below IndexSize, so each year and key pair maps to its own value: 2024 and key 409
    // give 2024 * 416 + 409 = 842393. The 64-bit product keeps large years from overflowing.
    return int64_t(Year) * int64_t(IndexSize) + Key;
}

// Days in the months before March, April, May and June, counted from 1 March.
constexpr int DaysFromMarch[4] = {0, 31, 61, 92};

}  // namespace

// Worked for 2024: k = 20, p = 15, q = 6, m = 24, s = -13, a = 10, d = 4, r = 0, g = 25, z = 3, o
// = 6. That gives day = 31, so Easter Sunday is 31 March.
void CalcEasterSunday(int Year, int& Day, int& Month) {
    // 64-bit so that no year overflows; C++ division truncates as the rule asks.
    const int64_t y = Year;
    const int64_t k = y / 100;
    const int64_t p = (3 * k + 3) / 4;
    const int64_t q = (8 * k + 13) / 25;
    const int64_t m = 15 + p - q;
    const int64_t s = 2 - p;
    const int64_t a = y % 19;
    const int64_t d = (19 * a + m) % 30;
    const int64_t r = (d + a / 11) / 29;
    const int64_t g = 21 + d - r;
    const int64_t z = 7 - (y + y / 4 + s) % 7;
    const int64_t o = 7 - (g - z) % 7;
    // The day is counted from 1 March; a sum past 31 falls in April, so the result is always a day
    // of March or April.
    int64_t day = g + o;
    Month = 3;
    if (day > 31) {
        day -= 31;
        Month = 4;
    }
    Day = int(day);
}

// ---- construction -------------------------------------------------------------------

TMiniCal::TMiniCal(TComponent* AOwner) : TCustomDrawGrid(AOwner) {
    // Seven entries indexed by TDayOfWeek up to dwSun; the last two entries get a different colour
    // from the first five.
    FDayColors = {0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xBBDDEE, 0xCCEEFF};
    // One slot per IndexKey value, holding the 1-based list row of the first every-year holiday on
    // that day; 0 means none.
    FHDayRepeat.assign(IndexSize, 0);
    SetDefaultDrawing(false);
    SetScrollBars(ssNone);
    SetBorderStyle(bsSingle);
    SetColCount(8);
    SetRowCount(8);
    SetFixedCols(1);
    SetFixedRows(2);
    SetGridLineWidth(1);
    SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goDrawFocusSelected});
    SetDoubleBuffered(true);
    SetShowHint(true);
    // FDate has to be set first, because UpdateCalendar reads it to place the month and select the
    // day.
    FDate = Now();
    LoadFixedHolidays();
    SetBounds(Left(), Top(), 300, 180);
    FitCells();  // also while loading, when SetBounds does not report the resize
    UpdateCalendar();
}

TMiniCal::~TMiniCal() = default;

void TMiniCal::Changed() {
    if (OnChange) OnChange(this);
}

void TMiniCal::UpdateCalendar() {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    // k is the column (1..7, with 0 standing for 7) that day 1 of the month takes. Cell (1, 2)
    // then shows day FMonOfs, so day 1 lands in column k. For example, k = 3 gives FMonOfs = -1,
    // so the first two cells hold days -1 and 0, which CellDate maps to the previous month. When k
    // is 0, FMonOfs is -5 and day 1 lands in column 7.
    const int w = DayOfTheWeek(EncodeDate(y, m, 1));
    const int k = (w - int(F1stDayWeek) + 7) % 7;
    FMonOfs = k == 0 ? -5 : 2 - k;
    SelectDayCell();
    if (FShowHDayHint) {
        std::string caption;
        if (FIndicateHolid && CheckHoliday(y, m, d, caption))
            SetHint(caption);
        else
            SetHint("");
    }
    Invalidate();
}

void TMiniCal::SelectDayCell() {
    // n is never negative, since FMonOfs is at most 1. For example, with FMonOfs = -1 and day 10,
    // n = 11 selects column 5, row 3, which matches CellDate.
    const int n = Day() - FMonOfs;  // cells from (1, 2) to the selected day
    MoveColRow(1 + n % 7, 2 + n / 7, true, true);
}

// ---- the date -----------------------------------------------------------------------

void TMiniCal::SetDate(TDateTime Value) {
    int y, m, d;
    DecodeDate(Value, y, m, d);
    // The check comes before FDate is assigned, so a refused value leaves the date and the grid
    // unchanged.
    if (y < 1)  // NaN and values outside the years 1..9999 decode as year 0
        throw EConvertError(KovoErrorMessage(Name(), "date outside the years 1 to 9999"));
    FDate = Value;
    UpdateCalendar();
    Changed();
}

int TMiniCal::Year() const {
    return YearOf(FDate);
}
int TMiniCal::Month() const {
    return MonthOf(FDate);
}
int TMiniCal::Day() const {
    return DayOf(FDate);
}

void TMiniCal::SetDateParts(int AYear, int AMonth, int ADay) {
    // FDate changes only once EncodeDate has returned; whether a given part combination is
    // accepted is up to EncodeDate.
    FDate = EncodeDate(AYear, AMonth, ADay);
    UpdateCalendar();
    Changed();
}

void TMiniCal::SetYear(int Value) {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    // A negative value keeps the current year. The date is still encoded again and OnChange still
    // fires.
    if (Value >= 0) y = Value;
    SetDateParts(y, m, d);
}

void TMiniCal::SetMonth(int Value) {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    // A value outside the checked range keeps the month. The day is kept as well, whatever the new
    // month's length.
    if (Value >= 0 && Value <= 12) m = Value;
    SetDateParts(y, m, d);
}

void TMiniCal::SetDay(int Value) {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    // The limit is the current month's length, so the day always fits the month it is checked
    // against.
    if (Value >= 0 && Value <= DaysInMonth(y, m)) d = Value;
    SetDateParts(y, m, d);
}

void TMiniCal::NextMonth() {
    int y, m, d, y2, m2, d2;
    DecodeDate(FDate, y, m, d);
    // The day after the month's last day is the first of the next month, which also carries
    // December over into January of the next year. The old day is then clamped to the new month:
    // 31 January 2024 becomes 29 February.
    DecodeDate(EncodeDate(y, m, DaysInMonth(y, m)) + 1, y2, m2, d2);
    SetDate(EncodeDate(y2, m2, std::min(d, DaysInMonth(y2, m2))));
}

void TMiniCal::PrevMonth() {
    int y, m, d, y2, m2, d2;
    DecodeDate(FDate, y, m, d);
    // The day before the 1st is the last day of the previous month, so January steps back into
    // December of the year before.
    DecodeDate(EncodeDate(y, m, 1) - 1, y2, m2, d2);
    SetDate(EncodeDate(y2, m2, std::min(d, DaysInMonth(y2, m2))));
}

void TMiniCal::NextYear() {
    // 29 February is moved to the 28th first, since the next year may have no 29 February. This
    // path fires OnChange twice.
    if (Month() == 2 && Day() == 29) SetDay(28);
    SetYear(Year() + 1);
}

void TMiniCal::PrevYear() {
    if (Month() == 2 && Day() == 29) SetDay(28);
    SetYear(Year() - 1);
}

void TMiniCal::LastDayOfMonth() {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    SetDay(DaysInMonth(y, m));
}

bool TMiniCal::CellDate(int ACol, int ARow, int& AYear, int& AMonth, int& ADay) const {
    // Column 0 and rows 0 and 1 are fixed cells and have no date. The 42 cells can run up to 14
    // days into the next month; days below 1 or past the month's length are wrapped into the
    // neighbouring month.
    if (ACol < 1 || ACol > 7 || ARow < 2 || ARow > 7) return false;
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    d = 7 * (ARow - 2) + FMonOfs + ACol - 1;
    const int days = DaysInMonth(y, m);
    if (d < 1) {
        if (m == 1) {
            m = 12;
            --y;
        } else {
            --m;
        }
        d += DaysInMonth(y, m);
    } else if (d > days) {
        d -= days;
        if (m == 12) {
            m = 1;
            ++y;
        } else {
            ++m;
        }
    }
    AYear = y;
    AMonth = m;
    ADay = d;
    return true;
}

// ---- setters ------------------------------------------------------------------------

void TMiniCal::SetFirstDayOfWeek(TDayOfWeek Value) {
    // Values past dwSun are refused. The grid is rebuilt because the new first day of the week
    // moves every column.
    if (Value > dwSun || !Store(F1stDayWeek, Value)) return;
    UpdateCalendar();
    Changed();
}

void TMiniCal::SetLanguage(TLanguage Value) {
    // The list is reloaded from scratch, so holidays the program added are dropped with the old
    // captions. No OnChange fires.
    if (Value >= LanguageCount || !Store(FLanguage, Value)) return;
    LoadFixedHolidays();
    UpdateCalendar();
}

void TMiniCal::SetIndicateHolidays(bool Value) {
    if (Store(FIndicateHolid, Value)) UpdateCalendar();
}

void TMiniCal::SetShowMovableHolidays(bool Value) {
    if (Store(FShowMovHdays, Value)) UpdateCalendar();
}

void TMiniCal::SetShowHolidayHint(bool Value) {
    if (!Store(FShowHDayHint, Value)) return;
    // The old hint is cleared so that switching the hints off leaves no stale holiday caption
    // behind.
    SetHint("");
    if (Value) SetShowHint(true);
    UpdateCalendar();
}

void TMiniCal::SetMarkToday(bool Value) {
    if (Store(FMarkToday, Value)) Invalidate();
}

void TMiniCal::SetShowMonthShort(bool Value) {
    if (Store(FMonthShort, Value)) Invalidate();
}

void TMiniCal::SetCtl3D(bool Value) {
    if (Store(FCtl3D, Value)) Invalidate();
}

// Each generated setter only invalidates: colours change neither the date nor the selection.
#define KOVO_MINICAL_COLOR_SETTER(Setter, Field) \
    void TMiniCal::Setter(TColor Value) {        \
        if (Store(Field, Value)) Invalidate();   \
    }
KOVO_MINICAL_COLOR_SETTER(SetColorActiveMonth, FColorActMon)
KOVO_MINICAL_COLOR_SETTER(SetColorInactiveMonth, FColorInactMon)
KOVO_MINICAL_COLOR_SETTER(SetColorWeekNoBg, FColorWknBg)
KOVO_MINICAL_COLOR_SETTER(SetColorWeekNoFg, FColorWknFg)
KOVO_MINICAL_COLOR_SETTER(SetColorDayIdBg, FColorDayIdBg)
KOVO_MINICAL_COLOR_SETTER(SetColorDayIdFg, FColorDayIdFg)
KOVO_MINICAL_COLOR_SETTER(SetColorSelectedBg, FColorSelBg)
KOVO_MINICAL_COLOR_SETTER(SetColorSelectedFg, FColorSelFg)
KOVO_MINICAL_COLOR_SETTER(SetColorHolidayBg, FColorHdayBg)
KOVO_MINICAL_COLOR_SETTER(SetColorHolidayFg, FColorHdayFg)
KOVO_MINICAL_COLOR_SETTER(SetColorToday, FColorToday)
#undef KOVO_MINICAL_COLOR_SETTER

TColor TMiniCal::GetDayColors(TDayOfWeek Day) const {
    // Days past dwSun read as colour 0.
    return Day <= dwSun ? FDayColors[Day] : 0;
}

void TMiniCal::SetDayColors(TDayOfWeek Day, TColor Color) {
    if (Day > dwSun) return;
    FDayColors[Day] = Color;
    UpdateCalendar();
    Changed();
}

// ---- holidays -----------------------------------------------------------------------

void TMiniCal::AppendHoliday(int Day, int Mon, int Year, const std::string& Caption) {
    // The list grows by doubling, starting at 8 rows, so adding holidays one at a time is not
    // resized on every call. Rows are 1-based, with columns 1 to 3 holding day, month and year.
    if (FNumHolidays == FHDayList.NrOfRows()) {
        const int rows = std::max(FixedHolidayCount, 2 * FNumHolidays);
        if (!FHDayList.Resize(3, rows)) RaiseKovoError<EKovoError>(this, ReasonNoHeap);
    }
    const int row = FNumHolidays + 1;
    FHDayList.SetVal(1, row, Day);
    FHDayList.SetVal(2, row, Mon);
    FHDayList.SetVal(3, row, Year);
    FHDayCaptions.push_back(Caption);
    FNumHolidays = row;
    // Only the first entry of a day (of a day in one year) can ever match.
    const int key = IndexKey(Day, Mon);
    if (key < 0) return;
    // emplace leaves an existing key in place, so for dated entries too the earlier row stays
    // indexed.
    if (Year == RepeatYear) {
        if (FHDayRepeat[size_t(key)] == 0) FHDayRepeat[size_t(key)] = row;
    } else {
        FHDayDated.emplace(DatedKey(Year, key), row);
    }
}

void TMiniCal::LoadFixedHolidays() {
    // The list is emptied first, so reloading never duplicates the fixed holidays.
    ForgetHolidays();
    for (int i = 0; i < FixedHolidayCount; ++i)
        AppendHoliday(FixedDates[i][0], FixedDates[i][1], RepeatYear, FixedCaptions[FLanguage][i]);
}

void TMiniCal::AddHoliday(int Day, int Mon, int Year, const std::string& Caption) {
    AppendHoliday(Day, Mon, Year, Caption);
    // The grid is refreshed so the hint and marks take in the new day; OnChange does not fire,
    // since the date is unchanged.
    UpdateCalendar();
}

void TMiniCal::AddRepeatHoliday(int Day, int Mon, const std::string& Caption) {
    AddHoliday(Day, Mon, RepeatYear, Caption);
}

void TMiniCal::ForgetHolidays() {
    // Resizing to zero rows; the result is not checked.
    FHDayList.Resize(3, 0);
    FHDayCaptions.clear();
    FNumHolidays = 0;
    std::fill(FHDayRepeat.begin(), FHDayRepeat.end(), 0);
    FHDayDated.clear();
}

void TMiniCal::ClearHolidayList() {
    ForgetHolidays();
    UpdateCalendar();
}

bool TMiniCal::RetrieveHoliday(int HDIndex, int& Day, int& Month, int& Year, bool& IsRepeatHDay,
                               std::string& Description) const {
    // Indices run from 1 up to FNumHolidays in the order the holidays were added; after
    // LoadFixedHolidays the eight fixed ones come first.
    if (HDIndex < 1 || HDIndex > FNumHolidays) return false;
    Day = FHDayList.GetVal(1, HDIndex);
    Month = FHDayList.GetVal(2, HDIndex);
    Year = FHDayList.GetVal(3, HDIndex);
    IsRepeatHDay = Year == RepeatYear;
    Description = FHDayCaptions[size_t(HDIndex - 1)];
    return true;
}

bool TMiniCal::CheckHoliday(int Year, int Month, int Day, std::string& Caption) const {
    Caption.clear();
    const int key = IndexKey(Day, Month);
    int row = 0;
    if (key >= 0) {
        // The earlier of the day's first every-year entry and its first entry for Year.
        row = FHDayRepeat[size_t(key)];
        // A query for RepeatYear itself sees only every-year entries. Otherwise the lower row
        // wins, so the order in which holidays were added decides which caption a day shows.
        if (Year != RepeatYear) {
            const auto dated = FHDayDated.find(DatedKey(Year, key));
            if (dated != FHDayDated.end() && (row == 0 || dated->second < row)) row = dated->second;
        }
    } else {
        // Pairs that are no calendar day are not indexed; a program may still ask.
        for (int r = 1; r <= FNumHolidays && row == 0; ++r) {
            const int y = FHDayList.GetVal(3, r);
            if (FHDayList.GetVal(1, r) == Day && FHDayList.GetVal(2, r) == Month &&
                (y == RepeatYear || y == Year))
                row = r;
        }
    }
    if (row > 0) {
        Caption = FHDayCaptions[size_t(row - 1)];
        return true;
    }
    // Movable holidays are looked up only when no listed holiday matched, only while they are
    // shown, and only for March to June.
    if (!FShowMovHdays || Month < 3 || Month > 6) return false;
    int ed, em;
    CalcEasterSunday(Year, ed, em);
    const int easter = em == 4 ? ed + 31 : ed;  // as a day of March
    // offset is the day's distance from Easter Sunday. For example, in 2024 easter = 31, and 1
    // April gives 1 + 31 - 31 = 1. That date is therefore found if MovableOffsets holds 1.
    const int offset = Day + DaysFromMarch[Month - 3] - easter;
    for (int i = 0; i < MovableHolidayCount; ++i)
        if (offset == MovableOffsets[i]) {
            Caption = MovableCaption(FLanguage, i);
            return true;
        }
    return false;
}

}  // namespace kovo
