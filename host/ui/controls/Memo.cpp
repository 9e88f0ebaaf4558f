// SPDX-License-Identifier: MIT
#include "host/ui/controls/Memo.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "host/graphics/Canvas.h"
#include "host/runtime/SysUtils.h"
#include "host/graphics/Font.h"

namespace kovo {

namespace {

// Turns every "\r\n" pair and every lone '\r' into one '\n', so "a\r\nb\rc" becomes "a\nb\nc".
std::u32string NormalizeBreaks(const std::u32string& S) {
    std::u32string out;
    out.reserve(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        if (S[i] == U'\r') {
            out += U'\n';
            if (i + 1 < S.size() && S[i + 1] == U'\n') ++i;
        } else {
            out += S[i];
        }
    }
    return out;
}

// Rows moved per wheel notch when the inherited handler does not take the wheel.
constexpr int kWheelRows = 3;

}  // namespace

// ---------------------------------------------------------------------------------------
// Lines

int TMemoStrings::Count() const {
    // A final empty physical line after a trailing '\n' is not counted: "a\nb\n" has three
    // physical lines but Count 2, and an empty buffer has Count 0.
    int phys = FMemo->PhysicalLineCount();
    return FMemo->LineLength(phys - 1) == 0 ? phys - 1 : phys;
}

std::string TMemoStrings::Strings(int Index) const {
    // Bounds are checked against Count, so the trailing empty physical line cannot be addressed.
    if (Index < 0 || Index >= Count()) Error(Index);
    int start = FMemo->LineStart(Index);
    // Takes the line's code points without its '\n' and encodes them back to UTF-8.
    return Utf8Encode(
        FMemo->FBuffer.Chars().substr(size_t(start), size_t(FMemo->LineLength(Index))));
}

void TMemoStrings::SetStrings(int Index, const std::string& S) {
    if (Index < 0 || Index >= Count()) Error(Index);
    int start = FMemo->LineStart(Index);
    // Only the line's characters are replaced and its '\n' stays. Breaks inside S are normalised,
    // so one entry can become several lines.
    FMemo->ReplaceRange(start, start + FMemo->LineLength(Index), NormalizeBreaks(Utf8Decode(S)));
}

void TMemoStrings::Insert(int Index, const std::string& S) {
    if (Index < 0 || Index > Count()) Error(Index);
    std::u32string s = NormalizeBreaks(Utf8Decode(S));
    // Before an existing physical line, the text plus a '\n' goes at that line's start:
    // Insert(1,"b") on "a\n" gives "a\nb\n".
    if (Index < FMemo->PhysicalLineCount()) {
        int at = FMemo->LineStart(Index);
        FMemo->ReplaceRange(at, at, s + U"\n");
    } else {
        // Index reaches the physical line count only when there is no trailing break, so a '\n'
        // goes first: Insert(1,"b") on "a" gives "a\nb".
        int end = FMemo->FBuffer.Length();
        FMemo->ReplaceRange(end, end, U"\n" + s);
    }
}

void TMemoStrings::Delete(int Index) {
    if (Index < 0 || Index >= Count()) Error(Index);
    int from = FMemo->LineStart(Index);
    // The line is removed with its '\n'. The last physical line has none, so the range runs to the
    // buffer's end: Delete(1) on "a\nb" leaves "a\n".
    int to = Index + 1 < FMemo->PhysicalLineCount() ? FMemo->LineStart(Index + 1)
                                                    : FMemo->FBuffer.Length();
    FMemo->ReplaceRange(from, to, {});
}

void TMemoStrings::Clear() {
    // Clearing and whole-text assignment go through the memo's SetText, which normalises breaks.
    FMemo->SetText("");
}

void TMemoStrings::SetText(const std::string& Value) {
    FMemo->SetText(Value);
}

// ---------------------------------------------------------------------------------------
// The memo

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    SetAutoSize(false);
    SetAutoSelect(false);
    // Both scroll bars report back through Scrolled, tagged with their kind, and ask for repaints
    // through Invalidate.
    FVScroll.OnScroll = [this](TScrollCode Code, int Pos) { Scrolled(sbVertical, Code, Pos); };
    FHScroll.OnScroll = [this](TScrollCode Code, int Pos) { Scrolled(sbHorizontal, Code, Pos); };
    FVScroll.OnInvalidate = [this] { Invalidate(); };
    FHScroll.OnInvalidate = [this] { Invalidate(); };
    SetBounds(Left(), Top(), 185, 89);
}

