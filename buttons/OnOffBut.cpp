// SPDX-License-Identifier: MIT
#include "buttons/onoffbut.h"

#include <algorithm>

#include "foundation/kovocore.h"
#include "host/graphics/Canvas.h"
#include "resources/OnOffGlyphs.h"

namespace kovo {

namespace {

// Measures the line height: a text reaching from the lowest descender to the highest accent.
constexpr const char* ProbeText = "(8g]}\xC3\x9C\xC3\x84\xC2\xA7";

// The W x H block of Source at (SX, SY) as a new picture of Target.
void CopyBlock(const TBitmap& Source, int SX, int SY, int W, int H, TBitmap& Target) {
    // Target is resized to W x H and filled pixel by pixel from the block whose top left corner is
    // at (SX, SY) in Source.
    Target.SetPixelFormat(pfDevice);
    Target.SetSize(W, H);
    const TSurface& from = Source.PixelSurface();
    TSurface& to = Target.MutableSurface();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) to.Set(x, y, from.Get(SX + x, SY + y));
}

// The glyph cells of a 2 x 2 strip by glyph index (2 * OnOff + Enabled): column 0 holds the
// on glyphs, row 0 the enabled ones.
struct TCell {
    int Col, Row;
};
// Glyph index 2 * OnOff + Enabled picks the cell: index 3 (on, enabled) is cell (0, 0), index 0
// (off, disabled) is cell (1, 1).
constexpr TCell Cells[4] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};

// Integer halving drops an odd last column or row: a 41 x 30 strip gives 20 x 15 glyphs. All four
// entries of Glyphs must already hold bitmaps.
void SplitStrip(const TBitmap& Strip, std::array<std::unique_ptr<TBitmap>, 4>& Glyphs) {
    const int gw = Strip.Width() / 2, gh = Strip.Height() / 2;
    for (int i = 0; i < 4; ++i)
        CopyBlock(Strip, Cells[i].Col * gw, Cells[i].Row * gh, gw, gh, *Glyphs[size_t(i)]);
}

void SolidTools(TCanvas* C, TColor Color) {
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(Color);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
}

}  // namespace

// The glyph bitmaps and the default user glyphs must exist before LoadGlyphs, which copies into
// FButImg and, for the user style, reads FUserImg.
TOnOffBut::TOnOffBut(TComponent* AOwner) : TGraphicControl(AOwner) {
    for (auto& b : FButImg) b = std::make_unique<TBitmap>();
    PaintDefaultUserGlyphs();
    FMask = std::make_unique<TBitmap>();
    LoadGlyphs();
    SetBounds(Left(), Top(), 100, 50);
    OnResize = [this](TObject* Sender) { ResizeHandler(Sender); };
}

TOnOffBut::~TOnOffBut() = default;

// Four fresh 20 x 20 bitmaps replace the old ones. Index 1 (off, enabled) gets a cross and index 3
// (on, enabled) a ring; indices 0 and 2 stay blank.
void TOnOffBut::PaintDefaultUserGlyphs() {
    for (auto& b : FUserImg) b = std::make_unique<TBitmap>(20, 20);
    TCanvas* cross = FUserImg[1]->Canvas();
    cross->SetSmooth(FSmooth);
    cross->MoveTo(0, 0);
    cross->LineTo(20, 20);
    cross->MoveTo(0, 20);
    cross->LineTo(20, 0);
    TCanvas* ring = FUserImg[3]->Canvas();
    ring->SetSmooth(FSmooth);
    ring->Ellipse(5, 5, 15, 15);
}

void TOnOffBut::SetSmooth(bool Value) {
    // The default glyphs are redrawn only while no user strip has been set, since they depend on
    // the smoothing. LoadGlyphs runs only when the user style shows them.
    if (!Store(FSmooth, Value)) return;
    if (FDefaultUserImg) {
        PaintDefaultUserGlyphs();
        if (FButStyle == oobsUser) LoadGlyphs();
    }
    Redraw();
}

// ---- glyphs ----

void TOnOffBut::LoadGlyphs() {
    // In the user style the glyph size comes from index 3. The built-in styles take half the
    // strip's width and height.
    if (FButStyle == oobsUser) {
        for (size_t i = 0; i < 4; ++i) FButImg[i]->Assign(FUserImg[i].get());
        FGlyphWidth = FUserImg[3]->Width();
        FGlyphHeight = FUserImg[3]->Height();
        return;
    }
    RegisterOnOffGlyphs();
    TBitmap strip;
    // OnOffStrips is indexed by FButStyle - 1, after the built-in strips are registered.
    strip.LoadFromResourceName(OnOffStrips[FButStyle - 1].Name);
    FGlyphWidth = strip.Width() / 2;
    FGlyphHeight = strip.Height() / 2;
    SplitStrip(strip, FButImg);
}

