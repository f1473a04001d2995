/*
 * Tracks which cloud-schema fields of the local save the cloud copy lacks, by mapping the data to
 * a record and comparing it with the snapshot in CloudSync.Seen. A save passes through NoteSave,
 * which marks changed fields pending; BeginUpload notes what goes out, and Confirm or
 * ResolveInFlight clears what arrived. When the cloud copy has moved on, RebaseOntoCloud merges
 * pending and held changes with it and writes the result into the local data. This state lives in
 * the GameDatabase that is passed in and has to be saved with it, while the retry timer is kept
 * per process.
 */
#include "game/player/CloudSyncLedger.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

#include "engine/cloud/FieldMerge.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/core/ISignedInAccount.h"
#include "game/player/CloudDataMapper.h"
#include "game/player/CloudGameData.h"
#include "game/player/CloudSaveService.h"
#include "game/player/GameDatabaseHelper.h"

namespace Tavek_Data {
namespace {

using DRUV_SaveSystem::Runtime::Data::CloudDataMapper;
using DRUV_SaveSystem::Runtime::Data::CloudGameData;

// `delay` is the wait the next failure will use, not the one now running. `generation` goes up at
// each cancel, so a callback registered before it can tell that it is stale.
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

// Leaves the delay alone; Reset restores that. The generation goes up even with nothing scheduled,
// so a callback that still runs after its hook was removed finds another number and does nothing.
void CancelHook() {
    RetryState& r = Retry();
    if (r.scheduled) engine::World::RemoveFrameHook(r.hook);
    r.scheduled = false;
    ++r.generation;
}

// The pending changes go up again, when there still are any for the signed-in account.
void RetryNow() {
    // Works on the database cached now, which may be another instance than the one whose upload
    // failed.
    auto db = GameDatabaseHelper::Load();
    if (!db || !DRUV_SaveSystem::Runtime::Core::CloudSaveService::HasUploadableChanges(*db)) return;
    GameDatabaseHelper::SyncToCloudAsync(db, false);
}

}  // namespace

// A key unknown to the schema is untracked as well, which lets RebaseOntoCloud skip held fields
// the schema no longer has.
bool CloudSyncLedger::IsTrackedField(const std::string& key) {
    return key != "LastSyncedAt" && key != "DataVersion" && key != "ClaimedMailIds" && key != "ReadMailIds" &&
           CloudGameData::CloudSchema().HasKey(key);
}

// Each call maps the whole database, so callers take the result once and look fields up in it. The
// map is empty when the mapper yields no record.
CloudSyncLedger::FieldMap CloudSyncLedger::TrackedFields(const GameDatabase& db) {
    FieldMap out;
    const auto record = CloudDataMapper::ToCloudData(&db);
    if (!record) return out;
    for (auto& [key, value] : CloudGameData::CloudSchema().Write(*record))
        if (IsTrackedField(key)) out.Set(key, value);
    return out;
}

// The first call without a snapshot only takes one. Later, a field going 100, 150, 170 over two
// saves is pending with base 100 and the time of the second save; going back to 100 leaves it
// pending.
void CloudSyncLedger::NoteSave(GameDatabase& db) {
    FieldMap now = TrackedFields(db);
    CloudSyncState& sync = db.CloudSync;
    if (sync.Seen) {
        // One clock reading for the whole save, so fields changed together carry the same time.
        const int64_t at = engine::Clock::UtcNowMilliseconds();
        for (const auto& [key, value] : now) {
            const engine::cloud::Value* before = sync.Seen->Find(key);
            if (before && *before == value) continue;
            // The first unconfirmed change keeps what the field held before it as its base.
            if (!sync.IsPending(key) && before) sync.Base.Set(key, *before);
            // Has to follow the base step, which recognises a first change by the field not being
            // pending yet.
            sync.AddPending(key);
            sync.ChangedAt.Set(key, engine::cloud::Value(at));
        }
    }
    // Taken on every save, so the next one is measured against this state and not against the last
    // upload.
    sync.Seen = std::move(now);
}

namespace {
// Bases and times only for fields still pending.
void PruneToPending(CloudSyncState& sync) {
    const auto prune = [&](engine::cloud::FieldMap& map) {
        std::vector<std::string> gone;
        // Keys are collected first and removed afterwards, because removing from the map while
        // walking it could break the loop.
        for (const auto& [key, value] : map)
            if (!sync.IsPending(key)) gone.push_back(key);
        for (const auto& key : gone) map.Remove(key);
    };
    prune(sync.Base);
    prune(sync.ChangedAt);
}
}  // namespace

void CloudSyncLedger::Rebase(GameDatabase& db) {
    // Pending marks stay: only the snapshot moves, so changes recorded earlier still wait for
    // their upload.
    db.CloudSync.Seen = TrackedFields(db);
    PruneToPending(db.CloudSync);
}

// A pending field that was not sent stays as it is. Sent 150 and still 150 locally, it is dropped;
// sent 150 but now 170, it stays pending with base 150, so a later merge starts from what the
// cloud holds.
bool CloudSyncLedger::Confirm(GameDatabase& db, const FieldMap& confirmed) {
    std::vector<std::string>& pending = db.CloudSync.PendingFields;
    if (pending.empty()) return false;
    const FieldMap now = TrackedFields(db);
    const size_t before = pending.size();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const std::string& key) {
                                     const engine::cloud::Value* sent = confirmed.Find(key);
                                     const engine::cloud::Value* local = now.Find(key);
                                     if (!sent) return false;
                                     if (local && *sent == *local) return true;
                                     // Changed again meanwhile: the cloud now holds what was sent.
                                     db.CloudSync.Base.Set(key, *sent);
                                     return false;
                                 }),
                  pending.end());
    PruneToPending(db.CloudSync);
    // A field that only received a new base does not count here.
    return pending.size() != before;
}