TCustomMemo::~TCustomMemo() {
    // The invalidate handlers capture this, so they are cleared as the memo goes away.
    FVScroll.OnInvalidate = nullptr;
    FHScroll.OnInvalidate = nullptr;
}

void TCustomMemo::SetText(const std::string& Value) {
    // Breaks are normalised before the text reaches TCustomEdit, so a caller's "\r\n" becomes
    // '\n'.
    TCustomEdit::SetText(Utf8Encode(NormalizeBreaks(Utf8Decode(Value))));
}

void TCustomMemo::ReplaceRange(int From, int To, const std::u32string& S) {
    // Edits go through the buffer's selection: the range is selected and then replaced. When
    // ReplaceSelection reports no change, only the selection change is announced.
    FBuffer.Select(From, To);
    if (FBuffer.ReplaceSelection(S))
        TextChanged(false);
    else
        SelectionChanged();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    // Switching wrap changes every row, so the horizontal offset is reset and the caches dropped
    // before the caret is brought back into view.
    FScrollX = 0;
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    FScrollX = 0;
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
}

bool TCustomMemo::Wrapping() const {
    // Wrapping is off whenever a horizontal scroll bar is shown, even with WordWrap set.
    return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth;
}

LRESULT TCustomMemo::GetDlgCode() const {
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (FWantTabs ? DLGC_WANTTAB : 0);
}

TRect TCustomMemo::EditRect() const {
    TRect r = InnerRect();
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) r.Right -= ScrollBarSize;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) r.Bottom -= ScrollBarSize;
    // The scroll bars and a one-pixel margin on each side are taken from the inner rect. The
    // result is kept empty rather than inverted when space runs out.
    r = InflateRect(r, -1, 0);
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TCustomMemo::LayoutChanged() {
    // Only the flags are reset; EnsureLineStarts and EnsureRows rebuild on next use.
    FLineStartsValid = false;
    FRowsValid = false;
}

void TCustomMemo::EnsureLineStarts() const {
    if (FLineStartsValid) return;
    // Line starts begin with 0, so an empty buffer still has one physical line, and a buffer has
    // one more line than it has '\n' characters.
    FLineStarts.assign(1, 0);
    const std::u32string& s = FBuffer.Chars();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == U'\n') FLineStarts.push_back(int(i) + 1);
    FLineStartsValid = true;
}

int TCustomMemo::PhysicalLineCount() const {
    EnsureLineStarts();
    return int(FLineStarts.size());
}

int TCustomMemo::LineStart(int Index) const {
    EnsureLineStarts();
    // Out-of-range indexes clamp: a negative index gives 0, and one past the last gives the buffer
    // length.
    if (Index < 0) return 0;
    if (Index >= int(FLineStarts.size())) return FBuffer.Length();
    return FLineStarts[size_t(Index)];
}

int TCustomMemo::LineLength(int Index) const {
    EnsureLineStarts();
    if (Index < 0 || Index >= int(FLineStarts.size())) return 0;
    // A line ends just before the next line's start, which is where its '\n' sits; the last line
    // ends at the buffer's end.
    int end =
        Index + 1 < int(FLineStarts.size()) ? FLineStarts[size_t(Index) + 1] - 1 : FBuffer.Length();
    return end - FLineStarts[size_t(Index)];
}

TPoint TCustomMemo::CaretPos() const {
    EnsureLineStarts();
    int caret = FBuffer.Caret();
    auto it = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), caret);
    int line = int(it - FLineStarts.begin()) - 1;
    return TPoint{caret - FLineStarts[size_t(line)], line};
}

void TCustomMemo::SetCaretPos(TPoint Value) {
    // The line is clamped first and then the column, so a point past the text lands at the end of
    // the nearest line.
    int line = std::clamp(Value.Y, 0, PhysicalLineCount() - 1);
    int col = std::clamp(Value.X, 0, LineLength(line));
    SetSelStart(LineStart(line) + col);
}

