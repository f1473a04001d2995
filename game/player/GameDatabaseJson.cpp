/*
 * Turns a GameDatabase into JSON and back through one table of fields per record type, so that
 * writing and reading share the same keys. A table entry pairs a write step with a read step;
 * SaveCodec picks the step for the member's type, and a record inside a record recurses through
 * its own table. Writing uses ordered_json, which keeps the table's order, while reading takes
 * plain json. A value of the wrong kind throws FormatError out of FromJson, except in the cloud
 * sync record, which is hand-written here, read into a scratch copy and dropped as a whole when it
 * is malformed.
 */
#include "game/player/GameDatabaseJson.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/player/CloudSyncLedger.h"

namespace Tavek_Data {
namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// ---- reading helpers ----

[[noreturn]] void Fail(const char* key, const char* expected) {
    // Names the innermost key only, not the path to it: a text under "Coin" gives: field "Coin" is
    // not a number.
    throw GameDatabaseJson::FormatError(std::string("field \"") + key + "\" is not " + expected);
}

// The value under `key` when present and not null.
const json* Get(const json& obj, const char* key) {
    // An explicit null is treated like a missing key, so the codecs are not handed a null member
    // and the member keeps its value. In a value that is not an object, find gives end(), so that
    // too reads as missing. The pointer points into obj and lasts only as long as obj stays
    // unchanged.
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

int64_t ToInt64(const json& v, const char* key) {
    // This test has to come first: is_number_integer is also true for unsigned values, and the
    // plain conversion would wrap a large one. 18446744073709551615 would come out as -1; here it
    // stops at the int64 maximum.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                               : static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isnan(d)) Fail(key, "a number");
        // The limit is 2 to the power 63, one above the int64 maximum, which a double cannot hold
        // exactly; hence >= and not >. Casting a double outside the range is undefined behaviour,
        // so both ends are cut off before the cast. Inside the range the fraction is dropped
        // toward zero: 3.9 gives 3 and -3.9 gives -3.
        if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    Fail(key, "a number");
}

// Goes through 64 bits and then saturates, so an oversized number does not wrap into a negative
// one: 3000000000 reads as 2147483647. Only a value that is no number at all throws.
int32_t ToInt32(const json& v, const char* key) {
    const int64_t x = ToInt64(v, key);
    if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (x < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// ---- the field walk ----

template <class T>
class SaveFields;

// The field list of a record type; each record below declares its own.
template <class T>
const SaveFields<T>& FieldsOf();

// How one member type is written and read. Read gets a present, non-null value and throws
// FormatError (naming `key`) for one of the wrong kind. A type without a specialization is a
// record with a field list: an object, read into the member as it stands.
template <class M>
struct SaveCodec {
    static ojson Write(const M& v);
    // The record is not reset first: a key missing from the nested object leaves that member with
    // the value it had before the read. Lists behave differently, as their items start from
    // defaults.
    static void Read(const json& v, const char* key, M& out) {
        if (!v.is_object()) Fail(key, "an object");
        FieldsOf<M>().Read(v, out);
    }
};

template <>
struct SaveCodec<int32_t> {
    static ojson Write(int32_t v) { return v; }
    static void Read(const json& v, const char* key, int32_t& out) { out = ToInt32(v, key); }
};
template <>
struct SaveCodec<int64_t> {
    static ojson Write(int64_t v) { return v; }
    static void Read(const json& v, const char* key, int64_t& out) { out = ToInt64(v, key); }
};
template <>
struct SaveCodec<float> {
    // The float is widened to double, so 0.1f appears in the file as 0.10000000149011612 and
    // narrows back to the same float. JSON has no infinity or NaN; the library writes those as
    // null, which Get then treats as a missing key.
    static ojson Write(float v) { return v; }
    static void Read(const json& v, const char* key, float& out) {
        if (!v.is_number()) Fail(key, "a number");
        out = engine::Numeric::SaturateToFloat(v.get<double>());
    }
};
template <>
struct SaveCodec<bool> {
    static ojson Write(bool v) { return v; }
    // Strict on purpose of the format: 0, 1 or "true" are not accepted as flags and throw, which
    // ends the whole load unless the value belongs to the sync record.
    static void Read(const json& v, const char* key, bool& out) {
        if (!v.is_boolean()) Fail(key, "true or false");
        out = v.get<bool>();
    }
};
template <>
struct SaveCodec<std::string> {
    static ojson Write(const std::string& v) { return v; }
    static void Read(const json& v, const char* key, std::string& out) {
        if (!v.is_string()) Fail(key, "a text");
        out = v.get<std::string>();
    }
};
// An unset text is written as the empty text (and so reads back set).
template <>
struct SaveCodec<std::optional<std::string>> {
    static ojson Write(const std::optional<std::string>& v) { return v ? *v : std::string(); }
    static void Read(const json& v, const char* key, std::optional<std::string>& out) {
        // Get has already filtered out null, so a null or missing key leaves the text as it was,
        // while an empty text makes it set and empty.
        if (!v.is_string()) Fail(key, "a text");
        out = v.get<std::string>();
    }
};
// Lists of texts and of numbers: a null element reads as the empty text or zero.
template <>
struct SaveCodec<std::vector<std::string>> {
    static ojson Write(const std::vector<std::string>& items) {
        ojson arr = ojson::array();
        for (const std::string& s : items) arr.push_back(s);
        return arr;
    }
    static void Read(const json& v, const char* key, std::vector<std::string>& out) {
        if (!v.is_array()) Fail(key, "a list");
        // The list in the file replaces the member's contents; without the clear, reading into a
        // filled database would append to them. A bad element throws after the ones before it were
        // already stored.
        out.clear();
        out.reserve(v.size());
        for (const json& e : v) {
            if (e.is_null()) out.emplace_back();
            else if (e.is_string()) out.push_back(e.get<std::string>());
            else Fail(key, "a list of texts");
        }
    }
};
template <>
struct SaveCodec<std::vector<int32_t>> {
    static ojson Write(const std::vector<int32_t>& items) {
        ojson arr = ojson::array();
        for (int32_t x : items) arr.push_back(x);
        return arr;
    }
    static void Read(const json& v, const char* key, std::vector<int32_t>& out) {
        if (!v.is_array()) Fail(key, "a list");
        out.clear();
        // A null takes up its place instead of being skipped, so later elements keep their index:
        // [5, null, 7] reads as 5, 0, 7. A number out of range saturates as in ToInt32.
        for (const json& e : v) out.push_back(e.is_null() ? 0 : ToInt32(e, key));
    }
};
// A list of objects, each filled by `fill` into a default item; a null element stays default.
template <class E, class F>
void ReadObjectList(const json& v, const char* key, std::vector<E>& out, F&& fill) {
    if (!v.is_array()) Fail(key, "a list");
    out.clear();
    out.reserve(v.size());
    for (const json& e : v) {
        // Built anew for each element, so a key missing from one object falls back to the default
        // and not to the value of the element before it.
        E item{};
        if (!e.is_null()) {
            if (!e.is_object()) Fail(key, "a list of objects");
            fill(e, item);
        }
        // Also reached for a null element, which keeps the list's length and the positions of the
        // items after it. Nothing checks for repeated ids: two entries with the same id stay two
        // entries.
        out.push_back(std::move(item));
    }
}

// Lists of records: a null element reads as a default record.
template <class E>
struct SaveCodec<std::vector<E>> {
    static ojson Write(const std::vector<E>& items) {
        ojson arr = ojson::array();
        for (const E& e : items) arr.push_back(SaveCodec<E>::Write(e));
        return arr;
    }
    static void Read(const json& v, const char* key, std::vector<E>& out) {
        // Reads straight through the item's field table, so E must be a record type with
        // SAVE_FIELDS. A list of a plain type needs its own full specialization, like those for
        // texts and int32_t above, which the compiler prefers to this one.
        ReadObjectList(v, key, out, [](const json& e, E& item) { FieldsOf<E>().Read(e, item); });
    }
};

// A volume: any number, clamped to 0..1 (a value beyond float range would otherwise become an
// infinity that the next save cannot write).
struct VolumeCodec {
    // Writing does not clamp; the range is enforced when the value is read.
    static ojson Write(float v) { return v; }
    static void Read(const json& v, const char* key, float& out) {
        if (v.is_number()) {
            const double d = v.get<double>();
            // The limits are compared as double, before any narrowing: 1.7 or 1e300 gives 1, -0.2
            // gives 0. Values strictly between, such as 0.5, go on to the float codec, and so does
            // anything that is not a number, which makes that codec throw with this key.
            if (d >= 1.0 || d <= 0.0) {
                out = d >= 1.0 ? 1.0f : 0.0f;
                return;
            }
        }
        SaveCodec<float>::Read(v, key, out);
    }
};

// The stored fields of a record: key to member, in the file's order. Writing gives an object
// with every field; reading sets each member whose key is present and not null, leaves the
// others as they are and ignores unknown keys. A custom entry writes and reads the object itself.
template <class T>
class SaveFields {
public:
    using WriteFn = std::function<void(const T&, ojson&)>;
    using ReadFn = std::function<void(const json&, T&)>;

    // Adds a plain entry for one member. The codec follows from the member's type unless one is
    // named, as in Field<VolumeCodec>. Only the pointer of key is captured, not its text, so pass
    // a string literal or something else that outlives the table.
    template <class Codec = void, class M>
    SaveFields& Field(const char* key, M T::*member) {
        using C = std::conditional_t<std::is_void_v<Codec>, SaveCodec<M>, Codec>;
        return Custom([key, member](const T& in, ojson& obj) { obj[key] = C::Write(in.*member); },
                      [key, member](const json& obj, T& out) {
                          if (const json* v = Get(obj, key)) C::Read(*v, key, out.*member);
                      });
    }
    // Appends the pair, and the order of these calls is the order of keys in the file. Both
    // functions must be set, since Write and Read call them without a check and an empty
    // std::function throws. Returning *this allows the chained calls in the tables below.
    SaveFields& Custom(WriteFn write, ReadFn read) {
        entries_.push_back({std::move(write), std::move(read)});
        return *this;
    }

    ojson Write(const T& in) const {
        ojson obj = ojson::object();
        for (const auto& e : entries_) e.write(in, obj);
        return obj;
    }
    // Walks the table and not the object, which is why unknown keys go unnoticed. They are not
    // carried along either: the next save is built from the members alone, so such keys vanish
    // from the file.
    void Read(const json& obj, T& out) const {
        for (const auto& e : entries_) e.read(obj, out);
    }

private:
    struct Entry {
        WriteFn write;
        ReadFn read;
    };
    std::vector<Entry> entries_;
};

// Handles a member or list item that is itself a record. Its table is looked up at the moment of
// writing, not when the outer table is built, so the tables do not depend on each other's
// construction.
template <class M>
ojson SaveCodec<M>::Write(const M& v) {
    return FieldsOf<M>().Write(v);
}

// The value under `key`, when present and not null, read into `out`.
template <class M>
void Read(const json& obj, const char* key, M& out) {
    // The counterpart of a table entry for the hand-written sync record: a missing or null key
    // leaves out untouched, and a wrong kind throws.
    if (const json* v = Get(obj, key)) SaveCodec<M>::Read(*v, key, out);
}

// ---- the records ----

#define SAVE_FIELDS(T) \
    template <>        \
    const SaveFields<T>& FieldsOf<T>()

// The texts here are the file format. A renamed key reads as missing in existing saves, so its
// member keeps its default and the old value is lost with the next save; a newly added key is
// simply missing from older saves. As each table is an explicit specialization, a nested record
// must come before the record that uses it.
SAVE_FIELDS(User) {
    using R = User;
    // The chain returns a reference to the temporary, so f must be an object that copies it; a
    // reference would dangle after this statement. Being a function-local static, the table is
    // built once, on the first call.
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("Uid", &R::Uid)
                                       .Field("Nickname", &R::Nickname)
                                       .Field("UserLevel", &R::UserLevel)
                                       .Field("CurrentExp", &R::CurrentExp)
                                       .Field("Email", &R::Email)
                                       .Field("Platform", &R::Platform)
                                       .Field("CreatedAt", &R::CreatedAt)
                                       .Field("LastLoginAt", &R::LastLoginAt)
                                       .Field("Language", &R::Language)
                                       .Field("Device", &R::Device)
                                       .Field("Os", &R::Os)
                                       .Field("TotalPlayTimeSeconds", &R::TotalPlayTimeSeconds)
                                       .Field("TotalClearCount", &R::TotalClearCount)
                                       .Field("TotalPlayCount", &R::TotalPlayCount)
                                       .Field("TotalKilledEnemies", &R::TotalKilledEnemies)
                                       .Field("HasReviewed", &R::HasReviewed)
                                       .Field("ProfileIcon", &R::ProfileIcon);
    return f;
}

SAVE_FIELDS(RewardHistoryEntry) {
    using R = RewardHistoryEntry;
    static const SaveFields<R> f =
        SaveFields<R>().Field("Type", &R::Type).Field("RewardedAt", &R::RewardedAt).Field("Detail", &R::Detail);
    return f;
}

SAVE_FIELDS(Currency) {
    using R = Currency;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("Coin", &R::Coin)
                                       .Field("Gem", &R::Gem)
                                       .Field("Stamina", &R::Stamina)
                                       .Field("RewardHistory", &R::RewardHistory);
    return f;
}

SAVE_FIELDS(StaminaData) {
    using R = StaminaData;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("MaxStamina", &R::MaxStamina)
                                       .Field("StaminaRechargeSeconds", &R::StaminaRechargeSeconds)
                                       .Field("LastStaminaUpdateTime", &R::LastStaminaUpdateTime);
    return f;
}

SAVE_FIELDS(CharacterData) {
    using R = CharacterData;
    static const SaveFields<R> f =
        SaveFields<R>().Field("Level", &R::Level).Field("SkinId", &R::SkinId).Field("Growth", &R::Growth);
    return f;
}
SAVE_FIELDS(SkinData) {
    static const SaveFields<SkinData> f = SaveFields<SkinData>().Field("Owned", &SkinData::Owned);
    return f;
}
SAVE_FIELDS(ItemData) {
    static const SaveFields<ItemData> f = SaveFields<ItemData>().Field("Quantity", &ItemData::Quantity);
    return f;
}
SAVE_FIELDS(RelicData) {
    static const SaveFields<RelicData> f =
        SaveFields<RelicData>().Field("Owned", &RelicData::Owned).Field("Level", &RelicData::Level);
    return f;
}

// An inventory list entry: its id and its data record.
template <class Entry>
const SaveFields<Entry>& InventoryEntryFields() {
    // One body serves the four inventory kinds because they use the same two member names. The
    // type of Data differs, and its codec follows from that type: an item entry reads as
    // {"StringId": "x", "Data": {"Quantity": 3}}, with Data handled by the ItemData table.
    static const SaveFields<Entry> f = SaveFields<Entry>().Field("StringId", &Entry::StringId).Field("Data", &Entry::Data);
    return f;
}
SAVE_FIELDS(CharacterInventoryEntry) { return InventoryEntryFields<CharacterInventoryEntry>(); }
SAVE_FIELDS(SkinInventoryEntry) { return InventoryEntryFields<SkinInventoryEntry>(); }
SAVE_FIELDS(ItemInventoryEntry) { return InventoryEntryFields<ItemInventoryEntry>(); }
SAVE_FIELDS(RelicInventoryEntry) { return InventoryEntryFields<RelicInventoryEntry>(); }

SAVE_FIELDS(Inventory) {
    using R = Inventory;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("CharactersList", &R::CharactersList)
                                       .Field("SkinsList", &R::SkinsList)
                                       .Field("ItemsList", &R::ItemsList)
                                       .Field("RelicsList", &R::RelicsList);
    return f;
}

SAVE_FIELDS(UserSettings) {
    using R = UserSettings;
    // The volumes name their codec because as plain floats they would get the general one, which
    // does not limit them to 0..1.
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field<VolumeCodec>("BgmVolume", &R::BgmVolume)
                                       .Field<VolumeCodec>("SfxVolume", &R::SfxVolume)
                                       .Field("Language", &R::Language)
                                       .Field("FirstLaunchTime", &R::FirstLaunchTime)
                                       .Field("IsHoneymoonEnabled", &R::IsHoneymoonEnabled);
    return f;
}

SAVE_FIELDS(HeroOwnedShardEntry) {
    using R = HeroOwnedShardEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("HeroStringId", &R::HeroStringId).Field("Count", &R::Count);
    return f;
}
SAVE_FIELDS(RelicOwnedShardEntry) {
    using R = RelicOwnedShardEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("RelicStringId", &R::RelicStringId).Field("Count", &R::Count);
    return f;
}
SAVE_FIELDS(FastClearCountEntry) {
    using R = FastClearCountEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("StageId", &R::StageId).Field("Count", &R::Count);
    return f;
}
SAVE_FIELDS(FastClearResetTimeEntry) {
    using R = FastClearResetTimeEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("StageId", &R::StageId).Field("ResetTime", &R::ResetTime);
    return f;
}

SAVE_FIELDS(Progress) {
    using R = Progress;
    // The settings are a nested record and the shard, fast clear and stage lists go through the
    // list codecs, so one bad element in any of them fails the whole load. No entry here compares
    // lists with each other: lists that are used together can come back with different lengths.
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("TutorialCompleted", &R::TutorialCompleted)
                                       .Field("TermsAndPrivacyAgreed", &R::TermsAndPrivacyAgreed)
                                       .Field("Settings", &R::Settings)
                                       .Field("OutGamePartyHeroStringIds", &R::OutGamePartyHeroStringIds)
                                       .Field("OutGamePartyHeroLevels", &R::OutGamePartyHeroLevels)
                                       .Field("HeroOwnedShardCountsList", &R::HeroOwnedShardCountsList)
                                       .Field("RelicOwnedShardCountsList", &R::RelicOwnedShardCountsList)
                                       .Field("DailyCoinGachaAdCount", &R::DailyCoinGachaAdCount)
                                       .Field("LastCoinGachaResetTime", &R::LastCoinGachaResetTime)
                                       .Field("DailyCoinFreeCount", &R::DailyCoinFreeCount)
                                       .Field("LastCoinFreeResetTime", &R::LastCoinFreeResetTime)
                                       .Field("DailyGemAdCount", &R::DailyGemAdCount)
                                       .Field("LastGemAdResetTime", &R::LastGemAdResetTime)
                                       .Field("DailyGemFreeCount", &R::DailyGemFreeCount)
                                       .Field("LastGemFreeResetTime", &R::LastGemFreeResetTime)
                                       .Field("DailyStaminaAdCount", &R::DailyStaminaAdCount)
                                       .Field("LastStaminaResetTime", &R::LastStaminaResetTime)
                                       .Field("DailyHeroGachaAdCount", &R::DailyHeroGachaAdCount)
                                       .Field("LastHeroGachaResetTime", &R::LastHeroGachaResetTime)
                                       .Field("DailyRelicGachaAdCount", &R::DailyRelicGachaAdCount)
                                       .Field("LastRelicGachaResetTime", &R::LastRelicGachaResetTime)
                                       .Field("DailyFastClearCountsList", &R::DailyFastClearCountsList)
                                       .Field("LastFastClearResetTimesList", &R::LastFastClearResetTimesList)
                                       .Field("DailyEventCoinStageCount", &R::DailyEventCoinStageCount)
                                       .Field("LastEventCoinStageResetTime", &R::LastEventCoinStageResetTime)
                                       .Field("DailyEventCoreStageCount", &R::DailyEventCoreStageCount)
                                       .Field("LastEventCoreStageResetTime", &R::LastEventCoreStageResetTime)
                                       .Field("ClearedMainStages", &R::ClearedMainStages)
                                       .Field("LastEnteredMainStageStringId", &R::LastEnteredMainStageStringId);
    return f;
}

SAVE_FIELDS(MailState) {
    using R = MailState;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("ClaimedMailIds", &R::ClaimedMailIds)
                                       .Field("ReadMailIds", &R::ReadMailIds)
                                       .Field("LastSyncTime", &R::LastSyncTime);
    return f;
}

SAVE_FIELDS(QuestProgressEntry) {
    using R = QuestProgressEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("QuestId", &R::QuestId).Field("Progress", &R::Progress);
    return f;
}
SAVE_FIELDS(QuestClaimedCountEntry) {
    using R = QuestClaimedCountEntry;
    static const SaveFields<R> f = SaveFields<R>().Field("QuestType", &R::QuestType).Field("Count", &R::Count);
    return f;
}

SAVE_FIELDS(QuestState) {
    using R = QuestState;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("QuestProgressList", &R::QuestProgressList)
                                       .Field("CompletedQuestIds", &R::CompletedQuestIds)
                                       .Field("ClaimedRewardIds", &R::ClaimedRewardIds)
                                       .Field("ClaimedQuestCountList", &R::ClaimedQuestCountList)
                                       .Field("LastDailyResetTime", &R::LastDailyResetTime)
                                       .Field("LastWeeklyResetTime", &R::LastWeeklyResetTime);
    return f;
}

SAVE_FIELDS(DRUV::Ranking::RankEntry) {
    using R = DRUV::Ranking::RankEntry;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("Rank", &R::Rank)
                                       .Field("UserId", &R::UserId)
                                       .Field("Nickname", &R::Nickname)
                                       .Field("ProfileIcon", &R::ProfileIcon)
                                       .Field("TotalClearCount", &R::TotalClearCount);
    return f;
}
SAVE_FIELDS(DRUV::Ranking::UserRank) {
    using R = DRUV::Ranking::UserRank;
    static const SaveFields<R> f = SaveFields<R>().Field("Rank", &R::Rank).Field("Entry", &R::Entry);
    return f;
}

SAVE_FIELDS(Ranking) {
    using R = Ranking;
    static const SaveFields<R> f = SaveFields<R>()
                                       .Field("Score", &R::Score)
                                       .Field("Timestamp", &R::Timestamp)
                                       .Field("TopRanks", &R::TopRanks)
                                       .Field("CurrentUserRank", &R::CurrentUserRank)
                                       .Field("LastCacheTimeUnix", &R::LastCacheTimeUnix)
                                       .Field("TopRankCount", &R::TopRankCount)
                                       .Field("IsRankingEnabled", &R::IsRankingEnabled);
    return f;
}

SAVE_FIELDS(PendingMailClaim) {
    // "Rewards" of an older file are not read: a claim grants what the cloud's mail holds.
    using R = PendingMailClaim;
    // Only these two members are written back, so an older file's "Rewards" is gone after its next
    // save.
    static const SaveFields<R> f = SaveFields<R>().Field("MailId", &R::MailId).Field("Token", &R::Token);
    return f;
}

// ---- the sync record ----

template <class T, class F>
ojson ToJsonList(const std::vector<T>& items, F&& toJson) {
    ojson arr = ojson::array();
    for (const T& item : items) arr.push_back(toJson(item));
    return arr;
}

// A nested object: `fill(object)` runs when the key holds one.
template <class F>
void ReadObject(const json& obj, const char* key, F&& fill) {
    // A missing key means that fill does not run at all, so whatever it would set keeps its
    // earlier value. That is how an absent "InFlight" leaves the token empty in a fresh record.
    if (const json* v = Get(obj, key)) {
        if (!v->is_object()) Fail(key, "an object");
        fill(*v);
    }
}

template <class T, class F>
void ReadList(const json& obj, const char* key, std::vector<T>& out, F&& fill) {
    if (const json* v = Get(obj, key)) ReadObjectList(*v, key, out, fill);
}

// A cloud field value as JSON: texts, integers, flags, lists and maps (in their order).
ojson ValueToJson(const engine::cloud::Value& v) {
    using engine::cloud::ValueKind;
    // Lists and maps call this again for their items, to any depth. Flags and integers stay
    // separate JSON kinds, so true comes back as a flag and 1 as an integer.
    switch (v.Kind()) {
        case ValueKind::Bool: return v.AsBool();
        case ValueKind::Integer: return v.AsInteger();
        case ValueKind::Double: return v.AsDouble();
        case ValueKind::String: return v.AsString();
        case ValueKind::Array: {
            ojson a = ojson::array();
            for (const auto& item : v.AsArray()) a.push_back(ValueToJson(item));
            return a;
        }
        case ValueKind::Map: {
            ojson o = ojson::object();
            for (const auto& [key, item] : v.AsMap()) o[key] = ValueToJson(item);
            return o;
        }
        default: return nullptr;
    }
}

ojson FieldsToJson(const engine::cloud::FieldMap& fields) {
    ojson o = ojson::object();
    for (const auto& [key, value] : fields) o[key] = ValueToJson(value);
    return o;
}

// The first three keys are always present; the others are written only when they hold something,
// and a missing one leaves the reader's fresh record at its default. A new member should follow
// the same pattern, with a matching line in ReadCloudSync, since this pair is kept in step by hand
// and not by a table.
ojson CloudSyncToJson(const CloudSyncState& c) {
    ojson j = ojson::object();
    j["Uid"] = c.Uid;
    j["PendingFields"] = c.PendingFields;
    j["PendingClaims"] = SaveCodec<std::vector<PendingMailClaim>>::Write(c.PendingClaims);
    // Added later: absent in older files, which read as no bases and nothing held.
    // Only once there is one, so a file written before grants were marked reads as it was.
    if (!c.UnmarkedGrants.empty()) j["UnmarkedGrants"] = c.UnmarkedGrants;
    if (!c.Base.Empty()) j["Base"] = FieldsToJson(c.Base);
    if (!c.ChangedAt.Empty()) j["ChangedAt"] = FieldsToJson(c.ChangedAt);
    if (c.AwaitingRestore) j["AwaitingRestore"] = true;
    // The token decides whether an upload counts as in flight. Fields left over beside an empty
    // token are not written.
    if (!c.InFlightToken.empty()) {
        ojson f = ojson::object();
        f["Token"] = c.InFlightToken;
        f["Fields"] = FieldsToJson(c.InFlightFields);
        j["InFlight"] = std::move(f);
    }
    if (!c.Held.empty())
        j["Held"] = ToJsonList(c.Held, [](const HeldCloudChanges& h) {
            // Changes held for another account mirror the main record, in-flight upload included,
            // but fields, base, change times and claims are written even when empty.
            ojson e = ojson::object();
            e["Uid"] = h.Uid;
            e["Fields"] = FieldsToJson(h.Fields);
            e["Base"] = FieldsToJson(h.Base);
            e["ChangedAt"] = FieldsToJson(h.ChangedAt);
            e["Claims"] = SaveCodec<std::vector<PendingMailClaim>>::Write(h.Claims);
            if (!h.UnmarkedGrants.empty()) e["UnmarkedGrants"] = h.UnmarkedGrants;
            if (!h.InFlightToken.empty()) {
                ojson f = ojson::object();
                f["Token"] = h.InFlightToken;
                f["Fields"] = FieldsToJson(h.InFlightFields);
                e["InFlight"] = std::move(f);
            }
            return e;
        });
    return j;
}

// A cloud field value from JSON; nothing for a kind no cloud field has (null, a fraction).
std::optional<engine::cloud::Value> ValueFromJson(const json& j) {
    using engine::cloud::Value;
    if (j.is_boolean()) return Value(j.get<bool>());
    // Integers do not make ToInt64 throw, so the key passed here does not reach a message; an
    // unsigned value too large for int64 saturates.
    if (j.is_number_integer() || j.is_number_unsigned()) return Value(ToInt64(j, "CloudSync"));
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_array()) {
        std::vector<Value> items;
        for (const json& e : j) {
            auto v = ValueFromJson(e);
            // One unusable item rejects the whole list, so a list is not silently shortened: [1,
            // null, 3] gives nothing, not [1, 3]. Maps below follow the same rule.
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        }
        return Value(std::move(items));
    }
    if (j.is_object()) {
        engine::cloud::FieldMap m;
        // The json type sorts its keys, so entries are set in key order: a map written as b, a is
        // set here as a, b.
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto v = ValueFromJson(it.value());
            if (!v) return std::nullopt;
            m.Set(it.key(), std::move(*v));
        }
        return Value(std::move(m));
    }
    return std::nullopt;
}

// A map of cloud fields; only names of the cloud schema that the ledger follows are kept.
void ReadFields(const json& obj, const char* key, engine::cloud::FieldMap& out) {
    const json* v = Get(obj, key);
    if (!v) return;
    if (!v->is_object()) Fail(key, "an object");
    out.Clear();
    for (auto it = v->begin(); it != v->end(); ++it) {
        // Skipped before its value is looked at, so an untracked name with an unusable value does
        // no harm, whereas a tracked one throws and costs the whole sync record.
        if (!CloudSyncLedger::IsTrackedField(it.key())) continue;
        auto value = ValueFromJson(it.value());
        if (!value) Fail(key, "an object of cloud field values");
        out.Set(it.key(), std::move(*value));
    }
}

// The sync record. It only says what the cloud still lacks, so a record (or a member) of the
// wrong kind reads as nothing pending, with one log line, and the rest of the save loads.
// Pending names the cloud schema does not know are dropped (each once).
void ReadCloudSync(const json& root, CloudSyncState& out) {
    const json* v = Get(root, "CloudSync");
    if (!v) return;
    // Everything is collected in this local copy and moved to out only at the end, so a failure
    // halfway cannot leave, say, pending names without their bases.
    CloudSyncState c;
    try {
        if (!v->is_object()) Fail("CloudSync", "an object");
        const json& j = *v;
        Read(j, "Uid", c.Uid);
        std::vector<std::string> names;
        Read(j, "PendingFields", names);
        size_t dropped = 0;
        for (std::string& name : names) {
            // IsPending asks the record being built, so the first of two equal names stays and the
            // second is dropped. With X untracked, the names A, A, X leave only A pending and
            // count two as dropped.
            if (!CloudSyncLedger::IsTrackedField(name) || c.IsPending(name)) {
                ++dropped;
                continue;
            }
            c.PendingFields.push_back(std::move(name));
        }
        if (dropped > 0)
            engine::Log::Warning("[SaveSystem] CloudSync: " + std::to_string(dropped) +
                                 " unknown or repeated pending field names dropped.");
        Read(j, "PendingClaims", c.PendingClaims);
        Read(j, "UnmarkedGrants", c.UnmarkedGrants);
        ReadFields(j, "Base", c.Base);
        ReadFields(j, "ChangedAt", c.ChangedAt);
        Read(j, "AwaitingRestore", c.AwaitingRestore);
        ReadObject(j, "InFlight", [&](const json& f) {
            Read(f, "Token", c.InFlightToken);
            ReadFields(f, "Fields", c.InFlightFields);
        });
        ReadList(j, "Held", c.Held, [](const json& e, HeldCloudChanges& h) {
            Read(e, "Uid", h.Uid);
            ReadFields(e, "Fields", h.Fields);
            ReadFields(e, "Base", h.Base);
            ReadFields(e, "ChangedAt", h.ChangedAt);
            Read(e, "Claims", h.Claims);
            Read(e, "UnmarkedGrants", h.UnmarkedGrants);
            ReadObject(e, "InFlight", [&](const json& f) {
                Read(f, "Token", h.InFlightToken);
                ReadFields(f, "Fields", h.InFlightFields);
            });
        });
        // Entries without an account id go first, so that they do not take places under the limit
        // applied next.
        std::erase_if(c.Held, [](const HeldCloudChanges& h) { return h.Uid.empty(); });
        // Cuts from the front and keeps the last entries: two over the limit removes the first
        // two. The size test also keeps the iterator subtraction within the list.
        if (c.Held.size() > CloudSyncState::MaxHeldAccounts)
            c.Held.erase(c.Held.begin(), c.Held.end() - CloudSyncState::MaxHeldAccounts);
    } catch (const GameDatabaseJson::FormatError& e) {
        engine::Log::Warning(std::string("[SaveSystem] CloudSync record unreadable, read as nothing pending: ") + e.what());
        // Leaves out as the caller passed it, so this reads as nothing pending only for a database
        // that had nothing pending before. Only FormatError is caught; other exceptions travel on.
        return;
    }
    out = std::move(c);
}


// The whole file: one object per record; the sync record only once there is something to keep,
// so a file that never met the cloud stays as it was.
SAVE_FIELDS(GameDatabase) {
    using R = GameDatabase;
    // The sync record needs a custom entry because its key is optional and its errors are handled
    // in ReadCloudSync. A plain Field would write it every time and let a malformed one stop the
    // load.
    static const SaveFields<R> f =
        SaveFields<R>()
            .Field("User", &R::User)
            .Field("Currency", &R::Currency)
            .Field("StaminaData", &R::StaminaData)
            .Field("Inventory", &R::Inventory)
            .Field("Progress", &R::Progress)
            .Field("MailState", &R::MailState)
            .Field("QuestState", &R::QuestState)
            .Field("Ranking", &R::Ranking)
            .Custom(
                [](const R& db, ojson& obj) {
                    if (!db.CloudSync.IsEmpty()) obj["CloudSync"] = CloudSyncToJson(db.CloudSync);
                },
                [](const json& obj, R& db) { ReadCloudSync(obj, db.CloudSync); });
    return f;
}

#undef SAVE_FIELDS

}  // namespace

ojson GameDatabaseJson::ToJson(const GameDatabase& db) { return FieldsOf<GameDatabase>().Write(db); }

std::string GameDatabaseJson::ToText(const GameDatabase& db) {
    // Indents by two spaces and leaves non-ASCII characters unescaped. The replace handler matters
    // for texts with broken UTF-8, such as a nickname cut in the middle of a character: the bad
    // bytes become the replacement character, where the default handler would throw and no text
    // would be produced.
    return ToJson(db).dump(2, ' ', false, ojson::error_handler_t::replace);
}

void GameDatabaseJson::FromJson(const json& root, GameDatabase& db) {
    // Without this check a list or text at the root would load without error as a save with no
    // keys, because Get finds nothing in it.
    if (!root.is_object()) throw FormatError("the save data is not an object");
    // Fills db in table order without undoing anything on failure: if "Currency" throws, "User"
    // has already been replaced. Keys that are missing keep what db held, so pass a fresh database
    // to get defaults for them.
    FieldsOf<GameDatabase>().Read(root, db);
}

}  // namespace Tavek_Data
