// SPDX-License-Identifier: MIT
/// @file
/// The message loop: input from the backend routed to controls (hit-testing, capture, double
/// clicks, focus and keys), posted messages, timers of the message system's windows, and the
/// paint cycle that draws what was invalidated. Everything runs on one thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/runtime/Component.h"
#include "host/runtime/Exceptions.h"
#include "host/ui/Messages.h"

namespace kovo {

class TControl;
class TWinControl;
class TCustomForm;

/// A window method: receives the messages of a window of the message system. A control's
/// window and a private window made with AllocateHWnd both receive messages through one.
using TWndMethod = std::function<void(TMessage& Message)>;
/// Makes a private window whose messages (posted ones, timers) go to Method.
HWND AllocateHWnd(TWndMethod Method);
/// Destroys a window made by AllocateHWnd, with its timers and queued messages.
void DeallocateHWnd(HWND Wnd);
/// True while the window exists.
bool IsWindow(HWND Wnd);
/// Delivers the message to the window at once and answers its result (0 when the window
/// does not exist).
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
/// Queues the message; the loop delivers it. False when the window does not exist.
bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
/// The default handling of a message a window method does not handle; answers 0.
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

/// Starts (or restarts) timer IDEvent of the window: WM_TIMER with WParam = IDEvent arrives
/// every Elapse milliseconds (at least 10). Answers IDEvent, or 0 when the window does not
/// exist or the platform refuses a timer.
uintptr_t SetTimer(HWND Wnd, uintptr_t IDEvent, UINT Elapse);
/// Stops timer IDEvent of the window; false when there was no such timer.
bool KillTimer(HWND Wnd, uintptr_t IDEvent);

/// Milliseconds of the backend's clock (virtual in the headless backend).
uint64_t GetTickCount();
constexpr UINT MB_OK = 0x0000;           ///< The plain warning sound.
constexpr UINT MB_ICONERROR = 0x0010;    ///< The error sound.
constexpr UINT MB_ICONWARNING = 0x0030;  ///< The warning sound.
/// Sounds the warning sound (the backend has one sound for every Type); answers true.
bool MessageBeep(UINT Type = MB_OK);

/// Fired with an exception that reached the message loop.
using TExceptionEvent = std::function<void(TObject* Sender, Exception& E)>;

/// The program's message loop, exception handler, focus and capture keeper, timer and paint
/// cycle. The program has one, Application.
class TApplication : public TComponent {
  public:
    /// The application; the program has one, Application.
    TApplication();
    ~TApplication() override;

    /// Shows the main form and runs the loop until Terminate or the main form closes.
    void Run();
    /// Delivers every pending input event, posted message and due timer, then paints what is
    /// invalid. Returns when nothing is left. An exception thrown by a handler goes to
    /// HandleException and the loop goes on.
    void ProcessMessages();
    /// Waits for one event (or the next timer) and processes it.
    void HandleMessage();
    /// Asks Run to end after the current message.
    void Terminate() { FTerminated = true; }
    /// True once Terminate was called (until Run starts again or ResetTerminated).
    bool Terminated() const { return FTerminated; }
    /// Clears Terminated.
    void ResetTerminated() { FTerminated = false; }

    /// Hands the exception being handled (call it inside a catch block) to OnException, or
    /// writes its message to standard error. The program goes on. EAbort is dropped
    /// silently; other exceptions are wrapped in Exception.
    void HandleException(TObject* Sender);
    /// Writes the exception's message to standard error.
    void ShowException(const std::exception& E);
    TExceptionEvent OnException;  ///< Fired by HandleException; replaces ShowException.

    /// The main form: the first form shown, unless set; closing it ends Run.
    TCustomForm* MainForm() const { return FMainForm; }
    /// Sets MainForm.
    void SetMainForm(TCustomForm* Form) { FMainForm = Form; }
    /// The program's title; default empty.
    const std::string& Title() const { return FTitle; }
    /// Sets Title.
    void SetTitle(const std::string& Value) { FTitle = Value; }

    /// @name Input
    /// Input, in client coordinates of the top-level control Root (a form, or a control
    /// without parent). The backends and the tests' input helpers call these; the events are
    /// queued and delivered by ProcessMessages exactly as real input is.
    ///@{
    /// A mouse button pressed (Down) or released at (X, Y).
    void InputMouseButton(TControl* Root, TMouseButton Button, bool Down, int X, int Y,
                          TShiftState Shift);
    /// The mouse moved to (X, Y).
    void InputMouseMove(TControl* Root, int X, int Y, TShiftState Shift);
    /// The wheel turned by Delta (WHEEL_DELTA per notch) at (X, Y).
    void InputMouseWheel(TControl* Root, int X, int Y, int Delta, TShiftState Shift);
    /// The mouse left Root.
    void InputMouseLeave(TControl* Root);
    /// The virtual key Key pressed (Down) or released.
    void InputKey(TControl* Root, WORD Key, bool Down, TShiftState Shift);
    /// Text typed, as UTF-8; each code point becomes a character message.
    void InputText(TControl* Root, const std::string& Utf8);
    ///@}

