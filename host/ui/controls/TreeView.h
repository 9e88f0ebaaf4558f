// SPDX-License-Identifier: MIT
/// @file
/// TCustomTreeView and TTreeView: a hierarchy of text nodes that the user expands, collapses
/// and selects with the mouse and the keyboard. TTreeNodes holds the nodes in tree order;
/// TTreeNode is one node with its children.
///
/// The view draws in one of two looks: the classic one (plus/minus boxes and dotted lines)
/// and the explorer one (triangles, no lines, a hover highlight over the whole row). It paints
/// only the rows that are on screen, scrolls with its own scroll bars and keeps the selected
/// node in view. Expanding asks CanExpand (OnExpanding) before the children show, so that a
/// program can fill a node's children only when they are first needed; a node can show an
/// expand button before it has children (HasChildren).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/controls/ScrollBars.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TCustomTreeView;
class TTreeNodes;
class TCustomEdit;

/// One node of a tree view: a label, a pointer for the program, and its children in order. Made and
/// freed through TTreeNodes.
class TTreeNode : public TPersistent {
  public:
    /// Frees the children.
    ~TTreeNode() override;
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    /// The collection the node belongs to.
    TTreeNodes* Owner() const { return FOwner; }
    /// The tree view showing the node.
    TCustomTreeView* TreeView() const;

    /// The label; default empty.
    const std::string& Text() const { return FText; }
    /// Sets the label; repaints the row.
    void SetText(const std::string& Value);
    /// A pointer free for the program's use; default nullptr.
    void* Data() const { return FData; }
    /// Sets Data.
    void SetData(void* Value) { FData = Value; }
    /// A picture number kept for the program (not drawn); default -1.
    int ImageIndex() const { return FImageIndex; }
    /// Sets ImageIndex.
    void SetImageIndex(int Value) { FImageIndex = Value; }
    /// A picture number for the selected node, kept for the program (not drawn); default -1.
    int SelectedIndex() const { return FSelectedIndex; }
    /// Sets SelectedIndex.
    void SetSelectedIndex(int Value) { FSelectedIndex = Value; }

    /// The parent node; nullptr for a node on the top level.
    TTreeNode* Parent() const;
    /// Number of children.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Child Index (0-based); nullptr outside 0..Count-1.
    TTreeNode* Item(int Index) const;
    /// The first child; nullptr without children.
    TTreeNode* getFirstChild() const;
    /// The last child; nullptr without children.
    TTreeNode* GetLastChild() const;
    /// The next node in tree order (parents before their children); nullptr for the last.
    TTreeNode* GetNext() const;
    /// The previous node in tree order; nullptr for the first.
    TTreeNode* GetPrev() const;
    /// The next node with the same parent; nullptr for the last.
    TTreeNode* GetNextSibling() const;
    /// The previous node with the same parent; nullptr for the first.
    TTreeNode* GetPrevSibling() const;
    /// GetNextSibling.
    TTreeNode* getNextSibling() const { return GetNextSibling(); }
    /// GetPrevSibling.
    TTreeNode* getPrevSibling() const { return GetPrevSibling(); }
    /// The child after Value; nullptr when Value is not a child or is the last.
    TTreeNode* GetNextChild(const TTreeNode* Value) const;
    /// The child before Value; nullptr when Value is not a child or is the first.
    TTreeNode* GetPrevChild(const TTreeNode* Value) const;
    /// The next node whose row is shown (all its parents expanded); nullptr for none.
    TTreeNode* getNextVisible() const;
    /// The previous node whose row is shown; nullptr for none.
    TTreeNode* getPrevVisible() const;

    /// 0 for a top-level node.
    int Level() const;
    /// Position among its siblings, and in the whole tree (tree order).
    int Index() const;
    /// Position in the whole tree, in tree order from 0.
    int AbsoluteIndex() const;
    /// True when Value is the node's parent or an ancestor of it.
    bool HasAsParent(const TTreeNode* Value) const;

