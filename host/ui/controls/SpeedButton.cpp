// SPDX-License-Identifier: MIT
#include "host/ui/controls/SpeedButton.h"

#include <algorithm>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// A pixel of a glyph that the embossed (disabled) picture keeps: anything darker than a
// light grey.
bool IsInk(TPixel p) {
    // Weighs red, green and blue 30:59:11 and keeps a pixel whose weighted level is below 0xC0.
    // For example, mid grey 0x808080 gives 128 and is ink, while white gives 255 and is dropped.
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) / 100 < 0xC0;
}

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    // The button decides itself when a release is a click (after the group's rules).
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetColor(clBtnFace);
    SetBounds(0, 0, 23, 22);
    // Any change to the strip, including the copy made by SetGlyph's Assign, runs GlyphChanged.
    // That may reset NumGlyphs and always repaints.
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

TSpeedButton::~TSpeedButton() {
    // Unhooks the glyph's change handler before FGlyph is destroyed, so it cannot run GlyphChanged
    // on a button that is being torn down.
    FGlyph->OnChange = nullptr;
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
    FGlyph->Assign(Value);
}

void TSpeedButton::GlyphChanged() {
    int w = FGlyph->Width(), h = FGlyph->Height();
    // Only a strip whose width is 1 to 4 whole multiples of its height sets the count. A 64 x 16
    // strip gives 4, while 80 x 16 (5) or 20 x 16 (not a multiple) keep the current NumGlyphs.
    if (h > 0 && w % h == 0) {
        int n = w / h;
        if (n >= 1 && n <= 4) FNumGlyphs = n;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
    if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    UpdateExclusive();
}

// A push button (group 0) can never be down. A grouped button that is down can go up only with
// AllowAllUp. The disabled look overrides the new state, and only going down tells the group.
void TSpeedButton::SetDown(bool Value) {
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    FState = Value ? bsExclusive : bsUp;
    if (!Enabled()) FState = bsDisabled;
    Invalidate();
    if (Value) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (Value < -1 || FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
    if (Value < -1 || FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Invalidate();
}

void TSpeedButton::UpdateExclusive() {
    // Also sent when the button is up, from SetGroupIndex and SetAllowAllUp. Receivers then copy
    // AllowAllUp but stay down, because they release only when the sender is Down.
    if (FGroupIndex == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex),
               LPARAM(reinterpret_cast<intptr_t>(static_cast<TControl*>(this))), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::CMButtonPressed(TMessage& Message) {
    Message.Result = 0;
    // Every child of the parent receives the broadcast, so buttons of other groups return here.
    if (int(Message.WParam) != FGroupIndex) return;
    // Other kinds of buttons broadcast in groups too: only a speed button's message counts.
    auto* sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(Message.LParam));
    if (sender == this || !sender) return;
    if (sender->Down() && FDown) {
        FDown = false;
        FState = Enabled() ? bsUp : bsDisabled;
        Invalidate();
    }
    // Copying the sender's flag is how SetAllowAllUp on one button reaches the whole group.
    FAllowAllUp = sender->AllowAllUp();
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // The base handler runs first for every button. Only a left press on an enabled button starts
    // tracking. A button already down keeps its held-down look instead of bsDown.
    if (Button != mbLeft || !Enabled()) return;
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    // Off the button the look returns to up or held down. Over it, a held-down button keeps
    // bsExclusive and any other shows bsDown.
    TButtonState state = FDown ? bsExclusive : bsUp;
    if (ClientRect().Contains({X, Y})) state = FDown ? bsExclusive : bsDown;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // A release that did not start with a left press here is ignored. Only a release inside the
    // client area counts as a click.
    if (!FDragging || Button != mbLeft) return;
    FDragging = false;
    bool doClick = ClientRect().Contains({X, Y});
    if (FGroupIndex == 0) {
        FState = bsUp;
        Invalidate();
    } else if (doClick) {
        // Going up is refused by SetDown unless AllowAllUp is set. FState is then recomputed from
        // the resulting FDown, and Click still fires for the release.
        SetDown(!FDown);
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    } else {
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    }
    // The disabled look wins over the state chosen above. For example, OnMouseUp may have disabled
    // the button inside the base call.
    if (!Enabled()) FState = bsDisabled;
    if (doClick) Click();
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
    TGraphicControl::CMMouseEnter(Message);
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        Invalidate();
    }
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    if (FMouseInControl) {
        FMouseInControl = false;
        Invalidate();
    }
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
    if (!Enabled()) {
        FState = bsDisabled;
        FMouseInControl = false;
        // Clearing FDragging means a release after re-enabling neither clicks nor changes the
        // look.
        FDragging = false;
    } else {
        FState = FDown ? bsExclusive : bsUp;
    }
    TGraphicControl::CMEnabledChanged(Message);
}

std::unique_ptr<TBitmap> TSpeedButton::GlyphImage(TButtonState State) const {
    if (FGlyph->Empty()) return nullptr;
    const TSurface& strip = FGlyph->PixelSurface();
    int w = FGlyph->Width() / FNumGlyphs, h = FGlyph->Height();
    if (w <= 0) return nullptr;
    // Pictures the strip lacks fall back: held down to down, down to up; a missing disabled
    // picture is embossed from the up one.
    int index = 0;
    bool emboss = false;
    switch (State) {
        // The strip is ordered up, disabled, down, held down, and missing pictures fall back. With
        // NumGlyphs 2, down and held down use picture 0. With 3, both use picture 2.
        case bsDisabled:
            if (FNumGlyphs >= 2)
                index = 1;
            else
                emboss = true;
            break;
        case bsDown:
            index = FNumGlyphs >= 3 ? 2 : 0;
            break;
        case bsExclusive:
            index = FNumGlyphs >= 4 ? 3 : FNumGlyphs >= 3 ? 2 : 0;
            break;
        default:
            break;
    }
    // The colour of the strip's bottom-left pixel is the transparent key for every picture cut
    // from it.
    TPixel key = strip.Get(0, h - 1);
    // The embossed picture is one pixel wider and taller to leave room for the highlight copy
    // offset by (1, 1).
    auto image = std::make_unique<TBitmap>(emboss ? w + 1 : w, emboss ? h + 1 : h);
    TSurface& dst = image->MutableSurface();
    if (!emboss) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) dst.Set(x, y, strip.Get(index * w + x, y));
    } else {
        TPixel highlight = ToPixel(clBtnHighlight), shadow = ToPixel(clBtnShadow);
        // The transparent key of the embossed picture must differ from both of its colours.
        TPixel back = 0x00FF00FF;
        // Falls back to another key when the first one equals the highlight or shadow colour, so
        // no embossed ink becomes transparent.
        if (back == highlight || back == shadow) back = 0x0000FF00;
        key = back;
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) dst.Set(x, y, back);
        TPixel src = strip.Get(0, h - 1);
        // Ink is traced from the first picture of the strip. The highlight is drawn shifted down
        // and right first, then the shadow is drawn unshifted over it, so the shadow wins where
        // both overlap.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                TPixel p = strip.Get(x, y);
                if (p != src && IsInk(p)) dst.Set(x + 1, y + 1, highlight);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                TPixel p = strip.Get(x, y);
                if (p != src && IsInk(p)) dst.Set(x, y, shadow);
            }
    }
    image->SetTransparentColor(PixelToColor(key));
    image->SetTransparent(true);
    return image;
}

