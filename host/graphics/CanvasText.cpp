// SPDX-License-Identifier: MIT
// The canvas's text: measuring, TextOut, TextRect and DrawText, drawn by the text renderer.
#include <algorithm>
#include <climits>
#include <cmath>

#include "host/graphics/Canvas.h"
#include "host/graphics/raster/CanvasPainter.h"
#include "host/graphics/text/TextRender.h"

namespace kovo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A surface coordinate for the text renderer, which takes int: anything beyond this range
// is far outside every surface anyway.
int ToRenderCoord(i64 V) {
    // A quarter of the int range is used, so coordinates far off the surface become about plus or
    // minus 536 million rather than wrapping when narrowed to int.
    return int(std::clamp<i64>(V, INT_MIN / 4, INT_MAX / 4));
}

}  // namespace

// TextWidth, TextHeight and TextExtent each make one MeasureText call with the current font: cx is
// the width and cy the height.
int TCanvas::TextWidth(const std::string& Text) {
    return MeasureText(*FFont, Text).cx;
}

int TCanvas::TextHeight(const std::string& Text) {
    return MeasureText(*FFont, Text).cy;
}

TSize TCanvas::TextExtent(const std::string& Text) {
    return MeasureText(*FFont, Text);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    Record("TextOut", {X, Y}, Text);
    TCanvasPainter p(*this);
    // The pen goes to X plus the text width, and Y does not change. The width is capped at
    // INT32_MAX before the addition, and the sum is clamped to int, so a huge width leaves the pen
    // at INT_MAX. For example, X=100 and width 50 give a pen of (150, Y).
    auto movePen = [&](i64 width) {
        FPenPos = {int(std::clamp<i64>(i64(X) + std::min<i64>(width, INT32_MAX), INT_MIN, INT_MAX)),
                   Y};
    };
    // Orientation is in tenths of a degree, as the division by 1800 below shows. Any whole
    // multiple of 3600, including -3600, counts as unturned.
    const bool unturned = FFont->Orientation() % 3600 == 0;
    // RenderText returns the width it drew, so this path moves the pen without a separate
    // MeasureText call.
    if (p.Ready() && !p.BrushVisible() && unturned) {
        // Transparent text is measured by the same pass that draws it.
        Changing();
        movePen(RenderText(p.Surface(), p.Clip(), ToRenderCoord(p.ToSurfaceX(X)),
                           ToRenderCoord(p.ToSurfaceY(Y)), *FFont, Text, FFont->Color()));
        Changed();  // the pen has moved by then, as after the measured path
        return;
    }
    // The pen is moved before the Ready check, so it advances even when nothing is drawn.
    const TSize extent = MeasureText(*FFont, Text);
    movePen(extent.cx);
    if (!p.Ready()) return;
    Changing();
    const i64 sx = p.ToSurfaceX(X), sy = p.ToSurfaceY(Y);
    if (p.BrushVisible() && extent.cx > 0 && extent.cy > 0) {
        // The orientation is brought into 0..3599 so that negative values work. For example, -900
        // gives ((-900)+3600)%3600 = 2700.
        const int turn = ((FFont->Orientation() % 3600) + 3600) % 3600;
        if (turn == 0) {
            const TRect& clip = p.Clip();
            // Rows are limited to the clip vertically, and clip.Bottom is exclusive. Each span
            // covers the full measured width of the text.
            const i64 yFrom = std::max<i64>(sy, clip.Top);
            const i64 yTo = std::min<i64>(sy + extent.cy - 1, clip.Bottom - 1);
            for (i64 row = yFrom; row <= yTo; ++row)
                p.BrushSpan(row, sx, sx + extent.cx - 1, pmCopy);
        } else {
            // The turned cell, turned about its top-left corner as the text is.
            const double a = turn * kPi / 1800.0, c = std::cos(a), s = std::sin(a);
            std::vector<std::pair<i64, i64>> cell;
            // The corners run top-left, top-right, bottom-right, bottom-left, so the polygon's
            // outline is traced in order.
            for (int corner = 0; corner < 4; ++corner) {
                const double dx = (corner == 1 || corner == 2) ? extent.cx : 0;
                const double dy = (corner >= 2) ? extent.cy : 0;
                cell.emplace_back(i64(std::llround(double(sx) + dx * c + dy * s)),
                                  i64(std::llround(double(sy) - dx * s + dy * c)));
            }
            p.BrushPolygon(cell, pmCopy);
        }
    }
    // The text is drawn after the background so that the glyphs land on top of it.
    RenderText(p.Surface(), p.Clip(), ToRenderCoord(sx), ToRenderCoord(sy), *FFont, Text,
               FFont->Color());
    Changed();
}

