// SPDX-License-Identifier: MIT
// The canvas's state, its call record and pixel access. Text is in CanvasText.cpp, shapes in
// CanvasShapes.cpp, block copies in CanvasBlit.cpp, the raster primitives in
// raster/CanvasPainter.cpp.
#include "host/graphics/Canvas.h"

#include <algorithm>

#include "host/graphics/raster/CanvasPainter.h"

namespace kovo {

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      font_(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(TSurface* surface, TPoint origin, TRect clip) {
    surface_ = surface;
    origin_ = origin;
    clip_ = clip;
}

TRect TCanvas::EffectiveClip() const {
    if (surface_ == nullptr) return TRect{};
    if (clip_.IsEmpty()) return surface_->Bounds();
    return IntersectRect(clip_, surface_->Bounds());
}

TRect TCanvas::ClipRect() const {
    // Binding to the surface does not change what the canvas is, only where it draws.
    const_cast<TCanvas*>(this)->RequireSurface();
    const TRect clip = EffectiveClip();
    if (clip.IsEmpty()) return TRect{};
    return OffsetRect(clip, -origin_.X, -origin_.Y);
}

void TCanvas::SetPen(TPen* pen) {
    pen_->Assign(pen);
}

void TCanvas::SetBrush(TBrush* brush) {
    brush_->Assign(brush);
}

void TCanvas::SetFont(TFont* font) {
    font_->Assign(font);
}

void TCanvas::SetStretchBltMode(int mode) {
    if (mode >= BLACKONWHITE && mode <= HALFTONE) stretchMode_ = mode;
}

void TCanvas::Assign(TPersistent* Source) {
    if (auto* canvas = dynamic_cast<TCanvas*>(Source)) {
        if (canvas == this) return;
        pen_->Assign(canvas->pen_.get());
        brush_->Assign(canvas->brush_.get());
        font_->Assign(canvas->font_.get());
        copyMode_ = canvas->copyMode_;
        stretchMode_ = canvas->stretchMode_;
        return;
    }
    TPersistent::Assign(Source);
}

void TCanvas::Record(const char* op, std::initializer_list<int> args, const std::string& text) {
    if (!recording_) return;
    TCanvasCall call;
    call.Op = op;
    call.Args.assign(args.begin(), args.end());
    call.Text = text;
    call.PenColor = pen_->Color();
    call.BrushColor = brush_->Color();
    call.FontColor = font_->Color();
    call.BrushStyle = brush_->Style();
    call.PenStyle = pen_->Style();
    call.PenWidth = pen_->Width();
    call.PenMode = pen_->Mode();
    call.FontName = font_->Name();
    call.FontHeight = font_->Height();
    call.FontStyle = font_->Style();
    call.FontOrientation = font_->Orientation();
    call.CopyMode = copyMode_;
    call.Smooth = smooth_;
    calls_.push_back(std::move(call));
}

void TCanvas::RecordPoints(const char* op, const std::vector<TPoint>& points) {
    if (!recording_) return;
    Record(op, {});
    std::vector<int>& args = calls_.back().Args;
    args.reserve(points.size() * 2);
    for (const TPoint& p : points) {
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

TColor TCanvas::Pixels(int x, int y) {
    TCanvasPainter p(*this);
    if (!p.Ready()) return clBlack;
    const i64 sx = p.ToSurfaceX(x), sy = p.ToSurfaceY(y);
    const TRect& clip = p.Clip();
    if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return clBlack;
    return PixelToColor(p.Surface().Row(int(sy))[sx]);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Record("SetPixels", {x, y, int(color)});
    TCanvasPainter p(*this);
    if (!p.Ready()) return;
    Changing();
    p.Plot(p.ToSurfaceX(x), p.ToSurfaceY(y), ToPixel(color), pmCopy);
    Changed();
}

}  // namespace kovo
