/*
 * Converts between the local game database and the flat record kept in the cloud. ToCloudData
 * copies the fields, builds the level and piece maps, then repairs texts and replaces values the
 * cloud would refuse. ApplyCloudData goes the other way and overwrites the database, then marks it
 * dirty. Both directions share one convention: a level of 0 stands for a hero or relic that is not
 * owned, so applying it removes the entry.
 */
#include "game/player/CloudDataMapper.h"

#include <algorithm>
#include <unordered_set>

#include "engine/cloud/AccessRules.h"
#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/RelicData.h"
#include "game/player/CloudSchemaVersion.h"

namespace DRUV_SaveSystem::Runtime::Data {
namespace {

using Tavek_Data::GameDatabase;
using IntMap = CloudGameData::IntMap;

// The trimmed string ids of the table's rows that have one, in table order; nothing when the
// table owner is missing or the table has no rows.
template <class Row>
std::optional<std::vector<std::string>> TableKeys() {
    // No value tells the map builders to fall back to the entries of the save itself. An empty
    // list is different: the table has rows but none with an id, and the resulting map is empty.
    Game::GameDataManager* manager = Game::GameDataManager::Instance();
    if (!manager) return std::nullopt;
    const auto rows = manager->GetAllData<Row>();
    if (rows.empty()) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& row : rows)
        if (row && !row->StringId.empty()) keys.push_back(engine::StringUtil::Trim(row->StringId));
    return keys;
}

// Each key once, at its first place (ordinal comparison).
std::vector<std::string> Distinct(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    // Insert reports whether the key was new, so only the first occurrence is copied.
    for (const auto& k : keys)
        if (seen.insert(k).second) out.push_back(k);
    return out;
}

// Trimmed, without blanks and repeats.
std::vector<std::string> CleanStageList(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& id : ids) {
        if (engine::StringUtil::IsNullOrWhiteSpace(id)) continue;
        // Trimming comes before the repeat check, so "A" and " A " count as the same stage.
        std::string t = engine::StringUtil::Trim(id);
        if (seen.insert(t).second) out.push_back(std::move(t));
    }
    return out;
}

// The map without `key`, keeping the order of the rest.
template <class V>
void RemoveKey(Tavek_Data::OrderedStringMap<V>& map, const std::string& key) {
    // Removal means rebuilding the whole map without the key, so a key that is not there returns
    // early and saves the copy.
    if (!map.Contains(key)) return;
    Tavek_Data::OrderedStringMap<V> kept;
    for (const auto& [k, v] : map)
        if (k != key) kept.Set(k, v);
    map = std::move(kept);
}

// Texts with broken bytes travel repaired, as the save file stores them.
void RepairTexts(CloudGameData& d) {
    using engine::StringUtil;
    for (std::string* s : {&d.Nickname, &d.Platform, &d.ProfileIcon}) *s = StringUtil::RepairUtf8(*s);
    for (auto* list : {&d.ClaimedMailIds, &d.ReadMailIds, &d.QuestClaimeds, &d.ClearedMainStages})
        for (auto& s : *list) s = StringUtil::RepairUtf8(s);
    for (IntMap* map : {&d.HeroLevels, &d.HeroPieces, &d.RelicLevels, &d.RelicPieces}) {
        // Keys cannot be changed in place, so a map is rebuilt, but only if one of its keys is
        // broken. Keys that become equal after the repair end up as one entry holding the later
        // value.
        bool broken = false;
        for (const auto& [key, value] : *map) broken = broken || !StringUtil::IsValidUtf8(key);
        if (!broken) continue;
        IntMap repaired;
        for (const auto& [key, value] : *map) repaired.Set(StringUtil::RepairUtf8(key), value);
        *map = std::move(repaired);
    }
}

}  // namespace

