// SPDX-License-Identifier: MIT
// The host's standard controls, as the components' dialogs and editors use them: edit box,
// memo, labels, combo boxes, speed buttons, tree view, date picker, colour dialog and a popup
// menu on a right click.
#include <string>

#include "Page.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/controls/ColorDialog.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/DateTimePicker.h"
#include "host/runtime/DateUtils.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/Memo.h"
#include "host/ui/controls/Menus.h"
#include "host/ui/controls/SpeedButton.h"
#include "host/ui/controls/TreeView.h"

using namespace kovo;

namespace {

using gallery::Place;

// Makes a label 200 wide and 16 high. Callers widen it where needed.
TLabel* Caption(TWinControl* Parent, int X, int Y, const std::string& Text) {
    auto* l = Place<TLabel>(Parent, X, Y, 200, 16);
    l->SetCaption(Text);
    return l;
}

// A swatch that shows the colour chosen in the colour dialog.
class TSwatch : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    // Read by Paint and written by the colour button's handler, which then invalidates the swatch.
    TColor Value = clTeal;

  protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Value);
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Rectangle(0, 0, Width(), Height());
    }
};

void BuildControlsPage(TWinControl* Parent) {
    // Left column: text entry.
    Caption(Parent, 10, 10, "Edit box (type, select, Ctrl+C/X/V):");
    auto* edit = Place<TEdit>(Parent, 10, 28, 260, 24);
    edit->SetText("Flow rate 12.5 l/min");
    // The starting text is set here because the handler is attached after SetText.
    auto* echo = Caption(Parent, 10, 56, "");
    echo->SetWidth(300);
    echo->SetCaption("Text: " + edit->Text());
    edit->OnChange = [echo, edit](TObject*) { echo->SetCaption("Text: " + edit->Text()); };

    Caption(Parent, 10, 84, "Memo (several lines):");
    auto* memo = Place<TMemo>(Parent, 10, 102, 260, 110);
    memo->Lines()->Add("Sample 17 measured at 14:05.");
    memo->Lines()->Add("Pressure steady, temperature rising slowly.");
    memo->Lines()->Add("Next check after the filter change.");

    Caption(Parent, 10, 222, "Combo boxes:");
    auto* units = Place<TComboBox>(Parent, 10, 240, 160, 24);
    for (const char* u : {"mbar", "kPa", "psi", "mmHg", "inHg", "bar", "Pa", "atm", "Torr"})
        units->Items()->Add(u);
    // Index 1 selects "kPa".
    units->SetItemIndex(1);
    auto* fixed = Place<TComboBox>(Parent, 180, 240, 90, 24);
    fixed->SetStyle(csDropDownList);
    for (const char* m : {"Manual", "Auto", "Remote"}) fixed->Items()->Add(m);
    fixed->SetItemIndex(0);

    Caption(Parent, 10, 276, "Speed buttons (a group of three, one toggle):");
    const char* names[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i) {
        auto* b = Place<TSpeedButton>(Parent, 10 + i * 64, 294, 60, 26);
        b->SetCaption(names[i]);
        // The shared group index makes the three buttons exclusive. "Left" starts down.
        b->SetGroupIndex(1);
        if (i == 0) b->SetDown(true);
    }
    auto* toggle = Place<TSpeedButton>(Parent, 210, 294, 60, 26);
    toggle->SetCaption("Hold");
    // Alone in group 2 with AllowAllUp, so a second click raises it again.
    toggle->SetGroupIndex(2);
    toggle->SetAllowAllUp(true);

    auto* wrapped = Place<TLabel>(Parent, 10, 330, 260, 60);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption(
        "A label with word wrap: long captions break at spaces to fit the label's width.");

    // Left column, lower part: date, colour, menu.
    Caption(Parent, 10, 400, "Date and time pickers (arrows, digits):");
    auto* date = Place<TDateTimePicker>(Parent, 10, 418, 150, 24);
    date->SetDateTime(EncodeDate(2026, 12, 11));
    auto* time = Place<TDateTimePicker>(Parent, 170, 418, 100, 24);
    time->SetKind(dtkTime);
    time->SetDateTime(EncodeTime(14, 30, 0, 0));

    Caption(Parent, 10, 454, "Colour dialog:");
    auto* swatch = Place<TSwatch>(Parent, 10, 472, 40, 26);
    // Owned by Parent; made once and reused on every click.
    auto* dialog = new TColorDialog(Parent);
    auto* choose = Place<TSpeedButton>(Parent, 60, 472, 120, 26);
    choose->SetCaption("Choose colour...");
    // Opens the dialog at the swatch's colour. The swatch changes only when Execute returns true.
    choose->OnClick = [dialog, swatch](TObject*) {
        dialog->SetColor(swatch->Value);
        if (dialog->Execute()) {
            swatch->Value = dialog->Color();
            swatch->Invalidate();
        }
    };

    auto* menuTarget = Place<TLabel>(Parent, 10, 512, 260, 40);
    menuTarget->SetColor(clInfoBk);
    menuTarget->SetTransparent(false);
    menuTarget->SetCaption("Right-click here for a popup menu.");
    auto* chosen = Caption(Parent, 10, 556, "");
    chosen->SetWidth(260);
    // Builds one handler per menu item, capturing the text by value.
    auto say = [chosen](const std::string& s) {
        return [chosen, s](TObject*) { chosen->SetCaption("Chosen: " + s); };
    };
    // Builds the menu from nested items: a separator line, and a "Mark as" submenu with two
    // entries.
    TPopupMenu* menu = NewPopupMenu(
        Parent, "galleryMenu", paLeft, true,
        {NewItem("Copy", 0, false, true, say("Copy"), 0, "miCopy"),
         NewItem("Paste", 0, false, false, say("Paste"), 0, "miPaste"), NewLine(),
         NewSubMenu("Mark as", 0, "miMark",
                    {NewItem("Valid", 0, true, true, say("Mark as valid"), 0, "miValid"),
                     NewItem("Suspect", 0, false, true, say("Mark as suspect"), 0, "miSuspect")}),
         NewItem("Properties...", 0, false, true, say("Properties"), 0, "miProps")});
    menuTarget->SetPopupMenu(menu);

    // The two tree views take the rest of the page from top to bottom and grow with the
    // window: the first only in height, the second in both directions.
    const int W = Parent->ClientWidth(), H = Parent->ClientHeight();
    Caption(Parent, 300, 10, "Tree view (click, keys, +/-):");
    // A height of H - 38 leaves 10 pixels below the tree.
    auto* tree = Place<TTreeView>(Parent, 300, 28, 260, H - 38);
    tree->SetAnchors({akLeft, akTop, akBottom});
    TTreeNodes* items = tree->Items();
    TTreeNode* plant = items->AddChild(nullptr, "Plant");
    TTreeNode* hall = items->AddChild(plant, "Hall A");
    items->AddChild(hall, "Pump 1");
    items->AddChild(hall, "Pump 2");
    TTreeNode* hallB = items->AddChild(plant, "Hall B");
    items->AddChild(hallB, "Compressor");
    items->AddChild(hallB, "Dryer");
    TTreeNode* lab = items->AddChild(nullptr, "Laboratory");
    items->AddChild(lab, "Balance");
    items->AddChild(lab, "Spectrometer");
    // Opens only the Plant node.
    plant->Expand(false);
    Caption(Parent, 570, 10, "The same tree, expanded, in the other look:")->SetWidth(W - 580);
    auto* flat = Place<TTreeView>(Parent, 570, 28, W - 580, H - 38);
    flat->SetAnchors({akLeft, akTop, akRight, akBottom});
    flat->SetLook(tvlExplorer);
    // Takes the first tree's items and then opens every level.
    flat->Items()->Assign(items);
    flat->FullExpand();
}

gallery::TPageRegistration registration("Controls", 50, BuildControlsPage);

}  // namespace
