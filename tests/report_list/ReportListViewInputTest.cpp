// SPDX-License-Identifier: MIT
// The report list view through the injected mouse and keyboard, as a person uses it:
// selection modes, check marks, sorting by a header click, border double clicks, keys,
// in-place editing, and the row and filter operations a program calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/runtime/SysUtils.h"
#include "host/ui/Application.h"
#include "host/ui/grids/InplaceEdit.h"
#include "host/platform/headless/Headless.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

// Builds an eight-row, three-column view with a window for every input test. Column 1 holds one
// letter plus "-name" and column 2 holds numbers. selChanges counts OnSelectedChange calls, so
// tests can compare it before and after an action.
struct InputFixture : ::testing::Test {
    std::unique_ptr<TReportListView> view;
    int selChanges = 0;

    void SetUp() override {
        Headless::Instance();
        view = std::make_unique<TReportListView>(nullptr);
        view->SetBounds(0, 0, 400, 300);
        // The view gets a window handle, and queued messages are handled, before any mouse or key
        // input is injected.
        view->HandleNeeded();
        Application->ProcessMessages();
        // Painting stays off while the cells are filled and is turned back on once they are all
        // set.
        view->SetSuppressPaint(true);
        view->SetNrOfColumns(3);
        view->SetNrOfRows(8);
        // column 1 descending names, column 2 numbers, column 3 free
        for (int r = 1; r <= 8; ++r) {
            // The letter is 'a' + 8 - r. Row 1 gives "h-name", row 2 "g-name" and row 8 "a-name",
            // so column 1 starts out descending.
            view->SetElem(1, r, std::string(1, char('a' + 8 - r)) + "-name");
            // Column 2 runs 10, 20, … 80, ascending with the row.
            view->SetElem(2, r, std::to_string(r * 10));
        }
        view->SetSuppressPaint(false);
        // The handler is hooked after filling, so the setup itself adds nothing to selChanges.
        view->OnSelectedChange = [this](TObject*) { ++selChanges; };
    }
    void TearDown() override { view.reset(); }

    // The click helpers add this width to the client coordinates that CellRect gives.
    int B() const { return view->BorderWidth(); }
    // Maps a 1-based data column and row to grid coordinates. With one header row, data cell (1,
    // 1) is grid cell (0, 1). With the common header shown as well, it is grid cell (0, 2).
    TRect CellOf(int c, int r) { return view->CellRect(c - 1, r + view->CountHeadRows() - 1); }
    // By default the press lands 30 pixels into the cell and 5 below its top. Check tests pass Dx
    // 8 to hit the mark area and 40 to land beside it.
    void ClickCell(int c, int r, int Dx = 30, TShiftState Shift = {}) {
        TRect R = CellOf(c, r);
        Headless::Click(view.get(), R.Left + Dx + B(), R.Top + 5 + B(), mbLeft, Shift);
    }
    // The column headers sit on the last head row: grid row 0 alone, or grid row 1 under a visible
    // common header.
    TRect HeaderOf(int c) { return view->CellRect(c - 1, view->CountHeadRows() - 1); }
    void ClickHeader(int c, int Dx) {
        TRect R = HeaderOf(c);
        Headless::Click(view.get(), R.Left + Dx + B(), R.Top + 5 + B());
        Headless::Advance(1000);  // no double click with the next press
    }
    // This is the inverse of CellOf's row mapping. It turns the top grid row of the selection back
    // into a 1-based data row.
    int CurrentRow() { return view->Selection().Top - view->CountHeadRows() + 1; }
    // Rows are scanned from 1 upward, so the result is always ascending and can be compared to
    // sorted literals.
    std::vector<int> SelectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= view->NrOfRows(); ++r)
            if (view->RowSelected(r)) out.push_back(r);
        return out;
    }
};

