/*
 * Declares the view on the ghost object, which pairs each animation state with a tracking flag
 * that the presenter polls.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class Image;
}

namespace Game::InGame::SoulBoard {

// The ghost's look: the soul's icon in a frame tinted with its theme colour.
class SoulBoardInventoryDragGhostView : public engine::Component {
public:
    // These names are passed to the animation player as they are, so they must match its states.
    static constexpr const char* AnimStateIdle = "Idle";
    static constexpr const char* AnimStateShow = "Show";
    static constexpr const char* AnimStateHide = "Hide";

    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<engine::Image> _iconImage;
    std::vector<engine::Ref<engine::Image>> _frameTintImages;

    bool IsDragTracking() const { return _isDragTracking; }

    void PlayIdle();
    void PlayShow();
    void PlayHide();
    void ApplySoulIcon(const std::string& soulStringId);

    void Awake() override;

private:
    void PlayState(const char* state);
    void CaptureDefaultTints();

    // True only from PlayShow until the next PlayIdle or PlayHide.
    bool _isDragTracking = false;
    // One entry per frame image, in the same order as _frameTintImages.
    std::vector<engine::Color> _defaultFrameTintColors;
};

}  // namespace Game::InGame::SoulBoard
