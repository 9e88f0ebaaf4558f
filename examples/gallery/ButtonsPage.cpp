// SPDX-License-Identifier: MIT
// The "Buttons" page: on/off buttons in every glyph style (click them), a radio group and
// buttons with texts, a speed-mode button and a disabled one, transparent buttons over a
// striped background; beside them a thumbnail strip of 240 generated pictures with marks,
// scrolled by the wheel or the buttons below it, and a label with the selection (Ctrl
// toggles a slide, Shift selects a range).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Page.h"
#include "buttons/Thumbnails.h"
#include "buttons/onoffbut.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"
#include "resources/OnOffGlyphs.h"

using namespace kovo;

namespace {

using gallery::Place;

// Places a label 16 pixels high at X, Y with width W through gallery::Place. When Bold is set, the
// font style is changed before the caption is assigned.
TLabel* Text(TWinControl* Parent, int X, int Y, int W, const std::string& Caption,
             bool Bold = false) {
    auto* l = Place<TLabel>(Parent, X, Y, W, 16);
    if (Bold) l->Font()->SetStyle(TFontStyles{fsBold});
    l->SetCaption(Caption);
    return l;
}

// Diagonal stripes, for the transparent buttons to stand on.
class TStripes : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;

  protected:
    // Fills the control dark blue, then draws 6-pixel lines spaced 22 pixels apart. Each line
    // rises at 45 degrees from (x, Height) to (x + Height, 0). x starts at -Height so the
    // lower-left corner is covered too. With Height 96, the first line runs from (-96, 96) to (0,
    // 0).
    void Paint() override {
        TCanvas* c = Canvas();
        c->Brush()->SetColor(RGB(40, 70, 110));
        c->FillRect(TRect{0, 0, Width(), Height()});
        c->Pen()->SetColor(RGB(90, 140, 190));
        c->Pen()->SetWidth(6);
        for (int x = -Height(); x < Width(); x += 22) {
            c->MoveTo(x, Height());
            c->LineTo(x + Height(), 0);
        }
    }
};

// A user glyph strip of our own: a diamond, filled when on, hollow when off, grey when
// disabled, on the see-through key colour.
std::unique_ptr<TBitmap> DiamondStrip() {
    // Builds a 44 by 44 strip of four 22-pixel cells. The whole strip is first filled with the key
    // colour, so everything outside the diamonds is see-through. The top row is orange and the
    // bottom row grey. The left cells are filled; the right cells are filled with the key colour,
    // so they look hollow.
    auto b = std::make_unique<TBitmap>(44, 44);
    TCanvas* c = b->Canvas();
    c->Brush()->SetColor(OnOffKeyColor);
    c->FillRect(TRect{0, 0, 44, 44});
    const struct {
        int X, Y;
        TColor Line, Fill;
    } cells[] = {{0, 0, RGB(150, 60, 0), RGB(255, 140, 0)},
                 {22, 0, RGB(150, 60, 0), OnOffKeyColor},
                 {0, 22, RGB(120, 120, 120), RGB(190, 190, 190)},
                 {22, 22, RGB(150, 150, 150), OnOffKeyColor}};
    for (const auto& cell : cells) {
        c->Pen()->SetColor(cell.Line);
        c->Pen()->SetWidth(2);
        c->Brush()->SetColor(cell.Fill);
        // The four corners stay inside the cell with a margin for the 2-pixel pen. For the cell at
        // (0, 0) they are (11,1), (20,11), (11,20) and (1,11).
        c->Polygon({{cell.X + 11, cell.Y + 1},
                    {cell.X + 20, cell.Y + 11},
                    {cell.X + 11, cell.Y + 20},
                    {cell.X + 1, cell.Y + 11}});
    }
    return b;
}

