/*
 * Shows the party's health on three slots and runs a free or paid heal, animating the bars before
 * the popup closes itself. Open subscribes to coin changes, prepares the party's stats and binds
 * the heroes. A click handler then passes a ratio to BeginHealFlow, which collects the heal
 * targets and starts the coroutine that plays them. Slot, party and target indices run in parallel
 * from 0 to 2, and _isHealInProgress blocks further clicks until the coroutine ends or the popup
 * is disabled.
 */
#include "game/run/popups/Ingame_RestNodePopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

using Services::RestNodeHealService;
using Portraits = Game::OutGame::OutGameHeroIdlePortraitBinder;

// ---- hero slot ----

const char* const Ingame_RestNodeHeroSlotView::HpFillColorDefault = "#9E5C60";
// Blend 0 gives the default colour and blend 1 this one; SetHpFillHealBlend mixes between them.
const char* const Ingame_RestNodeHeroSlotView::HpFillColorHealing = "#5F9E5C";

void Ingame_RestNodeHeroSlotView::Awake() {
    Portraits::ResolvePortraitReferences(_heroIconImage.get(), _heroSequenceDrawer);
    // Without an assigned fill image, the one on the slider's fill rectangle is used. This has to
    // come before the tint call below, which does nothing visible without an image.
    if (!_hpFillImage)
        if (engine::Slider* slider = _hpSlider.get())
            if (engine::RectTransform* fill = slider->fillRect.get()) _hpFillImage = fill->gameObject()->GetComponent<engine::Image>();
    SetHpFillHealBlend(0.0f);
}

void Ingame_RestNodeHeroSlotView::Bind(Hero::RuntimeHero* hero) {
    _runtimeHero = hero;
    SetHpFillHealBlend(0.0f);
    Refresh();
}

void Ingame_RestNodeHeroSlotView::Refresh() {
    Hero::RuntimeHero* hero = _runtimeHero;
    // A hero whose id is null or blank cannot be looked up in the table, so the slot is treated as
    // empty.
    if (!hero || engine::StringUtil::IsNullOrWhiteSpace(hero->HeroStringId())) {
        Clear();
        return;
    }
    // Without a content root the slot's own object is activated instead. Clear hides only a real
    // content root, so a slot lacking one stays active and shows an empty bar.
    engine::GameObject* content = _contentRoot ? _contentRoot.get() : gameObject();
    content->SetActive(true);
    DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> row;
    if (Game::GameDataManager* data = Game::GameDataManager::Instance())
        row = data->GetDataByStringId<DRUV_table::Data::HeroData>(engine::StringUtil::Trim(hero->HeroStringId()));
    Portraits::Apply(row.get(), _heroIconImage.get(), _heroSequenceDrawer, true);
    ApplyHpDisplay(hero->CurrentHp(), hero->FinalStats().MaxHp);
    // Overrides the zero blend set by Bind, so a hero already at full health starts with the
    // healing colour.
    SetHpFillHealBlend(RestingHealBlend(hero->CurrentHp(), hero->FinalStats().MaxHp));
}

void Ingame_RestNodeHeroSlotView::ClearHeroIcon() { Portraits::Clear(_heroSequenceDrawer, _heroIconImage.get()); }

void Ingame_RestNodeHeroSlotView::Clear() {
    _runtimeHero = nullptr;
    if (_contentRoot) _contentRoot->SetActive(false);
    ClearHeroIcon();
    SetHpFillHealBlend(0.0f);
    // A maximum of 1 gives the empty slot a valid slider range and the text "0/1".
    ApplyHpDisplay(0.0f, 1.0f);
}

// Updates the bar on every call but rewrites the text only when a shown number changes. The
// animation calls this each frame, so the bar moves smoothly while the text is rebuilt only at
// whole steps: 41.2 and 41.9 of 100 both read "42/100".
void Ingame_RestNodeHeroSlotView::ApplyHpDisplay(float currentHp, float maxHp) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values. A
    // positive maximum also keeps the bounds of the clamp below in order.
    if (!(maxHp > 0.0f)) maxHp = 1.0f;
    currentHp = std::clamp(currentHp, 0.0f, maxHp);
    if (engine::Slider* slider = _hpSlider.get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(maxHp);
        slider->SetWholeNumbers(false);
        // Sets the bar without raising the slider's change event, since this is display output and
        // not player input.
        slider->SetValueWithoutNotify(currentHp);
    }
    auto* text = _hpText.get();
    if (!text) return;
    // Health from extreme table values may lie beyond the int range: the text saturates.
    const int current = engine::Numeric::SaturateToInt32(std::ceil(currentHp));
    // Rounding up keeps a hero with a sliver of health from reading as zero: 0.2 of 100 is shown
    // as "1/100".
    const int max = engine::Numeric::SaturateToInt32(std::ceil(maxHp));
    if (current == _lastDisplayedCurrent && max == _lastDisplayedMax) return;
    _lastDisplayedCurrent = current;
    _lastDisplayedMax = max;
    text->SetDisplayText(std::to_string(current) + "/" + std::to_string(max));
}

