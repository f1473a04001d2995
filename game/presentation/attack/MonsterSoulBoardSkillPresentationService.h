#pragma once
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/battle/monsterskill/MonsterSkillCastContext.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkillPresentationTiming.h"

namespace engine {
struct Template;
}
namespace Game::InGame::SoulBoard {
class SoulBoardGrid;
}

namespace Game::InGame::MonsterSkill {

// The battle waits as long as these settings make the presentation last.
using MonsterSoulBoardSkillPresentationSettings = Monster::Skill::MonsterSoulBoardSkillPresentationSettings;

// Frame routines that show a monster's board skill on the board's sockets: the skill's effect on
// every matching socket (then a short hold), or projectiles from the monster to the impact
// sockets one after another. Each routine ends at once when nothing could be shown. The grid is
// read only in the frame a routine starts.
class MonsterSoulBoardSkillPresentationService {
public:
    using SocketPositionResolver = Monster::Skill::MonsterSkillCastContext::TryResolveSocketWorldPositionDelegate;
    using SocketPredicate = bool (*)(const SoulBoard::SoulBoardGrid* grid, int socketIndex);

    static engine::Routine PlayPlanToSocketRoutine(engine::Vector3 monsterWorldPosition, Monster::Skill::MonsterSoulBoardSkillPlan plan,
                                                   SocketPositionResolver tryGetSocketWorldPosition, float projectileArrivalFallbackSeconds,
                                                   std::string monsterSkillStringId);
    static engine::Routine PlaySkillVfxOnOccupiedAbilitySoulSocketsRoutine(Monster::Skill::MonsterSkillRuntimeDefinition skill,
                                                                           const SoulBoard::SoulBoardGrid* grid,
                                                                           SocketPositionResolver tryGetSocketWorldPosition);
    static engine::Routine PlaySkillVfxOnActiveLinkEndpointSocketsRoutine(Monster::Skill::MonsterSkillRuntimeDefinition skill,
                                                                          const SoulBoard::SoulBoardGrid* grid,
                                                                          SocketPositionResolver tryGetSocketWorldPosition);

    static engine::Routine PlaySkillVfxOnMatchingOccupiedSocketsRoutine(Monster::Skill::MonsterSkillRuntimeDefinition skill,
                                                                        const SoulBoard::SoulBoardGrid* grid,
                                                                        SocketPositionResolver tryGetSocketWorldPosition,
                                                                        SocketPredicate shouldPlayOnSocket);
    static engine::Routine PlayToSocketRoutine(const engine::Template* projectileTemplate, engine::Vector3 startWorldPosition,
                                               engine::Vector3 socketWorldPosition, float arrivalFallbackSeconds);
    // Ends when the condition is missing or true, or after the fallback (3 s when 0 or less).
    static engine::Routine WaitUntilArrived(std::function<bool()> isComplete, float fallbackSeconds);

    static bool ShouldPlayVfxOnOccupiedAbilitySoulSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex);
    static bool ShouldPlayVfxOnActiveLinkEndpointSocket(const SoulBoard::SoulBoardGrid* grid, int socketIndex);
};

}  // namespace Game::InGame::MonsterSkill
