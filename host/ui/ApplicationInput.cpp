// SPDX-License-Identifier: MIT
// Input routing: events queued from the platform, delivered in order to the control that
// gets them (capture, hit-testing, hover, double clicks, focus and keys).
#include <algorithm>
#include <cstdlib>

#include "host/runtime/Utf8.h"
#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/WinControl.h"
#include "host/platform/Backend.h"

namespace kovo {

namespace {

// Maps a button to its MK_ bit; any button other than mbLeft and mbRight counts as the middle one.
WPARAM ButtonBit(TMouseButton b) {
    return b == mbLeft ? MK_LBUTTON : b == mbRight ? MK_RBUTTON : MK_MBUTTON;
}

}  // namespace

// Each Input method only appends an event to FInput and returns; no control sees the event until
// it is passed to Deliver. Fields the kind does not use are left zero or empty.
void TApplication::InputMouseButton(TControl* Root, TMouseButton Button, bool Down, int X, int Y,
                                    TShiftState Shift) {
    TInputEvent e{TInputEvent::MouseButton, Root, Button, Down, X, Y, 0, Shift, 0, {}};
    FInput.push_back(std::move(e));
}

void TApplication::InputMouseMove(TControl* Root, int X, int Y, TShiftState Shift) {
    FInput.push_back(
        TInputEvent{TInputEvent::MouseMove, Root, mbLeft, false, X, Y, 0, Shift, 0, {}});
}

void TApplication::InputMouseWheel(TControl* Root, int X, int Y, int Delta, TShiftState Shift) {
    FInput.push_back(
        TInputEvent{TInputEvent::MouseWheel, Root, mbLeft, false, X, Y, Delta, Shift, 0, {}});
}

void TApplication::InputMouseLeave(TControl* Root) {
    FInput.push_back(TInputEvent{TInputEvent::MouseLeave, Root, mbLeft, false, 0, 0, 0, {}, 0, {}});
}

void TApplication::InputKey(TControl* Root, WORD Key, bool Down, TShiftState Shift) {
    FInput.push_back(TInputEvent{TInputEvent::Key, Root, mbLeft, Down, 0, 0, 0, Shift, Key, {}});
}

void TApplication::InputText(TControl* Root, const std::string& Utf8) {
    FInput.push_back(TInputEvent{TInputEvent::Text, Root, mbLeft, false, 0, 0, 0, {}, 0, Utf8});
}

void TApplication::Deliver(const TInputEvent& E) {
    switch (E.kind) {
        case TInputEvent::MouseButton:
            DeliverMouseButton(E);
            break;
        case TInputEvent::MouseMove:
            DeliverMouseMove(E);
            break;
        case TInputEvent::MouseWheel: {
            // The wheel goes to the control under the pointer, else to the root's focused control;
            // with neither, the turn is dropped.
            TControl* target = HitTest(E.root, E.x, E.y);
            if (!target) target = FocusedControl(E.root);
            if (!target) break;
            TPoint screen = E.root->ClientToScreen({E.x, E.y});
            // Packs the delta as a signed 16-bit value in the high word and the key bits in the
            // low word. A delta of -120 becomes 0xFF88 there, which WMMouseWheel turns back into
            // -120. The position is sent in screen coordinates.
            WPARAM w = (WPARAM(uint16_t(int16_t(E.delta))) << 16) | ShiftStateToKeys(E.shift);
            target->Perform(WM_MOUSEWHEEL, w, MAKELPARAM(screen.X, screen.Y));
            break;
        }
        case TInputEvent::MouseLeave:
            // Only a leave for the root that holds the hovered control clears it. FHover is
            // cleared before CM_MOUSELEAVE is sent, so a handler that reads the hover sees none.
            if (FHover && FHover->RootControl() == E.root) {
                TControl* old = FHover;
                FHover = nullptr;
                old->Perform(CM_MOUSELEAVE);
            }
            break;
        case TInputEvent::Key:
            DeliverKey(E);
            break;
        case TInputEvent::Text:
            DeliverText(E);
            break;
    }
}

// Answers the deepest control under (X, Y) in root coordinates. It answers nullptr when the root
// is null, hidden or disabled, or when the point lies outside the root.
TControl* TApplication::HitTest(TControl* Root, int X, int Y) const {
    if (!Root || !Root->Visible() || !Root->Enabled()) return nullptr;
    if (!TRect{0, 0, Root->Width(), Root->Height()}.Contains({X, Y})) return nullptr;
    TControl* c = Root;
    TPoint p{X, Y};
    // Descends while the current control is windowed, turning the point into each child's
    // coordinates: (50, 40) on the root over a child at Left 10, Top 5 becomes (40, 35). It stops
    // at a non-windowed control or where no child is under the point.
    while (auto* w = dynamic_cast<TWinControl*>(c)) {
        TControl* child = w->ControlAtPos(p);
        if (!child) break;
        p.X -= child->Left();
        p.Y -= child->Top();
        c = child;
    }
    return c;
}

void TApplication::UpdateHover(TControl* Root, int X, int Y) {
    TControl* now = HitTest(Root, X, Y);
    // Nothing is sent while the pointer stays over the same control.
    if (now == FHover) return;
    TControl* old = FHover;
    FHover = now;
    if (old) old->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved the hover elsewhere, so enter is sent only if FHover still
    // names the new control.
    if (now && FHover == now) now->Perform(CM_MOUSEENTER);
    UpdateCursor();
}

void TApplication::UpdateCursor() {
    // The screen's cursor wins; otherwise the hovered control's.
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault && FHover) cursor = FHover->Cursor();
    Backend().SetCursorShape(cursor);
}

