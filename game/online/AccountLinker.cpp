/*
 * Writes the platform and sign-in time to the local record and, in UpdatePlatformInfoAsync, sends
 * them to the cloud as well. The local write is finished before either method returns its task.
 * Exceptions thrown on the way become a plain true or false, so callers need to look only at the
 * result.
 */
#include "game/online/AccountLinker.h"

#include <exception>

#include "engine/core/StringUtil.h"
#include "game/data/Utility.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV_Login::Runtime::Core {

using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using Tavek_Data::GameDatabaseHelper;

std::string AccountLinker::PlatformText(LoginProvider provider) {
    return engine::StringUtil::ToLowerInvariant(Data::LoginProviderName(provider));
}

void AccountLinker::WriteLocal(const std::string& platform) {
    auto db = GameDatabaseHelper::Load();
    // Without a loaded database the local write is skipped silently, and both callers carry on.
    if (!db) return;
    db->User.Platform = platform;
    db->User.LastLoginAt = DRUV_System::Utility::GetCurrentUnixTime();
    GameDatabaseHelper::Save(db, false, false);
}

engine::Task<bool> AccountLinker::UpdateUserDataAfterLinkingAsync(const std::string& /*uid*/, LoginProvider provider) {
    try {
        WriteLocal(provider == LoginProvider::EmailPassword ? "email" : PlatformText(provider));
    } catch (const std::exception&) {
        // The bookkeeping never turns a sign-in into a failure.
    }
    return engine::Task<bool>::FromResult(true);
}

engine::Task<bool> AccountLinker::UpdatePlatformInfoAsync(const std::string& uid, LoginProvider provider) {
    try {
        const std::string platform = PlatformText(provider);
        // Written before the cloud call, so the local record keeps the new platform even when the
        // cloud update fails.
        WriteLocal(platform);
        CloudSaveService::FieldMap fields;
        fields.Set("Platform", engine::cloud::Value(platform));
        fields.Set("LastLoginAt", engine::cloud::Value(static_cast<int64_t>(DRUV_System::Utility::GetCurrentUnixTime())));
        return CloudSaveService::UpdateUserDataAsync(uid, &fields);
    } catch (const std::exception&) {
        // Covers what is thrown before the cloud task is returned, not what happens in that task
        // later.
        return engine::Task<bool>::FromResult(false);
    }
}

}  // namespace DRUV_Login::Runtime::Core
