// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "foundation/kovonum.h"

using namespace kovo;

namespace {

// Records each table event. OnResized gives (old columns, old rows, new columns, new rows),
// OnSortExchange gives (kind, first index, second index), and the two change events are counted.
struct TableFixture : ::testing::Test {
    TDataTable t;
    std::vector<std::tuple<int, int, int, int>> resized;
    std::vector<std::tuple<int, int, int>> exchanges;
    int dataChanged = 0, setupChanged = 0;
    void SetUp() override {
        // The sender handed to every event must be the table itself.
        t.OnResized = [this](TObject* S, int oc, int orr, int nc, int nr) {
            EXPECT_EQ(S, &t);
            resized.emplace_back(oc, orr, nc, nr);
        };
        t.OnSortExchange = [this](TObject*, int k, int a, int b, int, int) {
            exchanges.emplace_back(k, a, b);
        };
        t.OnDataChanged = [this](TObject*) { ++dataChanged; };
        t.OnSetupChanged = [this](TObject*) { ++setupChanged; };
    }
    // A table whose value at (c, r) is 10 * c + r.
    void Grid(int Cols, int Rows) {
        // Builds a grid where (3, 2) holds 32. It then clears the logs, so each test sees only the
        // events its own calls fire.
        t.Resize(Cols, Rows);
        for (int c = 1; c <= Cols; ++c)
            for (int r = 1; r <= Rows; ++r) t.SetElem(c, r, 10 * c + r);
        resized.clear();
        dataChanged = 0;
    }
    // Reads column c from row 1 down to NrOfRows, since rows are 1-based.
    std::vector<double> Col(int c) {
        std::vector<double> v;
        for (int r = 1; r <= t.NrOfRows(); ++r) v.push_back(t.GetElem(c, r));
        return v;
    }
};

}  // namespace

// A new table has one cell. Resize clamps counts below 1 up to 1 and still returns true, but the
// size does not change, so OnResized is not fired.
TEST_F(TableFixture, NewTableHasOneCellAndCountsStayPositive) {
    EXPECT_EQ(t.NrOfColumns(), 1);
    EXPECT_EQ(t.NrOfRows(), 1);
    EXPECT_TRUE(t.Resize(0, -4));
    EXPECT_EQ(t.NrOfColumns(), 1);
    EXPECT_EQ(t.NrOfRows(), 1);
    EXPECT_TRUE(resized.empty());  // no change of size
    // Sizes that are too large make Resize return false and leave the table at one column.
    EXPECT_FALSE(t.Resize(100000, 100000));
    EXPECT_FALSE(t.Resize(1 << 30, 1));
    EXPECT_EQ(t.NrOfColumns(), 1);
}

// Resize keeps the value, cell state, column name and row attribute of every cell that survives.
// New cells read 0 with state 0, and Elements() grows to the new column count.
TEST_F(TableFixture, ResizeKeepsValuesStatesAndDescriptions) {
    Grid(3, 2);
    t.SetCellState(2, 2, cstMarkA);
    t.SetColName(2, "two");
    t.SetRowAttrib(2, 9);
    ASSERT_TRUE(t.Resize(4, 3));
    EXPECT_EQ(resized, (std::vector<std::tuple<int, int, int, int>>{{3, 2, 4, 3}}));
    EXPECT_EQ(t.GetElem(3, 2), 32);
    EXPECT_EQ(t.GetElem(4, 3), 0);
    EXPECT_EQ(t.GetCellState(2, 2), cstMarkA);
    EXPECT_EQ(t.GetCellState(4, 3), 0);
    EXPECT_EQ(t.GetColName(2), "two");
    EXPECT_EQ(t.GetRowAttrib(2), 9);
    EXPECT_EQ(t.Elements().NrOfColumns(), 4);
}

TEST_F(TableFixture, OutsideTheTableReadsZeroAndWritesNothing) {
    Grid(2, 2);
    // Column 0, column 3, row 0 and row 3 all lie outside a 2 by 2 table. Writes there change
    // nothing and reads give 0, an empty name and "not a number".
    for (auto [c, r] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}}) {
        t.SetElem(c, r, 5);
        t.SetCellState(c, r, 0xFF);
        t.SetColName(c, "x");
        EXPECT_EQ(t.GetElem(c, r), 0);
        EXPECT_EQ(t.GetCellState(c, r), 0);
        EXPECT_FALSE(t.GetIsNumber(c, r));
    }
    EXPECT_EQ(t.GetColName(3), "");
    EXPECT_EQ(t.GetRowName(0), "");
    // Ignored writes fire no OnDataChanged.
    EXPECT_EQ(dataChanged, 0);
}

TEST_F(TableFixture, CellStatesAndMarks) {
    Grid(2, 1);
    // cstEmpty makes GetIsNumber false; the marks alone do not.
    t.SetCellState(1, 1, cstEmpty | cstMarkA);
    t.SetCellState(2, 1, cstMarkB);
    EXPECT_FALSE(t.GetIsNumber(1, 1));
    EXPECT_TRUE(t.GetIsNumber(2, 1));
    t.SetElem(1, 1, 3);  // the state stays
    EXPECT_EQ(t.GetCellState(1, 1), cstEmpty | cstMarkA);
    // ExchangeMarkings swaps MarkA and MarkB in each cell. Empty|MarkA becomes Empty|MarkB, and
    // MarkB becomes MarkA.
    t.ExchangeMarkings();
    EXPECT_EQ(t.GetCellState(1, 1), cstEmpty | cstMarkB);
    EXPECT_EQ(t.GetCellState(2, 1), cstMarkA);
    // InvertCellStates flips the given bits in every cell. For cell (2, 1), MarkA flipped by
    // NaN|MarkA leaves only NaN.
    t.InvertCellStates(cstNaN | cstMarkA);
    EXPECT_EQ(t.GetCellState(1, 1), cstEmpty | cstMarkB | cstNaN | cstMarkA);
    EXPECT_EQ(t.GetCellState(2, 1), cstNaN);
    // UnmarkAllCells clears both marks but keeps Empty and NaN.
    t.UnmarkAllCells();
    EXPECT_EQ(t.GetCellState(1, 1), cstEmpty | cstNaN);
}

TEST_F(TableFixture, FillMarkedCellsFillsCellsWithEveryMaskBit) {
    Grid(3, 1);
    t.SetCellState(1, 1, cstMarkA | cstEmpty);
    t.SetCellState(2, 1, cstMarkA | cstMarkB);
    t.SetCellState(3, 1, cstMarkB);
    // Only cells holding every bit of the mask are filled, and the count is returned. MarkA
    // matches cells 1 and 2, so cell 3 keeps its 31.
    EXPECT_EQ(t.FillMarkedCells(7, cstMarkA), 2);
    EXPECT_EQ(Col(1)[0], 7);
    EXPECT_EQ(t.GetElem(2, 1), 7);
    EXPECT_EQ(t.GetElem(3, 1), 31);
    // Filling removes cstEmpty but leaves the mark in place.
    EXPECT_EQ(t.GetCellState(1, 1), cstMarkA);  // now a number, mark kept
    // The mask MarkA|MarkB matches only cell 2. A mask of 0 fills nothing and returns 0.
    EXPECT_EQ(t.FillMarkedCells(1, cstMarkA | cstMarkB), 1);
    EXPECT_EQ(t.FillMarkedCells(1, 0), 0);
    // Two calls filled at least one cell and the third filled none, which gives two OnDataChanged
    // calls.
    EXPECT_EQ(dataChanged, 2);
}

TEST_F(TableFixture, InsertRemoveAndMirror) {
    Grid(2, 3);
    t.SetRowName(2, "r2");
    // InsertRow(2) puts a zero row before row 2. Row names move with their rows, so "r2" ends up
    // on row 3.
    ASSERT_TRUE(t.InsertRow(2));
    EXPECT_EQ(Col(1), (std::vector<double>{11, 0, 12, 13}));
    EXPECT_EQ(t.GetRowName(3), "r2");
    t.RemoveRow(1);
    EXPECT_EQ(Col(1), (std::vector<double>{0, 12, 13}));
    // InsertColumn(1) adds an empty column 1 and shifts the old column 1 to column 2.
    ASSERT_TRUE(t.InsertColumn(1));
    EXPECT_EQ(Col(2), (std::vector<double>{0, 12, 13}));
    EXPECT_EQ(Col(1), (std::vector<double>{0, 0, 0}));
    t.RemoveColumn(1);
    // MirrorRows reverses the row order: 0, 12, 13 becomes 13, 12, 0. "r2" stays on the middle row
    // 2.
    t.MirrorRows();
    EXPECT_EQ(Col(1), (std::vector<double>{13, 12, 0}));
    EXPECT_EQ(t.GetRowName(2), "r2");
    // With two columns, MirrorColumns swaps them, so column 1 now holds the 2x values.
    t.MirrorColumns();
    EXPECT_EQ(Col(1), (std::vector<double>{23, 22, 0}));
    // There are six OnResized calls: one for each of the four inserts and removals, and one for
    // each mirror even though mirroring keeps the size.
    EXPECT_EQ(resized.size(), 6u);
    // Insert positions outside the table return false; 9 is past the two columns.
    EXPECT_FALSE(t.InsertRow(0));
    EXPECT_FALSE(t.InsertColumn(9));
    // The last row and column stay.
    t.Resize(1, 1);
    t.RemoveRow(1);
    t.RemoveColumn(1);
    EXPECT_EQ(t.NrOfRows(), 1);
    EXPECT_EQ(t.NrOfColumns(), 1);
}

TEST_F(TableFixture, NamesAreCutAndDescriptionsFireSetupChanged) {
    // A 60-character column name is cut to 50 characters.
    t.SetColName(1, std::string(60, 'n'));
    EXPECT_EQ(t.GetColName(1).size(), 50u);
    t.SetFComment("remark");
    EXPECT_EQ(t.Comment(), "remark");
    t.SetColAttrib(1, 200);
    EXPECT_EQ(t.GetColAttrib(1), 200);
    // The comment, the column name and the column attribute each fired OnSetupChanged once.
    EXPECT_EQ(setupChanged, 3);
}

TEST_F(TableFixture, NominalIDsOfCategoricalColumns) {
    t.SetMScaleType(1, mstNominal);
    EXPECT_EQ(t.GetMScaleType(1), mstNominal);
    EXPECT_STREQ(MScaleTypeNames[mstNominal], "nominal");
    t.SetNominalID(1, 1, "red");
    // Nominal IDs are cut to 10 characters, so this one is stored as "a very lon".
    t.SetNominalID(1, 3, "a very long identifier");
    EXPECT_EQ(t.GetNominalID(1, 1), "red");
    EXPECT_EQ(t.GetNominalID(1, 2), "");
    EXPECT_EQ(t.GetNominalID(1, 3), "a very lon");
    // With true, " RED " still finds "red" at ordinal 1. With false, "RED" does not match and
    // gives 0, and an empty ID always gives 0.
    EXPECT_EQ(t.OrdinalOfNominalID(1, " RED ", true), 1);
    EXPECT_EQ(t.OrdinalOfNominalID(1, "RED", false), 0);
    EXPECT_EQ(t.OrdinalOfNominalID(1, "", true), 0);
    // Ordinals 0 and 151 are outside the ID range and are ignored.
    t.SetNominalID(1, 151, "x");
    t.SetNominalID(1, 0, "x");
    EXPECT_EQ(t.GetNominalID(1, 151), "");
    // Columns not set otherwise keep mstNumeric.
    EXPECT_EQ(t.GetMScaleType(2), mstNumeric);
    t.ClearNominalIDs(1);
    EXPECT_EQ(t.GetNominalID(1, 1), "");
}

TEST_F(TableFixture, SortRowsIsStableWithNonNumbersLastAndReportsExchanges) {
    Grid(2, 5);
    const double keys[] = {3, 1, 2, 1, 0};
    for (int r = 1; r <= 5; ++r) {
        t.SetElem(1, r, keys[r - 1]);
        t.SetRowName(r, "r" + std::to_string(r));
    }
    // Row 5 is marked empty, so its key 0 counts as "not a number".
    t.SetCellState(1, 5, cstEmpty);
    // Sorts rows ascending by column 1 over the block from (1, 1) to (2, 5), including headers.
    // The keys 3, 1, 2, 1, 0 give 1 (r2), 1 (r4), 2 (r3), 3 (r1), and the empty cell comes last.
    // Equal keys keep their order.
    t.SortRows(1, true, 1, 1, 2, 5, true);
    EXPECT_EQ(Col(1), (std::vector<double>{1, 1, 2, 3, 0}));
    // Column 2 travels with its rows, and the row names and cell states move with them.
    EXPECT_EQ(Col(2), (std::vector<double>{22, 24, 23, 21, 25}));
    EXPECT_EQ(t.GetRowName(1), "r2");
    EXPECT_EQ(t.GetCellState(1, 5), cstEmpty);
    EXPECT_FALSE(exchanges.empty());
    // Every row exchange is reported with kind 2.
    for (auto [kind, a, b] : exchanges) EXPECT_EQ(kind, 2);

    // A descending sort gives 3, 2, 1, 1, 0. The tie 22 before 24 keeps its order, and the empty
    // cell stays last.
    t.SortRows(1, false, 1, 1, 2, 5, false);
    EXPECT_EQ(Col(1), (std::vector<double>{3, 2, 1, 1, 0}));
    EXPECT_EQ(Col(2), (std::vector<double>{21, 23, 22, 24, 25}));
    EXPECT_EQ(t.GetRowName(1), "r2");  // names stay without IncludeHeaders
}

