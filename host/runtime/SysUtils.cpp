// SPDX-License-Identifier: MIT
// Format settings, byte-string helpers and UTF-8 characters.
#include "host/runtime/SysUtils.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kovo {

// ---------------------------------------------------------------------------------------
// Format settings

namespace {

// The numeric locale the environment asks for, by the C library's precedence.
std::string EnvironmentNumericLocale() {
    // Variables are tried in this order and the first one that is set and non-empty wins, so an
    // empty LC_ALL is passed over as if it were unset; e.g. LC_ALL="" with LANG="de_DE.UTF-8"
    // yields "de_DE.UTF-8".
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return v;
    }
    // With none of the three set, the "C" locale is named, whose separators are '.' and ','.
    return "C";
}

// Starts from the invariant settings and overrides only the two separators; an unknown locale
// leaves them at '.' and ','.
TFormatSettings StartupSettings() {
    TFormatSettings s = InvariantFormatSettings();
    char dec = '.', thou = ',';
    if (LocaleSeparators(EnvironmentNumericLocale(), dec, thou)) {
        s.DecimalSeparator = dec;
        s.ThousandSeparator = thou;
    }
    return s;
}

// The function-local static is built once, on first call, so FormatSettings, DefaultFormatSettings
// and ResetFormatSettings all see the same start-up values and the environment is read only once.
const TFormatSettings& Startup() {
    static const TFormatSettings settings = StartupSettings();
    return settings;
}

}  // namespace

// A mutable copy: changes here never touch the start-up snapshot that ResetFormatSettings copies
// back.
TFormatSettings FormatSettings = Startup();

TFormatSettings InvariantFormatSettings() {
    return TFormatSettings{};
}

TFormatSettings DefaultFormatSettings() {
    return Startup();
}

void ResetFormatSettings() {
    FormatSettings = Startup();
}

