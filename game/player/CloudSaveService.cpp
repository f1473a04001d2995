#include "game/player/CloudSaveService.h"

#include <algorithm>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameDataFactory.h"
#include "game/player/CloudSyncLedger.h"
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

using Tavek_Data::CloudSyncLedger;

constexpr const char* kStampFields[] = {"LastSyncedAt", "DataVersion"};
constexpr const char* kMailListFields[] = {"ClaimedMailIds", "ReadMailIds"};

bool IsStamp(const std::string& key) { return key == kStampFields[0] || key == kStampFields[1]; }
bool IsMailList(const std::string& key) { return key == kMailListFields[0] || key == kMailListFields[1]; }

// Granted mail claims ride the upload that carries their rewards (the hook every upload of the
// local data goes through): the tokens of CloudSync::UnmarkedGrants join the document's list of
// granted claims, united with what `doc` (read just before) holds there, so a journal entry
// that comes back later finds its grant done. Nothing when there is none to mark.
FieldMap GrantMarks(const Tavek_Data::GameDatabase& db, const DocumentSnapshot* doc) {
    FieldMap out;
    const auto& unmarked = db.CloudSync.UnmarkedGrants;
    if (unmarked.empty()) return out;
    const char* key = Tavek_Data::CloudSyncState::GrantedTokensField;
    std::vector<std::string> merged;
    if (doc && doc->Exists())
        if (const Value* v = doc->Fields().Find(key); v && v->IsArray())
            for (const Value& item : v->AsArray())
                if (item.IsString()) merged.push_back(item.AsString());
    for (const std::string& token : unmarked)
        if (std::find(merged.begin(), merged.end(), token) == merged.end()) merged.push_back(token);
    out.Set(key, Value::StringArray(merged));
    return out;
}

// The grants that `confirmed` marks in the cloud are no longer unmarked. True when one ended.
bool ConfirmGrantMarks(Tavek_Data::GameDatabase& db, const FieldMap& confirmed) {
    const Value* marked = confirmed.Find(Tavek_Data::CloudSyncState::GrantedTokensField);
    if (!marked || !marked->IsArray() || db.CloudSync.UnmarkedGrants.empty()) return false;
    return std::erase_if(db.CloudSync.UnmarkedGrants, [&](const std::string& token) {
               for (const Value& item : marked->AsArray())
                   if (item.IsString() && item.AsString() == token) return true;
               return false;
           }) > 0;
}

// The cloud copy now holds `confirmed`: the pending changes it carries are done, and the local
// data follows this account from now on. Saved locally when that changed the record.
void ConfirmUpload(const std::shared_ptr<Tavek_Data::GameDatabase>& db, const std::string& uid,
                   const FieldMap& confirmed) {
    CloudSyncLedger::UploadConfirmed();
    if (!db) return;
    bool changed = CloudSyncLedger::Confirm(*db, confirmed);
    if (ConfirmGrantMarks(*db, confirmed)) changed = true;
    if (db->CloudSync.Uid.empty()) {
        db->CloudSync.Uid = uid;
        changed = true;
    }
    if (changed && Tavek_Data::GameDatabaseHelper::IsCachedDatabase(db.get()))
        Tavek_Data::GameDatabaseHelper::Save(db, false, false);
}

// The mail id lists belong to the mail service, which adds ids one by one; an upload sends
// them only into a document read just before that has none that can be read, as the union
// with what it holds.
FieldMap MailListRepairs(const Tavek_Data::GameDatabase& db, const DocumentSnapshot* doc) {
    FieldMap out;
    if (!doc || !doc->Exists()) return out;
    const auto add = [&](const char* key, const std::vector<std::string>& local) {
        std::vector<std::string> merged;
        if (doc->Contains(key)) {
            if (doc->GetStringArray(key)) return;  // readable: the mail service keeps it
            if (const Value* v = doc->Fields().Find(key); v && v->IsArray())
                for (const Value& item : v->AsArray())
                    if (item.IsString()) merged.push_back(item.AsString());
        }
        for (const std::string& id : local)
            if (std::find(merged.begin(), merged.end(), id) == merged.end()) merged.push_back(id);
        out.Set(key, Value::StringArray(merged));
    };
    add(kMailListFields[0], db.MailState.ClaimedMailIds);
    add(kMailListFields[1], db.MailState.ReadMailIds);
    return out;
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
    // Local data that follows another account never goes into this one (an account switch
    // whose restore has not landed yet).
    if (db && !CloudSyncLedger::MayUpload(*db, uid)) return Answer(false);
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
    return UploadWholeAsync(uid, std::move(db), nullptr);
}

