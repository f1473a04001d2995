#pragma once

namespace Game::Account {

// The templates of the account popups ("Prefabs/01_UI/Popup/UI_Account_Link", "UI_Account_Notice",
// "UI_Account_EmailLogIn", "UI_Account_EmailCreate"), laid out for a 1080 × 1920 screen.
class AccountPopupTemplates {
public:
    static void Register();
};

}  // namespace Game::Account
