// SPDX-License-Identifier: MIT
/// @file
/// TCustomEdit and TEdit: the single-line edit box. It edits its text with the keyboard
/// (characters, Backspace, Delete, arrows, Home, End, Shift-selection, Ctrl+A/C/X/V/Z) and
/// the mouse (caret placement, drag selection, double click on a word), blinks a caret while
/// it has the focus, and calls Change (OnChange) after every change of the text, whether the
/// user or the program made it. TCustomMemo derives from it for several lines.
///
/// Keys reach the editing after the virtual KeyDown/KeyPress (and OnKeyDown/OnKeyPress): a
/// derived control or a handler that sets the key to 0 stops the edit box from acting on it.
#pragma once

#include <string>

#include "host/ui/controls/TextBuffer.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// The case typed and pasted characters are changed to.
enum TEditCharCase : uint8_t {
    ecNormal,     ///< as typed
    ecUpperCase,  ///< upper case
    ecLowerCase   ///< lower case
};

/// The single-line edit box: keyboard and mouse editing, a blinking caret, selection, clipboard and
/// one level of undo. OnChange follows every change of the text.
class TCustomEdit : public TCustomControl {
  public:
    /// An empty box, 121 pixels wide, its height fitting the font, with a sunken frame; a tab stop
    /// with the text cursor.
    explicit TCustomEdit(TComponent* AOwner);
    /// Stops the caret's timer.
    ~TCustomEdit() override;

    /// Text and Caption. Setting a different text moves no caret beyond the new end, drops
    /// the selection, clears Modified and calls Change.
    std::string GetText() const override;
    void SetText(const std::string& Value) override;

    /// The most characters the user can type or paste (0, the default: no limit). Text set by
    /// the program is not cut.
    int MaxLength() const { return FMaxLength; }
    /// Sets MaxLength (negative values become 0).
    void SetMaxLength(int Value);
    /// True keeps the user from changing the text (the program still can); default false.
    bool ReadOnly() const { return FReadOnly; }
    /// Sets ReadOnly; repaints.
    void SetReadOnly(bool Value);

    /// The selection in characters. Setting SelStart puts the caret there without a
    /// selection; SelLength then selects from SelStart on (negative: to the left).
    int SelStart() const { return FBuffer.SelStart(); }
    /// Puts the caret at Value (kept within the text) without a selection; repaints.
    void SetSelStart(int Value);
    /// Length of the selection in characters (negative when it extends to the left of SelStart);
    /// default 0.
    int SelLength() const { return FBuffer.SelLength(); }
    /// Selects Value characters from SelStart on (negative: to the left); repaints.
    void SetSelLength(int Value);
    /// The selected text.
    std::string SelText() const;
    /// Replaces the selection (inserts at the caret without one); ReadOnly does not apply.
    void SetSelText(const std::string& Value);
    /// Selects the whole text.
    void SelectAll();
    /// Deletes the selected text as the user does (not when ReadOnly); fires OnChange.
    void ClearSelection();
    /// The caret's character position: the moving end of the selection.
    int CaretPosition() const { return FBuffer.Caret(); }
    /// Empties the text (SetText("")).
    void Clear();

    /// Copies the selection to the clipboard; nothing without a selection or with a PasswordChar.
    void CopyToClipboard();
    /// Copies the selection to the clipboard and deletes it; nothing without a selection, with a
    /// PasswordChar or when ReadOnly.
    void CutToClipboard();
    /// Replaces the selection with the clipboard's text, filtered as typed text; nothing when
    /// ReadOnly or without text on the clipboard.
    void PasteFromClipboard();
    /// True when Undo has a change to take back.
    bool CanUndo() const { return FBuffer.CanUndo(); }
    /// Takes back the last change (not when ReadOnly); fires OnChange.
    void Undo();
    /// Forgets the changes Undo could take back.
    void ClearUndo() { FBuffer.ClearUndo(); }

    /// Set by every change the user makes, cleared when the program sets Text; default false.
    bool Modified() const { return FModified; }
    /// Sets Modified.
    void SetModified(bool Value) { FModified = Value; }
    /// True selects the whole text when the box gets the focus by the keyboard (Tab); default
    /// true.
    bool AutoSelect() const { return FAutoSelect; }
    /// Sets AutoSelect.
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    /// True keeps the height fitting the font; default true.
    bool AutoSize() const { return FAutoSize; }
    /// Sets AutoSize; switching it on fits the height at once.
    void SetAutoSize(bool Value);
    /// bsSingle (the default): a sunken frame (a flat one-pixel frame without Ctl3D); bsNone: no
    /// frame.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    /// Sets BorderStyle (any value but bsNone counts as bsSingle); fits the height, repaints.
    void SetBorderStyle(TBorderStyle Value);
    /// True draws bsSingle as a sunken two-pixel frame, false as a flat one-pixel line; default
    /// true.
    bool Ctl3D() const { return FCtl3D; }
    /// Sets Ctl3D; fits the height, repaints.
    void SetCtl3D(bool Value);
    /// Placement of the text in the box; default taLeftJustify.
    TAlignment Alignment() const { return FAlignment; }
    /// Sets Alignment; repaints.
    void SetAlignment(TAlignment Value);
    /// Shown in place of every character when not 0 (the default); copying and cutting are
    /// then refused.
    char32_t PasswordChar() const { return FPasswordChar; }
    /// Sets PasswordChar; repaints.
    void SetPasswordChar(char32_t Value);
    /// True hides the selection while the box does not have the focus; default true.
    bool HideSelection() const { return FHideSelection; }
    /// Sets HideSelection; repaints.
    void SetHideSelection(bool Value);
    /// Typed and pasted characters are changed to this case; default ecNormal.
    TEditCharCase CharCase() const { return FCharCase; }
    /// Sets CharCase; ecUpperCase and ecLowerCase also change the present text (firing OnChange
    /// when it changes).
    void SetCharCase(TEditCharCase Value);

