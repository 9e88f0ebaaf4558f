// SPDX-License-Identifier: MIT
#include "displays/sevenseg.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/ui/Form.h"
#include "host/graphics/Resources.h"
#include "host/runtime/SysUtils.h"
#include "host/platform/headless/Headless.h"
#include "resources/SevenSegShapes.h"

using namespace kovo;

namespace {

const std::string Degree = "\xC2\xB0";

// Counts the cache rebuilds.
class TCountingSeg : public TSevenSeg {
  public:
    using TSevenSeg::TSevenSeg;
    // Goes up by one on each CreateImageCache call, so a test can compare it before and after a
    // change to count the rebuilds that change caused.
    int builds = 0;

  protected:
    // Counts first and then hands on to TSevenSeg, so the cache is still built as the base class
    // builds it.
    void CreateImageCache() override {
        ++builds;
        TSevenSeg::CreateImageCache();
    }
};

// Points in the 312 x 432 character template that lie on exactly one shape each (the colon
// dots are sampled above and below the plus sign's upright, which passes between them).
const std::map<std::string, TPoint>& Samples() {
    // Built once, on the first call. The names are the keys that the CharCases entries use, so
    // tests can compare sets of names.
    static const std::map<std::string, TPoint> samples = {
        {"s1", {140, 19}},       {"s2", {71, 118}},         {"s3", {278, 118}},
        {"s4", {157, 216}},      {"s5", {34, 315}},         {"s6", {241, 315}},
        {"s7", {120, 413}},      {"dot", {288, 413}},       {"plus", {167, 160}},
        {"colonUp", {172, 128}}, {"colonDown", {140, 305}}, {"ring", {175, 69}},
    };
    return samples;
}

// The template point (tx, ty) in cell i of the cache, or of a painted cell at (x0, y0).
TPoint Scaled(TPoint t, int cw, int h) {
    // Integer division truncates. With the default 600 x 220 display (cw 144, h 204), sample s1 at
    // (140, 19) maps to (64, 8).
    return {t.X * cw / 312, t.Y * h / 432};
}

bool Lit(TColor c) {
    // A pixel counts as lit only when it is strongly red and weakly green. The default red
    // segments pass. The 0x333333 background, navy and lime fail on red, and white and yellow fail
    // on green.
    return GetRValue(c) > 0xA0 && GetGValue(c) < 0x60;
}

TColor CachePixel(const TSevenSeg& s, int x, int y) {
    // Reads the cache bitmap's surface directly, so the check involves no painting of the control.
    return PixelToColor(s.ImageCache()->PixelSurface().Row(y)[x]);
}

// One expected result: the character as UTF-8 and the names of the samples that must be lit in its
// cell.
struct CharCase {
    std::string Ch;
    std::set<std::string> Lit;
};

// Listed in SevenSegCharList order, which HoldsTheCharactersSideBySide checks. So an index here is
// also a cache cell index: 8 is "8", 13 the Degree entry and 20 ".".
std::vector<CharCase> CharCases() {
    return {
        {"0", {"s1", "s2", "s3", "s5", "s6", "s7"}},
        {"1", {"s3", "s6"}},
        {"2", {"s1", "s3", "s4", "s5", "s7"}},
        {"3", {"s1", "s3", "s4", "s6", "s7"}},
        {"4", {"s2", "s3", "s4", "s6"}},
        {"5", {"s1", "s2", "s4", "s6", "s7"}},
        {"6", {"s1", "s2", "s4", "s5", "s6", "s7"}},
        {"7", {"s1", "s3", "s6"}},
        {"8", {"s1", "s2", "s3", "s4", "s5", "s6", "s7"}},
        {"9", {"s1", "s2", "s3", "s4", "s6", "s7"}},
        {"-", {"s4"}},
        {"+", {"s4", "plus"}},  // the plus sign's bar lies where the middle segment does
        {":", {"colonUp", "colonDown"}},
        {Degree, {"ring"}},
        {"A", {"s1", "s2", "s3", "s4", "s5", "s6"}},
        {"B", {"s2", "s4", "s5", "s6", "s7"}},
        {"C", {"s1", "s2", "s5", "s7"}},
        {"D", {"s3", "s4", "s5", "s6", "s7"}},
        {"E", {"s1", "s2", "s4", "s5", "s7"}},
        {"F", {"s1", "s2", "s4", "s5"}},
        {".", {"dot"}},
    };
}

// A large display, so each sample falls well inside its shape after scaling.
class SevenSegCache : public ::testing::Test {
  protected:
    // The margin of 8, the four digits and the gap of 2 are the defaults that ClampsAndDefaults
    // checks.
    void SetUp() override { seg.SetBounds(0, 0, 600, 220); }
    // Cell width from the defaults: (600 - 2 * 8) / 4 - 2 = 146 - 2 = 144.
    int cw() const { return (600 - 16) / 4 - 2; }
    // Cell height is the height less both margins: 220 - 16 = 204.
    int h() const { return 220 - 16; }
    TSevenSeg seg{nullptr};
};

TEST_F(SevenSegCache, HoldsTheCharactersSideBySide) {
    // 21 cells of 144 pixels make a cache 3024 wide and 204 high, with no gaps between cells.
    ASSERT_EQ(seg.ImageCache()->Width(), 21 * cw());
    ASSERT_EQ(seg.ImageCache()->Height(), h());
    EXPECT_EQ(Utf8Length(SevenSegCharList), 21);
    const std::vector<CharCase> cases = CharCases();
    const std::u32string list = Utf8Decode(SevenSegCharList);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Confirms the cache order matches CharCases before any pixel is read, so a mismatch stops
        // the test instead of giving misleading sample failures.
        ASSERT_EQ(Utf8Encode(list[i]), cases[i].Ch);
        for (const auto& [name, t] : Samples()) {
            const TPoint p = Scaled(t, cw(), h());
            const TColor c = CachePixel(seg, int(i) * cw() + p.X, p.Y);
            // Checks both ways: every sample named for the character must be lit, and every other
            // sample must not be.
            EXPECT_EQ(Lit(c), cases[i].Lit.count(name) == 1)
                << "character " << cases[i].Ch << " sample " << name;
        }
        // The top-left corner of each cell lies outside every shape, so it holds exactly the
        // default background.
        EXPECT_EQ(CachePixel(seg, int(i) * cw() + 1, 1), TColor(0x333333));
    }
}

