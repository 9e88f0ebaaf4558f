// SPDX-License-Identifier: MIT
// The meter in the smooth look beside the classic one, configured as in meter.cpp (120-degree
// scale with ten labelled ticks, threshold bands, caption, two needles with a shadow). "Warm"
// is a value change (the dial picture kept); "Cold" marks the dial picture stale before each
// value change, so every iteration draws background, bands, scale, labels, needles, rims,
// anchor, lamps and frame afresh: the full repaint.
#include <benchmark/benchmark.h>

#include "instruments/Meter.h"

using namespace kovo;

namespace {

void ConfigureMeter(TMeter& m, int Width, int Height, bool Smooth) {
    m.SetBounds(0, 0, Width, Height);
    m.SetMeterLayout(mlCirc120);
    m.SetMeterMaxValue(100);
    m.SetThresholdHigh(80);
    m.SetThresholdLow(20);
    m.SetMeterNrTicks(10);
    m.SetScaleBkVisible(true);
    m.SetScaleBkWidth(10);
    m.SetCaption("kPa");
    m.NeedleLayout()->SetShadowDx(3);
    m.NeedleLayout()->SetShadowDy(-3);
    m.NeedleLayoutSec()->SetVisible(true);
    m.SetValueSec(35);
    m.SetSmooth(Smooth);
}

void MeterPaint(benchmark::State& state, bool Smooth, bool Cold) {
    TMeter m(nullptr);
    const int w = int(state.range(0)), h = int(state.range(1));
    ConfigureMeter(m, w, h, Smooth);
    double v = 10;
    for (auto _ : state) {
        v = v == 10 ? 60 : 10;
        if (Cold) m.SetBounds(0, 0, w, h);  // same place and size: the dial is drawn afresh
        m.SetValue(v);
    }
    state.counters["pixels"] = double(w) * h;
}

void BM_MeterSmoothWarm(benchmark::State& s) {
    MeterPaint(s, true, false);
}
void BM_MeterSmoothCold(benchmark::State& s) {
    MeterPaint(s, true, true);
}
void BM_MeterClassicCold(benchmark::State& s) {
    MeterPaint(s, false, true);
}
BENCHMARK(BM_MeterSmoothWarm)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeterSmoothCold)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeterClassicCold)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);

}  // namespace
