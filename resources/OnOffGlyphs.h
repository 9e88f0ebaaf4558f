// SPDX-License-Identifier: MIT
// The glyph strips of the two-state button, drawn in code. Each strip holds four glyphs of
// equal size in a 2 x 2 grid:
//   top-left     on, enabled        top-right     off, enabled
//   bottom-left  on, disabled       bottom-right  off, disabled
// The disabled glyphs are the enabled ones turned grey and faded. Pixels of the key colour
// $EBBEEB (red 235, green 190, blue 235) are see-through: the button shows its background
// there. Strips without key colour are fully opaque.
//
//   name          strip    bits  key  picture (on / off)
//   "CHECKBOX"    32 x 32   4    -    sunken white box with a check mark / empty box
//   "RADIOBUT"    28 x 28   8    yes  round button with a dot / without
//   "SLIDETOPBOT" 36 x 60   8    -    grey slide switch, knob up / knob down
//   "SLIDELFTRGT" 60 x 36   8    -    grey slide switch, knob right / knob left
//   "COLSLIDETB"  36 x 60   4    -    slide on a green track, knob up / red track, knob down
//   "COLSLIDELR"  60 x 36   8    -    green track marked "I", knob right / red track marked
//                                     "O", knob left
//   "LEDREDGREEN" 28 x 28   24   yes  round lamp, green / red
//   "ARROWTR"     50 x 50   24   yes  green arrow up / blue arrow right
//   "ARROWUD"     50 x 50   24   yes  green arrow up / blue arrow down
//   "ARROWLR"     50 x 50   24   yes  green arrow left / blue arrow right
//   "TRAFFICLGT"  62 x 62   8    -    pedestrian light: green walking figure / red standing one
//   "BEVELEDLED"  34 x 34   8    -    lamp in a raised square, bright red / dark red
//   "SMILEYS"     36 x 36   24   yes  yellow face, smiling / frowning
//   "SMILEYRG"    36 x 36   24   yes  green smiling face / red frowning face
//   "BULB"        78 x 98   24   yes  light bulb, glowing with rays / grey and dark
//   "BUTLAMP"     98 x 48   24   -    push button with a lamp window, lit amber / dark
//   "HDLEFT"      96 x 32   24   yes  tag pointing left, amber / dark grey
//   "HDRIGHT"     96 x 32   24   yes  tag pointing right, amber / dark grey
//   "USER1"       48 x 48   24   -    power sign, green / light grey
//   "USER2"       48 x 48   24   -    padlock, shut / open
//   "USER3"       48 x 48   24   -    loudspeaker with sound waves / crossed out
//   "USER4"       48 x 48   24   -    star, filled / outlined
//   "USER5"       48 x 48   24   -    green check mark / red cross
// The indexed strips carry a palette of their own colours, so every colour (the key colour
// among them) is kept exactly.
#pragma once

#include "host/graphics/Bitmap.h"
#include "host/graphics/Colors.h"

namespace kovo {

// The see-through colour of the strips.
constexpr TColor OnOffKeyColor = 0xEBBEEB;

// One strip: its registered name, its size, its pixel format and whether it holds the key
// colour.
struct TOnOffStrip {
    const char* Name;
    int Width;
    int Height;
    TPixelFormat Format;
    bool Keyed;
};

// The strips in the order of the button's built-in styles (the first is "CHECKBOX").
constexpr int OnOffStripCount = 23;
extern const TOnOffStrip OnOffStrips[OnOffStripCount];

// Registers those strips whose names the picture registry does not hold yet (a program may
// put strips of its own under these names first). Safe to call any number of times; the
// button calls it before it loads a strip.
void RegisterOnOffGlyphs();

}  // namespace kovo
