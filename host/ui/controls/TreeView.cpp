// SPDX-License-Identifier: MIT
// The tree view's behaviour: properties, the row list and scrolling, selection, expanding
// and collapsing, mouse and keyboard input and in-place label editing. The drawing is in
// TreeViewPaint.cpp, the node model in TreeNodes.cpp.
#include "host/ui/controls/TreeView.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/ui/controls/Edit.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Posted to the view to end label editing outside the editor's own key or focus handling
// (WParam: the edit's serial number, LParam: 1 to cancel).
constexpr UINT CM_TREEENDEDIT = CM_BASE + 0x140;

constexpr int kWheelRows = 3;     // rows per notch of the mouse wheel
constexpr int kHorzLineStep = 8;  // pixels per arrow step of the horizontal scroll bar
constexpr int kLabelPadding = 2;  // pixels between the label's edge and its text

}  // namespace

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FTreeNodes(std::make_unique<TTreeNodes>(this)) {
    FControlStyle.Include(csOpaque);  // Paint covers every pixel
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // The scroll bars are pieces drawn inside this control: their callbacks route scrolling to
    // VertScrolled and HorzScrolled and repaint only their own bounds.
    FVertScroll.OnScroll = [this](TScrollCode Code, int Pos) { VertScrolled(Code, Pos); };
    FHorzScroll.OnScroll = [this](TScrollCode Code, int Pos) { HorzScrolled(Code, Pos); };
    FVertScroll.OnInvalidate = [this] { InvalidateRect(FVertScroll.BoundsRect()); };
    FHorzScroll.OnInvalidate = [this] { InvalidateRect(FHorzScroll.BoundsRect()); };
}

TCustomTreeView::~TCustomTreeView() {
    // FDestroying silences the view: NodeDeleting skips OnDeletion, ForceSelection skips OnChange,
    // and RowsChanged and InvalidateNode stop repainting while the nodes are freed.
    FDestroying = true;
    delete FEditor;
    FEditor = nullptr;
    FEditNode = nullptr;
    // Selection pointers are cleared before FTreeNodes.reset() frees the nodes they point to.
    FSelected = nullptr;
    FSelections.clear();
    FTreeNodes.reset();
}

// ---------------------------------------------------------------------------------------
// Properties

void TCustomTreeView::SetMultiSelect(bool Value) {
    if (FMultiSelect == Value) return;
    FMultiSelect = Value;
    if (!Value && FSelections.size() > 1) {
        // Only the focused node stays selected.
        for (TTreeNode* n : FSelections) {
            if (n != FSelected) {
                n->FInSelection = false;
                InvalidateNode(n);
            }
        }
        FSelections.clear();
        // If no node is focused, the selection ends empty.
        if (FSelected) FSelections.push_back(FSelected);
    }
}

void TCustomTreeView::SetShowButtons(bool Value) {
    if (FShowButtons == Value) return;
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
    if (FShowLines == Value) return;
    FShowLines = Value;
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
    if (FShowRoot == Value) return;
    FShowRoot = Value;
    RowsChanged();  // the label positions move
}

void TCustomTreeView::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    // HideSelection only changes how an unfocused view draws, so only then is a repaint needed.
    if (!Focused()) Invalidate();
}

void TCustomTreeView::SetIndent(int Value) {
    Value = std::max(0, Value);
    if (FIndent == Value) return;
    FIndent = Value;
    RowsChanged();
}

int TCustomTreeView::ItemHeight() const {
    // 0 means automatic: the height of "Wg" in the font plus 4, at least 16 pixels; e.g. a
    // 13-pixel font gives 17.
    if (FItemHeight > 0) return FItemHeight;
    PrepareCanvasFont();
    return std::max(16, Canvas()->TextHeight("Wg") + 4);
}

void TCustomTreeView::SetItemHeight(int Value) {
    Value = std::max(0, Value);
    if (FItemHeight == Value) return;
    FItemHeight = Value;
    RowsChanged();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
    // Any border style other than bsNone is treated as bsSingle.
    if (Value != bsNone) Value = bsSingle;
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RowsChanged();
}

void TCustomTreeView::SetLook(TTreeViewLook Value) {
    if (FLook == Value) return;
    FLook = Value;
    // The hot node only shows in the Explorer look, where MouseMove tracks it, so it is dropped
    // when the look changes.
    FHotNode = nullptr;
    Invalidate();
}

void TCustomTreeView::SetWindowTheme(const std::string& SubAppName) {
    // Compared without regard to case; any other name selects the classic look.
    SetLook(SameText(SubAppName, "Explorer") ? tvlExplorer : tvlClassic);
}

void TCustomTreeView::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // A new size changes which scroll bars fit, so the layout is redone on next use.
    FLayoutValid = false;
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---------------------------------------------------------------------------------------
// Geometry and the row list

void TCustomTreeView::PrepareCanvasFont() const {
    Canvas()->Font()->Assign(Font());
}

