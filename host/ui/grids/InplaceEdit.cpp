// SPDX-License-Identifier: MIT
#include "host/ui/grids/InplaceEdit.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/ui/controls/ListKeys.h"
#include "host/graphics/Font.h"

namespace kovo {

// --- TInplaceEdit ---------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    // The editor starts hidden, frameless and outside the tab order; only InternalMove shows it,
    // and only once it has a grid and a non-empty cell rectangle.
    SetBorderStyle(bsNone);
    SetAutoSize(false);
    SetTabStop(false);
    SetVisible(false);
}

TInplaceEdit::~TInplaceEdit() = default;

// A null grid is stored but leaves parent and colour alone; most methods check FGrid first and
// then act as a plain edit line or do nothing.
void TInplaceEdit::SetGrid(TCustomGrid* AGrid) {
    FGrid = AGrid;
    if (!AGrid) return;
    // With the parent colour the editor takes the grid's background instead of a colour of its
    // own.
    SetParentColor(true);
    SetParent(AGrid);
}

void TInplaceEdit::Move(const TRect& Loc) {
    InternalMove(Loc, true);
}

void TInplaceEdit::UpdateLoc(const TRect& Loc) {
    InternalMove(Loc, true);
}

void TInplaceEdit::InternalMove(const TRect& Loc, bool TakeFocus) {
    // Without a grid there is neither a coordinate space nor a border width to place against.
    if (!FGrid) return;
    if (Loc.IsEmpty()) {
        // The cell left the view: the editor waits, hidden, until it comes back.
        HideEditor();
        return;
    }
    // Loc is shifted by the grid's border width on both axes; e.g. a cell (10, 20, 60, 38) with a
    // 1-pixel border puts the editor at left 11, top 21, 50 wide and 18 high.
    int b = FGrid->BorderWidth();
    SetBounds(Loc.Left + b, Loc.Top + b, Loc.Width(), Loc.Height());
    if (!Visible()) Show();
    // The hook runs after the size is final, so overrides see the new bounds.
    BoundsChanged();
    Invalidate();
    // Focus is taken only while the grid itself has it, so moving the editor while another control
    // is focused leaves that control focused.
    if (TakeFocus && FGrid->Focused() && CanFocus()) SetFocus();
}

void TInplaceEdit::HideEditor() {
    // Returns at once when already hidden, so a second call, or one from an empty Loc, changes
    // nothing.
    if (!Visible()) return;
    // The grid takes the focus before the editor goes, so that it never leaves the grid.
    if (Focused() && FGrid && FGrid->CanFocus()) FGrid->SetFocus();
    Hide();
}

