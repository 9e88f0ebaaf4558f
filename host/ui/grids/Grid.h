// SPDX-License-Identifier: MIT
/// @file
/// The grids: TCustomGrid (cells in rows and columns, fixed rows and columns, sizes per column
/// and row, scrolling, selection, keyboard and mouse navigation, column and row sizing and
/// moving, the in-place editor), TCustomDrawGrid (the grid whose cells the program draws, with
/// events), and the two concrete ones, TDrawGrid and TStringGrid.
///
/// Coordinates. The grid's Canvas, its mouse handlers (MouseDown, MouseMove, MouseUp),
/// CellRect, MouseCoord and GridWidth/GridHeight all use client coordinates: (0, 0) is the
/// top-left pixel inside the border, where the first fixed cell starts. Scroll bars and the
/// border lie outside the client area (ClientWidth and ClientHeight leave them out); presses on
/// them never reach MouseDown. Positions given to the host's input routines (Headless::Click,
/// ...) are control coordinates, BorderWidth() pixels further right and down.
///
/// Every cell is followed by a grid line of GridLineWidth pixels (to its right and below),
/// drawn in the areas whose line option is on. Painting visits only the visible cells; the
/// cost of every operation grows at most with the logarithm of RowCount and ColCount.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Exceptions.h"
#include "host/ui/controls/ScrollBars.h"
#include "host/ui/WinControl.h"

namespace kovo {

class TInplaceEdit;
class TGridClientCanvas;

/// A behaviour switch of a grid.
enum TGridOption : uint8_t {
    goFixedVertLine,      ///< vertical lines between fixed cells
    goFixedHorzLine,      ///< horizontal lines between fixed cells
    goVertLine,           ///< vertical lines between the other cells
    goHorzLine,           ///< horizontal lines between the other cells
    goRangeSelect,        ///< Shift and dragging select a block of cells
    goDrawFocusSelected,  ///< the current cell is drawn selected too
    goRowSizing,          ///< rows are sized by dragging the line below a fixed cell
    goColSizing,          ///< columns are sized by dragging the line right of a fixed cell
    goRowMoving,          ///< rows are moved by dragging a fixed cell
    goColMoving,          ///< columns are moved by dragging a fixed cell
    goEditing,            ///< cells are edited in place
    goTabs,               ///< Tab and Shift+Tab move between cells
    goRowSelect,          ///< whole rows are selected; no editing
    goAlwaysShowEditor,   ///< the editor shows without Enter or F2 (not with goRowSelect)
    goThumbTracking       ///< the view follows a dragged scroll thumb at once
};
/// The behaviour switches of a grid.
using TGridOptions = TSet<TGridOption>;

/// The state of a cell being drawn.
enum TGridDrawStateFlag : uint8_t {
    gdSelected,  ///< inside the selection
    gdFocused,   ///< the current cell while the grid has the focus
    gdFixed,     ///< a fixed cell
    gdHotTrack   ///< the fixed cell under the mouse
};
/// The states of a cell being drawn.
using TGridDrawState = TSet<TGridDrawStateFlag>;

/// What a pressed mouse button is doing.
enum TGridState : uint8_t {
    gsNormal,     ///< nothing
    gsSelecting,  ///< selecting cells
    gsRowSizing,  ///< sizing a row
    gsColSizing,  ///< sizing a column
    gsRowMoving,  ///< moving a row
    gsColMoving   ///< moving a column
};

/// How the in-place editor edits a cell: a plain line, a line with a "..." button, or a line
/// with a drop-down list.
enum TEditStyle : uint8_t {
    esSimple,    ///< a plain line
    esEllipsis,  ///< a line with a "..." button
    esPickList   ///< a line with a drop-down list
};

/// A cell: its column X and row Y.
struct TGridCoord {
    int X = 0;  ///< The column.
    int Y = 0;  ///< The row.
    /// True for the same cell.
    bool operator==(const TGridCoord&) const = default;
};

/// A block of cells from column Left, row Top to column Right, row Bottom, inclusive.
struct TGridRect {
    int Left = 0;    ///< The first column.
    int Top = 0;     ///< The first row.
    int Right = 0;   ///< The last column.
    int Bottom = 0;  ///< The last row.
    /// True for the same block.
    bool operator==(const TGridRect&) const = default;
};

/// The rectangle spanned by two cells, corners in order.
TGridRect GridRect(TGridCoord A, TGridCoord B);
/// True when cell (Col, Row) lies in Rect.
bool PointInGridRect(int Col, int Row, const TGridRect& Rect);

/// A wrong use of a grid: a cell or a fixed count outside the grid.
class EInvalidGridOperation : public EInvalidOperation {
  public:
    using EInvalidOperation::EInvalidOperation;
};

/// Fired before cell (ACol, ARow) becomes current; setting CanSelect to false keeps the current
/// cell.
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
/// Fired to draw cell (ACol, ARow) into Rect (client coordinates) on the grid's Canvas.
using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
/// Fired for the editor's text of cell (ACol, ARow) when editing starts.
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
/// Fired with each text the user makes in cell (ACol, ARow).
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
/// Fired after a column or row moved from FromIndex to ToIndex.
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

/// The sizes of the cells along one axis: a default size plus the cells whose size differs,
/// so that a million rows cost nothing until they get sizes of their own. Offsets are found
/// in logarithmic time from an index of the differing sizes, rebuilt when they change.
class TGridAxis {
  public:
    /// Number of cells; default 0.
    int Count() const { return FCount; }
    /// Cells beyond the new count lose their sizes; new cells have the default size.
    void SetCount(int Value);
    /// The size of cells without a size of their own; default 0.
    int DefaultSize() const { return FDefault; }
    /// Every cell takes the new default size.
    void SetDefaultSize(int Value);
    /// The size of cell Index.
    int Size(int Index) const;
    /// Gives cell Index a size of its own (the default size drops it).
    void SetSize(int Index, int Value);
    /// The sum of (size + Line) over the cells before Index (0 <= Index <= Count).
    int64_t Offset(int Index, int Line) const;
    /// The first cell at or after From whose extent (with its line) reaches beyond Distance
    /// pixels from the start of From; -1 when the cells end before.
    int CellAt(int From, int64_t Distance, int Line) const;
    /// The size of cell From moves to To; the cells between move one place.
    void Move(int From, int To);

