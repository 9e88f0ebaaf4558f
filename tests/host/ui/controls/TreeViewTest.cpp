// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ui/Application.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/Form.h"
#include "host/ui/controls/TreeView.h"
#include "host/platform/headless/Headless.h"

using namespace kovo;

namespace {

// A tree view that writes down its virtual notifications.
class TProbeTree : public TCustomTreeView {
  public:
    using TCustomTreeView::TCustomTreeView;
    std::vector<std::string> log;

  protected:
    // Change is the notification the tree gives when its selection moves; calling the base class
    // afterwards keeps OnChange firing, which SelectingAsksOnChangingThenCallsChange checks next
    // to this log. Node is null when the selection is lost altogether, for example on
    // Items()->Clear(), and is logged as "-".
    void Change(TTreeNode* Node) override {
        log.push_back("change:" + (Node ? Node->Text() : std::string("-")));
        TCustomTreeView::Change(Node);
    }
};

// Joins the labels in the order Items()->Item(i) returns them, which is depth-first tree order:
// parent, then its children, then the next sibling. Example: Alpha with child Apple, then Beta,
// gives "Alpha,Apple,Beta". An empty tree gives "".
std::string Texts(TTreeNodes* Items) {
    std::string s;
    for (int i = 0; i < Items->Count(); ++i) {
        if (i) s += ",";
        s += Items->Item(i)->Text();
    }
    return s;
}

// A tree in a form, 200 x 120, rows 18 pixels high: row r covers y = 2 + 18 r .. 19 + 18 r,
// the label of a top-level node starts at x = 22, of its children at x = 41.
struct TreeFixture : ::testing::Test {
    // The form is passed as owner to the tree's constructor and is reset in TearDown; the tree
    // itself is never deleted by the test.
    std::unique_ptr<TForm> form;
    TProbeTree* tree = nullptr;
    // Alpha and its two children Apple and Apricot, Beta with Banana, and Gamma; all stay
    // collapsed after SetUp, so only the three top-level nodes are rows.
    TTreeNode* a = nullptr;
    TTreeNode* a1 = nullptr;
    TTreeNode* a2 = nullptr;
    TTreeNode* b = nullptr;
    TTreeNode* b1 = nullptr;
    TTreeNode* c = nullptr;

    void SetUp() override {
        // Called ahead of creating any control, so the headless platform exists before the form.
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        tree = new TProbeTree(form.get());
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, 200, 120);
        // With 18-pixel rows and the client area starting at y = 2 (see
        // ScrollBarsAppearWhenTheRowsDoNotFit), row 1 covers y = 20 .. 37, which the fixed
        // coordinates in the tests rely on.
        tree->SetItemHeight(18);
        TTreeNodes* items = tree->Items();
        a = items->Add(nullptr, "Alpha");
        a1 = items->AddChild(a, "Apple");
        a2 = items->AddChild(a, "Apricot");
        b = items->Add(nullptr, "Beta");
        b1 = items->AddChild(b, "Banana");
        c = items->Add(nullptr, "Gamma");
        form->Show();
        // Showing the form can queue work; running it first and then clearing the log means each
        // test sees only the Change calls it causes itself.
        Application->ProcessMessages();
        tree->log.clear();
    }
    void TearDown() override {
        // Clears any modal handler so that none set during a test reaches the next one.
        Headless::SetModalHandler(nullptr);
        form.reset();
    }
    // Picks a point 4 pixels inside the label's left edge at its vertical middle. For a top-level
    // node whose label starts at x = 22 this gives x = 26.
    TPoint LabelPoint(TTreeNode* n) {
        TRect r = n->DisplayRect(true);
        return TPoint{r.Left + 4, r.Top + r.Height() / 2};
    }
    void ClickNode(TTreeNode* n, TShiftState Shift = {}) {
        TPoint p = LabelPoint(n);
        Headless::Click(tree, p.X, p.Y, mbLeft, Shift);
        // Moving the headless clock on by 1000 ms keeps two ClickNode calls on the same spot from
        // counting as a double click.
        Headless::Advance(1000);  // the next click is no double click
    }
    void Press(WORD Key, TShiftState Shift = {}) { Headless::PressKey(tree, Key, Shift); }
};

// ---------------------------------------------------------------------------------------
// The node model

