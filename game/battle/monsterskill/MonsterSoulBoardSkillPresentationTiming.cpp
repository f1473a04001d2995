/*
 * Turns a board skill plan into the number of seconds its presentation takes. ResolveKind first
 * picks a single kind from the plan's flags, and ResolveSeconds then prices that kind: one fixed
 * hold when some socket matches, or the sum of the projectile flights. The two socket tests at the
 * end decide which sockets match, and the field layout supplies positions, speed and limits. Plan,
 * grid and layout are only read, and any condition that leaves nothing to show comes out as 0
 * seconds.
 */
#include "game/battle/monsterskill/MonsterSoulBoardSkillPresentationTiming.h"

#include <algorithm>

#include "engine/core/StringUtil.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterSkillData.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardOccupantHelper.h"

namespace Game::InGame::Monster::Skill {

using Battle::MonsterSoulBoardSkillPresentationKind;

namespace {
constexpr float DefaultArrivalWaitSeconds = 3.0f;

// Leaves position untouched on false, so callers must skip the socket. The negative test has to
// stand on its own: -1 would pass the size comparison and turn into a huge index in the cast.
bool TryGetSocketPosition(const Battle::BattleFieldLayout& layout, int socketIndex, engine::Vector3& position) {
    if (socketIndex < 0 || socketIndex >= static_cast<int>(layout.SoulBoardSocketPositions.size())) return false;
    position = layout.SoulBoardSocketPositions[static_cast<size_t>(socketIndex)];
    return true;
}

// Reads the skill's table row by its trimmed id. A missing data manager, a blank id and a missing
// row all count as having no projectile.
bool HasProjectilePath(const MonsterSkillRuntimeDefinition& skill) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || engine::StringUtil::IsNullOrWhiteSpace(skill.SkillStringId)) return false;
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterSkillData>(engine::StringUtil::Trim(skill.SkillStringId));
    return row && !engine::StringUtil::IsNullOrWhiteSpace(row->Proj_PrefabPath);
}
}  // namespace

// The order of the tests is the priority: a plan with both socket flags set resolves to the
// occupied sockets, and either flag wins over projectiles. The caster's view matters to the
// projectile case alone.
MonsterSoulBoardSkillPresentationKind MonsterSoulBoardSkillPresentationTiming::ResolveKind(const MonsterSoulBoardSkillPlan& plan,
                                                                                           bool casterHasView) {
    if (plan.PlaySkillVfxOnOccupiedAbilitySoulSockets) return MonsterSoulBoardSkillPresentationKind::OccupiedAbilitySoulSockets;
    if (plan.PlaySkillVfxOnActiveLinkEndpointSockets) return MonsterSoulBoardSkillPresentationKind::ActiveLinkEndpointSockets;
    if (plan.UseProjectilePresentation && plan.ImpactSocketCount > 0 && casterHasView) {
        return MonsterSoulBoardSkillPresentationKind::ProjectileToSockets;
    }
    return MonsterSoulBoardSkillPresentationKind::None;
}

float MonsterSoulBoardSkillPresentationTiming::ResolveFlightSeconds(engine::Vector3 from, engine::Vector3 to, const Battle::BattleFieldLayout& layout,
                                                                    float projectileArrivalFallbackSeconds) {
    const float maxWait = projectileArrivalFallbackSeconds > 0.0f ? projectileArrivalFallbackSeconds : DefaultArrivalWaitSeconds;
    const float lifetime = layout.ProjectileMaxLifetimeSeconds > 0.0f ? layout.ProjectileMaxLifetimeSeconds : 0.0f;
    // Flight ends at the arrival radius, not at the target itself, and a start inside that radius
    // gives 0. With 10 units to go, radius 0.5 and speed 5 the flight is 9.5 / 5 = 1.9 s.
    const float distance = std::max(0.0f, (to - from).Magnitude() - std::max(layout.ProjectileArrivalDistance, 0.0f));
    // Without a positive speed there is nothing to divide by, so the projectile counts as flying
    // for its whole lifetime.
    const float flight = layout.ProjectileMoveSpeed > 0.0f ? distance / layout.ProjectileMoveSpeed : lifetime;
    // The shortest limit wins: a flight of 4.75 s with lifetime 4 and maximum wait 3 gives 3 s. A
    // lifetime of 0 makes the result 0 whatever the distance.
    return std::min({flight, lifetime, maxWait});
}

