// SPDX-License-Identifier: MIT
// The table editor's two popup menus, played through the headless backend's popup handler:
// how they are built, opened and masked, their captions and glyphs, and every action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/controls/Menus.h"
#include "resources/TabEdGlyphs.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

using TPath = std::vector<std::string>;

// Plays the user in the menus: at each opening of a menu (not of its submenus, which open
// on the way) it chooses the next path, or dismisses the menu when there is none or the
// choice is not possible.
struct TMenuPlayer {
    // One path per top-level opening, in order of opening; a path lists captions from the opened
    // menu down to the item.
    std::vector<TPath> Paths;
    std::vector<TPopupMenu*> Opened;
    // Kept in step with Opened: whether that opening's path was chosen, false when it was
    // dismissed.
    std::vector<bool> Chosen;
    std::function<void(TPopupMenu*)> Look;  // sees each menu as it opens
    // ChooseItem opens submenus through the same handler, so this flag tells a nested opening from
    // a new top-level one; nested openings neither take a path nor are recorded.
    bool Inside = false;
    TPath Current;  // the path being chosen

    TMenuPlayer() {
        // Objects other than popup menus are ignored. Opening i takes Paths[i], and an opening
        // with no path gets an empty one and is dismissed. Look runs before the choice, while the
        // menu is still open.
        Headless::SetModalHandler([this](TObject* s) {
            auto* m = dynamic_cast<TPopupMenu*>(s);
            if (!m) return;
            if (Inside) {
                // A submenu opened on the way: the choice goes on along the same path.
                m->ChooseItem(Current);
                return;
            }
            Inside = true;
            if (Look) Look(m);
            const size_t i = Opened.size();
            Opened.push_back(m);
            Current = i < Paths.size() ? Paths[i] : TPath{};
            bool ok = !Current.empty() && m->ChooseItem(Current);
            if (!ok) m->Dismiss();
            Chosen.push_back(ok);
            Inside = false;
        });
    }
    // The handler captures this, so it is cleared here and no handler outlives its player.
    ~TMenuPlayer() { Headless::SetModalHandler(nullptr); }
};

// A 4 x 5 table with its handle made and messages processed, and ClickState reset as in the input
// tests.
struct MenuFixture : ::testing::Test {
    std::unique_ptr<TNTabEd> ed;

    void SetUp() override {
        Headless::Instance();
        TNTabEd::ClickState() = {};
        ed = std::make_unique<TNTabEd>(nullptr);
        ed->SetBounds(0, 0, 500, 300);
        ed->HandleNeeded();
        ed->Redimension(4, 5);
        Application->ProcessMessages();
    }
    void TearDown() override { ed.reset(); }

    // A point in client coordinates: clicks add the border width, and popup positions add
    // ClientOrigin.
    TPoint ClientCentre(int GridCol, int GridRow) {
        const TRect r = ed->CellRect(GridCol, GridRow);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A right click on a grid cell, the menus played with Paths; answers whether each
    // opening's choice was made.
    std::vector<bool> RightClick(int GridCol, int GridRow, std::vector<TPath> Paths,
                                 std::vector<TPopupMenu*>* Opened = nullptr) {
        // The player lives only for this call, so its handler covers just this click and Opened is
        // copied out before it is destroyed.
        TMenuPlayer player;
        player.Paths = std::move(Paths);
        const TPoint p = ClientCentre(GridCol, GridRow);
        Headless::Advance(1000);  // no double click with the press before
        Headless::Click(ed.get(), p.X + ed->BorderWidth(), p.Y + ed->BorderWidth(), mbRight);
        if (Opened) *Opened = player.Opened;
        return player.Chosen;
    }
    // Selects data cells (c1, r1)..(c2, r2).
    void Select(int c1, int r1, int c2, int r2) {
        ed->SetSelection(TGridRect{c1 + 1, r1, c2 + 1, r2});
    }
    // Counts data cells with Bit set over every row 1..NrOfRows and column 1..NrOfColumns.
    int Count(uint8_t Bit) {
        int n = 0;
        for (int r = 1; r <= ed->NrOfRows(); ++r)
            for (int c = 1; c <= ed->NrOfColumns(); ++c)
                n += (ed->GetCellState(c, r) & Bit) ? 1 : 0;
        return n;
    }
};

// Data items DIt1..DIt12 carry the captions in order, and GetPopupDCaption uses the same
// numbering. Paste, DIt8, starts disabled until a copy. The four submenus M1, M2, U1 and U2 share
// Range, Column, Row and All. Heading items 3 to 5 start with ".." captions that the opening fills
// in. Both masks start with all 31 low bits set.
TEST_F(MenuFixture, TheMenusAreBuiltWithTheirNamesAndCaptions) {
    TPopupMenu* d = ed->DataPopupMenu();
    TPopupMenu* h = ed->HeadingPopupMenu();
    EXPECT_EQ(d->Name(), "PopupDTAction");
    EXPECT_EQ(h->Name(), "PopupHTAction");
    EXPECT_EQ(d->Alignment(), paLeft);
    EXPECT_TRUE(d->AutoPopup());
    const char* data[] = {"Mark as type A", "Mark as type B",
                          "Unmark type A",  "Unmark type B",
                          "Unmark All",     "Clear",
                          "Copy",           "Paste",
                          "Data Read-Only", "Extract from Clipboard",
                          "Select All",     "Toggle Empty State"};
    for (int i = 1; i <= 12; ++i) {
        TMenuItem* item = d->FindItem("DIt" + std::to_string(i));
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->Caption(), data[i - 1]);
        EXPECT_EQ(ed->GetPopupDCaption(i), data[i - 1]);
        EXPECT_EQ(item->Enabled(), i != 8) << i;  // Paste waits for a copy
    }
    for (const char* sub : {"M1It", "M2It", "U1It", "U2It"})
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(d->FindItem(sub + std::to_string(j))->Caption(),
                      std::vector<std::string>({"Range", "Column", "Row", "All"})[size_t(j - 1)]);
    const char* heads[] = {"Edit Heading", "Change Precision", "Select..", "Insert..", "Delete.."};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(h->FindItem("HIt" + std::to_string(i))->Caption(), heads[i - 1]);
    EXPECT_EQ(ed->PopupDMask(), 0x7FFFFFFF);
    EXPECT_EQ(ed->PopupHMask(), 0x7FFFFFFF);
    EXPECT_TRUE(d->FindItem("DIt9")->HasBitmap());
}

// OnBeforePopup gets the editor as sender and the menu about to open. The data menu's popup point
// is the clicked cell's centre in screen coordinates, moved 10 right and 20 up. BlockInternalPopup
// keeps it from opening.
TEST_F(MenuFixture, ARightClickOnADataCellOpensTheDataMenu) {
    std::vector<TPopupMenu*> seen;
    ed->OnBeforePopup = [&](TObject* Sender, TPopupMenu* Menu) {
        EXPECT_EQ(Sender, ed.get());
        seen.push_back(Menu);
    };
    std::vector<TPopupMenu*> opened;
    RightClick(3, 2, {{}}, &opened);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], ed->DataPopupMenu());
    EXPECT_EQ(seen, opened);
    const TPoint p = ClientCentre(3, 2), o = ed->ClientOrigin();
    EXPECT_EQ(ed->DataPopupMenu()->PopupPoint(), (TPoint{p.X + o.X + 10, p.Y + o.Y - 20}));

    ed->SetBlockInternalPopup(true);
    RightClick(3, 2, {{}}, &opened);
    EXPECT_TRUE(opened.empty());
}

