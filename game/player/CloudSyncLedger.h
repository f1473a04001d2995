#pragma once
#include <string>
#include <vector>

#include "engine/cloud/Value.h"
#include "game/player/GameDatabase.h"

namespace Tavek_Data {

// Keeps the local save's record of what the cloud copy lacks (GameDatabase::CloudSync).
//
// Every save compares the cloud fields with those of the last load or save and records the
// changed ones as pending in the same file; an upload the cloud confirms clears them again. The
// fields are those of the cloud schema (CloudGameData::CloudSchema), all but the two stamps,
// which every upload writes, and the two mail id lists, which only the mail service records.
// A failed upload is tried again with a growing delay while something is pending.
class CloudSyncLedger {
public:
    using FieldMap = engine::cloud::FieldMap;

    static bool IsTrackedField(const std::string& key);
    // The tracked fields of `db` as they map now, in schema order.
    static FieldMap TrackedFields(const GameDatabase& db);

    // Before a write: the tracked fields that differ from the last load or save become pending.
    static void NoteSave(GameDatabase& db);
    // Follows from the data as it is now: nothing it holds counts as a change (after a load, or
    // a restore from the cloud).
    static void Rebase(GameDatabase& db);
    // The cloud confirmed it holds `confirmed`: pending fields whose local value is still that
    // value are no longer pending. True when one was cleared.
    static bool Confirm(GameDatabase& db, const FieldMap& confirmed);
    // Whether the tracked field `key`, which maps to `value` now, is a local change: pending,
    // or changed in memory since the last load or save.
    static bool IsLocalChange(const GameDatabase& db, const std::string& key, const engine::cloud::Value& value);
    // Whether uploads may go to `uid`: the pending changes are not another account's.
    static bool MayUpload(const GameDatabase& db, const std::string& uid);

    // A failed upload: the next try after the current delay, which then doubles (2 s up to
    // 2 min, real time). A confirmed upload resets the delay.
    static void UploadFailed();
    static void UploadConfirmed();
    static double RetryDelaySeconds();
    static bool IsRetryScheduled();
    // Forgets a scheduled retry and its delay (a restarted process; tests).
    static void Reset();

    static constexpr double FirstRetrySeconds = 2.0;
    static constexpr double LastRetrySeconds = 120.0;
};

}  // namespace Tavek_Data
