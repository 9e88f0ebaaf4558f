// SPDX-License-Identifier: MIT
#include "host/graphics/Resources.h"

#include <map>
#include <memory>
#include <mutex>

#include "host/graphics/Bitmap.h"

namespace kovo {

namespace {

struct TPictureEntry {
    std::function<void(TBitmap&)> maker;  // empty for file data
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// Pictures are registered by static initialisers of other files, so the registry is made on
// first use rather than at a fixed point of start-up.
struct TRegistry {
    std::mutex lock;
    std::map<std::string, TPictureEntry> entries;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

std::string Key(const std::string& Name) {
    std::string key = Name;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return key;
}

}  // namespace

void RegisterPicture(const std::string& Name, std::function<void(TBitmap&)> Maker) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.entries[Key(Name)] = TPictureEntry{std::move(Maker), nullptr};
}

void RegisterPictureData(const std::string& Name, std::vector<uint8_t> BmpOrPngBytes) {
    TRegistry& r = Registry();
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(BmpOrPngBytes));
    std::lock_guard<std::mutex> guard(r.lock);
    r.entries[Key(Name)] = TPictureEntry{nullptr, std::move(bytes)};
}

bool PictureRegistered(const std::string& Name) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.entries.count(Key(Name)) != 0;
}

void UnregisterPicture(const std::string& Name) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.entries.erase(Key(Name));
}

void MakeRegisteredPicture(const std::string& Name, TBitmap& Picture) {
    TPictureEntry entry;
    {
        TRegistry& r = Registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.entries.find(Key(Name));
        if (it == r.entries.end()) throw EResNotFound("Resource " + Name + " not found");
        entry = it->second;
    }
    // Made outside the lock, as a maker may load other pictures.
    if (entry.maker)
        entry.maker(Picture);
    else
        Picture.LoadFromMemory(entry.bytes->data(), entry.bytes->size());
}

}  // namespace kovo
