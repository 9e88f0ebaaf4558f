// SPDX-License-Identifier: MIT
// The grid's model: counts, sizes, options, the current cell and the selection, scrolling,
// the layout of the client area and the scroll bars, and the in-place editor's life.
// Painting is in GridPaint.cpp, mouse and keyboard in GridInput.cpp.
#include "host/ui/grids/Grid.h"

#include <algorithm>
#include <climits>

#include "host/ui/Application.h"
#include "host/ui/grids/InplaceEdit.h"

namespace kovo {

// Orders the two corners into a normalized rectangle. For example, A = (3, 1) and B = (1, 4) give
// Left 1, Top 1, Right 3, Bottom 4, so a selection can be built from current and anchor in either
// order.
TGridRect GridRect(TGridCoord A, TGridCoord B) {
    return TGridRect{std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X),
                     std::max(A.Y, B.Y)};
}

// All four bounds are inclusive. A rectangle with Left > Right or Top > Bottom contains no cell.
bool PointInGridRect(int Col, int Row, const TGridRect& Rect) {
    return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

// --- TGridAxis ---------------------------------------------------------------------------

void TGridAxis::SetCount(int Value) {
    // Negative counts become zero. Shrinking drops the custom sizes at indexes that no longer
    // exist, so the map only holds indexes inside the axis. Growing leaves the map and its prefix
    // tables valid, because new cells simply take the default.
    Value = std::max(0, Value);
    if (Value == FCount) return;
    if (Value < FCount) {
        // lower_bound(Value) is the first stored index >= Value; everything from there on is cut.
        FSizes.erase(FSizes.lower_bound(Value), FSizes.end());
        FDirty = true;
    }
    FCount = Value;
}

// A new default discards every per-cell size, so all cells take the new size, not just the ones
// that had the old default.
void TGridAxis::SetDefaultSize(int Value) {
    FDefault = std::max(0, Value);
    FSizes.clear();
    FDirty = true;
}

// Out-of-range indexes measure 0, so spans and sums that touch them add nothing.
int TGridAxis::Size(int Index) const {
    if (Index < 0 || Index >= FCount) return 0;
    auto it = FSizes.find(Index);
    return it == FSizes.end() ? FDefault : it->second;
}

// Only sizes that differ from the default are stored, which keeps the map sparse; setting a cell
// back to the default removes its entry. Any change marks the prefix tables stale.
void TGridAxis::SetSize(int Index, int Value) {
    if (Index < 0 || Index >= FCount) return;
    Value = std::max(0, Value);
    if (Value == FDefault)
        FSizes.erase(Index);
    else
        FSizes[Index] = Value;
    FDirty = true;
}

// Rebuilds the lookup tables used by Offset from the sorted map. FKeys lists the custom indexes in
// order, and FDelta[k] is the sum of (size - default) over the first k of them. For example,
// default 24 with sizes {2: 40, 5: 10} gives FKeys [2, 5] and FDelta [0, 16, 2]. It is const
// because it runs lazily from const readers.
void TGridAxis::Rebuild() const {
    FKeys.clear();
    FDelta.clear();
    FKeys.reserve(FSizes.size());
    FDelta.reserve(FSizes.size() + 1);
    int64_t sum = 0;
    FDelta.push_back(0);
    for (auto [index, size] : FSizes) {
        FKeys.push_back(index);
        sum += int64_t(size) - FDefault;
        FDelta.push_back(sum);
    }
    FDirty = false;
}

int64_t TGridAxis::Offset(int Index, int Line) const {
    Index = std::clamp(Index, 0, FCount);
    if (FDirty) Rebuild();
    size_t k = size_t(std::lower_bound(FKeys.begin(), FKeys.end(), Index) - FKeys.begin());
    return int64_t(Index) * (int64_t(FDefault) + Line) + FDelta[k];
}

int TGridAxis::CellAt(int From, int64_t Distance, int Line) const {
    if (From < 0 || From >= FCount || Distance < 0) return -1;
    int64_t target = Offset(From, Line) + Distance;
    // The point lies on or past the end of the last cell's line.
    if (Offset(FCount, Line) <= target) return -1;
    // The smallest m in (From, FCount] with Offset(m) > target; the cell is m - 1.
    int lo = From + 1, hi = FCount;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (Offset(mid, Line) > target)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo - 1;
}

// Reindexes the custom sizes as if the cell at From were taken out and reinserted at To, with the
// cells in between shifting one step toward From. For example, From 1 and To 3 turn keys 2 and 3
// into 1 and 2. The moved cell's size is read before the map is replaced and then reapplied at To
// through SetSize, which drops it again if it equals the default.
void TGridAxis::Move(int From, int To) {
    if (From == To || From < 0 || To < 0 || From >= FCount || To >= FCount) return;
    int moved = Size(From);
    std::map<int, int> next;
    for (auto [index, size] : FSizes) {
        if (index == From) continue;
        int i = index;
        if (From < To && index > From && index <= To) --i;
        if (To < From && index >= To && index < From) ++i;
        next.emplace(i, size);
    }
    FSizes.swap(next);
    SetSize(To, moved);
    FDirty = true;
}

// --- The client-area canvas -------------------------------------------------------------

// Draws into the root's picture with its origin at the grid's client origin, clipped to the
// client area (and, during the paint cycle, to the area being painted).
class TGridClientCanvas : public TCanvas {
  public:
    // The grid owns this canvas through a unique_ptr, so the pointer lives as long as the canvas
    // does.
    explicit TGridClientCanvas(TCustomGrid* Grid) : FGrid(Grid) {}
    // An empty rectangle means the canvas is not narrowed beyond the client area.
    void SetPaintClip(const TRect& R) { FPaintClip = R; }

  protected:
    // Recomputes where drawing lands before each use. A parented grid that is not showing gets no
    // surface, except at design time. The origin is the grid's offset in the root plus the border,
    // so (0, 0) is the top-left of the client area inside the border. The clip is the part of the
    // grid visible in the root, intersected with the client rectangle in root coordinates and with
    // the paint clip when one is set.
    void RequireSurface() override {
        TCustomGrid* g = FGrid;
        if (g->Parent() && !g->Showing() && !g->ComponentState().contains(csDesigning)) {
            SetSurface(nullptr);
            return;
        }
        TPoint off = g->RootOffset();
        int b = g->BorderWidth();
        TPoint org{off.X + b, off.Y + b};
        TRect vis =
            IntersectRect(g->VisibleRectInRoot(), OffsetRect(g->GetClientRect(), org.X, org.Y));
        if (!FPaintClip.IsEmpty()) vis = IntersectRect(vis, FPaintClip);
        if (vis.IsEmpty()) {
            SetSurface(nullptr);
            return;
        }
        SetSurface(g->RootSurface(), org, vis);
        Application->SurfaceChanged(g->RootControl());
    }

  private:
    TCustomGrid* FGrid;
    TRect FPaintClip;
};

// --- TCustomGrid: construction and properties --------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FClientCanvas(std::make_unique<TGridClientCanvas>(this)) {
    // Starts as 5 x 5 cells, each 64 pixels wide and 24 pixels high.
    FColAxis.SetDefaultSize(64);
    FColAxis.SetCount(5);
    FRowAxis.SetDefaultSize(24);
    FRowAxis.SetCount(5);
    FOptions =
        TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    // No click events of the control's own: the grid clicks when a cell becomes current.
    FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
    SetTabStop(true);
    SetColor(clWindow);
    // Both bars send their scroll events to ScrollBarScroll with a flag for the axis. Their
    // invalidation requests are dropped while FInLayout is set, so that the bounds, ranges and
    // positions EnsureLayout pushes into them during a paint or a query don't queue repaints.
    for (TScrollBarPiece* bar : {&FVertScroll, &FHorzScroll}) {
        bool vertical = bar == &FVertScroll;
        bar->OnScroll = [this, vertical](TScrollCode Code, int Pos) {
            ScrollBarScroll(vertical, Code, Pos);
        };
        bar->OnInvalidate = [this, bar] {
            if (!FInLayout) InvalidateRect(bar->BoundsRect());
        };
    }
    // The grid's own SetBounds override runs here; when the size differs from the current one, it
    // marks the layout stale.
    SetBounds(0, 0, 320, 120);
}

