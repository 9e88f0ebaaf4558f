// SPDX-License-Identifier: MIT
// Pixel rules of the canvas, read back at exact coordinates from small surfaces.
#include "host/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>

#include "host/graphics/Bitmap.h"
#include "host/runtime/Exceptions.h"

namespace kovo {
namespace {

// Every CanvasTest surface starts in this colour, so a pixel that still reads kBack is one the
// operation under test left untouched.
constexpr TColor kBack = clWhite;

// Fixture: a 40 x 40 surface bound to canvas with no origin or clip, so canvas coordinates equal
// surface coordinates until a test rebinds it.
class CanvasTest : public ::testing::Test {
  protected:
    // The canvas keeps a pointer to surface, and surface is declared first, so it is built before
    // the canvas binds to it and destroyed after the canvas.
    CanvasTest() : surface(40, 40, ToPixel(kBack)) { canvas.SetSurface(&surface); }

    // Reads the surface directly, not through canvas.Pixels, so the canvas's origin and clip never
    // affect what a test sees; PixelToColor makes the result comparable with TColor constants.
    TColor At(int x, int y) const { return PixelToColor(surface.Get(x, y)); }
    // Writes straight to the surface, ignoring pen mode and clip, so each sub-case of a test
    // starts from a uniform background.
    void Clear(TColor c) {
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) surface.Set(x, y, ToPixel(c));
    }
    // The pixels of colour c inside [l, r) x [t, b).
    int Count(TColor c, TRect r = {0, 0, 40, 40}) const {
        // Adds each comparison as 0 or 1, giving the number of matching pixels.
        int n = 0;
        // Half-open bounds: Right and Bottom are excluded, so {6, 6, 14, 11} covers 8 columns by 5
        // rows, 40 pixels.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == c;
        return n;
    }
    // Collects (x, y) pairs in an ordered set, so the comparison with an expected set ignores the
    // order in which pixels were drawn.
    std::set<std::pair<int, int>> PixelsOf(TColor c) const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (At(x, y) == c) out.insert({x, y});
        return out;
    }

    // Shared 40 x 40 target; tests either draw through canvas or set pixels on it directly.
    TSurface surface;
    // Bound in the constructor; some tests rebind it with an origin and clip, or use it as its own
    // copy source.
    TCanvas canvas;
};

// ---- Pen and brush -------------------------------------------------------------------

TEST(PenBrushTest, DefaultsAndClearBrushTurnsSolidOnColour) {
    // A fresh pen is black, one pixel wide, solid and in copy mode; a fresh brush is solid white.
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    // The clear style is set before OnChange is hooked, so this change is not counted.
    brush.SetStyle(bsClear);
    int changes = 0;
    // Counts change notifications so the test can tell which setter calls produced one.
    brush.OnChange = [&](TObject*) { ++changes; };
    brush.SetColor(clWhite);  // the same colour still makes the brush solid
    EXPECT_EQ(brush.Style(), bsSolid);
    // Turning the brush from clear back to solid produced exactly one notification, even though
    // the colour value stayed the same.
    EXPECT_EQ(changes, 1);
    // Now the brush is already solid and white, so setting white again changes nothing and does
    // not notify.
    brush.SetColor(clWhite);
    EXPECT_EQ(changes, 1);
}

TEST(PenBrushTest, AssignCopiesAndRejectsOtherClasses) {
    TPen a, b;
    a.SetColor(clRed);
    a.SetWidth(3);
    a.SetStyle(psDot);
    a.SetMode(pmXor);
    // Assign copies all four pen properties: colour, width, style and mode.
    b.Assign(&a);
    EXPECT_EQ(b.Color(), clRed);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Style(), psDot);
    EXPECT_EQ(b.Mode(), pmXor);
    TBrush brush;
    // Assigning a brush to a pen is rejected with EConvertError rather than copying anything.
    EXPECT_THROW(b.Assign(&brush), EConvertError);
    // A width of 0 is raised to 1.
    a.SetWidth(0);
    EXPECT_EQ(a.Width(), 1);
}

TEST(RasterOperationTest, TernaryCodesFollowTheirTruthTables) {
    // P is 0x00C030A0, the bits the two constants share. Expected values that use ~ are masked to
    // 24 bits, because complementing a 32-bit pixel also sets the top byte.
    const TPixel P = 0x00F0F0F0 & 0x00CC33AA, S = 0x005A5A5A, D = 0x00336699;
    struct Case {
        TCopyMode rop;
        TPixel expected;
    } cases[] = {
        {cmBlackness, 0},
        {cmWhiteness, 0x00FFFFFF},
        {cmSrcCopy, S},
        {cmSrcAnd, S & D},
        {cmSrcPaint, S | D},
        {cmSrcInvert, S ^ D},
        {cmSrcErase, S & ~D & 0xFFFFFF},
        {cmNotSrcCopy, ~S & 0xFFFFFF},
        {cmNotSrcErase, ~(S | D) & 0xFFFFFF},
        {cmMergeCopy, P & S},
        {cmMergePaint, (~S | D) & 0xFFFFFF},
        {cmPatCopy, P},
        {cmPatPaint, (P | ~S | D) & 0xFFFFFF},
        {cmPatInvert, P ^ D},
        {cmDstInvert, ~D & 0xFFFFFF},
        {0x00E20746, (D & ~S) | (P & S)},  // DSPDxax: pattern where the source is set
    };
    // ApplyRop3 takes the pattern, source and destination pixels in that order.
    for (const Case& c : cases)
        EXPECT_EQ(ApplyRop3(c.rop, P, S, D), c.expected) << std::hex << c.rop;
}

// ---- Rectangles ----------------------------------------------------------------------

TEST_F(CanvasTest, RectangleOutlinesAndFillsHalfOpenBox) {
    // The default pen is solid black, one pixel wide, so the outline is black and the inside takes
    // the red brush.
    canvas.Brush()->SetColor(clRed);
    canvas.Rectangle(15, 12, 5, 5);  // corners in any order
    EXPECT_EQ(At(5, 5), clBlack);
    EXPECT_EQ(At(14, 5), clBlack);
    EXPECT_EQ(At(14, 11), clBlack);
    EXPECT_EQ(At(5, 11), clBlack);
    EXPECT_EQ(At(15, 8), kBack);
    EXPECT_EQ(At(8, 12), kBack);
    EXPECT_EQ(At(4, 8), kBack);
    // Normalised, the box is (5, 5)-(15, 12): 10 columns by 7 rows. The outline takes the outer
    // ring, leaving 8 x 5 = 40 fill pixels at columns 6..13 and rows 6..10.
    EXPECT_EQ(Count(clRed), 8 * 5);
    EXPECT_EQ(Count(clRed, {6, 6, 14, 11}), 8 * 5);
    // The outline is the rest of the 70-pixel box: 70 - 40 = 30.
    EXPECT_EQ(Count(clBlack), 10 * 7 - 8 * 5);
}

// With no pen, the brush covers the whole half-open box, the ring the outline would use included.
TEST_F(CanvasTest, RectangleWithClearPenOrClearBrush) {
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clRed);
    canvas.Rectangle(5, 5, 15, 12);
    // All 10 x 7 pixels of the box are filled.
    EXPECT_EQ(Count(clRed), 10 * 7);
    EXPECT_EQ(Count(clRed, {5, 5, 15, 12}), 10 * 7);

    Clear(kBack);
    canvas.Pen()->SetStyle(psSolid);
    // With no brush, only the outline is drawn and the inside keeps the background.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(5, 5, 15, 12);
    // The same 30-pixel ring as with a solid brush.
    EXPECT_EQ(Count(clBlack), 10 * 7 - 8 * 5);
    EXPECT_EQ(At(8, 8), kBack);
}

