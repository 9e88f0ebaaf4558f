// SPDX-License-Identifier: MIT
#include "displays/RasterLab.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Font.h"
#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Scroll offsets stay within +-ScrollRange: far out of view of any control, and far from the
// ends of int when the origin is added.
constexpr int64_t ScrollRange = int64_t{1} << 30;

// The bit font rows are uint32_t, so only the top-left BitCell x BitCell pixels of the larger
// RenderCell bitmap become dots; ink beyond column or row 31 is dropped.
constexpr int RenderCell = 65;  // the bitmap a host font's characters are drawn in
constexpr int BitCell = 32;     // columns and rows read back from it

// Used wherever an int64_t position is handed to int-based canvas calls or stored in FXPos, so a
// far-off text saturates instead of wrapping.
int ClampToInt(int64_t V) {
    return int(std::clamp<int64_t>(V, INT_MIN, INT_MAX));
}

// The remainder of A by B (B > 0) in 0..B-1.
int64_t FloorMod(int64_t A, int64_t B) {
    // C++ % keeps the sign of A, so a negative remainder is shifted up by B: FloorMod(-7, 5) gives
    // -2, then 3.
    const int64_t r = A % B;
    return r < 0 ? r + B : r;
}

// Relies on the framed styles lying between fsSingle and fsGroove in TFrameStyle; for them the
// background leaves the outermost pixel ring to PaintFrame.
bool HasFrame(TFrameStyle Style) {
    return Style >= fsSingle && Style <= fsGroove;
}

}  // namespace

