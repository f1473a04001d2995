// Renders the reward popup and the top resource bar over an empty scene into PNG files, for
// reviewing their look without a display: widget_preview [output folder]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/GameDataManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"
#include "tools/ToolArgs.h"

using namespace engine;
namespace fs = std::filesystem;

// Sets up a temporary player and a small scene with two canvases, then shoots the top bar and,
// after it, the reward popup. The player's values are written before the bar is created and
// refreshed, so the bar has them to show. Both pictures come from the same running scene, and
// either one failing makes the exit code 1. The driver lives in an inner block, so it is gone
// before the world is reset and the data folder deleted.
int main(int argc, char** argv) {
    std::string outArg;
    // The result is tested for being present, not for its value, so an exit code of 0 also ends
    // the program here.
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "widget_preview",
            "usage: widget_preview [OUTPUT_FOLDER]\n"
            "  renders the reward popup and the top resource bar to top_bar.png and reward_popup.png\n"
            "  in OUTPUT_FOLDER (default: the working folder)\n"
            "  --help  this text\n",
            outArg))
        return *rc;
    const fs::path out = outArg.empty() ? fs::current_path() : fs::path(outArg);
    fs::create_directories(out);
    // A throw-away player so the preview never touches a real save.
    const fs::path data = fs::temp_directory_path() / ("varnholt-widget-preview-" + std::to_string(::getpid()));
    // A process id can be used again, so a folder left by an earlier run may carry the same name.
    fs::remove_all(data);
    // Has to come before the save system starts, so that it starts with the temporary folder set.
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    {
        TestDriver driver(540, 960);
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        DRUV_UI::RegisterUiKitTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color{0.16f, 0.19f, 0.26f, 1.0f};
        UiFactory::CreateEventSystem();
        Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
        Canvas* front = UiFactory::CreateCanvas("Canvas_Front", 100);
        auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        // Both canvases are handed over before `OpenPopup` is called further down.
        popups->_defaultCanvas = main->gameObject();
        popups->_frontCanvas = front->gameObject();

        using Tavek_Data::GameDatabaseHelper;
        GameDatabaseHelper::SetCoin(12850);
        GameDatabaseHelper::AddGem(340);
        GameDatabaseHelper::ConsumeStamina(6);
        GameDatabaseHelper::SetUserLevel(12);
        // Three fifths of the way to the next level: a need of 200 gives 120. Multiplying before
        // dividing matters, since `3 / 5` alone is 0 in whole numbers. The level is set first
        // because the need is asked for afterwards.
        GameDatabaseHelper::AddExp(GameDatabaseHelper::GetRequiredExpForNextLevel() * 3 / 5);

        GameObject* bar = Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, main->transform());
        if (auto* profile = bar ? bar->GetComponentInChildren<DRUV_UI::TopResourceProfile>() : nullptr)
            profile->UpdateProfile();
        // Steps the game 1.5 seconds on before the picture is taken.
        driver.StepSeconds(1.5);
        if (!SaveScreenshot((out / "top_bar.png").string())) rc = 1;

        // Opened only after the first picture, which keeps the popup out of `top_bar.png`.
        auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(DRUV_UI::Reward_Popup::PopupName,
                                                                 DRUV_UI::WidgetTemplates::RewardPopupPath);
        if (reward) {
            // As the shop grants them: by the tables' atlas and icon names.
            reward->AddReward("UI_Atlas", "Coin_Small", 500);
            reward->AddReward("Hero_Atlas", "Hero_07", 1);
            reward->AddReward("Relic_Atlas", "Relic_01", 2);
        }
        driver.StepSeconds(2.0);
        // Without a popup the test stops at `!reward`, so no picture is written and the run counts
        // as failed.
        if (!reward || !SaveScreenshot((out / "reward_popup.png").string())) rc = 1;
    }
    World::Reset();
    std::error_code ec;
    // With an error code passed in, a failed delete does not throw and leaves the exit code as it
    // was.
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote " : "failed to write ") << (out / "top_bar.png").string() << " and "
              << (out / "reward_popup.png").string() << "\n";
    return rc;
}
