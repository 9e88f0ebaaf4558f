// SPDX-License-Identifier: MIT
// The calendar through the injected mouse, as a person uses it: the buttons, "#", picking
// days of the shown and the neighbouring months with and without AutoSwitch, the silent
// mouse-up, and steps at the ends of the years the host knows.
#include "host/runtime/SysUtils.h"
#include "tests/calendar/MiniCalFixture.h"

using namespace kovo;
using kovo::testing::CalFixture;

namespace {

struct MiniCalInput : CalFixture {
    void ClickCell(int c, int r, TMouseButton Button = mbLeft) {
        const TPoint p = Inside(c, r);
        Headless::Click(cal.get(), p.X, p.Y, Button);
        Headless::Advance(1000);  // the next press is no double click
    }
};

TEST_F(MiniCalInput, ButtonsStepByMonthAndYear) {
    struct Case {
        int C, R;
        const char* Expected;
        int Changes;
    };
    const Case cases[] = {
        {2, 0, "2024-02-29", 1},  // "<" from 31 March
        {6, 0, "2024-04-30", 1},  // ">"
        {1, 0, "2023-03-31", 1},  // "<<"
        {7, 0, "2025-03-31", 1},  // ">>"
        {0, 0, "2024-05-15", 1},  // "#" over row 0: today
        {0, 1, "2024-05-15", 1},  // "#" in row 1
        {5, 0, "2024-03-31", 0},  // the title
        {3, 0, "2024-03-31", 0},  // covered by the title
        {4, 1, "2024-03-31", 0},  // a weekday name
    };
    for (const Case& c : cases) {
        Show(2024, 3, 31);
        ClickCell(c.C, c.R);
        EXPECT_EQ(Ymd(), c.Expected) << c.C << "," << c.R;
        EXPECT_EQ(changes, c.Changes) << c.C << "," << c.R;
    }
    Show(2024, 2, 29);
    ClickCell(7, 0);
    EXPECT_EQ(Ymd(), "2025-02-28");
    EXPECT_EQ(changes, 2);
}

TEST_F(MiniCalInput, TodayKeepsTheClocksTime) {
    Show(2020, 1, 1);
    ClickCell(0, 1);
    EXPECT_DOUBLE_EQ(cal->Date(), Now());
}

TEST_F(MiniCalInput, PickingDays) {
    // May 2024, week from Monday: (1, 2) is 29 April, (6, 6) 1 June, (4, 3) 9 May.
    struct Case {
        bool AutoSwitch;
        int C, R;
        const char* Expected;
        int Changes;
    };
    const Case cases[] = {
        {true, 4, 3, "2024-05-09", 1}, {false, 4, 3, "2024-05-09", 1},
        {true, 6, 6, "2024-06-01", 1}, {false, 6, 6, "2024-05-15", 0},
        {true, 1, 2, "2024-04-29", 1}, {false, 1, 2, "2024-05-15", 0},
        {true, 7, 7, "2024-06-09", 1}, {true, 3, 4, "2024-05-15", 1},  // the selected day
    };
    for (const Case& c : cases) {
        cal->SetAutoSwitch(c.AutoSwitch);
        Show(2024, 5, 15);
        ClickCell(c.C, c.R);
        EXPECT_EQ(Ymd(), c.Expected) << c.AutoSwitch << " " << c.C << "," << c.R;
        EXPECT_EQ(changes, c.Changes) << c.AutoSwitch << " " << c.C << "," << c.R;
        EXPECT_DOUBLE_EQ(cal->Date(), Trunc(cal->Date())) << "a picked day starts at 00:00";
    }
}

TEST_F(MiniCalInput, GreyDaysAcrossTheYearEnd) {
    Show(2025, 1, 20);  // Wednesday 1 January: (1, 2) is 30 December 2024
    ClickCell(1, 2);
    EXPECT_EQ(Ymd(), "2024-12-30");
    ClickCell(7, 7);  // December 2024 starts on a Sunday: row 7 ends with 5 January 2025
    EXPECT_EQ(Ymd(), "2025-01-05");
    Show(2024, 12, 20);
    ClickCell(5, 7);  // 3 January 2025
    EXPECT_EQ(Ymd(), "2025-01-03");
}

TEST_F(MiniCalInput, TheGridsCurrentCellFollowsTheSelectedDay) {
    cal->SetAutoSwitch(false);
    Show(2024, 5, 15);
    ClickCell(6, 6);  // grey, nothing picked
    EXPECT_EQ(cal->Col(), 3);
    EXPECT_EQ(cal->Row(), 4);
    ClickCell(2, 5);  // 21 May
    EXPECT_EQ(cal->Col(), 2);
    EXPECT_EQ(cal->Row(), 5);
}

TEST_F(MiniCalInput, OnlyTheLeftButtonActs) {
    Show(2024, 5, 15);
    ClickCell(4, 3, mbRight);
    ClickCell(6, 0, mbMiddle);
    EXPECT_EQ(Ymd(), "2024-05-15");
    EXPECT_EQ(changes, 0);
}

TEST_F(MiniCalInput, EveryPressCountsAlsoInADoubleClick) {
    int doubles = 0;
    cal->OnDblClick = [&](TObject*) { ++doubles; };
    Show(2024, 5, 15);
    const TPoint p = Inside(6, 0);
    Headless::DoubleClick(cal.get(), p.X, p.Y);
    EXPECT_EQ(Ymd(), "2024-07-15");
    EXPECT_EQ(doubles, 1);
}

TEST_F(MiniCalInput, TheMouseUpIsSilent) {
    int ups = 0, clicks = 0, downs = 0;
    cal->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    cal->OnClick = [&](TObject*) { ++clicks; };
    cal->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Show(2024, 5, 15);
    ClickCell(6, 0);  // to June
    ClickCell(4, 3);  // 6 June
    EXPECT_EQ(Ymd(), "2024-06-06");
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cal->GridState(), gsNormal) << "the grid's press ended";
    EXPECT_TRUE(cal->OnMouseUp) << "the handler stays assigned";
    // Moving afterwards, with no button down, drags nothing.
    const TPoint p = Inside(1, 7);
    Headless::MouseMove(cal.get(), p.X, p.Y);
    Headless::Advance(500);
    EXPECT_EQ(cal->Col(), 4);
    EXPECT_EQ(cal->Row(), 3);
}

TEST_F(MiniCalInput, StepsBeyondTheYearsOfTheHostOnlyBeep) {
    struct Case {
        int Y, M, D, C, R;
    };
    const Case cases[] = {
        {9999, 12, 15, 6, 0}, {9999, 6, 15, 7, 0}, {1, 1, 15, 2, 0},
        {1, 6, 15, 1, 0},     {1, 1, 15, 1, 2},  // 1 January 1 is a Monday: (1, 2) is day 1
        {9999, 12, 15, 7, 7},                    // a January 10000 day
    };
    for (const Case& c : cases) {
        Show(c.Y, c.M, c.D);
        Headless::ResetBeeps();
        const TDateTime before = cal->Date();
        ClickCell(c.C, c.R);
        const bool stays = cal->Date() == before;
        if (c.C == 1 && c.R == 2) {
            EXPECT_EQ(Ymd(), "0001-01-01");  // a day of the shown month
            EXPECT_EQ(Headless::BeepCount(), 0);
        } else {
            EXPECT_TRUE(stays) << c.Y << "-" << c.M << " " << c.C << "," << c.R;
            EXPECT_EQ(Headless::BeepCount(), 1) << c.Y << "-" << c.M << " " << c.C << "," << c.R;
            EXPECT_EQ(changes, 0);
        }
    }
}

}  // namespace
