// SPDX-License-Identifier: MIT
#include "host/ui/controls/Edit.h"

#include <algorithm>
#include <cwctype>

#include "host/ui/Application.h"
#include "host/ui/Clipboard.h"
#include "host/runtime/SysUtils.h"
#include "host/graphics/Font.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// Id of the blink timer on the private window FCaretWnd; RestartCaret sets it and StopCaret kills
// it by this id.
constexpr uintptr_t kCaretTimerId = 1;

// Forces one character to CharCase with the C library's towupper or towlower, e.g. 'a' with
// ecUpperCase gives 'A'. Characters above 0xFFFF and ecNormal pass unchanged, so one character
// always maps to exactly one.
char32_t ToCase(char32_t C, TEditCharCase Case) {
    if (Case == ecNormal || C > 0xFFFF) return C;
    return char32_t(Case == ecUpperCase ? std::towupper(wint_t(C)) : std::towlower(wint_t(C)));
}

}  // namespace

// SetBounds here runs TCustomEdit's override, so layout and scroll position are set up at once.
// AdjustHeight then replaces the height 21 with the line height plus 8, because AutoSize and Ctl3D
// start true.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetCursor(crIBeam);
    FControlStyle.Include(csOpaque);  // Paint covers the whole box
    // The private window receives the WM_TIMER ticks of the caret blink and hands them to
    // CaretTimer.
    FCaretWnd = AllocateHWnd([this](TMessage& m) { CaretTimer(m); });
    SetBounds(0, 0, 121, 21);
    AdjustHeight();
}

TCustomEdit::~TCustomEdit() {
    DeallocateHWnd(FCaretWnd);
}

std::string TCustomEdit::GetText() const {
    return FBuffer.Text();
}

void TCustomEdit::SetText(const std::string& Value) {
    // When the buffer's SetText answers false, nothing else happens: undo, Modified and OnChange
    // are left alone. A program change clears undo and Modified and fires Change through
    // TextChanged(false) without marking the text as modified.
    if (!FBuffer.SetText(Utf8Decode(Value))) return;
    FBuffer.ClearUndo();
    FModified = false;
    TextChanged(false);
}

