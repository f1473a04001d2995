/*
 * Recomputes each party hero's stats after the board may have changed, in a fixed order: base
 * stats, link effects, optional item bonuses, health, status baseline. The topology is refreshed
 * once up front, which is why the resolver is told it is already fresh. The effects buffer is
 * static and reused, so calls must not overlap.
 */
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"

#include <algorithm>
#include <vector>

#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/hero/HeroSoulLinkEffectResolver.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/ItemHeroStatWaveStartMutator.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardTopologyAccess.h"

namespace Game::InGame::Hero {

void PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(Core::ISoulBoardRunHost* runHost, bool reapplyEquippedItemStatBonuses) {
    if (!runHost) return;
    SoulBoard::SoulBoardGrid* grid = runHost->Grid();
    if (!grid) return;
    // Holds a share of the grid, if it is owned by a shared pointer, until the refresh ends.
    const auto keepAlive = grid->weak_from_this().lock();
    SoulBoard::SoulBoardTopologyAccess::EnsureFresh(grid);
    const auto bootstrap = runHost->SessionBootstrap();
    const Core::RunRuleAggregator* rules = runHost->Rules();
    static std::vector<RuntimeHeroAppliedEffect> effects;
    for (int index = 0; index < PartySlotCount; ++index) {
        RuntimeHero* hero = runHost->GetPartyRuntimeHero(index);
        if (!hero || !hero->HasId()) continue;
        // Read before ApplyCombatData, which overwrites both values and fills health.
        const float previousMaxHp = hero->FinalStats().MaxHp;
        const float previousHp = hero->CurrentHp();
        const HeroCombatStats base = HeroCombatStatFactory::CreateBaseStats(hero->HeroStringId(), hero->SoulLevel(), bootstrap.get());
        HeroCombatStats final;
        effects.clear();
        HeroSoulLinkEffectResolver::Resolve(hero, base, grid, rules, bootstrap.get(), &effects, final, true);
        hero->ApplyCombatData(base, final, &effects);
        // A battle-time rebuild gets the item bonuses back before health is capped, so a raised
        // maximum does not cut the health the hero had.
        if (reapplyEquippedItemStatBonuses) Items::ItemHeroStatWaveStartMutator::ApplyEquippedWaveStartStatBonuses(hero, runHost);
        // With 80 health before, a new maximum of 60 leaves 60 and one of 150 leaves 80; a dead
        // hero stays at 0. A hero with no earlier maximum keeps the full health just set.
        if (previousMaxHp > 0.0f) hero->SetCurrentHp(previousHp <= 0.0f ? 0.0f : std::min(hero->FinalStats().MaxHp, previousHp));
        hero->CaptureStatusCombatBaseline();
    }
}

}  // namespace Game::InGame::Hero
