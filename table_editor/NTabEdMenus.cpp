// SPDX-License-Identifier: MIT
// TNTabEd, the two built-in popup menus: the data menu (marks, clearing, the clipboard, the
// read-only switch, selecting all, the empty state) and the heading menu (editing a heading,
// the precision of a column, selecting, inserting and deleting columns and rows), their
// masks, captions, glyphs, opening rules and actions.
#include <algorithm>
#include <array>

#include "host/graphics/Bitmap.h"
#include "host/runtime/SysUtils.h"
#include "resources/TabEdGlyphs.h"
#include "table_editor/ntabed.h"

namespace kovo {

namespace {

// Item counts of the two menus and of each marking submenu; the data-menu item numbers are
// 1-based, as DataItem and MaskBit take them.
constexpr int DataItemCount = 12;
constexpr int HeadingItemCount = 5;
constexpr int SubItemCount = 4;
// 1-based positions of "Paste" and "Data Read-Only" in the data menu, matching the order of the
// vector built in BuildPopupMenus.
constexpr int ItemPaste = 8;
constexpr int ItemReadOnly = 9;
// Scopes for MarkBlock: the selected block, whole columns of the selected columns, whole rows of
// the selected rows, or the whole table.
constexpr int ScopeRange = 0, ScopeColumn = 1, ScopeRow = 2, ScopeAll = 3;

// Item i is enabled by bit i - 1, so item 1 reads bit 0 and item 12 bit 11. The unsigned cast
// keeps a negative mask from sign-extending while it is shifted.
bool MaskBit(int Mask, int Item) {
    return (uint32_t(Mask) >> (Item - 1)) & 1u;
}

const char* const SubCaptions[SubItemCount] = {"Range", "Column", "Row", "All"};

}  // namespace

// ---------------------------------------------------------------------------------------
// Building

void TNTabEd::BuildPopupMenus() {
    // Runs before the menus are built and before LoadReadOnlyGlyph at the end looks glyphs up by
    // resource name.
    RegisterTabEdGlyphs();
    using TAction = void (TNTabEd::*)(TObject*);
    // Wraps a member-function pointer in a click handler bound to this editor, so every item calls
    // straight into a PopupMenuClick method.
    auto item = [this](const std::string& Caption, TAction Action, const std::string& Name) {
        return NewItem(
            Caption, scNone, false, true, [this, Action](TObject* s) { (this->*Action)(s); }, 0,
            Name);
    };
    // Builds one submenu of four items (Range, Column, Row, All). Item names join the prefix and
    // 1..4, for example "M1It1".."M1It4", and the submenu is named "DIt" plus its position.
    auto submenu = [&](int Index, const std::string& Caption, const std::string& Prefix,
                       const std::array<TAction, SubItemCount>& Actions) {
        std::vector<TMenuItem*> items;
        for (int j = 0; j < SubItemCount; ++j)
            items.push_back(item(SubCaptions[j], Actions[size_t(j)], Prefix + IntToStr(j + 1)));
        return NewSubMenu(Caption, 0, "DIt" + IntToStr(Index), items);
    };
    // The order of this vector fixes the 1-based item numbers that DataItem, the masks and the
    // caption setters use: the four submenus are items 1..4, then "Unmark All" is 5 and so on up
    // to 12.
    std::vector<TMenuItem*> data = {
        submenu(1, "Mark as type A", "M1It",
                {&TNTabEd::PopupMenuClickMarkARange, &TNTabEd::PopupMenuClickMarkAColumn,
                 &TNTabEd::PopupMenuClickMarkARow, &TNTabEd::PopupMenuClickMarkAAll}),
        submenu(2, "Mark as type B", "M2It",
                {&TNTabEd::PopupMenuClickMarkBRange, &TNTabEd::PopupMenuClickMarkBColumn,
                 &TNTabEd::PopupMenuClickMarkBRow, &TNTabEd::PopupMenuClickMarkBAll}),
        submenu(3, "Unmark type A", "U1It",
                {&TNTabEd::PopupMenuClickUnMarkARange, &TNTabEd::PopupMenuClickUnMarkAColumn,
                 &TNTabEd::PopupMenuClickUnMarkARow, &TNTabEd::PopupMenuClickUnMarkAAll}),
        submenu(4, "Unmark type B", "U2It",
                {&TNTabEd::PopupMenuClickUnMarkBRange, &TNTabEd::PopupMenuClickUnMarkBColumn,
                 &TNTabEd::PopupMenuClickUnMarkBRow, &TNTabEd::PopupMenuClickUnMarkBAll}),
        item("Unmark All", &TNTabEd::PopupMenuClickUnMarkAll, "DIt5"),
        item("Clear", &TNTabEd::PopupMenuClickClear, "DIt6"),
        item("Copy", &TNTabEd::PopupMenuClickCopy, "DIt7"),
        item("Paste", &TNTabEd::PopupMenuClickPaste, "DIt8"),
        item("Data Read-Only", &TNTabEd::PopupMenuClickEdit, "DIt9"),
        item("Extract from Clipboard", &TNTabEd::PopupMenuClickExtClip, "DIt10"),
        item("Select All", &TNTabEd::PopupMenuClickSelAll, "DIt11"),
        item("Toggle Empty State", &TNTabEd::PopupMenuClickEmptyCells, "DIt12"),
    };
    // Paste starts disabled because no block has been copied yet.
    data[size_t(ItemPaste - 1)]->SetEnabled(false);
    FPopupD = NewPopupMenu(this, "PopupDTAction", paLeft, true, data);
    FPopupH = NewPopupMenu(this, "PopupHTAction", paLeft, true,
                           {
                               item("Edit Heading", &TNTabEd::PopupMenuClickChangeID, "HIt1"),
                               item("Change Precision", &TNTabEd::PopupMenuClickPrecision, "HIt2"),
                               item("Select..", &TNTabEd::PopupMenuClickSelectCol, "HIt3"),
                               item("Insert..", &TNTabEd::PopupMenuClickInsertCol, "HIt4"),
                               item("Delete..", &TNTabEd::PopupMenuClickDeleteCol, "HIt5"),
                           });
    // Must come after FPopupD exists, since it reaches the read-only item through DataItem.
    LoadReadOnlyGlyph();
}

// Maps a 1-based item number to the menu's 0-based list; any number outside 1..12 gives nullptr,
// which the caption helpers ignore.
TMenuItem* TNTabEd::DataItem(int i) const {
    return i >= 1 && i <= DataItemCount ? FPopupD->Items()->Items(i - 1) : nullptr;
}

TMenuItem* TNTabEd::HeadingItem(int i) const {
    return i >= 1 && i <= HeadingItemCount ? FPopupH->Items()->Items(i - 1) : nullptr;
}

// Only data items 1..4 carry submenus, so Sub is limited to 1..4 and ix to 1..4; anything else
// gives nullptr.
TMenuItem* TNTabEd::SubItem(int Sub, int ix) const {
    TMenuItem* parent = DataItem(Sub);
    return parent && Sub <= 4 && ix >= 1 && ix <= SubItemCount ? parent->Items(ix - 1) : nullptr;
}

// Shows the read-only state as a ticked or empty box on item 9. It is called again after each
// switch and before each opening, so the glyph follows FReadOnly.
void TNTabEd::LoadReadOnlyGlyph() {
    TBitmap glyph;
    glyph.LoadFromResourceName(FReadOnly ? "CHECKEDBOX" : "EMPTYBOX");
    DataItem(ItemReadOnly)->SetBitmap(&glyph);
}

// ---------------------------------------------------------------------------------------
// Masks and captions

void TNTabEd::SetPopupDMask(int Value) {
    FPopupDMask = Value;
    // Every item first follows its mask bit alone. Paste is then narrowed further, because it also
    // needs a copied block and the data not being read-only.
    for (int i = 1; i <= DataItemCount; ++i) DataItem(i)->SetEnabled(MaskBit(Value, i));
    // There is nothing to paste before the first copy.
    DataItem(ItemPaste)->SetEnabled(MaskBit(Value, ItemPaste) && FDataCopyAvail && !FReadOnly);
    ChangedSetup();
}

// Applies bits 0..4 to the five heading items; OpenHeadingPopup narrows items 2..5 again each time
// the menu opens.
void TNTabEd::SetPopupHMask(int Value) {
    FPopupHMask = Value;
    for (int i = 1; i <= HeadingItemCount; ++i) HeadingItem(i)->SetEnabled(MaskBit(Value, i));
    ChangedSetup();
}

namespace {

std::string CaptionOf(const TMenuItem* Item) {
    return Item ? Item->Caption() : std::string();
}

// A caption longer than DTNameLength is cut; a missing item, such as an out-of-range index, is
// silently skipped.
void SetCaptionOf(TMenuItem* Item, const std::string& Text) {
    if (Item) Item->SetCaption(Utf8Truncate(Text, DTNameLength));
}

}  // namespace

std::string TNTabEd::GetPopupDCaption(int ix) const {
    return CaptionOf(DataItem(ix));
}

void TNTabEd::SetPopupDCaption(int ix, const std::string& Text) {
    SetCaptionOf(DataItem(ix), Text);
}

// Reads from the "Mark as type A" submenu only; the setter keeps the type B submenu equal to it.
std::string TNTabEd::GetPopupMCaption(int ix) const {
    return CaptionOf(SubItem(1, ix));
}

// One caption goes to the same position in both marking submenus (A and B), so the two stay
// parallel.
void TNTabEd::SetPopupMCaption(int ix, const std::string& Text) {
    SetCaptionOf(SubItem(1, ix), Text);
    SetCaptionOf(SubItem(2, ix), Text);
}

std::string TNTabEd::GetPopupUCaption(int ix) const {
    return CaptionOf(SubItem(3, ix));
}

// Writes to both unmarking submenus (items 3 and 4 of the data menu), as SetPopupMCaption does for
// marking.
void TNTabEd::SetPopupUCaption(int ix, const std::string& Text) {
    SetCaptionOf(SubItem(3, ix), Text);
    SetCaptionOf(SubItem(4, ix), Text);
}

std::string TNTabEd::GetPopupHCaption(int ix) const {
    return CaptionOf(HeadingItem(ix));
}

void TNTabEd::SetPopupHCaption(int ix, const std::string& Text) {
    SetCaptionOf(HeadingItem(ix), Text);
}

// ---------------------------------------------------------------------------------------
// Opening

void TNTabEd::OpenDataPopup(int X, int Y) {
    // An assigned PopupMenu of the control, or BlockInternalPopup, keeps the built-in menu closed.
    if (PopupMenu() != nullptr || FBlockIntPopup) return;
    LoadReadOnlyGlyph();
    // The items that change values follow the read-only switch; Paste needs a copied block.
    for (int i : {6, 10, 12}) DataItem(i)->SetEnabled(MaskBit(FPopupDMask, i) && !FReadOnly);
    DataItem(ItemPaste)->SetEnabled(MaskBit(FPopupDMask, ItemPaste) && FDataCopyAvail &&
                                    !FReadOnly);
    // Runs after the enabling, so a handler can still override what the mask and the read-only
    // switch decided.
    if (OnBeforePopup) OnBeforePopup(this, FPopupD);
    const TPoint o = ClientOrigin();
    // X and Y are client coordinates; adding ClientOrigin turns them into screen coordinates. The
    // menu then opens 10 pixels right of and 20 pixels above the press.
    FPopupD->Popup(X + o.X + 10, Y + o.Y - 20);
}

void TNTabEd::OpenHeadingPopup() {
    if (PopupMenu() != nullptr || FBlockIntPopup) return;
    const TGridCoord pc = ClickState().PopupCell;
    // A grid column beyond FColOffset is a data column, so the press was on a column heading;
    // otherwise it was on a row heading or an attribute cell of a row.
    const bool column = pc.X > FColOffset;
    // Precision belongs to columns only. A masked-off item is left alone, so it stays disabled
    // whatever was clicked.
    if (MaskBit(FPopupHMask, 2)) HeadingItem(2)->SetEnabled(column);
    HeadingItem(3)->SetEnabled(MaskBit(FPopupHMask, 3));
    HeadingItem(4)->SetEnabled(MaskBit(FPopupHMask, 4) && !FReadOnly);
    HeadingItem(5)->SetEnabled(MaskBit(FPopupHMask, 5) && !FReadOnly);
    const std::string what = column ? "Column" : "Row";
    HeadingItem(3)->SetCaption("Select " + what);
    HeadingItem(4)->SetCaption("Insert " + what);
    HeadingItem(5)->SetCaption("Delete " + what);
    // The click handlers of items 3..5 are rebound at every opening with the captured column flag,
    // so the same three items act on the column or on the row under the press.
    HeadingItem(3)->OnClick = [this, column](TObject* s) {
        column ? PopupMenuClickSelectCol(s) : PopupMenuClickSelectRow(s);
    };
    HeadingItem(4)->OnClick = [this, column](TObject* s) {
        column ? PopupMenuClickInsertCol(s) : PopupMenuClickInsertRow(s);
    };
    HeadingItem(5)->OnClick = [this, column](TObject* s) {
        column ? PopupMenuClickDeleteCol(s) : PopupMenuClickDeleteRow(s);
    };
    // The pending paint first, so that it does not take the inversion away at once.
    Update();
    // Highlights the heading the menu acts on; drawing the inversion a second time restores the
    // cell.
    InvertCell(pc);
    if (OnBeforePopup) OnBeforePopup(this, FPopupH);
    const TRect r = CellRect(pc.X, pc.Y);
    const TPoint o = ClientOrigin();
    // The menu opens 20 pixels right of and below the heading cell's top-left corner, converted to
    // screen coordinates.
    FPopupH->Popup(r.Left + o.X + 20, r.Top + o.Y + 20);
}

void TNTabEd::InvertCell(TGridCoord Cell) {
    // Drawing is skipped while either suppress switch is on; an off-screen cell gives an empty
    // rect and is skipped too.
    if (Suppressed()) return;
    TRect r = CellRect(Cell.X, Cell.Y);
    if (r.IsEmpty()) return;
    // Widened by one pixel each way, because a rectangle drawn without a pen leaves out its right
    // and bottom edge.
    ++r.Right, ++r.Bottom;
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psClear);
    // With the pen clear and the mode pmNot, the solid fill inverts the pixels under it rather
    // than painting a colour. Mode and style are put back to copy and solid for later drawing.
    C->Pen()->SetMode(pmNot);
    C->Brush()->SetStyle(bsSolid);
    C->Rectangle(r);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
}

