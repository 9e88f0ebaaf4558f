// SPDX-License-Identifier: MIT
// The table editor's paint and its number texts.
//
// Paint: a full-screen editor (1920 x 1080) over the largest table the data table holds with
// 1,000 columns (1,000 x 33,554 cells) scrolled to its middle, and over a 10 x 10 table. The
// cells are sized so that ten data columns and ten data rows fill the view: both editors then
// paint the same number of cells with the same texts, and any difference comes from the data
// that is not on screen. "vs_10x10" is the time of a paint divided by that of the 10 x 10
// editor, both timed here alternately in processor time. The large table at the default cell
// size (about 1,200 cells in view) is measured too.
//
// Number texts: FormatCellNumber over 1,000,000 values of every magnitude, with the decimal
// places running through -1..10, beside std::to_chars (shortest form) of the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "table_editor/ntabed.h"

namespace {

using namespace kovo;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBigCols = 1000;
constexpr int kBigRows = int(TDataTable::MaxCells / kBigCols);

std::unique_ptr<TNTabEd> MakeEditor(int Cols, int Rows, bool Tall) {
    Headless::Instance();
    auto ed = std::make_unique<TNTabEd>(nullptr);
    ed->SetBounds(0, 0, kWidth, kHeight);
    ed->SetSuppressPaint(true);
    ed->Redimension(Cols, Rows);
    ed->Fill(123.456);
    for (int c = 1; c <= Cols; c += 7) ed->SetCellState(c, Rows / 2 + 3, cstMarkA);
    if (Tall) {
        // Ten data columns and ten data rows with their lines fill the client area.
        const int client = kWidth - 4 - ed->ColWidths(0) - ed->ColWidths(1) - 2;
        ed->SetDefaultColWidth(client / 10 - 1);
        ed->SetDefaultRowHeight((kHeight - 4) / 11 - 1);
    }
    if (Cols > 10) {
        ed->SetLeftCol(Cols / 2);
        ed->SetTopRow(Rows / 2);
    }
    ed->SetSuppressPaint(false);
    ed->Paint();  // fills the glyph cache
    return ed;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double SecondsOf(int Times, TNTabEd* Ed) {
    const double start = ThreadSeconds();
    for (int i = 0; i < Times; ++i) Ed->Paint();
    return ThreadSeconds() - start;
}

void BM_PaintEditor(benchmark::State& state) {
    const int cols = int(state.range(0)), rows = int(state.range(1));
    const bool tall = state.range(2) != 0;
    auto ed = MakeEditor(cols, rows, tall);
    for (auto _ : state) ed->Paint();
    state.counters["visible_cols"] = ed->VisibleColCount();
    state.counters["visible_rows"] = ed->VisibleRowCount();
    if (!tall) return;
    auto reference = MakeEditor(10, 10, true);
    double mine = 0, ref = 0;
    for (int round = 0; round < 10; ++round) {
        mine += SecondsOf(3, ed.get());
        ref += SecondsOf(3, reference.get());
    }
    state.counters["vs_10x10"] = mine / ref;
}
// columns, rows, ten columns and rows fill the view
BENCHMARK(BM_PaintEditor)
    ->ArgNames({"cols", "rows", "tall"})
    ->Args({10, 10, 1})
    ->Args({kBigCols, kBigRows, 1})
    ->Args({kBigCols, kBigRows, 0})
    ->Unit(benchmark::kMillisecond);

struct TValues {
    std::vector<double> X;
    std::vector<int> D;
};

const TValues& Values() {
    static const TValues v = [] {
        TValues t;
        std::mt19937_64 rng(20);
        std::uniform_real_distribution<double> exponent(-12, 14), mantissa(1, 10);
        for (int i = 0; i < 1000000; ++i) {
            double x = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
            if (i % 3 == 0) x = -x;
            if (i % 97 == 0) x = 0;
            t.X.push_back(x);
            t.D.push_back(i % 12 - 1);
        }
        return t;
    }();
    return v;
}

void BM_FormatCellNumber(benchmark::State& state) {
    const TValues& v = Values();
    size_t bytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < v.X.size(); ++i)
            bytes += TNTabEd::FormatCellNumber(1, v.D[i], v.X[i]).size();
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(v.X.size()));
}
BENCHMARK(BM_FormatCellNumber)->Unit(benchmark::kMillisecond);

void BM_ToChars(benchmark::State& state) {
    const TValues& v = Values();
    size_t bytes = 0;
    char buf[64];
    for (auto _ : state) {
        for (double x : v.X) {
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            // A string, as FormatCellNumber answers one.
            bytes += std::string(buf, r.ptr).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(v.X.size()));
}
BENCHMARK(BM_ToChars)->Unit(benchmark::kMillisecond);

}  // namespace
