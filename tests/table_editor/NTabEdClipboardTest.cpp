// SPDX-License-Identifier: MIT
// The table editor's clipboard: the text Copy writes, Paste of the kept block, the numbers
// Extract reads from texts as spreadsheet programs and people write them, and the size
// GetClipMatrixSize announces, which must be the block Extract fills.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/platform/headless/Headless.h"
#include "host/ui/Application.h"
#include "host/ui/Clipboard.h"
#include "table_editor/ntabed.h"

using namespace kovo;

namespace {

using TCells = std::map<std::pair<int, int>, double>;  // (column, row) from 1 -> value

TCells Extracted(const std::string& Text) {
    TCells cells;
    TNTabEd::ExtractClipNumbers(Text, [&](int c, int r, double v) { cells[{c + 1, r + 1}] = v; });
    return cells;
}

TEST(ExtractClipNumbers, ReadsNumbersAsTheyAreWritten) {
    const double big = uc_MaxDouble;
    struct Case {
        const char* Text;
        TCells Cells;
    };
    const Case cases[] = {
        {"1,5", {{{1, 1}, 1.5}}},
        {"1.2.3", {{{1, 1}, 0}, {{2, 1}, 3}}},               // a second separator spoils the number
        {"1,234.5", {{{1, 1}, 0}, {{2, 1}, 5}}},             // thousands separators are not read
        {"5 - 6", {{{1, 1}, 5}, {{2, 1}, 0}, {{3, 1}, 6}}},  // a lone minus is a 0
        {"3-4", {{{1, 1}, 3}, {{2, 1}, 4}}},
        {"1E999", {{{1, 1}, big}}},
        {"-1e5000", {{{1, 1}, -big}}},
        {"1e-999", {{{1, 1}, 0}}},
        {"12E3 .5 -.5 7. +8",
         {{{1, 1}, 12000}, {{2, 1}, 0.5}, {{3, 1}, -0.5}, {{4, 1}, 7}, {{5, 1}, 8}}},
        {"1E;2E+;3E 4", {{{1, 1}, 1}, {{2, 1}, 2}, {{3, 1}, 0}, {{4, 1}, 4}}},
        {"a;b;c", {}},
        {"", {}},
        {"   \r\n", {}},
        {"x=-0.25kg", {{{1, 1}, -0.25}}},
    };
    for (const Case& k : cases) EXPECT_EQ(Extracted(k.Text), k.Cells) << '"' << k.Text << '"';
}

TEST(ExtractClipNumbers, KeepsTheRowsOfSpreadsheetTexts) {
    struct Case {
        const char* Text;
        TCells Cells;
    };
    const Case cases[] = {
        // Tab-separated rows with CR LF, and a last line end.
        {"1\t2\r\n3\t4\r\n", {{{1, 1}, 1}, {{2, 1}, 2}, {{1, 2}, 3}, {{2, 2}, 4}}},
        // Bare line feeds, with and without a last one.
        {"1\t2\n3\t4\n", {{{1, 1}, 1}, {{2, 1}, 2}, {{1, 2}, 3}, {{2, 2}, 4}}},
        {"1\n2\n3", {{{1, 1}, 1}, {{1, 2}, 2}, {{1, 3}, 3}}},
        // Empty lines keep their rows; empty cells do not keep their columns.
        {"1\r\n\r\n2", {{{1, 1}, 1}, {{1, 3}, 2}}},
        {"1\n\n\n2", {{{1, 1}, 1}, {{1, 4}, 2}}},
        {"1\t\t2\r\n", {{{1, 1}, 1}, {{2, 1}, 2}}},
        // Quoted cells and the decimal comma of a German spreadsheet.
        {"\"1,5\"\t\"-2,25\"\r\n\"3\"\t\"x\"\r\n", {{{1, 1}, 1.5}, {{2, 1}, -2.25}, {{1, 2}, 3}}},
        // Lines that start with text: the text is passed over.
        {"Temp\t20,5\nFlow\t3,25\n", {{{1, 1}, 20.5}, {{1, 2}, 3.25}}},
    };
    for (const Case& k : cases) EXPECT_EQ(Extracted(k.Text), k.Cells) << '"' << k.Text << '"';
}

TEST(ClipMatrixSize, IsTheBlockThatExtractFills) {
    struct Case {
        const char* Text;
        bool Found;
        int Cols, Rows;
    };
    const Case cases[] = {
        {" 1.0\t2.0\t3.0\r\n 4.0\t5.0\t6.0\r\n", true, 3, 2},  // a copied 3 x 2 block
        {"1 2 3", true, 3, 1},
        {"1\t2\n3\n", true, 2, 2},
        {"1\n\n2", true, 1, 3},
        {"no digits here", false, 1, 1},
        {"", false, 1, 1},
        {"\n\n\n7", true, 1, 1},  // lines before the first number do not count
    };
    for (const Case& k : cases) {
        int c = 0, r = 0;
        EXPECT_EQ(TNTabEd::ClipMatrixSize(k.Text, c, r), k.Found) << k.Text;
        EXPECT_EQ(c, k.Cols) << k.Text;
        EXPECT_EQ(r, k.Rows) << k.Text;
    }
}

TEST(ScanNumber, StopsOnTheCharacterThatEndsTheNumber) {
    struct Case {
        const char* Text;
        int Start;
        double Value;
        int Stop;
    };
    const Case cases[] = {
        {"12.5x", 1, 12.5, 5}, {"a-3e2;", 2, -300, 6}, {"1.2.3", 1, 0, 4},
        {"+-1", 1, 0, 2},      {"7", 1, 7, 2},         {"--", 5, 0, 5},
    };
    for (const Case& k : cases) {
        int p = k.Start;
        EXPECT_EQ(TNTabEd::ScanNumber(k.Text, p), k.Value) << k.Text;
        EXPECT_EQ(p, k.Stop) << k.Text;
    }
}

struct ClipFixture : ::testing::Test {
    std::unique_ptr<TNTabEd> ed;
    int pastes = 0, changes = 0, states = 0;

    void SetUp() override {
        Headless::Instance();
        Clipboard()->Clear();
        ed = std::make_unique<TNTabEd>(nullptr);
        ed->SetBounds(0, 0, 500, 300);
        ed->HandleNeeded();
        ed->Redimension(4, 5);
        ed->Fill(-1);
        ed->OnPaste = [&](TObject*) { ++pastes; };
        ed->OnChange = [&](TObject*) { ++changes; };
        ed->OnCellStateChanged = [&](TObject*) { ++states; };
    }
    void TearDown() override { ed.reset(); }
    // Selects data cells (c1, r1)..(c2, r2).
    void Select(int c1, int r1, int c2, int r2) {
        ed->SetSelection(TGridRect{c1 + 1, r1, c2 + 1, r2});
    }
    TGridRect DataSelection() {
        TGridRect s = ed->Selection();
        return TGridRect{s.Left - 1, s.Top, s.Right - 1, s.Bottom};
    }
};

TEST_F(ClipFixture, CopyWritesTheBlockAsText) {
    ed->SetElem(1, 1, 1);
    ed->SetElem(2, 1, 2);
    ed->SetElem(1, 2, 3);
    ed->SetElem(2, 2, 4);
    ed->SetDecPlaces(1, 1);
    ed->SetDecPlaces(2, 1);
    ed->SetClipboardUseFullPrec(false);
    Select(1, 1, 2, 2);
    ed->PopupMenuClickCopy(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), " 1.0\t2.0\r\n 3.0\t4.0\r\n");
    EXPECT_TRUE(ed->DataCopyAvailable());
    EXPECT_EQ(pastes + changes + states, 0);

    ed->SetIsEmpty(2, 1, true);
    ed->SetCellState(1, 2, cstNaN);
    ed->SetClipboardUseFullPrec(true);
    ed->PopupMenuClickCopy(nullptr);
    EXPECT_EQ(Clipboard()->AsText(),
              "  1.0000000000000E+0000\t####\r\n ####\t 4.0000000000000E+0000\r\n");
}

