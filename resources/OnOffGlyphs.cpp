// SPDX-License-Identifier: MIT
#include "resources/OnOffGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/graphics/Canvas.h"
#include "host/graphics/Resources.h"

namespace kovo {

// Each entry gives a strip's registered name, its full width and height, the pixel format it is
// stored in, and whether its background is the key colour (true) or the button face. A strip holds
// four glyphs in a 2 x 2 grid, so each glyph is half the size: CHECKBOX at 32 x 32 gives the 16 x
// 16 glyph that PaintCheckbox draws. Entries pair with Painters by index, so USER1 to USER5 get
// the power, padlock, speaker, star and check-or-cross glyphs.
const TOnOffStrip OnOffStrips[OnOffStripCount] = {
    {"CHECKBOX", 32, 32, pf4bit, false},    {"RADIOBUT", 28, 28, pf8bit, true},
    {"SLIDETOPBOT", 36, 60, pf8bit, false}, {"SLIDELFTRGT", 60, 36, pf8bit, false},
    {"COLSLIDETB", 36, 60, pf4bit, false},  {"COLSLIDELR", 60, 36, pf8bit, false},
    {"LEDREDGREEN", 28, 28, pf24bit, true}, {"ARROWTR", 50, 50, pf24bit, true},
    {"ARROWUD", 50, 50, pf24bit, true},     {"ARROWLR", 50, 50, pf24bit, true},
    {"TRAFFICLGT", 62, 62, pf8bit, false},  {"BEVELEDLED", 34, 34, pf8bit, false},
    {"SMILEYS", 36, 36, pf24bit, true},     {"SMILEYRG", 36, 36, pf24bit, true},
    {"BULB", 78, 98, pf24bit, true},        {"BUTLAMP", 98, 48, pf24bit, false},
    {"HDLEFT", 96, 32, pf24bit, true},      {"HDRIGHT", 96, 32, pf24bit, true},
    {"USER1", 48, 48, pf24bit, false},      {"USER2", 48, 48, pf24bit, false},
    {"USER3", 48, 48, pf24bit, false},      {"USER4", 48, 48, pf24bit, false},
    {"USER5", 48, 48, pf24bit, false},
};

namespace {

// The background of the opaque glyphs: the button face of the default colours.
constexpr TColor Face = 0xF0F0F0;
constexpr TColor Light = clWhite;
constexpr TColor Shade = 0xA0A0A0;
constexpr TColor Dark = 0x404040;
constexpr TColor KnobFace = 0xE0E0E0;

// ---- drawing tools (coordinates of one glyph, boxes [l, r) x [t, b)) ----

void UsePen(TCanvas* C, TColor Color, int Width = 1) {
    // Style, colour and width are all set on every call because the glyph canvas keeps its pen
    // between drawing calls; a painter that set only the colour would inherit whatever width the
    // previous stroke left.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(Width);
}

void UseBrush(TCanvas* C, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
}

// FillRect uses only the brush, so a filled box gets no pen outline.
void Fill(TCanvas* C, int L, int T, int R, int B, TColor Color) {
    UseBrush(C, Color);
    C->FillRect(TRect{L, T, R, B});
}

// Rectangle outlines with the pen and fills with the brush.
void Box(TCanvas* C, int L, int T, int R, int B, TColor Outline, TColor Inside) {
    UsePen(C, Outline);
    UseBrush(C, Inside);
    C->Rectangle(L, T, R, B);
}

void Disc(TCanvas* C, int L, int T, int R, int B, TColor Outline, TColor Inside) {
    UsePen(C, Outline);
    UseBrush(C, Inside);
    C->Ellipse(L, T, R, B);
}

void Shape(TCanvas* C, const std::vector<TPoint>& Points, TColor Outline, TColor Inside) {
    UsePen(C, Outline);
    UseBrush(C, Inside);
    C->Polygon(Points);
}

// Points must hold at least one point, since the first is read unchecked; the rest are joined as
// one polyline.
void Stroke(TCanvas* C, const std::vector<TPoint>& Points, TColor Color, int Width = 1) {
    UsePen(C, Color, Width);
    C->MoveTo(Points[0].X, Points[0].Y);
    for (size_t i = 1; i < Points.size(); ++i) C->LineTo(Points[i].X, Points[i].Y);
}

// A one-pixel bevel round [l, r) x [t, b): TopLeft on the upper and left edge, BottomRight
// on the lower and right edge.
void Bevel(TCanvas* C, int L, int T, int R, int B, TColor TopLeft, TColor BottomRight) {
    // The lower and right edges are painted after the upper and left ones, so the two corners
    // where they meet (lower left and upper right) take BottomRight.
    Fill(C, L, T, R, T + 1, TopLeft);
    Fill(C, L, T, L + 1, B, TopLeft);
    Fill(C, L, B - 1, R, B, BottomRight);
    Fill(C, R - 1, T, R, B, BottomRight);
}

// The knob of a slide switch with three grip lines across its long side.
void Knob(TCanvas* C, int L, int T, int R, int B) {
    // The grip lines run along the knob's short side. Knob(C, 2, 2, 16, 13) is 11 tall and 14
    // wide, so it takes the second branch: columns 7, 9 and 11, from row 5 to row 9. Knob(C, 17,
    // 2, 28, 16) is 14 tall and 11 wide, so it takes the first branch: rows 7, 9 and 11, from x 20
    // to x 24.
    Box(C, L, T, R, B, Dark, KnobFace);
    Bevel(C, L + 1, T + 1, R - 1, B - 1, Light, Shade);
    const int cx = (L + R) / 2, cy = (T + B) / 2;
    if (B - T > R - L) {  // upright knob: grips across
        for (int d : {-2, 0, 2}) Fill(C, L + 3, cy + d, R - 3, cy + d + 1, Shade);
    } else {
        for (int d : {-2, 0, 2}) Fill(C, cx + d, T + 3, cx + d + 1, B - 3, Shade);
    }
}

// ---- the glyphs ----

void PaintCheckbox(TCanvas* C, bool On) {  // 16 x 16
    // The two bevels, dark above and to the left and light below and to the right, make a sunken
    // frame round the white well from 3 to 12.
    Bevel(C, 1, 1, 15, 15, Shade, Light);
    Bevel(C, 2, 2, 14, 14, Dark, 0xD8D8D8);
    Fill(C, 3, 3, 13, 13, clWhite);
    // Three copies of the tick, each one pixel lower than the last, give it a thickness of three
    // pixels.
    if (On)
        for (int dy = 0; dy < 3; ++dy) Stroke(C, {{4, 7 + dy}, {6, 9 + dy}, {11, 4 + dy}}, clBlack);
}

void PaintRadio(TCanvas* C, bool On) {  // 14 x 14
    Disc(C, 0, 0, 14, 14, Shade, clWhite);
    UsePen(C, Dark);
    C->Arc(1, 1, 13, 13, 13, 1, 1, 13);  // inner shadow along the upper left
    if (On) Disc(C, 4, 4, 10, 10, clBlack, clBlack);
}

// The narrow dark track runs down the middle; on puts the knob at the top and off puts it at the
// bottom.
void PaintSlideTB(TCanvas* C, bool On) {  // 18 x 30
    Box(C, 7, 3, 11, 27, Shade, Dark);
    if (On)
        Knob(C, 2, 2, 16, 13);
    else
        Knob(C, 2, 17, 16, 28);
}

// This is the sideways form of the top-to-bottom slide, with on putting the knob at the right.
void PaintSlideLR(TCanvas* C, bool On) {  // 30 x 18
    Box(C, 3, 7, 27, 11, Shade, Dark);
    if (On)
        Knob(C, 17, 2, 28, 16);
    else
        Knob(C, 2, 2, 13, 16);
}

constexpr TColor TrackOn = RGB(40, 180, 70);
constexpr TColor TrackOff = RGB(210, 45, 40);

// The track is green when on and red when off, and the knob covers the end that matches the state.
void PaintColSlideTB(TCanvas* C, bool On) {  // 18 x 30
    Box(C, 4, 2, 14, 28, clBlack, On ? TrackOn : TrackOff);
    if (On)
        Knob(C, 2, 2, 16, 13);
    else
        Knob(C, 2, 17, 16, 28);
}

void PaintColSlideLR(TCanvas* C, bool On) {  // 30 x 18
    Box(C, 1, 3, 29, 15, clBlack, On ? TrackOn : TrackOff);
    // The mark sits on the half of the track that the knob leaves uncovered: "I" at the left when
    // on, "O" at the right when off.
    if (On) {
        Fill(C, 7, 6, 9, 12, clWhite);  // "I"
        Knob(C, 17, 1, 29, 17);
    } else {
        UsePen(C, clWhite);
        // Without a clear brush, Ellipse would fill the "O" with the track colour that Box left in
        // the brush.
        C->Brush()->SetStyle(bsClear);
        C->Ellipse(19, 6, 25, 12);  // "O"
        Knob(C, 1, 1, 13, 17);
    }
}

// A dark-rimmed disc, green when on and red when off, with a small pale highlight in its upper
// left.
void PaintLed(TCanvas* C, bool On) {  // 14 x 14
    Disc(C, 0, 0, 14, 14, RGB(60, 60, 60), On ? RGB(0, 200, 0) : RGB(220, 0, 0));
    const TColor spot = On ? RGB(170, 255, 170) : RGB(255, 170, 170);
    Disc(C, 3, 3, 7, 7, spot, spot);
}

// An arrow in a 25 x 25 glyph pointing up, turned by Quarter quarter turns clockwise.
std::vector<TPoint> Arrow(int Quarter) {
    // Each quarter turn maps (x, y) to (24 - y, x), a clockwise turn inside the 0..24 square. The
    // tip (12, 1) goes to (23, 12) after one turn (pointing right), to (12, 23) after two (down)
    // and to (1, 12) after three (left).
    std::vector<TPoint> p = {{12, 1}, {23, 12}, {16, 12}, {16, 23}, {8, 23}, {8, 12}, {1, 12}};
    for (TPoint& q : p)
        for (int i = 0; i < Quarter; ++i) q = TPoint{24 - q.Y, q.X};
    return p;
}

void PaintArrow(TCanvas* C, bool On, int OnQuarter, int OffQuarter) {
    if (On)
        Shape(C, Arrow(OnQuarter), RGB(0, 90, 30), RGB(40, 170, 70));
    else
        Shape(C, Arrow(OffQuarter), RGB(0, 40, 120), RGB(40, 110, 220));
}

// On points up and off points right.
void PaintArrowTR(TCanvas* C, bool On) {
    PaintArrow(C, On, 0, 1);
}
// On points up and off points down.
void PaintArrowUD(TCanvas* C, bool On) {
    PaintArrow(C, On, 0, 2);
}
// On points left (three turns) and off points right (one turn).
void PaintArrowLR(TCanvas* C, bool On) {
    PaintArrow(C, On, 3, 1);
}

// The body is a dark rounded box from x 2 to 28. On draws a green figure as a head disc and thick
// strokes; off draws a red figure from a head disc and filled boxes.
void PaintTraffic(TCanvas* C, bool On) {  // 31 x 31
    UsePen(C, clBlack);
    UseBrush(C, RGB(30, 30, 30));
    C->RoundRect(2, 0, 29, 31, 8, 8);
    if (On) {
        const TColor g = RGB(40, 230, 90);
        Disc(C, 14, 3, 19, 8, g, g);
        Stroke(C, {{16, 10}, {14, 18}}, g, 4);
        Stroke(C, {{14, 18}, {10, 27}}, g, 3);
        Stroke(C, {{14, 18}, {19, 27}}, g, 3);
        Stroke(C, {{15, 11}, {11, 17}}, g, 2);
        Stroke(C, {{16, 11}, {21, 15}}, g, 2);
    } else {
        const TColor r = RGB(240, 40, 30);
        Disc(C, 13, 3, 18, 8, r, r);
        Box(C, 12, 9, 19, 19, r, r);
        Box(C, 10, 9, 12, 18, r, r);
        Box(C, 19, 9, 21, 18, r, r);
        Box(C, 12, 19, 15, 28, r, r);
        Box(C, 16, 19, 19, 28, r, r);
    }
}

// Two bevels, light above and dark below, give a raised frame; the lamp is bright red with a
// highlight when on and dark red without one when off.
void PaintBeveledLed(TCanvas* C, bool On) {  // 17 x 17
    Bevel(C, 0, 0, 17, 17, Light, Dark);
    Bevel(C, 1, 1, 16, 16, 0xE8E8E8, Shade);
    Disc(C, 3, 3, 14, 14, RGB(90, 90, 90), On ? RGB(255, 40, 40) : RGB(110, 20, 20));
    if (On) Disc(C, 5, 5, 8, 8, RGB(255, 190, 190), RGB(255, 190, 190));
}

// Each mouth is drawn twice, one row apart, so the line is two pixels thick. The on pair takes its
// chord at rows 11 and 12 of a box reaching row 14; the off pair sits lower, with its chord at
// rows 14 and 15.
void PaintSmiley(TCanvas* C, bool On, TColor Outline, TColor Inside) {  // 18 x 18
    Disc(C, 0, 0, 18, 18, Outline, Inside);
    Box(C, 5, 5, 7, 8, clBlack, clBlack);
    Box(C, 11, 5, 13, 8, clBlack, clBlack);
    UsePen(C, clBlack);
    if (On) {
        C->Arc(4, 4, 14, 14, 0, 11, 18, 11);
        C->Arc(4, 5, 14, 15, 0, 12, 18, 12);
    } else {
        C->Arc(4, 11, 14, 19, 18, 14, 0, 14);
        C->Arc(4, 12, 14, 20, 18, 15, 0, 15);
    }
}

void PaintSmileyYellow(TCanvas* C, bool On) {
    PaintSmiley(C, On, RGB(120, 90, 0), RGB(255, 215, 0));
}

// Only the colours depend on On here: green for on and red for off. The face drawn by PaintSmiley
// also changes.
void PaintSmileyRedGreen(TCanvas* C, bool On) {
    if (On)
        PaintSmiley(C, On, RGB(0, 90, 0), RGB(70, 200, 70));
    else
        PaintSmiley(C, On, RGB(120, 0, 0), RGB(235, 70, 60));
}

// The rays are drawn first so that the glass disc covers their inner ends.
void PaintBulb(TCanvas* C, bool On) {  // 39 x 49
    const TColor outline = On ? RGB(200, 140, 0) : RGB(120, 120, 120);
    const TColor glass = On ? RGB(255, 235, 90) : RGB(215, 215, 215);
    if (On) {
        const TColor ray = RGB(255, 170, 0);
        Stroke(C, {{0, 17}, {4, 17}}, ray, 2);
        Stroke(C, {{35, 17}, {39, 17}}, ray, 2);
        Stroke(C, {{19, 0}, {19, 3}}, ray, 2);
        Stroke(C, {{2, 3}, {6, 7}}, ray, 2);
        Stroke(C, {{37, 3}, {33, 7}}, ray, 2);
        Stroke(C, {{2, 30}, {6, 26}}, ray, 2);
        Stroke(C, {{37, 30}, {33, 26}}, ray, 2);
    }
    Disc(C, 7, 4, 32, 30, outline, glass);
    // The neck is filled and outlined in the glass colour so that it covers the lower rim of the
    // disc and joins the globe; its sides are then stroked in the outline colour.
    Shape(C, {{12, 24}, {27, 24}, {24, 34}, {15, 34}}, glass, glass);
    Stroke(C, {{12, 24}, {15, 34}}, outline);
    Stroke(C, {{27, 24}, {24, 34}}, outline);
    Stroke(C, {{15, 22}, {17, 15}, {19, 22}, {21, 15}, {23, 22}},
           On ? RGB(255, 110, 0) : RGB(90, 90, 90));
    // The white highlight, the socket box with its two thread lines and the small dark tip are
    // drawn in both states.
    Disc(C, 12, 8, 16, 12, clWhite, clWhite);
    Box(C, 14, 34, 25, 44, RGB(70, 70, 70), RGB(165, 165, 165));
    Fill(C, 15, 37, 24, 38, RGB(70, 70, 70));
    Fill(C, 15, 40, 24, 41, RGB(70, 70, 70));
    Box(C, 17, 44, 22, 47, RGB(50, 50, 50), RGB(50, 50, 50));
}

// A raised double bevel surrounds a lamp window; on adds a bright band three rows high and off
// adds a single dim row.
void PaintButLamp(TCanvas* C, bool On) {  // 49 x 24
    Bevel(C, 0, 0, 49, 24, Light, Dark);
    Bevel(C, 1, 1, 48, 23, 0xE8E8E8, Shade);
    Box(C, 6, 5, 43, 19, RGB(40, 40, 40), On ? RGB(255, 190, 40) : RGB(100, 80, 40));
    if (On)
        Fill(C, 9, 8, 40, 11, RGB(255, 235, 150));
    else
        Fill(C, 9, 7, 40, 8, RGB(130, 110, 70));
}

// A tag with its point at the left; Mirror puts the point at the right.
void PaintTag(TCanvas* C, bool On, bool Mirror) {  // 48 x 16
    // The glyph is 48 wide, so columns run from 0 to 47 and mirroring maps X to 47 - X.
    auto x = [Mirror](int X) { return Mirror ? 47 - X : X; };
    Shape(C, {{x(1), 8}, {x(9), 1}, {x(46), 1}, {x(46), 14}, {x(9), 14}}, clBlack,
          On ? RGB(255, 170, 0) : RGB(100, 100, 100));
    // Mirroring swaps which end is smaller, so min and max restore order, and + 1 makes the
    // half-open box include its last column. Unmirrored gives 10..46, which is columns 10 to 45;
    // mirrored, x(10) = 37 and x(45) = 2, which gives 2..38.
    const int l = std::min(x(10), x(45)), r = std::max(x(10), x(45)) + 1;
    Fill(C, l, 2, r, 3, On ? RGB(255, 220, 140) : RGB(150, 150, 150));
    // The hole's left edge is 38 unmirrored and min(9, 4) = 4 mirrored. Both tag strips are keyed,
    // and Faded leaves the key colour alone, so the hole stays the key colour in every cell.
    const int hl = std::min(x(38), x(43));
    Disc(C, hl, 5, hl + 6, 11, clBlack, OnOffKeyColor);  // the tag's hole shows through
}

void PaintTagLeft(TCanvas* C, bool On) {
    PaintTag(C, On, false);
}
void PaintTagRight(TCanvas* C, bool On) {
    PaintTag(C, On, true);
}

// The pen set here draws the arc; its gap at the top lies between the rays toward (8, 0) and (17,
// 0), and the stem is then stroked down through the gap.
void PaintPower(TCanvas* C, bool On) {  // 24 x 24
    const TColor c = On ? RGB(0, 170, 0) : RGB(170, 170, 170);
    UsePen(C, c, 3);
    C->Arc(4, 4, 21, 21, 8, 0, 17, 0);
    Stroke(C, {{12, 2}, {12, 12}}, c, 3);
}

// The locked shackle sits low, with both legs reaching the body at row 11. The unlocked shackle is
// raised by 3 and its left leg stops at row 8, which leaves a gap above the body.
void PaintPadlock(TCanvas* C, bool On) {  // 24 x 24
    const TColor steel = RGB(120, 120, 120);
    UsePen(C, steel, 3);
    if (On) {
        C->Arc(7, 3, 18, 16, 18, 9, 7, 9);
        Stroke(C, {{8, 9}, {8, 12}}, steel, 3);
        Stroke(C, {{16, 9}, {16, 12}}, steel, 3);
    } else {
        C->Arc(7, 0, 18, 13, 18, 6, 7, 6);
        Stroke(C, {{8, 6}, {8, 8}}, steel, 3);
        Stroke(C, {{16, 6}, {16, 12}}, steel, 3);
    }
    Box(C, 5, 11, 20, 22, RGB(110, 80, 0), RGB(220, 170, 40));
    Disc(C, 10, 14, 15, 19, clBlack, clBlack);
    Box(C, 12, 17, 13, 20, clBlack, clBlack);
}

// On adds two blue arcs of growing size to the right of the cone; off adds a red cross instead.
void PaintSpeaker(TCanvas* C, bool On) {  // 24 x 24
    Shape(C, {{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}}, clBlack,
          On ? RGB(60, 60, 60) : RGB(120, 120, 120));
    if (On) {
        UsePen(C, RGB(0, 120, 200), 2);
        C->Arc(8, 7, 18, 17, 13, 20, 13, 4);
        C->Arc(6, 3, 22, 21, 14, 24, 14, 0);
    } else {
        Stroke(C, {{15, 8}, {21, 16}}, RGB(200, 0, 0), 2);
        Stroke(C, {{21, 8}, {15, 16}}, RGB(200, 0, 0), 2);
    }
}

// There are ten points, alternating between radius 11 and radius 4.6, 36 degrees apart. The first
// point is at -90 degrees, which is the top because y grows downward: (12, 12.5 - 11 = 1.5), and
// lround turns it into (12, 2).
void PaintStar(TCanvas* C, bool On) {  // 24 x 24
    std::vector<TPoint> p;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 11.0 : 4.6;
        p.push_back(
            {int(std::lround(12 + r * std::cos(a))), int(std::lround(12.5 + r * std::sin(a)))});
    }
    // USER4 is not keyed, so its background is Face; the off star is filled with Face and
    // therefore shows only its grey outline.
    if (On)
        Shape(C, p, RGB(150, 100, 0), RGB(255, 200, 0));
    else
        Shape(C, p, RGB(110, 110, 110), Face);
}

void PaintCheckCross(TCanvas* C, bool On) {  // 24 x 24
    if (On) {
        Stroke(C, {{4, 12}, {9, 18}, {20, 5}}, RGB(0, 160, 0), 4);
    } else {
        Stroke(C, {{5, 5}, {19, 19}}, RGB(210, 0, 0), 4);
        Stroke(C, {{19, 5}, {5, 19}}, RGB(210, 0, 0), 4);
    }
}

using TGlyphPainter = void (*)(TCanvas* C, bool On);

// The order must follow OnOffStrips exactly, because RegisterOnOffGlyphs pairs the two tables by
// index.
constexpr TGlyphPainter Painters[OnOffStripCount] = {
    PaintCheckbox,   PaintRadio,      PaintSlideTB,      PaintSlideLR,        PaintColSlideTB,
    PaintColSlideLR, PaintLed,        PaintArrowTR,      PaintArrowUD,        PaintArrowLR,
    PaintTraffic,    PaintBeveledLed, PaintSmileyYellow, PaintSmileyRedGreen, PaintBulb,
    PaintButLamp,    PaintTagLeft,    PaintTagRight,     PaintPower,          PaintPadlock,
    PaintSpeaker,    PaintStar,       PaintCheckCross};

// ---- making a strip ----

// The disabled look: grey by brightness, squeezed into a light band so it reads faded;
// steps of 8 keep the palettes of the indexed strips small. The key colour stays.
TPixel Faded(TPixel P) {
    // Keeping the key colour unchanged lets keyed strips stay transparent in their disabled cells.
    if (P == ToPixel(OnOffKeyColor)) return P;
    const int r = int(P >> 16) & 0xFF, g = int(P >> 8) & 0xFF, b = int(P) & 0xFF;
    // The weights add up to 256, so the shift gives a weighted brightness from 0 to 255.
    const int grey = (77 * r + 150 * g + 29 * b) >> 8;
    // Brightness is scaled to 110..220 and rounded down to a multiple of 8, which gives values
    // from 104 to 216. For example, black becomes 104 and white becomes 216, since 220 / 8 * 8 =
    // 216.
    const int v = std::min(255, (110 + grey * 110 / 255) / 8 * 8);
    return TPixel(v) << 16 | TPixel(v) << 8 | TPixel(v);
}

// Stores the picture in an indexed format with a palette of its own colours, so that they
// stay exact. Should a picture hold more colours than the format has entries, the rarest
// take the nearest kept colour.
void StoreIndexed(TBitmap& B, TPixelFormat Format) {
    const int w = B.Width(), h = B.Height();
    const TSurface pixels = B.PixelSurface();
    // Every pixel value is counted; the map keeps the distinct values in ascending order.
    std::map<TPixel, int> counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++counts[pixels.Get(x, y)];
    std::vector<std::pair<int, TPixel>> byUse;
    // Storing the count as a negative number makes the ascending sort put the most used colours
    // first, with ties broken by the lower pixel value.
    for (const auto& [p, n] : counts) byUse.push_back({-n, p});
    std::sort(byUse.begin(), byUse.end());
    // The format allows 2 to the power of its bit count as palette entries; any colours past that
    // are dropped from the palette, and the rarest go first.
    const size_t entries = size_t(1) << PixelFormatBits(Format);
    if (byUse.size() > entries) byUse.resize(entries);
    std::vector<TColor> palette;
    std::map<TPixel, int> index;
    for (const auto& [n, p] : byUse) {
        index[p] = int(palette.size());
        palette.push_back(PixelToColor(p));
    }
    // A kept colour maps to its own slot. Any other colour goes to the kept colour with the least
    // squared RGB distance, and a tie keeps the colour with the lowest pixel value because the
    // comparison is strict.
    auto nearest = [&](TPixel p) {
        auto it = index.find(p);
        if (it != index.end()) return it->second;
        int best = 0;
        long bestDist = -1;
        for (const auto& [q, i] : index) {
            const long dr = long(p >> 16 & 0xFF) - long(q >> 16 & 0xFF);
            const long dg = long(p >> 8 & 0xFF) - long(q >> 8 & 0xFF);
            const long db = long(p & 0xFF) - long(q & 0xFF);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDist < 0 || d < bestDist) bestDist = d, best = i;
        }
        return best;
    };
    B.SetPixelFormat(Format);
    B.SetPaletteEntries(0, palette);
    // Each pixel is looked up from the surface read before the format was changed.
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(B.ScanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto i = uint8_t(nearest(pixels.Get(x, y)));
            // In 4-bit rows, even columns fill the high nibble and odd columns fill the low one,
            // and the mask keeps the other half. For example, x = 5 writes the low nibble of
            // row[2].
            if (Format == pf8bit)
                row[x] = i;
            else if (x % 2 == 0)
                row[x / 2] = uint8_t((row[x / 2] & 0x0F) | (i << 4));
            else
                row[x / 2] = uint8_t((row[x / 2] & 0xF0) | i);
        }
    }
}

