// SPDX-License-Identifier: MIT
// TOnOffBut on a form of the headless backend: the glyph shown for each state and style,
// presses by mouse action and mode, radio groups, transparency over the parent, user glyphs
// from bitmaps and files, centring, texts and the copy convention.
#include "buttons/onoffbut.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/controls/SpeedButton.h"
#include "resources/OnOffGlyphs.h"

using namespace kovo;

namespace {

// The form's colour is deliberately unlike clBtnFace, so a pixel seen through a transparent button
// can be told apart from the button's own face.
constexpr TColor ParentColor = RGB(30, 90, 200);

// Each test gets a fresh 500 x 300 form, shown and filled with ParentColor, holding one 100 x 50
// button named "Power" at (20, 20) whose OnClick adds to clicks; further buttons come from Add.
class OnOffBut : public ::testing::Test {
  protected:
    void SetUp() override {
        // The headless backend is set up before any form or control is made, as in every test of
        // these files.
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 500, 300);
        form->SetColor(ParentColor);
        form->Show();
        but = Add(20, 20);
        // The name shows up as the prefix of the error messages that
        // BadUserGlyphsRaiseAndChangeNothing checks.
        but->SetName("Power");
        but->OnClick = [this](TObject*) { ++clicks; };
        // Lets the messages queued by Show and the first placement run before a test starts
        // looking at the button.
        Application->ProcessMessages();
    }

    TOnOffBut* Add(int X, int Y) {
        auto* b = new TOnOffBut(form.get());
        b->SetParent(form.get());
        b->SetBounds(X, Y, 100, 50);
        // A non-antialiased font draws text only in exact colours, so tests can count text pixels
        // by comparing against clBlack, clGray or clWhite.
        b->Font()->SetQuality(fqNonAntialiased);
        return b;
    }

    // The control's pixel at the glyph's own coordinates (X, Y).
    TPixel GlyphPixel(TOnOffBut* B, const TSurface& Shot, int X, int Y) {
        // The +1 steps over the one-pixel frame: with LeftSpace 35 and TopSpace 18, glyph pixel
        // (0, 0) is control pixel (36, 19).
        return Shot.Get(B->LeftSpace() + 1 + X, B->TopSpace() + 1 + Y);
    }

    // True when the control shows glyph Index (key pixels as Back) at the glyph place,
    // inside the frame (a glyph as tall as the control reaches under it).
    bool Shows(TOnOffBut* B, int Index, TPixel Back) {
        // Compares every glyph pixel with the capture and stops at the first mismatch.
        const TSurface shot = Headless::Capture(B);
        const TSurface& g = B->Glyph(Index)->PixelSurface();
        const TPixel key = ToPixel(OnOffKeyColor);
        for (int y = 0; y < g.Height(); ++y)
            for (int x = 0; x < g.Width(); ++x) {
                const int cx = B->LeftSpace() + 1 + x, cy = B->TopSpace() + 1 + y;
                // Skips the outer frame row and column and anything beyond them, so a glyph that
                // reaches the frame is judged only where it can show.
                if (cx <= 0 || cy <= 0 || cx >= B->Width() - 1 || cy >= B->Height() - 1) continue;
                // Key-colour pixels are see-through, so at those places the caller's background is
                // expected instead of the key colour.
                const TPixel want = g.Get(x, y) == key ? Back : g.Get(x, y);
                if (GlyphPixel(B, shot, x, y) != want) return false;
            }
        return true;
    }

    std::unique_ptr<TForm> form;
    TOnOffBut* but = nullptr;
    int clicks = 0;
};

// The background expected wherever a non-transparent button shows no glyph or text.
const TPixel Face = ToPixel(clBtnFace);

