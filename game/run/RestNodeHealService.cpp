/*
 * Works out a party heal as data first and applies it in a second step, so a caller can show start
 * and target health in between. EnsurePartyCombatStats comes before CollectHealTargets, because a
 * hero without maximum health gets no heal; ApplyHealTargets then takes the filled targets. The
 * targets hold raw hero pointers, so the heroes must outlive them.
 */
#include "game/run/RestNodeHealService.h"

#include <algorithm>

#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Services {

namespace {

Hero::RuntimeHero* PartyHero(Core::ISoulBoardRunHost* board, int slot) {
    Hero::RuntimeHero* hero = board != nullptr ? board->GetPartyRuntimeHero(slot) : nullptr;
    return hero != nullptr && hero->HasId() ? hero : nullptr;
}

}  // namespace

void RestNodeHealService::EnsurePartyCombatStats(Core::ISoulBoardRunHost* board) {
    if (board == nullptr) return;
    for (int slot = 0; slot < PartySlotCount; ++slot) {
        const Hero::RuntimeHero* hero = PartyHero(board, slot);
        // One hero without maximum health is enough to refresh the whole party, so the loop ends
        // there.
        if (hero != nullptr && hero->FinalStats().MaxHp <= 0.0f) {
            Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
            return;
        }
    }
}

void RestNodeHealService::CollectHealTargets(Core::ISoulBoardRunHost* board, float maxHpHealRatio,
                                             std::span<HealTarget> outTargets) {
    if (outTargets.size() < static_cast<size_t>(PartySlotCount)) return;
    for (int slot = 0; slot < PartySlotCount; ++slot) {
        HealTarget& target = outTargets[static_cast<size_t>(slot)];
        target = HealTarget{};
        Hero::RuntimeHero* hero = PartyHero(board, slot);
        if (hero == nullptr) continue;
        target.Hero = hero;
        target.StartHp = hero->CurrentHp();
        const float maxHp = hero->FinalStats().MaxHp;
        // The fallback of 1 keeps a ratio over MaxHp from dividing by zero; the heal below tests
        // the real value.
        target.MaxHp = maxHp > 0.0f ? maxHp : 1.0f;
        if (maxHpHealRatio <= 0.0f || !hero->IsAlive() || maxHp <= 0.0f) {
            target.TargetHp = target.StartHp;
            continue;
        }
        // With 85 of 100 health and a ratio of 0.3 the sum is 115, capped to 100; at full health
        // HasHeal stays false.
        target.TargetHp = std::min(maxHp, hero->CurrentHp() + maxHp * maxHpHealRatio);
        target.HasHeal = hero->CurrentHp() < target.TargetHp;
    }
}

void RestNodeHealService::ApplyHealTargets(std::span<const HealTarget> targets) {
    const size_t count = std::min(targets.size(), static_cast<size_t>(PartySlotCount));
    for (size_t i = 0; i < count; ++i) {
        const HealTarget& target = targets[i];
        if (!target.HasHeal || target.Hero == nullptr || !target.Hero->IsAlive()) continue;
        // The planned rise, not the target itself, is what gets applied: 85 to 100 gives 15, even
        // if health has changed since.
        const float amount = target.TargetHp - target.StartHp;
        if (amount <= 0.0f) continue;
        // A heal of a living hero: health rises by the amount, capped at final maximum health.
        target.Hero->SetCurrentHp(target.Hero->CurrentHp() + amount);
    }
}

}  // namespace Game::InGame::Services
