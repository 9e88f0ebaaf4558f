// SPDX-License-Identifier: MIT
#include "host/graphics/Bitmap.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/graphics/Canvas.h"
#include "host/runtime/Exceptions.h"
#include "host/runtime/SafeSave.h"
#include "host/runtime/Streams.h"
#include "host/graphics/codecs/ImageCodecs.h"
#include "host/graphics/Resources.h"

namespace kovo {

// The bitmap's own canvas: before every operation it makes the surface current, so drawing
// after ScanLine writes sees them, and ScanLine after drawing converts the drawing back.
class TBitmapCanvas : public TCanvas {
  public:
    // Keeps the owning bitmap as a plain pointer; the canvas is held by that bitmap, so it never
    // outlives its owner.
    explicit TBitmapCanvas(TBitmap* Owner) : FOwner(Owner) {}

  protected:
    // Called by the canvas before each drawing operation, so the pixels it draws on are the
    // current picture and the format rows get rebuilt from them later.
    void RequireSurface() override { FOwner->SurfaceWillChange(); }

  private:
    TBitmap* FOwner;
};

namespace {

// White in the 0xRRGGBB layout with the reserved top byte 0; new or grown areas are filled with
// it.
constexpr TPixel kWhitePixel = 0xFFFFFF;

// The depth the codecs speak for a format (15 for x-5-5-5).
int CodecBits(TPixelFormat Format) {
    // pfDevice, pf32bit and anything else unlisted fall to the default and are treated as 32-bit
    // rows.
    switch (Format) {
        case pf1bit:
            return 1;
        case pf4bit:
            return 4;
        case pf8bit:
            return 8;
        case pf15bit:
            return 15;
        case pf16bit:
            return 16;
        case pf24bit:
            return 24;
        default:
            return 32;
    }
}

TPixelFormat FormatOfBits(int Bits) {
    // Any depth not listed, 32 included, maps to pf32bit, so a decoder result always gets a
    // format.
    switch (Bits) {
        case 1:
            return pf1bit;
        case 4:
            return pf4bit;
        case 8:
            return pf8bit;
        case 15:
            return pf15bit;
        case 16:
            return pf16bit;
        case 24:
            return pf24bit;
        default:
            return pf32bit;
    }
}

bool IsIndexed(TPixelFormat Format) {
    return Format == pf1bit || Format == pf4bit || Format == pf8bit;
}

std::vector<TPixel> DefaultPixelPalette(TPixelFormat Format) {
    std::vector<TColor> colors = DefaultPalette(Format);
    std::vector<TPixel> pixels(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) pixels[i] = ColorToPixel(colors[i]);
    return pixels;
}

// Nearest palette entry by squared RGB distance (the lowest index wins a tie), remembered
// for recent colours since pictures repeat colours a lot.
class TPaletteMatcher {
  public:
    // Keys start as 0xFFFFFFFF, which no masked pixel (at most 0xFFFFFF) can equal, so an unused
    // slot never counts as a hit.
    explicit TPaletteMatcher(const std::vector<TPixel>& Palette) : FPalette(Palette) {
        FKeys.fill(0xFFFFFFFF);
    }
    uint8_t Match(TPixel P) {
        // The reserved top byte is dropped so pixels differing only there share one cache entry.
        P &= 0xFFFFFF;
        // The 32-bit product shifted right by 20 leaves 12 bits, a slot from 0 to 4095 that fits
        // both arrays; a colliding colour simply replaces the older entry.
        const size_t slot = (P * 2654435761u) >> 20;
        if (FKeys[slot] == P) return FValues[slot];
        const int r = int(P >> 16), g = int((P >> 8) & 0xFF), b = int(P & 0xFF);
        int best = 0;
        int bestDistance = 1 << 30;
        for (size_t i = 0; i < FPalette.size(); ++i) {
            const TPixel e = FPalette[i];
            const int dr = r - int(e >> 16), dg = g - int((e >> 8) & 0xFF), db = b - int(e & 0xFF);
            const int d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the first of equally near entries; an exact match
            // (distance 0) cannot be beaten, so the search stops there.
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
                if (d == 0) break;
            }
        }
        FKeys[slot] = P;
        FValues[slot] = uint8_t(best);
        return uint8_t(best);
    }

