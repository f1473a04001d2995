/*
 * Writes one stat line: a base text and an optional bonus with a plus sign. Bind takes finished
 * text, while BindCriticalPercent takes raw numbers and turns them into percent text first. Both
 * end in ShowBonus or HideBonus, so a line that is bound again never keeps the bonus of the
 * previous hero.
 */
#include "game/outgame/OutGameHeroStatLineView.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/StringUtil.h"
#include "game/data/BaseTextFont.h"

namespace Game::OutGame {

void OutGameHeroStatLineView::Bind(const std::string& baseText, const std::optional<std::string>& bonusText) {
    if (auto* text = _baseStatText.get()) text->SetDisplayText(baseText);
    if (!bonusText || engine::StringUtil::IsNullOrWhiteSpace(*bonusText)) {
        HideBonus();
        return;
    }
    // The plus sign is added here, so the bonus must come without one: " 5 " becomes "+5".
    ShowBonus(engine::Format("+{0}", engine::StringUtil::Trim(*bonusText)));
}

// For a crit chance, base 0.25 with bonus 0.05 shows "25%" and "+5%". A bonus that is missing, not
// above 0 or not finite hides the bonus part.
void OutGameHeroStatLineView::BindCriticalPercent(HeroStatLineCriticalPercentStyle style, float baseRaw, std::optional<float> bonusRaw) {
    if (auto* text = _baseStatText.get()) text->SetDisplayText(FormatPercentNumberForUi(ToDisplayPercentNumber(style, baseRaw)));
    if (bonusRaw && *bonusRaw > 0.0f && std::isfinite(*bonusRaw)) {
        const float percent = ToDisplayPercentNumber(style, *bonusRaw);
        if (percent > 0.0f) {
            ShowBonus(engine::Format("+{0}", FormatPercentNumberForUi(percent)));
            return;
        }
    }
    HideBonus();
}

void OutGameHeroStatLineView::Clear() {
    if (auto* text = _baseStatText.get()) text->SetDisplayText("");
    HideBonus();
}

float OutGameHeroStatLineView::ToDisplayPercentNumber(HeroStatLineCriticalPercentStyle style, float raw) {
    if (!std::isfinite(raw)) return 0.0f;
    // A chance may be given as a fraction or as a percent: 0.25 and 25 both give 25, and exactly 1
    // counts as a fraction, giving 100. A multiplier is scaled whatever its size, so 1.5 gives
    // 150.
    if (style == HeroStatLineCriticalPercentStyle::CritMultiplierHundredScale || (raw >= 0.0f && raw <= 1.0f)) return raw * 100.0f;
    return raw;
}

// 12.25 is rounded to 12.3 and shown as "12.3%".
std::string OutGameHeroStatLineView::FormatPercentNumberForUi(float percentNumber) {
    return engine::NumberFormat::ToString(RoundOneDecimalAwayFromZero(percentNumber), "0.#") + "%";
}

void OutGameHeroStatLineView::ShowBonus(const std::string& bonus) {
    if (auto* root = _levelBonusActiveRoot.get()) root->SetActive(true);
    if (auto* text = _additionalStatText.get()) text->SetDisplayText(bonus);
}

// The text is emptied as well as the root switched off, so no old bonus stays visible on a line
// without a root.
void OutGameHeroStatLineView::HideBonus() {
    if (auto* root = _levelBonusActiveRoot.get()) root->SetActive(false);
    if (auto* text = _additionalStatText.get()) text->SetDisplayText("");
}

}  // namespace Game::OutGame
