// SPDX-License-Identifier: MIT
/// @file
/// TControl: a rectangle on a parent that can be shown, enabled, coloured, painted and
/// clicked. Every message reaches a control through its WndProc; Dispatch turns the message
/// numbers into the virtual handlers (MouseDown, Click, CMMouseEnter, ...).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/graphics/Colors.h"
#include "host/runtime/Component.h"
#include "host/graphics/Font.h"
#include "host/ui/Messages.h"
#include "host/graphics/Surface.h"
#include "host/runtime/Types.h"

namespace kovo {

class TWinControl;
class TCanvas;
class TPopupMenu;

/// Where a control docks in its parent's client area. The parent lays out docked children in
/// the order top, bottom, left, right, and gives the client one the rest.
enum TAlign : uint8_t {
    alNone,    ///< placed by its bounds and Anchors; the default
    alTop,     ///< full width along the top edge, own height
    alBottom,  ///< full width along the bottom edge, own height
    alLeft,    ///< full height along the left edge, own width
    alRight,   ///< full height along the right edge, own width
    alClient,  ///< the area the other docked children leave
    alCustom   ///< neither docked nor anchored by the base layout (for AlignControls overrides)
};

/// Horizontal placement of text in a control.
enum TAlignment : uint8_t {
    taLeftJustify,   ///< at the left edge
    taRightJustify,  ///< at the right edge
    taCenter         ///< centred
};
/// Vertical placement of text in a control.
enum TVerticalAlignment : uint8_t {
    taAlignTop,       ///< at the top edge
    taAlignBottom,    ///< at the bottom edge
    taVerticalCenter  ///< centred
};
/// Vertical placement of a label's text (its Layout).
enum TTextLayout : uint8_t {
    tlTop,     ///< at the top edge
    tlCenter,  ///< centred
    tlBottom   ///< at the bottom edge
};

/// An edge of the parent a control keeps its distance to when the parent is resized.
enum TAnchorKind : uint8_t {
    akLeft,   ///< keeps its distance to the left edge
    akTop,    ///< keeps its distance to the top edge
    akRight,  ///< keeps its distance to the right edge
    akBottom  ///< keeps its distance to the bottom edge
};
/// The anchored edges. Both edges of a direction stretch the control; one edge moves it with
/// that edge; neither keeps it centred in the space it had.
using TAnchors = TSet<TAnchorKind>;

/// A part of a control that may take its colours from the visual style.
enum TStyleElement : uint8_t {
    seFont,    ///< the text colour
    seClient,  ///< the client area's colour
    seBorder   ///< the border
};
/// The parts styled by the visual style; all by default.
using TStyleElements = TSet<TStyleElement>;

/// What a kind of control is and does; set by its constructor. Flags the host does not act
/// on are kept for programs that test them.
enum TControlStyleFlag : uint8_t {
    csAcceptsControls,    ///< may hold child controls (forms)
    csCaptureMouse,       ///< holds the mouse from a button press until its release
    csDesignInteractive,  ///< takes right clicks while designed (not used by the host)
    csClickEvents,        ///< a left press and release on it fire Click
    csFramed,             ///< has a frame (not used by the host)
    csSetCaption,         ///< takes its name as caption when named (not used by the host)
    csOpaque,             ///< paints its whole area: the background is not erased first
    csDoubleClicks,       ///< takes double clicks (the host sends them to every control)
    csFixedWidth,         ///< its width is not changed by scaling (not used by the host)
    csFixedHeight,        ///< its height is not changed by scaling (not used by the host)
    csNoDesignVisible,    ///< hidden while designed (not used by the host)
    csReplicatable,       ///< may be painted as a copy (not used by the host)
    csNoStdEvents,        ///< mouse and key messages fire no events (not used by the host)
    csParentBackground,   ///< shows its parent's background (not used by the host)
};
/// The style flags of a control; by default csCaptureMouse, csClickEvents, csSetCaption and
/// csDoubleClicks.
using TControlStyle = TSet<TControlStyleFlag>;

/// Passing conditions of a control, kept while they last.
enum TControlStateFlag : uint8_t {
    csLButtonDown,       ///< the left button was pressed on it and is still down
    csClicked,           ///< a left press that may become a click
    csPalette,           ///< uses a palette (not used by the host)
    csReadingState,      ///< its state is being read from a stream (not used by the host)
    csFocusing,          ///< the focus is moving to it (not used by the host)
    csCreating,          ///< its window is being created
    csPaintCopy,         ///< being painted as a copy (not used by the host)
    csCustomPaint,       ///< paints itself in a custom way (not used by the host)
    csDestroyingHandle,  ///< its window is being destroyed
};
/// The state flags of a control; empty by default.
using TControlState = TSet<TControlStateFlag>;

/// The shape of the mouse pointer: one of the cr constants below.
using TCursor = int;
constexpr TCursor crDefault = 0;      ///< a control: the arrow; the screen: each control's own
constexpr TCursor crNone = -1;        ///< no shape of its own (shown as the arrow)
constexpr TCursor crArrow = -2;       ///< the arrow
constexpr TCursor crCross = -3;       ///< a cross hair
constexpr TCursor crIBeam = -4;       ///< the text cursor
constexpr TCursor crSizeNESW = -6;    ///< diagonal resize, up-right to down-left
constexpr TCursor crSizeNS = -7;      ///< vertical resize
constexpr TCursor crSizeNWSE = -8;    ///< diagonal resize, up-left to down-right
constexpr TCursor crSizeWE = -9;      ///< horizontal resize
constexpr TCursor crUpArrow = -10;    ///< an upward arrow (shown as the arrow)
constexpr TCursor crHourGlass = -11;  ///< busy
constexpr TCursor crDrag = -12;       ///< dragging (shown as the arrow)
constexpr TCursor crNoDrop = -13;     ///< cannot drop here
constexpr TCursor crHSplit = -14;     ///< a splitter moved sideways
constexpr TCursor crVSplit = -15;     ///< a splitter moved up or down
constexpr TCursor crNo = -18;         ///< not allowed
constexpr TCursor crAppStart = -19;   ///< the arrow with a busy sign
constexpr TCursor crHelp = -20;       ///< help (shown as the arrow)
constexpr TCursor crHandPoint = -21;  ///< a pointing hand
constexpr TCursor crSizeAll = -22;    ///< move in any direction

/// Fired on a mouse button press or release at (X, Y), client coordinates.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// Fired when the mouse moves to (X, Y), client coordinates.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
/// Fired when the wheel turns by WheelDelta (WHEEL_DELTA per notch, positive away from the
/// user) with the pointer at MousePos (screen); setting Handled stops further handling.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
/// Fired when the wheel turns one way, unless OnMouseWheel handled it; setting Handled
/// stops further handling.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

/// The wheel turn of one notch.
constexpr int WHEEL_DELTA = 120;

/// A rectangle on a parent that can be shown, enabled, coloured, painted and clicked; the
/// base of every control. Messages arrive through WndProc and are dispatched to the
/// virtual handlers, which fire the On... events.
class TControl : public TComponent {
  public:
    /// A control of size 0 x 0 at (0, 0), visible, enabled, coloured clWindow, with its
    /// parent's font and no parent yet.
    explicit TControl(TComponent* AOwner);
    /// Leaves the parent and ends any mouse capture, hover or focus held by the control.
    ~TControl() override;

