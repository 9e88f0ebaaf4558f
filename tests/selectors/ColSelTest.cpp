// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kovocore.h"
#include "host/graphics/Colors.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/controls/ColorDialog.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/SpeedButton.h"
#include "selectors/Colsel.h"

using namespace kovo;

namespace {

// A selector on a shown form, loaded the way a form file loads it.
struct ColSelFixture : ::testing::Test {
    // The form is the selector's parent; the fixture frees only the form and keeps sel as a plain
    // pointer.
    std::unique_ptr<TForm> form;
    TColSel* sel = nullptr;
    std::vector<std::string> seen;  // the modal subjects, in order

    // Headless::Instance() comes first so the headless host exists before any form is made. The
    // modal handler is cleared so that one left from an earlier test cannot answer this test's
    // dialogs.
    void SetUp() override {
        Headless::Instance();
        Headless::SetModalHandler(nullptr);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 200, 300, 200);
        {
            // The selector is built inside a loading scope, as a form file builds it. A loaded
            // selector starts with 20 entries, while one made in code starts empty.
            TLoadingScope loading(form.get());
            sel = new TColSel(form.get());
            sel->SetParent(form.get());
            sel->SetBounds(10, 10, 180, 0);
        }
        // Showing the form and pumping messages paints the selector, so pixel reads in the tests
        // see a drawn control. Advancing the headless clock puts time between setup and the first
        // press.
        form->Show();
        Application->ProcessMessages();
        Headless::Advance(1000);
    }
    // The handler installed by Play captures this and the test's lambdas, which may refer to
    // locals. Clearing it here keeps it from running after the fixture is gone.
    void TearDown() override { Headless::SetModalHandler(nullptr); }

    // Plays the user: Dialog acts on the colour dialog, List on the drop-down list; each
    // subject is recorded.
    void Play(std::function<void(TColorDialogForm*)> Dialog,
              std::function<void(TComboBoxDropDown*)> List) {
        // Dialog and List are captured by value, so the handler still holds them after Play
        // returns and the press opens a modal loop. A subject that is neither a colour dialog nor
        // a drop-down is recorded as "other", which makes a test that expects only "dialog" and
        // "list" fail.
        Headless::SetModalHandler([this, Dialog, List](TObject* Subject) {
            if (auto* d = dynamic_cast<TColorDialogForm*>(Subject)) {
                seen.push_back("dialog");
                if (Dialog) Dialog(d);
            } else if (auto* l = dynamic_cast<TComboBoxDropDown*>(Subject)) {
                seen.push_back("list");
                if (List) List(l);
            } else {
                seen.push_back("other");
            }
        });
    }
    // A press at X, halfway down the closed box.
    void PressAt(int X) {
        // Only X picks the area that is hit. At X = 10 the press lands on the colour bar, which
        // can open the dialog; at X = 40 or more it lands right of the bar and only the list
        // opens.
        Headless::Click(sel, X, sel->Height() / 2);
        Headless::Advance(1000);
    }
    // Clicks 4 pixels inside the swatch's top-left corner, advances the clock so the OK press
    // stays a separate click, and then presses OK.
    static void ConfirmSwatch(TColorDialogForm* F, int Swatch) {
        TRect r = F->Swatches()->SwatchRect(Swatch);
        Headless::Click(F->Swatches(), r.Left + 4, r.Top + 4);
        Headless::Advance(1000);
        Headless::Click(F->OKButton(), 10, 10);
    }
    TColor Pixel(int X, int Y) { return Headless::PixelAt(sel, X, Y); }
};

// Two numberings run side by side: ItemIndex counts list rows from 0, while SelColorIx and the
// PredefinedColors table count from 1. So row 0 is entry 1 and is PredefinedColors[1].
TEST_F(ColSelFixture, ALoadedSelectorShowsTwentyEntriesWithTheFirstSelected) {
    EXPECT_EQ(sel->Items()->Count(), 20);
    EXPECT_EQ(sel->ItemIndex(), 0);
    EXPECT_EQ(sel->SelColorIx(), 1);
    EXPECT_EQ(sel->SelColor(), PredefinedColors[1]);
    EXPECT_EQ(sel->SelColorID(), "clBlack");
    EXPECT_EQ(sel->Style(), csOwnerDrawFixed);
    EXPECT_EQ(sel->ColorBarWidth(), 30);
    EXPECT_EQ(sel->DropDownCount(), 8);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(sel->Items()->Strings(i - 1), ColorToString(PredefinedColors[i]));
    // Out of range: the list stays as it is.
    for (int n : {0, -1, 48}) {
        sel->SetNumColors(n);
        EXPECT_EQ(sel->NumColors(), 20);
        EXPECT_EQ(sel->Items()->Count(), 20);
    }
    // Red is entry 10. Shrinking to 12 entries still moves the selection back to entry 1 (row 0),
    // so any count change resets the selection.
    sel->SetSelColor(clRed);
    sel->SetNumColors(12);
    EXPECT_EQ(sel->Items()->Count(), 12);
    EXPECT_EQ(sel->SelColorIx(), 1);
    EXPECT_EQ(sel->ItemIndex(), 0);
}

// Even without entries, the colour, name and edit-flag arrays already hold the shared table's
// values. Here entry 5 is named clNavy and entry 1 is not editable.
TEST(ColSelTest, ASelectorMadeInCodeHasItsColoursButNoEntriesUntilFilled) {
    TColSel sel(nullptr);
    EXPECT_EQ(sel.Items()->Count(), 0);
    EXPECT_EQ(sel.SelColorID(), "");
    EXPECT_EQ(sel.GetArrayColor(20), PredefinedColors[20]);
    EXPECT_EQ(sel.GetArrayColorName(5), "clNavy");
    EXPECT_EQ(sel.GetArrayAllowEdit(1), false);
    int names = 0;
    sel.OnColorNameChange = [&](TObject*, std::string&) { ++names; };
    // SetNumColors fills the list without raising OnColorNameChange; the palette loads below raise
    // it once per entry.
    sel.SetNumColors(20);  // also refills at the same count
    EXPECT_EQ(sel.Items()->Count(), 20);
    EXPECT_EQ(sel.ItemIndex(), 0);
    EXPECT_EQ(names, 0);
}

