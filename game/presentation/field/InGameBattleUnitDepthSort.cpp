/*
 * Gives a unit its draw order from its height on the field. ApplySpawnDepth finds the object to
 * sort, makes sure it has a SortingGroup, then sets the side's layer and the order computed from
 * world y. Nothing here follows later movement, so the depth must be applied again after a move.
 */
#include "game/presentation/field/InGameBattleUnitDepthSort.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/data/catalogs/battle/InGameBattleDepthSortCatalog.h"

namespace Game::InGame::Battle {

using Catalogs::Battle::InGameBattleDepthSortCatalog;

// At a precision of 100, y 1.25 gives -125 and y -0.5 gives 50, so the lower unit has the higher
// order.
int InGameBattleUnitDepthSort::ComputeSortingOrder(float worldY) {
    const float scaled = worldY * static_cast<float>(InGameBattleDepthSortCatalog::WorldYToSortingOrderPrecision);
    const float rounded = std::nearbyint(scaled);
    // Far off the field the order saturates instead of overflowing.
    if (!(rounded == rounded)) return 0;
    // 2147483520 is the largest float below 2^31, so whatever passes both tests fits an int.
    if (rounded >= 2147483520.0f) return -2147483647;
    if (rounded <= -2147483520.0f) return 2147483647;
    return -static_cast<int>(rounded);
}

engine::Transform* InGameBattleUnitDepthSort::ResolveSpriteSortRoot(engine::Transform* unitRoot) {
    if (!unitRoot) return nullptr;
    for (int i = 0; i < unitRoot->childCount(); ++i) {
        engine::Transform* child = unitRoot->GetChild(i);
        if (child && child->gameObject()->name == "Sprite") return child;
    }
    return unitRoot;
}

void InGameBattleUnitDepthSort::ApplySpawnDepth(engine::Transform* unitRoot, float worldY, bool isMonster) {
    engine::Transform* sortRoot = ResolveSpriteSortRoot(unitRoot);
    if (!sortRoot) return;
    engine::GameObject* go = sortRoot->gameObject();
    auto* group = go->GetComponent<engine::SortingGroup>();
    if (!group) group = go->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(std::string(isMonster ? InGameBattleDepthSortCatalog::MonsterSortingLayerName
                                                     : InGameBattleDepthSortCatalog::HeroSortingLayerName));
    group->sortingOrder = ComputeSortingOrder(worldY);
}

}  // namespace Game::InGame::Battle
