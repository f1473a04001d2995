#include "game/battle/InGameRunCoinService.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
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

bool IsMagicHero(std::string_view heroStringId) {
    const std::string id = StringUtil::Trim(heroStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || data == nullptr) return false;
    const auto row = data->GetDataByStringId<DRUV_table::Data::HeroData>(id);
    if (!row) return false;
    return StringUtil::ContainsIgnoreCase(row->Class, "Magic");
}

// Sum of P x m over the hero's special effects of the bonus-coin kind, class and soul entries each
// read through their own catalog (an id a catalog does not know is skipped there).
float SumBonusCoinPercentPoints(const Hero::RuntimeHero& hero) {
    float classSum = 0.0f;
    float soulSum = 0.0f;
    bool magicHeroKnown = false;
    bool magicHero = false;
    for (const auto& applied : hero.AppliedEffects()) {
        if (applied.Channel != Core::EffectChannel::SpecialEffect) continue;
        const std::string source = StringUtil::Trim(applied.SourceStringId);
        if (source.empty()) continue;
        const float multiplier = applied.TransferMultiplier > 0.0f ? applied.TransferMultiplier : 1.0f;
        Catalogs::Hero::HeroClassAbilityDefinition classDefinition;
        if (Catalogs::Hero::HeroClassAbilityCatalog::TryGetDefinition(source, classDefinition) &&
            classDefinition.SpecialEffectType == Catalogs::Hero::HeroClassSpecialEffectType::BonusCoinOnKill &&
            classDefinition.PrimaryValue > 0.0f) {
            classSum += classDefinition.PrimaryValue * multiplier;
        }
        Catalogs::AbilitySoul::AbilitySoulAbilityDefinition soulDefinition;
        if (Catalogs::AbilitySoul::AbilitySoulAbilityCatalog::TryGetDefinition(source, soulDefinition) &&
            soulDefinition.SpecialEffectType == Catalogs::AbilitySoul::AbilitySoulSpecialEffectType::BonusCoinOnKill &&
            soulDefinition.PrimaryValue > 0.0f) {
            if (soulDefinition.RequiresMagicHero) {
                if (!magicHeroKnown) {
                    magicHero = IsMagicHero(hero.HeroStringId());
                    magicHeroKnown = true;
                }
                if (!magicHero) continue;
            }
            soulSum += soulDefinition.PrimaryValue * multiplier;
        }
    }
    return std::max(classSum, 0.0f) + soulSum;
}

}  // namespace

int InGameRunCoinService::TryAddToRun(Core::InRunState* runState, int amount) {
    if (runState == nullptr || amount <= 0) return 0;
    runState->RunCoin = Numeric::SaturatingAdd(runState->RunCoin, amount);
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(runState->RunCoin);
    return amount;
}

int InGameRunCoinService::TrySpendFromRun(Core::InRunState* runState, int amount) {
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
    const std::string id = StringUtil::Trim(monsterStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || data == nullptr) return 0;
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    if (!row) return 0;
    const int baseCoin = std::max(row->KillCoin, 0);
    if (baseCoin == 0) return 0;
    float bonus = 0.0f;
    for (const Hero::RuntimeHero* hero : partyHeroes) bonus += GetHeroBonusCoinPercentPoints(hero);
    bonus = std::min(bonus, MaxKillCoinBonusPercentPoints);
    if (bonus <= 0.0f) return baseCoin;
    const float reward = static_cast<float>(baseCoin) * (1.0f + bonus / 100.0f);
    return std::max(Numeric::RoundToInt32(reward), 0);
}

float InGameRunCoinService::GetStageClearRelicCoinBonusPercentPoints(const Core::InGameSessionBootstrap* bootstrap) {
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
    const int extra = Numeric::RoundToInt32(bonus / 100.0f * static_cast<float>(baseCoinReward));
    if (extra < 0) return baseCoinReward;
    return Numeric::SaturatingAdd(baseCoinReward, extra);
}

}  // namespace Game::InGame::Services
