// SPDX-License-Identifier: MIT
#include <cmath>
#include <memory>

#include "foundation/kovocore.h"
#include "host/graphics/Canvas.h"
#include "host/ui/controls/ColorDialog.h"
#include "selectors/Colsel.h"

namespace kovo {

namespace {

constexpr TColor DisabledFace = 0x00C0C0C0;  // background of a disabled entry
constexpr TColor DisabledLine = 0x00808080;  // bar outline and text of a disabled entry

// The edit mark needs a bar at least this wide.
constexpr int EditMarkMinBar = 12;

// The brightness the edit mark's colour is chosen by (green counts twice).
double Brightness(TColor C) {
    // Green counts twice, so the result runs from 0 to 255: white gives sqrt(4 x 255²) / 2 = 255,
    // pure green gives about 180.3, just above the edit mark's threshold of 180, and pure red
    // gives 127.5.
    const TColor rgb = ColorToRGB(C);
    const double r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    return std::sqrt(r * r + b * b + 2 * g * g) / 2;
}

}  // namespace

// All 47 slots get a colour and a name, not only the 20 shown, so a later, larger NumColors shows
// predefined colours at once.
TColSel::TColSel(TComponent* AOwner) : TCustomComboBox(AOwner) {
    SetSorted(false);
    SetStyle(csOwnerDrawFixed);
    for (int i = 1; i <= MaxColors; ++i) {
        FColors[size_t(i)] = PredefinedColors[i];
        FColorNames[size_t(i)] = ColorToString(PredefinedColors[i]);
    }
}

TColSel::~TColSel() = default;

// ---- properties ----

void TColSel::SetColorBarWidth(int Value) {
    if (Value < 0) return;
    FColorBarWidth = Value;
    Refresh();
}

void TColSel::SetNumColors(int Value) {
    if (Value < 1 || Value > MaxColors) return;
    FNumColors = Value;
    // The selection goes back to entry 1 even when the count does not change, and the host list is
    // rebuilt from FColorNames.
    FSelColorIx = 1;
    FillItemList();
}

TColor TColSel::SelColor() const {
    return FColors[size_t(FSelColorIx)];
}

void TColSel::SetSelColor(TColor Value) {
    const TColor rgb = ColorToRGB(Value);
    int found = 0;
    // Colours are compared as RGB, so a system colour matches an entry holding the same plain
    // value; the loop stops at the first match among the shown entries.
    for (int i = 1; i <= FNumColors && found == 0; ++i)
        if (ColorToRGB(FColors[size_t(i)]) == rgb) found = i;
    if (found > 0) {
        FSelColorIx = found;
        StoreMadeName(found, FColors[size_t(found)]);
        SetItemIndex(found - 1);
    } else {
        // With no match, the selected entry keeps Value as given, but its name is made from the
        // RGB value.
        FColors[size_t(FSelColorIx)] = Value;
        StoreMadeName(FSelColorIx, rgb);
    }
    Refresh();
}

std::string TColSel::SelColorID() const {
    // This reads the host list's selection, which may differ from FSelColorIx until Click or
    // SetSelColor brings them together.
    const int i = ItemIndex();
    return i >= 0 ? FColorNames[size_t(i + 1)] : std::string();
}

// DrawItem reads the local flag, so it is set before the host redraws.
void TColSel::SetEnabled(bool Value) {
    FEnabled = Value;
    TCustomComboBox::SetEnabled(Value);
    Refresh();
}

// ---- entries ----

TColor TColSel::GetArrayColor(int Index) const {
    return ValidEntry(Index) ? FColors[size_t(Index)] : TColor(0);
}

void TColSel::SetArrayColor(int Index, TColor Value) {
    if (!ValidEntry(Index)) return;
    FColors[size_t(Index)] = Value;
    StoreMadeName(Index, Value);
    Refresh();
}

std::string TColSel::GetArrayColorName(int Index) const {
    return ValidEntry(Index) ? FColorNames[size_t(Index)] : std::string();
}

void TColSel::SetArrayColorName(int Index, const std::string& Value) {
    if (!ValidEntry(Index)) return;
    StoreName(Index, Value);
    Refresh();
}

bool TColSel::GetArrayAllowEdit(int Index) const {
    return ValidEntry(Index) && FIsUserEditable[size_t(Index)];
}

void TColSel::SetArrayAllowEdit(int Index, bool Value) {
    if (!ValidEntry(Index)) return;
    FIsUserEditable[size_t(Index)] = Value;
    Refresh();
}

void TColSel::SetAllColorEditFlags() {
    FIsUserEditable.fill(true);
    Refresh();
}

void TColSel::ResetAllColorEditFlags() {
    FIsUserEditable.fill(false);
    Refresh();
}

void TColSel::StoreMadeName(int Index, TColor Color) {
    std::string name = ColorToString(Color);
    if (OnColorNameChange) OnColorNameChange(this, name);
    StoreName(Index, name);
}

void TColSel::StoreName(int Index, const std::string& Name) {
    FColorNames[size_t(Index)] = Name;
    // The host text changes only for items the list already holds and only when it differs; for
    // example, with 16 items, a name stored for entry 20 goes only into FColorNames.
    if (Index <= Items()->Count() && Items()->Strings(Index - 1) != Name)
        Items()->SetStrings(Index - 1, Name);
}

// ---- palettes ----

void TColSel::LoadPalette(int First, int Count) {
    FSelColorIx = 1;
    for (int i = 1; i <= Count; ++i) {
        // Entry i takes PredefinedColors[First + i - 1]; for the system palette (21, 27), entry 1
        // gets colour 21 and entry 27 gets colour 47.
        FColors[size_t(i)] = PredefinedColors[First + i - 1];
        StoreMadeName(i, FColors[size_t(i)]);
    }
    // This runs last so the refilled list reads the names stored above; it also selects entry 1
    // again.
    SetNumColors(Count);
}

void TColSel::LoadBasicVGAPalette() {
    LoadPalette(1, 16);
}

void TColSel::LoadExtendedPalette() {
    LoadPalette(1, 20);
}

void TColSel::LoadStandardPalette() {
    LoadPalette(1, 47);
}

void TColSel::LoadWindowsSystemPalette() {
    LoadPalette(21, 27);
}

void TColSel::FillItemList() {
    TStrings* items = Items();
    // BeginUpdate and EndUpdate batch the clear and the adds into one update of the list.
    items->BeginUpdate();
    items->Clear();
    for (int i = 1; i <= FNumColors; ++i) items->Add(FColorNames[size_t(i)]);
    items->EndUpdate();
    SetItemIndex(FSelColorIx - 1);
}

void TColSel::Loaded() {
    TCustomComboBox::Loaded();
    FillItemList();
}

// ---- drawing ----

void TColSel::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    (void)State;  // the host's focus rectangle marks the selected entry
    const int i = Index + 1;
    // This checks against the array bound, not NumColors, because the index comes from the host
    // list.
    if (i < 1 || i > MaxColors) return;
    TCanvas* c = Canvas();
    const TColor savedBrush = c->Brush()->Color(), savedFont = c->Font()->Color();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
    // With Rect.Left = 0 and the default width of 30, the bar spans x 3..33 and stays 2 pixels
    // inside the item's height.
    const TRect bar{Rect.Left + 3, Rect.Top + 2, Rect.Left + 3 + FColorBarWidth, Rect.Bottom - 2};
    if (FColorBarWidth > 0) {
        if (FEnabled) {
            c->Pen()->SetColor(clBlack);
            c->Brush()->SetColor(FColors[size_t(i)]);
            c->Rectangle(bar);
        } else {
            c->Pen()->SetColor(DisabledFace);
            c->Brush()->SetColor(DisabledFace);
            // The grey fill reaches one pixel beyond the item on the left, top and bottom and runs
            // up to the bar's right edge; the bar is then outlined in the darker grey.
            c->Rectangle(Rect.Left - 1, Rect.Top - 1, bar.Right, Rect.Bottom + 1);
            c->Pen()->SetColor(DisabledLine);
            c->Rectangle(bar);
        }
        // The mark spans x l + 5..l + 11; with the minimum width of 12 the bar ends at l + 15, so
        // the mark stays inside it.
        if (FIsUserEditable[size_t(i)] && FColorBarWidth >= EditMarkMinBar && FEnabled) {
            // A small page outline with a folded corner, light on dark colours and dark on
            // light ones.
            c->Pen()->SetColor(Brightness(FColors[size_t(i)]) > 180 ? clBlack : clWhite);
            const int l = Rect.Left, t = Rect.Top, b = Rect.Bottom;
            c->Polyline({{l + 5, t + 4},
                         {l + 5, b - 5},
                         {l + 8, b - 5},
                         {l + 11, b - 8},
                         {l + 11, t + 7},
                         {l + 8, t + 4},
                         {l + 5, t + 4}});
            // The pen goes back to black for the next drawing on this canvas.
            c->Pen()->SetColor(clBlack);
        }
    }
    if (FEnabled) {
        c->Font()->SetColor(clBlack);
        c->Brush()->SetColor(Color());
    } else {
        c->Font()->SetColor(DisabledLine);
        c->Brush()->SetColor(DisabledFace);
    }
    TRect text = Rect;
    // The text starts where the bar ends and is drawn 3 pixels further in, so at x 36 with the
    // default width; it is centred vertically.
    text.Left = Rect.Left + FColorBarWidth + 3;
    const std::string& name = FColorNames[size_t(i)];
    c->TextRect(text, text.Left + 3, Rect.Top + (Rect.Height() - c->TextHeight(name)) / 2, name);
    c->Brush()->SetColor(savedBrush);
    c->Font()->SetColor(savedFont);
}

