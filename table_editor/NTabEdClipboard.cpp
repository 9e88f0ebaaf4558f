// SPDX-License-Identifier: MIT
// TNTabEd, the clipboard: Copy (the selected block as text, and values and states kept in
// the copy table), Paste (the kept block back at the selection), Extract (the numbers of any
// clipboard text into the table) and the size of the block Extract would read.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/runtime/SysUtils.h"
#include "host/ui/Clipboard.h"
#include "table_editor/ntabed.h"

namespace kovo {

namespace {

// The characters a number can start with.
bool IsStart(char C) {
    return C == '+' || C == '-' || C == '.' || (C >= '0' && C <= '9');
}

enum TCharClass : uint8_t { ccBlank, ccSign, ccDigit, ccSeparator, ccExponent, ccOther };

TCharClass ClassOf(char C) {
    if (C == ' ') return ccBlank;
    if (C == '+' || C == '-') return ccSign;
    if (C >= '0' && C <= '9') return ccDigit;
    if (C == '.' || C == ',') return ccSeparator;
    if (C == 'E' || C == 'e') return ccExponent;
    return ccOther;
}

// The reader's states 1..8 by character class: the next state, End (the number is read) or
// Fail (a malformed number, read as 0).
constexpr int8_t End = 0, Fail = -1;
constexpr int8_t NextState[9][6] = {
    {},
    {1, 2, 3, 4, Fail, Fail},          // 1 start
    {Fail, Fail, 3, 4, Fail, Fail},    // 2 sign read
    {End, End, 3, 4, 6, End},          // 3 integer digits
    {End, End, 5, Fail, 6, End},       // 4 separator read
    {End, End, 5, Fail, 6, End},       // 5 fraction digits
    {Fail, 7, 8, Fail, Fail, End},     // 6 E read
    {Fail, Fail, 8, Fail, Fail, End},  // 7 exponent sign read
    {End, End, 8, End, End, End},      // 8 exponent digits
};
constexpr int MaxExponent = 4200;  // exponent digits beyond this are dropped

// The number text ("." separator, optional exponent) as a double; what a text that ends too
// early (an "E" without digits) gives is the value of its valid beginning.
double ToReal(const std::string& Number) {
    const char* first = Number.data();
    const char* last = first + Number.size();
    if (first != last && *first == '+') ++first;
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: the sign of the mantissa and of the exponent tell which.
        const bool negative = first != last && *first == '-';
        const size_t e = Number.find('E');
        const bool tiny = e != std::string::npos && e + 1 < Number.size() && Number[e + 1] == '-';
        v = tiny ? 0.0 : uc_MaxDouble;
        if (negative) v = -v;
    } else if (ec != std::errc()) {
        v = 0;
    }
    (void)ptr;
    return std::clamp(v, -uc_MaxDouble, uc_MaxDouble);
}

}  // namespace

double TNTabEd::ScanNumber(const std::string& Text, int& P) {
    const int length = int(Text.size());
    if (P < 1) P = 1;
    std::string number;
    int state = 1;
    int exponent = 0;
    bool dropping = false;
    for (;;) {
        const char c = P <= length ? Text[size_t(P - 1)] : '\0';
        const TCharClass cls = P <= length ? ClassOf(c) : ccOther;
        const int8_t next = NextState[state][cls];
        if (next == End) break;
        if (next == Fail) return 0;
        if (next == 8 && cls == ccDigit && !dropping) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > MaxExponent) dropping = true;
        }
        if (!dropping && cls != ccBlank)
            number += cls == ccSeparator ? '.' : (cls == ccExponent ? 'E' : c);
        state = next;
        ++P;
    }
    if (!number.empty() && number.back() == '.') number += '0';
    return ToReal(number);
}

int TNTabEd::ExtractClipNumbers(const std::string& Text,
                                const std::function<void(int Col, int Row, double Value)>& Put) {
    // Tabs and carriage returns count as blanks; one blank closes the text.
    std::string t = Text;
    for (char& c : t)
        if (c == '\t' || c == '\r') c = ' ';
    t += ' ';
    const int length = int(t.size());
    auto at = [&t](int p) { return t[size_t(p - 1)]; };
    int p = 1;
    while (p < length && !IsStart(at(p))) ++p;
    int col = 0, row = 0, count = 0;
    while (p <= length) {
        if (p == length) {
            ++p;
            continue;
        }
        const double v = ScanNumber(t, p);
        Put(col, row, v);
        ++col;
        ++count;
        // On to the next number, past the character that ended this one; every line feed on
        // the way, that one included, ends a line.
        if (at(p) == '\n') row += 1, col = 0;
        while (p < length) {
            ++p;
            const char c = at(p);
            if (c == '\n')
                row += 1, col = 0;
            else if (IsStart(c))
                break;
        }
    }
    return count;
}

