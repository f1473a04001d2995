#include "game/player/CloudSaveService.h"

#include <algorithm>
#include <map>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/DocumentCodec.h"
#include "engine/cloud/DocumentLimits.h"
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

// The cloud copy now holds `confirmed`: the pending changes and grant marks it carries are
// done. Saved locally when that changed the record.
void ConfirmUpload(const std::shared_ptr<Tavek_Data::GameDatabase>& db, const std::string& uid, const FieldMap& confirmed,
                   const std::string& token = {}) {
    CloudSyncLedger::UploadConfirmed();
    // Data that belongs to another account by now (a switch while this was under way) learns
    // nothing from it; the token it held went with the other account's changes.
    if (!db || db->CloudSync.Uid != uid) return;
    bool changed = false;
    if (!token.empty() && db->CloudSync.InFlightToken == token) {
        db->CloudSync.InFlightToken.clear();
        db->CloudSync.InFlightFields.Clear();
        changed = true;
    }
    changed = CloudSyncLedger::Confirm(*db, confirmed) || changed;
    changed = ConfirmGrantMarks(*db, confirmed) || changed;
    if (changed && Tavek_Data::GameDatabaseHelper::IsCachedDatabase(db.get()))
        Tavek_Data::GameDatabaseHelper::Save(db, false, false);
}

// An upload about to go: its token and fields are in the save first (see CloudSyncState).
std::string BeginUpload(const std::shared_ptr<Tavek_Data::GameDatabase>& db, FieldMap& send,
                        const DocumentSnapshot* doc) {
    const std::string token = CloudSyncLedger::BeginUpload(*db, send);
    send.Set(CloudSyncLedger::SyncTokensField, CloudSyncLedger::WithSyncToken(doc, token));
    if (Tavek_Data::GameDatabaseHelper::IsCachedDatabase(db.get())) Tavek_Data::GameDatabaseHelper::Save(db, false, false);
    return token;
}

// The upload was refused: it never landed.
void EndRefusedUpload(const std::shared_ptr<Tavek_Data::GameDatabase>& db, const std::string& token) {
    if (!db || db->CloudSync.InFlightToken != token) return;
    db->CloudSync.InFlightToken.clear();
    db->CloudSync.InFlightFields.Clear();
    if (Tavek_Data::GameDatabaseHelper::IsCachedDatabase(db.get())) Tavek_Data::GameDatabaseHelper::Save(db, false, false);
}

// A document change tried this many times (a conflict read again, a refused field left out).
constexpr int kMaxAttempts = 6;

bool Failed(const Task<engine::Void>& done, engine::cloud::DatabaseError code) {
    return done.ErrorCode() == static_cast<int>(code);
}

// ---- fields the cloud's limits refuse ----

// Field name to the smallest encoded size refused: a value at least that large is left out.
std::map<std::string, size_t>& Refusals() {
    static std::map<std::string, size_t> refused;
    return refused;
}

size_t EncodedBytes(const std::string& key, const Value& value) {
    FieldMap one;
    one.Set(key, value);
    return engine::cloud::DocumentCodec::Encode(one).size();
}

bool IsRefused(const std::string& key, const Value& value) {
    const auto it = Refusals().find(key);
    return it != Refusals().end() && EncodedBytes(key, value) >= it->second;
}

// The field of a refused write that the limits refuse: one that fails them alone, else the
// largest. None when only the stamps were sent.
std::optional<std::string> RefusedFieldOf(const FieldMap& sent) {
    std::optional<std::string> largest;
    size_t largestBytes = 0;
    for (const auto& [key, value] : sent) {
        if (IsStamp(key) || key == CloudSyncLedger::ChangeTimesField) continue;
        FieldMap one;
        one.Set(key, value);
        if (engine::cloud::DocumentLimits::Check(one)) return key;
        const size_t bytes = EncodedBytes(key, value);
        if (bytes > largestBytes) {
            largestBytes = bytes;
            largest = key;
        }
    }
    return largest;
}

