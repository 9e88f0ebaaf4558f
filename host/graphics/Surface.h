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
constexpr TPixel ColorToPixel(TColor Rgb) {
    return ((Rgb & 0xFF) << 16) | (Rgb & 0xFF00) | ((Rgb >> 16) & 0xFF);
}
/// The pixel of any colour; system colours are resolved first.
inline TPixel ToPixel(TColor Color) {
    return ColorToPixel(ColorToRGB(Color));
}
/// The explicit colour of a pixel (0x00RRGGBB to 0x00BBGGRR).
constexpr TColor PixelToColor(TPixel P) {
    return ((P & 0xFF) << 16) | (P & 0xFF00) | ((P >> 16) & 0xFF);
}

/// A plain buffer of width x height pixels, row after row from the top.
class TSurface {
  public:
    /// An empty surface (0 x 0).
    TSurface() = default;
    /// A surface of the size filled with Fill (white by default); see Resize.
    TSurface(int AWidth, int AHeight, TPixel Fill = 0xFFFFFF) { Resize(AWidth, AHeight, Fill); }

    /// The width in pixels.
    int Width() const { return FWidth; }
    /// The height in pixels.
    int Height() const { return FHeight; }
    /// The rectangle (0, 0, Width, Height).
    TRect Bounds() const { return TRect{0, 0, FWidth, FHeight}; }

    /// Resizes to AWidth x AHeight, filled with Fill (negative sizes count as 0, and a zero side
    /// makes both 0); the content is lost.
    void Resize(int AWidth, int AHeight, TPixel Fill = 0xFFFFFF) {
        FWidth = AWidth > 0 ? AWidth : 0;
        FHeight = AHeight > 0 ? AHeight : 0;
        if (FWidth == 0 || FHeight == 0) FWidth = FHeight = 0;
        // Cleared to zero first (the library's memset) and then filled by the
        // wide-char fill: both run at memory speed, where filling the vector by value is
        // a loop of single stores.
        const size_t n = size_t(FWidth) * size_t(FHeight);
        FPixels.clear();
        FPixels.resize(n);
        if (Fill == 0) return;
        static_assert(sizeof(wchar_t) == sizeof(TPixel));
        std::wmemset(reinterpret_cast<wchar_t*>(FPixels.data()), wchar_t(Fill), n);
    }

    /// The pixels of row Y (0 = top); Y is not checked.
    TPixel* Row(int Y) { return FPixels.data() + size_t(Y) * size_t(FWidth); }
    /// The pixels of row Y, read-only; Y is not checked.
    const TPixel* Row(int Y) const { return FPixels.data() + size_t(Y) * size_t(FWidth); }
    /// All pixels, row after row.
    TPixel* Data() { return FPixels.data(); }
    /// All pixels, read-only.
    const TPixel* Data() const { return FPixels.data(); }

    /// True when (X, Y) is a pixel of the surface.
    bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }
    /// The pixel at (X, Y); 0 outside the surface.
    TPixel Get(int X, int Y) const { return Contains(X, Y) ? Row(Y)[X] : 0; }
    /// Writes the pixel at (X, Y); ignored outside the surface.
    void Set(int X, int Y, TPixel P) {
        if (Contains(X, Y)) Row(Y)[X] = P;
    }

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TPixel> FPixels;
};

}  // namespace kovo
