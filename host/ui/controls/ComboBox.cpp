// SPDX-License-Identifier: MIT
#include "host/ui/controls/ComboBox.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/graphics/Canvas.h"
#include "host/ui/controls/ListKeys.h"
#include "host/runtime/SysUtils.h"
#include "host/graphics/Font.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// Inset of the sunken frame on every side. The edit part sits one pixel further in than this, and
// the simple list lays out its entries in an area shrunk by this much.
constexpr int kFrame = 2;           // the sunken frame round the box
constexpr int kButtonWidth = 17;    // the drop-down button
constexpr int kWheelRows = 3;       // entries a wheel notch scrolls the list
// The gap since the last typed character must exceed this for the prefix to restart, so a pause of
// exactly this long still extends it.
constexpr int kSearchPause = 1000;  // ms after which typing starts a new search prefix

// Row i runs from cx-3+i to cx+4-i at height cy+i, so the four rows narrow towards cx and form a
// downward triangle. For a rect 17 wide and 10 high, cx is Left+8 and cy is Top+3.
void DrawArrowDown(TCanvas* C, const TRect& R, TColor Color) {
    int cx = R.Left + (R.Width() - 1) / 2, cy = R.Top + (R.Height() - 4) / 2;
    C->Pen()->SetColor(Color);
    C->Pen()->SetMode(pmCopy);
    for (int i = 0; i < 4; ++i) {
        C->MoveTo(cx - 3 + i, cy + i);
        C->LineTo(cx + 4 - i, cy + i);
    }
}

// The geometry of a list of entries laid out from entry Top down in Area.
TRect ListItemRect(TCustomComboBox* Combo, const TRect& Area, int Top, int Index) {
    // An empty rect means "not shown". This covers an index above Top or out of range, and an
    // entry that starts at or below Area.Bottom. The rect returned can reach past Area.Bottom when
    // the entry is only partly visible.
    if (Index < Top || Index >= Combo->Items()->Count()) return {};
    int y = Area.Top;
    // Sums the heights of the entries from Top down to Index. Example: entries 16 high, Area.Top
    // 0, Bottom 50, Top 2, Index 5. Then y goes 16, 32, 48, and the result is (…, 48, …, 64),
    // which overruns the bottom.
    for (int i = Top; i < Index; ++i) {
        y += Combo->ItemHeightOf(i);
        if (y >= Area.Bottom) return {};
    }
    return TRect{Area.Left, y, Area.Right, y + Combo->ItemHeightOf(Index)};
}

// Returns -1 when P is outside Area or lies in blank space below the last entry. Otherwise it
// returns the first entry from Top whose bottom edge is below P.Y. A negative Top is treated as 0.
int ListItemAt(TCustomComboBox* Combo, const TRect& Area, int Top, TPoint P) {
    if (!Area.Contains(P)) return -1;
    int y = Area.Top, n = Combo->Items()->Count();
    for (int i = std::max(0, Top); i < n && y < Area.Bottom; ++i) {
        int h = Combo->ItemHeightOf(i);
        if (P.Y < y + h) return i;
        y += h;
    }
    return -1;
}

// Entries wholly inside Area from Top on (at least one).
int ListRowsFit(TCustomComboBox* Combo, const TRect& Area, int Top) {
    // Counts only entries whose bottom does not pass Area.Bottom. Example: entries 16 high in a
    // 50-pixel area give 3, because a fourth would end at 64. The minimum of 1 keeps page steps
    // from being zero on an empty list or a tiny area.
    int y = Area.Top, n = Combo->Items()->Count(), rows = 0;
    for (int i = std::max(0, Top); i < n; ++i) {
        y += Combo->ItemHeightOf(i);
        if (y > Area.Bottom) break;
        ++rows;
    }
    return std::max(1, rows);
}

// The largest first entry that still fills Area.
int ListMaxTop(TCustomComboBox* Combo, const TRect& Area) {
    // Walks back from the last entry while the heights still fit, then clamps into [0, n-1].
    // Example: 10 entries 16 high in a 50-pixel area leave 3 fitting, so the result is 7. An empty
    // list gives 0.
    int n = Combo->Items()->Count(), y = Area.Bottom, top = n;
    while (top > 0) {
        int h = Combo->ItemHeightOf(top - 1);
        if (y - h < Area.Top) break;
        y -= h;
        --top;
    }
    return std::clamp(top, 0, std::max(0, n - 1));
}

// Keeps Index inside Area by moving Top.
int ListTopShowing(TCustomComboBox* Combo, const TRect& Area, int Top, int Index) {
    // A negative Index leaves Top unchanged, and an Index above Top becomes the new Top. Otherwise
    // Top steps down until Index's rect ends inside Area. It never passes Index, so an entry
    // taller than Area ends up as the top.
    if (Index < 0) return Top;
    if (Index < Top) return Index;
    while (Top < Index) {
        TRect r = ListItemRect(Combo, Area, Top, Index);
        if (!r.IsEmpty() && r.Bottom <= Area.Bottom) break;
        ++Top;
    }
    return Top;
}

