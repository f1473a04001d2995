/*
 * Slot numbers are turned into UI anchors, and slot containers are switched on or off to match the
 * party and the monster count. The anchor lists are derived from the container lists by
 * RefreshAnchorsFromParents, which Awake calls, so it must run again after the containers or their
 * children change. The lookups only read those lists and do not look at whether a container is
 * active.
 */
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/RectTransform.h"

namespace Game::InGame::Battle {

namespace {

// The output is cleared first, so on every false return the caller holds null and not an earlier
// anchor. A slot in range can still fail when its reference is empty.
bool TryGetAnchor(const std::vector<engine::Ref<engine::RectTransform>>& anchors, int slot, engine::RectTransform*& anchor) {
    anchor = nullptr;
    if (slot < 0 || slot >= static_cast<int>(anchors.size())) return false;
    anchor = anchors[static_cast<size_t>(slot)].get();
    return anchor != nullptr;
}

void RefillAnchors(const std::vector<engine::Ref<engine::RectTransform>>& parents, std::vector<engine::Ref<engine::RectTransform>>& anchors) {
    // Without containers the present anchors are kept, so anchors assigned directly to the list
    // survive the refresh.
    if (parents.empty()) return;
    anchors.clear();
    for (const auto& parent : parents) {
        engine::RectTransform* container = parent.get();
        // The child count is tested before GetChild(0), so an empty container is never asked for a
        // child.
        if (!container || container->childCount() == 0) continue;
        if (auto* child = dynamic_cast<engine::RectTransform*>(container->GetChild(0))) anchors.emplace_back(child);
    }
}

}  // namespace

InGameBattleFieldPositionLayout::InGameBattleFieldPositionLayout() {
    // Reserves room only: the lists stay empty, and 3 and 5 are not limits on the slots.
    _heroPositionParents.reserve(3);
    _heroPositions.reserve(3);
    _monsterPositionParents.reserve(5);
    _monsterPositions.reserve(5);
}

bool InGameBattleFieldPositionLayout::TryGetHeroAnchor(int slot, engine::RectTransform*& anchor) const {
    return TryGetAnchor(_heroPositions, slot, anchor);
}

bool InGameBattleFieldPositionLayout::TryGetMonsterAnchor(int slot, engine::RectTransform*& anchor) const {
    return TryGetAnchor(_monsterPositions, slot, anchor);
}

bool InGameBattleFieldPositionLayout::TryGetStageFieldAnchor(engine::RectTransform*& anchor) const {
    anchor = _stageFieldPosition.get();
    return anchor != nullptr;
}

// A null list switches every hero container off, and so does a list shorter than the containers
// for those beyond its end.
void InGameBattleFieldPositionLayout::RefreshHeroParentObjects(const std::vector<std::string>* partyHeroStringIds) {
    for (size_t i = 0; i < _heroPositionParents.size(); ++i) {
        engine::RectTransform* container = _heroPositionParents[i].get();
        if (!container) continue;
        const bool active = partyHeroStringIds && i < partyHeroStringIds->size() &&
                            !engine::StringUtil::IsNullOrWhiteSpace((*partyHeroStringIds)[i]);
        // SetActive is called only on a real change, so repeated refreshes with the same party
        // leave the objects alone.
        if (container->gameObject()->activeSelf() != active) container->gameObject()->SetActive(active);
    }
}

void InGameBattleFieldPositionLayout::RefreshMonsterParentObjects(int activeMonsterCount) {
    // A count above the number of containers simply activates them all.
    const int count = std::max(0, activeMonsterCount);
    for (size_t i = 0; i < _monsterPositionParents.size(); ++i) {
        engine::RectTransform* container = _monsterPositionParents[i].get();
        if (!container) continue;
        const bool active = static_cast<int>(i) < count;
        if (container->gameObject()->activeSelf() != active) container->gameObject()->SetActive(active);
    }
}

void InGameBattleFieldPositionLayout::RefreshAnchorsFromParents() {
    RefillAnchors(_heroPositionParents, _heroPositions);
    RefillAnchors(_monsterPositionParents, _monsterPositions);
}

}  // namespace Game::InGame::Battle
