// SPDX-License-Identifier: MIT
// TNTabEd, the drawing side: number texts, the cells (data cells by state, marks and
// selection; headings with the current column and row picked out; the attribute column
// and row; the top-left corner), the colour and layout properties, the attribute column
// and row coming and going, and the automatic widths and heights.
#include <algorithm>
#include <cmath>

#include "host/runtime/SysUtils.h"
#include "table_editor/ntabed.h"

namespace kovo {

namespace {

// The largest and smallest magnitudes that fixed point with D decimals (0..8) shows.
constexpr double UpperBound[9] = {999999999, 9999999.9, 999999.99, 99999.999, 9999.9999,
                                  999.99999, 99.999999, 9.9999999, 0.99999999};
// Indexed by D: a value is shown in fixed point with D decimals only when its magnitude lies
// between these two bounds. Example: with D = 3, 0.0005 falls below 0.001 and goes to scientific
// form.
constexpr double LowerBound[9] = {1, 0.1, 0.01, 0.001, 0.0001, 1e-5, 1e-6, 1e-7, 1e-8};

constexpr TColor clCommentBack = TColor(0x808000);
constexpr TColor clCommentText = TColor(0xFFFFFF);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text whose height sets a row height: high and low parts of the font.
const std::string RowHeightProbe = "9GMg\u00DC$\u00A7[{|";

}  // namespace

// ---------------------------------------------------------------------------------------
// Number texts

std::string TNTabEd::FormatNumber(int W, int D, double x) {
    // D >= 0 is fixed point with D decimals in W characters. Any negative D other than -2 is
    // passed to Str with width W alone.
    if (D >= 0) return Str(x, W, D);
    if (D != -2) return Str(x, W);
    // The text is made two characters wider than W to make room for the exponent; those two
    // characters are removed again below when the exponent is short.
    std::string s = Str(x, W + 2);
    const size_t n = s.size();
    // An exponent is recognised only when the text ends in "E", a sign and exactly four digits.
    const bool exponent = n >= 6 && s[n - 6] == 'E' && (s[n - 5] == '+' || s[n - 5] == '-') &&
                          IsDigit(s[n - 4]) && IsDigit(s[n - 3]) && IsDigit(s[n - 2]) &&
                          IsDigit(s[n - 1]);
    if (!exponent) {
        // Infinities and NaN: as wide as a number's text, all asterisks.
        return std::string(size_t(std::max(W + 2, 10) - 2), '*');
    }
    // An exponent is short when its two leading digits are zero; those two are dropped, so
    // "E+0012" becomes "E+12". A larger exponent turns the whole text into asterisks of the same
    // shortened length.
    const bool shortExponent = s[n - 4] == '0' && s[n - 3] == '0';
    s.erase(n - 4, 2);
    if (!shortExponent) s.assign(s.size(), '*');
    return s;
}

std::string TNTabEd::FormatCellNumber(int W, int D, double x) {
    // Decimals 9 and 10, and -1, never take this branch; they always use the scientific form.
    if (D >= 0 && D <= 8) {
        const double a = std::fabs(x);
        // Zero is exempt from the lower bound, so 0 shows as fixed point with any D. A value too
        // large or too small for D falls through to the scientific form, six characters wider.
        if (a <= UpperBound[D] && (a >= LowerBound[D] || x == 0)) return FormatNumber(W, D, x);
    }
    return FormatNumber(W + 6, -2, x);
}

std::string TNTabEd::CellText(int ACol, int ARow) const {
    const uint8_t s = GetCellState(ACol, ARow);
    // Empty is tested before not-a-number, so a cell carrying both flags shows blank.
    if (s & cstEmpty) return {};
    if (s & cstNaN) return "-nan-";
    const double v = GetElem(ACol, ARow);
    const uint8_t type = Data->GetMScaleType(ACol);
    if (type == mstNominal || type == mstOrdinal) {
        const std::string prefix = std::string(MScaleTypeNames[type]) + ":";
        // Non-finite values and magnitudes of 9e18 or more are shown in general form before
        // rounding, because Round into int64_t only works within that range.
        if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return prefix + FloatToStr(v);
        const int64_t k = Round(v);
        // The rounded value is looked up as a nominal ID only within 1..MaxNominalIDs; an empty ID
        // also falls back to the scale-type prefix and the integer.
        if (k >= 1 && k <= MaxNominalIDs) {
            std::string id = Data->GetNominalID(ACol, int(k));
            if (!id.empty()) return id;
        }
        return prefix + IntToStr(k);
    }
    return FormatCellNumber(FNumWidth, GetDecPlaces(ACol), v);
}

// ---------------------------------------------------------------------------------------
// Painting

void TNTabEd::Paint() {
    if (Suppressed()) return;
    TCustomDrawGrid::Paint();
    // The row height is fitted after the grid paints. AutoRowHeight(-1, 2) also sizes the
    // attribute row when it is shown, and the default height changes only when it differs.
    if (FOptRowHeight) {
        const int h = AutoRowHeight(-1, 2);
        if (h != TCustomGrid::DefaultRowHeight()) TCustomGrid::SetDefaultRowHeight(h);
    }
}

void TNTabEd::BeforeRenderCell(TObject* Sender, int colix, int rowix, std::string& Text,
                               TColor& ColorText, TColor& ColorBakg, TFontStyles& FontStyles) {
    if (OnBeforeRenderCell)
        OnBeforeRenderCell(Sender, colix, rowix, Text, ColorText, ColorBakg, FontStyles);
}

// Cells beyond both offsets are data cells; the rest are headings, attribute cells or the corner.
void TNTabEd::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
    if (Data == nullptr) return;
    if (ACol > FColOffset && ARow > FRowOffset)
        DrawDataCell(ACol, ARow, ARect, AState);
    else
        DrawFixedCell(ACol, ARow, ARect);
}

