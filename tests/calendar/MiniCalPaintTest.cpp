// SPDX-License-Identifier: MIT
// The calendar's drawing and sizing, read back from the pixels and the canvas's call record:
// cell sizes that fill the client area, the buttons with their frames, the title and "#"
// over the cells they cover (also after a partial repaint), weekday names, ISO week
// numbers, and the looks of the day cells.
#include "host/graphics/Bitmap.h"
#include "host/graphics/StyleServices.h"
#include "host/runtime/SysUtils.h"
#include "tests/calendar/MiniCalFixture.h"

using namespace kovo;
using kovo::testing::CalFixture;
using kovo::testing::TextsAt;

namespace {

struct MiniCalPaint : CalFixture {
    // Style services are shared by the whole program; switching them off before the fixture's own
    // teardown keeps StyledButtons from affecting later tests.
    void TearDown() override {
        StyleServices()->SetEnabled(false);
        CalFixture::TearDown();
    }
    // A pixel at a client point of the grid.
    TColor Pixel(int X, int Y) {
        const int b = cal->BorderWidth();
        // Cell rectangles are client coordinates while PixelAt reads control coordinates, so the
        // border width is added on both axes; ColorToRGB turns system colours into plain RGB for
        // comparison.
        return ColorToRGB(Headless::PixelAt(cal.get(), X + b, Y + b));
    }
    // The one text drawn in a cell.
    TCanvasCall TextOf(int c, int r) {
        // A whole paint is recorded and the texts starting at the cell's top-left corner are kept.
        std::vector<TCanvasCall> texts = TextsAt(cal->Record(), cal->CellRect(c, r));
        EXPECT_EQ(texts.size(), 1u) << c << "," << r;
        // An empty call on a miss gives the checks a value to compare after the size check has
        // failed.
        return texts.empty() ? TCanvasCall{} : texts.back();
    }
    // The texts of a column (c >= 0) or a row, in order.
    std::vector<std::string> Texts(int c, int r0, int r1) {
        // One recording serves all rows; a cell drawn with an empty text adds an empty string, a
        // cell with no text call adds nothing.
        std::vector<TCanvasCall> calls = cal->Record();
        std::vector<std::string> out;
        for (int r = r0; r <= r1; ++r)
            for (const TCanvasCall& k : TextsAt(calls, cal->CellRect(c, r))) out.push_back(k.Text);
        return out;
    }
    std::vector<std::string> RowTexts(int r) {
        std::vector<TCanvasCall> calls = cal->Record();
        std::vector<std::string> out;
        // Columns 1 to 7: the week-number column is left out.
        for (int c = 1; c <= 7; ++c)
            for (const TCanvasCall& k : TextsAt(calls, cal->CellRect(c, r))) out.push_back(k.Text);
        return out;
    }
    TColor CellPixel(int c, int r) {
        const TRect R = cal->CellRect(c, r);
        return Pixel(R.Left + 1, R.Top + 1);  // inside the fill, clear of text and circle
    }
};

// ---- sizes ------------------------------------------------------------------------------

TEST_F(MiniCalPaint, CellsFillTheClientAreaAtEverySize) {
    struct Case {
        int W, H;
        bool Ctl3D;
    };
    const Case cases[] = {
        {300, 180, true}, {400, 260, true}, {333, 211, false}, {121, 93, true}, {64, 40, false}};
    // Sizes include odd widths and heights and very small ones, with and without the 3D look.
    for (const Case& c : cases) {
        cal->SetCtl3D(c.Ctl3D);
        cal->SetBounds(0, 0, c.W, c.H);
        const int w = cal->ClientWidth(), h = cal->ClientHeight();
        // The client area is four pixels narrower in both looks, so the border is two pixels on
        // each side.
        ASSERT_EQ(w, c.W - 4);
        // Eight cells and seven one-pixel lines: at 300 wide the client is 296 and the default
        // width (296 - 7) / 8 = 36.
        EXPECT_EQ(cal->DefaultColWidth(), (w - 7) / 8) << c.W;
        EXPECT_EQ(cal->DefaultRowHeight(), (h - 7) / 8) << c.H;
        for (int i = 1; i < 8; ++i) {
            EXPECT_EQ(cal->ColWidths(i), cal->DefaultColWidth());
            EXPECT_EQ(cal->RowHeights(i), cal->DefaultRowHeight());
        }
        // Column 0 takes whatever the seven default columns and eight pixels of lines leave: 296 -
        // 7 * 36 - 8 = 36; at 333 wide it is 329 - 280 - 8 = 41.
        EXPECT_EQ(cal->ColWidths(0) + 7 * cal->DefaultColWidth() + 8, w) << c.W;
        EXPECT_EQ(cal->RowHeights(0) + 7 * cal->DefaultRowHeight() + 8, h) << c.H;
        // The same as "control size + 2 - 7 * (cell + line + 1)" with the bevelled border.
        EXPECT_EQ(cal->ColWidths(0), c.W + 2 - 7 * (cal->DefaultColWidth() + 2));
        EXPECT_EQ(cal->GridWidth(), w);
        EXPECT_EQ(cal->GridHeight(), h);
    }
}

TEST_F(MiniCalPaint, CellsFitTheSizeReadWhileLoading) {
    {
        // Bounds set while loading; the checks run after the scope closes, so the cells must fit
        // the size given during loading.
        TLoadingScope loading(cal.get());
        cal->SetBounds(0, 0, 500, 300);
    }
    EXPECT_EQ(cal->ColWidths(0) + 7 * cal->DefaultColWidth() + 8, cal->ClientWidth());
    EXPECT_EQ(cal->RowHeights(0) + 7 * cal->DefaultRowHeight() + 8, cal->ClientHeight());
}

TEST_F(MiniCalPaint, ResizingFiresOnResize) {
    int resized = 0;
    cal->OnResize = [&](TObject*) { ++resized; };
    cal->SetBounds(0, 0, 500, 300);
    EXPECT_EQ(resized, 1);
    // A 500-pixel control has a 496-pixel client area, so the default column width is 61.
    EXPECT_EQ(cal->DefaultColWidth(), (496 - 7) / 8);
}

// ---- buttons, title, "#" ----------------------------------------------------------------

TEST_F(MiniCalPaint, ButtonsAndTheirFrames) {
    Show(2024, 12, 10);
    EXPECT_EQ(TextOf(1, 0).Text, "<<");
    EXPECT_EQ(TextOf(2, 0).Text, "<");
    EXPECT_EQ(TextOf(6, 0).Text, ">");
    EXPECT_EQ(TextOf(7, 0).Text, ">>");
    // Without styles the buttons use the button face and black text.
    EXPECT_EQ(TextOf(7, 0).BrushColor, clBtnFace);
    EXPECT_EQ(TextOf(7, 0).FontColor, clBlack);
    const TRect R = cal->CellRect(2, 0);
    const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
    struct Spot {
        int X, Y;
        TColor Color;
    };
    // Spots of the bevel around "<": the light ones lie on the top and left inside the cell, the
    // dark ones on the bottom and right reach onto the grid line at b and r, and the face begins
    // two pixels in.
    const Spot frame[] = {
        {l, t, 0xFFFFFF},
        {l, b - 1, 0xFFFFFF},
        {r - 1, t, 0xFFFFFF},
        {l, b, 0x686868},
        {r, b, 0x686868},
        {r, t + 1, 0x686868},
        {l + 1, b - 1, 0x9CA0A5},
        {r - 1, b - 1, 0x9CA0A5},
        {r - 1, t + 1, 0x9CA0A5},
        {l + 1, t + 1, 0xE6E2E2},
        {l + 1, b - 2, 0xE6E2E2},
        {r - 2, t + 1, 0xE6E2E2},
        {l + 2, t + 2, ColorToRGB(clBtnFace)},
    };
    for (const Spot& s : frame) EXPECT_EQ(Pixel(s.X, s.Y), s.Color) << s.X << "," << s.Y;

    cal->SetCtl3D(false);
    // Without the 3D look no bevel is drawn, the face reaches the cell edge, and the line under
    // the cell keeps the grid's own colour.
    EXPECT_EQ(Pixel(l, t), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(l + 1, t + 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(l, b), ColorToRGB(clBlack)) << "the grid's own line";
}

TEST_F(MiniCalPaint, TitleInTheLanguageAndMonthForm) {
    struct Case {
        TLanguage Language;
        bool Short;
        const char* Title;
    };
    const Case cases[] = {
        {lgEnglish, true, "Dec 2024"},     {lgEnglish, false, "December 2024"},
        {lgGerman, true, "Dez 2024"},      {lgGerman, false, "Dezember 2024"},
        {lgFrench, true, "D\u00e9c 2024"}, {lgNeutral, false, "M12 2024"},
    };
    Show(2024, 12, 10);
    for (const Case& c : cases) {
        cal->SetLanguage(c.Language);
        cal->SetShowMonthShort(c.Short);
        std::vector<TCanvasCall> titles;
        // Exactly one call must draw the title text.
        for (const TCanvasCall& k : cal->Record())
            if (k.Op == "TextRect" && k.Text == c.Title) titles.push_back(k);
        ASSERT_EQ(titles.size(), 1u) << c.Title;
        // Over columns 3 to 5 and the two lines between them, centred.
        const TRect from = cal->CellRect(3, 0), to = cal->CellRect(5, 0);
        // Args 0 and 2 are the left and right of the text rectangle, which spans columns 3 to 5
        // with the lines between them.
        EXPECT_EQ(titles[0].Args[0], from.Left);
        EXPECT_EQ(titles[0].Args[2], to.Right);
        // A 1x1 bitmap carrying the calendar's font measures the title as the calendar would.
        TBitmap probe(1, 1);
        probe.Canvas()->SetFont(cal->Font());
        // Arg 4 is the text's x: the span's left plus half of the spare width, rounded down by
        // integer division.
        EXPECT_EQ(titles[0].Args[4],
                  from.Left + (to.Right - from.Left - probe.Canvas()->TextWidth(c.Title)) / 2);
    }
}

TEST_F(MiniCalPaint, TitleAndHashCoverTheCellsBeneath) {
    const TRect c3 = cal->CellRect(3, 0), c4 = cal->CellRect(4, 0), hash = cal->CellRect(0, 1);
    // The title's inner light line runs over the lines after columns 3 and 4; the frame of
    // "#" runs over the line under row 0.
    auto check = [&](const char* when) {
        // At y = 1 the pixels on the lines after columns 3 and 4 must belong to the title's frame,
        // not to the grid lines.
        EXPECT_EQ(Pixel(c3.Right, 1), 0xE6E2E2u) << when;
        EXPECT_EQ(Pixel(c4.Right, 1), 0xE6E2E2u) << when;
        EXPECT_EQ(Pixel(c3.Left + 1, 1), 0xE6E2E2u) << when;
        EXPECT_EQ(Pixel(0, hash.Top - 1), 0xFFFFFFu) << when;
        EXPECT_EQ(Pixel(1, hash.Top - 1), 0xE6E2E2u) << when;
        EXPECT_EQ(Pixel(hash.Right, 2), 0x686868u) << when;
    };
    check("whole paint");
    // Passing over the covered cells repaints them alone.
    const int b = cal->BorderWidth();
    // MouseMove takes control coordinates, hence the border; passing over a covered cell repaints
    // that cell alone, and the check shows the covering drawing survives.
    Headless::MouseMove(cal.get(), c3.Left + 5 + b, 5 + b);
    check("over column 3");
    Headless::MouseMove(cal.get(), c4.Left + 5 + b, 5 + b);
    check("over column 4");
    Headless::MouseMove(cal.get(), 5 + b, 5 + b);
    check("over column 0");
    Headless::MouseLeave(cal.get());
    check("after leaving");
    // One text each, drawn by the covering cell in a whole paint.
    int titles = 0, hashes = 0;
    for (const TCanvasCall& k : cal->Record()) {
        // Adding the comparison results counts the matching calls.
        titles += k.Op == "TextRect" && k.Text == "May 2024";
        hashes += k.Op == "TextRect" && k.Text == "#";
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(hashes, 1);
}

TEST_F(MiniCalPaint, StyledButtons) {
    StyleServices()->SetEnabled(true);
    const TColor face = StyleServices()->GetStyleColor(scButtonNormal);
    const TColor text = StyleServices()->GetStyleFontColor(sfPanelTextNormal);
    // With styles on, both the face and the text colour come from the style.
    TCanvasCall k = TextOf(1, 0);
    EXPECT_EQ(k.BrushColor, face);
    EXPECT_EQ(k.FontColor, text);
    cal->SetStyleElements({seFont});
    k = TextOf(1, 0);
    // With only seFont the text colour is styled and the face is the plain button face.
    EXPECT_EQ(k.BrushColor, clBtnFace);
    EXPECT_EQ(k.FontColor, text);
    cal->SetStyleElements({seBorder});
    k = TextOf(1, 0);
    // With only seBorder the face is styled and the text is black.
    EXPECT_EQ(k.BrushColor, face);
    EXPECT_EQ(k.FontColor, clBlack);
    // Day cells keep the program's colours.
    EXPECT_EQ(TextOf(1, 3).FontColor, cal->ColorActiveMonth());
}

// ---- weekday names and week numbers -------------------------------------------------------

TEST_F(MiniCalPaint, WeekdayNamesFollowTheFirstWeekday) {
    struct Case {
        TLanguage Language;
        TDayOfWeek First;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {lgEnglish, dwMon, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {lgEnglish, dwSun, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {lgGerman, dwSat, {"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"}},
        {lgNeutral, dwThu, {"D4", "D5", "D6", "D7", "D1", "D2", "D3"}},
    };
    // The names rotate with the first weekday; in lgNeutral, D4 under Thursday means D1 stands for
    // Monday.
    for (const Case& c : cases) {
        cal->SetLanguage(c.Language);
        cal->SetFirstDayOfWeek(c.First);
        EXPECT_EQ(RowTexts(1), c.Names);
    }
    // Weekday names use the day-ID colours.
    const TCanvasCall k = TextOf(3, 1);
    EXPECT_EQ(k.BrushColor, cal->ColorDayIdBg());
    EXPECT_EQ(k.FontColor, cal->ColorDayIdFg());
}

TEST_F(MiniCalPaint, IsoWeekNumbersWithWeek53) {
    struct Case {
        int Y, M;
        TDayOfWeek First;
        std::vector<std::string> Weeks;
    };
    // 2020 has 53 ISO weeks, so December 2020 shows week 53 and January 2021 opens in it; December
    // 2024 ends in week 1 of 2025.
    const Case cases[] = {
        {2020, 12, dwMon, {"49", "50", "51", "52", "53", "1"}},
        {2021, 1, dwMon, {"53", "1", "2", "3", "4", "5"}},
        {2026, 12, dwSun, {"49", "50", "51", "52", "53", "1"}},
        {2024, 12, dwMon, {"48", "49", "50", "51", "52", "1"}},
    };
    for (const Case& c : cases) {
        cal->SetFirstDayOfWeek(c.First);
        Show(c.Y, c.M, 10);
        // Column 0 of rows 2 to 7 holds one week number for each row of days.
        EXPECT_EQ(Texts(0, 2, 7), c.Weeks) << c.Y << "-" << c.M;
    }
    const TCanvasCall k = TextOf(0, 4);
    EXPECT_EQ(k.BrushColor, cal->ColorWeekNoBg());
    EXPECT_EQ(k.FontColor, cal->ColorWeekNoFg());
    Show(9999, 12, 10);  // the last rows lie beyond the host's dates: left blank
    // The week cell is still drawn, with an empty text, which Texts returns as an empty string.
    EXPECT_EQ(Texts(0, 2, 7).back(), "");
}

// ---- day cells --------------------------------------------------------------------------

TEST_F(MiniCalPaint, DayNumbersOfTheShownAndTheNeighbouringMonths) {
    Show(2024, 5, 15);  // Wednesday 1 May, week from Monday
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"29", "30", "1", "2", "3", "4", "5"}));
    // Rows 6 and 7 of May 2024 run from 27 May into June, with 3 to 9 June in the last row.
    EXPECT_EQ(RowTexts(6), (std::vector<std::string>{"27", "28", "29", "30", "31", "1", "2"}));
    EXPECT_EQ(RowTexts(7), (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
    // 29 April and 1 June belong to the neighbouring months and use the inactive colour.
    EXPECT_EQ(TextOf(1, 2).FontColor, cal->ColorInactiveMonth());
    EXPECT_EQ(TextOf(6, 6).FontColor, cal->ColorInactiveMonth());
    EXPECT_EQ(TextOf(4, 2).FontColor, cal->ColorActiveMonth());  // 2 May (1 May is a holiday)
    Show(2025, 1, 10);  // Wednesday 1 January: 30 and 31 December before it
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"30", "31", "1", "2", "3", "4", "5"}));
    Show(2024, 3, 10);  // Friday 1 March after 26..29 February of a leap year
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"26", "27", "28", "29", "1", "2", "3"}));
}

TEST_F(MiniCalPaint, DayCellLooks) {
    // Today is moved away from May 2024 so no circle lies over the cells being checked.
    SetToday(2023, 1, 1);  // no circle in May 2024
    Show(2024, 5, 15);
    struct Case {
        const char* Name;
        int C, R;
        TColor Bg, Fg;
    };
    // A selected holiday is filled with the mean of the selected and the holiday backgrounds.
    const TColor mean = MeanColor(cal->ColorSelectedBg(), cal->ColorHolidayBg());
    // Ordinary days take their weekday's colour, holidays and the selected day have their own
    // colours, and days of the neighbouring months keep the weekday background with grey text.
    const Case cases[] = {
        {"Monday 6 May", 1, 3, 0xF8F8F8, 0x000000},
        {"Saturday 4 May", 6, 2, 0xBBDDEE, 0x000000},
        {"Sunday 5 May", 7, 2, 0xCCEEFF, 0x000000},
        {"Ascension Day 9 May", 4, 3, 0x9BD8F1, 0x0000C0},
        {"selected 15 May", 3, 4, 0xD0A040, 0xFFFFFF},
        {"Sunday 2 June, grey", 7, 6, 0xCCEEFF, 0xC0C0C0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellPixel(c.C, c.R), c.Bg) << c.Name;
        EXPECT_EQ(TextOf(c.C, c.R).FontColor, c.Fg) << c.Name;
    }
    Show(2024, 5, 9);  // selected and a holiday
    EXPECT_EQ(CellPixel(4, 3), mean);
    EXPECT_EQ(TextOf(4, 3).FontColor, cal->ColorSelectedFg());
    cal->SetIndicateHolidays(false);
    // With holidays not indicated, the selected holiday shows the plain selected background.
    EXPECT_EQ(CellPixel(4, 3), cal->ColorSelectedBg());
    EXPECT_EQ(CellPixel(5, 6), 0xF8F8F8u) << "Friday 31 May, no holiday colour";
    cal->SetIndicateHolidays(true);
    cal->SetDayColors(dwSat, 0x123456);
    cal->SetColorHolidayBg(0x0A0B0C);
    cal->SetColorSelectedBg(0x202020);
    // Colour setters take effect in the next paint: weekday, holiday and the mean for a selected
    // holiday all follow.
    EXPECT_EQ(CellPixel(6, 2), 0x123456u);
    // Row 5 with Monday first starts 21 days after 29 April, so (1, 5) is 20 May.
    EXPECT_EQ(CellPixel(1, 5), 0x0A0B0Cu) << "Whit Monday 20 May";
    EXPECT_EQ(CellPixel(4, 3), MeanColor(0x202020, 0x0A0B0C));
    // Days of the neighbouring months are never coloured as holidays: Thursday 30 May
    // shows grey in the June calendar.
    Show(2024, 6, 10);
    // June 2024 starts on a Saturday, so row 2 begins on 27 May and column 4 is 30 May, which is
    // Corpus Christi.
    EXPECT_EQ(TextOf(4, 2).Text, "30");
    EXPECT_EQ(TextOf(4, 2).FontColor, cal->ColorInactiveMonth());
    EXPECT_EQ(CellPixel(4, 2), 0xF8F8F8u);
}

