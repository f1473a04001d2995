/*
 * Owns the one backend of the process and the list of sources whose volumes need refreshing.
 * Backend() chooses one on first use, and each choice ends in SetBackend, which also installs the
 * frame hook. From then on RefreshVolumes runs before rendering and passes volume changes on to
 * the registered sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::vector<Ref<AudioSource>> sources;
    bool hooked = false;
};

AudioState& A() {
    static AudioState state;
    return state;
}

void EnsureHooked() {
    auto& a = A();
    if (a.hooked) return;
    // The flag is not reset by Shutdown or a change of backend, so the hook is added once per
    // process.
    a.hooked = true;
    World::AddFrameHook(FramePhase::PreRender, [] { AudioSystem::RefreshVolumes(); });
}

bool DummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

AudioBackend& AudioSystem::Backend() {
    auto& a = A();
    if (!a.backend) UseDeviceOrNull();
    return *a.backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& a = A();
    if (a.backend) a.backend->StopAll();
    a.backend = std::move(backend);
    if (!a.backend) a.backend = std::make_unique<NullAudioBackend>();
    // Sources are forgotten along with the old backend; each registers again when it next plays.
    a.sources.clear();
    EnsureHooked();
}

NullAudioBackend& AudioSystem::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move, which empties the pointer but leaves the object in place. The
    // reference holds until the backend is replaced or shut down.
    NullAudioBackend& ref = *backend;
    SetBackend(std::move(backend));
    return ref;
}

bool AudioSystem::UseDeviceOrNull() {
    if (!DummyDriver()) {
        if (auto sdl = SdlAudioBackend::Open()) {
            SetBackend(std::move(sdl));
            return true;
        }
    }
    UseNullBackend();
    return false;
}

void AudioSystem::Shutdown() {
    auto& a = A();
    if (a.backend) a.backend->StopAll();
    a.sources.clear();
    a.backend.reset();
}

void AudioSystem::RefreshVolumes() {
    auto& a = A();
    // Tests the pointer rather than calling Backend(), so a refresh never opens an audio device by
    // itself.
    if (!a.backend) return;
    std::erase_if(a.sources, [](const Ref<AudioSource>& s) { return !s; });
    // The loop walks a copy, so a source that registers or unregisters meanwhile cannot invalidate
    // the iteration.
    const std::vector<Ref<AudioSource>> snapshot = a.sources;
    for (const Ref<AudioSource>& s : snapshot)
        if (AudioSource* source = s.get()) source->RefreshVolume();
}

void AudioSystem::Register(AudioSource* source) {
    if (!source) return;
    EnsureHooked();
    auto& list = A().sources;
    if (std::find(list.begin(), list.end(), source) == list.end()) list.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase_if(A().sources, [source](const Ref<AudioSource>& s) { return !s || s.get() == source; });
}

}  // namespace engine
