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
    static constexpr int FetchLimit = 50;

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
    static bool IsMailVisible(const MailData* mail);

    // Forgets the availability answer, as a restarted process would (tests).
    static void ResetAvailabilityCheck();

private:
    static std::string CurrentUid();
    static engine::Task<std::optional<std::vector<std::string>>> GetIdListAsync(const char* field);
    static engine::Task<bool> RecordNow(std::string fieldName, std::string mailId);

    static inline bool _cloudInitialized = false;
    static inline bool _cloudValidationChecked = false;
};

}  // namespace Game::Mail