float Ingame_RestNodeHeroSlotView::RestingHealBlend(float currentHp, float maxHp) {
    // Gives 1 at 100 of 100 and 0 at 99 of 100. A maximum of zero or less gives 0, so an empty
    // slot does not count as fully healed.
    return maxHp > 0.0f && currentHp >= maxHp ? 1.0f : 0.0f;
}

void Ingame_RestNodeHeroSlotView::SetHpFillHealBlend(float healBlend01) {
    // The blend is stored even when there is no image, so HealBlend still reports the requested
    // state.
    _healBlend = std::clamp(healBlend01, 0.0f, 1.0f);
    engine::Image* fill = _hpFillImage.get();
    if (!fill) return;
    const engine::Color a = DRUV_Data::CommonPreset::HexToColor(HpFillColorDefault);
    const engine::Color b = DRUV_Data::CommonPreset::HexToColor(HpFillColorHealing);
    const float t = _healBlend;
    // Linear mix per channel. On a 0 to 255 scale red runs from 158 to 95, so a blend of 0.5 gives
    // 126.5.
    fill->color = engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- popup ----

Ingame_RestNodePopup* Ingame_RestNodePopup::OpenFromResources(std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_RestNodePopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    return manager->OpenPopup<Ingame_RestNodePopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey), false,
                                                    std::move(onClosed));
}

// Maps a zero-based index to the one-based slot fields. The result can be null for an unassigned
// slot as well as for an index out of range, so callers check it.
Ingame_RestNodeHeroSlotView* Ingame_RestNodePopup::HeroSlot(int index) {
    switch (index) {
        case 0: return _heroSlot1.get();
        case 1: return _heroSlot2.get();
        case 2: return _heroSlot3.get();
        default: return nullptr;
    }
}

SoulBoard::SoulBoardRuntime* Ingame_RestNodePopup::ResolveRuntime() {
    if (!_soulBoardRuntime) _soulBoardRuntime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    return _soulBoardRuntime.get();
}

namespace {
Core::InRunState* RunStateOfScene() {
    InGameManager* root = InGameManager::Instance();
    return root ? root->RunState() : nullptr;
}
}  // namespace

void Ingame_RestNodePopup::Start() {
    if (_listenersAdded) return;
    _listenersAdded = true;
    if (auto* b = _freeHealButton.get()) _tokens[0] = b->onClick.Add(this, [this] { HandleFreeHealClicked(); });
    if (auto* b = _paidHealButton.get()) _tokens[1] = b->onClick.Add(this, [this] { HandlePaidHealClicked(); });
}

void Ingame_RestNodePopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    Start();
    _isHealInProgress = false;
    // Removes a subscription left from an earlier open, so that one coin change does not refresh
    // the popup twice.
    UnsubscribeRunCoin();
    _coinToken = Core::InGameRunCoinBridge::OnRunCoinChanged.Add(this, [this](int total) {
        RefreshCoinText(total);
        RefreshHealButtons();
    });
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    // Runs before RefreshAll, because the slots read each hero's FinalStats for the maximum health
    // they display.
    RestNodeHealService::EnsurePartyCombatStats(runtime);
    RefreshAll();
}

void Ingame_RestNodePopup::UnsubscribeRunCoin() {
    // A zero token means there is no subscription. Clearing it afterwards lets OnDisable and
    // Teardown both call this in either order.
    if (_coinToken) Core::InGameRunCoinBridge::OnRunCoinChanged.Remove(_coinToken);
    _coinToken = 0;
}