int TCustomTreeView::BorderWidth() const {
    return FBorderStyle == bsNone ? 0 : 2;
}

TRect TCustomTreeView::GetClientRect() const {
    // The layout comes first because shown scroll bars take ScrollBarSize off the right or bottom;
    // width and height never go negative.
    EnsureLayout();
    int bw = BorderWidth();
    TRect r{bw, bw, Width() - bw, Height() - bw};
    if (FVertShown) r.Right -= ScrollBarSize;
    if (FHorzShown) r.Bottom -= ScrollBarSize;
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

TRect TCustomTreeView::ContentRect() const {
    return GetClientRect();
}

int TCustomTreeView::ButtonColumn(const TTreeNode* Node) const {
    // The button column in Indent units; without ShowRoot the top level gets column -1 and no
    // button.
    return Node->Level() - (FShowRoot ? 0 : 1);
}

int TCustomTreeView::LabelLeft(const TTreeNode* Node) const {
    // E.g. Indent 19 at level 0: with ShowRoot (0+1)*19+1 = 20 pixels, without it 1.
    return (ButtonColumn(Node) + 1) * FIndent + 1;
}

int TCustomTreeView::LabelWidth(const TTreeNode* Node) const {
    // The text width is measured once and kept in the node until SetText or a font change resets
    // it to -1.
    if (Node->FTextWidth < 0) {
        PrepareCanvasFont();
        Node->FTextWidth = Canvas()->TextWidth(Node->FText);
    }
    return Node->FTextWidth + 2 * kLabelPadding;
}

TRect TCustomTreeView::RowRect(int Row) const {
    TRect c = ContentRect();
    int h = ItemHeight();
    int top = c.Top + (Row - FTopRow) * h;
    return TRect{c.Left, top, c.Right, top + h};
}

// Rebuilds the list of shown rows in tree order, descending only into expanded nodes, and measures
// the widest label. Each node stores its row with the current FRowStamp, so RowOf can tell a fresh
// row from a stale one without clearing every node.
void TCustomTreeView::EnsureRows() const {
    if (FRowsValid) return;
    FRows.clear();
    ++FRowStamp;
    int widest = 0;
    PrepareCanvasFont();
    // The walk keeps the level itself: asking each node for it would make a deep tree cost
    // its depth per row.
    int level = 0;
    int shift = FShowRoot ? 1 : 0;
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n;) {
        n->FRow = int(FRows.size());
        n->FRowStamp = FRowStamp;
        FRows.push_back(n);
        // level + shift equals ButtonColumn + 1, so this matches LabelLeft plus the label width.
        widest = std::max(widest, (level + shift) * FIndent + 1 + LabelWidth(n));
        if (n->FExpanded && !n->FItems.empty()) {
            n = n->FItems.front();
            ++level;
            continue;
        }
        // Climbs until an ancestor has a next sibling; Parent() gives nullptr above the top level,
        // which ends the walk, and level falls by one per climb to stay in step.
        while (n && !n->GetNextSibling()) {
            n = n->Parent();
            --level;
        }
        if (n) n = n->GetNextSibling();
    }
    FContentWidth = widest + 1;
    FRowsValid = true;
}

int TCustomTreeView::RowOf(const TTreeNode* Node) const {
    if (!Node) return -1;
    EnsureRows();
    // A node missing from the current list carries an older stamp and yields -1.
    return Node->FRowStamp == FRowStamp ? Node->FRow : -1;
}

int TCustomTreeView::RowCount() const {
    EnsureRows();
    return int(FRows.size());
}

int TCustomTreeView::VisibleRowCount() const {
    // At least 1, so page steps still move when the content area is shorter than a row.
    return std::max(1, ContentRect().Height() / ItemHeight());
}

void TCustomTreeView::RowsChanged() {
    FRowsValid = false;
    FLayoutValid = false;
    // During BeginUpdate or teardown only the flags are set; EndUpdate's Changed repaints later.
    if (FDestroying || FTreeNodes->FUpdateCount > 0) return;
    Invalidate();
}

void TCustomTreeView::EnsureLayout() const {
    // FInLayout stops UpdateLayout being entered again through code it calls that asks for the
    // layout; const_cast lets const getters compute the layout on demand.
    if (FLayoutValid || FInLayout || FDestroying) return;
    const_cast<TCustomTreeView*>(this)->UpdateLayout();
}

