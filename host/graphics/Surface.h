// SPDX-License-Identifier: MIT
/// @file
/// TSurface: a plain 32-bit pixel buffer that canvases draw into. A form's frame buffer, a
/// bitmap's pixels and a parentless control's own picture are all surfaces.
#pragma once

#include <cstdint>
#include <cwchar>
#include <vector>

#include "host/graphics/Colors.h"
#include "host/runtime/Types.h"

namespace kovo {

/// One pixel is 0x00RRGGBB (the byte order of the screen formats), not a TColor.
using TPixel = uint32_t;

/// The pixel of an explicit colour (0x00BBGGRR to 0x00RRGGBB); system colours are not
/// resolved (see ToPixel).
constexpr TPixel ColorToPixel(TColor rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
/// The pixel of any colour; system colours are resolved first.
inline TPixel ToPixel(TColor color) {
    return ColorToPixel(ColorToRGB(color));
}
/// The explicit colour of a pixel (0x00RRGGBB to 0x00BBGGRR).
constexpr TColor PixelToColor(TPixel p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

/// A plain buffer of width x height pixels, row after row from the top.
class TSurface {
  public:
    /// An empty surface (0 x 0).
    TSurface() = default;
    /// A surface of the size filled with fill (white by default); see Resize.
    TSurface(int width, int height, TPixel fill = 0xFFFFFF) { Resize(width, height, fill); }

    /// The width in pixels.
    int Width() const { return width_; }
    /// The height in pixels.
    int Height() const { return height_; }
    /// The rectangle (0, 0, Width, Height).
    TRect Bounds() const { return TRect{0, 0, width_, height_}; }

    /// Resizes to width x height, filled with fill (negative sizes count as 0, and a zero side
    /// makes both 0); the content is lost.
    void Resize(int width, int height, TPixel fill = 0xFFFFFF) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        if (width_ == 0 || height_ == 0) width_ = height_ = 0;
        // Cleared to zero first (the library's memset) and then filled by the
        // wide-char fill: both run at memory speed, where filling the vector by value is
        // a loop of single stores.
        const size_t n = size_t(width_) * size_t(height_);
        pixels_.clear();
        pixels_.resize(n);
        if (fill == 0) return;
        static_assert(sizeof(wchar_t) == sizeof(TPixel));
        std::wmemset(reinterpret_cast<wchar_t*>(pixels_.data()), wchar_t(fill), n);
    }

    /// The pixels of row y (0 = top); y is not checked.
    TPixel* Row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    /// The pixels of row y, read-only; y is not checked.
    const TPixel* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    /// All pixels, row after row.
    TPixel* Data() { return pixels_.data(); }
    /// All pixels, read-only.
    const TPixel* Data() const { return pixels_.data(); }

    /// True when (x, y) is a pixel of the surface.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /// The pixel at (x, y); 0 outside the surface.
    TPixel Get(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
    /// Writes the pixel at (x, y); ignored outside the surface.
    void Set(int x, int y, TPixel p) {
        if (Contains(x, y)) Row(y)[x] = p;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TPixel> pixels_;
};

}  // namespace kovo
