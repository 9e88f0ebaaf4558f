// SPDX-License-Identifier: MIT
// FreeType faces, opened once per file, and the bounded glyph cache.
#include "host/graphics/text/FontCache.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace kovo::fontcache {

namespace {

// Limits of the shared glyph cache made by Glyphs(): at most 4096 entries and 8 MiB of counted
// bytes, whichever is reached first.
constexpr size_t kMaxGlyphs = 4096;
constexpr size_t kMaxGlyphBytes = size_t(8) << 20;

// One FreeType library and every face asked for, keyed by file path and face index; a failed open
// is kept too, with a null handle.
struct TFaces {
    FT_Library library = nullptr;
    bool initialised = false;
    uint32_t nextId = 1;
    std::map<std::pair<std::string, int>, TFace> faces;
};

// Made on first use and never destroyed (see the header).
TFaces& Faces() {
    static TFaces* faces = new TFaces;
    return *faces;
}

FT_Library Library() {
    TFaces& f = Faces();
    // The flag is set before the call, so a failed initialisation is not retried and Library()
    // keeps answering nullptr.
    if (!f.initialised) {
        f.initialised = true;
        if (FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    }
    return f.library;
}

// The counted cost of a cached glyph: its coverage buffer plus the sizes of the image and its key.
size_t GlyphBytes(const TGlyphImage& G) {
    return G.coverage.size() + sizeof(TGlyphImage) + sizeof(TGlyphKey);
}

}  // namespace

TFace* OpenFace(const std::string& Path, int Index) {
    TFaces& f = Faces();
    auto key = std::make_pair(Path, Index);
    auto it = f.faces.find(key);
    if (it == f.faces.end()) {
        TFace face;
        FT_Library lib = Library();
        if (lib != nullptr && FT_New_Face(lib, Path.c_str(), Index, &face.ft) != 0)
            face.ft = nullptr;
        if (face.ft != nullptr) {
            // Text is Unicode; most faces pick a Unicode map already, this makes sure.
            FT_Select_Charmap(face.ft, FT_ENCODING_UNICODE);
            face.id = f.nextId++;
            auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face.ft, FT_SFNT_OS2));
            face.bold = (face.ft->style_flags & FT_STYLE_FLAG_BOLD) != 0 ||
                        (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600);
            face.italic = (face.ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        }
        // Storing failed faces means a missing or broken file is tried only once; later calls
        // answer nullptr from the map.
        it = f.faces.emplace(key, face).first;
    }
    return it->second.ft != nullptr ? &it->second : nullptr;
}

bool SetFaceSize(TFace& Face, int Em) {
    if (Face.activeSize == Em) return true;
    FT_Face ft = Face.ft;
    FT_Error err = 0;
    if (FT_IS_SCALABLE(ft)) {
        err = FT_Set_Pixel_Sizes(ft, 0, FT_UInt(Em));
    } else if (ft->num_fixed_sizes > 0) {
        // A bitmap-only face offers a few strikes: take the nearest.
        int best = 0;
        // Strike sizes are 26.6 fixed point, so dividing by 64 gives pixels; for strikes 10, 13
        // and 16 and Em 12, the 13 wins, and ties keep the earlier strike.
        for (int i = 1; i < ft->num_fixed_sizes; ++i) {
            long d = std::labs(ft->available_sizes[i].y_ppem / 64 - Em);
            long bestD = std::labs(ft->available_sizes[best].y_ppem / 64 - Em);
            if (d < bestD) best = i;
        }
        err = FT_Select_Size(ft, best);
    } else {
        err = 1;
    }
    // A failure leaves activeSize at -1, so the next call tries again instead of trusting a stale
    // size.
    Face.activeSize = err == 0 ? Em : -1;
    return err == 0;
}

size_t TGlyphKeyHash::operator()(const TGlyphKey& K) const {
    uint64_t a = (uint64_t(K.face) << 32) | K.glyph;
    uint64_t b =
        (uint64_t(K.size) << 32) | (uint64_t(K.angle) << 16) | (uint64_t(K.flags) << 8) | K.phase;
    uint64_t h = a * 0x9E3779B97F4A7C15ull;
    h ^= b + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    return size_t(h ^ (h >> 29));
}

const TGlyphImage* TGlyphCache::Find(const TGlyphKey& Key) {
    auto it = FMap.find(Key);
    if (it == FMap.end()) return nullptr;
    // A hit moves to the front, keeping the list ordered from most to least recently used.
    FOrder.splice(FOrder.begin(), FOrder, it->second);
    return &it->second->second;
}

const TGlyphImage& TGlyphCache::Insert(const TGlyphKey& Key, TGlyphImage Glyph) {
    auto old = FMap.find(Key);
    if (old != FMap.end()) {
        FBytes -= GlyphBytes(old->second->second);
        FOrder.erase(old->second);
        FMap.erase(old);
    }
    FBytes += GlyphBytes(Glyph);
    FOrder.emplace_front(Key, std::move(Glyph));
    FMap[Key] = FOrder.begin();
    // Eviction takes the least recently used from the back but stops at one entry, so the glyph
    // just inserted survives and the returned reference stays usable until a later Insert or
    // Clear.
    while (FOrder.size() > 1 && (FOrder.size() > FMaxGlyphs || FBytes > FMaxBytes)) {
        FBytes -= GlyphBytes(FOrder.back().second);
        FMap.erase(FOrder.back().first);
        FOrder.pop_back();
    }
    return FOrder.front().second;
}

void TGlyphCache::Clear() {
    FOrder.clear();
    FMap.clear();
    FBytes = 0;
}

TGlyphCache& Glyphs() {
    static TGlyphCache* cache = new TGlyphCache(kMaxGlyphs, kMaxGlyphBytes);
    return *cache;
}

}  // namespace kovo::fontcache
