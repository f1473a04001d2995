#pragma once
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/outgame/HeroStatLineCriticalPercentStyle.h"

namespace engine {
class GameObject;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame {

// One line of the hero stats display: the base value and, when there is one, the bonus the soul
// level adds ("+{0}").
class OutGameHeroStatLineView : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _baseStatText;
    engine::Ref<engine::GameObject> _levelBonusActiveRoot;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _additionalStatText;

    // Base shown literally; a null or blank bonus hides the bonus root.
    void Bind(const std::string& baseText, const std::optional<std::string>& bonusText);
    void BindBaseOnly(const std::string& baseText) { Bind(baseText, std::nullopt); }
    void BindCriticalPercent(HeroStatLineCriticalPercentStyle style, float baseRaw, std::optional<float> bonusRaw);
    void Clear();

    // 0 for a value that is not finite; raw x 100 for the multiplier style or a raw within 0..1;
    // else raw unchanged.
    static float ToDisplayPercentNumber(HeroStatLineCriticalPercentStyle style, float raw);
    // To one decimal, halves away from zero.
    static double RoundOneDecimalAwayFromZero(double value) { return std::round(value * 10.0) / 10.0; }
    // One decimal, halves away from zero, "0.#" and "%".
    static std::string FormatPercentNumberForUi(float percentNumber);

private:
    void ShowBonus(const std::string& bonus);
    void HideBonus();
};

}  // namespace Game::OutGame