void TInplaceEdit::UpdateContents() {
    if (!FGrid) return;
    // SetText fires Change; FUpdating makes Change skip it, so loading a cell's text is never
    // reported back through SetEditText.
    FUpdating = true;
    try {
        SetText(FGrid->GetEditText(FGrid->FInplaceCol, FGrid->FInplaceRow));
        SetMaxLength(FGrid->GetEditLimit());
    } catch (...) {
        // The flag is cleared before rethrowing; if it stayed set after a failing GetEditText or
        // GetEditLimit, every later edit would go unreported.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TInplaceEdit::Deselect() {
    // Setting SelStart to the buffer length puts the caret after the last character; for "abc" it
    // goes to 3 with nothing selected.
    SetSelStart(FBuffer.Length());
}

void TInplaceEdit::Change() {
    // The base Change runs first, so the edit's own change handling happens even when nothing
    // reaches the grid.
    TCustomEdit::Change();
    // No report while loading, without a grid, or when the grid has no edited cell (a negative
    // column or row).
    if (FUpdating || !FGrid || FGrid->FInplaceCol < 0 || FGrid->FInplaceRow < 0) return;
    std::string text = Text();
    // FEditReported holds the last text sent; an identical text is not sent again, so SetEditText
    // sees each distinct text once in a row.
    if (text == FGrid->FEditReported) return;
    FGrid->FEditReported = text;
    FGrid->SetEditText(FGrid->FInplaceCol, FGrid->FInplaceRow, text);
}

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if (!FGrid) {
        TCustomEdit::KeyDown(Key, Shift);
        return;
    }
    TCustomGrid* grid = FGrid;
    // The grid handles the key and Key becomes 0, so the edit line does not act on it too.
    auto sendToGrid = [&] {
        grid->KeyDown(Key, Shift);
        Key = 0;
    };
    // Fires the grid's OnKeyDown for a key typed in the editor, so handlers on the grid also see
    // keys pressed while editing.
    auto gridEvent = [&] {
        if (grid->OnKeyDown) grid->OnKeyDown(grid, Key, Shift);
    };
    // Only with goAlwaysShowEditor do Left, Right, Home and End leave the editor at the ends of
    // the text.
    bool forward = grid->Options().contains(goAlwaysShowEditor);
    bool ctrl = Shift.contains(ssCtrl);
    int len = FBuffer.Length(), caret = CaretPosition();
    int selStart = SelStart(), selEnd = SelStart() + SelLength();
    // At the left end: caret at 0 with no selection or the whole text selected; for "abc", 0..0
    // and 0..3 count, 0..2 does not.
    bool leftSide = caret == 0 && selStart == 0 && (selEnd == 0 || selEnd == len);
    // At the right end: caret and selection end at the length, with either no selection or the
    // whole text; for "abc", 3..3 and 0..3 count.
    bool rightSide = caret == len && (selStart == 0 || selEnd == selStart) && selEnd == len;
    switch (Key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            sendToGrid();
            break;
        case VK_ESCAPE: {
            // The grid cancels the edit; the key stays, so that its character (Esc) reaches
            // whatever has the focus then.
            WORD k = Key;
            // Returning right after skips both the grid's OnKeyDown and the edit line's own
            // KeyDown.
            grid->KeyDown(k, Shift);
            return;
        }
        case VK_INSERT:
            // Plain Insert goes to the grid; Shift+Insert is dropped when the grid forbids
            // changes; any other combination reaches the edit line.
            if (Shift.empty())
                sendToGrid();
            else if (Shift == TShiftState{ssShift} && !grid->CanEditModify())
                Key = 0;
            break;
        case VK_LEFT:
        case VK_HOME:
            if (forward && (ctrl || leftSide)) sendToGrid();
            break;
        case VK_RIGHT:
        case VK_END:
            if (forward && (ctrl || rightSide)) sendToGrid();
            break;
        case VK_F2:
            // F2 only fires the grid's event; if the handler leaves the key as F2 the caret goes
            // to the end, and the edit line never sees it.
            gridEvent();
            if (Key == VK_F2) Deselect();
            return;
        case VK_TAB:
            // Tab and Shift+Tab move in the grid; with Alt the key stays with the edit line.
            if (!Shift.contains(ssAlt)) sendToGrid();
            break;
        case VK_DELETE:
            // Ctrl+Delete is the grid's; plain Delete is dropped when the grid forbids changes.
            if (ctrl)
                sendToGrid();
            else if (!grid->CanEditModify())
                Key = 0;
            break;
        default:
            break;
    }
    // A key still set reaches the grid's OnKeyDown first and then the edit line.
    if (Key != 0) {
        gridEvent();
        TCustomEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::KeyPress(char32_t& Key) {
    if (!FGrid) {
        TCustomEdit::KeyPress(Key);
        return;
    }
    // The grid sees the character first and may change or clear it.
    FGrid->KeyPress(Key);
    // Printable characters (32 and up) the grid refuses become 0 with a beep.
    if (Key >= 32 && !FGrid->CanEditAcceptKey(Key)) {
        Key = 0;
        MessageBeep();
    }
    switch (Key) {
        // Tab (9) and Esc (27) characters are never inserted into the text.
        case 9:
        case 27:
            Key = 0;
            break;
        case 13:
            // Still here with goAlwaysShowEditor: Enter toggles between all and nothing.
            if (SelStart() == 0 && SelLength() == FBuffer.Length())
                Deselect();
            else
                SelectAll();
            Key = 0;
            break;
        // Backspace (8) and the Ctrl+V (22) and Ctrl+X (24) characters change the text, so they
        // need CanEditModify like printable ones.
        case 8:
        case 22:
        case 24:
            if (!FGrid->CanEditModify()) Key = 0;
            break;
        default:
            // Control characters not listed above pass through whether or not the grid allows
            // changes.
            if (Key >= 32 && !FGrid->CanEditModify()) Key = 0;
            break;
    }
    if (Key != 0) TCustomEdit::KeyPress(Key);
}

void TInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
    // The grid may clear the key, in which case the edit line never receives the release.
    if (FGrid) FGrid->KeyUp(Key, Shift);
    if (Key != 0) TCustomEdit::KeyUp(Key, Shift);
}

void TInplaceEdit::WMSetFocus(TMessage& Message) {
    if (FGrid) {
        // FFocusToEditor marks focus coming from the grid itself, which must not enter the grid
        // again; it is cleared either way so it covers a single focus change.
        if (!FGrid->FFocusToEditor) FGrid->DoEnter();
        FGrid->FFocusToEditor = false;
    }
    TCustomEdit::WMSetFocus(Message);
}

void TInplaceEdit::WMKillFocus(TMessage& Message) {
    if (FGrid) {
        // Focus moving from the editor to its grid stays inside the grid, so only a flag is set
        // instead of firing DoExit.
        if (Application->FocusedControl(RootControl()) == FGrid)
            FGrid->FFocusFromEditor = true;
        else
            FGrid->DoExit();
    }
    TCustomEdit::WMKillFocus(Message);
}

TRect TInplaceEdit::EditRect() const {
    // At least 1 pixel, so an empty font metric still gives one line.
    int lineH = std::max(1, GetTextMetrics(*Font()).tmHeight);
    TRect r = ClientRect();
    // Inset 2 pixels on the left, top and right, one text line tall; e.g. client (0, 0, 50, 18)
    // with a 13-pixel line gives (2, 2, 48, 17).
    r = TRect{r.Left + 2, r.Top + 2, r.Right - 2, std::min(r.Bottom, r.Top + 2 + lineH)};
    // On a very small editor the inset could cross over; e.g. 3 pixels wide gives left 2, right 1,
    // so right becomes 2 and the rectangle is empty rather than inverted.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

LRESULT TInplaceEdit::GetDlgCode() const {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Only the grid's Tab flag is taken over, so Tab reaches the editor exactly when the grid
    // wants it.
    if (FGrid) code |= FGrid->GetDlgCode() & DLGC_WANTTAB;
    return code;
}

// --- TPopupListbox ----------------------------------------------------------------------------

TPopupListbox::TPopupListbox(TComponent* AOwner)
    : TPopupWindow(AOwner), FItems(std::make_unique<TStringList>()) {
    // With mouse capture, the release after a press on the list reaches the list even when the
    // pointer has left it.
    FControlStyle.Include(csCaptureMouse);
    // Every scroll bar action goes through SetTopIndex, whose clamping stops line and page steps
    // at the first and last page.
    FScroll.OnScroll = [this](TScrollCode Code, int Pos) {
        switch (Code) {
            case scLineUp:
                SetTopIndex(FTopIndex - 1);
                break;
            case scLineDown:
                SetTopIndex(FTopIndex + 1);
                break;
            case scPageUp:
                SetTopIndex(FTopIndex - FVisibleRows);
                break;
            case scPageDown:
                SetTopIndex(FTopIndex + FVisibleRows);
                break;
            case scTrack:
            case scPosition:
                SetTopIndex(Pos);
                break;
            default:
                break;
        }
    };
    FScroll.OnInvalidate = [this] { Invalidate(); };
    // Two pixels for the 1-pixel frame above and below; e.g. 8 rows of 15 pixels give 122.
    SetBounds(0, 0, 100, 2 + FVisibleRows * ItemHeight());
}

TPopupListbox::~TPopupListbox() {
    // FScroll is a member and dies after this body; clearing its handlers first keeps it from
    // calling into a list being destroyed.
    FScroll.OnScroll = nullptr;
    FScroll.OnInvalidate = nullptr;
}

int TPopupListbox::ItemHeight() const {
    return std::max(1, GetTextMetrics(*Font()).tmHeight + 2);
}

void TPopupListbox::SetVisibleRows(int Value) {
    FVisibleRows = std::max(1, Value);
    SetHeight(2 + FVisibleRows * ItemHeight());
    LayoutScroll();
}

void TPopupListbox::SetItemIndex(int Value) {
    // Out-of-range values mean no highlight; with 5 entries, 7 becomes -1.
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    if (Value >= 0) MakeVisible(Value);
    Invalidate();
}

void TPopupListbox::SetTopIndex(int Value) {
    // The top index is kept so the last page stays full; e.g. 20 entries and 8 rows allow 0 to 12,
    // so 15 becomes 12; with fewer entries than rows only 0 is allowed.
    Value = std::clamp(Value, 0, std::max(0, FItems->Count() - FVisibleRows));
    if (Value == FTopIndex) return;
    FTopIndex = Value;
    LayoutScroll();
    Invalidate();
}

void TPopupListbox::MakeVisible(int Index) {
    // An entry above the view becomes the first line and one below it the last; e.g. top 0, 8
    // rows, entry 10 gives top 3, showing 3 to 10.
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + FVisibleRows)
        SetTopIndex(Index - FVisibleRows + 1);
}

void TPopupListbox::LayoutScroll() {
    int count = FItems->Count();
    // A scroll bar appears only when entries outnumber rows; it sits inside the frame at the right
    // edge, with page size VisibleRows.
    if (count > FVisibleRows) {
        FScroll.SetBounds(TRect{Width() - 1 - ScrollBarSize, 1, Width() - 1, Height() - 1});
        FScroll.SetRange(0, count - 1, FVisibleRows);
        FScroll.SetPosition(FTopIndex);
    } else {
        // Empty bounds hide the bar; Paint and ItemAtPos read an empty bar as "entries reach the
        // right frame".
        FScroll.SetBounds({});
    }
}

void TPopupListbox::Resize() {
    TPopupWindow::Resize();
    LayoutScroll();
}

int TPopupListbox::ItemAtPos(int X, int Y) const {
    // Entries end where the scroll bar starts, or at the right frame when there is none.
    int right = FScroll.BoundsRect().IsEmpty() ? Width() - 1 : FScroll.BoundsRect().Left;
    if (X < 1 || X >= right || Y < 1 || Y >= Height() - 1) return -1;
    // Row from the pointer below the top frame; e.g. item height 15, top 4, Y 31 gives 4 + 30 / 15
    // = 6.
    int i = FTopIndex + (Y - 1) / ItemHeight();
    return i < FItems->Count() && i < FTopIndex + FVisibleRows ? i : -1;
}

void TPopupListbox::Paint() {
    // Entries can change through Items() without any notice, so the bar is laid out again on each
    // paint.
    LayoutScroll();
    TCanvas* c = Canvas();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(ClientRect());
    int right = FScroll.BoundsRect().IsEmpty() ? Width() - 1 : FScroll.BoundsRect().Left;
    int ih = ItemHeight();
    for (int i = FTopIndex; i < FItems->Count() && i < FTopIndex + FVisibleRows; ++i) {
        TRect r{1, 1 + (i - FTopIndex) * ih, right, 1 + (i - FTopIndex + 1) * ih};
        bool sel = i == FItemIndex;
        c->Brush()->SetColor(sel ? clHighlight : Color());
        // Set for every entry, so the highlight text colour does not carry over to the next line.
        c->Font()->SetColor(sel ? clHighlightText : Font()->Color());
        c->TextRect(r, r.Left + 2, r.Top + 1, FItems->Strings(i));
    }
    FScroll.Paint(c);
}

void TPopupListbox::KeyDown(WORD& Key, TShiftState Shift) {
    int count = FItems->Count();
    int i = FItemIndex;
    if (Key == VK_RETURN) {
        Key = 0;
        // Enter accepts only when an entry is highlighted; otherwise it closes the list without
        // accepting.
        ClosePopup(FItemIndex >= 0);
        return;
    }
    if (!ListKeyTarget(Key, i, count, FVisibleRows, i)) {
        TPopupWindow::KeyDown(Key, Shift);
        return;
    }
    Key = 0;
    // On an empty list the list key is still used up, but nothing is highlighted.
    if (count > 0) SetItemIndex(i);
}

void TPopupListbox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Presses on the scroll bar go to it alone.
    if (FScroll.MouseDown(Button, Shift, X, Y)) return;
    if (Button == mbLeft) {
        // Tracking starts on any left press, even outside the entries, so that a release over an
        // entry later still accepts it.
        FTracking = true;
        int i = ItemAtPos(X, Y);
        if (i >= 0) SetItemIndex(i);
    }
    TPopupWindow::MouseDown(Button, Shift, X, Y);
}

