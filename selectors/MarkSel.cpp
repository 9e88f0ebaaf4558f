// SPDX-License-Identifier: MIT
#include "foundation/kovocore.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "selectors/marksel.h"

namespace kovo {

namespace {

// The colours of a disabled selector: symbols, background, selection line and fill.
constexpr TColor DisabledMarks = 0x00808080;
constexpr TColor DisabledBackGnd = 0x00C0C0C0;
constexpr TColor DisabledSelFG = 0x00808080;
constexpr TColor DisabledSelBG = 0x00DEDEDE;

// Larger than any squared distance inside a control; a symbol must be closer to count.
constexpr double FarAway = 1e10;

// Sets the line colour and the fill colour together; each box and symbol below is drawn right
// after one such call.
void PenAndBrush(TCanvas* C, TColor Pen, TColor Brush) {
    C->Pen()->SetColor(Pen);
    C->Brush()->SetColor(Brush);
}

}  // namespace

TMarkSel::TMarkSel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Symbol 0 stays shown for good, because SetVis, ShowAllMarks and HideAllMarks only touch
    // 1..51. So NearestMark always has a shown symbol to return.
    FMarkVis.fill(true);
    SetBounds(Left(), Top(), 236, 178);
}

TMarkSel::~TMarkSel() = default;

// ---- properties ----

void TMarkSel::SetNrOfColumns(int Value) {
    // Counts outside 1..MaxGrid are dropped before they are stored, so UpdateGeometry never
    // divides by zero.
    if (Value < 1 || Value > MaxGrid || !Store(FNrCols, Value)) return;
    Paint();
}

void TMarkSel::SetNrOfRows(int Value) {
    if (Value < 1 || Value > MaxGrid || !Store(FNrRows, Value)) return;
    Paint();
}

void TMarkSel::SetSelected(int Value) {
    if (Value < -1 || Value >= MarkCount || !Store(FSelected, Value)) return;
    Paint();
}

void TMarkSel::SetColorBackGnd(TColor Value) {
    if (Store(FColorBG, Value)) Paint();
}

void TMarkSel::SetColorMarks(TColor Value) {
    if (Store(FColorFG, Value)) Paint();
}

void TMarkSel::SetColorSelBG(TColor Value) {
    if (Store(FColorSelBG, Value)) Paint();
}

void TMarkSel::SetColorSelFG(TColor Value) {
    if (Store(FColorSelFG, Value)) Paint();
}

void TMarkSel::SetColorHiLiteBG(TColor Value) {
    if (Store(FColorHiLite, Value)) Paint();
}

void TMarkSel::SetColorHiLiteSymbol(TColor Value) {
    if (Store(FColorHiSymb, Value)) Paint();
}

void TMarkSel::SetFrameStyle(TFrameStyle Value) {
    if (Store(FFrameStyle, Value)) Paint();
}

void TMarkSel::SetShowZeroAsCross(bool Value) {
    FZeroAsCross = Value;
    Invalidate();
}

void TMarkSel::SetSmooth(bool Value) {
    if (Store(FSmooth, Value)) Paint();
}

void TMarkSel::SetEnabled(bool Value) {
    FEnabled = Value;
    TGraphicControl::SetEnabled(Value);
    Invalidate();
}

bool TMarkSel::GetVis(int ix) const {
    // An index outside 0..51 falls back to symbol 0. Since symbol 0 is always shown, such an index
    // reads true.
    return FMarkVis[size_t(ix >= 0 && ix < MarkCount ? ix : 0)];
}

void TMarkSel::SetVis(int ix, bool Value) {
    if (ix < 1 || ix >= MarkCount) return;
    FMarkVis[size_t(ix)] = Value;
    Paint();
}

void TMarkSel::ShowAllMarks() {
    for (int i = 1; i < MarkCount; ++i) FMarkVis[size_t(i)] = true;
    Paint();
}

void TMarkSel::HideAllMarks() {
    for (int i = 1; i < MarkCount; ++i) FMarkVis[size_t(i)] = false;
    Paint();
}

// ---- geometry ----