TEST_F(OnOffBut, StartsAsTheOnColouredSlideInItsPlace) {
    EXPECT_EQ(but->Width(), 100);
    EXPECT_EQ(but->Height(), 50);
    EXPECT_TRUE(but->OnOff());
    EXPECT_EQ(but->ButtonStyle(), oobsColSlideLR);
    EXPECT_EQ(but->GlyphWidth(), 30);
    EXPECT_EQ(but->GlyphHeight(), 18);
    // This is the glyph centred across the width: (100 - 30) / 2 = 35.
    EXPECT_EQ(but->LeftSpace(), 35);
    EXPECT_EQ(but->TopSpace(), 18);
    // The glyph in use for on and enabled is the strip's top-left cell.
    TBitmap strip;
    strip.LoadFromResourceName("COLSLIDELR");
    const TSurface shot = Headless::Capture(but);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(GlyphPixel(but, shot, x, y), strip.PixelSurface().Get(x, y)) << x << "," << y;
}

TEST_F(OnOffBut, EveryStyleLoadsItsStripCentredAndShowsTheRightCell) {
    // OnOffStrips is indexed from 0 while the styles start at oobsCheckbox, so style s uses entry
    // s - 1. Each strip holds 2 x 2 cells, which is why each glyph is half the strip in both
    // directions.
    for (int s = oobsCheckbox; s <= oobsUser5; ++s) {
        const TOnOffStrip& strip = OnOffStrips[s - 1];
        but->SetButtonStyle(TOnOffButStyle(s));
        SCOPED_TRACE(strip.Name);
        EXPECT_EQ(but->GlyphWidth(), strip.Width / 2);
        EXPECT_EQ(but->GlyphHeight(), strip.Height / 2);
        EXPECT_EQ(but->LeftSpace(), (100 - strip.Width / 2) / 2);
        EXPECT_EQ(but->TopSpace(), (50 - strip.Height / 2) / 2);
        TBitmap picture;
        picture.LoadFromResourceName(strip.Name);
        const int gw = strip.Width / 2, gh = strip.Height / 2;
        // index 2 * OnOff + Enabled: 3 top-left, 1 top-right, 2 bottom-left, 0 bottom-right
        const int cellX[4] = {gw, gw, 0, 0}, cellY[4] = {gh, 0, gh, 0};
        // Only the centre pixel of each cell is sampled, enough to tell the four cells apart.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(but->Glyph(i)->PixelSurface().Get(gw / 2, gh / 2),
                      picture.PixelSurface().Get(cellX[i] + gw / 2, cellY[i] + gh / 2))
                << "glyph " << i;
        // Shows then checks the whole on-and-enabled glyph as it is painted in its centred place.
        EXPECT_TRUE(Shows(but, 3, Face));
    }
}

// Follows the 2 * OnOff + Enabled numbering: off and enabled is 1, off and disabled 0, on and
// disabled 2.
TEST_F(OnOffBut, GlyphFollowsStateAndEnabled) {
    but->SetOnOff(false);
    EXPECT_TRUE(Shows(but, 1, Face));
    but->SetEnabled(false);
    EXPECT_TRUE(Shows(but, 0, Face));
    but->SetOnOff(true);
    EXPECT_TRUE(Shows(but, 2, Face));
}

TEST_F(OnOffBut, DisabledTextsAreEmbossed) {
    but->SetLeftText("Pump");
    // Counts pixels of one exact colour in the left-text area, which starts 2 pixels inside the
    // frame and ends where the glyph box begins.
    auto count = [this](TPixel P) {
        const TSurface shot = Headless::Capture(but);
        int n = 0;
        for (int y = 2; y < 48; ++y)
            for (int x = 2; x < but->LeftSpace(); ++x) n += shot.Get(x, y) == P;
        return n;
    };
    EXPECT_GT(count(ToPixel(clBlack)), 0);
    EXPECT_EQ(count(ToPixel(clGray)), 0);
    but->SetEnabled(false);
    EXPECT_EQ(count(ToPixel(clBlack)), 0);
    // Disabled text has no black left; it is drawn in gray with white beside it, so both colours
    // must appear.
    EXPECT_GT(count(ToPixel(clGray)), 0);
    EXPECT_GT(count(ToPixel(clWhite)), 0);
}

// Where each text goes with its default alignment: left of, right of, above and below the
// glyph.
TEST_F(OnOffBut, TextsStandOnTheirSidesOfTheGlyph) {
    struct Case {
        std::function<void(TOnOffBut*)> Set;
        int L, T, R, B;  // the region the text's pixels must lie in
    };
    // A larger control leaves room on every side of the glyph for each text.
    but->SetBounds(20, 20, 200, 120);
    const int ls = but->LeftSpace(), ts = but->TopSpace();
    // ge and gb are the first column and row past the glyph box, so the glyph lies between ls + 1
    // and ge - 1 across.
    const int ge = ls + 1 + but->GlyphWidth(), gb = ts + 1 + but->GlyphHeight();
    const Case cases[] = {{[](TOnOffBut* B) { B->SetLeftText("Go"); }, 0, 0, ls, 120},
                          {[](TOnOffBut* B) { B->SetRightText("Go"); }, ge, 0, 200, 120},
                          {[](TOnOffBut* B) { B->SetTopText("Go"); }, 0, 0, 200, ts},
                          {[](TOnOffBut* B) { B->SetBottomText("Go"); }, 0, gb, 200, 120}};
    for (const Case& c : cases) {
        // All four texts are cleared before each case so only the one text under test can put
        // black pixels anywhere.
        but->SetLeftText("");
        but->SetRightText("");
        but->SetTopText("");
        but->SetBottomText("");
        c.Set(but);
        const TSurface shot = Headless::Capture(but);
        int inside = 0, outside = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                if (shot.Get(x, y) != ToPixel(clBlack)) continue;
                // Black pixels inside the glyph box belong to the glyph, not to a text, and count
                // neither way.
                if (x > ls && x < ge && y > ts && y < gb) continue;  // the glyph's own lines
                // Regions are half-open: a pixel counts as inside when L <= x < R and T <= y < B.
                const bool in = x >= c.L && x < c.R && y >= c.T && y < c.B;
                (in ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 0) << c.L << "," << c.T;
        EXPECT_EQ(outside, 0) << c.L << "," << c.T;
    }
}

TEST_F(OnOffBut, PressesCountByMouseAction) {
    struct Case {
        TOOButMouseAction Action;
        int X, Y;  // relative to the glyph box corner (LeftSpace, TopSpace)
        TMouseButton Button;
        bool Toggles;
    };
    // With oomaFocused only presses within the glyph count: offsets 1 and 29 across and 1 and 17
    // down toggle, while 0 and 30 across and 0 down do not. oomaPlain takes a press anywhere, even
    // at (-30, -15), which is control pixel (5, 3) by default; the right button and oomaNone never
    // toggle.
    const Case cases[] = {
        {oomaFocused, 1, 1, mbLeft, true},   {oomaFocused, 0, 5, mbLeft, false},
        {oomaFocused, 5, 0, mbLeft, false},  {oomaFocused, 29, 17, mbLeft, true},
        {oomaFocused, 30, 5, mbLeft, false}, {oomaFocused, 5, 5, mbRight, false},
        {oomaPlain, -30, -15, mbLeft, true}, {oomaPlain, 5, 5, mbRight, false},
        {oomaNone, 5, 5, mbLeft, false},
    };
    for (const Case& c : cases) {
        but->SetMouseAction(c.Action);
        const bool before = but->OnOff();
        clicks = 0;
        Headless::Click(but, but->LeftSpace() + c.X, but->TopSpace() + c.Y, c.Button);
        Headless::Advance(1000);
        SCOPED_TRACE(testing::Message() << int(c.Action) << " at " << c.X << "," << c.Y);
        EXPECT_EQ(but->OnOff() != before, c.Toggles);
        // OnClick comes once for a counted press and never from the host's own click.
        EXPECT_EQ(clicks, c.Toggles ? 1 : 0);
    }
}

TEST_F(OnOffBut, ClickShowsTheNewStateAtOnce) {
    // The capture is taken straight after the click, with no time advanced and no messages
    // processed, and must already show the off glyph.
    Headless::Click(but, 50, 25);
    EXPECT_FALSE(but->OnOff());
    EXPECT_TRUE(Shows(but, 1, Face));
}