TEST_F(InputFixture, HeaderClicksSortAndKeepTheCurrentRow) {
    ClickCell(1, 2);
    // Without the pause, the header click that follows could pair with this press as a double
    // click.
    Headless::Advance(1000);
    ASSERT_EQ(CurrentRow(), 2);
    std::string current = view->GetElem(1, 2);  // "g-name"
    ClickHeader(1, 30);
    EXPECT_EQ(view->LastSortColumn(), 1);
    EXPECT_FALSE(view->LastSortOrder());  // the first click sorts descending
    EXPECT_EQ(view->GetElem(1, CurrentRow()), current);
    EXPECT_EQ(view->GetElem(1, 1), "h-name");
    // The secondary column is set between two sorts, and the test checks that the next header sort
    // leaves it in place.
    view->SetSecondarySortColumn(3);
    ClickHeader(2, 30);  // the next click, on any column, ascending
    EXPECT_EQ(view->LastSortColumn(), 2);
    EXPECT_TRUE(view->LastSortOrder());
    EXPECT_EQ(view->SecondarySortColumn(), 3);
    EXPECT_EQ(view->GetElem(2, 1), "10");
    EXPECT_EQ(view->GetElem(1, CurrentRow()), current);
}

// A press within a few pixels of a header border belongs to the border area. It must leave the
// sort, the selection and the change count as they were.
TEST_F(InputFixture, PressNearAHeaderBorderNeitherSortsNorSelects) {
    ClickCell(1, 3);
    Headless::Advance(1000);
    int changes = selChanges;
    ClickHeader(2, 3);  // 3 pixels right of the border between columns 1 and 2
    EXPECT_EQ(view->LastSortColumn(), -1);
    EXPECT_EQ(selChanges, changes);
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    // With sorting turned off, even a click well inside the header sorts nothing.
    view->SetSortEnabled(false);
    ClickHeader(2, 30);
    EXPECT_EQ(view->LastSortColumn(), -1);
}

// In mode 2 the anchor is row 3. Shift fills 3 to 6, Ctrl toggles single rows and moves the
// anchor, and a plain click drops everything but its own row.
TEST_F(InputFixture, ModeTwoRangesAndToggles) {
    view->SetRowSelectMode(2);
    ClickCell(1, 3);
    Headless::Advance(1000);
    ClickCell(1, 6, 30, {ssShift});
    Headless::Advance(1000);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5, 6}));
    ClickCell(1, 8, 30, {ssCtrl});  // toggles row 8, the anchor moves there
    Headless::Advance(1000);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5, 6, 8}));
    ClickCell(1, 4, 30, {ssCtrl});
    Headless::Advance(1000);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 5, 6, 8}));
    ClickCell(1, 2);  // a plain click selects one row
    Headless::Advance(1000);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

// The disabled anchor passes its disabled state to the whole shift range 3 to 5. Row 6 stays
// enabled, so 8 - 3 = 5 rows remain enabled. All three rows in the range still count as selected.
TEST_F(InputFixture, ModeTwoRangeTakesADisabledAnchorsState) {
    view->SetRowSelectMode(2);
    view->SetRowEnabled(3, false);
    ClickCell(1, 3);
    Headless::Advance(1000);
    ClickCell(1, 5, 30, {ssShift});
    for (int r = 3; r <= 5; ++r) EXPECT_FALSE(view->RowEnabled(r)) << r;
    EXPECT_TRUE(view->RowEnabled(6));
    EXPECT_EQ(view->FirstSelectedRow(), 0);  // the first selected row is disabled
    EXPECT_EQ(view->NumSelectedRows(), 3);
    EXPECT_EQ(view->NumEnabledRows(), 5);
}

// With the Ctrl rule off, each plain click toggles its row: 2 on, 4 on, 2 off, 7 on, which leaves
// {4, 7}.
TEST_F(InputFixture, ModeTwoWithoutCtrlRuleEveryClickToggles) {
    view->SetRowSelectMode(2);
    view->SetUseCtrlForMultiSel(false);
    for (int r : {2, 4, 2, 7}) {
        ClickCell(1, r);
        Headless::Advance(1000);
    }
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 7}));
}

TEST_F(InputFixture, ReleaseBelowTheLastRowClearsModeTwo) {
    view->SetRowSelectMode(2);
    ClickCell(1, 2);
    // A single press already selects, without waiting for any double-click time.
    ASSERT_EQ(SelectedRows(), std::vector<int>{2});
    Headless::Advance(1000);
    // GridHeight() + 20 lies below the last data row, so this release lands on no row.
    Headless::Click(view.get(), 30 + B(), view->GridHeight() + 20 + B());
    EXPECT_TRUE(SelectedRows().empty());
}

// Mode 0 parks the selection on grid row 9, one past the last of the 8 data rows under their
// header. A mouse click then selects nothing, but the down arrow still selects the row it moves
// to.
TEST_F(InputFixture, ModeZeroMovesTheSelectionOutAndKeysStillSelect) {
    view->SetRowSelectMode(0);
    EXPECT_EQ(view->Selection().Top, 9);  // beyond the last row
    ClickCell(1, 3);
    EXPECT_TRUE(SelectedRows().empty());
    Headless::PressKey(view.get(), VK_DOWN);
    EXPECT_EQ(SelectedRows(), std::vector<int>{CurrentRow()});
}

// After the shift click, the current row is 5. The down arrow moves to 6 and keeps only that row.
// Shift with the up arrow then keeps only row 5, so keys do not extend a range here.
TEST_F(InputFixture, ArrowKeysCollapseAMultipleSelection) {
    view->SetRowSelectMode(2);
    ClickCell(1, 2);
    Headless::Advance(1000);
    ClickCell(1, 5, 30, {ssShift});
    ASSERT_EQ(SelectedRows().size(), 4u);
    Headless::PressKey(view.get(), VK_DOWN);
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
    Headless::PressKey(view.get(), VK_UP, {ssShift});
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
}

// Column 3 gets check boxes and column 2 radio buttons. Each event handler appends "before" or
// "after" with the column, the row and the State it was given, so tests can check the order and
// the values.
struct CheckFixture : InputFixture {
    std::vector<std::string> events;
    void SetUp() override {
        InputFixture::SetUp();
        view->SetColumnCheckMode(3, cmBox);
        view->SetColumnCheckMode(2, cmRadio);
        view->OnBeforeCheckedChange = [this](TObject*, bool& State, int Col, int Row) {
            events.push_back("before " + std::to_string(Col) + "," + std::to_string(Row) +
                             (State ? " true" : " false"));
        };
        view->OnCheckedChange = [this](TObject*, bool& State, int Col, int Row) {
            events.push_back("after " + std::to_string(Col) + "," + std::to_string(Row) +
                             (State ? " true" : " false"));
        };
    }
    // This reads the raw stored string, whose first character holds the mark state. "X" means
    // checked, a space means unchecked, and an empty cell stays "" until it is toggled.
    std::string Stored(int c, int r) { return view->FRLData->Strings->GetString(c, r); }
};

// A press 8 pixels into the cell hits the box and toggles it. The second handler forces State to
// true, so the cell stays "Xbox". A press 40 pixels in only selects the row.
TEST_F(CheckFixture, BoxAreaTogglesAndTheVetoCanChangeIt) {
    view->SetElem(3, 2, "box");
    ClickCell(3, 2, 8);
    EXPECT_EQ(Stored(3, 2), "Xbox");
    EXPECT_EQ(events, (std::vector<std::string>{"before 3,2 true", "after 3,2 false"}));
    Headless::Advance(1000);
    view->OnBeforeCheckedChange = [](TObject*, bool& State, int, int) { State = true; };
    ClickCell(3, 2, 8);  // the handler keeps it checked
    EXPECT_EQ(Stored(3, 2), "Xbox");
    Headless::Advance(1000);
    ClickCell(3, 2, 40);  // right of the box: selects only
    EXPECT_EQ(Stored(3, 2), "Xbox");
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

// Neither a disabled row nor read-only marks let a click toggle the box. No before or after event
// fires in either case.
TEST_F(CheckFixture, DisabledRowsAndReadOnlyMarksDoNotToggle) {
    view->SetElem(3, 4, "box");
    view->SetRowEnabled(4, false);
    ClickCell(3, 4, 8);
    EXPECT_EQ(Stored(3, 4), " box");
    view->SetRowEnabled(4, true);
    view->SetCheckMarksReadOnly(true);
    Headless::Advance(1000);
    ClickCell(3, 4, 8);
    EXPECT_EQ(Stored(3, 4), " box");
    EXPECT_TRUE(events.empty());
}

// An empty cell toggles to "X" only while empty boxes are shown. With them hidden, the same press
// leaves "".
TEST_F(CheckFixture, EmptyCellsToggleOnlyWhenTheirBoxesShow) {
    view->SetShowEmptyCheckBoxes(false);
    ClickCell(3, 5, 8);
    EXPECT_EQ(Stored(3, 5), "");
    view->SetShowEmptyCheckBoxes(true);
    Headless::Advance(1000);
    ClickCell(3, 5, 8);
    EXPECT_EQ(Stored(3, 5), "X");
}

// Clicking a radio that is already checked leaves it checked, yet both events fire. Checking row 6
// clears row 3, and the count then drops to 0 once row 6 is disabled.
TEST_F(CheckFixture, ACheckedRadioStaysCheckedAndFiresBothEvents) {
    view->SetElemChecked(2, 3, true);
    ClickCell(2, 3, 8);
    EXPECT_TRUE(view->GetElemChecked(2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"before 2,3 false", "after 2,3 true"}));
    Headless::Advance(1000);
    ClickCell(2, 6, 8);  // another radio: only that one is checked
    EXPECT_TRUE(view->GetElemChecked(2, 6));
    EXPECT_FALSE(view->GetElemChecked(2, 3));
    EXPECT_EQ(view->CountCheckedElemsInCol(2), 1);
    view->SetRowEnabled(6, false);
    EXPECT_EQ(view->CountCheckedElemsInCol(2), 0);  // disabled rows are not counted
}

