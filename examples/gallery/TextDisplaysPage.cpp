// SPDX-License-Identifier: MIT
// The "Text displays" page: dot-matrix labels scrolling in each of the four directions, the
// three block modes side by side, bit fonts made from system fonts, and rotated labels at
// several angles beside a large one that the angle field turns.
#include <cmath>
#include <string>

#include "Page.h"
#include "displays/RasterLab.h"
#include "displays/RotLab.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/Label.h"
#include "numeric_entry/NumIO.h"

using namespace kovo;

namespace {

// Adds a bold, 400-pixel-wide heading label at the given point.
void AddHeading(TWinControl* Parent, int X, int Y, const std::string& Text) {
    auto* label = new TLabel(Parent);
    label->SetParent(Parent);
    label->SetBounds(X, Y, 400, 20);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->SetCaption(Text);
}

// Adds a plain 200-by-18 label, used as a caption under the block-mode samples.
void AddNote(TWinControl* Parent, int X, int Y, const std::string& Text) {
    auto* label = new TLabel(Parent);
    label->SetParent(Parent);
    label->SetBounds(X, Y, 200, 18);
    label->SetCaption(Text);
}

// Creates a dot-matrix label with its text and returns it, so the caller can set dots, colours and
// scrolling.
TRasterLab* AddRaster(TWinControl* Parent, int X, int Y, int W, int H, const std::string& Text) {
    auto* lab = new TRasterLab(Parent);
    lab->SetParent(Parent);
    lab->SetBounds(X, Y, W, H);
    lab->SetText(Text);
    return lab;
}

// Creates a rotated label with its caption and angle; the caller sets frame, colour and font
// afterwards.
TRotLab* AddRotated(TWinControl* Parent, int X, int Y, int W, int H, int Angle,
                    const std::string& Caption) {
    auto* lab = new TRotLab(Parent);
    lab->SetParent(Parent);
    lab->SetBounds(X, Y, W, H);
    lab->SetCaption(Caption);
    lab->SetTextAngle(Angle);
    return lab;
}

// Raster labels fill the left column at x 20 and rotated labels the right one at x 490. Only the
// large turned label and its two controls below it are anchored, so only they follow a resize of
// the window.
void BuildTextDisplaysPage(TWinControl* Parent) {
    // Scrolling, one label per direction.
    AddHeading(Parent, 20, 12, "Dot-matrix labels scrolling");
    auto* left =
        AddRaster(Parent, 20, 36, 440, 0, "Next train to Harbour Street: platform 3, 12:45");
    left->SetDotSize(2);
    left->SetAutoHeight(true);
    left->SetScrollIncrement(3);
    left->SetScrollInterval(40);
    left->SetScrollMode(rdsmLeft);

    auto* right = AddRaster(Parent, 20, 84, 440, 0, ">>> Loading >>>");
    right->SetDotSize(2);
    right->SetAutoHeight(true);
    right->SetColorDotOn(RGB(255, 170, 0));
    right->SetColorDotOff(RGB(60, 40, 0));
    right->SetScrollIncrement(2);
    right->SetScrollInterval(30);
    right->SetScrollMode(rdsmRight);

    // Two 215-wide labels with a 10-pixel gap, 20 + 215 + 10 = 245, span the same 440 pixels as
    // the labels above them.
    auto* up = AddRaster(Parent, 20, 132, 215, 64, "Up");
    up->SetAutoCenter(true);
    up->SetColorDotOn(RGB(90, 200, 255));
    up->SetColorDotOff(RGB(10, 30, 45));
    up->SetScrollMode(rdsmUp);

    auto* down = AddRaster(Parent, 245, 132, 215, 64, "Down");
    down->SetAutoCenter(true);
    down->SetColorDotOn(RGB(255, 60, 60));
    down->SetColorDotOff(RGB(50, 10, 10));
    down->SetFrameStyle(fsRidge);
    down->SetScrollMode(rdsmDown);

    // The three block modes with the same text.
    AddHeading(Parent, 20, 212, "Block modes");
    // Each mode is paired with its caption, so the loop below can place one sample and its note
    // per entry.
    const struct {
        TRDBlockMode Mode;
        const char* Note;
    } modes[] = {
        {rdbmOn, "character blocks"}, {rdbmRaster, "continuous raster"}, {rdbmOff, "no raster"}};
    // Samples start at x 20, 170 and 320, each 140 wide with 10 pixels between them. Every one
    // shows the same "12:45" text, so only the block mode differs.
    for (int i = 0; i < 3; ++i) {
        auto* lab = AddRaster(Parent, 20 + i * 150, 236, 140, 0, "12:45");
        lab->SetDotSize(2);
        lab->SetAutoHeight(true);
        lab->SetAutoCenter(true);
        lab->SetCharBlockMode(modes[i].Mode);
        lab->SetColorDotOn(RGB(80, 255, 120));
        lab->SetColorDotOff(RGB(25, 60, 30));
        // The note sits at y 276, under the sample that starts at y 236.
        AddNote(Parent, 20 + i * 150, 276, modes[i].Note);
    }

    // Bit fonts made from the fonts of the system.
    AddHeading(Parent, 20, 306, "Bit fonts made from system fonts");
    auto* sans = AddRaster(Parent, 20, 330, 440, 0, "Sans 11 pt: Ärger über Öl?");
    sans->SetDotSize(1);
    sans->Font()->SetName("DejaVu Sans");
    sans->Font()->SetSize(11);
    sans->SetAutoHeight(true);
    sans->SetColorDotOn(RGB(255, 220, 120));
    sans->SetColorDotOff(RGB(45, 38, 20));

    auto* mono = AddRaster(Parent, 20, 386, 440, 0, "Mono bold, fixed spacing");
    mono->SetDotSize(1);
    mono->Font()->SetName("DejaVu Sans Mono");
    mono->Font()->SetStyle(TFontStyles{fsBold});
    mono->Font()->SetSize(10);
    // Non-antialiased glyphs give the bit font hard pixel edges, which the mono sample shows as
    // thin lines of dots.
    mono->Font()->SetQuality(fqNonAntialiased);  // crisp glyphs: thin lines of dots
    mono->SetProportional(false);
    mono->SetAutoHeight(true);
    mono->SetFrameStyle(fsRaised);
    mono->SetColorDotOn(clAqua);
    mono->SetColorDotOff(RGB(0, 40, 50));

    auto* builtin =
        AddRaster(Parent, 20, 446, 440, 0,
                  "Built-in \xC2\xB1\xC2\xB0 \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xE2\x82\xAC");
    builtin->SetDotSize(2);
    builtin->SetAutoHeight(true);
    builtin->SetFrameStyle(fsGroove);
    builtin->SetColorDotOn(clWhite);
    builtin->SetColorDotOff(RGB(40, 40, 40));
    // This note explains the box shown in the built-in sample just above it.
    AddNote(Parent, 20, 490, "(a character outside the font shows a box)");

    // Rotated labels.
    AddHeading(Parent, 490, 12, "Rotated labels");
    // The four fixed labels form a 2-by-2 grid of 190-by-120 boxes at x 490 and 690 and y 36 and
    // 166.
    AddRotated(Parent, 490, 36, 190, 120, 30, "30 degrees");
    auto* vertical = AddRotated(Parent, 690, 36, 190, 120, 90, "Upwards");
    vertical->SetFrameStyle(fsRidge);
    auto* upside = AddRotated(Parent, 490, 166, 190, 120, 180, "Upside down");
    upside->SetFrameStyle(fsSingle);
    upside->SetColor(clWindow);
    auto* grey = AddRotated(Parent, 690, 166, 190, 120, 315, "Disabled");
    grey->SetEnabled(false);

    // The label to turn round takes the rest of the page and grows with the window; its two
    // controls stay under it.
    const int bottom = Parent->ClientHeight() - 40;  // top of the controls under it
    // The width ClientWidth - 510 leaves a 20-pixel margin on the right, since 490 + width =
    // ClientWidth - 20. The height ends 10 pixels above the controls: with a client height of 600,
    // bottom is 560 and the height is 560 - 10 - 296 = 254.
    auto* turned = AddRotated(Parent, 490, 296, Parent->ClientWidth() - 510, bottom - 10 - 296, 45,
                              "Turn me round");
    // Anchored on all four sides, the label stretches with the window, while the two controls
    // below, anchored left and bottom, move down with it.
    turned->SetAnchors({akLeft, akTop, akRight, akBottom});
    turned->Font()->SetSize(18);
    turned->Font()->SetStyle(TFontStyles{fsBold});
    turned->Font()->SetColor(RGB(20, 60, 160));
    turned->SetColor(clWindow);

    auto* angle = new TNumIO2(Parent);
    angle->SetParent(Parent);
    angle->SetBounds(490, bottom, 190, 24);
    angle->SetAnchors({akLeft, akBottom});
    angle->SetLeftText("Angle");
    angle->SetLeftSpace(50);
    angle->SetTextBoxWidth(100);
    // Integer input, and the buttons step by 15, so each press turns the label by 15 degrees.
    angle->SetInputFormat(itInt);
    angle->SetButVisible(true);
    angle->SetButIncrem(15);
    angle->SetValue(45);
    angle->OnChange = [angle, turned](TObject*) {
        // std::fmod keeps the sign of its argument: 405 gives 45 and -30 stays -30. An infinite or
        // NaN value gives NaN, and the isfinite check keeps that out of the int conversion.
        const double degrees = std::fmod(angle->Value(), 360.0);
        if (std::isfinite(degrees)) turned->SetTextAngle(int(degrees));
    };

    auto* align = new TComboBox(Parent);
    align->SetParent(Parent);
    align->SetBounds(690, bottom, 190, 24);
    align->SetAnchors({akLeft, akBottom});
    align->SetStyle(csDropDownList);
    // The index of the chosen item is cast straight to TAlignment, so this list must follow the
    // order of TAlignment's values. The starting item is chosen through int(taCenter) in the same
    // way.
    for (const char* n : {"start on the centre", "end on the centre", "centred"})
        align->Items()->Add(n);
    align->SetItemIndex(int(taCenter));
    align->OnChange = [align, turned](TObject*) {
        // ItemIndex() is -1 when nothing is selected, and that case is skipped.
        if (align->ItemIndex() >= 0) turned->SetAlignment(TAlignment(align->ItemIndex()));
    };
}

// Registers the page under its title together with the function that builds it.
gallery::TPageRegistration registration("Text displays", 21, BuildTextDisplaysPage);

}  // namespace
