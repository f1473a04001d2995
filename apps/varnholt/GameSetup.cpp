#include "apps/varnholt/GameSetup.h"

#include "engine/core/SceneManager.h"
#include "game/ads/AdServiceManager.h"
#include "game/data/LocalizationData.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/LoginManager.h"
#include "game/online/OnlineTemplates.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/outgame/mission/MissionService.h"
#include "game/outgame/title/TitleScene.h"
#include "game/player/SaveSystem.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/uikit/ScreenAspectMonitor.h"
#include "game/uikit/UiKitTemplates.h"

namespace varnholt {

void RegisterGame() {
    using engine::SceneManager;
    using engine::StartupPhase;
    // Before the first scene: the login manager (which signs in as a guest), the save file's path.
    DRUV_Login::Runtime::Core::LoginBootstrap::RegisterStartupHook();
    SceneManager::AddStartupHook(StartupPhase::BeforeFirstScene, [] { DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize(); });
    // After the first scene's objects exist: the language choice, the screen-aspect watcher and the
    // ad service.
    DRUV_table::Localization::LocalizationData::RegisterStartupHook();
    SceneManager::AddStartupHook(StartupPhase::AfterFirstSceneLoad, [] { DRUV_UI::ScreenAspectMonitor::AutoInitialize(); });
    SceneManager::AddStartupHook(StartupPhase::AfterFirstSceneLoad, [] {
        Game::Mission::MissionManager::AutoCreate();
        Game::Mission::MissionService::AutoInitialize();
    });
    // The ad service and its user-consent step, which runs on the service's first frame.
    SceneManager::AddStartupHook(StartupPhase::AfterFirstSceneLoad,
                                 [] { DRUV_AD::Runtime::Core::AdServiceManager::EnsureInitialized(); });
    DRUV_UI::RegisterUiKitTemplates();
    Game::OutGame::RegisterOutGameScreenTemplates();
    Game::Account::AccountPopupTemplates::Register();
    Game::Online::OnlineTemplates::Register();
    Game::InGame::InGameBattleScreenBuilder::RegisterTemplates();
    Game::Title::RegisterTitleScene();
    Game::OutGame::RegisterLobbyScene();
    // The run scene: the battle field over the board's edit screen, built from the lobby's
    // hand-over record; the Battle button fights the wave.
    Game::InGame::InGameBattleScreenBuilder::RegisterRunScene();
}

}  // namespace varnholt