void TCustomTreeView::UpdateLayout() {
    FInLayout = true;
    EnsureRows();
    int bw = BorderWidth();
    TRect inner{bw, bw, std::max(bw, Width() - bw), std::max(bw, Height() - bw)};
    int h = ItemHeight();
    int64_t rows = int64_t(FRows.size());
    // The bars depend on each other: a vertical bar narrows the width, and a horizontal bar found
    // afterwards shortens the height, which can make the vertical bar needed after all, e.g. 5
    // rows of 17 pixels (85) fit a 90-pixel height until a horizontal bar wider than 5 pixels
    // takes its share.
    bool vert = rows * h > inner.Height();
    bool horz = FContentWidth > inner.Width() - (vert ? ScrollBarSize : 0);
    if (horz && !vert) vert = rows * h > inner.Height() - ScrollBarSize;
    FVertShown = vert;
    FHorzShown = horz;
    TRect client = inner;
    if (vert) client.Right = std::max(client.Left, client.Right - ScrollBarSize);
    if (horz) client.Bottom = std::max(client.Top, client.Bottom - ScrollBarSize);
    int page = std::max(1, client.Height() / h);
    // Clamped so the last page stays full: 30 rows with a page of 10 allow a top row from 0 to 20.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, int(rows) - page));
    FLeftPixel = std::clamp(FLeftPixel, 0, std::max(0, FContentWidth - client.Width()));
    if (vert) {
        FVertScroll.SetBounds(TRect{client.Right, inner.Top, inner.Right, client.Bottom});
        FVertScroll.SetRange(0, std::max(0, int(rows) - 1), page);
        FVertScroll.SetPosition(FTopRow);
    } else {
        // A hidden bar gets empty bounds.
        FVertScroll.SetBounds({});
    }
    if (horz) {
        FHorzScroll.SetBounds(TRect{inner.Left, client.Bottom, client.Right, inner.Bottom});
        FHorzScroll.SetRange(0, std::max(0, FContentWidth - 1), std::max(1, client.Width()));
        FHorzScroll.SetPosition(FLeftPixel);
    } else {
        FHorzScroll.SetBounds({});
    }
    FLayoutValid = true;
    FInLayout = false;
}

TScrollBarPiece* TCustomTreeView::VertScrollBar() {
    EnsureLayout();
    return &FVertScroll;
}

TScrollBarPiece* TCustomTreeView::HorzScrollBar() {
    EnsureLayout();
    return &FHorzScroll;
}

void TCustomTreeView::UpdateScrollBars() {
    // Forces a fresh layout now, even if nothing marked it stale.
    FLayoutValid = false;
    EnsureLayout();
}

// ---------------------------------------------------------------------------------------
// Scrolling

void TCustomTreeView::ScrollTo(int TopRow, int LeftPixel) {
    EnsureLayout();
    // An open editor is committed first, since after scrolling it would no longer sit over its
    // label.
    if (FEditor) FinishEdit(false);
    int rows = int(FRows.size());
    int maxTop = std::max(0, rows - VisibleRowCount());
    TopRow = std::clamp(TopRow, 0, maxTop);
    LeftPixel = std::clamp(LeftPixel, 0, std::max(0, FContentWidth - ContentRect().Width()));
    if (TopRow == FTopRow && LeftPixel == FLeftPixel) return;
    FTopRow = TopRow;
    FLeftPixel = LeftPixel;
    FVertScroll.SetPosition(FTopRow);
    FHorzScroll.SetPosition(FLeftPixel);
    Invalidate();
}

void TCustomTreeView::ScrollIntoView(const TTreeNode* Node) {
    EnsureLayout();
    int row = RowOf(Node);
    if (row < 0) return;
    // Scrolls the least needed: a row above the view becomes the top row, a row below becomes the
    // bottom row; e.g. page 10, top 0, row 15 gives top 6.
    int page = VisibleRowCount();
    int top = FTopRow;
    if (row < top)
        top = row;
    else if (row >= top + page)
        top = row - page + 1;
    // Horizontally the label's start is what matters; its end follows when it fits.
    int left = FLeftPixel;
    int width = ContentRect().Width();
    int labelLeft = LabelLeft(Node), labelRight = labelLeft + LabelWidth(Node);
    if (labelRight > left + width) left = labelRight - width;
    // Applied last, the label's left edge wins when the label is wider than the view.
    if (labelLeft < left) left = labelLeft;
    ScrollTo(top, left);
}

TTreeNode* TCustomTreeView::TopItem() {
    EnsureLayout();
    if (FRows.empty()) return nullptr;
    return FRows[size_t(std::min(FTopRow, int(FRows.size()) - 1))];
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    // Nodes without a row, inside collapsed branches, are ignored.
    int row = RowOf(Value);
    if (row >= 0) ScrollTo(row, FLeftPixel);
}

void TCustomTreeView::VertScrolled(TScrollCode Code, int Pos) {
    // Every code goes through ScrollTo, which clamps, so scBottom can pass RowCount() and still
    // land on the last full page.
    int page = VisibleRowCount();
    switch (Code) {
        case scLineUp:
            ScrollTo(FTopRow - 1, FLeftPixel);
            break;
        case scLineDown:
            ScrollTo(FTopRow + 1, FLeftPixel);
            break;
        case scPageUp:
            ScrollTo(FTopRow - page, FLeftPixel);
            break;
        case scPageDown:
            ScrollTo(FTopRow + page, FLeftPixel);
            break;
        case scTrack:
        case scPosition:
            ScrollTo(Pos, FLeftPixel);
            break;
        case scTop:
            ScrollTo(0, FLeftPixel);
            break;
        case scBottom:
            ScrollTo(RowCount(), FLeftPixel);
            break;
        case scEndScroll:
            break;
    }
}

