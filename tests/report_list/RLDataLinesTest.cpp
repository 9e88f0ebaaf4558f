// SPDX-License-Identifier: MIT
// Importing the lines of a text file into a column.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "host/runtime/Exceptions.h"
#include "report_list/replist.h"

using namespace kovo;

// The bytes the program holds on the heap, and the most it held since the last reset.
namespace {
// HeapLive is the sum of usable sizes of live blocks, and HeapPeak is the highest value HeapLive
// has reached since PeakGrowth last set it.
std::atomic<int64_t> HeapLive{0}, HeapPeak{0};
}  // namespace

// The count uses malloc_usable_size and not Size, so that delete can subtract the same amount from
// the pointer alone. A zero-byte request is made one byte so that a distinct non-null block is
// returned.
void* operator new(size_t Size) {
    void* p = std::malloc(Size ? Size : 1);
    if (p == nullptr) throw std::bad_alloc();
    const int64_t live = HeapLive += int64_t(malloc_usable_size(p));
    // The loop raises HeapPeak to live only while live is higher. On failure compare_exchange_weak
    // reloads peak, so a higher value from another thread is kept.
    for (int64_t peak = HeapPeak; live > peak && !HeapPeak.compare_exchange_weak(peak, live);) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    // The same usable size as at allocation is subtracted, which keeps HeapLive balanced.
    HeapLive -= int64_t(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    // The sized form forwards so that both delete paths update HeapLive.
    operator delete(p);
}

namespace {

// The most the heap grew while Work ran.
int64_t PeakGrowth(const std::function<void()>& Work) {
    const int64_t before = HeapLive;
    // Setting the peak to the current live count makes the result growth only. For example, 10 MiB
    // live before and a 13 MiB peak during Work gives 3 MiB.
    HeapPeak = before;
    Work();
    return HeapPeak - before;
}

// The store starts as 2 columns by 2 rows with two marked cells, "keep" at (1,1) and "old" at
// (2,2), so the tests can see what a load leaves alone.
struct LinesFixture : ::testing::Test {
    TRLData d{nullptr};
    std::string Dir;
    void SetUp() override {
        char dir[] = "/tmp/rllinesXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        Dir = dir;
        d.SetNrOfColumns(2);
        d.SetNrOfRows(2);
        d.SetElem(1, 1, "keep");
        d.SetElem(2, 2, "old");
    }
    void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }
    std::string File(const std::string& Text) {
        std::string path = Dir + "/lines.txt";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << Text;
        return path;
    }
};

}  // namespace

TEST_F(LinesFixture, LinesFillTheColumnAndAddRows) {
    // Four lines give 4: "a" with its CR removed, "  b  " with its blanks kept, an empty line, and
    // "last", which counts without a final newline. Starting at row 2 they fill rows 2 to 5,
    // growing the store from 2 to 5 rows.
    EXPECT_EQ(d.LoadLinesFromFile(2, 2, File("a\r\n  b  \n\nlast")), 4);
    EXPECT_EQ(d.NrOfRows(), 5);
    EXPECT_EQ(d.GetElem(1, 1), "keep");
    EXPECT_EQ(d.GetElem(2, 1), "");
    EXPECT_EQ(d.GetElem(2, 2), "a");  // overwritten
    EXPECT_EQ(d.GetElem(2, 3), "  b  ");
    EXPECT_EQ(d.GetElem(2, 4), "");
    EXPECT_EQ(d.GetElem(2, 5), "last");
}

TEST_F(LinesFixture, StartsBelowTheTableAndInColumnZero) {
    // Starting at row 5 in a 2-row store adds rows 3 and 4 empty and puts the lines at rows 5 and
    // 6.
    EXPECT_EQ(d.LoadLinesFromFile(0, 5, File("x\ny\n")), 2);
    EXPECT_EQ(d.NrOfRows(), 6);
    EXPECT_EQ(d.GetElem(0, 4), "");
    EXPECT_EQ(d.GetElem(0, 5), "x");
    EXPECT_EQ(d.GetElem(0, 6), "y");
    EXPECT_EQ(d.LoadLinesFromFile(1, -3, File("top")), 1);  // below 1 counts as 1
    EXPECT_EQ(d.GetElem(1, 1), "top");
}

TEST_F(LinesFixture, CheckMarkColumnsKeepTheirStateAndLongLinesAreCut) {
    // In a box column a loaded line replaces only the text. Row 1 stays checked and the new row 2
    // starts unchecked.
    d.SetColumnCheckMode(1, cmBox);
    d.SetElemChecked(1, 1, true);
    EXPECT_EQ(d.LoadLinesFromFile(1, 1, File("one\n" + std::string(300, 'z') + "\n")), 2);
    EXPECT_TRUE(d.ElemChecked(1, 1));
    EXPECT_EQ(d.GetElem(1, 1), "one");
    EXPECT_FALSE(d.ElemChecked(1, 2));
    // The 300-character line keeps 254 characters because the stored cell, including its state
    // character, is capped at 255.
    EXPECT_EQ(d.GetElem(1, 2), std::string(254, 'z'));  // 255 with the state character
}

TEST_F(LinesFixture, EmptyFilesBadColumnsAndMissingFiles) {
    // An empty file loads nothing. Column 3 (past the 2 columns) and column -1 load nothing and
    // change nothing.
    EXPECT_EQ(d.LoadLinesFromFile(1, 1, File("")), 0);
    EXPECT_EQ(d.LoadLinesFromFile(3, 1, File("a\n")), 0);
    EXPECT_EQ(d.LoadLinesFromFile(-1, 1, File("a\n")), 0);
    EXPECT_EQ(d.NrOfRows(), 2);
    EXPECT_EQ(d.GetElem(1, 1), "keep");
    // A missing file raises EInOutError and adds no rows.
    EXPECT_THROW(d.LoadLinesFromFile(1, 1, Dir + "/missing.txt"), EInOutError);
    EXPECT_EQ(d.NrOfRows(), 2);
}

TEST_F(LinesFixture, ALongLineIsCutWhileItIsRead) {
    std::string path = Dir + "/long.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // The file is one 32 MiB line followed by "next".
        const std::string block(1 << 20, 'z');
        for (int i = 0; i < 32; ++i) out << block;  // one line of 32 MiB
        out << "\nnext\n";
    }
    int count = 0;
    // The peak heap growth must stay under 4 MiB, so the 32 MiB line may not be held whole. Only
    // its first 255 characters reach the plain column.
    const int64_t growth = PeakGrowth([&] { count = d.LoadLinesFromFile(1, 1, path); });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(d.GetElem(1, 1), std::string(255, 'z'));
    EXPECT_EQ(d.GetElem(1, 2), "next");
    EXPECT_LT(growth, int64_t(4) << 20);
}

TEST_F(LinesFixture, OnlyRegularFilesAreRead) {
    const std::string fifo = Dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A FIFO, /dev/zero and the directory itself must each fail with ErrorCode 5 and the name in
    // the message.
    for (const std::string& name : {fifo, std::string("/dev/zero"), Dir}) {
        SCOPED_TRACE(name);
        try {
            d.LoadLinesFromFile(1, 1, name);  // a FIFO would block and /dev/zero never end
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode, 5);
            EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
        }
    }
    // After the refusals the store is unchanged.
    EXPECT_EQ(d.NrOfRows(), 2);
    EXPECT_EQ(d.GetElem(1, 1), "keep");
}

TEST_F(LinesFixture, MoreLinesThanTheStoreCanHoldAreRefusedWhole) {
    // 17 000 lines need more rows than the 16 384 allowed, so the load fails before writing
    // anything: the row count stays 2 and "keep" survives.
    d.SetNrOfColumns(1000);  // 16,384 rows at most
    std::string text;
    for (int i = 0; i < 17000; ++i) text += "x\n";
    EXPECT_THROW(d.LoadLinesFromFile(1, 1, File(text)), EKovoRLDataError);
    EXPECT_EQ(d.NrOfRows(), 2);
    EXPECT_EQ(d.GetElem(1, 1), "keep");
}
