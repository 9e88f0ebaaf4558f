// SPDX-License-Identifier: MIT
#include "displays/RasterLab.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/platform/headless/Headless.h"

using namespace kovo;

namespace {

// The colour every test here expects for a lit dot under the default colours; Pixel results are
// compared with it directly.
constexpr TColor Green = 0x00FF00;
// The colour expected for an unlit dot under the default colours. AssignCopiesTheLookAndTheText
// expects the target to keep this value even when the source sets another.
constexpr TColor DotOff = 0x404040;

// Opens the off-screen picture and the scroll step to the tests.
class TProbeRaster : public TRasterLab {
  public:
    using TRasterLab::TRasterLab;
    // The picture a paint composes.
    TBitmap& Picture() {
        // The member bitmap is resized to the control's current size before every paint, so a
        // SetBounds between two calls takes effect. The returned reference is to that one member,
        // which the next call paints over. A test that must keep a picture copies it with Assign
        // first.
        picture.SetSize(Width(), Height());
        PaintPicture(picture.Canvas());
        return picture;
    }
    // Each pixel query repaints the whole picture, so it always reflects the properties set just
    // before.
    TColor Pixel(int X, int Y) { return Picture().Canvas()->Pixels(X, Y); }
    // Paints into a fresh bitmap with recording on and returns the drawing calls. Tests compare
    // how many there are, not what they are.
    std::vector<TCanvasCall> Record() {
        TBitmap b(Width(), Height());
        b.Canvas()->StartRecording();
        PaintPicture(b.Canvas());
        return b.Canvas()->Calls();
    }
    // Runs one scroll step directly, without waiting on the headless clock.
    void Tick() { DoTimer(); }

  private:
    TBitmap picture;
};

// Sizes are compared first, so two bitmaps of different size never reach the pixel loop. The loop
// stops at the first differing pixel.
bool SamePictures(TBitmap& A, TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y)) return false;
    return true;
}

// SetUp and TearDown both clear the timer refusal, so ARefusedTimerRaises cannot leave timers
// refused for a later test. The name "Lab" is what the error message of that test quotes.
struct RasterFixture : ::testing::Test {
    void SetUp() override {
        Headless::Instance();
        Headless::SetTimersRefused(false);
        lab.SetName("Lab");
    }
    void TearDown() override { Headless::SetTimersRefused(false); }

    TProbeRaster lab{nullptr};
};

}  // namespace

// ---- the built-in font ----

