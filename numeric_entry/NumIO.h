// SPDX-License-Identifier: MIT
/// @file
/// The unit NumIO: the eight input formats of the numeric entry fields and the routines that
/// read, check and write their texts. Positions are 1-based character positions; a separator
/// set is a string that lists the characters counting as the decimal separator ("." or ".,").
/// Everything here is independent of the C library's locale.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/kovobase.h"
#include "foundation/kovocore.h"
#include "host/ui/WinControl.h"
#include "host/ui/controls/Edit.h"

namespace kovo {

/// How a numeric field keeps its value as text.
enum TInFormat : uint8_t {
    itExp,       ///< real number, exponent allowed while typing
    itFloat,     ///< real number with a decimal separator, no exponent
    itFixPoint,  ///< real number with a fixed number of decimals
    itInt,       ///< optionally signed decimal integer
    itHex,       ///< hexadecimal digits of a 32-bit two's-complement integer
    itOct,       ///< octal digits of a 32-bit two's-complement integer
    itBin,       ///< binary digits of a 32-bit two's-complement integer
    itDynamic    ///< "$" hexadecimal, "%" binary, "&" octal, anything else decimal
};

// ---------------------------------------------------------------------------------------
// Separator sets. Under dpSystem the platform's decimal separator (FormatSettings) decides;
// the two fields differ only for a platform separator that is neither "." nor ",".

/// The separator set TNumIO converts with: "." for dpPoint, "," for dpComma, ".," for dpBoth;
/// dpSystem gives "," for a "," platform, else ".".
std::string SeparatorSetForConvert(TDecPSep DecPSep);
/// The separator set TNumIO2 checks with: as SeparatorSetForConvert, except that dpSystem
/// gives "." for a "." platform, else ",".
std::string SeparatorSetForCheck(TDecPSep DecPSep);

// ---------------------------------------------------------------------------------------
// Readers and checks. Readers never fail: a text that is not a number reads as 0 and Pos
// tells how far the reader got. A position outside the text reads as its end.

/// Reads a real number from Pos on ("e" counts as "E"; an exponent only with ExpAllowed;
/// exponent digits beyond 4200 are dropped); any character of DecSeps is the separator. The
/// result is clamped to +-uc_MaxDouble; Pos is left at the first character not taken (the
/// length + 1 when the text was read to its end). Not a number: 0.
double ScanRealText(const std::string& Instring, bool ExpAllowed, const std::string& DecSeps,
                    int& Pos);
/// True when the real-number reader accepts the beginning of Instring ("12A" and "1E" are
/// valid, "-" and "A1" are not) and no exponent beyond 4200 is written; the separators are
/// those of SeparatorSetForCheck. The empty text is not valid.
bool IsRealText(const std::string& Instring, bool ExpAllowed, TDecPSep DecPSep);
/// Sign, digits, one separator, digits, each part optional: "-", "5." and "-12.50" are
/// valid; the empty text, blanks, an exponent, a second sign or separator are not. The
/// separators are those of SeparatorSetForCheck.
bool IsFixedText(const std::string& Instring, TDecPSep DecPSep);

/// Reads an optionally signed decimal integer from Pos on, after blanks, wrapping around
/// modulo 2^32; Pos is left at the first character not taken.
int ScanIntText(const std::string& Instring, int& Pos);
/// True for an optional sign followed by decimal digits only ("+5", "-12"); "", "-" and
/// "1 " are not.
bool IsIntText(const std::string& Instring);

// The readers of base 16, 8 and 2 read the digits from Pos on, after blanks, as the bits of
// a 32-bit two's-complement integer ("FFFFFFFF" reads as -1), and leave Pos at the first
// character not taken.

/// Reads hexadecimal digits (either case) as a 32-bit two's-complement integer ("FFFFFFFF"
/// is -1); passes over a "$" at position 1 when it starts there, before any blanks.
int ScanHexText(const std::string& Instring, int& Pos);
/// Reads octal digits as the bits of a 32-bit two's-complement integer.
int ScanOctText(const std::string& Instring, int& Pos);
/// Reads binary digits as the bits of a 32-bit two's-complement integer.
int ScanBinText(const std::string& Instring, int& Pos);
/// True for a non-empty text of hexadecimal digits only, in either case.
bool IsHexText(const std::string& Instring);
/// True for a non-empty text of octal digits only.
bool IsOctText(const std::string& Instring);
/// True for a non-empty text of the digits 0 and 1 only.
bool IsBinText(const std::string& Instring);

// ---------------------------------------------------------------------------------------
// Writers. Texts written here always use "." as the decimal separator.

/// Decimals >= 0: fixed notation with that many decimals in a field at least Width wide.
/// A negative Decimals (the fields use -2): exponential notation with Width - 6 significant
/// digits and a two-digit exponent (" 1.23450E+03" for Width 12); a value whose exponent
/// needs three digits, an infinity or NaN gives asterisks of the same length.
std::string FormatRealText(int Width, int Decimals, double Value);
/// Exactly NumDigits hexadecimal digits (upper case; NumDigits clamped to 1..8) of the
/// value's two's-complement bits.
std::string FormatHexText(int Value, int NumDigits);
/// Exactly NumDigits octal digits (NumDigits clamped to 1..11) of the value's bits.
std::string FormatOctText(int Value, int NumDigits);
/// Exactly NumDigits binary digits (NumDigits clamped to 1..32) of the value's bits.
std::string FormatBinText(int Value, int NumDigits);

// ---------------------------------------------------------------------------------------
// TNumIO2

/// Fired while the gauge is dragged, with the value under the mouse.
using TOnGaugeChangeEvent =
    std::function<void(TObject* Sender, TShiftState Shift, double GaugeValue)>;

/// The painted numeric field. It keeps its text itself and paints, in a row, a left text, a
/// framed text box with the number, caret and selection, an optional pair of spin buttons
/// and a right text; an optional gauge lies in a strip along the bottom. Every edit is
/// checked against the input format at once and undone when it fails; a value outside
/// RangeLow..RangeHigh is shown in the warning colours. Setters repaint at once (once the
/// window exists), composed off-screen; the caret blinks every 500 ms while focused.
class TNumIO2 : public TCustomControl {
  public:
    /// A 160 x 28 field holding the empty text (value 0) in itFloat, range 0..1000, no spin
    /// buttons and no gauge. A refused caret timer raises EKovoNumIO2Error
    /// ("no timer available").
    explicit TNumIO2(TComponent* AOwner);
    ~TNumIO2() override;

