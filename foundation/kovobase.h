// SPDX-License-Identifier: MIT
/// @file
/// The frame every component of the package shares: the shared enumerations, the error
/// classes and their one message form, the line colours and the colour-scheme rule, frame
/// widths, the visual-style colour lookups, paint suppression, the copy convention and the
/// hidden-window timer used by the timer components.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/ui/Application.h"
#include "host/graphics/Colors.h"
#include "host/runtime/Component.h"
#include "host/ui/Control.h"
#include "host/runtime/Exceptions.h"
#include "host/ui/Messages.h"
#include "host/graphics/StyleServices.h"

/// Every public name of the package and of its toolkit.
namespace kovo {

// ---------------------------------------------------------------------------------------
// Shared enumerations (one byte each)

/// Which colours a component's bevels, frames and separators take.
enum TColorScheme : uint8_t {
    csFixed,  ///< fixed grey and white, whatever the desktop's colours
    csSystem  ///< the desktop's button shadow and highlight colours
};

/// The look of a frame drawn by DrawFrame.
enum TFrameStyle : uint8_t {
    fsNone,    ///< no frame (0 pixels)
    fsSingle,  ///< a single black line (1 pixel)
    fsSunken,  ///< a bevel that looks pressed in (1 pixel)
    fsRaised,  ///< a bevel that looks raised (1 pixel)
    fsRidge,   ///< a raised double line (2 pixels)
    fsGroove   ///< an engraved double line (2 pixels)
};

/// Decimal separator accepted and produced by numeric entry and display.
enum TDecPSep : uint8_t {
    dpSystem,  ///< the separator of the system's number format
    dpPoint,   ///< always a point
    dpComma,   ///< always a comma
    dpBoth     ///< a point or a comma, whichever is typed
};

/// The language of a component's own texts (day and month names, captions).
enum TLanguage : uint8_t {
    lgNeutral,  ///< no language: captions are short codes such as "H01"
    lgEnglish,  ///< English
    lgGerman,   ///< German
    lgFrench,   ///< French
    lgSpanish   ///< Spanish
};
/// The number of values of TLanguage.
constexpr int LanguageCount = 5;

/// Growth direction of a bar.
enum TDirection : uint8_t {
    drUp,    ///< from the bottom edge upwards
    drDown,  ///< from the top edge downwards
    drLeft,  ///< from the right edge to the left
    drRight  ///< from the left edge to the right
};

/// How a control is laid out.
enum TOrientation : uint8_t {
    orVertical,   ///< top to bottom
    orHorizontal  ///< left to right
};

/// How a background image fills an area.
enum TBkgFill : uint8_t {
    bfPlain,    ///< drawn once at its own size in the top left corner, on white
    bfStretch,  ///< stretched to the whole area
    bfTile      ///< repeated side by side from the top left corner
};

/// The part of a control under the mouse (FMouseAreaCode).
enum TMouseAreaCode : uint8_t {
    macLeft,   ///< left of the value box (the left text)
    macValue,  ///< the value box
    macRight   ///< right of the value box (the right text)
};

// ---------------------------------------------------------------------------------------
// Errors

/// `Component "<Name>": <Reason>`, the one form of every message the package raises.
std::string KovoErrorMessage(const std::string& ComponentName, const std::string& Reason);

/// The base of every error the package's components raise; each unit has its own class
/// derived from it. Message() reads `Component "<Name>": <Reason>`.
class EKovoError : public Exception {
  public:
    /// An error with a ready message, taken as it is.
    using Exception::Exception;
    /// The message of Component (its Name; an empty name for nullptr) and Reason.
    EKovoError(const TComponent* Component, const std::string& Reason);
};

/// Declares a unit's error class Name: an EKovoError with the same constructors.
#define KOVO_UNIT_ERROR(Name)         \
    class Name : public EKovoError {  \
      public:                         \
        using EKovoError::EKovoError; \
    };

/// Errors of the numeric entry fields (a value outside the range, an unreadable number).
KOVO_UNIT_ERROR(EKovoNumIO2Error)
/// Errors of the report list's data (columns, rows, reading and writing).
KOVO_UNIT_ERROR(EKovoRLDataError)
/// Errors of the report list view.
KOVO_UNIT_ERROR(EKovoRepListError)
/// Errors of the numeric table editor.
KOVO_UNIT_ERROR(EKovoNTabedError)
/// Errors of the dot-matrix label (its bit font).
KOVO_UNIT_ERROR(EKovoRasterLabError)
/// Errors of the repeating speed button (no timer).
KOVO_UNIT_ERROR(EKovoRepSpeedButton)
/// Errors of the progress bar (no timer).
KOVO_UNIT_ERROR(EKovoProgBar)

#undef KOVO_UNIT_ERROR

/// Raises the unit's class E with the message of Component and Reason.
template <class E>
[[noreturn]] void RaiseKovoError(const TComponent* Component, const std::string& Reason) {
    throw E(Component, Reason);
}
/// A routine that raises a unit's error class, such as RaiseKovoError<EKovoProgBar>.
using TKovoErrorRaiser = void (*)(const TComponent* Component, const std::string& Reason);

/// The reason given when the system refuses a timer.
inline constexpr const char* ReasonNoTimer = "no timer available";
/// The reason given when memory for a component's data cannot be had.
inline constexpr const char* ReasonNoHeap = "not enough memory on heap";

// ---------------------------------------------------------------------------------------
// Line colours and the colour scheme

/// The three line colours a component with a ColorScheme property paints its bevels,
/// frames and separators with, next to the scheme they follow.
struct TLineColors {
    TColorScheme FColorScheme = csFixed;  ///< the scheme the lines follow; default csFixed
    TColor FColBlackLine = clBlack;       ///< always black
    TColor FColGrayLine = clGray;         ///< shadow line (clBtnShadow under csSystem)
    TColor FColWhiteLine = clWhite;       ///< light line (clBtnHighlight under csSystem)