// When there is no snapshot, or none for this key, the answer is true, so an unknown state is
// treated as a local change.
bool CloudSyncLedger::IsLocalChange(const GameDatabase& db, const std::string& key, const engine::cloud::Value& value) {
    if (db.CloudSync.IsPending(key)) return true;
    if (!db.CloudSync.Seen) return true;
    const engine::cloud::Value* seen = db.CloudSync.Seen->Find(key);
    return !seen || !(*seen == value);
}

bool CloudSyncLedger::MayUpload(const GameDatabase& db, const std::string& uid) {
    // The empty test comes first because data bound to no account has an empty Uid too, and two
    // empty names would match.
    return !uid.empty() && db.CloudSync.Uid == uid && !db.CloudSync.AwaitingRestore;
}

// Leaves Uid, Seen and AwaitingRestore to the caller. Returning early with nothing unconfirmed
// also keeps an empty entry from pushing an older account out of the list.
void CloudSyncLedger::HoldPending(GameDatabase& db) {
    CloudSyncState& sync = db.CloudSync;
    if (sync.Uid.empty() || (sync.PendingFields.empty() && sync.PendingClaims.empty() && sync.UnmarkedGrants.empty() &&
                             sync.InFlightToken.empty()))
        return;
    HeldCloudChanges held;
    held.Uid = sync.Uid;
    // Changes held before and not yet merged stay underneath the newer ones.
    auto old = std::find_if(sync.Held.begin(), sync.Held.end(), [&](const auto& h) { return h.Uid == sync.Uid; });
    // The entry is taken out and pushed again at the back, which keeps one entry per account and
    // makes this one the newest.
    if (old != sync.Held.end()) {
        held = *old;
        sync.Held.erase(old);
    }
    const FieldMap now = TrackedFields(db);
    for (const std::string& key : sync.PendingFields) {
        const engine::cloud::Value* value = now.Find(key);
        if (!value) continue;
        held.Fields.Set(key, *value);
        if (const auto* base = sync.Base.Find(key)) {
            if (!held.Base.Contains(key)) held.Base.Set(key, *base);
        } else {
            held.Base.Remove(key);
        }
        if (const auto* at = sync.ChangedAt.Find(key)) held.ChangedAt.Set(key, *at);
    }
    for (const auto& claim : sync.PendingClaims) held.Claims.push_back(claim);
    for (const auto& token : sync.UnmarkedGrants) held.UnmarkedGrants.push_back(token);
    // With no upload under way now, a token held from an earlier switch stays in the entry, since
    // its outcome may still be open.
    if (!sync.InFlightToken.empty()) {
        held.InFlightToken = std::exchange(sync.InFlightToken, std::string());
        held.InFlightFields = std::move(sync.InFlightFields);
        // A moved-from map has no guaranteed content, so it is emptied explicitly.
        sync.InFlightFields.Clear();
    }
    // New entries go to the back, so trimming from the front drops the account held longest: with
    // eight held, a ninth pushes out the first.
    sync.Held.push_back(std::move(held));
    while (sync.Held.size() > CloudSyncState::MaxHeldAccounts) sync.Held.erase(sync.Held.begin());
    // The held entry carries these now. Left here, they would count as changes of whichever
    // account is bound next.
    sync.PendingFields.clear();
    sync.PendingClaims.clear();
    sync.UnmarkedGrants.clear();
    sync.Base.Clear();
    sync.ChangedAt.Clear();
}

