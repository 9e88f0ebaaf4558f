// SPDX-License-Identifier: MIT
// The table editor's model: construction, the grid/table mapping with both offsets, size
// changes and what follows the columns, names, attributes, decimal places, marks, the
// change events with their suppression, sorting and finding, and other tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

// Same setup as the paint fixture, but named Ed, because error messages carry the component's
// name. The helpers read values, decimals, widths and names by data index from 1 to the current
// count, so they follow every resize.
struct EditorFixture : ::testing::Test {
    std::unique_ptr<TNTabEd> ed;

    void SetUp() override {
        Headless::Instance();
        ed = std::make_unique<TNTabEd>(nullptr);
        ed->SetName("Ed");
        ed->SetBounds(0, 0, 500, 300);
        ed->HandleNeeded();
        Application->ProcessMessages();
    }
    void TearDown() override { ed.reset(); }

    // Column c's values from row 1 down.
    std::vector<double> ColumnValues(int c) {
        std::vector<double> v;
        for (int r = 1; r <= ed->NrOfRows(); ++r) v.push_back(ed->GetElem(c, r));
        return v;
    }
    std::vector<double> RowValues(int r) {
        std::vector<double> v;
        for (int c = 1; c <= ed->NrOfColumns(); ++c) v.push_back(ed->GetElem(c, r));
        return v;
    }
    std::vector<int> DecPlaces() {
        std::vector<int> v;
        for (int c = 1; c <= ed->NrOfColumns(); ++c) v.push_back(ed->GetDecPlaces(c));
        return v;
    }
    std::vector<int> Widths() {
        std::vector<int> v;
        for (int c = 1; c <= ed->NrOfColumns(); ++c) v.push_back(ed->GetColWidths(c));
        return v;
    }
    std::vector<std::string> ColNames() {
        std::vector<std::string> v;
        for (int c = 1; c <= ed->NrOfColumns(); ++c) v.push_back(ed->GetColName(c));
        return v;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> v;
        for (int r = 1; r <= ed->NrOfRows(); ++r) v.push_back(ed->GetRowName(r));
        return v;
    }
};

// How often each change event fired.
struct Counts {
    // Event counts in the order change, heading, attribute, layout, cell state, setup. The
    // defaulted == and the stream operator let EXPECT_EQ compare and print them.
    int Change = 0, Heading = 0, Attrib = 0, Layout = 0, CellSt = 0, Setup = 0;
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{change " << c.Change << ", heading " << c.Heading << ", attrib " << c.Attrib
              << ", layout " << c.Layout << ", cellst " << c.CellSt << ", setup " << c.Setup << "}";
}

// The handlers keep a reference to C, so C must outlive E unless the handlers are replaced first.
// Each call overwrites any handlers set earlier.
void CountEvents(TNTabEd& E, Counts& C) {
    E.OnChange = [&](TObject*) { ++C.Change; };
    E.OnHeadingChanged = [&](TObject*) { ++C.Heading; };
    E.OnAttributeChanged = [&](TObject*) { ++C.Attrib; };
    E.OnLayoutChanged = [&](TObject*) { ++C.Layout; };
    E.OnCellStateChanged = [&](TObject*) { ++C.CellSt; };
    E.OnChangeSetup = [&](TObject*) { ++C.Setup; };
}

// Three data columns and four rows give a five by five grid. The name column, the attribute column
// and the heading row are fixed. Every data column has 3 decimals, and indices outside 1..3 read
// 0.
TEST_F(EditorFixture, ANewEditorShowsThreeColumnsAndFourRowsOfZeros) {
    EXPECT_EQ(ed->NrOfColumns(), 3);
    EXPECT_EQ(ed->NrOfRows(), 4);
    EXPECT_EQ(ed->ColCount(), 5);
    EXPECT_EQ(ed->RowCount(), 5);
    EXPECT_EQ(ed->FixedCols(), 2);
    EXPECT_EQ(ed->FixedRows(), 1);
    EXPECT_EQ(ed->ColWidths(0), 80);
    EXPECT_EQ(ed->ColWidths(1), 32);
    EXPECT_EQ(ed->DefaultRowHeight(), 24);
    EXPECT_TRUE(ed->AttribRowVisible());
    EXPECT_FALSE(ed->AttribColVisible());
    EXPECT_FALSE(ed->SuppressPaint());
    EXPECT_FALSE(ed->ExtMatAssigned());
    EXPECT_EQ(ed->Color(), clWindow);
    EXPECT_EQ(ed->FixedColor(), clBtnFace);
    EXPECT_EQ(ed->ColorNormal(), TColor(0x002000));
    EXPECT_EQ(ed->ColorRangeSelBG(), TColor(0xF8E8E0));
    EXPECT_EQ(ed->NumWidth(), 1);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(ed->GetDecPlaces(c), 3);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(ed->GetElem(c, r), 0.0);
            EXPECT_EQ(ed->GetCellState(c, r), 0);
        }
    }
    EXPECT_EQ(ed->GetDecPlaces(0), 0);
    EXPECT_EQ(ed->GetDecPlaces(4), 0);
}

