/*
 * Compares the app's version with the one in a cloud document, then either lets start-up go on or
 * opens the update popup. CheckVersionAndShowPopup starts CheckRoutine, which waits a limited time
 * for LoadRemoteAsync and asks IsUpdateAvailable about the result. A missing database, a timeout
 * or a failed read ends in the completion callback; a newer remote version ends in
 * ShowUpdatePopup, whose button goes through OpenStore. The store address from the cloud is used
 * only if IsAllowedStoreUrl accepts it.
 */
#include "game/online/VersionCheckService.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>
#include <vector>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/data/CommonPreset.h"
#include "game/online/OnlineTasks.h"
#include "game/online/VersionCheckPopup.h"
#include "game/uikit/PopupManager.h"

namespace VersionCheck::Manager {
namespace {

// Starts with one part, so empty text gives one empty part. "1.2-3" gives 1, 2 and 3; a doubled
// separator leaves an empty part, which PartValue reads as 0.
std::vector<std::string> SplitParts(const std::string& v) {
    std::vector<std::string> parts(1);
    for (char c : v) {
        if (c == '.' || c == '-' || c == '_') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// A 32-bit signed decimal (blanks around it and a leading sign allowed), else 0.
int32_t PartValue(const std::string& part) {
    size_t b = 0, e = part.size();
    while (b < e && std::isspace(static_cast<unsigned char>(part[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(part[e - 1]))) --e;
    if (b == e) return 0;
    bool negative = false;
    if (part[b] == '+' || part[b] == '-') {
        negative = part[b] == '-';
        ++b;
    }
    if (b == e) return 0;
    int64_t value = 0;
    for (size_t i = b; i < e; ++i) {
        const char c = part[i];
        // One other character makes the whole part 0: "12b" is 0, not 12.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // The limit is one above INT32_MAX, so the magnitude of INT32_MIN still passes until the
        // sign is applied. Stopping here also keeps a long run of digits from overflowing the
        // 64-bit value.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    // Refuses 2147483648 without a minus sign, which the loop let through.
    if (value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<int32_t>(value);
}

std::string Lower(std::string s) {
    // The unsigned parameter matters: std::tolower is undefined for negative char values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Steps over the inserted text, so a replacement that contains the search text is not
        // replaced again.
        pos += with.size();
    }
    return text;
}

std::string FieldText(const engine::cloud::DocumentSnapshot& doc, const char* key) {
    const engine::cloud::Value* v = doc.Find(key);
    // A missing field and a null one both read as empty text, which the callers take as "not
    // given".
    if (!v || v->IsNull()) return "";
    return v->IsString() ? v->AsString() : v->ToText();
}

}  // namespace

// Returns -1, 0 or 1, comparing part by part as numbers. "1.10" is newer than "1.9" because 10 >
// 9, and "1.2" equals "1.2.0" because missing parts count as 0. Empty text is older than any
// non-empty version.
int VersionCheckService::CompareVersions(const std::string& a, const std::string& b) {
    if (a.empty() && b.empty()) return 0;
    if (a.empty()) return -1;
    if (b.empty()) return 1;
    const auto pa = SplitParts(a), pb = SplitParts(b);
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t va = i < pa.size() ? PartValue(pa[i]) : 0;
        const int32_t vb = i < pb.size() ? PartValue(pb[i]) : 0;
        if (va != vb) return va > vb ? 1 : -1;
    }
    return 0;
}

bool VersionCheckService::IsUpdateAvailable(const VersionInfo& info, const std::string& currentVersion) {
    // No stated latest version means no update. An empty current version ranks below a stated one
    // and so does ask for the update.
    return !info.latestAndroid.empty() && CompareVersions(currentVersion, info.latestAndroid) < 0;
}

engine::Task<std::optional<VersionCheckService::VersionInfo>> VersionCheckService::LoadRemoteAsync() {
    auto db = engine::cloud::CloudServices::Database();
    if (!db) return engine::Task<std::optional<VersionInfo>>::FromResult(std::nullopt);
    return Game::Online::Settle(db->Get(CollectionName, DocumentName),
                                [](const engine::Task<engine::cloud::DocumentSnapshot>& read) -> std::optional<VersionInfo> {
                                    if (!read.IsCompletedSuccessfully()) {
                                        engine::Log::Error("[VersionCheckService] 버전 정보 읽기 실패: " + read.Error());
                                        return std::nullopt;
                                    }
                                    const auto& doc = read.Result();
                                    if (!doc.Exists()) {
                                        engine::Log::Warning("[VersionCheckService] 버전 문서가 없습니다: app_config/versions");
                                        return std::nullopt;
                                    }
                                    return VersionInfo{FieldText(doc, FieldLatestAndroid), FieldText(doc, FieldStoreUrlAndroid),
                                                       FieldText(doc, FieldLatestIOS), FieldText(doc, FieldStoreUrlIOS)};
                                });
}

void VersionCheckService::CheckVersionAndShowPopup(std::string currentVersion, std::function<void()> onUpdateRequired,
                                                   std::function<void()> onCheckComplete) {
    engine::Coroutines::Start(CheckRoutine(std::move(currentVersion), std::move(onUpdateRequired),
                                           std::move(onCheckComplete)));
}

// The arguments are taken by value so that the coroutine's frame owns them while it is suspended.
engine::Routine VersionCheckService::CheckRoutine(std::string currentVersion, std::function<void()> onUpdateRequired,
                                                  std::function<void()> onCheckComplete) {
    bool invoked = false;
    auto complete = [&] {
        if (invoked) return;
        // Set before the call: if the callback throws, the handler's later complete() finds the
        // flag set and does not call it again.
        invoked = true;
        if (onCheckComplete) onCheckComplete();
    };
    bool failed = false;
    std::string failure;
    try {
        if (!engine::cloud::CloudServices::Database()) {
            engine::Log::Warning("[VersionCheckService] 클라우드 데이터베이스가 없어 버전 확인을 건너뜁니다.");
            complete();
            co_return;
        }
        engine::Task<std::optional<VersionInfo>> read = LoadRemoteAsync();
        // The wait ends when the read completes or the limit runs out; IsCompleted below tells
        // which.
        const engine::WaitForTask<std::optional<VersionInfo>> wait(read, ReadTimeoutSeconds);
        co_await wait;
        if (!read.IsCompleted()) {
            engine::Log::Warning("[VersionCheckService] 버전 확인 시간 초과(10초): 계속 진행합니다.");
            complete();
            co_return;
        }
        // TryResult puts an optional around the optional result. value_or folds "the task gave no
        // result" and "no version info" into one empty value.
        const std::optional<VersionInfo> info = read.TryResult().value_or(std::nullopt);
        if (!info) {
            engine::Log::Warning("[VersionCheckService] 버전 정보를 가져오지 못했습니다: 계속 진행합니다.");
            complete();
        } else if (!IsUpdateAvailable(*info, currentVersion)) {
            engine::Log::Info("[VersionCheckService] 최신 버전입니다: " + currentVersion);
            complete();
        } else {
            invoked = true;  // the update popup decides from here
            ShowUpdatePopup(info, std::move(onUpdateRequired));
        }
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    if (failed) {
        engine::Log::Error("[VersionCheckService] 버전 확인 오류: " + failure);
        // Does nothing if the popup step had been reached, since invoked is already true then.
        complete();
    }
}

void VersionCheckService::ShowUpdatePopup(const std::optional<VersionInfo>& info,
                                          std::function<void()> onUpdateRequired) {
    auto* manager = DRUV_UI::PopupManager::Instance();
    VersionCheckPopup* popup =
        manager ? manager->OpenPopup<VersionCheckPopup>(
                      PopupName, DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, PopupName), true)
                : nullptr;
    if (!popup) {
        engine::Log::Error("[VersionCheckService] 업데이트 팝업을 열 수 없습니다.");
        return;
    }
    const std::string storeUrl = info ? info->storeUrlAndroid : std::string();
    // The lambda runs on a later click, after this function has returned, so it holds its own copy
    // of the address and owns the callback.
    popup->Show([storeUrl, onUpdateRequired = std::move(onUpdateRequired)] {
        OpenStore(storeUrl);
        if (onUpdateRequired) onUpdateRequired();
    });
}

bool VersionCheckService::IsAllowedStoreUrl(const std::string& url) {
    // Schemes and host names ignore case, so the tests run on a lower-case copy; the caller still
    // opens the address as written.
    const std::string lower = Lower(url);
    if (lower.rfind("market://", 0) == 0) return lower.size() > 9;
    if (lower.rfind("https://", 0) != 0) return false;
    const size_t hostStart = 8;
    // A query or fragment may follow the host without a slash, so all three characters end it.
    const size_t hostEnd = lower.find_first_of("/?#", hostStart);
    const std::string authority = lower.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // No user part and no port: the host itself must be the store's.
    if (authority.find('@') != std::string::npos || authority.find(':') != std::string::npos) return false;
    // The whole name must match; one that merely begins or ends with the store's host is refused.
    return authority == AllowedStoreHost;
}

std::string VersionCheckService::ResolveStoreUrl(const std::string& optionalUrlFromRemote, const std::string& packageId) {
    const std::string appLink = DRUV_Data::CommonPreset::Format(StoreAppLinkPattern, packageId);
    if (optionalUrlFromRemote.empty()) return appLink;
    const std::string filled = ReplaceAll(optionalUrlFromRemote, "${packageName}", packageId);
    // The check runs after the package id is filled in, on the very text that will be opened.
    if (IsAllowedStoreUrl(filled)) return filled;
    engine::Log::Warning("[VersionCheckService] 허용되지 않은 스토어 주소라 기본 주소를 엽니다: " + filled);
    return appLink;
}

void VersionCheckService::OpenStore(const std::string& optionalUrlFromRemote) {
    const std::string packageId = engine::Application::identifier();
    const std::string url = ResolveStoreUrl(optionalUrlFromRemote, packageId);
    // When the first address cannot be opened, the store's web page for the same package id is
    // tried.
    if (!engine::Application::OpenURL(url))
        engine::Application::OpenURL(DRUV_Data::CommonPreset::Format(StoreWebPagePattern, packageId));
}

}  // namespace VersionCheck::Manager
