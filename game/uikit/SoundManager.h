#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace DRUV_System {

// The app-wide music and sound-effect service: one music source, a round-robin pool of one-shot
// sources, the two volume settings on the mixer, a short duplicate window for effects and a
// nesting pause of the music for full-screen interruptions. Kept across scene loads.
class SoundManager : public engine::Component {
public:
    static constexpr const char* PrefBgmEnabled = "BGMEnabled";
    static constexpr const char* PrefSfxEnabled = "SFXEnabled";
    static constexpr const char* MixerParamBgm = "BGM";
    static constexpr const char* MixerParamSfx = "SFX";
    static constexpr const char* MixerGroupSfx = "SFX";
    // Linear volumes the settings write for on and off.
    static constexpr float VolumeOn = 1.0f;
    static constexpr float VolumeOff = 0.0001f;
    // The mixer's silence level; what a volume of 0 or below is written as.
    static constexpr float MixerFloorDb = -80.0f;
    static constexpr float CACHE_CLEAN_INTERVAL = 10.0f;
    // The wired manager's template: a mixer with "BGM" and "SFX" groups, a music source and the
    // first effect source.
    static constexpr const char* TemplatePath = "Prefabs/00_Common/SoundManager";

    // The registered manager; while the app runs, one without mixer or music source is created
    // on first use when none is alive.
    static SoundManager* Instance();
    // The first active sound manager of the loaded scenes (never creates one).
    static SoundManager* FindActive();
    // The registered manager, without creating one.
    static SoundManager* Registered() { return s_instance.get(); }

    std::shared_ptr<engine::AudioMixer> _audioMixer;
    engine::Ref<engine::AudioSource> _bgmSource;
    engine::Ref<engine::AudioSource> _sfxSource;
    int32_t maxAudioSources = 30;
    float minSoundInterval = 0.05f;

    void PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    void StopBGM();
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, bool preventDuplicate);
    void PlayUISFX(const std::shared_ptr<engine::AudioClip>& clip) { PlaySFX(clip, false); }
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    void PushFullscreenAdGameAudioPause();
    void PopFullscreenAdGameAudioPause();
    void ClearOldPlayTimes();

    // 20 × log10(volume) decibels; the mixer floor for a volume of 0 or below.
    static float VolumeToDecibels(float volume);

    int32_t FullscreenPauseDepth() const { return _fullscreenAdBgmPauseDepth; }
    const std::vector<engine::Ref<engine::AudioSource>>& Pool() const { return audioSourcePool; }
    int32_t CurrentPoolIndex() const { return currentPoolIndex; }
    size_t TrackedPlayTimes() const { return lastPlayTime.size(); }

    // Builds the wired manager object (the template's factory).
    static engine::GameObject* BuildWired(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildPool();
    void ApplyVolumePrefs();

    static engine::Ref<SoundManager> s_instance;
    std::vector<engine::Ref<engine::AudioSource>> audioSourcePool;
    std::map<std::string, float, std::less<>> lastPlayTime;
    int32_t currentPoolIndex = 0;
    int32_t _fullscreenAdBgmPauseDepth = 0;
    bool _bgmWasPlayingBeforeFullscreenAdStack = false;
    float cacheCleanTimer = 0.0f;
};

}  // namespace DRUV_System
