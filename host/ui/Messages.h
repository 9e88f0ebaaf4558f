// SPDX-License-Identifier: MIT
/// @file
/// Window messages, key codes, mouse buttons and shift states: the vocabulary of input and
/// notification that flows through every control's WndProc.
#pragma once

#include <cstdint>

#include "host/runtime/Types.h"

namespace kovo {

using HWND = uintptr_t;    ///< A window of the message system; 0 is none.
using WPARAM = uintptr_t;  ///< The first parameter of a message.
using LPARAM = intptr_t;   ///< The second parameter of a message.
using LRESULT = intptr_t;  ///< The answer of a message handler.
using UINT = uint32_t;     ///< A message number, and other unsigned values.
using WORD = uint16_t;     ///< A virtual key code, and other 16-bit values.

/// A message on its way to a control or window: its number, two parameters and the answer
/// the handler gives.
struct TMessage {
    UINT Msg = 0;        ///< The message number (WM_..., CM_... or from WM_USER up).
    WPARAM WParam = 0;   ///< The first parameter; its meaning depends on Msg.
    LPARAM LParam = 0;   ///< The second parameter; its meaning depends on Msg.
    LRESULT Result = 0;  ///< The handler's answer; 0 unless set.
};

/// Packs two 16-bit signed values (a point's X and Y) into an LPARAM.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return LPARAM((uint32_t(uint16_t(int16_t(lo)))) | (uint32_t(uint16_t(int16_t(hi))) << 16));
}
/// The signed low word of an LPARAM (a point's X).
constexpr int GET_X_LPARAM(LPARAM l) {
    return int16_t(uint16_t(uint32_t(l) & 0xFFFF));
}
/// The signed high word of an LPARAM (a point's Y).
constexpr int GET_Y_LPARAM(LPARAM l) {
    return int16_t(uint16_t((uint32_t(l) >> 16) & 0xFFFF));
}

/// @name Window messages
/// Mouse messages carry the MK_ key state bits in WParam (the wheel's turn in its high
/// word) and the point in client coordinates in LParam (MAKELPARAM); key messages carry the
/// virtual key code in WParam, a character message the code point.
///@{
constexpr UINT WM_NULL = 0x0000;           ///< No message.
constexpr UINT WM_CREATE = 0x0001;         ///< A window was made.
constexpr UINT WM_DESTROY = 0x0002;        ///< A window is destroyed.
constexpr UINT WM_MOVE = 0x0003;           ///< A window moved.
constexpr UINT WM_SIZE = 0x0005;           ///< A window was resized.
constexpr UINT WM_SETFOCUS = 0x0007;       ///< The control got the focus.
constexpr UINT WM_KILLFOCUS = 0x0008;      ///< The control lost the focus.
constexpr UINT WM_ENABLE = 0x000A;         ///< Enabled or disabled.
constexpr UINT WM_SETTEXT = 0x000C;        ///< Set the text.
constexpr UINT WM_PAINT = 0x000F;          ///< Paint.
constexpr UINT WM_CLOSE = 0x0010;          ///< A window is asked to close.
constexpr UINT WM_QUIT = 0x0012;           ///< The loop is asked to end.
constexpr UINT WM_ERASEBKGND = 0x0014;     ///< Erase the background.
constexpr UINT WM_SHOWWINDOW = 0x0018;     ///< A window is shown or hidden.
constexpr UINT WM_CANCELMODE = 0x001F;     ///< End any mouse capture or mode.
constexpr UINT WM_SETCURSOR = 0x0020;      ///< Set the pointer shape.
constexpr UINT WM_GETDLGCODE = 0x0087;     ///< Which keys the control keeps (DLGC_...).
constexpr UINT WM_KEYDOWN = 0x0100;        ///< A key pressed.
constexpr UINT WM_KEYUP = 0x0101;          ///< A key released.
constexpr UINT WM_CHAR = 0x0102;           ///< A character typed.
constexpr UINT WM_SYSKEYDOWN = 0x0104;     ///< A key pressed with Alt.
constexpr UINT WM_SYSKEYUP = 0x0105;       ///< A key released with Alt.
constexpr UINT WM_TIMER = 0x0113;          ///< A timer ticked (WParam: its id).
constexpr UINT WM_HSCROLL = 0x0114;        ///< A horizontal scroll bar moved.
constexpr UINT WM_VSCROLL = 0x0115;        ///< A vertical scroll bar moved.
constexpr UINT WM_MOUSEMOVE = 0x0200;      ///< The mouse moved.
constexpr UINT WM_LBUTTONDOWN = 0x0201;    ///< Left button pressed.
constexpr UINT WM_LBUTTONUP = 0x0202;      ///< Left button released.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;  ///< Left button double click.
constexpr UINT WM_RBUTTONDOWN = 0x0204;    ///< Right button pressed.
constexpr UINT WM_RBUTTONUP = 0x0205;      ///< Right button released.
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;  ///< Right button double click.
constexpr UINT WM_MBUTTONDOWN = 0x0207;    ///< Middle button pressed.
constexpr UINT WM_MBUTTONUP = 0x0208;      ///< Middle button released.
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;  ///< Middle button double click.
constexpr UINT WM_MOUSEWHEEL = 0x020A;     ///< The wheel turned (screen point).
constexpr UINT WM_MOUSELEAVE = 0x02A3;     ///< The mouse left the window.
constexpr UINT WM_USER = 0x0400;           ///< The first number free for programs.
///@}