// Stops the select timer and releases its window first. The bar callbacks are then cleared so
// nothing calls back into the grid while it is torn down. The editor's link to the grid is cut
// before it is deleted, so its destructor finds no grid to report to.
TCustomGrid::~TCustomGrid() {
    StopSelectTimer();
    if (FTimerWnd) DeallocateHWnd(FTimerWnd);
    for (TScrollBarPiece* bar : {&FVertScroll, &FHorzScroll}) {
        bar->OnScroll = nullptr;
        bar->OnInvalidate = nullptr;
    }
    if (TInplaceEdit* edit = FInplaceEdit) {
        FInplaceEdit = nullptr;
        edit->FGrid = nullptr;
        delete edit;
    }
}

// Drawing through this canvas uses client coordinates, clipped to the client area.
TCanvas* TCustomGrid::Canvas() const {
    return FClientCanvas.get();
}

void TCustomGrid::SetClientPaintClip(const TRect& R) {
    FClientCanvas->SetPaintClip(R);
}

// There is at least one column. FFixedCols is lowered to Value - 1 when needed, which also keeps
// the std::clamp bounds below in order. The lambda only pulls in indexes that were inside the old
// grid and fall outside the new one; for example, going from 10 columns to 4 moves a current
// column of 7 to 3, and leaves -1 alone. SizeChanged gets the old counts after the axis has
// shrunk, so subclasses can drop data past the new edge.
void TCustomGrid::SetColCount(int Value) {
    Value = std::max(1, Value);
    if (Value == ColCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    if (FFixedCols >= Value) FFixedCols = Value - 1;
    FColAxis.SetCount(Value);
    // Indexes that were inside the grid stay inside it.
    auto clamp = [&](int& x) {
        if (x < oldCols && x >= Value) x = Value - 1;
    };
    clamp(FCurrent.X);
    clamp(FAnchor.X);
    // In row select the anchor marks the right end of the row, so it is moved onto the new last
    // column.
    if (FOptions.contains(goRowSelect) && FAnchor.X < oldCols) FAnchor.X = Value - 1;
    int oldLeft = FTopLeft.X;
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, Value - 1);
    // Hides the editor when its column no longer exists; HideEdit still reports its text against
    // the old column first.
    if (FInplaceCol >= Value) HideEdit();
    SizeChanged(oldCols, oldRows);
    LayoutChanged();
    if (FTopLeft.X != oldLeft) TopLeftChanged();
    UpdateEdit();
}

// Works the same way as SetColCount on the row axis. Row select only pins anchor X, so no
// row-select adjustment is needed here.
void TCustomGrid::SetRowCount(int Value) {
    Value = std::max(1, Value);
    if (Value == RowCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    if (FFixedRows >= Value) FFixedRows = Value - 1;
    FRowAxis.SetCount(Value);
    auto clamp = [&](int& y) {
        if (y < oldRows && y >= Value) y = Value - 1;
    };
    clamp(FCurrent.Y);
    clamp(FAnchor.Y);
    int oldTop = FTopLeft.Y;
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, Value - 1);
    if (FInplaceRow >= Value) HideEdit();
    SizeChanged(oldCols, oldRows);
    LayoutChanged();
    if (FTopLeft.Y != oldTop) TopLeftChanged();
    UpdateEdit();
}

