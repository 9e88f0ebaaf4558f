// SPDX-License-Identifier: MIT
// Text rasterisation: FreeType glyphs found through fontconfig, cached per face and size,
// with a built-in bitmap font when no font file exists. The canvas calls these; the metrics
// and the measuring of text are declared with the font (host/graphics/Font.h).
#pragma once

#include <string>
#include <string_view>

#include "host/graphics/Font.h"
#include "host/graphics/Surface.h"

namespace kovo {

// Draws Utf8 in Color with the top-left of its text cell at (X, Y) on the Surface, turned
// by the font's Orientation about that point, clipped to Clip (surface coordinates).
// Underline and strike-out are drawn too; the background is the caller's business.
// Returns the advance of the whole text along its baseline (what MeasureText gives as the
// width, not limited to int), measured in the same pass.
long long RenderText(TSurface& Surface, const TRect& Clip, int X, int Y, const TFont& Font,
                     std::string_view Utf8, TColor Color);

// The path of the font file that will be used for the font, empty for the built-in font.
std::string ResolveFontFile(const TFont& Font);

// With true, no font file is looked up and every font is drawn with the built-in bitmap font
// (as on a machine without fonts). For tests.
void SetFontFilesDisabled(bool Disabled);

}  // namespace kovo
