#pragma once
#include <span>
#include <string_view>

namespace Game::Core {
class InRunState;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Battle {

// The run's coins: every change of InRunState::RunCoin goes through here and is announced.
class InGameRunCoinService {
public:
    // 0 without a run state or for amount <= 0; else RunCoin += amount, announced, amount returned.
    static int TryAddToRun(Core::InRunState* runState, int amount);
    // 0 without a run state, for amount <= 0 or when the run cannot pay; else the amount spent.
    static int TrySpendFromRun(Core::InRunState* runState, int amount);
    // The row's KillCoin (at least 0), raised by the party's kill-coin bonus (capped at 500
    // percent points) and rounded half to even.
    static int ComputeMonsterKillCoinReward(std::string_view monsterStringId, std::span<Hero::RuntimeHero* const> partyHeroes);
    // The party's kill-coin bonus in percent points. The class and ability-soul effect resolvers
    // add theirs here; without them it is 0.
    static float GetPartyKillCoinBonusPercentPoints(std::span<Hero::RuntimeHero* const> partyHeroes);
};

}  // namespace Game::InGame::Battle
