// SPDX-License-Identifier: MIT
// Expanding a folder of 100,000 subfolders in the folder tree, beside the least any program
// must do for the same folder: list it with std::filesystem and sort the names without
// regard to case. The tree does more (it asks every subfolder whether it has subfolders of
// its own, and makes a node for each), and should stay within twice the plain listing.
//
// The folder is made in a temporary folder when the program starts and removed at its end;
// a tenth of the subfolders hold one subfolder themselves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "folder_tree/FolderTree.h"
#include "host/runtime/SysUtils.h"

namespace {

using namespace kovo;
namespace fs = std::filesystem;

constexpr int FolderCount = 100000;

class TBigFolder {
  public:
    TBigFolder() {
        char pattern[] = "/tmp/foldertree-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        FPath = pattern;
        for (int i = 0; i < FolderCount; ++i) {
            // Scrambled numbers and mixed case, so neither the listing nor the sort starts
            // out in order.
            const unsigned n = unsigned((uint64_t(i) * 2654435761u) % 1000003u);
            char name[32];
            std::snprintf(name, sizeof name, "%s%07u", (n & 1) ? "Folder" : "folder", n);
            const std::string dir = FPath + "/" + name;
            fs::create_directory(dir);
            if (i % 10 == 0) fs::create_directory(dir + "/sub");
        }
    }
    ~TBigFolder() {
        std::error_code ec;
        fs::remove_all(FPath, ec);
    }
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
};

const TBigFolder& BigFolder() {
    static TBigFolder folder;
    return folder;
}

void BM_FolderTree_Expand100k(benchmark::State& state) {
    const std::string path = BigFolder().Path();
    TFolderTree tree(nullptr);
    int children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.Items()->Clear();
        // A top node whose text is the whole path: its folder is that path.
        TTreeNode* node = tree.Items()->Add(nullptr, path);
        tree.Items()->AddChild(node, TFolderTree::PlaceholderText);
        state.ResumeTiming();
        node->Expand(false);
        children = node->Count();
    }
    state.counters["children"] = children;
}
BENCHMARK(BM_FolderTree_Expand100k)->Unit(benchmark::kMillisecond);

// The reading alone (names, sorting and the has-subfolders marks), without making nodes.
void BM_FolderTree_GetSubDirs100k(benchmark::State& state) {
    const std::string path = BigFolder().Path();
    TFolderTree tree(nullptr);
    int count = 0;
    for (auto _ : state) {
        TStringList list;
        tree.GetSubDirs(path, &list);
        count = list.Count();
    }
    state.counters["children"] = count;
}
BENCHMARK(BM_FolderTree_GetSubDirs100k)->Unit(benchmark::kMillisecond);

void BM_PlainListingAndSort100k(benchmark::State& state) {
    const std::string path = BigFolder().Path();
    size_t count = 0;
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> names;
        for (const fs::directory_entry& e : fs::directory_iterator(path)) {
            if (!e.is_directory()) continue;
            std::string name = e.path().filename().string();
            names.emplace_back(LowerCase(name), std::move(name));
        }
        std::sort(names.begin(), names.end());
        count = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["children"] = double(count);
}
BENCHMARK(BM_PlainListingAndSort100k)->Unit(benchmark::kMillisecond);

}  // namespace
