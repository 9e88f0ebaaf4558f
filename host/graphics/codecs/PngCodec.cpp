// SPDX-License-Identifier: MIT
// The PNG reader and writer on libpng's classic interface.
//
// libpng reports errors by longjmp. Every libpng call is made from functions whose locals are
// plain data (ReadBody, WriteBody and the callbacks), so a jump never skips a destructor;
// the C++ containers they fill belong to the callers, and are grown by small noexcept helpers
// that return before libpng runs again. The callers turn a failure into EInvalidGraphic.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include "host/runtime/Exceptions.h"
#include "host/graphics/codecs/ImageCodecs.h"

namespace kovo {

namespace {

constexpr png_byte kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Ancillary chunks (text, profiles) are not used; this bounds what libpng buffers for them.
constexpr png_alloc_size_t kChunkLimit = png_alloc_size_t{8} << 20;

// The decoder's shared state: what the guarded part reads and writes.
struct TPngRead {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool streamChecked = false;   // an earlier run decoded the whole stream without error
    bool needsSecondRun = false;  // interlaced: this run only checked the stream
    char error[160] = {};
    // From the header.
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    // The layout libpng delivers after the transformations.
    int outBits = 0;  // 1, 2, 4, 8 indexed/grey; 24 BGR; 32 BGRA
    size_t rowBytes = 0;
    size_t stride = 0;  // of `rows`
    int paletteCount = 0;
    TPixel palette[256] = {};
    bool hasAlpha = false;  // rows hold BGRA to composite onto white
    std::vector<uint8_t>* rows = nullptr;
    std::vector<uint8_t>* scratch = nullptr;
};

struct TPngWrite {
    std::vector<uint8_t>* out = nullptr;
    char error[160] = {};
};

void OnError(png_structp Png, png_const_charp Message) {
    char* error = static_cast<char*>(png_get_error_ptr(Png));
    std::strncpy(error, Message ? Message : "libpng error", 159);
    error[159] = 0;
    png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadData(png_structp Png, png_bytep Out, size_t Count) {
    auto* job = static_cast<TPngRead*>(png_get_io_ptr(Png));
    if (Count > job->size - job->pos) png_error(Png, "the data ends early");
    std::memcpy(Out, job->data + job->pos, Count);
    job->pos += Count;
}

// Resizes a caller's buffer; false when memory runs out.
bool Grow(std::vector<uint8_t>* Buffer, size_t Bytes) noexcept {
    try {
        Buffer->resize(Bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteData(png_structp Png, png_bytep Data, size_t Count) {
    auto* job = static_cast<TPngWrite*>(png_get_io_ptr(Png));
    const size_t old = job->out->size();
    if (!Grow(job->out, old + Count)) png_error(Png, "out of memory");
    std::memcpy(job->out->data() + old, Data, Count);
}

void FlushData(png_structp) {}

// Reads the header, sets up the transformations and delivers the rows. Only plain locals.
void ReadBody(png_structp Png, png_infop Info, TPngRead* Job) {
    png_set_user_limits(Png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
    png_set_chunk_malloc_max(Png, kChunkLimit);
    png_set_read_fn(Png, Job, ReadData);
    png_read_info(Png, Info);
    png_get_IHDR(Png, Info, &Job->width, &Job->height, &Job->bitDepth, &Job->colorType,
                 &Job->interlace, nullptr, nullptr);
    if (uint64_t(Job->width) * Job->height > kMaxImagePixels)
        png_error(Png, "the picture is too large");

    const int type = Job->colorType;
    const bool trns = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        if (!png_get_PLTE(Png, Info, &entries, &count)) png_error(Png, "no palette");
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        if (trns) png_get_tRNS(Png, Info, &alpha, &alphaCount, nullptr);
        Job->paletteCount = count < 256 ? count : 256;
        for (int i = 0; i < Job->paletteCount; ++i) {
            unsigned a = alpha && i < alphaCount ? alpha[i] : 255;
            auto over = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            Job->palette[i] = (over(entries[i].red) << 16) | (over(entries[i].green) << 8) |
                              over(entries[i].blue);
        }
        Job->outBits = Job->bitDepth;
    } else if (type == PNG_COLOR_TYPE_GRAY && !trns) {
        if (Job->bitDepth == 16) png_set_strip_16(Png);
        Job->outBits = Job->bitDepth == 16 ? 8 : Job->bitDepth;
        const int levels = 1 << Job->outBits;
        Job->paletteCount = levels;
        for (int i = 0; i < levels; ++i) {
            TPixel v = TPixel(i * 255 / (levels - 1));
            Job->palette[i] = (v << 16) | (v << 8) | v;
        }
    } else if (type == PNG_COLOR_TYPE_RGB && !trns) {
        png_set_strip_16(Png);
        png_set_bgr(Png);
        Job->outBits = 24;
    } else {
        // Alpha channel or a transparent colour: 8-bit BGRA, composited afterwards.
        png_set_strip_16(Png);
        png_set_expand(Png);  // also turns tRNS into an alpha channel
        png_set_gray_to_rgb(Png);
        png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);  // when tRNS is absent
        png_set_bgr(Png);
        Job->outBits = 32;
        Job->hasAlpha = true;
    }
    const int passes = png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    Job->rowBytes = png_get_rowbytes(Png, Info);
    const size_t expected = (size_t(Job->width) * size_t(Job->outBits) + 7) / 8;
    if (Job->rowBytes != expected) png_error(Png, "unexpected row layout");
    Job->stride = ImageRowBytes(int(Job->width), Job->outBits == 2 ? 4 : Job->outBits);

    if (passes > 1 && !Job->streamChecked) {
        // The later passes need the whole picture in memory. A damaged stream should not
        // cost that, so this run decodes into one scratch row and the caller runs again.
        Job->needsSecondRun = true;
        if (!Grow(Job->scratch, Job->rowBytes)) png_error(Png, "out of memory");
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < Job->height; ++y)
                png_read_row(Png, Job->scratch->data(), nullptr);
        return;
    }
    if (passes > 1) {
        if (!Grow(Job->rows, Job->stride * Job->height)) png_error(Png, "out of memory");
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < Job->height; ++y)
                png_read_row(Png, Job->rows->data() + y * Job->stride, nullptr);
        return;
    }
    // Rows arrive one by one, so memory grows only with data that actually decodes.
    for (png_uint_32 y = 0; y < Job->height; ++y) {
        if (!Grow(Job->rows, (y + 1) * Job->stride)) png_error(Png, "out of memory");
        png_read_row(Png, Job->rows->data() + y * Job->stride, nullptr);
    }
}

bool ReadGuarded(png_structp Png, png_infop Info, TPngRead* Job) {
    if (setjmp(png_jmpbuf(Png))) return false;
    ReadBody(Png, Info, Job);
    return true;
}

bool RunRead(TPngRead* Job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, Job->error, OnError, OnWarning);
    if (png == nullptr) {
        std::strcpy(Job->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::strcpy(Job->error, "out of memory");
        return false;
    }
    const bool ok = ReadGuarded(png, info, Job);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

void WriteBody(png_structp Png, png_infop Info, const TImageData* Image, TPngWrite* Job) {
    png_set_write_fn(Png, Job, WriteData, FlushData);
    const bool indexed = Image->Bits <= 8;
    png_set_IHDR(Png, Info, png_uint_32(Image->Width), png_uint_32(Image->Height),
                 indexed ? Image->Bits : 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (indexed) {
        const int count = 1 << Image->Bits;
        for (int i = 0; i < count; ++i) {
            TPixel c = size_t(i) < Image->Palette.size() ? Image->Palette[size_t(i)] : 0;
            palette[i].red = png_byte(c >> 16);
            palette[i].green = png_byte(c >> 8);
            palette[i].blue = png_byte(c);
        }
        png_set_PLTE(Png, Info, palette, count);
    }
    png_write_info(Png, Info);
    if (!indexed) {
        png_set_bgr(Png);
        if (Image->Bits == 32) png_set_filler(Png, 0, PNG_FILLER_AFTER);
    }
    const size_t stride = ImageRowBytes(Image->Width, Image->Bits);
    for (int y = 0; y < Image->Height; ++y)
        png_write_row(Png, Image->Rows.data() + size_t(y) * stride);
    png_write_end(Png, nullptr);
}

bool WriteGuarded(png_structp Png, png_infop Info, const TImageData* Image, TPngWrite* Job) {
    if (setjmp(png_jmpbuf(Png))) return false;
    WriteBody(Png, Info, Image, Job);
    return true;
}

[[noreturn]] void Fail(const char* Error) {
    throw EInvalidGraphic(Error[0] ? Error : "libpng error");
}

// 2-bit rows (palette or grey) widened in place of the bigger 4-bit layout.
void WidenTwoBitRows(TImageData& Image, size_t Stride) {
    std::vector<uint8_t> row(Stride);
    for (int y = 0; y < Image.Height; ++y) {
        uint8_t* r = Image.Rows.data() + size_t(y) * Stride;
        std::memcpy(row.data(), r, Stride);
        std::memset(r, 0, Stride);
        for (int x = 0; x < Image.Width; ++x) {
            unsigned v = (row[size_t(x) >> 2] >> (6 - 2 * (x & 3))) & 3;
            r[x >> 1] |= uint8_t((x & 1) ? v : v << 4);
        }
    }
}

}  // namespace

bool LooksLikePng(const uint8_t* Data, size_t Size) {
    return Size >= 8 && std::memcmp(Data, kSignature, 8) == 0;
}

TImageData DecodePng(const uint8_t* Data, size_t Size) {
    if (!LooksLikePng(Data, Size)) throw EInvalidGraphic("no PNG signature");
    TImageData image;
    std::vector<uint8_t> scratch;
    TPngRead job;
    job.data = Data;
    job.size = Size;
    job.rows = &image.Rows;
    job.scratch = &scratch;
    if (!RunRead(&job)) Fail(job.error);
    if (job.needsSecondRun) {
        // The stream of an interlaced picture decoded without errors: now keep the pixels.
        scratch = std::vector<uint8_t>();
        TPngRead again;
        again.data = Data;
        again.size = Size;
        again.rows = &image.Rows;
        again.scratch = &scratch;
        again.streamChecked = true;
        if (!RunRead(&again)) Fail(again.error);
        job = again;
    }

    image.Width = int(job.width);
    image.Height = int(job.height);
    image.Bits = job.outBits == 2 ? 4 : job.outBits;
    if (job.outBits == 2) WidenTwoBitRows(image, job.stride);
    if (image.Bits <= 8) {
        image.Palette.assign(size_t{1} << image.Bits, 0);
        for (int i = 0; i < job.paletteCount && i < int(image.Palette.size()); ++i)
            image.Palette[size_t(i)] = job.palette[i];
    }
    if (job.hasAlpha) {
        // Onto white, so the picture looks as it would on a page.
        for (size_t i = 0; i + 3 < image.Rows.size(); i += 4) {
            uint8_t* p = image.Rows.data() + i;
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 255 * (255 - a) + 127) / 255);
            p[3] = 0;
        }
    }
    return image;
}

std::vector<uint8_t> EncodePng(const TImageData& Image) {
    // Depths libpng cannot take as they are become 24-bit rows first.
    TImageData converted;
    const TImageData* image = &Image;
    if (Image.Bits == 15 || Image.Bits == 16) {
        converted.Width = Image.Width;
        converted.Height = Image.Height;
        converted.Bits = 24;
        const size_t inStride = ImageRowBytes(Image.Width, Image.Bits);
        const size_t outStride = ImageRowBytes(Image.Width, 24);
        converted.Rows.assign(outStride * size_t(Image.Height), 0);
        std::vector<TPixel> pixels(size_t(Image.Width));
        for (int y = 0; y < Image.Height; ++y) {
            RowToPixels(Image.Rows.data() + size_t(y) * inStride, Image.Width, Image.Bits,
                        Image.Palette, pixels.data());
            uint8_t* d = converted.Rows.data() + size_t(y) * outStride;
            for (int x = 0; x < Image.Width; ++x, d += 3) {
                d[0] = uint8_t(pixels[size_t(x)]);
                d[1] = uint8_t(pixels[size_t(x)] >> 8);
                d[2] = uint8_t(pixels[size_t(x)] >> 16);
            }
        }
        image = &converted;
    }
    if (image->Width <= 0 || image->Height <= 0)
        throw EInvalidGraphic("an empty picture cannot be written as PNG");

    std::vector<uint8_t> out;
    TPngWrite job;
    job.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job.error, OnError, OnWarning);
    if (png == nullptr) throw EInvalidGraphic("out of memory");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw EInvalidGraphic("out of memory");
    }
    const bool ok = WriteGuarded(png, info, image, &job);
    png_destroy_write_struct(&png, &info);
    if (!ok) Fail(job.error);
    return out;
}

}  // namespace kovo
