// SPDX-License-Identifier: MIT
// TNumIO2 driven through the headless backend: keys with their checks and beeps, the
// clipboard, the fixed-point caret rule, selection with the mouse, the spin buttons with and
// without pivots, the gauge, focus and the blinking caret on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/kovocore.h"
#include "host/ui/Application.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Form.h"
#include "host/platform/headless/Headless.h"
#include "numeric_entry/NumIO.h"

using namespace kovo;

namespace {

using TKeys = std::vector<std::pair<WORD, TShiftState>>;
// Shift, Ctrl and None are the modifier sets used in the key tables; None is the empty set, a key
// with no modifier.
const TShiftState Shift{ssShift}, Ctrl{ssCtrl}, None{};
// The virtual key codes of the main keyboard's minus, plus, comma and period keys, as opposed to
// VK_SUBTRACT, VK_ADD and VK_DECIMAL on the numeric pad, which the typing table uses as well.
constexpr WORD KeyMinus = 189, KeyPlus = 187, KeyComma = 188, KeyPoint = 190;

// Two fields on one shown form: field receives all keys and mouse events, and other is only there
// to take the focus away from it or to receive a key release.
class NumIO2Input : public ::testing::Test {
  protected:
    void SetUp() override {
        Headless::Instance();
        // Timers must be allowed before the fields are built, since a TNumIO2 cannot be
        // constructed without one (see the model tests); a previous test may have refused them.
        Headless::SetTimersRefused(false);
        Headless::SetModalHandler(nullptr);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 120);
        // The field and the other field are created with the form as owner and are kept as plain
        // pointers.
        field = new TNumIO2(form.get());
        field->SetParent(form.get());
        field->SetBounds(10, 10, 160, 28);
        other = new TNumIO2(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 60, 160, 28);
        form->Show();
        field->SetFocus();
        Application->ProcessMessages();
        Headless::Advance(1000);  // no double click with anything that came before
        // Beeps are switched on only after setup and the counter is cleared afterwards, so every
        // test starts from zero beeps.
        field->SetBeep(true);
        Headless::ResetBeeps();
        // Every OnChange raises changes, so tests can count accepted edits.
        field->OnChange = [this](TObject*) { ++changes; };
    }

    // Sends the keys one by one to field, in order, each with its own modifier set.
    void Press(const TKeys& Keys) {
        for (const auto& [k, s] : Keys) Headless::PressKey(field, k, s);
    }
    void Key(WORD K, TShiftState S = {}) { Headless::PressKey(field, K, S); }
    // A click on the text at the caret place before character P + 1.
    int XOf(int P) { return field->CharPosToXCoords(P); }
    // SetSelBegin moves the caret to the beginning, so the last SetSelEnd is needed to bring the
    // caret back to To.
    void Select(int From, int To) {
        field->SetSelEnd(To);
        field->SetSelBegin(From);
        field->SetSelEnd(To);  // the caret at the end, as a drag to the right leaves it
    }

    std::unique_ptr<TForm> form;
    TNumIO2* field = nullptr;
    TNumIO2* other = nullptr;
    // Number of OnChange events since setup.
    int changes = 0;
};

// One typing case: the format, the keys pressed on an empty text, the text expected afterwards and
// the number of refused keys, each of which beeps once.
struct TypingCase {
    TInFormat Format;
    TKeys Keys;
    const char* Text;
    int Beeps;
};

