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

// The in-run top controls: the x1 / x2 speed toggle. A speed chosen in Edit lasts through the
// next battle and ends with it.
class InGame_CommonUIManager : public engine::Component {
public:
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

private:
    void ResolveReferences();
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);

    bool isFastSpeed = false;
    bool isInitialized = false;
    engine::Ref<DRUV_UI::UIButton> _boundSpeedButton;
    engine::Event<>::Token _speedToken = 0;
    engine::Ref<InGamePhaseController> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame
