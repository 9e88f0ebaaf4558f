// SPDX-License-Identifier: MIT
// The node model of the tree view: TTreeNode (one node and its children) and TTreeNodes (the
// collection in tree order). Every change of the structure is reported to the view, which
// keeps its selection, its row list and its scroll bars in step.
#include <algorithm>
#include <cstdlib>

#include "host/runtime/Exceptions.h"
#include "host/ui/controls/TreeView.h"

namespace kovo {

namespace {

// The node after N in tree order among the descendants of Limit (Limit itself excluded);
// nullptr after the last of them.
TTreeNode* NextWithin(const TTreeNode* N, const TTreeNode* Limit) {
    // Tree order is depth-first, children before siblings, and the climb never leaves Limit's
    // subtree.
    if (TTreeNode* c = N->getFirstChild()) return c;
    for (const TTreeNode* n = N; n && n != Limit; n = n->Parent()) {
        if (TTreeNode* s = n->GetNextSibling()) return s;
        // A direct child of Limit without a next sibling ends the walk, since going further up
        // would reach Limit's own siblings.
        if (n->Parent() == Limit) break;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

TTreeNode::~TTreeNode() = default;

TCustomTreeView* TTreeNode::TreeView() const {
    // The node reaches its view through the collection that owns it.
    return FOwner->FOwner;
}

void TTreeNode::SetText(const std::string& Value) {
    if (FText == Value) return;
    FText = Value;
    // -1 marks the cached pixel width stale; the view's LabelWidth measures it again on next use.
    FTextWidth = -1;
    TreeView()->NodeTextChanged(this);
}

TTreeNode* TTreeNode::Parent() const {
    // Top-level nodes hang under the hidden root node, which is reported as no parent.
    return FParent == FOwner->FRoot.get() ? nullptr : FParent;
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[size_t(Index)];
}

TTreeNode* TTreeNode::getFirstChild() const {
    return FItems.empty() ? nullptr : FItems.front();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return FItems.empty() ? nullptr : FItems.back();
}

TTreeNode* TTreeNode::GetNextSibling() const {
    if (!FParent) return nullptr;
    size_t i = size_t(Index()) + 1;
    if (i >= FParent->FItems.size()) return nullptr;
    TTreeNode* next = FParent->FItems[i];
    // Storing the index in the sibling's hint lets its next Index() call match at once, so a
    // sibling walk stays linear.
    next->FIndexHint = int(i);
    return next;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    if (!FParent) return nullptr;
    int i = Index();
    return i > 0 ? FParent->FItems[size_t(i - 1)] : nullptr;
}

// Pre-order successor: first child, else the next sibling of this node or of the nearest ancestor
// that has one; nullptr after the last node. Children count whether expanded or not.
TTreeNode* TTreeNode::GetNext() const {
    if (TTreeNode* c = getFirstChild()) return c;
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

// Pre-order predecessor: the deepest last descendant of the previous sibling, or the parent when
// this is a first child; nullptr for the first top-level node.
TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* n = GetPrevSibling();
    if (!n) return Parent();
    while (TTreeNode* last = n->GetLastChild()) n = last;
    return n;
}

TTreeNode* TTreeNode::GetNextChild(const TTreeNode* Value) const {
    // Answers only for direct children of this node; anything else gives nullptr.
    if (!Value || Value->FParent != this) return nullptr;
    return Value->GetNextSibling();
}

TTreeNode* TTreeNode::GetPrevChild(const TTreeNode* Value) const {
    if (!Value || Value->FParent != this) return nullptr;
    return Value->GetPrevSibling();
}

// Like GetNext, but a collapsed node's children are skipped; a node under a collapsed ancestor
// gives nullptr.
TTreeNode* TTreeNode::getNextVisible() const {
    if (!IsVisible()) return nullptr;
    if (FExpanded && !FItems.empty()) return FItems.front();
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

// Like GetPrev, but descends only through expanded nodes.
TTreeNode* TTreeNode::getPrevVisible() const {
    if (!IsVisible()) return nullptr;
    TTreeNode* n = GetPrevSibling();
    if (!n) return Parent();
    while (n->FExpanded && !n->FItems.empty()) n = n->FItems.back();
    return n;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

int TTreeNode::Index() const {
    if (!FParent) return 0;
    // The position where the node was last found is tried first, and its neighbours (one
    // node added or removed before it), so that walking siblings costs a constant per step.
    const auto& items = FParent->FItems;
    int n = int(items.size());
    // For a node now at 5 whose hint is 4 (one sibling added before it), the second candidate
    // matches; only when all three miss does the linear search run.
    for (int i : {FIndexHint, FIndexHint + 1, FIndexHint - 1}) {
        if (i >= 0 && i < n && items[size_t(i)] == this) {
            FIndexHint = i;
            return i;
        }
    }
    auto it = std::find(items.begin(), items.end(), this);
    FIndexHint = int(it - items.begin());
    return FIndexHint;
}

// Counts the nodes before this one in full tree order, collapsed ones included, by walking GetPrev
// back to the start, so it costs the node's position.
int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    for (const TTreeNode* n = GetPrev(); n; n = n->GetPrev()) ++index;
    return index;
}

// True for any ancestor, not only the direct parent; a node is not its own parent, and the hidden
// root never matches because Parent() never returns it.
bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
    if (!Value) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == Value) return true;
    return false;
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
    TCustomTreeView* view = TreeView();
    // The view checks the node's state and asks OnExpanding; a node that cannot expand stays as it
    // is.
    view->NodeExpand(this);
    if (!Recurse) return;
    // Expanding may make children (OnExpanding fills them), so each node is expanded before
    // its children are visited.
    for (TTreeNode* n = NextWithin(this, this); n; n = NextWithin(n, this)) view->NodeExpand(n);
}

void TTreeNode::Collapse(bool Recurse) {
    TCustomTreeView* view = TreeView();
    view->NodeCollapse(this);
    if (!Recurse) return;
    // The node is collapsed first, then every descendant, so its whole branch is closed when it is
    // opened again.
    for (TTreeNode* n = NextWithin(this, this); n; n = NextWithin(n, this)) view->NodeCollapse(n);
}

void TTreeNode::SetHasChildren(bool Value) {
    if (FHasChildren == Value) return;
    FHasChildren = Value;
    TreeView()->InvalidateNode(this);
}

bool TTreeNode::Selected() const {
    return FInSelection;
}

void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* view = TreeView();
    if (Value) {
        // With MultiSelect, selecting goes through a Ctrl select so the node is added to the
        // existing selection instead of replacing it.
        if (view->MultiSelect())
            view->Select(this, TShiftState{ssCtrl});
        else
            view->SetSelected(this);
    } else if (FInSelection) {
        // Deselecting the last selected node, or any node without MultiSelect, clears the whole
        // selection.
        if (view->MultiSelect() && view->SelectionCount() > 1)
            view->Select(this, TShiftState{ssCtrl});  // Ctrl on a selected node deselects it
        else
            view->SetSelected(nullptr);
    }
}

bool TTreeNode::Focused() const {
    // The focused node is the view's FSelected, the node keyboard input works on, which with
    // MultiSelect is one of possibly several selected nodes.
    return TreeView()->FSelected == this;
}

void TTreeNode::SetFocused(bool Value) {
    TCustomTreeView* view = TreeView();
    if (Value == Focused()) return;
    if (!view->MultiSelect()) {
        view->SetSelected(Value ? this : nullptr);
        return;
    }
    // With several selected nodes the focus mark moves without changing the selection.
    TTreeNode* old = view->FSelected;
    view->FSelected = Value ? this : nullptr;
    view->InvalidateNode(old);
    view->InvalidateNode(this);
}

void TTreeNode::DeleteChildren() {
    // With no children only a stale child button and the expanded flag are reset.
    if (FItems.empty()) {
        if (FHasChildren || FExpanded) {
            FHasChildren = false;
            FExpanded = false;
            TreeView()->InvalidateNode(this);
        }
        return;
    }
    TCustomTreeView* view = TreeView();
    // The selection leaves the children for this node rather than wandering from one
    // doomed sibling to the next.
    if (view->FSelected && view->FSelected->HasAsParent(this) && !FDeleting) {
        view->ForceSelection(this);
    }
    // Children are taken from the back and destroyed with their whole subtrees; afterwards there
    // is nothing left to show, so the button and expanded flag go.
    while (!FItems.empty()) {
        TTreeNode* child = FItems.back();
        FItems.pop_back();
        FOwner->Destroy(child);
    }
    FHasChildren = false;
    FExpanded = false;
    // Changed drops the Item cache and marks the view's rows stale.
    FOwner->Changed();
}

void TTreeNode::Delete() {
    // The hidden root and a node already being destroyed ignore Delete.
    if (FDeleting || this == FOwner->FRoot.get()) return;
    TCustomTreeView* view = TreeView();
    TTreeNode* sel = view->FSelected;
    // A selection on this node or inside its subtree moves first to the next sibling, else the
    // previous one, else the parent, which is nullptr at the top level.
    if (sel && (sel == this || sel->HasAsParent(this))) {
        TTreeNode* next = GetNextSibling();
        if (!next) next = GetPrevSibling();
        if (!next) next = Parent();
        view->ForceSelection(next);
        if (FDeleting) return;  // the Change handler removed it already
    }
    // FOwner is copied first because Destroy frees this node, after which its members cannot be
    // read.
    TTreeNodes* owner = FOwner;
    owner->Unlink(this);
    owner->Destroy(this);  // frees this node
    owner->Changed();
}

void TTreeNode::MakeVisible() {
    std::vector<TTreeNode*> chain;
    // Ancestors are gathered upward, then expanded from the top level down; if OnExpanding refuses
    // one, the node gets no row and ScrollIntoView does nothing.
    for (TTreeNode* p = Parent(); p; p = p->Parent()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Expand(false);
    TreeView()->ScrollIntoView(this);
}

// Visible means every ancestor is expanded, regardless of scrolling; top-level nodes are always
// visible.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->FExpanded) return false;
    return true;
}

// Empty when the node has no row. With TextOnly the label box is shifted by the horizontal scroll;
// e.g. Indent 19 at level 1 with ShowRoot gives LabelLeft (1+1)*19+1 = 39.
TRect TTreeNode::DisplayRect(bool TextOnly) const {
    TCustomTreeView* view = TreeView();
    int row = view->RowOf(this);
    if (row < 0) return {};
    TRect r = view->RowRect(row);
    if (!TextOnly) return r;
    TRect content = view->ContentRect();
    int left = content.Left + view->LabelLeft(this) - view->FLeftPixel;
    return TRect{left, r.Top, left + view->LabelWidth(this), r.Bottom};
}

bool TTreeNode::EditText() {
    return TreeView()->StartEdit(this);
}

void TTreeNode::EndEdit(bool Cancel) {
    TCustomTreeView* view = TreeView();
    // Only ends editing when this node is the one being edited.
    if (view->FEditNode == this) view->FinishEdit(Cancel);
}

// Copies text, data, image indices and the child button, but not children, expansion or selection;
// SetText and SetHasChildren notify the view.
void TTreeNode::Assign(TPersistent* Source) {
    auto* node = dynamic_cast<TTreeNode*>(Source);
    if (!node) {
        TPersistent::Assign(Source);
        return;
    }
    SetText(node->FText);
    FData = node->FData;
    FImageIndex = node->FImageIndex;
    FSelectedIndex = node->FSelectedIndex;
    SetHasChildren(node->FHasChildren);
}

// ---------------------------------------------------------------------------------------
// TTreeNodes

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner), FRoot(new TTreeNode(this)) {
    FRoot->FExpanded = true;  // the top level always shows
}

// Top-level nodes are destroyed one by one so the view hears NodeDeleting for each; the root
// itself goes with FRoot.
TTreeNodes::~TTreeNodes() {
    TTreeNode* root = FRoot.get();
    while (!root->FItems.empty()) {
        TTreeNode* child = root->FItems.back();
        root->FItems.pop_back();
        Destroy(child);
    }
}

// Index counts all nodes in tree order, collapsed ones included.
TTreeNode* TTreeNodes::Item(int Index) const {
    if (Index < 0 || Index >= FCount) return nullptr;
    TTreeNode* n = GetFirstNode();
    int i = 0;
    // Start from the node found last when it is nearer than the first node.
    if (FCacheNode && std::abs(Index - FCacheIndex) <= Index) {
        n = FCacheNode;
        i = FCacheIndex;
    }
    for (; n && i < Index; ++i) n = n->GetNext();
    for (; n && i > Index; --i) n = n->GetPrev();
    FCacheNode = n;
    // Remembering the found node makes consecutive indices cost one step each.
    FCacheIndex = n ? i : -1;
    return n;
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return FRoot->getFirstChild();
}

TTreeNode* TTreeNodes::ParentOfSibling(TTreeNode* Sibling) {
    // A null sibling means the top level, that is the hidden root; a node from another collection
    // throws EInvalidOperation.
    if (!Sibling) return FRoot.get();
    if (Sibling->FOwner != this) throw EInvalidOperation("The node belongs to another tree");
    return Sibling->FParent;
}

// Position is clamped into [0, count], so any larger value appends. The parent's button is
// switched on, and the Item cache is dropped because absolute indices after the insert point
// shift.
TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, int Position, const std::string& S,
                                   void* Ptr) {
    if (Parent->FOwner != this) throw EInvalidOperation("The node belongs to another tree");
    if (Parent->FDeleting) throw EInvalidOperation("Cannot add a node to a node being deleted");
    auto* node = new TTreeNode(this);
    node->FParent = Parent;
    node->FText = S;
    node->FData = Ptr;
    auto& items = Parent->FItems;
    Position = std::clamp(Position, 0, int(items.size()));
    items.insert(items.begin() + Position, node);
    node->FIndexHint = Position;
    Parent->FHasChildren = true;
    ++FCount;
    FCacheNode = nullptr;
    // The view is told only after the node is fully linked, so OnAddition sees it in place.
    FOwner->NodeAdded(node);
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) {
    return AddObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
    TTreeNode* parent = ParentOfSibling(Sibling);
    return InternalAdd(parent, parent->Count(), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const std::string& S) {
    return InternalAdd(ParentOfSibling(Sibling), 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) {
    return AddChildObject(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr) {
    TTreeNode* parent = Parent ? Parent : FRoot.get();
    return InternalAdd(parent, parent->Count(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const std::string& S) {
    return AddChildObjectFirst(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr) {
    return InternalAdd(Parent ? Parent : FRoot.get(), 0, S, Ptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S) {
    return InsertObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
    TTreeNode* parent = ParentOfSibling(Sibling);
    // The new node goes before Sibling; without a sibling it is appended at the top level.
    int pos = Sibling ? Sibling->Index() : parent->Count();
    return InternalAdd(parent, pos, S, Ptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    // nullptr and nodes of another collection are ignored.
    if (Node && Node->FOwner == this) Node->Delete();
}

void TTreeNodes::Clear() {
    TTreeNode* root = FRoot.get();
    if (root->FItems.empty()) return;
    // The selection is dropped without an event before destroying, so no OnChange sees a node
    // about to be freed; one OnChange(nullptr) follows at the end if there was a selection.
    bool hadSelection = FOwner->FSelected != nullptr;
    FOwner->DropSelection();
    while (!root->FItems.empty()) {
        TTreeNode* child = root->FItems.back();
        root->FItems.pop_back();
        Destroy(child);
    }
    Changed();
    if (hadSelection) FOwner->SelectionCleared();
}

void TTreeNodes::Unlink(TTreeNode* Node) {
    TTreeNode* parent = Node->FParent;
    if (!parent) return;
    std::erase(parent->FItems, Node);
    Node->FParent = nullptr;
    // A parent left without children loses its button and expanded flag, except the hidden root,
    // which has to stay expanded for the top level to show.
    if (parent->FItems.empty() && parent != FRoot.get()) {
        parent->FHasChildren = false;
        parent->FExpanded = false;
    }
    FCacheNode = nullptr;
}

void TTreeNodes::Destroy(TTreeNode* Node) {
    // Post-order without recursion, so that a very deep tree cannot exhaust the stack:
    // children are told and freed before their parents.
    std::vector<TTreeNode*> order;
    std::vector<TTreeNode*> pending{Node};
    while (!pending.empty()) {
        TTreeNode* n = pending.back();
        pending.pop_back();
        // FDeleting is set on the whole subtree before any handler runs, so Delete,
        // DeleteChildren, NodeExpand and InternalAdd called from OnDeletion ignore or reject these
        // nodes.
        n->FDeleting = true;
        order.push_back(n);
        for (TTreeNode* c : n->FItems) pending.push_back(c);
    }
    FCacheNode = nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TTreeNode* n = *it;
        FOwner->NodeDeleting(n);
        // Children come earlier in the reversed order and are freed already, so the list is
        // cleared before delete; FCount drops by one per node.
        n->FItems.clear();
        --FCount;
        delete n;
    }
}

void TTreeNodes::BeginUpdate() {
    ++FUpdateCount;
}

void TTreeNodes::EndUpdate() {
    // An unbalanced EndUpdate is ignored; only the outermost one refreshes the view.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed() {
    FCacheNode = nullptr;
    FOwner->RowsChanged();
}

void TTreeNodes::Assign(TPersistent* Source) {
    auto* other = dynamic_cast<TTreeNodes*>(Source);
    if (!other) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning to itself would clear the source, so it returns early.
    if (other == this) return;
    BeginUpdate();
    Clear();
    // Copy level by level along tree order: each source node's copy goes under the copy
    // of its parent.
    std::vector<std::pair<const TTreeNode*, TTreeNode*>> pending;
    // Children are pushed in reverse so the stack pops them first to last and each copy is
    // appended in the source's order.
    for (int i = other->FRoot->Count() - 1; i >= 0; --i)
        pending.emplace_back(other->FRoot->FItems[size_t(i)], FRoot.get());
    while (!pending.empty()) {
        auto [src, parent] = pending.back();
        pending.pop_back();
        TTreeNode* copy = InternalAdd(parent, parent->Count(), src->FText, src->FData);
        copy->FImageIndex = src->FImageIndex;
        copy->FSelectedIndex = src->FSelectedIndex;
        copy->FHasChildren = src->FHasChildren;
        // Flags are set directly instead of through NodeExpand, so no OnExpanding or OnExpanded
        // fires during the copy.
        copy->FExpanded = src->FExpanded;
        for (int i = src->Count() - 1; i >= 0; --i)
            pending.emplace_back(src->FItems[size_t(i)], copy);
    }
    EndUpdate();
}

}  // namespace kovo
