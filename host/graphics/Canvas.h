// SPDX-License-Identifier: MIT
/// @file
/// TCanvas: the software painter. It draws with a pen, a brush and a font into a TSurface,
/// following the pixel rules of a classic GDI, and can record the calls made on it so that
/// tests can check what a component drew without looking at pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Colors.h"
#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "host/runtime/Object.h"
#include "host/graphics/Surface.h"
#include "host/runtime/Types.h"

namespace kovo {

class TBitmap;
class TCanvas;

/// A device context is the canvas itself, so GDI-style free functions take a canvas.
using HDC = TCanvas*;

/// One recorded drawing call. Args holds the coordinates as passed, in canvas coordinates
/// (for Polygon/Polyline the points as x0, y0, x1, y1, ...; for CopyRect/BitBlt/StretchBlt
/// the destination then the source rectangle); colours are recorded as set, so a system
/// colour stays a system colour.
struct TCanvasCall {
    std::string Op;               ///< the method's name: "Rectangle", "LineTo", "TextOut", ...
    std::vector<int> Args;        ///< coordinates (and, for FloodFill/SetPixels, the colour last)
    std::string Text;             ///< the text of TextOut, TextRect and DrawText
    TColor PenColor = clBlack;    ///< the pen colour
    TColor BrushColor = clWhite;  ///< the brush colour
    TColor FontColor = clBlack;   ///< the font colour
    TBrushStyle BrushStyle = bsSolid;  ///< the brush style
    TPenStyle PenStyle = psSolid;      ///< the pen style
    int PenWidth = 1;                  ///< the pen width
    TPenMode PenMode = pmCopy;         ///< the pen mode
    std::string FontName;              ///< the font's face name
    int FontHeight = 0;                ///< the font's pixel height (negative: character height)
    TFontStyles FontStyle;             ///< bold, italic, ...
    int FontOrientation = 0;           ///< tenths of a degree
    TCopyMode CopyMode = cmSrcCopy;    ///< the copy mode
    bool Smooth = false;               ///< the canvas's smooth switch at the time of the call
};

/// A drawing surface with its tools: draws shapes, text and pictures into a TSurface by
/// the pixel rules below, and can record the calls made on it.
///
/// Pixel rules. A box (l, t, r, b) covers [l, r) x [t, b); Rectangle, RoundRect and the
/// ellipses take their corners in any order. The pen mode applies to every pixel the pen
/// draws and to the brush fills of shapes (not to FillRect, FrameRect, FloodFill, text
/// backgrounds or SetPixels, which write their colour). A pen wider than one pixel is
/// centred on the one-pixel outline (psInsideFrame: inside the box), has round ends on
/// lines, and is always solid; a one-pixel dashed pen paints its gaps in the brush colour
/// when the brush is solid and leaves them alone otherwise. System colours are resolved
/// when drawn.
class TCanvas : public TPersistent {
  public:
    /// A canvas without a surface, with a default pen, brush and font.
    TCanvas();
    /// Frees the tools; the surface is not the canvas's.
    ~TCanvas() override;
    /// Canvases are not copied.
    TCanvas(const TCanvas&) = delete;
    /// Canvases are not copied.
    TCanvas& operator=(const TCanvas&) = delete;

    /// The target. Canvas point (0, 0) is surface point AOrigin; Clip (surface coordinates)
    /// limits every drawing operation, an empty Clip meaning the whole surface. Without a
    /// surface every drawing operation does nothing and every read answers 0 (clBlack).
    void SetSurface(TSurface* ASurface, TPoint AOrigin = {0, 0}, TRect Clip = {});
    /// The surface as last bound (drawing operations bind through RequireSurface first).
    TSurface* Surface() { return FSurface; }
    /// The surface point of canvas point (0, 0).
    TPoint Origin() const { return FOrigin; }

    /// The pen, owned by the canvas (the setters copy the given tools by Assign).
    TPen* Pen() { return FPen.get(); }
    /// The brush, owned by the canvas.
    TBrush* Brush() { return FBrush.get(); }
    /// The font, owned by the canvas.
    TFont* Font() { return FFont.get(); }
    /// Copies APen into the canvas's pen.
    void SetPen(TPen* APen);
    /// Copies ABrush into the canvas's brush.
    void SetBrush(TBrush* ABrush);
    /// Copies AFont into the canvas's font.
    void SetFont(TFont* AFont);

