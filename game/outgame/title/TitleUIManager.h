/*
 * Holds the state of the title screen as pairs of target and shown values, for the progress and
 * for the loading text key. Callers set the targets through UpdateLoadingProgress, and Update
 * brings the shown values after them. The step table links the two by turning a progress into a
 * text key. The public references have to be filled before Awake, which attaches the click
 * handlers through them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::Title {

class TitleManager;

// The title screen: a progress bar that follows the start-up flow smoothly, a loading text chosen
// from the progress, the version label, the start button and the guest-account button.
class TitleUIManager : public engine::Component {
public:
    // One stage of loading: its text key applies from min up to, but not including, max.
    struct LoadingStep {
        std::string key;
        float min = 0.0f;
        float max = 0.0f;
    };

    engine::Ref<engine::GameObject> _loadingObject;
    engine::Ref<engine::Slider> _loadingBarSlider;
    engine::Ref<engine::GameObject> _loadingTextObject;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _loadingText;
    engine::Ref<engine::GameObject> _gameStartButtonObject;
    engine::Ref<DRUV_UI::UIButton> _gameStartButton;
    engine::Ref<engine::GameObject> _accountObject;
    engine::Ref<DRUV_UI::UIButton> _guestAccountCreateButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _versionText;
    // Share of the remaining distance covered per second, before clamping to one full step per
    // frame. Higher values make the bar follow more closely.
    float _loadingBarAnimationSpeed = 10.0f;

    void UpdateLoadingProgress(float progress);
    const std::string& GetTextKeyForProgress(float progress) const;
    void SetLoadingState(bool isLoading);
    void SetAccountButtonVisible(bool visible);
    void ShowGameStartButton();
    void OnGameStartButtonClicked();
    void OnGuestAccountCreateButtonClicked();
    void RefreshVersionText();

    float TargetProgress() const { return _targetProgress; }
    float CurrentProgress() const { return _currentProgress; }
    const std::string& CurrentLoadingTextKey() const { return _currentLoadingTextKey; }

    // The references are set by the screen's builder before the component wakes.
    void Awake() override;
    void Start() override { RefreshVersionText(); }
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<TitleManager> _titleManager;
    float _targetProgress = 0.0f;
    float _currentProgress = 0.0f;
    // Set by Update when the bar first fills and reset only in Awake.
    bool _isGameStartButtonShown = false;
    // The key wanted for the target progress; the one below is the key already on screen. They
    // differ until the next Update.
    std::string _targetLoadingTextKey;
    std::string _currentLoadingTextKey;
    // Each max equals the next min, so there are no gaps from 0 to 1. The last entry has an empty
    // range and is reached only through the fallback for a full bar, so it has to stay last.
    std::vector<LoadingStep> _loadingSteps = {{"Title_Loading_01", 0.0f, 0.2f},
                                              {"Title_Loading_02", 0.2f, 0.4f},
                                              {"Title_Loading_03", 0.4f, 0.8f},
                                              {"Title_Loading_04", 0.8f, 1.0f},
                                              {"Title_Loading_05", 1.0f, 1.0f}};
};

}  // namespace Game::Title
