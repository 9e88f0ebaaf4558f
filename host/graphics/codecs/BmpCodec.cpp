// SPDX-License-Identifier: MIT
// The BMP reader and writer, and the row conversions every codec shares.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/runtime/Exceptions.h"
#include "host/graphics/codecs/ImageCodecs.h"

namespace kovo {

namespace {

// Values of the header's compression field.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

// Header sizes that have names here; ReadHeader also accepts the 52, 56, 108 and 124-byte
// info-header variants.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kOs2HeaderSize = 64;

// Every decoding error surfaces as EInvalidGraphic carrying the reason text.
[[noreturn]] void Fail(const std::string& Reason) {
    throw EInvalidGraphic(Reason);
}

// Little-endian reads at offsets the caller has checked.
uint16_t U16(const uint8_t* P) {
    return uint16_t(P[0] | (P[1] << 8));
}
uint32_t U32(const uint8_t* P) {
    return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24);
}
int32_t I32(const uint8_t* P) {
    // The bits are reinterpreted, so a stored 0xFFFFFFFF reads as -1; this is how a negative,
    // top-down height arrives.
    return int32_t(U32(P));
}
void Put16(uint8_t* P, uint32_t V) {
    P[0] = uint8_t(V);
    P[1] = uint8_t(V >> 8);
}
void Put32(uint8_t* P, uint32_t V) {
    for (int i = 0; i < 4; ++i) P[i] = uint8_t(V >> (8 * i));
}

// Whether [offset, offset + length) lies inside a buffer of `size` bytes.
bool Fits(size_t Size, uint64_t Offset, uint64_t Length) {
    // Written with a subtraction so that Offset + Length cannot wrap; Offset <= Size is tested
    // first so Size - Offset cannot wrap either. For example, Size 100, Offset 90, Length 20 fails
    // because 20 > 10.
    return Offset <= Size && Length <= Size - Offset;
}

// One colour channel of a bit-field pixel: the mask's position and width, scaled to 8 bits.
struct TChannel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // shift is the position of the lowest set bit, and bits counts from there up to the highest
    // set bit, gaps included; mask 0x07E0 gives shift 5 and bits 6.
    explicit TChannel(uint32_t M) : mask(M) {
        if (M == 0) return;
        while (((M >> shift) & 1) == 0) ++shift;
        uint32_t v = M >> shift;
        while (bits < 32 && (v >> bits) != 0) ++bits;
    }
    uint8_t Get(uint32_t Pixel) const {
        if (bits == 0) return 0;
        uint64_t v = (Pixel & mask) >> shift;
        // Channels of 8 bits or more keep their top 8 bits; narrower ones are scaled with
        // rounding, so a 5-bit 31 gives (31 * 255 + 15) / 31 = 255 and 16 gives 132.
        if (bits >= 8) return uint8_t(v >> (bits - 8));
        uint64_t max = (uint64_t{1} << bits) - 1;
        return uint8_t((v * 255 + max / 2) / max);
    }
};

// For 4 bits, even X goes to the high nibble and odd X to the low one; any depth other than 4 or 8
// writes nothing.
void SetIndex(uint8_t* Row, int Bits, int X, uint8_t Value) {
    switch (Bits) {
        case 8:
            Row[X] = Value;
            break;
        case 4: {
            uint8_t& b = Row[X >> 1];
            if (X & 1)
                b = uint8_t((b & 0xF0) | (Value & 0x0F));
            else
                b = uint8_t((b & 0x0F) | (Value << 4));
            break;
        }
    }
}