    // --- layout
    /// Width in pixels of the zone left of the text box, which holds LeftText; default 35.
    int LeftSpace() const { return FLeftSpace; }
    /// Sets LeftSpace, at most Width; negative values are ignored. Repaints.
    void SetLeftSpace(int Value);
    /// Width in pixels of the text box; default 80.
    int TextBoxWidth() const { return FTextBoxWidth; }
    /// Sets TextBoxWidth; repaints.
    void SetTextBoxWidth(int Value);
    /// Where the number lies in the text box; default taCenter.
    TAlignment Alignment() const { return FAlignment; }
    /// Sets Alignment; repaints.
    void SetAlignment(TAlignment Value);
    /// Where LeftText lies in its zone; default taRightJustify.
    TAlignment LeftTextAlignment() const { return FLTAlignment; }
    /// Sets LeftTextAlignment; repaints.
    void SetLeftTextAlignment(TAlignment Value);
    /// Where RightText lies in the zone right of the box and the buttons; default
    /// taLeftJustify.
    TAlignment RightTextAlignment() const { return FRTAlignment; }
    /// Sets RightTextAlignment; repaints.
    void SetRightTextAlignment(TAlignment Value);
    /// The text left of the box (a name, say); default empty.
    const std::string& LeftText() const { return FLeftText; }
    /// Sets LeftText; repaints.
    void SetLeftText(const std::string& Value);
    /// The text right of the box and the spin buttons (a unit, say); default empty.
    const std::string& RightText() const { return FRightText; }
    /// Sets RightText; repaints.
    void SetRightText(const std::string& Value);
    /// The frame of the text box; default fsSunken. Styles above fsGroove draw none.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; repaints.
    void SetFrameStyle(TFrameStyle Value);
    /// True fits the height to the font (the height of "E0" plus 6, with no lower limit)
    /// at every paint; default false.
    bool AutoSize() const { return FAutoSize; }
    /// Sets AutoSize; repaints.
    void SetAutoSize(bool Value);
    /// Moves and sizes the field: heights below 18 become 18, and ButHeight follows a lower
    /// height. Repaints.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // --- spin buttons
    /// True shows the pair of spin buttons right of the text box; default false.
    bool ButVisible() const { return FButVisible; }
    /// Sets ButVisible; repaints.
    void SetButVisible(bool Value);
    /// True draws the spin buttons with light and dark edges, false flat; default true.
    bool But3D() const { return FBut3D; }
    /// Sets But3D; repaints.
    void SetBut3D(bool Value);
    /// Face colour of the spin buttons; default silver (0xC0C0C0).
    TColor ButColor() const { return FButColor; }
    /// Sets ButColor; repaints.
    void SetButColor(TColor Value);
    /// Width in pixels of the spin buttons, 8..50; default 18.
    int ButWidth() const { return FButWidth; }
    /// Sets ButWidth, clamped to 8..50; repaints.
    void SetButWidth(int Value);
    /// Gap in pixels between the text box and the spin buttons, 0..50; default 3.
    int ButSpace() const { return FButSpace; }
    /// Sets ButSpace, clamped to 0..50; repaints.
    void SetButSpace(int Value);
    /// Height in pixels of the pair of spin buttons, 18..Height; default the height (28).
    int ButHeight() const { return FButHeight; }
    /// Sets ButHeight, clamped to 18..Height; repaints.
    void SetButHeight(int Value);
    /// What a spin button adds or takes away when there are no ButtonPivots; default 1.
    /// The result is clamped to RangeLow..RangeHigh.
    double ButIncrem() const { return FButIncrem; }
    /// Sets ButIncrem; repaints.
    void SetButIncrem(double Value);
    /// Values, in ascending order, that the spin buttons step between and the gauge snaps
    /// to; empty for plain steps of ButIncrem.
    TDoubleArray ButtonPivots;

