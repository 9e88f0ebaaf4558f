// SPDX-License-Identifier: MIT
// The grid's input: mouse messages turned into client coordinates (presses on the scroll
// bars and the border go to the bars or nowhere), selecting by click, drag and Shift+click,
// sizing and moving columns and rows, the keyboard, the wheel, and the timer that scrolls
// while a selection is dragged beyond the cells.
#include <algorithm>

#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/ui/grids/Grid.h"
#include "host/ui/grids/InplaceEdit.h"

namespace kovo {

namespace {

// The width of the zone round a line between fixed cells where a press sizes the column or
// row instead of choosing a cell.
constexpr int kSizingGrip = 7;

// Timer id on the helper window; StopSelectTimer kills this same id, so only one select timer
// exists per grid.
constexpr uintptr_t kSelectTimer = 1;
constexpr UINT kSelectInterval = 60;  // ms between steps while a drag scrolls

// These are the messages whose LParam carries a point; only they pass through the bar, border and
// offset handling in WndProc, and every other message goes straight to the base class.
bool IsMouseMessage(UINT Msg) {
    switch (Msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// Double-clicks count as presses, so a double-click on a bar or on the border is swallowed just
// like a single press.
bool IsButtonDown(UINT Msg) {
    return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN ||
           Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDOWN || Msg == WM_MBUTTONDBLCLK;
}

bool IsButtonUp(UINT Msg) {
    return Msg == WM_LBUTTONUP || Msg == WM_RBUTTONUP || Msg == WM_MBUTTONUP;
}

// Anything that is not a right or middle message maps to mbLeft, including WM_MOUSEMOVE, which
// names no button of its own.
TMouseButton ButtonOf(UINT Msg) {
    switch (Msg) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return mbRight;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return mbMiddle;
        default:
            return mbLeft;
    }
}

}  // namespace

void TCustomGrid::WndProc(TMessage& Message) {
    if (!IsMouseMessage(Message.Msg)) {
        TCustomControl::WndProc(Message);
        return;
    }
    // The layout must be current before hit-testing, since the bar rectangles and
    // FClientW/FClientH used below come from it.
    EnsureLayout();
    // GET_X_LPARAM keeps the sign, so while the mouse is captured, points left of or above the
    // window arrive as negative numbers.
    int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
    TShiftState shift = KeysToShiftState(Message.WParam);
    TMouseButton button = ButtonOf(Message.Msg);
    // A bar that holds the mouse keeps it until the release.
    for (TScrollBarPiece* bar : {&FVertScroll, &FHorzScroll}) {
        if (!bar->Tracking()) continue;
        if (Message.Msg == WM_MOUSEMOVE)
            bar->MouseMove(shift, x, y);
        else if (IsButtonUp(Message.Msg))
            bar->MouseUp(button, shift, x, y);
        // Presses of another button while a bar is tracking are dropped as well, so the grid
        // itself sees nothing until the bar lets go.
        return;
    }
    int b = BorderWidth();
    if (IsButtonDown(Message.Msg)) {
        for (TScrollBarPiece* bar : {&FVertScroll, &FHorzScroll}) {
            if (bar->Contains({x, y})) {
                bar->MouseDown(button, shift, x, y);
                // The mark lets the matching release be swallowed below, so the grid never gets a
                // button-up for a press it did not see.
                FPressOutside = true;
                return;
            }
        }
        // The border and the corner between the bars take no clicks.
        if (!Bounds(b, b, FClientW, FClientH).Contains({x, y})) {
            FPressOutside = true;
            return;
        }
    } else if (IsButtonUp(Message.Msg) && FPressOutside) {
        FPressOutside = false;
        return;
    }
    // From here on the grid's own handlers work in client coordinates: with a border of 2, the
    // window point (12, 30) reaches MouseDown as (10, 28).
    Message.LParam = MAKELPARAM(x - b, y - b);
    TCustomControl::WndProc(Message);
}

// --- Mouse --------------------------------------------------------------------------------

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                  int& SizingOfs) const {
    // Off any sizing zone, Index stays -1 and State stays gsNormal, and the position outputs are
    // left untouched.
    State = gsNormal;
    Index = -1;
    TGridOptions opts = FOptions;
    // At design time both kinds of sizing are offered, whatever the options say.
    if (ComponentState().contains(csDesigning)) opts |= TGridOptions{goColSizing, goRowSizing};
    if ((opts & TGridOptions{goColSizing, goRowSizing}).empty()) return;
    TDrawInfo d = CalcDrawInfo();
    // Near the line after a scrolled cell (within the sizing grip round it), in the fixed band.
    auto axisState = [&](const TAxisInfo& A, int Pos, TGridState S) {
        int range = A.Line, back = 0;
        if (range < kSizingGrip) {
            range = kSizingGrip;
            back = (range - A.Line) / 2;
        }
        for (int i = A.First; i <= A.LastVisible; ++i) {
            int line = int(A.Pos(i)) + A.Axis->Size(i);
            // Lines past the grid boundary are not on screen, so they cannot be grabbed.
            if (line > A.GridBoundary) break;
            if (Pos >= line - back && Pos <= line - back + range) {
                State = S;
                SizingPos = line;
                // SizingOfs keeps the distance between the pointer and the line, so the drag line
                // does not jump to the pointer when the drag starts.
                SizingOfs = line - Pos;
                Index = i;
                return;
            }
        }
    };
    // Columns are sized only from the fixed rows at the top, and rows only from the fixed columns
    // at the left. A point in the fixed corner satisfies neither test, so it never starts sizing.
    if (X > d.Horz.FixedBoundary && opts.contains(goColSizing)) {
        if (Y >= d.Vert.FixedBoundary) return;
        axisState(d.Horz, X, gsColSizing);
    } else if (Y > d.Vert.FixedBoundary && opts.contains(goRowSizing)) {
        if (X >= d.Horz.FixedBoundary) return;
        axisState(d.Vert, Y, gsRowSizing);
    }
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Any open editor is hidden before the press is handled.
    HideEdit();
    // Taking focus can fail; then capture is released and the press ends here, without reaching
    // the base MouseDown.
    if (!ComponentState().contains(csDesigning) && CanFocus()) {
        // When the in-place editor holds focus, the grid takes it back, so that the press and
        // later keys are handled by the grid.
        if (!IsActiveControl() || (FInplaceEdit && FInplaceEdit->Focused())) SetFocus();
        if (!IsActiveControl()) {
            if (Application->CaptureControl() == this) Application->SetCaptureControl(nullptr);
            return;
        }
    }
    // The drag timer reads this point to decide which way to scroll.
    FLastMouse = TPoint{X, Y};
    // A double-click only fires DblClick; it neither selects nor starts sizing.
    if (Button == mbLeft && Shift.contains(ssDouble)) {
        DblClick();
    } else if (Button == mbLeft) {
        CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs);
        if (FGridState == gsColSizing) {
            // InvalidateRect works in window coordinates, so the border width is added back to the
            // client position of the 1-pixel drag line.
            InvalidateRect(Bounds(FSizingPos + BorderWidth(), 0, 1, Height()));
        } else if (FGridState == gsRowSizing) {
            InvalidateRect(Bounds(0, FSizingPos + BorderWidth(), Width(), 1));
        } else {
            // For a point off the cells the coordinates can be negative; such presses match none
            // of the branches below and only reach the base class.
            TGridCoord hit = MouseCoord(X, Y);
            if (hit.X >= FFixedCols && hit.Y >= FFixedRows) {
                // With editing on, a click never starts a drag selection: a click on the current
                // cell opens the editor, and any other click moves the current cell there.
                if (FOptions.contains(goEditing)) {
                    if (hit.X == Col() && hit.Y == Row())
                        ShowEditor();
                    else {
                        MoveCurrent(hit.X, hit.Y, true, true);
                        UpdateEdit();
                    }
                    Click();
                } else {
                    // Without editing, a drag selection begins and the timer keeps it growing if
                    // the pointer leaves the cells. Shift+click moves only the anchor, so the
                    // selection spans from the current cell to the clicked one.
                    FGridState = gsSelecting;
                    StartSelectTimer();
                    if (Shift.contains(ssShift))
                        MoveAnchor(hit);
                    else
                        MoveCurrent(hit.X, hit.Y, true, true);
                }
            } else if (FOptions.contains(goRowMoving) && hit.X >= 0 && hit.X < FFixedCols &&
                       hit.Y >= FFixedRows) {
                // Row moving starts from a press in the fixed columns beside a non-fixed row;
                // FMoveIndex keeps the row being moved, while FMovePos follows the pointer.
                FMoveIndex = FMovePos = hit.Y;
                FGridState = gsRowMoving;
                StartSelectTimer();
            } else if (FOptions.contains(goColMoving) && hit.Y >= 0 && hit.Y < FFixedRows &&
                       hit.X >= FFixedCols) {
                // Column moving likewise starts from a press in the fixed rows above a non-fixed
                // column.
                FMoveIndex = FMovePos = hit.X;
                FGridState = gsColMoving;
                StartSelectTimer();
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    FLastMouse = TPoint{X, Y};
    switch (FGridState) {
        case gsSelecting: {
            TDrawInfo d = CalcDrawInfo();
            TGridCoord hit = MouseCoord(X, Y);
            // The anchor may go one cell past the last fully visible cell, onto a partly shown
            // one, but no further; MoveAnchor runs only when the cell changes.
            if (hit.X >= FFixedCols && hit.Y >= FFixedRows && hit.X <= d.Horz.LastFull + 1 &&
                hit.Y <= d.Vert.LastFull + 1 && (hit.X != FAnchor.X || hit.Y != FAnchor.Y))
                MoveAnchor(hit);
            break;
        }
        case gsColMoving:
        case gsRowMoving: {
            bool cols = FGridState == gsColMoving;
            TDrawInfo d = CalcDrawInfo();
            const TAxisInfo& a = cols ? d.Horz : d.Vert;
            int p = cols ? X : Y;
            int cell = a.CellAt(p);
            int count = cols ? ColCount() : RowCount();
            // Over the fixed band the target is the first scrolled cell; off the cells or past the
            // last full one it is the last full cell, capped at the last index; it never lands
            // among fixed cells. With 1 fixed column, First 3, LastFull 8 and 20 columns, the
            // fixed band gives 3 and a point past the cells gives 8.
            if (p < a.FixedBoundary)
                cell = a.First;
            else if (cell < 0 || cell > a.LastFull)
                cell = std::min(a.LastFull, count - 1);
            cell = std::max(cell, a.FixedCount);
            // The grid is repainted only when the target changes, since the whole grid is
            // invalidated to move the marker.
            if (cell != FMovePos) {
                FMovePos = cell;
                Invalidate();
            }
            break;
        }
        case gsColSizing:
        case gsRowSizing: {
            int old = FSizingPos;
            // The new line position is the pointer plus the offset taken at the press.
            FSizingPos = (FGridState == gsColSizing ? X : Y) + FSizingOfs;
            if (old != FSizingPos) {
                int b = BorderWidth();
                // Only the strip between the old and new positions is repainted, shifted into
                // window coordinates and one pixel wider for the line itself: old 100, new 104 and
                // border 2 give 102..107.
                int lo = std::min(old, FSizingPos) + b, hi = std::max(old, FSizingPos) + b + 1;
                if (FGridState == gsColSizing)
                    InvalidateRect(TRect{lo, 0, hi, Height()});
                else
                    InvalidateRect(TRect{0, lo, Width(), hi});
            }
            break;
        }
        default: {
            TGridCoord hit = MouseCoord(X, Y);
            // Hot tracking is only for fixed cells; any other point clears it.
            bool fixed = hit.X >= 0 && hit.Y >= 0 && (hit.X < FFixedCols || hit.Y < FFixedRows);
            SetHotCell(fixed ? hit : TGridCoord{-1, -1});
            UpdateHoverCursor(X, Y);
            break;
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The state is kept before the handlers run, since MouseMove and Click can read or change
    // FGridState.
    TGridState state = FGridState;
    bool left = Button == mbLeft;
    try {
        if (left) {
            switch (state) {
                case gsSelecting:
                    // A last move to the release point lets the anchor take the cell where the
                    // button went up.
                    MouseMove(Shift, X, Y);
                    StopSelectTimer();
                    FGridState = gsNormal;
                    UpdateEdit();
                    Click();
                    break;
                case gsColSizing:
                case gsRowSizing: {
                    bool cols = state == gsColSizing;
                    TDrawInfo d = CalcDrawInfo();
                    const TAxisInfo& a = cols ? d.Horz : d.Vert;
                    // The new size is measured from the start of the sized cell: a cell starting
                    // at 50 with the line released at 130 gets 80. Sizes of 1 or less are dropped,
                    // and the old size stays.
                    int newSize = FSizingPos - int(a.Pos(FSizingIndex));
                    // The state is reset and the grid repainted before the size is applied, so the
                    // drag line is gone whatever the setters do.
                    FGridState = gsNormal;
                    Invalidate();
                    if (newSize > 1) {
                        if (cols)
                            SetColWidths(FSizingIndex, newSize);
                        else
                            SetRowHeights(FSizingIndex, newSize);
                    }
                    break;
                }
                case gsColMoving:
                case gsRowMoving: {
                    StopSelectTimer();
                    FGridState = gsNormal;
                    Invalidate();
                    // A negative target, or a drop on the starting position, moves nothing.
                    if (FMovePos >= 0 && FMoveIndex != FMovePos) {
                        if (state == gsColMoving)
                            MoveColumn(FMoveIndex, FMovePos);
                        else
                            MoveRow(FMoveIndex, FMovePos);
                    }
                    break;
                }
                default:
                    // Other left releases, outside any drag state, only refresh the editor.
                    UpdateEdit();
                    break;
            }
        }
        TCustomControl::MouseUp(Button, Shift, X, Y);
    } catch (...) {
        // If a handler such as Click, SetColWidths or MoveColumn throws, the drag state and the
        // timer are still reset before the exception goes on.
        if (left) FGridState = gsNormal;
        StopSelectTimer();
        throw;
    }
    // Right and middle releases leave FGridState as it is.
    if (left) FGridState = gsNormal;
}

void TCustomGrid::CMMouseLeave(TMessage& Message) {
    SetHotCell(TGridCoord{-1, -1});
    // While sizing or moving, the split cursor stays set even after the pointer leaves the grid.
    if (FGridState == gsNormal) ShowCursor(crDefault);
    TCustomControl::CMMouseLeave(Message);
}

void TCustomGrid::SetHotCell(TGridCoord Cell) {
    // An unchanged cell costs no repaint; X of -1 marks "no hot cell", and both the old and the
    // new cell are repainted so that the highlight moves.
    if (Cell == FHotCell) return;
    TGridCoord old = FHotCell;
    FHotCell = Cell;
    if (old.X >= 0) InvalidateCell(old.X, old.Y);
    if (Cell.X >= 0) InvalidateCell(Cell.X, Cell.Y);
}

void TCustomGrid::UpdateHoverCursor(int X, int Y) {
    TGridState state;
    int index, pos, ofs;
    // Local outputs keep the grid's own sizing fields untouched while hovering.
    CalcSizingState(X, Y, state, index, pos, ofs);
    ShowCursor(state == gsColSizing ? crHSplit : state == gsRowSizing ? crVSplit : crDefault);
}

void TCustomGrid::ShowCursor(TCursor Cursor) {
    // The cursor is set only on a change, not on every move.
    if (Cursor == this->Cursor()) return;
    SetCursor(Cursor);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // The base class gets the first say; otherwise the current row moves down one, with the column
    // clamped into the non-fixed range. The method reports the wheel as handled even when the last
    // row is already current.
    bool handled = TCustomControl::DoMouseWheelDown(Shift, MousePos);
    if (!handled) {
        if (Row() < RowCount() - 1)
            FocusCell(std::clamp(Col(), FFixedCols, ColCount() - 1),
                      std::max(Row() + 1, FFixedRows), true);
        handled = true;
    }
    return handled;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = TCustomControl::DoMouseWheelUp(Shift, MousePos);
    if (!handled) {
        // This mirrors DoMouseWheelDown: nothing moves when the current row is already the first
        // non-fixed one.
        if (Row() > FFixedRows)
            FocusCell(std::clamp(Col(), FFixedCols, ColCount() - 1),
                      std::min(Row() - 1, RowCount() - 1), true);
        handled = true;
    }
    return handled;
}

// --- The drag timer -------------------------------------------------------------------------

void TCustomGrid::StartSelectTimer() {
    // The helper window is made once and then kept; its procedure sends every message to
    // SelectTimer for this grid.
    if (!FTimerWnd) FTimerWnd = AllocateHWnd([this](TMessage& m) { SelectTimer(m); });
    // SetTimer returns zero on failure, leaving FTimerOn false. Calling it again with the same id
    // on the same window replaces the running timer, so repeated starts still leave one timer.
    FTimerOn = SetTimer(FTimerWnd, kSelectTimer, kSelectInterval) != 0;
}

void TCustomGrid::StopSelectTimer() {
    // When no timer runs, this only clears FTimerOn.
    if (FTimerOn && FTimerWnd) KillTimer(FTimerWnd, kSelectTimer);
    FTimerOn = false;
}

void TCustomGrid::SelectTimer(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        // The helper window has no other handling, so every non-timer message gets the default
        // window procedure.
        Message.Result = DefWindowProc(FTimerWnd, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // A tick that arrives after the drag has ended stops the timer.
    if (FGridState != gsSelecting && FGridState != gsColMoving && FGridState != gsRowMoving) {
        StopSelectTimer();
        return;
    }
    try {
        TDrawInfo d = CalcDrawInfo();
        TPoint p = FLastMouse;
        if (FGridState == gsSelecting) {
            // Beyond the cells in view the selection grows one cell per tick, scrolling.
            TGridCoord next = FAnchor;
            // These are the right and bottom edges of the last fully visible cells; a pointer past
            // them grows the selection.
            int fullRight = int(d.Horz.Pos(d.Horz.LastFull)) + FColAxis.Size(d.Horz.LastFull);
            int fullBottom = int(d.Vert.Pos(d.Vert.LastFull)) + FRowAxis.Size(d.Vert.LastFull);
            // Each axis steps on its own, so a pointer below and right of the cells grows the
            // selection diagonally. The anchor stops at the first non-fixed cell and at the last
            // cell.
            if (p.X < d.Horz.FixedBoundary && next.X > FFixedCols)
                --next.X;
            else if (p.X > fullRight && next.X < ColCount() - 1)
                ++next.X;
            if (p.Y < d.Vert.FixedBoundary && next.Y > FFixedRows)
                --next.Y;
            else if (p.Y > fullBottom && next.Y < RowCount() - 1)
                ++next.Y;
            if (!(next == FAnchor)) MoveAnchor(next);
        } else {
            bool cols = FGridState == gsColMoving;
            const TAxisInfo& a = cols ? d.Horz : d.Vert;
            int pos = cols ? p.X : p.Y;
            int full = int(a.Pos(a.LastFull)) + a.Axis->Size(a.LastFull);
            int first = cols ? FTopLeft.X : FTopLeft.Y;
            TGridCoord maxTL = MaxTopLeft();
            int maxFirst = cols ? maxTL.X : maxTL.Y;
            int fixed = cols ? FFixedCols : FFixedRows;
            // A moving drag scrolls one cell per tick toward the pointer while the view can still
            // scroll, and puts the target on the newly revealed cell: first - 1 at the start, or
            // one past the last full cell, capped at the last index, at the end.
            if (pos < a.FixedBoundary && first > fixed) {
                cols ? MoveTopLeft(first - 1, FTopLeft.Y) : MoveTopLeft(FTopLeft.X, first - 1);
                FMovePos = first - 1;
                Invalidate();
            } else if (pos > full && first < maxFirst) {
                cols ? MoveTopLeft(first + 1, FTopLeft.Y) : MoveTopLeft(FTopLeft.X, first + 1);
                FMovePos = std::min(a.LastFull + 1, (cols ? ColCount() : RowCount()) - 1);
                Invalidate();
            }
        }
    } catch (...) {
        // Exceptions in a tick go to the application's handler instead of leaving the window
        // procedure.
        Application->HandleException(this);
    }
}

// --- Keyboard -------------------------------------------------------------------------------

LRESULT TCustomGrid::GetDlgCode() const {
    // Arrow keys always come to the grid; in row-select mode, Tab and typed characters are left to
    // the dialog.
    LRESULT code = DLGC_WANTARROWS;
    if (FOptions.contains(goRowSelect)) return code;
    if (FOptions.contains(goTabs)) code |= DLGC_WANTTAB;
    // With editing on, typed characters come to the grid, so that WMChar can open the editor.
    if (FOptions.contains(goEditing)) code |= DLGC_WANTCHARS;
    return code;
}

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class runs first and may clear Key, and CanGridAcceptKey can also refuse it.
    TCustomControl::KeyDown(Key, Shift);
    if (!CanGridAcceptKey(Key, Shift)) Key = 0;
    if (Key == 0) return;
    TDrawInfo d = CalcDrawInfo();
    // A page is the number of cells from the top-left up to the last full one, at least 1: a
    // top-left row of 1 with LastFull 10 gives 9.
    int pageWidth = std::max(1, d.Horz.LastFull - FTopLeft.X);
    int pageHeight = std::max(1, d.Vert.LastFull - FTopLeft.Y);
    bool rowSelect = FOptions.contains(goRowSelect);
    TGridCoord cur = FCurrent, tl = FTopLeft;
    bool moveKey = true;
    // With Ctrl, Up and Down scroll the view without moving the current cell; Left and Right move
    // both by a page; PgUp and PgDn go to the top or the last full row in view; Home and End go to
    // the first non-fixed cell or the last cell.
    if (Shift.contains(ssCtrl)) {
        switch (Key) {
            case VK_UP:
                --tl.Y;
                break;
            case VK_DOWN:
                ++tl.Y;
                break;
            case VK_LEFT:
                if (!rowSelect) {
                    cur.X -= pageWidth;
                    tl.X -= pageWidth;
                }
                break;
            case VK_RIGHT:
                if (!rowSelect) {
                    cur.X += pageWidth;
                    tl.X += pageWidth;
                }
                break;
            case VK_PRIOR:
                cur.Y = FTopLeft.Y;
                break;
            case VK_NEXT:
                cur.Y = d.Vert.LastFull;
                break;
            case VK_HOME:
                cur = TGridCoord{FFixedCols, FFixedRows};
                break;
            case VK_END:
                cur = TGridCoord{ColCount() - 1, RowCount() - 1};
                break;
            default:
                moveKey = false;
                break;
        }
    } else {
        switch (Key) {
            case VK_UP:
                --cur.Y;
                break;
            case VK_DOWN:
                ++cur.Y;
                break;
            case VK_LEFT:
                // In row-select mode, Left and Right scroll instead of moving the current cell,
                // and Home and End go to the first or last row.
                if (rowSelect)
                    --tl.X;
                else
                    --cur.X;
                break;
            case VK_RIGHT:
                if (rowSelect)
                    ++tl.X;
                else
                    ++cur.X;
                break;
            case VK_NEXT:
                // PgDn and PgUp move the current cell and the view by the same page, so unless it
                // is clamped the current cell keeps its place on screen.
                cur.Y += pageHeight;
                tl.Y += pageHeight;
                break;
            case VK_PRIOR:
                cur.Y -= pageHeight;
                tl.Y -= pageHeight;
                break;
            case VK_HOME:
                if (rowSelect)
                    cur.Y = FFixedRows;
                else
                    cur.X = FFixedCols;
                break;
            case VK_END:
                if (rowSelect)
                    cur.Y = RowCount() - 1;
                else
                    cur.X = ColCount() - 1;
                break;
            case VK_TAB:
                if (!Shift.contains(ssAlt)) {
                    // Tab runs along the row and on to the next; Shift+Tab back. It never
                    // extends the selection.
                    cur.X = std::clamp(cur.X, FFixedCols, ColCount() - 1);
                    cur.Y = std::clamp(cur.Y, FFixedRows, RowCount() - 1);
                    if (Shift.contains(ssShift)) {
                        if (--cur.X < FFixedCols) {
                            cur.X = ColCount() - 1;
                            if (--cur.Y < FFixedRows) cur.Y = RowCount() - 1;
                        }
                    } else if (++cur.X >= ColCount()) {
                        cur.X = FFixedCols;
                        if (++cur.Y >= RowCount()) cur.Y = FFixedRows;
                    }
                    Shift = {};
                }
                break;
            case VK_F2:
                // F2 and Escape change the editor mode but do not move the current cell.
                moveKey = false;
                SetEditorMode(true);
                break;
            case VK_ESCAPE:
                moveKey = false;
                if (FEditorMode) CancelEdit();
                break;
            default:
                moveKey = false;
                break;
        }
    }
    // Alt+Tab stays a move key but changes nothing, so it gets here and ends with no move.
    if (!moveKey) return;
    TGridCoord maxTL = MaxTopLeft();
    // The top-left stays between the fixed count and MaxTopLeft; std::max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow.
    tl.X = std::clamp(tl.X, FFixedCols, std::max(FFixedCols, maxTL.X));
    tl.Y = std::clamp(tl.Y, FFixedRows, std::max(FFixedRows, maxTL.Y));
    if (tl.X != FTopLeft.X || tl.Y != FTopLeft.Y) MoveTopLeft(tl.X, tl.Y);
    // Targets past either end are clamped, so Ctrl+Right near the last column stops on it.
    cur.X = std::clamp(cur.X, FFixedCols, ColCount() - 1);
    cur.Y = std::clamp(cur.Y, FFixedRows, RowCount() - 1);
    // With Shift held this passes false, so the selection is extended rather than moved.
    if (cur.X != FCurrent.X || cur.Y != FCurrent.Y)
        FocusCell(cur.X, cur.Y, !Shift.contains(ssShift));
}

void TCustomGrid::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    // Enter toggles the editor unless it is always shown; setting Key to 0 consumes the key.
    if (!FOptions.contains(goAlwaysShowEditor) && Key == U'\r') {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
    }
}

void TCustomGrid::WMChar(TMessage& Message) {
    char32_t ch = char32_t(Message.WParam);
    // 8 is Backspace; the other control characters below 32 go to the base handler.
    if (FOptions.contains(goEditing) && (ch == 8 || ch >= 32)) {
        // A character typed on the grid opens the editor and goes to it.
        ShowEditor();
        // The character is sent on, so the key that opened the editor is not lost; if the editor
        // is not visible, the character is dropped.
        if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->Perform(WM_CHAR, WPARAM(ch));
        return;
    }
    TCustomControl::WMChar(Message);
}

void TCustomGrid::WMSetFocus(TMessage& Message) {
    // A return from the editor skips the base handler and only repaints.
    if (FFocusFromEditor) {
        // The editor handed the focus back: still inside the grid.
        FFocusFromEditor = false;
        Invalidate();
        return;
    }
    TCustomControl::WMSetFocus(Message);
    // Focus from outside goes on to an editor that is shown.
    if (FInplaceEdit && FEditorMode && FInplaceEdit->Visible() && !FInplaceEdit->Focused() &&
        CanFocus())
        FInplaceEdit->SetFocus();
}

void TCustomGrid::WMKillFocus(TMessage& Message) {
    // Focus moving into the in-place editor is not treated as leaving the grid: the flag is set,
    // the grid is repainted and the base handler is skipped.
    if (FInplaceEdit && Application->FocusedControl(RootControl()) == FInplaceEdit) {
        FFocusToEditor = true;
        Invalidate();
        return;
    }
    TCustomControl::WMKillFocus(Message);
}

}  // namespace kovo
