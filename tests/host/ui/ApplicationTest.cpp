// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/ui/Application.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Form.h"
#include "host/graphics/StyleServices.h"
#include "host/platform/headless/Headless.h"

using namespace kovo;

namespace {

// Fixture with a headless window whose procedure records the virtual time and the timer id, taken
// from WParam, of each WM_TIMER.
struct TimerFixture : ::testing::Test {
    std::vector<std::pair<uint64_t, uintptr_t>> ticks;
    HWND wnd = 0;
    void SetUp() override {
        Headless::Instance();
        // Clears the refusal flag in case an earlier test left it set.
        Headless::SetTimersRefused(false);
        wnd = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == WM_TIMER) ticks.emplace_back(Headless::Now(), m.WParam);
        });
    }
    void TearDown() override { DeallocateHWnd(wnd); }
};

}  // namespace

TEST_F(TimerFixture, TimersFireAtTheirVirtualTimesInOrder) {
    uint64_t t0 = Headless::Now();
    // On success SetTimer is expected to return the id passed in.
    ASSERT_EQ(SetTimer(wnd, 1, 100), 1u);
    ASSERT_EQ(SetTimer(wnd, 2, 250), 2u);
    // 99 ms is one short of the first interval, so nothing fires yet.
    Headless::Advance(99);
    EXPECT_TRUE(ticks.empty());
    // This reaches t0+550: timer 1 fires at 100, 200, 300, 400 and 500, timer 2 at 250 and 500,
    // and at the tie at 500 timer 1 comes first.
    Headless::Advance(451);
    std::vector<std::pair<uint64_t, uintptr_t>> expected = {
        {t0 + 100, 1}, {t0 + 200, 1}, {t0 + 250, 2}, {t0 + 300, 1},
        {t0 + 400, 1}, {t0 + 500, 1}, {t0 + 500, 2}};
    EXPECT_EQ(ticks, expected);
    ticks.clear();
    EXPECT_TRUE(KillTimer(wnd, 1));
    // The second KillTimer returns false because that timer is already gone.
    EXPECT_FALSE(KillTimer(wnd, 1));
    // From t0+550 to t0+850 timer 2 fires only at 750.
    Headless::Advance(300);
    EXPECT_EQ(ticks.size(), 1u);  // only timer 2 is left
    EXPECT_EQ(ticks[0].second, 2u);
}

TEST_F(TimerFixture, RestartingATimerStartsItsIntervalAgain) {
    uint64_t t0 = Headless::Now();
    SetTimer(wnd, 1, 100);
    Headless::Advance(60);
    // Setting the same id again at t0+60 restarts the interval, so the tick lands at 60+100 = 160,
    // not at 100.
    SetTimer(wnd, 1, 100);
    Headless::Advance(100);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].first, t0 + 160);
}

TEST_F(TimerFixture, RefusedTimersAnswerZero) {
    Headless::SetTimersRefused(true);
    EXPECT_EQ(SetTimer(wnd, 1, 100), 0u);
    Headless::SetTimersRefused(false);
    EXPECT_EQ(SetTimer(wnd, 1, 100), 1u);
    // 0xBAD was never returned by AllocateHWnd, so SetTimer answers 0.
    EXPECT_EQ(SetTimer(0xBAD, 1, 100), 0u);  // no such window
}

TEST(Timers, AThrowingHandlerReachesHandleExceptionAndTheTimerGoesOn) {
    Headless::Instance();
    int ticks = 0;
    std::vector<std::string> reported;
    // Every tick throws; the exception reaches OnException instead of stopping the timer, so 150
    // ms at 50 ms gives three ticks and three reports.
    Application->OnException = [&](TObject*, Exception& E) { reported.push_back(E.Message()); };
    HWND wnd = AllocateHWnd([&](TMessage& m) {
        if (m.Msg != WM_TIMER) return;
        ++ticks;
        throw EConvertError("tick " + std::to_string(ticks));
    });
    SetTimer(wnd, 1, 50);
    Headless::Advance(150);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(reported, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
    DeallocateHWnd(wnd);
    // Application is shared by all tests, so the handler is removed;
    // ExceptionsWithoutAHandlerGoToStandardError depends on that.
    Application->OnException = nullptr;
    Headless::Advance(100);
    EXPECT_EQ(ticks, 3);  // the window and its timer are gone
}

TEST(Modal, AHandlerClosesTheModalFormWithItsResult) {
    Headless::Instance();
    TForm dialog(nullptr);
    bool sawItVisible = false;
    // The handler runs while ShowModal is in progress; setting a modal result ends ShowModal,
    // which returns that result and hides the form.
    Headless::SetModalHandler([&](TObject* subject) {
        auto* form = dynamic_cast<TForm*>(subject);
        ASSERT_EQ(form, &dialog);
        sawItVisible = form->Visible();
        form->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(sawItVisible);
    EXPECT_FALSE(dialog.Visible());
    // Without a handler (or when it does nothing) the loop ends as cancelled.
    Headless::SetModalHandler(nullptr);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    Headless::SetModalHandler([](TObject*) {});
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    // Cleared so later ShowModal calls in other tests do not reach this handler.
    Headless::SetModalHandler(nullptr);
}

TEST(Modal, CloseQueryCanKeepAFormOpen) {
    TForm form(nullptr);
    form.Show();
    bool allow = false;
    // Setting CanClose to false makes Close leave the form visible.
    form.OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = allow; };
    form.Close();
    EXPECT_TRUE(form.Visible());
    allow = true;
    form.Close();
    EXPECT_FALSE(form.Visible());
    // Shared Application state is reset before the next test.
    Application->ResetTerminated();
}

TEST(Clipboard, TextRoundTripAndPictureOnly) {
    Headless::Instance();
    // Tabs and newlines are expected to round-trip unchanged.
    Clipboard()->SetAsText("1\t2\n3\t4");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "1\t2\n3\t4");
    TBitmap picture;
    picture.SetSize(4, 4);
    // Assigning a picture replaces the text, so CF_TEXT is gone and AsText returns an empty text.
    Clipboard()->Assign(&picture);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_EQ(Clipboard()->AsText(), "");
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
}

TEST(Services, BeepsAreCountedAndStylesAreOffUntilSwitchedOn) {
    // The beep counter is shared between tests, so it is zeroed first.
    Headless::ResetBeeps();
    MessageBeep(MB_ICONWARNING);
    MessageBeep();
    EXPECT_EQ(Headless::BeepCount(), 2);
    EXPECT_FALSE(StyleServices()->Enabled());
    StyleServices()->SetEnabled(true);
    // With styles on, clBtnFace maps to a colour other than its plain RGB value, while clRed
    // passes through unchanged.
    EXPECT_NE(StyleServices()->GetSystemColor(clBtnFace), ColorToRGB(clBtnFace));
    EXPECT_EQ(StyleServices()->GetSystemColor(clRed), clRed);
    // Switched off again because StyleServices is shared.
    StyleServices()->SetEnabled(false);
}

TEST(Services, ExceptionsWithoutAHandlerGoToStandardError) {
    testing::internal::CaptureStderr();
    try {
        throw EInvalidOperation("something went wrong");
    } catch (...) {
        // With no OnException set, HandleException writes the message and a newline to standard
        // error.
        Application->HandleException(nullptr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "something went wrong\n");
}
