/*
 * Checks the sound manager through what reaches a recording audio backend and through the decibel
 * values on its mixer. Most tests create the wired manager, run one frame so that it can start,
 * then play clips and count the backend's calls. Time moves only when a test steps the world,
 * which makes the repeat window and the pruning of old play times exact to check. Stored
 * preferences are read at start, so they have to be written before the manager is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/UiSfx.h"
#include "tests/game/uikit/AudioTestSupport.h"

using namespace engine;
using DRUV_System::SoundManager;

namespace {

class SoundManagerTest : public AudioWorldTest {
protected:
    // The wired manager after its first frame (pool built, preferences applied).
    SoundManager* StartWired() {
        GameObject* go = Instantiate(&SoundManager::BuildWired);
        auto* manager = go->GetComponent<SoundManager>();
        World::Step(1.0 / 60.0);
        return manager;
    }
    // Reads a mixer parameter back. The start value of 1234 is no level a test expects, so a
    // parameter that cannot be read also fails the comparison that follows.
    static float Db(const SoundManager* m, const char* parameter) {
        float db = 1234.0f;
        EXPECT_TRUE(m->_audioMixer->GetFloat(parameter, db)) << parameter;
        return db;
    }
    std::shared_ptr<AudioClip> hit = AudioClip::Placeholder("Hit");
};

TEST_F(SoundManagerTest, DuplicateWindowRunsOnTheScaledClock) {
    struct Case {
        float timeScale;
        double realGap;
        int plays;
    };
    const Case cases[] = {
        {1.0f, 0.04, 1}, {1.0f, 0.06, 2},  // 0.05 s of game time
        {2.0f, 0.02, 1}, {2.0f, 0.03, 2},  // x2 speed halves it in real time
        {0.0f, 5.00, 1},                   // a paused clock drops every repeat
    };
    for (const Case& c : cases) {
        // Gives each case a new manager with no remembered play times; the call record is emptied
        // too, as the count below is per case.
        World::Reset();
        backend->ClearCalls();
        SoundManager* manager = StartWired();
        Time::SetTimeScale(c.timeScale);
        manager->PlaySFX(hit, true);
        // The step is real time and the window sees it multiplied by the scale: 0.02 * 2 = 0.04 s
        // is still inside 0.05 s, 0.03 * 2 = 0.06 s is outside, and 5 * 0 never leaves it.
        World::Step(c.realGap);
        manager->PlaySFX(hit, true);
        EXPECT_EQ(OneShotsOf("Hit"), c.plays) << "scale " << c.timeScale << " gap " << c.realGap;
    }
}

TEST_F(SoundManagerTest, SuppressionIsByNameAndOnlyWhenAsked) {
    SoundManager* manager = StartWired();
    auto twin = AudioClip::Placeholder("Hit");  // another clip of the same name
    manager->PlaySFX(hit, true);
    manager->PlaySFX(twin, true);
    EXPECT_EQ(OneShotsOf("Hit"), 1);
    // Neither call passes through the repeat window, so both add to the one effect already
    // counted: 1 + 2 = 3.
    manager->PlayUISFX(hit);
    manager->PlayUISFX(hit);
    EXPECT_EQ(OneShotsOf("Hit"), 3);
    // A null clip is dropped with or without suppression, before it reaches the backend: the total
    // stays at the three sounds above.
    manager->PlaySFX(nullptr, true);
    manager->PlaySFX(nullptr, false);
    EXPECT_EQ(backend->CallsOf("Play").size(), 3u);
}

TEST_F(SoundManagerTest, PoolOfThirtyTakenInTurnAndRoutedToTheEffectsGroup) {
    SoundManager* manager = StartWired();
    const auto& pool = manager->Pool();
    ASSERT_EQ(pool.size(), 30u);
    // Slot 0 is the wired effects source itself, which is why the loop over the other 29 starts at
    // 1.
    EXPECT_EQ(pool[0].get(), manager->_sfxSource.get());
    for (size_t i = 1; i < pool.size(); ++i) {
        ASSERT_TRUE(pool[i]);
        ASSERT_TRUE(pool[i]->outputAudioMixerGroup);
        EXPECT_EQ(pool[i]->outputAudioMixerGroup->path(), "Master/SFX");
        EXPECT_FALSE(pool[i]->loop);
        EXPECT_FALSE(pool[i]->playOnAwake);
    }
    for (int i = 0; i < 30; ++i) manager->PlayUISFX(hit);
    // The index names the slot the next sound will take, so 30 plays bring it from 0 back to 0.
    EXPECT_EQ(manager->CurrentPoolIndex(), 0);  // the 31st goes to the first source again
    manager->PlayUISFX(hit);
    EXPECT_EQ(manager->CurrentPoolIndex(), 1);
    EXPECT_EQ(OneShotsOf("Hit"), 31);
}

TEST_F(SoundManagerTest, StoredPreferencesSetTheMixerAtStart) {
    struct Case {
        // An empty optional leaves the key unwritten, which counts as on.
        std::optional<int> bgm, sfx;
        float bgmDb, sfxDb;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.0f, 0.0f},
        {1, 1, 0.0f, 0.0f},
        {0, 1, -80.0f, 0.0f},
        {2, 0, -80.0f, -80.0f},  // anything but 1 is off
    };
    for (const Case& c : cases) {
        World::Reset();
        // Removes what the previous case stored; otherwise a case with empty optionals would read
        // old values.
        Prefs::DeleteAll();
        if (c.bgm) Prefs::SetInt("BGMEnabled", *c.bgm);
        if (c.sfx) Prefs::SetInt("SFXEnabled", *c.sfx);
        SoundManager* manager = StartWired();
        EXPECT_NEAR(Db(manager, "BGM"), c.bgmDb, 1e-3f);
        EXPECT_NEAR(Db(manager, "SFX"), c.sfxDb, 1e-3f);
    }
}

TEST_F(SoundManagerTest, VolumesAreDecibelsWithZeroClampedToTheFloor) {
    struct Case {
        float volume, db;
    };
    // The level is 20 * log10(volume): 0.5 gives -6.0206 and 0.0001 gives -80. Zero and negative
    // volumes have no logarithm, so they are raised to 0.0001 first.
    const Case cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0001f, -80.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}};
    SoundManager* manager = StartWired();
    for (const Case& c : cases) {
        // Back to 0 dB before each value. The last three rows all expect -80, so without this a
        // call that changed nothing would still pass.
        manager->SetBGMVolume(1.0f);
        manager->SetSFXVolume(1.0f);
        manager->SetBGMVolume(c.volume);
        manager->SetSFXVolume(c.volume);
        EXPECT_NEAR(Db(manager, "BGM"), c.db, 1e-3f) << c.volume;
        EXPECT_NEAR(Db(manager, "SFX"), c.db, 1e-3f) << c.volume;
    }
    // A zero volume silences what plays (an infinite decibel value would have left it at full volume).
    manager->SetSFXVolume(0.0f);
    backend->ClearCalls();
    manager->PlayUISFX(hit);
    ASSERT_EQ(backend->CallsOf("Play").size(), 1u);
    // As a plain factor -80 dB is 0.0001, yet exactly 0 is expected: the floor of the mixer counts
    // as silence.
    EXPECT_EQ(backend->CallsOf("Play")[0].volume, 0.0f);
}

TEST_F(SoundManagerTest, CreatedOnFirstUseWithoutMixerStillPlaysEffects) {
    SoundManager* created = SoundManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "SoundManager");
    EXPECT_EQ(created->gameObject()->sceneName(), "DontDestroyOnLoad");
    // A second call must return the same object and not create another.
    EXPECT_EQ(SoundManager::Instance(), created);
    World::Step(1.0 / 60.0);
    created->SetBGMVolume(0.0f);  // nothing to set
    created->PlayBGM(hit, true);  // nothing to play it on
    created->PlaySFX(hit, true);
    EXPECT_EQ(created->Pool().size(), 30u);
    EXPECT_EQ(OneShotsOf("Hit"), 1);

    // A wired manager arriving later removes itself; the first one stays registered.
    const Ref<GameObject> late = Instantiate(&SoundManager::BuildWired);
    // The duplicate is gone after this step, and a Ref to a destroyed object then reads as false.
    World::Step(1.0 / 60.0);
    EXPECT_FALSE(late);
    EXPECT_EQ(SoundManager::Instance(), created);
}

TEST_F(SoundManagerTest, MusicRestartsOnlyForAnotherClipOrLoopFlag) {
    SoundManager* manager = StartWired();
    auto theme = AudioClip::Placeholder("Theme", 60.0f);
    auto other = AudioClip::Placeholder("Other", 60.0f);
    // Counts all Play calls of the backend. The test plays nothing but music, so each increase is
    // one restart.
    auto plays = [&] { return backend->CallsOf("Play").size(); };
    manager->PlayBGM(theme, true);
    manager->PlayBGM(theme, true);
    EXPECT_EQ(plays(), 1u);
    manager->PlayBGM(theme, false);
    EXPECT_EQ(plays(), 2u);
    EXPECT_FALSE(manager->_bgmSource->loop);
    manager->PlayBGM(other, false);
    EXPECT_EQ(plays(), 3u);
    manager->StopBGM();
    EXPECT_FALSE(manager->_bgmSource->isPlaying());
    manager->PlayBGM(other, false);  // stopped: plays again
    EXPECT_EQ(plays(), 4u);
}

TEST_F(SoundManagerTest, FullscreenPauseNestsAndResumesOnlyWhatPlayed) {
    SoundManager* manager = StartWired();
    AudioSource* music = manager->_bgmSource.get();
    manager->PlayBGM(AudioClip::Placeholder("Theme", 60.0f), true);

    // Pauses are counted: two pushes need two pops before the music resumes.
    manager->PushFullscreenAdGameAudioPause();
    manager->PushFullscreenAdGameAudioPause();
    EXPECT_TRUE(music->isPaused());
    manager->PopFullscreenAdGameAudioPause();
    EXPECT_TRUE(music->isPaused());
    manager->PopFullscreenAdGameAudioPause();
    EXPECT_TRUE(music->isPlaying());
    manager->PopFullscreenAdGameAudioPause();  // unbalanced: ignored
    // The extra pop must not take the depth to -1, or the next push would only bring it back to 0.
    EXPECT_EQ(manager->FullscreenPauseDepth(), 0);

    manager->StopBGM();
    manager->PushFullscreenAdGameAudioPause();
    manager->PlayBGM(AudioClip::Placeholder("Late", 60.0f), true);  // starts during the pause
    // Pauses the source directly, not through the manager, so the pop below has a paused source
    // that it must leave alone.
    manager->_bgmSource->Pause();
    manager->PopFullscreenAdGameAudioPause();
    EXPECT_TRUE(music->isPaused());  // it was not playing at the first push
}

TEST_F(SoundManagerTest, PlayTimesOlderThanTenSecondsArePruned) {
    SoundManager* manager = StartWired();
    manager->PlaySFX(hit, true);
    World::StepSeconds(12.0);
    manager->PlaySFX(AudioClip::Placeholder("Fresh"), true);
    // "Hit" is about 12 s old here and still tracked, because ages are checked on periodic passes
    // and not on each play.
    EXPECT_EQ(manager->TrackedPlayTimes(), 2u);
    World::StepSeconds(8.5);  // the pass at 20 s drops "Hit" (20 s old), keeps "Fresh" (8 s old)
    EXPECT_EQ(manager->TrackedPlayTimes(), 1u);
    manager->PlaySFX(hit, true);  // a pruned clip plays again at once
    EXPECT_EQ(OneShotsOf("Hit"), 2);
}

TEST_F(SoundManagerTest, UiSoundsGoThroughTheActiveManagerElseAtTheCamera) {
    SoundManager* manager = StartWired();
    DRUV_UI::UiSfx::PlayUi(hit);
    DRUV_UI::UiSfx::PlayUi(hit);
    DRUV_UI::UiSfx::PlayEffect(hit);
    DRUV_UI::UiSfx::PlayEffect(hit);
    // Two UI sounds plus one effect; the second effect falls into the repeat window.
    EXPECT_EQ(OneShotsOf("Hit"), 3);  // UI sounds are never suppressed, effects are
    EXPECT_EQ(World::Find("One shot audio"), nullptr);

    // With the manager inactive the sound comes from a temporary object. It plays although the
    // same effect was just heard, as the repeat window belongs to the manager, and it counts as a
    // Play call but not as a one-shot: 4 against 3.
    manager->gameObject()->SetActive(false);
    DRUV_UI::UiSfx::PlayEffect(hit);
    EXPECT_NE(World::Find("One shot audio"), nullptr);
    EXPECT_EQ(OneShotsOf("Hit"), 3);
    EXPECT_EQ(backend->CallsOf("Play").size(), 4u);
}

}  // namespace