    /// The pen position in canvas coordinates, where LineTo starts; (0, 0) at first.
    TPoint PenPos() const { return FPenPos; }
    /// Moves the pen position without drawing or recording.
    void SetPenPos(TPoint P) { FPenPos = P; }
    /// The raster operation of Draw, StretchDraw and CopyRect.
    TCopyMode CopyMode() const { return FCopyMode; }
    /// Sets CopyMode (cmSrcCopy by default).
    void SetCopyMode(TCopyMode Mode) { FCopyMode = Mode; }
    /// Smooth drawing, off by default. When on, slanted lines, polylines, polygons, rounded
    /// rectangles, ellipses, arcs, pies and chords are drawn anti-aliased with the same centre
    /// lines and the same covered area as the classic shapes (within a pixel at their edges):
    /// pixel centres lie at integer + 0.5, a
    /// one-pixel line runs from the centre of its first pixel to that of its (left out) last
    /// one, and an even-width pen is centred half a pixel up and left as in the classic rules.
    /// Pen modes other than pmCopy, dashed one-pixel pens, hatched brushes, coordinates
    /// farther than a million pixels from the surface and surfaces wider or taller than
    /// 32767 pixels keep the classic rules; rectangles (plain or with a wide pen), straight
    /// one-pixel lines, fills, flood fills, text and block copies cover whole pixels and are
    /// the same in both looks.
    bool Smooth() const { return FSmooth; }
    /// Switches smooth drawing on or off for the drawing calls that follow.
    void SetSmooth(bool ASmooth) { FSmooth = ASmooth; }
    /// How scaled copies sample their source (COLORONCOLOR by default).
    int StretchBltMode() const { return FStretchMode; }
    /// Modes outside BLACKONWHITE..HALFTONE are ignored.
    void SetStretchBltMode(int Mode);

    /// The clip rectangle in canvas coordinates (empty without a surface).
    TRect ClipRect() const;
    /// The canvas as a device context for the GDI-style functions.
    HDC Handle() { return this; }

    /// Moves the pen position to (X, Y) without drawing.
    void MoveTo(int X, int Y);
    /// Draws from PenPos to (X, Y), leaving out (X, Y), and moves PenPos there. Each line
    /// starts its dash pattern afresh.
    void LineTo(int X, int Y);
    ///@{
    /// Outlines [l, r) x [t, b) with the pen and fills the inside with the brush; with a
    /// clear pen the brush fills the whole box.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R);
    ///@}
    /// The brush over exactly [l, r) x [t, b) (nothing for an inverted rectangle).
    void FillRect(const TRect& R);
    /// A one-pixel frame round [l, r) x [t, b) in the brush.
    void FrameRect(const TRect& R);
    /// A rectangle whose corners are quarters of an X3 x Y3 ellipse.
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    ///@{
    /// The ellipse inscribed in the box: it touches columns l and r - 1 and rows t and b - 1.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R);
    ///@}
    ///@{
    /// Arc, Pie and Chord run counter-clockwise as seen on the screen from the direction of
    /// (X3, Y3) to that of (X4, Y4), seen from the box's centre; equal directions make the
    /// whole ellipse. Arc draws the curve only; Pie fills the sector and outlines the curve
    /// and both radii; Chord fills the part cut off by the line between the curve's ends.
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    ///@}
    /// Fills by the alternate rule (pixels whose centres lie inside) and outlines the closed
    /// figure through all points.
    void Polygon(const std::vector<TPoint>& Points);
    /// Lines through the points, the last point left out; PenPos does not change.
    void Polyline(const std::vector<TPoint>& Points);
    /// Fills with the brush from (X, Y): fsBorder up to pixels of Color, fsSurface the
    /// four-connected area of Color. Nothing when the start lies outside the clip.
    void FloodFill(int X, int Y, TColor Color, TFillStyle Style);

    /// Text in the font colour with its top-left cell corner at (X, Y); unless the brush is
    /// clear the cell (for a turned font the turned cell) is first painted with the brush.
    /// PenPos moves to (X + text width, Y).
    void TextOut(int X, int Y, const std::string& Text);
    /// Fills R with the brush (unless clear) and draws the text at (X, Y) clipped to R.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    /// The advance width of the text in the canvas's font, unturned.
    int TextWidth(const std::string& Text);
    /// The cell height of the text in the canvas's font.
    int TextHeight(const std::string& Text);
    /// TextWidth and TextHeight together.
    TSize TextExtent(const std::string& Text);

    /// The bitmap at (X, Y) with the copy mode; a Transparent() bitmap leaves out the pixels
    /// of its TransparentColor().
    void Draw(int X, int Y, TBitmap* Bitmap);
    /// The bitmap scaled to Dest with the stretch mode (a transparent bitmap is always
    /// sampled nearest, so that its transparent colour stays exact).
    void StretchDraw(const TRect& Dest, TBitmap* Bitmap);
    /// Copies SourceRect of Source onto Dest with the copy mode, scaling when the sizes
    /// differ. Destination pixels whose source lies outside the source's clip stay as they
    /// are. A brush pattern in the copy mode is the brush colour (white between the lines of
    /// a hatch).
    void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);

