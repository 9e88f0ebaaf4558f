// SPDX-License-Identifier: MIT
// The "Table editor" page: a measurement log of 300 samples in a numeric table editor, with
// row and column names, the attribute column and row, a categorical "Phase" column, cells
// marked A (above the temperature limit), B (pressure outliers) or both, and empty and
// not-a-number cells. A second click on a cell edits it (a pick list in "Phase"), a right
// click opens the data or the heading menu, a right click on the corner the comment. Beside
// it: the decimal places of the current column, switches for the attribute column and row,
// and the text that the menu's Copy put on the clipboard.
#include <cmath>
#include <random>
#include <string>

#include "Page.h"
#include "host/runtime/SysUtils.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/Clipboard.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/Memo.h"
#include "host/ui/controls/SpeedButton.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

constexpr int kSamples = 300;

void FillLog(TNTabEd* Ed) {
    Ed->SetSuppressPaint(true);
    Ed->Redimension(6, kSamples);
    Ed->SetNumWidth(4);
    const char* names[] = {"Time (s)",     "Temp (degC)", "Pressure (Pa)",
                           "Flow (l/min)", "Phase",       "Rel. dev."};
    const int decimals[] = {1, 2, 0, 3, 0, -1};
    const uint8_t attribs[] = {0, 1, 1, 2, 9, 3};
    for (int c = 1; c <= 6; ++c) {
        Ed->SetColName(c, names[c - 1]);
        Ed->SetDecPlaces(c, decimals[c - 1]);
        Ed->SetColAttrib(c, attribs[c - 1]);
    }
    Ed->Data->SetMScaleType(5, mstNominal);
    Ed->Data->SetNominalID(5, 1, "heat");
    Ed->Data->SetNominalID(5, 2, "hold");
    Ed->Data->SetNominalID(5, 3, "cool");
    std::mt19937 rng(4242);
    std::normal_distribution<double> noise(0.0, 1.0);
    // Cycles of 21 samples: 8 heating, 6 holding, 7 cooling.
    for (int r = 1; r <= kSamples; ++r) {
        const int k = (r - 1) % 21;
        const int phase = k < 8 ? 1 : (k < 14 ? 2 : 3);
        const double temp = phase == 1   ? 25.0 + 7.5 * k
                            : phase == 2 ? 85.0 + 0.8 * noise(rng)
                                         : 85.0 - 8.5 * (k - 13);
        const double dev = noise(rng);
        const double pressure = 101325.0 + 40.0 * temp + 250.0 * dev;
        const double flow = 3.2 + 0.4 * std::sin(r * 0.7) + 0.05 * noise(rng);
        Ed->SetRowName(r, Format("S-%.3d", r));
        Ed->SetRowAttrib(r, uint8_t(1 + (r - 1) / 21));
        Ed->SetElem(1, r, 2.5 * r);
        Ed->SetElem(2, r, temp);
        Ed->SetElem(3, r, pressure);
        Ed->SetElem(4, r, flow);
        Ed->SetElem(5, r, phase);
        Ed->SetElem(6, r, 2.5e-3 * dev);
        if (flow > 3.55) Ed->SetElemMarkedA(4, r, true);
        if (std::fabs(dev) > 1.5) Ed->SetElemMarkedB(3, r, true);
    }
    // A sample where both limits tripped, missing readings and a sensor fault.
    Ed->SetElemMarkedA(3, 9, true);
    Ed->SetElemMarkedB(3, 9, true);
    for (int r : {4, 17, 18, 140}) Ed->SetIsEmpty(4, r, true);
    for (int r : {6, 95}) Ed->SetCellState(2, r, cstNaN);
    Ed->SetComment("Batch 7, line 2: heating, holding and cooling of one charge.");
    Ed->SetSuppressPaint(false);
}