// The result is not clamped here; SetTopIndex and SimpleScrolled clamp it into [0, Max]. Codes not
// listed keep the current top.
int ScrollTarget(TScrollCode Code, int Pos, int Current, int Page, int Max) {
    switch (Code) {
        case scLineUp:
            return Current - 1;
        case scLineDown:
            return Current + 1;
        case scPageUp:
            return Current - Page;
        case scPageDown:
            return Current + Page;
        case scTrack:
        case scPosition:
            return Pos;
        case scTop:
            return 0;
        case scBottom:
            return Max;
        default:
            return Current;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The edit part: an edit box inside the combo box whose keys, focus and changes are the box's.

class TComboBoxEdit : public TCustomEdit {
  public:
    // Created without a parent or tab stop of its own, so Tab order runs through the combo box. It
    // starts with the box's colour, and CMColorChanged keeps the two colours in step later.
    explicit TComboBoxEdit(TCustomComboBox* Combo) : TCustomEdit(nullptr), FCombo(Combo) {
        SetBorderStyle(bsNone);
        SetAutoSize(false);
        SetTabStop(false);
        SetColor(Combo->Color());
    }

  protected:
    // The box sees the keys first: its events, the arrows and F4; the rest edits the text.
    // Tab moves on from the box, as the edit part is no stop of its own.
    void KeyDown(WORD& Key, TShiftState Shift) override {
        // The box's KeyDown sets Key to 0 when NavigateKey used it, so the edit never sees that
        // key. Tab reaches this point only because GetDlgCode asks for it. Focus then goes to the
        // control after or before the box itself (Shift reverses). Ctrl+Tab is left to the default
        // handling.
        FCombo->KeyDown(Key, Shift);
        if (Key == VK_TAB && !Shift.contains(ssCtrl)) {
            Key = 0;
            if (auto* root = dynamic_cast<TWinControl*>(RootControl()))
                root->SelectNext(FCombo, !Shift.contains(ssShift), true);
        }
    }
    // Without DLGC_WANTTAB the dialog would move focus on Tab from the edit alone, and the KeyDown
    // above would never see it.
    LRESULT GetDlgCode() const override { return TCustomEdit::GetDlgCode() | DLGC_WANTTAB; }
    void KeyUp(WORD& Key, TShiftState Shift) override { FCombo->KeyUp(Key, Shift); }
    void KeyPress(char32_t& Key) override { FCombo->KeyPress(Key); }
    // The box's EditTextChanged skips changes made through SetEditTextQuietly, so only user typing
    // updates the choice and fires Change.
    void Change() override { FCombo->EditTextChanged(); }
    void DoEnter() override { FCombo->DoEnter(); }
    void DoExit() override { FCombo->DoExit(); }
    // Repaints the box on each focus change of the edit, because the box's HasFocus counts the
    // edit's focus. The simple list's focused look depends on it.
    void WMSetFocus(TMessage& Message) override {
        TCustomEdit::WMSetFocus(Message);
        FCombo->Invalidate();
    }
    void WMKillFocus(TMessage& Message) override {
        TCustomEdit::WMKillFocus(Message);
        FCombo->Invalidate();
    }
    // Wheel turns over the edit go to the box, which either scrolls the simple list or steps the
    // choice.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override {
        return FCombo->DoMouseWheelDown(Shift, MousePos);
    }
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override {
        return FCombo->DoMouseWheelUp(Shift, MousePos);
    }

  private:
    // Not owned. The box owns this edit through FEdit and detaches it from its parent before
    // destroying it.
    TCustomComboBox* FCombo;
};

// ---------------------------------------------------------------------------------------
// The drop-down window

TComboBoxDropDown::TComboBoxDropDown(TCustomComboBox* Combo)
    : TPopupWindow(nullptr), FCombo(Combo) {
    // Scroll bar actions pass through ScrollTarget, with one page being VisibleCount and the end
    // being ListMaxTop. SetTopIndex then clamps the result.
    FScroll.OnScroll = [this](TScrollCode Code, int Pos) {
        SetTopIndex(
            ScrollTarget(Code, Pos, FTopIndex, VisibleCount(), ListMaxTop(FCombo, ListRect())));
    };
    FScroll.OnInvalidate = [this] { Invalidate(); };
}

// The client area shrunk by the 1-pixel frame that Paint draws. When the bar is shown, the right
// edge stops at the bar. Edges are kept from crossing so the later loops see an empty area rather
// than a negative one.
TRect TComboBoxDropDown::ListRect() const {
    TRect r = InflateRect(ClientRect(), -1, -1);
    if (!FScroll.BoundsRect().IsEmpty()) r.Right = FScroll.BoundsRect().Left;
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

// Sizes the popup from the heights of the first min(n, DropDownCount) entries, plus 2 for the
// frame. An empty list still gets one entry's height. Example: 12 entries 16 high with
// DropDownCount 8 give 128+2 = 130, and a scroll bar because 12 > 8. The bounds are set before
// MakeVisible so that ListRect already reflects the new size.
void TComboBoxDropDown::Prepare(int Width, int HotIndex) {
    int n = FCombo->Items()->Count();
    int rows = std::min(n, FCombo->DropDownCount());
    int h = 0;
    for (int i = 0; i < rows; ++i) h += FCombo->ItemHeightOf(i);
    if (n == 0) h = FCombo->ItemHeight();
    SetBounds(Left(), Top(), Width, h + 2);
    bool scrolls = n > FCombo->DropDownCount();
    FScroll.SetBounds(scrolls ? Rect(Width - 1 - ScrollBarSize, 1, Width - 1, h + 1) : TRect{});
    FChosen = -1;
    FScrolling = false;
    FTopIndex = 0;
    // With an empty list the range collapses to [-1, -1], so no entry is hot.
    FHotIndex = std::clamp(HotIndex, -1, n - 1);
    MakeVisible(FHotIndex);
    UpdateScrollBar();
    Invalidate();
}

// At least 1, so page keys and scroll-bar pages always move.
int TComboBoxDropDown::VisibleCount() {
    return ListRowsFit(FCombo, ListRect(), FTopIndex);
}

TRect TComboBoxDropDown::ItemRect(int Index) {
    return ListItemRect(FCombo, ListRect(), FTopIndex, Index);
}

int TComboBoxDropDown::ItemAtPos(TPoint P) {
    return ListItemAt(FCombo, ListRect(), FTopIndex, P);
}

// Out-of-range values are clamped rather than rejected. The popup repaints only when the hot entry
// really changes.
void TComboBoxDropDown::SetHotIndex(int Index) {
    Index = std::clamp(Index, -1, FCombo->Items()->Count() - 1);
    if (Index == FHotIndex) return;
    FHotIndex = Index;
    Invalidate();
}

// The bar is updated even when the top did not change. A track or position past the end then snaps
// the bar back to the clamped top.
void TComboBoxDropDown::SetTopIndex(int Index) {
    Index = std::clamp(Index, 0, ListMaxTop(FCombo, ListRect()));
    if (Index != FTopIndex) {
        FTopIndex = Index;
        Invalidate();
    }
    UpdateScrollBar();
}

void TComboBoxDropDown::MakeVisible(int Index) {
    SetTopIndex(ListTopShowing(FCombo, ListRect(), FTopIndex, Index));
}

// The range covers every entry, with one page being the number of entries that fit from the
// current top. Nothing is done when the list has no bar.
void TComboBoxDropDown::UpdateScrollBar() {
    if (FScroll.BoundsRect().IsEmpty()) return;
    FScroll.SetRange(0, std::max(0, FCombo->Items()->Count() - 1), VisibleCount());
    FScroll.SetPosition(FTopIndex);
}

// Only a valid index closes the popup as a choice. With no hot entry (-1), Enter or F4 closes it
// as a cancel. SetDroppedDown reads the result through ChosenIndex after PopupBelow returns.
void TComboBoxDropDown::Choose(int Index) {
    FChosen = std::clamp(Index, -1, FCombo->Items()->Count() - 1);
    ClosePopup(FChosen >= 0);
}

// Draws entries from the top index until one starts at or below the list's bottom, so the last one
// may overrun it. The hot entry is drawn selected and focused. Space left below the entries is
// filled with the box's colour.
void TComboBoxDropDown::Paint() {
    TCanvas* c = Canvas();
    TRect list = ListRect();
    int n = FCombo->Items()->Count();
    int y = list.Top;
    for (int i = FTopIndex; i < n && y < list.Bottom; ++i) {
        TRect r{list.Left, y, list.Right, y + FCombo->ItemHeightOf(i)};
        TOwnerDrawState state;
        if (i == FHotIndex) state = TOwnerDrawState{odSelected, odFocused};
        FCombo->PaintItem(c, i, r, state);
        y = r.Bottom;
    }
    if (y < list.Bottom) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FCombo->Color());
        c->FillRect(TRect{list.Left, y, list.Right, list.Bottom});
    }
    FScroll.Paint(c);
    // The frame last: an entry taller than the room left must not cover it.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(ClientRect());
}