TEST_F(OnOffBut, SpeedModeIsOnOnlyWhilePressed) {
    // Switching to speed mode leaves the button off until it is pressed.
    but->SetMode(oobmSpeedBut);
    EXPECT_FALSE(but->OnOff());
    Headless::MouseDown(but, 50, 25);
    EXPECT_TRUE(but->OnOff());
    EXPECT_TRUE(Shows(but, 3, Face));
    // In speed mode pressing only shows the on state; OnClick comes once, on release.
    EXPECT_EQ(clicks, 0);
    Headless::MouseUp(but, 50, 25);
    EXPECT_FALSE(but->OnOff());
    EXPECT_TRUE(Shows(but, 1, Face));
    EXPECT_EQ(clicks, 1);
}

TEST_F(OnOffBut, RadioGroupKeepsOneOn) {
    // All three buttons start on. Each one joining group 1 switches off the members already in it,
    // so only the last to join, b[2], stays on.
    TOnOffBut* b[3] = {but, Add(140, 20), Add(260, 20)};
    for (TOnOffBut* x : b) x->SetGroupIndex(1);
    // Joining the group switched off the others that were on.
    EXPECT_FALSE(b[0]->OnOff());
    EXPECT_FALSE(b[1]->OnOff());
    EXPECT_TRUE(b[2]->OnOff());
    // AllowAllOff set on one member spreads through the group.
    b[0]->SetAllowAllOff(false);
    for (TOnOffBut* x : b) EXPECT_FALSE(x->AllowAllOff());

    // Clicking b[0] turns it on and every other member off, and b[2] must be repainted with its
    // off glyph.
    Headless::Click(b[0], 50, 25);
    Headless::Advance(1000);
    EXPECT_TRUE(b[0]->OnOff());
    EXPECT_FALSE(b[1]->OnOff());
    EXPECT_FALSE(b[2]->OnOff());
    EXPECT_TRUE(Shows(b[2], 1, Face));
    // The one that is on stays on, by mouse and by property.
    Headless::Click(b[0], 50, 25);
    EXPECT_TRUE(b[0]->OnOff());
    b[0]->SetOnOff(false);
    EXPECT_TRUE(b[0]->OnOff());

    // Switching another member on is still allowed and turns b[0] off.
    b[1]->SetOnOff(true);
    EXPECT_FALSE(b[0]->OnOff());
    EXPECT_TRUE(b[1]->OnOff());
}

TEST_F(OnOffBut, GroupsStayApartAndNegativeIndexesNeverMatch) {
    TOnOffBut* other = Add(140, 20);
    TOnOffBut* negA = Add(260, 20);
    TOnOffBut* negB = Add(260, 100);
    but->SetGroupIndex(1);
    other->SetGroupIndex(2);
    EXPECT_TRUE(but->OnOff());
    EXPECT_TRUE(other->OnOff());
    // Two buttons with group -1 both stay on, so equal negative indexes form no group.
    negA->SetGroupIndex(-1);
    negB->SetGroupIndex(-1);
    EXPECT_TRUE(negA->OnOff());
    EXPECT_TRUE(negB->OnOff());
}

// Speed buttons use the same message for their groups; theirs must not move an on/off
// button of the same group number.
TEST_F(OnOffBut, SpeedButtonsOfTheSameGroupNumberAreNoMembers) {
    but->SetGroupIndex(1);
    but->SetAllowAllOff(false);
    auto* speed = new TSpeedButton(form.get());
    speed->SetParent(form.get());
    speed->SetBounds(140, 20, 60, 26);
    speed->SetGroupIndex(1);
    speed->SetAllowAllUp(true);
    speed->SetDown(true);
    // The speed button in group 1 going down with AllowAllUp true must leave the on/off button on
    // and its AllowAllOff false.
    EXPECT_TRUE(but->OnOff());
    EXPECT_FALSE(but->AllowAllOff());
}

TEST_F(OnOffBut, LeftAndTopSpace) {
    // While AutoCenter is on, set spaces are overridden by the centred ones.
    but->SetLeftSpace(5);  // AutoCenter: the glyph stays in the middle
    EXPECT_EQ(but->LeftSpace(), 35);
    but->SetAutoCenter(false);
    but->SetLeftSpace(5);
    but->SetTopSpace(3);
    EXPECT_EQ(but->LeftSpace(), 5);
    EXPECT_EQ(but->TopSpace(), 3);
    // A negative space is refused and the earlier value 5 stays.
    but->SetLeftSpace(-2);
    EXPECT_EQ(but->LeftSpace(), 5);
    // Spaces larger than the control are cut to its width and height, 100 and 50.
    but->SetLeftSpace(500);
    but->SetTopSpace(500);
    EXPECT_EQ(but->LeftSpace(), 100);
    EXPECT_EQ(but->TopSpace(), 50);
    // Turning AutoCenter back on recentres at once: (100 - 30) / 2 = 35 and (50 - 18) / 2 = 16.
    but->SetAutoCenter(true);
    EXPECT_EQ(but->LeftSpace(), 35);
    EXPECT_EQ(but->TopSpace(), 16);
}