/// @name Component messages
/// Notifications between controls (the component messages).
///@{
constexpr UINT CM_BASE = 0xB000;                     ///< The first component message.
constexpr UINT CM_ACTIVATE = CM_BASE + 0;            ///< A form became active.
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;          ///< A form became inactive.
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;      ///< Enabled changed.
constexpr UINT CM_COLORCHANGED = CM_BASE + 4;        ///< Color changed.
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;         ///< Font changed.
constexpr UINT CM_CURSORCHANGED = CM_BASE + 6;       ///< Cursor changed.
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;   ///< The parent's font changed.
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;  ///< The parent's colour changed.
constexpr UINT CM_HITTEST = CM_BASE + 10;            ///< Does the point in LParam hit? (1 or 0).
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;     ///< Visible changed (WParam: the new value).
constexpr UINT CM_ENTER = CM_BASE + 12;              ///< The focus entered.
constexpr UINT CM_EXIT = CM_BASE + 13;               ///< The focus left.
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;        ///< The text changed.
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;         ///< The mouse came over the control.
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;         ///< The mouse left the control.
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;      ///< A button of a group was pressed.
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;     ///< Showing changed.
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;     ///< Does the control want this key?.
constexpr UINT CM_STYLECHANGED = CM_BASE + 60;       ///< StyleElements changed.
///@}

/// @name Answers to WM_GETDLGCODE
/// Answers to WM_GETDLGCODE: which keys a control keeps for itself instead of letting the
/// form use them for navigation.
///@{
constexpr LRESULT DLGC_WANTARROWS = 0x0001;   ///< The arrow keys.
constexpr LRESULT DLGC_WANTTAB = 0x0002;      ///< Tab.
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;  ///< Every key.
constexpr LRESULT DLGC_WANTCHARS = 0x0080;    ///< Typed characters.
///@}

/// @name Key state bits
/// Key state bits of mouse messages' WParam.
///@{
constexpr WPARAM MK_LBUTTON = 0x0001;  ///< The left button is down.
constexpr WPARAM MK_RBUTTON = 0x0002;  ///< The right button is down.
constexpr WPARAM MK_SHIFT = 0x0004;    ///< Shift is down.
constexpr WPARAM MK_CONTROL = 0x0008;  ///< Ctrl is down.
constexpr WPARAM MK_MBUTTON = 0x0010;  ///< The middle button is down.
///@}

