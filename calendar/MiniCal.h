// SPDX-License-Identifier: MIT
/// @file
/// TMiniCal: a month calendar in an 8 x 8 draw grid. Row 0 holds the buttons "<<" (year
/// back), "<" (month back), the month title over columns 3..5, ">" and ">>"; row 1 the
/// weekday names under a "#" cell that covers column 0 of rows 0 and 1; rows 2..7 six weeks
/// of day numbers (the neighbouring months' days in grey) with the ISO week number in
/// column 0. A click picks a day or steps by month or year; holidays are coloured: eight
/// fixed ones preset in the chosen language, the application's own (on one date every year
/// or in one year only) and six that follow Easter Sunday.
///
/// Cell (c, r), c >= 1, r >= 2, shows day d = 7 * (r - 2) + MonOfs + c - 1 of the shown
/// month, MonOfs placing day 1 in row 2 under its weekday. A day below 1 or above the days
/// of the month belongs to the month before or after.
///
/// Decisions of this implementation:
/// - Holiday captions in lgNeutral are numbered: "H01".."H08" for the fixed holidays in
///   the order they are loaded (25 Dec, 26 Dec, 1 Jan, 6 Jan, 15 Aug, 1 Nov, 8 Dec, 1 May),
///   and "E" with the signed offset from Easter Sunday for the movable ones ("E+0", "E+1",
///   "E+39", "E+49", "E+50", "E+60"; an offset before Easter would read "E-2").
/// - The host draws the grid's border the same way with or without Ctl3D, so Ctl3D switches
///   only the frames of the buttons. Row 0 and column 0 take what the seven other rows
///   (columns) leave of the client area, so the cells fill it exactly in both looks.
/// - With visual styles on, buttons take the style's normal-button colour (seBorder) and
///   their text the style's panel-text colour (seFont); the day, weekday and week-number
///   cells keep their own colours, which the application chose.
/// - A covered cell (row 0, columns 0, 3 and 4) that is repainted alone, for instance when
///   the mouse passes over it, redraws the "#" cell or the title that spans it, so a partial
///   repaint never leaves a grid line across them.
/// - The mouse-up ends the grid's own press (its selection drag and scroll timer), but
///   neither OnMouseUp nor OnClick sees it. A click that would step outside the years 1 to
///   9999 does nothing but beep; the same step by program raises the host's EConvertError.
/// - Setting Date to a value outside the years 1 to 9999 (or NaN) raises EConvertError
///   `Component "<Name>": date outside the years 1 to 9999` and keeps the date.
/// - Date, Year, Month and Day setters fire OnChange even when nothing changed (setting
///   Month to 13 keeps the month and still reports); the part setters, NextMonth, PrevMonth
///   and the mouse give a date at 00:00.
/// - Holiday lookups go through an index of each day's first entry (every year, and in
///   each year), so painting and CheckHoliday do not slow down with the number of holidays;
///   the list grows by doubling, so adding one costs the same at any length.
/// - Every change invalidates the control; the message loop paints it once.
/// - Resizing fits the cells first and then fires OnResize as any control does.
/// - Keys and the wheel keep the host grid's handling: they move its current cell, which
///   the calendar does not draw; the next update or click puts it back on the selected day.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/kovobase.h"
#include "foundation/kovocore.h"
#include "foundation/kovonum.h"
#include "host/runtime/DateUtils.h"
#include "host/ui/grids/Grid.h"

namespace kovo {

/// A weekday.
enum TDayOfWeek : uint8_t {
    dwMon,  ///< Monday
    dwTue,  ///< Tuesday
    dwWed,  ///< Wednesday
    dwThu,  ///< Thursday
    dwFri,  ///< Friday
    dwSat,  ///< Saturday
    dwSun   ///< Sunday
};

/// Background of the day cells by weekday, indexed by TDayOfWeek.
using TDayColors = std::array<TColor, 7>;

/// Easter Sunday of the Gregorian Year: Month 3 or 4 and the Day in it.
void CalcEasterSunday(int Year, int& Day, int& Month);

/// A month calendar in an 8 x 8 draw grid: step buttons and the month title, weekday names,
/// six weeks of day numbers with ISO week numbers, coloured holidays. A click on a day picks
/// it, the buttons step by month or year and the "#" cell goes to today; each change fires
/// OnChange. See the file description for the layout and the decisions taken.
class TMiniCal : public TCustomDrawGrid {
  public:
    /// A 300 x 180 calendar showing today in English, weeks from Monday, with the eight fixed
    /// holidays.
    explicit TMiniCal(TComponent* AOwner);
    ~TMiniCal() override;

