// SPDX-License-Identifier: MIT
#include "report_list/DateReader.h"

#include <cstdint>

#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"
#include "host/runtime/Utf8.h"
#include "report_list/LeadingNumber.h"

namespace kovo {

namespace {

const char* const MonthNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};
const char* const DayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};

bool IsTokenLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'h' || c == 'H' || c == 'm' || c == 's' ||
           c == 't';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// True when Text begins with Name, ignoring the case of ASCII letters.
bool StartsWithNoCase(const std::string& Text, const std::string& Name) {
    if (Text.size() < Name.size()) return false;
    for (size_t i = 0; i < Name.size(); ++i)
        if (Lower(Text[i]) != Lower(Name[i])) return false;
    return true;
}

// One token of a date format: a run of one letter, or literal text.
struct TToken {
    bool Letter = false;
    char Ch = 0;       // the letter
    size_t Count = 0;  // the run's length
    std::string Text;  // a literal's text (quotes removed)
};

// Takes the next token from the front of Format (which must not be empty).
TToken NextToken(const std::string& Format, size_t& Pos) {
    TToken t;
    const char c = Format[Pos];
    if (IsTokenLetter(c)) {
        t.Letter = true;
        t.Ch = c;
        while (Pos < Format.size() && Format[Pos] == c) ++Pos, ++t.Count;
    } else if (c == '\'') {
        ++Pos;
        while (Pos < Format.size()) {
            if (Format[Pos] == '\'') {
                if (Pos + 1 < Format.size() && Format[Pos + 1] == '\'') {
                    t.Text += '\'';
                    Pos += 2;
                    continue;
                }
                ++Pos;
                break;
            }
            t.Text += Format[Pos++];
        }
    } else {
        while (Pos < Format.size() && !IsTokenLetter(Format[Pos]) && Format[Pos] != '\'')
            t.Text += Format[Pos++];
    }
    return t;
}

// Exactly Digits decimal digits at the front of Text; false when they are not there.
bool ReadFixedDigits(const std::string& Text, size_t Digits, int& Value) {
    if (Text.size() < Digits) return false;
    int v = 0;
    for (size_t i = 0; i < Digits; ++i) {
        if (Text[i] < '0' || Text[i] > '9') return false;
        v = v * 10 + (Text[i] - '0');
    }
    Value = v;
    return true;
}

// Bytes of the first N characters (code points) of Text.
size_t CharBytes(const std::string& Text, size_t N) {
    size_t i = 0;
    while (N-- > 0 && i < Text.size()) Utf8Next(Text, i);
    return i;
}

}  // namespace

