// SPDX-License-Identifier: MIT
#include "host/ui/controls/ScrollBars.h"

#include <algorithm>

#include "host/ui/Application.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

constexpr uintptr_t kRepeatTimer = 1;

}  // namespace

// Fills an arrow triangle centred in R, one pixel row (or column, for left and right) per step,
// row i spanning 2i+1 pixels. In a 17 x 17 button n is 4 and the centre is (8, 8); for arUp off
// runs -2..1, so rows y = 6..9 are 1, 3, 5 and 7 pixels wide with the tip on top.
void DrawArrowGlyph(TCanvas* C, const TRect& R, TArrowDirection Dir, TColor Color) {
    int size = std::min(R.Width(), R.Height());
    int n = std::max(1, (size + 1) / 4);  // rows of the triangle: 4 in a 17-pixel button
    int cx = R.Left + (R.Width() - 1) / 2;
    int cy = R.Top + (R.Height() - 1) / 2;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    for (int i = 0; i < n; ++i) {
        // Row i has 2i+1 pixels; the tip row sits half the height before the centre.
        int off = i - n / 2;
        switch (Dir) {
            case arUp:
                C->FillRect(Rect(cx - i, cy + off, cx + i + 1, cy + off + 1));
                break;
            case arDown:
                C->FillRect(Rect(cx - i, cy - off, cx + i + 1, cy - off + 1));
                break;
            case arLeft:
                C->FillRect(Rect(cx + off, cy - i, cx + off + 1, cy + i + 1));
                break;
            // Any direction other than up, down and left draws the mirror of arLeft, tip to the
            // right.
            default:
                C->FillRect(Rect(cx - off, cy - i, cx - off + 1, cy + i + 1));
                break;
        }
    }
}

TScrollBarPiece::TScrollBarPiece(TScrollBarKind Kind) : FKind(Kind) {}

// The timer is killed while its window still exists; StopRepeat needs FTimerWnd, so it must run
// before the window is freed.
TScrollBarPiece::~TScrollBarPiece() {
    StopRepeat();
    if (FTimerWnd) DeallocateHWnd(FTimerWnd);
}

// An empty rectangle is stored as TRect{}, and a press in progress ends, since a bar with no area
// cannot be dragged or stepped.
void TScrollBarPiece::SetBounds(const TRect& R) {
    if (R == FBounds) return;
    FBounds = R.IsEmpty() ? TRect{} : R;
    if (FBounds.IsEmpty()) CancelTracking();
    Changed();
}

// With a page, the last position shows the final page: Min 0, Max 99, PageSize 10 gives 90. It is
// never below FMin.
int TScrollBarPiece::MaxPosition() const {
    if (FPageSize > 0) return std::max(FMin, FMax - FPageSize + 1);
    return std::max(FMin, FMax);
}

// A reversed range collapses to AMin and a negative page becomes 0. The position is re-clamped
// without firing OnScroll, and a press is cancelled once Active() turns false.
void TScrollBarPiece::SetRange(int AMin, int AMax, int APageSize) {
    if (AMax < AMin) AMax = AMin;
    APageSize = std::max(0, APageSize);
    if (AMin == FMin && AMax == FMax && APageSize == FPageSize) return;
    FMin = AMin;
    FMax = AMax;
    FPageSize = APageSize;
    FPosition = std::clamp(FPosition, FMin, MaxPosition());
    if (!Active()) CancelTracking();
    Changed();
}

// Only repaints through Changed; OnScroll is not fired, so a handler can call this without
// re-entering itself.
void TScrollBarPiece::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, MaxPosition());
    if (Value == FPosition) return;
    FPosition = Value;
    Changed();
}

void TScrollBarPiece::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    if (!FEnabled) CancelTracking();
    Changed();
}

// The coordinate along the bar's axis: Y for a vertical bar, X otherwise.
int TScrollBarPiece::Along(TPoint P) const {
    return FKind == sbVertical ? P.Y : P.X;
}

