/*
 * Tries the real clip first and builds a placeholder only for a path that IsSafePath accepts.
 */
#include "game/uikit/SoundClips.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace DRUV_System {

std::shared_ptr<engine::AudioClip> SoundClips::Load(std::string_view resourcePath) {
    if (auto clip = engine::AudioClip::Load(resourcePath)) return clip;
    if (!engine::Resources::IsSafePath(resourcePath)) return nullptr;
    const auto slash = resourcePath.rfind('/');
    // "Sounds/UI/click" gives "click"; a path without a slash is used whole.
    const std::string_view name = slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
    return engine::AudioClip::Placeholder(std::string(name));
}

}  // namespace DRUV_System
