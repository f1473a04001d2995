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

// What the local save knows about its cloud copy; written in the same file as the data, so it
// never disagrees with it. A file without it has nothing pending.
struct CloudSyncState {
    // The account whose cloud copy this follows; empty before the first sign-in or restore.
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

    // Not stored: the cloud fields as mapped at the last load or save, to see what a save
    // changed. None until the first load or save.
    std::optional<engine::cloud::FieldMap> Seen;

    bool IsEmpty() const { return Uid.empty() && PendingFields.empty() && PendingClaims.empty() && UnmarkedGrants.empty(); }
    // Whether something waits for an upload: changed fields or grants to mark.
    bool HasUnconfirmed() const { return !PendingFields.empty() || !UnmarkedGrants.empty(); }
    bool IsPending(const std::string& field) const;
    void AddPending(const std::string& field);
    // Compares the stored parts.
    bool operator==(const CloudSyncState& o) const {
        return Uid == o.Uid && PendingFields == o.PendingFields && PendingClaims == o.PendingClaims &&
               UnmarkedGrants == o.UnmarkedGrants;
    }
};

}  // namespace Tavek_Data