    /// The windowed control this one sits on; nullptr for none (the default).
    TWinControl* Parent() const { return FParent; }
    /// Moves the control onto AParent (nullptr takes it off). Raises EInvalidOperation when
    /// AParent is the control itself.
    virtual void SetParent(TWinControl* AParent);

    ///@{
    /// Position in the parent's client area and size, in pixels; default 0. The setters
    /// call SetBounds.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    ///@}
    /// Moves and sizes the control (negative sizes count as 0), repaints what it covered and
    /// what it covers now, and fires OnResize when the size changed.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    /// The control's rectangle in the parent's client area.
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    /// Sets the control's rectangle through SetBounds.
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

    /// The client area in the control's own coordinates; controls without a border have the
    /// whole control as client area.
    virtual TRect GetClientRect() const;
    /// The client area in the control's own coordinates (GetClientRect).
    TRect ClientRect() const { return GetClientRect(); }
    /// Width of the client area.
    int ClientWidth() const { return GetClientRect().Width(); }
    /// Height of the client area.
    int ClientHeight() const { return GetClientRect().Height(); }
    /// Sizes the control so that its client area is Value pixels wide.
    void SetClientWidth(int Value);
    /// Sizes the control so that its client area is Value pixels high.
    void SetClientHeight(int Value);
    /// Screen position of the client area's (0, 0).
    virtual TPoint ClientOrigin() const;
    /// The client point P in screen coordinates.
    TPoint ClientToScreen(TPoint P) const;
    /// The screen point P in client coordinates.
    TPoint ScreenToClient(TPoint P) const;
    /// The client point P in the coordinates of the top-level control (form) this control
    /// sits in.
    TPoint ClientToRoot(TPoint P) const;

