#pragma once

namespace Game::Catalogs::SoulLink {

// Which value of an ability fills the "{0}" of its description.
enum class LinkEffectDescriptionValueSource : int {
    None = 0,
    FromStatBonus = 1,
    PrimaryPercentPoints = 2,
    PrimaryRatioAsPercent = 3,
    ProcChanceAsPercent = 4,
    ThresholdRatioAsPercent = 5,
};

}  // namespace Game::Catalogs::SoulLink
