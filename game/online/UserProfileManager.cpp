/*
 * Keeps one profile manager alive across scenes, counts played time into the player data and hands
 * out profile snapshots. Update gathers fractions of seconds, FlushPlayTime passes the whole ones
 * to UpdatePlayTime, and the cached snapshot is then read back from GameDatabaseHelper and
 * announced. Until InitializeManager has run, no time is counted and nothing is saved.
 */
#include "game/online/UserProfileManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV::Profile {

using Tavek_Data::GameDatabaseHelper;

UserProfileManager* UserProfileManager::EnsureInstance() {
    if (auto* m = Instance()) return m;
    return engine::GameObject::Create(ObjectName)->AddComponent<UserProfileManager>();
}

void UserProfileManager::Awake() {
    // A second manager returns before InitializeManager, so its Update counts nothing and the time
    // is not added twice.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    // Detached first, so that it is a root object by the time it is marked persistent.
    if (transform()->parent()) transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
    InitializeManager();
}

void UserProfileManager::Update() {
    if (!_isInitialized || _appPaused) return;
    _uncountedPlaySeconds += static_cast<double>(engine::Time::unscaledDeltaTime());
    if (_uncountedPlaySeconds >= PlayTimeSaveIntervalSeconds) FlushPlayTime();
}

void UserProfileManager::OnApplicationPause(bool paused) {
    if (paused) FlushPlayTime();
    // Stops Update from counting until the app resumes, so time in the background stays out of the
    // total.
    _appPaused = paused;
}

void UserProfileManager::OnApplicationQuit() { FlushPlayTime(); }

void UserProfileManager::FlushPlayTime() {
    const double whole = std::floor(_uncountedPlaySeconds);
    // The negated comparison turns NaN away too, which could not be cast to an integer below.
    if (!_isInitialized || !(whole >= 1.0)) return;
    // 60.4 counted seconds add 60 and leave 0.4 for the next flush. They are taken off before
    // UpdatePlayTime because its event handlers may call LoadProfileAsync, which flushes again and
    // would add the same seconds twice.
    _uncountedPlaySeconds -= whole;
    UpdatePlayTime(static_cast<int64_t>(whole));
}

engine::Task<UserProfileData> UserProfileManager::LoadProfileAsync() {
    if (!_isInitialized) {
        engine::Log::Warning("[UserProfileManager] 매니저가 초기화되지 않았습니다.");
        return engine::Task<UserProfileData>::FromResult(UserProfileData::CreateDefault());
    }
    // Flushed before the total is read, so the loaded profile includes the seconds played up to
    // now.
    FlushPlayTime();
    UserProfileData p;
    p.Nickname = GameDatabaseHelper::GetNickname();
    if (p.Nickname.empty()) p.Nickname = "Player";
    p.UserLevel = GameDatabaseHelper::GetUserLevel();
    p.TotalPlayTimeSeconds = GameDatabaseHelper::GetTotalPlayTime();
    p.TotalPlayCount = GameDatabaseHelper::GetTotalPlayCount();
    p.UpdateLastModified();
    _currentProfile = p;
    OnProfileLoaded.Invoke(p);
    return engine::Task<UserProfileData>::FromResult(p);
}

engine::Task<bool> UserProfileManager::SaveProfileAsync(const UserProfileData& profileData) {
    if (!_isInitialized) {
        engine::Log::Warning("[UserProfileManager] 매니저가 초기화되지 않았습니다.");
        return engine::Task<bool>::FromResult(false);
    }
    // Only the nickname goes to the player data; the other fields reach just the cached snapshot,
    // which the next load replaces.
    GameDatabaseHelper::SetNickname(profileData.Nickname);
    _currentProfile = profileData;
    _currentProfile->UpdateLastModified();
    OnProfileUpdated.Invoke(*_currentProfile);
    engine::Log::Info("[UserProfileManager] 닉네임 저장: " + profileData.Nickname);
    return engine::Task<bool>::FromResult(true);
}

UserProfileData UserProfileManager::GetCurrentProfile() const {
    return _currentProfile ? *_currentProfile : UserProfileData::CreateDefault();
}

void UserProfileManager::UpdatePlayTime(int64_t additionalSeconds) {
    if (!_isInitialized) return;
    GameDatabaseHelper::AddPlayTime(additionalSeconds);
    if (_currentProfile) {
        // Read back instead of added up, so the snapshot follows the stored total.
        _currentProfile->TotalPlayTimeSeconds = GameDatabaseHelper::GetTotalPlayTime();
        _currentProfile->UpdateLastModified();
        OnProfileUpdated.Invoke(*_currentProfile);
    }
}

void UserProfileManager::IncrementPlayCount() {
    if (!_isInitialized) return;
    GameDatabaseHelper::IncrementPlayCount();
    if (_currentProfile) {
        _currentProfile->TotalPlayCount = GameDatabaseHelper::GetTotalPlayCount();
        _currentProfile->UpdateLastModified();
        OnProfileUpdated.Invoke(*_currentProfile);
    }
}

}  // namespace DRUV::Profile