    /// True shows the control (when its parents are shown too); default true.
    bool Visible() const { return FVisible; }
    /// Shows or hides the control; repaints, realigns a docked control's parent.
    virtual void SetVisible(bool Value);
    /// SetVisible(true).
    void Show();
    /// SetVisible(false).
    void Hide();
    /// True when this control and all its parents are visible.
    bool Showing() const;

    /// True lets the control take input; default true.
    bool Enabled() const { return FEnabled; }
    /// Sets Enabled; repaints (a windowed control that loses it gives up the focus).
    virtual void SetEnabled(bool Value);

    /// The background colour; default clWindow.
    TColor Color() const { return FColor; }
    /// Sets Color, clears ParentColor and repaints; windowed controls pass it on to children
    /// that use ParentColor.
    virtual void SetColor(TColor Value);
    /// True takes the parent's Color; default false.
    bool ParentColor() const { return FParentColor; }
    /// Sets ParentColor; switching it on takes the parent's colour at once.
    void SetParentColor(bool Value);

    /// The text font, owned by the control; a change repaints and clears ParentFont.
    TFont* Font() const { return FFont.get(); }
    /// Copies Value into Font.
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    /// True takes the parent's Font; default true.
    bool ParentFont() const { return FParentFont; }
    /// Sets ParentFont; switching it on takes the parent's font at once.
    void SetParentFont(bool Value);

    /// Caption and Text are the same text, as in the classic host; default empty.
    std::string Caption() const { return GetText(); }
    /// Sets the text (SetText).
    void SetCaption(const std::string& Value) { SetText(Value); }
    /// The control's text (the same as Caption); default empty.
    std::string Text() const { return GetText(); }
    /// Reads the text; controls that keep their text elsewhere override it.
    virtual std::string GetText() const { return FText; }
    /// Sets the text; a new text repaints.
    virtual void SetText(const std::string& Value);

    /// The hint text; default empty.
    const std::string& Hint() const { return FHint; }
    /// Sets Hint.
    void SetHint(const std::string& Value) { FHint = Value; }
    /// True shows Hint when the mouse rests on the control; default false.
    bool ShowHint() const { return FShowHint; }
    /// Sets ShowHint.
    void SetShowHint(bool Value) { FShowHint = Value; }
    /// The pointer shape over the control; default crDefault (the arrow).
    TCursor Cursor() const { return FCursor; }
    /// Sets Cursor; the pointer changes at once while it is over the control.
    void SetCursor(TCursor Value);
    /// The menu a right click opens; default nullptr. Forgotten when the menu is freed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    /// Sets PopupMenu.
    void SetPopupMenu(TPopupMenu* Value);

    /// Where the control docks in its parent; default alNone.
    TAlign Align() const { return FAlign; }
    /// Sets Align and lays out the parent's children again.
    void SetAlign(TAlign Value);
    /// The parent's edges the control follows when the parent is resized; default akLeft
    /// and akTop (the control stays put).
    TAnchors Anchors() const { return FAnchors; }
    /// Sets Anchors; takes effect at the parent's next resize.
    void SetAnchors(TAnchors Value);
    /// The parts coloured by the visual style; default all.
    TStyleElements StyleElements() const { return FStyleElements; }
    /// Sets StyleElements; repaints.
    void SetStyleElements(TStyleElements Value);

