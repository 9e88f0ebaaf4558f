// SPDX-License-Identifier: MIT
#include "host/ui/controls/ColorDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/ui/controls/Edit.h"
#include "host/ui/controls/Label.h"
#include "host/ui/controls/SpeedButton.h"
#include "host/runtime/SysUtils.h"
#include "host/graphics/Look.h"

namespace kovo {

namespace {

// Gap in pixels between the form's edge and the controls nearest it on the left, right and bottom.
constexpr int kMargin = 10;

// The chosen colour in a sunken box.
class TColorPreview : public TCustomControl {
  public:
    // The base skips erasing the background because of csOpaque. Paint covers the client area
    // itself by filling the inside and drawing the edge round it.
    explicit TColorPreview(TComponent* AOwner) : TCustomControl(AOwner) {
        FControlStyle.Include(csOpaque);
    }
    // Repaints only when the colour differs, so ShowColor can call this on every keystroke without
    // extra repaints.
    void SetShown(TColor Value) {
        if (FShown == Value) return;
        FShown = Value;
        Invalidate();
    }

  protected:
    void Paint() override {
        TCanvas* C = Canvas();
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FShown);
        C->FillRect(TRect{1, 1, Width() - 1, Height() - 1});
        DrawThinSunkenEdge(C, TRect{0, 0, Width(), Height()});
    }

  private:
    TColor FShown = clBlack;
};

// Moves Channel the fraction Amount of the way toward Toward and rounds to the nearest integer.
// For example, Mix(255, 0, 0.25) is lround(191.25) = 191. An Amount of 0 leaves Channel unchanged.
uint8_t Mix(int Channel, int Toward, double Amount) {
    return uint8_t(std::lround(Channel + (Toward - Channel) * Amount));
}

}  // namespace

// Built on the first call as a function-local static and shared by every grid after that. The
// index is row * 8 + column.
const std::array<TColor, 48>& BasicColors() {
    static const std::array<TColor, 48> colors = [] {
        const uint8_t hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                    {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
        // Toward white, the hue itself, toward black.
        const double white[5] = {0.6, 0.3, 0, 0, 0};
        // Each row first mixes toward white and then toward black. Row 0 is 60% toward white, row
        // 2 is the pure hue and row 4 is half toward black. Orange (255,128,0) in row 0 becomes
        // (255,204,153).
        const double black[5] = {0, 0, 0, 0.25, 0.5};
        std::array<TColor, 48> c{};
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 8; ++col) {
                uint8_t rgb[3];
                for (int k = 0; k < 3; ++k) {
                    int v = Mix(hues[col][k], 255, white[row]);
                    rgb[k] = Mix(v, 0, black[row]);
                }
                // Rows 0 to 4 fill indices 0 to 39. RGB takes red, green and blue in that order.
                c[size_t(row * 8 + col)] = RGB(rgb[0], rgb[1], rgb[2]);
            }
        }
        for (int col = 0; col < 8; ++col) {
            // Spreads the greys evenly from 0 to 255 across indices 40 to 47. Column 3 gives
            // lround(109.29) = 109.
            auto g = uint8_t(std::lround(255.0 * col / 7));
            c[size_t(40 + col)] = RGB(g, g, g);
        }
        return c;
    }();
    return colors;
}

// ---------------------------------------------------------------------------------------
// TColorSwatchGrid

TColorSwatchGrid::TColorSwatchGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    // csOpaque holds because Paint first fills the whole client area with Color(). The bounds come
    // to 8*26 by 6*22, which is 208 by 132 pixels.
    FControlStyle.Include(csOpaque);
    SetTabStop(true);
    SetColor(clBtnFace);
    SetBounds(0, 0, Columns * CellWidth, Rows * CellHeight);
}

TColor TColorSwatchGrid::Colors(int Index) const {
    // Indices outside 0..ColorCount()-1 give clNone.
    if (Index < 0 || Index >= ColorCount()) return clNone;
    return BasicColors()[size_t(Index)];
}