void TApplication::DeliverMouseButton(const TInputEvent& E) {
    TControl* root = E.root;
    TControl* target = nullptr;
    // A capturing control in the same root gets every button event, wherever the pointer is.
    if (FCapture && FCapture->RootControl() == root)
        target = FCapture;
    else
        target = HitTest(root, E.x, E.y);
    // The root becomes the active one even when the press hits nothing.
    FActiveRoot = root;
    if (!target) return;
    TPoint off = target->RootOffset();
    // The position is made relative to the target: (50, 40) on a target at root offset (10, 5)
    // gives (40, 35).
    LPARAM pos = MAKELPARAM(E.x - off.X, E.y - off.Y);
    WPARAM keys = ShiftStateToKeys(E.shift);
    if (E.down) {
        uint64_t now = GetTickCount();
        // A double click needs the same control and button, a press within DoubleClickTime ticks
        // of the remembered one, and at most DoubleClickDistance pixels away on each axis.
        bool dbl = FLastClick.control == target && FLastClick.button == E.button &&
                   now - FLastClick.time <= uint64_t(DoubleClickTime) &&
                   std::abs(E.x - FLastClick.x) <= DoubleClickDistance &&
                   std::abs(E.y - FLastClick.y) <= DoubleClickDistance;
        // After a double click the memory is cleared, so a third quick press starts a new single
        // click instead of another double click.
        if (dbl)
            FLastClick.control = nullptr;
        else
            FLastClick = TClickMemory{target, E.button, now, E.x, E.y};
        // Capture is taken only when none is held, and only by controls with csCaptureMouse.
        // FCaptureButton records which button's release ends it.
        if (!FCapture && target->ControlStyle().contains(csCaptureMouse)) {
            FCapture = target;
            FCaptureButton = E.button;
        }
        // The pressed button's bit is added to the key bits of a press; a release carries only the
        // shift keys.
        keys |= ButtonBit(E.button);
        UINT msg;
        switch (E.button) {
            case mbLeft:
                msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
                break;
            case mbRight:
                msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
                break;
            default:
                msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
                break;
        }
        target->Perform(msg, keys, pos);
    } else {
        // Only the release of the button that took the capture ends it; releasing another button
        // keeps the capture.
        if (FCapture == target && FCaptureButton == E.button) FCapture = nullptr;
        UINT msg = E.button == mbLeft    ? WM_LBUTTONUP
                   : E.button == mbRight ? WM_RBUTTONUP
                                         : WM_MBUTTONUP;
        target->Perform(msg, keys, pos);
        // Hover is recomputed at the release point after the up message has been handled.
        UpdateHover(root, E.x, E.y);
    }
}

void TApplication::DeliverMouseMove(const TInputEvent& E) {
    TControl* root = E.root;
    // Hover follows the pointer even during capture, while the move message itself goes to the
    // capturing control.
    UpdateHover(root, E.x, E.y);
    TControl* target =
        (FCapture && FCapture->RootControl() == root) ? FCapture : HitTest(root, E.x, E.y);
    if (!target) return;
    TPoint off = target->RootOffset();
    target->Perform(WM_MOUSEMOVE, ShiftStateToKeys(E.shift), MAKELPARAM(E.x - off.X, E.y - off.Y));
}

TWinControl* TApplication::FocusedControl(TControl* Root) const {
    auto it = FFocus.find(Root);
    return it == FFocus.end() ? nullptr : it->second;
}