// Arrows are as long as the bar is thick, but each takes at most half the length. A 17-wide,
// 20-tall vertical bar gets 10-pixel arrows and no track.
int TScrollBarPiece::ArrowLength() const {
    int length = FKind == sbVertical ? FBounds.Height() : FBounds.Width();
    int thick = FKind == sbVertical ? FBounds.Width() : FBounds.Height();
    return std::min(thick, length / 2);
}

int TScrollBarPiece::TrackStart() const {
    return (FKind == sbVertical ? FBounds.Top : FBounds.Left) + ArrowLength();
}

int TScrollBarPiece::TrackLength() const {
    int length = FKind == sbVertical ? FBounds.Height() : FBounds.Width();
    return std::max(0, length - 2 * ArrowLength());
}

// The thumb is proportional to the page: a 100-pixel track with PageSize 10 over 0..99 gives 10
// pixels. Without a page it is as long as the bar is thick. The result is clamped to
// ScrollMinThumbLength..track, and a track shorter than the minimum shows no thumb. The arithmetic
// is 64-bit so large ranges do not overflow.
int TScrollBarPiece::ThumbLength() const {
    if (!Active()) return 0;
    int track = TrackLength();
    if (track < ScrollMinThumbLength) return 0;
    int len;
    if (FPageSize > 0) {
        int64_t range = int64_t(FMax) - FMin + 1;
        len = int(int64_t(track) * FPageSize / range);
    } else {
        len = FKind == sbVertical ? FBounds.Width() : FBounds.Height();
    }
    return std::clamp(len, ScrollMinThumbLength, track);
}

// While the thumb is dragged it follows the mouse, not FPosition. Otherwise the position maps
// linearly onto the free span, truncating: position 45 over 0..90 with a span of 90 gives offset
// 45.
int TScrollBarPiece::ThumbOffset() const {
    if (FPressed == sbpThumb) return FDragThumb;
    int span = TrackLength() - ThumbLength();
    int64_t range = int64_t(MaxPosition()) - FMin;
    if (span <= 0 || range <= 0) return 0;
    return int((int64_t(FPosition) - FMin) * span / range);
}

// The inverse of ThumbOffset, rounded to the nearest position by adding span/2. With span 80 and
// range 90, offset 40 gives (3600 + 40) / 80 = 45.
int TScrollBarPiece::PositionFromThumb(int ThumbStart) const {
    int span = TrackLength() - ThumbLength();
    int64_t range = int64_t(MaxPosition()) - FMin;
    if (span <= 0 || range <= 0) return FMin;
    int64_t pos = FMin + (int64_t(ThumbStart) * range + span / 2) / span;
    return int(std::clamp<int64_t>(pos, FMin, MaxPosition()));
}

// The page parts are the track before and after the thumb. With no thumb, PageStart is empty and
// PageEnd covers the whole track. Zero-length parts come back empty, so HitTest never reports
// them.
TRect TScrollBarPiece::PartRect(TScrollBarPart Part) const {
    if (FBounds.IsEmpty()) return {};
    int a = ArrowLength();
    int start = FKind == sbVertical ? FBounds.Top : FBounds.Left;
    int end = FKind == sbVertical ? FBounds.Bottom : FBounds.Right;
    int ts = TrackStart(), tl = TrackLength();
    int thumbLen = ThumbLength();
    int thumb = ts + ThumbOffset();
    int s = 0, e = 0;
    switch (Part) {
        case sbpArrowStart:
            s = start, e = start + a;
            break;
        case sbpArrowEnd:
            s = end - a, e = end;
            break;
        case sbpThumb:
            if (thumbLen == 0) return {};
            s = thumb, e = thumb + thumbLen;
            break;
        case sbpPageStart:
            s = ts, e = thumbLen ? thumb : ts;
            break;
        case sbpPageEnd:
            s = thumbLen ? thumb + thumbLen : ts + tl, e = ts + tl;
            break;
        default:
            return {};
    }
    if (e <= s) return {};
    if (FKind == sbVertical) return Rect(FBounds.Left, s, FBounds.Right, e);
    return Rect(s, FBounds.Top, e, FBounds.Bottom);
}