void Ingame_RestNodePopup::OnDisable() {
    UnsubscribeRunCoin();
    // Stopped before the tints and the flag are reset; a routine still running would write its own
    // blend over them on the next frame.
    _healAnimationRoutine.Stop();
    for (int i = 0; i < 3; ++i)
        if (auto* slot = HeroSlot(i)) slot->SetHpFillHealBlend(0.0f);
    _isHealInProgress = false;
}

void Ingame_RestNodePopup::Teardown() {
    UnsubscribeRunCoin();
    if (auto* b = _freeHealButton.get()) b->onClick.Remove(_tokens[0]);
    if (auto* b = _paidHealButton.get()) b->onClick.Remove(_tokens[1]);
    _tokens.fill(0);
    UIPopupBase::Teardown();
}

void Ingame_RestNodePopup::RefreshAll() {
    const Core::InRunState* runState = RunStateOfScene();
    RefreshCoinText(runState ? runState->RunCoin : 0);
    RefreshHeroSlots();
    RefreshHealButtons();
}

void Ingame_RestNodePopup::RefreshCoinText(int total) {
    if (auto* t = _runCoinText.get()) t->SetDisplayText(std::to_string(std::max(0, total)));
}

void Ingame_RestNodePopup::RefreshHeroSlots() {
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    // Binds a slot even when its party position has no hero: the null makes Refresh clear the
    // slot, so no hero from an earlier open remains.
    for (int i = 0; i < 3; ++i)
        if (auto* slot = HeroSlot(i)) slot->Bind(runtime ? runtime->GetPartyRuntimeHero(i) : nullptr);
}

void Ingame_RestNodePopup::RefreshHealButtons() {
    // Rounded rather than cut off, because a decimal ratio may sit just below its written value:
    // 0.29 times 100 comes out slightly under 29, and a plain cast would show 28.
    const int freePercent = static_cast<int>(std::nearbyint(RestNodeHealService::FreeHealMaxHpRatio * 100.0));
    const int paidPercent = static_cast<int>(std::nearbyint(RestNodeHealService::PaidHealMaxHpRatio * 100.0));
    const Core::InRunState* runState = RunStateOfScene();
    const bool canPay = runState && runState->RunCoin >= RestNodeHealService::PaidHealRunCoinCost;
    if (auto* b = _freeHealButton.get()) {
        if (b->textButton) b->textButton->SetDynamicText(FreeHealDescLocaleKey, freePercent);
        b->SetInteractable(!_isHealInProgress);
    }
    if (auto* b = _paidHealButton.get()) {
        if (b->textButton) b->textButton->SetDynamicText(PaidHealDescLocaleKey, paidPercent);
        // The button stays clickable when coins are short. It is only greyed and muted, so the
        // click still reaches HandlePaidHealClicked, which answers with a toast.
        b->SetInteractable(!_isHealInProgress);
        b->SetGrayScale(!canPay);
        b->SetClickSoundMuted(!canPay);
    }
}

void Ingame_RestNodePopup::HandleFreeHealClicked() {
    if (_isHealInProgress) return;
    BeginHealFlow(RestNodeHealService::FreeHealMaxHpRatio, false);
}

void Ingame_RestNodePopup::HandlePaidHealClicked() {
    Core::InRunState* runState = RunStateOfScene();
    if (_isHealInProgress || !runState) return;
    // The cost is taken before the heal starts, and a result of zero or less counts as a refusal.
    // BeginHealFlow gives the cost back if it turns out that nobody can be healed.
    if (Services::InGameRunCoinService::TrySpendFromRun(runState, RestNodeHealService::PaidHealRunCoinCost) > 0) {
        BeginHealFlow(RestNodeHealService::PaidHealMaxHpRatio, true);
        return;
    }
    if (DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance()) manager->ShowToast(LocaleKeyInsufficientRunCoinToast, "", 1.0f, true);
    RefreshHealButtons();
}

// Collects the targets first and commits to the animation only if at least one has a heal.
// Otherwise a paid cost is returned and the popup closes at once. The paid flag matters only on
// that path, as the ratio already carries the strength of the heal.
void Ingame_RestNodePopup::BeginHealFlow(float ratio, bool paid) {
    RestNodeHealService::CollectHealTargets(ResolveRuntime(), ratio, _healTargets);
    const bool any = std::any_of(_healTargets.begin(), _healTargets.end(), [](const auto& t) { return t.HasHeal; });
    if (!any) {
        if (paid) Services::InGameRunCoinService::TryAddToRun(RunStateOfScene(), RestNodeHealService::PaidHealRunCoinCost);
        Close();
        return;
    }
    // Raised before RefreshHealButtons, which reads it to disable both buttons for the length of
    // the animation.
    _isHealInProgress = true;
    RefreshHealButtons();
    _healAnimationRoutine.Stop();
    _healAnimationRoutine = StartCoroutine(PlayHealAnimationAndCloseRoutine());
}

