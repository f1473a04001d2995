#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/online/MailData.h"
#include "game/player/CloudSyncState.h"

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
    static constexpr const char* GrantedTokensField = Tavek_Data::CloudSyncState::GrantedTokensField;
    static constexpr int FetchLimit = 50;

    // NoSuchMail: no visible reward mail has the id (missing, inactive, expired, for another
    // account, or without rewards); nothing was written.
    enum class ClaimRecord { Recorded, AlreadyRecorded, NoSuchMail, Failed };
    // The answer of a claim's record, with the mail as the cloud holds it (Recorded and
    // AlreadyRecorded): what a grant gives.
    struct ClaimOutcome {
        ClaimRecord record = ClaimRecord::Failed;
        MailData mail;
    };
    // What the cloud document says of a mail's claim: the token recorded with it (empty when
    // none) and whether that claim's grant is marked done.
    struct RecordedClaim {
        std::string token;
        bool granted = false;
    };

    static bool ValidateCloudInitialization();
    // The newest 50 mails by "createdAt", visible ones only, newest first; empty on a failure.
    static engine::Task<std::vector<MailData>> FetchMailsAsync();
    // The visible mail with the id among those the fetch reads; nothing when there is none
    // (an empty id included: nothing is read), nothing with `failed` when they could not be read.
    struct MailLookup {
        std::optional<MailData> mail;
        bool failed = false;
    };
    static engine::Task<MailLookup> FindMailAsync(std::string mailId);
    // The id list of the account document; an empty list when the document or the field is
    // missing. Nothing when the list could not be read (no cloud, no account, a failed read),
    // so that a caller never takes a failure for an empty list.
    static engine::Task<std::optional<std::vector<std::string>>> GetClaimedMailIdsAsync();
    static engine::Task<std::optional<std::vector<std::string>>> GetReadMailIdsAsync();
    // Adds the id of a visible mail to the array field of users/{uid}; false, with nothing
    // written, for an id no visible mail has. Recordings run one after another.
    static engine::Task<bool> UpdateArrayFieldAsync(std::string fieldName, std::string mailId);
    static engine::Task<bool> ClaimRewardAsync(std::string mailId) { return UpdateArrayFieldAsync(ClaimedField, std::move(mailId)); }
    static engine::Task<bool> MarkMailAsReadAsync(std::string mailId) { return UpdateArrayFieldAsync(ReadField, std::move(mailId)); }
    // Reads the mail from the cloud and, when it is a visible reward mail, records the claim
    // only when the id is not recorded yet, in one atomic step with `token` under
    // "ClaimedMailTokens", so that the claim can later be told apart from another device's.
    // AlreadyRecorded: the id was there, nothing was written.
    static engine::Task<ClaimOutcome> RecordClaimAsync(std::string mailId, std::string token);
    // The recorded claim of `mailId`; nothing when it could not be read.
    static engine::Task<std::optional<RecordedClaim>> ReadRecordedClaimAsync(std::string mailId);
    static bool IsMailVisible(const MailData* mail);

    // Forgets the availability answer, as a restarted process would (tests).
    static void ResetAvailabilityCheck();

private:
    static std::string CurrentUid();
    static engine::Task<std::optional<std::vector<std::string>>> GetIdListAsync(const char* field);
    // The visible mails of the fetch; nothing when they could not be read.
    static engine::Task<std::optional<std::vector<MailData>>> ReadVisibleMailsAsync();
    static engine::Task<bool> RecordNow(std::string fieldName, std::string mailId);
    // Runs `record` after the recordings before it; the next one waits for it.
    template <class T, class Record>
    static engine::Task<T> Serialized(Record record);

    static inline bool _cloudInitialized = false;
    static inline bool _cloudValidationChecked = false;
};

}  // namespace Game::Mail
