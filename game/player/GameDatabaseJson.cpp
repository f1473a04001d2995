#include "game/player/GameDatabaseJson.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/player/CloudSyncLedger.h"

namespace Tavek_Data {
namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// ---- writing ----

ojson Text(const std::optional<std::string>& s) { return s ? *s : std::string(); }

template <class T, class F>
ojson List(const std::vector<T>& items, F&& toJson) {
    ojson arr = ojson::array();
    for (const T& item : items) arr.push_back(toJson(item));
    return arr;
}

ojson Strings(const std::vector<std::string>& items) {
    ojson arr = ojson::array();
    for (const std::string& s : items) arr.push_back(s);
    return arr;
}

// An inventory list entry: its id and its data record.
ojson InventoryEntry(const std::string& stringId, ojson data) {
    ojson o = ojson::object();
    o["StringId"] = stringId;
    o["Data"] = std::move(data);
    return o;
}

ojson ToJson(const User& u) {
    ojson j = ojson::object();
    j["Uid"] = Text(u.Uid);
    j["Nickname"] = Text(u.Nickname);
    j["UserLevel"] = u.UserLevel;
    j["CurrentExp"] = u.CurrentExp;
    j["Email"] = Text(u.Email);
    j["Platform"] = Text(u.Platform);
    j["CreatedAt"] = u.CreatedAt;
    j["LastLoginAt"] = u.LastLoginAt;
    j["Language"] = Text(u.Language);
    j["Device"] = Text(u.Device);
    j["Os"] = Text(u.Os);
    j["TotalPlayTimeSeconds"] = u.TotalPlayTimeSeconds;
    j["TotalClearCount"] = u.TotalClearCount;
    j["TotalPlayCount"] = u.TotalPlayCount;
    j["TotalKilledEnemies"] = u.TotalKilledEnemies;
    j["HasReviewed"] = u.HasReviewed;
    j["ProfileIcon"] = u.ProfileIcon;
    return j;
}

ojson ToJson(const Currency& c) {
    ojson j = ojson::object();
    j["Coin"] = c.Coin;
    j["Gem"] = c.Gem;
    j["Stamina"] = c.Stamina;
    j["RewardHistory"] = List(c.RewardHistory, [](const RewardHistoryEntry& e) {
        ojson o = ojson::object();
        o["Type"] = e.Type;
        o["RewardedAt"] = e.RewardedAt;
        o["Detail"] = e.Detail;
        return o;
    });
    return j;
}

ojson ToJson(const StaminaData& s) {
    ojson j = ojson::object();
    j["MaxStamina"] = s.MaxStamina;
    j["StaminaRechargeSeconds"] = s.StaminaRechargeSeconds;
    j["LastStaminaUpdateTime"] = s.LastStaminaUpdateTime;
    return j;
}

ojson ToJson(const Inventory& inv) {
    ojson j = ojson::object();
    j["CharactersList"] = List(inv.CharactersList, [](const CharacterInventoryEntry& e) {
        ojson data = ojson::object();
        data["Level"] = e.Data.Level;
        data["SkinId"] = e.Data.SkinId;
        data["Growth"] = e.Data.Growth;
        return InventoryEntry(e.StringId, std::move(data));
    });
    j["SkinsList"] = List(inv.SkinsList, [](const SkinInventoryEntry& e) {
        ojson data = ojson::object();
        data["Owned"] = e.Data.Owned;
        return InventoryEntry(e.StringId, std::move(data));
    });
    j["ItemsList"] = List(inv.ItemsList, [](const ItemInventoryEntry& e) {
        ojson data = ojson::object();
        data["Quantity"] = e.Data.Quantity;
        return InventoryEntry(e.StringId, std::move(data));
    });
    j["RelicsList"] = List(inv.RelicsList, [](const RelicInventoryEntry& e) {
        ojson data = ojson::object();
        data["Owned"] = e.Data.Owned;
        data["Level"] = e.Data.Level;
        return InventoryEntry(e.StringId, std::move(data));
    });
    return j;
}

ojson ToJson(const Progress& p) {
    ojson j = ojson::object();
    j["TutorialCompleted"] = p.TutorialCompleted;
    j["TermsAndPrivacyAgreed"] = p.TermsAndPrivacyAgreed;
    ojson settings = ojson::object();
    settings["BgmVolume"] = p.Settings.BgmVolume;
    settings["SfxVolume"] = p.Settings.SfxVolume;
    settings["Language"] = p.Settings.Language;
    settings["FirstLaunchTime"] = p.Settings.FirstLaunchTime;
    settings["IsHoneymoonEnabled"] = p.Settings.IsHoneymoonEnabled;
    j["Settings"] = std::move(settings);
    j["OutGamePartyHeroStringIds"] = Strings(p.OutGamePartyHeroStringIds);
    ojson levels = ojson::array();
    for (int32_t level : p.OutGamePartyHeroLevels) levels.push_back(level);
    j["OutGamePartyHeroLevels"] = std::move(levels);
    j["HeroOwnedShardCountsList"] = List(p.HeroOwnedShardCountsList, [](const HeroOwnedShardEntry& e) {
        ojson o = ojson::object();
        o["HeroStringId"] = e.HeroStringId;
        o["Count"] = e.Count;
        return o;
    });
    j["RelicOwnedShardCountsList"] = List(p.RelicOwnedShardCountsList, [](const RelicOwnedShardEntry& e) {
        ojson o = ojson::object();
        o["RelicStringId"] = e.RelicStringId;
        o["Count"] = e.Count;
        return o;
    });
    j["DailyCoinGachaAdCount"] = p.DailyCoinGachaAdCount;
    j["LastCoinGachaResetTime"] = p.LastCoinGachaResetTime;
    j["DailyCoinFreeCount"] = p.DailyCoinFreeCount;
    j["LastCoinFreeResetTime"] = p.LastCoinFreeResetTime;
    j["DailyGemAdCount"] = p.DailyGemAdCount;
    j["LastGemAdResetTime"] = p.LastGemAdResetTime;
    j["DailyGemFreeCount"] = p.DailyGemFreeCount;
    j["LastGemFreeResetTime"] = p.LastGemFreeResetTime;
    j["DailyStaminaAdCount"] = p.DailyStaminaAdCount;
    j["LastStaminaResetTime"] = p.LastStaminaResetTime;
    j["DailyHeroGachaAdCount"] = p.DailyHeroGachaAdCount;
    j["LastHeroGachaResetTime"] = p.LastHeroGachaResetTime;
    j["DailyRelicGachaAdCount"] = p.DailyRelicGachaAdCount;
    j["LastRelicGachaResetTime"] = p.LastRelicGachaResetTime;
    j["DailyFastClearCountsList"] = List(p.DailyFastClearCountsList, [](const FastClearCountEntry& e) {
        ojson o = ojson::object();
        o["StageId"] = e.StageId;
        o["Count"] = e.Count;
        return o;
    });
    j["LastFastClearResetTimesList"] = List(p.LastFastClearResetTimesList, [](const FastClearResetTimeEntry& e) {
        ojson o = ojson::object();
        o["StageId"] = e.StageId;
        o["ResetTime"] = e.ResetTime;
        return o;
    });
    j["DailyEventCoinStageCount"] = p.DailyEventCoinStageCount;
    j["LastEventCoinStageResetTime"] = p.LastEventCoinStageResetTime;
    j["DailyEventCoreStageCount"] = p.DailyEventCoreStageCount;
    j["LastEventCoreStageResetTime"] = p.LastEventCoreStageResetTime;
    j["ClearedMainStages"] = Strings(p.ClearedMainStages);
    j["LastEnteredMainStageStringId"] = p.LastEnteredMainStageStringId;
    return j;
}

ojson ToJson(const MailState& m) {
    ojson j = ojson::object();
    j["ClaimedMailIds"] = Strings(m.ClaimedMailIds);
    j["ReadMailIds"] = Strings(m.ReadMailIds);
    j["LastSyncTime"] = m.LastSyncTime;
    return j;
}

ojson ToJson(const QuestState& q) {
    ojson j = ojson::object();
    j["QuestProgressList"] = List(q.QuestProgressList, [](const QuestProgressEntry& e) {
        ojson o = ojson::object();
        o["QuestId"] = e.QuestId;
        o["Progress"] = e.Progress;
        return o;
    });
    j["CompletedQuestIds"] = Strings(q.CompletedQuestIds);
    j["ClaimedRewardIds"] = Strings(q.ClaimedRewardIds);
    j["ClaimedQuestCountList"] = List(q.ClaimedQuestCountList, [](const QuestClaimedCountEntry& e) {
        ojson o = ojson::object();
        o["QuestType"] = e.QuestType;
        o["Count"] = e.Count;
        return o;
    });
    j["LastDailyResetTime"] = q.LastDailyResetTime;
    j["LastWeeklyResetTime"] = q.LastWeeklyResetTime;
    return j;
}

ojson ToJson(const DRUV::Ranking::RankEntry& e) {
    ojson o = ojson::object();
    o["Rank"] = e.Rank;
    o["UserId"] = e.UserId;
    o["Nickname"] = e.Nickname;
    o["ProfileIcon"] = e.ProfileIcon;
    o["TotalClearCount"] = e.TotalClearCount;
    return o;
}

ojson ToJson(const Ranking& r) {
    ojson j = ojson::object();
    j["Score"] = r.Score;
    j["Timestamp"] = r.Timestamp;
    j["TopRanks"] = List(r.TopRanks, [](const DRUV::Ranking::RankEntry& e) { return ToJson(e); });
    ojson own = ojson::object();
    own["Rank"] = r.CurrentUserRank.Rank;
    own["Entry"] = ToJson(r.CurrentUserRank.Entry);
    j["CurrentUserRank"] = std::move(own);
    j["LastCacheTimeUnix"] = r.LastCacheTimeUnix;
    j["TopRankCount"] = r.TopRankCount;
    j["IsRankingEnabled"] = r.IsRankingEnabled;
    return j;
}

// ---- reading ----

[[noreturn]] void Fail(const char* key, const char* expected) {
    throw GameDatabaseJson::FormatError(std::string("field \"") + key + "\" is not " + expected);
}

// The value under `key` when present and not null.
const json* Get(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

int64_t ToInt64(const json& v, const char* key) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                               : static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isnan(d)) Fail(key, "a number");
        if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    Fail(key, "a number");
}