// Works in four steps: fill the bars over D seconds, apply the targets through the service, hold
// for the close delay, then fade the tint over T seconds and close. The fill loop changes only
// what the slots display.
engine::Routine Ingame_RestNodePopup::PlayHealAnimationAndCloseRoutine() {
    const float D = RestNodeHealService::HealAnimationDurationSeconds;
    const float T = RestNodeHealService::HealFillColorBlendSeconds;
    float e = 0.0f;
    while (e < D) {
        // Time is added before the progress is computed, so the last pass reaches exactly 1. With
        // D at 1 second and frames of 0.25, p takes 0.25, 0.5, 0.75 and 1.
        e += engine::Time::deltaTime();
        const float p = std::clamp(e / D, 0.0f, 1.0f);
        const float b = std::clamp(e / T, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            Ingame_RestNodeHeroSlotView* slot = HeroSlot(i);
            if (!slot) continue;
            const auto& target = _healTargets[static_cast<size_t>(i)];
            if (target.HasHeal) {
                // Halfway through a heal from 40 to 70 the bar shows 40 + 0.5 * 30 = 55.
                slot->ApplyHpDisplay(target.StartHp + p * (target.TargetHp - target.StartHp), target.MaxHp);
                slot->SetHpFillHealBlend(b);
            } else {
                slot->ApplyHpDisplay(target.StartHp, target.MaxHp);
                slot->SetHpFillHealBlend(Ingame_RestNodeHeroSlotView::RestingHealBlend(target.StartHp, target.MaxHp));
            }
        }
        co_await engine::NextFrame{};
    }
    RestNodeHealService::ApplyHealTargets(_healTargets);
    for (int i = 0; i < 3; ++i) {
        Ingame_RestNodeHeroSlotView* slot = HeroSlot(i);
        if (!slot) continue;
        const auto& target = _healTargets[static_cast<size_t>(i)];
        // Shows the exact target instead of the last interpolated value, which may differ by a
        // rounding error.
        slot->ApplyHpDisplay(target.HasHeal ? target.TargetHp : target.StartHp, target.MaxHp);
        slot->SetHpFillHealBlend(target.HasHeal ? 1.0f : Ingame_RestNodeHeroSlotView::RestingHealBlend(target.StartHp, target.MaxHp));
    }
    co_await engine::WaitForSeconds(RestNodeHealService::HealCloseDelaySeconds);
    // The tint fades back to each bar's resting colour: a hero healed to full keeps the healing one.
    const auto restingBlend = [this](int i) {
        const auto& target = _healTargets[static_cast<size_t>(i)];
        return Ingame_RestNodeHeroSlotView::RestingHealBlend(target.HasHeal ? target.TargetHp : target.StartHp, target.MaxHp);
    };
    float f = 0.0f;
    while (f < T) {
        f += engine::Time::deltaTime();
        const float fade = 1.0f - std::clamp(f / T, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            Ingame_RestNodeHeroSlotView* slot = HeroSlot(i);
            // Slots without a heal already have their resting tint, so the fade leaves them alone.
            if (!slot || !_healTargets[static_cast<size_t>(i)].HasHeal) continue;
            const float rest = restingBlend(i);
            // For a hero now at full health rest is 1 and the blend stays at 1. For one still
            // short it is 0 and the blend equals fade, falling from 1 to 0.
            slot->SetHpFillHealBlend(rest + (1.0f - rest) * fade);
        }
        co_await engine::NextFrame{};
    }
    for (int i = 0; i < 3; ++i)
        if (Ingame_RestNodeHeroSlotView* slot = HeroSlot(i)) slot->SetHpFillHealBlend(restingBlend(i));
    // The handle is cleared before Close, so that an OnDisable reached from there does not try to
    // stop the coroutine that is still executing this line.
    _healAnimationRoutine = engine::Coroutine{};
    _isHealInProgress = false;
    Close();
}

}  // namespace Game::InGame
