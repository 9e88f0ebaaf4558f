// SPDX-License-Identifier: MIT
/// @file
/// Dates and times. A TDateTime counts days since 30 December 1899; the fraction is the time
/// of day. Values before that day are negative: the integer part (toward zero) is the day
/// and the absolute fraction the time, so -1.25 is 29 December 1899, 6:00.
/// Years run from 1 to 9999 in the proleptic Gregorian calendar. Decoding functions take
/// int& parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/runtime/SysUtils.h"

namespace kovo {

/// A date and time: days since 30 December 1899, the fraction the time of day.
using TDateTime = double;

constexpr int HoursPerDay = 24;                 ///< hours in a day
constexpr int MinsPerDay = 24 * 60;             ///< minutes in a day
constexpr int SecsPerDay = 24 * 60 * 60;        ///< seconds in a day
constexpr int MSecsPerDay = SecsPerDay * 1000;  ///< milliseconds in a day
/// Days from 1 January 0001 to 30 December 1899.
constexpr int DateDelta = 693594;

/// The lengths of the months: MonthDays[IsLeapYear][month - 1].
extern const int MonthDays[2][12];

/// True for a leap year of the Gregorian calendar.
bool IsLeapYear(int Year);
/// The number of days of the month; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);
/// 365, or 366 in a leap year.
int DaysInAYear(int Year);

///@{
/// The value of a date or a time of day (hours 0..23, minutes and seconds 0..59,
/// milliseconds 0..999). Invalid parts raise EConvertError "Invalid argument to date encode" /
/// "Invalid argument to time encode".
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
///@}
///@{
/// EncodeDate or EncodeTime without the error: false for invalid parts.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
///@}
/// Date and time together; before 1899 the time is subtracted, keeping the rule above.
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
/// EncodeDateTime without the error: false for invalid parts.
bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       TDateTime& Value);

/// A value rounded to the millisecond; one outside years 1..9999 (or NaN) decodes as
/// year, month and day 0.
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
/// Also the day of the week (1 = Sunday); returns whether the year is a leap year.
bool DecodeDateFully(TDateTime Date, int& Year, int& Month, int& Day, int& DOW);
/// The time of day of a value, rounded to the millisecond.
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
/// The date and the time of day of a value (see DecodeDate and DecodeTime).
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec,
                    int& MSec);

/// The clock: the local date and time. SetNowOverride installs a replacement clock (for tests); an
/// empty function restores the real one.
TDateTime Now();
/// Today, with no time (local).
TDateTime Date();
/// The local time of day.
TDateTime Time();
/// The year of Now().
int CurrentYear();
/// Makes Now (and Date, Time, CurrentYear) read Clock; an empty Clock restores the real one.
void SetNowOverride(std::function<TDateTime()> Clock);

///@{
/// The parts of a value, as DecodeDate and DecodeTime give them.
int YearOf(TDateTime Value);
int MonthOf(TDateTime Value);
int DayOf(TDateTime Value);
int HourOf(TDateTime Value);
int MinuteOf(TDateTime Value);
int SecondOf(TDateTime Value);
int MilliSecondOf(TDateTime Value);
///@}
/// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Value);
/// ISO: 1 = Monday ... 7 = Sunday.
int DayOfTheWeek(TDateTime Value);
/// 1 = 1 January.
int DayOfTheYear(TDateTime Value);
///@{
/// ISO 8601 week (weeks start on Monday; week 1 holds the year's first Thursday);
/// AYear receives the year the week belongs to.
int WeekOfTheYear(TDateTime Value);
int WeekOfTheYear(TDateTime Value, int& AYear);
///@}
/// The number of ISO 8601 weeks of Year: 52 or 53.
int WeeksInYear(int Year);

/// Months added (or taken away); the day is cut to the new month's length, the time kept.
TDateTime IncMonth(TDateTime Value, int NumberOfMonths = 1);
/// Years added (or taken away), as IncMonth with 12 months each.
TDateTime IncYear(TDateTime Value, int NumberOfYears = 1);
/// Days added (or taken away).
TDateTime IncDay(TDateTime Value, int NumberOfDays = 1);
/// Whole days from A to B (sign ignored).
int DaysBetween(TDateTime A, TDateTime B);
/// True when both values fall on the same day.
bool SameDate(TDateTime A, TDateTime B);