int32_t ToInt32(const json& v, const char* key) {
    const int64_t x = ToInt64(v, key);
    if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (x < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

void Read(const json& obj, const char* key, int32_t& out) {
    if (const json* v = Get(obj, key)) out = ToInt32(*v, key);
}
void Read(const json& obj, const char* key, int64_t& out) {
    if (const json* v = Get(obj, key)) out = ToInt64(*v, key);
}
void Read(const json& obj, const char* key, float& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_number()) Fail(key, "a number");
        out = engine::Numeric::SaturateToFloat(v->get<double>());
    }
}
void Read(const json& obj, const char* key, bool& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_boolean()) Fail(key, "true or false");
        out = v->get<bool>();
    }
}
void Read(const json& obj, const char* key, std::string& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_string()) Fail(key, "a text");
        out = v->get<std::string>();
    }
}
void Read(const json& obj, const char* key, std::optional<std::string>& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_string()) Fail(key, "a text");
        out = v->get<std::string>();
    }
}
void Read(const json& obj, const char* key, std::vector<std::string>& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_array()) Fail(key, "a list");
        out.clear();
        out.reserve(v->size());
        for (const json& e : *v) {
            if (e.is_null()) out.emplace_back();
            else if (e.is_string()) out.push_back(e.get<std::string>());
            else Fail(key, "a list of texts");
        }
    }
}
void Read(const json& obj, const char* key, std::vector<int32_t>& out) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_array()) Fail(key, "a list");
        out.clear();
        for (const json& e : *v) out.push_back(e.is_null() ? 0 : ToInt32(e, key));
    }
}

