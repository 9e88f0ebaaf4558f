// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/kovocore.h"

using namespace kovo;

// A new TBitFld reports -1 from FirstTrueBit because no bit is set. Bits 63 and 64 sit on either
// side of a multiple of 64, so clearing 63 makes the first-bit search move on to 64.
TEST(BitFld, SetGetCountAndFirst) {
    TBitFld b;
    EXPECT_EQ(b.FirstTrueBit(), -1);
    b.SetSize(200);
    EXPECT_EQ(b.Size(), 200);
    EXPECT_EQ(b.CountTrueBits(), 0);
    for (int i : {199, 64, 63, 130}) b.SetBit(i, true);
    EXPECT_EQ(b.CountTrueBits(), 4);
    EXPECT_EQ(b.FirstTrueBit(), 63);
    EXPECT_TRUE(b.GetBit(64));
    EXPECT_FALSE(b.GetBit(65));
    b.SetBit(63, false);
    EXPECT_EQ(b.FirstTrueBit(), 64);
    // Clear resets every bit to false but keeps the size of 200.
    b.Clear();
    EXPECT_EQ(b.CountTrueBits(), 0);
    EXPECT_EQ(b.Size(), 200);
}

TEST(BitFld, IndexesOutsideAreIgnored) {
    TBitFld b;
    b.SetSize(10);
    // -1 is below the range and 10 and 1000 are at or past Size. SetBit ignores them and GetBit
    // reads them as false.
    for (int i : {-1, 10, 1000}) {
        b.SetBit(i, true);
        EXPECT_FALSE(b.GetBit(i));
    }
    EXPECT_EQ(b.CountTrueBits(), 0);
    // A negative size is stored as 0.
    b.SetSize(-5);
    EXPECT_EQ(b.Size(), 0);
}

TEST(BitFld, ResizeKeepsLowBitsAndDropsHighOnes) {
    TBitFld b;
    b.SetSize(100);
    b.SetBit(5, true);
    b.SetBit(70, true);
    // Shrinking to 66 drops bit 70 and keeps bit 5, so one true bit is left.
    b.SetSize(66);
    EXPECT_TRUE(b.GetBit(5));
    EXPECT_EQ(b.CountTrueBits(), 1);
    b.SetSize(100);  // bit 70 was dropped and comes back false
    EXPECT_FALSE(b.GetBit(70));
    EXPECT_EQ(b.CountTrueBits(), 1);
}