// A visible attribute row adds one fixed grid column, and a visible attribute column adds one
// fixed grid row. Each grid count is the data count plus the offset plus one heading line. The
// last case returns to the starting state, showing that switching back restores the layout.
// LeftCol and TopRow report data index 1 throughout.
TEST_F(EditorFixture, TheOffsetsFollowTheAttributeColumnAndRow) {
    struct Case {
        bool AttribRow, AttribCol;
        int ColOffset, RowOffset;
    };
    const Case cases[] = {{true, false, 1, 0},
                          {false, false, 0, 0},
                          {false, true, 0, 1},
                          {true, true, 1, 1},
                          {true, false, 1, 0}};
    ed->Redimension(4, 6);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.AttribRow) + "/" + std::to_string(k.AttribCol));
        ed->SetAttribRowVisible(k.AttribRow);
        ed->SetAttribColVisible(k.AttribCol);
        EXPECT_EQ(ed->FixedCols(), 1 + k.ColOffset);
        EXPECT_EQ(ed->FixedRows(), 1 + k.RowOffset);
        EXPECT_EQ(ed->ColCount(), 4 + k.ColOffset + 1);
        EXPECT_EQ(ed->RowCount(), 6 + k.RowOffset + 1);
        // The data indices of the first scrolled cell, and of the grid's current cell.
        EXPECT_EQ(ed->LeftCol(), 1);
        EXPECT_EQ(ed->TopRow(), 1);
    }
}

// Widths belong to data columns, not grid columns. Hiding the attribute row reads its width as 0
// and shifts data column 1 to grid column 1 with its 41. A width set while the row is hidden is
// dropped, so 30 comes back. Row heights shift with their rows: after showing the attribute
// column, the 17 set at index 2 is found at 3, and it is back at 2 once hidden.
TEST_F(EditorFixture, WidthsAndHeightsShiftWithTheAttributeLines) {
    ed->SetColWidths(0, 70);
    ed->SetColWidths(-1, 30);
    for (int c = 1; c <= 3; ++c) ed->SetColWidths(c, 40 + c);
    ed->SetAttribRowVisible(false);
    EXPECT_EQ(ed->GetColWidths(-1), 0);
    EXPECT_EQ(ed->GetColWidths(0), 70);
    EXPECT_EQ(Widths(), (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(ed->ColWidths(1), 41);  // data column 1 is grid column 1 now
    ed->SetColWidths(-1, 99);         // hidden: nothing stored
    ed->SetAttribRowVisible(true);
    EXPECT_EQ(ed->GetColWidths(-1), 30);
    EXPECT_EQ(Widths(), (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(ed->ColWidths(2), 41);

    ed->SetRowHeights(0, 30);
    ed->SetRowHeights(2, 17);  // data row 2
    ed->SetAttribColVisible(true);
    EXPECT_EQ(ed->GetRowHeights(1), 30);  // the attribute row takes the name row's height
    EXPECT_EQ(ed->GetRowHeights(3), 17);  // data row 2 moved down with its height
    ed->SetAttribColVisible(false);
    EXPECT_EQ(ed->GetRowHeights(2), 17);
}

// Grid {2,1,3,3} covers data columns 1..2 and rows 1..3. With column offset 0 and row offset 1,
// the same data is grid {1,2,2,4}.
TEST_F(EditorFixture, TheSelectionStaysOnItsDataWhenTheAttributeLinesChange) {
    ed->SetSelection(TGridRect{2, 1, 3, 3});  // data columns 1..2, rows 1..3
    ed->SetAttribRowVisible(false);
    ed->SetAttribColVisible(true);
    EXPECT_EQ(ed->Selection(), (TGridRect{1, 2, 2, 4}));
}

// Added columns copy the last column's decimals and width, so growing from 3 to 5 columns gives
// columns 4 and 5 decimals 1 and width 77. Removed columns take theirs away, and counts below 1
// clamp to 1. A resize called on Data is followed too; its new columns copy column 1's 3.
TEST_F(EditorFixture, NewColumnsTakeTheLastColumnsWidthAndDecimals) {
    ed->SetDecPlaces(3, 1);
    ed->SetColWidths(3, 77);
    ed->SetNrOfColumns(5);
    EXPECT_EQ(DecPlaces(), (std::vector<int>{3, 3, 1, 1, 1}));
    EXPECT_EQ(Widths()[3], 77);
    EXPECT_EQ(Widths()[4], 77);
    ed->SetNrOfColumns(2);
    EXPECT_EQ(DecPlaces(), (std::vector<int>{3, 3}));
    EXPECT_EQ(ed->ColCount(), 4);
    ed->SetNrOfColumns(0);
    ed->SetNrOfRows(-3);
    EXPECT_EQ(ed->NrOfColumns(), 1);
    EXPECT_EQ(ed->NrOfRows(), 1);
    EXPECT_EQ(ed->ColCount(), 3);
    EXPECT_EQ(ed->RowCount(), 2);
    // A resize made on the table directly is followed as well.
    ed->Data->Resize(4, 9);
    EXPECT_EQ(ed->ColCount(), 6);
    EXPECT_EQ(ed->RowCount(), 10);
    EXPECT_EQ(ed->GetDecPlaces(4), 3);
}

// MaxCells rows already exceed the limit with 3 columns, as MaxCells columns do with 4 rows. So
// each call throws EKovoNTabedError naming the component, and the sizes, decimals and the value at
// 2,2 stay as before.
TEST_F(EditorFixture, ARefusedSizeRaisesAndChangesNothing) {
    ed->SetElem(2, 2, 5);
    const int64_t tooMany = TDataTable::MaxCells;  // 3 columns of that many rows
    for (auto op : std::vector<std::function<void()>>{
             [&] { ed->SetNrOfRows(int(tooMany)); },
             [&] { ed->SetNrOfColumns(int(tooMany)); },
             [&] { ed->Redimension(2, int(tooMany)); },
         }) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const EKovoNTabedError& e) {
            EXPECT_EQ(e.Message(), "Component \"Ed\": not enough memory on heap");
        }
        EXPECT_EQ(ed->NrOfColumns(), 3);
        EXPECT_EQ(ed->NrOfRows(), 4);
        EXPECT_EQ(ed->ColCount(), 5);
        EXPECT_EQ(ed->RowCount(), 5);
        EXPECT_EQ(DecPlaces().size(), 3u);
        EXPECT_EQ(ed->GetElem(2, 2), 5);
    }
}

// An inserted column is empty and unnamed and copies the last column's decimals and width, 2 and
// 70 here. Existing columns keep theirs as they shift. Index 4 of 3 columns appends, while 0, 6
// and 5 of 4 columns change nothing. MirrorColumns reverses names and decimals together. None of
// these structural calls raises an event; only SetDecPlaces gives one layout event.
TEST_F(EditorFixture, InsertedAndRemovedColumnsKeepDecimalsAndWidthsWithTheirColumns) {
    for (int c = 1; c <= 3; ++c) {
        ed->SetDecPlaces(c, c - 1);
        ed->SetColWidths(c, 50 + 10 * (c - 1));
        ed->SetElem(c, 1, c);
        ed->SetColName(c, "c" + std::to_string(c));
    }
    Counts n;
    CountEvents(*ed, n);
    ed->InsertColumn(2);
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"c1", "", "c2", "c3"}));
    EXPECT_EQ(RowValues(1), (std::vector<double>{1, 0, 2, 3}));
    EXPECT_EQ(DecPlaces(), (std::vector<int>{0, 2, 1, 2}));
    EXPECT_EQ(Widths(), (std::vector<int>{50, 70, 60, 70}));
    ed->RemoveColumn(1);
    EXPECT_EQ(DecPlaces(), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(Widths(), (std::vector<int>{70, 60, 70}));
    ed->InsertColumn(4);  // appends
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"", "c2", "c3", ""}));
    ed->SetDecPlaces(4, 5);
    ed->MirrorColumns();
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"", "c3", "c2", ""}));
    EXPECT_EQ(DecPlaces(), (std::vector<int>{5, 2, 1, 2}));
    ed->InsertColumn(0);
    ed->InsertColumn(6);
    ed->RemoveColumn(5);
    EXPECT_EQ(ed->NrOfColumns(), 4);
    EXPECT_EQ(n, (Counts{0, 0, 0, 1, 0, 0}));  // only the SetDecPlaces
}