AccountBinding CloudSyncLedger::Bind(GameDatabase& db, const std::string& uid) {
    CloudSyncState& sync = db.CloudSync;
    if (uid.empty() || sync.Uid == uid) return AccountBinding::Unchanged;
    // A first binding keeps the data and its pending changes, so what was played before any
    // sign-in can go up under this account.
    if (sync.Uid.empty()) {
        sync.Uid = uid;
        return AccountBinding::Bound;
    }
    // Must run while the data and sync.Uid are still the old account's, as it reads the values
    // from one and files them under the other.
    HoldPending(db);
    // What the cloud copy carries starts fresh, in place (holders of the instance see it), and
    // waits for the account's copy; what only this device keeps (stamina, settings, consent)
    // stays, as it does when a restore lands.
    const auto fresh = GameDatabaseHelper::InitializeDatabase();
    db.Inventory.Characters = fresh->Inventory.Characters;
    db.Inventory.Relics = fresh->Inventory.Relics;
    db.Progress.HeroOwnedShardCounts = fresh->Progress.HeroOwnedShardCounts;
    db.Progress.RelicOwnedShardCounts = fresh->Progress.RelicOwnedShardCounts;
    db.Progress.ClearedMainStages.clear();
    db.Progress.OutGamePartyHeroStringIds = fresh->Progress.OutGamePartyHeroStringIds;
    db.Progress.OutGamePartyHeroLevels = fresh->Progress.OutGamePartyHeroLevels;
    if (const auto record = CloudDataMapper::ToCloudData(fresh.get())) CloudDataMapper::ApplyCloudData(&db, &*record);
    db.CloudSync.Uid = uid;
    // MayUpload answers false from here until RebaseOntoCloud has run with the whole copy, which
    // keeps starter values from going up over the account's own.
    db.CloudSync.AwaitingRestore = true;
    db.MarkDirty();
    // Comes after the reset, so the next NoteSave does not take the starter values for changes of
    // the player.
    Rebase(db);
    return AccountBinding::Switched;
}

// A missing or non-integer time counts as 0 and a tie goes to the local side: 0 against 0 is true,
// 500 against 900 is false.
bool CloudSyncLedger::IsLocalLater(const GameDatabase& db, const std::string& key, const FieldMap& cloudTimes) {
    const engine::cloud::Value* mine = db.CloudSync.ChangedAt.Find(key);
    const engine::cloud::Value* theirs = cloudTimes.Find(key);
    const int64_t local = mine && mine->IsInteger() ? mine->AsInteger() : 0;
    const int64_t cloud = theirs && theirs->IsInteger() ? theirs->AsInteger() : 0;
    return local >= cloud;
}

