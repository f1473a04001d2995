#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/core/InGameRelicSnapshot.h"

namespace Game::Core {

// Everything a run needs of the player's choices and lasting progress, handed from the lobby
// to the run scene. A blank hero id is an empty party slot; a null relic entry is skipped.
class InGameSessionBootstrap {
public:
    static constexpr int PartySize = 3;

    InGameSessionBootstrap();

    std::vector<std::string> HeroStringIds;  // per party slot 0..2
    std::vector<int> HeroSoulLevels;         // per party slot 0..2
    std::vector<std::shared_ptr<InGameRelicSnapshot>> RelicSnapshots;
    int RunSeed = 0;
    int BaseMaxChainLength = 4;
    int ExtraEmptySocketsAtStart = 0;
    int LayoutSocketCount = 0;         // 0 or less = not set
    int LayoutHexConstraintCount = 0;  // 0 or less = not set
    int LayoutLockSlotCount = -1;      // negative = not set
    int AugmentRerollCharges = 0;
    bool CanMetaRevive = false;
    float MetaReviveHealthRatio = 0.0f;
    int StartingAbilitySoulCount = 0;
    std::string StartingAbilitySoulRarity;
    std::string StageStringId;

    // Three hero entries, at least one of them not blank, and a positive chain length.
    bool IsValid() const;
    int GetHeroSoulLevel(int partyIndex0To2) const;
    // The level of the first snapshot whose trimmed id equals the trimmed argument (ordinal);
    // negative levels read as 0; 0 when none matches.
    int GetRelicLevel(std::string_view relicStringId) const;
    // A deep copy that shares nothing mutable with this record.
    std::shared_ptr<InGameSessionBootstrap> Clone() const;
};

}  // namespace Game::Core
