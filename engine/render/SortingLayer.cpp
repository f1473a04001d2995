/*
 * Holds one process-wide list of layer names in which a layer's index is both its id and its
 * drawing position; lookups, appends and reordering all work on that list.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    auto& n = Names();
    if (name.empty()) return 0;
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return static_cast<int>(it - n.begin());
    n.emplace_back(name);
    return static_cast<int>(n.size()) - 1;
}

std::string SortingLayer::IDToName(int id) {
    const auto& n = Names();
    return id >= 0 && id < static_cast<int>(n.size()) ? n[static_cast<size_t>(id)] : std::string("Default");
}

int SortingLayer::GetLayerValueFromID(int id) { return id; }

// Names left out follow in their old relative order: {Default, UI} given {Default, Back} becomes
// {Default, Back, UI}, which moves UI from id 1 to 2.
void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    std::vector<std::string> next = names;
    for (const auto& old : Names())
        if (std::find(next.begin(), next.end(), old) == next.end()) next.push_back(old);
    Names() = std::move(next);
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

}  // namespace engine
