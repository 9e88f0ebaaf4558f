// SPDX-License-Identifier: MIT
#include "host/graphics/StyleServices.h"

namespace kovo {

// The function-local static is built on the first call, and every caller gets the same object, so
// one SetEnabled affects all controls.
TCustomStyleServices* StyleServices() {
    static TCustomStyleServices services;
    return &services;
}

// Areas with no case of their own, such as scButtonNormal, scPanel, scWindow and
// scGenericBackground, fall to the default, which is the same colour GetSystemColor gives
// clBtnFace. Focused and hot buttons share one face colour.
TColor TCustomStyleServices::GetStyleColor(TStyleColor Color) const {
    switch (Color) {
        case scBorder:
            return RGB(0x5A, 0x5A, 0x5A);
        case scButtonDisabled:
            return RGB(0x3C, 0x3C, 0x3C);
        case scButtonFocused:
        case scButtonHot:
            return RGB(0x50, 0x50, 0x58);
        case scButtonPressed:
            return RGB(0x2A, 0x2A, 0x30);
        case scEditDisabled:
        case scComboBoxDisabled:
        case scListBoxDisabled:
        case scPanelDisabled:
            return RGB(0x38, 0x38, 0x38);
        case scEdit:
        case scComboBox:
        case scListBox:
        case scListView:
        case scTreeView:
        case scGrid:
            return RGB(0x26, 0x26, 0x2A);
        default:
            return RGB(0x30, 0x30, 0x34);
    }
}

// Disabled texts are mid grey and selected texts white; every other text gets the light grey that
// GetSystemColor gives clWindowText, so text matches the styled system colours.
TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
    switch (Font) {
        case sfButtonTextDisabled:
        case sfEditBoxTextDisabled:
        case sfPanelTextDisabled:
        case sfWindowTextDisabled:
            return RGB(0x80, 0x80, 0x80);
        case sfEditBoxTextSelected:
        case sfListItemTextSelected:
            return clWhite;
        default:
            return RGB(0xE6, 0xE6, 0xE6);
    }
}

TColor TCustomStyleServices::GetSystemColor(TColor Color) const {
    // Explicit colours return before the switch; only system colours are remapped.
    if (!IsSystemColor(Color)) return Color;
    switch (Color) {
        case cl3DLight:
            return RGB(0x5C, 0x5C, 0x60);
        case clBtnHighlight:
            return RGB(0x70, 0x70, 0x74);
        case clBtnShadow:
            return RGB(0x1E, 0x1E, 0x20);
        case cl3DDkShadow:
            return RGB(0x10, 0x10, 0x10);
        case clBtnFace:
        case clWindow:
            return RGB(0x30, 0x30, 0x34);
        case clWindowText:
        case clBtnText:
            return RGB(0xE6, 0xE6, 0xE6);
        case clHighlight:
            return RGB(0x3A, 0x6E, 0xA5);
        case clHighlightText:
            return clWhite;
        default:
            // System colours without a styled value resolve as they would with the style off.
            return ColorToRGB(Color);
    }
}

}  // namespace kovo