// Alt+Up/Down, Enter, Tab and F4 choose the hot entry, which closes the popup. Other keys go to
// ListKeyTarget, which writes the new hot entry into hot. When it returns false, the key is left
// unhandled. After a choice the popup is closed, so the IsOpen check stops before touching the hot
// entry.
void TComboBoxDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    TPopupWindow::KeyDown(Key, Shift);
    int n = FCombo->Items()->Count();
    int page = VisibleCount();
    int hot = FHotIndex;
    const bool alt = Shift.contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN);
    if (alt || Key == VK_RETURN || Key == VK_TAB || Key == VK_F4)
        Choose(FHotIndex);
    else if (!ListKeyTarget(Key, FHotIndex, n, page, hot))
        return;
    Key = 0;
    if (!IsOpen()) return;
    SetHotIndex(hot);
    MakeVisible(FHotIndex);
}

// Each printable character jumps to the next entry after the hot one whose text starts with that
// single character, wrapping round. No longer prefix is built here. The key is consumed even when
// nothing matches.
void TComboBoxDropDown::KeyPress(char32_t& Key) {
    TPopupWindow::KeyPress(Key);
    if (Key < 32 || !IsOpen()) return;
    int i = FCombo->FindPrefix(Utf8Encode(Key), FHotIndex);
    if (i >= 0) {
        SetHotIndex(i);
        MakeVisible(i);
    }
    Key = 0;
}

void TComboBoxDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPopupWindow::MouseDown(Button, Shift, X, Y);
    // A left press that the bar accepts starts scroll mode. Moves and the release then go to the
    // bar instead of the entries.
    if (Button == mbLeft && FScroll.MouseDown(Button, Shift, X, Y)) FScrolling = true;
}

void TComboBoxDropDown::MouseMove(TShiftState Shift, int X, int Y) {
    TPopupWindow::MouseMove(Shift, X, Y);
    if (FScrolling) {
        FScroll.MouseMove(Shift, X, Y);
        return;
    }
    // Over blank space or the frame, the last hot entry stays hot.
    int i = ItemAtPos({X, Y});
    if (i >= 0) SetHotIndex(i);
}

void TComboBoxDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPopupWindow::MouseUp(Button, Shift, X, Y);
    if (FScrolling) {
        FScroll.MouseUp(Button, Shift, X, Y);
        // Scroll mode ends only when the bar stops tracking after the release.
        FScrolling = FScroll.Tracking();
        return;
    }
    if (Button != mbLeft) return;
    // A release on an entry chooses it, also at the end of a drag that began on the box.
    int i = ItemAtPos({X, Y});
    // A right-button release, or a release outside the entries, leaves the popup open.
    if (i >= 0) Choose(i);
}