// Decodes RLE8 or RLE4 data into top-down rows. Runs past the right edge are clipped; a
// delta or end-of-line that leaves the picture ends decoding. The data must reach the
// end-of-bitmap mark, unless it ends exactly after the last pixel.
void DecodeRle(const uint8_t* Data, size_t Size, TImageData& Image) {
    const int bits = Image.Bits;
    const size_t stride = ImageRowBytes(Image.Width, bits);
    const int64_t w = Image.Width, h = Image.Height;
    // Rows are stored top-down in Image.Rows, so row y from the bottom lands at index h - 1 - y.
    int64_t x = 0, y = 0;  // y counts rows from the bottom
    size_t pos = 0;
    auto put = [&](int64_t px, uint8_t value) {
        // Pixels past the right edge or above the top are dropped rather than failing.
        if (px < w && y < h)
            SetIndex(Image.Rows.data() + size_t(h - 1 - y) * stride, bits, int(px), value);
    };
    for (;;) {
        // A delta or end-of-line that moves y past the top ends decoding without error.
        if (y >= h) return;
        if (pos == Size) {
            // Running out of data is accepted only when the last row is filled up to the width.
            if (y == h - 1 && x >= w) return;
            Fail("RLE data ends before the end-of-bitmap mark");
        }
        if (Size - pos < 2) Fail("RLE data ends inside a record");
        const uint8_t count = Data[pos], code = Data[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count && x + i < w; ++i) {
                // RLE4 alternates the high and low nibble of code; count 5 with code 0x12 gives 1,
                // 2, 1, 2, 1.
                uint8_t v = bits == 8 ? code : uint8_t((i & 1) ? (code & 0x0F) : (code >> 4));
                put(x + i, v);
            }
            // x is clamped to w, so further runs on the same line write nothing until an
            // end-of-line.
            x = std::min<int64_t>(x + count, w);
            continue;
        }
        switch (code) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return;
            case 2:  // delta
                if (Size - pos < 2) Fail("RLE delta record ends early");
                // The delta moves right by its first byte and up by its second, since y counts
                // from the bottom.
                x = std::min<int64_t>(x + Data[pos], w);
                y += Data[pos + 1];
                pos += 2;
                break;
            default: {  // absolute run of `code` pixels, padded to a 16-bit boundary
                // RLE4 packs two pixels per byte; code 5 takes 3 bytes, padded to 4.
                size_t bytes = bits == 8 ? code : (size_t(code) + 1) / 2;
                size_t padded = (bytes + 1) & ~size_t{1};
                if (Size - pos < padded) Fail("RLE absolute run ends early");
                for (int i = 0; i < code && x + i < w; ++i) {
                    uint8_t v = bits == 8 ? Data[pos + i]
                                          : uint8_t((i & 1) ? (Data[pos + i / 2] & 0x0F)
                                                            : (Data[pos + i / 2] >> 4));
                    put(x + i, v);
                }
                x = std::min<int64_t>(x + code, w);
                pos += padded;
                break;
            }
        }
    }
}

// What the header says, in one place.
struct TBmpHeader {
    size_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: top-down
    int bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t imageSize = 0;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool core = false;                 // 3-byte palette entries
    size_t masksSize = 0;              // bytes of masks stored after a 40-byte header
};

TBmpHeader ReadHeader(const uint8_t* Data, size_t Size) {
    // 18 bytes cover the signature, the rest of the file header and the 4-byte header-size field.
    if (Size < kFileHeaderSize + 4) Fail("the file is too short");
    if (Data[0] != 'B' || Data[1] != 'M') Fail("no BMP signature");
    TBmpHeader h;
    h.headerSize = U32(Data + 14);
    const size_t hs = h.headerSize;
    if (hs != kCoreHeaderSize && hs != kInfoHeaderSize && hs != 52 && hs != 56 &&
        hs != kOs2HeaderSize && hs != 108 && hs != 124)
        Fail("unsupported header size " + std::to_string(hs));
    if (!Fits(Size, kFileHeaderSize, hs)) Fail("the header is cut off");
    const uint8_t* p = Data + kFileHeaderSize;
    // The 12-byte core header has 16-bit unsigned sizes, so it can be neither top-down nor
    // compressed.
    if (hs == kCoreHeaderSize) {
        h.core = true;
        h.width = U16(p + 4);
        h.height = U16(p + 6);
        h.bitCount = U16(p + 10);
        return h;
    }
    h.width = I32(p + 4);
    h.height = I32(p + 8);
    h.bitCount = U16(p + 14);
    h.compression = U32(p + 16);
    h.imageSize = U32(p + 20);
    h.colorsUsed = U32(p + 32);
    // The 64-byte OS/2 header accepts only uncompressed and RLE compression.
    if (hs == kOs2HeaderSize && h.compression > BI_RLE4)
        Fail("unsupported OS/2 compression " + std::to_string(h.compression));
    if (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) {
        const uint8_t* m = nullptr;
        size_t count = h.compression == BI_ALPHABITFIELDS ? 4 : 3;
        // Headers of 52 bytes or more (other than OS/2) hold the masks at offset 40, with alpha
        // from 56 bytes on. Otherwise the masks follow the header, and masksSize moves the palette
        // past them.
        if (hs >= 52 && hs != kOs2HeaderSize) {
            m = p + 40;
            if (hs >= 56) count = 4;
        } else {
            h.masksSize = count * 4;
            if (!Fits(Size, kFileHeaderSize + hs, h.masksSize)) Fail("the bit masks are cut off");
            m = p + hs;
        }
        for (size_t i = 0; i < count; ++i) h.masks[i] = U32(m + 4 * i);
    }
    return h;
}

}  // namespace