// Throws on a negative count or one that would leave no scrollable column. The editor is hidden
// first, so its text goes to the cell it belongs to before the current cell jumps to the first
// non-fixed cell.
void TCustomGrid::SetFixedCols(int Value) {
    if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
    if (Value >= ColCount())
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    if (Value == FFixedCols) return;
    HideEdit();
    FFixedCols = Value;
    // The first non-fixed cell becomes current and the view starts there.
    FTopLeft = TGridCoord{FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.contains(goRowSelect)) FAnchor.X = ColCount() - 1;
    LayoutChanged();
}

// Works the same way as SetFixedCols on the row axis.
void TCustomGrid::SetFixedRows(int Value) {
    if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
    if (Value >= RowCount())
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    if (Value == FFixedRows) return;
    HideEdit();
    FFixedRows = Value;
    FTopLeft = TGridCoord{FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.contains(goRowSelect)) FAnchor.X = ColCount() - 1;
    LayoutChanged();
}

// Through SetDefaultSize this also discards every column width that was set individually.
void TCustomGrid::SetDefaultColWidth(int Value) {
    FColAxis.SetDefaultSize(Value);
    AfterAxisResize(true);
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    FRowAxis.SetDefaultSize(Value);
    AfterAxisResize(false);
}

int TCustomGrid::ColWidths(int Index) const {
    return FColAxis.Size(Index);
}

// Compares against the clamped value, so setting a negative width on a zero-width column raises no
// layout change or notification.
void TCustomGrid::SetColWidths(int Index, int Value) {
    if (Index < 0 || Index >= ColCount()) return;
    if (std::max(0, Value) == FColAxis.Size(Index)) return;
    FColAxis.SetSize(Index, Value);
    AfterAxisResize(true);
}

int TCustomGrid::RowHeights(int Index) const {
    return FRowAxis.Size(Index);
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
    if (Index < 0 || Index >= RowCount()) return;
    if (std::max(0, Value) == FRowAxis.Size(Index)) return;
    FRowAxis.SetSize(Index, Value);
    AfterAxisResize(false);
}

// Layout is marked stale before the subclass hook runs, so a hook that asks for cell rectangles
// gets them with the new sizes.
void TCustomGrid::AfterAxisResize(bool Columns) {
    LayoutChanged();
    if (Columns)
        ColWidthsChanged();
    else
        RowHeightsChanged();
}

// Lines take space on both axes, so both size hooks are notified.
void TCustomGrid::SetGridLineWidth(int Value) {
    Value = std::max(0, Value);
    if (Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    LayoutChanged();
    ColWidthsChanged();
    RowHeightsChanged();
}

// Row select and an always-shown editor exclude each other, so goAlwaysShowEditor is dropped. The
// editor is hidden when editing is off or rows are selected, shown when it should always be
// visible, and otherwise only repositioned if editor mode is on. rowSelectOn is true only when row
// select turns on in this call.
void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value.contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
    if (Value == FOptions) return;
    bool rowSelectOn = Value.contains(goRowSelect) && !FOptions.contains(goRowSelect);
    FOptions = Value;
    if (!FOptions.contains(goEditing) || FOptions.contains(goRowSelect))
        HideEditor();
    else if (FOptions.contains(goAlwaysShowEditor))
        ShowEditor();
    else if (FEditorMode)
        UpdateEdit();
    if (rowSelectOn) {
        // Whole rows from now on; the current row stays.
        if (FCurrent.Y >= 0 && FCurrent.Y < RowCount()) {
            // Current goes to the first non-fixed column and the anchor to the last column of the
            // same row, which is the shape MoveCurrent gives row selections.
            FCurrent.X = FFixedCols;
            FAnchor = TGridCoord{ColCount() - 1, FCurrent.Y};
        }
    }
    LayoutChanged();
}

// Moves the anchor with the cell, scrolls it into view, updates the editor and fires Click;
// setting the same column does nothing.
void TCustomGrid::SetCol(int Value) {
    if (Value != Col()) FocusCell(Value, Row(), true);
}

void TCustomGrid::SetRow(int Value) {
    if (Value != Row()) FocusCell(Col(), Value, true);
}

