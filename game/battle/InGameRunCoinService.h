#pragma once
#include <string_view>
#include <vector>

namespace Game::Core {
class InRunState;
class InGameSessionBootstrap;
}  // namespace Game::Core
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Services {

// The run-coin account of the run state. Every change is announced with the new total through
// InGameRunCoinBridge; nothing else changes InRunState::RunCoin during a run.
class InGameRunCoinService {
public:
    static constexpr float MaxKillCoinBonusPercentPoints = 500.0f;

    // Adds a positive amount; returns it, or 0 (nothing changed) without a state or for amount <= 0.
    static int TryAddToRun(Core::InRunState* runState, int amount);
    // Spends a positive amount the run can pay; returns it, or 0 (nothing changed).
    static int TrySpendFromRun(Core::InRunState* runState, int amount);
    // The monster's KillCoin raised by the party's bonus-coin effects (at most 500 points),
    // rounded half to even; 0 for an unknown monster.
    static int ComputeMonsterKillCoinReward(std::string_view monsterStringId,
                                            const std::vector<const Hero::RuntimeHero*>& partyHeroes);
    // The same with the party's bonus-coin percent points already summed (the battle asks its
    // combat hooks for each hero's share).
    static int ComputeMonsterKillCoinRewardWithBonus(std::string_view monsterStringId, float partyBonusPercentPoints);
    // The bonus-coin percent points of one hero's class and soul effects.
    static float GetHeroBonusCoinPercentPoints(const Hero::RuntimeHero* hero);
    // The stage-clear coins with the coin relic's bonus (the scene root's record when none is given).
    static int GetStageClearCoinRewardWithRelicBonus(int baseCoinReward, const Core::InGameSessionBootstrap* bootstrap);
    static float GetStageClearRelicCoinBonusPercentPoints(const Core::InGameSessionBootstrap* bootstrap);
};

}  // namespace Game::InGame::Services
