#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/data/ITableData.h"

namespace engine {
class Random;
}
namespace DRUV_table::Data {
struct ItemData;
}
namespace Game::Core {
class InRunState;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Services {

// The item found at an event node, rolled from the run seed and the wave, to equip or to sell.
class EventNodeFindItemService {
public:
    static constexpr int FindItemRngSalt = 1163284052;
    static constexpr float SellPriceRatio = 0.5f;
    static constexpr int RarityTries = 32;
    using ItemRow = DRUV_table::Data::RowPtr<DRUV_table::Data::ItemData>;

    // An item that neither the run state nor the board has equipped; false when there is none.
    bool TryRoll(Core::InRunState* runState, SoulBoard::SoulBoardRuntime* board, ItemRow& item);
    // The same roll on an explicit generator (the visit's seeded one in TryRoll).
    bool TryRollWith(Core::InRunState* runState, SoulBoard::SoulBoardRuntime* board, engine::Random& rng, ItemRow& item);
    // The visit's seed: the run seed and wave mixed with the salt, the salt alone without a state.
    static int ResolveSeed(const Core::InRunState* runState);

    // True without a board, without its item container, or with every item slot taken.
    static bool ShouldGrantCoinFallback(SoulBoard::SoulBoardRuntime* board);
    bool TryEquip(const DRUV_table::Data::ItemData* item, SoulBoard::SoulBoardRuntime* board) const;
    bool TrySell(const DRUV_table::Data::ItemData* item, Core::InRunState* runState) const;
    // Half the item's Cost, rounded half to even; 0 without an item or when negative.
    static int ResolveSellPrice(const DRUV_table::Data::ItemData* item);

private:
    void EnsurePools();

    std::array<std::vector<ItemRow>, 5> _itemByRarity;
    std::vector<ItemRow> _allItems;
    std::vector<ItemRow> _eligibleScratch;
    std::vector<ItemRow> _rarityScratch;
    std::set<std::string, std::less<>> _equippedItemIds;
    bool _poolsBuilt = false;
};

}  // namespace Game::InGame::Services