// Normalized rectangle between current and anchor. In row select it always spans from the first
// non-fixed column to the last, whatever the stored X values are.
TGridRect TCustomGrid::Selection() const {
    TGridRect r = GridRect(FCurrent, FAnchor);
    if (FOptions.contains(goRowSelect)) {
        r.Left = FFixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

// Sets anchor and current directly, with no range check, no SelectCell veto and no scrolling. Only
// the old and new areas are repainted.
void TCustomGrid::SetSelection(const TGridRect& Value) {
    TGridRect old = Selection();
    FAnchor = TGridCoord{Value.Left, Value.Top};
    FCurrent = TGridCoord{Value.Right, Value.Bottom};
    SelectionMoved(old);
}

// Clamped to the scrollable rows rather than to MaxTopLeft, so the view can be scrolled past where
// the last row would fill it. EnsureLayout keeps the bar in that case, because FTopLeft.Y >
// FFixedRows.
void TCustomGrid::SetTopRow(int Value) {
    Value = std::clamp(Value, FFixedRows, RowCount() - 1);
    MoveTopLeft(FTopLeft.X, Value);
}

void TCustomGrid::SetLeftCol(int Value) {
    Value = std::clamp(Value, FFixedCols, ColCount() - 1);
    MoveTopLeft(Value, FTopLeft.Y);
}

// CalcAxis never sets LastFull below First, so this is at least 1, even when no scrolled column
// shows in full.
int TCustomGrid::VisibleColCount() const {
    TDrawInfo d = CalcDrawInfo();
    return std::max(0, d.Horz.LastFull - d.Horz.First + 1);
}

int TCustomGrid::VisibleRowCount() const {
    TDrawInfo d = CalcDrawInfo();
    return std::max(0, d.Vert.LastFull - d.Vert.First + 1);
}

// Pixel where the drawn columns end, including the last visible column's line, capped at the
// client width.
int TCustomGrid::GridWidth() const {
    return CalcDrawInfo().Horz.GridBoundary;
}

int TCustomGrid::GridHeight() const {
    return CalcDrawInfo().Vert.GridBoundary;
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    LayoutChanged();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (Value == FDefaultDrawing) return;
    FDefaultDrawing = Value;
    Invalidate();
}

// Any style other than bsNone is stored as bsSingle. The layout is redone because EnsureLayout
// subtracts BorderWidth() from every side.
void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (Value != bsNone) Value = bsSingle;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    LayoutChanged();
}

// The size is compared before the base call, because that call changes Width() and Height().
void TCustomGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    bool resized = AWidth != Width() || AHeight != Height();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized) LayoutChanged();
}

// --- Layout ------------------------------------------------------------------------------

int TCustomGrid::LineWidth(bool Horizontal) const {
    // The horizontal axis (columns) is separated by vertical lines, and vice versa. Enabling
    // either the fixed or the normal line kind gives the whole axis the line width.
    TGridOptions lines = Horizontal ? TGridOptions{goFixedVertLine, goVertLine}
                                    : TGridOptions{goFixedHorzLine, goHorzLine};
    return (FOptions & lines).empty() ? 0 : FGridLineWidth;
}

