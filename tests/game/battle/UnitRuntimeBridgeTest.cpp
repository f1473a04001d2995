/*
 * Runs the hero and monster bridges against fakes that stand in for the bars, the status panel,
 * the skill loadout and the presentation observer. A test hands the fakes to a bridge, binds a
 * runtime unit, changes that unit and then calls a refresh or a new Bind. The results are read
 * back from the public fields of the fakes. One bridge is often bound several times in a test, so
 * later checks build on the state the earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "game/battle/IBattlePresentationObserver.h"
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/status/HeroSkillStatusEffectTracker.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

using namespace Game::InGame;
using Battle::IUnitCooldownBarView;
using Battle::UnitWidgetSet;

namespace {

// Serves as both hp bar and cooldown bar, so value holds either current hp or a fill between 0 and
// 1, whichever call came last. A value of -1 means that nothing was received since construction or
// the last reset.
struct FakeBar final : Battle::IUnitHpBarView, IUnitCooldownBarView {
    bool visible = false;
    float value = -1.0f;
    float max = -1.0f;
    int resets = 0;
    void SetVisible(bool v) override { visible = v; }
    void UpdateHp(float current, float m) override {
        value = current;
        max = m;
    }
    void UpdateProgress01(float p) override { value = p; }
    void ResetBar() override {
        ++resets;
        visible = false;
        value = -1.0f;
    }
};

struct FakePanel final : Battle::IUnitStatusEffectPanelView {
    std::vector<std::string> shown;
    int clears = 0;
    void Show(std::span<const Hero::Skill::HeroSkillStatusInstance> statuses) override {
        shown.clear();
        // The ids are copied because the span only borrows the caller's statuses, while the tests
        // read shown after the call has returned.
        for (const auto& s : statuses) shown.push_back(s.SkillStringId);
    }
    void Clear() override {
        ++clears;
        shown.clear();
    }
};

struct FakeLoadout final : Battle::ISkillCooldownBarSource {
    int slots = 1;
    int ActiveSkillSlotCount() const override { return slots; }
    // Slots count from 1, the widget array from 0: slot 1 feeds SkillCooldownBars[0].
    bool HasDefinedSkill(int slot) const override { return slot <= slots; }
    // Each slot gives its own fill, which shows whether a bar was fed from the right slot: slot 1
    // gives 0.25, slot 2 gives 0.5.
    float GetUiCooldownFill01(int slot) const override { return 0.25f * static_cast<float>(slot); }
};

// Keeps the animation states in call order and drops the other events.
struct Animations final : Battle::IBattlePresentationObserver {
    std::vector<Battle::BattleUnitAnimationState> states;
    void OnDamageText(const Battle::BattleUnitInstance*, engine::Vector3, float, bool, Battle::DamageTextDisplayKind) override {}
    void OnUnitAnimation(const Battle::BattleUnitInstance*, Battle::BattleUnitAnimationState s, bool) override { states.push_back(s); }
    void OnMeleeImpactVfx(const Battle::BattleUnitInstance*) override {}
    void OnHeroAttackSound(std::string_view) override {}
    void OnMonsterAttackSound(std::string_view) override {}
    void OnMonsterDeathSound(std::string_view) override {}
    void OnHeroDeathHaptic() override {}
    void OnProjectileLaunched(int, Battle::BattleProjectileSide, std::string_view, engine::Vector3, engine::Vector3) override {}
    void OnProjectileArrived(int, engine::Vector3) override {}
    void OnKillCoinLoot(engine::Vector3, int, int) override {}
    void OnBattleFinished(Battle::BattleEndReason) override {}
};

// Base and final stats are the same and there is no effect list, so nothing modifies the hero.
// Passing 0 for hp gives a dead party hero in slot 0.
Hero::RuntimeHero PartyHero(float hp) {
    Hero::RuntimeHero hero;
    hero.ConfigureIdentity("Hero_01", 0, 1);
    Hero::HeroCombatStats s;
    s.MaxHp = 100.0f;
    s.AttackCooldown = 1.0f;
    hero.ApplyCombatData(s, s, nullptr);
    hero.SetCurrentHp(hp);
    return hero;
}

}  // namespace

TEST(InGameHeroRuntimeBridge, BindsWithoutAnHpBarAndShowsSkillsOnlyForALivingPartyHero) {
    FakeBar cooldown, skill1, skill2, skill3;
    FakePanel panel;
    Hero::InGameHeroRuntimeBridge bridge;
    UnitWidgetSet widgets;
    widgets.CooldownBar = &cooldown;
    widgets.StatusEffectPanel = &panel;
    widgets.SkillCooldownBars[0] = &skill1;
    widgets.SkillCooldownBars[1] = &skill2;
    widgets.SkillCooldownBars[2] = &skill3;
    bridge.SetWidgets(widgets);
    Hero::Skill::HeroSkillStatusEffectTracker tracker;
    // The status is stored under hero slot 0, the slot PartyHero uses. The bridge must build the
    // same key from the bound hero to find it; the summon's key, companion 100, finds nothing in
    // this tracker.
    tracker.ApplyRawStatusSeconds(Hero::Skill::HeroSkillStatusUnitKey::ForHero(0), "Buff", Hero::Skill::HeroSkillEffectKind::None, 5.0f, 1, "");
    FakeLoadout loadout;
    // Two slots for three bars, so the third bar has to stay hidden.
    loadout.slots = 2;
    Hero::RuntimeHero hero = PartyHero(60.0f);
    bridge.Bind(&hero, &tracker, &loadout);
    EXPECT_TRUE(bridge.HasBinding());
    EXPECT_EQ(panel.shown, std::vector<std::string>{"Buff"});
    EXPECT_FLOAT_EQ(skill1.value, 0.25f);
    EXPECT_FLOAT_EQ(skill2.value, 0.5f);
    EXPECT_FALSE(skill3.visible);
    bridge.UpdateAttackCooldownProgress01(0.4f);
    EXPECT_FLOAT_EQ(cooldown.value, 0.4f);

    hero.SetCurrentHp(0.0f);  // a dead hero's bars are reset
    bridge.RefreshView();
    EXPECT_FALSE(cooldown.visible);
    EXPECT_FALSE(skill1.visible);
    // A progress update that arrives after death must not bring the bar back.
    bridge.UpdateAttackCooldownProgress01(0.9f);
    EXPECT_FALSE(cooldown.visible);

    // A summon shows no skill bars, even when a loadout is passed.
    Hero::RuntimeHero summon;
    summon.ConfigureCompanionIdentity("Hero_08_Summon", 100);
    Hero::HeroCombatStats s;
    s.MaxHp = 10.0f;
    summon.ApplyCombatData(s, s, nullptr);
    // Binds over the previous unit with no reset in between, so what the hero left in the bars and
    // the panel has to go.
    bridge.Bind(&summon, &tracker, &loadout);
    EXPECT_FALSE(skill1.visible);
    EXPECT_EQ(bridge.StatusUnitKey(), Hero::Skill::HeroSkillStatusUnitKey::ForHeroAllyCompanion(100));
    EXPECT_TRUE(panel.shown.empty());

    // Without a tracker the panel is empty.
    bridge.Bind(&hero, nullptr, &loadout);
    EXPECT_TRUE(panel.shown.empty());
    bridge.ResetBinding();
    EXPECT_FALSE(bridge.HasBinding());
}

// ViewShowsDead holds what the view shows, and Bind acts when that disagrees with the hero's hp.
// Traced: 0 hp and shown dead sends nothing, 40 hp with a refresh sends nothing, 40 hp with Bind
// sends Spawn and clears the flag, 0 hp with Bind sends Die.
TEST(InGameHeroRuntimeBridge, BindingARevivedHeroStandsItUpButARefreshAloneDoesNot) {
    Animations observer;
    Battle::BattleUnitInstance unit;
    unit.ViewShowsDead = true;
    Hero::InGameHeroRuntimeBridge bridge;
    bridge.SetUnitPresentation(&unit, &observer);
    Hero::RuntimeHero hero = PartyHero(0.0f);
    bridge.Bind(&hero, nullptr);
    EXPECT_TRUE(observer.states.empty());  // dead and shown dead
    hero.SetCurrentHp(40.0f);
    bridge.RefreshView();
    EXPECT_TRUE(observer.states.empty());
    bridge.Bind(&hero, nullptr);
    // Must be an ASSERT: calling back() on an empty vector is undefined.
    ASSERT_FALSE(observer.states.empty());
    EXPECT_EQ(observer.states.back(), Battle::BattleUnitAnimationState::Spawn);
    EXPECT_FALSE(unit.ViewShowsDead);
    hero.SetCurrentHp(0.0f);
    bridge.Bind(&hero, nullptr);
    EXPECT_EQ(observer.states.back(), Battle::BattleUnitAnimationState::Die);
}

TEST(InGameMonsterRuntimeBridge, OneSkillShowsOnlyTheFirstBarAndTheHpBarFollows) {
    FakeBar hp, skill1, skill2, skill3;
    Monster::InGameMonsterRuntimeBridge bridge;
    UnitWidgetSet widgets;
    widgets.HpBar = &hp;
    widgets.SkillCooldownBars[0] = &skill1;
    widgets.SkillCooldownBars[1] = &skill2;
    widgets.SkillCooldownBars[2] = &skill3;
    bridge.SetWidgets(widgets);
    Monster::RuntimeMonster monster;
    monster.ConfigureIdentity("Mon_01", 2);
    // The first number is the max hp, read back below as hp.max. The bar shows 80 right after Bind
    // without a SetCurrentHp call, so a fresh monster starts at full hp.
    monster.ApplyCombatData({80.0f, 5.0f, 2.0f, 0.0f}, {80.0f, 5.0f, 2.0f, 0.0f});
    FakeLoadout loadout;
    // The loadout keeps its default of one slot, which is why only skill1 becomes visible.
    bridge.Bind(&monster, nullptr, &loadout);
    EXPECT_TRUE(bridge.UsesSkillPattern());
    EXPECT_TRUE(skill1.visible);
    EXPECT_FALSE(skill2.visible);
    EXPECT_FALSE(skill3.visible);
    EXPECT_FLOAT_EQ(hp.value, 80.0f);
    EXPECT_EQ(bridge.StatusUnitKey(), Hero::Skill::HeroSkillStatusUnitKey::ForMonster(2));
    monster.SetCurrentHp(30.0f);
    bridge.RefreshUnitHpBar();
    EXPECT_FLOAT_EQ(hp.value, 30.0f);
    EXPECT_FLOAT_EQ(hp.max, 80.0f);
    // Slot 4 lies past the three bars, and the answer must be null.
    EXPECT_EQ(bridge.GetSkillCooldownBarView(4), nullptr);
    bridge.ResetBinding();
    EXPECT_FALSE(hp.visible);
    EXPECT_FALSE(bridge.UsesSkillPattern());
}