    /// The control that has the mouse captured; nullptr for none.
    TControl* CaptureControl() const { return FCapture; }
    /// Gives Control the mouse capture (nullptr releases it).
    void SetCaptureControl(TControl* Control) { FCapture = Control; }
    /// The control under the mouse; nullptr for none.
    TControl* HoverControl() const { return FHover; }
    /// Shows the cursor the rule gives: the screen's cursor when it is not crDefault,
    /// otherwise the hovered control's. Called when either changes.
    void UpdateCursor();
    /// The focused control of a top-level control; nullptr for none.
    TWinControl* FocusedControl(TControl* Root) const;
    /// The top-level control that has the keyboard (the active form).
    TControl* ActiveRoot() const { return FActiveRoot; }
    /// Sets ActiveRoot.
    void SetActiveRoot(TControl* Root) { FActiveRoot = Root; }

    /// Marks the rectangle R of Root's picture (root coordinates) for repainting.
    void InvalidateRoot(TControl* Root, const TRect& R);
    /// Paints every marked area of every root now.
    void PaintPending();
    /// Paints the marked area of Root now.
    void PaintRoot(TControl* Root);
    /// True while some area is marked for repainting.
    bool PaintIsPending() const { return !FDirty.empty(); }
    /// The root's picture changed outside the paint cycle (a direct Paint); show it.
    void SurfaceChanged(TControl* Root);

    /// Time until the next timer is due (ms), -1 without timers.
    int NextTimerDelay();
    /// Delivers WM_TIMER for every timer due at the backend clock's current time.
    void FireDueTimers();

    /// Forgets every reference to a control that is being destroyed.
    void ControlDestroying(TControl* Control);
    /// Makes Control the focused control of Root (nullptr for none) and Root the active
    /// root, sending the focus messages.
    void SetFocusedControl(TControl* Root, TWinControl* Control);

    /// @name Handle registry
    /// The handle registry (used by AllocateHWnd and the windowed controls).
    ///@{
    /// Makes a window whose messages go to Method; answers its handle.
    HWND RegisterWindow(TWndMethod Method);
    /// Forgets the window with its timers and queued messages.
    void UnregisterWindow(HWND Wnd);
    /// True while the window exists.
    bool WindowExists(HWND Wnd) const { return FWindows.count(Wnd) != 0; }
    /// Delivers Message at once; answers its result (0 for a missing window).
    LRESULT Send(HWND Wnd, TMessage& Message);
    /// Queues Message; false for a missing window.
    bool Post(HWND Wnd, const TMessage& Message);
    /// Starts or restarts a timer (SetTimer).
    uintptr_t StartTimer(HWND Wnd, uintptr_t Id, UINT Elapse);
    /// Stops a timer (KillTimer).
    bool StopTimer(HWND Wnd, uintptr_t Id);
    ///@}

  private:
    struct TInputEvent {
        enum Kind { MouseButton, MouseMove, MouseWheel, MouseLeave, Key, Text } kind;
        TControl* root;
        TMouseButton button;
        bool down;
        int x, y, delta;
        TShiftState shift;
        WORD key;
        std::string text;
    };
    struct TPosted {
        HWND wnd;
        TMessage msg;
    };
    struct TTimer {
        HWND wnd;
        uintptr_t id;
        UINT interval;
        uint64_t due;
        uint64_t serial;  // keeps timers due at the same time in the order they were set
    };
    struct TClickMemory {
        TControl* control = nullptr;
        TMouseButton button = mbLeft;
        uint64_t time = 0;
        int x = 0, y = 0;
    };

    void Deliver(const TInputEvent& E);
    void DeliverMouseButton(const TInputEvent& E);
    void DeliverMouseMove(const TInputEvent& E);
    void DeliverKey(const TInputEvent& E);
    void DeliverText(const TInputEvent& E);
    void UpdateHover(TControl* Root, int X, int Y);
    TControl* HitTest(TControl* Root, int X, int Y) const;
    TWinControl* KeyTarget(TControl* Root) const;
    void Guarded(TObject* Sender, const std::function<void()>& Work);

    bool FTerminated = false;
    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    std::deque<TInputEvent> FInput;
    std::deque<TPosted> FPosted;
    std::vector<TTimer> FTimers;
    uint64_t FTimerSerial = 0;
    std::map<HWND, TWndMethod> FWindows;
    HWND FNextHandle = 0x1000;
    std::map<TControl*, TRect> FDirty;  // per root, the bounding box of what is marked
    std::map<TControl*, TWinControl*> FFocus;
    TControl* FCapture = nullptr;
    TMouseButton FCaptureButton = mbLeft;
    TControl* FHover = nullptr;
    TControl* FActiveRoot = nullptr;
    TClickMemory FLastClick;
    bool FPainting = false;
};

/// The program's application; lives as long as the program.
extern TApplication* Application;

/// Milliseconds within which a second click counts as a double click.
constexpr int DoubleClickTime = 500;
/// Pixels a second click may be away from the first and still make a double click.
constexpr int DoubleClickDistance = 4;

}  // namespace kovo