// ---------------------------------------------------------------------------------------
// Actions on the selection

bool TNTabEd::DataSelection(int& Left, int& Top, int& Right, int& Bottom) const {
    // Converts the grid selection to data indices and clips it to the table. Example: with
    // FColOffset 1, a selection starting in the attribute column (grid column 1) gives Left max(0,
    // 1) = 1.
    const TGridRect s = Selection();
    Left = std::max(s.Left - FColOffset, 1);
    Right = std::min(s.Right - FColOffset, NrOfColumns());
    Top = std::max(s.Top - FRowOffset, 1);
    Bottom = std::min(s.Bottom - FRowOffset, NrOfRows());
    return Left <= Right && Top <= Bottom;
}

void TNTabEd::QuietDataWork(const std::function<void()>& Work) {
    TDataTable* table = Data;
    // The table's change handler is moved out for the duration of Work, so per-cell writes trigger
    // no notification.
    TNotifyEvent saved = std::move(table->OnDataChanged);
    table->OnDataChanged = nullptr;
    try {
        Work();
    } catch (...) {
        // Restored on the exception path as well, so a failing Work cannot leave the table without
        // its handler.
        table->OnDataChanged = std::move(saved);
        throw;
    }
    table->OnDataChanged = std::move(saved);
}

void TNTabEd::SelectDataBlock(int Left, int Top, int Right, int Bottom) {
    // Each bound is clamped, and Right (Bottom) is held at Left (Top) or above, so the resulting
    // grid rect is never inverted.
    Left = std::clamp(Left, 1, NrOfColumns());
    Top = std::clamp(Top, 1, NrOfRows());
    Right = std::clamp(Right, Left, NrOfColumns());
    Bottom = std::clamp(Bottom, Top, NrOfRows());
    SetSelection(
        TGridRect{Left + FColOffset, Top + FRowOffset, Right + FColOffset, Bottom + FRowOffset});
    Invalidate();
    // Runs after the new selection is painted, so the selection tracking sees the final block.
    TrackSelection();
}

