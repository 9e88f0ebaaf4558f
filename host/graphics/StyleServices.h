// SPDX-License-Identifier: MIT
/// @file
/// The visual-style service. Off unless a program switches it on; when on, components that
/// honour StyleElements take their background, text and bevel colours from it.
#pragma once

#include "host/graphics/Colors.h"

namespace kovo {

/// The areas whose colour the style gives (GetStyleColor).
enum TStyleColor : uint8_t {
    scBorder,             ///< frame lines
    scButtonDisabled,     ///< face of a disabled button
    scButtonFocused,      ///< face of a focused button
    scButtonHot,          ///< face of a button under the mouse
    scButtonNormal,       ///< face of a button
    scButtonPressed,      ///< face of a pressed button
    scComboBox,           ///< field of a combo box
    scComboBoxDisabled,   ///< field of a disabled combo box
    scEdit,               ///< field of an edit box
    scEditDisabled,       ///< field of a disabled edit box
    scGrid,               ///< cells of a grid
    scGenericBackground,  ///< background of other areas
    scListBox,            ///< field of a list box
    scListBoxDisabled,    ///< field of a disabled list box
    scListView,           ///< field of a list view
    scPanel,              ///< background of a panel
    scPanelDisabled,      ///< background of a disabled panel
    scTreeView,           ///< field of a tree view
    scWindow              ///< background of a window
};

/// The texts whose colour the style gives (GetStyleFontColor).
enum TStyleFont : uint8_t {
    sfButtonTextDisabled,    ///< text of a disabled button
    sfButtonTextNormal,      ///< text of a button
    sfButtonTextPressed,     ///< text of a pressed button
    sfEditBoxTextDisabled,   ///< text of a disabled edit box
    sfEditBoxTextNormal,     ///< text of an edit box
    sfEditBoxTextSelected,   ///< selected text of an edit box
    sfGridItemFixedNormal,   ///< text of a fixed grid cell
    sfGridItemNormal,        ///< text of a grid cell
    sfListItemTextNormal,    ///< text of a list item
    sfListItemTextSelected,  ///< text of a selected list item
    sfPanelTextDisabled,     ///< text of a disabled panel
    sfPanelTextNormal,       ///< text of a panel
    sfTreeItemTextNormal,    ///< text of a tree node
    sfWindowTextDisabled,    ///< disabled text of a window
    sfWindowTextNormal       ///< text of a window
};

/// The style service. The one style the host carries is a dark one, so a program can see
/// the switch at work.
class TCustomStyleServices {
  public:
    /// Whether the style is on; false by default.
    bool Enabled() const { return FEnabled; }
    /// Switches the style on or off (controls show it when they next paint).
    void SetEnabled(bool Value) { FEnabled = Value; }
    /// The style's colour of an area.
    TColor GetStyleColor(TStyleColor Color) const;
    /// The style's colour of a text.
    TColor GetStyleFontColor(TStyleFont Font) const;
    /// The style's version of a system colour; explicit colours come back unchanged.
    TColor GetSystemColor(TColor Color) const;

  private:
    bool FEnabled = false;
};

/// The program's one style service.
TCustomStyleServices* StyleServices();

}  // namespace kovo
