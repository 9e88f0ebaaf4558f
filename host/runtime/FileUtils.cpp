// SPDX-License-Identifier: MIT
#include "host/runtime/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "host/runtime/Exceptions.h"

namespace kovo {

namespace {

// Wraps POSIX calls to test, create, remove and rename files and directories, read the working
// directory and modification times, and adds a wildcard directory search and path-string helpers.
// FindFirst reads every entry of one directory whose name matches the mask into a TSearchState
// that the TSearchRec holds, sorted by name. FindFirst and FindNext then step through that list,
// filling the record through Describe and skipping entries with excluded attributes. FindFirst
// calls FindClose first, so a record can be reused. Searches return 0 on a hit, 2 when nothing
// matches, 3 or 5 when the directory cannot be opened, and 18 when the list runs out.
bool StatPath(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Seconds are clamped to 59 because tm_sec can be 60 in a leap second, which the encoder would
// refuse. If encoding fails, 0 is returned.
TDateTime LocalDateTime(time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    TDateTime v = 0;
    TryEncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, std::min(local.tm_sec, 59), 0, v);
    return v;
}

}  // namespace

bool FileExists(const std::string& FileName) {
    struct stat st {};
    return StatPath(FileName, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& Directory) {
    struct stat st {};
    return StatPath(Directory, st) && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& Dir) {
    return !Dir.empty() && ::mkdir(Dir.c_str(), 0777) == 0;
}

// Strips a trailing delimiter, then recurses up to the first existing ancestor and creates each
// level on the way back. For "/a/b/" the chain is "/a/b", "/a", then "/", which exists. A relative
// name with no delimiter has an empty parent and is created directly. DirectoryExists after a
// failed CreateDir accepts a level that appeared meanwhile.
bool ForceDirectories(const std::string& Dir) {
    if (Dir.empty()) throw EInOutError("Unable to create directory", 5);
    std::string d = ExcludeTrailingPathDelimiter(Dir);
    if (DirectoryExists(d)) return true;
    std::string parent = ExtractFileDir(d);
    if (parent.empty() || parent == d) return CreateDir(d);
    return ForceDirectories(parent) && (CreateDir(d) || DirectoryExists(d));
}

bool RemoveDir(const std::string& Dir) {
    return !Dir.empty() && ::rmdir(Dir.c_str()) == 0;
}

bool DeleteFile(const std::string& FileName) {
    // A directory is refused here, so only non-directories reach unlink.
    if (DirectoryExists(FileName)) return false;
    return !FileName.empty() && ::unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
    if (OldName.empty() || NewName.empty()) return false;
    return std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

std::string GetCurrentDir() {
    std::vector<char> buf(4096);
    // On ERANGE the buffer doubles until it passes 1 MiB; that or any other error yields an empty
    // string.
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

bool SetCurrentDir(const std::string& Dir) {
    return !Dir.empty() && ::chdir(Dir.c_str()) == 0;
}

bool FileAge(const std::string& FileName, TDateTime& FileDateTime) {
    struct stat st {};
    if (!StatPath(FileName, st)) return false;
    FileDateTime = LocalDateTime(st.st_mtime);
    return true;
}

// ---------------------------------------------------------------------------------------
// Directory search

struct TSearchState {
    std::string Dir;                 // with a trailing delimiter
    std::vector<std::string> Names;  // matching names, sorted
    size_t Next = 0;
};

// "*" and "*.*" match every name, including names without a dot. Otherwise code points are
// compared exactly, so matching is case-sensitive.
bool MatchesMask(const std::string& Name, const std::string& Mask) {
    if (Mask == "*" || Mask == "*.*") return true;
    std::u32string n = Utf8Decode(Name), m = Utf8Decode(Mask);
    // Greedy matching with one back-track point for the last "*": linear in practice and
    // never exponential.
    size_t i = 0, j = 0, star = std::u32string::npos, mark = 0;
    while (i < n.size()) {
        if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < m.size() && m[j] == U'*') {
            // Remembers the star and the name position it starts covering, first trying it as
            // empty.
            star = j++;
            mark = i;
        } else if (star != std::u32string::npos) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // Mask "a*c" on "abcbc" retries at positions 2, 3 and 4 and ends matching.
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == U'*') ++j;
    return j == m.size();
}

namespace {

// Fills the record from the entry; false when the filter excludes it or it vanished.
bool Describe(TSearchState& s, const std::string& name, int excludeAttr, TSearchRec& F) {
    std::string full = s.Dir + name;
    struct stat lst {
    }, st{};
    // lstat first so links are seen. The attributes, size and time then come from the link's
    // target unless the link dangles.
    if (::lstat(full.c_str(), &lst) != 0) return false;
    int attr = 0;
    if (S_ISLNK(lst.st_mode)) {
        attr |= faSymLink;
        if (::stat(full.c_str(), &st) != 0) st = lst;  // a dangling link: describe the link
    } else {
        st = lst;
    }
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(st.st_mode))
        attr |= faArchive;
    else
        attr |= faSysFile;
    // Dot-names are hidden, but "." (length 1) and ".." are not.
    if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
    // Read-only means the current process lacks write access, not the mode bits.
    if (::access(full.c_str(), W_OK) != 0) attr |= faReadOnly;
    if ((attr & excludeAttr) != 0) return false;
    F.Name = name;
    F.Attr = attr;
    F.Size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
    F.TimeStamp = LocalDateTime(st.st_mtime);
    F.Time = DateTimeToFileDate(F.TimeStamp);
    return true;
}

int Advance(TSearchRec& F) {
    TSearchState* s = F.FindHandle.get();
    // With no search state or an exhausted list the result is 18. Next moves past skipped entries
    // too.
    if (s == nullptr) return 18;
    while (s->Next < s->Names.size()) {
        const std::string& name = s->Names[s->Next++];
        if (Describe(*s, name, F.ExcludeAttr, F)) return 0;
    }
    return 18;
}

}  // namespace

int FindFirst(const std::string& Path, int Attr, TSearchRec& F) {
    FindClose(F);
    std::string dir = ExtractFilePath(Path);
    std::string mask = ExtractFileName(Path);
    // An empty directory part searches ".", while Dir stays empty so the names built from it
    // remain relative.
    std::string openName = dir.empty() ? std::string(".") : dir;
    DIR* d = ::opendir(openName.c_str());
    if (d == nullptr) return errno == ENOENT || errno == ENOTDIR ? 3 : 5;
    auto state = std::make_shared<TSearchState>();
    state->Dir = dir;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (MatchesMask(name, mask)) state->Names.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(state->Names.begin(), state->Names.end());
    // Only hidden, system and directory entries can be excluded, each unless Attr asks for it.
    // Attr 0 excludes all three; with faDirectory only hidden and system entries are dropped.
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faDirectory);
    F.FindHandle = std::move(state);
    if (Advance(F) == 0) return 0;
    // No first entry survived the mask and filter: the state is released and 2 returned.
    FindClose(F);
    return 2;
}

int FindNext(TSearchRec& F) {
    return Advance(F);
}

void FindClose(TSearchRec& F) {
    F.FindHandle.reset();
}

// ---------------------------------------------------------------------------------------
// File names

std::string ExtractFilePath(const std::string& FileName) {
    size_t p = FileName.rfind(PathDelim);
    // Keeps the trailing delimiter; ExtractFileDir drops it except for the root.
    return p == std::string::npos ? std::string() : FileName.substr(0, p + 1);
}

std::string ExtractFileDir(const std::string& FileName) {
    size_t p = FileName.rfind(PathDelim);
    if (p == std::string::npos) return std::string();
    if (p == 0) return std::string(1, PathDelim);
    return FileName.substr(0, p);
}

std::string ExtractFileName(const std::string& FileName) {
    size_t p = FileName.rfind(PathDelim);
    return p == std::string::npos ? FileName : FileName.substr(p + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
    // Whichever of delimiter or dot comes last decides: "a.b/c" has no extension, "x.tar.gz" gives
    // ".gz".
    size_t p = FileName.find_last_of(std::string(1, PathDelim) + '.');
    if (p == std::string::npos || FileName[p] != '.') return std::string();
    return FileName.substr(p);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
    size_t p = FileName.find_last_of(std::string(1, PathDelim) + '.');
    if (p == std::string::npos || FileName[p] != '.') return FileName + Extension;
    return FileName.substr(0, p) + Extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& S) {
    if (!S.empty() && S.back() == PathDelim) return S;
    return S + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& S) {
    // A lone "/" is kept as the root.
    if (S.size() > 1 && S.back() == PathDelim) return S.substr(0, S.size() - 1);
    return S;
}

std::string ExpandFileName(const std::string& FileName) {
    if (FileName.empty()) return std::string();
    // A relative name is joined onto the working directory.
    std::string full = FileName[0] == PathDelim
                           ? FileName
                           : IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
    std::vector<std::string> parts;
    size_t i = 0;
    // "<=" lets the last segment be read even when it is empty. ".." removes the previous part and
    // is ignored at the root, so "/a/./b/../c/" becomes "/a/c/".
    while (i <= full.size()) {
        size_t j = full.find(PathDelim, i);
        if (j == std::string::npos) j = full.size();
        std::string part = full.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string r;
    for (const std::string& p : parts) r += PathDelim + p;
    if (r.empty()) r = std::string(1, PathDelim);
    // A name that ended in a delimiter keeps it ("dir/" stays a directory name).
    if (full.back() == PathDelim && r.size() > 1) r += PathDelim;
    return r;
}

}  // namespace kovo