    /// Expanding runs the tree view's CanExpand (OnExpanding) first; the children show only
    /// when it allows. A node with HasChildren but no children after OnExpanding loses its
    /// button and stays collapsed. Recurse expands (collapses) every descendant as well.
    bool Expanded() const { return FExpanded; }
    /// Expands (if CanExpand allows) or collapses (if CanCollapse allows) the node.
    void SetExpanded(bool Value);
    /// Expands the node (SetExpanded(true)); with Recurse every descendant too.
    void Expand(bool Recurse);
    /// Collapses the node; with Recurse every descendant too.
    void Collapse(bool Recurse);
    /// Whether the node shows an expand button. Adding a child sets it, removing the last child
    /// clears it; a program sets it to offer children it has not made yet.
    bool HasChildren() const { return FHasChildren; }
    /// Sets HasChildren; repaints the row.
    void SetHasChildren(bool Value);

    /// Selected: in the selection (the tree view's Selected, or one of its Selections with
    /// MultiSelect). Setting it goes through the tree view's CanChange and Change.
    bool Selected() const;
    /// Selects or deselects the node.
    void SetSelected(bool Value);
    /// The node with the focus mark (the keyboard works from it); the selected one without
    /// MultiSelect.
    bool Focused() const;
    /// Makes the node the focused one (true) or takes the focus mark away (false).
    void SetFocused(bool Value);

    /// Frees every child; the node loses its button and collapses.
    void DeleteChildren();
    /// Removes the node (and its children) from the tree and frees it.
    void Delete();
    /// True while the node is being removed.
    bool Deleting() const { return FDeleting; }

    /// Expands every parent and scrolls the node's row into view.
    void MakeVisible();
    /// True when every parent is expanded.
    bool IsVisible() const;
    /// The node's row (TextOnly: its label) in the tree view's coordinates; empty when the
    /// node's row is not shown.
    TRect DisplayRect(bool TextOnly) const;

    /// Starts editing the label in place (false when the tree view is read-only or refuses);
    /// EndEdit ends it, keeping the typed text unless Cancel.
    bool EditText();
    /// Ends editing the label, keeping the typed text unless Cancel.
    void EndEdit(bool Cancel);

    /// Copies text, data, image indexes and HasChildren of another node (not its children).
    void Assign(TPersistent* Source) override;

  private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    explicit TTreeNode(TTreeNodes* AOwner);

    TTreeNodes* FOwner;              // the collection the node belongs to
    TTreeNode* FParent = nullptr;    // the collection's hidden root for a top-level node
    std::vector<TTreeNode*> FItems;  // children in order, owned
    std::string FText;               // the label
    void* FData = nullptr;           // free for the program's use
    int FImageIndex = -1;            // picture numbers (kept for the program)
    int FSelectedIndex = -1;         //
    bool FExpanded = false;          // the children are shown
    bool FHasChildren = false;       // an expand button is shown
    bool FInSelection = false;       // part of a multiple selection
    bool FDeleting = false;          // being removed
    mutable int FIndexHint = 0;      // where Index last found the node
    mutable int FTextWidth = -1;     // label width in pixels, -1 when not measured
    mutable int FRow = -1;           // row number when FRowStamp is the view's current one
    mutable uint64_t FRowStamp = 0;  //
};

/// The nodes of a tree view, in tree order, with the means to add, insert and delete them.
class TTreeNodes : public TPersistent {
  public:
    /// An empty collection for the view AOwner.
    explicit TTreeNodes(TCustomTreeView* AOwner);
    /// Frees every node.
    ~TTreeNodes() override;
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    /// The view showing the nodes.
    TCustomTreeView* Owner() const { return FOwner; }
    /// All nodes of the tree.
    int Count() const { return FCount; }
    /// The node at Index in tree order (0-based); nullptr outside 0..Count-1. Walking the
    /// indexes in order costs a constant per step.
    TTreeNode* Item(int Index) const;
    /// The node at Index (Item).
    TTreeNode* operator[](int Index) const { return Item(Index); }
    /// The first top-level node; nullptr for an empty tree.
    TTreeNode* GetFirstNode() const;