// ---- input ----

void TColSel::MouseMove(TShiftState Shift, int X, int Y) {
    // The flag is 1 only for X below the bar width, so for X 0..29 with the default width.
    FMouseAreaCode = X < FColorBarWidth ? 1 : 0;
    TCustomComboBox::MouseMove(Shift, X, Y);
}

void TColSel::CMMouseLeave(TMessage& Message) {
    FMouseAreaCode = 0;
    TCustomComboBox::CMMouseLeave(Message);
}

void TColSel::Click() {
    if (ItemIndex() >= 0) FSelColorIx = ItemIndex() + 1;
    TCustomComboBox::Click();
}

void TColSel::DropDown() {
    const int shown = ItemIndex() + 1;
    // The dialog opens for the entry the closed box shows, before the list drops down; that entry
    // becomes the selected one even if the dialog is cancelled.
    if (FMouseAreaCode == 1 && shown >= 1 && GetArrayAllowEdit(shown)) {
        FSelColorIx = shown;
        EditColor(shown);
        Refresh();
    }
    TCustomComboBox::DropDown();
}

bool TColSel::EditColor(int Index) {
    // The dialog has no owner; the unique_ptr frees it on either return.
    auto dialog = std::make_unique<TColorDialog>(nullptr);
    dialog->SetColor(FColors[size_t(Index)]);
    if (!dialog->Execute()) return false;
    // The chosen colour is stored as RGB, so a system colour picked in the dialog becomes a fixed
    // value; its name passes through OnColorNameChange.
    const TColor chosen = ColorToRGB(dialog->Color());
    FColors[size_t(Index)] = chosen;
    StoreMadeName(Index, chosen);
    return true;
}

}  // namespace kovo
