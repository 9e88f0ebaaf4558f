// SPDX-License-Identifier: MIT
// Paints of an analog meter at the default size and at 800 x 600. BM_MeterPaint changes the
// value, which repaints at once over the kept dial picture (copy of the dial, both needles
// with shadows, rims, anchor, lamps, frame, the copy onto the control); BM_MeterPaintCold
// changes the dial's colour, so every paint also draws background, scale background, scale
// with labels and unit label anew. The BM_MeterSmooth cases do the same in the smooth look.
#include <benchmark/benchmark.h>

#include "instruments/Meter.h"

using namespace kovo;

namespace {

void ConfigureMeter(TMeter& m, int Width, int Height, bool Smooth = false) {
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

// A value change over the kept dial.
void ValueChanges(benchmark::State& state, bool Smooth) {
    TMeter m(nullptr);
    ConfigureMeter(m, int(state.range(0)), int(state.range(1)), Smooth);
    double v = 10;
    for (auto _ : state) {
        v = v == 10 ? 60 : 10;
        m.SetValue(v);
    }
    state.counters["pixels"] = double(state.range(0) * state.range(1));
}

// A change of the dial's colour: the whole dial drawn anew.
void DialChanges(benchmark::State& state, bool Smooth) {
    TMeter m(nullptr);
    ConfigureMeter(m, int(state.range(0)), int(state.range(1)), Smooth);
    bool white = true;
    for (auto _ : state) {
        white = !white;
        m.SetColorBakG(white ? clWhite : clCream);
    }
    state.counters["pixels"] = double(state.range(0) * state.range(1));
}

void BM_MeterPaint(benchmark::State& state) {
    ValueChanges(state, false);
}
void BM_MeterPaintCold(benchmark::State& state) {
    DialChanges(state, false);
}
void BM_MeterSmoothPaint(benchmark::State& state) {
    ValueChanges(state, true);
}
void BM_MeterSmoothPaintCold(benchmark::State& state) {
    DialChanges(state, true);
}
BENCHMARK(BM_MeterPaint)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeterPaintCold)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeterSmoothPaint)->Args({297, 209})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeterSmoothPaintCold)
    ->Args({297, 209})
    ->Args({800, 600})
    ->Unit(benchmark::kMicrosecond);

// The same on a logarithmic 300-degree scale of five decades (45 long ticks, 15 labels).
void BM_MeterPaintLogarithmic(benchmark::State& state) {
    TMeter m(nullptr);
    ConfigureMeter(m, int(state.range(0)), int(state.range(1)));
    m.SetMeterLayout(mlCirc300);
    m.SetMeterMaxValue(1e5);
    m.SetMeterMinValue(1);
    m.SetLogarithmic(true);
    m.SetMeterDecPlaces(0);
    double v = 10;
    for (auto _ : state) {
        v = v == 10 ? 600 : 10;
        m.SetValue(v);
    }
}
BENCHMARK(BM_MeterPaintLogarithmic)
    ->Args({297, 209})
    ->Args({800, 600})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