TEST_F(SevenSegCache, RingHoleStaysWhiteAndEdgesAreAveraged) {
    // Cell 13 is the Degree entry, and template point (230, 69) lies in the opening of its ring.
    const TPoint hole = Scaled({230, 69}, cw(), h());
    EXPECT_EQ(CachePixel(seg, 13 * cw() + hole.X, hole.Y), clWhite);
    // Halftone scaling leaves blends of segment and background along the edges.
    int blends = 0;
    // Scans the full row through the middle segment of cell 8 ("8"), at template height 216, where
    // sample s4 also lies.
    for (int x = 0; x < cw(); ++x) {
        const TColor c = CachePixel(seg, 8 * cw() + x, Scaled({0, 216}, cw(), h()).Y);
        // Any colour other than the background, the red segment or white can only come from
        // blending along an edge.
        if (c != TColor(0x333333) && c != clRed && c != clWhite) ++blends;
    }
    EXPECT_GT(blends, 0);
}

TEST_F(SevenSegCache, WhiteSegmentsAreDrawnAlmostWhite) {
    // Changing the text colour rebuilds the cache, so the reads below see the new colour.
    seg.SetColorText(clWhite);
    EXPECT_EQ(seg.ColorText(), clWhite);
    const TPoint p = Scaled(Samples().at("s4"), cw(), h());
    // White is asked for, but the segment interior in the cache holds 0xFEFEFE.
    EXPECT_EQ(CachePixel(seg, 8 * cw() + p.X, p.Y), TColor(0xFEFEFE));
    seg.SetColorText(clLime);  // recolouring from the near-white works as from any colour
    EXPECT_EQ(CachePixel(seg, 8 * cw() + p.X, p.Y), clLime);
}

