// SPDX-License-Identifier: MIT
// The report list's reading of a whole number inside a format text: the column formats' row
// numbers and password lengths, the row editor's field widths and drop-down counts, the date
// reader's free-length fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kovo {

// Reads a signed decimal number from byte From of Text on: leading blanks skipped, an
// optional sign, then digits up to the first non-digit; 0 without digits. Large values stop
// growing at nine digits, so the result always fits. Answers the byte after what was read.
inline size_t ReadLeadingNumber(const std::string& Text, size_t From, int& Value) {
    size_t i = From;
    while (i < Text.size() && Text[i] == ' ') ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
    int64_t v = 0;
    while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') {
        if (v < 100000000) v = v * 10 + (Text[i] - '0');
        ++i;
    }
    Value = int(negative ? -v : v);
    return i;
}

// The number alone.
inline int LeadingNumber(const std::string& Text, size_t From) {
    int value = 0;
    ReadLeadingNumber(Text, From, value);
    return value;
}

}  // namespace kovo
