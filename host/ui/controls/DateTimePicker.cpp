// SPDX-License-Identifier: MIT
#include "host/ui/controls/DateTimePicker.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Layout in pixels: text starts at x = kBorder + kTextLeft = 5, and the spin buttons take the 15
// pixels inside the right frame edge.
constexpr int kBorder = 2;      // the sunken frame
constexpr int kTextLeft = 3;    // from the frame to the first character
constexpr int kSpinWidth = 15;  // the up-down buttons at the right

// Upper-cases ASCII letters only; any other byte comes back unchanged, so the AM/PM letter match
// in KeyPress ignores case for ASCII alone.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The parts of a decoded value.
struct TParts {
    // Callers treat Year == 0 after Decode as a value they cannot edit, so stepping, typing and
    // committing all stop there.
    int Year = 0, Month = 0, Day = 0, Dow = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

TParts Decode(TDateTime Value) {
    TParts p;
    DecodeDateFully(Value, p.Year, p.Month, p.Day, p.Dow);
    DecodeTime(Value, p.Hour, p.Min, p.Sec, p.MSec);
    return p;
}

// Rejects a year outside 1..9999 or a month outside 1..12, then pulls the day into the month's
// length before encoding. For example, month stepped from January 31 to February of a non-leap
// year gives Day 28 instead of a failed encode. A false result leaves the caller's value
// unchanged.
bool Encode(TParts p, TDateTime& Value) {
    if (p.Year < 1 || p.Year > 9999 || p.Month < 1 || p.Month > 12) return false;
    p.Day = std::clamp(p.Day, 1, DaysInMonth(p.Year, p.Month));
    return TryEncodeDateTime(p.Year, p.Month, p.Day, p.Hour, p.Min, p.Sec, p.MSec, Value);
}

// Date and time of day put together, keeping the rule for values before 1899.
TDateTime Combine(TDateTime DatePart, TDateTime TimePart) {
    // Whole days come from DatePart (truncated toward zero) and the time of day is the absolute
    // fraction of TimePart. For negative days the time is subtracted: day -1 with time 0.25 gives
    // -1.25, while day 45000 with time 0.5 gives 45000.5.
    double day = std::trunc(DatePart);
    double time = std::fabs(TimePart - std::trunc(TimePart));
    return day < 0 ? day - time : day + time;
}

// Cyclic wrap into Lo..Hi; adding n before the second % makes negative remainders positive.
// Wrap(0, 1, 12): (-1 % 12 + 12) % 12 + 1 = 12; Wrap(13, 1, 12) = 1.
int Wrap(int Value, int Lo, int Hi) {
    int n = Hi - Lo + 1;
    return ((Value - Lo) % n + n) % n + Lo;
}

// The picker's field for a piece of the formatted text.
TDTField FieldOfPart(TDateTimePart Part) {
    // Parts with no field of their own become dtfLiteral, so BuildSegments treats them as fixed
    // text.
    switch (Part) {
        case dpYear:
            return dtfYear;
        case dpYear2:
            return dtfYear2;
        case dpMonth:
            return dtfMonth;
        case dpMonthName:
            return dtfMonthName;
        case dpDay:
            return dtfDay;
        case dpDayName:
            return dtfDayName;
        case dpHour:
            return dtfHour;
        case dpHour12:
            return dtfHour12;
        case dpMinute:
            return dtfMinute;
        case dpSecond:
            return dtfSecond;
        case dpMSec:
            return dtfMSec;
        case dpAmPm:
            return dtfAmPm;
        default:
            return dtfLiteral;
    }
}

// The digits a field takes when typed into (a month name takes the month's number).
int FieldDigits(TDTField Field) {
    // 0 means the field takes no digits, and TypeDigit returns at once for it.
    switch (Field) {
        case dtfYear:
            return 4;
        case dtfMSec:
            return 3;
        case dtfLiteral:
        case dtfDayName:
        case dtfAmPm:
            return 0;
        default:
            return 2;
    }
}

}  // namespace

// kovo::Date is qualified so the free function, not the member Date(), gives the starting value.
TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle.Include(csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 186, 21);
    FDateTime = kovo::Date();
}

