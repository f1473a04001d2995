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
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::InGame::SoulBoard {

class SoulBoardRuntime;
class SoulBoardSoulTooltipView;

// The board screen's two buttons (owned-soul list, composition lock) and the restoration of
// every link when an Edit phase begins. The lock button names its state, and pressing it shows
// what the lock keeps; an Edit phase whose board a wave end drew anew says so in one line.
class InGameSoulBoardUIManager : public engine::Component {
public:
    static constexpr const char* LockLabelOffKey = "Ingame_BoardLock_Off";
    static constexpr const char* LockLabelOnKey = "Ingame_BoardLock_On";
    static constexpr const char* LockTooltipTitleKey = "Ingame_BoardLock_Title";
    static constexpr const char* LockTooltipOffKey = "Ingame_BoardLock_Desc_Off";
    static constexpr const char* LockTooltipOnKey = "Ingame_BoardLock_Desc_On";
    static constexpr const char* BoardRedrawnHintKey = "Ingame_Board_Redrawn";
    // A press held this long (real seconds) only reads the tooltip: its release does not toggle.
    static constexpr float LockTooltipReadSeconds = 0.4f;

    engine::Ref<DRUV_UI::UIButton> _ownedSoulInventoryButton;
    engine::Ref<DRUV_UI::UIButton> _boardCompositionLockButton;
    engine::Ref<engine::GameObject> _boardCompositionLockButtonRoot;
    engine::Ref<SoulBoardRuntime> _boardRuntime;
    engine::InterfaceRef<Core::IInGamePhaseSource> _phaseController;
    // Optional: the lock button's state text, the tooltip shown while it is pressed, and the
    // one-line hint (its root, with a localized text) shown through a redrawn board's Edit phase.
    engine::Ref<DRUV_table::Localization::BaseTextFont> _boardCompositionLockLabel;
    engine::Ref<SoulBoardSoulTooltipView> _boardCompositionLockTooltip;
    engine::Ref<engine::GameObject> _boardRedrawnHintRoot;

    bool IsInitialized() const { return _isInitialized; }
    // The lock button's selected look: on while the board is composition-locked.
    bool IsLockButtonSelected() const { return _lockButtonSelected; }

    void RefreshBoardCompositionLockButtonState();
    bool IsLockTooltipShown() const { return _lockTooltipShown; }
    bool IsBoardRedrawnHintShown() const;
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
    void ShowLockTooltip();
    void HideLockTooltip();
    void SetBoardRedrawnHintShown(bool shown);
    int CurrentWaveEndRedrawCount() const;

    bool _isInitialized = false;
    bool _lockButtonSelected = false;
    bool _lockTooltipShown = false;
    double _lockPressedAt = 0.0;
    int _seenWaveEndRedrawCount = 0;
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