// Left + 1 of header 3 sits on the border between columns 2 and 3. A double click there sizes
// column 2 to its widest text, header included, and leaves column 1, the sort and OnDblClick
// alone. Only a double click on a data row reaches OnDblClick.
TEST_F(InputFixture, DoubleClickOnAHeaderBorderSizesTheLeftColumn) {
    int dbl = 0;
    view->OnDblClick = [&](TObject*) { ++dbl; };
    view->SetElem(2, 1, "a rather long entry in column two");
    TRect R = HeaderOf(3);
    Headless::DoubleClick(view.get(), R.Left + 1 + B(), R.Top + 5 + B());
    EXPECT_EQ(view->ColWidths(2), view->DetermineMaxColWidth(2, true));
    EXPECT_EQ(view->ColWidths(1), 64);
    EXPECT_EQ(view->LastSortColumn(), -1);
    Headless::Advance(1000);
    R = HeaderOf(1);
    Headless::DoubleClick(view.get(), R.Left + 1 + B(), R.Top + 5 + B());
    EXPECT_EQ(view->ColWidths(1), 64);  // the left edge of the first column sizes nothing
    EXPECT_EQ(dbl, 0);
    Headless::Advance(1000);
    ClickCell(1, 2);
    Headless::Advance(1000);
    TRect C = CellOf(1, 2);
    Headless::DoubleClick(view.get(), C.Left + 30 + B(), C.Top + 5 + B());
    EXPECT_EQ(dbl, 1);  // on a data row the program hears it
}

// Each press of the double click counts as a header click. The first sorts column 1 descending and
// the second ascending, so "a-name" ends up first.
TEST_F(InputFixture, DoubleClickAwayFromTheBordersSortsOnEachPress) {
    int dbl = 0;
    view->OnDblClick = [&](TObject*) { ++dbl; };
    TRect R = HeaderOf(1);
    Headless::DoubleClick(view.get(), R.Left + 30 + B(), R.Top + 5 + B());
    EXPECT_EQ(view->LastSortColumn(), 1);
    EXPECT_TRUE(view->LastSortOrder());  // descending, then ascending
    EXPECT_EQ(view->GetElem(1, 1), "a-name");
    EXPECT_EQ(view->ColWidths(1), 64);  // nothing sized
    EXPECT_EQ(dbl, 0);
}

// Rows 1–4 get "x" and rows 5–8 get "y". Setting the secondary column fires OnChangeSetup once,
// with no OnChange and no new sort. The values -2 and 4 are refused without an event. The next
// header click sorts column 3 descending, so the "y" rows come first, and ties are broken by
// column 1 descending: d c b a, then h g f e.
TEST_F(InputFixture, SecondarySortColumnIsOnlyRecordedForTheNextSort) {
    for (int r = 1; r <= 8; ++r) view->SetElem(3, r, r <= 4 ? "x" : "y");
    view->Sort(3, -1, true);
    auto names = [&] {
        std::string s;
        for (int r = 1; r <= 8; ++r) s += view->GetElem(1, r).substr(0, 1);
        return s;
    };
    ASSERT_EQ(names(), "hgfedcba");
    int changes = 0, setups = 0;
    view->OnChange = [&](TObject*) { ++changes; };
    view->OnChangeSetup = [&](TObject*) { ++setups; };
    view->SetSecondarySortColumn(1);
    EXPECT_EQ(view->SecondarySortColumn(), 1);
    EXPECT_EQ(names(), "hgfedcba");  // not sorted again
    EXPECT_EQ(view->LastSortColumn(), 3);
    EXPECT_TRUE(view->LastSortOrder());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(setups, 1);
    for (int outside : {-2, 4}) {
        view->SetSecondarySortColumn(outside);
        EXPECT_EQ(view->SecondarySortColumn(), 1) << outside;
    }
    EXPECT_EQ(setups, 1);
    ClickHeader(3, 30);  // the next sort breaks ties by it: descending, "y" first
    EXPECT_EQ(names(), "dcbahgfe");
    EXPECT_EQ(view->SecondarySortColumn(), 1);
}

