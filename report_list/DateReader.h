// SPDX-License-Identifier: MIT
/// @file
/// The report list's date reader: turns a cell text into a date and time by a date format of
/// letter tokens, for the row editor's date-time pickers (and for anyone who stores dates in
/// a report list in such a format).
///
/// Tokens (case matters): yyyy, yy (year); MMMM, MMM (English month name, abbreviation),
/// MM, M (month); dddd, ddd (English weekday name, abbreviation: checked, not stored),
/// dd, d (day); HH, H (hour); hh, h (hour on the 12-hour clock); mm, m (minute); ss, s
/// (second); tt, t ("am"/"pm", "a"/"p"). Text between '...' quotes (with '' for a quote) and
/// any run of other characters are literals that must stand in the text as written.
/// Decisions:
/// - The two-letter and four-letter number tokens read exactly that many decimal digits
///   ("+1", " 1" or "1x" are no number); "yy" does not check: anything but two digits
///   reads as 0 (a year in the century window's first century).
/// - One-letter number tokens read blanks, a sign and digits of any length (0 without
///   digits; values beyond 9 digits stop growing).
/// - An unclosed quote takes the rest of the format as its literal.
/// - A date before 30 December 1899 gets its time in the host's way (the day counts
///   toward zero, the time as the absolute fraction).
#pragma once

#include <string>

#include "host/runtime/DateUtils.h"

namespace kovo {

/// @name The error codes of ReadDateByFormat.
///@{
constexpr int drOk = 0;           ///< the text follows the format
constexpr int drNoMatch = -1;     ///< a literal (or a token that read nothing) is not there
constexpr int drBadToken = -2;    ///< a letter run that is no token ("yyy", "MMMMM", "sss")
constexpr int drNotANumber = -3;  ///< no number or name where the token needs one
///@}

/// What ReadDateByFormat read.
struct TDateReadResult {
    TDateTime Value = 0;  ///< the date and time; 0 unless Error is drOk
    int Error = drOk;     ///< drOk or one of the negative codes above
};

/// Reads Text by Format from the front, token by token, until Format is used up or an error
/// occurs; text after the last token is ignored. Year, month and day all 0 (none read) give
/// a time of day only. Fields that make no date or time (month 13, a day 0 with a year,
/// hour 24) raise EConvertError saying which field and why.
TDateReadResult ReadDateByFormat(const std::string& Text, const std::string& Format);

/// The same format written in FormatDateTime's tokens (which read case-insensitively, "n"
/// for minutes, "ampm" and "a/p" for the 12-hour markers, "/" and ":" for the separators of
/// the platform): FormatDateTime(DateFormatForHost(F), ReadDateByFormat(T, F).Value) writes
/// a text that ReadDateByFormat(…, F) reads back to the same value. Literals are quoted; a
/// letter run that is no token is kept as a quoted literal.
std::string DateFormatForHost(const std::string& Format);

}  // namespace kovo
