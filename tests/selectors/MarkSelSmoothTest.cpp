// SPDX-License-Identifier: MIT
// The marker selector's smooth look: the same symbols at the same places, anti-aliased.
#include <gtest/gtest.h>

#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "selectors/marksel.h"
#include "tests/support/SmoothLook.h"

using namespace kovo;

TEST(MarkSelSmooth, OnlyTheSymbolsEdgesChange) {
    Headless::Instance();
    TForm form(nullptr);
    form.SetBounds(50, 50, 300, 260);
    auto* ms = new TMarkSel(&form);
    ms->SetParent(&form);
    ms->SetBounds(10, 10, 244, 184);
    ms->SetSelected(9);
    form.Show();
    Application->ProcessMessages();
    EXPECT_FALSE(ms->Smooth());
    const TSurface classic = Headless::Capture(ms);
    ms->SetSmooth(true);
    const TSurface smooth = Headless::Capture(ms);
    const TLookDiff d = CompareLooks(classic, smooth);
    EXPECT_GT(d.Differ, 200);   // the round and slanted symbols change
    EXPECT_GT(d.Blended, 100);  // with colours between symbol and background
    EXPECT_EQ(d.OffEdge, 0) << d.FirstOffEdge;
    ms->SetSmooth(false);
    EXPECT_EQ(CompareLooks(classic, Headless::Capture(ms)).Differ, 0);
}