void TPopupListbox::MouseMove(TShiftState Shift, int X, int Y) {
    if (FScroll.MouseMove(Shift, X, Y)) return;
    // The highlight follows the mouse, as in every drop-down list.
    int i = ItemAtPos(X, Y);
    if (i >= 0) SetItemIndex(i);
    TPopupWindow::MouseMove(Shift, X, Y);
}

void TPopupListbox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FScroll.MouseUp(Button, Shift, X, Y)) return;
    TPopupWindow::MouseUp(Button, Shift, X, Y);
    // Only a release ending a left press on the list accepts; one outside the entries keeps the
    // list open with tracking ended.
    if (Button != mbLeft || !FTracking) return;
    FTracking = false;
    int i = ItemAtPos(X, Y);
    if (i < 0) return;
    SetItemIndex(i);
    ClosePopup(true);
}

bool TPopupListbox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // Scrolls only when the base handling leaves the wheel unhandled; returning true keeps the
    // wheel from going further.
    if (!TPopupWindow::DoMouseWheelDown(Shift, MousePos)) SetTopIndex(FTopIndex + 1);
    return true;
}

bool TPopupListbox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (!TPopupWindow::DoMouseWheelUp(Shift, MousePos)) SetTopIndex(FTopIndex - 1);
    return true;
}

