#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DelayedCall.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
}  // namespace engine

namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace DRUV_UI {

// A short message that hides itself after a while; at most one is alive.
class ToastMessage : public engine::Component {
public:
    static ToastMessage* Instance() { return s_instance.get(); }

    engine::Ref<DRUV_table::Localization::BaseTextFont> messageText;
    engine::Ref<engine::AnimationPlayer> animator;
    std::shared_ptr<engine::AudioClip> _toastSound;
    std::function<void()> OnToastComplete;

    // Shows the text and schedules the hide; on a toast that removed itself only the sound plays.
    void Show(const std::string& text, float duration, bool playSound);
    void OnHideAnimationEnd();
    void OnAnimationComplete() { OnHideAnimationEnd(); }

    void Awake() override;

private:
    void Hide();
    static engine::Ref<ToastMessage> s_instance;
    engine::CallHandle _hideCall;
    bool _finished = false;
};

}  // namespace DRUV_UI
