// SPDX-License-Identifier: MIT
// The gallery is a set of pages, one per family of components. A page registers itself with
// a title and a function that places its examples on a parent control (about 900 x 620
// pixels) and starts whatever timers its examples need; the controls it creates are owned by
// the parent, so they go when the page is left.
//
// TGalleryForm is the gallery's window: the list of pages on the left, the current page on
// the right. The program shows it; the input fuzzer builds one of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ui/Form.h"
#include "host/ui/WinControl.h"

namespace gallery {

using TPageBuilder = std::function<void(kovo::TWinControl* Parent)>;

struct TPage {
    std::string Title;
    int Order;  // pages are listed by this number
    TPageBuilder Build;
};

std::vector<TPage>& Pages();

// Makes a control of type T owned by and placed on Parent at (X, Y), W x H.
template <typename T>
T* Place(kovo::TWinControl* Parent, int X, int Y, int W, int H) {
    auto* c = new T(Parent);
    c->SetParent(Parent);
    c->SetBounds(X, Y, W, H);
    return c;
}

// Registers a page at program start: `static gallery::TPageRegistration reg("Meters", 30, fn);`
struct TPageRegistration {
    TPageRegistration(std::string Title, int Order, TPageBuilder Build) {
        Pages().push_back(TPage{std::move(Title), Order, std::move(Build)});
    }
};

class TPageHost;
class TPageTab;

class TGalleryForm : public kovo::TForm {
  public:
    static constexpr int TabWidth = 150;
    static constexpr int TabHeight = 30;
    static constexpr int PageWidth = 900;
    static constexpr int PageHeight = 700;

    // Every registered page, in their order; the first one is shown.
    TGalleryForm();

    int PageCount() const { return int(FPages.size()); }
    const std::string& PageTitle(int Index) const { return FPages[size_t(Index)].Title; }
    // The page shown (-1 before the first is chosen).
    int CurrentPage() const { return FCurrent; }
    // Shows page Index; what the page shown before made is freed.
    void Choose(int Index);
    // Asked before page Index is built; an answer of false keeps the page shown. Unset, every
    // page may be chosen. (The input fuzzer leaves out pages too slow to build there.)
    std::function<bool(int Index)> CanChoose;
    // The control the pages build on.
    kovo::TWinControl* Host() const;
    // Where page Index's entry of the list is, in the form's client coordinates.
    kovo::TRect TabRect(int Index) const;

  private:
    std::vector<TPage> FPages;     // sorted by Order
    std::vector<TPageTab*> FTabs;  // the list entries, one per page
    TPageHost* FHost = nullptr;    // where the current page is built
    int FCurrent = -1;             // the page shown
};

}  // namespace gallery
