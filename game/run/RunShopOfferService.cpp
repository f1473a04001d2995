/*
 * Rolls a shop visit's offers from the data tables and settles purchases and sales against the
 * run's coins and the board. RollOffers seeds a generator and hands it to RollOffersWith, which
 * builds the row pools on first use and draws souls before items from that one generator, so an
 * added, dropped or moved draw changes the later offers. The scratch sets and lists are members
 * reused across rolls, so one service object can't roll on two threads at once.
 */
#include "game/run/RunShopOfferService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/AbilitySoulData.h"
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

void RunShopOfferService::EnsurePools() {
    if (_poolsBuilt) return;
    // Set before the tables are read, so they are read at most once per service; without a data
    // manager the pools stay empty and rolls leave the slots null.
    _poolsBuilt = true;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[RunShopOfferService] GameDataManager가 없어 풀을 비웁니다.");
        return;
    }
    data->EnsureInitialized();
    for (const auto& row : data->GetAllData<DRUV_table::Data::AbilitySoulData>()) {
        if (!row || row->StringId.empty()) continue;
        _soulFallback.push_back(row);
        const int rarity = AbilitySoulOfferCatalog::GetRarityIndex(StringUtil::Trim(row->Rarity));
        // A rarity with no index leaves the row in the fallback pool only, where it can still be
        // drawn.
        if (rarity >= 0) _soulByRarity[static_cast<size_t>(rarity)].push_back(row);
    }
    for (const auto& row : data->GetAllData<DRUV_table::Data::ItemData>()) {
        if (row && !row->StringId.empty()) _allItems.push_back(row);
    }
}

// An unknown rarity, or one without rows, gives the full soul list, so the result is empty only
// when no soul was loaded.
const std::vector<RunShopOfferService::SoulRow>& RunShopOfferService::SoulPoolForRarity(std::string_view rarity) const {
    const int index = AbilitySoulOfferCatalog::GetRarityIndex(rarity);
    if (index >= 0 && !_soulByRarity[static_cast<size_t>(index)].empty()) return _soulByRarity[static_cast<size_t>(index)];
    return _soulFallback;
}

int RunShopOfferService::ResolveSeed(const Core::InRunState* runState) {
    if (runState == nullptr) return Core::RunRandomSeeds::RunShopWithoutRunState();
    return Core::RunRandomSeeds::RunShop(runState->RunSeed, runState->CurrentWaveIndex);
}

void RunShopOfferService::RollOffers(Core::InRunState* runState, Offers& soulOffers, Offers& itemOffers) {
    engine::Random rng(ResolveSeed(runState));
    RollOffersWith(runState, rng, soulOffers, itemOffers);
}

void RunShopOfferService::RollOffersWith(Core::InRunState* runState, engine::Random& rng, Offers& soulOffers,
                                         Offers& itemOffers) {
    EnsurePools();
    _equippedItemIds.clear();
    if (runState != nullptr) {
        for (const std::string& id : runState->EquippedItemStringIds) {
            std::string trimmed = StringUtil::Trim(id);
            if (!trimmed.empty()) _equippedItemIds.insert(std::move(trimmed));
        }
    }
    soulOffers.fill(nullptr);
    itemOffers.fill(nullptr);

    _pickedIds.clear();
    for (int offerIndex = 0; offerIndex < OfferSlotCount; ++offerIndex) {
        const int roll = rng.Next(AbilitySoulOfferCatalog::RollScale);
        const std::string rarity = AbilitySoulOfferCatalog::GetRarityForRoll(roll);
        const auto& pool = SoulPoolForRarity(rarity);
        // The first draw honours the rolled rarity. If it hits a soul already picked, a second
        // draw is made over all unpicked souls whatever their rarity, so a slot is not lost to a
        // repeat.
        SoulRow taken;
        if (!pool.empty()) {
            const int index = rng.Next(static_cast<int>(pool.size()));
            const SoulRow& row = pool[static_cast<size_t>(index)];
            if (!row->StringId.empty() && !_pickedIds.contains(row->StringId)) taken = row;
        }
        if (!taken) {
            std::vector<SoulRow> remaining;
            for (const SoulRow& row : _soulFallback) {
                if (!_pickedIds.contains(row->StringId)) remaining.push_back(row);
            }
            // With three distinct souls in the table, slots 3 and 4 stay null, so readers must
            // check each slot.
            if (remaining.empty()) break;
            const int index = rng.Next(static_cast<int>(remaining.size()));
            taken = remaining[static_cast<size_t>(index)];
        }
        _pickedIds.insert(taken->StringId);
        soulOffers[static_cast<size_t>(offerIndex)] = std::make_shared<RunShopOfferEntry>(RunShopOfferEntry::ForSoulPurchase(*taken));
    }

    _pickedIds.clear();
    _eligibleItemScratch.clear();
    for (const ItemRow& row : _allItems) {
        if (!_equippedItemIds.contains(row->StringId)) _eligibleItemScratch.push_back(row);
    }
    int itemOfferCount = 0;
    // The draw limit ends the loop when the table repeats an id: a picked row is erased, but a
    // second row with the same id stays in the list and is drawn and skipped. With two such rows
    // alone, the loop makes one offer and stops after 160 draws.
    for (int draws = 0; itemOfferCount < OfferSlotCount && !_eligibleItemScratch.empty() && draws < MaxItemDraws; ++draws) {
        const int index = rng.Next(static_cast<int>(_eligibleItemScratch.size()));
        const ItemRow row = _eligibleItemScratch[static_cast<size_t>(index)];
        if (row->StringId.empty()) {
            _eligibleItemScratch.erase(_eligibleItemScratch.begin() + index);
            continue;
        }
        if (_pickedIds.contains(row->StringId)) continue;
        _pickedIds.insert(row->StringId);
        itemOffers[static_cast<size_t>(itemOfferCount)] = std::make_shared<RunShopOfferEntry>(RunShopOfferEntry::ForItemPurchase(*row));
        ++itemOfferCount;
        _eligibleItemScratch.erase(_eligibleItemScratch.begin() + index);
    }
}