// The timer calls DoTimer on each tick; its other arguments are passed on as given.
TRasterLab::TRasterLab(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FScrTimer(
          this, RaiseKovoError<EKovoRasterLabError>, [this] { DoTimer(); }, 100) {
    FControlStyle = FControlStyle | TControlStyle{csOpaque};
    // The built-in matrix is set directly so the label has glyphs before the font is touched
    // below.
    FCMat = BuiltinCharMatrix();
    SetWidth(400);
    SetHeight(68);
    // A changed font reaches CMFontChanged, which rebuilds the bit font from it.
    Font()->SetName("default");
    Font()->SetSize(8);
}

TRasterLab::~TRasterLab() = default;

// ---- bit fonts ----

TRDCharMatrix TRasterLab::CreateBitFont(const TFont* Font) const {
    // A font named "default", in any letter case, or no font at all gives the built-in matrix
    // instead of a rendered one.
    if (Font == nullptr || LowerCase(Font->Name()) == "default") return BuiltinCharMatrix();
    TRDCharMatrix m;
    TBitmap cell(RenderCell, RenderCell);
    TCanvas* c = cell.Canvas();
    c->Font()->Assign(const_cast<TFont*>(Font));
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    const TPixel white = ColorToPixel(clWhite);
    // Each code 32..255 is drawn at the cell's top left and read back row by row; any pixel that
    // is not pure white sets bit x of row y.
    for (int code = 32; code <= 255; ++code) {
        // Clears the previous character, which would otherwise stay in the pixels read back.
        c->FillRect(TRect{0, 0, RenderCell, RenderCell});
        c->TextOut(0, 0, Utf8Encode(char32_t(code)));
        const TSurface& pixels = cell.PixelSurface();
        // Start values that any lit pixel overrides; a blank glyph keeps left 31 and right 0, so
        // its width of -30 never raises FontWidth.
        int left = BitCell - 1, right = 0;
        for (int y = 0; y < BitCell; ++y) {
            const TPixel* row = pixels.Row(y);
            uint32_t bits = 0;
            for (int x = 0; x < BitCell; ++x) {
                if (row[x] == white) continue;
                bits |= uint32_t{1} << x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            m.BitData[code][y] = bits;
            // FontHeight ends as one more than the lowest row holding a lit pixel in any
            // character, e.g. 11 when the deepest descender reaches row 10.
            if (bits != 0) m.FontHeight = std::max(m.FontHeight, y + 1);
        }
        m.LeftMostBit[code] = uint8_t(left);
        m.RightMostBit[code] = uint8_t(right);
        // FontWidth is the widest inked span over all characters, measured from each one's own
        // leftmost column.
        m.FontWidth = std::max(m.FontWidth, right - left + 1);
    }
    // The space has no ink, so it is given columns 0..FontWidth/2 for proportional spacing:
    // FontWidth 9 gives 5 columns.
    m.LeftMostBit[32] = 0;
    m.RightMostBit[32] = uint8_t(m.FontWidth / 2);
    return m;
}

void TRasterLab::SetCharMatrix(const TRDCharMatrix& Value) {
    FCMat = Value;
    LayoutChanged();
    AdjustHeightAndCenter();
    Redraw();
}

// Replaces the host's invalidation: the new bit font is painted at once.
void TRasterLab::CMFontChanged(TMessage& Message) {
    (void)Message;
    // Rebuilding the matrix changes glyph widths and rows, so layout, auto height and centring are
    // redone before the immediate repaint.
    FCMat = CreateBitFont(Font());
    LayoutChanged();
    AdjustHeightAndCenter();
    Redraw();
}

// ---- properties ----

void TRasterLab::SetText(const std::string& Value) {
    // Text changes redecode the glyphs; centring must follow because the text length moved.
    if (!Store(FLabText, Value)) return;
    TextChanged();
    if (FAutoCenter) Recenter();
    Redraw();
}

void TRasterLab::SetColorDotOn(TColor Value) {
    if (Store(FColorDotOn, Value)) Redraw();
}

void TRasterLab::SetColorDotOff(TColor Value) {
    if (Store(FColorDotOff, Value)) Redraw();
}

void TRasterLab::SetColorLabBakG(TColor Value) {
    if (Store(FColorLabBakG, Value)) Redraw();
}

void TRasterLab::SetColorScheme(TColorScheme Value) {
    if (FLines.SetColorScheme(Value)) Redraw();
}

void TRasterLab::SetFrameStyle(TFrameStyle Value) {
    if (!Store(FFrameStyle, Value)) return;
    AdjustHeightAndCenter();
    Redraw();
}

void TRasterLab::SetCharBlockMode(TRDBlockMode Value) {
    if (Store(FCharBlockMode, Value)) Redraw();
}

void TRasterLab::SetProportional(bool Value) {
    if (!Store(FProportional, Value)) return;
    LayoutChanged();
    if (FAutoCenter) Recenter();
    Redraw();
}

void TRasterLab::SetPosX(int Value) {
    if (Store(FXPos, Value)) Redraw();
}

void TRasterLab::SetPosY(int Value) {
    if (Store(FYPos, Value)) Redraw();
}

void TRasterLab::SetAutoHeight(bool Value) {
    if (!Store(FAutoHeight, Value)) return;
    AdjustHeightAndCenter();
    Redraw();
}

void TRasterLab::SetAutoCenter(bool Value) {
    if (!Store(FAutoCenter, Value)) return;
    // Turning centring off puts the text back at x = 1 rather than keeping the centred position.
    if (Value)
        Recenter();
    else
        FXPos = 1;
    Redraw();
}

void TRasterLab::SetDotSize(int Value) {
    // The value kept is the clamped one, 1..32 pixels; dot size changes every advance, so layout
    // and height are recomputed.
    if (!Store(FDotSize, std::clamp(Value, 1, 32))) return;
    LayoutChanged();
    AdjustHeightAndCenter();
    Redraw();
}

void TRasterLab::SetDotSpacing(int Value) {
    // Spacing is 0..3 pixels; like the dot size it changes every advance.
    if (!Store(FDotSpacing, std::clamp(Value, 0, 3))) return;
    LayoutChanged();
    AdjustHeightAndCenter();
    Redraw();
}

void TRasterLab::SetScrollMode(TRDScrollMode Value) {
    if (!Store(FScrollMode, Value)) return;
    // At design time the timer is never enabled, so the label stays still in the designer.
    if (!ComponentState().contains(csDesigning)) {
        FScrTimer.SetEnabled(Value != rdsmOff);
        UpdateTimer();
    }
    // Switching scrolling off puts the text back at its unscrolled position; other modes keep the
    // current offsets and move from there on the next tick.
    if (Value == rdsmOff) {
        FScrollPosX = 0;
        FScrollPosY = 0;
        Redraw();
    }
}

void TRasterLab::SetScrollInterval(int Value) {
    FScrTimer.SetInterval(Value);
}

void TRasterLab::SetScrollIncrement(int Value) {
    // Only the magnitude counts, since DoTimer takes the direction from the scroll mode: -5
    // becomes 5, 0 becomes 1.
    if (Value == 0) Value = 1;
    // std::abs(INT_MIN) cannot be represented in int, so that one value is mapped to INT_MAX.
    Value = Value == INT_MIN ? INT_MAX : std::abs(Value);
    if (Store(FScrollInc, Value)) UpdateTimer();
}

void TRasterLab::SetScrollLoop(bool Value) {
    // Redraws even when the value is unchanged.
    FScrollLoop = Value;
    Redraw();
}

void TRasterLab::SetOnScrollTimer(TNotifyEvent Value) {
    OnScrollTimer = std::move(Value);
    UpdateTimer();
}

void TRasterLab::UpdateTimer() {
    if (FScrollMode == rdsmOff) {
        FScrTimer.KillTimer();
        return;
    }
    FScrTimer.UpdateTimer();
}

void TRasterLab::Redraw() {
    // Paints at once instead of invalidating, so each property change or timer tick is visible
    // immediately.
    Paint();
}

// ---- layout ----

int TRasterLab::FontRows() const {
    // BitData holds BitCell rows per glyph, so a FontHeight outside 0..32 from an assigned matrix
    // is never used to index beyond them.
    return std::clamp(FCMat.FontHeight, 0, BitCell);
}

TRasterLab::TGlyph TRasterLab::GlyphOf(uint16_t Index) const {
    // Characters outside 32..255 map to ReplacementGlyph; it is drawn from the built-in matrix's
    // RasterReplacementCode whatever font is in use.
    const bool replaced = Index == ReplacementGlyph;
    const TRDCharMatrix& m = replaced ? BuiltinCharMatrix() : FCMat;
    const int code = replaced ? RasterReplacementCode : Index;
    // Fixed spacing gives every glyph columns 0..FontWidth-1 of the current font, including the
    // replacement glyph.
    TGlyph g{0, std::clamp(FCMat.FontWidth, 0, BitCell) - 1, m.BitData[code].data()};
    // Proportional spacing uses each character's inked columns; a blank glyph with Left 31 and
    // Right 0 gets no columns.
    if (FProportional) {
        g.Left = std::min<int>(m.LeftMostBit[code], BitCell - 1);
        g.Right = std::min<int>(m.RightMostBit[code], BitCell - 1);
    }
    return g;
}

int64_t TRasterLab::AdvanceOf(uint16_t Index) const {
    const TGlyph g = GlyphOf(Index);
    // Columns times pitch plus one pitch of gap: 5 columns at pitch 3 give 18, and a glyph with no
    // columns still advances one pitch.
    return int64_t(std::max(g.Right - g.Left + 1, 0)) * Pitch() + Pitch();
}

void TRasterLab::TextChanged() {
    // Forces EnsureLayout to decode FLabText again; LayoutChanged then rebuilds the sums at once.
    FTextDecoded = false;
    LayoutChanged();
}

void TRasterLab::LayoutChanged() {
    FLayoutValid = false;
    EnsureLayout();
}

void TRasterLab::EnsureLayout() {
    if (!FTextDecoded) {
        const std::u32string codes = Utf8Decode(FLabText);
        FGlyphs.resize(codes.size());
        // Only code points 32..255 index the matrix directly; everything else shares the
        // replacement glyph.
        for (size_t i = 0; i < codes.size(); ++i)
            FGlyphs[i] = codes[i] >= 32 && codes[i] <= 255 ? uint16_t(codes[i]) : ReplacementGlyph;
        FTextDecoded = true;
        FLayoutValid = false;
    }
    if (FLayoutValid) return;
    // The advances of the 257 glyphs once, then one sum per character.
    std::array<int64_t, ReplacementGlyph + 1> advance;
    for (int g = 0; g <= ReplacementGlyph; ++g) advance[g] = AdvanceOf(uint16_t(g));
    // FAdvanceSum[k] is where character k starts relative to the text origin; it has n + 1
    // entries, so back() is the total, 0 for an empty text.
    FAdvanceSum.resize(FGlyphs.size() + 1);
    FAdvanceSum[0] = 0;
    for (size_t k = 0; k < FGlyphs.size(); ++k)
        FAdvanceSum[k + 1] = FAdvanceSum[k] + advance[FGlyphs[k]];
    // One more than the total advance, kept as int; DoTimer uses it as the text width for looping.
    FTextBitLength = ClampToInt(FAdvanceSum.back() + 1);
    FLayoutValid = true;
}

int64_t TRasterLab::TextLength() {
    EnsureLayout();
    return FAdvanceSum.back();
}

void TRasterLab::Recenter() {
    // Half the spare width plus the frame and one pixel: width 400, text 180 and frame 2 give x =
    // 113; a text wider than the control gets a smaller or negative x.
    const int64_t x = (int64_t(Width()) - TextLength()) / 2 + FrameWidth(FFrameStyle) + 1;
    FXPos = ClampToInt(x);
}

void TRasterLab::AdjustHeightAndCenter() {
    // Height fits the frame plus all font rows: frame 2, pitch 3 and 8 rows give 26 pixels.
    if (FAutoHeight) SetHeight(FrameWidth(FFrameStyle) + Pitch() * FontRows());
    if (FAutoCenter) Recenter();
}

void TRasterLab::Resize() {
    // Recentres before the base class reacts, so anything it triggers sees the new position.
    if (FAutoCenter) Recenter();
    TGraphicControl::Resize();
}

// ---- scrolling ----

int TRasterLab::Moved(int Pos, int64_t Step) {
    // Keeps offsets within ±ScrollRange however long the label scrolls without looping.
    return int(std::clamp<int64_t>(Pos + Step, -ScrollRange, ScrollRange));
}

void TRasterLab::DoTimer() {
    EnsureLayout();
    const int64_t textWidth = FTextBitLength;
    // Vertical loops use the full height of the font rows as the text's extent.
    const int64_t textHeight = int64_t(FontRows()) * Pitch();
    bool restart = false;
    switch (FScrollMode) {
        case rdsmOff:
            FScrTimer.SetEnabled(false);
            FScrTimer.KillTimer();
            FScrollPosX = 0;
            FScrollPosY = 0;
            break;
        case rdsmRight:
            FScrollPosX = Moved(FScrollPosX, FScrollInc);
            // Once the text's left edge passes the right border it restarts fully off to the left,
            // at minus its width, so it slides in again.
            if (FScrollLoop && FScrollPosX > Width()) {
                FScrollPosX = Moved(0, -textWidth);
                restart = true;
            }
            break;
        case rdsmLeft:
            FScrollPosX = Moved(FScrollPosX, -int64_t(FScrollInc));
            // Leftward, the restart waits until the whole text has left on the left, then starts
            // again at the right border; up and down follow the same rule with the height.
            if (FScrollLoop && FScrollPosX < -textWidth) {
                FScrollPosX = Width();
                restart = true;
            }
            break;
        case rdsmDown:
            FScrollPosY = Moved(FScrollPosY, FScrollInc);
            if (FScrollLoop && FScrollPosY > Height()) {
                FScrollPosY = Moved(0, -textHeight);
                restart = true;
            }
            break;
        case rdsmUp:
            FScrollPosY = Moved(FScrollPosY, -int64_t(FScrollInc));
            if (FScrollLoop && FScrollPosY < -textHeight) {
                FScrollPosY = Height();
                restart = true;
            }
            break;
        default:
            break;
    }
    // The restart event fires before the repaint and OnScrollTimer after it, once per tick.
    if (restart && OnScrollLoopRestart) OnScrollLoopRestart(this);
    Redraw();
    if (OnScrollTimer) OnScrollTimer(this);
}

// ---- copy convention ----

void TRasterLab::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TRasterLab*>(Source);
    if (src == nullptr) {
        TGraphicControl::Assign(Source);
        return;
    }
    // Only the frame style, text, background, lit-dot colour and frame line colours are copied;
    // all other settings of this label stay.
    FFrameStyle = src->FFrameStyle;
    FLabText = src->FLabText;
    FColorLabBakG = src->FColorLabBakG;
    FColorDotOn = src->FColorDotOn;
    FLines = src->FLines;
    TextChanged();
    AdjustHeightAndCenter();
    Redraw();
}

void TRasterLab::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TGraphicControl::AssignTo(Dest);
}