// The selection is data (2,2)..(3,3) in a 4 x 5 table, and the click falls inside it. Range covers
// 2 x 2 = 4 cells, Column covers two full columns of 5 (10), Row covers two rows of 4 (8), and All
// covers 20. Unmarking from all 20 marked leaves 16, 10, 12 or 0. Each action reports one cell
// state change.
TEST_F(MenuFixture, MarksCoverTheirScopeOfTheSelection) {
    struct Case {
        TPath Path;
        bool MarkAllFirst;
        int CountA, CountB;
    };
    const Case cases[] = {
        {{"Mark as type A", "Range"}, false, 4, 0},
        {{"Mark as type A", "Column"}, false, 10, 0},
        {{"Mark as type B", "Row"}, false, 0, 8},
        {{"Mark as type B", "All"}, false, 0, 20},
        {{"Unmark type A", "Range"}, true, 16, 0},
        {{"Unmark type A", "Column"}, true, 10, 0},
        {{"Unmark type A", "Row"}, true, 12, 0},
        {{"Unmark type A", "All"}, true, 0, 0},
        {{"Unmark All"}, true, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Path.back());
        ed->UnMarkAllElems();
        if (k.MarkAllFirst) ed->MarkAllElemsA();
        Select(2, 2, 3, 3);
        int states = 0;
        ed->OnCellStateChanged = [&](TObject*) { ++states; };
        EXPECT_EQ(RightClick(3, 3, {k.Path}), std::vector<bool>{true});
        EXPECT_EQ(Count(cstMarkA), k.CountA);
        EXPECT_EQ(Count(cstMarkB), k.CountB);
        EXPECT_EQ(states, 1);
        ed->OnCellStateChanged = nullptr;
    }
}

// Bit i - 1 of a mask enables item i: clearing 0x20 disables DIt6 (Clear), 0x01 in the data mask
// disables DIt1 (Mark as type A), and 0x01 in the heading mask disables HIt1 (Edit Heading). A
// disabled item cannot be chosen. Each mask set fires one OnChangeSetup.
TEST_F(MenuFixture, TheMaskEnablesItemByItem) {
    int setups = 0;
    ed->OnChangeSetup = [&](TObject*) { ++setups; };
    ed->SetPopupDMask(0x7FFFFFFF - 0x20);
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(ed->DataPopupMenu()->FindItem("DIt6")->Enabled());
    EXPECT_FALSE(ed->DataPopupMenu()->FindItem("DIt8")->Enabled());  // still nothing copied
    for (int i : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12})
        EXPECT_TRUE(ed->DataPopupMenu()->FindItem("DIt" + std::to_string(i))->Enabled()) << i;
    EXPECT_EQ(RightClick(2, 1, {{"Clear"}}), std::vector<bool>{false});
    ed->SetPopupDMask(0x7FFFFFFF - 0x01);
    EXPECT_EQ(RightClick(2, 1, {{"Mark as type A", "Range"}}), std::vector<bool>{false});
    EXPECT_EQ(RightClick(2, 1, {{"Mark as type B", "Range"}}), std::vector<bool>{true});
    ed->SetPopupHMask(0x7FFFFFFF - 0x01);
    EXPECT_EQ(setups, 3);
    EXPECT_EQ(RightClick(3, 0, {{"Edit Heading"}}), std::vector<bool>{false});
}

// Paste can be chosen only after a copy. Read-only disables every item that writes data, while
// Copy stays.
TEST_F(MenuFixture, PasteWaitsForACopyAndFollowsTheReadOnlySwitch) {
    ed->SetElem(1, 1, 4);
    Select(1, 1, 1, 1);
    EXPECT_EQ(RightClick(2, 1, {{"Paste"}}), std::vector<bool>{false});
    EXPECT_EQ(RightClick(2, 1, {{"Copy"}}), std::vector<bool>{true});
    Select(2, 2, 2, 2);
    EXPECT_EQ(RightClick(3, 2, {{"Paste"}}), std::vector<bool>{true});
    EXPECT_EQ(ed->GetElem(2, 2), 4);
    ed->SetDataReadOnly(true);
    for (const char* item : {"Paste", "Clear", "Extract from Clipboard", "Toggle Empty State"})
        EXPECT_EQ(RightClick(3, 2, {{item}}), std::vector<bool>{false}) << item;
    EXPECT_EQ(RightClick(3, 2, {{"Copy"}}), std::vector<bool>{true});
}