// --- TInplaceEditList -------------------------------------------------------------------------

TInplaceEditList::TInplaceEditList(TComponent* AOwner)
    : TInplaceEdit(AOwner), FPickList(std::make_unique<TPopupListbox>(nullptr)) {}

TInplaceEditList::~TInplaceEditList() = default;

void TInplaceEditList::SetDropDownRows(int Value) {
    // Takes effect at the next DropDown; the list is not resized now.
    FDropDownRows = std::max(1, Value);
}

void TInplaceEditList::SetButtonWidth(int Value) {
    // A width of 0 makes ButtonRect empty, hiding the button even for esEllipsis or esPickList.
    Value = std::max(0, Value);
    if (Value == FButtonWidth) return;
    FButtonWidth = Value;
    Invalidate();
}

TRect TInplaceEditList::ButtonRect() const {
    if (FEditStyle == esSimple) return {};
    TRect r = ClientRect();
    // Right-aligned, never past the client's left edge; e.g. an 80-pixel editor with a 16-pixel
    // button gives (64, top, 80, bottom).
    return TRect{std::max(r.Left, r.Right - FButtonWidth), r.Top, r.Right, r.Bottom};
}

TRect TInplaceEditList::EditRect() const {
    TRect r = TInplaceEdit::EditRect();
    TRect button = ButtonRect();
    // The text stops one pixel before the button; e.g. button left 64 cuts a text right of 78 down
    // to 63.
    if (!button.IsEmpty()) r.Right = std::max(r.Left, std::min(r.Right, button.Left - 1));
    return r;
}