  private:
    void Rebuild() const;

    int FCount = 0;                       // number of cells
    int FDefault = 0;                     // size of the cells without a size of their own
    std::map<int, int> FSizes;            // cells whose size differs from the default
    mutable bool FDirty = true;           // FKeys/FDelta must be rebuilt
    mutable std::vector<int> FKeys;       // the indexes of FSizes, ascending
    mutable std::vector<int64_t> FDelta;  // FDelta[k]: sum of (size - default) over FKeys[0..k)
};

/// Cells in rows and columns with fixed rows and columns, scrolling, selection, navigation, sizing
/// and moving, and an in-place editor. See the file description.
class TCustomGrid : public TCustomControl {
  public:
    /// A 320 x 120 grid of 5 x 5 cells, 64 x 24 pixels, one fixed column and row, lines, range
    /// selection and both scroll bars; a tab stop.
    explicit TCustomGrid(TComponent* AOwner);
    /// Frees the editor and stops the timers.
    ~TCustomGrid() override;

    /// The canvas of the client area (client coordinates, clipped to the client area). It
    /// hides TCustomControl::Canvas, whose origin is the control's corner.
    TCanvas* Canvas() const;

    /// Counts, fixed ones included. At least 1; fewer columns (rows) than fixed ones reduce the
    /// fixed ones. Default 5.
    int ColCount() const { return FColAxis.Count(); }
    /// Sets ColCount (at least 1); fires SizeChanged.
    void SetColCount(int Value);
    /// Number of rows, fixed ones included; default 5.
    int RowCount() const { return FRowAxis.Count(); }
    /// Sets RowCount (at least 1); fires SizeChanged.
    void SetRowCount(int Value);
    /// Fixed columns (rows) stay in place at the left (top) and never become current. There
    /// is always at least one non-fixed column and row: a value not below the count fails
    /// with EInvalidGridOperation. Default 1.
    int FixedCols() const { return FFixedCols; }
    /// Sets FixedCols. Raises EInvalidGridOperation for a value not below ColCount.
    void SetFixedCols(int Value);
    /// Number of fixed rows; default 1.
    int FixedRows() const { return FFixedRows; }
    /// Sets FixedRows. Raises EInvalidGridOperation for a value not below RowCount.
    void SetFixedRows(int Value);