// A menu given through SetPopupMenu opens in place of both built-in menus, on data cells and on
// headings alike.
TEST_F(MenuFixture, AnAssignedPopupMenuTakesThePlaceOfTheBuiltInOnes) {
    auto* own = NewPopupMenu(ed.get(), "Own", paLeft, true,
                             {NewItem("Mine", scNone, false, true, nullptr, 0, "OwnIt1")});
    ed->SetPopupMenu(own);
    std::vector<TPopupMenu*> opened;
    RightClick(3, 2, {{}}, &opened);
    EXPECT_EQ(opened, std::vector<TPopupMenu*>{own});
    RightClick(3, 0, {{}}, &opened);
    EXPECT_EQ(opened, std::vector<TPopupMenu*>{own});
}

// The player has no paths, so both openings are dismissed after Look has read them. Opened on a
// column heading, items 3 to 5 end in "Column" and Change Precision is enabled; on a row heading
// they end in "Row" and it is disabled. The displayed caption is "Select Column" even though
// GetPopupHCaption(3) returns "Pick". On the first opening, the clicked heading's bottom-right
// area is drawn as the XOR of clBtnFace with white.
TEST_F(MenuFixture, TheHeadingMenuFitsColumnOrRowAndInvertsTheHeading) {
    ed->SetPopupHCaption(3, "Pick");
    EXPECT_EQ(ed->GetPopupHCaption(3), "Pick");
    TMenuPlayer player;
    std::vector<std::string> captions;
    std::vector<bool> precision;
    TColor inverted = 0;
    player.Look = [&](TPopupMenu* m) {
        for (int i = 3; i <= 5; ++i)
            captions.push_back(m->FindItem("HIt" + std::to_string(i))->Caption());
        precision.push_back(m->FindItem("HIt2")->Enabled());
        if (captions.size() == 3) {
            const TRect r = ed->CellRect(3, 0);
            inverted = ColorToRGB(ed->Canvas()->Pixels(r.Right - 4, r.Bottom - 4));
        }
    };
    TPoint p = ClientCentre(3, 0);
    Headless::Click(ed.get(), p.X + 2, p.Y + 2, mbRight);
    Headless::Advance(1000);
    p = ClientCentre(0, 2);
    Headless::Click(ed.get(), p.X + 2, p.Y + 2, mbRight);
    EXPECT_EQ(captions, (std::vector<std::string>{"Select Column", "Insert Column", "Delete Column",
                                                  "Select Row", "Insert Row", "Delete Row"}));
    EXPECT_EQ(precision, (std::vector<bool>{true, false}));
    EXPECT_EQ(player.Opened.size(), 2u);
    EXPECT_EQ(player.Opened[0], ed->HeadingPopupMenu());
    EXPECT_EQ(inverted, TColor(0xFFFFFF ^ ColorToRGB(clBtnFace)));
}

// From 0 decimal places, each Change Precision lowers the count by one, and going below -1 wraps
// to 10. After each choice the menu opens again, as the second and third openings, without firing
// OnBeforePopup again. The empty third path dismisses it. Each step reports the layout twice, so
// two steps make 4.
TEST_F(MenuFixture, PrecisionStepsDownAndWrapsToTen) {
    ed->SetDecPlaces(2, 0);
    int befores = 0, layouts = 0;
    ed->OnBeforePopup = [&](TObject*, TPopupMenu*) { ++befores; };
    ed->OnLayoutChanged = [&](TObject*) { ++layouts; };
    const auto chosen = RightClick(3, 0, {{"Change Precision"}, {"Change Precision"}, {}});
    EXPECT_EQ(chosen, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ed->GetDecPlaces(2), 10);  // 0, then -1, then 10
    EXPECT_EQ(befores, 1);               // the menu opened again without the event
    EXPECT_EQ(layouts, 4);               // each step's SetDecPlaces and ChangedLayout
}

