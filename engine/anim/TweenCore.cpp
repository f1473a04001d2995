/*
 * Holds the parts shared by every kind of tween: dropping callbacks and turning time into loop
 * progress.
 */
#include "engine/anim/TweenCore.h"

#include <cmath>

namespace engine {

void TweenCore::Release() {
    onComplete = nullptr;
    onKill = nullptr;
    onUpdate = nullptr;
    releasedCallbacks = true;
}

// With duration 2 and three loops, local 5 gives index 2 and progress 0.5. The exact end stays in
// the last loop at progress 1, so two yoyo loops finish at 0.
void TweenCore::LoopProgress(float local, int& loopIndex, float& progress) const {
    if (duration <= 0.0f) {
        loopIndex = Infinite() ? 0 : loops - 1;
        progress = 1.0f;
    } else if (!Infinite() && local >= duration * static_cast<float>(loops)) {
        loopIndex = loops - 1;
        progress = 1.0f;
    } else {
        const float index = std::floor(local / duration);
        loopIndex = static_cast<int>(index);
        progress = (local - index * duration) / duration;
        if (progress > 1.0f) progress = 1.0f;
        if (progress < 0.0f) progress = 0.0f;
    }
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) progress = 1.0f - progress;
}

}  // namespace engine
