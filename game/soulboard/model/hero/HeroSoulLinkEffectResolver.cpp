/*
 * Computes a hero's final stats by walking the board backwards from the hero's socket along
 * incoming links. Each socket is handled once: its occupant's link effect is looked up, checked
 * against its stack limit, scaled by a transfer multiplier and applied to the running stats, then
 * the sockets feeding it are queued. A relic bonus for the end of a long chain follows, and the
 * clamp comes last. The walk keeps its working buffers in one static object, so Resolve must not
 * run inside itself or on two threads at once.
 */
#include "game/soulboard/model/hero/HeroSoulLinkEffectResolver.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/StringUtil.h"
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulLinkEffectCatalog.h"
#include "game/data/catalogs/hero/HeroClassLinkEffectCatalog.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/LinkEffectTransferMultiplier.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardIncomingLinkEnumerator.h"
#include "game/soulboard/model/SoulBoardTopologyAccess.h"

namespace Game::InGame::Hero {

using Catalogs::Hero::HeroLinkEffectDefinition;
using Catalogs::Hero::HeroLinkStatBonus;
using SoulBoard::SoulBoardIncomingLinkTrace;

namespace {

// Shared scratch of the walk (not re-entrant).
struct Scratch {
    // Stacks granted per effect id during one Resolve, counted across all sources.
    std::map<std::string, int> stackCounts;
    std::vector<uint8_t> visited;
    std::vector<SoulBoardIncomingLinkTrace> pending;
    std::vector<int> depths;
};
Scratch& SharedScratch() {
    static Scratch scratch;
    return scratch;
}

// The hero table is asked first, and a matching hero row settles the answer: if it has no link
// effect, the ability soul table is not tried.
bool TryResolveSourceEffectDefinition(const std::string& sourceId, HeroLinkEffectDefinition& definition) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    if (const auto hero = data->GetDataByStringId<DRUV_table::Data::HeroData>(sourceId)) {
        return Catalogs::Hero::HeroClassLinkEffectCatalog::TryGetDefinition(hero.get(), definition);
    }
    if (const auto soul = data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(sourceId)) {
        return Catalogs::AbilitySoul::AbilitySoulLinkEffectCatalog::TryGetDefinition(soul.get(), definition);
    }
    return false;
}

// A successful check also uses up a stack, so call it only when the effect will really be applied.
// With MaxStacks 2 the third source of the same EffectId is refused.
bool CanApplyEffect(const HeroLinkEffectDefinition& definition, std::map<std::string, int>& counts) {
    if (definition.EffectId.empty()) return false;
    int& count = counts[definition.EffectId];
    if (definition.MaxStacks == HeroLinkEffectDefinition::UnlimitedStacks) {
        ++count;
        return true;
    }
    if (count >= definition.MaxStacks) return false;
    ++count;
    return true;
}

// The multiplier scales the bonus, not the stat: 20 attack points at m = 0.5 act as 10, turning
// Attack 100 into 110. Bonuses work on the running value, so percent bonuses from several sources
// compound.
void ApplyStatBonus(const HeroLinkStatBonus& bonus, float m, HeroCombatStats& s) {
    const auto vm = [m](float v) { return v * m; };
    if (bonus.AttackPercentPoints != 0.0f && vm(bonus.AttackPercentPoints) != 0.0f) s.Attack *= 1.0f + vm(bonus.AttackPercentPoints) / 100.0f;
    if (bonus.HealthPercentPoints != 0.0f && vm(bonus.HealthPercentPoints) != 0.0f) s.MaxHp *= 1.0f + vm(bonus.HealthPercentPoints) / 100.0f;
    if (bonus.CritChancePercentPoints != 0.0f && vm(bonus.CritChancePercentPoints) != 0.0f) s.CritChance += vm(bonus.CritChancePercentPoints) / 100.0f;
    if (bonus.CritDamagePercentPoints != 0.0f && vm(bonus.CritDamagePercentPoints) != 0.0f) {
        s.CritDamageMultiplier *= 1.0f + vm(bonus.CritDamagePercentPoints) / 100.0f;
    }
    if (bonus.DamageReductionPercentPoints != 0.0f && vm(bonus.DamageReductionPercentPoints) != 0.0f) {
        s.DamageReductionRatio += vm(bonus.DamageReductionPercentPoints) / 100.0f;
    }
    if (bonus.CooldownReductionSeconds != 0.0f && vm(bonus.CooldownReductionSeconds) != 0.0f) {
        s.AttackCooldown -= vm(bonus.CooldownReductionSeconds);
        s.SkillCooldownReductionSeconds += vm(bonus.CooldownReductionSeconds);
    }
    // The scaled value must be positive here, so a negative one cannot lengthen the cooldown. The
    // seconds bonus above does accept negative values.
    if (bonus.CooldownReductionPercentPoints != 0.0f && vm(bonus.CooldownReductionPercentPoints) > 0.0f) {
        const float p = vm(bonus.CooldownReductionPercentPoints);
        s.CooldownReductionPercentPoints += p;
        if (s.AttackCooldown > 0.0f) s.AttackCooldown *= std::max(0.05f, 1.0f - p / 100.0f);
    }
    if (bonus.HealingReceivedPercentPoints != 0.0f && vm(bonus.HealingReceivedPercentPoints) != 0.0f) {
        s.HealingReceivedMultiplier *= 1.0f + vm(bonus.HealingReceivedPercentPoints) / 100.0f;
    }
}

// Runs after the link effects, so its factor also multiplies what they added.
void ApplyChainSynergyRelicIfNeeded(const RuntimeHero* hero, const SoulBoard::SoulBoardGrid* grid, const Core::InGameSessionBootstrap* bootstrap,
                                    HeroCombatStats& s, std::vector<RuntimeHeroAppliedEffect>& effects) {
    if (!hero || !hero->OccupiedSocket() || !grid || !bootstrap) return;
    using Catalogs::Relic::RelicRuntimeCatalog;
    const int p = RelicRuntimeCatalog::GetChainSynergyAllStatPercentPoints(bootstrap->GetRelicLevel(RelicRuntimeCatalog::ChainSynergyRelicId));
    if (p <= 0) return;
    const int socket = hero->OccupiedSocket()->SocketIndex();
    // Only the last hero of a chain qualifies: one active outgoing link rules it out.
    if (grid->GetActiveOutgoingLinkCount(socket) > 0) return;
    std::vector<int>& depths = SharedScratch().depths;
    // The buffer only grows, so it can be longer than the current grid's socket count.
    if (depths.size() < static_cast<size_t>(grid->SocketCount())) depths.resize(static_cast<size_t>(grid->SocketCount()));
    grid->FillActiveIncomingChainDepthsForAmplificationVisual(depths);
    // The index is validated before it is used to read the depth; a depth of 3 is the least that
    // earns the bonus.
    if (!grid->IsValidSocketIndex(socket) || depths[static_cast<size_t>(socket)] < 3) return;
    const float f = 1.0f + static_cast<float>(p) / 100.0f;
    s.MaxHp *= f;
    s.Attack *= f;
    s.CritChance *= f;
    s.CritDamageMultiplier *= f;
    effects.push_back({HeroSoulLinkEffectResolver::ChainSynergyEffectId, std::string(RelicRuntimeCatalog::ChainSynergyRelicId),
                       Core::EffectChannel::StatBuff, -1, 0, 1.0f});
}

}  // namespace