void Refuse(const std::string& key, const Value& value, const std::string& why) {
    const size_t bytes = EncodedBytes(key, value);
    auto [it, added] = Refusals().emplace(key, bytes);
    if (!added) it->second = std::min(it->second, bytes);
    if (added)
        engine::Log::Error("[CloudSave] 클라우드가 받지 않는 필드를 업로드에서 뺍니다: " + key + " (" +
                           std::to_string(bytes) + " bytes): " + why);
}

// The local data's fields for a whole new document, without refused ones.
FieldMap WholeDocument(const CloudGameData& record) {
    FieldMap out;
    for (const auto& [key, value] : CloudGameDataFactory::ToCloudFieldDictionary(&record))
        if (!IsRefused(key, value)) out.Set(key, value);
    return out;
}

// The document's map of field change times, empty when it has none that can be read.
FieldMap ChangeTimes(const DocumentSnapshot& doc) {
    const Value* v = doc.Find(CloudSyncLedger::ChangeTimesField);
    return v && v->IsMap() ? v->AsMap() : FieldMap{};
}

// Rebases the local data onto the stored copy before its changes go up; saved and announced
// when that moved a value.
void RebaseBeforeUpload(const std::shared_ptr<Tavek_Data::GameDatabase>& db, const CloudGameData& stored,
                        const FieldMap& times) {
    using Tavek_Data::GameDatabaseHelper;
    using Tavek_Data::ResourceType;
    const int32_t coin = db->Currency.Coin, gem = db->Currency.Gem;
    if (!CloudSyncLedger::RebaseOntoCloud(*db, stored, times, false)) return;
    if (!GameDatabaseHelper::IsCachedDatabase(db.get())) return;
    GameDatabaseHelper::Save(db, false, false);
    if (db->Currency.Coin != coin) GameDatabaseHelper::InvokeCurrencyChanged(ResourceType::Coin, db->Currency.Coin);
    if (db->Currency.Gem != gem) GameDatabaseHelper::InvokeCurrencyChanged(ResourceType::Gem, db->Currency.Gem);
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
    return UploadConditionalAsync(uid, std::move(db), true, 1);
}

Task<bool> CloudSaveService::UploadChangedFieldsAsync(const std::string& uid,
                                                      std::shared_ptr<Tavek_Data::GameDatabase> db) {
    return UploadConditionalAsync(uid, std::move(db), false, 1);
}

// Every field of the mapped local data into a document that cannot be read: it holds nothing
// to keep. An existing one is updated, keeping mail id lists that can be read
// (MailListRepairs); a missing one is created whole.
Task<bool> CloudSaveService::UploadWholeAsync(const std::string& uid, std::shared_ptr<Tavek_Data::GameDatabase> db,
                                              const DocumentSnapshot* known) {
    if (!db || !CloudSyncLedger::MayUpload(*db, uid)) return Answer(false);
    const auto record = CloudDataMapper::ToCloudData(db.get());
    if (!record || !record->IsValid()) return Answer(false);
    auto database = Db();
    if (!database) return Task<bool>::FromError("the cloud database is not available");
    FieldMap whole = WholeDocument(*record);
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
    return Then(database->Update(UsersCollection, uid, update), [database, db, uid, whole, update, fail](const Task<engine::Void>& updated) {
        if (updated.IsCompletedSuccessfully()) {
            ConfirmUpload(db, uid, update);
            return Answer(true);
        }
        if (Failed(updated, engine::cloud::DatabaseError::NotFound)) return CreateWholeAsync(uid, db, 1);
        if (Failed(updated, engine::cloud::DatabaseError::DataLoss))
            return Then(database->Set(UsersCollection, uid, whole), [db, uid, whole, fail](const Task<engine::Void>& written) {
                if (!written.IsCompletedSuccessfully()) return fail(written);
                ConfirmUpload(db, uid, whole);
                return Answer(true);
            });
        return fail(updated);
    });
}

