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
inline void FillPixels(TPixel* D, size_t N, TPixel P) {
    if constexpr (sizeof(wchar_t) == sizeof(TPixel)) {
        wchar_t w;
        std::memcpy(&w, &P, sizeof w);
        std::wmemset(reinterpret_cast<wchar_t*>(D), w, N);
    } else {
        std::fill_n(D, N, P);
    }
}

// Copies N pixels (the runs may not overlap).
inline void CopyPixels(TPixel* D, const TPixel* S, size_t N) {
    std::memcpy(D, S, N * sizeof(TPixel));
}

namespace pixelrun {
typedef TPixel TPixel4 __attribute__((vector_size(16)));
inline TPixel4 Load(const TPixel* S) {
    TPixel4 v;
    std::memcpy(&v, S, sizeof v);
    return v;
}
inline void Store(TPixel* D, TPixel4 V) {
    std::memcpy(D, &V, sizeof V);
}
}  // namespace pixelrun

// Copies N pixels keeping only the colour bits (0x00FFFFFF of each).
inline void CopyPixelsMasked(TPixel* D, const TPixel* S, size_t N) {
    using namespace pixelrun;
    size_t i = 0;
    for (; i + 4 <= N; i += 4) Store(D + i, Load(S + i) & 0x00FFFFFF);
    for (; i < N; ++i) D[i] = S[i] & 0x00FFFFFF;
}

// Sets every pixel d of the run to (d & Ones) | (~d & Zeros): the result of any bitwise
// combination of a fixed pixel with the destination, given as what it yields where the
// destination's bit is 1 (Ones) and where it is 0 (Zeros).
inline void CombinePixels(TPixel* D, size_t N, TPixel Ones, TPixel Zeros) {
    using namespace pixelrun;
    size_t i = 0;
    for (; i + 4 <= N; i += 4) {
        const TPixel4 v = Load(D + i);
        Store(D + i, (v & Ones) | (~v & Zeros));
    }
    for (; i < N; ++i) D[i] = (D[i] & Ones) | (~D[i] & Zeros);
}

}  // namespace kovo