    /// The year of a holiday that comes back every year.
    static constexpr int RepeatYear = -99999;
    /// Days after Easter Sunday of the movable holidays, in the order of their captions.
    static constexpr int MovableOffsets[6] = {0, 1, 39, 49, 50, 60};

    /// The selected date (the time of day is kept as given); default now.
    TDateTime Date() const { return FDate; }
    /// Selects Value and fires OnChange (also when unchanged). A value outside the years 1 to
    /// 9999 (or NaN) raises EConvertError and keeps the date.
    void SetDate(TDateTime Value);
    /// The year of Date. The part setters: Year takes values >= 0, Month 0..12, Day 0..days of the
    /// month; other values keep the part. The date is rebuilt from the parts, so a combination that
    /// is no date (a part 0, 29 February of a common year) raises EConvertError. OnChange fires
    /// after every call that did not raise.
    int Year() const;
    /// Sets the year (see Year).
    void SetYear(int Value);
    /// The month of Date, 1..12 (see Year).
    int Month() const;
    /// Sets the month (see Year).
    void SetMonth(int Value);
    /// The day of Date (see Year).
    int Day() const;
    /// Sets the day (see Year).
    void SetDay(int Value);

    /// The weekday of column 1; default dwMon.
    TDayOfWeek FirstDayOfWeek() const { return F1stDayWeek; }
    /// Sets FirstDayOfWeek (values above dwSun are ignored); a new value repaints and fires
    /// OnChange.
    void SetFirstDayOfWeek(TDayOfWeek Value);
    /// The language of names and holiday captions; default lgEnglish. A change reloads the eight
    /// fixed holidays and drops every other one.
    TLanguage Language() const { return FLanguage; }
    /// Sets Language (values outside the languages are ignored); see there.
    void SetLanguage(TLanguage Value);
    /// True lets a click on a grey day of the month before or after switch to that month;
    /// default true.
    bool AutoSwitch() const { return FAutoSwitch; }
    /// Sets AutoSwitch.
    void SetAutoSwitch(bool Value) { FAutoSwitch = Value; }
    /// True colours the holidays; default true.
    bool IndicateHolidays() const { return FIndicateHolid; }
    /// Sets IndicateHolidays; a new value repaints the calendar.
    void SetIndicateHolidays(bool Value);
    /// True counts the six holidays that follow Easter Sunday; default true.
    bool ShowMovableHolidays() const { return FShowMovHdays; }
    /// Sets ShowMovableHolidays; a new value repaints the calendar.
    void SetShowMovableHolidays(bool Value);
    /// While on, the control's Hint is the caption of the selected day when that day is a
    /// holiday (and IndicateHolidays is on), empty otherwise; default true.
    bool ShowHolidayHint() const { return FShowHDayHint; }
    /// Sets ShowHolidayHint; switching it on also switches ShowHint on. Repaints.
    void SetShowHolidayHint(bool Value);
    /// True draws a circle round today; default true.
    bool MarkToday() const { return FMarkToday; }
    /// Sets MarkToday; a new value repaints the calendar.
    void SetMarkToday(bool Value);
    /// True shows the short month name in the title; default true.
    bool ShowMonthShort() const { return FMonthShort; }
    /// Sets ShowMonthShort; a new value repaints the calendar.
    void SetShowMonthShort(bool Value);