TEST_F(OnOffBut, ResizeRecentresUntilTheApplicationTakesOnResize) {
    // Without an OnResize handler the glyph is recentred: (200 - 30) / 2 = 85 and (80 - 18) / 2 =
    // 31.
    but->SetBounds(20, 20, 200, 80);
    EXPECT_EQ(but->LeftSpace(), 85);
    EXPECT_EQ(but->TopSpace(), 31);
    EXPECT_TRUE(Shows(but, 3, Face));
    int resized = 0;
    but->OnResize = [&](TObject*) { ++resized; };
    // Once OnResize is assigned, the handler is called once for the resize and the spaces stay at
    // 85, not the 35 that centring would give.
    but->SetBounds(20, 20, 100, 50);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(but->LeftSpace(), 85);
}

TEST_F(OnOffBut, TransparentShowsTheParentThroughKeyPixelsAndBackground) {
    but->SetButtonStyle(oobsRadioBut);
    but->SetTransparent(true);
    const TPixel parent = ToPixel(ParentColor);
    EXPECT_TRUE(Shows(but, 3, parent));
    const TSurface shot = Headless::Capture(but);
    EXPECT_EQ(GlyphPixel(but, shot, 0, 0), parent);  // a see-through corner of the glyph
    // Pixel (10, 10) lies outside the glyph, so it shows the background, here the parent's colour.
    EXPECT_EQ(shot.Get(10, 10), parent);             // background
    EXPECT_NE(shot.Get(0, 0), parent);               // the frame stays
    but->SetTransparent(false);
    EXPECT_TRUE(Shows(but, 3, Face));
    EXPECT_EQ(Headless::Capture(but).Get(10, 10), Face);
}

// A transparent button repainted over itself would keep the parts of the old glyph that
// are see-through in the new one.
TEST_F(OnOffBut, TransparentToggleLeavesNothingOfTheOldGlyph) {
    but->SetButtonStyle(oobsArrowTopRgt);
    but->SetTransparent(true);
    const TSurface& on = but->Glyph(3)->PixelSurface();
    const TSurface& off = but->Glyph(1)->PixelSurface();
    const TPixel key = ToPixel(OnOffKeyColor);
    // Looks for a pixel that is opaque in the on glyph (3) but see-through in the off glyph (1);
    // the outer loop's px < 0 test ends the search once the inner break has found one.
    int px = -1, py = -1;
    for (int y = 0; y < on.Height() && px < 0; ++y)
        for (int x = 0; x < on.Width(); ++x)
            if (on.Get(x, y) != key && off.Get(x, y) == key) {
                px = x, py = y;
                break;
            }
    // Without such a pixel this style could not show leftovers, and the test would prove nothing.
    ASSERT_GE(px, 0);
    // Capturing first makes sure the on glyph has been painted before the click switches to off.
    Headless::Capture(but);
    Headless::Click(but, 50, 25);
    EXPECT_FALSE(but->OnOff());
    EXPECT_EQ(GlyphPixel(but, Headless::Capture(but), px, py), ToPixel(ParentColor));
}

// A strip of four solid glyphs, W x H each, in the built-in layout.
std::unique_ptr<TBitmap> SolidStrip(int W, int H) {
    // Cells are red at the top left, lime at the top right, blue at the bottom left and yellow at
    // the bottom right; by the 2 * OnOff + Enabled numbering glyph 3 is red, 1 lime, 2 blue and 0
    // yellow.
    auto b = std::make_unique<TBitmap>(2 * W, 2 * H);
    TCanvas* c = b->Canvas();
    const struct {
        int X, Y;
        TColor Color;
    } cells[] = {{0, 0, clRed}, {W, 0, clLime}, {0, H, clBlue}, {W, H, clYellow}};
    for (const auto& cell : cells) {
        c->Brush()->SetColor(cell.Color);
        c->FillRect(TRect{cell.X, cell.Y, cell.X + W, cell.Y + H});
    }
    return b;
}

