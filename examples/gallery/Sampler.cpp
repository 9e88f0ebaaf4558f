// SPDX-License-Identifier: MIT
#include "Sampler.h"

#include <string>

#include "host/graphics/Bitmap.h"

using namespace kovo;

namespace gallery {

namespace {

// Sets every font property each time, so the turned, styled or coloured text drawn before a
// caption does not carry over into it; the brush is left clear.
void Caption(TCanvas* c, int x, int y, const std::string& text) {
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("DejaVu Sans");
    c->Font()->SetSize(8);
    c->Font()->SetStyle({});
    c->Font()->SetOrientation(0);
    c->Font()->SetColor(clBlack);
    c->TextOut(x, y, text);
}

// Restores pen and brush only; font settings persist until Caption or an explicit change.
void Reset(TCanvas* c) {
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
}

}  // namespace

void DrawSampler(TCanvas* c) {
    Reset(c);
    c->Brush()->SetColor(clBtnFace);
    // Fills the whole SamplerWidth × SamplerHeight area first, so each row draws on a known
    // background.
    c->FillRect(Rect(0, 0, SamplerWidth, SamplerHeight));

    // Row 1: rectangles, pens and brushes.
    Caption(c, 10, 6, "Rectangle, pen widths and styles, hatch brushes");
    const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    for (int i = 0; i < 5; ++i) {
        Reset(c);
        c->Pen()->SetStyle(styles[i]);
        // Each rectangle gets its own fill: i = 0 gives RGB(255, 230, 160) and i = 4 gives
        // RGB(135, 230, 240).
        c->Brush()->SetColor(RGB(255 - i * 30, 230, 160 + i * 20));
        // Rectangles are 40 wide on a 50-pixel pitch: x 10..50, 60..100, and so on up to 210..250.
        c->Rectangle(10 + i * 50, 24, 50 + i * 50, 64);
    }
    const TBrushStyle hatches[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                   bsBDiagonal,  bsCross,    bsDiagCross};
    for (int i = 0; i < 6; ++i) {
        Reset(c);
        c->Brush()->SetColor(clNavy);
        c->Brush()->SetStyle(hatches[i]);
        c->Rectangle(270 + i * 40, 24, 304 + i * 40, 64);
    }
    for (int w = 1; w <= 4; ++w) {
        Reset(c);
        // Pen widths run 1, 3, 5 and 7, with the lines drawn at y 30, 40, 50 and 60.
        c->Pen()->SetWidth(w * 2 - 1);
        c->Pen()->SetColor(clMaroon);
        c->MoveTo(520, 20 + w * 10);
        c->LineTo(740, 20 + w * 10);
    }

    // Row 2: curves.
    Caption(c, 10, 76, "Ellipse, RoundRect, Arc, Pie, Chord, Polygon, Polyline");
    Reset(c);
    c->Brush()->SetColor(clSkyBlue);
    c->Ellipse(10, 94, 90, 154);
    c->Brush()->SetColor(clMoneyGreen);
    c->RoundRect(100, 94, 180, 154, 20, 20);
    c->Pen()->SetWidth(3);
    // The arc's start and end points are the right and left midpoints of its 70 × 60 box.
    c->Arc(190, 94, 260, 154, 260, 124, 190, 124);
    c->Pen()->SetWidth(1);
    c->Brush()->SetColor(clYellow);
    c->Pie(270, 94, 340, 154, 340, 124, 305, 94);
    c->Brush()->SetColor(clCream);
    c->Chord(350, 94, 420, 154, 420, 104, 350, 144);
    c->Brush()->SetColor(clAqua);
    // The five points are joined in order, so the edges cross one another.
    c->Polygon({{440, 154}, {470, 94}, {500, 154}, {430, 116}, {510, 116}});
    c->Pen()->SetColor(clGreen);
    c->Pen()->SetWidth(2);
    c->Polyline({{520, 150}, {560, 100}, {600, 140}, {640, 96}, {680, 150}, {730, 110}});

    // Row 3: pen modes over a striped background.
    Caption(c, 10, 166, "Pen modes over stripes: copy, not, xor, notxor, mask, merge");
    Reset(c);
    // Twelve stripes 30 pixels wide alternate teal and red from x 10 to x 370.
    for (int i = 0; i < 12; ++i) {
        c->Brush()->SetColor(i % 2 ? clRed : clTeal);
        c->FillRect(Rect(10 + i * 30, 184, 40 + i * 30, 244));
    }
    const TPenMode modes[] = {pmCopy, pmNot, pmXor, pmNotXor, pmMask, pmMerge};
    for (int i = 0; i < 6; ++i) {
        Reset(c);
        c->Pen()->SetMode(modes[i]);
        c->Pen()->SetColor(clYellow);
        c->Brush()->SetColor(clYellow);
        // Squares are 50 wide on a 60-pixel pitch, so each one straddles a stripe border: the
        // first spans 14..64, across the stripes at 10..40 and 40..70.
        c->Rectangle(14 + i * 60, 194, 64 + i * 60, 234);
    }

    // Flood fill inside a closed outline.
    Reset(c);
    c->Brush()->SetColor(clWhite);
    // The ellipse is outlined with Reset's black pen, and the line at x 435 splits it; filling
    // from (420, 214) with fsBorder stops at black, so only the left half turns fuchsia.
    c->Ellipse(400, 184, 470, 244);
    c->MoveTo(435, 184);
    c->LineTo(435, 244);
    c->Brush()->SetColor(clFuchsia);
    c->FloodFill(420, 214, clBlack, fsBorder);
    Caption(c, 480, 190, "FloodFill stops at the border");

    // Row 4: text.
    Caption(c, 10, 256, "TextOut in several fonts, bold, italic, underline, turned text");
    const char* faces[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    for (int i = 0; i < 3; ++i) {
        Reset(c);
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetName(faces[i]);
        c->Font()->SetSize(12);
        c->Font()->SetColor(clNavy);
        c->Font()->SetStyle(i == 0   ? TFontStyles{fsBold}
                            : i == 1 ? TFontStyles{fsItalic}
                                     : TFontStyles{fsUnderline});
        c->TextOut(10, 276 + i * 24, std::string(faces[i]) + ": 1234.56 Ä é ß");
    }
    Reset(c);
    c->Brush()->SetColor(clYellow);
    c->Font()->SetName("DejaVu Sans");
    c->Font()->SetSize(10);
    c->Font()->SetStyle({});
    c->Font()->SetColor(clBlack);
    // Reset left the brush solid, now yellow, so this text is drawn on a filled background.
    c->TextOut(300, 280, "opaque background");
    c->Font()->SetQuality(fqNonAntialiased);
    c->TextOut(300, 304, "not anti-aliased");
    c->Font()->SetQuality(fqDefault);
    c->Brush()->SetStyle(bsClear);
    for (int a = 0; a < 4; ++a) {
        c->Font()->SetOrientation(a * 300);
        // All four strings share the origin (560, 330), with the orientation stepping by 300; the
        // leading spaces keep the text clear of that shared point.
        c->TextOut(560, 330, "  turned");
    }
    c->Font()->SetOrientation(0);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clInfoBk);
    // The text starts inside a 100 × 16 rectangle and is cut off at its edge.
    c->TextRect(Rect(300, 330, 400, 346), 302, 331, "TextRect clips this long text");

    // Row 5: bitmaps, stretching and transparency.
    Caption(c, 10, 366, "Draw with a transparent colour, StretchDraw, stretch modes");
    TBitmap tile(16, 16);
    TCanvas* t = tile.Canvas();
    t->Brush()->SetColor(clFuchsia);
    t->FillRect(Rect(0, 0, 16, 16));
    t->Brush()->SetColor(clBlue);
    t->Ellipse(2, 2, 14, 14);
    t->Pen()->SetColor(clWhite);
    t->MoveTo(4, 8);
    t->LineTo(12, 8);
    // The first four tiles show their fuchsia corners; the next four, drawn with fuchsia as the
    // transparent colour, show only the disc and the line.
    for (int i = 0; i < 4; ++i) c->Draw(10 + i * 20, 386, &tile);
    tile.SetTransparent(true);
    tile.SetTransparentColor(clFuchsia);
    for (int i = 0; i < 4; ++i) c->Draw(10 + i * 20, 410, &tile);
    tile.SetTransparent(false);
    // Transparency is switched off first, so the stretched 80 × 80 copy includes the fuchsia
    // background.
    c->StretchDraw(Rect(110, 386, 190, 466), &tile);
    TBitmap checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.Canvas()->SetPixels(x, y, (x + y) % 2 ? clBlack : clWhite);
    TBitmap big(96, 96);
    big.Canvas()->SetStretchBltMode(COLORONCOLOR);
    // Scales the 8 × 8 checker to 96 × 96, so each cell becomes a 12 × 12 block.
    big.Canvas()->CopyRect(Rect(0, 0, 96, 96), checker.Canvas(), Rect(0, 0, 8, 8));
    c->Draw(210, 386, &big);
    TBitmap small(40, 40);
    small.Canvas()->SetStretchBltMode(COLORONCOLOR);
    // 96 to 40 is a factor of 2.4, so colour-on-colour and halftone give visibly different results
    // side by side.
    small.Canvas()->CopyRect(Rect(0, 0, 40, 40), big.Canvas(), Rect(0, 0, 96, 96));
    c->Draw(320, 386, &small);
    small.Canvas()->SetStretchBltMode(HALFTONE);
    small.Canvas()->CopyRect(Rect(0, 0, 40, 40), big.Canvas(), Rect(0, 0, 96, 96));
    c->Draw(370, 386, &small);
    Caption(c, 320, 430, "colour on colour / halftone");
    Reset(c);
    c->Brush()->SetStyle(bsClear);
    // With a clear brush, Rectangle draws only a black frame around the whole sampler.
    c->Rectangle(0, 0, SamplerWidth, SamplerHeight);
}

}  // namespace gallery
