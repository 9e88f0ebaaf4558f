// SPDX-License-Identifier: MIT
/// @file
/// Saving a file so that no failure, crash or kill can leave it half written.
///
/// SaveFileSafely(FileName, Produce) lets Produce write the whole new content into a
/// temporary file beside the target and puts it in the target's place only when everything
/// was written and flushed to the disk. How it treats what is already there:
///
/// - A symbolic link is followed (link by link, at most 40) and the file it leads to is
///   saved; the link stays a link. A dangling link creates its target.
/// - A directory, a FIFO, a device or a socket is refused: only regular files are replaced.
/// - A read-only file is refused: one the process may not write, and one that nobody may
///   write (no write permission bit at all), even when the process could override that.
/// - The replacement has the old file's mode and, where the process may set it, its owner
///   and group. A file with several names (hard links) and a file whose owner the process
///   cannot give to the replacement are rewritten in place instead of replaced, so every
///   name and the owner stay: the new content is first complete and on the disk in the
///   temporary file and the space for it is reserved, so only a crash during the final copy
///   can leave such a file partly rewritten (the temporary file then still holds the whole
///   new content).
/// - A new file gets the usual mode (0666 less the umask).
///
/// The temporary file is `.<name>.~<hash>.<pid>.<random>` in the target's directory: made
/// by exclusive creation (O_EXCL | O_NOFOLLOW, so nothing planted at the name is written
/// through), with the old file's permissions from the start (never readable by more people
/// than the old file), its name cut so that it stays within 255 bytes however long the
/// target's name is. \<hash\> identifies the target's full name; a temporary file of the same
/// target whose process is gone was left by a killed save and is removed by the next save.
#pragma once

#include <functional>
#include <string>

#include "host/runtime/Exceptions.h"

namespace kovo {

class TStream;

/// A save that was refused or failed. The message is `Cannot create file "<FileName>".
/// <reason>`; ErrorCode is the system's error number behind it (EACCES for a read-only file,
/// EISDIR for a directory, EINVAL for another kind of file that is not a regular one).
class ESafeSaveError : public EFCreateError {
  public:
    /// An error with the message and the system's error number.
    ESafeSaveError(std::string Message, int AErrorCode)
        : EFCreateError(std::move(Message)), ErrorCode(AErrorCode) {}
    int ErrorCode;  ///< the system's error number (errno value)
};

/// Writes FileName through Produce as described above. Produce writes the content to Out
/// (positioned at 0); a stream error it raises becomes an ESafeSaveError naming the file,
/// any other exception passes through unchanged. On any failure the target is left as it
/// was and the temporary file is removed.
void SaveFileSafely(const std::string& FileName, const std::function<void(TStream* Out)>& Produce);

}  // namespace kovo