// MouseCell gives 1-based columns. The common header row is -2, the column header row -1, and data
// rows are 1-based. A point past every cell gives {0, 0}.
TEST_F(InputFixture, MouseCellNamesHeadersAndRows) {
    view->SetCommonHeaderVisible(true);
    TRect R = view->CellRect(1, 0);
    EXPECT_EQ(view->MouseCell(R.Left + 5, R.Top + 5), (TGridCoord{2, -2}));
    R = view->CellRect(1, 1);
    EXPECT_EQ(view->MouseCell(R.Left + 5, R.Top + 5), (TGridCoord{2, -1}));
    R = CellOf(3, 4);
    EXPECT_EQ(view->MouseCell(R.Left + 5, R.Top + 5), (TGridCoord{3, 4}));
    EXPECT_EQ(view->MouseCell(390, 290), (TGridCoord{0, 0}));
}

TEST_F(InputFixture, EnterWithAutoAdvanceEditsAndMovesOn) {
    // Without row select a single cell can be current, so it can be edited.
    view->SetOptions(view->Options().Exclude(goRowSelect));
    view->SetColumnEditable(1, true);
    view->SetAutoAdvance(true);
    ClickCell(1, 2);
    Headless::PressKey(view.get(), VK_RETURN);
    EXPECT_TRUE(view->EditorMode());
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
}

// OnGetEditText and the editor see the text without its mark character. Committing "abc" stores
// "Xabc", so the checked state survives the edit.
TEST_F(InputFixture, EditingACheckedCellKeepsItsState) {
    view->SetOptions(view->Options().Exclude(goRowSelect));
    view->SetColumnCheckMode(3, cmBox);
    view->SetColumnEditable(3, true);
    view->SetElem(3, 2, "old");
    view->SetElemChecked(3, 2, true);
    std::string shown;
    view->OnGetEditText = [&](TObject*, int, int Row, std::string& Value) {
        EXPECT_EQ(Row, 2);
        shown = Value;
    };
    ClickCell(3, 2, 40);
    Headless::PressKey(view.get(), VK_RETURN);
    ASSERT_TRUE(view->EditorMode());
    ASSERT_NE(view->InplaceEditor(), nullptr);
    EXPECT_EQ(shown, "old");
    EXPECT_EQ(view->InplaceEditor()->GetText(), "old");
    view->InplaceEditor()->SetText("abc");
    Headless::PressKey(view.get(), VK_RETURN);
    EXPECT_EQ(view->FRLData->Strings->GetString(3, 2), "Xabc");
}

// Each case types a text into row 2 and commits it. The stored text stops at the first line break,
// loses NUL bytes and is cut to 255 characters. In the check column the unchecked mark " " stays
// in front.
TEST_F(InputFixture, EditedTextsAreStoredAsOneLineWithoutNul) {
    view->SetOptions(view->Options().Exclude(goRowSelect));
    view->SetColumnEditable(1, true);
    view->SetColumnCheckMode(3, cmBox);
    view->SetColumnEditable(3, true);
    std::string long300(300, 'z');
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "\xC3\xA9";  // 200 two-byte characters
    struct Case {
        int Col;
        std::string Typed, Stored;
    } cases[] = {
        {1, "first\nsecond", "first"},     {1, "first\r\nsecond", "first"},
        {1, std::string("a\0b", 3), "ab"}, {1, long300, std::string(255, 'z')},
        {3, "box\nmore", " box"},
    };
    for (const Case& k : cases) {
        ClickCell(k.Col, 2, 40);  // a click on the current cell opens the editor itself
        // The editor is opened with Enter only when the click did not already open it.
        if (!view->EditorMode()) Headless::PressKey(view.get(), VK_RETURN);
        ASSERT_TRUE(view->EditorMode());
        view->InplaceEditor()->SetText(k.Typed);
        Headless::PressKey(view.get(), VK_RETURN);
        EXPECT_EQ(view->FRLData->Strings->GetString(k.Col, 2), k.Stored) << k.Typed.size();
        // The pause keeps the next case's click from pairing with this one as a double click.
        Headless::Advance(1000);
    }
    // 255 characters, not bytes: the last character stays whole
    ClickCell(1, 2, 40);
    if (!view->EditorMode()) Headless::PressKey(view.get(), VK_RETURN);
    ASSERT_TRUE(view->EditorMode());
    view->InplaceEditor()->SetText(wide);
    Headless::PressKey(view.get(), VK_RETURN);
    const std::string stored = view->FRLData->Strings->GetString(1, 2);
    // 200 two-byte characters make 400 bytes but fewer than 255 characters, so nothing is cut.
    EXPECT_EQ(Utf8Length(stored), 200);
    EXPECT_EQ(stored, wide);
}

