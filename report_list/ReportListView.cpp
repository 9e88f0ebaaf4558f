// SPDX-License-Identifier: MIT
// TReportListView: construction, the grid mapping, appearance setters, column widths,
// selection and check-mark methods, sorting, filtering, row operations and Assign.
#include <algorithm>
#include <cctype>

#include "report_list/replist.h"

namespace kovo {

// The constructor keeps painting suppressed, builds a store with no owner sized from the grid's
// default column count, and takes one grid row for the header, so the store gets RowCount() - 1
// data rows. It then sizes the per-column arrays, hooks the store's events, sets the grid options
// and maps head rows before the first scroll.
TReportListView::TReportListView(TComponent* AOwner) : TCustomDrawGrid(AOwner) {
    FSuppressPaint = true;
    FRLData = new TRLData(nullptr);
    SetDefaultDrawing(false);
    SetFixedCols(0);
    SetFixedRows(1);
    FRLData->SetNrOfColumns(ColCount());
    FRLData->SetNrOfRows(RowCount() - 1);
    try {
        ResizeColumnArrays(NrOfColumns(), true);
    } catch (const std::bad_alloc&) {
        // The store is freed here because a constructor that throws runs no destructor of its own
        // class, so ~TReportListView would never delete it.
        delete FRLData;
        FRLData = nullptr;
        RaiseKovoError<EKovoRepListError>(this,
                                          "failed to initialize table editor (out of memory)");
    }
    HookStore();
    // Store events are forwarded with the view as Sender, and the view's handler is checked when
    // the event fires, so a handler assigned after construction is still reached.
    FRLData->OnPercentDone = [this](TObject*, int Percent) {
        if (OnPercentDone) OnPercentDone(this, Percent);
    };
    FRLData->OnBeforeHTMLExport = [this](TObject*, std::string& Text, int Col, int Row) {
        if (OnBeforeHTMLExport) OnBeforeHTMLExport(this, Text, Col, Row);
    };
    SetOptions({goFixedVertLine, goFixedHorzLine, goColSizing, goRowSelect, goThumbTracking});
    UpdateGridMapping();
    SetHeaderHeights();
    // Through the class's own SetTopRow, data row 1 maps to the first non-fixed grid row; with two
    // head rows and five data rows, min(1 + 2 - 1, 2 + 5 - 1) = 2, clamped to at least 2.
    SetTopRow(1);
    SetDoubleBuffered(true);
}

// The view owns FRLData; Assign copies into this same object rather than replacing it, so one
// delete here covers it.
TReportListView::~TReportListView() {
    delete FRLData;
}

// The view listens to the string store: content changes repaint, progress and sort keys
// are forwarded with the view as Sender. A new store (after Assign) is hooked again.
void TReportListView::HookStore() {
    // Each handler is a plain assignment, so a repeated call replaces the previous handlers
    // instead of adding more.
    TStringArray* s = FRLData->Strings;
    s->OnChange = [this](TObject* Sender) { StringsHasChanged(Sender); };
    s->OnPercentDone = [this](TObject*, int Percent) {
        if (OnPercentDone) OnPercentDone(this, Percent);
    };
    s->OnBeforeSortExchange = [this](TObject*, const std::string& Text, std::string& Key) {
        if (OnBeforeSortExchange) OnBeforeSortExchange(this, Text, Key);
    };
}

// The view is brought back in line with the store's own column and row counts after they change
// outside the view's setters.
void TReportListView::SyncWithData() {
    HookStore();
    int a = NrOfColumns();
    if (a != ColCount()) {
        // FixedCols goes to 0 before ColCount shrinks, so the fixed count never reaches the new
        // column count; it is set again afterwards, to 1 only when FFixedColOne is set and there
        // are at least two columns.
        if (FixedCols() >= a) SetFixedCols(0);
        SetColCount(a);
        SetFixedCols(FFixedColOne && a > 1 ? 1 : 0);
    }
    // ResizeColumnArrays keeps existing alignment, editable and password entries but always resets
    // FColOrder to the identity order, so a custom column order is lost whenever the count
    // changes.
    if (int(FColOrder.size()) != a) {
        try {
            ResizeColumnArrays(a, false);
        } catch (const std::bad_alloc&) {
            RaiseKovoError<EKovoRepListError>(this, ReasonNoHeap);
        }
    }
    UpdateGridMapping();
    SetHeaderHeights();
    Paint();
    ChangedSetup();
}

// A content change in the string store raises the view's OnChange first and then repaints.
void TReportListView::StringsHasChanged(TObject*) {
    Changed();
    Paint();
}

// Painting was held off since construction; it starts only once the window exists.
void TReportListView::CreateWnd() {
    TCustomDrawGrid::CreateWnd();
    FSuppressPaint = false;
}

void TReportListView::Changed() {
    if (OnChange) OnChange(this);
}
void TReportListView::ChangedSetup() {
    if (OnChangeSetup) OnChangeSetup(this);
}
void TReportListView::ChangedSelection() {
    if (OnSelectedChange) OnSelectedChange(this);
}

// Work runs while the batch object lives; the batch is destroyed when the call returns, also when
// Work throws.
void TReportListView::PaintBatch(const std::function<void()>& Work) {
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    Work();
}

// Only a real change counts, and only clearing the flag paints, so a series of edits made while
// suppressed ends in one repaint.
void TReportListView::SetSuppressPaint(bool Value) {
    if (Value == FSuppressPaint) return;
    FSuppressPaint = Value;
    if (!Value) Paint();
}

// FEnabled is kept next to the base class state, and Refresh redraws the grid at once in its new
// look.
void TReportListView::SetEnabled(bool Value) {
    FEnabled = Value;
    TCustomDrawGrid::SetEnabled(Value);
    Refresh();
}

void TReportListView::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomDrawGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
    Paint();
}

