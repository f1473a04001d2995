// devbattle: the developer's battle tester in the run scene. It places the popup dev tester
// (a made-up hand-over record, forced wave monsters, an equipped item and an owned soul) with a
// button for each of its actions, starts the run screen from the record it handed over, fights
// wave 1 for a number of frames (holding a monster's field tooltip open when asked), or presses
// one of the tester's buttons, and writes the frame to a PNG.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/dev/InGamePopupDevTester.h"
#include "game/battle/debug/InGameHeroRuntimeDebugView.h"
#include "game/battle/debug/InGameMonsterRuntimeDebugView.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/UiTemplateKit.h"
#include "tools/ThrowAwayPlayer.h"
#include "tools/ToolArgs.h"
#include "tools/screens/ScreenSets.h"

namespace {
// Reads the options, has StartDevRun build the run, then takes one of three paths before the
// picture: a hero tooltip, a press of a tester button, or the wave itself. They exclude each other
// in that order, so a hero tooltip wins over a press and both win over the wave. Soul placement
// and inspectors are set up before the path is chosen, because they must be there when the battle
// starts. Bad options end with 2, and a step that cannot be carried out ends with 1 and no
// picture.
const char* const Usage =
    "usage: devbattle [--monsters ID,ID,...] [--frames N] [--tooltip SLOT] [--press BUTTON] [--place-souls] [--inspect]\n"
    "                [--hero-tooltip SLOT] [--soul-level N] [--lang CODE] [OUTPUT.png]\n"
    "  starts the run scene from the developer tester's made-up record with the given monsters in\n"
    "  every wave (default Mon_Dummy), fights wave 1 and renders it (1080 x 1920) to OUTPUT.png\n"
    "  (default: dev_battle.png in the working folder)\n"
    "  --monsters LIST  comma-separated monster ids (the first five are used)\n"
    "  --frames N       frames of the wave before the picture (default 240, 4 s at x1)\n"
    "  --tooltip SLOT   hold the field tooltip of the monster in battle slot SLOT (0 to 4) open\n"
    "  --press BUTTON   instead of the wave, press one of the tester's buttons and render the\n"
    "                   result: augment, map, shop, rest, event, result or pause\n"
    "  --place-souls    before the wave, place the offered ability souls next to the heroes and\n"
    "                   link each to its hero, as a player would in Edit\n"
    "  --inspect        put the run-time inspectors on the units and print what they hold at the end\n"
    "  --hero-tooltip SLOT  instead of the wave, hold the field tooltip of party hero SLOT (0 to 2)\n"
    "                   open in Edit\n"
    "  --soul-level N   soul level of the three heroes (default 5; 10 unlocks every skill)\n"
    "  --lang CODE      language of the texts (KO, EN, JA, ZH-CN, ZH-TW, ES, PT in any case; default EN)\n"
    "  --help           this text\n";

// The tester's panel: one small button per action, down the right edge of the screen.
struct DevPanel {
    // Pairs each --press name with its button. It stays empty when no press was asked for.
    std::vector<std::pair<std::string, engine::Ref<DRUV_UI::UIButton>>> Buttons;
    // Returns null for a name that is not in the panel, so the caller must test the result before
    // clicking.
    DRUV_UI::UIButton* Find(const std::string& name) const {
        for (const auto& [n, b] : Buttons)
            if (n == name) return b.get();
        return nullptr;
    }
};

// The table joins each name to the address of a tester field, so writing through slot hands the
// new button to the tester while the panel keeps a reference for Find. The names here must match
// the ones main accepts for --press; a name accepted there but absent here would end as a button
// that could not be pressed.
DevPanel BuildDevPanel(engine::Transform* canvas, Game::InGame::Popups::InGamePopupDevTester& tester) {
    DevPanel panel;
    const std::pair<const char*, engine::Ref<DRUV_UI::UIButton>*> slots[] = {
        {"augment", &tester._openSoulSelectButton}, {"map", &tester._openCombatExplorationButton},
        {"shop", &tester._openRunShopButton},       {"rest", &tester._openRestNodeButton},
        {"event", &tester._openEventNodeButton},    {"result", &tester._openResultPopupButton},
        {"pause", &tester._togglePauseButton},
    };
    // The seven buttons sit at y 300, 220, 140 and so on down to -180. At 70 high and 80 apart
    // they leave gaps of 10, so a larger height needs a larger step.
    float y = 300.0f;
    for (const auto& [name, slot] : slots) {
        DRUV_UI::UIButton* button = DRUV_UI::UiTemplateKit::MakeAppButton(std::string("Dev_") + name, canvas, {150, 70}, {455, y},
                                                                         engine::Color::FromBytes(90, 90, 120), engine::Color::FromBytes(60, 60, 90), "", 26);
        button->textButton->SetDisplayText(name);
        *slot = button;
        panel.Buttons.emplace_back(name, button);
        y -= 80.0f;
    }
    return panel;
}

// Finds the views by type across the world, so it needs no list of the units main put them on.
// Views without a binding are skipped because they have no unit to report. Without --inspect no
// views were added by this tool, and main does not call it.
void PrintInspectors() {
    for (const auto* view : engine::World::FindObjectsByType<Game::InGame::Hero::InGameHeroRuntimeDebugView>()) {
        if (!view->HasBinding()) continue;
        std::printf("hero %s slot %d level %d socket %d hp %.0f attack %.1f -> %.1f, %d effects\n", view->_heroStringId.c_str(),
                    view->_partySlotIndex, view->_soulLevel, view->_occupiedSocketIndex, view->_currentHp, view->_baseAttack,
                    view->_finalAttack, view->_appliedEffectCount);
        // Printed only when there is text, so a hero without effects leaves no blank line.
        if (!view->_appliedEffectsSummary.empty()) std::printf("%s\n", view->_appliedEffectsSummary.c_str());
    }
    for (const auto* view : engine::World::FindObjectsByType<Game::InGame::Monster::InGameMonsterRuntimeDebugView>()) {
        if (!view->HasBinding()) continue;
        std::printf("monster %s slot %d hp %.0f/%.0f attack %.1f %s%s\n%s\n", view->_monsterStringId.c_str(), view->_battleSlotIndex,
                    view->_currentHp, view->_finalMaxHp, view->_finalAttack, view->_roleType.c_str(), view->_isBoss ? " boss" : "",
                    view->_patternSummary.c_str());
    }
}

// Accepts only a complete decimal number within lo and hi. The end == text test catches text
// without digits, which matters for "": it would otherwise pass as 0. The range is checked on the
// long before the cast, so the cast loses nothing. On failure out is left alone.
bool ParseInt(const char* text, int lo, int hi, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < lo || value > hi) return false;
    out = static_cast<int>(value);
    return true;
}

