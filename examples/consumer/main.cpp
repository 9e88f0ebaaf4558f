// SPDX-License-Identifier: MIT
// A small program built outside the package: a meter, a numeric label and a report list on a
// form, drawn headless and written to a picture. Prints the package's version.
#include <cstdio>

#include "displays/NumLab.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Form.h"
#include "instruments/Meter.h"
#include "kovo/version.h"
#include "report_list/replist.h"

using namespace kovo;

int main(int argc, char** argv) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 420, 300);
    auto* meter = new TMeter(&form);
    meter->SetParent(&form);
    meter->SetBounds(10, 10, 200, 150);
    meter->SetValue(42);
    auto* label = new TNumLab(&form);
    label->SetParent(&form);
    label->SetBounds(10, 170, 200, 26);
    label->SetValue(42);
    auto* list = new TReportListView(&form);
    list->SetParent(&form);
    list->SetBounds(220, 10, 190, 280);
    list->SetNrOfColumns(2);
    list->SetNrOfRows(2);
    list->SetElem(1, 1, "pressure");
    list->SetElem(2, 1, "42");
    form.Show();
    const char* picture = argc > 1 ? argv[1] : "consumer.png";
    Headless::SavePng(&form, picture);
    std::printf("kovo %s: wrote %s\n", KOVO_VERSION_STRING, picture);
    return KOVO_VERSION >= 200 ? 0 : 1;
}
