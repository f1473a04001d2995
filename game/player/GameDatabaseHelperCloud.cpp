// The cloud operations of GameDatabaseHelper.
#include <exception>
#include <memory>

#include "engine/cloud/TaskFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"

namespace Tavek_Data {
namespace {
using DRUV_SaveSystem::Runtime::Core::CloudSaveService;
using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;
using engine::Task;
using engine::TaskCompletionSource;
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
    CloudSaveService::DownloadGameDataAsync("").ContinueWith(
        [answer](const Task<std::optional<CloudGameData>>& download) mutable {
            if (answer.GetTask().IsCompleted()) {
                if (download.IsCompletedSuccessfully() && download.Result())
                    engine::Log::Warning("[GameDatabaseHelper] Cloud restore arrived after its time-out; the local data is kept.");
                return;
            }
            try {
                if (!download.IsCompletedSuccessfully()) {
                    engine::Log::Error("[GameDatabaseHelper] Cloud restore failed: " + download.Error());
                    answer.TrySetResult(false);
                    return;
                }
                const std::optional<CloudGameData>& record = download.Result();
                if (!record) {
                    answer.TrySetResult(false);
                    return;
                }
                std::shared_ptr<GameDatabase> db = Load();
                if (!db) {
                    answer.TrySetResult(false);
                    return;
                }
                CloudDataMapper::ApplyCloudData(db.get(), &*record);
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
    return CloudSaveService::UploadGameDatabaseAsync(std::move(db), "", forceFullUpload);
}

Task<bool> GameDatabaseHelper::HasCloudDataAsync() { return CloudSaveService::HasCloudDataAsync(""); }

Task<bool> GameDatabaseHelper::DeleteCloudDataAsync() { return CloudSaveService::DeleteCloudDataAsync(""); }

}  // namespace Tavek_Data