    /// Add: after Sibling's last sibling (top level without Sibling). AddFirst: before its
    /// first sibling. AddChild/AddChildFirst: last/first child of Parent (top level without
    /// Parent). Insert: just before Sibling (last on the top level without Sibling).
    TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
    /// A new node labelled S before Sibling's first sibling.
    TTreeNode* AddFirst(TTreeNode* Sibling, const std::string& S);
    /// A new node labelled S as Parent's last child.
    TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
    /// A new node labelled S as Parent's first child.
    TTreeNode* AddChildFirst(TTreeNode* Parent, const std::string& S);
    /// A new node labelled S just before Sibling.
    TTreeNode* Insert(TTreeNode* Sibling, const std::string& S);
    /// Add, with Data set to Ptr.
    TTreeNode* AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr);
    /// AddChild, with Data set to Ptr.
    TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr);
    /// AddChildFirst, with Data set to Ptr.
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr);
    /// Insert, with Data set to Ptr.
    TTreeNode* InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr);

    /// Removes Node (with its children) and frees it; a node of another collection is ignored.
    void Delete(TTreeNode* Node);
    /// Removes and frees every node; the selection goes.
    void Clear();

    /// Painting and scroll-bar updates wait until the outermost EndUpdate.
    void BeginUpdate();
    /// Ends one BeginUpdate; the outermost one repaints and updates the scroll bars.
    void EndUpdate();
    /// The BeginUpdate depth.
    int UpdateCount() const { return FUpdateCount; }

    /// Copies the whole tree of another TTreeNodes (texts, data, states).
    void Assign(TPersistent* Source) override;

  private:
    friend class TTreeNode;
    friend class TCustomTreeView;

    TTreeNode* InternalAdd(TTreeNode* Parent, int Position, const std::string& S, void* Ptr);
    TTreeNode* ParentOfSibling(TTreeNode* Sibling);
    void Unlink(TTreeNode* Node);
    void Destroy(TTreeNode* Node);
    void Changed();

    TCustomTreeView* FOwner;                  // the view showing the nodes
    std::unique_ptr<TTreeNode> FRoot;         // hidden parent of the top-level nodes
    int FCount = 0;                           // nodes in the tree
    int FUpdateCount = 0;                     // BeginUpdate depth
    mutable TTreeNode* FCacheNode = nullptr;  // last node found by Item
    mutable int FCacheIndex = -1;             // its index
};

/// What lies at a point of the tree view.
enum THitTest : uint8_t {
    htAbove,        ///< above the client area
    htBelow,        ///< below the last row
    htNowhere,      ///< on no node
    htOnItem,       ///< on a node's row
    htOnButton,     ///< on an expand button
    htOnIcon,       ///< on a node's picture
    htOnIndent,     ///< in the indent left of a node
    htOnLabel,      ///< on a node's label
    htOnRight,      ///< right of a node's label
    htOnStateIcon,  ///< on a node's state picture
    htToLeft,       ///< left of the client area
    htToRight       ///< right of the client area
};
/// What lies at a point, several at once (GetHitTestInfoAt).
using THitTests = TSet<THitTest>;

/// The two looks: the classic one with plus/minus boxes and dotted lines, and the explorer
/// one with triangles, no lines and a whole-row highlight.
enum TTreeViewLook : uint8_t {
    tvlClassic,  ///< plus/minus boxes and dotted lines
    tvlExplorer  ///< triangles, no lines, a whole-row highlight
};

/// Fired before the selection moves to Node; setting AllowChange to false keeps it.
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
/// Fired after the selection moved to Node.
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
/// Fired before Node expands; setting AllowExpansion to false keeps it collapsed. A handler may
/// make the node's children here.
using TTVExpandingEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
/// Fired before Node collapses; setting AllowCollapse to false keeps it expanded.
using TTVCollapsingEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
/// Fired after something happened to Node (expanded, collapsed, added, deleted).
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
/// Fired before Node's label is edited; setting AllowEdit to false refuses.
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
/// Fired with the edited label S of Node; the handler may change S.
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;

/// A hierarchy of text nodes the user expands, collapses, selects and renames. See the file
/// description.
class TCustomTreeView : public TCustomControl {
  public:
    /// An empty 121 x 97 view with a sunken border, buttons, lines and root lines in the classic
    /// look; a tab stop.
    explicit TCustomTreeView(TComponent* AOwner);
    /// Ends editing and frees the nodes without notifying.
    ~TCustomTreeView() override;

    /// The nodes.
    TTreeNodes* Items() const { return FTreeNodes.get(); }
    /// Copies the whole tree of Value.
    void SetItems(TTreeNodes* Value) { FTreeNodes->Assign(Value); }

