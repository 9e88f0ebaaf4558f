// SPDX-License-Identifier: MIT
/// @file
/// TNumLab: one number in a framed box, a caption left of the box and a unit text right of
/// it ("Voltage [ 12.35 ] V"). The number is kept as a double and turned into text by the
/// display type and the precision; OnBeforeDisplay may rewrite the text, and a text too wide
/// for the box gives way to the overflow indicator. Every change redraws the whole control at
/// once, composed off-screen (a transparent label is invalidated instead, so that the parent
/// paints beneath it first).
///
/// Texts of the display types (P = Precision, 0..15; "rounded" means to the nearest integer,
/// halves to even):
/// ~~~
///   dtFloat      P significant digits (at least 1), trailing zeros dropped; fixed while the
///                value's integer part has at most P digits and its magnitude is at least
///                0.00001, else scientific, chosen before rounding (P 2: 99.6 -> "100",
///                123456 -> "1.2E5")
///   dtFixP       fixed notation with P decimals ("3.14")
///   dtExp        scientific, P digits in all, a signed exponent of three digits or more
///                ("3.14E+000")
///   dtHex        the rounded value's 32-bit two's complement in upper-case hexadecimal, at
///                least P digits with leading zeros and never fewer than the value needs
///                (P 2: 10 -> "0A", 300 -> "12C", -1 -> "FFFFFFFF")
///   dtOct, dtBin the same in octal (at most 11 digits) and binary (at most 32 digits)
///   dtZeroInt    the rounded value in decimal, padded with leading zeros to P digits, a
///                "-" before them when negative (P 4: 42 -> "0042", -7 -> "-0007")
///   dtInt        the rounded value in decimal; P has no effect
///   dtDateTime   the value as a date and time (days since 30 December 1899), formatted by
///                DTFormat ("mmm-dd, yyyy" -> "Mar-15, 2023")
///   dtState      StateNames[rounded value] when the list holds that index (0-based),
///                otherwise StateText; never replaced by the overflow indicator
///   dtDeg        an angle in degrees with P decimals and the degree sign ("12.50°")
///   dtDegMin     whole degrees, then minutes of two integer digits and P decimals
///                ("12°30.00'"); carries are taken into the higher unit (59.999' -> 1°)
///   dtDegMinSec  whole degrees, whole minutes of two digits, seconds of two integer digits
///                and P decimals ("12°30'15.00\"")
///   dtEEng       engineering notation: a mantissa from 1 to below 1000 with P decimals and
///                the SI prefix of its power of 1000 (y z a f p n µ m, none, k M G T P E Z Y:
///                4700 -> "4.70k", 0.000047 -> "47.00µ"); beyond the prefixes "E" and the
///                exponent, a multiple of 3 ("1.00E27"); 0 -> "0.00"
///   dtEEngNoDP   as dtEEng without decimals ("5k")
/// ~~~
/// A "-" leads the text of a negative value in every decimal type. A value that a type cannot
/// show as a number at all (not a number or infinite for the integer, angle, engineering and
/// date types, outside the 64-bit range for dtInt and dtZeroInt, outside -2^31 .. 2^32 - 1
/// for dtHex, dtOct and dtBin, outside the years 1 to 9999 for dtDateTime) shows the overflow
/// indicator, as a text that does not fit does; OnBeforeDisplay still sees it first.
/// dtHex, dtBin, dtDateTime and dtState keep their text as made; every other type then gets
/// the separator of Comma ("," or ".", whatever the locale says) and, with ForcePlusSign, a
/// "+" before values above 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/kovobase.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TBitmap;
class TCanvas;

/// How TNumLab turns its value into text (P is the precision).
enum TDisplay : uint8_t {
    dtFloat,      ///< P significant digits, fixed or scientific
    dtFixP,       ///< fixed notation with P decimals
    dtExp,        ///< scientific, P digits in all
    dtHex,        ///< hexadecimal, at least P digits
    dtZeroInt,    ///< integer padded with zeros to P digits
    dtInt,        ///< integer
    dtDateTime,   ///< date and time by DTFormat
    dtState,      ///< a name from StateNames, else StateText
    dtBin,        ///< binary, at least P digits
    dtOct,        ///< octal, at least P digits
    dtDeg,        ///< degrees with P decimals
    dtDegMin,     ///< degrees and minutes with P decimals
    dtDegMinSec,  ///< degrees, minutes and seconds with P decimals
    dtEEng,       ///< engineering notation with an SI prefix and P decimals
    dtEEngNoDP    ///< engineering notation without decimals
};

/// Fired with the text about to be shown; a handler may change it.
using TBeforeDisplayEvent = std::function<void(TObject* Sender, std::string& Text)>;

/// A label on the host form: one number in a framed box, a caption left of the box and a unit
/// text right of it. See the file description for the text of each display type.
class TNumLab : public TGraphicControl {
  public:
    /// A label of 160 x 28 pixels showing 0.00.
    explicit TNumLab(TComponent* AOwner);
    ~TNumLab() override;

    /// Where the number sits in the box; default taCenter.
    TAlignment Alignment() const { return FAlignment; }
    /// Sets Alignment; a new value redraws the label.
    void SetAlignment(TAlignment Value);
    /// Where the left text sits in its zone; default taRightJustify.
    TAlignment LeftTextAlignment() const { return FLTAlignment; }
    /// Sets LeftTextAlignment; a new value redraws the label.
    void SetLeftTextAlignment(TAlignment Value);
    /// Where the right text sits in its zone; default taLeftJustify.
    TAlignment RightTextAlignment() const { return FRTAlignment; }
    /// Sets RightTextAlignment; a new value redraws the label.
    void SetRightTextAlignment(TAlignment Value);

    /// Background of the box; default clBtnFace.
    TColor ColorLabBakG() const { return FColorLabBakG; }
    /// Sets ColorLabBakG; a new value redraws the label.
    void SetColorLabBakG(TColor Value);
    /// Colour of the number; default clBlack.
    TColor ColorLabText() const { return FColorLabText; }
    /// Sets ColorLabText; a new value redraws the label.
    void SetColorLabText(TColor Value);
    /// Background outside the box; default clBtnFace.
    TColor ColorOutBakG() const { return FColorOutBakG; }
    /// Sets ColorOutBakG; a new value redraws the label.
    void SetColorOutBakG(TColor Value);
    /// Colour of the left and right texts; default clBlack.
    TColor ColorOutText() const { return FColorOutText; }
    /// Sets ColorOutText; a new value redraws the label.
    void SetColorOutText(TColor Value);
    /// Colours of the frame lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value redraws the label.
    void SetColorScheme(TColorScheme Value);

    /// True shows "," as decimal separator, false "."; default false.
    bool Comma() const { return FComma; }
    /// Sets Comma; a new value redraws the label.
    void SetComma(bool Value);
    /// True puts a "+" before values above 0; default false.
    bool ForcePlusSign() const { return FPlusSign; }
    /// Sets ForcePlusSign; a new value redraws the label.
    void SetForcePlusSign(bool Value);
    /// True draws the box without a number; default false.
    bool Empty() const { return FEmpty; }
    /// Sets Empty; a new value redraws the label.
    void SetEmpty(bool Value);

    /// How the value becomes text (see TDisplay); default dtFixP.
    TDisplay DisplayType() const { return FDisplayType; }
    /// Sets DisplayType; a new value redraws the label.
    void SetDisplayType(TDisplay Value);
    /// The date and time format of dtDateTime; default "mmm-dd, yyyy".
    const std::string& DTFormat() const { return FDtFormat; }
    /// Sets DTFormat; a new value redraws the label.
    void SetDTFormat(const std::string& Value);
    /// The caption left of the box; default empty.
    const std::string& LeftText() const { return FLeftText; }
    /// Sets LeftText; a new value redraws the label.
    void SetLeftText(const std::string& Value);
    /// The unit text right of the box; default empty.
    const std::string& RightText() const { return FRightText; }
    /// Sets RightText; a new value redraws the label.
    void SetRightText(const std::string& Value);
    /// Shown instead of a number that does not fit the box; default "*********".
    const std::string& OverflowIndicator() const { return FOverFlowIndi; }
    /// Sets OverflowIndicator; a new value redraws the label.
    void SetOverflowIndicator(const std::string& Value);
    /// The text of dtState for a value without a name in StateNames; default "undefined".
    const std::string& StateText() const { return FStateText; }
    /// Sets StateText; a new value redraws the label.
    void SetStateText(const std::string& Value);
    /// The names dtState shows, indexed by the rounded value from 0.
    const std::vector<std::string>& StateNames() const { return FStateNames; }
    /// Sets StateNames; a new value redraws the label.
    void SetStateNames(const std::vector<std::string>& Value);