    /// Day numbers of the shown month; default black.
    TColor ColorActiveMonth() const { return FColorActMon; }
    /// Sets ColorActiveMonth; a new value repaints the calendar.
    void SetColorActiveMonth(TColor Value);
    /// Day numbers of the neighbouring months; default silver (0xC0C0C0).
    TColor ColorInactiveMonth() const { return FColorInactMon; }
    /// Sets ColorInactiveMonth; a new value repaints the calendar.
    void SetColorInactiveMonth(TColor Value);
    /// Background of the week-number column; default silver (0xC0C0C0).
    TColor ColorWeekNoBg() const { return FColorWknBg; }
    /// Sets ColorWeekNoBg; a new value repaints the calendar.
    void SetColorWeekNoBg(TColor Value);
    /// Text of the week-number column; default black.
    TColor ColorWeekNoFg() const { return FColorWknFg; }
    /// Sets ColorWeekNoFg; a new value repaints the calendar.
    void SetColorWeekNoFg(TColor Value);
    /// Background of the weekday-name row; default silver (0xC0C0C0).
    TColor ColorDayIdBg() const { return FColorDayIdBg; }
    /// Sets ColorDayIdBg; a new value repaints the calendar.
    void SetColorDayIdBg(TColor Value);
    /// Text of the weekday-name row; default black.
    TColor ColorDayIdFg() const { return FColorDayIdFg; }
    /// Sets ColorDayIdFg; a new value repaints the calendar.
    void SetColorDayIdFg(TColor Value);
    /// Background of the selected day; default 0xD0A040.
    TColor ColorSelectedBg() const { return FColorSelBg; }
    /// Sets ColorSelectedBg; a new value repaints the calendar.
    void SetColorSelectedBg(TColor Value);
    /// Text of the selected day; default white.
    TColor ColorSelectedFg() const { return FColorSelFg; }
    /// Sets ColorSelectedFg; a new value repaints the calendar.
    void SetColorSelectedFg(TColor Value);
    /// Background of a holiday; default 0x9BD8F1.
    TColor ColorHolidayBg() const { return FColorHdayBg; }
    /// Sets ColorHolidayBg; a new value repaints the calendar.
    void SetColorHolidayBg(TColor Value);
    /// Text of a holiday; default 0x0000C0.
    TColor ColorHolidayFg() const { return FColorHdayFg; }
    /// Sets ColorHolidayFg; a new value repaints the calendar.
    void SetColorHolidayFg(TColor Value);
    /// The circle round today; default red (0x0000FF).
    TColor ColorToday() const { return FColorToday; }
    /// Sets ColorToday; a new value repaints the calendar.
    void SetColorToday(TColor Value);

    /// Buttons with a bevel frame (true) or flat; default true.
    bool Ctl3D() const { return FCtl3D; }
    /// Sets Ctl3D; a new value repaints the calendar.
    void SetCtl3D(bool Value);

    /// Background of the day cells of a weekday (default 0xF8F8F8, Saturday 0xBBDDEE,
    /// Sunday 0xCCEEFF); weekdays outside dwMon..dwSun read 0 and are ignored when set. The
    /// set repaints and fires OnChange.
    TColor GetDayColors(TDayOfWeek Day) const;
    /// Sets the background of weekday Day's cells; repaints and fires OnChange.
    void SetDayColors(TDayOfWeek Day, TColor Color);

    /// The number of holidays in the list.
    int NumHolidays() const { return FNumHolidays; }
    /// Appends a holiday on one date (Year) or every year; no check of the date: one that
    /// never occurs is never shown.
    void AddHoliday(int Day, int Mon, int Year, const std::string& Caption);
    /// Appends a holiday on Day and Mon of every year (see AddHoliday).
    void AddRepeatHoliday(int Day, int Mon, const std::string& Caption);
    /// No holiday at all, the fixed ones included.
    void ClearHolidayList();
    /// Holiday HDIndex (1..NumHolidays): its date (Year RepeatYear for every year) and
    /// caption, and true; false with the outputs untouched for any other index.
    bool RetrieveHoliday(int HDIndex, int& Day, int& Month, int& Year, bool& IsRepeatHDay,
                         std::string& Description) const;
    /// Whether the date is a holiday, and its caption (empty when not). The list wins in its
    /// order; a movable holiday counts only while ShowMovableHolidays is on.
    bool CheckHoliday(int Year, int Month, int Day, std::string& Caption) const;

    /// A month forward; the day stays, or becomes the last of a shorter month.
    void NextMonth();
    /// A month back, as NextMonth.
    void PrevMonth();
    /// A year forward; 29 February first becomes 28 February (two OnChange).
    void NextYear();
    /// A year back, as NextYear.
    void PrevYear();
    /// Day := the last day of the month.
    void LastDayOfMonth();

