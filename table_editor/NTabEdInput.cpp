// SPDX-License-Identifier: MIT
// TNTabEd, the input side: in-place editing (a pick list for categorical columns), the
// read-only switch, keys and the automatic advance, mouse presses and the click state that
// all table editors share, the reports of selection and scrolling, the heading editor and
// the comment memo.
#include <algorithm>
#include <cmath>

#include "host/runtime/SysUtils.h"
#include "host/ui/grids/InplaceEdit.h"
#include "table_editor/ntabed.h"

namespace kovo {

namespace {

// The comment memo and the corner cell use this background, and the following text color, while
// the memo is open.
constexpr TColor clCommentBack = TColor(0x808000);
constexpr TColor clCommentText = TColor(0xFFFFFF);
constexpr char32_t KeyEnter = U'\r';
constexpr char32_t KeyEsc = 27;

// Nominal and ordinal columns store the ordinals of their IDs and are edited through a pick list;
// every other scale type is edited as a plain number.
bool Categorical(uint8_t Type) {
    return Type == mstNominal || Type == mstOrdinal;
}

// A text as a real number: "," read as ".", blanks around ignored, the whole text used, a
// finite result.
bool ReadReal(const std::string& Text, double& Value) {
    // A nonzero code from Val, a text that is empty after trimming, or an infinite or NaN result
    // each make the reading fail; " 3,5 " reads as 3.5.
    const std::string t = Trim(ReplaceCharInString(Text, ',', '.'));
    int code = 0;
    Val(t, Value, code);
    return code == 0 && !t.empty() && std::isfinite(Value);
}

}  // namespace

// One function-local static holds the click state for every TNTabEd, so the last click position
// and popup cell carry over from one editor to another.
TNTabEd::TClickState& TNTabEd::ClickState() {
    static TClickState state;
    return state;
}

// ---------------------------------------------------------------------------------------
// Switches

void TNTabEd::SetEditing(bool On) {
    // The whole option set is read, changed only in goEditing and written back, so every other
    // grid option keeps its value.
    TGridOptions o = Options();
    if (On)
        o.Include(goEditing);
    else
        o.Exclude(goEditing);
    SetOptions(o);
}

void TNTabEd::SetDataReadOnly(bool Value) {
    if (!Store(FReadOnly, Value)) return;
    // Turning read-only on first hides a visible in-place editor, so a pending edit is not shown
    // any longer; editing then follows the opposite of the read-only flag.
    if (Value && InplaceEditor() && InplaceEditor()->Visible()) HideEditor();
    SetEditing(!Value);
}

void TNTabEd::SetNomEditDropDownCount(int Value) {
    // The pick list shows at least one row, so 0 or -5 becomes 1; a list editor that already
    // exists gets the value at once, and later editors get it in CreateEditor.
    FDropdownCount = std::max(Value, 1);
    if (auto* list = dynamic_cast<TInplaceEditList*>(InplaceEditor()))
        list->SetDropDownRows(FDropdownCount);
}

// ---------------------------------------------------------------------------------------
// In-place editing

std::string TNTabEd::GetEditText(int ACol, int ARow) {
    // Grid coordinates minus the heading offsets give data coordinates: with FColOffset 1, grid
    // column 3 is data column 2.
    const int c = ACol - FColOffset, r = ARow - FRowOffset;
    const double v = GetElem(c, r);
    std::string text;
    if (Categorical(Data->GetMScaleType(c))) {
        // Values that are not finite or whose magnitude reaches 9e18 are shown by FloatToStr,
        // because rounding them to a 64-bit integer would not fit.
        if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) {
            text = FloatToStr(v);
        } else {
            // A value of 2.6 rounds to 3 and shows the text of ID 3; a missing ID, or a rounded
            // value outside 1..MaxNominalIDs such as 0, shows the integer itself.
            const int64_t k = Round(v);
            if (k >= 1 && k <= MaxNominalIDs) text = Data->GetNominalID(c, int(k));
            if (text.empty()) text = IntToStr(k);
        }
    } else {
        text = FormatCellNumber(FNumWidth, GetDecPlaces(c), v);
    }
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, text);
    return text;
}

