// SPDX-License-Identifier: MIT
// TRepSpeedButton: the repeat on the shared timer piece, started by a left press and ended
// by the release or by the mouse leaving.
#include "buttons/repsbut.h"

#include "foundation/kovocore.h"

namespace kovo {

// The timer reports its errors through the raiser for this button's error type and calls DoTimer
// on each tick.
TRepSpeedButton::TRepSpeedButton(TComponent* AOwner)
    : TSpeedButton(AOwner),
      FTimer(
          this, RaiseKovoError<EKovoRepSpeedButton>, [this] { DoTimer(); }, 200, 500) {}

TRepSpeedButton::~TRepSpeedButton() = default;

void TRepSpeedButton::SetStartClickInterval(int Value) {
    FTimer.SetStartInterval(Value);
}

void TRepSpeedButton::SetRepeatClickInterval(int Value) {
    FTimer.SetInterval(Value);
}

void TRepSpeedButton::SetOnRepeatClick(TNotifyEvent Value) {
    OnRepeatClick = std::move(Value);
    // At design time the handler is only stored. Otherwise the timer is brought up to date at
    // once, so a repeat already under way sees the new handler.
    if (!ComponentState().contains(csDesigning)) FTimer.UpdateTimer();
}

void TRepSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // The timer is enabled before InitTimer runs. If InitTimer throws, the timer is disabled
    // again, so no repeat is left running without a release to end it, and the exception goes on
    // to the caller.
    FTimer.SetEnabled(true);
    try {
        FTimer.InitTimer();
    } catch (...) {
        FTimer.SetEnabled(false);
        throw;
    }
}

void TRepSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    // Only the left button started the repeat, so only its release ends it.
    if (Button == mbLeft) StopRepeat();
}

void TRepSpeedButton::CMMouseLeave(TMessage& Message) {
    TSpeedButton::CMMouseLeave(Message);
    // Leaving the button ends the repeat even while the button is still held down.
    StopRepeat();
}

void TRepSpeedButton::StopRepeat() {
    // Disabling alone is not enough; UpdateTimer then applies the new state to the running timer.
    FTimer.SetEnabled(false);
    FTimer.UpdateTimer();
}

void TRepSpeedButton::DoTimer() {
    // A tick with no handler set does nothing.
    if (OnRepeatClick) OnRepeatClick(this);
}

}  // namespace kovo
