#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace DRUV_SaveSystem::Runtime::Core {

enum class CloudRestoreResult : int32_t {
    Restored = 0,
    LocalIsNewer = 1,
    FirstLoginBackup = 2,
    NoUid = 3,
    BackupFailed = 4,
    AlreadyInitialized = 5,
};

// Backs the player data up to the account's cloud document on a game-clock timer, when the app
// is paused and when it quits; offers a one-time restore after sign-in and manual backup,
// restore and delete. Takes effect only when a scene holds one.
class CloudSaveManager : public engine::Component {
public:
    static CloudSaveManager* Instance() { return _instance.get(); }

    bool autoSyncOnImportantChange = true;
    bool autoBackupOnPause = true;
    float autoBackupInterval = 300.0f;  // game-clock seconds; 0 or less: no timed backup

    engine::Task<CloudRestoreResult> TryRestoreOnLoginAsync();
    void SyncImportantChange();
    engine::Task<bool> ManualBackupAsync();
    engine::Task<bool> ManualRestoreAsync();
    engine::Task<bool> DeleteCloudDataAsync();

    bool IsInitialized() const { return _isInitialized; }
    float LastBackupTime() const { return _lastBackupTime; }
    bool IsAutoBackupRunning() const { return _autoBackupRunning; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void PerformAutoBackup();
    static bool IsSignedIn();
    static engine::Task<bool> Upload();
    static float GameClockNow();

    static inline engine::Ref<CloudSaveManager> _instance;
    float _lastBackupTime = 0.0f;
    bool _isInitialized = false;
    bool _autoBackupRunning = false;
};

}  // namespace DRUV_SaveSystem::Runtime::Core
