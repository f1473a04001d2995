#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/online/MailData.h"

namespace Game::Mail {

// Reads the mails the signed-in player may see and the player's claimed and read mail ids
// (users/{uid}), and records one more id there. Every operation completes on the main thread
// and never fails towards the caller: failures are logged and become the stated result.
class CloudMailService {
public:
    static constexpr const char* MailsCollection = "mails";
    static constexpr const char* UsersCollection = "users";
    static constexpr const char* ClaimedField = "ClaimedMailIds";
    static constexpr const char* ReadField = "ReadMailIds";
    static constexpr const char* ClaimTokensField = "ClaimedMailTokens";
    static constexpr int FetchLimit = 50;

    enum class ClaimRecord { Recorded, AlreadyRecorded, Failed };

    static bool ValidateCloudInitialization();
    // The newest 50 mails by "createdAt", visible ones only, newest first; empty on a failure.
    static engine::Task<std::vector<MailData>> FetchMailsAsync();
    // The id list of the account document; an empty list when the document or the field is
    // missing. Nothing when the list could not be read (no cloud, no account, a failed read),
    // so that a caller never takes a failure for an empty list.
    static engine::Task<std::optional<std::vector<std::string>>> GetClaimedMailIdsAsync();
    static engine::Task<std::optional<std::vector<std::string>>> GetReadMailIdsAsync();
    // Adds the id to the array field of users/{uid}; recordings run one after another.
    static engine::Task<bool> UpdateArrayFieldAsync(std::string fieldName, std::string mailId);
    static engine::Task<bool> ClaimRewardAsync(std::string mailId) { return UpdateArrayFieldAsync(ClaimedField, std::move(mailId)); }
    static engine::Task<bool> MarkMailAsReadAsync(std::string mailId) { return UpdateArrayFieldAsync(ReadField, std::move(mailId)); }
    // Records the claim only when the id is not recorded yet, in one atomic step with `token`
    // under "ClaimedMailTokens", so that the claim can later be told apart from another
    // device's. AlreadyRecorded: the id was there, nothing was written.
    static engine::Task<ClaimRecord> RecordClaimAsync(std::string mailId, std::string token);
    // The token recorded with the claim of `mailId`: empty when there is none; nothing when it
    // could not be read.
    static engine::Task<std::optional<std::string>> ReadClaimTokenAsync(std::string mailId);
    static bool IsMailVisible(const MailData* mail);

    // Forgets the availability answer, as a restarted process would (tests).
    static void ResetAvailabilityCheck();

private:
    static std::string CurrentUid();
    static engine::Task<std::optional<std::vector<std::string>>> GetIdListAsync(const char* field);
    static engine::Task<bool> RecordNow(std::string fieldName, std::string mailId);
    // Runs `record` after the recordings before it; the next one waits for it.
    template <class T, class Record>
    static engine::Task<T> Serialized(Record record);

    static inline bool _cloudInitialized = false;
    static inline bool _cloudValidationChecked = false;
};

}  // namespace Game::Mail
