#pragma once
// The screens a player reaches, set up over sample players and runs and shown one after another:
// each set builds its own world in a throw-away app data folder, drives the game to every screen
// of the set and hands each one to `shoot` with its name (the caller writes the picture, checks
// the layout or both). A set returns 0 when every screen was reached and shot, 1 otherwise.
// The shot tools, the screens tool and its test all use these sets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/run/InGameBattleScreenBuilder.h"

namespace engine {
class TestDriver;
}
namespace Game::Core {
class InGameSessionBootstrap;
}
namespace Game::InGame::Battle {
class FieldUnitTooltipOverlayPresenter;
}
namespace Game::InGame::Popups {
class InGamePopupDevTester;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace tools::screens {

// Called once per screen with its name and language; false when the screen could not be kept.
using Shoot = std::function<bool(const std::string& screen, const std::string& language)>;

// The seven language codes, in the order the sets show them.
const std::vector<std::string>& AllLanguages();

// The title: the terms consent on a first start, then the start button once loading is done.
int ShowTitle(const std::string& language, const Shoot& shoot);
// The lobby over a player a few runs in, and each lobby popup.
int ShowLobby(const std::string& language, const std::string& hero, const Shoot& shoot);
// The run's popups over the board of a sample hand-over record: the map a few waves in, an
// augment offer, the shop, a rest, an event, and the result after a victory and after a defeat.
int ShowRunPopups(const std::string& language, const Shoot& shoot);
// The board in Edit with nine souls in its strip, then with souls placed and linked, a hero's
// tooltip held, and the in-run settings;
// then a wave against five monsters and one against a boss with two of its kind, each with a
// monster's tooltip held.
int ShowBoardAndBattles(const std::string& language, const Shoot& shoot);
// The online popups: the mailbox with the welcome mail and its detail, the title's network and
// update popups, the ranking with a few players, and the profile with its nickname popup and icon
// picker, in each of the languages.
int ShowOnlinePopups(const std::vector<std::string>& languages, const Shoot& shoot);
// The account popups, as a guest and linked, the delete notice and the e-mail sign-in and
// account creation, in each of the languages, on a screen of the given size.
int ShowAccountPopups(const std::vector<std::string>& languages, int width, int height, const Shoot& shoot);

// The run screen of the developer tester: a made-up hand-over record with the given monsters in
// every wave, started as the run scene starts it.
struct DevRun {
    Game::InGame::Popups::InGamePopupDevTester* tester = nullptr;
    std::shared_ptr<Game::Core::InGameSessionBootstrap> record;
    Game::InGame::InGameBattleScreenBuilder::Parts parts;
};
bool StartDevRun(DevRun& run, const std::vector<std::string>& monsters, int soulLevel,
                 const std::vector<std::string>& ownedSouls = {"Soul_01"});

// Each offered ability soul goes on a free socket beside a hero and links into that hero.
int PlaceOfferedSoulsBesideHeroes(Game::InGame::SoulBoard::SoulBoardRuntime& board);

// Holds a press on the field tooltip button of a unit (a monster's battle slot, or a party
// slot); false when no such unit stands there.
bool HoldUnitTooltip(engine::TestDriver& driver, Game::InGame::Battle::FieldUnitTooltipOverlayPresenter* tooltips, bool hero,
                     int slot);

}  // namespace tools::screens
