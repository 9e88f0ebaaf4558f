// SPDX-License-Identifier: MIT
/// @file
/// TPopupWindow: a borderless top-level window that opens at a screen point and runs a modal
/// loop until it closes: by its content (ClosePopup, e.g. when a list entry or menu item is
/// chosen), by Esc, or by a mouse press outside it. Drop-down lists, popup menus and small
/// dialogs are built on it.
///
/// With the SDL2 backend it is a real window that takes no decorations; keyboard input goes to
/// the topmost open popup and a press elsewhere closes it. With the headless backend the
/// modal handler receives the popup window itself (Subject, unless SetModalSubject chose
/// another object) and plays the user: Headless::Click(popup, x, y), Headless::PressKey(popup,
/// VK_RETURN), or ClosePopup.
///
/// Popups nest (a submenu opens from a menu): a press inside an open popup closes the ones
/// opened after it and goes on to it; a press outside all of them closes them all and is
/// swallowed.
#pragma once

#include <memory>

#include "host/ui/Form.h"

namespace kovo {

/// A borderless top-level window that opens at a screen point and runs a modal loop until
/// its content, Esc or a press outside closes it. See the file description.
class TPopupWindow : public TCustomForm {
  public:
    /// A hidden popup, borderless, coloured clWindow, with KeyPreview so that Esc always
    /// reaches it.
    explicit TPopupWindow(TComponent* AOwner);
    /// Leaves the list of open popups.
    ~TPopupWindow() override;

    /// Shows the window with its top-left corner at the screen point (moved as far as needed
    /// to lie on the screen) and runs the modal loop. Answers true when the content closed it
    /// with ClosePopup(true), false when cancelled (Esc, a press outside, no modal handler).
    /// Fires OnPopup when shown and OnCloseUp when closed; answers false at once when the
    /// popup is already open.
    bool Popup(int ScreenX, int ScreenY);
    /// Opens below the screen rectangle Anchor, left edges aligned, or above it when the
    /// screen has no room below.
    bool PopupBelow(const TRect& Anchor);
    /// Ends the modal loop; Accepted is what Popup answers. Ignored when not open.
    void ClosePopup(bool Accepted);
    /// True while the modal loop runs.
    bool IsOpen() const { return FOpen; }
    /// True when the last Popup was closed with a choice (ClosePopup(true)).
    bool Accepted() const { return FAccepted; }

    /// What the headless modal handler receives (this window unless set).
    TObject* ModalSubject() const {
        return FModalSubject ? FModalSubject : const_cast<TPopupWindow*>(this);
    }
    /// Sets ModalSubject; nullptr gives the window itself again.
    void SetModalSubject(TObject* Subject) { FModalSubject = Subject; }

    /// Drawing surface for Paint (the window has no caption or frame of its own).
    TCanvas* Canvas() const { return FCanvas.get(); }

    TNotifyEvent OnPopup;    ///< Fired when shown, before the loop runs.
    TNotifyEvent OnCloseUp;  ///< Fired when closed, before Popup returns.

  protected:
    /// Draws the content on Canvas; the base draws nothing.
    virtual void Paint() {}
    /// Calls Paint with Canvas clipped to the area being painted.
    void PaintWindow(TCanvas* ACanvas) override;
    /// Fires OnKeyDown; Esc then closes the popup as cancelled.
    void KeyDown(WORD& Key, TShiftState Shift) override;

  private:
    std::unique_ptr<TControlCanvas> FCanvas;
    TObject* FModalSubject = nullptr;  // handed to the modal loop
    bool FOpen = false;                // the modal loop runs
    bool FAccepted = false;            // closed by the content with a choice
};

// The backends' side of open popups.
/// Before a mouse press reaches Form (nullptr: outside every window of the program, or the
/// program lost the focus): closes the popups the press lies outside of and answers false
/// when the press is to be swallowed.
bool PopupPressAllowed(TCustomForm* Form);
/// The window keyboard input goes to while popups are open (the topmost one), else nullptr.
TCustomForm* PopupKeyboardTarget();
/// True when Form is a popup window.
bool IsPopupWindow(const TCustomForm* Form);

/// A backend's modal loop for a modal form (ShowModal) runs inside a TModalScope. While one
/// is open, only the innermost modal form and the popups take input, as a desktop program's
/// other windows are disabled while a dialog runs: a click on the main window must not, for
/// example, free the page that owns the running dialog. A subject that is not a modal form (a
/// popup, a menu) opens no scope.
class TModalScope {
  public:
    /// Opens the scope of Subject when it is a modal form (not a popup).
    explicit TModalScope(TObject* Subject);
    /// Closes the scope.
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

  private:
    TCustomForm* FForm;  // the modal form, or nullptr
};
/// False while a modal form runs and Form is neither that form nor a popup window.
bool InputAllowed(const TCustomForm* Form);
/// The innermost modal form whose loop runs (it has the keyboard unless a popup is open),
/// else nullptr.
TCustomForm* ModalKeyboardTarget();

}  // namespace kovo
