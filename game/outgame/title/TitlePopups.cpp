#include "game/outgame/title/TitlePopups.h"

#include "engine/core/DelayedCall.h"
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
    Tavek_Data::GameDatabaseHelper::SetTermsAndPrivacyAgreed(true);
    Close();
}

void Title_TermsAndPrivacyAgreed::Teardown() {
    for (DRUV_UI::UIButton* button : {termsButton.get(), privacyButton.get(), agreeButton.get()})
        if (button) button->onClick.Clear();
    UIPopupBase::Teardown();
}

}  // namespace Game::Title
