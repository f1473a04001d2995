/*
 * Plays clips through SDL_mixer, reached by function pointers fetched at run time. Open loads the
 * library, starts SDL audio and opens the device; the destructor undoes the last two. Play takes a
 * decoded chunk from a cache keyed by clip id, starts it on a free channel and notes the voice
 * number in that channel's slot. The other calls look the channel up by voice number, so a voice
 * whose channel has passed to a later one is simply not found and the call does nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Also the limit on voices at once: with 64 channels busy, Play gets no channel and returns 0.
constexpr int kChannels = 64;
constexpr int kToneHz = 880;

// SDL_mixer (the shared object Debian ships) and its chain of decoders are loaded when audio is
// first opened, not with the program: a headless run or one without a device never loads them.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table member, so the looked-up address takes on that member's signature.
// The name must be that of the same function, since the cast would hide a mismatch.
template <class F>
bool Bind(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// decltype only reads the declared types and does not use the functions, so this table creates no
// link-time need for the mixer library.
struct MixerApi {
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    // Stops at the first missing function and leaves the later pointers null, so the table may be
    // used only when this returns true.
    bool Load(void* lib) {
        return Bind(lib, AllocateChannels, "Mix_AllocateChannels") &&
               Bind(lib, CloseAudio, "Mix_CloseAudio") &&
               Bind(lib, FreeChunk, "Mix_FreeChunk") &&
               Bind(lib, HaltChannel, "Mix_HaltChannel") &&
               Bind(lib, Init, "Mix_Init") &&
               Bind(lib, LoadWAV, "Mix_LoadWAV") &&
               Bind(lib, OpenAudio, "Mix_OpenAudio") &&
               Bind(lib, Pause, "Mix_Pause") &&
               Bind(lib, Paused, "Mix_Paused") &&
               Bind(lib, PlayChannel, "Mix_PlayChannel") &&
               Bind(lib, Playing, "Mix_Playing") &&
               Bind(lib, QuerySpec, "Mix_QuerySpec") &&
               Bind(lib, QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
               Bind(lib, Quit, "Mix_Quit") &&
               Bind(lib, Resume, "Mix_Resume") &&
               Bind(lib, Volume, "Mix_Volume");
    }
};

// The loaded functions; null (the reason logged once) when the library or a function is missing.
const MixerApi* LoadMixer() {
    // A static initialised by a lambda runs once, so a failed load is remembered and not tried
    // again, even if Open is called later.
    static const MixerApi* const api = []() -> const MixerApi* {
        // RTLD_NOW resolves the library's symbols at once, so an unresolved function fails here
        // and not in the middle of playback. RTLD_LOCAL keeps its symbols from serving libraries
        // loaded later.
        void* lib = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            Log::Info(std::string("[AudioSystem] No audio: ") + (why ? why : kMixerLibrary));
            return nullptr;
        }
        // Static because its address is returned and used until the process ends. After success
        // the library is never closed, or these pointers would dangle.
        static MixerApi loaded;
        if (!loaded.Load(lib)) {
            Log::Info(std::string("[AudioSystem] No audio: ") + kMixerLibrary + " lacks a function");
            dlclose(lib);
            return nullptr;
        }
        return &loaded;
    }();
    return api;
}

// Only called once Open has loaded the library.
const MixerApi& Mix() { return *LoadMixer(); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    // Must come first: Mix() dereferences the result of LoadMixer without a test.
    if (!LoadMixer()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("[AudioSystem] No audio: ") + SDL_GetError());
        return nullptr;
    }
    // The result is not tested, so missing OGG support does not keep the device from opening for
    // other sounds.
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the table. The message
        // is read before the cleanup calls, which could replace it.
        Log::Info(std::string("[AudioSystem] No audio device: ") + Mix_GetError());
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix().AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // One slot per channel, indexed by channel number, with 0 for no voice. Its size must match
    // the number of allocated channels.
    backend->channelVoice_.assign(kChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels are halted before their chunks are freed, so the mixer no longer reads the samples.
    // Chunks are freed while the device is still open, and the shutdown then runs in the reverse
    // order of Open.
    Mix().HaltChannel(-1);
    for (auto& [id, c] : chunks_)
        if (c.chunk) Mix().FreeChunk(c.chunk);
    chunks_.clear();
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Generates a fading sine as 16-bit mono and converts it to the format the device really opened
// with, since raw chunks are played unconverted. A length of 0.15 s makes 6615 frames, or 13230
// bytes, which become 26460 for 16-bit stereo at the same rate. On failure the returned chunk
// pointer is null.
SdlAudioBackend::Chunk SdlAudioBackend::MakeTone(float seconds) const {
    Chunk out;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix().QuerySpec(&freq, &format, &channels)) return out;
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
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the input, before conversion starts.
    out.samples.resize(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(out.samples.data(), mono.data(), bytes);
    cvt.buf = out.samples.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        out.samples.clear();
        return out;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // Cuts off the spare room, which would otherwise be played as sound after the tone.
    out.samples.resize(converted);
    // The mixer does not copy these samples; the chunk points into the vector. The vector must
    // live as long as the chunk and may be moved, which keeps its buffer, but not resized or
    // copied in its place.
    out.chunk = Mix().QuickLoad_RAW(out.samples.data(), static_cast<Uint32>(out.samples.size()));
    return out;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    const auto it = chunks_.find(clip.id());
    // May be null for a clip that failed before, so a broken file is decoded and logged once, not
    // at each Play.
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c;
    if (clip.isPlaceholder()) {
        c = MakeTone(clip.length() > 0.0f ? clip.length() : 0.15f);
    } else {
        c.chunk = Mix().LoadWAV(clip.file().string().c_str());
        if (!c.chunk) Log::Error("[AudioSystem] Cannot decode '" + clip.file().filename().string() + "': " + Mix_GetError());
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.id(), std::move(c));  // a failed decode is remembered as none
    return chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for the first free one. The last argument counts repeats: -1 loops forever
    // and 0 plays once.
    const int channel = Mix().PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    const int voice = ++nextVoice_;
    // Overwrites the number of whichever voice finished here earlier, so that old number can no
    // longer affect this sound.
    channelVoice_[static_cast<size_t>(channel)] = voice;
    // Set after the start because the channel is not known sooner, and needed each time since a
    // channel keeps its previous volume. The value is clamped and scaled to SDL_mixer's 0 to 128:
    // 0.5 gives 64 and 1.5 gives 128.
    Mix().Volume(channel, static_cast<int>(std::lround(std::fmin(std::fmax(settings.volume, 0.0f), 1.0f) * MIX_MAX_VOLUME)));
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    // Free slots hold 0, so without this test voice 0 would match a free channel.
    if (voice <= 0) return -1;
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix().HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioBackend::Pause(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix().Pause(ch);
}

void SdlAudioBackend::Resume(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix().Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix().Volume(ch, static_cast<int>(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    // SDL_mixer reports a paused channel as playing, hence the second test. The slot alone proves
    // nothing, as it keeps its number after the sound ends.
    return ch >= 0 && Mix().Playing(ch) != 0 && Mix().Paused(ch) == 0;
}

void SdlAudioBackend::StopAll() {
    Mix().HaltChannel(-1);
    // Clearing the slots makes all earlier voice numbers unknown, so late calls with them do
    // nothing.
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace engine