void TMarkSel::UpdateGeometry() {
    // The cell size comes from the width and height less 4 pixels. For the default 236 x 178
    // control with 8 x 6 cells: w = 232 / 8 = 29 and h = 174 / 6 = 29, so both margins are 14.
    FMarkDistHorz = (Width() - 4) / FNrCols;
    FMarkDistVert = (Height() - 4) / FNrRows;
    FMarkMarginHorz = FMarkDistHorz / 2;
    FMarkMarginVert = FMarkDistVert / 2;
    int n = 0;
    for (int i = 0; i < MarkCount; ++i) {
        // Hidden symbols take no cell and keep whatever coordinates they had before, so the shown
        // ones close up. If symbol 3 is hidden, symbol 4 gets n = 3.
        if (!FMarkVis[size_t(i)]) continue;
        // With 29 x 29 cells and 8 columns, the shown symbol with n = 9 lands in column 1, row 1,
        // at (14 + 29, 14 + 29) = (43, 43).
        FMarkCoords[size_t(i)] = TPoint{FMarkMarginHorz + FMarkDistHorz * (n % FNrCols),
                                        FMarkMarginVert + FMarkDistVert * (n / FNrCols)};
        ++n;
    }
}

TPoint TMarkSel::MarkCoords(int Mark) const {
    return Mark >= 0 && Mark < MarkCount ? FMarkCoords[size_t(Mark)] : TPoint{};
}

