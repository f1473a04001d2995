/*
 * Copies a monster's run-time values into plain fields and writes its combat pattern out as
 * readable text. Refresh takes the identity, health and stats from the live monster, then rebuilds
 * the pattern from the monster's id alone, through the combat setup factory and the monster table.
 * The pattern therefore shows the configured rules, not the progress of cooldowns or the current
 * target. Clear returns the fields to their unbound state. The helpers above the methods turn enum
 * values into text and join the lines.
 */
#include "game/battle/debug/InGameMonsterRuntimeDebugView.h"

#include "engine/core/Format.h"
#include "engine/core/StringUtil.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/monsterskill/MonsterSkillFactories.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"

namespace Game::InGame::Monster {

namespace {

using Catalogs::Monster::MonsterDefaultBehaviorKind;
using Catalogs::Monster::Skill::MonsterSkillEffectKind;
using Catalogs::Monster::Skill::MonsterSkillTarget;

// None and any value outside the listed cases both end at the final return. The switch has no
// default label, so a compiler that warns about unhandled enumerators can point out a newly added
// one.
const char* TargetName(MonsterSkillTarget target) {
    switch (target) {
        case MonsterSkillTarget::AllHero: return "AllHero";
        case MonsterSkillTarget::SingleHero: return "SingleHero";
        case MonsterSkillTarget::TargetSelf: return "TargetSelf";
        case MonsterSkillTarget::Ui: return "Ui";
        case MonsterSkillTarget::None: break;
    }
    return "None";
}

// A new effect kind needs a case here, otherwise the summary shows it as "effect=None", because
// the caller hides only the real None.
const char* EffectKindName(MonsterSkillEffectKind kind) {
    switch (kind) {
        case MonsterSkillEffectKind::AttackPercentAoEDamage: return "AttackPercentAoEDamage";
        case MonsterSkillEffectKind::StealRandomHeroOutgoingLink: return "StealRandomHeroOutgoingLink";
        case MonsterSkillEffectKind::ReduceChainTransferRate: return "ReduceChainTransferRate";
        case MonsterSkillEffectKind::DisableRandomAbilitySoulSocket: return "DisableRandomAbilitySoulSocket";
        case MonsterSkillEffectKind::ReverseRandomLink: return "ReverseRandomLink";
        case MonsterSkillEffectKind::RandomHeroAttackDown: return "RandomHeroAttackDown";
        case MonsterSkillEffectKind::SuspendRandomHeroUniqueBuff: return "SuspendRandomHeroUniqueBuff";
        case MonsterSkillEffectKind::IncreaseAllHeroCooldowns: return "IncreaseAllHeroCooldowns";
        case MonsterSkillEffectKind::SelfDamageReduction: return "SelfDamageReduction";
        case MonsterSkillEffectKind::DisableAllSoulOutgoingLinks: return "DisableAllSoulOutgoingLinks";
        case MonsterSkillEffectKind::SilenceRandomHeroSkill: return "SilenceRandomHeroSkill";
        case MonsterSkillEffectKind::MaxIncreaseAllHeroSkillCooldowns: return "MaxIncreaseAllHeroSkillCooldowns";
        case MonsterSkillEffectKind::MarkHighestHpHero: return "MarkHighestHpHero";
        case MonsterSkillEffectKind::ReflectReceivedDamage: return "ReflectReceivedDamage";
        case MonsterSkillEffectKind::DestroyRandomOutgoingLink: return "DestroyRandomOutgoingLink";
        case MonsterSkillEffectKind::SelfAttackStackOnCast: return "SelfAttackStackOnCast";
        case MonsterSkillEffectKind::None: break;
    }
    return "None";
}

// This text serves twice: as the role of a monster without a skill pattern and as the start of its
// summary line.
const char* BehaviorKindName(MonsterDefaultBehaviorKind kind) {
    switch (kind) {
        case MonsterDefaultBehaviorKind::StandardRandomAttack: return "StandardRandomAttack";
        case MonsterDefaultBehaviorKind::LowestHealthHeroAttack: return "LowestHealthHeroAttack";
        case MonsterDefaultBehaviorKind::HeavyRandomAttack: return "HeavyRandomAttack";
        case MonsterDefaultBehaviorKind::DoubleStrikeSameTarget: return "DoubleStrikeSameTarget";
        case MonsterDefaultBehaviorKind::BerserkThreshold: return "BerserkThreshold";
        case MonsterDefaultBehaviorKind::DestroyRandomLink: return "DestroyRandomLink";
        case MonsterDefaultBehaviorKind::DrainLifeAttack: return "DrainLifeAttack";
        case MonsterDefaultBehaviorKind::EscapeAfterSeconds: return "EscapeAfterSeconds";
        case MonsterDefaultBehaviorKind::SplitOnDeathOnly: return "SplitOnDeathOnly";
        case MonsterDefaultBehaviorKind::TrainingDummy: return "TrainingDummy";
        case MonsterDefaultBehaviorKind::None: break;
    }
    return "None";
}

// The line break goes in only when text already holds something, so callers may append in any
// combination without a leading or trailing blank line.
void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

// The coin reward is read from the monster table, not from the combat setup. A missing data
// manager or a missing row gives 0, which the summary treats as nothing to show. The id is trimmed
// first, so surrounding blanks do not spoil the lookup.
int KillCoinOf(std::string_view monsterStringId) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return 0;
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterData>(engine::StringUtil::Trim(monsterStringId));
    return row ? row->KillCoin : 0;
}

}  // namespace

