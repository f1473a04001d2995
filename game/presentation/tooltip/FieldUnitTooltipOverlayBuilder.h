#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game::InGame::Battle {

class FieldUnitTooltipOverlayPresenter;

// The field tooltip overlay on a 1080 x 1920 canvas: a see-through press button over each party
// slot and monster battle slot (canvas points with the centre as origin), the hero and the monster
// panels with their named children and "Idle", "Show" and "Hide" states, and the presenter (on
// the object named "MonsterTooltip") wired to them.
class FieldUnitTooltipOverlayBuilder {
public:
    static FieldUnitTooltipOverlayPresenter* Build(engine::Transform* canvas, const std::vector<engine::Vector2>& heroSlotPoints,
                                                   const std::vector<engine::Vector2>& monsterSlotPoints);
};

}  // namespace Game::InGame::Battle
