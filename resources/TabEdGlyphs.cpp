// SPDX-License-Identifier: MIT
#include "resources/TabEdGlyphs.h"

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Resources.h"

namespace kovo {

namespace {

constexpr int GlyphSize = 16;

void DrawBox(TBitmap& Picture, bool Ticked) {
    Picture.SetSize(GlyphSize, GlyphSize);
    Picture.SetPixelFormat(pf24bit);
    TCanvas* c = Picture.Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clOlive);
    c->FillRect(TRect{0, 0, GlyphSize, GlyphSize});
    // The box covers (2, 1)..(14, 13): a grey frame round a white inside.
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clGray);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(2, 1, 15, 14);
    if (!Ticked) return;
    // A tick two pixels thick: down to the bottom left, then up to the top right.
    c->Pen()->SetColor(clBlack);
    for (int d = 0; d < 2; ++d) {
        c->MoveTo(4, 6 + d);
        c->LineTo(7, 9 + d);
        c->LineTo(13, 3 + d);
    }
}

}  // namespace

void RegisterTabEdGlyphs() {
    if (!PictureRegistered("EMPTYBOX"))
        RegisterPicture("EMPTYBOX", [](TBitmap& b) { DrawBox(b, false); });
    if (!PictureRegistered("CHECKEDBOX"))
        RegisterPicture("CHECKEDBOX", [](TBitmap& b) { DrawBox(b, true); });
}

}  // namespace kovo