void TCustomTreeView::HorzScrolled(TScrollCode Code, int Pos) {
    // A horizontal page is the content width in pixels; scBottom passes FContentWidth and ScrollTo
    // clamps it to the rightmost position.
    int page = std::max(1, ContentRect().Width());
    switch (Code) {
        case scLineUp:
            ScrollTo(FTopRow, FLeftPixel - kHorzLineStep);
            break;
        case scLineDown:
            ScrollTo(FTopRow, FLeftPixel + kHorzLineStep);
            break;
        case scPageUp:
            ScrollTo(FTopRow, FLeftPixel - page);
            break;
        case scPageDown:
            ScrollTo(FTopRow, FLeftPixel + page);
            break;
        case scTrack:
        case scPosition:
            ScrollTo(FTopRow, Pos);
            break;
        case scTop:
            ScrollTo(FTopRow, 0);
            break;
        case scBottom:
            ScrollTo(FTopRow, FContentWidth);
            break;
        case scEndScroll:
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Hit-testing

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
    THitTests ht = GetHitTestInfoAt(X, Y);
    // Only hits on a row give a node; the row is computed as in GetHitTestInfoAt, which has
    // already checked that it exists.
    if (!(ht & THitTests{htOnItem, htOnButton, htOnIndent, htOnRight}).empty()) {
        TRect c = ContentRect();
        return FRows[size_t(FTopRow + (Y - c.Top) / ItemHeight())];
    }
    return nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
    EnsureLayout();
    TRect c = ContentRect();
    THitTests ht;
    if (Y < c.Top) ht.Include(htAbove);
    if (Y >= c.Bottom) ht.Include(htBelow);
    if (X < c.Left) ht.Include(htToLeft);
    if (X >= c.Right) ht.Include(htToRight);
    // Points outside the content area report only their directions, no row.
    if (!ht.empty()) return ht;
    int row = FTopRow + (Y - c.Top) / ItemHeight();
    if (row >= int(FRows.size())) return THitTests{htNowhere};
    TTreeNode* node = FRows[size_t(row)];
    // x is in content coordinates, with the horizontal scroll added back, to match LabelLeft and
    // the button column.
    int x = X - c.Left + FLeftPixel;
    int col = ButtonColumn(node);
    int labelLeft = LabelLeft(node);
    // The button is the Indent-wide cell before the label; e.g. Indent 19 and column 1 cover x 19
    // to 37.
    if (col >= 0 && FShowButtons && node->FHasChildren && x >= col * FIndent &&
        x < (col + 1) * FIndent)
        return THitTests{htOnButton};
    if (x < labelLeft) return THitTests{htOnIndent};
    // Past the label's end is htOnRight, which GetNodeAt still counts as on the row.
    if (x < labelLeft + LabelWidth(node)) return THitTests{htOnItem, htOnLabel};
    return THitTests{htOnRight};
}

// ---------------------------------------------------------------------------------------
// Selection

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    if (Value && Value->FOwner != FTreeNodes.get()) return;
    // Reselecting the only selected node does nothing and fires no event.
    if (Value == FSelected && FSelections.size() == (Value ? 1u : 0u)) return;
    ChangeSelection(Value);
}

int TCustomTreeView::SelectionCount() const {
    return int(FSelections.size());
}

TTreeNode* TCustomTreeView::Selections(int Index) const {
    if (Index < 0 || Index >= SelectionCount()) return nullptr;
    return FSelections[size_t(Index)];
}

void TCustomTreeView::ClearSelection() {
    if (FSelections.empty() && !FSelected) return;
    ChangeSelection(nullptr);
}

// Replaces the whole selection with Node, or nothing, once OnChanging allows it; the node's
// ancestors are expanded so it can be seen, the range anchor moves to it, and OnChange fires last.
bool TCustomTreeView::ChangeSelection(TTreeNode* Node) {
    if (!CanChange(Node)) return false;
    for (TTreeNode* n : FSelections) {
        n->FInSelection = false;
        InvalidateNode(n);
    }
    FSelections.clear();
    InvalidateNode(FSelected);
    FSelected = Node;
    FAnchor = Node;
    if (Node) {
        Node->FInSelection = true;
        FSelections.push_back(Node);
        Node->MakeVisible();
        InvalidateNode(Node);
    }
    Change(Node);
    return true;
}

// Like ChangeSelection but without asking OnChanging and without MakeVisible; node deletion uses
// it, where the old selection cannot stay.
void TCustomTreeView::ForceSelection(TTreeNode* Node) {
    DropSelection();
    FSelected = Node;
    FAnchor = Node;
    if (Node) {
        Node->FInSelection = true;
        FSelections.push_back(Node);
        InvalidateNode(Node);
    }
    if (!FDestroying) Change(Node);
}

