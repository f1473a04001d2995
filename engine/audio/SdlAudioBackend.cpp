#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 64;
constexpr int kToneHz = 880;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("[AudioSystem] No audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("[AudioSystem] No audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channelVoice_.assign(kChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Chunk SdlAudioBackend::MakeTone(float seconds) const {
    Chunk out;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return out;
    const int sourceRate = 44100;
    const int frames = static_cast<int>(static_cast<float>(sourceRate) * seconds);
    if (frames <= 0) return out;
    std::vector<int16_t> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sourceRate);
        const float envelope = 1.0f - static_cast<float>(i) / static_cast<float>(frames);  // fades out
        mono[static_cast<size_t>(i)] =
            static_cast<int16_t>(6000.0f * envelope * std::sin(2.0f * 3.14159265f * static_cast<float>(kToneHz) * t));
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, format, static_cast<Uint8>(channels), freq) < 0) return out;
    const size_t bytes = mono.size() * sizeof(int16_t);
    out.samples.resize(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(out.samples.data(), mono.data(), bytes);
    cvt.buf = out.samples.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        out.samples.clear();
        return out;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    out.samples.resize(converted);
    out.chunk = Mix_QuickLoad_RAW(out.samples.data(), static_cast<Uint32>(out.samples.size()));
    return out;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    const auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c;
    if (clip.isPlaceholder()) {
        c = MakeTone(clip.length() > 0.0f ? clip.length() : 0.15f);
    } else {
        c.chunk = Mix_LoadWAV(clip.file().string().c_str());
        if (!c.chunk) Log::Error("[AudioSystem] Cannot decode '" + clip.file().filename().string() + "': " + Mix_GetError());
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.id(), std::move(c));  // a failed decode is remembered as none
    return chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    const int voice = ++nextVoice_;
    channelVoice_[static_cast<size_t>(channel)] = voice;
    Mix_Volume(channel, static_cast<int>(std::lround(std::fmin(std::fmax(settings.volume, 0.0f), 1.0f) * MIX_MAX_VOLUME)));
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioBackend::Pause(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0;
}

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace engine
