#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/player/OrderedStringMap.h"

namespace Tavek_Data {

// An unlocked hero.
struct CharacterData {
    int32_t Level = 0;  // soul level 1 to 10; below 1 reads as 1
    std::string SkinId;
    int32_t Growth = 0;

    bool operator==(const CharacterData&) const = default;
};

struct SkinData {
    bool Owned = false;
    bool operator==(const SkinData&) const = default;
};

// An owned item.
struct ItemData {
    int32_t Quantity = 0;
    bool operator==(const ItemData&) const = default;
};

// An owned relic; Level is its tier (below 1 reads as 1).
struct RelicData {
    bool Owned = true;
    int32_t Level = 1;
    bool operator==(const RelicData&) const = default;
};

struct CharacterInventoryEntry {
    std::string StringId;
    CharacterData Data;
    bool operator==(const CharacterInventoryEntry&) const = default;
};
struct SkinInventoryEntry {
    std::string StringId;
    SkinData Data;
    bool operator==(const SkinInventoryEntry&) const = default;
};
struct ItemInventoryEntry {
    std::string StringId;
    ItemData Data;
    bool operator==(const ItemInventoryEntry&) const = default;
};
struct RelicInventoryEntry {
    std::string StringId;
    RelicData Data;
    bool operator==(const RelicInventoryEntry&) const = default;
};

// Owned things keyed by string id. The maps live in memory; the lists are their stored twins.
// Keys are compared exactly, without trimming.
class Inventory {
public:
    OrderedStringMap<CharacterData> Characters;
    OrderedStringMap<SkinData> Skins;
    OrderedStringMap<ItemData> Items;
    OrderedStringMap<RelicData> Relics;

    std::vector<CharacterInventoryEntry> CharactersList;
    std::vector<SkinInventoryEntry> SkinsList;
    std::vector<ItemInventoryEntry> ItemsList;
    std::vector<RelicInventoryEntry> RelicsList;

    // False for an empty id; an absent id is added at max(1, initialLevel), a present one is kept.
    bool RegisterCharacterOrUnitUnlocked(const std::string& charId, int32_t initialLevel);
    bool HasCharacterOrUnit(const std::string& charId) const;
    bool RegisterRelicAcquired(const std::string& relicId, int32_t initialLevel);
    bool HasRelic(const std::string& relicId) const;
    bool RegisterOwnedSkin(const std::string& skinId);
    bool IsSkinOwned(const std::string& skinId) const;
    // False (no change) for an empty id or a delta of 0; the quantity never drops below 0.
    bool AddItemQuantity(const std::string& itemId, int32_t delta);
    int32_t GetItemQuantity(const std::string& itemId) const;

    // Lists from maps (entries with an empty key skipped), and maps from lists (later wins).
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    bool operator==(const Inventory&) const = default;
};

}  // namespace Tavek_Data