TEST_F(SevenSegCache, BackgroundColourFillsAroundTheShapes) {
    seg.SetColorBackGnd(clNavy);
    // (3, 3) is in the corner of the first cache cell, and the next read is the last pixel of the
    // last cell. Both ends of the cache show the new background.
    EXPECT_EQ(CachePixel(seg, 3, 3), clNavy);
    EXPECT_EQ(CachePixel(seg, 21 * cw() - 1, h() - 1), clNavy);
}

TEST(SevenSegCacheSize, EmptyWhenCellsHaveNoPixels) {
    TSevenSeg seg(nullptr);
    // With 32 digits the cell width is (50 - 16) / 32 - 2 = 1 - 2 = -1, so the cells have no
    // pixels.
    seg.SetWidth(50);
    seg.SetNumDigits(32);
    EXPECT_TRUE(seg.ImageCache()->Empty());
    EXPECT_NO_THROW(Headless::Capture(&seg));
    seg.SetNumDigits(1);
    // One digit gives cells (50 - 16) / 1 - 2 = 32 wide, 672 in all.
    EXPECT_EQ(seg.ImageCache()->Width(), 21 * (50 - 16 - 2));
}

// ---- rebuilding ----

TEST(SevenSegRebuild, OnlyForSettingsThatChangeTheLookOrTheCellSize) {
    // One display goes through all cases in order, so each case starts from what earlier ones
    // left. "same digits" relies on the default of 4, 0 and 33 are out of range and ignored, and
    // "digits" then moves from 4 to 6.
    TCountingSeg seg(nullptr);
    struct {
        const char* What;
        std::function<void()> Change;
        bool Rebuilds;
    } cases[] = {
        {"caption", [&] { seg.SetCaption("12.34"); }, false},
        {"frame", [&] { seg.SetFrameStyle(fsRaised); }, false},
        {"scheme", [&] { seg.SetColorScheme(csSystem); }, false},
        {"same colour", [&] { seg.SetColorText(seg.ColorText()); }, false},
        {"same digits", [&] { seg.SetNumDigits(4); }, false},
        {"digits 0", [&] { seg.SetNumDigits(0); }, false},
        {"digits 33", [&] { seg.SetNumDigits(33); }, false},
        {"same size", [&] { seg.SetBounds(5, 5, seg.Width(), seg.Height()); }, false},
        {"text colour", [&] { seg.SetColorText(clLime); }, true},
        {"background", [&] { seg.SetColorBackGnd(clBlack); }, true},
        {"digits", [&] { seg.SetNumDigits(6); }, true},
        {"margin", [&] { seg.SetMargin(3); }, true},
        {"gap", [&] { seg.SetInterDigDist(5); }, true},
        {"width", [&] { seg.SetWidth(300); }, true},
        {"height", [&] { seg.SetHeight(90); }, true},
    };
    for (auto& c : cases) {
        const int before = seg.builds;
        c.Change();
        // A change must cause exactly one rebuild when it alters the look or cell size, and none
        // otherwise.
        EXPECT_EQ(seg.builds - before, c.Rebuilds ? 1 : 0) << c.What;
    }
}

TEST(SevenSegRebuild, AnOnResizeHandlerOfTheProgramStopsTheRebuild) {
    TCountingSeg seg(nullptr);
    int resizes = 0;
    seg.OnResize = [&](TObject*) { ++resizes; };
    // The program's handler runs in place of the display's own resize handling, so no rebuild
    // happens.
    seg.SetWidth(400);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(seg.builds, 0);
    // The cache still fits the default width of 216: (216 - 16) / 4 - 2 = 48 per cell, 1008 in
    // all.
    EXPECT_EQ(seg.ImageCache()->Width(), 21 * ((216 - 16) / 4 - 2));
    // The program can still hand the resize on.
    seg.ProcessResize(&seg);
    EXPECT_EQ(seg.builds, 1);
    EXPECT_EQ(seg.ImageCache()->Width(), 21 * ((400 - 16) / 4 - 2));
}