bool LocaleSeparators(const std::string& LocaleName, char& Decimal, char& Thousands) {
    if (LocaleName.empty()) return false;
    // A private locale object: the process locale stays as it is.
    locale_t loc = newlocale(LC_NUMERIC_MASK, LocaleName.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return false;
    // Both texts are copied into std::string before freelocale, because nl_langinfo_l returns
    // storage that belongs to the locale object.
    std::string radix = nl_langinfo_l(RADIXCHAR, loc);
    std::string thousep = nl_langinfo_l(THOUSEP, loc);
    freelocale(loc);
    // A radix that is not a single byte cannot fit a char, so '.' is used instead.
    Decimal = radix.size() == 1 ? radix[0] : '.';
    // "C" reports an empty THOUSEP, which gives ',' next to '.'; a locale with ',' as decimal and
    // no grouping gets '.'.
    if (thousep.size() == 1)
        Thousands = thousep[0];
    else if (thousep.empty())
        Thousands = Decimal == ',' ? '.' : ',';
    else
        Thousands = ' ';  // a multi-byte space such as U+202F
    // The two separators must differ for numbers to be read back; e.g. Decimal ',' and Thousands
    // ',' become ',' and '.'.
    if (Thousands == Decimal) Thousands = Decimal == ',' ? '.' : ',';
    return true;
}

// ---------------------------------------------------------------------------------------
// Strings

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// The unsigned cast keeps bytes from 0x80 up, such as UTF-8 lead bytes, from counting as
// trimmable; only bytes 0 to 32 are removed.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string UpperCase(std::string_view S) {
    std::string r(S);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

std::string LowerCase(std::string_view S) {
    std::string r(S);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

std::string Trim(std::string_view S) {
    return TrimLeft(TrimRight(S));
}

std::string TrimLeft(std::string_view S) {
    size_t i = 0;
    while (i < S.size() && IsTrimmed(S[i])) ++i;
    return std::string(S.substr(i));
}

std::string TrimRight(std::string_view S) {
    size_t n = S.size();
    while (n > 0 && IsTrimmed(S[n - 1])) --n;
    return std::string(S.substr(0, n));
}

// std::string_view::compare may return any magnitude; this narrows it to exactly -1, 0 or 1.
int CompareStr(std::string_view S1, std::string_view S2) {
    int c = S1.compare(S2);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Bytes are compared unsigned after ASCII lowering; when one text is a prefix of the other the
// shorter sorts first, e.g. "abc" against "ABCd" gives -1.
int CompareText(std::string_view S1, std::string_view S2) {
    size_t n = std::min(S1.size(), S2.size());
    for (size_t i = 0; i < n; ++i) {
        auto a = static_cast<unsigned char>(AsciiLower(S1[i]));
        auto b = static_cast<unsigned char>(AsciiLower(S2[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    if (S1.size() == S2.size()) return 0;
    return S1.size() < S2.size() ? -1 : 1;
}

bool SameStr(std::string_view S1, std::string_view S2) {
    return S1 == S2;
}

bool SameText(std::string_view S1, std::string_view S2) {
    // Texts of different lengths are rejected before any byte is compared.
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

std::string QuotedStr(std::string_view S) {
    return AnsiQuotedStr(S, '\'');
}

// The reserve covers the text and both quotes; each doubled quote grows the string further, e.g.
// it's becomes 'it''s'.
std::string AnsiQuotedStr(std::string_view S, char Quote) {
    std::string r;
    r.reserve(S.size() + 2);
    r += Quote;
    for (char c : S) {
        r += c;
        if (c == Quote) r += c;
    }
    r += Quote;
    return r;
}

// Anything after the closing quote is dropped: 'it''s' rest gives it's.
std::string AnsiDequotedStr(std::string_view S, char Quote) {
    if (S.empty() || S[0] != Quote) return std::string(S);
    std::string r;
    size_t i = 1;
    while (i < S.size()) {
        if (S[i] == Quote) {
            if (i + 1 < S.size() && S[i + 1] == Quote) {
                r += Quote;
                i += 2;
                continue;
            }
            return r;  // the closing quote
        }
        r += S[i++];
    }
    return r;  // no closing quote: everything after the opening one
}

std::string StringReplace(std::string_view S, std::string_view OldPattern,
                          std::string_view NewPattern, TReplaceFlags Flags) {
    // An empty pattern would match at every position, so S is returned unchanged.
    if (OldPattern.empty()) return std::string(S);
    const bool all = Flags.contains(rfReplaceAll);
    const bool nocase = Flags.contains(rfIgnoreCase);
    auto matchAt = [&](size_t i) {
        if (i + OldPattern.size() > S.size()) return false;
        std::string_view part = S.substr(i, OldPattern.size());
        return nocase ? CompareText(part, OldPattern) == 0 : part == OldPattern;
    };
    std::string r;
    size_t i = 0;
    bool replaced = false;
    while (i < S.size()) {
        // Matches are found left to right without overlap, and inserted text is never searched
        // again: "aaa" with "aa" to "b" and rfReplaceAll gives "ba".
        if ((!replaced || all) && matchAt(i)) {
            r += NewPattern;
            i += OldPattern.size();
            replaced = true;
            continue;
        }
        r += S[i++];
    }
    return r;
}

int Pos(std::string_view SubStr, std::string_view S, int Offset) {
    // Offset may equal S.size(), which searches only the last byte; beyond that the result is 0.
    if (SubStr.empty() || Offset < 1 || size_t(Offset) > S.size()) return 0;
    size_t p = S.find(SubStr, size_t(Offset) - 1);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// An Index below 1 is raised to 1 without shortening Count, so Copy("hello", 0, 2) gives "he";
// substr clips a Count past the end.
std::string Copy(std::string_view S, int Index, int Count) {
    if (Index < 1) Index = 1;
    if (Count <= 0 || size_t(Index) > S.size()) return std::string();
    return std::string(S.substr(size_t(Index) - 1, size_t(Count)));
}

void Delete(std::string& S, int Index, int Count) {
    // Unlike Copy, an Index below 1 deletes nothing; erase clips a Count past the end.
    if (Index < 1 || Count <= 0 || size_t(Index) > S.size()) return;
    S.erase(size_t(Index) - 1, size_t(Count));
}

void Insert(std::string_view Source, std::string& S, int Index) {
    if (Index < 1) Index = 1;
    // An Index past the end appends: Insert("x", "ab", 10) gives "abx".
    size_t at = std::min(S.size(), size_t(Index) - 1);
    S.insert(at, Source);
}

std::string StringOfChar(char C, int Count) {
    return Count > 0 ? std::string(size_t(Count), C) : std::string();
}

}  // namespace kovo