// Heights and names travel with their rows. InsertRow(1) moves data row 2's 40 and name to row 3,
// and the old row 1's 24 to row 2. NrOfRows+1 appends. Mirroring 5 rows swaps rows 2 and 4. The
// last remaining row is not removed.
TEST_F(EditorFixture, InsertedAndRemovedRowsKeepTheirHeights) {
    ed->SetRowHeights(2, 40);  // data row 2
    ed->SetRowName(2, "two");
    ed->InsertRow(1);
    EXPECT_EQ(ed->GetRowName(3), "two");
    EXPECT_EQ(ed->GetRowHeights(3), 40);
    EXPECT_EQ(ed->GetRowHeights(2), 24);
    ed->InsertRow(ed->NrOfRows() + 1);
    EXPECT_EQ(ed->NrOfRows(), 6);
    ed->RemoveRow(1);
    EXPECT_EQ(ed->GetRowHeights(2), 40);
    ed->MirrorRows();
    EXPECT_EQ(ed->GetRowName(4), "two");
    EXPECT_EQ(ed->GetRowHeights(4), 40);
    EXPECT_EQ(ed->GetRowHeights(2), 24);

    ed->SetNrOfRows(1);
    ed->RemoveRow(1);
    EXPECT_EQ(ed->NrOfRows(), 1);
}

// Names are cut to 50 characters, not bytes, so sixty two-byte ä keep 100 bytes. Names and
// attributes outside the table are ignored and read empty or 0. Decimals clamp to -1..10. Each
// in-range SetDecPlaces raises a layout event even when the stored value does not change, giving
// 5; the calls for columns 0 and 4 raise none.
TEST_F(EditorFixture, NamesAttributesAndDecimalPlacesAreCutAndClamped) {
    Counts n;
    CountEvents(*ed, n);
    ed->SetColName(1, std::string(60, 'x'));
    EXPECT_EQ(ed->GetColName(1), std::string(50, 'x'));
    std::string umlauts;
    for (int i = 0; i < 60; ++i) umlauts += "\u00E4";
    ed->SetRowName(1, umlauts);
    EXPECT_EQ(ed->GetRowName(1).size(), 100u);  // 50 two-byte characters
    ed->SetColName(4, "out");
    ed->SetRowName(0, "out");
    EXPECT_EQ(ed->GetColName(4), "");
    EXPECT_EQ(ed->GetRowName(0), "");

    ed->SetColAttrib(2, 200);
    ed->SetRowAttrib(4, 7);
    ed->SetRowAttrib(5, 7);
    EXPECT_EQ(ed->GetColAttrib(2), 200);
    EXPECT_EQ(ed->GetRowAttrib(4), 7);
    EXPECT_EQ(ed->GetRowAttrib(5), 0);

    struct Case {
        int Dp, Stored;
    };
    for (Case k : {Case{-5, -1}, Case{-1, -1}, Case{0, 0}, Case{10, 10}, Case{12, 10}}) {
        ed->SetDecPlaces(1, k.Dp);
        EXPECT_EQ(ed->GetDecPlaces(1), k.Stored) << k.Dp;
    }
    ed->SetDecPlaces(0, 5);
    ed->SetDecPlaces(4, 5);
    EXPECT_EQ(n, (Counts{0, 2, 2, 5, 0, 0}));
}