TEST(SevenSegRebuild, LoadingTreatsTheLoadedSizeAsAResize) {
    TForm form(nullptr);
    TCountingSeg* seg = nullptr;
    {
        // While this scope lives the form is loading, and SetBounds does not rebuild; closing the
        // scope rebuilds exactly once.
        TLoadingScope loading(&form);
        seg = new TCountingSeg(&form);
        seg->SetBounds(0, 0, 400, 120);
        EXPECT_EQ(seg->builds, 0);
    }
    EXPECT_EQ(seg->builds, 1);
    // The rebuilt height follows the loaded size: 120 - 16 = 104.
    EXPECT_EQ(seg->ImageCache()->Height(), 120 - 16);
}

TEST(SevenSegSetters, ClampsAndDefaults) {
    TSevenSeg seg(nullptr);
    EXPECT_EQ(seg.Width(), 216);
    EXPECT_EQ(seg.Height(), 76);
    EXPECT_EQ(seg.Caption(), "8.8.8.8.");
    EXPECT_EQ(seg.NumDigits(), 4);
    EXPECT_EQ(seg.Margin(), 8);
    EXPECT_EQ(seg.InterDigDist(), 2);
    EXPECT_EQ(seg.ColorBackGnd(), TColor(0x333333));
    EXPECT_EQ(seg.ColorText(), clRed);
    EXPECT_EQ(seg.FrameStyle(), fsSunken);
    EXPECT_EQ(seg.ColorScheme(), csFixed);

    seg.SetMargin(100);
    // At the default 216 x 76 size, an over-large margin is clamped to 37 and a negative one to 0.
    EXPECT_EQ(seg.Margin(), 37);
    seg.SetMargin(-4);
    EXPECT_EQ(seg.Margin(), 0);
    // The digit gap is held to the range 0..255.
    seg.SetInterDigDist(300);
    EXPECT_EQ(seg.InterDigDist(), 255);
    seg.SetInterDigDist(-1);
    EXPECT_EQ(seg.InterDigDist(), 0);
    seg.SetNumDigits(0);
    seg.SetNumDigits(33);
    // Digit counts of 0 and 33 are ignored rather than clamped, leaving 4; 32 is accepted, and 1
    // is accepted in EmptyWhenCellsHaveNoPixels.
    EXPECT_EQ(seg.NumDigits(), 4);
    seg.SetNumDigits(32);
    EXPECT_EQ(seg.NumDigits(), 32);
    // A colour scheme value with no named constant is stored as given.
    seg.SetColorScheme(TColorScheme(5));
    EXPECT_EQ(seg.ColorScheme(), TColorScheme(5));
}

// ---- painting ----

// What each painted cell shows, read from its pixels at the template samples.
class SevenSegPaint : public ::testing::Test {
  protected:
    void SetUp() override { seg.SetBounds(0, 0, 600, 220); }
    int cw() const {
        // Unlike SevenSegCache, this is computed from the current settings, so it follows digit,
        // margin and gap changes made inside a test.
        return (seg.Width() - 2 * seg.Margin()) / seg.NumDigits() - seg.InterDigDist();
    }
    int h() const { return seg.Height() - 2 * seg.Margin(); }
    // Left edge of a painted cell. With the defaults, cell 1 starts at 1 * (144 + 2) + 8 = 154.
    int CellX(int cell) const { return cell * (cw() + seg.InterDigDist()) + seg.Margin(); }
    // The sample names lit in cell `cell` (0-based).
    std::set<std::string> Shown(int cell) {
        std::set<std::string> lit;
        for (const auto& [name, t] : Samples()) {
            const TPoint p = Scaled(t, cw(), h());
            // Reads the painted control, offset by the top margin as well, so the copy from cache
            // to screen is covered too.
            if (Lit(Headless::PixelAt(&seg, CellX(cell) + p.X, seg.Margin() + p.Y)))
                lit.insert(name);
        }
        return lit;
    }
    std::set<std::string> Of(const std::string& ch) {
        for (auto& c : CharCases())
            if (c.Ch == ch) return c.Lit;
        // An unknown character gives the empty set.
        return {};
    }
    std::set<std::string> With(std::set<std::string> s, const std::string& extra) {
        s.insert(extra);
        return s;
    }
    TSevenSeg seg{nullptr};
};

