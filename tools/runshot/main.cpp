// runshot: starts a run's board screen from a sample hand-over record and renders the run's
// popups to PNG files: the exploration map a few waves in, an augment offer, the run shop and
// the result after a victory.
//   runshot [--lang CODE] [--out FOLDER]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InRunState.h"
#include "game/player/SaveSystem.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/run/RestNodeHealService.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"

using namespace engine;
namespace fs = std::filesystem;
using namespace Game::InGame;

namespace {

void Usage(std::ostream& out) { out << "usage: runshot [--lang CODE] [--out FOLDER]\n"; }

bool Shot(const fs::path& out, const std::string& name, const std::string& language) {
    return SaveScreenshot((out / (name + "_" + language + ".png")).string());
}

// Commits the first reachable node of the active wave.
void PickNext(Game::Core::ExplorationPathMap& map) {
    const int wave = map.ActivePickWaveIndex;
    const auto offer = map.GetWave(wave);
    for (int s = 0; offer && s < offer->SlotCount; ++s) {
        Game::Core::ExplorationNodeType type;
        if (map.IsSlotReachable(wave, s) && map.TryCommitPick(wave, s, type)) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "EN";
    fs::path out = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if ((arg == "--lang" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--lang") language = value;
            else out = value;
            continue;
        }
        std::cerr << "runshot: unknown option " << arg << "\n";
        Usage(std::cerr);
        return 2;
    }
    fs::create_directories(out);
    const fs::path data = fs::temp_directory_path() / ("varnholt-runshot-" + std::to_string(::getpid()));
    fs::remove_all(data);
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    {
        TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->HeroSoulLevels = {2, 1, 1};
        record->RunSeed = 20261229;
        record->StartingAbilitySoulCount = 3;
        record->StageStringId = "Stage_01";
        record->AugmentRerollCharges = 1;
        auto screen = SoulBoard::SoulBoardEditScreenBuilder::BuildEditPhase(record);
        auto* root = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        root->SetSoulBoardRuntime(screen.runtime.get());
        Game::Core::InRunState* run = root->RunState();
        root->ExplorationOffers().BuildAndAssignPathMap(run, record->RunSeed, 10, record->StageStringId);
        GameObject::Create("ExplorationFlowHost")->AddComponent<InGameExplorationFlowHost>();
        driver.StepFrames(3);
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);

        // A few waves in: picks made, coins earned, one node marked.
        for (int i = 0; i < 3; ++i) PickNext(*run->PathMap);
        run->CurrentWaveIndex = run->PathMap->ActivePickWaveIndex;
        run->MonstersKilledCount = 23;
        Services::InGameRunCoinService::TryAddToRun(run, 340);

        auto* map = Ingame_CombatExplorationPopup::OpenFromResources();
        driver.StepSeconds(0.6);
        if (map) {
            const auto offer = run->PathMap->GetWave(run->PathMap->ActivePickWaveIndex);
            for (int s = 0; offer && s < offer->SlotCount; ++s)
                if (run->PathMap->IsSlotReachable(run->PathMap->ActivePickWaveIndex, s)) {
                    map->HandleSlotClicked(run->PathMap->ActivePickWaveIndex, s);
                    break;
                }
        }
        driver.StepSeconds(0.6);
        if (!map || !Shot(out, "run_map", language)) rc = 1;
        DRUV_UI::PopupManager::Instance()->ClosePopup(Ingame_CombatExplorationPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        auto* augment = Ingame_SoulSelectPopup::OpenFromResources();
        driver.StepSeconds(0.2);
        if (augment) augment->HandleRerollClicked();
        driver.StepSeconds(0.8);
        if (!augment || !Shot(out, "run_augment", language)) rc = 1;
        DRUV_UI::PopupManager::Instance()->ClosePopup(Ingame_SoulSelectPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        auto* shop = Ingame_RunShopPopup::OpenFromResources();
        driver.StepSeconds(0.6);
        if (shop) {
            shop->HandleSlotClicked(1);
            shop->HandlePurchaseClicked();
            shop->HandleSlotClicked(0);
        }
        driver.StepSeconds(1.6);  // the purchase toast fades
        if (!shop || !Shot(out, "run_shop", language)) rc = 1;
        DRUV_UI::PopupManager::Instance()->ClosePopup(Ingame_RunShopPopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        // A rest with a wounded party.
        Services::RestNodeHealService::EnsurePartyCombatStats(screen.runtime.get());
        for (int i = 0; i < 3; ++i)
            if (auto* hero = screen.runtime->GetPartyRuntimeHero(i)) hero->SetCurrentHp(hero->FinalStats().MaxHp * (0.3f + 0.25f * i));
        auto* rest = Ingame_RestNodePopup::OpenFromResources();
        driver.StepSeconds(0.6);
        if (!rest || !Shot(out, "run_rest", language)) rc = 1;
        DRUV_UI::PopupManager::Instance()->ClosePopup(Ingame_RestNodePopup::PopupResourceKey);
        driver.StepSeconds(0.5);

        // The last wave won.
        run->MonstersKilledCount = 58;
        auto* result = InGame_Result_Popup::Open(RunResultPopupData::FromRunState(run, true));
        driver.StepSeconds(5.0);
        if (!result || !Shot(out, "run_result", language)) rc = 1;
    }
    World::Reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote " : "failed to write ") << "run_map, run_augment, run_shop, run_rest and run_result shots (" << language << ") in "
              << out.string() << "\n";
    return rc;
}
