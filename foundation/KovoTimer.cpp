// SPDX-License-Identifier: MIT
// The hidden-window timer: a private message window with timer 1, a start phase and a
// repeat phase, and ticks guarded so that no exception leaves the message handler.
#include "foundation/kovobase.h"

namespace kovo {

TKovoTimer::TKovoTimer(TComponent* Owner, TKovoErrorRaiser Raise, std::function<void()> DoTimer,
                       int RepeatInterval, int StartInterval)
    : FOwner(Owner),
      FRaise(Raise),
      FDoTimer(std::move(DoTimer)),
      FInterval(RepeatInterval),
      FStartInterval(StartInterval) {
    // The lambda captures this, so the window must be released before the object goes; the
    // destructor does that.
    FWindow = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

// A zero FWindow means no window was allocated. The timer is killed only while one is known to
// run, and the window is freed after it.
TKovoTimer::~TKovoTimer() {
    if (FWindow != 0) {
        if (FRunning) ::kovo::KillTimer(FWindow, TimerId);
        DeallocateHWnd(FWindow);
    }
}

bool TKovoTimer::Designing() const {
    return FOwner != nullptr && FOwner->ComponentState().contains(csDesigning);
}

// FRunning is false afterwards, whether or not a timer existed. Start calls this first, so a new
// interval always replaces the pending one.
void TKovoTimer::KillTimer() {
    ::kovo::KillTimer(FWindow, TimerId);
    FRunning = false;
}

// With Interval <= 0 or the timer disabled, it stays stopped. If no timer can be set, the raiser
// callback runs first, then EKovoError is thrown anyway, and FRunning stays false.
void TKovoTimer::Start(int Interval) {
    KillTimer();
    if (Interval <= 0 || !FEnabled) return;
    if (::kovo::SetTimer(FWindow, TimerId, UINT(Interval)) == 0) {
        if (FRaise) FRaise(FOwner, ReasonNoTimer);
        throw EKovoError(FOwner, ReasonNoTimer);
    }
    FRunning = true;
}

void TKovoTimer::UpdateTimer() {
    FIsStart = false;
    Start(FInterval);
}

// Arms the start interval and marks the start phase. With a start of 500 and a repeat of 100, the
// first tick comes at 500 ms; WndProc then calls UpdateTimer, and later ticks come every 100 ms.
void TKovoTimer::InitTimer() {
    FIsStart = true;
    Start(FStartInterval);
}

// Values below MinInterval are raised to it. The result tells whether the stored value changed. In
// the designing state, the new value is only stored.
bool TKovoTimer::SetInterval(int Value, bool Restart) {
    if (Value < MinInterval) Value = MinInterval;
    if (Value == FInterval) return false;
    FInterval = Value;
    if (Restart && !Designing()) UpdateTimer();
    return true;
}

bool TKovoTimer::SetStartInterval(int Value, bool Restart) {
    if (Value < MinInterval) Value = MinInterval;
    if (Value == FStartInterval) return false;
    FStartInterval = Value;
    if (Restart && !Designing()) InitTimer();
    return true;
}

// Messages other than WM_TIMER go to DefWindowProc. On a tick in the start phase, the switch to
// the repeat interval happens before DoTimer runs. Any exception from either step, including
// Start's EKovoError, is passed to Application->HandleException.
void TKovoTimer::WndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    try {
        if (FIsStart) UpdateTimer();
        if (FDoTimer) FDoTimer();
    } catch (...) {
        if (Application != nullptr) Application->HandleException(FOwner);
    }
}

}  // namespace kovo
