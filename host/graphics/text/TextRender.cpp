// SPDX-License-Identifier: MIT
// Laying out and drawing text: UTF-8 decoding, glyph placement along a possibly turned
// baseline, coverage blending, underline and strike-out. Glyphs come from a FreeType face
// found through fontconfig, or from the built-in bitmap font when there is no file.
#include "host/graphics/text/TextRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "host/graphics/text/BuiltinFont.h"
#include "host/graphics/text/FontCache.h"
#include "host/runtime/Utf8.h"

namespace kovo {

namespace {

using fontcache::TFace;
using fontcache::TGlyphKey;

// Larger character heights are drawn at this one, which bounds the memory of one glyph.
constexpr int kMaxEm = 1024;
// The character height of a font whose Height is 0.
constexpr int kDefaultEm = 11;
constexpr double kPi = 3.14159265358979323846;

enum : uint8_t { kFlagBold = 1, kFlagItalic = 2, kFlagMono = 4 };

// ---- UTF-8 ----

// ---- Angles ----

struct TTurn {
    int tenths = 0;  // 0..3599, counter-clockwise on the screen
    double cos = 1;
    double sin = 0;
};

TTurn MakeTurn(int Orientation) {
    TTurn t;
    t.tenths = ((Orientation % 3600) + 3600) % 3600;
    switch (t.tenths) {  // exact values keep quarter turns on the pixel grid
        case 0:
            t.cos = 1, t.sin = 0;
            break;
        case 900:
            t.cos = 0, t.sin = 1;
            break;
        case 1800:
            t.cos = -1, t.sin = 0;
            break;
        case 2700:
            t.cos = 0, t.sin = -1;
            break;
        default:
            t.cos = std::cos(t.tenths * kPi / 1800.0);
            t.sin = std::sin(t.tenths * kPi / 1800.0);
    }
    return t;
}

// ---- The font as prepared for drawing ----

struct TPrepared {
    std::string path;       // the font file, empty for the built-in font
    TFace* face = nullptr;  // nullptr: the built-in font
    int em = kDefaultEm;    // pixel size of the face, or the built-in font's scale
    bool bold = false;      // asked for
    bool italic = false;
    bool synthBold = false;  // the face lacks it, so it is made
    bool synthItalic = false;
    bool mono = false;
    int boldStrength = 0;  // pixels a synthetic bold glyph grows by
    TTurn turn;
    TLineMetrics metrics;
    // The unturned glyphs of the ASCII characters at phase 0, filled as they are first
    // drawn: most text is made of them, and this spares the lookup of the glyph index and
    // of the shared cache per character. Shared by copies of the prepared font.
    struct TAsciiGlyphs {
        std::array<std::unique_ptr<TGlyphImage>, 128> glyphs;
    };
    std::shared_ptr<TAsciiGlyphs> ascii = std::make_shared<TAsciiGlyphs>();

