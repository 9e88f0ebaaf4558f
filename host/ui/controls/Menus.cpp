// SPDX-License-Identifier: MIT
#include "host/ui/controls/Menus.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/runtime/SysUtils.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// Layout sizes in pixels: Measure makes a window kFrame + kGutter + widest caption + (kShortCutGap
// + widest shortcut, when any item has one) + kArrowArea + kFrame wide, at least 60. Example: a
// 50-pixel caption and no shortcut give 3 + 24 + 50 + 18 + 3 = 98.
constexpr int kFrame = 3;         // raised border plus one pixel of margin
constexpr int kGlyphSize = 16;    // item bitmaps
constexpr int kGutter = 24;       // room for the check mark or bitmap, before the caption
constexpr int kArrowArea = 18;    // room for the submenu arrow at the right
constexpr int kShortCutGap = 20;  // between caption and shortcut
// A separator row is 9 pixels tall, and PaintItem draws its two-line groove at Top + 3 and Top +
// 4.
constexpr int kLineHeight = 9;    // a separator row
constexpr int kHoverDelay = 300;  // ms the mouse rests on an item before its submenu opens
// Each menu window has its own timer window, so this one id is enough; SetTimer and KillTimer must
// use the same id.
constexpr uintptr_t kHoverTimer = 1;

// Called through the handler that SetPopupHandler installs; it opens the menu at the given screen
// point only when there is a menu and its AutoPopup is set.
void MenuPopupHandler(TPopupMenu* Menu, int ScreenX, int ScreenY) {
    if (Menu && Menu->AutoPopup()) Menu->Popup(ScreenX, ScreenY);
}

// Registered as soon as the unit is linked in; TPopupMenu's constructor repeats it for
// programs whose linker keeps no static initialisers of an unreferenced object.
const bool gHandlerInstalled = (SetPopupHandler(&MenuPopupHandler), true);

// Gives the display name for the key byte of a shortcut. Letters and digits stand for themselves,
// VK_F5 gives "F" + (VK_F5 - VK_F1 + 1) = "F5", and numeric pad digits give "Num 0" to "Num 9".
// Any other key gives "", and then ShortCutToText shows nothing for the shortcut.
std::string KeyName(WORD Key) {
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return std::string(1, char(Key));
    if (Key >= VK_F1 && Key <= VK_F12) return "F" + IntToStr(Key - VK_F1 + 1);
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return "Num " + IntToStr(Key - VK_NUMPAD0);
    switch (Key) {
        case VK_BACK:
            return "BkSp";
        case VK_TAB:
            return "Tab";
        case VK_RETURN:
            return "Enter";
        case VK_ESCAPE:
            return "Esc";
        case VK_SPACE:
            return "Space";
        case VK_PRIOR:
            return "PgUp";
        case VK_NEXT:
            return "PgDn";
        case VK_END:
            return "End";
        case VK_HOME:
            return "Home";
        case VK_LEFT:
            return "Left";
        case VK_UP:
            return "Up";
        case VK_RIGHT:
            return "Right";
        case VK_DOWN:
            return "Down";
        case VK_INSERT:
            return "Ins";
        case VK_DELETE:
            return "Del";
        case VK_MULTIPLY:
            return "Num *";
        case VK_ADD:
            return "Num +";
        case VK_SUBTRACT:
            return "Num -";
        case VK_DIVIDE:
            return "Num /";
        default:
            return "";
    }
}

// Matching for ChooseItem's path entries. Separators never match. The caption is compared
// case-insensitively with the ampersands stripped from both sides, so "&Open" matches "open".
// Otherwise the item's Name is compared, and only when the Name is not empty.
bool MatchesEntry(const TMenuItem* Item, const std::string& Entry) {
    if (Item->IsLine()) return false;
    if (SameText(StripHotkey(Item->Caption()), StripHotkey(Entry))) return true;
    return !Item->Name().empty() && SameText(Item->Name(), Entry);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shortcuts and captions

TShortCut ShortCut(WORD Key, TShiftState Shift) {
    // Only the low byte of Key is kept. Of the shift state, only Shift, Ctrl and Alt become flags,
    // so mouse-button states are dropped.
    TShortCut sc = TShortCut(Key & 0xFF);
    if (Shift.contains(ssShift)) sc |= scShift;
    if (Shift.contains(ssCtrl)) sc |= scCtrl;
    if (Shift.contains(ssAlt)) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
    Key = WORD(ShortCut & 0xFF);
    // Shift is reset first so that flags from the caller's old value do not survive.
    Shift = {};
    if (ShortCut & scShift) Shift.Include(ssShift);
    if (ShortCut & scCtrl) Shift.Include(ssCtrl);
    if (ShortCut & scAlt) Shift.Include(ssAlt);
}

// Prefixes always come in the order Shift, Ctrl, Alt, so Ctrl+Shift+S reads "Shift+Ctrl+S". A key
// without a name gives "" even when modifiers are set.
std::string ShortCutToText(TShortCut ShortCut) {
    std::string name = KeyName(WORD(ShortCut & 0xFF));
    if (name.empty()) return "";
    std::string s;
    if (ShortCut & scShift) s += "Shift+";
    if (ShortCut & scCtrl) s += "Ctrl+";
    if (ShortCut & scAlt) s += "Alt+";
    return s + name;
}

// A single '&' is dropped and "&&" becomes a literal '&'. Example: "Save && &Exit" becomes "Save &
// Exit"; a trailing lone '&' is dropped.
std::string StripHotkey(const std::string& Caption) {
    std::string s;
    for (size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (i + 1 < Caption.size() && Caption[i + 1] == '&') {
                s += '&';
                ++i;
            }
            continue;
        }
        s += Caption[i];
    }
    return s;
}