    /// Sizes in pixels. Setting a default size gives it to every column (row). Out-of-range
    /// indexes read 0 and are ignored when set; negative sizes count as 0. Default column width 64.
    int DefaultColWidth() const { return FColAxis.DefaultSize(); }
    /// Gives every column the width Value; repaints.
    void SetDefaultColWidth(int Value);
    /// The height of rows without one of their own; default 24.
    int DefaultRowHeight() const { return FRowAxis.DefaultSize(); }
    /// Gives every row the height Value; repaints.
    void SetDefaultRowHeight(int Value);
    /// The width of column Index.
    int ColWidths(int Index) const;
    /// Sets the width of column Index; repaints.
    void SetColWidths(int Index, int Value);
    /// The height of row Index.
    int RowHeights(int Index) const;
    /// Sets the height of row Index; repaints.
    void SetRowHeights(int Index, int Value);
    /// Pixels of each grid line; default 1.
    int GridLineWidth() const { return FGridLineWidth; }
    /// Sets GridLineWidth (negative values become 0); repaints.
    void SetGridLineWidth(int Value);

    /// The behaviour switches; default goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine and
    /// goRangeSelect.
    TGridOptions Options() const { return FOptions; }
    /// Sets Options (goRowSelect drops goAlwaysShowEditor); shows or hides the editor as they ask;
    /// repaints.
    void SetOptions(TGridOptions Value);

    /// The current cell. Setting it goes through SelectCell, scrolls it into view and
    /// collapses the selection to it; an index outside the grid fails with
    /// EInvalidGridOperation. With goRowSelect the current column is FixedCols. Default (1, 1).
    int Col() const { return FCurrent.X; }
    /// Makes column Value current in the current row.
    void SetCol(int Value);
    /// The current cell's row; default 1.
    int Row() const { return FCurrent.Y; }
    /// Makes row Value current in the current column.
    void SetRow(int Value);
    /// The selected block: the current cell and the anchor of a range. Setting it stores the
    /// block as given (Left/Top become the anchor, Right/Bottom the current cell), without
    /// SelectCell and without scrolling; cells outside the grid are allowed, so that a
    /// program can leave no visible cell selected.
    TGridRect Selection() const;
    /// Sets the selected block; repaints.
    void SetSelection(const TGridRect& Value);

    /// The first non-fixed row (column) in view. Set values are limited to the non-fixed
    /// rows (columns); the scroll bars and the keys stop where the last row (column) is in
    /// full view. Default 1.
    int TopRow() const { return FTopLeft.Y; }
    /// Scrolls so that row Value is the first non-fixed row in view.
    void SetTopRow(int Value);
    /// The first non-fixed column in view; default 1.
    int LeftCol() const { return FTopLeft.X; }
    /// Scrolls so that column Value is the first non-fixed column in view.
    void SetLeftCol(int Value);
    /// Non-fixed columns (rows) in full view from LeftCol (TopRow), at least 1.
    int VisibleColCount() const;
    /// Non-fixed rows in full view from TopRow, at least 1.
    int VisibleRowCount() const;
    /// The extent of the drawn cells in client coordinates: the right (bottom) end of the
    /// last visible column (row) with its line, at most the client width (height).
    int GridWidth() const;
    /// The bottom end of the last visible row with its line, at most the client height.
    int GridHeight() const;