void TNTabEd::SetEditText(int ACol, int ARow, const std::string& Value) {
    const int c = ACol - FColOffset, r = ARow - FRowOffset;
    // Cells outside the data are never written, yet OnSetEditText still fires for them.
    if (c >= 1 && c <= NrOfColumns() && r >= 1 && r <= NrOfRows()) {
        double v = 0;
        bool valid = false;
        if (Categorical(Data->GetMScaleType(c))) {
            // A matching ID is stored as its ordinal; otherwise a decimal integer is stored as
            // typed, so "7" stores 7 even when the column has no ID 7.
            const int n = Data->OrdinalOfNominalID(c, Value, true);
            if (n > 0) {
                v = n;
                valid = true;
            } else if (IsValidDecInt(Value)) {
                v = StrToInt(Trim(Value));
                valid = true;
            }
        } else {
            valid = ReadReal(Value, v);
        }
        if (valid) {
            // State 0 also takes away the empty flag and both marks.
            Data->SetCellState(c, r, 0);
            Data->SetElem(c, r, v);
        } else {
            // An invalid entry leaves the element as it was, sets the NaN state and repaints just
            // that cell.
            Data->SetCellState(c, r, cstNaN);
            InvalidateCell(ACol, ARow);
        }
    }
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

TEditStyle TNTabEd::GetEditStyle(int ACol, int) {
    return Categorical(Data->GetMScaleType(ACol - FColOffset)) ? esPickList : esSimple;
}

TInplaceEdit* TNTabEd::CreateEditor() {
    // One list editor serves every column: on each drop-down request its items are rebuilt for the
    // clicked column from the nonempty IDs 1..MaxNominalIDs, in order, skipping gaps.
    auto* editor = new TInplaceEditList(nullptr);
    editor->SetDropDownRows(FDropdownCount);
    editor->OnGetPickListItems = [this](int ACol, int, TStrings* Items) {
        const int c = ACol - FColOffset;
        FColPickList->Clear();
        for (int k = 1; k <= MaxNominalIDs; ++k) {
            std::string id = Data->GetNominalID(c, k);
            if (!id.empty()) FColPickList->Add(id);
        }
        Items->Assign(FColPickList.get());
    };
    return editor;
}

// ---------------------------------------------------------------------------------------
// Keys and wheel

LRESULT TNTabEd::GetDlgCode() const {
    // Asking for tab keys makes Tab reach the grid instead of moving focus to the next control.
    return TCustomDrawGrid::GetDlgCode() | DLGC_WANTTAB;
}

void TNTabEd::KeyPress(char32_t& Key) {
    // The typed key is saved first because the base handler may change it, and Enter and Esc must
    // still be recognised afterwards.
    const char32_t typed = Key;
    TCustomDrawGrid::KeyPress(Key);
    // With automatic advance, Enter moves the cell cursor down or right by sending the arrow key
    // through KeyDown, which also reports the new selection.
    if (FAutoAdvance && typed == KeyEnter) {
        WORD move = FAutoAdvDir == orVertical ? VK_DOWN : VK_RIGHT;
        KeyDown(move, {});
    }
    if (typed == KeyEsc && InplaceEditor()) {
        // Esc turns edit mode off; MouseUp turns it on again unless the data is read-only.
        SetEditing(false);
        HideEditor();
    }
}

void TNTabEd::KeyDown(WORD& Key, TShiftState Shift) {
    {
        // The base handler runs inside a TReportingSelection scope; afterwards the selection is
        // reported once, whether or not it changed.
        TReportingSelection reporting(this);
        TCustomDrawGrid::KeyDown(Key, Shift);
    }
    // FOldSel is updated before the report so that a following TrackSelection sees no change and
    // does not report the same selection again.
    FOldSel = Selection();
    ChangedSelection();
    DrawCornerNow();
    Invalidate();
}

bool TNTabEd::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    {
        // Same pattern as KeyDown, since the wheel can scroll and move the selection.
        TReportingSelection reporting(this);
        handled = TCustomDrawGrid::DoMouseWheelDown(Shift, MousePos);
    }
    DrawCornerNow();
    FOldSel = Selection();
    ChangedSelection();
    Invalidate();
    return handled;
}

bool TNTabEd::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    {
        TReportingSelection reporting(this);
        handled = TCustomDrawGrid::DoMouseWheelUp(Shift, MousePos);
    }
    DrawCornerNow();
    FOldSel = Selection();
    ChangedSelection();
    Invalidate();
    return handled;
}

// ---------------------------------------------------------------------------------------
// Selection and scrolling reports