// A colour of the colour wheel at Hue (0..360) with full saturation, scaled by Value.
TColor Hue(double H, double Value) {
    // Turns the hue into a sector from 0 to 5 and a fraction, x, for the component that rises or
    // falls. For H = 100: 100 / 60 = 1.667, fmod(1.667, 2) = 1.667, and x = 1 - 0.667 = 0.333.
    // Sector 1 then gives r = 0.333 and g = 1.
    H = std::fmod(H, 360.0) / 60.0;
    const double x = 1 - std::fabs(std::fmod(H, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    // The integer part picks the sector. Sector 5 falls to the default case.
    switch (int(H)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Scales each component into 255 * Value * (0.25 + 0.75 * c), so a zero component keeps a
    // quarter of the brightness. With Value 0.6, c = 0 gives 38 and c = 1 gives 153.
    auto v = [Value](double c) { return uint8_t(std::lround(255 * Value * (0.25 + 0.75 * c))); };
    return RGB(v(r), v(g), v(b));
}

// A landscape for slide ID: a sky graded by the ID's hue, a sun and two hills; every third
// picture stands upright.
void MakePicture(int ID, TBitmap* Img) {
    // IDs divisible by 3 get an upright 96 by 136 picture. All others get 160 by 104.
    const bool upright = ID % 3 == 0;
    const int w = upright ? 96 : 160, h = upright ? 136 : 104;
    Img->SetSize(w, h);
    TCanvas* c = Img->Canvas();
    // Consecutive slides step 47 degrees around the wheel. Hue reduces the angle modulo 360.
    const double hue = ID * 47.0;
    // Paints the sky one pixel row at a time. Brightness runs from 0.55 at the top to nearly 1.0
    // at the bottom.
    for (int y = 0; y < h; ++y) {
        c->Brush()->SetColor(Hue(hue, 0.55 + 0.45 * y / h));
        c->FillRect(TRect{0, y, w, y + 1});
    }
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(RGB(255, 230, 120));
    c->Brush()->SetColor(RGB(255, 240, 160));
    // The sun's left edge lies between 4 and w - 27, so the 24-pixel sun stays inside the picture.
    // For ID 1 on a landscape (w = 160): 37 % 130 = 37, so sx = 41.
    const int sx = (ID * 37) % (w - 30) + 4;
    c->Ellipse(sx, 8, sx + 24, 32);
    // There are two hills: a back one at hue + 150 and a darker front one at hue + 180. Both
    // polygons close along the bottom edge at (0, h) and (w, h).
    c->Pen()->SetColor(Hue(hue + 150, 0.45));
    c->Brush()->SetColor(Hue(hue + 150, 0.6));
    c->Polygon(
        {{0, h}, {0, h * 2 / 3}, {w / 3, h / 2}, {w * 2 / 3, h * 3 / 4}, {w, h * 3 / 5}, {w, h}});
    c->Brush()->SetColor(Hue(hue + 180, 0.4));
    c->Polygon({{0, h}, {w / 4, h * 4 / 5}, {w / 2, h * 7 / 8}, {w, h * 5 / 6}, {w, h}});
}

// Lists at most eight selected IDs, walking up from FirstSelectedSlide. It appends ", ..." when
// more are selected than listed. With 4, 7 and 8 selected, the result is "Selected 3: 4, 7, 8".
std::string SelectionText(TThumbnails* T) {
    const int n = T->NumSlidesSelected();
    if (n == 0) return "Selected: none";
    std::string s = "Selected " + IntToStr(n) + ":";
    int shown = 0;
    // The loop stops at the strip's Max or after eight IDs, whichever comes first. The first ID is
    // preceded by a space, the rest by a comma.
    for (int id = T->FirstSelectedSlide(); id <= T->Max() && shown < 8; ++id)
        if (T->GetSelectedSlide(id)) s += (shown++ ? ", " : " ") + IntToStr(id);
    if (n > shown) s += ", ...";
    return s;
}

// Lays out 24 buttons in six columns 90 pixels apart and rows 84 pixels apart, each with its name
// below. For example, i = 7 lands at (110, 116).
void BuildButtonStyles(TWinControl* Parent) {
    Text(Parent, 20, 10, 540, "On/off buttons in every style (click the glyph)", true);
    static const char* const names[] = {
        "Checkbox",    "RadioBut",    "SlideTB",      "SlideLR",      "ColSlideTB",
        "ColSlideLR",  "LedRedGreen", "ArrowTopRgt",  "ArrowUpDown",  "ArrowLeftRight",
        "TrafficLPed", "BeveledLed",  "SmileyYellow", "SmileyRedGrn", "Bulb",
        "ButLamp",     "HDLeft",      "HDRight",      "User1",        "User2",
        "User3",       "User4",       "User5",        "User (own)"};
    for (int i = 0; i < 24; ++i) {
        const int x = 20 + (i % 6) * 90, y = 32 + (i / 6) * 84;
        auto* b = Place<TOnOffBut>(Parent, x, y, 86, 64);
        // The first 23 styles are taken as oobsCheckbox + i. This relies on the style enumeration
        // listing them in the order of names.
        if (i < 23) {
            b->SetButtonStyle(TOnOffButStyle(oobsCheckbox + i));
        } else {
            // The bitmap lives only until the end of this block.
            auto strip = DiamondStrip();
            b->SetUserGlyph(strip.get());
            b->SetButtonStyle(oobsUser);
        }
        // Frames alternate between sunken and raised. Buttons 1, 5, 9, ... (i % 4 == 1) start off;
        // all others start on.
        b->SetFrameStyle(i % 2 ? fsRaised : fsSunken);
        b->SetOnOff(i % 4 != 1);
        auto* l = Text(Parent, x, y + 65, 86, names[i]);
        l->SetAlignment(taCenter);
    }
}

// Builds a radio row, a checkbox, a speed-mode lamp, a disabled slider, a LED with changing text,
// and five transparent buttons on stripes.
void BuildGroupsAndTexts(TWinControl* Parent) {
    Text(Parent, 20, 372, 540, "A radio group, texts, speed mode, disabled", true);
    // The status label is made first so the report handler can write to it.
    auto* status = Text(Parent, 20, 470, 540, "");
    auto* pump = Place<TOnOffBut>(Parent, 20, 432, 150, 32);
    pump->SetButtonStyle(oobsCheckbox);
    pump->SetRightText("Pump running");
    pump->SetAutoCenter(false);
    pump->SetLeftSpace(4);
    pump->SetFrameStyle(fsNone);
    pump->SetMouseAction(oomaPlain);
    pump->SetColorBackgnd(Parent->Color());
    std::vector<TOnOffBut*> levels;
    const std::vector<std::string> names = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i) {
        auto* r = Place<TOnOffBut>(Parent, 20 + i * 110, 396, 104, 30);
        r->SetButtonStyle(oobsRadioBut);
        r->SetAutoCenter(false);
        r->SetLeftSpace(4);
        r->SetRightText(names[size_t(i)]);
        r->SetFrameStyle(fsNone);
        r->SetMouseAction(oomaPlain);
        r->SetColorBackgnd(Parent->Color());
        // The shared group index links the three buttons. With AllowAllOff false, clicking the lit
        // one does not leave the group empty.
        r->SetGroupIndex(1);
        r->SetAllowAllOff(false);
        levels.push_back(r);
    }
    // Captures the pointers and the name vector by value. When several levels are on, the last one
    // wins; "none" is shown when none is on.
    auto report = [status, pump, levels, names](TObject*) {
        std::string level = "none";
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->OnOff()) level = names[i];
        status->SetCaption("Level: " + level + "    Pump: " + (pump->OnOff() ? "on" : "off"));
    };
    // Medium is set before the handlers are attached. The direct report call below then writes the
    // first status, since no click has come yet.
    levels[1]->SetOnOff(true);  // turns the others off
    for (TOnOffBut* r : levels) r->OnClick = report;
    pump->OnClick = report;
    report(nullptr);

    auto* hold = Place<TOnOffBut>(Parent, 350, 396, 200, 34);
    hold->SetButtonStyle(oobsButLamp);
    hold->SetMode(oobmSpeedBut);
    hold->SetAutoCenter(false);
    // A left space of 110 moves the lamp glyph past the left text.
    hold->SetLeftSpace(110);
    hold->SetTopSpace(4);
    hold->SetLeftText("Hold to light");
    hold->SetFrameStyle(fsNone);
    hold->SetColorBackgnd(Parent->Color());

    auto* off = Place<TOnOffBut>(Parent, 180, 432, 160, 32);
    off->SetButtonStyle(oobsSlideLR);
    off->SetAutoCenter(false);
    off->SetLeftSpace(4);
    off->SetRightText("Disabled");
    off->SetFrameStyle(fsNone);
    off->SetColorBackgnd(Parent->Color());
    off->SetEnabled(false);

    auto* led = Place<TOnOffBut>(Parent, 350, 432, 200, 32);
    led->SetButtonStyle(oobsLedRedGreen);
    led->SetLeftText("Valve");
    led->SetRightText("open");
    led->SetFrameStyle(fsSingle);
    // The right text follows the new state after each click.
    led->OnClick = [led](TObject*) { led->SetRightText(led->OnOff() ? "open" : "shut"); };

    Text(Parent, 20, 496, 540, "Transparent buttons over a striped background", true);
    auto* stripes = Place<TStripes>(Parent, 20, 518, 540, 96);
    // A nullptr entry means that text is not set for that button.
    const struct {
        TOnOffButStyle Style;
        const char* Top;
        const char* Bottom;
    } over[] = {{oobsSmileyYellow, "Mood", "today"},
                {oobsBulb, nullptr, nullptr},
                {oobsArrowLeftRight, "Direction", nullptr},
                {oobsHDRight, nullptr, "next"},
                {oobsSmileyRedGrn, "Check", nullptr}};
    // The buttons are children of the stripes, so their coordinates are relative to them. The last
    // one ends at 8 + 4 * 106 + 100 = 532, inside the 540-pixel width.
    for (int i = 0; i < 5; ++i) {
        auto* b = Place<TOnOffBut>(stripes, 8 + i * 106, 6, 100, 84);
        b->SetButtonStyle(over[i].Style);
        b->SetFrameStyle(fsNone);
        b->SetColorText(clWhite);
        if (over[i].Top) b->SetTopText(over[i].Top);
        if (over[i].Bottom) b->SetBottomText(over[i].Bottom);
        b->SetTransparent(true);
    }
}

void BuildThumbnailStrip(TWinControl* Parent) {
    // The strip takes the right-hand column from top to bottom and grows with the window;
    // the buttons and texts under it stay on the bottom edge.
    const int W = Parent->ClientWidth() - 610, H = Parent->ClientHeight();
    // The strip's height is bottom - 38. This leaves 6 pixels above the buttons.
    const int bottom = H - 92;  // top of the buttons under the strip
    const TAnchors below{akLeft, akBottom};
    Text(Parent, 600, 10, W, "Thumbnail strip (wheel scrolls)", true);
    auto* strip = Place<TThumbnails>(Parent, 600, 32, W, bottom - 6 - 32);
    strip->SetAnchors({akLeft, akTop, akRight, akBottom});
    strip->SetMax(240);
    strip->SetSlideSelectMode(ssmMultiple);
    strip->SetAntiAlias(true);
    strip->SetColorMark(clRed);
    strip->SetFocusLinewidth(2);
    // Multiples of 13 return without setting How or Img. Multiples of 17 show only a frame. Every
    // other ID gets a picture, and multiples of 5 also get a mark of ID / 5 % MarkerCount. ID 65
    // returns at the first test; ID 85 is frame only; ID 10 gets mark 2.
    strip->OnImageRequest = [](TObject*, int ID, TImageRequestProcessing& How, int& Mark,
                               TBitmap*& Img) {
        if (ID % 13 == 0) return;  // no picture: the number on a white field
        if (ID % 17 == 0) {
            How = irpShowFrameOnly;
            return;
        }
        How = irpShowSlide;
        MakePicture(ID, Img);
        if (ID % 5 == 0) Mark = ID / 5 % MarkerCount;
    };
    // Writes "#ID" twice, black and then white one pixel up and left, as a shadow. The clear brush
    // lets the picture show through, and the style is set back to solid afterwards.
    strip->OnSlideRendered = [](TObject*, TCanvas* C, int X, int Y, int ID) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clBlack);
        C->TextOut(X + 11, Y + 111, "#" + IntToStr(ID));
        C->Font()->SetColor(clWhite);
        C->TextOut(X + 10, Y + 110, "#" + IntToStr(ID));
        C->Brush()->SetStyle(bsSolid);
    };

    // The scroll position in rows from the top (a real number), turned into the strip's
    // FirstThumbIdx: the first ID of the row plus the part of the row scrolled out, counted
    // in slides.
    auto rows = std::make_shared<double>(0.0);
    // n is the number of slides per row, at least 1 so the division cannot be by zero. The
    // position is clamped to the last row index. With n = 4 and Max 240, last = 239 / 4 = 59. At
    // rows = 2.5 the first index becomes 1 + 8 + 0.5 * 4 = 11.
    auto scrollBy = [strip, rows](double Delta) {
        const int n = std::max(strip->NumSlidesHoriz(), 1);
        const double last = double((strip->Max() - 1) / n);
        *rows = std::clamp(*rows + Delta, 0.0, last);
        const double whole = std::floor(*rows);
        strip->SetFirstThumbIdx(1 + n * whole + (*rows - whole) * n);
    };
    // One wheel notch of WHEEL_DELTA scrolls half a row. A positive Delta scrolls toward the top.
    strip->OnMouseWheel = [scrollBy](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
        scrollBy(-0.5 * Delta / WHEEL_DELTA);
        Handled = true;
    };
    // The buttons step half a row, like one wheel notch.
    auto* up = Place<TSpeedButton>(Parent, 600, bottom, 90, 26);
    up->SetAnchors(below);
    up->SetCaption("Up");
    up->OnClick = [scrollBy](TObject*) { scrollBy(-0.5); };
    auto* down = Place<TSpeedButton>(Parent, 696, bottom, 90, 26);
    down->SetAnchors(below);
    down->SetCaption("Down");
    down->OnClick = [scrollBy](TObject*) { scrollBy(0.5); };

    auto* clicked = Text(Parent, 600, bottom + 34, W, "Click a slide; Ctrl toggles, Shift extends");
    auto* selection = Text(Parent, 600, bottom + 54, W, SelectionText(strip));
    clicked->SetAnchors(below);
    selection->SetAnchors(below);
    // An ID of zero reports a click beside the slides. The selection text is rebuilt on every
    // click.
    strip->OnImageClick = [strip, clicked, selection](TObject*, int, int, int ID) {
        clicked->SetCaption(ID ? "Clicked slide " + IntToStr(ID) : "Clicked beside the slides");
        selection->SetCaption(SelectionText(strip));
    };
    // Slides are preselected in code, so the label is refreshed right after.
    for (int id : {4, 7, 8}) strip->SetSelectedSlide(id, true);
    selection->SetCaption(SelectionText(strip));
}

void BuildButtonsPage(TWinControl* Parent) {
    BuildButtonStyles(Parent);
    BuildGroupsAndTexts(Parent);
    BuildThumbnailStrip(Parent);
}

// A static object registers the builder under the name "Buttons" when the program starts.
gallery::TPageRegistration registration("Buttons", 60, BuildButtonsPage);

}  // namespace
