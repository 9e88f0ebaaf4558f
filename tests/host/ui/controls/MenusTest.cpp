// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ui/Application.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/Form.h"
#include "host/ui/controls/Menus.h"
#include "host/platform/headless/Headless.h"

using namespace kovo;

namespace {

// A menu like the table editor's data menu: a submenu, a disabled item, a checked item with
// a glyph, a line, a shortcut.
struct MenuFixture : ::testing::Test {
    std::unique_ptr<TForm> form;
    TPopupMenu* menu = nullptr;
    std::vector<std::string> log;

    // Each handler appends its name, plus " (menu open)" if the menu still counts as open when it
    // runs. No expected log has that suffix, so every log check also shows that OnPopup fires
    // before the menu is open and that clicks and OnClose come after it has closed.
    TNotifyEvent Logger(const std::string& What) {
        return [this, What](TObject*) {
            log.push_back(What + (menu->IsOpen() ? " (menu open)" : ""));
        };
    }

    void SetUp() override {
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        menu = NewPopupMenu(
            form.get(), "PopupDTAction", paLeft, true,
            {NewSubMenu("Mark as type &A", 0, "DIt1",
                        {NewItem("Range", 0, false, true, Logger("range"), 0, "M1It1"),
                         NewItem("Column", 0, false, true, Logger("column"), 0, "M1It2")}),
             NewItem("&Clear", 0, false, true, Logger("clear"), 0, "DIt6"),
             NewItem("Paste", ShortCut('V', TShiftState{ssCtrl}), false, false, Logger("paste"), 0,
                     "DIt8"),
             NewLine(), NewItem("Data Read-Only", 0, true, true, Logger("readonly"), 0, "DIt9")});
        // Popup and close events share the log with the item clicks, so one vector records their
        // relative order.
        menu->OnPopup = Logger("onpopup");
        menu->OnClose = Logger("onclose");
    }
    void TearDown() override {
        // The modal handler is global to Headless, and its lambdas capture this fixture and test
        // locals by reference. Clearing it keeps a later Popup from calling into a finished test.
        Headless::SetModalHandler(nullptr);
        form.reset();
    }
    // Opens the menu with a handler that acts on it.
    void Open(std::function<void(TPopupMenu*)> Act, int X = 100, int Y = 100) {
        // Popup runs the handler while the menu is open and returns only after it has closed, so
        // the caller sees the final log. ASSERT_EQ inside the lambda returns only from the lambda,
        // skipping Act.
        Headless::SetModalHandler([this, Act](TObject* Subject) {
            ASSERT_EQ(Subject, menu);
            Act(menu);
        });
        menu->Popup(X, Y);
    }
};

// ---------------------------------------------------------------------------------------
// Items

TEST_F(MenuFixture, BuildersMakeTheTree) {
    TMenuItem* items = menu->Items();
    EXPECT_EQ(menu->Name(), "PopupDTAction");
    EXPECT_EQ(menu->Owner(), form.get());
    ASSERT_EQ(items->Count(), 5);
    EXPECT_EQ(items->Items(0)->Caption(), "Mark as type &A");
    EXPECT_EQ(items->Items(0)->Count(), 2);
    EXPECT_EQ(items->Items(0)->Items(1)->Name(), "M1It2");
    EXPECT_FALSE(items->Items(2)->Enabled());
    EXPECT_TRUE(items->Items(3)->IsLine());
    EXPECT_TRUE(items->Items(4)->Checked());
    // An index past the end gives nullptr rather than throwing.
    EXPECT_EQ(items->Items(5), nullptr);
    EXPECT_EQ(items->Find("clear"), items->Items(1));  // without "&", any case
    EXPECT_EQ(items->Find("Mark as type A"), items->Items(0));
    // Find compares captions at one level, while FindItem searches names through submenus, so
    // "m1it1" reaches Range inside the submenu; both ignore case.
    EXPECT_EQ(menu->FindItem("m1it1"), items->Items(0)->Items(0));
    EXPECT_EQ(menu->FindItem("nothing"), nullptr);
    EXPECT_EQ(items->Items(0)->Items(0)->Parent(), items->Items(0));
    EXPECT_EQ(items->Items(0)->Items(0)->GetParentMenu(), menu);
    EXPECT_EQ(items->Items(4)->MenuIndex(), 4);
    // Paste keeps Ctrl+V although it is disabled; the text joins modifier and key with "+".
    EXPECT_EQ(ShortCutToText(items->Items(2)->ShortCut()), "Ctrl+V");
}

TEST_F(MenuFixture, ItemsMoveAndTheTreeStaysATree) {
    TMenuItem* items = menu->Items();
    TMenuItem* sub = items->Items(0);
    TMenuItem* clear = items->Items(1);
    // Insert takes clear away from the top level, so the count drops from 5 to 4 without an
    // explicit remove.
    sub->Insert(0, clear);  // taken from the top level
    EXPECT_EQ(items->Count(), 4);
    EXPECT_EQ(sub->Items(0), clear);
    // Add refuses anything that would break the tree with EMenuError: an ancestor into its
    // descendant, an item into itself, or null.
    EXPECT_THROW(clear->Add(sub), EMenuError);  // a parent into its child
    EXPECT_THROW(sub->Add(sub), EMenuError);
    EXPECT_THROW(sub->Add(nullptr), EMenuError);
    sub->Delete(0);  // out of the menu, not freed
    EXPECT_EQ(clear->Parent(), nullptr);
    EXPECT_EQ(sub->IndexOf(clear), -1);
    sub->Delete(7);  // nothing there: nothing happens
    // After Delete the test frees clear itself; sub still holds Range and Column until Clear
    // empties it.
    delete clear;
    sub->Clear();
    EXPECT_EQ(sub->Count(), 0);
    // The top level now reads sub, Paste, line, Data Read-Only, so index 2 is the line, and
    // deleting it takes the count from 4 to 3.
    TMenuItem* line = items->Items(2);
    delete line;  // an item freed by itself leaves its parent
    EXPECT_EQ(items->Count(), 3);
}

TEST(MenuItemTest, ClickDispatchesUnlessDisabled) {
    int clicks = 0;
    // A standalone, enabled item outside any menu, owned by the unique_ptr.
    std::unique_ptr<TMenuItem> item(NewItem(
        "Go", 0, false, true, [&](TObject*) { ++clicks; }, 0, ""));
    item->Click();
    EXPECT_EQ(clicks, 1);
    item->SetEnabled(false);
    item->Click();
    EXPECT_EQ(clicks, 1);
    item->SetEnabled(true);
    // With AutoCheck on, each enabled click flips Checked, so the next two clicks go from false to
    // true and back.
    item->SetAutoCheck(true);
    item->Click();
    EXPECT_TRUE(item->Checked());
    item->Click();
    EXPECT_FALSE(item->Checked());
}

TEST(MenuItemTest, RadioItemsOfAGroupExcludeEachOther) {
    TMenuItem root(nullptr);
    std::vector<TMenuItem*> r;
    for (int i = 0; i < 3; ++i) {
        r.push_back(NewItem("r" + std::to_string(i), 0, false, true, nullptr, 0, ""));
        r.back()->SetRadioItem(true);
        // r0 and r1 share group 1 and r2 is alone in group 2, so checking r1 unchecks only r0.
        r.back()->SetGroupIndex(i < 2 ? 1 : 2);
        root.Add(r.back());
    }
    r[0]->SetChecked(true);
    r[2]->SetChecked(true);  // another group
    r[1]->SetChecked(true);
    EXPECT_FALSE(r[0]->Checked());
    EXPECT_TRUE(r[1]->Checked());
    EXPECT_TRUE(r[2]->Checked());
}

TEST(MenuItemTest, ShortCutTexts) {
    struct Case {
        TShortCut sc;
        const char* text;
    } cases[] = {
        {ShortCut('C', TShiftState{ssCtrl}), "Ctrl+C"},
        {ShortCut(VK_F5, TShiftState{ssShift}), "Shift+F5"},
        {ShortCut(VK_DELETE, {}), "Del"},
        {ShortCut('X', TShiftState{ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+X"},
        {scNone, ""},
    };
    // Modifiers are written in the order Shift, Ctrl, Alt whatever order the set lists them; a
    // plain key has no prefix and scNone gives an empty string.
    for (const Case& c : cases) EXPECT_EQ(ShortCutToText(c.sc), c.text);
    // "&&" stands for a literal ampersand and a lone "&" marks the hotkey, so the first is dropped
    // and the pair is halved.
    EXPECT_EQ(StripHotkey("&Save && close"), "Save & close");
    // GetHotkey skips "&&" and returns the letter after the lone "&" in lower case, 'c' for
    // "&Close"; with no marker it returns 0.
    EXPECT_EQ(GetHotkey("Save && &Close"), U'c');
    EXPECT_EQ(GetHotkey("None"), 0u);
}

// ---------------------------------------------------------------------------------------
// Choosing

TEST_F(MenuFixture, AChosenItemClicksAfterTheMenuClosed) {
    Open([](TPopupMenu* m) {
        // Only the root window is open.
        EXPECT_EQ(m->LevelCount(), 1);
        EXPECT_TRUE(m->ChooseItem({"Clear"}));
    });
    // ChooseItem closes the menu, OnClose fires, and only then does Clear's handler run.
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "clear"}));
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuFixture, ADisabledItemCannotBeChosen) {
    bool chosen = true;
    // chosen starts true so that a false result is really observed.
    Open([&](TPopupMenu* m) { chosen = m->ChooseItem({"Paste"}); });
    EXPECT_FALSE(chosen);
    // Returning from the handler after a failed choice still closes the menu: onclose is logged
    // but no item.
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose"}));
    // Nor can a missing one, or a line.
    Open([&](TPopupMenu* m) {
        EXPECT_FALSE(m->ChooseItem({"Nothing"}));
        EXPECT_FALSE(m->ChooseItem({"-"}));
        EXPECT_FALSE(m->ChooseItem({"Clear", "More"}));  // no submenu there
    });
    // The second popup adds only onpopup and onclose. A missing caption, "-" for the line, and a
    // path through an item without a submenu all fail without a click.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(MenuFixture, SubmenusOpenOnTheWayAlongThePath) {
    std::vector<int> levels;
    // Opening a submenu along the path calls the modal handler again for the new level. It runs
    // once with one level and once with two, yet Range is clicked only once.
    Headless::SetModalHandler([&](TObject*) {
        levels.push_back(menu->LevelCount());
        // The caption is given without its "&", as Find accepts.
        menu->ChooseItem({"Mark as type A", "Range"});
    });
    menu->Popup(100, 100);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "range"}));
    // Names work as well as captions.
    log.clear();
    levels.clear();
    Headless::SetModalHandler([&](TObject*) { menu->ChooseItem({"DIt1", "M1It2"}); });
    menu->Popup(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "column"}));
}