void TInplaceEditList::UpdateContents() {
    // A new cell may have other entries, so the pick list is filled again at its next drop-down.
    FPickListLoaded = false;
    // The style is read before the text is loaded, so the repaint below draws the right button.
    FEditStyle = FGrid ? FGrid->GetEditStyle(FGrid->FInplaceCol, FGrid->FInplaceRow) : esSimple;
    TInplaceEdit::UpdateContents();
    Invalidate();
}

void TInplaceEditList::DoGetPickListItems() {
    if (FPickListLoaded) return;
    if (OnGetPickListItems && FGrid)
        OnGetPickListItems(FGrid->FInplaceCol, FGrid->FInplaceRow, PickList());
    // Marked as loaded even without a handler, so each cell asks at most once.
    FPickListLoaded = true;
}

void TInplaceEditList::DoEditButtonClick() {
    // The sender is the grid when there is one, otherwise the editor.
    if (OnEditButtonClick) OnEditButtonClick(FGrid ? static_cast<TObject*>(FGrid) : this);
}

void TInplaceEditList::DropDown() {
    // A second drop-down while the list is down, or any on a cell without a pick list, does
    // nothing.
    if (FListVisible || FEditStyle != esPickList) return;
    DoGetPickListItems();
    TPopupListbox* list = FPickList.get();
    list->SetFont(Font());
    list->SetColor(Color());
    int count = PickList()->Count();
    // Between 1 and DropDownRows; e.g. 3 entries give 3, 12 give 7 (the default) with a scroll
    // bar, and none give 1.
    int rows = std::clamp(count, 1, FDropDownRows);
    // As wide as the editor, or as the widest entry.
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, MeasureText(*Font(), PickList()->Strings(i)).cx);
    // At least the editor's width; otherwise the widest entry plus 6 pixels of margin plus the
    // scroll bar when one is needed.
    int width = std::max(Width(), widest + 6 + (count > rows ? ScrollBarSize : 0));
    list->SetWidth(width);
    list->SetVisibleRows(rows);
    // An empty text highlights nothing; otherwise the entry matching the text is looked up.
    list->SetItemIndex(Text().empty() ? -1 : PickList()->IndexOf(Text()));
    TPoint p = ClientToScreen(TPoint{0, 0});
    // Set before the list runs, so the button draws pressed while it is down.
    FListVisible = true;
    Invalidate();
    bool accepted = false;
    try {
        // The list opens under the editor's screen rectangle; its result decides whether CloseUp
        // takes the highlighted entry.
        accepted = list->PopupBelow(Bounds(p.X, p.Y, Width(), Height()));
    } catch (...) {
        // Cleared before rethrowing, or the button would stay pressed and DropDown would refuse
        // every later drop-down.
        FListVisible = false;
        Invalidate();
        throw;
    }
    CloseUp(accepted);
}

