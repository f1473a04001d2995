// lobbyshot: loads the lobby scene over a sample player and renders the lobby, the hero roster, a
// hero's detail, the relic collection, the missions, the shop, the stamina offers, the settings,
// the language list, the tutorial and the review prompt to PNG files.
//   lobbyshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/StaminaPurchasePopup.h"
#include "game/outgame/mission/MissionManager.h"
#include "game/outgame/mission/MissionPopup.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/outgame/settings/Setting_DefaultPopup.h"
#include "game/outgame/shop/OutGameShopMainPopup.h"
#include "game/outgame/shop/ShopSlot.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"

using namespace engine;
namespace fs = std::filesystem;
using Game::OutGame::OutGame_CommonUIManager;
using Game::OutGame::Popups::OutGameHeroDetailPopup;
using Game::OutGame::Popups::OutGameRelicMainPopup;
using Game::OutGame::Popups::OutGameShopMainPopup;
using Tavek_Data::GameDatabaseHelper;

namespace {

void Usage(std::ostream& out) { out << "usage: lobbyshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]\n"; }

bool Shot(const fs::path& out, const std::string& name, const std::string& language) {
    return SaveScreenshot((out / (name + "_" + language + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "EN", hero = "Hero_02";
    fs::path out = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if ((arg == "--lang" || arg == "--hero" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--lang") language = value;
            else if (arg == "--hero") hero = value;
            else out = value;
            continue;
        }
        std::cerr << "lobbyshot: unknown option " << arg << "\n";
        Usage(std::cerr);
        return 2;
    }
    fs::create_directories(out);
    // A throw-away player so the shots never touch a real save.
    const fs::path data = fs::temp_directory_path() / ("varnholt-lobbyshot-" + std::to_string(::getpid()));
    fs::remove_all(data);
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    {
        TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        Game::OutGame::RegisterLobbyScene();
        Game::Mission::MissionManager::AutoCreate();
        // The review prompt is shot on its own at the end.
        GameDatabaseHelper::SetHasReviewed(true);
        SceneManager::LoadScene(Game::OutGame::LobbySceneName);
        driver.StepFrames(2);
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);

        // A player a few runs in: the starters raised, one hero bought, shards toward the next levels.
        GameDatabaseHelper::SetCoin(48200);
        for (const char* id : {"Hero_01", "Hero_02", "Hero_03"}) GameDatabaseHelper::AddHeroOwnedShards(id, 400);
        for (int i = 0; i < 3; ++i) GameDatabaseHelper::TryAdvanceHeroSoulLevel("Hero_02");
        GameDatabaseHelper::TryAdvanceHeroSoulLevel("Hero_01");
        GameDatabaseHelper::TryUnlockHeroWithCoin("Hero_04");
        GameDatabaseHelper::AddHeroOwnedShards("Hero_02", 7);
        for (const char* id : {"Relic_01", "Relic_03"}) {
            GameDatabaseHelper::AddRelicOwnedShards(id, 60);
            GameDatabaseHelper::TryPurchaseRelicFirstTier(id);
        }
        GameDatabaseHelper::TryUpgradeRelicToNextTier("Relic_01");
        GameDatabaseHelper::AddRelicOwnedShards("Relic_02", 3);

        auto* shell = World::FindFirstObjectByType<OutGame_CommonUIManager>();
        auto* popups = DRUV_UI::PopupManager::Instance();
        if (!shell || !popups) {
            std::cerr << "lobbyshot: the lobby scene has no shell or popup manager\n";
            return 1;
        }
        shell->RefreshCommonPartyHeroSlots();
        driver.StepSeconds(1.0);
        if (!Shot(out, "lobby", language)) rc = 1;

        shell->OpenHeroMainPopup();
        driver.StepSeconds(1.0);
        if (!Shot(out, "hero_roster", language)) rc = 1;
        shell->OpenRelicMainPopup();  // closes the roster first
        driver.StepSeconds(1.0);
        if (auto* relics = dynamic_cast<OutGameRelicMainPopup*>(popups->FindRegistered(OutGameRelicMainPopup::PopupResourceKey)))
            relics->OnRelicTableRowClickedForSelectAnimation("Relic_01");
        driver.StepSeconds(1.0);
        if (!Shot(out, "relic_collection", language)) rc = 1;
        popups->ClosePopup(OutGameRelicMainPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        OutGameHeroDetailPopup::PendingHeroStringId = hero;
        auto* detail = popups->OpenPopup<OutGameHeroDetailPopup>(
            OutGameHeroDetailPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameHeroDetailPopup::PopupResourceKey));
        driver.StepSeconds(2.0);
        if (!detail || !Shot(out, "hero_detail", language)) rc = 1;
        popups->ClosePopup(OutGameHeroDetailPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        shell->OpenMissionPopup();
        driver.StepSeconds(1.0);
        if (!Shot(out, "missions", language)) rc = 1;
        popups->ClosePopup(Game::Mission::MissionPopup::PopupKey);
        driver.StepSeconds(0.5);

        // The shop after the day's free coins were taken, and the stamina offers.
        GameDatabaseHelper::AddGem(120);
        shell->OpenShopMainPopup();
        driver.StepSeconds(1.0);
        if (auto* shop = dynamic_cast<OutGameShopMainPopup*>(popups->FindRegistered(OutGameShopMainPopup::PopupResourceKey));
            shop && !shop->_coinPurchaseSlots.empty() && shop->_coinPurchaseSlots[0]) {
            shop->_coinPurchaseSlots[0]->OnPurchaseButtonClicked();
            driver.StepSeconds(0.5);
            popups->ClosePopup(DRUV_UI::Reward_Popup::PopupName);
        }
        driver.StepSeconds(1.0);
        if (!Shot(out, "shop", language)) rc = 1;
        popups->ClosePopup(OutGameShopMainPopup::PopupResourceKey);
        driver.StepSeconds(0.5);
        popups->OpenPopup<Game::OutGame::StaminaPurchasePopup>(
            Game::OutGame::StaminaPurchasePopup::PopupKey,
            DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Game::OutGame::StaminaPurchasePopup::PopupKey));
        driver.StepSeconds(1.0);
        if (!Shot(out, "stamina_offers", language)) rc = 1;
        popups->ClosePopup(Game::OutGame::StaminaPurchasePopup::PopupKey);
        driver.StepSeconds(0.5);

        // The settings with the music off, then the language list over them.
        shell->OpenSettingPopup();
        driver.StepSeconds(0.5);
        if (auto* settings = dynamic_cast<Game::OutGame::Setting_DefaultPopup*>(popups->FindRegistered(Game::OutGame::Setting_DefaultPopup::PopupKey)))
            settings->OnBgmToggle();
        driver.StepSeconds(0.5);
        if (!Shot(out, "settings", language)) rc = 1;
        if (auto* settings = dynamic_cast<Game::OutGame::Setting_DefaultPopup*>(popups->FindRegistered(Game::OutGame::Setting_DefaultPopup::PopupKey))) {
            settings->OnBgmToggle();
            settings->OnLanguageSetting();
        }
        driver.StepSeconds(1.0);
        if (!Shot(out, "language", language)) rc = 1;
        popups->ClosePopup(Game::OutGame::Setting_DefaultPopup::LanguagePopupKey);
        popups->ClosePopup(Game::OutGame::Setting_DefaultPopup::PopupKey);
        driver.StepSeconds(0.5);

        if (auto* tutorial = popups->OpenPopup<DRUV_UI::UI_TutorialPopup>(
                DRUV_UI::UI_TutorialPopup::PopupKey,
                DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::UI_TutorialPopup::TemplateName))) {
            tutorial->OnNextClicked();
            driver.StepSeconds(1.0);
            if (!Shot(out, "tutorial", language)) rc = 1;
            popups->ClosePopup(DRUV_UI::UI_TutorialPopup::PopupKey);
            driver.StepSeconds(0.5);
        }
        GameDatabaseHelper::SetHasReviewed(false);
        World::FindFirstObjectByType<Game::OutGame::OutGameReviewEntry>()->TryOpenReviewPopupOnEnter();
        driver.StepSeconds(0.5);
        if (auto* review = dynamic_cast<DRUV_UI::UI_ReviewPopup*>(popups->FindRegistered(DRUV_UI::UI_ReviewPopup::PopupKey))) review->OnStar(4);
        driver.StepSeconds(0.5);
        if (!Shot(out, "review", language)) rc = 1;
    }
    World::Reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote " : "failed to write ") << "lobby, hero_roster, relic_collection, hero_detail, missions, shop, stamina_offers, settings, language, tutorial and review shots ("
              << language << ") in " << out.string() << "\n";
    return rc;
}