TEST_F(InputFixture, WheelMovesTheCurrentRowOnlyWithRows) {
    ClickCell(1, 2);
    // A wheel delta of -120 moves the current row down by one, from 2 to 3.
    Headless::Wheel(view.get(), 50, 100, -120);
    EXPECT_EQ(CurrentRow(), 3);
    view->SetNrOfRows(0);
    Headless::Wheel(view.get(), 50, 100, -120);  // nothing to move to, no failure
    EXPECT_EQ(view->NrOfRows(), 0);
}

// After an ascending sort on column 1, InsertRow(0) returns 0 and adds no row, but it clears the
// last sort column. InsertRow(13) appends as row 9, and InsertRow(2) pushes "b-name" down to row
// 3. RowCount 11 is 10 data rows plus one header row, and AddRow returns the next number, 11.
TEST_F(InputFixture, InsertAndRemoveRows) {
    view->Sort(1, -1, true);
    int setups = 0;
    view->OnChangeSetup = [&](TObject*) { ++setups; };
    EXPECT_EQ(view->InsertRow(0), 0);
    EXPECT_EQ(view->NrOfRows(), 8);
    EXPECT_EQ(view->LastSortColumn(), -1);
    EXPECT_EQ(view->GetElem(1, 1), "a-name");  // the presented order stays
    EXPECT_EQ(view->InsertRow(13), 9);
    EXPECT_EQ(view->NrOfRows(), 9);
    EXPECT_EQ(view->InsertRow(2), 2);
    EXPECT_EQ(view->GetElem(1, 2), "");
    EXPECT_EQ(view->GetElem(1, 3), "b-name");
    EXPECT_EQ(view->RowCount(), 11);
    EXPECT_GT(setups, 0);
    EXPECT_EQ(view->AddRow(), 11);
}

TEST_F(InputFixture, RemovingTheOnlyRow) {
    view->SetNrOfRows(1);
    // RowCount 2 is the header plus the one data row position that stays when there are no rows.
    view->RemoveRow(1);  // one header row: removed from the store
    EXPECT_EQ(view->NrOfRows(), 0);
    EXPECT_EQ(view->FRLData->Strings->NrOfRows(), 0);
    EXPECT_EQ(view->RowCount(), 2);

    view->SetNrOfRows(1);
    view->SetElem(1, 1, "kept?");
    view->SetCommonHeaderVisible(true);
    // With two header rows the only row is emptied in the store rather than removed, and RowCount
    // stays at 3.
    view->RemoveRow(1);  // two header rows: emptied
    EXPECT_EQ(view->NrOfRows(), 0);
    EXPECT_EQ(view->FRLData->Strings->GetString(1, 1), "");
    EXPECT_EQ(view->RowCount(), 3);
    view->RemoveRow(1);  // nothing left
    EXPECT_EQ(view->NrOfRows(), 0);
}

// Row 4 holds only the check mark "X" in column 3, so it counts as empty and is removed. Row 5's
// "d-name" moves up to row 4.
TEST_F(InputFixture, RemoveEmptyRowsCountsBareStateCharactersAsEmpty) {
    view->SetColumnCheckMode(3, cmBox);
    view->SetElem(1, 4, "");
    view->SetElem(2, 4, "");
    view->SetElemChecked(3, 4, true);
    view->RemoveEmptyRows();
    EXPECT_EQ(view->NrOfRows(), 7);
    EXPECT_EQ(view->GetElem(1, 4), "d-name");
}