// Inserting at data column 2 puts "(...)" there and moves "c2" to column 3. Deleting grid column
// 4, which is now data column 3 holding "c2", brings "c3" back to 3. Deleting the only row of a
// one-row table leaves one row and fires one OnChangeSetup. Under read-only, insert is refused but
// selection still works.
TEST_F(MenuFixture, InsertAndDeleteFollowTheHeading) {
    for (int c = 1; c <= 4; ++c) ed->SetColName(c, "c" + std::to_string(c));
    EXPECT_EQ(RightClick(3, 0, {{"Insert Column"}}), std::vector<bool>{true});
    EXPECT_EQ(ed->NrOfColumns(), 5);
    EXPECT_EQ(ed->GetColName(2), "(...)");
    EXPECT_EQ(ed->GetColName(3), "c2");
    EXPECT_EQ(RightClick(0, 3, {{"Insert Row"}}), std::vector<bool>{true});
    EXPECT_EQ(ed->NrOfRows(), 6);
    EXPECT_EQ(ed->GetRowName(3), "(...)");
    EXPECT_EQ(RightClick(4, 0, {{"Delete Column"}}), std::vector<bool>{true});
    EXPECT_EQ(ed->GetColName(3), "c3");

    ed->Redimension(3, 1);
    int setups = 0;
    ed->OnChangeSetup = [&](TObject*) { ++setups; };
    EXPECT_EQ(RightClick(0, 1, {{"Delete Row"}}), std::vector<bool>{true});
    EXPECT_EQ(ed->NrOfRows(), 1);
    EXPECT_EQ(setups, 1);

    ed->SetDataReadOnly(true);
    EXPECT_EQ(RightClick(3, 0, {{"Insert Column"}}), std::vector<bool>{false});
    EXPECT_EQ(RightClick(3, 0, {{"Select Column"}}), std::vector<bool>{true});
}

// Select Column on grid column 3 covers rows 1..5. Select Row covers grid columns 2..5, which are
// data columns 1..4, and Select All covers both ranges.
TEST_F(MenuFixture, SelectionItemsSelectColumnsRowsOrAll) {
    int selections = 0;
    ed->OnSelectionChanged = [&](TObject*) { ++selections; };
    RightClick(3, 0, {{"Select Column"}});
    EXPECT_EQ(ed->Selection(), (TGridRect{3, 1, 3, 5}));
    RightClick(0, 4, {{"Select Row"}});
    EXPECT_EQ(ed->Selection(), (TGridRect{2, 4, 5, 4}));
    RightClick(2, 2, {{"Select All"}});
    EXPECT_EQ(ed->Selection(), (TGridRect{2, 1, 5, 5}));
    EXPECT_GE(selections, 3);
}

// Clear zeroes values and states only in the selected data cells (1,1) and (2,1), reporting one
// paste, one change and one state change. Toggle Empty State sets Empty on the selection, and a
// second toggle clears it.
TEST_F(MenuFixture, ClearAndToggleEmptyWorkOnTheSelection) {
    ed->Fill(5);
    ed->SetCellState(1, 1, cstMarkA | cstNaN);
    Select(1, 1, 2, 1);
    int pastes = 0, changes = 0, states = 0;
    ed->OnPaste = [&](TObject*) { ++pastes; };
    ed->OnChange = [&](TObject*) { ++changes; };
    ed->OnCellStateChanged = [&](TObject*) { ++states; };
    RightClick(2, 1, {{"Clear"}});
    EXPECT_EQ(ed->GetElem(1, 1), 0);
    EXPECT_EQ(ed->GetElem(2, 1), 0);
    EXPECT_EQ(ed->GetElem(3, 1), 5);
    EXPECT_EQ(ed->GetCellState(1, 1), 0);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(states, 1);
    RightClick(2, 1, {{"Toggle Empty State"}});
    EXPECT_TRUE(ed->GetIsEmpty(1, 1));
    EXPECT_TRUE(ed->GetIsEmpty(2, 1));
    EXPECT_FALSE(ed->GetIsEmpty(3, 1));
    RightClick(2, 1, {{"Toggle Empty State"}});
    EXPECT_FALSE(ed->GetIsEmpty(1, 1));
}