// Gives nothing for a null database and does not change the one it reads.
std::optional<CloudGameData> CloudDataMapper::ToCloudData(const GameDatabase* db) {
    if (!db) return std::nullopt;
    CloudGameData d;
    const auto& user = db->User;
    // A missing and an empty nickname both become "Player". The platform falls back only when it
    // is missing; an empty one is kept.
    d.Nickname = user.Nickname && !user.Nickname->empty() ? *user.Nickname : "Player";
    d.Platform = user.Platform ? *user.Platform : "guest";
    d.CreatedAt = user.CreatedAt;
    d.LastLoginAt = user.LastLoginAt;
    d.UserLevel = user.UserLevel;
    d.TotalClearCount = std::max(0, user.TotalClearCount);
    d.ProfileIcon = user.ProfileIcon;
    d.Coin = db->Currency.Coin;
    d.Gem = db->Currency.Gem;
    d.TutorialCompleted = db->Progress.TutorialCompleted;
    d.ClaimedMailIds = db->MailState.ClaimedMailIds;
    d.ReadMailIds = db->MailState.ReadMailIds;
    d.QuestClaimeds = db->QuestState.ClaimedRewardIds;
    // Derived from the list just copied, so the count and the ids agree.
    d.QuestCount_Completed = static_cast<int32_t>(db->QuestState.ClaimedRewardIds.size());
    d.HeroLevels = BuildHeroLevelsMap(*db);
    d.HeroPieces = BuildHeroPiecesMap(*db);
    d.RelicLevels = BuildRelicLevelsMap(*db);
    d.RelicPieces = BuildRelicPiecesMap(*db);
    d.ClearedMainStages = BuildClearedMainStagesList(*db);
    d.UpdateSyncTime();
    d.DataVersion = CloudSchemaVersion::CurrentVersion();
    // Repair comes before the two checks below, since it can change the bytes and the length they
    // look at.
    RepairTexts(d);
    // What the cloud refuses from every account (a damaged or hand-edited save may hold it) goes
    // up as the default instead, so that it never blocks the rest of the upload.
    if (!engine::cloud::AccessRules::IsAllowedNickname(d.Nickname)) d.Nickname = "Player";
    // The limit is in bytes, not characters; a Hangul syllable, for example, takes three in UTF-8.
    if (d.ProfileIcon.size() > engine::cloud::AccessRules::MaxRankingTextBytes) d.ProfileIcon = "Hero_01";
    return d;
}

// With the hero table loaded, each hero in it gets an entry, 0 if not owned, and saved heroes
// unknown to the table are left out. Without the table, only the saved heroes are listed.
IntMap CloudDataMapper::BuildHeroLevelsMap(const GameDatabase& db) {
    IntMap out;
    if (auto keys = TableKeys<DRUV_table::Data::HeroData>()) {
        for (const auto& key : *keys) {
            const auto* hero = db.Inventory.Characters.Find(key);
            out.Set(key, hero ? hero->Level : 0);
        }
        return out;
    }
    for (const auto& [key, hero] : db.Inventory.Characters)
        if (!key.empty()) out.Set(key, hero.Level);
    return out;
}

// Follows the same two paths as the hero levels. Missing and negative counts become 0.
IntMap CloudDataMapper::BuildHeroPiecesMap(const GameDatabase& db) {
    IntMap out;
    const auto& shards = db.Progress.HeroOwnedShardCounts;
    if (auto keys = TableKeys<DRUV_table::Data::HeroData>()) {
        for (const auto& key : *keys) {
            const int32_t* count = shards.Find(key);
            out.Set(key, count && *count >= 0 ? *count : 0);
        }
        return out;
    }
    for (const auto& [key, count] : shards)
        if (!key.empty()) out.Set(key, std::max(0, count));
    return out;
}

// Unlike heroes, relics carry an ownership flag: a saved relic with level 5 that is not owned goes
// up as 0. In the fallback without a table such relics are left out.
IntMap CloudDataMapper::BuildRelicLevelsMap(const GameDatabase& db) {
    IntMap out;
    if (auto keys = TableKeys<DRUV_table::Data::RelicData>()) {
        for (const auto& key : Distinct(*keys)) {
            const auto* relic = db.Inventory.Relics.Find(key);
            out.Set(key, relic && relic->Owned ? std::max(0, relic->Level) : 0);
        }
        return out;
    }
    for (const auto& [key, relic] : db.Inventory.Relics)
        if (!key.empty() && relic.Owned) out.Set(key, std::max(0, relic.Level));
    return out;
}

// Piece counts do not depend on ownership, so pieces collected for a relic not yet owned are kept.
IntMap CloudDataMapper::BuildRelicPiecesMap(const GameDatabase& db) {
    IntMap out;
    const auto& shards = db.Progress.RelicOwnedShardCounts;
    if (auto keys = TableKeys<DRUV_table::Data::RelicData>()) {
        for (const auto& key : Distinct(*keys)) {
            const int32_t* count = shards.Find(key);
            out.Set(key, count && *count >= 0 ? *count : 0);
        }
        return out;
    }
    for (const auto& [key, count] : shards)
        if (!key.empty()) out.Set(key, std::max(0, count));
    return out;
}

std::vector<std::string> CloudDataMapper::BuildClearedMainStagesList(const GameDatabase& db) {
    return CleanStageList(db.Progress.ClearedMainStages);
}

