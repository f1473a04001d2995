// The game as the executable starts it: its own set-up, the title, the lobby, a run and the
// Battle button, pressed as a player presses them; then the frame the software renderer draws.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "apps/varnholt/GameSetup.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/CloudServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "game/data/core/InGamePhase.h"
#include "game/online/LoginManager.h"
#include "game/outgame/OutGameLobbyScene.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/outgame/services/ReviewPrompt.h"
#include "game/outgame/title/TitleManager.h"
#include "game/outgame/title/TitlePopups.h"
#include "game/outgame/title/TitleUIManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UI_TutorialPopup.h"

namespace {

using Game::InGame::InGamePhase;

// Clears the process-wide state of the engine, the login and cloud services and the cached game
// database around each test, so that one started game does not carry over into the next. The
// helpers advance the game only through the driver, frame by frame, and tell what is on the
// screen.
class GameFlowScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::World::Reset();
        engine::SceneManager::ResetState();
        engine::SceneManager::ClearStartupHooks();
        engine::AudioSystem::UseNullBackend();
        // Made after the resets, with the screen size that the pixel minimums further down are
        // measured against.
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
    }
    void TearDown() override {
        // Released by hand: left to the fixture's destructor, the driver would outlive the resets
        // below.
        driver_.reset();
        engine::World::Reset();
        engine::SceneManager::ResetState();
        engine::SceneManager::ClearStartupHooks();
        DRUV_Login::Runtime::Core::LoginManager::ResetServices();
        engine::cloud::CloudServices::Shutdown();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        engine::Prefs::Reload();
        engine::Log::SetConsoleEnabled(true);
    }

    // Steps frames until `done` holds; false after `realSeconds` of wall time (the cloud answers
    // on its own thread).
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 20.0) {
        // The limit counts real time on a clock that never runs backwards, however much game time
        // the frames cover.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the first step, so one that already holds costs no frame.
        // It is also tested before the deadline, so one met by the last frame still counts when
        // the time has run out.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            driver_->StepFrames(1);
            // Gives other threads real time to answer between frames. With at least 300
            // microseconds a frame, the default 20 seconds allow fewer than 67,000 frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Null when there is no popup manager, when the popup is not open, or when what is registered
    // under the name is not a UIPopupBase, so callers can use the result directly as a condition.
    static DRUV_UI::UIPopupBase* OpenPopup(const char* name) {
        DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
        return popups && popups->IsPopupOpen(name) ? dynamic_cast<DRUV_UI::UIPopupBase*>(popups->FindRegistered(name)) : nullptr;
    }

    std::unique_ptr<engine::TestDriver> driver_;
};

// The frame as the software renderer draws it.
struct Frame {
    // Row by row from y = 0: pixel (x, y) is at y * width + x, so (5, 2) of a frame 1080 wide is
    // at 2165. Empty when the renderer could not be set up.
    std::vector<engine::Color> pixels;
    int width = 0, height = 0;

    static Frame Take() {
        Frame frame;
        frame.width = engine::Screen::width();
        frame.height = engine::Screen::height();
        engine::SoftwareRenderBackend backend(frame.width, frame.height);
        // The size is already set at this point, so callers recognise a failed frame by its empty
        // pixels, not by its width or height.
        if (!backend.valid()) return frame;
        engine::Graphics::RenderTo(backend);
        frame.pixels.reserve(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) frame.pixels.push_back(backend.GetPixel(x, y));
        return frame;
    }
    int PixelsDifferentFrom(const Frame& other) const {
        // Frames of unequal size have no matching positions; every pixel of this one then counts
        // as different, and the loop below never reads past the end of the other.
        if (other.pixels.size() != pixels.size()) return static_cast<int>(pixels.size());
        int count = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const engine::Color& a = pixels[i];
            const engine::Color& b = other.pixels[i];
            // An exact comparison: the smallest change in one channel counts, a pixel counts once
            // even if all three differ, and alpha is ignored.
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++count;
        }
        return count;
    }
};

// A part of the screen, there when the frame drawn without it differs from the frame in at
// least `minPixels` pixels.
struct ScreenPart {
    std::string name;
    // Not owned. Null stands for a part that was not found, which the test reports by name.
    engine::GameObject* object = nullptr;
    int minPixels = 0;
};

// The part's share of the frame: the pixels that change when it is not drawn (it is taken out
// and put back; nothing runs between the two frames).
int PixelsShownBy(engine::GameObject* object, const Frame& whole) {
    // The object must be active on entry, because it is left active whatever it was before. Pixels
    // where the part is covered, or has the same colour as what lies behind it, do not change and
    // are not counted.
    object->SetActive(false);
    const Frame without = Frame::Take();
    object->SetActive(true);
    return whole.PixelsDifferentFrom(without);
}

