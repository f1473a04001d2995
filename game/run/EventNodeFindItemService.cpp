/*
 * Picks an item for an event node and lets it be equipped or sold for coins. The item table is
 * read once into a full list and lists per rarity; each roll then filters out what is already
 * equipped and draws a rarity first, an item second. TryRoll seeds its own generator, while
 * TryRollWith advances the caller's. Equipping goes through the board and selling through the
 * run's coin service, and neither changes the pools.
 */
#include "game/run/EventNodeFindItemService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/GameDataManager.h"
#include "game/data/ItemData.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulOfferCatalog.h"
#include "game/data/core/InRunState.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"

namespace Game::InGame::Services {

using ::Game::Catalogs::AbilitySoul::AbilitySoulOfferCatalog;
using engine::StringUtil;

// The flag is set before the manager is looked up, so the pools are built once per service.
// Without a manager they stay empty and every roll returns false.
void EventNodeFindItemService::EnsurePools() {
    if (_poolsBuilt) return;
    _poolsBuilt = true;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[EventNodeFindItemService] GameDataManager가 없어 풀을 비웁니다.");
        return;
    }
    data->EnsureInitialized();
    for (const auto& row : data->GetAllData<DRUV_table::Data::ItemData>()) {
        if (!row || row->StringId.empty()) continue;
        _allItems.push_back(row);
        const int rarity = AbilitySoulOfferCatalog::GetRarityIndex(StringUtil::Trim(row->Rarity));
        // A row whose rarity isn't recognised stays in the full list only, so just the last draw
        // of TryRollWith can reach it.
        if (rarity >= 0) _itemByRarity[static_cast<size_t>(rarity)].push_back(row);
    }
}

int EventNodeFindItemService::ResolveSeed(const Core::InRunState* runState) {
    if (runState == nullptr) return Core::RunRandomSeeds::EventNodeWithoutRunState();
    return Core::RunRandomSeeds::EventNode(runState->RunSeed, runState->CurrentWaveIndex);
}

bool EventNodeFindItemService::TryRoll(Core::InRunState* runState, SoulBoard::SoulBoardRuntime* board, ItemRow& item) {
    // A new generator on each call means that asking again with the same seed and the same
    // equipped items gives the same item.
    engine::Random rng(ResolveSeed(runState));
    return TryRollWith(runState, board, rng, item);
}

bool EventNodeFindItemService::TryRollWith(Core::InRunState* runState, SoulBoard::SoulBoardRuntime* board,
                                           engine::Random& rng, ItemRow& item) {
    item = nullptr;
    EnsurePools();
    _equippedItemIds.clear();
    const auto addEquipped = [this](const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            std::string trimmed = StringUtil::Trim(id);
            if (!trimmed.empty()) _equippedItemIds.insert(std::move(trimmed));
        }
    };
    // Either source may be null, and an id listed in both counts once because the ids go into a
    // set.
    if (runState != nullptr) addEquipped(runState->EquippedItemStringIds);
    if (board != nullptr) addEquipped(board->EquippedItemStringIds());

    _eligibleScratch.clear();
    for (const ItemRow& row : _allItems) {
        if (!_equippedItemIds.contains(row->StringId)) _eligibleScratch.push_back(row);
    }
    // Tested before the first draw, so a roll with nothing left to find doesn't advance the
    // generator.
    if (_eligibleScratch.empty()) return false;

    // Each try spends one draw on the rarity and a second only if that rarity still has an
    // unequipped item. The order and number of draws decide the result for a seed, so changing
    // them changes which items existing seeds give.
    for (int attempt = 0; attempt < RarityTries; ++attempt) {
        const int roll = rng.Next(AbilitySoulOfferCatalog::RollScale);
        const int rarity = AbilitySoulOfferCatalog::GetRarityIndex(AbilitySoulOfferCatalog::GetRarityForRoll(roll));
        _rarityScratch.clear();
        if (rarity >= 0) {
            for (const ItemRow& row : _itemByRarity[static_cast<size_t>(rarity)]) {
                if (!_equippedItemIds.contains(row->StringId)) _rarityScratch.push_back(row);
            }
        }
        if (_rarityScratch.empty()) continue;
        const int index = rng.Next(static_cast<int>(_rarityScratch.size()));
        item = _rarityScratch[static_cast<size_t>(index)];
        return true;
    }
    // When no try hits a rarity with items left, every eligible item gets an equal chance,
    // whatever its rarity.
    const int index = rng.Next(static_cast<int>(_eligibleScratch.size()));
    item = _eligibleScratch[static_cast<size_t>(index)];
    return !item->StringId.empty();
}

bool EventNodeFindItemService::ShouldGrantCoinFallback(SoulBoard::SoulBoardRuntime* board) {
    if (board == nullptr) return true;
    const auto* container = board->EquippedItems();
    return container == nullptr || container->RemainingSlots() <= 0;
}

bool EventNodeFindItemService::TryEquip(const DRUV_table::Data::ItemData* item, SoulBoard::SoulBoardRuntime* board) const {
    if (item == nullptr || StringUtil::IsNullOrWhiteSpace(item->StringId) || board == nullptr) return false;
    // A full board is turned away here, before the board is asked to equip anything.
    if (ShouldGrantCoinFallback(board)) return false;
    return board->TryEquipItem(item->StringId);
}

int EventNodeFindItemService::ResolveSellPrice(const DRUV_table::Data::ItemData* item) {
    if (item == nullptr) return 0;
    // A Cost of 5 gives 2.5 and sells for 2, while 7 gives 3.5 and sells for 4. A Cost of 1 rounds
    // to 0, which TrySell refuses.
    const int price = engine::Numeric::RoundToInt32(static_cast<float>(item->Cost) * SellPriceRatio);
    return std::max(price, 0);
}

bool EventNodeFindItemService::TrySell(const DRUV_table::Data::ItemData* item, Core::InRunState* runState) const {
    if (runState == nullptr) return false;
    const int price = ResolveSellPrice(item);
    // Counts as sold only if the coin service reports a positive amount added. The item itself
    // isn't touched here.
    return price > 0 && InGameRunCoinService::TryAddToRun(runState, price) > 0;
}

}  // namespace Game::InGame::Services
