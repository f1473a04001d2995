/*
 * Runs the account popups: the link popup for Google, Apple and e-mail sign-in, logout and
 * deletion, the deletion notice, and two e-mail forms built on one base. A sign-in or sign-up
 * locks its popup, passes AccountSwitchGuard, then goes to LoginManager, whose answer unlocks the
 * popup and reports the outcome. Answers can arrive after a popup is gone, so callbacks hold an
 * engine::Ref and test it before touching the popup. The e-mail forms are set up anew by each
 * Open, and a successful one also refreshes the link popup through AccountPopupCache.
 */
#include "game/online/AccountPopups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/online/AccountSwitchGuard.h"
#include "game/online/AccountValidationHelper.h"
#include "game/online/GuestLoginService.h"
#include "game/online/LoginManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::Account {

using DRUV_Login::Runtime::Core::AccountValidationHelper;
using DRUV_Login::Runtime::Core::GuestLoginService;
using DRUV_Login::Runtime::Core::LoginManager;
using DRUV_UI::PopupManager;
using DRUV_UI::UIButton;
using Tavek_Data::GameDatabaseHelper;

namespace {

constexpr const char* kTitleScene = "Title";

// Without a PopupManager the message is dropped silently, so callers must not rely on a toast
// having been seen.
void Toast(const std::string& key) {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

std::string PopupPath(const char* name) { return DRUV_Data::CommonPreset::Format(PopupManager::PathPopup, name); }

}  // namespace

// ---- link popup ----

void Account_LinkPopup::OnEnable() {
    LoginManager* m = LoginManager::Instance();
    // With no manager nothing is subscribed and _subscribedTo stays null, which makes OnDisable
    // skip the removals.
    if (!m) return;
    engine::Ref<Account_LinkPopup> self(this);
    _loginToken = m->OnLoginSuccess.Add(this, [self](LoginProvider p) {
        if (Account_LinkPopup* popup = self.get()) popup->OnLoginStateChanged(p);
    });
    _logoutToken = m->OnLogout.Add(this, [self] {
        if (Account_LinkPopup* popup = self.get()) popup->OnLogoutStateChanged();
    });
    // Remembers the manager that issued the two tokens, because they mean something only to that
    // object; OnDisable unsubscribes from it and not from whatever Instance() returns by then.
    _subscribedTo = m;
}

void Account_LinkPopup::OnDisable() {
    // The field holds a plain engine::Object, hence the cast. It gives null when OnEnable never
    // subscribed or the manager is gone, and then there is nothing to remove.
    if (auto* m = dynamic_cast<LoginManager*>(_subscribedTo.get())) {
        m->OnLoginSuccess.Remove(_loginToken);
        m->OnLogout.Remove(_logoutToken);
    }
    _subscribedTo = nullptr;
    // Only a disable that follows Close() runs the close action. When the popup is merely
    // deactivated, _closing is false and the action is kept for later.
    if (_closing) {
        _closing = false;
        // Taken out of the member before the call, so the action runs once even if it reopens this
        // popup or sets a new close action.
        auto action = std::move(_onCloseAction);
        _onCloseAction = nullptr;
        if (action) action();
    }
}

void Account_LinkPopup::Start() {
    // Keeps a repeated Start from adding the listeners twice, which would run a handler two times
    // for one tap.
    if (!_wired) {
        _wired = true;
        engine::Ref<Account_LinkPopup> self(this);
        // Takes the handler as a member pointer, so one lambda serves all five buttons; a button
        // that is not assigned is skipped.
        auto wire = [this, self](const engine::Ref<UIButton>& button, void (Account_LinkPopup::*handler)()) {
            if (UIButton* b = button.get()) b->onClick.Add(this, [self, handler] {
                if (Account_LinkPopup* p = self.get()) (p->*handler)();
            });
        };
        wire(_mailLogInButton, &Account_LinkPopup::OnLogInButtonClicked);
        wire(_googleLoginButton, &Account_LinkPopup::OnGoogleLoginButtonClicked);
        wire(_appleLoginButton, &Account_LinkPopup::OnAppleLoginButtonClicked);
        wire(_deleteAccountButton, &Account_LinkPopup::OnDeleteAccountButtonClicked);
        wire(_logoutButton, &Account_LinkPopup::OnLogoutButtonClicked);
    }
    UpdatePanelVisibility();
    UpdateNoticeText();
    UpdatePlatformSpecificButtons();
}

void Account_LinkPopup::UpdatePanelVisibility() {
    auto db = GameDatabaseHelper::Load();
    // Without a local database the panels keep their present state.
    if (!db) return;
    const std::string platform = db->User.Platform.value_or("");
    // A missing or empty platform counts as a guest, and case is ignored: "Guest" becomes "guest"
    // and shows the login panel, while "google" shows the logout panel. The choice rests on the
    // local record, whereas UpdateNoticeText asks LoginManager.
    const bool guest = platform.empty() || engine::StringUtil::ToLowerInvariant(platform) == "guest";
    if (engine::GameObject* panel = _loginPanel.get()) panel->SetActive(guest);
    if (engine::GameObject* panel = _logoutPanel.get()) panel->SetActive(!guest);
    engine::Log::Info("[Account_LinkPopup] Platform: " + (platform.empty() ? std::string("(none)") : platform) +
                      (guest ? ", 게스트 패널" : ", 연동 계정 패널"));
}

std::string Account_LinkPopup::GetLinkedAccountText(LoginProvider provider) {
    const char* key = nullptr;
    switch (provider) {
        case LoginProvider::EmailPassword: key = "Account_email"; break;
        case LoginProvider::Google: key = "Account_google"; break;
        case LoginProvider::Apple: key = "Account_apple"; break;
        // Providers without a key give an empty string, which UpdateNoticeText takes as "not
        // linked".
        default: return "";
    }
    return DRUV_table::Locale::DLocalization::GetCurrentLanguageString(key);
}

void Account_LinkPopup::UpdateNoticeText() {
    DRUV_table::Localization::BaseTextFont* notice = _noticeText.get();
    if (!notice) return;
    LoginManager* m = LoginManager::Instance();
    if (!m || !m->IsLoggedIn()) {
        notice->SetText("Account_LonginNotice");
        return;
    }
    // A signed-in guest has no provider name and so gets the same notice as a player who is not
    // logged in. For EmailPassword the text of "Account_email" is passed into
    // "Account_LinkedAccount".
    const std::string name = GetLinkedAccountText(m->CurrentProvider());
    if (name.empty()) notice->SetText("Account_LonginNotice");
    else notice->SetDynamicText("Account_LinkedAccount", name);
}

void Account_LinkPopup::UpdatePlatformSpecificButtons() {
    // Hides the Apple button without looking at the platform. Start calls this after the wiring,
    // so the click handler is attached all the same.
    if (UIButton* apple = _appleLoginButton.get()) apple->gameObject()->SetActive(false);
}

void Account_LinkPopup::Show(std::function<void(bool, const std::string&)> onLinkingResult, std::function<void()> onClosed) {
    // Only prepares the popup and does not open it. The result callback is kept and can be called
    // more than once, for example after a failed sign-in and again after the next try.
    _onLinkingComplete = std::move(onLinkingResult);
    _onPopupClosed = std::move(onClosed);
    // Releases a lock left from earlier use; otherwise StartOAuth would ignore the buttons.
    SetLoading(false);
    UpdatePanelVisibility();
    UpdateNoticeText();
    engine::Ref<Account_LinkPopup> self(this);
    // Replaces any action set before through SetCloseAction. It reads _onPopupClosed when the
    // popup closes, not now.
    SetCloseAction([self] {
        if (Account_LinkPopup* p = self.get(); p && p->_onPopupClosed) p->_onPopupClosed();
    });
}

void Account_LinkPopup::SetLoading(bool loading) {
    // The flag is what StartOAuth tests to refuse a second sign-in; the indicator is only the
    // visible part and may be absent.
    _isLoading = loading;
    if (engine::GameObject* indicator = _loadingIndicator.get()) indicator->SetActive(loading);
}

void Account_LinkPopup::LoadTitleScene() {
    // The overlay is raised before the load is requested so that it covers the change; the scene
    // is loaded even if there is no LoadingManager.
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    engine::SceneManager::LoadScene(kTitleScene);
}

void Account_LinkPopup::HandlePlatformSpecificLogout(LoginProvider /*provider*/) {
    auto auth = GuestLoginService::GetCachedAuth();
    // Signs out only when an auth object exists and still has a user, in the same way for every
    // provider.
    if (auth && auth->CurrentUser()) auth->SignOut();
}

void Account_LinkPopup::Close() {
    // Set before the base call, so that an OnDisable triggered by it already sees the flag and
    // runs the close action.
    _closing = true;
    UIPopupBase::Close();
}

void Account_LinkPopup::OnLoginStateChanged(LoginProvider) {
    UpdatePanelVisibility();
    UpdateNoticeText();
}

void Account_LinkPopup::OnLogoutStateChanged() {
    UpdatePanelVisibility();
    UpdateNoticeText();
}

void Account_LinkPopup::OnLogInButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<Account_EmailLogInPopup>(Account_EmailLogInPopup::PopupName,
                                                   PopupPath(Account_EmailLogInPopup::PopupName), true);
}

void Account_LinkPopup::OnGoogleLoginButtonClicked() { StartOAuth(true); }
void Account_LinkPopup::OnAppleLoginButtonClicked() { StartOAuth(false); }

void Account_LinkPopup::StartOAuth(bool google) {
    LoginManager* m = LoginManager::Instance();
    if (_isLoading || !m) return;
    // Locked before the guard is asked, because its answer may wait for an upload or for the
    // player. Each later path with a live popup has to release the lock: refusal, missing manager,
    // or the provider's answer.
    SetLoading(true);
    engine::Ref<Account_LinkPopup> self(this);
    AccountSwitchGuard::BeforeSignIn([self, google](bool proceed) {
        Account_LinkPopup* p = self.get();
        if (!p) return;
        // Fetched again because time may have passed since the tap, so the pointer from the outer
        // scope is not reused.
        LoginManager* m = LoginManager::Instance();
        if (!proceed || !m) return p->SetLoading(false);
        p->SignInWithOAuth(google);
    });
}

void Account_LinkPopup::SignInWithOAuth(bool google) {
    LoginManager* m = LoginManager::Instance();
    if (!m) return SetLoading(false);
    engine::Ref<Account_LinkPopup> self(this);
    // One answer serves both providers; the google flag only selects the log prefix here.
    auto answer = [self, google](bool success, const std::string& message) {
        Account_LinkPopup* p = self.get();
        if (!p) return;
        p->SetLoading(false);
        if (success) {
            engine::Log::Info(std::string(google ? "[Account_LinkPopup] Google: " : "[Account_LinkPopup] Apple: ") + message);
            p->UpdatePanelVisibility();
            // The opener hears of the success before the scene change is requested.
            if (p->_onLinkingComplete) p->_onLinkingComplete(true, message);
            LoadTitleScene();
        } else {
            // On failure the popup stays open and unlocked, so the player can try again at once.
            Toast("Toast_Account_LonginFailed");
            if (p->_onLinkingComplete) p->_onLinkingComplete(false, message);
        }
    };
    if (google) m->LoginWithGoogle(answer);
    else m->LoginWithApple(answer);
}

