// SPDX-License-Identifier: MIT
/// @file
/// UTF-8, the one decoder of the host: text routines, input routing and text drawing all read
/// characters through it, so a string has the same characters wherever it goes.
///
/// A character is one code point. Only well-formed sequences decode: overlong forms,
/// surrogates (U+D800..U+DFFF), values past U+10FFFF and cut-off sequences do not. A byte that
/// does not start a well-formed sequence is one character of its own, U+FFFD, so decoding
/// always moves on, nothing is cut in half, and no byte sequence decodes to U+0000 except the
/// byte 0 itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kovo {

constexpr char32_t kUtf8Replacement = 0xFFFD;  ///< the character an ill-formed byte decodes to

/// Byte length of the character that starts at byte offset Offset (1..4; 0 at the end).
int Utf8CharSize(std::string_view S, size_t Offset);
/// The character at byte offset I, advancing I past it; U+FFFD for an ill-formed byte.
/// I must be inside S.
char32_t Utf8Next(std::string_view S, size_t& I);

/// The number of characters of S (an ill-formed byte counts as one).
int Utf8Length(std::string_view S);
/// Count characters from the 1-based character Start; clipped like Copy.
std::string Utf8Copy(std::string_view S, int Start, int Count);
/// S cut to at most MaxChars characters, never inside a character.
std::string Utf8Truncate(std::string_view S, int MaxChars);
/// The code points of S; an ill-formed byte becomes U+FFFD.
std::u32string Utf8Decode(std::string_view S);
/// The UTF-8 bytes of S; surrogates and values past U+10FFFF are written as U+FFFD.
std::string Utf8Encode(std::u32string_view S);
/// The UTF-8 bytes of one character (U+FFFD for a surrogate or a value past U+10FFFF).
std::string Utf8Encode(char32_t C);

}  // namespace kovo
