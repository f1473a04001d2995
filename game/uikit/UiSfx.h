#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

namespace DRUV_UI {

// Plays a UI sound: through the first active sound manager of the loaded scenes, else as a
// one-shot at the main camera (at the world origin without one). An unset clip plays nothing.
class UiSfx {
public:
    static void PlayUi(const std::shared_ptr<engine::AudioClip>& clip);
    // The same with the sound manager's duplicate suppression (effects rather than UI clicks).
    static void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
    // A one-shot on a temporary object at `position`, removed when the clip has played.
    static void PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, float x, float y, float z);
};

}  // namespace DRUV_UI
