/*
 * Carries out monster skills that act on the soul board, in two stages. The planner makes the
 * random picks and records sockets, link operations and durations in a plan; the applier later
 * carries that plan out on the grid and asks for a combat refresh if something changed. Keeping
 * the picks in the plan means that what is shown and what is applied concern the same sockets. The
 * impact sockets and the presentation flags are for the display, and the applier does not read
 * them. Both stages need a grid in the context.
 */
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"

#include <memory>

#include "engine/core/Random.h"
#include "game/battle/MonsterChainTransferRateModifier.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/StealOutgoingLinkCommand.h"
#include "game/battle/monsterskill/BattleMonsterSkillResolver.h"
#include "game/battle/services/BattleResolveEngine.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/soulboard/model/BoardTopologyMutationCoordinator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Monster::Skill {

using Catalogs::Monster::Skill::MonsterSkillEffectKind;
using Hero::RuntimeHero;

namespace {
// Used when a skill applies no state or gives it no length, and again by the applier if a chain
// plan arrives without a positive duration.
constexpr float DefaultBoardStateSeconds = 2.0f;
constexpr float DefaultChainReductionPercent = 50.0f;

// One engine, built on first use and shared by every steal, whichever monster or battle it comes
// from.
Battle::BattleResolveEngine& ApplierEngine() {
    static Battle::BattleResolveEngine engine;
    return engine;
}
}  // namespace

// --- Plan ----------------------------------------------------------------------------------

void MonsterSoulBoardSkillPlan::Clear() { *this = MonsterSoulBoardSkillPlan{}; }

// True means that the socket is in the list, not that it was added: a repeated socket answers true
// and takes no second place, even when the list is full. A negative index, or a new socket once
// MaxLinkOps are held, answers false.
bool MonsterSoulBoardSkillPlan::TryAddImpactSocket(int socketIndex) {
    if (socketIndex < 0) return false;
    for (int i = 0; i < ImpactSocketCount; ++i) {
        if (ImpactSockets[static_cast<size_t>(i)] == socketIndex) return true;
    }
    if (ImpactSocketCount >= MaxLinkOps) return false;
    ImpactSockets[static_cast<size_t>(ImpactSocketCount++)] = socketIndex;
    return true;
}

// The three arrays are parallel, so one index describes one operation and they must be written
// together. Unlike impact sockets, repeated operations are kept, and they are applied in the order
// added.
bool MonsterSoulBoardSkillPlan::TryAddLinkOp(MonsterSoulBoardLinkOpKind kind, int fromSocket, int toSocket) {
    if (LinkOpCount >= MaxLinkOps) return false;
    const size_t i = static_cast<size_t>(LinkOpCount++);
    LinkOps[i] = kind;
    LinkFromSockets[i] = fromSocket;
    LinkToSockets[i] = toSocket;
    return true;
}

// --- Planner -------------------------------------------------------------------------------

float MonsterSoulBoardSkillPlanner::ResolveBoardStateDurationSeconds(const MonsterSkillRuntimeDefinition& skill) {
    // A state of 5 s gives 5; the same 5 without AppliesState gives 2. The result is therefore
    // above 0 for every skill.
    return skill.AppliesState && skill.StateDurationSeconds > 0 ? static_cast<float>(skill.StateDurationSeconds) : DefaultBoardStateSeconds;
}

RuntimeHero* MonsterSoulBoardSkillPlanner::PickRandomLivingHero(const MonsterSkillCastContext& context) {
    if (!context.LivingHeroes || context.LivingHeroes->empty() || !context.Random) return nullptr;
    int count = 0;
    for (const RuntimeHero* hero : *context.LivingHeroes) count += hero && hero->CurrentHp() > 0.0f ? 1 : 0;
    if (count == 0) return nullptr;
    // Draws once among the living, then walks the list again, counting down only on living heroes.
    // With A alive, B dead and C alive the count is 2; a draw of 1 passes A, skips B and returns
    // C. Both loops must use the same test for living, or the draw would not match the heroes
    // walked.
    int r = context.Random->Next(count);
    for (RuntimeHero* hero : *context.LivingHeroes) {
        if (!hero || !(hero->CurrentHp() > 0.0f)) continue;
        if (r-- == 0) return hero;
    }
    return nullptr;
}

