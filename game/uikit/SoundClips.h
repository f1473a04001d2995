#pragma once
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace DRUV_System {

// Loads the game's sound clips by resource path. The game ships no sound files yet, so a safe path
// without a file gives the engine's placeholder tone, named after the path's last part.
class SoundClips {
public:
    // The clip at `resourcePath` (no extension), else the placeholder; null for an unsafe path.
    static std::shared_ptr<engine::AudioClip> Load(std::string_view resourcePath);
};

}  // namespace DRUV_System