void TNTabEd::MarkBlock(uint8_t Bit, bool Set, int Scope) {
    int l = 1, t = 1, r = NrOfColumns(), b = NrOfRows();
    // For a partial scope, a selection holding no data cell makes the whole action do nothing.
    // Example: with the selection on data columns 2..3 and rows 5..6, ScopeColumn marks columns
    // 2..3 over every row, and ScopeRow marks rows 5..6 over every column.
    if (Scope != ScopeAll) {
        int sl, st, sr, sb;
        if (!DataSelection(sl, st, sr, sb)) return;
        if (Scope != ScopeRow) l = sl, r = sr;
        if (Scope != ScopeColumn) t = st, b = sb;
    }
    {
        // The batch is scoped to this block, so the editor's switch is back off before RepaintNow
        // and ChangedCellStates. Both do nothing while it is on.
        TInternBatch batch(this);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) {
                const uint8_t s = Data->GetCellState(x, y);
                // Only Bit is set or cleared; the other state bits, such as the other mark,
                // cstEmpty and cstNaN, are kept.
                Data->SetCellState(x, y, Set ? uint8_t(s | Bit) : uint8_t(s & ~Bit));
            }
    }
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::PopupMenuClickMarkARange(TObject*) {
    MarkBlock(cstMarkA, true, ScopeRange);
}
void TNTabEd::PopupMenuClickMarkAColumn(TObject*) {
    MarkBlock(cstMarkA, true, ScopeColumn);
}
void TNTabEd::PopupMenuClickMarkARow(TObject*) {
    MarkBlock(cstMarkA, true, ScopeRow);
}
void TNTabEd::PopupMenuClickMarkAAll(TObject*) {
    MarkBlock(cstMarkA, true, ScopeAll);
}
void TNTabEd::PopupMenuClickMarkBRange(TObject*) {
    MarkBlock(cstMarkB, true, ScopeRange);
}
void TNTabEd::PopupMenuClickMarkBColumn(TObject*) {
    MarkBlock(cstMarkB, true, ScopeColumn);
}
void TNTabEd::PopupMenuClickMarkBRow(TObject*) {
    MarkBlock(cstMarkB, true, ScopeRow);
}
void TNTabEd::PopupMenuClickMarkBAll(TObject*) {
    MarkBlock(cstMarkB, true, ScopeAll);
}
void TNTabEd::PopupMenuClickUnMarkARange(TObject*) {
    MarkBlock(cstMarkA, false, ScopeRange);
}
void TNTabEd::PopupMenuClickUnMarkAColumn(TObject*) {
    MarkBlock(cstMarkA, false, ScopeColumn);
}
void TNTabEd::PopupMenuClickUnMarkARow(TObject*) {
    MarkBlock(cstMarkA, false, ScopeRow);
}
void TNTabEd::PopupMenuClickUnMarkAAll(TObject*) {
    MarkBlock(cstMarkA, false, ScopeAll);
}
void TNTabEd::PopupMenuClickUnMarkBRange(TObject*) {
    MarkBlock(cstMarkB, false, ScopeRange);
}
void TNTabEd::PopupMenuClickUnMarkBColumn(TObject*) {
    MarkBlock(cstMarkB, false, ScopeColumn);
}
void TNTabEd::PopupMenuClickUnMarkBRow(TObject*) {
    MarkBlock(cstMarkB, false, ScopeRow);
}
void TNTabEd::PopupMenuClickUnMarkBAll(TObject*) {
    MarkBlock(cstMarkB, false, ScopeAll);
}

