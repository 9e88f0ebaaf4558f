// SPDX-License-Identifier: MIT
/// @file
/// TFont: what text looks like (face name, size, style, colour, turning angle, smoothing),
/// and TLogFont, the font description record a font can be read into and made from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/graphics/Colors.h"
#include "host/runtime/Object.h"
#include "host/runtime/Types.h"

namespace kovo {

/// The style attributes of a font: fsBold, fsItalic, fsUnderline, fsStrikeOut.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// A set of TFontStyle.
using TFontStyles = TSet<TFontStyle>;

/// How the glyphs are smoothed: fqNonAntialiased draws them in plain pixels, every other
/// value smooths their edges.
enum TFontQuality : uint8_t {
    fqDefault,          ///< smoothed (the default)
    fqDraft,            ///< smoothed
    fqProof,            ///< smoothed
    fqNonAntialiased,   ///< plain pixels, no smoothing
    fqAntialiased,      ///< smoothed
    fqClearType,        ///< smoothed
    fqClearTypeNatural  ///< smoothed
};

/// Which faces the font lookup prefers: fpDefault any, fpVariable proportional ones,
/// fpFixed ones whose characters all have the same width.
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

/// Weights of TLogFont::lfWeight.
constexpr int FW_NORMAL = 400;  ///< the normal weight
constexpr int FW_BOLD = 700;    ///< the bold weight
/// A weight from this one up is drawn bold.
constexpr int kBoldWeightThreshold = 600;
/// Longer face names are cut to this many bytes, as the record's fixed name field would.
constexpr size_t kMaxFaceNameLength = 31;

/// The font description record. lfHeight < 0 is the character height in pixels,
/// lfHeight > 0 the cell height; lfEscapement is the text angle in tenths of a degree,
/// counter-clockwise.
struct TLogFont {
    int lfHeight = 0;                    ///< character height (< 0) or cell height (> 0) in pixels
    int lfWidth = 0;                     ///< average character width; ignored
    int lfEscapement = 0;                ///< text angle in tenths of a degree, counter-clockwise
    int lfOrientation = 0;               ///< ignored when read (the angle is lfEscapement)
    int lfWeight = FW_NORMAL;            ///< 0..1000; from kBoldWeightThreshold up bold
    bool lfItalic = false;               ///< italic
    bool lfUnderline = false;            ///< underlined
    bool lfStrikeOut = false;            ///< struck out
    uint8_t lfCharSet = 1;               ///< character set; ignored, text is UTF-8
    TFontQuality lfQuality = fqDefault;  ///< smoothing
    TFontPitch lfPitchAndFamily = fpDefault;  ///< pitch preference
    std::string lfFaceName;                   ///< face name, at most kMaxFaceNameLength bytes
    /// Equal when every field is.
    bool operator==(const TLogFont&) const = default;
};

/// What text looks like: face name, size, style, colour, turning angle, smoothing and
/// pitch. Every change fires OnChange.
class TFont : public TPersistent {
  public:
    /// The default font: "Tahoma", 8 points (Height -11), no style, clWindowText, unturned.
    TFont();

    /// The face name; "Tahoma" by default. An unknown face falls back to an installed one.
    const std::string& Name() const { return FName; }
    /// Sets Name; fires OnChange.
    void SetName(const std::string& AName);
    /// Size in points at 96 dots per inch; Height is the matching negative pixel height.
    int Size() const;
    /// Sets Size (through Height); fires OnChange.
    void SetSize(int Points);
    /// The height in pixels: < 0 the character height, > 0 the cell height; -11 by default.
    int Height() const { return FHeight; }
    /// Sets Height; fires OnChange.
    void SetHeight(int Pixels);
    /// Bold, italic, underline, strike-out; empty by default.
    TFontStyles Style() const { return FStyle; }
    /// Sets Style; fires OnChange.
    void SetStyle(TFontStyles AStyle);
    /// The text colour; clWindowText by default.
    TColor Color() const { return FColor; }
    /// Sets Color; fires OnChange.
    void SetColor(TColor AColor);
    /// The text angle in tenths of a degree, counter-clockwise; 0 by default.
    int Orientation() const { return FOrientation; }
    /// Sets Orientation; fires OnChange.
    void SetOrientation(int TenthsOfDegree);
    /// The smoothing; fqDefault (smoothed) by default.
    TFontQuality Quality() const { return FQuality; }
    /// Sets Quality; fires OnChange.
    void SetQuality(TFontQuality AQuality);
    /// The pitch preference of the face lookup; fpDefault by default.
    TFontPitch Pitch() const { return FPitch; }
    /// Sets Pitch; fires OnChange.
    void SetPitch(TFontPitch APitch);
    /// The resolution that Size is converted with: always 96.
    int PixelsPerInch() const { return 96; }

    /// The font as a description record, and a font made from one (name, height, weight,
    /// italic, underline, strike-out, escapement, quality, pitch); the colour stays.
    ///@{
    TLogFont Handle() const;
    void SetHandle(const TLogFont& Lf);
    ///@}

    /// Copies every attribute of another font (colour included); fires OnChange when
    /// anything changed.
    void Assign(TPersistent* Source) override;

    /// Fires after every change of the font.
    TNotifyEvent OnChange;

  protected:
    /// Fires OnChange.
    virtual void Changed();

  private:
    std::string FName;
    int FHeight;
    TFontStyles FStyle;
    TColor FColor;
    int FOrientation = 0;
    TFontQuality FQuality = fqDefault;
    TFontPitch FPitch = fpDefault;
};

/// Equal when name, height, style, colour, orientation, quality and pitch are.
bool operator==(const TFont& A, const TFont& B);

/// Reads the font's description record into Lf; returns the size of the record.
int GetObject(const TFont& Font, TLogFont& Lf);
/// A font handle made from a description record: the record itself, with the weight clamped
/// to 0..1000, the face name cut to kMaxFaceNameLength and unknown quality or pitch values made
/// default. Installed with TFont::SetHandle, as in font.SetHandle(CreateFontIndirect(lf)).
TLogFont CreateFontIndirect(const TLogFont& Lf);

/// ---- Metrics of a font, and text measured in it ----

/// The metrics of a font in pixels.
struct TTextMetric {
    int tmHeight = 0;           ///< ascent + descent
    int tmAscent = 0;           ///< from the top of the cell to the baseline
    int tmDescent = 0;          ///< from the baseline to the bottom of the cell
    int tmInternalLeading = 0;  ///< space for accents inside the cell height
    int tmExternalLeading = 0;  ///< extra space recommended between lines
    int tmAveCharWidth = 0;     ///< average character width
    int tmMaxCharWidth = 0;     ///< widest character
};

/// The metrics of the font as it is drawn.
TTextMetric GetTextMetrics(const TFont& Font);

/// The extent of the text drawn unturned: the advance width and the cell height.
TSize MeasureText(const TFont& Font, std::string_view Utf8);

}  // namespace kovo
