#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/Value.h"

namespace Tavek_Data {

// One reward of a journaled mail claim.
struct PendingMailReward {
    std::string Type;
    int64_t Amount = 0;

    bool operator==(const PendingMailReward&) const = default;
};

// A mail claim whose cloud record has not been answered yet. `Token` travels with the cloud
// record, so a later start can tell its own record from another device's.
struct PendingMailClaim {
    std::string MailId;
    std::string Token;
    std::vector<PendingMailReward> Rewards;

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

    // Not stored: the cloud fields as mapped at the last load or save, to see what a save
    // changed. None until the first load or save.
    std::optional<engine::cloud::FieldMap> Seen;

    bool IsEmpty() const { return Uid.empty() && PendingFields.empty() && PendingClaims.empty(); }
    bool IsPending(const std::string& field) const;
    void AddPending(const std::string& field);
    // Compares the stored parts.
    bool operator==(const CloudSyncState& o) const {
        return Uid == o.Uid && PendingFields == o.PendingFields && PendingClaims == o.PendingClaims;
    }
};

}  // namespace Tavek_Data