int TMarkSel::NearestMark(int X, int Y) {
    UpdateGeometry();
    int best = 0;
    double bestDist = FarAway;
    // Squared distances are compared in double, which needs no square root and cannot overflow for
    // far-off pointers. The strict < keeps the lower symbol number when two distances are equal.
    for (int i = 0; i < MarkCount; ++i) {
        if (!FMarkVis[size_t(i)]) continue;
        const double dx = double(X) - FMarkCoords[size_t(i)].X;
        const double dy = double(Y) - FMarkCoords[size_t(i)].Y;
        const double d = dx * dx + dy * dy;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// ---- painting ----

void TMarkSel::DrawMark(TCanvas* C, int Mark) {
    // Symbol 0 is always shown and comes first in every loop, so it always gets n = 0 in the
    // top-left cell. That is why the cross uses fixed corners. With 29 x 29 cells it runs from
    // (4,4) to (30,30) and from (4,29) to (30,3).
    if (Mark == 0 && FZeroAsCross) {
        const int w = FMarkDistHorz, h = FMarkDistVert;
        C->MoveTo(4, 4);
        C->LineTo(w + 1, h + 1);
        C->MoveTo(4, h);
        C->LineTo(w + 1, 3);
        return;
    }
    const TPoint p = FMarkCoords[size_t(Mark)];
    DrawMarkOnCanvas(C, Mark, p.X + 2, p.Y + 2);
}

void TMarkSel::Paint() {
    // A hidden control is only painted at design time; a control with no area is never painted.
    if (!Visible() && !ComponentState().contains(csDesigning)) return;
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;
    // When disabled, fixed grey tones replace all four user colours for this paint only; the
    // stored colours stay as they were.
    const TColor marks = FEnabled ? FColorFG : DisabledMarks;
    const TColor back = FEnabled ? FColorBG : DisabledBackGnd;
    const TColor selFG = FEnabled ? FColorSelFG : DisabledSelFG;
    const TColor selBG = FEnabled ? FColorSelBG : DisabledSelBG;

    // The whole picture is built in an off-screen bitmap and copied to the control in one Draw
    // call at the end.
    TBitmap picture(W, H);
    TCanvas* c = picture.Canvas();
    c->SetSmooth(FSmooth);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
    PenAndBrush(c, back, back);
    // The background fill also wipes any hover highlight left on screen.
    c->Rectangle(0, 0, W, H);
    c->Pen()->SetColor(marks);

    UpdateGeometry();
    const int mw = FMarkMarginHorz, mh = FMarkMarginVert;
    for (int i = 0; i < MarkCount; ++i) {
        if (!FMarkVis[size_t(i)]) continue;
        const TPoint p = FMarkCoords[size_t(i)];
        // Only the selected symbol gets a box. Every other symbol resets the colours, so the box
        // colours never carry over to the next symbol.
        if (i == FSelected) {
            PenAndBrush(c, selFG, selBG);
            // The box spans one cell around the symbol's drawn centre. For symbol 0 with margins
            // of 14 it runs from (3,3) to (31,31).
            c->Rectangle(p.X - mw + 3, p.Y - mh + 3, p.X + mw + 3, p.Y + mh + 3);
        } else {
            PenAndBrush(c, marks, back);
        }
        DrawMark(c, i);
    }
    DrawFrame(c, FFrameStyle, 0, 0, W - 1, H - 1, 0x00FFFFFF, 0x00C0C0C0, 0x00808080, 0x00000000,
              marks);
    Canvas()->Draw(0, 0, &picture);
    // The repaint has wiped the highlight, so no symbol counts as highlighted until the next
    // HiLite.
    FLastHiLite = -1;
    if (OnPaint) OnPaint(this);
}

void TMarkSel::HiLite(int Mark) {
    TCanvas* c = Canvas();
    // HiLite draws straight on the control's own canvas, so the canvas's smooth setting is saved
    // here and restored at the end.
    const bool wasSmooth = c->Smooth();
    c->SetSmooth(FSmooth);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
    const int mw = FMarkMarginHorz, mh = FMarkMarginVert;
    const int last = FLastHiLite;
    // A highlight is only undone when one is still on screen: FLastHiLite is -1 after a paint, and
    // a symbol hidden since then has no cell.
    if (last >= 0 && last < MarkCount && FMarkVis[size_t(last)]) {
        const TPoint p = FMarkCoords[size_t(last)];
        const bool sel = last == FSelected;
        if (sel)
            PenAndBrush(c, FColorSelFG, FColorSelBG);
        else
            PenAndBrush(c, FColorBG, FColorBG);
        // The old cell is redrawn as Paint leaves it: the selection box for the selected symbol,
        // plain background otherwise, then the symbol in its normal colour.
        c->Rectangle(p.X - mw + 3, p.Y - mh + 3, p.X + mw + 3, p.Y + mh + 3);
        c->Pen()->SetColor(sel ? FColorSelFG : FColorFG);
        DrawMark(c, last);
    }
    const TPoint p = FMarkCoords[size_t(Mark)];
    PenAndBrush(c, FColorHiLite, FColorHiLite);
    // The highlight box sits one pixel inside the selection box on every side, from (4,4) to
    // (30,30) for symbol 0 with margins of 14.
    c->Rectangle(p.X - mw + 4, p.Y - mh + 4, p.X + mw + 2, p.Y + mh + 2);
    c->Pen()->SetColor(FColorHiSymb);
    DrawMark(c, Mark);
    FLastHiLite = Mark;
    c->SetSmooth(wasSmooth);
}

// ---- input ----

void TMarkSel::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    const int s = NearestMark(X, Y);
    // HiLite is only called when the nearest symbol changes. Because a paint resets FLastHiLite to
    // -1, the first move after a paint always highlights again.
    if (s != FLastHiLite) HiLite(s);
}

void TMarkSel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) Choose(X, Y, false);
}

void TMarkSel::WMLButtonDblClk(TMessage& Message) {
    TGraphicControl::WMLButtonDblClk(Message);
    Choose(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam), true);
}

void TMarkSel::Choose(int X, int Y, bool Double) {
    // A position of (-1, -1) chooses nothing.
    if (X == -1 && Y == -1) return;
    const int s = NearestMark(X, Y);
    // The field is set directly rather than through SetSelected, so the event handler already sees
    // the new selection and only the single Paint below follows.
    FSelected = s;
    const TMarkClickEvent& event = Double ? OnMarkDblClick : OnMarkClick;
    if (event) event(this, X, Y, s);
    Paint();
    // Paint has just wiped the highlight, so it is put back on the chosen symbol, which is under
    // the pointer.
    HiLite(s);
}

}  // namespace kovo
