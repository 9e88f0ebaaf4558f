// SPDX-License-Identifier: MIT
// Reading the report list's input with bounds (internal to the unit): the sources a
// document or a line import comes from, and a reader that takes them line by line or in
// growing blocks, holding only what the caller still needs.
//
// - Files named by the caller must be regular files: a FIFO would block the program and a
//   device such as /dev/zero never ends, so both are refused before anything is read.
// - Lines are cut while they are read: a caller keeps at most the bytes it asked for and the
//   rest of the line is skipped, so a line of any length costs a fixed amount of memory.
// - A reader pulls only as far as its caller asks and gives back what it pulled beyond, so a
//   stream or an open text file is left right after what was used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "host/runtime/Streams.h"
#include "host/runtime/TextFile.h"

namespace kovo::rlinput {

// Where the bytes come from.
class TSource {
  public:
    virtual ~TSource() = default;
    // Up to Count bytes (at least 1 unless the source has ended); 0 at the end.
    virtual size_t Pull(char* Buffer, size_t Count) = 0;
    // The last Count bytes pulled are read again next time.
    virtual void Unread(size_t Count) = 0;
    // The number of bytes still to come when the source knows it, else 0.
    virtual uint64_t SizeHint() { return 0; }
};

// A regular file opened by name. Raises EInOutError as the text-file routines do when it
// cannot be opened (also for a directory) and "I/O error 5: Not a regular file" for a FIFO,
// a device or a socket; a failed read raises "I/O error 100: Disk read error".
class TFileSource : public TSource {
  public:
    // WholeFile: the reader may take the file in one block (a document is parsed whole
    // anyway); otherwise its size is not told and it is read in small blocks.
    TFileSource(const std::string& FileName, bool WholeFile);
    ~TFileSource() override;
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;
    size_t Pull(char* Buffer, size_t Count) override;
    void Unread(size_t Count) override;
    uint64_t SizeHint() override;

  private:
    int FFd = -1;
    bool FWholeFile;
};

// A stream from its position on.
class TStreamSource : public TSource {
  public:
    explicit TStreamSource(TStream* Stream) : FStream(Stream) {}
    size_t Pull(char* Buffer, size_t Count) override;
    void Unread(size_t Count) override;

  private:
    TStream* FStream;
};

// An open text file. Every pull ends at a line end at the latest, so the file is never read
// beyond the line a caller needs (a file that cannot seek loses nothing).
class TTextFileSource : public TSource {
  public:
    // Raises EInOutError when F is not open for input.
    explicit TTextFileSource(TextFile& F);
    size_t Pull(char* Buffer, size_t Count) override;
    void Unread(size_t Count) override;

  private:
    TextFile& FFile;
    int FLast = EOF;  // the last byte pulled
};

// A window on the bytes of a source: what was pulled and not yet skipped. Over a text held
// in memory (the second constructor) nothing is copied.
class TReader {
  public:
    explicit TReader(TSource& Source) : FSource(&Source) {}
    explicit TReader(std::string_view Text) : FView(Text) {}
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // The bytes from the position on that are at hand (valid until the next Need).
    std::string_view Ahead() const { return FView.substr(FPos); }
    // Makes at least N bytes from the position available unless the source ends first, and
    // answers how many are. Exact pulls no more than that, so nothing need be given back.
    // Raises EOutOfMemory when the bytes cannot be held.
    size_t Need(size_t N, bool Exact = false);
    void Skip(size_t N) {
        FPos += N;
        FConsumed += N;
    }
    // Bytes skipped since the start.
    uint64_t Consumed() const { return FConsumed; }
    // The start of the bytes at hand in a buffer of the reader's own that the caller may
    // change (nullptr over a text in memory).
    char* Mutable() { return FOwn ? FOwn.get() + FPos : nullptr; }
    // Returns the bytes at hand to the source.
    void GiveBack();

    // The next line, without its end, cut to Keep bytes (Cut tells whether it was longer);
    // the position moves past the line end. False when nothing is left.
    bool ReadLine(std::string& Line, size_t Keep, bool* Cut = nullptr);
    // The first Keep bytes of the line at the position, which stays at the line's start.
    std::string_view PeekLine(size_t Keep);
    // Moves past the line at the position and its end (LF, CR LF or a lone CR).
    void SkipLine();
    // The length of the line end at Offset from the position (0 when there is none there).
    size_t LineEndAt(size_t Offset);
    // The offset after the line end of the line that holds Offset (the end of the source
    // when that line has no end).
    size_t AfterLine(size_t Offset);

  private:
    TSource* FSource = nullptr;
    std::unique_ptr<char[]> FOwn;  // the reader's buffer over a source
    size_t FCapacity = 0;
    std::string_view FView;  // the bytes at hand: the buffer's filled part or the text
    size_t FPos = 0;         // the position within FView
    uint64_t FConsumed = 0;
    bool FEnded = false;  // the source has nothing more
};

}  // namespace kovo::rlinput
