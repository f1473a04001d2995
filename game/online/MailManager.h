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

    engine::Task<bool> MarkMailAsReadAsync(const MailData* mail);
    // Records the claim in the cloud first; only a recorded claim grants the rewards, and a
    // claim already on its way is refused.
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
    static void Grant(const std::vector<MailReward>& rewards);

    static inline engine::Ref<MailManager> _instance;
    std::vector<MailData> _cachedMails;
    std::vector<std::string> _claimedMailIds;
    std::vector<std::string> _readMailIds;
    std::set<std::string> _pendingClaims;
};

}  // namespace Game::Mail
