// devbattle: the developer's battle tester in the run scene. It places the popup dev tester
// (a made-up hand-over record, forced wave monsters, an equipped item and an owned soul), starts
// the run screen from the record it handed over, fights four seconds of wave 1 and writes the
// frame to a PNG.

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/dev/InGamePopupDevTester.h"
#include "game/uikit/UIButton.h"
#include "tools/ToolArgs.h"

namespace {
const char* const Usage =
    "usage: devbattle [--monsters ID,ID,...] [OUTPUT.png]\n"
    "  starts the run scene from the developer tester's made-up record with the given monsters in\n"
    "  every wave (default Mon_Dummy), fights 4 s of wave 1 and renders it (1080 x 1920) to OUTPUT.png\n"
    "  (default: dev_battle.png in the working folder)\n"
    "  --monsters LIST  comma-separated monster ids (the first five are used)\n"
    "  --help           this text\n";

std::vector<std::string> SplitIds(const std::string& list) {
    std::vector<std::string> ids;
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, ',');) ids.push_back(id);
    return ids;
}
}  // namespace

int main(int argc, char** argv) {
    std::string output = "dev_battle.png";
    std::vector<std::string> monsters{"Mon_Dummy"};
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--monsters") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "devbattle: --monsters needs a list of ids\n%s", Usage);
                return 2;
            }
            monsters = SplitIds(argv[++i]);
            continue;
        }
        rest.push_back(argv[i]);
    }
    if (const auto rc = tools::ParseOptionalArgument(static_cast<int>(rest.size()), rest.data(), "devbattle", Usage, output)) return *rc;
    engine::AudioSystem::UseNullBackend();
    engine::TestDriver driver(1080, 1920);
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();

    // The tester must wake before the run screen takes the pending record.
    {
        engine::World::BuildScope scope;
        auto* tester = engine::GameObject::Create("InGamePopupDevTester")->AddComponent<Game::InGame::Popups::InGamePopupDevTester>();
        tester->_devHeroPartyStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        tester->_devHeroPartySoulLevels = {5, 5, 5};
        tester->_devEquippedItemStringIds = {"Item_01"};
        tester->_devOwnedAbilitySoulStringIds = {"Soul_01"};
        tester->_devBattleMonsterStringIds = monsters;
    }
    std::shared_ptr<Game::Core::InGameSessionBootstrap> record = Game::Core::InGameSessionBootstrapRelay::ConsumePending();
    if (!record) {
        std::fprintf(stderr, "devbattle: the tester handed over no record\n");
        return 1;
    }
    auto parts = Game::InGame::InGameBattleScreenBuilder::BuildRun(record);
    driver.StepFrames(4);
    std::printf("devbattle: wave monsters:");
    for (const std::string& id : parts.spawner->RolledMonsterStringIds()) std::printf(" %s", id.c_str());
    std::printf("\n");
    if (!driver.Click(parts.battleButton->gameObject())) {
        std::fprintf(stderr, "devbattle: the Battle button could not be pressed\n");
        return 1;
    }
    driver.StepFrames(240);
    if (!engine::SaveScreenshot(output)) {
        std::fprintf(stderr, "devbattle: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("devbattle: wrote %s\n", output.c_str());
    return 0;
}