    /// The colour-scheme setter rule: an equal value changes nothing and answers false;
    /// otherwise the scheme is stored, the shadow and light lines follow it (every ordinal
    /// but csFixed counts as csSystem) and the answer is true, so the caller redraws.
    bool SetColorScheme(TColorScheme Value);
};

// ---------------------------------------------------------------------------------------
// Frames

/// Pixels a frame of this style takes from each edge (0 for an ordinal above fsGroove).
int FrameWidth(TFrameStyle Style);

/// The four bevel colours handed to DrawFrame.
struct TBevelColors {
    TColor Light = clWhite;       ///< outer light edge of a raised bevel
    TColor Highlight = clSilver;  ///< inner light edge
    TColor Shadow = clGray;       ///< inner shadow edge
    TColor Dark = clBlack;        ///< outer shadow edge
};

// ---------------------------------------------------------------------------------------
// Visual styles

/// True when the style service is on and Elements contains Element.
bool StyleActive(TStyleElements Elements, TStyleElement Element);
/// A background: the style's colour when seClient is active, else Own.
TColor StyledColor(TStyleElements Elements, TColor Own, TStyleColor StyleColor);
/// A text colour: the style's font colour when seFont is active, else Own.
TColor StyledFontColor(TStyleElements Elements, TColor Own, TStyleFont StyleFont);
/// The bevel colours for DrawFrame: the style's cl3DLight, clBtnHighlight, clBtnShadow and
/// cl3DDkShadow when Element is active, else clWhite, clSilver, clGray and clBlack.
TBevelColors StyledBevelColors(TStyleElements Elements, TStyleElement Element = seClient);

// ---------------------------------------------------------------------------------------
// Paint suppression

/// A batch operation: painting is suppressed for the scope's life, and at its end the
/// component's own SetSuppressPaint gets the saved value back, which paints once when
/// painting was enabled before.
class TPaintBatch {
  public:
    /// Saves SuppressPaintField and sets it; SetSuppressPaint restores it at the end.
    TPaintBatch(bool& SuppressPaintField, std::function<void(bool)> SetSuppressPaint)
        : FField(SuppressPaintField),
          FSaved(SuppressPaintField),
          FRestore(std::move(SetSuppressPaint)) {
        FField = true;
    }
    /// Hands the saved value to SetSuppressPaint (which may paint, and may throw).
    ~TPaintBatch() noexcept(false) {
        if (FRestore) FRestore(FSaved);
    }
    TPaintBatch(const TPaintBatch&) = delete;
    TPaintBatch& operator=(const TPaintBatch&) = delete;

