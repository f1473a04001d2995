/*
 * Gives the game one cached GameDatabase and the operations that read or change it. Load fills the
 * cache from the save file, an older preferences copy or fresh data, in that order, then binds an
 * account that signed in before. A typical operation fetches the data through Load, checks
 * everything that could refuse it, changes the object in memory and hands it to Save. Save records
 * pending cloud fields, writes the file, may start an upload and raises OnDataSaved; currency
 * events follow after that. The cache, the uid waiting for a load and a reused id buffer are
 * function-local statics.
 */
#include "game/player/GameDatabaseHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/core/StringUtil.h"
#include "engine/platform/Prefs.h"
#include "game/data/BaseTextFont.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/QuestTable.h"
#include "game/data/StageData.h"
#include "game/data/Utility.h"
#include "game/data/catalogs/hero/HeroSoulLevelUpgradeCatalog.h"
#include "game/data/catalogs/hero/HeroUnlockCatalog.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"
#include "game/player/ProfileIconUtil.h"
#include "game/player/CloudSyncLedger.h"
#include "game/player/GameDatabaseJson.h"
#include "game/player/ICloudUploadSink.h"
#include "game/player/SaveSystem.h"

namespace Tavek_Data {
namespace {

using DRUV_SaveSystem::Runtime::Core::ICloudUploadSink;
using DRUV_SaveSystem::Runtime::Core::SaveSystem;
using DRUV_table::Data::HeroData;

// Handed out as a shared pointer, so holders elsewhere keep the same object. An account switch
// therefore edits it in place, while ResetGameProgressData puts a new one here and leaves old
// holders with the old one.
std::shared_ptr<GameDatabase>& Cached() {
    static std::shared_ptr<GameDatabase> db;
    return db;
}

// The account signed in before the data was loaded: bound at the load.
std::string& BindAtLoad() {
    static std::string uid;
    return uid;
}

// Binds the freshly loaded data to the account signed in meanwhile.
void ApplyBindAtLoad(const std::shared_ptr<GameDatabase>& db) {
    // The slot is emptied before the bind, so one remembered uid is bound by one load and not
    // again by a later one.
    std::string uid = std::exchange(BindAtLoad(), std::string());
    if (!db || uid.empty()) return;
    if (CloudSyncLedger::Bind(*db, uid) != AccountBinding::Unchanged) GameDatabaseHelper::Save(db, false, false);
}

// The one reused list of starter hero ids.
std::vector<std::string>& StarterIdBuffer() {
    static std::vector<std::string> buffer = [] {
        std::vector<std::string> v;
        v.reserve(16);
        return v;
    }();
    // Users refill the list before reading it. A reference kept across another call that fills it
    // would see its content change.
    return buffer;
}

// The legacy copy in the preferences store: a database, none (JSON null), or a parse error.
std::shared_ptr<GameDatabase> ParseLegacy(const std::string& text) {
    // Parsed here only to tell JSON null from a database; SaveSystem then parses the text itself.
    // A parse error leaves as an exception that Load catches.
    const nlohmann::json root = nlohmann::json::parse(text);
    if (root.is_null()) return nullptr;
    return SaveSystem::Parse(text);
}

}  // namespace

void GameDatabaseHelper::InvokeCurrencyChanged(ResourceType type, int32_t newValue) {
    OnCurrencyChanged.Invoke(type, newValue);
}

std::shared_ptr<GameDatabase> GameDatabaseHelper::Load() {
    // Later calls return here, so file, migration and binding are dealt with once per cached
    // database.
    if (Cached()) return Cached();

    auto result = SaveSystem::Load();
    if (result.failed) {
        engine::Log::Error("[GameDatabaseHelper] Load failed: " + result.error);
        // The cache stays empty, so the next call tries the file again, and no fresh data takes
        // the place of a save that could not be read. Operations treat this null as nothing to do.
        return nullptr;
    }
    if (result.db) {
        // Cached before the steps below, so a nested Load gets this instance and does not read the
        // file again.
        Cached() = result.db;
        // Has to come before the migration, which looks heroes up in the maps this step prepares.
        SynchronizeDatabase(*result.db);
        // What the load itself changes (migrations) is no change of the player's.
        MigrateGameData(result.db);
        CloudSyncLedger::Rebase(*result.db);
        // Binding comes last, so that a switch sets aside values that are already migrated and
        // measured against a snapshot.
        ApplyBindAtLoad(result.db);
        return result.db;
    }

    if (engine::Prefs::HasKey(SaveKey)) {
        try {
            auto legacy = ParseLegacy(engine::Prefs::GetString(SaveKey));
            if (legacy) {
                Cached() = legacy;
                SynchronizeDatabase(*legacy);
                MigrateGameData(legacy);
                CloudSyncLedger::Rebase(*legacy);
                SaveSystem::Save(legacy.get());
                engine::Prefs::DeleteKey(SaveKey);
                engine::Prefs::Save();
                ApplyBindAtLoad(legacy);
                return legacy;
            }
            // A stored JSON null holds no player data: the key goes, and fresh data is made below.
            engine::Prefs::DeleteKey(SaveKey);
            engine::Prefs::Save();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[GameDatabaseHelper] Legacy migration failed: ") + e.what());
        }
    }

    // Fresh data stays in memory until the first Save, unless a remembered account is bound right
    // below, which writes it.
    Cached() = InitializeDatabase();
    if (Cached()) CloudSyncLedger::Rebase(*Cached());
    ApplyBindAtLoad(Cached());
    return Cached();
}

// Before the data is loaded the uid is only remembered: the answer is Unchanged even if the later
// load switches accounts, and a second call replaces the first uid.
AccountBinding GameDatabaseHelper::BindAccount(const std::string& uid) {
    if (uid.empty()) return AccountBinding::Unchanged;
    const auto& db = Cached();
    if (!db) {
        BindAtLoad() = uid;
        return AccountBinding::Unchanged;
    }
    // Copied out before Bind, which edits this same object; the comparison after the save needs
    // the old numbers.
    const int32_t coin = db->Currency.Coin, gem = db->Currency.Gem, stamina = db->Currency.Stamina;
    const AccountBinding binding = CloudSyncLedger::Bind(*db, uid);
    if (binding == AccountBinding::Unchanged) return binding;
    if (binding == AccountBinding::Switched) {
        // The other account's data must not come back as a backup of this one's.
        SaveSystem::DiscardBackup();
        engine::Log::Info("[GameDatabaseHelper] 다른 계정으로 전환: 로컬 데이터를 비우고 클라우드 복원을 기다립니다.");
    }
    // No upload is asked for, because after a switch the data still waits for the account's copy.
    Save(db, false, false);
    // Only a switch replaces balances; a first binding keeps them, so it has nothing to announce.
    if (binding == AccountBinding::Switched) {
        if (db->Currency.Coin != coin) InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
        if (db->Currency.Gem != gem) InvokeCurrencyChanged(ResourceType::Gem, db->Currency.Gem);
        if (db->Currency.Stamina != stamina) InvokeCurrencyChanged(ResourceType::Stamina, db->Currency.Stamina);
    }
    return binding;
}

// Looks at the cache without loading. An empty string means that no data is loaded yet or that it
// belongs to no account.
std::string GameDatabaseHelper::BoundAccount() { return Cached() ? Cached()->CloudSync.Uid : std::string(); }

bool GameDatabaseHelper::IsAwaitingAccountRestore() { return Cached() && Cached()->CloudSync.AwaitingRestore; }

bool GameDatabaseHelper::HasUnconfirmedChanges() {
    const auto& db = Cached();
    // HasUnconfirmed covers fields and grants only, so open mail claims are added here. Before the
    // first load the answer is false.
    return db && (db->CloudSync.HasUnconfirmed() || !db->CloudSync.PendingClaims.empty());
}

// `db` becomes the cached instance even when another one was cached. A failed write is logged and
// does not stop the upload or OnDataSaved, since the change still stands in memory.
void GameDatabaseHelper::Save(const std::shared_ptr<GameDatabase>& db, bool syncToCloud, bool forceFullUpload) {
    if (!db) return;
    Cached() = db;
    // The cloud fields this change touched are recorded as pending in the same write.
    CloudSyncLedger::NoteSave(*db);
    if (!SaveSystem::Save(db.get()))
        engine::Log::Error("[GameDatabaseHelper] The change is kept in memory and written by the next save.");
    // Starts after the write, so the pending marks are handed to the file before anything is sent.
    if (syncToCloud) SyncToCloudAsync(db, forceFullUpload);
    OnDataSaved.Invoke();
}

void GameDatabaseHelper::SyncToCloudAsync(const std::shared_ptr<GameDatabase>& db, bool forceFullUpload) {
    if (!db) return;
    // With no sink registered nothing is sent; the fields stay pending and can go with a later
    // upload.
    if (auto sink = ICloudUploadSink::Instance()) sink->StartUpload(db, forceFullUpload);
}

void GameDatabaseHelper::ResetGameProgressData() {
    try {
        // Built before the old data is touched, so an exception here leaves the current database
        // in place.
        auto fresh = InitializeDatabase();
        // Unconfirmed changes of the account signed out of stay on the device for it.
        if (const auto& old = Cached()) {
            // Moves the unconfirmed changes into Held of the old object, from where only that list
            // is copied over. The fresh data names no account until the next sign-in binds it.
            CloudSyncLedger::HoldPending(*old);
            fresh->CloudSync.Held = old->CloudSync.Held;
        }
        Cached() = fresh;
        // The signed-out player's data must not come back as a backup of the fresh file.
        SaveSystem::DiscardBackup();
        Save(Cached(), false, false);
        engine::Log::Info("[GameDatabaseHelper] Local data fully reset.");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameDatabaseHelper] Reset failed: ") + e.what());
    }
}