// Checks run before any coin moves; then the cost is spent, the grant is tried, and a refused
// grant is refunded. On success the offer is marked purchased, so IsDefined rejects a second
// purchase of it.
bool RunShopOfferService::TryPurchase(RunShopOfferEntry* offer, Core::InRunState* runState,
                                      SoulBoard::SoulBoardRuntime* board, std::string& failureToastKey) {
    failureToastKey.clear();
    if (offer == nullptr || runState == nullptr || !offer->IsDefined() || board == nullptr) {
        failureToastKey = DefaultFailureToastKey;
        return false;
    }
    // Coins equal to the cost are enough.
    if (runState->RunCoin < offer->Cost) {
        failureToastKey = InsufficientRunCoinToastKey;
        return false;
    }
    const bool isItem = offer->Kind == SoulSelectOfferKind::Item;
    if (isItem) {
        const auto* container = board->EquippedItems();
        // Without a container this check is skipped and TryEquipItem decides.
        if (container != nullptr && container->RemainingSlots() <= 0) {
            failureToastKey = ItemSlotFullToastKey;
            return false;
        }
    }
    // Holds what the spend call returned, since that figure is what a refused grant gives back; a
    // free offer skips the spend and refunds 0.
    const int spent = offer->Cost > 0 ? InGameRunCoinService::TrySpendFromRun(runState, offer->Cost) : 0;
    const bool granted = isItem ? board->TryEquipItem(offer->StringId) : board->TryAddOwnedAbilitySoul(offer->StringId);
    if (granted) {
        offer->IsPurchased = true;
        return true;
    }
    InGameRunCoinService::TryAddToRun(runState, spent);
    failureToastKey = DefaultFailureToastKey;
    return false;
}

void RunShopOfferService::FillOwnedSoulOffers(SoulBoard::SoulBoardRuntime* board,
                                              std::vector<std::shared_ptr<RunShopOfferEntry>>& sink) {
    sink.clear();
    if (board == nullptr) return;
    const std::vector<std::string>* owned = board->OwnedAbilitySoulStringIds();
    GameDataManager* data = GameDataManager::Instance();
    if (owned == nullptr || data == nullptr) return;
    for (const std::string& id : *owned) {
        const std::string trimmed = StringUtil::Trim(id);
        if (trimmed.empty()) continue;
        const auto row = data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(trimmed);
        // An owned id without a table row gets no offer, so the list can be shorter than the
        // board's and its indexes need not match.
        if (!row || row->StringId.empty()) continue;
        sink.push_back(std::make_shared<RunShopOfferEntry>(RunShopOfferEntry::ForSoulSale(*row)));
    }
}

bool RunShopOfferService::TrySellOwnedAbilitySoul(const RunShopOfferEntry* offer, Core::InRunState* runState,
                                                  SoulBoard::SoulBoardRuntime* board) {
    if (offer == nullptr || !offer->IsDefined() || runState == nullptr || board == nullptr) return false;
    if (offer->Kind != SoulSelectOfferKind::AbilitySoul) return false;
    // Removal comes before payment, so a soul the board fails to remove earns nothing. The offer
    // itself is not marked as used.
    if (!board->TryRemoveOwnedAbilitySoul(offer->StringId)) return false;
    if (offer->Cost > 0) InGameRunCoinService::TryAddToRun(runState, offer->Cost);
    return true;
}

}  // namespace Game::InGame::Services
