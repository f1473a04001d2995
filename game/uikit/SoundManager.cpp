/*
 * Plays music through one source and effects through a rotating pool, with both volumes set on the
 * mixer. Awake decides which instance is registered, then Start builds the pool and applies the
 * saved settings, so an effect requested before Start finds an empty pool and is dropped. PlaySFX
 * records start times by clip name, and Update prunes them at intervals. Pauses for full-screen
 * ads nest through a depth counter and need one pop for each push.
 */
#include "game/uikit/SoundManager.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace DRUV_System {

engine::Ref<SoundManager> SoundManager::s_instance;

SoundManager* SoundManager::Instance() {
    // A manager already marked for destruction counts as gone, so a new one can take over before
    // the old object disappears.
    if (SoundManager* current = s_instance.get(); current && !current->IsDestroyPending()) return current;
    // No object is created while the app is quitting, so callers must be ready for null.
    if (engine::Application::IsQuitRequested()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    auto* manager = go->AddComponent<SoundManager>();
    s_instance = manager;
    engine::DontDestroyOnLoad(go);
    return manager;
}

SoundManager* SoundManager::FindActive() { return engine::FindFirstObjectByType<SoundManager>(); }

void SoundManager::Awake() {
    // A second manager destroys its whole object and leaves s_instance alone; Start relies on that
    // to recognise it and skip the pool.
    if (SoundManager* current = s_instance.get(); current && current != this && !current->IsDestroyPending()) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    // Leaves its parent first, so a parent destroyed with its scene can't take the manager along.
    transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    if (s_instance.get() != this) return;  // a newcomer that removed itself
    BuildPool();
    ApplyVolumePrefs();
}

// The wired effect source takes the first slot and added sources fill the pool up to
// maxAudioSources: with the default of 30 and a wired source, 29 are added.
void SoundManager::BuildPool() {
    audioSourcePool.clear();
    if (_sfxSource) audioSourcePool.push_back(_sfxSource);
    std::shared_ptr<engine::AudioMixerGroup> sfxGroup;
    if (_audioMixer) {
        const auto groups = _audioMixer->FindMatchingGroups(MixerGroupSfx);
        // The first matching group wins; with no match the added sources are given a null group.
        if (!groups.empty()) sfxGroup = groups.front();
    }
    while (static_cast<int32_t>(audioSourcePool.size()) < maxAudioSources) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        if (_audioMixer) source->outputAudioMixerGroup = sfxGroup;
        audioSourcePool.emplace_back(source);
    }
}

// A setting that was never saved reads as 1, so both start as on. A saved value other than 1
// counts as off.
void SoundManager::ApplyVolumePrefs() {
    SetBGMVolume(engine::Prefs::GetInt(PrefBgmEnabled, 1) == 1 ? VolumeOn : VolumeOff);
    SetSFXVolume(engine::Prefs::GetInt(PrefSfxEnabled, 1) == 1 ? VolumeOn : VolumeOff);
}

void SoundManager::Update() {
    cacheCleanTimer += engine::Time::deltaTime();
    if (cacheCleanTimer >= CACHE_CLEAN_INTERVAL) {
        ClearOldPlayTimes();
        cacheCleanTimer = 0.0f;
    }
}

// Entries are dropped after 10 seconds. This can't let a duplicate through as long as
// minSoundInterval, 0.05 by default, stays below that.
void SoundManager::ClearOldPlayTimes() {
    const auto now = static_cast<float>(engine::Time::time());
    std::erase_if(lastPlayTime, [now](const auto& entry) { return now - entry.second > CACHE_CLEAN_INTERVAL; });
}

float SoundManager::VolumeToDecibels(float volume) {
    // log10 of 0 is minus infinity, which no mixer parameter takes: a zero volume is silence.
    if (volume <= 0.0f) return MixerFloorDb;
    // A volume of 1 gives 0 dB, 0.5 about -6 dB, and VolumeOff (0.0001) -80 dB, the same level as
    // the floor.
    return 20.0f * std::log10(volume);
}

void SoundManager::SetBGMVolume(float volume) {
    if (!_audioMixer) return;
    _audioMixer->SetFloat(MixerParamBgm, VolumeToDecibels(volume));
}

void SoundManager::SetSFXVolume(float volume) {
    if (!_audioMixer) return;
    _audioMixer->SetFloat(MixerParamSfx, VolumeToDecibels(volume));
}

void SoundManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, bool preventDuplicate) {
    if (!clip) return;
    // Duplicates are matched by clip name, so different clips with the same name block each other.
    // A rejected repeat leaves the recorded time alone, so the window runs from the last accepted
    // request: with 0.05 seconds, requests at 0.00, 0.03 and 0.06 play the first and third.
    if (preventDuplicate) {
        const auto now = static_cast<float>(engine::Time::time());
        const auto it = lastPlayTime.find(clip->name());
        if (it != lastPlayTime.end()) {
            if (now - it->second < minSoundInterval) return;
            it->second = now;
        } else {
            lastPlayTime.emplace(clip->name(), now);
        }
    }
    if (audioSourcePool.empty()) return;
    if (currentPoolIndex < 0 || currentPoolIndex >= static_cast<int32_t>(audioSourcePool.size())) currentPoolIndex = 0;
    if (engine::AudioSource* source = audioSourcePool[static_cast<size_t>(currentPoolIndex)].get())
        source->PlayOneShot(clip);
    // The index moves on even when the slot's source is gone, and wraps around: in a pool of 30,
    // slot 29 is followed by slot 0.
    currentPoolIndex = (currentPoolIndex + 1) % static_cast<int32_t>(audioSourcePool.size());
}

void SoundManager::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    engine::AudioSource* source = _bgmSource.get();
    if (!source) return;
    // Asking for the track that is already playing in the same loop mode lets it run on instead of
    // restarting it.
    if (source->isPlaying() && source->clip == clip && source->loop == loop) return;
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void SoundManager::StopBGM() {
    if (engine::AudioSource* source = _bgmSource.get()) source->Stop();
}

// Only the outermost push inspects the music source. A nested one would find it already paused and
// overwrite the note that it had been playing, and the last pop would then not resume it.
void SoundManager::PushFullscreenAdGameAudioPause() {
    if (_fullscreenAdBgmPauseDepth == 0) {
        if (engine::AudioSource* source = _bgmSource.get()) {
            _bgmWasPlayingBeforeFullscreenAdStack = source->isPlaying();
            if (_bgmWasPlayingBeforeFullscreenAdStack) source->Pause();
        }
    }
    ++_fullscreenAdBgmPauseDepth;
}

void SoundManager::PopFullscreenAdGameAudioPause() {
    // An extra pop is ignored, which keeps the depth from going negative and spoiling the next
    // push.
    if (_fullscreenAdBgmPauseDepth <= 0) return;
    --_fullscreenAdBgmPauseDepth;
    // After two pushes the first pop leaves depth 1 and the music paused; the second reaches 0 and
    // resumes it, but only if it was playing before.
    if (_fullscreenAdBgmPauseDepth != 0) return;
    if (_bgmWasPlayingBeforeFullscreenAdStack) {
        if (engine::AudioSource* source = _bgmSource.get()) source->UnPause();
    }
    _bgmWasPlayingBeforeFullscreenAdStack = false;
}

engine::GameObject* SoundManager::BuildWired(engine::Transform* parent) {
    auto mixer = engine::AudioMixer::Create("MainMixer");
    const auto bgmGroup = mixer->AddGroup("BGM");
    const auto sfxGroup = mixer->AddGroup("SFX");
    // These exposed names are the ones SetBGMVolume and SetSFXVolume write to, so both sides must
    // use the same constants.
    mixer->ExposeVolume(MixerParamBgm, "BGM");
    mixer->ExposeVolume(MixerParamSfx, "SFX");

    engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
    engine::GameObject* bgm = engine::GameObject::Create("BGM", root->transform());
    auto* bgmSource = bgm->AddComponent<engine::AudioSource>();
    bgmSource->playOnAwake = false;
    bgmSource->loop = true;
    bgmSource->outputAudioMixerGroup = bgmGroup;
    engine::GameObject* sfx = engine::GameObject::Create("SFX", root->transform());
    auto* sfxSource = sfx->AddComponent<engine::AudioSource>();
    sfxSource->playOnAwake = false;
    sfxSource->outputAudioMixerGroup = sfxGroup;

    auto* manager = root->AddComponent<SoundManager>();
    // Awake does not read these three fields, but Start does through BuildPool and
    // ApplyVolumePrefs, so they must be filled before Start runs.
    manager->_audioMixer = std::move(mixer);
    manager->_bgmSource = bgmSource;
    manager->_sfxSource = sfxSource;
    return root;
}

}  // namespace DRUV_System
