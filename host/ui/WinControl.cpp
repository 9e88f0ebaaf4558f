// SPDX-License-Identifier: MIT
#include "host/ui/WinControl.h"

#include <algorithm>

#include "host/ui/Application.h"

namespace kovo {

// FPaintCanvas is the canvas PaintControl hands to EraseBackground and PaintWindow.
TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FPaintCanvas(std::make_unique<TControlCanvas>(this)) {}

TWinControl::~TWinControl() {
    // Leave the parent while this is still a windowed control, so that the parent's tab
    // list lets go of it too.
    if (Parent()) Parent()->RemoveControl(this);
    // Application is told to drop any capture, hover or focus that refers to this control.
    Application->ControlDestroying(this);
    // Children that nobody else frees stay alive without a parent: in C++ their creator
    // owns them, so the parent only lets go.
    for (TControl* c : FControls) {
        c->FParent = nullptr;
        c->FOwnSurface.reset();
    }
    FControls.clear();
    FTabList.clear();
    // The children are already detached, so FTabList is empty and only this window's own handle is
    // unregistered here.
    DestroyHandle();
}

TControl* TWinControl::Controls(int Index) const {
    // An index out of range gives nullptr instead of failing.
    if (Index < 0 || Index >= ControlCount()) return nullptr;
    return FControls[Index];
}

void TWinControl::InsertControl(TControl* AControl) {
    // Inserting into the current parent again does nothing, so a child is never listed twice. A
    // child of another parent is moved.
    if (!AControl || AControl->FParent == this) return;
    if (AControl->FParent) AControl->FParent->RemoveControl(AControl);
    Application->ControlDestroying(AControl);  // its capture, hover and focus end here
    AControl->FParent = this;
    AControl->FOwnSurface.reset();
    FControls.push_back(AControl);
    // Only windowed children join the tab list, appended so tab order follows insertion order. If
    // this control already has a handle, the child gets its handle at once; otherwise it gets one
    // later through HandleNeeded.
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.push_back(w);
        if (HandleAllocated()) w->HandleNeeded();
    }
    // The bounds and the parent's client size at insertion are the reference from which
    // AnchorChildren measures every later resize.
    AControl->FAnchorBase = AControl->BoundsRect();
    AControl->FAnchorParent = TSize{ClientWidth(), ClientHeight()};
    // Children that follow the parent's font or colour take it up at once.
    if (AControl->FParentFont) AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->FParentColor) AControl->Perform(CM_PARENTCOLORCHANGED);
    if (AControl->FAlign != alNone) Realign();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
    // Controls with another parent are ignored.
    if (!AControl || AControl->FParent != this) return;
    AControl->Invalidate();
    Application->ControlDestroying(AControl);
    std::erase(FControls, AControl);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) std::erase(FTabList, w);
    AControl->FParent = nullptr;
    // An aligned child leaves its space free, so the remaining children are laid out again.
    if (AControl->FAlign != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // The walk goes up from Control, so a control contains itself and all its descendants.
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled) const {
    bool designing = ComponentState().contains(csDesigning);
    // The walk runs backwards because later children lie on top, so the topmost hit is found
    // first. CM_HITTEST gets the point relative to the child, and an answer of 0 passes the point
    // on to the controls beneath.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() && !designing) continue;
        if (!c->Enabled() && !AllowDisabled) continue;
        if (!c->BoundsRect().Contains(P)) continue;
        TPoint local{P.X - c->Left(), P.Y - c->Top()};
        if (c->Perform(CM_HITTEST, 0, MAKELPARAM(local.X, local.Y)) == 0) continue;
        return c;
    }
    return nullptr;
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (Parent()) Parent()->HandleNeeded();
    if (FHandle) return;  // the parent made it while making its children's
    // csCreating is set only while CreateWnd runs.
    FControlState.Include(csCreating);
    CreateWnd();
    FControlState.Exclude(csCreating);
    // Windowed children then get their handles in tab order.
    for (TWinControl* w : FTabList) w->HandleNeeded();
}