    /// The selected node (the focused one with MultiSelect). Setting it asks CanChange
    /// (OnChanging), makes the node visible and calls Change; nullptr clears the selection.
    TTreeNode* Selected() const { return FSelected; }
    /// Selects Value (see Selected).
    void SetSelected(TTreeNode* Value);
    /// With MultiSelect: every selected node, in the order they were selected.
    int SelectionCount() const;
    /// Selected node Index, in the order they were selected; nullptr out of range.
    TTreeNode* Selections(int Index) const;
    /// Deselects every node.
    void ClearSelection();
    /// Adds Node to the selection (MultiSelect), or selects it alone.
    void Select(TTreeNode* Node, TShiftState Shift = {});

    /// Expands every node.
    void FullExpand();
    /// Collapses every node.
    void FullCollapse();

    /// The node whose row lies at client point (X, Y), nullptr below the last row.
    TTreeNode* GetNodeAt(int X, int Y);
    /// What lies at client point (X, Y).
    THitTests GetHitTestInfoAt(int X, int Y);
    /// The first row shown.
    TTreeNode* TopItem();
    /// Scrolls so that Value's row is the first shown (when it is shown).
    void SetTopItem(TTreeNode* Value);

    /// Label editing: ReadOnly forbids it. F2 or EditText on a node starts it. Default false.
    bool ReadOnly() const { return FReadOnly; }
    /// Sets ReadOnly.
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    /// True while a label is being edited.
    bool IsEditing() const { return FEditor != nullptr; }
    /// True lets Ctrl and Shift clicks select several nodes; default false.
    bool MultiSelect() const { return FMultiSelect; }
    /// Sets MultiSelect; switching it off keeps only the focused node selected.
    void SetMultiSelect(bool Value);
    /// True shows expand buttons; default true.
    bool ShowButtons() const { return FShowButtons; }
    /// Sets ShowButtons; repaints.
    void SetShowButtons(bool Value);
    /// True draws dotted lines between the nodes (classic look); default true.
    bool ShowLines() const { return FShowLines; }
    /// Sets ShowLines; repaints.
    void SetShowLines(bool Value);
    /// True shows buttons and lines for the top-level nodes as well; default true.
    bool ShowRoot() const { return FShowRoot; }
    /// Sets ShowRoot; the labels move.
    void SetShowRoot(bool Value);
    /// Without the focus, a hidden selection (true, the default) or a grey one (false).
    bool HideSelection() const { return FHideSelection; }
    /// Sets HideSelection; repaints.
    void SetHideSelection(bool Value);
    /// True: selecting a node by the user expands it and collapses the branch left;
    /// default false.
    bool AutoExpand() const { return FAutoExpand; }
    /// Sets AutoExpand.
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    /// Pixels each level is indented by; default 19.
    int Indent() const { return FIndent; }
    /// Sets Indent (negative values become 0); lays the rows out anew.
    void SetIndent(int Value);
    /// Row height in pixels; 0 (the default) follows the font.
    int ItemHeight() const;
    /// Sets ItemHeight (negative values become 0); lays the rows out anew.
    void SetItemHeight(int Value);
    /// bsSingle (the default): a sunken border; bsNone: none.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    /// Sets BorderStyle (any value but bsNone counts as bsSingle).
    void SetBorderStyle(TBorderStyle Value);

    /// The look; default tvlClassic.
    TTreeViewLook Look() const { return FLook; }
    /// Sets Look; repaints.
    void SetLook(TTreeViewLook Value);
    /// The platform's way to pick a look: "Explorer" (any case) chooses the explorer look,
    /// anything else (an empty name) the classic one.
    void SetWindowTheme(const std::string& SubAppName);

    /// The client area: inside the border and the scroll bars.
    TRect GetClientRect() const override;
    /// Moves and sizes the view; the scroll bars follow.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    /// The scroll bars (placed, ranged and painted by the view).
    TScrollBarPiece* VertScrollBar();
    /// The horizontal scroll bar.
    TScrollBarPiece* HorzScrollBar();
    /// Number of rows that fit the client area completely (at least 1).
    int VisibleRowCount() const;
    /// Rows shown: nodes whose parents are all expanded.
    int RowCount() const;

