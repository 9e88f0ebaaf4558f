// SPDX-License-Identifier: MIT
// TMeter's model: construction, the property setters with their clamping rules, the limit
// flags and their events, the image files, loading and the mouse report. TNeedleLayout's
// setters are here too.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/runtime/FileUtils.h"
#include "instruments/Meter.h"

namespace kovo {

namespace {

// Logarithmic scales refuse range and threshold numbers below this.
constexpr double kLogFloor = 1e-100;

// A number above X that differs from it: X + 1, or more where X + 1 rounds back to X.
// NaN when there is none (X at the top of the double range).
double NumberAbove(double X) {
    // E.g. 5 gives 6; for 1e20, adding 1 rounds back, so 1e20 + 1e11 is used.
    double r = X + 1;
    if (r <= X) r = X + std::fabs(X) * 1e-9;
    // An infinite or NaN result gives NaN; callers treat NaN as "no such number".
    return std::isfinite(r) && r > X ? r : NAN;
}

double NumberBelow(double X) {
    // The mirror of NumberAbove: 5 gives -NumberAbove(-5) = 4.
    return -NumberAbove(-X);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TNeedleLayout

void TNeedleLayout::Changed() {
    if (OnChange) OnChange(this);
}

void TNeedleLayout::CopyValues(const TNeedleLayout& Source) {
    // The fields are copied without Changed; callers repaint themselves.
    FColorFill = Source.FColorFill;
    FColorLine = Source.FColorLine;
    FSize1 = Source.FSize1;
    FThickness = Source.FThickness;
    FPctNeedleLeng = Source.FPctNeedleLeng;
    FAngle1 = Source.FAngle1;
    FBackShift1 = Source.FBackShift1;
    FShadowDx = Source.FShadowDx;
    FShadowDy = Source.FShadowDy;
    FShadowColor = Source.FShadowColor;
    FVisible = Source.FVisible;
}

// Each setter fires Changed only when the value really changes.
#define KOVO_LAYOUT_SETTER(Name, Type, Field)   \
    void TNeedleLayout::Set##Name(Type Value) { \
        if (Field == Value) return;             \
        Field = Value;                          \
        Changed();                              \
    }

KOVO_LAYOUT_SETTER(ColorBody, TColor, FColorFill)
KOVO_LAYOUT_SETTER(ColorOutline, TColor, FColorLine)
KOVO_LAYOUT_SETTER(HeadSize, int, FSize1)
KOVO_LAYOUT_SETTER(Thickness, int, FThickness)
KOVO_LAYOUT_SETTER(HeadMidLeng, int, FBackShift1)
KOVO_LAYOUT_SETTER(ShadowDx, int, FShadowDx)
KOVO_LAYOUT_SETTER(ShadowDy, int, FShadowDy)
KOVO_LAYOUT_SETTER(ShadowColor, TColor, FShadowColor)
KOVO_LAYOUT_SETTER(Visible, bool, FVisible)

#undef KOVO_LAYOUT_SETTER

void TNeedleLayout::SetPercentNeedleLength(int Value) {
    // Clamped before the comparison, so 150 over a stored 100 fires nothing.
    Value = std::clamp(Value, 0, 100);
    if (FPctNeedleLeng == Value) return;
    FPctNeedleLeng = Value;
    Changed();
}

void TNeedleLayout::SetHeadAngle(int Value) {
    // Like the length: 0 to 180, compared after clamping.
    Value = std::clamp(Value, 0, 180);
    if (FAngle1 == Value) return;
    FAngle1 = Value;
    Changed();
}

// ---------------------------------------------------------------------------------------
// TMeter: life

TMeter::TMeter(TComponent* AOwner)
    : TGraphicControl(AOwner),
      AuxBGBmp(std::make_unique<TBitmap>(10, 10)),
      AuxACBmp(std::make_unique<TBitmap>(10, 10)),
      AuxACMaskBmp(std::make_unique<TBitmap>(10, 10)),
      FFontCaption(std::make_unique<TFont>()),
      FNeedleLayout(std::make_unique<TNeedleLayout>()),
      FNeedle2Layout(std::make_unique<TNeedleLayout>()) {
    // The caption font starts as a copy of the control's font.
    FFontCaption->Assign(Font());
    // The second needle starts hidden.
    FNeedle2Layout->FVisible = false;
    // Needle layout changes repaint without marking the dial picture stale.
    FNeedleLayout->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
    FNeedle2Layout->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
    // SetBounds also computes the layout parameters from the initial values above.
    SetBounds(Left(), Top(), 297, 209);
}

TMeter::~TMeter() = default;

void TMeter::Redraw(bool StaticChanged) {
    // Staleness is recorded even while loading or destroying, when no paint happens.
    if (StaticChanged) FDialStale = true;
    if (IsLoading() || ComponentState().contains(csDestroying)) return;
    Paint();
}

void TMeter::StyleChanged(TObject*) {
    Redraw(false);  // the needles are not part of the dial picture
}

void TMeter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A new size needs a new dial picture and new layout numbers.
    FDialStale = true;
    CalcMeterLayoutParams();
}

void TMeter::Loaded() {
    TGraphicControl::Loaded();
    FDialStale = true;
    // Values stored raw while loading are brought into the range only now, once the range is
    // known.
    FValue = ClampToRange(FValue);
    CalcMeterLayoutParams();
    // Guarded: a file that fails to load clears its name instead of throwing out of Loaded.
    LoadBackground(true);
    LoadAnchor();
    Paint();
}

// ---------------------------------------------------------------------------------------
// Values, range and thresholds

void TMeter::SetNeedleValue(double Value, double& Field, const TNeedleLayout& Layout,
                            bool PaintWhenHidden) {
    if (std::isnan(Value)) return;
    // While loading the raw value is stored; Loaded clamps it later.
    if (IsLoading()) {
        Field = Value;
        return;
    }
    if (Value == Field) return;
    Field = ClampToRange(Value);
    FOFL = false;
    FUFL = false;
    // Limit events only for a visible needle; e.g. thresholds 20 and 80 give overflow at 80,
    // normal at 50 and underflow at 20.
    if (Layout.Visible()) {
        // In this order, so that a value equal to both thresholds counts as overflow.
        if (Field >= FHighThreshold) {
            FOFL = true;
            if (OnOverFlow) OnOverFlow(this);
        } else if (Field > FLowThreshold) {
            if (OnNormalRange) OnNormalRange(this);
        } else {
            FUFL = true;
            if (OnUnderFlow) OnUnderFlow(this);
        }
    } else if (!PaintWhenHidden) {
        return;
    }
    Redraw(false);
}

void TMeter::SetValue(double Value) {
    SetNeedleValue(Value, FValue, *FNeedleLayout, true);
}

void TMeter::SetValueSec(double Value) {
    SetNeedleValue(Value, FValue2, *FNeedle2Layout, false);
}

void TMeter::SetMeterMinValue(double Value) {
    // Non-finite values, and values below the floor on a log scale, are ignored.
    if (!std::isfinite(Value) || (FLogarithmic && Value < kLogFloor)) return;
    if (IsLoading()) {
        FMinValue = Value;
        return;
    }
    if (Value == FMinValue) return;
    double max = FMaxValue;
    // A minimum at or above the maximum pushes the maximum up; e.g. range 0 to 100 with minimum
    // 150 becomes 150 to 151.
    if (max <= Value) max = NumberAbove(Value);
    if (std::isnan(max)) return;
    FMinValue = Value;
    FMaxValue = max;
    // Values and thresholds are raised to the new minimum, keeping them inside the range.
    FValue = std::max(FValue, FMinValue);
    FValue2 = std::max(FValue2, FMinValue);
    FLowThreshold = std::max(FLowThreshold, FMinValue);
    FHighThreshold = std::max(FHighThreshold, FMinValue);
    Redraw();
}

void TMeter::SetMeterMaxValue(double Value) {
    if (!std::isfinite(Value) || (FLogarithmic && Value < kLogFloor)) return;
    if (IsLoading()) {
        FMaxValue = Value;
        return;
    }
    if (Value == FMaxValue) return;
    double min = FMinValue;
    if (min >= Value) {
        min = NumberBelow(Value);
        if (std::isnan(min)) return;
        // On a log scale a minimum at or below 0 becomes a tenth of the maximum; e.g. maximum 0.5
        // gives 0.05 instead of -0.5.
        if (FLogarithmic && min <= 0) min = Value / 10;
    }
    FMaxValue = Value;
    FMinValue = min;
    // Values and thresholds are lowered to the new maximum.
    FValue = std::min(FValue, FMaxValue);
    FValue2 = std::min(FValue2, FMaxValue);
    FLowThreshold = std::min(FLowThreshold, FMaxValue);
    FHighThreshold = std::min(FHighThreshold, FMaxValue);
    Redraw();
}

void TMeter::SetThresholdLow(double Value) {
    if (std::isnan(Value) || (FLogarithmic && Value < kLogFloor)) return;
    if (IsLoading()) {
        FLowThreshold = Value;
        return;
    }
    if (Value == FLowThreshold) return;
    FLowThreshold = ClampToRange(Value);
    // The high threshold is pushed up when crossed; e.g. high 60 and low set to 70 gives both 70.
    if (FLowThreshold > FHighThreshold) FHighThreshold = FLowThreshold;
    FUFL = false;
    // Only the primary value is checked, and only for underflow.
    if (FValue <= FLowThreshold) {
        FUFL = true;
        if (OnUnderFlow) OnUnderFlow(this);
    }
    Redraw();
}

void TMeter::SetThresholdHigh(double Value) {
    if (std::isnan(Value) || (FLogarithmic && Value < kLogFloor)) return;
    if (IsLoading()) {
        FHighThreshold = Value;
        return;
    }
    if (Value == FHighThreshold) return;
    FHighThreshold = ClampToRange(Value);
    // The mirror of SetThresholdLow: a lower high threshold pulls the low one down.
    if (FHighThreshold < FLowThreshold) FLowThreshold = FHighThreshold;
    FOFL = false;
    if (FValue >= FHighThreshold) {
        FOFL = true;
        if (OnOverFlow) OnOverFlow(this);
    }
    Redraw();
}

void TMeter::SetLogarithmic(bool Value) {
    if (IsLoading()) {
        FLogarithmic = Value;
        return;
    }
    if (Value == FLogarithmic) return;
    // Turning on needs both range ends above the floor; e.g. minimum 0 keeps the scale linear.
    // Turning off always works.
    FLogarithmic = (kLogFloor >= FMinValue || kLogFloor >= FMaxValue) ? false : Value;
    Redraw();
}

// ---------------------------------------------------------------------------------------
// Scale setters

void TMeter::SetMeterLayout(TMeterLayout Value) {
    if (Value == FMeterLayout) return;
    FMeterLayout = Value;
    CalcMeterLayoutParams();
    Redraw();
}

void TMeter::SetMeterNrTicks(int Value) {
    // Compared before clamping, so 30 over a stored 21 still repaints.
    if (Value == FNrTicks) return;
    // Between 2 and 21 ticks.
    FNrTicks = std::clamp(Value, 2, 21);
    Redraw();
}

void TMeter::SetMeterDecPlaces(int Value) {
    if (Value == FDecPlaces) return;
    // Between 0 and 4 decimal places.
    FDecPlaces = std::clamp(Value, 0, 4);
    Redraw();
}

#define KOVO_METER_SETTER(Name, Type, Field) \
    void TMeter::Set##Name(Type Value) {     \
        if (Field == Value) return;          \
        Field = Value;                       \
        Redraw();                            \
    }

KOVO_METER_SETTER(MeterShortTicks, bool, FShortTicks)
KOVO_METER_SETTER(MeterScaleLine, bool, FScaleLine)
KOVO_METER_SETTER(AnchorCovered, bool, FAnchorCovrd)
KOVO_METER_SETTER(AnchorSize, int, FSizeAnchor)
KOVO_METER_SETTER(ColorBakG, TColor, FColorBakG)
KOVO_METER_SETTER(ColorCover, TColor, FColorCover)
KOVO_METER_SETTER(ColorScale, TColor, FColorScale)
KOVO_METER_SETTER(ColorSclBkLow, TColor, FColorBakGLow)
KOVO_METER_SETTER(ColorSclBkNorm, TColor, FColorBakGNorm)
KOVO_METER_SETTER(ColorSclBkHigh, TColor, FColorBakGHigh)
KOVO_METER_SETTER(FrameStyle, TFrameStyle, FFrameStyle)
KOVO_METER_SETTER(LimWatchHighOn, bool, FLimWatHighOn)
KOVO_METER_SETTER(LimWatchLowOn, bool, FLimWatLowOn)
KOVO_METER_SETTER(LimWatchActColor, TColor, FLimWatActCol)
KOVO_METER_SETTER(LimWatchPsvColor, TColor, FLimWatPsvCol)

#undef KOVO_METER_SETTER

void TMeter::SetScaleVisible(bool Value) {
    FScaleVis = Value;
    Redraw();
}

bool TMeter::SetRim(int& Field, int Value) {
    // Rims change the layout, so the numbers are computed again before the repaint; returns
    // whether anything changed.
    if (Field == Value) return false;
    Field = Value;
    CalcMeterLayoutParams();
    Redraw();
    return true;
}

void TMeter::SetRimTop(int Value) {
    SetRim(FTRim, Value);
}

void TMeter::SetRimBottom(int Value) {
    SetRim(FBRim, Value);
}

void TMeter::SetRimSide(int Value) {
    SetRim(FSRim, Value);
}

// ---------------------------------------------------------------------------------------
// Appearance setters

void TMeter::SetText(const std::string& Value) {
    FCaption = Value;
    Redraw();
}

void TMeter::SetColorScheme(TColorScheme Value) {
    // Repaints only when FLines reports a change.
    if (FLines.SetColorScheme(Value)) Redraw();
}

void TMeter::SetBkgndFillMode(TBkgFill Value) {
    FBGFillMode = Value;
    Redraw();
}

void TMeter::SetFontCaption(TFont* Value) {
    // The font is copied, not adopted; null or the own font only repaints.
    if (Value && Value != FFontCaption.get()) FFontCaption->Assign(Value);
    Redraw();
}

