/*
 * Keeps each slot's text in step with a balance. Events and direct calls end in SetResource or
 * SetStamina, which look up the slot by type and record the new value in _resourceValues, the
 * start of the next count. OnEnable subscribes, starts the stamina timer and reads all balances
 * afresh, and OnDisable undoes the subscriptions, timer and tweens. Stamina takes its own path
 * because it also has a maximum and a countdown, while run coins come from the current run instead
 * of the player's database.
 */
#include "game/uikit/TopResourceUI.h"

#include <optional>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/TweenUtil.h"
#include "game/data/Utility.h"
#include "game/data/core/IInGameRunRoot.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InRunState.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/ILobbyShopOpener.h"
#include "game/uikit/IStaminaOffersPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace DRUV_UI {

using Tavek_Data::ResourceType;
using DRUV_table::Localization::BaseTextFont;
using DRUV_System::Utility;
using Tavek_Data::GameDatabaseHelper;

namespace {
std::string GroupedNumber(int32_t value) { return engine::FormatList("{0:N0}", {value}); }
}  // namespace

void TopResourceUI::Awake() {
    engine::Ref<TopResourceUI> self(this);
    for (const ResourceSlot& slot : resourceSlots) {
        UIButton* button = slot.plusButton.get();
        if (!button) continue;
        // Copied so that the handler doesn't depend on the slot, which lives in a vector and may
        // move.
        const ResourceType type = slot.type;
        button->onClick.Add(this, [self, type] {
            if (TopResourceUI* bar = self.get()) bar->OnPlusButtonClick(type);
        });
    }
}

void TopResourceUI::OnEnable() {
    _currencyToken = GameDatabaseHelper::OnCurrencyChanged.Add(
        this, [this](ResourceType type, int32_t value) { OnCurrencyChanged(type, value); });
    _runCoinToken =
        Game::Core::InGameRunCoinBridge::OnRunCoinChanged.Add(this, [this](int total) { OnRunCoinChanged(total); });
    // Cancelling first keeps a single repeating call.
    _staminaTimer.Cancel();
    _staminaTimer = InvokeRepeating([this] { UpdateStaminaTimer(); }, 1.0f, 1.0f);
    // Balances may have changed while the bar was disabled and unsubscribed, and the first timer
    // tick is a second away, so everything is read now.
    InitializeResources();
}

void TopResourceUI::OnDisable() {
    GameDatabaseHelper::OnCurrencyChanged.Remove(_currencyToken);
    Game::Core::InGameRunCoinBridge::OnRunCoinChanged.Remove(_runCoinToken);
    _currencyToken = 0;
    _runCoinToken = 0;
    _staminaTimer.Cancel();
    // A count stopped halfway loses nothing, because _resourceValues already holds its target and
    // the next OnEnable shows the balance again.
    for (const ResourceSlot& slot : resourceSlots) {
        if (BaseTextFont* text = slot.valueText.get()) engine::Tweens::Kill(text);
        if (engine::Slider* slider = slot.slider.get()) engine::Tweens::Kill(slider);
    }
}

// Returns the first slot of the type, or null. The pointer refers into resourceSlots and is
// invalid once that vector reallocates.
ResourceSlot* TopResourceUI::FindSlot(ResourceType type) {
    for (ResourceSlot& slot : resourceSlots)
        if (slot.type == type) return &slot;
    return nullptr;
}

int32_t TopResourceUI::CurrentRunCoin() {
    Game::Core::IInGameRunRoot* root = Game::Core::IInGameRunRoot::Instance();
    // Outside a run there is no root or no state, which shows as 0 coins.
    if (!root || !root->RunState()) return 0;
    return root->RunState()->RunCoin;
}

void TopResourceUI::PlayGain(const ResourceSlot& slot) {
    if (engine::AnimationPlayer* a = slot.effectAnimator.get()) a->SetTrigger("Gain");
}