TEST_F(NumIO2Input, TypingIsCheckedAtOnceInEveryFormat) {
    // Each refused key leaves the text as it was and beeps. Examples: the numeric pad's decimal
    // key gives a comma ("1,2"); Shift+'1' is still a digit in itFloat; F1 and Escape each beep,
    // so "7" ends with two beeps; in itDynamic Shift+'4' gives "$" only in front of digits, since
    // "$" alone is refused; "%1" refuses a following '2' as not binary, while "$1" takes 'F' as
    // hex.
    const TypingCase cases[] = {
        {itFloat, {{'1', None}, {'A', None}}, "1", 1},
        {itFloat, {{'1', None}, {KeyPoint, None}, {'5', None}}, "1.5", 0},
        {itFloat, {{'1', None}, {KeyComma, None}, {'5', None}}, "1,5", 0},
        {itFloat, {{VK_NUMPAD1, None}, {VK_DECIMAL, None}, {VK_NUMPAD2, None}}, "1,2", 0},
        {itFloat, {{KeyMinus, None}}, "-", 0},
        {itFloat, {{KeyMinus, None}, {KeyMinus, None}}, "-", 1},
        {itFloat, {{VK_ADD, None}, {'3', None}}, "+3", 0},
        {itFloat, {{KeyPlus, None}, {VK_SUBTRACT, None}}, "+", 1},
        {itFloat, {{'1', Shift}, {'2', None}}, "12", 0},
        {itFloat, {{'7', None}, {VK_F1, None}, {VK_ESCAPE, None}}, "7", 2},
        {itFloat, {{'7', None}, {'Q', Ctrl}}, "7", 1},
        {itDynamic, {{'4', Shift}}, "", 1},
        {itDynamic, {{'1', None}, {VK_HOME, None}, {'4', Shift}}, "$1", 0},
        {itDynamic, {{'1', None}, {VK_HOME, None}, {'5', Shift}}, "%1", 0},
        {itDynamic, {{'7', None}, {VK_HOME, None}, {'6', Shift}}, "&7", 0},
        {itDynamic,
         {{'1', None}, {VK_HOME, None}, {'4', Shift}, {VK_END, None}, {'F', None}},
         "$1F",
         0},
        {itDynamic,
         {{'1', None}, {VK_HOME, None}, {'5', Shift}, {VK_END, None}, {'2', None}},
         "%1",
         1},
        {itDynamic, {{KeyMinus, None}, {'3', None}, {KeyPoint, None}, {'5', None}}, "-3.5", 0},
        {itHex, {{'A', None}, {'F', None}, {'1', None}, {KeyPoint, None}}, "AF1", 1},
        {itHex, {{'G', None}}, "", 1},
        {itInt, {{KeyMinus, None}, {'5', None}, {KeyPoint, None}}, "-5", 1},
        {itExp, {{'1', None}, {'E', None}, {KeyMinus, None}, {'2', None}}, "1E-2", 0},
        {itExp, {{'1', None}, {'E', None}, {'E', None}}, "1E", 1},
        {itBin, {{'1', None}, {'0', None}, {'2', None}}, "10", 1},
        {itOct, {{'7', None}, {'8', None}}, "7", 1},
    };
    for (const auto& c : cases) {
        // The format is set before the text is cleared, so the empty text is judged by the case's
        // format.
        field->SetInputFormat(c.Format);
        field->SetText("");
        // Cleared after SetText, so only the beeps of this case's keys are counted.
        Headless::ResetBeeps();
        Press(c.Keys);
        EXPECT_EQ(field->Text(), c.Text) << "format " << int(c.Format) << " -> " << c.Text;
        EXPECT_EQ(Headless::BeepCount(), c.Beeps) << "format " << int(c.Format) << " -> " << c.Text;
    }
}

