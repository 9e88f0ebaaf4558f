// SPDX-License-Identifier: MIT
// Finding font files by family name through fontconfig.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "host/graphics/text/FontCache.h"
#include "host/graphics/text/TextRender.h"

namespace kovo {

namespace {

// Zero-initialised before any code runs, so tests may set it at any time.
bool gFontFilesDisabled = false;

// More distinct requests than this empty the memo (a program making ever new names must not
// grow it without bound).
constexpr size_t kMaxRemembered = 256;

using TRequest = std::tuple<std::string, bool, bool, TFontPitch>;

struct TLookup {
    FcConfig* config = nullptr;
    // A request fontconfig had no file for maps to an entry with an empty path.
    std::map<TRequest, fontcache::TFontFileMatch> memo;
};

TLookup* gLookup = nullptr;

// Gives fontconfig's memory back at exit (its configuration parser leaves blocks that only
// its own teardown frees). Text drawn later still finds the files already looked up; new
// requests get the built-in font.
void ReleaseFontconfig() {
    if (gLookup->config != nullptr) FcConfigDestroy(gLookup->config);
    gLookup->config = nullptr;
    FcFini();
}

TLookup& Lookup() {
    // Made on first use and never destroyed: valid from any static constructor or
    // destructor that draws text.
    if (gLookup == nullptr) {
        gLookup = new TLookup;
        gLookup->config = FcInitLoadConfigAndFonts();
        std::atexit(ReleaseFontconfig);
    }
    return *gLookup;
}

fontcache::TFontFileMatch Ask(FcConfig* Config, const std::string& Family, bool Bold, bool Italic,
                              TFontPitch Pitch) {
    fontcache::TFontFileMatch result;
    if (Config == nullptr) return result;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return result;
    if (!Family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (Pitch == fpFixed) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    if (Pitch == fpVariable) FcPatternAddInteger(pattern, FC_SPACING, FC_PROPORTIONAL);
    FcConfigSubstitute(Config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config, pattern, &res);
    FcPatternDestroy(pattern);
    if (match == nullptr) return result;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        result.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
    }
    FcPatternDestroy(match);
    return result;
}

}  // namespace

void SetFontFilesDisabled(bool Disabled) {
    gFontFilesDisabled = Disabled;
}

namespace fontcache {

bool FontFilesDisabled() {
    return gFontFilesDisabled;
}

const TFontFileMatch* MatchFontFile(const std::string& Family, bool Bold, bool Italic,
                                    TFontPitch Pitch) {
    if (gFontFilesDisabled) return nullptr;
    TLookup& lookup = Lookup();
    TRequest request{Family, Bold, Italic, Pitch};
    auto it = lookup.memo.find(request);
    if (it == lookup.memo.end()) {
        if (lookup.memo.size() >= kMaxRemembered) lookup.memo.clear();
        it = lookup.memo.emplace(request, Ask(lookup.config, Family, Bold, Italic, Pitch)).first;
    }
    return it->second.path.empty() ? nullptr : &it->second;
}

}  // namespace fontcache

}  // namespace kovo
