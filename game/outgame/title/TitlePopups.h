#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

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

}  // namespace Game::Title
