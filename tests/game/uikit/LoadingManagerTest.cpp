/*
 * Follows the loading overlay from show to hide on the unscaled clock, and the scene music that
 * depends on it. A hide request waits until the overlay has been up for two seconds, then "Hide"
 * plays, the music cue comes 0.3 seconds after its start and completion is announced at its end.
 * The fixture records the times of both events, while RunUntil steps frames and notes when "Hide"
 * began. The later tests add a sound manager to check when music stops, starts or goes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/LoadingPopup.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/Sound_SceneBgm.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/uikit/AudioTestSupport.h"

using namespace engine;
using DRUV_UI::LoadingManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = kFrame + 1e-6;  // waits end on the first frame at or after their time

class LoadingManagerTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        DRUV_UI::RegisterUiKitTemplates();
        // The events are static and the handlers capture this fixture, so the tokens must be kept
        // and removed again in TearDown.
        cueToken_ = LoadingManager::OnBgmCue.Add([this] { cueAt.push_back(Time::unscaledTime()); });
        completeToken_ = LoadingManager::OnLoadingComplete.Add([this] { completeAt.push_back(Time::unscaledTime()); });
        loading = LoadingManager::Instance();
        World::Step(kFrame);
    }
    void TearDown() override {
        // Done before the world is torn down, so nothing raised on the way reaches the fixture's
        // lists.
        LoadingManager::OnBgmCue.Remove(cueToken_);
        LoadingManager::OnLoadingComplete.Remove(completeToken_);
        AudioWorldTest::TearDown();
    }

    // Gives an empty string when there is no overlay, which is the normal case after a finished
    // hide, so callers can compare without a null check.
    std::string State() const {
        GameObject* ui = loading->LoadingUI();
        AnimationPlayer* player = ui ? ui->GetComponent<AnimationPlayer>() : nullptr;
        return player ? player->GetCurrentStateInfo().name : std::string();
    }
    // Steps frames until `seconds` of real time have passed since `from`, noting when "Hide" began.
    void RunUntil(double from, double seconds) {
        // The small margin absorbs rounding in the summed frame times; without it, 60 steps of
        // 1/60 could fall just short of 1 and cost an extra frame.
        while (Time::unscaledTime() < from + seconds - 1e-9) {
            World::Step(kFrame);
            // Only the first sighting counts. A test that runs several hides must set hideAt back
            // to -1 in between.
            if (hideAt < 0 && State() == "Hide") hideAt = Time::unscaledTime();
        }
    }

    // Becomes invalid when the world is reset, so a test that does so must fetch the instance
    // again.
    LoadingManager* loading = nullptr;
    std::vector<double> cueAt, completeAt;
    double hideAt = -1.0;

private:
    Event<>::Token cueToken_ = 0, completeToken_ = 0;
};

// A hide asked for at 0.5 s starts at 2.0 s, and one asked for at 5.0 s starts at once. Time
// scales of 2 and 0 give the same result, so a paused game can't hold the overlay up.
TEST_F(LoadingManagerTest, HideWaitsForTheMinimumShowTimeOnTheRealClock) {
    struct Case {
        double hideAfter;
        float timeScale;
        double hideStartsAfterShow;
    };
    const Case cases[] = {
        {0.5, 1.0f, 2.0}, {0.5, 2.0f, 2.0}, {0.5, 0.0f, 2.0},  // the game's time scale does not matter
        {5.0, 1.0f, 5.0},                                        // late enough: "Hide" starts in the call
    };
    for (const Case& c : cases) {
        cueAt.clear();
        completeAt.clear();
        hideAt = -1.0;
        Time::SetTimeScale(c.timeScale);
        loading->ShowLoading();
        const double shownAt = Time::unscaledTime();
        EXPECT_TRUE(loading->IsVisible());
        EXPECT_EQ(State(), "Show");
        RunUntil(shownAt, c.hideAfter);
        loading->HideLoading();
        // Catches a "Hide" that starts inside the call, as in the 5 s case; RunUntil would note it
        // one frame late.
        if (State() == "Hide") hideAt = Time::unscaledTime();
        EXPECT_TRUE(loading->IsHiding());
        // One more second leaves room for both the cue and the end of "Hide".
        RunUntil(shownAt, c.hideStartsAfterShow + 1.0);

        ASSERT_GE(hideAt, 0.0) << c.hideAfter;
        EXPECT_NEAR(hideAt - shownAt, c.hideStartsAfterShow, kSlack) << c.hideAfter << " x" << c.timeScale;
        ASSERT_EQ(cueAt.size(), 1u);
        EXPECT_NEAR(cueAt[0] - hideAt, 0.3, kSlack);
        ASSERT_EQ(completeAt.size(), 1u);  // at the end of "Hide"
        EXPECT_NEAR(completeAt[0] - hideAt, DRUV_UI::LoadingPopup::HideLength, kSlack);
        EXPECT_FALSE(loading->IsVisible());
        EXPECT_EQ(loading->LoadingUI(), nullptr);
    }
}

// Hides are asked for at 0, 1.0 and 2.1 s, that is before, during and after the wait. Only the
// first counts: "Hide" still starts at 2.0 s, neither restarted nor put off.
TEST_F(LoadingManagerTest, RepeatedHidesChangeNothingAndCompletionIsAnnouncedOnce) {
    loading->ShowLoading();
    const double shownAt = Time::unscaledTime();
    loading->HideLoading();
    RunUntil(shownAt, 1.0);
    loading->HideLoading();  // during the wait
    RunUntil(shownAt, 2.1);
    loading->HideLoading();  // during "Hide"
    RunUntil(shownAt, 3.0);
    EXPECT_NEAR(hideAt - shownAt, 2.0, kSlack);
    EXPECT_EQ(cueAt.size(), 1u);
    ASSERT_EQ(completeAt.size(), 1u);
    // The end of the animation can be reported through either of these methods; after completion
    // both must do nothing.
    loading->NotifyHideAnimationEnded();  // the end reported again
    loading->OnHideAnimationEnd();
    EXPECT_EQ(completeAt.size(), 1u);
    loading->HideLoading();  // hidden: ignored
    World::StepSeconds(1.0);
    EXPECT_EQ(cueAt.size(), 1u);
}

// The first hide would have started at 2.0 s. The second show at 1.0 s cancels it, and the run
// goes on to 2.5 s to prove that.
TEST_F(LoadingManagerTest, ShowDuringTheWaitCancelsItAndRestartsTheMinimumTime) {
    loading->ShowLoading();
    const double firstShow = Time::unscaledTime();
    RunUntil(firstShow, 0.5);
    loading->HideLoading();
    RunUntil(firstShow, 1.0);
    loading->ShowLoading();
    const double secondShow = Time::unscaledTime();
    EXPECT_FALSE(loading->IsHiding());
    RunUntil(secondShow, 1.5);
    EXPECT_LT(hideAt, 0.0);  // the first hide was cancelled
    loading->HideLoading();
    RunUntil(secondShow, 3.0);
    // The hide came 1.5 s after the second show, already past two seconds from the first one. That
    // it still waits shows that the time counts from the latest show.
    EXPECT_NEAR(hideAt - secondShow, 2.0, kSlack);
}

// A show that interrupts "Hide" calls off the completion but not the cue, so music waiting for the
// cue still starts.
TEST_F(LoadingManagerTest, ShowAfterTheCueWasScheduledKeepsTheCue) {
    loading->ShowLoading();
    const double shownAt = Time::unscaledTime();
    // Past the two-second minimum, so the hide below needs no wait.
    RunUntil(shownAt, 2.5);
    loading->HideLoading();  // "Hide" now, cue due 0.3 s later
    const double hideStart = Time::unscaledTime();
    RunUntil(hideStart, 0.1);
    GameObject* overlay = loading->LoadingUI();
    loading->ShowLoading();
    EXPECT_EQ(State(), "Show");
    EXPECT_EQ(loading->LoadingUI(), overlay);  // the same overlay, not made anew
    RunUntil(hideStart, 0.3 + kSlack);
    ASSERT_EQ(cueAt.size(), 1u);
    EXPECT_NEAR(cueAt[0] - hideStart, 0.3, kSlack);
    RunUntil(hideStart, 1.0);
    EXPECT_TRUE(loading->IsVisible());
    EXPECT_TRUE(completeAt.empty());

    // The second show came at about 0.1 s, so this "Hide" starts at about 2.1 s and its cue
    // follows at about 2.4 s, inside the run to 3.0 s.
    loading->HideLoading();  // a new show gets a cue of its own
    RunUntil(hideStart, 3.0);
    EXPECT_EQ(cueAt.size(), 2u);
    // Only the second hide ran to its end, so there is one completion for two cues.
    EXPECT_EQ(completeAt.size(), 1u);
}

// Canvas and manager both live in the "DontDestroyOnLoad" scene, so the overlay can stay up while
// the game scenes change beneath it. A sorting order above 0 draws it over canvases left at 0.
TEST_F(LoadingManagerTest, OverlayCoversTheScreenOnAKeptCanvas) {
    loading->ShowLoading();
    GameObject* overlay = loading->LoadingUI();
    ASSERT_NE(overlay, nullptr);
    Transform* canvas = LoadingManager::GetGlobalCanvasTransform();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject()->name, "GlobalUICanvas");
    EXPECT_EQ(canvas->gameObject()->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(overlay->transform()->parent(), canvas);
    EXPECT_GT(canvas->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_NE(overlay->transform()->Find("Dim"), nullptr);
    EXPECT_NE(overlay->transform()->Find("Spinner"), nullptr);
    EXPECT_NE(overlay->transform()->Find("Text_Loading"), nullptr);
    EXPECT_EQ(loading->gameObject()->sceneName(), "DontDestroyOnLoad");
}

TEST_F(LoadingManagerTest, MissingTemplateShowsNothingAndKeepsTheMusic) {
    // Template registration outlasts the test, but SetUp registers the templates again for the
    // next one.
    Resources::UnregisterTemplate("Prefabs/01_UI/Popup/LoadingPopup");
    auto* sound = Instantiate(&DRUV_System::SoundManager::BuildWired)->GetComponent<DRUV_System::SoundManager>();
    World::Step(kFrame);
    sound->PlayBGM(AudioClip::Placeholder("Theme", 60.0f), true);
    LogCapture log;
    loading->ShowLoading();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadingPopup"));
    EXPECT_FALSE(loading->IsVisible());
    // A successful show stops the music. A failed one must not, since without an overlay no hide
    // and no cue would follow to start music again.
    EXPECT_TRUE(sound->_bgmSource->isPlaying());
}

// A scene change: the old music stops at the show, the new scene's music starts at the cue.
TEST_F(LoadingManagerTest, SceneMusicStartsAtTheCueWhileTheOverlayIsUp) {
    enum class When { NoOverlay, OverlayUp, DisabledBeforeCue, NoWaiting };
    struct Case {
        When when;
        bool playsAtEnable;
        bool playsAtCue;
    };
    const Case cases[] = {
        {When::NoOverlay, true, true},
        {When::OverlayUp, false, true},
        {When::DisabledBeforeCue, false, false},
        {When::NoWaiting, true, true},
    };
    for (const Case& c : cases) {
        // Each case needs a world without the overlay, music and waiting component of the case
        // before; the manager is then fetched anew because the old pointer is gone.
        World::Reset();
        loading = LoadingManager::Instance();
        auto* sound = Instantiate(&DRUV_System::SoundManager::BuildWired)->GetComponent<DRUV_System::SoundManager>();
        World::Step(kFrame);
        AudioSource* music = sound->_bgmSource.get();
        sound->PlayBGM(AudioClip::Placeholder("OldTheme", 60.0f), true);
        if (c.when != When::NoOverlay) {
            loading->ShowLoading();
            EXPECT_FALSE(music->isPlaying());  // the show stops the old music
        }
        const auto newTheme = AudioClip::Placeholder("NewTheme", 60.0f);
        GameObject* host = GameObject::Create("SceneBgm");
        // Kept inactive until clip and flag are set, so the component is enabled once with its
        // final values.
        host->SetActive(false);
        auto* bgm = host->AddComponent<DRUV_System::Sound_SceneBgm>();
        bgm->bgmClip = newTheme;
        bgm->waitForLoadingClose = c.when != When::NoWaiting;
        host->SetActive(true);
        const int line = static_cast<int>(c.when);
        // The clip is compared as well, because the old theme may still be playing when no overlay
        // was shown.
        EXPECT_EQ(music->isPlaying() && music->clip == newTheme, c.playsAtEnable) << line;
        // Disabling gives up the wait, so the cue that comes later must not start the music.
        if (c.when == When::DisabledBeforeCue) host->SetActive(false);
        loading->HideLoading();
        // The hide waits until 2.0 s and the cue comes at 2.3 s, so three seconds take in the
        // whole course.
        World::StepSeconds(3.0);
        EXPECT_EQ(music->isPlaying() && music->clip == newTheme, c.playsAtCue) << line;
        EXPECT_FALSE(bgm->IsWaitingForCue()) << line;
        if (c.playsAtCue) {
            EXPECT_TRUE(music->loop) << line;
        }
    }
}

TEST_F(LoadingManagerTest, SceneMusicAppliesTheMusicPreference) {
    auto* sound = Instantiate(&DRUV_System::SoundManager::BuildWired)->GetComponent<DRUV_System::SoundManager>();
    World::Step(kFrame);
    // Set before anything plays, because the preference reaches the mixer only when the scene
    // music starts.
    Prefs::SetInt("BGMEnabled", 0);
    auto* bgm = GameObject::Create("SceneBgm")->AddComponent<DRUV_System::Sound_SceneBgm>();
    // Starts at a value the mixer is not expected to hold, so the 0 read below must come from
    // GetFloat.
    float db = 1.0f;
    // Enabled without a clip: nothing to play, the volume is left alone.
    ASSERT_TRUE(sound->_audioMixer->GetFloat("BGM", db));
    EXPECT_EQ(db, 0.0f);
    bgm->bgmClip = AudioClip::Placeholder("Theme", 60.0f);
    bgm->Play();
    ASSERT_TRUE(sound->_audioMixer->GetFloat("BGM", db));
    // With the preference at 0 the mixer's "BGM" level drops to -80 dB once a clip is played.
    EXPECT_NEAR(db, -80.0f, 1e-3f);
    EXPECT_TRUE(sound->_bgmSource->isPlaying());  // muted at the mixer, still playing
}

}  // namespace
