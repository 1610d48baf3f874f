#pragma once
// The textures of a device by id: ids count from 1 (0 is "no texture") and
// the ids of destroyed textures are given out again.

#include <vector>

#include "platform/render_device.h"

namespace platform {

template <class T>
class TextureTable {
public:
    TextureId Add(T value) {
        TextureId id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<TextureId>(slots_.size());
        }
        slots_[id - 1] = {std::move(value), true};
        return id;
    }
    /// The entry of a live texture, or null.
    T* Find(TextureId id) {
        if (id == kNoTexture || id > slots_.size() || !slots_[id - 1].live) return nullptr;
        return &slots_[id - 1].value;
    }
    const T* Find(TextureId id) const { return const_cast<TextureTable*>(this)->Find(id); }
    /// Forgets a live texture; false for an unknown id.
    bool Remove(TextureId id) {
        if (Find(id) == nullptr) return false;
        slots_[id - 1] = {};
        free_.push_back(id);
        return true;
    }
    int LiveCount() const {
        int n = 0;
        for (const Slot& s : slots_) n += s.live ? 1 : 0;
        return n;
    }
    template <class F>
    void ForEach(F&& fn) {
        for (Slot& s : slots_)
            if (s.live) fn(s.value);
    }

private:
    struct Slot {
        T value{};
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<TextureId> free_;
};

}  // namespace platform
