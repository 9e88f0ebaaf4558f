// SPDX-License-Identifier: MIT
// TProgBar's model: construction, the property setters, the colour table, the background
// picture, the automatic increment and Assign.
#include <algorithm>
#include <cmath>

#include "host/runtime/Exceptions.h"
#include "instruments/ProgBar.h"

namespace kovo {

namespace {

constexpr int kLastEntry = TProgBar::BarColorCount - 1;
constexpr int kStartInterval = 1500;        // ms before the first step
constexpr int kRepeatInterval = 700;        // ms between the following steps
constexpr TColor kColorMinInit = 0xFF0000;  // blue
constexpr TColor kColorMaxInit = 0x0000FF;  // red

// The colour at fraction X (clamped to 0..1) of the way from C1 to C2, each channel
// truncated toward zero. System colours take part with their RGB values.
TColor Graded(TColor C1, TColor C2, double X) {
    // Clamping keeps the result between the two ends, so X = 1.7 gives C2 and X = -0.3 gives C1.
    X = std::clamp(X, 0.0, 1.0);
    const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
    TColor result = 0;
    // Only the three low bytes (shift 0, 8, 16) are rebuilt and the top byte of the result stays
    // 0, so a graded entry is always a plain RGB value. For example, C1 0xFF0000 and C2 0x0000FF
    // at X 0.5 give 127.5 in both outer bytes, truncated to 0x7F007F.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ch1 = int((a >> shift) & 0xFF), ch2 = int((b >> shift) & 0xFF);
        // ch lies between ch1 and ch2, both 0..255, so it never spills into the neighbouring byte
        // when shifted back.
        const int ch = int(std::trunc(ch1 + (ch2 - ch1) * X));
        result |= TColor(ch) << shift;
    }
    return result;
}

}  // namespace

TProgBar::TProgBar(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FTimer(std::make_unique<TKovoTimer>(
          this, &RaiseKovoError<EKovoProgBar>, [this] { DoTimer(); }, kRepeatInterval,
          kStartInterval)),
      AuxBmp(std::make_unique<TBitmap>(10, 10)) {
    // The array starts all zero; only the two ends are set here, and Regrade must run after them
    // to fill entries 1..1022.
    FBarColorArray[0] = kColorMinInit;
    FBarColorArray[kLastEntry] = kColorMaxInit;
    Regrade();
    SetWidth(300);
    SetHeight(28);
}

TProgBar::~TProgBar() {
    Destroying();
}

void TProgBar::Redraw() {
    // Loaded paints once after streaming, so painting is skipped while properties arrive one by
    // one, and also once csDestroying is set.
    if (IsLoading() || ComponentState().contains(csDestroying)) return;
    Paint();
}

void TProgBar::Loaded() {
    TGraphicControl::Loaded();
    // Loaded calls the base Loaded first, then reads the picture, and only then paints directly
    // with every streamed property in place.
    if (!FBakGndFile.empty()) {
        // A picture that cannot be read must not stop the rest of the form from loading:
        // the bar goes on with its plain background and an empty BackGroundImg.
        try {
            LoadBackground();
        } catch (const EKovoProgBar&) {
            FBakGndFile.clear();
        }
    }
    Paint();
}

// ---------------------------------------------------------------------------------------
// Value and range

void TProgBar::SetValue(double Value) {
    // Exact comparison: a NaN never equals the stored value, so setting NaN repaints every time.
    if (FProgValue == Value) return;
    FProgValue = Value;
    Redraw();
}

void TProgBar::SetMin(double Value) {
    if (FProgMin == Value) return;
    FProgMin = Value;
    Redraw();
}

void TProgBar::SetMax(double Value) {
    if (FProgMax == Value) return;
    FProgMax = Value;
    Redraw();
}

// There is no equality shortcut, so this always repaints. SetRange(5, 2) stores Min 2 and Max 5,
// and equal arguments land in the else branch with Min equal to Max.
void TProgBar::SetRange(double Min, double Max) {
    if (Min < Max) {
        FProgMin = Min;
        FProgMax = Max;
    } else {
        FProgMin = Max;
        FProgMax = Min;
    }
    Redraw();
}

// ---------------------------------------------------------------------------------------
// Automatic increment

void TProgBar::SetAutoInc(bool Value) {
    if (FTimer->Enabled() == Value) return;
    // The flag is stored before the design-time check, so while designing AutoInc reads true
    // although no timer runs.
    FTimer->SetEnabled(Value);
    if (Designing()) return;
    if (!Value) {
        FTimer->KillTimer();
        return;
    }
    try {
        FTimer->InitTimer();
    } catch (...) {
        // The flag is reset before rethrowing so that AutoInc reads false after a refused timer.
        FTimer->SetEnabled(false);  // no timer, so the increment stays off
        throw;
    }
}

void TProgBar::SetAutoIncStep(double Value) {
    // isnan is needed because NaN == FAutoIncStep is false. Infinite and negative steps are
    // accepted, and a negative step makes each tick lower the value.
    if (Value == 0 || std::isnan(Value) || Value == FAutoIncStep) return;
    FAutoIncStep = Value;
}

void TProgBar::SetStartInterval(int Value) {
    FTimer->SetStartInterval(Value);
}

void TProgBar::SetRepeatInterval(int Value) {
    FTimer->SetInterval(Value);
}

void TProgBar::SetOnAutoInc(TNotifyEvent Value) {
    FOnAutoInc = std::move(Value);
    // While designing, the handler is stored but the timer is left alone.
    if (!Designing()) FTimer->UpdateTimer();
}

void TProgBar::DoTimer() {
    // The step goes through SetValue so that it repaints. OnAutoInc then sees the new Value and
    // can stop the timer or pull the value back to Max.
    SetValue(FProgValue + FAutoIncStep);
    if (FOnAutoInc) FOnAutoInc(this);
}

// ---------------------------------------------------------------------------------------
// Background picture

void TProgBar::LoadBackground() {
    // Read into a picture of its own first, so that a failure leaves the old one in place.
    TBitmap picture;
    try {
        picture.LoadFromFile(FBakGndFile);
    } catch (const Exception& E) {
        // Any host Exception from the read is turned into EKovoProgBar naming the file, which
        // callers such as Loaded catch by that type.
        throw EKovoProgBar(
            this, "cannot read the background image \"" + FBakGndFile + "\" (" + E.Message() + ")");
    }
    if (picture.Empty())
        throw EKovoProgBar(this, "the background image \"" + FBakGndFile + "\" is empty");
    // AuxBmp is replaced only after the read and the empty check both succeed.
    AuxBmp->Assign(&picture);
}

void TProgBar::SetBackGroundImg(const std::string& Value) {
    // An empty name leaves AuxBmp as it is; PaintPicture skips the picture whenever FBakGndFile is
    // empty.
    if (IsLoading() || Value.empty()) {
        FBakGndFile = Value;  // a name given while streaming is read in Loaded
        Redraw();
        return;
    }
    // The old name is saved so that a failed read restores it, and the picture itself is untouched
    // because LoadBackground changes AuxBmp only on success.
    const std::string previous = FBakGndFile;
    FBakGndFile = Value;
    try {
        LoadBackground();
    } catch (...) {
        FBakGndFile = previous;
        throw;
    }
    Redraw();
}

// ---------------------------------------------------------------------------------------
// Colours

void TProgBar::SetColorBackGnd(TColor Value) {
    // Redraw follows only when Store reports a change, as in the other setters that use it.
    if (Store(FColorBakG, Value)) Redraw();
}

void TProgBar::SetColorMargin(TColor Value) {
    if (Store(FColorMargin, Value)) Redraw();
}

void TProgBar::SetColorGrid(TColor Value) {
    if (Store(FColorGrid, Value)) Redraw();
}

void TProgBar::Regrade() {
    // Both ends are read first and entry i gets fraction i / 1023, so entry 512 lies 512/1023 of
    // the way from ColorMin to ColorMax.
    const TColor first = FBarColorArray[0], last = FBarColorArray[kLastEntry];
    for (int i = 1; i < kLastEntry; ++i)
        FBarColorArray[size_t(i)] = Graded(first, last, double(i) / kLastEntry);
}

void TProgBar::SetColorMin(TColor Value) {
    // There is no equality check, so the table is regraded and the bar repainted even for an
    // unchanged colour.
    FBarColorArray[0] = Value;
    Regrade();
    Redraw();
}

void TProgBar::SetColorMax(TColor Value) {
    FBarColorArray[kLastEntry] = Value;
    Regrade();
    Redraw();
}

TColor TProgBar::GetBarColorElem(int Index) const {
    // An out-of-range Index reads as 0 rather than touching the array.
    if (Index < 0 || Index > kLastEntry) return 0;
    return FBarColorArray[size_t(Index)];
}

void TProgBar::SetBarColorElem(int Index, TColor Value) {
    if (Index < 0 || Index > kLastEntry) return;
    FBarColorArray[size_t(Index)] = Value;
}

void TProgBar::SetColorMapMode(TColorMapping Value) {
    if (Store(FColorMapMode, Value)) Redraw();
}

void TProgBar::SetColorScheme(TColorScheme Value) {
    // FLines reports whether the scheme changed, and only then is the bar repainted.
    if (FLines.SetColorScheme(Value)) Redraw();
}

// ---------------------------------------------------------------------------------------
// Layout

void TProgBar::SetDirection(TDirection Value) {
    if (Store(FDirection, Value)) Redraw();
}

void TProgBar::SetFrameStyleOuter(TFrameStyle Value) {
    if (Store(FOuterFrameSt, Value)) Redraw();
}

void TProgBar::SetFrameStyleInner(TFrameStyle Value) {
    if (Store(FInnerFrameSt, Value)) Redraw();
}

void TProgBar::SetGridDist(int Value) {
    if (Store(FGridDist, Value)) Redraw();
}

void TProgBar::SetMarginLeft(int Value) {
    if (Store(FMarginLeft, Value)) Redraw();
}

void TProgBar::SetMarginRight(int Value) {
    if (Store(FMarginRight, Value)) Redraw();
}

void TProgBar::SetMarginTop(int Value) {
    if (Store(FMarginTop, Value)) Redraw();
}

void TProgBar::SetMarginBottom(int Value) {
    if (Store(FMarginBottom, Value)) Redraw();
}

void TProgBar::SetShowColorGradient(bool Value) {
    if (Store(FColorGrad, Value)) Redraw();
}

// ---------------------------------------------------------------------------------------
// Value text

void TProgBar::SetTextVisible(bool Value) {
    FShowValue = Value;
    Redraw();
}

void TProgBar::SetTextPosX(int Value) {
    // std::max keeps the upper bound at least 0, because std::clamp needs hi >= lo. With Width
    // 300, a value of 400 is stored as 300, and a later resize does not re-clamp it.
    FTextPosX = std::clamp(Value, 0, std::max(Width(), 0));
    Redraw();
}

void TProgBar::SetTextPosY(int Value) {
    FTextPosY = std::clamp(Value, 0, std::max(Height(), 0));
    Redraw();
}

void TProgBar::SetTextDecPlaces(int Value) {
    FTextDecPlaces = std::clamp(Value, -2, 10);
    Redraw();
}

void TProgBar::SetTextAngle(int Value) {
    FTextAngle = std::clamp(Value, 0, 360);
    Redraw();
}

void TProgBar::SetTextAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) Redraw();
}

