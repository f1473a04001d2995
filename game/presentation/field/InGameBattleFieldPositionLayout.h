#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace Game::InGame::Battle {

// The HUD's slot anchors of the battle field: one container per hero and monster slot, laid
// out by the HUD; a slot's anchor is its container's first child.
class InGameBattleFieldPositionLayout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _stageFieldPosition;
    std::vector<engine::Ref<engine::RectTransform>> _heroPositionParents;
    std::vector<engine::Ref<engine::RectTransform>> _heroPositions;
    std::vector<engine::Ref<engine::RectTransform>> _monsterPositionParents;
    std::vector<engine::Ref<engine::RectTransform>> _monsterPositions;

    InGameBattleFieldPositionLayout();
    void Awake() override { RefreshAnchorsFromParents(); }

    bool TryGetHeroAnchor(int slot, engine::RectTransform*& anchor) const;
    bool TryGetMonsterAnchor(int slot, engine::RectTransform*& anchor) const;
    bool TryGetStageFieldAnchor(engine::RectTransform*& anchor) const;
    // Hero container i is active exactly when the list has a non-blank entry i.
    void RefreshHeroParentObjects(const std::vector<std::string>* partyHeroStringIds);
    // Monster container i is active exactly when i < max(0, count).
    void RefreshMonsterParentObjects(int activeMonsterCount);
    void RefreshAnchorsFromParents();
};

}  // namespace Game::InGame::Battle