TEST(TreeNodesTest, AddingPlacesNodesInTreeOrder) {
    TTreeView tree(nullptr);
    TTreeNodes* items = tree.Items();
    TTreeNode* b = items->Add(nullptr, "b");
    // AddFirst puts "a" before "b" as the first top-level node. Add(a, ...) appends "d" as a last
    // sibling of a. Insert(d, ...) puts "c" just before d. AddChild(nullptr, ...) appends "e" at
    // the top level. AddChildFirst puts "b1" ahead of the already added "b2".
    TTreeNode* a = items->AddFirst(b, "a");
    TTreeNode* d = items->Add(a, "d");
    TTreeNode* c = items->Insert(d, "c");
    items->AddChild(b, "b2");
    items->AddChildFirst(b, "b1");
    items->AddChild(nullptr, "e");
    items->AddChildObject(d, "d1", &tree);
    EXPECT_EQ(Texts(items), "a,b,b1,b2,c,d,d1,e");
    EXPECT_EQ(items->Count(), 8);
    EXPECT_EQ(items->GetFirstNode(), a);
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->Item(1)->Text(), "b2");
    // An index past the last child returns null rather than failing.
    EXPECT_EQ(b->Item(2), nullptr);
    EXPECT_EQ(b->getFirstChild()->Parent(), b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Item(0)->Level(), 1);
    // Index counts only siblings: among the top-level nodes a, b, c, d, e, c is at position 2.
    EXPECT_EQ(c->Index(), 2);
    EXPECT_EQ(d->getFirstChild()->Data(), &tree);
    // AbsoluteIndex counts in tree order: a 0, b 1, b1 2, b2 3, c 4, d 5, d1 6.
    EXPECT_EQ(d->getFirstChild()->AbsoluteIndex(), 6);
    EXPECT_EQ(c->GetNextSibling(), d);
    EXPECT_EQ(c->GetPrevSibling(), b);
    // GetPrev steps to the last descendant of the previous sibling (b2), whereas GetPrevSibling
    // stays on the same level (b).
    EXPECT_EQ(c->GetPrev()->Text(), "b2");
    // From b2, which has no next sibling, GetNext climbs to the parent's next sibling, c.
    EXPECT_EQ(b->Item(1)->GetNext(), c);
    EXPECT_TRUE(b->Item(0)->HasAsParent(b));
    // A node does not count as its own parent.
    EXPECT_FALSE(b->HasAsParent(b));
    EXPECT_TRUE(b->HasChildren());
    EXPECT_FALSE(c->HasChildren());
    // Items walks backwards as well as forwards.
    EXPECT_EQ(items->Item(7)->Text(), "e");
    EXPECT_EQ(items->Item(2)->Text(), "b1");
    // Count is 8, so index 8 and any negative index return null.
    EXPECT_EQ(items->Item(8), nullptr);
    EXPECT_EQ(items->Item(-1), nullptr);
}

TEST(TreeNodesTest, DeletingUpdatesCountsAndButtons) {
    TTreeView tree(nullptr);
    TTreeNodes* items = tree.Items();
    TTreeNode* a = items->Add(nullptr, "a");
    TTreeNode* a1 = items->AddChild(a, "a1");
    items->AddChild(a1, "a11");
    items->AddChild(a, "a2");
    TTreeNode* b = items->Add(nullptr, "b");
    std::vector<std::string> deleted;
    // OnDeletion fires once for every node removed, the removed node's descendants included.
    tree.OnDeletion = [&](TObject*, TTreeNode* n) { deleted.push_back(n->Text()); };
    // Deleting a1 also removes its child a11, leaving "a,a2,b".
    a1->Delete();
    EXPECT_EQ(Texts(items), "a,a2,b");
    EXPECT_EQ(deleted, (std::vector<std::string>{"a11", "a1"}));  // children first
    // DeleteChildren removes a2 and keeps a itself in place; a then reports no children.
    a->DeleteChildren();
    EXPECT_EQ(a->Count(), 0);
    EXPECT_FALSE(a->HasChildren());
    items->Delete(b);
    EXPECT_EQ(items->Count(), 1);
    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(items->GetFirstNode(), nullptr);
}

TEST(TreeNodesTest, AssignCopiesTheWholeTree) {
    TTreeView source(nullptr), target(nullptr);
    TTreeNode* a = source.Items()->Add(nullptr, "a");
    source.Items()->AddChild(a, "a1");
    source.Items()->AddChild(source.Items()->AddChild(a, "a2"), "a21");
    source.Items()->Add(nullptr, "b");
    a->Expand(false);
    target.Items()->Add(nullptr, "old");
    // SetItems replaces the target's "old" node with copies of the source's nodes, keeping their
    // expanded state. Since a is open and a2 is not, the rows are a, a1, a2, b, which makes 4; a21
    // is there but hidden.
    target.SetItems(source.Items());
    EXPECT_EQ(Texts(target.Items()), "a,a1,a2,a21,b");
    EXPECT_TRUE(target.Items()->GetFirstNode()->Expanded());
    EXPECT_EQ(target.RowCount(), 4);
}

TEST(TreeNodesTest, VeryDeepTreesNeedNoDeepStack) {
    TTreeView tree(nullptr);
    TTreeNode* n = nullptr;
    // Each node is added under the previous one, giving one chain 20000 levels deep; the first
    // call, with a null parent, makes the root.
    for (int i = 0; i < 20000; ++i) n = tree.Items()->AddChild(n, "n");
    tree.FullExpand();
    // After FullExpand every node is a row, so 20000 rows; the deepest node sits at level 19999.
    EXPECT_EQ(tree.RowCount(), 20000);
    EXPECT_EQ(n->Level(), 19999);
    // Selecting, painting and clearing all run across the whole depth of the chain.
    tree.SetSelected(n);
    tree.Repaint();
    tree.Items()->Clear();
    EXPECT_EQ(tree.Items()->Count(), 0);
}

