// SPDX-License-Identifier: MIT
// The two 16 x 16 glyphs of the table editor's read-only menu item, drawn in code:
//   "EMPTYBOX"   a white box with a grey frame
//   "CHECKEDBOX" the same box with a black tick
// The pixel at the bottom-left corner, and every pixel outside the box, is the key colour
// clOlive, so that menus draw the glyphs transparent.
#pragma once

namespace kovo {

// Registers those of the two pictures whose names the registry does not hold yet. Safe to
// call any number of times.
void RegisterTabEdGlyphs();

}  // namespace kovo