TEST_F(GameFlowScreenTest, ABattleStartedFromTheTitleShowsTheStageBackgroundAndEveryPartOfTheScreen) {
    varnholt::RegisterGame();
    ASSERT_TRUE(engine::SceneManager::StartFirstScene(Game::Title::TitleManager::TitleSceneName));

    // The title: a new player agrees to the terms, then presses the start button.
    Game::Title::TitleManager* title = nullptr;
    // The title is looked up anew each frame, as it may not exist yet. Either outcome ends the
    // wait: loading is complete, or the terms are open and need a press first.
    ASSERT_TRUE(StepUntil([&] {
        title = engine::World::FindFirstObjectByType<Game::Title::TitleManager>();
        return title && (title->IsLoadingComplete() || OpenPopup(Game::Title::Title_TermsAndPrivacyAgreed::PopupName));
    })) << "the title never finished loading";
    if (auto* terms = dynamic_cast<Game::Title::Title_TermsAndPrivacyAgreed*>(OpenPopup(Game::Title::Title_TermsAndPrivacyAgreed::PopupName))) {
        driver_->StepSeconds(1.0);
        ASSERT_TRUE(driver_->Click(terms->agreeButton->gameObject()));
    }
    // Returns at once, without a frame, if loading was already complete above.
    ASSERT_TRUE(StepUntil([&] { return title->IsLoadingComplete(); })) << "the title never finished loading";
    driver_->StepSeconds(1.0);
    ASSERT_TRUE(driver_->Click(title->uiManager->_gameStartButtonObject.get()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == Game::OutGame::LobbySceneName; }));

    // The lobby: the review prompt of a first visit is closed, then the run is started.
    driver_->StepSeconds(1.0);
    if (DRUV_UI::UIPopupBase* review = OpenPopup(DRUV_UI::UI_ReviewPopup::PopupKey)) {
        // Calling front() on an empty list is undefined, so the test stops here instead.
        ASSERT_FALSE(review->_closeButtons.empty());
        ASSERT_TRUE(driver_->Click(review->_closeButtons.front()->gameObject()));
        driver_->StepSeconds(1.0);
    }
    auto* shell = engine::World::FindFirstObjectByType<Game::OutGame::OutGame_CommonUIManager>();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(driver_->Click(shell->startInGameButton->gameObject()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "InGame"; }));

    // The run: the first run's tutorial is skipped, then Battle is pressed.
    Game::InGame::InGameManager* root = nullptr;
    Game::InGame::InGamePhaseController* phase = nullptr;
    // Both objects are looked up again on each frame until they exist and the run has reached its
    // Edit phase; the pointers kept from the last look are used for the rest of the test.
    ASSERT_TRUE(StepUntil([&] {
        root = Game::InGame::InGameManager::Instance();
        phase = engine::World::FindFirstObjectByType<Game::InGame::InGamePhaseController>();
        return root && phase && phase->CurrentPhase() == InGamePhase::Edit;
    }));
    driver_->StepSeconds(1.0);
    // A tutorial that exists but is inactive is not on the screen, so there is nothing to skip.
    if (auto* tutorial = engine::World::FindFirstObjectByType<DRUV_UI::UI_TutorialPopup>(); tutorial && tutorial->gameObject()->activeInHierarchy()) {
        ASSERT_TRUE(driver_->Click(tutorial->skipButton->gameObject()));
        driver_->StepSeconds(1.0);
    }
    engine::GameObject* battleButton = driver_->Find("BattleButton");
    ASSERT_NE(battleButton, nullptr);
    ASSERT_TRUE(driver_->Click(battleButton));
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == InGamePhase::Battle; }));
    driver_->StepSeconds(1.5);  // the units have walked in
    // The battle could have ended during the 1.5 seconds just stepped, and the frame below has to
    // show one still going on.
    ASSERT_EQ(phase->CurrentPhase(), InGamePhase::Battle);

    // The one reference for all parts. No frame is stepped from here on, so a difference from it
    // comes from the part taken out and not from movement.
    const Frame frame = Frame::Take();
    ASSERT_FALSE(frame.pixels.empty()) << "the software renderer drew no frame";

    // What a player sees of the battle. The background fills the field above the board.
    std::vector<ScreenPart> parts;
    // As many pixels as 600 full rows: 648,000 of the frame's 2,073,600, a little under a third.
    parts.push_back({"stage background", root->SpawnedStageBackground(), 1080 * 600});
    auto* spawner = engine::World::FindFirstObjectByType<Game::InGame::Battle::InGameBattleUnitSpawnManager>();
    ASSERT_NE(spawner, nullptr);
    int heroes = 0, monsters = 0;
    for (int slot = 0; slot < Game::InGame::Battle::InGameBattleUnitSpawnManager::PartyHeroSlotCount; ++slot) {
        // An empty or inactive slot is passed over, since a party need not fill them all; the
        // count afterwards asks for at least one hero.
        if (engine::GameObject* hero = spawner->GetSpawnedHeroObject(slot); hero && hero->activeInHierarchy()) {
            parts.push_back({"hero in party slot " + std::to_string(slot), hero, 1500});
            ++heroes;
        }
    }
    for (int slot = 0; slot < Game::InGame::Battle::InGameBattleUnitSpawnManager::MonsterSlotCount; ++slot) {
        if (engine::GameObject* monster = spawner->GetSpawnedMonsterObject(slot); monster && monster->activeInHierarchy()) {
            parts.push_back({"monster in battle slot " + std::to_string(slot), monster, 1500});
            ++monsters;
        }
    }
    // An expectation rather than an assertion, so the remaining parts are still measured when one
    // side is missing.
    EXPECT_GT(heroes, 0) << "no hero stands on the field";
    EXPECT_GT(monsters, 0) << "no monster stands on the field";
    for (const char* name : {"CurrentWaveText", "EquippedItemBar", "SpeedButton", "SettingButton", "RunCoinCounter", "SoulBoardPanel"})
        parts.push_back({name, driver_->Find(name), 400});

    // Each failure moves on to the next part, so a single run names everything that is missing.
    for (const ScreenPart& part : parts) {
        if (!part.object) {
            ADD_FAILURE() << part.name << ": not on the screen";
            continue;
        }
        // Has to come before the measurement, which would switch an inactive part on and leave it
        // so.
        if (!part.object->activeInHierarchy()) {
            ADD_FAILURE() << part.name << ": hidden";
            continue;
        }
        // Draws the whole frame once more for each part. With a minimum of 400, a part that
        // changes 400 pixels passes and one that changes 399 fails.
        const int shown = PixelsShownBy(part.object, frame);
        EXPECT_GE(shown, part.minPixels) << part.name << ": only " << shown << " pixels of the frame show it";
    }
}

}  // namespace
