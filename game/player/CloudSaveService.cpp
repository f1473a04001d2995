#include "game/player/CloudSaveService.h"

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameDataFactory.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV_SaveSystem::Runtime::Core {
namespace {

using engine::Task;
using engine::TaskCompletionSource;
using engine::cloud::DocumentSnapshot;
using engine::cloud::FieldMap;
using engine::cloud::Then;
using engine::cloud::Value;
using engine::cloud::ValueCodec;
using Data::CloudDataMapper;
using Data::CloudGameData;
using Data::CloudGameDataFactory;

Task<bool> Answer(bool value) { return Task<bool>::FromResult(value); }

// The given id, else the signed-in account's.
std::string ResolveUid(std::string uid) {
    if (!uid.empty()) return uid;
    if (auto* login = Game::Core::ISignedInAccount::Current()) return login->CurrentUid();
    return {};
}

// Whether a user document id was given; logs an error when not.
bool HasUid(const std::string& uid) {
    if (!uid.empty()) return true;
    engine::Log::Error("[CloudSave] UID가 없습니다.");
    return false;
}

std::shared_ptr<engine::cloud::ICloudDatabase> Db() { return engine::cloud::CloudServices::Database(); }

// The upload after a saved change: nobody waits for it; a failure is only logged.
class SaveUploadSink : public ICloudUploadSink {
public:
    void StartUpload(std::shared_ptr<Tavek_Data::GameDatabase> db, bool forceFullUpload) override {
        Tavek_Data::GameDatabaseHelper::UploadToCloudAsync(std::move(db), forceFullUpload)
            .ContinueWith([](const Task<bool>& done) {
                if (done.IsFaulted())
                    engine::Log::Warning("[GameDatabaseHelper] Cloud sync failed (Local save preserved): " + done.Error());
            });
    }
};

template <class T>
void AddIfChanged(FieldMap& out, const char* key, const T& local, const T& stored) {
    if (!(local == stored)) out.Set(key, ValueCodec<T>::Write(local));
}

}  // namespace

std::shared_ptr<ICloudUploadSink> CloudSaveService::DefaultUploadSink() { return std::make_shared<SaveUploadSink>(); }

void CloudSaveService::ResetAvailabilityCheck() {
    _cloudValidationChecked = false;
    _cloudInitialized = false;
}

bool CloudSaveService::ValidateCloudInitialization() {
    if (_cloudValidationChecked) return _cloudInitialized;
    bool ok = false;
    try {
        ok = engine::cloud::CloudServices::Auth() != nullptr && engine::cloud::CloudServices::Database() != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[CloudSave] Cloud 초기화 확인 실패: ") + e.what());
        ok = false;
    }
    _cloudInitialized = ok;
    _cloudValidationChecked = true;
    return ok;
}

// ---- upload ----

Task<bool> CloudSaveService::UploadGameDatabaseAsync(std::shared_ptr<Tavek_Data::GameDatabase> db, std::string uid,
                                                     bool forceFullUpload) {
    uid = ResolveUid(std::move(uid));
    if (uid.empty()) return Answer(false);
    if (!ValidateCloudInitialization()) return Answer(false);
    Task<bool> upload = forceFullUpload ? UploadFullDocumentAsync(uid, db) : UploadChangedFieldsAsync(uid, db);
    return Then(upload, [](const Task<bool>& done) {
        if (done.IsCompletedSuccessfully()) return done;
        // No stack trace travels with a task error: its code stands in the second line.
        engine::Log::Error("[CloudSave] ❌ 클라우드 업로드 실패: " + done.Error() + "\n" +
                           "error code " + std::to_string(done.ErrorCode()));
        return Answer(false);
    });
}

Task<bool> CloudSaveService::UploadFullDocumentAsync(const std::string& uid,
                                                     std::shared_ptr<Tavek_Data::GameDatabase> db) {
    const auto record = CloudDataMapper::ToCloudData(db.get());
    if (!record || !record->IsValid()) return Answer(false);
    auto database = Db();
    if (!database) return Task<bool>::FromError("the cloud database is not available");
    return Then(database->Set(UsersCollection, uid, CloudGameDataFactory::ToCloudFieldDictionary(&*record)),
                [](const Task<engine::Void>& written) {
                    if (!written.IsCompletedSuccessfully())
                        return Task<bool>::FromError(written.Error(), written.ErrorCode());
                    return Answer(true);
                });
}

Task<bool> CloudSaveService::UploadChangedFieldsAsync(const std::string& uid,
                                                      std::shared_ptr<Tavek_Data::GameDatabase> db) {
    auto database = Db();
    if (!database) return UploadFullDocumentAsync(uid, db);
    // Any failure of the read, the comparison or the update falls back to one whole write.
    auto fallback = [uid, db](const Task<bool>& attempt) {
        if (attempt.IsCompletedSuccessfully()) return attempt;
        return UploadFullDocumentAsync(uid, db);
    };
    Task<bool> attempt = Then(database->Get(UsersCollection, uid), [uid, db, database](const Task<DocumentSnapshot>& read) {
        if (!read.IsCompletedSuccessfully()) return Task<bool>::FromError(read.Error(), read.ErrorCode());
        const DocumentSnapshot& doc = read.Result();
        // A missing or damaged copy is written whole from the local data.
        if (!doc.Exists() || !IsRestorable(doc)) return UploadFullDocumentAsync(uid, db);
        if (!db) return Task<bool>::FromError("no player data to compare");
        FieldMap changed = GetChangedFields(*db, doc);
        if (changed.Empty()) return Answer(true);
        return Then(database->Update(UsersCollection, uid, std::move(changed)), [](const Task<engine::Void>& updated) {
            if (!updated.IsCompletedSuccessfully()) return Task<bool>::FromError(updated.Error(), updated.ErrorCode());
            return Answer(true);
        });
    });
    return Then(attempt, fallback);
}

bool CloudSaveService::IsRestorable(const DocumentSnapshot& doc) {
    return doc.Exists() && doc.FitsSchema(CloudGameData::CloudSchema());
}

FieldMap CloudSaveService::GetChangedFields(const Tavek_Data::GameDatabase& db, const DocumentSnapshot& doc) {
    FieldMap out;
    const auto local = CloudDataMapper::ToCloudData(&db);
    if (!local) return out;
    const CloudGameData stored = doc.ConvertTo<CloudGameData>();
    AddIfChanged(out, "Nickname", local->Nickname, stored.Nickname);
    AddIfChanged(out, "Platform", local->Platform, stored.Platform);
    AddIfChanged(out, "CreatedAt", local->CreatedAt, stored.CreatedAt);
    AddIfChanged(out, "LastLoginAt", local->LastLoginAt, stored.LastLoginAt);
    AddIfChanged(out, "UserLevel", local->UserLevel, stored.UserLevel);
    AddIfChanged(out, "TotalClearCount", local->TotalClearCount, stored.TotalClearCount);
    AddIfChanged(out, "ProfileIcon", local->ProfileIcon, stored.ProfileIcon);
    AddIfChanged(out, "Coin", local->Coin, stored.Coin);
    AddIfChanged(out, "Gem", local->Gem, stored.Gem);
    AddIfChanged(out, "TutorialCompleted", local->TutorialCompleted, stored.TutorialCompleted);
    if (!AreListsEqual(&local->ClaimedMailIds, &stored.ClaimedMailIds))
        out.Set("ClaimedMailIds", Value::StringArray(local->ClaimedMailIds));
    if (!AreListsEqual(&local->ReadMailIds, &stored.ReadMailIds))
        out.Set("ReadMailIds", Value::StringArray(local->ReadMailIds));
    if (!AreListsEqual(&local->QuestClaimeds, &stored.QuestClaimeds))
        out.Set("QuestClaimeds", Value::StringArray(local->QuestClaimeds));
    AddIfChanged(out, "QuestCount_Completed", local->QuestCount_Completed, stored.QuestCount_Completed);
    using MapCodec = ValueCodec<CloudGameData::IntMap>;
    if (!AreDictionariesEqual(&local->HeroLevels, &stored.HeroLevels)) out.Set("HeroLevels", MapCodec::Write(local->HeroLevels));
    if (!AreDictionariesEqual(&local->HeroPieces, &stored.HeroPieces)) out.Set("HeroPieces", MapCodec::Write(local->HeroPieces));
    if (!AreDictionariesEqual(&local->RelicLevels, &stored.RelicLevels))
        out.Set("RelicLevels", MapCodec::Write(local->RelicLevels));
    if (!AreDictionariesEqual(&local->RelicPieces, &stored.RelicPieces))
        out.Set("RelicPieces", MapCodec::Write(local->RelicPieces));
    if (!AreListsEqual(&local->ClearedMainStages, &stored.ClearedMainStages))
        out.Set("ClearedMainStages", Value::StringArray(local->ClearedMainStages));
    out.Set("LastSyncedAt", Value(local->LastSyncedAt));
    out.Set("DataVersion", Value(static_cast<int64_t>(local->DataVersion)));
    return out;
}

bool CloudSaveService::AreListsEqual(const std::vector<std::string>* a, const std::vector<std::string>* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

bool CloudSaveService::AreDictionariesEqual(const CloudGameData::IntMap* a, const CloudGameData::IntMap* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (a->Size() != b->Size()) return false;
    for (const auto& [key, value] : *a) {
        const int32_t* other = b->Find(key);
        if (!other || *other != value) return false;
    }
    return true;
}

// ---- download, exists, delete ----

Task<std::optional<CloudGameData>> CloudSaveService::DownloadGameDataAsync(std::string uid) {
    using Result = std::optional<CloudGameData>;
    uid = ResolveUid(std::move(uid));
    if (uid.empty() || !ValidateCloudInitialization()) return Task<Result>::FromResult(std::nullopt);
    auto database = Db();
    if (!database) return Task<Result>::FromResult(std::nullopt);
    return Then(database->Get(UsersCollection, uid), [uid](const Task<DocumentSnapshot>& read) {
        // A damaged copy never replaces local progress; the next upload writes it whole again.
        if (!read.IsCompletedSuccessfully()) {
            if (read.ErrorCode() == static_cast<int>(engine::cloud::DatabaseError::DataLoss))
                engine::Log::Error("[CloudSave] 클라우드 문서를 읽을 수 없어 복원하지 않습니다 (로컬 진행 유지): " + read.Error());
            return Task<Result>::FromResult(std::nullopt);
        }
        if (!read.Result().Exists()) return Task<Result>::FromResult(std::nullopt);
        if (!IsRestorable(read.Result())) {
            engine::Log::Error("[CloudSave] 클라우드 문서의 형식이 맞지 않아 복원하지 않습니다 (로컬 진행 유지): " +
                               read.Result().Path());
            return Task<Result>::FromResult(std::nullopt);
        }
        CloudGameData record = read.Result().ConvertTo<CloudGameData>();
        if (!record.IsValid()) return Task<Result>::FromResult(std::nullopt);
        return Task<Result>::FromResult(std::move(record));
    });
}

Task<bool> CloudSaveService::HasCloudDataAsync(std::string uid) {
    uid = ResolveUid(std::move(uid));
    if (uid.empty() || !ValidateCloudInitialization()) return Answer(false);
    auto database = Db();
    if (!database) return Answer(false);
    return Then(database->Get(UsersCollection, uid), [](const Task<DocumentSnapshot>& read) {
        return Answer(read.IsCompletedSuccessfully() && read.Result().Exists());
    });
}

Task<bool> CloudSaveService::DeleteCloudDataAsync(std::string uid) {
    uid = ResolveUid(std::move(uid));
    if (uid.empty() || !ValidateCloudInitialization()) return Answer(false);
    auto database = Db();
    if (!database) return Answer(false);
    return Then(database->Delete(UsersCollection, uid),
                [](const Task<engine::Void>& done) { return Answer(done.IsCompletedSuccessfully()); });
}

Task<bool> CloudSaveService::DeleteUserDataAsync(std::string uid) { return DeleteCloudDataAsync(std::move(uid)); }

// ---- create, update, migrate ----

Task<bool> CloudSaveService::CreateUserDataAsync(std::string uid, const CloudGameData* userData) {
    if (!HasUid(uid)) return Answer(false);
    if (!userData || !userData->IsValid()) {
        engine::Log::Error("[CloudSave] 사용자 데이터가 유효하지 않습니다.");
        return Answer(false);
    }
    return CreateUserDataAsync(std::move(uid), CloudGameDataFactory::ToCloudFieldDictionary(userData));
}

Task<bool> CloudSaveService::CreateUserDataAsync(std::string uid, const FieldMap& userData) {
    if (!HasUid(uid)) return Answer(false);
    if (!ValidateCloudInitialization()) return Answer(false);
    auto database = Db();
    if (!database) return Answer(false);
    // Created only when absent: a document that exists (written by an earlier start, or by an
    // upload meanwhile) is never replaced by a new default one.
    return Then(database->Create(UsersCollection, uid, userData), [uid](const Task<engine::Void>& done) {
        if (done.IsCompletedSuccessfully()) return Answer(true);
        if (done.ErrorCode() == static_cast<int>(engine::cloud::DatabaseError::AlreadyExists)) {
            engine::Log::Info("[CloudSave] 기존 사용자 문서를 유지합니다: " + uid);
            return Answer(true);
        }
        engine::Log::Error("[CloudSave] Cloud 새 사용자 문서 생성 실패: " + done.Error());
        return Answer(false);
    });
}

Task<bool> CloudSaveService::UpdateUserDataAsync(std::string uid, const FieldMap* userData) {
    if (!HasUid(uid)) return Answer(false);
    if (!ValidateCloudInitialization()) return Answer(false);
    auto database = Db();
    if (!database) return Answer(false);
    if (!userData) {
        engine::Log::Error("[CloudSave] Cloud 사용자 데이터 업데이트 실패: no fields to update");
        return Answer(false);
    }
    return Then(database->Update(UsersCollection, uid, *userData), [](const Task<engine::Void>& done) {
        if (done.IsCompletedSuccessfully()) return Answer(true);
        engine::Log::Error("[CloudSave] Cloud 사용자 데이터 업데이트 실패: " + done.Error());
        return Answer(false);
    });
}

Task<bool> CloudSaveService::MigrateMissingCloudFieldsAsync(std::string uid, const FieldMap* existingData) {
    if (!existingData || uid.empty()) {
        engine::Log::Warning("[CloudSave] MigrateMissingCloudFieldsAsync: 잘못된 파라미터");
        return Answer(false);
    }
    if (!ValidateCloudInitialization()) return Answer(false);
    const CloudGameData guest = CloudGameDataFactory::CreateNewGuestCloudDocument();
    FieldMap missing;
    for (const auto& [key, value] : CloudGameDataFactory::ToCloudFieldDictionary(&guest))
        if (!existingData->Contains(key)) missing.Set(key, value);
    if (missing.Empty()) return Answer(true);
    auto database = Db();
    if (!database) return Answer(false);
    return Then(database->Update(UsersCollection, uid, std::move(missing)), [](const Task<engine::Void>& done) {
        if (done.IsCompletedSuccessfully()) return Answer(true);
        engine::Log::Error("[CloudSave] MigrateMissingCloudFieldsAsync 실패: " + done.Error());
        return Answer(false);
    });
}

}  // namespace DRUV_SaveSystem::Runtime::Core
