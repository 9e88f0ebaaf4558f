// SPDX-License-Identifier: MIT
/// @file
/// The host's exception classes. Every failure the host or the package reports is one of
/// these; Message() is the text a user sees.
#pragma once

#include <exception>
#include <string>

namespace kovo {

/// The root of the host's exceptions: a std::exception carrying a message for the user.
class Exception : public std::exception {
  public:
    /// An exception with the text message.
    explicit Exception(std::string message) : message_(std::move(message)) {}
    /// The text a user sees.
    const std::string& Message() const { return message_; }
    /// Replaces the text (to add context while passing the exception on).
    void SetMessage(std::string m) { message_ = std::move(m); }
    /// The message as a C string, valid while the exception lives.
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

/// Declares the exception class Name derived from Base, with Base's constructors.
#define KOVO_EXCEPTION(Name, Base) \
    class Name : public Base {     \
      public:                      \
        using Base::Base;          \
    };

/// A value that cannot be converted: text that is no number or date, an Assign between
/// classes that do not know each other.
KOVO_EXCEPTION(EConvertError, Exception)
/// An operation the object cannot do in its present state.
KOVO_EXCEPTION(EInvalidOperation, Exception)
/// Memory or a system resource (a bitmap, a window) could not be had.
KOVO_EXCEPTION(EOutOfMemory, Exception)
/// The silent exception: it ends what was being done, and the application's exception
/// handler shows nothing for it.
KOVO_EXCEPTION(EAbort, Exception)
/// A picture that cannot be read or written: unknown format, damaged data.
KOVO_EXCEPTION(EInvalidGraphic, Exception)
/// An index outside a list.
KOVO_EXCEPTION(EListError, Exception)
/// An index outside a string list, or a duplicate refused by a sorted list.
KOVO_EXCEPTION(EStringListError, Exception)
/// A component name that is no identifier or is taken, or an owner loop.
KOVO_EXCEPTION(EComponentError, Exception)
/// A stream failure: bad position or size, no memory to grow.
KOVO_EXCEPTION(EStreamError, Exception)
/// A file that cannot be opened.
KOVO_EXCEPTION(EFOpenError, EStreamError)
/// A file that cannot be created.
KOVO_EXCEPTION(EFCreateError, EStreamError)
/// A stream read that delivered fewer bytes than asked for.
KOVO_EXCEPTION(EReadError, EStreamError)
/// A stream write that took fewer bytes than given.
KOVO_EXCEPTION(EWriteError, EStreamError)
/// The root of the arithmetic errors.
KOVO_EXCEPTION(EMathError, Exception)
/// An invalid floating-point operation: rounding a NaN, or a value out of the 64-bit range.
KOVO_EXCEPTION(EInvalidOp, EMathError)

#undef KOVO_EXCEPTION

/// A failed file operation of the text-file and directory routines.
class EInOutError : public Exception {
  public:
    /// An error with the text message and the I/O result code.
    EInOutError(std::string message, int code = 0)
        : Exception(std::move(message)), ErrorCode(code) {}
    int ErrorCode;  ///< the classic I/O result code (2 file not found, 5 access denied, ...)
};

}  // namespace kovo
