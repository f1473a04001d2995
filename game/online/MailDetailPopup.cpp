/*
 * Fills a popup with one mail and reacts to its button. Both setters first copy the mail into the
 * popup, because the button handlers run later and work on that copy. Claiming and marking as read
 * go through the mail manager as asynchronous tasks, whose continuations refresh the open mailbox
 * and, when started by the button, close the popup. A popup may be gone by the time a task ends,
 * so button continuations hold a Ref and test it before touching the popup.
 */
#include "game/online/MailDetailPopup.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/online/MailManager.h"
#include "game/online/MailboxPopup.h"
#include "game/online/OnlineUi.h"
#include "game/uikit/Result_Reward_Item_Slot.h"
#include "game/uikit/UIButton.h"

namespace Game::Mail {

using Game::Online::OnlineUi::ShowPlainText;

void MailDetailPopup::ShowTexts(const MailData& mail) {
    // One code selects both the text and the font, so the two stay in the same language.
    const std::string code = DRUV_table::Locale::DLocalization::CurrentLanguage();
    if (auto* t = _titleText.get()) {
        ShowPlainText(t, mail.GetLocalizedTitle(code));
        t->SetFont(code);
    }
    if (auto* c = _contentText.get()) {
        ShowPlainText(c, mail.GetLocalizedContent(code));
        c->SetFont(code);
    }
}

void MailDetailPopup::SetRewardMail(const MailData& mail, bool isClaimed) {
    _currentMail = mail;
    _hasMail = true;
    _isClaimed = isClaimed;
    ShowTexts(mail);
    if (auto* panel = _rewardPanel.get()) panel->SetActive(true);
    if (auto* container = _rewardContainer.get()) {
        container->gameObject()->SetActive(!mail.rewards.empty());
        if (!mail.rewards.empty()) ShowRewards(mail.rewards);
    }
    if (auto* button = _claimButton.get()) {
        button->gameObject()->SetActive(true);
        button->SetInteractable(!isClaimed);
        button->SetGrayScale(isClaimed);
        // The popup can be filled again, so earlier handlers are removed first; otherwise one
        // click would run the handlers of every previous mail.
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnClaimButtonClicked(); });
        button->SetLocalizedText(isClaimed ? "Common_Claimed" : "Common_Get");
    }
}

void MailDetailPopup::ShowRewards(const std::vector<MailReward>& rewards) {
    engine::Transform* container = _rewardContainer.get();
    if (!container || !_rewardSlotTemplate) return;
    // Slots of the previous mail are removed first. Counting down keeps the remaining indices
    // valid even if a child leaves the list at once.
    for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
    for (const MailReward& r : rewards) {
        auto icon = MailManager::FindRewardIcon(r.type);
        if (!icon) {
            engine::Log::Warning("[MailDetailPopup] 보상 아이콘이 없습니다: " + r.type);
            // An unknown reward type only loses its slot; the other rewards are still shown.
            continue;
        }
        engine::GameObject* go = engine::Instantiate(_rewardSlotTemplate, container);
        if (auto* slot = go ? go->GetComponent<Game::InGame::UI::Result_Reward_Item_Slot>() : nullptr)
            slot->SetRewardItemFromAtlas(icon->atlasName, icon->spriteName, r.amount);
    }
}

void MailDetailPopup::OnClaimButtonClicked() {
    // Clicks do nothing before a mail is set or once it is claimed.
    if (!_hasMail || _isClaimed) return;
    auto* manager = MailManager::Instance();
    if (!manager) return;
    engine::Ref<MailDetailPopup> self(this);
    manager->ClaimRewardsAsync(&_currentMail).ContinueWith([self](const engine::Task<bool>& done) {
        MailDetailPopup* popup = self.get();
        // A faulted or unfinished task has no result and counts as false, so after a failed claim
        // the popup stays open with its button usable for another try.
        if (!popup || !done.TryResult().value_or(false)) return;
        popup->_isClaimed = true;
        if (auto* button = popup->_claimButton.get()) button->SetInteractable(false);
        // The mailbox is refreshed before closing, and only after a successful claim.
        RefreshMailbox();
        popup->Close();
    });
}

void MailDetailPopup::SetNoticeMail(const MailData& mail) {
    _currentMail = mail;
    _hasMail = true;
    ShowTexts(mail);
    if (auto* panel = _rewardPanel.get()) panel->SetActive(false);
    if (auto* container = _rewardContainer.get()) container->gameObject()->SetActive(false);
    if (auto* button = _claimButton.get()) {
        button->gameObject()->SetActive(true);
        button->SetInteractable(true);
        button->SetGrayScale(false);
        button->SetLocalizedText("Common_Get");
        button->onClick.Clear();
        button->onClick.Add(this, [this] {
            engine::Ref<MailDetailPopup> self(this);
            // Confirming closes the popup whatever the outcome of the marking, and also when there
            // is no manager. The mailbox is refreshed even if the popup is already gone.
            auto finish = [self] {
                RefreshMailbox();
                if (auto* popup = self.get()) popup->Close();
            };
            auto* manager = MailManager::Instance();
            if (!manager) {
                finish();
                return;
            }
            manager->MarkMailAsReadAsync(&_currentMail).ContinueWith([finish](const engine::Task<bool>&) { finish(); });
        });
    }
    // Showing the notice already marks it, without waiting for the button and even when no button
    // is assigned.
    MarkNoticeAsReadAsync(mail);
}

void MailDetailPopup::MarkNoticeAsReadAsync(const MailData& mail) {
    auto* manager = MailManager::Instance();
    // A mail of another type shown through the notice layout is not marked here, only by its
    // confirm button.
    if (!mail.IsNoticeMail() || !manager) return;
    // The continuation captures nothing, so it does not depend on the popup still existing. A
    // fault is logged, while a plain false result leaves the mailbox as it is.
    manager->MarkMailAsReadAsync(&mail).ContinueWith([](const engine::Task<bool>& done) {
        if (done.IsFaulted()) engine::Log::Error("[MailDetailPopup] 읽음 처리 실패: " + done.Error());
        else if (done.TryResult().value_or(false)) RefreshMailbox();
    });
}

void MailDetailPopup::RefreshMailbox() {
    for (MailboxPopup* box : engine::World::FindObjectsByType<MailboxPopup>())
        if (box->isActiveAndEnabled()) {
            box->RefreshMails();
            return;
        }
}

}  // namespace Game::Mail
