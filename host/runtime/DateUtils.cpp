// SPDX-License-Identifier: MIT
#include "host/runtime/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "host/runtime/Exceptions.h"

namespace kovo {

// Month lengths indexed by [leap][month - 1]; row 1 gives February 29 days.
const int MonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                              {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Gregorian rule: 1900 is not a leap year because it is divisible by 100 but not by 400; 2000 is.
bool IsLeapYear(int Year) {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// An out-of-range month gives 0; TryEncodeDate never gets that far because it checks the month
// first.
int DaysInMonth(int Year, int Month) {
    if (Month < 1 || Month > 12) return 0;
    return MonthDays[IsLeapYear(Year) ? 1 : 0][Month - 1];
}

int DaysInAYear(int Year) {
    return IsLeapYear(Year) ? 366 : 365;
}

// ---------------------------------------------------------------------------------------
// Encoding and decoding

namespace {

// Days since 1 January 0001, that day being 1.
int64_t DayNumber(int Year, int Month, int Day) {
    // Adds the lengths of the year's earlier months to Day, then all days of the earlier years
    // with the leap corrections. 1 January 0001 gives 1 and 1 January 0002 gives 366. The
    // arguments are not validated.
    int64_t days = Day;
    for (int m = 1; m < Month; ++m) days += DaysInMonth(Year, m);
    int64_t i = Year - 1;
    return i * 365 + i / 4 - i / 100 + i / 400 + days;
}

// The inverse of DayNumber; false before 1 January 0001 or after 9999.
bool CivilFromDayNumber(int64_t T, int& Year, int& Month, int& Day) {
    // Cycle lengths in days: one year, four years with a leap day (1461), a century that drops one
    // leap day (36524), and 400 years that put it back (146097).
    constexpr int64_t D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
    if (T <= 0 || T > DayNumber(9999, 12, 31)) {
        Year = Month = Day = 0;
        return false;
    }
    // Zero-based from here, so each quotient counts the whole cycles before the day.
    --T;
    int64_t y = 1 + (T / D400) * 400;
    T %= D400;
    int64_t i = T / D100, d = T % D100;
    // Only the last day of a 400-year cycle, 31 December of a year divisible by 400, yields a
    // fifth century; it is the extra day of the fourth.
    if (i == 4) {
        --i;
        d += D100;
    }
    y += i * 100;
    i = d / D4;
    d %= D4;
    y += i * 4;
    i = d / D1;
    d %= D1;
    // The same holds for the last day of a leap year: 31 December 0004 has T = 1460 here, 1460 /
    // 365 = 4, so it becomes the fourth year with zero-based day 365, that is day 366.
    if (i == 4) {
        --i;
        d += D1;
    }
    y += i;
    Year = static_cast<int>(y);
    // Whole months are subtracted from the zero-based day of the year; the remainder plus one is
    // the day of the month.
    int m = 1;
    while (d >= DaysInMonth(Year, m)) d -= DaysInMonth(Year, m++);
    Month = m;
    Day = static_cast<int>(d) + 1;
    return true;
}

// Days since 1 January 0001 (1-based) and milliseconds of the day, as the classic time
// stamp splits a value: the whole value rounded to the millisecond, the day toward zero,
// the time from the absolute remainder.
struct TTimeStamp {
    int64_t Date = 0;  // 0: not a representable date
    int Time = 0;
};

// Values outside the window, and NaN, leave Date at 0. The value is rounded to milliseconds first,
// so a value within half a millisecond of the next day counts as that day's midnight. The day
// truncates toward zero and the time is the absolute remainder, so -1.25 and 1.25 carry the same
// quarter-day time.
TTimeStamp ToTimeStamp(TDateTime Value) {
    TTimeStamp ts;
    // A little beyond both ends of years 1..9999; everything else is no date.
    if (!(Value > -700000.0 && Value < 3000000.0)) return ts;
    int64_t ms = std::llround(Value * MSecsPerDay);
    ts.Date = ms / MSecsPerDay + DateDelta;
    ts.Time = static_cast<int>((ms < 0 ? -ms : ms) % MSecsPerDay);
    return ts;
}

// Shared by the throwing encoders so they all report the same message.
[[noreturn]] void DateEncodeError() {
    throw EConvertError("Invalid argument to date encode");
}

[[noreturn]] void TimeEncodeError() {
    throw EConvertError("Invalid argument to time encode");
}

}  // namespace

// Every part is checked, including the day against the month length in leap years, before
// DayNumber runs; the day whose number equals DateDelta encodes as 0.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
        Day > DaysInMonth(Year, Month))
        return false;
    Date = static_cast<double>(DayNumber(Year, Month, Day) - DateDelta);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime d = 0;
    if (!TryEncodeDate(Year, Month, Day, d)) DateEncodeError();
    return d;
}

// The result is the milliseconds of the day over MSecsPerDay: hour 12 contributes 43,200,000 ms.
// 23:59:59.999 is the largest time accepted.
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 ||
        MSec > 999)
        return false;
    Time = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime t = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, t)) TimeEncodeError();
    return t;
}

bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       TDateTime& Value) {
    TDateTime d = 0, t = 0;
    if (!TryEncodeDate(Year, Month, Day, d) || !TryEncodeTime(Hour, Min, Sec, MSec, t))
        return false;
    // For dates below 0 the time is subtracted, so the fraction's magnitude carries the time, as
    // ToTimeStamp reads it: day -2 with a quarter day becomes -2.25.
    Value = d >= 0 ? d + t : d - t;
    return true;
}

// Combines the parts as TryEncodeDateTime does, but an invalid date or time throws EConvertError
// instead of returning false.
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec) {
    TDateTime d = EncodeDate(Year, Month, Day);
    TDateTime t = EncodeTime(Hour, Min, Sec, MSec);
    return d >= 0 ? d + t : d - t;
}

// A value outside the supported range sets all three parts to 0 rather than throwing.
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day) {
    CivilFromDayNumber(ToTimeStamp(Date).Date, Year, Month, Day);
}

// Returns whether the year is a leap year, or false when the value cannot be decoded; DOW counts
// from Sunday = 1, because day number 1 gives 1 % 7 + 1 = 2, Monday.
bool DecodeDateFully(TDateTime Date, int& Year, int& Month, int& Day, int& DOW) {
    TTimeStamp ts = ToTimeStamp(Date);
    if (!CivilFromDayNumber(ts.Date, Year, Month, Day)) {
        DOW = 0;
        return false;
    }
    DOW = static_cast<int>(ts.Date % 7) + 1;
    return IsLeapYear(Year);
}

// Splits the millisecond of the day from ToTimeStamp; an undecodable value reads as 00:00:00.000.
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec) {
    int t = ToTimeStamp(Time).Time;
    Hour = t / 3600000;
    Min = t / 60000 % 60;
    Sec = t / 1000 % 60;
    MSec = t % 1000;
}

void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec,
                    int& MSec) {
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
}

// ---------------------------------------------------------------------------------------
// The clock

namespace {

// A function-local static, so the override is constructed on first use; an empty function means
// the system clock.
std::function<TDateTime()>& NowOverride() {
    static std::function<TDateTime()> clock;
    return clock;
}

// Converts wall-clock time to local calendar fields with POSIX localtime_r. A leap second (tm_sec
// 60) is clamped to 59 because TryEncodeTime rejects 60, and the milliseconds come from the same
// reading so all parts agree.
TDateTime SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                      static_cast<int>(ms % 1000));
}

}  // namespace

// Passing an empty function goes back to the system clock.
void SetNowOverride(std::function<TDateTime()> Clock) {
    NowOverride() = std::move(Clock);
}

// Every function in this file that needs the current time reaches the clock through here, so an
// override also steers two-digit years and dates parsed without a year.
TDateTime Now() {
    const auto& clock = NowOverride();
    return clock ? clock() : SystemNow();
}