// ---- painting ----

void TRasterLab::Paint() {
    // Hidden labels are skipped except at design time, so the designer still shows them.
    if (!Visible() && !ComponentState().contains(csDesigning)) return;
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;
    TCanvas* cv = Canvas();
    // Only the part that can be seen is composed, so a label larger than its window costs a
    // picture of the window's size at most; the picture's canvas puts control point
    // (ox, oy) at its top left, and its clip tells the drawing what can be left out.
    const TRect area = IntersectRect(cv->ClipRect(), TRect{0, 0, W, H});
    if (area.IsEmpty()) return;
    // The bitmap covers only the clip within the control; its canvas origin is shifted so
    // PaintPicture draws in control coordinates throughout.
    const int ox = area.Left, oy = area.Top;
    TBitmap picture(area.Width(), area.Height());
    TCanvas pc;
    pc.SetSurface(&picture.MutableSurface(), TPoint{-ox, -oy});
    PaintPicture(&pc);
    cv->SetCopyMode(cmSrcCopy);
    // The composed picture replaces the screen pixels in one copy, so partial drawing is never
    // seen.
    cv->Draw(ox, oy, &picture);
}

void TRasterLab::PaintPicture(TCanvas* C) {
    const int W = Width(), H = Height();
    PaintBackground(C, W, H);
    // Order matters: the raster lines cut dots out of the background, characters go over them, and
    // the frame goes last so nothing covers it.
    if (FCharBlockMode != rdbmOff) PaintRaster(C, W, H);
    PaintString(C, int64_t(FXPos) + FScrollPosX, int64_t(FYPos) + FScrollPosY);
    PaintFrame(C, W, H);
}

