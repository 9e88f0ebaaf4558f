// SPDX-License-Identifier: MIT
/// @file
/// The toolkit's look: the few drawing rules every control shares (3D edges, the focus
/// rectangle, solid fills, lines), so that a button, an edit box and a grid are framed alike
/// and each rule exists once. All of them draw with the canvas's own primitives, so they are
/// clipped and recorded like any other drawing, and leave the pen solid, one pixel wide, in
/// copy mode.
#pragma once

#include "host/graphics/Canvas.h"

namespace kovo {

/// A one-pixel frame on the border of R: TopLeft on the top row (but its last pixel) and the
/// left column (but its ends), BottomRight on the right column and the bottom row. Light from
/// the top left makes it look raised; the colours swapped make it look sunken.
void DrawEdge3D(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight);

/// The raised edge of a button, two pixels wide: 3D light and dark shadow outside, highlight
/// and shadow inside.
void DrawRaisedEdge(TCanvas* Canvas, const TRect& R);

/// The edge of a button that sits in a field (a scroll button, a drop-down button): raised, or
/// when Pressed the flat one-pixel shadow frame. The face is not filled.
void DrawButtonEdge(TCanvas* Canvas, const TRect& R, bool Pressed);

/// The sunken edge of an edit box or a list, two pixels wide: shadow and highlight outside,
/// dark shadow and 3D light inside. Nothing for a rectangle narrower or lower than 2 pixels.
void DrawSunkenEdge(TCanvas* Canvas, const TRect& R);

/// The thin sunken frame of a preview box, one pixel wide: shadow and highlight.
void DrawThinSunkenEdge(TCanvas* Canvas, const TRect& R);

/// The dotted focus outline: every other pixel of R's border inverted, so that drawing it
/// twice leaves the picture as it was.
void DrawFocusRect(TCanvas* Canvas, const TRect& R);

/// R filled with Color (brush left solid in that colour); nothing for an empty R.
void FillSolid(TCanvas* Canvas, const TRect& R, TColor Color);

/// A one-pixel line from (X0, Y0) to (X1, Y1) without its end point, in Color.
void DrawLine(TCanvas* Canvas, int X0, int Y0, int X1, int Y1, TColor Color);

}  // namespace kovo
