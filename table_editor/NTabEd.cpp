// SPDX-License-Identifier: MIT
// TNTabEd, the model side: construction, the table's notifications, size changes, values,
// cell states and marks, headings and decimal places, sorting and finding, other tables,
// and the change events with their suppression rules.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>

#include "host/runtime/SysUtils.h"
#include "host/ui/grids/InplaceEdit.h"
#include "table_editor/ntabed.h"

namespace kovo {

namespace {

// The decimal places given to new columns; Clear restores every column to this value.
constexpr int InitialDecPlaces = 3;
// Width of grid column 0, the column that shows the row names.
constexpr int NameColWidth = 80;

// A letter's lower-case form for the Latin, Greek and Cyrillic letters that have one;
// every other character as it is.
char32_t FoldLetter(char32_t c) {
    // ASCII capitals lie 32 below their lower-case forms.
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Latin-1 capitals 0xC0..0xDE also map 32 up; 0xD7 is the multiplication sign, which has no
    // lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // In these Latin Extended-A ranges the capital has the even code and its small letter follows
    // it: U+0100 maps to U+0101, while U+0101 stays as it is.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    // In these ranges the capital has the odd code instead: U+0139 maps to U+013A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    // Capital Y with diaeresis sits apart from its small form U+00FF, so it gets its own mapping.
    if (c == 0x178) return 0xFF;
    // Greek capitals map 32 up; 0x3A2 is skipped because that code has no letter.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // Cyrillic capitals U+0400..U+040F have their small forms 80 higher, at U+0450..U+045F.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::u32string Folded(const std::string& S) {
    // Folding works on decoded code points so that multi-byte letters are folded as whole
    // characters, not byte by byte.
    std::u32string u = Utf8Decode(S);
    for (char32_t& c : u) c = FoldLetter(c);
    return u;
}

int CompareNames(const std::string& A, const std::string& B, bool IgnoreCase) {
    if (!IgnoreCase) return A.compare(B);  // UTF-8 bytes order as code points do
    // The folded strings are compared code point by code point. The result is negative, zero or
    // positive, like the byte comparison above.
    return Folded(A).compare(Folded(B));
}

// The stable order of Count items: those for which Last answers true after all others in
// their old order, the others by Compare (reversed when descending).
std::vector<int> StableOrder(int Count, bool Ascending, const std::function<bool(int)>& Last,
                             const std::function<int(int, int)>& Compare) {
    // A negative Count gives an empty order.
    std::vector<int> order(size_t(std::max(Count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps items that compare equal in their old order, including all of the Last
    // items.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        bool la = Last(a), lb = Last(b);
        // If either item is Last, a comes first only when b is Last and a is not. Two Last items
        // count as equal. This holds in both directions: names "b", "", "a" give the order 2, 0, 1
        // ascending and 0, 2, 1 descending, with the empty name always at the end.
        if (la || lb) return !la && lb;
        int c = Compare(a, b);
        return Ascending ? c < 0 : c > 0;
    });
    return order;
}

}  // namespace

// Everything that belongs to a column (row) besides its cells; IDs and DecP only for
// columns.
struct TNTabEd::THeading {
    // The column or row name.
    std::string Name;
    uint8_t Attrib = 0;
    uint8_t ScaleType = mstNumeric;
    // Entry k - 1 holds nominal ID k. The vector only reaches the highest ID that is set, and gaps
    // stay as empty strings.
    std::vector<std::string> IDs;  // nominal IDs, ordinal - 1
    int8_t DecP = InitialDecPlaces;
};

// ---------------------------------------------------------------------------------------
// Construction and destruction

TNTabEd::TNTabEd(TComponent* AOwner) : TCustomDrawGrid(AOwner) {
    // The host grid starts with 5 x 5 cells and one fixed row; the editor's own switch
    // stays on until the end.
    SetFixedCols(2);
    FColPickList = std::make_unique<TStringList>();
    // The heading editor and the comment memo are only created at run time, never in the designer.
    if (!ComponentState().contains(csDesigning)) {
        FNameEd = new TEdit(this);
        FNameEd->SetParent(this);
        FNameEd->SetVisible(false);
        FNameEd->OnKeyPress = [this](TObject*, char32_t& Key) { HeadingEditorKeyPress(Key); };
        FCommentMM = new TMemo(this);
        FCommentMM->SetParent(this);
        FCommentMM->SetVisible(false);
        FCommentMM->OnKeyPress = [this](TObject*, char32_t& Key) { CommentMemoKeyPress(Key); };
    }
    // Grid column 1 takes FClassColWidth and column 0 the name width.
    TCustomGrid::SetColWidths(1, FClassColWidth);
    TCustomGrid::SetColWidths(0, NameColWidth);

    // Both tables stay owned by unique_ptr until both exist and are sized. If either step fails,
    // whatever was already built is freed before the error is raised.
    std::unique_ptr<TDataTable> copy, data;
    try {
        copy = std::make_unique<TDataTable>(nullptr);
        data = std::make_unique<TDataTable>(nullptr);
        // The table size follows the grid less its two fixed columns and one fixed row: the 5 x 5
        // host grid gives 3 x 4 data cells. Because the table is not hooked yet, this Resize
        // reaches no TableResized, so FDecP is filled by hand on the next line.
        if (!data->Resize(ColCount() - 2, RowCount() - 1)) throw std::bad_alloc();
        FDecP.assign(size_t(data->NrOfColumns()), InitialDecPlaces);
    } catch (const std::bad_alloc&) {
        RaiseKovoError<EKovoNTabedError>(this, "failed to initialize table editor (out of memory)");
    }
    data->Elements().Fill(0);
    // From here on the editor owns both tables through raw pointers; the destructor frees them as
    // long as no external table is assigned.
    FDataCopy = copy.release();
    Data = data.release();
    HookTable(Data, true);
    BuildPopupMenus();

    SetColor(FColorBkgnd);
    SetFixedColor(FColorFixed);
    Canvas()->SetFont(Font());
    // Painting is switched on only now, once the grid, table and menus are complete.
    FInternSuppPaint = false;
}

TNTabEd::~TNTabEd() {
    // Painting is turned off for the whole teardown.
    FInternSuppPaint = true;
    // An external table is not owned. It is only unhooked and told to stop sending its free
    // notification, so it no longer calls into this editor.
    if (FExtMatAssigned) {
        HookTable(Data, false);
        Data->RemoveFreeNotification(this);
    } else {
        delete Data;
    }
    Data = nullptr;
    // The copy table is always owned by the editor.
    delete FDataCopy;
}

void TNTabEd::HookTable(TDataTable* Table, bool Connect) {
    // Disconnecting clears all five handlers; an external table that lives on keeps no callback
    // into this editor.
    if (!Connect) {
        Table->OnResized = nullptr;
        Table->OnDataChanged = nullptr;
        Table->OnSetupChanged = nullptr;
        Table->OnPercentDone = nullptr;
        Table->OnSortExchange = nullptr;
        return;
    }
    // Only the kind and the two exchanged indices are passed on; the last two arguments are
    // dropped.
    Table->OnSortExchange = [this](TObject*, int Kind, int A, int B, int, int) {
        TableSortExchange(Kind, A, B);
    };
    Table->OnResized = [this](TObject*, int OldCols, int OldRows, int NewCols, int NewRows) {
        TableResized(OldCols, OldRows, NewCols, NewRows);
    };
    // A data or setup change from the table fires the editor's event and then repaints.
    Table->OnDataChanged = [this](TObject*) {
        ChangedData();
        RepaintNow();
    };
    Table->OnSetupChanged = [this](TObject*) {
        ChangedSetup();
        RepaintNow();
    };
    Table->OnPercentDone = [this](TObject*, int Percent) {
        if (OnPercentDone) OnPercentDone(this, Percent);
    };
}

void TNTabEd::TableResized(int OldCols, int, int NewCols, int NewRows) {
    // The width of the last grid column before the change is copied to every added column. When
    // the table shrinks the loop does not run.
    const int w = ColWidths(ColCount() - 1);
    SetColCount(NewCols + FColOffset + 1);
    for (int i = OldCols + FColOffset; i <= NewCols + FColOffset; ++i)
        TCustomGrid::SetColWidths(i, w);
    SetRowCount(NewRows + FRowOffset + 1);
    int8_t d = InitialDecPlaces;
    // New decimal-place entries copy the old last column's value, with the index clamped into
    // FDecP. Growing {2,3,5} from 3 to 5 columns gives {2,3,5,5,5}. An empty FDecP starts new
    // columns at 3, and shrinking cuts the tail off.
    if (!FDecP.empty()) d = FDecP[size_t(std::clamp(OldCols, 1, int(FDecP.size())) - 1)];
    try {
        FDecP.resize(size_t(NewCols), d);
    } catch (const std::bad_alloc&) {
        RaiseNoHeap();
    }
    RepaintNow();
}

void TNTabEd::TableSortExchange(int Kind, int A, int B) {
    // Decimal places follow a column exchange only for kind 1 and only while SortCols moves
    // headers too. Indices are 1-based, and any outside FDecP are ignored.
    if (Kind != 1 || !FSortIncludeHd) return;
    const int n = int(FDecP.size());
    if (A >= 1 && A <= n && B >= 1 && B <= n) std::swap(FDecP[size_t(A - 1)], FDecP[size_t(B - 1)]);
}

void TNTabEd::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomDrawGrid::Notification(AComponent, Operation);
    // Only the destruction of an assigned external table matters here; the editor then takes a new
    // table of its own.
    if (Operation == opRemove && FExtMatAssigned && AComponent == Data) OwnTableLost();
}

void TNTabEd::OwnTableLost() {
    // The table is being destroyed: its own members are gone, so only the grid tells the
    // size it had.
    const int cols = std::max(1, int(FDecP.size()));
    const int rows = std::max(1, RowCount() - FRowOffset - 1);
    TInternBatch batch(this);
    // The replacement table is owned again, so the destructor will free it.
    Data = new TDataTable(nullptr);
    FExtMatAssigned = false;
    HookTable(Data, true);
    // If the new table cannot take the old size, the grid and decimal places are set up as for a 1
    // x 1 table.
    if (!Data->Resize(cols, rows)) TableResized(cols, rows, 1, 1);
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Notifications and painting switches

void TNTabEd::Fire(const TNotifyEvent& Event) {
    // Every change event passes through here. It fires only when a handler is set and
    // notifications are not suppressed.
    if (Event && !Suppressed()) Event(this);
}

void TNTabEd::ChangedData() {
    Fire(OnChange);
}

void TNTabEd::ChangedHeading() {
    Fire(OnHeadingChanged);
}

void TNTabEd::ChangedAttrib() {
    Fire(OnAttributeChanged);
}

void TNTabEd::ChangedLayout() {
    Fire(OnLayoutChanged);
}

void TNTabEd::ChangedCellStates() {
    Fire(OnCellStateChanged);
}

void TNTabEd::ChangedSelection() {
    Fire(OnSelectionChanged);
}

void TNTabEd::ChangedSetup() {
    Fire(OnChangeSetup);
}

void TNTabEd::SetSuppressPaint(bool Value) {
    // Only a real change counts. Switching painting back on repaints at once to catch up on the
    // paints that were skipped.
    if (!Store(FSuppressPaint, Value)) return;
    if (!Value) RepaintNow();
}

void TNTabEd::RepaintNow() {
    if (!Suppressed()) Repaint();
}

void TNTabEd::RaiseNoHeap() const {
    RaiseKovoError<EKovoNTabedError>(this, ReasonNoHeap);
}

void TNTabEd::ReserveDecP(int Cols) {
    try {
        // Reserving happens before the table changes, so a memory failure is raised while table
        // and FDecP still agree. A request below 1 reserves 1.
        FDecP.reserve(size_t(std::max(Cols, 1)));
    } catch (const std::bad_alloc&) {
        RaiseNoHeap();
    }
}

// ---------------------------------------------------------------------------------------
// Size

void TNTabEd::ResizeTable(int Cols, int Rows) {
    Cols = std::max(Cols, 1);
    Rows = std::max(Rows, 1);
    // The product is taken in 64 bits: 70000 x 70000 = 4.9e9 would overflow a 32-bit int before
    // the comparison with MaxCells.
    if (int64_t(Cols) * int64_t(Rows) > TDataTable::MaxCells) RaiseNoHeap();
    ReserveDecP(Cols);
    // The table's OnResized adapts the grid and the decimal places.
    if (!Data->Resize(Cols, Rows)) RaiseNoHeap();
}

void TNTabEd::SetNrOfColumns(int Value) {
    // The clamped value is compared, so asking for 0 columns on a 1-column table does nothing.
    if (std::max(Value, 1) == NrOfColumns()) return;
    {
        TInternBatch batch(this);
        ResizeTable(Value, NrOfRows());
    }
    // The setup event is fired once, after the batch has closed.
    ChangedSetup();
}

void TNTabEd::SetNrOfRows(int Value) {
    if (std::max(Value, 1) == NrOfRows()) return;
    {
        TInternBatch batch(this);
        ResizeTable(NrOfColumns(), Value);
    }
    ChangedSetup();
}

// Unlike SetNrOfColumns and SetNrOfRows, this always resizes and repaints, even when the size is
// unchanged.
void TNTabEd::Redimension(int NrCols, int NrRows) {
    {
        TInternBatch batch(this);
        ResizeTable(NrCols, NrRows);
    }
    ChangedSetup();
    RepaintNow();
}

void TNTabEd::ShiftColumn(int FromIndex, int ToIndex) {
    // While FShifting is set, the ColumnMoved override skips the base grid's handling. The flag is
    // cleared again on every path, including an exception, which is rethrown.
    FShifting = true;
    try {
        MoveColumn(FromIndex, ToIndex);
    } catch (...) {
        FShifting = false;
        throw;
    }
    FShifting = false;
}

void TNTabEd::ShiftRow(int FromIndex, int ToIndex) {
    FShifting = true;
    try {
        MoveRow(FromIndex, ToIndex);
    } catch (...) {
        FShifting = false;
        throw;
    }
    FShifting = false;
}

void TNTabEd::ColumnMoved(int FromIndex, int ToIndex) {
    if (!FShifting) TCustomDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TNTabEd::RowMoved(int FromIndex, int ToIndex) {
    if (!FShifting) TCustomDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TNTabEd::InsertRow(int ix) {
    const int n = NrOfRows();
    // ix = n + 1 appends a row.
    if (ix < 1 || ix > n + 1) return;
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    if (!Data->InsertRow(ix)) RaiseNoHeap();
    // The new grid row came at the end; it moves to its place with its height.
    if (ix <= n) ShiftRow(n + 1 + FRowOffset, ix + FRowOffset);
}

void TNTabEd::InsertColumn(int ix) {
    const int n = NrOfColumns();
    if (ix < 1 || ix > n + 1) return;
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    // Room for the extra decimal place is reserved before the table grows.
    ReserveDecP(n + 1);
    if (!Data->InsertColumn(ix)) RaiseNoHeap();
    if (ix <= n) {
        ShiftColumn(n + 1 + FColOffset, ix + FColOffset);
        // TableResized appended the new column's decimal places at the end; the rotation moves
        // them to ix - 1. {1,2,3} with ix = 2 becomes {1,2,3,3} and then {1,3,2,3}.
        std::rotate(FDecP.begin() + (ix - 1), FDecP.end() - 1, FDecP.end());
    }
}

void TNTabEd::RemoveRow(int ix) {
    const int n = NrOfRows();
    // The table never drops below one row.
    if (ix < 1 || ix > n || n < 2) return;
    // A visible in-place editor is hidden before rows move under it.
    if (InplaceEditor() && InplaceEditor()->Visible()) HideEditor();
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    // The row's height goes to the end, where the table's shrinking drops it.
    ShiftRow(ix + FRowOffset, n + FRowOffset);
    Data->RemoveRow(ix);
    // An unchanged row count means the table did not remove the row. The height is moved back and
    // the error raised.
    if (NrOfRows() == n) {
        ShiftRow(n + FRowOffset, ix + FRowOffset);
        RaiseNoHeap();
    }
}

void TNTabEd::RemoveColumn(int ix) {
    const int n = NrOfColumns();
    if (ix < 1 || ix > n || n < 2) return;
    if (InplaceEditor() && InplaceEditor()->Visible()) HideEditor();
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    ShiftColumn(ix + FColOffset, n + FColOffset);
    // This moves the column's decimal places to the end, where the table's shrinking cuts them
    // off: {1,2,3,4} with ix = 2 becomes {1,3,4,2} and then {1,3,4}. On failure the rotation below
    // undoes it.
    std::rotate(FDecP.begin() + (ix - 1), FDecP.begin() + ix, FDecP.end());
    Data->RemoveColumn(ix);
    if (NrOfColumns() == n) {
        ShiftColumn(n + FColOffset, ix + FColOffset);
        std::rotate(FDecP.begin() + (ix - 1), FDecP.end() - 1, FDecP.end());
        RaiseNoHeap();
    }
}

void TNTabEd::MirrorRows() {
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    Data->MirrorRows();
    // Only rows with a height of their own need to move.
    const int n = NrOfRows(), dflt = TCustomGrid::DefaultRowHeight();
    std::vector<std::pair<int, int>> own;
    // First every row with a height of its own is reset to the default, and only then are the
    // heights set at the mirrored rows. Doing both in one pass would overwrite a partner row's
    // height before it was read. With 5 rows, a height on row 2 moves to row 4.
    for (int r = 1; r <= n; ++r)
        if (int h = RowHeights(r + FRowOffset); h != dflt) own.emplace_back(r, h);
    for (auto [r, h] : own) TCustomGrid::SetRowHeights(r + FRowOffset, dflt);
    for (auto [r, h] : own) TCustomGrid::SetRowHeights(n + 1 - r + FRowOffset, h);
}

void TNTabEd::MirrorColumns() {
    TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
    Data->MirrorColumns();
    const int n = NrOfColumns();
    // All widths are read before any is written, so none is overwritten before its partner reads
    // it.
    std::vector<int> widths(static_cast<size_t>(n));
    for (int c = 1; c <= n; ++c) widths[size_t(c - 1)] = ColWidths(c + FColOffset);
    for (int c = 1; c <= n; ++c) TCustomGrid::SetColWidths(c + FColOffset, widths[size_t(n - c)]);
    std::reverse(FDecP.begin(), FDecP.end());
}

void TNTabEd::Clear() {
    {
        TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
        Data->Clear();
        // After the table is cleared, the names are set to C-1, C-2, ... and R-1, R-2, ...
        for (int c = 1; c <= NrOfColumns(); ++c) Data->SetColName(c, "C-" + IntToStr(c));
        for (int r = 1; r <= NrOfRows(); ++r) Data->SetRowName(r, "R-" + IntToStr(r));
        std::fill(FDecP.begin(), FDecP.end(), int8_t(InitialDecPlaces));
    }
    // The data event fires once, after the paint batch has ended.
    ChangedData();
}

void TNTabEd::Fill(double Value) {
    Data->Elements().Fill(Value);
}

int TNTabEd::FillMarkedCells(double Value, uint8_t Statemask) {
    int n = 0;
    {
        TPaintBatch batch(FSuppressPaint, [this](bool v) { SetSuppressPaint(v); });
        n = Data->FillMarkedCells(Value, Statemask);
    }
    // The event fires only when at least one cell was filled.
    if (n > 0) ChangedData();
    return n;
}

// ---------------------------------------------------------------------------------------
// Values, states and marks

void TNTabEd::SetCellState(int ACol, int ARow, uint8_t Value) {
    Data->SetCellState(ACol, ARow, Value);
    RepaintNow();
    ChangedCellStates();
}

bool TNTabEd::GetIsEmpty(int ACol, int ARow) const {
    return (GetCellState(ACol, ARow) & cstEmpty) != 0;
}

void TNTabEd::SetIsEmpty(int ACol, int ARow, bool Value) {
    const uint8_t s = GetCellState(ACol, ARow);
    // Only the empty bit changes; the other state bits are written back as they were.
    Data->SetCellState(ACol, ARow, Value ? uint8_t(s | cstEmpty) : uint8_t(s & ~cstEmpty));
    ChangedCellStates();
}

bool TNTabEd::GetElemMarkedA(int ACol, int ARow) const {
    return (GetCellState(ACol, ARow) & cstMarkA) != 0;
}

bool TNTabEd::GetElemMarkedB(int ACol, int ARow) const {
    return (GetCellState(ACol, ARow) & cstMarkB) != 0;
}

void TNTabEd::SetElemMarkedA(int ACol, int ARow, bool Value) {
    const uint8_t s = GetCellState(ACol, ARow);
    Data->SetCellState(ACol, ARow, Value ? uint8_t(s | cstMarkA) : uint8_t(s & ~cstMarkA));
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::SetElemMarkedB(int ACol, int ARow, bool Value) {
    const uint8_t s = GetCellState(ACol, ARow);
    Data->SetCellState(ACol, ARow, Value ? uint8_t(s | cstMarkB) : uint8_t(s & ~cstMarkB));
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::SetAllMarks(uint8_t Set, uint8_t Clear) {
    {
        TInternBatch batch(this);
        const int cols = NrOfColumns(), rows = NrOfRows();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                Data->SetCellState(c, r, uint8_t((Data->GetCellState(c, r) | Set) & ~Clear));
    }
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::MarkAllElemsA() {
    SetAllMarks(cstMarkA, 0);
}

void TNTabEd::MarkAllElemsB() {
    SetAllMarks(cstMarkB, 0);
}

void TNTabEd::UnMarkAllElems() {
    SetAllMarks(0, cstMarkA | cstMarkB);
}

void TNTabEd::InvertCellStates(uint8_t StateMask) {
    Data->InvertCellStates(StateMask);
    RepaintNow();
    ChangedCellStates();
}

void TNTabEd::ExchangeMarkings() {
    Data->ExchangeMarkings();
    RepaintNow();
    ChangedCellStates();
}

namespace {

int CountStates(const TDataTable* T, uint8_t Bit) {
    int n = 0;
    for (int r = 1; r <= T->NrOfRows(); ++r)
        for (int c = 1; c <= T->NrOfColumns(); ++c)
            if (T->GetCellState(c, r) & Bit) ++n;
    return n;
}

}  // namespace

int TNTabEd::NrOfMarkedDataA() const {
    return CountStates(Data, cstMarkA);
}

int TNTabEd::NrOfMarkedDataB() const {
    return CountStates(Data, cstMarkB);
}

bool TNTabEd::IfRowMarked(int row) const {
    if (row < 1 || row > NrOfRows()) return false;
    for (int c = 1; c <= NrOfColumns(); ++c)
        if (GetCellState(c, row) & (cstMarkA | cstMarkB)) return true;
    return false;
}

bool TNTabEd::IfColumnMarked(int col) const {
    if (col < 1 || col > NrOfColumns()) return false;
    for (int r = 1; r <= NrOfRows(); ++r)
        if (GetCellState(col, r) & (cstMarkA | cstMarkB)) return true;
    return false;
}

bool TNTabEd::IfAnyMarked() const {
    for (int r = 1; r <= NrOfRows(); ++r)
        if (IfRowMarked(r)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Headings, decimal places and comment

void TNTabEd::SetColName(int ColNr, const std::string& HLine) {
    if (ColNr < 1 || ColNr > NrOfColumns()) return;
    {
        TInternBatch batch(this);
        Data->SetColName(ColNr, HLine);
    }
    ChangedHeading();
    RepaintNow();
}

void TNTabEd::SetRowName(int RowNr, const std::string& HLine) {
    if (RowNr < 1 || RowNr > NrOfRows()) return;
    {
        TInternBatch batch(this);
        Data->SetRowName(RowNr, HLine);
    }
    ChangedHeading();
    RepaintNow();
}

void TNTabEd::SetColAttrib(int ColNr, uint8_t Attrib) {
    if (ColNr < 1 || ColNr > NrOfColumns()) return;
    {
        TInternBatch batch(this);
        Data->SetColAttrib(ColNr, Attrib);
    }
    RepaintNow();
    ChangedAttrib();
}

void TNTabEd::SetRowAttrib(int RowNr, uint8_t Attrib) {
    if (RowNr < 1 || RowNr > NrOfRows()) return;
    {
        TInternBatch batch(this);
        Data->SetRowAttrib(RowNr, Attrib);
    }
    RepaintNow();
    ChangedAttrib();
}

int8_t TNTabEd::GetDecPlaces(int ColNr) const {
    if (ColNr < 1 || ColNr > int(FDecP.size())) return 0;
    return FDecP[size_t(ColNr - 1)];
}

void TNTabEd::SetDecPlaces(int ColNr, int Dp) {
    if (ColNr < 1 || ColNr > int(FDecP.size())) return;
    // Decimal places are clamped to -1..10: 12 is stored as 10 and -5 as -1.
    FDecP[size_t(ColNr - 1)] = int8_t(std::clamp(Dp, -1, 10));
    RepaintNow();
    ChangedLayout();
}

void TNTabEd::SetComment(const std::string& Value) {
    {
        TInternBatch batch(this);
        // Control characters are removed before the comment is stored.
        Data->SetFComment(RemoveControlChars(Value));
    }
    ChangedData();
}

// ---------------------------------------------------------------------------------------
// Sorting and finding

void TNTabEd::AfterSort(bool HeadingsMoved) {
    RepaintNow();
    ChangedData();
    // Heading and attribute events fire only when the headings moved with the data.
    if (HeadingsMoved) {
        ChangedHeading();
        ChangedAttrib();
    }
}

void TNTabEd::SortCols(int SortRowIx, bool Ascending, int LowCol, int LowRow, int HighCol,
                       int HighRow, bool IncludeHeaders) {
    {
        TInternBatch batch(this);
        // This flag lets TableSortExchange move the decimal places along with the exchanged
        // columns. It is cleared whether the sort ends normally or throws.
        FSortIncludeHd = IncludeHeaders;
        try {
            Data->SortCols(SortRowIx, Ascending, LowCol, LowRow, HighCol, HighRow, IncludeHeaders);
        } catch (...) {
            FSortIncludeHd = false;
            throw;
        }
        FSortIncludeHd = false;
    }
    AfterSort(IncludeHeaders);
}

void TNTabEd::SortRows(int SortColIx, bool Ascending, int LowCol, int LowRow, int HighCol,
                       int HighRow, bool IncludeHeaders) {
    {
        TInternBatch batch(this);
        // Rows carry no decimal places, so no flag is needed here.
        Data->SortRows(SortColIx, Ascending, LowCol, LowRow, HighCol, HighRow, IncludeHeaders);
    }
    AfterSort(IncludeHeaders);
}

TNTabEd::THeading TNTabEd::ColHeading(int Col) const {
    THeading h;
    h.Name = Data->GetColName(Col);
    h.Attrib = Data->GetColAttrib(Col);
    h.ScaleType = Data->GetMScaleType(Col);
    // IDs up to MaxNominalIDs are read. Set IDs at 1 and 3 give {"a", "", "c"}.
    for (int k = 1; k <= MaxNominalIDs; ++k) {
        std::string id = Data->GetNominalID(Col, k);
        if (!id.empty()) {
            h.IDs.resize(size_t(k));
            h.IDs[size_t(k - 1)] = std::move(id);
        }
    }
    h.DecP = GetDecPlaces(Col);
    return h;
}

TNTabEd::THeading TNTabEd::RowHeading(int Row) const {
    THeading h;
    h.Name = Data->GetRowName(Row);
    h.Attrib = Data->GetRowAttrib(Row);
    return h;
}

void TNTabEd::PutColHeading(int Col, const THeading& H) {
    Data->SetColName(Col, H.Name);
    Data->SetColAttrib(Col, H.Attrib);
    Data->SetMScaleType(Col, H.ScaleType);
    // Old IDs are cleared first so that none survives from the column that used to be here; empty
    // entries are skipped.
    Data->ClearNominalIDs(Col);
    for (size_t k = 0; k < H.IDs.size(); ++k)
        if (!H.IDs[k].empty()) Data->SetNominalID(Col, int(k) + 1, H.IDs[k]);
    // Col is not range-checked here; callers pass columns inside the table.
    FDecP[size_t(Col - 1)] = H.DecP;
}

void TNTabEd::PutRowHeading(int Row, const THeading& H) {
    Data->SetRowName(Row, H.Name);
    Data->SetRowAttrib(Row, H.Attrib);
}

void TNTabEd::PermuteColumns(const std::vector<int>& Order, int LowCol, int LowRow, int HighRow) {
    const int n = int(Order.size());
    std::vector<THeading> heads;
    std::vector<double> values;
    std::vector<uint8_t> states;
    const int rows = std::max(0, HighRow - LowRow + 1);
    // Every heading, value and state in the range is copied before any is written, so no write
    // reads something already overwritten. Values are stored column after column, one block of
    // rows each.
    for (int i = 0; i < n; ++i) {
        heads.push_back(ColHeading(LowCol + i));
        for (int r = LowRow; r <= HighRow; ++r) {
            values.push_back(Data->GetElem(LowCol + i, r));
            states.push_back(Data->GetCellState(LowCol + i, r));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int from = Order[size_t(i)];
        // Order[i] is the old position of the item now at i; positions that keep their item are
        // skipped.
        if (from == i) continue;
        PutColHeading(LowCol + i, heads[size_t(from)]);
        for (int k = 0; k < rows; ++k) {
            // The old column's block starts at from x rows: with 3 rows, from = 2 and k = 1, the
            // entry is 7.
            const size_t at = size_t(from) * size_t(rows) + size_t(k);
            Data->Elements().SetElem(LowCol + i, LowRow + k, values[at]);
            Data->SetCellState(LowCol + i, LowRow + k, states[at]);
        }
    }
}

void TNTabEd::PermuteRows(const std::vector<int>& Order, int LowRow, int LowCol, int HighCol) {
    const int n = int(Order.size());
    std::vector<THeading> heads;
    std::vector<double> values;
    std::vector<uint8_t> states;
    const int cols = std::max(0, HighCol - LowCol + 1);
    for (int i = 0; i < n; ++i) {
        heads.push_back(RowHeading(LowRow + i));
        for (int c = LowCol; c <= HighCol; ++c) {
            values.push_back(Data->GetElem(c, LowRow + i));
            states.push_back(Data->GetCellState(c, LowRow + i));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int from = Order[size_t(i)];
        if (from == i) continue;
        PutRowHeading(LowRow + i, heads[size_t(from)]);
        for (int k = 0; k < cols; ++k) {
            // The same layout by rows: row from's block starts at from x cols.
            const size_t at = size_t(from) * size_t(cols) + size_t(k);
            Data->Elements().SetElem(LowCol + k, LowRow + i, values[at]);
            Data->SetCellState(LowCol + k, LowRow + i, states[at]);
        }
    }
}

void TNTabEd::SortColHeadings(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                              const std::function<int(const THeading&, const THeading&)>& Compare,
                              const std::function<bool(const THeading&)>& Last) {
    // The range is clamped to the table; fewer than two columns leaves nothing to sort.
    LowCol = std::max(LowCol, 1), HighCol = std::min(HighCol, NrOfColumns());
    LowRow = std::max(LowRow, 1), HighRow = std::min(HighRow, NrOfRows());
    if (LowCol >= HighCol) return;
    std::vector<THeading> heads;
    for (int c = LowCol; c <= HighCol; ++c) heads.push_back(ColHeading(c));
    std::vector<int> order = StableOrder(
        HighCol - LowCol + 1, Ascending, [&](int i) { return Last(heads[size_t(i)]); },
        [&](int a, int b) { return Compare(heads[size_t(a)], heads[size_t(b)]); });
    {
        TInternBatch batch(this);
        // Whole columns move within LowRow..HighRow, with their headings; cells outside those rows
        // stay where they are.
        PermuteColumns(order, LowCol, LowRow, HighRow);
    }
    AfterSort(true);
}

void TNTabEd::SortRowHeadings(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow,
                              const std::function<int(const THeading&, const THeading&)>& Compare,
                              const std::function<bool(const THeading&)>& Last) {
    LowCol = std::max(LowCol, 1), HighCol = std::min(HighCol, NrOfColumns());
    LowRow = std::max(LowRow, 1), HighRow = std::min(HighRow, NrOfRows());
    // Fewer than two rows leaves nothing to sort.
    if (LowRow >= HighRow) return;
    std::vector<THeading> heads;
    for (int r = LowRow; r <= HighRow; ++r) heads.push_back(RowHeading(r));
    std::vector<int> order = StableOrder(
        HighRow - LowRow + 1, Ascending, [&](int i) { return Last(heads[size_t(i)]); },
        [&](int a, int b) { return Compare(heads[size_t(a)], heads[size_t(b)]); });
    {
        TInternBatch batch(this);
        PermuteRows(order, LowRow, LowCol, HighCol);
    }
    AfterSort(true);
}

namespace {

int CompareAttribs(uint8_t A, uint8_t B) {
    // The difference of two unsigned bytes lies in -255..255, so it cannot overflow.
    return int(A) - int(B);
}

}  // namespace

void TNTabEd::SortColAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow) {
    SortColHeadings(
        Ascending, LowCol, LowRow, HighCol, HighRow,
        [](const THeading& a, const THeading& b) { return CompareAttribs(a.Attrib, b.Attrib); },
        [](const THeading&) { return false; });
}

void TNTabEd::SortRowAttributes(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow) {
    SortRowHeadings(
        Ascending, LowCol, LowRow, HighCol, HighRow,
        [](const THeading& a, const THeading& b) { return CompareAttribs(a.Attrib, b.Attrib); },
        [](const THeading&) { return false; });
}

void TNTabEd::SortColNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow) {
    // This overload ignores case.
    SortColNames(Ascending, true, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortColNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                           int HighRow) {
    SortColHeadings(
        Ascending, LowCol, LowRow, HighCol, HighRow,
        [IgnoreCase](const THeading& a, const THeading& b) {
            // Empty names always go last, in their old order, in both directions.
            return CompareNames(a.Name, b.Name, IgnoreCase);
        },
        [](const THeading& h) { return h.Name.empty(); });
}

void TNTabEd::SortRowNames(bool Ascending, int LowCol, int LowRow, int HighCol, int HighRow) {
    SortRowNames(Ascending, true, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortRowNames(bool Ascending, bool IgnoreCase, int LowCol, int LowRow, int HighCol,
                           int HighRow) {
    SortRowHeadings(
        Ascending, LowCol, LowRow, HighCol, HighRow,
        [IgnoreCase](const THeading& a, const THeading& b) {
            return CompareNames(a.Name, b.Name, IgnoreCase);
        },
        [](const THeading& h) { return h.Name.empty(); });
}

int TNTabEd::FindColIndex(const std::string& ColID) const {
    // The ID is cut to DTNameLength before an exact, case-sensitive comparison. The first match is
    // returned, and 0 means none.
    const std::string key = Utf8Truncate(ColID, DTNameLength);
    for (int c = 1; c <= NrOfColumns(); ++c)
        if (Data->GetColName(c) == key) return c;
    return 0;
}

int TNTabEd::FindRowIndex(const std::string& RowID) const {
    const std::string key = Utf8Truncate(RowID, DTNameLength);
    for (int r = 1; r <= NrOfRows(); ++r)
        if (Data->GetRowName(r) == key) return r;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Other tables and editors

void TNTabEd::AssignAnotherDataMatrix(TDataTable* NewDTab) {
    if (NewDTab == nullptr || NewDTab == Data) return;
    {
        TInternBatch batch(this);
        // Room is reserved before the old table is given up, so a memory failure leaves the editor
        // as it was.
        ReserveDecP(NewDTab->NrOfColumns());
        // The old size is read while the old table is still attached.
        const int oldCols = NrOfColumns(), oldRows = NrOfRows();
        if (FExtMatAssigned) {
            HookTable(Data, false);
            Data->RemoveFreeNotification(this);
        } else {
            delete Data;
        }
        Data = NewDTab;
        FExtMatAssigned = true;
        // The free notification lets Notification learn when the external table is destroyed.
        NewDTab->FreeNotification(this);
        HookTable(NewDTab, true);
        // Attaching fires no resize event, so the grid and decimal places are adapted by a direct
        // call.
        TableResized(oldCols, oldRows, NewDTab->NrOfColumns(), NewDTab->NrOfRows());
    }
    RepaintNow();
    ChangedSetup();
    ChangedData();
}

void TNTabEd::CopyContentsFrom(TNTabEd* ExtTab) {
    if (ExtTab == nullptr || ExtTab == this) return;
    {
        TInternBatch batch(this);
        ReserveDecP(ExtTab->NrOfColumns());
        try {
            Data->Assign(ExtTab->Data);
        } catch (const std::bad_alloc&) {
            RaiseNoHeap();
        }
        // The decimal places are copied along with the table, so they match its columns.
        FDecP.assign(ExtTab->FDecP.begin(), ExtTab->FDecP.end());
    }
    RepaintNow();
    ChangedSetup();
    ChangedData();
}

bool TNTabEd::CopyCellStatesFrom(TNTabEd* ExtTab) {
    if (ExtTab == nullptr) return false;
    // Copying from itself changes nothing and counts as success.
    if (ExtTab == this) return true;
    const TDataTable* src = ExtTab->Data;
    // States are copied only between tables of the same size; otherwise nothing is copied.
    if (src->NrOfColumns() != NrOfColumns() || src->NrOfRows() != NrOfRows()) return false;
    for (int r = 1; r <= NrOfRows(); ++r)
        for (int c = 1; c <= NrOfColumns(); ++c) Data->SetCellState(c, r, src->GetCellState(c, r));
    RepaintNow();
    ChangedCellStates();
    return true;
}

// ---------------------------------------------------------------------------------------
// Scrolling by data indices

void TNTabEd::SetLeftCol(int Value) {
    // The data index is turned into a grid column and clamped to the data columns. With 10
    // columns, 0 scrolls to the first one and 15 to the last.
    TCustomGrid::SetLeftCol(
        std::clamp(Value + FColOffset, FColOffset + 1, FColOffset + NrOfColumns()));
}

void TNTabEd::SetTopRow(int Value) {
    // Rows are clamped the same way, and the control is then invalidated.
    TCustomGrid::SetTopRow(std::clamp(Value + FRowOffset, FRowOffset + 1, FRowOffset + NrOfRows()));
    Invalidate();
}

}  // namespace kovo