TEST(TreeNodesTest, WalkingManySiblingsStaysCheap) {
    TTreeView tree(nullptr);
    // Batching the 50000 additions between BeginUpdate and EndUpdate holds off repainting until
    // the end.
    tree.Items()->BeginUpdate();
    for (int i = 0; i < 50000; ++i) tree.Items()->Add(nullptr, "n");
    // AddFirst puts "first" at index 0, so every other node moves up by one: the node at absolute
    // index 50000 has sibling Index 50000.
    tree.Items()->AddFirst(nullptr, "first");
    tree.Items()->EndUpdate();
    int count = 0;
    for (TTreeNode* n = tree.Items()->GetFirstNode(); n; n = n->GetNext()) ++count;
    EXPECT_EQ(count, 50001);
    EXPECT_EQ(tree.Items()->Item(50000)->Index(), 50000);
}

// ---------------------------------------------------------------------------------------
// Expanding and collapsing

TEST_F(TreeFixture, ExpandingAsksBeforeTheChildrenShow) {
    std::vector<std::string> events;
    // The handler records the row count when it runs. It shows 3, so OnExpanding fires before
    // Alpha's two children become rows, and OnExpanded fires after, with 5 rows.
    tree->OnExpanding = [&](TObject*, TTreeNode* n, bool& allow) {
        events.push_back("expanding:" + n->Text() + " shown rows " +
                         std::to_string(tree->RowCount()) + (n->Expanded() ? " open" : ""));
        allow = true;
    };
    tree->OnExpanded = [&](TObject*, TTreeNode* n) {
        events.push_back("expanded:" + n->Text() + " shown rows " +
                         std::to_string(tree->RowCount()));
    };
    EXPECT_EQ(tree->RowCount(), 3);
    a->Expand(false);
    EXPECT_EQ(events, (std::vector<std::string>{"expanding:Alpha shown rows 3",
                                                "expanded:Alpha shown rows 5"}));
    EXPECT_TRUE(a->Expanded());
    a->Expand(false);  // already open: nothing more
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TreeFixture, ExpandingCanBeRefused) {
    // Setting allow to false stops the expansion: the node stays closed, OnExpanded never fires
    // and the row count stays 3.
    tree->OnExpanding = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    bool expanded = false;
    tree->OnExpanded = [&](TObject*, TTreeNode*) { expanded = true; };
    a->SetExpanded(true);
    EXPECT_FALSE(a->Expanded());
    EXPECT_FALSE(expanded);
    EXPECT_EQ(tree->RowCount(), 3);
}

TEST_F(TreeFixture, ChildrenCanBeMadeWhenANodeFirstOpens) {
    // The folder-tree pattern: a button without children, the children read on expanding.
    TTreeNode* lazy = tree->Items()->Add(nullptr, "Lazy");
    // SetHasChildren(true) gives the node a button although it has no children yet.
    lazy->SetHasChildren(true);
    int reads = 0;
    tree->OnExpanding = [&](TObject*, TTreeNode* n, bool&) {
        // The Count check makes the handler add children only on the first opening; later openings
        // find two children and add none.
        if (n != lazy || n->Count() > 0) return;
        ++reads;
        tree->Items()->AddChild(n, "one");
        tree->Items()->AddChild(n, "two");
    };
    lazy->Expand(false);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(lazy->Expanded());
    // Rows: Alpha, Beta, Gamma, Lazy, one, two, which makes 6.
    EXPECT_EQ(tree->RowCount(), 6);
    lazy->Collapse(false);
    lazy->Expand(false);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(lazy->Count(), 2);
}

TEST_F(TreeFixture, ANodeWithNothingToShowLosesItsButton) {
    // This node claims children, but its OnExpanding handler adds none. The expansion then fails
    // and the claim is dropped, which takes the button away.
    TTreeNode* empty = tree->Items()->Add(nullptr, "Empty");
    empty->SetHasChildren(true);
    int expanding = 0;
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool&) { ++expanding; };
    empty->Expand(false);
    EXPECT_EQ(expanding, 1);
    EXPECT_FALSE(empty->Expanded());
    EXPECT_FALSE(empty->HasChildren());
}