TEST_F(MenuFixture, TheReadOnlyItemTogglesAndShowsItsBox) {
    // Loading the "EMPTYBOX" resource below depends on this registration.
    RegisterTabEdGlyphs();
    auto blackPixels = [](TBitmap* b) {
        int n = 0;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x)
                n += ColorToRGB(b->Canvas()->Pixels(x, y)) == clBlack;
        return n;
    };
    // The read-only item's glyph has no black pixels while off, and 16 pixels wide with more than
    // 10 black ones while on. Each toggle fires OnChangeSetup.
    TMenuItem* item = ed->DataPopupMenu()->FindItem("DIt9");
    EXPECT_EQ(blackPixels(item->Bitmap()), 0);
    int setups = 0;
    ed->OnChangeSetup = [&](TObject*) { ++setups; };
    RightClick(2, 1, {{"Data Read-Only"}});
    EXPECT_TRUE(ed->DataReadOnly());
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(item->Bitmap()->Width(), 16);
    EXPECT_GT(blackPixels(item->Bitmap()), 10);
    RightClick(2, 1, {{"Data Read-Only"}});
    EXPECT_FALSE(ed->DataReadOnly());

    TBitmap box;
    box.LoadFromResourceName("EMPTYBOX");
    EXPECT_EQ(box.Height(), 16);
    EXPECT_EQ(ColorToRGB(box.TransparentColor()), clOlive);
    EXPECT_EQ(ColorToRGB(box.Canvas()->Pixels(8, 7)), clWhite);
    EXPECT_EQ(ColorToRGB(box.Canvas()->Pixels(2, 1)), clGray);
}

TEST_F(MenuFixture, CaptionsCanBeReplaced) {
    ed->SetPopupMCaption(1, "Block");
    EXPECT_EQ(ed->GetPopupMCaption(1), "Block");
    EXPECT_EQ(ed->DataPopupMenu()->FindItem("M2It1")->Caption(), "Block");
    EXPECT_EQ(ed->DataPopupMenu()->FindItem("U1It1")->Caption(), "Range");
    ed->SetPopupUCaption(4, "Everything");
    EXPECT_EQ(ed->DataPopupMenu()->FindItem("U2It4")->Caption(), "Everything");
    ed->SetPopupDCaption(5, std::string(60, 'u'));
    EXPECT_EQ(ed->GetPopupDCaption(5), std::string(50, 'u'));
    ed->SetPopupDCaption(13, "x");
    ed->SetPopupMCaption(0, "x");
    ed->SetPopupHCaption(6, "x");
    EXPECT_EQ(ed->GetPopupDCaption(13), "");
    EXPECT_EQ(ed->GetPopupMCaption(5), "");
    EXPECT_EQ(ed->GetPopupHCaption(0), "");
}

// Edit Heading on a row heading opens the heading editor with that row's name.
TEST_F(MenuFixture, EditHeadingOpensTheHeadingEditorForTheClickedHeading) {
    ed->SetRowName(3, "third");
    RightClick(0, 3, {{"Edit Heading"}});
    ASSERT_TRUE(ed->HeadingEditorActive());
    EXPECT_EQ(ed->HeadingEditor()->Text(), "third");
}

}  // namespace
