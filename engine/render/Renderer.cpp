/*
 * Keeps the list of enabled renderers, works out their drawing order and carries their batches to
 * the backend. Enabling a renderer adds it to the shared list with a fresh serial, and disabling
 * removes it. SortedForDrawing reads that list anew on each call, so changes to layers, orders or
 * parents take effect without any notification. A renderer's Draw then uses the context to project
 * its points and submit its geometry.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
// A static inside the function is built on first use, so the list exists even if a renderer is
// enabled during static initialisation.
std::vector<Ref<Renderer>>& Active() {
    static std::vector<Ref<Renderer>> list;
    return list;
}
uint64_t g_serial = 0;
}  // namespace

Vector2 WorldDrawContext::ToScreen(Vector3 world) const {
    // Without a camera, world x and y are taken directly as pixels.
    if (!camera) return world.xy();
    return camera->WorldToScreenPoint(world).xy();
}

void WorldDrawContext::Submit(DrawBatch& batch, const Material* material) const {
    if (!backend) return;
    // The shader's program runs on the CPU and receives the batch itself, so it can change the
    // geometry before the backend sees it. That is why the batch is not const.
    if (material && material->shader && material->shader->program()) material->shader->program()(*material, batch);
    backend->Draw(batch);
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
// The name is resolved to an id here and only the id is kept.
void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
std::string SortingGroup::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void SortingGroup::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

void Renderer::OnEnable() {
    Graphics::Install();
    // Enabling again gives a new, higher serial, so among otherwise equal renderers the one
    // enabled last is drawn last, on top.
    serial_ = ++g_serial;
    Active().emplace_back(this);
}

void Renderer::OnDisable() {
    std::erase_if(Active(), [this](const Ref<Renderer>& r) { return !r || r.get() == this; });
}

std::vector<Renderer*> Renderer::SortedForDrawing() {
    struct Item {
        Renderer* r;
        int groupLayer, groupOrder;
        uint64_t groupSerial;
        int layer, order;
        uint64_t serial;
    };
    std::vector<Item> items;
    auto& list = Active();
    // Empty references have to go first, since the loop below dereferences each entry unchecked.
    std::erase_if(list, [](const Ref<Renderer>& r) { return !r; });
    items.reserve(list.size());
    for (const auto& ref : list) {
        Renderer* r = ref.get();
        if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        SortingGroup* group = nullptr;
        // The walk starts at the renderer's own object and goes on to the root; each enabled group
        // found replaces the one before it.
        for (GameObject* go = r->gameObject(); go; go = go->ParentObject())
            if (auto* g = go->GetComponent<SortingGroup>(); g && g->enabled()) group = g;  // outermost wins
        const int layer = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
        // A grouped renderer sorts first by its group's layer, order and instance id, which keeps
        // the group together. One without a group uses its own layer and order in those places,
        // with 0 for the id.
        if (group)
            items.push_back({r, SortingLayer::GetLayerValueFromID(group->sortingLayerID), group->sortingOrder,
                             group->GetInstanceID(), layer, r->sortingOrder, r->serial_});
        else
            items.push_back({r, layer, r->sortingOrder, 0, layer, r->sortingOrder, r->serial_});
    }
    // Group keys outrank the renderer's own: on one layer, a member with order -10 in a group of
    // order 5 is still drawn after an ungrouped renderer of order 4.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.groupLayer, a.groupOrder, a.groupSerial, a.layer, a.order, a.serial) <
               std::tie(b.groupLayer, b.groupOrder, b.groupSerial, b.layer, b.order, b.serial);
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.r);
    return out;
}

}  // namespace engine
