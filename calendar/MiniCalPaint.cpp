// SPDX-License-Identifier: MIT
// TMiniCal's drawing: the buttons and the title with their bevel frames, the weekday row,
// the ISO week numbers and the day cells with their inactive, holiday, selected and today
// looks. Texts are centred in their cell and written with TextRect, which fills the cell.
#include "calendar/MiniCal.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

void CenterText(TCanvas* C, const TRect& R, const std::string& Text) {
    const int x = R.Left + (R.Width() - C->TextWidth(Text)) / 2;
    const int y = R.Top + (R.Height() - C->TextHeight(Text)) / 2;
    C->TextRect(R, x, y, Text);
}

}  // namespace

void TMiniCal::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
    (void)AState;  // the selected day comes from Date, not from the grid's selection
    TCanvas* C = Canvas();
    if (ARow == 0 && (ACol == 0 || ACol == 3 || ACol == 4)) {
        // Covered by "#" (column 0) or the title (3 and 4). When the covering cell is
        // painted too it draws over this one; alone, this cell repaints it.
        const TGridCoord owner = ACol == 0 ? TGridCoord{0, 1} : TGridCoord{5, 0};
        const TRect ownerRect = CellRect(owner.X, owner.Y);
        if (!IntersectRect(ownerRect, C->ClipRect()).IsEmpty()) return;
        ACol = owner.X;
        ARow = owner.Y;
        ARect = ownerRect;
    }
    PaintCell(C, ACol, ARow, ARect);
}

void TMiniCal::PaintCell(TCanvas* C, int ACol, int ARow, TRect R) {
    C->Font()->SetColor(StyledFontColor(StyleElements(), clBlack, sfPanelTextNormal));
    C->Brush()->SetStyle(bsSolid);
    const int g = GridLineWidth();
    if (ARow == 0) {
        static const char* const buttons[8] = {"", "<<", "<", "", "", "", ">", ">>"};
        if (ACol == 5) {
            R.Left -= ColWidths(3) + ColWidths(4) + 2 * g;
            const auto& names = FMonthShort ? MonthShort : MonthLong;
            PaintButton(C, R, std::string(names[FLanguage][Month()]) + " " + IntToStr(Year()));
        } else if (ACol >= 1 && ACol <= 7 && *buttons[ACol]) {
            PaintButton(C, R, buttons[ACol]);
        }
    } else if (ARow == 1) {
        if (ACol == 0) {
            R.Top -= RowHeights(0) + g;
            PaintButton(C, R, "#");
        } else {
            const int weekday = (int(F1stDayWeek) + ACol - 1) % 7;  // Monday 0
            C->Brush()->SetColor(FColorDayIdBg);
            C->Font()->SetColor(FColorDayIdFg);
            CenterText(C, R, WeekDayShort[FLanguage][weekday + 1]);
        }
    } else if (ACol == 0) {
        int y, m, d;
        DecodeDate(FDate, y, m, d);
        const TDateTime first = EncodeDate(y, m, 1) + 7 * (ARow - 2);
        int wy, wm, wd;
        DecodeDate(first, wy, wm, wd);  // year 0 beyond the last day the host knows
        C->Brush()->SetColor(FColorWknBg);
        C->Font()->SetColor(FColorWknFg);
        CenterText(C, R, wy > 0 ? IntToStr(WeekOfTheYear(first)) : std::string());
    } else {
        PaintDayCell(C, ACol, ARow, R);
    }
}

void TMiniCal::PaintButton(TCanvas* C, const TRect& R, const std::string& Text) {
    C->Brush()->SetColor(StyleActive(StyleElements(), seBorder)
                             ? StyleServices()->GetStyleColor(scButtonNormal)
                             : clBtnFace);
    CenterText(C, R, Text);
    if (FCtl3D) DrawButtonFrame(C, R);
}

void TMiniCal::DrawButtonFrame(TCanvas* C, const TRect& R) {
    const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
    TPen* pen = C->Pen();
    pen->SetWidth(1);
    pen->SetStyle(psSolid);
    pen->SetMode(pmCopy);
    pen->SetColor(0xFFFFFF);  // light outside at left and top
    C->MoveTo(l, b - 1);
    C->LineTo(l, t);
    C->LineTo(r, t);
    pen->SetColor(0x686868);  // dark outside at bottom and right, on the grid lines
    C->MoveTo(l, b);
    C->LineTo(r, b);
    C->LineTo(r, t);
    pen->SetColor(0x9CA0A5);  // shadow inside at bottom and right
    C->MoveTo(l + 1, b - 1);
    C->LineTo(r - 1, b - 1);
    C->LineTo(r - 1, t);
    pen->SetColor(0xE6E2E2);  // soft light inside at left and top
    C->MoveTo(l + 1, b - 2);
    C->LineTo(l + 1, t + 1);
    C->LineTo(r - 1, t + 1);
}

void TMiniCal::PaintDayCell(TCanvas* C, int ACol, int ARow, const TRect& R) {
    int y, m, sel;
    DecodeDate(FDate, y, m, sel);
    const int d = 7 * (ARow - 2) + FMonOfs + ACol - 1;
    const int days = DaysInMonth(y, m);
    C->Brush()->SetColor(FDayColors[(ACol - 1 + int(F1stDayWeek)) % 7]);
    if (d < 1 || d > days) {
        const int shown = d < 1 ? d + (m == 1 ? 31 : DaysInMonth(y, m - 1)) : d - days;
        C->Font()->SetColor(FColorInactMon);
        CenterText(C, R, IntToStr(shown));
        return;
    }
    C->Font()->SetColor(FColorActMon);
    std::string caption;
    const bool holiday = FIndicateHolid && CheckHoliday(y, m, d, caption);
    if (holiday) {
        C->Brush()->SetColor(FColorHdayBg);
        C->Font()->SetColor(FColorHdayFg);
    }
    if (d == sel) {
        C->Font()->SetColor(FColorSelFg);
        C->Brush()->SetColor(holiday ? MeanColor(FColorSelBg, FColorHdayBg) : FColorSelBg);
    }
    CenterText(C, R, IntToStr(d));
    if (!FMarkToday) return;
    int ty, tm, td;
    DecodeDate(kovo::Date(), ty, tm, td);
    if (ty != y || tm != m || td != d) return;
    C->Pen()->SetColor(FColorToday);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsClear);
    C->Ellipse(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
}

}  // namespace kovo
