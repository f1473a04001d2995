#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Transform;
}  // namespace engine

namespace DRUV_UI {

class LoadingPopup;

// The full-screen loading overlay that covers scene changes, on a canvas of its own kept across
// scene loads. It stays up at least `minShowTime` seconds of real time, raises the music cue a
// moment after its hide starts, and announces the end of the hide.
class LoadingManager : public engine::Component {
public:
    static constexpr const char* TemplateName = "LoadingPopup";
    static constexpr const char* GlobalCanvasName = "GlobalUICanvas";
    // Draws above the scenes' own canvases.
    static constexpr int GlobalCanvasSortingOrder = 1000;

    // The registered manager; while the app runs, created on first use as a kept object.
    static LoadingManager* Instance();
    // The registered manager, without creating one.
    static LoadingManager* Registered();
    // The transform of "GlobalUICanvas" (made on demand); null without a manager.
    static engine::Transform* GetGlobalCanvasTransform();

    static engine::Event<> OnBgmCue;
    static engine::Event<> OnLoadingComplete;

    float minShowTime = 2.0f;
    float bgmCueDelay = 0.3f;

    void ShowLoading();
    void HideLoading();
    bool IsVisible() const { return _isVisible; }
    bool IsHiding() const { return _isHiding; }
    engine::GameObject* LoadingUI() const { return _loadingUI.get(); }

    // Animation events of the overlay.
    void OnHideAnimationEnd();
    void NotifyHideAnimationEnded();
    void OnLoadingAnimationComplete();

    void Awake() override;

private:
    friend class LoadingPopup;
    void EnsureGlobalCanvas();
    engine::Routine DelayedHide(float wait);
    engine::Routine BgmCueAfterDelay(float delay);
    void CompleteHideAndDestroy();
    void AnnounceLoadingComplete();

    static engine::Ref<LoadingManager> s_instance;
    engine::Ref<engine::GameObject> _loadingUI;
    engine::Ref<engine::AnimationPlayer> _animator;
    engine::Ref<LoadingPopup> _loadingPopup;
    engine::Ref<engine::GameObject> _globalCanvas;
    engine::Coroutine _hideRoutine;
    bool _isHiding = false;
    float _showStartTime = 0.0f;
    bool _isVisible = false;
    bool _hasBgmCueDispatched = false;
    bool _hasLoadingCompleteDispatched = false;
};

}  // namespace DRUV_UI
