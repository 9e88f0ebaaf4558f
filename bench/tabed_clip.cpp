// SPDX-License-Identifier: MIT
// Extracting numbers from a clipboard text: a block of 100,000 rows of 10 numbers each
// (tab-separated, CR LF line ends, as a spreadsheet program copies them), read by the table
// editor's Extract into a 10 x 100,000 table, beside std::strtod over the same numbers.
// "vs_strtod" is the time of the extraction divided by that of strtod, both timed here
// alternately in processor time. The bare walk through the text (ExtractClipNumbers without
// a table) and GetClipMatrixSize are measured too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include "host/platform/headless/Headless.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/Clipboard.h"
#include "table_editor/ntabed.h"

namespace {

using namespace kovo;

constexpr int kRows = 100000;
constexpr int kCols = 10;

const std::string& BlockText() {
    static const std::string text = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> mantissa(-1000, 1000);
        std::uniform_int_distribution<int> exponent(-3, 3);
        std::string t;
        char buf[40];
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                double v = mantissa(rng) * std::pow(10.0, exponent(rng));
                std::snprintf(buf, sizeof buf, c % 4 == 3 ? "%.4e" : "%.6g", v);
                if (c) t += '\t';
                t += buf;
            }
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double StrtodPass(const std::string& Text) {
    double sum = 0;
    const char* p = Text.c_str();
    char* end = nullptr;
    while (*p) {
        sum += std::strtod(p, &end);
        p = end;
        while (*p == '\t' || *p == '\r' || *p == '\n') ++p;
    }
    return sum;
}

std::unique_ptr<TNTabEd> MakeEditor() {
    Headless::Instance();
    auto ed = std::make_unique<TNTabEd>(nullptr);
    ed->SetBounds(0, 0, 800, 600);
    ed->Redimension(kCols, kRows);
    Clipboard()->SetAsText(BlockText());
    return ed;
}

void BM_ExtractFromClipboard(benchmark::State& state) {
    auto ed = MakeEditor();
    for (auto _ : state) {
        ed->SetSelection(TGridRect{2, 1, 2, 1});
        ed->PopupMenuClickExtClip(nullptr);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kCols);
    double mine = 0, ref = 0, sink = 0;
    for (int round = 0; round < 3; ++round) {
        double t0 = ThreadSeconds();
        ed->SetSelection(TGridRect{2, 1, 2, 1});
        ed->PopupMenuClickExtClip(nullptr);
        double t1 = ThreadSeconds();
        sink += StrtodPass(BlockText());
        double t2 = ThreadSeconds();
        mine += t1 - t0;
        ref += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["vs_strtod"] = mine / ref;
}
BENCHMARK(BM_ExtractFromClipboard)->Unit(benchmark::kMillisecond);

void BM_ExtractClipNumbers(benchmark::State& state) {
    const std::string& text = BlockText();
    double sum = 0;
    for (auto _ : state) TNTabEd::ExtractClipNumbers(text, [&](int, int, double v) { sum += v; });
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kCols);
}
BENCHMARK(BM_ExtractClipNumbers)->Unit(benchmark::kMillisecond);

void BM_ClipMatrixSize(benchmark::State& state) {
    const std::string& text = BlockText();
    int cols = 0, rows = 0;
    for (auto _ : state) TNTabEd::ClipMatrixSize(text, cols, rows);
    benchmark::DoNotOptimize(cols + rows);
}
BENCHMARK(BM_ClipMatrixSize)->Unit(benchmark::kMillisecond);

void BM_Strtod(benchmark::State& state) {
    const std::string& text = BlockText();
    double sum = 0;
    for (auto _ : state) sum += StrtodPass(text);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kCols);
}
BENCHMARK(BM_Strtod)->Unit(benchmark::kMillisecond);

}  // namespace
