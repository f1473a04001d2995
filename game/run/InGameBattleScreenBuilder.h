#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/run/InGameRunCoinHud.h"
#include "game/run/SoulBoardEditScreenBuilder.h"

namespace engine {
class Camera;
class Canvas;
}
namespace DRUV_Field {
class ObjectPoolManager;
}
namespace DRUV_UI {
class UIButton;
}
namespace Game::InGame::Battle {
class DamagePanel;
class FieldUnitTooltipOverlayPresenter;
class InGameBattleFieldPositionLayout;
class InGameBattleLoopController;
class InGameBattlePresentation;
class InGameBattleSessionHost;
class InGameBattleUIManager;
class InGameBattleUnitSpawnManager;
}

namespace Game::InGame::Items::UI {
class InGameEquippedItemBarView;
}

namespace Game::InGame {

class InGameCameraManager;
class InGameAugmentFlowHost;
class InGameExplorationFlowHost;
class InGameManager;
class InGame_CommonUIManager;

// Builds the in-run screen of one run (1080 x 1920 portrait): the battle field at the top
// (camera, slot anchors, unit spawner and pool, battle loop and its presentation, damage
// numbers), the board screen below it, and the battle HUD (wave text, run coins, Battle button,
// x1 / x2 speed toggle, settings), wired to a run root that owns the run's state. The Edit field
// of wave 1 is prepared after the first layout.
class InGameBattleScreenBuilder {
public:
    struct Parts {
        SoulBoard::SoulBoardEditScreenBuilder::Parts board;
        engine::Ref<InGameManager> runRoot;
        engine::Ref<InGameAugmentFlowHost> augmentFlow;
        engine::Ref<InGameExplorationFlowHost> explorationFlow;
        engine::Ref<engine::Camera> camera;
        engine::Ref<InGameCameraManager> cameraManager;
        engine::Ref<DRUV_Field::ObjectPoolManager> pool;
        engine::Ref<Battle::InGameBattleLoopController> loop;
        engine::Ref<Battle::InGameBattlePresentation> presentation;
        engine::Ref<engine::Canvas> fieldCanvas;
        engine::Ref<Battle::InGameBattleFieldPositionLayout> fieldLayout;
        engine::Ref<Battle::InGameBattleUnitSpawnManager> spawner;
        engine::Ref<Battle::InGameBattleSessionHost> sessionHost;
        engine::Ref<engine::Canvas> hudCanvas;
        engine::Ref<Battle::InGameBattleUIManager> battleUi;
        engine::Ref<DRUV_UI::UIButton> battleButton;
        engine::Ref<InGame_CommonUIManager> commonUi;
        engine::Ref<DRUV_UI::UIButton> speedButton;
        engine::Ref<DRUV_UI::UIButton> settingButton;
        engine::Ref<Battle::DamagePanel> damagePanel;
        engine::Ref<Battle::FieldUnitTooltipOverlayPresenter> fieldTooltips;
        engine::Ref<Items::UI::InGameEquippedItemBarView> itemBar;
        InGameRunCoinHud::Parts runCoins;
    };

    // The camera of the field: orthographic, 125 px per world unit on the 1080 x 1920 layout,
    // with the field's home positions in the upper part of the screen.
    static constexpr float FieldPixelsPerUnit = 125.0f;
    static constexpr float CameraOrthographicSize = 1920.0f / (2.0f * FieldPixelsPerUnit);
    static constexpr float CameraX = 0.4f;
    static constexpr float CameraY = -3.38f;

    static constexpr const char* RunSceneName = "InGame";

    static void RegisterTemplates();
    // Registers the run scene "InGame": the screen of a run started from the hand-over record
    // waiting in the relay (its seed drives the run state), in Edit. The game and every tool
    // build the run screen only through this scene.
    static void RegisterRunScene();
    // Loads the run scene now, with `bootstrap` as the record the lobby hands over (none: the
    // scene starts the default session), as the game loads it; returns its parts (empty when the
    // scene could not be loaded). Objects of the previous scene are gone, except those kept
    // across loads.
    static Parts LoadRunScene(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap);
    // The parts of the run scene loaded last (their references are empty once it is gone).
    static const Parts& LoadedRun();

private:
    static Parts BuildRun(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap);
};

}  // namespace Game::InGame
