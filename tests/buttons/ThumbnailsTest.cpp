// SPDX-License-Identifier: MIT
// TThumbnails on a form of the headless backend: layout and scroll position, what each
// request answer draws, scaling of pictures, the pictures a paint asks for, the focus
// outline and clicks through the mouse, the selection rules of the three modes, setter
// clamps, the range and the copy convention.
#include "buttons/Thumbnails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"

using namespace kovo;

namespace {

constexpr int S = 136;  // slide pitch of the initial sizes: 120 + 2 + 2 * 7
// Default colours, as pixels, for comparing captures: the slide cover, a selected slide and the
// focus outline.
const TPixel Cover = ToPixel(TColor(0xC0C0C0));
const TPixel Selected = ToPixel(TColor(0x800000));
const TPixel Focus = ToPixel(TColor(0xFF0000));

class Thumbnails : public ::testing::Test {
  protected:
    // At 290 pixels wide the strip shows two columns of three visible rows, six slides in all.
    // This is the layout most pixel positions below assume.
    void SetUp() override {
        Headless::Instance();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 700, 500);
        form->Show();
        t = new TThumbnails(form.get());
        t->SetParent(form.get());
        t->SetBounds(10, 10, 290, 400);  // two slides per row
        // Every request is recorded, and a test steers the answer through the answer function.
        // When answer is empty the slide keeps its default drawing.
        t->OnImageRequest = [this](TObject*, int ID, TImageRequestProcessing& How, int& Mark,
                                   TBitmap*& Img) {
            requested.push_back(ID);
            if (answer) answer(ID, How, Mark, Img);
        };
        t->OnImageClick = [this](TObject*, int, int, int ID) { clicked.push_back(ID); };
        Application->ProcessMessages();
        // The initial paint has run by now. Its requests are discarded so each test sees only its
        // own.
        Headless::Advance(1000);
        requested.clear();
    }

    // Captures the whole control for each call, so tests reading many pixels take one capture and
    // read from it.
    TPixel Px(int X, int Y) { return Headless::Capture(t).Get(X, Y); }
    // A point well inside slide ID at the current scroll position.
    TPoint Inside(int ID) {
        int x, y;
        t->CalcSlidePos(ID, x, y);
        return {x + 20, y + 20};
    }
    // Clicks 20 pixels inside the slide's top-left corner, which lies well within a slide of size
    // 120.
    void ClickSlide(int ID, TShiftState Shift = {}) {
        const TPoint p = Inside(ID);
        Headless::Click(t, p.X, p.Y, mbLeft, Shift);
        Headless::Advance(1000);  // no double click with the next one
    }
    // Only IDs from Min to Max are checked, so a flag outside the range never shows up here.
    std::set<int> Selection() {
        std::set<int> s;
        for (int id = t->Min(); id <= t->Max(); ++id)
            if (t->GetSelectedSlide(id)) s.insert(id);
        return s;
    }

    std::unique_ptr<TForm> form;
    TThumbnails* t = nullptr;
    std::vector<int> requested, clicked;
    std::function<void(int, TImageRequestProcessing&, int&, TBitmap*&)> answer;
};

// Widths of 290 and 426 are the first to fit 2 and 3 slides: 18 pixels more than 2 × 136 and 3 ×
// 136. Width 150 still gives one column. The height stays at 400, so there are always three rows.
TEST_F(Thumbnails, SlidesPerRowFollowTheWidth) {
    const struct {
        int Width, PerRow, Rows;
    } cases[] = {{260, 1, 3}, {289, 1, 3}, {290, 2, 3}, {425, 2, 3}, {426, 3, 3}, {150, 1, 3}};
    for (const auto& c : cases) {
        t->SetWidth(c.Width);
        t->Paint();
        EXPECT_EQ(t->NumSlidesHoriz(), c.PerRow) << c.Width;
        EXPECT_EQ(t->NumSlidesVert(), c.Rows) << c.Width;
    }
    // The constructor's guess of two per row gives way at the first paint.
    TThumbnails fresh(nullptr);
    EXPECT_EQ(fresh.NumSlidesHoriz(), 2);
    fresh.Paint();
    EXPECT_EQ(fresh.NumSlidesHoriz(), 1);
    EXPECT_EQ(fresh.NumSlidesVert(), 3);
}

