/*
 * Decides when the player data goes to the cloud and when it comes back, leaving the transfer
 * itself to GameDatabaseHelper and CloudSaveService. Update, pausing and important changes start
 * uploads nobody waits for, while the login restore and the manual calls hand a task to the
 * caller. A successful backup moves _lastBackupTime, which the timer in Update measures from.
 */
#include "game/player/CloudSaveManager.h"

#include "engine/cloud/TaskFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV_SaveSystem::Runtime::Core {
namespace {
using engine::Task;
using engine::cloud::Then;
using Tavek_Data::GameDatabaseHelper;
}  // namespace

bool CloudSaveManager::IsSignedIn() {
    auto* login = Game::Core::ISignedInAccount::Current();
    return login && !login->CurrentUid().empty();
}

Task<bool> CloudSaveManager::Upload() { return GameDatabaseHelper::UploadToCloudAsync(nullptr, false); }

float CloudSaveManager::GameClockNow() { return static_cast<float>(engine::Time::time()); }

void CloudSaveManager::Awake() {
    // A second manager, for instance from a scene loaded again, removes its own object and leaves
    // the first one in charge.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Counting from here puts the first timed backup a full interval later: started at 10 with an
// interval of 300, it is due at 310.
void CloudSaveManager::Start() { _lastBackupTime = GameClockNow(); }

void CloudSaveManager::Update() {
    if (autoBackupInterval > 0.0f && GameClockNow() - _lastBackupTime >= autoBackupInterval) PerformAutoBackup();
}

void CloudSaveManager::PerformAutoBackup() {
    // The flag keeps timer and pause from overlapping: Update finds the backup due each frame
    // until the upload has ended.
    if (_autoBackupRunning || !IsSignedIn()) return;
    _autoBackupRunning = true;
    engine::Ref<CloudSaveManager> self(this);
    Upload().ContinueWith([self](const Task<bool>& done) {
        // The component may be gone by the time the upload ends.
        if (!self) return;
        // Cleared on failure too, or no further automatic backup could start. The time below moves
        // only on success, so a failed timed backup is due again at the next Update.
        self->_autoBackupRunning = false;
        if (done.IsCompletedSuccessfully() && done.Result()) self->_lastBackupTime = GameClockNow();
    });
}

void CloudSaveManager::OnApplicationPause(bool paused) {
    if (paused && autoBackupOnPause) PerformAutoBackup();
}

void CloudSaveManager::OnApplicationQuit() {
    // Goes straight to the service, regardless of a backup already running; the empty uid makes
    // the service look up the signed-in account.
    if (autoBackupOnPause) CloudSaveService::UploadGameDatabaseAsync(GameDatabaseHelper::Load(), "", false);
}

Task<CloudRestoreResult> CloudSaveManager::TryRestoreOnLoginAsync() {
    using R = CloudRestoreResult;
    if (_isInitialized) return Task<R>::FromResult(R::AlreadyInitialized);
    if (!IsSignedIn()) {
        _isInitialized = true;
        return Task<R>::FromResult(R::NoUid);
    }
    engine::Ref<CloudSaveManager> self(this);
    auto markInitialized = [self] {
        if (self) self->_isInitialized = true;
    };
    return Then(GameDatabaseHelper::HasCloudDataAsync(), [markInitialized](const Task<bool>& has) {
        // A fault on this path leaves _isInitialized unset, so the restore can be tried again.
        if (has.IsFaulted()) return Task<R>::FromError(has.Error(), has.ErrorCode());
        if (has.Result()) {
            return Then(GameDatabaseHelper::RestoreFromCloudAsync(), [markInitialized](const Task<bool>& restored) {
                if (restored.IsFaulted()) return Task<R>::FromError(restored.Error(), restored.ErrorCode());
                // Set before the upload below: the restore has been decided, and a failing upload
                // does not reopen it.
                markInitialized();
                if (restored.Result()) return Task<R>::FromResult(R::Restored);
                // Nothing was restored, so the local data goes up instead. An upload that answers
                // false still gives LocalIsNewer; only a fault is passed on.
                return Then(Upload(), [](const Task<bool>& uploaded) {
                    if (uploaded.IsFaulted()) return Task<R>::FromError(uploaded.Error(), uploaded.ErrorCode());
                    return Task<R>::FromResult(R::LocalIsNewer);
                });
            });
        }
        return Then(Upload(), [markInitialized](const Task<bool>& uploaded) {
            if (uploaded.IsFaulted()) return Task<R>::FromError(uploaded.Error(), uploaded.ErrorCode());
            // An answer of false also ends the one-time step, reported as BackupFailed.
            markInitialized();
            return Task<R>::FromResult(uploaded.Result() ? R::FirstLoginBackup : R::BackupFailed);
        });
    });
}

void CloudSaveManager::SyncImportantChange() {
    if (!autoSyncOnImportantChange || !IsSignedIn()) return;
    engine::Ref<CloudSaveManager> self(this);
    Upload().ContinueWith([self](const Task<bool>& done) {
        // Success also pushes the next timed backup a full interval away.
        if (self && done.IsCompletedSuccessfully() && done.Result()) self->_lastBackupTime = GameClockNow();
    });
}

Task<bool> CloudSaveManager::ManualBackupAsync() {
    engine::Ref<CloudSaveManager> self(this);
    return Then(Upload(), [self](const Task<bool>& done) {
        if (self && done.IsCompletedSuccessfully() && done.Result()) self->_lastBackupTime = GameClockNow();
        // The finished task is returned as it is, so the caller sees its result or its error.
        return done;
    });
}

Task<bool> CloudSaveManager::ManualRestoreAsync() { return GameDatabaseHelper::RestoreFromCloudAsync(); }

Task<bool> CloudSaveManager::DeleteCloudDataAsync() { return GameDatabaseHelper::DeleteCloudDataAsync(); }

}  // namespace DRUV_SaveSystem::Runtime::Core
