#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/DocumentSnapshot.h"
#include "engine/cloud/Value.h"
#include "engine/core/Task.h"
#include "game/player/CloudGameData.h"
#include "game/player/GameDatabase.h"
#include "game/player/ICloudUploadSink.h"

namespace DRUV_SaveSystem::Runtime::Core {

// Carries the player data to the account document users/{uid} and back. Every operation is a
// task that completes on the main thread; a missing account id means the signed-in account.
class CloudSaveService {
public:
    static constexpr const char* UsersCollection = "users";

    using FieldMap = engine::cloud::FieldMap;
    using CloudGameData = DRUV_SaveSystem::Runtime::Data::CloudGameData;

    // The changed fields of `db` (forced: also those the document lacks); false when not
    // uploaded. Only into the account the data belongs to (CloudSyncLedger::MayUpload). Each
    // update is conditional on the document being as read; the local changes are merged with
    // what it holds by field kind first. A field the cloud's limits refuse is logged once and
    // left out; the others go up.
    static engine::Task<bool> UploadGameDatabaseAsync(std::shared_ptr<Tavek_Data::GameDatabase> db,
                                                      std::string uid, bool forceFullUpload);
    // The document as a record when it exists and is valid; nothing otherwise.
    static engine::Task<std::optional<CloudGameData>> DownloadGameDataAsync(std::string uid);
    // The same document as read (with its update time and change times), when it is a valid
    // record; nothing otherwise.
    static engine::Task<std::optional<engine::cloud::DocumentSnapshot>> DownloadDocumentAsync(std::string uid);
    static engine::Task<bool> HasCloudDataAsync(std::string uid);
    static engine::Task<bool> DeleteCloudDataAsync(std::string uid);
    static engine::Task<bool> DeleteUserDataAsync(std::string uid);
    // Adds the fields of a new guest document that `existingData` lacks.
    static engine::Task<bool> MigrateMissingCloudFieldsAsync(std::string uid, const FieldMap* existingData);
    // Writes the document when it does not exist yet; an existing document is kept as it is
    // (true: the account has its document).
    static engine::Task<bool> CreateUserDataAsync(std::string uid, const CloudGameData* userData);
    static engine::Task<bool> CreateUserDataAsync(std::string uid, const FieldMap& userData);
    static engine::Task<bool> UpdateUserDataAsync(std::string uid, const FieldMap* userData);

    // The upload that GameDatabaseHelper starts after a saved change.
    static std::shared_ptr<ICloudUploadSink> DefaultUploadSink();
    // Forgets the availability answer, as a restarted process would (tests and tools).
    static void ResetAvailabilityCheck();

    // Whether the stored user document may replace local progress: it holds cloud save fields,
    // each of its kind (an unreadable document fails its read before this).
    static bool IsRestorable(const engine::cloud::DocumentSnapshot& doc);
    // The fields of the mapped local data that differ from the stored document, in schema
    // order, then "LastSyncedAt" and "DataVersion" always. The mail id lists are never among
    // them: only the mail service records mail ids.
    static FieldMap GetChangedFields(const Tavek_Data::GameDatabase& db, const engine::cloud::DocumentSnapshot& doc);
    // Whether some pending field of `db` can go up (one the cloud's limits refused cannot).
    static bool HasUploadableChanges(const Tavek_Data::GameDatabase& db);
    // Forgets the fields the cloud's limits refused, as a restarted process would (tests).
    static void ForgetRefusedFields();
    static bool AreListsEqual(const std::vector<std::string>* a, const std::vector<std::string>* b);
    static bool AreDictionariesEqual(const CloudGameData::IntMap* a, const CloudGameData::IntMap* b);

private:
    static bool ValidateCloudInitialization();
    static engine::Task<bool> UploadFullDocumentAsync(const std::string& uid,
                                                      std::shared_ptr<Tavek_Data::GameDatabase> db);
    static engine::Task<bool> UploadChangedFieldsAsync(const std::string& uid,
                                                       std::shared_ptr<Tavek_Data::GameDatabase> db);
    static engine::Task<bool> UploadWholeAsync(const std::string& uid, std::shared_ptr<Tavek_Data::GameDatabase> db,
                                               const engine::cloud::DocumentSnapshot* known);
    static engine::Task<bool> CreateWholeAsync(const std::string& uid, std::shared_ptr<Tavek_Data::GameDatabase> db,
                                               int attempt);
    static engine::Task<bool> UploadConditionalAsync(const std::string& uid,
                                                     std::shared_ptr<Tavek_Data::GameDatabase> db, bool force,
                                                     int attempt);
    // The changed fields an upload sends into `doc`: local changes (and, forced, fields it
    // lacks), without refused ones, the change times of later-change fields, the two stamps.
    static FieldMap FieldsToSend(const Tavek_Data::GameDatabase& db, const engine::cloud::DocumentSnapshot& doc,
                                 bool force);

    static inline bool _cloudValidationChecked = false;
    static inline bool _cloudInitialized = false;
};

}  // namespace DRUV_SaveSystem::Runtime::Core
