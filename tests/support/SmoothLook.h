// SPDX-License-Identifier: MIT
// Test helper: compares a control's picture in the classic look with the same picture in
// the smooth look. Smooth drawing may change pixels only along the edges of what the classic
// picture shows; anywhere else the two looks must agree.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/graphics/Surface.h"

namespace kovo {

struct TLookDiff {
    int Differ = 0;   // pixels that differ
    int OffEdge = 0;  // of those, pixels with no classic colour change within two pixels
    int Blended = 0;  // smooth pixels whose colour is none of their classic neighbourhood's
    std::string FirstOffEdge;  // where the first off-edge difference lies
};

inline TLookDiff CompareLooks(const TSurface& classic, const TSurface& smooth) {
    TLookDiff d;
    EXPECT_EQ(classic.Width(), smooth.Width());
    EXPECT_EQ(classic.Height(), smooth.Height());
    for (int y = 0; y < classic.Height(); ++y) {
        for (int x = 0; x < classic.Width(); ++x) {
            const TPixel k = classic.Get(x, y), s = smooth.Get(x, y);
            if (k == s) continue;
            ++d.Differ;
            bool edge = false, known = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!classic.Contains(x + dx, y + dy)) continue;
                    const TPixel n = classic.Get(x + dx, y + dy);
                    edge |= n != k;
                    known |= n == s;
                }
            }
            if (!known) ++d.Blended;
            if (!edge) {
                if (d.OffEdge++ == 0) d.FirstOffEdge = std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return d;
}

}  // namespace kovo
