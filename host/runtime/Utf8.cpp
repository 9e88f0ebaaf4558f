// SPDX-License-Identifier: MIT
#include "host/runtime/Utf8.h"

namespace kovo {

int Utf8CharSize(std::string_view S, size_t Offset) {
    if (Offset >= S.size()) return 0;
    const unsigned char b0 = static_cast<unsigned char>(S[Offset]);
    if (b0 < 0x80) return 1;
    int len;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 1;
    }
    // A sequence cut short is one character as far as it is well-formed (the maximal part of
    // a valid sequence), so that "\xE2\x82x" is one U+FFFD and an x.
    for (int k = 1; k < len; ++k, lo = 0x80, hi = 0xBF) {
        if (Offset + size_t(k) >= S.size()) return k;
        const unsigned char b = static_cast<unsigned char>(S[Offset + size_t(k)]);
        if (b < lo || b > hi) return k;
    }
    return len;
}

int Utf8Length(std::string_view S) {
    int n = 0;
    for (size_t i = 0; i < S.size(); i += size_t(Utf8CharSize(S, i))) ++n;
    return n;
}

namespace {

// Byte offset of the character with the 0-based character index Chars (or the end).
size_t Utf8Offset(std::string_view S, int64_t Chars) {
    size_t i = 0;
    while (Chars > 0 && i < S.size()) {
        i += size_t(Utf8CharSize(S, i));
        --Chars;
    }
    return i;
}

}  // namespace

std::string Utf8Copy(std::string_view S, int Start, int Count) {
    if (Start < 1) Start = 1;
    if (Count <= 0) return std::string();
    size_t from = Utf8Offset(S, Start - 1);
    size_t to = from + Utf8Offset(S.substr(from), Count);
    return std::string(S.substr(from, to - from));
}

std::string Utf8Truncate(std::string_view S, int MaxChars) {
    if (MaxChars <= 0) return std::string();
    return std::string(S.substr(0, Utf8Offset(S, MaxChars)));
}

char32_t Utf8Next(std::string_view S, size_t& I) {
    const size_t n = size_t(Utf8CharSize(S, I));
    const unsigned char b0 = static_cast<unsigned char>(S[I]);
    const size_t whole = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    char32_t c = kUtf8Replacement;
    if (n == 1 && b0 < 0x80) {
        c = b0;
    } else if (n > 1 && n == whole) {
        c = b0 & (0x7F >> n);  // the payload bits of the lead byte
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(S[I + k]) & 0x3F);
    }
    I += n;
    return c;
}

std::u32string Utf8Decode(std::string_view S) {
    std::u32string r;
    r.reserve(S.size());
    for (size_t i = 0; i < S.size();) r += Utf8Next(S, i);
    return r;
}

std::string Utf8Encode(char32_t C) {
    std::string r;
    if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) C = kUtf8Replacement;
    if (C < 0x80) {
        r += char(C);
    } else if (C < 0x800) {
        r += char(0xC0 | (C >> 6));
        r += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        r += char(0xE0 | (C >> 12));
        r += char(0x80 | ((C >> 6) & 0x3F));
        r += char(0x80 | (C & 0x3F));
    } else {
        r += char(0xF0 | (C >> 18));
        r += char(0x80 | ((C >> 12) & 0x3F));
        r += char(0x80 | ((C >> 6) & 0x3F));
        r += char(0x80 | (C & 0x3F));
    }
    return r;
}

std::string Utf8Encode(std::u32string_view S) {
    std::string r;
    for (char32_t c : S) r += Utf8Encode(c);
    return r;
}

}  // namespace kovo
