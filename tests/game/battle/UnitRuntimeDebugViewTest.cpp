/*
 * Checks the debug views that mirror a bound hero or monster into plain fields and summary texts.
 * A view is a component on the GameObject that the bridge was given through SetOwnerObject; the
 * bridge finds it there, fills it on Bind and RefreshView and empties it on ResetBinding. The
 * monster view also shows role, skills and kill coins, which it has to look up by id, since the
 * tests give the monster only an id, a slot and stats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/debug/InGameHeroRuntimeDebugView.h"
#include "game/battle/debug/InGameMonsterRuntimeDebugView.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame;

namespace {

// Sets base and final attack apart, 30 and 36, and keeps current hp at 150 below the maximum of
// 200, so a view that mixes up two of these fields is caught.
Hero::RuntimeHero HeroWithEffects() {
    Hero::RuntimeHero hero;
    hero.ConfigureIdentity("Hero_02", 1, 5);
    Hero::HeroCombatStats base;
    base.MaxHp = 200.0f;
    base.Attack = 30.0f;
    base.AttackCooldown = 1.5f;
    base.CritChance = 0.1f;
    base.CritDamageMultiplier = 1.5f;
    // Starts as a copy, so fields not changed below, such as MaxHp, are equal in both sets. The
    // word final is reserved only in certain places in C++ and is a valid variable name here.
    Hero::HeroCombatStats final = base;
    final.Attack = 36.0f;
    final.DamageReductionRatio = 0.2f;
    final.HealingReceivedMultiplier = 1.25f;
    final.SkillCooldownReductionSeconds = 0.5f;
    std::vector<Hero::RuntimeHeroAppliedEffect> effects(2);
    effects[0] = {"AtkUp", "Soul_A", Game::Core::EffectChannel::StatBuff, 4, 1, 0.8f};
    // 0.6666 is there to show rounding: the summary prints it as x0.667, while 0.8 above prints as
    // x0.8 without trailing zeros.
    effects[1] = {"Bleed", "Soul_B", Game::Core::EffectChannel::SpecialEffect, 7, 2, 0.6666f};
    hero.ApplyCombatData(base, final, &effects);
    hero.SetCurrentHp(150.0f);
    return hero;
}

}  // namespace

using UnitRuntimeDebugViewTest = BattleAssetsTest;

TEST_F(UnitRuntimeDebugViewTest, HeroViewFollowsTheBridgeAndIsFoundWhenAddedAfterTheBridge) {
    engine::GameObject* unit = engine::GameObject::Create("HeroUnit");
    Hero::InGameHeroRuntimeBridge bridge;
    bridge.SetOwnerObject(unit);
    Hero::RuntimeHero hero = HeroWithEffects();
    bridge.Bind(&hero, nullptr);  // no view yet: nothing to refresh

    // A developer tool adds the view later; the next binding finds it.
    auto* view = unit->AddComponent<Hero::InGameHeroRuntimeDebugView>();
    // Binding the same hero again has to search the object again; a bridge that remembered the
    // earlier miss would leave the view unbound.
    bridge.Bind(&hero, nullptr);
    ASSERT_TRUE(view->HasBinding());
    EXPECT_EQ(view->_heroStringId, "Hero_02");
    EXPECT_EQ(view->_partySlotIndex, 1);
    EXPECT_EQ(view->_soulLevel, 5);
    // No socket was given to this hero, and -1 stands for none because 0 could be a real index.
    EXPECT_EQ(view->_occupiedSocketIndex, -1);
    EXPECT_FLOAT_EQ(view->_currentHp, 150.0f);
    EXPECT_FLOAT_EQ(view->_baseAttack, 30.0f);
    EXPECT_FLOAT_EQ(view->_finalAttack, 36.0f);
    EXPECT_FLOAT_EQ(view->_baseCritDamageMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(view->_finalDamageReductionRatio, 0.2f);
    EXPECT_FLOAT_EQ(view->_finalHealingReceivedMultiplier, 1.25f);
    EXPECT_FLOAT_EQ(view->_finalSkillCooldownReductionSeconds, 0.5f);
    EXPECT_EQ(view->_appliedEffectCount, 2);
    // One line per effect in list order, with a line break between them and none at the end.
    EXPECT_EQ(view->_appliedEffectsSummary,
              "AtkUp src=Soul_A ch=StatBuff socket=4 step=1 x0.8\nBleed src=Soul_B ch=SpecialEffect socket=7 step=2 x0.667");

    hero.SetCurrentHp(40.0f);
    bridge.RefreshView();
    EXPECT_FLOAT_EQ(view->_currentHp, 40.0f);

    // Clearing returns each field to its neutral value: -1 for indices, 1 for multipliers, 0 for
    // amounts and empty texts.
    bridge.ResetBinding();
    EXPECT_FALSE(view->HasBinding());
    EXPECT_EQ(view->_heroStringId, "");
    EXPECT_EQ(view->_partySlotIndex, -1);
    EXPECT_EQ(view->_occupiedSocketIndex, -1);
    EXPECT_EQ(view->_soulLevel, 0);
    EXPECT_FLOAT_EQ(view->_finalAttack, 0.0f);
    EXPECT_FLOAT_EQ(view->_baseCritDamageMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(view->_finalHealingReceivedMultiplier, 1.0f);
    EXPECT_EQ(view->_appliedEffectCount, 0);
    EXPECT_EQ(view->_appliedEffectsSummary, "");

    // A destroyed view is simply gone for the bridge.
    bridge.Bind(&hero, nullptr);
    engine::Destroy(view);
    // Steps a frame so the engine can finish the destroy. The two bridge calls after it have no
    // expectation of their own; they only have to get through without touching the old view.
    engine::World::StepFrames(1);
    bridge.RefreshView();
    bridge.ResetBinding();
}

TEST_F(UnitRuntimeDebugViewTest, MonsterViewSummarisesSkillsDefaultBehaviourAndRules) {
    engine::GameObject* unit = engine::GameObject::Create("MonsterUnit");
    auto* view = unit->AddComponent<Monster::InGameMonsterRuntimeDebugView>();
    Monster::InGameMonsterRuntimeBridge bridge;
    bridge.SetOwnerObject(unit);

    Monster::RuntimeMonster boss;
    boss.ConfigureIdentity("Boss_01", 2);
    Monster::MonsterCombatStats stats{1800.0f, 40.0f, 2.0f, 0.1f};
    boss.ApplyCombatData(stats, stats);
    bridge.Bind(&boss, nullptr);
    ASSERT_TRUE(view->HasBinding());
    EXPECT_EQ(view->_monsterStringId, "Boss_01");
    EXPECT_EQ(view->_battleSlotIndex, 2);
    EXPECT_FLOAT_EQ(view->_currentHp, 1800.0f);
    EXPECT_FLOAT_EQ(view->_finalDamageReductionRatio, 0.1f);
    EXPECT_TRUE(view->_isBoss);
    EXPECT_EQ(view->_roleType, "Skill");
    // Searches for a part of the text because the summary holds several entries; the whole summary
    // is printed when the search fails.
    EXPECT_NE(view->_patternSummary.find("Skill1: Boss_01_01 target=AllHero"), std::string::npos) << view->_patternSummary;
    EXPECT_NE(view->_patternSummary.find("Skill2: Boss_01_02 target=Ui"), std::string::npos) << view->_patternSummary;
    EXPECT_NE(view->_patternSummary.find("KillCoin: 60"), std::string::npos) << view->_patternSummary;

    // Goes past the bridge, which still has the boss bound. The next Bind has to fill the cleared
    // view again.
    view->Refresh(nullptr);  // a null monster clears
    EXPECT_FALSE(view->HasBinding());
    EXPECT_EQ(view->_battleSlotIndex, -1);
    EXPECT_EQ(view->_patternSummary, "");

    Monster::RuntimeMonster dummy;
    dummy.ConfigureIdentity("Mon_Dummy", 0);
    bridge.Bind(&dummy, nullptr);
    EXPECT_FALSE(view->_isBoss);
    EXPECT_EQ(view->_roleType, "TrainingDummy");
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix.
    EXPECT_EQ(view->_patternSummary.rfind("Default: TrainingDummy", 0), 0u) << view->_patternSummary;

    // No row: no setup, empty texts.
    view->ApplyPatternSummary("Mon_Unknown");
    // The training dummy's role and text were still in the view, so empty values show that the
    // call overwrites them.
    EXPECT_FALSE(view->_isBoss);
    EXPECT_EQ(view->_roleType, "");
    EXPECT_EQ(view->_patternSummary, "");

    bridge.ResetBinding();
    EXPECT_FALSE(view->HasBinding());
    EXPECT_EQ(view->_monsterStringId, "");
    EXPECT_FLOAT_EQ(view->_baseMaxHp, 0.0f);
}
