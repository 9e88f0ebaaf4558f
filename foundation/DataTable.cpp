// SPDX-License-Identifier: MIT
// TDataTable: values in a TMatrix, a state byte per cell, and per-column and per-row
// descriptions; shape changes rebuild values and states through one index mapping.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/kovonum.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

const char* const MScaleTypeNames[MScaleTypeCount] = {"numeric", "nominal", "ordinal", "interval",
                                                      "ratio"};

TDataTable::TDataTable(TComponent* AOwner)
    : TComponent(AOwner), FElements(1, 1), FStates(1, 0), FCols(1), FRowInfo(1) {}

TDataTable::~TDataTable() = default;

void TDataTable::DataChanged() {
    if (OnDataChanged) OnDataChanged(this);
}

void TDataTable::SetupChanged() {
    if (OnSetupChanged) OnSetupChanged(this);
}

void TDataTable::Resized(int OldCols, int OldRows) {
    if (OnResized) OnResized(this, OldCols, OldRows, FNrOfCols, FNrOfRows);
}

// Builds the values and state bytes of a Cols×Rows table in new storage. New cell (c, r) takes the
// old cell (MapCol(c), MapRow(r)); where either map gives a number below 1, the cell keeps value 0
// and state 0. Reshape neither touches the column and row descriptions nor fires events; its
// callers do both. It answers false for too many cells or a failed allocation.
bool TDataTable::Reshape(int Cols, int Rows, const std::function<int(int)>& MapCol,
                         const std::function<int(int)>& MapRow) {
    // The product is taken in 64 bits so that two large int counts cannot overflow before the
    // comparison with MaxCells.
    if (int64_t(Cols) * int64_t(Rows) > MaxCells) return false;
    TMatrix values;
    std::vector<uint8_t> states;
    try {
        if (!values.Resize(Cols, Rows)) return false;
        states.assign(size_t(Cols) * size_t(Rows), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int r = 1; r <= Rows; ++r) {
        const int oldR = MapRow(r);
        if (oldR < 1) continue;
        for (int c = 1; c <= Cols; ++c) {
            const int oldC = MapCol(c);
            if (oldC < 1) continue;
            values.SetElem(c, r, FElements.Elem(oldC, oldR));
            // The new states are row-major in the new shape: cell (c, r) sits at (r-1)*Cols +
            // (c-1). For example, with Cols = 3, cell (2, 2) is index 4.
            states[size_t(r - 1) * size_t(Cols) + size_t(c - 1)] = FStates[StateIndex(oldC, oldR)];
        }
    }
    // The new storage replaces the old only after it is fully built, so every early false return
    // leaves the table as it was.
    FElements.Assign(&values);
    FStates.swap(states);
    FNrOfCols = Cols;
    FNrOfRows = Rows;
    return true;
}

// Sizes below 1 become 1, so a table always keeps at least one column and one row. An unchanged
// shape answers true without firing Resized.
bool TDataTable::Resize(int Cols, int Rows) {
    if (Cols < 1) Cols = 1;
    if (Rows < 1) Rows = 1;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    if (Cols == oldCols && Rows == oldRows) return true;
    if (int64_t(Cols) * int64_t(Rows) > MaxCells) return false;
    // Old cells inside the new shape are kept and the rest are dropped. Going from 3×2 to 2×4,
    // columns 1 and 2 map to themselves, while rows 3 and 4 map to 0 and stay blank.
    auto keepCol = [oldCols](int c) { return c <= oldCols ? c : 0; };
    auto keepRow = [oldRows](int r) { return r <= oldRows ? r : 0; };
    try {
        // Reserving before Reshape means the description vectors can be resized to the new shape
        // afterwards without a reallocation.
        FCols.reserve(size_t(Cols));
        FRowInfo.reserve(size_t(Rows));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!Reshape(Cols, Rows, keepCol, keepRow)) return false;
    FCols.resize(size_t(Cols));
    FRowInfo.resize(size_t(Rows));
    Resized(oldCols, oldRows);
    return true;
}

// Keeps the shape and zeroes the values, states, descriptions and comment, then fires both events.
void TDataTable::Clear() {
    FElements.Fill(0);
    std::fill(FStates.begin(), FStates.end(), 0);
    for (TColumnInfo& c : FCols) c = TColumnInfo{};
    for (TRowInfo& r : FRowInfo) r = TRowInfo{};
    FComment.clear();
    DataChanged();
    SetupChanged();
}

// Pos may be one past the last row, which appends. With 3 rows and Pos = 2, new rows 1 to 4 map to
// old rows 1, 0, 2 and 3, so the new row 2 is blank.
bool TDataTable::InsertRow(int Pos) {
    if (Pos < 1 || Pos > FNrOfRows + 1) return false;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    auto row = [Pos](int r) { return r < Pos ? r : (r == Pos ? 0 : r - 1); };
    if (!Reshape(
            FNrOfCols, FNrOfRows + 1, [](int c) { return c; }, row))
        return false;
    FRowInfo.insert(FRowInfo.begin() + (Pos - 1), TRowInfo{});
    Resized(oldCols, oldRows);
    return true;
}

bool TDataTable::InsertColumn(int Pos) {
    if (Pos < 1 || Pos > FNrOfCols + 1) return false;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    auto col = [Pos](int c) { return c < Pos ? c : (c == Pos ? 0 : c - 1); };
    if (!Reshape(FNrOfCols + 1, FNrOfRows, col, [](int r) { return r; })) return false;
    FCols.insert(FCols.begin() + (Pos - 1), TColumnInfo{});
    Resized(oldCols, oldRows);
    return true;
}

// The last remaining row is never removed. Invalid input and a failed Reshape both return
// silently. With 4 rows and Pos = 2, new rows 1 to 3 map to old rows 1, 3 and 4.
void TDataTable::RemoveRow(int Pos) {
    if (Pos < 1 || Pos > FNrOfRows || FNrOfRows == 1) return;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    auto row = [Pos](int r) { return r < Pos ? r : r + 1; };
    if (!Reshape(
            FNrOfCols, FNrOfRows - 1, [](int c) { return c; }, row))
        return;
    FRowInfo.erase(FRowInfo.begin() + (Pos - 1));
    Resized(oldCols, oldRows);
}

void TDataTable::RemoveColumn(int Pos) {
    if (Pos < 1 || Pos > FNrOfCols || FNrOfCols == 1) return;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    auto col = [Pos](int c) { return c < Pos ? c : c + 1; };
    if (!Reshape(FNrOfCols - 1, FNrOfRows, col, [](int r) { return r; })) return;
    FCols.erase(FCols.begin() + (Pos - 1));
    Resized(oldCols, oldRows);
}

// Swaps row r with row FNrOfRows+1-r for the top half only. With 5 rows this pairs 1 with 5 and 2
// with 4, and row 3 stays in place. Resized is fired with the shape unchanged so listeners
// refresh.
void TDataTable::MirrorRows() {
    for (int r = 1; r <= FNrOfRows / 2; ++r)
        for (int c = 1; c <= FNrOfCols; ++c) ExchangeCells(c, r, c, FNrOfRows + 1 - r);
    std::reverse(FRowInfo.begin(), FRowInfo.end());
    Resized(FNrOfCols, FNrOfRows);
}

void TDataTable::MirrorColumns() {
    for (int c = 1; c <= FNrOfCols / 2; ++c)
        for (int r = 1; r <= FNrOfRows; ++r) ExchangeCells(c, r, FNrOfCols + 1 - c, r);
    std::reverse(FCols.begin(), FCols.end());
    Resized(FNrOfCols, FNrOfRows);
}

// A cell outside the table is ignored. The cell's state byte is left as it is, so cstNaN or
// cstEmpty stay set.
void TDataTable::SetElem(int Col, int Row, double Value) {
    if (!Inside(Col, Row)) return;
    FElements.SetElem(Col, Row, Value);
    DataChanged();
}

uint8_t TDataTable::GetCellState(int Col, int Row) const {
    return Inside(Col, Row) ? FStates[StateIndex(Col, Row)] : 0;
}

void TDataTable::SetCellState(int Col, int Row, uint8_t State) {
    if (Inside(Col, Row)) FStates[StateIndex(Col, Row)] = State;
}

// False outside the table, or when the cell's state has cstNaN or cstEmpty set.
bool TDataTable::GetIsNumber(int Col, int Row) const {
    return Inside(Col, Row) && (FStates[StateIndex(Col, Row)] & (cstNaN | cstEmpty)) == 0;
}

// Flips every bit of Mask in every cell's state.
void TDataTable::InvertCellStates(uint8_t Mask) {
    for (uint8_t& s : FStates) s ^= Mask;
}

// Trades the two marking bits of each cell and leaves its other bits alone. For example, a cell
// marked only A becomes marked only B.
void TDataTable::ExchangeMarkings() {
    for (uint8_t& s : FStates) {
        const bool a = s & cstMarkA, b = s & cstMarkB;
        s = uint8_t((s & ~(cstMarkA | cstMarkB)) | (a ? cstMarkB : 0) | (b ? cstMarkA : 0));
    }
}

void TDataTable::UnmarkAllCells() {
    for (uint8_t& s : FStates) s &= uint8_t(~(cstMarkA | cstMarkB));
}

// A cell qualifies only when all bits of Mask are set in its state. Its value is set and cstNaN
// and cstEmpty are cleared, so GetIsNumber becomes true for it. A zero Mask returns 0 at once,
// because otherwise every cell would match. DataChanged fires only when at least one cell was
// filled.
int TDataTable::FillMarkedCells(double Value, uint8_t Mask) {
    if (Mask == 0) return 0;
    int n = 0;
    for (int r = 1; r <= FNrOfRows; ++r)
        for (int c = 1; c <= FNrOfCols; ++c) {
            uint8_t& s = FStates[StateIndex(c, r)];
            if ((s & Mask) != Mask) continue;
            FElements.SetElem(c, r, Value);
            s &= uint8_t(~(cstNaN | cstEmpty));
            ++n;
        }
    if (n > 0) DataChanged();
    return n;
}

std::string TDataTable::GetColName(int Col) const {
    return Col >= 1 && Col <= FNrOfCols ? FCols[size_t(Col - 1)].Name : std::string();
}

std::string TDataTable::GetRowName(int Row) const {
    return Row >= 1 && Row <= FNrOfRows ? FRowInfo[size_t(Row - 1)].Name : std::string();
}

void TDataTable::SetColName(int Col, const std::string& Name) {
    if (Col < 1 || Col > FNrOfCols) return;
    FCols[size_t(Col - 1)].Name = Utf8Truncate(Name, DTNameLength);
    SetupChanged();
}

void TDataTable::SetRowName(int Row, const std::string& Name) {
    if (Row < 1 || Row > FNrOfRows) return;
    FRowInfo[size_t(Row - 1)].Name = Utf8Truncate(Name, DTNameLength);
    SetupChanged();
}

uint8_t TDataTable::GetColAttrib(int Col) const {
    return Col >= 1 && Col <= FNrOfCols ? FCols[size_t(Col - 1)].Attrib : 0;
}

uint8_t TDataTable::GetRowAttrib(int Row) const {
    return Row >= 1 && Row <= FNrOfRows ? FRowInfo[size_t(Row - 1)].Attrib : 0;
}

void TDataTable::SetColAttrib(int Col, uint8_t Attrib) {
    if (Col < 1 || Col > FNrOfCols) return;
    FCols[size_t(Col - 1)].Attrib = Attrib;
    SetupChanged();
}

void TDataTable::SetRowAttrib(int Row, uint8_t Attrib) {
    if (Row < 1 || Row > FNrOfRows) return;
    FRowInfo[size_t(Row - 1)].Attrib = Attrib;
    SetupChanged();
}

void TDataTable::SetFComment(const std::string& Text) {
    FComment = Text;
    SetupChanged();
}

uint8_t TDataTable::GetMScaleType(int Col) const {
    return Col >= 1 && Col <= FNrOfCols ? FCols[size_t(Col - 1)].ScaleType : mstNumeric;
}

void TDataTable::SetMScaleType(int Col, uint8_t ScaleType) {
    if (Col < 1 || Col > FNrOfCols) return;
    FCols[size_t(Col - 1)].ScaleType = ScaleType;
    SetupChanged();
}

// The ordinal is 1-based. An ordinal past the end of the column's list gives an empty string.
std::string TDataTable::GetNominalID(int Col, int Ordinal) const {
    if (Col < 1 || Col > FNrOfCols || Ordinal < 1) return std::string();
    const auto& ids = FCols[size_t(Col - 1)].NominalIDs;
    return size_t(Ordinal) <= ids.size() ? ids[size_t(Ordinal - 1)] : std::string();
}

// The list grows with empty entries up to Ordinal. For example, setting ordinal 3 on an empty list
// leaves entries 1 and 2 empty.
void TDataTable::SetNominalID(int Col, int Ordinal, const std::string& ID) {
    if (Col < 1 || Col > FNrOfCols || Ordinal < 1 || Ordinal > MaxNominalIDs) return;
    auto& ids = FCols[size_t(Col - 1)].NominalIDs;
    if (ids.size() < size_t(Ordinal)) ids.resize(size_t(Ordinal));
    ids[size_t(Ordinal - 1)] = Utf8Truncate(ID, NominalIDLength);
    SetupChanged();
}

void TDataTable::ClearNominalIDs(int Col) {
    if (Col < 1 || Col > FNrOfCols) return;
    FCols[size_t(Col - 1)].NominalIDs.clear();
    SetupChanged();
}

// Only ID is trimmed, not the stored names. The first match gives its 1-based ordinal; 0 means an
// empty ID, a column out of range, or no match.
int TDataTable::OrdinalOfNominalID(int Col, const std::string& ID, bool IgnoreCase) const {
    if (Col < 1 || Col > FNrOfCols) return 0;
    const std::string id = Trim(ID);
    if (id.empty()) return 0;
    const auto& ids = FCols[size_t(Col - 1)].NominalIDs;
    for (size_t i = 0; i < ids.size(); ++i)
        if (IgnoreCase ? SameText(ids[i], id) : ids[i] == id) return int(i) + 1;
    return 0;
}

// No range check and no event. Callers must pass cells that lie inside the table.
void TDataTable::ExchangeCells(int C1, int R1, int C2, int R2) {
    double v = FElements.Elem(C1, R1);
    FElements.SetElem(C1, R1, FElements.Elem(C2, R2));
    FElements.SetElem(C2, R2, v);
    std::swap(FStates[StateIndex(C1, R1)], FStates[StateIndex(C2, R2)]);
}

// The column descriptions move with the cells. OnSortExchange gets 1 for columns, followed by the
// two columns and the row span 1..FNrOfRows.
void TDataTable::ExchangeColumns(int A, int B) {
    if (A < 1 || A > FNrOfCols || B < 1 || B > FNrOfCols || A == B) return;
    for (int r = 1; r <= FNrOfRows; ++r) ExchangeCells(A, r, B, r);
    std::swap(FCols[size_t(A - 1)], FCols[size_t(B - 1)]);
    if (OnSortExchange) OnSortExchange(this, 1, A, B, 1, FNrOfRows);
    DataChanged();
}

// As ExchangeColumns, but the kind passed to OnSortExchange is 2 for rows and the span is the
// columns.
void TDataTable::ExchangeRows(int A, int B) {
    if (A < 1 || A > FNrOfRows || B < 1 || B > FNrOfRows || A == B) return;
    for (int c = 1; c <= FNrOfCols; ++c) ExchangeCells(c, A, c, B);
    std::swap(FRowInfo[size_t(A - 1)], FRowInfo[size_t(B - 1)]);
    if (OnSortExchange) OnSortExchange(this, 2, A, B, 1, FNrOfCols);
    DataChanged();
}

namespace {

// The stable order of Count items by the key KeyOf(i) (i 0-based): numbers by value,
// then every item without a number, in their old order.
std::vector<int> StableOrder(int Count, bool Ascending,
                             const std::function<bool(int, double&)>& KeyOf) {
    // NaN counts as having no number, the same as a key that KeyOf rejects.
    std::vector<double> keys(size_t(Count), 0);
    std::vector<char> isNum(size_t(Count), 0);
    for (int i = 0; i < Count; ++i) {
        double v = 0;
        isNum[size_t(i)] = KeyOf(i, v) && !std::isnan(v);
        keys[size_t(i)] = v;
    }
    std::vector<int> order(static_cast<size_t>(Count));
    std::iota(order.begin(), order.end(), 0);
    // An item without a number is never less than another item, and a numbered item is less than
    // one without a number. Stability therefore keeps the old order among equal keys and among
    // items without numbers. Ascending keys [3, none, 1, 2] give the order [2, 3, 0, 1].
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (!isNum[size_t(a)]) return false;
        if (!isNum[size_t(b)]) return true;
        return Ascending ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
    });
    return order;
}