// The background fills R as clipped to the surface, and the text is clipped to that same area. The
// text origin X,Y is independent of R, and the pen does not move.
void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    Record("TextRect", {R.Left, R.Top, R.Right, R.Bottom, X, Y}, Text);
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    const TRect& clip = p.Clip();
    const i64 l = std::max<i64>(p.ToSurfaceX(R.Left), clip.Left);
    const i64 t = std::max<i64>(p.ToSurfaceY(R.Top), clip.Top);
    const i64 rr = std::min<i64>(p.ToSurfaceX(R.Right), clip.Right);
    const i64 b = std::min<i64>(p.ToSurfaceY(R.Bottom), clip.Bottom);
    // An empty or inverted intersection returns before Changing, so no change is signalled.
    if (l >= rr || t >= b) return;
    Changing();
    if (p.BrushVisible())
        for (i64 row = t; row < b; ++row) p.BrushSpan(row, l, rr - 1, pmCopy);
    // After the check above, each edge lies within the clip's own int edges, so narrowing to int
    // keeps its value.
    const TRect textClip{int(l), int(t), int(rr), int(b)};
    RenderText(p.Surface(), textClip, ToRenderCoord(p.ToSurfaceX(X)),
               ToRenderCoord(p.ToSurfaceY(Y)), *FFont, Text, FFont->Color());
    Changed();
}

