#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/catalogs/item/InGameItemEffectKind.h"
#include "game/data/core/IBattleLifeCycleObserver.h"
#include "game/data/core/ISoulBoardModifier.h"

namespace Game::Core {
class ISoulBoardRunHost;
class RunRuleAggregator;
}

namespace Game::InGame::Items {

// The run's equipped items (at most 3), each with the rule objects built for it, registered in
// the run's rules while the entry exists.
class EquippedItemContainer {
public:
    struct EquippedItemEntry {
        std::string ItemStringId;
        Catalogs::Item::InGameItemEffectKind EffectKind = Catalogs::Item::InGameItemEffectKind::Unknown;
        std::shared_ptr<Core::ISoulBoardModifier> BoardModifier;
        std::shared_ptr<Core::IBattleLifeCycleObserver> LifeObserver;
    };

    EquippedItemContainer();

    bool TryEquip(std::string_view itemStringId, Core::RunRuleAggregator* rules, Core::ISoulBoardRunHost* runHost);
    bool TryUnequip(std::string_view itemStringId, Core::RunRuleAggregator* rules);
    void Clear(Core::RunRuleAggregator* rules);
    // A new list of the ids in equip order.
    std::vector<std::string> EquippedItemStringIds() const;
    int Count() const { return static_cast<int>(_entries.size()); }
    int RemainingSlots() const;

    engine::Event<> OnEquippedItemsChanged;

private:
    std::vector<EquippedItemEntry> _entries;
};

}  // namespace Game::InGame::Items
