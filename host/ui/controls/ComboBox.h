// SPDX-License-Identifier: MIT
/// @file
/// TCustomComboBox and TComboBox: a box showing one entry of a list of texts, with a button
/// that drops the list down in a popup window (TComboBoxDropDown) below the box, or above it
/// when the screen has no room below. The list scrolls past DropDownCount entries, follows the
/// mouse, chooses with a click or Enter and closes unchanged with Esc or a click elsewhere; on
/// the closed box the arrow keys step through the entries and F4 or Alt+Down open the list.
///
/// Styles: csDropDown has an edit part (a TCustomEdit inside the box) for any text; csSimple
/// shows the list always, below the edit part, inside the box; csDropDownList shows the
/// chosen entry only; csOwnerDrawFixed and csOwnerDrawVariable are drop-down lists whose
/// entries and edit part the program draws through DrawItem (OnDrawItem), on Canvas.
///
/// Events follow the user: choosing an entry (list or keys) fires Click (OnClick) and Select
/// (OnSelect, or OnChange when OnSelect is not assigned); typing in the edit part fires
/// Change (OnChange). Setting ItemIndex or Text from the program fires none of them.
///
/// In the headless backend the drop-down's modal handler receives the TComboBoxDropDown; a
/// test plays the user on it (Headless::Click on ItemRect(i), Headless::PressKey(list, VK_DOWN)
/// and VK_RETURN, or Choose(i)), or returns at once to cancel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/controls/Edit.h"
#include "host/ui/PopupWindow.h"
#include "host/ui/controls/ScrollBars.h"
#include "host/runtime/Strings.h"

namespace kovo {

/// The kind of a combo box (see the file description).
enum TComboBoxStyle : uint8_t {
    csDropDown,          ///< an edit part for any text and a drop-down list
    csSimple,            ///< an edit part and the list always shown below it
    csDropDownList,      ///< the chosen entry and a drop-down list
    csOwnerDrawFixed,    ///< a drop-down list of entries the program draws, all of ItemHeight
    csOwnerDrawVariable  ///< a drop-down list of entries the program draws and measures
};

/// The state of an entry being drawn.
enum TOwnerDrawStateFlag : uint8_t {
    odSelected,     ///< the entry is highlighted
    odGrayed,       ///< grey (not used by the host)
    odDisabled,     ///< the box is disabled
    odChecked,      ///< checked (not used by the host)
    odFocused,      ///< the entry has the focus: a focus rectangle follows
    odDefault,      ///< the default entry (not used by the host)
    odHotLight,     ///< under the mouse (not used by the host)
    odInactive,     ///< inactive (not used by the host)
    odNoAccel,      ///< no accelerator marks (not used by the host)
    odNoFocusRect,  ///< no focus rectangle is drawn
    odReserved1,    ///< reserved
    odReserved2,    ///< reserved
    odComboBoxEdit  ///< the closed box's edit part, not a list entry
};
/// The states of an entry being drawn.
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

class TCustomComboBox;

/// Fired to draw entry Index into Rect on the combo box's Canvas (-1: the closed box's edit part
/// without a chosen entry).
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
/// Fired to ask the height of entry Index (csOwnerDrawVariable); Height comes in as ItemHeight.
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

/// The drop-down list's popup window.
class TComboBoxDropDown : public TPopupWindow {
  public:
    /// The list window of Combo.
    explicit TComboBoxDropDown(TCustomComboBox* Combo);
    /// The combo box the list belongs to.
    TCustomComboBox* Combo() const { return FCombo; }

    /// The entry under the mouse or chosen with the keys (-1: none), and the first one shown.
    int HotIndex() const { return FHotIndex; }
    /// Sets HotIndex and scrolls it into view; repaints.
    void SetHotIndex(int Index);
    /// The first entry shown; default 0.
    int TopIndex() const { return FTopIndex; }
    /// Scrolls so that entry Index (clamped) is the first shown; repaints.
    void SetTopIndex(int Index);
    /// Where entry Index is drawn, in the window's client coordinates (empty when scrolled out
    /// of view), and the entry at a client point (-1 outside the entries).
    TRect ItemRect(int Index);
    /// The entry at client point P; -1 outside the entries.
    int ItemAtPos(TPoint P);
    /// Entries that fit into the window from TopIndex on.
    int VisibleCount();
    /// Closes the list with entry Index chosen (-1: closes unchanged).
    void Choose(int Index);
    /// The entry chosen when the window closed; -1 when closed unchanged.
    int ChosenIndex() const { return FChosen; }
    /// The list's vertical scroll bar.
    TScrollBarPiece& ScrollBar() { return FScroll; }

    /// Sizes the window for the combo box's entries and shows HotIndex.
    void Prepare(int Width, int HotIndex);

  protected:
    /// Draws the shown entries, the hot one highlighted, and the scroll bar.
    void Paint() override;
    /// The area of the entries (client coordinates), the scroll bar left out.
    TRect ListRect() const;
    /// Moves HotIndex with the list keys; Enter, Tab, F4 and Alt+Up/Down choose it, Esc closes
    /// unchanged.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Makes the next entry starting with the typed character the hot one.
    void KeyPress(char32_t& Key) override;
    /// Passes presses on the scroll bar to it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Makes the entry under the mouse the hot one.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A release on an entry chooses it.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Scrolls the list down.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Scrolls the list up.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

