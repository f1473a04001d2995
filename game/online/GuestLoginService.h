#pragma once
#include <memory>

#include "engine/cloud/ICloudAuth.h"
#include "game/online/ILoginService.h"

namespace DRUV_Login::Runtime::Core {

// The anonymous account of the cloud authentication service, with its cloud document. At every
// start it continues the account the authentication service kept from the last run, unless a
// logout or deletion on this device asked for a fresh anonymous account.
class GuestLoginService : public ILoginService {
public:
    static constexpr const char* UID_PREFS_KEY = "DRUV_UID";
    static constexpr const char* GUEST_ACCOUNT_DELETED_KEY = "GuestAccountDeleted";

    LoginProvider Provider() const override { return LoginProvider::Guest; }
    bool IsAvailable() const override { return true; }
    void Login(std::function<void(const std::string& uid, bool success)> onComplete) override;
    void DeleteAccount(std::function<void(bool success)> onComplete) override;
    void Logout(std::function<void(bool success)> onComplete) override;
    engine::Task<std::optional<LoginUserInfo>> GetUserInfoAsync() override;

    // The one shared handle of the cloud authentication service, fetched once per process (null
    // when there is none); every provider service takes it.
    static std::shared_ptr<engine::cloud::ICloudAuth> GetCachedAuth();
    // Forgets the handle (the cloud services were replaced).
    static void ResetCachedAuth();
    // A sign-in after a logout: the next start continues the account the sign-in opened instead
    // of starting a new anonymous one.
    static void ClearAccountDeletionFlag();

private:
    static engine::Task<bool> CreateGuestUserDocumentAndSave(const std::string& uid, bool isAfterDeletion, bool saveToLocal);
    static void SaveLocalData(const std::string& uid, bool isAfterDeletion);
    static engine::Task<bool> EnsureGuestUserDocument(const std::string& uid);
    static engine::Task<bool> DeleteUserDataFromCloud(const std::string& uid);
    static void CleanupLocalData();
    static bool IsAfterAccountDeletion();
    static void SignInFresh(bool afterDeletion, std::function<void(const std::string&, bool)> onComplete);

    static inline std::shared_ptr<engine::cloud::ICloudAuth> _cachedAuth;
    static inline bool _authInitialized = false;
};

}  // namespace DRUV_Login::Runtime::Core