// A nested record: `fill(object)` runs when the key holds an object.
template <class F>
void ReadObject(const json& obj, const char* key, F&& fill) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_object()) Fail(key, "an object");
        fill(*v);
    }
}

template <class T, class F>
void ReadList(const json& obj, const char* key, std::vector<T>& out, F&& fill) {
    if (const json* v = Get(obj, key)) {
        if (!v->is_array()) Fail(key, "a list");
        out.clear();
        out.reserve(v->size());
        for (const json& e : *v) {
            T item{};
            if (!e.is_null()) {
                if (!e.is_object()) Fail(key, "a list of objects");
                fill(e, item);
            }
            out.push_back(std::move(item));
        }
    }
}

// A volume: any number, clamped to 0..1 (a value beyond float range would otherwise become an
// infinity that the next save cannot write).
void ReadVolume(const json& obj, const char* key, float& out) {
    if (const json* v = Get(obj, key); v && v->is_number()) {
        const double d = v->get<double>();
        if (d >= 1.0 || d <= 0.0) {
            out = d >= 1.0 ? 1.0f : 0.0f;
            return;
        }
    }
    Read(obj, key, out);
}

// A cloud field value as JSON: texts, integers, flags, lists and maps (in their order).
ojson ValueToJson(const engine::cloud::Value& v) {
    using engine::cloud::ValueKind;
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

ojson ClaimToJson(const PendingMailClaim& claim);

ojson ToJson(const CloudSyncState& c) {
    ojson j = ojson::object();
    j["Uid"] = c.Uid;
    j["PendingFields"] = c.PendingFields;
    j["PendingClaims"] = List(c.PendingClaims, [](const PendingMailClaim& claim) { return ClaimToJson(claim); });
    // Added later: absent in older files, which read as no bases and nothing held.
    // Only once there is one, so a file written before grants were marked reads as it was.
    if (!c.UnmarkedGrants.empty()) j["UnmarkedGrants"] = c.UnmarkedGrants;
    if (!c.Base.Empty()) j["Base"] = FieldsToJson(c.Base);
    if (!c.ChangedAt.Empty()) j["ChangedAt"] = FieldsToJson(c.ChangedAt);
    if (c.AwaitingRestore) j["AwaitingRestore"] = true;
    if (!c.InFlightToken.empty()) {
        ojson f = ojson::object();
        f["Token"] = c.InFlightToken;
        f["Fields"] = FieldsToJson(c.InFlightFields);
        j["InFlight"] = std::move(f);
    }
    if (!c.Held.empty())
        j["Held"] = List(c.Held, [](const HeldCloudChanges& h) {
            ojson e = ojson::object();
            e["Uid"] = h.Uid;
            e["Fields"] = FieldsToJson(h.Fields);
            e["Base"] = FieldsToJson(h.Base);
            e["ChangedAt"] = FieldsToJson(h.ChangedAt);
            e["Claims"] = List(h.Claims, [](const PendingMailClaim& claim) { return ClaimToJson(claim); });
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

ojson ClaimToJson(const PendingMailClaim& claim) {
    ojson e = ojson::object();
    e["MailId"] = claim.MailId;
    e["Token"] = claim.Token;
    return e;
}

void ReadRankEntry(const json& j, DRUV::Ranking::RankEntry& e) {
    Read(j, "Rank", e.Rank);
    Read(j, "UserId", e.UserId);
    Read(j, "Nickname", e.Nickname);
    Read(j, "ProfileIcon", e.ProfileIcon);
    Read(j, "TotalClearCount", e.TotalClearCount);
}

// A cloud field value from JSON; nothing for a kind no cloud field has (null, a fraction).
std::optional<engine::cloud::Value> ValueFromJson(const json& j) {
    using engine::cloud::Value;
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer() || j.is_number_unsigned()) return Value(ToInt64(j, "CloudSync"));
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_array()) {
        std::vector<Value> items;
        for (const json& e : j) {
            auto v = ValueFromJson(e);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        }
        return Value(std::move(items));
    }
    if (j.is_object()) {
        engine::cloud::FieldMap m;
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
        if (!CloudSyncLedger::IsTrackedField(it.key())) continue;
        auto value = ValueFromJson(it.value());
        if (!value) Fail(key, "an object of cloud field values");
        out.Set(it.key(), std::move(*value));
    }
}

void ReadClaim(const json& e, PendingMailClaim& out) {
    Read(e, "MailId", out.MailId);
    Read(e, "Token", out.Token);
    // "Rewards" of an older file are not read: a claim grants what the cloud's mail holds.
}

// The sync record. It only says what the cloud still lacks, so a record (or a member) of the
// wrong kind reads as nothing pending, with one log line, and the rest of the save loads.
// Pending names the cloud schema does not know are dropped (each once).
void ReadCloudSync(const json& root, CloudSyncState& out) {
    const json* v = Get(root, "CloudSync");
    if (!v) return;
    CloudSyncState c;
    try {
        if (!v->is_object()) Fail("CloudSync", "an object");
        const json& j = *v;
        Read(j, "Uid", c.Uid);
        std::vector<std::string> names;
        Read(j, "PendingFields", names);
        size_t dropped = 0;
        for (std::string& name : names) {
            if (!CloudSyncLedger::IsTrackedField(name) || c.IsPending(name)) {
                ++dropped;
                continue;
            }
            c.PendingFields.push_back(std::move(name));
        }
        if (dropped > 0)
            engine::Log::Warning("[SaveSystem] CloudSync: " + std::to_string(dropped) +
                                 " unknown or repeated pending field names dropped.");
        ReadList(j, "PendingClaims", c.PendingClaims, ReadClaim);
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
            ReadList(e, "Claims", h.Claims, ReadClaim);
            Read(e, "UnmarkedGrants", h.UnmarkedGrants);
            ReadObject(e, "InFlight", [&](const json& f) {
                Read(f, "Token", h.InFlightToken);
                ReadFields(f, "Fields", h.InFlightFields);
            });
        });
        std::erase_if(c.Held, [](const HeldCloudChanges& h) { return h.Uid.empty(); });
        if (c.Held.size() > CloudSyncState::MaxHeldAccounts)
            c.Held.erase(c.Held.begin(), c.Held.end() - CloudSyncState::MaxHeldAccounts);
    } catch (const GameDatabaseJson::FormatError& e) {
        engine::Log::Warning(std::string("[SaveSystem] CloudSync record unreadable, read as nothing pending: ") + e.what());
        return;
    }
    out = std::move(c);
}

}  // namespace