  private:
    void UpdateScrollBar();
    void MakeVisible(int Index);

    TCustomComboBox* FCombo;  // the box the list belongs to
    int FHotIndex = -1;       // entry under the mouse or the keyboard
    int FTopIndex = 0;        // first entry shown
    int FChosen = -1;         // the entry chosen when the window closed
    bool FScrolling = false;  // the scroll bar has the mouse
    TScrollBarPiece FScroll{sbVertical};
};

/// A box showing one entry of a list of texts, with a list that drops down. See the file
/// description.
class TCustomComboBox : public TCustomControl {
  public:
    /// An empty csDropDown box, 145 pixels wide, as high as an entry and its frame; a tab stop.
    explicit TCustomComboBox(TComponent* AOwner);
    /// Closes and frees the list window and the edit part.
    ~TCustomComboBox() override;

    /// The kind of box; default csDropDown.
    TComboBoxStyle Style() const { return FStyle; }
    /// Sets Style, keeping the text; makes or drops the edit part and repaints.
    void SetStyle(TComboBoxStyle Value);
    /// The entries; changes repaint the box.
    TStrings* Items() const { return FItems.get(); }
    /// Copies the entries of Value.
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    /// The chosen entry, -1 (the default) for none. Values outside -1..Count-1 are ignored.
    int ItemIndex() const { return FItemIndex; }
    /// Chooses entry Value (the edit part takes its text); fires no event.
    void SetItemIndex(int Value);
    /// The edit part's text; for the list styles the chosen entry's text (setting it chooses
    /// the entry with that text, or none).
    std::string GetText() const override;
    void SetText(const std::string& Value) override;
    /// True keeps the entries in alphabetical order; default false.
    bool Sorted() const { return FSorted; }
    /// Sets Sorted; switching it on sorts the entries, the chosen one stays chosen.
    void SetSorted(bool Value);
    /// Entries the open list shows before it scrolls; default 8.
    int DropDownCount() const { return FDropDownCount; }
    /// Sets DropDownCount (values below 1 become 1).
    void SetDropDownCount(int Value);  ///< at least 1
    /// The height of an entry; for the owner-drawn styles it can be set, the others follow the
    /// font.
    int ItemHeight() const;
    /// Sets ItemHeight for the owner-drawn styles (values below 1 are ignored); resizes and
    /// repaints.
    void SetItemHeight(int Value);
    /// The most characters the user can type into the edit part; 0 (the default): no limit.
    int MaxLength() const { return FMaxLength; }
    /// Sets MaxLength (negative values become 0).
    void SetMaxLength(int Value);
    /// Opening runs the popup's modal loop and returns when the list has closed again.
    bool DroppedDown() const { return FDroppedDown; }
    /// Opens the list (returning when it has closed) or closes it.
    void SetDroppedDown(bool Value);
    /// The selection of the edit part (empty for the list styles).
    int SelStart() const;
    /// Sets the edit part's SelStart.
    void SetSelStart(int Value);
    /// Length of the edit part's selection (0 for the list styles).
    int SelLength() const;
    /// Sets the edit part's SelLength.
    void SetSelLength(int Value);
    /// The edit part's selected text.
    std::string SelText() const;
    /// Selects the edit part's whole text.
    void SelectAll();
    /// The edit part of csDropDown and csSimple (nullptr for the list styles).
    TCustomEdit* EditPart() const { return FEdit.get(); }
    /// The open drop-down list (nullptr while closed).
    TComboBoxDropDown* DropDownList() const { return FDroppedDown ? FList.get() : nullptr; }
    /// The canvas DrawItem draws on: the box's own, or the list window's while the list paints.
    TCanvas* Canvas() const { return FDrawCanvas ? FDrawCanvas : TCustomControl::Canvas(); }

    /// True when the box or its edit part has the focus.
    bool HasFocus() const;
    /// Gives the focus to the edit part when there is one, else to the box. Raises
    /// EInvalidOperation when the box cannot take the focus.
    void SetFocus() override;
    /// Moves and sizes the box; the height of a closed box follows ItemHeight, a csSimple box keeps
    /// at least its edit part's.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    /// Height of entry Index (MeasureItem for csOwnerDrawVariable).
    int ItemHeightOf(int Index);
    /// The rectangle of the closed box's edit part (client coordinates).
    TRect EditPartRect() const;
    /// The drop-down button (empty for csSimple).
    TRect ButtonRect() const;
    /// csSimple: where the always-shown list lies, its first entry and entry rectangles.
    TRect SimpleListRect() const;
    /// csSimple: the first entry shown.
    int SimpleTopIndex() const { return FSimpleTop; }
    /// csSimple: where entry Index is drawn (empty when scrolled out).
    TRect SimpleItemRect(int Index);

