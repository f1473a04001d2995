#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace DRUV_UI {
class UIButton;
}
namespace engine {
class Canvas;
class GameObject;
}
namespace Game::Core {
class InGameSessionBootstrap;
}
namespace Game::InGame {
class InGamePhaseController;
}

namespace Game::InGame::SoulBoard {

class InGameSoulBoardUIManager;
class SoulBoardEditInteractionHost;
class SoulBoardHeroLinkTooltipView;
class SoulBoardInputController;
class SoulBoardInventoryDragGhostPresenter;
class SoulBoardPanel;
class SoulBoardPresenter;
class SoulBoardRuntime;
class SoulBoardSoulTooltipView;
class SoulInventoryBoardPanel;

// Builds the board screen of the run scene (1080 × 1920 portrait): the board panel with its
// hexagonal sockets and rails, the owned-soul strip, the drag ghost, the tooltips and the two
// board buttons, wired to a board runtime started from a hand-over record.
class SoulBoardEditScreenBuilder {
public:
    struct Parts {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<InGamePhaseController> phaseController;
        engine::Ref<SoulBoardRuntime> runtime;
        engine::Ref<SoulBoardInputController> input;
        engine::Ref<SoulBoardPresenter> presenter;
        engine::Ref<SoulBoardEditInteractionHost> editHost;
        engine::Ref<SoulBoardPanel> panel;
        engine::Ref<SoulInventoryBoardPanel> strip;
        engine::Ref<SoulBoardInventoryDragGhostPresenter> ghost;
        engine::Ref<SoulBoardSoulTooltipView> soulTooltip;
        engine::Ref<SoulBoardHeroLinkTooltipView> heroLinkTooltip;
        engine::Ref<InGameSoulBoardUIManager> uiManager;
        engine::Ref<DRUV_UI::UIButton> lockButton;
        engine::Ref<DRUV_UI::UIButton> ownedSoulButton;
    };

    // The board's shared templates and draw program ("Prefabs/00_Common/TopologyLinkSegment",
    // the owned-soul popup, the rail shader); the app calls it once at start-up.
    static void RegisterTemplates();

    // The screen with a runtime started from `bootstrap`, in the Edit phase. The objects get
    // their lifecycle calls when the frame runs.
    static Parts BuildEditPhase(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap);
};

}  // namespace Game::InGame::SoulBoard