void TopResourceUI::InitializeResources() {
    if (resourceSlots.empty()) return;
    SetResource(ResourceType::Coin, GameDatabaseHelper::GetCoin(), false);
    SetResource(ResourceType::Gem, GameDatabaseHelper::GetGem(), false);
    const auto stamina = GameDatabaseHelper::GetStaminaInfo();
    // The 0 is the remaining infinity time, so this path hides the infinity object and lets the
    // countdown show when stamina isn't full.
    SetStamina(ResourceType::Stamina, stamina.current, stamina.max, 0, stamina.secondsToNext);
    SetResource(ResourceType::InGameRunCoin, CurrentRunCoin(), false);
}

// Counts from the last recorded value to the new one, or from 0 for a type not set before. A type
// without a slot is dropped before anything is recorded.
void TopResourceUI::SetResource(ResourceType type, int32_t value, bool playEffect) {
    ResourceSlot* slot = FindSlot(type);
    if (!slot) return;
    const auto stored = _resourceValues.find(type);
    const int32_t from = stored == _resourceValues.end() ? 0 : stored->second;
    // Recorded before the count ends, so the next change starts from this target and not from the
    // number on screen: 100 to 150, interrupted by 200, goes on from 150 to 200.
    _resourceValues[type] = value;
    BaseTextFont* text = slot->valueText.get();
    // Without this an older count would keep writing to the same text alongside the new one. It is
    // found through the SetTarget call below.
    if (text) engine::Tweens::Kill(text);
    if (engine::Slider* slider = slot->slider.get()) engine::Tweens::Kill(slider);
    if (!text) return;
    // A disabled bar gets the final number at once, with no count and no gain effect.
    if (isActiveAndEnabled()) {
        const engine::Ref<engine::Object> context(text);
        const engine::Ref<BaseTextFont> label(text);
        engine::Tweens::Value(from, value, CountDuration, [context, label](int step) {
            DRUV_Data::TweenUtil::SafeCallback(context, [&label, step] {
                if (BaseTextFont* t = label.get()) t->SetDisplayText(GroupedNumber(step));
            });
        }).SetTarget(text);
        if (playEffect) PlayGain(*slot);
    } else {
        text->SetDisplayText(GroupedNumber(value));
    }
}

// Writes the pair directly, such as "7/20", without counting up.
void TopResourceUI::SetResourceWithMax(ResourceType type, int32_t current, int32_t max, bool playEffect) {
    ResourceSlot* slot = FindSlot(type);
    if (!slot) return;
    _resourceValues[type] = current;
    if (BaseTextFont* text = slot->valueText.get())
        text->SetDisplayText(DRUV_Data::CommonPreset::Format("{0}/{1}", current, max));
    if (playEffect) PlayGain(*slot);
}

// Picks one of three displays. Infinity time above 0 shows the infinity object; otherwise 3 of 5
// shows the countdown, and 5 of 5 or more shows neither.
void TopResourceUI::SetStamina(ResourceType type, int32_t value, int32_t max, double remainInfinityTime,
                               double remainChargeTime) {
    ResourceSlot* slot = FindSlot(type);
    if (!slot) return;
    if (engine::GameObject* infinity = slot->infinityObject.get()) infinity->SetActive(remainInfinityTime > 0);
    const bool showTimer = remainInfinityTime <= 0 && value < max;
    if (engine::GameObject* timer = slot->timerObject.get()) timer->SetActive(showTimer);
    if (showTimer)
        if (BaseTextFont* timerText = slot->timerText.get())
            timerText->SetDisplayText(Utility::GetTimerDisplayString(remainChargeTime));
    // No gain effect from here, so refreshing stamina on enable stays quiet; OnCurrencyChanged
    // plays it itself.
    SetResourceWithMax(type, value, max, false);
}

// Adds to the recorded target, not to the number on screen: with 100 still counting to 150, adding
// 10 leads to 160. A sum past the top wraps, so 2147483647 plus 1 becomes -2147483648.
void TopResourceUI::AddResource(ResourceType type, int32_t delta, bool playEffect) {
    const auto stored = _resourceValues.find(type);
    const int32_t last = stored == _resourceValues.end() ? 0 : stored->second;
    // int32 wrap as the balance type does it, without signed overflow.
    const auto sum = static_cast<int32_t>(static_cast<uint32_t>(last) + static_cast<uint32_t>(delta));
    SetResource(type, sum, playEffect);
}