void TSpeedButton::CalcLayout(const TRect& Client, TPoint& GlyphPos, TPoint& TextPos) {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    std::string caption = Caption();
    TSize text = caption.empty() ? TSize{0, 0} : c->TextExtent(caption);
    TSize glyph{0, 0};
    if (!FGlyph->Empty()) glyph = TSize{FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    int cw = Client.Width(), ch = Client.Height();
    bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    if (horizontal) {
        // The axis across the layout is centred, with odd leftovers rounded towards the far side.
        // The axis along the layout is placed by margin and spacing below.
        GlyphPos.Y = (ch - glyph.cy + 1) / 2;
        TextPos.Y = (ch - text.cy + 1) / 2;
    } else {
        GlyphPos.X = (cw - glyph.cx + 1) / 2;
        TextPos.X = (cw - text.cx + 1) / 2;
    }
    int margin = FMargin, spacing = FSpacing;
    // Without a caption or a glyph there is nothing to space apart, so a spacing of -1 or any
    // other value becomes 0.
    if (caption.empty() || glyph.cx == 0) spacing = 0;
    int room = horizontal ? cw : ch;
    int glyphSize = horizontal ? glyph.cx : glyph.cy;
    int textSize = horizontal ? text.cx : text.cy;
    // The margin and spacing of -1 share out the free room. With room 100, glyph 16 and text 40,
    // both -1 gives margin = spacing = 14. A margin of -1 with spacing 4 gives margin (100-60+1)/2
    // = 20. A margin of 2 with spacing -1 gives spacing (100-18-40)/2 = 21.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (room - (glyphSize + textSize)) / 3;
            spacing = margin;
        } else {
            margin = (room - (glyphSize + spacing + textSize) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (room - (margin + glyphSize) - textSize) / 2;
    }
    switch (FLayout) {
        case blGlyphLeft:
            GlyphPos.X = margin;
            TextPos.X = GlyphPos.X + glyph.cx + spacing;
            break;
        case blGlyphRight:
            GlyphPos.X = cw - margin - glyph.cx;
            TextPos.X = GlyphPos.X - spacing - text.cx;
            break;
        case blGlyphTop:
            GlyphPos.Y = margin;
            TextPos.Y = GlyphPos.Y + glyph.cy + spacing;
            break;
        case blGlyphBottom:
            GlyphPos.Y = ch - margin - glyph.cy;
            TextPos.Y = GlyphPos.Y - spacing - text.cy;
            break;
    }
    // Positions so far are relative to Client, so they are moved into control coordinates. This
    // also carries the one-pixel shift of a pressed face.
    GlyphPos = TPoint{GlyphPos.X + Client.Left, GlyphPos.Y + Client.Top};
    TextPos = TPoint{TextPos.X + Client.Left, TextPos.Y + Client.Top};
}

void TSpeedButton::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    // A disabled control paints disabled whatever FState holds.
    TButtonState state = Enabled() ? FState : bsDisabled;
    bool pressed = state == bsDown || state == bsExclusive;
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetMode(pmCopy);

    // Background: the face, a dither of face and highlight while held down, nothing for a
    // transparent flat button at rest.
    bool showFace = !FFlat || !FTransparent || FMouseInControl || pressed;
    if (showFace) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(r);
        // Checkerboards highlight over the face, 2 pixels in from the edges, so that every other
        // pixel alternates per row. A hot flat button skips the dither.
        if (state == bsExclusive && (!FFlat || !FMouseInControl)) {
            TColor light = clBtnHighlight;
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                for (int x = r.Left + 2 + ((y + r.Left) & 1); x < r.Right - 2; x += 2)
                    c->SetPixels(x, y, light);
        }
    }

    // Frame.
    if (r.Width() >= 2 && r.Height() >= 2) {
        if (FFlat) {
            // A flat button shows a single sunken ring when pressed, a single raised ring when hot
            // and enabled, and no frame otherwise.
            if (pressed)
                DrawEdge3D(c, r, clBtnShadow, clBtnHighlight);
            else if (FMouseInControl && Enabled())
                DrawEdge3D(c, r, clBtnHighlight, clBtnShadow);
        } else if (pressed) {
            // A raised button has two bevelled rings, the outer one dark-shadowed and the inner
            // one lighter. Pressing swaps the light and dark sides of each ring.
            DrawEdge3D(c, r, cl3DDkShadow, clBtnHighlight);
            DrawEdge3D(c, InflateRect(r, -1, -1), clBtnShadow, cl3DLight);
        } else {
            DrawEdge3D(c, r, clBtnHighlight, cl3DDkShadow);
            DrawEdge3D(c, InflateRect(r, -1, -1), cl3DLight, clBtnShadow);
        }
    }

    // Content, moved one pixel down and right while pressed.
    TRect content = InflateRect(r, -1, -1);
    if (pressed) content = OffsetRect(content, 1, 1);
    TPoint glyphPos, textPos;
    CalcLayout(content, glyphPos, textPos);
    if (auto image = GlyphImage(state)) c->Draw(glyphPos.X, glyphPos.Y, image.get());
    std::string caption = Caption();
    if (!caption.empty()) {
        c->Brush()->SetStyle(bsClear);
        c->Font()->Assign(Font());
        // Disabled text is embossed: first in highlight one pixel down and right, then in shadow
        // at its place.
        if (state == bsDisabled) {
            c->Font()->SetColor(clBtnHighlight);
            c->TextOut(textPos.X + 1, textPos.Y + 1, caption);
            c->Font()->SetColor(clBtnShadow);
        }
        c->TextOut(textPos.X, textPos.Y, caption);
    }
}

}  // namespace kovo
