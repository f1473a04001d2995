/*
 * Board skills are shown through nested coroutines. The two socket effect routines differ only in
 * the predicate they pass to one shared routine, which starts the effects in a single pass and
 * then holds for a set time. The plan routine instead launches one projectile for each impact
 * socket it can resolve and awaits that flight before the next. No state is kept in the class:
 * what a routine needs after a wait lives in its by-value parameters, its locals or the shared
 * arrival flag. Failures are not reported; a routine simply ends early, so its caller goes on
 * without delay.
 */
#include "game/presentation/attack/MonsterSoulBoardSkillPresentationService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "game/presentation/attack/InGameAttackPresentationService.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"

namespace Game::InGame::MonsterSkill {

using AttackPresentation::InGameAttackPresentationService;
using AttackPresentation::ProjectileLaunchOptions;

namespace {
// Used by WaitUntilArrived when the caller gives no positive fallback, so a wait cannot be left
// without a time limit.
constexpr float DefaultArrivalWaitSeconds = 3.0f;
}  // namespace

// Has the SocketPredicate signature so that its address can be handed to the shared routine; the
// rule itself stays in the timing class.
bool MonsterSoulBoardSkillPresentationService::ShouldPlayVfxOnOccupiedAbilitySoulSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex) {
    return Monster::Skill::MonsterSoulBoardSkillPresentationTiming::ShouldPlayVfxOnOccupiedAbilitySoulSocket(grid, socketIndex);
}

bool MonsterSoulBoardSkillPresentationService::ShouldPlayVfxOnActiveLinkEndpointSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex) {
    return Monster::Skill::MonsterSoulBoardSkillPresentationTiming::ShouldPlayVfxOnActiveLinkEndpointSocket(grid, socketIndex);
}

engine::Routine MonsterSoulBoardSkillPresentationService::PlaySkillVfxOnOccupiedAbilitySoulSocketsRoutine(
    Monster::Skill::MonsterSkillRuntimeDefinition skill, const SoulBoard::SoulBoardGrid* grid, SocketPositionResolver tryGetSocketWorldPosition) {
    // Named first: temporaries inside a co_await expression are not safe with every compiler.
    engine::Routine play = PlaySkillVfxOnMatchingOccupiedSocketsRoutine(std::move(skill), grid, std::move(tryGetSocketWorldPosition),
                                                                        &ShouldPlayVfxOnOccupiedAbilitySoulSocket);
    co_await std::move(play);
}

engine::Routine MonsterSoulBoardSkillPresentationService::PlaySkillVfxOnActiveLinkEndpointSocketsRoutine(
    Monster::Skill::MonsterSkillRuntimeDefinition skill, const SoulBoard::SoulBoardGrid* grid, SocketPositionResolver tryGetSocketWorldPosition) {
    engine::Routine play = PlaySkillVfxOnMatchingOccupiedSocketsRoutine(std::move(skill), grid, std::move(tryGetSocketWorldPosition),
                                                                        &ShouldPlayVfxOnActiveLinkEndpointSocket);
    co_await std::move(play);
}