// trunc drops the time with the same toward-zero rule ToTimeStamp uses for the day.
TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    TDateTime n = Now();
    return n - std::trunc(n);
}

int CurrentYear() {
    return YearOf(Now());
}

// ---------------------------------------------------------------------------------------
// Parts of a value

int YearOf(TDateTime Value) {
    // Each of these accessors decodes the whole value and keeps one part; an undecodable value
    // yields 0.
    int y, m, d;
    DecodeDate(Value, y, m, d);
    return y;
}

int MonthOf(TDateTime Value) {
    int y, m, d;
    DecodeDate(Value, y, m, d);
    return m;
}

int DayOf(TDateTime Value) {
    int y, m, d;
    DecodeDate(Value, y, m, d);
    return d;
}

int HourOf(TDateTime Value) {
    // Time parts of an undecodable value read as 0.
    int h, n, s, ms;
    DecodeTime(Value, h, n, s, ms);
    return h;
}

int MinuteOf(TDateTime Value) {
    int h, n, s, ms;
    DecodeTime(Value, h, n, s, ms);
    return n;
}

int SecondOf(TDateTime Value) {
    int h, n, s, ms;
    DecodeTime(Value, h, n, s, ms);
    return s;
}

int MilliSecondOf(TDateTime Value) {
    int h, n, s, ms;
    DecodeTime(Value, h, n, s, ms);
    return ms;
}

// Numbered 1 = Sunday to 7 = Saturday; 0 when the value is outside the supported range.
int DayOfWeek(TDateTime Value) {
    TTimeStamp ts = ToTimeStamp(Value);
    if (ts.Date <= 0) return 0;
    // Day 1 (1 January 0001) was a Monday.
    return static_cast<int>(ts.Date % 7) + 1;
}

// Remaps to Monday = 1 through Sunday = 7: Sunday's 1 becomes 7 and every other day drops by one.
int DayOfTheWeek(TDateTime Value) {
    int dow = DayOfWeek(Value);
    if (dow == 0) return 0;
    return dow == 1 ? 7 : dow - 1;
}

// 1 January is 1 and 31 December of a leap year is 366; 0 when undecodable.
int DayOfTheYear(TDateTime Value) {
    TTimeStamp ts = ToTimeStamp(Value);
    int y, m, d;
    if (!CivilFromDayNumber(ts.Date, y, m, d)) return 0;
    return static_cast<int>(ts.Date - DayNumber(y, 1, 1)) + 1;
}

int WeekOfTheYear(TDateTime Value, int& AYear) {
    TTimeStamp ts = ToTimeStamp(Value);
    int y, m, d;
    if (!CivilFromDayNumber(ts.Date, y, m, d)) {
        AYear = 0;
        return 0;
    }
    // The week belongs to the year of its Thursday.
    int iso = static_cast<int>((ts.Date - 1) % 7) + 1;  // 1 = Monday
    // Moves to the Thursday of the same Monday-based week: a Friday (iso 5) moves back one day and
    // a Monday forward three. A Friday 1 January therefore lands on 31 December and joins the
    // previous year's last week.
    int64_t thursday = ts.Date + (4 - iso);
    // Near either end of years 1 to 9999 that Thursday can fall outside the range, which yields
    // week 0 and year 0.
    if (!CivilFromDayNumber(thursday, y, m, d)) {
        AYear = 0;
        return 0;
    }
    AYear = y;
    // A Thursday on days 1 to 7 of its year is in week 1, days 8 to 14 in week 2, and so on.
    return static_cast<int>((thursday - DayNumber(y, 1, 1)) / 7) + 1;
}

int WeekOfTheYear(TDateTime Value) {
    int year = 0;
    return WeekOfTheYear(Value, year);
}