// Keys go to the root's focused control, else to the root itself when it is windowed.
TWinControl* TApplication::KeyTarget(TControl* Root) const {
    if (TWinControl* f = FocusedControl(Root)) return f;
    return dynamic_cast<TWinControl*>(Root);
}

// A null Control erases the root's entry. The map is updated before WM_KILLFOCUS is sent, and
// WM_SETFOCUS is skipped if that handler moved the focus again.
void TApplication::SetFocusedControl(TControl* Root, TWinControl* Control) {
    TWinControl* old = FocusedControl(Root);
    if (old == Control) return;
    if (Control)
        FFocus[Root] = Control;
    else
        FFocus.erase(Root);
    FActiveRoot = Root;
    if (old) old->Perform(WM_KILLFOCUS);
    if (Control && FocusedControl(Root) == Control) Control->Perform(WM_SETFOCUS);
}

void TApplication::DeliverKey(const TInputEvent& E) {
    TControl* root = E.root;
    TWinControl* target = KeyTarget(root);
    if (!target) return;
    FActiveRoot = root;
    LPARAM shift = LPARAM(ShiftStateToKeys(E.shift));
    auto* form = dynamic_cast<TCustomForm*>(root);
    // With KeyPreview, the form sees each key before the focused control, unless the form itself
    // is the target.
    bool preview = form && form->KeyPreview() && target != form;
    if (!E.down) {
        if (preview) {
            TMessage m{WM_KEYUP, E.key, shift, 0};
            form->WndProc(m);
            // A form that zeroes WParam swallows the key release.
            if (m.WParam == 0) return;
        }
        target->Perform(WM_KEYUP, E.key, shift);
        return;
    }
    WORD key = E.key;
    if (preview) {
        TMessage m{WM_KEYDOWN, key, shift, 0};
        form->WndProc(m);
        // The preview may swallow the key by setting 0 or replace it with another key code.
        key = WORD(m.WParam);
        if (key == 0) return;
    }
    LRESULT dlg = target->Perform(WM_GETDLGCODE);
    // Tab without Ctrl moves the focus unless WM_GETDLGCODE asks for tabs or for all keys;
    // Shift+Tab moves backwards. The key is consumed either way, even when the root is not
    // windowed.
    if (key == VK_TAB && !E.shift.contains(ssCtrl) && !(dlg & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
        if (auto* rootWin = dynamic_cast<TWinControl*>(root))
            rootWin->SelectNext(target, !E.shift.contains(ssShift), true);
        return;
    }
    TMessage m{WM_KEYDOWN, key, shift, 0};
    target->WndProc(m);
    // The target may swallow the key or change it before a character is made from it.
    key = WORD(m.WParam);
    if (key == 0) return;
    // The characters that keys make without text input: editing keys and Ctrl+letter.
    char32_t ch = 0;
    if (key == VK_BACK)
        ch = 8;
    else if (key == VK_RETURN)
        ch = 13;
    else if (key == VK_ESCAPE)
        ch = 27;
    else if (key == VK_TAB)
        ch = 9;
    else if (E.shift.contains(ssCtrl) && !E.shift.contains(ssAlt) && key >= 'A' && key <= 'Z')
        ch = key - 'A' + 1;
    // Ctrl+letter gives the control codes 1 to 26: Ctrl+C, key 'C' (67), gives 67 - 65 + 1 = 3.
    // Ctrl together with Alt makes no character.
    if (ch) {
        // The code point travels in key with empty text, which is the form DeliverText takes for a
        // single character.
        TInputEvent t{TInputEvent::Text, root, mbLeft, false, 0, 0, 0, {}, 0, {}};
        t.key = WORD(ch);
        DeliverText(t);
    }
}

void TApplication::DeliverText(const TInputEvent& E) {
    TControl* root = E.root;
    auto* form = dynamic_cast<TCustomForm*>(root);
    // Each code point looks up the key target again, so a handler that moves the focus redirects
    // the rest of the text. A preview form may swallow or replace each code point.
    auto send = [&](char32_t cp) {
        TWinControl* target = KeyTarget(root);
        if (!target) return;
        if (form && form->KeyPreview() && target != form) {
            TMessage m{WM_CHAR, WPARAM(cp), 0, 0};
            form->WndProc(m);
            cp = char32_t(m.WParam);
            if (cp == 0) return;
        }
        target->Perform(WM_CHAR, WPARAM(cp));
    };
    // Empty text means a single character in key; a zero key sends nothing.
    if (E.text.empty()) {
        if (E.key) send(E.key);
        return;
    }
    // Utf8Next decodes the code point at i and advances i past it.
    for (size_t i = 0; i < E.text.size();) send(Utf8Next(E.text, i));
}

}  // namespace kovo
