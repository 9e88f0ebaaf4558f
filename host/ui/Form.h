// SPDX-License-Identifier: MIT
/// @file
/// TForm: a top-level window with a caption that owns one picture (its frame buffer), shows
/// itself through the backend and runs modal loops; TScreen: the desktop.
#pragma once

#include <functional>
#include <vector>

#include "host/ui/WinControl.h"

namespace kovo {

/// How a modal form was closed: one of the mr constants below; any other value set by the
/// program ends the modal loop as well.
using TModalResult = int;
constexpr TModalResult mrNone = 0;       ///< not closed yet: the modal loop goes on
constexpr TModalResult mrOk = 1;         ///< closed by OK
constexpr TModalResult mrCancel = 2;     ///< cancelled, also when closed without a result
constexpr TModalResult mrAbort = 3;      ///< closed by Abort
constexpr TModalResult mrRetry = 4;      ///< closed by Retry
constexpr TModalResult mrIgnore = 5;     ///< closed by Ignore
constexpr TModalResult mrYes = 6;        ///< closed by Yes
constexpr TModalResult mrNo = 7;         ///< closed by No
constexpr TModalResult mrClose = 8;      ///< closed by Close
constexpr TModalResult mrAll = 12;       ///< closed by All
constexpr TModalResult mrNoToAll = 13;   ///< closed by No to all
constexpr TModalResult mrYesToAll = 14;  ///< closed by Yes to all

/// Where a form appears when shown.
enum TPosition : uint8_t {
    poDesigned,         ///< at its Left and Top; the default
    poDefault,          ///< at its Left and Top
    poDefaultPosOnly,   ///< at its Left and Top
    poDefaultSizeOnly,  ///< at its Left and Top
    poScreenCenter,     ///< centred on the screen
    poDesktopCenter,    ///< centred on the screen
    poMainFormCenter,   ///< centred on the screen
    poOwnerFormCenter   ///< centred on the screen
};

/// What Close does after OnClose.
enum TCloseAction : uint8_t {
    caNone,     ///< nothing: the form stays open
    caHide,     ///< hides the form; the default
    caFree,     ///< hides the form (the program frees it)
    caMinimize  ///< hides the form
};
/// Fired by Close; the handler may change Action (caHide when called).
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
/// Fired by Close first; setting CanClose to false keeps the form open.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

/// A top-level window: owns the picture its controls draw into, shows itself through the
/// backend, keeps the focused control and runs modal loops. Hidden at first, 400 x 300 at
/// (0, 0), coloured clBtnFace.
class TCustomForm : public TWinControl {
  public:
    /// A hidden form, 400 x 300 at (0, 0), listed in Screen's forms.
    explicit TCustomForm(TComponent* AOwner);
    /// Fires OnDestroy (errors go to the application's handler) and leaves the screen.
    ~TCustomForm() override;

    /// The window border; default bsSizeable (only sizeable borders let the user resize).
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    /// Sets BorderStyle; a shown window follows at once.
    void SetBorderStyle(TBorderStyle Value);
    /// Where the form appears when shown; default poDesigned.
    TPosition Position() const { return FPosition; }
    /// Sets Position; takes effect at the next Show.
    void SetPosition(TPosition Value) { FPosition = Value; }
    /// True lets the form see key messages before the focused control; default false.
    bool KeyPreview() const { return FKeyPreview; }
    /// Sets KeyPreview.
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    /// The control that has the form's focus; nullptr for none.
    TWinControl* ActiveControl() const;
    /// Gives Control the form's focus (focusing it at once when possible); a control outside
    /// the form is ignored, nullptr takes the focus away.
    void SetActiveControl(TWinControl* Control);

    /// Shows the form (a window on the desktop with the SDL2 backend).
    void Show();
    /// Shows the form (placed by Position, made the main form if there is none yet, the
    /// first tab stop focused, OnShow fired) or hides it (OnHide fired).
    void SetVisible(bool Value) override;
    /// Asks OnCloseQuery, then OnClose; unless refused or caNone, hides the form (a modal
    /// form ends its loop with mrCancel when no result is set). Closing the main form
    /// terminates the application.
    void Close();
    /// Shows the form and runs a modal loop until ModalResult is set or the form is hidden;
    /// answers ModalResult (mrCancel if none). The form is hidden again at the end. Raises
    /// EInvalidOperation when the form is already modal.
    virtual TModalResult ShowModal();
    /// The result of the modal loop; setting one other than mrNone ends it.
    TModalResult ModalResult() const { return FModalResult; }
    /// Sets ModalResult.
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    /// True while the form runs a modal loop.
    bool Modal() const { return FModal; }

    /// Sets the caption; a shown window follows at once.
    void SetText(const std::string& Value) override;
    /// Moves and sizes the form; a shown window follows at once.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnShow;            ///< Fired when the form is shown.
    TNotifyEvent OnHide;            ///< Fired when the form is hidden.
    TCloseEvent OnClose;            ///< Fired by Close after OnCloseQuery agreed.
    TCloseQueryEvent OnCloseQuery;  ///< Fired by Close first; may refuse.
    TNotifyEvent OnCreate;          ///< For the program's own use; the form does not fire it.
    TNotifyEvent OnDestroy;         ///< Fired when the form is destroyed.

  protected:
    /// Fires OnCloseQuery; answers whether the form may close.
    virtual bool CloseQuery();
    /// Fires OnShow.
    virtual void DoShow();
    /// Fires OnHide.
    virtual void DoHide();
    /// Fires OnKeyDown.
    void KeyDown(WORD& Key, TShiftState Shift) override;

  private:
    friend class TApplication;
    TBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    bool FKeyPreview = false;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FShownOnBackend = false;
};

/// The form programs create and fill with controls.
class TForm : public TCustomForm {
  public:
    /// A hidden form, 400 x 300 at (0, 0).
    explicit TForm(TComponent* AOwner);
};

/// The desktop: its size, the forms in existence, the active form and a pointer shape
/// for the whole program.
class TScreen : public TComponent {
  public:
    /// The screen; the program has one, Screen.
    TScreen();
    /// The cursor shown everywhere while it is not crDefault (crHourGlass during long work).
    TCursor Cursor() const { return FCursor; }
    /// Sets Cursor; the pointer changes at once.
    void SetCursor(TCursor Value);
    /// Width of the screen in pixels, as the backend reports it.
    int Width() const;
    /// Height of the screen in pixels, as the backend reports it.
    int Height() const;
    /// Number of forms in existence.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    /// Form Index, 0..FormCount()-1, in order of creation; nullptr out of range.
    TCustomForm* Forms(int Index) const;
    /// The form that takes input now; nullptr for none.
    TCustomForm* ActiveForm() const;
    /// The focused control of the active form; nullptr for none.
    TWinControl* ActiveControl() const;

  private:
    friend class TCustomForm;
    TCursor FCursor = crDefault;
    std::vector<TCustomForm*> FForms;
};

/// The program's screen; lives as long as the program.
extern TScreen* Screen;

}  // namespace kovo
