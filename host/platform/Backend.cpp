// SPDX-License-Identifier: MIT
// The backend registry: the one place that knows which platform the host runs on.
#include "host/platform/Backend.h"

#include <memory>

#include "host/platform/headless/Headless.h"

namespace kovo {

namespace {

std::unique_ptr<TBackend>& InstalledBackend() {
    static std::unique_ptr<TBackend> backend;
    return backend;
}

// The default platform: headless, made on first use and kept for the program's life, so that
// controls destroyed during static destruction can still reach it.
THeadlessBackend& DefaultHeadless() {
    static THeadlessBackend* headless = new THeadlessBackend();
    return *headless;
}

}  // namespace

TBackend& Backend() {
    auto& installed = InstalledBackend();
    if (installed) return *installed;
    return DefaultHeadless();
}

void InstallBackend(TBackend* NewBackend) {
    InstalledBackend().reset(NewBackend);
}

}  // namespace kovo
