/*
 * Keeps the player's mails with their claimed and read ids, syncs them with the cloud, and pays
 * out reward mails. A sync fetches the mails, then both id lists, saves the lists locally and then
 * settles claims left in the journal. A claim goes from the journal in the local save to a cloud
 * record, and FinishClaim then ends the entry, with or without rewards. The journal survives a
 * restart, while _pendingClaims marks in memory the claims now on their way. Asynchronous steps
 * hold a Ref to the manager and check it before touching its state.
 */
#include "game/online/MailManager.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <memory>

#include "engine/cloud/TaskFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/PurchaseTable.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/Utility.h"
#include "game/online/CloudMailService.h"
#include "game/online/MailDetailPopup.h"
#include "game/online/MailboxPopup.h"
#include "game/online/OnlineTasks.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"

namespace Game::Mail {
namespace {

using engine::Task;
using engine::Void;
using IdList = std::optional<std::vector<std::string>>;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A claim attempt's own mark: 128 random bits as hex.
std::string NewClaimToken() {
    std::random_device device;
    // Four values of eight hex digits make 32 characters, plus the terminator. The zero padding
    // keeps the length fixed: 0x2a prints as 0000002a.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

std::string PopupPath(const char* name) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, name); }

}  // namespace

MailManager* MailManager::EnsureInstance() {
    if (auto* m = Instance()) return m;
    return engine::GameObject::Create(ObjectName)->AddComponent<MailManager>();
}