    /// The date a day cell (ACol 1..7, ARow 2..7) shows, the neighbouring months' days
    /// included; false for the other cells.
    bool CellDate(int ACol, int ARow, int& AYear, int& AMonth, int& ADay) const;
    /// Placement of day 1: cell (c, r) shows day 7 * (r - 2) + MonOfs() + c - 1.
    int MonOfs() const { return FMonOfs; }

    TNotifyEvent OnChange;  ///< the selected date changed

  protected:
    /// Draws a button, title, weekday name, week number or day cell.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    /// A left press on a day picks it; on a button steps by month or year (a beep where the
    /// step would leave the years 1 to 9999); on "#" selects today.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Ends the grid's own press; neither OnMouseUp nor OnClick sees it.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Passes a click on, except the one that ends a press on the calendar.
    void Click() override;
    /// Fits the cells to the client area, then fires OnResize.
    void Resize() override;
    /// After streaming: the cells take the size that was read (a resize while loading is
    /// not reported) and day 1 its place.
    void Loaded() override;
    /// Fires OnChange.
    void Changed() override;

  private:
    // Placement of day 1, the grid's current cell, the hint; invalidates.
    void UpdateCalendar();
    // Makes the selected day the grid's current cell.
    void SelectDayCell();
    void LoadFixedHolidays();
    // An empty holiday list, without update.
    void ForgetHolidays();
    void AppendHoliday(int Day, int Mon, int Year, const std::string& Caption);
    // Stores the date rebuilt from the parts, updates and reports.
    void SetDateParts(int AYear, int AMonth, int ADay);
    // Sizes the rows and columns to the client area.
    void FitCells();
    // Draws the cell with the canvas clip as it is.
    void PaintCell(TCanvas* C, int ACol, int ARow, TRect R);
    void PaintButton(TCanvas* C, const TRect& R, const std::string& Text);
    void PaintDayCell(TCanvas* C, int ACol, int ARow, const TRect& R);
    void DrawButtonFrame(TCanvas* C, const TRect& R);
    // The day cell clicked at (ACol, ARow): picks it, with AutoSwitch across months.
    void ClickDay(int ACol, int ARow);

    bool FAutoSwitch = true;                 // a grey day switches to its month
    TColor FColorActMon = 0x000000;          // day numbers of the shown month
    TColor FColorInactMon = 0xC0C0C0;        // day numbers of the neighbouring months
    TColor FColorWknBg = 0xC0C0C0;           // week-number column background
    TColor FColorWknFg = 0x000000;           // week-number column text
    TColor FColorDayIdBg = 0xC0C0C0;         // weekday-name row background
    TColor FColorDayIdFg = 0x000000;         // weekday-name row text
    TColor FColorSelBg = 0xD0A040;           // selected day background
    TColor FColorSelFg = 0xFFFFFF;           // selected day text
    TColor FColorHdayBg = 0x9BD8F1;          // holiday background
    TColor FColorHdayFg = 0x0000C0;          // holiday text
    TColor FColorToday = 0x0000FF;           // circle about today
    bool FShowHDayHint = true;               // Hint is the selected holiday's caption
    bool FIndicateHolid = true;              // holidays coloured
    bool FShowMovHdays = true;               // the Easter-based holidays count
    TIntMatrix FHDayList;                    // day, month, year per row (rows beyond
                                             // FNumHolidays are spare room)
    std::vector<std::string> FHDayCaptions;  // caption of row i at i - 1
    TDateTime FDate = 0;                     // the selected date
    TDayColors FDayColors{};                 // day cell background by weekday
    TLanguage FLanguage = lgEnglish;         // names and captions
    bool FMarkToday = true;                  // circle today
    int FMonOfs = 0;                         // placement of day 1 in the grid
    bool FMonthShort = true;                 // short month name in the title
    TDayOfWeek F1stDayWeek = dwMon;          // weekday of column 1
    bool FCtl3D = true;                      // bevelled buttons
    int FNumHolidays = 0;                    // rows of FHDayList in use
    std::vector<int> FHDayRepeat;            // first every-year row by 32 * month + day, 0: none
    std::unordered_map<int64_t, int> FHDayDated;  // first row of a day in one year
    bool FInMouseUp = false;                      // Click stays silent during a mouse-up
};

}  // namespace kovo