// Answers nullptr for any index outside 0..3; UserGlyph does the same.
const TBitmap* TOnOffBut::Glyph(int Index) const {
    return Index >= 0 && Index < 4 ? FButImg[size_t(Index)].get() : nullptr;
}

const TBitmap* TOnOffBut::UserGlyph(int Index) const {
    return Index >= 0 && Index < 4 ? FUserImg[size_t(Index)].get() : nullptr;
}

void TOnOffBut::SetUserGlyph(TBitmap* Img) {
    // The size check comes before any change, so a rejected strip leaves every glyph as it was.
    // With 2 x 2 pixels, each glyph gets at least 1 x 1.
    if (Img == nullptr || Img->Width() < 2 || Img->Height() < 2)
        throw EKovoOnOffBut(this, "a user glyph strip needs at least 2 x 2 pixels");
    std::array<std::unique_ptr<TBitmap>, 4> glyphs;
    for (auto& b : glyphs) b = std::make_unique<TBitmap>();
    SplitStrip(*Img, glyphs);
    // FUserImg is replaced only after the split has finished. Clearing FDefaultUserImg stops
    // SetSmooth from drawing over the user's glyphs.
    FUserImg = std::move(glyphs);
    FDefaultUserImg = false;
    // In a built-in style the strip is only stored; it shows once the style is switched to user.
    if (FButStyle != oobsUser) return;
    LoadGlyphs();
    if (FAutoCenter) Centre();
    Invalidate();
}

void TOnOffBut::LoadUserGlyph(const std::string& FileName) {
    TBitmap strip;
    // A load failure is raised again with the file name, and SetUserGlyph is never reached.
    try {
        strip.LoadFromFile(FileName);
    } catch (const Exception& e) {
        throw EKovoOnOffBut(this,
                            "cannot load user glyphs from \"" + FileName + "\": " + e.Message());
    }
    SetUserGlyph(&strip);
}

// ---- properties ----

void TOnOffBut::Redraw() {
    // A transparent button needs its parent painted beneath it, so it is invalidated; an opaque
    // one paints at once.
    if (FTransParent)
        Invalidate();
    else
        Paint();
}

void TOnOffBut::SetOnOff(bool Value) {
    if (Value == FOnOff) return;
    // In a group without FAllowAllOff, a button cannot be switched off directly; it goes off only
    // when another group member turns on (see CMButtonPressed).
    if (!Value && FGroupIndex != 0 && !FAllowAllOff) return;
    FOnOff = Value;
    Redraw();
    // The group hears only about switching on.
    if (FOnOff) GroupUpdate();
}

void TOnOffBut::SetButtonStyle(TOnOffButStyle Value) {
    // Styles above oobsUser5 are ignored.
    if (Value > oobsUser5 || !Store(FButStyle, Value)) return;
    LoadGlyphs();
    if (FAutoCenter) Centre();
    Invalidate();
}

void TOnOffBut::SetMode(TOOButMode Value) {
    FMode = Value;
    // A speed button holds no lasting on state.
    if (FMode == oobmSpeedBut) FOnOff = false;
    Invalidate();
}

void TOnOffBut::SetGroupIndex(int Value) {
    if (Store(FGroupIndex, Value)) GroupUpdate();
}

void TOnOffBut::SetAllowAllOff(bool Value) {
    if (Store(FAllowAllOff, Value)) GroupUpdate();
}

void TOnOffBut::SetAutoCenter(bool Value) {
    if (!Store(FAutoCenter, Value)) return;
    if (FAutoCenter) Centre();
    Redraw();
}

void TOnOffBut::SetLeftSpace(int Value) {
    // A negative or unchanged value is ignored. With FAutoCenter set, the value is dropped and the
    // spacing is recomputed; otherwise it is clamped, so 150 on a 100 wide button becomes 100.
    if (Value == FLeftSpace || Value < 0) return;
    if (FAutoCenter)
        Centre();
    else
        FLeftSpace = std::min(Value, Width());
    Invalidate();
}

