/*
 * Brings the game's screens up one after another, puts a made-up player's data behind them, and
 * calls the shoot callback with a screen name and a language once a screen is ready. A set first
 * makes a ScratchPlayer, then a TestDriver, then registers templates and builds a scene or a bare
 * popup stage. The sets share process-wide state (data folder, world, popup manager, cloud
 * services), so they must run one at a time; the end of a ScratchPlayer clears that state for the
 * next. A set returns 0, or 1 once a shot or a needed object failed, and mostly goes on to its
 * next screen after a failure.
 */
#include "tools/screens/ScreenSets.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InRunState.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/AccountPopups.h"
#include "game/online/AccountSwitchGuard.h"
#include "game/online/Contents_Ranking.h"
#include "game/online/LoginManager.h"
#include "game/online/MailDetailPopup.h"
#include "game/online/MailItemSlot.h"
#include "game/online/MailManager.h"
#include "game/online/MailboxPopup.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/OnlineTemplates.h"
#include "game/online/ProfilePopups.h"
#include "game/online/RankingManager.h"
#include "game/online/UserProfileManager.h"
#include "game/online/VersionCheckPopup.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/OutGameStageSelectView.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/StaminaPurchasePopup.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/outgame/mission/MissionPopup.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/outgame/shop/ShopSlot.h"
#include "game/outgame/title/TitleManager.h"
#include "game/outgame/title/TitlePopups.h"
#include "game/outgame/title/TitleScene.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/run/InGame_CommonUIManager.h"
#include "game/run/RestNodeHealService.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "game/run/dev/InGamePopupDevTester.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardWaveEndContext.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/run/InGamePhaseController.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/view/InGameEquippedItemBarView.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/uikit/IInGameSettingPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"

namespace tools::screens {

namespace fs = std::filesystem;

namespace {

// A throw-away app data folder and save for one set: the shots never touch a real player.
class ScratchPlayer {
public:
    // The folder's name carries the set and the process id, for example
    // varnholt-screens-lobby-4711, so two runs of the tool at the same time do not share files.
    // The first removal clears what an ended process with the same id may have left: a missing
    // folder is no error, but a removal that fails throws. The data folder is set before the save
    // system starts, so that it starts on the scratch folder and not on the player's own.
    explicit ScratchPlayer(const std::string& set)
        : folder_(fs::temp_directory_path() / ("varnholt-" + set + "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        engine::AppPaths::SetDataDir(folder_);
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        engine::AudioSystem::UseNullBackend();
    }
    // The sets declare their ScratchPlayer before the driver, and locals die in reverse order, so
    // this runs after the driver is gone. The cloud services and the world go first and the folder
    // last, since both may still use files in it.
    ~ScratchPlayer() {
        engine::cloud::CloudServices::Shutdown();
        engine::World::Reset();
        // The overload that takes an error code does not throw. A destructor is noexcept by
        // default, so an exception from the removal would end the whole process; this way a folder
        // that cannot be deleted just stays in the temporary directory.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // A copy's destructor would reset the world and delete the folder while the first object still
    // uses them, so copying is ruled out.
    ScratchPlayer(const ScratchPlayer&) = delete;
    ScratchPlayer& operator=(const ScratchPlayer&) = delete;
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

// Steps one frame at a time until the condition holds. It is asked before the first step, so a
// condition that is already true costs no frame, and again before the deadline is looked at, so
// one that comes true in the last step still counts. The deadline is real time on the steady
// clock, not game time.
bool StepUntil(engine::TestDriver& driver, const std::function<bool()>& done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.StepFrames(1);
        // The short sleep leaves processor time to work on other threads, which the condition may
        // be waiting for; without it the loop would spin through frames at full speed.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// Steps frames until the task has ended, for at most StepUntil's default of ten seconds. True says
// only that it is completed, not that it succeeded: a caller that needs the result asks
// IsCompletedSuccessfully as well, as the sign-in below does. The task is captured by reference,
// which is enough because the wait ends before this returns.
template <class T>
bool Await(engine::TestDriver& driver, const engine::Task<T>& task) {
    return StepUntil(driver, [&] { return task.IsCompleted(); });
}

// An embedded cloud in the scratch folder with a signed-in guest; the login manager's uid, or ""
// when none.
std::string SignInToEmbeddedCloud(engine::TestDriver& driver, const fs::path& folder,
                                  std::shared_ptr<engine::cloud::EmbeddedCloud>& cloud) {
    // The cloud keeps its files inside the scratch folder, so they are deleted along with the
    // scratch save when the set ends.
    engine::cloud::EmbeddedCloudOptions options;
    options.folder = folder / "cloud";
    // The lowest hashing cost is enough for accounts that live only as long as one set, and it
    // saves time.
    options.passwordHashCost = engine::cloud::PasswordHashCost::Minimum;
    cloud = engine::cloud::EmbeddedCloud::Open(options);
    // The caller can tell the two empty results apart: without a cloud its pointer is null too,
    // while a failed sign-in leaves the cloud in place and only the uid empty.
    if (!cloud) return {};
    // The services are pointed at the embedded cloud before the login manager is created, because
    // that one starts signing in without being asked.
    engine::cloud::CloudServices::UseEmbedded(cloud);
    auto* login = engine::GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
    // The login manager signs in as a guest by itself; without it, an anonymous account.
    StepUntil(driver, [&] { return login->IsLoggedIn(); }, 5.0);
    // Reached without a login only after the five seconds above ran out. The anonymous account's
    // uid is then handed to the login manager, so later code finds the player in the same place on
    // either path. The result is read only after a success.
    if (!login->IsLoggedIn()) {
        auto signIn = cloud->Auth()->SignInAnonymously();
        Await(driver, signIn);
        if (signIn.IsCompletedSuccessfully()) login->SetCurrentUid(signIn.Result().uid);
    }
    return login->CurrentUid();
}

// A camera, an event system, the default and front canvases and a popup manager over an empty
// scene, for popups shown on their own.
DRUV_UI::PopupManager* BuildPopupStage() {
    // The objects a loaded scene would bring are made by hand here, and the popup manager is given
    // its two canvases through its fields. A set must have its driver and its templates in place
    // before it opens popups on this stage.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.16f, 0.19f, 0.26f, 1.0f};
    engine::UiFactory::CreateEventSystem();
    engine::Canvas* main = engine::UiFactory::CreateCanvas("Canvas", 0);
    engine::Canvas* front = engine::UiFactory::CreateCanvas("Canvas_Front", 100);
    auto* popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
    popups->_defaultCanvas = main->gameObject();
    popups->_frontCanvas = front->gameObject();
    return popups;
}

// Commits the first reachable node of the active wave.
void PickNextNode(Game::Core::ExplorationPathMap& map) {
    // The wave is read once, before the commit. Slots are tried from 0 upwards, and the first one
    // that is reachable and accepts the pick ends the method; a wave without an offer, or without
    // such a slot, leaves the map as it was. The node type comes back through the last argument
    // and is not needed.
    const int wave = map.ActivePickWaveIndex;
    const auto offer = map.GetWave(wave);
    for (int s = 0; offer && s < offer->SlotCount; ++s) {
        Game::Core::ExplorationNodeType type;
        if (map.IsSlotReachable(wave, s) && map.TryCommitPick(wave, s, type)) return;
    }
}

// Holds a press on the ability soul placed nearest the top of the board (its tooltip opens) and
// gives where; nothing when no soul is placed.
std::optional<engine::Vector2> HoldHighestPlacedSoul(engine::TestDriver& driver,
                                                     const Game::InGame::SoulBoard::SoulBoardEditScreenBuilder::Parts& board) {
    using Game::InGame::SoulBoard::SoulBoardOccupantHelper;
    // Goes over the whole board and keeps the button with the largest screen y, since y grows
    // towards the top. The comparison is strict, so of two at the same height the one with the
    // lower socket index stays.
    Game::InGame::SoulBoard::SoulBoardGrid* grid = board.runtime ? board.runtime->Grid() : nullptr;
    if (!grid || !board.panel) return std::nullopt;
    engine::GameObject* highest = nullptr;
    for (int socket = 0; socket < grid->SocketCount(); ++socket) {
        if (!SoulBoardOccupantHelper::IsAbilitySoul(grid->GetOccupantSoulStringId(socket))) continue;
        Game::InGame::SoulBoard::SoulBoardSlotView* view = nullptr;
        // A socket without a view or without a button cannot be pressed, so it is passed over even
        // when a soul lies in it.
        if (!board.panel->TryGetSlotView(socket, view) || !view->SlotButton()) continue;
        engine::GameObject* button = view->SlotButton()->gameObject();
        if (!highest || driver.ScreenCenterOf(button).y > driver.ScreenCenterOf(highest).y) highest = button;
    }
    if (!highest) return std::nullopt;
    const engine::Vector2 at = driver.ScreenCenterOf(highest);
    // The pointer stays down when this returns, so that the tooltip is still open for the shot.
    // The caller has to release it at the returned point before it presses anything else.
    driver.PointerDown(at);
    driver.StepFrames(20);
    return at;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& AllLanguages() {
    static const std::vector<std::string> languages{"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"};
    return languages;
}

// ---------------------------------------------------------------------------------------------
int ShowTitle(const std::string& language, const Shoot& shoot) {
    // Must stay above the driver and the cloud: it is destroyed after them, and its destructor
    // resets the world and deletes the folder they work in.
    ScratchPlayer player("screens-title");
    // Set to 1 by the first failure and not set back, so one missing screen is reported at the end
    // while the remaining ones are still shot.
    int rc = 0;
    engine::TestDriver driver(1080, 1920);
    DRUV_UI::RegisterUiKitTemplates();
    Game::Online::OnlineTemplates::Register();
    Game::Title::RegisterTitleScene();
    Game::OutGame::RegisterOutGameScreenTemplates();
    Game::OutGame::RegisterLobbyScene();
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    std::shared_ptr<engine::cloud::EmbeddedCloud> cloud;
    // The guest is signed in before the title scene loads, so the scene finds an account and a
    // cloud from its first frame. The returned uid is not needed here.
    SignInToEmbeddedCloud(driver, player.folder(), cloud);
    DRUV_table::Locale::DLocalization::ChangeLanguage(language);
    engine::SceneManager::LoadScene(Game::Title::TitleManager::TitleSceneName);
    driver.StepFrames(2);
    // The manager is looked up anew on each call, because there may be none in the first frames
    // after the scene load.
    auto termsOpen = [] {
        DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
        return popups && popups->IsPopupOpen(Game::Title::Title_TermsAndPrivacyAgreed::PopupName);
    };
    // A timeout marks the set as failed but does not stop it, so the shot below still shows what
    // the title got to in those 30 seconds.
    if (!StepUntil(driver, termsOpen, 30.0)) rc = 1;
    driver.StepSeconds(1.0);
    if (!shoot("title_terms", language)) rc = 1;
    auto* terms = DRUV_UI::PopupManager::Instance()
                      ? dynamic_cast<Game::Title::Title_TermsAndPrivacyAgreed*>(
                            DRUV_UI::PopupManager::Instance()->FindRegistered(Game::Title::Title_TermsAndPrivacyAgreed::PopupName))
                      : nullptr;
    // The handler is called directly instead of pressing the button, so this step does not depend
    // on where the button lies. It has to come before the wait for the loading below, as the title
    // asks for the agreement first.
    if (terms) terms->OnAgreeClicked();
    auto* title = engine::World::FindFirstObjectByType<Game::Title::TitleManager>();
    // Without a title manager the test stops at its first half, so no time is spent waiting for a
    // loading that cannot end.
    if (!title || !StepUntil(driver, [&] { return title->IsLoadingComplete(); }, 30.0)) rc = 1;
    driver.StepSeconds(1.0);
    if (!shoot("title", language)) rc = 1;
    // The account step's retry popup, over the title.
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) {
        using Game::Title::Title_AccountRetryPopup;
        auto* retry = popups->OpenPopup<Title_AccountRetryPopup>(
            Title_AccountRetryPopup::PopupName,
            DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Title_AccountRetryPopup::PopupName));
        // Both arguments are null because the popup is only looked at: none of its buttons is
        // pressed before it is closed.
        if (retry) retry->Show(nullptr, nullptr);
        driver.StepSeconds(1.0);
        // When the popup could not be opened, no shot is taken. Otherwise a picture of the bare
        // title would be stored under the popup's name.
        if (!retry || !shoot("title_account_retry", language)) rc = 1;
        popups->ClosePopup(Title_AccountRetryPopup::PopupName);
    }
    return rc;
}

// ---------------------------------------------------------------------------------------------
int ShowLobby(const std::string& language, const std::string& hero, const Shoot& shoot) {
    using Game::OutGame::OutGame_CommonUIManager;
    using Game::OutGame::Popups::OutGameHeroDetailPopup;
    using Game::OutGame::Popups::OutGameRelicMainPopup;
    using Game::OutGame::Popups::OutGameShopMainPopup;
    using Tavek_Data::GameDatabaseHelper;
    ScratchPlayer player("screens-lobby");
    int rc = 0;
    engine::TestDriver driver(1080, 1920);
    // Templates, scenes and the mission manager are set up before the load below, since a scene
    // and the popups opened from it can only use what is registered by then.
    DRUV_UI::RegisterUiKitTemplates();
    Game::Online::OnlineTemplates::Register();
    Game::OutGame::RegisterOutGameScreenTemplates();
    Game::OutGame::RegisterLobbyScene();
    Game::Mission::MissionManager::AutoCreate();
    // The review prompt is shot on its own at the end.
    GameDatabaseHelper::SetHasReviewed(true);
    engine::SceneManager::LoadScene(Game::OutGame::LobbySceneName);
    driver.StepFrames(2);
    // The language changes with the lobby already standing, so the shots also show whether its
    // texts follow a change while they are displayed.
    DRUV_table::Locale::DLocalization::ChangeLanguage(language);

    // A player a few runs in: the starters raised, one hero bought, shards toward the next levels.
    GameDatabaseHelper::SetCoin(48200);
    // Each raise spends what it costs, so the bars read owned/needed of the next level.
    const auto raise = [](const char* id, int times, int left) {
        // Counts on a hero that starts at level 1. Each round adds exactly the shards of the next
        // step and spends them at once, so nothing is left over. For Hero_02 with 3 raises the
        // rounds pay for the steps from level 1, 2 and 3, it ends at level 4, and the 7 shards
        // added last are what its bar shows.
        for (int level = 1; level <= times; ++level) {
            GameDatabaseHelper::AddHeroOwnedShards(id, GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(level));
            GameDatabaseHelper::TryAdvanceHeroSoulLevel(id);
        }
        GameDatabaseHelper::AddHeroOwnedShards(id, left);
    };
    raise("Hero_02", 3, 7);
    // One raise brings this hero to level 2 with 3 shards over; the next call makes no raise at
    // all and only adds 2 shards.
    raise("Hero_01", 1, 3);
    raise("Hero_03", 0, 2);
    // Paid from the coins set above, so it has to come after them.
    GameDatabaseHelper::TryUnlockHeroWithCoin("Hero_04");
    // Relics: the first tier costs 5 shards and the second 10.
    GameDatabaseHelper::AddRelicOwnedShards("Relic_01", 5 + 10 + 12);
    // These 9 shards pay for the first tier (5) and leave 4 towards the second. The 27 of Relic_01
    // pay for two tiers (5 and 10) and leave 12 towards the third.
    GameDatabaseHelper::AddRelicOwnedShards("Relic_03", 5 + 4);
    for (const char* id : {"Relic_01", "Relic_03"}) GameDatabaseHelper::TryPurchaseRelicFirstTier(id);
    GameDatabaseHelper::TryUpgradeRelicToNextTier("Relic_01");
    // Three shards are fewer than the 5 of the first tier, and this relic is left out of the
    // purchases above. It therefore stays unowned, which the relic_buy shot further down relies
    // on.
    GameDatabaseHelper::AddRelicOwnedShards("Relic_02", 3);

    auto* shell = engine::World::FindFirstObjectByType<OutGame_CommonUIManager>();
    auto* popups = DRUV_UI::PopupManager::Instance();
    // The only missing objects that end this set early: the steps from here on go through one or
    // the other, so without them there is nothing more to shoot.
    if (!shell || !popups) {
        std::cerr << "screens: the lobby scene has no shell or popup manager\n";
        return 1;
    }
    // The levels, coins and relics were written straight to the save after the scene had been
    // built, so the party slots are told to read them again.
    shell->RefreshCommonPartyHeroSlots();
    driver.StepSeconds(1.0);
    if (!shoot("lobby", language)) rc = 1;
    // The next stage, still locked, and back.
    if (auto* stages = engine::World::FindFirstObjectByType<Game::OutGame::OutGameStageSelectView>()) {
        stages->HandleNextClicked();
        driver.StepSeconds(0.5);
        if (!shoot("lobby_locked_stage", language)) rc = 1;
        stages->HandlePrevClicked();
        driver.StepSeconds(0.5);
    }

    shell->OpenHeroMainPopup();
    driver.StepSeconds(1.0);
    if (!shoot("hero_roster", language)) rc = 1;
    shell->OpenRelicMainPopup();  // closes the roster first
    driver.StepSeconds(1.0);
    if (auto* relics = dynamic_cast<OutGameRelicMainPopup*>(popups->FindRegistered(OutGameRelicMainPopup::PopupResourceKey)))
        relics->OnRelicTableRowClickedForSelectAnimation("Relic_01");
    driver.StepSeconds(1.0);
    if (!shoot("relic_collection", language)) rc = 1;
    // A relic not owned yet, its first tier for sale.
    if (auto* relics = dynamic_cast<OutGameRelicMainPopup*>(popups->FindRegistered(OutGameRelicMainPopup::PopupResourceKey)))
        relics->OnRelicTableRowClickedForSelectAnimation("Relic_02");
    driver.StepSeconds(1.0);
    if (!shoot("relic_buy", language)) rc = 1;
    // Popups are closed after their shot and given half a second, so that the next picture does
    // not show the one before it on its way out.
    popups->ClosePopup(OutGameRelicMainPopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    // The hero reaches the popup through this static field and not as an argument, so it has to be
    // set before the popup opens.
    OutGameHeroDetailPopup::PendingHeroStringId = hero;
    auto* detail = popups->OpenPopup<OutGameHeroDetailPopup>(
        OutGameHeroDetailPopup::PopupResourceKey,
        DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameHeroDetailPopup::PopupResourceKey));
    driver.StepSeconds(2.0);
    if (!detail || !shoot("hero_detail", language)) rc = 1;
    popups->ClosePopup(OutGameHeroDetailPopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    shell->OpenMissionPopup();
    driver.StepSeconds(1.0);
    if (!shoot("missions", language)) rc = 1;
    popups->ClosePopup(Game::Mission::MissionPopup::PopupKey);
    driver.StepSeconds(0.5);

    // The online popups as the lobby's side buttons open them, under its top bar.
    const struct {
        const char* screen;
        const char* key;
        // A pointer to a member function lets one loop open the three popups through the same
        // shell methods the side buttons use.
        void (OutGame_CommonUIManager::*open)();
    } sides[] = {{"lobby_ranking", "UI_Ranking", &OutGame_CommonUIManager::OpenRankingPopup},
                 {"lobby_profile", "UI_Profile", &OutGame_CommonUIManager::OpenProfilePopup},
                 {"lobby_mailbox", "UI_Mail", &OutGame_CommonUIManager::OpenMailPopup}};
    for (const auto& side : sides) {
        (shell->*side.open)();
        driver.StepSeconds(1.0);
        // The open call returns nothing, so the manager is asked whether the popup is really
        // there. If it is not, the shot is skipped and the set fails, instead of storing the bare
        // lobby under the popup's name.
        if (!popups->IsPopupOpen(side.key) || !shoot(side.screen, language)) rc = 1;
        popups->ClosePopup(side.key);
        driver.StepSeconds(0.5);
    }

    // The shop after the day's free coins were taken, and the stamina offers.
    GameDatabaseHelper::AddGem(120);
    shell->OpenShopMainPopup();
    driver.StepSeconds(1.0);
    // The list of coin slots may be empty and its first entry may be null; both are tested before
    // the purchase, and the shop is then shot as it opened.
    if (auto* shop = dynamic_cast<OutGameShopMainPopup*>(popups->FindRegistered(OutGameShopMainPopup::PopupResourceKey));
        shop && !shop->_coinPurchaseSlots.empty() && shop->_coinPurchaseSlots[0]) {
        shop->_coinPurchaseSlots[0]->OnPurchaseButtonClicked();
        driver.StepSeconds(0.5);
        // The purchase brings up a reward popup over the shop. It is closed here so that the shop
        // can be seen in the shot that follows.
        popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
    }
    driver.StepSeconds(1.0);
    if (!shoot("shop", language)) rc = 1;
    popups->ClosePopup(OutGameShopMainPopup::PopupResourceKey);
    driver.StepSeconds(0.5);
    popups->OpenPopup<Game::OutGame::StaminaPurchasePopup>(
        Game::OutGame::StaminaPurchasePopup::PopupKey,
        DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Game::OutGame::StaminaPurchasePopup::PopupKey));
    driver.StepSeconds(1.0);
    if (!shoot("stamina_offers", language)) rc = 1;
    popups->ClosePopup(Game::OutGame::StaminaPurchasePopup::PopupKey);
    driver.StepSeconds(0.5);

    // The settings with the music off, then the language list over them.
    shell->OpenSettingPopup();
    driver.StepSeconds(0.5);
    if (auto* settings = dynamic_cast<Game::OutGame::Setting_DefaultPopup*>(popups->FindRegistered(Game::OutGame::Setting_DefaultPopup::PopupKey)))
        settings->OnBgmToggle();
    driver.StepSeconds(0.5);
    if (!shoot("settings", language)) rc = 1;
    if (auto* settings = dynamic_cast<Game::OutGame::Setting_DefaultPopup*>(popups->FindRegistered(Game::OutGame::Setting_DefaultPopup::PopupKey))) {
        // The second toggle turns the music back on before the language list opens, so the off
        // state is kept to the settings shot.
        settings->OnBgmToggle();
        settings->OnLanguageSetting();
    }
    driver.StepSeconds(1.0);
    if (!shoot("language", language)) rc = 1;
    // Closed from the top down: the language list lies over the settings that opened it.
    popups->ClosePopup(Game::OutGame::Setting_DefaultPopup::LanguagePopupKey);
    popups->ClosePopup(Game::OutGame::Setting_DefaultPopup::PopupKey);
    driver.StepSeconds(0.5);

    // The popup has two names here: the key, under which it is opened and closed, and the template
    // name, from which its path is made. Mixing them up would open the wrong template or close
    // nothing.
    if (auto* tutorial = popups->OpenPopup<DRUV_UI::UI_TutorialPopup>(
            DRUV_UI::UI_TutorialPopup::PopupKey,
            DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::UI_TutorialPopup::TemplateName))) {
        // One step forward, so the shot shows what follows the tutorial's first page.
        tutorial->OnNextClicked();
        driver.StepSeconds(1.0);
        if (!shoot("tutorial", language)) rc = 1;
        popups->ClosePopup(DRUV_UI::UI_TutorialPopup::PopupKey);
        driver.StepSeconds(0.5);
    }
    // Takes back the flag set at the start of the set, which kept the prompt from opening over the
    // other screens. The entry below looks for a player who has not reviewed yet.
    GameDatabaseHelper::SetHasReviewed(false);
    engine::World::FindFirstObjectByType<Game::OutGame::OutGameReviewEntry>()->TryOpenReviewPopupOnEnter();
    driver.StepSeconds(0.5);
    if (auto* review = dynamic_cast<DRUV_UI::UI_ReviewPopup*>(popups->FindRegistered(DRUV_UI::UI_ReviewPopup::PopupKey))) review->OnStar(4);
    driver.StepSeconds(0.5);
    if (!shoot("review", language)) rc = 1;
    return rc;
}

// ---------------------------------------------------------------------------------------------
int ShowRunPopups(const std::string& language, const Shoot& shoot) {
    using namespace Game::InGame;
    ScratchPlayer player("screens-run");
    int rc = 0;
    engine::TestDriver driver(1080, 1920);
    DRUV_UI::RegisterUiKitTemplates();
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    // Stands in for what the lobby would hand to a new run. The two hero lists belong together by
    // index: Hero_01 has level 2, Hero_02 and Hero_03 have level 1.
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
    record->HeroSoulLevels = {2, 1, 1};
    // A fixed seed, also given to the path map below, so the shots do not depend on a number drawn
    // anew for each run of the tool.
    record->RunSeed = 20261229;
    record->StartingAbilitySoulCount = 3;
    record->StageStringId = "Stage_01";
    // The one reroll is used up by the reroll click before the run_augment shot, so that picture
    // shows the choice after it.
    record->AugmentRerollCharges = 1;
    // Built before the manager, because the manager is given the soul board runtime that comes out
    // of it. The result is a local that must last to the end of the set, as the runtime is used
    // again for the rest node.
    auto screen = SoulBoard::SoulBoardEditScreenBuilder::BuildEditPhase(record);
    auto* root = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    root->SetSoulBoardRuntime(screen.runtime.get());
    Game::Core::InRunState* run = root->RunState();
    root->ExplorationOffers().BuildAndAssignPathMap(run, record->RunSeed, 10, record->StageStringId);
    engine::GameObject::Create("ExplorationFlowHost")->AddComponent<InGameExplorationFlowHost>();
    driver.StepFrames(3);
    DRUV_table::Locale::DLocalization::ChangeLanguage(language);
    auto* popups = DRUV_UI::PopupManager::Instance();

    // A few waves in: picks made, coins earned, one node marked.
    for (int i = 0; i < 3; ++i) PickNextNode(*run->PathMap);
    // Keeps the run in step with its map: after the picks above, the run's wave is the one the map
    // now waits for.
    run->CurrentWaveIndex = run->PathMap->ActivePickWaveIndex;
    run->MonstersKilledCount = 23;
    // Earned before the shop opens, because the purchase made there is paid from these coins.
    Services::InGameRunCoinService::TryAddToRun(run, 340);

    auto* map = Ingame_CombatExplorationPopup::OpenFromResources();
    driver.StepSeconds(0.6);
    if (map) {
        const auto offer = run->PathMap->GetWave(run->PathMap->ActivePickWaveIndex);
        // Only the first reachable slot is clicked; the break keeps a second click from moving the
        // mark. Unlike PickNextNode this goes through the popup, so the mark appears in the
        // picture. A wave without an offer skips the loop.
        for (int s = 0; offer && s < offer->SlotCount; ++s)
            if (run->PathMap->IsSlotReachable(run->PathMap->ActivePickWaveIndex, s)) {
                map->HandleSlotClicked(run->PathMap->ActivePickWaveIndex, s);
                break;
            }
    }
    driver.StepSeconds(0.6);
    if (!map || !shoot("run_map", language)) rc = 1;
    popups->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    auto* augment = Ingame_SoulSelectPopup::OpenFromResources();
    driver.StepSeconds(0.2);
    // The popup gets 0.2 seconds before the reroll and 0.8 after it, so the shot shows the new
    // choice at rest.
    if (augment) augment->HandleRerollClicked();
    driver.StepSeconds(0.8);
    if (!augment || !shoot("run_augment", language)) rc = 1;
    popups->ClosePopup(Ingame_SoulSelectPopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    auto* shop = Ingame_RunShopPopup::OpenFromResources();
    driver.StepSeconds(0.6);
    if (shop) {
        // Slot 1 is bought and then slot 0 is selected, so one picture shows a slot after a
        // purchase and another one with the selection on it.
        shop->HandleSlotClicked(1);
        shop->HandlePurchaseClicked();
        shop->HandleSlotClicked(0);
    }
    driver.StepSeconds(1.6);  // the purchase toast fades
    if (!shop || !shoot("run_shop", language)) rc = 1;
    popups->ClosePopup(Ingame_RunShopPopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    // A rest with a wounded party.
    Services::RestNodeHealService::EnsurePartyCombatStats(screen.runtime.get());
    // The combat stats are ensured first because the maximum health is read from them. The shares
    // are 0.3, 0.3 + 0.25 = 0.55 and 0.3 + 0.5 = 0.8, so the three heroes show clearly different
    // bars. A missing hero is passed over.
    for (int i = 0; i < 3; ++i)
        if (auto* hero = screen.runtime->GetPartyRuntimeHero(i)) hero->SetCurrentHp(hero->FinalStats().MaxHp * (0.3f + 0.25f * i));
    auto* rest = Ingame_RestNodePopup::OpenFromResources();
    driver.StepSeconds(0.6);
    if (!rest || !shoot("run_rest", language)) rc = 1;
    popups->ClosePopup(Ingame_RestNodePopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    auto* event = Ingame_EventNodePopup::OpenFromResources();
    driver.StepSeconds(0.6);
    if (!event || !shoot("run_event", language)) rc = 1;
    popups->ClosePopup(Ingame_EventNodePopup::PopupResourceKey);
    driver.StepSeconds(0.5);

    // The last wave won.
    run->MonstersKilledCount = 58;
    // The data is taken from the run at this moment, so the kill count has to be set before this
    // call. The flag says whether the run was won; the same run serves both pictures.
    auto* result = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(run, true));
    driver.StepSeconds(5.0);
    if (!result || !shoot("run_result", language)) rc = 1;
    // The popup is closed before the defeat is opened under the same key.
    popups->ClosePopup(InGame_Result_Popup::PopupResourceKey);
    driver.StepSeconds(0.5);
    // A defeat, with its revive offer.
    auto* defeat = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(run, false));
    driver.StepSeconds(5.0);
    if (!defeat || !shoot("run_defeat", language)) rc = 1;
    return rc;
}

// Starts a run from a dev tester instead of the lobby: the tester gets the party, an item, the
// souls and the monsters, its pending record is taken over, and the run scene is loaded from that
// record. The results go into the given struct, which the caller keeps for as long as it uses the
// screen. False means that there was no pending record or that the scene came up without a run
// root; a set cannot go on from either.
bool StartDevRun(DevRun& run, const std::vector<std::string>& monsters, int soulLevel,
                 const std::vector<std::string>& ownedSouls) {
    // The tester must wake before the run screen takes the pending record.
    {
        // The fields are filled while this scope is open and the record is fetched only after it
        // has closed, so the tester has its lists before it makes a record from them.
        engine::World::BuildScope scope;
        run.tester = engine::GameObject::Create("InGamePopupDevTester")->AddComponent<Game::InGame::Popups::InGamePopupDevTester>();
        run.tester->_devHeroPartyStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        // The same level for the three heroes, in the order of the ids above.
        run.tester->_devHeroPartySoulLevels = {soulLevel, soulLevel, soulLevel};
        run.tester->_devEquippedItemStringIds = {"Item_01"};
        run.tester->_devOwnedAbilitySoulStringIds = ownedSouls;
        run.tester->_devBattleMonsterStringIds = monsters;
    }
    // Taking the record also removes it from the relay, so it is kept in the struct and passed on
    // to the scene load by hand.
    run.record = Game::Core::InGameSessionBootstrapRelay::ConsumePending();
    if (!run.record) return false;
    // The developer's scene keeps its tester while the run scene loads as the game loads it.
    engine::DontDestroyOnLoad(run.tester->gameObject());
    run.parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(run.record);
    return run.parts.runRoot.get() != nullptr;
}

// Puts the offered ability souls on the board greedily: for each one it looks for the first hero,
// in socket order, that has a free socket next to it, places the soul there and links it to that
// hero. A soul that finds no such socket stays in the strip. Returns how many were placed, and 0
// without a grid or an offer.
int PlaceOfferedSoulsBesideHeroes(Game::InGame::SoulBoard::SoulBoardRuntime& board) {
    using Game::InGame::SoulBoard::SoulBoardOccupantHelper;
    Game::InGame::SoulBoard::SoulBoardGrid* grid = board.Grid();
    const std::vector<std::string>* offered = board.EditDisplaySoulStringIds();
    if (!grid || !offered) return 0;
    // The pointer leads into the board's own list, which changes with each placement, so the loop
    // must run over a copy.
    const std::vector<std::string> souls = *offered;  // placing changes the display
    int placed = 0;
    for (size_t slot = 0; slot < souls.size(); ++slot) {
        if (!SoulBoardOccupantHelper::IsAbilitySoul(souls[slot])) continue;
        bool done = false;
        // The done flag is part of both loop conditions, so one placement ends the search over
        // sockets as well as over heroes. Without it the same soul would be tried again at the
        // next free socket.
        for (int hero = 0; hero < grid->SocketCount() && !done; ++hero) {
            if (!SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(hero))) continue;
            for (int socket = 0; socket < grid->SocketCount() && !done; ++socket) {
                if (!grid->CanAcceptSoulPlacement(socket) || !grid->AreSocketsAdjacentForLink(socket, hero)) continue;
                // The soul's position goes along with its id, as two offered souls may have the
                // same id. A refused placement only moves on to the next socket.
                if (!board.TryPlaceFromEditDisplay(socket, souls[slot], static_cast<int>(slot))) continue;
                // The link runs from the soul to the hero. This is a toggle, so it may be called
                // only once for a soul just placed; a second call would take the link away again.
                board.TryToggleOutgoingLink(socket, hero);
                done = true;
                ++placed;
            }
        }
    }
    return placed;
}

// Presses the button of one hero or monster slot and leaves it pressed, so that the tooltip is
// open when the caller shoots; the caller has to release it before another press. False means that
// nothing was pressed: no presenter, no such slot, or a slot whose button is not active.
bool HoldUnitTooltip(engine::TestDriver& driver, Game::InGame::Battle::FieldUnitTooltipOverlayPresenter* tooltips, bool hero,
                     int slot) {
    if (!tooltips || slot < 0) return false;
    const auto& buttons = hero ? tooltips->_heroSlotButtons : tooltips->_monsterSlotButtons;
    // A slot past the end of the list gives null instead of reading outside it. Negative numbers
    // were turned away above, before the cast to an unsigned type.
    DRUV_UI::UIButton* button = static_cast<size_t>(slot) < buttons.size() ? buttons[static_cast<size_t>(slot)].get() : nullptr;
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    driver.PointerDown(driver.ScreenCenterOf(button->gameObject()));
    return true;
}

// Plays two dev battles and then a wave end, each in a fresh world with its own save. The first
// battle also carries the board, tooltip and settings shots; the second adds only the boss. A run
// that does not start ends the set at once with 1, while other failures are remembered and the
// shots go on.
int ShowBoardAndBattles(const std::string& language, const Shoot& shoot) {
    int rc = 0;
    const struct {
        const char* screen;
        std::vector<std::string> monsters;
    } battles[] = {{"battle_five", {"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_05"}},
                   {"battle_boss", {"Boss_01", "Mon_02", "Mon_03"}}};
    bool first = true;
    for (const auto& battle : battles) {
        // Made anew for each battle. The name is the same in both rounds, which works because the
        // first one has been destroyed by the end of its round and the constructor empties the
        // folder.
        ScratchPlayer player("screens-battle");
        Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);  // the tutorial is shot over the lobby
        engine::TestDriver driver(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();  // the in-run settings, as the game registers them
        DevRun run;
        // The first run owns nine souls: the strip under the board holds them all.
        const std::vector<std::string> owned = first ? std::vector<std::string>{"Soul_01", "Soul_02", "Soul_03", "Soul_04", "Soul_05",
                                                                                "Soul_06", "Soul_07", "Soul_08", "Soul_09"}
                                                     : std::vector<std::string>{"Soul_01"};
        if (!StartDevRun(run, battle.monsters, 5, owned)) return 1;
        driver.StepFrames(4);
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver.StepFrames(2);
        // Taken before any soul is placed, because placing takes souls out of the strip this
        // picture is about.
        if (first && !shoot("board_souls", language)) rc = 1;
        // Done in both rounds, as the second battle needs linked souls too, although its board is
        // not shot.
        if (run.parts.board.runtime) PlaceOfferedSoulsBesideHeroes(*run.parts.board.runtime);
        driver.StepFrames(2);
        if (first) {
            // Cleared only here, after the owned souls and the board_souls shot above have asked
            // for it, and before a later failure can skip ahead to the next round.
            first = false;
            if (!shoot("board", language)) rc = 1;
            // Slot 0 is the first hero; the press stays down over the shot and is released after
            // it.
            if (!HoldUnitTooltip(driver, run.parts.fieldTooltips.get(), true, 0)) rc = 1;
            driver.StepFrames(2);
            if (!shoot("board_hero_tooltip", language)) rc = 1;
            driver.PointerUp(driver.ScreenCenterOf(run.parts.fieldTooltips->_heroSlotButtons[0]->gameObject()));
            driver.StepFrames(2);
            // A press on the placed soul nearest the top of the board opens its tooltip.
            const std::optional<engine::Vector2> held = HoldHighestPlacedSoul(driver, run.parts.board);
            if (!held || !shoot("board_soul_tooltip", language)) rc = 1;
            // Without a placed soul nothing was pressed, so there is nothing to release.
            if (held) driver.PointerUp(*held);
            driver.StepFrames(2);
            // A press on the first equipped item opens its tooltip.
            Game::InGame::Items::UI::InGameEquippedItemBarView* items = run.parts.itemBar.get();
            // The tests go from the bar to its first slot to the item in it, and stop at the first
            // one that fails. An empty slot has no item id, and a press on it would give no
            // tooltip to shoot.
            if (!items || items->Slots().empty() || !items->Slots()[0] || !items->Slots()[0]->ItemStringId()) {
                std::cerr << "screens: no equipped item to hold\n";
                rc = 1;
            } else {
                const engine::Vector2 at = driver.ScreenCenterOf(items->Slots()[0]->gameObject());
                driver.PointerDown(at);
                // Held for 20 frames before the shot, as for a placed soul; the unit and lock
                // tooltips are shot after 2.
                driver.StepFrames(20);
                if (!shoot("board_item_tooltip", language)) rc = 1;
                driver.PointerUp(at);
                driver.StepFrames(2);
            }
            // Holding the board lock says what it keeps, off and (after the tap) on.
            if (DRUV_UI::UIButton* lock = run.parts.board.lockButton.get()) {
                const engine::Vector2 at = driver.ScreenCenterOf(lock->gameObject());
                // The first round shoots the lock while it is off, and its release counts as the
                // tap that turns it on, so the second round finds it on. The order of the two
                // names must therefore stay as it is.
                for (const char* screen : {"board_lock_tooltip", "board_lock_on_tooltip"}) {
                    driver.PointerDown(at);
                    driver.StepFrames(2);
                    if (!shoot(screen, language)) rc = 1;
                    driver.PointerUp(at);
                    driver.StepFrames(2);
                }
            } else {
                rc = 1;
            }
            if (run.parts.commonUi) run.parts.commonUi->OpenSettingPopup();
            driver.StepSeconds(0.6);
            // Opening returns nothing, so the manager is asked. The shot is taken in either case,
            // to show what was there instead.
            if (!DRUV_UI::PopupManager::Instance()->IsPopupOpen(DRUV_UI::IInGameSettingPopup::PopupKey)) {
                std::cerr << "screens: the in-run settings did not open\n";
                rc = 1;
            }
            if (!shoot("run_settings", language)) rc = 1;
            // Open settings would lie over the Battle button and take the press that comes next.
            DRUV_UI::PopupManager::Instance()->CloseAllPopups();
            driver.StepSeconds(0.6);
        }
        // A press through the driver and not a call of the handler, so it can fail. In that case
        // the two shots of this battle are left out and the loop goes on with the next one.
        if (!driver.Click(run.parts.battleButton->gameObject())) {
            std::cerr << "screens: the Battle button could not be pressed\n";
            rc = 1;
            continue;
        }
        // Lets the fight run for 240 frames, so the picture shows it under way and not its first
        // moment.
        driver.StepFrames(240);
        if (!shoot(battle.screen, language)) rc = 1;
        bool held = false;
        // The longest monster list above has five entries, so slots 0 to 4 are tried. A slot whose
        // button is not active is skipped, and the first press that works ends the loop.
        for (int slot = 0; slot < 5 && !held; ++slot) held = HoldUnitTooltip(driver, run.parts.fieldTooltips.get(), false, slot);
        driver.StepFrames(2);
        // The name is made from the battle's, for example battle_five_tooltip. It is shot only
        // when a monster could be held.
        if (!held || !shoot(std::string(battle.screen) + "_tooltip", language)) rc = 1;
    }
    // A wave end that drew the board anew: the next Edit phase says so over the board, and
    // shows the hero who fell in that wave down.
    {
        ScratchPlayer player("screens-battle");
        Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
        engine::TestDriver driver(1080, 1920);
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        DRUV_UI::RegisterUiKitTemplates();
        DevRun run;
        // Two plain monsters are enough here: no fight is played, the phases are only changed by
        // hand.
        if (!StartDevRun(run, {"Mon_01", "Mon_02"}, 5, {"Soul_01", "Soul_02", "Soul_03"})) return 1;
        driver.StepFrames(4);
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver.StepFrames(2);
        Game::InGame::SoulBoard::SoulBoardRuntime* board = run.parts.board.runtime.get();
        Game::InGame::InGamePhaseController* phase = run.parts.board.phaseController.get();
        // The board goes through the Battle phase and back to Edit through the controller, because
        // the message and the fallen hero are shown on entering Edit after a wave.
        if (!board || !phase || !phase->TryEnterPhase(Game::InGame::InGamePhase::Battle)) return 1;
        // The first hero fell in that wave: its socket shows it down.
        if (Game::InGame::Hero::RuntimeHero* fallen = board->GetPartyRuntimeHero(0)) fallen->SetCurrentHp(0.0f);
        // Comes after the hero's health is set to 0 and before the return to Edit, so that the
        // wave end and the new Edit phase both find the hero down.
        board->ApplyWaveEndBoardRecallAndShuffle(Game::InGame::SoulBoard::SoulBoardWaveEndContext(1, 7));
        if (!phase->TryEnterPhase(Game::InGame::InGamePhase::Edit)) return 1;
        driver.StepFrames(3);
        if (!shoot("board_redrawn", language)) rc = 1;
    }
    return rc;
}

// ---------------------------------------------------------------------------------------------
int ShowOnlinePopups(const std::vector<std::string>& languages, const Shoot& shoot) {
    using Tavek_Data::GameDatabaseHelper;
    // One player, one sign-in and one popup stage serve all the languages; the loops below only
    // change the language and open the popups again.
    ScratchPlayer player("screens-online");
    int rc = 0;
    engine::TestDriver driver(1080, 1920);
    DRUV_UI::RegisterUiKitTemplates();
    Game::Online::OnlineTemplates::Register();
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    DRUV_UI::PopupManager* popups = BuildPopupStage();
    std::shared_ptr<engine::cloud::EmbeddedCloud> embedded;
    const std::string uid = SignInToEmbeddedCloud(driver, player.folder(), embedded);
    // Only a missing cloud ends the set. An empty uid lets it go on, and the player's own ranking
    // row is then left out.
    if (!embedded) return 1;

    // The mailbox with the shipped welcome mail.
    auto* mail = Game::Mail::MailManager::EnsureInstance();
    auto init = mail->InitializeAsync();
    // The mails have to be loaded before the loop, which reads the first one for its title.
    Await(driver, init);
    for (const std::string& language : languages) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        mail->OpenMailbox();
        auto* box = engine::World::FindFirstObjectByType<Game::Mail::MailboxPopup>();
        const std::string title = mail->GetMails().empty() ? "" : mail->GetMails()[0].GetLocalizedTitle(language);
        // Right after a language change the old texts may still be on the screen. The wait
        // therefore asks for two things: the first slot holds the first mail, and the text drawn
        // on the screen is that mail's title in the new language.
        StepUntil(driver, [&] {
            return box && !box->ActiveSlots().empty() && box->ActiveSlots()[0]->Mail().GetLocalizedTitle(language) == title &&
                   driver.ReadText("Text_Title") == title;
        });
        driver.StepSeconds(1.0);
        if (!shoot("mailbox", language)) rc = 1;
        // An empty mailbox has no detail to open, so that shot is left out.
        if (!mail->GetMails().empty()) {
            mail->OpenMailDetail(&mail->GetMails()[0], false);
            driver.StepSeconds(1.0);
            if (!shoot("maildetail", language)) rc = 1;
            // The detail is closed first, as it lies over the mailbox it was opened from.
            popups->ClosePopup(Game::Mail::MailManager::DetailName);
            driver.StepSeconds(0.5);
        }
        popups->ClosePopup(Game::Mail::MailManager::MailboxName);
        driver.StepSeconds(0.5);
        // The title's two check popups.
        auto* network = popups->OpenPopup<Game::Network::NetworkCheckPopup>("UI_Title_Network", Game::Online::OnlineTemplates::NetworkPopupPath);
        if (network) network->Show(nullptr, nullptr);
        driver.StepSeconds(1.0);
        if (!shoot("network", language)) rc = 1;
        popups->ClosePopup("UI_Title_Network");
        auto* update = popups->OpenPopup<VersionCheck::Manager::VersionCheckPopup>("UI_Title_Update", Game::Online::OnlineTemplates::UpdatePopupPath);
        if (update) update->Show(nullptr);
        driver.StepSeconds(1.0);
        if (!shoot("update", language)) rc = 1;
        popups->ClosePopup("UI_Title_Update");
        driver.StepSeconds(0.5);
    }

    // The ranking with a few players and the player's own row.
    auto admin = embedded->OperatorDatabase();
    // Seven invented players, listed by falling clears. The signed-in player gets 120 further
    // down, which is fewer than 142 and more than 96, so by clears that row is the sixth of eight.
    const struct {
        const char* id;
        const char* nickname;
        const char* icon;
        int clears;
    } players[] = {{"p1", "Aldric", "Hero_03", 412}, {"p2", "Mirae", "Hero_02", 388}, {"p3", "Tomasz", "Hero_05", 251},
                   {"p4", "Yuki", "Hero_04", 197},   {"p5", "Sol", "Hero_06", 142},     {"p6", "Kenji", "Hero_01", 96},
                   {"p7", "Ines", "Hero_07", 71}};
    for (const auto& p : players) {
        // These documents belong to other users than the signed-in guest, so they are written
        // through the operator's database.
        auto put = admin->Set("users", p.id, {{"Nickname", p.nickname}, {"ProfileIcon", p.icon}, {"TotalClearCount", p.clears}});
        Await(driver, put);
    }
    if (!uid.empty()) {
        // The name and the icon go both into the local save and into the cloud document, so the
        // player looks the same wherever a popup reads them from.
        GameDatabaseHelper::SetNickname("Varn");
        GameDatabaseHelper::SetProfileIcon("Hero_02");
        // A merge and not a set as for the invented players, because the sign-in may already have
        // written other fields into this user's document.
        auto me = admin->Merge("users", uid, {{"Nickname", "Varn"}, {"ProfileIcon", "Hero_02"}, {"TotalClearCount", 120}});
        Await(driver, me);
    }
    for (const std::string& language : languages) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        auto* ranking = popups->OpenPopup<DRUV::Ranking::Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
        // Eight rows are the seven players above and the player's own. The list fills from the
        // cloud some frames after the popup opens, and a shot before that would show it empty or
        // in part.
        StepUntil(driver, [&] { return ranking && ranking->Items().size() == 8; });
        driver.StepSeconds(1.0);
        if (!shoot("ranking", language)) rc = 1;
        popups->ClosePopup("UI_Ranking");
        driver.StepSeconds(0.5);
    }

