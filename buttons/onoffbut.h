// TOnOffBut: a two-state button drawn as a picture. It shows one of four glyphs, chosen by
// its state (on or off) and by whether it is enabled, from the glyph strip of one of 23
// built-in styles (resources/OnOffGlyphs.h) or from four user glyphs. Up to four texts stand
// left of, right of, above and below the glyph. A left press on the glyph (or anywhere,
// with oomaPlain) toggles the state; buttons with the same group index on one parent behave
// as radio buttons (the parent's CM_BUTTONPRESSED broadcast); in oobmSpeedBut mode the
// button is on only while pressed. A transparent button lets its parent show wherever it
// draws nothing: round the texts, in the see-through (key colour $EBBEEB) glyph pixels and
// on the background.
//
// The glyphs in use are indexed 2 * OnOff + Enabled: 3 on and enabled, 1 off and enabled,
// 2 on and disabled, 0 off and disabled. A strip holds them as
//   top-left 3 | top-right 1
//   bottom-left 2 | bottom-right 0
// In the pictures of the built-in styles the first-named direction or look of a style is
// "on" (oobsArrowTopRgt: up when on, right when off; oobsArrowLeftRight: left when on); the
// slide switches are on with the knob up or right.
//
// Decisions of this implementation:
// - User glyphs: SetUserGlyph takes a strip of the built-in 2 x 2 layout, at least 2 x 2
//   pixels (an odd last column or row is left out) and splits it into the four user glyphs;
//   LoadUserGlyph reads such a strip from a BMP or PNG file. A missing, unreadable, damaged
//   or too small strip raises EKovoOnOffBut and leaves the user glyphs as they were. Key
//   colour pixels of user glyphs are see-through as in the built-in strips.
// - The oobsUser style takes its glyph size from the user glyphs (20 x 20 until user glyphs
//   are set), so centring, text places and the press test fit the glyph shown; new user
//   glyphs while oobsUser is shown are taken into use (and re-centred with AutoCenter) at
//   once.
// - Wherever a change redraws at once, a transparent button is invalidated instead: its
//   picture is combined with what the canvas holds, so painting over its own old picture
//   would keep parts of the old glyph and texts; the parent has to paint beneath it first.
// - ColorScheme reaches the frame: its light and shadow lines are the scheme's white and
//   grey lines (with csFixed the same $FFFFFF and $808080 as before).
// - Only another TOnOffBut counts as the sender of a group broadcast; the same message from
//   other controls (speed buttons of the same group number) is ignored.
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

// Errors of the button: user glyphs that cannot be read or split.
class EKovoOnOffBut : public EKovoError {
  public:
    using EKovoError::EKovoError;
};

enum TOOButMouseAction : uint8_t {
    oomaNone,     // the mouse does not change the state
    oomaFocused,  // only a press strictly inside the glyph counts
    oomaPlain     // a press anywhere on the control counts
};

enum TOOButMode : uint8_t {
    oobmNormalBut,  // each press toggles
    oobmSpeedBut    // on while pressed, off again on release
};

enum TOnOffButStyle : uint8_t {
    oobsUser,
    oobsCheckbox,
    oobsRadioBut,
    oobsSlideTB,
    oobsSlideLR,
    oobsColSlideTB,
    oobsColSlideLR,
    oobsLedRedGreen,
    oobsArrowTopRgt,
    oobsArrowUpDown,
    oobsArrowLeftRight,
    oobsTrafficLPed,
    oobsBeveledLed,
    oobsSmileyYellow,
    oobsSmileyRedGrn,
    oobsBulb,
    oobsButLamp,
    oobsHDLeft,
    oobsHDRight,
    oobsUser1,
    oobsUser2,
    oobsUser3,
    oobsUser4,
    oobsUser5
};

class TOnOffBut : public TGraphicControl {
  public:
    explicit TOnOffBut(TComponent* AOwner);
    ~TOnOffBut() override;

    // A button in a group that does not allow all off refuses to be switched off.
    bool OnOff() const { return FOnOff; }
    void SetOnOff(bool Value);
    TOnOffButStyle ButtonStyle() const { return FButStyle; }
    void SetButtonStyle(TOnOffButStyle Value);
    TOOButMode Mode() const { return FMode; }
    void SetMode(TOOButMode Value);
    TOOButMouseAction MouseAction() const { return FMouseAction; }
    void SetMouseAction(TOOButMouseAction Value) { FMouseAction = Value; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllOff() const { return FAllowAllOff; }
    void SetAllowAllOff(bool Value);

    bool AutoCenter() const { return FAutoCenter; }
    void SetAutoCenter(bool Value);
    // The glyph's top-left corner is (LeftSpace + 1, TopSpace + 1). Negative values are
    // ignored; with AutoCenter the glyph is re-centred instead.
    int LeftSpace() const { return FLeftSpace; }
    void SetLeftSpace(int Value);
    int TopSpace() const { return FTopSpace; }
    void SetTopSpace(int Value);
    int GlyphWidth() const { return FGlyphWidth; }
    int GlyphHeight() const { return FGlyphHeight; }

    const std::string& LeftText() const { return FLeftText; }
    void SetLeftText(const std::string& Value);
    const std::string& TopText() const { return FTopText; }
    void SetTopText(const std::string& Value);
    const std::string& BottomText() const { return FBottomText; }
    void SetBottomText(const std::string& Value);
    const std::string& RightText() const { return FRightText; }
    void SetRightText(const std::string& Value);
    TAlignment LeftTextAlignment() const { return FLTAlignment; }
    void SetLeftTextAlignment(TAlignment Value);
    TAlignment TopTextAlignment() const { return FTTAlignment; }
    void SetTopTextAlignment(TAlignment Value);
    TAlignment BottomTextAlignment() const { return FBTAlignment; }
    void SetBottomTextAlignment(TAlignment Value);
    TAlignment RightTextAlignment() const { return FRTAlignment; }
    void SetRightTextAlignment(TAlignment Value);

    TColor ColorBackgnd() const { return FColorBakG; }
    void SetColorBackgnd(TColor Value);
    TColor ColorText() const { return FColorTxt; }
    void SetColorText(TColor Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    TColorScheme ColorScheme() const { return FLines.FColorScheme; }
    void SetColorScheme(TColorScheme Value);
    bool Transparent() const { return FTransParent; }
    void SetTransparent(bool Value);
    void SetEnabled(bool Value) override;

    // The glyphs in use and the user glyphs, 0..3 (index 2 * OnOff + Enabled); nullptr
    // outside. They belong to the button.
    const TBitmap* Glyph(int Index) const;
    const TBitmap* UserGlyph(int Index) const;
    // The four user glyphs from a 2 x 2 strip of the built-in layout (see above).
    void SetUserGlyph(TBitmap* Img);
    // The same from a BMP or PNG file.
    void LoadUserGlyph(const std::string& FileName);

    void Assign(TPersistent* Source) override;

  protected:
    void AssignTo(TPersistent* Dest) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The host's click on release is replaced by the button's own, raised from MouseUp.
    void Click() override {}
    void CMButtonPressed(TMessage& Message) override;

  private:
    void LoadGlyphs();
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
};

}  // namespace kovo
