// SPDX-License-Identifier: MIT
/// @file
/// TWinControl: a control with a window of the message system. It holds child controls,
/// takes the keyboard focus and lays out aligned children; TGraphicControl and
/// TCustomControl are the two bases that components paint on through a Canvas.
#pragma once

#include <vector>

#include "host/graphics/Canvas.h"
#include "host/ui/Control.h"

namespace kovo {

/// Fired with the virtual key code of a key press or release; setting Key to 0 swallows it.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
/// Fired with the character a key typed; setting Key to 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

/// The border of a control or form window.
enum TBorderStyle : uint8_t {
    bsNone,        ///< no border
    bsSingle,      ///< a thin border; a form cannot be resized
    bsSizeable,    ///< a form that can be resized
    bsDialog,      ///< a dialog frame; not resizable
    bsToolWindow,  ///< a tool window; not resizable
    bsSizeToolWin  ///< a tool window that can be resized
};
/// The border of a form.
using TFormBorderStyle = TBorderStyle;

class TControlCanvas;

/// A control with a window of the message system: it holds child controls, takes the
/// keyboard focus, and lays out docked and anchored children.
class TWinControl : public TControl {
  public:
    /// A windowed control without children; its window is made on demand.
    explicit TWinControl(TComponent* AOwner);
    /// Leaves the parent and lets go of the children (their creator frees them; they stay
    /// alive without a parent).
    ~TWinControl() override;

    /// Number of children.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    /// Child Index, 0..ControlCount()-1, in z-order (the last one on top); nullptr out of
    /// range.
    TControl* Controls(int Index) const;
    /// Makes AControl a child, on top of the others (the control's SetParent calls this).
    void InsertControl(TControl* AControl);
    /// Takes the child AControl off; ignores a control that is not a child.
    void RemoveControl(TControl* AControl);
    /// The topmost visible child (enabled unless AllowDisabled) at P (client coordinates)
    /// that answers CM_HITTEST; nullptr for none.
    TControl* ControlAtPos(TPoint P, bool AllowDisabled = false) const;
    /// True when Control is this control or sits in it at any depth.
    bool ContainsControl(const TControl* Control) const;

    /// The window. Handle() creates it when it does not exist yet (with the windows of the
    /// parents first), calling CreateWnd.
    HWND Handle();
    /// True when the window exists.
    bool HandleAllocated() const { return FHandle != 0; }
    /// Creates the window (parents first, then the windowed children) unless it exists.
    void HandleNeeded();
    /// Destroys the windows of the children and then its own.
    void DestroyHandle();

    /// True when the control has the focus of its form.
    bool Focused() const;
    /// True when the control and all its parents are visible and enabled.
    virtual bool CanFocus() const;
    /// Gives the control the focus of its form. Raises EInvalidOperation when it cannot take
    /// the focus (CanFocus).
    virtual void SetFocus();
    /// True lets Tab move the focus to the control; default false.
    bool TabStop() const { return FTabStop; }
    /// Sets TabStop.
    void SetTabStop(bool Value) { FTabStop = Value; }
    /// Position in the parent's tab order, from 0; -1 without a parent.
    int TabOrder() const;
    /// Moves the control in the parent's tab order (clamped to the list).
    void SetTabOrder(int Value);
    /// The next (or previous) control that takes focus by Tab, after CurControl, searched
    /// through all descendants in tab order and round the end; CheckTabStop skips controls
    /// without TabStop, CheckParent takes only direct children. nullptr for none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    /// Focuses the control FindNextControl finds, if any.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    /// Kept for compatibility: painting is always composed off-screen; default false.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    /// Sets DoubleBuffered.
    virtual void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }

    /// Sends Message to every child, stopping at the first that sets a non-zero result.
    void Broadcast(TMessage& Message);
    /// Broadcasts a message Msg without parameters.
    void NotifyControls(UINT Msg);

    /// Moves and sizes the control; a new client size moves the anchored children and lays
    /// out the docked ones.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    /// Marks the control for repainting.
    void Invalidate() override;
    /// Lays out the docked children (not while DisableAlign is in force).
    void Realign();
    /// Holds back layout until the matching EnableAlign; calls nest.
    void DisableAlign() { ++FAlignLevel; }
    /// Ends one DisableAlign; the last one lays out the children.
    void EnableAlign();

    TKeyEvent OnKeyDown;        ///< Fired when a key is pressed while it has the focus.
    TKeyPressEvent OnKeyPress;  ///< Fired with each character typed while it has the focus.
    TKeyEvent OnKeyUp;          ///< Fired when a key is released while it has the focus.
    TNotifyEvent OnEnter;       ///< Fired when it gets the focus.
    TNotifyEvent OnExit;        ///< Fired when it loses the focus.

