/*
 * Runs a popup's life from opening to hidden. Open stores the callback, shows the object and hooks
 * up the close buttons. Close either finishes at once or, with an animator, plays "Hide" and
 * leaves the rest to the animation event, which calls InvokeCloseComplete.
 */
#include "game/uikit/UIPopupBase.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/uikit/UiSfx.h"

namespace DRUV_UI {

void UIPopupBase::Awake() { BindAnimator(); }

void UIPopupBase::BindAnimator() {
    engine::AnimationPlayer* a = animator.get();
    // Awake, Open and Close all come here, so an animator already bound must not get a second
    // handler.
    if (!a || a == _boundAnimator) return;
    _boundAnimator = a;
    engine::Ref<UIPopupBase> self(this);
    _hideEventHandler = a->AddEventHandler("OnCloseAnimationEnd", this, [self](const engine::AnimationEvent&) {
        if (UIPopupBase* p = self.get()) p->OnCloseAnimationEnd();
    });
}

void UIPopupBase::Open(std::function<void()> onClosed) {
    _onClosedComplete = std::move(onClosed);
    BindAnimator();
    gameObject()->SetActive(true);
    SetupCloseButtons();
    TryPlaySfx(_openSfx);
}

void UIPopupBase::SetupCloseButtons() {
    for (const auto& ref : _closeButtons) {
        engine::Button* button = ref.get();
        if (!button) continue;
        // The earlier listener goes first. Otherwise a popup opened three times would call
        // OnCloseButtonClicked three times for one click.
        for (auto it = _listeners.begin(); it != _listeners.end();) {
            if (it->button.get() == button) {
                button->onClick.Remove(it->token);
                it = _listeners.erase(it);
            } else {
                ++it;
            }
        }
        engine::Ref<UIPopupBase> self(this);
        const auto token = button->onClick.Add(this, [self] {
            if (UIPopupBase* p = self.get()) p->OnCloseButtonClicked();
        });
        _listeners.push_back({button, token});
    }
}

void UIPopupBase::Close() {
    // A closed popup stays closed: a "Hide" played while it is hidden would end its next opening.
    if (!gameObject()->activeSelf()) return;
    KillAllTweens();
    TryPlaySfx(_closeSfx);
    if (engine::AnimationPlayer* a = animator.get()) {
        BindAnimator();
        // The popup stays active and keeps its callback until the animation raises
        // OnCloseAnimationEnd.
        a->Play("Hide");
        return;
    }
    InvokeCloseComplete();
}

void UIPopupBase::InvokeCloseComplete() {
    // Hidden before anyone is told, so a callback that reopens the popup isn't undone here.
    gameObject()->SetActive(false);
    // Taken out before the call: a callback that reopens the popup keeps the callback its
    // reopening stored.
    std::function<void()> callback = std::move(_onClosedComplete);
    // A moved-from std::function may still hold something, and HasCloseCallback must now report
    // false.
    _onClosedComplete = nullptr;
    OnAnyPopupClosed.Invoke();
    if (callback) callback();
}

void UIPopupBase::KillAllTweens() const {
    engine::Tweens::Kill(transform());
    for (engine::Transform* child : transform()->children()) engine::Tweens::Kill(child);
}

void UIPopupBase::Teardown() {
    KillAllTweens();
    for (auto& l : _listeners)
        if (engine::Button* b = l.button.get()) b->onClick.Remove(l.token);
    _listeners.clear();
}

void UIPopupBase::TryPlaySfx(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (!_playSfx || !clip) return;
    UiSfx::PlayUi(clip);
}

}  // namespace DRUV_UI