// Clears everything without an event; ForceSelection and Clear (through SelectionCleared) fire
// OnChange themselves.
void TCustomTreeView::DropSelection() {
    for (TTreeNode* n : FSelections) {
        n->FInSelection = false;
        InvalidateNode(n);
    }
    FSelections.clear();
    InvalidateNode(FSelected);
    FSelected = nullptr;
    FAnchor = nullptr;
}

void TCustomTreeView::SelectionCleared() {
    if (!FDestroying) Change(nullptr);
}

void TCustomTreeView::Select(TTreeNode* Node, TShiftState Shift) {
    if (!Node || Node->FOwner != FTreeNodes.get()) return;
    // Without MultiSelect, or without Ctrl or Shift, a click replaces the selection.
    if (!FMultiSelect || !(Shift.contains(ssCtrl) || Shift.contains(ssShift))) {
        SetSelected(Node);
        return;
    }
    if (!CanChange(Node)) return;
    if (Shift.contains(ssShift)) {
        // Shift selects from the anchor, else the focused node, else Node itself, to Node; the
        // anchor stays so further Shift clicks extend from the same place.
        SelectRange(FAnchor ? FAnchor : (FSelected ? FSelected : Node), Node);
    } else if (Node->FInSelection) {
        Node->FInSelection = false;
        std::erase(FSelections, Node);
        // Removing the focused node moves the focus to the last one added, or to none.
        if (FSelected == Node) FSelected = FSelections.empty() ? nullptr : FSelections.back();
        FAnchor = Node;
    } else {
        Node->FInSelection = true;
        FSelections.push_back(Node);
        InvalidateNode(FSelected);
        FSelected = Node;
        FAnchor = Node;
    }
    InvalidateNode(Node);
    Node->MakeVisible();
    Change(Node);
}

// Selects every shown row between the two nodes inclusive, in row order. A hidden From counts as
// To; if To has no row either, nothing is selected, as r >= 0 stops the loop at -1.
void TCustomTreeView::SelectRange(TTreeNode* From, TTreeNode* To) {
    for (TTreeNode* n : FSelections) {
        n->FInSelection = false;
        InvalidateNode(n);
    }
    FSelections.clear();
    int a = RowOf(From), b = RowOf(To);
    if (a < 0) a = b;
    if (a > b) std::swap(a, b);
    for (int r = a; r <= b && r >= 0; ++r) {
        TTreeNode* n = FRows[size_t(r)];
        n->FInSelection = true;
        FSelections.push_back(n);
        InvalidateNode(n);
    }
    InvalidateNode(FSelected);
    FSelected = To;
}

void TCustomTreeView::UserSelect(TTreeNode* Node, TShiftState Shift) {
    if (!Node) return;
    TTreeNode* old = FSelected;
    Select(Node, Shift);
    // Acts only when the focus really moved to Node, not when Ctrl deselected it or OnChanging
    // refused.
    if (FAutoExpand && FSelected == Node && Node != old) {
        // The branch left behind closes, the new one opens.
        if (old && !Node->HasAsParent(old) && old != Node) {
            // Collapses the old node and its ancestors up to, not including, the first that also
            // holds Node; e.g. from A/B/C to A/D, C and B close and A stays open.
            for (TTreeNode* n = old; n && !Node->HasAsParent(n); n = n->Parent())
                n->Collapse(false);
        }
        Node->Expand(false);
    }
}

// ---------------------------------------------------------------------------------------
// Expanding and collapsing

void TCustomTreeView::FullExpand() {
    // Only the top level is looped here; Expand(true) covers each subtree.
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n; n = n->GetNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n; n = n->GetNextSibling()) n->Collapse(true);
}

void TCustomTreeView::NodeExpand(TTreeNode* Node) {
    // Expanded or dying nodes are left alone, and a node with neither children nor a button cannot
    // expand.
    if (Node->FExpanded || Node->FDeleting) return;
    if (!Node->FHasChildren && Node->FItems.empty()) return;
    if (!CanExpand(Node)) return;
    if (Node->FItems.empty()) {
        // The program had nothing to show after all: the button goes.
        Node->FHasChildren = false;
        InvalidateNode(Node);
        return;
    }
    Node->FExpanded = true;
    // Rows are marked stale before OnExpanded so a handler sees the new row list.
    RowsChanged();
    Expand(Node);
}

void TCustomTreeView::NodeCollapse(TTreeNode* Node) {
    if (!Node->FExpanded || Node->FDeleting) return;
    if (!CanCollapse(Node)) return;
    Node->FExpanded = false;
    RowsChanged();
    // An editor inside the closing branch is cancelled.
    if (FEditNode && FEditNode->HasAsParent(Node)) FinishEdit(true);
    // A selection that would vanish moves up to the collapsed node.
    if (FSelected && FSelected->HasAsParent(Node)) ChangeSelection(Node);
    Collapse(Node);
}

