#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_UI {
class UIButton;
}

namespace Game::Account {

// The notice "UI_Account_SwitchNotice": the account signed in is a guest whose latest progress
// has not reached the cloud and cannot be signed into again, so a sign-in to another account
// would lose that progress. Confirming goes on; closing it keeps the guest.
class Account_SwitchNotice : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Account_SwitchNotice";

    engine::Ref<DRUV_UI::UIButton> _confirmButton;

    // Opens the notice; `answer` runs once: true when confirmed, false when closed.
    void Ask(std::function<void(bool proceed)> answer);
    void OnConfirmClicked();
    void Start() override;

private:
    std::function<void(bool)> _answer;
};

// What runs before a sign-in or sign-up that may land on another account: the signed-in
// account's unconfirmed changes go up first (a wait of at most FlushWaitSeconds). What still
// has not gone up stays on the device for that account (GameDatabaseHelper::BindAccount), unless
// the account can never be signed into again (an anonymous guest): then the player is asked
// with Account_SwitchNotice. `next(true)` goes on with the sign-in, `next(false)` gives it up.
class AccountSwitchGuard {
public:
    static constexpr double FlushWaitSeconds = 3.0;

    static void BeforeSignIn(std::function<void(bool proceed)> next);
    // Whether the signed-in account cannot be signed into again once left (anonymous).
    static bool IsSignedInAnonymously();
};

}  // namespace Game::Account