    TNotifyEvent
        OnChange;  ///< Fired when the user types in the edit part (and by Select without OnSelect).
    TNotifyEvent OnSelect;            ///< Fired when the user chooses an entry.
    TNotifyEvent OnDropDown;          ///< Fired before the list opens.
    TNotifyEvent OnCloseUp;           ///< Fired after the list closed.
    TDrawItemEvent OnDrawItem;        ///< Draws an entry of the owner-drawn styles.
    TMeasureItemEvent OnMeasureItem;  ///< Measures an entry of csOwnerDrawVariable.

  protected:
    friend class TComboBoxDropDown;
    friend class TComboBoxEdit;

    /// Draws entry Index into Rect on Canvas; the canvas brush and font are set up for the
    /// state already (highlight colours for odSelected). The default fills Rect and writes the
    /// entry's text. Calls OnDrawItem instead when it is assigned.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    /// Fires OnMeasureItem.
    virtual void MeasureItem(int Index, int& Height);
    /// The list is about to open (OnDropDown), has closed (OnCloseUp).
    virtual void DropDown();
    /// Fires OnCloseUp.
    virtual void CloseUp();
    /// The user chose an entry: OnClick, then Select.
    void Click() override;
    /// Fires OnSelect, or Change when OnSelect is not assigned.
    virtual void Select();
    /// The edit part's text changed by the user (OnChange).
    virtual void Change();

    /// Draws the frame, the chosen entry (or the edit part's place), the button, and the list of
    /// csSimple.
    void Paint() override;
    /// Keeps the arrow keys and typed characters.
    LRESULT GetDlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    /// Steps through the entries with the list keys; F4 or Alt+Down opens the list.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// In the list styles, chooses the next entry starting with the typed characters.
    void KeyPress(char32_t& Key) override;
    /// Focuses the box; a press on the button (or a list style's box) opens the list; csSimple
    /// chooses the entry pressed.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Drags csSimple's scroll bar.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Ends a drag of csSimple's scroll bar.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Unless handled by the event, scrolls csSimple's list or, while focused, chooses the next
    /// entry.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Unless handled by the event, scrolls csSimple's list or, while focused, chooses the
    /// previous entry.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    /// Passes the focus on to the edit part, if any; repaints.
    void WMSetFocus(TMessage& Message) override;
    /// Repaints without the focus look; ends a typed search.
    void WMKillFocus(TMessage& Message) override;
    /// Enables or disables the edit part too; repaints.
    void CMEnabledChanged(TMessage& Message) override;
    /// Fits the height to the new font; repaints.
    void CMFontChanged(TMessage& Message) override;
    /// Passes the colour to the edit part; repaints.
    void CMColorChanged(TMessage& Message) override;

    /// Draws entry Index (with the state's colours, DrawItem and the focus rectangle) on C.
    void PaintItem(TCanvas* C, int Index, const TRect& Rect, TOwnerDrawState State);
    /// The user chose entry Index (keys, the list): text, ItemIndex, Click, Select.
    void UserSelect(int Index);

  private:
    bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
    bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    void ItemsChanged();
    void UpdateEditPart();
    void PlaceEditPart();
    void AdjustHeight();
    void SetEditTextQuietly(const std::string& S);
    int SimpleEditHeight() const;
    void MakeSimpleVisible(int Index);
    void EditTextChanged();
    int FindPrefix(const std::string& Prefix, int After) const;
    void PaintButton(TCanvas* C);
    TColor Background() const;
    void PaintSimpleList(TCanvas* C);
    void UpdateSimpleScroll();
    void SimpleScrolled(TScrollCode Code, int Pos);
    bool NavigateKey(WORD Key, TShiftState Shift);
    // The plain look of an entry: the rectangle filled, the text at its left.
    void DrawItemText(int Index, const TRect& Rect);

    TComboBoxStyle FStyle = csDropDown;
    std::unique_ptr<TStringList> FItems;        // the entries
    int FItemIndex = -1;                        // the chosen entry
    bool FSorted = false;                       // entries kept in order
    int FDropDownCount = 8;                     // entries the list shows before it scrolls
    int FItemHeight = 0;                        // owner-drawn entry height (0: from the font)
    int FMaxLength = 0;                         // for the edit part
    bool FDroppedDown = false;                  // the list is open
    std::unique_ptr<TCustomEdit> FEdit;         // the edit part (csDropDown, csSimple)
    std::unique_ptr<TComboBoxDropDown> FList;   // the drop-down window, made when first opened
    TCanvas* FDrawCanvas = nullptr;             // the canvas DrawItem uses while not the box's
    bool FQuietText = false;                    // the program sets the edit part's text
    std::string FSearch;                        // typed prefix of the list styles
    uint64_t FSearchTime = 0;                   // when it was last typed
    int FSimpleTop = 0;                         // csSimple: first entry shown
    TScrollBarPiece FSimpleScroll{sbVertical};  // csSimple: the list's scroll bar
};

/// The combo box programs place on forms.
class TComboBox : public TCustomComboBox {
  public:
    /// An empty combo box (see TCustomComboBox).
    explicit TComboBox(TComponent* AOwner);
};

}  // namespace kovo