void TColorSwatchGrid::SetSelectedIndex(int Value) {
    // A Value below -1 or past the end becomes -1, meaning none. The old and new areas are
    // invalidated grown by 3 pixels, which covers the dotted focus rectangle Paint draws 3 pixels
    // outside the swatch.
    if (Value < -1 || Value >= ColorCount()) Value = -1;
    if (FSelectedIndex == Value) return;
    InvalidateRect(InflateRect(SwatchRect(FSelectedIndex), 3, 3));
    FSelectedIndex = Value;
    InvalidateRect(InflateRect(SwatchRect(FSelectedIndex), 3, 3));
}

TRect TColorSwatchGrid::SwatchRect(int Index) const {
    // The cell is inset 3 pixels on each side. Index 9 is column 1, row 1, which gives {29, 25,
    // 49, 41}. Out of range, the result is empty.
    if (Index < 0 || Index >= ColorCount()) return {};
    int col = Index % Columns, row = Index / Columns;
    return TRect{col * CellWidth + 3, row * CellHeight + 3, (col + 1) * CellWidth - 3,
                 (row + 1) * CellHeight - 3};
}

int TColorSwatchGrid::SwatchAt(int X, int Y) const {
    // Negative coordinates are rejected first because integer division rounds toward zero, so X =
    // -5 would otherwise fall in column 0. Points in the gaps between swatches count as that
    // cell's swatch.
    if (X < 0 || Y < 0) return -1;
    int col = X / CellWidth, row = Y / CellHeight;
    if (col >= Columns || row >= Rows) return -1;
    return row * Columns + col;
}

void TColorSwatchGrid::UserSelect(int Index) {
    // Ignores -1, which SwatchAt returns for a click outside the grid. Only this path fires
    // OnChange, and only when the index really changes.
    if (Index < 0 || Index >= ColorCount()) return;
    bool changed = Index != FSelectedIndex;
    SetSelectedIndex(Index);
    if (changed && OnChange) OnChange(this);
}

// Paints the background, then each swatch inside its 1-pixel edge, then the selection marks last
// so they lie on top.
void TColorSwatchGrid::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(TRect{0, 0, Width(), Height()});
    for (int i = 0; i < ColorCount(); ++i) {
        TRect r = SwatchRect(i);
        C->Brush()->SetColor(Colors(i));
        C->FillRect(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
        DrawThinSunkenEdge(C, r);
    }
    if (FSelectedIndex >= 0) {
        // The selected swatch: a black frame round it, and a dotted one inside the cell
        // while the grid has the focus.
        TRect r = InflateRect(SwatchRect(FSelectedIndex), 1, 1);
        // FrameRect uses the brush colour. The two frames make a 2-pixel black border: one pixel
        // outside the swatch and one over its sunken edge.
        C->Brush()->SetColor(clWindowText);
        C->FrameRect(r);
        C->FrameRect(InflateRect(r, -1, -1));
        if (Focused()) {
            // The canvas object outlives this call, so the pen and brush styles are put back
            // afterwards. Otherwise they would carry into the next Paint.
            C->Pen()->SetStyle(psAlternate);
            C->Pen()->SetColor(clWindowText);
            C->Brush()->SetStyle(bsClear);
            C->Rectangle(InflateRect(r, 2, 2));
            C->Pen()->SetStyle(psSolid);
            C->Brush()->SetStyle(bsSolid);
        }
    }
}

void TColorSwatchGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The grid takes the focus before the selection changes, so both show in the same repaint. The
    // base MouseDown runs last.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft) UserSelect(SwatchAt(X, Y));
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TColorSwatchGrid::KeyDown(WORD& Key, TShiftState Shift) {
    // The base fires OnKeyDown first. If a handler sets Key to 0, no case matches and the key is
    // ignored here.
    TCustomControl::KeyDown(Key, Shift);
    int i = FSelectedIndex < 0 ? 0 : FSelectedIndex;
    int col = i % Columns, row = i / Columns;
    switch (Key) {
        case VK_LEFT:
            // Adding Columns before subtracting keeps the operand non-negative for %. Left from
            // column 0 wraps to column 7 of the same row.
            col = (col + Columns - 1) % Columns;
            break;
        case VK_RIGHT:
            col = (col + 1) % Columns;
            break;
        case VK_UP:
            // Up from row 0 wraps to row 5, the grey row.
            row = (row + Rows - 1) % Rows;
            break;
        case VK_DOWN:
            row = (row + 1) % Rows;
            break;
        case VK_HOME:
            col = 0;
            break;
        case VK_END:
            col = Columns - 1;
            break;
        default:
            // Other keys are left untouched for the form.
            return;
    }
    // Marks the key as used.
    Key = 0;
    // Without a selection the first key picks the first swatch.
    UserSelect(FSelectedIndex < 0 ? 0 : row * Columns + col);
}