  private:
    // A reference: the palette must outlive the matcher and must not change while it is used.
    const std::vector<TPixel>& FPalette;
    std::array<TPixel, 4096> FKeys;
    std::array<uint8_t, 4096> FValues{};
};

// One row of 32-bit pixels in a format other than 32 bits.
void PixelsToRow(const TPixel* In, int Width, TPixelFormat Format, TPaletteMatcher* Matcher,
                 uint8_t* Row) {
    switch (Format) {
        // Rows start zeroed so the packed cases can OR indexes in; 4-bit puts even pixels in the
        // high nibble, 1-bit puts pixel 0 in the top bit.
        case pf1bit:
        case pf4bit:
        case pf8bit: {
            const int bits = CodecBits(Format);
            const size_t bytes = (size_t(Width) * size_t(bits) + 7) / 8;
            std::memset(Row, 0, bytes);
            for (int x = 0; x < Width; ++x) {
                const uint8_t i = Matcher->Match(In[x]);
                if (bits == 8)
                    Row[x] = i;
                else if (bits == 4)
                    Row[x >> 1] |= uint8_t((x & 1) ? i : i << 4);
                else
                    Row[x >> 3] |= uint8_t(i << (7 - (x & 7)));
            }
            break;
        }
        case pf15bit:
        case pf16bit:
            for (int x = 0; x < Width; ++x) {
                const TPixel p = In[x];
                const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Each channel keeps its top bits: orange (255,128,0) becomes (31<<10)|(16<<5)|0 =
                // 0x7E00 in x-5-5-5, stored little-endian as 0x00, 0x7E.
                const unsigned v = Format == pf15bit
                                       ? ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)
                                       : ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
                Row[2 * x] = uint8_t(v);
                Row[2 * x + 1] = uint8_t(v >> 8);
            }
            break;
        // Stored in blue, green, red byte order, the low byte of the pixel first.
        case pf24bit:
            for (int x = 0; x < Width; ++x) {
                Row[3 * x] = uint8_t(In[x]);
                Row[3 * x + 1] = uint8_t(In[x] >> 8);
                Row[3 * x + 2] = uint8_t(In[x] >> 16);
            }
            break;
        // 32-bit formats share the surface as their store and never go through this conversion.
        default:
            break;
    }
}

// The row value of white in a format, as the byte pattern that fills a row with it.
void FillWhite(uint8_t* Row, size_t Bytes, TPixelFormat Format, uint8_t WhiteIndex) {
    switch (Format) {
        case pf1bit:
            // Any nonzero white index sets every bit, so all pixels of the row get index 1.
            std::memset(Row, WhiteIndex ? 0xFF : 0x00, Bytes);
            break;
        case pf4bit:
            // Repeats the index in both nibbles: index 15 gives 0xFF, two white pixels per byte.
            std::memset(Row, WhiteIndex * 0x11, Bytes);
            break;
        case pf8bit:
            std::memset(Row, WhiteIndex, Bytes);
            break;
        case pf15bit:
            // 0x7FFF is white in x-5-5-5, written little-endian; an odd trailing byte is left as
            // it was.
            for (size_t i = 0; i + 1 < Bytes; i += 2) {
                Row[i] = 0xFF;
                Row[i + 1] = 0x7F;
            }
            break;
        default:
            // 16-bit 0xFFFF, 24-bit and 32-bit white are all bytes of 0xFF.
            std::memset(Row, 0xFF, Bytes);
            break;
    }
}

unsigned GetPackedIndex(const uint8_t* Row, int Bits, int X) {
    // Same packing as PixelsToRow: for 4 bits, X = 5 is the low nibble of byte 2; for 1 bit, X =
    // 10 is bit 0x20 of byte 1.
    if (Bits == 4) return (X & 1) ? (Row[X >> 1] & 0x0F) : (Row[X >> 1] >> 4);
    return (Row[X >> 3] >> (7 - (X & 7))) & 1;
}

void SetPackedIndex(uint8_t* Row, int Bits, int X, unsigned V) {
    if (Bits == 4) {
        uint8_t& b = Row[X >> 1];
        // Only the nibble or bit of pixel X changes; its neighbours in the same byte are kept.
        b = (X & 1) ? uint8_t((b & 0xF0) | V) : uint8_t((b & 0x0F) | (V << 4));
    } else {
        const uint8_t bit = uint8_t(0x80 >> (X & 7));
        Row[X >> 3] = V ? uint8_t(Row[X >> 3] | bit) : uint8_t(Row[X >> 3] & ~bit);
    }
}

