#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::Network {

// The no-network popup "UI_Title_Network": retry, quit, and a busy indicator while a retry runs.
class NetworkCheckPopup : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<DRUV_UI::UIButton> quitButton;
    engine::Ref<DRUV_UI::UIButton> retryButton;
    engine::Ref<engine::GameObject> indicatorObject;

    void Start() override { SetupButtons(); }
    void SetupButtons();
    void Show(std::function<void()> onRetry, std::function<void()> onQuit);
    // Checking: indicator shown, both buttons unusable; waiting: the other way round.
    void SetChecking(bool isChecking);
    bool IsChecking() const { return _checking; }
    void OnRetryButtonClick();
    void OnQuitButtonClick();
    void Teardown() override;

private:
    std::function<void()> onRetryCallback;
    std::function<void()> onQuitCallback;
    uint64_t _quitToken = 0;
    uint64_t _retryToken = 0;
    bool _wired = false;
    bool _checking = false;
};

}  // namespace Game::Network