// Cases run one after another on the same editor, so each sees the state the earlier ones left,
// such as the 2x2 table after Redimension. Editor-level SetElem, Fill and InsertRow raise nothing,
// while the same kind of calls on Data raise change or setup events. A mark outside the table and
// a width for column 9 still report, but an unchanged colour does not. The whole list runs twice
// on a fresh editor, and with painting suppressed every count must stay zero.
TEST_F(EditorFixture, EachChangeReportsItsOwnEventAndNothingWhileSuppressed) {
    struct Case {
        const char* Name;
        std::function<void(TNTabEd&)> Op;
        Counts Expected;
    };
    const std::vector<Case> cases = {
        {"SetElem", [](TNTabEd& e) { e.SetElem(1, 1, 2); }, {}},
        {"Fill", [](TNTabEd& e) { e.Fill(2); }, {}},
        {"SetCellState", [](TNTabEd& e) { e.SetCellState(1, 1, cstNaN); }, {0, 0, 0, 0, 1, 0}},
        {"SetIsEmpty", [](TNTabEd& e) { e.SetIsEmpty(1, 1, true); }, {0, 0, 0, 0, 1, 0}},
        {"mark outside", [](TNTabEd& e) { e.SetElemMarkedA(9, 9, true); }, {0, 0, 0, 0, 1, 0}},
        {"MarkAllElemsB", [](TNTabEd& e) { e.MarkAllElemsB(); }, {0, 0, 0, 0, 1, 0}},
        {"ExchangeMarkings", [](TNTabEd& e) { e.ExchangeMarkings(); }, {0, 0, 0, 0, 1, 0}},
        {"SetColName", [](TNTabEd& e) { e.SetColName(1, "a"); }, {0, 1, 0, 0, 0, 0}},
        {"SetRowAttrib", [](TNTabEd& e) { e.SetRowAttrib(1, 3); }, {0, 0, 1, 0, 0, 0}},
        {"SetDecPlaces", [](TNTabEd& e) { e.SetDecPlaces(1, 2); }, {0, 0, 0, 1, 0, 0}},
        {"SetComment", [](TNTabEd& e) { e.SetComment("c"); }, {1, 0, 0, 0, 0, 0}},
        {"SetNrOfColumns", [](TNTabEd& e) { e.SetNrOfColumns(6); }, {0, 0, 0, 0, 0, 1}},
        {"same NrOfRows", [](TNTabEd& e) { e.SetNrOfRows(4); }, {}},
        {"Redimension", [](TNTabEd& e) { e.Redimension(2, 2); }, {0, 0, 0, 0, 0, 1}},
        {"InsertRow", [](TNTabEd& e) { e.InsertRow(1); }, {}},
        {"table SetElem", [](TNTabEd& e) { e.Data->SetElem(1, 1, 3); }, {1, 0, 0, 0, 0, 0}},
        {"table SetColName", [](TNTabEd& e) { e.Data->SetColName(1, "t"); }, {0, 0, 0, 0, 0, 1}},
        {"NumWidth 21", [](TNTabEd& e) { e.SetNumWidth(21); }, {0, 0, 0, 1, 0, 0}},
        {"same colour", [](TNTabEd& e) { e.SetColorNormal(e.ColorNormal()); }, {}},
        {"new colour", [](TNTabEd& e) { e.SetColorMarkedA(clLime); }, {0, 0, 0, 1, 0, 0}},
        {"ColorBackground", [](TNTabEd& e) { e.SetColorBackground(clYellow); }, {}},
        {"BoldMarks", [](TNTabEd& e) { e.SetBoldMarks(false); }, {0, 0, 0, 1, 0, 0}},
        {"SetColWidths", [](TNTabEd& e) { e.SetColWidths(9, 20); }, {0, 0, 0, 1, 0, 0}},
        {"Clear", [](TNTabEd& e) { e.Clear(); }, {1, 0, 0, 0, 0, 0}},
        {"FillMarkedCells",
         [](TNTabEd& e) {
             e.Data->SetCellState(1, 1, cstMarkB);
             e.FillMarkedCells(1, cstMarkB);
         },
         {1, 0, 0, 0, 0, 0}},
        {"SortRows",
         [](TNTabEd& e) { e.SortRows(1, true, 1, 1, 9, 9, false); },
         {1, 0, 0, 0, 0, 0}},
        {"SortColNames", [](TNTabEd& e) { e.SortColNames(true, 1, 1, 9, 9); }, {1, 1, 1, 0, 0, 0}},
    };
    for (bool suppressed : {false, true}) {
        ed = std::make_unique<TNTabEd>(nullptr);
        ed->SetBounds(0, 0, 400, 200);
        ed->SetSuppressPaint(suppressed);
        Counts total, expectedTotal;
        CountEvents(*ed, total);
        for (const Case& k : cases) {
            Counts before = total;
            k.Op(*ed);
            Counts d{total.Change - before.Change, total.Heading - before.Heading,
                     total.Attrib - before.Attrib, total.Layout - before.Layout,
                     total.CellSt - before.CellSt, total.Setup - before.Setup};
            EXPECT_EQ(d, suppressed ? Counts{} : k.Expected) << k.Name;
        }
    }
}