void TNTabEd::DrawDataCell(int ACol, int ARow, const TRect& Rect, TGridDrawState AState) {
    TCanvas* C = Canvas();
    const int c = ACol - FColOffset, r = ARow - FRowOffset;
    const uint8_t s = GetCellState(c, r);
    const bool a = s & cstMarkA, b = s & cstMarkB;
    const bool selected = AState.contains(gdSelected);
    std::string text = CellText(c, r);
    // Text colour priority: both marks, then mark A alone, then mark B alone, then selection, then
    // plain. A marked cell keeps its mark colour even while selected.
    TColor textColor = a && b     ? FColorMarkedBoth
                       : a        ? FColorMarked1
                       : b        ? FColorMarked2
                       : selected ? FColorRngSelFG
                                  : FColorNormal;
    TFontStyles style = Font()->Style();
    if ((a || b) && FBoldMarks) style.Include(fsBold);
    // Selected cells take the selection background; other cells keep whatever colour the canvas
    // brush already holds.
    TColor back = selected ? FColorRngSelBG : C->Brush()->Color();
    // Receives data indices and may change the text, colours and style before anything is drawn.
    BeforeRenderCell(this, c, r, text, textColor, back, style);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(back);
    C->Font()->SetStyle(style);
    C->Font()->SetColor(textColor);
    C->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, text);
    // The control's font style is restored, so a bold mark does not carry over to the next cell
    // drawn.
    C->Font()->SetStyle(Font()->Style());
}

void TNTabEd::HeadingFont(bool Current) {
    TCanvas* C = Canvas();
    // The current column's or row's heading gets the selected colour, and bold when BoldSelHeads
    // is on.
    C->Font()->SetColor(Current ? FColorSelected : FColorNormal);
    TFontStyles style = Font()->Style();
    if (Current && FBoldSelHeads) style.Include(fsBold);
    C->Font()->SetStyle(style);
}

void TNTabEd::DrawFixedCell(int ACol, int ARow, TRect Rect) {
    TCanvas* C = Canvas();
    if (ACol == 0 && ARow == 0) {
        DrawCornerText(Rect);
        return;
    }
    // The rect is shrunk by one pixel on each side, but only where it has size, so the text does
    // not draw over the grid lines.
    if (Rect.Width() > 0) ++Rect.Left, --Rect.Right;
    if (Rect.Height() > 0) ++Rect.Top, --Rect.Bottom;
    const TGridRect sel = Selection();
    auto heading = [&](bool Current, int X, int Y, const std::string& Text) {
        HeadingFont(Current);
        C->TextRect(Rect, X, Y, Text);
        C->Font()->SetStyle(Font()->Style());
    };
    if (ARow > FRowOffset) {
        // Row name and row attribute.
        Rect.Right -= 2;
        const int r = ARow - FRowOffset;
        if (ACol == 0)
            heading(ARow == sel.Top, Rect.Left + 2, Rect.Top, GetRowName(r));
        else
            heading(ARow == sel.Top, Rect.Left + 2, Rect.Top + 1, IntToStr(GetRowAttrib(r)));
        return;
    }
    // While the column-attribute row is shown, grid row 1 carries the column attributes, with the
    // "Attribute" label in the name column.
    if (FRowOffset == 1 && ARow == 1) {
        // The column-attribute row.
        Rect.Right -= 2;
        if (ACol > FColOffset)
            heading(ACol == sel.Left, Rect.Left + 2, Rect.Top + 1,
                    IntToStr(GetColAttrib(ACol - FColOffset)));
        else if (ACol == 0)
            C->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, "Attribute");
        return;
    }
    if (ACol > FColOffset) {
        Rect.Right -= 2;
        heading(ACol == sel.Left, Rect.Left + 2, Rect.Top + 1, GetColName(ACol - FColOffset));
    } else if (ACol == 1 && FColOffset == 1) {
        C->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, "Attrib");
    }
}

void TNTabEd::DrawCornerText(const TRect& Rect) {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    if (FCommentMMActive) {
        C->Brush()->SetColor(clCommentBack);
        C->Font()->SetColor(clCommentText);
        C->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, "Comment:");
        return;
    }
    const TGridRect sel = Selection();
    C->Brush()->SetColor(clWindow);
    C->Font()->SetColor(FColorNormal);
    // The selection's top-left cell is shown as "column:row" in data indices; AutoColWidth sizes
    // the name column for this text.
    C->TextRect(Rect, Rect.Left + 3, Rect.Top + 2,
                IntToStr(sel.Left - FColOffset) + ":" + IntToStr(sel.Top - FRowOffset));
}

void TNTabEd::CMFontChanged(TMessage& Message) {
    TCustomDrawGrid::CMFontChanged(Message);
    // The canvas takes the control's new font, so text measured or drawn afterwards uses it.
    Canvas()->SetFont(Font());
    RepaintNow();
}

// ---------------------------------------------------------------------------------------
// Colours and switches

void TNTabEd::SetColorBackground(TColor Value) {
    // Store answers whether the value changed; only a change reaches the grid.
    if (Store(FColorBkgnd, Value)) SetColor(Value);
}

void TNTabEd::SetColorFixed(TColor Value) {
    if (Store(FColorFixed, Value)) SetFixedColor(Value);
}

// Shared by the text-colour setters: a changed value repaints and reports the layout; an unchanged
// value does nothing.
void TNTabEd::StoreLayoutColor(TColor& Field, TColor Value) {
    if (!Store(Field, Value)) return;
    RepaintNow();
    ChangedLayout();
}

void TNTabEd::SetBoldMarks(bool Value) {
    if (Store(FBoldMarks, Value)) ChangedLayout();
}

void TNTabEd::SetBoldSelHeads(bool Value) {
    if (Store(FBoldSelHeads, Value)) ChangedLayout();
}

void TNTabEd::SetNumWidth(int Value) {
    // A width outside 1..20 is not stored, yet the layout change is still reported.
    if (Value >= 1 && Value <= 20) {
        FNumWidth = Value;
        RepaintNow();
    }
    ChangedLayout();
}

void TNTabEd::SetOptimizeRowHeight(bool Value) {
    if (Store(FOptRowHeight, Value)) RepaintNow();
}

// ---------------------------------------------------------------------------------------
// The attribute column and row

namespace {

// The corner of a selection opposite its current cell.
TGridCoord AnchorOf(const TGridRect& Sel, TGridCoord Current) {
    // The corner opposite the current cell. Example: Left 2, Right 5 and current X 5 give anchor X
    // 2; Top 3, Bottom 3 give anchor Y 3.
    return TGridCoord{Current.X == Sel.Left ? Sel.Right : Sel.Left,
                      Current.Y == Sel.Top ? Sel.Bottom : Sel.Top};
}

}  // namespace

void TNTabEd::SetAttribRowVisible(bool Value) {
    if (Value == (FColOffset == 1)) return;
    const TGridRect sel = Selection();
    // Current cell and anchor are taken before the grid changes, so the same data cells can be
    // selected again after the shift.
    const TGridCoord cur{Col(), Row()}, anchor = AnchorOf(sel, cur);
    const int n = NrOfColumns();
    if (Value) {
        // Every width moves one column to the right; column 1 gets the remembered width.
        SetColCount(n + 2);
        // The column added at the end is moved to index 1, which moves every later width one place
        // right. Column 1 then takes the width remembered when it was last hidden.
        ShiftColumn(ColCount() - 1, 1);
        SetFixedCols(2);
        FColOffset = 1;
        TCustomGrid::SetColWidths(1, FClassColWidth);
    } else {
        // The width is remembered before column 1 is moved to the end and cut off.
        FClassColWidth = ColWidths(1);
        ShiftColumn(1, ColCount() - 1);
        // Fixed columns drop to 1 before the count shrinks; with one data column the count falls
        // to 2, which leaves no room for two fixed columns.
        SetFixedCols(1);
        FColOffset = 0;
        SetColCount(n + 1);
    }
    const int d = Value ? 1 : -1;
    // Both corners move by one grid column, so the selection keeps its data cells and the current
    // cell stays the current one.
    SetSelection(TGridRect{anchor.X + d, anchor.Y, cur.X + d, cur.Y});
    ChangedLayout();
}