// 28 December always lies in the last week of its year, so its week number is the count of weeks,
// 52 or 53. Years outside 1 to 9999 throw from EncodeDate.
int WeeksInYear(int Year) {
    int y = 0;
    return WeekOfTheYear(EncodeDate(Year, 12, 28), y);
}

// ---------------------------------------------------------------------------------------
// Arithmetic

TDateTime IncMonth(TDateTime Value, int NumberOfMonths) {
    int y, m, d;
    DecodeDate(Value, y, m, d);
    if (y == 0) DateEncodeError();
    // Counts months from year 0 so months and years carry together; the floor division keeps
    // negative totals right. January 2020 minus one month gives total 24239, so ny is 2019 and nm
    // is 12.
    int64_t total = int64_t(y) * 12 + (m - 1) + NumberOfMonths;
    int64_t ny = total >= 0 ? total / 12 : (total - 11) / 12;
    int nm = static_cast<int>(total - ny * 12) + 1;
    if (ny < 1 || ny > 9999) DateEncodeError();
    // The day is clamped to the target month: 31 January plus one month gives the last day of
    // February.
    int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    TDateTime date = EncodeDate(static_cast<int>(ny), nm, nd);
    // The time of day is carried as a magnitude and reapplied with the sign rule of
    // EncodeDateTime.
    TDateTime time = std::fabs(Value - std::trunc(Value));
    return date >= 0 ? date + time : date - time;
}

// Goes through months, so 29 February plus one year lands on 28 February.
TDateTime IncYear(TDateTime Value, int NumberOfYears) {
    return IncMonth(Value, NumberOfYears * 12);
}

// Adds whole days to the raw value; the fraction is left as it is.
TDateTime IncDay(TDateTime Value, int NumberOfDays) {
    return Value + NumberOfDays;
}

// Half a millisecond is added before truncating so a difference that floating-point rounding left
// just below a whole day still counts as that day; the order of A and B does not matter.
int DaysBetween(TDateTime A, TDateTime B) {
    return static_cast<int>(std::trunc(std::fabs(A - B) + 0.5 / MSecsPerDay));
}

// Compares day numbers after millisecond rounding, so a time within half a millisecond before
// midnight counts as the next day.
bool SameDate(TDateTime A, TDateTime B) {
    return ToTimeStamp(A).Date == ToTimeStamp(B).Date;
}

// ---------------------------------------------------------------------------------------
// Formatting

namespace {

// ASCII only; every other byte is returned unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Pads with leading zeros up to digits; longer numbers stay whole, so 123 with two digits stays
// "123".
std::string Number(int v, int digits) {
    std::string s = IntToStr(v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, size_t(digits) - s.size(), '0');
    return s;
}

// The length test keeps substr from running past the end; the comparison itself goes through
// CompareText.
bool StartsWithNoCase(const std::string& s, size_t i, std::string_view what) {
    return s.size() - i >= what.size() &&
           CompareText(std::string_view(s).substr(i, what.size()), what) == 0;
}

}  // namespace

