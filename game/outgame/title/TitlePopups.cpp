/*
 * Wires the buttons of the title scene's three popups to their actions: support mail and exit for
 * a blocked player, policy pages and consent, and retry or quit after a failed sign-in. The retry
 * popup does not sign in itself; it calls back to its opener and stays locked until
 * SetChecking(false) reports that the attempt is over.
 */
#include "game/outgame/title/TitlePopups.h"

#include "engine/core/DelayedCall.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/outgame/services/CustomerSupportMail.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIButton.h"

namespace Game::Title {

void BanNotice::Start() {
    if (DRUV_UI::UIButton* button = supportButton.get()) button->onClick.Add(this, [this] { OnSupportButtonClick(); });
}

void BanNotice::OnSupportButtonClick() {
    Game::OutGame::CustomerSupportMail::OpenInquiryMail();
    // Half a second passes between opening the mail and quitting, since ending the app at once
    // could cut the hand-over short.
    Invoke([this] { QuitApp(); }, 0.5f);
}

void BanNotice::QuitApp() { engine::Application::Quit(); }

void Title_TermsAndPrivacyAgreed::Awake() {
    UIPopupBase::Awake();
    if (DRUV_UI::UIButton* button = termsButton.get()) button->onClick.Add(this, [this] { OnTermsClicked(); });
    if (DRUV_UI::UIButton* button = privacyButton.get()) button->onClick.Add(this, [this] { OnPrivacyClicked(); });
    if (DRUV_UI::UIButton* button = agreeButton.get()) button->onClick.Add(this, [this] { OnAgreeClicked(); });
}

namespace {

// The pages are web pages: only https addresses are opened.
void OpenPage(const std::string& url) {
    if (url.rfind("https://", 0) == 0) engine::Application::OpenURL(url);
}

}  // namespace

void Title_TermsAndPrivacyAgreed::OnTermsClicked() { OpenPage(termsUrl); }

void Title_TermsAndPrivacyAgreed::OnPrivacyClicked() { OpenPage(privacyUrl); }

void Title_TermsAndPrivacyAgreed::OnAgreeClicked() {
    // Stored before closing, so the consent is already on record when whatever waits for the popup
    // goes on.
    Tavek_Data::GameDatabaseHelper::SetTermsAndPrivacyAgreed(true);
    Close();
}

void Title_TermsAndPrivacyAgreed::Teardown() {
    // The handlers hold a plain pointer to this popup, so they are removed before the base class
    // tears it down.
    for (DRUV_UI::UIButton* button : {termsButton.get(), privacyButton.get(), agreeButton.get()})
        if (button) button->onClick.Clear();
    UIPopupBase::Teardown();
}

void Title_AccountRetryPopup::Awake() {
    UIPopupBase::Awake();
    if (DRUV_UI::UIButton* button = retryButton.get()) button->onClick.Add(this, [this] { OnRetryButtonClick(); });
    if (DRUV_UI::UIButton* button = quitButton.get()) button->onClick.Add(this, [this] { OnQuitButtonClick(); });
}

// Replaces both callbacks and returns to the waiting state, so a popup left locked by an earlier
// attempt can be used again.
void Title_AccountRetryPopup::Show(std::function<void()> onRetry, std::function<void()> onQuit) {
    _onRetry = std::move(onRetry);
    _onQuit = std::move(onQuit);
    SetChecking(false);
}

void Title_AccountRetryPopup::SetChecking(bool isChecking) {
    _checking = isChecking;
    if (engine::GameObject* indicator = indicatorObject.get()) indicator->SetActive(isChecking);
    if (DRUV_UI::UIButton* button = retryButton.get()) button->SetInteractable(!isChecking);
    if (DRUV_UI::UIButton* button = quitButton.get()) button->SetInteractable(!isChecking);
}

void Title_AccountRetryPopup::OnRetryButtonClick() {
    // One retry at a time: a new one starts only from the waiting state.
    if (_checking) return;
    // Locked before the callback runs: an attempt that fails at once may call SetChecking(false)
    // from inside it, and locking afterwards would undo that.
    SetChecking(true);
    if (_onRetry) _onRetry();
}

void Title_AccountRetryPopup::OnQuitButtonClick() {
    if (_onQuit) _onQuit();
    engine::Application::Quit();
}

void Title_AccountRetryPopup::Teardown() {
    for (DRUV_UI::UIButton* button : {retryButton.get(), quitButton.get()})
        if (button) button->onClick.Clear();
    UIPopupBase::Teardown();
}

}  // namespace Game::Title
