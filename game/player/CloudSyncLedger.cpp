#include "game/player/CloudSyncLedger.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameData.h"
#include "game/player/GameDatabaseHelper.h"

namespace Tavek_Data {
namespace {

using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;

struct RetryState {
    double delay = CloudSyncLedger::FirstRetrySeconds;
    int hook = 0;
    bool scheduled = false;
    int generation = 0;
};

RetryState& Retry() {
    static RetryState state;
    return state;
}

void CancelHook() {
    RetryState& r = Retry();
    if (r.scheduled) engine::World::RemoveFrameHook(r.hook);
    r.scheduled = false;
    ++r.generation;
}

// The pending changes go up again, when there still are any for the signed-in account.
void RetryNow() {
    auto db = GameDatabaseHelper::Load();
    if (!db || !db->CloudSync.HasUnconfirmed()) return;
    GameDatabaseHelper::SyncToCloudAsync(db, false);
}

}  // namespace

bool CloudSyncLedger::IsTrackedField(const std::string& key) {
    return key != "LastSyncedAt" && key != "DataVersion" && key != "ClaimedMailIds" && key != "ReadMailIds";
}

CloudSyncLedger::FieldMap CloudSyncLedger::TrackedFields(const GameDatabase& db) {
    FieldMap out;
    const auto record = CloudDataMapper::ToCloudData(&db);
    if (!record) return out;
    for (auto& [key, value] : CloudGameData::CloudSchema().Write(*record))
        if (IsTrackedField(key)) out.Set(key, value);
    return out;
}

void CloudSyncLedger::NoteSave(GameDatabase& db) {
    FieldMap now = TrackedFields(db);
    CloudSyncState& sync = db.CloudSync;
    if (sync.Seen) {
        for (const auto& [key, value] : now) {
            const engine::cloud::Value* before = sync.Seen->Find(key);
            if (!before || !(*before == value)) sync.AddPending(key);
        }
    }
    sync.Seen = std::move(now);
}

void CloudSyncLedger::Rebase(GameDatabase& db) { db.CloudSync.Seen = TrackedFields(db); }

bool CloudSyncLedger::Confirm(GameDatabase& db, const FieldMap& confirmed) {
    std::vector<std::string>& pending = db.CloudSync.PendingFields;
    if (pending.empty()) return false;
    const FieldMap now = TrackedFields(db);
    const size_t before = pending.size();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const std::string& key) {
                                     const engine::cloud::Value* sent = confirmed.Find(key);
                                     const engine::cloud::Value* local = now.Find(key);
                                     return sent && local && *sent == *local;
                                 }),
                  pending.end());
    return pending.size() != before;
}

bool CloudSyncLedger::IsLocalChange(const GameDatabase& db, const std::string& key, const engine::cloud::Value& value) {
    if (db.CloudSync.IsPending(key)) return true;
    if (!db.CloudSync.Seen) return true;
    const engine::cloud::Value* seen = db.CloudSync.Seen->Find(key);
    return !seen || !(*seen == value);
}

bool CloudSyncLedger::MayUpload(const GameDatabase& db, const std::string& uid) {
    return db.CloudSync.Uid.empty() || db.CloudSync.Uid == uid;
}

void CloudSyncLedger::UploadFailed() {
    // A reset world is a restarted game: its retry starts over.
    static const bool resetWithWorld = (engine::World::AddResetHook([] { Reset(); }), true);
    (void)resetWithWorld;
    RetryState& r = Retry();
    if (r.scheduled) return;
    const double deadline = engine::Time::unscaledTime() + r.delay;
    r.delay = std::min(r.delay * 2.0, LastRetrySeconds);
    r.scheduled = true;
    const int generation = r.generation;
    r.hook = engine::World::AddFrameHook(engine::FramePhase::AfterUpdate, [deadline, generation] {
        RetryState& s = Retry();
        if (s.generation != generation || !s.scheduled) return;
        if (engine::Time::unscaledTime() < deadline) return;
        engine::World::RemoveFrameHook(s.hook);
        s.scheduled = false;
        RetryNow();
    });
}

void CloudSyncLedger::UploadConfirmed() { Retry().delay = FirstRetrySeconds; }

double CloudSyncLedger::RetryDelaySeconds() { return Retry().delay; }

bool CloudSyncLedger::IsRetryScheduled() { return Retry().scheduled; }

void CloudSyncLedger::Reset() {
    CancelHook();
    Retry().delay = FirstRetrySeconds;
}

}  // namespace Tavek_Data
