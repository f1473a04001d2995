// Whole screens as the game builds them: one frame's update, layout and meshes (`frame_us`), the
// software render of the board screen, and the start-up work up to the first title frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/varnholt/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalizationData.h"
#include "game/data/TableDataCenter.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGameScreenTemplates.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/SoulBoardEditScreenBuilder.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/TopResourceProfile.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiKitTemplates.h"
#include "game/uikit/WidgetTemplates.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A throw-away app data folder, so no benchmark touches a real save.
const fs::path& BenchDataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("varnholt-bench-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Prepare() {
    Log::SetConsoleEnabled(false);
    Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    AppPaths::SetDataDir(BenchDataDir());
    AudioSystem::UseNullBackend();
}

// Steps frames into a backend that draws nothing, so a frame is update + layout + meshes;
// reports the mean time of one frame as `frame_us`.
void MeasureFrames(benchmark::State& state) {
    NullRenderBackend null(Screen::width(), Screen::height());
    RenderBackend* previous = Graphics::backend();
    Graphics::SetBackend(&null);
    World::StepFrames(2);
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        World::Step(1.0 / 60.0);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["frame_us"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    Graphics::SetBackend(previous);
}

// The board's Edit phase of a fixed run seed, as the board screenshot tool builds it.
void BuildBoardEdit() {
    GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
    record->HeroSoulLevels = {1, 1, 1};
    record->RunSeed = 20261226;
    record->StartingAbilitySoulCount = 5;
    Game::InGame::SoulBoard::SoulBoardEditScreenBuilder::BuildEditPhase(record);
}

void BM_ScreenBoardEdit(benchmark::State& state) {
    Prepare();
    {
        TestDriver driver(1080, 1920);
        BuildBoardEdit();
        driver.StepFrames(5);
        MeasureFrames(state);
    }
    World::Reset();
}
BENCHMARK(BM_ScreenBoardEdit)->Unit(benchmark::kMicrosecond);

// The lobby as the game loads it: party, stage selector, tabs, side buttons and the top bar.
void BM_ScreenLobby(benchmark::State& state) {
    Prepare();
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    {
        TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::OutGame::RegisterOutGameScreenTemplates();
        Game::OutGame::RegisterLobbyScene();
        SceneManager::LoadScene(Game::OutGame::LobbySceneName);
        driver.StepFrames(5);
        MeasureFrames(state);
    }
    World::Reset();
    SceneManager::ResetState();
}
BENCHMARK(BM_ScreenLobby)->Unit(benchmark::kMicrosecond);

// The reward popup with three rewards over the top resource bar, as the widget preview builds it.
void BM_ScreenRewardPopup(benchmark::State& state) {
    Prepare();
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    {
        TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        UiFactory::CreateEventSystem();
        Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
        Canvas* front = UiFactory::CreateCanvas("Canvas_Front", 100);
        auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = main->gameObject();
        popups->_frontCanvas = front->gameObject();
        Tavek_Data::GameDatabaseHelper::SetCoin(12850);
        GameObject* bar = Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, main->transform());
        if (auto* profile = bar ? bar->GetComponentInChildren<DRUV_UI::TopResourceProfile>() : nullptr) profile->UpdateProfile();
        auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(DRUV_UI::Reward_Popup::PopupName,
                                                                 DRUV_UI::WidgetTemplates::RewardPopupPath);
        if (reward) {
            reward->AddReward(DRUV_UI::UiArt::CoinIcon(), 1500);
            reward->AddReward(DRUV_UI::UiArt::GemIcon(), 120);
            reward->AddReward(DRUV_UI::UiArt::StaminaIcon(), 10);
        }
        driver.StepSeconds(2.0);  // the popup's opening animation is over
        MeasureFrames(state);
    }
    World::Reset();
}
BENCHMARK(BM_ScreenRewardPopup)->Unit(benchmark::kMicrosecond);