bool EndsWithPng(const std::string& Path) {
    // Compares the last four characters without case, so "photo.PNG" counts and a name shorter
    // than ".png" does not.
    if (Path.size() < 4) return false;
    std::string ext = Path.substr(Path.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ext == ".png";
}

// The largest image file read: an uncompressed picture of the largest size an image may have
// (kMaxImagePixels at 32 bits, 256 MiB) fits well below it.
constexpr uint64_t kMaxImageFileBytes = uint64_t{512} << 20;

// Reads an image file whole. Only a regular file is read: a FIFO would block the program and
// a device such as /dev/zero would never end. The file's size is checked before reading.
std::vector<uint8_t> ReadWholeFile(const std::string& Path) {
    // Builds the exception for the caller to throw, keeping the path in every open failure
    // message.
    auto openError = [&](const std::string& reason) {
        return EFOpenError("Cannot open file \"" + Path + "\". " + reason);
    };
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw openError(std::strerror(errno));
    // Closes the descriptor on every way out, including each throw below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw openError(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw openError("Not a regular file");
    // Refused before any allocation, so a huge file costs no memory.
    if (uint64_t(st.st_size) > kMaxImageFileBytes)
        throw EInvalidGraphic("Bitmap image is not valid: " + Path + " (the file is too large)");
    std::vector<uint8_t> bytes(size_t(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A read interrupted by a signal is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw openError(std::strerror(errno));
        if (n == 0) break;  // the file shrank while it was read
        got += size_t(n);
    }
    // Trims the buffer when the file shrank, so no zero bytes past its end reach the decoders.
    bytes.resize(got);
    return bytes;
}

}  // namespace

// x-5-5-5 pixels take two bytes each, so pf15bit reports 16 here although the codecs call it 15;
// pfCustom has no depth.
int PixelFormatBits(TPixelFormat Format) {
    switch (Format) {
        case pfCustom:
            return 0;
        case pf15bit:
            return 16;
        default:
            return CodecBits(Format);
    }
}

size_t BytesPerScanline(int Width, TPixelFormat Format) {
    return ImageRowBytes(Width, CodecBits(Format));
}

// The 8-bit palette holds 8 standard colours, a 6x6x6 cube in steps of 51 (0 to 255), 24 greys
// from 8 to 238 and the other 8 standard colours: 256 entries. Non-indexed formats get no palette.
std::vector<TColor> DefaultPalette(TPixelFormat Format) {
    static const TColor sixteen[16] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                       clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                       clBlue,  clFuchsia, clAqua,   clWhite};
    switch (Format) {
        case pf1bit:
            return {clBlack, clWhite};
        case pf4bit:
            return std::vector<TColor>(sixteen, sixteen + 16);
        case pf8bit: {
            std::vector<TColor> p(sixteen, sixteen + 8);
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        p.push_back(RGB(uint8_t(51 * r), uint8_t(51 * g), uint8_t(51 * b)));
            for (int i = 0; i < 24; ++i) {
                const uint8_t v = uint8_t(8 + 10 * i);
                p.push_back(RGB(v, v, v));
            }
            p.insert(p.end(), sixteen + 8, sixteen + 16);
            return p;
        }
        default:
            return {};
    }
}

// ---- TGraphic ----

void TGraphic::SetTransparent(bool Value) {
    // Only a real change marks the graphic modified and notifies listeners.
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}

// OnChange is optional; the flag is set even when no listener is attached.
void TGraphic::Changed() {
    FModified = true;
    if (OnChange) OnChange(this);
}

// ---- TBitmap: stores ----

TBitmap::TBitmap() = default;

