#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Game::InGame::Hero {
class InGameHeroRuntimeBridge;
}
namespace Game::InGame::Monster {
class InGameMonsterRuntimeBridge;
}

namespace Game::InGame::Battle {

// The animation states a unit's view is asked to play.
enum class BattleUnitAnimationState : int { Idle = 0, Move = 1, Attack = 2, Damage = 3, Die = 4, Spawn = 5 };

// One unit instance on the field as the battle sees it. The battle owns its position and its
// view's dead flag, so a wave plays the same with and without a window; the presentation reads
// them and plays what the observer tells it. PresentationTag is the presentation's own object
// (its scene instance); the battle never reads it.
class BattleUnitInstance {
public:
    bool IsActive = true;  // the instance exists on the field and is active
    engine::Vector3 Position;
    Hero::InGameHeroRuntimeBridge* HeroBridge = nullptr;
    Monster::InGameMonsterRuntimeBridge* MonsterBridge = nullptr;
    // Seconds of the die animation; the battle raises the die-animation event when they ran out.
    float DieAnimationSeconds = 0.5f;
    void* PresentationTag = nullptr;

    // Kept by the battle: what the view shows and the die animation's clock (< 0 when none runs).
    bool ViewShowsDead = false;
    float DieAnimationRemaining = -1.0f;
};

}  // namespace Game::InGame::Battle
