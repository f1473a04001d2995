#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/core/IInGamePhaseSource.h"

namespace engine {
class GameObject;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame::SoulBoard {

class SoulBoardRuntime;

// The board screen's two buttons (owned-soul list, composition lock) and the restoration of
// every link when an Edit phase begins.
class InGameSoulBoardUIManager : public engine::Component {
public:
    engine::Ref<DRUV_UI::UIButton> _ownedSoulInventoryButton;
    engine::Ref<DRUV_UI::UIButton> _boardCompositionLockButton;
    engine::Ref<engine::GameObject> _boardCompositionLockButtonRoot;
    engine::Ref<SoulBoardRuntime> _boardRuntime;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;

    bool IsInitialized() const { return _isInitialized; }
    // The lock button's selected look: on while the board is composition-locked.
    bool IsLockButtonSelected() const { return _lockButtonSelected; }

    void RefreshBoardCompositionLockButtonState();
    void RestoreOutgoingLinksForEditPhase();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureReferences();
    void Unsubscribe();
    void BindButtons();
    void UnbindButtons();
    void HandleOwnedSoulInventoryClicked();
    void HandleLockToggleClicked();
    void HandlePhaseChanged(InGamePhase previous, InGamePhase next);

    bool _isInitialized = false;
    bool _lockButtonSelected = false;
    engine::Ref<SoulBoardRuntime> _subscribedRuntime;
    engine::Event<>::Token _lockToken = 0;
    engine::InterfaceRef<Core::IInGamePhaseSource> _subscribedPhase;
    engine::Event<InGamePhase, InGamePhase>::Token _phaseToken = 0;
    engine::Ref<DRUV_UI::UIButton> _boundOwnedButton;
    engine::Ref<DRUV_UI::UIButton> _boundLockButton;
    engine::Event<>::Token _ownedClickToken = 0;
    engine::Event<>::Token _lockClickToken = 0;
};

}  // namespace Game::InGame::SoulBoard