// A new document from the whole local data; one that appeared meanwhile (a mail record,
// another device) is merged with like any other.
Task<bool> CloudSaveService::CreateWholeAsync(const std::string& uid, std::shared_ptr<Tavek_Data::GameDatabase> db,
                                              int attempt) {
    if (!db || !CloudSyncLedger::MayUpload(*db, uid)) return Answer(false);
    const auto record = CloudDataMapper::ToCloudData(db.get());
    if (!record || !record->IsValid()) return Answer(false);
    auto database = Db();
    if (!database) return Task<bool>::FromError("the cloud database is not available");
    FieldMap whole = WholeDocument(*record);
    for (const auto& [key, value] : GrantMarks(*db, nullptr)) whole.Set(key, value);
    const std::string token = BeginUpload(db, whole, nullptr);
    return Then(database->Create(UsersCollection, uid, whole), [uid, db, whole, attempt, token](const Task<engine::Void>& created) {
        if (created.IsCompletedSuccessfully()) {
            ConfirmUpload(db, uid, whole, token);
            return Answer(true);
        }
        if (created.ErrorCode() != static_cast<int>(engine::cloud::DatabaseError::Unavailable)) EndRefusedUpload(db, token);
        if (attempt < kMaxAttempts) {
            if (Failed(created, engine::cloud::DatabaseError::AlreadyExists))
                return UploadConditionalAsync(uid, db, false, attempt + 1);
            if (Failed(created, engine::cloud::DatabaseError::InvalidArgument))
                if (auto field = RefusedFieldOf(whole)) {
                    Refuse(*field, *whole.Find(*field), created.Error());
                    return CreateWholeAsync(uid, db, attempt + 1);
                }
        }
        return Task<bool>::FromError(created.Error(), created.ErrorCode());
    });
}

// Read, rebase the local changes onto what the document holds, then update the changed fields
// on the condition that the document is still as read; a conflict is read again.
Task<bool> CloudSaveService::UploadConditionalAsync(const std::string& uid,
                                                    std::shared_ptr<Tavek_Data::GameDatabase> db, bool force,
                                                    int attempt) {
    auto database = Db();
    if (!database) return Task<bool>::FromError("the cloud database is not available");
    return Then(database->Get(UsersCollection, uid), [uid, db, database, force, attempt](const Task<DocumentSnapshot>& read) {
        if (!read.IsCompletedSuccessfully()) {
            // A stored copy that cannot be read back holds nothing to keep: written whole.
            if (read.ErrorCode() == static_cast<int>(engine::cloud::DatabaseError::DataLoss))
                return UploadWholeAsync(uid, db, nullptr);
            return Task<bool>::FromError(read.Error(), read.ErrorCode());
        }
        const DocumentSnapshot& doc = read.Result();
        if (!db) return Task<bool>::FromError("no player data to compare");
        // Switched to another account while the read was under way: nothing goes up into this
        // one from the other's data.
        if (!CloudSyncLedger::MayUpload(*db, uid)) return Answer(false);
        if (!doc.Exists()) return CreateWholeAsync(uid, db, attempt);
        if (!IsRestorable(doc)) return UploadWholeAsync(uid, db, &doc);
        if (!doc.UpdateTime()) return Task<bool>::FromError("the cloud database keeps no update times");
        // An upload cut short before: when the document has it, it counts as confirmed.
        if (CloudSyncLedger::ResolveInFlight(*db, doc) && Tavek_Data::GameDatabaseHelper::IsCachedDatabase(db.get()))
            Tavek_Data::GameDatabaseHelper::Save(db, false, false);
        const CloudGameData stored = doc.ConvertTo<CloudGameData>();
        const FieldMap times = ChangeTimes(doc);
        if (db->CloudSync.Seen) RebaseBeforeUpload(db, stored, times);
        FieldMap send = FieldsToSend(*db, doc, force);
        for (const auto& [key, value] : GrantMarks(*db, &doc)) send.Set(key, value);
        FieldMap confirmed;
        for (const auto& [key, value] : CloudGameData::CloudSchema().Write(stored)) confirmed.Set(key, value);
        for (const auto& [key, value] : send) confirmed.Set(key, value);
        const std::string token = BeginUpload(db, send, &doc);
        return Then(database->UpdateIfUnchanged(UsersCollection, uid, send, *doc.UpdateTime()),
                    [uid, db, force, attempt, send, confirmed, token](const Task<engine::cloud::Timestamp>& updated) {
                        if (updated.IsCompletedSuccessfully()) {
                            ConfirmUpload(db, uid, confirmed, token);
                            return Answer(true);
                        }
                        const auto code = static_cast<engine::cloud::DatabaseError>(updated.ErrorCode());
                        // Refused outright: it never landed. (No answer at all: the next read tells.)
                        if (code != engine::cloud::DatabaseError::Unavailable &&
                            code != engine::cloud::DatabaseError::DeadlineExceeded)
                            EndRefusedUpload(db, token);
                        if (attempt < kMaxAttempts) {
                            // Changed since the read (another device, the mail service): merged again.
                            if (code == engine::cloud::DatabaseError::FailedPrecondition ||
                                code == engine::cloud::DatabaseError::NotFound)
                                return UploadConditionalAsync(uid, db, force, attempt + 1);
                            if (code == engine::cloud::DatabaseError::InvalidArgument)
                                if (auto field = RefusedFieldOf(send)) {
                                    Refuse(*field, *send.Find(*field), updated.Error());
                                    return UploadConditionalAsync(uid, db, force, attempt + 1);
                                }
                        }
                        return Task<bool>::FromError(updated.Error(), updated.ErrorCode());
                    });
    });
}

