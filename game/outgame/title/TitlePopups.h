#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::Title {

// Tells a blocked player so; its one action opens the support mail and ends the app.
class BanNotice : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Title_BanNotice";

    engine::Ref<DRUV_UI::UIButton> supportButton;

    void Start() override;
    void OnSupportButtonClick();
    void QuitApp();
};

// The terms-of-service and privacy-policy consent before the first entry into the lobby.
class Title_TermsAndPrivacyAgreed : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Title_TermsAndPrivacyAgreed";

    engine::Ref<DRUV_UI::UIButton> termsButton;
    std::string termsUrl = "https://varnholt.game/terms-of-service";
    engine::Ref<DRUV_UI::UIButton> privacyButton;
    std::string privacyUrl = "https://varnholt.game/privacy-policy";
    engine::Ref<DRUV_UI::UIButton> agreeButton;

    void Awake() override;
    void OnTermsClicked();
    void OnPrivacyClicked();
    void OnAgreeClicked();
    void Teardown() override;
};

// The account step's retry-or-quit, when the cloud refused the start-up's sign-in: retry signs
// in again and, signed in, starts the title over; quit ends the app. A busy indicator shows while
// a retry runs, and the buttons wait for its answer.
class Title_AccountRetryPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "UI_Title_AccountRetry";

    engine::Ref<DRUV_UI::UIButton> retryButton;
    engine::Ref<DRUV_UI::UIButton> quitButton;
    engine::Ref<engine::GameObject> indicatorObject;

    void Awake() override;
    void Show(std::function<void()> onRetry, std::function<void()> onQuit);
    // Checking: indicator shown, both buttons unusable; waiting: the other way round.
    void SetChecking(bool isChecking);
    bool IsChecking() const { return _checking; }
    void OnRetryButtonClick();
    void OnQuitButtonClick();
    void Teardown() override;

private:
    std::function<void()> _onRetry;
    std::function<void()> _onQuit;
    bool _checking = false;
};

}  // namespace Game::Title