void GameDatabaseHelper::SynchronizeDatabase(GameDatabase& db) {
    db.Inventory.OnAfterDeserialize();
    db.Progress.OnAfterDeserialize();
    db.QuestState.OnAfterDeserialize();
}

void GameDatabaseHelper::EnsurePartyStorage(Progress& progress) { progress.EnsureOutGamePartySlotArrays(); }

bool GameDatabaseHelper::HasAnyStarterHeroUnlocked(const GameDatabase& db) {
    std::vector<std::string>& starters = StarterIdBuffer();
    BuildStarterHeroStringIdsSorted(starters);
    for (const std::string& id : starters) {
        if (db.Inventory.Characters.Contains(id)) return true;
    }
    return false;
}

// True only when no starter hero is unlocked and no party slot is filled. One equipped hero of any
// kind is enough to stop the migration, so an existing party is not overwritten.
bool GameDatabaseHelper::NeedsStarterHeroMigration(const GameDatabase* db) {
    if (!db) return false;
    if (HasAnyStarterHeroUnlocked(*db)) return false;
    const auto& ids = db->Progress.OutGamePartyHeroStringIds;
    // Bounded by both counts, because this runs before EnsurePartyStorage and a loaded list may be
    // shorter than the slots.
    for (int slot = 0; slot < OutGamePartySlotCount && slot < static_cast<int>(ids.size()); ++slot) {
        if (!engine::StringUtil::IsNullOrWhiteSpace(ids[slot])) return false;
    }
    return true;
}

// Replaces the whole party. With two starters and three slots, slots 0 and 1 get a hero at level 1
// and slot 2 becomes blank at level 0. It only marks the data dirty; saving is up to the caller.
void GameDatabaseHelper::ApplyStarterOutGameHeroAndUnlocks(GameDatabase& db) {
    Progress& progress = db.Progress;
    EnsurePartyStorage(progress);
    std::vector<std::string>& starters = StarterIdBuffer();
    BuildStarterHeroStringIdsSorted(starters);
    const int n = std::min<int>(static_cast<int>(starters.size()), OutGamePartySlotCount);
    for (int slot = 0; slot < OutGamePartySlotCount; ++slot) {
        if (slot < n) {
            progress.OutGamePartyHeroStringIds[slot] = starters[slot];
            progress.OutGamePartyHeroLevels[slot] = 1;
            // Unlocking goes with the slot, so starters beyond the number of slots are not
            // unlocked here.
            db.Inventory.RegisterCharacterOrUnitUnlocked(starters[slot], 1);
        } else {
            progress.OutGamePartyHeroStringIds[slot] = "";
            progress.OutGamePartyHeroLevels[slot] = 0;
        }
    }
    db.MarkDirty();
}

void GameDatabaseHelper::MigrateGameData(const std::shared_ptr<GameDatabase>& db) {
    if (!NeedsStarterHeroMigration(db.get())) return;
    ApplyStarterOutGameHeroAndUnlocks(*db);
    // Runs during Load before a snapshot exists, so NoteSave marks nothing pending and the starter
    // heroes do not count as a change.
    Save(db, false, false);
}

// Neither caches nor saves its result, so CloudSyncLedger::Bind can also use it as a plain source
// of starting values.
std::shared_ptr<GameDatabase> GameDatabaseHelper::InitializeDatabase() {
    auto db = std::make_shared<GameDatabase>();
    SynchronizeDatabase(*db);
    ApplyStarterOutGameHeroAndUnlocks(*db);
    return db;
}

// Null sorts before any row. The ids are compared and not subtracted, so far-apart values cannot
// overflow.
int32_t GameDatabaseHelper::CompareHeroDataByIdForUnlock(const HeroData* a, const HeroData* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

void GameDatabaseHelper::BuildStarterHeroStringIdsSorted(std::vector<std::string>& out) {
    out.clear();
    if (Game::GameDataManager* manager = Game::GameDataManager::Instance()) {
        // `rows` has to stay in scope until the ids are copied out, since the list below holds raw
        // pointers to its rows.
        auto rows = manager->GetAllData<HeroData>();
        std::vector<const HeroData*> starters;
        for (const auto& row : rows) {
            // A hero with an unlock cost of 0 or less is a starter; TryUnlockHeroWithCoin refuses
            // to sell the same heroes.
            if (row && !engine::StringUtil::IsNullOrWhiteSpace(row->StringId) && row->UnlockHeroCost <= 0) starters.push_back(row.get());
        }
        // Stable, so rows with equal ids keep their table order and the party comes out the same
        // each time.
        std::stable_sort(starters.begin(), starters.end(), [](const HeroData* a, const HeroData* b) {
            return CompareHeroDataByIdForUnlock(a, b) < 0;
        });
        for (const HeroData* hero : starters) out.push_back(engine::StringUtil::Trim(hero->StringId));
    }
    // Used when the tables are not there as well as when no row qualifies, so a new party does not
    // depend on loaded tables.
    if (out.empty()) Game::Catalogs::Hero::HeroUnlockCatalog::AddFallbackStarterHeroStringIds(&out);
}

void ForgetUploadQueue();  // GameDatabaseHelperCloud.cpp

// Saves nothing: changes not yet written are lost, and the next Load reads the file again. The
// upload queue, the remembered uid and the retry timer go too, so nothing left from the old data
// acts on the new.
void GameDatabaseHelper::DropCachedDatabase() {
    Cached().reset();
    ForgetUploadQueue();
    BindAtLoad().clear();
    CloudSyncLedger::Reset();
}

// Compares identity, not content. Null is tested first because an empty cache holds null as well
// and would match.
bool GameDatabaseHelper::IsCachedDatabase(const GameDatabase* db) { return db && Cached().get() == db; }

}  // namespace Tavek_Data

// ======================================================================================
// Operations by theme. Each begins with Load and, when it changes something, ends with Save.
// ======================================================================================

namespace Tavek_Data {
namespace {

using engine::Numeric;
using engine::StringUtil;
using DRUV_table::Data::QuestTable;
using RelicRow = DRUV_table::Data::RelicData;
using DRUV_table::Data::RowPtr;
using DRUV_table::Data::StageData;

int64_t Now() { return DRUV_System::Utility::GetCurrentUnixTime(); }

// Profile and statistics changes stamp this too, so LastLoginAt is the time of the latest such
// change and not only of a sign-in.
void StampLogin(GameDatabase& db) { db.User.LastLoginAt = Now(); }
// UpdateStaminaRecovery counts from this time, so each stamp starts the wait for the next point
// again.
void StampStamina(GameDatabase& db) { db.StaminaData.LastStaminaUpdateTime = Now(); }

// Three ways to save: the file alone, the file and the changed fields, or the file and a forced
// full upload. A local save still marks changed cloud fields as pending, so a later upload can
// carry them.
void SaveLocal(const std::shared_ptr<GameDatabase>& db) { GameDatabaseHelper::Save(db, false, false); }
void SaveChangedFields(const std::shared_ptr<GameDatabase>& db) { GameDatabaseHelper::Save(db, true, false); }
void SaveWholeDocument(const std::shared_ptr<GameDatabase>& db) { GameDatabaseHelper::Save(db, true, true); }

// (level + 1) x 20 when level + 1 > 1, else 0; computed wide and saturated.
int32_t ExpToLeave(int32_t level) {
    // Leaving level 1 costs 2 x 20 = 40 and leaving level 5 costs 120. The sum is made in 64 bits,
    // so the highest int32 level does not wrap.
    const int64_t next = static_cast<int64_t>(level) + 1;
    return next > 1 ? Numeric::ClampToInt32(next * 20) : 0;
}

}  // namespace

// ---- coin and gem ----

int32_t GameDatabaseHelper::GetCoin() {
    auto db = Load();
    return db ? db->Currency.Coin : 0;
}

int32_t GameDatabaseHelper::GetGem() {
    auto db = Load();
    return db ? db->Currency.Gem : 0;
}

void GameDatabaseHelper::AddCoin(int32_t amount) {
    auto db = Load();
    if (!db) return;
    // Saturates, so a sum beyond the int32 range stops at its end and does not wrap to the other
    // sign.
    db->Currency.Coin = Numeric::SaturatingAdd(db->Currency.Coin, amount);
    db->MarkDirty();
    SaveChangedFields(db);
    // Raised after the save, so a listener that reads the balance or saves again works on finished
    // data.
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
}

void GameDatabaseHelper::AddGem(int32_t amount) {
    auto db = Load();
    if (!db) return;
    db->Currency.Gem = Numeric::SaturatingAdd(db->Currency.Gem, amount);
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Gem, db->Currency.Gem);
}