// ---- grid mapping ----

void TReportListView::ResizeColumnArrays(int Count, bool Initial) {
    // The per-column arrays get Count + 1 slots so that a 1-based column number indexes them
    // directly, with slot 0 unused; FColOrder has exactly Count entries.
    size_t n = size_t(Count) + 1;
    // Initial overwrites every slot with defaults; otherwise old slots stay and only new ones get
    // defaults, so going from 3 to 5 columns keeps columns 1 to 3 and adds two left-aligned,
    // non-editable, non-password slots.
    if (Initial) {
        FColAlignment.assign(n, taLeftJustify);
        FColumnEditable.assign(n, 0);
        FColumnIsPwd.assign(n, 0);
    } else {
        FColAlignment.resize(n, taLeftJustify);
        FColumnEditable.resize(n, 0);
        FColumnIsPwd.resize(n, 0);
    }
    // FColOrder becomes 0, 1, ..., Count - 1 in both cases, mapping data column i to grid column i
    // - 1.
    FColOrder.resize(size_t(Count));
    for (int i = 0; i < Count; ++i) FColOrder[size_t(i)] = i;
}

// FixedRows = head rows, RowCount = max(head rows + NrOfRows, head rows + 1); the order of
// the two calls keeps at least one non-fixed row at every step.
void TReportListView::UpdateGridMapping() {
    // With two head rows and no data, rc = max(2, 3) = 3, so the grid always shows one empty data
    // row.
    int h = CountHeadRows();
    int rc = std::max(h + NrOfRows(), h + 1);
    // Example: FixedRows 2, h = 1, rc = 2; setting RowCount to 2 first would leave no non-fixed
    // row, so the fixed rows shrink first. When head rows grow, the row count grows first instead.
    if (FixedRows() > h) {
        SetFixedRows(h);
        SetRowCount(rc);
    } else {
        SetRowCount(rc);
        SetFixedRows(h);
    }
}

// When both headers show, row 0 takes the common header height and row 1 the column header height;
// otherwise row 0 takes whichever header is visible, or the default height, and row 1 is a data
// row at default height.
void TReportListView::SetHeaderHeights() {
    int def = TCustomGrid::DefaultRowHeight();
    bool row1 = RowCount() > 1;  // the grid has a second row to size
    if (FComHdVis && FColHdVis) {
        SetRowHeights(0, FComHdHgt);
        if (row1) SetRowHeights(1, FColHdHgt);
    } else {
        SetRowHeights(0, FComHdVis ? FComHdHgt : FColHdVis ? FColHdHgt : def);
        if (row1) SetRowHeights(1, def);
    }
}

// The store may adjust Value, so the count actually used is read back from the store.
void TReportListView::SetNrOfColumns(int Value) {
    int oldCount = ColCount();
    // The old last column's width is read before the grid changes; from that index up to the new
    // last column every column gets it, so growing from 3 columns of which the last is 80 wide to
    // 5 sets grid columns 2, 3 and 4 to 80.
    int lastWidth = TCustomGrid::ColWidths(oldCount - 1);
    FRLData->SetNrOfColumns(Value);
    int a = FRLData->NrOfColumns();
    if (FixedCols() >= a) SetFixedCols(0);
    SetColCount(a);
    SetFixedCols(FFixedColOne && a > 1 ? 1 : 0);
    for (int g = std::max(oldCount - 1, 0); g < a; ++g) TCustomGrid::SetColWidths(g, lastWidth);
    try {
        ResizeColumnArrays(a, false);
    } catch (const std::bad_alloc&) {
        RaiseKovoError<EKovoRepListError>(this, ReasonNoHeap);
    }
    // Through this class's SetTopRow, 0 maps below the first data row and is clamped up to it, so
    // the grid scrolls back to the top.
    SetTopRow(0);
    Paint();
    ChangedSetup();
}

