// TGradFill: fills its area with a stepped colour gradient of NrColors uniform bands whose
// colours run from ColorFirst towards ColorLast, once across the control or out to the
// middle and back, optionally with a grid and a frame. The gradient can also be drawn into
// any bitmap (DrawGradient).
//
// Geometry and colours. With N bands on an area W x H, band i covers rows MulDiv(i, H, N)
// to MulDiv(i + 1, H, N) (horizontal bands) or columns MulDiv(i, W, N) to
// MulDiv(i + 1, W, N) (vertical bands), the far edge left out, so bands meet without gap
// or overlap and more bands than pixels leave some bands empty. Each channel of band i is
// the first colour's plus MulDiv(i, d, N) of the difference d to the last colour, so the
// last colour itself is never reached; the mid-band types count out to band h = N div 2,
// which has the last colour, and back (MulDiv(i, d, h), then MulDiv(N - i - 1, d, h)).
// A single band has the first colour in every type. System colours are used through their
// RGB values.
//
// Flipping. ColorFirst and ColorLast are the colours in effect; ColorFlipped exchanges
// them. Setting a colour while flipped sets the one that takes that place, so turning the
// flip off again shows it at the other end.
//
// Grid. gmHoriz draws a one-pixel line in GridColor on the first row of every horizontal
// band border, gmVert on the first column of every vertical one, gmBoth both; the borders
// are those of the band geometry above (rows MulDiv(i, H, N), columns MulDiv(i, W, N) for
// i = 1 .. N - 1), whatever the fill type, so a grid across the bands divides each band into
// N cells. Borders of empty bands coincide with their neighbours' and are drawn once.
//
// The frame is drawn over bands and grid, at the control's size even when the bitmap given
// to DrawGradient has another. Fill types above gtMidBandVert paint as gtHoriz, grid modes
// above gmBoth as gmNone. Every setter repaints later (Invalidate).
#pragma once

#include <cstdint>

#include "foundation/kovobase.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/WinControl.h"

namespace kovo {

enum TGradType : uint8_t { gtHoriz, gtVert, gtMidBandHoriz, gtMidBandVert };
enum TGridMode : uint8_t { gmNone, gmHoriz, gmVert, gmBoth };

class TGradFill : public TGraphicControl {
  public:
    static constexpr int MaxColors = 255;  // most bands

    explicit TGradFill(TComponent* AOwner);
    ~TGradFill() override;

    // Clamped to 1..255.
    int NrColors() const { return FNrColors; }
    void SetNrColors(int Value);
    TGradType FillType() const { return FGradType; }
    void SetFillType(TGradType Value);
    TColor ColorFirst() const { return FColorFirst; }
    void SetColorFirst(TColor Value);
    TColor ColorLast() const { return FColorLast; }
    void SetColorLast(TColor Value);
    bool ColorFlipped() const { return FColorsFlipped; }
    void SetColorFlipped(bool Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    TGridMode GridMode() const { return FGridMode; }
    void SetGridMode(TGridMode Value);
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor Value);

    // Bands and grid at Bmp's own size, the frame at the control's size.
    void DrawGradient(TBitmap& Bmp);

    TNotifyEvent OnPaint;  // after every Paint

  protected:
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
