// SPDX-License-Identifier: MIT
// The canvas's state, its call record and pixel access. Text is in CanvasText.cpp, shapes in
// CanvasShapes.cpp, block copies in CanvasBlit.cpp, the raster primitives in
// raster/CanvasPainter.cpp.
#include "host/graphics/Canvas.h"

#include <algorithm>

#include "host/graphics/raster/CanvasPainter.h"

namespace kovo {

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

// Only binds the target; the surface stays owned by the caller and must outlive every drawing call
// made through this canvas.
void TCanvas::SetSurface(TSurface* ASurface, TPoint AOrigin, TRect Clip) {
    FSurface = ASurface;
    FOrigin = AOrigin;
    FClip = Clip;
}

TRect TCanvas::EffectiveClip() const {
    if (FSurface == nullptr) return TRect{};
    // An empty asked clip means the whole surface; otherwise it is cut to the surface's current
    // bounds, so a surface that shrank since SetSurface still limits drawing.
    if (FClip.IsEmpty()) return FSurface->Bounds();
    return IntersectRect(FClip, FSurface->Bounds());
}

TRect TCanvas::ClipRect() const {
    // Binding to the surface does not change what the canvas is, only where it draws.
    const_cast<TCanvas*>(this)->RequireSurface();
    const TRect clip = EffectiveClip();
    if (clip.IsEmpty()) return TRect{};
    // The clip is kept in surface coordinates, so it is moved back by the origin: origin (10, 5)
    // and clip (10, 5, 110, 55) give (0, 0, 100, 50).
    return OffsetRect(clip, -FOrigin.X, -FOrigin.Y);
}

void TCanvas::SetPen(TPen* APen) {
    FPen->Assign(APen);
}

void TCanvas::SetBrush(TBrush* ABrush) {
    FBrush->Assign(ABrush);
}

void TCanvas::SetFont(TFont* AFont) {
    FFont->Assign(AFont);
}

void TCanvas::SetStretchBltMode(int Mode) {
    // Modes outside the range are dropped silently and the previous mode stays.
    if (Mode >= BLACKONWHITE && Mode <= HALFTONE) FStretchMode = Mode;
}

void TCanvas::Assign(TPersistent* Source) {
    if (auto* canvas = dynamic_cast<TCanvas*>(Source)) {
        // Assigning a canvas to itself changes nothing and returns at once.
        if (canvas == this) return;
        FPen->Assign(canvas->FPen.get());
        FBrush->Assign(canvas->FBrush.get());
        FFont->Assign(canvas->FFont.get());
        FCopyMode = canvas->FCopyMode;
        FStretchMode = canvas->FStretchMode;
        return;
    }
    // Anything that is not a canvas, nullptr included, is left to TPersistent::Assign.
    TPersistent::Assign(Source);
}

void TCanvas::Record(const char* Op, std::initializer_list<int> Args, const std::string& Text) {
    if (!FRecording) return;
    TCanvasCall call;
    call.Op = Op;
    call.Args.assign(Args.begin(), Args.end());
    call.Text = Text;
    // The tools are read at the time of the call, so later changes to pen, brush or font do not
    // alter calls already recorded.
    call.PenColor = FPen->Color();
    call.BrushColor = FBrush->Color();
    call.FontColor = FFont->Color();
    call.BrushStyle = FBrush->Style();
    call.PenStyle = FPen->Style();
    call.PenWidth = FPen->Width();
    call.PenMode = FPen->Mode();
    call.FontName = FFont->Name();
    call.FontHeight = FFont->Height();
    call.FontStyle = FFont->Style();
    call.FontOrientation = FFont->Orientation();
    call.CopyMode = FCopyMode;
    call.Smooth = FSmooth;
    FCalls.push_back(std::move(call));
}

void TCanvas::RecordPoints(const char* Op, const std::vector<TPoint>& Points) {
    if (!FRecording) return;
    // Record has just appended because recording is on, so back() is this call; its points go in
    // as x0, y0, x1, y1, ...
    Record(Op, {});
    std::vector<int>& args = FCalls.back().Args;
    args.reserve(Points.size() * 2);
    for (const TPoint& p : Points) {
        args.push_back(p.X);
        args.push_back(p.Y);
    }
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// ---- Pixels --------------------------------------------------------------------------

TColor TCanvas::Pixels(int X, int Y) {
    TCanvasPainter p(*this);
    if (!p.Ready()) return clBlack;
    const i64 sx = p.ToSurfaceX(X), sy = p.ToSurfaceY(Y);
    const TRect& clip = p.Clip();
    // The test is half-open and done in 64 bits, so sy is narrowed to int only after it is known
    // to lie within the clip.
    if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return clBlack;
    return PixelToColor(p.Surface().Row(int(sy))[sx]);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    // The call is recorded before the surface check, so it appears in the record even when nothing
    // is drawn.
    Record("SetPixels", {X, Y, int(Color)});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    // pmCopy makes SetPixels write its colour whatever the pen mode is.
    p.Plot(p.ToSurfaceX(X), p.ToSurfaceY(Y), ToPixel(Color), pmCopy);
    Changed();
}

}  // namespace kovo