// The grid selection is reset to cell 0,0 before the mapping changes, so it never points at a row
// that no longer exists.
void TReportListView::SetNrOfRows(int Value) {
    FRLData->SetNrOfRows(Value);
    SetSelection(TGridRect{0, 0, 0, 0});
    UpdateGridMapping();
    SetHeaderHeights();
    Paint();
    ChangedSetup();
}

// Value is a 1-based data row, moved to grid row Value + h - 1 and clamped to the last data row
// and at least h; with h = 1, ten rows and Value 15 it becomes grid row 10. With no data it stays
// h.
void TReportListView::SetTopRow(int Value) {
    int h = CountHeadRows();
    int v = std::min(Value + h - 1, h + NrOfRows() - 1);
    TCustomGrid::SetTopRow(std::max(v, h));
}

// Value is a 1-based column clamped between FixedCols() + 1 and NrOfColumns(), then made 0-based;
// with one fixed column, Value 1 becomes grid column 1.
void TReportListView::SetLeftCol(int Value) {
    int v = std::max(std::min(Value, NrOfColumns()), FixedCols() + 1);
    TCustomGrid::SetLeftCol(v - 1);
}

void TReportListView::SetDefaultColWidth(int Value) {
    TCustomGrid::SetDefaultColWidth(Value);
    Paint();
    ChangedSetup();
}

// The header rows are sized again because SetHeaderHeights gives the default height to every
// header row that is not visible.
void TReportListView::SetDefaultRowHeight(int Value) {
    TCustomGrid::SetDefaultRowHeight(Value);
    SetHeaderHeights();
    Paint();
    ChangedSetup();
}

// One fixed column is used only while the grid has at least two, so there is always a column that
// can scroll.
void TReportListView::SetFixedFirstColumn(bool Value) {
    FFixedColOne = Value;
    SetFixedCols(Value && ColCount() > 1 ? 1 : 0);
    Changed();
    Paint();
}

// Data columns are 1-based; anything outside 1 to FColOrder.size() gives -1, which callers treat
// as no column.
int TReportListView::GridColOfData(int Index) const {
    if (Index < 1 || Index > int(FColOrder.size())) return -1;
    return FColOrder[size_t(Index - 1)];
}

// The same FColOrder slot is read at the grid index and one is added; an index outside the grid
// gives 0.
int TReportListView::DataColOfGrid(int ACol) const {
    if (ACol < 0 || ACol >= int(FColOrder.size())) return 0;
    return FColOrder[size_t(ACol)] + 1;
}

int TReportListView::ColWidths(int Index) const {
    int g = GridColOfData(Index);
    return g < 0 ? 0 : TCustomGrid::ColWidths(g);
}

// ChangedSetup fires even when Index is out of range and no width changed.
void TReportListView::SetColWidths(int Index, int Value) {
    int g = GridColOfData(Index);
    if (g >= 0) TCustomGrid::SetColWidths(g, Value);
    ChangedSetup();
}

// A list whose length differs from the column count returns false and changes nothing. Each entry
// from 1 to n is stored 0-based, and a repeated number is stored as given. With n = 3 and {3, 1,
// 5}, slots 0 and 1 become 2 and 0, slot 2 keeps its old value, and the result is false.
bool TReportListView::SetColumnOrder(const std::vector<int>& ColList) {
    int n = NrOfColumns();
    if (int(ColList.size()) != n) return false;
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        int v = ColList[size_t(i)];
        if (v >= 1 && v <= n)
            FColOrder[size_t(i)] = v - 1;
        else
            ok = false;
    }
    return ok;
}

int TReportListView::ColumnOrder(int Index) const {
    int g = GridColOfData(Index);
    return g < 0 ? 0 : g + 1;
}

// The width is the widest cell text, the header optionally included, plus 9 pixels; 9 alone for an
// unknown column or an empty one.
int TReportListView::DetermineMaxColWidth(int ColNr, bool IncludeHeader) {
    if (ColNr < 1 || ColNr > NrOfColumns()) return 9;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    bool italic = Font()->Style().contains(fsItalic);
    bool box = FRLData->GetCheckedCol(ColNr);
    // Check columns add 16 pixels and italic text adds 2; the longest text of 50 pixels in a check
    // column gives 50 + 16 + 9 = 75.
    int extra = (box ? 16 : 0) + (italic ? 2 : 0);
    int best = 0;
    for (int r = 1; r <= NrOfRows(); ++r) {
        const std::string& s = FRLData->Strings->StringRef(ColNr, r);
        // In a check column the first character of a non-empty cell is left out of the
        // measurement.
        int w = C->TextWidth(box && !s.empty() ? s.substr(1) : s) + extra;
        best = std::max(best, w);
    }
    if (IncludeHeader) {
        // The header of the column last sorted on gets 13 more pixels.
        int w = C->TextWidth(FRLData->GetColName(ColNr)) +
                (ColNr == FRLData->LastSortColumn() ? 13 : 0) + (italic ? 2 : 0);
        best = std::max(best, w);
    }
    return best + 9;
}

// The width is never set below 4 pixels.
void TReportListView::AutoColWidth(int ColNr, bool IncludeHeader, int Addon) {
    SetColWidths(ColNr, std::max(DetermineMaxColWidth(ColNr, IncludeHeader) + Addon, 4));
}

// The cap is applied after the floor of 4, so a MaxWidth below 4 still wins; a measured 300 with
// Addon 10 and MaxWidth 200 gives 200.
void TReportListView::AutoColWidth(int ColNr, bool IncludeHeader, int Addon, int MaxWidth) {
    int w = std::max(DetermineMaxColWidth(ColNr, IncludeHeader) + Addon, 4);
    SetColWidths(ColNr, std::min(w, MaxWidth));
}

void TReportListView::ExpandColWidth(int ColIx, int RightMargin) {
    int n = NrOfColumns();
    if (ColIx >= 1 && ColIx <= n) {
        int others = 0;
        for (int c = 1; c <= n; ++c)
            if (c != ColIx) others += ColWidths(c);
        // The column takes the client width left after the other columns and the margin: client
        // 600, margin 20 and others 500 give 80; others of 590 would give -10, which is raised to
        // 16.
        int w = ClientWidth() - RightMargin - others;
        int g = GridColOfData(ColIx);
        TCustomGrid::SetColWidths(g, w > 15 ? w : 16);
    }
    ChangedSetup();
}

// The other columns are fitted first because ExpandColWidth sums their new widths; the whole run
// repaints once.
void TReportListView::FitAllColWidths(int ExpandColumn, bool IncludeHeader, int Addon, int MaxWidth,
                                      int RightMargin) {
    PaintBatch([&] {
        for (int c = 1; c <= NrOfColumns(); ++c)
            if (c != ExpandColumn) AutoColWidth(c, IncludeHeader, Addon, MaxWidth);
        ExpandColWidth(ExpandColumn, RightMargin);
    });
}

// ---- headers ----

void TReportListView::SetCommonHeader(const std::string& Value) {
    // Only a real change raises OnChange and repaints.
    if (Value == FRLData->CommonHeader()) return;
    FRLData->SetCommonHeader(Value);
    Changed();
    Paint();
}

void TReportListView::SetCommonHeaderAlignment(TAlignment Value) {
    if (Value == FHeaderAlignment) return;
    FHeaderAlignment = Value;
    Changed();
    Paint();
}

// Showing or hiding a header changes the number of head rows, so the row mapping and header
// heights are recomputed.
void TReportListView::SetCommonHeaderVisible(bool Value) {
    if (Value == FComHdVis) return;
    FComHdVis = Value;
    UpdateGridMapping();
    SetHeaderHeights();
    Changed();
    Paint();
}

void TReportListView::SetColumnHeadersVisible(bool Value) {
    if (Value == FColHdVis) return;
    FColHdVis = Value;
    UpdateGridMapping();
    SetHeaderHeights();
    Changed();
    Paint();
}

// Heights are clamped to 8 through 127, so 200 becomes 127 and 3 becomes 8; there is no equality
// check, so the events fire on every call.
void TReportListView::SetCommonHeaderHeight(int Value) {
    FComHdHgt = std::clamp(Value, 8, 127);
    SetHeaderHeights();
    Changed();
    Paint();
}

void TReportListView::SetColumnHeadersHeight(int Value) {
    FColHdHgt = std::clamp(Value, 8, 127);
    SetHeaderHeights();
    Changed();
    Paint();
}

// ---- columns ----

static bool InColumns(int ColNr, int Count) {
    return ColNr >= 1 && ColNr <= Count;
}

// The per-column arrays are indexed by the 1-based column number; an out-of-range column reads as
// the default, and the setters ignore it.
TAlignment TReportListView::ColumnAlignment(int ColNr) const {
    return InColumns(ColNr, NrOfColumns()) ? FColAlignment[size_t(ColNr)] : taLeftJustify;
}

void TReportListView::SetColumnAlignment(int ColNr, TAlignment Value) {
    if (!InColumns(ColNr, NrOfColumns()) || FColAlignment[size_t(ColNr)] == Value) return;
    FColAlignment[size_t(ColNr)] = Value;
    Changed();
    Paint();
}

bool TReportListView::ColumnIsPwd(int ColNr) const {
    return InColumns(ColNr, NrOfColumns()) && FColumnIsPwd[size_t(ColNr)];
}

void TReportListView::SetColumnIsPwd(int ColNr, bool Value) {
    if (!InColumns(ColNr, NrOfColumns()) || bool(FColumnIsPwd[size_t(ColNr)]) == Value) return;
    FColumnIsPwd[size_t(ColNr)] = Value;
    Changed();
    Paint();
}

bool TReportListView::ColumnEditable(int ColNr) const {
    return InColumns(ColNr, NrOfColumns()) && FColumnEditable[size_t(ColNr)];
}

// This setter neither raises an event nor repaints.
void TReportListView::SetColumnEditable(int ColNr, bool Value) {
    if (InColumns(ColNr, NrOfColumns())) FColumnEditable[size_t(ColNr)] = Value;
}

void TReportListView::SetHeader(int ColNr, const std::string& Value) {
    if (!InColumns(ColNr, NrOfColumns())) return;
    FRLData->SetColName(ColNr, Value);
    Changed();
    Paint();
}

void TReportListView::SetColumnFormat(int ColNr, const std::string& Value) {
    if (!InColumns(ColNr, NrOfColumns())) return;
    FRLData->SetColumnFormat(ColNr, Value);
    Changed();
    Paint();
}

// Column number and mode go to the store unchecked; the view raises OnChange and repaints whatever
// the store did.
void TReportListView::SetColumnCheckMode(int ColNr, TCheckMode Value) {
    FRLData->SetColCheckMode(ColNr, Value);
    Changed();
    Paint();
}

void TReportListView::SetIsCheckedColumn(int ColNr, bool Value) {
    FRLData->SetCheckedCol(ColNr, Value);
    Changed();
    Paint();
}

// ---- other appearance ----

void TReportListView::SetColorEmptyMsg(TColor Value) {
    // Only a differing value reaches StoreSetup.
    if (Value != FColorEmptyMsg) StoreSetup(FColorEmptyMsg, Value);
}

void TReportListView::SetEmptyMessage(const std::string& Value) {
    if (Value != FEmptyMsg) StoreSetup(FEmptyMsg, Value);
}

void TReportListView::SetInterRowIndicatorPos(int Value) {
    if (Value == FInterRowIndi) return;
    FInterRowIndi = Value;
    Paint();
}

void TReportListView::SetCheckMarksReadOnly(bool Value) {
    if (Value == FROCheckMarks) return;
    FROCheckMarks = Value;
    Paint();
}

void TReportListView::SetShowEmptyCheckBoxes(bool Value) {
    if (Value == FShowEmptyCBx) return;
    FShowEmptyCBx = Value;
    Paint();
}

// ---- selection ----

void TReportListView::SetRowBits(uint8_t Bit, bool Value) {
    // One attribute bit is set or cleared on every data row, leaving the other bits as they were;
    // callers batch the paint and raise the selection event once.
    TStringArray* s = FRLData->Strings;
    for (int r = 1; r <= NrOfRows(); ++r) {
        uint8_t a = s->GetRowAttrib(r);
        s->SetRowAttrib(r, Value ? uint8_t(a | Bit) : uint8_t(a & ~Bit));
    }
}

// Mode 2 is only recorded; any other mode clears every row selection and raises OnSelectedChange.
void TReportListView::SetRowSelectMode(int Value) {
    FRowSelectMode = Value;
    if (Value == 2) return;
    PaintBatch([&] {
        SetRowBits(AttrSelected, false);
        // Mode 0 moves the grid selection to a rectangle one past the column and row counts, for
        // example {5, 11, 5, 11} with four columns and ten rows.
        if (Value == 0) {
            int c = NrOfColumns() + 1, r = NrOfRows() + 1;
            SetSelection(TGridRect{c, r, c, r});
        }
    });
    ChangedSelection();
}

// Accepts -1 through NrOfColumns(); any other value changes nothing and raises no event.
void TReportListView::SetSecondarySortColumn(int Value) {
    if (Value < -1 || Value > NrOfColumns()) return;
    // Only recorded for the next sort: the rows stay where they are and no OnChange fires.
    FRLData->FSortColumnSec = Value;
    ChangedSetup();
}

// A row outside 1 to NrOfRows() reads as not selected.
bool TReportListView::RowSelected(int r) const {
    return r >= 1 && r <= NrOfRows() && (FRLData->Strings->GetRowAttrib(r) & AttrSelected);
}

void TReportListView::SetRowSelected(int r, bool Value) {
    if (r < 1 || r > NrOfRows()) return;
    uint8_t a = FRLData->Strings->GetRowAttrib(r);
    FRLData->Strings->SetRowAttrib(r,
                                   Value ? uint8_t(a | AttrSelected) : uint8_t(a & ~AttrSelected));
    ChangedSelection();
    Paint();
}

bool TReportListView::RowEnabled(int r) const {
    return r >= 1 && r <= NrOfRows() && !(FRLData->Strings->GetRowAttrib(r) & AttrDisabled);
}

// The stored bit means disabled, so enabling clears it; an out-of-range row changes nothing and
// raises no event.
void TReportListView::SetRowEnabled(int r, bool Value) {
    if (r < 1 || r > NrOfRows()) return;
    uint8_t a = FRLData->Strings->GetRowAttrib(r);
    FRLData->Strings->SetRowAttrib(r,
                                   Value ? uint8_t(a & ~AttrDisabled) : uint8_t(a | AttrDisabled));
    ChangedSelection();
    Paint();
}

bool TReportListView::ColumnSelected(int c) const {
    return InColumns(c, NrOfColumns()) && (FRLData->Strings->GetColAttrib(c) & AttrSelected);
}

void TReportListView::SetColumnSelected(int c, bool Value) {
    if (!InColumns(c, NrOfColumns())) return;
    uint8_t a = FRLData->Strings->GetColAttrib(c);
    FRLData->Strings->SetColAttrib(c,
                                   Value ? uint8_t(a | AttrSelected) : uint8_t(a & ~AttrSelected));
    ChangedSelection();
    Paint();
}

int TReportListView::FirstSelectedRow() const {
    for (int r = 1; r <= NrOfRows(); ++r) {
        uint8_t a = FRLData->Strings->GetRowAttrib(r);
        // The search stops at the first selected row: if that row is disabled the result is 0,
        // even when a later selected row is enabled.
        if (a & AttrSelected) return (a & AttrDisabled) ? 0 : r;
    }
    return 0;
}

int TReportListView::FirstSelectedColumn() const {
    for (int c = 1; c <= NrOfColumns(); ++c)
        if (ColumnSelected(c)) return c;
    return 0;
}

int TReportListView::NumSelectedRows() const {
    int n = 0;
    // Each bool adds 0 or 1.
    for (int r = 1; r <= NrOfRows(); ++r) n += RowSelected(r);
    return n;
}

int TReportListView::NumEnabledRows() const {
    int n = 0;
    for (int r = 1; r <= NrOfRows(); ++r) n += RowEnabled(r);
    return n;
}

int TReportListView::NumSelectedColumns() const {
    int n = 0;
    for (int c = 1; c <= NrOfColumns(); ++c) n += ColumnSelected(c);
    return n;
}

void TReportListView::SelectAllRows() {
    PaintBatch([&] { SetRowBits(AttrSelected, true); });
    ChangedSelection();
}
void TReportListView::DeselectAllRows() {
    PaintBatch([&] { SetRowBits(AttrSelected, false); });
    ChangedSelection();
}
void TReportListView::EnableAllRows() {
    PaintBatch([&] { SetRowBits(AttrDisabled, false); });
    ChangedSelection();
}
void TReportListView::DisableAllRows() {
    PaintBatch([&] { SetRowBits(AttrDisabled, true); });
    ChangedSelection();
}

void TReportListView::SelectAllColumns() {
    PaintBatch([&] {
        for (int c = 1; c <= NrOfColumns(); ++c)
            FRLData->Strings->SetColAttrib(c, FRLData->Strings->GetColAttrib(c) | AttrSelected);
    });
    ChangedSelection();
}

void TReportListView::DeselectAllColumns() {
    PaintBatch([&] {
        for (int c = 1; c <= NrOfColumns(); ++c)
            FRLData->Strings->SetColAttrib(c, FRLData->Strings->GetColAttrib(c) & ~AttrSelected);
    });
    ChangedSelection();
}

// Every row is deselected, Row is selected, and the view scrolls so Row sits near the middle of
// the visible rows.
void TReportListView::CenterScrollAndSelect(int Row) {
    PaintBatch([&] {
        DeselectAllRows();
        SetRowSelected(Row, true);
        int v = VisibleRowCount();
        int n = NrOfRows();
        // With 10 visible rows and 100 rows, Row 50 gives top 45; Row 98 is past 100 - 5, so top
        // is 91 and the last row stays at the bottom. Integer division rounds v / 2 down.
        int top = Row > n - v / 2 ? n - v + 1 : Row - v / 2;
        SetTopRow(std::max(top, 1));
        // For a Row outside the data, the rows stay deselected and the view still scrolls, but the
        // grid selection is left alone.
        if (Row >= 1 && Row <= n) {
            int g = Row + CountHeadRows() - 1;
            SetSelection(TGridRect{FixedCols(), g, ColCount() - 1, g});
        }
    });
}

// Grid coordinates become 1-based data coordinates: X is 0 outside the grid. Y is a data row for
// rows below the head rows, 0 outside, -1 on the column header row, and -2 on any other head row.
TGridCoord TReportListView::MouseCell(int X, int Y) const {
    TGridCoord g = MouseCoord(X, Y);
    TGridCoord res;
    res.X = g.X < 0 ? 0 : g.X + 1;
    int h = CountHeadRows();
    // With two head rows and both headers shown, grid row 5 is data row 4, row 1 is -1 and row 0
    // is -2.
    if (g.Y < 0)
        res.Y = 0;
    else if (g.Y >= h)
        res.Y = g.Y - h + 1;
    else if (FColHdVis && g.Y == h - 1)
        res.Y = -1;
    else
        res.Y = -2;
    return res;
}

// ---- check marks ----

void TReportListView::SetElemChecked(int ACol, int ARow, bool Value) {
    FRLData->SetElemChecked(ACol, ARow, Value);
}

// Only columns in box check mode change; others are left as they are without a repaint.
void TReportListView::SetAllCheckmarksOfCol(int Column, bool Checked) {
    if (FRLData->GetColCheckMode(Column) != cmBox) return;
    PaintBatch([&] { FRLData->SetAllCheckmarksOfCol(Column, Checked); });
}

void TReportListView::InvertAllCheckmarksOfCol(int Column) {
    if (FRLData->GetColCheckMode(Column) != cmBox) return;
    PaintBatch([&] { FRLData->InvertAllCheckmarksOfCol(Column); });
}

// Only enabled rows count, and a column without a check mode always gives 0.
int TReportListView::CountCheckedElemsInCol(int Column) const {
    if (FRLData->GetColCheckMode(Column) == cmNone) return 0;
    int n = 0;
    for (int r = 1; r <= NrOfRows(); ++r)
        if (RowEnabled(r) && FRLData->GetElemChecked(Column, r)) ++n;
    return n;
}

// ---- sorting ----

void TReportListView::Sort(int Col, int ColSec, bool Ascending) {
    FRLData->Sort(Col, ColSec, Ascending);
    Paint();
}

void TReportListView::UnSort() {
    FRLData->UnSort();
    Paint();
}

// ---- rows ----

int TReportListView::AddRow() {
    // The cell editor is closed before the row count changes; the result is the number of the new
    // last row.
    HideEditor();
    SetNrOfRows(NrOfRows() + 1);
    return NrOfRows();
}

// The sort memory is forgotten (a new row has no place in the last order) while the
// presented order stays: a sort by a column outside the store changes only the memory.
static void ForgetSort(TRLData* D) {
    // The store's change handler is set aside during this sort, so it raises no OnChange or
    // repaint through the view, and it is then put back.
    auto saved = D->Strings->OnChange;
    D->Strings->OnChange = nullptr;
    D->Sort(-1, -1, D->LastSortOrder());
    D->Strings->OnChange = saved;
}

// Returns the row number actually used, or r unchanged when nothing was inserted.
int TReportListView::InsertRow(int r) {
    HideEditor();
    PaintBatch([&] {
        int n = NrOfRows();
        // A row inside the data is inserted in the store, and the count grows only if the store
        // reports success.
        if (r >= 1 && r <= n) {
            if (FRLData->Strings->InsertRow(r)) {
                SetNrOfRows(n + 1);
                ChangedSetup();
            }
        } else if (r > n) {
            // Past the end, a row is appended: with five rows and r = 9, row 6 is added and 6 is
            // returned. For r below 1 nothing is added.
            SetNrOfRows(n + 1);
            r = n + 1;
        }
        // The sort memory is dropped on every call, also when no row was added.
        ForgetSort(FRLData);
    });
    return r;
}

// Out-of-range rows are ignored after the editor closes.
void TReportListView::RemoveRow(int r) {
    HideEditor();
    int n = NrOfRows();
    if (r < 1 || r > n) return;
    int h = CountHeadRows();
    // While there are at least as many rows as head rows, the row is taken out of the store;
    // otherwise every cell of the row, column 0 included, is emptied and the row count set to 0.
    // With two head rows and one data row, the row is emptied, not removed.
    if (n >= h) {
        PaintBatch([&] {
            FRLData->Strings->RemoveRow(r);
            FRLData->SetNrOfRows(n - 1);
            UpdateGridMapping();
            SetHeaderHeights();
        });
        ChangedSetup();
    } else {
        PaintBatch([&] {
            for (int c = 0; c <= NrOfColumns(); ++c) FRLData->Strings->SetString(c, r, "");
            SetNrOfRows(0);
        });
    }
}

void TReportListView::RemoveEmptyRows() {
    // Rows are checked from the last to the first so that a removal never shifts a row not yet
    // checked; column 0 counts as content too.
    for (int r = NrOfRows(); r >= 1; --r) {
        bool empty = true;
        for (int c = 0; c <= NrOfColumns() && empty; ++c)
            if (!FRLData->GetElem(c, r).empty()) empty = false;
        if (empty) RemoveRow(r);
    }
}

void TReportListView::Fill(const std::string& s) {
    HideEditor();
    PaintBatch([&] { FRLData->Fill(s); });
}

// After the store is cleared, every per-column setting and the column order go back to their
// defaults.
void TReportListView::Clear() {
    HideEditor();
    FRLData->Clear();
    ResizeColumnArrays(NrOfColumns(), true);
    Paint();
}

// ---- copy convention ----

void TReportListView::AssignTo(TPersistent* Dest) {
    // When AssignToSameClass returns false, the base class handles the copy.
    if (!AssignToSameClass(this, Dest)) TCustomDrawGrid::AssignTo(Dest);
}

// A source that is not a report list view goes to the base class, and assigning a view to itself
// does nothing. Otherwise settings, colours and event handlers are copied, then the grid is
// rebuilt from the copied store.
void TReportListView::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TReportListView*>(Source);
    if (src == nullptr) {
        TCustomDrawGrid::Assign(Source);
        return;
    }
    if (src == this) return;
    FAutoAdvance = src->FAutoAdvance;
    FLastMousePosX = src->FLastMousePosX;
    FLastMousePosY = src->FLastMousePosY;
    OnChange = src->OnChange;
    OnChangeSetup = src->OnChangeSetup;
    OnSelectedChange = src->OnSelectedChange;
    FSelectAnchor = src->FSelectAnchor;
    FRowSelectMode = src->FRowSelectMode;
    FSortEnabled = src->FSortEnabled;
    FEnabled = src->FEnabled;
    OnCheckedChange = src->OnCheckedChange;
    OnBeforeCheckedChange = src->OnBeforeCheckedChange;
    OnGetEditText = src->OnGetEditText;
    OnSetEditText = src->OnSetEditText;
    FSelRowColor = src->FSelRowColor;
    FSelRowTextColor = src->FSelRowTextColor;
    FSelColColor = src->FSelColColor;
    FSelColTextColor = src->FSelColTextColor;
    FSelBothColor = src->FSelBothColor;
    FSelBothTextColor = src->FSelBothTextColor;
    FHiLgtColor = src->FHiLgtColor;
    FHiLgtTextColor = src->FHiLgtTextColor;
    FHiLgtBold = src->FHiLgtBold;
    FHiLgtRow = src->FHiLgtRow;
    FHiLgtColumn = src->FHiLgtColumn;
    // The paint state restored at the end is the source's, not this view's own.
    bool suppress = src->FSuppressPaint;
    FColorNormal = src->FColorNormal;
    FRColorNormal = src->FRColorNormal;
    FRColorShaded = src->FRColorShaded;
    FRowColPattern = src->FRowColPattern;
    FHeaderAlignment = src->FHeaderAlignment;
    FComHdVis = src->FComHdVis;
    FColHdVis = src->FColHdVis;
    FComHdColor = src->FComHdColor;
    FComHdTxtColor = src->FComHdTxtColor;
    FColHdColor = src->FColHdColor;
    FColHdTxtColor = src->FColHdTxtColor;
    OnRequestEditFormat = src->OnRequestEditFormat;
    FShowEmptyCBx = src->FShowEmptyCBx;
    OnPercentDone = src->OnPercentDone;
    OnBeforeRenderCell = src->OnBeforeRenderCell;
    OnBeforeSortExchange = src->OnBeforeSortExchange;
    OnBeforeHTMLExport = src->OnBeforeHTMLExport;
    OnBeforeFilter = src->OnBeforeFilter;
    FInterRowIndi = src->FInterRowIndi;
    FInterRowColor = src->FInterRowColor;
    FInterRowWidth = src->FInterRowWidth;
    FFixedColOne = src->FFixedColOne;

    FSuppressPaint = true;  // the grid is rebuilt below; one paint at the end
    // The store is copied before the grid is sized, because the column and row counts are read
    // from it.
    FRLData->Assign(src->FRLData);
    int a = NrOfColumns();
    // Same order as in SyncWithData: fixed columns drop to 0 before ColCount changes, and the
    // fixed first column returns only with at least two columns.
    if (FixedCols() >= a) SetFixedCols(0);
    SetColCount(a);
    SetFixedCols(FFixedColOne && a > 1 ? 1 : 0);
    UpdateGridMapping();
    SetHeaderHeights();
    // The store's string object is hooked again, so its events reach this view, not the source.
    HookStore();
    try {
        // The per-column settings and order are copied after the grid has its new column count, so
        // they match the copied store.
        FColAlignment = src->FColAlignment;
        FColumnIsPwd = src->FColumnIsPwd;
        FColumnEditable = src->FColumnEditable;
        FColOrder = src->FColOrder;
    } catch (const std::bad_alloc&) {
        RaiseKovoError<EKovoRepListError>(this, ReasonNoHeap);
    }
    FSuppressPaint = suppress;
    Paint();
}

}  // namespace kovo