void TRasterLab::PaintBackground(TCanvas* C, int W, int H) {
    // With the block mode on, the whole area starts in the unlit-dot colour and PaintRaster draws
    // the background colour between dots.
    const TColor back = FCharBlockMode == rdbmOff ? FColorLabBakG : FColorDotOff;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(back);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(back);
    // Framed styles leave a one-pixel ring for PaintFrame; unframed ones fill to the edge.
    if (HasFrame(FFrameStyle))
        C->Rectangle(1, 1, W - 1, H - 1);
    else
        C->Rectangle(0, 0, W, H);
}

// Background-coloured lines of DotSpacing pixels just before every multiple of the pitch,
// counted from the text origin, leave squares of DotSize pixels: the unlit dots.
void TRasterLab::PaintRaster(TCanvas* C, int W, int H) {
    const int p = Pitch(), s = FDotSpacing;
    // Without spacing there are no lines, so the unlit dots merge into one area of ColorDotOff.
    if (s == 0) return;
    C->Pen()->SetColor(FColorLabBakG);
    // Only the pitches whose lines can reach the canvas's clip are drawn: line i of pitch b
    // lies at origin + b * p - s - 1 + i, within (origin + (b - 1) * p, origin + b * p].
    const TRect clip = C->ClipRect();
    // First and last pitch index whose lines can touch the span From..To, the last capped by Last,
    // so a large label costs only the visible lines.
    auto pitches = [p](int Origin, int From, int To, int Last) {
        const int first = std::max(0, (From - Origin) / p);
        const int last = std::min(Last, std::max(0, (To - Origin) / p + 1));
        return std::pair<int, int>{first, last};
    };
    // Reducing the text origin modulo the pitch keeps the grid aligned with the dots while
    // scrolling: y origin -5 at pitch 4 gives 3.
    const int oy = int(FloorMod(int64_t(FYPos) + FScrollPosY, p));
    const auto [rowFirst, rowLast] = pitches(oy, clip.Top, clip.Bottom, H / p + 1);
    for (int b = rowFirst; b <= rowLast; ++b) {
        for (int i = 1; i <= s; ++i) {
            // With spacing 1 the only line is at origin + b * p - 1, so with origin 3 and pitch 4
            // the lines lie at rows 2, 6, 10 and so on.
            const int y = oy + b * p - s - 1 + i;
            C->MoveTo(0, y);
            C->LineTo(W, y);
        }
    }
    const int ox = int(FloorMod(int64_t(FXPos) + FScrollPosX, p));
    const auto [colFirst, colLast] = pitches(ox, clip.Left, clip.Right, W / p + 1);
    for (int b = colFirst; b <= colLast; ++b) {
        for (int i = 1; i <= s; ++i) {
            const int x = ox + b * p - s - 1 + i;
            C->MoveTo(x, 0);
            C->LineTo(x, H);
        }
    }
}