    uint8_t Flags() const {
        bool b = face ? synthBold : bold, i = face ? synthItalic : italic;
        return uint8_t((b ? kFlagBold : 0) | (i ? kFlagItalic : 0) | (mono ? kFlagMono : 0));
    }
};

int RoundPx(double V) {
    return int(std::lround(V));
}

int ClampEm(long long Em) {
    return int(std::clamp<long long>(Em, 1, kMaxEm));
}

// The face's cell above and below the baseline in font units: the OS/2 Windows metrics when
// present (what the cell height of a font means), else the horizontal header.
void CellUnits(FT_Face Ft, long& Ascent, long& Descent) {
    Ascent = Ft->ascender;
    Descent = -Ft->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(Ft, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        Ascent = os2->usWinAscent;
        Descent = os2->usWinDescent;
    }
    if (Ascent + Descent <= 0) Ascent = Ft->units_per_EM, Descent = 0;
}

TLineMetrics FaceMetrics(FT_Face Ft, int Em, int BoldPx) {
    TLineMetrics m;
    const FT_Size_Metrics& sm = Ft->size->metrics;
    if (FT_IS_SCALABLE(Ft)) {
        const double ys = sm.y_scale / 65536.0 / 64.0;  // font units to pixels
        const double xs = sm.x_scale / 65536.0 / 64.0;
        long a, d;
        CellUnits(Ft, a, d);
        m.em = Em;
        m.ascent = RoundPx(a * ys);
        m.descent = RoundPx(d * ys);
        m.externalLeading = std::max(0, RoundPx(Ft->height * ys) - m.ascent - m.descent);
        m.maxCharWidth = RoundPx(Ft->max_advance_width * xs);
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(Ft, FT_SFNT_OS2));
        m.aveCharWidth = os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                             ? RoundPx(os2->xAvgCharWidth * xs)
                             : (Em + 1) / 2;
        m.underlineThickness = std::max(1, RoundPx(Ft->underline_thickness * ys));
        m.underlineOffset = RoundPx(-Ft->underline_position * ys - m.underlineThickness / 2.0);
        if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            m.strikeThickness = std::max(1, RoundPx(os2->yStrikeoutSize * ys));
            m.strikeOffset = -RoundPx(os2->yStrikeoutPosition * ys);
        } else {
            m.strikeThickness = m.underlineThickness;
            m.strikeOffset = -RoundPx(Em * 0.3) - m.strikeThickness / 2;
        }
    } else {
        m.em = int(sm.y_ppem);
        m.ascent = RoundPx(sm.ascender / 64.0);
        m.descent = RoundPx(-sm.descender / 64.0);
        m.maxCharWidth = RoundPx(sm.max_advance / 64.0);
        m.aveCharWidth = std::max(1, m.maxCharWidth / 2);
        m.underlineThickness = std::max(1, m.em / 12);
        m.underlineOffset = 1;
        m.strikeThickness = m.underlineThickness;
        m.strikeOffset = -RoundPx(m.em * 0.3);
    }
    if (m.ascent + m.descent <= 0) m.ascent = std::max(1, m.em);
    m.descent = std::max(0, m.descent);
    // Both lines stay inside the cell.
    m.underlineOffset =
        std::clamp(m.underlineOffset, 0, std::max(0, m.descent - m.underlineThickness));
    m.strikeOffset = std::clamp(m.strikeOffset, -m.ascent, -m.strikeThickness);
    m.aveCharWidth += BoldPx;
    m.maxCharWidth += BoldPx;
    return m;
}

TPrepared PrepareUncached(const TFont& Font) {
    TPrepared p;
    p.bold = Font.Style().contains(fsBold);
    p.italic = Font.Style().contains(fsItalic);
    p.mono = Font.Quality() == fqNonAntialiased;
    p.turn = MakeTurn(Font.Orientation());
    const long long h = Font.Height();

    const fontcache::TFontFileMatch* file =
        fontcache::MatchFontFile(Font.Name(), p.bold, p.italic, Font.Pitch());
    if (file != nullptr) p.face = fontcache::OpenFace(file->path, file->index);
    if (p.face != nullptr) {
        FT_Face ft = p.face->ft;
        if (h < 0) {
            p.em = ClampEm(-h);
        } else if (h > 0 && FT_IS_SCALABLE(ft)) {
            long a, d;
            CellUnits(ft, a, d);
            p.em = ClampEm((h * ft->units_per_EM * 2 + (a + d)) / (2 * (a + d)));
        } else if (h > 0) {
            p.em = ClampEm(h);
        }
        if (!fontcache::SetFaceSize(*p.face, p.em)) p.face = nullptr;
    }
    if (p.face != nullptr) {
        p.path = file->path;
        p.synthBold = p.bold && !p.face->bold;
        p.synthItalic = p.italic && !p.face->italic;
        p.boldStrength = p.synthBold ? std::max(1, (p.em + 12) / 24) : 0;
        p.metrics = FaceMetrics(p.face->ft, p.em, p.boldStrength);
    } else {
        long long em = h < 0    ? -h
                       : h == 0 ? kDefaultEm
                                : (h * builtin_font::kEm * 2 + builtin_font::kCellHeight) /
                                      (2 * builtin_font::kCellHeight);
        p.em = builtin_font::ScaleFor(ClampEm(em));
        p.metrics = builtin_font::Metrics(p.em, p.bold);
    }
    return p;
}