void TNTabEd::TrackSelection() {
    const TGridRect s = Selection();
    // Only a selection that differs from the last recorded one is reported, so mouse moves within
    // one cell fire nothing.
    if (s == FOldSel) return;
    FOldSel = s;
    ChangedSelection();
}

void TNTabEd::TopLeftChanged() {
    // A key or the wheel that scrolled reports the selection once, afterwards.
    if (!FReportingSel) TrackSelection();
    TCustomDrawGrid::TopLeftChanged();
}

void TNTabEd::DrawCornerNow() {
    // Nothing is drawn while drawing is suppressed, without data, or when the corner cell is out
    // of view and its rectangle is empty.
    if (Suppressed() || Data == nullptr) return;
    const TRect r = CellRect(0, 0);
    if (r.IsEmpty()) return;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    C->Font()->SetStyle({});
    C->Brush()->SetStyle(bsSolid);
    const TGridRect sel = Selection();
    if (FCommentMMActive) {
        C->Brush()->SetColor(clCommentBack);
        C->Font()->SetColor(clCommentText);
        C->TextRect(r, r.Left + 3, r.Top + 2, "Comment:");
        return;
    }
    C->Brush()->SetColor(clWindow);
    C->Font()->SetColor(FColorNormal);
    // The corner shows the selected cell in data coordinates as column:row.
    C->TextRect(r, r.Left + 3, r.Top + 2,
                IntToStr(sel.Left - FColOffset) + ":" + IntToStr(sel.Top - FRowOffset));
}

// ---------------------------------------------------------------------------------------
// Mouse

void TNTabEd::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TClickState& cs = ClickState();
    // While the memo is open a press only goes to the grid and records its cell; a press on the
    // corner closes the memo and drops its text.
    if (FCommentMMActive) {
        TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
        cs.PopupCell = MouseCoord(X, Y);
        if (cs.PopupCell == TGridCoord{0, 0}) CloseCommentMemo(false);
        return;
    }
    if (FNameEdActive) return;  // the heading editor waits for Enter or Esc
    // The previous cell is taken from the stored position under the current scroll, so a scroll
    // since the last click makes it count as another cell.
    cs.PrevClickCell = MouseCoord(cs.LastClickPos.X, cs.LastClickPos.Y);
    cs.PopupCell = MouseCoord(X, Y);
    // A press on another cell than the last one selects; only a second press edits.
    if (!(cs.PrevClickCell == cs.PopupCell)) SetEditing(false);
    TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
    Invalidate();
    // Presses outside the cell area neither store the click position nor open a popup or editor.
    if (!(X > 0 && X < GridWidth() && Y > 0 && Y < GridHeight())) return;
    cs.LastClickPos = TPoint{X, Y};
    const TGridCoord cell = cs.PopupCell;
    if (cell.X < 0 || cell.Y < 0) return;
    // Data cells lie past both offsets, the corner is (0,0), and a cell past just one offset is a
    // heading; other cells inside the offsets do nothing.
    if (cell.X > FColOffset && cell.Y > FRowOffset) {
        // A second press on the same data cell turns editing on, unless the data is read-only.
        if (cell == cs.PrevClickCell && !FReadOnly) SetEditing(true);
        if (Button == mbRight)
            OpenDataPopup(X, Y);
        else if (Button == mbLeft)
            DrawCornerNow();
    } else if (cell.X == 0 && cell.Y == 0) {
        if (Button == mbRight && !FBlockIntPopup && FCommEdAllowed) OpenCommentMemo();
    } else if (cell.X > FColOffset || cell.Y > FRowOffset) {
        if (Button == mbRight) OpenHeadingPopup();
    }
}

void TNTabEd::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomDrawGrid::MouseMove(Shift, X, Y);
    TrackSelection();
}

void TNTabEd::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomDrawGrid::MouseUp(Button, Shift, X, Y);
    // Every release lets the grid edit again unless read-only, so the next press on this same cell
    // can open the editor.
    SetEditing(!FReadOnly);
    TrackSelection();
}

// ---------------------------------------------------------------------------------------
// The comment memo

