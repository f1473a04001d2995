#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/online/MailData.h"

namespace Game::Mail {

// A reward's icon: a sprite of a sprite atlas, from the table row of its type.
struct RewardIcon {
    std::string atlasName;
    std::string spriteName;
};

// The player's mail state for the whole app run: the visible mails, the claimed reward mail
// ids and the read notice mail ids, mirrored into the local save. Lives on its own persistent
// object "MailManager"; a second one removes itself.
class MailManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "MailManager";
    static constexpr const char* MailboxName = "UI_Mail";
    static constexpr const char* DetailName = "UI_MailDetail";

    static MailManager* Instance() { return _instance.get(); }
    // The manager, created on its persistent object when there is none.
    static MailManager* EnsureInstance();

    void Awake() override;

    engine::Task<engine::Void> InitializeAsync();
    engine::Task<engine::Void> SyncMailsAsync();
    int GetUnreadMailCount() const;
    const std::vector<MailData>& GetMails() const { return _cachedMails; }
    const std::vector<std::string>& GetClaimedMailIds() const { return _claimedMailIds; }
    const std::vector<std::string>& GetReadMailIds() const { return _readMailIds; }
    bool IsClaimed(const std::string& mailId) const;
    bool IsRead(const std::string& mailId) const;
    // Whether a claim of the mail is waiting for its recording.
    bool IsClaimPending(const std::string& mailId) const { return _pendingClaims.count(mailId) > 0; }
    // Whether claims wait for a claimed-id read that succeeds (the last one failed).
    bool AreClaimsBlocked() const { return _claimsBlocked; }

    engine::Task<bool> MarkMailAsReadAsync(const MailData* mail);
    // Journals the claim (the mail id and a token) in the local save, then records it in the
    // cloud on the condition that it is not recorded yet; only the claim that recorded it grants
    // the rewards of the cloud's own mail, all in one save with one upload, which also marks the
    // grant done in the cloud document. A mail the cloud does not show as a reward mail grants
    // nothing. A claim already on its way is refused, and so is every claim while the claimed
    // ids could not be read. A claim whose recording got no answer stays journaled and is
    // settled by the next sync (at the latest at the next start).
    engine::Task<bool> ClaimRewardsAsync(const MailData* mail);
    void OpenMailDetail(const MailData* mail, bool isClaimed);
    void OpenMailbox();

    // The icon of a reward type ("coin", "gem", "stamina") from the tables; nothing otherwise.
    static std::optional<RewardIcon> FindRewardIcon(const std::string& rewardType);

    // Test hook: replaces the cached mails.
    void SetCachedMailsForTest(std::vector<MailData> mails) { _cachedMails = std::move(mails); }

private:
    void LoadLocalCache();
    void SaveLocalCache();
    void ShowRewardPopup(const std::vector<MailReward>& rewards);
    // Records a journaled claim and grants it when the record is its own: true when granted.
    engine::Task<bool> SettleClaim(std::string mailId, bool showPopup);
    // Ends the journaled claim in one save: the id claimed when `claimed`, the rewards of the
    // cloud's mail `granted` given when there is one. False when the journal no longer holds
    // the claim (settled meanwhile).
    bool FinishClaim(const std::string& mailId, const MailData* granted, bool claimed, bool showPopup);
    // Settles every journaled claim that is not on its way.
    void SettleJournaledClaims();

    static inline engine::Ref<MailManager> _instance;
    std::vector<MailData> _cachedMails;
    std::vector<std::string> _claimedMailIds;
    std::vector<std::string> _readMailIds;
    std::set<std::string> _pendingClaims;
    bool _claimsBlocked = false;
};

}  // namespace Game::Mail