TScrollBarPart TScrollBarPiece::HitTest(TPoint P) const {
    if (!FBounds.Contains(P)) return sbpNone;
    for (TScrollBarPart part : {sbpArrowStart, sbpArrowEnd, sbpThumb, sbpPageStart, sbpPageEnd})
        if (PartRect(part).Contains(P)) return part;
    return sbpNone;
}

// A pressed arrow's glyph shifts one pixel down and right. An inactive bar draws each glyph
// embossed: a highlight copy offset by one pixel, under a shadow copy.
void TScrollBarPiece::Paint(TCanvas* C) const {
    if (FBounds.IsEmpty() || !C) return;
    bool active = Active();
    bool vertical = FKind == sbVertical;
    // The track first, then the pressed page part dark, then thumb and arrows over it.
    TRect track =
        vertical ? Rect(FBounds.Left, TrackStart(), FBounds.Right, TrackStart() + TrackLength())
                 : Rect(TrackStart(), FBounds.Top, TrackStart() + TrackLength(), FBounds.Bottom);
    FillSolid(C, track, clScrollBar);
    if ((FPressed == sbpPageStart || FPressed == sbpPageEnd) && FPressedInside)
        FillSolid(C, PartRect(FPressed), cl3DDkShadow);
    TRect thumb = PartRect(sbpThumb);
    if (!thumb.IsEmpty()) {
        FillSolid(C, thumb, clBtnFace);
        DrawRaisedEdge(C, thumb);
    }
    for (TScrollBarPart part : {sbpArrowStart, sbpArrowEnd}) {
        TRect r = PartRect(part);
        if (r.IsEmpty()) continue;
        FillSolid(C, r, clBtnFace);
        bool down = FPressed == part && FPressedInside;
        DrawButtonEdge(C, r, down);
        TArrowDirection dir = vertical ? (part == sbpArrowStart ? arUp : arDown)
                                       : (part == sbpArrowStart ? arLeft : arRight);
        TRect g = down ? OffsetRect(r, 1, 1) : r;
        if (active) {
            DrawArrowGlyph(C, g, dir, clBtnText);
        } else {
            DrawArrowGlyph(C, OffsetRect(g, 1, 1), dir, clBtnHighlight);
            DrawArrowGlyph(C, g, dir, clBtnShadow);
        }
    }
}

// Any press inside the bounds returns true, even one that is ignored (another button, an inactive
// bar, a press already tracking), so the caller treats it as consumed.
bool TScrollBarPiece::MouseDown(TMouseButton Button, TShiftState, int X, int Y) {
    TPoint p{X, Y};
    if (!FBounds.Contains(p)) return false;
    if (Button != mbLeft || !Active() || Tracking()) return true;
    TScrollBarPart part = HitTest(p);
    if (part == sbpNone) return true;
    // Read before FPressed becomes sbpThumb; after that ThumbOffset would return the stale
    // FDragThumb.
    int thumb = ThumbOffset();
    FPressed = part;
    FPressedInside = true;
    FMousePos = p;
    if (part == sbpThumb) {
        FDragThumb = thumb;
        // Where the thumb was grabbed, so the drag moves it by the mouse's travel instead of
        // jumping its start to the pointer.
        FDragOffset = Along(p) - (TrackStart() + FDragThumb);
        Changed();
        return true;
    }
    Changed();
    Step();
    // Checked again because the OnScroll handler run by Step may have ended the press, for
    // instance through SetEnabled(false) or SetRange.
    if (Tracking()) StartRepeat(ScrollRepeatDelay);
    return true;
}