    // --- gauge
    /// True shows the gauge in a strip along the bottom; default false. A click or drag on
    /// it sets the value in proportion to RangeLow..RangeHigh.
    bool GaugeVisible() const { return FGaugeVisib; }
    /// Sets GaugeVisible; repaints.
    void SetGaugeVisible(bool Value);
    /// True paints the gauge and the spin arrows with the canvas's smooth (anti-aliased)
    /// drawing, the arrows then as filled triangles over the classic arrows' pixels; false
    /// keeps the classic pixel rules; default false. Sizes and places are the same in both
    /// looks, only the arrows' slanted edges differ (the gauge lies on whole pixels).
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; repaints.
    void SetSmooth(bool Value);
    /// Height in pixels of the gauge; default 8.
    int GaugeHeight() const { return FGaugeHeight; }
    /// Sets GaugeHeight, at most Height - GaugeTopMargin - 18, then at least 3; repaints.
    void SetGaugeHeight(int Value);
    /// Width in pixels of the gauge; default 82.
    int GaugeWidth() const { return FGaugeWidth; }
    /// Sets GaugeWidth, at least 10, then at most Width - GaugeLeftMargin; repaints.
    void SetGaugeWidth(int Value);
    /// x in pixels of the gauge's left edge; default 35.
    int GaugeLeftMargin() const { return FGaugeLeftMarg; }
    /// Sets GaugeLeftMargin, at most Width - GaugeWidth, then at least 0; repaints.
    void SetGaugeLeftMargin(int Value);
    /// Gap in pixels above the gauge; default 3.
    int GaugeTopMargin() const { return FGaugeTopMarg; }
    /// Sets GaugeTopMargin, at most Height - GaugeHeight - 18, then at least 0; repaints.
    void SetGaugeTopMargin(int Value);
    /// Colour of the gauge's bar; default navy (0x800000).
    TColor GaugeColor() const { return FGaugeColor; }
    /// Sets GaugeColor; repaints.
    void SetGaugeColor(TColor Value);
    /// Colour of the gauge behind the bar; default silver (0xC0C0C0).
    TColor GaugeColorBg() const { return FGaugeColorBg; }
    /// Sets GaugeColorBg; repaints.
    void SetGaugeColorBg(TColor Value);
    /// Colour of the gauge's frame under fsSingle; default grey (0x808080).
    TColor GaugeColorFrame() const { return FGaugeColorFrm; }
    /// Sets GaugeColorFrame; repaints.
    void SetGaugeColorFrame(TColor Value);
    /// The gauge's frame; default fsSunken. Styles above fsGroove draw none.
    TFrameStyle GaugeFrameStyle() const { return FGaugeFrameSt; }
    /// Sets GaugeFrameStyle; repaints.
    void SetGaugeFrameStyle(TFrameStyle Value);