// Goes through SetSize, so the size limits apply and the picture starts white.
TBitmap::TBitmap(int AWidth, int AHeight) {
    SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() = default;

// For pfDevice and pf32bit the surface itself is the picture's store, so the two stores can never
// differ and ScanLine hands out surface rows.
bool TBitmap::SharedStore() const {
    return FFormat == pfDevice || FFormat == pf32bit;
}

// Const because it only refreshes a cached form of the same picture; it does nothing when the
// surface is current.
void TBitmap::EnsureSurface() const {
    if (FSurfaceCurrent) return;
    if (SharedStore()) {
        // ScanLine may have written the reserved bytes; the surface keeps them 0.
        TPixel* p = FSurface.Data();
        const size_t n = size_t(FSurface.Width()) * size_t(FSurface.Height());
        for (size_t i = 0; i < n; ++i) p[i] &= 0xFFFFFF;
    } else {
        // The surface of a picture that lived in its rows only is made when first needed.
        const bool empty = FWidth == 0 || FHeight == 0;
        // A picture loaded in a lower format, or resized in its rows, has no surface of its size
        // yet.
        if (FSurface.Width() != (empty ? 0 : FWidth) ||
            FSurface.Height() != (empty ? 0 : FHeight)) {
            FSurface.Resize(FWidth, FHeight);
            // The canvas is given the surface again after its size changed.
            BindCanvas();
        }
        const int bits = CodecBits(FFormat);
        const size_t stride = BytesPerScanline(FWidth, FFormat);
        for (int y = 0; y < FSurface.Height(); ++y)
            RowToPixels(FNative.data() + size_t(y) * stride, FWidth, bits, FPalette,
                        FSurface.Row(y));
    }
    FSurfaceCurrent = true;
}

TPixel TBitmap::PixelAt(int X, int Y) const {
    // A stale surface of a lower format is not rebuilt for one pixel; only row Y is decoded. X and
    // Y must lie inside the picture, nothing here checks them.
    if (FSurfaceCurrent || SharedStore()) return FSurface.Get(X, Y) & 0xFFFFFF;
    std::vector<TPixel> row(static_cast<size_t>(FWidth));
    RowToPixels(FNative.data() + size_t(Y) * BytesPerScanline(FWidth, FFormat), FWidth,
                CodecBits(FFormat), FPalette, row.data());
    return row[size_t(X)];
}

void TBitmap::EnsureNative() const {
    // For the shared formats the flag stays true, so this does nothing there.
    if (FNativeCurrent) return;
    const size_t stride = BytesPerScanline(FWidth, FFormat);
    // Rows start zeroed, which the packed formats in PixelsToRow rely on.
    FNative.assign(stride * size_t(FSurface.Height()), 0);
    // One matcher for the whole picture, so repeated colours across rows are found in its cache.
    TPaletteMatcher matcher(FPalette);
    for (int y = 0; y < FSurface.Height(); ++y)
        PixelsToRow(FSurface.Row(y), FWidth, FFormat, &matcher,
                    FNative.data() + size_t(y) * stride);
    FNativeCurrent = true;
}

// The surface must be current before it is changed, and afterwards the rows of a lower format no
// longer match it.
void TBitmap::SurfaceWillChange() {
    EnsureSurface();
    if (!SharedStore()) FNativeCurrent = false;
}

void TBitmap::BindCanvas() const {
    if (FCanvas) FCanvas->SetSurface(&FSurface);
}

const TSurface& TBitmap::PixelSurface() const {
    EnsureSurface();
    return FSurface;
}

TSurface& TBitmap::MutableSurface() {
    SurfaceWillChange();
    return FSurface;
}

// The canvas is made on first use; each call assumes the caller is about to draw.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        // Drawing on the canvas marks the bitmap as modified and fires its OnChange.
        FCanvas->OnChange = [this](TObject*) { Changed(); };
        BindCanvas();
    }
    SurfaceWillChange();
    return FCanvas.get();
}

void* TBitmap::ScanLine(int ARow) {
    // A bitmap of zero width has no rows to hand out, whatever its height.
    if (ARow < 0 || ARow >= FHeight || FWidth == 0)
        throw EInvalidGraphic("Scan line index out of range");
    EnsureNative();
    // The caller may write through the pointer, so the surface is treated as stale; EnsureSurface
    // later rebuilds it, or for 32 bits clears the reserved bytes.
    FSurfaceCurrent = false;
    if (SharedStore()) return FSurface.Row(ARow);
    return FNative.data() + size_t(ARow) * BytesPerScanline(FWidth, FFormat);
}

// ---- size and format ----

void TBitmap::SetWidth(int AWidth) {
    SetSize(AWidth, FHeight);
}