// What a prepared font depends on.
struct TFontRequest {
    std::string name;
    int height = 0;
    uint64_t style = 0;
    int orientation = 0;
    TFontQuality quality = fqDefault;
    TFontPitch pitch = fpDefault;
    bool filesDisabled = false;
    bool operator==(const TFontRequest&) const = default;
};

// The few fonts used last, prepared: a canvas measures and draws with the same handful of
// fonts over and over. (Faces are never closed, so the face pointers stay valid.)
const TPrepared& Prepare(const TFont& Font) {
    constexpr size_t kRemembered = 8;
    struct TSlot {
        TFontRequest request;
        TPrepared prepared;
    };
    static auto* slots = new std::vector<TSlot>;
    static size_t next = 0;
    TFontRequest r{Font.Name(),    Font.Height(), Font.Style().Bits(),           Font.Orientation(),
                   Font.Quality(), Font.Pitch(),  fontcache::FontFilesDisabled()};
    for (const TSlot& slot : *slots)
        if (slot.request == r) return slot.prepared;
    TSlot slot{r, PrepareUncached(Font)};
    if (slots->size() < kRemembered) {
        slots->push_back(std::move(slot));
        return slots->back().prepared;
    }
    TSlot& victim = (*slots)[next];
    next = (next + 1) % kRemembered;
    victim = std::move(slot);
    return victim.prepared;
}

// ---- Glyph images ----

// Turns an unturned glyph about its origin, which sits (phaseX, phaseY) quarter pixels past
// the pixel corner it is drawn at, by sampling the source at each target pixel's centre.
TGlyphImage TurnImage(const TGlyphImage& Src, const TTurn& Turn, int PhaseX, int PhaseY,
                      bool Mono) {
    if (Turn.tenths == 0 && PhaseX == 0 && PhaseY == 0) return Src;
    const double c = Turn.cos, s = Turn.sin, ox = PhaseX / 4.0, oy = PhaseY / 4.0;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        double px = Src.left + ((corner & 1) ? Src.width : 0);
        double py = Src.top + ((corner & 2) ? Src.height : 0);
        double sx = ox + px * c + py * s, sy = oy - px * s + py * c;
        minX = std::min(minX, sx), maxX = std::max(maxX, sx);
        minY = std::min(minY, sy), maxY = std::max(maxY, sy);
    }
    TGlyphImage out;
    out.advance = Src.advance;
    if (Src.width == 0 || Src.height == 0) return out;
    out.left = int(std::floor(minX));
    out.top = int(std::floor(minY));
    out.width = int(std::ceil(maxX)) - out.left;
    out.height = int(std::ceil(maxY)) - out.top;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (int j = 0; j < out.height; ++j) {
        for (int i = 0; i < out.width; ++i) {
            double qx = out.left + i + 0.5 - ox, qy = out.top + j + 0.5 - oy;
            double px = qx * c - qy * s - Src.left, py = qx * s + qy * c - Src.top;
            uint8_t v;
            if (Mono) {
                v = Src.At(int(std::floor(px)), int(std::floor(py)));
            } else {  // bilinear between the four nearest source pixel centres
                double fx = px - 0.5, fy = py - 0.5;
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                double ax = fx - x0, ay = fy - y0;
                double top = Src.At(x0, y0) * (1 - ax) + Src.At(x0 + 1, y0) * ax;
                double bottom = Src.At(x0, y0 + 1) * (1 - ax) + Src.At(x0 + 1, y0 + 1) * ax;
                v = uint8_t(std::lround(top * (1 - ay) + bottom * ay));
            }
            out.coverage[size_t(j) * size_t(out.width) + size_t(i)] = v;
        }
    }
    return out;
}

