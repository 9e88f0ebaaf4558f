// SPDX-License-Identifier: MIT
// The row editor: a dialog built at run time from the column formats, one label and one
// input control per data column, that writes the fields back into the row on OK.
//
// Decisions:
// - A column whose type is empty ("[]", "[#]") gets a text field, like "[s]".
// - A date or time that cannot be encoded ends the call with EConvertError before the
//   dialog shows; every control made so far is freed (a container form keeps only its own
//   components) and the row stays as it was. The message names the column and the reason.
// - A date picker shows, and OK writes back, the column's date format translated into the
//   host's FormatDateTime tokens, so a text written back reads again to the same value
//   (the date reader's "mm" is a minute and "tt" the am/pm marker, which FormatDateTime
//   writes differently).
// - After the call an own form is gone, so EditRowForm() and EditRowCancelButton() read
//   nullptr; a container form stays set until it is freed.
// - Esc in an own dialog is Cancel.
#include <memory>

#include "host/graphics/Bitmap.h"
#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"
#include "host/runtime/Utf8.h"
#include "host/ui/Form.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/DateTimePicker.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"
#include "numeric_entry/NumIO.h"
#include "report_list/DateReader.h"
#include "report_list/LeadingNumber.h"
#include "report_list/replist.h"

namespace kovo {

namespace {

const char* const NamePrefix = "runtime_rlre_";
constexpr int RowPitch = 25;       // vertical distance of the fields
constexpr int OwnFormMargin = 45;  // room for the buttons above the fields of an own form
constexpr int DefaultWidth = 200;  // field width when the format gives none
constexpr TColor ReadOnlyColor = TColor(0xE0E0E0);
constexpr TColor ReadOnlyTextColor = TColor(0x808080);

// A column format as the dialog reads it.
struct TEditFormat {
    std::string Type;       // the field type (letter and options), without "#"
    bool ReadOnly = false;  // "#" before the type
    int Width = DefaultWidth;
    std::string Rest;  // default value or list of items
    char Letter() const { return Type.empty() ? 's' : Type[0]; }
};

TEditFormat ReadEditFormat(std::string F) {
    TEditFormat f;
    f.Type = "s";
    const size_t open = F.find('['), close = F.find(']');
    if (open != std::string::npos && close != std::string::npos && open < close)
        f.Type = F.substr(open + 1, close - open - 1);
    if (!f.Type.empty() && f.Type[0] == '#') {
        f.ReadOnly = true;
        f.Type.erase(0, 1);
    }
    if (close != std::string::npos) F.erase(0, close + 1);
    const size_t wOpen = F.find('['), wClose = F.find(']');
    std::string width;
    if (wOpen != std::string::npos && wClose != std::string::npos && wOpen < wClose) {
        width = F.substr(wOpen + 1, wClose - wOpen - 1);
        F.erase(wOpen, wClose - wOpen + 1);
    }
    f.Width = LeadingNumber(width, 0);
    if (f.Width < 1) f.Width = DefaultWidth;
    f.Rest = F;
    return f;
}

// The items of a "c" or "l" list: every entry ends with "|" (one is added at the end).
std::vector<std::string> ListItems(std::string R) {
    if (R.empty() || R.back() != '|') R += '|';
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t bar = R.find('|'); bar != std::string::npos; bar = R.find('|', start)) {
        items.push_back(R.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

}  // namespace

int TReportListView::EditRowEntries(int Row, int PosLeft, int PosTop) {
    return EditRowEntriesIntern(Row, nullptr, PosLeft, PosTop, "Editing Row " + IntToStr(Row), "OK",
                                "Cancel");
}

int TReportListView::EditRowEntries(int Row, int PosLeft, int PosTop,
                                    const std::string& FormCaption, const std::string& ButOKCaption,
                                    const std::string& ButCancelCaption) {
    return EditRowEntriesIntern(Row, nullptr, PosLeft, PosTop, FormCaption, ButOKCaption,
                                ButCancelCaption);
}

int TReportListView::EditRowEntries(int Row, TForm* ContainerForm, int PosLeft, int PosTop) {
    return EditRowEntriesIntern(Row, ContainerForm, PosLeft, PosTop, "", "", "");
}

int TReportListView::EditRowEntriesIntern(int Row, TForm* ContainerForm, int PosLeft, int PosTop,
                                          const std::string& FormCaption,
                                          const std::string& ButOKCaption,
                                          const std::string& ButCancelCaption) {
    if (FContainerForm && !FOwnEditForm) FContainerForm->RemoveFreeNotification(this);
    FSBERCancel = nullptr;
    std::unique_ptr<TForm> ownForm;
    TForm* form = ContainerForm;
    int M = 0;
    if (!form) {
        ownForm = std::make_unique<TForm>(this);
        form = ownForm.get();
        form->SetBounds(PosLeft, PosTop, form->Width(), form->Height());
        PosLeft = 0;
        PosTop = 0;
        M = OwnFormMargin;
        form->SetKeyPreview(true);
        form->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState) {
            if (Key != VK_ESCAPE) return;
            Key = 0;
            EdRowCancelClick(Sender);
        };
    } else {
        form->FreeNotification(this);
    }
    FContainerForm = form;
    FOwnEditForm = ownForm != nullptr;

    // Frees the generated controls (and an own form) however the call ends.
    auto cleanUp = [&] {
        for (int i = form->ComponentCount() - 1; i >= 0; --i) {
            TComponent* c = form->Components(i);
            if (c->Name().find(NamePrefix) != std::string::npos) delete c;
        }
        if (ownForm) {
            ownForm.reset();
            FContainerForm = nullptr;
            FSBERCancel = nullptr;
            FOwnEditForm = false;
        }
    };

    const int columns = NrOfColumns();
    int result = mrCancel;
    try {
        int LW = 0;
        {
            TBitmap measure;
            measure.Canvas()->Font()->Assign(form->Font());
            for (int c = 1; c <= columns; ++c)
                LW = std::max(LW, measure.Canvas()->TextWidth(Header(c)));
        }
        LW += 8;

        int MW = 0;
        std::unique_ptr<TRLData> defaults;  // computes "rix" and "$pwd$" defaults
        auto defaultOf = [&](char Letter, const std::string& R) {
            if (!defaults) {
                defaults = std::make_unique<TRLData>(nullptr);
                defaults->SetNrOfColumns(1);
            }
            defaults->SetColumnFormat(1, std::string("[") + Letter + "][]" + R);
            return defaults->GetCellDefaultValue(1, Row);
        };

        for (int c = 1; c <= columns; ++c) {
            const int y = RowPitch * (c - 1);
            std::string F = ColumnFormat(c);
            if (OnRequestEditFormat) OnRequestEditFormat(this, c, Row, F);
            const TEditFormat fmt = ReadEditFormat(F);
            MW = std::max(MW, fmt.Width);
            const std::string n = IntToStr(c);

            auto* label = new TLabel(form);
            try {
                label->SetName(NamePrefix + std::string("Label") + n);
            } catch (...) {
                delete label;
                throw;
            }
            label->SetTag(c);
            label->SetParent(form);
            label->SetAutoSize(false);
            label->SetBounds(PosLeft + 8, M + y + PosTop + 3, LW, label->Height());
            label->SetAlignment(taRightJustify);
            label->SetCaption(Utf8Truncate(Header(c) + ":", NameStrLength + 1));

            const std::string V = GetElem(c, Row);
            const std::string& R = fmt.Rest;
            const std::string lowerR = LowerCase(R);
            TWinControl* control = nullptr;
            // Named at once, so that the cleanup finds it whatever happens next.
            auto make = [&](auto* Made, const char* Kind) {
                try {
                    Made->SetName(NamePrefix + std::string(Kind) + n);
                } catch (...) {
                    delete Made;  // the name is taken in a container form
                    throw;
                }
                control = Made;
                return Made;
            };
            switch (fmt.Letter()) {
                case 's': {
                    auto* edit = make(new TEdit(form), "Edit");
                    edit->SetText(!V.empty()                                  ? V
                                  : lowerR.find("$pwd$") != std::string::npos ? defaultOf('s', R)
                                                                              : R);
                    break;
                }
                case 'c':
                case 'l': {
                    auto* box = make(new TComboBox(form), "CBox");
                    box->SetStyle(fmt.Letter() == 'c' ? csDropDown : csDropDownList);
                    const std::vector<std::string> items = ListItems(R);
                    for (const std::string& item : items) box->Items()->Add(item);
                    const size_t colon = fmt.Type.find(':');
                    if (colon != std::string::npos)
                        box->SetDropDownCount(LeadingNumber(fmt.Type, colon + 1));
                    if (fmt.Letter() == 'c') {
                        box->SetText(V);
                    } else {
                        int index = -1;
                        for (size_t i = 0; i < items.size() && index < 0; ++i)
                            if (items[i] == V) index = int(i);
                        box->SetItemIndex(index);
                    }
                    break;
                }
                case 'd': {
                    auto* picker = make(new TDateTimePicker(form), "DtPick");
                    const std::string D = fmt.Type.substr(1);
                    const std::string& source = !V.empty() ? V : R;
                    if (!source.empty()) {
                        try {
                            picker->SetDateTime(ReadDateByFormat(source, D).Value);
                        } catch (EConvertError& e) {
                            throw EConvertError(
                                "Component \"" + Name() + "\": the date of field \"" + Header(c) +
                                "\" (column " + n + ") cannot be shown: " + e.Message());
                        }
                    }
                    picker->SetFormat(DateFormatForHost(D));
                    break;
                }
                case 'e':
                case 'f':
                case 'h':
                case 'i': {
                    auto* num = make(new TNumIO(form), "NumIO");
                    num->SetRangeLow(-1.7e308);
                    num->SetRangeHigh(1.7e308);
                    const char L = fmt.Letter();
                    num->SetInputFormat(L == 'e'   ? itDynamic
                                        : L == 'f' ? itFloat
                                        : L == 'h' ? itHex
                                                   : itInt);
                    num->SetText(!V.empty()                                ? V
                                 : lowerR.find("rix") != std::string::npos ? defaultOf(L, R)
                                                                           : R);
                    break;
                }
                default:
                    break;
            }
            if (!control) continue;
            control->SetTag(c);
            control->SetParent(form);
            control->SetBounds(LW + PosLeft + 12, y + M + PosTop, fmt.Width, control->Height());
            if (fmt.ReadOnly) {
                control->SetEnabled(false);
                control->SetColor(ReadOnlyColor);
                control->Font()->SetColor(ReadOnlyTextColor);
            } else {
                control->OnKeyPress = [this](TObject* Sender, char32_t& Key) {
                    EdRowKeyPress(Sender, Key);
                };
            }
        }

        const int E = MW + LW;
        if (ownForm) {
            form->SetBounds(form->Left(), form->Top(), E + 28, columns * RowPitch + M + 38);
            form->SetBorderStyle(bsDialog);
            auto* cancel = new TSpeedButton(form);
            cancel->SetParent(form);
            cancel->SetBounds(E - 69, 4, 81, 29);
            cancel->SetCaption(ButCancelCaption);
            cancel->OnClick = [this](TObject* Sender) { EdRowCancelClick(Sender); };
            FSBERCancel = cancel;
            auto* ok = new TSpeedButton(form);
            ok->SetParent(form);
            ok->SetBounds(E - 154, 4, 81, 29);
            ok->SetCaption(ButOKCaption);
            ok->OnClick = [this](TObject* Sender) { EdRowOKClick(Sender); };
        } else {
            if (form->Width() < E + 28) form->SetWidth(E + 28);
            if (form->Height() < columns * RowPitch + 38) form->SetHeight(columns * RowPitch + 38);
        }
        form->SetCaption(FormCaption);
        result = form->ShowModal();

        if (result == mrOk) {
            SetSuppressPaint(true);
            for (int i = 0; i < form->ComponentCount(); ++i) {
                TComponent* comp = form->Components(i);
                const std::string& name = comp->Name();
                const int col = int(comp->Tag());
                auto* control = dynamic_cast<TControl*>(comp);
                if (!control) continue;
                if (name.find("runtime_rlre_Edit") != std::string::npos ||
                    name.find("runtime_rlre_NumIO") != std::string::npos ||
                    name.find("runtime_rlre_CBox") != std::string::npos) {
                    SetElem(col, Row, Utf8Truncate(control->Text(), CellTextLength));
                } else if (name.find("runtime_rlre_DtPick") != std::string::npos) {
                    if (auto* picker = dynamic_cast<TDateTimePicker*>(comp))
                        SetElem(col, Row, FormatDateTime(picker->Format(), picker->DateTime()));
                }
            }
            SetSuppressPaint(false);
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return result;
}

void TReportListView::EdRowOKClick(TObject*) {
    if (!FContainerForm) return;
    FContainerForm->Close();
    FContainerForm->SetModalResult(mrOk);
}

void TReportListView::EdRowCancelClick(TObject*) {
    if (!FContainerForm) return;
    FContainerForm->Close();
    FContainerForm->SetModalResult(mrCancel);
}

void TReportListView::EdRowKeyPress(TObject* Sender, char32_t& Key) {
    if (Key == 13) {
        Key = 0;
        EdRowOKClick(Sender);
    }
}

void TReportListView::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomDrawGrid::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FContainerForm) {
        FContainerForm = nullptr;
        FOwnEditForm = false;
    }
    if (AComponent == FSBERCancel) FSBERCancel = nullptr;
}

}  // namespace kovo