ojson GameDatabaseJson::ToJson(const GameDatabase& db) {
    ojson root = ojson::object();
    root["User"] = Tavek_Data::ToJson(db.User);
    root["Currency"] = Tavek_Data::ToJson(db.Currency);
    root["StaminaData"] = Tavek_Data::ToJson(db.StaminaData);
    root["Inventory"] = Tavek_Data::ToJson(db.Inventory);
    root["Progress"] = Tavek_Data::ToJson(db.Progress);
    root["MailState"] = Tavek_Data::ToJson(db.MailState);
    root["QuestState"] = Tavek_Data::ToJson(db.QuestState);
    root["Ranking"] = Tavek_Data::ToJson(db.Ranking);
    // Only once there is something to keep, so a file that never met the cloud stays as it was.
    if (!db.CloudSync.IsEmpty()) root["CloudSync"] = Tavek_Data::ToJson(db.CloudSync);
    return root;
}

std::string GameDatabaseJson::ToText(const GameDatabase& db) {
    return ToJson(db).dump(2, ' ', false, ojson::error_handler_t::replace);
}

void GameDatabaseJson::FromJson(const json& root, GameDatabase& db) {
    if (!root.is_object()) throw FormatError("the save data is not an object");

    ReadObject(root, "User", [&](const json& j) {
        User& u = db.User;
        Read(j, "Uid", u.Uid);
        Read(j, "Nickname", u.Nickname);
        Read(j, "UserLevel", u.UserLevel);
        Read(j, "CurrentExp", u.CurrentExp);
        Read(j, "Email", u.Email);
        Read(j, "Platform", u.Platform);
        Read(j, "CreatedAt", u.CreatedAt);
        Read(j, "LastLoginAt", u.LastLoginAt);
        Read(j, "Language", u.Language);
        Read(j, "Device", u.Device);
        Read(j, "Os", u.Os);
        Read(j, "TotalPlayTimeSeconds", u.TotalPlayTimeSeconds);
        Read(j, "TotalClearCount", u.TotalClearCount);
        Read(j, "TotalPlayCount", u.TotalPlayCount);
        Read(j, "TotalKilledEnemies", u.TotalKilledEnemies);
        Read(j, "HasReviewed", u.HasReviewed);
        Read(j, "ProfileIcon", u.ProfileIcon);
    });
    ReadObject(root, "Currency", [&](const json& j) {
        Currency& c = db.Currency;
        Read(j, "Coin", c.Coin);
        Read(j, "Gem", c.Gem);
        Read(j, "Stamina", c.Stamina);
        ReadList(j, "RewardHistory", c.RewardHistory, [](const json& e, RewardHistoryEntry& out) {
            Read(e, "Type", out.Type);
            Read(e, "RewardedAt", out.RewardedAt);
            Read(e, "Detail", out.Detail);
        });
    });
    ReadObject(root, "StaminaData", [&](const json& j) {
        StaminaData& s = db.StaminaData;
        Read(j, "MaxStamina", s.MaxStamina);
        Read(j, "StaminaRechargeSeconds", s.StaminaRechargeSeconds);
        Read(j, "LastStaminaUpdateTime", s.LastStaminaUpdateTime);
    });
    ReadObject(root, "Inventory", [&](const json& j) {
        Inventory& inv = db.Inventory;
        ReadList(j, "CharactersList", inv.CharactersList, [](const json& e, CharacterInventoryEntry& out) {
            Read(e, "StringId", out.StringId);
            ReadObject(e, "Data", [&](const json& d) {
                Read(d, "Level", out.Data.Level);
                Read(d, "SkinId", out.Data.SkinId);
                Read(d, "Growth", out.Data.Growth);
            });
        });
        ReadList(j, "SkinsList", inv.SkinsList, [](const json& e, SkinInventoryEntry& out) {
            Read(e, "StringId", out.StringId);
            ReadObject(e, "Data", [&](const json& d) { Read(d, "Owned", out.Data.Owned); });
        });
        ReadList(j, "ItemsList", inv.ItemsList, [](const json& e, ItemInventoryEntry& out) {
            Read(e, "StringId", out.StringId);
            ReadObject(e, "Data", [&](const json& d) { Read(d, "Quantity", out.Data.Quantity); });
        });
        ReadList(j, "RelicsList", inv.RelicsList, [](const json& e, RelicInventoryEntry& out) {
            Read(e, "StringId", out.StringId);
            ReadObject(e, "Data", [&](const json& d) {
                Read(d, "Owned", out.Data.Owned);
                Read(d, "Level", out.Data.Level);
            });
        });
    });
    ReadObject(root, "Progress", [&](const json& j) {
        Progress& p = db.Progress;
        Read(j, "TutorialCompleted", p.TutorialCompleted);
        Read(j, "TermsAndPrivacyAgreed", p.TermsAndPrivacyAgreed);
        ReadObject(j, "Settings", [&](const json& s) {
            ReadVolume(s, "BgmVolume", p.Settings.BgmVolume);
            ReadVolume(s, "SfxVolume", p.Settings.SfxVolume);
            Read(s, "Language", p.Settings.Language);
            Read(s, "FirstLaunchTime", p.Settings.FirstLaunchTime);
            Read(s, "IsHoneymoonEnabled", p.Settings.IsHoneymoonEnabled);
        });
        Read(j, "OutGamePartyHeroStringIds", p.OutGamePartyHeroStringIds);
        Read(j, "OutGamePartyHeroLevels", p.OutGamePartyHeroLevels);
        ReadList(j, "HeroOwnedShardCountsList", p.HeroOwnedShardCountsList, [](const json& e, HeroOwnedShardEntry& out) {
            Read(e, "HeroStringId", out.HeroStringId);
            Read(e, "Count", out.Count);
        });
        ReadList(j, "RelicOwnedShardCountsList", p.RelicOwnedShardCountsList,
                 [](const json& e, RelicOwnedShardEntry& out) {
                     Read(e, "RelicStringId", out.RelicStringId);
                     Read(e, "Count", out.Count);
                 });
        Read(j, "DailyCoinGachaAdCount", p.DailyCoinGachaAdCount);
        Read(j, "LastCoinGachaResetTime", p.LastCoinGachaResetTime);
        Read(j, "DailyCoinFreeCount", p.DailyCoinFreeCount);
        Read(j, "LastCoinFreeResetTime", p.LastCoinFreeResetTime);
        Read(j, "DailyGemAdCount", p.DailyGemAdCount);
        Read(j, "LastGemAdResetTime", p.LastGemAdResetTime);
        Read(j, "DailyGemFreeCount", p.DailyGemFreeCount);
        Read(j, "LastGemFreeResetTime", p.LastGemFreeResetTime);
        Read(j, "DailyStaminaAdCount", p.DailyStaminaAdCount);
        Read(j, "LastStaminaResetTime", p.LastStaminaResetTime);
        Read(j, "DailyHeroGachaAdCount", p.DailyHeroGachaAdCount);
        Read(j, "LastHeroGachaResetTime", p.LastHeroGachaResetTime);
        Read(j, "DailyRelicGachaAdCount", p.DailyRelicGachaAdCount);
        Read(j, "LastRelicGachaResetTime", p.LastRelicGachaResetTime);
        ReadList(j, "DailyFastClearCountsList", p.DailyFastClearCountsList, [](const json& e, FastClearCountEntry& out) {
            Read(e, "StageId", out.StageId);
            Read(e, "Count", out.Count);
        });
        ReadList(j, "LastFastClearResetTimesList", p.LastFastClearResetTimesList,
                 [](const json& e, FastClearResetTimeEntry& out) {
                     Read(e, "StageId", out.StageId);
                     Read(e, "ResetTime", out.ResetTime);
                 });
        Read(j, "DailyEventCoinStageCount", p.DailyEventCoinStageCount);
        Read(j, "LastEventCoinStageResetTime", p.LastEventCoinStageResetTime);
        Read(j, "DailyEventCoreStageCount", p.DailyEventCoreStageCount);
        Read(j, "LastEventCoreStageResetTime", p.LastEventCoreStageResetTime);
        Read(j, "ClearedMainStages", p.ClearedMainStages);
        Read(j, "LastEnteredMainStageStringId", p.LastEnteredMainStageStringId);
    });
    ReadObject(root, "MailState", [&](const json& j) {
        Read(j, "ClaimedMailIds", db.MailState.ClaimedMailIds);
        Read(j, "ReadMailIds", db.MailState.ReadMailIds);
        Read(j, "LastSyncTime", db.MailState.LastSyncTime);
    });
    ReadObject(root, "QuestState", [&](const json& j) {
        QuestState& q = db.QuestState;
        ReadList(j, "QuestProgressList", q.QuestProgressList, [](const json& e, QuestProgressEntry& out) {
            Read(e, "QuestId", out.QuestId);
            Read(e, "Progress", out.Progress);
        });
        Read(j, "CompletedQuestIds", q.CompletedQuestIds);
        Read(j, "ClaimedRewardIds", q.ClaimedRewardIds);
        ReadList(j, "ClaimedQuestCountList", q.ClaimedQuestCountList, [](const json& e, QuestClaimedCountEntry& out) {
            Read(e, "QuestType", out.QuestType);
            Read(e, "Count", out.Count);
        });
        Read(j, "LastDailyResetTime", q.LastDailyResetTime);
        Read(j, "LastWeeklyResetTime", q.LastWeeklyResetTime);
    });
    ReadObject(root, "Ranking", [&](const json& j) {
        Ranking& r = db.Ranking;
        Read(j, "Score", r.Score);
        Read(j, "Timestamp", r.Timestamp);
        ReadList(j, "TopRanks", r.TopRanks, [](const json& e, DRUV::Ranking::RankEntry& out) { ReadRankEntry(e, out); });
        ReadObject(j, "CurrentUserRank", [&](const json& u) {
            Read(u, "Rank", r.CurrentUserRank.Rank);
            ReadObject(u, "Entry", [&](const json& e) { ReadRankEntry(e, r.CurrentUserRank.Entry); });
        });
        Read(j, "LastCacheTimeUnix", r.LastCacheTimeUnix);
        Read(j, "TopRankCount", r.TopRankCount);
        Read(j, "IsRankingEnabled", r.IsRankingEnabled);
    });
    ReadCloudSync(root, db.CloudSync);
}

}  // namespace Tavek_Data
