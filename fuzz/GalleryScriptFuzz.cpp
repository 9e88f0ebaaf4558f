// SPDX-License-Identifier: MIT
// The gallery's script reader on arbitrary text: it answers steps or EConvertError, and the
// steps keep what a replay relies on: points within reach of a window, waits that add up to
// a bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../examples/gallery/Script.h"
#include "host/runtime/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto steps = gallery::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
        long long waited = 0;
        for (const auto& s : steps) {
            for (int v : {s.x, s.y, s.x2, s.y2})
                if (v < -gallery::MaxCoordinate || v > gallery::MaxCoordinate) std::abort();
            if (s.ms < 0 || s.ms > gallery::MaxWaitMs) std::abort();
            waited += s.ms;
        }
        if (waited > gallery::MaxScriptWaitMs) std::abort();
    } catch (const kovo::EConvertError&) {
    }
    return 0;
}
