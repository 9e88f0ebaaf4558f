// SPDX-License-Identifier: MIT
// The table editor's input, through the headless backend: edit texts and what typed texts
// become, opening the in-place editor by a second click, the read-only switch, Enter and
// Esc, the reports of selection and scrolling, the heading editor and the comment memo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/grids/InplaceEdit.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

// The editor with the grid's editing hooks in reach.
struct TTestEd : TNTabEd {
    using TNTabEd::CreateEditor;
    using TNTabEd::GetEditStyle;
    using TNTabEd::GetEditText;
    using TNTabEd::SetEditText;
    using TNTabEd::TNTabEd;
};

// Each test gets a fresh 500 x 300 editor whose handle is made and whose pending messages are
// processed, so cell rectangles exist before any click. ClickState is reached through the class
// rather than the editor, so it outlives each editor and is reset here; otherwise a popup cell
// left by one test would reach the next.
struct InputFixture : ::testing::Test {
    std::unique_ptr<TTestEd> ed;

    void SetUp() override {
        Headless::Instance();
        Headless::SetModalHandler(nullptr);
        TNTabEd::ClickState() = {};
        ed = std::make_unique<TTestEd>(nullptr);
        ed->SetBounds(0, 0, 500, 300);
        ed->HandleNeeded();
        Application->ProcessMessages();
    }
    void TearDown() override { ed.reset(); }

    // Grid columns count the row headings and the attribute column, so data column c is grid
    // column c + 1. The cell's client centre is moved by the border width on both axes, which is
    // the position the headless clicks and moves are given.
    TPoint Centre(int GridCol, int GridRow) {
        const TRect r = ed->CellRect(GridCol, GridRow);
        const int b = ed->BorderWidth();
        return TPoint{(r.Left + r.Right) / 2 + b, (r.Top + r.Bottom) / 2 + b};
    }
    // A single click: the clock moves on first, so that two clicks are no double click.
    void ClickCell(int GridCol, int GridRow, TMouseButton Button = mbLeft) {
        Headless::Advance(1000);
        const TPoint p = Centre(GridCol, GridRow);
        Headless::Click(ed.get(), p.X, p.Y, Button);
    }
    // The in-place editor is made only once editing has begun, so the pointer is checked before
    // its visibility.
    bool EditorShown() { return ed->InplaceEditor() && ed->InplaceEditor()->Visible(); }
};

// Numeric cells read with three decimals (12.3456 gives "12.346", 4 gives "4.000"). In ordinal
// data column 2, the value 2.5 shows the name set for 2, and 3, which has no name, shows as a
// whole number. The NaN state does not stop 4 being shown. OnGetEditText gets the built text with
// grid coordinates and may change it.
TEST_F(InputFixture, EditTextsFollowTheColumnKind) {
    ed->SetElem(1, 1, 12.3456);
    ed->Data->SetMScaleType(2, mstOrdinal);
    ed->Data->SetNominalID(2, 2, "medium");
    ed->SetElem(2, 1, 2.5);
    ed->SetElem(2, 2, 3);
    ed->SetCellState(1, 2, cstNaN);  // the state is not consulted
    ed->SetElem(1, 2, 4);
    EXPECT_EQ(ed->GetEditText(2, 1), "12.346");
    EXPECT_EQ(ed->GetEditText(2, 2), "4.000");
    EXPECT_EQ(ed->GetEditText(3, 1), "medium");
    EXPECT_EQ(ed->GetEditText(3, 2), "3");
    ed->OnGetEditText = [](TObject*, int ACol, int ARow, std::string& Text) {
        Text += "/" + std::to_string(ACol) + "," + std::to_string(ARow);
    };
    EXPECT_EQ(ed->GetEditText(3, 1), "medium/3,1");
}