void TBitmap::SetHeight(int AHeight) {
    SetSize(FWidth, AHeight);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    // Negative sizes count as zero; the same size returns at once without firing Changed.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight) return;
    // The same limit as for pictures read from files; nothing changes when it is passed.
    if (AWidth > kMaxImageSide || AHeight > kMaxImageSide ||
        uint64_t(AWidth) * uint64_t(AHeight) > kMaxImagePixels)
        throw EInvalidGraphic("Bitmap of " + std::to_string(AWidth) + " x " +
                              std::to_string(AHeight) + " pixels is too large (at most " +
                              std::to_string(kMaxImagePixels) + " pixels and " +
                              std::to_string(kMaxImageSide) + " per side)");
    try {
        // Going through the surface would rematch every pixel against the palette, which may
        // change indexes.
        if (!SharedStore() && FNativeCurrent && !FSurfaceCurrent) {
            // Only the rows hold the picture: resize them, so that indexes survive unchanged.
            ResizeNative(AWidth, AHeight);
        } else {
            EnsureSurface();
            // Copies the overlap into a white picture: 10x5 resized to 4x8 keeps 4 pixels of each
            // of the first 5 rows, rows 5 to 7 are white.
            TSurface resized(AWidth, AHeight, kWhitePixel);
            const int w = std::min(resized.Width(), FSurface.Width());
            const int h = std::min(resized.Height(), FSurface.Height());
            for (int y = 0; y < h; ++y)
                std::memcpy(resized.Row(y), FSurface.Row(y), size_t(w) * sizeof(TPixel));
            FSurface = std::move(resized);
            FWidth = AWidth;
            FHeight = AHeight;
            FSurfaceCurrent = true;
            // The rows of a lower format are dropped and rebuilt from the surface when next
            // needed.
            FNativeCurrent = SharedStore();
            if (!FNativeCurrent) FNative.clear();
        }
    } catch (const std::bad_alloc&) {
        // Other exceptions pass through; only a failed allocation becomes the host's out-of-memory
        // error.
        throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(AWidth) + " x " +
                           std::to_string(AHeight) + " pixels");
    }
    BindCanvas();
    Changed();
}

void TBitmap::ResizeNative(int AWidth, int AHeight) {
    const int bits = CodecBits(FFormat);
    const size_t oldStride = BytesPerScanline(FWidth, FFormat);
    const size_t stride = BytesPerScanline(AWidth, FFormat);
    std::vector<uint8_t> rows(stride * size_t(AHeight));
    TPaletteMatcher matcher(FPalette);
    // Only indexed formats need the white index; for the others FillWhite ignores it.
    const uint8_t whiteIndex = IsIndexed(FFormat) ? matcher.Match(kWhitePixel) : 0;
    const int w = std::min(AWidth, FWidth), h = std::min(AHeight, FHeight);
    // With zero stride there is nothing to fill, and every row would be empty anyway.
    for (int y = 0; y < AHeight && stride > 0; ++y) {
        uint8_t* dst = rows.data() + size_t(y) * stride;
        // Every new row starts white, so any area beyond the old picture stays white.
        FillWhite(dst, stride, FFormat, whiteIndex);
        if (y >= h || w == 0) continue;
        const uint8_t* src = FNative.data() + size_t(y) * oldStride;
        if (bits >= 8) {
            // Whole pixels of 8 bits or more copy as bytes; pf15bit counts as two bytes per pixel
            // here.
            std::memcpy(dst, src, size_t(w) * size_t(PixelFormatBits(FFormat) / 8));
        } else {
            // Packed pixels are copied one by one so the white bits past the old width in the last
            // byte survive.
            for (int x = 0; x < w; ++x) SetPackedIndex(dst, bits, x, GetPackedIndex(src, bits, x));
        }
    }
    FNative = std::move(rows);
    // Emptied so that EnsureSurface finds the size wrong and rebuilds the surface at the new size.
    FSurface = TSurface();  // stale; made again when asked for
    FWidth = AWidth;
    FHeight = AHeight;
}

void TBitmap::SetPixelFormat(TPixelFormat Format) {
    if (Format == pfCustom) throw EInvalidGraphic("Invalid pixel format");
    if (Format == FFormat) return;
    // The picture must be in 32-bit pixels before FFormat changes; otherwise the old rows would be
    // decoded as the new format.
    EnsureSurface();
    FFormat = Format;
    // The new format's default palette replaces any earlier one; non-indexed formats get an empty
    // palette.
    FPalette = DefaultPixelPalette(Format);
    FNative.clear();
    if (SharedStore()) {
        FNativeCurrent = true;
    } else {
        // Converted at once, so the surface shows what the new format can hold.
        FNativeCurrent = false;
        // For example, converting to pf8bit maps each colour to its nearest of the 256 default
        // entries, and the stale surface then shows those entries.
        EnsureNative();
        FSurfaceCurrent = false;
    }
    Changed();
}