    // --- colours
    /// Background of the text box; default white.
    TColor ColorBoxBG() const { return FColorBoxBG; }
    /// Sets ColorBoxBG; repaints.
    void SetColorBoxBG(TColor Value);
    /// Colour of the number; default black.
    TColor ColorBoxText() const { return FColorBoxText; }
    /// Sets ColorBoxText; repaints.
    void SetColorBoxText(TColor Value);
    /// Background outside the text box; default clBtnFace.
    TColor ColorOutBG() const { return FColorOutBG; }
    /// Sets ColorOutBG; repaints.
    void SetColorOutBG(TColor Value);
    /// Colour of LeftText and RightText; default black.
    TColor ColorOutText() const { return FColorOutText; }
    /// Sets ColorOutText; repaints.
    void SetColorOutText(TColor Value);
    /// Background of the text box while the value is out of range; default 0x6088FFF0.
    TColor ColorWarnBG() const { return FColorWarnBG; }
    /// Sets ColorWarnBG; repaints, even when the value is unchanged.
    void SetColorWarnBG(TColor Value);
    /// Colour of the number while the value is out of range; default red (0x0000FF).
    TColor ColorWarnText() const { return FColorWarnTxt; }
    /// Sets ColorWarnText; repaints, even when the value is unchanged.
    void SetColorWarnText(TColor Value);
    /// Colours of the bevel lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value repaints.
    void SetColorScheme(TColorScheme Value);

