#pragma once
// Named sorting layers: renderers draw back to front by layer, then by
// their order within the layer, then in scene order.

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    /// Sets the layers from back to front. "Default" is added at the back
    /// when the list does not name it.
    static void Set(std::vector<std::string> backToFront);
    /// Position of the layer from the back; an unknown name draws as "Default".
    static int ValueOf(const std::string& name);
    static bool Exists(const std::string& name);
    static const std::vector<std::string>& Names() { return names_; }
    /// Changes with every Set, so renderers know to look their layer up again.
    static int Version() { return version_; }
    static void Reset() { Set({}); }

private:
    static inline std::vector<std::string> names_{kDefault};
    static inline int version_ = 0;
};

}  // namespace engine