    /// The character position nearest to the client point (X, Y).
    virtual int PositionAtPoint(int X, int Y);
    /// The client point of the top of the caret at character position Pos.
    virtual TPoint PointOfPosition(int Pos);
    /// True while the caret is drawn (it blinks every CaretBlinkTime ms while focused).
    bool CaretShown() const { return FCaretOn && Focused(); }

    /// Moves and sizes the box and keeps the caret in view.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnChange;  ///< Fired after every change of the text, by the user or the program.

    /// Milliseconds of each phase of the caret's blinking.
    static constexpr int CaretBlinkTime = 500;

  protected:
    /// After every change of the text: fires OnChange.
    virtual void Change();

    /// The area inside the frame (client coordinates).
    TRect InnerRect() const;
    /// The area the text is laid out in: InnerRect less one pixel at each side.
    virtual TRect EditRect() const;
    /// Width of the frame: 0 without, 2 sunken, 1 flat.
    int BorderWidth() const;

    /// The editing layer, in the order keys reach it: navigation and Delete from WM_KEYDOWN,
    /// characters (with Backspace, Enter, Ctrl+letters) from WM_CHAR.
    virtual bool EditKeyDown(WORD Key, TShiftState Shift);
    /// Acts on a typed character (Backspace, Enter and Ctrl+letters included); answers whether it
    /// was used.
    virtual bool EditChar(char32_t Ch);
    /// Text the user inserts: cut to MaxLength, CharCase applied, line breaks handled by the
    /// kind of box (a single line keeps the first line only).
    virtual std::u32string FilterInput(const std::u32string& S) const;
    /// Replaces the selection with S as the user does: nothing when ReadOnly. Answers whether the
    /// text changed.
    bool UserReplace(const std::u32string& S);
    /// What a change of the buffer leads to: Modified (when by the user), the scroll position,
    /// the caret, a repaint and Change.
    void TextChanged(bool ByUser);
    /// What a change of the selection leads to: the caret kept in view, restarted, and a repaint.
    void SelectionChanged();
    /// Keeps the caret inside the visible area.
    virtual void ScrollCaretIntoView();
    /// The text, the size, the font or the frame changed: a derived box lays its text out
    /// anew (called before the caret is scrolled into view).
    virtual void LayoutChanged() {}
    /// The text as drawn (with the password character).
    std::u32string DisplayChars() const;
    /// Width of S in pixels in the box's font.
    int TextWidthOf(const std::u32string& S);
    /// Height of a line of text in the box's font, at least 1.
    int LineHeight();
    /// Shows the caret and starts its blinking anew (while focused).
    void RestartCaret();
    /// Stops the caret's blinking and hides it.
    void StopCaret();
    /// With AutoSize, fits the height to the font and the frame.
    void AdjustHeight();

    /// Draws the frame, the background, the text with its selection and the caret.
    void Paint() override;
    /// Draws the frame and background; a memo uses it too.
    void PaintFrame();
    /// Draws one line of DisplayChars [From, To) with its selected part at (X, Y).
    void PaintTextRun(int X, int Y, int From, int To, int LineH);

    /// Keeps the arrow keys and typed characters.
    LRESULT GetDlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    /// Passes a key to KeyDown, then, unless swallowed, to EditKeyDown.
    void WMKeyDown(TMessage& Message) override;
    /// Passes a character to KeyPress, then, unless swallowed, to EditChar.
    void WMChar(TMessage& Message) override;
    /// Starts the caret; with AutoSelect and keyboard focus, selects all.
    void WMSetFocus(TMessage& Message) override;
    /// Stops the caret; repaints.
    void WMKillFocus(TMessage& Message) override;
    /// Repaints; disabling stops the caret.
    void CMEnabledChanged(TMessage& Message) override;
    /// Fits the height and lays the text out anew.
    void CMFontChanged(TMessage& Message) override;
    /// Focuses the box and places the caret (Shift extends the selection, a double click selects a
    /// word).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Extends the selection while the left button drags.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Ends a drag selection.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TTextBuffer FBuffer;  ///< The text, the caret and the selection.
    int FScrollX = 0;     ///< Pixels of the text scrolled out to the left.

  private:
    void CaretTimer(TMessage& Message);

    int FMaxLength = 0;       // 0: no limit
    bool FReadOnly = false;   // the user cannot change the text
    bool FModified = false;   // the user changed the text
    bool FAutoSelect = true;  // select all on keyboard focus
    bool FAutoSize = true;    // height follows the font
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;  // sunken frame rather than a flat one
    TAlignment FAlignment = taLeftJustify;
    char32_t FPasswordChar = 0;          // shown for every character when not 0
    bool FHideSelection = true;          // selection hidden without focus
    TEditCharCase FCharCase = ecNormal;  // case forced on input
    HWND FCaretWnd = 0;                  // private window of the blink timer
    bool FCaretOn = false;               // the caret is in its visible phase
    bool FSelecting = false;             // the left button drags a selection
    bool FWordSelect = false;            // the drag selects whole words (after a double click)
    int FWordAnchorStart = 0, FWordAnchorEnd = 0;
};

/// The edit box programs place on forms.
class TEdit : public TCustomEdit {
  public:
    /// An empty edit box (see TCustomEdit).
    explicit TEdit(TComponent* AOwner);
};

}  // namespace kovo
