// boardshot: renders the board's Edit phase of a fixed run seed to a PNG, with souls placed,
// several links (one of them two-way) and a link draft open.
//   boardshot [output.png]    (default: board_edit.png in the working folder)
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "tools/ToolArgs.h"

using namespace Game::InGame::SoulBoard;

// Builds the Edit screen from a fixed record, then changes the board through its session and grid
// before taking the picture. The order matters: souls must be on sockets before links can join
// them, and links must exist before a hero with an incoming one can be pressed. Frames are stepped
// between these stages so the screen can follow the model. Fewer souls or links than hoped for do
// not stop the tool; a missing grid or a failed save ends it with 1.
int main(int argc, char** argv) {
    std::string output = "board_edit.png";
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "boardshot",
            "usage: boardshot [OUTPUT.png]\n"
            "  renders the board's Edit phase of a fixed run seed (1080 x 1920) to OUTPUT.png\n"
            "  (default: board_edit.png in the working folder)\n"
            "  --help  this text\n",
            output))
        return *rc;
    engine::TestDriver driver(1080, 1920);
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    DRUV_UI::RegisterUiKitTemplates();

    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
    record->HeroSoulLevels = {1, 1, 1};
    record->RunSeed = 20261226;
    record->StartingAbilitySoulCount = 5;
    SoulBoardEditScreenBuilder::Parts parts = SoulBoardEditScreenBuilder::BuildEditPhase(record);
    driver.StepFrames(3);

    SoulBoardSession* session = parts.runtime->Session().get();
    SoulBoardGrid* grid = session ? session->Grid() : nullptr;
    // A missing session also leaves grid null, so this one test covers both cases before either
    // pointer is used.
    if (!grid) {
        std::fprintf(stderr, "boardshot: no board session\n");
        return 1;
    }
    // Place two strip souls next to heroes, then link neighbours.
    for (int placed = 0; placed < 3 && !session->EditDisplaySoulStringIds().empty(); ++placed) {
        // Up to three passes, each trying the soul now at the front of the display. A pass that
        // finds no socket still counts, so the loop always ends.
        const std::string soul = session->EditDisplaySoulStringIds().front();
        for (int s = 0; s < grid->SocketCount(); ++s) {
            // Set by any occupied neighbouring socket h, whatever its occupant is.
            bool nearHero = false;
            for (int h = 0; h < grid->SocketCount(); ++h)
                if (grid->IsSocketOccupied(h) && grid->AreSocketsAdjacentForLink(s, h)) nearHero = true;
            // The two queries come first, so a placement is attempted only on a socket that can
            // take the soul. The first success ends the scan, which favours the lowest socket
            // index.
            if (nearHero && grid->CanAcceptSoulPlacement(s) && session->TryPlaceFromEditDisplay(s, soul, 0)) break;
        }
    }
    driver.StepFrames(2);
    int links = 0;
    bool twoWay = false;
    // Both loops stop once four links are counted, but the return link below is added without a
    // new check. With three links made, a pass that adds both directions ends at five.
    for (int a = 0; a < grid->SocketCount() && links < 4; ++a) {
        for (int b = 0; b < grid->SocketCount() && links < 4; ++b) {
            if (a == b || !grid->IsSocketOccupied(a) || !grid->IsSocketOccupied(b) || !grid->AreSocketsAdjacentForLink(a, b)) continue;
            if (grid->HasStoredOutgoingLink(b, a)) continue;  // one two-way pair only, made below
            // The toggle is reached only for a pair the grid reports as connectable, and a link is
            // counted only when the toggle succeeds.
            if (grid->EvaluateOutgoingLinkPreview(a, b) != SoulBoardOutgoingLinkPreviewKind::CanConnect) continue;
            if (!session->TryToggleOutgoingLink(a, b)) continue;
            ++links;
            if (!twoWay && grid->EvaluateOutgoingLinkPreview(b, a) == SoulBoardOutgoingLinkPreviewKind::CanConnect &&
                session->TryToggleOutgoingLink(b, a)) {
                twoWay = true;
                ++links;
            }
        }
    }
    // Pending topology changes are settled here, ahead of the frames and of the active incoming
    // link counts read below.
    grid->FlushTopologyIfDirty();
    driver.StepFrames(2);
    // Press a hero that receives a link: its tooltips open and a link draft starts from it.
    for (int s = 0; s < grid->SocketCount(); ++s) {
        // Both conditions are needed: a linked soul that is no hero is passed over, and so is a
        // hero without an active incoming link. If no socket qualifies, nothing is pressed and the
        // picture is still taken.
        if (SoulBoardOccupantHelper::IsHeroSoul(grid->GetOccupantSoulStringId(s)) && grid->GetActiveIncomingLinkCountToSocket(s) > 0) {
            SoulBoardSlotView* view = nullptr;
            if (parts.panel->TryGetSlotView(s, view)) driver.Click(view->SlotButton()->gameObject());
            break;
        }
    }
    driver.StepFrames(20);
    std::printf("boardshot: %d links (two-way pair: %s)\n", links, twoWay ? "yes" : "no");
    if (!engine::SaveScreenshot(output)) {
        std::fprintf(stderr, "boardshot: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("boardshot: wrote %s\n", output.c_str());
    return 0;
}
