// SPDX-License-Identifier: MIT
#include "host/ui/controls/Label.h"

#include "host/graphics/Canvas.h"

namespace kovo {

// Walks the text once: a lone '&' is dropped and a doubled "&&" becomes one '&', so "&&a&b" gives
// "&ab". A trailing lone '&' is dropped too.
std::string StripAccelChars(const std::string& S) {
    std::string out;
    out.reserve(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        if (S[i] != '&') {
            out += S[i];
        } else if (i + 1 < S.size() && S[i + 1] == '&') {
            // The ++i below skips the second '&' of the pair, so it is not read again as a lone
            // mark.
            out += '&';
            ++i;
        }
    }
    return out;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetColor(clBtnFace);
    SetParentColor(true);
    // This is the starting size. With AutoSize on, AdjustBounds replaces it when the caption or
    // font changes or loading ends.
    SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() {
    // Undoes the FreeNotification registered in SetFocusControl, so the focus control keeps no
    // link to this label.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // AdjustBounds returns at once when AutoSize has just been turned off, so switching it off
    // keeps the current size.
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The old control is unregistered before the new one registers, so only the current
    // FocusControl will notify this label when it is freed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // Clearing the pointer here keeps Click and the destructor from reaching a freed control.
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

std::string TCustomLabel::GetLabelText() const {
    return Caption();
}

uint32_t TCustomLabel::DrawTextFlags() const {
    uint32_t flags = FAlignment == taRightJustify ? DT_RIGHT
                     : FAlignment == taCenter     ? DT_CENTER
                                                  : DT_LEFT;
    // DT_WORDBREAK makes DrawText wrap at the rect's width, so a DT_CALCRECT pass keeps the width
    // and fits only the height.
    if (FWordWrap) flags |= DT_WORDBREAK;
    // DoDrawText reads DT_NOPREFIX to decide whether to strip the marks before drawing.
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    return flags;
}

void TCustomLabel::DoDrawText(TRect& Rect, uint32_t Flags) {
    std::string text = GetLabelText();
    // The canvas draws ampersands as they are, so the label takes its marks out itself.
    if (!(Flags & DT_NOPREFIX)) text = StripAccelChars(text);
    TCanvas* c = Canvas();
    // The label's font is copied onto the canvas first, so measuring and drawing both use it.
    c->Font()->Assign(Font());
    if (Flags & DT_CALCRECT) {
        // An empty caption still has the height of a line.
        if (text.empty()) text.push_back(' ');
        DrawText(c, text, Rect, Flags);
        return;
    }
    // Disabled text is drawn twice: a highlight copy one pixel right and down, then the shadow
    // copy on top at the true place.
    if (!Enabled()) {
        TRect r = OffsetRect(Rect, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        DrawText(c, text, r, Flags);
        c->Font()->SetColor(clBtnShadow);
        DrawText(c, text, Rect, Flags);
    } else {
        DrawText(c, text, Rect, Flags);
    }
}

void TCustomLabel::Paint() {
    TCanvas* c = Canvas();
    // A transparent label skips the fill and leaves whatever the parent painted.
    if (!FTransparent) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(ClientRect());
    }
    // A clear brush keeps the text drawing from filling a box behind the glyphs.
    c->Brush()->SetStyle(bsClear);
    TRect r = ClientRect();
    uint32_t flags = DrawTextFlags();
    // For the other layouts the text is measured first. For example, a 40-pixel client area and
    // 16-pixel text leave room 24, so tlBottom moves the top down 24 and centring moves it down
    // 12.
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        int room = r.Height() - calc.Height();
        r.Top += FLayout == tlBottom ? room : room / 2;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
    // Skipped while loading, so the order in which properties arrive does not matter; Loaded makes
    // one resize at the end.
    if (!FAutoSize || ComponentState().contains(csLoading)) return;
    TRect r = ClientRect();
    // Measured from the current client rect, so a wrapping label keeps its width.
    DoDrawText(r, DrawTextFlags() | DT_CALCRECT);
    int x = Left();
    // Keeps the right edge in place: Left 100, Width 65 and a 40-wide text give x 125, so the
    // right edge stays at 165.
    if (FAlignment == taRightJustify) x += Width() - r.Width();
    SetBounds(x, Top(), r.Width(), r.Height());
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Click() {
    TGraphicControl::Click();
    // After the normal click handling, focus moves only if the target can take it now.
    if (FFocusControl && FFocusControl->CanFocus()) FFocusControl->SetFocus();
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    TGraphicControl::CMTextChanged(Message);
    // A new caption changes the text's extent, so the size is refitted.
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    // A new font changes the text's extent as well.
    AdjustBounds();
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

}  // namespace kovo