void TRasterLab::PaintString(TCanvas* C, int64_t X0, int64_t Y0) {
    EnsureLayout();
    const int64_t W = Width(), H = Height(), p = Pitch();
    const bool gaps = FCharBlockMode == rdbmOn;
    // Paints the background colour over the pitch just before x, the gap ending a character cell,
    // so in rdbmOn characters stand as separate blocks; strips wholly outside the label are
    // skipped.
    auto gapBefore = [&](int64_t x) {
        if (x - p >= W || x - 1 <= 0) return;
        C->Pen()->SetColor(FColorLabBakG);
        C->Brush()->SetColor(FColorLabBakG);
        C->Rectangle(ClampToInt(x - p), 0, ClampToInt(x - 1), int(H));
    };
    // Character k covers [X0 + S[k], X0 + S[k + 1]); the first one drawn is the first whose
    // cell ends right of the left edge of what can be seen (the canvas's clip within the
    // label), the last one the last that starts left of its right edge.
    const TRect clip = IntersectRect(C->ClipRect(), TRect{0, 0, int(W), int(H)});
    if (clip.IsEmpty()) return;
    const std::vector<int64_t>& S = FAdvanceSum;
    const size_t n = FGlyphs.size();
    // First k whose cell ends right of the visible left edge: sums {0, 18, 36, 54}, X0 = -20 and
    // clip left 0 search for 20, find 36 and give k = 1, the cell covering -2..15.
    size_t k = size_t(std::upper_bound(S.begin() + 1, S.end(), clip.Left - X0) - (S.begin() + 1));
    // The gap before the first drawn character is cleared too; k can equal n when every cell ends
    // left of view, so the index is capped at n.
    if (gaps) gapBefore(X0 + S[std::min(k, n)]);
    // When no font row meets the clip vertically the loop still runs for the block gaps but draws
    // no dots.
    const bool rowsVisible = Y0 < clip.Bottom && Y0 + int64_t(FontRows()) * p > clip.Top;
    for (; k < n && X0 + S[k] < clip.Right; ++k) {
        if (rowsVisible) PaintChar(C, GlyphOf(FGlyphs[k]), X0 + S[k], Y0);
        if (gaps) gapBefore(X0 + S[k + 1]);
    }
}