void TNTabEd::OpenCommentMemo() {
    if (FCommentMM == nullptr) return;
    FCommentMMActive = true;
    DrawCornerNow();
    // Children sit in the control's coordinates, the cells in the client area's.
    const int nameWidth = ColWidths(0), b = BorderWidth();
    // The memo starts just past the row-heading column, is 80 pixels high and stops 20 pixels
    // short of the control's right edge.
    FCommentMM->SetBounds(nameWidth + b, b, Width() - nameWidth - 20, 80);
    FCommentMM->SetText(Comment());
    FCommentMM->SetColor(clCommentBack);
    FCommentMM->Font()->SetColor(clCommentText);
    FCommentMM->Show();
    if (FCommentMM->CanFocus()) FCommentMM->SetFocus();
}

void TNTabEd::CloseCommentMemo(bool StoreText) {
    // Only the first call after opening hides the memo and stores its text; further calls return
    // at once.
    if (!FCommentMMActive) return;
    FCommentMM->Hide();
    FCommentMMActive = false;
    if (StoreText) {
        {
            TInternBatch batch(this);
            // The comment is set inside an internal batch, and the change is reported once the
            // batch has ended.
            Data->SetFComment(FCommentMM->Text());
        }
        ChangedData();
    }
    DrawCornerNow();
    if (CanFocus()) SetFocus();
}

void TNTabEd::CommentMemoKeyPress(char32_t& Key) {
    if (Key != KeyEnter && Key != KeyEsc) return;
    const bool enter = Key == KeyEnter;
    // Clearing the key keeps Enter or Esc from reaching the memo itself.
    Key = 0;
    CloseCommentMemo(enter);
}

// ---------------------------------------------------------------------------------------
// The heading editor

void TNTabEd::PopupMenuClickChangeID(TObject*) {
    const TGridCoord pc = ClickState().PopupCell;
    if (FNameEd == nullptr || (pc.X <= FColOffset && pc.Y <= FRowOffset)) return;
    if (pc.X >= ColCount() || pc.Y >= RowCount()) return;
    std::string text;
    // For column headings, row 0 edits the name and other heading rows the attribute; for row
    // headings, column 0 edits the name and other heading columns the attribute.
    if (pc.X > FColOffset)
        text =
            pc.Y == 0 ? GetColName(pc.X - FColOffset) : IntToStr(GetColAttrib(pc.X - FColOffset));
    else
        text =
            pc.X == 0 ? GetRowName(pc.Y - FRowOffset) : IntToStr(GetRowAttrib(pc.Y - FRowOffset));
    const TRect r = CellRect(pc.X, pc.Y);
    FHeadingCell = pc;
    // The editor is placed 30 pixels right of and 5 pixels below the heading cell, 160 pixels
    // wide.
    FNameEd->SetBounds(r.Left + 30 + BorderWidth(), r.Bottom + 5 + BorderWidth(), 160,
                       FNameEd->Height());
    FNameEd->SetText(text);
    FNameEd->Show();
    if (FNameEd->CanFocus()) FNameEd->SetFocus();
    FNameEd->SelectAll();
    // While this flag is set, MouseDown ignores presses on the grid until Enter or Esc closes the
    // editor.
    FNameEdActive = true;
}

void TNTabEd::CloseHeadingEditor(bool StoreText) {
    if (!FNameEdActive) return;
    FNameEd->Hide();
    FNameEdActive = false;
    Invalidate();
    if (CanFocus()) SetFocus();
    if (!StoreText) return;
    const TGridCoord pc = FHeadingCell;
    const std::string text = Utf8Truncate(FNameEd->Text(), 255);
    const bool column = pc.X > FColOffset;
    const int index = column ? pc.X - FColOffset : pc.Y - FRowOffset;
    if (column ? pc.Y == 0 : pc.X == 0) {
        if (column)
            SetColName(index, text);
        else
            SetRowName(index, text);
        ChangedHeading();
        return;
    }
    double v = 0;
    if (!ReadReal(text, v)) return;
    // Attributes are clamped to 0..255 and rounded: "300" gives 255, "-4" gives 0, "2,6" gives 3;
    // a text that does not read as a number changes nothing and reports nothing.
    const auto attrib = uint8_t(Round(std::clamp(v, 0.0, 255.0)));
    if (column)
        SetColAttrib(index, attrib);
    else
        SetRowAttrib(index, attrib);
    ChangedHeading();
}

void TNTabEd::HeadingEditorKeyPress(char32_t& Key) {
    if (Key != KeyEnter && Key != KeyEsc) return;
    const bool enter = Key == KeyEnter;
    Key = 0;
    CloseHeadingEditor(enter);
}

}  // namespace kovo