bool TComboBoxDropDown::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // The base handler gets the turn first. Otherwise the list scrolls three entries without
    // moving the hot entry, and the turn is always reported as handled.
    if (TPopupWindow::DoMouseWheelDown(Shift, MousePos)) return true;
    SetTopIndex(FTopIndex + kWheelRows);
    return true;
}

bool TComboBoxDropDown::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TPopupWindow::DoMouseWheelUp(Shift, MousePos)) return true;
    SetTopIndex(FTopIndex - kWheelRows);
    return true;
}

// ---------------------------------------------------------------------------------------
// The combo box

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TStringList>()) {
    // The box decides itself when the user chose an entry (Click).
    FControlStyle.Exclude(csClickEvents);
    // Opaque because Paint covers the whole client area. It fills the box strip, and for the
    // simple style the list below it as well.
    FControlStyle.Include(csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    // Every change to the entries re-checks the choice and the simple list's scroll position.
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
    FSimpleScroll.OnScroll = [this](TScrollCode Code, int Pos) { SimpleScrolled(Code, Pos); };
    FSimpleScroll.OnInvalidate = [this] { Invalidate(); };
    // The zero height is replaced by the height that the SetBounds override computes for the
    // style. The edit part is created afterwards, so the first PlaceEditPart inside SetBounds has
    // nothing to move.
    SetBounds(0, 0, 145, 0);
    UpdateEditPart();
}

// Callbacks are unhooked first so that tearing down the items and bar cannot call back into a box
// being destroyed. An open popup closes without a choice, and the edit is detached from the box
// before it is freed.
TCustomComboBox::~TCustomComboBox() {
    FItems->OnChange = nullptr;
    FSimpleScroll.OnInvalidate = nullptr;
    if (FList) FList->ClosePopup(false);
    FList.reset();
    if (FEdit) FEdit->SetParent(nullptr);
    FEdit.reset();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    // The text is read under the old style and put into the new edit quietly, so switching styles
    // fires no Change. AdjustHeight then applies the new style's height rule.
    std::string text = GetText();
    FStyle = Value;
    UpdateEditPart();
    if (HasEdit()) SetEditTextQuietly(text);
    AdjustHeight();
    Invalidate();
}

void TCustomComboBox::UpdateEditPart() {
    // A new edit copies the max length, the enabled state and the chosen entry's text. The box's
    // colour comes from the edit's constructor.
    if (HasEdit() && !FEdit) {
        FEdit = std::make_unique<TComboBoxEdit>(this);
        FEdit->SetMaxLength(FMaxLength);
        FEdit->SetEnabled(Enabled());
        FEdit->SetParent(this);
        if (FItemIndex >= 0) SetEditTextQuietly(FItems->Strings(FItemIndex));
    } else if (!HasEdit() && FEdit) {
        bool hadFocus = FEdit->Focused();
        // Taken off the box while it is whole, so that the box forgets it completely.
        FEdit->SetParent(nullptr);
        FEdit.reset();
        // If the removed edit held the focus, the box takes the focus itself so that it stays
        // inside the control.
        if (hadFocus && CanFocus()) TCustomControl::SetFocus();
    }
    PlaceEditPart();
}

int TCustomComboBox::SimpleEditHeight() const {
    // An entry's height plus 2*kFrame plus one pixel on each side, which matches the inset of
    // EditPartRect.
    return ItemHeight() + 6;
}

void TCustomComboBox::PlaceEditPart() {
    if (!FEdit) return;
    TRect r = EditPartRect();
    FEdit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

TRect TCustomComboBox::EditPartRect() const {
    // Inset kFrame+1 on every side, leaving room on the right for the button in the drop-down
    // styles. Example: a box 145 by 22 gives (3, 3, 125, 19), which is 122 by 16, one entry high.
    int w = Width(), h = FStyle == csSimple ? SimpleEditHeight() : Height();
    int right = FStyle == csSimple ? w - kFrame - 1 : w - kFrame - kButtonWidth - 1;
    TRect r{kFrame + 1, kFrame + 1, right, h - kFrame - 1};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

TRect TCustomComboBox::ButtonRect() const {
    if (FStyle == csSimple) return {};
    // Sits inside the frame at the right edge. Example: for 145 by 22 the button is (126, 2, 143,
    // 20). For very narrow boxes the left edge is kept at the frame.
    TRect r{Width() - kFrame - kButtonWidth, kFrame, Width() - kFrame, Height() - kFrame};
    if (r.Left < kFrame) r.Left = kFrame;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

TRect TCustomComboBox::SimpleListRect() const {
    if (FStyle != csSimple) return {};
    // Runs from below the edit strip to the bottom. It is zero-high when the box is no taller than
    // the strip, and empty for the drop-down styles.
    return TRect{0, SimpleEditHeight(), Width(), std::max(SimpleEditHeight(), Height())};
}

int TCustomComboBox::ItemHeight() const {
    // FItemHeight counts only for owner-drawn styles. Otherwise the height follows the font: text
    // height plus 2.
    if (OwnerDrawn() && FItemHeight > 0) return FItemHeight;
    return GetTextMetrics(*Font()).tmHeight + 2;
}

void TCustomComboBox::SetItemHeight(int Value) {
    // Values below 1 are ignored. AdjustHeight follows because the closed box's height depends on
    // ItemHeight.
    if (Value < 1 || Value == FItemHeight) return;
    FItemHeight = Value;
    AdjustHeight();
    Invalidate();
}

int TCustomComboBox::ItemHeightOf(int Index) {
    int h = ItemHeight();
    // Only the variable owner-draw style asks OnMeasureItem per entry, starting from the common
    // height. The minimum of 1 keeps every layout loop advancing.
    if (FStyle == csOwnerDrawVariable && Index >= 0) MeasureItem(Index, h);
    return std::max(1, h);
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::AdjustHeight() {
    // Re-applying the current bounds lets the SetBounds override recompute the height for the
    // current style and font.
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The closed box is as high as an entry and its frame; a simple box keeps its height.
    if (FStyle != csSimple)
        AHeight = ItemHeight() + 6;
    else
        AHeight = std::max(AHeight, SimpleEditHeight());
    // The edit part and the simple list's bar are laid out again after every resize. Example: a
    // font 14 pixels high gives ItemHeight 16 and a closed height of 22.
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    PlaceEditPart();
    UpdateSimpleScroll();
}

void TCustomComboBox::SetItemIndex(int Value) {
    // Out-of-range values are ignored, not clamped. This is a programmatic choice, so no Click,
    // Select or Change is fired, and the edit text is set quietly.
    if (Value < -1 || Value >= FItems->Count()) return;
    FItemIndex = Value;
    if (FEdit) SetEditTextQuietly(Value >= 0 ? FItems->Strings(Value) : std::string());
    MakeSimpleVisible(Value);
    Invalidate();
}

std::string TCustomComboBox::GetText() const {
    // With an edit part the typed text is returned, which need not match any entry.
    if (FEdit) return FEdit->Text();
    return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
}

void TCustomComboBox::SetText(const std::string& Value) {
    // An entry with exactly this text becomes the chosen one.
    int index = -1;
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Strings(i) == Value) {
            index = i;
            break;
        }
    // With an edit part the text is kept even when no entry matches, and ItemIndex becomes -1.
    // Without one, only an entry's text can show, so no match clears the choice.
    if (FEdit) {
        SetEditTextQuietly(Value);
        FItemIndex = index;
        MakeSimpleVisible(index);
        Invalidate();
    } else {
        SetItemIndex(index);
    }
}

void TCustomComboBox::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    // The chosen text is remembered before re-sorting and looked up again afterwards, so the
    // choice follows its entry to its new position.
    std::string chosen = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
    bool had = FItemIndex >= 0;
    FItems->SetSorted(Value);
    if (had) FItemIndex = FItems->IndexOf(chosen);
    Invalidate();
}

void TCustomComboBox::SetDropDownCount(int Value) {
    // At least one, so the popup always has room for a row.
    FDropDownCount = std::max(1, Value);
}

void TCustomComboBox::SetMaxLength(int Value) {
    // Negative lengths become 0. The value is kept for an edit part created later.
    FMaxLength = std::max(0, Value);
    if (FEdit) FEdit->SetMaxLength(FMaxLength);
}

// Without an edit part the selection reads as empty and the setters do nothing.
int TCustomComboBox::SelStart() const {
    return FEdit ? FEdit->SelStart() : 0;
}
void TCustomComboBox::SetSelStart(int Value) {
    if (FEdit) FEdit->SetSelStart(Value);
}
int TCustomComboBox::SelLength() const {
    return FEdit ? FEdit->SelLength() : 0;
}
void TCustomComboBox::SetSelLength(int Value) {
    if (FEdit) FEdit->SetSelLength(Value);
}
std::string TCustomComboBox::SelText() const {
    return FEdit ? FEdit->SelText() : std::string();
}
void TCustomComboBox::SelectAll() {
    if (FEdit) FEdit->SelectAll();
}

void TCustomComboBox::SetEditTextQuietly(const std::string& S) {
    if (!FEdit) return;
    // The flag makes EditTextChanged ignore this change, so programmatic text neither recomputes
    // the choice nor fires OnChange. It is cleared again on a throw, so later typing is not
    // silenced.
    FQuietText = true;
    try {
        FEdit->SetText(S);
    } catch (...) {
        FQuietText = false;
        throw;
    }
    FQuietText = false;
    FEdit->SelectAll();
}

void TCustomComboBox::EditTextChanged() {
    if (FQuietText) return;
    // User typing: the choice becomes whatever IndexOf reports for the typed text. The simple list
    // then scrolls to it, and OnChange fires.
    FItemIndex = FItems->IndexOf(FEdit->Text());
    MakeSimpleVisible(FItemIndex);
    Invalidate();
    Change();
}

void TCustomComboBox::ItemsChanged() {
    // A choice past the new end is dropped, and the simple list's top is clamped into the new
    // range. The choice is not moved when entries are inserted or removed before it.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    FSimpleTop = std::clamp(FSimpleTop, 0, std::max(0, FItems->Count() - 1));
    UpdateSimpleScroll();
    if (FList && FDroppedDown) FList->Invalidate();
    Invalidate();
}

int TCustomComboBox::FindPrefix(const std::string& Prefix, int After) const {
    int n = FItems->Count();
    // Compares in lower case. The search starts after After and wraps, visiting each entry once
    // and After itself last. Example: n = 5 and After = 3 try 4, 0, 1, 2, 3. A negative After
    // starts at 0.
    if (n == 0 || Prefix.empty()) return -1;
    std::string p = LowerCase(Prefix);
    for (int k = 1; k <= n; ++k) {
        int i = ((After < 0 ? -1 : After) + k) % n;
        std::string s = LowerCase(FItems->Strings(i));
        if (s.compare(0, p.size(), p) == 0) return i;
    }
    return -1;
}

bool TCustomComboBox::HasFocus() const {
    // Counts the edit part's focus as the box's own.
    return Focused() || (FEdit && FEdit->Focused());
}

void TCustomComboBox::SetFocus() {
    if (FEdit && FEdit->Visible()) {
        // Throws rather than silently ignoring a request the box cannot meet.
        if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
        FEdit->SetFocus();
        return;
    }
    TCustomControl::SetFocus();
}

void TCustomComboBox::WMSetFocus(TMessage& Message) {
    // With an edit part the focus belongs there; the box's OnEnter comes from it.
    if (FEdit && FEdit->CanFocus()) {
        FEdit->SetFocus();
        return;
    }
    TCustomControl::WMSetFocus(Message);
}

void TCustomComboBox::WMKillFocus(TMessage& Message) {
    // With an edit part, losing focus is usually the hand-over to the edit, so the box only
    // repaints and skips the base handler. Without one, the typed prefix is forgotten so the next
    // typing starts afresh.
    if (FEdit) {
        Invalidate();
        return;
    }
    FSearch.clear();
    TCustomControl::WMKillFocus(Message);
}

void TCustomComboBox::CMEnabledChanged(TMessage& Message) {
    // The edit is updated before the base handler runs, so both are in step when the box repaints.
    if (FEdit) FEdit->SetEnabled(Enabled());
    TCustomControl::CMEnabledChanged(Message);
}

void TCustomComboBox::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // The closed height follows the font's text height.
    AdjustHeight();
}

void TCustomComboBox::CMColorChanged(TMessage& Message) {
    // Keeps the edit's background the same as the box's.
    if (FEdit) FEdit->SetColor(Color());
    TCustomControl::CMColorChanged(Message);
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Click() {
    TCustomControl::Click();
}

void TCustomComboBox::Select() {
    // Without an OnSelect handler, a user choice is reported through OnChange instead.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::UserSelect(int Index) {
    // Ignores out-of-range indexes and repeated choices. Choosing the current entry again still
    // restores its text when the edit shows something else. State, edit text and scroll position
    // are updated before Click and Select, so handlers see the new choice.
    if (Index < 0 || Index >= FItems->Count()) return;
    bool sameText = !FEdit || FEdit->Text() == FItems->Strings(Index);
    if (Index == FItemIndex && sameText) return;
    FItemIndex = Index;
    if (FEdit) SetEditTextQuietly(FItems->Strings(Index));
    MakeSimpleVisible(Index);
    Invalidate();
    Click();
    Select();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    // Closing only closes the popup. FDroppedDown is cleared by the call that opened it, once
    // PopupBelow returns.
    if (Value == FDroppedDown) return;
    if (!Value) {
        if (FList) FList->ClosePopup(false);
        return;
    }
    // The simple style has no popup, and a disabled box does not open one. OnDropDown fires before
    // Prepare, so a handler can still change the entries. The popup is reused and gets the box's
    // width, font and current choice as hot entry.
    if (FStyle == csSimple || !Enabled()) return;
    DropDown();
    if (!FList) FList = std::make_unique<TComboBoxDropDown>(this);
    FList->Font()->Assign(Font());
    FList->Prepare(Width(), FItemIndex);
    TPoint origin = ClientToScreen({0, 0});
    FDroppedDown = true;
    FSearch.clear();
    Invalidate();
    bool chosen = false;
    try {
        // The code after this call treats the popup as closed: it clears the flag and reads the
        // choice.
        chosen = FList->PopupBelow(Bounds(origin.X, origin.Y, Width(), Height()));
    } catch (...) {
        // On a throw the flag is cleared and the button repainted, so the box does not stay in its
        // pressed look.
        FDroppedDown = false;
        Invalidate();
        throw;
    }
    FDroppedDown = false;
    Invalidate();
    // The choice is applied after the flag is cleared, so OnCloseUp comes after Click and Select.
    if (chosen) UserSelect(FList->ChosenIndex());
    CloseUp();
}

bool TCustomComboBox::NavigateKey(WORD Key, TShiftState Shift) {
    if (Key == VK_F4 || ((Key == VK_DOWN || Key == VK_UP) && Shift.contains(ssAlt))) {
        SetDroppedDown(!FDroppedDown);
        return true;
    }
    int n = FItems->Count();
    bool list = !HasEdit();
    // One page is the number of simple-list rows that fit from its top, or DropDownCount for the
    // drop-down styles.
    int page = FStyle == csSimple
                   ? ListRowsFit(this, InflateRect(SimpleListRect(), -kFrame, -kFrame), FSimpleTop)
                   : FDropDownCount;
    int i = FItemIndex;
    // The list styles also move with Left and Right and go to the ends with Home and End;
    // with an edit part those keys are the edit's.
    const bool editKey = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END;
    if (editKey && !list) return false;
    // In the list styles Left and Right act as Up and Down.
    const WORD move = Key == VK_LEFT ? VK_UP : Key == VK_RIGHT ? VK_DOWN : Key;
    if (!ListKeyTarget(move, i, n, page, i)) return false;
    // A used key is reported as handled even when the list is empty and nothing is chosen.
    if (n > 0) UserSelect(i);
    return true;
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // The base handler runs first, so an OnKeyDown handler that zeroes Key keeps the box from
    // navigating.
    if (Key != 0 && NavigateKey(Key, Shift)) Key = 0;
}

void TCustomComboBox::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    if (Key < 32 || HasEdit()) return;
    // The list styles choose the next entry starting with what was typed.
    uint64_t now = GetTickCount();
    // Unsigned subtraction of tick counts. Example: items apple, banana, berry. Typing b picks
    // banana. Typing b again within the pause is sameAgain and moves on to berry. Typing a instead
    // makes "ba" and searches from ItemIndex-1, so banana stays.
    if (now - FSearchTime > uint64_t(kSearchPause)) FSearch.clear();
    FSearchTime = now;
    std::string typed = Utf8Encode(Key);
    bool fresh = FSearch.empty(), sameAgain = FSearch == typed;
    if (!sameAgain) FSearch += typed;
    // A first letter, or the same letter again, moves on to the next entry starting with it;
    // a longer prefix may keep the current entry.
    int i = FindPrefix(FSearch, fresh || sameAgain ? FItemIndex : FItemIndex - 1);
    if (i >= 0) UserSelect(i);
    Key = 0;
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (FStyle == csSimple) {
        // In the simple style the bar gets the press first. Otherwise the box takes focus before
        // choosing the entry under the pointer, and a click on blank space only focuses.
        if (FSimpleScroll.MouseDown(Button, Shift, X, Y)) return;
        int i =
            ListItemAt(this, InflateRect(SimpleListRect(), -kFrame, -kFrame), FSimpleTop, {X, Y});
        if (CanFocus() && !HasFocus()) SetFocus();
        if (i >= 0) UserSelect(i);
        return;
    }
    if (CanFocus() && !HasFocus()) SetFocus();
    // List styles open or close on any click. With an edit part, only the button does.
    if (!HasEdit() || ButtonRect().Contains({X, Y})) SetDroppedDown(!FDroppedDown);
}

void TCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // While the simple list's bar is being dragged, moves and the release go to it.
    if (FSimpleScroll.Tracking()) FSimpleScroll.MouseMove(Shift, X, Y);
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FSimpleScroll.Tracking()) FSimpleScroll.MouseUp(Button, Shift, X, Y);
}

