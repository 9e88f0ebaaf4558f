// SPDX-License-Identifier: MIT
// Feeds arbitrary clipboard texts to the table editor's number extraction. A crash, a hang,
// a value beyond the clamp or NaN is a finding, and so is a size that disagrees with what is
// extracted: GetClipMatrixSize must announce exactly the block Extract fills. The editor's
// own Extract runs on the text too, over a small table, so that numbers beyond the table
// and the selection that follows are exercised.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/platform/headless/Headless.h"
#include "host/ui/Clipboard.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "fuzz_clipnumbers: %s\n", what);
    std::abort();
}

TNTabEd& Editor() {
    static TNTabEd* editor = [] {
        Headless::Instance();
        auto* e = new TNTabEd(nullptr);  // lives as long as the fuzzer
        e->SetBounds(0, 0, 300, 200);
        e->Redimension(6, 5);
        return e;
    }();
    return *editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    int cols = 0, rows = 0, numbers = 0, maxCol = -1, maxRow = -1;
    const int n = TNTabEd::ExtractClipNumbers(text, [&](int c, int r, double v) {
        if (std::isnan(v) || v < -uc_MaxDouble || v > uc_MaxDouble)
            Finding("value beyond the clamp");
        if (c < 0 || r < 0 || r < maxRow) Finding("place out of order");
        if (r > maxRow) maxRow = r;
        if (c > maxCol) maxCol = c;
        ++numbers;
    });
    if (n != numbers) Finding("count differs from the numbers handed out");
    const bool found = TNTabEd::ClipMatrixSize(text, cols, rows);
    if (found != (n > 0)) Finding("size found without numbers, or none with");
    if (found && (cols != maxCol + 1 || rows != maxRow + 1)) Finding("size differs from the block");
    if (!found && (cols != 1 || rows != 1)) Finding("size without numbers is not 1 x 1");

    TNTabEd& ed = Editor();
    Clipboard()->SetAsText(text);
    ed.SetSelection(
        TGridRect{2 + int(Size % 6), 1 + int(Size % 5), 2 + int(Size % 6), 1 + int(Size % 5)});
    ed.PopupMenuClickExtClip(nullptr);
    const TGridRect s = ed.Selection();
    if (s.Left < 2 || s.Top < 1 || s.Right > 7 || s.Bottom > 5)
        Finding("selection outside the table");
    return 0;
}
