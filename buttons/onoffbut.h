// SPDX-License-Identifier: MIT
/// @file
/// TOnOffBut: a two-state button drawn as a picture. It shows one of four glyphs, chosen by
/// its state (on or off) and by whether it is enabled, from the glyph strip of one of 23
/// built-in styles (resources/OnOffGlyphs.h) or from four user glyphs. Up to four texts stand
/// left of, right of, above and below the glyph. A left press on the glyph (or anywhere,
/// with oomaPlain) toggles the state; buttons with the same group index on one parent behave
/// as radio buttons (the parent's CM_BUTTONPRESSED broadcast); in oobmSpeedBut mode the
/// button is on only while pressed. A transparent button lets its parent show wherever it
/// draws nothing: round the texts, in the see-through (key colour $EBBEEB) glyph pixels and
/// on the background.
///
/// The glyphs in use are indexed 2 * OnOff + Enabled: 3 on and enabled, 1 off and enabled,
/// 2 on and disabled, 0 off and disabled. A strip holds them as
/// ~~~
///   top-left 3 | top-right 1
///   bottom-left 2 | bottom-right 0
/// ~~~
/// In the pictures of the built-in styles the first-named direction or look of a style is
/// "on" (oobsArrowTopRgt: up when on, right when off; oobsArrowLeftRight: left when on); the
/// slide switches are on with the knob up or right.
///
/// Decisions of this implementation:
/// - User glyphs: SetUserGlyph takes a strip of the built-in 2 x 2 layout, at least 2 x 2
///   pixels (an odd last column or row is left out) and splits it into the four user glyphs;
///   LoadUserGlyph reads such a strip from a BMP or PNG file. A missing, unreadable, damaged
///   or too small strip raises EKovoOnOffBut and leaves the user glyphs as they were. Key
///   colour pixels of user glyphs are see-through as in the built-in strips.
/// - The oobsUser style takes its glyph size from the user glyphs (20 x 20 until user glyphs
///   are set), so centring, text places and the press test fit the glyph shown; new user
///   glyphs while oobsUser is shown are taken into use (and re-centred with AutoCenter) at
///   once.
/// - Wherever a change redraws at once, a transparent button is invalidated instead: its
///   picture is combined with what the canvas holds, so painting over its own old picture
///   would keep parts of the old glyph and texts; the parent has to paint beneath it first.
/// - ColorScheme reaches the frame: its light and shadow lines are the scheme's white and
///   grey lines (with csFixed the same $FFFFFF and $808080 as before).
/// - Only another TOnOffBut counts as the sender of a group broadcast; the same message from
///   other controls (speed buttons of the same group number) is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kovobase.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/Control.h"
#include "host/ui/WinControl.h"

namespace kovo {

/// Errors of the on/off button: user glyphs that cannot be read or split.
class EKovoOnOffBut : public EKovoError {
  public:
    using EKovoError::EKovoError;
};

/// Where a left press changes an on/off button's state.
enum TOOButMouseAction : uint8_t {
    oomaNone,     ///< the mouse does not change the state
    oomaFocused,  ///< only a press strictly inside the glyph counts
    oomaPlain     ///< a press anywhere on the control counts
};

/// How an on/off button answers presses.
enum TOOButMode : uint8_t {
    oobmNormalBut,  ///< each press toggles
    oobmSpeedBut    ///< on while pressed, off again on release
};

/// The glyphs of an on/off button (on / off).
enum TOnOffButStyle : uint8_t {
    oobsUser,            ///< the four user glyphs
    oobsCheckbox,        ///< box with a check mark / empty box
    oobsRadioBut,        ///< round button with a dot / without
    oobsSlideTB,         ///< grey slide switch, knob up / down
    oobsSlideLR,         ///< grey slide switch, knob right / left
    oobsColSlideTB,      ///< slide on a green track, knob up / red track, knob down
    oobsColSlideLR,      ///< slide on a green track, knob right / red track, knob left
    oobsLedRedGreen,     ///< round lamp, green / red
    oobsArrowTopRgt,     ///< green arrow up / blue arrow right
    oobsArrowUpDown,     ///< green arrow up / blue arrow down
    oobsArrowLeftRight,  ///< green arrow left / blue arrow right
    oobsTrafficLPed,     ///< pedestrian light, green walking / red standing
    oobsBeveledLed,      ///< lamp in a raised square, bright / dark red
    oobsSmileyYellow,    ///< yellow face, smiling / frowning
    oobsSmileyRedGrn,    ///< green smiling / red frowning face
    oobsBulb,            ///< light bulb, glowing / dark
    oobsButLamp,         ///< push button with a lamp window, lit / dark
    oobsHDLeft,          ///< tag pointing left, amber / dark grey
    oobsHDRight,         ///< tag pointing right, amber / dark grey
    oobsUser1,           ///< power sign, green / light grey
    oobsUser2,           ///< padlock, shut / open
    oobsUser3,           ///< loudspeaker with sound waves / crossed out
    oobsUser4,           ///< star, filled / outlined
    oobsUser5            ///< green check mark / red cross
};

/// A two-state button drawn as a picture from one of 23 built-in glyph styles or four user
/// glyphs, with up to four texts round the glyph, radio groups and a spring-back mode. See the
/// file description for the glyph layout. A release that counts fires OnClick.
class TOnOffBut : public TGraphicControl {
  public:
    /// A 100 x 50 button, on, in the coloured left-right slide style, centred, sunken frame.
    explicit TOnOffBut(TComponent* AOwner);
    ~TOnOffBut() override;