// Five batch calls fire five selection changes in all. CenterScrollAndSelect then selects only row
// 5 and makes it the current row.
TEST_F(InputFixture, BatchSelectionCallsReportOnce) {
    selChanges = 0;
    view->SelectAllRows();
    EXPECT_EQ(view->NumSelectedRows(), 8);
    view->DisableAllRows();
    EXPECT_EQ(view->NumEnabledRows(), 0);
    view->EnableAllRows();
    view->SelectAllColumns();
    EXPECT_EQ(view->NumSelectedColumns(), 3);
    EXPECT_EQ(view->FirstSelectedColumn(), 1);
    view->DeselectAllColumns();
    EXPECT_EQ(view->FirstSelectedColumn(), 0);
    EXPECT_EQ(selChanges, 5);
    view->CenterScrollAndSelect(5);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(CurrentRow(), 5);
}

// Filtering selects the matching rows, and only them, then sorts.
TEST_F(InputFixture, FilterModes) {
    // Row 8 is selected beforehand so that each filter can be seen dropping rows that do not
    // match.
    view->SetElem(3, 1, "Alpha beta");
    view->SetElem(3, 2, "alpha gamma");
    view->SetElem(3, 3, "delta");
    view->SetElem(3, 4, "beta");
    view->SetRowSelected(8, true);
    struct Case {
        std::string Exp;
        TFilterMode Mode;
        bool IgnoreCase;
        std::vector<int> Rows;
    };
    // Simple mode without case matches "Alpha beta" and "alpha gamma". With case it matches only
    // row 2. The boolean cases combine words and quoted phrases, and the grep case anchors whole
    // cells.
    for (const Case& k :
         {Case{"alpha", fmSimple, true, {1, 2}}, Case{"alpha", fmSimple, false, {2}},
          Case{"alpha AND NOT gamma", fmBoolean, true, {1}},
          Case{"(delta or beta) and not alpha", fmBoolean, true, {3, 4}},
          Case{"\"alpha gamma\"", fmBoolean, false, {2}},
          Case{"^(beta|delta)$", fmGrep, false, {3, 4}}}) {
        // Only column 3 is searched. The returned count must equal the number of rows selected.
        int n = view->FilterAndSort(k.Exp, {3}, k.IgnoreCase, k.Mode, 0, true);
        EXPECT_EQ(SelectedRows(), k.Rows) << k.Exp;
        EXPECT_EQ(n, int(k.Rows.size())) << k.Exp;
    }
    // every column when none is named; the numbers are in column 2
    view->FilterAndSort("80", {}, true, fmSimple, 2, false);
    // "80" appears only in row 8. Sorting column 2 descending then brings that row to the top.
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(view->GetElem(2, 1), "80");  // sorted descending by column 2
}

TEST_F(InputFixture, FilterWithTheApplicationsOwnTest) {
    // The handler's Found is combined with the filter's own match by Op. With loOr, row 1
    // ("h-name") and row 5 (from the handler) are both selected.
    view->OnBeforeFilter = [](TObject*, int Row, bool& Found, TLogicOp& Op) {
        Found = Row == 5;
        Op = loOr;
    };
    view->FilterAndSort("h-name", {1}, false, fmSimple, 0, true);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 5}));
}

// Each invalid expression must throw EKovoRepListError, with the expression in the message. The
// earlier selection {3} and the unsorted state must stay unchanged.
TEST_F(InputFixture, InvalidFilterExpressionsRaiseAndChangeNothing) {
    view->SetRowSelected(3, true);
    for (auto [exp, mode] :
         {std::pair{std::string("([a-"), fmGrep}, std::pair{std::string("alpha AND"), fmBoolean},
          std::pair{std::string("(beta"), fmBoolean}}) {
        try {
            view->FilterAndSort(exp, {}, true, mode, 1, true);
            // This is reached only when no exception was thrown.
            ADD_FAILURE() << exp;
        } catch (const EKovoRepListError& e) {
            EXPECT_NE(std::string(e.Message()).find(exp), std::string::npos) << e.Message();
        }
        EXPECT_EQ(SelectedRows(), std::vector<int>{3});
        EXPECT_EQ(view->LastSortColumn(), -1);
    }
}

}  // namespace