// Pen width 3 widens the one-pixel outline by one pixel on each side, both outward and inward.
TEST_F(CanvasTest, WidePenIsCentredAndInsideFrameStaysInside) {
    canvas.Brush()->SetColor(clRed);
    canvas.Pen()->SetWidth(3);
    canvas.Rectangle(10, 10, 20, 20);
    // Centred on the one-pixel outline: columns 9..11 on the left, 18..20 on the right.
    for (int x : {9, 10, 11, 18, 19, 20}) EXPECT_EQ(At(x, 15), clBlack) << x;
    EXPECT_EQ(At(8, 15), kBack);
    EXPECT_EQ(At(21, 15), kBack);
    // The fill starts right after the pen's inner edge: column 12 on the left, column 17 on the
    // right.
    EXPECT_EQ(At(12, 15), clRed);
    EXPECT_EQ(At(17, 15), clRed);
    // The top outline row is 10, so the widened pen reaches row 9 outside the box.
    EXPECT_EQ(At(15, 9), clBlack);
    EXPECT_EQ(At(15, 20), clBlack);

    Clear(kBack);
    // psInsideFrame keeps the whole pen width inside the box: columns 10..12 and 17..19.
    canvas.Pen()->SetStyle(psInsideFrame);
    canvas.Rectangle(10, 10, 20, 20);
    for (int x : {10, 11, 12, 17, 18, 19}) EXPECT_EQ(At(x, 15), clBlack) << x;
    EXPECT_EQ(At(9, 15), kBack);
    EXPECT_EQ(At(20, 15), kBack);
    EXPECT_EQ(At(13, 15), clRed);
    // Nothing falls outside the box and nothing inside is left as background: pen plus fill make
    // exactly 10 x 10.
    EXPECT_EQ(Count(clBlack) + Count(clRed), 100);
}

// FillRect and FrameRect draw with the brush colour alone; the red xor pen must not show.
TEST_F(CanvasTest, FillRectAndFrameRectUseTheBrushOnly) {
    canvas.Brush()->SetColor(clBlue);
    canvas.Pen()->SetColor(clRed);
    canvas.Pen()->SetMode(pmXor);  // fills of FillRect ignore the pen mode
    // Rect(2, 3, 7, 9) covers 5 columns by 6 rows, 30 pixels.
    canvas.FillRect(Rect(2, 3, 7, 9));
    EXPECT_EQ(Count(clBlue), 5 * 6);
    EXPECT_EQ(Count(clBlue, {2, 3, 7, 9}), 5 * 6);
    canvas.FillRect(Rect(30, 30, 20, 20));  // inverted: nothing
    EXPECT_EQ(Count(clBlue), 5 * 6);

    Clear(kBack);
    canvas.Brush()->SetColor(clGreen);
    // A one-pixel frame around 10 x 5: top and bottom rows of 10, plus two side columns of the 3
    // rows between them, 20 + 6 = 26.
    canvas.FrameRect(Rect(10, 10, 20, 15));
    EXPECT_EQ(Count(clGreen), 2 * 10 + 2 * 3);
    EXPECT_EQ(At(10, 10), clGreen);
    EXPECT_EQ(At(19, 14), clGreen);
    EXPECT_EQ(At(12, 12), kBack);
    // The pen colour never reaches the surface.
    EXPECT_EQ(Count(clRed), 0);
}

// Hatch lines take the brush colour; the pixels between them keep what was there, here yellow.
TEST_F(CanvasTest, HatchedBrushDrawsLinesAndLeavesGaps) {
    Clear(clYellow);
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clBlue);
    canvas.Brush()->SetStyle(bsHorizontal);
    canvas.Rectangle(0, 0, 40, 40);
    // Five blue rows out of 40, one every eight, with row 8 among them and row 9 left yellow.
    EXPECT_EQ(Count(clBlue), 5 * 40);
    EXPECT_EQ(At(3, 8), clBlue);
    EXPECT_EQ(At(3, 9), clYellow);
    Clear(clYellow);
    canvas.Brush()->SetStyle(bsCross);
    // On 16 x 16 the cross hatch gives two horizontal and two vertical lines of 16 pixels; the 4
    // crossings are counted once: 32 + 32 - 4 = 60.
    canvas.FillRect(Rect(0, 0, 16, 16));
    EXPECT_EQ(Count(clBlue), 2 * 16 + 2 * 16 - 4);
}