// A wave in progress as the battle screenshot tool shows it: the party and the wave's monsters
// mid-fight with their bars, statuses, projectiles and damage texts, 3.5 s into wave 1.
void BM_ScreenBattle(benchmark::State& state) {
    Prepare();
    {
        TestDriver driver(1080, 1920);
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
        record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
        record->HeroSoulLevels = {1, 1, 1};
        record->RunSeed = 20261226;
        record->StageStringId = "Stage_01";
        Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);  // a returning player's run, no tutorial over it
        auto parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(record);
        driver.StepFrames(4);
        if (!driver.Click(parts.battleButton->gameObject())) {
            state.SkipWithError("the Battle button could not be pressed");
        } else {
            driver.StepFrames(210);
            MeasureFrames(state);
            auto* loop = parts.loop.get();
            if (!loop || !loop->IsBattleActive()) state.SkipWithError("the wave ended before the measurement did");
        }
    }
    World::Reset();
    SceneManager::ResetState();
}
// A fixed count of frames (4 s of the fight), so every run measures the same stretch of the wave.
BENCHMARK(BM_ScreenBattle)->Unit(benchmark::kMicrosecond)->Iterations(240);

// One software-rendered frame of the 1080 x 1920 board screen.
void BM_SoftwareRenderBoard(benchmark::State& state) {
    Prepare();
    {
        TestDriver driver(1080, 1920);
        BuildBoardEdit();
        driver.StepFrames(5);
        SoftwareRenderBackend backend(1080, 1920);
        Graphics::RenderTo(backend);  // textures made once
        for (auto _ : state) Graphics::RenderTo(backend);
    }
    World::Reset();
}
BENCHMARK(BM_SoftwareRenderBoard)->Unit(benchmark::kMillisecond);

enum class ScreenKind { Title, Lobby, Reward, Battle, Board };

// Builds a screen as its screenshot shows it and steps it until it stands still; false (with
// the benchmark skipped) when it could not be built.
bool BuildScreen(benchmark::State& state, TestDriver& driver, ScreenKind kind) {
    switch (kind) {
        case ScreenKind::Title:
            varnholt::RegisterGame();
            SceneManager::StartFirstScene("Title");
            driver.StepSeconds(3.0);
            return true;
        case ScreenKind::Lobby:
            // The lobby scene is registered once per process: after BM_AutoplayWholeRun it is the
            // auto-player's empty stand-in, so take this figure with a filter that leaves the
            // whole runs out.
            DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
            DRUV_UI::RegisterUiKitTemplates();
            Game::OutGame::RegisterOutGameScreenTemplates();
            Game::OutGame::RegisterLobbyScene();
            SceneManager::LoadScene(Game::OutGame::LobbySceneName);
            driver.StepSeconds(2.0);
            return true;
        case ScreenKind::Reward: {
            DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
            DRUV_UI::RegisterUiKitTemplates();
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            UiFactory::CreateEventSystem();
            Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
            Canvas* front = UiFactory::CreateCanvas("Canvas_Front", 100);
            auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
            popups->_defaultCanvas = main->gameObject();
            popups->_frontCanvas = front->gameObject();
            Tavek_Data::GameDatabaseHelper::SetCoin(12850);
            GameObject* bar = Instantiate(DRUV_UI::WidgetTemplates::TopBarPath, main->transform());
            if (auto* profile = bar ? bar->GetComponentInChildren<DRUV_UI::TopResourceProfile>() : nullptr) profile->UpdateProfile();
            auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(DRUV_UI::Reward_Popup::PopupName,
                                                                     DRUV_UI::WidgetTemplates::RewardPopupPath);
            if (!reward) {
                state.SkipWithError("the reward popup did not open");
                return false;
            }
            reward->AddReward(DRUV_UI::UiArt::CoinIcon(), 1500);
            reward->AddReward(DRUV_UI::UiArt::GemIcon(), 120);
            reward->AddReward(DRUV_UI::UiArt::StaminaIcon(), 10);
            driver.StepSeconds(2.0);  // the popup's opening animation is over
            return true;
        }
        case ScreenKind::Battle: {
            GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
            auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
            record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_03"};
            record->HeroSoulLevels = {1, 1, 1};
            record->RunSeed = 20261226;
            record->StageStringId = "Stage_01";
            Tavek_Data::GameDatabaseHelper::SetTutorialCompleted(true);
            auto parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(record);
            driver.StepFrames(4);
            if (!driver.Click(parts.battleButton->gameObject())) {
                state.SkipWithError("the Battle button could not be pressed");
                return false;
            }
            driver.StepFrames(210);  // 3.5 s into wave 1
            return true;
        }
        case ScreenKind::Board:
            BuildBoardEdit();
            driver.StepFrames(5);
            return true;
    }
    return false;
}

