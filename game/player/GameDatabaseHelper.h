#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/data/HeroData.h"
#include "game/data/ITableData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/RelicData.h"
#include "game/data/StageData.h"
#include "game/player/CloudSyncLedger.h"
#include "game/player/GameDatabase.h"
#include "game/player/ResourceType.h"

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Tavek_Data {

// The static facade through which every screen reads and changes the player data. It keeps
// one cached GameDatabase; every change ends in one of three saves: the local file only
// (Save(db, false, false)), the file plus an upload of the changed cloud fields
// (Save(db, true, false)), or the file plus an upload of the whole cloud document
// (Save(db, true, true)).
class GameDatabaseHelper {
public:
    static constexpr const char* SaveKey = "GameDatabase";
    static constexpr const char* MainStageType = "Main";
    static constexpr int OutGamePartySlotCount = 3;
    static constexpr const char* PurchaseCoinFreeStringId = "Coin_01";
    static constexpr const char* PurchaseGemFreeStringId = "Gem_01";

    // (type, new balance), raised after a balance changed and the file was written.
    static inline engine::Event<ResourceType, int32_t> OnCurrencyChanged;
    // Raised after every save of the player data (a change).
    static inline engine::Event<> OnDataSaved;
    static void InvokeCurrencyChanged(ResourceType type, int32_t newValue);

    // ---- core ----
    // The cached instance; the first call loads it. None when save.json exists but neither it
    // nor its backup can be read (logged; nothing is cached, so the next call tries again).
    static std::shared_ptr<GameDatabase> Load();
    // Caches `db`, writes the file and, with `syncToCloud`, starts the upload without waiting.
    // A failed write is logged and leaves the change in memory, marked dirty, for the next save.
    static void Save(const std::shared_ptr<GameDatabase>& db, bool syncToCloud, bool forceFullUpload);
    static void SyncToCloudAsync(const std::shared_ptr<GameDatabase>& db, bool forceFullUpload);
    static void ResetGameProgressData();
    static void SynchronizeDatabase(GameDatabase& db);
    static void MigrateGameData(const std::shared_ptr<GameDatabase>& db);
    static bool NeedsStarterHeroMigration(const GameDatabase* db);
    static std::shared_ptr<GameDatabase> InitializeDatabase();
    static void ApplyStarterOutGameHeroAndUnlocks(GameDatabase& db);
    static bool HasAnyStarterHeroUnlocked(const GameDatabase& db);
    static void BuildStarterHeroStringIdsSorted(std::vector<std::string>& out);
    // A missing row sorts before any row, rows by Id.
    static int32_t CompareHeroDataByIdForUnlock(const DRUV_table::Data::HeroData* a,
                                                const DRUV_table::Data::HeroData* b);
    static void EnsurePartyStorage(Progress& progress);

    // ---- the account of the local data ----
    // Names the account the local data belongs to. The login manager calls it for every
    // successful sign-in (the automatic one at start, a new guest, e-mail, Google or Apple
    // sign-in, sign-up), with the signed-in account's id; an empty id does nothing.
    // - Data that names no account yet is bound to `uid` (Bound).
    // - Data of `uid` stays as it is (Unchanged).
    // - Data of another account is set aside (Switched): its unconfirmed changes are kept in
    //   the save for that account and merged into its copy when it signs in here again; the
    //   local data starts fresh, bound to `uid`, uploads nothing and waits for `uid`'s cloud
    //   copy (the title chain's restore, RestoreFromCloudAsync), into which what the player does
    //   meanwhile is merged. The caller then loads the title scene.
    // Saved at once. Before the data is loaded the binding waits for the load.
    static AccountBinding BindAccount(const std::string& uid);
    // The account the local data belongs to; "" when none (or not loaded).
    static std::string BoundAccount();
    // Whether the local data still waits for its account's cloud copy (after a switch).
    static bool IsAwaitingAccountRestore();
    // Whether some change of the local data has not been confirmed by the cloud (pending
    // fields or journaled mail claims).
    static bool HasUnconfirmedChanges();
    // Uploads the pending changes to the bound account and waits at most `timeoutSeconds` of
    // real time: true when nothing is left unconfirmed (also when nothing was pending).
    static engine::Task<bool> FlushPendingAsync(double timeoutSeconds);

    // ---- cloud copy ----
    // Applies the account's cloud document to the local data and saves the file: true when a
    // document was applied. Fields changed here and not yet confirmed are merged with the
    // document by their kind (also a change made while the download was on its way), and go up
    // afterwards. With a time-out (real seconds), an answer that is not there in time ends the
    // task with false, and a document arriving later is set aside, unless the data waits for
    // its account's copy (a switch): then it is merged in whenever it comes.
    static engine::Task<bool> RestoreFromCloudAsync(double timeoutSeconds = -1.0);
    // The upload of the changed cloud fields (or, forced, the whole document); none: the cached
    // database.
    static engine::Task<bool> UploadToCloudAsync(std::shared_ptr<GameDatabase> db, bool forceFullUpload);
    static engine::Task<bool> HasCloudDataAsync();
    static engine::Task<bool> DeleteCloudDataAsync();

    // ---- coin and gem ----
    static int32_t GetCoin();
    static int32_t GetGem();
    // Adds (negative spends; callers check the balance). Sums saturate at the int32 range.
    static void AddCoin(int32_t amount);
    static void AddGem(int32_t amount);
    static void SetCoin(int32_t amount);
    // Adds every amount (coin, gem, stamina) and runs `sameSave` on the data, then writes it all
    // in one save with one upload (a local save when only stamina changed, unless `upload`) and
    // raises the currency events. Amounts below 0 and other types are skipped; sums saturate;
    // stamina is not capped.
    static void GrantCurrencies(const std::vector<std::pair<ResourceType, int32_t>>& grants,
                                const std::function<void(GameDatabase&)>& sameSave, bool upload = false);
    static void ResetCoin();
    static void ResetGem();

    // ---- stamina (all saves local) ----
    struct StaminaInfo {
        int32_t current = 0;
        int32_t max = 0;
        double secondsToNext = 0.0;  // 0 when full
        bool operator==(const StaminaInfo&) const = default;
    };
    // Adds without the maximum cap and restarts the recharge interval.
    static void AddStamina(int32_t amount);
    static void AddStaminaWithMaxLimit(int32_t amount);
    static bool ConsumeStamina(int32_t amount);
    // One point per recharge interval below the maximum, counted from the last stamp; a gain
    // restarts the interval at now.
    static void UpdateStaminaRecovery();
    static StaminaInfo GetStaminaInfo();
    static int32_t GetStamina();
    static void ResetStamina();

    // ---- flags ----
    static bool IsTutorialCompleted();
    static void SetTutorialCompleted(bool completed);
    static bool GetTermsAndPrivacyAgreed();
    static void SetTermsAndPrivacyAgreed(bool agreed);
    static bool GetHasReviewed();
    static void SetHasReviewed(bool value);

    // ---- profile, level and statistics ----
    static std::string GetNickname();
    static void SetNickname(const std::string& nickname);
    static std::string GetProfileIcon();
    static void SetProfileIcon(const std::string& iconId);
    static void SetPlatform(const std::string& platform);
    static int32_t GetUserLevel();
    static void SetUserLevel(int32_t level);
    static void IncrementUserLevel(int32_t amount);
    static int32_t GetCurrentExp();
    static int32_t GetRequiredExpForLevel(int32_t level);
    static int32_t GetRequiredExpForNextLevel();
    static void AddExp(int32_t amount);
    static void AddPlayTime(int64_t seconds);
    static int64_t GetTotalPlayTime();
    static void IncrementPlayCount();
    static int32_t GetTotalPlayCount();
    static void IncrementClearCount();
    static int32_t GetTotalClearCount();
    static void AddTotalKilledEnemies(int32_t count);
    static int32_t GetTotalKilledEnemies();

    // ---- ranking cache (all saves local) ----
    // The record itself; null without player data.
    static Ranking* GetRankingData();
    static void SaveRankingData(const Ranking& ranking);
    static void SaveTopRanks(std::vector<DRUV::Ranking::RankEntry> topRanks);
    static std::vector<DRUV::Ranking::RankEntry> GetTopRanks();
    static void SaveCurrentUserRank(const DRUV::Ranking::UserRank& userRank);
    static DRUV::Ranking::UserRank GetCurrentUserRank();
    static bool IsRankingCacheExpired();
    static void SetLastCacheTime(int64_t utcUnixSeconds);
    static std::optional<int64_t> GetLastCacheTime();
    // Time until the next UTC midnight, when the cached ranking stops being valid.
    static std::chrono::seconds GetRankingRemainingTime();
    static void SetRankingEnabled(bool enabled);
    static bool IsRankingEnabled();
    static void ResetRankingData();
    static DRUV::Ranking::RankEntry CreateRankingDataForCurrentUser();

    // ---- heroes ----
    enum class HeroSoulLevelAdvanceResult : int32_t {
        Success = 0,
        InvalidHeroId = 1,
        NotUnlocked = 2,
        AlreadyMaxLevel = 3,
        MissingCharacterData = 4,
        InsufficientCoin = 5,
        InsufficientShards = 6,
    };
    enum class TryUnlockHeroWithCoinResult : int32_t {
        Success = 0,
        InvalidHeroId = 1,
        AlreadyUnlocked = 2,
        HeroTableMissing = 3,
        NotPurchasableWithCoin = 4,
        InsufficientCoin = 5,
    };
    enum class TryUnlockHeroWithShardsResult : int32_t {
        Success = 0,
        InvalidHeroId = 1,
        AlreadyUnlocked = 2,
        HeroTableMissing = 3,
        NotPurchasableWithShards = 4,
        InsufficientShards = 5,
    };
    enum class TryRelicPurchaseOrUpgradeResult : int32_t {
        Success = 0,
        InvalidRelicId = 1,
        DatabaseMissing = 2,
        TableMissing = 3,
        AlreadyOwned = 4,
        NotOwned = 5,
        AlreadyMaxTier = 6,
        InsufficientCoin = 7,
        InsufficientShards = 8,
    };
    static constexpr int32_t DefaultHeroUnlockShardRequirement = 0;

    static bool IsHeroUnlocked(const std::string& heroStringId);
    static bool HasCharacter(const std::string& id);
    static int32_t GetHeroSoulLevelForList(const std::string& heroStringId);
    static int32_t GetHeroOwnedShardCount(const std::string& heroStringId);
    static int32_t GetHeroCoinCostToAdvanceFromLevel(int32_t currentSoulLevel);
    static int32_t GetHeroShardCostToAdvanceFromLevel(int32_t currentSoulLevel);
    static int32_t GetHeroShardsRequiredForNextMilestone(const std::string& heroStringId, bool isUnlocked);
    static float GetHeroListRowUpgradeProgressFill01(const std::string& heroStringId, bool isUnlocked);
    static HeroSoulLevelAdvanceResult TryAdvanceHeroSoulLevel(const std::string& heroStringId);
    static bool IsHeroUnlockCostZero(int32_t unlockHeroCost);
    static int32_t GetHeroUnlockCoinCostForHeroStringId(const std::string& heroStringId);
    static TryUnlockHeroWithCoinResult TryUnlockHeroWithCoin(const std::string& heroStringId);
    static TryUnlockHeroWithShardsResult TryUnlockHeroWithShards(const std::string& heroStringId);
    // Shard counts saturate at 2147483647.
    static void AddHeroOwnedShards(const std::string& heroStringId, int32_t amount);
    static int32_t GetTotalHeroLevelSum();

    // ---- party (slots 0 to 2; another index throws std::out_of_range) ----
    static void ValidatePartySlot(int32_t partySlotIndex0To2);
    static std::string GetOutGamePartyHeroStringId(int32_t partySlotIndex0To2);
    static int32_t GetOutGamePartyHeroLevel(int32_t partySlotIndex0To2);
    static bool IsOutGamePartySlotEquipped(int32_t partySlotIndex0To2);
    static void SetOutGamePartyHero(int32_t partySlotIndex0To2, const std::string& heroStringId, int32_t level);
    static int32_t GetOutGamePartySlotIndexOfHeroStringId(const std::string& heroStringId);
    static bool IsHeroStringIdInOutGameParty(const std::string& heroStringId);
    static int32_t GetFirstEmptyOutGamePartySlotIndex();
    static bool HasAnyEmptyOutGamePartySlot();
    static void SyncOutGamePartyHeroLevelsForHeroStringId(GameDatabase& db, const std::string& heroIdTrimmed,
                                                          int32_t newLevel);
    static void RepairOutGamePartyAndReapplyStarterIfFullyEmpty(GameDatabase& db);

    // ---- relics ----
    static bool HasRelic(const std::string& relicStringId);
    static int32_t GetRelicInventoryLevel(const std::string& relicStringId);
    static int32_t GetRelicOwnedShardCount(const std::string& relicStringId);
    static bool TryGetRelicTableRow(const std::string& relicStringId, int32_t tableTierLevel,
                                    DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData>& row);
    static int32_t GetRelicMaxTableTierLevel(const std::string& relicStringId);
    static int32_t GetRelicFragmentCostForNextMilestone(const std::string& relicStringId);
    static int32_t GetRelicCoinCostForNextMilestone(const std::string& relicStringId);
    static float GetRelicListRowUpgradeProgressFill01(const std::string& relicStringId, bool isOwned);
    // "" and false for a blank id or a tier of 0 or less; else the relic catalog's argument.
    static bool TryGetRelicEffectFormatArgForTableTier(const std::string& relicStringId, int32_t tableTierLevel,
                                                       std::string& formatArg);
    // The relic's description for that tier: its key with the tier's argument, the key alone when
    // the tier has none, an empty text for an empty key. Nothing without text, id or row.
    static void ApplyRelicEffectDescriptionText(DRUV_table::Localization::BaseTextFont* text,
                                                const std::string& relicStringId, int32_t tableTierLevel,
                                                const DRUV_table::Data::RelicData* tableRow);
    static TryRelicPurchaseOrUpgradeResult TryPurchaseRelicFirstTier(const std::string& relicStringId);
    static TryRelicPurchaseOrUpgradeResult TryUpgradeRelicToNextTier(const std::string& relicStringId);
    static void ConsumeRelicShardsInternal(GameDatabase& db, const std::string& relicStringIdTrimmed, int32_t amount);
    static void AddRelicOwnedShards(const std::string& relicStringId, int32_t amount);
    static int32_t GetTotalRelicLevelSum();

    // ---- items and skins ----
    static int32_t GetItemQuantity(const std::string& id);
    static bool IsSkinOwned(const std::string& id);

    // ---- missions ----
    static int32_t GetQuestProgress(const std::string& questId);
    static void SetQuestProgress(const std::string& questId, int32_t progress);
    static void SetQuestProgressBatch(const std::vector<std::pair<std::string, int32_t>>& updates);
    static bool IsQuestCompleted(const std::string& questId);
    static void MarkQuestCompleted(const std::string& questId);
    static int32_t GetTotalCompletedQuestCount();
    static bool IsQuestClaimed(const std::string& questType, int32_t count);
    static bool IsQuestClaimed(const std::string& questId);
    static void MarkQuestClaimed(const std::string& questType, int32_t count);
    static void MarkQuestClaimed(const std::string& questId);
    static void CompleteAndClaimQuest(const std::string& questType, int32_t count);

    // ---- main stages ----
    static bool TryResolveMainStage(const std::string& stageStringId,
                                    DRUV_table::Data::RowPtr<DRUV_table::Data::StageData>& stage,
                                    std::string& trimmedId);
    static bool ContainsStageId(const std::vector<std::string>* cleared, const std::string& stageStringId);
    static bool IsStageCleared(const std::string& stageStringId);
    static bool ClearStage(const std::string& stageStringId);
    static std::vector<DRUV_table::Data::RowPtr<DRUV_table::Data::StageData>> CollectMainStagesSortedById();
    // A missing row counts as Id 0.
    static int32_t CompareStageById(const DRUV_table::Data::StageData* a, const DRUV_table::Data::StageData* b);
    static bool IsMainStageUnlocked(const std::string& stageStringId);
    static DRUV_table::Data::RowPtr<DRUV_table::Data::StageData> GetHighestUnlockedMainStage();
    static std::string GetLastEnteredMainStageStringId();
    static void SetLastEnteredMainStageStringId(const std::string& stageStringId);

    // ---- shop free currency ----
    static bool IsFreePurchaseAvailable(const DRUV_table::Data::PurchaseTable* row, int32_t dailyUsedCount);
    // Resets the free coin and gem counters on a new UTC day (saved locally), then whether the
    // free coin or the free gem offer has a use left today.
    static bool HasClaimableShopFreeCurrency();

    // Forgets the cached instance, so the next Load reads the file again (as a restarted
    // program would). For tests and tools.
    static void DropCachedDatabase();
    // Whether `db` is the cached instance.
    static bool IsCachedDatabase(const GameDatabase* db);
};

}  // namespace Tavek_Data
