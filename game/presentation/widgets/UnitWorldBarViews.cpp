/*
 * Drives the bars floating over a unit: two slider bars, for cooldown and health, and one made of
 * scaled sprites. The slider bars look up references that are still unset before they use them, so
 * an update may arrive ahead of Awake. Health passes through UpdateHp to the slider and then to
 * the text, which is rewritten only when a shown whole number changes. Enabled health bars also
 * register in one list shared by the whole process, which ShownBars prunes and hands out.
 */
#include "game/presentation/widgets/UnitWorldBarViews.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"

namespace Game::InGame::Battle {

namespace {

// Runs only for a slider found by the child search; one assigned beforehand keeps its own
// settings. Whole numbers must be off because the bars write fractions between 0 and 1.
void SetUpSlider(engine::Slider* slider) {
    if (!slider) return;
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetWholeNumbers(false);
    slider->SetInteractable(false);
}

using engine::mathf::SameBits;

// Rounds up, so 0.2 health still reads as 1 and not 0. Values outside the int range are pinned to
// its ends before the cast, which would otherwise be undefined; NaN fails the first comparison and
// gives INT_MIN.
int CeilToInt(float value) {
    const double c = std::ceil(static_cast<double>(value));
    if (!(c > static_cast<double>(INT_MIN))) return INT_MIN;
    if (c >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(c);
}

}  // namespace

// --- Cooldown bar ----------------------------------------------------------------------------

void UnitWorldCooldownBarView::ResolveReferences() {
    if (!_root) _root = gameObject();
    if (!_cooldownSlider) {
        _cooldownSlider = GetComponentInChildren<engine::Slider>(true);
        SetUpSlider(_cooldownSlider.get());
    }
}

void UnitWorldCooldownBarView::UpdateProgress01(float chargeProgress01) {
    ResolveReferences();
    if (engine::Slider* slider = _cooldownSlider.get()) slider->SetValue(std::clamp(chargeProgress01, 0.0f, 1.0f));
}

void UnitWorldCooldownBarView::SetVisible(bool active) {
    ResolveReferences();
    if (engine::GameObject* root = _root.get(); root && root->activeSelf() != active) root->SetActive(active);
}

void UnitWorldCooldownBarView::ResetBar() {
    UpdateProgress01(1.0f);
    SetVisible(false);
}

// --- HP bar ----------------------------------------------------------------------------------

void UnitWorldHpBarView::ResolveReferences() {
    if (!_root) _root = gameObject();
    if (!_hpSlider) {
        _hpSlider = GetComponentInChildren<engine::Slider>(true);
        SetUpSlider(_hpSlider.get());
    }
    if (!_hpText) _hpText = GetComponentInChildren<DRUV_table::Localization::BaseTextFont>(true);
}

namespace {
std::vector<engine::Ref<UnitWorldHpBarView>>& ShownHpBars() {
    static std::vector<engine::Ref<UnitWorldHpBarView>> bars;
    return bars;
}
}  // namespace

// Destroyed bars are dropped before the list is returned. The reference is to the live list, so
// enabling or disabling a bar while looping over it would invalidate the iteration.
const std::vector<engine::Ref<UnitWorldHpBarView>>& UnitWorldHpBarView::ShownBars() {
    auto& bars = ShownHpBars();
    std::erase_if(bars, [](const engine::Ref<UnitWorldHpBarView>& bar) { return !bar; });
    return bars;
}

void UnitWorldHpBarView::OnEnable() {
    auto& bars = ShownHpBars();
    // A bar already listed keeps its place, so the list holds no duplicates.
    if (std::none_of(bars.begin(), bars.end(), [this](const auto& bar) { return bar.get() == this; })) bars.emplace_back(this);
}

void UnitWorldHpBarView::OnDisable() {
    std::erase_if(ShownHpBars(), [this](const engine::Ref<UnitWorldHpBarView>& bar) { return !bar || bar.get() == this; });
}

void UnitWorldHpBarView::UpdateHp(float current, float max) {
    ResolveReferences();
    // The maximum is fixed first because it is both the divisor and the upper bound of the clamp.
    // The negated test also catches NaN. With 150 of 100 the bar shows 100/100.
    if (!(max > 0.0f)) max = 1.0f;
    current = std::clamp(current, 0.0f, max);
    if (engine::Slider* slider = _hpSlider.get()) slider->SetValue(std::clamp(current / max, 0.0f, 1.0f));
    UpdateHpText(current, max);
}

void UnitWorldHpBarView::UpdateHpText(float current, float max) {
    DRUV_table::Localization::BaseTextFont* text = _hpText.get();
    if (!text) return;
    // The whole numbers of the last inputs are kept: health mostly stays the same between frames.
    if (!_hpTextInputs.valid || !SameBits(current, _hpTextInputs.current) || !SameBits(max, _hpTextInputs.max))
        _hpTextInputs = {true, current, max, CeilToInt(current), CeilToInt(max)};
    const int c = _hpTextInputs.wholeCurrent;
    const int m = _hpTextInputs.wholeMax;
    // Going from 41.2 to 41.7 of 100 gives 42/100 both times, so the text is left alone. A
    // positive maximum rounds up to at least 1 and can't match INT_MIN, so the first update after
    // a reset is written.
    if (c == _lastDisplayedCurrentHp && m == _lastDisplayedMaxHp) return;
    _lastDisplayedCurrentHp = c;
    _lastDisplayedMaxHp = m;
    text->SetDisplayText(engine::Format("{0}/{1}", c, m));
}

void UnitWorldHpBarView::SetVisible(bool active) {
    ResolveReferences();
    if (engine::GameObject* root = _root.get(); root && root->activeSelf() != active) root->SetActive(active);
}

void UnitWorldHpBarView::ResetBar() {
    ResolveReferences();
    if (engine::Slider* slider = _hpSlider.get()) slider->SetValue(1.0f);
    // These must be cleared together with the text: otherwise a reused bar with the same health
    // would match the old numbers and stay blank.
    _lastDisplayedCurrentHp = INT_MIN;
    _lastDisplayedMaxHp = INT_MIN;
    if (DRUV_table::Localization::BaseTextFont* text = _hpText.get()) text->SetDisplayText("");
    SetVisible(false);
}

// --- Sprite HP bar ---------------------------------------------------------------------------

void SpriteHPBar::Awake() {
    // The scale is taken before any update shrinks the fill, since every later width is computed
    // from it.
    if (engine::Transform* fill = fillSprite.get()) fillInitialScale = fill->localScale();
}

void SpriteHPBar::UpdateHP(float current, float max) {
    engine::Transform* fill = fillSprite.get();
    if (!fill) return;
    // A maximum of zero or less gives an empty bar. With an initial width of 2, health 25 of 100
    // sets the width to 0.5.
    const float ratio = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    fill->SetLocalScale({fillInitialScale.x * ratio, fillInitialScale.y, fillInitialScale.z});
}

void SpriteHPBar::SetActive(bool active) { gameObject()->SetActive(active); }

void SpriteHPBar::ResetBar() {
    if (engine::Transform* fill = fillSprite.get()) fill->SetLocalScale(fillInitialScale);
    SetActive(false);
}

}  // namespace Game::InGame::Battle