// Quoted text is skipped, so in "h 'AM/PM'" the marker does not count. The formatter passes the
// position after an hour token, so only markers later in the format switch that hour to the
// 12-hour form.
bool FormatHasAmPm(const std::string& Fmt, size_t From) {
    char quote = '\0';
    for (size_t i = From; i < Fmt.size(); ++i) {
        char c = Fmt[i];
        if (quote != '\0') {
            if (c == quote) quote = '\0';
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (Upper(c) == 'A' &&
            (StartsWithNoCase(Fmt, i, "AM/PM") || StartsWithNoCase(Fmt, i, "A/P") ||
             StartsWithNoCase(Fmt, i, "AMPM")))
            return true;
    }
    return false;
}

namespace {

// Walks a format token by token and turns it into pieces of text, each saying what it shows.
class TDateFormatter {
  public:
    // Decodes once so every token reads the same parts; an undecodable value leaves all of them 0.
    TDateFormatter(TDateTime Value, const TFormatSettings& Settings) : FSettings(Settings) {
        DecodeDateFully(Value, FYear, FMonth, FDay, FDow);
        DecodeTime(Value, FHour, FMin, FSec, FMSec);
    }

    void Append(const std::string& Fmt, int Level) {
        // Formats may name other formats (ddddd, c, t); two levels are enough for those
        // and keep a format that names itself from going round for ever.
        if (Level > 2) return;
        // The last letter seen decides whether m means month or minute: in "hh:mm" the colon is no
        // letter, so last is still H and mm prints minutes.
        char last = ' ';
        size_t i = 0;
        while (i < Fmt.size()) {
            char starter = Fmt[i];
            char token = Upper(starter);
            if (token >= 'A' && token <= 'Z') {
                if (token == 'M' && last == 'H') token = 'N';
                last = token;
            }
            // A run repeats the same character in the same case, so "Mm" is two runs of one.
            size_t run = 1;
            while (i + run < Fmt.size() && Fmt[i + run] == starter) ++run;
            switch (token) {
                // y and yy print the last two digits of the year; three or more y's print four
                // digits.
                case 'Y':
                    if (run <= 2)
                        Add(dpYear2, Number(FYear % 100, 2));
                    else
                        Add(dpYear, Number(FYear, 4));
                    i += run;
                    break;
                case 'M':
                    // m and mm print the number; mmm uses the short and four or more the long
                    // month name, and names are skipped when the month is 0.
                    if (run == 1)
                        Add(dpMonth, IntToStr(FMonth));
                    else if (run == 2)
                        Add(dpMonth, Number(FMonth, 2));
                    else if (FMonth >= 1)
                        Add(dpMonthName, run == 3 ? FSettings.ShortMonthNames[FMonth - 1]
                                                  : FSettings.LongMonthNames[FMonth - 1]);
                    i += run;
                    break;
                // ddd and dddd print day names indexed from Sunday; five d's insert the short date
                // format and six or more the long one.
                case 'D':
                    if (run == 1)
                        Add(dpDay, IntToStr(FDay));
                    else if (run == 2)
                        Add(dpDay, Number(FDay, 2));
                    else if (run == 5)
                        Append(FSettings.ShortDateFormat, Level + 1);
                    else if (run >= 6)
                        Append(FSettings.LongDateFormat, Level + 1);
                    else if (FDow >= 1)
                        Add(dpDayName, run == 3 ? FSettings.ShortDayNames[FDow - 1]
                                                : FSettings.LongDayNames[FDow - 1]);
                    i += run;
                    break;
                case 'H': {
                    // 0 and 12 both show as 12 in 12-hour form, and 13 shows as 1.
                    const bool twelve = FormatHasAmPm(Fmt, i + run);
                    int hour = FHour;
                    if (twelve) {
                        hour %= 12;
                        if (hour == 0) hour = 12;
                    }
                    Add(twelve ? dpHour12 : dpHour, run == 1 ? IntToStr(hour) : Number(hour, 2));
                    i += run;
                    break;
                }
                case 'N':
                    Add(dpMinute, run == 1 ? IntToStr(FMin) : Number(FMin, 2));
                    i += run;
                    break;
                case 'S':
                    Add(dpSecond, run == 1 ? IntToStr(FSec) : Number(FSec, 2));
                    i += run;
                    break;
                case 'Z':
                    // z and zz print the milliseconds unpadded; zzz and longer pad them to three
                    // digits.
                    Add(dpMSec, run <= 2 ? IntToStr(FMSec) : Number(FMSec, 3));
                    i += run;
                    break;
                case 'T':
                    Append(run == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat,
                           Level + 1);
                    i += run;
                    break;
                // The time follows only when hours, minutes or seconds are non-zero; milliseconds
                // alone do not add it.
                case 'C':
                    Append(FSettings.ShortDateFormat, Level + 1);
                    if (FHour != 0 || FMin != 0 || FSec != 0) {
                        Add(dpLiteral, " ");
                        Append(FSettings.LongTimeFormat, Level + 1);
                    }
                    i += run;
                    break;
                case 'A':
                    i = AmPm(Fmt, i);
                    break;
                case '/':
                    // A zero separator in the settings drops the character altogether.
                    if (FSettings.DateSeparator != '\0')
                        Add(dpLiteral, std::string(1, FSettings.DateSeparator));
                    ++i;
                    break;
                case ':':
                    if (FSettings.TimeSeparator != '\0')
                        Add(dpLiteral, std::string(1, FSettings.TimeSeparator));
                    ++i;
                    break;
                case '\'':
                case '"': {
                    // An unclosed quote takes the rest of the format; i then passes the end and
                    // the loop stops.
                    size_t close = Fmt.find(starter, i + 1);
                    if (close == std::string::npos) close = Fmt.size();
                    Add(dpLiteral, Fmt.substr(i + 1, close - i - 1));
                    i = close + 1;
                    break;
                }
                // Every other character, including letters with no meaning such as x, is copied as
                // written.
                default:
                    Add(dpLiteral, std::string(1, starter));
                    ++i;
                    break;
            }
        }
    }

    std::vector<TDateTimePiece>& Pieces() { return FPieces; }

  private:
    void Add(TDateTimePart Part, std::string Text) {
        FPieces.push_back(TDateTimePiece{Part, std::move(Text)});
    }

    // The marker at Fmt[i] in the case it is written; returns the index after it.
    size_t AmPm(const std::string& Fmt, size_t i) {
        const bool pm = FHour >= 12;
        // AM/PM copies two letters in the case written, the second pair after noon: "am/pm" gives
        // "pm".
        if (StartsWithNoCase(Fmt, i, "AM/PM")) {
            Add(dpAmPm, Fmt.substr(pm ? i + 3 : i, 2));
            return i + 5;
        }
        // A/P shows one letter, also in the case written.
        if (StartsWithNoCase(Fmt, i, "A/P")) {
            Add(dpAmPm, std::string(1, Fmt[pm ? i + 2 : i]));
            return i + 3;
        }
        if (StartsWithNoCase(Fmt, i, "AMPM")) {
            Add(dpAmPm, pm ? FSettings.TimePMString : FSettings.TimeAMString);
            return i + 4;
        }
        // An A that starts no marker is printed as it is.
        Add(dpLiteral, std::string(1, Fmt[i]));
        return i + 1;
    }

    const TFormatSettings& FSettings;
    int FYear = 0, FMonth = 0, FDay = 0, FDow = 0;
    int FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
    std::vector<TDateTimePiece> FPieces;
};

}  // namespace

std::vector<TDateTimePiece> FormatDateTimePieces(const std::string& Fmt, TDateTime Value,
                                                 const TFormatSettings& Settings) {
    TDateFormatter f(Value, Settings);
    // An empty format falls back to c, the date and, unless at midnight, the time.
    f.Append(Fmt.empty() ? std::string("c") : Fmt, 0);
    return std::move(f.Pieces());
}

std::string FormatDateTime(const std::string& Fmt, TDateTime Value,
                           const TFormatSettings& Settings) {
    std::string out;
    for (const TDateTimePiece& piece : FormatDateTimePieces(Fmt, Value, Settings))
        out += piece.Text;
    return out;
}

std::string FormatDateTime(const std::string& Fmt, TDateTime Value) {
    return FormatDateTime(Fmt, Value, FormatSettings);
}

std::string DateToStr(TDateTime Value) {
    return FormatDateTime("ddddd", Value);
}

std::string TimeToStr(TDateTime Value) {
    return FormatDateTime("tt", Value);
}

std::string DateTimeToStr(TDateTime Value) {
    return FormatDateTime("c", Value);
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

// Reads through a reference to the string, so it must not outlive S; FPos only ever moves forward.
class TDateScanner {
  public:
    TDateScanner(const std::string& S, const TFormatSettings& Settings)
        : FS(S), FSettings(Settings) {}

    // Only spaces are skipped, not tabs.
    void Blanks() {
        while (FPos < FS.size() && FS[FPos] == ' ') ++FPos;
    }

    // Up to four digits after blanks.
    bool Number(int& Value, int& Digits) {
        // Stops after four digits, so "12345" reads 1234 and leaves the 5 to break the match
        // later.
        Blanks();
        Value = 0;
        Digits = 0;
        while (FPos < FS.size() && FS[FPos] >= '0' && FS[FPos] <= '9' && Digits < 4) {
            Value = Value * 10 + (FS[FPos++] - '0');
            ++Digits;
        }
        return Digits > 0;
    }

    bool Char(char C) {
        Blanks();
        if (FPos < FS.size() && FS[FPos] == C) {
            ++FPos;
            return true;
        }
        return false;
    }

    bool Text(const std::string& T) {
        Blanks();
        // An empty T never matches, so an empty AM or PM string in the settings falls through to
        // the literal check.
        if (T.empty() || !StartsWithNoCase(FS, FPos, T)) return false;
        FPos += T.size();
        return true;
    }

    bool AtEnd() {
        Blanks();
        return FPos >= FS.size();
    }

    bool Date(TDateTime& Value) {
        // The first Y, M or D in ShortDateFormat decides the field order: "dd/mm/yyyy" gives
        // day-month-year, and a format with none of them falls back to month-day-year.
        enum { doMDY, doDMY, doYMD } order = doMDY;
        for (char c : FSettings.ShortDateFormat) {
            char u = Upper(c);
            if (u == 'Y') {
                order = doYMD;
                break;
            }
            if (u == 'M') {
                order = doMDY;
                break;
            }
            if (u == 'D') {
                order = doDMY;
                break;
            }
        }
        const char sep = FSettings.DateSeparator;
        int n1, l1, n2, l2, n3, l3;
        if (!Number(n1, l1) || !Char(sep) || !Number(n2, l2)) return false;
        int y, m, d;
        if (Char(sep)) {
            if (!Number(n3, l3)) return false;
            int yearDigits;
            switch (order) {
                case doYMD:
                    y = n1, m = n2, d = n3, yearDigits = l1;
                    break;
                case doDMY:
                    y = n3, m = n2, d = n1, yearDigits = l3;
                    break;
                default:
                    y = n3, m = n1, d = n2, yearDigits = l3;
                    break;
            }
            // One or two year digits are placed in the hundred years starting at CurrentYear minus
            // the window. With window 50 and a current year of 2030 the base is 1980: 85 becomes
            // 1985, and 05 becomes 1905, which is below the base and so moves to 2005. With window
            // 0 the current century is used as it is.
            if (yearDigits <= 2) {
                int window = FSettings.TwoDigitYearCenturyWindow;
                int base = CurrentYear() - window;
                y += base / 100 * 100;
                if (window > 0 && y < base) y += 100;
            }
        } else {
            // With only two numbers the current year is used; a year-first format reads them as
            // month then day.
            y = CurrentYear();
            if (order == doDMY) {
                d = n1, m = n2;
            } else {
                m = n1, d = n2;
            }
        }
        // A trailing separator is allowed and ignored.
        Char(sep);  // a separator may close the date
        return TryEncodeDate(y, m, d, Value);
    }

    bool Time(TDateTime& Value) {
        int hour, min = 0, sec = 0, msec = 0, digits;
        if (!Number(hour, digits)) return false;
        if (Char(FSettings.TimeSeparator)) {
            if (!Number(min, digits)) return false;
            if (Char(FSettings.TimeSeparator)) {
                if (!Number(sec, digits)) return false;
                // Milliseconds are read only after seconds, behind the decimal separator.
                if (Char(FSettings.DecimalSeparator) && !Number(msec, digits)) return false;
            }
        }
        int base = -1;
        // AM and PM are matched ignoring case, the settings' strings first, then the literals.
        if (Text(FSettings.TimeAMString) || Text("AM"))
            base = 0;
        else if (Text(FSettings.TimePMString) || Text("PM"))
            base = 12;
        if (base >= 0) {
            // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM
            // becomes 15.
            if (hour == 0 || hour > 12) return false;
            if (hour == 12) hour = 0;
            hour += base;
        }
        return TryEncodeTime(hour, min, sec, msec, Value);
    }

  private:
    const std::string& FS;
    const TFormatSettings& FSettings;
    size_t FPos = 0;
};

}  // namespace

bool TryStrToDate(const std::string& S, TDateTime& Value, const TFormatSettings& Settings) {
    TDateScanner scan(S, Settings);
    TDateTime d = 0;
    // The whole string must be consumed; only trailing spaces may remain.
    if (!scan.Date(d) || !scan.AtEnd()) return false;
    Value = d;
    return true;
}

bool TryStrToDate(const std::string& S, TDateTime& Value) {
    return TryStrToDate(S, Value, FormatSettings);
}

TDateTime StrToDate(const std::string& S, const TFormatSettings& Settings) {
    TDateTime d = 0;
    if (!TryStrToDate(S, d, Settings)) throw EConvertError("'" + S + "' is not a valid date");
    return d;
}

TDateTime StrToDate(const std::string& S) {
    return StrToDate(S, FormatSettings);
}

bool TryStrToTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings) {
    TDateScanner scan(S, Settings);
    TDateTime t = 0;
    if (!scan.Time(t) || !scan.AtEnd()) return false;
    Value = t;
    return true;
}

