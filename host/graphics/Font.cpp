// SPDX-License-Identifier: MIT
#include "host/graphics/Font.h"

#include <algorithm>
#include <cstdlib>

namespace kovo {

namespace {

// Size and Height convert between points and pixels at this fixed resolution, the same 96 that
// PixelsPerInch reports.
constexpr int kScreenPpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDefaultSize = 8;

// a * b / c rounded to the nearest integer, halves away from zero (the classic MulDiv).
int MulDivRound(int A, int B, int C) {
    long long n = (long long)A * B;
    bool negative = (n < 0) != (C < 0);
    long long an = std::llabs(n), ac = std::llabs((long long)C);
    // Adding the divisor to twice the magnitude before dividing by twice the divisor rounds halves
    // up; the sign is put back afterwards. E.g. 8*96/72: (1536+72)/144 = 11, so the default Height
    // is -11.
    long long q = (an * 2 + ac) / (ac * 2);
    return int(negative ? -q : q);
}

}  // namespace

TFont::TFont()
    : FName("Tahoma"),
      FHeight(-MulDivRound(kDefaultSize, kScreenPpi, kPointsPerInch)),
      FColor(clWindowText) {}

void TFont::SetName(const std::string& AName) {
    if (AName == FName) return;
    FName = AName;
    Changed();
}

int TFont::Size() const {
    // The negative height is turned back into positive points: -11*72 = -792, and 792/96 = 8.25
    // rounds to 8, giving Size 8. A positive cell height gives a negative size, e.g. 16 gives -12.
    return -MulDivRound(FHeight, kPointsPerInch, kScreenPpi);
}

void TFont::SetSize(int Points) {
    // E.g. 10 points: 960/72 = 13.33 rounds to 13 and is stored as Height -13; SetHeight fires
    // OnChange only if that differs from the current height.
    SetHeight(-MulDivRound(Points, kScreenPpi, kPointsPerInch));
}

void TFont::SetHeight(int Pixels) {
    if (Pixels == FHeight) return;
    FHeight = Pixels;
    Changed();
}

void TFont::SetStyle(TFontStyles AStyle) {
    if (AStyle == FStyle) return;
    FStyle = AStyle;
    Changed();
}

void TFont::SetColor(TColor AColor) {
    if (AColor == FColor) return;
    FColor = AColor;
    Changed();
}

void TFont::SetOrientation(int TenthsOfDegree) {
    if (TenthsOfDegree == FOrientation) return;
    FOrientation = TenthsOfDegree;
    Changed();
}

void TFont::SetQuality(TFontQuality AQuality) {
    if (AQuality == FQuality) return;
    FQuality = AQuality;
    Changed();
}

void TFont::SetPitch(TFontPitch APitch) {
    if (APitch == FPitch) return;
    FPitch = APitch;
    Changed();
}

TLogFont TFont::Handle() const {
    TLogFont lf;
    lf.lfHeight = FHeight;
    lf.lfEscapement = FOrientation;
    // Both angle fields carry FOrientation, but SetHandle reads only lfEscapement back.
    lf.lfOrientation = FOrientation;
    // Only 700 or 400 are written, so a round trip through SetHandle keeps bold, since 700 is at
    // least kBoldWeightThreshold.
    lf.lfWeight = FStyle.contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.contains(fsItalic);
    lf.lfUnderline = FStyle.contains(fsUnderline);
    lf.lfStrikeOut = FStyle.contains(fsStrikeOut);
    lf.lfQuality = FQuality;
    lf.lfPitchAndFamily = FPitch;
    lf.lfFaceName = FName;
    return lf;
}

void TFont::SetHandle(const TLogFont& Lf) {
    // The record is normalised first (weight clamp, name cut, quality and pitch checks), so e.g.
    // weight 1200 becomes 1000 and is read as bold.
    TLogFont n = CreateFontIndirect(Lf);
    TFontStyles style;
    if (n.lfWeight >= kBoldWeightThreshold) style.Include(fsBold);
    if (n.lfItalic) style.Include(fsItalic);
    if (n.lfUnderline) style.Include(fsUnderline);
    if (n.lfStrikeOut) style.Include(fsStrikeOut);
    // The colour is not part of the record and is not compared; OnChange fires once, after all
    // fields are written.
    bool changed = n.lfFaceName != FName || n.lfHeight != FHeight || style != FStyle ||
                   n.lfEscapement != FOrientation || n.lfQuality != FQuality ||
                   n.lfPitchAndFamily != FPitch;
    if (!changed) return;
    FName = n.lfFaceName;
    FHeight = n.lfHeight;
    FStyle = style;
    FOrientation = n.lfEscapement;
    FQuality = n.lfQuality;
    FPitch = n.lfPitchAndFamily;
    Changed();
}

void TFont::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TFont*>(Source);
    if (src == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Equality includes the colour, so copying an identical font fires no OnChange.
    if (*src == *this) return;
    FName = src->FName;
    FHeight = src->FHeight;
    FStyle = src->FStyle;
    FColor = src->FColor;
    FOrientation = src->FOrientation;
    FQuality = src->FQuality;
    FPitch = src->FPitch;
    Changed();
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

bool operator==(const TFont& A, const TFont& B) {
    return A.Name() == B.Name() && A.Height() == B.Height() && A.Style() == B.Style() &&
           A.Color() == B.Color() && A.Orientation() == B.Orientation() &&
           A.Quality() == B.Quality() && A.Pitch() == B.Pitch();
}

int GetObject(const TFont& Font, TLogFont& Lf) {
    Lf = Font.Handle();
    return int(sizeof(TLogFont));
}

TLogFont CreateFontIndirect(const TLogFont& Lf) {
    TLogFont n = Lf;
    n.lfWeight = std::clamp(n.lfWeight, 0, 1000);
    if (n.lfFaceName.size() > kMaxFaceNameLength) n.lfFaceName.resize(kMaxFaceNameLength);
    // Values stored in these uint8_t enum fields beyond the last enumerator fall back to the
    // defaults.
    if (n.lfQuality > fqClearTypeNatural) n.lfQuality = fqDefault;
    if (n.lfPitchAndFamily > fpFixed) n.lfPitchAndFamily = fpDefault;
    return n;
}

}  // namespace kovo
