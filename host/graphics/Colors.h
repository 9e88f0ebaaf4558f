// SPDX-License-Identifier: MIT
/// @file
/// TColor: 0x00BBGGRR for an explicit colour, 0xFF0000nn for system colour nn, resolved
/// through one fixed light palette by ColorToRGB.
#pragma once

#include <cstdint>
#include <string>

namespace kovo {

/// A colour: 0x00BBGGRR for an explicit colour, 0xFF0000nn for system colour nn,
/// clNone and clDefault for the two special values.
using TColor = uint32_t;

/// The explicit colour with the red, green and blue parts R, G, B (0..255).
constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
    return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16);
}
/// The red part of an explicit colour.
constexpr uint8_t GetRValue(TColor C) {
    return uint8_t(C & 0xFF);
}
/// The green part of an explicit colour.
constexpr uint8_t GetGValue(TColor C) {
    return uint8_t((C >> 8) & 0xFF);
}
/// The blue part of an explicit colour.
constexpr uint8_t GetBValue(TColor C) {
    return uint8_t((C >> 16) & 0xFF);
}

constexpr TColor clSystemColor = 0xFF000000;  ///< the top byte that marks a system colour

constexpr TColor clScrollBar = clSystemColor | 0;        ///< scroll bar (palette $C8C8C8)
constexpr TColor clBackground = clSystemColor | 1;       ///< desktop background (palette $6B4A2E)
constexpr TColor clActiveCaption = clSystemColor | 2;    ///< active caption (palette $D1B499)
constexpr TColor clInactiveCaption = clSystemColor | 3;  ///< inactive caption (palette $DBCDBF)
constexpr TColor clMenu = clSystemColor | 4;             ///< menu (palette $F0F0F0)
constexpr TColor clWindow = clSystemColor | 5;           ///< window (palette $FFFFFF)
constexpr TColor clWindowFrame = clSystemColor | 6;      ///< window frame (palette $646464)
constexpr TColor clMenuText = clSystemColor | 7;         ///< menu text (palette $000000)
constexpr TColor clWindowText = clSystemColor | 8;       ///< window text (palette $000000)
constexpr TColor clCaptionText = clSystemColor | 9;      ///< caption text (palette $000000)
constexpr TColor clActiveBorder = clSystemColor | 10;    ///< active border (palette $B4B4B4)
constexpr TColor clInactiveBorder = clSystemColor | 11;  ///< inactive border (palette $FCF7F4)
constexpr TColor clAppWorkSpace = clSystemColor | 12;   ///< application workspace (palette $ABABAB)
constexpr TColor clHighlight = clSystemColor | 13;      ///< highlight (palette $D77800)
constexpr TColor clHighlightText = clSystemColor | 14;  ///< highlight text (palette $FFFFFF)
constexpr TColor clBtnFace = clSystemColor | 15;        ///< button face (palette $F0F0F0)
constexpr TColor clBtnShadow = clSystemColor | 16;      ///< button shadow (palette $A0A0A0)
constexpr TColor clGrayText = clSystemColor | 17;       ///< grey text (palette $6D6D6D)
constexpr TColor clBtnText = clSystemColor | 18;        ///< button text (palette $000000)
/// Inactive caption text (palette $000000).
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;  ///< button highlight (palette $FFFFFF)
constexpr TColor cl3DDkShadow = clSystemColor | 21;    ///< 3D dark shadow (palette $696969)
constexpr TColor cl3DLight = clSystemColor | 22;       ///< 3D light (palette $E3E3E3)
constexpr TColor clInfoText = clSystemColor | 23;      ///< tooltip text (palette $000000)
constexpr TColor clInfoBk = clSystemColor | 24;        ///< tooltip background (palette $E1FFFF)
constexpr TColor clHotLight = clSystemColor | 26;      ///< hot-tracked item (palette $CC6600)
/// Gradient of the active caption (palette $EAD1B9).
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
/// Gradient of the inactive caption (palette $F2E4D7).
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;  ///< menu highlight (palette $FF9933)
constexpr TColor clMenuBar = clSystemColor | 30;        ///< menu bar (palette $F0F0F0)

constexpr TColor clBlack = 0x000000;       ///< black
constexpr TColor clMaroon = 0x000080;      ///< dark red
constexpr TColor clGreen = 0x008000;       ///< dark green
constexpr TColor clOlive = 0x008080;       ///< dark yellow
constexpr TColor clNavy = 0x800000;        ///< dark blue
constexpr TColor clPurple = 0x800080;      ///< dark magenta
constexpr TColor clTeal = 0x808000;        ///< dark cyan
constexpr TColor clGray = 0x808080;        ///< middle grey
constexpr TColor clSilver = 0xC0C0C0;      ///< light grey
constexpr TColor clRed = 0x0000FF;         ///< red
constexpr TColor clLime = 0x00FF00;        ///< bright green
constexpr TColor clYellow = 0x00FFFF;      ///< yellow
constexpr TColor clBlue = 0xFF0000;        ///< blue
constexpr TColor clFuchsia = 0xFF00FF;     ///< magenta
constexpr TColor clAqua = 0xFFFF00;        ///< cyan
constexpr TColor clWhite = 0xFFFFFF;       ///< white
constexpr TColor clLtGray = 0xC0C0C0;      ///< light grey (as clSilver)
constexpr TColor clDkGray = 0x808080;      ///< middle grey (as clGray)
constexpr TColor clMoneyGreen = 0xC0DCC0;  ///< pale green
constexpr TColor clSkyBlue = 0xF0CAA6;     ///< pale blue
constexpr TColor clCream = 0xF0FBFF;       ///< cream
constexpr TColor clMedGray = 0xA4A0A4;     ///< grey between clSilver and clGray
constexpr TColor clNone = 0x1FFFFFFF;      ///< no colour (ColorToRGB gives white)
/// The owner's default colour (ColorToRGB gives the window colour).
constexpr TColor clDefault = 0x20000000;

/// True for a system colour (top byte 0xFF).
inline bool IsSystemColor(TColor C) {
    return (C & 0xFF000000) == clSystemColor;
}

/// The explicit 0x00BBGGRR value of a colour: system colours from the palette, clNone as
/// white and clDefault as the window colour; explicit colours unchanged (top byte cleared).
TColor ColorToRGB(TColor Color);

/// The identifier of a named colour ("clRed", "clBtnFace"), else "$" and eight hex digits.
std::string ColorToString(TColor Color);
/// Reads what ColorToString writes, and decimal or "$"/"0x" hexadecimal numbers; anything
/// else raises EConvertError.
TColor StringToColor(const std::string& Text);
/// The colour of a colour identifier ("clRed", any case); false for an unknown one.
bool IdentToColor(const std::string& Ident, TColor& Color);
/// The identifier of a named colour; false when the colour has none.
bool ColorToIdent(TColor Color, std::string& Ident);

}  // namespace kovo