// Every field of the mapped local data. An existing document is updated, keeping its mail id
// lists (MailListRepairs); a missing one is created whole.
Task<bool> CloudSaveService::UploadWholeAsync(const std::string& uid, std::shared_ptr<Tavek_Data::GameDatabase> db,
                                              const DocumentSnapshot* known) {
    const auto record = CloudDataMapper::ToCloudData(db.get());
    if (!record || !record->IsValid()) return Answer(false);
    auto database = Db();
    if (!database) return Task<bool>::FromError("the cloud database is not available");
    FieldMap whole = CloudGameDataFactory::ToCloudFieldDictionary(&*record);
    FieldMap update;
    for (const auto& [key, value] : whole)
        if (!IsMailList(key)) update.Set(key, value);
    for (const auto& [key, value] : MailListRepairs(*db, known)) update.Set(key, value);
    // The marks go with a document created now, or into one read just before; without that read
    // they wait for the next upload.
    for (const auto& [key, value] : GrantMarks(*db, known)) {
        whole.Set(key, value);
        if (known) update.Set(key, value);
    }
    auto fail = [](const Task<engine::Void>& done) { return Task<bool>::FromError(done.Error(), done.ErrorCode()); };
    auto create = [database, uid, db, whole, update, fail]() {
        return Then(database->Create(UsersCollection, uid, whole), [database, uid, db, whole, update, fail](const Task<engine::Void>& created) {
            if (created.IsCompletedSuccessfully()) {
                ConfirmUpload(db, uid, whole);
                return Answer(true);
            }
            if (created.ErrorCode() != static_cast<int>(engine::cloud::DatabaseError::AlreadyExists)) return fail(created);
            // Created meanwhile (a mail record, another device): updated like any other.
            return Then(database->Update(UsersCollection, uid, update), [db, uid, update, fail](const Task<engine::Void>& updated) {
                if (!updated.IsCompletedSuccessfully()) return fail(updated);
                ConfirmUpload(db, uid, update);
                return Answer(true);
            });
        });
    };
    if (known && !known->Exists()) return create();
    return Then(database->Update(UsersCollection, uid, update), [database, db, uid, whole, update, create, fail](const Task<engine::Void>& updated) {
        if (updated.IsCompletedSuccessfully()) {
            ConfirmUpload(db, uid, update);
            return Answer(true);
        }
        if (updated.ErrorCode() == static_cast<int>(engine::cloud::DatabaseError::NotFound)) return create();
        // A stored copy that cannot be read back holds nothing to keep: written whole.
        if (updated.ErrorCode() == static_cast<int>(engine::cloud::DatabaseError::DataLoss))
            return Then(database->Set(UsersCollection, uid, whole), [db, uid, whole, fail](const Task<engine::Void>& written) {
                if (!written.IsCompletedSuccessfully()) return fail(written);
                ConfirmUpload(db, uid, whole);
                return Answer(true);
            });
        return fail(updated);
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
        if (!doc.Exists() || !IsRestorable(doc)) return UploadWholeAsync(uid, db, &doc);
        if (!db) return Task<bool>::FromError("no player data to compare");
        FieldMap changed = GetChangedFields(*db, doc);
        // Data that follows its changes sends only those: a field it did not change may be newer
        // in the cloud (another device).
        if (db->CloudSync.Seen) {
            FieldMap own;
            for (const auto& [key, value] : changed)
                if (IsStamp(key) || CloudSyncLedger::IsLocalChange(*db, key, value)) own.Set(key, value);
            changed = std::move(own);
        }
        for (const auto& [key, value] : GrantMarks(*db, &doc)) changed.Set(key, value);
        FieldMap confirmed = CloudSyncLedger::FieldMap{};
        const CloudGameData stored = doc.ConvertTo<CloudGameData>();
        for (const auto& [key, value] : CloudGameData::CloudSchema().Write(stored)) confirmed.Set(key, value);
        for (const auto& [key, value] : changed) confirmed.Set(key, value);
        if (changed.Empty()) {
            ConfirmUpload(db, uid, confirmed);
            return Answer(true);
        }
        return Then(database->Update(UsersCollection, uid, std::move(changed)),
                    [db, uid, confirmed](const Task<engine::Void>& updated) {
                        if (!updated.IsCompletedSuccessfully())
                            return Task<bool>::FromError(updated.Error(), updated.ErrorCode());
                        ConfirmUpload(db, uid, confirmed);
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
    const auto& schema = CloudGameData::CloudSchema();
    const FieldMap mine = schema.Write(*local);
    const FieldMap theirs = schema.Write(doc.ConvertTo<CloudGameData>());
    // Field values compare as stored: texts, numbers and flags exactly, lists in order, maps
    // whatever their order.
    for (const auto& [key, value] : mine) {
        if (IsStamp(key) || IsMailList(key)) continue;
        const Value* stored = theirs.Find(key);
        if (!stored || !(*stored == value)) out.Set(key, value);
    }
    for (const char* key : kStampFields)
        if (const Value* v = mine.Find(key)) out.Set(key, *v);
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