int TCustomMemo::CharWidth(char32_t C, int X) {
    if (C == U'\t') {
        // Tab stops every eight average characters, counted from the row's start.
        int stop = std::max(1, GetTextMetrics(*Font()).tmAveCharWidth * 8);
        return stop - X % stop;
    }
    // Any other character is measured on its own with the memo's font.
    return MeasureText(*Font(), Utf8Encode(C)).cx;
}

std::vector<int> TCustomMemo::RowOffsets(const TRow& Row) {
    const std::u32string& s = FBuffer.Chars();
    // xs[i] is the x before the row's i-th character, relative to the row start, and the last
    // entry is the row's width. Widths are summed in order because a tab's width depends on x.
    std::vector<int> xs(size_t(Row.End - Row.Start) + 1, 0);
    int x = 0;
    for (int i = Row.Start; i < Row.End; ++i) {
        x += CharWidth(s[size_t(i)], x);
        xs[size_t(i - Row.Start) + 1] = x;
    }
    return xs;
}

void TCustomMemo::EnsureRows() {
    if (FRowsValid) return;
    FRows.clear();
    const std::u32string& s = FBuffer.Chars();
    int width = EditRect().Width();
    // A box width of zero or less turns wrapping off, so each physical line becomes one row.
    bool wrap = Wrapping() && width > 0;
    int lines = PhysicalLineCount();
    for (int l = 0; l < lines; ++l) {
        int ls = LineStart(l), le = ls + LineLength(l);
        if (!wrap) {
            // Unwrapped rows match the physical lines exactly, without their '\n'.
            FRows.push_back({ls, le});
            continue;
        }
        // Greedy: break after the last blank that fits; blanks may hang over the edge, and a
        // word wider than the box breaks between characters.
        int rowStart = ls, x = 0, lastBreak = -1;
        for (int i = ls; i < le; ++i) {
            char32_t c = s[size_t(i)];
            int w = CharWidth(c, x);
            // A break happens only when a non-blank character would cross the right edge and the
            // row already holds something, so each row gets at least one character.
            if (!IsBlankChar(c) && x + w > width && i > rowStart) {
                // lastBreak is the position just after the last blank in this row. With 10-pixel
                // characters and a 30-pixel box, "ab cd" gives rows "ab " and "cd", with the blank
                // hanging over the edge.
                if (lastBreak > rowStart) {
                    FRows.push_back({rowStart, lastBreak});
                    rowStart = lastBreak;
                } else {
                    FRows.push_back({rowStart, i});
                    rowStart = i;
                }
                x = 0;
                // x is recomputed over the characters carried into the new row, because tab widths
                // depend on where the row begins.
                for (int j = rowStart; j < i; ++j) x += CharWidth(s[size_t(j)], x);
                lastBreak = -1;
                w = CharWidth(c, x);
            }
            x += w;
            if (IsBlankChar(c)) lastBreak = i + 1;
        }
        // The remainder, empty for an empty line, always becomes a row, so each physical line
        // yields at least one row.
        FRows.push_back({rowStart, le});
    }
    FRowsValid = true;
}

int TCustomMemo::RowCount() {
    EnsureRows();
    return int(FRows.size());
}

int TCustomMemo::VisibleRows() {
    // At least one row counts as visible even when the box is shorter than a line.
    return std::max(1, EditRect().Height() / LineHeight());
}

int TCustomMemo::RowOf(int Pos) {
    EnsureRows();
    // Finds the last row starting at or before Pos; a position exactly on a wrap boundary belongs
    // to the later row.
    auto it = std::upper_bound(FRows.begin(), FRows.end(), Pos,
                               [](int p, const TRow& r) { return p < r.Start; });
    return std::max(0, int(it - FRows.begin()) - 1);
}

int TCustomMemo::RowOriginX(int Row) {
    TRect r = EditRect();
    if (Alignment() == taLeftJustify) return r.Left - FScrollX;
    int w = RowOffsets(FRows[size_t(Row)]).back();
    // A right-aligned or centred row wider than the box falls back to left placement with
    // scrolling.
    if (w >= r.Width()) return r.Left - FScrollX;
    // A centred 60-pixel row in a 100-pixel box starts at Left+20.
    return Alignment() == taRightJustify ? r.Right - 1 - w : r.Left + (r.Width() - w) / 2;
}

