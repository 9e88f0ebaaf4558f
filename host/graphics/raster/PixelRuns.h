// SPDX-License-Identifier: MIT
// Internal to the canvas: pixel runs at the speed of memory, for the fills, block copies and
// pen modes of the raster primitives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "host/graphics/Surface.h"

namespace kovo {

// Pixel runs at the speed of memory. The compiler does not vectorise a fill or a masked copy
// whose length is known only at run time, so a row is filled by the C library's wide-char
// fill (a 32-bit unit where wchar_t has that size) and the other loops below work on groups
// of four pixels through the compiler's vector types.
inline void FillPixels(TPixel* d, size_t n, TPixel p) {
    if constexpr (sizeof(wchar_t) == sizeof(TPixel)) {
        wchar_t w;
        std::memcpy(&w, &p, sizeof w);
        std::wmemset(reinterpret_cast<wchar_t*>(d), w, n);
    } else {
        std::fill_n(d, n, p);
    }
}

// Copies n pixels (the runs may not overlap).
inline void CopyPixels(TPixel* d, const TPixel* s, size_t n) {
    std::memcpy(d, s, n * sizeof(TPixel));
}

namespace pixelrun {
typedef TPixel TPixel4 __attribute__((vector_size(16)));
inline TPixel4 Load(const TPixel* s) {
    TPixel4 v;
    std::memcpy(&v, s, sizeof v);
    return v;
}
inline void Store(TPixel* d, TPixel4 v) {
    std::memcpy(d, &v, sizeof v);
}
}  // namespace pixelrun

// Copies n pixels keeping only the colour bits (0x00FFFFFF of each).
inline void CopyPixelsMasked(TPixel* d, const TPixel* s, size_t n) {
    using namespace pixelrun;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) Store(d + i, Load(s + i) & 0x00FFFFFF);
    for (; i < n; ++i) d[i] = s[i] & 0x00FFFFFF;
}

// Sets every pixel d of the run to (d & ones) | (~d & zeros): the result of any bitwise
// combination of a fixed pixel with the destination, given as what it yields where the
// destination's bit is 1 (ones) and where it is 0 (zeros).
inline void CombinePixels(TPixel* d, size_t n, TPixel ones, TPixel zeros) {
    using namespace pixelrun;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const TPixel4 v = Load(d + i);
        Store(d + i, (v & ones) | (~v & zeros));
    }
    for (; i < n; ++i) d[i] = (d[i] & ones) | (~d[i] & zeros);
}

}  // namespace kovo
