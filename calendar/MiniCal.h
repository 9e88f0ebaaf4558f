// TMiniCal: a month calendar in an 8 x 8 draw grid. Row 0 holds the buttons "<<" (year
// back), "<" (month back), the month title over columns 3..5, ">" and ">>"; row 1 the
// weekday names under a "#" cell that covers column 0 of rows 0 and 1; rows 2..7 six weeks
// of day numbers (the neighbouring months' days in grey) with the ISO week number in
// column 0. A click picks a day or steps by month or year; holidays are coloured: eight
// fixed ones preset in the chosen language, the application's own (on one date every year
// or in one year only) and six that follow Easter Sunday.
//
// Cell (c, r), c >= 1, r >= 2, shows day d = 7 * (r - 2) + MonOfs + c - 1 of the shown
// month, MonOfs placing day 1 in row 2 under its weekday. A day below 1 or above the days
// of the month belongs to the month before or after.
//
// Decisions of this implementation:
// - Holiday captions in lgNeutral are numbered: "H01".."H08" for the fixed holidays in
//   the order they are loaded (25 Dec, 26 Dec, 1 Jan, 6 Jan, 15 Aug, 1 Nov, 8 Dec, 1 May),
//   and "E" with the signed offset from Easter Sunday for the movable ones ("E+0", "E+1",
//   "E+39", "E+49", "E+50", "E+60"; an offset before Easter would read "E-2").
// - The host draws the grid's border the same way with or without Ctl3D, so Ctl3D switches
//   only the frames of the buttons. Row 0 and column 0 take what the seven other rows
//   (columns) leave of the client area, so the cells fill it exactly in both looks.
// - With visual styles on, buttons take the style's normal-button colour (seBorder) and
//   their text the style's panel-text colour (seFont); the day, weekday and week-number
//   cells keep their own colours, which the application chose.
// - A covered cell (row 0, columns 0, 3 and 4) that is repainted alone, for instance when
//   the mouse passes over it, redraws the "#" cell or the title that spans it, so a partial
//   repaint never leaves a grid line across them.
// - The mouse-up ends the grid's own press (its selection drag and scroll timer), but
//   neither OnMouseUp nor OnClick sees it. A click that would step outside the years 1 to
//   9999 does nothing but beep; the same step by program raises the host's EConvertError.
// - Setting Date to a value outside the years 1 to 9999 (or NaN) raises EConvertError
//   `Component "<Name>": date outside the years 1 to 9999` and keeps the date.
// - Date, Year, Month and Day setters fire OnChange even when nothing changed (setting
//   Month to 13 keeps the month and still reports); the part setters, NextMonth, PrevMonth
//   and the mouse give a date at 00:00.
// - Holiday lookups go through an index of each day's first entry (every year, and in
//   each year), so painting and CheckHoliday do not slow down with the number of holidays;
//   the list grows by doubling, so adding one costs the same at any length.
// - Every change invalidates the control; the message loop paints it once.
// - Resizing fits the cells first and then fires OnResize as any control does.
// - Keys and the wheel keep the host grid's handling: they move its current cell, which
//   the calendar does not draw; the next update or click puts it back on the selected day.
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

enum TDayOfWeek : uint8_t { dwMon, dwTue, dwWed, dwThu, dwFri, dwSat, dwSun };

// Background of the day cells by weekday, indexed by TDayOfWeek.
using TDayColors = std::array<TColor, 7>;

// Easter Sunday of the Gregorian Year: Month 3 or 4 and the Day in it.
void CalcEasterSunday(int Year, int& Day, int& Month);

class TMiniCal : public TCustomDrawGrid {
  public:
    explicit TMiniCal(TComponent* AOwner);
    ~TMiniCal() override;

    // The year of a holiday that comes back every year.
    static constexpr int RepeatYear = -99999;
    // Days after Easter Sunday of the movable holidays, in the order of their captions.
    static constexpr int MovableOffsets[6] = {0, 1, 39, 49, 50, 60};

    // The selected date (the time of day is kept as given).
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);
    // Parts of Date. Year takes values >= 0, Month 0..12, Day 0..days of the month; other
    // values keep the part. The date is rebuilt from the parts, so a combination that is no
    // date (a part 0, 29 February of a common year) raises EConvertError. OnChange fires
    // after every call that did not raise.
    int Year() const;
    void SetYear(int Value);
    int Month() const;
    void SetMonth(int Value);
    int Day() const;
    void SetDay(int Value);

    TDayOfWeek FirstDayOfWeek() const { return F1stDayWeek; }
    void SetFirstDayOfWeek(TDayOfWeek Value);
    // Names and holiday captions. A change reloads the eight fixed holidays and drops
    // every other one.
    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage Value);
    bool AutoSwitch() const { return FAutoSwitch; }
    void SetAutoSwitch(bool Value) { FAutoSwitch = Value; }
    bool IndicateHolidays() const { return FIndicateHolid; }
    void SetIndicateHolidays(bool Value);
    bool ShowMovableHolidays() const { return FShowMovHdays; }
    void SetShowMovableHolidays(bool Value);
    // While on, the control's Hint is the caption of the selected day when that day is a
    // holiday (and IndicateHolidays is on), empty otherwise.
    bool ShowHolidayHint() const { return FShowHDayHint; }
    void SetShowHolidayHint(bool Value);
    bool MarkToday() const { return FMarkToday; }
    void SetMarkToday(bool Value);
    bool ShowMonthShort() const { return FMonthShort; }
    void SetShowMonthShort(bool Value);

    TColor ColorActiveMonth() const { return FColorActMon; }
    void SetColorActiveMonth(TColor Value);
    TColor ColorInactiveMonth() const { return FColorInactMon; }
    void SetColorInactiveMonth(TColor Value);
    TColor ColorWeekNoBg() const { return FColorWknBg; }
    void SetColorWeekNoBg(TColor Value);
    TColor ColorWeekNoFg() const { return FColorWknFg; }
    void SetColorWeekNoFg(TColor Value);
    TColor ColorDayIdBg() const { return FColorDayIdBg; }
    void SetColorDayIdBg(TColor Value);
    TColor ColorDayIdFg() const { return FColorDayIdFg; }
    void SetColorDayIdFg(TColor Value);
    TColor ColorSelectedBg() const { return FColorSelBg; }
    void SetColorSelectedBg(TColor Value);
    TColor ColorSelectedFg() const { return FColorSelFg; }
    void SetColorSelectedFg(TColor Value);
    TColor ColorHolidayBg() const { return FColorHdayBg; }
    void SetColorHolidayBg(TColor Value);
    TColor ColorHolidayFg() const { return FColorHdayFg; }
    void SetColorHolidayFg(TColor Value);
    TColor ColorToday() const { return FColorToday; }
    void SetColorToday(TColor Value);

    // Buttons with a bevel frame (true) or flat.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);

    // Background of the day cells of a weekday; weekdays outside dwMon..dwSun read 0 and
    // are ignored when set. The set fires OnChange.
    TColor GetDayColors(TDayOfWeek Day) const;
    void SetDayColors(TDayOfWeek Day, TColor Color);

    int NumHolidays() const { return FNumHolidays; }
    // Appends a holiday on one date (Year) or every year; no check of the date: one that
    // never occurs is never shown.
    void AddHoliday(int Day, int Mon, int Year, const std::string& Caption);
    void AddRepeatHoliday(int Day, int Mon, const std::string& Caption);
    // No holiday at all, the fixed ones included.
    void ClearHolidayList();
    // Holiday HDIndex (1..NumHolidays): its date (Year RepeatYear for every year) and
    // caption, and true; false with the outputs untouched for any other index.
    bool RetrieveHoliday(int HDIndex, int& Day, int& Month, int& Year, bool& IsRepeatHDay,
                         std::string& Description) const;
    // Whether the date is a holiday, and its caption (empty when not). The list wins in its
    // order; a movable holiday counts only while ShowMovableHolidays is on.
    bool CheckHoliday(int Year, int Month, int Day, std::string& Caption) const;

    // A month forward or back; the day stays, or becomes the last of a shorter month.
    void NextMonth();
    void PrevMonth();
    // A year forward or back; 29 February first becomes 28 February (two OnChange).
    void NextYear();
    void PrevYear();
    // Day := the last day of the month.
    void LastDayOfMonth();

    // The date a day cell (ACol 1..7, ARow 2..7) shows, the neighbouring months' days
    // included; false for the other cells.
    bool CellDate(int ACol, int ARow, int& AYear, int& AMonth, int& ADay) const;
    // Placement of day 1: cell (c, r) shows day 7 * (r - 2) + MonOfs() + c - 1.
    int MonOfs() const { return FMonOfs; }

    TNotifyEvent OnChange;  // the selected date changed

  protected:
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Click() override;
    void Resize() override;
    // After streaming: the cells take the size that was read (a resize while loading is
    // not reported) and day 1 its place.
    void Loaded() override;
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
