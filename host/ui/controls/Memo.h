// SPDX-License-Identifier: MIT
/// @file
/// TCustomMemo and TMemo: the edit box for several lines. Lines gives the text line by line
/// as a TStrings; the text breaks at line feeds ("\r\n" and a lone "\r" become "\n") and, with
/// WordWrap, at word ends to fit the width. Enter makes a new line (WantReturns), Tab a tab
/// character (WantTabs); Up, Down, PageUp, PageDown and Ctrl+Home/End move between lines, and
/// the scroll bars (ScrollBars) and the mouse wheel scroll.
#pragma once

#include <memory>
#include <vector>

#include "host/ui/controls/Edit.h"
#include "host/ui/controls/ScrollBars.h"
#include "host/runtime/Strings.h"

namespace kovo {

class TCustomMemo;

/// The memo's text seen line by line. Lines are counted as the memo shows them, except that an
/// empty last line (the text ends with a line break) is not counted.
class TMemoStrings : public TStrings {
  public:
    /// The lines of Memo.
    explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}
    /// Number of lines (an empty last line not counted).
    int Count() const override;
    /// Line Index without its line break.
    std::string Strings(int Index) const override;
    /// Replaces line Index; the memo fires OnChange.
    void SetStrings(int Index, const std::string& S) override;
    /// Before line Index (which then follows the new line); at Count, after the last line.
    void Insert(int Index, const std::string& S) override;
    /// Deletes line Index with its line break; the memo fires OnChange.
    void Delete(int Index) override;
    /// Empties the memo.
    void Clear() override;
    /// Replaces the memo's text.
    void SetText(const std::string& Value) override;

  private:
    TCustomMemo* FMemo;
};

/// The edit box for several lines. See the file description.
class TCustomMemo : public TCustomEdit {
  public:
    /// An empty 185 x 89 memo with word wrap and no scroll bars.
    explicit TCustomMemo(TComponent* AOwner);
    /// Detaches the scroll bars.
    ~TCustomMemo() override;

    /// The text line by line; changes through it fire OnChange.
    TStrings* Lines() const { return FLines.get(); }
    /// Copies the lines of Value into the memo.
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    /// Sets the text with its line breaks made "\n"; fires OnChange when it changed.
    void SetText(const std::string& Value) override;

    /// True lets Enter make a new line; default true.
    bool WantReturns() const { return FWantReturns; }
    /// Sets WantReturns.
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    /// True lets Tab type a tab character instead of moving the focus; default false.
    bool WantTabs() const { return FWantTabs; }
    /// Sets WantTabs.
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    /// True: lines wider than the box continue on the next row (not with a horizontal scroll
    /// bar); default true.
    bool WordWrap() const { return FWordWrap; }
    /// Sets WordWrap; lays the text out anew and repaints.
    void SetWordWrap(bool Value);
    /// The scroll bars shown; default ssNone.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    /// Sets ScrollBars; lays the text out anew and repaints.
    void SetScrollBars(TScrollStyle Value);

    /// The caret as column (X) and line (Y), both from 0.
    TPoint CaretPos() const;
    /// Puts the caret at column X of line Y, both clamped, without a selection.
    void SetCaretPos(TPoint Value);
    /// The first row shown; default 0.
    int TopRow() const { return FTopRow; }
    /// Scrolls so that row Value (clamped to the rows) is the first shown; repaints.
    void SetTopRow(int Value);
    /// How many rows fit, at least 1.
    int VisibleRows();
    /// The rows the text is laid out in (a line is one row without WordWrap).
    int RowCount();

    /// The character position nearest to the client point (X, Y).
    int PositionAtPoint(int X, int Y) override;
    /// The client point of the top of the caret at character position Pos.
    TPoint PointOfPosition(int Pos) override;

    /// The character position where line Index starts (Length() for Index beyond the end).
    int LineStart(int Index) const;
    /// Characters in line Index without its break; 0 out of range.
    int LineLength(int Index) const;
    /// Number of lines, an empty last one included.
    int PhysicalLineCount() const;

  protected:
    friend class TMemoStrings;
    /// A row of the layout: a line, or a part of it under WordWrap.
    struct TRow {
        ///@{
        /// The characters of the row, its line break left out.
        int Start, End;
        ///@}
    };

    /// The area the text is laid out in, the scroll bars left out.
    TRect EditRect() const override;
    /// Adds Up, Down, PageUp, PageDown, Home and End by rows, and Ctrl+Home/End, to the edit box's
    /// keys.
    bool EditKeyDown(WORD Key, TShiftState Shift) override;
    /// Adds Enter (with WantReturns) and Tab (with WantTabs).
    bool EditChar(char32_t Ch) override;
    /// Keeps line breaks (made "\n") and applies CharCase.
    std::u32string FilterInput(const std::u32string& S) const override;
    /// Scrolls rows and columns so that the caret is shown.
    void ScrollCaretIntoView() override;
    /// Lays the rows out anew and places the scroll bars.
    void LayoutChanged() override;
    /// Keeps the arrows and characters, and Tab with WantTabs.
    LRESULT GetDlgCode() const override;
    /// Draws the frame, the rows shown with their selection, the caret and the scroll bars.
    void Paint() override;
    /// Passes presses on a scroll bar to it; otherwise places the caret.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Drags a scroll bar's thumb or the selection.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Ends a scroll bar's or the selection's drag.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Unless OnMouseWheelDown handled it, scrolls down three rows.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Unless OnMouseWheelUp handled it, scrolls up three rows.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    /// Replaces characters [From, To) of the text as the program does (Lines).
    void ReplaceRange(int From, int To, const std::u32string& S);

  private:
    bool Wrapping() const;
    void EnsureLineStarts() const;
    void EnsureRows();
    // Pixel offsets of the row's character boundaries from its origin (tabs included).
    std::vector<int> RowOffsets(const TRow& Row);
    int CharWidth(char32_t C, int X);
    int PosInRow(int Row, int X);
    void PaintRow(int Row, int Y, int LineH);
    int RowOf(int Pos);
    int RowOriginX(int Row);
    void PlaceScrollBars();
    void Scrolled(TScrollBarKind Kind, TScrollCode Code, int Pos);
    void MoveToRow(int Row, bool Extend);

    std::unique_ptr<TMemoStrings> FLines;  // the text line by line
    bool FWantReturns = true;              // Enter makes a new line
    bool FWantTabs = false;                // Tab types a tab character
    bool FWordWrap = true;                 // rows break at word ends
    TScrollStyle FScrollBars = ssNone;
    mutable std::vector<int> FLineStarts;  // where each line starts
    mutable bool FLineStartsValid = false;
    std::vector<TRow> FRows;  // the layout
    bool FRowsValid = false;  // FRows fits the text, width and font
    int FTopRow = 0;          // first row shown
    int FDesiredX = -1;       // column in pixels that Up and Down keep (-1: the caret's)
    TScrollBarPiece FVScroll{sbVertical};
    TScrollBarPiece FHScroll{sbHorizontal};
};

/// The memo programs place on forms.
class TMemo : public TCustomMemo {
  public:
    /// An empty memo (see TCustomMemo).
    explicit TMemo(TComponent* AOwner);
};

}  // namespace kovo