void TOnOffBut::SetTopSpace(int Value) {
    if (Value == FTopSpace || Value < 0) return;
    if (FAutoCenter)
        Centre();
    else
        FTopSpace = std::min(Value, Height());
    Invalidate();
}

void TOnOffBut::SetLeftText(const std::string& Value) {
    if (Store(FLeftText, Value)) Invalidate();
}
void TOnOffBut::SetTopText(const std::string& Value) {
    if (Store(FTopText, Value)) Invalidate();
}
void TOnOffBut::SetBottomText(const std::string& Value) {
    if (Store(FBottomText, Value)) Invalidate();
}
void TOnOffBut::SetRightText(const std::string& Value) {
    if (Store(FRightText, Value)) Invalidate();
}
void TOnOffBut::SetLeftTextAlignment(TAlignment Value) {
    if (Store(FLTAlignment, Value)) Invalidate();
}
void TOnOffBut::SetTopTextAlignment(TAlignment Value) {
    if (Store(FTTAlignment, Value)) Invalidate();
}
void TOnOffBut::SetBottomTextAlignment(TAlignment Value) {
    if (Store(FBTAlignment, Value)) Invalidate();
}
void TOnOffBut::SetRightTextAlignment(TAlignment Value) {
    if (Store(FRTAlignment, Value)) Invalidate();
}

void TOnOffBut::SetColorBackgnd(TColor Value) {
    if (Store(FColorBakG, Value)) Redraw();
}
void TOnOffBut::SetColorText(TColor Value) {
    if (Store(FColorTxt, Value)) Redraw();
}
void TOnOffBut::SetFrameStyle(TFrameStyle Value) {
    if (Store(FFrameStyle, Value)) Redraw();
}
void TOnOffBut::SetColorScheme(TColorScheme Value) {
    if (FLines.SetColorScheme(Value)) Invalidate();
}

void TOnOffBut::SetTransparent(bool Value) {
    FTransParent = Value;
    Invalidate();  // the parent paints beneath first, then the button on top
}

void TOnOffBut::SetEnabled(bool Value) {
    FEnabled = Value;
    TGraphicControl::SetEnabled(Value);
    Invalidate();
}

// ---- layout and groups ----

void TOnOffBut::Centre() {
    // Width 100 and glyph width 40 give 30. A glyph wider than the button gives a negative
    // spacing.
    FLeftSpace = (Width() - FGlyphWidth) / 2;
    FTopSpace = (Height() - FGlyphHeight) / 2;
}

void TOnOffBut::ResizeHandler(TObject*) {
    // Centring waits until the button has a parent.
    if (Parent() != nullptr && FAutoCenter) Centre();
    Redraw();
}

void TOnOffBut::GroupUpdate() {
    if (FGroupIndex == 0 || Parent() == nullptr) return;
    // WParam carries the group index and LParam the sender as a TControl pointer; CMButtonPressed
    // casts them back.
    TMessage m{CM_BUTTONPRESSED, WPARAM(intptr_t(FGroupIndex)),
               LPARAM(reinterpret_cast<intptr_t>(static_cast<TControl*>(this))), 0};
    Parent()->Broadcast(m);
}

void TOnOffBut::CMButtonPressed(TMessage& Message) {
    Message.Result = 0;
    // Buttons with a negative group index ignore every broadcast.
    if (FGroupIndex < 0 || int(intptr_t(Message.WParam)) != FGroupIndex) return;
    auto* sender = dynamic_cast<TOnOffBut*>(reinterpret_cast<TControl*>(Message.LParam));
    if (sender == nullptr || sender == this) return;
    // Another button turning on switches this one off. FAllowAllOff is then copied from the
    // sender, so the group shares one setting.
    if (sender->FOnOff && FOnOff) {
        FOnOff = false;
        Redraw();
    }
    FAllowAllOff = sender->FAllowAllOff;
}

// ---- mouse ----

bool TOnOffBut::Counts(TMouseButton Button, int X, int Y) const {
    if (Button != mbLeft) return false;
    switch (FMouseAction) {
        case oomaFocused:
            // The strict bounds leave out the glyph's edge: with FLeftSpace 30 and glyph width 40,
            // X counts from 31 to 69.
            return X > FLeftSpace && X < FLeftSpace + FGlyphWidth && Y > FTopSpace &&
                   Y < FTopSpace + FGlyphHeight;
        case oomaPlain:
            return true;
        default:
            return false;
    }
}