// ---- palette and transparency ----

std::vector<TColor> TBitmap::PaletteEntries() const {
    std::vector<TColor> colors(FPalette.size());
    for (size_t i = 0; i < FPalette.size(); ++i) colors[i] = PixelToColor(FPalette[i]);
    return colors;
}

TColor TBitmap::PaletteEntry(int Index) const {
    // An index outside the palette, including any index for a format without one, reads as black.
    if (Index < 0 || Index >= PaletteSize()) return clBlack;
    return PixelToColor(FPalette[size_t(Index)]);
}

void TBitmap::SetPaletteEntries(int Start, const std::vector<TColor>& Colors) {
    // Only existing entries change: starting at 14 with four colours in a 16-entry palette writes
    // entries 14 and 15 only.
    if (Start < 0 || Start >= PaletteSize() || Colors.empty()) return;
    // The indexes are fixed in the rows first, so the new colours apply to the same pixels.
    EnsureNative();
    for (size_t i = 0; i < Colors.size() && size_t(Start) + i < FPalette.size(); ++i)
        FPalette[size_t(Start) + i] = ToPixel(Colors[i]);
    // The surface is rebuilt from the rows with the new colours when next needed.
    FSurfaceCurrent = false;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clWhite;
    // In automatic mode the bottom-left pixel sets the colour; an empty bitmap answers white.
    return PixelToColor(PixelAt(0, FHeight - 1));
}

void TBitmap::SetTransparentColor(TColor Color) {
    // clDefault returns to automatic mode; any other colour is resolved to RGB and fixed. Both
    // fire Changed.
    if (Color == clDefault) {
        FTransparentMode = tmAuto;
    } else {
        FTransparentColor = ColorToRGB(Color);
        FTransparentMode = tmFixed;
    }
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Mode) {
    // Switching to fixed keeps the colour that was in effect, so the transparent colour does not
    // jump.
    if (Mode == FTransparentMode) return;
    // Fixing the mode fixes the colour seen until now.
    if (Mode == tmFixed)
        SetTransparentColor(TransparentColor());
    else
        SetTransparentColor(clDefault);
}

// ---- copying ----

void TBitmap::Assign(TPersistent* Source) {
    // Nil empties the bitmap through an empty picture.
    if (Source == nullptr) {
        TBitmap empty;
        TakePicture(empty);
        return;
    }
    auto* other = dynamic_cast<TBitmap*>(Source);
    if (other == nullptr) {
        // A source of another kind goes to the base class's handling.
        TGraphic::Assign(Source);
        return;
    }
    // Assigning to itself is a no-op.
    if (other == this) return;
    // Copies made before anything changes, so a failed allocation leaves this bitmap as is.
    std::vector<uint8_t> native = other->FNative;
    TSurface surface = other->FSurface;
    std::vector<TPixel> palette = other->FPalette;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FFormat = other->FFormat;
    FPalette = std::move(palette);
    FNative = std::move(native);
    FSurface = std::move(surface);
    FNativeCurrent = other->FNativeCurrent;
    FSurfaceCurrent = other->FSurfaceCurrent;
    FTransparentMode = other->FTransparentMode;
    FTransparentColor = other->FTransparentColor;
    // The transparent flag is set without firing a change of its own; Changed below fires once.
    SetTransparentQuietly(other->Transparent());
    BindCanvas();
    Changed();
}

// Moves both stores and the freshness flags over; Other is left as a 0x0 picture whose stores both
// count as current. Transparency settings are not moved.
void TBitmap::TakePicture(TBitmap& Other) {
    FWidth = Other.FWidth;
    FHeight = Other.FHeight;
    FFormat = Other.FFormat;
    FPalette = std::move(Other.FPalette);
    FNative = std::move(Other.FNative);
    FSurface = std::move(Other.FSurface);
    FNativeCurrent = Other.FNativeCurrent;
    FSurfaceCurrent = Other.FSurfaceCurrent;
    Other.FWidth = Other.FHeight = 0;
    Other.FNativeCurrent = Other.FSurfaceCurrent = true;
    BindCanvas();
    Changed();
}

