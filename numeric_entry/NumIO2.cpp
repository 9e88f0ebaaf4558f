// SPDX-License-Identifier: MIT
// TNumIO2's model: construction, the property setters, and the conversions between the text
// and the value in each input format.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/kovocore.h"
#include "host/runtime/SysUtils.h"
#include "numeric_entry/NumIO.h"

namespace kovo {

namespace {

constexpr int kMinHeight = 18;
constexpr int kMaxDigits = 15;  // FixPointDecPlaces and SignificantDigits
// The longest text the field holds, in characters. The longest it writes itself is 326
// (minus the largest double in fixed notation with 15 decimals); a longer text, pasted or
// set, fails CheckValidity, so that no key has to walk or draw a text of any length.
constexpr size_t kMaxTextLength = 400;

// V rounded to the nearest integer (halves to even) and held to the 64-bit range; NaN
// counts as 0, so that every double has a text.
int64_t RoundedInt64(double V) {
    if (std::isnan(V)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    if (V >= kLimit) return INT64_MAX;
    if (V <= -kLimit) return INT64_MIN;
    return Round(V);
}

// A text that passed IsIntText as a 32-bit integer; 2147483647 when it does not fit.
double IntTextValue(const std::string& S) {
    size_t i = 0;
    bool negative = false;
    if (S[0] == '+' || S[0] == '-') {
        negative = S[0] == '-';
        i = 1;
    }
    int64_t magnitude = 0;
    for (; i < S.size(); ++i) {
        magnitude = magnitude * 10 + (S[i] - '0');
        // Stopping once the magnitude passes 2^31 keeps a run of any length from overflowing
        // int64_t. The bound is INT32_MAX + 1 so that "-2147483648" survives: its magnitude
        // 2147483648 is not above the bound, and it negates to INT32_MIN. "2147483648" gets past
        // this check but fails the range test below.
        if (magnitude > int64_t(INT32_MAX) + 1) return INT32_MAX;
    }
    const int64_t v = negative ? -magnitude : magnitude;
    if (v > INT32_MAX || v < INT32_MIN) return INT32_MAX;
    return double(v);
}

}  // namespace

// The caret timer is bound to this control, raises EKovoNumIO2Error through RaiseKovoError, and
// calls DoTimer on each tick.
TNumIO2::TNumIO2(TComponent* AOwner)
    : TCustomControl(AOwner),
      FCaretTimerH(
          this, RaiseKovoError<EKovoNumIO2Error>, [this] { DoTimer(); }, 500) {
    // Everything inside the bounds is painted here, so the host need not erase first; a
    // number field is reached by Tab.
    FControlStyle.Include(csOpaque);
    SetTabStop(true);
    SetWidth(160);
    SetHeight(28);
    // The spin buttons start at the full initial height. Later SetBounds and SetButHeight calls
    // keep them no taller than the control.
    FButHeight = Height();
    FCaretTimerH.SetEnabled(true);
    UpdateTimer();
}

TNumIO2::~TNumIO2() = default;

void TNumIO2::CreateWnd() {
    TCustomControl::CreateWnd();
    // Painting is let through once the base class has created the window.
    FSuppressPaint = false;
}

// ---------------------------------------------------------------------------------------
// Layout

void TNumIO2::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The control never gets shorter than kMinHeight, which SetButHeight and the gauge setters
    // rely on as a floor.
    AHeight = std::max(AHeight, kMinHeight);
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Shrinking the control shrinks the buttons with it. Growing it does not enlarge them again.
    FButHeight = std::min(FButHeight, Height());
    Paint();
}

void TNumIO2::SetLeftSpace(int Value) {
    if (Value < 0) return;
    // A negative value is ignored rather than raised to 0. A value wider than the control is cut
    // to its width. Store's result decides the repaint, so an unchanged value paints nothing.
    if (Store(FLeftSpace, std::min(Value, Width()))) Paint();
}

void TNumIO2::SetTextBoxWidth(int Value) {
    if (Store(FTextBoxWidth, Value)) Paint();
}

void TNumIO2::SetAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) Paint();
}

void TNumIO2::SetLeftTextAlignment(TAlignment Value) {
    if (Store(FLTAlignment, Value)) Paint();
}

void TNumIO2::SetRightTextAlignment(TAlignment Value) {
    if (Store(FRTAlignment, Value)) Paint();
}

void TNumIO2::SetLeftText(const std::string& Value) {
    if (Store(FLeftText, Value)) Paint();
}

