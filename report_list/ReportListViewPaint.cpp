// SPDX-License-Identifier: MIT
// TReportListView drawing: the grid's cells (data cells with their colours, truncation,
// check boxes and radio marks; the common and column headers with the sort arrow), the
// message of an empty list and the indicator line between two rows.
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "host/runtime/SysUtils.h"
#include "report_list/replist.h"

namespace kovo {

namespace {

// DrawDataCell uses this for the font, the box frame and the mark pen whenever FEnabled is false,
// and it overrides every state colour.
constexpr TColor clDisabledView = clInactiveCaption;  // every text of a disabled view

// length x room / width - Less, rounded half to even, at least 1: how many characters of
// a too wide text fit before its "...".
int FittingChars(size_t Length, int Room, int Width, int Less) {
    // For example, Length 30, Room 91, Width 150 and Less 4 give 18.2 - 4 = 14.2, so 14 characters
    // fit. Room 30 with Length 10 and Width 90 gives -0.67, which is then held at 1.
    // std::nearbyint follows the rounding mode of <cfenv>; the half-to-even result holds under the
    // default mode.
    double u = double(Length) * double(Room) / double(Width) - Less;
    return std::max(1, int(std::nearbyint(u)));
}

// The result always has at least one piece. An empty S gives one empty string, and adjacent or
// trailing separators give empty pieces: "a|b|" splits into "a", "b" and "".
std::vector<std::string> SplitAt(const std::string& S, char Sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = S.find(Sep, start);
        if (p == std::string::npos) {
            out.push_back(S.substr(start));
            return out;
        }
        out.push_back(S.substr(start, p - start));
        start = p + 1;
    }
}

// The canvas pen is left at (X2, Y2).
void Line(TCanvas* C, int X1, int Y1, int X2, int Y2) {
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

}  // namespace

void TReportListView::Paint() {
    // While painting is suppressed, neither the cells nor the overlay are drawn. The overlay comes
    // after the base paint because it lies over the cells.
    if (FSuppressPaint) return;
    TCustomDrawGrid::Paint();
    DrawEmptyAndIndicator();
}

void TReportListView::TopLeftChanged() {
    // The whole grid is invalidated because the empty-list area and the inter-row line span
    // several cells and must be redrawn at the new scroll position.
    InvalidateGrid();
    TCustomDrawGrid::TopLeftChanged();
}

void TReportListView::DrawEmptyAndIndicator() {
    TCanvas* C = Canvas();
    int h = CountHeadRows();
    if (NrOfRows() == 0) {
        int y0 = 0;
        // Each header row adds one pixel for its grid line. Two 20-pixel header rows give y0 = 42.
        for (int i = 0; i < h; ++i) y0 += RowHeights(i) + 1;
        C->Pen()->SetColor(Color());
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(Color());
        // Pen and brush share the view colour, so the area below the headers is wiped without a
        // visible border.
        C->Rectangle(0, y0, Width(), Height());
        if (!FEmptyMsg.empty()) {
            C->SetFont(Font());
            C->Font()->SetColor(FColorEmptyMsg);
            // The height of the whole message serves as the line spacing for every piece.
            int th = C->TextHeight(FEmptyMsg);
            std::vector<std::string> lines = SplitAt(FEmptyMsg, '|');
            // For example, y0 42, two lines, th 16 and Height 200 give y1 = 10. The first line is
            // drawn at 8 + (200 - 10 - 16) / 2 = 95 and the second at 111.
            int y1 = y0 - int(lines.size()) * th;
            for (size_t i = 0; i < lines.size(); ++i)
                C->TextOut((Width() - C->TextWidth(lines[i])) / 2,
                           y1 - 2 + (Height() - y1 - th) / 2 + int(i) * th, lines[i]);
        }
    }
    int k = FInterRowIndi;
    int gridTop = TCustomGrid::TopRow();
    // k is drawn only when it is nonzero, not above the top visible data row (gridTop - h + 1),
    // and at most NrOfRows + 1, the line below the last row.
    if (k != 0 && k >= gridTop - h + 1 && k <= NrOfRows() + 1) {
        int heads = 0;
        for (int i = 0; i < h; ++i) heads += RowHeights(i);
        // This counts the data rows shown above k, at the default height plus one grid line each,
        // below the header heights. With h 1, a 20-pixel header, gridTop 1, k 3 and height 24, y =
        // 2 * 25 + 20 = 70.
        int y = (k + h - 1 - gridTop) * (TCustomGrid::DefaultRowHeight() + 1) + heads;
        C->Pen()->SetColor(FInterRowColor);
        C->Pen()->SetWidth(FInterRowWidth);
        Line(C, 0, y, Width(), y);
        // The pen width goes back to 1 for later drawing on the same canvas.
        C->Pen()->SetWidth(1);
    }
}

void TReportListView::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
    Canvas()->SetFont(Font());
    // The text rectangle is inset 4 pixels left, 2 top and 5 right from the cell.
    TRect TR{ARect.Left + 4, ARect.Top + 2, ARect.Right - 5, ARect.Bottom};
    // A check-mark cell that shows its mark narrows TR to the right of it, so that an
    // OnDrawCell handler gets the text's place and leaves the mark alone.
    if (ARow >= CountHeadRows())
        DrawDataCell(ACol, ARow, ARect, TR);
    else
        DrawHeaderCell(ACol, ARow, ARect, TR);
    // The raised edge is drawn after the content so that it lies on top: white on the top and
    // left, gray on the bottom and right.
    if (ACol < FixedCols() && ARow >= CountHeadRows()) {
        // the raised edge of the fixed first column
        TCanvas* C = Canvas();
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(clWhite);
        C->MoveTo(ARect.Left, ARect.Bottom - 1);
        C->LineTo(ARect.Left, ARect.Top);
        C->LineTo(ARect.Right, ARect.Top);
        C->Pen()->SetColor(clGray);
        C->MoveTo(ARect.Left + 1, ARect.Bottom - 1);
        C->LineTo(ARect.Right - 1, ARect.Bottom - 1);
        C->LineTo(ARect.Right - 1, ARect.Top);
    }
    TCustomDrawGrid::DrawCell(ACol, ARow, TR, AState);
}

void TReportListView::DrawDataCell(int ACol, int ARow, const TRect& Rect, TRect& TextR) {
    TCanvas* C = Canvas();
    TRect TR = TextR;
    int c = DataColOfGrid(ACol);
    // Grid row CountHeadRows() becomes data row 1.
    int r = ARow - CountHeadRows() + 1;
    bool fixed = ACol < FixedCols();
    TRect CR = Rect;
    TGridOptions opt = Options();
    // Without grid lines, the fill grows by one pixel to cover the gap a line would occupy.
    if (!fixed && !opt.contains(goVertLine)) CR.Right += 1;
    if (!fixed && !opt.contains(goHorzLine)) CR.Bottom += 1;

    TStringArray* store = FRLData->Strings;
    std::string S = store->GetString(c, r);
    if (ColumnIsPwd(c)) S = "******";
    TCheckMode mode = FRLData->GetColCheckMode(c);
    uint8_t rowAttr = store->GetRowAttrib(r);
    bool rowDisabled = rowAttr & AttrDisabled;

    TColor F = FColorNormal;
    TColor B = FRColorNormal;
    // With a pattern of 2, rows 1-2 are shaded, 3-4 are normal and 5-6 are shaded again, because
    // (r - 1) / 2 is 0, 1 and 2.
    if (FRowColPattern > 0 && ((r - 1) / FRowColPattern) % 2 == 0) B = FRColorShaded;
    TColor P = B;
    TFontStyles styles = Font()->Style();
    // A disabled row overrides every selection colour. Otherwise the selection is applied first
    // and the highlight then overrides it.
    if (FEnabled) {
        if (rowDisabled) {
            B = P = FDisabledBkgdColor;
            F = FDisabledTextColor;
        } else {
            bool rowSel = rowAttr & AttrSelected;
            bool colSel = store->GetColAttrib(c) & AttrSelected;
            if (rowSel && colSel) {
                B = P = FSelBothColor;
                F = FSelBothTextColor;
            } else if (colSel) {
                B = P = FSelColColor;
                F = FSelColTextColor;
            } else if (rowSel) {
                B = P = FSelRowColor;
                F = FSelRowTextColor;
            }
            if (r == FHiLgtRow || c == FHiLgtColumn) {
                B = P = FHiLgtColor;
                F = FHiLgtTextColor;
                if (FHiLgtBold) styles.Include(fsBold);
            }
        }
    }
    // The fixed column always gets the column-header background, even over a selection or
    // highlight; the font colour is kept.
    if (fixed) B = P = FColHdColor;
    if (!FEnabled) F = clDisabledView;

    // S still carries the state character in a check-mark column, and this code reads that first
    // character afterwards to decide the mark.
    if (OnBeforeRenderCell) OnBeforeRenderCell(this, c, r, P, B, F, styles, S);

    C->Font()->SetStyle(styles);
    C->Font()->SetColor(F);
    C->Brush()->SetColor(B);
    bool italic = styles.contains(fsItalic);
    bool checkCol = mode != cmNone;

    // truncation: a text wider than its column keeps what fits and gets "..."
    int m = checkCol ? 16 : 0;
    int tw = C->TextWidth(checkCol && !S.empty() ? S.substr(1) : S);
    int w = ColWidths(c);
    // The room is the column width less 9 and the box. For example, w 100, tw 150 and 30
    // characters keep 14 characters and append "...".
    if (w - 9 - m < tw && tw > 0) {
        // counted in characters, so that no character is cut
        const int n = Utf8Length(S);
        const int u = FittingChars(size_t(n), w - 9 - m, tw, 4);
        TAlignment al = ColumnAlignment(c);
        // Right-aligned text keeps its first character, which is the state character in a
        // check-mark column, then "..." and the last u characters.
        if (al == taRightJustify)
            S = Utf8Copy(S, 1, 1) + "..." + (u < n ? Utf8Copy(S, n - u + 1, u) : S);
        else
            S = Utf8Copy(S, 1, u) + "...";
    }

    C->Pen()->SetColor(B);
    C->Pen()->SetWidth(1);
    // The cell is filled with pen and brush both in B, so no frame shows.
    C->Rectangle(CR);
    C->Pen()->SetColor(P);

    auto drawText = [&](const TRect& R, const std::string& Text) {
        // Italic text gets 2 extra pixels for the slant of its last glyph.
        int tw2 = C->TextWidth(Text) + (italic ? 2 : 0);
        int x = R.Left;
        switch (ColumnAlignment(c)) {
            case taRightJustify:
                x = R.Right - tw2;
                break;
            case taCenter:
                x = (R.Left + R.Right) / 2 - tw2 / 2;
                break;
            default:
                break;
        }
        C->TextRect(R, x, R.Top - 1, Text);
    };

    if (!checkCol) {
        drawText(TR, S);
        return;
    }
    // A size below 2 means no visible text. Such a cell shows no box unless empty boxes are
    // wanted.
    if (S.size() < 2 && !FShowEmptyCBx) return;
    TR.Left += 16;
    // TextR goes on to the host's DrawCell (and an OnDrawCell handler): it takes the
    // narrowing too.
    TextR.Left = TR.Left;
    // An empty cell or a blank state character means unchecked.
    bool checked = !S.empty() && S[0] != ' ';
    if (!S.empty()) S.erase(0, 1);
    drawText(TR, S);
    int L = Rect.Left, T = Rect.Top;
    // Read-only marks are drawn without their box.
    if (!FROCheckMarks) {
        // In a disabled row the frame takes the row's pen colour instead of the shadow colour.
        TColor frame = rowDisabled ? P : clBtnShadow;
        if (!FEnabled) frame = clDisabledView;
        C->Pen()->SetColor(frame);
        C->Brush()->SetColor(B);
        // The box or circle spans 11 pixels, from (4, 4) to (15, 15), relative to the cell.
        if (mode == cmRadio)
            C->Ellipse(L + 4, T + 4, L + 15, T + 15);
        else
            C->Rectangle(L + 4, T + 4, L + 15, T + 15);
    }
    C->Pen()->SetColor(FEnabled ? F : clDisabledView);
    if (!checked) return;
    if (mode == cmRadio) {
        // Five horizontal strokes, shorter at the top and bottom, form a round dot.
        Line(C, L + 8, T + 7, L + 12, T + 7);
        for (int i = 0; i < 3; ++i) Line(C, L + 7, T + 8 + i, L + 13, T + 8 + i);
        Line(C, L + 8, T + 11, L + 12, T + 11);
    } else {
        // The tick is drawn three pixels thick: a short stroke down from (6, 8) and a long stroke
        // up to (13, 5).
        for (int i = 0; i < 3; ++i) {
            Line(C, L + 6, T + 8 + i, L + 9, T + 11 + i);
            Line(C, L + 8, T + 10 + i, L + 13, T + 5 + i);
        }
    }
}

// The right edge of the last column in view: the header lines run to it.
int TReportListView::HeaderRightEdge() {
    // The result is 0 when no column is in view. Scrolled columns are walked from LeftCol until
    // CellRect answers empty.
    int x = 0;
    for (int g = 0; g < FixedCols(); ++g) {
        TRect R = CellRect(g, 0);
        if (!R.IsEmpty()) x = R.Right;
    }
    for (int g = TCustomGrid::LeftCol(); g < ColCount(); ++g) {
        TRect R = CellRect(g, 0);
        if (R.IsEmpty()) break;
        x = R.Right;
    }
    return x;
}

void TReportListView::DrawHeaderCell(int ACol, int ARow, const TRect& Rect, TRect& TR) {
    TCanvas* C = Canvas();
    int X = HeaderRightEdge();
    bool italic = Font()->Style().contains(fsItalic);
    C->Pen()->SetWidth(1);
    // The common header is drawn as one band over all visible columns, whichever cell of row 0 is
    // being drawn. The method then returns, so the band is simply repainted for each cell.
    if (FComHdVis && ARow == 0) {
        TRect band{0, Rect.Top, X, Rect.Bottom};
        C->Font()->SetColor(FComHdTxtColor);
        C->Brush()->SetColor(FComHdColor);
        C->Pen()->SetColor(FComHdColor);
        C->Rectangle(band);
        const std::string& text = FRLData->CommonHeader();
        int h = C->TextHeight(text);
        TRect bandText{0, Rect.Top + 2, X, Rect.Bottom};
        std::vector<std::string> lines = SplitAt(text, '\n');
        for (size_t i = 0; i < lines.size(); ++i) {
            TRect lr = band;
            int y = bandText.Top + int(i) * h;
            // The first line clips to the whole band; each later line clips to its own strip, held
            // inside the row.
            if (i > 0) {
                lr.Top = std::min(y, Rect.Bottom);
                lr.Bottom = std::min(bandText.Top + int(i + 1) * h, Rect.Bottom);
            }
            int tw = C->TextWidth(lines[i]);
            int x = 4;
            // The alignment here is relative to the band, which spans 0 to X.
            if (FHeaderAlignment == taRightJustify)
                x = X - tw - 5;
            else if (FHeaderAlignment == taCenter)
                x = X / 2 - tw / 2;
            C->TextRect(lr, x, y, lines[i]);
        }
        C->Pen()->SetColor(clWhite);
        C->MoveTo(0, Rect.Bottom - 1);
        C->LineTo(0, Rect.Top);
        C->LineTo(X, Rect.Top);
        C->Pen()->SetColor(clGray);
        C->MoveTo(1, Rect.Bottom - 1);
        C->LineTo(X - 1, Rect.Bottom - 1);
        C->LineTo(X - 1, Rect.Top);
        // A black line at X marks the right end of the headers.
        C->Pen()->SetColor(clBlack);
        C->MoveTo(X, Rect.Bottom - 1);
        C->LineTo(X, Rect.Top - 1);
        return;
    }
    if (!FColHdVis) return;

    int c = DataColOfGrid(ACol);
    bool sorted = c == FRLData->LastSortColumn();
    // 13 pixels are kept for the sort arrow.
    int a = sorted ? 13 : 0;
    C->Brush()->SetColor(FColHdColor);
    C->Font()->SetColor(FColHdTxtColor);
    std::string name = FRLData->GetColName(c);
    int h = C->TextHeight(name);
    int w = ColWidths(c);
    std::vector<std::string> lines = SplitAt(name, '\n');
    TAlignment al = ColumnAlignment(c);
    int o = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string ln = lines[i];
        int tw = C->TextWidth(ln);
        // Header text is cut the same way as a data cell, but with Less 3 instead of 4.
        if (w - 9 - a < tw) {
            ln = Utf8Copy(ln, 1, FittingChars(size_t(Utf8Length(ln)), w - 9 - a, tw, 3)) + "...";
            tw = C->TextWidth(ln);
        }
        if (italic) tw += 2;
        TRect lr = Rect;
        int y = TR.Top + int(i) * h;
        if (i > 0) {
            lr.Top = std::min(y, Rect.Bottom);
            lr.Bottom = std::min(TR.Top + int(i + 1) * h, Rect.Bottom);
        }
        int x = TR.Left;
        if (al == taRightJustify)
            x = TR.Right - tw;
        else if (al == taCenter)
            x = (TR.Left + TR.Right) / 2 - tw / 2;
        C->TextRect(lr, x, y, ln);
        // Only the first line places the arrow. With left alignment and tw 40, o = 50, so the
        // arrow is centred at TR.Left + 50.
        if (i == 0) {
            switch (al) {
                case taLeftJustify:
                    o = tw + 10;
                    break;
                case taRightJustify:
                    o = TR.Right - TR.Left - tw - 11;
                    break;
                case taCenter:
                    o = (TR.Right - TR.Left) / 2 + tw / 2 + 10;
                    break;
            }
        }
    }
    if (sorted) {
        // The arrow is held inside the column, at most w - 11 from TR.Left.
        o = std::min(o, w - 11);
        int x0 = TR.Left + o, y0 = TR.Top + h / 2;
        // An ascending sort draws a triangle pointing up and a descending sort one pointing down.
        // The gray and white edges give both a raised look.
        if (FRLData->LastSortOrder()) {
            C->Pen()->SetColor(clGray);
            C->MoveTo(x0 - 4, y0 + 3);
            C->LineTo(x0, y0 - 3);
            C->Pen()->SetColor(clWhite);
            C->LineTo(x0 + 4, y0 + 3);
            C->LineTo(x0 - 4, y0 + 3);
        } else {
            C->Pen()->SetColor(clWhite);
            C->MoveTo(x0 + 4, y0 - 3);
            C->LineTo(x0, y0 + 3);
            C->Pen()->SetColor(clGray);
            C->LineTo(x0 - 4, y0 - 3);
            C->LineTo(x0 + 4, y0 - 3);
        }
    }
    // The raised edge of the column-header row runs to X, drawn again with each header cell.
    C->Pen()->SetColor(clWhite);
    C->MoveTo(Rect.Left, Rect.Bottom - 1);
    C->LineTo(Rect.Left, Rect.Top);
    C->LineTo(X, Rect.Top);
    C->Pen()->SetColor(clGray);
    C->MoveTo(Rect.Left + 1, Rect.Bottom - 1);
    C->LineTo(X - 1, Rect.Bottom - 1);
    C->LineTo(X - 1, Rect.Top);
}

}  // namespace kovo