// Empty entries in the middle are kept: "a,,b" gives three ids, the second one empty. A trailing
// comma adds nothing, and an empty text gives an empty list.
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
    int frames = 240;
    // -1 means that no tooltip was asked for. The option itself accepts only 0 and up, so the two
    // cannot be confused.
    int tooltipSlot = -1;
    int heroTooltipSlot = -1;
    int soulLevel = 5;
    std::string language = "EN";
    std::string press;
    bool placeSouls = false;
    bool inspect = false;
    // Collects the program name and whatever the loop does not consume, so ParseOptionalArgument
    // gets an ordinary argument list holding the output path, --help or an unknown option.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--place-souls" || arg == "--inspect") {
            (arg == "--inspect" ? inspect : placeSouls) = true;
            continue;
        }
        // An option that takes a value must be listed here as well as handled below. If it is left
        // out here, it goes to rest and its value follows as a separate argument.
        const bool takesValue = arg == "--monsters" || arg == "--frames" || arg == "--tooltip" || arg == "--press" ||
                                arg == "--hero-tooltip" || arg == "--soul-level" || arg == "--lang";
        if (!takesValue) {
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "devbattle: %s needs a value\n%s", argv[i], Usage);
            return 2;
        }
        // Moving i on does not disturb arg, which views the option's own characters and still
        // names it in the tests and the error text below.
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--monsters") {
            monsters = SplitIds(value);
        } else if (arg == "--frames") {
            // The upper limit is 36000 frames, ten minutes at 60 frames a second.
            ok = ParseInt(value, 0, 60 * 600, frames);
        } else if (arg == "--tooltip") {
            ok = ParseInt(value, 0, 4, tooltipSlot);
        } else if (arg == "--hero-tooltip") {
            ok = ParseInt(value, 0, 2, heroTooltipSlot);
        } else if (arg == "--soul-level") {
            ok = ParseInt(value, 1, 99, soulLevel);
        } else if (arg == "--lang") {
            std::string error;
            if (!tools::ResolveLanguageCode(value, language, error)) {
                std::fprintf(stderr, "devbattle: %s\n%s", error.c_str(), Usage);
                return 2;
            }
        } else {
            // Only --press can get here, since the other value options are handled above. Checking
            // the name now refuses a typing error before any scene is built.
            press = value;
            ok = press == "augment" || press == "map" || press == "shop" || press == "rest" || press == "event" || press == "result" ||
                 press == "pause";
        }
        if (!ok) {
            std::fprintf(stderr, "devbattle: bad value for %s: %s\n%s", std::string(arg).c_str(), value, Usage);
            return 2;
        }
    }
    // Runs before the player, driver and scene exist, so a help request or a bad argument ends the
    // tool without that setup.
    if (const auto rc = tools::ParseOptionalArgument(static_cast<int>(rest.size()), rest.data(), "devbattle", Usage, output)) return *rc;
    // The tester's run is never a first run: a throw-away player past the tutorial, so the run
    // asks for no tutorial and a real save is never touched.
    const tools::ThrowAwayPlayer player("devbattle");
    engine::AudioSystem::UseNullBackend();
    engine::TestDriver driver(1080, 1920);
    // The game data and the UI templates are put in place before StartDevRun builds a screen.
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    DRUV_UI::RegisterUiKitTemplates();

    tools::screens::DevRun run;
    if (!tools::screens::StartDevRun(run, monsters, soulLevel)) {
        std::fprintf(stderr, "devbattle: the tester handed over no record\n");
        return 1;
    }
    Game::InGame::Popups::InGamePopupDevTester* tester = run.tester;
    // A reference into run, not a copy, so run has to live as long as parts is used.
    auto& parts = run.parts;
    // Wired when the tester starts, on the first frame; only placed to be pressed.
    const DevPanel panel = press.empty() ? DevPanel{} : BuildDevPanel(parts.battleButton->transform()->parent(), *tester);
    driver.StepFrames(4);
    DRUV_table::Locale::DLocalization::ChangeLanguage(language);
    if (placeSouls) {
        // Without a board runtime the count is 0 and the tool carries on, so the printed number is
        // the only sign that nothing was placed.
        const int placed = parts.board.runtime ? tools::screens::PlaceOfferedSoulsBesideHeroes(*parts.board.runtime) : 0;
        std::printf("devbattle: placed %d souls\n", placed);
        driver.StepFrames(2);
    }
    // The bridges find the inspectors when the battle binds its units.
    if (inspect) {
        // Each unit gets the view for its side, since PrintInspectors looks for heroes and
        // monsters by separate types. This has to come before the Battle button is clicked.
        for (auto* unit : engine::World::FindObjectsByType<Game::InGame::Battle::InGameBattleUnit>(true)) {
            if (unit->UnitSide == Game::InGame::Battle::InGameBattleUnit::Side::Hero) {
                unit->gameObject()->AddComponent<Game::InGame::Hero::InGameHeroRuntimeDebugView>();
            } else {
                unit->gameObject()->AddComponent<Game::InGame::Monster::InGameMonsterRuntimeDebugView>();
            }
        }
    }
    std::printf("devbattle: wave monsters:");
    // Printed before any path is taken, so the ids appear even when the wave is never fought.
    for (const std::string& id : parts.spawner->RolledMonsterStringIds()) std::printf(" %s", id.c_str());
    std::printf("\n");
    // When --press is given too, its panel has been built and shows in the picture, but no button
    // is pressed.
    if (heroTooltipSlot >= 0) {
        if (!tools::screens::HoldUnitTooltip(driver, parts.fieldTooltips.get(), true, heroTooltipSlot)) {  // held through the picture
            std::fprintf(stderr, "devbattle: no hero in party slot %d to explain\n", heroTooltipSlot);
            return 1;
        }
        driver.StepFrames(2);
    } else if (!press.empty()) {
        DRUV_UI::UIButton* button = panel.Find(press);
        // The null test comes first because the click needs the button's object. A click that is
        // not accepted is treated the same way.
        if (!button || !driver.Click(button->gameObject())) {
            std::fprintf(stderr, "devbattle: the tester's %s button could not be pressed\n", press.c_str());
            return 1;
        }
        // Gives the pressed action one second at 60 frames a second to show its result.
        driver.StepFrames(60);
    } else {
        if (!driver.Click(parts.battleButton->gameObject())) {
            std::fprintf(stderr, "devbattle: the Battle button could not be pressed\n");
            return 1;
        }
        // Two frames are set aside for the tooltip so that the total stays as asked: 240 becomes
        // 238 before the hold and 2 after it. Requests below 2 never step a negative count; with a
        // tooltip, --frames 1 runs 0 and then 2.
        const int held = tooltipSlot >= 0 ? 2 : 0;
        driver.StepFrames(frames > held ? frames - held : 0);
        if (tooltipSlot >= 0) {
            // Tried only after the fight has run, so a monster that has died by then makes the
            // hold fail and the tool ends with 1. A smaller --frames value reaches it earlier in
            // the wave.
            if (!tools::screens::HoldUnitTooltip(driver, parts.fieldTooltips.get(), false, tooltipSlot)) {  // held through the picture
                std::fprintf(stderr, "devbattle: no living monster in slot %d to explain\n", tooltipSlot);
                return 1;
            }
            driver.StepFrames(held);
        }
    }
    // No frame is stepped between this and the screenshot, so the printed figures belong to the
    // moment in the picture. They are out even if the save then fails.
    if (inspect) PrintInspectors();
    if (!engine::SaveScreenshot(output)) {
        std::fprintf(stderr, "devbattle: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("devbattle: wrote %s\n", output.c_str());
    return 0;
}