void TNumIO2::SetRightText(const std::string& Value) {
    if (Store(FRightText, Value)) Paint();
}

void TNumIO2::SetFrameStyle(TFrameStyle Value) {
    if (Store(FFrameStyle, Value)) Paint();
}

void TNumIO2::SetAutoSize(bool Value) {
    if (Store(FAutoSize, Value)) Paint();
}

// ---------------------------------------------------------------------------------------
// Spin buttons and gauge

void TNumIO2::SetButVisible(bool Value) {
    if (Store(FButVisible, Value)) Paint();
}

void TNumIO2::SetBut3D(bool Value) {
    if (Store(FBut3D, Value)) Paint();
}

void TNumIO2::SetButColor(TColor Value) {
    if (Store(FButColor, Value)) Paint();
}

void TNumIO2::SetButWidth(int Value) {
    // Button width is held to 8..50 pixels, e.g. 60 becomes 50 and 3 becomes 8.
    if (Store(FButWidth, std::clamp(Value, 8, 50))) Paint();
}

void TNumIO2::SetButSpace(int Value) {
    if (Store(FButSpace, std::clamp(Value, 0, 50))) Paint();
}

void TNumIO2::SetButHeight(int Value) {
    // Height() is at least kMinHeight after SetBounds, so this range is never empty.
    if (Store(FButHeight, std::min(std::max(Value, kMinHeight), Height()))) Paint();
}

void TNumIO2::SetButIncrem(double Value) {
    if (Store(FButIncrem, Value)) Paint();
}

void TNumIO2::SetGaugeVisible(bool Value) {
    if (Store(FGaugeVisib, Value)) Paint();
}

void TNumIO2::SetGaugeHeight(int Value) {
    // The gauge may only use the height left after its top margin and a kMinHeight strip. The
    // floor of 3 is applied last, so it wins when no room is left. Example: Height 28 and top
    // margin 2 give a cap of 8, so 20 becomes 8.
    Value = std::max(std::min(Value, Height() - FGaugeTopMarg - kMinHeight), 3);
    if (Store(FGaugeHeight, Value)) Paint();
}

void TNumIO2::SetGaugeWidth(int Value) {
    // The cap is applied after the floor, so it wins. With Width 160 and a left margin of 155,
    // even a request of 10 becomes 5.
    Value = std::min(std::max(Value, 10), Width() - FGaugeLeftMarg);
    if (Store(FGaugeWidth, Value)) Paint();
}

void TNumIO2::SetGaugeLeftMargin(int Value) {
    // The margin is kept small enough that the gauge still fits in the width, and never below 0.
    Value = std::max(std::min(Value, Width() - FGaugeWidth), 0);
    if (Store(FGaugeLeftMarg, Value)) Paint();
}

void TNumIO2::SetGaugeTopMargin(int Value) {
    Value = std::max(std::min(Value, Height() - FGaugeHeight - kMinHeight), 0);
    if (Store(FGaugeTopMarg, Value)) Paint();
}

void TNumIO2::SetGaugeColor(TColor Value) {
    if (Store(FGaugeColor, Value)) Paint();
}

void TNumIO2::SetGaugeColorBg(TColor Value) {
    if (Store(FGaugeColorBg, Value)) Paint();
}

void TNumIO2::SetGaugeColorFrame(TColor Value) {
    if (Store(FGaugeColorFrm, Value)) Paint();
}

void TNumIO2::SetGaugeFrameStyle(TFrameStyle Value) {
    if (Store(FGaugeFrameSt, Value)) Paint();
}

// ---------------------------------------------------------------------------------------
// Colours

void TNumIO2::SetColorBoxBG(TColor Value) {
    if (Store(FColorBoxBG, Value)) Paint();
}

void TNumIO2::SetColorBoxText(TColor Value) {
    if (Store(FColorBoxText, Value)) Paint();
}

void TNumIO2::SetColorOutBG(TColor Value) {
    if (Store(FColorOutBG, Value)) Paint();
}

void TNumIO2::SetColorOutText(TColor Value) {
    if (Store(FColorOutText, Value)) Paint();
}

void TNumIO2::SetColorWarnBG(TColor Value) {
    // Unlike the other setters there is no change test, so every call repaints.
    FColorWarnBG = Value;
    Paint();
}

void TNumIO2::SetColorWarnText(TColor Value) {
    FColorWarnTxt = Value;
    Paint();
}