float MonsterSoulBoardSkillPresentationTiming::ResolveSeconds(MonsterSoulBoardSkillPresentationKind kind, const MonsterSkillRuntimeDefinition& skill,
                                                              const MonsterSoulBoardSkillPlan& plan, const SoulBoard::SoulBoardGrid* grid,
                                                              engine::Vector3 casterPosition, const Battle::BattleFieldLayout& layout,
                                                              float projectileArrivalFallbackSeconds) {
    switch (kind) {
        case MonsterSoulBoardSkillPresentationKind::OccupiedAbilitySoulSockets:
        case MonsterSoulBoardSkillPresentationKind::ActiveLinkEndpointSockets: {
            const float hold = MonsterSoulBoardSkillPresentationSettings::AllOccupiedSocketVfxHoldSeconds;
            // The negated comparison also turns away a NaN hold, which a plain "<= 0" test would
            // let through.
            if (!skill.IsDefined() || engine::StringUtil::IsNullOrWhiteSpace(skill.TemplatePath) || !grid || !(hold > 0.0f)) return 0.0f;
            // Both tests share one signature, so a single loop serves the two socket kinds.
            const auto matches = kind == MonsterSoulBoardSkillPresentationKind::OccupiedAbilitySoulSockets ? &ShouldPlayVfxOnOccupiedAbilitySoulSocket
                                                                                                           : &ShouldPlayVfxOnActiveLinkEndpointSocket;
            for (int socket = 0; socket < grid->SocketCount(); ++socket) {
                engine::Vector3 position;
                // One matching socket with a position is enough, because the hold covers all
                // sockets together: three matches still take one hold, not three. A match without
                // a position does not end the search.
                if (matches(grid, socket) && TryGetSocketPosition(layout, socket, position)) return hold;
            }
            return 0.0f;
        }
        case MonsterSoulBoardSkillPresentationKind::ProjectileToSockets: {
            if (!plan.Succeeded || !plan.UseProjectilePresentation || plan.ImpactSocketCount <= 0 || !HasProjectilePath(skill)) return 0.0f;
            float total = 0.0f;
            for (int i = 0; i < plan.ImpactSocketCount; ++i) {
                engine::Vector3 position;
                if (!TryGetSocketPosition(layout, plan.ImpactSockets[static_cast<size_t>(i)], position)) continue;
                // Flights add up because they run one after another, each from the caster: three
                // of 0.5 s make 1.5 s. A socket without a position adds no time.
                total += ResolveFlightSeconds(casterPosition, position, layout, projectileArrivalFallbackSeconds);
            }
            return total;
        }
        case MonsterSoulBoardSkillPresentationKind::None:
            break;
    }
    return 0.0f;
}

bool MonsterSoulBoardSkillPresentationTiming::ShouldPlayVfxOnOccupiedAbilitySoulSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex) {
    if (!grid || !grid->IsSocketOccupied(socketIndex)) return false;
    return SoulBoard::SoulBoardOccupantHelper::IsAbilitySoul(grid->GetOccupantSoulStringId(socketIndex));
}

// Being the end of an active link is not enough; the socket must hold an occupant as well.
bool MonsterSoulBoardSkillPresentationTiming::ShouldPlayVfxOnActiveLinkEndpointSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex) {
    return grid && grid->IsSocketOccupied(socketIndex) && grid->IsSocketEndpointOfAnyActiveLink(socketIndex);
}

}  // namespace Game::InGame::Monster::Skill
