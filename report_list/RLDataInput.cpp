// SPDX-License-Identifier: MIT
// Bounded reading of the report list's input; see RLDataInput.h.
#include "report_list/RLDataInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "host/runtime/Exceptions.h"

namespace kovo::rlinput {

namespace {

// The first block a reader asks for; later blocks grow with what it holds.
constexpr size_t FirstBlock = size_t(1) << 16;
// A source that knows its size up to this is read in one block.
constexpr uint64_t WholeReadLimit = uint64_t(1) << 28;

[[noreturn]] void ReadError() {
    throw EInOutError("I/O error 100: Disk read error", 100);
}

// This finds the first CR or LF at or after From; whether a CR is followed by an LF is left to
// LineEndAt.
size_t FindLineEnd(std::string_view Text, size_t From) {
    for (size_t i = From; i < Text.size(); ++i)
        if (Text[i] == '\n' || Text[i] == '\r') return i;
    return std::string_view::npos;
}

}  // namespace

// ---- sources ----

TFileSource::TFileSource(const std::string& FileName, bool WholeFile) : FWholeFile(WholeFile) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; the check below refuses it.
    do FFd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (FFd < 0 && errno == EINTR);
    // Reset is called so that the text-file routines report the name in their own terms; the
    // exception below covers the case where Reset returns.
    if (FFd < 0) {
        // The text-file routines report a name that cannot be opened in their own terms.
        TextFile f;
        AssignFile(f, FileName);
        Reset(f);
        throw EInOutError("I/O error 5: Access denied \"" + FileName + "\"", 5);
    }
    struct stat st {};
    const bool ok = ::fstat(FFd, &st) == 0;
    // errno is saved before close can change it.
    const int error = errno;
    // A source that is not a regular file is closed before the throw; a directory is reported as
    // "Access denied" and anything else as "Not a regular file".
    if (!ok || !S_ISREG(st.st_mode)) {
        ::close(FFd);
        FFd = -1;
        if (!ok) throw EInOutError(std::string("I/O error 5: ") + std::strerror(error), 5);
        throw EInOutError(std::string("I/O error 5: ") +
                              (S_ISDIR(st.st_mode) ? "Access denied" : "Not a regular file") +
                              " \"" + FileName + "\"",
                          5);
    }
    // Once the file is known to be regular, O_NONBLOCK is cleared so that later reads block as
    // usual.
    const int flags = ::fcntl(FFd, F_GETFL);
    if (flags >= 0) (void)::fcntl(FFd, F_SETFL, flags & ~O_NONBLOCK);
}

TFileSource::~TFileSource() {
    if (FFd >= 0) ::close(FFd);
}

size_t TFileSource::Pull(char* Buffer, size_t Count) {
    for (;;) {
        // Each read is capped at 1 GiB. A read interrupted by a signal is retried, and any other
        // failure raises the disk read error.
        const ssize_t n = ::read(FFd, Buffer, std::min<size_t>(Count, size_t(1) << 30));
        if (n >= 0) return size_t(n);
        if (errno != EINTR) ReadError();
    }
}

void TFileSource::Unread(size_t Count) {
    if (Count > 0) (void)::lseek(FFd, -off_t(Count), SEEK_CUR);
}

// Only a source opened as WholeFile reports a size: the bytes from the current offset to the end.
// A failed call, or a position at or past the end, gives 0.
uint64_t TFileSource::SizeHint() {
    if (!FWholeFile) return 0;
    struct stat st {};
    const off_t at = ::lseek(FFd, 0, SEEK_CUR);
    if (::fstat(FFd, &st) != 0 || at < 0 || st.st_size <= at) return 0;
    return uint64_t(st.st_size - at);
}

size_t TStreamSource::Pull(char* Buffer, size_t Count) {
    // A negative result from the stream is treated as the end of the source.
    const int64_t n = FStream->Read(Buffer, int64_t(std::min<size_t>(Count, size_t(1) << 30)));
    return n > 0 ? size_t(n) : 0;
}

void TStreamSource::Unread(size_t Count) {
    if (Count > 0) FStream->Seek(-int64_t(Count), soCurrent);
}

TTextFileSource::TTextFileSource(TextFile& F) : FFile(F) {
    (void)Eof(F);  // raises the text-file routines' error when F is not open for input
}

// Bytes are read one at a time, and reading stops right after a CR or LF. An error is raised only
// when nothing was read at all, so bytes already read are still returned. FLast keeps the last
// byte for Unread.
size_t TTextFileSource::Pull(char* Buffer, size_t Count) {
    std::FILE* h = FFile.Handle;
    size_t n = 0;
    while (n < Count) {
        const int c = getc_unlocked(h);
        if (c == EOF) break;
        FLast = c;
        Buffer[n++] = char(c);
        if (c == '\n' || c == '\r') break;
    }
    if (n == 0 && std::ferror(h)) ReadError();
    return n;
}

void TTextFileSource::Unread(size_t Count) {
    // A single byte goes back through ungetc, which needs no seeking. Longer counts need fseek.
    // FLast is reset so that the same byte is never pushed back twice.
    if (Count == 1 && FLast != EOF)
        std::ungetc(FLast, FFile.Handle);
    else if (Count > 0)
        (void)std::fseek(FFile.Handle, -long(Count), SEEK_CUR);
    FLast = EOF;
}

// ---- reader ----