// Unlike FindSlot, this passes over slots of the type that have no slider and animates the first
// one that has. The tween starts from the slider's present value, so an interrupted move continues
// from where it stands.
void TopResourceUI::SetSlider(ResourceType type, float value01) {
    for (ResourceSlot& slot : resourceSlots) {
        if (slot.type != type) continue;
        engine::Slider* slider = slot.slider.get();
        if (!slider) continue;
        engine::Tweens::Kill(slider);
        const engine::Ref<engine::Slider> ref(slider);
        engine::Tweens::To([ref] { return ref ? ref->value() : 0.0f; },
                           [ref](float v) {
                               if (engine::Slider* s = ref.get()) s->SetValue(v);
                           },
                           value01, SliderDuration)
            .SetTarget(slider);
        return;
    }
}

void TopResourceUI::RefreshInGameRunCoin() { SetResource(ResourceType::InGameRunCoin, CurrentRunCoin(), false); }

void TopResourceUI::OnCurrencyChanged(ResourceType type, int32_t newValue) {
    switch (type) {
        // Run coins arrive through OnRunCoinChanged, so this event is ignored for them.
        case ResourceType::InGameRunCoin:
            return;
        case ResourceType::Stamina: {
            // The event carries a single number, but the display also needs the maximum and the
            // seconds to the next point, so all are read again.
            const auto stamina = GameDatabaseHelper::GetStaminaInfo();
            SetStamina(ResourceType::Stamina, stamina.current, stamina.max, 0, stamina.secondsToNext);
            if (ResourceSlot* slot = FindSlot(ResourceType::Stamina)) PlayGain(*slot);
            return;
        }
        default:
            SetResource(type, newValue, true);
    }
}

void TopResourceUI::OnRunCoinChanged(int total) { SetResource(ResourceType::InGameRunCoin, total, true); }

void TopResourceUI::UpdateStaminaTimer() {
    ResourceSlot* slot = FindSlot(ResourceType::Stamina);
    if (!slot) return;
    BaseTextFont* timerText = slot->timerText.get();
    engine::GameObject* timerObject = slot->timerObject.get();
    // SetStamina decides whether the countdown is visible; the tick leaves a hidden one alone.
    if (!timerText || !timerObject || !timerObject->activeSelf()) return;
    const engine::Ref<BaseTextFont> label(timerText);
    Utility::RefreshTimerDisplay(
        []() -> std::optional<double> {
            const auto stamina = GameDatabaseHelper::GetStaminaInfo();
            // Seconds are given while stamina is below its maximum; at the maximum there is no
            // value.
            if (stamina.current < stamina.max) return stamina.secondsToNext;
            return std::nullopt;
        },
        [label](const std::string& text) {
            if (BaseTextFont* t = label.get()) t->SetDisplayText(text);
        });
}

void TopResourceUI::OnPlusButtonClick(ResourceType type) {
    // Without a popup manager no plus button does anything, including those that lead to the shop.
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    switch (type) {
        case ResourceType::Coin:
        case ResourceType::Gem:
            // Does nothing in a scene that has no shop opener.
            if (auto* lobby = engine::FindFirstObjectByType<ILobbyShopOpener>())
                lobby->OpenShopMainPopup();
            return;
        case ResourceType::Stamina:
            // One offers popup at a time: a second press while it exists is ignored.
            if (engine::FindFirstObjectByType<IStaminaOffersPopup>()) return;
            popups->OpenPopup<IStaminaOffersPopup>(
                StaminaPopupName, DRUV_Data::CommonPreset::Format(PopupManager::PathPopup, StaminaPopupName), true,
                nullptr, false);
            return;
        default:
            return;
    }
}

}  // namespace DRUV_UI