// While suppressed, none of the batch's changes draws, even after queued messages are handled.
// Switching suppression off draws at once, before any further message processing.
TEST_F(EditorFixture, ABatchWithPaintingSuppressedPaintsOnceAtTheEnd) {
    ed->Canvas()->StartRecording();
    ed->SetSuppressPaint(true);
    ed->Canvas()->ClearCalls();
    ed->SetNrOfColumns(8);
    ed->SetColName(1, "n");
    ed->MarkAllElemsA();
    ed->SetDecPlaces(2, 0);
    ed->InsertRow(2);
    ed->Clear();
    Application->ProcessMessages();
    EXPECT_TRUE(ed->Canvas()->Calls().empty());
    ed->SetSuppressPaint(false);
    EXPECT_FALSE(ed->Canvas()->Calls().empty());
    ed->Canvas()->StopRecording();
}

// Suppression stops painting and change events but not progress. Sorting rows 1..4 reports 50 and
// 100 with the editor as sender.
TEST_F(EditorFixture, ProgressIsPassedOnEvenWhileSuppressed) {
    std::vector<int> percents;
    ed->OnPercentDone = [&](TObject* Sender, int p) {
        EXPECT_EQ(Sender, ed.get());
        percents.push_back(p);
    };
    ed->SetSuppressPaint(true);
    ed->SortRows(1, true, 1, 1, 3, 4, false);
    EXPECT_EQ(percents, (std::vector<int>{50, 100}));
}

// Counts, row and column queries, and ExchangeMarkings all look at both marks, and row queries
// outside 1..4 are false. InvertCellStates flips one bit in every cell, so doing it twice returns
// 3,4 to empty only. A set not-a-number bit makes a cell no number. UnMarkAllElems clears the mark
// bits and keeps the rest.
TEST_F(EditorFixture, MarksAreCountedAndQueriedByRowAndColumn) {
    ed->SetElemMarkedB(2, 3, true);
    ed->SetElemMarkedA(1, 1, true);
    ed->SetElemMarkedA(1, 3, true);
    EXPECT_EQ(ed->NrOfMarkedDataA(), 2);
    EXPECT_EQ(ed->NrOfMarkedDataB(), 1);
    EXPECT_TRUE(ed->IfRowMarked(3));
    EXPECT_FALSE(ed->IfRowMarked(2));
    EXPECT_FALSE(ed->IfRowMarked(0));
    EXPECT_FALSE(ed->IfRowMarked(5));
    EXPECT_TRUE(ed->IfColumnMarked(2));  // only mark B
    EXPECT_FALSE(ed->IfColumnMarked(3));
    EXPECT_TRUE(ed->IfAnyMarked());

    ed->ExchangeMarkings();
    EXPECT_TRUE(ed->GetElemMarkedA(2, 3));
    EXPECT_TRUE(ed->GetElemMarkedB(1, 1));
    ed->SetIsEmpty(3, 4, true);
    ed->InvertCellStates(cstNaN);
    EXPECT_EQ(ed->GetCellState(3, 4), cstEmpty | cstNaN);
    EXPECT_FALSE(ed->GetIsNumber(2, 2));
    ed->InvertCellStates(cstNaN);
    EXPECT_TRUE(ed->GetIsEmpty(3, 4));
    ed->UnMarkAllElems();
    EXPECT_FALSE(ed->IfAnyMarked());
    EXPECT_EQ(ed->GetCellState(3, 4), cstEmpty);  // other bits stay
    ed->MarkAllElemsA();
    // MarkAllElemsA marks all 12 cells of the 3x4 table.
    EXPECT_EQ(ed->NrOfMarkedDataA(), 12);

    ed->SetElem(1, 2, 4);
    ed->SetElemMarkedB(1, 2, true);
    ed->SetCellState(2, 2, cstMarkB | cstEmpty);
    // SetCellState replaces the whole state, so cell 2,2 loses the mark A from MarkAllElemsA. The
    // two mark-B cells, 1,2 and 2,2, are filled with 9, and 2,2 becomes a number again.
    EXPECT_EQ(ed->FillMarkedCells(9, cstMarkB), 2);
    EXPECT_EQ(ed->GetElem(2, 2), 9);
    EXPECT_TRUE(ed->GetIsNumber(2, 2));
}

// Suppression switched on by the caller is still on after FillMarkedCells returns.
TEST_F(EditorFixture, FillMarkedCellsKeepsTheApplicationsSwitch) {
    ed->SetSuppressPaint(true);
    ed->FillMarkedCells(1, cstMarkA);
    EXPECT_TRUE(ed->SuppressPaint());
}

