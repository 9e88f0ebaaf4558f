// SPDX-License-Identifier: MIT
// One scroll step of the thumbnail strip with its repaint: every slide on screen is asked
// for and its picture scaled in. A strip of 10 slides and one of 100,000 show the same six
// slides per step, so the two must cost the same: nothing may depend on slides off screen.
#include <benchmark/benchmark.h>

#include "buttons/Thumbnails.h"

namespace {

using namespace kovo;

void BM_Thumbnails_ScrollStep(benchmark::State& state) {
    const int slides = int(state.range(0));
    TBitmap picture(160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            picture.Canvas()->SetPixels(x, y, RGB(uint8_t(x), uint8_t(y * 2), uint8_t(x ^ y)));
    TThumbnails strip(nullptr);
    strip.SetBounds(0, 0, 290, 400);  // two slides per row, three rows
    strip.SetMax(slides);
    int requests = 0;
    strip.OnImageRequest = [&](TObject*, int, TImageRequestProcessing& How, int& Mark,
                               TBitmap*& Img) {
        ++requests;
        How = irpShowSlide;
        Mark = 3;
        Img = &picture;
    };
    // Half-row steps through the first rows, or through rows far down the long strip.
    const double base = slides > 10 ? slides / 2 : 0;
    strip.SetFirstThumbIdx(base + 5);  // a position outside the cycle, so every step paints
    requests = 0;
    int step = 0;
    for (auto _ : state) {
        strip.SetFirstThumbIdx(base + 1 + 0.5 * (step++ % 8));
        benchmark::DoNotOptimize(strip.FirstThumbIdx());
    }
    state.counters["requests/step"] =
        benchmark::Counter(double(requests) / double(state.iterations()));
}
BENCHMARK(BM_Thumbnails_ScrollStep)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