    /// The background of fixed cells; default clBtnFace.
    TColor FixedColor() const { return FFixedColor; }
    /// Sets FixedColor; repaints.
    void SetFixedColor(TColor Value);
    /// The scroll bars offered (each shown only when needed); default ssBoth.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    /// Sets ScrollBars; lays the grid out anew.
    void SetScrollBars(TScrollStyle Value);
    /// With it on, the grid fills every cell with its colour (the highlight for selected
    /// cells, FixedColor for fixed ones) and sets the canvas font before DrawCell, and draws
    /// the fixed cells' raised edges and the focus rectangle after it. Default true.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    /// Sets DefaultDrawing; repaints.
    void SetDefaultDrawing(bool Value);
    /// bsSingle (the default): a 2-pixel sunken border round the client area; bsNone: none.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    /// Sets BorderStyle (any value but bsNone counts as bsSingle).
    void SetBorderStyle(TBorderStyle Value);
    /// Width of the border: 2 with bsSingle, 0 with bsNone.
    int BorderWidth() const { return FBorderStyle == bsNone ? 0 : 2; }

    /// The in-place editor is on (shown over the current cell while the grid or the editor
    /// has the focus, goEditing is set and goRowSelect is not). Default false.
    bool EditorMode() const { return FEditorMode; }
    /// Shows the editor (its text not selected) or hides it.
    void SetEditorMode(bool Value);
    /// The editor, made by CreateEditor when first needed; nullptr before.
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    /// Turns EditorMode on and shows the editor over the current cell when it may show.
    void ShowEditor();
    /// Reports the editor's text through SetEditText once more if it changed, and hides it.
    void HideEditor();

    /// The cell rectangle in client coordinates, clipped to the client area; empty for a
    /// cell out of view or outside the grid.
    TRect CellRect(int ACol, int ARow) const;
    /// The cell under a client point, each coordinate -1 outside the cells.
    TGridCoord MouseCoord(int X, int Y) const;
    /// MouseCoord as two numbers.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    /// Marks a cell for repainting.
    void InvalidateCell(int ACol, int ARow);
    /// Marks the visible part of a column for repainting.
    void InvalidateCol(int ACol);
    /// Marks the visible part of a row for repainting.
    void InvalidateRow(int ARow);
    /// Marks the whole grid for repainting.
    void InvalidateGrid() { Invalidate(); }

    /// Makes (ACol, ARow) current through SelectCell; MoveAnchor collapses the selection to
    /// it (otherwise a range selection grows), Show scrolls it into view.
    void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
    /// Moves a column (row) with its size to another place, as dragging a fixed cell with
    /// goColMoving (goRowMoving) does; ColumnMoved (RowMoved) follows.
    void MoveColumn(int FromIndex, int ToIndex);
    /// Moves a row with its height to another place; RowMoved follows.
    void MoveRow(int FromIndex, int ToIndex);

    /// What the pressed mouse button is doing; gsNormal when none is.
    TGridState GridState() const { return FGridState; }
    /// The scroll bars (control coordinates; empty bounds while hidden).
    TScrollBarPiece* VertScrollBar();
    /// The horizontal scroll bar.
    TScrollBarPiece* HorzScrollBar();

    /// The client area: inside the border, the scroll bars left out.
    TRect GetClientRect() const override;
    /// Screen position of the client area's (0, 0), inside the border.
    TPoint ClientOrigin() const override;
    /// Moves and sizes the grid; the layout and scroll bars follow.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    /// The wheel moves the current row (unless OnMouseWheelDown/Up handled it).
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Moves the current row up (unless OnMouseWheelUp handled it).
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

  protected:
    /// Draws one cell, called by Paint for every cell in view (not for the cell the shown
    /// editor covers). AState: gdFixed for fixed cells, gdSelected inside the Selection,
    /// gdFocused for the current cell while the grid has the focus, gdHotTrack for the fixed
    /// cell under the mouse. The default draws nothing (DefaultDrawing has filled the cell).
    virtual void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState);
    /// Asked before a cell becomes current by the keyboard, the mouse or the program;
    /// false keeps the current cell.
    virtual bool SelectCell(int ACol, int ARow);
    /// The editor's text when it starts on a cell, and every text the user makes.
    virtual std::string GetEditText(int ACol, int ARow);
    /// Takes a text the user made in the editor; the base ignores it.
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    /// The editor's style on a cell; the base answers esSimple.
    virtual TEditStyle GetEditStyle(int ACol, int ARow);
    /// The most characters the editor takes (0: no limit).
    virtual int GetEditLimit() { return 0; }
    /// True when the editor may show: goEditing without goRowSelect, EditorMode on, and the grid or
    /// its editor focused (or goAlwaysShowEditor).
    virtual bool CanEditShow() const;
    /// True when the editor takes the typed Key; the base takes every key.
    virtual bool CanEditAcceptKey(char32_t Key);
    /// True when the editor's text may be changed.
    virtual bool CanEditModify();
    /// True when the grid acts on Key; the base acts on every key.
    virtual bool CanGridAcceptKey(WORD Key, TShiftState Shift);
    /// Makes the in-place editor (a TInplaceEdit; a TInplaceEditList for pick lists).
    virtual TInplaceEdit* CreateEditor();

