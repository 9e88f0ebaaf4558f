// SPDX-License-Identifier: MIT
#include "host/runtime/TextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "host/runtime/Exceptions.h"
#include "host/runtime/FileUtils.h"

namespace kovo {

namespace {

// Maps the classic I/O error numbers to their messages; any other number gets a generic text.
const char* IoText(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
            return "Too many open files";
        case 5:
            return "Access denied";
        case 100:
            return "Disk read error";
        case 101:
            return "Disk write error";
        case 102:
            return "File not assigned";
        case 103:
            return "File not open";
        case 104:
            return "File not open for input";
        case 105:
            return "File not open for output";
        default:
            return "I/O failure";
    }
}

[[noreturn]] void IoError(int code) {
    throw EInOutError("I/O error " + std::to_string(code) + ": " + IoText(code), code);
}

// Same message as IoError, with the file name in double quotes appended.
[[noreturn]] void OpenError(int code, const std::string& name) {
    throw EInOutError(
        "I/O error " + std::to_string(code) + ": " + IoText(code) + " \"" + name + "\"", code);
}

// The classic code of a failed open.
int OpenErrorCode(int err, const std::string& name) {
    switch (err) {
        // A missing file is code 2 only when its directory exists or no directory is given;
        // "a/b.txt" with no "a" gives 3.
        case ENOENT: {
            std::string dir = ExtractFileDir(name);
            return dir.empty() || DirectoryExists(dir) ? 2 : 3;
        }
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        default:
            return 5;  // EACCES, EPERM, EROFS, EISDIR and the rest
    }
}

// An empty Name raises 102 before anything is touched; an already open file is closed first
// through CloseFile, which can itself raise 101 for an output file.
void Open(TextFile& F, const char* mode, TextFile::TMode as, bool mustExist) {
    if (F.Name.empty()) IoError(102);
    if (F.Handle != nullptr) CloseFile(F);
    struct stat st {};
    // stat runs before fopen so a directory is rejected with 5, and so a missing file for Reset or
    // Append gets 2 or 3 rather than whatever fopen would report.
    bool exists = ::stat(F.Name.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) OpenError(5, F.Name);
    if (mustExist && !exists) OpenError(OpenErrorCode(ENOENT, F.Name), F.Name);
    std::FILE* h = std::fopen(F.Name.c_str(), mode);
    if (h == nullptr) OpenError(OpenErrorCode(errno, F.Name), F.Name);
    // Handle and Mode are set only after fopen succeeds, so a failed open leaves F closed.
    F.Handle = h;
    F.Mode = as;
}

// Readers call this first: 103 when no file is open, 104 when it was opened by Rewrite or Append.
std::FILE* Input(TextFile& F) {
    if (F.Handle == nullptr) IoError(103);
    if (F.Mode != TextFile::fmInput) IoError(104);
    return F.Handle;
}

std::FILE* Output(TextFile& F) {
    if (F.Handle == nullptr) IoError(103);
    if (F.Mode != TextFile::fmOutput) IoError(105);
    return F.Handle;
}

}  // namespace

// Closing here reports no error, unlike CloseFile.
TextFile::~TextFile() {
    if (Handle != nullptr) std::fclose(Handle);
}

// The source is left with no handle and fmClosed, so its destructor closes nothing.
TextFile::TextFile(TextFile&& Other) noexcept
    : Name(std::move(Other.Name)), Mode(Other.Mode), Handle(std::exchange(Other.Handle, nullptr)) {
    Other.Mode = fmClosed;
}

TextFile& TextFile::operator=(TextFile&& Other) noexcept {
    if (this != &Other) {
        if (Handle != nullptr) std::fclose(Handle);
        Name = std::move(Other.Name);
        Mode = std::exchange(Other.Mode, fmClosed);
        Handle = std::exchange(Other.Handle, nullptr);
    }
    return *this;
}

// Any open file is closed silently and the new name is only stored; a Reset, Rewrite or Append
// must follow before reading or writing.
void AssignFile(TextFile& F, const std::string& FileName) {
    if (F.Handle != nullptr) {
        std::fclose(F.Handle);
        F.Handle = nullptr;
    }
    F.Mode = TextFile::fmClosed;
    F.Name = FileName;
}

void Reset(TextFile& F) {
    // Binary mode leaves every byte as it is, so ReadLn itself handles "\n", "\r" and "\r\n" line
    // ends.
    Open(F, "rb", TextFile::fmInput, true);
}

void Rewrite(TextFile& F) {
    Open(F, "wb", TextFile::fmOutput, false);
}

void Append(TextFile& F) {
    // Mode "ab" would create a missing file, so mustExist makes Append fail on one instead.
    Open(F, "ab", TextFile::fmOutput, true);
}

void CloseFile(TextFile& F) {
    if (F.Handle == nullptr) IoError(103);
    // Handle and Mode are cleared before any error is raised, so F is closed even when 101 is
    // thrown; a failed close is reported only for output files.
    bool ok = std::fclose(F.Handle) == 0;
    F.Handle = nullptr;
    TextFile::TMode mode = F.Mode;
    F.Mode = TextFile::fmClosed;
    if (!ok && mode == TextFile::fmOutput) IoError(101);
}

void Flush(TextFile& F) {
    if (std::fflush(Output(F)) != 0) IoError(101);
}

void ReadLn(TextFile& F, std::string& S) {
    std::FILE* h = Input(F);
    S.clear();
    int c;
    // At end of file the partial line is returned without a line end, and S is empty when nothing
    // was left.
    while ((c = std::getc(h)) != EOF) {
        if (c == '\n') return;
        if (c == '\r') {
            // One extra byte is read so "\r\n" counts as a single line end; a byte other than "\n"
            // is pushed back for the next read.
            int next = std::getc(h);
            if (next != '\n' && next != EOF) std::ungetc(next, h);
            return;
        }
        S += static_cast<char>(c);
    }
    // EOF also comes back on a read failure, so ferror tells a real error (100) from the end of
    // the file.
    if (std::ferror(h)) IoError(100);
}

void ReadLn(TextFile& F) {
    std::string skipped;
    ReadLn(F, skipped);
}

void Write(TextFile& F, const std::string& S) {
    std::FILE* h = Output(F);
    // An empty text is skipped, and a short fwrite counts as write error 101.
    if (!S.empty() && std::fwrite(S.data(), 1, S.size(), h) != S.size()) IoError(101);
}

void WriteLn(TextFile& F, const std::string& S) {
    Write(F, S);
    // The line end is always a single "\n", whatever end the file was read with.
    Write(F, "\n");
}

void WriteLn(TextFile& F) {
    Write(F, "\n");
}

bool Eof(TextFile& F) {
    std::FILE* h = Input(F);
    // The next byte is read and pushed back, so Eof consumes nothing.
    int c = std::getc(h);
    if (c == EOF) {
        if (std::ferror(h)) IoError(100);
        return true;
    }
    std::ungetc(c, h);
    return false;
}

bool Eoln(TextFile& F) {
    std::FILE* h = Input(F);
    int c = std::getc(h);
    // End of file also counts as end of line; otherwise the peeked byte decides, and both "\n" and
    // "\r" count.
    if (c == EOF) return true;
    std::ungetc(c, h);
    return c == '\n' || c == '\r';
}

}  // namespace kovo