    // --- the number
    /// The text being edited; default empty.
    std::string GetText() const override { return FInBuffer; }
    /// Sets the text. A non-empty text that fails CheckValidity is ignored; otherwise the
    /// caret and the selection go to 0 and the field repaints. Fires no OnChange.
    void SetText(const std::string& Value) override;
    /// The text read as a number in the input format (hexadecimal, octal and binary texts as
    /// the signed 32-bit value of their digits; an itInt text beyond 32 bits as 2147483647);
    /// a text that is no number reads as 0.
    double Value() const;
    /// Writes the text of Value in the input format (NaN counts as 0 and an infinity as the
    /// largest finite value of its sign) and repaints; fires no OnChange.
    void SetValue(double Value);
    /// Value rounded to the nearest integer; raises EKovoNumIO2Error ("integer overflow")
    /// outside the 32-bit range or for not-a-number.
    int IntegerValue() const;
    /// The format of the text; default itFloat.
    TInFormat InputFormat() const { return FInputFormat; }
    /// Sets InputFormat; the value is rewritten in the new format.
    void SetInputFormat(TInFormat Value);
    /// Decimals of itFloat and itFixPoint texts, 1..15; default 2.
    int FixPointDecPlaces() const { return FDecP; }
    /// Sets FixPointDecPlaces (0 and below ignored, at most 15) and rewrites the value.
    void SetFixPointDecPlaces(int Value);
    /// Significant digits of itExp texts, 1..15; default 6.
    int SignificantDigits() const { return FSigDig; }
    /// Sets SignificantDigits (0 and below ignored, at most 15) and rewrites the value.
    void SetSignificantDigits(int Value);
    /// Which decimal separator the text takes; default dpBoth.
    TDecPSep DecPlaceSep() const { return FDecPSep; }
    /// Sets DecPlaceSep; the separators in the text follow. Repaints.
    void SetDecPlaceSep(TDecPSep Value);
    /// The lowest value shown in the normal colours; default 0.
    double RangeLow() const { return FMinimum; }
    /// Sets RangeLow; RangeHigh follows when below it. Repaints.
    void SetRangeLow(double Value);
    /// The highest value shown in the normal colours; default 1000.
    double RangeHigh() const { return FMaximum; }
    /// Sets RangeHigh; RangeLow follows when above it. Repaints.
    void SetRangeHigh(double Value);
    /// True when Value lies outside RangeLow..RangeHigh (the warning colours are shown).
    bool OutOfRange() const;
    /// Whether Instring is a valid text of the input format under DecPlaceSep (at most 400
    /// characters; an itFixPoint text with exactly FixPointDecPlaces decimals).
    bool CheckValidity(const std::string& Instring) const;

    // --- editing
    /// True refuses every edit by keys, spin buttons and gauge (Ctrl+C still copies) and
    /// hides the caret; default false.
    bool ReadOnly() const { return FReadOnly; }
    /// Sets ReadOnly; stops or restarts the caret timer and repaints.
    void SetReadOnly(bool Value);
    /// True beeps when a key is refused; default false.
    bool Beep() const { return FBeep; }
    /// Sets Beep.
    void SetBeep(bool Value) { FBeep = Value; }
    /// True hides the selection while the field has no focus; default true.
    bool HideSelection() const { return FHideSel; }
    /// Sets HideSelection; repaints.
    void SetHideSelection(bool Value);
    /// The start of the selection, which covers the characters SelBegin + 1 to SelEnd
    /// (1-based) and is empty when they are equal; default 0.
    int SelBegin() const { return FSelBegin; }
    /// Sets SelBegin, clamped to the text, and puts the caret there; SelEnd follows when
    /// below it. Repaints.
    void SetSelBegin(int Value);
    /// The end of the selection (see SelBegin); default 0.
    int SelEnd() const { return FSelEnd; }
    /// Sets SelEnd, clamped to the text, and puts the caret there; SelBegin follows when
    /// above it. Repaints.
    void SetSelEnd(int Value);
    /// Characters before the caret.
    int CaretPos() const { return FCaretPos; }
    /// Whether the caret is in its visible phase.
    bool CaretVisible() const { return FCaretVisib; }
    /// 0 left of the text box, 1 over it, 2 right of it; set on every mouse move.
    int MouseAreaCode() const { return FMouseAreaCode; }
    /// x in pixels of the caret place before character P + 1.
    int CharPosToXCoords(int P);
    /// The caret position (characters before it) nearest to x in pixels.
    int XCoordsToCharPos(int X);

    /// Takes the focus and, unless ReadOnly, restarts the caret blinking.
    void SetFocus() override;
    /// Enables or disables the field; a disabled one is drawn greyed.
    void SetEnabled(bool Value) override;
    /// Fires OnChange.
    void Changed() override;

    /// Copies another TNumIO2's layout, texts, colours, Smooth, format, text, selection, range
    /// and flags; not the spin buttons, the gauge, ButtonPivots or the events. Repaints.
    void Assign(TPersistent* Source) override;

