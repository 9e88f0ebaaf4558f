// SPDX-License-Identifier: MIT
// The "Smooth look" page: the components that can paint anti-aliased, each twice side by
// side, the left one in the classic look and the right one smooth. The switch at the top
// flips every one of them, so each side shows the other look.
#include <functional>
#include <string>
#include <vector>

#include "Page.h"
#include "buttons/onoffbut.h"
#include "displays/RotLab.h"
#include "host/ui/controls/Label.h"
#include "instruments/Meter.h"
#include "instruments/ProgBar.h"
#include "numeric_entry/NumIO.h"
#include "selectors/marksel.h"

using namespace kovo;

namespace {

using gallery::Place;

// Places a bold label, 16 pixels high, that shows Caption.
TLabel* Text(TWinControl* Parent, int X, int Y, int W, const std::string& Caption) {
    auto* l = Place<TLabel>(Parent, X, Y, W, 16);
    l->Font()->SetStyle(TFontStyles{fsBold});
    l->SetCaption(Caption);
    return l;
}

// One component in both looks: Make builds it at a column's x, SetSmooth switches it.
struct TPair {
    // Each function switches one column's copy; its argument says whether that copy paints smooth.
    std::function<void(bool)> Left, Right;
};

// Builds each component twice, at x 20 and 460, with the same settings. It collects one TPair per
// component and then adds the checkbox that switches every pair at once.
void BuildSmoothPage(TWinControl* Parent) {
    constexpr int kLeft = 20, kRight = 460;
    // Both titles start empty; apply, called at the end, gives them their text.
    auto* leftTitle = Text(Parent, kLeft, 44, 400, "");
    auto* rightTitle = Text(Parent, kRight, 44, 400, "");
    std::vector<TPair> pairs;
    // Builds the same component in both columns; Setup gives each its content.
    auto both = [&](auto make, auto smooth) {
        // make returns the concrete pointer type, so smooth receives a TMeter*, TProgBar* and so
        // on, without a cast.
        auto* l = make(kLeft);
        auto* r = make(kRight);
        // The closures hold the component pointer and smooth by value, so they stay usable after
        // BuildSmoothPage returns.
        pairs.push_back(
            {[l, smooth](bool On) { smooth(l, On); }, [r, smooth](bool On) { smooth(r, On); }});
    };

    both(
        [&](int X) {
            auto* m = Place<TMeter>(Parent, X, 66, 420, 200);
            m->SetMeterLayout(mlCirc120);
            m->SetMeterMaxValue(100);
            m->SetThresholdHigh(80);
            m->SetThresholdLow(20);
            m->SetMeterNrTicks(5);
            m->SetMeterDecPlaces(0);
            m->SetScaleBkVisible(true);
            m->SetScaleBkWidth(6);
            m->SetCaption("bar");
            m->NeedleLayout()->SetThickness(2);
            // 63 lies between the low threshold of 20 and the high threshold of 80.
            m->SetValue(63);
            return m;
        },
        [](TMeter* M, bool On) { M->SetSmooth(On); });
    both(
        [&](int X) {
            auto* b = Place<TProgBar>(Parent, X, 276, 420, 30);
            b->SetValue(64);
            b->SetGridDist(12);
            b->SetShowColorGradient(true);
            return b;
        },
        [](TProgBar* B, bool On) { B->SetSmooth(On); });
    both(
        [&](int X) {
            auto* f = Place<TNumIO2>(Parent, X, 316, 420, 46);
            f->SetLeftSpace(90);
            f->SetTextBoxWidth(110);
            f->SetLeftText("Flow");
            f->SetRightText("l/min");
            f->SetButVisible(true);
            f->SetGaugeVisible(true);
            f->SetRangeHigh(40);
            f->SetValue(27.5);
            return f;
        },
        [](TNumIO2* F, bool On) { F->SetSmooth(On); });
    both(
        [&](int X) {
            auto* s = Place<TMarkSel>(Parent, X, 372, 260, 150);
            s->SetSelected(11);
            return s;
        },
        [](TMarkSel* S, bool On) { S->SetSmooth(On); });
    both(
        [&](int X) {
            // The offset X + 270 puts the label to the right of the 260-wide marker selector, 10
            // pixels apart.
            auto* l = Place<TRotLab>(Parent, X + 270, 372, 150, 150);
            l->SetTransparent(false);
            l->SetCaption("Turned 35");
            l->SetTextAngle(35);
            return l;
        },
        [](TRotLab* L, bool On) { L->SetSmooth(On); });
    both(
        [&](int X) {
            auto* b = Place<TOnOffBut>(Parent, X, 532, 200, 64);
            b->SetButtonStyle(oobsLedRedGreen);
            b->SetRightText("Pump");
            b->SetOnOff(true);
            return b;
        },
        [](TOnOffBut* B, bool On) { B->SetSmooth(On); });
    both(
        [&](int X) {
            // The offset X + 210 sits beside the 200-wide Pump button, again with a 10-pixel gap.
            auto* b = Place<TOnOffBut>(Parent, X + 210, 532, 200, 64);
            b->SetButtonStyle(oobsUser);  // the built-in user glyphs are drawn, not pictures
            b->SetRightText("Valve");
            return b;
        },
        [](TOnOffBut* B, bool On) { B->SetSmooth(On); });

    auto* flip = Place<TOnOffBut>(Parent, kLeft, 6, 400, 32);
    flip->SetButtonStyle(oobsCheckbox);
    flip->SetRightText("Swap the looks (left smooth, right classic)");
    flip->SetAutoCenter(false);
    flip->SetLeftSpace(4);
    flip->SetFrameStyle(fsNone);
    // Matching the parent's colour lets the frameless checkbox sit on the page with no visible
    // box.
    flip->SetColorBackgnd(Parent->Color());
    // pairs is copied at this point, so every both() call has to come before this line, or its
    // component would never be switched.
    auto apply = [pairs, flip, leftTitle, rightTitle](TObject*) {
        const bool swapped = flip->OnOff();
        for (const TPair& p : pairs) {
            // Unchecked means swapped is false: the left copies paint classic, the right ones
            // smooth, and the titles read "Classic" and "Smooth".
            p.Left(swapped);
            p.Right(!swapped);
        }
        leftTitle->SetCaption(swapped ? "Smooth" : "Classic");
        rightTitle->SetCaption(swapped ? "Classic" : "Smooth");
    };
    flip->OnClick = apply;
    // The components are built without a SetSmooth call, so this first call sets the starting
    // looks and titles.
    apply(nullptr);
}

// Each page file keeps its own registration object inside an anonymous namespace, so the same name
// in several files does not clash.
gallery::TPageRegistration registration("Smooth look", 33, BuildSmoothPage);

}  // namespace
