// The cloud operations of GameDatabaseHelper.
#include <exception>
#include <memory>
#include <utility>
#include <vector>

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

// The upload running and the one asked for while it runs.
struct UploadQueue {
    bool running = false;
    double started = 0.0;  // real seconds; one that has not answered for long is not waited for
    bool queued = false;
    bool force = false;
    std::shared_ptr<GameDatabase> db;
    std::vector<TaskCompletionSource<bool>> waiters;
};

UploadQueue& Uploads() {
    static UploadQueue queue;
    return queue;
}

// Announces the balances a restore or merge moved.
struct Balances {
    int32_t coin, gem, stamina;
    explicit Balances(const GameDatabase& db)
        : coin(db.Currency.Coin), gem(db.Currency.Gem), stamina(db.Currency.Stamina) {}
    void AnnounceChanges(const GameDatabase& db) const {
        if (db.Currency.Coin != coin) GameDatabaseHelper::InvokeCurrencyChanged(ResourceType::Coin, db.Currency.Coin);
        if (db.Currency.Gem != gem) GameDatabaseHelper::InvokeCurrencyChanged(ResourceType::Gem, db.Currency.Gem);
        if (db.Currency.Stamina != stamina)
            GameDatabaseHelper::InvokeCurrencyChanged(ResourceType::Stamina, db.Currency.Stamina);
    }
};

engine::cloud::FieldMap ChangeTimesOf(const engine::cloud::DocumentSnapshot& doc) {
    const auto* v = doc.Find(CloudSyncLedger::ChangeTimesField);
    return v && v->IsMap() ? v->AsMap() : engine::cloud::FieldMap{};
}

}  // namespace