    /// The style flags of the control's kind.
    TControlStyle ControlStyle() const { return FControlStyle; }
    /// Sets ControlStyle.
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    /// The passing state flags of the control.
    TControlState ControlState() const { return FControlState; }
    /// Sets ControlState.
    void SetControlState(TControlState Value) { FControlState = Value; }

    /// Marks the control for repainting; the message loop paints it once, however often it
    /// was marked.
    virtual void Invalidate();
    /// Paints what is marked at once.
    virtual void Update();
    /// Invalidate and Update: the control is drawn before the call returns.
    virtual void Repaint();
    /// Repaint.
    void Refresh() { Repaint(); }
    /// Puts the control on top of its siblings; repaints.
    void BringToFront();
    /// Puts the control below its siblings; repaints.
    void SendToBack();

    /// Sends a message to the control's WndProc at once and answers its result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    /// Handles a message; the base passes it to Dispatch.
    virtual void WndProc(TMessage& Message);
    /// Calls the handler for the message number, or DefaultHandler.
    void Dispatch(TMessage& Message);
    /// Handles a message without a handler of its own; the base sets the result to 0.
    virtual void DefaultHandler(TMessage& Message);

    /// Mouse wheel handling: fires OnMouseWheel, then, unless handled, DoMouseWheelDown or
    /// DoMouseWheelUp by the sign of WheelDelta. Answers whether the turn was handled; an
    /// unhandled turn goes on to the parent.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    /// Fires OnMouseWheelDown; answers whether it handled the turn.
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    /// Fires OnMouseWheelUp; answers whether it handled the turn.
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    /// The top-level control this one sits in: a form, or the control itself without a
    /// parent.
    TControl* RootControl() const;
    /// The picture the top-level control draws into, made or resized to its size on demand.
    TSurface* RootSurface();
    /// The part of the control not hidden by the edges of its parents, in root coordinates.
    TRect VisibleRectInRoot() const;
    /// The control's position in root coordinates.
    TPoint RootOffset() const;

    /// Takes the parent's font and colour where ParentFont and ParentColor ask for them.
    void Loaded() override;
    /// Forgets the PopupMenu when it is freed.
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TNotifyEvent OnClick;                     ///< Fired by a left press and release on it.
    TNotifyEvent OnDblClick;                  ///< Fired by a left double click.
    TMouseEvent OnMouseDown;                  ///< Fired when a mouse button is pressed.
    TMouseMoveEvent OnMouseMove;              ///< Fired when the mouse moves over it.
    TMouseEvent OnMouseUp;                    ///< Fired when a mouse button is released.
    TMouseWheelEvent OnMouseWheel;            ///< Fired first when the wheel turns.
    TMouseWheelUpDownEvent OnMouseWheelDown;  ///< Fired when the wheel turns toward the user.
    TMouseWheelUpDownEvent OnMouseWheelUp;    ///< Fired when the wheel turns away.
    TNotifyEvent OnMouseEnter;                ///< Fired when the mouse comes over it.
    TNotifyEvent OnMouseLeave;                ///< Fired when the mouse leaves it.
    TNotifyEvent OnResize;                    ///< Fired when its size changed (not loading).

  protected:
    /// Fires OnClick.
    virtual void Click();
    /// Fires OnDblClick.
    virtual void DblClick();
    /// Fires OnMouseDown.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// Fires OnMouseMove.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    /// Fires OnMouseUp.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// Fires OnResize.
    virtual void Resize();
    /// Called when a property of a derived control changed; the base does nothing.
    virtual void Changed() {}

