// SPDX-License-Identifier: MIT
// TNumIO through the headless backend: the conversion in every format, the change check
// while typing and pasting (refusal, caret, beep, OnChange), the fixed-point rewrite, the
// range and format setters, Value in every format and Assign.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/kovocore.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Form.h"
#include "numeric_entry/NumIO.h"

using namespace kovo;

namespace {

// Each test gets a shown, focused TNumIO on a 300 by 100 form, with beeping switched on, the beep
// counter at zero and an OnChange handler that counts into changes. The field starts empty with
// the run-time defaults that CreatedAtRunTimeOnlyZeroUntilTheRangeIsSet checks.
class NumIOInput : public ::testing::Test {
  protected:
    // The order matters. The headless backend exists before any form. The field is shown, focused
    // and its messages processed before anything is typed. The beep counter is reset and OnChange
    // attached last, so nothing done during setup is counted by a test.
    void SetUp() override {
        Headless::Instance();
        Headless::SetTimersRefused(false);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 100);
        field = new TNumIO(form.get());
        field->SetParent(form.get());
        field->SetBounds(10, 10, 160, 24);
        form->Show();
        field->SetFocus();
        Application->ProcessMessages();
        field->SetBeep(true);
        Headless::ResetBeeps();
        field->OnChange = [this](TObject*) { ++changes; };
    }

    // Each character goes through the backend as its own key, so each is checked and reported on
    // its own: typing "15" raises OnChange twice.
    void Type(const std::string& S) { Headless::TypeText(field, S); }
    // High is set before Low because each setter swaps the pair when the two would cross. From the
    // run-time range 0..0, Range(10, 20) gives 0..20 and then 10..20. Setting Low first would give
    // 0..10 and then 0..20.
    void Range(double Low, double High) {
        field->SetRangeHigh(High);
        field->SetRangeLow(Low);
    }

    std::unique_ptr<TForm> form;
    TNumIO* field = nullptr;
    int changes = 0;
};

// One conversion row. Value is compared only when Ok is true, so the Value of a refused row is
// never checked.
struct ConvertCase {
    TInFormat Format;
    TDecPSep Sep;
    const char* Text;
    bool Ok;
    double Value;
};