TDateTimePicker::~TDateTimePicker() = default;

// ---------------------------------------------------------------------------------------
// Value and format

void TDateTimePicker::SetDateTime(TDateTime Value) {
    // A program change fires no OnChange, unlike UserSetValue, and drops any half-typed year
    // digits.
    if (Value == FDateTime) return;
    FDateTime = Value;
    FTyped.clear();
    Invalidated();
}

TDateTime TDateTimePicker::Date() const {
    // Truncation is toward zero, so -1.25 gives -1, matching Combine's rule.
    return std::trunc(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime Value) {
    // Keeps the current time of day and replaces only the day.
    SetDateTime(Combine(Value, FDateTime));
}

TDateTime TDateTimePicker::Time() const {
    // The absolute fraction: -1.25 gives 0.25.
    return std::fabs(FDateTime - std::trunc(FDateTime));
}

void TDateTimePicker::SetTime(TDateTime Value) {
    SetDateTime(Combine(FDateTime, Value));
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // The fields differ between kinds, so the cursor returns to the first field.
    FFieldIndex = 0;
    Invalidated();
}

void TDateTimePicker::SetFormat(const std::string& Value) {
    if (FFormat == Value) return;
    FFormat = Value;
    FFieldIndex = 0;
    Invalidated();
}

// Field index is kept here; Invalidated clamps it if the new format has fewer fields.
void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (FDateFormat == Value) return;
    FDateFormat = Value;
    Invalidated();
}

// An explicit Format wins over Kind and DateFormat.
std::string TDateTimePicker::EffectiveFormat() const {
    if (!FFormat.empty()) return FFormat;
    if (FKind == dtkTime) return FormatSettings.LongTimeFormat;
    return FDateFormat == dfLong ? FormatSettings.LongDateFormat : FormatSettings.ShortDateFormat;
}

std::string TDateTimePicker::GetText() const {
    BuildSegments();
    std::string s;
    for (const TSegment& seg : FSegments) s += seg.Text;
    return s;
}