  protected:
    /// Creates the window in the message system.
    virtual void CreateWnd();
    /// Destroys the window.
    virtual void DestroyWnd();
    /// Fires OnKeyDown; a Key set to 0 is swallowed.
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    /// Fires OnKeyUp.
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    /// Fires OnKeyPress.
    virtual void KeyPress(char32_t& Key);
    /// Fires OnEnter.
    virtual void DoEnter();
    /// Fires OnExit.
    virtual void DoExit();
    /// Docks the children inside Rect (client coordinates) in the order top, bottom, left,
    /// right, client, shrinking Rect by each; AControl is unused by the base.
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    /// The window's answer to WM_GETDLGCODE: which navigation keys it keeps for itself.
    virtual LRESULT GetDlgCode() const { return 0; }
    /// Fills the background before Paint (skipped with csOpaque).
    virtual void EraseBackground(TCanvas* ACanvas);

    /// Sends key, character and focus messages to their handlers, the rest to TControl.
    void WndProc(TMessage& Message) override;
    /// Turns a key press into KeyDown.
    virtual void WMKeyDown(TMessage& Message);
    /// Turns a key release into KeyUp.
    virtual void WMKeyUp(TMessage& Message);
    /// Turns a typed character into KeyPress.
    virtual void WMChar(TMessage& Message);
    /// Fires DoEnter and repaints.
    virtual void WMSetFocus(TMessage& Message);
    /// Fires DoExit and repaints.
    virtual void WMKillFocus(TMessage& Message);
    /// Repaints and passes the colour on to the children.
    void CMColorChanged(TMessage& Message) override;
    /// Repaints and passes the font on to the children.
    void CMFontChanged(TMessage& Message) override;
    /// Gives up the focus when disabled; repaints.
    void CMEnabledChanged(TMessage& Message) override;
    /// Gives up the focus held inside the control when hidden.
    void CMVisibleChanged(TMessage& Message) override;

    /// Erases the background (unless csOpaque), calls PaintWindow, then paints the children.
    void PaintControl(const TRect& Clip) override;
    /// Paints the control's own content; the base paints nothing.
    virtual void PaintWindow(TCanvas* ACanvas) { (void)ACanvas; }

    friend class TControl;
    friend class TApplication;

    /// The area being painted (root coordinates) while the paint cycle draws this control.
    TRect FPaintClip;

  private:
    void AlignChildren();
    void AnchorChildren(int OldClientWidth, int OldClientHeight);
    void CollectTabOrder(std::vector<TWinControl*>& List) const;

    std::vector<TControl*> FControls;    // children, bottom to top
    std::vector<TWinControl*> FTabList;  // windowed children in tab order
    HWND FHandle = 0;                    // the window in the message system
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    int FAlignLevel = 0;
    std::unique_ptr<TControlCanvas> FPaintCanvas;  // the canvas the paint cycle draws with
};

/// A canvas that draws on a control: into its root's picture, at the control's place,
/// clipped to the parts of the control its parents leave visible (and, during the paint
/// cycle, to the area being painted).
class TControlCanvas : public TCanvas {
  public:
    /// A canvas drawing on Control.
    explicit TControlCanvas(TControl* Control) : FControl(Control) {}
    /// The control drawn on.
    TControl* Control() const { return FControl; }
    /// Limits drawing to R (root coordinates) while the paint cycle runs; an empty rectangle
    /// lifts the limit.
    void SetPaintClip(const TRect& R) { FPaintClip = R; }

  protected:
    /// Points the canvas at the root's picture and the visible part of the control; no
    /// picture while the control is hidden or wholly covered.
    void RequireSurface() override;

  private:
    TControl* FControl;
    TRect FPaintClip;
};

/// Limits a control canvas to the area being painted for as long as the scope lasts.
class TPaintClipScope {
  public:
    /// Limits Canvas to Clip (root coordinates).
    TPaintClipScope(TControlCanvas* Canvas, const TRect& Clip) : FCanvas(Canvas) {
        FCanvas->SetPaintClip(Clip);
    }
    /// Lifts the limit.
    ~TPaintClipScope() { FCanvas->SetPaintClip({}); }
    TPaintClipScope(const TPaintClipScope&) = delete;
    TPaintClipScope& operator=(const TPaintClipScope&) = delete;

  private:
    TControlCanvas* FCanvas;
};

/// A control without a window of its own that paints on its parent through Canvas.
class TGraphicControl : public TControl {
  public:
    /// A graphic control with its canvas.
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    /// The canvas Paint draws with, in the control's coordinates.
    TCanvas* Canvas() const { return FCanvas.get(); }

  protected:
    /// Draws the control on Canvas; the base draws nothing.
    virtual void Paint() {}
    /// Calls Paint with Canvas clipped to Clip.
    void PaintControl(const TRect& Clip) override;

  private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

/// A windowed control that paints itself through Canvas.
class TCustomControl : public TWinControl {
  public:
    /// A windowed control with its canvas.
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    /// The canvas Paint draws with, in the control's coordinates.
    TCanvas* Canvas() const { return FCanvas.get(); }

  protected:
    /// Draws the control on Canvas; the base draws nothing.
    virtual void Paint() {}
    /// Calls Paint with Canvas clipped to the area being painted.
    void PaintWindow(TCanvas* ACanvas) override;

  private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace kovo
