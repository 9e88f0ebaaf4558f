// SPDX-License-Identifier: MIT
// The report list view's layout, setters and drawing, read back from the pixels and the
// canvas's call record at the coordinates the drawing rules give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/Application.h"
#include "host/runtime/Streams.h"
#include "host/runtime/SysUtils.h"
#include "host/platform/headless/Headless.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

// Each test gets a fresh 400 by 300 view with a window and the default layout, which
// ConstructionGivesTheInitialLayout checks.
struct ViewFixture : ::testing::Test {
    std::unique_ptr<TReportListView> view;

    void SetUp() override {
        Headless::Instance();
        view = std::make_unique<TReportListView>(nullptr);
        view->SetBounds(0, 0, 400, 300);
        view->HandleNeeded();
        Application->ProcessMessages();
    }
    void TearDown() override { view.reset(); }

    // 3 columns, N rows, texts "r<row>c<col>"; painting suppressed while filling.
    void Fill(int Rows, int Cols = 3) {
        view->SetSuppressPaint(true);
        view->SetNrOfColumns(Cols);
        view->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c)
                view->SetElem(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        view->SetSuppressPaint(false);
    }
    // The grid rectangle of data cell (c, r) in client coordinates.
    TRect CellOf(int c, int r) { return view->CellRect(c - 1, r + view->CountHeadRows() - 1); }
    // Repainting first makes the pixel show the latest setter. ColorToRGB turns system colours
    // into RGB so they compare equal.
    TColor Pixel(int X, int Y) {
        view->Repaint();
        return ColorToRGB(view->Canvas()->Pixels(X, Y));
    }
    // Recording starts and is cleared before Paint, so only this paint's calls are returned.
    // Clearing again afterwards leaves the next read empty.
    std::vector<TCanvasCall> Record() {
        view->Canvas()->StartRecording();
        view->Canvas()->ClearCalls();
        view->Paint();
        std::vector<TCanvasCall> calls = view->Canvas()->Calls();
        view->Canvas()->ClearCalls();
        return calls;
    }
};

// RowCount 5 is the 4 data rows plus the one fixed header row.
TEST_F(ViewFixture, ConstructionGivesTheInitialLayout) {
    EXPECT_EQ(view->NrOfColumns(), 5);
    EXPECT_EQ(view->NrOfRows(), 4);
    EXPECT_EQ(view->ColCount(), 5);
    EXPECT_EQ(view->RowCount(), 5);
    EXPECT_EQ(view->FixedCols(), 0);
    EXPECT_EQ(view->FixedRows(), 1);
    EXPECT_EQ(view->RowHeights(0), 20);
    EXPECT_TRUE(view->Options().contains(goRowSelect));
    EXPECT_FALSE(view->DefaultDrawing());
    EXPECT_TRUE(view->DoubleBuffered());
    EXPECT_EQ(view->ColorText(), TColor(0x002000));
    EXPECT_EQ(view->ColorBkgdShaded(), TColor(0xF0EFE8));
    EXPECT_EQ(view->RowSelectMode(), 1);
    EXPECT_EQ(view->SecondarySortColumn(), -1);
    EXPECT_EQ(view->CommonHeaderAlignment(), taCenter);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(view->ColumnOrder(c), c);
}

// The common header adds a second fixed row, so 3 data rows give RowCount 5. Its height applies
// only to grid row 0, while the column headers stay at 20. With both headers hidden RowCount
// equals the data rows, and it never drops below 1.
TEST_F(ViewFixture, HeaderRowsFollowTheGridMapping) {
    Fill(3);
    view->SetCommonHeaderVisible(true);
    EXPECT_EQ(view->CountHeadRows(), 2);
    EXPECT_EQ(view->FixedRows(), 2);
    EXPECT_EQ(view->RowCount(), 5);
    view->SetCommonHeaderHeight(30);
    EXPECT_EQ(view->RowHeights(0), 30);
    EXPECT_EQ(view->RowHeights(1), 20);
    view->SetColumnHeadersVisible(false);
    view->SetCommonHeaderVisible(false);
    EXPECT_EQ(view->FixedRows(), 0);
    EXPECT_EQ(view->RowCount(), 3);
    view->SetNrOfRows(0);
    EXPECT_EQ(view->RowCount(), 1);  // one data row position stays
}

// Header height is clamped to 8..127: 200 becomes 127 and 3 becomes 8. An order of the wrong
// length is refused unchanged, while {5,4,3,9,1} returns false but is still applied with the 9
// skipped. Setup events so far: one for width 0 and two for the colour, 3 in all. A new empty
// message makes it 4, and setting the same message again adds none.
TEST_F(ViewFixture, SettersClampAndRefuse) {
    view->SetColumnHeadersHeight(200);
    EXPECT_EQ(view->ColumnHeadersHeight(), 127);
    view->SetColumnHeadersHeight(3);
    EXPECT_EQ(view->ColumnHeadersHeight(), 8);
    EXPECT_EQ(view->RowHeights(0), 8);

    EXPECT_FALSE(view->SetColumnOrder({2, 1}));
    EXPECT_EQ(view->ColumnOrder(1), 1);
    EXPECT_FALSE(view->SetColumnOrder({5, 4, 3, 9, 1}));  // the bad entry is skipped
    EXPECT_EQ(view->ColumnOrder(1), 5);
    EXPECT_EQ(view->ColumnOrder(4), 4);

    int setups = 0;
    view->OnChangeSetup = [&](TObject*) { ++setups; };
    view->SetColWidths(0, 50);  // out of range: nothing stored, the event still fires
    view->SetColorText(clRed);
    view->SetColorText(clRed);  // colours store and report unconditionally
    EXPECT_EQ(setups, 3);
    view->SetEmptyMessage("x");
    view->SetEmptyMessage("x");  // unchanged: nothing
    EXPECT_EQ(setups, 4);

    view->SetColumnAlignment(9, taRightJustify);
    EXPECT_EQ(view->ColumnAlignment(9), taLeftJustify);
    EXPECT_FALSE(view->ColumnIsPwd(0));
}

// Columns 6 and 7 copy column 5's width of 90, and the custom order resets to identity. Zero
// columns is raised to one.
TEST_F(ViewFixture, NewColumnsTakeTheLastWidthAndTheOrderResets) {
    view->SetColWidths(5, 90);
    view->SetColumnOrder({2, 1, 3, 4, 5});
    view->SetNrOfColumns(7);
    EXPECT_EQ(view->ColCount(), 7);
    EXPECT_EQ(view->ColWidths(6), 90);
    EXPECT_EQ(view->ColWidths(7), 90);
    EXPECT_EQ(view->ColumnOrder(1), 1);
    view->SetNrOfColumns(0);
    EXPECT_EQ(view->NrOfColumns(), 1);
}

// The widest text plus a 9-pixel margin gives the width. A checked column adds 16 for the mark.
// AutoColWidth adds its extra 5 on top, giving longest + 14, and with 40 as the fourth argument
// the width ends at 40. FitAllColWidths gives column 3 the client width left after columns 1 and 2
// and a margin of 10.
TEST_F(ViewFixture, ColumnWidthsFromTheTexts) {
    Fill(3);
    view->SetElem(2, 2, "a much longer text than the others");
    TCanvas* C = view->Canvas();
    C->SetFont(view->Font());
    int longest = C->TextWidth("a much longer text than the others");
    EXPECT_EQ(view->DetermineMaxColWidth(2, false), longest + 9);
    EXPECT_EQ(view->DetermineMaxColWidth(0, true), 9);
    view->SetIsCheckedColumn(1, true);
    EXPECT_EQ(view->DetermineMaxColWidth(1, false), C->TextWidth("r1c1") + 16 + 9);

    view->AutoColWidth(2, false, 5);
    EXPECT_EQ(view->ColWidths(2), longest + 14);
    view->AutoColWidth(2, false, 5, 40);
    EXPECT_EQ(view->ColWidths(2), 40);

    view->FitAllColWidths(3, false, 0, 1000, 10);
    int others = view->ColWidths(1) + view->ColWidths(2);
    EXPECT_EQ(view->ColWidths(3), view->ClientWidth() - 10 - others);
    view->ExpandColWidth(3, 10000);
    EXPECT_EQ(view->ColWidths(3), 16);
}

// With RowColPattern p, the bands of p rows alternate, the first one shaded.
TEST_F(ViewFixture, ShadingBands) {
    view->SetNrOfColumns(1);
    view->SetNrOfRows(8);  // empty cells: only the background
    struct Case {
        int Pattern;
        std::vector<bool> Shaded;  // rows 1..6
    };
    for (const Case& k : {Case{2, {true, true, false, false, true, true}},
                          Case{1, {true, false, true, false, true, false}},
                          Case{0, {false, false, false, false, false, false}}}) {
        view->SetRowColPattern(k.Pattern);
        for (int r = 1; r <= 6; ++r) {
            TRect R = CellOf(1, r);
            TColor want = k.Shaded[size_t(r - 1)] ? TColor(0xF0EFE8) : clWhite;
            EXPECT_EQ(Pixel(R.Left + 30, R.Top + 5), want)
                << "pattern " << k.Pattern << " row " << r;
        }
    }
}

// Row 2 shows the highlight colour although it is selected. Disabled row 3 shows neither the
// selection nor the highlight. A cell in both a selected row and a selected column differs from
// one in the selected column only, which takes ColorSelectedCol.
TEST_F(ViewFixture, HighlightWinsOverSelectionAndDisabledRowsIgnoreBoth) {
    view->SetNrOfColumns(2);
    view->SetNrOfRows(4);
    view->SetRowSelectMode(2);
    view->SetRowSelected(1, true);
    view->SetRowSelected(2, true);
    view->SetRowSelected(3, true);
    view->SetRowEnabled(3, false);
    view->SetHighLightRow(2);
    view->SetColumnSelected(2, true);
    auto at = [&](int c, int r) {
        TRect R = CellOf(c, r);
        return Pixel(R.Left + 30, R.Top + 5);
    };
    EXPECT_EQ(at(1, 1), TColor(0x94BAED));  // selected row
    EXPECT_EQ(at(1, 2), TColor(0xCC9966));  // highlighted over selected
    EXPECT_EQ(at(1, 3), TColor(0xF0F0F0));  // disabled: no selection, no highlight
    EXPECT_EQ(at(2, 1), clBlack);           // selected row and column
    view->SetColorSelectedCol(clGreen);
    EXPECT_EQ(at(2, 4), clGreen);  // selected column only
}

TEST_F(ViewFixture, TickRadioDotAndEmptyBoxes) {
    view->SetNrOfColumns(2);
    view->SetNrOfRows(3);
    view->SetColumnCheckMode(1, cmBox);
    view->SetColumnCheckMode(2, cmRadio);
    view->FRLData->Strings->SetString(1, 1, "X");
    view->FRLData->Strings->SetString(1, 2, " a");
    view->FRLData->Strings->SetString(2, 1, "Xb");
    // With no shading, unmarked areas read white.
    view->SetRowColPattern(0);
    // The ink is the constructor's default ColorText.
    TColor shadow = ColorToRGB(clBtnShadow), ink = TColor(0x002000);

    // The box spans from 4 to 14 pixels inside the cell. The tick strokes and the radio dot around
    // (9, 9) are drawn in the text colour.
    TRect R = CellOf(1, 1);
    int L = R.Left, T = R.Top;
    EXPECT_EQ(Pixel(L + 4, T + 4), shadow);    // box corner
    EXPECT_EQ(Pixel(L + 14, T + 14), shadow);  // the other corner
    EXPECT_EQ(Pixel(L + 6, T + 8), ink);       // the tick's first stroke
    EXPECT_EQ(Pixel(L + 12, T + 6), ink);      // its second stroke
    R = CellOf(1, 2);
    EXPECT_EQ(Pixel(R.Left + 6, R.Top + 8), clWhite);  // unchecked: an empty box
    EXPECT_EQ(Pixel(R.Left + 4, R.Top + 4), shadow);
    R = CellOf(2, 1);
    EXPECT_EQ(Pixel(R.Left + 9, R.Top + 9), ink);  // the radio dot
    EXPECT_EQ(Pixel(R.Left + 9, R.Top + 7), ink);
    EXPECT_EQ(Pixel(R.Left + 9, R.Top + 12), clWhite);

    R = CellOf(1, 3);  // stored as "": a box only with ShowEmptyCheckBoxes
    EXPECT_EQ(Pixel(R.Left + 4, R.Top + 4), shadow);
    view->SetShowEmptyCheckBoxes(false);
    EXPECT_EQ(Pixel(R.Left + 4, R.Top + 4), clWhite);

    view->SetShowEmptyCheckBoxes(true);
    // Read-only marks draw the tick without its box, so the box corner turns white.
    view->SetCheckMarksReadOnly(true);  // tick without its box
    R = CellOf(1, 1);
    EXPECT_EQ(Pixel(R.Left + 4, R.Top + 4), clWhite);
    EXPECT_EQ(Pixel(R.Left + 6, R.Top + 8), ink);
}

// Each OnDrawCell rectangle starts 4 pixels into the cell, or 4 + 16 when a mark is drawn, and
// ends 5 pixels before the cell's right edge. Cell (2, 2) is stored as "" with empty boxes hidden,
// so it gets no mark offset.
TEST_F(ViewFixture, DrawCellHandlersGetTheTextPlaceRightOfTheMark) {
    Fill(2);
    view->SetColumnCheckMode(2, cmBox);
    view->SetShowEmptyCheckBoxes(false);
    view->FRLData->Strings->SetString(2, 2, "");  // no mark shown: the whole text place
    std::vector<std::pair<TGridCoord, TRect>> seen;
    view->OnDrawCell = [&](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        seen.push_back({TGridCoord{ACol, ARow}, Rect});
    };
    Record();
    auto rectOf = [&](int c, int r) {
        for (const auto& [cell, rect] : seen)
            if (cell.X == c - 1 && cell.Y == r + view->CountHeadRows() - 1) return rect;
        ADD_FAILURE() << c << "," << r;
        return TRect{};
    };
    struct Case {
        int Col, Row, LeftPastCell;
    } cases[] = {{1, 1, 4}, {2, 1, 4 + 16}, {2, 2, 4}, {3, 1, 4}};
    for (const Case& k : cases) {
        const TRect cell = CellOf(k.Col, k.Row), got = rectOf(k.Col, k.Row);
        EXPECT_EQ(got.Left, cell.Left + k.LeftPastCell) << k.Col << "," << k.Row;
        EXPECT_EQ(got.Right, cell.Right - 5) << k.Col << "," << k.Row;
    }
}

// Thirty two-byte characters cannot fit in 60 pixels, so both the left- and right-aligned columns
// are cut. Once the dots are removed, the remaining bytes must form whole characters: an even
// count, and no two lead bytes next to each other.
TEST_F(ViewFixture, TooWideTextsAreCutBetweenCharacters) {
    view->SetNrOfColumns(2);
    view->SetNrOfRows(1);
    std::string text;
    for (int i = 0; i < 30; ++i) text += "\xC3\xA9";  // thirty times U+00E9
    view->SetElem(1, 1, text);
    view->SetElem(2, 1, text);
    view->SetColumnAlignment(2, taRightJustify);
    view->SetColWidths(1, 60);
    view->SetColWidths(2, 60);
    int cut = 0;
    for (const TCanvasCall& k : Record()) {
        if (k.Op != "TextRect" || k.Text.find("...") == std::string::npos) continue;
        ++cut;
        std::string rest = k.Text;
        rest.erase(rest.find("..."), 3);
        EXPECT_EQ(rest.size() % 2, 0u) << k.Text;  // whole two-byte characters only
        EXPECT_EQ(rest.find("\xC3\xC3"), std::string::npos) << k.Text;
        EXPECT_EQ(Utf8Length(rest) * 2, int(rest.size())) << k.Text;
    }
    EXPECT_EQ(cut, 2);
}

// How many characters of a too wide text stay: length x room / width - 4, half to even.
int Fitting(size_t Length, int Room, int Width) {
    // For example, length 26, room 51 and width 156 give 26 × 51 / 156 = 8.5. Minus 4 that is 4.5,
    // which rounds to the even 4. The result is never below 1.
    return std::max(1, int(std::nearbyint(double(Length) * Room / Width - 4)));
}

// Left alignment keeps the first u characters and adds "...". Right alignment shows "a..." before
// the last u characters. The 300-pixel column draws the whole text.
TEST_F(ViewFixture, TooWideTextsAreCutWithDots) {
    view->SetNrOfColumns(3);
    view->SetNrOfRows(1);
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    for (int c = 1; c <= 3; ++c) view->SetElem(c, 1, text);
    view->SetColumnAlignment(2, taRightJustify);
    view->SetColumnAlignment(3, taCenter);
    view->SetColWidths(1, 60);
    view->SetColWidths(2, 60);
    view->SetColWidths(3, 300);  // wide enough
    TCanvas* C = view->Canvas();
    C->SetFont(view->Font());
    // The room is the column width minus the 9-pixel margin used by DetermineMaxColWidth.
    size_t u = size_t(Fitting(text.size(), 60 - 9, C->TextWidth(text)));
    std::vector<std::string> texts;
    for (const TCanvasCall& k : Record())
        if (k.Op == "TextRect" && k.Args.size() >= 2 && k.Args[1] > 15) texts.push_back(k.Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], text.substr(0, u) + "...");
    EXPECT_EQ(texts[1], "a..." + text.substr(text.size() - u));
    EXPECT_EQ(texts[2], text);
}

// The password column draws six stars instead of "r1c2", so the star count does not follow the
// text's length.
TEST_F(ViewFixture, PasswordColumnsShowStars) {
    Fill(1, 2);
    view->SetColumnIsPwd(2, true);
    std::vector<std::string> texts;
    for (const TCanvasCall& k : Record())
        if (k.Op == "TextRect") texts.push_back(k.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "******"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "r1c2"), texts.end());
}

// In a disabled view "r1c1" is drawn exactly once, in clInactiveCaption.
TEST_F(ViewFixture, DisabledViewDrawsTextInTheInactiveColour) {
    Fill(2);
    view->SetEnabled(false);
    int seen = 0;
    for (const TCanvasCall& k : Record()) {
        if (k.Op != "TextRect" || k.Text != "r1c1") continue;
        ++seen;
        EXPECT_EQ(k.FontColor, clInactiveCaption);
    }
    EXPECT_EQ(seen, 1);
}

// The message splits at "|" into two TextOut lines, each centred in the 400-pixel width. The first
// line's y is y1 - 2 + (300 - y1 - h) / 2, where y1 = 21 - 2h, and the second line sits h lower.
TEST_F(ViewFixture, EmptyListShowsItsMessageCentred) {
    view->SetNrOfRows(0);
    view->SetEmptyMessage("No samples|yet");
    view->SetColorEmptyMsg(clRed);
    std::vector<TCanvasCall> outs;
    for (const TCanvasCall& k : Record())
        if (k.Op == "TextOut") outs.push_back(k);
    ASSERT_EQ(outs.size(), 2u);
    TCanvas* C = view->Canvas();
    int h = C->TextHeight("No samples|yet");
    int y0 = 21, y1 = y0 - 2 * h;
    EXPECT_EQ(outs[0].Args[0], (400 - C->TextWidth("No samples")) / 2);
    EXPECT_EQ(outs[0].Args[1], y1 - 2 + (300 - y1 - h) / 2);
    EXPECT_EQ(outs[1].Args[0], (400 - C->TextWidth("yet")) / 2);
    EXPECT_EQ(outs[1].Args[1], outs[0].Args[1] + h);
    EXPECT_EQ(outs[0].FontColor, clRed);
    // below the headers, the control's colour
    EXPECT_EQ(Pixel(5, 60), ColorToRGB(view->Color()));
}

TEST_F(ViewFixture, InterRowIndicator) {
    view->SetNrOfColumns(1);
    view->SetNrOfRows(3);
    view->SetRowColPattern(0);
    // The header is 20 pixels and each row 24 plus a 1-pixel line, so the boundary below row 3 is
    // at y 95.
    int below = 20 + 3 * 25;           // header height, then three rows of 24 + 1
    view->SetInterRowIndicatorPos(4);  // below the last row
    EXPECT_EQ(Pixel(10, below), clRed);
    // Position 5 lies past the slot below the last row, so no red line is drawn.
    view->SetInterRowIndicatorPos(5);
    EXPECT_NE(Pixel(10, below), clRed);
    view->SetInterRowIndicatorPos(2);  // above row 2
    EXPECT_EQ(Pixel(10, 20 + 25), clRed);
}

// Since the common header is shown, CellRect(0, 1) is the column header row. The arrow's x is the
// cell's left + 4 + min(text width + 10, column width - 11), and its y is the header top + 2 +
// half the text height.
TEST_F(ViewFixture, HeadersAndSortArrow) {
    Fill(3);
    view->SetHeader(1, "Name");
    view->SetCommonHeaderVisible(true);
    view->SetCommonHeader("Samples");
    std::vector<std::string> texts;
    for (const TCanvasCall& k : Record())
        if (k.Op == "TextRect") texts.push_back(k.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Samples"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Name"), texts.end());
    // the common header band runs over every column, in its own colour
    EXPECT_EQ(Pixel(150, 10), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(0, 10), clWhite);  // raised edge

    view->Sort(1, -1, false);
    TRect R = view->CellRect(0, 1);
    TCanvas* C = view->Canvas();
    C->SetFont(view->Font());
    int o = std::min(C->TextWidth("Name") + 10, view->ColWidths(1) - 11);
    int x0 = R.Left + 4 + o, y0 = R.Top + 2 + C->TextHeight("Name") / 2;
    EXPECT_EQ(Pixel(x0, y0 - 3), clGray);  // descending: grey top edge of the triangle
    view->Sort(1, -1, true);
    EXPECT_EQ(Pixel(x0, y0 + 3), clWhite);  // ascending: white base
}

// Right-aligned lines end 5 pixels before the rightmost cell edge, and line i starts at top + i·h.
// The band ends at top + 2h - 3, so the second strip is cut 3 pixels short. The third strip would
// start at top + 2h, past the band, so both its edges are the band's bottom.
TEST_F(ViewFixture, CommonHeaderLinesStackAndAreCutAtTheBand) {
    Fill(2);
    view->SetCommonHeaderVisible(true);
    view->SetCommonHeader("Run 12\nBatch A\nNight shift");
    view->SetCommonHeaderAlignment(taRightJustify);
    TCanvas* C = view->Canvas();
    C->SetFont(view->Font());
    const int h = C->TextHeight(view->CommonHeader());
    view->SetCommonHeaderHeight(2 + 2 * h - 3);  // the second line does not fit whole
    const TRect band = view->CellRect(0, 0);
    int X = 0;
    for (int g = 0; g < view->ColCount(); ++g) X = std::max(X, view->CellRect(g, 0).Right);

    // The band is drawn again for every cell of its row; the first drawing is looked at.
    const std::vector<std::string> texts{"Run 12", "Batch A", "Night shift"};
    std::vector<TCanvasCall> lines;
    for (const TCanvasCall& k : Record())
        if (k.Op == "TextRect" && lines.size() < texts.size() && k.Text == texts[lines.size()])
            lines.push_back(k);
    ASSERT_EQ(lines.size(), 3u);
    const int top = band.Top + 2;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].Text);
        const std::vector<int>& a = lines[i].Args;  // rectangle, then x and y
        EXPECT_EQ(a[4], X - C->TextWidth(lines[i].Text) - 5);
        EXPECT_EQ(a[5], top + int(i) * h);
        if (i == 0) {
            EXPECT_EQ(a[1], band.Top);
            EXPECT_EQ(a[3], band.Bottom);
        } else {  // its own strip, capped at the band's bottom
            EXPECT_EQ(a[1], std::min(top + int(i) * h, band.Bottom));
            EXPECT_EQ(a[3], std::min(top + int(i + 1) * h, band.Bottom));
        }
    }
    EXPECT_EQ(lines[2].Args[1], lines[2].Args[3]);  // the third line has no room at all
}

// The handler recolours cell (2, 3) and prefixes its text. The width of 150 keeps "over r3c2" from
// being cut, so the drawn text can be matched exactly.
TEST_F(ViewFixture, BeforeRenderCellHasTheLastWordOnADataCell) {
    Fill(3);
    view->SetRowColPattern(0);
    view->SetColWidths(2, 150);  // room for the longer text
    std::vector<std::pair<int, int>> asked;
    view->OnBeforeRenderCell = [&](TObject*, int c, int r, TColor& P, TColor& B, TColor& F,
                                   TFontStyles& St, std::string& S) {
        asked.emplace_back(c, r);
        if (c == 2 && r == 3) {
            P = B = clYellow;
            F = clRed;
            St.Include(fsBold);
            S = "over " + S;
        }
    };
    bool drawn = false;
    for (const TCanvasCall& k : Record()) {
        if (k.Op != "TextRect") continue;
        EXPECT_NE(k.Text, "r3c2");
        if (k.Text != "over r3c2") continue;
        drawn = true;
        EXPECT_EQ(k.FontColor, clRed);
        EXPECT_TRUE(k.FontStyle.contains(fsBold));
    }
    EXPECT_TRUE(drawn);
    // asked for data cells only, in data indices, never for the headers
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::make_pair(2, 3)), asked.end());
    for (const auto& [c, r] : asked) {
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 3);
    }
    const TRect R = CellOf(2, 3);
    EXPECT_EQ(Pixel(R.Right - 3, R.Bottom - 3), clYellow);
    EXPECT_NE(Pixel(CellOf(1, 3).Right - 3, R.Bottom - 3), clYellow);
}

// The copy takes the cells, colours, password flags, order and selection, but keeps its own header
// height of 20. Assigning a TRLData that is not a view throws EConvertError.
TEST_F(ViewFixture, AssignCopiesDataAndLooksButNotHeaderHeights) {
    Fill(4);
    view->SetColorBkgdShaded(clYellow);
    view->SetColumnHeadersHeight(30);
    view->SetColumnIsPwd(2, true);
    view->SetColumnOrder({3, 2, 1});
    view->SetRowSelected(2, true);
    TReportListView copy(nullptr);
    copy.Assign(view.get());
    EXPECT_EQ(copy.NrOfColumns(), 3);
    EXPECT_EQ(copy.NrOfRows(), 4);
    EXPECT_EQ(copy.RowCount(), 5);
    EXPECT_EQ(copy.GetElem(3, 4), "r4c3");
    EXPECT_EQ(copy.ColorBkgdShaded(), clYellow);
    EXPECT_TRUE(copy.ColumnIsPwd(2));
    EXPECT_EQ(copy.ColumnOrder(1), 3);
    EXPECT_TRUE(copy.RowSelected(2));
    EXPECT_EQ(copy.ColumnHeadersHeight(), 20);
    // the copy's store notifies the copy
    int changes = 0;
    // The sender must be the copy itself, not the source view.
    copy.OnChange = [&](TObject* S) {
        EXPECT_EQ(S, &copy);
        ++changes;
    };
    copy.SetElem(1, 1, "new");
    EXPECT_EQ(changes, 1);

    TRLData other(nullptr);
    EXPECT_THROW(copy.Assign(&other), EConvertError);
}

// While painting is suppressed, a setter records no canvas calls. Releasing the suppression paints
// at once.
TEST_F(ViewFixture, SuppressedPaintDrawsNothingUntilReleased) {
    Fill(2);
    view->SetSuppressPaint(true);
    view->Canvas()->StartRecording();
    view->Canvas()->ClearCalls();
    view->SetColorText(clRed);
    EXPECT_TRUE(view->Canvas()->Calls().empty());
    view->SetSuppressPaint(false);
    EXPECT_FALSE(view->Canvas()->Calls().empty());
}

// A document read through the view gives the view the document's shape.
TEST_F(ViewFixture, ReadingADocumentReshapesTheView) {
    // The source has 2 columns and 6 rows. Reading it gives the view RowCount 7 (6 rows plus the
    // header) and an identity column order.
    TReportListView source(nullptr);
    source.SetNrOfColumns(2);
    source.SetNrOfRows(6);
    source.SetElem(2, 6, "last");
    TMemoryStream stream;
    source.WriteToXMLStream(&stream, true, "samples");
    stream.SetPosition(0);
    ASSERT_TRUE(view->ReadFromXMLStream(&stream, "samples"));
    EXPECT_EQ(view->NrOfColumns(), 2);
    EXPECT_EQ(view->ColCount(), 2);
    EXPECT_EQ(view->RowCount(), 7);
    EXPECT_EQ(view->GetElem(2, 6), "last");
    EXPECT_EQ(view->ColumnOrder(2), 2);
}

}  // namespace
