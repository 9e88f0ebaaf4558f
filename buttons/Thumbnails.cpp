// SPDX-License-Identifier: MIT
#include "buttons/Thumbnails.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/SysUtils.h"

namespace kovo {

namespace {

// Clears the re-entry flag however a paint ends.
class TWorkingScope {
  public:
    // The flag is set here and cleared in the destructor, which also runs when an exception
    // unwinds a paint. Copying is deleted so that only one scope ever clears the flag.
    explicit TWorkingScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TWorkingScope() { FFlag = false; }
    TWorkingScope(const TWorkingScope&) = delete;
    TWorkingScope& operator=(const TWorkingScope&) = delete;

  private:
    bool& FFlag;
};

void SolidTools(TCanvas* C, TColor Color) {
    // Pen and brush get the same solid colour at width 1, so a Rectangle drawn with them is filled
    // and outlined in that one colour.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(Color);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
}

// The bevel colours of every frame the strip draws.
void FixedFrame(TCanvas* C, TFrameStyle Style, int L, int T, int R, int B) {
    DrawFrame(C, Style, L, T, R, B, clWhite, clSilver, clGray, clBlack, clBlack);
}

}  // namespace

TThumbnails::TThumbnails(TComponent* AOwner)
    : TGraphicControl(AOwner), FSelectedSlide(std::make_unique<TBitFld>()) {
    // One bit per ID, with ID n at bit n - FMin; the default range 1..100 gives 100 bits.
    FSelectedSlide->SetSize(FMax - FMin + 1);
    SetBounds(Left(), Top(), 260, 400);
}

TThumbnails::~TThumbnails() = default;

// ---- properties ----

void TThumbnails::SetFrameStyle(TFrameStyle Value) {
    // Each setter repaints only when the stored value changes, so setting the current value costs
    // no paint.
    if (Store(FFrameStyle, Value)) Paint();
}
void TThumbnails::SetOuterFrameStyle(TFrameStyle Value) {
    if (Store(FOuterFrameStyle, Value)) Paint();
}
void TThumbnails::SetInnerFrameStyle(TFrameStyle Value) {
    if (Store(FInnerFrameStyle, Value)) Paint();
}
void TThumbnails::SetColorBackGnd(TColor Value) {
    if (Store(FColorBG, Value)) Paint();
}
void TThumbnails::SetColorCover(TColor Value) {
    if (Store(FColorCover, Value)) Paint();
}
void TThumbnails::SetColorSelected(TColor Value) {
    if (Store(FColorSelected, Value)) Paint();
}
void TThumbnails::SetColorFocus(TColor Value) {
    if (Store(FColorHilite, Value)) Paint();
}
void TThumbnails::SetColorMark(TColor Value) {
    if (Store(FMarkColor, Value)) Paint();
}
void TThumbnails::SetColorScheme(TColorScheme Value) {
    // The scheme lives in FLines, which reports whether it changed.
    if (FLines.SetColorScheme(Value)) Paint();
}

// Clamps Value to the range and finds c, the first ID of the row holding it; the column's share of
// a row becomes the fraction. Example with 3 per row, Value 5: Trunc(4) / 3 is 1, so c is 4 and
// the result is 4 + 1/3. The top row then starts at 4, scrolled up a third. The row length is
// taken as at least 1, so this never divides by zero.
double TThumbnails::Normalised(double Value) const {
    const double x = std::clamp(Value, double(FMin), double(FMax));
    const int n = std::max(FNumSldX, 1);
    const int64_t c = int64_t(n) * (Trunc(x - 1) / n) + 1;
    return double(c) + (x - double(c)) / n;
}

void TThumbnails::SetFirstThumbIdx(double Value) {
    if (std::isnan(Value)) return;  // no position at all: the strip stays where it is
    if (Store(FFirstThumbIx, Normalised(Value))) Paint();
}

void TThumbnails::Rerange(int NewMin, int NewMax) {
    const int size = NewMax - NewMin + 1;
    // With Min unchanged, every ID keeps its bit index, so resizing is enough.
    if (NewMin == FMin) {
        FSelectedSlide->SetSize(size);
        return;
    }
    // Otherwise a new set is built and only the IDs in both ranges are copied, each shifted by the
    // change of Min. Example: going from 1..100 to 5..100 moves ID 7 from bit 6 to bit 2.
    auto flags = std::make_unique<TBitFld>();
    flags->SetSize(size);
    for (int id = std::max(NewMin, FMin); id <= std::min(NewMax, FMax); ++id)
        if (FSelectedSlide->GetBit(id - FMin)) flags->SetBit(id - NewMin, true);
    FSelectedSlide = std::move(flags);
}

void TThumbnails::SetMin(int Value) {
    Value = std::clamp(Value, 1, FMax);
    if (Value == FMin) return;
    // Rerange reads the old FMin, so it must run before FMin is replaced.
    Rerange(Value, FMax);
    FMin = Value;
    // The position is moved only when it fell below the new Min; Normalised clamps it up to Min
    // and aligns it to the row.
    if (FFirstThumbIx < FMin) FFirstThumbIx = Normalised(FFirstThumbIx);
    Paint();
}

void TThumbnails::SetMax(int Value) {
    // At least FMin and at least 1, so Min never exceeds Max.
    Value = std::max({Value, 1, FMin});
    if (Value == FMax) return;
    Rerange(FMin, Value);
    FMax = Value;
    // A position of FMax + 1 or more has an integer part past the new Max; Normalised clamps it
    // back.
    if (FFirstThumbIx >= FMax + 1) FFirstThumbIx = Normalised(FFirstThumbIx);
    Paint();
}

void TThumbnails::SetSlideSize(int Value) {
    // The lower bound of 50 comes first and the width caps it, so on a control narrower than 50
    // pixels the size equals the width, which can be 0.
    Value = std::min(std::max(Value, 50), Width());
    if (Store(FThumbBaseSize, Value)) Paint();
}

void TThumbnails::SetSlideDistance(int Value) {
    if (Store(FSLideDist, std::clamp(Value, 0, 100))) Paint();
}

void TThumbnails::SetSlideMargin(int Value) {
    if (Store(FSlideMargin, std::clamp(Value, 0, 100))) Paint();
}

void TThumbnails::SetAntiAlias(bool Value) {
    // There is no change check, so every call repaints.
    FAntiAlias = Value;
    Paint();
}

void TThumbnails::SetSlideSelectMode(TSlideSelectMode Value) {
    // Setting the same mode does nothing. A new mode drops the Shift anchor and clears the
    // selection, and that clear repaints.
    if (!Store(FSelectMode, Value)) return;
    FLastClickedSlide = 0;
    ResetAllSelections();
}

void TThumbnails::SetFocusLinewidth(int Value) {
    if (Store(FHiliteThickness, std::clamp(Value, 0, 10))) Paint();
}

// ---- selection ----

bool TThumbnails::GetSelectedSlide(int sldnum) const {
    return FSelectedSlide->GetBit(sldnum - FMin);
}

void TThumbnails::SetSelectedSlide(int sldnum, bool value) {
    FSelectedSlide->SetBit(sldnum - FMin, value);
    Paint();
}

void TThumbnails::ResetAllSelections() {
    FSelectedSlide->Clear();
    Paint();
}

int TThumbnails::FirstSelectedSlide() const {
    const int first = FSelectedSlide->FirstTrueBit();
    // FirstTrueBit is negative when no bit is set; 0 is then a safe answer because IDs start at 1.
    return first < 0 ? 0 : FMin + first;
}

int TThumbnails::NumSlidesSelected() const {
    return FSelectedSlide->CountTrueBits();
}

// N comes from CalcSlideIndex, with 0 meaning beside the slides. Example: with anchor 3, a Shift
// click on 7 clears and selects 3..7 and keeps 3 as the anchor; a following Shift click on 1
// selects 1..3. With Ctrl held as well, the run is added without clearing.
void TThumbnails::ClickSelect(int N, TShiftState Shift) {
    const bool toggle = Shift.contains(ssCtrl), extend = Shift.contains(ssShift);
    if (N == 0) {
        if (toggle || extend) return;  // a modified click beside the slides changes nothing
        FSelectedSlide->Clear();
        FLastClickedSlide = 0;
    } else if (extend) {
        const bool anchored = FLastClickedSlide >= FMin && FLastClickedSlide <= FMax;
        // When there is no anchor in range (0 after a click beside the slides, or after a range
        // change), the clicked slide becomes the anchor and is the only slide the run selects.
        const int anchor = anchored ? FLastClickedSlide : N;
        if (!toggle) FSelectedSlide->Clear();
        for (int id = std::min(anchor, N); id <= std::max(anchor, N); ++id)
            FSelectedSlide->SetBit(id - FMin, true);
        FLastClickedSlide = anchor;
    } else if (toggle) {
        FSelectedSlide->SetBit(N - FMin, !FSelectedSlide->GetBit(N - FMin));
        FLastClickedSlide = N;
    } else {
        FSelectedSlide->Clear();
        FSelectedSlide->SetBit(N - FMin, true);
        FLastClickedSlide = N;
    }
    Paint();
}

// ---- geometry ----

int TThumbnails::ScrollOffset() const {
    // This is the number of pixels the top row is scrolled out. Example: position 4.5 with the
    // default pitch 120 + 2 + 2 * 7 = 136 gives 68.
    return int(Round(Frac(FFirstThumbIx) * Pitch()));
}

// With pitch 0 no slide can be hit.
int TThumbnails::CalcSlideIndex(int XPos, int YPos) const {
    const int S = Pitch();
    if (S <= 0) return 0;
    const int span = FThumbBaseSize + 2 * FSlideMargin;
    // Example with the defaults (pitch 136, slide span 134): X 150 gives c 2 and left edge 146, a
    // hit. X 145 gives c 1 and left edge 10, which ends at 144, so the point lies in the gap and c
    // becomes 0.
    int c = (XPos - 10) / S + 1;
    const int left = (c - 1) * S + 10;
    if (XPos < left || XPos > left + span) c = 0;
    if (c > FNumSldX || XPos < 10 || XPos > Width() - 10) c = 0;
    const int f = ScrollOffset();
    // Rows start SlideDistance lower and are scrolled up by f. A point in the gap above the first
    // row truncates toward zero to r 1, and the top test below then rejects it.
    int r = (YPos - 10 + f - FSLideDist) / S + 1;
    const int top = 10 - f + (r - 1) * S + FSLideDist;
    if (YPos < top || YPos > top + span) r = 0;
    // The 10-pixel bands at top and bottom are painted over by Paint, so points there hit nothing.
    if (YPos < 10 || YPos > Height() - 10) r = 0;
    if (c < 1 || r < 1) return 0;
    // The ID is computed in 64 bits so that it cannot overflow before the range check.
    const int64_t id = Trunc(FFirstThumbIx) + int64_t(r - 1) * FNumSldX + c - 1;
    return id < FMin || id > FMax ? 0 : int(id);
}

void TThumbnails::CalcSlidePos(int SldNum, int& XPos, int& YPos) const {
    const int S = Pitch(), n = std::max(FNumSldX, 1);
    // This is the inverse of the layout: d is the offset from the top row's first ID, giving
    // column d % n and row d / n. Example with 3 per row, position 4.5 and slide 8: d is 4, so
    // column 2 and row 2.
    const int d = SldNum - int(Trunc(FFirstThumbIx));
    XPos = S * (d % n) + 10;
    YPos = S * (d / n) + FSLideDist - ScrollOffset() + 10;
}

// ---- painting ----

void TThumbnails::Paint() {
    // The guard also covers calls made while painting, such as SetFirstThumbIdx inside PaintSlides
    // or a setter in an event handler; those return at once.
    if ((!Visible() && !ComponentState().contains(csDesigning)) || FIsWorking) return;
    TWorkingScope working(FIsWorking);
    const int W = Width(), H = Height();
    // The guard is already set here, and the scope clears it on this return too.
    if (W <= 0 || H <= 0) return;
    Canvas()->SetFont(Font());
    // Only the part that can be seen is composed, so a control larger than its window costs
    // a picture of the window's size at most; the picture's canvas puts control point
    // (ox, oy) at its top left, so everything is drawn in control coordinates.
    const TRect area = IntersectRect(Canvas()->ClipRect(), TRect{0, 0, W, H});
    if (area.IsEmpty()) return;
    const int ox = area.Left, oy = area.Top;
    TBitmap picture(area.Width(), area.Height());
    TCanvas canvas;
    canvas.SetSurface(&picture.MutableSurface(), TPoint{-ox, -oy});
    TCanvas* C = &canvas;
    C->SetFont(Font());
    SolidTools(C, FColorBG);
    // The whole control is filled in control coordinates; only the visible part lands in the
    // picture.
    C->Rectangle(0, 0, W, H);

    // Slides are drawn first, then the margin bands and the frame are painted over them.
    PaintSlides(C);

    SolidTools(C, FColorBG);
    C->Rectangle(0, 0, W, 10);  // the bands cut off rows reaching into the margins
    C->Rectangle(0, H - 10, W, H);
    FixedFrame(C, FFrameStyle, 0, 0, W - 2, H - 2);
    Canvas()->SetCopyMode(cmSrcCopy);
    // The screen gets the finished picture in a single copy.
    Canvas()->Draw(ox, oy, &picture);
}

void TThumbnails::PaintSlides(TCanvas* C) {
    const int S = Pitch();
    if (S > 0) {
        // Adding SlideDistance allows for the last slide needing no gap after it. Example: width
        // 300 gives (280 + 2) / 136 = 2 columns, while the default width 260 gives 1.
        const int n = std::max((Width() - 20 + FSLideDist) / S, 1);
        if (n != FNumSldX) {
            FNumSldX = n;
            // A new row length moves where a position must sit; the Paint this triggers returns
            // because of the guard.
            SetFirstThumbIdx(FFirstThumbIx);  // re-normalised for the new row length
        }
        // The extra row covers a partly scrolled top row. Example: height 400 and pitch 136 give 3
        // rows.
        FNumSldY = Height() / S + 1;
    } else {
        FNumSldY = 0;  // slides of no size: nothing to show or ask for
    }
    // It fires even when no slide will be asked for.
    if (OnFirstImageRequest) OnFirstImageRequest(this);
    // The buffer is freed when this paint ends; a bitmap a handler points to instead stays the
    // handler's.
    auto buffer = std::make_unique<TBitmap>();
    const int64_t first = Trunc(FFirstThumbIx);
    const int f = ScrollOffset();
    // Columns and rows that reach the visible part (the canvas's clip) only, so that a
    // control larger than its window asks for, and draws, no more slides than the window
    // shows. A slide is S + 1 pixels wide at most; a control seen down to its bottom edge
    // keeps every row up to FNumSldY.
    const TRect clip = C->ClipRect();
    const int span = FThumbBaseSize + 2 * FSlideMargin + 1;
    int cFirst = 1, cLast = FNumSldX, rFirst = 1, rLast = FNumSldY;
    if (S > 0) {
        // Subtracting a span and truncating keeps a column that starts left of the clip but
        // reaches into it. A clip starting at 0 gives column 1.
        cFirst = std::max(1, (clip.Left - 10 - span) / S);
        cLast = std::min(FNumSldX, std::max(1, (clip.Right - 10) / S + 1));
        rFirst = std::max(1, (clip.Top - 10 - FSLideDist + f - span) / S);
        if (clip.Bottom < Height())
            rLast = std::min(FNumSldY, std::max(1, (clip.Bottom - 10 - FSLideDist + f) / S + 1));
    }
    // With FNumSldY at 0, which is what a pitch of 0 produces, no slide is visited.
    for (int c = cFirst; c <= cLast && FNumSldY > 0; ++c)
        for (int r = rFirst; r <= rLast; ++r) {
            const int64_t id = first + int64_t(r - 1) * FNumSldX + c - 1;
            // Places before Min or after Max show only the background.
            if (id < FMin || id > FMax) continue;
            const int x0 = (c - 1) * S + 10;
            const int y0 = (r - 1) * S + FSLideDist - f + 10;
            // These are the defaults a handler may leave alone: an empty field with the ID, no
            // mark, and the strip's buffer.
            TImageRequestProcessing how = irpShowEmpty;
            int mark = -1;
            TBitmap* img = buffer.get();
            if (OnImageRequest) OnImageRequest(this, int(id), how, mark, img);
            const int x1 = x0 + FThumbBaseSize + 2 * FSlideMargin;
            const int y1 = y0 + FThumbBaseSize + 2 * FSlideMargin;
            const int M = FSlideMargin;
            // irpShowFrameOnly gets cover and frame here and nothing from the branches below.
            if (how != irpShowNothing) {
                SolidTools(C, GetSelectedSlide(int(id)) ? FColorSelected : FColorCover);
                // The extra pixel makes the fill reach x1 and y1, where the frame lies.
                C->Rectangle(x0, y0, x1 + 1, y1 + 1);
                FixedFrame(C, FOuterFrameStyle, x0, y0, x1, y1);
            }
            C->Pen()->SetColor(clBlack);
            if (how == irpShowEmpty) {
                C->Brush()->SetColor(clWhite);
                C->Rectangle(x0 + M, y0 + M + 20, x1 - M, y1 - M - 20);
                C->Font()->SetColor(clBlack);
                const std::string text = IntToStr(id);
                C->TextOut((x0 + x1) / 2 - C->TextWidth(text) / 2,
                           (y0 + y1) / 2 - C->TextHeight(text) / 2, text);
            } else if (how == irpShowSlide && img != nullptr && img->Width() > 0 &&
                       img->Height() > 0) {
                DrawPicture(C, img, x0, y0, x1, y1);
            }
            if (mark != -1) {
                C->Pen()->SetColor(FMarkColor);
                // Only the low 8 bits of the mark are passed on, so 257 draws symbol 1.
                DrawMarkOnCanvas(C, mark & 0xFF, x0 + 10, y0 + 12);
            }
            // The handler draws after the strip, on the composed picture, in control coordinates.
            if (OnSlideRendered) OnSlideRendered(this, C, x0, y0, int(id));
        }
    if (OnLastImageRequest) OnLastImageRequest(this);
}

// The picture fitted into the SlideSize square with its aspect ratio kept.
void TThumbnails::DrawPicture(TCanvas* C, TBitmap* Picture, int X0, int Y0, int X1, int Y1) {
    const int M = FSlideMargin, SS = FThumbBaseSize;
    const int pw = Picture->Width(), ph = Picture->Height();
    TRect dest;
    // A taller picture fills the height and is centred across. Example: 60 x 120 with SlideSize
    // 120 gets width 60 and is indented 30. Square and wider pictures fill the width instead. The
    // caller has already rejected sizes of 0, so neither division is by zero.
    if (ph > pw) {
        const int dw = int(Round(double(pw) * SS / ph));
        dest.Left = X0 + M + (SS - dw) / 2;
        dest.Top = Y0 + M;
        dest.Right = dest.Left + dw;
        dest.Bottom = Y1 - M;
    } else {
        const int dh = int(Round(double(ph) * SS / pw));
        dest.Left = X0 + M;
        dest.Top = Y0 + M + (SS - dh) / 2;
        dest.Right = X1 - M;
        dest.Bottom = dest.Top + dh;
    }
    SetStretchBltMode(C, FAntiAlias ? HALFTONE : COLORONCOLOR);
    StretchBlt(C, dest.Left, dest.Top, dest.Width(), dest.Height(), Picture->Canvas(), 0, 0, pw, ph,
               SRCCOPY);
    // The inner frame surrounds the scaled picture, not the whole square.
    FixedFrame(C, FInnerFrameStyle, dest.Left, dest.Top, dest.Right, dest.Bottom);
}

// ---- focus outline ----

void TThumbnails::DrawOutline(int N, TColor Pen, TColor Brush) {
    // The outline is drawn straight onto the control's canvas, so moving focus needs no full
    // paint.
    if (N < FMin || N > FMax) return;
    int X, Y;
    CalcSlidePos(N, X, Y);
    const int span = FThumbBaseSize + 2 * FSlideMargin;
    // Top and bottom are clamped inside the control's frame.
    const int left = X + 2, top = std::max(Y + 2, 2);
    const int right = X + span - 2, bottom = std::min(Y + span - 2, Height() - 3);
    TCanvas* cv = Canvas();
    cv->Pen()->SetStyle(psSolid);
    cv->Pen()->SetWidth(1);
    cv->Pen()->SetColor(Pen);
    cv->Brush()->SetStyle(bsSolid);
    cv->Brush()->SetColor(Brush);
    // Each line is one pixel further in; a thickness of 0 draws none.
    for (int k = 1; k <= FHiliteThickness; ++k)
        DrawRectangle(cv, left + k - 1, top + k - 1, right - k + 1, bottom - k + 1);
    SolidTools(cv, FColorBG);
    const int W = Width(), H = Height();
    // The margin bands are repainted so that parts of the outline reaching into them are cut off,
    // as Paint does for the slides.
    cv->Rectangle(2, 2, W - 2, 10);
    cv->Rectangle(2, H - 10, W - 2, H - 2);
}

void TThumbnails::HiLite(int N) {
    DrawOutline(N, FColorHilite, FColorHilite);
}

void TThumbnails::ResetLastHiLite() {
    // The old outline is erased by drawing it in the slide's current cover colour. When
    // FLastHiLite is 0 or out of range, DrawOutline does nothing.
    const TColor cover = GetSelectedSlide(FLastHiLite) ? FColorSelected : FColorCover;
    DrawOutline(FLastHiLite, cover, cover);
}

// ---- input ----

void TThumbnails::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    // A thickness of 0 turns tracking off and leaves FLastHiLite as it was.
    if (FHiliteThickness == 0) return;
    const int n = CalcSlideIndex(X, Y);
    // Staying on the same slide causes no redraw and no event. The old outline is erased before
    // the new one is drawn.
    if (n == FLastHiLite) return;
    ResetLastHiLite();
    HiLite(n);
    FLastHiLite = n;
    if (OnFocusChange) OnFocusChange(this);
}

