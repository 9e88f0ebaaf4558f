// SPDX-License-Identifier: MIT
#include "host/ui/controls/ListKeys.h"

#include <algorithm>

#include "host/ui/Messages.h"

namespace kovo {

bool ListKeyTarget(WORD Key, int Index, int Count, int Page, int& Target) {
    const int last = Count - 1;
    int i;
    switch (Key) {
        case VK_UP:
            i = Index - 1;
            break;
        case VK_DOWN:
            i = Index + 1;
            break;
        case VK_PRIOR:
            i = Index - Page;
            break;
        case VK_NEXT:
            // With no current entry (-1), PageDown counts from 0, so Page 10 gives 10.
            i = std::max(0, Index) + Page;
            break;
        case VK_HOME:
            i = 0;
            break;
        case VK_END:
            i = last;
            break;
        default:
            return false;
    }
    // Every move is clamped to 0..Count-1, so Up from 0 stays at 0; an empty list gives -1.
    Target = Count > 0 ? std::clamp(i, 0, last) : -1;
    return true;
}

}  // namespace kovo