    /// Fired when the value changed by keys, the clipboard, the spin buttons, or the gauge
    /// (once, when the mouse is released); not by SetText or SetValue.
    TNotifyEvent OnChange;
    TOnGaugeChangeEvent OnGaugeChange;  ///< every move while the gauge is dragged

  protected:
    /// Copies into another TNumIO2; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Creates the window; the field paints from then on.
    void CreateWnd() override;
    /// Composes the whole field off-screen and copies it at once.
    void Paint() override;
    /// The field takes arrow keys and characters; Tab is left to the form.
    LRESULT GetDlgCode() const override;
    /// Edits the text: characters, Backspace, Delete, Home, End, the arrows, Ctrl+C, Ctrl+V,
    /// Ctrl+X. An edit whose text fails the check is undone (beeping with Beep); an accepted
    /// one fires OnChange.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Notes the release of Shift and Ctrl.
    void KeyUp(WORD& Key, TShiftState Shift) override;
    /// The left button places the caret, sets the value from the gauge or steps by a spin
    /// button (the upper half up).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Sets MouseAreaCode; with the left button down, extends the selection or drags the
    /// gauge (firing OnGaugeChange).
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Fires OnChange when the gauge changed the value during the press.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Takes the focus and restarts the caret blinking (unless ReadOnly).
    void Click() override;
    /// Restarts the caret blinking on entering the field (unless ReadOnly).
    void DoEnter() override;
    /// Shift and Ctrl released while another control has the focus are not seen here, so
    /// leaving the field forgets them.
    void DoExit() override;
    /// One tick of the caret timer: the caret blinks while focused, otherwise it is hidden
    /// and the timer stops.
    virtual void DoTimer();

  private:
    // Restarts the caret timer with the caret visible; "no timer available" when refused.
    void UpdateTimer();
    // The separator characters the checks accept under DecPlaceSep.
    std::string CheckSeparators() const;
    // The text of V in the input format, with the separator the checks accept.
    std::string ValueText(double V) const;
    // Keeps caret and selection inside the text.
    void ClampPositions();
    // Removes the selected characters (the zero rule applies when nothing is left).
    void DeleteSelection();
    // The character a key types, 0 for none.
    char KeyChar(WORD Key, bool Shifted) const;
    // V on the gauge's position at X, snapped to a pivot and clamped to the range.
    double GaugeValueAt(int X) const;
    // Index of the pivot nearest V (the lowest of equal ones), -1 without pivots.
    int NearestPivot(double V) const;
    void StepSpin(bool Up);
    int GaugeStrip() const;  // gh: the height of the gauge strip, 0 without gauge
    // The x of the number text, Tw pixels wide, in the box by Alignment.
    int NumberTextX(int Tw) const;
    void PaintBox(TCanvas* C, int H, int Gh, bool Warn);
    void PaintSpinButtons(TCanvas* C);
    void PaintGauge(TCanvas* C, int H, int Gh);
    void PaintSideText(TCanvas* C, const std::string& Text, int X, int Ty);
    // The inner top-left and outer bottom-right corner strokes of a bevelled frame.
    void PaintBevel(TCanvas* C, TFrameStyle Style, int L, int T, int R, int B);

