/*
 * Reads mails and the account's mail lists from the cloud database and adds ids to those lists.
 * Reads run freely, while recordings pass through one shared queue, look the mail up again when
 * their turn comes, and only then write. The cloud check is made once and remembered. Unreadable
 * data stays distinct from empty data up to the public methods, except in FetchMailsAsync, which
 * returns an empty list for both.
 */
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
    // The tail starts completed, so the first recording has nothing to wait for.
    static Task<bool> tail = Task<bool>::FromResult(true);
    return tail;
}

}  // namespace

// Replacing the tail does not cancel a recording already running; it just means the next one no
// longer waits for it.
void CloudMailService::ResetAvailabilityCheck() {
    _cloudInitialized = false;
    _cloudValidationChecked = false;
    RecordingTail() = Task<bool>::FromResult(true);
}

// The first answer is kept, a negative one too, so later calls do not ask the services again until
// ResetAvailabilityCheck. A standard exception from the services counts as unavailable.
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

// A default expiresAt means the mail does not expire. The comparison is strict, so a mail is still
// visible in the very millisecond it expires. An empty targetUid addresses everyone; a targeted
// mail needs a signed-in account with exactly that uid.
bool CloudMailService::IsMailVisible(const MailData* mail) {
    if (!mail || !mail->active) return false;
    if (mail->expiresAt > engine::cloud::Timestamp{} &&
        engine::Clock::UtcNowMilliseconds() > mail->expiresAt.ToUnixMilliseconds())
        return false;
    if (mail->targetUid.empty()) return true;
    const std::string uid = CurrentUid();
    return !uid.empty() && mail->targetUid == uid;
}

Task<std::optional<std::vector<MailData>>> CloudMailService::ReadVisibleMailsAsync() {
    using Mails = std::optional<std::vector<MailData>>;
    if (!ValidateCloudInitialization()) return Task<Mails>::FromResult(std::nullopt);
    auto db = engine::cloud::CloudServices::Database();
    // The check above may be a remembered answer, so the database is asked for again and tested
    // before use.
    if (!db) return Task<Mails>::FromResult(std::nullopt);
    // FetchLimit applies before the visibility filter: if 20 of the 50 newest mails are hidden, 30
    // come back and no older ones are read to fill the gap.
    return Game::Online::Settle(
        db->Query(MailsCollection, "createdAt", engine::cloud::QueryDirection::Descending, FetchLimit),
        [](const Task<std::vector<DocumentSnapshot>>& done) -> Mails {
            if (!done.IsCompletedSuccessfully()) {
                engine::Log::Error("[CloudMailService] 메일 조회 실패: " + done.Error());
                return std::nullopt;
            }
            std::vector<MailData> mails;
            for (const DocumentSnapshot& doc : done.Result()) {
                std::string error;
                std::optional<MailData> mail = MailData::FromFields(doc.Fields(), &error);
                if (!mail) {
                    engine::Log::Error("[CloudMailService] 메일 변환 실패: " + doc.Id() + " - " + error);
                    // One document that cannot be converted is logged and left out, so it does not
                    // cost the player the other mails.
                    continue;
                }
                if (IsMailVisible(&*mail)) mails.push_back(std::move(*mail));
            }
            return mails;
        });
}

Task<std::vector<MailData>> CloudMailService::FetchMailsAsync() {
    return Game::Online::Settle(ReadVisibleMailsAsync(), [](const Task<std::optional<std::vector<MailData>>>& done) {
        // The first value_or covers a task without a result, the second a list that could not be
        // read. Both end as an empty list, so code that must tell a failure from an empty mailbox
        // uses FindMailAsync or ReadVisibleMailsAsync instead.
        return done.TryResult().value_or(std::nullopt).value_or(std::vector<MailData>{});
    });
}

// The search covers just the mails ReadVisibleMailsAsync returns, so a mail pushed out of the
// newest 50 is not found and can no longer be recorded. Should two mails share an id, the newer
// one is taken, because the list is ordered newest first.
Task<CloudMailService::MailLookup> CloudMailService::FindMailAsync(std::string mailId) {
    if (mailId.empty()) return Task<MailLookup>::FromResult(MailLookup{});
    return Game::Online::Settle(ReadVisibleMailsAsync(), [mailId](const Task<std::optional<std::vector<MailData>>>& done) {
        std::optional<std::vector<MailData>> mails = done.TryResult().value_or(std::nullopt);
        MailLookup lookup;
        if (!mails) {
            lookup.failed = true;
            return lookup;
        }
        for (MailData& mail : *mails)
            if (mail.mailId == mailId) {
                lookup.mail = std::move(mail);
                break;
            }
        return lookup;
    });
}

Task<IdList> CloudMailService::GetIdListAsync(const char* field) {
    if (!ValidateCloudInitialization()) return Task<IdList>::FromResult(std::nullopt);
    const std::string uid = CurrentUid();
    auto db = engine::cloud::CloudServices::Database();
    if (uid.empty() || !db) return Task<IdList>::FromResult(std::nullopt);
    // The name is copied into a string so that the callback, which runs later, does not depend on
    // the caller's pointer.
    const std::string name = field;
    return Game::Online::Settle(db->GetSelect(UsersCollection, uid, {name}), [name](const Task<DocumentSnapshot>& done) -> IdList {
        if (!done.IsCompletedSuccessfully()) {
            engine::Log::Error("[CloudMailService] " + name + " 읽기 실패: " + done.Error());
            return std::nullopt;
        }
        const DocumentSnapshot& doc = done.Result();
        // A missing document or field is a normal state of an account with nothing recorded and
        // gives an empty list; a field of the wrong type gives nothing, like a failed read.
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

// Chains `record` behind the current tail and then makes itself the tail: with A running, B waits
// for A and C for B. `record` must return a task that completes, or the later recordings stay
// waiting. It must not wait for another Serialized call either, since that inner recording could
// be waiting for this one.
template <class T, class Record>
Task<T> CloudMailService::Serialized(Record record) {
    // One recording at a time: two that both find the field missing must not overwrite each other.
    Task<T> next = engine::cloud::Then(RecordingTail(), [record](const Task<bool>&) { return record(); });
    // The tail completes with true whatever became of the recording, so a failed one does not hold
    // up the next.
    RecordingTail() = Game::Online::Settle(next, [](const Task<T>&) { return true; });
    return next;
}

Task<bool> CloudMailService::UpdateArrayFieldAsync(std::string fieldName, std::string mailId) {
    if (!ValidateCloudInitialization() || CurrentUid().empty() || mailId.empty()) return Task<bool>::FromResult(false);
    return Serialized<bool>([fieldName, mailId] {
        // Only the id of a mail the player may see goes into the account's lists.
        return engine::cloud::Then(FindMailAsync(mailId), [fieldName, mailId](const Task<MailLookup>& found) {
            // A lookup task without a result counts as failed, so the warning about a missing mail
            // is kept for lookups that really read the list.
            const MailLookup lookup = found.TryResult().value_or(MailLookup{{}, true});
            if (!lookup.mail) {
                if (!lookup.failed)
                    engine::Log::Warning("[CloudMailService] 없는 메일이라 " + fieldName + "에 기록하지 않습니다: " + mailId);
                return Task<bool>::FromResult(false);
            }
            return RecordNow(fieldName, mailId);
        });
    });
}

// The checks before Serialized answer at once without queueing. The mail is then looked up inside
// the queued step, so its visibility and rewards are judged when the claim is written, not when it
// was asked for.
Task<CloudMailService::ClaimOutcome> CloudMailService::RecordClaimAsync(std::string mailId, std::string token) {
    auto answer = [](ClaimRecord record) { return Task<ClaimOutcome>::FromResult(ClaimOutcome{record, {}}); };
    if (!ValidateCloudInitialization() || CurrentUid().empty()) return answer(ClaimRecord::Failed);
    if (mailId.empty()) return answer(ClaimRecord::NoSuchMail);
    return Serialized<ClaimOutcome>([mailId, token, answer]() {
        return engine::cloud::Then(FindMailAsync(mailId), [mailId, token, answer](const Task<MailLookup>& found) {
            const MailLookup lookup = found.TryResult().value_or(MailLookup{{}, true});
            if (lookup.failed) return answer(ClaimRecord::Failed);
            if (!lookup.mail || !lookup.mail->IsRewardMail()) {
                engine::Log::Warning("[CloudMailService] 받을 수 있는 보상 메일이 없어 기록하지 않습니다: " + mailId);
                return answer(ClaimRecord::NoSuchMail);
            }
            // The account can change while the recording waits and the mail is read, so the uid
            // and the database are fetched again here.
            const std::string uid = CurrentUid();
            auto db = engine::cloud::CloudServices::Database();
            if (uid.empty() || !db) return answer(ClaimRecord::Failed);
            engine::cloud::FieldMap tokens;
            // The token is stored in a map under the mail's id and travels with the same write as
            // the id. If "t1" is recorded and another device then claims with "t2", that device
            // gets AlreadyRecorded and "t1" stays, which ReadRecordedClaimAsync can show.
            tokens.Set(mailId, Value(token));
            engine::cloud::FieldMap with;
            with.Set(ClaimTokensField, Value(std::move(tokens)));
            const MailData mail = *lookup.mail;
            return Game::Online::Settle(
                db->ArrayAddIfAbsent(UsersCollection, uid, ClaimedField, Value(mailId), std::move(with)),
                [mailId, mail](const Task<bool>& done) {
                    if (done.IsCompletedSuccessfully())
                        return ClaimOutcome{done.Result() ? ClaimRecord::Recorded : ClaimRecord::AlreadyRecorded, mail};
                    engine::Log::Error("[CloudMailService] " + std::string(ClaimedField) + " 기록 실패 (" + mailId +
                                       "): " + done.Error());
                    return ClaimOutcome{ClaimRecord::Failed, {}};
                });
        });
    });
}

// A read that succeeds gives a RecordedClaim even if the fields are missing or of another type;
// the token is then empty and `granted` false. Nothing is returned only when the document could
// not be read.
Task<std::optional<CloudMailService::RecordedClaim>> CloudMailService::ReadRecordedClaimAsync(std::string mailId) {
    using Result = std::optional<RecordedClaim>;
    if (!ValidateCloudInitialization()) return Task<Result>::FromResult(std::nullopt);
    const std::string uid = CurrentUid();
    auto db = engine::cloud::CloudServices::Database();
    if (uid.empty() || !db) return Task<Result>::FromResult(std::nullopt);
    return Game::Online::Settle(
        db->GetSelect(UsersCollection, uid, {ClaimTokensField, GrantedTokensField}),
        [mailId](const Task<DocumentSnapshot>& done) -> Result {
            if (!done.IsCompletedSuccessfully()) {
                engine::Log::Error(std::string("[CloudMailService] ") + ClaimTokensField + " 읽기 실패: " + done.Error());
                return std::nullopt;
            }
            RecordedClaim claim;
            const Value* tokens = done.Result().Fields().Find(ClaimTokensField);
            if (tokens && tokens->IsMap())
                if (const Value* token = tokens->AsMap().Find(mailId); token && token->IsString()) claim.token = token->AsString();
            const Value* granted = done.Result().Fields().Find(GrantedTokensField);
            // The grant is looked up by token, not by mail id. A claim without a token is never
            // marked granted, even if the array held an empty string.
            if (!claim.token.empty() && granted && granted->IsArray())
                for (const Value& t : granted->AsArray())
                    if (t.IsString() && t.AsString() == claim.token) claim.granted = true;
            return claim;
        });
}

// Must run inside Serialized. It reads the field first and then chooses the write, and another
// recording between those two steps could make the choice wrong.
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
            // Merge creates the document or field with a one-element array, so it is used only
            // where there is no list yet; on an existing list of "a" and "b" it could leave just
            // "c". ArrayUnion adds to the list that is there.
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
