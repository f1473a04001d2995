#pragma once
#include <string>
#include <vector>

#include "engine/cloud/DocumentSnapshot.h"
#include "engine/cloud/Value.h"
#include "game/player/GameDatabase.h"

namespace DRUV_SaveSystem::Runtime::Data {
struct CloudGameData;
}

namespace Tavek_Data {

// What a sign-in did to the local data's account (GameDatabaseHelper::BindAccount).
enum class AccountBinding {
    Unchanged,  // it already belonged to that account (or nobody signed in)
    Bound,      // it belonged to no account and now belongs to this one
    Switched,   // it belonged to another: set aside for it; fresh data waits for this one's copy
};

// Keeps the local save's record of what the cloud copy lacks (GameDatabase::CloudSync).
//
// Every save compares the cloud fields with those of the last load or save and records the
// changed ones as pending in the same file, with the value each had before (its base) and the
// time of the change; an upload the cloud confirms clears them again. Against a cloud copy
// that moved on since its base, a pending field merges by its kind in the cloud schema
// (engine::cloud::MergeField): the local data is rebased onto the copy, then goes up. The
// fields are those of the cloud schema (CloudGameData::CloudSchema), all but the two stamps,
// which every upload writes, and the two mail id lists, which only the mail service records.
// A failed upload is tried again with a growing delay while something is pending.
class CloudSyncLedger {
public:
    using FieldMap = engine::cloud::FieldMap;
    using CloudGameData = DRUV_SaveSystem::Runtime::Data::CloudGameData;

    // A field of the cloud schema that the ledger follows.
    static bool IsTrackedField(const std::string& key);
    // The tracked fields of `db` as they map now, in schema order.
    static FieldMap TrackedFields(const GameDatabase& db);

    // Before a write: the tracked fields that differ from the last load or save become pending.
    static void NoteSave(GameDatabase& db);
    // Follows from the data as it is now: nothing it holds counts as a change (after a load, or
    // a restore from the cloud). Bases and times of fields no longer pending are dropped.
    static void Rebase(GameDatabase& db);
    // The cloud confirmed it holds `confirmed`: pending fields whose local value is still that
    // value are no longer pending; the others (changed again meanwhile) keep it as their base.
    // True when one was cleared.
    static bool Confirm(GameDatabase& db, const FieldMap& confirmed);
    // Whether the tracked field `key`, which maps to `value` now, is a local change: pending,
    // or changed in memory since the last load or save.
    static bool IsLocalChange(const GameDatabase& db, const std::string& key, const engine::cloud::Value& value);
    // Whether uploads may go to `uid`: the local data belongs to that account and is not still
    // waiting for its copy. Never for data that names no account.
    static bool MayUpload(const GameDatabase& db, const std::string& uid);

    // Names the account of `db` (see GameDatabaseHelper::BindAccount); the caller saves.
    static AccountBinding Bind(GameDatabase& db, const std::string& uid);
    // Moves the pending changes of db's account into CloudSync.Held, kept for it.
    static void HoldPending(GameDatabase& db);

    // Rebases the local data onto the cloud copy `cloud` (its record; `cloudTimes` its
    // "FieldChangedAt" map): each pending field whose base the copy no longer holds takes the
    // merged value and the copy's value as its new base; a field the merge brings to the
    // copy's value is no longer pending. With `wholeCopy` (a restore) every field that is not
    // pending takes the copy's value, and the changes held for db's account are merged in as
    // pending (less what their upload under way at the switch already brought, by the copy's
    // `syncTokens`). True when the local data changed.
    static bool RebaseOntoCloud(GameDatabase& db, const CloudGameData& cloud, const FieldMap& cloudTimes,
                                bool wholeCopy, const std::vector<std::string>* syncTokens = nullptr);
    // Whether the pending Latest-kind field `key` changed here after the cloud's last change.
    static bool IsLocalLater(const GameDatabase& db, const std::string& key, const FieldMap& cloudTimes);

    // An upload about to be sent: records its token and fields in `db` (the caller saves).
    static std::string BeginUpload(GameDatabase& db, const FieldMap& sent);
    // Whether the document (its "SyncTokens") shows that the upload recorded in `db` landed:
    // then that upload is confirmed. The record is cleared either way; true when confirmed.
    static bool ResolveInFlight(GameDatabase& db, const engine::cloud::DocumentSnapshot& doc);
    // The document's recent upload tokens with `token` added, the oldest dropped past MaxSyncTokens.
    static engine::cloud::Value WithSyncToken(const engine::cloud::DocumentSnapshot* doc, const std::string& token);
    static constexpr const char* SyncTokensField = "SyncTokens";
    static constexpr size_t MaxSyncTokens = 16;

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
    // The cloud document's map of field name to the Unix milliseconds of its last change.
    static constexpr const char* ChangeTimesField = "FieldChangedAt";
};

}  // namespace Tavek_Data
