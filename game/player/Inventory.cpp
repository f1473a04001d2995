/*
 * Keeps what the player owns in four maps and copies them to and from the lists that are saved.
 * The register and add methods change only the maps, so OnBeforeSerialize has to run before the
 * lists are written out, and OnAfterDeserialize after they are read.
 */
#include "game/player/Inventory.h"

#include <algorithm>

#include "engine/core/Numeric.h"

namespace Tavek_Data {

bool Inventory::RegisterCharacterOrUnitUnlocked(const std::string& charId, int32_t initialLevel) {
    if (charId.empty()) return false;
    // operator[] adds the entry with Level 0, so the level is set at once; an initialLevel of 0 is
    // stored as 1. A known id also returns true.
    if (!Characters.Contains(charId)) Characters[charId].Level = std::max(1, initialLevel);
    return true;
}

bool Inventory::HasCharacterOrUnit(const std::string& charId) const { return Characters.Contains(charId); }

bool Inventory::RegisterRelicAcquired(const std::string& relicId, int32_t initialLevel) {
    if (relicId.empty()) return false;
    if (!Relics.Contains(relicId)) {
        RelicData& relic = Relics[relicId];
        relic.Owned = true;
        relic.Level = std::max(1, initialLevel);
    }
    return true;
}

bool Inventory::HasRelic(const std::string& relicId) const {
    // An entry can be loaded with Owned false, so presence alone is not enough here.
    const RelicData* relic = Relics.Find(relicId);
    return relic && relic->Owned;
}

bool Inventory::RegisterOwnedSkin(const std::string& skinId) {
    if (skinId.empty()) return false;
    Skins[skinId].Owned = true;
    return true;
}

bool Inventory::IsSkinOwned(const std::string& skinId) const {
    const SkinData* skin = Skins.Find(skinId);
    return skin && skin->Owned;
}

bool Inventory::AddItemQuantity(const std::string& itemId, int32_t delta) {
    if (itemId.empty() || delta == 0) return false;
    ItemData& item = Items[itemId];
    // A quantity of 3 with a delta of -5 gives -2, stored as 0. The entry stays in the map at 0.
    item.Quantity = std::max(0, engine::Numeric::SaturatingAdd(item.Quantity, delta));
    return true;
}

int32_t Inventory::GetItemQuantity(const std::string& itemId) const {
    const ItemData* item = Items.Find(itemId);
    return item ? item->Quantity : 0;
}

namespace {
template <class Entry, class V>
void FillList(std::vector<Entry>& list, const OrderedStringMap<V>& map) {
    list.clear();
    list.reserve(map.Size());
    for (const auto& [key, value] : map) {
        if (key.empty()) continue;
        list.push_back(Entry{key, value});
    }
}

template <class Entry, class V>
void FillMap(OrderedStringMap<V>& map, const std::vector<Entry>& list) {
    map.Clear();
    for (const Entry& entry : list) {
        if (entry.StringId.empty()) continue;
        // A list of A=1, B=2, A=3 gives a map that enumerates A=3, B=2.
        map.Set(entry.StringId, entry.Data);
    }
}
}  // namespace

void Inventory::OnBeforeSerialize() {
    FillList(CharactersList, Characters);
    FillList(SkinsList, Skins);
    FillList(ItemsList, Items);
    FillList(RelicsList, Relics);
}

void Inventory::OnAfterDeserialize() {
    FillMap(Characters, CharactersList);
    FillMap(Skins, SkinsList);
    FillMap(Items, ItemsList);
    FillMap(Relics, RelicsList);
}

}  // namespace Tavek_Data
