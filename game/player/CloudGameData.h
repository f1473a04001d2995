#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/RecordSchema.h"
#include "game/player/OrderedStringMap.h"

namespace engine::cloud {

// Text-to-value maps of the player data travel as database maps, in their order.
template <class V>
struct ValueCodec<Tavek_Data::OrderedStringMap<V>> {
    static bool Read(const Value& v, Tavek_Data::OrderedStringMap<V>& out) {
        if (!v.IsMap()) return false;
        Tavek_Data::OrderedStringMap<V> items;
        for (const auto& [key, item] : v.AsMap()) {
            V e{};
            if (!ValueCodec<V>::Read(item, e)) return false;
            items.Set(key, std::move(e));
        }
        out = std::move(items);
        return true;
    }
    static Value Write(const Tavek_Data::OrderedStringMap<V>& v) {
        FieldMap m;
        for (const auto& [key, e] : v) m.Set(key, ValueCodec<V>::Write(e));
        return Value(std::move(m));
    }
};

}  // namespace engine::cloud

namespace DRUV_SaveSystem::Runtime::Data {

// The account document users/{uid} as a typed record. Each member is one stored field whose
// key is the member's name; the order is the declaration order.
struct CloudGameData {
    using IntMap = Tavek_Data::OrderedStringMap<int32_t>;

    std::string Nickname = "Player";
    std::string Platform = "guest";
    int64_t CreatedAt = 0;
    int64_t LastLoginAt = 0;
    int32_t UserLevel = 0;
    int32_t TotalClearCount = 0;
    std::string ProfileIcon = "Hero_01";
    int32_t Coin = 0;
    int32_t Gem = 0;
    bool TutorialCompleted = false;
    std::vector<std::string> ClaimedMailIds;
    std::vector<std::string> ReadMailIds;
    std::vector<std::string> QuestClaimeds;
    int32_t QuestCount_Completed = 0;
    IntMap HeroLevels;
    IntMap HeroPieces;
    IntMap RelicLevels;
    IntMap RelicPieces;
    std::vector<std::string> ClearedMainStages;
    int64_t LastSyncedAt = 0;  // Unix milliseconds
    int32_t DataVersion = 1;

    // Whether the record holds any player data.
    bool IsValid() const;
    // LastSyncedAt = now, in Unix milliseconds.
    void UpdateSyncTime();
    // LastSyncedAt as Unix milliseconds; the minimum value when below 1.
    int64_t GetLastSyncedTime() const;
    void SetLastSyncedTime(int64_t unixMilliseconds);

    // The stored fields in declaration order.
    static const engine::cloud::RecordSchema<CloudGameData>& CloudSchema();
};

}  // namespace DRUV_SaveSystem::Runtime::Data