    /// A disabled label is drawn in its disabled look; redraws.
    void SetEnabled(bool Value) override;

    /// The frame of the box; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value redraws the label.
    void SetFrameStyle(TFrameStyle Value);
    /// Width of the box in pixels; default 80.
    int LabelWidth() const { return FLabWidth; }
    /// Sets LabelWidth; a new value redraws the label.
    void SetLabelWidth(int Value);
    /// Width of the zone left of the box in pixels; default 35.
    int LeftSpace() const { return FLeftSpace; }
    /// Sets LeftSpace, at most the control's width; negative values are ignored. A new value
    /// redraws the label.
    void SetLeftSpace(int Value);
    /// Digits or decimals of the display type, 0..15; default 2.
    int Precision() const { return FDecP; }
    /// Sets Precision; values above 15 become 15, negative ones are ignored. A new value redraws
    /// the label.
    void SetPrecision(int Value);
    /// True lets the parent show through outside the box; default false.
    bool Transparent() const { return FTransParent; }
    /// Sets Transparent; a new value redraws the label.
    void SetTransparent(bool Value);
    /// The number shown; default 0.
    double Value() const { return FLabValue; }
    /// Sets Value; a new value redraws the label.
    void SetValue(double Value);

    /// 0 left of the box, 1 over the box, 2 right of it; set on every mouse move.
    int MouseAreaCode() const { return FMouseAreaCode; }

    /// Copies the look, texts and value of another TNumLab and redraws; other sources go to
    /// the host's copy convention.
    void Assign(TPersistent* Source) override;

    TBeforeDisplayEvent OnBeforeDisplay;  ///< before a number text is shown

  protected:
    /// Copies into another TNumLab; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Draws the label (PaintPicture on an off-screen bitmap, then copied at once).
    void Paint() override;
    /// Updates MouseAreaCode, then passes the move on.
    void MouseMove(TShiftState Shift, int X, int Y) override;

    /// Draws the whole picture, Width() x Height(), on Target (the off-screen bitmap's
    /// canvas, carrying the control's font).
    virtual void PaintPicture(TCanvas* Target);
    /// The number text by DisplayType, after the separator and plus-sign step, before
    /// OnBeforeDisplay.
    std::string MakeValueText() const;

  private:
    void Redraw();
    void PaintSideTexts(TCanvas* C, int Y0);
    void PaintValueText(TCanvas* C, int Y0);

    int FLeftSpace = 35;                       // width of the zone left of the box
    bool FEmpty = false;                       // box drawn without a value text
    int FLabWidth = 80;                        // width of the box
    int FDecP = 2;                             // precision, 0..15
    bool FComma = false;                       // separator shown: "," or "."
    bool FPlusSign = false;                    // "+" before values above 0
    bool FTransParent = false;                 // outer zones show the parent through
    std::string FLeftText;                     // text left of the box
    std::string FRightText;                    // text right of the box
    TFrameStyle FFrameStyle = fsSunken;        // frame of the box
    std::string FStateText = "undefined";      // text of dtState
    TAlignment FAlignment = taCenter;          // number in the box
    TAlignment FLTAlignment = taRightJustify;  // left text in its zone
    TAlignment FRTAlignment = taLeftJustify;   // right text in its zone
    int FMouseAreaCode = 0;                    // zone under the mouse
    std::string FOverFlowIndi = "*********";   // shown for a number that does not fit
    double FLabValue = 0;                      // the value
    bool FEnabled = true;                      // drawn enabled or disabled
    TColor FColorLabBakG = clBtnFace;          // background of the box
    TColor FColorLabText = clBlack;            // number text
    TColor FColorOutBakG = clBtnFace;          // background outside the box
    TColor FColorOutText = clBlack;            // left and right texts
    TLineColors FLines;                        // black, shadow and light line, scheme
    TDisplay FDisplayType = dtFixP;            // how the value becomes text
    std::string FDtFormat = "mmm-dd, yyyy";    // format of dtDateTime
    std::vector<std::string> FStateNames;      // names of dtState by rounded value
};

}  // namespace kovo
