/*
 * Keeps the list of equipped items and ties each one to the run's rules. Equipping validates the
 * id, creates the item's rule objects, registers them with the aggregator and stores them in the
 * entry; unequipping and clearing use those stored pointers to unregister the same objects.
 * Listeners are told after the list has changed, so they read the new contents.
 */
#include "game/soulboard/model/items/EquippedItemContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/soulboard/model/items/ItemRuleFactory.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/RunRuleAggregator.h"

namespace Game::InGame::Items {

using Catalogs::Item::InGameItemEffectKind;
using Catalogs::Item::ItemRuntimeCatalog;

EquippedItemContainer::EquippedItemContainer() { _entries.reserve(ItemRuntimeCatalog::MaxEquippedCount); }

int EquippedItemContainer::RemainingSlots() const { return ItemRuntimeCatalog::MaxEquippedCount - Count(); }

// Every refusal comes before the rules are created, so a false result leaves the list and the
// aggregator unchanged. Ids are compared trimmed, which makes padded spellings of one id
// duplicates.
bool EquippedItemContainer::TryEquip(std::string_view itemStringId, Core::RunRuleAggregator* rules, Core::ISoulBoardRunHost* runHost) {
    const std::string id = engine::StringUtil::Trim(itemStringId);
    if (id.empty() || !rules || !runHost) return false;
    const InGameItemEffectKind kind = ItemRuntimeCatalog::ResolveEffectKind(id);
    if (kind == InGameItemEffectKind::Unknown) {
        engine::Log::Warning("[EquippedItemContainer] 알 수 없는 아이템: " + id);
        return false;
    }
    if (Count() >= ItemRuntimeCatalog::MaxEquippedCount) {
        engine::Log::Warning("[EquippedItemContainer] 장착 슬롯이 가득 찼습니다.");
        return false;
    }
    for (const EquippedItemEntry& e : _entries) {
        if (e.ItemStringId == id) {
            engine::Log::Warning("[EquippedItemContainer] 이미 장착된 아이템: " + id);
            return false;
        }
    }
    ItemRuleBindings bindings = ItemRuleFactory::Create(id, runHost);
    EquippedItemEntry entry{id, kind, bindings.BoardModifier, bindings.LifeObserver};
    if (entry.BoardModifier) rules->Register(entry.BoardModifier);
    if (entry.LifeObserver) rules->Register(entry.LifeObserver);
    // Worked out before the entry is moved into the list, because the move empties its pointers.
    const bool connected = entry.BoardModifier || entry.LifeObserver;
    _entries.push_back(std::move(entry));
    OnEquippedItemsChanged.Invoke();
    // An item without rules is still equipped and returns true; the warning appears only for kinds
    // not handled elsewhere.
    if (!connected && !ItemRuntimeCatalog::IsEquipEffectHandledOutsideRunRules(kind)) {
        engine::Log::Warning("[EquippedItemContainer] 장착됐으나 런타임 규칙 미연결: " + id + " (" +
                             std::to_string(static_cast<int>(kind)) + ")");
    }
    return true;
}

bool EquippedItemContainer::TryUnequip(std::string_view itemStringId, Core::RunRuleAggregator* rules) {
    const std::string id = engine::StringUtil::Trim(itemStringId);
    if (id.empty() || !rules) return false;
    for (size_t i = _entries.size(); i-- > 0;) {
        if (_entries[i].ItemStringId != id) continue;
        // Taken out first: a hook may unequip from inside its own call.
        EquippedItemEntry entry = std::move(_entries[i]);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        // The local entry still holds the rule pointers during these calls, although the list no
        // longer does.
        rules->Unregister(entry.BoardModifier.get());
        rules->Unregister(entry.LifeObserver.get());
        OnEquippedItemsChanged.Invoke();
        return true;
    }
    return false;
}

void EquippedItemContainer::Clear(Core::RunRuleAggregator* rules) {
    // The list is emptied before any rule is unregistered, so code reached from those calls sees
    // no equipped items.
    std::vector<EquippedItemEntry> entries = std::move(_entries);
    _entries.clear();
    // Without an aggregator the entries are still dropped, but nothing is unregistered. Otherwise
    // the last equipped item goes first.
    if (rules) {
        for (size_t i = entries.size(); i-- > 0;) {
            rules->Unregister(entries[i].BoardModifier.get());
            rules->Unregister(entries[i].LifeObserver.get());
        }
    }
    // Fires even when nothing was equipped.
    OnEquippedItemsChanged.Invoke();
}

std::vector<std::string> EquippedItemContainer::EquippedItemStringIds() const {
    std::vector<std::string> ids;
    ids.reserve(_entries.size());
    for (const EquippedItemEntry& e : _entries) ids.push_back(e.ItemStringId);
    return ids;
}

}  // namespace Game::InGame::Items
