/*
 * Verifies audio sources, mixer groups and clip loading, mostly against a backend that records
 * calls instead of making sound. Calls on an AudioSource travel through AudioSystem to the
 * NullAudioBackend, and the tests compare the recorded operation, clip, volume and voice. The last
 * test writes a real WAV file, loads it through Resources and, if a device can be opened, plays it
 * on the SDL backend.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TestWorld.h"

using namespace engine;

namespace {

// Puts a recording backend behind the world for each test. The world is set up first and torn down
// first, so the audio system is still running while the world goes away.
class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        backend = &AudioSystem::UseNullBackend();
    }
    void TearDown() override {
        WorldTest::TearDown();
        AudioSystem::Shutdown();
    }
    // Turns playOnAwake off so that recorded plays come from explicit calls in the test.
    AudioSource* MakeSource(const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Flattens the recorded calls, in the order made, to strings such as "Play:Hit", so that a
    // whole history can be compared at once.
    std::vector<std::string> Ops() const {
        std::vector<std::string> out;
        for (const auto& c : backend->calls()) out.push_back(c.op + ":" + c.clip);
        return out;
    }
    // Borrowed from AudioSystem, not owned; valid from SetUp until Shutdown.
    NullAudioBackend* backend = nullptr;
};

// 16-bit mono PCM at 8 kHz with `frames` samples of silence.
void WriteWav(const std::filesystem::path& file, uint32_t frames) {
    // WAV numbers are little-endian, so bytes are emitted lowest first by shifting, whatever the
    // byte order of the host.
    auto le32 = [](std::ofstream& o, uint32_t v) { for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto le16 = [](std::ofstream& o, uint16_t v) { o.put(static_cast<char>(v & 0xFF)); o.put(static_cast<char>(v >> 8)); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    const uint32_t dataBytes = frames * 2;
    o.write("RIFF", 4); le32(o, 36 + dataBytes); o.write("WAVE", 4);
    // Format chunk of 16 bytes: PCM, one channel, 8000 samples per second, 8000 * 2 = 16000 bytes
    // per second, 2 bytes per frame, 16 bits per sample.
    o.write("fmt ", 4); le32(o, 16); le16(o, 1); le16(o, 1); le32(o, 8000); le32(o, 16000); le16(o, 2); le16(o, 16);
    o.write("data", 4); le32(o, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) o.put('\0');
}

TEST_F(AudioTest, NullBackendRecordsPlayStopAndOneShots) {
    AudioSource* src = MakeSource("Music");
    src->clip = AudioClip::Placeholder("Theme", 0.5f);
    src->volume = 0.5f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(AudioClip::Placeholder("Click", 0.1f), 0.5f);
    src->PlayOneShot(AudioClip::Placeholder("Click", 0.1f));
    EXPECT_TRUE(src->isPlaying());  // one-shots do not replace the main clip

    const auto plays = backend->CallsOf("Play");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "Theme");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_TRUE(plays[1].oneShot);
    // The one-shot scale multiplies the source volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_NE(plays[1].voice, plays[2].voice);  // overlapping one-shots

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Stopping the source ends its main clip and both one-shots, one Stop call for each voice.
    EXPECT_EQ(backend->CallsOf("Stop").size(), 3u);
}

TEST_F(AudioTest, PlaybackEndsAfterTheClipUnlessLooping) {
    AudioSource* once = MakeSource("Once");
    once->clip = AudioClip::Placeholder("Hit", 0.5f);
    AudioSource* looping = MakeSource("Loop");
    looping->clip = AudioClip::Placeholder("Bgm", 0.5f);
    looping->loop = true;
    once->Play();
    looping->Play();
    Time::SetTimeScale(0.0f);  // sound runs on real time
    World::StepSeconds(0.25);
    EXPECT_TRUE(once->isPlaying());
    // 0.75 s in total, past the 0.5 s clip; only the looping source goes on.
    World::StepSeconds(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());

    looping->Pause();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_TRUE(looping->isPaused());
    looping->UnPause();
    EXPECT_TRUE(looping->isPlaying());
    looping->Play();  // restarts: the old voice stops first
    // A clip that runs out records nothing: there is no "Stop:Hit" although Once has finished.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"Play:Hit", "Play:Bgm", "Pause:Bgm", "Resume:Bgm", "Stop:Bgm", "Play:Bgm"}));
}

TEST_F(AudioTest, DisabledSourceDoesNotPlayAndDeactivationStops) {
    LogCapture capture;
    AudioSource* src = MakeSource("Sfx");
    src->clip = AudioClip::Placeholder("Hit");
    src->SetEnabled(false);
    src->Play();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "disabled audio source"));
    EXPECT_TRUE(backend->CallsOf("Play").empty());
    // Enabling alone starts nothing because MakeSource cleared playOnAwake, so the Play below is
    // the first one recorded.
    src->SetEnabled(true);
    src->loop = true;
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(backend->CallsOf("Stop").size(), 1u);

    // playOnAwake plays the clip whenever the source becomes enabled.
    auto* auto_ = GameObject::Create("Auto")->AddComponent<AudioSource>();
    auto_->clip = AudioClip::Placeholder("Ambience");
    auto_->SetEnabled(false);
    auto_->SetEnabled(true);
    EXPECT_EQ(backend->CallsOf("Play").back().clip, "Ambience");
}

TEST_F(AudioTest, MixerParametersAndGroupsScaleSources) {
    auto mixer = AudioMixer::Create("Main");
    mixer->AddGroup("BGM");
    auto sfx = mixer->AddGroup("SFX");
    EXPECT_TRUE(mixer->ExposeVolume("BGM", "BGM"));
    // A group can be named by its bare name or by its full path under Master; an unknown group is
    // refused with false.
    EXPECT_TRUE(mixer->ExposeVolume("SFX", "Master/SFX"));
    EXPECT_FALSE(mixer->ExposeVolume("Voice", "Voice"));

    // Rows run in order against one mixer, and the last SFX row leaves that group at -6 dB, which
    // the playback check further down relies on.
    struct Case {
        const char* parameter;
        float decibels;
        bool known;
    };
    const Case cases[] = {
        {"BGM", 20.0f * std::log10(0.0001f), true},
        {"SFX", 0.0f, true},
        {"SFX", -6.0f, true},
        {"Voice", -3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(mixer->SetFloat(c.parameter, c.decibels), c.known);
        // A marker value: GetFloat must leave the output untouched when the parameter is unknown.
        float read = 123.0f;
        EXPECT_EQ(mixer->GetFloat(c.parameter, read), c.known);
        EXPECT_FLOAT_EQ(read, c.known ? c.decibels : 123.0f);
    }

    const auto found = mixer->FindMatchingGroups("SFX");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->path(), "Master/SFX");
    EXPECT_EQ(found[0].get(), sfx.get());

    AudioSource* src = MakeSource("Pool");
    src->outputAudioMixerGroup = found[0];
    src->loop = true;
    src->clip = AudioClip::Placeholder("Hit");
    src->Play();
    // Decibels become a linear factor by 10^(dB / 20), so -6 dB is about 0.501.
    EXPECT_NEAR(backend->CallsOf("Play").back().volume, std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
    mixer->SetFloat("SFX", -80.0f);  // applied to what already sounds
    // The formula alone would give 0.0001 at -80 dB; the test demands full silence at that level.
    EXPECT_FLOAT_EQ(backend->CallsOf("Volume").back().volume, 0.0f);
    mixer->ClearFloat("SFX");
    // Clearing the parameter returns the group to full volume instead of keeping the last value
    // set.
    EXPECT_FLOAT_EQ(backend->CallsOf("Volume").back().volume, 1.0f);
    src->mute = true;
    World::Step(1.0 / 60.0);  // field changes are picked up once a frame
    EXPECT_FLOAT_EQ(backend->CallsOf("Volume").back().volume, 0.0f);
    // The three are the -80 dB change, the clear and the mute.
    EXPECT_EQ(backend->CallsOf("Volume").size(), 3u);  // nothing re-sent while unchanged
    World::Step(1.0 / 60.0);
    EXPECT_EQ(backend->CallsOf("Volume").size(), 3u);
}

TEST_F(AudioTest, ClipsLoadFromResourcesByPath) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("varnholt_audio_" + std::to_string(::getpid()));
    WriteWav(root / "Audio/Sfx/Field/Beep.wav", 4000);  // half a second at 8 kHz
    const auto previous = Resources::Root();
    Resources::SetRoot(root);
    const auto clip = AudioClip::Load("Audio/Sfx/Field/Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // A missing file and a path leaving the root both give a null clip.
    EXPECT_EQ(AudioClip::Load("Audio/Sfx/Field/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("../Beep"), nullptr);
    Resources::SetRoot(previous);

    std::ofstream(root / "junk.wav") << "not a wave file";
    // An unreadable header yields length 0 rather than an exception.
    EXPECT_FLOAT_EQ(AudioClip::ReadWavLength(root / "junk.wav"), 0.0f);

    // The device backend decodes the file and sounds the placeholder tone (dummy driver when headless).
    if (auto sdl = SdlAudioBackend::Open()) {
        VoiceSettings looping;
        // Looping keeps both voices from ending on their own before the IsPlaying checks.
        looping.loop = true;
        const int tone = sdl->Play(*AudioClip::Placeholder("Tone"), looping);
        const int file = sdl->Play(*clip, looping);
        EXPECT_GT(tone, 0);
        EXPECT_GT(file, 0);
        EXPECT_TRUE(sdl->IsPlaying(file));
        // Stopping one voice must leave the other sounding, which shows that the ids address
        // separate voices.
        sdl->Stop(tone);
        EXPECT_FALSE(sdl->IsPlaying(tone));
        EXPECT_TRUE(sdl->IsPlaying(file));
    }
    // Comes after the SDL block, which still plays the clip loaded from this folder.
    std::filesystem::remove_all(root);
}

}  // namespace