void GameDatabaseHelper::GrantCurrencies(const std::vector<std::pair<ResourceType, int32_t>>& grants,
                                         const std::function<void(GameDatabase&)>& sameSave, bool upload) {
    auto db = Load();
    if (!db) return;
    bool coin = false, gem = false, stamina = false;
    // Grants of one kind add up before a single save and a single event: coin 10 and coin 20 raise
    // the balance by 30 and announce only the total.
    for (const auto& [type, amount] : grants) {
        // Negative amounts are skipped. An amount of 0 passes, so it still sets its flag and leads
        // to an event.
        if (amount < 0) continue;
        if (type == ResourceType::Coin) {
            db->Currency.Coin = Numeric::SaturatingAdd(db->Currency.Coin, amount);
            coin = true;
        } else if (type == ResourceType::Gem) {
            db->Currency.Gem = Numeric::SaturatingAdd(db->Currency.Gem, amount);
            gem = true;
        } else if (type == ResourceType::Stamina) {
            db->Currency.Stamina = Numeric::SaturatingAdd(db->Currency.Stamina, amount);
            stamina = true;
        }
    }
    if (stamina) StampStamina(*db);
    if (coin) db->MarkDirty();
    // Runs before the write, so what the caller records with the grant lands in the same file and
    // the two cannot be separated by a crash.
    if (sameSave) sameSave(*db);
    // Saves even when no grant applied, since the callback may have changed something. Stamina
    // alone starts no upload unless `upload` asks for it.
    Save(db, coin || gem || upload, false);
    if (coin) InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    if (gem) InvokeCurrencyChanged(ResourceType::Gem, db->Currency.Gem);
    if (stamina) InvokeCurrencyChanged(ResourceType::Stamina, db->Currency.Stamina);
}

void GameDatabaseHelper::SetCoin(int32_t amount) {
    auto db = Load();
    if (!db) return;
    db->Currency.Coin = std::max(0, amount);
    db->MarkDirty();
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
}

void GameDatabaseHelper::ResetCoin() {
    auto db = Load();
    if (!db) return;
    db->Currency.Coin = 0;
    // Starts no upload, unlike SetCoin(0), which ends at the same balance.
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Coin, 0);
}

void GameDatabaseHelper::ResetGem() {
    auto db = Load();
    if (!db) return;
    db->Currency.Gem = 0;
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Gem, 0);
}

// ---- stamina ----

void GameDatabaseHelper::AddStamina(int32_t amount) {
    auto db = Load();
    if (!db) return;
    // Not limited by MaxStamina, so granted points can lift the balance above it;
    // UpdateStaminaRecovery leaves such a surplus as it is.
    db->Currency.Stamina = Numeric::SaturatingAdd(db->Currency.Stamina, amount);
    StampStamina(*db);
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Stamina, db->Currency.Stamina);
}

void GameDatabaseHelper::AddStaminaWithMaxLimit(int32_t amount) {
    auto db = Load();
    if (!db) return;
    // The limit applies to the result and not to the gain: 28 plus 5 with a maximum of 30 gives
    // 30.
    db->Currency.Stamina =
        std::min(Numeric::SaturatingAdd(db->Currency.Stamina, amount), db->StaminaData.MaxStamina);
    StampStamina(*db);
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Stamina, db->Currency.Stamina);
}

bool GameDatabaseHelper::ConsumeStamina(int32_t amount) {
    auto db = Load();
    if (!db) return false;
    // Brings the balance up to date first, so points recovered since the last call can pay for
    // this one. It works on the same cached object, so `db` sees the new value.
    UpdateStaminaRecovery();
    if (db->Currency.Stamina < amount) return false;
    db->Currency.Stamina = Numeric::SaturatingSub(db->Currency.Stamina, amount);
    StampStamina(*db);
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Stamina, db->Currency.Stamina);
    return true;
}

void GameDatabaseHelper::UpdateStaminaRecovery() {
    auto db = Load();
    if (!db) return;
    Currency& currency = db->Currency;
    const StaminaData& stamina = db->StaminaData;
    // At or above the maximum only the time moves on. Otherwise the hours spent full would count
    // as waiting time and refill stamina as soon as some is spent.
    if (currency.Stamina >= stamina.MaxStamina) {
        StampStamina(*db);
        SaveLocal(db);
        return;
    }
    const auto recovery = DRUV_System::Utility::CalculateStaminaRecovery(
        currency.Stamina, stamina.MaxStamina, stamina.LastStaminaUpdateTime, stamina.StaminaRechargeSeconds);
    const int32_t recovered = std::min(recovery.stamina, stamina.MaxStamina);
    // Leaves the time alone when no point was gained. Stamping here would restart the wait at
    // every call, and frequent calls would keep stamina from ever recovering.
    if (recovered == currency.Stamina) return;
    currency.Stamina = recovered;
    StampStamina(*db);
    SaveLocal(db);
    InvokeCurrencyChanged(ResourceType::Stamina, recovered);
}

GameDatabaseHelper::StaminaInfo GameDatabaseHelper::GetStaminaInfo() {
    auto db = Load();
    if (!db) return {};
    UpdateStaminaRecovery();
    // Calculated again after the update, from the time it may just have stamped, to get the
    // seconds left to the next point.
    const auto recovery = DRUV_System::Utility::CalculateStaminaRecovery(
        db->Currency.Stamina, db->StaminaData.MaxStamina, db->StaminaData.LastStaminaUpdateTime,
        db->StaminaData.StaminaRechargeSeconds);
    return {recovery.stamina, db->StaminaData.MaxStamina, recovery.secondsToNext};
}

int32_t GameDatabaseHelper::GetStamina() {
    auto db = Load();
    if (!db) return 0;
    UpdateStaminaRecovery();
    return db->Currency.Stamina;
}

void GameDatabaseHelper::ResetStamina() {
    auto db = Load();
    if (!db) return;
    db->Currency.Stamina = 0;
    StampStamina(*db);
    SaveLocal(db);
}

// ---- flags ----

bool GameDatabaseHelper::IsTutorialCompleted() {
    auto db = Load();
    return db && db->Progress.TutorialCompleted;
}

void GameDatabaseHelper::SetTutorialCompleted(bool completed) {
    auto db = Load();
    if (!db) return;
    db->Progress.TutorialCompleted = completed;
    // Asks for a full upload where the other operations here send only the changed fields.
    SaveWholeDocument(db);
}

bool GameDatabaseHelper::GetTermsAndPrivacyAgreed() {
    auto db = Load();
    return db && db->Progress.TermsAndPrivacyAgreed;
}

void GameDatabaseHelper::SetTermsAndPrivacyAgreed(bool agreed) {
    auto db = Load();
    if (!db) return;
    db->Progress.TermsAndPrivacyAgreed = agreed;
    SaveLocal(db);
}

bool GameDatabaseHelper::GetHasReviewed() {
    auto db = Load();
    return db && db->User.HasReviewed;
}

void GameDatabaseHelper::SetHasReviewed(bool value) {
    auto db = Load();
    if (!db) return;
    db->User.HasReviewed = value;
    db->MarkDirty();
    SaveLocal(db);
}

// ---- profile, level and statistics ----

std::string GameDatabaseHelper::GetNickname() {
    auto db = Load();
    // No data, no name and an empty name all read as "Player", so callers always have something to
    // show.
    if (!db || !db->User.Nickname || db->User.Nickname->empty()) return "Player";
    return *db->User.Nickname;
}

void GameDatabaseHelper::SetNickname(const std::string& nickname) {
    auto db = Load();
    if (!db) return;
    db->User.Nickname = nickname;
    StampLogin(*db);
    SaveChangedFields(db);
}

std::string GameDatabaseHelper::GetProfileIcon() {
    auto db = Load();
    // Resolved on reading as well as in SetProfileIcon, so a value that reached the save another
    // way passes the same rule.
    return DRUV::Profile::ProfileIconUtil::ResolveHeroStringId(db ? db->User.ProfileIcon : std::string());
}

void GameDatabaseHelper::SetProfileIcon(const std::string& iconId) {
    auto db = Load();
    if (!db) return;
    db->User.ProfileIcon = DRUV::Profile::ProfileIconUtil::ResolveHeroStringId(iconId);
    StampLogin(*db);
    SaveChangedFields(db);
}

void GameDatabaseHelper::SetPlatform(const std::string& platform) {
    auto db = Load();
    if (!db) return;
    db->User.Platform = platform;
    StampLogin(*db);
    SaveChangedFields(db);
}

// A stored level below 1 (a new account's cloud document holds 0) is level 1: leaving it costs
// nothing more than reaching 1, so the screens show it as 1 with level 1's experience to go.
int32_t GameDatabaseHelper::GetUserLevel() {
    auto db = Load();
    return db ? std::max(1, db->User.UserLevel) : 1;
}

void GameDatabaseHelper::SetUserLevel(int32_t level) {
    auto db = Load();
    if (!db) return;
    db->User.UserLevel = std::max(1, level);
    StampLogin(*db);
    SaveChangedFields(db);
}

void GameDatabaseHelper::IncrementUserLevel(int32_t amount) {
    auto db = Load();
    if (!db) return;
    db->User.UserLevel = Numeric::SaturatingAdd(db->User.UserLevel, amount);
    StampLogin(*db);
    SaveChangedFields(db);
}

int32_t GameDatabaseHelper::GetCurrentExp() {
    auto db = Load();
    return db ? db->User.CurrentExp : 0;
}

int32_t GameDatabaseHelper::GetRequiredExpForLevel(int32_t level) {
    // The cost of reaching `level` from the one below: level 2 needs 40, the same as
    // ExpToLeave(1). Level 1 and lower need nothing.
    return level < 2 ? 0 : Numeric::ClampToInt32(static_cast<int64_t>(level) * 20);
}