// Without a hero, an occupied socket, a grid or an effects list, the result is just the clamped
// base stats. A null effectsOut therefore turns off the link effects themselves, not only their
// record. Pass topologyAlreadyFresh as true only after EnsureFresh has run for the current board.
void HeroSoulLinkEffectResolver::Resolve(const RuntimeHero* runtimeHero, const HeroCombatStats& baseStats, SoulBoard::SoulBoardGrid* grid,
                                         const Core::RunRuleAggregator* rules, const Core::InGameSessionBootstrap* bootstrap,
                                         std::vector<RuntimeHeroAppliedEffect>* effectsOut, HeroCombatStats& finalStats,
                                         bool topologyAlreadyFresh) {
    finalStats = baseStats;
    if (effectsOut) effectsOut->clear();
    if (!effectsOut || !runtimeHero || !runtimeHero->OccupiedSocket() || !grid) {
        HeroCombatStatFactory::ClampStats(finalStats);
        return;
    }
    if (!topologyAlreadyFresh) SoulBoard::SoulBoardTopologyAccess::EnsureFresh(grid);
    const SoulBoard::LinkTopologyResult& topology = grid->LastTopologyResult();
    static const SoulBoard::BuffPropagationCalculator::ModifierList kNoModifiers;
    const auto* modifiers = rules ? &rules->BoardModifiers() : &kNoModifiers;

    Scratch& scratch = SharedScratch();
    scratch.stackCounts.clear();
    // Sized to this grid on every call, with all flags back to 0, so nothing carries over from the
    // previous hero.
    scratch.visited.assign(static_cast<size_t>(grid->SocketCount()), 0);
    scratch.pending.clear();
    const int target = runtimeHero->OccupiedSocket()->SocketIndex();
    const std::string heroId = engine::StringUtil::Trim(runtimeHero->HeroStringId());
    // Direct sources start at step 0, with -1 because no relay lies between them and the hero.
    SoulBoard::SoulBoardIncomingLinkEnumerator::EnqueueIncomingSources(grid, target, 0, -1, &scratch.pending);
    while (!scratch.pending.empty()) {
        // Copied out before the pop, since the enqueue at the end of the loop pushes into the same
        // vector. Taking from the back makes the walk depth-first, and that order decides which
        // sources get the limited stacks.
        const SoulBoardIncomingLinkTrace trace = scratch.pending.back();
        scratch.pending.pop_back();
        // A socket can be queued through several paths; checking on removal makes it count once
        // and lets the walk end on looped links.
        if (!grid->IsValidSocketIndex(trace.SocketIndex) || scratch.visited[static_cast<size_t>(trace.SocketIndex)]) continue;
        scratch.visited[static_cast<size_t>(trace.SocketIndex)] = 1;
        const std::string sourceId = engine::StringUtil::Trim(grid->GetOccupantSoulStringId(trace.SocketIndex));
        // A direct neighbour with the hero's own id gives nothing, but the same id at step 1 or
        // further does.
        const bool duplicateOwnClass = trace.LinkStepIndex == 0 && sourceId == heroId;
        HeroLinkEffectDefinition definition;
        // The stack check stands last because it counts; earlier failures must not use up a stack.
        if (!sourceId.empty() && !duplicateOwnClass && TryResolveSourceEffectDefinition(sourceId, definition) &&
            CanApplyEffect(definition, scratch.stackCounts)) {
            const float m = SoulBoard::LinkEffectTransferMultiplier::GetStatBuffMultiplier(
                trace.LinkStepIndex, trace.RelaySocketIndexTowardTarget, trace.SocketIndex, grid, &topology, modifiers);
            ApplyStatBonus(definition.StatBonus, m, finalStats);
            effectsOut->push_back({definition.EffectId, sourceId, definition.Channel, trace.SocketIndex, trace.LinkStepIndex, m});
        }
        // Done even when this socket gave no effect, so a refused source still passes on what lies
        // behind it. This socket becomes the relay for the next step.
        SoulBoard::SoulBoardIncomingLinkEnumerator::EnqueueIncomingSources(grid, trace.SocketIndex, trace.LinkStepIndex + 1,
                                                                          trace.SocketIndex, &scratch.pending);
    }
    ApplyChainSynergyRelicIfNeeded(runtimeHero, grid, bootstrap, finalStats, *effectsOut);
    HeroCombatStatFactory::ClampStats(finalStats);
}

}  // namespace Game::InGame::Hero