void TRasterLab::PaintChar(TCanvas* C, const TGlyph& G, int64_t X, int64_t Y) {
    const int64_t p = Pitch();
    const int d = FDotSize;
    C->Pen()->SetColor(FColorDotOn);
    C->Brush()->SetColor(FColorDotOn);
    // Only the rows and columns that reach into what can be seen of the label.
    const TRect clip = IntersectRect(C->ClipRect(), TRect{0, 0, Width(), Height()});
    const int64_t L = clip.Left, T = clip.Top, W = clip.Right, H = clip.Bottom;
    // First row whose dot bottom Y + r * p + d lies below the clip top: pitch 4, dot 3, Y -10 and
    // top 0 give (0 + 10 - 3 + 4) / 4 = 2, the row at -2 that ends at 1.
    const int rowFrom = int(std::max<int64_t>(0, (T - Y - d + p) / p));
    // Last row starting above the clip bottom, capped at the font's rows; -1 when the text starts
    // at or below it, so no row is drawn.
    const int rowTo = int(std::min<int64_t>(FontRows() - 1, Y < H ? (H - 1 - Y) / p : -1));
    for (int r = rowFrom; r <= rowTo; ++r) {
        const uint32_t bits = G.Rows[r];
        if (bits == 0) continue;
        const int y = int(Y + r * p);
        for (int c = G.Left; c <= G.Right; ++c) {
            if (!(bits & (uint32_t{1} << c))) continue;
            // Column c is placed relative to the glyph's Left, so the first drawn column sits at X
            // in both spacing modes.
            const int64_t x = X + (c - G.Left) * p;
            if (x + d <= L || x >= W) continue;
            // Single-pixel dots are set directly; larger ones are filled squares of d pixels in
            // the lit colour.
            if (d == 1)
                C->SetPixels(int(x), y, FColorDotOn);
            else
                C->Rectangle(int(x), y, int(x) + d, y + d);
        }
    }
}

