#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AudioClip;
}

namespace DRUV_System {

// Starts its scene's music: at once, or at the loading overlay's music cue while the overlay is up,
// so the new music begins as the overlay fades out.
class Sound_SceneBgm : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> bgmClip;
    bool loop = true;
    bool playOnEnable = true;
    bool waitForLoadingClose = true;

    // Plays `bgmClip` now on the first active sound manager (never creates one).
    void Play();
    bool IsWaitingForCue() const { return _cueToken != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBgmCue();
    void Unsubscribe();
    engine::Event<>::Token _cueToken = 0;
};

}  // namespace DRUV_System