    int FLeftSpace = 35;                       // width of the zone left of the text box
    bool FSuppressPaint = true;                // no painting until the window exists
    int FTextBoxWidth = 80;                    // width of the text box
    bool FValueChanged = false;                // the gauge changed the value in this press
    int FDecP = 2;                             // FixPointDecPlaces
    int FSigDig = 6;                           // SignificantDigits
    bool FEnabled = true;                      // drawn enabled or disabled
    int FButWidth = 18;                        // spin button width
    int FButSpace = 3;                         // gap between text box and spin buttons
    double FButIncrem = 1.0;                   // spin step without pivots
    bool FButVisible = false;                  // spin buttons shown
    bool FBut3D = true;                        // spin buttons with light and dark edges
    int FButHeight = 28;                       // height of the spin button pair
    TColor FButColor = 0xC0C0C0;               // face colour of the spin buttons
    TKovoTimer FCaretTimerH;                   // the caret's private window and timer 1
    std::string FInBuffer;                     // the text being edited
    int FCaretPos = 0;                         // characters before the caret
    bool FCaretVisib = true;                   // caret shown in this blink phase
    bool FGaugeVisib = false;                  // gauge shown
    int FGaugeHeight = 8;                      // gauge height
    int FGaugeWidth = 82;                      // gauge width
    int FGaugeLeftMarg = 35;                   // x of the gauge's left edge
    int FGaugeTopMarg = 3;                     // gap above the gauge
    TColor FGaugeColor = 0x800000;             // bar colour
    TColor FGaugeColorBg = 0xC0C0C0;           // gauge background
    TColor FGaugeColorFrm = 0x808080;          // gauge frame colour of fsSingle
    TFrameStyle FGaugeFrameSt = fsSunken;      // gauge frame
    std::string FLeftText;                     // text left of the box
    std::string FRightText;                    // text right of the buttons
    TFrameStyle FFrameStyle = fsSunken;        // frame of the text box
    TAlignment FAlignment = taCenter;          // number in the box
    TAlignment FLTAlignment = taRightJustify;  // left text
    TAlignment FRTAlignment = taLeftJustify;   // right text
    int FMouseAreaCode = 0;                    // zone under the mouse
    TColor FColorBoxBG = 0xFFFFFF;             // text box background
    TColor FColorBoxText = clBlack;            // number colour
    TColor FColorOutBG = clBtnFace;            // background outside the box
    TColor FColorOutText = clBlack;            // left and right texts
    TLineColors FLines;                        // black, shadow and light line, the scheme
    TColor FColorWarnBG = 0x6088FFF0;          // box background out of range
    TColor FColorWarnTxt = 0x0000FF;           // number colour out of range
    int FSelBegin = 0;                         // selection start (characters before it)
    int FSelEnd = 0;                           // selection end; empty when equal
    TDecPSep FDecPSep = dpBoth;                // decimal separator rule
    TInFormat FInputFormat = itFloat;          // text format
    bool FKeyShifted = false;                  // Shift held
    bool FKeyCntrl = false;                    // Ctrl held
    bool FHideSel = true;                      // selection hidden without focus
    double FMaximum = 1000.0;                  // RangeHigh
    double FMinimum = 0.0;                     // RangeLow
    bool FOnlineCheck = true;                  // every edit checked at once (always)
    bool FBeep = false;                        // beep on refused keys
    bool FReadOnly = false;                    // no editing
    bool FAutoSize = false;                    // height fitted to the font
    bool FSmooth = false;                      // gauge and arrows drawn anti-aliased
};

// ---------------------------------------------------------------------------------------
// TNumIO

/// The numeric field built on the edit box. The edit box edits the text as usual; after
/// every change the field converts the text in its input format and puts the last accepted
/// text back when the text is no number of the format, or its value lies outside
/// RangeLow..RangeHigh and is not 0 (0 always passes, so that "", "-", "." and "$" can be
/// typed on the way to a number). A field created at run time starts with the range 0..0
/// and so takes only 0 until its range is set; one created by a designing owner starts with
/// the whole range of doubles.
///
/// Decisions:
/// - Hexadecimal, octal and binary texts (also after the "$", "%" and "&" prefixes of
///   itDynamic) read the digits after the prefix as the bits of a 32-bit two's-complement
///   integer; the text is accepted when the reader took all of it. A lone prefix reads as 0.
/// - Value writes 8 digits in itHex, itOct and itBin, and more octal or binary digits when
///   the 32 bits need them (300 is "100101100"), so that writing a value never changes it.
/// - Decimal, hexadecimal, octal and binary texts beyond 32 bits are refused rather than
///   read modulo 2^32, so that a digit typed too many cannot wrap into the range.
/// - The empty text passes the check as 0 (the conversion itself answers false for it), so
///   that clearing the box is never refused.
/// - Text the field writes itself (Value, the fixed-point rewrite) becomes the last accepted
///   text, so that a refused key returns to what is shown rather than to an older text.
/// - An internal change that leaves the text as it is does not swallow the next user change.
class TNumIO : public TCustomEdit {
  public:
    /// An empty field in itDynamic with the range 0..0 (the whole range of doubles when the
    /// owner is being designed).
    explicit TNumIO(TComponent* AOwner);

