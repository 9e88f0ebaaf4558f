// SPDX-License-Identifier: MIT
#include "displays/RotLab.h"

#include <cmath>
#include <numbers>

#include "foundation/kovocore.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Font.h"
#include "host/graphics/StyleServices.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

// The OnResize handler installed here keeps the anchor centred after a resize; a program that
// assigns OnResize later replaces it, and the anchor then stays where it was.
TRotLab::TRotLab(TComponent* AOwner) : TCustomLabel(AOwner) {
    Font()->SetName("Arial");
    Font()->SetSize(11);
    SetWidth(200);
    SetHeight(200);
    OnResize = [this](TObject* Sender) { ProcessResize(Sender); };
}

TRotLab::~TRotLab() = default;

// ---- properties ----

void TRotLab::Redraw() {
    if (FTransparent)
        Invalidate();
    else
        Paint();
}

void TRotLab::SetTextAngle(int Value) {
    if (Store(FTextAngle, Value)) Redraw();
}

void TRotLab::SetPosX(int Value) {
    // The early return compares against the stored anchor; with AutoCenter on, any other value is
    // dropped and the anchor is centred instead, so PosX then reads Width div 2.
    if (Value == FTextPosX) return;
    if (FAutoCenter)
        AdjustAutoCenter();
    else
        FTextPosX = Value;
    Redraw();
}

void TRotLab::SetPosY(int Value) {
    if (Value == FTextPosY) return;
    if (FAutoCenter)
        AdjustAutoCenter();
    else
        FTextPosY = Value;
    Redraw();
}

void TRotLab::SetAntiAlias(bool Value) {
    if (Store(FAntiAlias, Value)) Redraw();
}

void TRotLab::SetSmooth(bool Value) {
    if (Store(FSmooth, Value)) Redraw();
}

void TRotLab::SetAutoCenter(bool Value) {
    if (!Store(FAutoCenter, Value)) return;
    if (Value) AdjustAutoCenter();
    Redraw();
}

void TRotLab::SetAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) Redraw();
}

void TRotLab::SetFrameStyle(TFrameStyle Value) {
    if (Store(FFrameStyle, Value)) Redraw();
}

void TRotLab::SetColor(TColor Value) {
    if (Value == FBgColor) return;
    FBgColor = Value;
    // Under an active style with seClient, the style's window colour replaces the value asked for,
    // so FBgColor holds that colour and the check above compares the next value against it.
    if (StyleActive(StyleElements(), seClient)) FBgColor = StyleServices()->GetStyleColor(scWindow);
    TCustomLabel::SetColor(FBgColor);
    Redraw();
}

void TRotLab::SetTransparent(bool Value) {
    if (Value == FTransparent && Value == TCustomLabel::Transparent()) return;
    FTransparent = Value;
    TCustomLabel::SetTransparent(Value);
    Redraw();
}

void TRotLab::AdjustAutoCenter() {
    FTextPosX = Width() / 2;
    FTextPosY = Height() / 2;
}

void TRotLab::ProcessResize(TObject*) {
    // Without a parent the size is not final, so centring waits for SetParent.
    if (Parent() == nullptr || !FAutoCenter) return;
    AdjustAutoCenter();
    Redraw();
}

void TRotLab::SetParent(TWinControl* AParent) {
    TCustomLabel::SetParent(AParent);
    if (AParent != nullptr && FAutoCenter) AdjustAutoCenter();
}

// ---- copy convention ----

void TRotLab::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TRotLab*>(Source);
    if (src == nullptr) {
        TCustomLabel::Assign(Source);
        return;
    }
    // Only the rotation settings are copied; Alignment, colour and transparency keep this label's
    // values.
    FAutoCenter = src->FAutoCenter;
    FFrameStyle = src->FFrameStyle;
    FTextAngle = src->FTextAngle;
    FTextPosX = src->FTextPosX;
    FTextPosY = src->FTextPosY;
    FAntiAlias = src->FAntiAlias;
    FSmooth = src->FSmooth;
    Invalidate();
}

void TRotLab::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TCustomLabel::AssignTo(Dest);
}

// ---- painting ----

void TRotLab::Paint() {
    if (!Visible()) return;
    TCanvas* c = Canvas();
    // The canvas's smooth setting is saved here and restored at the end, so FSmooth governs only
    // this label's painting.
    const bool wasSmooth = c->Smooth();
    c->SetSmooth(FSmooth);
    TCustomLabel::Paint();
    TBevelColors bevel;
    TColor line = clBlack;
    if (StyleActive(StyleElements(), seBorder)) {
        c->Brush()->SetColor(StyleServices()->GetStyleColor(scGrid));
        bevel = StyledBevelColors(StyleElements(), seBorder);
        line = StyleServices()->GetStyleColor(scBorder);
    }
    // The frame is drawn after the host's painting so it lies on top, with its right and bottom
    // edges on the last pixel column and row.
    DrawFrame(c, FFrameStyle, 0, 0, Width() - 1, Height() - 1, bevel, line);
    c->SetSmooth(wasSmooth);
}

void TRotLab::DoDrawText(TRect& Rect, uint32_t Flags) {
    (void)Rect;
    // Returning early leaves Rect unchanged, so the host's size calculation does not resize the
    // label to the caption.
    if (Flags & DT_CALCRECT) return;
    const std::string text = Caption();
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Font()->SetColor(StyledFontColor(StyleElements(), Font()->Color(), sfPanelTextNormal));

    // C++'s % keeps the sign, so -90 stays -90 while 450 becomes 90, giving lfEscapement 900
    // tenths of a degree.
    const int angle = FTextAngle % 360;
    TLogFont lf;
    GetObject(*c->Font(), lf);
    lf.lfEscapement = angle * 10;
    lf.lfOrientation = angle * 10;
    lf.lfCharSet = 1;
    lf.lfQuality = FAntiAlias ? fqAntialiased : fqDefault;
    lf.lfPitchAndFamily = fpDefault;
    c->Font()->SetHandle(CreateFontIndirect(lf));
    c->Brush()->SetStyle(bsClear);

    // The caption is measured after the turned font is selected. Example: at 90 degrees, sn = 1
    // and cs = 0; with hw = 40 and hh = 8, taCenter gives dx = -8 and dy = 40.
    const int hw = c->TextWidth(text) / 2, hh = c->TextHeight(text) / 2;
    const double a = angle * std::numbers::pi / 180.0;
    const double sn = std::sin(a), cs = std::cos(a);
    int dx, dy;
    switch (FAlignment) {
        case taLeftJustify:
            dx = int(Round(-hh * sn));
            dy = int(Round(-hh * cs));
            break;
        case taRightJustify:
            dx = int(Round(-2 * hw * cs - hh * sn));
            dy = int(Round(2 * hw * sn - hh * cs));
            break;
        default:
            dx = int(Round(-hw * cs - hh * sn));
            dy = int(Round(hw * sn - hh * cs));
            break;
    }
    const int x = FTextPosX + dx, y = FTextPosY + dy;
    if (Enabled()) {
        c->TextOut(x, y, text);
        return;
    }
    // The font colour is saved here and restored after the two embossed copies, so the canvas font
    // keeps the styled colour.
    const TColor own = c->Font()->Color();
    c->Font()->SetColor(clBtnHighlight);
    c->TextOut(x + 1, y + 1, text);
    c->Font()->SetColor(clBtnShadow);
    c->TextOut(x, y, text);
    c->Font()->SetColor(own);
}

}  // namespace kovo