// clBtnFace is stored on the surface as its resolved RGB value, and Pixels reads back that RGB
// value, not the system colour constant.
TEST_F(CanvasTest, SystemColoursResolveWhenDrawn) {
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(At(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(canvas.Pixels(1, 1), ColorToRGB(clBtnFace));
}

// ---- Lines ---------------------------------------------------------------------------

TEST_F(CanvasTest, LineToLeavesOutTheEndPointAndMovesThePen) {
    // Between MoveTo and LineTo the pen position is the only state the line uses.
    canvas.MoveTo(2, 3);
    canvas.LineTo(12, 3);
    EXPECT_EQ(canvas.PenPos(), Point(12, 3));
    // From x = 2 up to but not including x = 12: 10 pixels.
    EXPECT_EQ(Count(clBlack), 10);
    EXPECT_EQ(At(2, 3), clBlack);
    EXPECT_EQ(At(11, 3), clBlack);
    EXPECT_EQ(At(12, 3), kBack);
    canvas.LineTo(12, 8);  // continues from the pen position, starting with its end point
    EXPECT_EQ(At(12, 3), clBlack);
    EXPECT_EQ(At(12, 7), clBlack);
    EXPECT_EQ(At(12, 8), kBack);
}

// Both directions must give the same pixels apart from the end point, which each direction leaves
// out.
TEST_F(CanvasTest, BresenhamPixelsAreTheSameInBothDirections) {
    // Steps of exactly half a pixel go to the smaller coordinate whichever way is drawn.
    canvas.MoveTo(0, 0);
    // Slope 1/2: at x = 1 the exact y is 0.5, which goes to 0, and at x = 3 it is 1.5, which goes
    // to 1.
    canvas.LineTo(4, 2);
    const std::set<std::pair<int, int>> forward = PixelsOf(clBlack);
    EXPECT_EQ(forward, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    Clear(kBack);
    canvas.MoveTo(4, 2);
    // Reversed, the start (4, 2) is drawn and (0, 0) is left out; the middle pixels (3, 1), (2, 1)
    // and (1, 0) match the forward line.
    canvas.LineTo(0, 0);
    EXPECT_EQ(PixelsOf(clBlack), (std::set<std::pair<int, int>>{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));

    Clear(kBack);
    canvas.MoveTo(5, 5);
    // The end point is left out, so rows 5..29 each get one pixel: 25 in all.
    canvas.LineTo(10, 30);  // steep: one pixel per row
    EXPECT_EQ(Count(clBlack), 25);
    for (int y = 5; y < 30; ++y) EXPECT_EQ(Count(clBlack, {0, y, 40, y + 1}), 1) << y;
}

// Each of the 16 pen modes combines the pen pixel p with the background pixel b as its formula
// states.
TEST_F(CanvasTest, PenModesApplyPerPixel) {
    const TColor back = 0x00336699, pen = 0x005AC3F0;
    // b and p are the pixel forms of the colours; m keeps the 24 colour bits.
    const TPixel b = ColorToPixel(back), p = ColorToPixel(pen), m = 0xFFFFFF;
    struct Case {
        TPenMode mode;
        TPixel expected;
    } cases[] = {
        {pmBlack, 0},
        {pmWhite, m},
        {pmNop, b},
        {pmNot, ~b & m},
        {pmCopy, p},
        {pmNotCopy, ~p & m},
        {pmMergePenNot, (p | ~b) & m},
        {pmMaskPenNot, p & ~b & m},
        {pmMergeNotPen, (~p | b) & m},
        {pmMaskNotPen, ~p & b & m},
        {pmMerge, p | b},
        {pmNotMerge, ~(p | b) & m},
        {pmMask, p & b},
        {pmNotMask, ~(p & b) & m},
        {pmXor, p ^ b},
        {pmNotXor, ~(p ^ b) & m},
    };
    canvas.Pen()->SetColor(pen);
    for (const Case& c : cases) {
        Clear(back);
        canvas.Pen()->SetMode(c.mode);
        canvas.MoveTo(0, 5);
        canvas.LineTo(10, 5);
        // Column 3 lies inside the line's run, so it shows the mode's result.
        EXPECT_EQ(surface.Get(3, 5), c.expected) << int(c.mode);
        // Column 10 is the end point, which is never drawn, so it keeps b whatever the mode.
        EXPECT_EQ(surface.Get(10, 5), b) << int(c.mode);
    }
}

// A wide xor line drawn twice must touch each pixel an even number of times; a pixel drawn twice
// in one pass would show after the second pass.
TEST_F(CanvasTest, XorLineTwiceRestoresAndNotOnWhiteIsBlack) {
    Clear(clTeal);
    canvas.Pen()->SetColor(clFuchsia);
    canvas.Pen()->SetMode(pmXor);
    canvas.Pen()->SetWidth(3);
    // The same wide line twice: each pixel it covers is xored twice and returns to teal.
    for (int pass = 0; pass < 2; ++pass) {
        canvas.MoveTo(3, 4);
        canvas.LineTo(30, 25);
    }
    // All 1600 pixels are teal again, so no pixel was covered an odd number of times.
    EXPECT_EQ(Count(clTeal), 40 * 40);

    Clear(kBack);
    canvas.Pen()->SetWidth(1);
    // pmNot ignores the colours and inverts the destination, so white becomes black.
    canvas.Pen()->SetMode(pmNot);
    canvas.Brush()->SetColor(clWhite);
    canvas.Rectangle(0, 0, 10, 10);  // pen mode applies to the brush fill too
    // Both the outline and the fill inverted white, so the whole 10 x 10 box is black.
    EXPECT_EQ(Count(clBlack), 100);
}

// The dot pattern here is three pixels on and three off; the gaps take the brush colour when the
// brush is solid.
TEST_F(CanvasTest, DashedPenGapsFollowTheBackgroundMode) {
    canvas.Pen()->SetStyle(psDot);
    canvas.Brush()->SetColor(clYellow);
    canvas.MoveTo(0, 0);
    canvas.LineTo(12, 0);
    // Pixels 0..2 and 6..8 are pen pixels, 3..5 and 9..11 are gaps.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, 0), (x % 6) < 3 ? clBlack : clYellow) << x;
    canvas.Brush()->SetStyle(bsClear);
    canvas.MoveTo(0, 2);
    canvas.LineTo(12, 2);
    // With a clear brush the gaps keep the background.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, 2), (x % 6) < 3 ? clBlack : kBack) << x;
    // Wider pens draw solid.
    canvas.Pen()->SetStyle(psDash);
    // A dashed style at width 2 still gives an unbroken line.
    canvas.Pen()->SetWidth(2);
    canvas.MoveTo(0, 10);
    canvas.LineTo(39, 10);
    // Columns 1..37 of row 10 are all black, with no gaps.
    EXPECT_EQ(Count(clBlack, {1, 10, 38, 11}), 37);
}

// A width-3 horizontal line covers the centre row plus one row above and one below.
TEST_F(CanvasTest, WideLinesAreCentred) {
    canvas.Pen()->SetWidth(3);
    canvas.MoveTo(5, 10);
    canvas.LineTo(30, 10);
    for (int y : {9, 10, 11}) EXPECT_EQ(At(15, y), clBlack) << y;
    EXPECT_EQ(At(15, 8), kBack);
    EXPECT_EQ(At(15, 12), kBack);
    Clear(kBack);
    // With an even width of 2, the extra row goes above the centre: rows 9 and 10.
    canvas.Pen()->SetWidth(2);
    canvas.MoveTo(5, 10);
    canvas.LineTo(30, 10);
    // Only two pixels of column 15 are black.
    EXPECT_EQ(Count(clBlack, {15, 0, 16, 40}), 2);
    EXPECT_EQ(At(15, 9), clBlack);
    EXPECT_EQ(At(15, 10), clBlack);
}

// psClear draws nothing, but LineTo still moves the pen.
TEST_F(CanvasTest, ClearPenDrawsNothingButMoves) {
    canvas.Pen()->SetStyle(psClear);
    canvas.MoveTo(0, 0);
    canvas.LineTo(20, 20);
    // The pen position moves to the end point even though nothing was drawn.
    EXPECT_EQ(canvas.PenPos(), Point(20, 20));
    EXPECT_EQ(Count(kBack), 1600);
}

// ---- Ellipses and their parts --------------------------------------------------------

TEST_F(CanvasTest, EllipseIsInscribedInItsBox) {
    // The box is 11 x 11, so its centre (15, 15) falls on a pixel and the outline touches columns
    // 10 and 20 and rows 10 and 20.
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(Rect(10, 10, 21, 21));
    // The middle pixel of each side lies on the outline.
    EXPECT_EQ(At(10, 15), clBlack);
    EXPECT_EQ(At(20, 15), clBlack);
    EXPECT_EQ(At(15, 10), clBlack);
    EXPECT_EQ(At(15, 20), clBlack);
    EXPECT_EQ(At(9, 15), kBack);
    EXPECT_EQ(At(21, 15), kBack);
    // The box corner lies outside the curve.
    EXPECT_EQ(At(10, 10), kBack);
    EXPECT_EQ(At(15, 15), clRed);
    // Every pen and fill pixel lies inside the half-open box.
    EXPECT_EQ(Count(clBlack) + Count(clRed),
              Count(clBlack, {10, 10, 21, 21}) + Count(clRed, {10, 10, 21, 21}));
    // Symmetric about both axes of the box.
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 20; ++x) {
            // Mirror images about the centre column 15 and the centre row 15: x pairs with 30 - x.
            EXPECT_EQ(At(x, y), At(30 - x, y)) << x << "," << y;
            EXPECT_EQ(At(x, y), At(x, 30 - y)) << x << "," << y;
        }
}

// Boxes with even, odd, one- and two-pixel extents: each outline must stay in its box, touch all
// four sides and be closed.
TEST_F(CanvasTest, EvenAndThinEllipsesTouchAllFourSides) {
    // Half-open box corners, as Ellipse takes them.
    struct Box {
        int l, t, r, b;
    } boxes[] = {{0, 0, 10, 6}, {2, 2, 4, 38}, {1, 20, 39, 22}, {5, 5, 6, 30}, {3, 3, 37, 36}};
    for (const Box& box : boxes) {
        Clear(kBack);
        // SetColor further down turns the brush solid, so the clear style is set again at the
        // start of each round.
        canvas.Brush()->SetStyle(bsClear);
        canvas.Ellipse(box.l, box.t, box.r, box.b);
        const TRect r{box.l, box.t, box.r, box.b};
        // No outline pixel lies outside the box.
        EXPECT_EQ(Count(clBlack), Count(clBlack, r)) << box.l;
        EXPECT_GT(Count(clBlack, {box.l, box.t, box.l + 1, box.b}), 0) << box.l;
        EXPECT_GT(Count(clBlack, {box.r - 1, box.t, box.r, box.b}), 0) << box.l;
        EXPECT_GT(Count(clBlack, {box.l, box.t, box.r, box.t + 1}), 0) << box.l;
        EXPECT_GT(Count(clBlack, {box.l, box.b - 1, box.r, box.b}), 0) << box.l;
        // The outline is closed: a fill from outside never gets in and from inside never
        // gets out.
        canvas.Brush()->SetColor(clLime);
        // A border fill from the corner (0, 39), outside every box, floods the background up to
        // the black outline.
        canvas.FloodFill(0, 39, clBlack, fsBorder);
        // The box centre, rounded down, e.g. (4, 2) for {0, 0, 10, 6}.
        const int cx = (box.l + box.r - 1) / 2, cy = (box.t + box.b - 1) / 2;
        // Boxes two pixels or less across have no inside pixel to test, so the check is skipped
        // for them.
        if (box.r - box.l > 2 && box.b - box.t > 2) {
            EXPECT_NE(At(cx, cy), clLime) << box.l;
        }
    }
}

// Box (0, 0)-(11, 11) is 11 pixels across, giving a circle of radius 5 about (5, 5).
TEST_F(CanvasTest, CircleMatchesTheMidpointOutline) {
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(0, 0, 11, 11);  // radius 5 about (5, 5)
    // One octant of the midpoint circle, mirrored eight ways.
    const int octant[][2] = {{0, 5}, {1, 5}, {2, 5}, {3, 4}};
    // Built from the octant by changing the signs of both offsets and swapping them across the
    // diagonal; the set drops the repeats along the axes and the diagonal.
    std::set<std::pair<int, int>> expected;
    // Each (a, b) gives the points (5 ± a, 5 ± b) and (5 ± b, 5 ± a).
    for (auto [a, b] : octant)
        for (int sa : {-1, 1})
            for (int sb : {-1, 1}) {
                expected.insert({5 + sa * a, 5 + sb * b});
                expected.insert({5 + sb * b, 5 + sa * a});
            }
    // The outline must be exactly these pixels, with none extra.
    EXPECT_EQ(PixelsOf(clBlack), expected);
}

// The radial points give directions from the centre (20, 20); the sector runs counter-clockwise
// from the first to the second as seen on screen, with y growing downward.
TEST_F(CanvasTest, PieRunsCounterClockwiseOnScreen) {
    canvas.Brush()->SetColor(clRed);
    canvas.Pen()->SetColor(clBlue);
    // From east to north: the upper right quarter.
    canvas.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    // (28, 10) lies right of and above the centre, in the upper right quarter.
    EXPECT_EQ(At(28, 10), clRed);
    EXPECT_EQ(At(10, 10), kBack);
    EXPECT_EQ(At(10, 28), kBack);
    EXPECT_EQ(At(28, 28), kBack);
    EXPECT_EQ(At(39, 19), clBlue);  // the arc's east end
    EXPECT_EQ(At(25, 20), clBlue);  // on the radius to the east
    EXPECT_EQ(At(20, 5), clBlue);   // on the radius to the north

    Clear(kBack);
    // From north to east: the other three quarters.
    canvas.Pie(0, 0, 40, 40, 20, 0, 40, 20);
    EXPECT_EQ(At(28, 10), kBack);
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(10, 28), clRed);
    EXPECT_EQ(At(28, 28), clRed);
}

// Arc draws only the curve with the pen; the brush is never used.
TEST_F(CanvasTest, ArcDrawsOnlyTheCurveAndChordFillsTheSegment) {
    canvas.Brush()->SetColor(clRed);
    canvas.Arc(0, 0, 40, 40, 40, 20, 0, 20);  // east to west through north: the top half
    EXPECT_EQ(Count(clRed), 0);
    EXPECT_EQ(At(20, 0), clBlack);
    // The top half of a radius-20 circle has far more than 40 pixels in rows 0..18.
    EXPECT_GT(Count(clBlack, {0, 0, 40, 19}), 40);
    // Nothing is drawn below row 21, the lower half.
    EXPECT_EQ(Count(clBlack, {0, 21, 40, 40}), 0);

    Clear(kBack);
    canvas.Chord(0, 0, 40, 40, 40, 20, 20, 0);  // the segment cut off by the north-east chord
    // The arc's ends are (39, 20) and (20, 1); the chord between them is x = y + 19.
    EXPECT_EQ(At(30, 8), clRed);
    EXPECT_EQ(At(35, 10), clRed);
    // x - y = 19: on the chord itself, drawn with the pen.
    EXPECT_EQ(At(29, 10), clBlack);
    EXPECT_EQ(At(20, 20), kBack);
    // x - y = 4, on the centre's side of the chord, so it is not filled.
    EXPECT_EQ(At(22, 18), kBack);
    EXPECT_EQ(At(10, 30), kBack);
}

// Corner ellipses of 10 x 10 round off each corner of the 30 x 20 box.
TEST_F(CanvasTest, RoundRectCutsItsCorners) {
    canvas.Brush()->SetColor(clRed);
    canvas.RoundRect(0, 0, 30, 20, 10, 10);
    // The box corners are cut off by the rounding.
    EXPECT_EQ(At(0, 0), kBack);
    EXPECT_EQ(At(29, 19), kBack);
    EXPECT_EQ(At(15, 0), clBlack);
    EXPECT_EQ(At(0, 10), clBlack);
    EXPECT_EQ(At(29, 10), clBlack);
    EXPECT_EQ(At(15, 19), clBlack);
    EXPECT_EQ(At(15, 10), clRed);
    // Column 30 is the excluded right edge of the half-open box.
    EXPECT_EQ(At(30, 10), kBack);
}

// Xor shows which pixels each tool touched: back ^ pen for the outline, back ^ brush for the fill,
// and back ^ pen ^ brush for a pixel touched by both.
TEST_F(CanvasTest, ShapesDrawEachPixelOnceWithPenOrBrush) {
    // With xor, a pixel that both the outline and the fill touched would show both colours.
    const TColor back = 0x00404040, pen = 0x000000FF, brush = 0x0000FF00;
    // The colour of a pixel touched by both the outline and the fill.
    const TColor both = back ^ pen ^ brush;
    canvas.Pen()->SetColor(pen);
    canvas.Pen()->SetMode(pmXor);
    canvas.Brush()->SetColor(brush);
    // Widths 1, 3 and 4, odd and even, for each of the three shapes.
    for (int width : {1, 3, 4}) {
        canvas.Pen()->SetWidth(width);
        for (int shape = 0; shape < 3; ++shape) {
            Clear(back);
            if (shape == 0) canvas.Rectangle(5, 6, 33, 30);
            if (shape == 1) canvas.Ellipse(5, 6, 33, 30);
            if (shape == 2) canvas.RoundRect(5, 6, 33, 30, 12, 9);
            // No pixel was touched by both the pen and the brush.
            EXPECT_EQ(Count(both), 0) << width << " " << shape;
            EXPECT_GT(Count(back ^ pen), 0) << width << " " << shape;
            EXPECT_GT(Count(back ^ brush), 0) << width << " " << shape;
            // (19, 18) lies well inside every shape, so only the brush touched it.
            EXPECT_EQ(At(19, 18), back ^ brush) << width << " " << shape;
        }
    }
}

// Width 4 around a 20 x 20 circle: at row 19 the left outline column 10 widens to columns 8..11.
TEST_F(CanvasTest, WideEllipseFrames) {
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetWidth(4);
    canvas.Ellipse(10, 10, 30, 30);
    // Centred: two pixels outside the box and two inside at the middle of each side.
    EXPECT_EQ(At(8, 19), clBlack);
    EXPECT_EQ(At(11, 19), clBlack);
    EXPECT_EQ(At(7, 19), kBack);
    // Column 12 is just inside the widened pen, so it keeps the background because the brush is
    // clear.
    EXPECT_EQ(At(12, 19), kBack);
    Clear(kBack);
    // psInsideFrame moves the whole pen width inside the box: columns 10..13 on the left at row
    // 19.
    canvas.Pen()->SetStyle(psInsideFrame);
    canvas.Ellipse(10, 10, 30, 30);
    // No pen pixel lies outside the box.
    EXPECT_EQ(Count(clBlack), Count(clBlack, {10, 10, 30, 30}));
    EXPECT_EQ(At(10, 19), clBlack);
    EXPECT_EQ(At(13, 19), clBlack);
    EXPECT_EQ(At(14, 19), kBack);
}

// ---- Polygons ------------------------------------------------------------------------

TEST_F(CanvasTest, PolygonFillsAndClosesPolylineDoesNot) {
    // The brush fills the inside and the default black pen draws every side, the side from the
    // last vertex back to the first included.
    canvas.Brush()->SetColor(clRed);
    canvas.Polygon({{5, 5}, {30, 5}, {30, 25}, {5, 25}});
    EXPECT_EQ(At(5, 5), clBlack);
    EXPECT_EQ(At(30, 25), clBlack);  // all vertices, the closing side included
    EXPECT_EQ(At(5, 15), clBlack);
    EXPECT_EQ(At(15, 15), clRed);
    EXPECT_EQ(At(31, 15), kBack);
    // The fill covers the pixels strictly inside the outline: columns 6..29 by rows 6..24, 24 x
    // 19.
    EXPECT_EQ(Count(clRed), 24 * 19);

    Clear(kBack);
    // Polyline draws open segments with the pen only.
    canvas.Polyline({{5, 5}, {30, 5}, {30, 25}});
    EXPECT_EQ(Count(clRed), 0);
    EXPECT_EQ(At(30, 24), clBlack);
    EXPECT_EQ(At(30, 25), kBack);  // the last point is left out
    EXPECT_EQ(At(5, 15), kBack);   // not closed
}

// Under the alternate rule a region is filled only when it is crossed an odd number of times.
TEST_F(CanvasTest, PolygonUsesTheAlternateRule) {
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clRed);
    // A five-pointed star drawn in one stroke: its centre pentagon is crossed twice.
    canvas.Polygon({{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}});
    // The centre pentagon is enclosed twice, so it stays unfilled.
    EXPECT_EQ(At(20, 20), kBack);
    // Inside the top point, enclosed once, so it is filled.
    EXPECT_EQ(At(20, 8), clRed);
}

// ---- Flood fill ----------------------------------------------------------------------

TEST_F(CanvasTest, FloodFillStopsAtTheBorderColour) {
    // The border fill spreads over any colour until it meets the given border colour.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(clBlue);
    // A blue one-pixel frame on columns and rows 5..19.
    canvas.Rectangle(5, 5, 20, 20);
    surface.Set(12, 12, ToPixel(clYellow));
    canvas.Brush()->SetColor(clRed);
    canvas.FloodFill(10, 10, clBlue, fsBorder);
    // The inside spans columns and rows 6..18, 13 x 13 = 169; the yellow pixel is not the border
    // colour, so it is filled too.
    EXPECT_EQ(Count(clRed), 13 * 13);  // everything inside the border, the yellow pixel too
    EXPECT_EQ(At(4, 4), kBack);
    EXPECT_EQ(At(5, 5), clBlue);
    canvas.Brush()->SetColor(clLime);
    canvas.FloodFill(0, 0, clBlue, fsBorder);
    // Outside the 15 x 15 frame box: 1600 - 225 = 1375 pixels.
    EXPECT_EQ(Count(clLime), 1600 - 15 * 15);
}

// The surface fill replaces only the connected pixels of the seed colour; the black line splits
// the yellow into two regions.
TEST_F(CanvasTest, FloodFillSurfaceFillsTheConnectedColour) {
    Clear(clYellow);
    canvas.Pen()->SetColor(clBlack);
    canvas.MoveTo(0, 20);
    // The end point (40, 20) is off the surface, so all 40 pixels of row 20 become black.
    canvas.LineTo(40, 20);
    canvas.Brush()->SetColor(clYellow);  // filling with the same colour ends too
    canvas.FloodFill(3, 3, clYellow, fsSurface);
    canvas.Brush()->SetColor(clRed);
    canvas.FloodFill(3, 3, clYellow, fsSurface);
    // Rows 0..19 above the line: 40 x 20 = 800 pixels.
    EXPECT_EQ(Count(clRed), 40 * 20);
    EXPECT_EQ(At(3, 30), clYellow);
    canvas.FloodFill(3, 30, clBlue, fsSurface);  // the seed lacks the colour: nothing
    // Rows 21..39 below the line stay yellow, 40 x 19; the failed blue fill changed nothing.
    EXPECT_EQ(Count(clYellow), 40 * 19);
}

// The white path snakes through the whole surface, so the fill has to follow millions of connected
// pixels.
TEST(CanvasLargeTest, FloodFillOfAHugeMazeIsIterative) {
    // A serpentine of 4000 x 4000 pixels: a recursive fill would exhaust the stack.
    TSurface s(4000, 4000, 0xFFFFFF);
    // Every odd row becomes a black wall; the even rows between them stay white.
    for (int y = 1; y < 4000; y += 2) {
        // Each wall has one white gap, alternating between the last and the first column: y = 1
        // gives 3999 and y = 3 gives 0, so the path zigzags down.
        const int gap = (y / 2) % 2 == 0 ? 3999 : 0;
        for (int x = 0; x < 4000; ++x)
            if (x != gap) s.Set(x, y, 0);
    }
    TCanvas c;
    c.SetSurface(&s);
    c.Brush()->SetColor(clRed);
    c.FloodFill(0, 0, clWhite, fsSurface);
    // The last white row is reachable only through every gap in turn.
    EXPECT_EQ(PixelToColor(s.Get(0, 3998)), clRed);
    // The gap in the first wall is filled.
    EXPECT_EQ(PixelToColor(s.Get(3999, 1)), clRed);
    EXPECT_EQ(PixelToColor(s.Get(5, 1)), clBlack);
}

// ---- Clipping ------------------------------------------------------------------------

TEST_F(CanvasTest, WildCoordinatesAreClippedCheaply) {
    // Large enough that sums such as width or twice a coordinate do not fit in an int.
    const int big = 2000000000;
    canvas.Brush()->SetColor(clRed);
    // Clipped to the 40 x 40 surface: 1600 pixels.
    canvas.Rectangle(-big, -big, big, big);
    EXPECT_EQ(Count(clRed), 1600);
    Clear(kBack);
    canvas.Ellipse(-big, -big, big, big);  // four billion pixels across: one row costs 40
    EXPECT_EQ(Count(clRed), 1600);
    Clear(kBack);
    // The following wide-pen calls have no checks of their own; the test only needs them to
    // return.
    canvas.Pen()->SetWidth(5);
    canvas.Ellipse(-big, -big, big, big);
    canvas.Pie(-big, -big, big, big, big, 0, 0, -big);
    canvas.Arc(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, 0, INT_MIN);
    canvas.RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    canvas.Pen()->SetWidth(1);
    Clear(kBack);
    canvas.MoveTo(-big, -big);
    // The diagonal crosses the 40 x 40 surface one pixel per row: 40 pixels, (20, 20) among them.
    canvas.LineTo(big, big);
    EXPECT_EQ(Count(clBlack), 40);
    EXPECT_EQ(At(20, 20), clBlack);
    Clear(kBack);
    canvas.Pen()->SetWidth(3);
    canvas.MoveTo(INT_MIN, 20);
    canvas.LineTo(INT_MAX, 20);
    // A width-3 line on row 20 covers rows 19..21 across all 40 columns: 120 pixels.
    EXPECT_EQ(Count(clBlack), 120);
    Clear(kBack);
    // The triangle's apex is off the bottom, and its sides pass far outside the surface, yet (20,
    // 30) is inside it.
    canvas.Polygon({{-big, -big}, {big, -big}, {0, big}});
    EXPECT_EQ(At(20, 30), clRed);
    canvas.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    // Text far outside the clip, and SetPixels there, leave every pixel unchanged.
    canvas.TextOut(INT_MAX - 5, INT_MIN, "far away");
    canvas.SetPixels(INT_MIN, INT_MAX, clBlue);
    // Pixels outside the clip reads as clBlack rather than from the surface.
    EXPECT_EQ(canvas.Pixels(INT_MIN, 0), clBlack);
    EXPECT_EQ(Count(clBlue), 0);
}

// The clip rectangle is given in surface coordinates; ClipRect reports it relative to the origin.
TEST_F(CanvasTest, EveryOperationStaysInsideTheClip) {
    // Random shapes with tools of every kind, from small to extreme coordinates: pixels
    // outside the clip never change.
    TCanvas source;
    TSurface sourceSurface(7, 5, 0x123456);
    source.SetSurface(&sourceSurface);
    // The surface covers 40 x 40 but the canvas may change only surface pixels 10..29 in both
    // directions.
    canvas.SetSurface(&surface, Point(3, 4), Rect(10, 10, 30, 30));
    std::mt19937 rng(12345);
    const int scales[] = {8, 40, 1000, 2000000000};
    // Draws in [-scale, scale] with 64-bit bounds; the largest scale, 2000000000, still fits in an
    // int.
    auto coord = [&](int scale) {
        return int(std::uniform_int_distribution<long long>(-scale, scale)(rng));
    };
    // 4 scales and 13 operations share no factor, so over the rounds each operation meets every
    // scale.
    for (int round = 0; round < 3000; ++round) {
        const int scale = scales[round % 4];
        int v[8];
        for (int& c : v) c = coord(scale);
        canvas.Pen()->SetWidth(1 + int(rng() % 6));
        // 9 pen styles, 16 pen modes and, further down, 8 brush styles and stretch modes 1..4.
        canvas.Pen()->SetStyle(TPenStyle(rng() % 9));
        canvas.Pen()->SetMode(TPenMode(rng() % 16));
        canvas.Pen()->SetColor(TColor(rng() & 0xFFFFFF));
        canvas.Brush()->SetColor(TColor(rng() & 0xFFFFFF));
        canvas.Brush()->SetStyle(TBrushStyle(rng() % 8));
        canvas.SetStretchBltMode(1 + int(rng() % 4));
        // A random byte placed in bits 16..23 of the copy mode.
        canvas.SetCopyMode(TCopyMode((rng() & 0xFF) << 16));
        switch (round % 13) {
            case 0:
                canvas.Rectangle(v[0], v[1], v[2], v[3]);
                break;
            case 1:
                canvas.Ellipse(v[0], v[1], v[2], v[3]);
                break;
            case 2:
                canvas.Pie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                break;
            case 3:
                canvas.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                break;
            case 4:
                canvas.Chord(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                break;
            case 5:
                canvas.RoundRect(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case 6:
                canvas.MoveTo(v[0], v[1]);
                canvas.LineTo(v[2], v[3]);
                break;
            case 7:
                canvas.Polygon({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}});
                break;
            case 8:
                canvas.FillRect(Rect(v[0], v[1], v[2], v[3]));
                break;
            case 9:
                // % keeps the seed near the surface; its sign follows v, so seeds can be negative.
                canvas.FloodFill(v[0] % 30, v[1] % 30, TColor(rng() & 0xFFFFFF), fsBorder);
                break;
            case 10:
                canvas.CopyRect(Rect(v[0], v[1], v[2], v[3]), &source,
                                Rect(v[4], v[5], v[6], v[7]));
                break;
            case 11:
                // The canvas is copied onto itself, with source and destination possibly
                // overlapping.
                canvas.CopyRect(Rect(v[0], v[1], v[2], v[3]), &canvas,
                                Rect(v[4], v[5], v[6], v[7]));
                break;
            case 12:
                canvas.FrameRect(Rect(v[0], v[1], v[2], v[3]));
                break;
        }
    }
    // Every pixel outside the clip must still hold the background.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                ASSERT_EQ(At(x, y), kBack) << x << "," << y;
            }
    // Some pixel inside the clip changed, so the operations did draw there.
    EXPECT_LT(Count(kBack, {10, 10, 30, 30}), 400);
}

// Origin (10, 5) puts canvas (0, 0) at surface (10, 5); the clip is given in surface coordinates.
TEST_F(CanvasTest, OriginAndClipPlaceTheCanvasOnTheSurface) {
    canvas.SetSurface(&surface, Point(10, 5), Rect(10, 5, 30, 15));
    // The clip is reported relative to the origin: (10, 5)-(30, 15) becomes (0, 0)-(20, 10).
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 20, 10));
    canvas.Brush()->SetColor(clRed);
    canvas.Pen()->SetStyle(psClear);
    // Clipped to the 20 x 10 area.
    canvas.Rectangle(-5, -5, 100, 100);
    EXPECT_EQ(Count(clRed), 20 * 10);
    EXPECT_EQ(Count(clRed, {10, 5, 30, 15}), 20 * 10);
    // Lands on surface pixel (10, 5).
    canvas.SetPixels(0, 0, clBlue);
    EXPECT_EQ(At(10, 5), clBlue);
    EXPECT_EQ(canvas.Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas.Pixels(25, 0), clBlack);  // outside the clip
}