void TWinControl::CreateWnd() {
    if (FHandle) return;
    // The callback handed to RegisterWindow forwards every message sent to the handle into
    // WndProc.
    FHandle = Application->RegisterWindow([this](TMessage& m) { WndProc(m); });
}

void TWinControl::DestroyWnd() {
    if (!FHandle) return;
    Application->UnregisterWindow(FHandle);
    FHandle = 0;
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    FControlState.Include(csDestroyingHandle);
    // Children lose their handles before this control loses its own.
    for (TWinControl* w : FTabList) w->DestroyHandle();
    DestroyWnd();
    FControlState.Exclude(csDestroyingHandle);
}

bool TWinControl::Focused() const {
    // Focus is kept per root control, so a control can be Focused while its form is not the active
    // one.
    return Application->FocusedControl(RootControl()) == this;
}

bool TWinControl::CanFocus() const {
    // A control can take focus only when it and every ancestor are both visible and enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    HandleNeeded();
    Application->SetFocusedControl(RootControl(), this);
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // With 3 other windows, a Value of 10 clamps to 3 (last place), and a negative Value puts the
    // control first.
    Value = std::clamp(Value, 0, int(list.size()));
    list.insert(list.begin() + Value, this);
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& List) const {
    // The walk is depth-first, each window followed by its own descendants, giving the whole tab
    // sequence under this control.
    for (TWinControl* w : FTabList) {
        List.push_back(w);
        w->CollectTabOrder(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
    std::vector<TWinControl*> list;
    CollectTabOrder(list);
    if (list.empty()) return nullptr;
    int n = int(list.size());
    auto it = std::find(list.begin(), list.end(), CurControl);
    // When CurControl is not in the list, start is chosen so the first step lands on index 0 going
    // forward, or on n-1 going backward. For n = 4 going forward, start is 3 and step 1 gives
    // index 0.
    int start = it == list.end() ? (GoForward ? n - 1 : 0) : int(it - list.begin());
    for (int step = 1; step <= n; ++step) {
        // Adding n * 2 keeps the value non-negative: with n = 4, start 0 and step 1, this gives (0
        // - 1 + 8) % 4 = 3.
        int i = GoForward ? (start + step) % n : (start - step + n * 2) % n;
        TWinControl* c = list[i];
        // Coming back round to CurControl means no other control qualified, and CurControl itself
        // is never the answer.
        if (c == CurControl && it != list.end()) break;
        if (!c->CanFocus()) continue;
        if (CheckTabStop && !c->TabStop()) continue;
        // CheckParent limits the answer to direct children of this control.
        if (CheckParent && c->Parent() != this) continue;
        return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Nothing happens when no control qualifies.
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, false)) c->SetFocus();
}

void TWinControl::Broadcast(TMessage& Message) {
    for (size_t i = 0; i < FControls.size(); ++i) {
        // Each child gets the same message. The first child that sets a nonzero Result stops the
        // broadcast, so later children never see it.
        FControls[i]->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    // Result starts at 0, so every child gets the message unless one answers.
    TMessage m{Msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    int oldW = ClientWidth(), oldH = ClientHeight();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Anchoring and alignment run only when the client size changes; a pure move leaves the
    // children alone.
    if (ClientWidth() != oldW || ClientHeight() != oldH) {
        AnchorChildren(oldW, oldH);
        Realign();
    }
}

void TWinControl::Invalidate() {
    TControl::Invalidate();
}

void TWinControl::EnableAlign() {
    // Only the call that brings the level back to 0 realigns; a call with the level already at 0
    // does nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
    // While FAlignLevel is above 0, layout is skipped; EnableAlign catches up when the level
    // returns to 0.
    if (FAlignLevel > 0) return;
    AlignChildren();
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    (void)AControl;
    // Docked children first in the order top, bottom, left, right; the client one last.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            // Hidden children take no space, except while designing.
            if (c->FAlign != a || (!c->Visible() && !ComponentState().contains(csDesigning)))
                continue;
            int w = c->Width(), h = c->Height();
            TRect r;
            switch (a) {
                case alTop:
                    // With a client rect of 0,0,300,200, a top child 30 high gets 0,0 to 300,30
                    // and Rect.Top becomes 30. A left child 40 wide then gets x 0 to 40, y 30 to
                    // 200.
                    r = Bounds(Rect.Left, Rect.Top, Rect.Width(), h);
                    Rect.Top += h;
                    break;
                case alBottom:
                    r = Bounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
                    Rect.Bottom -= h;
                    break;
                case alLeft:
                    r = Bounds(Rect.Left, Rect.Top, w, Rect.Height());
                    Rect.Left += w;
                    break;
                case alRight:
                    r = Bounds(Rect.Right - w, Rect.Top, w, Rect.Height());
                    Rect.Right -= w;
                    break;
                default:
                    // Every visible alClient child gets the whole remaining rectangle.
                    r = Rect;
                    break;
            }
            // When docked children outgrow the client area, the remaining widths can go negative,
            // so they are clamped to zero size.
            if (r.Width() < 0) r.Right = r.Left;
            if (r.Height() < 0) r.Bottom = r.Top;
            c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        }
    }
}

void TWinControl::AlignChildren() {
    bool any = false;
    // Without aligned children, the layout pass is skipped.
    for (TControl* c : FControls) any = any || c->FAlign != alNone;
    if (!any) return;
    ++FAlignLevel;  // the children's SetBounds must not realign this control again
    TRect r = ClientRect();
    AlignControls(nullptr, r);
    --FAlignLevel;
}

void TWinControl::AnchorChildren(int OldClientWidth, int OldClientHeight) {
    (void)OldClientWidth;
    (void)OldClientHeight;
    for (TControl* c : FControls) {
        if (c->FAlign != alNone) continue;
        TAnchors a = c->FAnchors;
        // Children with the default left and top anchors keep their place and are skipped.
        if (a == TAnchors{akLeft, akTop}) continue;
        // The differences are measured from the parent size at insertion and applied to the bounds
        // at insertion, so repeated resizes do not add up rounding.
        int dw = ClientWidth() - c->FAnchorParent.cx;
        int dh = ClientHeight() - c->FAnchorParent.cy;
        TRect b = c->FAnchorBase;
        int l = b.Left, t = b.Top, w = b.Width(), h = b.Height();
        if (a.contains(akRight)) {
            if (a.contains(akLeft))
                w += dw;
            else
                l += dw;
        } else if (!a.contains(akLeft)) {
            // A child anchored neither left nor right moves half the change: widening the parent
            // by 100 moves it 50, keeping it centred.
            l += dw / 2;
        }
        if (a.contains(akBottom)) {
            if (a.contains(akTop))
                h += dh;
            else
                t += dh;
        } else if (!a.contains(akTop)) {
            t += dh / 2;
        }
        c->FAnchoring = true;
        c->SetBounds(l, t, w, h);
        c->FAnchoring = false;
    }
}

void TWinControl::WndProc(TMessage& Message) {
    // Keyboard and focus messages are handled here; every other message goes to TControl::WndProc.
    switch (Message.Msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            WMKeyDown(Message);
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            WMKeyUp(Message);
            return;
        case WM_CHAR:
            WMChar(Message);
            return;
        case WM_SETFOCUS:
            WMSetFocus(Message);
            return;
        case WM_KILLFOCUS:
            WMKillFocus(Message);
            return;
        case WM_GETDLGCODE:
            Message.Result = GetDlgCode();
            return;
        default:
            TControl::WndProc(Message);
    }
}

void TWinControl::WMKeyDown(TMessage& Message) {
    WORD key = WORD(Message.WParam);
    // The shift state is read from LParam as MK_ bits.
    KeyDown(key, KeysToShiftState(WPARAM(Message.LParam)));
    // Key is written back so the sender sees any change. Result is 1 when a handler zeroed the
    // key, which marks it as handled.
    Message.WParam = key;
    Message.Result = key == 0 ? 1 : 0;
}

void TWinControl::WMKeyUp(TMessage& Message) {
    WORD key = WORD(Message.WParam);
    KeyUp(key, KeysToShiftState(WPARAM(Message.LParam)));
    Message.WParam = key;
}

void TWinControl::WMChar(TMessage& Message) {
    // For WM_CHAR, WParam holds the code point.
    char32_t key = char32_t(Message.WParam);
    KeyPress(key);
    Message.WParam = key;
}

void TWinControl::WMSetFocus(TMessage&) {
    DoEnter();
    // The control is repainted so it shows that it has the focus.
    Invalidate();
}

void TWinControl::WMKillFocus(TMessage&) {
    DoExit();
    Invalidate();
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    // After its own change, children that follow the parent's colour are notified.
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // A control that is disabled while focused clears the focus of its root, so no control there
    // has the focus.
    if (!Enabled() && Focused()) Application->SetFocusedControl(RootControl(), nullptr);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    if (!Visible()) {
        TControl* root = RootControl();
        TWinControl* f = Application->FocusedControl(root);
        // Hiding clears the focus when the focused control is this one or lies inside it, unless
        // this control is the root itself.
        if (f && ContainsControl(f) && root != this) Application->SetFocusedControl(root, nullptr);
    }
    TControl::CMVisibleChanged(Message);
}

void TWinControl::EraseBackground(TCanvas* ACanvas) {
    ACanvas->Brush()->SetColor(Color());
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->FillRect(ClientRect());
}

void TWinControl::PaintControl(const TRect& Clip) {
    // FPaintClip is kept for the duration of the call, so PaintWindow overrides can clip their own
    // canvas. It is reset at the end.
    FPaintClip = Clip;
    {
        // The scope closes before the children paint, so this canvas's clip never covers them.
        TPaintClipScope scope(FPaintCanvas.get(), Clip);
        // csOpaque controls skip erasing because they cover their whole area themselves.
        if (!FControlStyle.contains(csOpaque)) EraseBackground(FPaintCanvas.get());
        PaintWindow(FPaintCanvas.get());
    }
    bool designing = ComponentState().contains(csDesigning);
    // Children paint after the parent, in list order, so later children lie on top. Each is
    // clipped to the part of Clip where it is visible.
    for (size_t i = 0; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->Visible() && !designing) continue;
        TRect r = IntersectRect(Clip, c->VisibleRectInRoot());
        if (!r.IsEmpty()) c->PaintControl(r);
    }
    FPaintClip = {};
}

void TControlCanvas::RequireSurface() {
    TControl* c = FControl;
    // A control that is not showing gets no surface, except while designing.
    if (c->Parent() && !c->Showing() && !c->ComponentState().contains(csDesigning)) {
        SetSurface(nullptr);
        return;
    }
    TRect vis = c->VisibleRectInRoot();
    // While painting, drawing is limited further to the paint clip.
    if (!FPaintClip.IsEmpty()) vis = IntersectRect(vis, FPaintClip);
    if (vis.IsEmpty()) {
        SetSurface(nullptr);
        return;
    }
    // The canvas draws on the root's surface at this control's offset, and Application is told
    // that the root's surface changed.
    SetSurface(c->RootSurface(), c->RootOffset(), vis);
    Application->SurfaceChanged(c->RootControl());
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintControl(const TRect& Clip) {
    TPaintClipScope scope(FCanvas.get(), Clip);
    Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TCanvas*) {
    // The clip is the FPaintClip that TWinControl::PaintControl stored just before calling
    // PaintWindow.
    TPaintClipScope scope(FCanvas.get(), FPaintClip);
    Paint();
}

}  // namespace kovo
