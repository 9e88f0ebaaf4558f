// SPDX-License-Identifier: MIT
// TNumIO: the change check that keeps the edit box's text a number of the input format
// within the range, the conversion of the text, and the property setters.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/kovocore.h"
#include "host/runtime/SysUtils.h"
#include "host/runtime/Utf8.h"
#include "host/ui/Application.h"
#include "numeric_entry/NumIO.h"

namespace kovo {

namespace {

// Whether the digits of S (all of the base, as the reader took them) stand for at most 32
// bits, so that a digit typed beyond them is refused instead of wrapping the value around.
bool DigitsFit32(const std::string& S, int Base) {
    uint64_t v = 0;
    for (char c : S) {
        const int d = c <= '9' ? c - '0' : c - 'a' + 10;
        v = v * uint64_t(Base) + uint64_t(d);
        if (v > 0xFFFFFFFFull) return false;
    }
    return true;
}

// Whether an optionally signed decimal integer text lies within the 32-bit range.
bool IntFits32(const std::string& S) {
    size_t i = 0;
    bool negative = false;
    if (!S.empty() && (S[0] == '+' || S[0] == '-')) {
        negative = S[0] == '-';
        i = 1;
    }
    int64_t v = 0;
    for (; i < S.size(); ++i) {
        v = v * 10 + (S[i] - '0');
        if (v > int64_t(INT32_MAX) + (negative ? 1 : 0)) return false;
    }
    return true;
}

// V rounded to the nearest integer (halves to even), held to the 64-bit range; NaN as 0.
int64_t RoundedInt64(double V) {
    if (std::isnan(V)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    if (V >= kLimit) return INT64_MAX;
    if (V <= -kLimit) return INT64_MIN;
    return Round(V);
}

// Digits of Bits in a base of 2^Shift, at least 8: eight octal or binary digits hold fewer
// than 32 bits, and cutting the value to them would change it.
int DigitCount(uint32_t Bits, int Shift) {
    int n = 0;
    for (; Bits != 0; Bits >>= Shift) ++n;
    return n < 8 ? 8 : n;
}

}  // namespace

TNumIO::TNumIO(TComponent* AOwner) : TCustomEdit(AOwner) {
    if (ComponentState().contains(csDesigning)) {
        FMinimum = -uc_MaxDouble;
        FMaximum = uc_MaxDouble;
    }
    SetEditText("");
}

// ---------------------------------------------------------------------------------------
// Change check

void TNumIO::SetEditText(const std::string& Value) {
    // The flag is cleared here as well, since an unchanged text causes no Change to see it.
    FInternalChg = true;
    TCustomEdit::SetText(Value);
    FInternalChg = false;
}

void TNumIO::Change() {
    if (ComponentState().contains(csDesigning)) return;
    if (FInternalChg) {
        FInternalChg = false;
        return;
    }
    const std::string T = GetText();
    if (FInFormat == itFixPoint) {
        const size_t dot = FOldText.find('.');
        const int q = dot == std::string::npos ? 0 : int(dot) + 1;
        const size_t first = T.find('.');
        if (first == std::string::npos)
            SetSelStart(q >= 2 ? q - 1 : q);
        else if (T.find('.', first + 1) != std::string::npos)
            SetSelStart(q);
    }
    // The empty text stands for 0: the user must be able to clear the box.
    double v = 0;
    bool ok = T.empty() || ConvertNumString(T, v);
    if (ok) {
        std::string shown = T;
        if (FInFormat == itFixPoint && !T.empty()) {
            const int caret = SelStart();
            shown = FormatRealText(1, FFixPDecPl, v);
            SetEditText(shown);
            SetSelStart(caret);
        }
        if ((v >= FMinimum && v <= FMaximum) || v == 0) {
            FOldText = shown;
            TCustomEdit::Change();
            return;
        }
    }
    const int caret = SelStart();
    SetEditText(FOldText);
    SetSelStart(caret > 0 ? caret - 1 : 0);
    Update();
    if (FBeep) MessageBeep(0);
}

void TNumIO::Recheck() {
    FOldText.clear();
    Change();
}

// ---------------------------------------------------------------------------------------
// Conversion

bool TNumIO::ConvertNumString(const std::string& Text, double& Value) const {
    if (Text.empty()) return false;
    Value = 0;
    const std::string seps = SeparatorSetForConvert(FDecPSep);
    const size_t start = Text.find_first_not_of(' ');
    std::string s = start == std::string::npos ? std::string() : Text.substr(start);
    if (s.find(' ') != std::string::npos) return false;
    s = LowerCase(s);
    if (s.empty()) return true;

    TInFormat format = FInFormat;
    if (format == itDynamic) {
        format = itExp;
        const char prefix = s[0];
        if (prefix == '$' || prefix == '%' || prefix == '&') {
            format = prefix == '$' ? itHex : prefix == '%' ? itBin : itOct;
            s.erase(0, 1);
            // The hexadecimal reader would pass over a second "$".
            if (!s.empty() && s[0] == '$') return false;
        }
    }

    int pos = 1;
    switch (format) {
        case itExp: {
            const size_t e = s.find('e');
            if (e != std::string::npos) {
                const std::string tail = s.substr(e);
                if (tail == "e" || tail == "e+" || tail == "e-") s.erase(e);
            }
            Value = ScanRealText(s, true, seps, pos);
            break;
        }
        case itFloat:
        case itFixPoint:
            Value = ScanRealText(s, false, seps, pos);
            break;
        case itInt:
            Value = ScanIntText(s, pos);
            if (pos == Utf8Length(s) + 1 && !IntFits32(s)) return false;
            break;
        case itHex:
        case itOct:
        case itBin: {
            const int base = format == itHex ? 16 : format == itOct ? 8 : 2;
            Value = format == itHex   ? ScanHexText(s, pos)
                    : format == itOct ? ScanOctText(s, pos)
                                      : ScanBinText(s, pos);
            if (pos == Utf8Length(s) + 1) {
                const std::string digits = !s.empty() && s[0] == '$' ? s.substr(1) : s;
                if (!DigitsFit32(digits, base)) return false;
            }
            break;
        }
        case itDynamic:
            break;
    }
    return pos == Utf8Length(s) + 1;
}

double TNumIO::Value() const {
    std::string t = GetText();
    if (!t.empty() && t.back() == '.') t += '0';
    double v = 0;
    return ConvertNumString(t, v) ? v : 0;
}

void TNumIO::SetValue(double Value) {
    std::string t;
    const int bits = int(uint32_t(uint64_t(RoundedInt64(Value))));
    switch (FInFormat) {
        case itExp:
        case itDynamic:
            t = FormatRealText(12, -2, Value);
            break;
        case itFloat:
            t = FormatRealText(1, 8, Value);
            break;
        case itFixPoint:
            t = FormatRealText(1, FFixPDecPl, Value);
            break;
        case itInt:
            t = FormatRealText(1, 0, Value);
            break;
        case itHex:
            t = FormatHexText(bits, 8);
            break;
        case itOct:
            t = FormatOctText(bits, DigitCount(uint32_t(bits), 3));
            break;
        case itBin:
            t = FormatBinText(bits, DigitCount(uint32_t(bits), 1));
            break;
    }
    SetEditText(t);
    FOldText = t;
}

// ---------------------------------------------------------------------------------------
// Properties

void TNumIO::SetInputFormat(TInFormat Value) {
    if (FInFormat == Value) return;
    FInFormat = Value;
    Recheck();
}

void TNumIO::SetDecPlaceSep(TDecPSep Value) {
    if (FDecPSep == Value) return;
    FDecPSep = Value;
    Recheck();
}

void TNumIO::SetFixPointDecPlaces(int Value) {
    FFixPDecPl = Value < 1 ? 1 : Value > 8 ? 8 : Value;
}

// A NaN bound would make every comparison fail, so it is ignored.
void TNumIO::SetRangeLow(double Value) {
    if (std::isnan(Value)) return;
    if (Value < FMaximum) {
        FMinimum = Value;
    } else {
        FMinimum = FMaximum;
        FMaximum = Value;
    }
    Recheck();
}

void TNumIO::SetRangeHigh(double Value) {
    if (std::isnan(Value)) return;
    if (Value > FMinimum) {
        FMaximum = Value;
    } else {
        FMaximum = FMinimum;
        FMinimum = Value;
    }
    Recheck();
}

void TNumIO::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TCustomEdit::AssignTo(Dest);
}

void TNumIO::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TNumIO*>(Source);
    if (src == nullptr) {
        TCustomEdit::Assign(Source);
        return;
    }
    FInFormat = src->FInFormat;
    FBeep = src->FBeep;
    FMinimum = src->FMinimum;
    FMaximum = src->FMaximum;
    FDecPSep = src->FDecPSep;
}

}  // namespace kovo
