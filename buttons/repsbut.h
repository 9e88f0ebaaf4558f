// SPDX-License-Identifier: MIT
// TRepSpeedButton: the speed button with an auto-repeat. While the left mouse button is held
// down on it, OnRepeatClick fires first after StartClickInterval and then every
// RepeatClickInterval milliseconds, until the button is released or the mouse leaves the
// control. Look, glyph, grouping and OnClick are the speed button's own, unchanged.
//
// Decisions:
// - Leaving the control ends the repeat only; it does not act as a release of the speed
//   button, which would fire OnClick at a point the mouse never released on. The speed
//   button itself still sees the real release later.
// - OnRepeatClick is a public event like every other; SetOnRepeatClick stores a handler and
//   restarts a running repeat in its repeat phase.
#pragma once

#include "foundation/kovobase.h"
#include "host/ui/controls/SpeedButton.h"

namespace kovo {

class TRepSpeedButton : public TSpeedButton {
  public:
    explicit TRepSpeedButton(TComponent* AOwner);
    ~TRepSpeedButton() override;

    // Both intervals: values below 10 become 10. Changed while the button is held, the
    // start interval restarts the start phase and the repeat interval the repeat phase.
    int StartClickInterval() const { return FTimer.StartInterval(); }
    void SetStartClickInterval(int Value);
    int RepeatClickInterval() const { return FTimer.Interval(); }
    void SetRepeatClickInterval(int Value);
    void SetOnRepeatClick(TNotifyEvent Value);

    // True while the left button is held down on the control (the repeat is running).
    bool Repeating() const { return FTimer.Enabled(); }
    // True between the press and the first repeat.
    bool InStartPhase() const { return FTimer.Enabled() && FTimer.IsStart(); }

    TNotifyEvent OnRepeatClick;  // every tick while held

  protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& Message) override;
    // One tick: fires OnRepeatClick (the timer has switched to the repeat phase before).
    virtual void DoTimer();

  private:
    void StopRepeat();

    TKovoTimer FTimer;  // private window, timer 1, enabled flag and start phase
};

}  // namespace kovo
