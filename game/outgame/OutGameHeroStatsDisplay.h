#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace DRUV_table::Data {
struct HeroData;
}

namespace Game::OutGame {

class OutGameHeroStatLineView;

// The hero detail popup's six table stats, each with the bonus the soul level adds. Any line may
// be unwired and is then skipped.
class OutGameHeroStatsDisplay : public engine::Component {
public:
    engine::Ref<OutGameHeroStatLineView> _attackStatLine;
    engine::Ref<OutGameHeroStatLineView> _healthStatLine;
    engine::Ref<OutGameHeroStatLineView> _attackCooldownStatLine;
    engine::Ref<OutGameHeroStatLineView> _defenseStatLine;
    engine::Ref<OutGameHeroStatLineView> _critChanceStatLine;
    engine::Ref<OutGameHeroStatLineView> _critDamageStatLine;

    // Soul level 0 (or below) shows no bonus; a null hero clears every line.
    void Bind(const DRUV_table::Data::HeroData* hero, int soulLevelForBonus);
    void Clear();

    // Rounded to one decimal with halves away from zero, "0.#", invariant culture.
    static std::string FormatStatDisplayOneDecimal(float value);
    // None for a value 0 or less, not finite, or that rounds to 0 or less.
    static std::optional<std::string> FormatPositiveFloatDelta(float value);
    static std::optional<std::string> FormatStatIncreaseFromBasePercent(float baseStat, float percentPoints);
    // Ratio x 100 rounded to a whole percent (halves away from zero), negatives as 0, "0%" when not finite.
    static std::string FormatDamageReductionPercentDisplay(float ratio);
};

}  // namespace Game::OutGame