void Account_LinkPopup::OnLogoutButtonClicked() {
    LoginManager* m = LoginManager::Instance();
    if (!m) return;
    // Read before Logout so that the log names the account being left, not the state after it.
    const LoginProvider provider = m->CurrentProvider();
    engine::Ref<Account_LinkPopup> self(this);
    m->Logout([self, provider](bool success) {
        Account_LinkPopup* p = self.get();
        // A failed logout leaves local data, stored keys and the popup as they were.
        if (!success) {
            Toast("Toast_Account_LogoutFailed");
            return;
        }
        engine::Log::Info("[Account_LinkPopup] 로그아웃 - Provider: " + DRUV_Login::Runtime::Data::LoginProviderName(provider));
        if (p) p->HandlePlatformSpecificLogout(provider);
        // The local clean-up and the title load run even when the popup is already gone; only the
        // calls through p are skipped.
        GameDatabaseHelper::ResetGameProgressData();
        engine::Prefs::DeleteKey(GuestLoginService::UID_PREFS_KEY);
        engine::Prefs::SetInt(GuestLoginService::GUEST_ACCOUNT_DELETED_KEY, 1);
        // Writes both key changes before the title scene is requested, so they do not depend on a
        // later save.
        engine::Prefs::Save();
        if (p && p->_onLinkingComplete) p->_onLinkingComplete(true, "로그아웃되었습니다.");
        LoadTitleScene();
        if (p) p->Close();
    });
}

void Account_LinkPopup::OnDeleteAccountButtonClicked() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    auto* notice = popups->OpenPopup<Account_Notice>(Account_Notice::PopupName, PopupPath(Account_Notice::PopupName), true);
    if (!notice) return;
    LoginManager* m = LoginManager::Instance();
    engine::Ref<Account_LinkPopup> self(this);
    // Nothing is deleted yet: ConfirmDeletion runs only from the notice's confirm button. The
    // provider falls back to Guest without a manager, and the null cancel callback means that
    // dismissing the notice has no further effect here.
    notice->ShowAccountDeleteNotice(m ? m->CurrentProvider() : LoginProvider::Guest, [self] {
        if (Account_LinkPopup* p = self.get()) p->ConfirmDeletion();
    }, nullptr);
}

void Account_LinkPopup::ConfirmDeletion() {
    // Copied because this popup closes below, possibly before the deletion answers. The answer
    // therefore captures the callback and not the popup.
    auto onResult = _onLinkingComplete;
    if (LoginManager* m = LoginManager::Instance()) {
        // The title scene is loaded once, when the deletion has answered; the local data is reset
        // only for an account that is really gone.
        m->DeleteAccount([onResult](bool success) {
            if (success) GameDatabaseHelper::ResetGameProgressData();
            // Called for both outcomes and before the title loads; a failed deletion also ends in
            // the title scene.
            if (onResult) onResult(success, success ? "계정이 삭제되었습니다." : "계정 삭제 실패");
            LoadTitleScene();
        });
    } else {
        // With no manager nothing is deleted and no result is reported, but the scene must still
        // be loaded: Account_Notice raises the loading overlay after this call and loads no scene
        // itself.
        LoadTitleScene();
    }
    Close();
}

// ---- deletion notice ----

void Account_Notice::Start() {
    if (UIButton* confirm = _confirmButton.get()) {
        engine::Ref<Account_Notice> self(this);
        confirm->onClick.Add(this, [self] {
            if (Account_Notice* n = self.get()) n->OnConfirmClicked();
        });
    }
}

void Account_Notice::ShowAccountDeleteNotice(LoginProvider provider, std::function<void()> onConfirm,
                                             std::function<void()> onCancel) {
    _targetProvider = provider;
    _onConfirm = std::move(onConfirm);
    _onCancel = std::move(onCancel);
    engine::Ref<Account_Notice> self(this);
    // The callbacks are stored before opening. The close callback looks up _onCancel only when it
    // runs, which lets OnConfirmClicked disarm it by clearing the member.
    Open([self] {
        if (Account_Notice* n = self.get(); n && n->_onCancel) n->_onCancel();
    });
}

void Account_Notice::OnConfirmClicked() {
    // Both callbacks are cleared before the call, so a second tap cannot start a second deletion
    // and the Close that follows is not reported as a cancel.
    auto confirm = std::move(_onConfirm);
    _onConfirm = nullptr;
    _onCancel = nullptr;
    // Runs first, so the deletion is requested before this notice closes and the overlay goes up.
    if (confirm) confirm();
    TransitionToTitleScene();
}

void Account_Notice::TransitionToTitleScene() {
    engine::Prefs::SetInt(FromAccountNoticeKey, 1);
    engine::Prefs::Save();
    Close();
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Instance()) loading->ShowLoading();
    // The scene itself is loaded by the deletion's answer.
}

// ---- e-mail popups ----

void AccountEmailPopupBase::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    // Runs on every Open, not once per object, so a popup that is reused starts with empty fields,
    // no lock and the initial hint.
    InitializePopup();
}

void AccountEmailPopupBase::InitializePopup() {
    SetupButtons();
    SetupInputFields();
    ClearInputFields();
    SetLoading(false);
    UpdateActionButtonState();
    // Must stay last: validating the now empty fields involves the same description text, and the
    // opening hint has to win.
    ShowInitialDescriptionText();
}

std::vector<engine::InputField*> AccountEmailPopupBase::InputFields() const {
    // Entries can be null when a field is not assigned, so every user of the list tests them. The
    // list decides which fields are listened to and cleared.
    return {_emailInputField.get(), _passwordInputField.get()};
}

std::vector<engine::InputField*> Account_EmailCreatePopup::InputFields() const {
    // Adds the confirmation field, so the shared set-up and clearing cover it without code of
    // their own.
    return {_emailInputField.get(), _passwordInputField.get(), _confirmPasswordInputField.get()};
}

void AccountEmailPopupBase::RemoveFieldListeners() {
    for (auto& l : _fieldListeners)
        if (engine::InputField* f = l.field.get()) f->onValueChanged.Remove(l.token);
    _fieldListeners.clear();
}

void AccountEmailPopupBase::SetupInputFields() {
    // Removing first keeps one listener per field however often this runs. InitializePopup gets
    // here twice, directly and through ClearInputFields: for the log-in form two listeners are
    // added, removed and added again, leaving two and not four.
    RemoveFieldListeners();
    engine::Ref<AccountEmailPopupBase> self(this);
    for (engine::InputField* field : InputFields()) {
        if (!field) continue;
        const auto token = field->onValueChanged.Add(this, [self](const std::string& text) {
            if (AccountEmailPopupBase* p = self.get()) p->OnInputChanged(text);
        });
        _fieldListeners.push_back({field, token});
    }
}

void AccountEmailPopupBase::ClearInputFields() {
    for (engine::InputField* field : InputFields())
        if (field) field->SetTextWithoutNotify("");
    SetupInputFields();
}

void AccountEmailPopupBase::WireButton(UIButton* button, std::function<void()> handler) {
    if (!button) return;
    // Drops the earlier listener of this button before adding the new one, since SetupButtons runs
    // on each Open and one tap must call one handler. Listeners of other buttons stay.
    for (auto it = _buttonListeners.begin(); it != _buttonListeners.end();) {
        if (it->button.get() == button) {
            button->onClick.Remove(it->token);
            it = _buttonListeners.erase(it);
        } else {
            ++it;
        }
    }
    _buttonListeners.push_back({button, button->onClick.Add(this, std::move(handler))});
}

void AccountEmailPopupBase::SetLoading(bool loading) {
    _isLoading = loading;
    if (engine::GameObject* indicator = _loadingIndicator.get()) indicator->SetActive(loading);
    // Blocks the action button itself while a request runs. This is separate from the gray look,
    // which UpdateActionButtonState sets from the validity of the input.
    if (UIButton* button = ActionButton()) button->SetInteractable(!loading);
}

void AccountEmailPopupBase::OnInputChanged(const std::string&) { UpdateActionButtonState(); }

void AccountEmailPopupBase::UpdateActionButtonState() {
    const bool valid = ValidateInputs();
    // Gray is only a look: the button can still be tapped with invalid input, which is why the
    // click handlers validate again.
    if (UIButton* button = ActionButton()) button->SetGrayScale(!valid);
    // With invalid input no text is set here, so the line keeps what it showed or what validation
    // put there.
    if (valid) ShowDescriptionText("Account_AlreadyLogin_Desc_01");
}

void AccountEmailPopupBase::ShowInitialDescriptionText() { ShowDescriptionText("Account_Login_warnningDesc_02"); }

void AccountEmailPopupBase::ShowDescriptionText(const std::string& key) {
    if (DRUV_table::Localization::BaseTextFont* text = DescriptionText()) text->SetText(key);
}

void AccountEmailPopupBase::UpdateAccountLinkingPopupPanels() { AccountPopupCache::UpdateLinkingPopupPanels(); }

std::string AccountEmailPopupBase::TrimmedEmail() const {
    engine::InputField* field = _emailInputField.get();
    return field ? engine::StringUtil::Trim(field->text()) : "";
}

void AccountEmailPopupBase::Teardown() {
    UIPopupBase::Teardown();
    // The handlers are taken off and both lists emptied, so a later set-up starts without old
    // tokens; fields and buttons that are already gone are skipped.
    RemoveFieldListeners();
    for (auto& l : _buttonListeners)
        if (UIButton* b = l.button.get()) b->onClick.Remove(l.token);
    _buttonListeners.clear();
}

// log-in

void Account_EmailLogInPopup::SetupButtons() {
    engine::Ref<Account_EmailLogInPopup> self(this);
    WireButton(_logInButton.get(), [self] {
        if (auto* p = self.get()) p->OnLogInButtonClicked();
    });
    WireButton(_createAccountButton.get(), [self] {
        if (auto* p = self.get()) p->OnCreateAccountButtonClicked();
    });
}

bool Account_EmailLogInPopup::ValidateInputs() {
    // Also protects OnLogInButtonClicked, which reads the password field directly after this check
    // has passed.
    if (!_emailInputField || !_passwordInputField) return false;
    return AccountValidationHelper::ValidateLoginInputs(TrimmedEmail(), _passwordInputField->text(),
                                                        _loginDescriptionText.get());
}

void Account_EmailLogInPopup::FailedText() { ShowDescriptionText("Account_Login_Desc_04"); }

void Account_EmailLogInPopup::ShowLoginFailedToast() {
    Toast("Toast_Account_LonginFailed");
    FailedText();
}

void Account_EmailLogInPopup::OnLogInButtonClicked() {
    if (_isLoading || !ValidateInputs()) return;
    LoginManager* m = LoginManager::Instance();
    if (!m) return;
    // The lock covers the whole wait for the guard and the log-in. E-mail and password are copied
    // at the tap, so edits made during the wait do not change what is sent.
    SetLoading(true);
    engine::Ref<Account_EmailLogInPopup> self(this);
    // The signed-in account's unconfirmed progress goes up (or the player is asked) first.
    AccountSwitchGuard::BeforeSignIn([self, email = TrimmedEmail(), password = _passwordInputField->text()](bool proceed) {
        Account_EmailLogInPopup* p = self.get();
        // If the popup vanished during the wait, the log-in is not started at all.
        if (!p) return;
        LoginManager* m = LoginManager::Instance();
        if (!proceed || !m) return p->SetLoading(false);
        p->SignIn(m, email, password);
    });
}

void Account_EmailLogInPopup::SignIn(LoginManager* m, const std::string& email, const std::string& password) {
    engine::Ref<Account_EmailLogInPopup> self(this);
    m->LoginWithEmail(email, password, [self](bool success, const std::string&) {
        Account_EmailLogInPopup* p = self.get();
        if (!p) return;
        // Unlocked before the outcome is looked at, so a failed attempt leaves a usable form with
        // the typed text still in it.
        p->SetLoading(false);
        if (!success) {
            p->ShowLoginFailedToast();
            return;
        }
        engine::Log::Info("[Account_EmailLogInPopup] 이메일 로그인 성공");
        // Empties the form so that the password does not stay in a popup object that may be shown
        // again.
        p->ClearInputFields();
        // Done before the scene change, so a link popup still on screen shows the panel for the
        // current local record.
        p->UpdateAccountLinkingPopupPanels();
        p->Close();
        engine::SceneManager::LoadScene(kTitleScene);
    });
}

void Account_EmailLogInPopup::OnCreateAccountButtonClicked() {
    // The log-in popup is left open underneath; CloseParentLoginPopup closes it once an account
    // has been created.
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<Account_EmailCreatePopup>(Account_EmailCreatePopup::PopupName,
                                                    PopupPath(Account_EmailCreatePopup::PopupName), true);
}

// creation

void Account_EmailCreatePopup::SetupButtons() {
    engine::Ref<Account_EmailCreatePopup> self(this);
    WireButton(_signUpButton.get(), [self] {
        if (auto* p = self.get()) p->OnSignUpButtonClicked();
    });
}