void TNumIO2::SetColorScheme(TColorScheme Value) {
    // The colour scheme is kept in FLines, and only a reported change repaints.
    if (FLines.SetColorScheme(Value)) Paint();
}

// ---------------------------------------------------------------------------------------
// The number

std::string TNumIO2::CheckSeparators() const {
    // The first character of the returned set is the separator the field writes, as ValueText and
    // the fixed-point check below use it.
    return SeparatorSetForCheck(FDecPSep);
}

bool TNumIO2::CheckValidity(const std::string& Instring) const {
    // Every character of a valid text is ASCII, so bytes count as characters here.
    if (Instring.size() > kMaxTextLength) return false;
    switch (FInputFormat) {
        case itExp:
            return IsRealText(Instring, true, FDecPSep);
        case itFloat:
            return IsFixedText(Instring, FDecPSep);
        case itFixPoint: {
            if (!IsFixedText(Instring, FDecPSep)) return false;
            // The decimals are counted after the separator the field writes: "," where the
            // setting accepts only that, otherwise "." (also under dpBoth, whose "," passes
            // the real-number checks but is not a fixed point). A text without it has no
            // fixed point.
            const size_t sep = Instring.find(CheckSeparators()[0]);
            // Example with FDecP 2: "12.34" has its separator at 2, so pos is 3, which equals 5 -
            // 2, and the text is valid. "12.3" gives 3 against 2 and is refused.
            const int pos = sep == std::string::npos ? 0 : int(sep) + 1;
            return pos == int(Instring.size()) - FDecP;
        }
        case itInt:
            return IsIntText(Instring);
        case itHex:
            return IsHexText(Instring);
        case itOct:
            return IsOctText(Instring);
        case itBin:
            return IsBinText(Instring);
        case itDynamic: {
            // A leading '$', '%' or '&' picks hex, binary or octal for the rest of the text. Any
            // other first character makes the whole text a decimal fixed-notation number.
            if (Instring.empty()) return false;
            const std::string rest = Instring.substr(1);
            switch (Instring[0]) {
                case '$':
                    return IsHexText(rest);
                case '%':
                    return IsBinText(rest);
                case '&':
                    return IsOctText(rest);
                default:
                    return IsFixedText(Instring, FDecPSep);
            }
        }
    }
    return false;
}

double TNumIO2::Value() const {
    // The text is parsed according to the current FInputFormat, so a caller changing the format
    // must read the value first, as SetInputFormat does.
    const std::string& s = FInBuffer;
    int pos = 1;
    switch (FInputFormat) {
        case itExp:
        case itFloat:
        case itFixPoint:
            // Both separators are accepted here whatever FDecPSep says, so a text kept under any
            // separator setting parses.
            return ScanRealText(s, true, ".,", pos);
        case itInt:
            // The emptiness test must come first, because IntTextValue reads the first character
            // unguarded.
            if (s.empty() || !IsIntText(s)) return 0;
            return IntTextValue(s);
        case itHex:
            return ScanHexText(s, pos);
        case itOct:
            return ScanOctText(s, pos);
        case itBin:
            return ScanBinText(s, pos);
        case itDynamic: {
            if (s.empty()) return 0;
            const std::string rest = s.substr(1);
            switch (s[0]) {
                case '$':
                    return ScanHexText(rest, pos);
                case '%':
                    return ScanBinText(rest, pos);
                case '&':
                    return ScanOctText(rest, pos);
                default:
                    return ScanRealText(s, true, ".,", pos);
            }
        }
    }
    return 0;
}

std::string TNumIO2::ValueText(double V) const {
    // As in the integer formats, NaN counts as 0 and an infinity as the largest value the
    // format can take, so that the field never holds a text its own check refuses.
    if (std::isnan(V)) V = 0;
    // This clamps only the infinities, since every finite double already lies inside
    // ±uc_MaxDouble.
    V = std::clamp(V, -uc_MaxDouble, uc_MaxDouble);
    std::string text;
    switch (FInputFormat) {
        case itExp:
            text = FormatRealText(FSigDig + 6, -2, V);
            break;
        case itFloat:
        case itFixPoint:
            text = FormatRealText(1, FDecP, V);
            break;
        case itInt:
        // Under itDynamic the value is always rewritten as a plain decimal integer, so any base
        // prefix or fraction is dropped. With halves rounding to even, 2.5 becomes "2" and 3.5
        // becomes "4".
        case itDynamic:
            return IntToStr(RoundedInt64(V));
        case itHex:
            // Only the low 32 bits of the rounded value are kept, so -1 is written as the bit
            // pattern FFFFFFFF. Values of 2^32 or more lose their upper bits.
            return FormatHexText(int(uint32_t(uint64_t(RoundedInt64(V)))), 8);
        case itOct:
            return FormatOctText(int(uint32_t(uint64_t(RoundedInt64(V)))), 11);
        case itBin:
            return FormatBinText(int(uint32_t(uint64_t(RoundedInt64(V)))), 32);
    }
    // The writers use "."; under a comma setting the field shows what its checks accept.
    const std::string seps = CheckSeparators();
    // Only the real formats reach this point, because the integer formats returned above.
    if (seps.find('.') == std::string::npos) text = ReplaceCharInString(text, '.', seps[0]);
    return text;
}

void TNumIO2::SetValue(double Value) {
    FInBuffer = ValueText(Value);
    // The new text may be shorter than the old one, so caret and selection are pulled back inside
    // it. OnChange is not raised here.
    ClampPositions();
    Paint();
}

int TNumIO2::IntegerValue() const {
    const double v = Value();
    // The range test comes before rounding so that the int conversion cannot overflow.
    // 2147483647.6 is above the limit and raises, even though it would round back into range.
    if (std::isnan(v) || v > 2147483647.0 || v < -2147483648.0)
        RaiseKovoError<EKovoNumIO2Error>(this, "integer overflow");
    return int(Round(v));
}

bool TNumIO2::OutOfRange() const {
    const double v = Value();
    // Comparisons with NaN are false, so a NaN value counts as in range.
    return v < FMinimum || v > FMaximum;
}

void TNumIO2::SetText(const std::string& Value) {
    // An empty text is always accepted, and an invalid one is dropped without notice. Either way
    // the caret and selection return to the start.
    if (!Value.empty() && !CheckValidity(Value)) return;
    FInBuffer = Value;
    FCaretPos = FSelBegin = FSelEnd = 0;
    Paint();
}

void TNumIO2::SetInputFormat(TInFormat Value) {
    if (Value == FInputFormat) return;
    // The value must be read under the old format before switching, because Value parses by
    // FInputFormat. Example: itFloat "12.7" switched to itInt becomes "13".
    const double v = this->Value();
    FInputFormat = Value;
    SetValue(v);
}

void TNumIO2::SetFixPointDecPlaces(int Value) {
    // Zero and negative counts are ignored, and larger ones are capped at kMaxDigits. The text is
    // rewritten so that it keeps passing the fixed-point check for the new count.
    if (Value == FDecP || Value <= 0) return;
    FDecP = std::min(Value, kMaxDigits);
    SetValue(this->Value());
}

void TNumIO2::SetSignificantDigits(int Value) {
    if (Value == FSigDig || Value <= 0) return;
    FSigDig = std::min(Value, kMaxDigits);
    SetValue(this->Value());
}

void TNumIO2::SetDecPlaceSep(TDecPSep Value) {
    if (Value == FDecPSep) return;
    // Switching to dpBoth leaves the text alone, since either separator passes under it.
    if (Value != dpBoth) {
        // The character the checks of each setting accept (dpBoth texts may hold either).
        auto sepOf = [](TDecPSep S) { return SeparatorSetForCheck(S == dpBoth ? dpPoint : S)[0]; };
        const char newSep = sepOf(Value);
        // Coming from dpBoth, the text may hold either character, so both are replaced with the
        // new one.
        if (FDecPSep == dpBoth) {
            FInBuffer = ReplaceCharInString(FInBuffer, '.', newSep);
            FInBuffer = ReplaceCharInString(FInBuffer, ',', newSep);
        } else if (sepOf(FDecPSep) != newSep) {
            FInBuffer = ReplaceCharInString(FInBuffer, sepOf(FDecPSep), newSep);
        }
    }
    FDecPSep = Value;
    Paint();
}

void TNumIO2::SetRangeLow(double Value) {
    FMinimum = Value;
    // Moving one bound past the other drags the other along, keeping the minimum at or below the
    // maximum. Example: range 0..10, then SetRangeLow(20), gives 20..20.
    if (FMaximum < Value) FMaximum = Value;
    Paint();
}

void TNumIO2::SetRangeHigh(double Value) {
    FMaximum = Value;
    if (FMinimum > Value) FMinimum = Value;
    Paint();
}

