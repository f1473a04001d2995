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
// survives scene loads; a second one destroys its own object. It counts the time played (real
// time while the app is not paused) into the player data's total play time, in whole seconds,
// once a minute, when the app pauses or quits, and when the profile is read.
class UserProfileManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "UserProfileManager";
    static constexpr double PlayTimeSaveIntervalSeconds = 60.0;
    static UserProfileManager* Instance() { return _instance.get(); }
    // The manager, created on its own persistent object when there is none (the lobby).
    static UserProfileManager* EnsureInstance();

    engine::Event<const UserProfileData&> OnProfileUpdated;
    engine::Event<const UserProfileData&> OnProfileLoaded;
    engine::Event<const std::string&> OnProfileError;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void InitializeManager() { _isInitialized = true; }
    // Adds the whole seconds counted since the last time to the player data (UpdatePlayTime).
    void FlushPlayTime();

    engine::Task<UserProfileData> LoadProfileAsync();
    engine::Task<bool> SaveProfileAsync(const UserProfileData& profileData);
    UserProfileData GetCurrentProfile() const;
    void UpdatePlayTime(int64_t additionalSeconds);
    void IncrementPlayCount();

private:
    static inline engine::Ref<UserProfileManager> _instance;
    std::optional<UserProfileData> _currentProfile;
    bool _isInitialized = false;
    double _uncountedPlaySeconds = 0.0;
    bool _appPaused = false;
};

}  // namespace DRUV::Profile