bool Account_EmailCreatePopup::ValidateInputs() {
    // All three fields are required; OnSignUpButtonClicked relies on this before it reads the
    // password field.
    if (!_emailInputField || !_passwordInputField || !_confirmPasswordInputField) return false;
    return AccountValidationHelper::ValidateCreateAccountInputs(TrimmedEmail(), _passwordInputField->text(),
                                                                _confirmPasswordInputField->text(),
                                                                _createAccountDescriptionText.get());
}

void Account_EmailCreatePopup::FailedText() { ShowDescriptionText("Toast_Account_Failed"); }

void Account_EmailCreatePopup::ShowCreateAccountFailedToast() {
    Toast("Toast_Account_FailedRate");
    FailedText();
}

void Account_EmailCreatePopup::ShowCreateAccountSuccessToast() { Toast("Toast_Account_Generation"); }

void Account_EmailCreatePopup::CloseParentLoginPopup() {
    PopupManager* popups = PopupManager::Instance();
    // The log-in popup may already have been closed, so it is closed only if it is open.
    if (popups && popups->IsPopupOpen(Account_EmailLogInPopup::PopupName)) popups->ClosePopup(Account_EmailLogInPopup::PopupName);
}

void Account_EmailCreatePopup::OnSignUpButtonClicked() {
    if (_isLoading || !ValidateInputs()) return;
    LoginManager* m = LoginManager::Instance();
    if (!m) return;
    SetLoading(true);
    engine::Ref<Account_EmailCreatePopup> self(this);
    // A sign-up may land on an existing account: as for a sign-in, the guest's progress first.
    AccountSwitchGuard::BeforeSignIn([self, email = TrimmedEmail(), password = _passwordInputField->text()](bool proceed) {
        Account_EmailCreatePopup* p = self.get();
        if (!p) return;
        LoginManager* m = LoginManager::Instance();
        if (!proceed || !m) return p->SetLoading(false);
        p->SignUp(m, email, password);
    });
}

void Account_EmailCreatePopup::SignUp(LoginManager* m, const std::string& email, const std::string& password) {
    engine::Ref<Account_EmailCreatePopup> self(this);
    // The uid is captured before the request is made, to be compared with the one after it.
    m->CreateEmailAccount(email, password, [self, before = m->CurrentUid()](bool success, const std::string&) {
        Account_EmailCreatePopup* p = self.get();
        if (!p) return;
        p->SetLoading(false);
        if (!success) {
            // The form stays open with its input, and no other popup is closed.
            p->ShowCreateAccountFailedToast();
            return;
        }
        engine::Log::Info("[Account_EmailCreatePopup] 이메일 계정 생성 성공");
        p->ClearInputFields();
        p->ShowCreateAccountSuccessToast();
        p->UpdateAccountLinkingPopupPanels();
        p->CloseParentLoginPopup();
        p->Close();
        // Landed on an existing account instead of linking the guest: its cloud copy replaces
        // the local data through the title, as after a sign-in.
        LoginManager* now = LoginManager::Instance();
        // A linked guest keeps its uid: "A" before and "A" after means no reload. "A" before and
        // "B" after means another account is signed in, so the title is loaded.
        if (now && now->CurrentUid() != before) Account_LinkPopup::LoadTitleScene();
    });
}

// ---- cache ----

Account_LinkPopup* AccountPopupCache::GetLinkingPopup() {
    Account_LinkPopup* cached = _cachedLinkingPopup.get();
    // Searches again when the cached popup is gone or has lost its game object. A miss stores
    // null, so the next call searches once more.
    if (!cached || !cached->gameObject()) {
        cached = engine::World::FindFirstObjectByType<Account_LinkPopup>(false);
        _cachedLinkingPopup = cached;
    }
    return cached;
}

void AccountPopupCache::UpdateLinkingPopupPanels() {
    // With no link popup found there is nothing to refresh; the e-mail flows may run without one.
    if (Account_LinkPopup* popup = GetLinkingPopup()) popup->UpdatePanelVisibility();
}

}  // namespace Game::Account