int32_t GameDatabaseHelper::GetRequiredExpForNextLevel() { return ExpToLeave(GetUserLevel()); }

void GameDatabaseHelper::AddExp(int32_t amount) {
    if (amount <= 0) return;
    auto db = Load();
    if (!db) return;
    User& user = db->User;
    user.CurrentExp = Numeric::SaturatingAdd(user.CurrentExp, amount);
    StampLogin(*db);
    // Levels of 0 or less cost nothing to leave: one step each up to level 1.
    if (user.UserLevel < 1) user.UserLevel = 1;
    // From level 1 with no experience, adding 110 pays 40 for level 2 and 60 for level 3, leaving
    // 10 of the 80 needed next. Each round costs at least 40, so the loop ends.
    for (;;) {
        const int32_t need = ExpToLeave(user.UserLevel);
        if (user.CurrentExp < need) break;
        // Experience beyond this point stays in CurrentExp, since one more step would overflow the
        // level.
        if (user.UserLevel == std::numeric_limits<int32_t>::max()) break;  // no level above
        user.UserLevel += 1;
        user.CurrentExp -= need;
    }
    SaveLocal(db);
}

void GameDatabaseHelper::AddPlayTime(int64_t seconds) {
    auto db = Load();
    if (!db) return;
    int64_t sum = 0;
    // The builtin reports overflow without wrapping into undefined behaviour. A positive `seconds`
    // can only overflow upward and a negative one only downward, so its sign picks the end to stop
    // at.
    if (__builtin_add_overflow(db->User.TotalPlayTimeSeconds, seconds, &sum))
        sum = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    db->User.TotalPlayTimeSeconds = sum;
    StampLogin(*db);
    SaveLocal(db);
}

int64_t GameDatabaseHelper::GetTotalPlayTime() {
    auto db = Load();
    return db ? db->User.TotalPlayTimeSeconds : 0;
}

void GameDatabaseHelper::IncrementPlayCount() {
    auto db = Load();
    if (!db) return;
    db->User.TotalPlayCount = Numeric::SaturatingAdd(db->User.TotalPlayCount, 1);
    StampLogin(*db);
    SaveLocal(db);
}

int32_t GameDatabaseHelper::GetTotalPlayCount() {
    auto db = Load();
    return db ? db->User.TotalPlayCount : 0;
}

void GameDatabaseHelper::IncrementClearCount() {
    auto db = Load();
    if (!db) return;
    // A negative stored count is taken as 0 first, so the result is at least 1. GetTotalClearCount
    // reads it with the same floor.
    db->User.TotalClearCount = Numeric::SaturatingAdd(std::max(0, db->User.TotalClearCount), 1);
    StampLogin(*db);
    db->MarkDirty();
    SaveChangedFields(db);
}

int32_t GameDatabaseHelper::GetTotalClearCount() {
    auto db = Load();
    return db ? std::max(0, db->User.TotalClearCount) : 0;
}

void GameDatabaseHelper::AddTotalKilledEnemies(int32_t count) {
    // Zero and negative counts return before the load, so a battle without kills costs no write
    // and no upload.
    if (count <= 0) return;
    auto db = Load();
    if (!db) return;
    db->User.TotalKilledEnemies = Numeric::SaturatingAdd(std::max(0, db->User.TotalKilledEnemies), count);
    StampLogin(*db);
    db->MarkDirty();
    SaveChangedFields(db);
}

int32_t GameDatabaseHelper::GetTotalKilledEnemies() {
    auto db = Load();
    return db ? std::max(0, db->User.TotalKilledEnemies) : 0;
}

// ---- ranking cache ----

Ranking* GameDatabaseHelper::GetRankingData() {
    auto db = Load();
    // Points into the cached database, so it must not be kept across a reset or
    // DropCachedDatabase. Changes made through it reach the file only with a later save, such as
    // SaveRankingData.
    return db ? &db->Ranking : nullptr;
}

void GameDatabaseHelper::SaveRankingData(const Ranking& ranking) {
    auto db = Load();
    if (!db) return;
    // The caller may pass the cached object itself, as SetLastCacheTime does; then there is
    // nothing to copy and only the write remains.
    if (&db->Ranking != &ranking) db->Ranking = ranking;
    SaveLocal(db);
}

void GameDatabaseHelper::SaveTopRanks(std::vector<DRUV::Ranking::RankEntry> topRanks) {
    auto db = Load();
    if (!db) return;
    db->Ranking.TopRanks = std::move(topRanks);
    // Stamped with the list in one save, so the stored ranks and their age belong together.
    db->Ranking.SetLastCacheTime(Now());
    SaveLocal(db);
}

std::vector<DRUV::Ranking::RankEntry> GameDatabaseHelper::GetTopRanks() {
    auto db = Load();
    return db ? db->Ranking.TopRanks : std::vector<DRUV::Ranking::RankEntry>{};
}

void GameDatabaseHelper::SaveCurrentUserRank(const DRUV::Ranking::UserRank& userRank) {
    auto db = Load();
    if (!db) return;
    // Does not stamp the cache time, so a new own rank does not make an old top list look fresh.
    db->Ranking.CurrentUserRank = userRank;
    SaveLocal(db);
}

DRUV::Ranking::UserRank GameDatabaseHelper::GetCurrentUserRank() {
    auto db = Load();
    return db ? db->Ranking.CurrentUserRank : DRUV::Ranking::UserRank{};
}

bool GameDatabaseHelper::IsRankingCacheExpired() {
    try {
        auto db = Load();
        // Thrown to reach the handler below, so missing data is logged and answered like any other
        // failure: as expired, which leads to a refresh.
        if (!db) throw std::runtime_error("no player data");
        return db->Ranking.IsCacheExpired();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameDatabaseHelper] Ranking cache check failed: ") + e.what());
        return true;
    }
}

void GameDatabaseHelper::SetLastCacheTime(int64_t utcUnixSeconds) {
    auto db = Load();
    if (!db) return;
    db->Ranking.SetLastCacheTime(utcUnixSeconds);
    SaveRankingData(db->Ranking);
}

std::optional<int64_t> GameDatabaseHelper::GetLastCacheTime() {
    auto db = Load();
    return db ? db->Ranking.GetLastCacheTime() : std::nullopt;
}

std::chrono::seconds GameDatabaseHelper::GetRankingRemainingTime() {
    const int64_t left = DRUV_System::Utility::GetNextMidnightUtc() - DRUV_System::Utility::GetCurrentUnixTime();
    // The two times are read one after the other, so midnight can pass between them; the floor
    // keeps that from giving a negative duration.
    return std::chrono::seconds(left > 0 ? left : 0);
}

void GameDatabaseHelper::SetRankingEnabled(bool enabled) {
    auto db = Load();
    if (!db) return;
    db->Ranking.IsRankingEnabled = enabled;
    SaveLocal(db);
}

bool GameDatabaseHelper::IsRankingEnabled() {
    auto db = Load();
    return db && db->Ranking.IsRankingEnabled;
}

void GameDatabaseHelper::ResetRankingData() {
    auto db = Load();
    if (!db) return;
    db->Ranking = Ranking{};
    SaveLocal(db);
}

DRUV::Ranking::RankEntry GameDatabaseHelper::CreateRankingDataForCurrentUser() {
    auto db = Load();
    // Taken from the User section and not from CloudSync.Uid. Without data or uid the entry
    // carries "user_default", and the getters below supply their own defaults.
    std::string uid = db && db->User.Uid ? *db->User.Uid : std::string("user_default");
    return DRUV::Ranking::RankEntry(-1, std::move(uid), GetNickname(), GetProfileIcon(), GetTotalClearCount());
}

}  // namespace Tavek_Data

namespace Tavek_Data {
namespace {

// A missing id and a negative count both read as 0, so callers can compare with a cost directly.
int32_t CountAtLeastZero(const OrderedStringMap<int32_t>& map, const std::string& id) {
    const int32_t* count = map.Find(id);
    return count && *count > 0 ? *count : 0;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Trimmed id, or empty for a blank one.
std::string TrimmedOrEmpty(const std::string& id) {
    return StringUtil::IsNullOrWhiteSpace(id) ? std::string() : StringUtil::Trim(id);
}

void AddShards(OrderedStringMap<int32_t>& map, const std::string& id, int32_t amount) {
    int32_t& count = map[id];
    count = Numeric::SaturatingAdd(count, amount);
}

// Takes the shards and coin of the relic tier `row` when the player has both; otherwise says
// which is short and takes nothing.
GameDatabaseHelper::TryRelicPurchaseOrUpgradeResult PayRelicTierCost(GameDatabase& db, const std::string& id,
                                                                      const RelicRow& row) {
    using R = GameDatabaseHelper::TryRelicPurchaseOrUpgradeResult;
    // Negative costs in the table count as 0, so a row cannot hand out coin or shards.
    const int32_t fragments = std::max(0, row.FragmentCost);
    const int32_t coin = std::max(0, row.UpgradeCost);
    // Both checks come before either deduction. When shards and coin are both short, the shards
    // are reported.
    if (CountAtLeastZero(db.Progress.RelicOwnedShardCounts, id) < fragments) return R::InsufficientShards;
    if (db.Currency.Coin < coin) return R::InsufficientCoin;
    db.Currency.Coin = std::max(0, Numeric::SaturatingSub(db.Currency.Coin, coin));
    // Nothing is saved or announced here: the caller first grants the tier, so payment and relic
    // go into the same write.
    GameDatabaseHelper::ConsumeRelicShardsInternal(db, id, fragments);
    return R::Success;
}

}  // namespace

// ---- heroes ----

bool GameDatabaseHelper::IsHeroUnlocked(const std::string& heroStringId) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return false;
    auto db = Load();
    return db && db->Inventory.HasCharacterOrUnit(StringUtil::Trim(heroStringId));
}

bool GameDatabaseHelper::HasCharacter(const std::string& id) {
    auto db = Load();
    // Passes the id on as given, without the trimming that IsHeroUnlocked does first.
    return db && db->Inventory.HasCharacterOrUnit(id);
}

int32_t GameDatabaseHelper::GetHeroSoulLevelForList(const std::string& heroStringId) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return 0;
    auto db = Load();
    if (!db) return 0;
    const CharacterData* hero = db->Inventory.Characters.Find(StringUtil::Trim(heroStringId));
    // 0 is kept for heroes that are not unlocked. An unlocked hero with a stored level below 1
    // reads as 1, so callers can use 0 as a test.
    return hero ? std::max(1, hero->Level) : 0;
}

int32_t GameDatabaseHelper::GetHeroOwnedShardCount(const std::string& heroStringId) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return 0;
    auto db = Load();
    return db ? CountAtLeastZero(db->Progress.HeroOwnedShardCounts, StringUtil::Trim(heroStringId)) : 0;
}

int32_t GameDatabaseHelper::GetHeroCoinCostToAdvanceFromLevel(int32_t currentSoulLevel) {
    return Game::Catalogs::Hero::HeroSoulLevelUpgradeCatalog::GetCoinCostToAdvanceFromLevel(currentSoulLevel);
}

int32_t GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(int32_t currentSoulLevel) {
    return Game::Catalogs::Hero::HeroSoulLevelUpgradeCatalog::GetShardCostToAdvanceFromLevel(currentSoulLevel);
}

int32_t GameDatabaseHelper::GetHeroShardsRequiredForNextMilestone(const std::string& heroStringId, bool isUnlocked) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId) || !isUnlocked) return 0;
    return GetHeroShardCostToAdvanceFromLevel(GetHeroSoulLevelForList(heroStringId));
}

float GameDatabaseHelper::GetHeroListRowUpgradeProgressFill01(const std::string& heroStringId, bool isUnlocked) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId) || !isUnlocked) return 0.0f;
    const int32_t level = GetHeroSoulLevelForList(heroStringId);
    // Level 10 is the top, in line with TryAdvanceHeroSoulLevel, which accepts levels 1 to 9.
    if (level >= 10) return 1.0f;
    const int32_t shardCost = GetHeroShardCostToAdvanceFromLevel(level);
    // Shards decide the bar while the next step needs any: 15 of 20 gives 0.75. Coin is used only
    // when no shards are needed, and a step without any cost shows full.
    if (shardCost > 0)
        return Clamp01(static_cast<float>(GetHeroOwnedShardCount(heroStringId)) / static_cast<float>(shardCost));
    const int32_t coinCost = GetHeroCoinCostToAdvanceFromLevel(level);
    if (coinCost > 0) return Clamp01(static_cast<float>(GetCoin()) / static_cast<float>(coinCost));
    return 1.0f;
}

GameDatabaseHelper::HeroSoulLevelAdvanceResult GameDatabaseHelper::TryAdvanceHeroSoulLevel(
    const std::string& heroStringId) {
    using R = HeroSoulLevelAdvanceResult;
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return R::InvalidHeroId;
    const std::string id = StringUtil::Trim(heroStringId);
    if (!IsHeroUnlocked(id)) return R::NotUnlocked;
    const int32_t level = GetHeroSoulLevelForList(id);
    // The last step goes from 9 to 10. Level 0 cannot come from an unlocked hero, as the getter
    // reports at least 1 for those.
    if (level <= 0 || level > 9) return R::AlreadyMaxLevel;
    const int32_t coinCost = GetHeroCoinCostToAdvanceFromLevel(level);
    const int32_t shardCost = GetHeroShardCostToAdvanceFromLevel(level);
    // No cost at all is read as no further step, not as a free one.
    if (coinCost <= 0 && shardCost <= 0) return R::AlreadyMaxLevel;
    auto db = Load();
    if (!db) return R::MissingCharacterData;
    if (db->Currency.Coin < coinCost) return R::InsufficientCoin;
    const int32_t owned = CountAtLeastZero(db->Progress.HeroOwnedShardCounts, id);
    if (owned < shardCost) return R::InsufficientShards;
    // Looked up before anything is paid; from here on nothing refuses, so a failed attempt leaves
    // coin and shards as they were.
    CharacterData* hero = db->Inventory.Characters.Find(id);
    if (!hero) return R::MissingCharacterData;

    db->Currency.Coin = std::max(0, Numeric::SaturatingSub(db->Currency.Coin, coinCost));
    db->Progress.HeroOwnedShardCounts[id] = std::max(0, owned - shardCost);
    hero->Level = level + 1;
    // The party keeps its own copy of the level. Without this, an equipped hero would go on
    // showing the old one.
    SyncOutGamePartyHeroLevelsForHeroStringId(*db, id, level + 1);
    db->MarkDirty();
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    return R::Success;
}

bool GameDatabaseHelper::IsHeroUnlockCostZero(int32_t unlockHeroCost) { return unlockHeroCost <= 0; }

int32_t GameDatabaseHelper::GetHeroUnlockCoinCostForHeroStringId(const std::string& heroStringId) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return 0;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (!tables) return 0;
    const auto row = tables->GetDataByStringId<HeroData>(StringUtil::Trim(heroStringId));
    // 0 stands for a free hero as well as for an unknown id or missing tables, so it does not
    // prove that a hero is free.
    return row ? std::max(0, row->UnlockHeroCost) : 0;
}

GameDatabaseHelper::TryUnlockHeroWithCoinResult GameDatabaseHelper::TryUnlockHeroWithCoin(
    const std::string& heroStringId) {
    using R = TryUnlockHeroWithCoinResult;
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return R::InvalidHeroId;
    const std::string id = StringUtil::Trim(heroStringId);
    if (IsHeroUnlocked(id)) return R::AlreadyUnlocked;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    const auto row = tables ? tables->GetDataByStringId<HeroData>(id) : nullptr;
    if (!row) return R::HeroTableMissing;
    const int32_t cost = row->UnlockHeroCost;
    // A cost of 0 or less marks a starter hero, which is not for sale.
    if (cost <= 0) return R::NotPurchasableWithCoin;
    auto db = Load();
    // Missing player data shares this result with a missing table row, so callers cannot tell the
    // two apart.
    if (!db) return R::HeroTableMissing;
    if (db->Currency.Coin < cost) return R::InsufficientCoin;

    db->Currency.Coin = std::max(0, Numeric::SaturatingSub(db->Currency.Coin, cost));
    db->Inventory.RegisterCharacterOrUnitUnlocked(id, 1);
    db->MarkDirty();
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    return R::Success;
}

GameDatabaseHelper::TryUnlockHeroWithShardsResult GameDatabaseHelper::TryUnlockHeroWithShards(
    const std::string& heroStringId) {
    using R = TryUnlockHeroWithShardsResult;
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return R::InvalidHeroId;
    const std::string id = StringUtil::Trim(heroStringId);
    if (IsHeroUnlocked(id)) return R::AlreadyUnlocked;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    const auto row = tables ? tables->GetDataByStringId<HeroData>(id) : nullptr;
    if (!row) return R::HeroTableMissing;
    return row->UnlockHeroCost <= 0 ? R::InsufficientShards : R::NotPurchasableWithShards;
}

void GameDatabaseHelper::AddHeroOwnedShards(const std::string& heroStringId, int32_t amount) {
    // Shards can only be added here; zero or a negative amount returns without a save.
    if (amount <= 0 || StringUtil::IsNullOrWhiteSpace(heroStringId)) return;
    auto db = Load();
    if (!db) return;
    AddShards(db->Progress.HeroOwnedShardCounts, StringUtil::Trim(heroStringId), amount);
    db->MarkDirty();
    SaveChangedFields(db);
}

int32_t GameDatabaseHelper::GetTotalHeroLevelSum() {
    auto db = Load();
    if (!db) return 0;
    int32_t sum = 0;
    for (const auto& [id, hero] : db->Inventory.Characters) {
        if (StringUtil::IsNullOrWhiteSpace(id)) continue;
        // The same floor as in GetHeroSoulLevelForList, so the sum agrees with the levels shown:
        // stored 3, 0 and 5 add up to 9.
        sum = Numeric::SaturatingAdd(sum, std::max(1, hero.Level));
    }
    return sum;
}

// ---- party ----

void GameDatabaseHelper::ValidatePartySlot(int32_t partySlotIndex0To2) {
    // Throws where most operations here return quietly. The accessors call it before Load, so a
    // wrong index fails even when there is no data.
    if (partySlotIndex0To2 < 0 || partySlotIndex0To2 >= OutGamePartySlotCount)
        throw std::out_of_range("partySlotIndex0To2: 파티 슬롯은 0~2만 허용됩니다.");
}

std::string GameDatabaseHelper::GetOutGamePartyHeroStringId(int32_t partySlotIndex0To2) {
    ValidatePartySlot(partySlotIndex0To2);
    auto db = Load();
    if (!db) return "";
    // Must come before the indexing, because the lists of a loaded save may be shorter than the
    // number of slots.
    EnsurePartyStorage(db->Progress);
    return db->Progress.OutGamePartyHeroStringIds[partySlotIndex0To2];
}

int32_t GameDatabaseHelper::GetOutGamePartyHeroLevel(int32_t partySlotIndex0To2) {
    ValidatePartySlot(partySlotIndex0To2);
    auto db = Load();
    if (!db) return 0;
    EnsurePartyStorage(db->Progress);
    return std::max(0, db->Progress.OutGamePartyHeroLevels[partySlotIndex0To2]);
}

bool GameDatabaseHelper::IsOutGamePartySlotEquipped(int32_t partySlotIndex0To2) {
    return !StringUtil::IsNullOrWhiteSpace(GetOutGamePartyHeroStringId(partySlotIndex0To2));
}

void GameDatabaseHelper::SetOutGamePartyHero(int32_t partySlotIndex0To2, const std::string& heroStringId,
                                             int32_t level) {
    ValidatePartySlot(partySlotIndex0To2);
    auto db = Load();
    if (!db) return;
    EnsurePartyStorage(db->Progress);
    // A blank id empties the slot. Whether the hero is unlocked, or already stands in another
    // slot, is for the caller to check.
    db->Progress.OutGamePartyHeroStringIds[partySlotIndex0To2] = TrimmedOrEmpty(heroStringId);
    db->Progress.OutGamePartyHeroLevels[partySlotIndex0To2] = std::max(0, level);
    db->MarkDirty();
    SaveLocal(db);
}

int32_t GameDatabaseHelper::GetOutGamePartySlotIndexOfHeroStringId(const std::string& heroStringId) {
    if (StringUtil::IsNullOrWhiteSpace(heroStringId)) return -1;
    auto db = Load();
    if (!db) return -1;
    EnsurePartyStorage(db->Progress);
    const std::string id = StringUtil::Trim(heroStringId);
    for (int32_t slot = 0; slot < OutGamePartySlotCount; ++slot) {
        // Returns the first match. Stored ids are compared as they are, which works because
        // SetOutGamePartyHero stores them trimmed.
        if (db->Progress.OutGamePartyHeroStringIds[slot] == id) return slot;
    }
    return -1;
}

bool GameDatabaseHelper::IsHeroStringIdInOutGameParty(const std::string& heroStringId) {
    return GetOutGamePartySlotIndexOfHeroStringId(heroStringId) >= 0;
}

int32_t GameDatabaseHelper::GetFirstEmptyOutGamePartySlotIndex() {
    for (int32_t slot = 0; slot < OutGamePartySlotCount; ++slot) {
        if (!IsOutGamePartySlotEquipped(slot)) return slot;
    }
    return -1;
}

bool GameDatabaseHelper::HasAnyEmptyOutGamePartySlot() { return GetFirstEmptyOutGamePartySlotIndex() >= 0; }

// Updates each slot that holds the hero and does not save, so the caller can write the new level
// and its cost together. `heroIdTrimmed` must come trimmed, as only the stored id is trimmed here.
void GameDatabaseHelper::SyncOutGamePartyHeroLevelsForHeroStringId(GameDatabase& db, const std::string& heroIdTrimmed,
                                                                   int32_t newLevel) {
    EnsurePartyStorage(db.Progress);
    for (int32_t slot = 0; slot < OutGamePartySlotCount; ++slot) {
        const std::string& id = db.Progress.OutGamePartyHeroStringIds[slot];
        if (StringUtil::IsNullOrWhiteSpace(id) || StringUtil::Trim(id) != heroIdTrimmed) continue;
        db.Progress.OutGamePartyHeroLevels[slot] = std::max(0, newLevel);
    }
}

void GameDatabaseHelper::RepairOutGamePartyAndReapplyStarterIfFullyEmpty(GameDatabase& db) {
    EnsurePartyStorage(db.Progress);
    bool emptied = false;
    for (int32_t slot = 0; slot < OutGamePartySlotCount; ++slot) {
        std::string& id = db.Progress.OutGamePartyHeroStringIds[slot];
        // Blank slots and owned heroes are left alone; what remains is a hero the inventory does
        // not have, whose slot is emptied.
        if (StringUtil::IsNullOrWhiteSpace(id) || db.Inventory.HasCharacterOrUnit(StringUtil::Trim(id))) continue;
        id.clear();
        db.Progress.OutGamePartyHeroLevels[slot] = 0;
        emptied = true;
    }
    bool allBlank = true;
    for (const std::string& id : db.Progress.OutGamePartyHeroStringIds)
        allBlank = allBlank && StringUtil::IsNullOrWhiteSpace(id);
    // Checked after the clearing, so a party made up only of heroes not owned ends with the
    // starters. Nothing is saved here; the data is only marked dirty.
    if (allBlank) ApplyStarterOutGameHeroAndUnlocks(db);
    else if (emptied) db.MarkDirty();
}

// ---- relics ----

bool GameDatabaseHelper::HasRelic(const std::string& relicStringId) {
    auto db = Load();
    return db && db->Inventory.HasRelic(relicStringId);
}

int32_t GameDatabaseHelper::GetRelicInventoryLevel(const std::string& relicStringId) {
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return 0;
    auto db = Load();
    if (!db) return 0;
    const Tavek_Data::RelicData* relic = db->Inventory.Relics.Find(StringUtil::Trim(relicStringId));
    // An entry can exist without being owned and then reads as 0. An owned relic with a stored
    // level below 1 reads as 1.
    return relic && relic->Owned ? std::max(1, relic->Level) : 0;
}

int32_t GameDatabaseHelper::GetRelicOwnedShardCount(const std::string& relicStringId) {
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return 0;
    auto db = Load();
    return db ? CountAtLeastZero(db->Progress.RelicOwnedShardCounts, StringUtil::Trim(relicStringId)) : 0;
}

bool GameDatabaseHelper::TryGetRelicTableRow(const std::string& relicStringId, int32_t tableTierLevel,
                                             RowPtr<RelicRow>& row) {
    // Cleared first, so `row` is null on every false return and NextTierRow can pass it on without
    // looking at the result.
    row = nullptr;
    if (StringUtil::IsNullOrWhiteSpace(relicStringId) || tableTierLevel <= 0) return false;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (!tables) return false;
    const std::string id = StringUtil::Trim(relicStringId);
    for (const auto& candidate : tables->GetAllData<RelicRow>()) {
        // One relic has a row per tier, so both id and level have to match; the first such row is
        // taken.
        if (candidate && candidate->StringId == id && candidate->Level == tableTierLevel) {
            row = candidate;
            return true;
        }
    }
    return false;
}

int32_t GameDatabaseHelper::GetRelicMaxTableTierLevel(const std::string& relicStringId) {
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return 0;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (!tables) return 0;
    const std::string id = StringUtil::Trim(relicStringId);
    // Stays 0 when the table has no row for the relic, which TryUpgradeRelicToNextTier treats as
    // having no tier left.
    int32_t maxTier = 0;
    for (const auto& row : tables->GetAllData<RelicRow>()) {
        if (row && row->StringId == id) maxTier = std::max(maxTier, row->Level);
    }
    return maxTier;
}

namespace {
// The row of the tier a relic reaches next: tier 1 when not owned, else its tier + 1.
RowPtr<RelicRow> NextTierRow(const std::string& relicStringId) {
    // At the top tier no row matches tier + 1, so the result is null and the cost getters below
    // give 0.
    const int32_t tier = GameDatabaseHelper::GetRelicInventoryLevel(relicStringId);
    RowPtr<RelicRow> row;
    GameDatabaseHelper::TryGetRelicTableRow(relicStringId, tier <= 0 ? 1 : tier + 1, row);
    return row;
}
}  // namespace

int32_t GameDatabaseHelper::GetRelicFragmentCostForNextMilestone(const std::string& relicStringId) {
    const auto row = NextTierRow(relicStringId);
    // 0 can mean a step without shards or no next tier at all; GetRelicMaxTableTierLevel tells
    // them apart.
    return row ? std::max(0, row->FragmentCost) : 0;
}

int32_t GameDatabaseHelper::GetRelicCoinCostForNextMilestone(const std::string& relicStringId) {
    const auto row = NextTierRow(relicStringId);
    return row ? std::max(0, row->UpgradeCost) : 0;
}

float GameDatabaseHelper::GetRelicListRowUpgradeProgressFill01(const std::string& relicStringId, bool isOwned) {
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return 0.0f;
    const int32_t shards = GetRelicOwnedShardCount(relicStringId);
    if (isOwned) {
        const int32_t maxTier = GetRelicMaxTableTierLevel(relicStringId);
        // Tested before the costs, because at the top tier these are 0 and would say nothing about
        // the relic.
        if (maxTier > 0 && GetRelicInventoryLevel(relicStringId) >= maxTier) return 1.0f;
        const int32_t fragmentCost = GetRelicFragmentCostForNextMilestone(relicStringId);
        if (fragmentCost > 0) return Clamp01(static_cast<float>(shards) / static_cast<float>(fragmentCost));
        const int32_t coinCost = GetRelicCoinCostForNextMilestone(relicStringId);
        if (coinCost > 0) return Clamp01(static_cast<float>(GetCoin()) / static_cast<float>(coinCost));
        return 1.0f;
    }
    RowPtr<RelicRow> first;
    // A relic not owned yet is measured against tier 1: 3 of 10 shards gives 0.3. If that tier
    // needs no shards the bar stays empty, while an owned relic with a free next step shows full.
    TryGetRelicTableRow(relicStringId, 1, first);
    const int32_t firstCost = first ? std::max(0, first->FragmentCost) : 0;
    return firstCost > 0 ? Clamp01(static_cast<float>(shards) / static_cast<float>(firstCost)) : 0.0f;
}

