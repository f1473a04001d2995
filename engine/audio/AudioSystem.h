#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class NullAudioBackend;

// The process's audio backend and the sources that play on it. Without a choice made, the first use
// opens SDL_mixer, or falls back to the recording null backend when there is no device (or the SDL
// audio driver is "dummy").
class AudioSystem {
public:
    static AudioBackend& Backend();
    // Replaces the backend (stopping what the old one played).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh null backend and returns it (headless runs, tests).
    static NullAudioBackend& UseNullBackend();
    // Tries SDL_mixer; false (and the null backend) when no device opens.
    static bool UseDeviceOrNull();
    static void Shutdown();

    // Re-applies mixer gains and source volumes to every playing voice.
    static void RefreshVolumes();

    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace engine