bool TCustomComboBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos)) return true;
    // The simple style scrolls three entries without changing the choice. The drop-down styles
    // step the choice by one, but only while focused. Otherwise false lets the turn go on. From no
    // choice (-1), both directions choose entry 0.
    if (FStyle == csSimple) {
        SimpleScrolled(scPosition, FSimpleTop + kWheelRows);
        return true;
    }
    if (!HasFocus()) return false;
    if (FItems->Count() > 0) UserSelect(std::min(FItems->Count() - 1, FItemIndex + 1));
    return true;
}

bool TCustomComboBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos)) return true;
    if (FStyle == csSimple) {
        SimpleScrolled(scPosition, FSimpleTop - kWheelRows);
        return true;
    }
    if (!HasFocus()) return false;
    if (FItems->Count() > 0) UserSelect(std::max(0, FItemIndex - 1));
    return true;
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // Owner-drawn styles without an OnDrawItem handler fall back to plain text.
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State);
    else
        DrawItemText(Index, Rect);
}

void TCustomComboBox::DrawItemText(int Index, const TRect& Rect) {
    TCanvas* c = Canvas();
    // Fills with the brush PaintItem prepared. Out-of-range indexes, such as the closed box with
    // no choice, stay blank. The text sits 2 pixels in, is centred vertically and is clipped to
    // the rect.
    c->FillRect(Rect);
    if (Index < 0 || Index >= FItems->Count()) return;
    c->Brush()->SetStyle(bsClear);
    std::string text = FItems->Strings(Index);
    c->TextRect(Rect, Rect.Left + 2, Rect.Top + (Rect.Height() - c->TextHeight(text)) / 2, text);
}