// FieldCount rebuilds the segments just marked stale, so the clamp sees the new field count: index
// 4 with a new format of 3 fields becomes 2.
void TDateTimePicker::Invalidated() {
    FSegmentsValid = false;
    int n = FieldCount();
    FFieldIndex = n == 0 ? 0 : std::clamp(FFieldIndex, 0, n - 1);
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// The text split into fields. The walk over the format follows FormatDateTime token by
// token, so that the parts put together are exactly the text FormatDateTime makes.

void TDateTimePicker::BuildSegments() const {
    // Cached until Invalidated or UserSetValue clears FSegmentsValid; empty literal pieces are
    // dropped.
    if (FSegmentsValid) return;
    FSegments.clear();
    for (TDateTimePiece& piece :
         FormatDateTimePieces(EffectiveFormat(), FDateTime, FormatSettings)) {
        const TDTField field = FieldOfPart(piece.Part);
        if (piece.Text.empty() && field == dtfLiteral) continue;
        // Neighbouring literals become one part.
        if (!FSegments.empty() && field == dtfLiteral && FSegments.back().Field == dtfLiteral)
            FSegments.back().Text += piece.Text;
        else
            FSegments.push_back(TSegment{field, std::move(piece.Text), FieldDigits(field)});
    }
    FSegmentsValid = true;
}

int TDateTimePicker::FieldCount() const {
    BuildSegments();
    int n = 0;
    for (const TSegment& s : FSegments)
        if (s.Field != dtfLiteral) ++n;
    return n;
}

// Maps a field number (counting only non-literal segments) to its segment index. With segments
// [day, ".", month, ".", year], field 2 gives 4. A negative or too large Field gives -1.
int TDateTimePicker::SegmentOfField(int Field) const {
    BuildSegments();
    int n = 0;
    for (size_t i = 0; i < FSegments.size(); ++i) {
        if (FSegments[i].Field == dtfLiteral) continue;
        if (n++ == Field) return int(i);
    }
    return -1;
}

TDTField TDateTimePicker::FieldKind(int Index) const {
    int s = SegmentOfField(Index);
    return s < 0 ? dtfLiteral : FSegments[size_t(s)].Field;
}

// CommitTyped runs before FFieldIndex changes because it applies the typed digits to the field at
// the current index.
void TDateTimePicker::SetFieldIndex(int Value) {
    int n = FieldCount();
    Value = n == 0 ? 0 : std::clamp(Value, 0, n - 1);
    if (Value == FFieldIndex) return;
    CommitTyped();
    FFieldIndex = Value;
    Invalidate();
}

// Clamped at both ends, so moving past the last field stays there.
void TDateTimePicker::MoveField(int Delta) {
    SetFieldIndex(FFieldIndex + Delta);
}

// FSegmentLeft gets one entry per segment plus a final right edge, so segment i spans
// FSegmentLeft[i]..FSegmentLeft[i+1].
void TDateTimePicker::Layout() {
    BuildSegments();
    Canvas()->Font()->Assign(Font());
    FSegmentLeft.clear();
    int x = kBorder + kTextLeft;
    for (const TSegment& s : FSegments) {
        FSegmentLeft.push_back(x);
        x += Canvas()->TextWidth(s.Text);
    }
    FSegmentLeft.push_back(x);
}

TRect TDateTimePicker::FieldRect(int Index) {
    int s = SegmentOfField(Index);
    if (s < 0) return {};
    Layout();
    // The cell covers the full inner height; Layout is redone on each call, so it follows font and
    // value changes.
    return TRect{FSegmentLeft[size_t(s)], kBorder, FSegmentLeft[size_t(s) + 1], Height() - kBorder};
}

// With Height 21: top 2, bottom 19, so the up button spans y 2..10 and the down button 10..19.
TRect TDateTimePicker::SpinUpRect() const {
    int right = Width() - kBorder, top = kBorder, bottom = Height() - kBorder;
    return TRect{right - kSpinWidth, top, right, top + (bottom - top) / 2};
}

TRect TDateTimePicker::SpinDownRect() const {
    TRect up = SpinUpRect();
    return TRect{up.Left, up.Bottom, up.Right, Height() - kBorder};
}

// ---------------------------------------------------------------------------------------
// Changing the value

void TDateTimePicker::Change() {
    if (OnChange) OnChange(this);
}

// Programmatic equality is a no-op; otherwise the value changes, segments are rebuilt and OnChange
// fires. FTyped is left for TypeDigit to manage.
void TDateTimePicker::UserSetValue(TDateTime Value) {
    if (Value == FDateTime) return;
    FDateTime = Value;
    FSegmentsValid = false;
    Invalidate();
    Change();
}

void TDateTimePicker::StepField(int Delta) {
    // A pending typed year is applied first, so stepping starts from it.
    CommitTyped();
    int s = SegmentOfField(FFieldIndex);
    if (s < 0) return;
    TParts p = Decode(FDateTime);
    if (p.Year == 0) return;  // a value outside the calendar cannot be stepped
    switch (FSegments[size_t(s)].Field) {
        case dtfYear:
        case dtfYear2:
            // Years clamp at 1 and 9999 rather than wrap; a two-digit year field steps the full
            // year.
            p.Year = std::clamp(p.Year + Delta, 1, 9999);
            break;
        case dtfMonth:
        case dtfMonthName:
            // The day is fitted later by Encode: March 31 stepped down gives February 28 or 29.
            p.Month = Wrap(p.Month + Delta, 1, 12);
            break;
        case dtfDay:
        case dtfDayName:
            // Wraps within the current month, so January 31 + 1 gives January 1 without changing
            // the month.
            p.Day = Wrap(p.Day + Delta, 1, DaysInMonth(p.Year, p.Month));
            break;
        case dtfHour:
        case dtfHour12:
            // A 12-hour field still steps over 24 hours, so 11 AM + 1 becomes 12 PM.
            p.Hour = Wrap(p.Hour + Delta, 0, 23);
            break;
        case dtfMinute:
            p.Min = Wrap(p.Min + Delta, 0, 59);
            break;
        case dtfSecond:
            p.Sec = Wrap(p.Sec + Delta, 0, 59);
            break;
        case dtfMSec:
            p.MSec = Wrap(p.MSec + Delta, 0, 999);
            break;
        case dtfAmPm:
            // Adding 12 modulo 24 toggles the half; Delta's sign does not matter.
            p.Hour = (p.Hour + 12) % 24;
            break;
        case dtfLiteral:
            return;
    }
    TDateTime v;
    if (Encode(p, v)) UserSetValue(v);
}

// Digits collect in FTyped until the field is full. For a month (hi 12): "1" sets January and
// waits, since 10 ≤ 12; a following "3" makes 13 > 12, so the field restarts with "3" and, as 30 >
// 12, is full. A first "2" is full at once.
void TDateTimePicker::TypeDigit(int Digit) {
    int s = SegmentOfField(FFieldIndex);
    if (s < 0) return;
    const TSegment seg = FSegments[size_t(s)];
    if (seg.Digits == 0) return;
    TParts p = Decode(FDateTime);
    if (p.Year == 0) return;
    // The day's upper bound comes from the current year and month.
    int lo = 0, hi = 0;
    switch (seg.Field) {
        case dtfYear:
            lo = 1, hi = 9999;
            break;
        case dtfYear2:
            lo = 0, hi = 99;
            break;
        case dtfMonth:
        case dtfMonthName:
            lo = 1, hi = 12;
            break;
        case dtfDay:
            lo = 1, hi = DaysInMonth(p.Year, p.Month);
            break;
        case dtfHour:
            lo = 0, hi = 23;
            break;
        case dtfHour12:
            lo = 1, hi = 12;
            break;
        case dtfMinute:
        case dtfSecond:
            lo = 0, hi = 59;
            break;
        case dtfMSec:
            lo = 0, hi = 999;
            break;
        default:
            return;
    }
    FTyped += char('0' + Digit);
    int v = StrToIntDef(FTyped, 0);
    if (v > hi) {  // no longer a value of the field: start again with this digit
        FTyped = std::string(1, char('0' + Digit));
        v = Digit;
    }
    // Full when the digit count is reached or another digit could only exceed hi: for a day (hi
    // 31), "4" is full since 40 > 31.
    bool full = int(FTyped.size()) >= seg.Digits || v * 10 > hi;
    if (seg.Field == dtfYear) {
        // A year takes effect when all its digits are in (or when the field is left).
        if (full) CommitTyped();
        // Until full, the year lives only in FTyped, which Paint shows in the field.
        Invalidate();
        if (full) MoveField(1);
        return;
    }
    // A value below lo, such as a leading "0" for a month, is kept in FTyped but not applied, so
    // "05" can still complete.
    if (v >= lo) {
        switch (seg.Field) {
            case dtfYear2:
                // Replaces the last two digits and keeps the century: year 2024 with 9 becomes
                // 2009.
                p.Year = p.Year / 100 * 100 + v;
                break;
            case dtfMonth:
            case dtfMonthName:
                p.Month = v;
                break;
            case dtfDay:
                p.Day = v;
                break;
            case dtfHour:
                p.Hour = v;
                break;
            case dtfHour12:
                // Typing 12 maps to 0 within the current half, and the half is kept: at hour 15,
                // typing 3 gives 15 and typing 12 gives 12.
                p.Hour = v % 12 + (p.Hour >= 12 ? 12 : 0);
                break;
            case dtfMinute:
                p.Min = v;
                break;
            case dtfSecond:
                p.Sec = v;
                break;
            case dtfMSec:
                p.MSec = v;
                break;
            default:
                break;
        }
        TDateTime value;
        // Encode fits the day, so typing month 2 on January 31 gives February 28 or 29.
        if (Encode(p, value)) UserSetValue(value);
    }
    if (full) {
        FTyped.clear();
        MoveField(1);
    }
}

void TDateTimePicker::CommitTyped() {
    if (FTyped.empty()) return;
    // FTyped is cleared before any early return, so digits typed into a non-year field, or giving
    // a year below 1, are simply dropped.
    std::string typed = FTyped;
    FTyped.clear();
    int s = SegmentOfField(FFieldIndex);
    if (s < 0 || FSegments[size_t(s)].Field != dtfYear) return;
    int v = StrToIntDef(typed, 0);
    if (v < 1) return;
    TParts p = Decode(FDateTime);
    if (p.Year == 0) return;
    // One or two digits name a year of the current century.
    p.Year = typed.size() <= 2 ? CurrentYear() / 100 * 100 + v : v;
    // More than two digits are taken as the year itself, so "987" means year 987.
    TDateTime value;
    if (Encode(p, value)) UserSetValue(value);
}

// ---------------------------------------------------------------------------------------
// Input

void TDateTimePicker::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
        case VK_LEFT:
            MoveField(-1);
            break;
        case VK_RIGHT:
            MoveField(1);
            break;
        case VK_HOME:
            SetFieldIndex(0);
            break;
        case VK_END:
            SetFieldIndex(FieldCount() - 1);
            break;
        case VK_UP:
        case VK_ADD:
            StepField(1);
            break;
        case VK_DOWN:
        case VK_SUBTRACT:
            StepField(-1);
            break;
        default:
            return;
    }
    // Only handled keys are zeroed; others returned earlier and pass on unchanged.
    Key = 0;
}