    TTVChangingEvent OnChanging;      ///< Fired before the selection moves.
    TTVChangedEvent OnChange;         ///< Fired after the selection moved.
    TTVExpandingEvent OnExpanding;    ///< Fired before a node expands.
    TTVExpandedEvent OnExpanded;      ///< Fired after a node expanded.
    TTVCollapsingEvent OnCollapsing;  ///< Fired before a node collapses.
    TTVExpandedEvent OnCollapsed;     ///< Fired after a node collapsed.
    TTVEditingEvent OnEditing;        ///< Fired before a label is edited.
    TTVEditedEvent OnEdited;          ///< Fired when a label edit is accepted.
    TTVExpandedEvent OnDeletion;      ///< Fired when a node is being deleted.
    TTVExpandedEvent OnAddition;      ///< Fired when a node was added.

  protected:
    /// Fires OnChanging; answers whether the selection may move to Node.
    virtual bool CanChange(TTreeNode* Node);
    /// Fires OnChange.
    virtual void Change(TTreeNode* Node);
    /// Fires OnExpanding; answers whether Node may expand.
    virtual bool CanExpand(TTreeNode* Node);
    /// Fires OnExpanded.
    virtual void Expand(TTreeNode* Node);
    /// Fires OnCollapsing; answers whether Node may collapse.
    virtual bool CanCollapse(TTreeNode* Node);
    /// Fires OnCollapsed.
    virtual void Collapse(TTreeNode* Node);
    /// Fires OnEditing; answers whether Node's label may be edited.
    virtual bool CanEdit(TTreeNode* Node);
    /// Fires OnEdited with the new label S.
    virtual void Edit(TTreeNode* Node, std::string& S);
    /// Fires OnDeletion.
    virtual void Delete(TTreeNode* Node);
    /// Fires OnAddition.
    virtual void Added(TTreeNode* Node);

    /// Draws the border, the shown rows and the scroll bars.
    void Paint() override;
    /// Up, Down, Home, End, PageUp and PageDown move the selection; Left collapses or goes to the
    /// parent, Right expands or goes to the first child; Backspace goes to the parent; keypad +, -
    /// and * expand, collapse and expand all below; F2 edits the label.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Fires OnKeyUp.
    void KeyUp(WORD& Key, TShiftState Shift) override;
    /// "+", "-" and "*" expand, collapse and expand all below the selected node; another character
    /// selects the next shown node whose label starts with it.
    void KeyPress(char32_t& Key) override;
    /// Ends a label edit; passes presses on a scroll bar to it; a press on a button toggles the
    /// node, on a row selects it (Ctrl and Shift with MultiSelect); a double click toggles.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Drags a scroll bar's thumb; in the explorer look, marks the row under the mouse.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Ends a scroll bar's drag.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Unless handled by the event, scrolls down three rows.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Unless handled by the event, scrolls up three rows.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    /// Drops the hover mark; fires OnMouseLeave.
    void CMMouseLeave(TMessage& Message) override;
    /// Measures the labels anew and lays the rows out.
    void CMFontChanged(TMessage& Message) override;
    /// Enables or disables the scroll bars (ending a drag); repaints.
    void CMEnabledChanged(TMessage& Message) override;
    /// Keeps the arrow keys and typed characters.
    LRESULT GetDlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    /// Handles the end of a label edit posted by the editor; passes the rest on.
    void WndProc(TMessage& Message) override;
    /// Repaints the selected row with the focus look; fires OnEnter.
    void DoEnter() override;
    /// Repaints the selected row without the focus look; fires OnExit.
    void DoExit() override;

    /// Drawing pieces (TreeViewPaint.cpp).
    void PaintBorder();
    /// Draws Node's row: lines, button and label.
    void PaintRow(TTreeNode* Node, int Row, const TRect& RowRect);
    /// Draws the dotted lines of Node's row.
    void PaintLines(TTreeNode* Node, const TRect& RowRect);
    /// Draws Node's expand button centred at (CX, CY).
    void PaintButton(TTreeNode* Node, int CX, int CY);
    /// Draws Node's label with its selection and focus look.
    void PaintLabel(TTreeNode* Node, const TRect& RowRect);

  private:
    friend class TTreeNode;
    friend class TTreeNodes;