void TThumbnails::WMLButtonUp(TMessage& Message) {
    TGraphicControl::WMLButtonUp(Message);
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    // A position of (-1, -1) is not a real click point, so nothing is selected or reported.
    if (X == -1 && Y == -1) return;
    const int n = CalcSlideIndex(X, Y);
    // ssmSingle clears the selection even for a click beside the slides, leaving anchor 0.
    // ssmDisabled changes nothing but still fires OnImageClick.
    if (FSelectMode == ssmSingle) {
        FSelectedSlide->Clear();
        if (n != 0) FSelectedSlide->SetBit(n - FMin, true);
        FLastClickedSlide = n;
        Paint();
    } else if (FSelectMode == ssmMultiple) {
        ClickSelect(n, KeysToShiftState(Message.WParam));
    }
    if (OnImageClick) OnImageClick(this, X, Y, n);
}

void TThumbnails::WMLButtonDblClk(TMessage& Message) {
    TGraphicControl::WMLButtonDblClk(Message);
    if (!OnImageDblClick) return;
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    OnImageDblClick(this, X, Y, CalcSlideIndex(X, Y));
}

// ---- copy convention ----

void TThumbnails::Assign(TPersistent* Source) {
    // Fields are copied directly, without the setters' clamping, so values arrive exactly as the
    // source holds them, followed by a single repaint.
    auto* src = dynamic_cast<TThumbnails*>(Source);
    if (src == nullptr) {
        TGraphicControl::Assign(Source);
        return;
    }
    FFrameStyle = src->FFrameStyle;
    FOuterFrameStyle = src->FOuterFrameStyle;
    FInnerFrameStyle = src->FInnerFrameStyle;
    FColorBG = src->FColorBG;
    FLines = src->FLines;
    FFirstThumbIx = src->FFirstThumbIx;
    // This must run before FMin and FMax change, because Rerange reads them.
    Rerange(src->FMin, src->FMax);  // the flags of this strip, for the new range
    FMin = src->FMin;
    FMax = src->FMax;
    FNumSldX = src->FNumSldX;
    FNumSldY = src->FNumSldY;
    FThumbBaseSize = src->FThumbBaseSize;
    FSLideDist = src->FSLideDist;
    FSlideMargin = src->FSlideMargin;
    OnImageRequest = src->OnImageRequest;
    OnImageClick = src->OnImageClick;
    OnImageDblClick = src->OnImageDblClick;
    OnFocusChange = src->OnFocusChange;
    OnFirstImageRequest = src->OnFirstImageRequest;
    OnLastImageRequest = src->OnLastImageRequest;
    FAntiAlias = src->FAntiAlias;
    FColorCover = src->FColorCover;
    FColorSelected = src->FColorSelected;
    FColorHilite = src->FColorHilite;
    FLastHiLite = src->FLastHiLite;
    FHiliteThickness = src->FHiliteThickness;
    Paint();
}

void TThumbnails::AssignTo(TPersistent* Dest) {
    if (!AssignToSameClass(this, Dest)) TGraphicControl::AssignTo(Dest);
}

}  // namespace kovo
