// SPDX-License-Identifier: MIT
// The dot-matrix label's scroll tick: one step and the repaint of a 400 x 60 label, with a
// text of 100 characters and one of 100,000. The two should cost the same, since a paint
// draws only the characters in view. Each iteration steps left and then right again, so the
// view stays in the middle of the text however many iterations run; the time is per tick.
#include <benchmark/benchmark.h>

#include <string>

#include "displays/RasterLab.h"

namespace {

using namespace kovo;

class TBenchRaster : public TRasterLab {
  public:
    using TRasterLab::TRasterLab;
    void Tick() { DoTimer(); }
};

std::string TextOf(int64_t Length) {
    const std::string period = "Departures 12:45 Harbour Street ";
    std::string text;
    text.reserve(size_t(Length));
    while (int64_t(text.size()) < Length) text += period[text.size() % period.size()];
    return text;
}

void BM_RasterLab_ScrollTick(benchmark::State& state) {
    TBenchRaster lab(nullptr);
    lab.SetBounds(0, 0, 400, 60);
    lab.SetText(TextOf(state.range(0)));
    lab.SetScrollMode(rdsmLeft);
    // Start somewhere in the middle of the text, so that characters fill the whole width.
    lab.SetScrollIncrement(lab.TextBitLength() / 2);
    lab.Tick();
    lab.SetScrollIncrement(1);
    for (auto _ : state) {
        lab.Tick();
        lab.SetScrollMode(rdsmRight);
        lab.Tick();
        lab.SetScrollMode(rdsmLeft);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    lab.SetScrollMode(rdsmOff);
}
BENCHMARK(BM_RasterLab_ScrollTick)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
