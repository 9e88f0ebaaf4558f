// SPDX-License-Identifier: MIT
#include "host/runtime/TextFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/runtime/Exceptions.h"

using namespace kovo;

namespace {

// Fixture that gives each test a fresh temporary directory and removes it afterwards, so tests
// never see one another's files.
class TextFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing six X characters in place, so the template must sit in a
        // writable array; ASSERT_NE ends SetUp if the directory cannot be made.
        char dir[] = "/tmp/kovo_textfile_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        FDir = dir;
    }
    void TearDown() override {
        // Owner read and write are restored before removal because
        // AccessDeniedWhenTheFileIsNotReadable sets a file's mode to 0; the shell's exit status is
        // ignored.
        std::system(("chmod -R u+rw " + FDir + "; rm -rf " + FDir).c_str());
    }
    std::string Path(const char* name) const { return FDir + "/" + name; }

    // Reads with ReadLn until Eof, so a last line without a line end is still returned, and an
    // empty file gives an empty vector.
    static std::vector<std::string> ReadAll(const std::string& name) {
        TextFile f;
        AssignFile(f, name);
        Reset(f);
        std::vector<std::string> lines;
        while (!Eof(f)) {
            std::string line;
            ReadLn(f, line);
            lines.push_back(line);
        }
        CloseFile(f);
        return lines;
    }

    // Returns the ErrorCode of the EInOutError that op throws on a freshly assigned file, or 0 if
    // op succeeds; other exception types pass through.
    static int ErrorCode(void (*op)(TextFile&), const std::string& name) {
        TextFile f;
        AssignFile(f, name);
        try {
            op(f);
        } catch (const EInOutError& e) {
            return e.ErrorCode;
        }
        return 0;
    }

    std::string FDir;
};

}  // namespace

TEST_F(TextFiles, WriteReadAppend) {
    std::string name = Path("lines.txt");
    TextFile f;
    AssignFile(f, name);
    Rewrite(f);
    WriteLn(f, "first");
    Write(f, "sec");
    WriteLn(f, "ond");
    WriteLn(f);
    CloseFile(f);
    // The bare WriteLn adds an empty line, and Write followed by WriteLn joins into the single
    // line "second".
    EXPECT_EQ(ReadAll(name), (std::vector<std::string>{"first", "second", ""}));

    // f was closed but keeps its assigned name, so Append reopens the same file; the two UTF-8
    // bytes are expected back unchanged.
    Append(f);
    WriteLn(f, "\xC3\xA4 appended");
    CloseFile(f);
    EXPECT_EQ(ReadAll(name),
              (std::vector<std::string>{"first", "second", "", "\xC3\xA4 appended"}));

    Rewrite(f);  // empties the file
    CloseFile(f);
    EXPECT_TRUE(ReadAll(name).empty());
}

TEST_F(TextFiles, ReadingTakesEveryLineEnd) {
    std::string name = Path("mixed.txt");
    FILE* raw = std::fopen(name.c_str(), "wb");
    // Binary mode keeps the bytes exact: CR LF, a lone CR, a lone LF, and no line end after
    // "last"; all three ends are expected to split lines.
    std::fputs("dos\r\nmac\runix\nlast", raw);
    std::fclose(raw);
    EXPECT_EQ(ReadAll(name), (std::vector<std::string>{"dos", "mac", "unix", "last"}));

    TextFile f;
    AssignFile(f, name);
    Reset(f);
    // At the start the current character is 'd', so this is not a line end.
    EXPECT_FALSE(Eoln(f));
    ReadLn(f);  // skip "dos"
    std::string line;
    ReadLn(f, line);
    EXPECT_EQ(line, "mac");
    ReadLn(f);
    ReadLn(f);
    // Four ReadLn calls consumed "dos", "mac", "unix" and "last", and at the end Eoln is expected
    // to report true as well.
    EXPECT_TRUE(Eof(f));
    EXPECT_TRUE(Eoln(f));
    ReadLn(f, line);  // past the end: an empty text, no error
    EXPECT_EQ(line, "");
    CloseFile(f);
}

TEST_F(TextFiles, OpenErrorsCarryTheClassicCodes) {
    // Expected codes: 2 for a missing file, 3 for a missing directory in the path, 5 for a
    // directory opened as a file, 102 for an empty name.
    EXPECT_EQ(ErrorCode(Reset, Path("missing.txt")), 2);
    EXPECT_EQ(ErrorCode(Append, Path("missing.txt")), 2);
    EXPECT_EQ(ErrorCode(Reset, Path("nodir/x.txt")), 3);
    EXPECT_EQ(ErrorCode(Rewrite, Path("nodir/x.txt")), 3);
    EXPECT_EQ(ErrorCode(Reset, FDir), 5);  // a directory
    EXPECT_EQ(ErrorCode(Reset, ""), 102);

    std::string name = Path("missing.txt");
    TextFile f;
    AssignFile(f, name);
    try {
        Reset(f);
        FAIL();
    } catch (const EInOutError& e) {
        // The message is expected to hold the code, its text and the quoted path.
        EXPECT_EQ(e.Message(), "I/O error 2: File not found \"" + name + "\"");
    }
}

TEST_F(TextFiles, AccessDeniedWhenTheFileIsNotReadable) {
    // With effective user id 0 the permission check would not fail, so the test cannot show code
    // 5.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string name = Path("locked.txt");
    TextFile f;
    AssignFile(f, name);
    Rewrite(f);
    CloseFile(f);
    // Mode 0 removes every permission; TearDown gives owner read and write back so the directory
    // can be removed.
    chmod(name.c_str(), 0);
    EXPECT_EQ(ErrorCode(Reset, name), 5);
}

TEST_F(TextFiles, UsingAFileInTheWrongStateFails) {
    std::string name = Path("state.txt");
    TextFile f;
    AssignFile(f, name);
    std::string line;
    try {
        // A file that is assigned but not open gives 103 on reading, and CloseFile throws as well.
        ReadLn(f, line);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 103);
        EXPECT_EQ(e.Message(), "I/O error 103: File not open");
    }
    EXPECT_THROW(CloseFile(f), EInOutError);
    Rewrite(f);
    try {
        // 104 is reading a file that Rewrite opened for output; 105 below is writing a file that
        // Reset opened for input.
        ReadLn(f, line);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 104);
    }
    CloseFile(f);
    Reset(f);
    try {
        WriteLn(f, "x");
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 105);
    }
    // Destroying an open file closes it (the sanitizer build checks nothing leaks).
}

TEST_F(TextFiles, MovedFileKeepsItsHandle) {
    std::string name = Path("moved.txt");
    TextFile a;
    AssignFile(a, name);
    Rewrite(a);
    TextFile b(std::move(a));
    WriteLn(b, "via b");
    // After the move a no longer owns the handle, so writing through it throws and only b's line
    // reaches the file.
    EXPECT_THROW(WriteLn(a, "via a"), EInOutError);
    CloseFile(b);
    EXPECT_EQ(ReadAll(name), std::vector<std::string>{"via b"});
}
