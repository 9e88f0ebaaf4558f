// SPDX-License-Identifier: MIT
// The rotated label's smooth look: its text and frame lie where the classic ones do.
#include <gtest/gtest.h>

#include "displays/RotLab.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "tests/support/SmoothLook.h"

using namespace kovo;

TEST(RotLabSmooth, SameGeometryInBothLooks) {
    Headless::Instance();
    TForm form(nullptr);
    form.SetBounds(50, 50, 300, 260);
    auto* lab = new TRotLab(&form);
    lab->SetParent(&form);
    lab->SetBounds(10, 10, 160, 160);
    lab->SetTransparent(false);
    lab->SetCaption("Smooth 30");
    lab->SetTextAngle(30);
    form.Show();
    Application->ProcessMessages();
    EXPECT_FALSE(lab->Smooth());
    const TSurface classic = Headless::Capture(lab);
    lab->SetSmooth(true);
    EXPECT_TRUE(lab->Smooth());
    const TLookDiff d = CompareLooks(classic, Headless::Capture(lab));
    EXPECT_EQ(d.OffEdge, 0) << d.FirstOffEdge;
    // The label's canvas is back in the classic look after painting.
    EXPECT_FALSE(lab->Canvas()->Smooth());
    // The look goes along with Assign.
    TRotLab copy(nullptr);
    copy.Assign(lab);
    EXPECT_TRUE(copy.Smooth());
}
