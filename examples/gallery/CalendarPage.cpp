// The "Calendar" page: an English month calendar whose weeks start on Sunday, at today's
// date, and a German one whose weeks start on Monday, in a May with five holidays. Each has
// holidays of its own added; a label under each names the selected date, and a hint box
// follows the mouse over a holiday with its name.
#include <string>

#include "Page.h"
#include "calendar/MiniCal.h"
#include "host/runtime/DateUtils.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/Label.h"

using namespace kovo;

namespace {

TLabel* MakeLabel(TWinControl* Parent, int X, int Y, int W, const std::string& Text) {
    auto* label = new TLabel(Parent);
    label->SetParent(Parent);
    label->SetAutoSize(false);
    label->SetBounds(X, Y, W, 18);
    label->SetCaption(Text);
    return label;
}

// The selected date and, when it is a holiday, its name.
void ShowSelection(TMiniCal* Cal, TLabel* Label) {
    std::string text = "Selected: " + FormatDateTime("dddd, d mmmm yyyy", Cal->Date());
    std::string caption;
    if (Cal->CheckHoliday(Cal->Year(), Cal->Month(), Cal->Day(), caption))
        text += "  (" + caption + ")";
    Label->SetCaption(text);
}

// The hint box beside the mouse: the name of the holiday under it, hidden elsewhere.
void PointAt(TMiniCal* Cal, TLabel* Hint, int X, int Y) {
    const TGridCoord cell = Cal->MouseCoord(X, Y);
    int y, m, d;
    std::string caption;
    if (!Cal->IndicateHolidays() || !Cal->CellDate(cell.X, cell.Y, y, m, d) || m != Cal->Month() ||
        !Cal->CheckHoliday(y, m, d, caption)) {
        Hint->Hide();
        return;
    }
    Hint->SetCaption(" " + caption + " ");
    const int b = Cal->BorderWidth();
    Hint->SetLeft(Cal->Left() + b + X + 10);
    Hint->SetTop(Cal->Top() + b + Y + 18);
    Hint->Show();
    Hint->BringToFront();
}

TMiniCal* MakeCalendar(TWinControl* Parent, int X, int Y, int W, int H, TLabel*& Selection) {
    auto* cal = new TMiniCal(Parent);
    cal->SetParent(Parent);
    cal->SetBounds(X, Y, W, H);
    Selection = MakeLabel(Parent, X, Y + H + 8, W + 60, "");
    TLabel* label = Selection;
    cal->OnChange = [cal, label](TObject*) { ShowSelection(cal, label); };
    return cal;
}

void BuildCalendarPage(TWinControl* Parent) {
    MakeLabel(Parent, 10, 8, 860,
              "Month calendar: a click picks a day (a grey one switches the "
              "month); << < > >> step by year and month, # goes to today");

    TLabel* englishSel = nullptr;
    TMiniCal* english = MakeCalendar(Parent, 10, 40, 400, 260, englishSel);
    english->SetFirstDayOfWeek(dwSun);
    english->SetShowMonthShort(false);
    english->AddRepeatHoliday(14, 2, "Valentine's Day");
    english->AddRepeatHoliday(4, 7, "Independence Day");
    english->AddRepeatHoliday(31, 10, "Halloween");
    // One holiday of this very month, so the picture always shows an added one.
    english->AddHoliday(12, english->Month(), english->Year(), "Gallery open day");
    ShowSelection(english, englishSel);
    MakeLabel(Parent, 10, 330, 400, "English, week from Sunday, today circled");

    TLabel* germanSel = nullptr;
    TMiniCal* german = MakeCalendar(Parent, 460, 40, 330, 210, germanSel);
    german->SetLanguage(lgGerman);
    german->SetFirstDayOfWeek(dwMon);
    german->AddRepeatHoliday(3, 10, "Tag der Deutschen Einheit");
    german->AddHoliday(24, 5, 2024, "Betriebsausflug");
    german->SetDate(EncodeDate(2024, 5, 30));  // Fronleichnam: selected and a holiday
    MakeLabel(Parent, 460, 280, 400, "German, week from Monday, May 2024");

    auto* hint = new TLabel(Parent);
    hint->SetParent(Parent);
    hint->SetColor(clInfoBk);
    hint->SetTransparent(false);
    hint->Font()->SetColor(clInfoText);
    hint->Hide();
    for (TMiniCal* cal : {english, german}) {
        cal->OnMouseMove = [cal, hint](TObject*, TShiftState, int X, int Y) {
            PointAt(cal, hint, X, Y);
        };
        cal->OnMouseLeave = [hint](TObject*) { hint->Hide(); };
    }
    // Until the mouse comes, the hint shows what pointing at Ascension Day gives.
    const TRect ascension = german->CellRect(4, 3);
    PointAt(german, hint, ascension.Left + 6, ascension.Top + 6);

    MakeLabel(Parent, 10, 370, 860,
              "Holidays in colour: eight fixed ones in the chosen language, the ones that follow "
              "Easter, and the program's own");
    MakeLabel(Parent, 10, 390, 860,
              "(Valentine's Day, Independence Day, Halloween and a gallery day above; German "
              "Unity Day and a one-off outing in May 2024 beside it).");
}

gallery::TPageRegistration registration("Calendar", 55, BuildCalendarPage);

}  // namespace