TEST_F(MenuFixture, ASubmenuOpensBesideItsRow) {
    TRect row;
    TPoint rootPos, subPos;
    // One handler serves both levels. At the root it records row 0 and starts the path; when the
    // submenu opens it records the submenu's position and dismisses.
    Headless::SetModalHandler([&](TObject*) {
        if (menu->LevelCount() == 1) {
            row = menu->Level(0)->ItemRect(0);
            rootPos = TPoint{menu->Level(0)->Left(), menu->Level(0)->Top()};
            menu->ChooseItem({"DIt1", "M1It1"});
        } else {
            subPos = TPoint{menu->Level(1)->Left(), menu->Level(1)->Top()};
            EXPECT_EQ(menu->Level(0)->SubmenuIndex(), 0);
            EXPECT_EQ(menu->Level(1)->Source(), menu->Items()->Items(0));
            // Dismiss from the inner level closes the whole menu, so Range is never clicked.
            menu->Dismiss();
        }
    });
    menu->Popup(100, 100);
    // With paLeft the root's top-left corner lands exactly on the popup point.
    EXPECT_EQ(rootPos, TPoint(100, 100));
    EXPECT_GT(subPos.X, rootPos.X + row.Right - 10);
    // The submenu starts past its row's right end, less 10 pixels of slack, and its top sits 3
    // pixels above the row's top: with the root at y 100 and row 0 at top r, the submenu's Top is
    // 97 + r.
    EXPECT_EQ(subPos.Y, rootPos.Y + row.Top - 3);
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose"}));
}

