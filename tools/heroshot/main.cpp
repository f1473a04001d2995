// heroshot: renders the hero roster, a hero's detail and the relic collection over a sample player to
// PNG files.
//   heroshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/outgame/OutGameHeroDetailPopup.h"
#include "game/outgame/OutGameHeroMainPopup.h"
#include "game/outgame/OutGameHeroTemplates.h"
#include "game/outgame/OutGameRelicMainPopup.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"

using namespace engine;
namespace fs = std::filesystem;
using Game::OutGame::Popups::OutGameHeroDetailPopup;
using Game::OutGame::Popups::OutGameHeroMainPopup;
using Game::OutGame::Popups::OutGameRelicMainPopup;
using Tavek_Data::GameDatabaseHelper;

namespace {

void Usage(std::ostream& out) { out << "usage: heroshot [--lang CODE] [--hero HERO_ID] [--out FOLDER]\n"; }

}  // namespace

// Exit codes: 0 for help or when all three shots were written, 1 when a popup failed to open or a
// file failed to save, 2 for bad arguments.
int main(int argc, char** argv) {
    std::string language = "EN", hero = "Hero_02";
    fs::path out = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        // The i + 1 < argc test keeps argv[++i] in range. An option given last without its value,
        // as in "heroshot --lang", fails it and ends below as an unknown option with code 2. When
        // an option is repeated, the last value wins.
        if ((arg == "--lang" || arg == "--hero" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--lang") language = value;
            else if (arg == "--hero") hero = value;
            else out = value;
            continue;
        }
        std::cerr << "heroshot: unknown option " << arg << "\n";
        Usage(std::cerr);
        return 2;
    }
    fs::create_directories(out);
    // A throw-away player so the shots never touch a real save.
    const fs::path data = fs::temp_directory_path() / ("varnholt-heroshot-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids get reused, so a folder left by an earlier
    // run is cleared first.
    fs::remove_all(data);
    // The data folder has to be set before the save system starts, or the sample player would not
    // be tied to the temporary folder.
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    {
        // The driver lives in its own block so that it is destroyed before World::Reset and before
        // the data folder is removed.
        TestDriver driver(1080, 1920);
        // Both template sets are registered before the first OpenPopup below.
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterHeroScreenTemplates();
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color{0.16f, 0.19f, 0.26f, 1.0f};
        UiFactory::CreateEventSystem();
        Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
        Canvas* front = UiFactory::CreateCanvas("Canvas_Front", 100);
        auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        // The popup manager is built in code here, so its two canvases are assigned by hand before
        // any popup opens. The front one sorts at 100, over the default one at 0.
        popups->_defaultCanvas = main->gameObject();
        popups->_frontCanvas = front->gameObject();

        // A player a few runs in: the starters raised, one hero bought, shards toward the next levels.
        GameDatabaseHelper::SetCoin(48200);
        // The results of the Try calls are ignored: a refused raise or purchase changes what the
        // pictures show, not the exit code.
        for (const char* id : {"Hero_01", "Hero_02", "Hero_03"}) GameDatabaseHelper::AddHeroOwnedShards(id, 400);
        for (int i = 0; i < 3; ++i) GameDatabaseHelper::TryAdvanceHeroSoulLevel("Hero_02");
        GameDatabaseHelper::TryAdvanceHeroSoulLevel("Hero_01");
        GameDatabaseHelper::TryUnlockHeroWithCoin("Hero_04");
        // Added after the raises, so these 7 shards come on top of whatever the raises left.
        GameDatabaseHelper::AddHeroOwnedShards("Hero_02", 7);
        GameDatabaseHelper::SetOutGamePartyHero(2, "", 0);

        // The path pattern belongs to the detail popup but serves all three popups; only the key
        // filled into it differs.
        auto* roster = popups->OpenPopup<OutGameHeroMainPopup>(
            OutGameHeroMainPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameHeroMainPopup::PopupResourceKey));
        // Simulated time has to pass between opening and capturing, so that the popup can build
        // and animate in.
        driver.StepSeconds(1.0);
        // A null popup skips the capture. A failure only sets rc, so the remaining shots are still
        // taken.
        if (!roster || !SaveScreenshot((out / ("hero_roster_" + language + ".png")).string())) rc = 1;
        if (roster) popups->ClosePopup(OutGameHeroMainPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        // The hero is handed over through a static field, so it must be set before OpenPopup,
        // whose arguments carry no hero.
        OutGameHeroDetailPopup::PendingHeroStringId = hero;
        auto* detail = popups->OpenPopup<OutGameHeroDetailPopup>(
            OutGameHeroDetailPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameHeroDetailPopup::PopupResourceKey));
        driver.StepSeconds(2.0);
        if (!detail || !SaveScreenshot((out / ("hero_detail_" + language + ".png")).string())) rc = 1;
        if (detail) popups->ClosePopup(OutGameHeroDetailPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        // Two relics owned, shards toward the next tiers, the first one selected.
        for (const char* id : {"Relic_01", "Relic_03"}) {
            GameDatabaseHelper::AddRelicOwnedShards(id, 60);
            GameDatabaseHelper::TryPurchaseRelicFirstTier(id);
        }
        // Relic_01 goes one step past its first tier while Relic_03 stays there; Relic_02 gets 3
        // shards but no purchase, so the shot mixes different states.
        GameDatabaseHelper::TryUpgradeRelicToNextTier("Relic_01");
        GameDatabaseHelper::AddRelicOwnedShards("Relic_02", 3);
        auto* relics = popups->OpenPopup<OutGameRelicMainPopup>(
            OutGameRelicMainPopup::PopupResourceKey,
            DRUV_Data::CommonPreset::Format(OutGameHeroDetailPopup::PopupPathPattern, OutGameRelicMainPopup::PopupResourceKey));
        driver.StepSeconds(0.5);
        // The step before gives the table time to fill its rows, the step after lets the selection
        // animation play.
        if (relics) relics->OnRelicTableRowClickedForSelectAnimation("Relic_01");
        driver.StepSeconds(1.0);
        if (!relics || !SaveScreenshot((out / ("relic_collection_" + language + ".png")).string())) rc = 1;
    }
    World::Reset();
    std::error_code ec;
    // The error_code overload does not throw on a file system error, so a failed clean-up leaves
    // the exit code as it is.
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote " : "failed to write ") << "hero_roster_" << language << ".png, hero_detail_" << language
              << ".png and relic_collection_" << language << ".png in " << out.string() << "\n";
    return rc;
}