TEST_F(OnOffBut, UserGlyphsComeFromAStripInTheBuiltInLayout) {
    // The glyphs made by the constructor: a cross in user glyph 1, a circle in user glyph 3.
    EXPECT_EQ(but->UserGlyph(1)->PixelSurface().Get(10, 10), ToPixel(clBlack));
    EXPECT_EQ(but->UserGlyph(3)->PixelSurface().Get(10, 5), ToPixel(clBlack));
    EXPECT_EQ(but->UserGlyph(3)->PixelSurface().Get(10, 10), ToPixel(clWhite));
    but->SetButtonStyle(oobsUser);
    // Default user glyphs are 20 wide, centred at (100 - 20) / 2 = 40.
    EXPECT_EQ(but->GlyphWidth(), 20);  // the user glyphs' size, not the slide's
    EXPECT_EQ(but->LeftSpace(), 40);

    auto strip = SolidStrip(12, 8);
    but->SetUserGlyph(strip.get());
    EXPECT_EQ(but->GlyphWidth(), 12);
    EXPECT_EQ(but->GlyphHeight(), 8);
    // A 12 x 8 strip gives glyphs of 12 x 8, centred at (100 - 12) / 2 = 44 and (50 - 8) / 2 = 21.
    EXPECT_EQ(but->LeftSpace(), 44);
    EXPECT_EQ(but->TopSpace(), 21);
    const TColor want[4] = {clYellow, clLime, clBlue, clRed};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(but->Glyph(i)->PixelSurface().Get(3, 3), ToPixel(want[i])) << i;
    EXPECT_EQ(GlyphPixel(but, Headless::Capture(but), 6, 4), ToPixel(clRed));
    // The click turns the button off, so the same spot changes from the red on glyph to the lime
    // off glyph.
    Headless::Click(but, 50, 25);
    EXPECT_EQ(GlyphPixel(but, Headless::Capture(but), 6, 4), ToPixel(clLime));
}

TEST_F(OnOffBut, UserGlyphsWaitForTheUserStyle) {
    auto strip = SolidStrip(6, 6);
    but->SetUserGlyph(strip.get());
    // A strip set under another style is kept but not shown until oobsUser is chosen.
    EXPECT_EQ(but->GlyphWidth(), 30);  // still the slide
    EXPECT_TRUE(Shows(but, 3, Face));
    but->SetButtonStyle(oobsUser);
    EXPECT_EQ(but->GlyphWidth(), 6);
    // With 6 x 6 glyphs centred at LeftSpace 47, control column 50 lies inside the red on glyph.
    EXPECT_EQ(Headless::Capture(but).Get(50, 25), ToPixel(clRed));
}

TEST_F(OnOffBut, UserGlyphsLoadFromAFile) {
    const std::string path = ::testing::TempDir() + "onoff_user_strip.png";
    SolidStrip(10, 10)->SaveToFile(path);
    but->SetButtonStyle(oobsUser);
    but->LoadUserGlyph(path);
    // The file is deleted before the checks, so the glyphs must already be held in memory.
    std::remove(path.c_str());
    EXPECT_EQ(but->GlyphWidth(), 10);
    EXPECT_EQ(but->Glyph(3)->PixelSurface().Get(5, 5), ToPixel(clRed));
}