void TRasterLab::PaintFrame(TCanvas* C, int W, int H) {
    const TColor dark = FLines.FColBlackLine, shadow = FLines.FColGrayLine,
                 light = FLines.FColWhiteLine;
    auto path = [C](TColor Color, std::initializer_list<TPoint> Points) {
        C->Pen()->SetColor(Color);
        auto it = Points.begin();
        C->MoveTo(it->X, it->Y);
        for (++it; it != Points.end(); ++it) C->LineTo(it->X, it->Y);
    };
    // This rectangle stops one pixel short of the right and bottom edges, leaving them to the
    // other line drawn for the style.
    const std::initializer_list<TPoint> outer = {
        {0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}, {0, 0}};
    // Later paths cover earlier ones where they cross, so the order belongs to each look; ridge
    // and groove are the same two rectangles with light and shadow swapped, and any other style
    // draws no line.
    switch (FFrameStyle) {
        case fsSingle:
            path(shadow, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}});
            break;
        case fsSunken:
            path(dark, {{1, H - 3}, {1, 1}, {W - 2, 1}});
            path(light, {{2, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
            path(shadow, outer);
            break;
        case fsRaised:
            path(light, {{1, H - 3}, {1, 1}, {W - 2, 1}});
            path(dark, {{0, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
            path(shadow, outer);
            break;
        case fsRidge:
            path(shadow, {{1, 1}, {W - 1, 1}, {W - 1, H - 1}, {1, H - 1}, {1, 1}});
            path(light, outer);
            break;
        case fsGroove:
            path(light, {{1, 1}, {W - 1, 1}, {W - 1, H - 1}, {1, H - 1}, {1, 1}});
            path(shadow, outer);
            break;
        default:
            break;
    }
}

}  // namespace kovo
