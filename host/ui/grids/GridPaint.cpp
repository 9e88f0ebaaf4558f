// SPDX-License-Identifier: MIT
// The grid's painting: the border and scroll bars outside the client area, then, inside it,
// the grid lines, the visible cells (fixed ones first) through DrawCell, the area beyond the
// last cells, and the line that shows a column being sized or moved.
#include <algorithm>
#include <vector>

#include "host/ui/controls/Edit.h"
#include "host/ui/grids/Grid.h"
#include "host/ui/grids/InplaceEdit.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// One visible cell along an axis: its index, client start and size.
struct TSpanCell {
    int Index;
    int Start;
    int Size;
};

}  // namespace

void TCustomGrid::PaintWindow(TCanvas* ACanvas) {
    EnsureLayout();
    // The border and bars are painted outside the clip; the cells are then confined to FPaintClip.
    PaintBorderAndBars(ACanvas);
    SetClientPaintClip(FPaintClip);
    try {
        Paint();
    } catch (...) {
        // The clip is cleared on the error path too, so a throwing Paint or DrawCell does not
        // leave later painting clipped.
        SetClientPaintClip({});
        throw;
    }
    SetClientPaintClip({});
}

void TCustomGrid::PaintBorderAndBars(TCanvas* C) {
    int b = BorderWidth();
    if (b > 0) DrawSunkenEdge(C, TRect{0, 0, Width(), Height()});
    FVertScroll.Paint(C);
    FHorzScroll.Paint(C);
    // The square between the two bars belongs to neither bar, so it is filled only when both are
    // shown.
    if (FShowVert && FShowHorz)
        FillSolid(C, Bounds(b + FClientW, b + FClientH, ScrollBarSize, ScrollBarSize), clBtnFace);
}

void TCustomGrid::Paint() {
    TCanvas* C = Canvas();
    TRect clip = C->ClipRect();
    // An empty clip means nothing needs repainting.
    if (clip.IsEmpty()) return;
    TDrawInfo d = CalcDrawInfo();
    C->SetFont(Font());
    const TAxisInfo& H = d.Horz;
    const TAxisInfo& V = d.Vert;
    // The fixed bands are capped at the client extent, so fixed cells wider than the view do not
    // push the body rectangles outside it.
    int hf = std::min(H.FixedBoundary, H.Extent), vf = std::min(V.FixedBoundary, V.Extent);
    TRect fixedCorner{0, 0, hf, vf};
    TRect fixedTop{hf, 0, H.GridBoundary, vf};
    TRect fixedLeft{0, vf, hf, V.GridBoundary};
    TRect body{hf, vf, H.GridBoundary, V.GridBoundary};

    if (H.Line > 0 || V.Line > 0) {
        // Silver lines would vanish on a silver background, so gray is used in that case.
        TColor lineColor = ColorToRGB(Color()) == clSilver ? clGray : clSilver;
        bool fh = FOptions.contains(goFixedHorzLine), fv = FOptions.contains(goFixedVertLine);
        // Enabled lines in the fixed areas are black; disabled ones take the fixed colour.
        DrawLines(d, fh, fv, 0, 0, fixedCorner, clBlack, FFixedColor);
        DrawLines(d, fh, fv, H.First, 0, fixedTop, clBlack, FFixedColor);
        DrawLines(d, fh, fv, 0, V.First, fixedLeft, clBlack, FFixedColor);
        DrawLines(d, FOptions.contains(goHorzLine), FOptions.contains(goVertLine), H.First, V.First,
                  body, lineColor, Color());
    }
    // The fixed cells come first, then the body. A scrolled axis starts at H.First or V.First and
    // a fixed axis at 0.
    DrawCells(d, 0, FFixedCols, 0, FFixedRows, fixedCorner, FFixedColor, {gdFixed}, clip);
    DrawCells(d, H.First, ColCount(), 0, FFixedRows, fixedTop, FFixedColor, {gdFixed}, clip);
    DrawCells(d, 0, FFixedCols, V.First, RowCount(), fixedLeft, FFixedColor, {gdFixed}, clip);
    DrawCells(d, H.First, ColCount(), V.First, RowCount(), body, Color(), {}, clip);

    // The space right of and below the last cells takes the background colour.
    FillSolid(C, TRect{H.GridBoundary, 0, H.Extent, V.GridBoundary}, Color());
    FillSolid(C, TRect{0, V.GridBoundary, H.Extent, V.Extent}, Color());
    // The drag line is drawn last, so it lies over the cells.
    DrawDragLine(d);
}