void TDateTimePicker::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    // A key the base call zeroed is not handled again.
    if (Key == 0) return;
    if (Key >= U'0' && Key <= U'9') {
        TypeDigit(int(Key - U'0'));
        Key = 0;
        return;
    }
    int s = SegmentOfField(FFieldIndex);
    if (s < 0) return;
    if (FSegments[size_t(s)].Field == dtfAmPm && Key < 128) {
        // The first letter of the morning or the afternoon marker picks it.
        char c = Upper(char(Key));
        TParts p = Decode(FDateTime);
        std::string am = FormatSettings.TimeAMString, pm = FormatSettings.TimePMString;
        int hour = p.Hour;
        // The letter A, or the first letter of TimeAMString, picks the morning half (15 becomes
        // 3); P or the PM string's first letter picks the afternoon (3 becomes 15).
        if (c == 'A' || (!am.empty() && c == Upper(am[0])))
            hour = p.Hour % 12;
        else if (c == 'P' || (!pm.empty() && c == Upper(pm[0])))
            hour = p.Hour % 12 + 12;
        if (hour != p.Hour) {
            p.Hour = hour;
            TDateTime v;
            if (Encode(p, v)) UserSetValue(v);
        }
        // The key is consumed even when no letter matched.
        Key = 0;
        return;
    }
    // The separator after the field moves on to the next field.
    if (size_t(s) + 1 < FSegments.size() && FSegments[size_t(s) + 1].Field == dtfLiteral &&
        Key < 128 && Key > 32 &&
        FSegments[size_t(s) + 1].Text.find(char(Key)) != std::string::npos) {
        // The separator must be printable ASCII found in the literal just after the field, e.g.
        // "." after a day; it commits a pending year before moving.
        CommitTyped();
        MoveField(1);
        Key = 0;
    }
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Focus comes first so the chosen field is highlighted at once.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft) {
        TPoint p{X, Y};
        if (SpinUpRect().Contains(p)) {
            StepField(1);
        } else if (SpinDownRect().Contains(p)) {
            StepField(-1);
        } else {
            // The field under the point, or the nearest one.
            int best = -1, bestDistance = 0;
            // Distance is 0 inside a field, otherwise the gap to its nearer edge; the strict <
            // keeps the earlier field on a tie.
            for (int f = 0; f < FieldCount(); ++f) {
                TRect r = FieldRect(f);
                int d = X < r.Left ? r.Left - X : X >= r.Right ? X - r.Right + 1 : 0;
                if (best < 0 || d < bestDistance) {
                    best = f;
                    bestDistance = d;
                }
            }
            if (best >= 0) SetFieldIndex(best);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Leaving the control applies a half-typed year.
void TDateTimePicker::DoExit() {
    CommitTyped();
    Invalidate();
    TCustomControl::DoExit();
}

void TDateTimePicker::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    Invalidate();
}

void TDateTimePicker::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Drawing

void TDateTimePicker::Paint() {
    TCanvas* C = Canvas();
    // Layout refreshes FSegmentLeft, which the loop below indexes for each segment.
    Layout();
    int w = Width(), h = Height();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
    // Disabled, the window colour turns grey; a colour the program chose stays.
    TColor background = Color();
    if (!Enabled() && background == clWindow) background = clBtnFace;
    C->Brush()->SetColor(background);
    C->FillRect(TRect{0, 0, w, h});
    bool focused = Focused() && Enabled();
    // The height of "0" centres the text and sizes the highlight bar.
    int textH = C->TextHeight("0");
    int y = (h - textH) / 2;
    int current = SegmentOfField(FFieldIndex);
    TRect spin{SpinUpRect().Left, kBorder, w - kBorder, h - kBorder};
    for (size_t i = 0; i < FSegments.size(); ++i) {
        TRect cell{FSegmentLeft[i], kBorder, FSegmentLeft[i + 1], h - kBorder};
        // Cells are clipped at the spin buttons; one starting at or past them is empty and
        // skipped.
        cell.Right = std::min(cell.Right, spin.Left);
        if (cell.IsEmpty()) continue;
        // Highlight is shown only while focused and enabled.
        bool highlight = focused && int(i) == current;
        if (highlight) {
            C->Brush()->SetColor(clHighlight);
            C->Brush()->SetStyle(bsSolid);
            C->FillRect(TRect{cell.Left, y, cell.Right, y + textH});
        }
        // A clear brush lets the text sit on the highlight bar or the background without refilling
        // it.
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(!Enabled()  ? clGrayText
                            : highlight ? clHighlightText
                                        : Font()->Color());
        // A year being typed shows its digits so far.
        bool typing = int(i) == current && !FTyped.empty() && FSegments[i].Field == dtfYear;
        C->TextRect(cell, cell.Left, y, typing ? FTyped : FSegments[i].Text);
    }
    // The spin buttons: two raised halves with a small triangle each.
    auto button = [&](const TRect& r, bool up) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(r);
        auto line = [&](int x0, int y0, int x1, int y1, TColor c) {
            C->Pen()->SetColor(c);
            C->MoveTo(x0, y0);
            C->LineTo(x1, y1);
        };
        // Light edges at left and top and shadow at right and bottom give the raised look.
        line(r.Left, r.Bottom - 1, r.Left, r.Top, clBtnHighlight);
        line(r.Left, r.Top, r.Right - 1, r.Top, clBtnHighlight);
        line(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, clBtnShadow);
        line(r.Right - 1, r.Top, r.Right - 1, r.Bottom, clBtnShadow);
        int cx = r.Left + (r.Width() - 1) / 2, cy = r.Top + (r.Height() - 1) / 2;
        C->Brush()->SetColor(Enabled() ? clBtnText : clGrayText);
        // Three rows of width 1, 3 and 5 centred on cx; for up the narrow row is at cy - 1 and
        // they widen downward, for down the order is reversed.
        for (int k = 0; k < 3; ++k) {
            int row = up ? cy - 1 + k : cy + 1 - k;
            C->FillRect(TRect{cx - k, row, cx + k + 1, row + 1});
        }
    };
    button(SpinUpRect(), true);
    button(SpinDownRect(), false);
    // The sunken frame of an edit box.
    auto line = [&](int x0, int y0, int x1, int y1, TColor c) {
        C->Pen()->SetColor(c);
        C->MoveTo(x0, y0);
        C->LineTo(x1, y1);
    };
    // Outer shadow at top and left with highlight at bottom and right, plus a darker inner ring,
    // make the sunken frame. LineTo stops before its end point, hence b + 1 in the right edge.
    int r = w - 1, b = h - 1;
    line(0, b, 0, 0, clBtnShadow);
    line(0, 0, r, 0, clBtnShadow);
    line(0, b, r, b, clBtnHighlight);
    line(r, 0, r, b + 1, clBtnHighlight);
    line(1, b - 1, 1, 1, cl3DDkShadow);
    line(1, 1, r - 1, 1, cl3DDkShadow);
    line(1, b - 1, r - 1, b - 1, cl3DLight);
    line(r - 1, 1, r - 1, b, cl3DLight);
}

}  // namespace kovo
