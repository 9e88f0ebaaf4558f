// SPDX-License-Identifier: MIT
// TRepSpeedButton on the virtual clock: the start and repeat phases, release, right button,
// mouse leave, interval changes while held, and a refused timer.
#include <gtest/gtest.h>

#include <memory>

#include "buttons/repsbut.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"

using namespace kovo;

namespace {

// Re-exports the protected MouseDown so a test can press the button directly, without the headless
// event path, and catch what the press throws. The inherited constructors keep the owner argument.
class TProbeButton : public TRepSpeedButton {
  public:
    using TRepSpeedButton::MouseDown;
    using TRepSpeedButton::TRepSpeedButton;
};

class RepSpeedButton : public ::testing::Test {
  protected:
    // Each test starts with a form that is shown and has processed its messages, and with timers
    // allowed again, since one test below refuses them.
    void SetUp() override {
        Headless::Instance();
        Headless::SetTimersRefused(false);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 100);
        button = new TProbeButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 30, 30);
        button->SetName("Up");
        form->Show();
        Application->ProcessMessages();
        // Every repeat must come from the button itself and is only counted. OnClick counts the
        // ordinary speed-button click separately, so the tests can tell repeats from clicks.
        button->SetOnRepeatClick([this](TObject* Sender) {
            EXPECT_EQ(Sender, button);
            ++repeats;
        });
        button->OnClick = [this](TObject*) { ++clicks; };
    }
    // Timer refusal is global headless state, so it is cleared here as well. Otherwise a failing
    // test would leave later tests without timers.
    void TearDown() override { Headless::SetTimersRefused(false); }

    std::unique_ptr<TForm> form;
    TProbeButton* button = nullptr;
    int repeats = 0;
    int clicks = 0;
};

// Defaults are 500 ms before the first repeat and 200 ms between repeats, traced on the virtual
// clock.
TEST_F(RepSpeedButton, HoldingRepeatsAfterTheStartDelayUntilReleased) {
    EXPECT_EQ(button->StartClickInterval(), 500);
    EXPECT_EQ(button->RepeatClickInterval(), 200);
    Headless::MouseDown(button, 5, 5);
    EXPECT_TRUE(button->InStartPhase());
    Headless::Advance(499);
    EXPECT_EQ(repeats, 0);
    Headless::Advance(1);
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(button->InStartPhase());
    // At 699 ms the next repeat, due at 700, has not come yet.
    Headless::Advance(199);
    EXPECT_EQ(repeats, 1);
    // The clock reaches 1100 ms, adding repeats at 700, 900 and 1100 for a total of 4.
    Headless::Advance(401);
    EXPECT_EQ(repeats, 4);
    Headless::MouseUp(button, 5, 5);
    EXPECT_FALSE(button->Repeating());
    Headless::Advance(2000);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(clicks, 1);  // the speed button's own click, once, on release
}

// A press of 400 ms ends before the 500 ms start delay. It gives the plain click but no repeat.
TEST_F(RepSpeedButton, AShortPressOrTheRightButtonGivesNoRepeat) {
    Headless::MouseDown(button, 5, 5);
    Headless::Advance(400);
    Headless::MouseUp(button, 5, 5);
    Headless::Advance(2000);
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(clicks, 1);

    // The right button starts no repeat timer at all.
    Headless::MouseDown(button, 5, 5, mbRight);
    EXPECT_FALSE(button->Repeating());
    Headless::Advance(2000);
    Headless::MouseUp(button, 5, 5, mbRight);
    EXPECT_EQ(repeats, 0);
}

// The clock stops at 700 ms, which covers the repeats at 500 and 700.
TEST_F(RepSpeedButton, LeavingTheButtonStopsTheRepeatWithoutAClick) {
    Headless::MouseDown(button, 5, 5);
    Headless::Advance(700);
    EXPECT_EQ(repeats, 2);
    Headless::MouseLeave(button);
    EXPECT_FALSE(button->Repeating());
    Headless::Advance(2000);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(clicks, 0);
    Headless::MouseUp(button, 100, 80);  // released outside: still no click
    EXPECT_EQ(clicks, 0);
}

// Values below 10, zero and negatives included, are raised to 10 for both intervals.
TEST_F(RepSpeedButton, IntervalsAreAtLeastTenAndRestartTheirPhaseWhileHeld) {
    for (int v : {0, 5, -3}) {
        button->SetStartClickInterval(v);
        EXPECT_EQ(button->StartClickInterval(), 10) << v;
        button->SetRepeatClickInterval(v);
        EXPECT_EQ(button->RepeatClickInterval(), 10) << v;
    }
    button->SetStartClickInterval(300);
    button->SetRepeatClickInterval(50);
    EXPECT_FALSE(button->Repeating());  // idle: no timer started

    // With 300 and 50, repeats fall at 300 and 350 ms.
    Headless::MouseDown(button, 5, 5);
    Headless::Advance(350);
    EXPECT_EQ(repeats, 2);               // 300, 350
    // Setting the start interval while held restarts the wait from now, so the next repeat comes
    // 100 ms later.
    button->SetStartClickInterval(100);  // back to the start phase
    EXPECT_TRUE(button->InStartPhase());
    Headless::Advance(99);
    EXPECT_EQ(repeats, 2);
    Headless::Advance(1);
    EXPECT_EQ(repeats, 3);
    // The new repeat interval also counts from the moment it is set, not from the last repeat.
    button->SetRepeatClickInterval(1000);  // restarts the repeat phase
    Headless::Advance(999);
    EXPECT_EQ(repeats, 3);
    Headless::Advance(1);
    EXPECT_EQ(repeats, 4);
    Headless::MouseUp(button, 5, 5);
}

// With timers refused, the press fails and raises an error that names the component by the name
// set in SetUp.
TEST_F(RepSpeedButton, ARefusedTimerIsReportedAndLeavesTheButtonIdle) {
    Headless::SetTimersRefused(true);
    try {
        // The test calls the re-exported MouseDown directly so the exception reaches this try
        // block.
        button->MouseDown(mbLeft, {}, 5, 5);
        FAIL() << "no error";
    } catch (const EKovoRepSpeedButton& e) {
        EXPECT_EQ(e.Message(), "Component \"Up\": no timer available");
    }
    // Even after the failed start, the button is left not repeating.
    EXPECT_FALSE(button->Repeating());
}

// A button whose owner is designing may change its intervals and handler without starting a timer.
// Refusal turns any start into an exception, so EXPECT_NO_THROW proves none was tried.
TEST_F(RepSpeedButton, DesigningStartsNoTimer) {
    struct TDesignOwner : TComponent {
        using TComponent::TComponent;
        // Design lets the test put this local owner into the designing state.
        void Design() { SetDesigning(true); }
    } owner(nullptr);
    owner.Design();
    auto* designed = new TProbeButton(&owner);
    Headless::SetTimersRefused(true);  // any attempt to start a timer would raise
    EXPECT_NO_THROW(designed->SetStartClickInterval(40));
    EXPECT_NO_THROW(designed->SetRepeatClickInterval(40));
    EXPECT_NO_THROW(designed->SetOnRepeatClick([](TObject*) {}));
    // The value set in design is kept as given, since 40 is above the minimum of 10.
    EXPECT_EQ(designed->StartClickInterval(), 40);
}

}  // namespace