GameDatabaseHelper::TryRelicPurchaseOrUpgradeResult GameDatabaseHelper::TryPurchaseRelicFirstTier(
    const std::string& relicStringId) {
    using R = TryRelicPurchaseOrUpgradeResult;
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return R::InvalidRelicId;
    const std::string id = StringUtil::Trim(relicStringId);
    if (HasRelic(id)) return R::AlreadyOwned;
    RowPtr<RelicRow> row;
    if (!TryGetRelicTableRow(id, 1, row)) return R::TableMissing;
    auto db = Load();
    if (!db) return R::DatabaseMissing;
    // The last step that can refuse. Ownership, row and data are checked before it, so nothing is
    // paid for a purchase that then fails.
    if (const R paid = PayRelicTierCost(*db, id, *row); paid != R::Success) return paid;
    db->Inventory.RegisterRelicAcquired(id, 1);
    db->MarkDirty();
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    return R::Success;
}

GameDatabaseHelper::TryRelicPurchaseOrUpgradeResult GameDatabaseHelper::TryUpgradeRelicToNextTier(
    const std::string& relicStringId) {
    using R = TryRelicPurchaseOrUpgradeResult;
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) return R::InvalidRelicId;
    const std::string id = StringUtil::Trim(relicStringId);
    if (!HasRelic(id)) return R::NotOwned;
    auto db = Load();
    if (!db) return R::DatabaseMissing;
    // The pointer stays good through the payment below, which changes coin and shard counts but
    // not Relics.
    Tavek_Data::RelicData* relic = db->Inventory.Relics.Find(id);
    if (!relic || !relic->Owned) return R::NotOwned;
    const int32_t maxTier = GetRelicMaxTableTierLevel(id);
    if (maxTier <= 0) return R::AlreadyMaxTier;
    // The same floor as in GetRelicInventoryLevel, so an owned relic stored at level 0 goes to
    // tier 2 and not to tier 1.
    const int32_t tier = std::max(1, relic->Level);
    if (tier >= maxTier) return R::AlreadyMaxTier;
    RowPtr<RelicRow> row;
    // Fails when the table skips a tier: with rows for 1 and 3 only, a relic at 1 is below the
    // maximum but has no row for tier 2.
    if (!TryGetRelicTableRow(id, tier + 1, row)) return R::TableMissing;
    if (const R paid = PayRelicTierCost(*db, id, *row); paid != R::Success) return paid;
    relic->Level = tier + 1;
    db->MarkDirty();
    SaveChangedFields(db);
    InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    return R::Success;
}

bool GameDatabaseHelper::TryGetRelicEffectFormatArgForTableTier(const std::string& relicStringId,
                                                                int32_t tableTierLevel, std::string& formatArg) {
    formatArg.clear();
    if (StringUtil::IsNullOrWhiteSpace(relicStringId) || tableTierLevel <= 0) return false;
    return Game::Catalogs::Relic::RelicRuntimeCatalog::TryGetEffectFormatArg(relicStringId, tableTierLevel, formatArg);
}

void GameDatabaseHelper::ApplyRelicEffectDescriptionText(DRUV_table::Localization::BaseTextFont* text,
                                                         const std::string& relicStringId, int32_t tableTierLevel,
                                                         const RelicRow* tableRow) {
    // Leaves the label as it was when something is missing. Past this point it gets the
    // description with its argument, an empty text when there is no description, or the plain
    // description when there is no argument.
    if (!text || StringUtil::IsNullOrWhiteSpace(relicStringId) || !tableRow) return;
    std::string arg;
    if (TryGetRelicEffectFormatArgForTableTier(relicStringId, tableTierLevel, arg) && !tableRow->Relic_Desc.empty())
        text->SetDynamicText(tableRow->Relic_Desc, arg);
    else if (tableRow->Relic_Desc.empty())
        text->SetDisplayText("");
    else
        text->SetText(tableRow->Relic_Desc);
}

void GameDatabaseHelper::ConsumeRelicShardsInternal(GameDatabase& db, const std::string& relicStringIdTrimmed,
                                                    int32_t amount) {
    if (amount <= 0) return;
    // Takes at most what is there: 8 from 5 leaves 0. Whether the player has enough is checked
    // before, in PayRelicTierCost, and saving is left to the caller.
    const int32_t owned = CountAtLeastZero(db.Progress.RelicOwnedShardCounts, relicStringIdTrimmed);
    db.Progress.RelicOwnedShardCounts[relicStringIdTrimmed] = std::max(0, owned - amount);
}

void GameDatabaseHelper::AddRelicOwnedShards(const std::string& relicStringId, int32_t amount) {
    if (amount <= 0 || StringUtil::IsNullOrWhiteSpace(relicStringId)) return;
    auto db = Load();
    if (!db) return;
    AddShards(db->Progress.RelicOwnedShardCounts, StringUtil::Trim(relicStringId), amount);
    db->MarkDirty();
    SaveChangedFields(db);
}

int32_t GameDatabaseHelper::GetTotalRelicLevelSum() {
    auto db = Load();
    if (!db) return 0;
    int32_t sum = 0;
    for (const auto& [id, relic] : db->Inventory.Relics) {
        // Relics with an entry that are not owned add nothing, in line with
        // GetRelicInventoryLevel.
        if (StringUtil::IsNullOrWhiteSpace(id) || !relic.Owned) continue;
        sum = Numeric::SaturatingAdd(sum, std::max(1, relic.Level));
    }
    return sum;
}

// ---- items and skins ----

int32_t GameDatabaseHelper::GetItemQuantity(const std::string& id) {
    auto db = Load();
    return db ? db->Inventory.GetItemQuantity(id) : 0;
}

bool GameDatabaseHelper::IsSkinOwned(const std::string& id) {
    auto db = Load();
    return db && db->Inventory.IsSkinOwned(id);
}

// ---- missions ----

int32_t GameDatabaseHelper::GetQuestProgress(const std::string& questId) {
    auto db = Load();
    if (!db) return 0;
    const int32_t* progress = db->QuestState.QuestProgress.Find(questId);
    return progress ? *progress : 0;
}

void GameDatabaseHelper::SetQuestProgress(const std::string& questId, int32_t progress) {
    auto db = Load();
    if (!db) return;
    // Stores the value as given and saves on every call, while SetQuestProgressBatch raises
    // negatives to 0 and writes only real changes.
    db->QuestState.QuestProgress[questId] = progress;
    // Called before the save so that the stored form of the quest state follows the changed map.
    db->QuestState.OnBeforeSerialize();
    db->MarkDirty();
    SaveLocal(db);
}

void GameDatabaseHelper::SetQuestProgressBatch(const std::vector<std::pair<std::string, int32_t>>& updates) {
    if (updates.empty()) return;
    auto db = Load();
    if (!db) return;
    bool changed = false;
    for (const auto& [questId, progress] : updates) {
        if (questId.empty()) continue;
        const int32_t value = std::max(0, progress);
        const int32_t* stored = db->QuestState.QuestProgress.Find(questId);
        // Unchanged values do not count, so a batch that brings nothing new ends without a write.
        // When an id appears twice, the later value stays.
        if (stored && *stored == value) continue;
        db->QuestState.QuestProgress[questId] = value;
        changed = true;
    }
    if (!changed) return;
    db->QuestState.OnBeforeSerialize();
    db->MarkDirty();
    SaveLocal(db);
}

bool GameDatabaseHelper::IsQuestCompleted(const std::string& questId) {
    auto db = Load();
    if (!db) return false;
    const auto& ids = db->QuestState.CompletedQuestIds;
    return std::find(ids.begin(), ids.end(), questId) != ids.end();
}

void GameDatabaseHelper::MarkQuestCompleted(const std::string& questId) {
    auto db = Load();
    if (!db) return;
    auto& ids = db->QuestState.CompletedQuestIds;
    // A quest already listed returns here, which keeps the list free of duplicates and avoids a
    // write.
    if (std::find(ids.begin(), ids.end(), questId) != ids.end()) return;
    ids.push_back(questId);
    db->QuestState.OnBeforeSerialize();
    db->MarkDirty();
    SaveLocal(db);
}

int32_t GameDatabaseHelper::GetTotalCompletedQuestCount() {
    auto db = Load();
    // Counts claimed rewards and not CompletedQuestIds, so a finished quest whose reward is still
    // open is not included.
    return db ? static_cast<int32_t>(db->QuestState.ClaimedRewardIds.size()) : 0;
}

bool GameDatabaseHelper::IsQuestClaimed(const std::string& questType, int32_t count) {
    auto db = Load();
    if (!db) return false;
    const int32_t* claimed = db->QuestState.ClaimedQuestCount.Find(questType);
    // One number per quest type holds the highest claimed count: a stored 10 covers 5 and 10 but
    // not 20.
    return claimed && *claimed >= count;
}