// A null Dc returns 0. Otherwise the result is the height of the laid-out lines, whether or not
// they are drawn.
int DrawText(HDC Dc, const std::string& Text, TRect& R, uint32_t Flags) {
    if (Dc == nullptr) return 0;
    TCanvas& canvas = *Dc;
    canvas.Record("DrawText", {R.Left, R.Top, R.Right, R.Bottom, int(Flags)}, Text);
    const TFont& font = *canvas.FFont;
    auto width = [&](const std::string& s) { return MeasureText(font, s).cx; };
    // Every line is given the height measured for an empty string, whatever its content.
    const int lineHeight = MeasureText(font, "").cy;

    // Lay out the lines.
    std::vector<std::string> paragraphs;
    if (Flags & DT_SINGLELINE) {
        std::string line;
        // CR and LF are dropped, not replaced, so "a\r\nb" becomes "ab".
        for (char ch : Text)
            if (ch != '\r' && ch != '\n') line += ch;
        paragraphs.push_back(line);
    } else {
        // The text is split at LF and a trailing CR is removed. A final newline yields an empty
        // last paragraph ("a\n" becomes "a" and ""), and empty Text yields one empty line.
        size_t start = 0;
        while (true) {
            size_t nl = Text.find('\n', start);
            std::string line = Text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            paragraphs.push_back(line);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    std::vector<std::string> lines;
    const int boxWidth = R.Width();
    for (const std::string& para : paragraphs) {
        // A paragraph is kept whole unless word break is on, single-line is off, and the paragraph
        // is wider than the box.
        if (!(Flags & DT_WORDBREAK) || (Flags & DT_SINGLELINE) || width(para) <= boxWidth) {
            lines.push_back(para);
            continue;
        }
        // Greedy word wrap at blanks; a word wider than the box stays whole on its line.
        // Text widths are sums of advances, so a line's width grows word by word.
        const int blank = width(" ");
        std::string current;
        int currentWidth = 0;
        size_t i = 0;
        while (i < para.size()) {
            size_t wordEnd = para.find(' ', i);
            if (wordEnd == std::string::npos) wordEnd = para.size();
            const std::string word = para.substr(i, wordEnd - i);
            const int wordWidth = width(word);
            // Example: with a box of 100, a blank of 5 and words of 40, 40 and 30, the first two
            // fit at 85. Adding the third needs 85+5+30=120, which is too wide, so it starts a new
            // line.
            if (!current.empty() && currentWidth + blank + wordWidth > boxWidth) {
                lines.push_back(current);
                current = word;
                currentWidth = wordWidth;
            } else if (current.empty()) {
                current = word;
                currentWidth = wordWidth;
            } else {
                current += " " + word;
                currentWidth += blank + wordWidth;
            }
            i = wordEnd;
            while (i < para.size() && para[i] == ' ') ++i;
        }
        lines.push_back(current);
    }
    if (Flags & DT_END_ELLIPSIS) {
        // Example: with a box of 50 and "..." measuring 12, room is 38. Code points are kept while
        // the sum of their individual widths stays at or under 38.
        const int room = boxWidth - width("...");
        for (std::string& line : lines) {
            if (width(line) <= boxWidth) continue;
            // Keep the longest run of whole code points that leaves room for the dots.
            size_t keep = 0, at = 0;
            int used = 0;
            while (at < line.size()) {
                size_t next = at + 1;
                // UTF-8 continuation bytes (10xxxxxx) stay with their lead byte, so a code point
                // is never split.
                while (next < line.size() &&
                       (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
                    ++next;
                used += width(line.substr(at, next - at));
                if (used > room) break;
                keep = at = next;
            }
            line.erase(keep);
            line += "...";
        }
    }
    // Example: 3 lines with a line height of 16 give 48.
    const int height = int(lines.size()) * lineHeight;
    // With DT_CALCRECT, R is resized to fit the text and nothing is drawn. Under word break, the
    // width never shrinks below the box width.
    if (Flags & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, width(line));
        if ((Flags & DT_WORDBREAK) && !(Flags & DT_SINGLELINE)) widest = std::max(widest, boxWidth);
        R.Right = R.Left + widest;
        R.Bottom = R.Top + height;
        return height;
    }

    TCanvasPainter p(canvas);
    if (!p.Ready()) return height;
    TRect clip = p.Clip();
    // Unless DT_NOCLIP is set, drawing is limited to R in surface coordinates as well. An empty
    // intersection returns the height without calling Changing.
    if (!(Flags & DT_NOCLIP)) {
        const TRect box{ToRenderCoord(p.ToSurfaceX(R.Left)), ToRenderCoord(p.ToSurfaceY(R.Top)),
                        ToRenderCoord(p.ToSurfaceX(R.Right)),
                        ToRenderCoord(p.ToSurfaceY(R.Bottom))};
        clip = IntersectRect(clip, box);
        if (clip.IsEmpty()) return height;
    }
    canvas.Changing();
    i64 y = R.Top;
    // Vertical alignment applies only to single-line text; multi-line text starts at R.Top.
    // Example: with R 40 high and a line height of 16, DT_VCENTER gives y = Top+12.
    if (Flags & DT_SINGLELINE) {
        if (Flags & DT_VCENTER)
            y = R.Top + (i64(R.Height()) - lineHeight) / 2;
        else if (Flags & DT_BOTTOM)
            y = i64(R.Bottom) - lineHeight;
    }
    for (const std::string& line : lines) {
        const int w = width(line);
        i64 x = R.Left;
        // DT_CENTER is checked before DT_RIGHT. A line wider than the box starts left of R.Left: a
        // width of 120 in a box of 100 centres at Left-10.
        if (Flags & DT_CENTER)
            x = R.Left + (i64(boxWidth) - w) / 2;
        else if (Flags & DT_RIGHT)
            x = i64(R.Right) - w;
        const i64 sx = p.ToSurfaceX(x), sy = p.ToSurfaceY(y);
        // Each line's background covers only its own width and line height, clipped to the clip on
        // both axes.
        if (p.BrushVisible() && w > 0) {
            const i64 yFrom = std::max<i64>(sy, clip.Top);
            const i64 yTo = std::min<i64>(sy + lineHeight - 1, clip.Bottom - 1);
            const i64 x0 = std::max<i64>(sx, clip.Left);
            const i64 x1 = std::min<i64>(sx + w - 1, clip.Right - 1);
            for (i64 row = yFrom; row <= yTo; ++row) p.BrushSpan(row, x0, x1, pmCopy);
        }
        RenderText(p.Surface(), clip, ToRenderCoord(sx), ToRenderCoord(sy), font, line,
                   font.Color());
        // Lines are stacked directly below one another, one line height apart.
        y += lineHeight;
    }
    canvas.Changed();
    return height;
}

}  // namespace kovo
