#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and records every call, for headless runs and tests. A voice sounds for its
// clip's length of real (frame) time (1 s when the length is unknown), or until stopped when it loops.
class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // "Play", "Stop", "Pause", "Resume", "Volume"
        std::string clip;
        int voice = 0;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    std::string_view Name() const override { return "null"; }
    int Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void StopAll() override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> CallsOf(std::string_view op) const;
    void ClearCalls() { calls_.clear(); }
    float VolumeOf(int voice) const;

private:
    struct Voice {
        std::string clip;
        float length = 0.0f;
        bool loop = false;
        bool paused = false;
        double playedBefore = 0.0;  // seconds sounded before the last resume
        double resumedAt = 0.0;
        float volume = 0.0f;
    };
    void Record(std::string op, int voice, const Voice* v);
    void Push(Call call);
    bool Finished(const Voice& v) const;
    std::map<int, Voice> voices_;
    std::vector<Call> calls_;
    int nextVoice_ = 0;
};

}  // namespace engine
