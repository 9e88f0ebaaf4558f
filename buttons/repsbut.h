// SPDX-License-Identifier: MIT
/// @file
/// TRepSpeedButton: the speed button with an auto-repeat. While the left mouse button is held
/// down on it, OnRepeatClick fires first after StartClickInterval and then every
/// RepeatClickInterval milliseconds, until the button is released or the mouse leaves the
/// control. Look, glyph, grouping and OnClick are the speed button's own, unchanged.
///
/// Decisions:
/// - Leaving the control ends the repeat only; it does not act as a release of the speed
///   button, which would fire OnClick at a point the mouse never released on. The speed
///   button itself still sees the real release later.
/// - OnRepeatClick is a public event like every other; SetOnRepeatClick stores a handler and
///   restarts a running repeat in its repeat phase.
#pragma once

#include "foundation/kovobase.h"
#include "host/ui/controls/SpeedButton.h"

namespace kovo {

/// A speed button that fires OnRepeatClick again and again while the left mouse button is
/// held down on it. See the file description for the decisions taken.
class TRepSpeedButton : public TSpeedButton {
  public:
    /// A speed button that repeats first after 500 ms and then every 200 ms.
    explicit TRepSpeedButton(TComponent* AOwner);
    ~TRepSpeedButton() override;

    // Both intervals: values below 10 become 10. Changed while the button is held, the
    // start interval restarts the start phase and the repeat interval the repeat phase.
    /// Milliseconds from the press to the first OnRepeatClick, at least 10; default 500.
    int StartClickInterval() const { return FTimer.StartInterval(); }
    /// Sets StartClickInterval (values below 10 become 10); while held, restarts the start
    /// phase.
    void SetStartClickInterval(int Value);
    /// Milliseconds between later OnRepeatClick events, at least 10; default 200.
    int RepeatClickInterval() const { return FTimer.Interval(); }
    /// Sets RepeatClickInterval (values below 10 become 10); while held, restarts the repeat
    /// phase.
    void SetRepeatClickInterval(int Value);
    /// Stores the OnRepeatClick handler; a running repeat continues in its repeat phase.
    void SetOnRepeatClick(TNotifyEvent Value);

    /// True while the left button is held down on the control (the repeat is running).
    bool Repeating() const { return FTimer.Enabled(); }
    /// True between the press and the first repeat.
    bool InStartPhase() const { return FTimer.Enabled() && FTimer.IsStart(); }

    TNotifyEvent OnRepeatClick;  ///< every tick while held

  protected:
    /// The speed button's press; the left button starts the repeat. A refused timer raises
    /// EKovoRepSpeedButton ("no timer available") and leaves the repeat off.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// The speed button's release; the left button ends the repeat.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Ends the repeat when the mouse leaves the control (not a release: no OnClick).
    void CMMouseLeave(TMessage& Message) override;
    /// One tick: fires OnRepeatClick (the timer has switched to the repeat phase before).
    virtual void DoTimer();

  private:
    void StopRepeat();

    TKovoTimer FTimer;  // private window, timer 1, enabled flag and start phase
};

}  // namespace kovo
