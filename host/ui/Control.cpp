// SPDX-License-Identifier: MIT
#include "host/ui/Control.h"

#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/controls/Menus.h"
#include "host/ui/WinControl.h"
#include "host/platform/Backend.h"

namespace kovo {

namespace {
// Set by SetPopupHandler; while it is nullptr, WMRButtonUp opens no menu.
TPopupHandler gPopupHandler = nullptr;
constexpr WPARAM MK_ALT = 0x1000;  // the host's own bit for Alt in mouse messages
}  // namespace

void SetPopupHandler(TPopupHandler Handler) {
    gPopupHandler = Handler;
}

// Inverse of ShiftStateToKeys: each MK_ bit, including the host's MK_ALT, maps to one flag. A
// round trip therefore keeps Shift, Ctrl, Alt and the three buttons, but ssDouble has no bit and
// is lost.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_ALT) s.Include(ssAlt);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    return s;
}

WPARAM ShiftStateToKeys(TShiftState s) {
    WPARAM k = 0;
    if (s.contains(ssShift)) k |= MK_SHIFT;
    if (s.contains(ssCtrl)) k |= MK_CONTROL;
    if (s.contains(ssAlt)) k |= MK_ALT;
    if (s.contains(ssLeft)) k |= MK_LBUTTON;
    if (s.contains(ssRight)) k |= MK_RBUTTON;
    if (s.contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    // The default style: presses capture the mouse, and left press-release pairs fire Click.
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Every change of the owned font goes through FontChanged, which clears ParentFont unless the
    // change is a copy from the parent.
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
}

TControl::~TControl() {
    // The application drops its capture, hover and focus references to this control before the
    // control leaves its parent.
    Application->ControlDestroying(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    // Only the control itself is refused as its own parent. The old parent is left first, then
    // InsertControl on the new one takes it in.
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes clamp to 0. A call that changes nothing returns before any repaint, layout or
    // event.
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool resized = AWidth != FWidth || AHeight != FHeight;
    // The old area is marked before the fields change and the new one after, so both are repainted
    // when the control moves.
    if (FParent) Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // A root's picture follows its size and is refilled with its colour.
    if (!FParent && FOwnSurface) FOwnSurface->Resize(FWidth, FHeight, ToPixel(FColor));
    // The anchor base is recorded only for placements not made by anchoring, and not for those
    // made by the parent's alignment pass unless the control is undocked. The parent's client size
    // is stored with it for the next resize.
    if (FParent && !FAnchoring && (FParent->FAlignLevel == 0 || FAlign == alNone)) {
        FAnchorBase = BoundsRect();
        FAnchorParent = TSize{FParent->ClientWidth(), FParent->ClientHeight()};
    }
    Invalidate();
    // A change to a docked control lays out its siblings again.
    if (FParent && FAlign != alNone) FParent->Realign();
    // OnResize fires only for a size change, and not while the component is loading.
    if (resized && !ComponentState().contains(csLoading)) Resize();
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

TRect TControl::GetClientRect() const {
    return TRect{0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int Value) {
    // Keeps the border: a 100-pixel control with a 96-pixel client area and Value 200 becomes 204
    // wide.
    SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(int Value) {
    SetHeight(FHeight - ClientHeight() + Value);
}

// Sums Left and Top of the control and of each ancestor below the root; the root's own position is
// not counted. A control at (10, 5) in a panel at (20, 30) on a form gives (30, 35).
TPoint TControl::RootOffset() const {
    TPoint p{0, 0};
    for (const TControl* c = this; c->FParent; c = c->FParent) {
        p.X += c->FLeft;
        p.Y += c->FTop;
    }
    return p;
}

TControl* TControl::RootControl() const {
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return const_cast<TControl*>(c);
}

TSurface* TControl::RootSurface() {
    TControl* root = RootControl();
    // The picture is made lazily at the root's size, filled with its colour, and resized when the
    // root's size differs.
    if (!root->FOwnSurface) {
        root->FOwnSurface =
            std::make_unique<TSurface>(root->FWidth, root->FHeight, ToPixel(root->FColor));
    } else if (root->FOwnSurface->Width() != root->FWidth ||
               root->FOwnSurface->Height() != root->FHeight) {
        root->FOwnSurface->Resize(root->FWidth, root->FHeight, ToPixel(root->FColor));
    }
    return root->FOwnSurface.get();
}

TRect TControl::VisibleRectInRoot() const {
    TPoint off = RootOffset();
    TRect r = Bounds(off.X, off.Y, FWidth, FHeight);
    // Clips to each ancestor's client area in root coordinates, so a child lying partly outside
    // its parent keeps only the inside part. An empty result means nothing of it shows.
    for (const TControl* p = FParent; p; p = p->FParent) {
        TPoint po = p->RootOffset();
        r = IntersectRect(r, OffsetRect(p->GetClientRect(), po.X, po.Y));
    }
    return r;
}

TPoint TControl::ClientOrigin() const {
    TControl* root = RootControl();
    TPoint origin{0, 0};
    // Only a form gets a screen position from the backend; any other root counts as sitting at the
    // screen's (0, 0).
    if (auto* form = dynamic_cast<TCustomForm*>(root)) origin = Backend().FormOrigin(form);
    TPoint off = RootOffset();
    return TPoint{origin.X + off.X, origin.Y + off.Y};
}

TPoint TControl::ClientToScreen(TPoint P) const {
    TPoint o = ClientOrigin();
    return TPoint{P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
    TPoint o = ClientOrigin();
    return TPoint{P.X - o.X, P.Y - o.Y};
}

TPoint TControl::ClientToRoot(TPoint P) const {
    TPoint o = RootOffset();
    return TPoint{P.X + o.X, P.Y + o.Y};
}

bool TControl::Showing() const {
    // False as soon as this control or any ancestor is invisible.
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    // Hiding marks the area while the control still shows, since InvalidateRect ignores hidden
    // controls. Showing marks it after the change for the same reason.
    if (!Value) Invalidate();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
    if (Value) Invalidate();
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::Show() {
    SetVisible(true);
}
void TControl::Hide() {
    SetVisible(false);
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    // An explicit colour ends taking the parent's colour.
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // Turning it on copies from the parent at once; turning it off keeps the current value.
    if (Value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged(TObject*) {
    // A font change clears ParentFont only when it is made by the program. CMParentFontChanged
    // sets FFontFromParent while it copies.
    if (!FFontFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetText(const std::string& Value) {
    if (FText == Value) return;
    FText = Value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
    // The shape follows at once while the mouse is over the control.
    if (Application->HoverControl() == this) Application->UpdateCursor();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    // The free notification moves to the new menu, so Notification can clear the pointer when that
    // menu is freed.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors Value) {
    // Takes effect at the next parent resize; it causes no repaint or layout now.
    FAnchors = Value;
}

void TControl::SetStyleElements(TStyleElements Value) {
    if (FStyleElements == Value) return;
    FStyleElements = Value;
    Perform(CM_STYLECHANGED);
    Invalidate();
}

void TControl::InvalidateRect(const TRect& R) {
    // Hidden controls mark nothing unless designing. The rectangle is moved into root coordinates
    // and clipped to the visible part before the root's dirty area grows.
    if (!Showing() && !ComponentState().contains(csDesigning)) return;
    TPoint off = RootOffset();
    TRect r = IntersectRect(OffsetRect(R, off.X, off.Y), VisibleRectInRoot());
    if (r.IsEmpty()) return;
    Application->InvalidateRoot(RootControl(), r);
}

void TControl::Invalidate() {
    InvalidateRect(TRect{0, 0, FWidth, FHeight});
}

void TControl::Update() {
    // Paints the root's whole marked area now, not only this control's.
    Application->PaintRoot(RootControl());
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!FParent) return;
    // Moves the control to the end of the parent's FControls; SendToBack moves it to the start.
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.insert(list.begin(), this);
    Invalidate();
}

void TControl::Loaded() {
    // Once loading ends, the parent's font and colour are copied in for controls that ask for them
    // and have a parent.
    TComponent::Loaded();
    if (FParentFont && FParent) Perform(CM_PARENTFONTCHANGED);
    if (FParentColor && FParent) Perform(CM_PARENTCOLORCHANGED);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The result starts at 0 and ends as whatever the handlers left in it.
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    Dispatch(Message);
}

// Right and middle double clicks are handled as plain presses; only the left button has a
// double-click handler.
void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case WM_MOUSEMOVE:
            WMMouseMove(Message);
            break;
        case WM_LBUTTONDOWN:
            WMLButtonDown(Message);
            break;
        case WM_LBUTTONUP:
            WMLButtonUp(Message);
            break;
        case WM_LBUTTONDBLCLK:
            WMLButtonDblClk(Message);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            WMRButtonDown(Message);
            break;
        case WM_RBUTTONUP:
            WMRButtonUp(Message);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            WMMButtonDown(Message);
            break;
        case WM_MBUTTONUP:
            WMMButtonUp(Message);
            break;
        case WM_MOUSEWHEEL:
            WMMouseWheel(Message);
            break;
        case CM_MOUSEENTER:
            CMMouseEnter(Message);
            break;
        case CM_MOUSELEAVE:
            CMMouseLeave(Message);
            break;
        case CM_ENABLEDCHANGED:
            CMEnabledChanged(Message);
            break;
        case CM_COLORCHANGED:
            CMColorChanged(Message);
            break;
        case CM_FONTCHANGED:
            CMFontChanged(Message);
            break;
        case CM_TEXTCHANGED:
            CMTextChanged(Message);
            break;
        case CM_VISIBLECHANGED:
            CMVisibleChanged(Message);
            break;
        case CM_PARENTFONTCHANGED:
            CMParentFontChanged(Message);
            break;
        case CM_PARENTCOLORCHANGED:
            CMParentColorChanged(Message);
            break;
        case CM_BUTTONPRESSED:
            CMButtonPressed(Message);
            break;
        case CM_HITTEST:
            CMHitTest(Message);
            break;
        default:
            // Any message without a case here, key and character messages among them, goes to
            // DefaultHandler.
            DefaultHandler(Message);
            break;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    Message.Result = 0;
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    // The caller's extra flags, such as ssDouble for a double click, are joined to those decoded
    // from WParam.
    TShiftState s = KeysToShiftState(Message.WParam) | Shift;
    MouseDown(Button, s, GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    MouseUp(Button, KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
            GET_Y_LPARAM(Message.LParam));
}

void TControl::WMMouseMove(TMessage& Message) {
    MouseMove(KeysToShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
              GET_Y_LPARAM(Message.LParam));
}

void TControl::WMLButtonDown(TMessage& Message) {
    // csClicked marks a press that a release on the control may turn into Click; only controls
    // with csClickEvents get it.
    if (FControlStyle.contains(csClickEvents)) FControlState.Include(csClicked);
    FControlState.Include(csLButtonDown);
    DoMouseDown(Message, mbLeft, {});
}

// A double click sets no csClicked, so its release fires no second Click.
void TControl::WMLButtonDblClk(TMessage& Message) {
    FControlState.Include(csLButtonDown);
    if (FControlStyle.contains(csClickEvents)) DblClick();
    DoMouseDown(Message, mbLeft, TShiftState{ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
    FControlState.Exclude(csLButtonDown);
    bool clicked = FControlState.contains(csClicked);
    FControlState.Exclude(csClicked);
    if (clicked) {
        TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // Click fires only on a release inside the client area. A press dragged off the control
        // and released elsewhere still gets MouseUp.
        if (PtInRect(GetClientRect(), p)) Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) {
    DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonUp(TMessage& Message) {
    DoMouseUp(Message, mbRight);
    // The popup opens after MouseUp, at the release point turned into screen coordinates.
    if (FPopupMenu && gPopupHandler) {
        TPoint p = ClientToScreen({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        gPopupHandler(FPopupMenu, p.X, p.Y);
    }
}

void TControl::WMMButtonDown(TMessage& Message) {
    DoMouseDown(Message, mbMiddle, {});
}
void TControl::WMMButtonUp(TMessage& Message) {
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseWheel(TMessage& Message) {
    // The high word is the signed delta, so 0xFF88 becomes -120; the low word holds the MK_ key
    // bits.
    int delta = int16_t(uint16_t((Message.WParam >> 16) & 0xFFFF));
    TShiftState shift = KeysToShiftState(Message.WParam & 0xFFFF);
    TPoint screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (DoMouseWheel(shift, delta, screen)) {
        Message.Result = 1;
    } else if (FParent) {
        // An unhandled turn bubbles up to the parent with the same WParam and screen LParam, and
        // the parent's result is passed back.
        Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
    }
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        // A zero delta calls neither one-way handler.
        if (WheelDelta < 0)
            handled = DoMouseWheelDown(Shift, MousePos);
        else if (WheelDelta > 0)
            handled = DoMouseWheelUp(Shift, MousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::CMMouseEnter(TMessage&) {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}
void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}
void TControl::CMVisibleChanged(TMessage&) {}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FFontFromParent = true;
    // FFontFromParent keeps FontChanged from clearing ParentFont during the copy; it is reset even
    // when Assign throws.
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        FFontFromParent = false;
        throw;
    }
    FFontFromParent = false;
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || !FParent) return;
    // The field is set directly because SetColor would clear ParentColor. Nothing happens when the
    // colours already match.
    if (FColor != FParent->Color()) {
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED);
        FParentColor = true;
    }
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

TCustomForm* GetParentForm(TControl* Control) {
    if (!Control) return nullptr;
    // Answers nullptr for a null control or when the root is not a form.
    return dynamic_cast<TCustomForm*>(Control->RootControl());
}

}  // namespace kovo