void TMeter::SetNeedleLayout(const TNeedleLayout* Value) {
    // The layout is copied; needles are not part of the dial picture, so it is not marked stale.
    if (Value && Value != FNeedleLayout.get()) FNeedleLayout->CopyValues(*Value);
    Redraw(false);
}

void TMeter::SetNeedleLayoutSec(const TNeedleLayout* Value) {
    if (Value && Value != FNeedle2Layout.get()) FNeedle2Layout->CopyValues(*Value);
    Redraw(false);
}

void TMeter::SetScaleBkWidth(double Value) {
    if (std::isnan(Value)) return;
    // A percentage, kept between 0 and 100; NaN is ignored.
    FScaleBakWidth = std::clamp(Value, 0.0, 100.0);
    Redraw();
}

void TMeter::SetScaleBkVisible(bool Value) {
    FScaleBkVis = Value;
    Redraw();
}

// ---------------------------------------------------------------------------------------
// Image files

void TMeter::SetBackGroundImg(const std::string& Value) {
    if (IsLoading()) {
        // Only the name is kept while loading; Loaded reads the file.
        FBakGndFName = Value;  // Loaded reads the file
        return;
    }
    FBakGndFName = Value;
    LoadBackground(false);
    Redraw();
}

void TMeter::SetAnchorImage(const std::string& Value) {
    if (IsLoading()) {
        FACoverFName = Value;
        return;
    }
    FACoverFName = Value;
    LoadAnchor();
    Redraw();
}

void TMeter::LoadBackground(bool Guarded) {
    if (FBakGndFName.empty()) return;
    // A missing file clears the name, so the meter stops asking for it.
    if (!FileExists(FBakGndFName)) {
        FBakGndFName.clear();
        return;
    }
    if (!Guarded) {
        AuxBGBmp->LoadFromFile(FBakGndFName);  // the error reaches the caller, name kept
        return;
    }
    try {
        // Guarded: a failed load clears the name instead of throwing.
        AuxBGBmp->LoadFromFile(FBakGndFName);
    } catch (const Exception&) {
        FBakGndFName.clear();
    }
}

void TMeter::LoadAnchor() {
    if (FACoverFName.empty()) return;
    if (!FileExists(FACoverFName)) {
        FACoverFName.clear();
        return;
    }
    // The same file goes into the image and into the mask bitmap, which is then rebuilt; a failure
    // on either clears the name and skips the mask.
    for (TBitmap* target : {AuxACBmp.get(), AuxACMaskBmp.get()}) {
        try {
            target->LoadFromFile(FACoverFName);
        } catch (const Exception&) {
            FACoverFName.clear();
            return;
        }
    }
    BuildAnchorMask();
}

// The mask keeps the dial where the image is black and clears it elsewhere, so that
// and-ing the mask and then or-ing the image puts the image on the dial with its black
// parts transparent. An 8-bit image is taken byte by byte (index 0 transparent, with the
// standard palette's white at 255 and black at 0); any other format pixel by pixel.
void TMeter::BuildAnchorMask() {
    TBitmap& mask = *AuxACMaskBmp;
    if (mask.Empty()) return;
    if (mask.PixelFormat() == pf8bit) {
        for (int y = 0; y < mask.Height(); ++y) {
            auto* row = static_cast<uint8_t*>(mask.ScanLine(y));
            // Index 0 becomes 0xFF, any other index 0.
            for (int x = 0; x < mask.Width(); ++x) row[x] = row[x] == 0 ? 0xFF : 0x00;
        }
        return;
    }
    // Other formats are made 32-bit first, so each pixel is one TPixel.
    mask.SetPixelFormat(pf32bit);
    TSurface& s = mask.MutableSurface();
    for (int y = 0; y < s.Height(); ++y) {
        TPixel* row = s.Row(y);
        // Only the colour bytes count: pure black becomes white, any other colour black.
        for (int x = 0; x < s.Width(); ++x) row[x] = (row[x] & 0xFFFFFF) == 0 ? 0xFFFFFF : 0;
    }
}

// ---------------------------------------------------------------------------------------
// Mouse

void TMeter::WMMouseMove(TMessage& Message) {
    // The base handling runs first; the report then passes ConvertPixelToValue's flag and value
    // with the shift state from WParam.
    TGraphicControl::WMMouseMove(Message);
    double value = 0;
    bool within =
        ConvertPixelToValue(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam), value);
    if (OnMouseMoveInMeter)
        OnMouseMoveInMeter(this, within, KeysToShiftState(Message.WParam), value);
}

}  // namespace kovo