void TInplaceEditList::CloseUp(bool Accept) {
    FListVisible = false;
    Invalidate();
    // A list still open is closed without accepting.
    if (FPickList->IsOpen()) FPickList->ClosePopup(false);
    int i = FPickList->ItemIndex();
    // Nothing changes unless accepted with a highlighted entry that still exists.
    if (!Accept || i < 0 || i >= PickList()->Count()) return;
    if (FGrid && !FGrid->CanEditModify()) return;
    std::string value = PickList()->Strings(i);
    // SetText only runs when the entry differs from the text, so choosing the current value fires
    // no Change.
    if (value != Text()) SetText(value);
    SelectAll();
}

void TInplaceEditList::Paint() {
    TInplaceEdit::Paint();
    TRect r = ButtonRect();
    if (r.IsEmpty()) return;
    TCanvas* c = Canvas();
    // Drawn pressed while the mouse holds it or while the list is down.
    bool down = FButtonDown || FListVisible;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    DrawButtonEdge(c, r, down);
    // The glyph moves 1 pixel right and down when pressed.
    TRect g = down ? OffsetRect(r, 1, 1) : r;
    if (FEditStyle == esPickList) {
        DrawArrowGlyph(c, g, arDown, clBtnText);
    } else {
        // Three dots in the middle of the button.
        int cx = g.Left + (g.Width() - 1) / 2, cy = g.Top + (g.Height() - 1) / 2;
        c->Brush()->SetColor(clBtnText);
        for (int dx : {-4, 0, 4}) c->FillRect(TRect{cx + dx - 1, cy, cx + dx + 1, cy + 2});
    }
}

void TInplaceEditList::KeyDown(WORD& Key, TShiftState Shift) {
    // Shift must be exactly Alt for Up and Down and empty for F4; other combinations go on to
    // TInplaceEdit.
    if (FEditStyle == esPickList &&
        (((Key == VK_DOWN || Key == VK_UP) && Shift == TShiftState{ssAlt}) ||
         (Key == VK_F4 && Shift.empty()))) {
        Key = 0;
        DropDown();
        return;
    }
    if (FEditStyle == esEllipsis && Key == VK_RETURN && Shift == TShiftState{ssCtrl}) {
        Key = 0;
        DoEditButtonClick();
        return;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TInplaceEditList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && ButtonRect().Contains(TPoint{X, Y})) {
        // The editor takes the focus first, so keys after the click reach it.
        if (CanFocus() && !Focused()) SetFocus();
        FButtonPressed = true;
        FButtonDown = true;
        Invalidate();
        // A pick list drops down at once; the "..." button acts when released over it.
        if (FEditStyle == esPickList) {
            // The list's own visibility draws the pressed look from here; FButtonPressed stays set
            // until MouseUp, which swallows the release.
            FButtonDown = false;
            DropDown();
        }
        return;
    }
    TInplaceEdit::MouseDown(Button, Shift, X, Y);
}

void TInplaceEditList::MouseMove(TShiftState Shift, int X, int Y) {
    if (FButtonPressed) {
        // Only the "..." button follows the pointer; a pick-list button is never shown held.
        bool over = FEditStyle == esEllipsis && ButtonRect().Contains(TPoint{X, Y});
        if (over != FButtonDown) {
            FButtonDown = over;
            Invalidate();
        }
        return;
    }
    TInplaceEdit::MouseMove(Shift, X, Y);
}

void TInplaceEditList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FButtonPressed && Button == mbLeft) {
        FButtonPressed = false;
        // A click counts only if the pointer is still over the button at release.
        bool clicked = FButtonDown;
        FButtonDown = false;
        Invalidate();
        if (clicked && FEditStyle == esEllipsis) DoEditButtonClick();
        return;
    }
    TInplaceEdit::MouseUp(Button, Shift, X, Y);
}

}  // namespace kovo
