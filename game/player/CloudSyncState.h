#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/Value.h"

namespace Tavek_Data {

// A mail claim whose cloud record has not been answered yet: the mail and the claim's own
// token. `Token` travels with the cloud record, so a later start can tell its own record from
// another device's. The rewards are not kept: settling the claim reads them from the cloud's mail.
struct PendingMailClaim {
    std::string MailId;
    std::string Token;

    bool operator==(const PendingMailClaim&) const = default;
};

// Unconfirmed changes of an account this device was signed in to before another: kept for it
// and merged into its cloud copy the next time it signs in here.
struct HeldCloudChanges {
    std::string Uid;
    // Its pending fields' local values, and for each the base and change time (as below).
    engine::cloud::FieldMap Fields;
    engine::cloud::FieldMap Base;
    engine::cloud::FieldMap ChangedAt;
    std::vector<PendingMailClaim> Claims;
    std::vector<std::string> UnmarkedGrants;
    // Its upload that was under way at the switch (see CloudSyncState::InFlightToken).
    std::string InFlightToken;
    engine::cloud::FieldMap InFlightFields;

    bool operator==(const HeldCloudChanges&) const = default;
};

// What the local save knows about its cloud copy; written in the same file as the data, so it
// never disagrees with it. A file without it has nothing pending.
struct CloudSyncState {
    // The account the local data belongs to: set when it is first signed in (a new guest, a
    // sign-up, a sign-in), never uploaded anywhere else; empty only before any sign-in.
    std::string Uid;
    // Cloud fields changed locally since the last upload the cloud confirmed, in the order
    // they first changed.
    std::vector<std::string> PendingFields;
    std::vector<PendingMailClaim> PendingClaims;
    // Tokens of claims granted on this device that the cloud document does not mark as granted
    // yet. The upload that carries the rewards adds them to the document's GrantedTokensField,
    // so a journal entry that comes back (a restored backup, a copied device) finds its grant
    // done; the upload's confirmation ends them.
    std::vector<std::string> UnmarkedGrants;

    // The field of users/{uid} that holds the tokens of granted claims (only ever added to).
    static constexpr const char* GrantedTokensField = "GrantedMailTokens";
    // Per pending field: the cloud value this device last saw before its change (the base of
    // the merge); a pending field without one (a save written before bases) goes up as it is.
    engine::cloud::FieldMap Base;
    // Per pending field: Unix milliseconds of its last local change (for the later-change merge).
    engine::cloud::FieldMap ChangedAt;
    // Bound to Uid, whose cloud copy has not replaced the local data yet (an account switch):
    // nothing goes up until the restore has merged it.
    bool AwaitingRestore = false;
    // The upload under way: its token, which the document records with it ("SyncTokens"), and
    // the fields it sends. Written before it is sent, so a start after a kill can tell from the
    // document whether it landed (then it counts as confirmed, and is not merged in again).
    std::string InFlightToken;
    engine::cloud::FieldMap InFlightFields;
    // Other accounts' unconfirmed changes, at most MaxHeldAccounts, the newest last.
    std::vector<HeldCloudChanges> Held;
    static constexpr size_t MaxHeldAccounts = 8;

    // Not stored: the cloud fields as mapped at the last load or save, to see what a save
    // changed. None until the first load or save.
    std::optional<engine::cloud::FieldMap> Seen;

    bool IsEmpty() const {
        return Uid.empty() && PendingFields.empty() && PendingClaims.empty() && UnmarkedGrants.empty() && Base.Empty() &&
               ChangedAt.Empty() &&
               !AwaitingRestore && Held.empty() && InFlightToken.empty();
    }
    // Whether something waits for an upload: changed fields or grants to mark.
    bool HasUnconfirmed() const { return !PendingFields.empty() || !UnmarkedGrants.empty(); }
    bool IsPending(const std::string& field) const;
    void AddPending(const std::string& field);
    // Compares the stored parts.
    bool operator==(const CloudSyncState& o) const {
        return Uid == o.Uid && PendingFields == o.PendingFields && PendingClaims == o.PendingClaims &&
               UnmarkedGrants == o.UnmarkedGrants && Base == o.Base && ChangedAt == o.ChangedAt && AwaitingRestore == o.AwaitingRestore && Held == o.Held &&
               InFlightToken == o.InFlightToken && InFlightFields == o.InFlightFields;
    }
};

}  // namespace Tavek_Data