    /// Notifications after the fact.
    virtual void TopLeftChanged() {}
    /// Called after ColCount or RowCount changed.
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    /// Called after a column width changed.
    virtual void ColWidthsChanged() {}
    /// Called after a row height changed.
    virtual void RowHeightsChanged() {}
    /// Called after a column moved.
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    /// Called after a row moved.
    virtual void RowMoved(int FromIndex, int ToIndex);

    /// Draws the cells in view (through DrawCell), the lines and, while sizing or moving, the drag
    /// line.
    void Paint() override;
    /// Draws the border and scroll bars, then Paint on the client canvas.
    void PaintWindow(TCanvas* ACanvas) override;
    /// The arrows, PageUp, PageDown, Home and End (with Ctrl: to the grid's ends or scrolling) move
    /// the current cell, Shift extends a range; Tab with goTabs; F2 shows the editor, Esc cancels
    /// it.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Enter shows or hides the editor (not with goAlwaysShowEditor).
    void KeyPress(char32_t& Key) override;
    /// Focuses the grid; a double click fires OnDblClick. A press on a fixed line starts sizing, on
    /// a fixed cell moving (with the options for it); on another cell it makes
    /// that cell current (without goEditing, Shift extends the range; with goEditing, a press on
    /// the current cell shows the editor).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Continues sizing, moving or selecting (scrolling past the edges); shows the sizing pointer
    /// over fixed lines.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Ends sizing (ColWidthsChanged, RowHeightsChanged), moving (MoveColumn, MoveRow) or
    /// selecting.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Keeps the arrows; Tab with goTabs and characters with goEditing (neither with goRowSelect).
    LRESULT GetDlgCode() const override;
    /// Turns mouse messages into client coordinates and gives presses on the scroll bars to them.
    void WndProc(TMessage& Message) override;
    /// With goEditing, a typed character opens the editor and goes to it.
    void WMChar(TMessage& Message) override;
    /// Takes the focus (passing it on to a shown editor); the focus coming back from the editor
    /// fires no OnEnter.
    void WMSetFocus(TMessage& Message) override;
    /// Gives up the focus; handing it to the editor fires no OnExit.
    void WMKillFocus(TMessage& Message) override;
    /// Drops the hot fixed cell and the sizing pointer.
    void CMMouseLeave(TMessage& Message) override;

    /// MoveColRow, then the editor follows and Click fires (the keyboard's way).
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    /// Shows the editor at the current cell, moves it there, or hides it, as the state asks.
    void UpdateEdit();
    /// The screen rectangle (client coordinates) of a block of cells, clipped to the view.
    TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
    /// Marks the visible part of a block of cells for repainting.
    void InvalidateBox(const TGridRect& R);
    /// The largest LeftCol and TopRow that scrolling reaches.
    TGridCoord MaxTopLeft() const;
    /// Scrolls to LeftCol ALeft and TopRow ATop; TopLeftChanged follows.
    void MoveTopLeft(int ALeft, int ATop);
    /// Scrolls so that the cell is in full view (as far as it fits).
    void ClampInView(TGridCoord Coord);
    /// True when the grid or its editor has the focus.
    bool IsActiveControl() const;

    friend class TInplaceEdit;
    friend class TInplaceEditList;