int TCustomGrid::MaxFirst(const TGridAxis& Axis, int Line, int Fixed, int Extent) const {
    int count = Axis.Count();
    // With at most one scrollable cell, the answer is Fixed.
    if (count <= Fixed + 1) return std::max(Fixed, count - 1);
    int64_t room = int64_t(Extent) + Line - Axis.Offset(Fixed, Line);
    int64_t total = Axis.Offset(count, Line);
    // The smallest first cell from which every following cell is in full view.
    int lo = Fixed, hi = count - 1;
    // When the last cell alone is larger than the room, it is still the largest allowed first
    // cell.
    if (total - Axis.Offset(hi, Line) > room) return hi;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (total - Axis.Offset(mid, Line) <= room)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Sets the bar visibility, client size and bar ranges. A bar is needed when the cells don't all
// fit or the view is already scrolled on that axis. The vertical bar is tried at full height, then
// the horizontal bar in the width left by it. If only the horizontal bar appears, the vertical bar
// is checked again in the reduced height. A vertical bar added then cannot remove the horizontal
// one, so one pass settles.
void TCustomGrid::EnsureLayout() const {
    if (FLayoutValid) return;
    FInLayout = true;
    int b = BorderWidth();
    int w = std::max(0, Width() - 2 * b), h = std::max(0, Height() - 2 * b);
    bool allowV = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool allowH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    int vLine = LineWidth(false), hLine = LineWidth(true);
    auto needV = [&](int ch) {
        return allowV &&
               (MaxFirst(FRowAxis, vLine, FFixedRows, ch) > FFixedRows || FTopLeft.Y > FFixedRows);
    };
    auto needH = [&](int cw) {
        return allowH &&
               (MaxFirst(FColAxis, hLine, FFixedCols, cw) > FFixedCols || FTopLeft.X > FFixedCols);
    };
    bool v = needV(h);
    bool hz = needH(v ? w - ScrollBarSize : w);
    if (hz && !v) v = needV(h - ScrollBarSize);
    FShowVert = v;
    FShowHorz = hz;
    FClientW = std::max(0, w - (v ? ScrollBarSize : 0));
    FClientH = std::max(0, h - (hz ? ScrollBarSize : 0));
    // Marked valid before CalcDrawInfo is called below, because CalcDrawInfo calls EnsureLayout
    // and would otherwise recurse.
    FLayoutValid = true;

    // The bars in control coordinates, their ranges from the first scrolled cell to the
    // largest first cell, a page being the cells in full view.
    auto* self = const_cast<TCustomGrid*>(this);
    TDrawInfo d = CalcDrawInfo();
    if (v) {
        self->FVertScroll.SetBounds(Bounds(b + FClientW, b, ScrollBarSize, FClientH));
        int maxTop = std::max(MaxFirst(FRowAxis, vLine, FFixedRows, FClientH), FTopLeft.Y);
        int page = std::max(1, d.Vert.LastFull - d.Vert.First + 1);
        // The range runs from the first scrollable row to maxTop + page - 1 with a page of the
        // fully shown rows, so the thumb reaches the end exactly at maxTop. For example, maxTop 7
        // and page 3 give 1 to 9. maxTop includes the current top, so a view scrolled past
        // MaxFirst still fits the range.
        self->FVertScroll.SetRange(FFixedRows, maxTop + page - 1, page);
        self->FVertScroll.SetPosition(FTopLeft.Y);
    } else {
        self->FVertScroll.SetBounds({});
    }
    if (hz) {
        self->FHorzScroll.SetBounds(Bounds(b, b + FClientH, FClientW, ScrollBarSize));
        int maxLeft = std::max(MaxFirst(FColAxis, hLine, FFixedCols, FClientW), FTopLeft.X);
        int page = std::max(1, d.Horz.LastFull - d.Horz.First + 1);
        self->FHorzScroll.SetRange(FFixedCols, maxLeft + page - 1, page);
        self->FHorzScroll.SetPosition(FTopLeft.X);
    } else {
        self->FHorzScroll.SetBounds({});
    }
    FInLayout = false;
}

// Besides marking the layout stale and repainting the whole control, this moves the editor.
// CellRect rebuilds the layout at once whenever an editor is placed on a cell.
void TCustomGrid::LayoutChanged() {
    FLayoutValid = false;
    Invalidate();
    // The editor follows its cell (and hides while the cell is out of view).
    if (FInplaceEdit && FInplaceCol >= 0 && CanEditShow())
        FInplaceEdit->UpdateLoc(CellRect(FInplaceCol, FInplaceRow));
}

TScrollBarPiece* TCustomGrid::VertScrollBar() {
    EnsureLayout();
    return &FVertScroll;
}

TScrollBarPiece* TCustomGrid::HorzScrollBar() {
    EnsureLayout();
    return &FHorzScroll;
}

// The client area excludes the border and any shown bars, with its origin at (0, 0); ClientOrigin
// below adds the border to match.
TRect TCustomGrid::GetClientRect() const {
    EnsureLayout();
    return TRect{0, 0, FClientW, FClientH};
}

TPoint TCustomGrid::ClientOrigin() const {
    TPoint p = TCustomControl::ClientOrigin();
    int b = BorderWidth();
    return TPoint{p.X + b, p.Y + b};
}

// Fills one axis of the draw info. FixedBoundary is capped at INT_MAX / 2 to fit an int. When the
// fixed band fills the extent, or First is past the end, no scrolled cell shows: LastVisible
// becomes First - 1, so scrolled spans come out empty. Otherwise the last visible cell is the one
// under the final pixel, measured from First starting at FixedBoundary.
void TCustomGrid::CalcAxis(TAxisInfo& A, const TGridAxis& Axis, int Line, int Fixed, int First,
                           int Extent) const {
    A.Axis = &Axis;
    A.Extent = Extent;
    A.Line = Line;
    A.FixedCount = Fixed;
    A.FixedBoundary = int(std::min<int64_t>(Axis.Offset(Fixed, Line), INT_MAX / 2));
    A.First = First;
    A.FirstOffset = Axis.Offset(First, Line);
    int count = Axis.Count();
    if (A.FixedBoundary >= Extent || First >= count) {
        A.LastVisible = First - 1;
        A.LastFull = First;
        A.GridBoundary = std::min(A.FixedBoundary, Extent);
        return;
    }
    int last = Axis.CellAt(First, int64_t(Extent) - 1 - A.FixedBoundary, Line);
    // The cells end before the extent does, so the last cell is the last visible one.
    if (last < 0) last = count - 1;
    A.LastVisible = last;
    int64_t cellEnd = A.Pos(last) + Axis.Size(last);
    A.GridBoundary = int(std::min<int64_t>(cellEnd + Line, Extent));
    A.LastFull = std::max(First, cellEnd > Extent ? last - 1 : last);
}

// EnsureLayout runs first, so FClientW and FClientH are current.
TCustomGrid::TDrawInfo TCustomGrid::CalcDrawInfo() const {
    EnsureLayout();
    TDrawInfo d;
    CalcAxis(d.Horz, FColAxis, LineWidth(true), FFixedCols, FTopLeft.X, FClientW);
    CalcAxis(d.Vert, FRowAxis, LineWidth(false), FFixedRows, FTopLeft.Y, FClientH);
    return d;
}

// Fixed cells sit at their natural offsets. Scrolled cells are shifted so that First starts at
// FixedBoundary, which puts cells scrolled off the front before the boundary.
int64_t TCustomGrid::TAxisInfo::Pos(int Index) const {
    if (Index < FixedCount) return Axis->Offset(Index, Line);
    return FixedBoundary + Axis->Offset(Index, Line) - FirstOffset;
}

// Pixel extent of cells Lo to Hi, without the last cell's trailing line. It joins the fixed part
// with the visible scrolled part, skips scrolled cells before First or after LastVisible, and
// clips to Extent. It returns false when nothing of the range is on screen.
bool TCustomGrid::TAxisInfo::Span(int Lo, int Hi, int& Start, int& End) const {
    int count = Axis->Count();
    Lo = std::max(Lo, 0);
    Hi = std::min(Hi, count - 1);
    if (Lo > Hi) return false;
    int64_t s = INT64_MAX, e = INT64_MIN;
    if (Lo < FixedCount) {
        int fhi = std::min(Hi, FixedCount - 1);
        s = Pos(Lo);
        e = Pos(fhi) + Axis->Size(fhi);
    }
    int slo = std::max(Lo, First), shi = std::min(Hi, LastVisible);
    if (slo <= shi) {
        s = std::min(s, Pos(slo));
        e = std::max(e, Pos(shi) + Axis->Size(shi));
    }
    if (s == INT64_MAX) return false;
    e = std::min<int64_t>(e, Extent);
    if (s >= e) return false;
    Start = int(s);
    End = int(e);
    return true;
}

// Maps a client pixel to a cell, or to -1. Pixels in the fixed band are searched from cell 0 and
// must land on a fixed cell; pixels after it are measured from First.
int TCustomGrid::TAxisInfo::CellAt(int P) const {
    if (P < 0) return -1;
    if (P < FixedBoundary) {
        int c = Axis->CellAt(0, P, Line);
        return c >= 0 && c < FixedCount ? c : -1;
    }
    if (First >= Axis->Count()) return -1;
    return Axis->CellAt(First, int64_t(P) - FixedBoundary, Line);
}

// Takes corners in any order and returns client coordinates. The rectangle is empty when either
// axis has no visible part.
TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const {
    TDrawInfo d = CalcDrawInfo();
    TRect r;
    if (!d.Horz.Span(std::min(ALeft, ARight), std::max(ALeft, ARight), r.Left, r.Right)) return {};
    if (!d.Vert.Span(std::min(ATop, ABottom), std::max(ATop, ABottom), r.Top, r.Bottom)) return {};
    return r;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return {};
    return BoxRect(ACol, ARow, ACol, ARow);
}

// Client coordinates; each axis gives -1 where no cell lies.
TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    TDrawInfo d = CalcDrawInfo();
    return TGridCoord{d.Horz.CellAt(X), d.Vert.CellAt(Y)};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

// Largest useful top-left on both axes, for the current client size.
TGridCoord TCustomGrid::MaxTopLeft() const {
    EnsureLayout();
    return TGridCoord{MaxFirst(FColAxis, LineWidth(true), FFixedCols, FClientW),
                      MaxFirst(FRowAxis, LineWidth(false), FFixedRows, FClientH)};
}

// --- Invalidation -------------------------------------------------------------------------

void TCustomGrid::InvalidateBox(const TGridRect& R) {
    // Box rectangles are in client coordinates, while InvalidateRect works in control coordinates
    // (like the bar bounds), hence the shift by the border.
    TRect r = BoxRect(R.Left, R.Top, R.Right, R.Bottom);
    if (r.IsEmpty()) return;
    int b = BorderWidth();
    InvalidateRect(OffsetRect(r, b, b));
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    InvalidateBox(TGridRect{ACol, ARow, ACol, ARow});
}

// Covers the whole column, fixed rows included; InvalidateRow does the same across all columns.
void TCustomGrid::InvalidateCol(int ACol) {
    InvalidateBox(TGridRect{ACol, 0, ACol, RowCount() - 1});
}

void TCustomGrid::InvalidateRow(int ARow) {
    InvalidateBox(TGridRect{0, ARow, ColCount() - 1, ARow});
}

// --- Current cell, selection and scrolling -------------------------------------------------

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
    // Both areas are repainted, so cells that left the selection lose their highlight.
    InvalidateBox(OldSel);
    InvalidateBox(Selection());
}