    // The profile.
    DRUV::Profile::UserProfileManager::EnsureInstance();
    GameDatabaseHelper::SetUserLevel(7);
    // Comes after the level, because the experience needed depends on it. Half of that amount
    // leaves the bar about half full and cannot raise the level.
    GameDatabaseHelper::AddExp(GameDatabaseHelper::GetRequiredExpForNextLevel() / 2);
    // 18000 + 1020 + 42 = 19062 seconds, which is 5 hours, 17 minutes and 42 seconds, so none of
    // the three parts is zero.
    GameDatabaseHelper::AddPlayTime(5 * 3600 + 17 * 60 + 42);
    for (int i = 0; i < 23; ++i) GameDatabaseHelper::IncrementPlayCount();
    for (const std::string& language : languages) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        auto* profile = popups->OpenPopup<DRUV::Profile::UserProfileUI>("UI_Profile", Game::Online::OnlineTemplates::ProfilePath);
        driver.StepSeconds(1.0);
        // Fills the popup again from the save once it has been open for a second, so the shot
        // shows the values set above.
        if (profile) profile->UpdateUI();
        driver.StepSeconds(0.2);
        if (!shoot("profile", language)) rc = 1;
        if (profile) profile->OpenNicknamePopup();
        driver.StepSeconds(1.0);
        if (!shoot("nickname", language)) rc = 1;
        // Closed before the icon popup opens, so that the two do not lie over each other; the
        // profile under them stays open for both.
        popups->ClosePopup("UI_Profile_Nickname");
        driver.StepSeconds(0.5);
        if (profile) profile->OpenProfileIconPopup();
        driver.StepSeconds(1.0);
        if (!shoot("profileicon", language)) rc = 1;
        popups->ClosePopup("UI_Profile_Icon");
        popups->ClosePopup("UI_Profile");
        driver.StepSeconds(0.5);
    }
    return rc;
}

// ---------------------------------------------------------------------------------------------
int ShowAccountPopups(const std::vector<std::string>& languages, int width, int height, const Shoot& shoot) {
    using namespace Game::Account;
    ScratchPlayer player("screens-account");
    int rc = 0;
    {
        // The size comes from the caller here, so the same popups can be shot on screens of other
        // proportions. The driver has a block of its own so that it is gone before the login
        // services are reset below.
        engine::TestDriver driver(width, height);
        DRUV_UI::RegisterUiKitTemplates();
        AccountPopupTemplates::Register();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.16f, 0.19f, 0.26f, 1.0f};
        engine::UiFactory::CreateEventSystem();
        engine::Canvas* main = engine::UiFactory::CreateCanvas("Canvas", 0);
        auto* popups = engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        // Only the default canvas is set; this stage has no front canvas.
        popups->_defaultCanvas = main->gameObject();
        DRUV_Login::Runtime::Core::LoginBootstrap::Initialize();
        driver.StepSeconds(1.0);

        // Gives a popup 0.6 seconds to settle before its shot. The result is captured by
        // reference, so a failed shot is not lost between the languages.
        auto show = [&](const std::string& name, const std::string& lang) {
            driver.StepSeconds(0.6);
            if (!shoot(name, lang)) rc = 1;
        };
        for (const std::string& lang : languages) {
            DRUV_table::Locale::DLocalization::ChangeLanguage(lang);
            auto* link = popups->OpenPopup<Account_LinkPopup>(Account_LinkPopup::PopupName, "Prefabs/01_UI/Popup/UI_Account_Link");
            // The popup chooses its panels by the platform in the save. Writing the platform and
            // refreshing the open popup shows both states without a real sign-up. Each language
            // has to start from guest again, because the round before left the linked platform
            // behind.
            if (auto db = Tavek_Data::GameDatabaseHelper::Load()) db->User.Platform = "guest";
            if (link) link->UpdatePanelVisibility();
            show("account_link_guest", lang);
            if (auto db = Tavek_Data::GameDatabaseHelper::Load()) db->User.Platform = "emailpassword";
            if (link) link->UpdatePanelVisibility();
            show("account_link_linked", lang);
            // Only brings up the notice that asks first; the notice is closed below without an
            // answer, so no account is deleted.
            if (link) link->OnDeleteAccountButtonClicked();
            show("account_notice", lang);
            popups->ClosePopup(Account_Notice::PopupName);
            popups->ClosePopup(Account_LinkPopup::PopupName);
            driver.StepSeconds(0.4);

            auto* login = popups->OpenPopup<Account_EmailLogInPopup>(Account_EmailLogInPopup::PopupName, "Prefabs/01_UI/Popup/UI_Account_EmailLogIn");
            if (login) {
                // A filled address beside an empty password shows a text and a placeholder in one
                // picture.
                login->_emailInputField->SetText("player@example.com");
                login->_passwordInputField->SetText("");
            }
            show("account_email_login", lang);
            popups->ClosePopup(Account_EmailLogInPopup::PopupName);
            auto* create = popups->OpenPopup<Account_EmailCreatePopup>(Account_EmailCreatePopup::PopupName, "Prefabs/01_UI/Popup/UI_Account_EmailCreate");
            if (create) {
                create->_emailInputField->SetText("player@example.com");
                create->_passwordInputField->SetText("abc123");
                // One character shorter than the password above, so the two do not match; nothing
                // is submitted.
                create->_confirmPasswordInputField->SetText("abc12");
            }
            show("account_email_create", lang);
            // Above the log-in popup, as a sign-in that would lose a guest's unsaved progress asks.
            if (auto* notice = popups->OpenPopup<Game::Account::Account_SwitchNotice>(
                    Game::Account::Account_SwitchNotice::PopupName, "Prefabs/01_UI/Popup/UI_Account_SwitchNotice"))
                notice->Ask([](bool) {});
            show("account_switch_notice", lang);
            // The notice is closed before the popup under it, and both are gone before the next
            // language opens its own.
            popups->ClosePopup(Game::Account::Account_SwitchNotice::PopupName);
            popups->ClosePopup(Account_EmailCreatePopup::PopupName);
            driver.StepSeconds(0.4);
        }
        // The world is emptied while the driver still lives, and the login services are reset only
        // afterwards, when no object is left that could use them. The ScratchPlayer resets the
        // world once more at the end, then on an empty one.
        engine::World::Reset();
    }
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    return rc;
}

}  // namespace tools::screens