    /// The state, true for on; default true. A button in a group that does not allow all off
    /// refuses to be switched off.
    bool OnOff() const { return FOnOff; }
    /// Sets the state and repaints; switching on switches the other buttons of its group off.
    void SetOnOff(bool Value);
    /// The glyph strip (see TOnOffButStyle); default oobsColSlideLR.
    TOnOffButStyle ButtonStyle() const { return FButStyle; }
    /// Sets ButtonStyle and takes its glyphs (AutoCenter re-centres them); values above
    /// oobsUser5 are ignored.
    void SetButtonStyle(TOnOffButStyle Value);
    /// Toggle on each press, or on only while pressed; default oobmNormalBut.
    TOOButMode Mode() const { return FMode; }
    /// Sets Mode; oobmSpeedBut switches the button off. Repaints.
    void SetMode(TOOButMode Value);
    /// Where a left press counts (see TOOButMouseAction); default oomaFocused.
    TOOButMouseAction MouseAction() const { return FMouseAction; }
    /// Sets MouseAction.
    void SetMouseAction(TOOButMouseAction Value) { FMouseAction = Value; }
    /// The radio group on the parent, 0 for none; default 0.
    int GroupIndex() const { return FGroupIndex; }
    /// Sets GroupIndex and tells the group.
    void SetGroupIndex(int Value);
    /// True lets every button of the group be off; default true. Shared with the group.
    bool AllowAllOff() const { return FAllowAllOff; }
    /// Sets AllowAllOff and tells the group.
    void SetAllowAllOff(bool Value);

    /// True keeps the glyph in the middle of the control; default true.
    bool AutoCenter() const { return FAutoCenter; }
    /// Sets AutoCenter; switching it on centres the glyph. Repaints.
    void SetAutoCenter(bool Value);
    /// The glyph's top-left corner is (LeftSpace + 1, TopSpace + 1); default 35 (as centred
    /// while AutoCenter is on).
    int LeftSpace() const { return FLeftSpace; }
    /// Sets LeftSpace, at most the width; negative values are ignored and AutoCenter re-centres
    /// instead. Repaints.
    void SetLeftSpace(int Value);
    /// The glyph's top edge less 1, in pixels; default 18 (as centred while AutoCenter is on).
    int TopSpace() const { return FTopSpace; }
    /// Sets TopSpace, at most the height; negative values are ignored and AutoCenter re-centres
    /// instead. Repaints.
    void SetTopSpace(int Value);
    /// The width of one glyph of the style in pixels.
    int GlyphWidth() const { return FGlyphWidth; }
    /// The height of one glyph of the style in pixels.
    int GlyphHeight() const { return FGlyphHeight; }

    /// The text left of the glyph; default empty.
    const std::string& LeftText() const { return FLeftText; }
    /// Sets LeftText; a new value repaints the button.
    void SetLeftText(const std::string& Value);
    /// The text above the glyph; default empty.
    const std::string& TopText() const { return FTopText; }
    /// Sets TopText; a new value repaints the button.
    void SetTopText(const std::string& Value);
    /// The text below the glyph; default empty.
    const std::string& BottomText() const { return FBottomText; }
    /// Sets BottomText; a new value repaints the button.
    void SetBottomText(const std::string& Value);
    /// The text right of the glyph; default empty.
    const std::string& RightText() const { return FRightText; }
    /// Sets RightText; a new value repaints the button.
    void SetRightText(const std::string& Value);
    /// Alignment of the left text; default taRightJustify.
    TAlignment LeftTextAlignment() const { return FLTAlignment; }
    /// Sets LeftTextAlignment; a new value repaints the button.
    void SetLeftTextAlignment(TAlignment Value);
    /// Alignment of the top text; default taCenter.
    TAlignment TopTextAlignment() const { return FTTAlignment; }
    /// Sets TopTextAlignment; a new value repaints the button.
    void SetTopTextAlignment(TAlignment Value);
    /// Alignment of the bottom text; default taCenter.
    TAlignment BottomTextAlignment() const { return FBTAlignment; }
    /// Sets BottomTextAlignment; a new value repaints the button.
    void SetBottomTextAlignment(TAlignment Value);
    /// Alignment of the right text; default taLeftJustify.
    TAlignment RightTextAlignment() const { return FRTAlignment; }
    /// Sets RightTextAlignment; a new value repaints the button.
    void SetRightTextAlignment(TAlignment Value);

