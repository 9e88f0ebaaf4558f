// SPDX-License-Identifier: MIT
// The "Calendar" page: an English month calendar whose weeks start on Sunday, at today's
// date, a German one whose weeks start on Monday, in a May with five holidays, and one
// without a language, with flat buttons. The first two have holidays of their own added; a
// label under each names the selected date, a hint box follows the mouse over a holiday
// with its name, and two lists change the English one's language and first weekday.
#include <string>

#include "Page.h"
#include "calendar/MiniCal.h"
#include "host/runtime/DateUtils.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/ComboBox.h"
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

// The selected date and, when it is a holiday, its name: the calendar's own hint.
void ShowSelection(TMiniCal* Cal, TLabel* Label) {
    std::string text = "Selected: " + FormatDateTime("dddd, d mmmm yyyy", Cal->Date());
    if (!Cal->Hint().empty()) text += "  (" + Cal->Hint() + ")";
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

    // A third at its initial size: numbered names and captions, flat buttons.
    auto* neutral = new TMiniCal(Parent);
    neutral->SetParent(Parent);
    neutral->SetLeft(460);
    neutral->SetTop(330);
    neutral->SetLanguage(lgNeutral);
    neutral->SetFirstDayOfWeek(dwWed);
    neutral->SetCtl3D(false);
    neutral->SetDate(EncodeDate(2025, 4, 21));  // Easter Monday, "E+1"
    MakeLabel(Parent, 460, 520, 420, "No language: numbered names, week from Wednesday, flat");
    TLabel* neutralSel = MakeLabel(Parent, 460, 540, 420, "");
    neutral->OnChange = [neutral, neutralSel](TObject*) { ShowSelection(neutral, neutralSel); };
    ShowSelection(neutral, neutralSel);

    // The English calendar's language and first weekday. A new language brings the eight
    // fixed holidays of that language and drops the added ones.
    MakeLabel(Parent, 10, 380, 190, "Language (left calendar)");
    auto* language = new TComboBox(Parent);
    language->SetParent(Parent);
    language->SetBounds(10, 400, 180, 24);
    language->SetStyle(csDropDownList);
    for (const char* n : {"none (numbered)", "English", "German", "French", "Spanish"})
        language->Items()->Add(n);
    language->SetItemIndex(int(lgEnglish));
    language->OnChange = [language, english, englishSel](TObject*) {
        if (language->ItemIndex() < 0) return;
        english->SetLanguage(TLanguage(language->ItemIndex()));
        ShowSelection(english, englishSel);
    };
    MakeLabel(Parent, 210, 380, 190, "Week starts on");
    auto* first = new TComboBox(Parent);
    first->SetParent(Parent);
    first->SetBounds(210, 400, 180, 24);
    first->SetStyle(csDropDownList);
    for (const char* n :
         {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        first->Items()->Add(n);
    first->SetItemIndex(int(dwSun));
    first->OnChange = [first, english](TObject*) {
        if (first->ItemIndex() >= 0) english->SetFirstDayOfWeek(TDayOfWeek(first->ItemIndex()));
    };

    MakeLabel(Parent, 10, 450, 420, "Holidays in colour: eight fixed ones in the language,");
    MakeLabel(Parent, 10, 470, 420, "the six that follow Easter, and the program's own:");
    MakeLabel(Parent, 10, 490, 420, "Valentine's Day, Independence Day, Halloween and a");
    MakeLabel(Parent, 10, 510, 420, "gallery day on the left; German Unity Day and a one-off");
    MakeLabel(Parent, 10, 530, 420, "outing in May 2024 on the right.");
}

gallery::TPageRegistration registration("Calendar", 55, BuildCalendarPage);

}  // namespace