// With a null pointer or an invalid record it returns before the first write, so the database is
// either left untouched or goes through all the steps below.
void CloudDataMapper::ApplyCloudData(GameDatabase* db, const CloudGameData* data) {
    if (!db || !data || !data->IsValid()) return;

    auto& user = db->User;
    user.Nickname = data->Nickname.empty() ? "Player" : data->Nickname;
    user.Platform = data->Platform;
    user.CreatedAt = data->CreatedAt;
    user.LastLoginAt = data->LastLoginAt;
    user.UserLevel = data->UserLevel;
    user.TotalClearCount = std::max(0, data->TotalClearCount);
    // An empty icon keeps the local one, whereas the other user fields are overwritten.
    if (!data->ProfileIcon.empty()) user.ProfileIcon = data->ProfileIcon;

    db->Currency.Coin = data->Coin;
    db->Currency.Gem = data->Gem;
    db->Progress.TutorialCompleted = data->TutorialCompleted;
    db->MailState.ClaimedMailIds = data->ClaimedMailIds;
    db->MailState.ReadMailIds = data->ReadMailIds;

    auto& quests = db->QuestState;
    // The lists are cleared after this hook, so whatever it restores there is dropped and only the
    // cloud's claims remain.
    quests.OnAfterDeserialize();
    quests.ClaimedRewardIds.clear();
    quests.ClaimedQuestCount.Clear();
    // Rebuilds the highest claimed step per quest type from the ids. "daily_kill_1" and
    // "daily_kill_3" give type "daily_kill" with step 3, whatever their order. An id that does not
    // split this way stays in the claimed list but adds no step.
    for (const auto& id : data->QuestClaimeds) {
        quests.ClaimedRewardIds.push_back(id);
        // Splitting at the last underscore lets the type itself contain underscores.
        const size_t last = id.rfind('_');
        if (last == std::string::npos) continue;  // fewer than two pieces
        const std::string type = id.substr(0, last);
        int32_t step = 0;
        if (!engine::StringUtil::TryParseInt(std::string_view(id).substr(last + 1), step)) continue;
        const int32_t* known = quests.ClaimedQuestCount.Find(type);
        if (!known || *known < step) quests.ClaimedQuestCount.Set(type, step);
    }
    quests.OnBeforeSerialize();

    ApplyHeroLevels(*db, data->HeroLevels);
    ApplyRelicLevels(*db, data->RelicLevels);
    // Runs after both level steps, as the Progress hook below runs after pieces and stages, so
    // each hook sees the final data of its part.
    db->Inventory.OnBeforeSerialize();
    ApplyHeroPieces(*db, data->HeroPieces);
    ApplyRelicPieces(*db, data->RelicPieces);
    ApplyClearedMainStages(*db, data->ClearedMainStages);
    db->Progress.OnBeforeSerialize();
    db->MarkDirty();
}

// An empty map changes nothing, and heroes it does not mention keep their level. Level 0 or less
// removes the hero; a higher one creates the entry if needed.
void CloudDataMapper::ApplyHeroLevels(GameDatabase& db, const IntMap& levels) {
    if (levels.Empty()) return;
    auto& heroes = db.Inventory.Characters;
    for (const auto& [key, level] : levels) {
        if (key.empty()) continue;
        if (level <= 0) RemoveKey(heroes, key);
        else heroes[key].Level = level;
    }
}

void CloudDataMapper::ApplyRelicLevels(GameDatabase& db, const IntMap& levels) {
    if (levels.Empty()) return;
    auto& relics = db.Inventory.Relics;
    for (const auto& [key, level] : levels) {
        if (key.empty()) continue;
        if (level <= 0) {
            RemoveKey(relics, key);
        } else {
            // Creates the relic if it is new. Owned has to be set along with the level, because
            // BuildRelicLevelsMap reports relics without it as 0.
            auto& relic = relics[key];
            relic.Owned = true;
            relic.Level = level;
        }
    }
}

// Merges into the save: listed counts replace the local ones, with negatives stored as 0, and
// counts not listed stay.
void CloudDataMapper::ApplyHeroPieces(GameDatabase& db, const IntMap& pieces) {
    if (pieces.Empty()) return;
    for (const auto& [key, count] : pieces)
        if (!key.empty()) db.Progress.HeroOwnedShardCounts.Set(key, std::max(0, count));
}

void CloudDataMapper::ApplyRelicPieces(GameDatabase& db, const IntMap& pieces) {
    if (pieces.Empty()) return;
    for (const auto& [key, count] : pieces)
        if (!key.empty()) db.Progress.RelicOwnedShardCounts.Set(key, std::max(0, count));
}

// Replaces the whole list, so unlike with the maps above an empty list from the cloud clears the
// local one.
void CloudDataMapper::ApplyClearedMainStages(GameDatabase& db, const std::vector<std::string>& stages) {
    db.Progress.ClearedMainStages = CleanStageList(stages);
}

}  // namespace DRUV_SaveSystem::Runtime::Data
