/*
 * Holds one table of 32 layer names, searched by name or read by index. Changes to it raise a
 * version number, so callers can cache a lookup until the number moves.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

struct Table {
    std::array<std::string, Layers::Count> names;
    uint64_t version = 0;
    Table() { Fill(); }
    void Fill() {
        // Clears names set by the project too, not just the built-in slots.
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Table& T() {
    static Table table;
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < Count; ++i)
        if (T().names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < Count ? T().names[static_cast<size_t>(layer)] : std::string(); }

void Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    T().names[static_cast<size_t>(layer)] = std::move(name);
    // Counts even when the name set is the same as before.
    ++T().version;
}

void Layers::ResetToBuiltIn() {
    T().Fill();
    ++T().version;
}

uint64_t Layers::Version() { return T().version; }

}  // namespace engine