// Clears both marks in every cell through the table in one call, without the selection.
void TNTabEd::PopupMenuClickUnMarkAll(TObject*) {
    Data->UnmarkAllCells();
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::PopupMenuClickClear(TObject*) {
    int l, t, r, b;
    if (!DataSelection(l, t, r, b)) return;
    {
        TInternBatch batch(this);
        // Writes both the value and the state byte as 0, so cleared cells also lose cstEmpty,
        // cstNaN and their marks.
        QuietDataWork([&] {
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x) {
                    Data->SetElem(x, y, 0);
                    Data->SetCellState(x, y, 0);
                }
        });
    }
    RepaintNow();
    // The clear is reported like a paste, followed by the data and state changes, after the batch
    // switch has been restored.
    Fire(OnPaste);
    ChangedData();
    ChangedCellStates();
}

void TNTabEd::PopupMenuClickEmptyCells(TObject*) {
    int l, t, r, b;
    if (!DataSelection(l, t, r, b)) return;
    {
        TInternBatch batch(this);
        QuietDataWork([&] {
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x)
                    Data->SetCellState(x, y, uint8_t(Data->GetCellState(x, y) ^ cstEmpty));
        });
    }
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::PopupMenuClickEdit(TObject*) {
    SetDataReadOnly(!FReadOnly);
    // The glyph is reloaded at once, so the tick matches the new state.
    LoadReadOnlyGlyph();
    ChangedSetup();
}

