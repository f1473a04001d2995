#pragma once
#include "game/data/core/IBattleLifeCycleObserver.h"

namespace Game::Core {

// Lifecycle observer that does nothing; concrete observers override what they handle.
class BattleLifeCycleObserverBase : public IBattleLifeCycleObserver {
public:
    void OnWaveStart(IRuntimeBattleContext* /*context*/) override {}
    void OnWaveEnd(IRuntimeBattleContext* /*context*/) override {}
    void OnHeroTakeDamage(IRuntimeHeroView* /*hero*/, float& /*damage*/, IRuntimeBattleContext* /*context*/) override {}
    void OnHeroFatalDamage(IRuntimeHeroView* /*hero*/, bool& /*preventDeath*/, IRuntimeBattleContext* /*context*/) override {}
};

}  // namespace Game::Core
