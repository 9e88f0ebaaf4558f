// SPDX-License-Identifier: MIT
#include "host/runtime/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "host/runtime/Streams.h"

namespace kovo {

namespace {

constexpr size_t NameMax = 255;  // bytes in one name of a path
constexpr int MaxLinkHops = 40;
constexpr size_t RandomChars = 6;
constexpr char RandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void Fail(const std::string& FileName, const std::string& Reason, int Error) {
    throw ESafeSaveError("Cannot create file \"" + FileName + "\". " + Reason, Error);
}

[[noreturn]] void FailErrno(const std::string& FileName, int Error) {
    Fail(FileName, std::strerror(Error), Error);
}

std::string DirOf(const std::string& Path) {
    const size_t p = Path.rfind('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return Path.substr(0, p);
}

std::string BaseOf(const std::string& Path) {
    const size_t p = Path.rfind('/');
    return p == std::string::npos ? Path : Path.substr(p + 1);
}

// The file a chain of symbolic links ends at (the name itself when it is no link).
std::string FollowLinks(const std::string& FileName) {
    std::string path = FileName;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (hop == MaxLinkHops) FailErrno(FileName, ELOOP);
        std::string target(size_t(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
            if (n < 0) FailErrno(FileName, errno);
            if (size_t(n) < target.size()) {
                target.resize(size_t(n));
                break;
            }
            target.resize(target.size() * 2);  // the link changed meanwhile
        }
        if (target.empty()) FailErrno(FileName, ENOENT);
        path = target.front() == '/' ? target : DirOf(path) + "/" + target;
    }
}

// FNV-1a: a short mark of the target's full name for its temporary files.
std::string NameHash(std::string_view Name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : Name) h = (h ^ c) * 16777619u;
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

// ".<name>.~<hash>." with the name cut (never inside a character) so that the pid and the
// random part still fit into one name.
std::string TempPrefix(const std::string& Base) {
    const std::string tail = ".~" + NameHash(Base) + ".";
    // Leading dot, 10 digits of a pid, the dot before the random part and the random part.
    const size_t room = NameMax - 1 - tail.size() - 10 - 1 - RandomChars;
    size_t keep = std::min(Base.size(), room);
    while (keep > 0 && keep < Base.size() &&
           (static_cast<unsigned char>(Base[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + Base.substr(0, keep) + tail;
}

std::string RandomPart() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string s(RandomChars, 'x');
    std::uniform_int_distribution<size_t> pick(0, sizeof RandomAlphabet - 2);
    for (char& c : s) c = RandomAlphabet[pick(rng)];
    return s;
}

bool ProcessIsGone(pid_t Pid) {
    return Pid > 0 && ::kill(Pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of the same target left by saves that were killed: regular
// files named Prefix + pid + "." + random part whose process no longer runs.
void RemoveStaleTemps(const std::string& Dir, const std::string& Prefix) {
    DIR* d = ::opendir(Dir.c_str());
    if (d == nullptr) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() <= Prefix.size() || name.substr(0, Prefix.size()) != Prefix) continue;
        const std::string_view rest = name.substr(Prefix.size());
        const size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos || dot > 10 ||
            rest.size() - dot - 1 != RandomChars)
            continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dot)) {
            if (c < '0' || c > '9') digits = false;
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid == ::getpid() || !ProcessIsGone(pid)) continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            (void)::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

bool WriteAll(int Fd, const char* Data, size_t Count, off_t At) {
    while (Count > 0) {
        const ssize_t n = ::pwrite(Fd, Data, Count, At);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        Data += n;
        Count -= size_t(n);
        At += n;
    }
    return true;
}

// Copies the complete temporary file into the target's own inode (the in-place save).
// Answers 0 or the error number.
int CopyInPlace(int TempFd, const std::string& Target, const struct stat& Old) {
    struct stat temp {};
    if (::fstat(TempFd, &temp) != 0) return errno;
    int fd;
    do fd = ::open(Target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    int error = 0;
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        error = errno;
    } else if (now.st_dev != Old.st_dev || now.st_ino != Old.st_ino) {
        error = EAGAIN;  // replaced by someone else meanwhile
    } else if (temp.st_size > 0) {
        // The space first, so that a full disk fails before the old content is touched.
        const int r = ::posix_fallocate(fd, 0, temp.st_size);
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) error = r;
    }
    std::vector<char> buffer(size_t(1) << 16);
    for (off_t at = 0; error == 0 && at < temp.st_size;) {
        const ssize_t n = ::pread(TempFd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n == 0 ? EIO : errno;
        } else if (!WriteAll(fd, buffer.data(), size_t(n), at)) {
            error = errno;
        } else {
            at += n;
        }
    }
    if (error == 0 && ::ftruncate(fd, temp.st_size) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

void SyncDirectory(const std::string& Dir) {
    const int fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// The temporary file: created, and removed again unless it was renamed over the target.
class TTempFile {
  public:
    ~TTempFile() {
        if (Fd >= 0) ::close(Fd);
        if (!Name.empty()) ::unlink(Name.c_str());
    }
    int Close() {
        const int r = ::close(Fd);
        Fd = -1;
        return r == 0 ? 0 : errno;
    }
    int Fd = -1;
    std::string Name;  // empty once it is no longer ours to remove
};

}  // namespace

void SaveFileSafely(const std::string& FileName, const std::function<void(TStream* Out)>& Produce) {
    if (FileName.empty()) Fail(FileName, "No file name", ENOENT);
    const std::string target = FollowLinks(FileName);
    const std::string base = BaseOf(target);
    if (base.empty() || base == "." || base == "..") FailErrno(FileName, EISDIR);
    const std::string dir = DirOf(target);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) FailErrno(FileName, errno);
    if (exists) {
        if (S_ISDIR(old.st_mode)) FailErrno(FileName, EISDIR);
        if (!S_ISREG(old.st_mode)) Fail(FileName, "It is not a regular file", EINVAL);
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            Fail(FileName, "The file is read-only", EACCES);
    }

    const std::string prefix = TempPrefix(base);
    RemoveStaleTemps(dir, prefix);

    TTempFile temp;
    const mode_t createMode = exists ? (old.st_mode & 0777) : 0666;
    const std::string stem = dir + "/" + prefix + std::to_string(::getpid()) + ".";
    for (int attempt = 0; temp.Fd < 0; ++attempt) {
        const std::string name = stem + RandomPart();
        temp.Fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (temp.Fd >= 0) {
            temp.Name = name;
        } else if (errno != EEXIST && errno != EINTR) {
            FailErrno(FileName, errno);
        } else if (attempt == 100) {
            FailErrno(FileName, EEXIST);
        }
    }

    // Owner, group and mode before any content goes in (the owner first: a change of owner
    // may clear the set-id bits).
    bool ownerKept = true;
    if (exists) {
        if (::fchown(temp.Fd, old.st_uid, old.st_gid) != 0) {
            ownerKept = old.st_uid == ::geteuid();
            (void)::fchown(temp.Fd, uid_t(-1), old.st_gid);
        }
        (void)::fchmod(temp.Fd, old.st_mode & 07777);
    }

    errno = 0;
    try {
        THandleStream out(temp.Fd);
        Produce(&out);
    } catch (const EStreamError& e) {
        const int error = errno != 0 ? errno : EIO;
        Fail(FileName, e.Message(), error);
    }
    if (::fsync(temp.Fd) != 0 && errno != EINVAL) FailErrno(FileName, errno);

    if (exists && (old.st_nlink > 1 || !ownerKept)) {
        if (const int error = CopyInPlace(temp.Fd, target, old)) FailErrno(FileName, error);
        return;  // the temporary file is removed with `temp`
    }
    if (const int error = temp.Close()) FailErrno(FileName, error);
    if (::rename(temp.Name.c_str(), target.c_str()) != 0) FailErrno(FileName, errno);
    temp.Name.clear();
    SyncDirectory(dir);
}

}  // namespace kovo