/// Texts. Format tokens (letters in any case):
/// ~~~
///   c       ShortDateFormat, then " " and LongTimeFormat unless the time is 0:00:00
///   d dd    day 1..31 / 01..31;  ddd dddd  short / long day name;
///   ddddd   ShortDateFormat;  dddddd  LongDateFormat
///   m mm    month 1..12 / 01..12 (minutes right after an h or hh token);
///   mmm mmmm  short / long month name
///   yy yyyy year with 2 / 4 digits;  h hh  hour;  n nn  minute;  s ss  second;
///   z zzz   millisecond 0..999 / 000..999;  t tt  ShortTimeFormat / LongTimeFormat
///   am/pm a/p  12-hour clock with that text in the case written; ampm  TimeAMString /
///           TimePMString (and a 12-hour clock for the hours before them)
///   /  DateSeparator   :  TimeSeparator   "..." and '...' literal text
/// ~~~
/// Any other character stands for itself. An empty format means "c".
std::string FormatDateTime(const std::string& Fmt, TDateTime Value);
/// True when an am/pm marker (AM/PM, A/P, AMPM) follows position From of a FormatDateTime
/// pattern outside quotes: the hours before it are on the 12-hour clock.
bool FormatHasAmPm(const std::string& Fmt, size_t From);
/// FormatDateTime with the given settings instead of the global ones.
std::string FormatDateTime(const std::string& Fmt, TDateTime Value,
                           const TFormatSettings& Settings);

/// What one piece of a formatted date shows: fixed text, or one field of the value.
enum TDateTimePart : uint8_t {
    dpLiteral,    ///< text between fields (separators, quoted text, other characters)
    dpYear,       ///< yyyy
    dpYear2,      ///< yy
    dpMonth,      ///< m, mm
    dpMonthName,  ///< mmm, mmmm
    dpDay,        ///< d, dd
    dpDayName,    ///< ddd, dddd
    dpHour,       ///< h, hh on the 24-hour clock
    dpHour12,     ///< h, hh before an am/pm marker
    dpMinute,     ///< n, nn (and m after h)
    dpSecond,     ///< s, ss
    dpMSec,       ///< z, zzz
    dpAmPm        ///< am/pm, a/p, ampm
};
/// One piece of a formatted date.
struct TDateTimePiece {
    TDateTimePart Part;  ///< which field (or dpLiteral)
    std::string Text;    ///< the piece's text as formatted
};
/// The pieces FormatDateTime puts together, in order (their texts joined are its result), for
/// controls that show a date as separate fields.
std::vector<TDateTimePiece> FormatDateTimePieces(const std::string& Fmt, TDateTime Value,
                                                 const TFormatSettings& Settings);
/// The date as ShortDateFormat writes it.
std::string DateToStr(TDateTime Value);
/// The time as LongTimeFormat writes it.
std::string TimeToStr(TDateTime Value);
/// The value as FormatDateTime "c" writes it.
std::string DateTimeToStr(TDateTime Value);

///@{
/// Reads numbers separated by DateSeparator in the order of ShortDateFormat (day, month
/// and year as its first "d", "m" or "y" says); two numbers are day and month (in the
/// format's order) of the current year. A year of one or two digits is put into the
/// century that the TwoDigitYearCenturyWindow gives: with the window w > 0 the year lies
/// in the hundred years from (current year - w) on; with 0 in the current century.
/// Numbers have at most four digits; blanks around the text are ignored.
/// Failures raise EConvertError "'<s>' is not a valid date".
TDateTime StrToDate(const std::string& S);
TDateTime StrToDate(const std::string& S, const TFormatSettings& Settings);
bool TryStrToDate(const std::string& S, TDateTime& Value);
bool TryStrToDate(const std::string& S, TDateTime& Value, const TFormatSettings& Settings);
///@}
///@{
/// "h[:n[:s[.z]]]" (TimeSeparator) with an optional AM/PM marker (TimeAMString,
/// TimePMString, "AM", "PM"); EConvertError "'<s>' is not a valid time".
TDateTime StrToTime(const std::string& S);
bool TryStrToTime(const std::string& S, TDateTime& Value);
bool TryStrToTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings);
///@}
///@{
/// A date, optionally followed by blanks and a time; EConvertError
/// "'<s>' is not a valid date and time".
TDateTime StrToDateTime(const std::string& S);
bool TryStrToDateTime(const std::string& S, TDateTime& Value);
bool TryStrToDateTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings);
///@}

///@{
/// The packed date and time of file records: bits 25..31 year - 1980, 21..24 month,
/// 16..20 day, 11..15 hour, 5..10 minute, 0..4 second / 2.
int DateTimeToFileDate(TDateTime Value);
TDateTime FileDateToDateTime(int FileDate);
///@}

}  // namespace kovo