void TCustomComboBox::PaintItem(TCanvas* C, int Index, const TRect& Rect, TOwnerDrawState State) {
    // Erase with the list's background, then set the colours for the state.
    TColor back = Background();
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(back);
    C->FillRect(Rect);
    C->Font()->Assign(Font());
    bool selected = Index >= 0 && State.contains(odSelected);
    if (selected) {
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
    } else if (State.contains(odDisabled)) {
        C->Font()->SetColor(clGrayText);
    }
    TCanvas* previous = FDrawCanvas;
    // Records the canvas being drawn on when it is not the box's own, as with the popup's canvas.
    // The previous value is restored afterwards, also when drawing throws.
    FDrawCanvas = C == TCustomControl::Canvas() ? nullptr : C;
    try {
        if (OwnerDrawn()) {
            if (Index >= 0)
                DrawItem(Index, Rect, State);
            else
                C->FillRect(Rect);
        } else {
            DrawItemText(Index, Rect);
        }
    } catch (...) {
        FDrawCanvas = previous;
        throw;
    }
    FDrawCanvas = previous;
    // The focus rect is drawn after the entry so that owner drawing cannot cover it.
    if (State.contains(odFocused) && !State.contains(odNoFocusRect)) DrawFocusRect(C, Rect);
}

TColor TCustomComboBox::Background() const {
    // Disabled boxes turn grey unless the program chose a colour of its own.
    return !Enabled() && Color() == clWindow ? clBtnFace : Color();
}