// ---- files ----

void TBitmap::LoadFromBytes(const uint8_t* Data, size_t Size, const std::string& Source) {
    const std::string where = Source.empty() ? std::string() : ": " + Source;
    TImageData image;
    // An empty input is what SaveToMemory writes for an empty bitmap, so it loads back as one.
    if (Size == 0) {
        // What saving an empty bitmap writes.
        TBitmap empty;
        TakePicture(empty);
        return;
    }
    // The PNG signature is tested first, and it also picks the wording of the error message.
    const bool png = LooksLikePng(Data, Size);
    try {
        if (png)
            image = DecodePng(Data, Size);
        else if (LooksLikeBmp(Data, Size))
            image = DecodeBmp(Data, Size);
        else
            throw EInvalidGraphic("neither a BMP nor a PNG file");
    } catch (const EInvalidGraphic& e) {
        // Decoder errors are rethrown with the source name and the decoder's message, e.g. "PNG
        // image is not valid: a.png (...)".
        throw EInvalidGraphic(
            std::string(png ? "PNG image is not valid" : "Bitmap image is not valid") + where +
            " (" + e.Message() + ")");
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory while loading the picture" + where);
    }

    // The picture is built apart and taken only once complete, so a failed load leaves this bitmap
    // unchanged.
    TBitmap picture;
    picture.FWidth = image.Width;
    picture.FHeight = image.Height;
    picture.FFormat = FormatOfBits(image.Bits);
    picture.FPalette = std::move(image.Palette);
    // 32-bit rows go straight into the surface, the store of that format.
    if (image.Bits == 32) {
        picture.FSurface.Resize(image.Width, image.Height);
        const size_t rowBytes = size_t(image.Width) * 4;
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(picture.FSurface.Row(y), image.Rows.data() + size_t(y) * rowBytes,
                        rowBytes);
        picture.FNativeCurrent = true;
    } else {
        // Lower formats keep their rows as decoded; the surface is made from them when first
        // needed.
        picture.FNative = std::move(image.Rows);
        picture.FNativeCurrent = true;
    }
    picture.FSurfaceCurrent = false;
    TakePicture(picture);
}

void TBitmap::LoadFromMemory(const uint8_t* Data, size_t Size) {
    LoadFromBytes(Data, Size, std::string());
}

void TBitmap::LoadFromFile(const std::string& Path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(Path);
    LoadFromBytes(bytes.data(), bytes.size(), Path);
}

std::vector<uint8_t> TBitmap::SaveToMemory(bool Png) const {
    // An empty bitmap saves as no bytes, which LoadFromBytes reads back as an empty bitmap.
    if (Empty()) return {};
    EnsureNative();
    TImageData image;
    image.Width = FWidth;
    image.Height = FHeight;
    image.Bits = CodecBits(FFormat);
    image.Palette = FPalette;
    // For the shared formats the surface is copied as rows of 4 bytes per pixel.
    if (SharedStore()) {
        const TPixel* p = FSurface.Data();
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p);
        image.Rows.assign(bytes, bytes + size_t(FWidth) * size_t(FHeight) * 4);
    } else {
        image.Rows = FNative;
    }
    return Png ? EncodePng(image) : EncodeBmp(image);
}

void TBitmap::SaveToFile(const std::string& Path) {
    std::vector<uint8_t> bytes;
    try {
        // PNG is chosen by a ".png" ending in any case, BMP otherwise; a graphic error becomes a
        // file-creation error naming the path.
        bytes = SaveToMemory(EndsWithPng(Path));
    } catch (const EInvalidGraphic& e) {
        throw EFCreateError("Cannot create file \"" + Path + "\". " + e.Message());
    }
    SaveFileSafely(Path,
                   [&](TStream* Out) { Out->WriteBuffer(bytes.data(), int64_t(bytes.size())); });
}

void TBitmap::LoadFromResourceName(const std::string& Name) {
    // Built apart and then taken, as in LoadFromBytes.
    TBitmap picture;
    MakeRegisteredPicture(Name, picture);
    TakePicture(picture);
}

// The first argument is ignored; only the name selects the picture.
void TBitmap::LoadFromResourceName(uintptr_t, const std::string& Name) {
    LoadFromResourceName(Name);
}

}  // namespace kovo