void BuildTableEditorPage(TWinControl* Parent) {
    auto* title = new TLabel(Parent);
    title->SetParent(Parent);
    title->SetBounds(10, 8, 680, 16);
    title->SetCaption(
        "Red: mark A, blue: mark B, violet: both. Click twice to type, right-click for menus.");

    auto* ed = new TNTabEd(Parent);
    ed->SetParent(Parent);
    ed->SetBounds(10, 28, 680, 580);
    FillLog(ed);
    ed->SetAttribColVisible(true);
    ed->SetColWidths(0, 64);
    for (int c = 1; c <= 6; ++c) ed->AutoColWidth(c, true, 4);
    ed->SetSelection(TGridRect{3, 4, 4, 8});  // data columns 2..3, rows 3..7

    auto* dpLabel = new TLabel(Parent);
    dpLabel->SetParent(Parent);
    dpLabel->SetBounds(706, 28, 190, 16);
    dpLabel->SetCaption("Decimal places, current column");
    auto* dp = new TComboBox(Parent);
    dp->SetParent(Parent);
    dp->SetBounds(706, 48, 180, 24);
    dp->SetStyle(csDropDownList);
    dp->SetDropDownCount(12);
    dp->Items()->Add("-1: scientific");
    for (int d = 0; d <= 10; ++d) dp->Items()->Add(IntToStr(d));

    auto* rowAttr = new TSpeedButton(Parent);
    rowAttr->SetParent(Parent);
    rowAttr->SetBounds(706, 90, 180, 26);
    rowAttr->SetCaption("Attribute column");
    rowAttr->SetGroupIndex(1);
    rowAttr->SetAllowAllUp(true);
    rowAttr->SetDown(ed->AttribRowVisible());
    auto* colAttr = new TSpeedButton(Parent);
    colAttr->SetParent(Parent);
    colAttr->SetBounds(706, 122, 180, 26);
    colAttr->SetCaption("Attribute row");
    colAttr->SetGroupIndex(2);
    colAttr->SetAllowAllUp(true);
    colAttr->SetDown(ed->AttribColVisible());

    auto* where = new TLabel(Parent);
    where->SetParent(Parent);
    where->SetBounds(706, 166, 190, 60);

    // The current column is the left column of the selection.
    auto currentColumn = [ed] { return ed->Selection().Left - (ed->AttribRowVisible() ? 1 : 0); };
    auto showCurrent = [ed, dp, where, currentColumn](TObject*) {
        const int c = currentColumn();
        dp->SetItemIndex(c >= 1 && c <= ed->NrOfColumns() ? ed->GetDecPlaces(c) + 1 : -1);
        where->SetCaption("Column " + IntToStr(c) + ": " + ed->GetColName(c));
    };
    auto* clipLabel = new TLabel(Parent);
    clipLabel->SetParent(Parent);
    clipLabel->SetBounds(706, 232, 190, 16);
    clipLabel->SetCaption("Text of Copy (data menu)");
    auto* clip = new TMemo(Parent);
    clip->SetParent(Parent);
    clip->SetBounds(706, 252, 186, 356);
    clip->SetReadOnly(true);
    clip->SetWordWrap(false);
    clip->SetScrollBars(ssBoth);
    // The menu's Copy shows its text here as well.
    TMenuItem* copy = ed->DataPopupMenu()->FindItem("DIt7");
    copy->OnClick = [ed, clip](TObject* Sender) {
        ed->PopupMenuClickCopy(Sender);
        clip->SetText(Clipboard()->AsText());
    };
    ed->SetClipboardUseFullPrec(false);  // the columns' own decimals
    const TGridRect sel = ed->Selection();
    clip->SetText(ed->ClipText(sel.Left - 1, sel.Top - 1, sel.Right - 1, sel.Bottom - 1));
    ed->OnClick = showCurrent;
    ed->OnSelectionChanged = showCurrent;
    showCurrent(nullptr);
    dp->OnChange = [ed, dp, currentColumn](TObject*) {
        if (dp->ItemIndex() >= 0) ed->SetDecPlaces(currentColumn(), dp->ItemIndex() - 1);
    };
    rowAttr->OnClick = [ed, rowAttr](TObject*) { ed->SetAttribRowVisible(rowAttr->Down()); };
    colAttr->OnClick = [ed, colAttr](TObject*) { ed->SetAttribColVisible(colAttr->Down()); };
}

gallery::TPageRegistration registration("Table editor", 17, BuildTableEditorPage);

}  // namespace