  private:
    // Where the cells lie along one axis, for the current scroll position and client size.
    struct TAxisInfo {
        int Extent = 0;         ///< client width (height)
        int Line = 0;           ///< width of the lines along this axis (0 when all off)
        int FixedCount = 0;     ///< fixed cells
        int FixedBoundary = 0;  ///< end of the fixed cells with their lines
        int First = 0;          ///< first scrolled cell in view (LeftCol, TopRow)
        int LastVisible = -1;   ///< last cell (partly) in view; below First when none
        int LastFull = 0;       ///< last cell in full view (at least First)
        int GridBoundary = 0;   ///< end of the drawn cells, at most Extent
        const TGridAxis* Axis = nullptr;
        int64_t FirstOffset = 0;  ///< Axis->Offset(First)
        /// Client position of a cell's start; only meaningful for cells in view.
        int64_t Pos(int Index) const;
        /// The visible span [start, end) of cells Lo..Hi; false when none is in view.
        bool Span(int Lo, int Hi, int& Start, int& End) const;
        /// The cell at a client position, -1 outside.
        int CellAt(int P) const;
    };
    struct TDrawInfo {
        TAxisInfo Horz, Vert;
    };

    void CalcAxis(TAxisInfo& A, const TGridAxis& Axis, int Line, int Fixed, int First,
                  int Extent) const;
    TDrawInfo CalcDrawInfo() const;
    void EnsureLayout() const;
    void LayoutChanged();
    int LineWidth(bool Horizontal) const;
    int MaxFirst(const TGridAxis& Axis, int Line, int Fixed, int Extent) const;

    /// Painting.
    void DrawLines(const TDrawInfo& D, bool DoHorz, bool DoVert, int FirstCol, int FirstRow,
                   const TRect& Area, TColor OnColor, TColor OffColor);
    void DrawCells(const TDrawInfo& D, int FirstCol, int EndCol, int FirstRow, int EndRow,
                   const TRect& Area, TColor AColor, TGridDrawState AState, const TRect& Clip);
    void DrawFixedEdge(TRect R, const TDrawInfo& D);
    void DrawDragLine(const TDrawInfo& D);
    void PaintBorderAndBars(TCanvas* C);
    void SetClientPaintClip(const TRect& R);

    /// Input.
    void SelectionMoved(const TGridRect& OldSel);
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    void MoveAnchor(TGridCoord NewAnchor);
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                         int& SizingOfs) const;
    void ScrollBarScroll(bool Vertical, TScrollCode Code, int Pos);
    void StartSelectTimer();
    void StopSelectTimer();
    void SelectTimer(TMessage& Message);
    void SetHotCell(TGridCoord Cell);
    void UpdateHoverCursor(int X, int Y);
    void ShowCursor(TCursor Cursor);
    void HideEdit();
    void UpdateText();
    void CancelEdit();
    void AfterAxisResize(bool Columns);

    TGridAxis FColAxis;              ///< column widths
    TGridAxis FRowAxis;              ///< row heights
    int FFixedCols = 1;              ///< fixed columns at the left
    int FFixedRows = 1;              ///< fixed rows at the top
    int FGridLineWidth = 1;          ///< pixels of each grid line
    TGridOptions FOptions;           ///< behaviour switches
    TGridCoord FCurrent{1, 1};       ///< the current cell
    TGridCoord FAnchor{1, 1};        ///< the other corner of the selection
    TGridCoord FTopLeft{1, 1};       ///< LeftCol, TopRow
    TColor FFixedColor = clBtnFace;  ///< background of fixed cells
    TScrollStyle FScrollBars = ssBoth;
    bool FDefaultDrawing = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FEditorMode = false;                ///< the in-place editor is on
    TInplaceEdit* FInplaceEdit = nullptr;    ///< owned
    int FInplaceCol = -1, FInplaceRow = -1;  ///< the cell the editor shows, -1: none
    std::string FEditOriginal;               ///< the cell's text when the editor started on it
    std::string FEditReported;               ///< the last text given to SetEditText
    bool FCanEditModify = true;
    TGridState FGridState = gsNormal;  ///< what the pressed button does
    int FSizingIndex = -1;             ///< column (row) being sized
    int FSizingPos = 0;                ///< client position of the sizing line
    int FSizingOfs = 0;                ///< mouse offset from the line when grabbed
    int FMoveIndex = -1;               ///< column (row) being moved
    int FMovePos = -1;                 ///< where it would go now
    TPoint FLastMouse;                 ///< last mouse point (client) while a button is down
    TGridCoord FHotCell{-1, -1};       ///< fixed cell under the mouse
    bool FPressOutside = false;        ///< a button went down outside the client area
    HWND FTimerWnd = 0;                ///< private window of the selection scroll timer
    bool FTimerOn = false;
    TScrollBarPiece FVertScroll{sbVertical};
    TScrollBarPiece FHorzScroll{sbHorizontal};
    std::unique_ptr<TGridClientCanvas> FClientCanvas;
    /// Layout derived from the properties, recomputed when marked stale.
    mutable bool FLayoutValid = false;
    mutable bool FShowVert = false, FShowHorz = false;  ///< scroll bars shown
    mutable int FClientW = 0, FClientH = 0;             ///< client size
    mutable bool FInLayout = false;
    /// The focus moving between the grid and its own editor stays inside the grid: no
    /// OnExit/OnEnter for that.
    bool FFocusToEditor = false;    ///< the grid is giving the focus to its editor
    bool FFocusFromEditor = false;  ///< the editor is giving the focus back
};

