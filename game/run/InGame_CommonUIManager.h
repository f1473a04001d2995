#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/InGamePhase.h"

namespace engine {
class GameObject;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame {

class InGamePhaseController;

// The in-run top controls: the settings button, which pauses the run under the in-run settings
// popup, and the x1 / x2 speed toggle; a speed chosen in Edit lasts through the next battle and
// ends with it. At the start of a run it opens the tutorial until the player has completed it.
class InGame_CommonUIManager : public engine::Component {
public:
    static constexpr const char* SettingPopupTemplate = "UI_Setting_Ingame";
    static constexpr const char* TutorialPopupName = "UI_TutorialPopup";
    static constexpr const char* TutorialPopupTemplate = "Tutorial_Popup";

    engine::Ref<DRUV_UI::UIButton> settingButton;
    engine::Ref<DRUV_UI::UIButton> speedButton;
    engine::Ref<engine::GameObject> speedButtonRoot;  // the speed button's object when unset
    float normalSpeed = 1.0f;
    float fastSpeed = 2.0f;
    engine::Ref<InGamePhaseController> phaseController;  // found in the scene when unset

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ToggleSpeed();
    void ResetSpeed();
    bool IsFastSpeed() const { return isFastSpeed; }
    void RefreshSpeedButton();
    // Opens the in-run settings popup and pauses the run under it; the popup resumes the run
    // when it closes. Ignored while the run is already paused (by the result or an open popup).
    void OpenSettingPopup();
    // The tutorial popup when the tutorial is not completed yet.
    void TryOpenTutorialPopupIfNeeded();

private:
    void ResolveReferences();
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);

    bool isFastSpeed = false;
    bool isInitialized = false;
    engine::Ref<DRUV_UI::UIButton> _boundSpeedButton;
    engine::Event<>::Token _speedToken = 0;
    engine::Ref<DRUV_UI::UIButton> _boundSettingButton;
    engine::Event<>::Token _settingToken = 0;
    engine::Ref<InGamePhaseController> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame
