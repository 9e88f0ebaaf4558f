// SPDX-License-Identifier: MIT
/// @file
/// TCustomLabel and TLabel: a text on its parent, without a window of its own. It sizes itself
/// to its caption (AutoSize), places the text by Alignment and Layout, wraps it (WordWrap),
/// paints a background unless Transparent, and draws the disabled text embossed. A derived
/// label can replace the text drawing (DoDrawText) and add to Paint.
#pragma once

#include <string>

#include "host/ui/WinControl.h"

namespace kovo {

/// A text on its parent, without a window of its own: sized to its caption, placed by Alignment and
/// Layout, wrapped by WordWrap. See the file description.
class TCustomLabel : public TGraphicControl {
  public:
    /// A 65 x 17 label with its parent's colour, sized to its caption.
    explicit TCustomLabel(TComponent* AOwner);
    /// Lets go of FocusControl.
    ~TCustomLabel() override;

    /// True sizes the label to its caption; default true.
    bool AutoSize() const { return FAutoSize; }
    /// Sets AutoSize; switching it on resizes at once.
    void SetAutoSize(bool Value);
    /// Horizontal placement of the text; default taLeftJustify.
    TAlignment Alignment() const { return FAlignment; }
    /// Sets Alignment; repaints.
    void SetAlignment(TAlignment Value);
    /// Vertical placement of the text; default tlTop.
    TTextLayout Layout() const { return FLayout; }
    /// Sets Layout; repaints.
    void SetLayout(TTextLayout Value);
    /// True breaks lines at word ends to fit the width (AutoSize then sets only the height);
    /// default false.
    bool WordWrap() const { return FWordWrap; }
    /// Sets WordWrap; resizes and repaints.
    void SetWordWrap(bool Value);
    /// True lets the parent show through the background; default false.
    bool Transparent() const { return FTransparent; }
    /// Sets Transparent; repaints.
    void SetTransparent(bool Value);
    /// True: "&&" shows one ampersand and a single "&" marks the accelerator (drawn without it);
    /// default true.
    bool ShowAccelChar() const { return FShowAccelChar; }
    /// Sets ShowAccelChar; resizes and repaints.
    void SetShowAccelChar(bool Value);
    /// A click on the label gives this control the focus; default nullptr.
    TWinControl* FocusControl() const { return FFocusControl; }
    /// Sets FocusControl; forgotten when that control is freed.
    void SetFocusControl(TWinControl* Value);

    /// Resizes to the caption when AutoSize is on (keeping the right edge of a right-aligned
    /// label in place); not while loading.
    virtual void AdjustBounds();
    /// Sizes the label to its caption once loading ends.
    void Loaded() override;

  protected:
    /// The text drawn (the caption by default).
    virtual std::string GetLabelText() const;
    /// Draws the label's text into Rect with DrawText Flags; with DT_CALCRECT nothing is drawn
    /// and Rect takes the text's extent instead.
    virtual void DoDrawText(TRect& Rect, uint32_t Flags);
    /// Background (unless Transparent), then the text through DoDrawText.
    void Paint() override;
    /// Fires OnClick, then focuses FocusControl when it can take the focus.
    void Click() override;
    /// Forgets FocusControl when it is freed.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    /// Resizes to the new caption and repaints.
    void CMTextChanged(TMessage& Message) override;
    /// Resizes to the new font and repaints.
    void CMFontChanged(TMessage& Message) override;

    /// The DrawText flags of the label's alignment and wrapping.
    uint32_t DrawTextFlags() const;

  private:
    bool FAutoSize = true;  // size follows the caption
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;           // vertical placement
    bool FWordWrap = false;                // break lines at word ends to fit the width
    bool FTransparent = false;             // the parent shows through the background
    bool FShowAccelChar = true;            // "&" marks the accelerator
    TWinControl* FFocusControl = nullptr;  // focused by a click on the label
};

/// The label programs place on forms.
class TLabel : public TCustomLabel {
  public:
    /// A label (see TCustomLabel).
    explicit TLabel(TComponent* AOwner);
};

/// The text without its accelerator marks: "&&" becomes "&", a single "&" goes.
std::string StripAccelChars(const std::string& S);

}  // namespace kovo
