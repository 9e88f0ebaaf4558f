// SPDX-License-Identifier: MIT
// The "Instruments" page: progress bars and gradient fills. Four gradient fills, one of each
// type, lie behind the bars as backgrounds. On them: graded bars in the three colour
// mappings, bars growing in all four directions, a bar that runs by its own automatic
// increment, one with its value text turned upright, one on a picture of our own, and a
// switch that runs or stops the increment.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Page.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"
#include "instruments/ProgBar.h"
#include "instruments/gradfl.h"

using namespace kovo;

namespace {

TGradFill* NewFill(TWinControl* Parent, const TRect& R, TGradType Type, int Colors, TColor First,
                   TColor Last) {
    auto* f = new TGradFill(Parent);
    f->SetParent(Parent);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    f->SetFillType(Type);
    f->SetNrColors(Colors);
    f->SetColorFirst(First);
    f->SetColorLast(Last);
    return f;
}

TProgBar* NewBar(TWinControl* Parent, int X, int Y, int W, int H, TDirection Dir, double Value) {
    auto* b = new TProgBar(Parent);
    b->SetParent(Parent);
    b->SetBounds(X, Y, W, H);
    b->SetDirection(Dir);
    b->SetValue(Value);
    return b;
}

TLabel* NewLabel(TWinControl* Parent, int X, int Y, int W, const std::string& Text) {
    auto* l = new TLabel(Parent);
    l->SetParent(Parent);
    l->SetBounds(X, Y, W, 16);
    l->SetTransparent(true);
    l->SetCaption(Text);
    return l;
}

// Green at the start, through yellow to red at the end.
void TrafficLightColors(TProgBar* B) {
    B->SetColorMin(RGB(0, 170, 60));
    B->SetColorMax(RGB(230, 30, 20));
    for (int k = 0; k < TProgBar::BarColorCount; ++k) {
        const int up = k < 512 ? k * 255 / 511 : 255;
        const int down = k < 512 ? 170 : 170 - (k - 512) * 150 / 511;
        B->SetBarColorElem(k, RGB(uint8_t(up), uint8_t(down), uint8_t(k < 512 ? 60 - k / 9 : 4)));
    }
}

// A background picture of our own: soft vertical stripes in pale blue, which keep their
// look when stretched along the bar.
void GivePicture(TProgBar* B) {
    std::error_code ec;
    std::string dir = (std::filesystem::temp_directory_path(ec) / "kovo-bars-XXXXXX").string();
    if (ec || !mkdtemp(dir.data())) return;  // no picture then: the plain background shows
    const std::string file = dir + "/stripes.png";
    try {
        TBitmap pic(48, 8);
        TCanvas* c = pic.Canvas();
        for (int x = 0; x < 48; ++x) {
            const int shade = (x / 3) % 2 == 0 ? 0 : 18;
            c->Brush()->SetColor(RGB(uint8_t(232 - shade), uint8_t(240 - shade), 250));
            c->FillRect(Rect(x, 0, x + 1, 8));
        }
        pic.SaveToFile(file);
        B->SetBackGroundImg(file);
    } catch (const Exception&) {
        // a disk that refuses the file leaves the bar on its plain background
    }
    std::filesystem::remove_all(dir, ec);
}

void BuildInstrumentsPage(TWinControl* Parent) {
    const int W = std::max(900, Parent->ClientWidth());
    const int H = std::max(620, Parent->ClientHeight());
    // Backgrounds: one fill of each type, tiling the whole page. They follow the window's
    // size, the left ones only in height; the bars keep their place on them.
    auto* top =
        NewFill(Parent, Rect(0, 0, 560, 300), gtVert, 32, RGB(40, 60, 110), RGB(150, 180, 220));
    top->SetFrameStyle(fsSunken);
    auto* side =
        NewFill(Parent, Rect(570, 0, W, 300), gtHoriz, 20, RGB(230, 220, 190), RGB(120, 90, 60));
    side->SetFrameStyle(fsRaised);
    side->SetAnchors({akLeft, akTop, akRight});
    auto* bottomLeft = NewFill(Parent, Rect(0, 310, 560, H), gtMidBandHoriz, 15, RGB(30, 30, 40),
                               RGB(110, 120, 150));
    bottomLeft->SetAnchors({akLeft, akTop, akBottom});
    bottomLeft->SetGridMode(gmHoriz);
    bottomLeft->SetGridColor(RGB(20, 20, 28));
    auto* bottomRight = NewFill(Parent, Rect(570, 310, W, H), gtMidBandVert, 11, RGB(250, 250, 240),
                                RGB(200, 225, 200));
    bottomRight->SetAnchors({akLeft, akTop, akRight, akBottom});
    bottomRight->SetGridMode(gmBoth);
    bottomRight->SetGridColor(RGB(180, 200, 180));
    bottomRight->SetFrameStyle(fsGroove);

    // The three colour mappings on the same value: cover keeps the colours in place,
    // stretch spreads the whole table over the bar, move shows the last colour at its end.
    const char* names[] = {"cover", "stretch", "move"};
    for (int m = 0; m < 3; ++m) {
        NewLabel(Parent, 20, 14 + 52 * m, 300, std::string("Colour mapping: ") + names[m]);
        auto* b = NewBar(Parent, 20, 32 + 52 * m, 520, 28, drRight, 64);
        b->SetShowColorGradient(true);
        b->SetColorMapMode(TColorMapping(m));
        b->SetGridDist(m == 0 ? 26 : 0);
        b->SetColorGrid(RGB(60, 60, 60));
        b->SetTextPosX(260);
        b->Font()->SetStyle({fsBold});
        b->OnShowValue = [](TObject*, std::string& Text) { Text += " %"; };
    }
    // Growing leftwards, plain colour, a ridge round it.
    NewLabel(Parent, 20, 170, 300, "Growing leftwards");
    auto* left = NewBar(Parent, 20, 188, 520, 28, drLeft, 35);
    left->SetColorMin(RGB(0, 120, 200));
    left->SetFrameStyleOuter(fsRidge);
    left->SetColorScheme(csSystem);
    left->SetTextPosX(500);
    left->SetTextAlignment(taRightJustify);
    // On a picture, with two decimals.
    NewLabel(Parent, 20, 224, 300, "On a background picture");
    auto* pictured = NewBar(Parent, 20, 242, 520, 36, drRight, 41.25);
    pictured->SetColorMin(RGB(200, 110, 0));
    pictured->SetMarginTop(8);
    pictured->SetMarginBottom(8);
    pictured->SetTextDecPlaces(2);
    pictured->SetTextPosX(260);
    pictured->SetTextPosY(18);
    GivePicture(pictured);

    // Upwards and downwards, graded, on the side fill.
    NewLabel(Parent, 590, 10, 140, "Up and down");
    const TDirection vertical[] = {drUp, drUp, drDown, drDown};
    const TColorMapping modes[] = {cgmStretch, cgmMove, cgmCover, cgmStretch};
    for (int i = 0; i < 4; ++i) {
        auto* b = NewBar(Parent, 590 + 74 * i, 30, 56, 256, vertical[i], 30 + 18 * i);
        b->SetShowColorGradient(true);
        b->SetColorMapMode(modes[i]);
        b->SetTextPosX(28);
        b->SetTextPosY(vertical[i] == drUp ? 16 : 240);
        b->SetGridDist(i == 1 ? 12 : 0);
        b->SetColorGrid(RGB(255, 255, 255));
        if (i >= 2) TrafficLightColors(b);
    }

    // Running by its own automatic increment; it starts over when it passes Max.
    NewLabel(Parent, 20, 330, 300, "Automatic increment");
    auto* running = NewBar(Parent, 20, 350, 520, 40, drRight, 0);
    running->SetShowColorGradient(true);
    running->SetColorMapMode(cgmCover);
    TrafficLightColors(running);
    running->SetGridDist(13);
    running->SetColorGrid(RGB(30, 30, 40));
    running->SetTextPosX(260);
    running->SetTextPosY(20);
    running->Font()->SetSize(12);
    running->Font()->SetStyle({fsBold});
    running->SetStartInterval(300);
    running->SetRepeatInterval(40);
    running->SetAutoIncStep(0.5);
    running->SetOnAutoInc([running](TObject*) {
        if (running->Value() > running->Max()) running->SetValue(running->Min());
    });
    running->SetValue(62);  // what a still picture shows
    running->SetAutoInc(true);

    auto* run = new TSpeedButton(Parent);
    run->SetParent(Parent);
    run->SetBounds(20, 400, 120, 26);
    run->SetCaption("Running");
    run->SetGroupIndex(9);
    run->SetAllowAllUp(true);
    run->SetDown(true);
    run->OnClick = [run, running](TObject*) {
        running->SetAutoInc(run->Down());
        run->SetCaption(run->Down() ? "Running" : "Stopped");
    };

    // Value text turned upright in a tall bar.
    NewLabel(Parent, 20, 440, 300, "Text turned by 90 degrees");
    auto* turned = NewBar(Parent, 20, 460, 520, 60, drRight, 73);
    turned->SetColorMin(RGB(90, 40, 140));
    turned->SetFrameStyleOuter(fsGroove);
    turned->SetTextAngle(90);
    turned->SetTextPosX(400);
    turned->SetTextPosY(30);
    turned->Font()->SetColor(RGB(90, 40, 140));
    turned->Font()->SetSize(14);
    turned->Font()->SetStyle({fsBold});
    auto* slanted = NewBar(Parent, 20, 530, 520, 70, drRight, 27);
    slanted->SetColorMin(RGB(0, 140, 120));
    slanted->SetShowColorGradient(true);
    slanted->SetColorMax(RGB(170, 240, 200));
    slanted->SetTextAngle(20);
    slanted->SetTextPosX(300);
    slanted->SetTextPosY(35);
    slanted->SetTextDecPlaces(-1);
    slanted->Font()->SetSize(14);

    // A tall bar on the lighter fill, its text standing upright along it.
    NewLabel(Parent, 590, 330, 140, "Upright text");
    auto* upright = NewBar(Parent, 600, 350, 70, 250, drUp, 58);
    upright->SetShowColorGradient(true);
    upright->SetColorMin(RGB(250, 200, 60));
    upright->SetColorMax(RGB(200, 60, 20));
    upright->SetTextAngle(90);
    upright->SetTextPosX(35);
    upright->SetTextPosY(125);
    upright->Font()->SetSize(14);
    upright->Font()->SetStyle({fsBold});
    upright->OnShowValue = [](TObject*, std::string& Text) { Text = "level " + Text + " %"; };
    auto* thin = NewBar(Parent, 700, 350, 30, 250, drDown, 80);
    thin->SetMarginLeft(3);
    thin->SetMarginRight(3);
    thin->SetColorMin(RGB(60, 130, 60));
    thin->SetTextVisible(false);
    thin->SetGridDist(10);
    thin->SetColorGrid(RGB(220, 240, 220));
}

gallery::TPageRegistration registration("Instruments", 32, BuildInstrumentsPage);

}  // namespace
