// The cloud operations of GameDatabaseHelper.
#include <exception>
#include <memory>

#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudSaveService.h"
#include "game/player/CloudSyncLedger.h"
#include "game/player/GameDatabaseHelper.h"

namespace Tavek_Data {
namespace {
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;
using engine::Task;
using engine::TaskCompletionSource;

std::string SignedInUid() {
    if (auto* account = Game::Core::ISignedInAccount::Current()) return account->CurrentUid();
    return {};
}

// The restore an account switch started, while it runs: uploads wait for it.
bool& SwitchRestoreRunning() {
    static bool running = false;
    return running;
}

// Applies the cloud record to the local data: the whole record, except for the fields with a
// pending local change, which keep the local value (they go up first and win).
void ApplyRecord(GameDatabase& db, const CloudGameData& cloud, const std::string& uid) {
    CloudGameData merged = cloud;
    if (!db.CloudSync.PendingFields.empty()) {
        const auto local = CloudSyncLedger::TrackedFields(db);
        engine::cloud::FieldMap keep;
        for (const std::string& key : db.CloudSync.PendingFields)
            if (const auto* v = local.Find(key)) keep.Set(key, *v);
        CloudGameData::CloudSchema().Read(keep, merged, nullptr);
    }
    CloudDataMapper::ApplyCloudData(&db, &merged);
    db.CloudSync.Uid = uid;
    // What came from the cloud is no local change.
    CloudSyncLedger::Rebase(db);
}

}  // namespace

Task<bool> GameDatabaseHelper::RestoreFromCloudAsync(double timeoutSeconds) {
    TaskCompletionSource<bool> answer;
    // The first of the document and the deadline decides; the other finds the answer given.
    if (timeoutSeconds >= 0.0) {
        const double deadline = engine::Time::unscaledTime() + timeoutSeconds;
        auto hook = std::make_shared<int>(0);
        *hook = engine::World::AddFrameHook(engine::FramePhase::AfterUpdate, [answer, deadline, hook]() mutable {
            if (answer.GetTask().IsCompleted()) {
                engine::World::RemoveFrameHook(*hook);
            } else if (engine::Time::unscaledTime() >= deadline) {
                answer.TrySetResult(false);
                engine::World::RemoveFrameHook(*hook);
            }
        });
    }
    const std::string uid = SignedInUid();
    std::shared_ptr<GameDatabase> start = Load();
    // Local data of another account: its changes are not this account's and are dropped; the
    // account's cloud copy replaces the mapped fields whole, and no upload goes up before.
    const bool switching = start && !CloudSyncLedger::MayUpload(*start, uid);
    if (switching) SwitchRestoreRunning() = true;
    // Changes not yet confirmed go up first, so that the cloud copy carries them.
    Task<bool> first = start && !switching && start->CloudSync.HasUnconfirmed()
                           ? UploadToCloudAsync(start, false)
                           : Task<bool>::FromResult(true);
    Task<std::optional<CloudGameData>> download =
        engine::cloud::Then(first, [](const Task<bool>&) { return CloudSaveService::DownloadGameDataAsync(""); });
    download.ContinueWith([answer, uid, switching](const Task<std::optional<CloudGameData>>& download) mutable {
        if (switching) SwitchRestoreRunning() = false;
        const bool found = download.IsCompletedSuccessfully() && download.Result();
        std::shared_ptr<GameDatabase> db = found ? Load() : nullptr;
        // Another account's data waits for this copy, uploads held back: applied even late.
        const bool stillSwitching = db && !CloudSyncLedger::MayUpload(*db, uid);
        if (answer.GetTask().IsCompleted() && !stillSwitching) {
            if (found)
                engine::Log::Warning("[GameDatabaseHelper] Cloud restore arrived after its time-out; the local data is kept.");
            return;
        }
        try {
            if (!download.IsCompletedSuccessfully()) {
                engine::Log::Error("[GameDatabaseHelper] Cloud restore failed: " + download.Error());
                answer.TrySetResult(false);
                return;
            }
            if (!found || !db) {
                answer.TrySetResult(false);
                return;
            }
            if (stillSwitching) db->CloudSync.PendingFields.clear();
            ApplyRecord(*db, *download.Result(), uid);
            Save(db, false, false);
            answer.TrySetResult(true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[GameDatabaseHelper] Cloud restore failed: ") + e.what());
            answer.TrySetResult(false);
        }
    });
    return answer.GetTask();
}

Task<bool> GameDatabaseHelper::UploadToCloudAsync(std::shared_ptr<GameDatabase> db, bool forceFullUpload) {
    if (!db) db = Load();
    const std::string uid = SignedInUid();
    if (db && !uid.empty() && !CloudSyncLedger::MayUpload(*db, uid)) {
        // Signed in to another account: its cloud copy comes first.
        if (!SwitchRestoreRunning()) RestoreFromCloudAsync(-1.0);
        return Task<bool>::FromResult(false);
    }
    Task<bool> upload = CloudSaveService::UploadGameDatabaseAsync(db, "", forceFullUpload);
    upload.ContinueWith([db](const Task<bool>& done) {
        const bool pending = db && db->CloudSync.HasUnconfirmed();
        if (!done.TryResult().value_or(false) && pending && IsCachedDatabase(db.get())) CloudSyncLedger::UploadFailed();
    });
    return upload;
}

Task<bool> GameDatabaseHelper::HasCloudDataAsync() { return CloudSaveService::HasCloudDataAsync(""); }

Task<bool> GameDatabaseHelper::DeleteCloudDataAsync() { return CloudSaveService::DeleteCloudDataAsync(""); }

}  // namespace Tavek_Data
