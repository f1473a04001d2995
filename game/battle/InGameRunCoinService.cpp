/*
 * Changes a run's coin total and works out the coins earned for kills and stage clears. The two
 * halves are separate: the reward methods only return an amount, and the total moves only through
 * TryAddToRun and TrySpendFromRun. Kill rewards scale the monster's base coins by the party's
 * summed percent points, while stage-clear rewards take their percent from the relic level in the
 * session record. In both, a bonus of zero or less leaves the base amount as it is.
 */
#include "game/battle/InGameRunCoinService.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "game/battle/special/SpecialEffectCombatResolver.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulAbilityCatalog.h"
#include "game/data/catalogs/hero/HeroClassAbilityCatalog.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Services {

using engine::Numeric;
using engine::StringUtil;

namespace {

// The class specials' and the ability souls' kill-coin percent points that reached the hero.
float SumBonusCoinPercentPoints(const Hero::RuntimeHero& hero) { return Battle::SpecialEffectCombatResolver::GetBonusCoinPercentPoints(&hero); }

}  // namespace

int InGameRunCoinService::TryAddToRun(Core::InRunState* runState, int amount) {
    if (runState == nullptr || amount <= 0) return 0;
    // Saturating stops a large total from wrapping to a negative one, which would make later
    // spends fail the balance check.
    runState->RunCoin = Numeric::SaturatingAdd(runState->RunCoin, amount);
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(runState->RunCoin);
    return amount;
}

int InGameRunCoinService::TrySpendFromRun(Core::InRunState* runState, int amount) {
    // Spending is all or nothing: 50 asked of a total of 30 returns 0 and leaves 30, so a spend
    // can't push the total below zero.
    if (runState == nullptr || amount <= 0 || runState->RunCoin < amount) return 0;
    runState->RunCoin -= amount;
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(runState->RunCoin);
    return amount;
}

float InGameRunCoinService::GetHeroBonusCoinPercentPoints(const Hero::RuntimeHero* hero) {
    return hero != nullptr ? SumBonusCoinPercentPoints(*hero) : 0.0f;
}

int InGameRunCoinService::ComputeMonsterKillCoinReward(std::string_view monsterStringId,
                                                       const std::vector<const Hero::RuntimeHero*>& partyHeroes) {
    float bonus = 0.0f;
    // A null hero adds 0. The cap is applied later to the sum, so it limits the whole party, not
    // each hero.
    for (const Hero::RuntimeHero* hero : partyHeroes) bonus += GetHeroBonusCoinPercentPoints(hero);
    return ComputeMonsterKillCoinRewardWithBonus(monsterStringId, bonus);
}

int InGameRunCoinService::ComputeMonsterKillCoinRewardWithBonus(std::string_view monsterStringId, float partyBonusPercentPoints) {
    const std::string id = StringUtil::Trim(monsterStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || data == nullptr) return 0;
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    if (!row) return 0;
    const int baseCoin = std::max(row->KillCoin, 0);
    if (baseCoin == 0) return 0;
    const float bonus = std::min(partyBonusPercentPoints, MaxKillCoinBonusPercentPoints);
    if (bonus <= 0.0f) return baseCoin;
    // For a base of 10, 25 points give 12.5, which rounds to 12; 800 points are cut to 500 and
    // give 60.
    const float reward = static_cast<float>(baseCoin) * (1.0f + bonus / 100.0f);
    return std::max(Numeric::RoundToInt32(reward), 0);
}

float InGameRunCoinService::GetStageClearRelicCoinBonusPercentPoints(const Core::InGameSessionBootstrap* bootstrap) {
    // Holds the root's record alive until the method returns, since bootstrap becomes a raw
    // pointer into it.
    std::shared_ptr<Core::InGameSessionBootstrap> rootRecord;
    if (bootstrap == nullptr) {
        if (Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance()) rootRecord = root->SessionBootstrap();
        bootstrap = rootRecord.get();
    }
    if (bootstrap == nullptr) return 0.0f;
    const int level = bootstrap->GetRelicLevel(Catalogs::Relic::RelicRuntimeCatalog::CoinBoostRelicId);
    return static_cast<float>(Catalogs::Relic::RelicRuntimeCatalog::GetCoinRewardBonusPercentPoints(level));
}

int InGameRunCoinService::GetStageClearCoinRewardWithRelicBonus(int baseCoinReward,
                                                                const Core::InGameSessionBootstrap* bootstrap) {
    if (baseCoinReward <= 0) return 0;
    const float bonus = GetStageClearRelicCoinBonusPercentPoints(bootstrap);
    if (bonus <= 0.0f) return baseCoinReward;
    // Only the extra is rounded, and the base is added as an integer: 200 coins at 10 points give
    // 20 extra, 220 in all.
    const int extra = Numeric::RoundToInt32(bonus / 100.0f * static_cast<float>(baseCoinReward));
    if (extra < 0) return baseCoinReward;
    return Numeric::SaturatingAdd(baseCoinReward, extra);
}

}  // namespace Game::InGame::Services
