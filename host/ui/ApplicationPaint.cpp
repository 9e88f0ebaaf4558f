// SPDX-License-Identifier: MIT
// The paint cycle: areas marked by Invalidate are painted once per round, however often they
// were marked, and the form's picture goes to the platform.
#include <algorithm>
#include <vector>

#include "host/ui/Application.h"
#include "host/ui/Form.h"
#include "host/platform/Backend.h"

namespace kovo {

void TApplication::InvalidateRoot(TControl* Root, const TRect& R) {
    if (R.IsEmpty()) return;
    auto it = FDirty.find(Root);
    if (it == FDirty.end()) {
        FDirty.emplace(Root, R);
    } else {
        TRect& d = it->second;
        if (d.IsEmpty()) {
            d = R;
            return;
        }
        d = TRect{std::min(d.Left, R.Left), std::min(d.Top, R.Top), std::max(d.Right, R.Right),
                  std::max(d.Bottom, R.Bottom)};
    }
}

void TApplication::PaintRoot(TControl* Root) {
    if (FPainting) return;
    auto it = FDirty.find(Root);
    if (it != FDirty.end()) {
        TRect r = IntersectRect(it->second, TRect{0, 0, Root->Width(), Root->Height()});
        FDirty.erase(it);
        if (!r.IsEmpty() && (Root->Visible() || Root->ComponentState().contains(csDesigning))) {
            Root->RootSurface();
            FPainting = true;
            Guarded(Root, [&] { Root->PaintControl(r); });
            FPainting = false;
        }
    }
    if (auto* form = dynamic_cast<TCustomForm*>(Root); form && form->FShownOnBackend)
        Backend().Present(form);
}

void TApplication::PaintPending() {
    std::vector<TControl*> roots;
    for (auto& [root, r] : FDirty) roots.push_back(root);
    for (TControl* root : roots) PaintRoot(root);
}

void TApplication::SurfaceChanged(TControl* Root) {
    if (FPainting) return;
    // A drawing made outside the paint cycle reaches the screen with the next round.
    if (dynamic_cast<TCustomForm*>(Root)) FDirty.emplace(Root, TRect{});
}

}  // namespace kovo
