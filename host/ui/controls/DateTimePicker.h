// SPDX-License-Identifier: MIT
/// @file
/// TDateTimePicker: a date or a time shown in an edit-like box as its Format writes it. The
/// text is made of fields (day, month, year, hour, ...) between literal parts; the user picks
/// a field with Left/Right or the mouse, steps it with Up/Down or the spin buttons at the
/// right, and types digits into it. OnChange follows every change the user makes.
#pragma once

#include <string>
#include <vector>

#include "host/runtime/DateUtils.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// Whether a picker shows a date or a time.
enum TDateTimeKind : uint8_t {
    dtkDate,  ///< a date
    dtkTime   ///< a time of day
};
/// The format used when Format is empty: the short or the long date format.
enum TDTDateFormat : uint8_t {
    dfShort,  ///< the short date format
    dfLong    ///< the long date format
};

/// What a part of the picker's text shows.
enum TDTField : uint8_t {
    dtfLiteral,    ///< fixed text between fields
    dtfYear,       ///< yyyy
    dtfYear2,      ///< yy
    dtfMonth,      ///< m, mm
    dtfMonthName,  ///< mmm, mmmm
    dtfDay,        ///< d, dd
    dtfDayName,    ///< ddd, dddd (steps the day)
    dtfHour,       ///< h, hh on the 24-hour clock
    dtfHour12,     ///< h, hh before an am/pm marker
    dtfMinute,     ///< n, nn (and m after h)
    dtfSecond,     ///< s, ss
    dtfMSec,       ///< z, zzz
    dtfAmPm        ///< am/pm, a/p, ampm
};

/// A date or a time in an edit-like box, edited field by field. See the file description.
class TDateTimePicker : public TCustomControl {
  public:
    /// A 186 x 21 date picker showing today; a tab stop.
    explicit TDateTimePicker(TComponent* AOwner);
    /// Destroys the picker.
    ~TDateTimePicker() override;

    /// The value; Date is its day (the time kept when set), Time its time of day (the day
    /// kept). Setting them by program does not fire OnChange.
    /// Default: today.
    TDateTime DateTime() const { return FDateTime; }
    /// Sets the value; repaints. Fires no OnChange.
    void SetDateTime(TDateTime Value);
    /// The value's day (its whole part).
    TDateTime Date() const;
    /// Sets the day, keeping the time of day.
    void SetDate(TDateTime Value);
    /// The value's time of day (its fraction).
    TDateTime Time() const;
    /// Sets the time of day, keeping the day.
    void SetTime(TDateTime Value);

    /// A date or a time picker; default dtkDate.
    TDateTimeKind Kind() const { return FKind; }
    /// Sets Kind; the first field becomes current. Repaints.
    void SetKind(TDateTimeKind Value);
    /// FormatDateTime tokens. Empty: the short (or, with DateFormat dfLong, the long) date
    /// format for dtkDate, the long time format for dtkTime. Default empty.
    const std::string& Format() const { return FFormat; }
    /// Sets Format; the first field becomes current. Repaints.
    void SetFormat(const std::string& Value);
    /// The date format used without Format; default dfShort.
    TDTDateFormat DateFormat() const { return FDateFormat; }
    /// Sets DateFormat; repaints.
    void SetDateFormat(TDTDateFormat Value);
    /// The format in effect and the text shown (FormatDateTime of that format).
    std::string EffectiveFormat() const;
    /// The text shown: the value formatted with EffectiveFormat.
    std::string GetText() const override;

    /// The fields of the text: their number, the one the keys act on, and their places.
    int FieldCount() const;
    /// The field the keys act on, from 0; default 0.
    int FieldIndex() const { return FFieldIndex; }
    /// Makes field Value (clamped) the current one, finishing digits typed into the old one.
    void SetFieldIndex(int Value);
    /// What field Index shows.
    TDTField FieldKind(int Index) const;
    /// Index's part of the text, in the picker's coordinates.
    TRect FieldRect(int Index);
    /// The up and down halves of the spin buttons.
    TRect SpinUpRect() const;
    /// The down half of the spin buttons.
    TRect SpinDownRect() const;

    /// Steps the current field as Up (Delta 1) or Down (-1) does.
    void StepField(int Delta);

    TNotifyEvent OnChange;  ///< Fired after every change of the value by the user.

  protected:
    /// After every change of the value by the user: fires OnChange.
    virtual void Change();

    /// Draws the frame, the text with the current field highlighted while focused, and the spin
    /// buttons.
    void Paint() override;
    /// Left, Right, Home and End pick the field; Up and keypad + step it up, Down and keypad -
    /// down.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Digits are typed into the current field; a letter picks the am/pm marker.
    void KeyPress(char32_t& Key) override;
    /// Focuses the picker; the spin buttons step the current field, a press on the text picks the
    /// nearest field.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Finishes digits typed into the current field; fires OnExit.
    void DoExit() override;
    /// Repaints in the enabled or disabled colours.
    void CMEnabledChanged(TMessage& Message) override;
    /// Lays the fields out anew for the font.
    void CMFontChanged(TMessage& Message) override;
    /// Keeps the arrow keys and typed characters.
    LRESULT GetDlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

  private:
    struct TSegment {
        TDTField Field;    ///< what the part shows
        std::string Text;  ///< as drawn
        int Digits;        ///< digits a typed number can have (0: not typed into)
    };

    /// Splits the text of the current value along the effective format.
    void BuildSegments() const;
    int SegmentOfField(int Field) const;  ///< index into FSegments, -1 when none
    void Layout();                        ///< segment positions after the font or text changed
    /// Applies a change made by the user: stores it and fires Change.
    void UserSetValue(TDateTime Value);
    void TypeDigit(int Digit);
    void CommitTyped();
    void MoveField(int Delta);
    void Invalidated();

    TDateTime FDateTime = 0;                  ///< the value
    TDateTimeKind FKind = dtkDate;            ///< date or time picker
    std::string FFormat;                      ///< empty: by Kind and DateFormat
    TDTDateFormat FDateFormat = dfShort;      ///< date format used without Format
    int FFieldIndex = 0;                      ///< the field the keys act on
    std::string FTyped;                       ///< digits typed into the current field so far
    mutable std::vector<TSegment> FSegments;  ///< the text split into parts
    mutable bool FSegmentsValid = false;      ///< FSegments matches value and format
    std::vector<int> FSegmentLeft;            ///< x of each part, after Layout
};

}  // namespace kovo