void TOnOffBut::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // The state toggles on the press, and the group is told only when the button turns on.
    if (!Counts(Button, X, Y) || HoldsLastOn()) return;
    FOnOff = !FOnOff;
    Redraw();
    if (FOnOff) GroupUpdate();
}

void TOnOffBut::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!Counts(Button, X, Y)) return;
    // A speed button shows on while held and goes off on release. Click fires on release for every
    // counted button.
    if (FMode == oobmSpeedBut) {
        FOnOff = false;
        Redraw();
    }
    TGraphicControl::Click();
}

// ---- copy convention ----

void TOnOffBut::Assign(TPersistent* Source) {
    // Sources that are not on-off buttons go to the base class.
    auto* src = dynamic_cast<TOnOffBut*>(Source);
    if (src == nullptr) {
        TGraphicControl::Assign(Source);
        return;
    }
    FLeftSpace = src->FLeftSpace;
    FTopSpace = src->FTopSpace;
    FAutoCenter = src->FAutoCenter;
    FLeftText = src->FLeftText;
    FTopText = src->FTopText;
    FBottomText = src->FBottomText;
    FRightText = src->FRightText;
    FFrameStyle = src->FFrameStyle;
    FLTAlignment = src->FLTAlignment;
    FTTAlignment = src->FTTAlignment;
    FBTAlignment = src->FBTAlignment;
    FRTAlignment = src->FRTAlignment;
    FColorBakG = src->FColorBakG;
    FLines = src->FLines;
    FOnOff = src->FOnOff;
    for (size_t i = 0; i < 4; ++i) {
        FButImg[i]->Assign(src->FButImg[i].get());
        FUserImg[i]->Assign(src->FUserImg[i].get());
    }
    FDefaultUserImg = src->FDefaultUserImg;
    FSmooth = src->FSmooth;
    FButStyle = src->FButStyle;
    FMouseAction = src->FMouseAction;
    FColorTxt = src->FColorTxt;
    FGlyphWidth = src->FGlyphWidth;
    FGlyphHeight = src->FGlyphHeight;
    FTransParent = src->FTransParent;
    FEnabled = src->FEnabled;
    // The base class is given the copied enabled state too, so the two flags agree.
    TGraphicControl::SetEnabled(FEnabled);
    Invalidate();
}

void TOnOffBut::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TGraphicControl::AssignTo(Dest);
}

// ---- painting ----

