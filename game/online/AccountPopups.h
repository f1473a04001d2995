#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/online/LoginTypes.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_Login::Runtime::Core {
class LoginManager;
}

namespace Game::Account {

using DRUV_Login::Runtime::Data::LoginProvider;

// The account popup "UI_Account_Link": the login panel for a guest (link by e-mail or Google),
// the logout panel for a linked account (logout, deletion). Every finished account change loads
// the title scene, whose start-up signs in again and restores the player data.
class Account_LinkPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Account_Link";

    engine::Ref<DRUV_UI::UIButton> _googleLoginButton;
    engine::Ref<DRUV_UI::UIButton> _appleLoginButton;
    engine::Ref<DRUV_UI::UIButton> _mailLogInButton;
    engine::Ref<DRUV_UI::UIButton> _logoutButton;
    engine::Ref<DRUV_UI::UIButton> _deleteAccountButton;
    engine::Ref<engine::GameObject> _loginPanel;
    engine::Ref<engine::GameObject> _logoutPanel;
    engine::Ref<engine::GameObject> _loadingIndicator;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _noticeText;

    // The guest or the linked panel, by the platform of the local user record.
    void UpdatePanelVisibility();
    void UpdateNoticeText();
    void UpdatePlatformSpecificButtons();
    // The localized provider name; "" for a guest.
    static std::string GetLinkedAccountText(LoginProvider provider);
    // Optional set-up by an opener that wants the outcome.
    void Show(std::function<void(bool success, const std::string& message)> onLinkingResult,
              std::function<void()> onClosed);
    // Runs once when the popup has finished closing.
    void SetCloseAction(std::function<void()> action) { _onCloseAction = std::move(action); }
    void SetLoading(bool loading);
    bool IsLoading() const { return _isLoading; }
    // The loading overlay, then the scene "Title".
    static void LoadTitleScene();
    void HandlePlatformSpecificLogout(LoginProvider provider);

    void OnLoginStateChanged(LoginProvider provider);
    void OnLogoutStateChanged();
    void OnLogInButtonClicked();
    void OnGoogleLoginButtonClicked();
    void OnAppleLoginButtonClicked();
    void OnLogoutButtonClicked();
    void OnDeleteAccountButtonClicked();

    void Close() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartOAuth(bool google);
    void SignInWithOAuth(bool google);
    void ConfirmDeletion();

    std::function<void(bool, const std::string&)> _onLinkingComplete;
    std::function<void()> _onPopupClosed;
    std::function<void()> _onCloseAction;
    bool _isLoading = false;
    bool _closing = false;
    bool _wired = false;
    engine::Event<LoginProvider>::Token _loginToken = 0;
    engine::Event<>::Token _logoutToken = 0;
    engine::Ref<engine::Object> _subscribedTo;
};

// The deletion notice "UI_Account_Notice": confirming runs the deletion and leaves for the title.
class Account_Notice : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Account_Notice";
    static constexpr const char* FromAccountNoticeKey = "FromAccountNotice";

    engine::Ref<DRUV_UI::UIButton> _confirmButton;

    void ShowAccountDeleteNotice(LoginProvider provider, std::function<void()> onConfirm, std::function<void()> onCancel);
    void OnConfirmClicked();
    void TransitionToTitleScene();
    LoginProvider TargetProvider() const { return _targetProvider; }
    void Start() override;

private:
    std::function<void()> _onConfirm;
    std::function<void()> _onCancel;
    LoginProvider _targetProvider = LoginProvider::Guest;
};

// What the two e-mail popups share: the hint line, the loading state and the wiring.
class AccountEmailPopupBase : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<engine::InputField> _emailInputField;
    engine::Ref<engine::InputField> _passwordInputField;
    engine::Ref<engine::GameObject> _loadingIndicator;

    void Open(std::function<void()> onClosed) override;
    void OnCloseButtonClicked() override { Close(); }
    void Teardown() override;
    void ShowDescriptionText(const std::string& key);
    void UpdateAccountLinkingPopupPanels();
    bool IsLoading() const { return _isLoading; }
    // The e-mail as sent: without surrounding white space.
    std::string TrimmedEmail() const;

