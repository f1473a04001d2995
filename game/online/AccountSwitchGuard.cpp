/*
 * Decides whether a sign-in may replace the current session while local progress is still
 * unconfirmed. BeforeSignIn first tries to upload it, and asks the player through
 * Account_SwitchNotice only if that fails for an anonymous account. The caller's callback gets
 * true to go on or false to stop, at once or after the wait.
 */
#include "game/online/AccountSwitchGuard.h"

#include <memory>
#include <utility>

#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/core/Log.h"
#include "game/data/CommonPreset.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::Account {

using DRUV_UI::PopupManager;
using Tavek_Data::GameDatabaseHelper;

void Account_SwitchNotice::Start() {
    if (DRUV_UI::UIButton* confirm = _confirmButton.get()) {
        engine::Ref<Account_SwitchNotice> self(this);
        confirm->onClick.Add(this, [self] {
            if (Account_SwitchNotice* n = self.get()) n->OnConfirmClicked();
        });
    }
}

void Account_SwitchNotice::Ask(std::function<void(bool)> answer) {
    _answer = std::move(answer);
    engine::Ref<Account_SwitchNotice> self(this);
    Open([self] {
        Account_SwitchNotice* n = self.get();
        if (!n) return;
        // Reached on any close; after a confirm _answer is already empty, so false is not sent as
        // well.
        if (auto answer = std::exchange(n->_answer, nullptr)) answer(false);
    });
}

void Account_SwitchNotice::OnConfirmClicked() {
    // Taken before Close, whose callback would otherwise answer false first.
    auto answer = std::exchange(_answer, nullptr);
    Close();
    if (answer) answer(true);
}

bool AccountSwitchGuard::IsSignedInAnonymously() {
    auto auth = engine::cloud::CloudServices::Auth();
    if (!auth) return false;
    const auto user = auth->CurrentUser();
    return user && user->isAnonymous;
}

void AccountSwitchGuard::BeforeSignIn(std::function<void(bool)> next) {
    if (!next) return;
    if (!GameDatabaseHelper::HasUnconfirmedChanges()) return next(true);
    GameDatabaseHelper::FlushPendingAsync(FlushWaitSeconds).ContinueWith([next](const engine::Task<bool>& flushed) {
        // A flush that failed or ran out of time is still fine if nothing is unconfirmed by now.
        if (flushed.TryResult().value_or(false) || !GameDatabaseHelper::HasUnconfirmedChanges()) return next(true);
        // Kept on the device for an account that can be signed into again.
        if (!IsSignedInAnonymously()) return next(true);
        PopupManager* popups = PopupManager::Instance();
        auto* notice = popups ? popups->OpenPopup<Account_SwitchNotice>(
                                    Account_SwitchNotice::PopupName,
                                    DRUV_Data::CommonPreset::Format(PopupManager::PathPopup, Account_SwitchNotice::PopupName), true)
                              : nullptr;
        if (!notice) {
            engine::Log::Warning("[AccountSwitchGuard] 확인 창을 열 수 없어 로그인을 진행하지 않습니다.");
            // Without a way to ask, the sign-in is refused, which keeps the guest's progress.
            return next(false);
        }
        notice->Ask(next);
    });
}

}  // namespace Game::Account