void TNTabEd::SetAttribColVisible(bool Value) {
    if (Value == (FRowOffset == 1)) return;
    const TGridRect sel = Selection();
    const TGridCoord cur{Col(), Row()}, anchor = AnchorOf(sel, cur);
    const int n = NrOfRows();
    if (Value) {
        SetRowCount(n + 2);
        ShiftRow(RowCount() - 1, 1);
        SetFixedRows(2);
        FRowOffset = 1;
        // The new attribute row takes the height of the name row.
        TCustomGrid::SetRowHeights(1, RowHeights(0));
    } else {
        ShiftRow(1, RowCount() - 1);
        SetFixedRows(1);
        FRowOffset = 0;
        SetRowCount(n + 1);
    }
    const int d = Value ? 1 : -1;
    SetSelection(TGridRect{anchor.X, anchor.Y + d, cur.X, cur.Y + d});
    ChangedLayout();
}

// ---------------------------------------------------------------------------------------
// Widths and heights

void TNTabEd::SetDefaultColWidth(int Value) {
    // The base setter resets every width, so the name column (80 pixels) and the shown attribute
    // column (its remembered width) are set again afterwards.
    TCustomGrid::SetDefaultColWidth(Value);
    TCustomGrid::SetColWidths(0, 80);
    if (FColOffset == 1) TCustomGrid::SetColWidths(1, FClassColWidth);
    ChangedLayout();
}

int TNTabEd::GetColWidths(int Index) const {
    // Data column Index is grid column Index + FColOffset; an index beyond the columns reads 0,
    // and a negative one reads the attribute column, or 0 while it is hidden.
    if (Index > 0) return Index <= NrOfColumns() ? ColWidths(Index + FColOffset) : 0;
    if (Index == 0) return ColWidths(0);
    return FColOffset == 1 ? ColWidths(1) : 0;
}

void TNTabEd::SetColWidths(int Index, int Value) {
    if (Index > 0) {
        if (Index <= NrOfColumns()) TCustomGrid::SetColWidths(Index + FColOffset, Value);
    } else if (Index == 0) {
        TCustomGrid::SetColWidths(0, Value);
    } else if (FColOffset == 1) {
        TCustomGrid::SetColWidths(1, Value);
        // The remembered width follows, so hiding and showing the column keeps the value just set.
        FClassColWidth = Value;
    }
    ChangedLayout();
}

int TNTabEd::AutoColWidth(int ColNr, bool IncludeHeader, int Addon) {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    int w = 0;
    if (ColNr == -1) {
        // The attribute column needs room for its heading, or else for "255", the widest byte.
        w = C->TextWidth(IncludeHeader ? "Attrib" : "255");
    } else if (ColNr == 0) {
        // Starts from the widest text the top-left corner shows, "column:row", then widens for
        // each row name.
        w = C->TextWidth("999:9999");
        for (int r = 1; r <= NrOfRows(); ++r) {
            const std::string name = GetRowName(r);
            if (!name.empty()) w = std::max(w, C->TextWidth(name));
        }
    } else if (ColNr >= 1 && ColNr <= NrOfColumns()) {
        if (IncludeHeader) w = C->TextWidth(GetColName(ColNr));
        w = std::max(w, C->TextWidth(IntToStr(GetColAttrib(ColNr))));
        for (int r = 1; r <= NrOfRows(); ++r) {
            const std::string text = CellText(ColNr, r);
            if (!text.empty()) w = std::max(w, C->TextWidth(text));
        }
    }
    // Adds 8 pixels and Addon and keeps at least 4. Example: text 50 wide with Addon 2 gives 60.
    // An index with no column measures nothing, so it gives 8 + Addon, and SetColWidths then
    // ignores it.
    const int result = std::max(4, w + 8 + Addon);
    SetColWidths(ColNr, result);
    return result;
}

int TNTabEd::AutoRowHeight(int RowNr, int Addon) {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    // Measured on a probe with tall capitals and descenders, so every row fits any text; the
    // result is never below 8.
    const int h = std::max(8, C->TextHeight(RowHeightProbe) + Addon + 2);
    // Data rows are moved by FRowOffset; 0 is the name row; a negative RowNr sets the attribute
    // row only while it is shown. Any other index only computes the height.
    if (RowNr >= 1 && RowNr <= NrOfRows())
        TCustomGrid::SetRowHeights(RowNr + FRowOffset, h);
    else if (RowNr == 0)
        TCustomGrid::SetRowHeights(0, h);
    else if (RowNr < 0 && FRowOffset == 1)
        TCustomGrid::SetRowHeights(1, h);
    return h;
}

}  // namespace kovo