size_t TReader::Need(size_t N, bool Exact) {
    size_t avail = FView.size() - FPos;
    // Nothing is pulled when enough is at hand, when the source has ended, or when the reader is
    // over a text in memory.
    if (avail >= N || FEnded || FSource == nullptr) return avail;
    // What was skipped is dropped first.
    if (FPos > 0) {
        std::memmove(FOwn.get(), FOwn.get() + FPos, avail);
        FView = std::string_view(FOwn.get(), avail);
        FPos = 0;
    }
    // A non-exact request takes at least FirstBlock and at least what is already held, so the
    // buffer about doubles. For example, 100000 bytes held and N 100001 give want 100000 and a
    // capacity of 200000. On the first fill, a size hint of up to 256 MiB replaces want.
    size_t want = N - avail;
    if (!Exact) {
        want = std::max({want, FirstBlock, avail});
        if (FCapacity == 0) {
            const uint64_t hint = FSource->SizeHint();
            if (hint > want && hint <= WholeReadLimit) want = size_t(hint);
        }
    }
    // A new buffer is allocated only when the free room is smaller than want; the bytes at hand
    // are copied to its front.
    if (FCapacity - avail < want) {
        const size_t capacity = avail + want;
        std::unique_ptr<char[]> grown;
        try {
            grown.reset(new char[capacity]);
        } catch (const std::bad_alloc&) {
            throw EOutOfMemory("Out of memory while reading");
        }
        if (avail > 0) std::memcpy(grown.get(), FOwn.get(), avail);
        FOwn = std::move(grown);
        FCapacity = capacity;
    }
    while (avail < N) {
        // The buffer is filled up to its capacity, or only up to N when Exact is set. A pull of 0
        // marks the source as ended.
        const size_t got = FSource->Pull(FOwn.get() + avail, (Exact ? N : FCapacity) - avail);
        if (got == 0) {
            FEnded = true;
            break;
        }
        avail += got;
    }
    FView = std::string_view(FOwn.get(), avail);
    return avail;
}

// The bytes after the position are handed back and cut from the view, and FEnded is cleared so
// that they can be pulled again.
void TReader::GiveBack() {
    const size_t avail = FView.size() - FPos;
    if (FSource != nullptr && avail > 0) {
        FSource->Unread(avail);
        FView = FView.substr(0, FPos);
        FEnded = false;
    }
}

// LF gives 1, CR LF gives 2 and a lone CR gives 1. The byte after a CR is fetched with Exact, so
// no further bytes are pulled and none need to be given back.
size_t TReader::LineEndAt(size_t Offset) {
    if (Need(Offset + 1) <= Offset) return 0;
    const char c = Ahead()[Offset];
    if (c == '\n') return 1;
    if (c != '\r') return 0;
    return Need(Offset + 2, true) > Offset + 1 && Ahead()[Offset + 1] == '\n' ? 2 : 1;
}

// The window is grown until a line end appears at or after Offset, or until the source ends.
size_t TReader::AfterLine(size_t Offset) {
    for (;;) {
        const std::string_view view = Ahead();
        const size_t e = FindLineEnd(view, std::min(Offset, view.size()));
        if (e != std::string_view::npos) return e + LineEndAt(e);
        Offset = view.size();
        if (Need(view.size() + 1) == view.size()) return view.size();
    }
}

// Only Keep bytes of the line are copied; the rest of each buffered piece is skipped, so memory
// stays bounded. A last line with no end and an empty line both still return true.
bool TReader::ReadLine(std::string& Line, size_t Keep, bool* Cut) {
    Line.clear();
    bool cut = false;
    if (Need(1) == 0) return false;
    for (;;) {
        const std::string_view view = Ahead();
        const size_t e = FindLineEnd(view, 0);
        const size_t piece = e == std::string_view::npos ? view.size() : e;
        // Line never grows beyond Keep, so this subtraction cannot wrap.
        const size_t take = std::min(piece, Keep - Line.size());
        Line.append(view.data(), take);
        cut |= take < piece;
        Skip(piece);
        if (e != std::string_view::npos) {
            Skip(LineEndAt(0));
            break;
        }
        if (Need(1) == 0) break;
    }
    if (Cut != nullptr) *Cut = cut;
    return true;
}

std::string_view TReader::PeekLine(size_t Keep) {
    // scanned keeps the search from going over bytes it has already checked after the window
    // grows.
    size_t scanned = 0;
    for (;;) {
        const std::string_view view = Ahead();
        const std::string_view part = view.substr(0, std::min(view.size(), Keep));
        const size_t e = FindLineEnd(part, scanned);
        if (e != std::string_view::npos) return part.substr(0, e);
        // Once Keep bytes have been seen with no line end, those bytes are the answer and nothing
        // more is pulled.
        if (part.size() == Keep) return part;
        // Asking for more may move the buffer: answer from where it is now.
        if (Need(view.size() + 1) == view.size()) {
            const std::string_view now = Ahead();
            return now.substr(0, std::min(now.size(), Keep));
        }
        scanned = part.size();
    }
}

// The line is dropped buffer by buffer until its end is found, so a long line is never held whole.
void TReader::SkipLine() {
    for (;;) {
        const std::string_view view = Ahead();
        const size_t e = FindLineEnd(view, 0);
        if (e != std::string_view::npos) {
            Skip(e);
            Skip(LineEndAt(0));
            return;
        }
        Skip(view.size());
        if (Need(1) == 0) return;
    }
}

}  // namespace kovo::rlinput