// Carries out Order (new place i gets old item Order[i]) as a sequence of exchanges.
void ApplyByExchanges(const std::vector<int>& Order,
                      const std::function<void(int, int)>& Exchange) {
    // 'where' gives the current place of each old item and 'at' the old item at each place. For
    // each place i, the item wanted there is fetched by one exchange, and both maps are updated,
    // so there are at most n-1 exchanges. For Order [2, 0, 1], exchange(0, 2) gives [2, 1, 0],
    // exchange(1, 2) gives [2, 0, 1], and place 2 then already holds its item.
    const size_t n = Order.size();
    std::vector<int> where(n), at(n);  // place of each old item, item at each place
    std::iota(where.begin(), where.end(), 0);
    std::iota(at.begin(), at.end(), 0);
    for (size_t i = 0; i < n; ++i) {
        const int j = where[size_t(Order[i])];
        if (j == int(i)) continue;
        Exchange(int(i), j);
        const int a = at[i], b = at[size_t(j)];
        std::swap(at[i], at[size_t(j)]);
        where[size_t(a)] = j;
        where[size_t(b)] = int(i);
    }
}

}  // namespace

// The range is clamped to the table, and at least two rows must remain in it. The key column may
// lie outside LowCol..HighCol; only cells in that column span move. IncludeHeaders also moves the
// row descriptions.
void TDataTable::SortRows(int SortColIx, bool Ascending, int LowCol, int LowRow, int HighCol,
                          int HighRow, bool IncludeHeaders) {
    LowCol = std::max(LowCol, 1), HighCol = std::min(HighCol, FNrOfCols);
    LowRow = std::max(LowRow, 1), HighRow = std::min(HighRow, FNrOfRows);
    if (SortColIx < 1 || SortColIx > FNrOfCols || LowCol > HighCol || LowRow >= HighRow) return;
    // i counts from LowRow, so item i is row LowRow+i.
    auto order = StableOrder(HighRow - LowRow + 1, Ascending, [&](int i, double& v) {
        v = GetElem(SortColIx, LowRow + i);
        return GetIsNumber(SortColIx, LowRow + i);
    });
    // Progress is reported at 50 once the order is known and at 100 after every exchange is done.
    if (OnPercentDone) OnPercentDone(this, 50);
    ApplyByExchanges(order, [&](int i, int j) {
        const int a = LowRow + i, b = LowRow + j;
        for (int c = LowCol; c <= HighCol; ++c) ExchangeCells(c, a, c, b);
        if (IncludeHeaders) std::swap(FRowInfo[size_t(a - 1)], FRowInfo[size_t(b - 1)]);
        if (OnSortExchange) OnSortExchange(this, 2, a, b, LowCol, HighCol);
    });
    if (OnPercentDone) OnPercentDone(this, 100);
    DataChanged();
}