TEST_F(OnOffBut, BadUserGlyphsRaiseAndChangeNothing) {
    // The bad inputs are a missing file, text under a .png name, an empty .bmp and a 1 x 5
    // picture.
    const std::string text = ::testing::TempDir() + "onoff_not_a_picture.png";
    std::ofstream(text) << "no picture here";
    const std::string empty = ::testing::TempDir() + "onoff_empty.bmp";
    std::ofstream(empty).flush();
    const std::string tiny = ::testing::TempDir() + "onoff_tiny.png";
    TBitmap(1, 5).SaveToFile(tiny);
    but->SetButtonStyle(oobsUser);
    for (const std::string& path :
         {::testing::TempDir() + "onoff_missing.png", text, empty, tiny}) {
        SCOPED_TRACE(path);
        try {
            but->LoadUserGlyph(path);
            ADD_FAILURE() << "no error";
        } catch (const EKovoOnOffBut& e) {
            // rfind with position 0 succeeds only when the message begins with the component's
            // name prefix.
            EXPECT_EQ(e.Message().rfind("Component \"Power\": ", 0), 0u) << e.Message();
        }
        // After each failure the default 20-wide user glyphs, with the cross pixel at (10, 10),
        // must be untouched.
        EXPECT_EQ(but->GlyphWidth(), 20);
        EXPECT_EQ(but->UserGlyph(1)->Width(), 20);
        EXPECT_EQ(but->UserGlyph(1)->PixelSurface().Get(10, 10), ToPixel(clBlack));
    }
    EXPECT_THROW(but->SetUserGlyph(nullptr), EKovoOnOffBut);
    std::remove(text.c_str());
    std::remove(empty.c_str());
    std::remove(tiny.c_str());
}

TEST_F(OnOffBut, AssignCopiesTheLookAndStateButNotGroupModeOrBounds) {
    // Every property of the source is set away from the defaults so that each one copied, or left
    // alone, can be seen.
    TOnOffBut* src = Add(140, 20);
    src->SetButtonStyle(oobsBulb);
    src->SetOnOff(false);
    // AutoCenter is turned off first, or the centred spaces would override 3 and 4.
    src->SetAutoCenter(false);
    src->SetLeftSpace(3);
    src->SetTopSpace(4);
    src->SetLeftText("L");
    src->SetTopText("T");
    src->SetBottomText("B");
    src->SetRightText("R");
    src->SetTopTextAlignment(taLeftJustify);
    src->SetColorBackgnd(clYellow);
    src->SetColorText(clRed);
    src->SetFrameStyle(fsRidge);
    src->SetColorScheme(csSystem);
    src->SetMouseAction(oomaPlain);
    src->SetTransparent(true);
    src->SetEnabled(false);
    src->SetGroupIndex(7);
    src->SetAllowAllOff(false);
    src->SetMode(oobmSpeedBut);
    src->SetBounds(140, 20, 120, 60);

    but->Assign(src);
    EXPECT_EQ(but->ButtonStyle(), oobsBulb);
    EXPECT_FALSE(but->OnOff());
    EXPECT_FALSE(but->AutoCenter());
    EXPECT_EQ(but->LeftSpace(), 3);
    EXPECT_EQ(but->TopSpace(), 4);
    EXPECT_EQ(but->LeftText() + but->TopText() + but->BottomText() + but->RightText(), "LTBR");
    EXPECT_EQ(but->TopTextAlignment(), taLeftJustify);
    EXPECT_EQ(but->ColorBackgnd(), clYellow);
    EXPECT_EQ(but->ColorText(), clRed);
    EXPECT_EQ(but->FrameStyle(), fsRidge);
    EXPECT_EQ(but->ColorScheme(), csSystem);
    EXPECT_EQ(but->MouseAction(), oomaPlain);
    EXPECT_TRUE(but->Transparent());
    EXPECT_FALSE(but->Enabled());
    // The bulb style's glyphs are 39 wide; the target shows them with the copied spaces.
    EXPECT_EQ(but->GlyphWidth(), 39);
    EXPECT_EQ(but->Glyph(0)->Width(), 39);
    // Group index, AllowAllOff, mode and bounds keep the target's own values.
    EXPECT_EQ(but->GroupIndex(), 0);
    EXPECT_TRUE(but->AllowAllOff());
    EXPECT_EQ(but->Mode(), oobmNormalBut);
    EXPECT_EQ(but->Width(), 100);
    // The copies are the target's own pictures.
    EXPECT_NE(but->Glyph(0), src->Glyph(0));

    TBitmap other;
    // A source that is not a TOnOffBut is refused with EConvertError.
    EXPECT_THROW(but->Assign(&other), EConvertError);
}

}  // namespace