void TColorSwatchGrid::DoEnter() {
    // Focused() decides whether Paint draws the dotted rectangle, so the grid repaints whenever
    // the focus arrives or leaves.
    Invalidate();
    TCustomControl::DoEnter();
}

void TColorSwatchGrid::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

// ---------------------------------------------------------------------------------------
// TColorDialogForm

TColorDialogForm::TColorDialogForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    // With KeyPreview set, the form's KeyDown handles Enter and Esc whichever control has the
    // focus.
    SetKeyPreview(true);
    SetText("Color");

    auto* basic = new TLabel(this);
    basic->SetParent(this);
    basic->SetCaption("&Basic colors:");
    basic->SetLeft(kMargin);
    basic->SetTop(8);

    FSwatches = new TColorSwatchGrid(this);
    FSwatches->SetParent(this);
    FSwatches->SetLeft(kMargin);
    FSwatches->SetTop(26);
    // A swatch choice fills the fields and preview. A double click confirms only while a swatch is
    // selected.
    FSwatches->OnChange = [this](TObject*) { SwatchChanged(); };
    FSwatches->OnDblClick = [this](TObject*) {
        if (FSwatches->SelectedIndex() >= 0) SetModalResult(mrOk);
    };
    basic->SetFocusControl(FSwatches);

    // The right-hand column starts 16 pixels past the grid, at 10 + 208 + 16 = 234.
    int right = FSwatches->Left() + FSwatches->Width() + 16;
    auto* preview = new TColorPreview(this);
    preview->SetParent(this);
    preview->SetBounds(right, 26, 110, 44);
    // FPreview must be set before MakeField runs, because MakeField lines its fields up with the
    // preview's Left.
    FPreview = preview;

    FRed = MakeField("&Red:", 84);
    FGreen = MakeField("&Green:", 110);
    FBlue = MakeField("Bl&ue:", 136);

    // The buttons sit 14 pixels below the grid, at 26 + 132 + 14 = 172.
    int buttonsTop = FSwatches->Top() + FSwatches->Height() + 14;
    FOK = new TSpeedButton(this);
    FOK->SetParent(this);
    FOK->SetCaption("OK");
    // OK sits at 234 - 96 = 138. Cancel sits at 263 and ends at 344, level with the preview's
    // right edge.
    FOK->SetBounds(right - 96, buttonsTop, 81, 27);
    FOK->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    FCancel = new TSpeedButton(this);
    FCancel->SetParent(this);
    FCancel->SetCaption("Cancel");
    FCancel->SetBounds(right + 29, buttonsTop, 81, 27);
    FCancel->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

    // The form is 234 + 110 + 10 = 354 wide and 172 + 27 + 10 = 209 high.
    SetBounds(0, 0, right + 110 + kMargin, buttonsTop + 27 + kMargin);
    // This must come after MakeField, because ShowColor writes into the three fields.
    ShowColor(clBlack, true);
    SetActiveControl(FSwatches);
}

TColorDialogForm::~TColorDialogForm() = default;

