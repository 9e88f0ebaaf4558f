// SPDX-License-Identifier: MIT
// The "Selectors" page: a colour selector and a marker selector that together set the colour
// and the symbol of a small plot of points beside them. Every colour of the selector is
// editable (a press on the colour bar opens the colour dialog); a second marker selector with
// a wider grid, some symbols hidden and symbol 0 drawn as a symbol also sets the plot's
// symbol. Below them, disabled copies show the grey looks, one with the system palette.
#include <cmath>
#include <string>

#include "Page.h"
#include "foundation/kovocore.h"
#include "host/graphics/Canvas.h"
#include "host/ui/controls/Label.h"
#include "selectors/Colsel.h"
#include "selectors/marksel.h"

using namespace kovo;

namespace {

// A few points of a damped wave on a white field with two axes, each drawn with the chosen
// symbol in the chosen colour (outline and fill).
class TPointPlot : public TGraphicControl {
  public:
    explicit TPointPlot(TComponent* AOwner) : TGraphicControl(AOwner) {}

    void SetMarkColor(TColor Value) {
        FColor = Value;
        Invalidate();
    }
    void SetMark(int Value) {
        FMark = Value;
        Invalidate();
    }

  protected:
    void Paint() override {
        TCanvas* c = Canvas();
        const int W = Width(), H = Height();
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clWhite);
        c->Rectangle(0, 0, W, H);
        const int x0 = 30, y0 = H / 2, x1 = W - 20;
        c->Pen()->SetColor(clGray);
        c->MoveTo(x0, 15);
        c->LineTo(x0, H - 15);
        c->MoveTo(x0, y0);
        c->LineTo(x1, y0);
        c->Pen()->SetColor(FColor);
        c->Brush()->SetColor(FColor);
        constexpr int Points = 24;
        for (int i = 0; i < Points; ++i) {
            const double t = i / double(Points - 1);
            const double v = std::exp(-2.2 * t) * std::cos(14.0 * t);
            DrawMarkOnCanvas(c, FMark, x0 + 10 + int(t * (x1 - x0 - 20)),
                             y0 - int(v * (H / 2 - 30)));
        }
    }

  private:
    TColor FColor = clNavy;  // symbols
    int FMark = 3;           // symbol number
};

TLabel* MakeLabel(TWinControl* Parent, int X, int Y, int W, const std::string& Text) {
    auto* label = new TLabel(Parent);
    label->SetParent(Parent);
    label->SetAutoSize(false);
    label->SetBounds(X, Y, W, 18);
    label->SetCaption(Text);
    return label;
}

TColSel* MakeColSel(TWinControl* Parent, int X, int Y) {
    auto* sel = new TColSel(Parent);
    sel->SetParent(Parent);
    sel->SetBounds(X, Y, 220, 0);
    return sel;
}

TMarkSel* MakeMarkSel(TWinControl* Parent, int X, int Y, int W, int H) {
    auto* ms = new TMarkSel(Parent);
    ms->SetParent(Parent);
    ms->SetBounds(X, Y, W, H);
    return ms;
}

void BuildSelectorsPage(TWinControl* Parent) {
    MakeLabel(Parent, 10, 8, Parent->ClientWidth() - 20,
              "Pick a colour and a symbol for the plot; a press on the colour bar of an editable "
              "entry (the page mark) changes its colour");

    TColSel* colours = MakeColSel(Parent, 10, 40);
    colours->LoadExtendedPalette();
    colours->SetAllColorEditFlags();
    colours->SetSelColor(clNavy);
    TLabel* colourName = MakeLabel(Parent, 240, 44, 130, "");

    TMarkSel* marks = MakeMarkSel(Parent, 10, 80, 236, 178);
    marks->SetSelected(3);
    MakeLabel(Parent, 10, 262, 360, "Marker selector: 8 x 6, the mouse highlights");

    TMarkSel* wide = MakeMarkSel(Parent, 10, 290, 4 + 13 * 26, 4 + 4 * 26);
    wide->SetNrOfColumns(13);
    wide->SetNrOfRows(4);
    wide->SetShowZeroAsCross(false);
    wide->SetFrameStyle(fsRaised);
    wide->SetColorBackGnd(clWhite);
    wide->SetColorMarks(clMaroon);
    for (int i = 1; i <= 51; i += 4) wide->SetVis(i, false);
    MakeLabel(Parent, 10, 400, 400, "13 x 4, every fourth symbol hidden, symbol 0 itself");

    auto* plot = new TPointPlot(Parent);
    plot->SetParent(Parent);
    // The selectors keep their place on the left; the plot takes the rest and grows with it.
    plot->SetBounds(390, 40, Parent->ClientWidth() - 400, Parent->ClientHeight() - 50);
    plot->SetAnchors({akLeft, akTop, akRight, akBottom});

    auto showColour = [colours, plot, colourName](TObject*) {
        plot->SetMarkColor(colours->SelColor());
        colourName->SetCaption(colours->SelColorID());
    };
    // A choice from the list, or a colour changed in the dialog (the list closes after it).
    colours->OnClick = showColour;
    colours->OnCloseUp = showColour;
    showColour(nullptr);
    auto showMark = [plot, marks, wide](TObject* Sender, int, int, int Mark) {
        plot->SetMark(Mark);
        // The other selector follows, so that one frame always marks the plot's symbol.
        TMarkSel* other = Sender == marks ? wide : marks;
        other->SetSelected(other->GetVis(Mark) ? Mark : -1);
    };
    marks->OnMarkClick = showMark;
    wide->OnMarkClick = showMark;
    wide->SetSelected(3);

    // The grey looks.
    TColSel* system = MakeColSel(Parent, 10, 440);
    system->LoadWindowsSystemPalette();
    system->SetAllColorEditFlags();
    system->SetSelColor(clHighlight);
    system->SetEnabled(false);
    MakeLabel(Parent, 240, 444, 140, "disabled, system");

    TMarkSel* grey = MakeMarkSel(Parent, 10, 480, 236, 178);
    grey->SetSelected(12);
    grey->SetEnabled(false);
    MakeLabel(Parent, 250, 560, 120, "disabled");
}

}  // namespace

gallery::TPageRegistration registration("Selectors", 57, BuildSelectorsPage);
