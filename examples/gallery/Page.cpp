// SPDX-License-Identifier: MIT
#include "Page.h"

#include <algorithm>

#include "host/graphics/Canvas.h"

using namespace kovo;

namespace gallery {

// A function-local static exists by the time any other file's static registration calls Pages(),
// whatever the initialization order of those files.
std::vector<TPage>& Pages() {
    static std::vector<TPage> pages;
    return pages;
}

// The area a page builds on; switching pages frees what the last one made.
class TPageHost : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    // Each delete must take the control out of the list for these loops to end; child controls go
    // first, then whatever else Host still owns, such as non-visual components a page made.
    void ShowPage(const TPage& Page) {
        while (ControlCount() > 0) delete Controls(ControlCount() - 1);
        while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
        Page.Build(this);
        Invalidate();
    }

  protected:
    // The host paints nothing itself; only the page's controls are visible.
    void Paint() override {}
};

// One entry of the page list on the left.
class TPageTab : public TCustomControl {
  public:
    TPageTab(TComponent* AOwner, std::string Title, std::function<void()> OnChoose)
        : TCustomControl(AOwner), FTitle(std::move(Title)), FChoose(std::move(OnChoose)) {}
    bool Current = false;

  protected:
    void Paint() override {
        TCanvas* c = Canvas();
        // The colour is chosen with Current first, then hover, then the plain face, so the current
        // tab stays highlighted under the mouse.
        c->Brush()->SetColor(Current ? clHighlight : FHot ? cl3DLight : clBtnFace);
        c->Pen()->SetStyle(psClear);
        c->Rectangle(0, 0, Width(), Height());
        c->Pen()->SetStyle(psSolid);
        c->Font()->SetColor(Current ? clHighlightText : clBtnText);
        c->Font()->SetSize(10);
        c->Brush()->SetStyle(bsClear);
        // Centres the title vertically: in a 30-high tab with text 16 high, it is drawn at y 7.
        c->TextOut(12, (Height() - c->TextHeight(FTitle)) / 2, FTitle);
    }
    void Click() override { FChoose(); }
    void CMMouseEnter(TMessage&) override {
        FHot = true;
        Invalidate();
    }
    void CMMouseLeave(TMessage&) override {
        FHot = false;
        Invalidate();
    }

  private:
    std::string FTitle;
    std::function<void()> FChoose;
    bool FHot = false;
};

TGalleryForm::TGalleryForm() : TForm(nullptr) {
    SetCaption("kovo gallery");
    SetBounds(0, 0, TabWidth + PageWidth + 20, PageHeight + 20);
    SetPosition(poScreenCenter);
    // The registry is copied so that sorting here leaves Pages() in registration order;
    // stable_sort keeps that order among pages with equal Order.
    FPages = Pages();
    std::stable_sort(FPages.begin(), FPages.end(),
                     [](auto& a, auto& b) { return a.Order < b.Order; });
    FHost = new TPageHost(this);
    FHost->SetParent(this);
    FHost->SetBounds(TabWidth + 10, 10, PageWidth, PageHeight);
    // The page grows and shrinks with the window; each page lays itself out by anchors.
    FHost->SetAnchors({akLeft, akTop, akRight, akBottom});
    for (size_t i = 0; i < FPages.size(); ++i) {
        // The index is captured by value, so each tab chooses its own page.
        auto* tab = new TPageTab(this, FPages[i].Title, [this, i] { Choose(int(i)); });
        tab->SetParent(this);
        TRect r = TabRect(int(i));
        tab->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        FTabs.push_back(tab);
    }
    // With no pages registered, nothing is chosen and CurrentPage() stays -1.
    if (!FPages.empty()) Choose(0);
}

void TGalleryForm::Choose(int Index) {
    if (Index < 0 || Index >= PageCount()) return;
    // A refused choice returns before the tabs or the host change, so the page already shown stays
    // as it is.
    if (CanChoose && !CanChoose(Index)) return;
    for (size_t i = 0; i < FTabs.size(); ++i) {
        FTabs[i]->Current = int(i) == Index;
        FTabs[i]->Invalidate();
    }
    FCurrent = Index;
    FHost->ShowPage(FPages[size_t(Index)]);
}

TWinControl* TGalleryForm::Host() const {
    return FHost;
}

TRect TGalleryForm::TabRect(int Index) const {
    // Tabs are stacked with a 4-pixel gap: index 2 gives top 10 + 2 × 34 = 78 and bottom 108,
    // spanning x 6 to 150.
    int top = 10 + Index * (TabHeight + 4);
    return TRect{6, top, TabWidth, top + TabHeight};
}

}  // namespace gallery
