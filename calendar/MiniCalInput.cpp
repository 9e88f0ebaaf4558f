// SPDX-License-Identifier: MIT
// TMiniCal's input and sizing: presses on the buttons and day cells (after the grid has
// handled the press), the silent mouse-up, and the cell sizes that follow the control's.
#include <algorithm>

#include "calendar/MiniCal.h"
#include "host/ui/Application.h"

namespace kovo {

void TMiniCal::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || X <= 0 || X >= GridWidth() || Y <= 0 || Y >= GridHeight()) return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    if (cell.X > 0 && cell.Y > 1) {
        ClickDay(cell.X, cell.Y);
        return;
    }
    if (cell.Y != 0 && cell.X != 0) return;  // the weekday names
    // Steps that would leave the years the host's dates know only beep.
    const int y = Year(), m = Month();
    bool refused = false;
    switch (cell.X) {
        case 0:
            SetDate(Now());
            break;
        case 1:
            if (!(refused = y <= 1)) PrevYear();
            break;
        case 2:
            if (!(refused = y <= 1 && m == 1)) PrevMonth();
            break;
        case 6:
            if (!(refused = y >= 9999 && m == 12)) NextMonth();
            break;
        case 7:
            if (!(refused = y >= 9999)) NextYear();
            break;
        default:  // the title
            break;
    }
    if (refused) MessageBeep();
}

void TMiniCal::ClickDay(int ACol, int ARow) {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    d = 7 * (ARow - 2) + FMonOfs + ACol - 1;
    if (FAutoSwitch) {
        const int days = DaysInMonth(y, m);
        if (d < 1) {
            if (m == 1) {
                m = 12;
                --y;
                d += 31;
            } else {
                --m;
                d += DaysInMonth(y, m);
            }
        } else if (d > days) {
            d -= days;
            if (m == 12) {
                m = 1;
                ++y;
            } else {
                ++m;
            }
        }
    }
    if (d >= 1 && d <= DaysInMonth(y, m)) {
        if (y >= 1 && y <= 9999)
            SetDate(EncodeDate(y, m, d));
        else
            MessageBeep();
    }
    // Also after a grey day without AutoSwitch: the grid's current cell returns to the
    // selected day.
    UpdateCalendar();
}

void TMiniCal::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The grid still ends its press (selection drag, scroll timer), which leaves its current
    // cell under the mouse; the events stay silent.
    TMouseEvent handler = std::move(OnMouseUp);
    OnMouseUp = nullptr;
    FInMouseUp = true;
    try {
        TCustomDrawGrid::MouseUp(Button, Shift, X, Y);
    } catch (...) {
        FInMouseUp = false;
        OnMouseUp = std::move(handler);
        throw;
    }
    FInMouseUp = false;
    OnMouseUp = std::move(handler);
    SelectDayCell();
}

void TMiniCal::Click() {
    if (!FInMouseUp) TCustomDrawGrid::Click();
}

void TMiniCal::Resize() {
    FitCells();
    TCustomDrawGrid::Resize();
}

void TMiniCal::Loaded() {
    TCustomDrawGrid::Loaded();
    FitCells();
    UpdateCalendar();
}

void TMiniCal::FitCells() {
    const int b = BorderWidth();
    const int w = std::max(0, Width() - 2 * b), h = std::max(0, Height() - 2 * b);
    const int g = GridLineWidth();
    const int colWidth = std::max(0, (w - 7 * g) / 8);
    const int rowHeight = std::max(0, (h - 7 * g) / 8);
    SetDefaultColWidth(colWidth);
    SetDefaultRowHeight(rowHeight);
    SetColWidths(0, std::max(0, w - 7 * (colWidth + g) - g));
    SetRowHeights(0, std::max(0, h - 7 * (rowHeight + g) - g));
}

}  // namespace kovo
