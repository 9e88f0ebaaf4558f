// SPDX-License-Identifier: MIT
// Writing and reading a report-list document of 100,000 rows x 10 columns, beside pugixml's
// plain parse of the same document as the reference: from memory (a memory stream against
// parsing a buffer) and from a file (LoadFromXMLFile against pugixml's load_file). The byte
// rate (MB/s) counts the document's size. "vs_plain_parse" divides the time of the loads by
// that of the plain parses, both in thread CPU time (the machine may be shared) and both
// measured side by side in every iteration, so that they meet the same state of memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include <pugixml.hpp>

#include "report_list/replist.h"

namespace {

using namespace kovo;

constexpr int kRows = 100000;
constexpr int kCols = 10;

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Words, numbers, a check-mark column and a little markup, as a real list has.
TRLData& Source() {
    static TRLData* d = [] {
        auto* data = new TRLData(nullptr);
        data->SetNrOfColumns(kCols);
        data->SetNrOfRows(kRows);
        data->SetColumnCheckMode(kCols, cmBox);
        std::mt19937 rng(4711);
        std::uniform_int_distribution<int> len(3, 14), letter(0, 25), num(0, 999999);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) {
                std::string s;
                if (c % 3 == 0) {
                    s = std::to_string(num(rng) / 100.0);
                } else {
                    for (int k = len(rng); k > 0; --k) s += char('a' + letter(rng));
                    if (c == 2 && r % 7 == 0) s += " & <co>";
                }
                data->SetElem(c, r, s);
                if (c == kCols && r % 2 == 0) data->SetElemChecked(c, r, true);
            }
        return data;
    }();
    return *d;
}

const std::string& Document() {
    static const std::string doc = [] {
        TStringStream s;
        Source().WriteToXMLStream(&s, true, "bench");
        return s.DataString();
    }();
    return doc;
}

// The document as a file, removed when the program ends.
const std::string& DocumentFile() {
    static const struct TFile {
        std::string Path = "/tmp/bench_replist_io_" + std::to_string(getpid()) + ".xml";
        TFile() { Source().SaveAsXMLFile(Path, "bench"); }
        ~TFile() { std::remove(Path.c_str()); }
    } file;
    return file.Path;
}

void BM_Save(benchmark::State& state) {
    TRLData& d = Source();
    const int64_t bytes = int64_t(Document().size());
    for (auto _ : state) {
        TStringStream s;
        d.WriteToXMLStream(&s, true, "bench");
        benchmark::DoNotOptimize(s.Size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// One plain parse and one load per iteration; the time reported is the load's.
template <class Load, class Plain>
void SideBySide(benchmark::State& state, Load&& load, Plain&& plain) {
    double loads = 0, plains = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double t0 = ThreadSeconds();
        plain();
        plains += ThreadSeconds() - t0;
        state.ResumeTiming();
        t0 = ThreadSeconds();
        if (!load()) state.SkipWithError("document refused");
        loads += ThreadSeconds() - t0;
    }
    state.SetBytesProcessed(state.iterations() * int64_t(Document().size()));
    state.counters["vs_plain_parse"] = loads / plains;
}

void BM_LoadFromMemory(benchmark::State& state) {
    const std::string& doc = Document();
    TRLData d(nullptr);
    TStringStream s(doc);
    SideBySide(
        state,
        [&] {
            s.SetPosition(0);
            return d.ReadFromXMLStream(&s, "bench");
        },
        [&] {
            pugi::xml_document xml;
            benchmark::DoNotOptimize(xml.load_buffer(doc.data(), doc.size()));
        });
}
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFromFile(benchmark::State& state) {
    const std::string& path = DocumentFile();
    TRLData d(nullptr);
    SideBySide(
        state, [&] { return d.LoadFromXMLFile(path, "bench"); },
        [&] {
            pugi::xml_document xml;
            benchmark::DoNotOptimize(xml.load_file(path.c_str()));
        });
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainParse(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        pugi::xml_document xml;
        benchmark::DoNotOptimize(xml.load_buffer(doc.data(), doc.size()));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(doc.size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
