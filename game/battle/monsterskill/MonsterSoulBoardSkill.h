#pragma once
#include <array>

#include "game/battle/monsterskill/MonsterSkillCastContext.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"

namespace Game::InGame::Monster::Skill {

enum class MonsterSoulBoardLinkOpKind : int { RemoveOutgoing = 0, ReverseOutgoing = 1 };

// What one board skill will do and where its presentation aims (one per battle, reused).
class MonsterSoulBoardSkillPlan {
public:
    static constexpr int MaxLinkOps = 4;

    int ImpactSocketCount = 0;
    std::array<int, MaxLinkOps> ImpactSockets{};
    Catalogs::Monster::Skill::MonsterSkillEffectKind EffectKind = Catalogs::Monster::Skill::MonsterSkillEffectKind::None;
    bool Succeeded = false;
    bool UseProjectilePresentation = true;
    bool PlaySkillVfxOnOccupiedAbilitySoulSockets = false;
    bool PlaySkillVfxOnActiveLinkEndpointSockets = false;
    int LinkOpCount = 0;
    std::array<int, MaxLinkOps> LinkFromSockets{};
    std::array<int, MaxLinkOps> LinkToSockets{};
    std::array<MonsterSoulBoardLinkOpKind, MaxLinkOps> LinkOps{};
    Hero::RuntimeHero* StealLinkHero = nullptr;
    float StealDurationSeconds = 0.0f;
    int ContaminateAbilitySoulSocket = -1;
    float ContaminateDurationSeconds = 0.0f;
    bool SuppressAbilitySoulOutgoingLinks = false;
    float SuppressDurationSeconds = 0.0f;
    float ChainReductionPercent = 0.0f;
    float ChainDurationSeconds = 0.0f;

    void Clear();
    // False for a negative socket or a full list; an already listed socket is accepted unchanged.
    bool TryAddImpactSocket(int socketIndex);
    bool TryAddLinkOp(MonsterSoulBoardLinkOpKind kind, int fromSocket, int toSocket);
};

// Plans a board skill from the board and the battle stream.
class MonsterSoulBoardSkillPlanner {
public:
    static bool RequiresBoardPlan(const MonsterSkillRuntimeDefinition& skill) { return skill.IsDefined() && skill.IsSoulBoardOnly(); }
    static bool TryPlan(const MonsterSkillRuntimeDefinition& skill, const MonsterSkillCastContext* context, Hero::RuntimeHero* primaryHeroTarget,
                        MonsterSoulBoardSkillPlan* plan);
    // StateDurationSeconds when the skill applies a state and it is > 0, else 2 s.
    static float ResolveBoardStateDurationSeconds(const MonsterSkillRuntimeDefinition& skill);
    static Hero::RuntimeHero* PickRandomLivingHero(const MonsterSkillCastContext& context);

private:
    static bool TryPlanStealHeroLink(const MonsterSkillCastContext& context, Hero::RuntimeHero* primaryHero, MonsterSoulBoardSkillPlan& plan,
                                     float durationSeconds);
    static bool TryPlanContaminateAbilitySoul(SoulBoard::SoulBoardGrid* grid, engine::Random* random, MonsterSoulBoardSkillPlan& plan,
                                              float durationSeconds);
    static bool TryPlanDestroyRandomOutgoingLink(SoulBoard::SoulBoardGrid* grid, engine::Random* random, MonsterSoulBoardSkillPlan& plan);
};

// Applies a planned board skill to the board through the board's own operations, then has the
// party rebuilt from the changed board.
class MonsterSoulBoardSkillApplier {
public:
    static void ApplyPlan(const MonsterSkillRuntimeDefinition& skill, const MonsterSoulBoardSkillPlan* plan, MonsterSkillCastContext* context,
                          Hero::RuntimeHero* primaryHeroTarget);

private:
    static bool ApplyStealOutgoingLink(MonsterSkillCastContext& context, Hero::RuntimeHero* hero, float durationSeconds);
    static void ApplyChainWeakenFromPlan(MonsterSkillCastContext& context, const MonsterSoulBoardSkillPlan& plan);
    static void NotifyBattleGridMutation(MonsterSkillCastContext& context, SoulBoard::SoulBoardGrid* grid);
};

}  // namespace Game::InGame::Monster::Skill
