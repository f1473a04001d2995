#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer on the default device: one mixer channel per voice, clips decoded once per clip.
// Pitch is not supported by SDL_mixer and is ignored.
class SdlAudioBackend : public AudioBackend {
public:
    // Null when the audio device cannot be opened.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "sdl_mixer"; }
    int Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void StopAll() override;

private:
    SdlAudioBackend() = default;
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;  // owned samples of a generated tone
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Chunk MakeTone(float seconds) const;
    int ChannelOf(int voice) const;

    std::map<uint64_t, Chunk> chunks_;
    std::vector<int> channelVoice_;  // voice last started on each channel
    int nextVoice_ = 0;
};

}  // namespace engine
