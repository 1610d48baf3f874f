#pragma once
// Remembers the last value seen of a few plain settings and tells when they
// changed: the layout components' settings are public fields, so the UI
// system asks them every frame instead of being told.

#include <optional>

namespace engine::ui {

template <class T>
class SettingsWatch {
public:
    /// True on the first call and whenever `now` differs from the value
    /// seen last; remembers `now`.
    bool Changed(const T& now) {
        if (seen_.has_value() && *seen_ == now) return false;
        seen_ = now;
        return true;
    }

private:
    std::optional<T> seen_;
};

}  // namespace engine::ui