// In nominal data column 3, names match regardless of case ("HIGH" gives 2), and whole numbers are
// taken as they are, but "1.5" is not. Unlike extraction from the clipboard, "1e999" is refused
// rather than clamped, and a trailing "x" spoils the whole text.
TEST_F(InputFixture, TypedTextsBecomeValuesOrNotANumber) {
    ed->Data->SetMScaleType(3, mstNominal);
    ed->Data->SetNominalID(3, 1, "low");
    ed->Data->SetNominalID(3, 2, "high");
    struct Case {
        int Col;
        const char* Text;
        double Value;  // 99: the old value stays
        uint8_t State;
    };
    const Case cases[] = {
        {1, "1,5", 1.5, 0},      {1, " 2.5 ", 2.5, 0}, {1, "-3E2", -300, 0},
        {1, "abc", 99, cstNaN},  {1, "", 99, cstNaN},  {1, "1e999", 99, cstNaN},
        {1, "2.5x", 99, cstNaN}, {3, "high", 2, 0},    {3, "HIGH", 2, 0},
        {3, "7", 7, 0},          {3, " 4 ", 4, 0},     {3, "x", 99, cstNaN},
        {3, "1.5", 99, cstNaN},
    };
    int changes = 0;
    std::vector<std::string> reported;
    ed->OnChange = [&](TObject*) { ++changes; };
    ed->OnSetEditText = [&](TObject*, int ACol, int ARow, const std::string& Text) {
        reported.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + ":" + Text);
    };
    // Before each case the cell is reset to 99 with marks A and Empty. A readable text stores its
    // value, clears the state to 0 and fires one OnChange. An unreadable one keeps 99, leaves
    // exactly cstNaN with the mark gone, and fires no OnChange. Either way OnSetEditText reports
    // the text as typed.
    for (const Case& k : cases) {
        ed->SetElem(k.Col, 2, 99);
        ed->SetCellState(k.Col, 2, cstMarkA | cstEmpty);
        changes = 0;
        ed->SetEditText(k.Col + 1, 2, k.Text);
        EXPECT_EQ(ed->GetElem(k.Col, 2), k.Value) << k.Text;
        EXPECT_EQ(ed->GetCellState(k.Col, 2), k.State) << k.Text;
        EXPECT_EQ(changes, k.State == 0 ? 1 : 0) << k.Text;
        EXPECT_EQ(reported.back(), std::to_string(k.Col + 1) + ",2:" + k.Text);
    }
}