void TNTabEd::PopupMenuClickSelAll(TObject*) {
    SetSelection(TGridRect{FColOffset + 1, FRowOffset + 1, NrOfColumns() + FColOffset,
                           NrOfRows() + FRowOffset});
    // FOldSel is set to the new selection so that selection tracking does not report it a second
    // time; ChangedSelection reports it once.
    FOldSel = Selection();
    RepaintNow();
    ChangedSelection();
}

// ---------------------------------------------------------------------------------------
// Actions on the popup cell's column or row

void TNTabEd::PopupMenuClickPrecision(TObject*) {
    const TGridCoord pc = ClickState().PopupCell;
    const int c = pc.X - FColOffset;
    if (c < 1 || c > NrOfColumns()) return;
    // Steps down by one and wraps below scientific form. Example: 0 gives -1 (scientific), and -1
    // gives -2, which wraps to 10; from there the steps run 9, 8, and so on.
    int d = GetDecPlaces(c) - 1;
    if (d < -1) d = 10;  // 3, 2, 1, 0, -1 (scientific), 10, 9, ...
    SetDecPlaces(c, d);
    // The menu opens again at the same place, so that the precision can be stepped on.
    Update();
    InvertCell(pc);
    const TRect r = CellRect(pc.X, pc.Y);
    const TPoint o = ClientOrigin();
    // The heading menu is popped up again at the same place after the cell is reinverted, so
    // several steps can be clicked in a row.
    FPopupH->Popup(r.Left + o.X + 20, r.Top + o.Y + 20);
    RepaintNow();
    ChangedLayout();
}

