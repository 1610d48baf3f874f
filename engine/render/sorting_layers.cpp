/*
 * Keeps the layer names in order and turns a name into its index, the value renderers sort by.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

void SortingLayers::Set(std::vector<std::string> backToFront) {
    // ValueOf falls back on this entry, so it must exist: {"Back", "Front"} becomes Default 0,
    // Back 1, Front 2.
    if (std::find(backToFront.begin(), backToFront.end(), kDefault) == backToFront.end())
        backToFront.insert(backToFront.begin(), kDefault);
    names_ = std::move(backToFront);
    ++version_;
}

int SortingLayers::ValueOf(const std::string& name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) it = std::find(names_.begin(), names_.end(), kDefault);
    return static_cast<int>(it - names_.begin());
}

bool SortingLayers::Exists(const std::string& name) {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace engine
