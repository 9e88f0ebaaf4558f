// SPDX-License-Identifier: MIT
#include "host/runtime/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/runtime/Exceptions.h"

namespace kovo {

// ---------------------------------------------------------------------------------------
// TStream

int64_t TStream::Size() {
    // Needs a seekable stream, because Seek raises EStreamError when the system refuses. The
    // position is restored afterwards.
    int64_t pos = Seek(0, soCurrent);
    int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

namespace {

// "Stream read error" or "Stream write error", with the system's reason when a call to the
// system failed (a full disk, a lost device); a stream that simply ended has none.
std::string TransferError(const char* What, int Error) {
    // TransferError("write", ENOSPC) gives "Stream write error: " followed by the system's text
    // for ENOSPC.
    std::string message = std::string("Stream ") + What + " error";
    if (Error != 0) message += std::string(": ") + std::strerror(Error);
    return message;
}

}  // namespace

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    if (Count < 0) throw EReadError(TransferError("read", 0));
    // errno is cleared first. A stream that simply ends leaves it 0, so the message has no reason,
    // while a failing system call inside Read leaves its own number.
    errno = 0;
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(TransferError("read", errno));
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    if (Count < 0) throw EWriteError(TransferError("write", 0));
    errno = 0;
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError(TransferError("write", errno));
}

// Count 0 rewinds Source and copies its whole Size. The buffer is at most 64 KiB, so a Count of
// 100000 moves 65536 and then 34464 bytes. A Source that runs short raises EReadError after the
// earlier chunks have already been written.
int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
    if (Source == nullptr || Count < 0) return 0;
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    int64_t done = 0;
    std::vector<uint8_t> buffer(size_t(std::min<int64_t>(Count, 64 * 1024)));
    while (done < Count) {
        int64_t n = std::min<int64_t>(Count - done, int64_t(buffer.size()));
        Source->ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        done += n;
    }
    return done;
}

// ---------------------------------------------------------------------------------------
// Memory streams