// Finds the character after the first single '&', skipping "&&" pairs, and decodes it as one UTF-8
// character. Only ASCII A-Z is folded to lower case. Example: "Save && E&xit" gives 'x'. The loop
// stops one short of the end, so a trailing '&' gives 0.
char32_t GetHotkey(const std::string& Caption) {
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        size_t at = i + 1;
        std::u32string c =
            Utf8Decode(std::string_view(Caption).substr(at, size_t(Utf8CharSize(Caption, at))));
        if (c.empty()) return 0;
        char32_t ch = c[0];
        if (ch >= U'A' && ch <= U'Z') ch = ch - U'A' + U'a';
        return ch;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Clear deletes every child first. The item then leaves its parent, so the parent's list never
// keeps a pointer to a freed item.
TMenuItem::~TMenuItem() {
    Clear();
    if (FParent) FParent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& Value) {
    // Like the other setters: an unchanged value returns early, so no repaint; a real change
    // repaints the open menu windows through Changed.
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

void TMenuItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed();
}

void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // Checking a radio item unchecks the checked radio siblings that have the same GroupIndex.
    // Unchecking checks nothing else, so a group can be left with no checked item.
    if (Value && FRadioItem) UncheckRadioSiblings();
    Changed();
}

void TMenuItem::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed();
}

void TMenuItem::SetRadioItem(bool Value) {
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    // Turning RadioItem on for an already checked item applies the group rule at once.
    if (Value && FChecked) UncheckRadioSiblings();
    Changed();
}

void TMenuItem::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut Value) {
    if (FShortCut == Value) return;
    FShortCut = Value;
    Changed();
}

// Writes the siblings' FChecked directly instead of calling SetChecked, so unchecking does not
// start the group rule again for each sibling. An item without a parent has no siblings, so
// nothing changes.
void TMenuItem::UncheckRadioSiblings() {
    if (!FParent) return;
    for (TMenuItem* s : FParent->FItems) {
        if (s != this && s->FRadioItem && s->FGroupIndex == FGroupIndex && s->FChecked) {
            s->FChecked = false;
            s->Changed();
        }
    }
}

// Creates an empty bitmap on first use, so this getter never returns null. HasBitmap stays false
// until the bitmap has content, because it also checks Empty.
TBitmap* TMenuItem::Bitmap() {
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) {
    // Null frees the item's bitmap. Otherwise the picture is copied by Assign into the item's own
    // bitmap, and the caller keeps Value. Changed fires in both cases, even if nothing differs.
    if (!Value) {
        FBitmap.reset();
    } else {
        Bitmap()->Assign(Value);
    }
    Changed();
}

bool TMenuItem::HasBitmap() const {
    return FBitmap && !FBitmap->Empty();
}

TMenuItem* TMenuItem::Items(int Index) const {
    // Out of range gives null rather than throwing.
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Add(const std::vector<TMenuItem*>& AItems) {
    for (TMenuItem* item : AItems) Add(item);
}

// Refuses null, and walks up from this item through its parents to refuse putting an item into
// itself or into one of its own descendants, which would make a cycle. An item that already has a
// parent, this one included, is taken out first, and Index is clamped only afterwards. Example:
// with 3 items, Index 10 becomes 3, which appends. A checked radio item unchecks its new siblings.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) throw EMenuError("A menu item to insert is missing");
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == Item) throw EMenuError("A menu item cannot be put into itself");
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    if (Item->FChecked && Item->FRadioItem) Item->UncheckRadioSiblings();
    Changed();
}

void TMenuItem::Delete(int Index) {
    // Only detaches the item: it is not deleted, and the caller owns it afterwards. A bad index is
    // ignored.
    if (Index < 0 || Index >= Count()) return;
    TMenuItem* item = FItems[size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
    Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
    int i = IndexOf(Item);
    if (i >= 0) Delete(i);
}

// Deletes from the back. Each child's parent link is cleared before the delete, so the child's
// destructor does not call Remove on this list while it is being emptied.
void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        delete item;
    }
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Searches direct children only, comparing the stripped captions without regard to case; the first
// match wins.
TMenuItem* TMenuItem::Find(const std::string& ACaption) const {
    std::string wanted = StripHotkey(ACaption);
    for (TMenuItem* item : FItems)
        if (SameText(StripHotkey(item->FCaption), wanted)) return item;
    return nullptr;
}