// Each case lists the entry count and the first table index the palette copies from. For example,
// the system palette copies PredefinedColors[21] through [21 + 27 - 1] = [47] into entries 1 to
// 27.
TEST_F(ColSelFixture, PalettesLoadTheirPartOfTheSharedTable) {
    struct Case {
        const char* Name;
        std::function<void(TColSel*)> Load;
        int Count, First;
    };
    const Case cases[] = {
        {"basic", [](TColSel* S) { S->LoadBasicVGAPalette(); }, 16, 1},
        {"extended", [](TColSel* S) { S->LoadExtendedPalette(); }, 20, 1},
        {"standard", [](TColSel* S) { S->LoadStandardPalette(); }, 47, 1},
        {"system", [](TColSel* S) { S->LoadWindowsSystemPalette(); }, 27, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Selecting blue first means the SelColorIx check can only pass if the load itself put the
        // selection back on entry 1.
        sel->SetSelColor(clBlue);  // moves the selection away from entry 1
        int names = 0;
        TColSel* const s = sel;
        // The handler checks that every name change names this selector as its sender.
        sel->OnColorNameChange = [&names, s](TObject* Sender, std::string&) {
            EXPECT_EQ(Sender, s);
            ++names;
        };
        c.Load(sel);
        // The handler refers to names, which is local to the loop body, so it is removed before
        // names goes out of scope.
        sel->OnColorNameChange = nullptr;
        EXPECT_EQ(names, c.Count);
        EXPECT_EQ(sel->NumColors(), c.Count);
        ASSERT_EQ(sel->Items()->Count(), c.Count);
        EXPECT_EQ(sel->SelColorIx(), 1);
        EXPECT_EQ(sel->ItemIndex(), 0);
        for (int i = 1; i <= c.Count; ++i) {
            const TColor expected = PredefinedColors[c.First + i - 1];
            EXPECT_EQ(sel->GetArrayColor(i), expected) << i;
            EXPECT_EQ(sel->GetArrayColorName(i), ColorToString(expected)) << i;
            EXPECT_EQ(sel->Items()->Strings(i - 1), ColorToString(expected)) << i;
        }
    }
    // The system palette starts with colour 21 and is named by its identifiers.
    EXPECT_EQ(sel->GetArrayColor(1), PredefinedColors[21]);
    EXPECT_EQ(sel->GetArrayColorName(1), "clScrollBar");
}

// Red is found at entry 10, which is list row 9.
TEST_F(ColSelFixture, SelColorSelectsAListedColourOrRecoloursTheSelectedEntry) {
    sel->SetSelColor(clRed);
    EXPECT_EQ(sel->SelColorIx(), 10);
    EXPECT_EQ(sel->ItemIndex(), 9);
    EXPECT_EQ(sel->SelColorID(), "clRed");

    // Not in the list: the selected entry takes it; nothing else moves.
    sel->SetSelColor(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(sel->SelColorIx(), 10);
    EXPECT_EQ(sel->GetArrayColor(10), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(sel->GetArrayColorName(10), "$00563412");
    EXPECT_EQ(sel->Items()->Strings(9), "$00563412");
    EXPECT_EQ(sel->SelColorID(), "$00563412");
    EXPECT_EQ(sel->Items()->Count(), 20);
    EXPECT_EQ(sel->GetArrayColor(11), clLime);

    // A system colour whose value is listed selects that entry; the entry keeps its colour
    // and its name is made anew from it.
    ASSERT_EQ(ColorToRGB(clWindow), clWhite);
    sel->SetSelColor(clWindow);
    EXPECT_EQ(sel->SelColorIx(), 16);
    EXPECT_EQ(sel->GetArrayColor(16), clWhite);
    EXPECT_EQ(sel->SelColor(), clWhite);
    EXPECT_EQ(sel->SelColorID(), "clWhite");

    // A system colour that is not listed recolours the entry and is named by its value.
    ASSERT_EQ(ColorToRGB(clBtnFace), TColor(0x00F0F0F0));
    sel->SetSelColor(clBtnFace);
    EXPECT_EQ(sel->SelColorIx(), 16);
    EXPECT_EQ(sel->GetArrayColor(16), clBtnFace);
    EXPECT_EQ(sel->GetArrayColorName(16), "$00F0F0F0");
}

// The handler rewrites every name the selector makes. SetArrayColor makes a new name and so yields
// "mine", while SetArrayColorName bypasses the handler and its text also reaches the list row.
TEST_F(ColSelFixture, ANameHandlerDecidesEveryMadeNameButNotOnesSetDirectly) {
    sel->OnColorNameChange = [](TObject*, std::string& Name) { Name = "mine"; };
    sel->LoadBasicVGAPalette();
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(sel->GetArrayColorName(i), "mine");
    sel->SetArrayColorName(3, "grass");
    sel->SetArrayColor(2, clTeal);
    sel->SetSelColor(clBlack);
    EXPECT_EQ(sel->GetArrayColorName(3), "grass");
    EXPECT_EQ(sel->Items()->Strings(2), "grass");
    EXPECT_EQ(sel->GetArrayColorName(2), "mine");
    EXPECT_EQ(sel->SelColorID(), "mine");
}

// Only entries 1 to the shown count (here 10) can be read or written. Index 0, negative indexes
// and indexes above the count read as zero, empty or false.
TEST_F(ColSelFixture, EntriesOutsideTheShownOnesReadEmptyAndIgnoreWrites) {
    sel->SetNumColors(10);
    sel->SetAllColorEditFlags();
    for (int ix : {-1, 0, 11, 47, 48}) {
        SCOPED_TRACE(ix);
        EXPECT_EQ(sel->GetArrayColor(ix), TColor(0));
        EXPECT_EQ(sel->GetArrayColorName(ix), "");
        EXPECT_FALSE(sel->GetArrayAllowEdit(ix));
        sel->SetArrayColor(ix, clRed);
        sel->SetArrayColorName(ix, "x");
        sel->SetArrayAllowEdit(ix, false);
    }
    // After the list grows back to 47, entry 11 still holds its table colour, which shows the
    // writes above were dropped. The edit flags were set for all 47 entries even while only 10
    // were shown.
    sel->SetNumColors(47);
    EXPECT_EQ(sel->GetArrayColor(11), PredefinedColors[11]);
    EXPECT_EQ(sel->GetArrayColorName(47), ColorToString(PredefinedColors[47]));
    EXPECT_TRUE(sel->GetArrayAllowEdit(47));  // the flags cover all 47
    sel->ResetAllColorEditFlags();
    EXPECT_FALSE(sel->GetArrayAllowEdit(47));
    sel->SetArrayAllowEdit(5, true);
    EXPECT_TRUE(sel->GetArrayAllowEdit(5));
    // A negative bar width is refused and the width stays at 30.
    sel->SetColorBarWidth(-4);
    EXPECT_EQ(sel->ColorBarWidth(), 30);
}

// ---- drawing ----

TEST_F(ColSelFixture, TheClosedBoxDrawsTheBarTheEditMarkAndTheName) {
    // All positions are taken from the edit part's rectangle. The bar's outline starts 3 pixels
    // in, at l + 3, and its right outline is at l + 3 + BarWidth - 1.
    const TRect r = sel->EditPartRect();
    const int l = r.Left, t = r.Top, b = r.Bottom;
    const int mid = (t + b) / 2;
    const int markX = l + 5, markY = t + 6;  // on the mark's left edge
    const int barX = l + 25;                 // inside the bar, right of the mark
    struct Case {
        TColor Colour;
        bool Editable;
        int BarWidth;
        TColor AtMark;  // expected at (markX, markY); clNone: the bar colour
    };
    const Case cases[] = {
        {clWhite, true, 30, clBlack},   // light colour: dark mark
        {clNavy, true, 30, clWhite},    // dark colour: light mark
        {clYellow, true, 30, clBlack},  // green counts twice
        {clNavy, false, 30, clNone},    // not editable: no mark
        {clNavy, true, 11, clNone},     // bar too narrow for the mark
        {clNavy, true, 12, clWhite},    // just wide enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColorToString(c.Colour) + " " + std::to_string(c.BarWidth));
        sel->SetColorBarWidth(c.BarWidth);
        sel->SetSelColor(c.Colour);
        sel->SetArrayAllowEdit(sel->SelColorIx(), c.Editable);
        EXPECT_EQ(Pixel(markX, markY), c.AtMark == clNone ? c.Colour : c.AtMark);
        EXPECT_EQ(Pixel(l + 3, mid), clBlack);  // the bar's outline
        EXPECT_EQ(Pixel(l + 3 + c.BarWidth - 1, mid), clBlack);
        // barX is l + 25, which is inside the bar only when the bar is wider than 25; the narrow
        // 11 and 12 cases skip this check.
        if (c.BarWidth > 25) {
            EXPECT_EQ(Pixel(barX, mid), c.Colour);
        }
        // One pixel past the bar's right outline, the control's background shows through.
        EXPECT_EQ(Pixel(l + 3 + c.BarWidth + 1, mid), ColorToRGB(sel->Color()));
    }
}

TEST_F(ColSelFixture, WithoutABarOnlyTheNameIsDrawn) {
    const TRect r = sel->EditPartRect();
    sel->SetSelColor(clRed);
    sel->SetColorBarWidth(0);
    // With no bar, no pixel of the entry's colour (red) may appear, and the text must begin at
    // least 6 pixels in from the rectangle's left edge.
    const TSurface shot = Headless::Capture(sel);
    const TColor back = ColorToRGB(sel->Color());
    int red = 0, dark = 0;
    int firstInk = r.Right;
    // Inside the focus rectangle the host may draw on the border.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x) {
            const TColor c = PixelToColor(shot.Row(y)[x]);
            if (c == clRed) ++red;
            // Ink means a pixel that is not background and has red and green both below 0x80,
            // which fits black text but not the red colour.
            if (c != back && GetRValue(c) < 0x80 && GetGValue(c) < 0x80) {
                ++dark;
                firstInk = std::min(firstInk, x);
            }
        }
    EXPECT_EQ(red, 0);
    EXPECT_GT(dark, 10);  // the text "clRed"
    EXPECT_GE(firstInk, r.Left + 6);
}

TEST_F(ColSelFixture, ADisabledSelectorDrawsGrey) {
    const TRect r = sel->EditPartRect();
    const int mid = (r.Top + r.Bottom) / 2;
    // Every entry is made editable so that the missing mark shows the disabled look hides it.
    sel->SetAllColorEditFlags();
    sel->SetSelColor(clRed);
    sel->SetEnabled(false);
    EXPECT_FALSE(sel->Enabled());
    EXPECT_EQ(Pixel(r.Left + 3, mid), TColor(0x00808080));        // bar outline
    EXPECT_EQ(Pixel(r.Left + 20, mid), TColor(0x00C0C0C0));       // bar inside, no colour
    EXPECT_EQ(Pixel(r.Left + 5, r.Top + 6), TColor(0x00C0C0C0));  // no edit mark
    EXPECT_EQ(Pixel(r.Right - 2, mid), TColor(0x00C0C0C0));       // text background
    // A disabled box does not open.
    Play(nullptr, nullptr);
    PressAt(r.Left + 10);
    EXPECT_TRUE(seen.empty());
    sel->SetEnabled(true);
    EXPECT_EQ(Pixel(r.Left + 20, mid), clRed);
}

// ---- the list and the colour dialog ----

TEST_F(ColSelFixture, ChoosingFromTheListSelectsTheEntry) {
    int clicks = 0;
    sel->OnClick = [&](TObject*) { ++clicks; };
    Play(nullptr, [](TComboBoxDropDown* List) {
        // Row 4 of the drop-down is entry 5.
        TRect r = List->ItemRect(4);
        Headless::Click(List, r.Left + 50, r.Top + r.Height() / 2);
    });
    PressAt(100);
    EXPECT_EQ(seen, std::vector<std::string>{"list"});
    // Picking from the list raises OnClick exactly once.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sel->SelColorIx(), 5);
    EXPECT_EQ(sel->SelColor(), PredefinedColors[5]);
    EXPECT_EQ(sel->SelColorID(), ColorToString(PredefinedColors[5]));
}

TEST_F(ColSelFixture, TheOpenListDrawsEveryEntryWithItsBar) {
    // Entry 2 is the only editable entry, so only row 1 should carry a mark.
    sel->SetArrayAllowEdit(2, true);
    std::vector<TColor> bars, marks;
    Play(nullptr, [&](TComboBoxDropDown* List) {
        for (int i = 0; i < List->VisibleCount(); ++i) {
            const TRect r = List->ItemRect(i);
            bars.push_back(Headless::PixelAt(List, r.Left + 25, (r.Top + r.Bottom) / 2));
            marks.push_back(Headless::PixelAt(List, r.Left + 5, r.Top + 6));
        }
    });
    PressAt(100);
    ASSERT_EQ(bars.size(), 8u);  // DropDownCount
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i], PredefinedColors[i + 1]) << i;
    EXPECT_EQ(marks[1], clWhite);  // maroon is dark: a light edit mark
    // Row 2 is entry 3, which is not editable, so the mark's place shows its green bar.
    EXPECT_EQ(marks[2], clGreen);  // not editable
}

