/*
 * Drives the voices of one component on the current backend. Play and PlayOneShot work out a
 * volume, start a voice, remember its number and register the source, so that the system's refresh
 * can later reach it through RefreshVolume. The paused flag concerns the main voice alone;
 * one-shots sound on through Pause. StopVoices is the common end for Stop, disabling and
 * destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// The scale has no upper limit, unlike `volume`, and a negative or non-finite one counts as 0.
// Volume 0.5, scale 0.5 and a group gain of 0.1 give 0.025.
float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    float v = mathf::Clamp01(volume) * (std::isfinite(scale) && scale > 0.0f ? scale : 0.0f);
    if (outputAudioMixerGroup) v *= outputAudioMixerGroup->Gain();
    return v;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] Cannot play a disabled audio source on '" + (gameObject() ? gameObject()->name : std::string()) + "'.");
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    // The old voice must stop before its number is overwritten, or nothing here could stop it
    // later.
    if (main_.id) backend.Stop(main_.id);
    VoiceSettings s;
    s.volume = EffectiveVolume();
    s.pitch = pitch;
    s.loop = loop;
    // If the backend returns 0, the main voice counts as absent and pausing does nothing. Storing
    // the sent volume as applied spares the next refresh a needless call.
    main_ = Voice{backend.Play(*clip, s), 1.0f, s.volume};
    paused_ = false;
    AudioSystem::Register(this);
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::StopVoices() {
    AudioBackend& backend = AudioSystem::Backend();
    if (main_.id) backend.Stop(main_.id);
    main_ = Voice{};
    for (const Voice& v : oneShots_) backend.Stop(v.id);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (!main_.id || paused_) return;
    AudioSystem::Backend().Pause(main_.id);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!main_.id || !paused_) return;
    AudioSystem::Backend().Resume(main_.id);
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] Cannot play a disabled audio source on '" + (gameObject() ? gameObject()->name : std::string()) + "'.");
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    // Drop finished one-shots so the list stays as long as what sounds.
    std::erase_if(oneShots_, [&backend](const Voice& v) { return !backend.IsPlaying(v.id); });
    VoiceSettings s;
    s.volume = EffectiveVolume(volumeScale);
    s.pitch = pitch;
    s.oneShot = true;
    const int id = backend.Play(*oneShot, s);
    // The scale is kept so that a refresh can recompute this shot's volume after `volume`, `mute`
    // or the group changes.
    if (id) oneShots_.push_back(Voice{id, volumeScale, s.volume});
    AudioSystem::Register(this);
}

bool AudioSource::isPlaying() const {
    return main_.id && !paused_ && AudioSystem::Backend().IsPlaying(main_.id);
}

void AudioSource::RefreshVolume() {
    AudioBackend& backend = AudioSystem::Backend();
    auto apply = [&](Voice& v) {
        if (!v.id) return;
        const float target = EffectiveVolume(v.scale);
        // Refreshes run every frame, so only a changed volume is sent; otherwise the null backend
        // would record a call per voice per frame.
        if (target != v.applied) {
            backend.SetVolume(v.id, target);
            v.applied = target;
        }
    };
    apply(main_);
    for (Voice& v : oneShots_) apply(v);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    AudioSystem::Unregister(this);
}

void AudioSource::OnDestroy() {
    StopVoices();
    AudioSystem::Unregister(this);
}

}  // namespace engine