TPoint TCustomMemo::PointOfPosition(int Pos) {
    EnsureRows();
    Pos = std::clamp(Pos, 0, FBuffer.Length());
    int k = RowOf(Pos);
    const TRow& row = FRows[size_t(k)];
    std::vector<int> xs = RowOffsets(row);
    int col = std::clamp(Pos - row.Start, 0, row.End - row.Start);
    TRect r = EditRect();
    return TPoint{RowOriginX(k) + xs[size_t(col)], r.Top + (k - FTopRow) * LineHeight()};
}

int TCustomMemo::PosInRow(int Row, int X) {
    const TRow& row = FRows[size_t(Row)];
    std::vector<int> xs = RowOffsets(row);
    int x0 = RowOriginX(Row);
    // Returns the nearest boundary: X left of a character's midpoint, rounded up, lands before it.
    // With offsets 0 and 10, X 4 from the origin picks before the character and X 5 after it.
    for (int i = 0; i < row.End - row.Start; ++i)
        if (X < x0 + (xs[size_t(i)] + xs[size_t(i) + 1] + 1) / 2) return row.Start + i;
    // Past the end of a row that wraps on: before its hanging blank, so that the caret stays
    // on this row.
    int end = row.End;
    if (Row + 1 < int(FRows.size()) && FRows[size_t(Row) + 1].Start == end && end > row.Start &&
        IsBlankChar(FBuffer.Chars()[size_t(end) - 1]))
        --end;
    return end;
}

int TCustomMemo::PositionAtPoint(int X, int Y) {
    EnsureRows();
    TRect r = EditRect();
    int lh = LineHeight();
    int dy = Y - r.Top;
    // Floor division maps points above the box to earlier rows: dy -1 with line height 16 gives
    // FTopRow-1, not FTopRow.
    int k = FTopRow + (dy >= 0 ? dy / lh : -((-dy + lh - 1) / lh));
    k = std::clamp(k, 0, int(FRows.size()) - 1);
    return PosInRow(k, X);
}

void TCustomMemo::SetTopRow(int Value) {
    EnsureRows();
    // The top row goes no further than the row that leaves the last page full.
    int maxTop = std::max(0, int(FRows.size()) - VisibleRows());
    Value = std::clamp(Value, 0, maxTop);
    if (Value != FTopRow) {
        FTopRow = Value;
        Invalidate();
    }
    // The scroll bars are refreshed even when the top row did not change.
    PlaceScrollBars();
}

void TCustomMemo::ScrollCaretIntoView() {
    EnsureRows();
    TRect r = EditRect();
    int k = RowOf(FBuffer.Caret());
    int vis = VisibleRows();
    int top = FTopRow;
    // Minimal scroll: the caret's row becomes the first visible row if above, or the last if
    // below. Row 12 with 10 visible rows and top 0 gives top 3.
    if (k < top) top = k;
    if (k >= top + vis) top = k - vis + 1;
    top = std::clamp(top, 0, std::max(0, int(FRows.size()) - vis));
    if (top != FTopRow) {
        FTopRow = top;
        Invalidate();
    }
    // Wrapped text never scrolls sideways.
    if (Wrapping()) {
        FScrollX = 0;
    } else {
        const TRow& row = FRows[size_t(k)];
        std::vector<int> xs = RowOffsets(row);
        int cx = xs[size_t(FBuffer.Caret() - row.Start)];
        int widest = 0;
        // The widest row in the whole text decides whether horizontal scrolling applies, which
        // measures every row.
        for (const TRow& rr : FRows) widest = std::max(widest, RowOffsets(rr).back());
        if (widest < r.Width()) {
            FScrollX = 0;
        } else {
            // The same minimal rule applies horizontally to the caret's x in content pixels, and
            // the offset stays within 0..widest-width+1.
            if (cx - FScrollX < 0) FScrollX = cx;
            if (cx - FScrollX > r.Width() - 1) FScrollX = cx - r.Width() + 1;
            FScrollX = std::clamp(FScrollX, 0, std::max(0, widest - r.Width() + 1));
        }
    }
    PlaceScrollBars();
}