// Copies a FreeType bitmap into 8-bit coverage.
TGlyphImage FromBitmap(const FT_Bitmap& Bm, int Left, int Top) {
    TGlyphImage g;
    g.left = Left;
    g.top = -Top;
    g.width = int(Bm.width);
    g.height = int(Bm.rows);
    g.coverage.assign(size_t(g.width) * size_t(g.height), 0);
    if (Bm.buffer == nullptr) return g;
    const int pitch = Bm.pitch < 0 ? -Bm.pitch : Bm.pitch;
    const int grays = Bm.num_grays > 1 ? Bm.num_grays - 1 : 255;
    for (int y = 0; y < g.height; ++y) {
        // A negative pitch stores the rows bottom-up.
        const unsigned char* row = Bm.buffer + size_t(Bm.pitch < 0 ? g.height - 1 - y : y) * pitch;
        uint8_t* out = &g.coverage[size_t(y) * size_t(g.width)];
        for (int x = 0; x < g.width; ++x) {
            unsigned v = 0;
            switch (Bm.pixel_mode) {
                case FT_PIXEL_MODE_MONO:
                    v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_GRAY2:
                    v = ((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 85;
                    break;
                case FT_PIXEL_MODE_GRAY4:
                    v = ((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 17;
                    break;
                case FT_PIXEL_MODE_GRAY:
                    v = std::min(255u, row[x] * 255u / unsigned(grays));
                    break;
                case FT_PIXEL_MODE_BGRA:
                    v = row[4 * x + 3];
                    break;
                default:
                    v = 0;
            }
            out[x] = uint8_t(v);
        }
    }
    return g;
}

// Widens coverage by px columns to the right (synthetic bold of a bitmap-only face).
void WidenImage(TGlyphImage& G, int Px) {
    if (G.width == 0 || Px <= 0) return;
    TGlyphImage w = G;
    w.width = G.width + Px;
    w.coverage.assign(size_t(w.width) * size_t(w.height), 0);
    for (int y = 0; y < G.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            uint8_t v = 0;
            for (int k = 0; k <= Px; ++k) v = std::max(v, G.At(x - k, y));
            w.coverage[size_t(y) * size_t(w.width) + size_t(x)] = v;
        }
    G = std::move(w);
}

// Renders glyph index gi of a FreeType face: synthetic bold and slant are applied to the
// unturned outline, then the outline is turned and shifted by the sub-pixel phase.
TGlyphImage RenderFaceGlyph(const TPrepared& P, uint32_t Gi, int PhaseX, int PhaseY) {
    TGlyphImage g;
    FT_Face ft = P.face->ft;
    if (!fontcache::SetFaceSize(*P.face, P.em)) return g;
    FT_Int32 flags = FT_LOAD_DEFAULT | (P.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_IS_SCALABLE(ft)) flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(ft, Gi, flags) != 0 && (Gi == 0 || FT_Load_Glyph(ft, 0, flags) != 0))
        return g;
    FT_GlyphSlot slot = ft->glyph;
    FT_Pos advance = slot->metrics.horiAdvance;  // untransformed, 26.6
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (P.synthBold) {
            FT_Pos strength = FT_Pos(P.boldStrength) * 64;
            FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
            advance += strength;
        }
        if (P.synthItalic) FT_GlyphSlot_Oblique(slot);
        if (P.turn.tenths != 0) {
            FT_Matrix m;
            m.xx = FT_Fixed(std::lround(P.turn.cos * 65536.0));
            m.xy = FT_Fixed(std::lround(-P.turn.sin * 65536.0));
            m.yx = -m.xy;
            m.yy = m.xx;
            FT_Outline_Transform(&slot->outline, &m);
        }
        if (PhaseX != 0 || PhaseY != 0)
            FT_Outline_Translate(&slot->outline, PhaseX * 16, -PhaseY * 16);
        if (FT_Render_Glyph(slot, P.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0)
            g = FromBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    } else {
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, P.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
            return g;
        // A bitmap glyph cannot be turned as an outline: it is turned by sampling.
        g = FromBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
        if (P.synthBold) {
            WidenImage(g, P.boldStrength);
            advance += FT_Pos(P.boldStrength) * 64;
        }
        g = TurnImage(g, P.turn, PhaseX, PhaseY, P.mono);
    }
    g.advance = int(std::max<FT_Pos>(0, (advance + 32) >> 6));
    return g;
}

// The glyph for code point cp, turned by turn, with the origin's sub-pixel phase; cached.
// The reference stays valid until the next glyph is fetched.
const TGlyphImage& FetchCachedGlyph(const TPrepared& P, char32_t Cp, const TTurn& Turn, int PhaseX,
                                    int PhaseY);

// The glyph for code point cp as FetchCachedGlyph gives it, ASCII characters of unturned
// text from the prepared font's own table (their references stay valid while the prepared
// font is remembered).
const TGlyphImage& FetchGlyph(const TPrepared& P, char32_t Cp, const TTurn& Turn, int PhaseX,
                              int PhaseY) {
    if (Cp < 128 && Turn.tenths == 0 && PhaseX == 0 && PhaseY == 0) {
        std::unique_ptr<TGlyphImage>& slot = P.ascii->glyphs[Cp];
        if (!slot) slot = std::make_unique<TGlyphImage>(FetchCachedGlyph(P, Cp, Turn, 0, 0));
        return *slot;
    }
    return FetchCachedGlyph(P, Cp, Turn, PhaseX, PhaseY);
}

const TGlyphImage& FetchCachedGlyph(const TPrepared& P, char32_t Cp, const TTurn& Turn, int PhaseX,
                                    int PhaseY) {
    TGlyphKey key;
    key.face = P.face ? P.face->id : 0;
    key.glyph = P.face ? FT_Get_Char_Index(P.face->ft, Cp) : uint32_t(Cp);
    key.size = uint16_t(P.em);
    key.angle = uint16_t(Turn.tenths);
    key.flags = P.Flags();
    key.phase = uint8_t(PhaseX * 4 + PhaseY);
    fontcache::TGlyphCache& cache = fontcache::Glyphs();
    if (const TGlyphImage* hit = cache.Find(key)) return *hit;
    TGlyphImage g;
    if (P.face != nullptr) {
        TPrepared q = P;
        q.turn = Turn;
        g = RenderFaceGlyph(q, key.glyph, PhaseX, PhaseY);
    } else {
        g = TurnImage(builtin_font::Glyph(Cp, P.em, P.bold, P.italic), Turn, PhaseX, PhaseY,
                      P.mono);
    }
    return cache.Insert(key, std::move(g));
}

// ---- Painting ----

struct TPainter {
    TSurface& surface;
    TRect clip;  // within the surface
    TPixel pixel;

    void Put(int X, int Y, unsigned A) {
        TPixel& d = surface.Row(Y)[X];
        if (A >= 255) {
            d = pixel;
            return;
        }
        TPixel out = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            out |= TPixel(Mix(int((d >> shift) & 0xFF), int((pixel >> shift) & 0xFF), int(A)))
                   << shift;
        d = out;
    }

    void Glyph(const TGlyphImage& G, long long OriginX, long long OriginY) {
        long long left = OriginX + G.left, top = OriginY + G.top;
        long long x0 = std::max<long long>(left, clip.Left);
        long long x1 = std::min<long long>(left + G.width, clip.Right);
        long long y0 = std::max<long long>(top, clip.Top);
        long long y1 = std::min<long long>(top + G.height, clip.Bottom);
        if (x0 >= x1) return;
        const int n = int(x1 - x0);
        const int s0 = int(pixel & 0xFF), s1 = int((pixel >> 8) & 0xFF), s2 = int(pixel >> 16);
        for (long long y = y0; y < y1; ++y) {
            const uint8_t* cov = &G.coverage[size_t(y - top) * size_t(G.width) + size_t(x0 - left)];
            TPixel* d = surface.Row(int(y)) + x0;
            for (int i = 0; i < n; ++i) {
                const unsigned a = cov[i];
                if (a == 0) continue;
                if (a >= 255) {
                    d[i] = pixel;
                    continue;
                }
                const TPixel v = d[i];
                d[i] = TPixel(Mix(int(v & 0xFF), s0, int(a))) |
                       (TPixel(Mix(int((v >> 8) & 0xFF), s1, int(a))) << 8) |
                       (TPixel(Mix(int((v >> 16) & 0xFF), s2, int(a))) << 16);
            }
        }
    }

    // Channel dc moved toward sc by a / 255, rounded to the nearest.
    static int Mix(int Dc, int Sc, int A) {
        return Dc + ((Sc - Dc) * A + (Sc >= Dc ? 127 : -127)) / 255;
    }

    // A line of the text cell, [0, length) x [top, top + thickness) in the unturned cell
    // whose top-left corner is at (x, y), turned about that corner.
    void CellBar(long long X, long long Y, long long Length, int Top, int Thickness,
                 const TTurn& Turn, bool Mono) {
        if (Length <= 0 || Thickness <= 0) return;
        const double c = Turn.cos, s = Turn.sin;
        if (Turn.tenths == 0) {
            long long x0 = std::max<long long>(X, clip.Left);
            long long x1 = std::min<long long>(X + Length, clip.Right);
            long long y0 = std::max<long long>(Y + Top, clip.Top);
            long long y1 = std::min<long long>(Y + Top + Thickness, clip.Bottom);
            for (long long py = y0; py < y1; ++py)
                for (long long px = x0; px < x1; ++px) Put(int(px), int(py), 255);
            return;
        }
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (int corner = 0; corner < 4; ++corner) {
            double px = (corner & 1) ? double(Length) : 0.0;
            double py = Top + ((corner & 2) ? Thickness : 0);
            double sx = X + px * c + py * s, sy = Y - px * s + py * c;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
        long long x0 = std::max<long long>(std::llround(std::floor(minX)), clip.Left);
        long long x1 = std::min<long long>(std::llround(std::ceil(maxX)), clip.Right);
        long long y0 = std::max<long long>(std::llround(std::floor(minY)), clip.Top);
        long long y1 = std::min<long long>(std::llround(std::ceil(maxY)), clip.Bottom);
        // Coverage from a 4 x 4 grid of samples per pixel (the centre only when monochrome).
        const int n = Mono ? 1 : 4;
        for (long long py = y0; py < y1; ++py) {
            for (long long px = x0; px < x1; ++px) {
                int inside = 0;
                for (int sj = 0; sj < n; ++sj) {
                    for (int si = 0; si < n; ++si) {
                        double qx = double(px - X) + (si + 0.5) / n;
                        double qy = double(py - Y) + (sj + 0.5) / n;
                        double u = qx * c - qy * s, v = qx * s + qy * c;
                        if (u >= 0 && u < double(Length) && v >= Top && v < Top + Thickness)
                            ++inside;
                    }
                }
                if (inside > 0) Put(int(px), int(py), unsigned(inside * 255 / (n * n)));
            }
        }
    }
};

}  // namespace

TTextMetric GetTextMetrics(const TFont& Font) {
    const TLineMetrics m = Prepare(Font).metrics;
    TTextMetric tm;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmHeight = m.ascent + m.descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - m.em);
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    return tm;
}

namespace {

// The advance of utf8 along the unturned baseline, from position i on.
long long Advance(const TPrepared& P, std::string_view Utf8, size_t I = 0) {
    const TTurn unturned;
    long long width = 0;
    while (I < Utf8.size()) width += FetchGlyph(P, Utf8Next(Utf8, I), unturned, 0, 0).advance;
    return width;
}

}  // namespace

TSize MeasureText(const TFont& Font, std::string_view Utf8) {
    const TPrepared& p = Prepare(Font);
    return TSize{int(std::min<long long>(Advance(p, Utf8), INT32_MAX)),
                 p.metrics.ascent + p.metrics.descent};
}

long long RenderText(TSurface& Surface, const TRect& Clip, int X, int Y, const TFont& Font,
                     std::string_view Utf8, TColor Color) {
    TPainter painter{Surface, IntersectRect(NormalizeRect(Clip), Surface.Bounds()), ToPixel(Color)};
    const TPrepared& p = Prepare(Font);
    if (painter.clip.IsEmpty() || Utf8.empty()) return Advance(p, Utf8);
    const TLineMetrics& m = p.metrics;
    const TTurn& turn = p.turn;
    const int cellHeight = m.ascent + m.descent;
    // An unturned line wholly above or below the clip draws nothing (a margin of one character
    // height covers ink reaching out of the cell).
    if (turn.tenths == 0 && (static_cast<long long>(Y) - m.em >= painter.clip.Bottom ||
                             static_cast<long long>(Y) + cellHeight + m.em <= painter.clip.Top))
        return Advance(p, Utf8);
    // The baseline starts ascent below the reference point, in the turned cell.
    const double baseX = X + m.ascent * turn.sin, baseY = Y + m.ascent * turn.cos;
    const bool lines = Font.Style().contains(fsUnderline) || Font.Style().contains(fsStrikeOut);
    long long pen = 0;
    for (size_t i = 0; i < Utf8.size();) {
        char32_t cp = Utf8Next(Utf8, i);
        long long ox, oy;
        int phaseX = 0, phaseY = 0;
        if (turn.tenths == 0) {
            ox = X + pen;
            oy = static_cast<long long>(Y) + m.ascent;
        } else {
            // Origins along a turned baseline fall between pixels: they are kept to a quarter
            // pixel, and the glyph is rendered for that phase.
            long long qx = std::llround(std::floor((baseX + pen * turn.cos) * 4 + 0.5));
            long long qy = std::llround(std::floor((baseY - pen * turn.sin) * 4 + 0.5));
            ox = qx >> 2, oy = qy >> 2;
            phaseX = int(qx & 3), phaseY = int(qy & 3);
        }
        // Past the clip's right edge an unturned line shows nothing more, unless a line
        // under or through it needs its full length (a margin of one em covers glyphs
        // reaching left of their origin).
        if (turn.tenths == 0 && !lines && ox >= painter.clip.Right + m.em) {
            // The rest is only measured; the glyph in hand is that of code point cp.
            pen += FetchGlyph(p, cp, turn, 0, 0).advance + Advance(p, Utf8, i);
            return pen;
        }
        const TGlyphImage& g = FetchGlyph(p, cp, turn, phaseX, phaseY);
        painter.Glyph(g, ox, oy);
        pen += g.advance;
    }
    if (Font.Style().contains(fsUnderline))
        painter.CellBar(X, Y, pen, m.ascent + m.underlineOffset, m.underlineThickness, turn,
                        p.mono);
    if (Font.Style().contains(fsStrikeOut))
        painter.CellBar(X, Y, pen, m.ascent + m.strikeOffset, m.strikeThickness, turn, p.mono);
    return pen;
}

std::string ResolveFontFile(const TFont& Font) {
    return Prepare(Font).path;
}

}  // namespace kovo