  private:
    bool& FField;
    bool FSaved;
    std::function<void(bool)> FRestore;
};

// ---------------------------------------------------------------------------------------
// Setter shape

/// The first steps of every property setter: an unchanged value does nothing (answers
/// false), a new one is stored (answers true) and the caller redraws and notifies.
template <class T>
bool Store(T& Field, const T& Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

// ---------------------------------------------------------------------------------------
// Copy convention

/// AssignTo's test: when Dest is a T, Dest->Assign(Self) and true; otherwise false and the
/// caller goes on with the inherited AssignTo.
template <class T>
bool AssignToSameClass(T* Self, TPersistent* Dest) {
    if (auto* same = dynamic_cast<T*>(Dest)) {
        same->Assign(Self);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Hidden-window timer

/// The private message window and its timer 1, shared by the components that act
/// periodically. A tick calls DoTimer inside an exception guard: what escapes goes to
/// Application->HandleException(Owner) and the timer keeps running. With a start interval
/// the first tick comes after it (InitTimer) and the following ones after the repeat
/// interval: the first tick switches to the repeat phase before DoTimer runs.
class TKovoTimer {
  public:
    /// A stopped, disabled timer with its own message window. Raise reports a refused
    /// timer in the unit's exception class (RaiseKovoError<E>); the intervals are taken
    /// as given (milliseconds).
    TKovoTimer(TComponent* Owner, TKovoErrorRaiser Raise, std::function<void()> DoTimer,
               int RepeatInterval, int StartInterval = 0);
    /// Kills the timer and frees the message window.
    ~TKovoTimer();
    TKovoTimer(const TKovoTimer&) = delete;
    TKovoTimer& operator=(const TKovoTimer&) = delete;

    /// Kills timer 1; starts it with the repeat interval when that is above 0 and the timer
    /// is enabled; clears the start flag. A refused timer raises "no timer available".
    void UpdateTimer();
    /// The same with the start interval; sets the start flag.
    void InitTimer();
    /// Kills timer 1 (the enabled flag stays as it is).
    void KillTimer();

    /// The component's timer-enabled flag; default false.
    bool Enabled() const { return FEnabled; }
    /// Only stores the flag; the component decides when to (re)start.
    void SetEnabled(bool Value) { FEnabled = Value; }

    /// The repeat interval in milliseconds.
    int Interval() const { return FInterval; }
    /// The interval before the first tick after InitTimer, in milliseconds.
    int StartInterval() const { return FStartInterval; }
    /// Interval setters: values below 10 become 10; an equal value answers false and does
    /// nothing; otherwise the value is stored and, unless the owner is being designed, the
    /// timer restarts (UpdateTimer for the repeat interval, InitTimer for the start
    /// interval). Restart is false: only store.
    bool SetInterval(int Value, bool Restart = true);
    /// Sets the start interval by the same rule as SetInterval, restarting with InitTimer.
    bool SetStartInterval(int Value, bool Restart = true);

    /// True between InitTimer and the first tick (or the next UpdateTimer).
    bool IsStart() const { return FIsStart; }
    /// True while timer 1 is set.
    bool Running() const { return FRunning; }
    /// The private message window that receives the ticks.
    HWND Handle() const { return FWindow; }
    /// The private window's message handler.
    void WndProc(TMessage& Message);

    /// The shortest interval in milliseconds; shorter ones are raised to it.
    static constexpr int MinInterval = 10;
    /// The identifier of the timer on the private window.
    static constexpr uintptr_t TimerId = 1;

  private:
    bool Designing() const;
    void Start(int Interval);

    TComponent* FOwner;              // Sender of HandleException, Name of messages
    TKovoErrorRaiser FRaise;         // the unit's exception class
    std::function<void()> FDoTimer;  // one tick of the component
    HWND FWindow = 0;                // the private message window
    int FInterval;                   // repeat interval, milliseconds
    int FStartInterval;              // start interval, milliseconds
    bool FEnabled = false;           // the component's timer-enabled flag
    bool FIsStart = false;           // start phase
    bool FRunning = false;           // timer 1 is set
};

}  // namespace kovo
