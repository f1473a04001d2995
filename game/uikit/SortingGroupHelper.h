#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace DRUV_UI {

// Gives a sorting group and a list of sprite renderers one sorting order.
class SortingGroupHelper : public engine::Component {
public:
    int sortingOrder = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

    void UpdateSortingOrder(int order);
    int GetSortingOrder() const { return sortingOrder; }

    void Awake() override;

private:
    engine::Ref<engine::SortingGroup> sortingGroup;
};

}  // namespace DRUV_UI