// Clear keeps the size but gives default names C-n and R-n, decimals 3, zero values and states,
// and an empty comment.
TEST_F(EditorFixture, ClearNamesColumnsAndRowsAndResetsTheDecimals) {
    ed->Redimension(2, 2);
    ed->SetElem(1, 1, 5);
    ed->SetCellState(2, 2, cstNaN | cstMarkA);
    ed->SetDecPlaces(1, 7);
    ed->SetComment("note");
    ed->Clear();
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"C-1", "C-2"}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"R-1", "R-2"}));
    EXPECT_EQ(DecPlaces(), (std::vector<int>{3, 3}));
    EXPECT_EQ(ed->GetElem(1, 1), 0);
    EXPECT_EQ(ed->GetCellState(2, 2), 0);
    EXPECT_EQ(ed->Comment(), "");
}

TEST_F(EditorFixture, TheCommentLosesItsControlCharacters) {
    // Tab, carriage return and line feed are dropped, not replaced.
    ed->SetComment("a\tb\r\nc");
    EXPECT_EQ(ed->Comment(), "abc");
}

// ---- sorting ----

struct SortFixture : EditorFixture {
    // Column 1: 3, not a number, 1, empty, 2; column 2: 10..50; rows named r1..r5.
    void SetUp() override {
        // Each call builds a new editor through the base SetUp, so tests can call SetUp again to
        // reset. The zeros in rows 2 and 4 carry the not-a-number and empty states.
        EditorFixture::SetUp();
        ed->Redimension(2, 5);
        const double v[] = {3, 0, 1, 0, 2};
        for (int r = 1; r <= 5; ++r) {
            ed->SetElem(1, r, v[r - 1]);
            ed->SetElem(2, r, 10.0 * r);
            ed->SetRowName(r, "r" + std::to_string(r));
        }
        ed->SetCellState(1, 2, cstNaN);
        ed->SetCellState(1, 4, cstEmpty);
    }
};

// Sorting by column 1 over columns 1..2 and rows 1..5 orders the numbers 1, 2, 3. The not-a-number
// and empty rows follow them in their old order, in both directions. Column 2 shows where rows
// went. Row names move only when headings are included.
TEST_F(SortFixture, RowsSortByOneColumnWithEmptyAndNotANumberLast) {
    struct Case {
        bool Ascending, IncludeHeaders;
        std::vector<double> Second;  // column 2 after the sort shows where rows went
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {true, false, {30, 50, 10, 20, 40}, {"r1", "r2", "r3", "r4", "r5"}},
        {false, false, {10, 50, 30, 20, 40}, {"r1", "r2", "r3", "r4", "r5"}},
        {true, true, {30, 50, 10, 20, 40}, {"r3", "r5", "r1", "r2", "r4"}},
    };
    for (const Case& k : cases) {
        SetUp();
        ed->SortRows(1, k.Ascending, 1, 1, 2, 5, k.IncludeHeaders);
        EXPECT_EQ(ColumnValues(2), k.Second);
        EXPECT_EQ(RowNames(), k.Names);
        EXPECT_TRUE(ed->GetCellState(1, 4) & cstNaN);  // the two last rows keep their order
        EXPECT_TRUE(ed->GetCellState(1, 5) & cstEmpty);
    }
}

// A column sort by row 1 without headings moves values, while decimals and names stay with the
// positions. With headings, both travel with the columns, giving decimals 2, 1, 0 for the
// descending sort.
TEST_F(SortFixture, ColumnsSortByOneRowAndCarryTheirDecimalsWithTheHeaders) {
    ed->Redimension(3, 2);
    const double row1[] = {30, 10, 20};
    for (int c = 1; c <= 3; ++c) {
        ed->SetElem(c, 1, row1[c - 1]);
        ed->SetDecPlaces(c, c - 1);
        ed->SetColName(c, "c" + std::to_string(c));
    }
    ed->SortCols(1, true, 1, 1, 3, 2, false);
    EXPECT_EQ(RowValues(1), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(DecPlaces(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"c1", "c2", "c3"}));
    ed->SortCols(1, false, 1, 1, 3, 2, true);
    EXPECT_EQ(RowValues(1), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(DecPlaces(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ColNames(), (std::vector<std::string>{"c3", "c2", "c1"}));
}

// Order lists old column numbers, read from row 1. Ties keep their old order: Alpha comes before
// alpha, and Ü before ü when case is ignored. The empty name stays last in both directions, and
// the case-sensitive sort puts upper case first. Decimals and names move with their columns, and
// row 2, outside the one-row block, keeps 1..7.
TEST_F(EditorFixture, NamesSortStablyWithoutRegardToCaseAndEmptyNamesLast) {
    const std::vector<std::string> names = {"beta", "Alpha",     "",         "alpha",
                                            "Beta", "\u00DCber", "\u00FCber"};
    ed->Redimension(int(names.size()), 2);
    for (int c = 1; c <= int(names.size()); ++c) {
        ed->SetColName(c, names[size_t(c - 1)]);
        ed->SetElem(c, 1, c);
        ed->SetElem(c, 2, c);
        ed->SetDecPlaces(c, c);
    }
    struct Case {
        bool Ascending, IgnoreCase;
        std::vector<double> Order;  // old column numbers, read from row 1
    };
    const Case cases[] = {
        {true, true, {2, 4, 1, 5, 6, 7, 3}},
        {false, true, {6, 7, 1, 5, 2, 4, 3}},
        {true, false, {2, 5, 4, 1, 6, 7, 3}},  // upper case before lower case, Ü before ü
    };
    for (const Case& k : cases) {
        // Back to the starting order first (row 1 holds each column's old number).
        ed->SortCols(1, true, 1, 1, 7, 1, true);
        ed->SortColNames(k.Ascending, k.IgnoreCase, 1, 1, 7, 1);
        EXPECT_EQ(RowValues(1), k.Order);
        EXPECT_EQ(RowValues(2), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));  // outside block
        for (int c = 1; c <= 7; ++c) {
            const int old = int(k.Order[size_t(c - 1)]);
            EXPECT_EQ(ed->GetColName(c), names[size_t(old - 1)]);
            EXPECT_EQ(ed->GetDecPlaces(c), std::min(old, 10));
        }
    }
    ed->SortCols(1, true, 1, 1, 7, 1, true);
    ed->SortColNames(true, 1, 1, 7, 2);  // the short form ignores case
    EXPECT_EQ(RowValues(1), (std::vector<double>{2, 4, 1, 5, 6, 7, 3}));
}

// Attributes 5, 1, 5, 0, 1 sort stably ascending to old rows 4, 2, 5, 1, 3. Names, attributes and
// column 2 follow, while column 1, outside the block, stays. The second sort, by name descending,
// spans columns 1..2, so the not-a-number cell from row 2 ends in row 4.
TEST_F(SortFixture, RowNamesAndAttributesSortTheirRowsInsideTheBlock) {
    const std::vector<uint8_t> attrs = {5, 1, 5, 0, 1};
    for (int r = 1; r <= 5; ++r) ed->SetRowAttrib(r, attrs[size_t(r - 1)]);
    ed->SortRowAttributes(true, 2, 1, 2, 5);  // only column 2's cells move
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"r4", "r2", "r5", "r1", "r3"}));
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{40, 20, 50, 10, 30}));
    EXPECT_EQ(ColumnValues(1), (std::vector<double>{3, 0, 1, 0, 2}));
    EXPECT_EQ(ed->GetRowAttrib(1), 0);
    EXPECT_EQ(ed->GetRowAttrib(5), 5);
    ed->SortRowNames(false, 1, 1, 2, 5);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"r5", "r4", "r3", "r2", "r1"}));
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{50, 40, 30, 20, 10}));
    EXPECT_TRUE(ed->GetCellState(1, 4) & cstNaN);  // rows 1..5 of column 1 moved too
}

// Column attributes 9, 4, 6 sort to 4, 6, 9. Each column's scale type, nominal IDs and decimals
// move with its attribute, so old column 2 becomes column 1.
TEST_F(EditorFixture, ColumnAttributesSortWholeHeadings) {
    ed->Data->SetMScaleType(2, mstNominal);
    ed->Data->SetNominalID(2, 1, "low");
    ed->SetColAttrib(1, 9);
    ed->SetColAttrib(2, 4);
    ed->SetColAttrib(3, 6);
    ed->SetDecPlaces(2, 0);
    ed->SortColAttributes(true, 1, 1, 3, 4);
    EXPECT_EQ(ed->GetColAttrib(1), 4);
    EXPECT_EQ(ed->Data->GetMScaleType(1), mstNominal);
    EXPECT_EQ(ed->Data->GetNominalID(1, 1), "low");
    EXPECT_EQ(ed->Data->GetNominalID(2, 1), "");
    EXPECT_EQ(ed->Data->GetMScaleType(3), mstNumeric);
    EXPECT_EQ(DecPlaces(), (std::vector<int>{0, 3, 3}));
}

// Sort requests whose key or block lies outside the 3x4 table return without throwing or changing
// data.
TEST_F(EditorFixture, SortsOutsideTheTableChangeNothing) {
    ed->SetElem(1, 1, 2);
    ed->SortRows(9, true, 1, 1, 3, 4, true);
    ed->SortCols(0, true, 1, 1, 3, 4, true);
    ed->SortColNames(true, 3, 1, 3, 4);
    ed->SortRowAttributes(true, 1, 5, 3, 9);
    EXPECT_EQ(ed->GetElem(1, 1), 2);
}

// Names match exactly and case-sensitively, and the leftmost duplicate wins. 0 means no match. The
// search text is first cut to 50 characters, so a 60-character query finds the stored 50.
TEST_F(EditorFixture, FindGivesTheFirstExactMatch) {
    ed->SetColName(1, "Alpha");
    ed->SetColName(2, "alpha");
    ed->SetColName(3, "alpha");
    ed->SetRowName(4, std::string(50, 'n'));
    EXPECT_EQ(ed->FindColIndex("alpha"), 2);
    EXPECT_EQ(ed->FindColIndex("Alpha"), 1);
    EXPECT_EQ(ed->FindColIndex("ALPHA"), 0);
    EXPECT_EQ(ed->FindColIndex(""), 0);                    // every column has a name
    EXPECT_EQ(ed->FindRowIndex(std::string(60, 'n')), 4);  // cut as a stored name is
    EXPECT_EQ(ed->FindRowIndex("x"), 0);
}

// ---- other tables and editors ----