// Throws for an index outside the grid; a SelectCell veto leaves everything unchanged. The old
// selection is captured before current moves. HideEdit reads the editor's own cell, not FCurrent,
// so its text still goes to the cell it was typed in. The anchor follows when asked to, or
// whenever range select is off.
void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        throw EInvalidGridOperation("Grid index out of range");
    if (!SelectCell(ACol, ARow)) return;
    TGridRect old = Selection();
    FCurrent = TGridCoord{ACol, ARow};
    if (!FOptions.contains(goAlwaysShowEditor)) HideEdit();
    if (MoveAnchor || !FOptions.contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.contains(goRowSelect)) FAnchor.X = ColCount() - 1;
    }
    if (FOptions.contains(goRowSelect)) FCurrent.X = FFixedCols;
    if (Show) ClampInView(FCurrent);
    SelectionMoved(old);
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
    MoveCurrent(ACol, ARow, MoveAnchor, Show);
}

// The constructor's note on clicks applies here: moving the current cell through this path fires
// Click after the editor has been updated.
void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
    Click();
}

// With range select on and editing off, only the anchor moves, which extends the selection while
// current stays. Otherwise current and anchor move together. The view scrolls to the requested
// cell, not to the row-select-adjusted anchor.
void TCustomGrid::MoveAnchor(TGridCoord NewAnchor) {
    if ((FOptions & TGridOptions{goRangeSelect, goEditing}) == TGridOptions{goRangeSelect}) {
        TGridRect old = Selection();
        FAnchor = NewAnchor;
        if (FOptions.contains(goRowSelect)) FAnchor.X = ColCount() - 1;
        ClampInView(NewAnchor);
        SelectionMoved(old);
    } else {
        MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
    }
}

// Scrolls as little as needed to show Coord in full. Fixed or out-of-range indexes leave that axis
// as it is.
void TCustomGrid::ClampInView(TGridCoord Coord) {
    TDrawInfo d = CalcDrawInfo();
    // The smallest first cell that still shows Index in full.
    auto firstShowing = [](const TAxisInfo& A, int Index) {
        int64_t room = int64_t(A.Extent) + A.Line - A.FixedBoundary;
        int64_t end = A.Axis->Offset(Index + 1, A.Line);
        int lo = A.FixedCount, hi = Index;
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (end - A.Axis->Offset(mid, A.Line) <= room)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    TGridCoord tl = FTopLeft;
    if (Coord.X >= FFixedCols && Coord.X < ColCount()) {
        // A cell before the view becomes the first cell; a cell after it becomes the last fully
        // shown one.
        if (Coord.X < d.Horz.First)
            tl.X = Coord.X;
        else if (Coord.X > d.Horz.LastFull)
            tl.X = firstShowing(d.Horz, Coord.X);
    }
    if (Coord.Y >= FFixedRows && Coord.Y < RowCount()) {
        if (Coord.Y < d.Vert.First)
            tl.Y = Coord.Y;
        else if (Coord.Y > d.Vert.LastFull)
            tl.Y = firstShowing(d.Vert, Coord.Y);
    }
    MoveTopLeft(tl.X, tl.Y);
}

// No bounds check is made here; callers clamp. The layout is redone because bar need and range
// depend on the top-left.
void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
    FTopLeft = TGridCoord{ALeft, ATop};
    LayoutChanged();
    TopLeftChanged();
}