TEST_F(TreeFixture, CollapsingMovesAHiddenSelectionToTheCollapsedNode) {
    std::vector<std::string> events;
    tree->OnCollapsing = [&](TObject*, TTreeNode* n, bool&) {
        events.push_back("collapsing:" + n->Text());
    };
    tree->OnCollapsed = [&](TObject*, TTreeNode* n) { events.push_back("collapsed:" + n->Text()); };
    tree->SetSelected(a2);  // makes it visible: Alpha opens
    EXPECT_TRUE(a->Expanded());
    tree->log.clear();
    // Collapsing hides a2, so the selection moves to a, and Change is called once for it.
    a->Collapse(false);
    EXPECT_EQ(tree->Selected(), a);
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:Alpha"}));
    EXPECT_EQ(events, (std::vector<std::string>{"collapsing:Alpha", "collapsed:Alpha"}));
}

TEST_F(TreeFixture, FullExpandAndFullCollapseReachEveryLevel) {
    // Seed makes Apple a node with children. After FullExpand the rows are Alpha, Apple, Seed,
    // Apricot, Beta, Banana, Gamma, which makes 7, and Apple itself is open. FullCollapse goes
    // back to the 3 top-level rows.
    tree->Items()->AddChild(a1, "Seed");
    tree->FullExpand();
    EXPECT_EQ(tree->RowCount(), 7);
    EXPECT_TRUE(a1->Expanded());
    tree->FullCollapse();
    EXPECT_EQ(tree->RowCount(), 3);
    EXPECT_FALSE(a1->Expanded());
}

// ---------------------------------------------------------------------------------------
// Selection

TEST_F(TreeFixture, SelectingAsksOnChangingThenCallsChange) {
    std::vector<std::string> events;
    // OnChanging is asked before the move, and OnChange and the Change override follow it; the
    // selected node also becomes the focused one.
    tree->OnChanging = [&](TObject*, TTreeNode* n, bool&) {
        events.push_back("changing:" + n->Text());
    };
    tree->OnChange = [&](TObject*, TTreeNode* n) { events.push_back("onchange:" + n->Text()); };
    tree->SetSelected(b);
    EXPECT_EQ(events, (std::vector<std::string>{"changing:Beta", "onchange:Beta"}));
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:Beta"}));
    EXPECT_TRUE(b->Selected());
    EXPECT_TRUE(b->Focused());
    tree->SetSelected(b);  // the same node again changes nothing
    EXPECT_EQ(events.size(), 2u);

    // Once OnChanging refuses, SetSelected(true) on c leaves both the selection and c's own flag
    // unchanged.
    tree->OnChanging = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    c->SetSelected(true);
    EXPECT_EQ(tree->Selected(), b);
    EXPECT_FALSE(c->Selected());
}

TEST_F(TreeFixture, SelectingAHiddenNodeExpandsItsParents) {
    // Selecting a node inside a closed parent opens that parent, so the node gets a real row
    // rectangle.
    tree->SetSelected(b1);
    EXPECT_TRUE(b->Expanded());
    EXPECT_TRUE(b1->IsVisible());
    EXPECT_FALSE(b1->DisplayRect(false).IsEmpty());
}

TEST_F(TreeFixture, DeletingTheSelectedNodeSelectsANeighbour) {
    a->Expand(false);
    tree->SetSelected(a1);
    tree->log.clear();
    // When the selected node is deleted, the selection goes to the next sibling if there is one,
    // then to the previous sibling, and otherwise to the parent.
    a1->Delete();  // the next sibling takes over
    EXPECT_EQ(tree->Selected(), a2);
    a2->Delete();  // no sibling left: the parent
    EXPECT_EQ(tree->Selected(), a);
    EXPECT_FALSE(a->HasChildren());
    tree->SetSelected(c);
    tree->log.clear();
    c->Delete();  // the last one: the previous sibling
    EXPECT_EQ(tree->Selected(), b);
    // Moving the selection after the deletion produces exactly one Change call.
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:Beta"}));
    tree->log.clear();
    // Clearing leaves nothing to select, so Change is called with null, logged as "-".
    tree->Items()->Clear();
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:-"}));
}