TDateReadResult ReadDateByFormat(const std::string& Text, const std::string& Format) {
    // Text stays whole for the error messages; this copy is cut from the front as each token takes
    // its part.
    std::string text = Text;
    // A field that no token reads stays 0, so a format without time tokens gives midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // beforeNoon starts true, so an 'h' format without 't' reads every hour as before noon: "12"
    // becomes hour 0.
    bool twelveHour = false, beforeNoon = true;
    int error = drOk;
    size_t fpos = 0;
    // The first error ends the loop; whatever text is left after the last token is never looked
    // at.
    while (fpos < Format.size() && error == drOk) {
        TToken t = NextToken(Format, fpos);
        size_t used = 0;  // bytes of text the token took
        bool matched = true;
        // When this is set, the token's letters must then stand in the text as literal text.
        bool readNothing = false;  // a number token found no blank, sign or digit
        if (t.Letter) {
            int* field = nullptr;
            switch (t.Ch) {
                case 'y':
                    field = &year;
                    break;
                case 'M':
                    field = &month;
                    break;
                case 'd':
                    field = &day;
                    break;
                case 'h':
                case 'H':
                    field = &hour;
                    break;
                case 'm':
                    field = &minute;
                    break;
                case 's':
                    field = &second;
                    break;
                default:
                    break;
            }
            if (t.Ch == 'h') twelveHour = true;
            const size_t n = t.Count;
            if (t.Ch == 't') {
                if (n == 1) {
                    // Only the first letter is checked: "a" or "A" means before noon; any other
                    // character, and empty text, means after noon.
                    beforeNoon = !text.empty() && Lower(text[0]) == 'a';
                    used = CharBytes(text, 1);
                } else if (n == 2) {
                    // Anything but "am" in either case, "ap" included, counts as after noon; two
                    // characters are taken either way.
                    beforeNoon = text.size() >= 2 && Lower(text[0]) == 'a' && Lower(text[1]) == 'm';
                    used = CharBytes(text, 2);
                } else {
                    error = drBadToken;
                }
            } else if (t.Ch == 'y' && n == 4) {
                // used is set even on failure, but the error stops the loop before anything is
                // erased.
                if (!ReadFixedDigits(text, 4, year)) error = drNotANumber;
                used = 4;
            } else if (t.Ch == 'y' && n == 2) {
                // On failure yy stays 0 and the text is still consumed, so "yy" never raises an
                // error.
                int yy = 0;
                if (!ReadFixedDigits(text, 2, yy)) yy = 0;
                const int window = FormatSettings.TwoDigitYearCenturyWindow;
                const int pivot = CurrentYear() - window;
                // The century is taken from the pivot. If CurrentYear() gives 2030 and the window
                // is 50, the pivot is 1980: "85" gives 1985, and "05" gives 1905, which lies below
                // the pivot and so becomes 2005. With a window of 0, the pivot's century is used
                // unchanged.
                year = yy + pivot / 100 * 100;
                if (window > 0 && year < pivot) year += 100;
                used = CharBytes(text, 2);
            } else if (t.Ch == 'M' && n == 4) {
                // The error is preset and cleared only by a match. Because no full month name is
                // the start of another, the first match is the only one.
                error = drNotANumber;
                for (int i = 0; i < 12; ++i)
                    if (StartsWithNoCase(text, MonthNames[i])) {
                        month = i + 1;
                        used = std::string(MonthNames[i]).size();
                        error = drOk;
                        break;
                    }
            } else if (t.Ch == 'M' && n == 3) {
                error = drNotANumber;
                for (int i = 0; i < 12; ++i)
                    if (StartsWithNoCase(text, std::string(MonthNames[i], 3))) {
                        month = i + 1;
                        used = 3;
                        error = drOk;
                        break;
                    }
            } else if (t.Ch == 'd' && (n == 3 || n == 4)) {
                error = drNotANumber;
                // A weekday name is checked only. No field takes it, and it is not checked against
                // the day that was read.
                for (const char* name : DayNames) {
                    const std::string s = n == 4 ? std::string(name) : std::string(name, 3);
                    if (StartsWithNoCase(text, s)) {
                        used = s.size();
                        error = drOk;
                        break;
                    }
                }
            } else if (n == 2 && field && t.Ch != 'y') {
                if (!ReadFixedDigits(text, 2, *field)) error = drNotANumber;
                used = 2;
            } else if (n == 1 && field && t.Ch != 'y') {
                // ReadLeadingNumber answers the byte after what it read, counted from 0, so that
                // index is the byte count taken. A blank or sign alone counts as read and gives 0.
                used = ReadLeadingNumber(text, 0, *field);
                readNothing = used == 0;
            } else {
                error = drBadToken;
            }
            // This break leaves the token loop itself, since the switch is already closed.
            if (error != drOk) break;
            if (readNothing) {
                // A token that read nothing must stand in the text as written.
                t.Text.assign(t.Count, t.Ch);
                matched = text.compare(0, t.Text.size(), t.Text) == 0;
                used = t.Text.size();
            }
        } else {
            // Literal text is compared byte for byte, so case matters. A text shorter than the
            // literal fails the compare.
            matched = text.compare(0, t.Text.size(), t.Text) == 0;
            used = t.Text.size();
        }
        if (!matched) {
            error = drNoMatch;
            break;
        }
        // The min keeps erase within the text when a token's count is larger than what is left.
        text.erase(0, std::min(used, text.size()));
    }
    TDateReadResult result;
    result.Error = error;
    if (error != drOk) return result;

    // On the 12-hour clock, "12 am" gives 0, "7 pm" gives 19 and "12 pm" stays 12. An out-of-range
    // "13 pm" gives 25, which makes the time check below throw.
    if (twelveHour) {
        if (beforeNoon) {
            if (hour == 12) hour = 0;
        } else if (hour != 12) {
            hour += 12;
        }
    }
    TDateTime time = 0;
    // Bad fields raise an exception, while format mismatches are answered by the error code.
    if (!TryEncodeTime(hour, minute, second, 0, time))
        throw EConvertError("'" + Text + "' gives no valid time by '" + Format + "' (hour " +
                            IntToStr(hour) + ", minute " + IntToStr(minute) + ", second " +
                            IntToStr(second) + ")");
    // Only a format that reads no year, month or day (a weekday name alone still counts) yields a
    // bare time of day.
    if (year == 0 && month == 0 && day == 0) {
        result.Value = time;
        return result;
    }
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("'" + Text + "' gives no valid date by '" + Format + "' (year " +
                            IntToStr(year) + ", month " + IntToStr(month) + ", day " +
                            IntToStr(day) + ")");
    // Before the zero day, the time is subtracted: a date of -1 with a time of 0.25 gives -1.25.
    result.Value = date >= 0 ? date + time : date - time;
    return result;
}

