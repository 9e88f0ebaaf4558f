// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/ui/Clipboard.h"
#include "host/platform/headless/Headless.h"
#include "report_list/replist.h"

using namespace kovo;

namespace {

// Each test starts from a 3-column, 2-row store in which column 3 is a box column with row 1
// checked, so its stored text is "Xy" while "y" is shown. Headless::Instance() runs first, and the
// tests read the result back through Clipboard().
struct ClipFixture : ::testing::Test {
    TRLData d{nullptr};
    void SetUp() override {
        Headless::Instance();
        d.SetNrOfColumns(3);
        d.SetNrOfRows(2);
        d.SetHeader(1, "Name");
        d.SetHeader(2, "N");
        d.SetHeader(3, "Ok");
        d.SetElem(1, 1, "ab");
        d.SetElem(2, 1, "1");
        d.SetElem(1, 2, "c");
        d.SetElem(2, 2, "22");
        d.SetColCheckMode(3, cmBox);
        d.SetElem(3, 1, "y");
        d.SetElemChecked(3, 1, true);
    }
};

}  // namespace

TEST_F(ClipFixture, TabFormWithAndWithoutHeader) {
    // Here the range covers columns 1 to 3 and rows 1 to 2, with the header and the tab form. A
    // blank line follows the header line, and row 2's empty checkbox cell still ends in a tab,
    // giving "22\t\n".
    d.CopyToClipBoard(1, 1, 3, 2, true, true);
    EXPECT_EQ(Clipboard()->AsText(), "Name\tN\tOk\n\nab\t1\ty\nc\t22\t\n");
    d.CopyToClipBoard(2, 2, 2, 2, false, true);
    EXPECT_EQ(Clipboard()->AsText(), "22\n");
}

TEST_F(ClipFixture, AStringLiteralSelectsTheSeparatorForm) {
    // The expected ";" shows that a literal reaches the separator form. If it were turned into
    // bool true instead, the output would be tab text.
    d.CopyToClipBoard(1, 1, 2, 2, false, ";");
    EXPECT_EQ(Clipboard()->AsText(), "ab;1\nc;22\n");
    d.CopyToClipBoard(1, 1, 2, 1, true, std::string(" | "));
    EXPECT_EQ(Clipboard()->AsText(), "Name | N\n\nab | 1\n");
}

TEST_F(ClipFixture, FixedWidthPadsEveryEntryToItsColumnWidthPlusOne) {
    // Column 1 is as wide as "Name" (4 characters), so "ab" is followed by 3 blanks to make 5
    // characters. Column 3 counts its stored "Xy" as 2, so the shown "y" is padded to 3.
    d.CopyToClipBoard(1, 1, 3, 2, true, false);
    // Widths: 4 ("Name"), 2 ("22"), 2 (stored "Xy", with its state character).
    EXPECT_EQ(Clipboard()->AsText(),
              "Name N  Ok \n\n"
              "ab   1  y  \n"
              "c    22    \n");
    // Without the header, column 1's widest entry is "ab" (2). So "c" gets two blanks and "1" in
    // column 2 (width 2) also gets two.
    d.CopyToClipBoard(1, 1, 2, 2, false, false);
    EXPECT_EQ(Clipboard()->AsText(), "ab 1  \nc  22 \n");
}

TEST_F(ClipFixture, LongestTextOf255PadsTo256) {
    // With a 255-character cell, column 1 is 256 characters wide: "ab" plus 254 blanks, and the
    // long text plus one blank.
    d.SetElem(1, 2, std::string(255, 'w'));
    d.CopyToClipBoard(1, 1, 1, 2, false, false);
    const std::string text = Clipboard()->AsText();
    EXPECT_EQ(text, "ab" + std::string(254, ' ') + "\n" + std::string(255, 'w') + " \n");
}

TEST_F(ClipFixture, EmptyRangesAndColumnsOutside) {
    // A row range with LoR above HiR gives no body lines. Only the header line and its blank line
    // are left.
    d.CopyToClipBoard(1, 2, 2, 1, true, true);
    EXPECT_EQ(Clipboard()->AsText(), "Name\tN\n\n");  // only the header
    // A column range with LoC above HiC gives each row in range as an empty line.
    d.CopyToClipBoard(3, 1, 2, 2, false, true);
    EXPECT_EQ(Clipboard()->AsText(), "\n\n");  // empty lines
    // Column 4 lies past the 3 columns. It still gives an empty header and cell field, each with
    // its tab.
    d.CopyToClipBoard(2, 1, 4, 1, true, true);
    EXPECT_EQ(Clipboard()->AsText(), "N\tOk\t\n\n1\ty\t\n");  // column 4 is empty
    // Column 0 can be written and copied even though it has no header text, so its header field is
    // empty.
    d.SetElem(0, 1, "zero");
    d.CopyToClipBoard(0, 1, 1, 1, true, true);
    EXPECT_EQ(Clipboard()->AsText(), "\tName\n\nzero\tab\n");
}

TEST_F(ClipFixture, HugeRangesStayBounded) {
    // Both row bounds are cut to the existing rows 1 and 2.
    d.CopyToClipBoard(1, -1000000000, 2, 2000000000, false, true);
    EXPECT_EQ(Clipboard()->AsText(), "ab\t1\nc\t22\n");
    // ClipboardText returns the text without touching the clipboard. The sum 3+2+3+9997+1 shows
    // that the two-billion column bound was cut at column 10 000 and not built out.
    const std::string wide = d.ClipboardText(1, 1, 2000000000, 1, false, true, "");
    // 10 000 columns: "ab ", "1 ", "y  " and one blank for each empty column.
    EXPECT_EQ(wide.size(), 3u + 2u + 3u + 9997u + 1u);
    // 9999 commas means 10 000 fields in the one row, so this column range is bounded too.
    const std::string sep = d.ClipboardText(-5, 1, 2000000000, 1, false, false, ",");
    EXPECT_EQ(std::count(sep.begin(), sep.end(), ','), 9999);
}