FieldMap CloudSaveService::FieldsToSend(const Tavek_Data::GameDatabase& db, const DocumentSnapshot& doc, bool force) {
    const FieldMap changed = GetChangedFields(db, doc);
    FieldMap out;
    bool sendsLatest = false;
    const auto& schema = CloudGameData::CloudSchema();
    const auto local = CloudDataMapper::ToCloudData(&db);
    if (!local) return out;
    for (const auto& [key, value] : schema.Write(*local)) {
        if (IsStamp(key) || IsMailList(key) || IsRefused(key, value)) continue;
        // A forced upload fills the fields the document lacks. Otherwise data that follows its
        // changes sends only those: a field it did not change may be newer in the cloud.
        const bool missing = force && !doc.Contains(key);
        const bool own = changed.Contains(key) && (!db.CloudSync.Seen || CloudSyncLedger::IsLocalChange(db, key, value));
        if (!missing && !own) continue;
        out.Set(key, value);
        if (schema.KindOf(key) == engine::cloud::FieldKind::Latest) sendsLatest = true;
    }
    if (sendsLatest) {
        // The change times of the later-change fields go with them.
        FieldMap times = ChangeTimes(doc);
        for (const auto& [key, value] : out)
            if (schema.KindOf(key) == engine::cloud::FieldKind::Latest)
                if (const Value* at = db.CloudSync.ChangedAt.Find(key)) times.Set(key, *at);
        out.Set(CloudSyncLedger::ChangeTimesField, Value(std::move(times)));
    }
    for (const char* key : kStampFields)
        if (const Value* v = changed.Find(key)) out.Set(key, *v);
    return out;
}

bool CloudSaveService::HasUploadableChanges(const Tavek_Data::GameDatabase& db) {
    if (!db.CloudSync.UnmarkedGrants.empty()) return true;
    if (db.CloudSync.PendingFields.empty()) return false;
    const FieldMap now = CloudSyncLedger::TrackedFields(db);
    for (const std::string& key : db.CloudSync.PendingFields)
        if (const Value* v = now.Find(key); v && !IsRefused(key, *v)) return true;
    return false;
}

void CloudSaveService::ForgetRefusedFields() { Refusals().clear(); }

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

Task<std::optional<DocumentSnapshot>> CloudSaveService::DownloadDocumentAsync(std::string uid) {
    using Result = std::optional<DocumentSnapshot>;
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
        if (!read.Result().ConvertTo<CloudGameData>().IsValid()) return Task<Result>::FromResult(std::nullopt);
        return Task<Result>::FromResult(read.Result());
    });
}

Task<std::optional<CloudGameData>> CloudSaveService::DownloadGameDataAsync(std::string uid) {
    using Result = std::optional<CloudGameData>;
    return Then(DownloadDocumentAsync(std::move(uid)), [](const Task<std::optional<DocumentSnapshot>>& read) {
        if (!read.IsCompletedSuccessfully() || !read.Result()) return Task<Result>::FromResult(std::nullopt);
        return Task<Result>::FromResult(read.Result()->ConvertTo<CloudGameData>());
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