TEST_F(MenuFixture, DismissChoosesNothing) {
    Open([](TPopupMenu* m) { m->Dismiss(); });
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose"}));
    // Without a handler the menu closes at once, as dismissed.
    Headless::SetModalHandler(nullptr);
    menu->Popup(0, 0);
    // Without a handler Popup still fires OnPopup and OnClose, taking the log from 2 to 4 entries
    // with no click.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(MenuFixture, AlignmentPlacesTheMenuAtThePoint) {
    struct Case {
        TPopupAlignment align;
        int expectedLeft;  // in widths from the point: 0, -1, -1/2
    } cases[] = {{paLeft, 0}, {paRight, -2}, {paCenter, -1}};
    // expectedLeft counts half-widths: a 120-pixel menu at x 600 starts at 600 for paLeft, 600 - 2
    // * 120 / 2 = 480 for paRight, and 540 for paCenter.
    for (const Case& c : cases) {
        menu->SetAlignment(c.align);
        int left = 0, width = 0;
        Open(
            [&](TPopupMenu* m) {
                left = m->Level(0)->Left();
                width = m->Level(0)->Width();
                m->Dismiss();
            },
            600, 300);
        // Streaming the alignment labels which case failed.
        EXPECT_EQ(left, 600 + c.expectedLeft * width / 2) << int(c.align);
    }
}