/// @name Virtual key codes
/// Virtual key codes: the WParam of key messages and the Key of key events. '0'..'9' are
/// 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
///@{
constexpr WORD VK_LBUTTON = 0x01;    ///< The left mouse button.
constexpr WORD VK_RBUTTON = 0x02;    ///< The right mouse button.
constexpr WORD VK_CANCEL = 0x03;     ///< Ctrl+Break.
constexpr WORD VK_MBUTTON = 0x04;    ///< The middle mouse button.
constexpr WORD VK_BACK = 0x08;       ///< Backspace.
constexpr WORD VK_TAB = 0x09;        ///< Tab.
constexpr WORD VK_CLEAR = 0x0C;      ///< Clear (keypad 5 without Num Lock).
constexpr WORD VK_RETURN = 0x0D;     ///< Enter.
constexpr WORD VK_SHIFT = 0x10;      ///< Either Shift key.
constexpr WORD VK_CONTROL = 0x11;    ///< Either Ctrl key.
constexpr WORD VK_MENU = 0x12;       ///< Either Alt key.
constexpr WORD VK_PAUSE = 0x13;      ///< Pause.
constexpr WORD VK_CAPITAL = 0x14;    ///< Caps Lock.
constexpr WORD VK_ESCAPE = 0x1B;     ///< Escape.
constexpr WORD VK_SPACE = 0x20;      ///< The space bar.
constexpr WORD VK_PRIOR = 0x21;      ///< Page Up.
constexpr WORD VK_NEXT = 0x22;       ///< Page Down.
constexpr WORD VK_END = 0x23;        ///< End.
constexpr WORD VK_HOME = 0x24;       ///< Home.
constexpr WORD VK_LEFT = 0x25;       ///< Left arrow.
constexpr WORD VK_UP = 0x26;         ///< Up arrow.
constexpr WORD VK_RIGHT = 0x27;      ///< Right arrow.
constexpr WORD VK_DOWN = 0x28;       ///< Down arrow.
constexpr WORD VK_SELECT = 0x29;     ///< Select.
constexpr WORD VK_PRINT = 0x2A;      ///< Print.
constexpr WORD VK_SNAPSHOT = 0x2C;   ///< Print Screen.
constexpr WORD VK_INSERT = 0x2D;     ///< Insert.
constexpr WORD VK_DELETE = 0x2E;     ///< Delete.
constexpr WORD VK_HELP = 0x2F;       ///< Help.
constexpr WORD VK_LWIN = 0x5B;       ///< The left system key.
constexpr WORD VK_RWIN = 0x5C;       ///< The right system key.
constexpr WORD VK_APPS = 0x5D;       ///< The context menu key.
constexpr WORD VK_NUMPAD0 = 0x60;    ///< Keypad 0.
constexpr WORD VK_NUMPAD1 = 0x61;    ///< Keypad 1.
constexpr WORD VK_NUMPAD2 = 0x62;    ///< Keypad 2.
constexpr WORD VK_NUMPAD3 = 0x63;    ///< Keypad 3.
constexpr WORD VK_NUMPAD4 = 0x64;    ///< Keypad 4.
constexpr WORD VK_NUMPAD5 = 0x65;    ///< Keypad 5.
constexpr WORD VK_NUMPAD6 = 0x66;    ///< Keypad 6.
constexpr WORD VK_NUMPAD7 = 0x67;    ///< Keypad 7.
constexpr WORD VK_NUMPAD8 = 0x68;    ///< Keypad 8.
constexpr WORD VK_NUMPAD9 = 0x69;    ///< Keypad 9.
constexpr WORD VK_MULTIPLY = 0x6A;   ///< Keypad *.
constexpr WORD VK_ADD = 0x6B;        ///< Keypad +.
constexpr WORD VK_SEPARATOR = 0x6C;  ///< Keypad separator.
constexpr WORD VK_SUBTRACT = 0x6D;   ///< Keypad -.
constexpr WORD VK_DECIMAL = 0x6E;    ///< Keypad decimal point.
constexpr WORD VK_DIVIDE = 0x6F;     ///< Keypad /.
constexpr WORD VK_F1 = 0x70;         ///< F1.
constexpr WORD VK_F2 = 0x71;         ///< F2.
constexpr WORD VK_F3 = 0x72;         ///< F3.
constexpr WORD VK_F4 = 0x73;         ///< F4.
constexpr WORD VK_F5 = 0x74;         ///< F5.
constexpr WORD VK_F6 = 0x75;         ///< F6.
constexpr WORD VK_F7 = 0x76;         ///< F7.
constexpr WORD VK_F8 = 0x77;         ///< F8.
constexpr WORD VK_F9 = 0x78;         ///< F9.
constexpr WORD VK_F10 = 0x79;        ///< F10.
constexpr WORD VK_F11 = 0x7A;        ///< F11.
constexpr WORD VK_F12 = 0x7B;        ///< F12.
constexpr WORD VK_NUMLOCK = 0x90;    ///< Num Lock.
constexpr WORD VK_SCROLL = 0x91;     ///< Scroll Lock.
constexpr WORD VK_LSHIFT = 0xA0;     ///< Left Shift.
constexpr WORD VK_RSHIFT = 0xA1;     ///< Right Shift.
constexpr WORD VK_LCONTROL = 0xA2;   ///< Left Ctrl.
constexpr WORD VK_RCONTROL = 0xA3;   ///< Right Ctrl.
constexpr WORD VK_LMENU = 0xA4;      ///< Left Alt.
constexpr WORD VK_RMENU = 0xA5;      ///< Right Alt.
///@}

/// A mouse button.
enum TMouseButton : uint8_t {
    mbLeft,   ///< the left button
    mbRight,  ///< the right button
    mbMiddle  ///< the middle button (the wheel)
};

/// A key or mouse button held down during input, or a double click.
enum TShiftStateFlag : uint8_t {
    ssShift,   ///< a Shift key
    ssAlt,     ///< an Alt key
    ssCtrl,    ///< a Ctrl key
    ssLeft,    ///< the left mouse button
    ssRight,   ///< the right mouse button
    ssMiddle,  ///< the middle mouse button
    ssDouble   ///< the press is the second of a double click
};
/// The keys and buttons held down during input.
using TShiftState = TSet<TShiftStateFlag>;

/// The shift state the mouse-key bits (MK_...) of a mouse message stand for.
TShiftState KeysToShiftState(WPARAM keys);
/// The mouse-key bits (MK_...) of a shift state; ssDouble has none.
WPARAM ShiftStateToKeys(TShiftState shift);

}  // namespace kovo
