#pragma once
#include "game/data/catalogs/monster/MonsterDefaultBehaviorKind.h"

namespace Game::Catalogs::Monster {

// A normal monster's attack style. All zero when the monster has none.
struct MonsterDefaultBehaviorDefinition {
    MonsterDefaultBehaviorKind Kind = MonsterDefaultBehaviorKind::None;
    float DamageScale = 0.0f;
    int RepeatCount = 0;
    float PrimaryValue = 0.0f;
    float SecondaryValue = 0.0f;
    float ThresholdRatio01 = 0.0f;

    MonsterDefaultBehaviorDefinition() = default;
    // A repeat count below 2 is stored as 1, a damage scale of 0 or less as 1.
    MonsterDefaultBehaviorDefinition(MonsterDefaultBehaviorKind kind, float damageScale, int repeatCount,
                                     float primaryValue, float secondaryValue, float thresholdRatio01)
        : Kind(kind),
          DamageScale(damageScale <= 0.0f ? 1.0f : damageScale),
          RepeatCount(repeatCount < 2 ? 1 : repeatCount),
          PrimaryValue(primaryValue),
          SecondaryValue(secondaryValue),
          ThresholdRatio01(thresholdRatio01) {}

    bool IsDefined() const { return Kind != MonsterDefaultBehaviorKind::None; }
};

}  // namespace Game::Catalogs::Monster
