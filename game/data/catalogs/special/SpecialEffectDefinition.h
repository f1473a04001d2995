#pragma once
#include "game/data/catalogs/special/SpecialEffectKind.h"

namespace Game::Catalogs::Special {

// The special effect of a class ability or an ability soul: its kind and values. The two
// catalogs' records carry it, so the battle reads both through this one type.
struct SpecialEffectDefinition {
    SpecialEffectKind SpecialEffectType = SpecialEffectKind::None;
    float PrimaryValue = 0.0f;
    float SecondaryValue = 0.0f;
    float ProcChance01 = 0.0f;
    float ThresholdRatio01 = 0.0f;
    int DurationSeconds = 0;
    int MaxTriggerCount = 0;  // triggers per battle, 0 = no limit
    bool RequiresMagicHero = false;  // works only for a hero with magic attacks (souls only)
};

}  // namespace Game::Catalogs::Special
