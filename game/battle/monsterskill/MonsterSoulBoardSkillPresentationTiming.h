#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/battle/IBattlePresentationObserver.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"

namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
}
namespace Game::InGame::Battle {
struct BattleFieldLayout;
}

namespace Game::InGame::Monster::Skill {

class MonsterSoulBoardSkillPlan;

// How a monster's board skill is shown over the board.
struct MonsterSoulBoardSkillPresentationSettings {
    static inline bool UseArrivalHitVfx = true;
    static inline std::string ArrivalHitVfxTemplateName;
    static inline float AllOccupiedSocketVfxHoldSeconds = 0.45f;
};

// How long a board skill's presentation lasts, worked out from the skill's own plan: the hold
// of the effect on the matching sockets, or the flights of its projectile from the caster to
// each impact socket one after another. The battle waits this long before the board changes,
// with and without a window, and the window's presentation shows the same plan. Socket
// positions come from the field layout, where the battle layout puts the board's sockets.
class MonsterSoulBoardSkillPresentationTiming {
public:
    // What the plan shows: nothing without a view of the caster for projectiles.
    static Battle::MonsterSoulBoardSkillPresentationKind ResolveKind(const MonsterSoulBoardSkillPlan& plan, bool casterHasView);
    // 0 when nothing can be shown: no effect template, no matching socket, no projectile path,
    // no impact socket with a position.
    static float ResolveSeconds(Battle::MonsterSoulBoardSkillPresentationKind kind, const MonsterSkillRuntimeDefinition& skill,
                                const MonsterSoulBoardSkillPlan& plan, const SoulBoard::SoulBoardGrid* grid, engine::Vector3 casterPosition,
                                const Battle::BattleFieldLayout& layout, float projectileArrivalFallbackSeconds);
    // One projectile's flight at the layout's speed until it is within the arrival distance,
    // ended by its lifetime and by the fallback wait (3 s when 0 or less).
    static float ResolveFlightSeconds(engine::Vector3 from, engine::Vector3 to, const Battle::BattleFieldLayout& layout,
                                      float projectileArrivalFallbackSeconds);
    static bool ShouldPlayVfxOnOccupiedAbilitySoulSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex);
    static bool ShouldPlayVfxOnActiveLinkEndpointSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex);
};

}  // namespace Game::InGame::Monster::Skill