void TCustomGrid::DrawLines(const TDrawInfo& D, bool DoHorz, bool DoVert, int FirstCol,
                            int FirstRow, const TRect& Area, TColor OnColor, TColor OffColor) {
    if (Area.IsEmpty()) return;
    TCanvas* C = Canvas();
    // An area that starts at column 0 on its left edge is a fixed band, and only the fixed columns
    // are lined; otherwise lines run until the area's right edge or the last column.
    bool fixedCols = FirstCol == 0 && FFixedCols > 0 && Area.Left == 0;
    bool fixedRows = FirstRow == 0 && FFixedRows > 0 && Area.Top == 0;
    int endCol = fixedCols ? FFixedCols : ColCount();
    int endRow = fixedRows ? FFixedRows : RowCount();
    // Lines after each column, across the area; then after each row, along it. A line whose
    // option is off is painted in the area's colour, so no gap is left unpainted.
    if (D.Horz.Line > 0) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(DoVert ? OnColor : OffColor);
        int x = Area.Left;
        for (int col = FirstCol; col < endCol && x < Area.Right; ++col) {
            // Each line follows its cell: widths of 64 with a 1-pixel line from x 0 give lines at
            // 64 and 129.
            x += FColAxis.Size(col);
            C->FillRect(IntersectRect(TRect{x, Area.Top, x + D.Horz.Line, Area.Bottom}, Area));
            x += D.Horz.Line;
        }
    }
    if (D.Vert.Line > 0) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(DoHorz ? OnColor : OffColor);
        int y = Area.Top;
        for (int row = FirstRow; row < endRow && y < Area.Bottom; ++row) {
            y += FRowAxis.Size(row);
            C->FillRect(IntersectRect(TRect{Area.Left, y, Area.Right, y + D.Vert.Line}, Area));
            y += D.Vert.Line;
        }
    }
}

void TCustomGrid::DrawCells(const TDrawInfo& D, int FirstCol, int EndCol, int FirstRow, int EndRow,
                            const TRect& Area, TColor AColor, TGridDrawState AState,
                            const TRect& Clip) {
    if (Area.IsEmpty()) return;
    TCanvas* C = Canvas();
    // The columns of the area once, then row by row.
    std::vector<TSpanCell> cols;
    // The column spans are worked out once here and reused for every row.
    for (int col = FirstCol, x = Area.Left; col < EndCol && x < Area.Right; ++col) {
        int w = FColAxis.Size(col);
        cols.push_back(TSpanCell{col, x, w});
        x += w + D.Horz.Line;
    }
    TGridRect sel = Selection();
    bool active = IsActiveControl();
    bool designing = ComponentState().contains(csDesigning);
    bool editorShown = FInplaceEdit && FInplaceEdit->Visible() && FInplaceCol >= 0;
    bool fixedEdges = FOptions.contains(goFixedVertLine) || FOptions.contains(goFixedHorzLine);
    for (int row = FirstRow, y = Area.Top; row < EndRow && y < Area.Bottom; ++row) {
        int h = FRowAxis.Size(row);
        int bottom = y + h;
        // Rows of zero height or outside the clip are skipped, but they still advance y by the
        // line width.
        if (h > 0 && bottom > Clip.Top && y < Clip.Bottom) {
            for (const TSpanCell& c : cols) {
                TRect where{c.Start, y, c.Start + c.Size, bottom};
                if (c.Size <= 0 || where.Right <= Clip.Left || where.Left >= Clip.Right) continue;
                TGridDrawState state = AState;
                if (active && row == FCurrent.Y && c.Index == FCurrent.X) state.Include(gdFocused);
                if (PointInGridRect(c.Index, row, sel)) state.Include(gdSelected);
                if (c.Index == FHotCell.X && row == FHotCell.Y) state.Include(gdHotTrack);
                // The editor covers its cell.
                if (editorShown && c.Index == FInplaceCol && row == FInplaceRow) continue;
                if (FDefaultDrawing || designing) {
                    C->SetFont(Font());
                    // A selected cell gets the highlight colours, unless it is the focused cell
                    // and neither goDrawFocusSelected nor goRowSelect is set; that cell keeps the
                    // area colour and gets the focus rectangle instead.
                    if (state.contains(gdSelected) &&
                        (!state.contains(gdFocused) ||
                         !(FOptions & TGridOptions{goDrawFocusSelected, goRowSelect}).empty())) {
                        C->Brush()->SetColor(clHighlight);
                        C->Font()->SetColor(clHighlightText);
                    } else {
                        C->Brush()->SetColor(AColor);
                    }
                    C->Brush()->SetStyle(bsSolid);
                    C->FillRect(where);
                }
                // DrawCell always runs; with default drawing off, outside design time, the
                // background is left to it.
                DrawCell(c.Index, row, where, state);
                if (FDefaultDrawing && state.contains(gdFixed) && fixedEdges)
                    DrawFixedEdge(where, D);
                // There is no focus rectangle at design time, in row-select mode, or with both
                // goEditing and goAlwaysShowEditor set.
                if (FDefaultDrawing && !designing && state.contains(gdFocused) &&
                    (FOptions & TGridOptions{goEditing, goAlwaysShowEditor}) !=
                        TGridOptions{goEditing, goAlwaysShowEditor} &&
                    !FOptions.contains(goRowSelect))
                    DrawFocusRect(C, where);
            }
        }
        y = bottom + D.Vert.Line;
    }
}