int64_t TCustomMemoryStream::Read(void* Buffer, int64_t Count) {
    int64_t size = Size();
    // A position past the end reads nothing, because Seek allows such positions.
    if (Count <= 0 || FPosition >= size) return 0;
    int64_t n = std::min(Count, size - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    // Only a target before the start is refused. Any position past the end is kept as it is.
    int64_t base = Origin == soBeginning ? 0 : (Origin == soCurrent ? FPosition : Size());
    int64_t target = base + Offset;
    if (target < 0) throw EStreamError("Invalid stream position");
    FPosition = target;
    return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
    // Writes Size bytes from the start and leaves FPosition untouched.
    if (Stream != nullptr) Stream->WriteBuffer(FData.data(), Size());
}

void TCustomMemoryStream::SaveToFile(const std::string& FileName) {
    // fmCreate empties an existing file before the bytes are written.
    TFileStream file(FileName, fmCreate);
    SaveToStream(&file);
}

void TMemoryStream::SetSize(int64_t NewSize) {
    if (NewSize < 0) throw EStreamError("Invalid stream size");
    // vector::resize throws length_error above max_size and bad_alloc when memory runs out. Both
    // are reported as the same stream error.
    try {
        FData.resize(size_t(NewSize));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
    // Keeps the position at most the new size.
    FPosition = std::min(FPosition, NewSize);
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    // A write past the end grows the block, and resize zero-fills the gap. With size 4 and
    // position 10, writing 2 bytes gives size 12 with bytes 4 to 9 zero. The position is saved
    // because SetSize would clamp it to the old size.
    int64_t end = FPosition + Count;
    if (end > Size()) {
        int64_t pos = FPosition;
        SetSize(end);
        FPosition = pos;
    }
    std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
    FPosition = end;
    return Count;
}

void TMemoryStream::Clear() {
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
    if (Stream == nullptr) return;
    // Source is rewound and read in full. ReadBuffer skips the read when count is 0, so an empty
    // source is fine.
    Stream->SetPosition(0);
    int64_t count = Stream->Size();
    SetSize(count);
    Stream->ReadBuffer(FData.data(), count);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
    TFileStream file(FileName, fmOpenRead);
    LoadFromStream(&file);
}

TBytesStream::TBytesStream(std::vector<uint8_t> Bytes) {
    FData = std::move(Bytes);
}

TStringStream::TStringStream(const std::string& AString) {
    FData.assign(AString.begin(), AString.end());
}

std::string TStringStream::DataString() const {
    return std::string(FData.begin(), FData.end());
}

std::string TStringStream::ReadString(int64_t Count) {
    // A position past the end makes the difference negative, which is clamped to 0. With size 5,
    // position 3 and Count 10, 2 bytes are returned.
    int64_t n = std::max<int64_t>(0, std::min(Count, Size() - FPosition));
    std::string s(size_t(n), '\0');
    if (n > 0) Read(s.data(), n);
    return s;
}

void TStringStream::WriteString(const std::string& AString) {
    WriteBuffer(AString.data(), static_cast<int64_t>(AString.size()));
}

// ---------------------------------------------------------------------------------------
// Handle and file streams

int64_t THandleStream::Read(void* Buffer, int64_t Count) {
    int64_t done = 0;
    auto* p = static_cast<uint8_t*>(Buffer);
    while (done < Count) {
        // Each call is capped at 1 GiB. EINTR retries, and end of file or an error stops the loop
        // with the count so far, leaving errno for ReadBuffer.
        ssize_t n = ::read(FHandle, p + done, size_t(std::min<int64_t>(Count - done, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t THandleStream::Write(const void* Buffer, int64_t Count) {
    int64_t done = 0;
    auto* p = static_cast<const uint8_t*>(Buffer);
    while (done < Count) {
        ssize_t n = ::write(FHandle, p + done, size_t(std::min<int64_t>(Count - done, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        // write returning 0 sets no errno, so ENOSPC is supplied here and WriteBuffer can name a
        // reason.
        if (n == 0) errno = ENOSPC;  // the device took nothing: it is full
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t THandleStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int whence = Origin == soBeginning ? SEEK_SET : (Origin == soCurrent ? SEEK_CUR : SEEK_END);
    off_t r = ::lseek(FHandle, off_t(Offset), whence);
    if (r < 0) throw EStreamError("Invalid stream position");
    return int64_t(r);
}

void THandleStream::SetSize(int64_t NewSize) {
    if (NewSize < 0) throw EStreamError("Invalid stream size");
    // ftruncate leaves the file offset alone. A position past the new size is moved back to
    // NewSize to keep the position within the size.
    int64_t pos = Position();
    if (::ftruncate(FHandle, off_t(NewSize)) != 0)
        throw EStreamError(std::string("Stream size could not be set. ") + std::strerror(errno));
    if (pos > NewSize) Seek(NewSize, soBeginning);
}

namespace {

int OpenFile(const std::string& FileName, uint16_t Mode, int& Error) {
    int flags = O_CLOEXEC;
    // fmCreate fills the whole high byte. Otherwise the share bits are ignored and the low two
    // bits choose the access, with the unused value 3 opening read-only.
    if ((Mode & 0xFF00) == fmCreate) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        switch (Mode & 3) {
            case fmOpenWrite:
                flags |= O_WRONLY;
                break;
            case fmOpenReadWrite:
                flags |= O_RDWR;
                break;
            default:
                flags |= O_RDONLY;
                break;
        }
    }
    int fd;
    // The 0666 mode matters only with O_CREAT and is reduced by the umask.
    do fd = ::open(FileName.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Error = errno;
        return -1;
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so it is caught here and reported as EISDIR.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Error = EISDIR;
        return -1;
    }
    return fd;
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode)
    : THandleStream(-1), FFileName(FileName) {
    int error = 0;
    FHandle = OpenFile(FileName, Mode, error);
    if (FHandle >= 0) return;
    std::string reason = std::strerror(error);
    // The exception type and wording depend on whether the mode was fmCreate.
    if ((Mode & 0xFF00) == fmCreate)
        throw EFCreateError("Cannot create file \"" + FileName + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + reason);
}

TFileStream::~TFileStream() {
    // The descriptor is closed here because THandleStream itself never closes one.
    if (FHandle >= 0) ::close(FHandle);
}

}  // namespace kovo
