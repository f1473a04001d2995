#include "game/online/CloudMailService.h"

#include <exception>
#include <memory>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/online/LoginManager.h"
#include "game/online/OnlineTasks.h"

namespace Game::Mail {
namespace {

using engine::Task;
using engine::cloud::DocumentSnapshot;
using engine::cloud::Value;
using IdList = std::optional<std::vector<std::string>>;

// The recording that runs last; the next one waits for it.
Task<bool>& RecordingTail() {
    static Task<bool> tail = Task<bool>::FromResult(true);
    return tail;
}

}  // namespace

void CloudMailService::ResetAvailabilityCheck() {
    _cloudInitialized = false;
    _cloudValidationChecked = false;
    RecordingTail() = Task<bool>::FromResult(true);
}

bool CloudMailService::ValidateCloudInitialization() {
    if (_cloudValidationChecked) return _cloudInitialized;
    bool ok = false;
    try {
        ok = engine::cloud::CloudServices::Auth() != nullptr && engine::cloud::CloudServices::Database() != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[CloudMailService] 클라우드 초기화 확인 실패: ") + e.what());
        ok = false;
    }
    _cloudInitialized = ok;
    _cloudValidationChecked = true;
    return ok;
}

std::string CloudMailService::CurrentUid() {
    auto* login = DRUV_Login::Runtime::Core::LoginManager::Instance();
    return login ? login->CurrentUid() : std::string();
}

bool CloudMailService::IsMailVisible(const MailData* mail) {
    if (!mail || !mail->active) return false;
    if (mail->expiresAt > engine::cloud::Timestamp{} &&
        engine::Clock::UtcNowMilliseconds() > mail->expiresAt.ToUnixMilliseconds())
        return false;
    if (mail->targetUid.empty()) return true;
    const std::string uid = CurrentUid();
    return !uid.empty() && mail->targetUid == uid;
}

Task<std::vector<MailData>> CloudMailService::FetchMailsAsync() {
    if (!ValidateCloudInitialization()) return Task<std::vector<MailData>>::FromResult({});
    auto db = engine::cloud::CloudServices::Database();
    if (!db) return Task<std::vector<MailData>>::FromResult({});
    return Game::Online::Settle(
        db->Query(MailsCollection, "createdAt", engine::cloud::QueryDirection::Descending, FetchLimit),
        [](const Task<std::vector<DocumentSnapshot>>& done) {
            std::vector<MailData> mails;
            if (!done.IsCompletedSuccessfully()) {
                engine::Log::Error("[CloudMailService] 메일 조회 실패: " + done.Error());
                return mails;
            }
            for (const DocumentSnapshot& doc : done.Result()) {
                std::string error;
                std::optional<MailData> mail = MailData::FromFields(doc.Fields(), &error);
                if (!mail) {
                    engine::Log::Error("[CloudMailService] 메일 변환 실패: " + doc.Id() + " - " + error);
                    continue;
                }
                if (IsMailVisible(&*mail)) mails.push_back(std::move(*mail));
            }
            return mails;
        });
}

Task<IdList> CloudMailService::GetIdListAsync(const char* field) {
    if (!ValidateCloudInitialization()) return Task<IdList>::FromResult(std::nullopt);
    const std::string uid = CurrentUid();
    auto db = engine::cloud::CloudServices::Database();
    if (uid.empty() || !db) return Task<IdList>::FromResult(std::nullopt);
    const std::string name = field;
    return Game::Online::Settle(db->GetSelect(UsersCollection, uid, {name}), [name](const Task<DocumentSnapshot>& done) -> IdList {
        if (!done.IsCompletedSuccessfully()) {
            engine::Log::Error("[CloudMailService] " + name + " 읽기 실패: " + done.Error());
            return std::nullopt;
        }
        const DocumentSnapshot& doc = done.Result();
        if (!doc.Exists() || !doc.Contains(name)) return std::vector<std::string>{};
        auto list = doc.GetStringArray(name);
        if (!list) {
            engine::Log::Error("[CloudMailService] " + name + " 필드가 텍스트 배열이 아닙니다.");
            return std::nullopt;
        }
        return *list;
    });
}

Task<IdList> CloudMailService::GetClaimedMailIdsAsync() { return GetIdListAsync(ClaimedField); }
Task<IdList> CloudMailService::GetReadMailIdsAsync() { return GetIdListAsync(ReadField); }

template <class T, class Record>
Task<T> CloudMailService::Serialized(Record record) {
    // One recording at a time: two that both find the field missing must not overwrite each other.
    Task<T> next = engine::cloud::Then(RecordingTail(), [record](const Task<bool>&) { return record(); });
    RecordingTail() = Game::Online::Settle(next, [](const Task<T>&) { return true; });
    return next;
}

Task<bool> CloudMailService::UpdateArrayFieldAsync(std::string fieldName, std::string mailId) {
    if (!ValidateCloudInitialization() || CurrentUid().empty()) return Task<bool>::FromResult(false);
    return Serialized<bool>([fieldName, mailId] { return RecordNow(fieldName, mailId); });
}

Task<CloudMailService::ClaimRecord> CloudMailService::RecordClaimAsync(std::string mailId, std::string token) {
    if (!ValidateCloudInitialization() || CurrentUid().empty()) return Task<ClaimRecord>::FromResult(ClaimRecord::Failed);
    return Serialized<ClaimRecord>([mailId, token]() {
        const std::string uid = CurrentUid();
        auto db = engine::cloud::CloudServices::Database();
        if (uid.empty() || !db) return Task<ClaimRecord>::FromResult(ClaimRecord::Failed);
        engine::cloud::FieldMap tokens;
        tokens.Set(mailId, Value(token));
        engine::cloud::FieldMap with;
        with.Set(ClaimTokensField, Value(std::move(tokens)));
        return Game::Online::Settle(
            db->ArrayAddIfAbsent(UsersCollection, uid, ClaimedField, Value(mailId), std::move(with)),
            [mailId](const Task<bool>& done) {
                if (done.IsCompletedSuccessfully()) return done.Result() ? ClaimRecord::Recorded : ClaimRecord::AlreadyRecorded;
                engine::Log::Error("[CloudMailService] " + std::string(ClaimedField) + " 기록 실패 (" + mailId +
                                   "): " + done.Error());
                return ClaimRecord::Failed;
            });
    });
}

Task<std::optional<std::string>> CloudMailService::ReadClaimTokenAsync(std::string mailId) {
    using Result = std::optional<std::string>;
    if (!ValidateCloudInitialization()) return Task<Result>::FromResult(std::nullopt);
    const std::string uid = CurrentUid();
    auto db = engine::cloud::CloudServices::Database();
    if (uid.empty() || !db) return Task<Result>::FromResult(std::nullopt);
    return Game::Online::Settle(db->GetSelect(UsersCollection, uid, {ClaimTokensField}), [mailId](const Task<DocumentSnapshot>& done) -> Result {
        if (!done.IsCompletedSuccessfully()) {
            engine::Log::Error(std::string("[CloudMailService] ") + ClaimTokensField + " 읽기 실패: " + done.Error());
            return std::nullopt;
        }
        const Value* tokens = done.Result().Fields().Find(ClaimTokensField);
        if (!tokens || !tokens->IsMap()) return std::string();
        const Value* token = tokens->AsMap().Find(mailId);
        return token && token->IsString() ? token->AsString() : std::string();
    });
}

Task<bool> CloudMailService::RecordNow(std::string fieldName, std::string mailId) {
    const std::string uid = CurrentUid();
    auto db = engine::cloud::CloudServices::Database();
    if (uid.empty() || !db) return Task<bool>::FromResult(false);
    auto logFailure = [fieldName, mailId](const std::string& message) {
        engine::Log::Error("[CloudMailService] " + fieldName + " 기록 실패 (" + mailId + "): " + message);
    };
    Task<bool> written = engine::cloud::Then(
        db->GetSelect(UsersCollection, uid, {fieldName}), [db, uid, fieldName, mailId, logFailure](const Task<DocumentSnapshot>& read) {
            if (!read.IsCompletedSuccessfully()) {
                logFailure(read.Error());
                return Task<bool>::FromResult(false);
            }
            Task<engine::Void> write =
                read.Result().Exists() && read.Result().Contains(fieldName)
                    ? db->ArrayUnion(UsersCollection, uid, fieldName, {Value(mailId)})
                    : db->Merge(UsersCollection, uid, {{fieldName, Value::StringArray({mailId})}});
            return Game::Online::Settle(write, [logFailure](const Task<engine::Void>& done) {
                if (done.IsCompletedSuccessfully()) return true;
                logFailure(done.Error());
                return false;
            });
        });
    return written;
}

}  // namespace Game::Mail
