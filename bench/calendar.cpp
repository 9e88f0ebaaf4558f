// SPDX-License-Identifier: MIT
// The month calendar with few and with many holidays: a paint shows 42 days whatever the
// list holds, so painting and the holiday check must not slow down with holidays on other
// dates; adding holidays one by one must stay linear in their number.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calendar/MiniCal.h"
#include "host/platform/headless/Headless.h"
#include "host/runtime/DateUtils.h"

namespace {

using namespace kovo;

// A calendar in May 2024 with the eight fixed holidays and Extra one-off ones spread over
// the years 1..9999 (none in May 2024).
std::unique_ptr<TMiniCal> MakeCalendar(int Extra) {
    Headless::Instance();
    auto cal = std::make_unique<TMiniCal>(nullptr);
    cal->SetBounds(0, 0, 400, 260);
    cal->SetDate(EncodeDate(2024, 5, 15));
    for (int i = 0; i < Extra; ++i)
        cal->AddHoliday(1 + i % 28, 1 + i % 12, 1 + (i * 7) % 2000, "holiday");
    cal->Repaint();  // fills the glyph cache
    return cal;
}

void BM_PaintCalendar(benchmark::State& state) {
    auto cal = MakeCalendar(int(state.range(0)));
    for (auto _ : state) cal->Repaint();
}
BENCHMARK(BM_PaintCalendar)
    ->ArgName("holidays")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_CheckHoliday(benchmark::State& state) {
    auto cal = MakeCalendar(int(state.range(0)));
    std::string caption;
    int day = 0;
    for (auto _ : state) {
        bool h = cal->CheckHoliday(2024, 5, 1 + day++ % 31, caption);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_CheckHoliday)->ArgName("holidays")->Arg(0)->Arg(100000);

// The cost per added holiday, with a list of N.
void BM_AddHolidays(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto cal = MakeCalendar(0);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) cal->AddRepeatHoliday(1 + i % 28, 1 + i % 12, "h");
        state.PauseTiming();
        cal.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddHolidays)->ArgName("n")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