void TNTabEd::PopupMenuClickSelectCol(TObject*) {
    const int x = ClickState().PopupCell.X;
    // Only a data column is accepted: not the name or attribute column, and not beyond the grid.
    if (x <= FColOffset || x >= ColCount()) return;
    SetSelection(TGridRect{x, FRowOffset + 1, x, NrOfRows() + FRowOffset});
    FOldSel = Selection();
    RepaintNow();
    ChangedSelection();
}

void TNTabEd::PopupMenuClickSelectRow(TObject*) {
    const int y = ClickState().PopupCell.Y;
    if (y <= FRowOffset || y >= RowCount()) return;
    SetSelection(TGridRect{FColOffset + 1, y, NrOfColumns() + FColOffset, y});
    FOldSel = Selection();
    RepaintNow();
    ChangedSelection();
}

void TNTabEd::PopupMenuClickInsertCol(TObject*) {
    const int c = ClickState().PopupCell.X - FColOffset;
    if (c < 1 || c > NrOfColumns()) return;
    // The table's own change handler is silenced while the column is inserted and named; the name
    // is set through SetColName, which reports the heading change.
    QuietDataWork([&] {
        InsertColumn(c);
        SetColName(c, "(...)");
    });
}

void TNTabEd::PopupMenuClickInsertRow(TObject*) {
    const int r = ClickState().PopupCell.Y - FRowOffset;
    if (r < 1 || r > NrOfRows()) return;
    QuietDataWork([&] {
        InsertRow(r);
        SetRowName(r, "(...)");
    });
}

void TNTabEd::PopupMenuClickDeleteCol(TObject*) {
    // No range check here: RemoveColumn itself ignores an index outside the columns and never
    // removes the last column.
    RemoveColumn(ClickState().PopupCell.X - FColOffset);
    ChangedSetup();
}

void TNTabEd::PopupMenuClickDeleteRow(TObject*) {
    RemoveRow(ClickState().PopupCell.Y - FRowOffset);
    ChangedSetup();
}

}  // namespace kovo