void TCustomMemo::PlaceScrollBars() {
    TRect inner = InnerRect();
    bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool h = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    // The invalidate handlers are parked while bounds, range and position are set, so these
    // updates call no Invalidate; they are restored at the end.
    auto onInvalidateV = std::move(FVScroll.OnInvalidate);
    auto onInvalidateH = std::move(FHScroll.OnInvalidate);
    FVScroll.OnInvalidate = nullptr;
    FHScroll.OnInvalidate = nullptr;
    // A hidden bar gets an empty rect.
    FVScroll.SetBounds(v ? Rect(inner.Right - ScrollBarSize, inner.Top, inner.Right,
                                inner.Bottom - (h ? ScrollBarSize : 0))
                         : TRect{});
    FHScroll.SetBounds(h ? Rect(inner.Left, inner.Bottom - ScrollBarSize,
                                inner.Right - (v ? ScrollBarSize : 0), inner.Bottom)
                         : TRect{});
    if (v) {
        EnsureRows();
        // The range covers the row indexes with a page of the visible rows, so the bar's position
        // is FTopRow itself.
        FVScroll.SetRange(0, std::max(0, int(FRows.size()) - 1), VisibleRows());
        FVScroll.SetPosition(FTopRow);
    }
    if (h) {
        EnsureRows();
        int widest = 0;
        for (const TRow& rr : FRows) widest = std::max(widest, RowOffsets(rr).back());
        int page = std::max(1, EditRect().Width());
        // max keeps the range at least a page minus one even when every row is narrower than the
        // box.
        FHScroll.SetRange(0, std::max(widest, page - 1), page);
        FHScroll.SetPosition(FScrollX);
    }
    FVScroll.OnInvalidate = std::move(onInvalidateV);
    FHScroll.OnInvalidate = std::move(onInvalidateH);
}

void TCustomMemo::Scrolled(TScrollBarKind Kind, TScrollCode Code, int Pos) {
    if (Kind == sbVertical) {
        int vis = VisibleRows();
        switch (Code) {
            case scLineUp:
                SetTopRow(FTopRow - 1);
                break;
            case scLineDown:
                SetTopRow(FTopRow + 1);
                break;
            case scPageUp:
                SetTopRow(FTopRow - vis);
                break;
            case scPageDown:
                SetTopRow(FTopRow + vis);
                break;
            case scTrack:
            case scPosition:
                SetTopRow(Pos);
                break;
            case scTop:
                SetTopRow(0);
                break;
            case scBottom:
                // RowCount is past the last valid top row, and SetTopRow clamps it to the last
                // full page.
                SetTopRow(RowCount());
                break;
            case scEndScroll:
                break;
        }
        return;
    }
    // A horizontal line step is one average character wide, and a page is one box width.
    int line = std::max(1, GetTextMetrics(*Font()).tmAveCharWidth);
    int page = std::max(1, EditRect().Width());
    int x = FScrollX;
    switch (Code) {
        case scLineUp:
            x -= line;
            break;
        case scLineDown:
            x += line;
            break;
        case scPageUp:
            x -= page;
            break;
        case scPageDown:
            x += page;
            break;
        case scTrack:
        case scPosition:
            x = Pos;
            break;
        case scTop:
            x = 0;
            break;
        case scBottom:
            x = FHScroll.MaxPosition();
            break;
        case scEndScroll:
            return;
    }
    // The offset stays within FHScroll.MaxPosition and is written back so the bar matches after
    // clamping.
    x = std::clamp(x, 0, std::max(0, FHScroll.MaxPosition()));
    if (x != FScrollX) {
        FScrollX = x;
        Invalidate();
    }
    FHScroll.SetPosition(FScrollX);
}

void TCustomMemo::MoveToRow(int Row, bool Extend) {
    EnsureRows();
    // FDesiredX is in content pixels (the scroll offset is added) and is taken from the caret only
    // when unset (-1).
    if (FDesiredX < 0) FDesiredX = PointOfPosition(FBuffer.Caret()).X + FScrollX;
    Row = std::clamp(Row, 0, int(FRows.size()) - 1);
    int pos = PosInRow(Row, FDesiredX - FScrollX);
    int keep = FDesiredX;
    FBuffer.MoveCaret(pos, Extend);
    SelectionChanged();
    // It is restored after SelectionChanged, so successive Up and Down presses aim at the same x
    // even through short rows.
    FDesiredX = keep;
}

bool TCustomMemo::EditKeyDown(WORD Key, TShiftState Shift) {
    bool shift = Shift.contains(ssShift), ctrl = Shift.contains(ssCtrl);
    EnsureRows();
    int k = RowOf(FBuffer.Caret());
    switch (Key) {
        case VK_UP:
            MoveToRow(k - 1, shift);
            return true;
        case VK_DOWN:
            MoveToRow(k + 1, shift);
            return true;
        case VK_PRIOR:
            // Paging scrolls the view and moves the caret by the same number of rows.
            SetTopRow(FTopRow - VisibleRows());
            MoveToRow(k - VisibleRows(), shift);
            return true;
        case VK_NEXT:
            SetTopRow(FTopRow + VisibleRows());
            MoveToRow(k + VisibleRows(), shift);
            return true;
        case VK_HOME:
            // Any key other than Up, Down, PageUp and PageDown forgets the remembered x.
            FDesiredX = -1;
            // Ctrl+Home and Ctrl+End fall to the edit's own handling; plain Home goes to the start
            // of the caret's row, not of its physical line.
            if (ctrl) return TCustomEdit::EditKeyDown(Key, Shift);
            FBuffer.MoveCaret(FRows[size_t(k)].Start, shift);
            SelectionChanged();
            return true;
        case VK_END:
            FDesiredX = -1;
            if (ctrl) return TCustomEdit::EditKeyDown(Key, Shift);
            // A huge X picks the row's end, which is before the hanging blank when the row wraps
            // on.
            FBuffer.MoveCaret(PosInRow(k, INT_MAX / 2), shift);
            SelectionChanged();
            return true;
        default:
            FDesiredX = -1;
            return TCustomEdit::EditKeyDown(Key, Shift);
    }
}

bool TCustomMemo::EditChar(char32_t Ch) {
    FDesiredX = -1;
    if (Ch == 13) {
        // With WantReturns off, Enter is reported unhandled and nothing is inserted; Tab behaves
        // the same with WantTabs.
        if (!FWantReturns) return false;
        UserReplace(U"\n");
        return true;
    }
    if (Ch == 9) {
        if (!FWantTabs) return false;
        UserReplace(U"\t");
        return true;
    }
    return TCustomEdit::EditChar(Ch);
}

std::u32string TCustomMemo::FilterInput(const std::u32string& S) const {
    std::u32string out = NormalizeBreaks(S);
    TEditCharCase cc = CharCase();
    // Case mapping is applied one code point at a time, and only to characters up to U+FFFF.
    if (cc != ecNormal)
        for (char32_t& c : out)
            if (c <= 0xFFFF)
                c = char32_t(cc == ecUpperCase ? std::towupper(wint_t(c))
                                               : std::towlower(wint_t(c)));
    return out;
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FDesiredX = -1;
    // The scroll bars get a left press first. When one takes it, the edit's handling is bypassed
    // and only the TCustomControl handler runs.
    if (Button == mbLeft &&
        (FVScroll.MouseDown(Button, Shift, X, Y) || FHScroll.MouseDown(Button, Shift, X, Y))) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TCustomMemo::MouseMove(TShiftState Shift, int X, int Y) {
    // Moves and releases follow the same rule, with the scroll bars first.
    if (FVScroll.MouseMove(Shift, X, Y) || FHScroll.MouseMove(Shift, X, Y)) {
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    TCustomEdit::MouseMove(Shift, X, Y);
}

void TCustomMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FVScroll.MouseUp(Button, Shift, X, Y) || FHScroll.MouseUp(Button, Shift, X, Y)) {
        TCustomControl::MouseUp(Button, Shift, X, Y);
        return;
    }
    TCustomEdit::MouseUp(Button, Shift, X, Y);
}

bool TCustomMemo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // The inherited handler gets the wheel first; otherwise the view scrolls kWheelRows rows and
    // the event counts as handled.
    if (TCustomEdit::DoMouseWheelDown(Shift, MousePos)) return true;
    SetTopRow(FTopRow + kWheelRows);
    return true;
}

