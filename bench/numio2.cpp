// SPDX-License-Identifier: MIT
// The painted numeric field under the keyboard: one cursor key (the check of the whole text
// and a repaint) on a short text and on the longest text the field holds (400 characters),
// and the refusal of a pasted million digits, which the bound turns away after one pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Form.h"
#include "numeric_entry/NumIO.h"

namespace {

using namespace kovo;

struct TField {
    std::unique_ptr<TForm> form;
    TNumIO2* field = nullptr;

    explicit TField(const std::string& Text) {
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 80);
        field = new TNumIO2(form.get());
        field->SetParent(form.get());
        field->SetBounds(10, 10, 200, 28);
        form->Show();
        field->SetFocus();
        Application->ProcessMessages();
        field->SetText(Text);
        field->SetSelEnd(1);
    }
};

void BM_NumIO2CursorKey(benchmark::State& state) {
    TField f(std::string(size_t(state.range(0)), '1'));
    bool right = true;
    for (auto _ : state) {
        Headless::PressKey(f.field, right ? VK_RIGHT : VK_LEFT);
        right = !right;
    }
    state.counters["chars"] = double(f.field->Text().size());
}
BENCHMARK(BM_NumIO2CursorKey)->Arg(5)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_NumIO2RefusedHugePaste(benchmark::State& state) {
    TField f("12.5");
    Clipboard()->SetAsText(std::string(1000000, '7'));
    for (auto _ : state) Headless::PressKey(f.field, 'V', TShiftState{ssCtrl});
    if (f.field->Text() != "12.5") state.SkipWithError("the paste was taken");
}
BENCHMARK(BM_NumIO2RefusedHugePaste)->Unit(benchmark::kMillisecond);

}  // namespace
