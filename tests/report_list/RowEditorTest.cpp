// SPDX-License-Identifier: MIT
// The row editor dialog played through the headless modal handler: its layout, the field
// kinds the column formats make, OK, Enter, Esc and Cancel, the write-back, container
// forms, and the cleanup after a date that cannot be shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "host/runtime/DateUtils.h"
#include "host/runtime/Exceptions.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/controls/ComboBox.h"
#include "host/ui/controls/DateTimePicker.h"
#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"
#include "numeric_entry/NumIO.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

// Each test builds a three-column, eight-row view named "Orders" here. It then installs a scripted
// user with User and calls EditRowEntries, which shows the dialog through the headless modal
// handler.
struct RowEditorFixture : ::testing::Test {
    std::unique_ptr<TReportListView> view;
    // Counts how often the modal handler ran, so a test can check that the dialog was shown
    // exactly once, or never.
    int handlerCalls = 0;

    void SetUp() override {
        Headless::Instance();
        view = std::make_unique<TReportListView>(nullptr);
        view->SetName("Orders");
        view->SetBounds(0, 0, 400, 300);
        view->SetNrOfColumns(3);
        view->SetNrOfRows(8);
        view->SetHeader(1, "Name");
        view->SetHeader(2, "Date");
        view->SetHeader(3, "Count");
        // Column 1 becomes a plain TEdit, column 2 a 120-wide date picker showing yyyy-MM-dd, and
        // column 3 a disabled 60-wide integer field. Its default is the row index in three digits:
        // row 7 shows "007", row 2 "002" and row 9 "009".
        view->SetColumnFormat(1, "[s]");
        view->SetColumnFormat(2, "[dyyyy-MM-dd][120]");
        view->SetColumnFormat(3, "[#i][60]rix3");
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the view goes and before the
        // next test installs its own.
        Headless::SetModalHandler(nullptr);
        view.reset();
    }
    // Plays the user on the dialog's form.
    void User(std::function<void(TForm*)> Play) {
        // The handler gets the object being shown; it must be a form, and the view must already
        // report it as EditRowForm while it is shown. The ASSERT only leaves the lambda, so Play
        // is skipped for a non-form.
        Headless::SetModalHandler([this, Play](TObject* Subject) {
            ++handlerCalls;
            auto* form = dynamic_cast<TForm*>(Subject);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(view->EditRowForm(), form);
            Play(form);
        });
    }
    // A missing name or a component of another type records a failure naming the field and returns
    // null.
    template <class T>
    static T* Field(TForm* F, const std::string& Name) {
        auto* c = dynamic_cast<T*>(F->FindComponent(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    // Selecting everything first makes the typed text replace the field's content instead of being
    // added to it.
    static void TypeInto(TForm* F, TCustomEdit* E, const std::string& Text) {
        E->SetFocus();
        E->SelectAll();
        Headless::TypeText(F, Text);
    }
    // Buttons are found by caption, because the captions are what the tests pass to
    // EditRowEntries.
    static TSpeedButton* Button(TForm* F, const std::string& Caption) {
        for (int i = 0; i < F->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(F->Components(i)))
                if (b->Caption() == Caption) return b;
        ADD_FAILURE() << "no button " << Caption;
        return nullptr;
    }
    // Counts the generated controls, which carry the "runtime_rlre_" prefix; labels and field
    // controls both count.
    static int GeneratedCount(TComponent* Owner) {
        int n = 0;
        for (int i = 0; i < Owner->ComponentCount(); ++i)
            n += Owner->Components(i)->Name().find("runtime_rlre_") != std::string::npos;
        return n;
    }
};

}  // namespace

// The label column is as wide as the widest header plus 8, and E adds the default field width of
// 200. For example, with a widest header of 32 pixels, LW is 40 and E is 240, so the form is 268
// wide and 3 * 25 + 83 = 158 high.
TEST_F(RowEditorFixture, OwnFormLayoutOfThreeColumns) {
    TBitmap measure;
    int widest = 0;
    for (const char* s : {"Name", "Date", "Count"})
        widest = std::max(widest, measure.Canvas()->TextWidth(s));
    const int LW = widest + 8, E = 200 + LW;
    User([&](TForm* f) {
        EXPECT_EQ(f->Left(), 30);
        EXPECT_EQ(f->Top(), 40);
        EXPECT_EQ(f->Width(), E + 28);
        EXPECT_EQ(f->Height(), 3 * 25 + 83);
        // With no caption given, the caption names the edited row.
        EXPECT_EQ(f->Caption(), "Editing Row 7");
        EXPECT_EQ(f->BorderStyle(), bsDialog);
        const char* captions[] = {"Name:", "Date:", "Count:"};
        const char* kinds[] = {"Edit", "DtPick", "NumIO"};
        const int widths[] = {200, 120, 60};
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            auto* l = Field<TLabel>(f, "runtime_rlre_Label" + std::to_string(c));
            EXPECT_EQ(l->Caption(), captions[c - 1]);
            EXPECT_EQ(l->Alignment(), taRightJustify);
            EXPECT_FALSE(l->AutoSize());
            EXPECT_EQ(l->Left(), 8);
            EXPECT_EQ(l->Width(), LW);
            // Fields are stacked 25 apart from top 45, and each label sits 3 lower than its field
            // so the texts line up; Tag holds the column number.
            EXPECT_EQ(l->Top(), 45 + 25 * (c - 1) + 3);
            EXPECT_EQ(l->Tag(), c);
            auto* ctl =
                Field<TControl>(f, std::string("runtime_rlre_") + kinds[c - 1] + std::to_string(c));
            EXPECT_EQ(ctl->Left(), LW + 12);
            EXPECT_EQ(ctl->Top(), 45 + 25 * (c - 1));
            EXPECT_EQ(ctl->Width(), widths[c - 1]);
            EXPECT_EQ(ctl->Tag(), c);
        }
        auto* count = Field<TNumIO>(f, "runtime_rlre_NumIO3");
        // A read-only column keeps its control but disables it and greys its colours.
        EXPECT_FALSE(count->Enabled());
        EXPECT_EQ(count->Color(), TColor(0xE0E0E0));
        EXPECT_EQ(count->Font()->Color(), TColor(0x808080));
        EXPECT_EQ(count->Text(), "007");
        EXPECT_EQ(count->InputFormat(), itInt);
        EXPECT_TRUE(Field<TEdit>(f, "runtime_rlre_Edit1")->Enabled());
        TSpeedButton* ok = Button(f, "OK");
        TSpeedButton* cancel = Button(f, "Cancel");
        EXPECT_EQ(view->EditRowCancelButton(), cancel);
        // Cancel sits 69 left of E and OK 85 further left, which is Cancel's 81 width plus a 4
        // gap. With E = 240 that gives Cancel at 171..252 and OK at 86..167, both 29 high at top
        // 4.
        EXPECT_EQ(cancel->BoundsRect(), (TRect{E - 69, 4, E - 69 + 81, 4 + 29}));
        EXPECT_EQ(ok->BoundsRect(), (TRect{E - 154, 4, E - 154 + 81, 4 + 29}));
        Headless::Click(cancel, 10, 10);
    });
    // The own form and its children must be gone after the call, so the view's component count is
    // the same as before it, and both accessors are reset.
    const int componentsBefore = view->ComponentCount();
    EXPECT_EQ(view->EditRowEntries(7, 30, 40), mrCancel);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(view->GetElem(3, 7), "");  // Cancel writes nothing
    EXPECT_EQ(view->ComponentCount(), componentsBefore);
    EXPECT_EQ(view->EditRowForm(), nullptr);
    EXPECT_EQ(view->EditRowCancelButton(), nullptr);
}

// Enter in an edit closes the dialog as OK, and every field of the row is written back.
TEST_F(RowEditorFixture, EnterInAFieldWritesTheRowBack) {
    view->SetElem(1, 2, "Ann");
    view->SetElem(2, 2, "2021-11-05");
    User([&](TForm* f) {
        auto* name = Field<TEdit>(f, "runtime_rlre_Edit1");
        EXPECT_EQ(name->Text(), "Ann");
        auto* date = Field<TDateTimePicker>(f, "runtime_rlre_DtPick2");
        EXPECT_EQ(date->DateTime(), EncodeDate(2021, 11, 5));
        EXPECT_EQ(date->Text(), "2021-11-05");
        // The picker is changed directly, so the new date reaches the cell only through the
        // write-back in the column's yyyy-MM-dd format.
        date->SetDateTime(EncodeDate(2022, 1, 9));
        TypeInto(f, name, "Bob");
        Headless::PressKey(f, VK_RETURN);
    });
    int changes = 0;
    view->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(view->EditRowEntries(2, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(1, 2), "Bob");
    EXPECT_EQ(view->GetElem(2, 2), "2022-01-09");
    EXPECT_EQ(view->GetElem(3, 2), "002");  // a read-only field is written back too
    EXPECT_EQ(view->GetElem(1, 3), "");     // other rows untouched
}

TEST_F(RowEditorFixture, OkButtonEscAndCancel) {
    view->SetElem(1, 1, "Ann");
    User([&](TForm* f) {
        TypeInto(f, Field<TEdit>(f, "runtime_rlre_Edit1"), "Bob");
        Headless::Click(Button(f, "Save"), 10, 10);
    });
    // The extra arguments set the caption and the captions of the OK and Cancel buttons.
    EXPECT_EQ(view->EditRowEntries(1, 0, 0, "Edit it", "Save", "Drop"), mrOk);
    EXPECT_EQ(view->GetElem(1, 1), "Bob");

    User([&](TForm* f) {
        EXPECT_EQ(f->Caption(), "Editing Row 1");
        TypeInto(f, Field<TEdit>(f, "runtime_rlre_Edit1"), "Cid");
        Headless::PressKey(f, VK_ESCAPE);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrCancel);
    EXPECT_EQ(view->GetElem(1, 1), "Bob");

    User([&](TForm* f) {
        TypeInto(f, Field<TEdit>(f, "runtime_rlre_Edit1"), "Dan");
        Headless::Click(Button(f, "Drop"), 10, 10);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0, "Edit it", "Save", "Drop"), mrCancel);
    EXPECT_EQ(view->GetElem(1, 1), "Bob");

    // Without a handler the dialog is never answered, which counts as Cancel, so nothing is
    // written.
    Headless::SetModalHandler(nullptr);  // nobody answers: cancelled
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrCancel);
    EXPECT_EQ(view->GetElem(1, 1), "Bob");
}

TEST_F(RowEditorFixture, ComboItemsAndDropDownCounts) {
    // ":5" sets the drop-down count of the editable combo that "c" makes. "l" makes a fixed list,
    // where an empty entry between two "|" stays an entry of its own.
    view->SetColumnFormat(1, "[c:5]red|green|blue");
    view->SetColumnFormat(2, "[l]red||blue");
    view->SetColumnFormat(3, "[l:12][80]one|two|");
    view->SetElem(1, 1, "purple");
    view->SetElem(2, 1, "blue");
    view->SetElem(3, 1, "three");
    User([&](TForm* f) {
        auto* c1 = Field<TComboBox>(f, "runtime_rlre_CBox1");
        // The cell text "purple" is not an item, yet it is kept as the combo's text and written
        // back unchanged.
        EXPECT_EQ(c1->Style(), csDropDown);
        ASSERT_EQ(c1->Items()->Count(), 3);
        EXPECT_EQ(c1->Items()->Strings(0), "red");
        EXPECT_EQ(c1->Items()->Strings(2), "blue");
        EXPECT_EQ(c1->DropDownCount(), 5);
        EXPECT_EQ(c1->Text(), "purple");  // any text in an editable combo
        auto* c2 = Field<TComboBox>(f, "runtime_rlre_CBox2");
        EXPECT_EQ(c2->Style(), csDropDownList);
        ASSERT_EQ(c2->Items()->Count(), 3);
        EXPECT_EQ(c2->Items()->Strings(1), "");
        // "blue" is the third item, so the list opens with index 2.
        EXPECT_EQ(c2->ItemIndex(), 2);
        EXPECT_EQ(c2->DropDownCount(), 8);  // the box's own count without ":"
        EXPECT_EQ(c2->Width(), 200);
        auto* c3 = Field<TComboBox>(f, "runtime_rlre_CBox3");
        EXPECT_EQ(c3->Items()->Count(), 2);  // the closing "|" adds no entry
        // With no match the list has no selection, and the write-back then gives an empty cell.
        EXPECT_EQ(c3->ItemIndex(), -1);      // "three" is not in the list
        EXPECT_EQ(c3->DropDownCount(), 12);
        EXPECT_EQ(c3->Width(), 80);
        c2->SetItemIndex(0);
        c1->SetFocus();
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(1, 1), "purple");
    EXPECT_EQ(view->GetElem(2, 1), "red");
    EXPECT_EQ(view->GetElem(3, 1), "");
}

TEST_F(RowEditorFixture, FieldKindsWidthsAndDefaults) {
    view->SetNrOfColumns(8);
    // An empty type makes a text edit, "#" a disabled edit and "x" a label with no field. A width
    // that is not a number or is negative keeps the 200 default, while " 90" is read as 90.
    const char* formats[] = {"[]abc",    "[#]",     "[x]zzz",      "[s][abc]$PWD$ 8",
                             "[s][ 90]", "[f]rix2", "[h][-4]rix4", "[dHH:mm]08:30"};
    for (int c = 1; c <= 8; ++c) view->SetColumnFormat(c, formats[c - 1]);
    User([&](TForm* f) {
        EXPECT_EQ(Field<TEdit>(f, "runtime_rlre_Edit1")->Text(), "abc");  // empty type: text
        EXPECT_FALSE(Field<TEdit>(f, "runtime_rlre_Edit2")->Enabled());
        EXPECT_NE(f->FindComponent("runtime_rlre_Label3"), nullptr);  // the label stands alone
        // Eight labels plus seven field controls, since the "x" column makes no control.
        EXPECT_EQ(GeneratedCount(f), 8 + 7);
        auto* pwd = Field<TEdit>(f, "runtime_rlre_Edit4");
        // Only the length of the default text is checked, counted in UTF-8 characters.
        EXPECT_EQ(Utf8Length(pwd->Text()), 8);
        EXPECT_EQ(pwd->Width(), 200);
        EXPECT_EQ(Field<TEdit>(f, "runtime_rlre_Edit5")->Width(), 90);
        auto* fl = Field<TNumIO>(f, "runtime_rlre_NumIO6");
        EXPECT_EQ(fl->InputFormat(), itFloat);
        // For row 4 the float field shows "4.00" and the hex field "0004".
        EXPECT_EQ(fl->Text(), "4.00");
        EXPECT_EQ(fl->RangeLow(), -1.7e308);
        EXPECT_EQ(fl->RangeHigh(), 1.7e308);
        auto* hex = Field<TNumIO>(f, "runtime_rlre_NumIO7");
        EXPECT_EQ(hex->InputFormat(), itHex);
        EXPECT_EQ(hex->Text(), "0004");
        EXPECT_EQ(hex->Width(), 200);
        auto* time = Field<TDateTimePicker>(f, "runtime_rlre_DtPick8");
        EXPECT_NEAR(time->DateTime(), EncodeTime(8, 30, 0, 0), 1e-9);
        EXPECT_EQ(time->Text(), "08:30");
    });
    EXPECT_EQ(view->EditRowEntries(4, 0, 0), mrCancel);
}

TEST_F(RowEditorFixture, RequestedFormatsReplaceTheColumnFormats) {
    std::vector<std::string> calls;
    // The handler is called once per column, in column order, with the column's own format, and
    // whatever it leaves in Format is used instead.
    view->OnRequestEditFormat = [&](TObject* Sender, int Col, int Row, std::string& Format) {
        EXPECT_EQ(Sender, view.get());
        calls.push_back(std::to_string(Col) + "/" + std::to_string(Row) + " " + Format);
        if (Col == 1) Format = "[l]x|y";
    };
    User([&](TForm* f) {
        // The replaced format turns column 1 from an edit into a two-item list.
        EXPECT_EQ(f->FindComponent("runtime_rlre_Edit1"), nullptr);
        EXPECT_EQ(Field<TComboBox>(f, "runtime_rlre_CBox1")->Items()->Count(), 2);
    });
    view->EditRowEntries(3, 0, 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"1/3 [s]", "2/3 [dyyyy-MM-dd][120]", "3/3 [#i][60]rix3"}));
}

TEST_F(RowEditorFixture, CheckStateIsKept) {
    // In box mode the cell keeps a check state that the editor must neither show in the field nor
    // lose on write-back.
    view->SetColumnCheckMode(1, cmBox);
    view->SetElem(1, 5, "abc");
    view->SetElemChecked(1, 5, true);
    User([&](TForm* f) {
        auto* e = Field<TEdit>(f, "runtime_rlre_Edit1");
        EXPECT_EQ(e->Text(), "abc");  // without the state character
        TypeInto(f, e, "xyz");
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(5, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(1, 5), "xyz");
    EXPECT_TRUE(view->GetElemChecked(1, 5));
}

// Row 9 lies past the eight rows: the fields start from their defaults, OK is still returned, and
// the table neither grows nor takes the typed text.
TEST_F(RowEditorFixture, RowsOutsideTheTableStartFromDefaultsAndStayUnwritten) {
    User([&](TForm* f) {
        EXPECT_EQ(Field<TNumIO>(f, "runtime_rlre_NumIO3")->Text(), "009");
        TypeInto(f, Field<TEdit>(f, "runtime_rlre_Edit1"), "ghost");
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(9, 0, 0), mrOk);
    EXPECT_EQ(view->NrOfRows(), 8);
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(view->GetElem(1, r), "");
}

// A passed container receives the generated fields at the given offsets instead of an own form,
// and keeps its own components.
TEST_F(RowEditorFixture, ContainerFormReceivesTheFieldsAndKeepsItsOwn) {
    TForm container(nullptr);
    container.SetBounds(0, 0, 100, 50);
    container.SetCaption("Mine");
    auto* own = new TEdit(&container);
    own->SetName("keep");
    own->SetParent(&container);
    view->SetElem(1, 4, "Ann");
    User([&](TForm* f) {
        EXPECT_EQ(f, &container);
        // This overload gives no texts, so the container's caption is set to empty, and no Cancel
        // button is made.
        EXPECT_EQ(f->Caption(), "");
        EXPECT_EQ(view->EditRowCancelButton(), nullptr);
        auto* l = Field<TLabel>(f, "runtime_rlre_Label1");
        EXPECT_EQ(l->Left(), 10 + 8);
        EXPECT_EQ(l->Top(), 20 + 3);
        auto* e = Field<TEdit>(f, "runtime_rlre_Edit1");
        EXPECT_EQ(e->Top(), 20);
        EXPECT_EQ(e->Left(), l->Width() + 10 + 12);
        // The 100x50 container is grown to fit: 3 * 25 + 38 = 113 high and 200 + LW + 28 wide.
        EXPECT_EQ(f->Height(), 3 * 25 + 38);
        EXPECT_EQ(f->Width(), 200 + l->Width() + 28);
        TypeInto(f, e, "Eve");
        f->SetModalResult(7);  // the container's own answer
    });
    // The container's modal result is returned as it stands; only mrOk writes back, so "Eve" is
    // dropped here.
    EXPECT_EQ(view->EditRowEntries(4, &container, 10, 20), 7);
    EXPECT_EQ(view->GetElem(1, 4), "Ann");  // only OK writes back
    // After the call only the container's own edit is left, yet the view still reports the
    // container as its edit form.
    EXPECT_EQ(container.ComponentCount(), 1);
    EXPECT_EQ(container.Components(0), own);
    EXPECT_EQ(view->EditRowForm(), &container);

    // Enter works in a container form as well; a larger form is not shrunk.
    container.SetBounds(0, 0, 900, 600);
    User([&](TForm* f) {
        TypeInto(f, Field<TEdit>(f, "runtime_rlre_Edit1"), "Eve");
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(4, &container, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(1, 4), "Eve");
    EXPECT_EQ(container.Width(), 900);
    EXPECT_EQ(container.Height(), 600);
    EXPECT_EQ(container.ComponentCount(), 1);
}

// Passing null as the container builds an own form, as the short overload does, but with an empty
// caption.
TEST_F(RowEditorFixture, ANilContainerMakesAnOwnFormWithEmptyTexts) {
    User([&](TForm* f) {
        EXPECT_EQ(f->Caption(), "");
        EXPECT_EQ(Field<TEdit>(f, "runtime_rlre_Edit1")->Top(), 45);
        EXPECT_NE(view->EditRowCancelButton(), nullptr);
        Headless::Click(view->EditRowCancelButton(), 5, 5);
    });
    EXPECT_EQ(view->EditRowEntries(1, nullptr, 0, 0), mrCancel);
}

TEST_F(RowEditorFixture, AnImpossibleDateEndsTheCallCleanly) {
    // The type letter is "d", leaving "dd.MM.yyyy", so "01.13.2021" reads as month 13 and cannot
    // be shown.
    view->SetColumnFormat(2, "[ddd.MM.yyyy]");
    view->SetElem(1, 6, "Ann");
    view->SetElem(2, 6, "01.13.2021");
    TForm container(nullptr);
    auto* own = new TEdit(&container);
    own->SetName("keep");
    User([&](TForm*) {});
    try {
        view->EditRowEntries(6, &container, 0, 0);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        const std::string m = e.Message();
        // The message starts with the component name and names the column's header and number as
        // well as the bad month.
        EXPECT_EQ(m.rfind("Component \"Orders\": ", 0), 0u) << m;
        EXPECT_NE(m.find("\"Date\" (column 2)"), std::string::npos) << m;
        EXPECT_NE(m.find("month 13"), std::string::npos) << m;
    }
    // The error comes before the dialog is shown. It still removes the generated controls from the
    // container and leaves every cell as it was.
    EXPECT_EQ(handlerCalls, 0);  // never shown
    EXPECT_EQ(container.ComponentCount(), 1);
    EXPECT_EQ(container.Components(0), own);
    EXPECT_EQ(view->GetElem(1, 6), "Ann");
    EXPECT_EQ(view->GetElem(2, 6), "01.13.2021");

    const int before = view->ComponentCount();
    EXPECT_THROW(view->EditRowEntries(6, 0, 0), EConvertError);
    // With an own form the form is freed as well, so the component count is restored and
    // EditRowForm is null.
    EXPECT_EQ(view->ComponentCount(), before);  // the own form went too
    EXPECT_EQ(view->EditRowForm(), nullptr);

    // A text that does not follow the format is the zero date, and OK writes it back.
    view->SetElem(2, 6, "someday");
    User([&](TForm* f) {
        // A text that does not fit the format is read as date value 0 instead of raising an error,
        // and OK writes that date back as "30.12.1899".
        EXPECT_EQ(Field<TDateTimePicker>(f, "runtime_rlre_DtPick2")->DateTime(), 0);
        Headless::Click(Button(f, "OK"), 5, 5);
    });
    EXPECT_EQ(view->EditRowEntries(6, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(2, 6), "30.12.1899");
}

TEST_F(RowEditorFixture, DateFieldsWriteBackWhatTheyRead) {
    // "tt" gives a 12-hour clock with am/pm, so "12:15 am" is 00:15. Setting 13:15 writes back
    // "01:15 pm".
    view->SetColumnFormat(1, "[dhh:mm tt]");
    view->SetColumnFormat(2, "[dd/M/yyyy]");
    view->SetElem(1, 1, "12:15 am");
    view->SetElem(2, 1, "5/11/2021");
    const TFormatSettings saved = FormatSettings;
    // The "/" in "d/M/yyyy" must stay literal even though the global date separator is "." during
    // the call. It is restored before checking, so later code sees the old settings.
    FormatSettings.DateSeparator = '.';  // the platform's separator does not leak in
    User([&](TForm* f) {
        auto* time = Field<TDateTimePicker>(f, "runtime_rlre_DtPick1");
        EXPECT_NEAR(time->DateTime(), EncodeTime(0, 15, 0, 0), 1e-9);
        EXPECT_EQ(time->Text(), "12:15 am");
        auto* date = Field<TDateTimePicker>(f, "runtime_rlre_DtPick2");
        EXPECT_EQ(date->DateTime(), EncodeDate(2021, 11, 5));
        time->SetDateTime(EncodeTime(13, 15, 0, 0));
        Headless::Click(Button(f, "OK"), 5, 5);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
    FormatSettings = saved;
    EXPECT_EQ(view->GetElem(1, 1), "01:15 pm");
    // Day first: "5/11/2021" is read as 5 November and written back as it was read.
    EXPECT_EQ(view->GetElem(2, 1), "5/11/2021");
}

TEST_F(RowEditorFixture, TabSkipsReadOnlyFieldsAndEnterWorksInEveryKind) {
    // Column 4 becomes an editable combo and column 5 a numeric field that takes the typed "$1F"
    // and writes it back as typed.
    view->SetNrOfColumns(5);
    view->SetColumnFormat(4, "[c]a|b");
    view->SetColumnFormat(5, "[e]");
    view->SetElem(4, 1, "b");
    User([&](TForm* f) {
        // Focus starts in the first field.
        EXPECT_EQ(f->ActiveControl(), f->FindComponent("runtime_rlre_Edit1"));
        Headless::PressKey(f, VK_TAB);
        EXPECT_EQ(f->ActiveControl(), f->FindComponent("runtime_rlre_DtPick2"));
        Headless::PressKey(f, VK_TAB);  // the read-only count is passed over
        auto* box = Field<TComboBox>(f, "runtime_rlre_CBox4");
        // The disabled count field is passed over. Focus may land on the combo or on a control
        // inside it, so both are accepted.
        EXPECT_TRUE(f->ActiveControl() == box || box->ContainsControl(f->ActiveControl()));
        Field<TNumIO>(f, "runtime_rlre_NumIO5")->SetFocus();
        Headless::TypeText(f, "$1F");
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
    EXPECT_EQ(view->GetElem(5, 1), "$1F");
    EXPECT_EQ(view->GetElem(4, 1), "b");

    User([&](TForm* f) {
        // Enter must also close the dialog as OK when a date picker or a combo has the focus.
        Field<TDateTimePicker>(f, "runtime_rlre_DtPick2")->SetFocus();
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
    User([&](TForm* f) {
        Field<TComboBox>(f, "runtime_rlre_CBox4")->SetFocus();
        Headless::PressKey(f, VK_RETURN);
    });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
}

// Freeing the container clears the view's reference to it. A later call with no container then
// builds an own form again.
TEST_F(RowEditorFixture, AFreedContainerIsForgotten) {
    auto container = std::make_unique<TForm>(nullptr);
    User([&](TForm*) {});
    view->EditRowEntries(1, container.get(), 0, 0);
    EXPECT_EQ(view->EditRowForm(), container.get());
    container.reset();
    EXPECT_EQ(view->EditRowForm(), nullptr);
    // and a later own dialog works as before
    User([&](TForm* f) { Headless::Click(Button(f, "OK"), 5, 5); });
    EXPECT_EQ(view->EditRowEntries(1, 0, 0), mrOk);
}
