#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/InGamePhase.h"

namespace engine {
class AnimationPlayer;
class GameObject;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace Game::Core {
class IInGamePhaseSource;
}

namespace Game::InGame::Battle {

class InGameBattleSessionHost;

// The battle HUD: the Battle button, the "Wave {0}" text and the battle-state panel, which is
// shown in the Edit phase and hidden otherwise.
class InGameBattleUIManager : public engine::Component {
public:
    static constexpr const char* AnimStateShow = "Show";
    // The wave text, filled with the run's wave.
    static constexpr const char* WaveNumberKey = "UI_Text_Wave_Number";
    static constexpr const char* AnimStateHide = "Hide";

    engine::Ref<DRUV_UI::UIButton> _battleButton;
    engine::Ref<engine::GameObject> _battleButtonRoot;  // the button's object when unset
    engine::Ref<engine::AnimationPlayer> _battleStateUIAnimator;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _currentWaveText;
    engine::Ref<InGameBattleSessionHost> _battleSessionHost;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The wave text follows the run's wave, which a shop, event or rest pick moves without a
    // phase change.
    void LateUpdate() override;

    bool TryStartAutoBattle();
    void RefreshBattleButtonState();
    void RefreshCurrentWaveText();
    void ApplyBattleButtonRootVisible();
    void ApplyBattleStateUiPresentation(bool isEditPhase);
    void PlayBattleStateUiAnimation(const std::string& stateName);
    void BindBattleButton();
    void UnbindBattleButton();
    void BindButtons() { BindBattleButton(); }
    void UnbindButtons() { UnbindBattleButton(); }
    void HandleBattleButtonClicked() { TryStartAutoBattle(); }
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);
    void EnsureReferences();

    bool IsInitialized() const { return _isInitialized; }
    const std::string& LastBattleStateUiAnim() const { return _lastBattleStateUiAnim; }

private:
    InGamePhase CurrentPhase() const;

    static int RunWaveIndex();

    bool _isInitialized = false;
    int _shownWaveIndex = 0;
    std::string _lastBattleStateUiAnim;
    engine::Ref<DRUV_UI::UIButton> _boundButton;
    engine::Event<>::Token _clickToken = 0;
    engine::InterfaceRef<Core::IInGamePhaseSource> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
};

}  // namespace Game::InGame::Battle
