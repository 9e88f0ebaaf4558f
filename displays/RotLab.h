// SPDX-License-Identifier: MIT
/// @file
/// TRotLab: a label whose caption is drawn turned by any angle about an anchor point,
/// optionally anti-aliased, inside a frame. The host label keeps its duties (caption,
/// background, transparency, font); this label replaces the text drawing with a turned font
/// and draws the frame after the host has painted.
///
/// Placement: with hw and hh half the caption's width and height (measured with the turned
/// font) and a the angle, counter-clockwise, the text's top-left corner (turned with the text)
/// goes to the anchor plus, each term rounded to the nearest integer (halves to even):
/// ~~~
///   taLeftJustify   (round(-hh sin a), round(-hh cos a)): the middle of the text's left end
///                   on the anchor
///   taCenter        (round(-hw cos a - hh sin a), round(hw sin a - hh cos a)): the text's
///                   centre on the anchor
///   taRightJustify  (round(-2hw cos a - hh sin a), round(2hw sin a - hh cos a)): the middle of
///                   its right end on the anchor
/// ~~~
/// A disabled label draws its text embossed: a highlight copy one pixel right and down, the
/// shadow copy on top.
///
/// Decisions of this component:
/// - The host draws turned fonts itself, so the text is always drawn with the font turned by
///   the angle; angles are taken modulo 360, so any integer gives the same picture as its
///   remainder and the font's tenths of a degree never overflow.
/// - AntiAlias off asks for the font's default quality; this host draws default glyphs
///   smoothed as well, so the switch shows only where a platform's default is not smoothed.
/// - A new label stores Transparent on but paints its background, as the host label starts
///   opaque; SetTransparent(true) then still makes it transparent (the setter acts whenever the
///   host label's transparency differs from the value asked for).
/// - With AutoCenter on, the anchor is also centred when the label gets a parent, so a label
///   created in code and placed at its default size shows its text in the middle.
#pragma once

#include <string>

#include "foundation/kovobase.h"
#include "host/ui/controls/Label.h"

namespace kovo {

/// A label whose caption is drawn turned by any angle about an anchor point, optionally
/// anti-aliased, inside a frame. See the file description for the placement.
class TRotLab : public TCustomLabel {
  public:
    /// A 200 x 200 label in 11-point Arial, text at 0 degrees centred on the middle, sunken
    /// frame.
    explicit TRotLab(TComponent* AOwner);
    ~TRotLab() override;

    /// The caption's angle in degrees, counter-clockwise (taken modulo 360); default 0.
    int TextAngle() const { return FTextAngle; }
    /// Sets TextAngle; a new value redraws the label.
    void SetTextAngle(int Value);
    /// The anchor's x in pixels; default 10 (the centre while AutoCenter is on).
    int PosX() const { return FTextPosX; }
    /// Sets the anchor's x; with AutoCenter on the anchor is centred instead. Redraws.
    void SetPosX(int Value);
    /// The anchor's y in pixels; default 10 (the centre while AutoCenter is on).
    int PosY() const { return FTextPosY; }
    /// Sets the anchor's y; with AutoCenter on the anchor is centred instead. Redraws.
    void SetPosY(int Value);
    /// True asks for smoothed glyphs; default true.
    bool AntiAlias() const { return FAntiAlias; }
    /// Sets AntiAlias; a new value redraws the label.
    void SetAntiAlias(bool Value);
    /// True paints the label with the canvas's smooth (anti-aliased) drawing, false with the
    /// classic pixel rules; default false. The glyphs follow AntiAlias and the frame lies on
    /// whole pixels, so both looks give the same picture on this host.
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; a new value redraws the label.
    void SetSmooth(bool Value);
    /// True keeps the anchor at (Width div 2, Height div 2); default true.
    bool AutoCenter() const { return FAutoCenter; }
    /// Sets AutoCenter; switching it on centres the anchor. Redraws.
    void SetAutoCenter(bool Value);
    /// Which point of the text sits on the anchor (every value is accepted); default
    /// taCenter.
    TAlignment Alignment() const { return FAlignment; }
    /// Sets Alignment; a new value redraws the label.
    void SetAlignment(TAlignment Value);
    /// The frame around the label; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value redraws the label.
    void SetFrameStyle(TFrameStyle Value);
    /// Sets the background colour (under an active style with seClient, the style's window
    /// colour); default clBtnFace. Redraws.
    void SetColor(TColor Value) override;
    /// True lets the parent show through the background; default true (see the file
    /// description for a new label).
    bool Transparent() const { return FTransparent; }
    /// Sets Transparent, also when only the host label's own transparency differs; redraws.
    void SetTransparent(bool Value);

    /// The control's OnResize handler, installed by the constructor: with a parent and
    /// AutoCenter on, a new size centres the anchor and redraws. A program that assigns
    /// OnResize replaces it.
    void ProcessResize(TObject* Sender);
    /// PosX := Width div 2, PosY := Height div 2.
    void AdjustAutoCenter();

    /// Places the label on AParent; with AutoCenter on the anchor is centred.
    void SetParent(TWinControl* AParent) override;
    /// Copies angle, anchor, AutoCenter, frame, AntiAlias and Smooth of another TRotLab and
    /// redraws; other sources go to the host's copy convention.
    void Assign(TPersistent* Source) override;

  protected:
    /// Copies into another TRotLab; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// The host label's painting, then the frame.
    void Paint() override;
    /// Draws the caption turned and placed by Alignment about the anchor; does nothing when
    /// only the text's size is asked for (DT_CALCRECT), so the label keeps its size.
    void DoDrawText(TRect& Rect, uint32_t Flags) override;

  private:
    // Invalidates a transparent label (the parent paints beneath first), paints an opaque one
    // at once.
    void Redraw();

    int FTextAngle = 0;                  // rotation in degrees, counter-clockwise
    int FTextPosX = 10, FTextPosY = 10;  // anchor point in pixels
    bool FAntiAlias = true;              // ask for anti-aliased glyphs
    bool FAutoCenter = true;             // keep the anchor at the centre of the control
    TColor FBgColor = clBtnFace;         // background colour (published as Color)
    bool FTransparent = true;            // transparency flag (published as Transparent)
    TAlignment FAlignment = taCenter;    // which point of the text sits on the anchor
    TFrameStyle FFrameStyle = fsSunken;  // frame
    bool FSmooth = false;                // paint with the canvas's smooth drawing
};

}  // namespace kovo
