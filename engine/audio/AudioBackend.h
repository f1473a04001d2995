#pragma once
#include <string_view>

namespace engine {

class AudioClip;

struct VoiceSettings {
    float volume = 1.0f;  // linear, mixer gain and mute already applied
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

// Where sounds go. Voices are numbered from 1; 0 means nothing plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual int Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Sounding now (a paused or finished voice is not).
    virtual bool IsPlaying(int voice) const = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine
