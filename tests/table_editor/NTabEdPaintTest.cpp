// SPDX-License-Identifier: MIT
// The table editor's drawing: number texts, then what each cell shows and in which colours,
// read from the canvas's call record at the places the drawing rules give, and the pixels
// of a painted editor; the automatic widths and heights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

// Each case is width, decimals, value and expected text. The width pads on the left, so {10, 3,
// 12.3456} gives four spaces before the six-character 12.346. Fixed point is kept only while the
// value shows a nonzero digit at D decimals and stays under a limit that shrinks as D grows. At D
// 2, -999999.99 stays fixed but -1e6 switches, and at D 8 even 1 switches. The scientific form
// puts a space where a minus would go. Anything needing a three-digit exponent, infinity or NaN
// gives eight stars.
TEST(FormatCellNumber, FixedPointWhileTheValueFitsItsDecimals) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int W, D;
        double X;
        const char* Text;
    };
    const Case cases[] = {
        {1, 3, 12.3456, "12.346"},
        {10, 3, 12.3456, "    12.346"},
        {1, 3, 0, "0.000"},
        {1, 3, 0.0004, " 4.0E-04"},  // below 0.001
        {1, 0, 1e10, " 1.0E+10"},    // above 999999999
        {1, 0, 999999999, "999999999"},
        {1, 0, 1, "1"},
        {1, 0, 0.5, " 5.0E-01"},
        {1, 1, 0.1, "0.1"},
        {1, 1, 0.09, " 9.0E-02"},
        {1, 1, 9999999.9, "9999999.9"},
        {1, 2, -999999.99, "-999999.99"},
        {1, 2, -1e6, "-1.0E+06"},
        {1, 4, 0.0001, "0.0001"},
        {1, 8, 0.99999999, "0.99999999"},
        {1, 8, 1e-8, "0.00000001"},
        {1, 8, 9e-9, " 9.0E-09"},
        {1, 8, 1, " 1.0E+00"},
        {1, 9, 1.5, " 1.5E+00"},  // 9, 10 and -1 are always scientific
        {1, 10, 1.5, " 1.5E+00"},
        {1, -1, 1.5, " 1.5E+00"},
        {10, -1, 12345.678, " 1.234567800E+04"},
        {1, 3, 1e150, "********"},  // three-digit exponent
        {1, -1, -1e-200, "********"},
        {1, 3, inf, "********"},
        {1, 3, std::nan(""), "********"},
    };
    // The streamed width, decimals and value name the failing case, since the table carries no
    // labels of its own.
    for (const Case& k : cases)
        EXPECT_EQ(TNTabEd::FormatCellNumber(k.W, k.D, k.X), k.Text)
            << k.W << " " << k.D << " " << k.X;
}

// FormatNumber reads negative decimals as scientific forms. With -1 it writes a four-digit
// exponent. With -2 it writes a two-digit exponent, which turns into eight stars once the exponent
// reaches 100. The mantissa's decimals grow with the width: 22 gives thirteen, while 1 and 7 give
// one.
TEST(FormatNumber, FixedScientificAndShortExponentForms) {
    // 3.25 shows as 3.3, right-aligned in six characters.
    EXPECT_EQ(TNTabEd::FormatNumber(6, 1, 3.25), "   3.3");
    EXPECT_EQ(TNTabEd::FormatNumber(22, -1, -1.5), "-1.5000000000000E+0000");
    EXPECT_EQ(TNTabEd::FormatNumber(1, -1, 2.0), " 2.0E+0000");
    EXPECT_EQ(TNTabEd::FormatNumber(7, -2, 2.0), " 2.0E+00");
    EXPECT_EQ(TNTabEd::FormatNumber(7, -2, 2e99), " 2.0E+99");
    EXPECT_EQ(TNTabEd::FormatNumber(7, -2, 2e100), "********");
}

// Builds an editor with no owner at 500 by 300, forces its handle and drains queued messages, so
// Paint and the canvas can be used at once; TearDown destroys it before the next test.
struct PaintFixture : ::testing::Test {
    std::unique_ptr<TNTabEd> ed;

    void SetUp() override {
        Headless::Instance();
        ed = std::make_unique<TNTabEd>(nullptr);
        ed->SetBounds(0, 0, 500, 300);
        ed->HandleNeeded();
        Application->ProcessMessages();
    }
    void TearDown() override { ed.reset(); }

    // Returns exactly the canvas calls of one Paint. The record is cleared after recording starts,
    // so earlier drawing is dropped. It is cleared again before recording stops, so the next
    // Record starts empty.
    std::vector<TCanvasCall> Record() {
        TCanvas* c = ed->Canvas();
        c->StartRecording();
        c->ClearCalls();
        ed->Paint();
        std::vector<TCanvasCall> calls = c->Calls();
        c->ClearCalls();
        c->StopRecording();
        return calls;
    }
    // The text call that writes into the grid cell; nullptr when there is none.
    static const TCanvasCall* TextIn(const std::vector<TCanvasCall>& Calls, TRect Cell) {
        // Args[0] and Args[1] are the left and top of the clip rectangle passed to TextRect. The
        // first call whose corner lies inside the cell, with the right and bottom edges excluded,
        // is the match, so a neighbour sharing an edge is not picked.
        for (const TCanvasCall& k : Calls)
            if (k.Op == "TextRect" && k.Args[0] >= Cell.Left && k.Args[1] >= Cell.Top &&
                k.Args[0] < Cell.Right && k.Args[1] < Cell.Bottom)
                return &k;
        return nullptr;
    }
    // Fails the test when the cell has no text but still returns a reference. The function-local
    // static empty call outlives the return, so callers can read its fields without a further
    // check.
    const TCanvasCall& Text(const std::vector<TCanvasCall>& Calls, int GridCol, int GridRow) {
        const TCanvasCall* k = TextIn(Calls, ed->CellRect(GridCol, GridRow));
        static TCanvasCall none;
        EXPECT_NE(k, nullptr) << "no text in grid cell " << GridCol << "," << GridRow;
        return k ? *k : none;
    }
};

// With the attribute row shown, data column c is grid column c+1 and data row r is grid row r, so
// SetElem(1, 1) lands in grid cell 2,1. Data texts are clipped to the whole cell and start 2
// pixels right and 1 down. Column 2's decimals of -1 make 1234.5 scientific.
TEST_F(PaintFixture, DataCellsShowTheirValuesInTheirColumnsForm) {
    ed->SetElem(1, 1, 12.3456);
    ed->SetDecPlaces(2, -1);
    ed->SetElem(2, 1, 1234.5);
    // Puts the current cell at grid 4,4, away from the cells checked here.
    ed->SetSelection(TGridRect{4, 4, 4, 4});
    auto calls = Record();
    const TRect r = ed->CellRect(2, 1);
    const TCanvasCall& k = Text(calls, 2, 1);
    EXPECT_EQ(k.Text, "12.346");
    EXPECT_EQ(k.Args, (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom, r.Left + 2, r.Top + 1}));
    EXPECT_EQ(Text(calls, 3, 1).Text, " 1.2E+03");
    EXPECT_EQ(Text(calls, 4, 2).Text, "0.000");

    // NumWidth pads every data text the way FormatCellNumber's width does, to ten characters here.
    ed->SetNumWidth(10);
    calls = Record();
    EXPECT_EQ(Text(calls, 2, 1).Text, "    12.346");
}

// The empty bit wins over not-a-number and leaves an empty text, while not-a-number alone shows
// -nan-. A nominal column shows the ID stored for the rounded value. Without one it shows a
// nominal: prefix with the plain number, as for 151 and 3. Ordinal columns use the same prefix
// form, and 1e300 appears as 1E300.
TEST_F(PaintFixture, StatesAndCategoricalColumnsChooseTheText) {
    ed->SetCellState(1, 1, cstEmpty | cstNaN);
    ed->SetCellState(1, 2, cstNaN);
    ed->Data->SetMScaleType(3, mstNominal);
    ed->Data->SetNominalID(3, 2, "medium");
    ed->SetElem(3, 1, 2.5);  // halves go to the even ordinal
    ed->SetElem(3, 2, 151);
    ed->SetElem(3, 3, 3);
    ed->Data->SetMScaleType(2, mstOrdinal);
    ed->SetElem(2, 1, 1e300);
    auto calls = Record();
    EXPECT_EQ(Text(calls, 2, 1).Text, "");
    EXPECT_EQ(Text(calls, 2, 2).Text, "-nan-");
    EXPECT_EQ(Text(calls, 4, 1).Text, "medium");
    EXPECT_EQ(Text(calls, 4, 2).Text, "nominal:151");
    EXPECT_EQ(Text(calls, 4, 3).Text, "nominal:3");
    EXPECT_EQ(Text(calls, 3, 1).Text, "ordinal:1E300");
}

// Grid column is data column plus one. Mark A, mark B and both marks each have their own font
// colour and bold. A selected cell takes the range selection's foreground and background; a marked
// selected cell changes only its background.
TEST_F(PaintFixture, MarksAndTheSelectionColourTheCells) {
    ed->SetCellState(2, 1, cstMarkA);
    ed->SetCellState(3, 1, cstMarkB);
    ed->SetCellState(1, 2, cstMarkA | cstMarkB);
    ed->SetCellState(2, 3, cstMarkB);
    ed->SetSelection(TGridRect{2, 3, 3, 4});  // data columns 1..2, rows 3..4
    struct Case {
        int C, R;
        TColor Font, Brush;
        bool Bold;
    };
    const TColor win = ed->Color(), selBG = ed->ColorRangeSelBG();
    const Case cases[] = {
        {1, 1, ed->ColorNormal(), win, false},
        {2, 1, ed->ColorMarkedA(), win, true},
        {3, 1, ed->ColorMarkedB(), win, true},
        {1, 2, ed->ColorMarkedBoth(), win, true},
        {1, 3, ed->ColorRangeSelFG(), selBG, false},
        {2, 3, ed->ColorMarkedB(), selBG, true},  // the mark keeps its colour when selected
        {2, 4, ed->ColorRangeSelFG(), selBG, false},
    };
    auto calls = Record();
    for (const Case& k : cases) {
        const TCanvasCall& t = Text(calls, k.C + 1, k.R);
        EXPECT_EQ(t.FontColor, k.Font) << k.C << "," << k.R;
        EXPECT_EQ(t.BrushColor, k.Brush) << k.C << "," << k.R;
        EXPECT_EQ(t.FontStyle.contains(fsBold), k.Bold) << k.C << "," << k.R;
    }
    // Without bold marks the mark colour stays but bold goes, checked on data cell 2,1, which has
    // mark A.
    ed->SetBoldMarks(false);
    calls = Record();
    EXPECT_FALSE(Text(calls, 3, 1).FontStyle.contains(fsBold));
}

// The handler gets data indices, here data 2,3 in grid cell 3,3. It also gets the text, colours
// and style already worked out, and whatever it writes back is what TextRect draws. seen staying
// at 1 shows the cell is rendered once per paint.
TEST_F(PaintFixture, TheRenderEventHasTheLastWord) {
    ed->SetElem(2, 3, 5);
    int seen = 0;
    ed->OnBeforeRenderCell = [&](TObject* Sender, int c, int r, std::string& Text, TColor& Fg,
                                 TColor& Bg, TFontStyles& Style) {
        EXPECT_EQ(Sender, ed.get());
        if (c != 2 || r != 3) return;
        ++seen;
        EXPECT_EQ(Text, "5.000");
        Text = "five";
        Fg = clLime;
        Bg = clYellow;
        Style = TFontStyles{fsItalic};
    };
    auto calls = Record();
    const TCanvasCall& t = Text(calls, 3, 3);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(t.Text, "five");
    EXPECT_EQ(t.FontColor, clLime);
    EXPECT_EQ(t.BrushColor, clYellow);
    EXPECT_EQ(t.FontStyle, TFontStyles{fsItalic});
}

// Names go into the heading row and column, and row attributes into grid column 1. The headings of
// the current cell's column and row get the selected colour and bold. Each heading is clipped to
// the cell inset by 1 on three sides and 3 on the right, and starts 3 pixels in. Row names sit 1
// pixel higher than the other headings, as Dy shows.
TEST_F(PaintFixture, HeadingsOfTheCurrentColumnAndRowStandOut) {
    for (int c = 1; c <= 3; ++c) ed->SetColName(c, "col" + std::to_string(c));
    for (int r = 1; r <= 4; ++r) {
        ed->SetRowName(r, "row" + std::to_string(r));
        // Row attributes become 10, 20, 30 and 40, so grid cell 1,2 must read 20.
        ed->SetRowAttrib(r, uint8_t(10 * r));
    }
    ed->SetSelection(TGridRect{3, 2, 4, 3});  // current column: data 2, current row: data 2
    auto calls = Record();
    struct Case {
        int GridCol, GridRow;
        const char* Text;
        bool Current;
        int Dy;  // text's offset below the inset cell's top
    };
    const Case cases[] = {
        {3, 0, "col2", true, 1}, {2, 0, "col1", false, 1}, {4, 0, "col3", false, 1},
        {0, 2, "row2", true, 0}, {0, 3, "row3", false, 0}, {1, 2, "20", true, 1},
        {1, 4, "40", false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Text);
        const TRect r = ed->CellRect(k.GridCol, k.GridRow);
        const TCanvasCall& t = Text(calls, k.GridCol, k.GridRow);
        EXPECT_EQ(t.Text, k.Text);
        EXPECT_EQ(t.Args, (std::vector<int>{r.Left + 1, r.Top + 1, r.Right - 3, r.Bottom - 1,
                                            r.Left + 3, r.Top + 1 + k.Dy}));
        EXPECT_EQ(t.FontColor, k.Current ? ed->ColorSelected() : ed->ColorNormal());
        EXPECT_EQ(t.FontStyle.contains(fsBold), k.Current);
    }
    // Turning bold heads off drops only the bold; the selected colour remains.
    ed->SetBoldSelHeads(false);
    calls = Record();
    EXPECT_FALSE(Text(calls, 3, 0).FontStyle.contains(fsBold));
    EXPECT_EQ(Text(calls, 3, 0).FontColor, ed->ColorSelected());
}

// Showing the attribute column adds grid row 1 for column attributes, so both offsets are 1. Grid
// column 1 holds row attributes under the heading Attrib, and grid row 1 holds column attributes
// after the label Attribute. The cell where both meet draws no text. The corner shows the current
// cell as data column:row, 2:3 for grid 3,4, drawn 3 pixels in and 2 down on the window colour.
TEST_F(PaintFixture, TheAttributeLinesAndTheCornerHaveTheirTexts) {
    ed->SetColAttrib(1, 7);
    ed->SetAttribColVisible(true);
    ed->SetSelection(TGridRect{3, 4, 3, 4});  // data column 2, row 3
    auto calls = Record();
    EXPECT_EQ(Text(calls, 1, 0).Text, "Attrib");
    EXPECT_EQ(Text(calls, 0, 1).Text, "Attribute");
    EXPECT_EQ(TextIn(calls, ed->CellRect(1, 1)), nullptr);  // between the two lines: blank
    EXPECT_EQ(Text(calls, 2, 1).Text, "7");
    EXPECT_EQ(Text(calls, 2, 1).FontColor, ed->ColorNormal());
    EXPECT_EQ(Text(calls, 3, 1).FontColor, ed->ColorSelected());
    const TRect corner = ed->CellRect(0, 0);
    const TCanvasCall& t = Text(calls, 0, 0);
    EXPECT_EQ(t.Text, "2:3");
    EXPECT_EQ(t.Args, (std::vector<int>{corner.Left, corner.Top, corner.Right, corner.Bottom,
                                        corner.Left + 3, corner.Top + 2}));
    EXPECT_EQ(t.BrushColor, clWindow);
    EXPECT_EQ(t.FontColor, ed->ColorNormal());

    // Without the attribute column the same data cell is one grid column further left.
    ed->SetAttribRowVisible(false);
    // With both offsets 0, grid and data indices agree, so grid 2,3 is again data 2:3, and the
    // heading over data column 1 is its empty name.
    ed->SetAttribColVisible(false);
    ed->SetSelection(TGridRect{2, 3, 2, 3});
    calls = Record();
    EXPECT_EQ(Text(calls, 0, 0).Text, "2:3");
    EXPECT_EQ(Text(calls, 1, 0).Text, "");  // the name of data column 1
}

// Samples pixels inside cells, clear of their right and bottom edges. A plain cell is window
// coloured, the selected grid cell 3,2 has the range selection background, and the row name cell
// has the button face colour. ColorToRGB turns system colours into plain RGB before comparing.
TEST_F(PaintFixture, ThePixelsShowSelectionMarksAndHeadings) {
    ed->SetElem(1, 1, 888.888);
    ed->SetCellState(1, 1, cstMarkA);
    ed->SetSelection(TGridRect{3, 2, 3, 2});
    ed->Repaint();
    auto pixel = [&](int x, int y) { return ColorToRGB(ed->Canvas()->Pixels(x, y)); };
    const TRect plain = ed->CellRect(4, 3), selected = ed->CellRect(3, 2),
                fixed = ed->CellRect(0, 3);
    EXPECT_EQ(pixel(plain.Right - 3, plain.Bottom - 3), ColorToRGB(clWindow));
    EXPECT_EQ(pixel(selected.Right - 3, selected.Bottom - 3), ed->ColorRangeSelBG());
    EXPECT_EQ(pixel(fixed.Right - 4, fixed.Bottom - 3), ColorToRGB(clBtnFace));
    // The marked text is drawn in red: its darkest pixel is mostly red.
    const TRect marked = ed->CellRect(2, 1);
    int reddest = 0;
    for (int y = marked.Top; y < marked.Bottom; ++y)
        for (int x = marked.Left; x < marked.Right; ++x) {
            TColor p = pixel(x, y);
            // TColor keeps red in the low byte, then green, then blue. The score is red minus the
            // larger of the other two, so only a strongly red pixel passes 150.
            int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            reddest = std::max(reddest, r - std::max(g, b));
        }
    EXPECT_GT(reddest, 150);
}

// AutoColWidth returns the widest text plus 8 plus its third argument, at least 4, and stores it
// as the column's width. AutoRowHeight gives the sample text's height plus 2 plus its second
// argument, at least 8, and stores it too. For the name column the probe text sets the width until
// a row name is wider. The extra 3 makes the long name's column 11 wider than its text.
TEST_F(PaintFixture, WidthsAndHeightsFitTheTexts) {
    TCanvas* c = ed->Canvas();
    c->SetFont(ed->Font());
    const int probe = c->TextWidth("999:9999");
    EXPECT_EQ(ed->AutoColWidth(0, true, 0), probe + 8);
    EXPECT_EQ(ed->GetColWidths(0), probe + 8);
    ed->SetRowName(2, "a rather long row name");
    EXPECT_EQ(ed->AutoColWidth(0, true, 3), c->TextWidth("a rather long row name") + 11);
    // Column -1 is the row attribute column. With headings its title Attrib is the widest text;
    // without them the widest value text, 255, is.
    EXPECT_EQ(ed->AutoColWidth(-1, true, 0), c->TextWidth("Attrib") + 8);
    EXPECT_EQ(ed->AutoColWidth(-1, false, 0), c->TextWidth("255") + 8);
    EXPECT_EQ(ed->GetColWidths(-1), c->TextWidth("255") + 8);

    ed->SetElem(2, 3, 1e150);
    ed->SetColName(2, "x");
    // 1e150 shows as eight stars at three decimals. The column name counts only when headings are
    // included and it is wider.
    EXPECT_EQ(ed->AutoColWidth(2, true, 0), c->TextWidth("********") + 8);
    ed->SetColName(2, "a much longer column name");
    EXPECT_EQ(ed->AutoColWidth(2, false, 0), c->TextWidth("********") + 8);
    EXPECT_EQ(ed->AutoColWidth(2, true, 0), c->TextWidth("a much longer column name") + 8);
    EXPECT_EQ(ed->AutoColWidth(7, true, -20), 4);  // no such column: at least 4

    const int h = c->TextHeight("9GMg\u00DC$\u00A7[{|");
    EXPECT_EQ(ed->AutoRowHeight(0, 2), h + 4);
    EXPECT_EQ(ed->GetRowHeights(0), h + 4);
    EXPECT_EQ(ed->AutoRowHeight(3, 0), h + 2);
    EXPECT_EQ(ed->GetRowHeights(3), h + 2);
    EXPECT_EQ(ed->AutoRowHeight(-1, 0), h + 2);  // the attribute row is hidden: no row
    EXPECT_EQ(ed->AutoRowHeight(1, -100), 8);

    // With optimized heights, a paint sets the default row height to the fitted height, h plus 4,
    // at least 8.
    ed->SetOptimizeRowHeight(true);
    ed->Paint();
    EXPECT_EQ(ed->DefaultRowHeight(), std::max(8, h + 4));
}

// The default width applies to data columns only. The name column keeps its 80 and the attribute
// column the 40 just set, and each of the two setters raises one layout event.
TEST_F(PaintFixture, TheDefaultWidthKeepsTheHeadingColumns) {
    int layouts = 0;
    ed->OnLayoutChanged = [&](TObject*) { ++layouts; };
    ed->SetColWidths(-1, 40);
    ed->SetDefaultColWidth(50);
    EXPECT_EQ(ed->GetColWidths(0), 80);
    EXPECT_EQ(ed->GetColWidths(-1), 40);
    EXPECT_EQ(ed->GetColWidths(3), 50);
    EXPECT_EQ(layouts, 2);
}

}  // namespace