void TCustomTreeView::ToggleNode(TTreeNode* Node) {
    if (Node->FExpanded)
        Node->Collapse(false);
    else
        Node->Expand(false);
}

void TCustomTreeView::ExpandAllBelow(TTreeNode* Node) {
    Node->Expand(true);
}

// ---------------------------------------------------------------------------------------
// Notifications from the nodes

void TCustomTreeView::NodeAdded(TTreeNode* Node) {
    RowsChanged();
    if (!FDestroying) Added(Node);
}

// Removes every reference the view holds to the node before it is freed: editor, selection list,
// focus, anchor and hot node. OnDeletion then fires while the node is still valid.
void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
    if (Node == FEditNode) {
        FEditNode = nullptr;
        if (FEditor) {
            // FEditor is cleared before the editor is deleted, so a FinishEdit reached meanwhile
            // finds nothing to finish.
            TCustomEdit* editor = FEditor;
            FEditor = nullptr;
            delete editor;
        }
    }
    if (Node->FInSelection) std::erase(FSelections, Node);
    Node->FInSelection = false;
    if (Node == FSelected) FSelected = nullptr;
    if (Node == FAnchor) FAnchor = nullptr;
    if (Node == FHotNode) FHotNode = nullptr;
    FRowsValid = false;
    FLayoutValid = false;
    if (!FDestroying) Delete(Node);
}

void TCustomTreeView::NodeTextChanged(TTreeNode* Node) {
    FRowsValid = false;  // the widest row may have changed
    FLayoutValid = false;
    InvalidateNode(Node);
}

void TCustomTreeView::InvalidateNode(const TTreeNode* Node) {
    // Nothing repaints per node during an update or teardown; with stale rows or layout the whole
    // control repaints, since row positions are not known.
    if (!Node || FDestroying || FTreeNodes->FUpdateCount > 0) return;
    if (!FRowsValid || !FLayoutValid) {
        Invalidate();
        return;
    }
    int row = RowOf(Node);
    // The +1 covers a partly shown row at the bottom.
    if (row < FTopRow || row >= FTopRow + VisibleRowCount() + 1) return;
    InvalidateRect(RowRect(row));
}

void TCustomTreeView::SetHotNode(TTreeNode* Node) {
    // Both the old and the new hot rows repaint.
    if (FHotNode == Node) return;
    InvalidateNode(FHotNode);
    FHotNode = Node;
    InvalidateNode(FHotNode);
}

// ---------------------------------------------------------------------------------------
// Virtual notifications

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    // CanChange, CanExpand, CanCollapse and CanEdit allow by default; a handler refuses by setting
    // its bool to false.
    bool allow = true;
    if (OnChanging) OnChanging(this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (OnChange) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    bool allow = true;
    if (OnExpanding) OnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (OnCollapsed) OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
    bool allow = true;
    if (OnEditing) OnEditing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Edit(TTreeNode* Node, std::string& S) {
    if (OnEdited) OnEdited(this, Node, S);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
    if (OnDeletion) OnDeletion(this, Node);
}

void TCustomTreeView::Added(TTreeNode* Node) {
    if (OnAddition) OnAddition(this, Node);
}

// ---------------------------------------------------------------------------------------
// Mouse

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click anywhere commits an open label edit first.
    if (FEditor) FinishEdit(false);
    // Left presses on a scroll bar are taken by it and select nothing.
    if (Button == mbLeft && (FVertScroll.MouseDown(Button, Shift, X, Y) ||
                             FHorzScroll.MouseDown(Button, Shift, X, Y))) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft) {
        THitTests ht = GetHitTestInfoAt(X, Y);
        TTreeNode* node = GetNodeAt(X, Y);
        if (node) {
            // A click on the button toggles the node without selecting it; a double click anywhere
            // on the row toggles as well.
            if (ht.contains(htOnButton)) {
                ToggleNode(node);
            } else if (Shift.contains(ssDouble)) {
                ToggleNode(node);
            } else {
                UserSelect(node, Shift);
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseMove(TShiftState Shift, int X, int Y) {
    if (FVertScroll.MouseMove(Shift, X, Y) || FHorzScroll.MouseMove(Shift, X, Y)) {
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    // The hot node follows the mouse only in the Explorer look.
    if (FLook == tvlExplorer) SetHotNode(GetNodeAt(X, Y));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The || keeps the horizontal bar from seeing a release the vertical bar took.
    FVertScroll.MouseUp(Button, Shift, X, Y) || FHorzScroll.MouseUp(Button, Shift, X, Y);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomTreeView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // When the base class reports the wheel handled, the view does not scroll.
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos)) return true;
    ScrollTo(FTopRow + kWheelRows, FLeftPixel);
    return true;
}

bool TCustomTreeView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos)) return true;
    ScrollTo(FTopRow - kWheelRows, FLeftPixel);
    return true;
}