// ---------------------------------------------------------------------------------------
// Editing state

void TNumIO2::ClampPositions() {
    // Positions count UTF-8 characters, not bytes. Clamping FSelBegin against FSelEnd keeps 0 ≤
    // begin ≤ end ≤ length; the caret is clamped on its own.
    const int n = Utf8Length(FInBuffer);
    FCaretPos = std::clamp(FCaretPos, 0, n);
    FSelEnd = std::clamp(FSelEnd, 0, n);
    FSelBegin = std::clamp(FSelBegin, 0, FSelEnd);
}

void TNumIO2::SetReadOnly(bool Value) {
    if (!Store(FReadOnly, Value)) return;
    if (Value) {
        // A read-only field stops the caret from blinking and hides it. Leaving read-only hands
        // the timer back to UpdateTimer.
        FCaretTimerH.KillTimer();
        FCaretVisib = false;
    } else {
        UpdateTimer();
    }
    Paint();
}

void TNumIO2::SetHideSelection(bool Value) {
    if (Store(FHideSel, Value)) Paint();
}

void TNumIO2::SetSelBegin(int Value) {
    // The caret follows the edge just set, and the other edge is pushed out when needed, so begin
    // never passes end.
    Value = std::clamp(Value, 0, Utf8Length(FInBuffer));
    FSelBegin = Value;
    FCaretPos = Value;
    if (FSelEnd < Value) FSelEnd = Value;
    Paint();
}

void TNumIO2::SetSelEnd(int Value) {
    Value = std::clamp(Value, 0, Utf8Length(FInBuffer));
    FSelEnd = Value;
    FCaretPos = Value;
    if (FSelBegin > Value) FSelBegin = Value;
    Paint();
}

void TNumIO2::SetEnabled(bool Value) {
    // FEnabled is updated before the base call, so it already holds the new state while the base
    // class acts on it.
    FEnabled = Value;
    TCustomControl::SetEnabled(Value);
    Refresh();
}

void TNumIO2::Changed() {
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------
// Copy convention

void TNumIO2::AssignTo(TPersistent* Dest) {
    // The base class handles the copy only when AssignToSameClass reports it did not.
    if (!AssignToSameClass(this, Dest)) TCustomControl::AssignTo(Dest);
}

void TNumIO2::Assign(TPersistent* Source) {
    // A source of another class goes to the base class, and assigning a control to itself does
    // nothing.
    auto* src = dynamic_cast<TNumIO2*>(Source);
    if (src == nullptr) {
        TCustomControl::Assign(Source);
        return;
    }
    if (src == this) return;
    // Fields are copied directly, without the setters, so no clamping, text rewrite or OnChange
    // takes place. Settings not listed here, such as the button and gauge fields and the caret
    // timer, keep this control's own values.
    FLeftSpace = src->FLeftSpace;
    FTextBoxWidth = src->FTextBoxWidth;
    FDecP = src->FDecP;
    FSigDig = src->FSigDig;
    FLeftText = src->FLeftText;
    FRightText = src->FRightText;
    FFrameStyle = src->FFrameStyle;
    FAlignment = src->FAlignment;
    FRTAlignment = src->FRTAlignment;
    FLTAlignment = src->FLTAlignment;
    FColorBoxBG = src->FColorBoxBG;
    FColorBoxText = src->FColorBoxText;
    FColorOutBG = src->FColorOutBG;
    FColorOutText = src->FColorOutText;
    FLines = src->FLines;
    FInputFormat = src->FInputFormat;
    FInBuffer = src->FInBuffer;
    FCaretPos = src->FCaretPos;
    FCaretVisib = src->FCaretVisib;
    FMouseAreaCode = src->FMouseAreaCode;
    FColorWarnBG = src->FColorWarnBG;
    FColorWarnTxt = src->FColorWarnTxt;
    FSelBegin = src->FSelBegin;
    FSelEnd = src->FSelEnd;
    FDecPSep = src->FDecPSep;
    FKeyShifted = src->FKeyShifted;
    FKeyCntrl = src->FKeyCntrl;
    FHideSel = src->FHideSel;
    FMaximum = src->FMaximum;
    FMinimum = src->FMinimum;
    FOnlineCheck = src->FOnlineCheck;
    FBeep = src->FBeep;
    FReadOnly = src->FReadOnly;
    FAutoSize = src->FAutoSize;
    FSmooth = src->FSmooth;
    Paint();
}

}  // namespace kovo