    // Geometry. EnsureLayout brings rows, scroll bars and the client area up to date.
    void EnsureLayout() const;
    void UpdateLayout();
    void PrepareCanvasFont() const;
    int BorderWidth() const;
    TRect ContentRect() const;                      // client area in the view's coordinates
    int ButtonColumn(const TTreeNode* Node) const;  // indent column of the button, -1 none
    int LabelLeft(const TTreeNode* Node) const;     // in content coordinates (unscrolled)
    int LabelWidth(const TTreeNode* Node) const;
    TRect RowRect(int Row) const;  // in the view's coordinates
    // The flat list of shown rows, rebuilt when the tree changed.
    void EnsureRows() const;
    int RowOf(const TTreeNode* Node) const;  // -1 when not shown
    void RowsChanged();

    // Scrolling.
    void UpdateScrollBars();
    void ScrollTo(int TopRow, int LeftPixel);
    void ScrollIntoView(const TTreeNode* Node);
    void VertScrolled(TScrollCode Code, int Pos);
    void HorzScrolled(TScrollCode Code, int Pos);

    // Changes made by the user or by the nodes.
    bool ChangeSelection(TTreeNode* Node);  // CanChange, select, Change
    // The selection moves to Node without asking CanChange (its node is going away).
    void ForceSelection(TTreeNode* Node);
    // Forgets the selection without notifying (the whole tree is cleared), and notifies
    // afterwards.
    void DropSelection();
    void SelectionCleared();
    void NodeExpand(TTreeNode* Node);
    void NodeCollapse(TTreeNode* Node);
    void NodeDeleting(TTreeNode* Node);
    void NodeAdded(TTreeNode* Node);
    void NodeTextChanged(TTreeNode* Node);
    void UserSelect(TTreeNode* Node, TShiftState Shift);
    void SelectRange(TTreeNode* From, TTreeNode* To);
    void ToggleNode(TTreeNode* Node);
    void ExpandAllBelow(TTreeNode* Node);
    void InvalidateNode(const TTreeNode* Node);
    void SetHotNode(TTreeNode* Node);

    // Label editing.
    bool StartEdit(TTreeNode* Node);
    void FinishEdit(bool Cancel);

    std::unique_ptr<TTreeNodes> FTreeNodes;  // the nodes
    TTreeNode* FSelected = nullptr;          // selected (and focused) node
    std::vector<TTreeNode*> FSelections;     // the multiple selection, in selection order
    TTreeNode* FAnchor = nullptr;            // start of a Shift range selection
    TTreeNode* FHotNode = nullptr;           // row under the mouse (explorer look)
    bool FReadOnly = false;                  // no label editing
    bool FMultiSelect = false;               // Ctrl and Shift clicks select several nodes
    bool FShowButtons = true;                // expand buttons
    bool FShowLines = true;                  // dotted lines (classic look)
    bool FShowRoot = true;                   // buttons and lines at the top level
    bool FHideSelection = true;              // no selection shown without focus
    bool FAutoExpand = false;                // selecting expands
    int FIndent = 19;                        // pixels per level
    int FItemHeight = 0;                     // 0: from the font
    TBorderStyle FBorderStyle = bsSingle;    // sunken border or none
    TTreeViewLook FLook = tvlClassic;        // classic or explorer drawing
    int FTopRow = 0;                         // first row shown
    int FLeftPixel = 0;                      // horizontal scroll in pixels
    TScrollBarPiece FVertScroll{sbVertical};
    TScrollBarPiece FHorzScroll{sbHorizontal};
    bool FVertShown = false, FHorzShown = false;
    mutable std::vector<TTreeNode*> FRows;  // the shown nodes, top to bottom
    mutable bool FRowsValid = false;        // FRows matches the tree
    mutable uint64_t FRowStamp = 1;         // identifies the current FRows
    mutable int FContentWidth = 0;          // widest shown row, pixels
    bool FLayoutValid = false;              // scroll bars and client area match the rows
    bool FInLayout = false;                 // UpdateLayout is running
    bool FSkipChar = false;                 // the numeric-pad key already acted for its char
    TCustomEdit* FEditor = nullptr;         // in-place label editor while editing
    TTreeNode* FEditNode = nullptr;         // node being edited
    uintptr_t FEditSerial = 0;              // numbers the edits, so a late end request is ignored
    bool FDestroying = false;               // the view is going: no notifications
};

/// The tree view programs place on forms.
class TTreeView : public TCustomTreeView {
  public:
    /// An empty tree view (see TCustomTreeView).
    explicit TTreeView(TComponent* AOwner);
};

}  // namespace kovo