// ---------------------------------------------------------------------------------------
// Copying

void TProgBar::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TProgBar*>(Source);
    if (src == nullptr) {
        TGraphicControl::Assign(Source);
        return;
    }
    // Assigning a bar to itself does nothing and skips the repaint.
    if (src == this) return;
    FOuterFrameSt = src->FOuterFrameSt;
    FInnerFrameSt = src->FInnerFrameSt;
    FProgValue = src->FProgValue;
    FProgMax = src->FProgMax;
    FProgMin = src->FProgMin;
    FDirection = src->FDirection;
    // The whole table is copied with both ends, so no Regrade is needed.
    FBarColorArray = src->FBarColorArray;
    // The picture is copied along with its file name on the next line, so the target never rereads
    // the file.
    AuxBmp->Assign(src->AuxBmp.get());
    FColorMargin = src->FColorMargin;
    FColorBakG = src->FColorBakG;
    FColorGrad = src->FColorGrad;
    FColorGrid = src->FColorGrid;
    FGridDist = src->FGridDist;
    FLines = src->FLines;
    FColorMapMode = src->FColorMapMode;
    FMarginLeft = src->FMarginLeft;
    FMarginRight = src->FMarginRight;
    FMarginTop = src->FMarginTop;
    FMarginBottom = src->FMarginBottom;
    FBakGndFile = src->FBakGndFile;
    FTextPosX = src->FTextPosX;
    FTextPosY = src->FTextPosY;
    FTextDecPlaces = src->FTextDecPlaces;
    FTextAngle = src->FTextAngle;
    FAlignment = src->FAlignment;
    // FAutoIncStep, FOnAutoInc and the timer are not copied, so the target keeps its own automatic
    // increment.
    OnShowValue = src->OnShowValue;
    FShowValue = src->FShowValue;
    FSmooth = src->FSmooth;
    // There is a single repaint after every field has been copied.
    Redraw();
}

void TProgBar::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TGraphicControl::AssignTo(Dest);
}

}  // namespace kovo
