#pragma once
#include <span>

namespace Game::Core {
class ISoulBoardRunHost;
}
namespace Game::InGame::Hero {
class RuntimeHero;
}

namespace Game::InGame::Services {

// The party heal of a rest node: free by a tenth of maximum health, or for run coins by 30 %.
class RestNodeHealService {
public:
    static constexpr float FreeHealMaxHpRatio = 0.1f;
    static constexpr float PaidHealMaxHpRatio = 0.3f;
    static constexpr int PaidHealRunCoinCost = 50;
    static constexpr int PartySlotCount = 3;
    static constexpr float HealAnimationDurationSeconds = 2.0f;
    static constexpr float HealCloseDelaySeconds = 0.4f;
    static constexpr float HealFillColorBlendSeconds = 0.2f;

    struct HealTarget {
        Hero::RuntimeHero* Hero = nullptr;
        float StartHp = 0.0f;
        float TargetHp = 0.0f;
        float MaxHp = 0.0f;
        bool HasHeal = false;
    };

    // Refreshes the party from the board once when a party hero has no combat stats yet.
    static void EnsurePartyCombatStats(Core::ISoulBoardRunHost* board);
    // Fills the first three targets (nothing for fewer); dead heroes are not healed.
    static void CollectHealTargets(Core::ISoulBoardRunHost* board, float maxHpHealRatio, std::span<HealTarget> outTargets);
    static void ApplyHealTargets(std::span<const HealTarget> targets);
};

}  // namespace Game::InGame::Services
