// SPDX-License-Identifier: MIT
#include "host/ui/PopupWindow.h"

#include <algorithm>
#include <vector>

#include "host/ui/Application.h"
#include "host/platform/Backend.h"

namespace kovo {

namespace {

// The open popups, the first opened first.
std::vector<TPopupWindow*>& OpenPopups() {
    static std::vector<TPopupWindow*> list;
    return list;
}

// The modal forms whose loops run, the innermost last.
std::vector<TCustomForm*>& ModalForms() {
    static std::vector<TCustomForm*> list;
    return list;
}

bool IsListedForm(TControl* Root) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == Root) return true;
    return false;
}

}  // namespace

TPopupWindow::TPopupWindow(TComponent* AOwner)
    : TCustomForm(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    SetBorderStyle(bsNone);
    SetPosition(poDesigned);
    SetColor(clWindow);
    // Esc must reach the window even when one of its controls has the focus.
    SetKeyPreview(true);
}

TPopupWindow::~TPopupWindow() {
    std::erase(OpenPopups(), this);
}

// Popup may not be re-entered for the same window: a second call while the loop runs answers false
// and leaves the first loop untouched.
bool TPopupWindow::Popup(int ScreenX, int ScreenY) {
    if (FOpen) return false;
    TSize screen{Screen->Width(), Screen->Height()};
    // The window is clamped onto the screen. With a screen 800 wide, a width of 200 and ScreenX
    // 700, min gives 600. A popup wider than the screen gets a negative limit, and max puts it at
    // 0.
    int x = std::max(0, std::min(ScreenX, screen.cx - Width()));
    int y = std::max(0, std::min(ScreenY, screen.cy - Height()));
    SetBounds(x, y, Width(), Height());

    // The main form and active root are saved before Show, because showing may make this window
    // either one; finish puts them back.
    TCustomForm* previousMain = Application->MainForm();
    TControl* previousRoot = Application->ActiveRoot();
    FAccepted = false;
    FOpen = true;
    OpenPopups().push_back(this);
    // finish runs on both the normal and the exception path. The popup always leaves the open
    // list, is hidden, and hands back the main form and the active root. A root that is no longer
    // listed on Screen is not restored.
    auto finish = [&] {
        std::erase(OpenPopups(), this);
        FOpen = false;
        if (Visible()) Hide();
        if (Application->MainForm() == this) Application->SetMainForm(previousMain);
        if (Application->ActiveRoot() == this || !Application->ActiveRoot())
            Application->SetActiveRoot(IsListedForm(previousRoot) ? previousRoot : nullptr);
    };
    try {
        Show();
        // A popup never becomes the program's main form: closing it must not end the program.
        if (Application->MainForm() == this) Application->SetMainForm(previousMain);
        if (OnPopup) OnPopup(this);
        // Pending messages run first, so OnPopup or a queued event can close the popup before the
        // loop starts. The loop is entered only while it is still open and visible.
        Application->ProcessMessages();
        if (FOpen && Visible())
            Backend().ModalLoop(ModalSubject(), [this] { return !FOpen || !Visible(); });
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // OnCloseUp fires after finish, so the window is already hidden and IsOpen is false. It is not
    // fired when the loop threw.
    if (OnCloseUp) OnCloseUp(this);
    return FAccepted;
}

bool TPopupWindow::PopupBelow(const TRect& Anchor) {
    TSize screen{Screen->Width(), Screen->Height()};
    int y = Anchor.Bottom;
    // It goes above only when it does not fit below and does fit above. With a screen height of
    // 600, a popup height of 100 and an anchor from 520 to 540: 640 > 600 and 420 >= 0, so y is
    // 420. When neither fits, it stays below and Popup clamps it.
    if (y + Height() > screen.cy && Anchor.Top - Height() >= 0) y = Anchor.Top - Height();
    return Popup(Anchor.Left, y);
}

void TPopupWindow::ClosePopup(bool Accepted) {
    if (!FOpen) return;
    FAccepted = Accepted;
    // Clearing FOpen makes the modal loop's condition true, so the loop in Popup ends at its next
    // check. The popup leaves OpenPopups only later, in finish.
    FOpen = false;
    if (Visible()) Hide();
}

void TPopupWindow::PaintWindow(TCanvas*) {
    // Paint draws on FCanvas, not on the canvas passed in. The clip stored in FPaintClip is
    // applied to FCanvas for the call and cleared afterwards, also when Paint throws.
    FCanvas->SetPaintClip(FPaintClip);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetPaintClip({});
        throw;
    }
    FCanvas->SetPaintClip({});
}

void TPopupWindow::KeyDown(WORD& Key, TShiftState Shift) {
    // OnKeyDown runs first, so a handler that sets Key to 0 keeps Esc from closing. Here Key is
    // zeroed to mark Esc as handled.
    TCustomForm::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE && FOpen) {
        Key = 0;
        ClosePopup(false);
    }
}

bool PopupPressAllowed(TCustomForm* Form) {
    auto& list = OpenPopups();
    if (list.empty()) return true;
    auto it = std::find(list.begin(), list.end(), Form);
    // Close from the top down to (not including) the popup pressed in, or all of them.
    size_t keep = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
    std::vector<TPopupWindow*> closing(list.begin() + long(keep), list.end());
    for (auto c = closing.rbegin(); c != closing.rend(); ++c) (*c)->ClosePopup(false);
    return it != list.end();
}

TCustomForm* PopupKeyboardTarget() {
    auto& list = OpenPopups();
    // Popups already closed by ClosePopup stay listed until their Popup call runs finish, so they
    // are skipped.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return nullptr;
}

bool IsPopupWindow(const TCustomForm* Form) {
    return dynamic_cast<const TPopupWindow*>(Form) != nullptr;
}

TModalScope::TModalScope(TObject* Subject) : FForm(dynamic_cast<TCustomForm*>(Subject)) {
    // Non-modal forms and popups open no scope; FForm stays nullptr and the destructor does
    // nothing.
    if (FForm && (!FForm->Modal() || IsPopupWindow(FForm))) FForm = nullptr;
    if (FForm) ModalForms().push_back(FForm);
}

TModalScope::~TModalScope() {
    // Only pointers are compared here: the form may be gone when a loop ends by an exception.
    if (!FForm) return;
    auto& list = ModalForms();
    // The search runs from the back, so the innermost entry is removed when a form is listed
    // twice; std::next(it).base() is the forward iterator of that entry.
    auto it = std::find(list.rbegin(), list.rend(), FForm);
    if (it != list.rend()) list.erase(std::next(it).base());
}

bool InputAllowed(const TCustomForm* Form) {
    auto& list = ModalForms();
    // Popups always take input, so a popup opened from a running dialog still works.
    return list.empty() || Form == list.back() || IsPopupWindow(Form);
}

TCustomForm* ModalKeyboardTarget() {
    auto& list = ModalForms();
    return list.empty() ? nullptr : list.back();
}

}  // namespace kovo