    /// True beeps when a change is refused; default false.
    bool Beep() const { return FBeep; }
    /// Sets Beep.
    void SetBeep(bool Value) { FBeep = Value; }
    /// Which decimal separator the text takes; default dpSystem.
    TDecPSep DecPlaceSep() const { return FDecPSep; }
    /// Sets DecPlaceSep; a new value clears the last accepted text and checks the text.
    void SetDecPlaceSep(TDecPSep Value);
    /// Decimals of itFixPoint texts, 1..8; default 2.
    int FixPointDecPlaces() const { return FFixPDecPl; }
    /// Sets FixPointDecPlaces, clamped to 1..8; only stored (the text is not rewritten).
    void SetFixPointDecPlaces(int Value);
    /// The format of the text; default itDynamic.
    TInFormat InputFormat() const { return FInFormat; }
    /// Sets InputFormat; a new value clears the last accepted text and checks the text.
    void SetInputFormat(TInFormat Value);
    /// The lowest value the field takes (besides 0, which always passes); default 0.
    /// A bound set beyond the other one swaps roles with it: RangeLow := 5 under RangeHigh 3
    /// gives 3..5. Both setters ignore NaN, then clear the last accepted text and check the
    /// text.
    double RangeLow() const { return FMinimum; }
    /// Sets RangeLow (see there).
    void SetRangeLow(double Value);
    /// The highest value the field takes (besides 0); default 0 (see RangeLow).
    double RangeHigh() const { return FMaximum; }
    /// Sets RangeHigh (see RangeLow).
    void SetRangeHigh(double Value);

    /// Reads Text in the input format (a text ending with "." as if a "0" followed); 0 when
    /// the text is no number of the format.
    double Value() const;
    /// Writes the text of Value in the format: exponential with 6 significant digits (itExp,
    /// itDynamic), 8 decimals (itFloat), FixPointDecPlaces decimals (itFixPoint), none
    /// (itInt), or the digits of the rounded value's 32 bits, at least 8 (itHex, itOct,
    /// itBin). It is shown without a check and without OnChange.
    void SetValue(double Value);

    /// Converts Text in the input format under DecPlaceSep: true when all of it was taken.
    /// An empty text answers false and leaves Value as it is; a text of blanks reads as 0.
    bool ConvertNumString(const std::string& Text, double& Value) const;

    /// From another TNumIO: InputFormat, Beep, RangeLow, RangeHigh and DecPlaceSep, without
    /// a check or a repaint; other sources go to the edit box.
    void Assign(TPersistent* Source) override;

  protected:
    /// Copies into another TNumIO; other targets go to the edit box.
    void AssignTo(TPersistent* Dest) override;
    /// The change check; fires OnChange only for accepted user changes. Does nothing while
    /// the field is being designed.
    void Change() override;
    /// Puts Value into the edit box without the change check and without OnChange.
    void SetEditText(const std::string& Value);

  private:
    // Forgets the last accepted text and checks the current one, as after a new rule.
    void Recheck();

    TInFormat FInFormat = itDynamic;  // InputFormat
    int FFixPDecPl = 2;               // FixPointDecPlaces, 1..8
    std::string FOldText;             // last text that passed the check
    bool FInternalChg = false;        // the text change under way comes from the field
    bool FBeep = false;               // beep when a change is refused
    double FMinimum = 0;              // RangeLow
    double FMaximum = 0;              // RangeHigh
    TDecPSep FDecPSep = dpSystem;     // decimal separator rule
};

}  // namespace kovo
