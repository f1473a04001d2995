// battleshot: renders a wave in progress of a fixed run seed to a PNG: the party and the wave's
// monsters on the field, mid-fight, with their health and cooldown bars and status icons.
//   battleshot [--lang CODE] [output.png]    (default: battle_wave.png in the working folder)
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/app/HeadlessDriver.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGamePhase.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/run/InGamePhaseController.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "tools/ThrowAwayPlayer.h"
#include "tools/ToolArgs.h"

using Game::InGame::InGameBattleScreenBuilder;
using Game::InGame::InGamePhase;
using Game::InGame::Hero::Skill::HeroSkillStatusUnitKey;
using Kind = Game::Catalogs::Hero::Skill::HeroSkillEffectKind;

namespace {
const char* const Usage =
    "usage: battleshot [--lang CODE] [OUTPUT.png]\n"
    "  renders wave 1 of a fixed run seed in progress with a projectile in flight and a\n  monster's field tooltip held open (1080 x 1920) to OUTPUT.png\n"
    "  (default: battle_wave.png in the working folder)\n"
    "  --lang CODE  the texts' language (KO, EN, JA, ZH-CN, ZH-TW, ES, PT in any case; default EN)\n"
    "  --help       this text\n";
}  // namespace

int main(int argc, char** argv) {
    std::string output = "battle_wave.png";
    std::string language = "EN";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--lang") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "battleshot: --lang needs a language code\n%s", Usage);
                return 2;
            }
            std::string error;
            if (!tools::ResolveLanguageCode(argv[++i], language, error)) {
                std::fprintf(stderr, "battleshot: %s\n%s", error.c_str(), Usage);
                return 2;
            }
            continue;
        }
        rest.push_back(argv[i]);
    }
    if (const auto rc = tools::ParseOptionalArgument(static_cast<int>(rest.size()), rest.data(), "battleshot", Usage, output)) return *rc;
    const tools::ThrowAwayPlayer player("battleshot");
    engine::AudioSystem::UseNullBackend();
    engine::TestDriver driver(1080, 1920);
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    DRUV_UI::RegisterUiKitTemplates();
    DRUV_table::Locale::DLocalization::ChangeLanguage(language);

    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
    record->HeroSoulLevels = {1, 1, 1};
    record->RunSeed = 20261226;
    record->StageStringId = "Stage_01";
    InGameBattleScreenBuilder::Parts parts = InGameBattleScreenBuilder::LoadRunScene(record);
    // Two items on the bar, the third slot empty.
    if (auto* board = parts.board.runtime.get()) {
        board->TryEquipItem("Item_04");
        board->TryEquipItem("Item_09");
    }
    driver.StepFrames(4);
    if (!driver.Click(parts.battleButton->gameObject())) {
        std::fprintf(stderr, "battleshot: the Battle button could not be pressed\n");
        return 1;
    }
    // A fixed frame of the fight: 3.5 s into the wave, then on to the next projectile a few
    // frames into its flight (the same frame for the same seed).
    driver.StepFrames(210);
    for (int frame = 0; frame < 180 && parts.presentation->FlyingProjectileCount() == 0; ++frame) driver.StepFrames(1);
    driver.StepFrames(9);
    auto* loop = parts.loop.get();
    if (!loop || !loop->IsBattleActive()) {
        std::fprintf(stderr, "battleshot: no battle is running\n");
        return 1;
    }
    // Statuses for the shot, put on in the last frame: buffs on two heroes, a poison and a
    // stacked curse on the first monsters.
    auto& tracker = loop->SkillStatusTracker();
    tracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(0), "Hero_01_Skill_01", Kind::TauntAndDefenseUp, 6.0f, 1, "B_DefUp");
    tracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(2), "Hero_03_Skill_02", Kind::PartyDamageReduction, 8.0f, 1, "B_Shield");
    tracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(2), "Hero_03_Skill_01", Kind::AllyMaxHpAndHeal, 4.0f, 1, "B_MaxHpUp");
    tracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(0), "Hero_02_Skill_01", Kind::PoisonOnHit, 5.0f, 2, "D_Poison");
    tracker.ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForMonster(1), "Hero_10_Skill_01", Kind::CurseOnHit, 6.0f, 3, "D_Curse");
    loop->RefreshAllUnitStatusEffectPanels();
    // A held press on the first monster still standing opens its field tooltip.
    if (auto* tooltips = parts.fieldTooltips.get()) {
        for (const auto& button : tooltips->_monsterSlotButtons) {
            if (button && button->gameObject()->activeInHierarchy()) {
                driver.PointerDown(driver.ScreenCenterOf(button->gameObject()));
                break;
            }
        }
    }
    driver.StepFrames(1);
    std::printf("battleshot: wave %d, phase %d\n", loop->BattleWaveIndex1Based(), static_cast<int>(parts.board.phaseController->CurrentPhase()));
    if (!engine::SaveScreenshot(output)) {
        std::fprintf(stderr, "battleshot: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("battleshot: wrote %s\n", output.c_str());
    return 0;
}
