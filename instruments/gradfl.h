// SPDX-License-Identifier: MIT
/// @file
/// TGradFill: fills its area with a stepped colour gradient of NrColors uniform bands whose
/// colours run from ColorFirst towards ColorLast, once across the control or out to the
/// middle and back, optionally with a grid and a frame. The gradient can also be drawn into
/// any bitmap (DrawGradient).
///
/// Geometry and colours. With N bands on an area W x H, band i covers rows MulDiv(i, H, N)
/// to MulDiv(i + 1, H, N) (horizontal bands) or columns MulDiv(i, W, N) to
/// MulDiv(i + 1, W, N) (vertical bands), the far edge left out, so bands meet without gap
/// or overlap and more bands than pixels leave some bands empty. Each channel of band i is
/// the first colour's plus MulDiv(i, d, N) of the difference d to the last colour, so the
/// last colour itself is never reached; the mid-band types count out to band h = N div 2,
/// which has the last colour, and back (MulDiv(i, d, h), then MulDiv(N - i - 1, d, h)).
/// A single band has the first colour in every type. System colours are used through their
/// RGB values.
///
/// Flipping. ColorFirst and ColorLast are the colours in effect; ColorFlipped exchanges
/// them. Setting a colour while flipped sets the one that takes that place, so turning the
/// flip off again shows it at the other end.
///
/// Grid. gmHoriz draws a one-pixel line in GridColor on the first row of every horizontal
/// band border, gmVert on the first column of every vertical one, gmBoth both; the borders
/// are those of the band geometry above (rows MulDiv(i, H, N), columns MulDiv(i, W, N) for
/// i = 1 .. N - 1), whatever the fill type, so a grid across the bands divides each band into
/// N cells. Borders of empty bands coincide with their neighbours' and are drawn once.
///
/// The frame is drawn over bands and grid, at the control's size even when the bitmap given
/// to DrawGradient has another. Fill types above gtMidBandVert paint as gtHoriz, grid modes
/// above gmBoth as gmNone. Every setter repaints later (Invalidate).
#pragma once

#include <cstdint>

#include "foundation/kovobase.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// How the bands of a TGradFill run.
enum TGradType : uint8_t {
    gtHoriz,         ///< horizontal bands, first colour at the top
    gtVert,          ///< vertical bands, first colour at the left
    gtMidBandHoriz,  ///< horizontal bands, last colour in the middle, first at both edges
    gtMidBandVert    ///< vertical bands, last colour in the middle, first at both edges
};
/// Which band borders of a TGradFill get grid lines.
enum TGridMode : uint8_t {
    gmNone,   ///< no grid
    gmHoriz,  ///< lines on the horizontal band borders
    gmVert,   ///< lines on the vertical band borders
    gmBoth    ///< both
};

/// A stepped colour gradient of NrColors bands from ColorFirst towards ColorLast, with an
/// optional grid and frame. See the file description for the geometry and the colours.
class TGradFill : public TGraphicControl {
  public:
    static constexpr int MaxColors = 255;  ///< The most bands.

    /// A 121 x 121 gradient of 16 horizontal bands from maroon towards yellow, without grid or
    /// frame.
    explicit TGradFill(TComponent* AOwner);
    ~TGradFill() override;

    /// The number of bands, 1..255; default 16.
    int NrColors() const { return FNrColors; }
    /// Sets NrColors, clamped to 1..255; repaints later.
    void SetNrColors(int Value);
    /// How the bands run (see TGradType); default gtHoriz.
    TGradType FillType() const { return FGradType; }
    /// Sets FillType; repaints later.
    void SetFillType(TGradType Value);
    /// The colour of the first band; default maroon (0x000080).
    TColor ColorFirst() const { return FColorFirst; }
    /// Sets the first colour in effect (while flipped, the one that shows at the other end
    /// when the flip is turned off); repaints later.
    void SetColorFirst(TColor Value);
    /// The colour the bands run towards; default yellow (0x00FFFF).
    TColor ColorLast() const { return FColorLast; }
    /// Sets the last colour in effect, as SetColorFirst; repaints later.
    void SetColorLast(TColor Value);
    /// True exchanges ColorFirst and ColorLast; default false.
    bool ColorFlipped() const { return FColorsFlipped; }
    /// Sets ColorFlipped; the colours in effect follow and the control repaints later.
    void SetColorFlipped(bool Value);
    /// The frame round the control; default fsNone.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; repaints later.
    void SetFrameStyle(TFrameStyle Value);
    /// Which band borders get grid lines (see TGridMode); default gmNone.
    TGridMode GridMode() const { return FGridMode; }
    /// Sets GridMode; repaints later.
    void SetGridMode(TGridMode Value);
    /// Colour of the grid lines; default navy (0x800000).
    TColor GridColor() const { return FGridColor; }
    /// Sets GridColor; repaints later.
    void SetGridColor(TColor Value);

    /// Bands and grid at Bmp's own size, the frame at the control's size.
    void DrawGradient(TBitmap& Bmp);

    TNotifyEvent OnPaint;  ///< after every Paint

  protected:
    /// Draws the gradient (DrawGradient at the control's size), then fires OnPaint.
    void Paint() override;

  private:
    // The colour of band Index of N.
    TColor BandColor(int Index, int N) const;

    int FNrColors = 16;                // number of bands, 1..255
    TGradType FGradType = gtHoriz;     // FillType
    TColor FColorFirst = 0x000080;     // first colour in effect
    TColor FColorLast = 0x00FFFF;      // last colour in effect
    TColor FColFirstOrg = 0x000080;    // first colour as set while not flipped
    TColor FColLastOrg = 0x00FFFF;     // last colour as set while not flipped
    bool FColorsFlipped = false;       // ColorFlipped
    TFrameStyle FFrameStyle = fsNone;  // frame round the control
    TGridMode FGridMode = gmNone;      // which band borders get grid lines
    TColor FGridColor = 0x800000;      // grid lines
};

}  // namespace kovo
