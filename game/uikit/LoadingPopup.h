#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {

// The loading overlay's own component: its text, its animator ("Show", and "Hide" whose end is the
// hide-end event), the fade that follows those states and the turning spinner (both on real time).
class LoadingPopup : public engine::Component {
public:
    static constexpr const char* DefaultTextKey = "Common_Loading";
    static constexpr float ShowLength = 0.25f;
    static constexpr float HideLength = 0.35f;
    static constexpr float SpinnerDegreesPerSecond = 270.0f;

    engine::Ref<DRUV_table::Localization::BaseTextFont> loadingText;
    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _spinner;

    // The animator, taken from the overlay's own object when not wired.
    engine::AnimationPlayer* ResolveAnimator();
    // The hide-end animation event: completes the hide through the loading manager.
    void OnHideAnimationEnd();
    // Shows the text of a localization key; an empty key or a missing text does nothing.
    void SetLoadingLocalizationKey(const std::string& stringId);

    // Builds the overlay template for a 1080 × 1920 portrait screen.
    static engine::GameObject* Build(engine::Transform* parent);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::AnimationPlayer* _boundAnimator = nullptr;
};

}  // namespace DRUV_UI