TEST(RasterLabFont, BuiltinGlyphsOfTheGivenExamples) {
    // Left and Right are the outermost lit columns of the glyph. Rows holds its twelve rows as bit
    // masks, with bit n for column n.
    struct Case {
        int Code, Left, Right;
        std::array<uint32_t, 12> Rows;
    };
    // Worked rows: '!' has 8 (bit 3) in each lit row, so Left = Right = 3. For '0', 28 is bits
    // 2..4 and 34 is bits 1 and 5, giving Left 1 and Right 5. The blank spans the full 0..6
    // although it has no lit bit.
    const Case cases[] = {
        {32, 0, 6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {'!', 3, 3, {0, 8, 8, 8, 8, 8, 8, 8, 0, 8, 0, 0}},
        {'0', 1, 5, {0, 28, 34, 34, 34, 34, 34, 34, 34, 28, 0, 0}},
        {'A', 0, 6, {0, 8, 8, 20, 20, 34, 62, 34, 34, 119, 0, 0}},
        {'g', 0, 6, {0, 0, 0, 0, 126, 33, 33, 33, 62, 32, 32, 30}},
        {176, 0, 6, {0, 8, 20, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const TRDCharMatrix& m = BuiltinCharMatrix();
    EXPECT_EQ(m.FontWidth, 7);
    EXPECT_EQ(m.FontHeight, 12);
    for (const Case& c : cases) {
        EXPECT_EQ(m.LeftMostBit[c.Code], c.Left) << c.Code;
        EXPECT_EQ(m.RightMostBit[c.Code], c.Right) << c.Code;
        // Only the twelve rows of the cell are compared; the next test checks that rows 12..31
        // stay empty.
        for (int r = 0; r < 12; ++r) EXPECT_EQ(m.BitData[c.Code][r], c.Rows[r]) << c.Code;
    }
}

// Every glyph stays in its 7 x 12 cell; the codes below 32 stay empty; no two printable
// characters share a picture (a slip in the dot pictures would show here).
TEST(RasterLabFont, EveryBuiltinGlyphFitsItsCellAndPrintablesDiffer) {
    const TRDCharMatrix& m = BuiltinCharMatrix();
    for (int code = 0; code < 256; ++code) {
        for (int r = 0; r < 32; ++r) {
            // The limit is 0x7F, the seven columns of the cell, for printable codes in rows 0..11,
            // and 0 everywhere else. Any stray bit outside the 7 x 12 cell fails, as does any bit
            // at all in a code below 32.
            const uint32_t limit = code >= 32 && r < 12 ? 0x7F : 0;
            EXPECT_EQ(m.BitData[code][r] & ~limit, 0u) << code << " row " << r;
        }
        // Codes below 32 are only checked for emptiness; their column bounds are not tested.
        if (code < 32) continue;
        EXPECT_LE(m.LeftMostBit[code], m.RightMostBit[code]) << code;
        EXPECT_LE(m.RightMostBit[code], 6) << code;
    }
    // insert().second is false when an equal 32-row picture is already in the set. Both ranges
    // share one set, so an upper glyph may not repeat a lower one either. The blank, 127 and codes
    // 128..160 are not checked for repeats.
    std::set<std::array<uint32_t, 32>> seen;
    for (int code = 33; code < 127; ++code)
        EXPECT_TRUE(seen.insert(m.BitData[code]).second) << "glyph " << char(code) << " repeats";
    for (int code = 161; code < 256; ++code)
        if (code != 173) {  // the soft hyphen looks like the hyphen
            EXPECT_TRUE(seen.insert(m.BitData[code]).second) << "glyph " << code << " repeats";
        }
}

// ---- properties ----

TEST_F(RasterFixture, Defaults) {
    EXPECT_EQ(lab.Width(), 400);
    EXPECT_EQ(lab.Height(), 68);
    EXPECT_EQ(lab.Text(), "Text");
    EXPECT_EQ(lab.DotSize(), 3);
    EXPECT_EQ(lab.DotSpacing(), 1);
    EXPECT_TRUE(lab.Proportional());
    EXPECT_EQ(lab.CharBlockMode(), rdbmOn);
    EXPECT_EQ(lab.FrameStyle(), fsSunken);
    EXPECT_EQ(lab.ScrollMode(), rdsmOff);
    EXPECT_EQ(lab.ScrollInterval(), 100);
    EXPECT_EQ(lab.ScrollIncrement(), 1);
    EXPECT_TRUE(lab.ScrollLoop());
    EXPECT_EQ(lab.PosX(), 1);
    EXPECT_EQ(lab.PosY(), 1);
    EXPECT_EQ(lab.Font()->Name(), "default");
    EXPECT_TRUE(lab.CharMatrix() == BuiltinCharMatrix());

    // "T": row 1 lit across, so its first dot covers (1..3, 5..7) (column 1 under the frame's
    // inner line); row 0 is unlit; the pixel column 4 between dots belongs to the raster.
    EXPECT_EQ(lab.Pixel(2, 5), Green);
    EXPECT_EQ(lab.Pixel(3, 7), Green);
    EXPECT_EQ(lab.Pixel(2, 2), DotOff);
    // Dot size 3 plus spacing 1 gives a pitch of 4, so dots start at 1, 5, 9 and so on. Column 4
    // and row 8 fall in the gaps, which are black here.
    EXPECT_EQ(lab.Pixel(4, 6), clBlack);
    EXPECT_EQ(lab.Pixel(2, 8), clBlack);
}

// The expected clamps: DotSize stays within 1..32 and DotSpacing within 0..3. ScrollIncrement
// takes the magnitude, with 0 stored as 1 and INT_MIN, whose magnitude does not fit an int, stored
// as INT_MAX. ScrollInterval goes no lower than 10.
TEST_F(RasterFixture, SettersClampTheirValues) {
    struct Case {
        void (TRasterLab::*Set)(int);
        int (TRasterLab::*Get)() const;
        int Value, Stored;
    };
    const Case cases[] = {
        {&TRasterLab::SetDotSize, &TRasterLab::DotSize, 0, 1},
        {&TRasterLab::SetDotSize, &TRasterLab::DotSize, 40, 32},
        {&TRasterLab::SetDotSize, &TRasterLab::DotSize, 7, 7},
        {&TRasterLab::SetDotSpacing, &TRasterLab::DotSpacing, 5, 3},
        {&TRasterLab::SetDotSpacing, &TRasterLab::DotSpacing, -1, 0},
        {&TRasterLab::SetScrollIncrement, &TRasterLab::ScrollIncrement, -3, 3},
        {&TRasterLab::SetScrollIncrement, &TRasterLab::ScrollIncrement, 0, 1},
        {&TRasterLab::SetScrollIncrement, &TRasterLab::ScrollIncrement, INT_MIN, INT_MAX},
        {&TRasterLab::SetScrollInterval, &TRasterLab::ScrollInterval, 5, 10},
        {&TRasterLab::SetScrollInterval, &TRasterLab::ScrollInterval, 250, 250},
    };
    // All cases run in turn on the same label; each setter call overwrites what the previous case
    // of that property stored.
    for (const Case& c : cases) {
        (lab.*c.Set)(c.Value);
        EXPECT_EQ((lab.*c.Get)(), c.Stored) << "value " << c.Value;
    }
}

TEST_F(RasterFixture, AutoHeightIsFrameWidthPlusTheDotRows) {
    struct Case {
        TFrameStyle Frame;
        int Height;
    };
    // Twelve dot rows at a pitch of 4 give 48 pixels. Sunken and single frames add 1, ridge and
    // groove add 2, and no frame adds 0. The out-of-range style 9 is measured like no frame.
    const Case cases[] = {{fsSunken, 49}, {fsSingle, 49}, {fsRidge, 50},
                          {fsNone, 48},   {fsGroove, 50}, {TFrameStyle(9), 48}};
    lab.SetAutoHeight(true);
    for (const Case& c : cases) {
        lab.SetFrameStyle(c.Frame);
        EXPECT_EQ(lab.Height(), c.Height) << int(c.Frame);
    }
    // Dot 2 with spacing 0 makes the pitch 2, so 12 rows give 24 pixels with no frame added.
    lab.SetDotSize(2);
    lab.SetDotSpacing(0);
    EXPECT_EQ(lab.Height(), 24);  // the last frame style draws no frame
}

TEST_F(RasterFixture, AutoCenterFollowsTextWidthAndFrame) {
    lab.SetAutoCenter(true);
    // The expected anchor centres the text's advance, which is TextBitLength minus one, in the
    // width, then adds 1 and 1. A ridge frame is expected to add one pixel more.
    auto centred = [&] { return (lab.Width() - (lab.TextBitLength() - 1)) / 2 + 1 + 1; };
    EXPECT_EQ(lab.PosX(), centred());
    lab.SetText("A much longer text");
    EXPECT_EQ(lab.PosX(), centred());
    lab.SetWidth(300);
    EXPECT_EQ(lab.PosX(), centred());
    lab.SetFrameStyle(fsRidge);
    EXPECT_EQ(lab.PosX(), centred() + 1);
    lab.SetAutoCenter(false);
    // Turning AutoCenter off puts PosX back at its default of 1 rather than keeping the centred
    // value.
    EXPECT_EQ(lab.PosX(), 1);
}

// A blank advances by its columns plus the gap: 0..6 and the gap (8 p) in the built-in font,
// FontWidth div 2 + 1 columns and the gap in a rendered font.
TEST_F(RasterFixture, BlankAdvance) {
    // p is the pitch of the default dots: size 3 plus spacing 1.
    const int p = 4;
    lab.SetText(" ");
    // TextBitLength is one more than the advance. For the built-in blank that advance is 7 columns
    // plus a gap of 1, giving 8 × 4 = 32.
    EXPECT_EQ(lab.TextBitLength() - 1, 8 * p);
    lab.SetProportional(false);
    // Without proportional spacing every glyph takes the full 8 pitches. In proportional mode "!"
    // takes its single column plus the gap, 2 × 4 = 8.
    EXPECT_EQ(lab.TextBitLength() - 1, 8 * p);
    lab.SetText("!");
    EXPECT_EQ(lab.TextBitLength() - 1, 8 * p);
    lab.SetProportional(true);
    EXPECT_EQ(lab.TextBitLength() - 1, 2 * p);

    lab.Font()->SetName("DejaVu Sans");
    lab.Font()->SetSize(12);
    const TRDCharMatrix& m = lab.CharMatrix();
    ASSERT_GT(m.FontWidth, 0);
    lab.SetText(" ");
    // For a rendered font of FontWidth 10, say, the blank takes 10 / 2 + 1 = 6 columns plus the
    // gap, 7 × 4 = 28 pixels. Two blanks take twice that.
    EXPECT_EQ(lab.TextBitLength() - 1, (m.FontWidth / 2 + 1) * p + p);
    lab.SetText("  ");
    EXPECT_EQ(lab.TextBitLength() - 1, 2 * ((m.FontWidth / 2 + 1) * p + p));
}

TEST_F(RasterFixture, FontNameRebuildsTheBitFont) {
    lab.Font()->SetName("DejaVu Sans");
    lab.Font()->SetSize(10);
    // A copy is taken, since the next font change rebuilds the label's matrix in place.
    const TRDCharMatrix rendered = lab.CharMatrix();
    EXPECT_FALSE(rendered == BuiltinCharMatrix());
    EXPECT_GT(rendered.FontHeight, 8);
    EXPECT_LE(rendered.FontHeight, 32);
    EXPECT_NE(rendered.BitData['A'], rendered.BitData['B']);
    EXPECT_EQ(rendered.LeftMostBit[32], 0);
    // The rendered blank spans columns 0..FontWidth / 2, which is where BlankAdvance gets its
    // FontWidth / 2 + 1 columns.
    EXPECT_EQ(rendered.RightMostBit[32], rendered.FontWidth / 2);

    lab.Font()->SetSize(20);  // any change rebuilds
    EXPECT_GT(lab.CharMatrix().FontHeight, rendered.FontHeight);

    // The name is written in capitals, and the test expects it to match the built-in font all the
    // same.
    lab.Font()->SetName("DEFAULT");
    EXPECT_TRUE(lab.CharMatrix() == BuiltinCharMatrix());
    EXPECT_TRUE(lab.CreateBitFont(nullptr) == BuiltinCharMatrix());
}

// Ink is any pixel that is not white: a white font gives empty glyphs, and each of them
// takes only the gap, so the text does not run backwards.
TEST_F(RasterFixture, WhiteFontGivesEmptyGlyphs) {
    lab.Font()->SetColor(clWhite);
    lab.Font()->SetName("DejaVu Sans");
    const TRDCharMatrix& m = lab.CharMatrix();
    // No pixel counts as ink, so the measured font is 0 × 0 and every glyph is empty.
    EXPECT_EQ(m.FontHeight, 0);
    EXPECT_EQ(m.FontWidth, 0);
    for (int code = 32; code < 256; ++code)
        for (int r = 0; r < 32; ++r) ASSERT_EQ(m.BitData[code][r], 0u) << code;
    lab.SetText("abc");
    // Each empty glyph advances by the gap alone: 3 characters × 4 + 1 = 13.
    EXPECT_EQ(lab.TextBitLength(), 3 * 4 + 1);
    lab.SetAutoHeight(true);
    // With zero dot rows only the sunken frame's single pixel is left of the auto height.
    EXPECT_EQ(lab.Height(), 1);
}

TEST_F(RasterFixture, CharMatrixIsCopiedInWholeAndFollowedByAutoHeight) {
    TRDCharMatrix m;
    m.FontWidth = 3;
    m.FontHeight = 2;
    m.LeftMostBit['x'] = 0;
    m.RightMostBit['x'] = 2;
    m.BitData['x'][0] = 0b101;
    m.BitData['x'][1] = 0b010;
    lab.SetAutoHeight(true);
    // Auto height follows the new matrix at once: 2 rows × 4 + the sunken frame's 1 = 9.
    lab.SetCharMatrix(m);
    EXPECT_TRUE(lab.CharMatrix() == m);
    EXPECT_EQ(lab.Height(), 1 + 2 * 4);
    lab.SetFrameStyle(fsNone);
    lab.SetPosX(0);
    lab.SetPosY(0);
    lab.SetText("x");
    // Columns 0..2 plus the gap make 4 pitches, so 4 × 4 + 1 = 17.
    EXPECT_EQ(lab.TextBitLength(), 4 * 4 + 1);
    // With no frame and the origin at 0, 0, each check lands at a pitch of 4 on a known bit. Row 0
    // is 0b101, so x 0 and 8 are lit and x 4 is unlit. Row 1 is 0b010, so x 4, y 4 is lit.
    EXPECT_EQ(lab.Pixel(0, 0), Green);
    EXPECT_EQ(lab.Pixel(4, 0), DotOff);
    EXPECT_EQ(lab.Pixel(8, 0), Green);
    EXPECT_EQ(lab.Pixel(4, 4), Green);
}

// Characters the bit font has no entry for (and ill-formed bytes) draw the built-in box.
TEST_F(RasterFixture, CharactersOutsideTheFontDrawTheReplacementGlyph) {
    lab.SetText("\x7F");
    TBitmap box;
    // Assign copies the picture, since Picture returns the member bitmap, which the next call
    // repaints.
    box.Assign(&lab.Picture());
    // The texts tried are a three-byte and a four-byte UTF-8 sequence, a control character and a
    // lone byte. Each is expected to look exactly like the box.
    for (const char* text : {"\xE2\x82\xAC", "\t", "\xFF", "\xF0\x9F\x99\x82"}) {
        lab.SetText(text);
        EXPECT_TRUE(SamePictures(lab.Picture(), box)) << "text " << text;
    }
    lab.SetText(" ");
    // A blank must differ from the box, so the comparison above cannot pass by accident.
    EXPECT_FALSE(SamePictures(lab.Picture(), box));

    // A rendered font is expected to fall back to the same built-in box for a sequence it has no
    // entry for.
    lab.Font()->SetName("DejaVu Sans");
    lab.SetText("\xE2\x82\xAC");
    EXPECT_EQ(lab.TextBitLength() - 1, 7 * 4);  // the box is columns 0..5, plus the gap
    EXPECT_EQ(lab.Pixel(2, 6), Green);          // its top edge on row 1
}

// ---- painting ----

// Two "!" (column 3 only) side by side: between their dot columns lies one more pitch.
TEST_F(RasterFixture, BlockModesByPixels) {
    // With no frame and the default PosX of 1, "!" column 3 lands at x 1..3. Its gap column lands
    // at 5..7, and the second "!" at 9..11.
    lab.SetFrameStyle(fsNone);
    lab.SetText("!!");
    // The first "!" at x 1..3, the gap before the second one at x 5..7, the second at 9..11.
    struct Case {
        TRDBlockMode Mode;
        TColor Between;
    };
    for (const Case& c :
         {Case{rdbmOn, clBlack}, Case{rdbmRaster, DotOff}, Case{rdbmOff, clBlack}}) {
        lab.SetCharBlockMode(c.Mode);
        EXPECT_EQ(lab.Pixel(2, 6), Green) << int(c.Mode);
        EXPECT_EQ(lab.Pixel(10, 6), Green) << int(c.Mode);
        EXPECT_EQ(lab.Pixel(6, 6), c.Between) << int(c.Mode);
        EXPECT_EQ(lab.Pixel(6, 2), c.Between) << int(c.Mode);
        // rdbmOn leaves the gap column between characters black yet shows unlit dots elsewhere,
        // even at x 301 beyond the text. rdbmRaster fills the gap with unlit dots, while rdbmOff
        // draws no unlit dots anywhere.
        EXPECT_EQ(lab.Pixel(2, 2), c.Mode == rdbmOff ? clBlack : DotOff) << int(c.Mode);
        EXPECT_EQ(lab.Pixel(301, 30), c.Mode == rdbmOff ? clBlack : DotOff) << int(c.Mode);
    }
}

TEST_F(RasterFixture, SinglePixelDots) {
    lab.SetFrameStyle(fsNone);
    lab.SetDotSize(1);
    // Size 1 with spacing 0 makes the pitch a single pixel, so each glyph bit maps to one pixel.
    lab.SetDotSpacing(0);
    lab.SetPosX(0);
    lab.SetPosY(0);
    // In proportional mode the glyph is shifted by its LeftMostBit of 1. Row 1 (28, columns 2..4)
    // thus lights x 1..3, and row 2 (34, columns 1 and 5) lights x 0.
    lab.SetText("0");
    // "0": row 1 has columns 2..4 lit, with the glyph starting at column 1.
    EXPECT_EQ(lab.Pixel(0, 1), DotOff);
    EXPECT_EQ(lab.Pixel(1, 1), Green);
    EXPECT_EQ(lab.Pixel(3, 1), Green);
    EXPECT_EQ(lab.Pixel(4, 1), DotOff);
    EXPECT_EQ(lab.Pixel(0, 2), Green);
}

TEST_F(RasterFixture, FramesByPixels) {
    lab.SetBounds(0, 0, 40, 20);
    lab.SetText("");
    // With no text and no unlit dots, only the background and the frame are left in the picture.
    lab.SetCharBlockMode(rdbmOff);
    lab.SetColorLabBakG(0x123456);
    const TColor back = 0x123456;
    struct Case {
        TFrameStyle Style;
        int X, Y;
        TColor Expected;
    };
    const Case cases[] = {
        {fsNone, 0, 5, back},       {fsSingle, 0, 0, clGray},   {fsSingle, 39, 19, clGray},
        {fsSingle, 1, 5, back},     {fsSunken, 0, 5, clGray},   {fsSunken, 1, 5, clBlack},
        {fsSunken, 38, 5, clGray},  {fsSunken, 39, 5, clWhite}, {fsSunken, 5, 19, clWhite},
        {fsRaised, 1, 5, clWhite},  {fsRaised, 39, 5, clBlack}, {fsRaised, 0, 5, clGray},
        {fsRidge, 0, 5, clWhite},   {fsRidge, 1, 5, clGray},    {fsRidge, 39, 5, clGray},
        {fsRidge, 38, 5, clWhite},  {fsGroove, 0, 5, clGray},   {fsGroove, 1, 5, clWhite},
        {fsGroove, 39, 5, clWhite}, {fsGroove, 2, 5, back},
    };
    // Read together, the cases say this. Single draws one grey line all round. Sunken puts grey
    // then black at the top left and grey then white at the bottom right, and raised reverses the
    // light and dark sides. Ridge and groove draw two lines each, so x 2 is already background.
    for (const Case& c : cases) {
        lab.SetFrameStyle(c.Style);
        EXPECT_EQ(lab.Pixel(c.X, c.Y), c.Expected)
            << "style " << int(c.Style) << " at " << c.X << "," << c.Y;
    }
    lab.SetFrameStyle(fsSunken);
    // The system scheme replaces the fixed grey and white with the system button shadow and
    // highlight.
    lab.SetColorScheme(csSystem);
    EXPECT_EQ(lab.Pixel(0, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(lab.Pixel(39, 5), ColorToRGB(clBtnHighlight));
}

// Moved left of its origin, the text keeps the raster up to the right edge: with dots of 1
// and gaps of 3 every fourth column is an unlit dot, the others are raster lines.
TEST_F(RasterFixture, RasterReachesTheRightEdgeWhenScrolledLeft) {
    lab.SetFrameStyle(fsNone);
    lab.SetBounds(0, 0, 403, 40);
    lab.SetDotSize(1);
    // Dot 1 with spacing 3 makes a pitch of 4 with dots at x ≡ 1 mod 4 from the default PosX of 1.
    // Row 5 is a dot row for the same reason.
    lab.SetDotSpacing(3);
    lab.SetScrollIncrement(4);
    lab.SetScrollMode(rdsmLeft);
    // One step of 4 is exactly one pitch, so the raster keeps its phase and only the text moves.
    lab.Tick();
    ASSERT_EQ(lab.ScrollPosX(), -4);
    TBitmap& b = lab.Picture();
    for (int x = 300; x < 403; ++x)
        EXPECT_EQ(b.Canvas()->Pixels(x, 5), x % 4 == 1 ? DotOff : clBlack) << "column " << x;
    // Scrolling is switched off again so that no timer stays running after the test.
    lab.SetScrollMode(rdsmOff);
}

// A long text costs no more to paint than a short one, wherever it is scrolled to: the
// pictures and the drawing calls are the same.
TEST_F(RasterFixture, PaintingCostsWhatTheVisibleCharactersCost) {
    std::string period = "ABCDEFGHIJ";
    std::string shortText, longText;
    for (int i = 0; i < 10; ++i) shortText += period;
    for (int i = 0; i < 10000; ++i) longText += period;
    lab.SetText(period);
    // The advance of one ten-letter period; the short text of 100 letters is expected to already
    // cover the picture.
    const int periodWidth = lab.TextBitLength() - 1;

    lab.SetText(shortText);
    TBitmap shortPicture;
    shortPicture.Assign(&lab.Picture());
    const size_t shortCalls = lab.Record().size();

    lab.SetText(longText);
    // A thousand times longer text is expected to give the same number of drawing calls and the
    // same pixels.
    EXPECT_EQ(lab.Record().size(), shortCalls);
    EXPECT_TRUE(SamePictures(lab.Picture(), shortPicture));

    // Scrolled left by 5000 periods: the same picture again.
    lab.SetScrollIncrement(periodWidth * 5000);
    lab.SetScrollMode(rdsmLeft);
    lab.Tick();
    EXPECT_EQ(lab.ScrollPosX(), -periodWidth * 5000);
    EXPECT_EQ(lab.Record().size(), shortCalls);
    EXPECT_TRUE(SamePictures(lab.Picture(), shortPicture));
    lab.SetScrollMode(rdsmOff);
}

// ---- scrolling ----

// Each direction on the virtual clock: three steps, then on until the loop restarts.
TEST_F(RasterFixture, ScrollStepsAndLoopRestarts) {
    lab.SetBounds(0, 0, 100, 40);
    lab.SetText("Hi");
    lab.SetScrollIncrement(7);
    lab.SetScrollInterval(50);
    const int textWidth = lab.TextBitLength();
    // Twelve dot rows at a pitch of 4.
    const int textHeight = 12 * 4;
    struct Case {
        TRDScrollMode Mode;
        bool Horizontal;
        int Sign;
        int Bound;    // the offset passes it just before the restart
        int Restart;  // the offset right after the restart
    };
    const Case cases[] = {
        {rdsmRight, true, +1, 100, -textWidth},
        {rdsmLeft, true, -1, -textWidth, 100},
        {rdsmDown, false, +1, 40, -textHeight},
        {rdsmUp, false, -1, -textHeight, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        int restarts = 0, ticks = 0, before = 0, after = 0;
        auto pos = [&] { return c.Horizontal ? lab.ScrollPosX() : lab.ScrollPosY(); };
        lab.OnScrollTimer = [&](TObject*) {
            ++ticks;
            // Once the first restart has been counted, the tick handler stops updating before. It
            // therefore keeps the last offset reached before the restart.
            if (restarts == 0) before = pos();
        };
        lab.OnScrollLoopRestart = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &lab);
            if (++restarts == 1) after = pos();
        };
        lab.SetScrollMode(c.Mode);
        EXPECT_TRUE(lab.ScrollTimerEnabled());
        Headless::Advance(150);
        // 150 ms at a 50 ms interval gives 3 ticks of 7, so the offset is 21 in the mode's
        // direction. The other axis stays at 0.
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(pos(), c.Sign * 21);
        EXPECT_EQ(c.Horizontal ? lab.ScrollPosY() : lab.ScrollPosX(), 0);
        // Forty more ticks, enough for the text to leave the 100 × 40 window in every direction.
        Headless::Advance(50 * 40);
        EXPECT_GE(restarts, 1);
        EXPECT_EQ(after, c.Restart);
        // The last offset before the restart had not yet passed the bound.
        EXPECT_TRUE(c.Sign > 0 ? before <= c.Bound : before >= c.Bound) << before;
        // One more step of 7 would have passed the bound, so the restart comes on the first step
        // beyond it.
        EXPECT_TRUE(c.Sign > 0 ? before + 7 > c.Bound : before - 7 < c.Bound) << before;
        lab.SetScrollMode(rdsmOff);
        EXPECT_EQ(lab.ScrollPosX(), 0);
        EXPECT_EQ(lab.ScrollPosY(), 0);
        EXPECT_FALSE(lab.ScrollTimerEnabled());
        // The handlers capture this iteration's locals by reference, so they are cleared before
        // those go out of scope.
        lab.OnScrollTimer = nullptr;
        lab.OnScrollLoopRestart = nullptr;
    }
}

TEST_F(RasterFixture, WithoutLoopTheTextMovesOnOutOfView) {
    int restarts = 0;
    lab.OnScrollLoopRestart = [&](TObject*) { ++restarts; };
    lab.SetScrollLoop(false);
    // SetScrollIncrement keeps INT_MAX as it is. Ten ticks at the default 100 ms interval carry
    // the offset far past any window, and painting there is expected not to throw.
    lab.SetScrollIncrement(INT_MAX);
    lab.SetScrollMode(rdsmRight);
    Headless::Advance(1000);
    EXPECT_EQ(restarts, 0);
    EXPECT_GT(lab.ScrollPosX(), 1000000);
    EXPECT_NO_THROW(lab.Picture());
    lab.SetScrollMode(rdsmUp);
    Headless::Advance(1000);
    EXPECT_LT(lab.ScrollPosY(), -1000000);
    EXPECT_EQ(restarts, 0);
    lab.SetScrollMode(rdsmOff);
}

TEST_F(RasterFixture, OffStopsTheTicks) {
    int ticks = 0;
    lab.OnScrollTimer = [&](TObject*) { ++ticks; };
    lab.SetScrollMode(rdsmRight);
    Headless::Advance(300);
    // 300 ms at the default 100 ms interval gives 3 ticks. After Off no tick follows, and the
    // offset is back at 0.
    EXPECT_EQ(ticks, 3);
    lab.SetScrollMode(rdsmOff);
    Headless::Advance(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(lab.ScrollPosX(), 0);
}

TEST_F(RasterFixture, ARefusedTimerRaises) {
    Headless::SetTimersRefused(true);
    try {
        lab.SetScrollMode(rdsmLeft);
        // Reached only if SetScrollMode returns without raising.
        FAIL() << "nothing raised";
    } catch (const EKovoRasterLabError& e) {
        // The message names the component by the name set in SetUp.
        EXPECT_EQ(std::string(e.Message()), "Component \"Lab\": no timer available");
    }
}

TEST_F(RasterFixture, NoScrollingWhileDesigning) {
    SetDesigning(&lab, true);
    lab.SetScrollMode(rdsmRight);
    lab.SetScrollInterval(20);
    // Neither the mode nor the later interval change starts the timer while designing.
    EXPECT_FALSE(lab.ScrollTimerEnabled());
    Headless::Advance(500);
    EXPECT_EQ(lab.ScrollPosX(), 0);
}

TEST_F(RasterFixture, AnExceptionInATickGoesToTheApplication) {
    const TExceptionEvent saved = Application->OnException;
    int reported = 0;
    // The saved handler is put back at the end, so later tests see the application's own handler.
    Application->OnException = [&](TObject* Sender, Exception&) {
        EXPECT_EQ(Sender, &lab);
        ++reported;
    };
    lab.OnScrollTimer = [](TObject*) { throw Exception("handler failed"); };
    lab.SetScrollMode(rdsmDown);
    Headless::Advance(300);
    EXPECT_EQ(reported, 3);
    // Three ticks each report the exception. The offset still moved by the default increment of 1
    // on each, so the step is taken even though the handler throws.
    EXPECT_EQ(lab.ScrollPosY(), 3);
    lab.SetScrollMode(rdsmOff);
    Application->OnException = saved;
}

// ---- copy convention ----

TEST_F(RasterFixture, AssignCopiesTheLookAndTheText) {
    TProbeRaster src(nullptr);
    src.SetText("Copied");
    src.SetFrameStyle(fsRidge);
    src.SetColorLabBakG(clNavy);
    src.SetColorDotOn(clRed);
    src.SetColorScheme(csSystem);
    src.SetDotSize(5);
    src.SetColorDotOff(clGray);
    lab.Assign(&src);
    EXPECT_EQ(lab.Text(), "Copied");
    EXPECT_EQ(lab.FrameStyle(), fsRidge);
    EXPECT_EQ(lab.ColorLabBakG(), clNavy);
    EXPECT_EQ(lab.ColorDotOn(), clRed);
    EXPECT_EQ(lab.ColorScheme(), csSystem);
    // Dot size and unlit colour are not copied; the label keeps its own 3 and DotOff.
    EXPECT_EQ(lab.DotSize(), 3);
    EXPECT_EQ(lab.ColorDotOff(), DotOff);
    // The advance follows the label's own pitch. The source pitch is 6 (dot 5 + spacing 1) and the
    // label's is 4, so a source advance of 6n becomes 4n.
    EXPECT_EQ(lab.TextBitLength(), (src.TextBitLength() - 1) / 6 * 4 + 1);
}