TEST_F(SevenSegPaint, CaptionsCellByCell) {
    // A "." or "," after a character lights that cell's dot. A dot after another dot, or at the
    // start, takes a cell of its own. Lowercase hex letters show the uppercase shapes.
    struct {
        std::string Caption;
        int Digits;
        std::vector<std::set<std::string>> Cells;
    } cases[] = {
        {"8.8.8.8.",
         4,
         {With(Of("8"), "dot"), With(Of("8"), "dot"), With(Of("8"), "dot"), With(Of("8"), "dot")}},
        {"12:30", 5, {Of("1"), Of("2"), Of(":"), Of("3"), Of("0")}},
        {"-1.5", 4, {Of("-"), With(Of("1"), "dot"), Of("5"), {}}},
        {"123456", 4, {Of("1"), Of("2"), Of("3"), Of("4")}},  // cut to the cells
        {"1 x2", 4, {Of("1"), {}, {}, Of("2")}},              // blank and unknown leave cells empty
        {"abcf", 4, {Of("A"), Of("B"), Of("C"), Of("F")}},
        {"..5,", 4, {{"dot"}, {"dot"}, With(Of("5"), "dot"), {}}},
        {"+" + Degree + "C", 3, {Of("+"), Of(Degree), Of("C")}},
        {"", 4, {{}, {}, {}, {}}},
    };
    for (auto& c : cases) {
        // The same display is reused, with digits set before the caption. Only the first Digits
        // cells of each case are read.
        seg.SetNumDigits(c.Digits);
        seg.SetCaption(c.Caption);
        for (int cell = 0; cell < c.Digits; ++cell)
            EXPECT_EQ(Shown(cell), c.Cells[size_t(cell)])
                << "caption \"" << c.Caption << "\" cell " << cell;
    }
}

// Each cell is a 1:1 copy of its cache cell; margins and gaps keep the background.
TEST_F(SevenSegPaint, CellsMarginsAndGapsInPixels) {
    seg.SetFrameStyle(fsNone);
    seg.SetMargin(11);
    seg.SetInterDigDist(7);
    seg.SetNumDigits(3);
    seg.SetCaption("80");
    const TSurface shot = Headless::Capture(&seg);
    const TSurface& cache = seg.ImageCache()->PixelSurface();
    const TPixel back = 0x333333;
    // (600 - 22) / 3 - 7 = 192 - 7 = 185; one cell plus its gap spans 192 pixels.
    const int cellW = cw();
    ASSERT_EQ(cellW, (600 - 22) / 3 - 7);
    // Cache indices of the caption's characters: "8" is cell 8 and "0" is cell 0.
    const int cacheCell[] = {8, 0};
    for (int y = 0; y < seg.Height(); ++y) {
        for (int x = 0; x < seg.Width(); ++x) {
            const TPixel got = shot.Row(y)[x];
            // For x = 203, 203 - 11 = 192 gives cell 1 at offset 0. Offsets 185 to 191 fall in the
            // gap after a cell.
            const int inCell = (x - 11) % (cellW + 7), cell = (x - 11) / (cellW + 7);
            // Rows 11 to 208 lie between the margins; fsNone leaves no frame pixels on the edges.
            const bool inside = y >= 11 && y < 220 - 11 && x >= 11 && inCell < cellW;
            // Cell 2 is empty because the caption has two characters, and x from 587 on yields
            // cell 3, past the last cell. Both must show background.
            if (inside && cell < 2) {
                // The cache row is y - 11 because the cell's top sits at the margin.
                ASSERT_EQ(got, cache.Row(y - 11)[cacheCell[cell] * cellW + inCell])
                    << x << "," << y;
            } else {
                ASSERT_EQ(got, back) << "margin, gap or empty cell at " << x << "," << y;
            }
        }
    }
}

TEST_F(SevenSegPaint, FrameAroundTheWholeControl) {
    // The default fsSunken draws the left and top edges grey and the right and bottom edges white.
    EXPECT_EQ(Headless::PixelAt(&seg, 0, 100), clGray);
    EXPECT_EQ(Headless::PixelAt(&seg, 300, 0), clGray);
    EXPECT_EQ(Headless::PixelAt(&seg, 599, 100), clWhite);
    EXPECT_EQ(Headless::PixelAt(&seg, 300, 219), clWhite);
    seg.SetFrameStyle(fsRaised);
    // fsRaised swaps the two colours.
    EXPECT_EQ(Headless::PixelAt(&seg, 0, 100), clWhite);
    EXPECT_EQ(Headless::PixelAt(&seg, 599, 100), clGray);
    seg.SetFrameStyle(TFrameStyle(6));
    // A frame style value with no named constant draws no frame, so the edge shows the background.
    EXPECT_EQ(Headless::PixelAt(&seg, 0, 100), TColor(0x333333));
}

TEST_F(SevenSegPaint, HiddenDisplaysDrawNothing) {
    TCanvas* cv = seg.Canvas();
    // The canvas records drawing calls between start and stop. Once the display is hidden, none
    // may appear from repaint, invalidation or capture.
    cv->StartRecording();
    seg.SetVisible(false);
    seg.Repaint();
    seg.Invalidate();
    Headless::Capture(&seg);
    cv->StopRecording();
    EXPECT_TRUE(cv->Calls().empty());
}

TEST_F(SevenSegPaint, ResizeRebuildsAndRepaints) {
    seg.SetCaption("1");
    seg.SetBounds(0, 0, 300, 100);
    // The new height, 100 - 16 = 84, shows the resize itself rebuilt the cache.
    EXPECT_EQ(seg.ImageCache()->Height(), 100 - 16);
    EXPECT_EQ(Shown(0), Of("1"));
}

// ---- copying ----

TEST(SevenSegAssign, CopiesSettingsAndImagesButNotThePlace) {
    TSevenSeg a(nullptr), b(nullptr);
    a.SetBounds(3, 4, 400, 150);
    a.SetColorBackGnd(clNavy);
    a.SetColorText(clYellow);
    a.SetNumDigits(6);
    a.SetCaption("12:34");
    a.SetFrameStyle(fsGroove);
    a.SetColorScheme(csSystem);
    a.SetMargin(5);
    a.SetInterDigDist(9);
    // Assign copies settings but not position or size, so b keeps Left 0 and its default width of
    // 216.
    b.Assign(&a);
    EXPECT_EQ(b.ColorBackGnd(), clNavy);
    EXPECT_EQ(b.ColorText(), clYellow);
    EXPECT_EQ(b.NumDigits(), 6);
    EXPECT_EQ(b.Caption(), "12:34");
    EXPECT_EQ(b.FrameStyle(), fsGroove);
    EXPECT_EQ(b.ColorScheme(), csSystem);
    EXPECT_EQ(b.Margin(), 5);
    EXPECT_EQ(b.InterDigDist(), 9);
    EXPECT_EQ(b.Left(), 0);
    EXPECT_EQ(b.Width(), 216);
    // The cache fits b's own size and shows a's colours.
    const int cw = (216 - 10) / 6 - 9;
    ASSERT_EQ(b.ImageCache()->Width(), 21 * cw);
    // The height uses a's margin too: 76 - 10 = 66.
    const TPoint p = Scaled(Samples().at("s4"), cw, 76 - 10);
    EXPECT_EQ(CachePixel(b, 8 * cw + p.X, p.Y), clYellow);
    // Pixel (1, 1) is a cell corner outside every shape, so it shows the copied background.
    EXPECT_EQ(CachePixel(b, 1, 1), clNavy);
}

