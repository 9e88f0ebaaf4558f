// SPDX-License-Identifier: MIT
// The "Numeric entry" page: painted numeric fields in several input formats, with spin
// buttons, pivots and a gauge; beside each field a label shows its Value as it changes.
// A second column shows the edit-based fields, one of them stepped by a pair of
// auto-repeat buttons while they are held.
#include <algorithm>
#include <string>

#include "Page.h"
#include "buttons/repsbut.h"
#include "host/ui/controls/Label.h"
#include "host/runtime/SysUtils.h"
#include "numeric_entry/NumIO.h"

using namespace kovo;

namespace {

// Draws a bold caption 500 pixels wide; it is used for the section headings of both columns.
void AddHeading(TWinControl* Parent, int X, int Y, const std::string& Text) {
    auto* label = new TLabel(Parent);
    label->SetParent(Parent);
    label->SetBounds(X, Y, 500, 20);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->SetCaption(Text);
}

// A field at row Y with its value label to the right; the label follows every change,
// the gauge's drag included.
TNumIO2* AddField(TWinControl* Parent, int Y, int Height, const std::string& Left,
                  const std::string& Right, TInFormat InFormat) {
    auto* field = new TNumIO2(Parent);
    field->SetParent(Parent);
    field->SetBounds(20, Y, 330, Height);
    // The first 120 pixels hold the left text, and the text box is 110 wide; the level field's
    // gauge later starts at this same 120-pixel margin.
    field->SetLeftSpace(120);
    field->SetTextBoxWidth(110);
    field->SetLeftText(Left);
    field->SetRightText(Right);
    field->SetInputFormat(InFormat);
    field->SetBeep(true);

    // The value label sits 6 pixels below the field's top, at x 370, past the field's 20 + 330
    // right edge.
    auto* shown = new TLabel(Parent);
    shown->SetParent(Parent);
    shown->SetBounds(370, Y + 6, 300, 20);
    // show takes the value as an argument because a gauge drag passes its value V, while OnChange
    // reads Value(); both paths append the out-of-range note from OutOfRange() at the moment of
    // the call.
    auto show = [field, shown](double V) {
        shown->SetCaption("Value = " + Format("%g", {V}) +
                          (field->OutOfRange() ? "  (out of range)" : ""));
    };
    field->OnChange = [field, show](TObject*) { show(field->Value()); };
    field->OnGaugeChange = [show](TObject*, TShiftState, double V) { show(V); };
    // Fills the label once at creation; the caller's later SetValue and Changed calls update it
    // through OnChange.
    show(field->Value());
    return field;
}

// An edit-based field at row Y with a caption to its left and its value label below the
// caption column's right end.
TNumIO* AddEditField(TWinControl* Parent, int X, int Y, const std::string& Caption,
                     TInFormat InFormat, double Low, double High, double Value) {
    auto* caption = new TLabel(Parent);
    caption->SetParent(Parent);
    caption->SetBounds(X, Y + 4, 110, 20);
    caption->SetCaption(Caption);

    auto* field = new TNumIO(Parent);
    field->SetParent(Parent);
    field->SetBounds(X + 115, Y, 120, 24);
    field->SetInputFormat(InFormat);
    field->SetRangeHigh(High);
    field->SetRangeLow(Low);
    field->SetBeep(true);
    // The range is set before the value, so the starting value is applied against the final
    // limits.
    field->SetValue(Value);

    auto* shown = new TLabel(Parent);
    shown->SetParent(Parent);
    shown->SetBounds(X + 300, Y + 4, 130, 20);
    auto show = [field, shown] { shown->SetCaption("= " + Format("%g", {field->Value()})); };
    field->OnChange = [show](TObject*) { show(); };
    show();
    return field;
}

void BuildEditFields(TWinControl* Parent) {
    const int x = 20, x2 = 470;
    AddHeading(Parent, x, 516, "Edit-based numeric fields (a refused key is undone)");
    AddEditField(Parent, x, 544, "Float 0..100", itFloat, 0, 100, 42.5);
    auto* fix = AddEditField(Parent, x, 576, "Fixed, 3 dec.", itFixPoint, -50, 50, 0);
    fix->SetFixPointDecPlaces(3);
    fix->SetValue(-12.125);
    // The label was filled in AddEditField while the value was 0; calling the handler directly
    // rewrites it with -12.125 after the decimal places and value change, whether or not SetValue
    // raises OnChange itself.
    fix->OnChange(fix);
    AddEditField(Parent, x, 608, "Integer", itInt, -1000, 1000, 256);
    AddEditField(Parent, x, 640, "Hexadecimal", itHex, 0, 65535, 0xC0DE);
    AddEditField(Parent, x2, 544, "Binary", itBin, 0, 1023, 300);
    AddEditField(Parent, x2, 576, "Any base", itDynamic, -1e6, 1e6, 1.5e3);

    AddHeading(Parent, x2, 612, "Auto-repeat buttons (hold to step)");
    auto* stepped = AddEditField(Parent, x2, 640, "Count 0..500", itInt, 0, 500, 100);
    auto addButton = [&](int Left, const std::string& Caption, int Step) {
        auto* button = new TRepSpeedButton(Parent);
        button->SetParent(Parent);
        button->SetBounds(Left, 640, 24, 24);
        button->SetCaption(Caption);
        // The same step runs on a single click and again for each repeat while the button is held.
        button->SetRepeatClickInterval(80);
        // Clamps the stepped value into the field's range: at 500 with Step +1, 501 becomes 500,
        // and at 0 with -1, -1 becomes 0.
        auto step = [stepped, Step] {
            const double v = std::min(stepped->RangeHigh(),
                                      std::max(stepped->RangeLow(), stepped->Value() + Step));
            stepped->SetValue(v);
            // An empty std::function throws when called, so the handler is tested first; here it
            // is the one AddEditField set, which refreshes the "= " label.
            if (stepped->OnChange) stepped->OnChange(stepped);
        };
        button->OnClick = [step](TObject*) { step(); };
        button->SetOnRepeatClick([step](TObject*) { step(); });
    };
    // The two buttons sit 240 and 266 pixels right of the column, just past the field, which spans
    // x2+115 to x2+235.
    addButton(x2 + 240, "-", -1);
    addButton(x2 + 266, "+", 1);
}

void BuildNumericEntryPage(TWinControl* Parent) {
    BuildEditFields(Parent);
    AddHeading(Parent, 20, 12,
               "Painted numeric fields (type, use the spin buttons, drag the gauge)");

    auto* flow = AddField(Parent, 44, 28, "Flow rate", "l/min", itFloat);
    flow->SetButVisible(true);
    flow->SetButIncrem(0.25);
    flow->SetRangeLow(0);
    flow->SetRangeHigh(20);
    flow->SetValue(12.5);
    flow->Changed();

    auto* reg = AddField(Parent, 88, 28, "Register", "hex", itHex);
    // The range is that of a signed 32-bit integer, so any such register value is in range.
    reg->SetRangeLow(-2147483648.0);
    reg->SetRangeHigh(2147483647.0);
    reg->SetAlignment(taRightJustify);
    reg->SetValue(0xBEEF);
    reg->Changed();

    auto* level = AddField(Parent, 132, 44, "Level", "%", itFixPoint);
    level->SetFixPointDecPlaces(1);
    level->SetRangeLow(0);
    level->SetRangeHigh(100);
    level->SetButVisible(true);
    level->SetButHeight(30);
    level->SetGaugeVisible(true);
    level->SetGaugeLeftMargin(120);
    level->SetGaugeWidth(112);
    // The pivot list runs from the range's low end (0) to its high end (100).
    level->ButtonPivots = {0, 10, 25, 50, 75, 90, 100};
    level->SetValue(50);
    level->Changed();

    auto* dyn = AddField(Parent, 192, 28, "Any base", "$ % &", itDynamic);
    dyn->SetRangeLow(-1e9);
    dyn->SetRangeHigh(1e9);
    // The starting value is given as text rather than a number, so it goes through the field's own
    // parsing.
    dyn->SetText("$1F");
    dyn->Changed();

    auto* sci = AddField(Parent, 236, 28, "Rate constant", "1/s", itExp);
    sci->SetSignificantDigits(4);
    sci->SetRangeLow(1e-12);
    sci->SetRangeHigh(1);
    sci->SetValue(6.02e-4);
    sci->Changed();

    auto* druck = AddField(Parent, 280, 28, "Druck", "bar", itFloat);
    druck->SetDecPlaceSep(dpComma);
    druck->SetFixPointDecPlaces(3);
    druck->SetFrameStyle(fsRidge);
    druck->SetValue(1.013);
    druck->Changed();

    AddHeading(Parent, 20, 330, "Out of range, read-only and disabled");
    // The literal is split so that the following C is not read as one more hex digit of the escape
    // before it.
    auto* hot = AddField(Parent, 360, 28, "Temperature",
                         "\xC2\xB0"
                         "C",
                         itFloat);
    hot->SetRangeHigh(80);
    // 92.4 is above the high limit of 80, so the label shows the value followed by "(out of
    // range)" whenever OutOfRange() reports it.
    hot->SetValue(92.4);
    hot->Changed();

    auto* fixed = AddField(Parent, 404, 28, "Serial", "", itInt);
    fixed->SetRangeHigh(1e9);
    fixed->SetValue(4711);
    fixed->SetReadOnly(true);
    fixed->Changed();

    auto* off = AddField(Parent, 448, 28, "Disabled", "V", itFloat);
    off->SetButVisible(true);
    off->SetValue(3.3);
    off->SetEnabled(false);
    off->Changed();
}

// The static registration runs at program start and appends this page to Pages(); order 40 places
// it after pages with lower numbers, such as the report list at 15.
gallery::TPageRegistration registration("Numeric entry", 40, BuildNumericEntryPage);

}  // namespace