// The stored value is the first ID of the row plus the column as a fraction of the row. With two
// per row, 6 lies in the row starting at 5, column 1, giving 5 + 1/2. For 6.5 the column is 1.5,
// giving 5 + 0.75. Values below Min go to 1, and 1000 stops at the last row, giving 99.5.
TEST_F(Thumbnails, ScrollPositionGoesToTheRowOfTheIdScrolledByItsColumn) {
    const struct {
        double Value, Stored;
    } cases[] = {{6, 5.5}, {5, 5}, {1, 1}, {0, 1}, {-7, 1}, {1000, 99.5}, {6.5, 5.75}};
    for (const auto& c : cases) {
        t->SetFirstThumbIdx(c.Value);
        EXPECT_DOUBLE_EQ(t->FirstThumbIdx(), c.Stored) << c.Value;
    }
    // NaN leaves the previous position, 5.75, unchanged, while minus infinity goes to the start.
    t->SetFirstThumbIdx(std::nan(""));
    EXPECT_DOUBLE_EQ(t->FirstThumbIdx(), 5.75);
    t->SetFirstThumbIdx(-std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(t->FirstThumbIdx(), 1);
}

// Position 5.5 shifts every row up by half a pitch, 68 pixels. Requests go down the first column
// (5, 7, 9) before the second (6, 8, 10).
TEST_F(Thumbnails, ScrolledRowsAreShiftedUpAndAskedForColumnByColumn) {
    t->SetFirstThumbIdx(6);
    EXPECT_EQ(requested, (std::vector<int>{5, 7, 9, 6, 8, 10}));
    int x, y;
    t->CalcSlidePos(5, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 2 - S / 2 + 10);
    t->CalcSlidePos(8, x, y);
    EXPECT_EQ(x, 10 + S);
    EXPECT_EQ(y, S + 2 - S / 2 + 10);
}

TEST_F(Thumbnails, WideningReNormalisesTheStoredPosition) {
    t->SetFirstThumbIdx(6);  // 5.5 with two per row
    // With three per row, the same 5.5 is read again as ID 5 in the row 4–6, column 1, plus half a
    // column.
    t->SetWidth(426);
    t->Paint();
    EXPECT_EQ(t->NumSlidesHoriz(), 3);
    // 5.5 passed again with three per row: the row starting at 4, scrolled half a column.
    EXPECT_DOUBLE_EQ(t->FirstThumbIdx(), 4 + 1.5 / 3);
}

// Each paint asks for exactly the six visible slides, with one first and one last notification,
// even deep in a range of 100000. So the cost does not grow with Max.
TEST_F(Thumbnails, APaintAsksOnlyForTheSlidesOnScreen) {
    int firsts = 0, lasts = 0;
    t->OnFirstImageRequest = [&](TObject*) { ++firsts; };
    t->OnLastImageRequest = [&](TObject*) {
        ++lasts;
        // The last notification comes after all six requests of the paint.
        EXPECT_EQ(requested.size(), 6u);
    };
    t->SetMax(100000);
    for (double pos : {2.0, 50000.0, 50000.25, 99990.0}) {
        requested.clear();
        firsts = lasts = 0;
        t->SetFirstThumbIdx(pos);
        SCOPED_TRACE(pos);
        EXPECT_EQ(requested.size(), 6u);
        EXPECT_EQ(firsts, 1);
        EXPECT_EQ(lasts, 1);
        const int top = int(t->FirstThumbIdx());
        for (int id : requested) {
            EXPECT_GE(id, top);
            EXPECT_LT(id, top + 6);
        }
    }
    // At the end of the range only the slides up to Max are asked for.
    t->OnLastImageRequest = nullptr;
    t->SetMax(10);
    requested.clear();
    // From 9 with Max 10, only one partial row exists.
    t->SetFirstThumbIdx(9);
    EXPECT_EQ(requested, (std::vector<int>{9, 10}));
}

// With no handler, slide 1 is drawn with the default cover, a raised outer frame, a white field
// and its ID in black.
TEST_F(Thumbnails, WithoutHandlerEverySlideShowsCoverFrameFieldAndNumber) {
    t->OnImageRequest = nullptr;
    t->Paint();
    const TSurface shot = Headless::Capture(t);
    // Slide 1: box from (10, 12) to (144, 146).
    EXPECT_EQ(shot.Get(13, 15), Cover);
    EXPECT_EQ(shot.Get(10, 40), ToPixel(clWhite));  // raised outer frame: light left
    EXPECT_EQ(shot.Get(144, 40), ToPixel(clGray));  // and shadow right
    EXPECT_EQ(shot.Get(30, 50), ToPixel(clWhite));  // the white field
    int ink = 0;                                    // the number in the middle
    for (int y = 60; y < 100; ++y)
        for (int x = 60; x < 95; ++x) ink += shot.Get(x, y) == ToPixel(clBlack);
    EXPECT_GT(ink, 0);
}

// Each answer is checked at a corner pixel of the cover and at a middle pixel of the field.
// irpShowNothing leaves the control background, clBtnFace, in both places.
TEST_F(Thumbnails, AnswersDecideWhatASlideShows) {
    const TPixel back = ToPixel(clBtnFace);
    const struct {
        TImageRequestProcessing How;
        TPixel Corner, Middle;
    } cases[] = {{irpShowEmpty, Cover, ToPixel(clWhite)},
                 {irpShowFrameOnly, Cover, Cover},
                 {irpShowSlide, Cover, Cover},  // no picture given: cover and frame only
                 {irpShowNothing, back, back}};
    for (const auto& c : cases) {
        answer = [&](int, TImageRequestProcessing& How, int&, TBitmap*&) { How = c.How; };
        t->Paint();
        EXPECT_EQ(Px(13, 15), c.Corner) << int(c.How);
        EXPECT_EQ(Px(30, 50), c.Middle) << int(c.How);
    }
}

// Even slides that draw nothing still get the mark in the mark colour and the rendered event. That
// gives six events for six visible slides.
TEST_F(Thumbnails, NothingShownStillGetsItsMarkAndRenderedEvent) {
    std::vector<int> rendered;
    t->OnSlideRendered = [&](TObject*, TCanvas* C, int X, int Y, int ID) {
        rendered.push_back(ID);
        if (ID == 2) {  // the application draws on the slide
            C->Brush()->SetColor(clLime);
            C->FillRect(TRect{X + 50, Y + 50, X + 60, Y + 60});
        }
    };
    t->SetColorMark(clRed);
    answer = [](int, TImageRequestProcessing& How, int& Mark, TBitmap*&) {
        How = irpShowNothing;
        Mark = 0x105;  // only the low byte counts
    };
    rendered.clear();
    t->Paint();
    EXPECT_EQ(rendered.size(), 6u);
    const TSurface shot = Headless::Capture(t);
    int red = 0;
    // Searches an 11 × 11 square near the top-left of slide 1 for red mark pixels.
    for (int y = 12 + 12 - 5; y <= 12 + 12 + 5; ++y)
        for (int x = 20 - 5; x <= 20 + 5; ++x) red += shot.Get(x, y) == ToPixel(clRed);
    EXPECT_GT(red, 0);
    // The lime square drawn by the handler at X + 50 on slide 2 lands in the capture.
    EXPECT_EQ(shot.Get(10 + S + 55, 12 + 55), ToPixel(clLime));
}

// The picture area is 120 × 120, from (17, 19), a 7-pixel margin inside the box. A 200 × 100
// picture scales to 120 × 60, centred as 49–109. 50 × 100 becomes 60 × 120 at 47–107. 7 × 3
// becomes 120 × 51, centred at 53–104.
TEST_F(Thumbnails, PicturesKeepTheirAspectRatio) {
    const struct {
        int W, H;
        TRect Dest;  // where the picture goes in slide 1 (box from (10, 12))
    } cases[] = {{200, 100, {17, 49, 137, 109}},
                 {100, 100, {17, 19, 137, 139}},
                 {50, 100, {47, 19, 107, 139}},
                 {7, 3, {17, 53, 137, 104}}};
    for (const auto& c : cases) {
        TBitmap picture(c.W, c.H);
        picture.Canvas()->Brush()->SetColor(clRed);
        picture.Canvas()->FillRect(TRect{0, 0, c.W, c.H});
        answer = [&](int, TImageRequestProcessing& How, int&, TBitmap*& Img) {
            How = irpShowSlide;
            Img->Assign(&picture);
        };
        t->Paint();
        const TSurface shot = Headless::Capture(t);
        const TRect& d = c.Dest;
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        // Inside the inner frame: the picture; beyond it: the cover.
        EXPECT_EQ(shot.Get(d.Left + 1, d.Top + 1), ToPixel(clRed));
        EXPECT_EQ(shot.Get(d.Right - 1, d.Bottom - 1), ToPixel(clRed));
        EXPECT_EQ(shot.Get(d.Left, d.Top + 2), ToPixel(clGray));  // sunken inner frame
        // The cover is checked only on a side where the picture leaves a gap to the margin.
        if (d.Top > 19) {
            EXPECT_EQ(shot.Get(d.Left + 5, d.Top - 2), Cover);
        }
        if (d.Left > 17) {
            EXPECT_EQ(shot.Get(d.Left - 2, d.Top + 5), Cover);
        }
    }
}

// A handler may point Img at its own bitmap. That bitmap is drawn, and its size stays 40
// afterwards.
TEST_F(Thumbnails, AHandlerMayHandOverABitmapOfItsOwn) {
    TBitmap own(40, 40);
    own.Canvas()->Brush()->SetColor(clBlue);
    own.Canvas()->FillRect(TRect{0, 0, 40, 40});
    answer = [&](int, TImageRequestProcessing& How, int&, TBitmap*& Img) {
        How = irpShowSlide;
        Img = &own;
    };
    t->Paint();
    EXPECT_EQ(Px(70, 70), ToPixel(clBlue));
    EXPECT_EQ(own.Width(), 40);
}

// The 240-pixel stripes are shrunk to 120, so each target pixel covers one black and one white
// column. Along row 70 from x 30 to 119, smoothing turns over 80 of the 90 pixels grey, while
// plain scaling leaves none.
TEST_F(Thumbnails, AntiAliasAveragesWhereColourOnColourDrops) {
    TBitmap stripes(240, 240);  // one-pixel black and white columns, scaled to half
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 240; ++y) stripes.Canvas()->SetPixels(x, y, x % 2 ? clWhite : clBlack);
    answer = [&](int, TImageRequestProcessing& How, int&, TBitmap*& Img) {
        How = irpShowSlide;
        Img = &stripes;
    };
    for (bool smooth : {false, true}) {
        t->SetAntiAlias(smooth);
        const TSurface shot = Headless::Capture(t);
        int grey = 0;
        for (int x = 30; x < 120; ++x) {
            const TPixel p = shot.Get(x, 70);
            grey += p != ToPixel(clBlack) && p != ToPixel(clWhite);
        }
        EXPECT_EQ(grey > 80, smooth);
        EXPECT_EQ(grey == 0, !smooth);
    }
}