TEST_F(NumIO2Input, OnChangeFiresForAcceptedEditsOnlyAndBeepFollowsItsSwitch) {
    // '1' and '2' are accepted (two changes), 'A' is refused with one beep, and the caret keys
    // move without an edit, so neither changes nor beeps follow.
    Press({{'1', None}, {'2', None}, {'A', None}, {VK_LEFT, None}, {VK_HOME, None}});
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Headless::BeepCount(), 1);
    field->SetBeep(false);
    // With beeping off, the refused 'A' and F2 make no sound, and still no OnChange fires.
    Press({{'A', None}, {VK_F2, None}});
    EXPECT_EQ(Headless::BeepCount(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(NumIO2Input, ShiftKeySeenByTheFieldMakesThePrefixes) {
    field->SetInputFormat(itDynamic);
    field->SetText("");
    Key('1');
    Key(VK_HOME);
    // Shift arrives as its own key-down while the '4' below is sent with no modifier set, so the
    // field has to remember the shift key itself to turn '4' into '$'.
    Headless::KeyDown(field, VK_SHIFT);
    Key('4');
    Headless::KeyUp(field, VK_SHIFT);
    Key(VK_END);
    // After the release, '4' is a plain digit again, giving "$14".
    Key('4');
    EXPECT_EQ(field->Text(), "$14");
}

TEST_F(NumIO2Input, ModifiersReleasedElsewhereAreForgotten) {
    // Ctrl goes down in field but up in other; if field still thought Ctrl held, the '1' below
    // would count as a Ctrl combination and beep, as Ctrl+Q does.
    Headless::KeyDown(field, VK_CONTROL);
    other->SetFocus();
    Headless::KeyUp(other, VK_CONTROL);
    field->SetFocus();
    Key('1');
    EXPECT_EQ(field->Text(), "1");
    EXPECT_EQ(Headless::BeepCount(), 0);
}

TEST_F(NumIO2Input, CursorKeysMoveTheCaretWithinTheText) {
    field->SetText("12.5");
    // SetText puts the caret at 0.
    EXPECT_EQ(field->CaretPos(), 0);
    // Down acts like Right and Up like Left; Left at position 0 and Right at the end (4) leave the
    // caret where it is.
    const std::pair<WORD, int> steps[] = {{VK_LEFT, 0},  {VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_END, 4},
                                          {VK_RIGHT, 4}, {VK_UP, 3},    {VK_HOME, 0}};
    for (const auto& [k, caret] : steps) {
        Key(k);
        EXPECT_EQ(field->CaretPos(), caret) << "key " << k;
    }
    // Caret moves are not edits, so OnChange never fires here.
    EXPECT_EQ(changes, 0);
}

TEST_F(NumIO2Input, OnATextItCannotReadEvenCursorKeysAreRefused) {
    field->SetInputFormat(itExp);
    field->SetValue(1e100);  // an exponent of three digits: asterisks
    const std::string stars = field->Text();
    ASSERT_EQ(stars, std::string(12, '*'));
    // SetSelEnd also moves the caret, here to 3.
    field->SetSelEnd(3);
    Headless::ResetBeeps();
    for (WORD k : {VK_END, VK_LEFT, VK_RIGHT, VK_HOME, VK_BACK, WORD('1')}) {
        Key(k);
        EXPECT_EQ(field->CaretPos(), 3) << "key " << k;
        EXPECT_EQ(field->Text(), stars) << "key " << k;
    }
    // One beep for each of the six refused keys.
    EXPECT_EQ(Headless::BeepCount(), 6);
    EXPECT_EQ(changes, 0);
    // a digit over the whole selection gives a number again
    Select(0, 12);
    Key('5');
    EXPECT_EQ(field->Text(), "5");
    EXPECT_EQ(changes, 1);
}

TEST_F(NumIO2Input, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
    field->SetText("123.5");
    // SetText left the caret at 0, so there is nothing in front of it to remove.
    Key(VK_BACK);  // at 0: nothing
    Key(VK_END);
    Key(VK_DELETE);  // at the end: nothing
    EXPECT_EQ(field->Text(), "123.5");
    EXPECT_EQ(changes, 0);
    Key(VK_BACK);
    EXPECT_EQ(field->Text(), "123.");
    EXPECT_EQ(field->CaretPos(), 4);
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(field->Text(), "23.");
    EXPECT_EQ(field->CaretPos(), 0);
    // On "23." this selects "3.", so the backspace below leaves "2" with the caret and an empty
    // selection at 1.
    Select(1, 3);
    Key(VK_BACK);
    EXPECT_EQ(field->Text(), "2");
    EXPECT_EQ(field->CaretPos(), 1);
    EXPECT_EQ(field->SelBegin(), 1);
    EXPECT_EQ(field->SelEnd(), 1);
    EXPECT_EQ(changes, 3);
    // Deleting the last character leaves the text empty (no zero text without a selection).
    Key(VK_BACK);
    EXPECT_EQ(field->Text(), "");
}

TEST_F(NumIO2Input, DeletingTheWholeSelectionWritesTheZeroTextOfTheFormat) {
    field->SetText("12.34");
    Select(0, 5);
    Key(VK_DELETE);
    // itFloat with the default two decimals writes "0.00" in place of the deleted text, with the
    // caret and an empty selection at 0.
    EXPECT_EQ(field->Text(), "0.00");
    EXPECT_EQ(field->CaretPos(), 0);
    EXPECT_EQ(field->SelBegin(), 0);
    EXPECT_EQ(field->SelEnd(), 0);
    EXPECT_EQ(changes, 1);

    // Changing the format rewrites the text as eight hex digits, hence the selection of 0 to 8.
    field->SetInputFormat(itHex);
    Select(0, 8);
    Key(VK_BACK);
    EXPECT_EQ(field->Text(), "00000000");
}

TEST_F(NumIO2Input, ATypedCharacterReplacesTheSelectionAndARefusedEditIsUndone) {
    field->SetText("12.34");
    // Selects "2." of "12.34"; the '9' takes its place, leaving the caret at 2.
    Select(1, 3);
    Key('9');
    EXPECT_EQ(field->Text(), "1934");
    EXPECT_EQ(field->CaretPos(), 2);
    // A "." where the text has none yet goes in; a second one is refused.
    Key(KeyPoint);
    EXPECT_EQ(field->Text(), "19.34");
    // The caret is now at the end, 5, where a second "." is refused with the only beep so far.
    Key(VK_END);
    Key(KeyPoint);
    EXPECT_EQ(field->Text(), "19.34");
    EXPECT_EQ(field->CaretPos(), 5);
    EXPECT_EQ(Headless::BeepCount(), 1);
    // A refused replacement brings back the text and the caret; the selection stays gone.
    Select(0, 2);
    // 'A' is refused: "19.34" comes back with the caret at 2, but the selection of 0 to 2 is not
    // restored.
    Key('A');
    EXPECT_EQ(field->Text(), "19.34");
    EXPECT_EQ(field->CaretPos(), 2);
    EXPECT_EQ(field->SelBegin(), field->SelEnd());
}

TEST_F(NumIO2Input, FixedPointDecimalsAreOverwrittenFromTheCaret) {
    // itFixPoint with the default two decimals, so 12.5 is written "12.50".
    field->SetInputFormat(itFixPoint);
    field->SetValue(12.5);
    ASSERT_EQ(field->Text(), "12.50");
    // By key: behind the "." the digit after the caret is selected and replaced.
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(field->SelBegin(), field->SelEnd());  // still among the integer digits
    // The caret passes the "." to 3 and the digit 3..4, the '5', is selected so the next digit
    // replaces it.
    Key(VK_RIGHT);
    EXPECT_EQ(field->CaretPos(), 3);
    EXPECT_EQ(field->SelBegin(), 3);
    EXPECT_EQ(field->SelEnd(), 4);
    Key('7');
    EXPECT_EQ(field->Text(), "12.70");
    // After the replacement the selection moves on to the next decimal, 4..5.
    EXPECT_EQ(field->SelBegin(), 4);
    EXPECT_EQ(field->SelEnd(), 5);
    Key('3');
    EXPECT_EQ(field->Text(), "12.73");
    EXPECT_EQ(Headless::BeepCount(), 0);

    // By mouse: the first digit would make three decimals and is refused, but selects the
    // digit after the caret; the second one replaces it.
    field->SetValue(12.5);
    // A click puts the caret at 3 without selecting anything, unlike the caret key above.
    Headless::Click(field, XOf(3), 10);
    EXPECT_EQ(field->CaretPos(), 3);
    EXPECT_EQ(field->SelBegin(), field->SelEnd());
    // Inserting '8' at 3 would give "12.850", three decimals, so it is refused with a beep but
    // selects the '5'.
    Key('8');
    EXPECT_EQ(field->Text(), "12.50");
    EXPECT_EQ(Headless::BeepCount(), 1);
    EXPECT_EQ(field->SelBegin(), 3);
    EXPECT_EQ(field->SelEnd(), 4);
    Key('8');
    EXPECT_EQ(field->Text(), "12.80");
    // Before the integer digits typing inserts.
    Key(VK_HOME);
    // In front of the integer digits there is no selection, so '4' is inserted: "412.80".
    Key('4');
    EXPECT_EQ(field->Text(), "412.80");
}

TEST_F(NumIO2Input, PasteGoesInAtTheCaretWithoutRemovingTheSelection) {
    field->SetText("12.34");
    // Selects "2." with the caret at 3; the paste inserts at 3 and the selection is not replaced.
    Select(1, 3);
    Clipboard()->SetAsText("5");
    Key('V', Ctrl);
    EXPECT_EQ(field->Text(), "12.534");
    // One character went in at 3, so the caret moves to 4.
    EXPECT_EQ(field->CaretPos(), 4);
    EXPECT_EQ(changes, 1);
    Clipboard()->SetAsText("x");
    // "x" is refused: text and caret stay, one beep.
    Key('V', Ctrl);
    EXPECT_EQ(field->Text(), "12.534");
    EXPECT_EQ(field->CaretPos(), 4);
    EXPECT_EQ(Headless::BeepCount(), 1);
    Clipboard()->SetAsText("\xC3\xA9");  // not ASCII: refused as well
    Key('V', Ctrl);
    EXPECT_EQ(field->Text(), "12.534");
    // An empty clipboard pastes nothing and fires no OnChange.
    Clipboard()->Clear();
    Key('V', Ctrl);
    EXPECT_EQ(field->Text(), "12.534");
    EXPECT_EQ(changes, 1);
}

TEST_F(NumIO2Input, TheTextIsBoundedSoThatAHugePasteIsRefused) {
    field->SetText("12");
    field->SetSelEnd(2);
    // A million characters in front of the caret at 2 would exceed the 400-character bound, so the
    // paste is refused whole with a single beep.
    Clipboard()->SetAsText(std::string(1000000, '7'));
    Key('V', Ctrl);
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(field->CaretPos(), 2);
    EXPECT_EQ(Headless::BeepCount(), 1);
    EXPECT_EQ(changes, 0);
    field->SetText(std::string(401, '1'));  // ignored like any text the check refuses
    EXPECT_EQ(field->Text(), "12");

    // 400 characters are the most: room for every text the field writes itself
    field->SetText("");
    // 400 characters into the empty text is exactly the bound, so this paste is accepted.
    Clipboard()->SetAsText(std::string(400, '1'));
    Key('V', Ctrl);
    EXPECT_EQ(field->Text().size(), 400u);
    EXPECT_EQ(changes, 1);
    // A 401st character is refused: the text stays 400 long and the beep count reaches 2, the huge
    // paste and this key.
    Key('1');
    EXPECT_EQ(field->Text().size(), 400u);
    EXPECT_EQ(Headless::BeepCount(), 2);
    field->SetFixPointDecPlaces(15);
    // With 15 decimals the longest text the field writes itself is 326 characters: the sign, the
    // 309 integer digits of the largest double, the separator and 15 decimals (1 + 309 + 1 + 15),
    // which stays under 400 and passes the check.
    field->SetValue(-uc_MaxDouble);
    EXPECT_EQ(field->Text().size(), 326u);
    EXPECT_TRUE(field->CheckValidity(field->Text()));
}

TEST_F(NumIO2Input, CopyAndCutTakeTheSelection) {
    field->SetText("12.34");
    // Selects "2.3" of "12.34"; copying leaves the text alone.
    Select(1, 4);
    Key('C', Ctrl);
    EXPECT_EQ(Clipboard()->AsText(), "2.3");
    EXPECT_EQ(field->Text(), "12.34");
    Select(3, 5);
    // Cutting "34" (3 to 5) leaves "12." with the caret at 3 and one OnChange.
    Key('X', Ctrl);
    EXPECT_EQ(Clipboard()->AsText(), "34");
    EXPECT_EQ(field->Text(), "12.");
    EXPECT_EQ(field->CaretPos(), 3);
    EXPECT_EQ(changes, 1);
    // Nothing selected: nothing copied or cut.
    Clipboard()->SetAsText("keep");
    // After the cut the selection is empty, so neither key touches the clipboard.
    Key('C', Ctrl);
    Key('X', Ctrl);
    EXPECT_EQ(Clipboard()->AsText(), "keep");
    EXPECT_EQ(field->Text(), "12.");
}

TEST_F(NumIO2Input, AReadOnlyFieldOnlyCopies) {
    field->SetText("12.34");
    // The caret ends at 4, the end of the selection, and the read-only field keeps it there even
    // against Home below.
    Select(1, 4);
    field->SetReadOnly(true);
    Key('C', Ctrl);
    EXPECT_EQ(Clipboard()->AsText(), "2.3");
    // Typing, backspace, cut, paste, a refused 'A' and Home are all ignored in read-only: no text
    // change, no caret move, no beep and no OnChange.
    Press({{'5', None}, {VK_BACK, None}, {'X', Ctrl}, {'V', Ctrl}, {'A', None}, {VK_HOME, None}});
    EXPECT_EQ(field->Text(), "12.34");
    EXPECT_EQ(field->CaretPos(), 4);
    EXPECT_EQ(Headless::BeepCount(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(NumIO2Input, HostKeyEventsStillFollow) {
    int downs = 0;
    field->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++downs; };
    // OnKeyDown fires for an accepted digit, a refused letter and a bare modifier alike, three in
    // all.
    Press({{'1', None}, {'A', None}, {VK_SHIFT, None}});
    EXPECT_EQ(downs, 3);
}

TEST_F(NumIO2Input, TabMovesTheFocusToTheNextControl) {
    Key(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_FALSE(field->Focused());
}

TEST_F(NumIO2Input, ClickingTakesTheFocusAndPlacesTheCaret) {
    other->SetFocus();
    field->SetText("1234");
    // Clicking on the unfocused field gives it the focus and an empty selection at the caret.
    Headless::Click(field, XOf(2), 12);
    EXPECT_TRUE(field->Focused());
    EXPECT_EQ(field->CaretPos(), 2);
    EXPECT_EQ(field->SelBegin(), 2);
    EXPECT_EQ(field->SelEnd(), 2);
    // 600 ms apart, the second click is not taken as a double click.
    Headless::Advance(600);
    Headless::Click(field, 110, 12);  // beyond the text: its end
    EXPECT_EQ(field->CaretPos(), 4);
}

TEST_F(NumIO2Input, DraggingOverTheTextSelects) {
    field->SetText("12345");
    // The button goes down before position 1, and moves with ssLeft held extend the selection.
    Headless::MouseDown(field, XOf(1), 12);
    Headless::MouseMove(field, XOf(3), 12, TShiftState{ssLeft});
    EXPECT_EQ(field->SelBegin(), 1);
    EXPECT_EQ(field->SelEnd(), 3);
    EXPECT_EQ(field->CaretPos(), 3);
    // Moving left of the press widens the selection to 0 while its end stays at 3.
    Headless::MouseMove(field, XOf(0), 12, TShiftState{ssLeft});
    EXPECT_EQ(field->SelBegin(), 0);
    EXPECT_EQ(field->SelEnd(), 3);
    Headless::MouseUp(field, XOf(0), 12);
    // Without the button held a move selects nothing.
    Headless::MouseMove(field, XOf(5), 12);
    EXPECT_EQ(field->SelEnd(), 3);
    Key('C', Ctrl);
    EXPECT_EQ(Clipboard()->AsText(), "123");
    EXPECT_EQ(field->Text(), "12345");
}

TEST_F(NumIO2Input, MouseAreaCodeTellsTheZoneUnderTheMouse) {
    int seen = -1;
    // The handler reads MouseAreaCode during the move, so the code must already be updated when
    // OnMouseMove fires.
    field->OnMouseMove = [&](TObject*, TShiftState, int, int) { seen = field->MouseAreaCode(); };
    // With LeftSpace 35 and TextBoxWidth 80: x up to 35 is zone 0, 36 to 115 the text box (zone
    // 1), and 116 onwards zone 2.
    const std::pair<int, int> zones[] = {{10, 0}, {35, 0}, {36, 1}, {115, 1}, {116, 2}, {150, 2}};
    for (const auto& [x, code] : zones) {
        Headless::MouseMove(field, x, 12);
        EXPECT_EQ(field->MouseAreaCode(), code) << "x " << x;
        EXPECT_EQ(seen, code) << "x " << x;
    }
}

// The upper and lower spin button of the default layout: x 118..136, halves at row 14.
constexpr int SpinX = 127, UpY = 5, DownY = 20;

// The spin column follows from the defaults: LeftSpace 35 plus TextBoxWidth 80 plus ButSpace 3
// gives 118, and ButWidth 18 ends it at 136.
TEST_F(NumIO2Input, SpinButtonsStepByTheIncrementWithinTheRange) {
    field->SetButVisible(true);
    field->SetButIncrem(2.5);
    field->SetValue(10);
    Headless::Click(field, SpinX, UpY);
    // One step up from 10 by 2.5 gives 12.5; two steps down from there give 7.5, each firing
    // OnChange.
    EXPECT_EQ(field->Value(), 12.5);
    EXPECT_EQ(changes, 1);
    Headless::Advance(600);
    Headless::Click(field, SpinX, DownY);
    Headless::Advance(600);
    Headless::Click(field, SpinX, DownY);
    EXPECT_EQ(field->Value(), 7.5);
    EXPECT_EQ(changes, 3);

    field->SetButIncrem(1);
    // 1000 is RangeHigh, so a step up stays at 1000.
    field->SetValue(1000);
    Headless::Advance(600);
    Headless::Click(field, SpinX, UpY);
    EXPECT_EQ(field->Value(), 1000);
    field->SetValue(0.5);
    Headless::Advance(600);
    // From 0.5 a step down stops at RangeLow 0 rather than going to -0.5.
    Headless::Click(field, SpinX, DownY);
    EXPECT_EQ(field->Value(), 0);

    // Holding a button does not repeat.
    Headless::Advance(600);
    Headless::MouseDown(field, SpinX, UpY);
    // Two seconds held still give one step only, from 0 to 1.
    Headless::Advance(2000);
    Headless::MouseUp(field, SpinX, UpY);
    EXPECT_EQ(field->Value(), 1);
}

// One pivot case: the starting value, the button pressed and the value expected after one click.
struct PivotCase {
    double Value;
    bool Up;
    double Expected;
};

TEST_F(NumIO2Input, SpinButtonsStepBetweenPivots) {
    field->SetButVisible(true);
    field->ButtonPivots = {0, 10, 20};
    // Pivots 0, 10, 20: up goes to the next greater pivot and down to the next smaller one; at 20
    // up and at 0 down stay; from -5 both buttons go to 0, and from 25 down goes to 20.
    const PivotCase cases[] = {
        {10, true, 20}, {10, false, 0}, {12, false, 10}, {12, true, 20},  {20, true, 20},
        {0, false, 0},  {-5, false, 0}, {-5, true, 0},   {25, false, 20},
    };
    for (const auto& c : cases) {
        field->SetValue(c.Value);
        Headless::Advance(600);
        Headless::Click(field, SpinX, c.Up ? UpY : DownY);
        EXPECT_EQ(field->Value(), c.Expected) << c.Value << (c.Up ? " up" : " down");
    }
    // Pivots are taken as they are, even outside the range.
    field->ButtonPivots = {0, 5000};
    field->SetValue(0);
    Headless::Advance(600);
    Headless::Click(field, SpinX, UpY);
    EXPECT_EQ(field->Value(), 5000);
    EXPECT_TRUE(field->OutOfRange());
}

TEST_F(NumIO2Input, DraggingTheGaugeFiresGaugeChangeOnEveryMoveAndChangeOnRelease) {
    field->SetGaugeVisible(true);  // rows 19..26, x 35..116
    std::vector<double> gauge;
    TShiftState lastShift;
    field->OnGaugeChange = [&](TObject*, TShiftState S, double V) {
        gauge.push_back(V);
        lastShift = S;
    };
    const int y = 23;
    // Maps a column to a value: x 35 to 117 span 0 to 1000, so x 76 (35 + 41) gives 500 and x 55
    // gives 243.9.
    auto at = [](int x) { return (x - 35) / 82.0 * 1000.0; };
    Headless::MouseDown(field, 35 + 41, y);
    // The press sets the value at once but fires neither OnGaugeChange nor OnChange.
    EXPECT_EQ(field->Value(), 500);
    EXPECT_TRUE(gauge.empty());
    EXPECT_EQ(changes, 0);
    for (int x : {55, 90, 100}) Headless::MouseMove(field, x, y, TShiftState{ssLeft});
    ASSERT_EQ(gauge.size(), 3u);
    EXPECT_DOUBLE_EQ(gauge[0], at(55));
    EXPECT_DOUBLE_EQ(gauge[2], at(100));
    EXPECT_TRUE(lastShift.contains(ssLeft));
    // Within 0.005, half a unit of the text's second decimal: at(100) is 792.68...
    EXPECT_NEAR(field->Value(), at(100), 0.005);
    EXPECT_EQ(changes, 0);
    // x 34 maps below 0 and the value stops at RangeLow 0; this move still fires OnGaugeChange,
    // the fourth.
    Headless::MouseMove(field, 34, y, TShiftState{ssLeft});  // one pixel outside still counts
    EXPECT_EQ(field->Value(), 0);
    Headless::MouseMove(field, 200, y, TShiftState{ssLeft});  // further out: ignored
    // The move to x 200 was ignored, so OnGaugeChange fired four times in all.
    EXPECT_EQ(gauge.size(), 4u);
    Headless::MouseUp(field, 200, y);
    // The release fires the only OnChange of the drag.
    EXPECT_EQ(changes, 1);
    // A move without the button changes nothing.
    Headless::MouseMove(field, 60, y);
    EXPECT_EQ(gauge.size(), 4u);
    EXPECT_EQ(field->Value(), 0);
    Headless::Advance(600);
    Headless::Click(field, 60, 5);  // a press on the text fires no change
    EXPECT_EQ(changes, 1);
}

TEST_F(NumIO2Input, TheGaugeSnapsToPivots) {
    field->SetGaugeVisible(true);
    field->ButtonPivots = {0, 250, 500, 1000};
    // x 60 maps to 304.9, nearest to the pivot 250; x 105 maps to 853.7, nearest to 1000.
    Headless::MouseDown(field, 35 + 25, 23);  // 304.9
    EXPECT_EQ(field->Value(), 250);
    Headless::MouseMove(field, 35 + 70, 23, TShiftState{ssLeft});  // 853.7
    EXPECT_EQ(field->Value(), 1000);
    Headless::MouseUp(field, 35 + 70, 23);
    EXPECT_EQ(changes, 1);
}

TEST_F(NumIO2Input, AReadOnlyFieldKeepsItsValueAgainstButtonsAndGauge) {
    field->SetButVisible(true);
    field->SetGaugeVisible(true);
    field->SetValue(10);
    field->SetReadOnly(true);
    // Neither the spin click nor the gauge drag changes the read-only value or fires OnChange.
    Headless::Click(field, SpinX, UpY);
    Headless::MouseDown(field, 80, 23);
    Headless::MouseMove(field, 90, 23, TShiftState{ssLeft});
    Headless::MouseUp(field, 90, 23);
    EXPECT_EQ(field->Value(), 10);
    EXPECT_EQ(changes, 0);
}

// The caret of the empty, centred text: column 35 + 41, rows 3..24.
constexpr int CaretX = 76, CaretY = 10;

TEST_F(NumIO2Input, TheCaretBlinksWhileFocusedAndStopsWhenTheFocusLeaves) {
    // The caret column is one pixel wide: black at CaretX, white just right of it.
    field->SetFocus();  // restarts the timer with the caret shown
    EXPECT_TRUE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, CaretX, CaretY), clBlack);
    EXPECT_EQ(Headless::PixelAt(field, CaretX + 1, CaretY), clWhite);
    // The caret shows for 500 ms: still there at 499, gone at 500, back at 1000.
    Headless::Advance(499);
    EXPECT_TRUE(field->CaretVisible());
    Headless::Advance(1);
    EXPECT_FALSE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, CaretX, CaretY), clWhite);
    Headless::Advance(500);
    EXPECT_TRUE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, CaretX, CaretY), clBlack);

    other->SetFocus();
    // Focus now on the other field, whose caret shows right away.
    EXPECT_TRUE(other->CaretVisible());
    Headless::Advance(500);  // the field's tick finds the focus gone
    EXPECT_FALSE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, CaretX, CaretY), clWhite);
    // Without the focus the field's caret stays hidden for good.
    Headless::Advance(5000);
    EXPECT_FALSE(field->CaretVisible());

    // Back in focus it shows again; a key shows it at once, at its new place.
    field->SetFocus();
    EXPECT_TRUE(field->CaretVisible());
    Headless::Advance(500);
    EXPECT_FALSE(field->CaretVisible());
    // The key shows the caret at once, drawn one pixel left of the x of position 1.
    Key('1');
    EXPECT_TRUE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, field->CharPosToXCoords(1) - 1, CaretY), clBlack);
}

TEST_F(NumIO2Input, ReadOnlyStopsTheCaretAndEditingRestartsIt) {
    // Read-only hides the caret and stops its blinking even though the field still has the focus.
    field->SetReadOnly(true);
    EXPECT_FALSE(field->CaretVisible());
    Headless::Advance(2000);
    EXPECT_FALSE(field->CaretVisible());
    EXPECT_EQ(Headless::PixelAt(field, CaretX, CaretY), clWhite);
    field->SetFocus();
    // Focusing does not bring the caret back while the field is read-only.
    EXPECT_FALSE(field->CaretVisible());
    field->SetReadOnly(false);
    // Leaving read-only shows the caret at once, and blinking resumes at 500 ms intervals.
    EXPECT_TRUE(field->CaretVisible());
    Headless::Advance(500);
    EXPECT_FALSE(field->CaretVisible());
    Headless::Advance(500);
    EXPECT_TRUE(field->CaretVisible());
}

}  // namespace
