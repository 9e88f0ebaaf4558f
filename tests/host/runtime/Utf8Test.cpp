// SPDX-License-Identifier: MIT
#include "host/runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kovo {
namespace {

// Decodes every character of S with Utf8Next, as the input router and the text renderer do.
std::u32string DecodeOneByOne(const std::string& S) {
    std::u32string r;
    for (size_t i = 0; i < S.size();) {
        size_t before = i;
        r += Utf8Next(S, i);
        EXPECT_GT(i, before) << "no progress";
        EXPECT_LE(i, S.size());
    }
    return r;
}

TEST(Utf8, OnlyWellFormedSequencesDecode) {
    constexpr char32_t R = kUtf8Replacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"ascii", "az", U"az"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"largest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"zero byte", std::string("\0", 1), std::u32string(1, U'\0')},
        // Overlong forms: C0 80 must never become the character 0.
        {"overlong zero", "\xC0\x80", {R, R}},
        {"overlong slash", "\xC1\xAF", {R, R}},
        {"overlong in three", "\xE0\x80\xAF", {R, R, R}},
        {"overlong in four", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        // Surrogates and values past the last code point.
        {"high surrogate", "\xED\xA0\x80", {R, R, R}},
        {"low surrogate", "\xED\xBF\xBF", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"F5 lead", "\xF5\x80\x80\x80", {R, R, R, R}},
        // Truncated sequences: the well-formed part is one character, the rest goes on.
        {"cut two", "\xC3", {R}},
        {"cut three", "\xE2\x82", {R}},
        {"cut four", "\xF0\x9F\x98", {R}},
        {"cut then ascii", "\xE2\x82x", {R, U'x'}},
        {"cut then whole", "\xE2\x82\xE2\x82\xAC", {R, U'\u20AC'}},
        {"lone continuation", "\x80\xBF", {R, R}},
        {"invalid lead", "\xFF\xFE", {R, R}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Decode(c.bytes), c.chars);
        EXPECT_EQ(DecodeOneByOne(c.bytes), c.chars);
        EXPECT_EQ(Utf8Length(c.bytes), int(c.chars.size()));
        // A copy by characters keeps every byte.
        EXPECT_EQ(Utf8Copy(c.bytes, 1, int(c.chars.size())), c.bytes);
    }
}

TEST(Utf8, EncodingWritesOnlyCodePoints) {
    EXPECT_EQ(Utf8Encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(Utf8Encode(char32_t(0x10FFFF)), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8Encode(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8Encode(char32_t(0x110000)), "\xEF\xBF\xBD");
    const std::string mixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8Encode(Utf8Decode(mixed)), mixed);
}

}  // namespace
}  // namespace kovo
