/*
 * Shows the cached mails as a list of rows and rebuilds it after a sync or a language change.
 * OnEnable subscribes to language changes and starts a sync, whose end calls RefreshMails; that
 * destroys the old rows and creates new ones from MailManager's lists.
 */
#include "game/online/MailboxPopup.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/DLocalization.h"
#include "game/online/MailItemSlot.h"
#include "game/online/MailManager.h"

namespace Game::Mail {

void MailboxPopup::OnEnable() {
    _languageToken = DRUV_table::Locale::DLocalization::OnLanguageChanged.Add(
        this, [this](const std::string& language) { OnLanguageChanged(language); });
    // Rows built in another language would show its texts in this language's font until the
    // sync ends: rebuild them from the cache first.
    if (!_activeSlots.empty() && _builtLanguage != DRUV_table::Locale::DLocalization::CurrentLanguage()) RefreshMails();
    LoadMails();
}

void MailboxPopup::OnDisable() {
    // While hidden the popup hears of no language change; OnEnable makes up for it by comparing
    // _builtLanguage.
    DRUV_table::Locale::DLocalization::OnLanguageChanged.Remove(_languageToken);
    _languageToken = 0;
}

void MailboxPopup::LoadMails() {
    auto* manager = MailManager::Instance();
    if (!manager) return;
    // The popup can be destroyed before the sync ends, so the callback asks the Ref instead of
    // using `this`.
    engine::Ref<MailboxPopup> self(this);
    manager->SyncMailsAsync().ContinueWith([self](const engine::Task<engine::Void>&) {
        if (auto* popup = self.get()) popup->RefreshMails();
    });
}

void MailboxPopup::OnLanguageChanged(const std::string&) { RefreshMails(); }

void MailboxPopup::ClearSlots() {
    for (auto& slot : _activeSlots)
        if (MailItemSlot* s = slot.get()) engine::Destroy(s->gameObject());
    _activeSlots.clear();
}

void MailboxPopup::RefreshMails() {
    auto* manager = MailManager::Instance();
    if (!manager) return;
    // Comes before the empty check so that a mailbox that became empty keeps no old rows.
    ClearSlots();
    _builtLanguage = DRUV_table::Locale::DLocalization::CurrentLanguage();
    const auto& cached = manager->GetMails();
    if (cached.empty()) {
        if (auto* empty = _emptyMessage.get()) empty->SetActive(true);
        return;
    }
    if (auto* empty = _emptyMessage.get()) empty->SetActive(false);
    std::vector<MailData> sorted = cached;
    // Mails with equal times keep their fetched order: times 30, 10a, 10b become 10a, 10b, 30. The
    // sort works on a copy, as the manager's list is read-only here.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MailData& a, const MailData& b) { return a.createdAt < b.createdAt; });
    for (const MailData& mail : sorted) {
        // For a mail that is not a reward mail, "done" means read, and it travels on under the
        // name isClaimed.
        const bool done = mail.IsRewardMail() ? manager->IsClaimed(mail.mailId) : manager->IsRead(mail.mailId);
        CreateMailSlot(mail, done);
    }
}

void MailboxPopup::CreateMailSlot(const MailData& mail, bool isClaimed) {
    engine::Transform* container = _mailSlotContainer.get();
    if (!_mailSlotTemplate || !container) return;
    engine::GameObject* row = engine::Instantiate(_mailSlotTemplate, container);
    if (!row) return;
    auto* slot = row->GetComponent<MailItemSlot>();
    if (!slot) {
        // A row without the slot component could not be filled or tracked, so it is removed at
        // once.
        engine::Destroy(row);
        return;
    }
    slot->SetData(mail, isClaimed);
    _activeSlots.emplace_back(slot);
}

}  // namespace Game::Mail