bool TCustomMemo::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomEdit::DoMouseWheelUp(Shift, MousePos)) return true;
    SetTopRow(FTopRow - kWheelRows);
    return true;
}

void TCustomMemo::PaintRow(int Row, int Y, int LineH) {
    TCanvas* c = Canvas();
    const std::u32string& s = FBuffer.Chars();
    const TRow& row = FRows[size_t(Row)];
    std::vector<int> xs = RowOffsets(row);
    int x0 = RowOriginX(Row);
    TRect area = EditRect();
    // The row's text in pieces between tabs, each drawn where the layout puts it.
    auto drawPieces = [&](const TRect& clip) {
        int i = row.Start;
        while (i < row.End) {
            // A tab draws nothing; the next piece starts at the x the layout gives after it.
            if (s[size_t(i)] == U'\t') {
                ++i;
                continue;
            }
            int j = i;
            while (j < row.End && s[size_t(j)] != U'\t') ++j;
            // Each piece is clipped to clip, so the same routine draws plain text into the box and
            // highlighted text into the selection.
            c->TextRect(clip, x0 + xs[size_t(i - row.Start)], Y,
                        Utf8Encode(s.substr(size_t(i), size_t(j - i))));
            i = j;
        }
    };
    c->Font()->Assign(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    drawPieces(area);
    // The selection shows only when the memo is enabled and either focused or HideSelection is
    // off.
    bool showSel = Enabled() && (Focused() || !HideSelection());
    int selStart = FBuffer.SelStart(), selEnd = FBuffer.SelEnd();
    // This is the selection's overlap with the row, empty when the row lies outside it.
    int s0 = std::max(row.Start, selStart), s1 = std::min(row.End, selEnd);
    // A selected line break shows as a blank's width at the end of the row.
    bool breakSelected = selEnd > row.End && selStart <= row.End && row.End < int(s.size()) &&
                         s[size_t(row.End)] == U'\n';
    if (!showSel || (s0 >= s1 && !breakSelected)) return;
    int left = x0 + xs[size_t(std::clamp(s0, row.Start, row.End) - row.Start)];
    int right = s1 > s0 ? x0 + xs[size_t(s1 - row.Start)] : left;
    // A blank's width after the row's text stands for the selected break.
    if (breakSelected) right = x0 + xs.back() + MeasureText(*Font(), " ").cx;
    TRect sel = IntersectRect(TRect{left, Y, right, Y + LineH}, area);
    if (sel.IsEmpty()) return;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clHighlight);
    c->FillRect(sel);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clHighlightText);
    // The selected part is filled, then its text is redrawn in the highlight colour, clipped to
    // the fill.
    drawPieces(sel);
}

void TCustomMemo::Paint() {
    PaintFrame();
    EnsureRows();
    TRect r = EditRect();
    int lh = LineHeight();
    // Rows are painted from FTopRow downward, one line height apart, until the box's bottom.
    for (int k = FTopRow, y = r.Top; k < int(FRows.size()) && y < r.Bottom; ++k, y += lh)
        PaintRow(k, y, lh);
    TCanvas* c = Canvas();
    if (CaretShown()) {
        TPoint cp = PointOfPosition(FBuffer.Caret());
        // The caret is drawn only when its row is in view; one pixel left of the box is allowed
        // for a caret at the very start.
        if (cp.Y >= r.Top && cp.Y < r.Bottom && cp.X >= r.Left - 1 && cp.X <= r.Right) {
            // The not-pen inverts pixels, and the mode goes back to copy afterwards for later
            // drawing.
            c->Pen()->SetMode(pmNot);
            c->Pen()->SetWidth(1);
            c->Pen()->SetStyle(psSolid);
            c->MoveTo(cp.X, cp.Y);
            c->LineTo(cp.X, std::min(cp.Y + lh, r.Bottom));
            c->Pen()->SetMode(pmCopy);
        }
    }
    FVScroll.Paint(c);
    FHScroll.Paint(c);
    // With both bars shown, the square where they meet is filled in button face.
    if (FScrollBars == ssBoth) {
        TRect inner = InnerRect();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(Rect(inner.Right - ScrollBarSize, inner.Bottom - ScrollBarSize, inner.Right,
                         inner.Bottom));
    }
}

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}

}  // namespace kovo