bool GameDatabaseHelper::IsQuestClaimed(const std::string& questId) {
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    // A quest found in the table is answered by its type and count. Other ids are looked up as
    // they are, the form in which MarkQuestClaimed stores them.
    if (const auto row = tables ? tables->GetDataByStringId<QuestTable>(questId) : nullptr)
        return IsQuestClaimed(row->QuestType, row->Count);
    auto db = Load();
    if (!db) return false;
    const auto& ids = db->QuestState.ClaimedRewardIds;
    return std::find(ids.begin(), ids.end(), questId) != ids.end();
}

void GameDatabaseHelper::MarkQuestClaimed(const std::string& questType, int32_t count) {
    auto db = Load();
    if (!db) return;
    QuestState& quests = db->QuestState;
    const int32_t* claimed = quests.ClaimedQuestCount.Find(questType);
    // The stored count only rises: after 10, a claim for 5 changes nothing and is not saved.
    if (claimed && *claimed >= count) return;
    quests.ClaimedQuestCount[questType] = count;
    // Type "Kill" with count 20 gives "Kill_20", so the list gets one entry per claimed step while
    // the map keeps only the highest.
    const std::string rewardId = engine::Format("{0}_{1}", questType, count);
    if (std::find(quests.ClaimedRewardIds.begin(), quests.ClaimedRewardIds.end(), rewardId) ==
        quests.ClaimedRewardIds.end())
        quests.ClaimedRewardIds.push_back(rewardId);
    quests.OnBeforeSerialize();
    db->MarkDirty();
    SaveChangedFields(db);
}

void GameDatabaseHelper::MarkQuestClaimed(const std::string& questId) {
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (const auto row = tables ? tables->GetDataByStringId<QuestTable>(questId) : nullptr) {
        MarkQuestClaimed(row->QuestType, row->Count);
        return;
    }
    auto db = Load();
    if (!db) return;
    auto& ids = db->QuestState.ClaimedRewardIds;
    // Ids outside the table have no type or count, so the id itself is recorded, once. The save
    // and upload follow even when it was there already.
    if (std::find(ids.begin(), ids.end(), questId) == ids.end()) ids.push_back(questId);
    db->QuestState.OnBeforeSerialize();
    db->MarkDirty();
    SaveChangedFields(db);
}

void GameDatabaseHelper::CompleteAndClaimQuest(const std::string& questType, int32_t count) {
    // Records the claim only; CompletedQuestIds is not touched.
    MarkQuestClaimed(questType, count);
}

// ---- main stages ----

bool GameDatabaseHelper::TryResolveMainStage(const std::string& stageStringId, RowPtr<StageData>& stage,
                                             std::string& trimmedId) {
    // Callers have to go by the return value: a stage of another type returns false but leaves
    // `stage` and `trimmedId` filled.
    stage = nullptr;
    trimmedId.clear();
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (StringUtil::IsNullOrWhiteSpace(stageStringId) || !tables) return false;
    trimmedId = StringUtil::Trim(stageStringId);
    stage = tables->GetDataByStringId<StageData>(trimmedId);
    return stage && StringUtil::EqualsOrdinalIgnoreCase(StringUtil::Trim(stage->Type), MainStageType);
}

// Trims the stored entries but not `stageStringId`, which therefore has to come trimmed, as
// IsStageCleared passes it.
bool GameDatabaseHelper::ContainsStageId(const std::vector<std::string>* cleared, const std::string& stageStringId) {
    if (!cleared || StringUtil::IsNullOrWhiteSpace(stageStringId)) return false;
    for (const std::string& entry : *cleared) {
        if (!StringUtil::IsNullOrWhiteSpace(entry) && StringUtil::Trim(entry) == stageStringId) return true;
    }
    return false;
}

bool GameDatabaseHelper::IsStageCleared(const std::string& stageStringId) {
    if (StringUtil::IsNullOrWhiteSpace(stageStringId)) return false;
    auto db = Load();
    if (!db || db->Progress.ClearedMainStages.empty()) return false;
    return ContainsStageId(&db->Progress.ClearedMainStages, StringUtil::Trim(stageStringId));
}

// True only when the clear is newly recorded. An unknown stage, one of another type and one
// cleared before give false and write nothing.
bool GameDatabaseHelper::ClearStage(const std::string& stageStringId) {
    RowPtr<StageData> stage;
    std::string id;
    if (!TryResolveMainStage(stageStringId, stage, id)) return false;
    if (IsStageCleared(id)) return false;
    auto db = Load();
    if (!db) return false;
    db->Progress.ClearedMainStages.push_back(id);
    db->MarkDirty();
    SaveChangedFields(db);
    return true;
}

int32_t GameDatabaseHelper::CompareStageById(const StageData* a, const StageData* b) {
    // A missing row counts as id 0, and comparing instead of subtracting avoids overflow.
    const int32_t ia = a ? a->Id : 0;
    const int32_t ib = b ? b->Id : 0;
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

std::vector<RowPtr<StageData>> GameDatabaseHelper::CollectMainStagesSortedById() {
    std::vector<RowPtr<StageData>> stages;
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (!tables) return stages;
    for (const auto& row : tables->GetAllData<StageData>()) {
        if (!row || StringUtil::IsNullOrWhiteSpace(row->StringId)) continue;
        if (!StringUtil::EqualsOrdinalIgnoreCase(StringUtil::Trim(row->Type), MainStageType)) continue;
        stages.push_back(row);
    }
    // This order is the order of unlocking: IsMainStageUnlocked looks at the neighbour before a
    // stage in this list.
    std::stable_sort(stages.begin(), stages.end(), [](const RowPtr<StageData>& a, const RowPtr<StageData>& b) {
        return CompareStageById(a.get(), b.get()) < 0;
    });
    return stages;
}

bool GameDatabaseHelper::IsMainStageUnlocked(const std::string& stageStringId) {
    if (StringUtil::IsNullOrWhiteSpace(stageStringId)) return false;
    const auto stages = CollectMainStagesSortedById();
    if (stages.empty()) return false;
    const std::string id = StringUtil::Trim(stageStringId);
    for (size_t i = 0; i < stages.size(); ++i) {
        if (StringUtil::Trim(stages[i]->StringId) != id) continue;
        // The first stage is open from the start, each later one once the stage before it is
        // cleared. With ids 10, 20 and 30 and only 10 cleared, 10 and 20 are open; gaps between
        // ids do not matter.
        if (i == 0) return true;
        return IsStageCleared(stages[i - 1]->StringId);
    }
    return false;
}

RowPtr<StageData> GameDatabaseHelper::GetHighestUnlockedMainStage() {
    RowPtr<StageData> highest;
    for (const auto& stage : CollectMainStagesSortedById()) {
        // Stops at the first locked stage, so one opened further on by an out-of-order clear is
        // not reached. Null means there are no main stages.
        if (!IsMainStageUnlocked(stage->StringId)) break;
        highest = stage;
    }
    return highest;
}

std::string GameDatabaseHelper::GetLastEnteredMainStageStringId() {
    auto db = Load();
    if (!db || StringUtil::IsNullOrWhiteSpace(db->Progress.LastEnteredMainStageStringId)) return "";
    return StringUtil::Trim(db->Progress.LastEnteredMainStageStringId);
}

void GameDatabaseHelper::SetLastEnteredMainStageStringId(const std::string& stageStringId) {
    RowPtr<StageData> stage;
    std::string id;
    if (!TryResolveMainStage(stageStringId, stage, id)) return;
    auto db = Load();
    // Entering the same stage again returns here and costs no write.
    if (!db || db->Progress.LastEnteredMainStageStringId == id) return;
    db->Progress.LastEnteredMainStageStringId = id;
    db->MarkDirty();
    SaveLocal(db);
}

// ---- shop free currency ----

bool GameDatabaseHelper::IsFreePurchaseAvailable(const DRUV_table::Data::PurchaseTable* row, int32_t dailyUsedCount) {
    // A null row is not available. With AdChance 3, two uses today still leave one, and the third
    // use ends it.
    return row && StringUtil::EqualsOrdinalIgnoreCase(StringUtil::Trim(row->CostType), "Free") &&
           dailyUsedCount < row->AdChance;
}

bool GameDatabaseHelper::HasClaimableShopFreeCurrency() {
    Game::GameDataManager* tables = Game::GameDataManager::Instance();
    if (!tables) return false;
    auto db = Load();
    if (!db) return false;
    Progress& progress = db->Progress;
    // The day's counts are reset before they are read, or yesterday's uses would still hide a free
    // claim. `progress` refers into the database, so the save below keeps the reset.
    DRUV_System::Utility::CheckAndResetDailyCount(progress.DailyCoinFreeCount, progress.LastCoinFreeResetTime);
    DRUV_System::Utility::CheckAndResetDailyCount(progress.DailyGemFreeCount, progress.LastGemFreeResetTime);
    SaveLocal(db);
    const auto coinRow = tables->GetDataByStringId<DRUV_table::Data::PurchaseTable>(PurchaseCoinFreeStringId);
    // One available offer is enough, so the gem row is looked up only when the coin offer is used
    // up or missing.
    if (IsFreePurchaseAvailable(coinRow.get(), progress.DailyCoinFreeCount)) return true;
    const auto gemRow = tables->GetDataByStringId<DRUV_table::Data::PurchaseTable>(PurchaseGemFreeStringId);
    return IsFreePurchaseAvailable(gemRow.get(), progress.DailyGemFreeCount);
}

}  // namespace Tavek_Data