TEST_F(ColSelFixture, APressOnTheBarOfAnEditableEntryOpensTheDialogFirst) {
    // Green is entry 3, which is made editable so that a press on its bar opens the dialog.
    sel->SetSelColor(clGreen);
    sel->SetArrayAllowEdit(3, true);
    std::vector<std::string> names;
    sel->OnColorNameChange = [&](TObject*, std::string& Name) { names.push_back(Name); };
    TColor opened = clNone;
    Play(
        [&](TColorDialogForm* F) {
            opened = F->SelectedColor();
            ConfirmSwatch(F, 21);  // pure blue
        },
        nullptr);
    // The dialog opens first with the entry's current colour; once it is confirmed, the list still
    // drops down. Afterwards the entry, its name, its list row and the drawn bar all take the new
    // colour, and the name handler runs once.
    PressAt(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog", "list"}));
    EXPECT_EQ(opened, clGreen);
    EXPECT_EQ(sel->GetArrayColor(3), clBlue);
    EXPECT_EQ(sel->SelColor(), clBlue);
    EXPECT_EQ(sel->GetArrayColorName(3), "clBlue");
    EXPECT_EQ(sel->Items()->Strings(2), "clBlue");
    EXPECT_EQ(names, std::vector<std::string>{"clBlue"});
    const TRect r = sel->EditPartRect();
    EXPECT_EQ(Pixel(r.Left + 25, (r.Top + r.Bottom) / 2), clBlue);
}

TEST_F(ColSelFixture, TheDialogOpensOnlyFromTheBarOfAnEditableEntry) {
    struct Case {
        const char* Name;
        bool Editable;
        int X;
        bool Cancel;
        std::vector<std::string> Seen;
    };
    // Olive is entry 4. In every case the list drops down exactly once, and neither a cancel nor a
    // press that misses the bar changes the entry.
    const std::vector<Case> cases = {
        {"not editable", false, 10, false, {"list"}},
        {"right of the bar", true, 40, false, {"list"}},
        {"cancelled", true, 10, true, {"dialog", "list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        sel->SetSelColor(clOlive);
        sel->SetArrayAllowEdit(4, c.Editable);
        int drops = 0;
        sel->OnDropDown = [&](TObject*) { ++drops; };
        Play(
            [&](TColorDialogForm* F) {
                if (c.Cancel)
                    Headless::Click(F->CancelButton(), 5, 5);
                else
                    ConfirmSwatch(F, 21);
            },
            nullptr);
        PressAt(c.X);
        EXPECT_EQ(seen, c.Seen);
        EXPECT_EQ(drops, 1);
        EXPECT_EQ(sel->GetArrayColor(4), clOlive);
        EXPECT_EQ(sel->GetArrayColorName(4), "clOlive");
    }
}

TEST_F(ColSelFixture, TheKeysOpenOnlyTheListOnceTheMouseHasLeft) {
    sel->SetArrayAllowEdit(1, true);
    // MouseAreaCode is 1 only while the pointer is over the bar of an editable entry. Moving right
    // of the bar sets it to 0, and so does leaving the control.
    Headless::MouseMove(sel, 10, 8);
    EXPECT_EQ(sel->MouseAreaCode(), 1);
    Headless::MouseMove(sel, 50, 8);
    EXPECT_EQ(sel->MouseAreaCode(), 0);
    Headless::MouseMove(sel, 10, 8);
    Headless::MouseLeave(sel);
    EXPECT_EQ(sel->MouseAreaCode(), 0);
    sel->SetFocus();
    Play(nullptr, nullptr);
    // Entry 1 is editable, yet F4 opens only the list, because the pointer has left and the area
    // code is 0.
    Headless::PressKey(sel, VK_F4);
    EXPECT_EQ(seen, std::vector<std::string>{"list"});
}

}  // namespace
