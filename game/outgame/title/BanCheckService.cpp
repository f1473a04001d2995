/*
 * Decides whether the current login's uid appears in a block list read from one cloud document.
 * The uid is taken once at the start and carried into the read's continuation, so a login change
 * during the read does not alter whose entry is looked for. Each exit answers the returned task,
 * because the title's loading step polls it under a time limit.
 */
#include "game/outgame/title/BanCheckService.h"

#include <exception>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/DocumentSnapshot.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/cloud/Value.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/online/LoginManager.h"

namespace Game::Title {

using engine::cloud::Value;
using engine::cloud::ValueKind;

namespace {

bool Matches(const std::string& text, const std::string& uid) {
    // Blank entries match nobody, and case is ignored: an entry "AbC1" matches the uid "abc1".
    return !text.empty() && engine::StringUtil::EqualsOrdinalIgnoreCase(text, uid);
}

}  // namespace

bool BanCheckService::ListContains(const Value& uids, const std::string& uid) {
    switch (uids.Kind()) {
        case ValueKind::Array:
            for (const Value& element : uids.AsArray()) {
                if (element.IsNull()) continue;
                // Entries that are not strings are compared by their text form, so a uid stored as
                // a number can still match.
                if (Matches(element.IsString() ? element.AsString() : element.ToText(), uid)) return true;
            }
            return false;
        case ValueKind::String: return Matches(uids.AsString(), uid);
        default:
            engine::Log::Warning(std::string("[BanCheckService] 지원하지 않는 uids 형식: ") + engine::cloud::ValueKindName(uids.Kind()));
            return false;
    }
}

engine::Task<bool> BanCheckService::IsCurrentUserBlockedAsync() {
    const auto* login = DRUV_Login::Runtime::Core::LoginManager::Instance();
    const std::string uid = login ? login->CurrentUid() : std::string();
    if (uid.empty()) return engine::Task<bool>::FromResult(false);
    const auto database = engine::cloud::CloudServices::Database();
    if (!database) return engine::Task<bool>::FromResult(false);
    // The continuation works on a copy, so this relies on copies sharing one result with the task
    // returned below.
    engine::TaskCompletionSource<bool> answer;
    database->Get(CollectionName, DocumentName).ContinueWith([answer, uid](const engine::Task<engine::cloud::DocumentSnapshot>& read) mutable {
        try {
            if (!read.IsCompletedSuccessfully()) {
                engine::Log::Warning("[BanCheckService] 차단 목록을 읽지 못했습니다.");
                answer.TrySetResult(false);
                return;
            }
            if (!read.Result().Exists()) {
                answer.TrySetResult(false);
                return;
            }
            const Value* uids = read.Result().Fields().Find(FieldUids);
            // An absent or null field means no list and answers false quietly; the format warning
            // is left for values of an unsupported kind.
            answer.TrySetResult(uids && !uids->IsNull() && ListContains(*uids, uid));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[BanCheckService] 차단 목록 확인 실패: ") + e.what());
            answer.TrySetResult(false);
        }
    });
    return answer.GetTask();
}

}  // namespace Game::Title