// page is one less than the fully shown cells, so paging keeps one cell of overlap. For example,
// rows 1 to 3 in full view make a page of 2, and a page down starts the view at row 3.
void TCustomGrid::ScrollBarScroll(bool Vertical, TScrollCode Code, int Pos) {
    TDrawInfo d = CalcDrawInfo();
    TGridCoord maxTL = MaxTopLeft();
    const TAxisInfo& a = Vertical ? d.Vert : d.Horz;
    int cur = Vertical ? FTopLeft.Y : FTopLeft.X;
    int fixed = Vertical ? FFixedRows : FFixedCols;
    int maxFirst = std::max(Vertical ? maxTL.Y : maxTL.X, cur);
    int page = std::max(1, a.LastFull - a.First);
    int next = cur;
    switch (Code) {
        case scLineUp:
            next = cur - 1;
            break;
        case scLineDown:
            next = cur + 1;
            break;
        case scPageUp:
            next = cur - page;
            break;
        case scPageDown:
            next = cur + page;
            break;
        case scTrack:
            // Dragging the thumb scrolls only with goThumbTracking; otherwise the grid waits for
            // the final position.
            if (!FOptions.contains(goThumbTracking)) return;
            next = Pos;
            break;
        case scPosition:
            next = Pos;
            break;
        case scTop:
            next = fixed;
            break;
        case scBottom:
            next = maxFirst;
            break;
        case scEndScroll:
            return;
    }
    // Forward moves stop at the largest useful first cell, but don't pull back a view already
    // scrolled past it. Every move stops at the first scrollable cell.
    if (next > cur)
        next = std::min(next, Vertical ? std::max(maxTL.Y, cur) : std::max(maxTL.X, cur));
    next = std::max(next, fixed);
    if (Vertical)
        MoveTopLeft(FTopLeft.X, next);
    else
        MoveTopLeft(next, FTopLeft.Y);
}

// The editor is hidden first, so its text reaches the old indexes before they shift. Column widths
// move with the column. Current and anchor columns are remapped the same way as the sizes, except
// in row select, where X is pinned to the row ends. ColumnMoved lets subclasses move their data.
void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() ||
        ToIndex >= ColCount())
        return;
    HideEdit();
    FColAxis.Move(FromIndex, ToIndex);
    auto adjust = [&](int& x) {
        if (x == FromIndex)
            x = ToIndex;
        else if (FromIndex < ToIndex && x > FromIndex && x <= ToIndex)
            --x;
        else if (ToIndex < FromIndex && x >= ToIndex && x < FromIndex)
            ++x;
    };
    if (!FOptions.contains(goRowSelect)) {
        adjust(FCurrent.X);
        adjust(FAnchor.X);
    }
    LayoutChanged();
    ColumnMoved(FromIndex, ToIndex);
    UpdateEdit();
}

// Works the same way as MoveColumn on rows; current and anchor rows are remapped in every mode.
void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() ||
        ToIndex >= RowCount())
        return;
    HideEdit();
    FRowAxis.Move(FromIndex, ToIndex);
    auto adjust = [&](int& y) {
        if (y == FromIndex)
            y = ToIndex;
        else if (FromIndex < ToIndex && y > FromIndex && y <= ToIndex)
            --y;
        else if (ToIndex < FromIndex && y >= ToIndex && y < FromIndex)
            ++y;
    };
    adjust(FCurrent.Y);
    adjust(FAnchor.Y);
    LayoutChanged();
    RowMoved(FromIndex, ToIndex);
    UpdateEdit();
}

// --- Virtual defaults ----------------------------------------------------------------------

void TCustomGrid::DrawCell(int, int, TRect, TGridDrawState) {}

// With no override, every cell may become current.
bool TCustomGrid::SelectCell(int, int) {
    return true;
}

std::string TCustomGrid::GetEditText(int, int) {
    return {};
}

void TCustomGrid::SetEditText(int, int, const std::string&) {}

TEditStyle TCustomGrid::GetEditStyle(int, int) {
    return esSimple;
}

bool TCustomGrid::CanEditAcceptKey(char32_t) {
    return true;
}

// UpdateEdit sets this to true each time the editor loads a cell.
bool TCustomGrid::CanEditModify() {
    return FCanEditModify;
}

bool TCustomGrid::CanGridAcceptKey(WORD, TShiftState) {
    return true;
}

void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

// The editor is created without an owner; the grid deletes it in its destructor.
TInplaceEdit* TCustomGrid::CreateEditor() {
    return new TInplaceEdit(nullptr);
}

// --- The in-place editor ---------------------------------------------------------------------

bool TCustomGrid::IsActiveControl() const {
    // Focus in the in-place editor counts as focus in the grid.
    if (Focused()) return true;
    return FInplaceEdit && FInplaceEdit->Focused();
}

// The editor can show only with editing on and row select off, in editor mode, outside design
// time, and either always-shown or while the grid or its editor has focus.
bool TCustomGrid::CanEditShow() const {
    return (FOptions & TGridOptions{goRowSelect, goEditing}) == TGridOptions{goEditing} &&
           FEditorMode && !ComponentState().contains(csDesigning) &&
           (FOptions.contains(goAlwaysShowEditor) || IsActiveControl());
}

// Showing the editor selects all its text when a cell is loaded; Deselect clears that selection
// here.
void TCustomGrid::SetEditorMode(bool Value) {
    if (!Value) {
        HideEditor();
    } else {
        ShowEditor();
        if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->Deselect();
    }
}

void TCustomGrid::ShowEditor() {
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    FEditorMode = false;
    HideEdit();
}

