#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/ITableData.h"
#include "game/soulboard/model/IAbilitySoulRoller.h"
#include "game/soulboard/model/SoulSelectOfferEntry.h"

namespace DRUV_table::Data {
struct AbilitySoulData;
}

namespace Game::InGame::Services {

// Rarity rolls over the ability soul table: the three augment offers after a cleared wave and,
// as the board's starting-soul roller, the souls a run starts with. Pools are built on first use.
class SoulSelectOfferService final : public SoulBoard::IAbilitySoulRoller {
public:
    static constexpr int SlotCount = 3;
    static constexpr int UniquePickTries = 32;
    using SoulRow = DRUV_table::Data::RowPtr<DRUV_table::Data::AbilitySoulData>;

    // With a seed the seeded generator, without one a generator seeded from the clock.
    explicit SoulSelectOfferService(std::optional<int> seed = std::nullopt);
    // Draws from the given generator (a clock-seeded one when null).
    explicit SoulSelectOfferService(std::unique_ptr<engine::Random> random);

    // The three augment offers: per slot a rarity roll, raised by the run's pending tier bonus
    // (used up by this call), then a soul of that rarity. Offers may repeat a soul.
    void RollThreeSlots(std::array<SoulSelectOfferEntry, SlotCount>& sink);

    void RollUniqueAbilitySoulsInto(std::vector<std::string>& sink, int count) override;
    bool TryRollAbilitySoulWithRarity(std::vector<std::string>& sink, std::string_view rarity) override;

    // A clock seed: the UTC milliseconds folded into 32 bits.
    static int ClockSeed();

private:
    void EnsurePools();
    // The pool of that rarity when it has souls, else all souls.
    const std::vector<SoulRow>& PoolForRarity(std::string_view rarity) const;
    // One soul by Next(count); null when the pool is empty (no draw).
    SoulRow PickFromPool(const std::vector<SoulRow>& pool);
    std::string RollRarity();
    bool TryPickUnique(const std::vector<std::string>& excluded, std::string& picked);
    int TakePendingTierBonus() const;

    std::unique_ptr<engine::Random> _random;
    std::array<std::vector<SoulRow>, 5> _soulByRarity;
    std::vector<SoulRow> _soulFallback;
    std::vector<std::string> _uniqueSoulPickBuffer;
    bool _poolsBuilt = false;
};

}  // namespace Game::InGame::Services
