// SPDX-License-Identifier: MIT
/// @file
/// The grid's in-place editor: TInplaceEdit, an edit line without a frame that lies over the
/// current cell, starts with the grid's GetEditText and hands every change to SetEditText;
/// TInplaceEditList, which adds a button at its right end for cells whose edit style is
/// esEllipsis (a "..." button) or esPickList (a drop-down list of PickList entries); and
/// TPopupListbox, the list that drops down.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/ui/controls/Edit.h"
#include "host/ui/grids/Grid.h"
#include "host/ui/PopupWindow.h"
#include "host/ui/controls/ScrollBars.h"
#include "host/runtime/Strings.h"

namespace kovo {

/// The grid's in-place editor: an edit line without a frame over the current cell. See the file
/// description.
class TInplaceEdit : public TCustomEdit {
  public:
    /// A hidden editor without frame, not a tab stop, serving no grid yet.
    explicit TInplaceEdit(TComponent* AOwner);
    /// Destroys the editor.
    ~TInplaceEdit() override;

    /// The grid the editor serves; nullptr before SetGrid.
    TCustomGrid* Grid() const { return FGrid; }
    /// The grid makes the editor its child; called once by the grid.
    void SetGrid(TCustomGrid* AGrid);

    /// Places the editor over Loc (the grid's client coordinates) and shows it, taking the
    /// focus when the grid has it; an empty Loc hides it.
    void Move(const TRect& Loc);
    /// The same, keeping the focus where it is (the grid scrolled).
    void UpdateLoc(const TRect& Loc);
    /// Hides the editor; the focus goes back to the grid when the editor had it.
    void HideEditor();
    /// Fetches the current cell's text through the grid's GetEditText (no SetEditText).
    virtual void UpdateContents();
    /// Puts the caret at the end of the text without a selection.
    void Deselect();

  protected:
    /// Every change of the text goes to the grid's SetEditText for the edited cell.
    void Change() override;
    /// Moving keys go to the grid (up, down, pages, Tab, Esc; left, right, Home and End
    /// at the ends of the text with goAlwaysShowEditor), the rest to the edit line.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// The grid sees every character first (Enter ends editing there).
    void KeyPress(char32_t& Key) override;
    /// Passes the key to the grid first.
    void KeyUp(WORD& Key, TShiftState Shift) override;
    /// Keeps the arrows and characters, and Tab when the grid keeps it.
    LRESULT GetDlgCode() const override;
    /// Focus coming from outside the grid enters the grid; leaving it exits the grid.
    void WMSetFocus(TMessage& Message) override;
    /// Handing the focus back to the grid keeps the grid entered; going elsewhere fires the grid's
    /// OnExit.
    void WMKillFocus(TMessage& Message) override;
    /// The text starts 2 pixels in from the cell's corner, where the grid's texts are drawn.
    TRect EditRect() const override;
    /// After the editor was placed.
    virtual void BoundsChanged() {}

    friend class TCustomGrid;

    TCustomGrid* FGrid = nullptr;  ///< the grid the editor serves  ///< The grid the editor serves.
    bool FUpdating = false;  ///< the text is being loaded, not edited  ///< True while the text is
                             ///< being loaded, not edited.

  private:
    void InternalMove(const TRect& Loc, bool TakeFocus);
};

/// The drop-down list of a pick-list editor (and of anything else that needs a plain list
/// under a field): a popup window with one line per entry, a scroll bar when there are more
/// entries than DropDownRows, the mouse and arrow keys choosing, Enter or a click accepting.
class TPopupListbox : public TPopupWindow {
  public:
    /// An empty list showing 8 lines.
    explicit TPopupListbox(TComponent* AOwner);
    /// Frees the entries.
    ~TPopupListbox() override;

    /// The entries.
    TStrings* Items() const { return FItems.get(); }
    /// The highlighted entry; -1 (the default) for none.
    int ItemIndex() const { return FItemIndex; }
    /// Highlights entry Value (out of range: none) and scrolls it into view; repaints.
    void SetItemIndex(int Value);
    /// The first entry shown; default 0.
    int TopIndex() const { return FTopIndex; }
    /// Scrolls so that entry Value (clamped) is the first shown; repaints.
    void SetTopIndex(int Value);
    /// Pixels per entry (the font's line height plus 2).
    int ItemHeight() const;
    /// Lines shown; the height follows (with a 1-pixel frame above and below).
    int VisibleRows() const { return FVisibleRows; }
    /// Sets VisibleRows (at least 1) and the height.
    void SetVisibleRows(int Value);
    /// The entry at a client point, -1 outside the entries.
    int ItemAtPos(int X, int Y) const;
    /// The list's vertical scroll bar.
    TScrollBarPiece* ScrollBar() { return &FScroll; }

