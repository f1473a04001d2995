#pragma once

namespace Game::Core {

class IRuntimeBattleContext;
class IRuntimeHeroView;

// A rule hook that reacts to battle events, called in registration order.
class IBattleLifeCycleObserver {
public:
    virtual ~IBattleLifeCycleObserver() = default;
    virtual void OnWaveStart(IRuntimeBattleContext* context) = 0;
    virtual void OnWaveEnd(IRuntimeBattleContext* context) = 0;
    // May change the damage the hero is about to take.
    virtual void OnHeroTakeDamage(IRuntimeHeroView* hero, float& damage, IRuntimeBattleContext* context) = 0;
    // May set or clear preventDeath.
    virtual void OnHeroFatalDamage(IRuntimeHeroView* hero, bool& preventDeath, IRuntimeBattleContext* context) = 0;
};

}  // namespace Game::Core