void TCustomEdit::SetMaxLength(int Value) {
    // A negative value becomes 0, which means no limit.
    FMaxLength = std::max(0, Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    Invalidate();
}

void TCustomEdit::SetSelStart(int Value) {
    // Equal anchor and caret leave no selection.
    FBuffer.Select(Value, Value);
    SelectionChanged();
}

void TCustomEdit::SetSelLength(int Value) {
    int start = FBuffer.SelStart();
    // The first argument is the anchor and the second the caret. With start 5 and Value -2, the
    // anchor stays at 5 and the caret goes to 3.
    FBuffer.Select(start, start + Value);
    SelectionChanged();
}

std::string TCustomEdit::SelText() const {
    return Utf8Encode(FBuffer.SelChars());
}

void TCustomEdit::SetSelText(const std::string& Value) {
    // Goes straight to the buffer without FilterInput or MaxLength, so ReadOnly, CharCase and the
    // limit do not apply. Only the selection is refreshed when the buffer reports no change.
    if (FBuffer.ReplaceSelection(Utf8Decode(Value)))
        TextChanged(false);
    else
        SelectionChanged();
}

void TCustomEdit::SelectAll() {
    FBuffer.Select(0, FBuffer.Length());
    SelectionChanged();
}

void TCustomEdit::ClearSelection() {
    // Goes through UserReplace, so ReadOnly is honoured and the deletion sets Modified.
    if (FBuffer.HasSelection()) UserReplace({});
}

void TCustomEdit::Clear() {
    SetText("");
}

void TCustomEdit::CopyToClipboard() {
    // With a PasswordChar the clipboard never receives the text.
    if (FPasswordChar || !FBuffer.HasSelection()) return;
    Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (FPasswordChar || !FBuffer.HasSelection() || FReadOnly) return;
    // The text is copied before it is deleted; the checks above also cover CopyToClipboard's own.
    CopyToClipboard();
    UserReplace({});
}

void TCustomEdit::PasteFromClipboard() {
    // Without CF_TEXT on the clipboard the box is left as it is.
    if (FReadOnly || !Clipboard()->HasFormat(CF_TEXT)) return;
    UserReplace(Utf8Decode(Clipboard()->AsText()));
}

void TCustomEdit::Undo() {
    if (FReadOnly) return;
    // Undo counts as a user change, so it sets Modified.
    if (FBuffer.Undo()) TextChanged(true);
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    // Every value but bsNone is stored as bsSingle, so BorderWidth and AdjustHeight only ever see
    // two styles.
    if (Value != bsNone) Value = bsSingle;
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The frame width moves EditRect, so the height is refitted and the layout and scroll position
    // are recomputed before the repaint.
    AdjustHeight();
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    AdjustHeight();
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    // Switching back to ecNormal leaves the present text as it is.
    if (Value == ecNormal) return;
    std::u32string s = FBuffer.Chars();
    for (char32_t& c : s) c = ToCase(c, Value);
    // The selection is saved and put back after the buffer's SetText. Case mapping keeps the
    // character count, so both positions stay valid.
    int anchor = FBuffer.Anchor(), caret = FBuffer.Caret();
    if (FBuffer.SetText(s)) {
        FBuffer.Select(anchor, caret);
        // A program change: Modified is not set and undo is not cleared.
        TextChanged(false);
    }
}

void TCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    LayoutChanged();
    ScrollCaretIntoView();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

int TCustomEdit::BorderWidth() const {
    if (FBorderStyle == bsNone) return 0;
    return FCtl3D ? 2 : 1;
}

TRect TCustomEdit::InnerRect() const {
    int b = BorderWidth();
    TRect r = InflateRect(ClientRect(), -b, -b);
    // Keeps the rectangle from turning inside out in a tiny box. For example, width 3 with a
    // border of 2 gives Left 2 and Right 1, clamped to a width of 0.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

TRect TCustomEdit::EditRect() const {
    TRect r = InflateRect(InnerRect(), -1, 0);
    if (r.Right < r.Left) r.Right = r.Left;
    return r;
}

int TCustomEdit::LineHeight() {
    // Never 0, so the line height can always be used as a height.
    return std::max(1, GetTextMetrics(*Font()).tmHeight);
}

int TCustomEdit::TextWidthOf(const std::u32string& S) {
    if (S.empty()) return 0;
    // Measured as UTF-8 with the box's font; an empty string costs no measuring.
    return MeasureText(*Font(), Utf8Encode(S)).cx;
}

std::u32string TCustomEdit::DisplayChars() const {
    // One password character for each buffer character, so character positions map one-to-one onto
    // the drawn text.
    if (FPasswordChar) return std::u32string(FBuffer.Chars().size(), FPasswordChar);
    return FBuffer.Chars();
}

void TCustomEdit::AdjustHeight() {
    if (!FAutoSize) return;
    // Extra height: 2 without a frame, 6 flat, 8 sunken. A tmHeight of 13 with Ctl3D gives 21.
    int extra = FBorderStyle == bsNone ? 2 : FCtl3D ? 8 : 6;
    SetHeight(LineHeight() + extra);
}

// The single-line layout: where the text starts, given its width.
namespace {
// Alignment only applies while the text fits; wider text starts at the left, shifted by scrollX.
// With Left 3, Right 103 and text 40 wide, centred gives 33 and right-justified gives 62.
int LineOriginX(const TRect& r, int textWidth, TAlignment a, int scrollX) {
    if (textWidth < r.Width() && a != taLeftJustify)
        return a == taRightJustify ? r.Right - 1 - textWidth : r.Left + (r.Width() - textWidth) / 2;
    return r.Left - scrollX;
}
}  // namespace

TPoint TCustomEdit::PointOfPosition(int Pos) {
    std::u32string s = DisplayChars();
    Pos = std::clamp(Pos, 0, int(s.size()));
    TRect r = EditRect();
    int lineH = LineHeight();
    // Centred vertically, but never above the top of EditRect.
    int y = r.Top + std::max(0, (r.Height() - lineH) / 2);
    int x0 = LineOriginX(r, TextWidthOf(s), FAlignment, FScrollX);
    return TPoint{x0 + TextWidthOf(s.substr(0, size_t(Pos))), y};
}

int TCustomEdit::PositionAtPoint(int X, int Y) {
    (void)Y;
    std::u32string s = DisplayChars();
    TRect r = EditRect();
    int x = LineOriginX(r, TextWidthOf(s), FAlignment, FScrollX);
    // Each character is measured alone, and a point in its left half returns its index. With an
    // origin of 10 and widths of 6, X 12 gives 0 and X 13 gives 1.
    for (size_t i = 0; i < s.size(); ++i) {
        int w = TextWidthOf(s.substr(i, 1));
        if (X < x + (w + 1) / 2) return int(i);
        x += w;
    }
    // Past the middle of the last character: the end of the text.
    return int(s.size());
}

void TCustomEdit::ScrollCaretIntoView() {
    std::u32string s = DisplayChars();
    TRect r = EditRect();
    int total = TextWidthOf(s);
    // Text that fits, or a box with no width, is never scrolled.
    if (total < r.Width() || r.Width() <= 0) {
        FScrollX = 0;
        return;
    }
    int cx = TextWidthOf(s.substr(0, size_t(FBuffer.Caret())));
    // Caret left of the view: scroll so it sits at the left edge. Caret right of the view: put it
    // in the last column. For example, cx 150 with width 100 gives FScrollX 51.
    if (cx - FScrollX < 0) FScrollX = cx;
    if (cx - FScrollX > r.Width() - 1) FScrollX = cx - r.Width() + 1;
    // No empty room right of the text once it is wider than the box.
    FScrollX = std::clamp(FScrollX, 0, std::max(0, total - r.Width() + 1));
}

void TCustomEdit::RestartCaret() {
    // The caret shows at once after every change; the blink timer only runs while the box is
    // focused.
    FCaretOn = true;
    if (Focused() && FCaretWnd) SetTimer(FCaretWnd, kCaretTimerId, CaretBlinkTime);
    Invalidate();
}

void TCustomEdit::StopCaret() {
    if (FCaretWnd) KillTimer(FCaretWnd, kCaretTimerId);
    FCaretOn = false;
    Invalidate();
}

void TCustomEdit::CaretTimer(TMessage& Message) {
    // The private window's other messages are ignored.
    if (Message.Msg != WM_TIMER) return;
    // A tick that arrives without focus stops the blinking instead of toggling it.
    if (!Focused()) {
        StopCaret();
        return;
    }
    FCaretOn = !FCaretOn;
    Invalidate();
}

void TCustomEdit::SelectionChanged() {
    ScrollCaretIntoView();
    RestartCaret();
}

void TCustomEdit::TextChanged(bool ByUser) {
    // Only user changes set Modified; program changes leave it as it was.
    if (ByUser) FModified = true;
    LayoutChanged();
    ScrollCaretIntoView();
    RestartCaret();
    // CM_TEXTCHANGED is performed before Change, so message handlers see the new text before
    // OnChange runs.
    Perform(CM_TEXTCHANGED);
    Change();
}

std::u32string TCustomEdit::FilterInput(const std::u32string& S) const {
    // Keeps only what comes before the first CR or LF ("ab\r\ncd" gives "ab"), then applies
    // CharCase.
    std::u32string out = S.substr(0, S.find_first_of(U"\r\n"));
    for (char32_t& c : out) c = ToCase(c, FCharCase);
    return out;
}

bool TCustomEdit::UserReplace(const std::u32string& S) {
    if (FReadOnly) return false;
    // The buffer receives MaxLength along with the filtered text.
    if (FBuffer.ReplaceSelection(FilterInput(S), FMaxLength)) {
        TextChanged(true);
        return true;
    }
    // With no change, for example when the limit refuses the text, the caret is still kept in view
    // and restarted.
    SelectionChanged();
    return false;
}

bool TCustomEdit::EditKeyDown(WORD Key, TShiftState Shift) {
    bool shift = Shift.contains(ssShift), ctrl = Shift.contains(ssCtrl);
    int caret = FBuffer.Caret();
    switch (Key) {
        case VK_LEFT:
            // With a selection and no Shift, Left collapses to the selection's start instead of
            // moving one character.
            if (FBuffer.HasSelection() && !shift)
                FBuffer.MoveCaret(FBuffer.SelStart(), false);
            else
                FBuffer.MoveCaret(ctrl ? FBuffer.PrevWordStart(caret) : caret - 1, shift);
            break;
        case VK_RIGHT:
            if (FBuffer.HasSelection() && !shift)
                FBuffer.MoveCaret(FBuffer.SelEnd(), false);
            else
                FBuffer.MoveCaret(ctrl ? FBuffer.NextWordStart(caret) : caret + 1, shift);
            break;
        case VK_HOME:
            FBuffer.MoveCaret(0, shift);
            break;
        case VK_END:
            FBuffer.MoveCaret(FBuffer.Length(), shift);
            break;
        case VK_DELETE:
            // Shift+Delete cuts.
            if (shift) {
                CutToClipboard();
            } else if (!FReadOnly) {
                // Ctrl+Delete without a selection first selects up to the next word start, so the
                // whole word goes.
                if (ctrl && !FBuffer.HasSelection())
                    FBuffer.Select(caret, FBuffer.NextWordStart(caret));
                if (FBuffer.DeleteForward()) TextChanged(true);
            }
            // Delete returns here; TextChanged has already refreshed whatever changed.
            return true;
        case VK_INSERT:
            // Ctrl+Insert copies and Shift+Insert pastes; a plain Insert is left unused.
            if (ctrl)
                CopyToClipboard();
            else if (shift)
                PasteFromClipboard();
            else
                return false;
            return true;
        default:
            return false;
    }
    // Only the navigation keys reach this point.
    SelectionChanged();
    return true;
}

bool TCustomEdit::EditChar(char32_t Ch) {
    switch (Ch) {
        case 1:  // Ctrl+A
            SelectAll();
            return true;
        case 3:  // Ctrl+C
            CopyToClipboard();
            return true;
        case 22:  // Ctrl+V
            PasteFromClipboard();
            return true;
        case 24:  // Ctrl+X
            CutToClipboard();
            return true;
        case 26:  // Ctrl+Z
            Undo();
            return true;
        case 8:  // Backspace
            if (!FReadOnly && FBuffer.DeleteBackward()) TextChanged(true);
            return true;
        default:
            break;
    }
    // Other control characters, such as Enter, Tab and Esc, and DEL go unused, so a derived box
    // can act on them.
    if (Ch < 32 || Ch == 127) return false;
    UserReplace(std::u32string(1, Ch));
    return true;
}

void TCustomEdit::WMKeyDown(TMessage& Message) {
    // The base passes the key to KeyDown and OnKeyDown first. A key they set to 0 is read back
    // here as 0 and skipped.
    TCustomControl::WMKeyDown(Message);
    WORD key = WORD(Message.WParam);
    if (key != 0) EditKeyDown(key, KeysToShiftState(WPARAM(Message.LParam)));
}

void TCustomEdit::WMChar(TMessage& Message) {
    TCustomControl::WMChar(Message);
    char32_t ch = char32_t(Message.WParam);
    if (ch != 0) EditChar(ch);
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    // Focus by a click keeps the caret where the click puts it.
    if (FAutoSelect && !FControlState.contains(csLButtonDown) && Focused()) SelectAll();
    RestartCaret();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
    // Ends a drag, so later mouse moves no longer extend the selection.
    FSelecting = false;
    StopCaret();
    TCustomControl::WMKillFocus(Message);
}

void TCustomEdit::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    if (!Enabled()) StopCaret();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    AdjustHeight();
    LayoutChanged();
    ScrollCaretIntoView();
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // Focus is taken before the caret is placed, so the placement below is the selection that
        // remains.
        if (!Focused() && CanFocus()) SetFocus();
        int pos = PositionAtPoint(X, Y);
        if (Shift.contains(ssDouble)) {
            // A double click selects the word at pos and keeps its bounds as anchors for a word
            // drag.
            FBuffer.WordAt(pos, FWordAnchorStart, FWordAnchorEnd);
            FBuffer.Select(FWordAnchorStart, FWordAnchorEnd);
            FWordSelect = true;
        } else {
            FBuffer.MoveCaret(pos, Shift.contains(ssShift));
            FWordSelect = false;
        }
        FSelecting = true;
        SelectionChanged();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (FSelecting) {
        int pos = PositionAtPoint(X, Y);
        if (FWordSelect) {
            int s, e;
            FBuffer.WordAt(pos, s, e);
            // Dragging left keeps the anchored word's end as the anchor. Otherwise the selection
            // runs from the word's start to the further end. With an anchored word 4..8 and the
            // pointer in 10..14, the selection is 4..14.
            if (pos < FWordAnchorStart)
                FBuffer.Select(FWordAnchorEnd, s);
            else
                FBuffer.Select(FWordAnchorStart, std::max(e, FWordAnchorEnd));
        } else {
            FBuffer.MoveCaret(pos, true);
        }
        SelectionChanged();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomEdit::PaintFrame() {
    TCanvas* c = Canvas();
    TColor bg = Color();
    // A disabled box with the default window colour is filled with the button face colour.
    if (!Enabled() && bg == clWindow) bg = clBtnFace;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(bg);
    c->FillRect(ClientRect());
    if (FBorderStyle == bsNone) return;
    if (FCtl3D) {
        DrawSunkenEdge(c, ClientRect());
    } else {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(ClientRect());
    }
}

void TCustomEdit::PaintTextRun(int X, int Y, int From, int To, int LineH) {
    TCanvas* c = Canvas();
    std::u32string masked;
    // A masked copy is built only with a password character; s refers to either that copy or the
    // buffer.
    if (FPasswordChar) masked = DisplayChars();
    const std::u32string& s = FPasswordChar ? masked : FBuffer.Chars();
    From = std::clamp(From, 0, int(s.size()));
    // To is kept at least From, so the lengths below are never negative.
    To = std::clamp(To, From, int(s.size()));
    TRect area = EditRect();
    std::string text = Utf8Encode(s.substr(size_t(From), size_t(To - From)));
    c->Font()->Assign(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    // The whole run is drawn first in plain colours, clipped to EditRect.
    c->TextRect(area, X, Y, text);
    // The selection is painted only while enabled, and only when focused or HideSelection is
    // false.
    bool showSel = Enabled() && (Focused() || !FHideSelection);
    int s0 = std::max(From, FBuffer.SelStart()), s1 = std::min(To, FBuffer.SelEnd());
    if (!showSel || s0 >= s1) return;
    int x0 = X + TextWidthOf(s.substr(size_t(From), size_t(s0 - From)));
    int x1 = x0 + TextWidthOf(s.substr(size_t(s0), size_t(s1 - s0)));
    TRect sel = IntersectRect(TRect{x0, Y, x1, Y + LineH}, area);
    if (sel.IsEmpty()) return;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clHighlight);
    c->Font()->SetColor(clHighlightText);
    // The same text is drawn again at the same origin, clipped to the selection in highlight
    // colours, so the highlighted glyphs lie exactly over the plain ones.
    c->TextRect(sel, X, Y, text);
}

void TCustomEdit::Paint() {
    PaintFrame();
    TRect r = EditRect();
    int lineH = LineHeight();
    TPoint p = PointOfPosition(0);
    PaintTextRun(p.X, p.Y, 0, FBuffer.Length(), lineH);
    if (CaretShown()) {
        TPoint cp = PointOfPosition(FBuffer.Caret());
        TCanvas* c = Canvas();
        // The caret is drawn only within one pixel of the edit area, so a scrolled-away caret is
        // not drawn.
        if (cp.X >= r.Left - 1 && cp.X < r.Right + 1) {
            // pmNot inverts the pixels, so the caret shows on any background; the pen mode is
            // reset to pmCopy afterwards.
            c->Pen()->SetMode(pmNot);
            c->Pen()->SetWidth(1);
            c->Pen()->SetStyle(psSolid);
            c->MoveTo(cp.X, cp.Y);
            c->LineTo(cp.X, std::min(cp.Y + lineH, InnerRect().Bottom));
            c->Pen()->SetMode(pmCopy);
        }
    }
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

}  // namespace kovo
