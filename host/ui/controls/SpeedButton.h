// SPDX-License-Identifier: MIT
/// @file
/// TSpeedButton: a button without a window of its own, for tool bars. It shows a caption and a
/// glyph (a strip of up to four pictures: up, disabled, down, held down), works as a push
/// button or, with a GroupIndex, as one of a group of buttons of which at most one stays down,
/// and can be flat (a frame only while the mouse is over it).
#pragma once

#include <memory>
#include <string>

#include "host/ui/WinControl.h"

namespace kovo {

class TBitmap;

/// Where a button's glyph sits relative to its caption.
enum TButtonLayout : uint8_t {
    blGlyphLeft,   ///< the glyph left of the caption
    blGlyphRight,  ///< the glyph right of the caption
    blGlyphTop,    ///< the glyph above the caption
    blGlyphBottom  ///< the glyph below the caption
};
/// How a button is drawn: up, disabled, pressed (while the mouse holds it), held down.
enum TButtonState : uint8_t {
    bsUp,        ///< up
    bsDisabled,  ///< disabled (greyed)
    bsDown,      ///< pressed while the mouse holds it
    bsExclusive  ///< held down (a grouped button that is Down)
};

/// A button without a window of its own, for tool bars: a caption and a glyph, a push button or one
/// of a group. See the file description.
class TSpeedButton : public TGraphicControl {
  public:
    /// A 23 x 22 push button, coloured clBtnFace, without glyph or caption.
    explicit TSpeedButton(TComponent* AOwner);
    /// Frees the glyph.
    ~TSpeedButton() override;

    /// The picture strip; SetGlyph copies it. A strip whose width is a multiple (up to 4) of
    /// its height sets NumGlyphs. The bottom-left pixel's colour is transparent.
    TBitmap* Glyph() const { return FGlyph.get(); }
    /// Copies Value into Glyph; repaints.
    void SetGlyph(TBitmap* Value);
    /// Pictures in the glyph strip, 1..4; default 1.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);  ///< Sets NumGlyphs, 1..4 (others are ignored); repaints.

    /// Buttons of the same parent with the same GroupIndex (not 0) work as a group: pressing
    /// one puts it down and the others up. AllowAllUp lets the down one be clicked up again
    /// (shared by the whole group). Default 0: a push button.
    int GroupIndex() const { return FGroupIndex; }
    /// Sets GroupIndex; a button that is down puts the group's others up.
    void SetGroupIndex(int Value);
    /// True while a grouped button is held down; default false. Always false for a push button.
    bool Down() const { return FDown; }
    /// Puts the button down (the group's others up) or up (only with AllowAllUp); repaints. Ignored
    /// for push buttons.
    void SetDown(bool Value);
    /// True lets the down button of the group be clicked up again; default false. Shared by the
    /// whole group.
    bool AllowAllUp() const { return FAllowAllUp; }
    /// Sets AllowAllUp for the whole group.
    void SetAllowAllUp(bool Value);

    /// True draws a frame only while the mouse is over the button; default false.
    bool Flat() const { return FFlat; }
    /// Sets Flat; repaints.
    void SetFlat(bool Value);
    /// Where the glyph sits relative to the caption; default blGlyphLeft.
    TButtonLayout Layout() const { return FLayout; }
    /// Sets Layout; repaints.
    void SetLayout(TButtonLayout Value);
    /// Pixels between the edge and the glyph (-1, the default: the content is centred).
    int Margin() const { return FMargin; }
    /// Sets Margin (values below -1 are ignored); repaints.
    void SetMargin(int Value);
    /// Pixels between glyph and caption (-1: the free room is shared out evenly); default 4.
    int Spacing() const { return FSpacing; }
    /// Sets Spacing (values below -1 are ignored); repaints.
    void SetSpacing(int Value);
    /// True lets the parent show through a flat button while up and not hot; default true.
    bool Transparent() const { return FTransparent; }
    /// Sets Transparent; repaints.
    void SetTransparent(bool Value);

    /// The look being shown; default bsUp.
    TButtonState State() const { return FState; }
    /// True while the mouse is over the button.
    bool MouseInControl() const { return FMouseInControl; }

    /// Fires OnClick (a click with the mouse has then already put a grouped button down).
    void Click() override;

  protected:
    /// Draws the face for State (flat or raised), the glyph and the caption.
    void Paint() override;
    /// Shows the button pressed on a left press.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Shows the button pressed or up as the held mouse moves onto or off it.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// A release over the button clicks it: a grouped one goes down (or up with AllowAllUp), then
    /// Click fires OnClick.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Marks the mouse as over the button; a flat one shows its frame.
    void CMMouseEnter(TMessage& Message) override;
    /// Marks the mouse as gone; a flat one hides its frame.
    void CMMouseLeave(TMessage& Message) override;
    /// Shows the disabled or enabled look.
    void CMEnabledChanged(TMessage& Message) override;
    /// Another button of the group went down (WParam: the group, LParam: the button).
    void CMButtonPressed(TMessage& Message) override;

    /// Tells the other buttons of the group that this one is down.
    void UpdateExclusive();
    /// Where glyph and caption go in Client for the current layout.
    void CalcLayout(const TRect& Client, TPoint& GlyphPos, TPoint& TextPos);

  private:
    void GlyphChanged();
    // The picture of the glyph strip for a state (an embossed one for disabled when the
    // strip has none), nullptr without a glyph.
    std::unique_ptr<TBitmap> GlyphImage(TButtonState State) const;

    std::unique_ptr<TBitmap> FGlyph;  // the picture strip
    int FNumGlyphs = 1;               // pictures in the strip
    int FGroupIndex = 0;              // 0: a push button; else the group
    bool FDown = false;               // held down (grouped buttons)
    bool FAllowAllUp = false;         // the group may have no button down
    bool FFlat = false;               // a frame only while hot
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FTransparent = true;
    TButtonState FState = bsUp;  // the look being shown
    bool FDragging = false;      // the left button went down on the button
    bool FMouseInControl = false;
};

}  // namespace kovo