// The transpose of SortRows: the columns in LowCol..HighCol are reordered by their values in row
// SortRowIx.
void TDataTable::SortCols(int SortRowIx, bool Ascending, int LowCol, int LowRow, int HighCol,
                          int HighRow, bool IncludeHeaders) {
    LowCol = std::max(LowCol, 1), HighCol = std::min(HighCol, FNrOfCols);
    LowRow = std::max(LowRow, 1), HighRow = std::min(HighRow, FNrOfRows);
    if (SortRowIx < 1 || SortRowIx > FNrOfRows || LowRow > HighRow || LowCol >= HighCol) return;
    auto order = StableOrder(HighCol - LowCol + 1, Ascending, [&](int i, double& v) {
        v = GetElem(LowCol + i, SortRowIx);
        return GetIsNumber(LowCol + i, SortRowIx);
    });
    if (OnPercentDone) OnPercentDone(this, 50);
    ApplyByExchanges(order, [&](int i, int j) {
        const int a = LowCol + i, b = LowCol + j;
        for (int r = LowRow; r <= HighRow; ++r) ExchangeCells(a, r, b, r);
        if (IncludeHeaders) std::swap(FCols[size_t(a - 1)], FCols[size_t(b - 1)]);
        if (OnSortExchange) OnSortExchange(this, 1, a, b, LowRow, HighRow);
    });
    if (OnPercentDone) OnPercentDone(this, 100);
    DataChanged();
}

// A source that is not a TDataTable goes to TComponent::Assign, and assigning a table to itself
// does nothing. Everything is copied into locals before this table changes. Resized fires only
// when the shape differs, while DataChanged and SetupChanged always fire.
void TDataTable::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TDataTable*>(Source);
    if (src == nullptr) {
        TComponent::Assign(Source);
        return;
    }
    if (src == this) return;
    const int oldCols = FNrOfCols, oldRows = FNrOfRows;
    TMatrix values;
    values.Assign(&src->FElements);
    std::vector<uint8_t> states = src->FStates;
    std::vector<TColumnInfo> cols = src->FCols;
    std::vector<TRowInfo> rows = src->FRowInfo;
    FElements.Assign(&values);
    FStates.swap(states);
    FCols.swap(cols);
    FRowInfo.swap(rows);
    FComment = src->FComment;
    FNrOfCols = src->FNrOfCols;
    FNrOfRows = src->FNrOfRows;
    if (oldCols != FNrOfCols || oldRows != FNrOfRows) Resized(oldCols, oldRows);
    DataChanged();
    SetupChanged();
}

}  // namespace kovo
