#pragma once
#include <string>
#include <utility>

#include "engine/core/StringUtil.h"

namespace Game::InGame::SoulBoard {

// One row of the hero link tooltip: a link source and its scaled effect text.
struct SoulBoardHeroLinkTooltipEntry {
    std::string SourceStringId;
    std::string AbilityDisplayText;

    SoulBoardHeroLinkTooltipEntry() = default;
    SoulBoardHeroLinkTooltipEntry(std::string sourceStringId, std::string abilityDisplayText)
        : SourceStringId(std::move(sourceStringId)), AbilityDisplayText(std::move(abilityDisplayText)) {}

    bool IsDefined() const {
        return !engine::StringUtil::IsNullOrWhiteSpace(SourceStringId) && !engine::StringUtil::IsNullOrWhiteSpace(AbilityDisplayText);
    }
};

}  // namespace Game::InGame::SoulBoard