// Without a surface, drawing changes nothing, yet pen movement and text measurement still work.
TEST(CanvasNoSurfaceTest, EverythingIsASafeNoOp) {
    TCanvas c;
    EXPECT_EQ(c.Surface(), nullptr);
    EXPECT_EQ(c.ClipRect(), TRect{});
    c.Rectangle(0, 0, 10, 10);
    c.Ellipse(0, 0, 10, 10);
    c.MoveTo(1, 2);
    c.LineTo(5, 6);
    c.FloodFill(1, 1, clBlack, fsBorder);
    c.TextOut(0, 0, "x");
    c.SetPixels(0, 0, clRed);
    // TextOut moves the pen to the end of the text even without a surface: x = 0 + TextWidth("x").
    EXPECT_EQ(c.PenPos(), Point(c.TextWidth("x"), 0));
    EXPECT_EQ(c.Pixels(0, 0), clBlack);
    TCanvas other;
    // BitBlt succeeds between canvases that have no surface and fails only when a canvas pointer
    // is null.
    EXPECT_TRUE(BitBlt(&c, 0, 0, 5, 5, &other, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 5, 5, &other, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(&c, 0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
}

// A canvas that binds itself only when asked, as a control's canvas does.
class LateCanvas : public TCanvas {
  public:
    // Only the target is stored; nothing is bound until RequireSurface is called.
    explicit LateCanvas(TSurface* s) : target(s) {}
    int binds = 0;

  protected:
    // Called by the canvas before it draws or reads; each call increments binds and rebinds with
    // origin (2, 2).
    void RequireSurface() override {
        ++binds;
        // The origin (2, 2) shifts canvas (0, 0) to surface (2, 2).
        SetSurface(target, Point(2, 2));
    }

  private:
    TSurface* target;
};

// Drawing, reading a pixel and asking for the clip must each bind the surface first.
TEST(CanvasHookTest, RequireSurfaceBindsBeforeDrawingAndReading) {
    TSurface s(10, 10, 0xFFFFFF);
    LateCanvas c(&s);
    c.Brush()->SetColor(clRed);
    // The fill at canvas (0, 0) reaches surface (2, 2) only if the binding came first.
    c.FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(PixelToColor(s.Get(2, 2)), clRed);
    EXPECT_EQ(c.Pixels(0, 0), clRed);
    // No clip was given, so the clip is the whole 10 x 10 surface relative to the origin: (-2,
    // -2)-(8, 8).
    EXPECT_EQ(c.ClipRect(), Rect(-2, -2, 8, 8));
    // At least one bind for each of FillRect, Pixels and ClipRect.
    EXPECT_GE(c.binds, 3);
}

// ---- Block copies --------------------------------------------------------------------

class CopyTest : public CanvasTest {
  protected:
    // An 8 x 8 source whose columns hold four stripes, so a sampled column shows which source
    // column was taken.
    CopyTest() : source(8, 8, 0) {
        src.SetSurface(&source);
        // Four vertical stripes, two pixels each.
        const TPixel stripes[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080};
        // x / 2 picks the stripe: columns 0 and 1 take the first, 6 and 7 the last; every row is
        // the same.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) source.Set(x, y, stripes[x / 2]);
    }
    TSurface source;
    TCanvas src;
};

// Each copy mode combines source s, destination d and the brush colour b as its formula states.
TEST_F(CopyTest, CopyRectAppliesTheCopyMode) {
    const TColor back = 0x00336699;
    // D is the background pixel and m keeps the 24 colour bits.
    const TPixel D = ColorToPixel(back), m = 0xFFFFFF;
    // The canvas's brush colour, which the pattern-based modes use.
    const TPixel B = ToPixel(clYellow);
    struct Case {
        TCopyMode mode;
        TPixel (*expected)(TPixel s, TPixel d, TPixel b);
    } cases[] = {
        {cmSrcCopy, [](TPixel s, TPixel, TPixel) { return s; }},
        {cmSrcAnd, [](TPixel s, TPixel d, TPixel) { return s & d; }},
        {cmSrcPaint, [](TPixel s, TPixel d, TPixel) { return s | d; }},
        {cmSrcInvert, [](TPixel s, TPixel d, TPixel) { return s ^ d; }},
        {cmDstInvert, [](TPixel, TPixel d, TPixel) { return ~d & 0xFFFFFF; }},
        {cmNotSrcCopy, [](TPixel s, TPixel, TPixel) { return ~s & 0xFFFFFF; }},
        {cmMergeCopy, [](TPixel s, TPixel, TPixel b) { return s & b; }},
        {cmMergePaint, [](TPixel s, TPixel d, TPixel) { return (~s | d) & 0xFFFFFF; }},
        {cmNotSrcErase, [](TPixel s, TPixel d, TPixel) { return ~(s | d) & 0xFFFFFF; }},
        {cmSrcErase, [](TPixel s, TPixel d, TPixel) { return s & ~d & 0xFFFFFF; }},
        {cmPatCopy, [](TPixel, TPixel, TPixel b) { return b; }},
        {cmPatInvert, [](TPixel, TPixel d, TPixel b) { return b ^ d; }},
        {cmPatPaint, [](TPixel s, TPixel d, TPixel b) { return (b | ~s | d) & 0xFFFFFF; }},
        {cmBlackness, [](TPixel, TPixel, TPixel) { return TPixel(0); }},
        {cmWhiteness, [](TPixel, TPixel, TPixel) { return TPixel(0xFFFFFF); }},
    };
    canvas.Brush()->SetColor(clYellow);
    for (const Case& c : cases) {
        Clear(back);
        canvas.SetCopyMode(c.mode);
        // 8 x 8 onto 8 x 8: a 1:1 copy to (10, 10).
        canvas.CopyRect(Rect(10, 10, 18, 18), &src, Rect(0, 0, 8, 8));
        // Even columns sample each stripe once; row 12 of the destination is source row 2, and
        // every source row equals row 0.
        for (int x = 0; x < 8; x += 2)
            EXPECT_EQ(surface.Get(10 + x, 12), c.expected(source.Get(x, 0), D, B) & m)
                << std::hex << c.mode << " x=" << x;
        // Columns 9 and 18 lie just outside the destination and stay D.
        EXPECT_EQ(surface.Get(9, 12), D);
        EXPECT_EQ(surface.Get(18, 12), D);
    }
}

// In COLORONCOLOR mode a shrunk copy picks single source pixels; in HALFTONE mode it averages
// them.
TEST_F(CopyTest, ColourOnColourDropsColumnsAndHalftoneAverages) {
    canvas.SetStretchBltMode(COLORONCOLOR);
    // 8 source columns onto 4: each destination pixel stands for two source columns.
    canvas.CopyRect(Rect(0, 0, 4, 1), &src, Rect(0, 0, 8, 1));
    // Each destination pixel takes the source pixel under its centre: one of each pair.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.Get(x, 0), source.Get(2 * x, 0)) << x;

    // The setter returns the mode that was set before.
    EXPECT_EQ(SetStretchBltMode(&canvas, HALFTONE), COLORONCOLOR);
    EXPECT_EQ(GetStretchBltMode(&canvas), HALFTONE);
    // 8 columns onto 2: each destination pixel averages 4 source pixels, two from each of two
    // stripes. For pixel 0, (255 + 255 + 0 + 0) / 4 = 127.5 becomes 0x80, as the 191.5 below
    // becomes 0xC0.
    canvas.CopyRect(Rect(0, 2, 2, 3), &src, Rect(0, 0, 8, 1));
    // Destination pixel 0 covers the red and the green stripe.
    EXPECT_EQ(surface.Get(0, 2), 0x00808000u);
    // Pixel 1 covers blue and grey: (0 + 0 + 128 + 128) / 4 and (255 + 255 + 128 + 128) / 4.
    EXPECT_EQ(surface.Get(1, 2), 0x004040C0u);
}

TEST_F(CopyTest, HalftoneBlendsWhereAGrownPixelStraddlesTwo) {
    canvas.SetStretchBltMode(HALFTONE);
    // Two source pixels onto three: the middle one covers half of each.
    canvas.CopyRect(Rect(0, 0, 3, 1), &src, Rect(1, 0, 3, 1));
    // Destination pixel 0 lies wholly over source column 1, and destination pixel 2 lies wholly
    // over source column 2.
    EXPECT_EQ(surface.Get(0, 0), source.Get(1, 0));
    EXPECT_EQ(surface.Get(1, 0), 0x00808000u);
    EXPECT_EQ(surface.Get(2, 0), source.Get(2, 0));
    canvas.SetStretchBltMode(COLORONCOLOR);
    // COLORONCOLOR gives the middle pixel the source pixel under its centre: 1.5 x 2 / 3 = 1.0
    // into the source, column 1 + 1 = 2.
    canvas.CopyRect(Rect(0, 1, 3, 2), &src, Rect(1, 0, 3, 1));
    EXPECT_EQ(surface.Get(1, 1), source.Get(2, 0));
}

TEST_F(CopyTest, StretchingUpRepeatsAndNegativeWidthMirrors) {
    canvas.CopyRect(Rect(0, 0, 16, 2), &src, Rect(0, 0, 8, 1));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(surface.Get(x, 1), source.Get(x / 2, 0)) << x;
    // The destination's corners given right to left: the copy is mirrored.
    StretchBlt(&canvas, 8, 5, -8, 1, &src, 0, 0, 8, 1, SRCCOPY);
    // Destination x takes source column 7 - x.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(surface.Get(x, 5), source.Get(7 - x, 0)) << x;
    // A 3 x 3 copy from (6, 6) in an 8 x 8 source: only columns 6 and 7 exist.
    BitBlt(&canvas, 20, 20, 3, 3, &src, 6, 6, SRCCOPY);
    EXPECT_EQ(surface.Get(20, 20), source.Get(6, 6));
    EXPECT_EQ(surface.Get(21, 20), source.Get(7, 6));
    EXPECT_EQ(surface.Get(22, 20), ToPixel(kBack));  // beyond the source: left alone
}

// The copy shifts right by one on one surface; a plain left-to-right copy would repeat pixel 0
// along the row.
TEST_F(CanvasTest, CopyOntoItselfReadsTheOldPixels) {
    // Distinct values per column show where each pixel came from.
    for (int x = 0; x < 10; ++x) surface.Set(x, 0, TPixel(x));
    // The source and destination rectangles overlap in columns 1..9.
    canvas.CopyRect(Rect(1, 0, 11, 1), &canvas, Rect(0, 0, 10, 1));
    for (int x = 0; x < 10; ++x) EXPECT_EQ(surface.Get(x + 1, 0), TPixel(x)) << x;
}

TEST_F(CanvasTest, DrawCopiesBitmapsAndLeavesOutTheTransparentColour) {
    // A 4 x 4 bitmap, filled fuchsia except for one green pixel at (1, 1).
    TBitmap bmp(4, 4);
    bmp.Canvas()->Brush()->SetColor(clFuchsia);
    bmp.Canvas()->FillRect(Rect(0, 0, 4, 4));
    bmp.Canvas()->SetPixels(1, 1, clGreen);
    Clear(clYellow);
    canvas.Draw(5, 5, &bmp);
    EXPECT_EQ(At(5, 5), clFuchsia);
    EXPECT_EQ(At(6, 6), clGreen);
    // At (5, 5) the bitmap covers columns and rows 5..8, so (9, 9) is outside it.
    EXPECT_EQ(At(9, 9), clYellow);
    Clear(clYellow);
    bmp.SetTransparent(true);
    bmp.SetTransparentColor(clFuchsia);
    canvas.Draw(5, 5, &bmp);
    EXPECT_EQ(At(5, 5), clYellow);
    EXPECT_EQ(At(6, 6), clGreen);
    // The 15 fuchsia pixels are skipped, so only the green pixel differs from yellow.
    EXPECT_EQ(Count(clYellow), 1599);

    Clear(clYellow);
    bmp.SetTransparent(false);
    // 4 x 4 onto 8 x 8: each bitmap pixel becomes a 2 x 2 block.
    canvas.StretchDraw(Rect(0, 0, 8, 8), &bmp);
    // The green pixel becomes (2..3, 2..3), 4 pixels; the 15 fuchsia pixels become 60.
    EXPECT_EQ(Count(clGreen), 4);
    EXPECT_EQ(At(2, 2), clGreen);
    EXPECT_EQ(At(3, 3), clGreen);
    EXPECT_EQ(Count(clFuchsia), 60);
    // A null bitmap is allowed and draws nothing.
    canvas.Draw(0, 0, nullptr);
}

// ---- Text ----------------------------------------------------------------------------

TEST_F(CanvasTest, TextOutPaintsItsCellWithASolidBrushOnly) {
    // A solid brush paints the whole text cell before the text is drawn; a clear brush leaves the
    // cell's background.
    Clear(clYellow);
    canvas.Brush()->SetColor(clAqua);
    canvas.Font()->SetColor(clBlack);
    const TSize ext = canvas.TextExtent("Hello");
    ASSERT_GT(ext.cx, 0);
    canvas.TextOut(3, 4, "Hello");
    // TextOut moves the pen to the right end of the text.
    EXPECT_EQ(canvas.PenPos(), Point(3 + ext.cx, 4));
    EXPECT_EQ(At(3, 4), clAqua);
    EXPECT_EQ(At(3 + ext.cx - 1, 4 + ext.cy - 1), clAqua);
    EXPECT_EQ(At(3 + ext.cx, 4), clYellow);
    EXPECT_EQ(At(3, 4 + ext.cy), clYellow);
    // The whole cell was painted, so no yellow remains in it.
    EXPECT_EQ(Count(clYellow, {3, 4, 3 + ext.cx, 4 + ext.cy}), 0);

    Clear(clYellow);
    // With a clear brush only the glyphs are drawn.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(3, 4, "Hello");
    EXPECT_EQ(Count(clAqua), 0);
    EXPECT_LT(Count(clYellow), 1600);  // the text itself was drawn
}

// With a turned font the text cell turns with it about the start point.
TEST_F(CanvasTest, TurnedTextPaintsTheTurnedCell) {
    Clear(clYellow);
    canvas.Brush()->SetColor(clAqua);
    // Orientation is in tenths of a degree: 900 is a quarter turn.
    canvas.Font()->SetOrientation(900);  // a quarter turn: the text runs upward from (x, y)
    const TSize ext = canvas.TextExtent("Hello");
    // Keeps the turned cell on the surface above row 35.
    ASSERT_LT(ext.cx, 30);
    canvas.TextOut(10, 35, "Hello");
    // The turned cell runs from x = 10 rightward by the text height, and from row 34 upward by the
    // text width.
    EXPECT_EQ(At(10 + ext.cy - 1, 35 - ext.cx + 1), clAqua);
    EXPECT_EQ(At(10, 34), clAqua);
    EXPECT_EQ(At(10 + ext.cy + 1, 30), clYellow);
    EXPECT_EQ(At(12, 37), clYellow);
    EXPECT_EQ(At(12, 35 - ext.cx - 2), clYellow);
}

// TextRect paints the rectangle with the brush and clips the text to it, even when the text starts
// outside.
TEST_F(CanvasTest, TextRectFillsAndClipsToTheRectangle) {
    Clear(clYellow);
    canvas.Brush()->SetColor(clWhite);
    canvas.Font()->SetColor(clBlack);
    canvas.TextRect(Rect(5, 5, 15, 30), 2, 8, "WWWWWWWWWWWW");
    // Nothing outside the rectangle changed, though the text starts left of it.
    EXPECT_EQ(Count(clYellow), 1600 - 10 * 25);
    // The whole 10 x 25 rectangle was painted.
    EXPECT_EQ(Count(clYellow, {5, 5, 15, 30}), 0);
    EXPECT_LT(Count(clWhite, {5, 5, 15, 30}), 250);  // some ink inside
}

// With DT_CALCRECT, DrawText sizes the rectangle to the text and returns the text height.
TEST_F(CanvasTest, DrawTextMeasuresAndAligns) {
    TRect r{0, 0, 0, 0};
    // The empty rectangle grows to the single line's width and height.
    const int h = DrawText(&canvas, "Hi", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Right, canvas.TextWidth("Hi"));
    EXPECT_EQ(r.Bottom, canvas.TextHeight("Hi"));
    EXPECT_EQ(h, r.Bottom);
    TRect two{0, 0, 0, 0};
    // Two lines: the height of two lines and the width of the wider one, "there".
    DrawText(&canvas, "Hi\nthere", two, DT_CALCRECT);
    EXPECT_EQ(two.Bottom, 2 * canvas.TextHeight("Hi"));
    EXPECT_EQ(two.Right, canvas.TextWidth("there"));

    const int lh = canvas.TextHeight("a");
    // One pixel narrower than "aaa aaa", so each word takes its own line: 3 lines.
    TRect wrap{0, 0, canvas.TextWidth("aaa aaa") - 1, 0};
    EXPECT_EQ(DrawText(&canvas, "aaa aaa aaa", wrap, DT_CALCRECT | DT_WORDBREAK), 3 * lh);
    // Exactly wide enough for two words: 2 lines.
    TRect wider{0, 0, canvas.TextWidth("aaa aaa"), 0};
    EXPECT_EQ(DrawText(&canvas, "aaa aaa aaa", wider, DT_CALCRECT | DT_WORDBREAK), 2 * lh);
    // The text is cut to fit, and the width stays that of "abc...".
    TRect cut{0, 0, canvas.TextWidth("abc..."), 0};
    DrawText(&canvas, "abcdefgh", cut, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(cut.Right, canvas.TextWidth("abc..."));

    Clear(clYellow);
    canvas.Brush()->SetStyle(bsClear);
    TRect box{0, 0, 40, 40};
    // Right and bottom alignment put the glyph in the lower right corner of the 40 x 40 box.
    DrawText(&canvas, "I", box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    // The ink sits in the bottom-right part only.
    EXPECT_EQ(Count(clYellow, {0, 0, 40, 40 - canvas.TextHeight("I")}), 40 * (40 - h));
    // The columns left of the glyph's width are untouched.
    EXPECT_EQ(Count(clYellow, {0, 0, 40 - canvas.TextWidth("I"), 40}),
              40 * (40 - canvas.TextWidth("I")));
    EXPECT_LT(Count(clYellow), 1600);
}

// ---- Call record ---------------------------------------------------------------------

TEST_F(CanvasTest, RecordKeepsTheCallsWithTheirTools) {
    // Before StartRecording, nothing is kept.
    canvas.Rectangle(1, 2, 3, 4);
    // The Rectangle drawn before recording left no entry.
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_FALSE(canvas.Recording());
    canvas.StartRecording();
    EXPECT_TRUE(canvas.Recording());
    canvas.Pen()->SetColor(clRed);
    canvas.Pen()->SetWidth(2);
    canvas.Brush()->SetColor(clBtnFace);
    // The entry keeps the pen and brush as they were at the time of this call.
    canvas.Rectangle(1, 2, 30, 40);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clBlue);
    canvas.TextOut(5, 6, "abc");
    canvas.Polygon({{1, 2}, {3, 4}, {5, 6}});
    canvas.StopRecording();
    // After StopRecording, calls are no longer kept.
    canvas.LineTo(9, 9);
    // Only drawing calls are recorded, not the tool setters: Rectangle, TextOut and Polygon.
    ASSERT_EQ(canvas.Calls().size(), 3u);
    const TCanvasCall& rect = canvas.Calls()[0];
    EXPECT_EQ(rect.Op, "Rectangle");
    EXPECT_EQ(rect.Args, (std::vector<int>{1, 2, 30, 40}));
    EXPECT_EQ(rect.PenColor, clRed);
    EXPECT_EQ(rect.PenWidth, 2);
    EXPECT_EQ(rect.BrushColor, clBtnFace);  // as set, not resolved
    EXPECT_EQ(rect.BrushStyle, bsSolid);
    const TCanvasCall& text = canvas.Calls()[1];
    EXPECT_EQ(text.Op, "TextOut");
    // TextOut records its coordinates in Args and the string separately in Text.
    EXPECT_EQ(text.Args, (std::vector<int>{5, 6}));
    EXPECT_EQ(text.Text, "abc");
    EXPECT_EQ(text.FontColor, clBlue);
    EXPECT_EQ(text.BrushStyle, bsClear);
    // Polygon points are flattened into x, y pairs in order.
    EXPECT_EQ(canvas.Calls()[2].Args, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // ClearCalls empties the record.
    canvas.ClearCalls();
    EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace kovo
