// SPDX-License-Identifier: MIT
// Block copies onto a canvas: bitmaps drawn plain, transparent or stretched, and copies
// between canvases with a ternary raster operation and a stretch mode.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/raster/CanvasPainter.h"
#include "host/graphics/raster/PixelRuns.h"

namespace kovo {

namespace {

bool RopUsesSource(uint32_t Rop) {
    const uint32_t t = (Rop >> 16) & 0xFF;
    return (((t >> 2) ^ t) & 0x33) != 0;
}

// How the destination indices of one axis map onto source indices: for each destination
// index, a run of taps (source index and weight). Taps lie inside the readable source.
struct TAxisMap {
    std::vector<int> first;  // taps of destination index k: [first[k], first[k + 1])
    std::vector<int> source;
    std::vector<float> weight;
};

enum TSampling { smNearest, smBox, smAnd, smOr };

// Destination indices [from, to] of an axis of destination length w (both normalised, so
// index 0 is the left or top edge) onto a source of length sw starting at s0, read only
// within [lo, hi); flip mirrors.
TAxisMap MapAxis(i64 From, i64 To, i64 W, i64 Sw, bool Flip, i64 S0, i64 Lo, i64 Hi,
                 TSampling Sampling) {
    TAxisMap m;
    m.first.reserve(size_t(To - From + 2));
    auto push = [&](i64 j, float weight) {  // j: index into the unmirrored source run
        const i64 sc = Flip ? S0 + Sw - 1 - j : S0 + j;
        if (sc < Lo || sc >= Hi) return;
        m.source.push_back(int(sc));
        m.weight.push_back(weight);
    };
    // The source run positions that are readable, for bounding the box taps.
    i64 jLo, jHi;
    if (Flip) {
        jLo = S0 + Sw - Hi;
        jHi = S0 + Sw - Lo;
    } else {
        jLo = Lo - S0;
        jHi = Hi - S0;
    }
    jLo = std::max<i64>(jLo, 0);
    jHi = std::min<i64>(jHi, Sw);
    for (i64 i = From; i <= To; ++i) {
        m.first.push_back(int(m.source.size()));
        if (Sampling == smNearest || (Sampling != smBox && Sw <= W)) {
            // The source pixel under the destination pixel's centre.
            const i64 j = i64((__int128(2 * i + 1) * Sw) / (2 * __int128(W)));
            push(j, 1.0f);
            continue;
        }
        // Every source pixel the destination pixel covers, weighted by the overlap (when
        // growing, one pixel or the two it straddles).
        const double a = double(i) * double(Sw) / double(W);
        const double b = double(i + 1) * double(Sw) / double(W);
        const i64 j0 = std::max<i64>(i64(std::floor(a)), jLo);
        const i64 j1 = std::min<i64>(i64(std::ceil(b)), jHi);
        for (i64 j = j0; j < j1; ++j) {
            const double overlap = std::min(b, double(j + 1)) - std::max(a, double(j));
            if (overlap > 1e-9) push(j, float(overlap));
        }
    }
    m.first.push_back(int(m.source.size()));
    return m;
}

// Copies source [sx, sx + sw) x [sy, sy + sh) (surface coordinates of src, read only within
// srcBounds) onto destination [x, x + w) x [y, y + h) (surface coordinates of the painter).
// Negative sizes mirror that axis; pixels equal to *key are left out.
void Blit(TCanvasPainter& P, i64 X, i64 Y, i64 W, i64 H, const TSurface* Src, TRect SrcBounds,
          i64 Sx, i64 Sy, i64 Sw, i64 Sh, uint32_t Rop, int StretchMode,
          std::optional<TPixel> Key) {
    bool flipX = false, flipY = false;
    if (W < 0) X += W, W = -W, flipX = !flipX;
    if (H < 0) Y += H, H = -H, flipY = !flipY;
    if (Sw < 0) Sx += Sw, Sw = -Sw, flipX = !flipX;
    if (Sh < 0) Sy += Sh, Sh = -Sh, flipY = !flipY;
    if (W == 0 || H == 0) return;
    const TRect& clip = P.Clip();
    const i64 xFrom = std::max<i64>(X, clip.Left), xTo = std::min<i64>(X + W, clip.Right) - 1;
    const i64 yFrom = std::max<i64>(Y, clip.Top), yTo = std::min<i64>(Y + H, clip.Bottom) - 1;
    if (xFrom > xTo || yFrom > yTo) return;
    TSurface& dest = P.Surface();

    if (!RopUsesSource(Rop)) {
        for (i64 row = yFrom; row <= yTo; ++row) {
            TPixel* d = dest.Row(int(row));
            for (i64 col = xFrom; col <= xTo; ++col)
                d[col] = ApplyRop3(Rop, P.PatternPixel(col, row), 0, d[col]);
        }
        return;
    }
    if (Src == nullptr || Sw == 0 || Sh == 0) return;
    SrcBounds = IntersectRect(SrcBounds, Src->Bounds());
    if (SrcBounds.IsEmpty()) return;

    // Reading and writing one surface: read from a copy of the source area.
    TSurface copy;
    if (Src == &dest) {
        const TRect area =
            IntersectRect(SrcBounds, TRect{int(std::clamp<i64>(Sx, INT32_MIN, INT32_MAX)),
                                           int(std::clamp<i64>(Sy, INT32_MIN, INT32_MAX)),
                                           int(std::clamp<i64>(Sx + Sw, INT32_MIN, INT32_MAX)),
                                           int(std::clamp<i64>(Sy + Sh, INT32_MIN, INT32_MAX))});
        if (area.IsEmpty()) return;
        copy.Resize(area.Width(), area.Height());
        for (int row = 0; row < area.Height(); ++row)
            std::memcpy(copy.Row(row), Src->Row(area.Top + row) + area.Left,
                        sizeof(TPixel) * size_t(area.Width()));
        Src = &copy;
        Sx -= area.Left;
        Sy -= area.Top;
        SrcBounds = copy.Bounds();
    }

    const bool plainCopy = (Rop & 0x00FF0000) == (cmSrcCopy & 0x00FF0000) && !Key;
    if (W == Sw && H == Sh && !flipX && !flipY) {
        // Nothing scaled: every destination pixel takes the source pixel at the same offset
        // (what each sampling gives at 1:1), so whole rows are copied.
        const i64 cFrom = std::max<i64>(xFrom, X + SrcBounds.Left - Sx);
        const i64 cTo = std::min<i64>(xTo, X + SrcBounds.Right - 1 - Sx);
        const i64 rFrom = std::max<i64>(yFrom, Y + SrcBounds.Top - Sy);
        const i64 rTo = std::min<i64>(yTo, Y + SrcBounds.Bottom - 1 - Sy);
        if (cFrom > cTo || rFrom > rTo) return;
        const i64 n = cTo - cFrom + 1;
        for (i64 row = rFrom; row <= rTo; ++row) {
            TPixel* d = dest.Row(int(row)) + cFrom;
            const TPixel* s = Src->Row(int(Sy + (row - Y))) + (Sx + (cFrom - X));
            if (plainCopy) {
                CopyPixelsMasked(d, s, size_t(n));
            } else if (Key) {
                for (i64 i = 0; i < n; ++i)
                    if (const TPixel v = s[i] & 0x00FFFFFF; v != *Key) d[i] = v;
            } else {
                for (i64 i = 0; i < n; ++i)
                    d[i] = ApplyRop3(Rop, P.PatternPixel(cFrom + i, row), s[i] & 0x00FFFFFF, d[i]);
            }
        }
        return;
    }

    TSampling sampling = smNearest;
    if (!Key) {
        if (StretchMode == HALFTONE) sampling = smBox;
        if (StretchMode == BLACKONWHITE) sampling = smAnd;
        if (StretchMode == WHITEONBLACK) sampling = smOr;
    }
    // Destination indices relative to the normalised destination rectangle.
    const TAxisMap cols =
        MapAxis(xFrom - X, xTo - X, W, Sw, flipX, Sx, SrcBounds.Left, SrcBounds.Right, sampling);
    const TAxisMap rows =
        MapAxis(yFrom - Y, yTo - Y, H, Sh, flipY, Sy, SrcBounds.Top, SrcBounds.Bottom, sampling);
    const bool oneTap = sampling == smNearest || (sampling != smBox && Sw <= W && Sh <= H);

    auto put = [&](TPixel* d, i64 col, i64 row, TPixel s) {
        s &= 0x00FFFFFF;
        if (Key && s == *Key) return;
        d[col] = plainCopy ? s : ApplyRop3(Rop, P.PatternPixel(col, row), s, d[col]);
    };

    if (sampling == smBox) {
        // Separable box filter: per destination row, the covered source rows are blended
        // into one row of channel sums first, then each destination pixel blends the
        // covered columns of that row.
        int cMin = INT32_MAX, cMax = INT32_MIN;
        for (int c : cols.source) cMin = std::min(cMin, c), cMax = std::max(cMax, c);
        if (cMin > cMax) return;
        std::vector<float> sums(size_t(cMax - cMin + 1) * 3);
        for (i64 row = yFrom; row <= yTo; ++row) {
            const size_t ri = size_t(row - yFrom);
            const int r0 = rows.first[ri], r1 = rows.first[ri + 1];
            if (r0 == r1) continue;
            float rowTotal = 0;
            for (int rt = r0; rt < r1; ++rt) rowTotal += rows.weight[rt];
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (int rt = r0; rt < r1; ++rt) {
                const TPixel* sr = Src->Row(rows.source[rt]) + cMin;
                const float wgt = rows.weight[rt] / rowTotal;
                for (size_t c = 0; c < sums.size() / 3; ++c) {
                    const TPixel v = sr[c];
                    sums[3 * c] += wgt * float(v & 0xFF);
                    sums[3 * c + 1] += wgt * float((v >> 8) & 0xFF);
                    sums[3 * c + 2] += wgt * float((v >> 16) & 0xFF);
                }
            }
            TPixel* d = dest.Row(int(row));
            for (i64 col = xFrom; col <= xTo; ++col) {
                const size_t ci = size_t(col - xFrom);
                const int c0 = cols.first[ci], c1 = cols.first[ci + 1];
                if (c0 == c1) continue;
                float acc[3] = {0, 0, 0}, total = 0;
                for (int ct = c0; ct < c1; ++ct) {
                    const float* v = &sums[3 * size_t(cols.source[ct] - cMin)];
                    const float wgt = cols.weight[ct];
                    acc[0] += wgt * v[0];
                    acc[1] += wgt * v[1];
                    acc[2] += wgt * v[2];
                    total += wgt;
                }
                // Sums are never negative, so truncation after adding a half rounds.
                const float inverse = 1.0f / total;
                auto channel = [&](int k) {
                    return TPixel(std::min(255, int(acc[k] * inverse + 0.5f)));
                };
                put(d, col, row, channel(0) | (channel(1) << 8) | (channel(2) << 16));
            }
        }
        return;
    }

    for (i64 row = yFrom; row <= yTo; ++row) {
        const size_t ri = size_t(row - yFrom);
        const int r0 = rows.first[ri], r1 = rows.first[ri + 1];
        if (r0 == r1) continue;
        TPixel* d = dest.Row(int(row));
        const TPixel* sr = Src->Row(rows.source[r0]);
        for (i64 col = xFrom; col <= xTo; ++col) {
            const size_t ci = size_t(col - xFrom);
            const int c0 = cols.first[ci], c1 = cols.first[ci + 1];
            if (c0 == c1) continue;
            if (oneTap) {
                put(d, col, row, sr[cols.source[c0]]);
                continue;
            }
            // The darkest (AND) or lightest (OR) of the covered source pixels.
            TPixel s = sampling == smAnd ? 0x00FFFFFF : 0;
            for (int rt = r0; rt < r1; ++rt) {
                const TPixel* r = Src->Row(rows.source[rt]);
                for (int ct = c0; ct < c1; ++ct)
                    s = sampling == smAnd ? (s & r[cols.source[ct]]) : (s | r[cols.source[ct]]);
            }
            put(d, col, row, s);
        }
    }
}

// Draws a bitmap into [x, x + w) x [y, y + h) (surface coordinates) with the canvas's
// copy and stretch modes; a transparent bitmap leaves out its transparent colour.
void DrawBitmap(TCanvasPainter& P, i64 X, i64 Y, i64 W, i64 H, TBitmap* Bitmap, uint32_t Rop,
                int StretchMode) {
    const TSurface& src = Bitmap->PixelSurface();
    if (src.Width() == 0 || src.Height() == 0) return;
    std::optional<TPixel> key;
    if (Bitmap->Transparent()) key = ToPixel(Bitmap->TransparentColor());
    Blit(P, X, Y, W, H, &src, src.Bounds(), 0, 0, src.Width(), src.Height(), Rop, StretchMode, key);
}

}  // namespace

// The copy behind BitBlt, StretchBlt and CopyRect, in each canvas's own coordinates (a
// friend of the canvas: it reads the source canvas's surface and origin).
class TCanvasBlitter {
  public:
    static bool Run(HDC Dest, i64 X, i64 Y, i64 W, i64 H, HDC Src, i64 Sx, i64 Sy, i64 Sw, i64 Sh,
                    uint32_t Rop) {
        const bool needsSource = RopUsesSource(Rop);
        if (needsSource && Src == nullptr) return false;
        TCanvasPainter p(*Dest);
        if (!p.Ready()) return true;
        const TSurface* surface = nullptr;
        TRect bounds;
        if (needsSource) {
            Src->RequireSurface();
            if (Src->FSurface == nullptr) return true;
            surface = Src->FSurface;
            bounds = Src->EffectiveClip();
            Sx += Src->FOrigin.X;
            Sy += Src->FOrigin.Y;
        }
        Dest->Changing();
        Blit(p, p.ToSurfaceX(X), p.ToSurfaceY(Y), W, H, surface, bounds, Sx, Sy, Sw, Sh, Rop,
             Dest->FStretchMode, std::nullopt);
        Dest->Changed();
        return true;
    }
};

void TCanvas::Draw(int X, int Y, TBitmap* Bitmap) {
    Record("Draw", {X, Y});
    if (Bitmap == nullptr || Bitmap->Empty()) return;
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    DrawBitmap(p, p.ToSurfaceX(X), p.ToSurfaceY(Y), Bitmap->Width(), Bitmap->Height(), Bitmap,
               FCopyMode, FStretchMode);
    Changed();
}

void TCanvas::StretchDraw(const TRect& Dest, TBitmap* Bitmap) {
    Record("StretchDraw", {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom});
    if (Bitmap == nullptr || Bitmap->Empty()) return;
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    DrawBitmap(p, p.ToSurfaceX(Dest.Left), p.ToSurfaceY(Dest.Top), i64(Dest.Right) - Dest.Left,
               i64(Dest.Bottom) - Dest.Top, Bitmap, FCopyMode, FStretchMode);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
    Record("CopyRect", {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom, SourceRect.Left,
                        SourceRect.Top, SourceRect.Right, SourceRect.Bottom});
    TCanvasBlitter::Run(this, Dest.Left, Dest.Top, i64(Dest.Right) - Dest.Left,
                        i64(Dest.Bottom) - Dest.Top, Source, SourceRect.Left, SourceRect.Top,
                        i64(SourceRect.Right) - SourceRect.Left,
                        i64(SourceRect.Bottom) - SourceRect.Top, FCopyMode);
}

bool BitBlt(HDC Dest, int X, int Y, int W, int H, HDC Src, int Sx, int Sy, uint32_t Rop) {
    if (Dest == nullptr) return false;
    if (Dest->FRecording) {
        Dest->Record("BitBlt", {X, Y, W, H, Sx, Sy});
        Dest->FCalls.back().CopyMode = Rop;
    }
    return TCanvasBlitter::Run(Dest, X, Y, W, H, Src, Sx, Sy, W, H, Rop);
}

bool StretchBlt(HDC Dest, int X, int Y, int W, int H, HDC Src, int Sx, int Sy, int Sw, int Sh,
                uint32_t Rop) {
    if (Dest == nullptr) return false;
    if (Dest->FRecording) {
        Dest->Record("StretchBlt", {X, Y, W, H, Sx, Sy, Sw, Sh});
        Dest->FCalls.back().CopyMode = Rop;
    }
    return TCanvasBlitter::Run(Dest, X, Y, W, H, Src, Sx, Sy, Sw, Sh, Rop);
}

int SetStretchBltMode(HDC Dc, int Mode) {
    if (Dc == nullptr || Mode < BLACKONWHITE || Mode > HALFTONE) return 0;
    const int old = Dc->StretchBltMode();
    Dc->SetStretchBltMode(Mode);
    return old;
}

int GetStretchBltMode(HDC Dc) {
    return Dc ? Dc->StretchBltMode() : 0;
}

}  // namespace kovo