void TCustomTreeView::CMMouseLeave(TMessage& Message) {
    SetHotNode(nullptr);
    TCustomControl::CMMouseLeave(Message);
}

void TCustomTreeView::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // Every cached label width depends on the font, so all are reset; GetNext walks the whole
    // tree, collapsed nodes included.
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n; n = n->GetNext()) n->FTextWidth = -1;
    RowsChanged();
}

void TCustomTreeView::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    if (!Enabled()) {
        // A drag on a scroll bar stops when the control is disabled.
        FVertScroll.CancelTracking();
        FHorzScroll.CancelTracking();
    }
    FVertScroll.SetEnabled(Enabled());
    FHorzScroll.SetEnabled(Enabled());
    Invalidate();
}

void TCustomTreeView::DoEnter() {
    // Repaints the selected row so its look can follow the focus change.
    InvalidateNode(FSelected);
    TCustomControl::DoEnter();
}

void TCustomTreeView::DoExit() {
    InvalidateNode(FSelected);
    TCustomControl::DoExit();
}

// ---------------------------------------------------------------------------------------
// Keyboard

void TCustomTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class runs first so an OnKeyDown handler can consume the key by zeroing it; while
    // an editor is open the keys are left to it.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0 || FEditor) return;
    EnsureLayout();
    int rows = int(FRows.size());
    TTreeNode* node = FSelected;
    int row = RowOf(node);
    TTreeNode* target = nullptr;
    bool ctrl = Shift.contains(ssCtrl);
    int page = VisibleRowCount();
    // rowNode clamps into the list, so Up on the first row or PageDown past the end stays on the
    // first or last row; nullptr when there are no rows.
    auto rowNode = [&](int r) {
        return rows ? FRows[size_t(std::clamp(r, 0, rows - 1))] : nullptr;
    };
    switch (Key) {
        case VK_UP:
            if (ctrl) {
                ScrollTo(FTopRow - 1, FLeftPixel);
                break;
            }
            // With no selection, Up and Down both go to the first row.
            target = row < 0 ? rowNode(0) : rowNode(row - 1);
            break;
        case VK_DOWN:
            if (ctrl) {
                ScrollTo(FTopRow + 1, FLeftPixel);
                break;
            }
            target = row < 0 ? rowNode(0) : rowNode(row + 1);
            break;
        case VK_HOME:
            target = rowNode(0);
            break;
        case VK_END:
            target = rowNode(rows - 1);
            break;
        case VK_PRIOR:
            // Page steps move one row less than a page, so one row stays in view: with 10 visible
            // rows PageDown from row 3 goes to row 12.
            target = rowNode(row < 0 ? 0 : row - std::max(1, page - 1));
            break;
        case VK_NEXT:
            target = rowNode(row < 0 ? 0 : row + std::max(1, page - 1));
            break;
        case VK_LEFT:
            if (ctrl) {
                ScrollTo(FTopRow, FLeftPixel - kHorzLineStep);
            } else if (node && node->FExpanded) {
                node->Collapse(false);
            } else if (node) {
                target = node->Parent();
            }
            break;
        case VK_RIGHT:
            if (ctrl) {
                ScrollTo(FTopRow, FLeftPixel + kHorzLineStep);
            } else if (node && !node->FExpanded && node->FHasChildren) {
                node->Expand(false);
            } else if (node && node->FExpanded) {
                target = node->getFirstChild();
            }
            break;
        case VK_BACK:
            if (node) target = node->Parent();
            break;
        case VK_ADD:
            if (node) node->Expand(false);
            // The keypad keys also produce '+', '-' or '*' characters; FSkipChar makes KeyPress
            // ignore that one so the action does not happen twice.
            FSkipChar = true;
            break;
        case VK_SUBTRACT:
            if (node) node->Collapse(false);
            FSkipChar = true;
            break;
        case VK_MULTIPLY:
            if (node) ExpandAllBelow(node);
            FSkipChar = true;
            break;
        case VK_F2:
            if (node) StartEdit(node);
            break;
        default:
            return;
    }
    // Shift extends the range only with MultiSelect; Ctrl is never passed, so keyboard moves
    // replace the selection.
    if (target && target != node) {
        UserSelect(target,
                   FMultiSelect && Shift.contains(ssShift) ? TShiftState{ssShift} : TShiftState{});
    }
    // Also scrolls when the target is the current node, e.g. Home on the first row brings it into
    // view.
    if (target) ScrollIntoView(target);
    Key = 0;
}

void TCustomTreeView::KeyUp(WORD& Key, TShiftState Shift) {
    // Releasing a key ends the suppression even if no character arrived.
    FSkipChar = false;
    TCustomControl::KeyUp(Key, Shift);
}

