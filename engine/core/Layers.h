#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The names of the object layers (`GameObject::layer`, 0 to 31). The project's layers are the
// built-in ones: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class Layers {
public:
    static constexpr int Count = 32;

    // The layer of that name; -1 when there is none.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name or out of range.
    static std::string LayerToName(int layer);
    // Names (or, with "", unnames) a layer; out of range is ignored.
    static void SetLayerName(int layer, std::string name);
    // The built-in names again.
    static void ResetToBuiltIn();
    // Counts the changes of the names: a name looked up once answers the same while it stays.
    static uint64_t Version();
};

}  // namespace engine