// A click selects the cell and a second click on the same cell opens the editor. Text set in the
// editor reaches the data at once, before Enter, and "7,25" reads as 7.25. With the fixture's
// settings Enter closes the editor and moves down a row.
TEST_F(InputFixture, ASecondClickOnTheSameCellOpensTheEditor) {
    ed->SetElem(2, 2, 5);
    ClickCell(3, 2);
    EXPECT_EQ(ed->Selection(), (TGridRect{3, 2, 3, 2}));
    EXPECT_FALSE(EditorShown());
    ClickCell(3, 2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(ed->InplaceEditor()->Text(), "5.000");
    ed->InplaceEditor()->SetText("7,25");
    EXPECT_EQ(ed->GetElem(2, 2), 7.25);
    Headless::PressKey(ed.get(), VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(ed->Row(), 3);  // Enter moved on
    EXPECT_EQ(ed->Col(), 3);
}

// Read-only drops goEditing from the grid options, so a double click, typing and F2 all leave the
// editor closed. The value stays 0, as in a new table; switching read-only off restores goEditing.
TEST_F(InputFixture, ReadOnlyKeepsTheEditorClosed) {
    ed->SetDataReadOnly(true);
    EXPECT_FALSE(ed->Options().contains(goEditing));
    ClickCell(2, 1);
    ClickCell(2, 1);
    Headless::TypeText(ed.get(), "5");
    Headless::PressKey(ed.get(), VK_F2);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(ed->GetElem(1, 1), 0);
    ed->SetDataReadOnly(false);
    EXPECT_TRUE(ed->Options().contains(goEditing));
}

// Each case starts from data cell (1,2). With advance on, Enter moves to grid row 3 or to grid
// column 3; with it off the cell stays. Any editor that Enter leaves open is closed with Esc so
// the next case starts from a plain selection.
TEST_F(InputFixture, EnterMovesInTheChosenDirection) {
    struct Case {
        bool Advance;
        TOrientation Dir;
        int Col, Row;
    };
    for (Case k : {Case{true, orVertical, 2, 3}, Case{true, orHorizontal, 3, 2},
                   Case{false, orVertical, 2, 2}}) {
        ed->SetAutoAdvance(k.Advance);
        ed->SetAutoAdvanceDir(k.Dir);
        ClickCell(2, 2);
        Headless::PressKey(ed.get(), VK_RETURN);
        if (EditorShown()) Headless::PressKey(ed.get(), VK_ESCAPE);
        EXPECT_EQ(ed->Col(), k.Col);
        EXPECT_EQ(ed->Row(), k.Row);
    }
}

// Esc both hides the editor and takes goEditing out of the options, so it stays off afterwards.
TEST_F(InputFixture, EscHidesTheEditorAndEndsEditing) {
    ClickCell(2, 1);
    ClickCell(2, 1);
    ASSERT_TRUE(EditorShown());
    Headless::PressKey(ed.get(), VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(ed->Options().contains(goEditing));
}

// Sixty rows give room to scroll. A click, an arrow key and a wheel step each report one selection
// change, but a move within the same cell reports none. Under SuppressPaint the jump of the top
// row is still reported. The arrow key that scrolls back to the current cell reports a scroll but
// no selection. A top row of -5 clamps to 1, the first row under the headings.
TEST_F(InputFixture, SelectionAndScrollingAreReported) {
    ed->Redimension(6, 60);
    int selections = 0, scrolls = 0;
    ed->OnSelectionChanged = [&](TObject*) { ++selections; };
    ed->OnTopLeftChanged = [&](TObject*) { ++scrolls; };
    ClickCell(2, 1);
    EXPECT_EQ(selections, 1);
    const TPoint p = Centre(2, 1);
    Headless::MouseMove(ed.get(), p.X + 1, p.Y);
    EXPECT_EQ(selections, 1);  // nothing moved
    Headless::PressKey(ed.get(), VK_DOWN);
    EXPECT_EQ(selections, 2);
    Headless::Wheel(ed.get(), p.X, p.Y, -WHEEL_DELTA);
    EXPECT_EQ(selections, 3);

    ed->SetSuppressPaint(true);
    ed->SetTopRow(30);
    EXPECT_EQ(ed->TopRow(), 30);
    EXPECT_EQ(scrolls, 1);  // scrolling is reported in any case
    Headless::PressKey(ed.get(), VK_DOWN);  // back to the current cell
    EXPECT_EQ(selections, 3);               // suppressed
    EXPECT_EQ(scrolls, 2);
    ed->SetTopRow(-5);
    EXPECT_EQ(ed->TopRow(), 1);
    ed->SetLeftCol(99);
    EXPECT_LE(ed->LeftCol(), 6);
}

// The corner shows the current data cell as column:row, so moving down from (1,1) must draw "1:2".
// The TextRect recorded during the key press itself, with its arguments 4 and 5 at the corner's
// left + 3 and top + 2 on a clWindow brush, shows the corner is drawn at once rather than by a
// later paint.
TEST_F(InputFixture, KeysRedrawTheCornerAtOnce) {
    ClickCell(2, 1);
    TCanvas* c = ed->Canvas();
    c->StartRecording();
    c->ClearCalls();
    Headless::KeyDown(ed.get(), VK_DOWN);
    c->StopRecording();
    const TRect corner = ed->CellRect(0, 0);
    bool found = false;
    for (const TCanvasCall& k : c->Calls())
        if (k.Op == "TextRect" && k.Text == "1:2" && k.Args[4] == corner.Left + 3 &&
            k.Args[5] == corner.Top + 2 && k.BrushColor == clWindow)
            found = true;
    EXPECT_TRUE(found);
}

// PopupMenuClickChangeID reads the heading from ClickState's PopupCell, so the tests set that cell
// directly. While the editor is open a click on grid (4,3) leaves the selection at its start, grid
// (2,1). Two heading reports are expected by the time the name is stored.
TEST_F(InputFixture, TheHeadingEditorStoresNamesAndAttributes) {
    ed->SetColName(2, "old");
    int headings = 0;
    ed->OnHeadingChanged = [&](TObject*) { ++headings; };
    TNTabEd::ClickState().PopupCell = TGridCoord{3, 0};  // data column 2's name
    ed->PopupMenuClickChangeID(nullptr);
    ASSERT_TRUE(ed->HeadingEditorActive());
    EXPECT_TRUE(ed->HeadingEditor()->Visible());
    EXPECT_EQ(ed->HeadingEditor()->Text(), "old");
    // While it is open, presses on the grid are ignored.
    ClickCell(4, 3);
    EXPECT_EQ(ed->Selection(), (TGridRect{2, 1, 2, 1}));
    ed->HeadingEditor()->SetText("Pressure");
    Headless::PressKey(ed.get(), VK_RETURN);
    EXPECT_FALSE(ed->HeadingEditorActive());
    EXPECT_FALSE(ed->HeadingEditor()->Visible());
    EXPECT_EQ(ed->GetColName(2), "Pressure");
    EXPECT_EQ(headings, 2);

    struct Case {
        const char* Text;
        int Stored;
    };
    // Row attributes are clamped to 0..255 and rounded ("7.5" gives 8), and they accept a decimal
    // comma ("12,4" gives 12). An unreadable text keeps the previous value, so "x" leaves 12.
    for (Case k :
         {Case{"300", 255}, Case{"-4", 0}, Case{"7.5", 8}, Case{"12,4", 12}, Case{"x", 12}}) {
        TNTabEd::ClickState().PopupCell = TGridCoord{1, 2};  // data row 2's attribute
        ed->PopupMenuClickChangeID(nullptr);
        ed->HeadingEditor()->SetText(k.Text);
        Headless::PressKey(ed.get(), VK_RETURN);
        EXPECT_EQ(ed->GetRowAttrib(2), k.Stored) << k.Text;
    }
    TNTabEd::ClickState().PopupCell = TGridCoord{3, 0};
    ed->PopupMenuClickChangeID(nullptr);
    ed->HeadingEditor()->SetText("dropped");
    Headless::PressKey(ed.get(), VK_ESCAPE);
    EXPECT_EQ(ed->GetColName(2), "Pressure");
    TNTabEd::ClickState().PopupCell = TGridCoord{1, 0};  // "Attrib": no heading of data
    ed->PopupMenuClickChangeID(nullptr);
    EXPECT_FALSE(ed->HeadingEditorActive());
}

// A right click on the corner opens the memo, and while it is open the corner's bottom right pixel
// is 0x808000. Enter stores the text with one OnChange, while Esc or a left press on the corner
// drops it. Either switch that forbids comment editing or the internal popup keeps the memo
// closed.
TEST_F(InputFixture, TheCommentMemoOpensOnTheCorner) {
    ed->SetComment("old note");
    int changes = 0;
    ed->OnChange = [&](TObject*) { ++changes; };
    ClickCell(0, 0, mbRight);
    ASSERT_TRUE(ed->CommentMemoActive());
    EXPECT_TRUE(ed->CommentMemo()->Visible());
    EXPECT_EQ(ed->CommentMemo()->Text(), "old note");
    const TRect corner = ed->CellRect(0, 0);
    EXPECT_EQ(Headless::PixelAt(ed.get(), corner.Right - 2 + ed->BorderWidth(),
                                corner.Bottom - 2 + ed->BorderWidth()),
              TColor(0x808000));
    ed->CommentMemo()->SetText("new note");
    Headless::PressKey(ed.get(), VK_RETURN);
    EXPECT_FALSE(ed->CommentMemoActive());
    EXPECT_EQ(ed->Comment(), "new note");
    EXPECT_EQ(changes, 1);

    ClickCell(0, 0, mbRight);
    ed->CommentMemo()->SetText("dropped");
    Headless::PressKey(ed.get(), VK_ESCAPE);
    EXPECT_EQ(ed->Comment(), "new note");
    ClickCell(0, 0, mbRight);
    ClickCell(0, 0);  // a press on the corner cancels
    EXPECT_FALSE(ed->CommentMemoActive());

    ed->SetCommentEditingAllowed(false);
    ClickCell(0, 0, mbRight);
    EXPECT_FALSE(ed->CommentMemoActive());
    ed->SetCommentEditingAllowed(true);
    ed->SetBlockInternalPopup(true);
    ClickCell(0, 0, mbRight);
    EXPECT_FALSE(ed->CommentMemoActive());
}

// Only the nominal column, grid column 3, edits with a pick list. CreateEditor's list starts with
// 8 drop-down rows and lists the names in ID order, so "a" for 1 comes before "c" for 3, though
// "c" was set first. A later SetNomEditDropDownCount also reaches the editor the grid already has.
TEST_F(InputFixture, CategoricalColumnsEditWithAPickList) {
    ed->Data->SetMScaleType(2, mstNominal);
    ed->Data->SetNominalID(2, 3, "c");
    ed->Data->SetNominalID(2, 1, "a");
    EXPECT_EQ(ed->GetEditStyle(3, 1), esPickList);
    EXPECT_EQ(ed->GetEditStyle(2, 1), esSimple);
    std::unique_ptr<TInplaceEdit> made(ed->CreateEditor());
    auto* list = dynamic_cast<TInplaceEditList*>(made.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->DropDownRows(), 8);
    TStringList items;
    list->OnGetPickListItems(3, 1, &items);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Strings(0), "a");
    EXPECT_EQ(items.Strings(1), "c");

    ClickCell(3, 1);
    ClickCell(3, 1);  // the grid's own editor now exists
    ed->SetNomEditDropDownCount(5);
    auto* own = dynamic_cast<TInplaceEditList*>(ed->InplaceEditor());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->DropDownRows(), 5);
}

}  // namespace