    /// A pixel's colour; clBlack outside the clip or without a surface.
    TColor Pixels(int X, int Y);
    /// Writes one pixel in Color (no pen mode); nothing outside the clip.
    void SetPixels(int X, int Y, TColor Color);

    /// The call record: while on, every drawing call (and MoveTo) appends a TCanvasCall.
    void StartRecording() { FRecording = true; }
    /// Stops recording; the record is kept.
    void StopRecording() { FRecording = false; }
    /// Whether calls are being recorded; false at first.
    bool Recording() const { return FRecording; }
    /// The calls recorded so far, in order.
    const std::vector<TCanvasCall>& Calls() const { return FCalls; }
    /// Empties the record.
    void ClearCalls() { FCalls.clear(); }

    /// Copies pen, brush, font, copy mode and stretch mode of another canvas.
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;    ///< after a drawing operation
    TNotifyEvent OnChanging;  ///< before a drawing operation

  protected:
    /// Called before every drawing or reading operation: a canvas that borrows another
    /// object's surface (a control's canvas) binds itself here.
    virtual void RequireSurface() {}

  private:
    friend bool BitBlt(HDC, int, int, int, int, HDC, int, int, uint32_t);
    friend bool StretchBlt(HDC, int, int, int, int, HDC, int, int, int, int, uint32_t);
    friend int DrawText(HDC, const std::string&, TRect&, uint32_t);
    friend class TCanvasPainter;
    friend class TCanvasBlitter;
    friend class TSmoothPainter;

    /// Records a call when recording is on.
    void Record(const char* Op, std::initializer_list<int> Args, const std::string& Text = {});
    void RecordPoints(const char* Op, const std::vector<TPoint>& Points);
    void Changing();
    void Changed();
    /// The clip that applies now: the asked one within the surface's current bounds.
    TRect EffectiveClip() const;

    TSurface* FSurface = nullptr;  ///< target, not owned
    TPoint FOrigin;                ///< surface point of canvas (0, 0)
    TRect FClip;                   ///< as asked, surface coordinates; empty: whole surface
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TPoint FPenPos;  ///< canvas coordinates
    TCopyMode FCopyMode = cmSrcCopy;
    int FStretchMode = COLORONCOLOR;
    bool FRecording = false;
    bool FSmooth = false;  ///< anti-aliased shapes through the smooth painter
    std::vector<TCanvasCall> FCalls;
};

///@{
/// GDI-style block copies between canvases (coordinates in each canvas's own system).
/// Negative sizes mirror; StretchBlt scales with the destination's stretch mode.
bool BitBlt(HDC Dest, int X, int Y, int W, int H, HDC Src, int Sx, int Sy, uint32_t Rop);
bool StretchBlt(HDC Dest, int X, int Y, int W, int H, HDC Src, int Sx, int Sy, int Sw, int Sh,
                uint32_t Rop);
///@}
/// Returns the previous mode, 0 for a null canvas or an unknown mode.
int SetStretchBltMode(HDC Dc, int Mode);
/// The canvas's stretch mode; 0 for a null canvas.
int GetStretchBltMode(HDC Dc);

constexpr uint32_t DT_TOP = 0x0000;           ///< first line at the top (the default)
constexpr uint32_t DT_LEFT = 0x0000;          ///< lines aligned left (the default)
constexpr uint32_t DT_CENTER = 0x0001;        ///< lines centred across
constexpr uint32_t DT_RIGHT = 0x0002;         ///< lines aligned right
constexpr uint32_t DT_VCENTER = 0x0004;       ///< a single line centred down (with DT_SINGLELINE)
constexpr uint32_t DT_BOTTOM = 0x0008;        ///< a single line at the bottom (with DT_SINGLELINE)
constexpr uint32_t DT_WORDBREAK = 0x0010;     ///< break lines at word ends to fit the width
constexpr uint32_t DT_SINGLELINE = 0x0020;    ///< one line; line feeds do not break
constexpr uint32_t DT_NOCLIP = 0x0100;        ///< do not clip to the rectangle
constexpr uint32_t DT_CALCRECT = 0x0400;      ///< measure only
constexpr uint32_t DT_NOPREFIX = 0x0800;      ///< ampersands are plain (always so here)
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;  ///< lines too wide end in "..."

/// Draws text into R with the canvas's font; each line's text cell is painted with the
/// brush first unless the brush is clear, as TextOut does. Lines break at line feeds unless
/// DT_SINGLELINE, and at word ends with DT_WORDBREAK. DT_CALCRECT draws nothing and sets R's
/// right and bottom edges to the extent of the text. Ampersands are plain characters (as
/// with DT_NOPREFIX) and tabs are not expanded. Returns the height of the text.
int DrawText(HDC Dc, const std::string& Text, TRect& R, uint32_t Flags);

}  // namespace kovo