// Each label is placed 3 pixels lower than its field so their text lines up. The field sits 60
// pixels right of the label. MaxLength 3 allows up to 999, which FieldChanged clamps.
TEdit* TColorDialogForm::MakeField(const std::string& Caption, int Top) {
    int left = FPreview->Left();
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetCaption(Caption);
    label->SetLeft(left);
    label->SetTop(Top + 3);
    auto* edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetBounds(left + 60, Top, 50, 21);
    edit->SetMaxLength(3);
    edit->SetTabStop(true);
    edit->OnKeyPress = [](TObject*, char32_t& Key) {
        // Digits and the editing characters only.
        if (Key >= 32 && (Key < U'0' || Key > U'9')) Key = 0;
    };
    edit->OnChange = [this](TObject*) { FieldChanged(); };
    // On leaving a field, its text is rewritten to the component FColor holds. An empty field
    // becomes 0, and 300 becomes 255.
    edit->OnExit = [this, edit](TObject*) {
        // A field left empty or too large shows the value it stands for.
        int v = edit == FRed     ? GetRValue(FColor)
                : edit == FGreen ? GetGValue(FColor)
                                 : GetBValue(FColor);
        if (edit->Text() != IntToStr(v)) {
            // While FUpdating is set, FieldChanged returns at once, so this SetText does not
            // recompute the colour.
            FUpdating = true;
            edit->SetText(IntToStr(v));
            FUpdating = false;
        }
    };
    label->SetFocusControl(edit);
    return edit;
}

TColor TColorDialogForm::SelectedColor() const {
    return FColor;
}

void TColorDialogForm::SetSelectedColor(TColor Value) {
    // ColorToRGB turns a system colour into the plain RGB value it stands for.
    ShowColor(ColorToRGB(Value), true);
}

void TColorDialogForm::ShowColor(TColor Value, bool SetFields) {
    // Keeps the low 24 bits, so FColor can be compared directly with the swatch colours.
    FColor = Value & 0xFFFFFF;
    FUpdating = true;
    // FieldChanged passes false so the field being typed into is not rewritten under the user.
    if (SetFields) {
        FRed->SetText(IntToStr(GetRValue(FColor)));
        FGreen->SetText(IntToStr(GetGValue(FColor)));
        FBlue->SetText(IntToStr(GetBValue(FColor)));
    }
    static_cast<TColorPreview*>(FPreview)->SetShown(FColor);
    int match = -1;
    // The first matching swatch wins. A colour that is not in the grid clears the selection.
    for (int i = 0; i < FSwatches->ColorCount() && match < 0; ++i)
        if (FSwatches->Colors(i) == FColor) match = i;
    FSwatches->SetSelectedIndex(match);
    FUpdating = false;
}

void TColorDialogForm::FieldChanged() {
    if (FUpdating) return;
    // Text that is not a number reads as 0, and values above 255 read as 255.
    auto value = [](TEdit* e) { return uint8_t(std::clamp(StrToIntDef(e->Text(), 0), 0, 255)); };
    ShowColor(RGB(value(FRed), value(FGreen), value(FBlue)), false);
}

void TColorDialogForm::SwatchChanged() {
    if (FUpdating) return;
    int i = FSwatches->SelectedIndex();
    if (i >= 0) ShowColor(FSwatches->Colors(i), true);
}

void TColorDialogForm::KeyDown(WORD& Key, TShiftState Shift) {
    // Key 0 stops Enter and Esc from going any further. Every other key goes to TForm.
    if (Key == VK_RETURN) {
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        SetModalResult(mrCancel);
        return;
    }
    TForm::KeyDown(Key, Shift);
}

// ---------------------------------------------------------------------------------------
// TColorDialog

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
    // Refuses to run again while the dialog is showing.
    if (FForm) return false;  // already showing
    // The form has no owner. The unique_ptr frees it on every path, including when an exception is
    // thrown.
    auto form = std::make_unique<TColorDialogForm>(nullptr);
    form->SetText(FTitle);
    form->SetSelectedColor(FColor);
    FForm = form.get();
    TModalResult result = mrCancel;
    try {
        if (OnShow) OnShow(this);
        result = form->ShowModal();
    } catch (...) {
        // FForm is cleared before rethrowing so a later Execute is not refused.
        FForm = nullptr;
        throw;
    }
    FForm = nullptr;
    // Color changes only on OK, and it is read before reset frees the form.
    if (result == mrOk) FColor = form->SelectedColor();
    form.reset();
    // The form is freed before OnClose fires, so Form() returns nullptr inside the handler.
    if (OnClose) OnClose(this);
    return result == mrOk;
}

}  // namespace kovo