int TMenuItem::MenuIndex() const {
    return FParent ? FParent->IndexOf(this) : -1;
}

// Only the root item that a TPopupMenu owns has FMenu set, so a tree that is not attached to a
// menu gives null.
TPopupMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent) root = root->FParent;
    return root->FMenu;
}

// A disabled item does nothing. With AutoCheck, a plain item toggles, while a radio item only ever
// becomes checked, which unchecks its group. OnClick runs after that, so the handler sees the new
// state.
void TMenuItem::Click() {
    if (!FEnabled) return;
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(this);
}

void TMenuItem::Changed() {
    // Every open level of the menu is repainted, not only the window that shows this item. Without
    // a menu, nothing is repainted.
    TPopupMenu* menu = GetParentMenu();
    if (!menu) return;
    for (TMenuWindow* w : menu->FLevels) w->Invalidate();
}

// ---------------------------------------------------------------------------------------
// TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    (void)gHandlerInstalled;
    // Installs the handler again, for programs in which the static registration above never ran.
    SetPopupHandler(&MenuPopupHandler);
    // Lets GetParentMenu, and through it Changed, find this menu from any item in the tree.
    FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
    // Closes any open levels without accepting before the items are freed, so no window is left
    // pointing at freed items.
    CloseAll(false);
    FItems.reset();
}

// Only the root level decides this.
bool TPopupMenu::IsOpen() const {
    return !FLevels.empty() && FLevels.front()->IsOpen();
}

TMenuWindow* TPopupMenu::Level(int Index) const {
    if (Index < 0 || Index >= LevelCount()) return nullptr;
    return FLevels[size_t(Index)];
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
}

// FPopping blocks a second Popup while this one's modal loop runs. OnPopup fires before the
// visibility check, so its handler can show or hide items. When no top-level item is visible, no
// window opens and OnClose does not fire.
void TPopupMenu::Popup(int X, int Y) {
    if (FPopping) return;
    FPopupPoint = TPoint{X, Y};
    DoPopup(this);
    bool any = false;
    for (int i = 0; i < FItems->Count(); ++i) any = any || FItems->Items(i)->Visible();
    if (!any) return;
    FPopping = true;
    FChosen = nullptr;
    // The window is measured in its constructor, so its width is known before it is shown.
    // Example: paRight at X = 500 with width 120 gives x = 380; paCenter gives 440.
    auto root = std::make_unique<TMenuWindow>(this, FItems.get(), 0);
    int x = X;
    if (FAlignment == paRight)
        x = X - root->Width();
    else if (FAlignment == paCenter)
        x = X - root->Width() / 2;
    FLevels.push_back(root.get());
    // root->Popup runs the modal loop until every level has closed. If it throws, the level list
    // and the flag are reset so the menu can open again, and the exception goes on.
    try {
        root->Popup(x, Y);
    } catch (...) {
        FLevels.clear();
        FPopping = false;
        throw;
    }
    // Choose set FChosen during the loop. It is copied and cleared before OnClose, so a new Popup
    // started from OnClose starts with no choice.
    FLevels.clear();
    root.reset();
    FPopping = false;
    TMenuItem* chosen = FChosen;
    FChosen = nullptr;
    if (OnClose) OnClose(this);
    // Last: the command may free the menu.
    if (chosen) chosen->Click();
}

// Records the item and closes all levels as accepted, which ends the nested modal loops. Popup
// then clicks the item after its own loop returns.
void TPopupMenu::Choose(TMenuItem* Item) {
    FChosen = Item;
    CloseAll(true);
}

void TPopupMenu::CloseAll(bool Accepted) {
    // Works on a copy, because closing a level ends its loop, and the code after that loop erases
    // the level from FLevels while this loop is still running. Levels close from the deepest
    // outward.
    std::vector<TMenuWindow*> levels = FLevels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) (*it)->ClosePopup(Accepted);
}

void TPopupMenu::Dismiss() {
    CloseAll(false);
}

// Walks the open menu along Path, one entry per level, where entry k is matched in level k by
// caption or by name. Returns true only when a command item is chosen. A final entry that has a
// submenu only opens it, and a missing or disabled entry gives false. Example: {"File", "Save"}
// highlights File and opens its submenu; inside that loop the call repeats, goes on past level 0
// because File's submenu is already open, and activates Save.
bool TPopupMenu::ChooseItem(const std::vector<std::string>& Path) {
    if (Path.empty() || FLevels.empty()) return false;
    for (size_t k = 0; k < Path.size(); ++k) {
        if (k >= FLevels.size()) return false;
        TMenuWindow* w = FLevels[k];
        int i = w->IndexOfEntry(Path[k]);
        if (i < 0) return false;
        TMenuItem* item = w->Item(i);
        if (!item->Enabled()) return false;
        w->SetHighlighted(i);
        bool last = k + 1 == Path.size();
        if (last) return item->Count() == 0 ? w->Activate(i) : (w->OpenSubmenu(i), false);
        if (item->Count() == 0) return false;
        // Already open (this call runs inside the submenu's own loop): go on in it.
        if (k + 1 < FLevels.size() && w->SubmenuIndex() == i) continue;
        // Opening runs the submenu's loop, in which the modal handler is called again and
        // goes on along the same path.
        w->OpenSubmenu(i);
        // OpenSubmenu returns only after the submenu's loop has ended, so FChosen tells whether
        // the nested call chose a command.
        return FChosen != nullptr;
    }
    return false;
}

