#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "game/soulboard/model/IAbilitySoulRoller.h"

namespace Game::InGame::Services {

// The soul offer service as the board's starting-soul roller: rarity rolls over the ability
// soul table, with pools built on first use.
class SoulSelectOfferService final : public SoulBoard::IAbilitySoulRoller {
public:
    static constexpr int SlotCount = 3;
    static constexpr int UniquePickTries = 32;

    // With a seed the seeded generator, without one a clock-seeded generator.
    explicit SoulSelectOfferService(std::optional<int> seed = std::nullopt);

    void RollUniqueAbilitySoulsInto(std::vector<std::string>& sink, int count) override;
    bool TryRollAbilitySoulWithRarity(std::vector<std::string>& sink, std::string_view rarity) override;

private:
    void EnsurePools();
    // The pool of that rarity when it has souls, else all souls.
    const std::vector<std::string>& PoolForRarity(std::string_view rarity) const;
    // One soul id by Next(count); empty when the pool is empty (no draw).
    std::string PickFromPool(const std::vector<std::string>& pool);
    std::string RollRarity();
    bool TryPickUnique(const std::vector<std::string>& excluded, std::string& picked);

    engine::Random _random;
    std::array<std::vector<std::string>, 5> _soulByRarity;
    std::vector<std::string> _soulFallback;
    std::vector<std::string> _uniqueSoulPickBuffer;
    bool _poolsBuilt = false;
};

}  // namespace Game::InGame::Services