protected:
    void InitializePopup();
    virtual std::vector<engine::InputField*> InputFields() const;
    virtual DRUV_UI::UIButton* ActionButton() const = 0;
    virtual DRUV_table::Localization::BaseTextFont* DescriptionText() const = 0;
    virtual void SetupButtons() = 0;
    virtual bool ValidateInputs() = 0;
    void SetupInputFields();
    void ClearInputFields();
    void SetLoading(bool loading);
    void OnInputChanged(const std::string& text);
    void UpdateActionButtonState();
    void ShowInitialDescriptionText();
    void WireButton(DRUV_UI::UIButton* button, std::function<void()> handler);

    bool _isLoading = false;

private:
    struct FieldListener {
        engine::Ref<engine::InputField> field;
        engine::Event<const std::string&>::Token token;
    };
    struct ButtonListener {
        engine::Ref<DRUV_UI::UIButton> button;
        engine::Event<>::Token token;
    };
    void RemoveFieldListeners();
    std::vector<FieldListener> _fieldListeners;
    std::vector<ButtonListener> _buttonListeners;
};

// "UI_Account_EmailLogIn": signs in to an existing e-mail account, then loads the title scene.
class Account_EmailLogInPopup : public AccountEmailPopupBase {
public:
    static constexpr const char* PopupName = "UI_Account_EmailLogIn";

    engine::Ref<DRUV_UI::UIButton> _logInButton;
    engine::Ref<DRUV_UI::UIButton> _createAccountButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _loginDescriptionText;

    void OnLogInButtonClicked();
    void OnCreateAccountButtonClicked();
    void UpdateLoginButtonState() { UpdateActionButtonState(); }
    void FailedText();
    void ShowLoginFailedToast();

private:
    void SignIn(DRUV_Login::Runtime::Core::LoginManager* m, const std::string& email, const std::string& password);

protected:
    DRUV_UI::UIButton* ActionButton() const override { return _logInButton.get(); }
    DRUV_table::Localization::BaseTextFont* DescriptionText() const override { return _loginDescriptionText.get(); }
    void SetupButtons() override;
    bool ValidateInputs() override;
};

// "UI_Account_EmailCreate": creates an e-mail account (linking the signed-in guest), closes both
// e-mail popups and stays in the lobby.
class Account_EmailCreatePopup : public AccountEmailPopupBase {
public:
    static constexpr const char* PopupName = "UI_Account_EmailCreate";

    engine::Ref<engine::InputField> _confirmPasswordInputField;
    engine::Ref<DRUV_UI::UIButton> _signUpButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _createAccountDescriptionText;

    void OnSignUpButtonClicked();
    void UpdateSignUpButtonState() { UpdateActionButtonState(); }
    void FailedText();
    void ShowCreateAccountFailedToast();
    void ShowCreateAccountSuccessToast();
    void CloseParentLoginPopup();

private:
    void SignUp(DRUV_Login::Runtime::Core::LoginManager* m, const std::string& email, const std::string& password);

protected:
    std::vector<engine::InputField*> InputFields() const override;
    DRUV_UI::UIButton* ActionButton() const override { return _signUpButton.get(); }
    DRUV_table::Localization::BaseTextFont* DescriptionText() const override {
        return _createAccountDescriptionText.get();
    }
    void SetupButtons() override;
    bool ValidateInputs() override;
};

// Finds the open link popup and refreshes its panels after an e-mail log-in or sign-up.
class AccountPopupCache {
public:
    static Account_LinkPopup* GetLinkingPopup();
    static void UpdateLinkingPopupPanels();
    static void ClearCache() { _cachedLinkingPopup = nullptr; }

private:
    static inline engine::Ref<Account_LinkPopup> _cachedLinkingPopup;
};

}  // namespace Game::Account