// Drawn pressed while dropped down: the edge shows sunk and the arrow shifts one pixel. A disabled
// arrow is drawn twice, a highlight copy offset under a shadow-coloured one.
void TCustomComboBox::PaintButton(TCanvas* C) {
    TRect b = ButtonRect();
    if (b.IsEmpty()) return;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(b);
    DrawButtonEdge(C, b, FDroppedDown);
    TRect arrow = FDroppedDown ? OffsetRect(b, 1, 1) : b;
    if (!Enabled()) DrawArrowDown(C, OffsetRect(arrow, 1, 1), clBtnHighlight);
    DrawArrowDown(C, arrow, Enabled() ? clBtnText : clBtnShadow);
}

void TCustomComboBox::UpdateSimpleScroll() {
    if (FStyle != csSimple) {
        FSimpleScroll.SetBounds({});
        return;
    }
    TRect area = InflateRect(SimpleListRect(), -kFrame, -kFrame);
    // The bar shows when the entries do not fit from the top, or when the list is scrolled down,
    // so the user can scroll back.
    bool scrolls =
        FItems->Count() > 0 && (FItems->Count() > ListRowsFit(this, area, 0) || FSimpleTop > 0);
    // The repaint callback is detached while the bar is moved and set, so those changes do not
    // call Invalidate, and then put back.
    auto invalidate = std::move(FSimpleScroll.OnInvalidate);
    FSimpleScroll.OnInvalidate = nullptr;
    FSimpleScroll.SetBounds(
        scrolls ? Rect(area.Right - ScrollBarSize, area.Top, area.Right, area.Bottom) : TRect{});
    if (scrolls) {
        area.Right -= ScrollBarSize;
        // The page is measured on the area narrowed by the bar, the width the entries actually
        // get.
        FSimpleScroll.SetRange(0, FItems->Count() - 1, ListRowsFit(this, area, FSimpleTop));
        FSimpleScroll.SetPosition(FSimpleTop);
    }
    FSimpleScroll.OnInvalidate = std::move(invalidate);
}