// Rows are padded to whole 4-byte words, and 15 bits are stored as 16. Width 3 at 24 bits gives
// (72 + 31) / 32 * 4 = 12 bytes; width 10 at 1 bit gives 4.
size_t ImageRowBytes(int Width, int Bits) {
    if (Width <= 0) return 0;
    const uint64_t b = Bits == 15 ? 16 : uint64_t(Bits);
    return size_t((uint64_t(Width) * b + 31) / 32 * 4);
}

bool LooksLikeBmp(const uint8_t* Data, size_t Size) {
    // Only the two signature bytes are checked; ReadHeader does the rest.
    return Size >= 2 && Data[0] == 'B' && Data[1] == 'M';
}

void RowToPixels(const uint8_t* Row, int Width, int Bits, const std::vector<TPixel>& Palette,
                 TPixel* Out) {
    // An index past the palette gives black instead of reading out of range.
    auto lookup = [&](unsigned i) -> TPixel { return i < Palette.size() ? Palette[i] : 0; };
    switch (Bits) {
        case 1:
            // One-bit pixels are taken from the most significant bit first.
            for (int x = 0; x < Width; ++x) Out[x] = lookup((Row[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < Width; ++x)
                Out[x] = lookup((x & 1) ? (Row[x >> 1] & 0x0F) : (Row[x >> 1] >> 4));
            break;
        case 8:
            for (int x = 0; x < Width; ++x) Out[x] = lookup(Row[x]);
            break;
        case 15:
            for (int x = 0; x < Width; ++x) {
                unsigned v = U16(Row + 2 * x);
                unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Five-bit channels widen by repeating their top bits, so 0 maps to 0 and 31 to
                // 255.
                Out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) |
                         ((b << 3) | (b >> 2));
            }
            break;
        case 16:
            for (int x = 0; x < Width; ++x) {
                unsigned v = U16(Row + 2 * x);
                unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
                Out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
                         ((b << 3) | (b >> 2));
            }
            break;
        case 24:
            for (int x = 0; x < Width; ++x) {
                const uint8_t* s = Row + 3 * x;
                Out[x] = (TPixel(s[2]) << 16) | (TPixel(s[1]) << 8) | s[0];
            }
            break;
        case 32:
            for (int x = 0; x < Width; ++x) {
                const uint8_t* s = Row + 4 * x;
                // The fourth byte of a 32-bit pixel is ignored.
                Out[x] = (TPixel(s[2]) << 16) | (TPixel(s[1]) << 8) | s[0];
            }
            break;
    }
}

TImageData DecodeBmp(const uint8_t* Data, size_t Size) {
    const TBmpHeader h = ReadHeader(Data, Size);
    const uint32_t offBits = U32(Data + 10);

    if (h.width <= 0) Fail("the width is not positive");
    if (h.height == 0) Fail("the height is 0");
    const bool topDown = h.height < 0;
    // Height is held as int64_t, so negating even the smallest int32_t does not overflow.
    const int64_t height = topDown ? -h.height : h.height;
    // The size limits are checked before any buffer is allocated.
    if (h.width > kMaxImageSide || height > kMaxImageSide ||
        uint64_t(h.width) * uint64_t(height) > kMaxImagePixels)
        Fail("the picture is too large (" + std::to_string(h.width) + " x " +
             std::to_string(height) + ")");

    const int bpp = h.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Fail("unsupported bit count " + std::to_string(bpp));
    const uint32_t c = h.compression;
    const bool rle = c == BI_RLE8 || c == BI_RLE4;
    const bool fields = c == BI_BITFIELDS || c == BI_ALPHABITFIELDS;
    // RLE8 needs 8 bits, RLE4 needs 4, and bit fields need 16 or 32; uncompressed data takes any
    // accepted depth.
    if (!(c == BI_RGB || (c == BI_RLE8 && bpp == 8) || (c == BI_RLE4 && bpp == 4) ||
          (fields && (bpp == 16 || bpp == 32))))
        Fail("unsupported compression " + std::to_string(c) + " for " + std::to_string(bpp) +
             " bits");
    if (rle && topDown) Fail("a compressed picture cannot be top-down");

    TImageData image;
    image.Width = int(h.width);
    image.Height = int(height);

    // The palette follows the header (and the masks); unused entries are black.
    const size_t paletteOffset = kFileHeaderSize + h.headerSize + h.masksSize;
    size_t paletteBytes = 0;
    if (bpp <= 8) {
        const uint32_t full = 1u << bpp;
        // A colour count of 0, or one above 2^bpp, means the full palette. For 8 bits with
        // colorsUsed 16, 16 entries are read and the other 240 stay black.
        uint32_t count = h.colorsUsed == 0 || h.colorsUsed > full ? full : h.colorsUsed;
        // Core palette entries are 3 bytes (B, G, R); others are 4, with the fourth byte unused.
        const size_t entry = h.core ? 3 : 4;
        paletteBytes = count * entry;
        if (!Fits(Size, paletteOffset, paletteBytes)) Fail("the palette is cut off");
        image.Palette.assign(full, 0);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = Data + paletteOffset + i * entry;
            image.Palette[i] = (TPixel(e[2]) << 16) | (TPixel(e[1]) << 8) | e[0];
        }
    }

    // A zero pixel offset means the pixels start right after the palette.
    const size_t pixelOffset = offBits != 0 ? offBits : paletteOffset + paletteBytes;
    if (pixelOffset < kFileHeaderSize + h.headerSize)
        Fail("the pixel data starts inside the header");
    if (pixelOffset >= Size) Fail("the pixel data starts past the end of the file");

    if (rle) {
        image.Bits = bpp;
        image.Rows.assign(ImageRowBytes(image.Width, bpp) * size_t(image.Height), 0);
        size_t end = Size;
        // The stored image size bounds the RLE data only when it fits in the file; otherwise the
        // data runs to the end of the file.
        if (h.imageSize != 0 && Fits(Size, pixelOffset, h.imageSize))
            end = pixelOffset + h.imageSize;
        DecodeRle(Data + pixelOffset, end - pixelOffset, image);
        return image;
    }

    const size_t srcStride = ImageRowBytes(image.Width, bpp);
    // lastRow is the bytes that hold pixels, without padding; width 10 at 4 bits gives 5 bytes
    // against a stride of 8.
    const size_t lastRow = (uint64_t(image.Width) * uint64_t(bpp) + 7) / 8;
    // The last row may miss its padding, as some writers leave it out.
    if (!Fits(Size, pixelOffset, srcStride * size_t(image.Height - 1) + lastRow))
        Fail("the pixel data is cut off");
    // Bottom-up files store the top row last, so output row y is read from file row Height - 1 -
    // y.
    auto srcRow = [&](int y) {
        int fileRow = topDown ? y : image.Height - 1 - y;
        return Data + pixelOffset + size_t(fileRow) * srcStride;
    };

    // Pixels kept as they are stored: the indexed depths, 24 bits, the standard 16- and
    // 32-bit layouts.
    int bits = bpp;
    bool copy = true;
    // 16 bits without masks are 5-5-5. With masks, 5-5-5 and 5-6-5 are kept as stored, and any
    // other layout is expanded to 24 bits, or to 32 when there is an alpha mask.
    if (bpp == 16) {
        bits = 15;
        if (fields) {
            const uint32_t* m = h.masks;
            if (m[0] == 0x7C00 && m[1] == 0x03E0 && m[2] == 0x001F)
                bits = 15;
            else if (m[0] == 0xF800 && m[1] == 0x07E0 && m[2] == 0x001F)
                bits = 16;
            else {
                copy = false;
                bits = h.masks[3] != 0 ? 32 : 24;
            }
        }
    } else if (bpp == 32 && fields) {
        const uint32_t* m = h.masks;
        // 32-bit masks are copied only in the standard BGR layout, with no alpha or alpha in the
        // top byte.
        copy =
            m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF && (m[3] == 0 || m[3] == 0xFF000000);
    }
    image.Bits = bits;
    const size_t stride = ImageRowBytes(image.Width, bits);
    image.Rows.assign(stride * size_t(image.Height), 0);

    if (copy) {
        // Only lastRow bytes are read per row, so a missing last-row padding is never read; the
        // output padding stays 0 from assign.
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(image.Rows.data() + size_t(y) * stride, srcRow(y), lastRow);
        return image;
    }

    // Other bit fields: each channel scaled to 8 bits; an alpha channel goes to the fourth
    // byte.
    const TChannel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.masks[3]);
    // outBytes is 3 or 4, and 32-bit sources that are not copied keep bits at 32.
    const int outBytes = bits / 8;
    for (int y = 0; y < image.Height; ++y) {
        const uint8_t* s = srcRow(y);
        uint8_t* d = image.Rows.data() + size_t(y) * stride;
        for (int x = 0; x < image.Width; ++x, d += outBytes) {
            uint32_t px = bpp == 16 ? U16(s + 2 * x) : U32(s + 4 * x);
            // Channels are written in B, G, R order, the same byte order the 24- and 32-bit rows
            // use.
            d[0] = b.Get(px);
            d[1] = g.Get(px);
            d[2] = r.Get(px);
            if (outBytes == 4) d[3] = a.Get(px);
        }
    }
    return image;
}