void InGameMonsterRuntimeDebugView::Refresh(const RuntimeMonster* monster) {
    if (!monster) {
        Clear();
        return;
    }
    _hasBinding = true;
    _monsterStringId = monster->MonsterStringId();
    _battleSlotIndex = monster->BattleSlotIndex();
    _currentHp = monster->CurrentHp();
    ApplyBaseStats(monster->BaseStats());
    ApplyFinalStats(monster->FinalStats());
    // The argument is a view into the member set above. That holds because ApplyPatternSummary
    // rewrites the role, boss flag and summary but never the id itself.
    ApplyPatternSummary(_monsterStringId);
}

void InGameMonsterRuntimeDebugView::Clear() {
    _hasBinding = false;
    _monsterStringId.clear();
    _battleSlotIndex = -1;
    _currentHp = 0.0f;
    // Base and final stats both return to the shared default record, so a cleared view shows no
    // difference between them.
    ApplyBaseStats(MonsterCombatStats::Default());
    ApplyFinalStats(MonsterCombatStats::Default());
    _isBoss = false;
    _roleType.clear();
    _patternSummary.clear();
}

void InGameMonsterRuntimeDebugView::ApplyBaseStats(const MonsterCombatStats& s) {
    _baseMaxHp = s.MaxHp;
    _baseAttack = s.Attack;
    _baseAttackCooldown = s.AttackCooldown;
    _baseDamageReductionRatio = s.DamageReductionRatio;
}

void InGameMonsterRuntimeDebugView::ApplyFinalStats(const MonsterCombatStats& s) {
    _finalMaxHp = s.MaxHp;
    _finalAttack = s.Attack;
    _finalAttackCooldown = s.AttackCooldown;
    _finalDamageReductionRatio = s.DamageReductionRatio;
}

