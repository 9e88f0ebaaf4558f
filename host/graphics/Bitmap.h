// SPDX-License-Identifier: MIT
/// @file
/// TGraphic and TBitmap: a picture with a pixel format of its own, a canvas to draw on it,
/// scan-line access in that format, BMP and PNG files and the named pictures of the resource
/// registry.
///
/// A bitmap keeps two stores of its pixels: the rows in its own pixel format (what ScanLine
/// hands out and what files hold) and a 32-bit surface (what the canvas draws into and what
/// Draw/StretchDraw read). One of them is current at any time; the other is brought up to
/// date when it is asked for. Writing through ScanLine makes the rows current, drawing on the
/// canvas makes the surface current. For pf32bit and pfDevice both stores are one buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Colors.h"
#include "host/runtime/Object.h"
#include "host/graphics/Surface.h"

namespace kovo {

class TCanvas;
class TBitmapCanvas;

/// pfDevice is the format of a new bitmap and behaves exactly as pf32bit (the headless
/// screen is 32-bit). pfCustom cannot be set; it stands for formats the bitmap cannot hold.
enum TPixelFormat : uint8_t {
    pfDevice,  ///< 32 bits (the format of a new bitmap)
    pf1bit,    ///< 1 bit, two-entry palette
    pf4bit,    ///< 4 bits, 16-entry palette
    pf8bit,    ///< 8 bits, 256-entry palette
    pf15bit,   ///< 15 bits, 5-5-5 in 16-bit words
    pf16bit,   ///< 16 bits, 5-6-5
    pf24bit,   ///< 24 bits, B G R
    pf32bit,   ///< 32 bits, B G R and a reserved byte
    pfCustom   ///< a format the bitmap cannot hold
};

/// Where a bitmap's transparent colour comes from: tmAuto takes it from the bottom-left pixel,
/// tmFixed uses the colour that was set.
enum TTransparentMode : uint8_t { tmAuto, tmFixed };

/// Bits per pixel of a format (pfDevice: 32; pf15bit: 16; pfCustom: 0).
int PixelFormatBits(TPixelFormat Format);
/// Bytes in one row of Width pixels of a format, padded to a multiple of 4.
size_t BytesPerScanline(int Width, TPixelFormat Format);

/// The standard palettes of the indexed formats, as TColor values:
/// ~~~
///   2 entries:   black, white;
///   16 entries:  black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime,
///                yellow, blue, fuchsia, aqua, white;
///   256 entries: the first eight of the sixteen at 0..7, a 6x6x6 colour cube (levels 0, 51,
///                102, 153, 204, 255; red slowest) at 8..223, 24 greys from 8 to 238 in steps
///                of 10 at 224..247 and the last eight of the sixteen at 248..255, so that
///                black is entry 0 and white entry 255.
/// ~~~
std::vector<TColor> DefaultPalette(TPixelFormat Format);

/// The abstract picture: size, emptiness, transparency, files, change notification.
class TGraphic : public TPersistent {
  public:
    /// The width in pixels.
    virtual int Width() const = 0;
    /// Sets the width; fires OnChange.
    virtual void SetWidth(int AWidth) = 0;
    /// The height in pixels.
    virtual int Height() const = 0;
    /// Sets the height; fires OnChange.
    virtual void SetHeight(int AHeight) = 0;
    /// True when the picture has no pixels.
    virtual bool Empty() const = 0;

    /// Whether the picture is drawn with its transparent colour left out; false by default.
    bool Transparent() const { return FTransparent; }
    /// Sets Transparent; fires OnChange.
    virtual void SetTransparent(bool Value);
    /// Whether the picture changed since the flag was last cleared; false at first.
    bool Modified() const { return FModified; }
    /// Sets or clears Modified, without notification.
    void SetModified(bool Value) { FModified = Value; }

    /// Replaces the picture by the one in the file.
    virtual void LoadFromFile(const std::string& Path) = 0;
    /// Writes the picture to the file.
    virtual void SaveToFile(const std::string& Path) = 0;

    TNotifyEvent OnChange;  ///< after the picture changed (size, format, content loaded)

  protected:
    /// Marks the picture modified and fires OnChange.
    virtual void Changed();
    /// Sets the flag without notification (for copies that notify once at the end).
    void SetTransparentQuietly(bool Value) { FTransparent = Value; }

  private:
    bool FTransparent = false;  ///< drawn with its transparent colour left out
    bool FModified = false;     ///< changed since the flag was last cleared
};

/// A picture of pixels in memory, with a canvas to draw on it.
class TBitmap : public TGraphic {
  public:
    /// An empty bitmap (0 x 0, pfDevice).
    TBitmap();
    /// A white bitmap of the size (pfDevice); see SetSize.
    TBitmap(int AWidth, int AHeight);
    /// Frees the pixels and the canvas.
    ~TBitmap() override;
    /// Bitmaps are copied with Assign.
    TBitmap(const TBitmap&) = delete;
    /// Bitmaps are copied with Assign.
    TBitmap& operator=(const TBitmap&) = delete;

    /// The width in pixels; 0 by default.
    int Width() const override { return FWidth; }
    /// Sets the width as SetSize does.
    void SetWidth(int AWidth) override;
    /// The height in pixels; 0 by default.
    int Height() const override { return FHeight; }
    /// Sets the height as SetSize does.
    void SetHeight(int AHeight) override;
    /// Sets both sides at once; fires OnChange. Negative sizes count as 0; more than
    /// 32768 pixels a side or 2^26 pixels in all raise EInvalidGraphic and change nothing.
    /// The pixels that fit are kept, new ones are white (for an indexed format: the palette
    /// entry nearest to white).
    void SetSize(int AWidth, int AHeight);
    /// True when a side is 0.
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }

    /// The format of ScanLine and of saved files; pfDevice by default.
    TPixelFormat PixelFormat() const { return FFormat; }
    /// Converts the pixels to the new format; an indexed format gets its standard palette and
    /// every pixel the nearest entry. pfCustom raises EInvalidGraphic.
    void SetPixelFormat(TPixelFormat Format);

    /// The canvas drawing on this bitmap (owned by it). Its pen, brush and font live as
    /// long as the bitmap.
    TCanvas* Canvas();

    /// Row `ARow` (0 = top) in the bitmap's own format: pf1bit eight pixels per byte, most
    /// significant bit first; pf4bit two per byte, high nibble first; pf8bit one palette
    /// index per byte; pf15bit/pf16bit little-endian 5-5-5 / 5-6-5 words; pf24bit B, G, R;
    /// pf32bit and pfDevice B, G, R, reserved. Rows are BytesPerScanline long. The pointer
    /// stays valid until the size or format changes, or the canvas draws (in pf32bit it stays
    /// valid across drawing). A row outside 0..Height-1 raises EInvalidGraphic.
    void* ScanLine(int ARow);

    /// The pixels as 0x00RRGGBB, up to date (what Draw and StretchDraw copy).
    const TSurface& PixelSurface() const;
    /// The surface to write into directly; makes it the current store.
    TSurface& MutableSurface();

    /// The palette of an indexed format (2, 16 or 256 entries; empty for the others).
    std::vector<TColor> PaletteEntries() const;
    /// The number of palette entries (0 for the formats without a palette).
    int PaletteSize() const { return int(FPalette.size()); }
    /// Palette entry Index; clBlack outside the palette.
    TColor PaletteEntry(int Index) const;
    /// Sets entries from `Start` on (those beyond the palette are ignored). Pixels keep their
    /// indexes, so they change colour.
    void SetPaletteEntries(int Start, const std::vector<TColor>& Colors);
    /// Sets one palette entry (see SetPaletteEntries).
    void SetPaletteEntry(int Index, TColor Color) { SetPaletteEntries(Index, {Color}); }

    /// Always an explicit colour: tmFixed the set colour, tmAuto the bottom-left pixel
    /// (white for an empty bitmap).
    TColor TransparentColor() const;
    /// System colours are resolved; clDefault switches back to tmAuto, any other colour
    /// switches to tmFixed.
    void SetTransparentColor(TColor Color);
    /// Where TransparentColor comes from; tmAuto by default.
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    /// Sets TransparentMode; tmFixed keeps the colour seen until now as the fixed one.
    void SetTransparentMode(TTransparentMode Mode);

    /// From another TBitmap: an independent copy of size, format, palette, pixels and
    /// transparency. nullptr empties the bitmap. Other classes raise EConvertError.
    void Assign(TPersistent* Source) override;

    /// Loads a BMP or PNG file, recognised by its content. A missing or unreadable file raises
    /// EFOpenError, a damaged or unsupported one EInvalidGraphic; the bitmap is then unchanged.
    /// No bytes at all give an empty bitmap, as that is what saving an empty bitmap writes.
    void LoadFromFile(const std::string& Path) override;
    /// Writes PNG for a ".png" extension (any case), BMP otherwise, in the bitmap's format
    /// (PNG keeps 1, 4 and 8 bits with their palette and stores the others as 24-bit RGB).
    /// The file is written beside the target and renamed over it, so a failure raises
    /// EFCreateError and leaves no file behind.
    void SaveToFile(const std::string& Path) override;
    /// Loads a BMP or PNG picture from memory, as LoadFromFile does (without the file errors).
    void LoadFromMemory(const uint8_t* Data, size_t Size);
    /// The bytes SaveToFile would write: PNG when Png, else BMP; nothing for an empty bitmap.
    std::vector<uint8_t> SaveToMemory(bool Png) const;

    ///@{
    /// Loads a picture of the resource registry (names ignore case); an unknown Name raises
    /// EResNotFound. The instance handle of the classic form is ignored.
    void LoadFromResourceName(const std::string& Name);
    void LoadFromResourceName(uintptr_t Instance, const std::string& Name);
    ///@}

  private:
    friend class TBitmapCanvas;

    void LoadFromBytes(const uint8_t* Data, size_t Size, const std::string& Source);
    bool SharedStore() const;  ///< pf32bit and pfDevice keep their rows in the surface
    void EnsureSurface() const;
    void EnsureNative() const;
    void SurfaceWillChange();
    void BindCanvas() const;
    TPixel PixelAt(int X, int Y) const;  ///< from the current store, without converting
    void ResizeNative(int AWidth, int AHeight);
    /// Takes over size, format, palette and pixels of `Other` (which is left empty); the
    /// transparency settings stay.
    void TakePicture(TBitmap& Other);

    int FWidth = 0;                              ///< pixels across
    int FHeight = 0;                             ///< pixels down
    TPixelFormat FFormat = pfDevice;             ///< format of ScanLine and of saved files
    std::vector<TPixel> FPalette;                ///< entries of an indexed format, 0x00RRGGBB
    mutable std::vector<uint8_t> FNative;        ///< rows in the own format (not for 32 bits)
    mutable TSurface FSurface;                   ///< 32-bit pixels (the rows, for 32 bits)
    mutable bool FNativeCurrent = true;          ///< native_ holds the picture
    mutable bool FSurfaceCurrent = true;         ///< surface_ holds the picture (reserved bytes 0)
    TTransparentMode FTransparentMode = tmAuto;  ///< where TransparentColor comes from
    TColor FTransparentColor = clWhite;          ///< the fixed transparent colour
    std::unique_ptr<TBitmapCanvas> FCanvas;      ///< created on first use
};

}  // namespace kovo