  protected:
    /// Draws the frame, the entries shown, the highlighted one, and the scroll bar.
    void Paint() override;
    /// The list keys move the highlight; Enter accepts it; Esc cancels.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Passes presses on the scroll bar to it; a left press highlights the entry under it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Drags the scroll bar's thumb; otherwise the highlight follows the mouse.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A left release on an entry accepts it.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Scrolls the list down one entry (unless the event handled it).
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Scrolls the list up one entry (unless the event handled it).
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    /// Places the scroll bar for the new size; fires OnResize.
    void Resize() override;

  private:
    void LayoutScroll();
    void MakeVisible(int Index);

    std::unique_ptr<TStringList> FItems;  // the entries
    int FItemIndex = -1;                  // the highlighted entry
    int FTopIndex = 0;                    // first entry shown
    int FVisibleRows = 8;                 // entries shown at once
    bool FTracking = false;               // the left button is down over the list
    TScrollBarPiece FScroll{sbVertical};
};

/// Fired to fill Items, the pick list of cell (ACol, ARow).
using TOnGetPickListItems = std::function<void(int ACol, int ARow, TStrings* Items)>;

/// The in-place editor with a button at its right end: "..." for esEllipsis, a drop-down list for
/// esPickList.
class TInplaceEditList : public TInplaceEdit {
  public:
    /// A hidden editor with an empty pick list showing 7 entries.
    explicit TInplaceEditList(TComponent* AOwner);
    /// Frees the pick list.
    ~TInplaceEditList() override;

    /// The entries of the drop-down list; OnGetPickListItems may fill them just before the
    /// list first drops down on a cell.
    TStrings* PickList() const { return FPickList->Items(); }
    /// The drop-down list's window.
    TPopupListbox* PickListBox() const { return FPickList.get(); }
    /// Entries shown at once (at least 1).
    int DropDownRows() const { return FDropDownRows; }
    /// Sets DropDownRows (values below 1 become 1).
    void SetDropDownRows(int Value);
    /// The style of the cell being edited, from the grid's GetEditStyle.
    TEditStyle EditStyle() const { return FEditStyle; }
    /// Width of the button in pixels; default ScrollBarSize.
    int ButtonWidth() const { return FButtonWidth; }
    /// Sets ButtonWidth (negative values become 0); repaints.
    void SetButtonWidth(int Value);
    /// True while the list is down.
    bool ListVisible() const { return FListVisible; }
    /// The button's rectangle (client coordinates), empty for esSimple.
    TRect ButtonRect() const;

    /// Drops the list down below the editor (or above it at the screen's bottom) and runs it;
    /// an accepted entry becomes the text.
    void DropDown();
    /// Closes the list; with Accept the highlighted entry becomes the text (when the grid lets the
    /// text change).
    void CloseUp(bool Accept);

    /// Takes the cell's edit style and text from the grid; the pick list is filled again at the
    /// next drop-down.
    void UpdateContents() override;

    TOnGetPickListItems OnGetPickListItems;  ///< Fills the pick list for a cell, once per cell
                                             ///< before it first drops down.
    TNotifyEvent
        OnEditButtonClick;  ///< Fired by the "..." button (or Ctrl+Enter), with the grid as Sender.

  protected:
    /// Fires OnGetPickListItems once per cell.
    virtual void DoGetPickListItems();
    /// Fires OnEditButtonClick.
    virtual void DoEditButtonClick();
    /// The text area, the button left out.
    TRect EditRect() const override;
    /// Draws the edit line and the button.
    void Paint() override;
    /// Alt+Up, Alt+Down or F4 drop the pick list down; Ctrl+Enter clicks the "..." button; other
    /// keys as TInplaceEdit.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// A press on the button drops the pick list down or presses the "..." button.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Shows the "..." button pressed while the held mouse is over it.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A release over the pressed "..." button clicks it.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  private:
    std::unique_ptr<TPopupListbox> FPickList;  // the drop-down list
    int FDropDownRows = 7;                     // entries shown at once
    TEditStyle FEditStyle = esSimple;          // style of the cell being edited
    int FButtonWidth = ScrollBarSize;          // width of the button at the right end
    bool FListVisible = false;                 // the list is down
    bool FPickListLoaded = false;              // OnGetPickListItems ran for this cell
    bool FButtonPressed = false;               // the left button went down on the button
    bool FButtonDown = false;                  // ... and the mouse is over it
};

}  // namespace kovo