bool TryStrToTime(const std::string& S, TDateTime& Value) {
    return TryStrToTime(S, Value, FormatSettings);
}

TDateTime StrToTime(const std::string& S) {
    TDateTime t = 0;
    if (!TryStrToTime(S, t)) throw EConvertError("'" + S + "' is not a valid time");
    return t;
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings) {
    TDateScanner scan(S, Settings);
    TDateTime d = 0, t = 0;
    if (!scan.Date(d)) return false;
    // The time is optional: a date followed only by spaces gives midnight.
    if (!scan.AtEnd() && (!scan.Time(t) || !scan.AtEnd())) return false;
    // Joins the parts with the same sign rule as EncodeDateTime.
    Value = d >= 0 ? d + t : d - t;
    return true;
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value) {
    return TryStrToDateTime(S, Value, FormatSettings);
}

TDateTime StrToDateTime(const std::string& S) {
    TDateTime v = 0;
    if (!TryStrToDateTime(S, v)) throw EConvertError("'" + S + "' is not a valid date and time");
    return v;
}

// ---------------------------------------------------------------------------------------
// File dates

int DateTimeToFileDate(TDateTime Value) {
    int y, m, d, h, n, s, ms;
    DecodeDateTime(Value, y, m, d, h, n, s, ms);
    // Years outside 1980 to 2107 do not fit the 7-bit year field and give 0.
    if (y < 1980 || y > 2107) return 0;
    // Fields from the top: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of
    // minute and 5 of seconds halved, so an odd second drops to the even one below.
    uint32_t packed = (uint32_t(y - 1980) << 25) | (uint32_t(m) << 21) | (uint32_t(d) << 16) |
                      (uint32_t(h) << 11) | (uint32_t(n) << 5) | uint32_t(s / 2);
    return static_cast<int>(packed);
}

TDateTime FileDateToDateTime(int FileDate) {
    uint32_t p = static_cast<uint32_t>(FileDate);
    TDateTime v = 0;
    // Each field is masked out and checked by TryEncodeDateTime, so a month or day of 0, or
    // seconds above 59, gives 0.
    if (!TryEncodeDateTime(int(p >> 25) + 1980, int((p >> 21) & 15), int((p >> 16) & 31),
                           int((p >> 11) & 31), int((p >> 5) & 63), int(p & 31) * 2, 0, v))
        return 0;
    return v;
}

}  // namespace kovo