// The output always has a 40-byte header and positive height, so it is bottom-up. 16 bits are
// written as BI_BITFIELDS with 5-6-5 masks; 15 bits become BI_RGB at 16 bits, which readers take
// as 5-5-5.
std::vector<uint8_t> EncodeBmp(const TImageData& Image) {
    const int bits = Image.Bits;
    const int bpp = bits == 15 ? 16 : bits;
    const bool indexed = bits <= 8;
    const bool fields = bits == 16;
    const size_t paletteCount = indexed ? size_t{1} << bits : 0;
    const size_t stride = ImageRowBytes(Image.Width, bits);
    const size_t used = (uint64_t(Image.Width) * uint64_t(bpp) + 7) / 8;
    // The 12 extra bytes hold the three masks after the header.
    const size_t headers = kFileHeaderSize + kInfoHeaderSize + (fields ? 12 : 0);
    const size_t offBits = headers + paletteCount * 4;
    const size_t imageBytes = stride * size_t(Image.Height);

    std::vector<uint8_t> out(offBits + imageBytes, 0);
    uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, uint32_t(out.size()));
    Put32(p + 10, uint32_t(offBits));
    uint8_t* ih = p + kFileHeaderSize;
    Put32(ih, uint32_t(kInfoHeaderSize));
    Put32(ih + 4, uint32_t(Image.Width));
    Put32(ih + 8, uint32_t(Image.Height));
    Put16(ih + 12, 1);
    Put16(ih + 14, uint32_t(bpp));
    Put32(ih + 16, fields ? BI_BITFIELDS : BI_RGB);
    Put32(ih + 20, uint32_t(imageBytes));
    Put32(ih + 24, 3780);  // 96 dots per inch
    Put32(ih + 28, 3780);
    // The colour count is the full palette, or 0 for direct-colour pictures.
    Put32(ih + 32, uint32_t(paletteCount));
    if (fields) {
        Put32(ih + 40, 0xF800);
        Put32(ih + 44, 0x07E0);
        Put32(ih + 48, 0x001F);
    }
    for (size_t i = 0; i < paletteCount; ++i) {
        // Missing palette entries are written black, with the fourth byte left 0.
        TPixel c = i < Image.Palette.size() ? Image.Palette[i] : 0;
        uint8_t* e = p + headers + 4 * i;
        e[0] = uint8_t(c);
        e[1] = uint8_t(c >> 8);
        e[2] = uint8_t(c >> 16);
    }
    const size_t srcStride = ImageRowBytes(Image.Width, bits);
    for (int y = 0; y < Image.Height; ++y) {
        const uint8_t* src = Image.Rows.data() + size_t(y) * srcStride;
        // The top image row goes to the last file row, to match the positive height.
        uint8_t* dst = p + offBits + size_t(Image.Height - 1 - y) * stride;
        std::memcpy(dst, src, used);
        // The unused bits of the last byte stay 0, as readers expect of padding.
        const unsigned rest = unsigned((uint64_t(Image.Width) * unsigned(bpp)) % 8);
        // Only the top rest bits of the last used byte are kept; width 3 at 1 bit gives used = 1,
        // rest = 3 and mask 0xE0.
        if (rest != 0) dst[used - 1] &= uint8_t(0xFF << (8 - rest));
    }
    return out;
}

}  // namespace kovo