TEST_F(MiniCalPaint, TodaysCircle) {
    SetToday(2024, 5, 15);
    // A different day is selected so the circled cell is not also filled as selected.
    Show(2024, 5, 3);
    const TRect R = cal->CellRect(3, 4);  // 15 May
    const int cx = (R.Left + R.Right) / 2;
    // Returns true at the first Ellipse call, after checking its rectangle and colours, and false
    // when a paint draws none.
    auto circled = [&] {
        for (const TCanvasCall& k : cal->Record())
            if (k.Op == "Ellipse") {
                // The circle is inset two pixels on every side of the cell.
                EXPECT_EQ(k.Args,
                          (std::vector<int>{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}));
                EXPECT_EQ(k.PenColor, cal->ColorToday());
                // A clear brush leaves the cell's fill visible inside the circle.
                EXPECT_EQ(k.BrushStyle, bsClear);
                return true;
            }
        return false;
    };
    EXPECT_TRUE(circled());
    // The top of the circle lies at R.Top + 2 and its bottom at R.Bottom - 3, since the ellipse's
    // box ends before R.Bottom - 2.
    EXPECT_EQ(Pixel(cx, R.Top + 2), 0x0000FFu);
    EXPECT_EQ(Pixel(cx, R.Bottom - 3), 0x0000FFu);
    EXPECT_EQ(CellPixel(3, 4), 0xF8F8F8u) << "inside and outside the circle the day's colour";
    cal->SetColorToday(0x00FF00);
    EXPECT_EQ(Pixel(cx, R.Top + 2), 0x00FF00u);
    cal->SetMarkToday(false);
    EXPECT_FALSE(circled());
    cal->SetMarkToday(true);
    Show(2025, 5, 3);  // the same day of another year
    // Today is matched by the full date, so 15 May of another year gets no circle.
    EXPECT_FALSE(circled());
    Show(2024, 6, 3);  // 15 May is not in the shown month, even where it shows grey
    EXPECT_FALSE(circled());
}

}  // namespace