/// A grid whose cells the program draws and whose edits it takes, through events.
class TCustomDrawGrid : public TCustomGrid {
  public:
    /// A draw grid (see TCustomGrid).
    explicit TCustomDrawGrid(TComponent* AOwner);

    TDrawCellEvent OnDrawCell;      ///< Draws a cell.
    TSelectCellEvent OnSelectCell;  ///< Asked before a cell becomes current.
    TGetEditEvent OnGetEditText;    ///< Gives the editor's text for a cell.
    TSetEditEvent OnSetEditText;    ///< Takes the texts the user makes.
    TNotifyEvent OnTopLeftChanged;  ///< Fired after LeftCol or TopRow changed.
    TMovedEvent OnColumnMoved;      ///< Fired after a column moved.
    TMovedEvent OnRowMoved;         ///< Fired after a row moved.

  protected:
    /// Fires OnDrawCell.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    /// Fires OnSelectCell; answers its CanSelect.
    bool SelectCell(int ACol, int ARow) override;
    /// Fires OnGetEditText; answers its text (empty without a handler).
    std::string GetEditText(int ACol, int ARow) override;
    /// Fires OnSetEditText.
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    /// Fires OnTopLeftChanged.
    void TopLeftChanged() override;
    /// Fires OnColumnMoved.
    void ColumnMoved(int FromIndex, int ToIndex) override;
    /// Fires OnRowMoved.
    void RowMoved(int FromIndex, int ToIndex) override;
};

/// A draw grid for programs: everything of TCustomDrawGrid.
class TDrawGrid : public TCustomDrawGrid {
  public:
    /// A draw grid (see TCustomGrid).
    explicit TDrawGrid(TComponent* AOwner);
};

/// A grid that keeps a text per cell and draws it (2 pixels in from the cell's top-left),
/// edits it in place with goEditing, and moves the texts with moved columns and rows.
class TStringGrid : public TDrawGrid {
  public:
    /// A string grid with every cell empty (see TCustomGrid).
    explicit TStringGrid(TComponent* AOwner);

    /// The text of cell (ACol, ARow); empty by default and outside the grid.
    std::string Cells(int ACol, int ARow) const;
    /// Sets the text of a cell (ignored outside the grid); repaints the cell.
    void SetCells(int ACol, int ARow, const std::string& Value);

  protected:
    /// With DefaultDrawing, writes the cell's text; then fires OnDrawCell.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    /// The cell's text.
    std::string GetEditText(int ACol, int ARow) override;
    /// Stores the text in the cell.
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    /// Drops the texts of cells that no longer exist.
    void SizeChanged(int OldColCount, int OldRowCount) override;
    /// Moves the texts with the column; fires OnColumnMoved.
    void ColumnMoved(int FromIndex, int ToIndex) override;
    /// Moves the texts with the row; fires OnRowMoved.
    void RowMoved(int FromIndex, int ToIndex) override;

  private:
    std::map<std::pair<int, int>, std::string> FCells;  // (row, column) -> text, non-empty only
};

}  // namespace kovo
