// SPDX-License-Identifier: MIT
/// @file
/// Streams: a sequence of bytes with a position. Memory, file, string and byte streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/runtime/Object.h"

namespace kovo {

/// Where a Seek offset counts from: soBeginning the start, soCurrent the position,
/// soEnd the end of the stream.
enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

/// A sequence of bytes with a position: the common interface of the streams.
class TStream : public TObject {
  public:
    /// A stream; derived classes hold the bytes.
    TStream() = default;
    /// Streams are not copied.
    TStream(const TStream&) = delete;
    /// Streams are not copied.
    TStream& operator=(const TStream&) = delete;

    /// Read and Write move up to Count bytes and return how many they moved.
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    /// Writes up to Count bytes at the position and moves past them.
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    /// The new position. Seeking before the start raises EStreamError; seeking past the end
    /// is allowed (a write there fills the gap with zero bytes).
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    /// The position, in bytes from the start.
    int64_t Position() { return Seek(0, soCurrent); }
    /// Moves to byte Pos from the start (see Seek).
    void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
    /// The length in bytes (found by seeking to the end and back).
    virtual int64_t Size();
    /// Grows (with zero bytes) or cuts the stream; the position is kept, at most the size.
    virtual void SetSize(int64_t NewSize) = 0;

    /// Exactly Count bytes or EReadError "Stream read error" / EWriteError
    /// "Stream write error".
    void ReadBuffer(void* Buffer, int64_t Count);
    /// Writes exactly Count bytes or raises EWriteError (see ReadBuffer).
    void WriteBuffer(const void* Buffer, int64_t Count);
    /// Copies Count bytes from Source's position (Count 0: all of Source from its start);
    /// returns the number copied. EReadError when Source has fewer.
    int64_t CopyFrom(TStream* Source, int64_t Count);
};

/// A stream over a block of memory that it owns.
class TCustomMemoryStream : public TStream {
  public:
    /// Copies up to Count bytes from the position; fewer at the end.
    int64_t Read(void* Buffer, int64_t Count) override;
    /// Moves the position (see TStream::Seek); returns the new one.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    /// The number of bytes held.
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    /// The bytes, valid until the next change of the size.
    void* Memory() { return FData.data(); }
    /// The bytes, read-only.
    const void* Memory() const { return FData.data(); }
    /// Writes all the bytes to Stream, whatever the position.
    void SaveToStream(TStream* Stream);
    /// Raises EFCreateError when the file cannot be created.
    void SaveToFile(const std::string& FileName);

  protected:
    std::vector<uint8_t> FData;  ///< the bytes
    int64_t FPosition = 0;       ///< the position; may lie past the end
};

/// A memory stream that can be written and grown.
class TMemoryStream : public TCustomMemoryStream {
  public:
    /// Writes at the position, growing the block (zero-filling a gap); returns Count.
    int64_t Write(const void* Buffer, int64_t Count) override;
    /// A size the memory cannot hold raises EStreamError "Out of memory while expanding
    /// memory stream"; a negative size raises EStreamError "Invalid stream size".
    void SetSize(int64_t NewSize) override;
    /// Empties the stream and rewinds.
    void Clear();
    /// Replaces the contents with the whole of Stream (from its start) and rewinds.
    void LoadFromStream(TStream* Stream);
    /// Raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& FileName);
};

/// A memory stream over a byte vector, which it copies.
class TBytesStream : public TMemoryStream {
  public:
    /// An empty stream.
    TBytesStream() = default;
    /// A stream holding Bytes, positioned at the start.
    explicit TBytesStream(std::vector<uint8_t> Bytes);
    /// The bytes held.
    const std::vector<uint8_t>& Bytes() const { return FData; }
};

/// A memory stream over a string of bytes.
class TStringStream : public TMemoryStream {
  public:
    /// An empty stream.
    TStringStream() = default;
    /// A stream holding the bytes of AString, positioned at the start.
    explicit TStringStream(const std::string& AString);
    /// All the bytes as a string.
    std::string DataString() const;
    /// Up to Count bytes from the position.
    std::string ReadString(int64_t Count);
    /// Writes the bytes of AString at the position.
    void WriteString(const std::string& AString);
};

/// File modes: one access mode, optionally or-ed with a share mode (accepted for
/// compatibility; files are not locked).
constexpr uint16_t fmOpenRead = 0x0000;        ///< open for reading
constexpr uint16_t fmOpenWrite = 0x0001;       ///< open for writing
constexpr uint16_t fmOpenReadWrite = 0x0002;   ///< open for reading and writing
constexpr uint16_t fmShareCompat = 0x0000;     ///< share mode, ignored
constexpr uint16_t fmShareExclusive = 0x0010;  ///< share mode, ignored
constexpr uint16_t fmShareDenyWrite = 0x0020;  ///< share mode, ignored
constexpr uint16_t fmShareDenyRead = 0x0030;   ///< share mode, ignored
constexpr uint16_t fmShareDenyNone = 0x0040;   ///< share mode, ignored
/// Creates the file (or empties an existing one) for reading and writing.
constexpr uint16_t fmCreate = 0xFF00;

/// A stream over an open file descriptor, which it does not close.
class THandleStream : public TStream {
  public:
    /// A stream over the descriptor AHandle.
    explicit THandleStream(int AHandle) : FHandle(AHandle) {}
    /// Reads up to Count bytes; fewer at the end of the file.
    int64_t Read(void* Buffer, int64_t Count) override;
    /// Writes up to Count bytes; fewer when the device refuses more.
    int64_t Write(const void* Buffer, int64_t Count) override;
    /// Moves the file position; before the start raises EStreamError.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    /// Cuts or grows the file; raises EStreamError when that fails or NewSize is negative.
    void SetSize(int64_t NewSize) override;
    /// The file descriptor.
    int Handle() const { return FHandle; }

  protected:
    int FHandle;  ///< the file descriptor
};

/// A stream over a named file, which it opens and closes.
class TFileStream : public THandleStream {
  public:
    /// Raises EFCreateError "Cannot create file \"<path>\". <reason>" (fmCreate) or
    /// EFOpenError "Cannot open file \"<path>\". <reason>". A directory cannot be opened.
    TFileStream(const std::string& FileName, uint16_t Mode);
    /// Closes the file.
    ~TFileStream() override;
    /// The file's name as given.
    const std::string& FileName() const { return FFileName; }

  private:
    std::string FFileName;
};

}  // namespace kovo
