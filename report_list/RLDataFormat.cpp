// SPDX-License-Identifier: MIT
// Default values of cells, computed from the column formats ("[type][width]rest").
#include <cstdlib>

#include "host/runtime/SysUtils.h"
#include "report_list/LeadingNumber.h"
#include "report_list/replist.h"

namespace kovo {

namespace {

// The lowest Digits digits of Text, zero-padded on the left to exactly Digits.
std::string LowestDigits(const std::string& Text, int Digits) {
    // The last Digits characters of Text, or Text padded on the left with '0' up to Digits; for
    // example "12345" with 3 gives "345" and "7" with 3 gives "007".
    if (int(Text.size()) >= Digits) return Text.substr(Text.size() - size_t(Digits));
    return std::string(size_t(Digits) - Text.size(), '0') + Text;
}

}  // namespace

// T runs up to and including the first ']' and R is the rest, with a second bracketed part
// dropped; for example "[i][4]rix3" gives T "[i]" and R "rix3".
std::string TRLData::GetCellDefaultValue(int ACol, int ARow) const {
    const std::string F = GetColumnFormat(ACol);
    const size_t close = F.find(']');
    const std::string T = close == std::string::npos ? std::string() : F.substr(0, close + 1);
    std::string R = F.substr(T.size());
    // With no ']', no letter after '[' or nothing after the type, the cell has no default.
    if (R.empty() || T.size() < 2) return std::string();
    const size_t widthEnd = R.find(']');
    if (widthEnd != std::string::npos) R = R.substr(widthEnd + 1);

    const std::string lower = LowerCase(R);
    switch (T[1]) {
        case 'c':
        case 'l': {
            // Only the text before the first '|' is the default; for example "yes|no" gives "yes".
            const size_t bar = R.find('|');
            return bar == std::string::npos ? R : R.substr(0, bar);
        }
        case 'd':
            return R;
        case 'e':
        case 'f':
        case 'h':
        case 'i': {
            // Only when R holds "rix" in any case do these types derive the value from ARow;
            // otherwise R is returned literally.
            if (lower.find("rix") == std::string::npos) return R;
            int n = LeadingNumber(R, 3);
            if (T[1] == 'e' || T[1] == 'f')
                return strff(double(ARow), 1, std::clamp(n, 0, CellTextLength));
            // This wraps n into 0..255, negatives included (-3 gives 253), and turns 0 into 1.
            n = ((n % 256) + 256) % 256;
            if (n == 0) n = 1;
            if (T[1] == 'h') return LowestDigits(IntToHex(ARow, 1), std::min(n, 8));
            // The magnitude is taken in 64 bits so that negating the lowest int cannot overflow,
            // and the sign goes in front of the padding; for example row -5 with n 3 gives "-005".
            const int64_t magnitude = ARow < 0 ? -int64_t(ARow) : int64_t(ARow);
            const std::string digits = LowestDigits(IntToStr(magnitude), n);
            return ARow < 0 ? "-" + digits : digits;
        }
        case 's':
            // A password is invented only when R holds "$pwd$"; otherwise R is returned literally.
            if (lower.find("$pwd$") == std::string::npos) return R;
            return InventPassword(LeadingNumber(R, 5));
        default:
            return std::string();
    }
}

}  // namespace kovo
