#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AnimationPlayer;
class AudioClip;
class Button;
}  // namespace engine

namespace DRUV_UI {

// Base of every popup. Closing only hides it: a popup lives as long as its scene.
class UIPopupBase : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> animator;
    std::vector<engine::Ref<engine::Button>> _closeButtons;
    bool _playSfx = true;
    std::shared_ptr<engine::AudioClip> _openSfx;
    std::shared_ptr<engine::AudioClip> _closeSfx;

    virtual void Open(std::function<void()> onClosed);
    virtual void Close();
    virtual void ClearOnClosedCallback() { _onClosedComplete = nullptr; }
    virtual void SetupCloseButtons();
    virtual void OnCloseButtonClicked() { Close(); }
    virtual void Teardown();

    // Raised whenever a popup has finished closing, before its own close callback.
    static inline engine::Event<> OnAnyPopupClosed;

    // The animation event at the end of the "Hide" state.
    void OnCloseAnimationEnd() { InvokeCloseComplete(); }
    bool HasCloseCallback() const { return static_cast<bool>(_onClosedComplete); }

    void Awake() override;
    void OnDestroy() override { Teardown(); }

protected:
    void TryPlaySfx(const std::shared_ptr<engine::AudioClip>& clip) const;
    // Kills the tweens of the popup's transform and of its direct children.
    void KillAllTweens() const;

private:
    void InvokeCloseComplete();
    std::function<void()> _onClosedComplete;
    struct ButtonListener {
        engine::Ref<engine::Button> button;
        engine::Event<>::Token token;
    };
    std::vector<ButtonListener> _listeners;
    int _hideEventHandler = 0;
    void BindAnimator();
    engine::AnimationPlayer* _boundAnimator = nullptr;
};

}  // namespace DRUV_UI
