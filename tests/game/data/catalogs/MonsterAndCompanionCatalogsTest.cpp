/*
 * Checks the fixed monster and companion tables by looking up known ids and comparing the returned
 * records with literal expected values. Ids go in as text and results come back through an out
 * parameter beside a bool, so the tests look at both, including what a failed lookup leaves
 * behind. Summon data ties the two groups together: the combat meta of Mon_17 and the companion
 * Mon_17_Summon must agree on a spawn count of 2. Further tests cover word matching for rarity and
 * stage, stats derived from a summoner, attack sounds and spawn angles.
 */
#include <gtest/gtest.h>

#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorCatalog.h"
#include "game/data/catalogs/monster/MonsterRarityCatalog.h"
#include "game/data/catalogs/monster/MonsterStageCatalog.h"

using namespace Game::Catalogs::Monster;
using namespace Game::Catalogs::Battle;

namespace {

// Separates "the lookup worked" from "the monster has an entry". Mon_01 and Boss_06 have no
// special data, yet the lookup still returns true and hands back a record with IsDefined false, so
// callers must test IsDefined and not only the return value.
TEST(MonsterCombatMetaCatalogTest, EntriesAndUndefinedMonsters) {
    const struct {
        const char* id;
        bool defined, boss, dummy;
        float reduction;
        int soulMultiplier, tierBonus;
        float escape;
        // Also drives the IsDefined check on the summon record: 2 for Mon_17 means defined, 0 for
        // the other rows means there is nothing to spawn.
        int summons;
    } cases[] = {
        {"Mon_15", true, false, false, 0, 0, 0, 15, 0},
        {"Mon_16", true, false, false, 0, 2, 0, 0, 0},
        {" mon-17 ", true, false, false, 0, 0, 0, 0, 2},
        {"MON_18", true, false, false, 0.3f, 0, 1, 0, 0},
        {"Boss_01", true, true, false, 0, 0, 0, 0, 0},
        {"boss 02", true, true, false, 0, 0, 0, 0, 0},
        {"Boss_03", true, true, false, 0, 0, 0, 0, 0},
        {"Mon_Dummy", true, false, true, 0, 0, 0, 0, 0},
        {"Mon_01", false, false, false, 0, 0, 0, 0, 0},
        {"Boss_04", true, true, false, 0, 0, 0, 0, 0},  // the stage 4 and 5 bosses of the shipped tables
        {"Boss_05", true, true, false, 0, 0, 0, 0, 0},
        {"Boss_06", false, false, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MonsterCombatMeta meta;
        // The rows " mon-17 ", "MON_18" and "boss 02" pass here because the lookup ignores case,
        // outer blanks and the choice of separator.
        ASSERT_TRUE(MonsterCombatMetaCatalog::TryGetDefinition(c.id, meta)) << c.id;
        EXPECT_EQ(meta.IsDefined, c.defined) << c.id;
        EXPECT_EQ(meta.IsBoss, c.boss) << c.id;
        EXPECT_EQ(meta.IsTrainingDummy, c.dummy) << c.id;
        // Exact float comparison works because the catalog hands back a stored constant: 0.3f must
        // equal the same literal, with no arithmetic in between.
        EXPECT_EQ(meta.PassiveDamageReductionRatio, c.reduction) << c.id;
        EXPECT_EQ(meta.AbilitySoulRewardMultiplier, c.soulMultiplier) << c.id;
        EXPECT_EQ(meta.AugmentRewardTierBonus, c.tierBonus) << c.id;
        EXPECT_EQ(meta.InitialEscapeSeconds, c.escape) << c.id;
        EXPECT_EQ(meta.SummonOnDeath.SpawnCount, c.summons) << c.id;
        EXPECT_EQ(meta.SummonOnDeath.IsDefined(), c.summons > 0) << c.id;
    }
    MonsterCombatMeta meta;
    // Set to true beforehand so that the failed lookup is seen to reset the record. An empty id is
    // the one input here that returns false.
    meta.IsBoss = true;
    EXPECT_FALSE(MonsterCombatMetaCatalog::TryGetDefinition("", meta));
    EXPECT_FALSE(meta.IsBoss);
    EXPECT_FALSE(meta.IsDefined);
}

// The summon carries its own id and stats, so it can be spawned without a second lookup under
// Mon_17.
TEST(MonsterCombatMetaCatalogTest, SplittingMonsterLeavesTwoCompanions) {
    MonsterCombatMeta meta;
    ASSERT_TRUE(MonsterCombatMetaCatalog::TryGetDefinition("Mon_17", meta));
    EXPECT_EQ(meta.SummonOnDeath.MonsterStringId, "Mon_17_Summon");
    EXPECT_EQ(meta.SummonOnDeath.MaxHp, 35.0f);
    EXPECT_EQ(meta.SummonOnDeath.Attack, 5.0f);
    EXPECT_EQ(meta.SummonOnDeath.AttackCooldown, 3.0f);
    EXPECT_EQ(meta.SummonOnDeath.SpawnCount, 2);
}

// Negative amounts are raised to zero when a record is built, with one exception: the augment tier
// bonus keeps its sign, so -1 stays -1 while a reduction of -0.5 becomes 0 and an escape time of
// -3 becomes 0.
TEST(MonsterCombatMetaCatalogTest, MetaAndSummonsClampNegatives) {
    const MonsterCombatMeta meta = MonsterCombatMetaCatalog::Meta(false, -0.5f, -2, -1, -3.0f, false, {}, true);
    EXPECT_EQ(meta.PassiveDamageReductionRatio, 0.0f);
    EXPECT_EQ(meta.AbilitySoulRewardMultiplier, 0);
    EXPECT_EQ(meta.InitialEscapeSeconds, 0.0f);
    EXPECT_EQ(meta.AugmentRewardTierBonus, -1);  // not clamped
    EXPECT_EQ(MonsterSummonDefinition("a", 1, 1, 1, -4).SpawnCount, 0);

    // A known companion id keeps its name even when the requested count of -1 is clamped to 0, so
    // a filled id alone does not mean that something will spawn.
    const MonsterSummonDefinition fromCompanion = MonsterCombatMetaCatalog::SummonFromCompanion("Hero_08_Summon", -1);
    EXPECT_EQ(fromCompanion.MonsterStringId, "Hero_08_Summon");
    EXPECT_EQ(fromCompanion.SpawnCount, 0);
    // For an id that is no companion the requested count is dropped too: asking for 3 of Mon_99
    // gives an empty id and a count of 0.
    EXPECT_TRUE(MonsterCombatMetaCatalog::SummonFromCompanion("Mon_99", 3).MonsterStringId.empty());
    EXPECT_EQ(MonsterCombatMetaCatalog::SummonFromCompanion("Mon_99", 3).SpawnCount, 0);

    MonsterSummonDefinition summon;
    // Only the id of a monster's summon is accepted. The hero's companion is refused although it
    // exists as a companion, and so is Mon_17, which is the parent and not the summon.
    EXPECT_FALSE(MonsterCombatMetaCatalog::TryGetSummonDefinition("Hero_08_Summon", summon));
    EXPECT_FALSE(MonsterCombatMetaCatalog::TryGetSummonDefinition("", summon));
    EXPECT_FALSE(MonsterCombatMetaCatalog::TryGetSummonDefinition("Mon_17", summon));
    EXPECT_FALSE(summon.IsDefined());
    ASSERT_TRUE(MonsterCombatMetaCatalog::TryGetSummonDefinition(" Mon_17_Summon ", summon));
    EXPECT_EQ(summon.MonsterStringId, "Mon_17_Summon");
    EXPECT_EQ(summon.SpawnCount, 2);
}

// Unlike the combat meta lookup, this one returns false for a monster without an entry. Mon_18
// shows the difference: it has combat meta but no default behavior.
TEST(MonsterDefaultBehaviorCatalogTest, EntriesAndMisses) {
    using K = MonsterDefaultBehaviorKind;
    const struct {
        const char* id;
        K kind;
        float scale;
        int repeat;
        // The meaning of the primary value depends on the kind: for Mon_15 it is 15, the same
        // number as its escape seconds in the combat meta.
        float primary, threshold;
    } cases[] = {
        {"Mon_01", K::LowestHealthHeroAttack, 1, 1, 0, 0},  {"Mon_03", K::HeavyRandomAttack, 1.5f, 1, 0, 0},
        {"Mon_04", K::DoubleStrikeSameTarget, 0.7f, 2, 0, 0}, {"Mon_05", K::BerserkThreshold, 1, 1, 50, 0.5f},
        {"Mon_13", K::DrainLifeAttack, 1, 1, 10, 0},        {"Mon_15", K::EscapeAfterSeconds, 1, 1, 15, 0},
        {"Mon_16", K::StandardRandomAttack, 1, 1, 0, 0},     {"mon 17", K::StandardRandomAttack, 1, 1, 0, 0},
        {"Mon_Dummy", K::TrainingDummy, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        MonsterDefaultBehaviorDefinition d;
        ASSERT_TRUE(MonsterDefaultBehaviorCatalog::TryGetDefinition(c.id, d)) << c.id;
        EXPECT_TRUE(d.IsDefined());
        EXPECT_EQ(d.Kind, c.kind) << c.id;
        EXPECT_EQ(d.DamageScale, c.scale) << c.id;
        EXPECT_EQ(d.RepeatCount, c.repeat) << c.id;
        EXPECT_EQ(d.PrimaryValue, c.primary) << c.id;
        EXPECT_EQ(d.SecondaryValue, 0.0f) << c.id;
        EXPECT_EQ(d.ThresholdRatio01, c.threshold) << c.id;
    }
    for (const char* id : {"Mon_02", "Boss_01", "", "Mon_18"}) {
        // Built afresh with non-zero values for each id, so that every miss has something to
        // clear.
        MonsterDefaultBehaviorDefinition d(MonsterDefaultBehaviorKind::HeavyRandomAttack, 2, 3, 1, 1, 1);
        EXPECT_FALSE(MonsterDefaultBehaviorCatalog::TryGetDefinition(id, d)) << id;
        EXPECT_FALSE(d.IsDefined());
        EXPECT_EQ(d.DamageScale, 0.0f);
        // A cleared record has a repeat count of 0, whereas the constructor turns 0 into 1. Code
        // that multiplies by these fields after a miss gets zero, not a plain attack.
        EXPECT_EQ(d.RepeatCount, 0);
    }
    // Unusable arguments become neutral ones: a scale of -1 turns into 1 and a repeat count of 0
    // into 1, so a defined behavior still strikes once at full damage.
    const MonsterDefaultBehaviorDefinition defaults(MonsterDefaultBehaviorKind::HeavyRandomAttack, -1, 0, 0, 0, 0);
    EXPECT_EQ(defaults.DamageScale, 1.0f);
    EXPECT_EQ(defaults.RepeatCount, 1);
}

// Both helpers trim and ignore case but compare the whole word, so "Normals" is not "Normal".
TEST(MonsterRarityAndStageCatalogTest, WordsCompareTrimmedIgnoringCase) {
    EXPECT_TRUE(MonsterRarityCatalog::IsElite(" elite "));
    EXPECT_TRUE(MonsterRarityCatalog::IsNormal("NORMAL"));
    EXPECT_TRUE(MonsterRarityCatalog::IsBossRarity("boss"));
    EXPECT_FALSE(MonsterRarityCatalog::IsBoss(""));
    EXPECT_FALSE(MonsterRarityCatalog::IsNormal("Normals"));
    // Two blank words do not match each other, which keeps a monster with no rarity from passing
    // as equal to an empty filter.
    EXPECT_FALSE(MonsterRarityCatalog::Matches("  ", ""));

    EXPECT_TRUE(MonsterStageCatalog::IsEligibleForRunStage("stage_01", "Stage_01"));
    EXPECT_TRUE(MonsterStageCatalog::IsEligibleForRunStage(" Stage_02", "STAGE_02 "));
    EXPECT_FALSE(MonsterStageCatalog::IsEligibleForRunStage("Stage_01", " "));
    EXPECT_FALSE(MonsterStageCatalog::IsEligibleForRunStage("", "Stage_01"));
    // Separators count here, so "Stage-01" differs from "Stage_01", although the combat meta
    // lookup treats such spellings as equal.
    EXPECT_FALSE(MonsterStageCatalog::IsEligibleForRunStage("Stage-01", "Stage_01"));
}

// The two companions differ in how they fill up: the hero's arrives one per trigger with at most 3
// alive, while the split brings 2 at once with a limit of 2.
TEST(BattleCompanionCatalogTest, TheTwoCompanions) {
    BattleCompanionDefinition d;
    ASSERT_TRUE(BattleCompanionRuntimeCatalog::TryGetHero08SummonDefinition(d));
    EXPECT_EQ(d.RuntimeStringId, "Hero_08_Summon");
    EXPECT_EQ(d.TemplateStringId, "Hero_08_Summon");
    EXPECT_EQ(d.Role, BattleCompanionRole::HeroAlly);
    EXPECT_EQ(d.MaxHp, 35.0f);
    EXPECT_EQ(d.Attack, 5.0f);
    EXPECT_EQ(d.AttackCooldown, 3.0f);
    EXPECT_EQ(d.SpawnCountPerTrigger, 1);
    EXPECT_EQ(d.MaxAliveCount, 3);

    ASSERT_TRUE(BattleCompanionRuntimeCatalog::TryGetMon17SplitDefinition(d));
    EXPECT_EQ(d.RuntimeStringId, "Mon_17_Summon");
    EXPECT_EQ(d.Role, BattleCompanionRole::MonsterEnemy);
    EXPECT_EQ(d.SpawnCountPerTrigger, 2);
    EXPECT_EQ(d.MaxAliveCount, 2);

    // Outer blanks are dropped but case must match, so "mon_17_summon" fails below. This also
    // leaves the record filled, which lets the first miss show that it gets cleared.
    ASSERT_TRUE(BattleCompanionRuntimeCatalog::TryGetDefinition(" Mon_17_Summon ", d));
    for (const char* id : {"mon_17_summon", "", "Hero_08"}) {
        EXPECT_FALSE(BattleCompanionRuntimeCatalog::TryGetDefinition(id, d)) << id;
        EXPECT_TRUE(d.RuntimeStringId.empty());
        EXPECT_EQ(d.MaxHp, 0.0f);
        EXPECT_EQ(d.SpawnCountPerTrigger, 0);
    }
    EXPECT_EQ(BattleCompanionDefinition("a", "a", BattleCompanionRole::HeroAlly, 1, 1, 1, -1, -2).MaxAliveCount, 0);
}

// The share taken depends on the role. A hero's ally gets a fifth of the health and a tenth of the
// attack (200 and 40 give 40 and 4); a monster's companion gets half of both (100 and 20). Zero or
// negative inputs fall back to the fixed 35 and 5.
TEST(BattleCompanionCatalogTest, StatsFromTheSummoner) {
    const struct {
        float summonerHp, summonerAttack;
        BattleCompanionRole role;
        float hp, attack;
    } cases[] = {
        {200, 40, BattleCompanionRole::HeroAlly, 40, 4},
        {200, 40, BattleCompanionRole::MonsterEnemy, 100, 20},
        {0, 0, BattleCompanionRole::HeroAlly, 35, 5},
        {-10, -1, BattleCompanionRole::MonsterEnemy, 35, 5},
        {3, 1, BattleCompanionRole::HeroAlly, 1, 0.1f},          // 0.6 health raised to 1
    };
    for (const auto& c : cases) {
        // Starting at -1, which no row expects, proves that both outputs are written.
        float hp = -1.0f;
        float attack = -1.0f;
        BattleCompanionRuntimeCatalog::ResolveCombatStatsFromSummoner(c.summonerHp, c.summonerAttack, c.role, hp,
                                                                       attack);
        // The results come from multiplication, so a tolerant comparison is needed, for example
        // for 1 * 0.1. Only health has a floor of 1; an attack of 0.1 stays as it is.
        EXPECT_FLOAT_EQ(hp, c.hp);
        EXPECT_FLOAT_EQ(attack, c.attack);
    }
}

TEST(BattleCompanionCatalogTest, AttackSoundsAndOrbitOrder) {
    std::string sfx = "unset";
    ASSERT_TRUE(BattleCompanionRuntimeCatalog::TryGetCompanionAttackSfxId("Mon_17_Summon", sfx));
    EXPECT_EQ(sfx, "ATK_Monster_Melee");
    ASSERT_TRUE(BattleCompanionRuntimeCatalog::TryGetCompanionAttackSfxId("Hero_08_Summon", sfx));
    EXPECT_EQ(sfx, "ATK_Hero_Melee");
    // The parent monster's id has no companion sound, and the sound left over from the previous
    // call must be emptied.
    EXPECT_FALSE(BattleCompanionRuntimeCatalog::TryGetCompanionAttackSfxId("Mon_17", sfx));
    EXPECT_EQ(sfx, "");

    // The four angles repeat, so index 4 gives 135 again. Index -1 wraps back to the last angle,
    // 315, instead of reading before the start.
    const float expected[] = {135, 225, 45, 315, 135, 225};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BattleCompanionRuntimeCatalog::GetSpawnOrbitDegrees(i), expected[i]) << i;
    EXPECT_EQ(BattleCompanionRuntimeCatalog::GetSpawnOrbitDegrees(-1), 315.0f);
}

}  // namespace
