// SPDX-License-Identifier: MIT
// Painting progress bars and gradient fills. A bar's paint costs the same whatever its value:
// a value a million times beyond Max draws only what falls on the control. A graded bar
// costs one fill per run of equal colours; a gradient fill one fill per band, at most 255.
#include <benchmark/benchmark.h>

#include "host/graphics/Bitmap.h"
#include "instruments/ProgBar.h"
#include "instruments/gradfl.h"

using namespace kovo;

namespace {

// Args: width, value in tenths (Max is 100), graded (0/1), grid spacing.
void BM_ProgBarPaint(benchmark::State& state) {
    TProgBar b(nullptr);
    b.SetBounds(0, 0, int(state.range(0)), 40);
    b.SetShowColorGradient(state.range(2) != 0);
    b.SetColorMapMode(cgmCover);
    b.SetGridDist(int(state.range(3)));
    const double v = double(state.range(1)) / 10.0;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        b.SetValue(odd ? v : v + 0.001);  // each change repaints at once
    }
}
BENCHMARK(BM_ProgBarPaint)
    ->Args({300, 500, 0, 0})
    ->Args({300, 500, 1, 0})
    ->Args({1600, 1000, 1, 0})
    ->Args({1600, 1000, 1, 4})
    ->Args({1600, 1000000000, 1, 4})
    ->Unit(benchmark::kMicrosecond);

// Args: width, height, number of bands.
void BM_GradFillDraw(benchmark::State& state) {
    TGradFill f(nullptr);
    f.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    f.SetNrColors(int(state.range(2)));
    f.SetFillType(gtMidBandVert);
    f.SetGridMode(gmBoth);
    TBitmap bmp(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) f.DrawGradient(bmp);
    state.counters["pixels"] = double(state.range(0) * state.range(1));
}
BENCHMARK(BM_GradFillDraw)
    ->Args({121, 121, 16})
    ->Args({1600, 1200, 16})
    ->Args({1600, 1200, 255})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