// The shape pictures travel by content: a display made while a program's own (square) point
// was registered hands it on to one made with the standard disc.
TEST(SevenSegAssign, ShapePicturesAreCopiedByContent) {
    RegisterSevenSegShapes();
    // Replaces the SEGDOT picture with a filled 38 x 38 square before square is made.
    RegisterPicture("SEGDOT", [](TBitmap& b) {
        b.SetSize(38, 38);
        b.Canvas()->Brush()->SetColor(clBlack);
        b.Canvas()->FillRect(TRect{0, 0, 38, 38});
    });
    auto square = std::make_unique<TSevenSeg>(nullptr);
    // The standard shapes are registered again, so disc is made with the usual dot.
    UnregisterPicture("SEGDOT");
    RegisterSevenSegShapes();
    TSevenSeg disc(nullptr);
    disc.SetBounds(0, 0, 600, 220);
    const int cw = (600 - 16) / 4 - 2, h = 220 - 16;
    const TPoint corner = Scaled({273, 398}, cw, h);  // inside the square, outside the disc
    // Cell 20 holds the dot character.
    EXPECT_FALSE(Lit(CachePixel(disc, 20 * cw + corner.X, corner.Y)));
    disc.Assign(square.get());
    square.reset();  // the copy does not depend on the source
    // The square came over with Assign and survives the source's deletion.
    EXPECT_TRUE(Lit(CachePixel(disc, 20 * cw + corner.X, corner.Y)));
    disc.SetMargin(9);
    // A later rebuild for the margin change still succeeds after the source is gone: 220 - 18 =
    // 202 high.
    EXPECT_EQ(disc.ImageCache()->Height(), 220 - 18);
}

TEST(SevenSegAssign, OtherClassesRaiseTheAssignmentError) {
    TSevenSeg seg(nullptr);
    TBitmap bitmap;
    // Assigning in either direction between a display and a bitmap throws EConvertError.
    EXPECT_THROW(seg.Assign(&bitmap), EConvertError);
    EXPECT_THROW(bitmap.Assign(&seg), EConvertError);
}

}  // namespace

// ---- size ----

// Cells larger than the template are kept at the template's size and scaled up when painted.
TEST(SevenSegSize, LargeCellsShowTheirCharactersFromATemplateSizedCache) {
    Headless::Instance();
    TForm form(nullptr);
    form.SetBounds(0, 0, 1400, 1000);
    TSevenSeg* seg = new TSevenSeg(&form);
    seg->SetParent(&form);
    seg->SetNumDigits(1);
    seg->SetBounds(0, 0, 1400, 1000);
    seg->SetCaption("4.");
    form.Show();
    // Each cell would be 1382 x 984, larger than the template, so the cache stays at 21 * 312 =
    // 6552 wide and 432 high.
    EXPECT_EQ(seg->ImageCache()->Width(), 21 * 312);
    EXPECT_EQ(seg->ImageCache()->Height(), 432);
    // The painted cell keeps its full size less margins and gap, so samples are scaled to it, not
    // to the cache.
    const int cw = 1400 - 16 - 2, h = 1000 - 16;
    std::set<std::string> lit;
    for (const auto& [name, t] : Samples()) {
        const TPoint p = Scaled(t, cw, h);
        // The single cell starts at the margin, (8, 8).
        if (Lit(Headless::PixelAt(seg, 8 + p.X, 8 + p.Y))) lit.insert(name);
    }
    // "4." lights the four segments of 4 plus the dot in the same cell.
    EXPECT_EQ(lit, (std::set<std::string>{"s2", "s3", "s4", "s6", "dot"}));
}

// A display far larger than its window costs no more than the window.
TEST(SevenSegSize, AHugeDisplayIsPaintedAsFarAsItCanBeSeen) {
    Headless::Instance();
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TSevenSeg* seg = new TSevenSeg(&form);
    seg->SetParent(&form);
    // Sizing to 30000 x 30000 must not throw, and the cache stays capped at the template size.
    EXPECT_NO_THROW(seg->SetBounds(0, 0, 30000, 30000));
    EXPECT_LE(seg->ImageCache()->Width(), 21 * 312);
    form.Show();
    TSurface shot;
    EXPECT_NO_THROW(shot = Headless::Capture(&form));
    // The display starts at the form's origin, so form pixel (0, 100) lies on the display's left
    // edge.
    EXPECT_EQ(PixelToColor(shot.Row(100)[0]), clGray);  // the sunken frame's left edge
    EXPECT_EQ(PixelToColor(shot.Row(150)[200]), TColor(0x333333));
    // Moved so that its middle shows, the same display paints its part there.
    seg->SetBounds(-15000, -15000, 30000, 30000);
    EXPECT_NO_THROW(Headless::Capture(&form));
}