void TCustomGrid::DrawFixedEdge(TRect R, const TDrawInfo& D) {
    TCanvas* C = Canvas();
    bool vert = FOptions.contains(goFixedVertLine), horz = FOptions.contains(goFixedHorzLine);
    // Without its own line on one side, the edge reaches over the line's place there.
    if (!vert)
        R.Right += D.Horz.Line;
    else if (!horz)
        R.Bottom += D.Vert.Line;
    // After the widening, a cell that is still narrower or shorter than 1 pixel gets no edge.
    if (R.Width() < 1 || R.Height() < 1) return;
    // Highlight goes along the top and left, shadow along the bottom and right; the highlight
    // stops one pixel short, so the shadow owns the corners.
    if (horz) FillSolid(C, TRect{R.Left, R.Top, R.Right - 1, R.Top + 1}, clBtnHighlight);
    if (vert) FillSolid(C, TRect{R.Left, R.Top, R.Left + 1, R.Bottom - 1}, clBtnHighlight);
    if (horz) FillSolid(C, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnShadow);
    if (vert) FillSolid(C, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, clBtnShadow);
}

void TCustomGrid::DrawDragLine(const TDrawInfo& D) {
    TCanvas* C = Canvas();
    TRect line;
    switch (FGridState) {
        case gsColSizing:
            line = TRect{FSizingPos, 0, FSizingPos + 1, D.Vert.Extent};
            break;
        case gsRowSizing:
            line = TRect{0, FSizingPos, D.Horz.Extent, FSizingPos + 1};
            break;
        case gsColMoving:
        case gsRowMoving: {
            // Nothing is shown while the target is still the cell being moved.
            if (FMovePos < 0 || FMovePos == FMoveIndex) return;
            bool cols = FGridState == gsColMoving;
            const TAxisInfo& a = cols ? D.Horz : D.Vert;
            // The moved column lands after the target when it moves forward, else before it.
            int start = 0, end = 0;
            // If Span gives no extent for the target, no line is drawn.
            if (!a.Span(FMovePos, FMovePos, start, end)) return;
            int at = FMovePos > FMoveIndex ? end : start - a.Line;
            // The band is three pixels wide, centred on the chosen line.
            line = cols ? TRect{at - 1, 0, at + 2, D.Vert.GridBoundary}
                        : TRect{0, at - 1, D.Horz.GridBoundary, at + 2};
            break;
        }
        default:
            return;
    }
    // With a clear pen the brush fills the whole box in the pen's mode: the band is inverted.
    C->Pen()->SetStyle(psClear);
    C->Pen()->SetMode(pmNot);
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Rectangle(line);
    // Mode and style are restored afterward, so later drawing on the canvas is not inverted.
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
}

}  // namespace kovo
