#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sorting layers by name, drawn in their order of registration ("Default" is first).
// A name not yet known is appended when first used.
class SortingLayer {
public:
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Position in the drawing order (lower draws first).
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    // Replaces the order (names not in `names` keep their place after them).
    static void SetLayers(const std::vector<std::string>& names);
    static const std::vector<std::string>& layers();
};

}  // namespace engine