// Depth-first search by Name without regard to case. Children are pushed in reverse so that the
// first child is searched first. The root and unnamed items never match; hidden and disabled items
// do.
TMenuItem* TPopupMenu::FindItem(const std::string& AName) const {
    std::vector<TMenuItem*> pending{FItems.get()};
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        if (item != FItems.get() && !item->Name().empty() && SameText(item->Name(), AName))
            return item;
        for (int i = item->Count() - 1; i >= 0; --i) pending.push_back(item->Items(i));
    }
    return nullptr;
}

// Only Shift, Ctrl and Alt count, and a shortcut whose key byte is 0 never matches. Works whether
// or not the menu is open.
bool TPopupMenu::IsShortCut(WORD Key, TShiftState Shift) {
    TShortCut sc = ShortCut(Key, Shift & TShiftState{ssShift, ssCtrl, ssAlt});
    if ((sc & 0xFF) == 0) return false;
    // Depth first; an item counts only when it and every parent can be used.
    std::vector<TMenuItem*> pending{FItems.get()};
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        for (int i = item->Count() - 1; i >= 0; --i) {
            TMenuItem* c = item->Items(i);
            // Skipping a hidden or disabled item also skips its whole subtree, because it is never
            // pushed.
            if (!c->Enabled() || !c->Visible()) continue;
            // Only items without a submenu can fire. The first match found is clicked; each item's
            // children are tested from last to first before any deeper level.
            if (c->ShortCut() == sc && c->Count() == 0) {
                c->Click();
                return true;
            }
            pending.push_back(c);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// TMenuWindow

TMenuWindow::TMenuWindow(TPopupMenu* Menu, TMenuItem* Source, int Level)
    : TPopupWindow(nullptr), FMenu(Menu), FSource(Source), FLevel(Level) {
    SetModalSubject(Menu);
    SetColor(clMenu);
    // Only visible items are kept. The window's indexes are indexes into FShown, not into the
    // source item's list, and items that become visible later show only when the window is built
    // again.
    for (int i = 0; i < Source->Count(); ++i)
        if (Source->Items(i)->Visible()) FShown.push_back(Source->Items(i));
    // A hidden window receives this window's timer messages and passes them to HoverTimer.
    FTimerWnd = AllocateHWnd([this](TMessage& M) { HoverTimer(M); });
    // Sizing at once lets Popup and OpenSubmenu use Width to place the window before it is shown.
    Measure();
}

TMenuWindow::~TMenuWindow() {
    // The timer is stopped before its window is freed.
    StopHoverTimer();
    if (FTimerWnd) DeallocateHWnd(FTimerWnd);
}

TMenuItem* TMenuWindow::Item(int Index) const {
    if (Index < 0 || Index >= ItemCount()) return nullptr;
    return FShown[size_t(Index)];
}

// A row is max(kGlyphSize + 4, text height + 6) tall; example: a text height of 13 gives max(20,
// 19) = 20. Default items are measured bold because they are drawn bold. FRowTop ends up with one
// more entry than there are rows, the last being the bottom, which ItemRect and ItemAtPos rely on.
void TMenuWindow::Measure() {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    int textH = C->TextHeight("Wg");
    int itemH = std::max(kGlyphSize + 4, textH + 6);
    FRowTop.clear();
    int y = kFrame;
    FTextWidth = 0;
    FShortCutWidth = 0;
    for (TMenuItem* item : FShown) {
        FRowTop.push_back(y);
        if (item->IsLine()) {
            y += kLineHeight;
            continue;
        }
        y += itemH;
        C->Font()->SetStyle(item->Default() ? TFontStyles{fsBold} : TFontStyles{});
        FTextWidth = std::max(FTextWidth, C->TextWidth(StripHotkey(item->Caption())));
        C->Font()->SetStyle({});
        std::string sc = ShortCutToText(item->ShortCut());
        if (!sc.empty()) FShortCutWidth = std::max(FShortCutWidth, C->TextWidth(sc));
    }
    FRowTop.push_back(y);
    int width = kFrame + kGutter + FTextWidth +
                (FShortCutWidth ? kShortCutGap + FShortCutWidth : 0) + kArrowArea + kFrame;
    SetBounds(Left(), Top(), std::max(width, 60), y + kFrame);
}

TRect TMenuWindow::ItemRect(int Index) const {
    // An index out of range, such as -1 for no highlight, gives an empty rectangle.
    if (Index < 0 || Index >= ItemCount()) return {};
    return TRect{kFrame, FRowTop[size_t(Index)], Width() - kFrame, FRowTop[size_t(Index) + 1]};
}

int TMenuWindow::ItemAtPos(int X, int Y) const {
    // Points in the frame, left or right, or below the last row give -1.
    if (X < kFrame || X >= Width() - kFrame) return -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (Y >= FRowTop[size_t(i)] && Y < FRowTop[size_t(i) + 1]) return i;
    return -1;
}

int TMenuWindow::IndexOfEntry(const std::string& Entry) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (MatchesEntry(FShown[size_t(i)], Entry)) return i;
    return -1;
}

// Disabled items can be highlighted; only separators and bad indexes cannot.
bool TMenuWindow::Selectable(int Index) const {
    TMenuItem* item = Item(Index);
    return item && !item->IsLine();
}

void TMenuWindow::SetHighlighted(int Index) {
    // Any index that cannot be highlighted becomes -1. Only the old and the new row are repainted.
    if (!Selectable(Index)) Index = -1;
    if (FHighlighted == Index) return;
    InvalidateRect(ItemRect(FHighlighted));
    FHighlighted = Index;
    InvalidateRect(ItemRect(FHighlighted));
}

// Steps with wrap-around past separators, for at most n steps, so a menu of nothing but separators
// changes nothing. With no highlight, down starts at 0 and up at n - 1. Example: n = 4, highlight
// 3, Delta 1 gives (3 + 1 + 4) % 4 = 0.
void TMenuWindow::MoveHighlight(int Delta) {
    int n = ItemCount();
    if (n == 0) return;
    int i = FHighlighted;
    for (int step = 0; step < n; ++step) {
        i = i < 0 ? (Delta > 0 ? 0 : n - 1) : (i + Delta + n) % n;
        if (Selectable(i)) {
            SetHighlighted(i);
            return;
        }
    }
}

// A command item is chosen and gives true. A submenu item opens its submenu, running its loop, and
// gives false, as do separators, disabled items and bad indexes.
bool TMenuWindow::Activate(int Index) {
    TMenuItem* item = Item(Index);
    if (!item || item->IsLine() || !item->Enabled()) return false;
    SetHighlighted(Index);
    if (item->Count() > 0) {
        OpenSubmenu(Index);
        return false;
    }
    FMenu->Choose(item);
    return true;
}

void TMenuWindow::OpenSubmenu(int Index, bool SelectFirst) {
    TMenuItem* item = Item(Index);
    if (!IsOpen() || !item || !item->Enabled() || item->Count() == 0) return;
    StopHoverTimer();
    // This call comes from inside the running child's loop. Nothing is done when the same submenu
    // is already open and no switch is pending.
    if (FChildRunning) {
        if (FChildIndex == Index && FPendingIndex < 0 && FChild && FChild->IsOpen()) return;
        // The open submenu closes first; the loop below then opens this one. So the open
        // levels never pile up on the stack however often the user switches.
        FPendingIndex = Index;
        FPendingSelectFirst = SelectFirst;
        if (FChild) FChild->ClosePopup(false);
        return;
    }
    FPendingIndex = Index;
    FPendingSelectFirst = SelectFirst;
    FChildRunning = true;
    // Each pass opens the pending row. The pending index is cleared before Popup, so the loop ends
    // when the child closes on its own and goes on when a switch has set a new index.
    while (FPendingIndex >= 0 && IsOpen()) {
        int index = FPendingIndex;
        bool first = FPendingSelectFirst;
        FPendingIndex = -1;
        TMenuItem* source = Item(index);
        // The item may have been disabled or emptied while the previous child was open; then the
        // loop stops.
        if (!source || !source->Enabled() || source->Count() == 0) break;
        auto child = std::make_unique<TMenuWindow>(FMenu, source, FLevel + 1);
        // A submenu with no visible items is not shown.
        if (child->ItemCount() == 0) break;
        SetHighlighted(index);
        // Opening from the keyboard highlights the child's first selectable row.
        if (first) child->MoveHighlight(1);
        // Beside the row, or to the left of this window where the screen ends.
        TRect row = ItemRect(index);
        // The child overlaps this window's frame and lines up with the row. Example: Left 100,
        // Width 150, child width 120, screen width 300 gives x = 247; 247 + 120 > 300, so x =
        // max(0, 100 - 120 + 3) = 0.
        int x = Left() + Width() - kFrame;
        int y = Top() + row.Top - kFrame;
        TSize screen{Screen->Width(), Screen->Height()};
        if (x + child->Width() > screen.cx) x = std::max(0, Left() - child->Width() + kFrame);
        FChild = child.get();
        FChildIndex = index;
        // Listing the child lets CloseAll, Changed and ChooseItem reach it.
        FMenu->FLevels.push_back(FChild);
        try {
            child->Popup(x, y);
        } catch (...) {
            std::erase(FMenu->FLevels, FChild);
            FChild = nullptr;
            FChildIndex = -1;
            FChildRunning = false;
            throw;
        }
        // Removes this child by value, wherever it ends up in the list.
        std::erase(FMenu->FLevels, FChild);
        FChild = nullptr;
        FChildIndex = -1;
    }
    FChildRunning = false;
    // The row of the closed submenu may still be drawn marked, so the window repaints.
    Invalidate();
}

void TMenuWindow::StartHoverTimer(int Index) {
    FHoverIndex = Index;
    // Starting it again under the same id restarts the delay, so only the row where the mouse last
    // stopped counts.
    SetTimer(FTimerWnd, kHoverTimer, kHoverDelay);
}

void TMenuWindow::StopHoverTimer() {
    FHoverIndex = -1;
    if (FTimerWnd) KillTimer(FTimerWnd, kHoverTimer);
}

void TMenuWindow::HoverTimer(TMessage& Message) {
    if (Message.Msg != WM_TIMER) return;
    int index = FHoverIndex;
    // Stopping first makes each hover fire once. Nothing happens when the mouse has since moved to
    // another row or the window has closed.
    StopHoverTimer();
    if (index < 0 || index != FHighlighted || !IsOpen()) return;
    TMenuItem* item = Item(index);
    if (item && item->Enabled() && item->Count() > 0)
        OpenSubmenu(index);
    else if (FChild)
        FChild->ClosePopup(false);  // the mouse rests on another row: its submenu goes
}

// ---------------------------------------------------------------------------------------
// Input

void TMenuWindow::MouseMove(TShiftState Shift, int X, int Y) {
    // A row with a submenu, or any row while a submenu is open, starts the hover delay, so a quick
    // pass over rows neither opens nor closes submenus. Coming back to the open submenu's row
    // cancels a pending switch.
    TPopupWindow::MouseMove(Shift, X, Y);
    int index = ItemAtPos(X, Y);
    if (!Selectable(index)) {
        // Between rows the open submenu's row stays marked.
        SetHighlighted(FChildRunning ? FChildIndex : -1);
        return;
    }
    if (index == FHighlighted) return;
    SetHighlighted(index);
    if (index == FChildIndex && FChildRunning) {
        StopHoverTimer();
        return;
    }
    TMenuItem* item = Item(index);
    if ((item->Count() > 0 && item->Enabled()) || FChildRunning)
        StartHoverTimer(index);
    else
        StopHoverTimer();
}

void TMenuWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPopupWindow::MouseDown(Button, Shift, X, Y);
    int index = ItemAtPos(X, Y);
    TMenuItem* item = Item(index);
    // Submenus open on the press, and command items are chosen on the release. The middle button
    // does neither.
    if (item && item->Count() > 0 && Button != mbMiddle) Activate(index);
}

void TMenuWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPopupWindow::MouseUp(Button, Shift, X, Y);
    if (Button == mbMiddle) return;
    int index = ItemAtPos(X, Y);
    TMenuItem* item = Item(index);
    if (item && item->Count() == 0) Activate(index);
}

void TMenuWindow::CMMouseLeave(TMessage& Message) {
    TPopupWindow::CMMouseLeave(Message);
    // On the way into the submenu nothing may close it.
    StopHoverTimer();
    SetHighlighted(FChildRunning ? FChildIndex : -1);
}

void TMenuWindow::KeyDown(WORD& Key, TShiftState Shift) {
    switch (Key) {
        case VK_DOWN:
            MoveHighlight(1);
            break;
        case VK_UP:
            MoveHighlight(-1);
            break;
        // Clearing the highlight first makes MoveHighlight start at an end: Home gives the first
        // selectable row, End the last.
        case VK_HOME:
            SetHighlighted(-1);
            MoveHighlight(1);
            break;
        case VK_END:
            SetHighlighted(-1);
            MoveHighlight(-1);
            break;
        case VK_RIGHT:
            if (TMenuItem* item = Item(FHighlighted); item && item->Count() > 0)
                OpenSubmenu(FHighlighted, true);
            break;
        case VK_LEFT:
            // Only submenu levels close this way; Left on the root does nothing.
            if (FLevel > 0) ClosePopup(false);
            break;
        case VK_RETURN:
        case VK_SPACE:
            if (TMenuItem* item = Item(FHighlighted)) {
                if (item->Count() > 0)
                    OpenSubmenu(FHighlighted, true);
                else
                    Activate(FHighlighted);
            }
            break;
        default:
            TPopupWindow::KeyDown(Key, Shift);  // Esc closes this level
            return;
    }
    // A handled key is zeroed so nothing processes it further.
    Key = 0;
}