// Skill and resolver are taken by value because they must live in the coroutine frame, not in the
// caller's. The grid is a bare pointer, so any new read of it has to stay ahead of the first
// co_await.
engine::Routine MonsterSoulBoardSkillPresentationService::PlaySkillVfxOnMatchingOccupiedSocketsRoutine(
    Monster::Skill::MonsterSkillRuntimeDefinition skill, const SoulBoard::SoulBoardGrid* grid, SocketPositionResolver tryGetSocketWorldPosition,
    SocketPredicate shouldPlayOnSocket) {
    // The predicate and the resolver are called unchecked in the loop, so both are tested here
    // along with the grid.
    if (!skill.IsDefined() || !grid || !tryGetSocketWorldPosition || !shouldPlayOnSocket || grid->SocketCount() <= 0) co_return;
    int played = 0;
    // All in this frame: the grid is not read after the first wait.
    for (int socket = 0; socket < grid->SocketCount(); ++socket) {
        engine::Vector3 position;
        // The predicate runs first, so positions are resolved for matching sockets only; a socket
        // without a position is skipped and the rest still play.
        if (!shouldPlayOnSocket(grid, socket) || !tryGetSocketWorldPosition(socket, position)) continue;
        if (Hero::Skill::InGameSkillPresentationService::TryPlayMonsterBoardSkillVfx(skill, position)) ++played;
    }
    // Without this exit the battle's presentation would hold for effects that nobody sees. Sockets
    // whose effect failed to start do not count.
    if (played == 0) co_return;
    const float hold = MonsterSoulBoardSkillPresentationSettings::AllOccupiedSocketVfxHoldSeconds;
    float elapsed = 0.0f;
    // One hold covers all sockets, however many played. A hold of 0 or less ends here without
    // waiting a frame.
    while (elapsed < hold) {
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

// Flights run strictly in sequence, so the total time is the sum of the single waits: three
// sockets that each run into a 2 s fallback take about 6 s.
engine::Routine MonsterSoulBoardSkillPresentationService::PlayPlanToSocketRoutine(engine::Vector3 monsterWorldPosition,
                                                                                  Monster::Skill::MonsterSoulBoardSkillPlan plan,
                                                                                  SocketPositionResolver tryGetSocketWorldPosition,
                                                                                  float projectileArrivalFallbackSeconds,
                                                                                  std::string monsterSkillStringId) {
    if (!plan.Succeeded || !plan.UseProjectilePresentation || plan.ImpactSocketCount <= 0) co_return;
    const engine::Template* projectile = nullptr;
    if (!InGameAttackPresentationService::TryGetMonsterSkillProjectileTemplate(monsterSkillStringId, &projectile)) co_return;
    // Takes the smaller of the declared count and the stored entries, so a count of 5 with 3
    // entries reads indices 0 to 2 only.
    const int count = std::min(plan.ImpactSocketCount, static_cast<int>(plan.ImpactSockets.size()));
    for (int i = 0; i < count; ++i) {
        engine::Vector3 socketPosition;
        // An unresolved socket, or a missing resolver, costs no time: the loop moves on without
        // launching or waiting.
        if (!tryGetSocketWorldPosition || !tryGetSocketWorldPosition(plan.ImpactSockets[static_cast<size_t>(i)], socketPosition)) continue;
        engine::Routine flight = PlayToSocketRoutine(projectile, monsterWorldPosition, socketPosition, projectileArrivalFallbackSeconds);
        co_await std::move(flight);
    }
}

engine::Routine MonsterSoulBoardSkillPresentationService::PlayToSocketRoutine(const engine::Template* projectileTemplate,
                                                                              engine::Vector3 startWorldPosition,
                                                                              engine::Vector3 socketWorldPosition, float arrivalFallbackSeconds) {
    if (!projectileTemplate) co_return;
    const ProjectileLaunchOptions options = ProjectileLaunchOptions::WithArrivalHitVfx(
        MonsterSoulBoardSkillPresentationSettings::UseArrivalHitVfx, MonsterSoulBoardSkillPresentationSettings::ArrivalHitVfxTemplateName);
    // Shared with the callback: a projectile may arrive after this routine was stopped.
    auto arrived = std::make_shared<bool>(false);
    AttackPresentation::InGameProjectileView* view = nullptr;
    // When the launch fails no callback will set the flag, and waiting would only run down the
    // whole fallback.
    if (!InGameAttackPresentationService::TryLaunchProjectile(projectileTemplate, startWorldPosition, socketWorldPosition, &view,
                                                              [arrived] { *arrived = true; }, options)) {
        co_return;
    }
    std::function<bool()> hasArrived = [arrived] { return *arrived; };
    engine::Routine wait = WaitUntilArrived(std::move(hasArrived), arrivalFallbackSeconds);
    co_await std::move(wait);
}

// The condition is polled once a frame, before the time limit. With a limit of 0.25 s and frames
// of 0.1 s the checks fall at 0, 0.1, 0.2 and 0.3 s, and the last one ends the wait. Time is game
// time, so the limit does not advance while deltaTime is 0.
engine::Routine MonsterSoulBoardSkillPresentationService::WaitUntilArrived(std::function<bool()> isComplete, float fallbackSeconds) {
    const float maxWait = fallbackSeconds > 0.0f ? fallbackSeconds : DefaultArrivalWaitSeconds;
    float elapsed = 0.0f;
    while (true) {
        // Tested before the first wait, so a projectile that arrived during its launch costs no
        // extra frame.
        if (!isComplete || isComplete()) co_return;
        if (elapsed >= maxWait) co_return;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace Game::InGame::MonsterSkill