// Creates the editor on first need, after the grid's window handle exists. The editor is reloaded
// when it is created or when current has left its cell; HideEdit first reports the old cell's
// text.
void TCustomGrid::UpdateEdit() {
    if (!CanEditShow()) return;
    if (FCurrent.X < 0 || FCurrent.Y < 0 || FCurrent.X >= ColCount() || FCurrent.Y >= RowCount())
        return;
    // Records the loaded text twice: FEditOriginal for CancelEdit, and FEditReported to tell later
    // edits apart.
    auto load = [this] {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
        FEditOriginal = FInplaceEdit->Text();
        FEditReported = FEditOriginal;
        FCanEditModify = true;
        FInplaceEdit->SelectAll();
    };
    if (!FInplaceEdit) {
        HandleNeeded();
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        load();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        HideEdit();
        load();
    }
    // Checked again because the edit-text handlers reached above can change options or focus.
    // CellRect is empty for a cell out of view.
    if (CanEditShow()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// Each distinct text reaches SetEditText once. Repeated calls with unchanged text report nothing.
void TCustomGrid::UpdateText() {
    if (!FInplaceEdit || FInplaceCol < 0 || FInplaceRow < 0) return;
    std::string text = FInplaceEdit->Text();
    if (text == FEditReported) return;
    FEditReported = text;
    SetEditText(FInplaceCol, FInplaceRow, text);
}

// If SetEditText throws, the editor is still detached from its cell and hidden before the
// exception goes on.
void TCustomGrid::HideEdit() {
    if (!FInplaceEdit) return;
    try {
        UpdateText();
    } catch (...) {
        FInplaceCol = FInplaceRow = -1;
        FInplaceEdit->HideEditor();
        throw;
    }
    FInplaceCol = FInplaceRow = -1;
    FInplaceEdit->HideEditor();
}

// With no cell being edited, this only leaves editor mode.
void TCustomGrid::CancelEdit() {
    if (!FInplaceEdit || FInplaceCol < 0 || FInplaceRow < 0) {
        HideEditor();
        return;
    }
    // The cell gets its text back from before the editing began.
    if (FInplaceEdit->Text() != FEditOriginal) {
        FInplaceEdit->FUpdating = true;
        FInplaceEdit->SetText(FEditOriginal);
        FInplaceEdit->FUpdating = false;
    }
    // Reports the original text only if an edited text had been reported. Afterwards the editor
    // and FEditReported agree, so HideEditor's UpdateText reports nothing more.
    if (FEditReported != FEditOriginal) {
        FEditReported = FEditOriginal;
        SetEditText(FInplaceCol, FInplaceRow, FEditOriginal);
    }
    HideEditor();
}

// --- TCustomDrawGrid, TDrawGrid, TStringGrid -------------------------------------------------

TCustomDrawGrid::TCustomDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

void TCustomDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

// The handler can set can to false to stop the move.
bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

std::string TCustomDrawGrid::GetEditText(int ACol, int ARow) {
    std::string value;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// The base handling runs before the user's handler.
void TCustomDrawGrid::TopLeftChanged() {
    TCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomDrawGrid::RowMoved(int FromIndex, int ToIndex) {
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomDrawGrid(AOwner) {}

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

// Texts are keyed by (row, column); a missing entry reads as empty.
std::string TStringGrid::Cells(int ACol, int ARow) const {
    auto it = FCells.find({ARow, ACol});
    return it == FCells.end() ? std::string() : it->second;
}

// Out-of-range cells are ignored, and an empty text removes the entry, so the map only holds
// non-empty texts.
void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    if (Value.empty())
        FCells.erase({ARow, ACol});
    else
        FCells[{ARow, ACol}] = Value;
    InvalidateCell(ACol, ARow);
}

// The stored text is drawn 2 pixels in from the cell corner before OnDrawCell, so a handler can
// draw over it.
void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
    if (DefaultDrawing()) {
        auto it = FCells.find({ARow, ACol});
        if (it != FCells.end())
            Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, it->second);
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

// The handler starts from the stored text and may replace it.
std::string TStringGrid::GetEditText(int ACol, int ARow) {
    std::string value = Cells(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

// The cell is stored first, so OnSetEditText sees the new value in Cells.
void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

// Entries are pruned only when a count shrank; growing leaves the map as is.
void TStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
    if (ColCount() < OldColCount || RowCount() < OldRowCount) {
        for (auto it = FCells.begin(); it != FCells.end();) {
            if (it->first.first >= RowCount() || it->first.second >= ColCount())
                it = FCells.erase(it);
            else
                ++it;
        }
    }
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
}

// Rebuilds the map with column indexes remapped exactly as MoveColumn remaps current and anchor.
// The remap is a permutation, so no two entries collide.
void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
    std::map<std::pair<int, int>, std::string> next;
    for (auto& [key, text] : FCells) {
        int c = key.second;
        if (c == FromIndex)
            c = ToIndex;
        else if (FromIndex < ToIndex && c > FromIndex && c <= ToIndex)
            --c;
        else if (ToIndex < FromIndex && c >= ToIndex && c < FromIndex)
            ++c;
        next.emplace(std::make_pair(key.first, c), std::move(text));
    }
    FCells.swap(next);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

// Works the same way as ColumnMoved, for row indexes.
void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
    std::map<std::pair<int, int>, std::string> next;
    for (auto& [key, text] : FCells) {
        int r = key.first;
        if (r == FromIndex)
            r = ToIndex;
        else if (FromIndex < ToIndex && r > FromIndex && r <= ToIndex)
            --r;
        else if (ToIndex < FromIndex && r >= ToIndex && r < FromIndex)
            ++r;
        next.emplace(std::make_pair(r, key.second), std::move(text));
    }
    FCells.swap(next);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

}  // namespace kovo
