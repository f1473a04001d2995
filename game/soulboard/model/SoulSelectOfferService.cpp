/*
 * Draws ability souls at random, in most cases by rolling a rarity first and then picking a row
 * from that rarity's pool. The public roll methods build the pools on first use and keep them for
 * the life of the service. All draws share one generator, so with a fixed seed the order and
 * number of draws decide the results, and an added draw shifts everything after it. A rarity
 * without souls falls back to the full list.
 */
#include "game/soulboard/model/SoulSelectOfferService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulOfferCatalog.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InRunState.h"

namespace Game::InGame::Services {

using Catalogs::AbilitySoul::AbilitySoulOfferCatalog;

int SoulSelectOfferService::ClockSeed() { return engine::Numeric::WrapToInt32(engine::Clock::UtcNowMilliseconds()); }

SoulSelectOfferService::SoulSelectOfferService(std::optional<int> seed)
    : _random(std::make_unique<engine::Random>(seed ? *seed : ClockSeed())) {}

SoulSelectOfferService::SoulSelectOfferService(std::unique_ptr<engine::Random> random)
    : _random(random ? std::move(random) : std::make_unique<engine::Random>(ClockSeed())) {}

void SoulSelectOfferService::EnsurePools() {
    if (_poolsBuilt) return;
    // Set before the manager is looked up, so a missing manager is warned about once and the pools
    // stay empty for this service.
    _poolsBuilt = true;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[SoulSelectOfferService] GameDataManager가 없어 풀을 비웁니다.");
        return;
    }
    data->EnsureInitialized();
    for (const auto& row : data->GetAllData<DRUV_table::Data::AbilitySoulData>()) {
        if (!row || row->StringId.empty()) continue;
        // Every row with an id lands here, even one of unknown rarity, which can then be drawn
        // only through the full list.
        _soulFallback.push_back(row);
        const int rarity = AbilitySoulOfferCatalog::GetRarityIndex(engine::StringUtil::Trim(row->Rarity));
        if (rarity >= 0) _soulByRarity[static_cast<size_t>(rarity)].push_back(row);
    }
}

const std::vector<SoulSelectOfferService::SoulRow>& SoulSelectOfferService::PoolForRarity(std::string_view rarity) const {
    const int index = AbilitySoulOfferCatalog::GetRarityIndex(rarity);
    if (index >= 0 && !_soulByRarity[static_cast<size_t>(index)].empty()) return _soulByRarity[static_cast<size_t>(index)];
    return _soulFallback;
}

SoulSelectOfferService::SoulRow SoulSelectOfferService::PickFromPool(const std::vector<SoulRow>& pool) {
    if (pool.empty()) return nullptr;
    // Next must stay below the pool size for the index to be valid; the empty check above avoids a
    // draw over zero entries.
    const int index = _random->Next(static_cast<int>(pool.size()));
    return pool[static_cast<size_t>(index)];
}

std::string SoulSelectOfferService::RollRarity() {
    const int roll = _random->Next(AbilitySoulOfferCatalog::RollScale);
    return AbilitySoulOfferCatalog::GetRarityForRoll(roll);
}

// Const only towards this service: it takes the bonus out of the shared run state. Without a run,
// a state or a positive bonus it returns 0.
int SoulSelectOfferService::TakePendingTierBonus() const {
    Core::IInGameRunRoot* root = Core::IInGameRunRoot::Instance();
    Core::InRunState* state = root != nullptr ? root->RunState() : nullptr;
    if (state == nullptr || state->PendingAugmentTierBonus <= 0) return 0;
    const int bonus = state->PendingAugmentTierBonus;
    // Cleared on reading, so the next roll does not get the same bonus again.
    state->PendingAugmentTierBonus = 0;
    return bonus;
}

void SoulSelectOfferService::RollThreeSlots(std::array<SoulSelectOfferEntry, SlotCount>& sink) {
    EnsurePools();
    // Taken once before the loop so all three slots share it; inside the loop only the first slot
    // would be raised.
    const int tierBonus = TakePendingTierBonus();
    for (auto& entry : sink) {
        std::string rarity = RollRarity();
        if (tierBonus > 0) rarity = AbilitySoulOfferCatalog::ShiftRarityUp(rarity, tierBonus);
        const SoulRow row = PickFromPool(PoolForRarity(rarity));
        // An empty pool overwrites the slot with a blank entry, so no offer from an earlier roll
        // is left in the sink.
        entry = row ? SoulSelectOfferEntry::FromAbilitySoul(*row) : SoulSelectOfferEntry{};
    }
}

// Tries random draws first, then falls back to a direct choice among what is left; false means no
// soul outside the excluded ones exists.
bool SoulSelectOfferService::TryPickUnique(const std::vector<std::string>& excluded, std::string& picked) {
    const auto isExcluded = [&excluded](const std::string& id) {
        return std::find(excluded.begin(), excluded.end(), id) != excluded.end();
    };
    // Rerolling the rarity on each try keeps the rarity odds in play, and the limit ends the loop
    // when few or no souls remain.
    for (int attempt = 0; attempt < UniquePickTries; ++attempt) {
        const std::string rarity = RollRarity();
        const SoulRow row = PickFromPool(PoolForRarity(rarity));
        if (row && !row->StringId.empty() && !isExcluded(row->StringId)) {
            picked = row->StringId;
            return true;
        }
    }
    _uniqueSoulPickBuffer.clear();
    // This second pass ignores rarity: with three souls and two excluded the buffer holds one, and
    // Next(1) picks it.
    for (const SoulRow& row : _soulFallback) {
        if (!isExcluded(row->StringId)) _uniqueSoulPickBuffer.push_back(row->StringId);
    }
    if (_uniqueSoulPickBuffer.empty()) return false;
    const int index = _random->Next(static_cast<int>(_uniqueSoulPickBuffer.size()));
    picked = _uniqueSoulPickBuffer[static_cast<size_t>(index)];
    return true;
}

void SoulSelectOfferService::RollUniqueAbilitySoulsInto(std::vector<std::string>& sink, int count) {
    if (count < 1) return;
    EnsurePools();
    // Starts empty rather than from sink, so the picks differ from each other but may repeat a
    // soul already in sink.
    std::vector<std::string> excluded;
    for (int added = 0; added < count; ++added) {
        std::string picked;
        // Running out ends the call early: two souls in the table and a count of 3 add two.
        if (!TryPickUnique(excluded, picked)) return;
        excluded.push_back(picked);
        sink.push_back(picked);
    }
}

bool SoulSelectOfferService::TryRollAbilitySoulWithRarity(std::vector<std::string>& sink, std::string_view rarity) {
    EnsurePools();
    std::string wanted = engine::StringUtil::Trim(rarity);
    // A blank rarity means a rolled one. An unknown or unstocked rarity draws from all souls, so
    // the result may have another rarity than asked for.
    if (wanted.empty()) wanted = RollRarity();
    const SoulRow row = PickFromPool(PoolForRarity(wanted));
    if (!row || row->StringId.empty()) return false;
    sink.push_back(row->StringId);
    return true;
}

}  // namespace Game::InGame::Services
