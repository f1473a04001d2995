/*
 * Runs one toast from Show through a timed Hide to the end of its animation, where the completion
 * callback runs and the object is destroyed. The static reference lets a second toast see in Awake
 * that one is alive and remove itself.
 */
#include "game/uikit/ToastMessage.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/UiSfx.h"

namespace DRUV_UI {

engine::Ref<ToastMessage> ToastMessage::s_instance;

void ToastMessage::Awake() {
    if (ToastMessage* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        gameObject()->SetActive(false);  // never drawn
        return;
    }
    s_instance = this;
    if (engine::AnimationPlayer* a = animator.get()) {
        engine::Ref<ToastMessage> self(this);
        // Holds a Ref rather than the raw pointer, so an event after the toast is gone does
        // nothing.
        auto end = [self](const engine::AnimationEvent&) {
            if (ToastMessage* t = self.get()) t->OnHideAnimationEnd();
        };
        a->AddEventHandler("OnHideAnimationEnd", this, end);
        a->AddEventHandler("OnAnimationComplete", this, end);
    }
}

void ToastMessage::Show(const std::string& text, float duration, bool playSound) {
    if (auto* label = messageText.get()) label->SetDisplayText(text);
    // A toast that removed itself (another one is showing) stays undrawn; only its sound plays.
    const bool removed = IsDestroyPending();
    if (!removed) gameObject()->SetActive(true);
    if (playSound) UiSfx::PlayEffect(_toastSound);
    if (removed) return;
    // A repeated Show restarts the wait: 2 s shown again after 1.5 s hides at 3.5 s.
    _hideCall.Cancel();
    _hideCall = Invoke([this] { Hide(); }, duration);
}

void ToastMessage::Hide() {
    if (engine::AnimationPlayer* a = animator.get()) a->Play("Hide");
}

void ToastMessage::OnHideAnimationEnd() {
    // Two animation events lead here, so the flag keeps the callback to one run.
    if (_finished) return;
    _finished = true;
    if (OnToastComplete) {
        auto callback = OnToastComplete;
        callback();
    }
    engine::Destroy(gameObject());
}

}  // namespace DRUV_UI