// `theirs` and `local` are taken before anything is applied and stay the reference for the merges.
// The order is pending fields, held changes, building and applying the record, then working out
// again what still differs. A false result can still leave bases moved to the copy's values.
bool CloudSyncLedger::RebaseOntoCloud(GameDatabase& db, const CloudGameData& cloud, const FieldMap& cloudTimes,
                                      bool wholeCopy, const std::vector<std::string>* syncTokens) {
    const auto& schema = CloudGameData::CloudSchema();
    CloudSyncState& sync = db.CloudSync;
    const FieldMap theirs = schema.Write(cloud);
    const FieldMap local = TrackedFields(db);
    FieldMap merged;  // pending fields whose value moves
    for (const std::string& key : sync.PendingFields) {
        const engine::cloud::Value* c = theirs.Find(key);
        const engine::cloud::Value* l = local.Find(key);
        // A field missing on either side cannot be merged; it stays pending with the base it had.
        if (!c || !l) continue;
        const engine::cloud::Value* base = sync.Base.Find(key);
        if (base && *base == *c) continue;  // the copy still holds the base: nothing to merge
        engine::cloud::Value value = engine::cloud::MergeField(schema.KindOf(key), base, *l, *c,
                                                               IsLocalLater(db, key, cloudTimes));
        if (!(value == *l)) merged.Set(key, value);
        // Moves even when the merge kept the local value, because that value now builds on the
        // copy's.
        sync.Base.Set(key, *c);
    }
    // Another time on this device: the account's changes held then come in as pending ones.
    std::vector<std::pair<std::string, engine::cloud::Value>> heldChanges;
    if (wholeCopy) {
        auto held = std::find_if(sync.Held.begin(), sync.Held.end(), [&](const auto& h) { return h.Uid == sync.Uid; });
        if (held != sync.Held.end()) {
            // Its upload under way at the switch landed: what it carried is in the copy already.
            if (!held->InFlightToken.empty() && syncTokens &&
                std::find(syncTokens->begin(), syncTokens->end(), held->InFlightToken) != syncTokens->end()) {
                // Sent 150 and held 150, nothing is left to merge. Sent 150 and held 170, only the
                // step from 150 remains, so 150 becomes the base.
                for (const auto& [key, sent] : held->InFlightFields) {
                    const engine::cloud::Value* mine = held->Fields.Find(key);
                    if (mine && *mine == sent) {
                        held->Fields.Remove(key);
                    } else if (mine) {
                        held->Base.Set(key, sent);
                    }
                }
            }
            for (const auto& [key, value] : held->Fields) {
                if (!IsTrackedField(key)) continue;
                const engine::cloud::Value* mergedNow = merged.Find(key);
                // The held change goes on top of the newest value known: the one merged above,
                // else the local one of a pending field, else the copy's.
                const engine::cloud::Value* now = mergedNow ? mergedNow : (sync.IsPending(key) ? local.Find(key) : theirs.Find(key));
                if (!now) continue;
                const engine::cloud::Value* heldAt = held->ChangedAt.Find(key);
                const int64_t at = heldAt && heldAt->IsInteger() ? heldAt->AsInteger() : 0;
                const engine::cloud::Value* cloudAt = cloudTimes.Find(key);
                // The rule of IsLocalLater with the held time: missing counts as 0, and a tie goes
                // to the held change.
                const bool later = at >= (cloudAt && cloudAt->IsInteger() ? cloudAt->AsInteger() : 0);
                heldChanges.emplace_back(key, engine::cloud::MergeField(schema.KindOf(key), held->Base.Find(key), value,
                                                                        *now, later));
                if (heldAt) sync.ChangedAt.Set(key, *heldAt);
            }
            for (const auto& claim : held->Claims) sync.PendingClaims.push_back(claim);
            for (const auto& token : held->UnmarkedGrants) sync.UnmarkedGrants.push_back(token);
            // Last use of the iterator; heldChanges has its own copies and outlives the entry.
            sync.Held.erase(held);
        }
        // Held results replace those merged above, which they already build on.
        for (const auto& [key, value] : heldChanges) merged.Set(key, value);
    }

    // The record the local data takes: the copy itself for a restore, else the local data.
    CloudGameData record = cloud;
    if (!wholeCopy) {
        const auto mine = CloudDataMapper::ToCloudData(&db);
        if (!mine) return false;
        record = *mine;
    } else {
        // Pending fields that need no merge keep their local value.
        FieldMap keep;
        for (const std::string& key : sync.PendingFields)
            if (!merged.Contains(key))
                if (const auto* l = local.Find(key)) keep.Set(key, *l);
        schema.Read(keep, record, nullptr);
    }
    // A restore goes on even with nothing merged, as the copy's other fields still have to land.
    if (!wholeCopy && merged.Empty()) return false;
    schema.Read(merged, record, nullptr);
    CloudDataMapper::ApplyCloudData(&db, &record);
    db.MarkDirty();

    // What now matches the copy is no longer a change; what differs stays (or becomes) pending.
    const FieldMap after = TrackedFields(db);
    for (const auto& [key, value] : heldChanges) {
        const engine::cloud::Value* c = theirs.Find(key);
        // The merged value was built on the copy's, so that is its base. The pending test has to
        // come before AddPending.
        if (!sync.IsPending(key) && c) sync.Base.Set(key, *c);
        sync.AddPending(key);
    }
    // Compares the data mapped again after the apply, so what counts is what the database really
    // holds now.
    std::erase_if(sync.PendingFields, [&](const std::string& key) {
        const engine::cloud::Value* c = theirs.Find(key);
        const engine::cloud::Value* now = after.Find(key);
        return c && now && *c == *now;
    });
    // Merged and restored values become the known state, so the next save does not report them as
    // changes.
    sync.Seen = after;
    PruneToPending(sync);
    if (wholeCopy) sync.AwaitingRestore = false;
    return true;
}