TEST_F(ClipFixture, PasteWritesValuesAndStatesAndSelectsTheBlock) {
    ed->PopupMenuClickPaste(nullptr);  // nothing copied yet: nothing happens
    EXPECT_EQ(pastes, 0);
    ed->SetElem(1, 1, 10);
    ed->SetElem(2, 1, 20);
    ed->SetCellState(2, 1, cstEmpty | cstMarkA);
    Select(1, 1, 2, 1);
    ed->PopupMenuClickCopy(nullptr);
    states = 0;
    Select(3, 4, 3, 4);
    ed->PopupMenuClickPaste(nullptr);
    EXPECT_EQ(ed->GetElem(3, 4), 10);
    EXPECT_EQ(ed->GetElem(4, 4), 20);
    EXPECT_EQ(ed->GetCellState(4, 4), cstEmpty | cstMarkA);
    EXPECT_EQ(DataSelection(), (TGridRect{3, 4, 4, 4}));
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(states, 1);

    // A block that does not fit is cut at the table's edge.
    Select(4, 5, 4, 5);
    ed->PopupMenuClickPaste(nullptr);
    EXPECT_EQ(ed->GetElem(4, 5), 10);
    EXPECT_EQ(DataSelection(), (TGridRect{4, 5, 4, 5}));
}

TEST_F(ClipFixture, ExtractWritesValuesOnlyAtTheSelection) {
    ed->SetIsEmpty(3, 2, true);
    Clipboard()->SetAsText("1,5\t2\r\n3\t4\r\n");
    Select(2, 1, 2, 1);
    ed->PopupMenuClickExtClip(nullptr);
    EXPECT_EQ(ed->GetElem(2, 1), 1.5);
    EXPECT_EQ(ed->GetElem(3, 1), 2);
    EXPECT_EQ(ed->GetElem(2, 2), 3);
    EXPECT_EQ(ed->GetElem(3, 2), 4);
    EXPECT_TRUE(ed->GetIsEmpty(3, 2));  // states stay
    EXPECT_EQ(ed->GetElem(1, 1), -1);
    EXPECT_EQ(DataSelection(), (TGridRect{2, 1, 3, 2}));
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ClipFixture, ABlockLargerThanTheTableLosesOnlyWhatLiesOutside) {
    std::string text;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) text += std::to_string(10 * r + c) + "\t";
        text += "\r\n";
    }
    Clipboard()->SetAsText(text);
    int cols = 0, rows = 0;
    EXPECT_TRUE(ed->GetClipMatrixSize(cols, rows));
    EXPECT_EQ(cols, 8);
    EXPECT_EQ(rows, 8);
    Select(3, 2, 3, 2);
    ed->PopupMenuClickExtClip(nullptr);
    EXPECT_EQ(ed->GetElem(3, 2), 11);
    EXPECT_EQ(ed->GetElem(4, 5), 42);
    EXPECT_EQ(ed->GetElem(2, 2), -1);
    EXPECT_EQ(DataSelection(), (TGridRect{3, 2, 4, 5}));
}

TEST_F(ClipFixture, WithoutTextNothingIsExtractedOrAnnounced) {
    int cols = 7, rows = 7;
    EXPECT_FALSE(ed->GetClipMatrixSize(cols, rows));
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(rows, 1);
    ed->PopupMenuClickExtClip(nullptr);
    TBitmap picture;
    picture.SetSize(4, 4);
    Clipboard()->Assign(&picture);
    EXPECT_FALSE(ed->GetClipMatrixSize(cols, rows));
    ed->PopupMenuClickExtClip(nullptr);
    EXPECT_EQ(pastes + changes, 0);
    EXPECT_EQ(ed->GetElem(1, 1), -1);

    // A text without numbers changes no value but is still an extraction.
    Clipboard()->SetAsText("nothing to read");
    ed->PopupMenuClickExtClip(nullptr);
    EXPECT_EQ(ed->GetElem(1, 1), -1);
    EXPECT_EQ(pastes, 1);
}

}  // namespace
