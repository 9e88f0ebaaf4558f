// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "foundation/kovobase.h"
#include "host/platform/headless/Headless.h"

using namespace kovo;

namespace {

struct TimerFixture : ::testing::Test {
    // The owner is named Bar1, which appears in timer error text. The saved OnException is put
    // back in TearDown.
    TComponent owner{nullptr};
    std::vector<uint64_t> ticks;
    std::unique_ptr<TKovoTimer> timer;
    TExceptionEvent savedHandler;

    void SetUp() override {
        // Sets up the headless platform, whose clock is driven by Advance and read by Now, and
        // allows timers.
        Headless::Instance();
        Headless::SetTimersRefused(false);
        owner.SetName("Bar1");
        savedHandler = Application->OnException;
    }
    void TearDown() override {
        // The timer is destroyed before the refusal flag and exception handler are reset.
        timer.reset();
        Headless::SetTimersRefused(false);
        Application->OnException = savedHandler;
    }
    void Make(int Repeat, int Start = 0, std::function<void()> Tick = {}) {
        // By default each tick records the simulated time it fired at.
        if (!Tick) Tick = [this] { ticks.push_back(Headless::Now()); };
        // The timer raises EKovoProgBar on failure, repeats every Repeat ms and uses Start as its
        // first interval.
        timer = std::make_unique<TKovoTimer>(&owner, &RaiseKovoError<EKovoProgBar>, Tick, Repeat,
                                             Start);
    }
};

}  // namespace

TEST_F(TimerFixture, FirstTickAfterTheStartIntervalThenEveryRepeatInterval) {
    Make(200, 500);
    timer->SetEnabled(true);
    const uint64_t t0 = Headless::Now();
    // InitTimer starts in the start phase. The first tick comes at 500 ms, then every 200 ms: 500,
    // 700, 900 and 1100 fall within 1100 ms.
    timer->InitTimer();
    EXPECT_TRUE(timer->IsStart());
    Headless::Advance(1100);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{t0 + 500, t0 + 700, t0 + 900, t0 + 1100}));
    EXPECT_FALSE(timer->IsStart());
}

TEST_F(TimerFixture, NoTimerWhenDisabledOrTheIntervalIsNotPositive) {
    // A repeat interval of 0 starts no timer, even when enabled, and raises nothing.
    Make(0);
    timer->SetEnabled(true);
    EXPECT_NO_THROW(timer->UpdateTimer());
    EXPECT_FALSE(timer->Running());
    Make(100);
    // A disabled timer is not started by UpdateTimer.
    timer->UpdateTimer();  // not enabled
    EXPECT_FALSE(timer->Running());
    Headless::Advance(300);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, KillTimerStopsTheTicks) {
    Make(100);
    timer->SetEnabled(true);
    // UpdateTimer starts in the repeat phase, so 250 ms gives ticks at 100 and 200.
    timer->UpdateTimer();
    Headless::Advance(250);
    EXPECT_EQ(ticks.size(), 2u);
    timer->KillTimer();
    Headless::Advance(500);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(TimerFixture, ARefusedTimerRaisesTheUnitsClass) {
    Make(100, 300);
    timer->SetEnabled(true);
    Headless::SetTimersRefused(true);
    // Both UpdateTimer and InitTimer raise the unit's class when the platform refuses a timer, and
    // leave it stopped.
    for (auto start : {&TKovoTimer::UpdateTimer, &TKovoTimer::InitTimer}) {
        try {
            ((*timer).*start)();
            FAIL() << "nothing raised";
        } catch (const EKovoProgBar& e) {
            EXPECT_EQ(e.Message(), "Component \"Bar1\": no timer available");
        }
        EXPECT_FALSE(timer->Running());
    }
}

TEST_F(TimerFixture, IntervalSettersClampAndRestart) {
    Make(200, 500);
    timer->SetEnabled(true);
    // Intervals clamp up to 10 ms. The setters return whether the stored value changed.
    EXPECT_TRUE(timer->SetInterval(5));
    EXPECT_EQ(timer->Interval(), 10);
    EXPECT_FALSE(timer->SetInterval(-3));  // clamps to the stored 10: unchanged
    // 0 clamps to 10, which differs from 500, so the setter returns true.
    EXPECT_TRUE(timer->SetStartInterval(0));
    EXPECT_EQ(timer->StartInterval(), 10);

    // Setting the repeat interval restarts in the repeat phase.
    const uint64_t t0 = Headless::Now();
    // Ticks come at 150 and 300 ms.
    timer->SetInterval(150);
    Headless::Advance(300);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{t0 + 150, t0 + 300}));
    // Setting the start interval restarts in the start phase.
    ticks.clear();
    const uint64_t t1 = Headless::Now();
    // The first tick comes after 400 ms and the next 150 ms later, at 550.
    timer->SetStartInterval(400);
    EXPECT_TRUE(timer->IsStart());
    Headless::Advance(550);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{t1 + 400, t1 + 550}));
}

TEST_F(TimerFixture, AtDesignTimeSettersStartNoTimer) {
    // While the owner is designing, the setters only store values. So no timer is asked for, and
    // the refusal flag never raises.
    SetDesigning(&owner, true);
    Make(200, 500);
    timer->SetEnabled(true);
    Headless::SetTimersRefused(true);  // would raise if a timer were asked for
    EXPECT_NO_THROW(timer->SetInterval(300));
    EXPECT_NO_THROW(timer->SetStartInterval(700));
    EXPECT_EQ(timer->Interval(), 300);
    EXPECT_EQ(timer->StartInterval(), 700);
    EXPECT_FALSE(timer->Running());
}

TEST_F(TimerFixture, AnExceptionInATickGoesToTheApplicationAndTheTimerRuns) {
    std::vector<std::string> reported;
    TObject* sender = nullptr;
    // Each exception from a tick goes to Application->OnException with the owner as sender. The
    // timer keeps ticking, 3 times in 300 ms.
    Application->OnException = [&](TObject* Sender, Exception& E) {
        sender = Sender;
        reported.push_back(E.Message());
    };
    int n = 0;
    Make(100, 0, [&] {
        ++n;
        throw Exception("tick failed");
    });
    timer->SetEnabled(true);
    timer->UpdateTimer();
    Headless::Advance(300);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(reported, (std::vector<std::string>(3, "tick failed")));
    EXPECT_EQ(sender, &owner);
}

TEST_F(TimerFixture, OtherMessagesGoToTheDefaultHandler) {
    Make(100);
    TMessage m;
    m.Msg = WM_USER + 1;
    m.Result = 77;
    // A message that is not a timer message gets DefWindowProc's result, which overwrites the 77.
    // No tick fires.
    timer->WndProc(m);
    EXPECT_EQ(m.Result, DefWindowProc(timer->Handle(), WM_USER + 1, 0, 0));
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, DestructionReleasesTheWindow) {
    Make(100);
    timer->SetEnabled(true);
    timer->UpdateTimer();
    HWND wnd = timer->Handle();
    EXPECT_TRUE(IsWindow(wnd));
    // Destroying the timer destroys its window, and no ticks follow.
    timer.reset();
    EXPECT_FALSE(IsWindow(wnd));
    Headless::Advance(300);
    EXPECT_TRUE(ticks.empty());
}
