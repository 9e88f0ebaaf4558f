// SPDX-License-Identifier: MIT
/// @file
/// The headless backend: no display, a virtual clock that tests advance, injected input, and
/// modal loops played by a handler the program installs. The functions in namespace Headless
/// are the tests' hands and eyes.
#pragma once

#include <functional>
#include <string>

#include "host/ui/Messages.h"
#include "host/graphics/Surface.h"
#include "host/platform/Backend.h"

namespace kovo {

class TControl;

/// The headless backend: a virtual clock, counters of beeps and presents, a clipboard in
/// memory and modal loops handed to FModalHandler. Its fields are public for the tests.
class THeadlessBackend : public TBackend {
  public:
    /// The virtual clock (FNow); it moves only when advanced.
    uint64_t TickCount() override { return FNow; }
    /// With Wait lets TimeoutMs pass on the virtual clock (a negative timeout ends the
    /// application: nothing could ever arrive); without Wait does nothing.
    void PumpEvents(bool Wait, int TimeoutMs) override;
    /// Nothing to show without a display.
    void FormShown(TCustomForm*) override {}
    /// Nothing to hide without a display.
    void FormHidden(TCustomForm*) override {}
    /// Nothing to update without a display.
    void FormChanged(TCustomForm*) override {}
    /// Nothing to release without a display.
    void FormDestroyed(TCustomForm*) override {}
    /// Counts the presents (FPresents).
    void Present(TCustomForm*) override { ++FPresents; }
    /// The form's Left and Top.
    TPoint FormOrigin(TCustomForm* Form) override;
    /// Unless Done already, hands Subject to FModalHandler and runs the message loop once;
    /// without a handler returns at once.
    void ModalLoop(TObject* Subject, const std::function<bool()>& Done) override;
    /// False while FTimersRefused.
    bool TimerAvailable() override { return !FTimersRefused; }
    /// Counts the beeps (FBeeps).
    void Beep() override { ++FBeeps; }
    /// Records the cursor (FCursor).
    void SetCursorShape(int Cursor) override { FCursor = Cursor; }
    /// A screen of 1920 x 1080 pixels.
    TSize ScreenSize() override { return TSize{1920, 1080}; }
    /// The clipboard's text, kept in memory.
    std::string ClipboardText() override { return FClipboard; }
    /// Whether the clipboard holds text.
    bool ClipboardHasText() override { return FClipboardHasText; }
    /// Puts Text on the clipboard.
    void SetClipboardText(const std::string& Text) override {
        FClipboard = Text;
        FClipboardHasText = true;
    }
    /// Empties the clipboard.
    void ClearClipboard() override {
        FClipboard.clear();
        FClipboardHasText = false;
    }

    uint64_t FNow = 0;                                    ///< the virtual clock in milliseconds
    bool FTimersRefused = false;                          ///< refuse new timers
    int FBeeps = 0;                                       ///< beeps since the last reset
    int FPresents = 0;                                    ///< presents so far
    int FCursor = 0;                                      ///< the cursor last set
    std::string FClipboard;                               ///< the clipboard's text
    bool FClipboardHasText = false;                       ///< whether the clipboard holds text
    std::function<void(TObject* Subject)> FModalHandler;  ///< plays the user's part in modal loops
};

/// The tests' hands and eyes on the headless backend.
namespace Headless {

/// The headless backend, installed as the backend in use when it is not already.
THeadlessBackend& Instance();

///@{
/// The virtual clock. Advance moves it forward, firing every timer at its due time in order,
/// and runs the message loop after each tick and at the end.
uint64_t Now();
void Advance(int Milliseconds);
///@}

/// Plays the user's part in modal loops (a modal form, a popup menu, a drop-down list, a
/// dialog): the handler gets the subject, acts on it (clicks, keys, ModalResult) and returns.
/// Without a handler modal loops end at once, as cancelled.
void SetModalHandler(std::function<void(TObject* Subject)> Handler);
/// Makes SetTimer refuse (answer 0) while on.
void SetTimersRefused(bool Refused);
/// The number of beeps since the last ResetBeeps.
int BeepCount();
/// Sets the beep count to 0.
void ResetBeeps();
/// The mouse cursor last set.
int CursorShape();

///@{
/// Input at a point of a control's client area, delivered through the top-level control's
/// routing exactly as real input: hit-testing, capture, double clicks (two presses within
/// the double-click time of the clock, which stands still unless advanced), focus and keys.
/// Each call runs the message loop afterwards.
void MouseDown(TControl* C, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
void MouseUp(TControl* C, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
void MouseMove(TControl* C, int X, int Y, TShiftState Shift = {});
void Click(TControl* C, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
void DoubleClick(TControl* C, int X, int Y, TShiftState Shift = {});
void Wheel(TControl* C, int X, int Y, int Delta, TShiftState Shift = {});
void MouseLeave(TControl* C);
///@}
///@{
/// Keys go to the focused control of C's top-level control (C itself when nothing has focus
/// and C is that top-level control); while popup windows are open they go to the topmost
/// popup instead, and a mouse press outside every open popup closes them and goes nowhere.
void KeyDown(TControl* C, WORD Key, TShiftState Shift = {});
void KeyUp(TControl* C, WORD Key, TShiftState Shift = {});
void PressKey(TControl* C, WORD Key, TShiftState Shift = {});
///@}
/// Characters as a keyboard's text input gives them (each one a WM_CHAR).
void TypeText(TControl* C, const std::string& Utf8);

/// Paints what is pending and answers a copy of the control's pixels.
TSurface Capture(TControl* C);
/// The colour of a pixel of the control, after painting what is pending.
TColor PixelAt(TControl* C, int X, int Y);
/// Writes the control's pixels to a PNG file (after painting what is pending).
void SavePng(TControl* C, const std::string& Path);

}  // namespace Headless

}  // namespace kovo