TEST_F(NumIOInput, ConvertNumStringInEveryFormat) {
    // Texts that are only the start of a number pass, so that typing can go on: in itExp, "1e"
    // reads 1 and "-e" reads 0. Integer formats keep 32 bits, so "FFFFFFFF" reads -1 and a ninth
    // digit fails. itDynamic reads a "$", "%" or "&" prefix as hex, binary or octal, and anything
    // else as a real with exponent.
    const ConvertCase cases[] = {
        {itExp, dpPoint, "1e", true, 1},
        {itExp, dpPoint, "1E-", true, 1},
        {itExp, dpPoint, "-e", true, 0},
        {itExp, dpPoint, "e", true, 0},
        {itExp, dpPoint, "-1.5e+3", true, -1500},
        {itExp, dpPoint, "1 2", false, 0},
        {itExp, dpPoint, "  7", true, 7},
        {itExp, dpPoint, "   ", true, 0},
        {itExp, dpPoint, "1-2", false, 0},
        {itExp, dpPoint, "--", false, 0},
        {itFloat, dpPoint, "1,5", false, 1},
        {itFloat, dpBoth, "1,5", true, 1.5},
        {itFloat, dpComma, "1.5", false, 1},
        {itFloat, dpPoint, "1e5", false, 1},
        {itFloat, dpPoint, ".", true, 0},
        {itInt, dpPoint, "-", true, 0},
        {itInt, dpPoint, "-2147483648", true, -2147483648.0},
        {itInt, dpPoint, "2147483648", false, 0},
        {itInt, dpPoint, "4294967297", false, 0},  // would wrap to 1
        {itInt, dpPoint, "1.5", false, 1},
        {itHex, dpPoint, "fF", true, 255},
        {itHex, dpPoint, "FFFFFFFF", true, -1},
        {itHex, dpPoint, "100000000", false, 0},
        {itHex, dpPoint, "1G", false, 1},
        {itOct, dpPoint, "37777777777", true, -1},
        {itOct, dpPoint, "40000000000", false, 0},
        {itOct, dpPoint, "18", false, 1},
        {itBin, dpPoint, "101", true, 5},
        {itBin, dpPoint, "102", false, 2},
        {itDynamic, dpPoint, "$1F", true, 31},
        {itDynamic, dpPoint, "$FFFFFFFF", true, -1},
        {itDynamic, dpPoint, "%101", true, 5},
        {itDynamic, dpPoint, "&17", true, 15},
        {itDynamic, dpPoint, "$", true, 0},
        {itDynamic, dpPoint, "$$1", false, 0},
        {itDynamic, dpPoint, "%102", false, 2},
        {itDynamic, dpPoint, "-3.5", true, -3.5},
        {itDynamic, dpPoint, "2e3", true, 2000},
    };
    for (const auto& c : cases) {
        field->SetInputFormat(c.Format);
        field->SetDecPlaceSep(c.Sep);
        // Preset to 99 so that a passing row whose result was never written would show up as a
        // wrong value.
        double v = 99;
        EXPECT_EQ(field->ConvertNumString(c.Text, v), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
    // An empty text fails and leaves the output as it was, unlike "   ", which passes in itExp as
    // 0.
    double untouched = 42;
    EXPECT_FALSE(field->ConvertNumString("", untouched));
    EXPECT_EQ(untouched, 42);
}

TEST_F(NumIOInput, ARefusedKeyRestoresTheTextMovesTheCaretLeftAndBeeps) {
    field->SetInputFormat(itFloat);
    Range(0, 100);
    changes = 0;
    // Both characters are in range, so each raises one OnChange.
    Type("15");
    EXPECT_EQ(changes, 2);
    // 150 is above 100, so "0" is refused. The text goes back to "15", the caret ends at 2 (one
    // left of the 3 the typed "0" reached), it beeps once and OnChange does not fire.
    Type("0");
    EXPECT_EQ(field->Text(), "15");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(Headless::BeepCount(), 1);
    EXPECT_EQ(changes, 2);
    // A non-digit is refused the same way and beeps a second time.
    Type("x");
    EXPECT_EQ(field->Text(), "15");
    // With beep off a refusal is silent, so the count stays at 2.
    field->SetBeep(false);
    Type("9");
    EXPECT_EQ(field->Text(), "15");
    EXPECT_EQ(Headless::BeepCount(), 2);
    // In the middle of the text the caret ends one left of the refused character.
    Headless::PressKey(field, VK_HOME);
    Headless::PressKey(field, VK_RIGHT);
    Type("x");
    EXPECT_EQ(field->Text(), "15");
    EXPECT_EQ(field->SelStart(), 1);
}

TEST_F(NumIOInput, ZeroAlwaysPassesOtherValuesOnlyInRange) {
    field->SetInputFormat(itFloat);
    Range(10, 20);
    Type("1");  // 1 is out of range and not 0
    EXPECT_EQ(field->Text(), "");
    // Zero passes even though it lies below 10.
    Type("0");
    EXPECT_EQ(field->Text(), "0");
    Headless::PressKey(field, VK_BACK);
    // "-." reads as 0 and so passes as well, and Value gives 0.
    Type("-.");
    EXPECT_EQ(field->Text(), "-.");
    EXPECT_EQ(field->Value(), 0);
}

TEST_F(NumIOInput, CreatedAtRunTimeOnlyZeroUntilTheRangeIsSet) {
    // Without a designing owner the range is 0..0, so only zero passes: "5" is refused, while
    // "$0", hex zero in itDynamic, is accepted.
    EXPECT_EQ(field->RangeLow(), 0);
    EXPECT_EQ(field->RangeHigh(), 0);
    EXPECT_EQ(field->InputFormat(), itDynamic);
    Type("5");
    EXPECT_EQ(field->Text(), "");
    Type("$0");
    EXPECT_EQ(field->Text(), "$0");

    // Exposes SetDesigning so that the owner is in design mode when the field is created under it.
    struct TDesignOwner : TComponent {
        using TComponent::TComponent;
        void Design() { SetDesigning(true); }
    } owner(nullptr);
    owner.Design();
    auto* designed = new TNumIO(&owner);
    // Created under a designing owner, the field takes the widest range, minus to plus
    // uc_MaxDouble.
    EXPECT_EQ(designed->RangeLow(), -uc_MaxDouble);
    EXPECT_EQ(designed->RangeHigh(), uc_MaxDouble);
    // No check while designing.
    designed->SetText("abc");
    EXPECT_EQ(designed->Text(), "abc");
}

TEST_F(NumIOInput, FixedPointShowsItsDecimalsAndMovesTheCaretOverThePoint) {
    field->SetInputFormat(itFixPoint);
    Range(0, 10000);
    // The default two decimals are appended, so "3" becomes "3.00".
    Type("3");
    EXPECT_EQ(field->Text(), "3.00");
    // Without a point in the last accepted text the caret goes to the start.
    EXPECT_EQ(field->SelStart(), 0);
    Headless::PressKey(field, VK_RIGHT);
    // With the caret at 1, "4" gives "34", which is rewritten to "34.00" with the caret at 2, just
    // after the typed digit.
    Type("4");
    EXPECT_EQ(field->Text(), "34.00");
    EXPECT_EQ(field->SelStart(), 2);
    // A second point is refused; the caret goes to the old point and one left.
    Type(".");
    EXPECT_EQ(field->Text(), "34.00");
    // Deleting the point turns the decimals into integer digits while in range.
    Headless::PressKey(field, VK_END);
    Headless::PressKey(field, VK_LEFT);
    Headless::PressKey(field, VK_LEFT);
    Headless::PressKey(field, VK_BACK);
    EXPECT_EQ(field->Text(), "3400.00");
    EXPECT_EQ(field->SelStart(), 2);
    // The only beep is the one for the refused second point.
    EXPECT_EQ(Headless::BeepCount(), 1);

    // The decimal count is clamped to 1..8, so 0 becomes 1 and 12 becomes 8.
    field->SetFixPointDecPlaces(0);
    EXPECT_EQ(field->FixPointDecPlaces(), 1);
    field->SetFixPointDecPlaces(12);
    EXPECT_EQ(field->FixPointDecPlaces(), 8);
}

TEST_F(NumIOInput, PastedTextIsCheckedLikeTypedText) {
    field->SetInputFormat(itFloat);
    field->SetDecPlaceSep(dpBoth);
    Range(0, 100);
    Clipboard()->SetAsText("12,5");
    field->PasteFromClipboard();
    // The comma passes under dpBoth, and Value reads 12.5.
    EXPECT_EQ(field->Text(), "12,5");
    EXPECT_EQ(field->Value(), 12.5);
    field->SelectAll();
    Clipboard()->SetAsText("250");
    // Ctrl+V is checked like PasteFromClipboard: 250 is above 100 and is refused over the selected
    // text.
    Headless::PressKey(field, 'V', TShiftState{ssCtrl});
    EXPECT_EQ(field->Text(), "12,5");
    // "1 0" is no number. One beep for each refused paste gives 2.
    Clipboard()->SetAsText("1 0");
    field->SelectAll();
    field->PasteFromClipboard();
    EXPECT_EQ(field->Text(), "12,5");
    EXPECT_EQ(Headless::BeepCount(), 2);
}

TEST_F(NumIOInput, RangeSettersSwapAndRecheckTheText) {
    field->SetInputFormat(itFloat);
    // Crossing setters swap: high 3 then low 5 gives 3..5, and a high of 1 below the low of 3
    // gives 1..3.
    field->SetRangeHigh(3);
    field->SetRangeLow(5);
    EXPECT_EQ(field->RangeLow(), 3);
    EXPECT_EQ(field->RangeHigh(), 5);
    field->SetRangeHigh(1);
    EXPECT_EQ(field->RangeLow(), 1);
    EXPECT_EQ(field->RangeHigh(), 3);
    // NaN is ignored, so the bound stays at 3.
    field->SetRangeHigh(std::nan(""));
    EXPECT_EQ(field->RangeHigh(), 3);

    Range(0, 100);
    Type("50");
    field->SetRangeHigh(40);  // the value no longer fits: the text is cleared
    EXPECT_EQ(field->Text(), "");
    Type("30");
    // Changing the format rechecks the text. "30" is a valid integer and stays.
    field->SetInputFormat(itInt);
    EXPECT_EQ(field->Text(), "30");
    Type(".");
    EXPECT_EQ(field->Text(), "30");
    field->SetText("2.5");  // a program's text is checked as well
    EXPECT_EQ(field->Text(), "30");
    field->SetInputFormat(itBin);  // "30" is no binary text
    EXPECT_EQ(field->Text(), "");
}

struct ValueCase {
    TInFormat Format;
    double Value;
    const char* Text;
    double ReadBack;
};

TEST_F(NumIOInput, ValueWritesTheFormatsTextAndReadsItBack) {
    // Used only by the itFixPoint row.
    field->SetFixPointDecPlaces(3);
    const ValueCase cases[] = {
        {itExp, 1234.5, " 1.23450E+03", 1234.5},
        {itDynamic, -0.5, "-5.00000E-01", -0.5},
        {itExp, 1e100, "************", 0},
        {itFloat, 2.5, "2.50000000", 2.5},
        {itFixPoint, 2.5, "2.500", 2.5},
        {itInt, 7.4, "7", 7},
        {itHex, -1, "FFFFFFFF", -1},
        {itHex, 3.5, "00000004", 4},
        {itOct, 8, "00000010", 8},
        {itOct, -1, "37777777777", -1},
        {itBin, 5, "00000101", 5},
        {itBin, 300, "100101100", 300},
    };
    for (const auto& c : cases) {
        field->SetInputFormat(c.Format);
        Range(-1e6, 1e6);
        changes = 0;
        field->SetValue(c.Value);
        EXPECT_EQ(field->Text(), c.Text) << c.Value;
        EXPECT_EQ(field->Value(), c.ReadBack) << c.Text;
        // None of these writes raises OnChange.
        EXPECT_EQ(changes, 0) << c.Text;
    }
    field->SetInputFormat(itFloat);
    // A trailing point is allowed and reads as 12.
    field->SetText("12.");
    EXPECT_EQ(field->Value(), 12);
}

TEST_F(NumIOInput, ARefusedKeyAfterAValueWriteReturnsToTheWrittenText) {
    field->SetInputFormat(itInt);
    Range(0, 100);
    field->SetValue(42);
    field->SetValue(42);  // an unchanged text must not leave the next change unchecked
    Headless::PressKey(field, VK_END);
    // Both refused keys restore the written "42" and beep, which gives two beeps.
    Type("x");
    EXPECT_EQ(field->Text(), "42");
    Type("0");
    EXPECT_EQ(field->Text(), "42");
    EXPECT_EQ(Headless::BeepCount(), 2);
}

TEST_F(NumIOInput, AssignCopiesTheRulesButNotTheDecimals) {
    TNumIO src(nullptr);
    src.SetInputFormat(itHex);
    src.SetBeep(true);
    src.SetRangeHigh(50);
    src.SetRangeLow(-5);
    src.SetDecPlaceSep(dpComma);
    src.SetFixPointDecPlaces(5);
    TNumIO dst(nullptr);
    dst.Assign(&src);
    EXPECT_EQ(dst.InputFormat(), itHex);
    EXPECT_TRUE(dst.Beep());
    EXPECT_EQ(dst.RangeLow(), -5);
    EXPECT_EQ(dst.RangeHigh(), 50);
    EXPECT_EQ(dst.DecPlaceSep(), dpComma);
    // dst keeps the default of 2 decimals rather than taking the 5 set on src.
    EXPECT_EQ(dst.FixPointDecPlaces(), 2);
}

}  // namespace
