#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ITableData.h"
#include "game/run/RunShopOfferEntry.h"

namespace engine {
class Random;
}
namespace DRUV_table::Data {
struct AbilitySoulData;
struct ItemData;
}  // namespace DRUV_table::Data
namespace Game::Core {
class InRunState;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Services {

// The shop node: five soul and five item offers rolled from the run seed and the wave (the same
// visit always shows the same offers), bought with run coins; owned souls can be sold back.
class RunShopOfferService {
public:
    static constexpr int OfferSlotCount = 5;
    static constexpr int ShopRngSalt = 1381322323;
    static constexpr int MaxItemDraws = 160;
    static constexpr std::string_view InsufficientRunCoinToastKey = "Ingame_Shop_Btn_NoSoul";
    static constexpr std::string_view ItemSlotFullToastKey = "Ingame_Shop_Warn_SlotFull";
    static constexpr std::string_view DefaultFailureToastKey = "Toast_Warning_Default";

    using Offers = std::array<std::shared_ptr<RunShopOfferEntry>, OfferSlotCount>;

    // Empties both lists, then fills up to five unique souls and up to five unequipped items.
    void RollOffers(Core::InRunState* runState, Offers& soulOffers, Offers& itemOffers);
    // Offers rolled from an explicit generator (the visit's seeded one in RollOffers).
    void RollOffersWith(Core::InRunState* runState, engine::Random& rng, Offers& soulOffers, Offers& itemOffers);
    // The visit's seed: the run seed and wave mixed with the salt, the salt alone without a state.
    static int ResolveSeed(const Core::InRunState* runState);

    // Spends the cost and grants the offer; on failure the toast key says why.
    bool TryPurchase(RunShopOfferEntry* offer, Core::InRunState* runState, SoulBoard::SoulBoardRuntime* board,
                     std::string& failureToastKey);
    // A sale offer per owned soul, in the board's order (repeats included).
    void FillOwnedSoulOffers(SoulBoard::SoulBoardRuntime* board, std::vector<std::shared_ptr<RunShopOfferEntry>>& sink);
    bool TrySellOwnedAbilitySoul(const RunShopOfferEntry* offer, Core::InRunState* runState,
                                 SoulBoard::SoulBoardRuntime* board);

private:
    using SoulRow = DRUV_table::Data::RowPtr<DRUV_table::Data::AbilitySoulData>;
    using ItemRow = DRUV_table::Data::RowPtr<DRUV_table::Data::ItemData>;

    void EnsurePools();
    const std::vector<SoulRow>& SoulPoolForRarity(std::string_view rarity) const;

    std::array<std::vector<SoulRow>, 5> _soulByRarity;
    std::vector<SoulRow> _soulFallback;
    std::vector<ItemRow> _allItems;
    std::vector<ItemRow> _eligibleItemScratch;
    std::set<std::string, std::less<>> _equippedItemIds;
    std::set<std::string, std::less<>> _pickedIds;
    bool _poolsBuilt = false;
};

}  // namespace Game::InGame::Services