// One software-rendered frame of a whole screen at the headless size (540 x 960), as every
// screenshot and visual test draws it; `ms` is the mean of one frame.
void BM_SoftwareRenderScreen(benchmark::State& state, ScreenKind kind) {
    Prepare();
    // Whatever ran before (a whole run ends in the lobby) leaves no scene behind.
    World::Reset();
    SceneManager::ResetState();
    DRUV_table::Localization::LocalizationData::SetInstance(nullptr);
    DRUV_table::Locale::DLocalization::InvalidateCache();
    {
        TestDriver driver(540, 960);
        if (BuildScreen(state, driver, kind)) {
            SoftwareRenderBackend backend(540, 960);
            Graphics::RenderTo(backend);  // textures made once
            double total = 0;
            int64_t frames = 0;
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                Graphics::RenderTo(backend);
                total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                ++frames;
            }
            state.counters["ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
        }
    }
    World::Reset();
    SceneManager::ResetState();
    SceneManager::ClearStartupHooks();
    // The title's start-up chose a language and made the text instance; the next screen starts anew.
    DRUV_table::Localization::LocalizationData::SetInstance(nullptr);
    DRUV_table::Locale::DLocalization::InvalidateCache();
}
BENCHMARK_CAPTURE(BM_SoftwareRenderScreen, title, ScreenKind::Title)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRenderScreen, lobby, ScreenKind::Lobby)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRenderScreen, reward, ScreenKind::Reward)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRenderScreen, battle, ScreenKind::Battle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRenderScreen, board, ScreenKind::Board)->Unit(benchmark::kMillisecond);

// Encoding one 540 x 960 screenshot of the lobby into a PNG file.
void BM_ScreenshotEncode(benchmark::State& state) {
    Prepare();
    {
        TestDriver driver(540, 960);
        if (BuildScreen(state, driver, ScreenKind::Lobby)) {
            SoftwareRenderBackend backend(540, 960);
            Graphics::RenderTo(backend);
            const std::string file = (BenchDataDir() / "shot.png").string();
            for (auto _ : state)
                if (!backend.SavePng(file)) state.SkipWithError("the screenshot could not be written");
            state.counters["bytes"] = static_cast<double>(fs::file_size(file));
        }
    }
    World::Reset();
    SceneManager::ResetState();
}
BENCHMARK(BM_ScreenshotEncode)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// From process start to the first title frame: tables, texts, prefs, the save, the embedded
// cloud's file, the title scene and its first frame (fonts opened anew each time).
void BM_StartupToTitle(benchmark::State& state) {
    Prepare();
    double cpu = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World::Reset();
        SceneManager::ResetState();
        SceneManager::ClearStartupHooks();
        DRUV_table::Localization::LocalizationData::SetInstance(nullptr);
        DRUV_table::Locale::DLocalization::InvalidateCache();
        Font::ReleaseAll();
        state.ResumeTiming();
        const double c0 = CpuSeconds();
        Screen::SetSize(1080, 1920);
        DRUV_table::DataTable::TableDataCenter tables;
        tables.LoadAllTables();
        benchmark::DoNotOptimize(DRUV_table::Locale::DLocalization::EnsureCache());
        benchmark::DoNotOptimize(Prefs::GetString("bench", ""));
        varnholt::RegisterGame();
        SceneManager::StartFirstScene("Title");
        cloud::EmbeddedCloudOptions options;
        options.folder = BenchDataDir();
        auto embedded = cloud::EmbeddedCloud::Open(options);
        benchmark::DoNotOptimize(embedded.get());
        NullRenderBackend null(1080, 1920);
        Graphics::SetBackend(&null);
        World::Step(1.0 / 60.0);
        Graphics::SetBackend(nullptr);
        cpu += CpuSeconds() - c0;
        ++runs;
        state.PauseTiming();
        embedded.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = runs > 0 ? cpu * 1000.0 / static_cast<double>(runs) : 0.0;
    World::Reset();
    SceneManager::ResetState();
    SceneManager::ClearStartupHooks();
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond);

}  // namespace