// Clears the plan first, so one plan object can be reused between casts. On false the plan may
// already carry the effect kind, so Succeeded is the field to trust. The primary hero matters only
// to the two kinds that steal a link.
bool MonsterSoulBoardSkillPlanner::TryPlan(const MonsterSkillRuntimeDefinition& skill, const MonsterSkillCastContext* context,
                                           RuntimeHero* primaryHero, MonsterSoulBoardSkillPlan* plan) {
    if (!plan) return false;
    plan->Clear();
    if (!skill.IsDefined() || !context || !context->Grid) return false;
    SoulBoard::SoulBoardGrid* grid = context->Grid;
    plan->EffectKind = skill.Effect.EffectKind;
    const float d = ResolveBoardStateDurationSeconds(skill);
    switch (skill.Effect.EffectKind) {
        case MonsterSkillEffectKind::StealRandomHeroOutgoingLink:
        case MonsterSkillEffectKind::SuspendRandomHeroUniqueBuff:
            return TryPlanStealHeroLink(*context, primaryHero, *plan, d);
        case MonsterSkillEffectKind::ReduceChainTransferRate: {
            plan->UseProjectilePresentation = false;
            plan->PlaySkillVfxOnActiveLinkEndpointSockets = true;
            plan->Succeeded = true;
            // The skill's own value wins, then the effect's primary value, then the default: 0
            // with a primary value of 30 gives 30, and 0 with 0 gives 50. This kind picks no
            // socket, so it cannot fail here.
            const float value = skill.Value > 0.0f ? skill.Value : skill.Effect.PrimaryValue;
            plan->ChainReductionPercent = value <= 0.0f ? DefaultChainReductionPercent : value;
            plan->ChainDurationSeconds = d;
            return true;
        }
        case MonsterSkillEffectKind::DisableRandomAbilitySoulSocket:
            return TryPlanContaminateAbilitySoul(grid, context->Random, *plan, d);
        case MonsterSkillEffectKind::ReverseRandomLink: {
            int from = -1, to = -1;
            if (!grid->TryPickRandomOutgoingLink(context->Random, from, to)) return false;
            plan->TryAddLinkOp(MonsterSoulBoardLinkOpKind::ReverseOutgoing, from, to);
            // The impact is shown on the socket that the link led to, not on the one it left.
            plan->TryAddImpactSocket(to);
            plan->Succeeded = true;
            return true;
        }
        case MonsterSkillEffectKind::DisableAllSoulOutgoingLinks:
            plan->SuppressDurationSeconds = d;
            // Takes in all occupied ability soul sockets, so no random pick and no link operations
            // are needed; the applier acts on this flag rather than on the effect kind.
            plan->SuppressAbilitySoulOutgoingLinks = true;
            plan->PlaySkillVfxOnOccupiedAbilitySoulSockets = true;
            plan->Succeeded = true;
            plan->UseProjectilePresentation = false;
            return true;
        case MonsterSkillEffectKind::DestroyRandomOutgoingLink:
            return TryPlanDestroyRandomOutgoingLink(grid, context->Random, *plan);
        default:
            return false;
    }
}

bool MonsterSoulBoardSkillPlanner::TryPlanStealHeroLink(const MonsterSkillCastContext& context, RuntimeHero* primaryHero,
                                                        MonsterSoulBoardSkillPlan& plan, float durationSeconds) {
    // A primary hero who is missing or has died is replaced by a random living one, so the plan
    // fails only when nobody can be picked.
    RuntimeHero* hero = primaryHero && primaryHero->CurrentHp() > 0.0f ? primaryHero : PickRandomLivingHero(context);
    if (!hero) return false;
    plan.StealLinkHero = hero;
    plan.StealDurationSeconds = durationSeconds;
    plan.Succeeded = true;
    int socket = -1;
    // The socket is only for the impact display. A hero without an id, or one not found on the
    // board, still gives a successful plan; whether there is a link to steal is checked when the
    // plan is applied.
    if (hero->HasId() && context.Grid->TryFindSocketIndexByOccupantSoulId(hero->HeroStringId(), socket)) plan.TryAddImpactSocket(socket);
    return true;
}

bool MonsterSoulBoardSkillPlanner::TryPlanContaminateAbilitySoul(SoulBoard::SoulBoardGrid* grid, engine::Random* random,
                                                                 MonsterSoulBoardSkillPlan& plan, float durationSeconds) {
    if (!grid || !random) return false;
    // Set before the pick, so a board without a suitable socket still gives a successful plan. It
    // then has no impact socket, and the applier finds nothing to suppress.
    plan.Succeeded = true;
    plan.ContaminateDurationSeconds = durationSeconds;
    int socket = -1;
    if (grid->TryPickRandomAbilitySoulSocketWithLinks(random, socket)) {
        plan.ContaminateAbilitySoulSocket = socket;
        plan.TryAddImpactSocket(socket);
    }
    return true;
}

bool MonsterSoulBoardSkillPlanner::TryPlanDestroyRandomOutgoingLink(SoulBoard::SoulBoardGrid* grid, engine::Random* random,
                                                                    MonsterSoulBoardSkillPlan& plan) {
    if (!grid || !random) return false;
    int from = -1, to = -1;
    // Here, by contrast, finding no link fails the plan: without a link operation there would be
    // nothing to apply.
    if (!grid->TryPickRandomOutgoingLink(random, from, to)) return false;
    plan.TryAddLinkOp(MonsterSoulBoardLinkOpKind::RemoveOutgoing, from, to);
    plan.TryAddImpactSocket(to);
    plan.Succeeded = true;
    return true;
}

// --- Applier -------------------------------------------------------------------------------

void MonsterSoulBoardSkillApplier::ApplyPlan(const MonsterSkillRuntimeDefinition& skill, const MonsterSoulBoardSkillPlan* plan,
                                             MonsterSkillCastContext* context, RuntimeHero* /*primaryHeroTarget*/) {
    // A plan that did not succeed is dropped whole, even if some of its fields are filled.
    if (!plan || !context || !plan->Succeeded || !context->Grid) return;
    SoulBoard::SoulBoardGrid* grid = context->Grid;
    bool changed = false;
    for (int i = 0; i < plan->LinkOpCount; ++i) {
        const size_t u = static_cast<size_t>(i);
        if (plan->LinkOps[u] == MonsterSoulBoardLinkOpKind::ReverseOutgoing) {
            // The |= form calls the grid each time, even when changed is already true; a
            // short-circuiting || would skip the remaining operations after the first success.
            changed |= grid->TryApplyReverseOutgoingLink(plan->LinkFromSockets[u], plan->LinkToSockets[u]);
        } else {
            changed |= grid->TryApplyRemoveOutgoingLink(plan->LinkFromSockets[u], plan->LinkToSockets[u]);
        }
    }
    if (plan->SuppressAbilitySoulOutgoingLinks) {
        grid->SuppressOccupiedAbilitySoulOutgoingLinks(plan->SuppressDurationSeconds);
        // The suppression call's outcome is not looked at, so this kind leads to a refresh even if
        // no socket was occupied.
        changed = true;
    }
    const MonsterSkillEffectKind kind = plan->EffectKind;
    bool skipToNotify = false;
    if (kind == MonsterSkillEffectKind::DisableRandomAbilitySoulSocket) {
        if (plan->ContaminateAbilitySoulSocket >= 0 && plan->ContaminateDurationSeconds > 0.0f) {
            changed |= grid->SuppressLinksAtSocketEndpoint(plan->ContaminateAbilitySoulSocket, plan->ContaminateDurationSeconds);
        } else {
            skipToNotify = true;
        }
    }
    if (!skipToNotify) {
        if ((kind == MonsterSkillEffectKind::StealRandomHeroOutgoingLink || kind == MonsterSkillEffectKind::SuspendRandomHeroUniqueBuff) &&
            plan->StealLinkHero && plan->StealDurationSeconds > 0.0f) {
            // Counts as a change only when the command was really run, so a hero without an active
            // outgoing link causes no refresh.
            changed |= ApplyStealOutgoingLink(*context, plan->StealLinkHero, plan->StealDurationSeconds);
        }
        if (kind == MonsterSkillEffectKind::ReduceChainTransferRate && skill.IsDefined()) ApplyChainWeakenFromPlan(*context, *plan);
    }
    // Weakening the chain registers a modifier and leaves the links alone, so changed stays false
    // for it; the kind is tested by name because combat values still have to be refreshed.
    if (changed || kind == MonsterSkillEffectKind::ReduceChainTransferRate) NotifyBattleGridMutation(*context, grid);
}

bool MonsterSoulBoardSkillApplier::ApplyStealOutgoingLink(MonsterSkillCastContext& context, RuntimeHero* hero, float durationSeconds) {
    if (!hero || !context.BattleContext || !context.Grid) return false;
    const Core::ISoulSocketView* socket = hero->OccupiedSocket();
    // The hero's socket is read now rather than taken from the plan, since the hero may have moved
    // or lost the links after planning. True means that the command was executed, not that its
    // effect was checked.
    if (!socket || context.Grid->GetActiveOutgoingLinkCount(socket->SocketIndex()) <= 0) return false;
    Battle::StealOutgoingLinkCommand command(hero, durationSeconds);
    ApplierEngine().ExecuteCommandAndFlushTopology(&command, context.BattleContext);
    return true;
}

void MonsterSoulBoardSkillApplier::ApplyChainWeakenFromPlan(MonsterSkillCastContext& context, const MonsterSoulBoardSkillPlan& plan) {
    if (!context.RegisterBoardModifier) return;
    const float seconds = plan.ChainDurationSeconds > 0.0f ? plan.ChainDurationSeconds : DefaultBoardStateSeconds;
    // The modifier is handed over in a shared pointer, as the callback's type asks, and nothing
    // here keeps a reference to it. Without the callback the weakening is silently dropped.
    context.RegisterBoardModifier(std::make_shared<Battle::MonsterChainTransferRateModifier>(plan.ChainReductionPercent, seconds));
}

void MonsterSoulBoardSkillApplier::NotifyBattleGridMutation(MonsterSkillCastContext& context, SoulBoard::SoulBoardGrid* grid) {
    // The callback replaces the direct topology refresh below, so only one of the two runs. The
    // direct way needs the battle context and its board runtime, and does nothing when either is
    // missing.
    if (context.RequestPartyCombatRefreshFromBoard) {
        context.RequestPartyCombatRefreshFromBoard();
        return;
    }
    if (!grid || !context.BattleContext || !context.BattleContext->SoulBoardRuntime()) return;
    SoulBoard::BoardTopologyMutationCoordinator::ApplyBattleTopologyRefresh(grid, context.BattleContext->SoulBoardRuntime(), true);
}

}  // namespace Game::InGame::Monster::Skill