void TOnOffBut::Paint() {
    // At design time the button paints even when hidden.
    if (!Visible() && !ComponentState().contains(csDesigning)) return;
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;
    TCanvas* cv = Canvas();
    cv->SetFont(Font());
    // The probe text fixes one line height, whatever the texts contain.
    const int TH = cv->TextHeight(ProbeText);
    const int LS = FLeftSpace, TS = FTopSpace, GW = FGlyphWidth, GH = FGlyphHeight;

    // Only the part that can be seen is composed, so a button larger than its window costs
    // pictures of the window's size at most. The canvases put control point (ox, oy) at the
    // pictures' top left.
    const TRect area = IntersectRect(cv->ClipRect(), TRect{0, 0, W, H});
    if (area.IsEmpty()) return;
    const int ox = area.Left, oy = area.Top;
    // Picture and mask cover only the visible area. The mask starts white, which keeps the screen
    // in the AND step.
    TBitmap picture(area.Width(), area.Height());
    FMask->SetSize(area.Width(), area.Height());
    TCanvas pictureCanvas, maskCanvas;
    pictureCanvas.SetSurface(&picture.MutableSurface(), TPoint{-ox, -oy});
    maskCanvas.SetSurface(&FMask->MutableSurface(), TPoint{-ox, -oy});
    TCanvas* pc = &pictureCanvas;
    TCanvas* mc = &maskCanvas;
    pc->SetSmooth(FSmooth);
    mc->SetFont(Font());
    SolidTools(mc, clWhite);
    mc->Rectangle(0, 0, W, H);
    mc->Font()->SetColor(clBlack);
    pc->SetFont(Font());
    // A transparent background is black, which the OR step adds nothing to, so the screen shows
    // through.
    const TColor back = FTransParent ? clBlack : FColorBakG;
    SolidTools(pc, back);
    pc->Rectangle(0, 0, W, H);

    // Texts: on the picture in their colour, on the mask in black.
    if (!FEnabled) {
        pc->Brush()->SetStyle(bsClear);
        mc->Brush()->SetStyle(bsClear);
    }
    // Disabled text is drawn twice: white, one pixel down and right, then gray on top, which gives
    // an embossed look. The mask gets both copies.
    auto write = [&](int X, int Y, const std::string& Text) {
        if (Text.empty()) return;
        auto once = [&](int x, int y, TColor c) {
            pc->Font()->SetColor(c);
            pc->TextOut(x, y, Text);
            mc->TextOut(x, y, Text);
        };
        if (FEnabled) {
            once(X, Y, FColorTxt);
        } else {
            once(X + 1, Y + 1, clWhite);
            once(X, Y, clGray);
        }
    };
    // Side texts are centred on the glyph: FTopSpace 10, glyph height 40 and text height 16 give
    // 22.
    const int sideY = TS + (GH - TH) / 2;
    const int lw = pc->TextWidth(FLeftText), rw = pc->TextWidth(FRightText);
    const int tw = pc->TextWidth(FTopText), bw = pc->TextWidth(FBottomText);
    // With FLeftSpace 30 and text width 20, right alignment gives 7 and centring gives 5.
    write(FLTAlignment == taLeftJustify    ? 4
          : FLTAlignment == taRightJustify ? LS - lw - 3
                                           : (LS - lw) / 2,
          sideY, FLeftText);
    write(FRTAlignment == taLeftJustify    ? LS + GW + 4
          : FRTAlignment == taRightJustify ? W - rw - 4
                                           : (W - rw - LS - GW) / 2 + LS + GW + 1,
          sideY, FRightText);
    write(FTTAlignment == taLeftJustify    ? 4
          : FTTAlignment == taRightJustify ? W - tw - 4
                                           : LS + (GW - tw) / 2,
          TS - TH - 4, FTopText);
    write(FBTAlignment == taLeftJustify    ? 4
          : FBTAlignment == taRightJustify ? W - bw - 4
                                           : LS + (GW - bw) / 2,
          TS + GH + 4, FBottomText);

    // The glyph: key colour pixels take the background, all others cover the mask.
    TBitmap* glyph = FButImg[size_t(2 * FOnOff + FEnabled)].get();
    // The glyph box sits one pixel right of and below (FLeftSpace, FTopSpace).
    const TRect box{LS + 1, TS + 1, LS + 1 + glyph->Width(), TS + 1 + glyph->Height()};
    // The mask is whitened under the glyph again, so the key pass below decides each pixel.
    SolidTools(mc, clWhite);
    mc->Rectangle(box);
    pc->SetCopyMode(cmSrcCopy);
    pc->Draw(box.Left, box.Top, glyph);
    TSurface& pixels = picture.MutableSurface();
    TSurface& mask = FMask->MutableSurface();
    const TPixel key = ToPixel(OnOffKeyColor), backPixel = ToPixel(back);
    const TRect seen = IntersectRect(box, area);
    // Only the visible part of the box is walked; subtracting ox and oy maps control points to
    // picture pixels.
    for (int y = seen.Top; y < seen.Bottom; ++y)
        for (int x = seen.Left; x < seen.Right; ++x) {
            // Key-colour pixels take the background and keep the mask white; every other pixel
            // turns the mask black.
            if (pixels.Get(x - ox, y - oy) == key)
                pixels.Set(x - ox, y - oy, backPixel);
            else
                mask.Set(x - ox, y - oy, 0);
        }

    DrawFrame(pc, FFrameStyle, 0, 0, W - 1, H - 1, FLines.FColWhiteLine, clSilver,
              FLines.FColGrayLine, clBlack, clBlack);
    // The frame is black on the mask, so it covers the screen like the glyph.
    DrawFrame(mc, FFrameStyle, 0, 0, W - 1, H - 1, clBlack, clBlack, clBlack, clBlack, clBlack);

    // The AND with the mask clears the screen where the button has pixels, and the OR adds the
    // picture there. Where the mask is white, the black picture leaves the screen unchanged.
    if (FTransParent) {
        cv->SetCopyMode(cmSrcAnd);
        cv->Draw(ox, oy, FMask.get());
        cv->SetCopyMode(cmSrcPaint);
        cv->Draw(ox, oy, &picture);
    }
    // The canvas is left in plain copy mode, which the opaque draw also uses.
    cv->SetCopyMode(cmSrcCopy);
    if (!FTransParent) cv->Draw(ox, oy, &picture);
}

}  // namespace kovo