// Slide 1 covers 10–144 by 12–146, both edges included. The 2-pixel distance leaves a one-pixel
// gap at x 145 and y 147. Points in the margins, beside the second column or at y 395 hit nothing.
TEST_F(Thumbnails, PointsInMarginsAndGapsHitNoSlide) {
    t->Paint();
    const struct {
        int X, Y, ID;
    } cases[] = {{20, 20, 1},  {150, 20, 2}, {20, 150, 3}, {144, 146, 1}, {146, 148, 4},
                 {5, 50, 0},   {145, 50, 0}, {20, 147, 0}, {20, 11, 0},   {20, 395, 0},
                 {285, 50, 0}, {10, 12, 1},  {9, 50, 0}};
    for (const auto& c : cases) EXPECT_EQ(t->CalcSlideIndex(c.X, c.Y), c.ID) << c.X << "," << c.Y;
    // With Max 2, the place of slide 3 hits nothing.
    t->SetMax(2);
    EXPECT_EQ(t->CalcSlideIndex(20, 150), 0);
}

// The focus follows the slide under the mouse. The event fires only when the focused ID changes,
// the gap included, and the outline starts 2 pixels inside the slide box.
TEST_F(Thumbnails, FocusOutlineFollowsTheMouse) {
    int changes = 0;
    t->OnFocusChange = [&](TObject*) { ++changes; };
    t->Paint();
    Headless::MouseMove(t, 20, 20);
    EXPECT_EQ(t->FocusedSlide(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Px(12, 14), Focus);
    Headless::MouseMove(t, 60, 60);  // the same slide
    EXPECT_EQ(changes, 1);
    Headless::MouseMove(t, 150, 20);
    EXPECT_EQ(t->FocusedSlide(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Px(12, 14), Cover);
    EXPECT_EQ(Px(10 + S + 2, 14), Focus);
    Headless::MouseMove(t, 145, 50);  // the gap
    EXPECT_EQ(t->FocusedSlide(), 0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Px(10 + S + 2, 14), Cover);

    t->SetFocusLinewidth(3);
    Headless::MouseMove(t, 20, 20);
    EXPECT_EQ(Px(14, 16), Focus);  // the third line, grown inwards
    // With a line width of 0, moving to slide 2 leaves the focus at 1 and sends no event. The
    // fourth change came from the move at width 3.
    t->SetFocusLinewidth(0);
    Headless::MouseMove(t, 150, 20);
    EXPECT_EQ(t->FocusedSlide(), 1);
    EXPECT_EQ(changes, 4);
}

// In single mode any click replaces the selection, and a click in the gap clears it. Every click,
// the gap included, is reported, with 0 for no slide.
TEST_F(Thumbnails, SingleModeSelectsTheClickedSlideOnly) {
    t->Paint();
    ClickSlide(3);
    EXPECT_EQ(Selection(), (std::set<int>{3}));
    EXPECT_EQ(Px(13, 12 + S + 3), Selected);
    ClickSlide(2, TShiftState{ssCtrl});  // modifiers change nothing here
    EXPECT_EQ(Selection(), (std::set<int>{2}));
    Headless::Click(t, 145, 50);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(clicked, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(t->FirstSelectedSlide(), 0);
}

// The disabled mode only blocks selecting by mouse. Code can still select through
// SetSelectedSlide.
TEST_F(Thumbnails, DisabledModeReportsClicksButSelectsNothing) {
    t->SetSlideSelectMode(ssmDisabled);
    t->Paint();
    ClickSlide(4);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(clicked, (std::vector<int>{4}));
    t->SetSelectedSlide(4, true);
    EXPECT_EQ(Selection(), (std::set<int>{4}));
}

// Slide 6, selected beforehand, is dropped by the first plain click. Ctrl with Shift adds the
// range from the anchor to the existing selection instead of replacing it. A modified click beside
// the slides keeps everything, while a plain one clears the selection and the anchor.
TEST_F(Thumbnails, MultipleModeSelectsByCtrlAndShift) {
    t->SetSlideSelectMode(ssmMultiple);
    t->SetSelectedSlide(6, true);
    t->Paint();
    const TShiftState none{}, ctrl{ssCtrl}, shift{ssShift}, both{ssCtrl, ssShift};
    const struct {
        int ID;  // 0: beside the slides
        TShiftState Shift;
        std::set<int> After;
    } steps[] = {
        {2, none, {2}},
        {4, ctrl, {2, 4}},
        {2, ctrl, {4}},            // toggled off; 2 is the anchor now
        {5, shift, {2, 3, 4, 5}},  // the range replaces the selection
        {3, shift, {2, 3}},        // the anchor stayed at 2
        {6, both, {2, 3, 4, 5, 6}},
        {0, shift, {2, 3, 4, 5, 6}},
        {0, ctrl, {2, 3, 4, 5, 6}},
        {0, none, {}},
        {5, shift, {5}},  // no anchor: the clicked slide alone
    };
    for (const auto& s : steps) {
        if (s.ID == 0) {
            Headless::Click(t, 145, 50, mbLeft, s.Shift);
            Headless::Advance(1000);
        } else {
            ClickSlide(s.ID, s.Shift);
        }
        EXPECT_EQ(Selection(), s.After) << "after a click on " << s.ID;
    }
    EXPECT_EQ(t->NumSlidesSelected(), 1);
    EXPECT_EQ(t->FirstSelectedSlide(), 5);
    // Switching to single mode empties the multiple selection.
    t->SetSlideSelectMode(ssmSingle);
    EXPECT_TRUE(Selection().empty());
}

TEST_F(Thumbnails, DoubleClickReportsTheSlide) {
    std::vector<int> doubles;
    t->OnImageDblClick = [&](TObject*, int, int, int ID) { doubles.push_back(ID); };
    t->Paint();
    const TPoint p = Inside(4);
    Headless::DoubleClick(t, p.X, p.Y);
    EXPECT_EQ(doubles, (std::vector<int>{4}));
}

// The slide size has a floor of 50, but in a control 40 pixels wide it is held to 40. Max is at
// least 1 and the focus line lies within 0 to 10. The distance cannot go negative and the margin
// stops at 100. Min lies within 1 to Max, and Max cannot go below Min.
TEST_F(Thumbnails, SettersClampTheirValues) {
    t->SetSlideSize(30);
    EXPECT_EQ(t->SlideSize(), 50);
    t->SetWidth(40);
    t->SetSlideSize(30);
    EXPECT_EQ(t->SlideSize(), 40);
    t->SetMax(0);
    EXPECT_EQ(t->Max(), 1);
    t->SetFocusLinewidth(20);
    EXPECT_EQ(t->FocusLinewidth(), 10);
    t->SetFocusLinewidth(-1);
    EXPECT_EQ(t->FocusLinewidth(), 0);
    t->SetSlideDistance(-5);
    EXPECT_EQ(t->SlideDistance(), 0);
    t->SetSlideMargin(200);
    EXPECT_EQ(t->SlideMargin(), 100);
    t->SetMax(50);
    t->SetMin(0);
    EXPECT_EQ(t->Min(), 1);
    t->SetMin(80);
    EXPECT_EQ(t->Min(), 50);
    t->SetMax(20);  // not below Min
    EXPECT_EQ(t->Max(), 50);
}

// Slides of no size (clamped to a control 0 pixels wide, without distance and margin) give a
// pitch of 0: the strip shows none and asks for none instead of dividing by it.
TEST_F(Thumbnails, SlidesOfNoSizeAreNeitherShownNorAskedFor) {
    // Setting the size while the control is 0 wide clamps it to 0. Widening afterwards does not
    // grow it back.
    t->SetWidth(0);
    t->SetSlideSize(60);
    t->SetSlideDistance(0);
    t->SetSlideMargin(0);
    EXPECT_EQ(t->SlideSize(), 0);
    t->SetWidth(290);
    requested.clear();
    t->Paint();
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(t->NumSlidesVert(), 0);
    EXPECT_EQ(t->CalcSlideIndex(20, 20), 0);
    Headless::Click(t, 20, 20);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

// Selection flags follow the IDs, not their positions. Raising Min to 3 keeps 5 and 90, and
// lowering Max to 50 drops 90. Raising Max to 100 again does not bring 90 back: only 5 and the new
// 100 remain, giving two. Min 6 then drops 5.
TEST_F(Thumbnails, RangeChangesKeepTheSelectionOfTheIdsThatStay) {
    t->SetSelectedSlide(5, true);
    t->SetSelectedSlide(90, true);
    t->SetMin(3);
    EXPECT_EQ(Selection(), (std::set<int>{5, 90}));
    EXPECT_EQ(t->FirstSelectedSlide(), 5);
    t->SetMax(50);
    EXPECT_EQ(Selection(), (std::set<int>{5}));
    t->SetMax(100);
    t->SetSelectedSlide(100, true);
    EXPECT_EQ(t->NumSlidesSelected(), 2);
    t->SetMin(6);
    EXPECT_EQ(Selection(), (std::set<int>{100}));
    // The scroll position comes back into the range.
    t->SetFirstThumbIdx(100);
    t->SetMax(20);
    EXPECT_LE(t->FirstThumbIdx(), 20.0);
    t->SetMin(6);
    t->SetFirstThumbIdx(1);
    EXPECT_GE(int(t->FirstThumbIdx()) + 1, 6);
}

// A setter called from the request handler would paint again. Only one first notification arrives,
// so no nested paint starts. An exception from the handler leaves Paint, and the next paint runs
// normally with its own first notification.
TEST_F(Thumbnails, ChangesMadeWhilePaintingDrawNothingAndErrorsEndThePaint) {
    int firsts = 0;
    t->OnFirstImageRequest = [&](TObject*) { ++firsts; };
    answer = [&](int ID, TImageRequestProcessing&, int&, TBitmap*&) {
        t->SetColorCover(ID % 2 ? clRed : clBlue);  // would paint again
    };
    t->Paint();
    EXPECT_EQ(firsts, 1);
    answer = [](int, TImageRequestProcessing&, int&, TBitmap*&) {
        throw std::runtime_error("no picture");
    };
    EXPECT_THROW(t->Paint(), std::runtime_error);
    answer = nullptr;
    firsts = 0;
    t->Paint();
    EXPECT_EQ(firsts, 1);
}

// Assign copies the range, position, geometry, colours other than the mark, frame styles,
// smoothing, focus line and the image-click handler. src is 500 wide like the target, so the
// position arrives unchanged.
TEST_F(Thumbnails, AssignCopiesTheListedPropertiesAndSizesTheSelection) {
    TThumbnails src(nullptr);
    src.SetWidth(500);
    src.SetMax(300);
    src.SetMin(10);
    src.SetFirstThumbIdx(40);
    src.SetSlideSize(80);
    src.SetSlideDistance(5);
    src.SetSlideMargin(3);
    src.SetColorCover(clYellow);
    src.SetColorSelected(clGreen);
    src.SetColorFocus(clLime);
    src.SetColorMark(clRed);
    src.SetColorBackGnd(clBlack);
    src.SetFrameStyle(fsRidge);
    src.SetOuterFrameStyle(fsSingle);
    src.SetInnerFrameStyle(fsGroove);
    src.SetAntiAlias(true);
    src.SetFocusLinewidth(4);
    src.SetSlideSelectMode(ssmMultiple);
    src.SetSelectedSlide(20, true);
    int srcClicks = 0;
    src.OnImageClick = [&](TObject*, int, int, int) { ++srcClicks; };
    src.OnSlideRendered = [](TObject*, TCanvas*, int, int, int) {};

    t->SetWidth(500);  // the same row length, so the position is not re-normalised
    t->Assign(&src);
    EXPECT_EQ(t->Min(), 10);
    EXPECT_EQ(t->Max(), 300);
    EXPECT_DOUBLE_EQ(t->FirstThumbIdx(), src.FirstThumbIdx());
    EXPECT_EQ(t->SlideSize(), 80);
    EXPECT_EQ(t->SlideDistance(), 5);
    EXPECT_EQ(t->SlideMargin(), 3);
    EXPECT_EQ(t->ColorCover(), clYellow);
    EXPECT_EQ(t->ColorSelected(), clGreen);
    EXPECT_EQ(t->ColorFocus(), clLime);
    EXPECT_EQ(t->ColorBackGnd(), clBlack);
    EXPECT_EQ(t->FrameStyle(), fsRidge);
    EXPECT_EQ(t->OuterFrameStyle(), fsSingle);
    EXPECT_EQ(t->InnerFrameStyle(), fsGroove);
    EXPECT_TRUE(t->AntiAlias());
    EXPECT_EQ(t->FocusLinewidth(), 4);
    // Not copied: the mark colour, the mode, the rendered event and the selection.
    EXPECT_EQ(t->ColorMark(), clBlack);
    EXPECT_EQ(t->SlideSelectMode(), ssmSingle);
    EXPECT_FALSE(t->OnSlideRendered);
    EXPECT_TRUE(Selection().empty());
    // Calling the target's handler reaches the counter of the source, so the handler was copied.
    t->OnImageClick(t, 0, 0, 0);
    EXPECT_EQ(srcClicks, 1);
    // The selection holds Max - Min + 1 flags.
    t->SetSelectedSlide(300, true);
    t->SetSelectedSlide(301, true);
    EXPECT_EQ(Selection(), (std::set<int>{300}));

    TBitmap other;
    // Assign accepts only another TThumbnails and raises EConvertError for a bitmap.
    EXPECT_THROW(t->Assign(&other), EConvertError);
}

}  // namespace