void ForgetUploadQueue() { Uploads() = UploadQueue{}; }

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
    // Data of no account, or of another, is bound to the signed-in one first.
    if (Load() && !uid.empty()) BindAccount(uid);
    std::shared_ptr<GameDatabase> start = Load();
    const bool switching = start && start->CloudSync.AwaitingRestore;
    if (switching) SwitchRestoreRunning() = true;
    Task<std::optional<engine::cloud::DocumentSnapshot>> download =
        uid.empty() ? Task<std::optional<engine::cloud::DocumentSnapshot>>::FromResult(std::nullopt)
                    : CloudSaveService::DownloadDocumentAsync(uid);
    download.ContinueWith([answer, uid, switching](const Task<std::optional<engine::cloud::DocumentSnapshot>>& download) mutable {
        if (switching) SwitchRestoreRunning() = false;
        std::shared_ptr<GameDatabase> db = Load();
        // Signed in to another account meanwhile: this copy is not the data's.
        if (!db || uid.empty() || SignedInUid() != uid || db->CloudSync.Uid != uid) {
            answer.TrySetResult(false);
            return;
        }
        const bool awaiting = db->CloudSync.AwaitingRestore;
        const bool found = download.IsCompletedSuccessfully() && download.Result();
        // Data that waits for this copy takes it whenever it comes; other data sets a late one
        // aside (the next upload merges with it).
        if (answer.GetTask().IsCompleted() && !awaiting) {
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
            if (!found) {
                // No copy yet (a new account): the local data is the account's from now on.
                if (awaiting) {
                    db->CloudSync.AwaitingRestore = false;
                    Save(db, false, false);
                    if (!db->CloudSync.PendingFields.empty()) SyncToCloudAsync(db, false);
                }
                answer.TrySetResult(false);
                return;
            }
            const auto& doc = *download.Result();
            const Balances before(*db);
            // An upload cut short before this start: what the copy already has of it is confirmed.
            CloudSyncLedger::ResolveInFlight(*db, doc);
            const auto tokens = doc.GetStringArray(CloudSyncLedger::SyncTokensField).value_or(std::vector<std::string>{});
            CloudSyncLedger::RebaseOntoCloud(*db, doc.ConvertTo<CloudGameData>(), ChangeTimesOf(doc), true, &tokens);
            Save(db, false, false);
            before.AnnounceChanges(*db);
            // What the merge kept of this device's changes goes up now.
            if (CloudSaveService::HasUploadableChanges(*db)) SyncToCloudAsync(db, false);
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
    if (db && !uid.empty() && db->CloudSync.Uid == uid && db->CloudSync.AwaitingRestore) {
        // The account's cloud copy comes first.
        if (!SwitchRestoreRunning()) RestoreFromCloudAsync(-1.0);
        return Task<bool>::FromResult(false);
    }
    // One upload at a time: one asked for meanwhile follows it, carrying every change made
    // until then (the save's record of the upload in flight is one).
    UploadQueue& queue = Uploads();
    constexpr double kStalledSeconds = 30.0;
    if (queue.running && engine::Time::unscaledTime() - queue.started > kStalledSeconds) queue = UploadQueue{};
    if (queue.running) {
        queue.queued = true;
        queue.force = queue.force || forceFullUpload;
        queue.db = db;
        queue.waiters.emplace_back();
        return queue.waiters.back().GetTask();
    }
    queue.running = true;
    queue.started = engine::Time::unscaledTime();
    // Data of no account or another one goes nowhere, and is not tried again.
    const bool mayUpload = db && CloudSyncLedger::MayUpload(*db, uid);
    Task<bool> upload = CloudSaveService::UploadGameDatabaseAsync(db, "", forceFullUpload);
    upload.ContinueWith([](const Task<bool>&) {
        UploadQueue& q = Uploads();
        q.running = false;
        if (!q.queued) return;
        q.queued = false;
        auto waiters = std::move(q.waiters);
        q.waiters.clear();
        const bool force = std::exchange(q.force, false);
        auto next = std::move(q.db);
        // What the one before carried may have been all there was.
        if (!force && next && !CloudSaveService::HasUploadableChanges(*next)) {
            for (auto& w : waiters) w.TrySetResult(true);
            return;
        }
        UploadToCloudAsync(next, force).ContinueWith([waiters](const Task<bool>& done) mutable {
            for (auto& w : waiters) w.TrySetResult(done.TryResult().value_or(false));
        });
    });
    upload.ContinueWith([db, mayUpload](const Task<bool>& done) {
        if (!done.TryResult().value_or(false) && mayUpload && IsCachedDatabase(db.get()) &&
            CloudSaveService::HasUploadableChanges(*db))
            CloudSyncLedger::UploadFailed();
    });
    return upload;
}

Task<bool> GameDatabaseHelper::FlushPendingAsync(double timeoutSeconds) {
    auto db = Load();
    if (!db || !HasUnconfirmedChanges()) return Task<bool>::FromResult(!HasUnconfirmedChanges());
    TaskCompletionSource<bool> answer;
    const double deadline = engine::Time::unscaledTime() + timeoutSeconds;
    if (CloudSaveService::HasUploadableChanges(*db)) UploadToCloudAsync(db, false);
    // Settled when nothing is left; the deadline answers what is left then. Journaled mail
    // claims are settled by the mail service, which this waits for too.
    auto hook = std::make_shared<int>(0);
    *hook = engine::World::AddFrameHook(engine::FramePhase::AfterUpdate, [answer, deadline, hook]() mutable {
        if (!HasUnconfirmedChanges()) {
            answer.TrySetResult(true);
        } else if (engine::Time::unscaledTime() >= deadline) {
            answer.TrySetResult(false);
        } else {
            return;
        }
        engine::World::RemoveFrameHook(*hook);
    });
    return answer.GetTask();
}

Task<bool> GameDatabaseHelper::HasCloudDataAsync() { return CloudSaveService::HasCloudDataAsync(""); }

Task<bool> GameDatabaseHelper::DeleteCloudDataAsync() { return CloudSaveService::DeleteCloudDataAsync(""); }

}  // namespace Tavek_Data