    /// @name Message handlers, called by Dispatch
    ///@{
    /// Turns a mouse move into MouseMove.
    virtual void WMMouseMove(TMessage& Message);
    /// Turns a left press into MouseDown (and marks a possible click).
    virtual void WMLButtonDown(TMessage& Message);
    /// Turns a left release into Click (when released on the control) and MouseUp.
    virtual void WMLButtonUp(TMessage& Message);
    /// Turns a left double click into DblClick and MouseDown with ssDouble.
    virtual void WMLButtonDblClk(TMessage& Message);
    /// Turns a right press into MouseDown.
    virtual void WMRButtonDown(TMessage& Message);
    /// Turns a right release into MouseUp and opens the PopupMenu there.
    virtual void WMRButtonUp(TMessage& Message);
    /// Turns a middle press into MouseDown.
    virtual void WMMButtonDown(TMessage& Message);
    /// Turns a middle release into MouseUp.
    virtual void WMMButtonUp(TMessage& Message);
    /// Turns a wheel turn into DoMouseWheel; an unhandled one goes to the parent.
    virtual void WMMouseWheel(TMessage& Message);
    /// Fires OnMouseEnter.
    virtual void CMMouseEnter(TMessage& Message);
    /// Fires OnMouseLeave.
    virtual void CMMouseLeave(TMessage& Message);
    /// Repaints after Enabled changed.
    virtual void CMEnabledChanged(TMessage& Message);
    /// Repaints after Color changed.
    virtual void CMColorChanged(TMessage& Message);
    /// Repaints after Font changed.
    virtual void CMFontChanged(TMessage& Message);
    /// Repaints after Text changed.
    virtual void CMTextChanged(TMessage& Message);
    /// Called after Visible changed; the base does nothing.
    virtual void CMVisibleChanged(TMessage& Message);
    /// Copies the parent's font when ParentFont is set.
    virtual void CMParentFontChanged(TMessage& Message);
    /// Copies the parent's colour when ParentColor is set.
    virtual void CMParentColorChanged(TMessage& Message);
    /// Answers whether a grouped button press concerns the control; the base answers 0.
    virtual void CMButtonPressed(TMessage& Message) { Message.Result = 0; }
    /// Answers whether the point in LParam (control coordinates) hits the control; the base
    /// answers 1 everywhere.
    virtual void CMHitTest(TMessage& Message) { Message.Result = 1; }
    ///@}

    /// Draws the control into its root's picture, clipped to Clip (root coordinates). The
    /// paint cycle calls this for every control that meets a marked area.
    virtual void PaintControl(const TRect& Clip) { (void)Clip; }
    /// Marks the rectangle R (this control's coordinates) of the root for repainting.
    void InvalidateRect(const TRect& R);

    friend class TWinControl;
    friend class TApplication;
    friend class TControlCanvas;

    /// Sets Visible without messages or repainting, for constructors.
    void InitVisible(bool Value) { FVisible = Value; }

    TControlStyle FControlStyle;  ///< The style flags (ControlStyle).
    TControlState FControlState;  ///< The state flags (ControlState).

  private:
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);
    void FontChanged(TObject* Sender);

    TWinControl* FParent = nullptr;  // the windowed control this one sits on
    int FLeft = 0, FTop = 0;         // position in the parent's client area
    int FWidth = 0, FHeight = 0;     // size in pixels
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;  // set while a parent's font is copied in
    std::string FText;
    std::string FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TStyleElements FStyleElements{seFont, seClient, seBorder};
    std::unique_ptr<TSurface> FOwnSurface;  // the picture of a control without a parent
    TRect FAnchorBase;                      // bounds when last placed by the program, for anchoring
    TSize FAnchorParent;                    // the parent's client size at that time
    bool FAnchoring = false;                // set while the parent moves it by its anchors
};

class TCustomForm;
/// The form (or top-level control) the control sits in, nullptr when it has no parent form.
TCustomForm* GetParentForm(TControl* Control);

/// A way of opening a popup menu at a screen point.
using TPopupHandler = void (*)(TPopupMenu* Menu, int ScreenX, int ScreenY);
/// The component menus register their way of opening a popup menu at a screen point; a
/// right click on a control with a PopupMenu calls it.
void SetPopupHandler(TPopupHandler Handler);

}  // namespace kovo
