// SPDX-License-Identifier: MIT
#include "host/graphics/Look.h"

namespace kovo {

namespace {

void SolidPen(TCanvas* Canvas) {
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
}

}  // namespace

// Only the pen colour is set here, so the pen's style, width and mode stay whatever the canvas
// last had; the edge helpers call SolidPen first so their lines come out plain.
void DrawLine(TCanvas* Canvas, int X0, int Y0, int X1, int Y1, TColor Color) {
    Canvas->Pen()->SetColor(Color);
    Canvas->MoveTo(X0, Y0);
    Canvas->LineTo(X1, Y1);
}

void DrawEdge3D(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
    // An empty R draws nothing and leaves the pen untouched.
    if (R.IsEmpty()) return;
    SolidPen(Canvas);
    // Right and Bottom are exclusive, so r and b are the last column and row inside R; for R = (0,
    // 0, 4, 3), r = 3 and b = 2.
    const int l = R.Left, t = R.Top, r = R.Right - 1, b = R.Bottom - 1;
    // Each LineTo leaves out its end point, so the four lines meet without overlap: the left
    // column covers b-1 up to t+1, and the top row covers l to r-1 and so also the top-left
    // corner.
    DrawLine(Canvas, l, b - 1, l, t, TopLeft);
    DrawLine(Canvas, l, t, r, t, TopLeft);
    DrawLine(Canvas, r, t, r, b, BottomRight);
    // The line runs to l - 1 so that the left-out end point falls outside R and the bottom-left
    // corner (l, b) is drawn in BottomRight.
    DrawLine(Canvas, r, b, l - 1, b, BottomRight);
}

void DrawRaisedEdge(TCanvas* Canvas, const TRect& R) {
    DrawEdge3D(Canvas, R, cl3DLight, cl3DDkShadow);
    // The inner ring is drawn only when R is more than 2 pixels each way; a 2-pixel-wide R gets
    // the outer ring alone.
    if (R.Width() > 2 && R.Height() > 2)
        DrawEdge3D(Canvas, TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, clBtnHighlight,
                   clBtnShadow);
}

void DrawButtonEdge(TCanvas* Canvas, const TRect& R, bool Pressed) {
    // When pressed, FrameRect draws a one-pixel frame with the brush, and the brush is left solid
    // in clBtnShadow.
    if (!Pressed) return DrawRaisedEdge(Canvas, R);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnShadow);
    Canvas->FrameRect(R);
}

void DrawSunkenEdge(TCanvas* Canvas, const TRect& R) {
    // Unlike DrawRaisedEdge, a rectangle under 2 pixels on either side gets no ring at all.
    if (R.Width() < 2 || R.Height() < 2) return;
    DrawEdge3D(Canvas, R, clBtnShadow, clBtnHighlight);
    if (R.Width() > 2 && R.Height() > 2)
        DrawEdge3D(Canvas, TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, cl3DDkShadow,
                   cl3DLight);
}

void DrawThinSunkenEdge(TCanvas* Canvas, const TRect& R) {
    DrawEdge3D(Canvas, R, clBtnShadow, clBtnHighlight);
}

void DrawFocusRect(TCanvas* Canvas, const TRect& R) {
    if (R.IsEmpty()) return;
    // Only pixels where x + y is even are touched, which gives the checkerboard dots; XOR with
    // 0xFFFFFF on the resolved RGB value is its own inverse, so a second call restores them. For
    // example (3, 5) is inverted and (3, 4) is skipped.
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            Canvas->SetPixels(x, y, ColorToRGB(Canvas->Pixels(x, y)) ^ 0xFFFFFF);
    };
    for (int x = R.Left; x < R.Right; ++x) {
        invert(x, R.Top);
        // For a one-row R the bottom row is the top row, and inverting it twice would cancel the
        // dots.
        if (R.Bottom - 1 > R.Top) invert(x, R.Bottom - 1);
    }
    // The columns skip the top and bottom rows, which the loop above already inverted.
    for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
        invert(R.Left, y);
        if (R.Right - 1 > R.Left) invert(R.Right - 1, y);
    }
}

void FillSolid(TCanvas* Canvas, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(R);
}

}  // namespace kovo
