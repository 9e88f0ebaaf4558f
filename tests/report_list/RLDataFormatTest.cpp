// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "report_list/replist.h"

using namespace kovo;

// The table runs each format against column 1 and compares the derived default. For example,
// "[i]rix3" with row 12345 keeps only the last three digits, "345", while row 7 is zero-filled to
// "007". Unknown type letters, "[#s]", empty brackets and text without brackets all give "".
TEST(DefaultValue, ComputedFromTheColumnFormat) {
    struct Case {
        const char* format;
        int row;
        const char* value;
    };
    const Case cases[] = {
        {"[i][60]rix3", 7, "007"},
        {"[i]rix3", 12345, "345"},
        {"[i]rix2", -7, "-07"},
        {"[i]rix0", 42, "2"},
        {"[i]rix 258", 5, "05"},  // 258 mod 256 = 2, leading blanks skipped
        {"[i]rix", 3, "3"},
        {"[i]42", 3, "42"},
        {"[h]rix4", 255, "00FF"},
        {"[h]rix12", 255, "000000FF"},
        {"[h]rix1", 255, "F"},
        {"[e]rix2", 3, "3.00"},
        {"[f]RIX0", 9, "9"},
        {"[f]rix-2", 9, "9"},
        {"[f]3.5", 9, "3.5"},
        {"[c]red|green", 1, "red"},
        {"[c:5]red|green", 1, "red"},
        {"[l]blue", 1, "blue"},
        {"[d]dd.mm.yyyy", 1, "dd.mm.yyyy"},
        {"[dyyyy-mm-dd]2020-01-01", 1, "2020-01-01"},
        {"[s]abc", 1, "abc"},
        {"[#s]abc", 1, ""},
        {"[s]", 1, ""},
        {"[]abc", 1, ""},
        {"abc", 1, ""},
        {"", 1, ""},
        {"[x]abc", 1, ""},
        {"[s][100]", 1, ""},
    };
    // The same store is used for every case, since SetColumnFormat replaces column 1's format each
    // time.
    TRLData d(nullptr);
    for (const Case& c : cases) {
        d.SetColumnFormat(1, c.format);
        EXPECT_EQ(d.GetCellDefaultValue(1, c.row), c.value) << c.format << " row " << c.row;
    }
    // Column 2 does not exist in a one-column store, so it has no format and no default.
    EXPECT_EQ(d.DefaultValue(2, 1), "");  // outside: no format
}

TEST(DefaultValue, PasswordsHaveTheAskedLength) {
    TRLData d(nullptr);
    d.SetColumnFormat(1, "[s]$pwd$8");
    // Two calls must differ, so "$pwd$8" draws a new 8-character value each time rather than a
    // fixed one.
    std::string a = d.DefaultValue(1, 1), b = d.DefaultValue(1, 1);
    EXPECT_EQ(a.size(), 8u);
    EXPECT_EQ(b.size(), 8u);
    EXPECT_NE(a, b);
    // A count far above the limit is cut to MaxPasswordLength and does not fail.
    d.SetColumnFormat(1, "[s]$PWD$999999999999");
    EXPECT_EQ(d.DefaultValue(1, 1).size(), size_t(MaxPasswordLength));
    // With no count after the marker, the default is empty.
    d.SetColumnFormat(1, "[s]$pwd$");
    EXPECT_EQ(d.DefaultValue(1, 1), "");
}
