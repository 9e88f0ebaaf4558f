// SPDX-License-Identifier: MIT
// TProgBar's painting. Every paint composes the whole bar on a fresh bitmap of the
// control's size (margin, inner background, picture, bar, grid, both frames, value text)
// and copies it onto the control once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/graphics/Font.h"
#include "host/runtime/Exceptions.h"
#include "host/runtime/SysUtils.h"
#include "instruments/ProgBar.h"
#include "numeric_entry/NumIO.h"

namespace kovo {

namespace {

constexpr int kLastEntry = TProgBar::BarColorCount - 1;
// Bar lengths are held below this many pixels, far beyond any control, so that the
// arithmetic on them stays exact.
constexpr double kFarAway = 1e15;
// The width Str needs for its shortest exponential text (one digit after the point).
constexpr int kShortestExpWidth = 3;

// Nearest integer, halves to even, without a range limit.
double RoundEven(double X) {
    return std::nearbyint(X);
}

void PenAndBrush(TCanvas* C, TColor Color) {
    C->Pen()->SetColor(Color);
    C->Brush()->SetColor(Color);
}

// The pixels a line from A towards B covers (B itself left out), as [Lo, Hi).
struct TSpan {
    int Lo, Hi;
};
TSpan LineSpan(int A, int B) {
    return A <= B ? TSpan{A, B} : TSpan{B + 1, A + 1};
}

// The frame of a bar or of the whole control: a dark and a light line inside a shadow
// rectangle for the sunken and raised looks, two offset rectangles for ridge and groove.
// The corner pixels where the light and dark lines meet take the margin colour.
void DrawBarFrame(TCanvas* C, TFrameStyle Style, int L, int T, int R, int B,
                  const TLineColors& Lines, TColor Margin) {
    const TColor dark = Lines.FColBlackLine, shadow = Lines.FColGrayLine,
                 light = Lines.FColWhiteLine;
    C->Brush()->SetStyle(bsClear);
    auto pen = [C](TColor Color) { C->Pen()->SetColor(Color); };
    auto corners = [&] {
        C->SetPixels(L, B - 1, Margin);
        C->SetPixels(R - 1, T, Margin);
    };
    switch (Style) {
        case fsSingle:
            pen(shadow);
            C->Rectangle(L, T, R, B);
            break;
        case fsSunken:
        case fsRaised:
            pen(Style == fsSunken ? dark : light);
            C->MoveTo(L + 1, B - 3);
            C->LineTo(L + 1, T + 1);
            C->LineTo(R - 1, T + 1);
            pen(Style == fsSunken ? light : dark);
            C->MoveTo(L + 1, B - 1);
            C->LineTo(R - 1, B - 1);
            C->LineTo(R - 1, T);
            pen(shadow);
            C->Rectangle(L, T, R - 1, B - 1);
            corners();
            break;
        case fsRidge:
        case fsGroove:
            pen(Style == fsRidge ? shadow : light);
            C->Rectangle(L + 1, T + 1, R, B);
            pen(Style == fsRidge ? light : shadow);
            C->Rectangle(L, T, R - 1, B - 1);
            corners();
            break;
        default:
            break;  // fsNone and unknown styles draw nothing
    }
    C->Brush()->SetStyle(bsSolid);
}

}  // namespace

void TProgBar::SetSmooth(bool Value) {
    if (Store(FSmooth, Value)) Redraw();
}

void TProgBar::Paint() {
    if (!Visible() && !Designing()) return;
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;
    TBitmap picture(W, H);
    picture.Canvas()->SetFont(Font());
    picture.Canvas()->SetSmooth(FSmooth);
    PaintPicture(picture.Canvas());
    Canvas()->Draw(0, 0, &picture);
}

void TProgBar::PaintPicture(TCanvas* C) {
    const int W = Width(), H = Height();
    const TRect inner = Rect(FMarginLeft, FMarginTop, W - FMarginRight, H - FMarginBottom);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    PenAndBrush(C, FColorMargin);
    C->Rectangle(0, 0, W, H);
    PenAndBrush(C, FColorBakG);
    C->Rectangle(inner);
    if (!FBakGndFile.empty()) {
        bool drawn = false;
        if (!AuxBmp->Empty()) {
            try {
                C->StretchDraw(inner, AuxBmp.get());
                drawn = true;
            } catch (const Exception&) {
                // the plain background below instead
            }
        }
        if (!drawn) {
            PenAndBrush(C, FColorBakG);
            C->Rectangle(inner);
        }
    }
    PaintBar(C);
    DrawBarFrame(C, FInnerFrameSt, inner.Left, inner.Top, inner.Right, inner.Bottom, FLines,
                 FColorMargin);
    DrawBarFrame(C, FOuterFrameSt, 0, 0, W, H, FLines, FColorMargin);
    if (FShowValue) PaintValueText(C);
}

// The bar works along one axis: positions from the start edge's side (a0 .. a1, the inner
// area along the bar) and a cross span (c0 .. c1). A forward bar (drRight, drDown) puts its
// line i at a0 + i, a backward one (drUp, drLeft) at a1 - 1 - i.
void TProgBar::PaintBar(TCanvas* C) {
    if (FDirection > drRight) return;  // an unknown direction has no bar
    const int W = Width(), H = Height();
    const bool horizontal = FDirection == drRight || FDirection == drLeft;
    const bool forward = FDirection == drRight || FDirection == drDown;
    const int64_t a0 = horizontal ? FMarginLeft : FMarginTop;
    const int64_t a1 = horizontal ? int64_t(W) - FMarginRight : int64_t(H) - FMarginBottom;
    const int c0 = horizontal ? FMarginTop : FMarginLeft;
    const int c1 = horizontal ? H - FMarginBottom : W - FMarginRight;
    const int64_t extent = horizontal ? W : H;
    const int64_t L = a1 - a0;

    // Bar length n in lines; an undefined fraction gives no bar.
    int64_t n = 0;
    if (FProgMax != FProgMin) {
        const double f = (FProgValue - FProgMin) / (FProgMax - FProgMin);
        const double len = RoundEven(double(L) * f);
        if (!std::isnan(len)) n = int64_t(std::clamp(len, -kFarAway, kFarAway));
    }

    // A box from position P0 to P1 (either order) across the whole cross span.
    auto box = [&](int64_t P0, int64_t P1) {
        const int p0 = int(std::clamp<int64_t>(P0, -1, extent + 1));
        const int p1 = int(std::clamp<int64_t>(P1, -1, extent + 1));
        return horizontal ? Rect(p0, c0, p1, c1) : Rect(c0, p0, c1, p1);
    };
    // One line across the bar at each position of [P0, P1), drawn as MoveTo and LineTo from
    // c0 towards c1 would draw it.
    const TSpan cross = LineSpan(c0, c1);
    auto lines = [&](int64_t P0, int64_t P1) {
        const int p0 = int(P0), p1 = int(P1);
        C->FillRect(horizontal ? Rect(p0, cross.Lo, p1, cross.Hi)
                               : Rect(cross.Lo, p0, cross.Hi, p1));
    };
    auto pos = [&](int64_t i) { return forward ? a0 + i : a1 - 1 - i; };
    // The line numbers whose positions fall on the control.
    const int64_t iLo = forward ? -a0 : a1 - extent;
    const int64_t iHi = forward ? extent - 1 - a0 : a1 - 1;

    if (!FColorGrad) {
        PenAndBrush(C, FBarColorArray[0]);
        C->Rectangle(forward ? box(a0, a0 + n) : box(a1 - n, a1));
    } else if (n > 0) {
        auto index = [&](int64_t i) {
            double k;
            switch (FColorMapMode) {
                case cgmCover:
                    k = RoundEven(1023.0 * double(i) / double(L));
                    break;
                case cgmMove:
                    k = RoundEven(1023.0 * double(i) / double(L)) + 1023.0 -
                        RoundEven(1023.0 * double(n - 1) / double(L));
                    break;
                default:  // cgmStretch
                    k = RoundEven(1023.0 * double(i) / double(n));
                    break;
            }
            return size_t(std::clamp(k, 0.0, double(kLastEntry)));
        };
        const int64_t first = std::max<int64_t>(0, iLo), last = std::min(n - 1, iHi);
        // Lines of one colour next to each other are filled as one rectangle.
        int64_t runStart = first;
        TColor runColor = 0;
        for (int64_t i = first; i <= last + 1; ++i) {
            const bool end = i > last;
            const TColor color = end ? 0 : FBarColorArray[index(i)];
            if (i > first && (end || color != runColor)) {
                C->Brush()->SetColor(runColor);
                lines(std::min(pos(runStart), pos(i - 1)), std::max(pos(runStart), pos(i - 1)) + 1);
                runStart = i;
            }
            runColor = color;
        }
    }

    if (FGridDist > 1) {
        // The horizontal bars draw a line even at the position just past their end.
        const int64_t limit = horizontal ? n : n - 1;
        const int64_t G = FGridDist;
        const int64_t lo = std::max<int64_t>(0, iLo), hi = std::min(limit, iHi);
        C->Brush()->SetColor(FColorGrid);
        for (int64_t i = (lo + G - 1) / G * G; i <= hi; i += G) lines(pos(i), pos(i) + 1);
    }
}

std::string TProgBar::MakeValueText() const {
    if (FTextDecPlaces >= 0) return FormatRealText(1, FTextDecPlaces, FProgValue);
    if (FTextDecPlaces == -1) return FormatRealText(1, -1, FProgValue);
    return Str(FProgValue, kShortestExpWidth);  // the exponent with all four digits
}

void TProgBar::PaintValueText(TCanvas* C) {
    C->SetFont(Font());
    TLogFont lf;
    GetObject(*C->Font(), lf);
    lf.lfEscapement = FTextAngle * 10;
    lf.lfOrientation = FTextAngle * 10;
    lf.lfCharSet = TLogFont{}.lfCharSet;
    lf.lfQuality = fqDefault;
    lf.lfPitchAndFamily = fpDefault;
    C->Font()->SetHandle(CreateFontIndirect(lf));
    C->Brush()->SetStyle(bsClear);

    std::string text = MakeValueText();
    if (OnShowValue) OnShowValue(this, text);

    const int hw = C->TextWidth(text) / 2, hh = C->TextHeight(text) / 2;
    const double phi = FTextAngle * std::numbers::pi / 180.0;
    const double s = std::sin(phi), c = std::cos(phi);
    // From the anchor to the text cell's top-left corner in the turned text's own axes:
    // half the height up, and none, half or all of the width back.
    const int back = FAlignment == taLeftJustify ? 0 : FAlignment == taCenter ? hw : 2 * hw;
    const int dx = int(RoundEven(-back * c - hh * s));
    const int dy = int(RoundEven(back * s - hh * c));
    C->TextOut(FTextPosX + dx, FTextPosY + dy, text);
    C->Brush()->SetStyle(bsSolid);
}

}  // namespace kovo