void TMenuWindow::KeyPress(char32_t& Key) {
    // The base class may use the key, which zeroes it.
    TPopupWindow::KeyPress(Key);
    if (Key == 0) return;
    // ASCII capitals are folded to match GetHotkey's lower case. The first visible row with that
    // hotkey wins; a disabled one is highlighted, but opening or choosing it is refused.
    char32_t ch = Key >= U'A' && Key <= U'Z' ? Key - U'A' + U'a' : Key;
    for (int i = 0; i < ItemCount(); ++i) {
        TMenuItem* item = FShown[size_t(i)];
        if (item->IsLine() || GetHotkey(item->Caption()) != ch) continue;
        Key = 0;
        SetHighlighted(i);
        if (item->Count() > 0)
            OpenSubmenu(i, true);
        else
            Activate(i);
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void TMenuWindow::Paint() {
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    int w = Width(), h = Height();
    FillSolid(C, TRect{0, 0, w, h}, clMenu);
    for (int i = 0; i < ItemCount(); ++i) PaintItem(i);
    // The raised border is drawn last, over the filled background.
    DrawRaisedEdge(C, TRect{0, 0, w, h});
}

void TMenuWindow::PaintItem(int Index) {
    TCanvas* C = Canvas();
    TMenuItem* item = FShown[size_t(Index)];
    TRect r = ItemRect(Index);
    if (item->IsLine()) {
        FillSolid(C, r, clMenu);
        // y = Top + 3: a shadow line with a light line under it makes an etched groove.
        int y = r.Top + kLineHeight / 2 - 1;
        DrawLine(C, r.Left + 1, y, r.Right - 1, y, clBtnShadow);
        DrawLine(C, r.Left + 1, y + 1, r.Right - 1, y + 1, clBtnHighlight);
        return;
    }
    bool highlighted = Index == FHighlighted;
    bool enabled = item->Enabled();
    // Disabled text stays grey even when highlighted.
    TColor text = !enabled ? clGrayText : highlighted ? clHighlightText : clMenuText;
    FillSolid(C, r, highlighted ? clHighlight : clMenu);
    // cy is the vertical centre used by the tick, the radio dot and the arrow.
    int cy = r.Top + (r.Height() - 1) / 2;

    // The gutter: the bitmap (framed when checked), or a check mark or radio dot.
    TRect glyph{r.Left + 3, r.Top + (r.Height() - kGlyphSize) / 2, 0, 0};
    // The glyph box is 16 x 16, three pixels in from the row's left and centred vertically.
    glyph.Right = glyph.Left + kGlyphSize;
    glyph.Bottom = glyph.Top + kGlyphSize;
    if (item->HasBitmap()) {
        if (item->Checked()) {
            // A checked item with a bitmap shows it in a sunken frame one pixel larger than the
            // glyph box.
            TRect f = InflateRect(glyph, 1, 1);
            FillSolid(C, f, highlighted ? clHighlight : clBtnHighlight);
            DrawThinSunkenEdge(C, f);
        }
        TBitmap* bmp = item->Bitmap();
        // This sets Transparent on the item's own bitmap, and the change stays after painting.
        if (!bmp->Transparent()) bmp->SetTransparent(true);
        if (enabled) {
            // A 16 x 16 bitmap is drawn as it is; other sizes are stretched to fit.
            if (bmp->Width() == kGlyphSize && bmp->Height() == kGlyphSize)
                C->Draw(glyph.Left, glyph.Top, bmp);
            else
                C->StretchDraw(glyph, bmp);
        } else {
            // A grey silhouette of the picture's opaque pixels.
            TBitmap grey;
            // Each pixel of the silhouette samples the bitmap at the nearest point; a
            // 32-pixel-wide bitmap gives column 10 for x = 5. Pixels of the transparent colour
            // become clear and the rest become the shadow colour. If the transparent colour equals
            // the shadow colour, button face is used as clear so the two stay apart.
            grey.SetSize(kGlyphSize, kGlyphSize);
            TColor key = ColorToRGB(bmp->TransparentColor());
            TColor shade = ColorToRGB(clBtnShadow);
            TColor clear = key == shade ? ColorToRGB(clBtnFace) : key;
            int bw = bmp->Width(), bh = bmp->Height();
            for (int y = 0; y < kGlyphSize; ++y) {
                for (int x = 0; x < kGlyphSize; ++x) {
                    TColor p = bmp->Canvas()->Pixels(x * bw / kGlyphSize, y * bh / kGlyphSize);
                    grey.Canvas()->SetPixels(x, y, p == key ? clear : shade);
                }
            }
            grey.SetTransparentColor(clear);
            grey.SetTransparent(true);
            C->Draw(glyph.Left, glyph.Top, &grey);
        }
    } else if (item->Checked()) {
        int cx = glyph.Left + kGlyphSize / 2;
        C->Pen()->SetColor(text);
        if (item->RadioItem()) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(text);
            // A radio item shows a 6 x 6 dot at the centre of the glyph box.
            C->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        } else {
            // A tick three pixels thick.
            for (int k = 0; k < 3; ++k) {
                // Each pass draws a short stroke down and a longer one up, one pixel lower than
                // the last pass.
                C->MoveTo(cx - 3, cy - 1 + k);
                C->LineTo(cx - 1, cy + 1 + k);
                C->LineTo(cx + 4, cy - 4 + k);
            }
        }
    }

    // The caption with its accelerator underlined.
    C->Font()->Assign(Font());
    // Bold for the default item, matching Measure.
    if (item->Default()) C->Font()->SetStyle(TFontStyles{fsBold});
    std::string caption = StripHotkey(item->Caption());
    // "W" stands in for an empty caption so that ty is still computed from a real line height.
    int textH = C->TextHeight(caption.empty() ? std::string("W") : caption);
    int tx = r.Left + kGutter, ty = r.Top + (r.Height() - textH) / 2;
    C->Brush()->SetStyle(bsClear);
    // Only a disabled item that is not highlighted gets the light copy.
    if (!enabled && !highlighted) {
        // Disabled text is embossed: a light copy one pixel down and to the right.
        C->Font()->SetColor(clBtnHighlight);
        C->TextOut(tx + 1, ty + 1, caption);
    }
    C->Font()->SetColor(text);
    C->TextOut(tx, ty, caption);
    if (char32_t hot = GetHotkey(item->Caption()); hot != 0) {
        // The accelerator is the first single "&"; its place in the stripped caption is the
        // caption before it, stripped.
        size_t amp = 0;
        for (size_t i = 0; i + 1 < item->Caption().size(); ++i) {
            if (item->Caption()[i] != '&') continue;
            if (item->Caption()[i + 1] == '&') {
                ++i;
                continue;
            }
            amp = i;
            break;
        }
        // Example: "Save && E&xit" has its single '&' at 9, so before is "Save & E" and letter is
        // "x"; the underline starts at tx plus the width of "Save & E".
        std::string before = StripHotkey(item->Caption().substr(0, amp));
        std::string letter = Utf8Copy(item->Caption().substr(amp + 1), 1, 1);
        int ux = tx + C->TextWidth(before);
        // The underline lies on the last pixel row of the text.
        int uy = ty + textH - 1;
        DrawLine(C, ux, uy, ux + C->TextWidth(letter), uy, text);
    }
    std::string sc = ShortCutToText(item->ShortCut());
    if (!sc.empty()) {
        // The shortcut is never bold, even for the default item, and is right-aligned against the
        // arrow area.
        C->Font()->SetStyle({});
        C->TextOut(r.Right - kArrowArea - C->TextWidth(sc), ty, sc);
    }
    C->Brush()->SetStyle(bsSolid);
    if (item->Count() > 0) {
        // The submenu arrow: a solid triangle pointing right.
        int ax = r.Right - kArrowArea / 2 - 2;
        C->Brush()->SetColor(text);
        for (int k = 0; k < 4; ++k) C->FillRect(TRect{ax + k, cy - 3 + k, ax + k + 1, cy + 4 - k});
    }
}

// ---------------------------------------------------------------------------------------
// Builders

TPopupMenu* NewPopupMenu(TComponent* Owner, const std::string& AName, TPopupAlignment Alignment,
                         bool AutoPopup, const std::vector<TMenuItem*>& Items) {
    // The builder owns Items. If SetName throws, the menu and every item are deleted before the
    // exception goes on; otherwise the items are added to the menu's root.
    auto* menu = new TPopupMenu(Owner);
    try {
        menu->SetName(AName);
    } catch (...) {
        delete menu;
        for (TMenuItem* item : Items) delete item;
        throw;
    }
    menu->SetAlignment(Alignment);
    menu->SetAutoPopup(AutoPopup);
    menu->Items()->Add(Items);
    return menu;
}

// The item has no owner component; once added to a menu, its parent's Clear deletes it. If SetName
// throws, the item is deleted before the exception goes on.
TMenuItem* NewItem(const std::string& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, int hCtx, const std::string& AName) {
    auto* item = new TMenuItem(nullptr);
    try {
        item->SetName(AName);
    } catch (...) {
        delete item;
        throw;
    }
    item->SetCaption(ACaption);
    item->SetShortCut(AShortCut);
    item->SetChecked(AChecked);
    item->SetEnabled(AEnabled);
    item->OnClick = std::move(AOnClick);
    item->SetHelpContext(hCtx);
    return item;
}

// Works like NewItem, and it also deletes Items when SetName throws, because they have not been
// added yet.
TMenuItem* NewSubMenu(const std::string& ACaption, int hCtx, const std::string& AName,
                      const std::vector<TMenuItem*>& Items, bool AEnabled) {
    auto* item = new TMenuItem(nullptr);
    try {
        item->SetName(AName);
    } catch (...) {
        delete item;
        for (TMenuItem* child : Items) delete child;
        throw;
    }
    item->SetCaption(ACaption);
    item->SetHelpContext(hCtx);
    item->SetEnabled(AEnabled);
    item->Add(Items);
    return item;
}

// A separator is an item whose caption is cLineCaption.
TMenuItem* NewLine() {
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(cLineCaption);
    return item;
}

}  // namespace kovo
