// SPDX-License-Identifier: MIT
#include "host/graphics/Colors.h"

#include <cstdio>
#include <strings.h>

#include "host/runtime/Exceptions.h"

namespace kovo {

namespace {

// The light system palette (0x00BBGGRR), indexed by the low byte of a system colour.
constexpr TColor kSystemPalette[31] = {
    0xC8C8C8,  // 0 scroll bar
    0x6B4A2E,  // 1 desktop background
    0xD1B499,  // 2 active caption
    0xDBCDBF,  // 3 inactive caption
    0xF0F0F0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xFCF7F4,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0xD77800,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3D dark shadow
    0xE3E3E3,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
    0xB5B5B5,  // 25 (unused slot)
    0xCC6600,  // 26 hot-tracked item
    0xEAD1B9,  // 27 gradient of the active caption
    0xF2E4D7,  // 28 gradient of the inactive caption
    0xFF9933,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

// Pairs a colour with its identifier for the two lookups below. Both lookups scan kNames front to
// back, so where two entries could match, the first one wins.
struct NamedColor {
    TColor color;
    const char* name;
};

// Holds the explicit named colours, clNone, clDefault and every system colour except palette slot
// 25. clLtGray and clDkGray have no entry of their own, so their values come out as "clSilver" and
// "clGray", and reading the text "clLtGray" fails here.
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

}  // namespace

TColor ColorToRGB(TColor Color) {
    if (IsSystemColor(Color)) {
        // Only the low byte picks the palette slot; the two middle bytes of a system colour are
        // ignored, so 0xFF001205 resolves like clWindow to 0xFFFFFF. Slots 31..255 give black (0).
        unsigned index = Color & 0xFF;
        return index < 31 ? kSystemPalette[index] : TColor(0);
    }
    // clNone (0x1FFFFFFF) and clDefault (0x20000000) have top bytes other than 0xFF, so they skip
    // the palette branch and reach these checks; clDefault takes palette slot 5, the window
    // colour.
    if (Color == clNone) return clWhite;
    if (Color == clDefault) return kSystemPalette[5];
    // Any other value counts as explicit and loses its top byte, e.g. 0x12345678 becomes
    // 0x00345678.
    return Color & 0x00FFFFFF;
}

bool ColorToIdent(TColor Color, std::string& Ident) {
    // Linear scan in table order; Ident is left untouched when nothing matches.
    for (const auto& n : kNames) {
        if (n.color == Color) {
            Ident = n.name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
    for (const auto& n : kNames) {
        // strcasecmp ignores ASCII case, so "CLRED" and "clred" both give clRed; Color is left
        // unchanged when nothing matches.
        if (strcasecmp(n.name, Ident.c_str()) == 0) {
            Color = n.color;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor Color) {
    std::string ident;
    if (ColorToIdent(Color, ident)) return ident;
    char buf[16];
    // An unnamed colour is written as "$" and eight upper-case hex digits, e.g. system slot 25 as
    // "$FF000019", a form StringToColor reads back.
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(Color));
    return buf;
}

TColor StringToColor(const std::string& Text) {
    TColor color = 0;
    // The identifier lookup runs on the whole text before any number parsing, so "-clRed" is no
    // identifier; it then fails as a decimal number on the 'c'.
    if (IdentToColor(Text, color)) return color;
    std::string digits = Text;
    int base = 10;
    bool negative = false;
    // An optional sign comes first and may precede either hex prefix, so "-$1" is accepted.
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (!digits.empty() && digits[0] == '$') {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.erase(0, 2);
    }
    // Capping the text at 8 hex or 10 decimal digits keeps the 64-bit accumulator from
    // overflowing. A 10-digit decimal can still exceed 32 bits, which is checked after the loop.
    if (digits.empty() || digits.size() > (base == 16 ? 8u : 10u)) {
        throw EConvertError("'" + Text + "' is not a valid colour value");
    }
    uint64_t value = 0;
    for (char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            throw EConvertError("'" + Text + "' is not a valid colour value");
        value = value * base + d;
    }
    // E.g. "4294967296" passes the length check but is one over 0xFFFFFFFF, so it throws here.
    if (value > 0xFFFFFFFFull) throw EConvertError("'" + Text + "' is not a valid colour value");
    // Negation wraps modulo 2^32: "-1" gives 0xFFFFFFFF, and so does "-$1".
    return negative ? TColor(-int64_t(value)) : TColor(value);
}

}  // namespace kovo
