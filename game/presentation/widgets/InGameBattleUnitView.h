#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
struct Template;
}

namespace Game::InGame::Battle {

// The animation wrapper of one unit instance: plays spawn, idle, move, attack, damage, skill
// and die states on the unit's state player and reports once when a die animation ended (its
// event or, failing that, a fallback poll of about 3 s of game time).
class InGameBattleUnitView : public engine::Component {
public:
    static constexpr float DieCompletionPollIntervalSeconds = 0.05f;
    static constexpr float DieCompletionMaxWaitSeconds = 3.0f;

    engine::Ref<engine::AnimationPlayer> _statePlayer;  // the one on this object when unset
    int _animationLayerIndex = 0;
    std::string _spawnStateName = "Spawn";
    std::string _idleStateName = "Idle";
    std::string _moveStateName = "Move";
    std::string _attackStateName = "Attack";
    std::string _damageStateName = "Damage";
    std::string _dieStateName = "Die";
    bool _useMeleeImpactVfxOnHit = false;
    const engine::Template* _meleeImpactVfxTemplate = nullptr;  // may be unset

    bool IsDead() const { return _isDead; }
    const std::string& CurrentAnimationName() const { return _currentAnimationName; }
    engine::Event<InGameBattleUnitView*> OnDieAnimationEventTriggered;

    void Awake() override;
    void OnDisable() override;

    bool PlayAnimation(const std::string& name, bool restart);
    void PlaySpawn();
    void PlayIdle();
    void PlayMove();
    void PlayAttack();
    void PlayDamage();
    void PlaySkill(int skillIndex1Based);
    void PlayDie();
    void ResetPresentation();
    // The melee impact effect at this unit, when the view plays one; placed in the world, so it
    // never follows the unit into the pool.
    bool TryPlayMeleeImpactVfx();
    // Called by the die animation's event.
    void HandleDieAnimationEvent() { NotifyDieAnimationCompleted(false); }

private:
    void ResolveStatePlayer();
    void NotifyDieAnimationCompleted(bool fromFallback);
    bool IsDieAnimationComplete() const;
    void StopDieFallback();
    engine::Routine DieCompletionFallbackRoutine();

    bool _isDead = false;
    bool _dieCompletionNotified = false;
    engine::Coroutine _dieCompletionFallbackRoutine;
    std::string _currentAnimationName;
};

}  // namespace Game::InGame::Battle
