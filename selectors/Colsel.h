// SPDX-License-Identifier: MIT
/// @file
/// TColSel: a drop-down list of up to 47 colours, each entry a colour bar and the colour's
/// name. The colours come from one of four palettes of PredefinedColors or are set one by one;
/// entries marked editable let the user change their colour: a press on the colour bar of the
/// closed box, while it shows an editable entry, opens the colour dialog before the list.
///
/// The entries are 1-based (entry k is item k - 1 of the host list). The host list is filled
/// by the palette loaders, by SetNumColors and once in Loaded; a selector created in code
/// shows no entries until one of them runs, although the colours and names are there from
/// the constructor on.
///
/// Names are made with ColorToString: the identifier of a named colour, else "$" and eight
/// hexadecimal digits. Every name made for a colour being stored (palettes, SetArrayColor,
/// SetSelColor, the dialog) passes through OnColorNameChange, which may change it.
///
/// Decisions of this component:
/// - SetArrayColorName stores the name for that entry as given (no OnColorNameChange: the
///   program chose the text itself); it is drawn in the list and read by GetArrayColorName.
/// - The host list's texts follow the stored names whenever a name changes, so the list, the
///   typed search of the closed box and SelColorID always agree with GetArrayColorName.
/// - The bar is drawn with a black pen; the pen is set at the start of every entry, so the
///   drawing does not depend on what the host drew before.
/// - The colour dialog edits the entry the closed box shows, which also becomes the selected
///   entry.
/// - Leaving the box with the mouse clears the colour-bar flag, so opening the list with the
///   keys after the mouse has gone never opens the dialog.
/// - SelColorID is the name of the entry the host list has selected (empty when none).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "foundation/kovobase.h"
#include "host/ui/controls/ComboBox.h"

namespace kovo {

/// A name made for a colour; the handler may change ColorName before it is stored.
using TOnColorNameChangeEvent = std::function<void(TObject* Sender, std::string& ColorName)>;

/// A drop-down list of up to 47 colours, each entry a colour bar and the colour's name;
/// editable entries open the colour dialog. See the file description for the names and the
/// editing. A choice from the list fires the host's OnClick.
class TColSel : public TCustomComboBox {
  public:
    static constexpr int MaxColors = 47;  ///< The most entries.

    /// A selector of 20 entries holding the colours of PredefinedColors and their names,
    /// entry 1 selected; the list is filled in Loaded or by a palette loader.
    explicit TColSel(TComponent* AOwner);
    ~TColSel() override;

    /// Width of the colour bar in pixels; default 30.
    int ColorBarWidth() const { return FColorBarWidth; }
    /// Sets ColorBarWidth and redraws; negative values are ignored.
    void SetColorBarWidth(int Value);
    /// The number of entries, 1..47; default 20. Setting it: entry 1 becomes selected and the list
    /// is refilled (also for the current value); others are ignored.
    int NumColors() const { return FNumColors; }
    /// Sets NumColors (see there).
    void SetNumColors(int Value);
    /// The colour of the selected entry. Setting selects the first entry with the same RGB
    /// value (and makes its name anew), or else gives the selected entry that colour.
    TColor SelColor() const;
    /// Sets SelColor (see there) and redraws.
    void SetSelColor(TColor Value);
    /// The name of the entry the list has selected; empty when none is.
    std::string SelColorID() const;
    /// The selected entry, 1-based; default 1.
    int SelColorIx() const { return FSelColorIx; }
    /// Draws the entries in normal or grey colours; redraws.
    void SetEnabled(bool Value) override;

    /// The colour of an entry. Entries outside 1..NumColors read 0, empty and false; writing
    /// them does nothing.
    TColor GetArrayColor(int Index) const;
    /// Sets the colour of an entry; its name is made anew (through OnColorNameChange). Redraws.
    void SetArrayColor(int Index, TColor Value);
    /// The name of an entry; empty outside 1..NumColors.
    std::string GetArrayColorName(int Index) const;
    /// Stores Value as the entry's name as given (no OnColorNameChange); redraws.
    void SetArrayColorName(int Index, const std::string& Value);
    /// True when the user may change the entry's colour; false outside 1..NumColors.
    bool GetArrayAllowEdit(int Index) const;
    /// Lets the user change the entry's colour, or not; redraws.
    void SetArrayAllowEdit(int Index, bool Value);
    /// All 47 entries editable; redraws.
    void SetAllColorEditFlags();
    /// No entry editable; redraws.
    void ResetAllColorEditFlags();

    /// Colours 1..16 of PredefinedColors into entries 1..16, names made anew (through
    /// OnColorNameChange), NumColors set, the list refilled and entry 1 selected.
    void LoadBasicVGAPalette();
    /// Colours 1..20 of PredefinedColors (see LoadBasicVGAPalette).
    void LoadExtendedPalette();
    /// Colours 1..47 of PredefinedColors (see LoadBasicVGAPalette).
    void LoadStandardPalette();
    /// The 27 system colours 21..47 of PredefinedColors into entries 1..27 (see
    /// LoadBasicVGAPalette).
    void LoadWindowsSystemPalette();

    /// 1 while the mouse is over the colour bar of the closed box, else 0.
    int MouseAreaCode() const { return FMouseAreaCode; }

    /// Fills the list after loading.
    void Loaded() override;

    TOnColorNameChangeEvent OnColorNameChange;  ///< a name is about to be stored

  protected:
    /// Draws an entry: its colour bar and name.
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    /// Takes the entry chosen from the list as the selected one, then fires OnClick.
    void Click() override;
    /// Opens the colour dialog first when the press was on the colour bar of an editable
    /// entry, then the list.
    void DropDown() override;
    /// Updates MouseAreaCode.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Clears MouseAreaCode.
    void CMMouseLeave(TMessage& Message) override;

  private:
    bool ValidEntry(int Index) const { return Index >= 1 && Index <= FNumColors; }
    // ColorToString(Color) through OnColorNameChange, stored as entry Index's name.
    void StoreMadeName(int Index, TColor Color);
    // Stores Name for entry Index and keeps the host list's text in step.
    void StoreName(int Index, const std::string& Name);
    void LoadPalette(int First, int Count);
    void FillItemList();
    // Opens the colour dialog for entry Index; true when the user confirmed.
    bool EditColor(int Index);

    int FColorBarWidth = 30;                             // colour bar width in pixels
    int FSelColorIx = 1;                                 // selected entry, 1-based
    int FNumColors = 20;                                 // entries shown
    bool FEnabled = true;                                // draw in normal or grey colours
    int FMouseAreaCode = 0;                              // 1: mouse over the closed box's bar
    std::array<TColor, MaxColors + 1> FColors{};         // [1..47] the colours
    std::array<std::string, MaxColors + 1> FColorNames;  // [1..47] their names
    std::array<bool, MaxColors + 1> FIsUserEditable{};   // [1..47] the user may change it
};

}  // namespace kovo
