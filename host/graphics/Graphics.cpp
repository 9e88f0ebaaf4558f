// SPDX-License-Identifier: MIT
#include "host/graphics/Graphics.h"

namespace kovo {

namespace {
// Every result is masked so inverting operations never set the top byte; e.g. pmNot of 0 gives
// 0x00FFFFFF, not 0xFFFFFFFF.
constexpr TPixel kRgbMask = 0x00FFFFFF;
}

TPixel ApplyPenMode(TPenMode Mode, TPixel P, TPixel D) {
    TPixel r;
    switch (Mode) {
        case pmBlack:
            r = 0;
            break;
        case pmWhite:
            r = kRgbMask;
            break;
        case pmNop:
            r = D;
            break;
        case pmNot:
            r = ~D;
            break;
        case pmCopy:
            r = P;
            break;
        case pmNotCopy:
            r = ~P;
            break;
        case pmMergePenNot:
            r = P | ~D;
            break;
        case pmMaskPenNot:
            r = P & ~D;
            break;
        case pmMergeNotPen:
            r = ~P | D;
            break;
        case pmMaskNotPen:
            r = ~P & D;
            break;
        case pmMerge:
            r = P | D;
            break;
        case pmNotMerge:
            r = ~(P | D);
            break;
        case pmMask:
            r = P & D;
            break;
        case pmNotMask:
            r = ~(P & D);
            break;
        case pmXor:
            r = P ^ D;
            break;
        case pmNotXor:
            r = ~(P ^ D);
            break;
        // Mode values outside the enum behave as pmCopy.
        default:
            r = P;
            break;
    }
    return r & kRgbMask;
}

TPixel ApplyRop3(uint32_t Rop, TPixel Pattern, TPixel Source, TPixel Dest) {
    // Bit i of the truth table is the result for pattern bit P, source bit S and
    // destination bit D with i = P*4 + S*2 + D; the union of the set minterms gives every
    // bit of the pixel at once.
    const uint32_t table = (Rop >> 16) & 0xFF;
    // Each fast path equals the general sum below. E.g. 0xCC (cmSrcCopy) sets bits 2, 3, 6 and 7,
    // exactly the minterms where S is 1, so the result is Source. cmBlackness (0x00000042) has
    // table byte 0x00, because only bits 16..23 count.
    switch (table) {  // the frequent ones without the general sum
        case 0x00:
            return 0;
        case 0xFF:
            return kRgbMask;
        case 0xCC:
            return Source & kRgbMask;
        case 0x88:
            return (Source & Dest) & kRgbMask;
        case 0xEE:
            return (Source | Dest) & kRgbMask;
        case 0x66:
            return (Source ^ Dest) & kRgbMask;
        case 0x55:
            return ~Dest & kRgbMask;
        case 0x33:
            return ~Source & kRgbMask;
        case 0xF0:
            return Pattern & kRgbMask;
        case 0xC0:
            return (Pattern & Source) & kRgbMask;
        default:
            break;
    }
    TPixel result = 0;
    // Each set bit contributes the AND of the three inputs, each taken plain or inverted. E.g.
    // 0x5A (cmPatInvert) has bits 1, 3, 4 and 6: ~P~SD | ~PSD | P~S~D | PS~D, which reduces to P ^
    // D.
    for (uint32_t i = 0; i < 8; ++i) {
        if ((table & (1u << i)) == 0) continue;
        const TPixel p = (i & 4) ? Pattern : ~Pattern;
        const TPixel s = (i & 2) ? Source : ~Source;
        const TPixel d = (i & 1) ? Dest : ~Dest;
        result |= p & s & d;
    }
    return result & kRgbMask;
}

bool HatchBit(TBrushStyle Style, int X, int Y) {
    // Hatch lines repeat every 8 pixels from the surface origin. The & 7 is taken on signed ints,
    // so negative coordinates land on the same grid, e.g. X = -8 is on a vertical line.
    const bool horizontal = (Y & 7) == 0;
    const bool vertical = (X & 7) == 0;
    // E.g. (9,1): 9-1 = 8 and 8&7 == 0, so it lies on the forward diagonal; (7,1): 7+1 = 8, so it
    // lies on the backward one.
    const bool forward = ((X - Y) & 7) == 0;   // "\": down and to the right
    const bool backward = ((X + Y) & 7) == 0;  // "/": up and to the right
    switch (Style) {
        case bsHorizontal:
            return horizontal;
        case bsVertical:
            return vertical;
        case bsFDiagonal:
            return forward;
        case bsBDiagonal:
            return backward;
        case bsCross:
            return horizontal || vertical;
        case bsDiagCross:
            return forward || backward;
        case bsSolid:
            return true;
        default:
            // bsClear and values outside the enum mark no pixel.
            return false;
    }
}

// ---- TPen ----------------------------------------------------------------------------

void TPen::SetColor(TColor AColor) {
    if (AColor == FColor) return;
    FColor = AColor;
    Changed();
}

void TPen::SetWidth(int AWidth) {
    // The clamp happens before the comparison, so SetWidth(0) on a width-1 pen changes nothing and
    // fires no OnChange.
    if (AWidth < 1) AWidth = 1;
    if (AWidth == FWidth) return;
    FWidth = AWidth;
    Changed();
}

void TPen::SetStyle(TPenStyle AStyle) {
    if (AStyle == FStyle) return;
    FStyle = AStyle;
    Changed();
}

void TPen::SetMode(TPenMode AMode) {
    if (AMode == FMode) return;
    FMode = AMode;
    Changed();
}

void TPen::Assign(TPersistent* Source) {
    if (auto* pen = dynamic_cast<TPen*>(Source)) {
        // Self-assignment returns early; any other pen fires OnChange even when all four values
        // already match.
        if (pen == this) return;
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        FMode = pen->FMode;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TPen::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TBrush --------------------------------------------------------------------------

void TBrush::SetColor(TColor AColor) {
    // A clear brush never returns early here: even its current colour switches it to bsSolid and
    // fires OnChange.
    if (AColor == FColor && FStyle != bsClear) return;
    FColor = AColor;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle AStyle) {
    // Switching to bsClear keeps FColor; the next SetColor makes the brush solid again.
    if (AStyle == FStyle) return;
    FStyle = AStyle;
    Changed();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* brush = dynamic_cast<TBrush*>(Source)) {
        // As with TPen, only self-assignment skips OnChange; equal values from another brush still
        // fire it.
        if (brush == this) return;
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Changed() {
    if (OnChange) OnChange(this);
}

}  // namespace kovo