TEST_F(TreeFixture, MultiSelectWithCtrlAndShift) {
    tree->SetMultiSelect(true);
    tree->FullExpand();  // Alpha Apple Apricot Beta Banana Gamma
    ClickNode(a1);
    // A Ctrl click adds b to the selection and makes b the Selected node.
    ClickNode(b, TShiftState{ssCtrl});
    EXPECT_EQ(tree->SelectionCount(), 2);
    EXPECT_EQ(tree->Selected(), b);
    ClickNode(a1, TShiftState{ssCtrl});  // Ctrl on a selected node drops it
    EXPECT_FALSE(a1->Selected());
    EXPECT_EQ(tree->SelectionCount(), 1);
    // The range runs in row order from Apple down to Gamma. Selections(i) returns the nodes in
    // that row order, which makes five nodes.
    ClickNode(c, TShiftState{ssShift});  // range from the last Ctrl click
    std::vector<std::string> texts;
    for (int i = 0; i < tree->SelectionCount(); ++i) texts.push_back(tree->Selections(i)->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Apple", "Apricot", "Beta", "Banana", "Gamma"}));
    ClickNode(b);  // a plain click selects one node
    EXPECT_EQ(tree->SelectionCount(), 1);
    // Turning multi-select off keeps the node from the last plain click.
    tree->SetMultiSelect(false);
    EXPECT_EQ(tree->Selected(), b);
}

// ---------------------------------------------------------------------------------------
// Mouse

TEST_F(TreeFixture, ClickSelectsAndGivesTheFocus) {
    // A plain click on a label selects it and takes the focus, and it does not toggle the node.
    ClickNode(b);
    EXPECT_EQ(tree->Selected(), b);
    EXPECT_TRUE(tree->Focused());
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:Beta"}));
    EXPECT_FALSE(b->Expanded());
}

TEST_F(TreeFixture, ClickOnTheButtonTogglesWithoutSelecting) {
    // Beta's button is centred at x = 11 in row 1 (y = 20 .. 37).
    EXPECT_TRUE(tree->GetHitTestInfoAt(11, 28).contains(htOnButton));
    // A click on the button toggles Beta without moving the selection, so no Change is logged.
    Headless::Click(tree, 11, 28);
    EXPECT_TRUE(b->Expanded());
    EXPECT_EQ(tree->Selected(), nullptr);
    // The clock moves on, so the second click is a separate click and not a double click that
    // could also select.
    Headless::Advance(1000);
    Headless::Click(tree, 11, 28);
    EXPECT_FALSE(b->Expanded());
    EXPECT_TRUE(tree->log.empty());
}

TEST_F(TreeFixture, DoubleClickOnALabelToggles) {
    TPoint p = LabelPoint(a);
    // A double click selects the node and toggles it. The clock moves on between the two double
    // clicks so that the four clicks are not read as one run.
    Headless::DoubleClick(tree, p.X, p.Y);
    EXPECT_EQ(tree->Selected(), a);
    EXPECT_TRUE(a->Expanded());
    Headless::Advance(1000);
    Headless::DoubleClick(tree, p.X, p.Y);
    EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeFixture, HitTestsNameTheRowParts) {
    // Each case gives a client point and a hit-test flag expected at that point. Row 0 covers y =
    // 2 .. 19. Its button is around x = 11, its label from x = 22, and the empty space to the
    // label's right runs up to the client's right edge at 198. x = 199 is beyond that edge, y = 1
    // lies above the client top at 2, and y = 80 falls in row 4, below the three rows there are.
    struct Case {
        int x, y;
        THitTest expected;
    } cases[] = {
        {11, 10, htOnButton}, {30, 10, htOnLabel}, {190, 10, htOnRight},
        {11, 80, htNowhere},  {11, 1, htAbove},    {199, 10, htToRight},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(tree->GetHitTestInfoAt(k.x, k.y).contains(k.expected)) << k.x << "," << k.y;
    // GetNodeAt uses the same geometry: y = 30 falls in row 1, Beta, and y = 80 falls under the
    // last row and gives null.
    EXPECT_EQ(tree->GetNodeAt(30, 10), a);
    EXPECT_EQ(tree->GetNodeAt(30, 30), b);
    EXPECT_EQ(tree->GetNodeAt(30, 80), nullptr);
}

// ---------------------------------------------------------------------------------------
// Keyboard

TEST_F(TreeFixture, ArrowsHomeAndEndMoveTheSelection) {
    tree->SetFocus();
    // Each move is logged once. The last Up at the top row moves nothing and adds no entry, so the
    // log ends with five entries.
    Press(VK_DOWN);  // nothing selected: the first row
    EXPECT_EQ(tree->Selected(), a);
    Press(VK_DOWN);
    EXPECT_EQ(tree->Selected(), b);
    Press(VK_END);
    EXPECT_EQ(tree->Selected(), c);
    Press(VK_UP);
    EXPECT_EQ(tree->Selected(), b);
    Press(VK_HOME);
    EXPECT_EQ(tree->Selected(), a);
    Press(VK_UP);  // at the top it stays
    EXPECT_EQ(tree->Selected(), a);
    EXPECT_EQ(tree->log, (std::vector<std::string>{"change:Alpha", "change:Beta", "change:Gamma",
                                                   "change:Beta", "change:Alpha"}));
}

TEST_F(TreeFixture, RightExpandsThenEntersLeftCollapsesThenLeaves) {
    tree->SetFocus();
    tree->SetSelected(a);
    // Right on a closed node opens it without moving; Right on an open node steps to its first
    // child. Left on an open node closes it, and Left on a leaf goes to the parent.
    Press(VK_RIGHT);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(tree->Selected(), a);
    Press(VK_RIGHT);
    EXPECT_EQ(tree->Selected(), a1);
    Press(VK_LEFT);  // a leaf: to the parent
    EXPECT_EQ(tree->Selected(), a);
    Press(VK_LEFT);
    EXPECT_FALSE(a->Expanded());
    // With Alpha closed again, Down skips its children and reaches Beta.
    Press(VK_DOWN);
    EXPECT_EQ(tree->Selected(), b);
}

TEST_F(TreeFixture, PlusMinusAndStarKeys) {
    tree->Items()->AddChild(a1, "Seed");
    tree->SetFocus();
    tree->SetSelected(a);
    // The numeric pad sends the key and then its character; the node acts once.
    Headless::KeyDown(tree, VK_ADD);
    Headless::TypeText(tree, "+");
    Headless::KeyUp(tree, VK_ADD);
    // If both the key and the character acted, Alpha would be toggled twice; it ends open, so only
    // one of them acted.
    EXPECT_TRUE(a->Expanded());
    Headless::TypeText(tree, "-");
    EXPECT_FALSE(a->Expanded());
    Headless::TypeText(tree, "+");
    EXPECT_TRUE(a->Expanded());
    Press(VK_SUBTRACT);
    EXPECT_FALSE(a->Expanded());
    // Star opens the whole subtree under the selection, so Apple, which holds Seed, opens too.
    Press(VK_MULTIPLY);
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(a1->Expanded());
    tree->SetSelected(a1->getFirstChild());
    // Backspace moves the selection to the parent.
    Press(VK_BACK);
    EXPECT_EQ(tree->Selected(), a1);
}

TEST_F(TreeFixture, TypingALetterFindsTheNextLabel) {
    tree->SetFocus();
    tree->FullExpand();
    // The search starts after the current selection and ignores case: "a" first finds Alpha, then
    // Apple, and "g" goes on from Apple to Gamma.
    Headless::TypeText(tree, "a");
    EXPECT_EQ(tree->Selected(), a);
    Headless::TypeText(tree, "a");
    EXPECT_EQ(tree->Selected(), a1);
    Headless::TypeText(tree, "g");
    EXPECT_EQ(tree->Selected(), c);
}

TEST_F(TreeFixture, KeysKeepTheSelectionInView) {
    tree->Items()->BeginUpdate();
    // The 40 leaves are added inside an update batch. Once Gamma is open there are 43 rows, and 6
    // of them fit at a time.
    for (int i = 0; i < 40; ++i) tree->Items()->AddChild(c, "Leaf" + std::to_string(i));
    tree->Items()->EndUpdate();
    c->Expand(false);
    tree->SetFocus();
    tree->SetSelected(a);
    Press(VK_END);
    TTreeNode* last = c->GetLastChild();
    EXPECT_EQ(tree->Selected(), last);
    TRect r = last->DisplayRect(false);
    TRect client = tree->ClientRect();
    EXPECT_GE(r.Top, client.Top);
    EXPECT_LE(r.Bottom, client.Bottom);
    // Showing the last leaf at the bottom leaves the scroll position at 43 - 6 = 37.
    EXPECT_EQ(tree->VertScrollBar()->Position(), tree->RowCount() - tree->VisibleRowCount());
    Press(VK_HOME);
    // Home scrolls back, so Alpha is the top row again.
    EXPECT_EQ(tree->TopItem(), a);
}

// ---------------------------------------------------------------------------------------
// Scrolling and painting

TEST_F(TreeFixture, ScrollBarsAppearWhenTheRowsDoNotFit) {
    EXPECT_FALSE(tree->VertScrollBar()->Active());
    // The client area is the 200 x 120 bounds less 2 pixels on each side; three rows fit, so there
    // is no scroll bar.
    EXPECT_EQ(tree->ClientRect(), Rect(2, 2, 198, 118));
    // Opening Beta with 20 children gives 23 rows, more than fit, so the vertical bar appears and
    // takes ScrollBarSize from the client width.
    for (int i = 0; i < 20; ++i) tree->Items()->AddChild(b, "B" + std::to_string(i));
    b->Expand(false);
    EXPECT_EQ(tree->ClientRect(), Rect(2, 2, 198 - ScrollBarSize, 118));
    EXPECT_EQ(tree->VisibleRowCount(), 6);  // 116 / 18
    // The wheel scrolls three rows, the lower arrow one.
    Headless::Wheel(tree, 50, 50, -WHEEL_DELTA);
    // Three rows down from Alpha, the top row is B0, which is Beta's second child, since Banana is
    // the first.
    EXPECT_EQ(tree->TopItem(), b->Item(1));  // rows: Alpha Beta Banana B0 ...
    TRect arrow = tree->VertScrollBar()->PartRect(sbpArrowEnd);
    Headless::Click(tree, arrow.Left + 5, arrow.Top + 5);
    // The arrow click adds one row to the wheel's three, so the position is 4.
    EXPECT_EQ(tree->VertScrollBar()->Position(), 4);
    EXPECT_EQ(tree->GetNodeAt(30, 10), tree->TopItem());
    // A long label brings the horizontal bar.
    tree->Items()->Add(nullptr, std::string(80, 'W'));
    EXPECT_TRUE(tree->HorzScrollBar()->Active());
    EXPECT_EQ(tree->ClientRect().Bottom, 118 - ScrollBarSize);
}

TEST(TreeViewPaintTest, PaintingVisitsOnlyTheRowsOnScreen) {
    Headless::Instance();
    TTreeView tree(nullptr);
    tree.SetBounds(0, 0, 200, 100);
    tree.SetItemHeight(16);
    tree.Items()->BeginUpdate();
    for (int i = 0; i < 20000; ++i) tree.Items()->Add(nullptr, "Node" + std::to_string(i));
    tree.Items()->EndUpdate();
    // Records the canvas calls made during one repaint and keeps the text of each TextRect call,
    // one for each label drawn.
    auto labels = [&] {
        tree.Canvas()->ClearCalls();
        tree.Canvas()->StartRecording();
        tree.Repaint();
        tree.Canvas()->StopRecording();
        std::vector<std::string> texts;
        for (const TCanvasCall& call : tree.Canvas()->Calls())
            if (call.Op == "TextRect") texts.push_back(call.Text);
        return texts;
    };
    // 96 pixels of client height: six rows.
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Node0", "Node1", "Node2", "Node3", "Node4", "Node5"}));
    // Selecting the last node scrolls it into view at the bottom, so the six rows drawn are
    // Node19994 .. Node19999.
    tree.SetSelected(tree.Items()->Item(19999));
    std::vector<std::string> end = labels();
    ASSERT_EQ(end.size(), 6u);
    EXPECT_EQ(end.front(), "Node19994");
    EXPECT_EQ(end.back(), "Node19999");
}

TEST(TreeViewPaintTest, TheClassicLookHasBoxesAndDottedLines) {
    Headless::Instance();
    TTreeView tree(nullptr);
    tree.SetBounds(0, 0, 200, 120);
    tree.SetItemHeight(18);
    TTreeNode* a = tree.Items()->Add(nullptr, "a");
    tree.Items()->AddChild(a, "a1");
    tree.Items()->Add(nullptr, "b");
    tree.Repaint();
    TCanvas* C = tree.Canvas();
    // The pixel checks compare against the RGB values of these system colours.
    TColor shadow = ColorToRGB(clBtnShadow), window = ColorToRGB(clWindow);
    TColor text = ColorToRGB(clWindowText);
    // Row 0: a's box round (11, 10): its frame at x 7 and 15, y 6 and 14; a plus inside.
    EXPECT_EQ(C->Pixels(7, 10), shadow);
    EXPECT_EQ(C->Pixels(15, 10), shadow);
    EXPECT_EQ(C->Pixels(11, 6), shadow);
    EXPECT_EQ(C->Pixels(9, 10), text);
    EXPECT_EQ(C->Pixels(11, 8), text);
    EXPECT_EQ(C->Pixels(8, 8), window);
    // The line from a down to its sibling b runs below the box in dots on odd y (x 11 is 9
    // into the content), and goes on into b's row (y 20 ..) up to b's box.
    EXPECT_EQ(C->Pixels(11, 17), shadow);
    EXPECT_EQ(C->Pixels(11, 16), window);
    EXPECT_EQ(C->Pixels(11, 19), shadow);
    EXPECT_EQ(C->Pixels(11, 20), window);
    EXPECT_EQ(C->Pixels(11, 21), shadow);
    // b is the last node: nothing below its box.
    EXPECT_EQ(C->Pixels(11, 35), window);

    a->Expand(false);
    tree.Repaint();
    // Expanded: a minus only.
    EXPECT_EQ(C->Pixels(11, 8), window);
    EXPECT_EQ(C->Pixels(9, 10), text);
    // Row 1 is a1 (level 1): its horizontal line from x 30 to the label at 41, in dots on
    // even x (row y 28 is 8 below the row's top).
    EXPECT_EQ(C->Pixels(32, 28), shadow);
    EXPECT_EQ(C->Pixels(33, 28), window);
    // Without lines nothing is dotted.
    tree.SetShowLines(false);
    tree.Repaint();
    EXPECT_EQ(C->Pixels(32, 28), window);
}

TEST(TreeViewPaintTest, TheExplorerLookHasTrianglesAndARowHighlight) {
    Headless::Instance();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // The tree lives on a shown form, because Headless::PixelAt reads the form's picture.
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(0, 0, 200, 120);
    tree->SetItemHeight(18);
    TTreeNode* a = tree->Items()->Add(nullptr, "a");
    TTreeNode* a1 = tree->Items()->AddChild(a, "a1");
    tree->Items()->Add(nullptr, "b");
    // The "explorer" window theme selects the explorer look; an empty theme name brings back the
    // classic one.
    tree->SetWindowTheme("explorer");
    EXPECT_EQ(tree->Look(), tvlExplorer);
    form.Show();
    a->Expand(false);
    tree->SetFocus();
    tree->SetSelected(a1);
    TColor window = ColorToRGB(clWindow);
    // No dotted line where the classic look has one.
    EXPECT_EQ(Headless::PixelAt(tree, 32, 28), RGB(204, 232, 255));
    // The selected row is filled across, framed; other rows are plain.
    EXPECT_EQ(Headless::PixelAt(tree, 190, 28), RGB(204, 232, 255));
    EXPECT_EQ(Headless::PixelAt(tree, 2, 20), RGB(153, 209, 255));
    EXPECT_EQ(Headless::PixelAt(tree, 190, 46), window);
    // The open triangle of a is filled at its centre (11, 10).
    EXPECT_NE(Headless::PixelAt(tree, 12, 11), window);
    // Hovering lights up a row.
    Headless::MouseMove(tree, 150, 46);
    EXPECT_EQ(Headless::PixelAt(tree, 190, 46), RGB(229, 243, 255));
    Headless::MouseLeave(tree);
    EXPECT_EQ(Headless::PixelAt(tree, 190, 46), window);
    tree->SetWindowTheme("");
    EXPECT_EQ(tree->Look(), tvlClassic);
}

TEST_F(TreeFixture, TheSelectionShowsFocusedGreyOrNotAtAll) {
    // The second tree takes the focus, so the fixture tree shows its selection as an unfocused
    // control would.
    auto* other = new TTreeView(form.get());
    other->SetParent(form.get());
    other->SetBounds(210, 0, 50, 50);
    other->SetFocus();
    tree->SetSelected(b);
    TRect r = b->DisplayRect(true);
    // Checks one pixel inside the corner of Beta's label, where the selection colour is drawn.
    int x = r.Left + 1, y = r.Top + 1;
    // Not focused, HideSelection: plain.
    EXPECT_EQ(Headless::PixelAt(tree, x, y), ColorToRGB(clWindow));
    // With HideSelection off, an unfocused tree shows its selection in clBtnFace; once focused it
    // uses clHighlight.
    tree->SetHideSelection(false);
    EXPECT_EQ(Headless::PixelAt(tree, x, y), ColorToRGB(clBtnFace));
    tree->SetFocus();
    EXPECT_EQ(Headless::PixelAt(tree, x, y), ColorToRGB(clHighlight));
}

TEST_F(TreeFixture, UpdatesWaitForEndUpdate) {
    // Runs all queued work first, so any paint pending later comes from this test.
    Application->ProcessMessages();
    ASSERT_FALSE(Application->PaintIsPending());
    tree->Items()->BeginUpdate();
    // Update batches nest: the paint is held until the count returns to zero, so it is still held
    // after the first EndUpdate.
    tree->Items()->BeginUpdate();
    for (int i = 0; i < 10; ++i) tree->Items()->Add(nullptr, "x");
    tree->Items()->EndUpdate();
    EXPECT_FALSE(Application->PaintIsPending());
    tree->Items()->EndUpdate();
    EXPECT_TRUE(Application->PaintIsPending());
    // The 10 additions come on top of the three top-level rows, which makes 13.
    EXPECT_EQ(tree->RowCount(), 13);
}

// ---------------------------------------------------------------------------------------
// Label editing

TEST_F(TreeFixture, F2EditsTheLabelEnterKeepsEscCancels) {
    tree->SetFocus();
    tree->SetSelected(b);
    std::string edited;
    // OnEdited receives the typed text by reference: it records it, then appends "!", and the
    // label keeps the changed text.
    tree->OnEdited = [&](TObject*, TTreeNode*, std::string& S) {
        edited = S;
        S += "!";
    };
    Press(VK_F2);
    ASSERT_TRUE(tree->IsEditing());
    Headless::TypeText(tree, "Bravo");  // replaces the selected text
    Press(VK_RETURN);
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_EQ(edited, "Bravo");
    EXPECT_EQ(b->Text(), "Bravo!");
    EXPECT_TRUE(tree->Focused());

    // EditText starts an edit without a key and returns whether it started.
    ASSERT_TRUE(c->EditText());
    Headless::TypeText(tree, "Zeta");
    // Esc drops the typed text and keeps the old label.
    Press(VK_ESCAPE);
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_EQ(c->Text(), "Gamma");

    tree->OnEditing = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    // A refusing OnEditing makes EditText return false.
    EXPECT_FALSE(c->EditText());
    tree->OnEditing = nullptr;
    // A read-only tree ignores F2.
    tree->SetReadOnly(true);
    Press(VK_F2);
    EXPECT_FALSE(tree->IsEditing());
}

TEST_F(TreeFixture, DeletingTheNodeBeingEditedEndsTheEdit) {
    ASSERT_TRUE(c->EditText());
    // Deleting the node under edit ends the edit at once. Processing messages afterwards runs
    // whatever the ended edit left queued, while the test is still running.
    c->Delete();
    EXPECT_FALSE(tree->IsEditing());
    Application->ProcessMessages();
}

}  // namespace