bool TNTabEd::ClipMatrixSize(const std::string& Text, int& NCols, int& NRows) {
    NCols = 1;
    NRows = 1;
    int lastRow = 0;
    const int n = ExtractClipNumbers(Text, [&](int Col, int Row, double) {
        NCols = std::max(NCols, Col + 1);
        lastRow = std::max(lastRow, Row);
    });
    if (n == 0) return false;
    NRows = lastRow + 1;
    return true;
}

bool TNTabEd::GetClipMatrixSize(int& NCols, int& NRows) {
    NCols = 1;
    NRows = 1;
    if (!Clipboard()->HasFormat(CF_TEXT)) return false;
    return ClipMatrixSize(Clipboard()->AsText(), NCols, NRows);
}

std::string TNTabEd::ClipText(int LeftCol, int TopRow, int RightCol, int BottomRow) const {
    std::string out;
    for (int r = TopRow; r <= BottomRow; ++r) {
        for (int c = LeftCol; c <= RightCol; ++c) {
            out += c == LeftCol ? ' ' : '\t';
            if (!GetIsNumber(c, r))
                out += "####";
            else if (FClipUseFullPrec)
                out += FormatNumber(22, -1, GetElem(c, r));
            else
                out += FormatNumber(1, GetDecPlaces(c), GetElem(c, r));
        }
        out += "\r\n";
    }
    return out;
}

void TNTabEd::PopupMenuClickCopy(TObject*) {
    int l, t, r, b;
    if (!DataSelection(l, t, r, b)) return;
    if (!FDataCopy->Resize(r - l + 1, b - t + 1)) RaiseNoHeap();
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            FDataCopy->Elements().SetElem(x - l + 1, y - t + 1, GetElem(x, y));
            FDataCopy->SetCellState(x - l + 1, y - t + 1, GetCellState(x, y));
        }
    Clipboard()->SetAsText(ClipText(l, t, r, b));
    FDataCopyAvail = true;
}

void TNTabEd::PopupMenuClickPaste(TObject*) {
    if (!FDataCopyAvail) return;
    const TGridRect sel = Selection();
    const int left = sel.Left - FColOffset, top = sel.Top - FRowOffset;
    const int w = FDataCopy->NrOfColumns(), h = FDataCopy->NrOfRows();
    {
        TInternBatch batch(this);
        QuietDataWork([&] {
            for (int b = 1; b <= w; ++b)
                for (int i = 1; i <= h; ++i) {
                    Data->SetElem(left + b - 1, top + i - 1, FDataCopy->GetElem(b, i));
                    Data->SetCellState(left + b - 1, top + i - 1, FDataCopy->GetCellState(b, i));
                }
        });
    }
    RepaintNow();
    ChangedData();
    ChangedCellStates();
    Fire(OnPaste);
    SelectDataBlock(left, top, left + w - 1, top + h - 1);
}

void TNTabEd::PopupMenuClickExtClip(TObject*) {
    if (!Clipboard()->HasFormat(CF_TEXT)) return;
    const std::string text = Clipboard()->AsText();
    const TGridRect sel = Selection();
    const int left = sel.Left - FColOffset, top = sel.Top - FRowOffset;
    const int cols = NrOfColumns(), rows = NrOfRows();
    int right = left, bottom = top;
    {
        TInternBatch batch(this);
        QuietDataWork([&] {
            ExtractClipNumbers(text, [&](int k, int line, double v) {
                const int c = left + k, r = top + line;
                if (c < 1 || c > cols || r < 1 || r > rows) return;
                Data->SetElem(c, r, v);
                right = std::max(right, c);
                bottom = std::max(bottom, r);
            });
        });
    }
    RepaintNow();
    ChangedData();
    Fire(OnPaste);
    SelectDataBlock(left, top, right, bottom);
}

}  // namespace kovo