// The four glyphs in their cells: on in the left column, enabled in the top row.
void MakeStrip(TBitmap& Strip, const TOnOffStrip& S, TGlyphPainter Paint) {
    // Cell 0 is on and enabled, at (0, 0); cell 1 is off and enabled, at (gw, 0); cell 2 is on and
    // disabled, at (0, gh); cell 3 is off and disabled, at (gw, gh).
    const int gw = S.Width / 2, gh = S.Height / 2;
    const TColor back = S.Keyed ? OnOffKeyColor : Face;
    Strip.SetSize(S.Width, S.Height);
    TSurface& out = Strip.MutableSurface();
    for (int cell = 0; cell < 4; ++cell) {
        const bool on = cell % 2 == 0, disabled = cell >= 2;
        // Each glyph is painted alone on a bitmap of glyph size, cleared to the background first,
        // so painters draw only their figure and use coordinates local to the glyph.
        TBitmap glyph(gw, gh);
        TCanvas* c = glyph.Canvas();
        Fill(c, 0, 0, gw, gh, back);
        Paint(c, on);
        const TSurface& px = glyph.PixelSurface();
        const int x0 = on ? 0 : gw, y0 = disabled ? gh : 0;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                const TPixel p = px.Get(x, y);
                out.Set(x0 + x, y0 + y, disabled ? Faded(p) : p);
            }
    }
    // Only the indexed formats go through StoreIndexed, which builds a palette from the strip's
    // own colours; the others are just set to their format.
    if (S.Format == pf4bit || S.Format == pf8bit)
        StoreIndexed(Strip, S.Format);
    else
        Strip.SetPixelFormat(S.Format);
}

}  // namespace

void RegisterOnOffGlyphs() {
    for (int i = 0; i < OnOffStripCount; ++i) {
        const TOnOffStrip& s = OnOffStrips[i];
        // A name already taken is left alone: a program may put strips of its own there.
        if (PictureRegistered(s.Name)) continue;
        const TGlyphPainter paint = Painters[i];
        // s and paint are captured by value, so the strip is built from them whenever the
        // registered callback is run, not at this point.
        RegisterPicture(s.Name, [s, paint](TBitmap& b) { MakeStrip(b, s, paint); });
    }
}

}  // namespace kovo