// A thumb drag clamps the new offset to 0..span and fires scTrack only when the mapped position
// changes; FPosition itself is left to the handler. For other parts the move only records whether
// the pointer is still over the pressed part.
bool TScrollBarPiece::MouseMove(TShiftState, int X, int Y) {
    if (!Tracking()) return false;
    TPoint p{X, Y};
    FMousePos = p;
    if (FPressed == sbpThumb) {
        int span = TrackLength() - ThumbLength();
        int t = std::clamp(Along(p) - TrackStart() - FDragOffset, 0, std::max(0, span));
        if (t != FDragThumb) {
            // The old position is taken before FDragThumb is overwritten, so both positions come
            // from the same mapping.
            int oldPos = PositionFromThumb(FDragThumb);
            FDragThumb = t;
            int pos = PositionFromThumb(t);
            Changed();
            if (pos != oldPos && OnScroll) OnScroll(scTrack, pos);
        }
        return true;
    }
    bool inside = HitTest(p) == FPressed;
    if (inside != FPressedInside) {
        FPressedInside = inside;
        Changed();
    }
    return true;
}

// A release of another button is swallowed and tracking goes on. A thumb drop reports scPosition
// with the dragged position, and every press ends with scEndScroll.
bool TScrollBarPiece::MouseUp(TMouseButton Button, TShiftState, int X, int Y) {
    if (!Tracking()) return false;
    if (Button != mbLeft) return true;
    FMousePos = TPoint{X, Y};
    TScrollBarPart part = FPressed;
    int thumbPos = PositionFromThumb(FDragThumb);
    StopRepeat();
    FPressed = sbpNone;
    FPressedInside = false;
    Changed();
    if (part == sbpThumb && OnScroll) OnScroll(scPosition, thumbPos);
    if (OnScroll) OnScroll(scEndScroll, FPosition);
    return true;
}

// Unlike MouseUp, this fires no OnScroll event.
void TScrollBarPiece::CancelTracking() {
    if (!Tracking()) return;
    StopRepeat();
    FPressed = sbpNone;
    FPressedInside = false;
    Changed();
}

// Passes the current position; the handler decides the new one and applies it with SetPosition.
void TScrollBarPiece::Step() {
    if (!OnScroll) return;
    switch (FPressed) {
        case sbpArrowStart:
            OnScroll(scLineUp, FPosition);
            break;
        case sbpArrowEnd:
            OnScroll(scLineDown, FPosition);
            break;
        case sbpPageStart:
            OnScroll(scPageUp, FPosition);
            break;
        case sbpPageEnd:
            OnScroll(scPageDown, FPosition);
            break;
        default:
            break;
    }
}

// The timer window is made on first use and kept until the destructor. Each call arms the timer
// again under the same id, so the first tick waits Delay and later ones the interval.
void TScrollBarPiece::StartRepeat(int Delay) {
    if (!FTimerWnd) FTimerWnd = AllocateHWnd([this](TMessage& m) { TimerTick(m); });
    // Without a timer the press still made its first step; it just does not repeat.
    FTimerOn = SetTimer(FTimerWnd, kRepeatTimer, UINT(Delay)) != 0;
}

void TScrollBarPiece::StopRepeat() {
    if (FTimerOn && FTimerWnd) KillTimer(FTimerWnd, kRepeatTimer);
    FTimerOn = false;
}

// Messages other than timer ticks get the default window handling.
void TScrollBarPiece::TimerTick(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FTimerWnd, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    if (!Tracking() || FPressed == sbpThumb) {
        StopRepeat();
        return;
    }
    // The page parts shrink as the thumb moves: paging stops when the thumb reaches the mouse.
    bool inside = HitTest(FMousePos) == FPressed;
    if (inside != FPressedInside) {
        FPressedInside = inside;
        Changed();
    }
    if (FPressedInside) Step();
    // Re-armed only while the press lasts, because Step's handler may have ended it.
    if (Tracking()) StartRepeat(ScrollRepeatInterval);
}

// Requests a repaint through OnInvalidate; without a handler nothing happens.
void TScrollBarPiece::Changed() {
    if (OnInvalidate) OnInvalidate();
}

}  // namespace kovo
