// SPDX-License-Identifier: MIT
#include "host/platform/headless/Headless.h"

#include "host/ui/Application.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/Control.h"
#include "host/ui/Form.h"
#include "host/ui/PopupWindow.h"

namespace kovo {

void THeadlessBackend::PumpEvents(bool Wait, int TimeoutMs) {
    // Nothing outside the program makes events here: waiting means letting time pass until
    // the next timer, and with no timer there is nothing to wait for.
    if (!Wait) return;
    // A negative timeout is the only case that ends the application here, since no timer would
    // ever wake the loop; a zero timeout leaves the clock where it is.
    if (TimeoutMs < 0) {
        Application->Terminate();
        return;
    }
    // The clock jumps straight to when the next timer is due: FNow 1000 with TimeoutMs 250 becomes
    // 1250, so a waiting loop reaches that timer in one step.
    FNow += uint64_t(TimeoutMs);
}

TPoint THeadlessBackend::FormOrigin(TCustomForm* Form) {
    return TPoint{Form->Left(), Form->Top()};
}

// The handler is called once per modal loop; whatever Done answers afterwards, the loop returns,
// so a handler that leaves Done false looks like a cancel.
void THeadlessBackend::ModalLoop(TObject* Subject, const std::function<bool()>& Done) {
    if (!FModalHandler || Done()) return;
    auto handler = FModalHandler;  // a nested loop may replace it
    handler(Subject);
    // Runs what the handler's clicks, keys and ModalResult posted before the caller reads the
    // outcome.
    Application->ProcessMessages();
}

namespace Headless {

// A backend installed in its place is released by InstallBackend(nullptr), and the default
// headless one, kept for the program's life, is in use again.
THeadlessBackend& Instance() {
    auto* current = dynamic_cast<THeadlessBackend*>(&Backend());
    if (current) return *current;
    InstallBackend(nullptr);  // back to the default backend, which is headless
    return dynamic_cast<THeadlessBackend&>(Backend());
}

uint64_t Now() {
    return Instance().FNow;
}

// Example: FNow 0, Advance(100), one timer repeating every 30 ms fires at 30, 60 and 90; the next
// delay would land at 120, past the target, so the loop stops and the clock is set to 100.
void Advance(int Milliseconds) {
    THeadlessBackend& b = Instance();
    uint64_t target = b.FNow + uint64_t(Milliseconds > 0 ? Milliseconds : 0);
    for (;;) {
        int delay = Application->NextTimerDelay();
        // A negative delay means no timer is pending.
        if (delay < 0 || b.FNow + uint64_t(delay) > target) break;
        b.FNow += uint64_t(delay);
        Application->ProcessMessages();
    }
    // The clock ends exactly at the target even when no timer fell within the span, and the last
    // message loop runs at that time.
    b.FNow = target;
    Application->ProcessMessages();
}

void SetModalHandler(std::function<void(TObject* Subject)> Handler) {
    Instance().FModalHandler = std::move(Handler);
}

void SetTimersRefused(bool Refused) {
    Instance().FTimersRefused = Refused;
}
int BeepCount() {
    return Instance().FBeeps;
}
void ResetBeeps() {
    Instance().FBeeps = 0;
}
int CursorShape() {
    return Instance().FCursor;
}

namespace {
// The Input* calls take coordinates in the top-level control's client area.
TPoint ToRoot(TControl* C, int X, int Y) {
    return C->ClientToRoot({X, Y});
}
// While popups are open the keyboard serves the topmost one.
TControl* KeyboardRoot(TControl* C) {
    TCustomForm* popup = PopupKeyboardTarget();
    return popup ? popup : C->RootControl();
}
}  // namespace

void MouseDown(TControl* C, int X, int Y, TMouseButton Button, TShiftState Shift) {
    // Installs the headless backend before any input if another was in use.
    Instance();
    TPoint p = ToRoot(C, X, Y);
    // The pointer moves to the press point first, so hit-testing and hover state match the press.
    Application->InputMouseMove(C->RootControl(), p.X, p.Y, Shift);
    // As on a desktop, a press outside the open popups closes them and goes nowhere.
    if (PopupPressAllowed(dynamic_cast<TCustomForm*>(C->RootControl())))
        Application->InputMouseButton(C->RootControl(), Button, true, p.X, p.Y, Shift);
    Application->ProcessMessages();
}

void MouseUp(TControl* C, int X, int Y, TMouseButton Button, TShiftState Shift) {
    Instance();
    TPoint p = ToRoot(C, X, Y);
    Application->InputMouseButton(C->RootControl(), Button, false, p.X, p.Y, Shift);
    Application->ProcessMessages();
}

void MouseMove(TControl* C, int X, int Y, TShiftState Shift) {
    Instance();
    TPoint p = ToRoot(C, X, Y);
    Application->InputMouseMove(C->RootControl(), p.X, p.Y, Shift);
    Application->ProcessMessages();
}

void Click(TControl* C, int X, int Y, TMouseButton Button, TShiftState Shift) {
    MouseDown(C, X, Y, Button, Shift);
    MouseUp(C, X, Y, Button, Shift);
}

// Both clicks happen at the same virtual time, which stands still unless advanced, so the second
// press falls within the double-click time.
void DoubleClick(TControl* C, int X, int Y, TShiftState Shift) {
    Click(C, X, Y, mbLeft, Shift);
    Click(C, X, Y, mbLeft, Shift);
}

void Wheel(TControl* C, int X, int Y, int Delta, TShiftState Shift) {
    Instance();
    TPoint p = ToRoot(C, X, Y);
    Application->InputMouseWheel(C->RootControl(), p.X, p.Y, Delta, Shift);
    Application->ProcessMessages();
}

void MouseLeave(TControl* C) {
    Instance();
    Application->InputMouseLeave(C->RootControl());
    Application->ProcessMessages();
}

void KeyDown(TControl* C, WORD Key, TShiftState Shift) {
    Instance();
    Application->InputKey(KeyboardRoot(C), Key, true, Shift);
    Application->ProcessMessages();
}

void KeyUp(TControl* C, WORD Key, TShiftState Shift) {
    Instance();
    Application->InputKey(KeyboardRoot(C), Key, false, Shift);
    Application->ProcessMessages();
}

void PressKey(TControl* C, WORD Key, TShiftState Shift) {
    KeyDown(C, Key, Shift);
    KeyUp(C, Key, Shift);
}

void TypeText(TControl* C, const std::string& Utf8) {
    Instance();
    Application->InputText(KeyboardRoot(C), Utf8);
    Application->ProcessMessages();
}

// Copies the control's rectangle out of the root surface: with offset (10, 20), the result's pixel
// (0, 0) is root pixel (10, 20).
TSurface Capture(TControl* C) {
    Application->PaintPending();
    TSurface* root = C->RootSurface();
    TPoint off = C->RootOffset();
    TSurface out(C->Width(), C->Height(), 0);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, root->Get(x + off.X, y + off.Y));
    return out;
}

TColor PixelAt(TControl* C, int X, int Y) {
    Application->PaintPending();
    TPoint off = C->RootOffset();
    return PixelToColor(C->RootSurface()->Get(X + off.X, Y + off.Y));
}

// The bitmap is sized first and its surface then replaced by the capture, which paints whatever is
// pending.
void SavePng(TControl* C, const std::string& Path) {
    TBitmap picture;
    picture.SetSize(C->Width(), C->Height());
    picture.MutableSurface() = Capture(C);
    picture.SaveToFile(Path);
}

}  // namespace Headless

}  // namespace kovo
