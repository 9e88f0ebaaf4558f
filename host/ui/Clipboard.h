// SPDX-License-Identifier: MIT
/// @file
/// The clipboard: text through the backend (the desktop's clipboard under SDL2, memory when
/// headless) and a picture kept by the host, so that "only a picture on the clipboard" can
/// happen and be told apart from text.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/Object.h"

namespace kovo {

class TBitmap;

constexpr uint16_t CF_TEXT = 1;          ///< Text.
constexpr uint16_t CF_BITMAP = 2;        ///< A picture.
constexpr uint16_t CF_UNICODETEXT = 13;  ///< Text (the same as CF_TEXT: all text is UTF-8).
constexpr uint16_t CF_PICTURE = 0xC000;  ///< The host's format for any picture.

/// The clipboard: holds either text or a picture. Use the one instance, Clipboard().
class TClipboard : public TPersistent {
  public:
    /// An empty clipboard.
    TClipboard();
    ~TClipboard() override;

    /// The text on the clipboard (UTF-8); empty while a picture is on it.
    std::string AsText() const;
    /// Puts Value on the clipboard in place of what was there.
    void SetAsText(const std::string& Value);
    /// True when the clipboard holds Format: CF_TEXT or CF_UNICODETEXT for text, CF_BITMAP or
    /// CF_PICTURE for a picture; false for other formats.
    bool HasFormat(uint16_t Format) const;
    /// Empties the clipboard.
    void Clear();
    /// With a TBitmap, puts a copy of the picture on the clipboard in place of the text.
    /// Other sources raise EConvertError (TPersistent's rule).
    void Assign(TPersistent* Source) override;
    /// The picture on the clipboard, nullptr when there is none.
    const TBitmap* Picture() const { return FPicture.get(); }

  private:
    std::unique_ptr<TBitmap> FPicture;
};

/// The program's clipboard.
TClipboard* Clipboard();

}  // namespace kovo
