// SPDX-License-Identifier: MIT
/// @file
/// TColorDialog: the colour chooser. Execute shows a modal dialog (TColorDialogForm) with a grid
/// of 48 basic colours, a preview and fields for red, green and blue; OK (or Enter, or a double
/// click on a swatch) confirms, Cancel (or Esc) leaves Color as it was.
///
/// With the headless backend the modal handler receives the TColorDialogForm. A test plays the
/// user through its controls: Headless::Click on Swatches() at SwatchRect(i), typing into
/// RedEdit()/GreenEdit()/BlueEdit(), Headless::Click on OKButton() or CancelButton(), or the
/// Enter and Esc keys.
#pragma once

#include <array>
#include <string>

#include "host/runtime/Component.h"
#include "host/ui/Form.h"

namespace kovo {

class TCustomEdit;
class TEdit;
class TLabel;
class TSpeedButton;

/// The basic colours, row by row: five rows of eight hues (red, orange, yellow, green, cyan,
/// blue, violet, magenta) from light to dark with the pure hues in the middle row, and a row
/// of greys from black to white.
const std::array<TColor, 48>& BasicColors();

/// The grid of swatches. A click or the arrow keys select one; OnChange follows.
class TColorSwatchGrid : public TCustomControl {
  public:
    static constexpr int Columns = 8;      ///< Swatches per row.
    static constexpr int Rows = 6;         ///< Rows of swatches.
    static constexpr int CellWidth = 26;   ///< Width of a swatch's cell in pixels.
    static constexpr int CellHeight = 22;  ///< Height of a swatch's cell in pixels.

    /// A grid of the basic colours, sized to its cells, none selected; a tab stop.
    explicit TColorSwatchGrid(TComponent* AOwner);

    /// Number of swatches (48).
    int ColorCount() const { return Columns * Rows; }
    /// The colour of swatch Index; clNone out of range.
    TColor Colors(int Index) const;
    /// The selected swatch; -1 (the default) when none is (the colour is none of them).
    int SelectedIndex() const { return FSelectedIndex; }
    /// Selects swatch Value (out of range: none); repaints. Fires no OnChange.
    void SetSelectedIndex(int Value);
    /// The swatch's cell and the point inside it.
    TRect SwatchRect(int Index) const;
    /// The swatch whose cell holds client point (X, Y); -1 outside the grid.
    int SwatchAt(int X, int Y) const;

    TNotifyEvent OnChange;  ///< the user selected another swatch

  protected:
    /// Draws the swatches, the selected one framed (with the focus mark while focused).
    void Paint() override;
    /// Focuses the grid; a left press selects the swatch under it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// The arrow keys select the neighbouring swatch, wrapping round at the edges.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    /// Repaints with the focus mark; fires OnEnter.
    void DoEnter() override;
    /// Repaints without the focus mark; fires OnExit.
    void DoExit() override;
    /// Keeps the arrow keys.
    LRESULT GetDlgCode() const override { return DLGC_WANTARROWS; }

  private:
    void UserSelect(int Index);

    int FSelectedIndex = -1;  // the selected swatch
};

/// The colour dialog's window: the swatch grid, a preview, the red, green and blue fields, OK and
/// Cancel.
class TColorDialogForm : public TForm {
  public:
    /// A hidden dialog form, centred on the screen when shown, showing black.
    explicit TColorDialogForm(TComponent* AOwner);
    /// Frees the dialog's controls.
    ~TColorDialogForm() override;

    /// The colour the fields show (explicit RGB), and setting it (fields, preview, swatch).
    TColor SelectedColor() const;
    /// Shows Value in the fields and the preview, selecting its swatch when it is one.
    void SetSelectedColor(TColor Value);

    /// The grid of basic colours.
    TColorSwatchGrid* Swatches() const { return FSwatches; }
    /// The field of the red component, 0..255.
    TEdit* RedEdit() const { return FRed; }
    /// The field of the green component, 0..255.
    TEdit* GreenEdit() const { return FGreen; }
    /// The field of the blue component, 0..255.
    TEdit* BlueEdit() const { return FBlue; }
    /// The button that confirms.
    TSpeedButton* OKButton() const { return FOK; }
    /// The button that cancels.
    TSpeedButton* CancelButton() const { return FCancel; }
    /// The area showing the chosen colour.
    TControl* Preview() const { return FPreview; }

  protected:
    /// Enter confirms, Esc cancels, from whichever control has the focus.
    void KeyDown(WORD& Key, TShiftState Shift) override;

  private:
    TEdit* MakeField(const std::string& Caption, int Top);
    void FieldChanged();
    void SwatchChanged();
    void ShowColor(TColor Value, bool SetFields);

    TColorSwatchGrid* FSwatches;  // the basic colours
    TControl* FPreview;           // the chosen colour
    TEdit* FRed;                  // the three components, 0..255
    TEdit* FGreen;
    TEdit* FBlue;
    TSpeedButton* FOK;
    TSpeedButton* FCancel;
    TColor FColor = clBlack;  // what the fields hold
    bool FUpdating = false;   // the form sets its own fields
};

/// The colour chooser: Execute shows the dialog modally. See the file description.
class TColorDialog : public TComponent {
  public:
    /// A dialog with Color black and Title "Color".
    explicit TColorDialog(TComponent* AOwner);
    /// Destroys the dialog.
    ~TColorDialog() override;

    /// The colour shown when the dialog opens and chosen when it is confirmed (an explicit
    /// RGB value then; a system colour opens as what it stands for). Default clBlack.
    TColor Color() const { return FColor; }
    /// Sets Color.
    void SetColor(TColor Value) { FColor = Value; }
    /// The dialog's caption; default "Color".
    const std::string& Title() const { return FTitle; }
    /// Sets Title.
    void SetTitle(const std::string& Value) { FTitle = Value; }

    /// Shows the dialog modally; true when the user confirmed (Color is then the choice). Fires
    /// OnShow before and OnClose after; answers false at once while the dialog is already shown.
    virtual bool Execute();
    /// The dialog's form while Execute runs, nullptr otherwise.
    TColorDialogForm* Form() const { return FForm; }

    TNotifyEvent
        OnShow;  ///< the dialog is about to show  ///< Fired when the dialog is about to show.
    TNotifyEvent OnClose;  ///< the dialog has closed  ///< Fired when the dialog has closed.

  private:
    TColor FColor = clBlack;       // the colour
    std::string FTitle = "Color";  // the dialog's caption
    TColorDialogForm* FForm = nullptr;
};

}  // namespace kovo