TEST_F(TableFixture, SortColsMovesOnlyTheBlock) {
    Grid(4, 2);
    t.SetElem(2, 1, 99);
    t.SetColName(2, "two");
    exchanges.clear();
    // Sorts columns 2 to 4 descending by row 1, whose values are 99, 31 and 41. This gives 99, 41,
    // 31, so only columns 3 and 4 trade places.
    t.SortCols(1, false, 2, 1, 4, 1, true);  // row 1 of columns 2..4
    EXPECT_EQ(t.GetElem(2, 1), 99);
    EXPECT_EQ(t.GetElem(3, 1), 41);
    EXPECT_EQ(t.GetElem(4, 1), 31);
    // Only row 1 of those columns moves; row 2 keeps its 32.
    EXPECT_EQ(t.GetElem(3, 2), 32);  // row 2 is outside the block
    EXPECT_EQ(t.GetColName(2), "two");
    // The single column exchange is reported as kind 1 for columns 3 and 4.
    EXPECT_EQ(exchanges, (std::vector<std::tuple<int, int, int>>{{1, 3, 4}}));
}

TEST_F(TableFixture, ExchangeAndAssign) {
    Grid(2, 2);
    t.SetColName(1, "one");
    // Exchanging columns and rows also moves their names.
    t.ExchangeColumns(1, 2);
    EXPECT_EQ(t.GetElem(1, 1), 21);
    EXPECT_EQ(t.GetColName(2), "one");
    t.ExchangeRows(1, 2);
    EXPECT_EQ(t.GetElem(1, 1), 22);

    TDataTable copy;
    // Assign copies the size, values and names from another table but not its event handlers.
    copy.Assign(&t);
    EXPECT_EQ(copy.NrOfColumns(), 2);
    EXPECT_EQ(copy.GetElem(1, 1), 22);
    EXPECT_EQ(copy.GetColName(2), "one");
    EXPECT_FALSE(copy.OnResized);
    TMatrix m;
    // Assigning from a plain TMatrix throws EConvertError.
    EXPECT_THROW(copy.Assign(&m), EConvertError);
}

TEST(Matrix, ResizeKeepsValuesAndFill) {
    TMatrix m(2, 2);
    m.SetElem(2, 2, 5);
    // Shrinking to one row drops (2, 2), so it reads 0 when the matrix grows again.
    m.Resize(3, 1);
    EXPECT_EQ(m.Elem(2, 2), 0);
    m.SetElem(3, 1, 4);
    // Cells inside both the old and the new size keep their values, as (3, 1) does.
    m.Resize(3, 3);
    EXPECT_EQ(m.Elem(3, 1), 4);
    m.Fill(1.5);
    EXPECT_EQ(m.Elem(1, 3), 1.5);
    // Indices outside the matrix read 0.
    EXPECT_EQ(m.Elem(0, 1), 0);
    EXPECT_EQ(m.Elem(4, 1), 0);
    // A size that is too large returns false and keeps the old 3 columns.
    EXPECT_FALSE(m.Resize(1 << 20, 1 << 20));
    EXPECT_EQ(m.NrOfColumns(), 3);
}

TEST(IntMatrix, SetNRowsKeepsRows) {
    TIntMatrix h;
    h.Resize(3, 2);
    h.SetVal(1, 2, 1225);
    // SetNRows changes only the row count and keeps the existing rows.
    h.SetNRows(5);
    EXPECT_EQ(h.NrOfRows(), 5);
    EXPECT_EQ(h.GetVal(1, 2), 1225);
    EXPECT_EQ(h.GetVal(1, 5), 0);
    // After shrinking to one row, row 2 reads 0. SetVal outside the matrix is ignored.
    h.SetNRows(1);
    EXPECT_EQ(h.GetVal(1, 2), 0);
    h.SetVal(9, 9, 1);
    EXPECT_EQ(h.GetVal(9, 9), 0);
}

TEST(NumericRoutines, IsValidDecInt) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Accepts an optional sign, surrounding blanks and the full 32-bit range. Rejects one past the
    // maximum, fractions, exponents, trailing letters, empty text and a lone sign.
    const Case cases[] = {{"12", true},          {"-7", true},         {"+3", true},
                          {" 42 ", true},        {"2147483647", true}, {"-2147483648", true},
                          {"2147483648", false}, {"1.0", false},       {"", false},
                          {"-", false},          {"1e3", false},       {"12a", false}};
    for (const Case& c : cases) EXPECT_EQ(IsValidDecInt(c.text), c.ok) << c.text;
}

TEST(NumericRoutines, IntNegRoundsDown) {
    // IntNeg rounds toward minus infinity, so -1.3 gives -2 and -0.0001 gives -1. Huge values
    // saturate at the 32-bit limits.
    const std::pair<double, int> cases[] = {{-1.3, -2},         {1.7, 1},      {-2.0, -2},
                                            {0.0, 0},           {-0.0001, -1}, {1e300, INT32_MAX},
                                            {-1e300, INT32_MIN}};
    for (auto [x, r] : cases) EXPECT_EQ(IntNeg(x), r) << x;
    // NaN gives 0.
    EXPECT_EQ(IntNeg(std::nan("")), 0);
}