    /// The background; default clBtnFace.
    TColor ColorBackgnd() const { return FColorBakG; }
    /// Sets ColorBackgnd; a new value repaints the button.
    void SetColorBackgnd(TColor Value);
    /// Colour of the texts; default clBlack.
    TColor ColorText() const { return FColorTxt; }
    /// Sets ColorText; a new value repaints the button.
    void SetColorText(TColor Value);
    /// The frame round the control; default fsSunken.
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    /// Sets FrameStyle; a new value repaints the button.
    void SetFrameStyle(TFrameStyle Value);
    /// Colours of the frame lines (see TColorScheme); default csFixed.
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    /// Sets ColorScheme; a new value repaints the button.
    void SetColorScheme(TColorScheme Value);
    /// True lets the parent show through wherever the button draws nothing; default false.
    bool Transparent() const { return FTransParent; }
    /// Sets Transparent and repaints.
    void SetTransparent(bool Value);
    /// Shows the enabled or disabled glyphs; repaints.
    void SetEnabled(bool Value) override;
    /// True paints what the button draws itself with the canvas's smooth (anti-aliased)
    /// drawing: the frame and the built-in user glyphs (cross and ring, redrawn at once);
    /// false keeps the classic pixel rules; default false. The glyph strips of the built-in
    /// styles and user glyph strips are pictures and are shown as they are in both looks.
    bool Smooth() const { return FSmooth; }
    /// Sets Smooth; a new value repaints the button.
    void SetSmooth(bool Value);

    /// The glyphs in use and the user glyphs, 0..3 (index 2 * OnOff + Enabled); nullptr
    /// outside. They belong to the button.
    const TBitmap* Glyph(int Index) const;
    /// The user glyph Index (0..3); nullptr outside. It belongs to the button.
    const TBitmap* UserGlyph(int Index) const;
    /// The four user glyphs from a 2 x 2 strip of the built-in layout (see above).
    void SetUserGlyph(TBitmap* Img);
    /// The same from a BMP or PNG file.
    void LoadUserGlyph(const std::string& FileName);

    /// Copies state, look, texts, glyphs and mouse action of another TOnOffBut (not its
    /// group or mode) and repaints; other sources go to the host's copy convention.
    void Assign(TPersistent* Source) override;

  protected:
    /// Copies into another TOnOffBut; other targets go to the host's copy convention.
    void AssignTo(TPersistent* Dest) override;
    /// Draws background, frame, texts and the glyph of the state.
    void Paint() override;
    /// A left press that counts toggles the state (not the last button on in a group that does
    /// not allow all off).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// A left release that counts switches a spring-back button off and fires OnClick.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// The host's click on release is replaced by the button's own, raised from MouseUp.
    void Click() override {}
    /// A group broadcast from another TOnOffBut of the same group: switches this one off when
    /// the sender is on, and takes its AllowAllOff.
    void CMButtonPressed(TMessage& Message) override;

  private:
    void LoadGlyphs();
    // The four built-in user glyphs (blank, cross, blank, ring) in the current look.
    void PaintDefaultUserGlyphs();
    void Centre();
    void GroupUpdate();
    // Paint at once, or Invalidate for a transparent button.
    void Redraw();
    void ResizeHandler(TObject* Sender);
    // True when a left press or release at (X, Y) acts by the mouse action.
    bool Counts(TMouseButton Button, int X, int Y) const;
    bool HoldsLastOn() const { return FGroupIndex != 0 && !FAllowAllOff && FOnOff; }

    bool FOnOff = true;                                        // the state
    std::array<std::unique_ptr<TBitmap>, 4> FButImg;           // glyphs in use
    std::array<std::unique_ptr<TBitmap>, 4> FUserImg;          // user glyphs
    std::unique_ptr<TBitmap> FMask;                            // transparency mask of a paint
    bool FAutoCenter = true;                                   // glyph kept in the middle
    TOnOffButStyle FButStyle = oobsColSlideLR;                 // glyph strip
    int FGroupIndex = 0;                                       // radio group, 0 = none
    TOOButMouseAction FMouseAction = oomaFocused;              // where a press counts
    bool FAllowAllOff = true;                                  // group may be all off
    TColor FColorBakG = clBtnFace;                             // background
    TColor FColorTxt = clBlack;                                // texts
    int FGlyphWidth = 0, FGlyphHeight = 0;                     // size of one glyph
    int FLeftSpace = 35, FTopSpace = 18;                       // glyph position
    std::string FLeftText, FTopText, FBottomText, FRightText;  // the four texts
    TOOButMode FMode = oobmNormalBut;                          // toggle or spring back
    TFrameStyle FFrameStyle = fsSunken;                        // frame round the control
    bool FTransParent = false;                                 // parent shows through
    TAlignment FLTAlignment = taRightJustify;                  // left text
    TAlignment FTTAlignment = taCenter;                        // top text
    TAlignment FBTAlignment = taCenter;                        // bottom text
    TAlignment FRTAlignment = taLeftJustify;                   // right text
    bool FEnabled = true;                                      // drawn enabled
    TLineColors FLines;                                        // line colours and scheme
    bool FSmooth = false;                                      // anti-aliased drawn parts
    bool FDefaultUserImg = true;  // the user glyphs are the built-in ones
};

}  // namespace kovo