void InGameMonsterRuntimeDebugView::ApplyPatternSummary(std::string_view monsterStringId) {
    // The old results go before the lookup, so an early return cannot leave the previous monster's
    // pattern on display.
    _isBoss = false;
    _roleType.clear();
    _patternSummary.clear();
    Skill::MonsterCombatSetupFactory::MonsterCombatSetup setup;
    if (!Skill::MonsterCombatSetupFactory::TryCreate(monsterStringId, setup)) return;
    const auto& meta = setup.CombatMeta;
    _isBoss = meta.IsBoss;
    // A reference to the member, so each appended line lands directly in the visible summary.
    std::string& text = _patternSummary;
    // The two branches exclude each other: a monster with a skill pattern lists its skills and its
    // default behaviour is not shown, even if the setup carries one.
    if (setup.UsesSkillPattern) {
        _roleType = "Skill";
        // Slots count from 1 and the last one is included. Empty slots are skipped without
        // renumbering: with slots 1 and 3 filled, the lines start with Skill1 and Skill3.
        for (int slot = 1; slot <= Skill::MonsterSkillCooldownTracker::SkillSlotCount; ++slot) {
            const Skill::MonsterSkillRuntimeDefinition* skill = setup.SkillLoadout.SkillAt(slot);
            if (!skill) continue;
            std::string line = engine::Format("Skill{0}: {1} target={2}", slot, skill->SkillStringId, TargetName(skill->Target));
            // Optional parts appear only when they carry something. Skill A in slot 2 with target
            // SingleHero, no effect, value 0.3 and cooldown 8 reads "Skill2: A target=SingleHero
            // value=0.3 cooldown=8s".
            if (skill->Effect.EffectKind != MonsterSkillEffectKind::None) line += std::string(" effect=") + EffectKindName(skill->Effect.EffectKind);
            if (skill->Value > 0.0f) line += engine::Format(" value={0:0.###}", skill->Value);
            if (skill->SkillCooldownSeconds > 0.0f) line += engine::Format(" cooldown={0:0.###}s", skill->SkillCooldownSeconds);
            AppendLine(text, line);
        }
    } else {
        const auto& behavior = setup.DefaultBehavior;
        _roleType = BehaviorKindName(behavior.Kind);
        std::string line = std::string("Default: ") + _roleType;
        // Both 0 and 1 are left out, so a scale in the text always differs from these two; 1.5
        // gives " scale=1.5".
        if (behavior.DamageScale != 0.0f && behavior.DamageScale != 1.0f) line += engine::Format(" scale={0:0.###}", behavior.DamageScale);
        // One strike is the plain case, so the count shows from 2 upwards.
        if (behavior.RepeatCount > 1) line += engine::Format(" repeat={0}", behavior.RepeatCount);
        // These values are tested against zero rather than for being positive, so a negative one
        // is shown as well.
        if (behavior.PrimaryValue != 0.0f) line += engine::Format(" primary={0:0.###}", behavior.PrimaryValue);
        if (behavior.SecondaryValue != 0.0f) line += engine::Format(" secondary={0:0.###}", behavior.SecondaryValue);
        if (behavior.ThresholdRatio01 != 0.0f) line += engine::Format(" threshold={0:0.###}", behavior.ThresholdRatio01);
        AppendLine(text, line);
    }
    // From here on the rules apply to both branches, and each adds its own line only when it is
    // set, so a plain monster keeps a short summary.
    if (meta.PassiveDamageReductionRatio > 0.0f) AppendLine(text, engine::Format("PassiveDamageReduction: {0:0.###}", meta.PassiveDamageReductionRatio));
    if (const int coins = KillCoinOf(monsterStringId); coins > 0) AppendLine(text, engine::Format("KillCoin: {0}", coins));
    if (meta.AbilitySoulRewardMultiplier > 0) AppendLine(text, engine::Format("AbilitySoulRewardMultiplier: {0}", meta.AbilitySoulRewardMultiplier));
    // Unlike the multiplier above, a negative bonus is shown too; only 0 counts as no change.
    if (meta.AugmentRewardTierBonus != 0) AppendLine(text, engine::Format("AugmentTierBonus: {0}", meta.AugmentRewardTierBonus));
    if (meta.SummonOnDeath.IsDefined()) {
        AppendLine(text, engine::Format("SummonOnDeath: {0} x{1}", meta.SummonOnDeath.MonsterStringId, meta.SummonOnDeath.SpawnCount));
    }
    if (meta.InitialEscapeSeconds > 0.0f) AppendLine(text, engine::Format("EscapeSeconds: {0:0.###}", meta.InitialEscapeSeconds));
}

}  // namespace Game::InGame::Monster
