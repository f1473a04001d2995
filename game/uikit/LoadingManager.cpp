/*
 * Shows and hides one loading overlay on a canvas that outlives scenes, and tells listeners how
 * far the hide has got. ShowLoading builds the overlay if needed and resets the per-show flags;
 * HideLoading waits out the minimum time, then DelayedHide plays "Hide" and starts the music cue.
 * The end of that animation comes back through the popup to CompleteHideAndDestroy, which drops
 * the overlay and raises OnLoadingComplete.
 */
#include "game/uikit/LoadingManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/CommonPreset.h"
#include "game/uikit/LoadingPopup.h"
#include "game/uikit/SoundManager.h"

namespace DRUV_UI {

engine::Ref<LoadingManager> LoadingManager::s_instance;
engine::Event<> LoadingManager::OnBgmCue;
engine::Event<> LoadingManager::OnLoadingComplete;

LoadingManager* LoadingManager::Registered() {
    LoadingManager* current = s_instance.get();
    return current && !current->IsDestroyPending() ? current : nullptr;
}

LoadingManager* LoadingManager::Instance() {
    if (LoadingManager* current = Registered()) return current;
    // No manager is created during shutdown, so callers have to handle null.
    if (engine::Application::IsQuitRequested()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("LoadingManager");
    auto* manager = go->AddComponent<LoadingManager>();
    s_instance = manager;
    engine::DontDestroyOnLoad(go);
    return manager;
}

engine::Transform* LoadingManager::GetGlobalCanvasTransform() {
    LoadingManager* manager = Instance();
    if (!manager) return nullptr;
    manager->EnsureGlobalCanvas();
    engine::GameObject* canvas = manager->_globalCanvas.get();
    return canvas ? canvas->transform() : nullptr;
}

void LoadingManager::Awake() {
    LoadingManager* current = Registered();
    // The first live manager keeps the slot; a later one stays unregistered, and its animation
    // events are passed on to the registered one.
    if (!current || current == this) s_instance = this;
}

void LoadingManager::EnsureGlobalCanvas() {
    if (_globalCanvas) return;
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas(GlobalCanvasName, GlobalCanvasSortingOrder);
    _globalCanvas = canvas->gameObject();
    engine::DontDestroyOnLoad(canvas->gameObject());
}

void LoadingManager::ShowLoading() {
    EnsureGlobalCanvas();
    if (!_loadingUI) {
        const std::string path = DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_POPUP, TemplateName);
        const engine::Template* tmpl = engine::Resources::LoadTemplate(path);
        if (!tmpl || !tmpl->factory) {
            engine::Log::Error(std::string("[LoadingManager] ") + TemplateName + " 프리팹을 찾을 수 없습니다. path: " + path);
            return;
        }
        engine::GameObject* ui = engine::Instantiate(tmpl, _globalCanvas->transform());
        if (!ui) return;
        _loadingUI = ui;
        LoadingPopup* popup = ui->GetComponent<LoadingPopup>();
        if (!popup) popup = ui->GetComponentInChildren<LoadingPopup>(true);
        _loadingPopup = popup;
        engine::AnimationPlayer* animator = popup ? popup->ResolveAnimator() : nullptr;
        if (!animator) animator = ui->GetComponent<engine::AnimationPlayer>();
        _animator = animator;
    }

    _isHiding = false;
    // Stops a hide still waiting out its minimum time; otherwise it would play "Hide" over the new
    // show.
    _hideRoutine.Stop();
    _hideRoutine = {};

    _loadingUI->SetActive(true);
    if (engine::AnimationPlayer* animator = _animator.get()) {
        animator->SetEnabled(true);
        animator->Play("Show", 0, 0.0f);
    }

    _showStartTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    _hasBgmCueDispatched = false;
    _hasLoadingCompleteDispatched = false;
    _isVisible = true;

    if (DRUV_System::SoundManager* sound = DRUV_System::SoundManager::FindActive()) sound->StopBGM();
}

void LoadingManager::HideLoading() {
    if (!_loadingUI || !_isVisible || _isHiding) return;
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup()) - _showStartTime;
    // With minShowTime 2.0, a hide asked for after 0.5 s waits 1.5 s; after 3 s the difference is
    // -1, so the wait is 0.
    const float wait = std::max(0.0f, minShowTime - elapsed);
    _hideRoutine = StartCoroutine(DelayedHide(wait));
    if (_hideRoutine.IsDone()) _hideRoutine = {};  // it ran to its end within the call
}

engine::Routine LoadingManager::DelayedHide(float wait) {
    // Set before the first wait so that a second HideLoading is turned away; it stays set until
    // the overlay is removed or shown again.
    _isHiding = true;
    if (wait > 0.0f) co_await engine::WaitForSecondsRealtime(wait);
    if (engine::AnimationPlayer* animator = _animator.get()) animator->Play("Hide", 0, 0.0f);
    if (!_hasBgmCueDispatched) {
        _hasBgmCueDispatched = true;
        // Runs as its own coroutine, apart from _hideRoutine, so stopping the hide does not stop a
        // cue already started.
        StartCoroutine(BgmCueAfterDelay(bgmCueDelay));
    }
    _hideRoutine = {};
}

engine::Routine LoadingManager::BgmCueAfterDelay(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    OnBgmCue.Invoke();
}

void LoadingManager::CompleteHideAndDestroy() {
    _hideRoutine.Stop();
    _hideRoutine = {};
    if (engine::GameObject* ui = _loadingUI.get()) engine::Destroy(ui);
    _loadingUI.reset();
    _animator.reset();
    _loadingPopup.reset();
    // The state is cleared before the announcement, so a listener that calls ShowLoading at once
    // gets a fresh overlay.
    _isHiding = false;
    _isVisible = false;
    AnnounceLoadingComplete();
}

void LoadingManager::AnnounceLoadingComplete() {
    // OnLoadingAnimationComplete can announce first; the later end of the hide then stays silent.
    // The flag is set before Invoke, so a listener that re-enters this method does not raise the
    // event twice.
    if (_hasLoadingCompleteDispatched) return;
    _hasLoadingCompleteDispatched = true;
    OnLoadingComplete.Invoke();
}

void LoadingManager::OnHideAnimationEnd() {
    LoadingManager* target = Registered();
    (target ? target : this)->CompleteHideAndDestroy();
}

void LoadingManager::NotifyHideAnimationEnded() {
    LoadingManager* target = Registered();
    (target ? target : this)->CompleteHideAndDestroy();
}

void LoadingManager::OnLoadingAnimationComplete() { AnnounceLoadingComplete(); }

}  // namespace DRUV_UI