// Replaces any earlier record, so an upload whose outcome still matters has to go through
// ResolveInFlight first.
std::string CloudSyncLedger::BeginUpload(GameDatabase& db, const FieldMap& sent) {
    static std::mt19937_64 random(std::random_device{}());
    static const char* const hex = "0123456789abcdef";
    std::string token(16, '0');
    uint64_t bits = random();
    // Takes four bits per character from the low end, so bits ending in 0x2f start the token with
    // "f2".
    for (char& c : token) {
        c = hex[bits & 15];
        bits >>= 4;
    }
    db.CloudSync.InFlightToken = token;
    db.CloudSync.InFlightFields.Clear();
    for (const auto& [key, value] : sent)
        if (IsTrackedField(key)) db.CloudSync.InFlightFields.Set(key, value);
    return token;
}

bool CloudSyncLedger::ResolveInFlight(GameDatabase& db, const engine::cloud::DocumentSnapshot& doc) {
    CloudSyncState& sync = db.CloudSync;
    if (sync.InFlightToken.empty()) return false;
    bool landed = false;
    if (const auto tokens = doc.GetStringArray(SyncTokensField))
        landed = std::find(tokens->begin(), tokens->end(), sync.InFlightToken) != tokens->end();
    // Moved out before the record is cleared, because Confirm below needs it. An upload that did
    // not land leaves its fields pending.
    const FieldMap sent = std::move(sync.InFlightFields);
    sync.InFlightToken.clear();
    sync.InFlightFields.Clear();
    if (landed) Confirm(db, sent);
    return landed;
}

engine::cloud::Value CloudSyncLedger::WithSyncToken(const engine::cloud::DocumentSnapshot* doc, const std::string& token) {
    std::vector<std::string> tokens;
    if (doc)
        if (auto stored = doc->GetStringArray(SyncTokensField)) tokens = std::move(*stored);
    tokens.push_back(token);
    // With 16 stored and one added, 17 exceeds the limit and the first is erased. A null document
    // or a missing field starts a new list.
    if (tokens.size() > MaxSyncTokens) tokens.erase(tokens.begin(), tokens.end() - MaxSyncTokens);
    return engine::cloud::Value::StringArray(tokens);
}

void CloudSyncLedger::UploadFailed() {
    // A reset world is a restarted game: its retry starts over.
    static const bool resetWithWorld = (engine::World::AddResetHook([] { Reset(); }), true);
    (void)resetWithWorld;
    // One retry at a time: further failures while it waits neither move its deadline nor raise the
    // delay. The waits run 2, 4, 8, 16, 32, 64, then 120 seconds.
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
        // Hook and flag are cleared before the retry, since an upload failing at once comes back
        // to UploadFailed, which returns early while a retry is scheduled.
        engine::World::RemoveFrameHook(s.hook);
        s.scheduled = false;
        RetryNow();
    });
}

// A retry already scheduled keeps its deadline; only the next wait is short again.
void CloudSyncLedger::UploadConfirmed() { Retry().delay = FirstRetrySeconds; }

double CloudSyncLedger::RetryDelaySeconds() { return Retry().delay; }

bool CloudSyncLedger::IsRetryScheduled() { return Retry().scheduled; }

void CloudSyncLedger::Reset() {
    CancelHook();
    Retry().delay = FirstRetrySeconds;
}

}  // namespace Tavek_Data
