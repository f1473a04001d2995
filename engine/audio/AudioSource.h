#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on its object: one main clip (Play/Stop/Pause, optionally looping) and any number of
// overlapping one-shots. Its volume is scaled by its output group's gain and silenced by `mute`.
// Disabling or destroying the component stops everything it plays.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the component becomes enabled
    bool mute = false;
    float volume = 1.0f;      // 0..1
    float pitch = 1.0f;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Plays `clip` from its start (restarting it when it already plays).
    void Play();
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The main clip is sounding (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // The linear volume a voice of this source gets now.
    float EffectiveVolume(float scale = 1.0f) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pushes changed volumes to the backend (the audio system calls it).
    void RefreshVolume();

private:
    struct Voice {
        int id = 0;
        float scale = 1.0f;
        float applied = -1.0f;
    };
    void StopVoices();
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