void MailManager::Awake() {
    // The first manager keeps its place; a later one destroys its own object and leaves _instance
    // alone.
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MailManager::LoadLocalCache() {
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    if (!db) return;
    _claimedMailIds = db->MailState.ClaimedMailIds;
    _readMailIds = db->MailState.ReadMailIds;
}

// Writes both lists whole over the saved ones, so the lists in memory must be complete before this
// runs. LastSyncTime moves with each call, also after a single read mark.
void MailManager::SaveLocalCache() {
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    if (!db) return;
    db->MailState.ClaimedMailIds = _claimedMailIds;
    db->MailState.ReadMailIds = _readMailIds;
    db->MailState.LastSyncTime = DRUV_System::Utility::GetCurrentUnixTime();
    Tavek_Data::GameDatabaseHelper::Save(db, false, false);
}

Task<Void> MailManager::InitializeAsync() {
    // The saved ids must be in memory before the sync. If a cloud read then fails, the sync saves
    // the lists it holds, and without this load it would write empty ones over the saved ids.
    LoadLocalCache();
    return SyncMailsAsync();
}

Task<Void> MailManager::SyncMailsAsync() {
    engine::Ref<MailManager> self(this);
    // Fetch, then the claimed ids, then the read ids, then the local mirror. A list that could
    // not be read keeps what the manager held: an empty list would erase the account's ids.
    return engine::cloud::Then(CloudMailService::FetchMailsAsync(), [self](const Task<std::vector<MailData>>& fetched) {
        // A failed fetch leaves an empty mail list. The assignment also replaces the mails that
        // GetMails() refers to, so a pointer into the old list must not be kept across a sync; the
        // claim and read paths copy the id before they wait.
        if (auto* m = self.get()) m->_cachedMails = fetched.TryResult().value_or(std::vector<MailData>{});
        return engine::cloud::Then(CloudMailService::GetClaimedMailIdsAsync(), [self](const Task<IdList>& claimed) {
            if (auto* m = self.get()) {
                // A failed task and a task that answers with no list both end as nullopt here. An
                // empty list that was read is a real answer and replaces the old one.
                IdList ids = claimed.TryResult().value_or(std::nullopt);
                // A failed or malformed read tells nothing about what is claimed: no claim until
                // one succeeds.
                m->_claimsBlocked = !ids;
                if (ids) m->_claimedMailIds = std::move(*ids);
            }
            return Game::Online::Settle(CloudMailService::GetReadMailIdsAsync(), [self](const Task<IdList>& read) {
                if (auto* m = self.get()) {
                    // A failed read keeps the old ids and, unlike a failed claimed-id read, blocks
                    // nothing.
                    if (IdList ids = read.TryResult().value_or(std::nullopt)) m->_readMailIds = std::move(*ids);
                    m->SaveLocalCache();
                    // Runs after _claimsBlocked and the claimed ids are up to date, since both
                    // steer the settling. The sync's task does not wait for these claims.
                    m->SettleJournaledClaims();
                }
                return Void{};
            });
        });
    });
}

bool MailManager::IsClaimed(const std::string& mailId) const { return Contains(_claimedMailIds, mailId); }
bool MailManager::IsRead(const std::string& mailId) const { return Contains(_readMailIds, mailId); }

// A notice counts until it is read and a reward mail until it is claimed; reading a reward mail
// does not lower the count. A mail of neither kind is not counted.
int MailManager::GetUnreadMailCount() const {
    int count = 0;
    for (const MailData& mail : _cachedMails) {
        if (mail.IsNoticeMail() && !IsRead(mail.mailId)) ++count;
        else if (mail.IsRewardMail() && !IsClaimed(mail.mailId)) ++count;
    }
    return count;
}

Task<bool> MailManager::MarkMailAsReadAsync(const MailData* mail) {
    if (!mail || !mail->IsNoticeMail()) return Task<bool>::FromResult(false);
    const std::string id = mail->mailId;
    // Already read is a success without a cloud call, whereas null or a mail that is not a notice
    // gives false.
    if (IsRead(id)) return Task<bool>::FromResult(true);
    engine::Ref<MailManager> self(this);
    return Game::Online::Settle(CloudMailService::MarkMailAsReadAsync(id), [self, id](const Task<bool>& done) {
        if (!done.TryResult().value_or(false)) return false;
        if (auto* m = self.get()) {
            // Checked again because a sync or a second mark may have added the id during the wait.
            // The id enters the list after the cloud confirmed it, so a failed mark leaves the
            // mail unread.
            if (!m->IsRead(id)) m->_readMailIds.push_back(id);
            m->SaveLocalCache();
        }
        // The cloud holds the mark, so the result is true even when the manager is gone by now.
        return true;
    });
}

Task<bool> MailManager::ClaimRewardsAsync(const MailData* mail) {
    if (!mail || !mail->IsRewardMail() || IsClaimed(mail->mailId) || IsClaimPending(mail->mailId) || _claimsBlocked)
        return Task<bool>::FromResult(false);
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    // Without a local save there is no place for the journal entry, so the claim does not start.
    if (!db) return Task<bool>::FromResult(false);
    const std::string id = mail->mailId;
    auto& journal = db->CloudSync.PendingClaims;
    // An entry may remain from an attempt that got no answer. Its token has to stay: the cloud may
    // hold a record under it, and a new token would make SettleClaim take that record for another
    // claim's and grant nothing.
    const bool journaled = std::any_of(journal.begin(), journal.end(),
                                       [&](const Tavek_Data::PendingMailClaim& c) { return c.MailId == id; });
    if (!journaled) {
        // The claim is on disk before the cloud hears of it; a retry keeps its first token.
        journal.push_back(Tavek_Data::PendingMailClaim{id, NewClaimToken()});
        Tavek_Data::GameDatabaseHelper::Save(db, false, false);
    }
    // The player asked for this claim, so the rewards are shown; SettleJournaledClaims passes
    // false and settles silently.
    return SettleClaim(id, true);
}

// Takes a claim that is already in the journal, asks the cloud to record it and ends the entry
// according to the answer. The result is true when this call granted rewards; a missing entry or a
// claim on its way gives false. The id is taken by value because the caller's string may be gone
// before the cloud answers.
Task<bool> MailManager::SettleClaim(std::string mailId, bool showPopup) {
    using Record = CloudMailService::ClaimRecord;
    using Outcome = CloudMailService::ClaimOutcome;
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    const Tavek_Data::PendingMailClaim* claim = nullptr;
    if (db)
        for (const auto& c : db->CloudSync.PendingClaims)
            if (c.MailId == mailId) claim = &c;
    if (!claim || IsClaimPending(mailId)) return Task<bool>::FromResult(false);
    // Copied, since `claim` points into the journal, which can change while the cloud is asked.
    const std::string token = claim->Token;
    // Set before the request so that a second claim of the same mail is refused meanwhile. Both
    // `finish` and `keep` take the mark away again; an outcome that ran neither would leave the
    // mail unclaimable until the manager is replaced.
    _pendingClaims.insert(mailId);
    engine::Ref<MailManager> self(this);
    // Ends the journal entry: `granted` the cloud's mail whose rewards this claim gives, if any;
    // `claimed` whether the cloud holds the id as claimed.
    auto finish = [self, mailId, showPopup](const MailData* granted, bool claimed) {
        MailManager* m = self.get();
        if (!m) return false;
        m->_pendingClaims.erase(mailId);
        // FinishClaim stands first so that it also runs without a grant: the entry ends, but the
        // result is false.
        return m->FinishClaim(mailId, granted, claimed, showPopup) && granted;
    };
    auto keep = [self, mailId] {
        // No answer: the claim stays journaled for the next try.
        if (MailManager* m = self.get()) m->_pendingClaims.erase(mailId);
        return false;
    };
    return engine::cloud::Then(CloudMailService::RecordClaimAsync(mailId, token), [mailId, token, finish, keep](const Task<Outcome>& done) {
        const Outcome outcome = done.TryResult().value_or(Outcome{});
        // `finish` uses the mail before it returns, so a pointer into the local outcome is enough.
        if (outcome.record == Record::Recorded) return Task<bool>::FromResult(finish(&outcome.mail, true));
        // No visible reward mail has the id: nothing to grant and nothing recorded.
        if (outcome.record == Record::NoSuchMail) return Task<bool>::FromResult(finish(nullptr, false));
        if (outcome.record == Record::Failed) return Task<bool>::FromResult(keep());
        // Recorded before: by this claim (a start cut short after the record, whose grant the
        // cloud does not mark yet) or by another, or this claim's grant already went up (the
        // journal came back from a backup or a copied device).
        const MailData mail = outcome.mail;
        return Game::Online::Settle(CloudMailService::ReadRecordedClaimAsync(mailId),
                                    [token, mail, finish, keep](const Task<std::optional<CloudMailService::RecordedClaim>>& read) {
                                        auto recorded = read.TryResult().value_or(std::nullopt);
                                        // Whose record it is stays unknown, so the entry is kept
                                        // rather than ended without rewards.
                                        if (!recorded) return keep();
                                        // Say the journal holds token A. A record with A and no
                                        // grant mark pays out now; a record with A already
                                        // granted, or one with token B, ends the entry without
                                        // rewards and the id still counts as claimed.
                                        const bool mine = recorded->token == token && !recorded->granted;
                                        return finish(mine ? &mail : nullptr, true);
                                    });
    });
}

bool MailManager::FinishClaim(const std::string& mailId, const MailData* granted, bool claimed, bool showPopup) {
    using Tavek_Data::GameDatabaseHelper;
    using Tavek_Data::ResourceType;
    auto db = GameDatabaseHelper::Load();
    if (!db) return false;
    auto& journal = db->CloudSync.PendingClaims;
    auto it = std::find_if(journal.begin(), journal.end(), [&](const auto& c) { return c.MailId == mailId; });
    // The entry is the right to the grant: once it is gone, a second finish for the same mail
    // stops here and pays nothing.
    if (it == journal.end()) return false;
    // Copied because endClaim erases the entry that `it` points to.
    const std::string token = it->Token;
    if (claimed && !IsClaimed(mailId)) _claimedMailIds.push_back(mailId);
    const std::vector<std::string> claimedIds = _claimedMailIds;
    const bool grant = granted != nullptr;
    // Works on the save it is handed and captures copies alone, so the same step serves the direct
    // save below and the one GrantCurrencies makes. Entry, claimed id and grant mark must change
    // together: an entry that outlived its grant could be settled again.
    auto endClaim = [mailId, claimedIds, token, grant](Tavek_Data::GameDatabase& data) {
        std::erase_if(data.CloudSync.PendingClaims, [&](const auto& c) { return c.MailId == mailId; });
        // The upload that carries the rewards marks the grant done in the cloud document.
        if (grant) data.CloudSync.UnmarkedGrants.push_back(token);
        data.MailState.ClaimedMailIds = claimedIds;
        data.MailState.LastSyncTime = DRUV_System::Utility::GetCurrentUnixTime();
    };
    if (!grant) {
        endClaim(*db);
        GameDatabaseHelper::Save(db, false, false);
        return true;
    }
    std::vector<std::pair<ResourceType, int32_t>> grants;
    std::vector<MailReward> shown;
    // A negative amount is dropped altogether, while zero passes. An unknown type gives no
    // currency but stays in `shown`: coin 100, gem -5 and ticket 1 grant 100 coins and pass coin
    // and ticket to the popup.
    for (const MailReward& r : granted->rewards) {
        if (r.amount < 0) continue;
        if (r.type == "coin") grants.emplace_back(ResourceType::Coin, r.amount);
        else if (r.type == "gem") grants.emplace_back(ResourceType::Gem, r.amount);
        else if (r.type == "stamina") grants.emplace_back(ResourceType::Stamina, r.amount);
        shown.push_back(r);
    }
    // The rewards, the claimed id, the end of the journal entry and the grant to mark: one
    // save, one upload (also for stamina alone, which the mark must reach the cloud with).
    GameDatabaseHelper::GrantCurrencies(grants, endClaim, true);
    if (showPopup) ShowRewardPopup(shown);
    return true;
}

void MailManager::SettleJournaledClaims() {
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    if (!db || _claimsBlocked) return;
    // The ids are copied first because a claim that settles at once would erase from the journal
    // while the loop walks it.
    std::vector<std::string> ids;
    for (const auto& c : db->CloudSync.PendingClaims) ids.push_back(c.MailId);
    // The manager does not wait for the tasks. SettleClaim itself refuses the ids that are already
    // on their way.
    for (const std::string& id : ids) SettleClaim(id, false);
}

std::optional<RewardIcon> MailManager::FindRewardIcon(const std::string& rewardType) {
    auto* data = Game::GameDataManager::Instance();
    if (!data) return std::nullopt;
    std::string atlas, sprite;
    if (rewardType == "coin" || rewardType == "gem") {
        // Mail types are lower case and the table keys capitalised: "gem" reads row "Gem". Stamina
        // has its row in another table, PurchaseTable.
        auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(rewardType == "coin" ? "Coin" : "Gem");
        if (!row) return std::nullopt;
        atlas = row->SpriteAtlas;
        sprite = row->IconPath;
    } else if (rewardType == "stamina") {
        auto row = data->GetDataByStringId<DRUV_table::Data::PurchaseTable>("Stamina");
        if (!row) return std::nullopt;
        atlas = row->SpriteAtlas;
        sprite = row->IconPath;
    } else {
        return std::nullopt;
    }
    // A row that lacks either name counts as no icon, so the caller gets both names or nothing.
    if (atlas.empty() || sprite.empty()) return std::nullopt;
    return RewardIcon{atlas, sprite};
}

// Display alone: the grant was handled before this call, so a popup that cannot open changes
// nothing about the rewards.
void MailManager::ShowRewardPopup(const std::vector<MailReward>& rewards) {
    auto* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->OpenPopup<DRUV_UI::Reward_Popup>(DRUV_UI::Reward_Popup::PopupName,
                                                           PopupPath(DRUV_UI::Reward_Popup::PopupName), true);
    if (!popup) return;
    for (const MailReward& r : rewards) {
        // A reward without an icon is left out of the popup and logged; the others still show.
        if (auto icon = FindRewardIcon(r.type)) popup->AddReward(icon->atlasName, icon->spriteName, r.amount);
        else engine::Log::Warning("[MailManager] 보상 아이콘이 없습니다: " + r.type);
    }
}

void MailManager::OpenMailDetail(const MailData* mail, bool isClaimed) {
    if (!mail) return;
    auto* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->OpenPopup<MailDetailPopup>(DetailName, PopupPath(DetailName), true);
    if (!popup) return;
    if (mail->IsRewardMail()) popup->SetRewardMail(*mail, isClaimed);
    else if (mail->IsNoticeMail()) popup->SetNoticeMail(*mail);
}

void MailManager::OpenMailbox() {
    if (auto* popups = DRUV_UI::PopupManager::Instance())
        popups->OpenPopup<MailboxPopup>(MailboxName, PopupPath(MailboxName), true);
}

}  // namespace Game::Mail