// ---------------------------------------------------------------------------------------
// Mouse and keyboard inside the menu

TEST_F(MenuFixture, ClicksOnRows) {
    Open([](TPopupMenu* m) {
        TMenuWindow* w = m->Level(0);
        TRect paste = w->ItemRect(2);
        // Clicks land 30 pixels into each row, a few pixels below its top. On the disabled Paste
        // row and on the line the menu stays open.
        Headless::Click(w, paste.Left + 30, paste.Top + 5);  // disabled: stays open
        EXPECT_TRUE(m->IsOpen());
        TRect line = w->ItemRect(3);
        Headless::Click(w, line.Left + 30, line.Top + 4);
        EXPECT_TRUE(m->IsOpen());
        TRect readOnly = w->ItemRect(4);
        Headless::Click(w, readOnly.Left + 30, readOnly.Top + 5);
        // A click on an enabled row closes the menu, and its handler runs after that.
        EXPECT_FALSE(m->IsOpen());
    });
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "readonly"}));
}

TEST_F(MenuFixture, HoveringOpensTheSubmenuAfterAMoment) {
    std::vector<int> levels;
    Headless::SetModalHandler([&](TObject*) {
        levels.push_back(menu->LevelCount());
        TMenuWindow* top = menu->Level(menu->LevelCount() - 1);
        if (menu->LevelCount() == 1) {
            TRect sub = top->ItemRect(0);
            // Moving onto the submenu row highlights it at once, but the submenu waits for a
            // timer: after 100 ms nothing has opened, and by 400 ms in total it has.
            Headless::MouseMove(top, sub.Left + 30, sub.Top + 5);
            EXPECT_EQ(top->Highlighted(), 0);
            Headless::Advance(100);
            EXPECT_EQ(menu->LevelCount(), 1);  // not yet
            Headless::Advance(300);            // opens: this handler runs again inside
        } else {
            TRect column = top->ItemRect(1);
            // The nested call clicks Column, closing both levels, and the outer Advance then
            // returns into the first call.
            Headless::Click(top, column.Left + 20, column.Top + 5);
        }
    });
    menu->Popup(100, 100);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "column"}));
}

