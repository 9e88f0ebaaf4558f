// SPDX-License-Identifier: MIT
#include "host/runtime/SafeSave.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/runtime/Exceptions.h"
#include "host/runtime/FileUtils.h"
#include "host/runtime/Streams.h"

using namespace kovo;

namespace {

class SafeSave : public ::testing::Test {
  protected:
    // Each test gets its own fresh directory from mkdtemp.
    void SetUp() override {
        char dir[] = "/tmp/kovo_safesave_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        Dir = dir;
    }
    void TearDown() override {
        (void)chmod(Dir.c_str(), 0700);
        std::system(("rm -rf '" + Dir + "'").c_str());
    }
    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    static std::string Read(const std::string& P) {
        std::ifstream in(P, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& P, const std::string& Text) {
        std::ofstream(P, std::ios::binary) << Text;
    }
    // Runs SaveFileSafely with a Produce callback that writes Text to the stream it is given.
    static void Save(const std::string& P, const std::string& Text) {
        SaveFileSafely(P,
                       [&](TStream* Out) { Out->WriteBuffer(Text.data(), int64_t(Text.size())); });
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> v;
        TSearchRec f;
        // faHidden is needed so dot-named temporary files show up; . and .. are dropped.
        for (int rc = FindFirst(Dir + "/*", faAnyFile | faHidden, f); rc == 0; rc = FindNext(f))
            if (f.Name != "." && f.Name != "..") v.push_back(f.Name);
        return v;
    }
    // The one entry besides the given ones (the temporary file while Produce runs).
    std::string Other(const std::set<std::string>& Known) const {
        // A second unknown entry is reported as a failure, and the later one is returned.
        std::string found;
        for (const std::string& e : Entries())
            if (!Known.count(e)) {
                EXPECT_TRUE(found.empty()) << "two temporary files: " << found << ", " << e;
                found = e;
            }
        return found;
    }
    std::string Dir;
};

}  // namespace

// The third save writes nothing yet still replaces the content, and no temporary file remains.
TEST_F(SafeSave, CreatesAndReplacesAFile) {
    Save(Path("a.txt"), "first");
    EXPECT_EQ(Read(Path("a.txt")), "first");
    Save(Path("a.txt"), "second, longer");
    EXPECT_EQ(Read(Path("a.txt")), "second, longer");
    Save(Path("a.txt"), "");
    EXPECT_EQ(Read(Path("a.txt")), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(SafeSave, TheTemporaryFileIsPrivateFromTheStartAndNotGuessable) {
    Write(Path("p.txt"), "old");
    ASSERT_EQ(chmod(Path("p.txt").c_str(), 0600), 0);
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        SaveFileSafely(Path("p.txt"), [&](TStream* Out) {
            // The checks run inside Produce, while the temporary file exists next to the target.
            const std::string temp = Other({"p.txt"});
            ASSERT_FALSE(temp.empty());
            names.insert(temp);
            struct stat st;
            // lstat does not follow links, so the entry itself must be a regular file.
            ASSERT_EQ(lstat(Path(temp).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0600u);  // never readable by others
            Out->WriteBuffer("new", 3);
        });
    }
    EXPECT_EQ(names.size(), 3u);  // a random part in every name
    EXPECT_EQ(Read(Path("p.txt")), "new");
    struct stat st;
    ASSERT_EQ(stat(Path("p.txt").c_str(), &st), 0);
    // The target keeps its 0600 mode after the replacement.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A symbolic link already present at a name a save could use must not be followed: victim is never
// created, and the save still succeeds.
TEST_F(SafeSave, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    // The name an earlier, predictable scheme used for this process's first save.
    const std::string planted = Path(".doc.xml.~" + std::to_string(getpid()) + "-0");
    ASSERT_EQ(symlink(Path("victim").c_str(), planted.c_str()), 0);
    Save(Path("doc.xml"), "content");
    EXPECT_FALSE(FileExists(Path("victim")));
    EXPECT_EQ(Read(Path("doc.xml")), "content");
}

TEST_F(SafeSave, SavesThroughSymbolicLinksToTheirTarget) {
    ASSERT_TRUE(CreateDir(Path("real")));
    Write(Path("real/t.txt"), "old");
    // rel resolves relative to its own directory, and abs points at rel, so two links must be
    // followed.
    ASSERT_EQ(symlink("real/t.txt", Path("rel").c_str()), 0);         // relative
    ASSERT_EQ(symlink(Path("rel").c_str(), Path("abs").c_str()), 0);  // a chain
    Save(Path("abs"), "new");
    struct stat st;
    // Both links stay links, and the new content goes into real/t.txt.
    ASSERT_EQ(lstat(Path("abs").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(Path("rel").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(Path("real/t.txt")), "new");
    // A dangling link creates its target.
    ASSERT_EQ(symlink("real/made.txt", Path("dangling").c_str()), 0);
    Save(Path("dangling"), "made");
    EXPECT_EQ(Read(Path("real/made.txt")), "made");
    // A loop is an error, not a hang.
    ASSERT_EQ(symlink("loop2", Path("loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", Path("loop2").c_str()), 0);
    EXPECT_THROW(Save(Path("loop1"), "x"), ESafeSaveError);
}

// Every case must fail before Produce runs, with an ESafeSaveError carrying an errno code and a
// message that starts with Cannot create file and the quoted name.
TEST_F(SafeSave, RefusesWhatIsNoRegularFileAndReadOnlyFiles) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(CreateDir(Path("dir")));
    Write(Path("ro.txt"), "protected");
    ASSERT_EQ(chmod(Path("ro.txt").c_str(), 0444), 0);
    struct TCase {
        std::string Name;
        int Error;
        const char* Reason;
    };
    const TCase cases[] = {
        {Path("fifo"), EINVAL, "not a regular file"},
        {"/dev/null", EINVAL, "not a regular file"},
        {Path("dir"), EISDIR, "directory"},
        {Path("dir/"), EISDIR, "directory"},
        {Path("ro.txt"), EACCES, "read-only"},
        {"", ENOENT, "No file name"},
        {Path("missing/x.txt"), ENOENT, "No such file"},
    };
    for (const TCase& c : cases) {
        // SCOPED_TRACE adds the name to any failure inside the loop.
        SCOPED_TRACE(c.Name);
        bool produced = false;
        try {
            SaveFileSafely(c.Name, [&](TStream*) { produced = true; });
            ADD_FAILURE() << "no error";
        } catch (const ESafeSaveError& e) {
            EXPECT_EQ(e.ErrorCode, c.Error);
            EXPECT_EQ(e.Message().rfind("Cannot create file \"" + c.Name + "\". ", 0), 0u)
                << e.Message();
            EXPECT_NE(e.Message().find(c.Reason), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(produced);
    }
    // Nothing was replaced or left behind: the fifo is still a fifo, ro.txt keeps its text, and no
    // temporary files remain.
    struct stat st;
    ASSERT_EQ(lstat(Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Read(Path("ro.txt")), "protected");
    std::vector<std::string> left = Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"dir", "fifo", "ro.txt"}));
}

TEST_F(SafeSave, AHardLinkedFileKeepsAllItsNames) {
    Write(Path("one"), "old content");
    // two is a second name for the same inode as one.
    ASSERT_EQ(link(Path("one").c_str(), Path("two").c_str()), 0);
    struct stat before;
    ASSERT_EQ(stat(Path("one").c_str(), &before), 0);
    Save(Path("one"), "new");
    EXPECT_EQ(Read(Path("one")), "new");
    EXPECT_EQ(Read(Path("two")), "new");
    struct stat after;
    ASSERT_EQ(stat(Path("two").c_str(), &after), 0);
    // The unchanged inode, with both names seeing the new text, shows that for a file with more
    // than one link the content goes into the existing inode instead of a new file renamed over
    // it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    std::vector<std::string> left = Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"one", "two"}));
}

TEST_F(SafeSave, KeepsTheOwnerWhereTheProcessMay) {
    // chown to another user needs root, so the test is skipped otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    Write(Path("o.txt"), "old");
    ASSERT_EQ(chown(Path("o.txt").c_str(), 4321, 4322), 0);
    ASSERT_EQ(chmod(Path("o.txt").c_str(), 0640), 0);
    Save(Path("o.txt"), "new");
    struct stat st;
    ASSERT_EQ(stat(Path("o.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    // Owner, group and mode 0640 all survive the replacement.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(Path("o.txt")), "new");
}

TEST_F(SafeSave, NamesUpToTheLongestFit) {
    // 255 bytes, also when the name ends inside a long run of multi-byte characters.
    for (const std::string& name :
         {std::string(246, 'n'), std::string(255, 'n'), std::string(1, 'x') + [] {
              std::string s;
              for (int i = 0; i < 127; ++i) s += "\xC3\xA9";  // é
              return s;
          }()}) {
        // The length, not the whole name, is traced to keep messages short.
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        Save(Path(name), "v1");
        SaveFileSafely(Path(name), [&](TStream* Out) {
            const std::string temp = Other({name});
            // The temporary name must fit the 255-byte limit too, so for a 255-byte target it
            // cannot be the full name plus a suffix.
            EXPECT_LE(temp.size(), 255u);
            Out->WriteBuffer("v2", 2);
        });
        EXPECT_EQ(Read(Path(name)), "v2");
        // Deleting each name keeps the next round starting from an empty directory.
        ASSERT_TRUE(DeleteFile(Path(name)));
    }
}

TEST_F(SafeSave, AFailedProduceLeavesTheOldFileAndNoTemporaryFile) {
    Write(Path("f.txt"), "old");
    // An exception that is not a stream error passes through unchanged as EAbort.
    EXPECT_THROW(SaveFileSafely(Path("f.txt"),
                                [](TStream* Out) {
                                    Out->WriteBuffer("partial", 7);
                                    throw EAbort("cancelled");
                                }),
                 EAbort);
    // A stream error of Produce names the file.
    try {
        SaveFileSafely(Path("f.txt"), [](TStream* Out) {
            Out->WriteBuffer("partial", 7);
            throw EWriteError("Stream write error");
        });
        ADD_FAILURE() << "no error";
    } catch (const ESafeSaveError& e) {
        // The stream error comes back as ESafeSaveError, with the file name and the original text.
        EXPECT_NE(e.Message().find("f.txt"), std::string::npos);
        EXPECT_NE(e.Message().find("Stream write error"), std::string::npos);
    }
    EXPECT_EQ(Read(Path("f.txt")), "old");
    // The partial writes never reach f.txt, and the temporary file is removed.
    EXPECT_EQ(Entries(), std::vector<std::string>{"f.txt"});
}

TEST_F(SafeSave, AFullDiskIsReportedWithItsReasonAndKeepsTheOldFile) {
    Write(Path("big.txt"), "old");
    // The child may write 4 KiB per file: a stand-in for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with EFBIG instead of ending the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit codes tell the parent what happened: 0 the expected message, 2 another message, 3
        // another exception, and 1 a save that did not fail.
        int code = 1;
        try {
            Save(Path("big.txt"), std::string(100000, 'b'));
        } catch (const ESafeSaveError& e) {
            code = e.Message().find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        // _exit ends the child without running the test framework's exit handlers.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(Path("big.txt")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"big.txt"});
}

// Saves killed at random moments: the file is always one whole version, and the temporary
// files the killed saves leave are removed by the next save.
TEST_F(SafeSave, AKilledSaveLeavesAWholeFileAndItsLeftoversGo) {
    // The two versions differ in size and content, so a mix or a truncation would match neither.
    const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
    Save(Path("k.dat"), a);
    // A fixed seed makes the sleep times the same on every run.
    std::mt19937 rng(20240517);
    constexpr int Trials = 40;
    int leftovers = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves a and b in turn until it is killed, so each kill lands somewhere in
            // some save.
            for (int i = 0;; ++i) Save(Path("k.dat"), i % 2 ? a : b);
        }
        // Up to 30 ms of saving pass before SIGKILL.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = Read(Path("k.dat"));
        // After any kill, the file must be exactly one complete version.
        ASSERT_TRUE(now == a || now == b) << "trial " << trial << ": " << now.size() << " bytes";
        // Every entry besides k.dat is a temporary file left by a killed save; earlier ones are
        // expected to be gone after the next trial's saves.
        leftovers += int(Entries().size()) - 1;
    }
    RecordProperty("KillTrials", Trials);
    RecordProperty("TrialsThatLeftATemporaryFile", leftovers);
    // A zero count would mean no kill hit a save in progress, and the test would show nothing.
    EXPECT_GT(leftovers, 0) << "no kill hit a save in progress";
    Save(Path("k.dat"), "done");
    EXPECT_EQ(Entries(), std::vector<std::string>{"k.dat"});
}
