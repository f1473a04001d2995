#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/online/UserProfileData.h"

namespace DRUV::Profile {

// Builds the profile record from the player data and reports changes. A scene component that
// survives scene loads; a second one destroys its own object.
class UserProfileManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "UserProfileManager";
    static UserProfileManager* Instance() { return _instance.get(); }
    // The manager, created on its own persistent object when there is none (the lobby).
    static UserProfileManager* EnsureInstance();

    engine::Event<const UserProfileData&> OnProfileUpdated;
    engine::Event<const UserProfileData&> OnProfileLoaded;
    engine::Event<const std::string&> OnProfileError;

    void Awake() override;
    void InitializeManager() { _isInitialized = true; }

    engine::Task<UserProfileData> LoadProfileAsync();
    engine::Task<bool> SaveProfileAsync(const UserProfileData& profileData);
    UserProfileData GetCurrentProfile() const;
    void UpdatePlayTime(int64_t additionalSeconds);
    void IncrementPlayCount();

private:
    static inline engine::Ref<UserProfileManager> _instance;
    std::optional<UserProfileData> _currentProfile;
    bool _isInitialized = false;
};

}  // namespace DRUV::Profile