TEST_F(MenuFixture, ArrowKeysEnterAndEsc) {
    std::vector<int> levels;
    Headless::SetModalHandler([&](TObject*) {
        levels.push_back(menu->LevelCount());
        TMenuWindow* top = menu->Level(menu->LevelCount() - 1);
        // levels.size() tells the first call from the nested one, since LevelCount is 1 again
        // after Esc.
        if (levels.size() == 1) {
            // With no row highlighted, Down goes to the first row; Up from row 0 then wraps to row
            // 4.
            Headless::PressKey(top, VK_DOWN);
            EXPECT_EQ(top->Highlighted(), 0);
            Headless::PressKey(top, VK_UP);  // wraps to the last row, over the line
            EXPECT_EQ(top->Highlighted(), 4);
            // Up from row 4 skips the line at 3 and stops on Paste.
            Headless::PressKey(top, VK_UP);
            EXPECT_EQ(top->Highlighted(), 2);    // disabled rows can be highlighted
            Headless::PressKey(top, VK_RETURN);  // but not chosen
            EXPECT_TRUE(menu->IsOpen());
            // Home returns to row 0, the submenu, and Right opens it, which runs the handler again
            // before PressKey returns.
            Headless::PressKey(top, VK_HOME);
            Headless::PressKey(top, VK_RIGHT);  // opens the submenu, first row marked
            // The submenu was left with Esc: back here.
            EXPECT_EQ(menu->LevelCount(), 1);
            EXPECT_TRUE(menu->IsOpen());
            Headless::TypeText(top, "c");  // the accelerator of "&Clear"
        } else {
            EXPECT_EQ(top->Highlighted(), 0);
            // Esc closes only the submenu, so the outer call finds one level left and the menu
            // still open.
            Headless::PressKey(top, VK_ESCAPE);
        }
    });
    menu->Popup(100, 100);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose", "clear"}));
}

// ---------------------------------------------------------------------------------------
// Opening from a control

class TPlainControl : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
};

TEST_F(MenuFixture, ARightClickOpensTheControlsMenu) {
    // The form at (50, 40) and the control at (10, 20) inside it put a click at (5, 6) on the
    // screen at (65, 66).
    form->SetBounds(50, 40, 300, 200);
    auto* c = new TPlainControl(form.get());
    c->SetParent(form.get());
    c->SetBounds(10, 20, 100, 100);
    c->SetPopupMenu(menu);
    form->Show();
    TPoint at;
    Headless::SetModalHandler([&](TObject*) {
        at = menu->PopupPoint();
        menu->Dismiss();
    });
    Headless::Click(c, 5, 6, mbRight);
    EXPECT_EQ(at, TPoint(50 + 10 + 5, 40 + 20 + 6));  // the click's screen point
    EXPECT_EQ(log, (std::vector<std::string>{"onpopup", "onclose"}));
    // With AutoPopup off a right click no longer opens the menu, and a left click never does, so
    // the log stays at two entries.
    menu->SetAutoPopup(false);
    Headless::Click(c, 5, 6, mbRight);
    Headless::Click(c, 5, 6, mbLeft);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MenuFixture, AFreedMenuLeavesTheControl) {
    auto* c = new TPlainControl(form.get());
    c->SetParent(form.get());
    c->SetBounds(0, 0, 50, 50);
    c->SetPopupMenu(menu);
    form->Show();
    // Deleting the menu clears the control's PopupMenu, so the later right click finds nothing to
    // open. The fixture pointer is nulled because it no longer names a live menu.
    delete menu;
    menu = nullptr;
    EXPECT_EQ(c->PopupMenu(), nullptr);
    Headless::Click(c, 5, 5, mbRight);  // nothing to open
}