TEST_F(EditorFixture, AnotherTableIsShownAndItsSizeFollowed) {
    // Assigning a table makes the editor show it and follow its size and data events. The new
    // columns 4..6 copy column 3's decimals of 1. A change on the table raises OnChange once, and
    // a resize there updates the grid. Releasing with nullptr and assigning again works. When the
    // editor is destroyed, the five checked handlers on the table are empty, and later Resize and
    // SortRows on the table still run.
    auto ext = std::make_unique<TDataTable>(nullptr);
    ext->Resize(6, 7);
    ext->SetElem(6, 7, 42);
    ed->SetDecPlaces(3, 1);
    int changes = 0;
    ed->OnChange = [&](TObject*) { ++changes; };
    ed->AssignAnotherDataMatrix(ext.get());
    EXPECT_TRUE(ed->ExtMatAssigned());
    EXPECT_EQ(ed->Data, ext.get());
    EXPECT_EQ(ed->NrOfColumns(), 6);
    EXPECT_EQ(ed->ColCount(), 8);
    EXPECT_EQ(ed->RowCount(), 8);
    EXPECT_EQ(DecPlaces(), (std::vector<int>{3, 3, 1, 1, 1, 1}));
    EXPECT_EQ(ed->GetElem(6, 7), 42);
    changes = 0;
    ext->SetElem(1, 1, 3);
    EXPECT_EQ(changes, 1);
    ext->Resize(2, 2);
    EXPECT_EQ(ed->ColCount(), 4);
    ed->AssignAnotherDataMatrix(nullptr);
    ed->AssignAnotherDataMatrix(ext.get());
    EXPECT_EQ(ed->Data, ext.get());

    // The editor goes first: the table keeps nothing that points at it.
    ed.reset();
    EXPECT_FALSE(ext->OnResized);
    EXPECT_FALSE(ext->OnDataChanged);
    EXPECT_FALSE(ext->OnSetupChanged);
    EXPECT_FALSE(ext->OnPercentDone);
    EXPECT_FALSE(ext->OnSortExchange);
    ext->Resize(3, 3);
    ext->SortRows(1, true, 1, 1, 3, 3, true);
}

// A second assignment releases the first table, clearing its data-change handler but keeping its
// data. When an assigned table is destroyed, the editor goes back to a table of its own at the
// same 5x6 size, holding zeros, and keeps working.
TEST_F(EditorFixture, WhenTheOtherTableGoesFirstTheEditorHasItsOwnAgain) {
    auto ext = std::make_unique<TDataTable>(nullptr);
    ext->Resize(5, 6);
    ext->SetElem(1, 1, 7);
    ed->AssignAnotherDataMatrix(ext.get());
    auto second = std::make_unique<TDataTable>(nullptr);
    ed->AssignAnotherDataMatrix(second.get());  // the first one is let go, not freed
    EXPECT_FALSE(ext->OnDataChanged);
    EXPECT_EQ(ext->GetElem(1, 1), 7);
    ed->AssignAnotherDataMatrix(ext.get());
    ext.reset();
    EXPECT_FALSE(ed->ExtMatAssigned());
    EXPECT_EQ(ed->NrOfColumns(), 5);
    EXPECT_EQ(ed->NrOfRows(), 6);
    EXPECT_EQ(ed->GetElem(1, 1), 0);
    ed->SetNrOfColumns(2);
    EXPECT_EQ(ed->ColCount(), 4);
    Application->ProcessMessages();
}

// CopyContentsFrom takes the other editor's size, values, names, decimals, cell states and comment
// but not its colours, raising one change and one setup event. CopyCellStatesFrom copies states
// only when both tables have the same size. It returns false and leaves states as they are for a
// different row count or for null.
TEST_F(EditorFixture, ContentsAndCellStatesCopyFromAnotherEditor) {
    TNTabEd other(nullptr);
    other.Redimension(2, 2);
    other.SetElem(2, 1, 8);
    other.SetColName(1, "first");
    other.SetDecPlaces(2, -1);
    other.SetCellState(1, 2, cstMarkA);
    other.SetComment("from other");
    other.SetColorNormal(clRed);
    Counts n;
    CountEvents(*ed, n);
    ed->CopyContentsFrom(&other);
    EXPECT_EQ(ed->NrOfColumns(), 2);
    EXPECT_EQ(ed->ColCount(), 4);
    EXPECT_EQ(ed->GetElem(2, 1), 8);
    EXPECT_EQ(ed->GetColName(1), "first");
    EXPECT_EQ(DecPlaces(), (std::vector<int>{3, -1}));
    EXPECT_EQ(ed->GetCellState(1, 2), cstMarkA);
    EXPECT_EQ(ed->Comment(), "from other");
    EXPECT_EQ(ed->ColorNormal(), TColor(0x002000));
    EXPECT_EQ(n, (Counts{1, 0, 0, 0, 0, 1}));

    ed->SetCellState(1, 2, 0);
    other.SetCellState(2, 2, cstEmpty);
    EXPECT_TRUE(ed->CopyCellStatesFrom(&other));
    EXPECT_EQ(ed->GetCellState(1, 2), cstMarkA);
    EXPECT_EQ(ed->GetCellState(2, 2), cstEmpty);
    other.SetNrOfRows(3);
    ed->SetCellState(2, 2, 0);
    EXPECT_FALSE(ed->CopyCellStatesFrom(&other));
    EXPECT_FALSE(ed->CopyCellStatesFrom(nullptr));
    EXPECT_EQ(ed->GetCellState(2, 2), 0);
}

}  // namespace