TRect TCustomComboBox::SimpleItemRect(int Index) {
    TRect area = InflateRect(SimpleListRect(), -kFrame, -kFrame);
    // Entries end where the bar begins when the bar is shown.
    if (!FSimpleScroll.BoundsRect().IsEmpty()) area.Right = FSimpleScroll.BoundsRect().Left;
    return ListItemRect(this, area, FSimpleTop, Index);
}

void TCustomComboBox::MakeSimpleVisible(int Index) {
    if (FStyle != csSimple || Index < 0) return;
    TRect area = InflateRect(SimpleListRect(), -kFrame, -kFrame);
    // Only the area's height matters to ListTopShowing, so the bar's width is not taken off here.
    FSimpleTop = ListTopShowing(this, area, FSimpleTop, Index);
    UpdateSimpleScroll();
}

void TCustomComboBox::SimpleScrolled(TScrollCode Code, int Pos) {
    TRect area = InflateRect(SimpleListRect(), -kFrame, -kFrame);
    // Page and end come from the current layout. The result is clamped again because ScrollTarget
    // does not clamp.
    int top = ScrollTarget(Code, Pos, FSimpleTop, ListRowsFit(this, area, FSimpleTop),
                           ListMaxTop(this, area));
    top = std::clamp(top, 0, ListMaxTop(this, area));
    if (top != FSimpleTop) {
        FSimpleTop = top;
        Invalidate();
    }
    UpdateSimpleScroll();
}

void TCustomComboBox::PaintSimpleList(TCanvas* C) {
    TRect frame = SimpleListRect();
    if (frame.IsEmpty()) return;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Background());
    C->FillRect(frame);
    DrawSunkenEdge(C, frame);
    TRect area = InflateRect(frame, -kFrame, -kFrame);
    if (!FSimpleScroll.BoundsRect().IsEmpty()) area.Right = FSimpleScroll.BoundsRect().Left;
    int y = area.Top;
    for (int i = FSimpleTop; i < FItems->Count() && y < area.Bottom; ++i) {
        // Each entry is clipped at the area's bottom, so a partly shown last entry cannot draw
        // over the frame. y still advances by the full height.
        TRect r{area.Left, y, area.Right, std::min(area.Bottom, y + ItemHeightOf(i))};
        TOwnerDrawState state;
        if (i == FItemIndex) {
            state.Include(odSelected);
            // The chosen entry looks focused only while the box or its edit part has the focus.
            if (HasFocus()) state.Include(odFocused);
        }
        if (!Enabled()) state.Include(odDisabled);
        PaintItem(C, i, r, state);
        y += ItemHeightOf(i);
    }
    FSimpleScroll.Paint(C);
}

void TCustomComboBox::Paint() {
    TCanvas* c = TCustomControl::Canvas();
    TColor face = Background();
    // Drop-down styles paint the whole client area as the box. The simple style paints only the
    // top strip, and PaintSimpleList covers the rest.
    TRect box = FStyle == csSimple ? Rect(0, 0, Width(), SimpleEditHeight()) : ClientRect();
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(face);
    c->FillRect(box);
    DrawSunkenEdge(c, box);
    PaintButton(c);
    if (FStyle == csSimple) PaintSimpleList(c);
    if (HasEdit()) return;  // the edit part paints itself
    TRect r = EditPartRect();
    TOwnerDrawState state{odComboBoxEdit};
    // Marked odComboBoxEdit. The closed box shows the highlight only while focused and closed;
    // when open, the highlight is in the popup.
    if (HasFocus() && !FDroppedDown) state |= TOwnerDrawState{odSelected, odFocused};
    if (!Enabled()) state.Include(odDisabled);
    PaintItem(c, FItemIndex, r, state);
}

// Takes all its behaviour from TCustomComboBox.
TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

}  // namespace kovo