std::string DateFormatForHost(const std::string& Format) {
    std::string out;
    // Literal text goes in double quotes, a double quote itself in single ones.
    auto literal = [&out](const std::string& s) {
        // Each double quote goes out alone between single quotes, and each run between double
        // quotes goes out in double quotes. For example, a"b gives "a"'"'"b". An empty literal
        // adds nothing.
        size_t i = 0;
        while (i < s.size()) {
            size_t q = s.find('"', i);
            if (q == i) {
                out += "'\"'";
                ++i;
                continue;
            }
            // When no quote follows, the count npos makes substr take the rest of s.
            const std::string piece = s.substr(i, q == std::string::npos ? q : q - i);
            out += '"' + piece + '"';
            i += piece.size();
        }
    };
    size_t pos = 0;
    while (pos < Format.size()) {
        // The same tokenizer as ReadDateByFormat, so both split a format alike.
        TToken t = NextToken(Format, pos);
        if (!t.Letter) {
            literal(t.Text);
            continue;
        }
        const size_t n = t.Count;
        std::string host;
        switch (t.Ch) {
            case 'y':
                if (n == 4 || n == 2) host.assign(n, 'y');
                break;
            case 'M':
                // The host's 'm' is the month, which is why minutes are written as 'n' below.
                if (n <= 4) host.assign(n, 'm');
                break;
            case 'd':
                if (n <= 4) host.assign(n, 'd');
                break;
            case 'h':
            case 'H':
                // 'h' and 'H' both become 'h'; the 12-hour reading comes from the am/pm marker in
                // the host format.
                if (n <= 2) host.assign(n, 'h');
                break;
            case 'm':
                if (n <= 2) host.assign(n, 'n');
                break;
            case 's':
                if (n <= 2) host.assign(n, 's');
                break;
            case 't':
                if (n == 1) host = "a/p";
                if (n == 2) host = "am/pm";
                break;
            default:
                break;
        }
        // A run with no host form, such as "yyy", "y" or "ttt", is written as quoted letters, so
        // the host prints those letters unchanged.
        if (host.empty())
            literal(std::string(n, t.Ch));
        else
            out += host;
    }
    return out;
}

}  // namespace kovo
