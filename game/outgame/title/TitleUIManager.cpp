/*
 * Eases the loading bar toward the reported progress and swaps it for the start button once it is
 * full. UpdateLoadingProgress only records a target and a text key; Update moves the shown values
 * after them frame by frame. Button clicks are passed on to the TitleManager on the same object.
 * References are tested before use, so a screen without some element still runs.
 */
#include "game/outgame/title/TitleUIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/outgame/title/TitleManager.h"
#include "game/uikit/UIButton.h"

namespace Game::Title {

// Needs the references already set, since the click handlers are attached here and not later. It
// also puts the screen into its loading state: loading group on, both buttons off, progress and
// keys reset.
void TitleUIManager::Awake() {
    _titleManager = GetComponent<TitleManager>();
    if (DRUV_UI::UIButton* start = _gameStartButton.get()) start->onClick.Add(this, [this] { OnGameStartButtonClicked(); });
    if (DRUV_UI::UIButton* guest = _guestAccountCreateButton.get())
        guest->onClick.Add(this, [this] { OnGuestAccountCreateButtonClicked(); });
    if (engine::GameObject* o = _loadingObject.get()) o->SetActive(true);
    if (engine::GameObject* o = _loadingTextObject.get()) o->SetActive(true);
    if (engine::GameObject* o = _gameStartButtonObject.get()) o->SetActive(false);
    if (engine::GameObject* o = _accountObject.get()) o->SetActive(false);
    if (engine::Slider* bar = _loadingBarSlider.get()) bar->SetValueWithoutNotify(0.0f);
    _targetProgress = _currentProgress = 0.0f;
    _targetLoadingTextKey.clear();
    _currentLoadingTextKey.clear();
    _isGameStartButtonShown = false;
}

// The handlers capture this component, so they must be gone before it is. Clear empties the whole
// click list of each button.
void TitleUIManager::OnDestroy() {
    if (DRUV_UI::UIButton* start = _gameStartButton.get()) start->onClick.Clear();
    if (DRUV_UI::UIButton* guest = _guestAccountCreateButton.get()) guest->onClick.Clear();
}

// Out-of-range input is clamped, so 1.7 counts as 1. Nothing on screen changes until the next
// Update.
void TitleUIManager::UpdateLoadingProgress(float progress) {
    _targetProgress = std::clamp(progress, 0.0f, 1.0f);
    const std::string& key = GetTextKeyForProgress(_targetProgress);
    if (key != _targetLoadingTextKey) _targetLoadingTextKey = key;
}

// Ranges include min and exclude max, so 0.4 gives the third key, not the second. A progress of 1
// matches no range and falls through to the last key. The list must not be empty, because front
// and back are read without a test.
const std::string& TitleUIManager::GetTextKeyForProgress(float progress) const {
    for (const LoadingStep& step : _loadingSteps)
        if (progress >= step.min && progress < step.max) return step.key;
    return progress >= 1.0f ? _loadingSteps.back().key : _loadingSteps.front().key;
}

// Affects the text only; the bar stays as it is.
void TitleUIManager::SetLoadingState(bool isLoading) {
    if (engine::GameObject* o = _loadingTextObject.get()) o->SetActive(isLoading);
}

void TitleUIManager::SetAccountButtonVisible(bool visible) {
    if (engine::GameObject* o = _accountObject.get()) o->SetActive(visible);
}

void TitleUIManager::ShowGameStartButton() {
    if (engine::GameObject* o = _loadingObject.get()) o->SetActive(false);
    if (engine::GameObject* o = _gameStartButtonObject.get()) o->SetActive(true);
}

void TitleUIManager::OnGameStartButtonClicked() {
    if (TitleManager* manager = _titleManager.get()) manager->OnGameStartButtonClicked();
}

void TitleUIManager::OnGuestAccountCreateButtonClicked() {
    if (TitleManager* manager = _titleManager.get()) manager->OnGuestAccountCreateButtonClicked();
}

void TitleUIManager::RefreshVersionText() {
    if (auto* text = _versionText.get()) text->SetDisplayText("version : " + engine::Application::version());
}

void TitleUIManager::Update() {
    engine::Slider* bar = _loadingBarSlider.get();
    // Each frame covers a share of the remaining gap. With speed 10 and a frame of 0.016 s the
    // share is 0.16, so a bar at 0 with target 0.5 moves to 0.08. The clamp stops a long frame
    // from overshooting: 0.25 s would give 2.5 and lands exactly on the target.
    if (std::fabs(_currentProgress - _targetProgress) > 0.01f) {
        _currentProgress += (_targetProgress - _currentProgress) * std::clamp(engine::Time::deltaTime() * _loadingBarAnimationSpeed, 0.0f, 1.0f);
        if (bar) bar->SetValueWithoutNotify(_currentProgress);
    } else if (_targetProgress >= 0.99f) {
        // Easing ends within 0.01 of the target, so the bar is set to exactly full here.
        _currentProgress = 1.0f;
        if (bar) bar->SetValueWithoutNotify(1.0f);
        // This branch runs again on each later frame; the flag makes the swap happen once.
        if (!_isGameStartButtonShown) {
            _isGameStartButtonShown = true;
            ShowGameStartButton();
        }
    }
    // The text is looked up only when the key changes. An empty key means no progress has been
    // reported yet.
    if (_currentLoadingTextKey != _targetLoadingTextKey && !_targetLoadingTextKey.empty()) {
        _currentLoadingTextKey = _targetLoadingTextKey;
        if (auto* text = _loadingText.get())
            text->SetDisplayText(DRUV_table::Locale::DLocalization::GetCurrentLanguageString(_currentLoadingTextKey));
    }
}

}  // namespace Game::Title