TEST_F(MenuFixture, ShortCutsClickEnabledItems) {
    menu->Items()->Items(1)->SetShortCut(ShortCut(VK_DELETE, {}));
    // Clear now has Del. IsShortCut clicks an enabled item with a matching shortcut and returns
    // true, without opening the menu.
    EXPECT_TRUE(menu->IsShortCut(VK_DELETE, {}));
    EXPECT_FALSE(menu->IsShortCut('V', TShiftState{ssCtrl}));  // Paste is disabled
    EXPECT_FALSE(menu->IsShortCut('Q', {}));
    // Only Clear ran, and its entry has no suffix because the menu never opened.
    EXPECT_EQ(log, (std::vector<std::string>{"clear"}));
}

// ---------------------------------------------------------------------------------------
// Drawing

TEST_F(MenuFixture, RowsShowHighlightChecksAndGlyphs) {
    // A 16 x 16 glyph: red with a white frame, white being its transparent colour.
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clWhite);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas()->Brush()->SetColor(clRed);
    // White fills the whole glyph, then red covers 2..13, leaving a white frame two pixels wide.
    glyph.Canvas()->FillRect(Rect(2, 2, 14, 14));
    menu->Items()->Items(1)->SetBitmap(&glyph);
    // gutterInk counts menu-text-coloured pixels in the 16 columns starting 3 pixels into a row,
    // where glyphs and check marks are drawn.
    auto gutterInk = [](TMenuWindow* w, int Row) {
        TRect r = w->ItemRect(Row);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left + 3; x < r.Left + 19; ++x)
                n += Headless::PixelAt(w, x, y) == ColorToRGB(clMenuText);
        return n;
    };
    Open([&](TPopupMenu* m) {
        TMenuWindow* w = m->Level(0);
        TColor menuColor = ColorToRGB(clMenu);
        // The glyph sits 3 pixels into the row, centred from top to bottom.
        TRect clear = w->ItemRect(1);
        // For a row 20 pixels high the glyph's top is Top + 2. (gx + 8, gy + 8) falls in the red
        // square and (gx + 1, gy + 1) in the white frame.
        int gx = clear.Left + 3, gy = clear.Top + (clear.Height() - 16) / 2;
        EXPECT_EQ(Headless::PixelAt(w, gx + 8, gy + 8), ColorToRGB(clRed));
        EXPECT_EQ(Headless::PixelAt(w, gx + 1, gy + 1), menuColor);  // transparent
        // "Data Read-Only" is checked: a tick in its gutter; "Range"'s parent is not.
        EXPECT_GT(gutterInk(w, 4), 10);
        EXPECT_EQ(gutterInk(w, 0), 0);
        // The highlighted row is filled.
        TRect first = w->ItemRect(0);
        EXPECT_EQ(Headless::PixelAt(w, first.Right - 3, first.Top + 1), menuColor);
        // Setting the highlight repaints at once: the same pixel near the row's right end turns
        // from menu colour to highlight colour.
        w->SetHighlighted(0);
        EXPECT_EQ(Headless::PixelAt(w, first.Right - 3, first.Top + 1), ColorToRGB(clHighlight));
        // The line row has an etched line in its middle.
        TRect line = w->ItemRect(3);
        // The etched line is a shadow row at Top + 3 with a highlight row just below it.
        EXPECT_EQ(Headless::PixelAt(w, line.Left + 10, line.Top + 3), ColorToRGB(clBtnShadow));
        EXPECT_EQ(Headless::PixelAt(w, line.Left + 10, line.Top + 4), ColorToRGB(clBtnHighlight));
        m->Dismiss();
    });
}

}  // namespace
