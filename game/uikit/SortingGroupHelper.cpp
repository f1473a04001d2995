/*
 * Writes one stored order to the sorting group and the listed renderers; the group is looked up in
 * Awake, so an earlier call reaches only the renderers and Awake then applies the stored order to
 * both.
 */
#include "game/uikit/SortingGroupHelper.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace DRUV_UI {

void SortingGroupHelper::Awake() {
    sortingGroup = GetComponent<engine::SortingGroup>();
    UpdateSortingOrder(sortingOrder);
}

void SortingGroupHelper::UpdateSortingOrder(int order) {
    sortingOrder = order;
    if (engine::SortingGroup* group = sortingGroup.get()) group->sortingOrder = order;
    for (const auto& ref : spriteRenderers)
        if (engine::SpriteRenderer* r = ref.get()) r->sortingOrder = order;
}

}  // namespace DRUV_UI
