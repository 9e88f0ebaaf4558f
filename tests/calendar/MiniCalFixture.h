// SPDX-License-Identifier: MIT
// Shared by the calendar tests: a calendar with its paint open to the tests, a fixed
// "today", and helpers to read the selected date and the cell geometry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/MiniCal.h"
#include "host/graphics/Canvas.h"
#include "host/platform/headless/Headless.h"
#include "host/runtime/DateUtils.h"
#include "host/ui/Application.h"

namespace kovo::testing {

class TProbeCal : public TMiniCal {
  public:
    using TMiniCal::Paint;
    using TMiniCal::TMiniCal;
    // What one whole paint draws, as canvas calls (client coordinates).
    std::vector<TCanvasCall> Record() {
        Canvas()->ClearCalls();
        Canvas()->StartRecording();
        Paint();
        Canvas()->StopRecording();
        std::vector<TCanvasCall> calls = Canvas()->Calls();
        Canvas()->ClearCalls();
        return calls;
    }
};

struct CalFixture : ::testing::Test {
    std::unique_ptr<TProbeCal> cal;
    int changes = 0;

    void SetUp() override {
        Headless::Instance();
        SetToday(2024, 5, 15);
        cal = std::make_unique<TProbeCal>(nullptr);
        cal->SetName("Cal");
        cal->HandleNeeded();
        Application->ProcessMessages();
        cal->OnChange = [this](TObject*) { ++changes; };
    }
    void TearDown() override {
        cal.reset();
        SetNowOverride({});
    }

    static void SetToday(int Y, int M, int D) {
        const TDateTime now = EncodeDate(Y, M, D) + 0.4;
        SetNowOverride([now] { return now; });
    }
    // Selects a date without counting it as a change.
    void Show(int Y, int M, int D) {
        cal->SetDate(EncodeDate(Y, M, D));
        changes = 0;
    }
    std::string Ymd() const { return FormatDateTime("yyyy-mm-dd", cal->Date()); }
    // A point inside cell (c, r) in control coordinates, for the headless input.
    TPoint Inside(int c, int r) const {
        const TRect R = cal->CellRect(c, r);
        const int b = cal->BorderWidth();
        return TPoint{(R.Left + R.Right) / 2 + b, (R.Top + R.Bottom) / 2 + b};
    }
};

// The texts of the TextRect calls whose rectangle starts at the cell's top-left corner.
inline std::vector<TCanvasCall> TextsAt(const std::vector<TCanvasCall>& Calls, const TRect& R) {
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& k : Calls)
        if (k.Op == "TextRect" && k.Args[0] == R.Left && k.Args[1] == R.Top) out.push_back(k);
    return out;
}

}  // namespace kovo::testing
