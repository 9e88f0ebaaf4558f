// SPDX-License-Identifier: MIT
// TGradFill: the setters, the band colours and the drawing of bands, grid and frame.
#include <algorithm>

#include "foundation/kovocore.h"
#include "host/graphics/Canvas.h"
#include "host/runtime/SysUtils.h"
#include "instruments/gradfl.h"

namespace kovo {

TGradFill::TGradFill(TComponent* AOwner) : TGraphicControl(AOwner) {
    // A new gradient is 121 by 121 pixels.
    SetHeight(121);
    SetWidth(121);
}

TGradFill::~TGradFill() = default;

void TGradFill::SetNrColors(int Value) {
    // Kept between 1 and MaxColors; repaints even when the value is unchanged.
    FNrColors = std::clamp(Value, 1, MaxColors);
    Invalidate();
}

void TGradFill::SetFillType(TGradType Value) {
    if (Store(FGradType, Value)) Invalidate();
}

void TGradFill::SetColorFirst(TColor Value) {
    FColorFirst = Value;
    (FColorsFlipped ? FColLastOrg : FColFirstOrg) = Value;
    Invalidate();
}

void TGradFill::SetColorLast(TColor Value) {
    FColorLast = Value;
    (FColorsFlipped ? FColFirstOrg : FColLastOrg) = Value;
    Invalidate();
}

void TGradFill::SetColorFlipped(bool Value) {
    FColorsFlipped = Value;
    // Both shown colours are rebuilt from the unflipped pair, so flipping twice restores them.
    FColorFirst = Value ? FColLastOrg : FColFirstOrg;
    FColorLast = Value ? FColFirstOrg : FColLastOrg;
    Invalidate();
}

void TGradFill::SetFrameStyle(TFrameStyle Value) {
    FFrameStyle = Value;
    Invalidate();
}

void TGradFill::SetGridMode(TGridMode Value) {
    FGridMode = Value;
    Invalidate();
}

void TGradFill::SetGridColor(TColor Value) {
    FGridColor = Value;
    Invalidate();
}

TColor TGradFill::BandColor(int Index, int N) const {
    const TColor first = ColorToRGB(FColorFirst), last = ColorToRGB(FColorLast);
    const bool midBand = FGradType == gtMidBandHoriz || FGradType == gtMidBandVert;
    const int h = N / 2;
    TColor color = 0;
    // Each of the three bytes (shift 0, 8 and 16) is blended on its own.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c1 = int((first >> shift) & 0xFF), c2 = int((last >> shift) & 0xFF);
        const int d = c2 - c1;
        int offset = 0;
        if (!midBand) {
            // Linear: band i gets i·d/N; e.g. a channel from 0 to 200 in 4 bands gives 0, 50, 100
            // and 150; with one band it stays at the first colour.
            if (N >= 2) offset = MulDiv(Index, d, N);
        } else if (h > 0) {
            // Mid-band rises to the middle and falls back; e.g. 0 to 200 in 5 bands (h = 2) gives
            // 0, 100, 200, 100, 0.
            offset = Index <= h ? MulDiv(Index, d, h) : MulDiv(N - Index - 1, d, h);
        }
        color |= TColor((c1 + offset) & 0xFF) << shift;
    }
    return color;
}

void TGradFill::DrawGradient(TBitmap& Bmp) {
    const int N = FNrColors, W = Bmp.Width(), H = Bmp.Height();
    const bool vertical = FGradType == gtVert || FGradType == gtMidBandVert;
    TCanvas* C = Bmp.Canvas();
    C->Brush()->SetStyle(bsSolid);
    for (int i = 0; i < N; ++i) {
        // Band edges at i·W/N make the bands cover the area exactly; e.g. W 120 and N 4 give 0,
        // 30, 60, 90, 120.
        const TRect band = vertical ? Rect(MulDiv(i, W, N), 0, MulDiv(i + 1, W, N), H)
                                    : Rect(0, MulDiv(i, H, N), W, MulDiv(i + 1, H, N));
        // With more bands than pixels some bands are empty and are skipped.
        if (band.IsEmpty()) continue;
        C->Brush()->SetColor(BandColor(i, N));
        C->FillRect(band);
    }

    if (FGridMode >= gmHoriz && FGridMode <= gmBoth) {
        C->Brush()->SetColor(FGridColor);
        const bool rows = FGridMode == gmHoriz || FGridMode == gmBoth;
        const bool cols = FGridMode == gmVert || FGridMode == gmBoth;
        int lastRow = 0, lastCol = 0;  // the borders at 0 are the area's edges
        for (int i = 1; i < N; ++i) {
            const int y = MulDiv(i, H, N), x = MulDiv(i, W, N);
            // Lines fall on inner band borders only; a border equal to the last one (bands
            // collapsing) is drawn once, and none lies on the far edge.
            if (rows && y != lastRow && y < H) C->FillRect(Rect(0, y, W, y + 1));
            if (cols && x != lastCol && x < W) C->FillRect(Rect(x, 0, x + 1, H));
            lastRow = y;
            lastCol = x;
        }
    }

    DrawFrame(C, FFrameStyle, 0, 0, Width() - 1, Height() - 1, clWhite, clSilver, clGray, clBlack,
              0);
}

void TGradFill::Paint() {
    // Drawn off-screen into a bitmap of the control's size, negative sizes made 0, and copied in
    // one go before OnPaint runs.
    TBitmap picture(std::max(Width(), 0), std::max(Height(), 0));
    DrawGradient(picture);
    Canvas()->Draw(0, 0, &picture);
    if (OnPaint) OnPaint(this);
}

}  // namespace kovo
