#include "game/online/MailManager.h"

#include <algorithm>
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

std::string PopupPath(const char* name) { return DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, name); }

}  // namespace

MailManager* MailManager::EnsureInstance() {
    if (auto* m = Instance()) return m;
    return engine::GameObject::Create(ObjectName)->AddComponent<MailManager>();
}

void MailManager::Awake() {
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

void MailManager::SaveLocalCache() {
    auto db = Tavek_Data::GameDatabaseHelper::Load();
    if (!db) return;
    db->MailState.ClaimedMailIds = _claimedMailIds;
    db->MailState.ReadMailIds = _readMailIds;
    db->MailState.LastSyncTime = DRUV_System::Utility::GetCurrentUnixTime();
    Tavek_Data::GameDatabaseHelper::Save(db, false, false);
}

Task<Void> MailManager::InitializeAsync() {
    LoadLocalCache();
    return SyncMailsAsync();
}

Task<Void> MailManager::SyncMailsAsync() {
    engine::Ref<MailManager> self(this);
    // Fetch, then the claimed ids, then the read ids, then the local mirror. A list that could
    // not be read keeps what the manager held: an empty list would erase the account's ids.
    return engine::cloud::Then(CloudMailService::FetchMailsAsync(), [self](const Task<std::vector<MailData>>& fetched) {
        if (auto* m = self.get()) m->_cachedMails = fetched.TryResult().value_or(std::vector<MailData>{});
        return engine::cloud::Then(CloudMailService::GetClaimedMailIdsAsync(), [self](const Task<IdList>& claimed) {
            if (auto* m = self.get()) {
                if (IdList ids = claimed.TryResult().value_or(std::nullopt)) m->_claimedMailIds = std::move(*ids);
            }
            return Game::Online::Settle(CloudMailService::GetReadMailIdsAsync(), [self](const Task<IdList>& read) {
                if (auto* m = self.get()) {
                    if (IdList ids = read.TryResult().value_or(std::nullopt)) m->_readMailIds = std::move(*ids);
                    m->SaveLocalCache();
                }
                return Void{};
            });
        });
    });
}

bool MailManager::IsClaimed(const std::string& mailId) const { return Contains(_claimedMailIds, mailId); }
bool MailManager::IsRead(const std::string& mailId) const { return Contains(_readMailIds, mailId); }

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
    if (IsRead(id)) return Task<bool>::FromResult(true);
    engine::Ref<MailManager> self(this);
    return Game::Online::Settle(CloudMailService::MarkMailAsReadAsync(id), [self, id](const Task<bool>& done) {
        if (!done.TryResult().value_or(false)) return false;
        if (auto* m = self.get()) {
            if (!m->IsRead(id)) m->_readMailIds.push_back(id);
            m->SaveLocalCache();
        }
        return true;
    });
}

void MailManager::Grant(const std::vector<MailReward>& rewards) {
    using Tavek_Data::GameDatabaseHelper;
    for (const MailReward& r : rewards) {
        if (r.type == "coin") GameDatabaseHelper::AddCoin(r.amount);
        else if (r.type == "gem") GameDatabaseHelper::AddGem(r.amount);
        else if (r.type == "stamina") GameDatabaseHelper::AddStamina(r.amount);
    }
}

Task<bool> MailManager::ClaimRewardsAsync(const MailData* mail) {
    if (!mail || !mail->IsRewardMail() || IsClaimed(mail->mailId) || IsClaimPending(mail->mailId))
        return Task<bool>::FromResult(false);
    const std::string id = mail->mailId;
    const std::vector<MailReward> rewards = mail->rewards;
    _pendingClaims.insert(id);
    engine::Ref<MailManager> self(this);
    return Game::Online::Settle(CloudMailService::ClaimRewardAsync(id), [self, id, rewards](const Task<bool>& done) {
        MailManager* m = self.get();
        if (m) m->_pendingClaims.erase(id);
        if (!done.TryResult().value_or(false)) return false;
        // Recorded: the rewards are the player's now, exactly once.
        Grant(rewards);
        if (m) {
            if (!m->IsClaimed(id)) m->_claimedMailIds.push_back(id);
            m->SaveLocalCache();
            m->ShowRewardPopup(rewards);
        }
        return true;
    });
}

std::optional<RewardIcon> MailManager::FindRewardIcon(const std::string& rewardType) {
    auto* data = Game::GameDataManager::Instance();
    if (!data) return std::nullopt;
    std::string atlas, sprite;
    if (rewardType == "coin" || rewardType == "gem") {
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
    if (atlas.empty() || sprite.empty()) return std::nullopt;
    return RewardIcon{atlas, sprite};
}

void MailManager::ShowRewardPopup(const std::vector<MailReward>& rewards) {
    auto* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* popup = popups->OpenPopup<DRUV_UI::Reward_Popup>(DRUV_UI::Reward_Popup::PopupName,
                                                           PopupPath(DRUV_UI::Reward_Popup::PopupName), true);
    if (!popup) return;
    for (const MailReward& r : rewards) {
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
