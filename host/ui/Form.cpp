// SPDX-License-Identifier: MIT
#include "host/ui/Form.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/platform/Backend.h"

namespace kovo {

// The screen lives as long as the program, like the application.
TScreen* Screen = new TScreen();

// Adds the new form to Screen's list, so FormCount counts it from construction on; the destructor
// takes it out again.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    InitVisible(false);
    SetColor(clBtnFace);
    FControlStyle.Include(csAcceptsControls);
    // The qualified call goes straight to the base class, skipping this class's override and its
    // backend notice, since the backend has not seen the form yet.
    TWinControl::SetBounds(0, 0, 400, 300);
    Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
    if (OnDestroy) {
        // An exception from OnDestroy is caught and passed to the application's handler, because
        // letting it leave a destructor would end the program.
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    // Leaves Screen's list before the backend and application are told, so Screen never hands out
    // a form that is being destroyed.
    std::erase(Screen->FForms, this);
    if (FShownOnBackend) Backend().FormDestroyed(this);
    FShownOnBackend = false;
    Application->ControlDestroying(this);
}

void TCustomForm::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (FShownOnBackend) Backend().FormChanged(this);
}

TWinControl* TCustomForm::ActiveControl() const {
    return Application->FocusedControl(const_cast<TCustomForm*>(this));
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    // A control outside the form is ignored, while nullptr passes through to clear the focus; a
    // hidden form or an unfocusable control only has the choice recorded by the application.
    if (Control && !ContainsControl(Control)) return;
    if (Control && Visible() && Control->CanFocus())
        Control->SetFocus();
    else
        Application->SetFocusedControl(this, Control);
}

void TCustomForm::Show() {
    SetVisible(true);
}

void TCustomForm::SetVisible(bool Value) {
    // Returns early so that showing a shown form again does not repeat the placement, backend
    // notices and OnShow.
    if (Visible() == Value) return;
    TWinControl::SetVisible(Value);
    if (Value) {
        HandleNeeded();
        if (FPosition == poScreenCenter || FPosition == poDesktopCenter ||
            FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
            TSize s = Backend().ScreenSize();
            // Centres with integer division: on a 1920 x 1080 screen a 400 x 300 form goes to
            // (760, 390).
            TWinControl::SetBounds((s.cx - Width()) / 2, (s.cy - Height()) / 2, Width(), Height());
        }
        if (!Application->MainForm()) Application->SetMainForm(this);
        Backend().FormShown(this);
        // Set only after FormShown, so from here on SetText, SetBounds and SetBorderStyle also
        // send FormChanged.
        FShownOnBackend = true;
        Application->SetActiveRoot(this);
        // With no focused control yet, the first tab stop of the form gets the focus.
        if (!ActiveControl()) SelectNext(nullptr, true, true);
        DoShow();
        Invalidate();
    } else {
        DoHide();
        if (FShownOnBackend) Backend().FormHidden(this);
        FShownOnBackend = false;
    }
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

bool TCustomForm::CloseQuery() {
    // Starts true, so a form without OnCloseQuery always may close.
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // A modal form is not hidden here: setting a result ends the loop in ShowModal, which hides
    // it, and a result set earlier is kept.
    if (FModal) {
        if (FModalResult == mrNone) FModalResult = mrCancel;
        return;
    }
    Hide();
    if (Application->MainForm() == this) Application->Terminate();
}

TModalResult TCustomForm::ShowModal() {
    if (FModal) throw EInvalidOperation("Cannot make a visible window modal");
    FModalResult = mrNone;
    FModal = true;
    TControl* previousRoot = Application->ActiveRoot();
    try {
        Show();
        Application->ProcessMessages();
        Backend().ModalLoop(this, [this] { return FModalResult != mrNone || !Visible(); });
    } catch (...) {
        // Resets the modal flag before rethrowing, so a later ShowModal is not refused.
        FModal = false;
        Hide();
        throw;
    }
    if (FModalResult == mrNone) FModalResult = mrCancel;
    FModal = false;
    Hide();
    Application->SetActiveRoot(previousRoot);
    return FModalResult;
}

void TCustomForm::SetText(const std::string& Value) {
    TWinControl::SetText(Value);
    if (FShownOnBackend) Backend().FormChanged(this);
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FShownOnBackend) Backend().FormChanged(this);
}

void TCustomForm::KeyDown(WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TScreen::TScreen() : TComponent(nullptr) {}

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Application->UpdateCursor();
}

int TScreen::Width() const {
    return Backend().ScreenSize().cx;
}
int TScreen::Height() const {
    return Backend().ScreenSize().cy;
}

TCustomForm* TScreen::Forms(int Index) const {
    // An index out of range, such as -1 or FormCount(), answers nullptr instead of reading past
    // the list.
    if (Index < 0 || Index >= FormCount()) return nullptr;
    return FForms[Index];
}

TCustomForm* TScreen::ActiveForm() const {
    // Answers nullptr when the application's active root is not a form.
    return dynamic_cast<TCustomForm*>(Application->ActiveRoot());
}

TWinControl* TScreen::ActiveControl() const {
    TCustomForm* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

}  // namespace kovo