void TCustomTreeView::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == 0 || FEditor) return;
    TTreeNode* node = FSelected;
    bool skip = FSkipChar;
    FSkipChar = false;
    switch (Key) {
        case U'+':
            if (node && !skip) node->Expand(false);
            Key = 0;
            return;
        case U'-':
            if (node && !skip) node->Collapse(false);
            Key = 0;
            return;
        case U'*':
            if (node && !skip) ExpandAllBelow(node);
            Key = 0;
            return;
        default:
            break;
    }
    // Control characters and DEL do not start a search.
    if (Key < 32 || Key == 127) return;
    // Typing a character selects the next shown node whose label starts with it.
    EnsureLayout();
    int rows = int(FRows.size());
    if (rows == 0) return;
    // Both sides are lowercased UTF-8, so each label's start is compared with the typed
    // character's bytes.
    std::string typed = LowerCase(Utf8Encode(Key));
    int start = RowOf(node);  // -1 without a selection: the search starts at the top
    for (int i = 1; i <= rows; ++i) {
        // The search starts after the selection and wraps round: with 5 rows and the selection at
        // row 3 the order is 4, 0, 1, 2, 3, so a lone match on the selected row is found last.
        TTreeNode* n = FRows[size_t((start + i + rows) % rows)];
        if (LowerCase(n->FText).starts_with(typed)) {
            UserSelect(n, {});
            ScrollIntoView(n);
            break;
        }
    }
    Key = 0;
}

// ---------------------------------------------------------------------------------------
// Label editing

bool TCustomTreeView::StartEdit(TTreeNode* Node) {
    // Refuses when read-only, disabled or for a node of another tree.
    if (FReadOnly || !Node || Node->FOwner != FTreeNodes.get() || !Enabled()) return false;
    if (FEditor) FinishEdit(false);
    if (!CanEdit(Node) || Node->FDeleting) return false;
    Node->MakeVisible();
    EnsureLayout();
    TRect label = Node->DisplayRect(true);
    // An empty label box means the node got no row, e.g. an ancestor refused to expand.
    if (label.IsEmpty()) return false;
    TRect content = ContentRect();
    FEditNode = Node;
    // Each editor gets a new serial that its posted requests carry, so a late message from an
    // earlier editor cannot end the current one.
    ++FEditSerial;
    auto* editor = new TEdit(nullptr);
    FEditor = editor;
    editor->SetCtl3D(false);
    editor->SetAutoSize(false);
    editor->SetParentFont(true);
    // The label width plus 24, at least 60, but not past the content's right edge (at least 20): a
    // 30-pixel label at x = 100 with the content's right edge at 140 gets min(60, 40) = 40.
    int width = std::max(label.Width() + 24, 60);
    width = std::min(width, std::max(20, content.Right - label.Left));
    editor->SetBounds(label.Left, label.Top, width, label.Height());
    editor->SetParent(this);
    editor->SetText(Node->FText);
    editor->SelectAll();
    uintptr_t serial = FEditSerial;
    // The editor is freed by FinishEdit; requests from its own handlers are posted so that
    // it is not freed while one of its methods runs.
    editor->OnKeyDown = [this, serial](TObject*, WORD& Key, TShiftState) {
        if (Key == VK_RETURN || Key == VK_ESCAPE) {
            PostMessage(Handle(), CM_TREEENDEDIT, serial, Key == VK_ESCAPE ? 1 : 0);
            Key = 0;
        }
    };
    editor->OnKeyPress = [](TObject*, char32_t& Key) {
        // Enter and Escape are also swallowed as characters so the edit does not act on them.
        if (Key == 13 || Key == 27) Key = 0;
    };
    // Losing focus commits the edit.
    editor->OnExit = [this, serial](TObject*) { PostMessage(Handle(), CM_TREEENDEDIT, serial, 0); };
    if (editor->CanFocus()) editor->SetFocus();
    return true;
}

void TCustomTreeView::FinishEdit(bool Cancel) {
    if (!FEditor) return;
    TCustomEdit* editor = FEditor;
    TTreeNode* node = FEditNode;
    // The fields are cleared before anything else, so reentry through the editor's focus loss or
    // OnEdited finds no edit in progress.
    FEditor = nullptr;
    FEditNode = nullptr;
    std::string text = editor->Text();
    bool hadFocus = editor->Focused();
    // Handlers are detached so deleting the editor posts no end request for it.
    editor->OnExit = nullptr;
    editor->OnKeyDown = nullptr;
    delete editor;
    // Focus comes back to the view only if the editor had it, so a click on another control keeps
    // the focus there.
    if (hadFocus && CanFocus()) SetFocus();
    if (!Cancel && node) {
        // OnEdited may change the text by reference before it is stored; SetText notifies the view
        // only if it changed.
        Edit(node, text);
        node->SetText(text);
    }
    Invalidate();
}

void TCustomTreeView::WndProc(TMessage& Message) {
    if (Message.Msg == CM_TREEENDEDIT) {
        // The serial check drops requests from an editor already finished or replaced.
        if (FEditor && Message.WParam == FEditSerial) FinishEdit(Message.LParam != 0);
        return;
    }
    TCustomControl::WndProc(Message);
}

TTreeView::TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}

}  // namespace kovo
