/*
 * Checks single battle rules on a live loop: damage hooks, shields, double strikes, berserk, life
 * drain, projectiles, kill rewards and soul links. The fixture starts a headless session and
 * attaches an observer that writes down each damage text and animation along with its counts of
 * projectiles. Tests then either call the controller's damage methods directly or step frames
 * until the observer has seen what they wait for. Changes to the layout must be made before the
 * start, while changes to units need the battle to exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/IBattlePresentationObserver.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/core/BattleLifeCycleObserverBase.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;
using Game::InGame::Hero::Skill::HeroSkillEffectKind;
using Game::InGame::Hero::Skill::HeroSkillStatusUnitKey;

namespace {

// Writes down the damage numbers and animations the battle reports.
class RecordingObserver final : public IBattlePresentationObserver {
public:
    // One damage number as it was reported. The unit is kept as a pointer and compared by
    // identity, to tell on whom the number appeared.
    struct Text {
        const BattleUnitInstance* unit;
        float amount;
        DamageTextDisplayKind kind;
        int frame;
    };
    std::vector<Text> texts;
    std::vector<std::pair<const BattleUnitInstance*, BattleUnitAnimationState>> animations;
    // Number of frames completed so far, advanced by the fixture. A text reported during a frame
    // carries the count from before that frame is added.
    int frame = 0;
    int launched = 0;
    int arrived = 0;

    void OnDamageText(const BattleUnitInstance* unit, engine::Vector3, float amount, bool, DamageTextDisplayKind kind) override {
        texts.push_back({unit, amount, kind, frame});
    }
    void OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool) override { animations.emplace_back(unit, state); }
    void OnMeleeImpactVfx(const BattleUnitInstance*) override {}
    void OnHeroAttackSound(std::string_view) override {}
    void OnMonsterAttackSound(std::string_view) override {}
    void OnMonsterDeathSound(std::string_view) override {}
    void OnHeroDeathHaptic() override {}
    void OnProjectileLaunched(int, BattleProjectileSide, std::string_view, engine::Vector3, engine::Vector3) override { ++launched; }
    void OnProjectileArrived(int, engine::Vector3) override { ++arrived; }
    void OnKillCoinLoot(engine::Vector3, int, int) override {}
    void OnBattleFinished(BattleEndReason) override {}

    // Counts texts of one kind on one unit. Tests poll it between frames to stop right after the
    // first hit they wait for.
    int TextsOn(const BattleUnitInstance* unit, DamageTextDisplayKind kind) const {
        int n = 0;
        for (const Text& t : texts) n += (t.unit == unit && t.kind == kind) ? 1 : 0;
        return n;
    }
};

// Lowers every hit to a fixed amount and keeps the hero alive once.
class ItemHook final : public Game::Core::BattleLifeCycleObserverBase {
public:
    // A negative value leaves the damage as it is. Zero cannot serve for that, since lowering a
    // hit to 0 is itself a case under test.
    float setDamageTo = -1.0f;
    bool preventDeath = false;
    int fatalCalls = 0;
    void OnHeroTakeDamage(Game::Core::IRuntimeHeroView*, float& damage, Game::Core::IRuntimeBattleContext*) override {
        if (setDamageTo >= 0.0f) damage = setDamageTo;
    }
    void OnHeroFatalDamage(Game::Core::IRuntimeHeroView*, bool& prevent, Game::Core::IRuntimeBattleContext*) override {
        ++fatalCalls;
        // Writes the answer on every fatal hit, so protection lasts as long as the flag is set and
        // ends with the next hit once it is cleared.
        prevent = preventDeath;
    }
};

class BattleRulesTest : public BattleAssetsTest {
protected:
    // Declared before the session on purpose to be destroyed after it: the controller is given a
    // plain pointer to this observer.
    RecordingObserver observer;
    HeadlessWaveSession session;

    // Begins the battle with the fixture's layout as it is now, so later changes to it have no
    // effect on the running request. The observer is attached after the start, and whatever the
    // start itself reports is not in its lists.
    void Start(std::vector<std::string> heroes, std::vector<std::string> monsters, float maxSeconds = 120.0) {
        HeadlessWaveRequest request;
        request.Bootstrap = Record(11, std::move(heroes));
        request.MonsterStringIds = std::move(monsters);
        request.MaxSimulatedSeconds = maxSeconds;
        request.Layout = layout;
        session.Begin(request);
        session.Controller().SetPresentationObserver(&observer);
    }
    // Steps up to n frames and stops early when the session ends. The frame that ends it is not
    // counted, so the observer's number can stay below n.
    void Frames(int n) {
        for (int i = 0; i < n && session.StepFrame(); ++i) ++observer.frame;
    }
    InGameBattleLoopController& Loop() { return session.Controller(); }
    Game::InGame::Hero::RuntimeHero* Hero(int i) { return session.Board()->GetPartyRuntimeHero(i); }
    BattleUnitInstance* HeroUnit(int i) { return session.Field().GetSpawnedHeroInstance(i); }

    BattleFieldLayout layout;
};

}  // namespace

TEST_F(BattleRulesTest, RuleHooksChangeTheDamageAndCanPreventDeath) {
    Start({"Hero_01", "", ""}, {"Mon_01"});
    auto hook = std::make_shared<ItemHook>();
    // From here on the hook takes part in every hit on a hero, until it is unregistered by its
    // address at the end.
    session.Board()->Rules()->Register(hook);
    auto* hero = Loop().Heroes()[0];

    hook->setDamageTo = 0.0f;  // a 30-damage hit lowered to 0 shows a miss
    EXPECT_EQ(Loop().ApplyDamageToHero(hero, 30.0f, nullptr), 0.0f);
    EXPECT_EQ(observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Miss), 1);
    hook->setDamageTo = -1.0f;
    // The hook is neutral again here. A hit that comes in as 0 is told apart from one lowered to
    // 0: the first shows a defence, the second a miss.
    EXPECT_EQ(Loop().ApplyDamageToHero(hero, 0.0f, nullptr), 0.0f);  // incoming 0 shows a defence
    EXPECT_EQ(observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Defence), 1);

    hook->preventDeath = true;
    // The hit far exceeds the hero's health, yet the hook leaves 1 point. The call still returns
    // damage above zero, and no death animation may have been reported.
    EXPECT_GT(Loop().ApplyDamageToHero(hero, 99999.0f, nullptr), 0.0f);
    EXPECT_EQ(hook->fatalCalls, 1);
    EXPECT_FLOAT_EQ(Hero(0)->CurrentHp(), 1.0f);
    for (const auto& [unit, state] : observer.animations) EXPECT_NE(state, BattleUnitAnimationState::Die);
    EXPECT_FALSE(Loop().IsBattleFinished());

    hook->preventDeath = false;
    // With the protection off, 5 damage on the remaining 1 health kills. As this is the only hero,
    // the battle is lost inside the same call, without a frame being stepped.
    Loop().ApplyDamageToHero(hero, 5.0f, nullptr);
    EXPECT_FLOAT_EQ(Hero(0)->CurrentHp(), 0.0f);
    EXPECT_TRUE(HeroUnit(0)->ViewShowsDead);
    EXPECT_TRUE(Loop().IsBattleFinished());
    EXPECT_EQ(session.Result().EndReason, BattleEndReason::PartyWiped);
    session.Board()->Rules()->Unregister(hook.get());
}

TEST_F(BattleRulesTest, AnInvincibleShieldTakesNoDamageAndShowsNoText) {
    Start({"Hero_01", "", ""}, {"Mon_01"});
    Loop().SkillStatusTracker().ApplyRawStatusSeconds(HeroSkillStatusUnitKey::ForHero(0), "Test_Shield", HeroSkillEffectKind::InvincibleShield,
                                                     30.0f, 1, "");
    // The status was put straight into the tracker, so the combat states are brought up to date
    // before the hit is tried.
    Loop().FlushAllStatusCombatStates();
    const float before = Hero(0)->CurrentHp();
    EXPECT_EQ(Loop().ApplyDamageToHero(Loop().Heroes()[0], 50.0f, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(Hero(0)->CurrentHp(), before);
    // A shielded hit is silent: unlike a lowered or zero hit, it shows neither a miss nor a
    // defence.
    EXPECT_TRUE(observer.texts.empty());
    Frames(60 * 10);  // the monster's attacks all bounce off
    EXPECT_FLOAT_EQ(Hero(0)->CurrentHp(), before);
}

TEST_F(BattleRulesTest, DoubleStrikeHitsTheSameHeroTwicePerAttack) {
    Start({"Hero_01", "Hero_05", ""}, {"Mon_04"});
    Loop()._statusDotTickIntervalSeconds = 2.0f;
    // Let the monster attack once (its 1.6 s cooldown runs out after the heroes' first attacks).
    for (int i = 0; i < 60 * 8 && observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage) +
                                          observer.TextsOn(HeroUnit(1), DamageTextDisplayKind::Damage) <
                                      2;
         ++i) {
        // One frame at a time, so the loop stops in the first frame after which two damage texts
        // are on the heroes, or after 480 frames.
        Frames(1);
    }
    const int onFirst = observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage);
    const int onSecond = observer.TextsOn(HeroUnit(1), DamageTextDisplayKind::Damage);
    // Either hero may be the target, so both results are accepted, but one hit on each, 1 and 1,
    // fails: the second strike must stay on the same hero.
    EXPECT_TRUE((onFirst == 2 && onSecond == 0) || (onFirst == 0 && onSecond == 2)) << onFirst << " " << onSecond;
    const int slot = onFirst == 2 ? 0 : 1;
    // The monster remembers the party slot it struck, which has to agree with where the texts
    // appeared.
    EXPECT_EQ(Loop().Monsters()[0]->LastStrikeHeroPartySlot, slot);
}

TEST_F(BattleRulesTest, BerserkAtExactlyItsThresholdTicksTwiceAsFastAndHitsHarder) {
    Start({"Hero_05", "", ""}, {"Mon_05"});  // threshold 0.5, +50 %
    auto* monster = Loop().Monsters()[0];
    EXPECT_FLOAT_EQ(Loop().GetMonsterActionCooldownTickScale(monster), 1.0f);
    // Exactly half the health, so a comparison that left out the threshold itself would keep the
    // scale at 1 and fail.
    monster->Runtime->SetCurrentHp(monster->Runtime->FinalStats().MaxHp * 0.5f);
    EXPECT_FLOAT_EQ(Loop().GetMonsterActionCooldownTickScale(monster), 2.0f);
    const float hpBefore = Hero(0)->CurrentHp();
    // Stops after the first hit, so the loss of health measured below belongs to one attack.
    for (int i = 0; i < 60 * 10 && observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage) == 0; ++i) Frames(1);
    ASSERT_EQ(observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage), 1);
    const float attack = monster->Runtime->FinalStats().Attack;
    const float reduction = Hero(0)->FinalStats().DamageReductionRatio;
    // The bonus is applied before the reduction, and the product is rounded once at the end. An
    // attack of 20 against a reduction of 0.1 would give 20 * 1.5 * 0.9 = 27.
    EXPECT_FLOAT_EQ(hpBefore - Hero(0)->CurrentHp(), std::nearbyint(attack * 1.5f * (1.0f - reduction)));
}

TEST_F(BattleRulesTest, DrainLifeHealsByTheDamageTakenAndNothingOnAMiss) {
    Start({"Hero_05", "", ""}, {"Mon_13"});  // drains 10 %
    auto* monster = Loop().Monsters()[0];
    // A known starting value for the sum at the end.
    monster->Runtime->SetCurrentHp(100.0f);
    for (int i = 0; i < 60 * 10 && observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage) == 0; ++i) Frames(1);
    ASSERT_EQ(observer.TextsOn(HeroUnit(0), DamageTextDisplayKind::Damage), 1);
    float dealtToMonster = 0.0f;
    float taken = 0.0f;
    // Splits the reported numbers by who took them: those on the hero feed the drain, all others
    // are the hero's hits on the monster.
    for (const auto& t : observer.texts) {
        if (t.unit == HeroUnit(0)) taken += t.amount;
        if (t.unit != HeroUnit(0)) dealtToMonster += t.amount;
    }
    // Both sides fought in the meantime, so the two effects are added up: 30 dealt to the monster
    // and 20 taken by the hero would leave 100 - 30 + 2 = 72.
    EXPECT_NEAR(monster->Runtime->CurrentHp(), 100.0f - dealtToMonster + taken * 0.1f, 1e-3f);
}

TEST_F(BattleRulesTest, AProjectileThatWasGivenUpStillLandsOnceAndNeverAfterTheStop) {
    // Must come before the start, which copies the layout into the request.
    layout.ProjectileMoveSpeed = 0.25f;  // far too slow: the flight ends at its 3 s lifetime
    Start({"Hero_02", "", ""}, {"Mon_Dummy"});
    // How long the attacker waits for the hit: half a second, or 30 frames, while the projectile
    // itself flies on until 180.
    Loop()._fallbackProjectileHitDelay = 0.5f;
    auto* hero = Loop().Heroes()[0];
    for (int i = 0; i < 60 * 3 && observer.launched == 0; ++i) Frames(1);
    ASSERT_EQ(observer.launched, 1);
    // Reference point for both times measured below; each is allowed to be two frames off.
    const int launchFrame = observer.frame;
    for (int i = 0; i < 60 && Loop().IsActionPlaying(); ++i) Frames(1);
    EXPECT_FALSE(Loop().IsActionPlaying());  // released after half a second
    EXPECT_NEAR(observer.frame - launchFrame, 30, 2);
    EXPECT_FLOAT_EQ(hero->CooldownRemaining, hero->CooldownDuration);  // reset at the give-up
    // Giving up the wait frees the hero but deals no damage yet; that comes with the arrival,
    // once.
    EXPECT_TRUE(observer.texts.empty());
    for (int i = 0; i < 60 * 3 && observer.arrived == 0; ++i) Frames(1);
    ASSERT_EQ(observer.arrived, 1);
    EXPECT_NEAR(observer.frame - launchFrame, 180, 2);
    ASSERT_EQ(observer.texts.size(), 1u);
    EXPECT_EQ(observer.texts[0].kind, DamageTextDisplayKind::Damage);

    // A projectile in flight when the battle stops never lands.
    for (int i = 0; i < 60 * 5 && observer.launched < 2; ++i) Frames(1);
    ASSERT_EQ(observer.launched, 2);
    // Stops with the second projectile in the air. The 240 frames that follow are longer than its
    // 180-frame flight, so a landing that was merely late would be caught.
    Loop().StopBattle();
    for (int i = 0; i < 60 * 4; ++i) Loop().Step(1.0f / 60.0f);
    EXPECT_EQ(observer.arrived, 1);
    EXPECT_EQ(observer.texts.size(), 1u);
}

TEST_F(BattleRulesTest, DamageToAMonsterAlreadyDeadChangesNothingAndPaysNoSecondReward) {
    // The second monster keeps the battle going after the first one falls, so the later calls meet
    // a live battle and not a finished one.
    Start({"Hero_01", "", ""}, {"Mon_01", "Mon_02"});
    auto* first = Loop().Monsters()[0];
    Loop().ApplyDamageToMonster(first, 99999.0f, false, true);
    EXPECT_FALSE(first->Runtime->IsAlive());
    EXPECT_TRUE(first->KillRewardGranted);
    // The dead monster leaves the controller's list at once, but its instance is not handed back
    // before the die animation ends, so the pointer can still be used below.
    EXPECT_EQ(Loop().Monsters().size(), 1u);
    const int coins = session.RunState().RunCoin;
    const size_t texts = observer.texts.size();
    // Tries a second reward in both ways, by another hit and by asking for it directly. Coins,
    // kill count and texts must all stay as they were.
    Loop().ApplyDamageToMonster(first, 50.0f, true, true);
    Loop().TryGrantMonsterKillReward(first);
    EXPECT_EQ(session.RunState().RunCoin, coins);
    EXPECT_EQ(session.RunState().MonstersKilledCount, 1);
    EXPECT_EQ(observer.texts.size(), texts);
    // Its die animation ends: the instance goes back to the field's pool.
    Frames(60);
    EXPECT_EQ(session.Field().ReturnedUnitCount(), 1);
}

TEST_F(BattleRulesTest, ReactivatedLinksRefreshThePartyDuringTheBattle) {
    Start({"Hero_01", "", ""}, {"Mon_Dummy"});
    auto* board = session.Board();
    auto* grid = board->Grid();
    const int heroSocket = Hero(0)->OccupiedSocket()->SocketIndex();
    // A copy of the offered souls, so that placing one cannot change the list while it is being
    // walked.
    const std::vector<std::string> display = *board->EditDisplaySoulStringIds();
    int linked = 0;
    // Places souls until two of them are linked to the hero or the offer runs out. The exact
    // layout does not matter, only that at least one link exists.
    for (int slot = 0; slot < static_cast<int>(display.size()) && linked < 2; ++slot) {
        for (int socket = 0; socket < grid->SocketCount(); ++socket) {
            // Skips sockets that refuse the soul. Once it is placed, the search for this soul
            // ends, whether or not its link to the hero could be made.
            if (!grid->CanAcceptSoulPlacement(socket) || !board->TryPlaceFromEditDisplay(socket, display[static_cast<size_t>(slot)], slot)) continue;
            linked += board->TryToggleOutgoingLink(socket, heroSocket) ? 1 : 0;
            break;
        }
    }
    ASSERT_GT(linked, 0);
    // The links were changed on the board alone, so the party is refreshed before its stats are
    // taken as the reference.
    Loop().RefreshPartyCombatFromBoardTopologyChange();
    const auto linkedStats = Hero(0)->FinalStats();
    ASSERT_FALSE(Hero(0)->AppliedEffects().empty());
    // Turns the links off for one second, and the refresh must strip the hero of the effects they
    // brought.
    grid->SuppressAllOccupiedOutgoingLinks(1.0f);
    Loop().RefreshPartyCombatFromBoardTopologyChange();
    EXPECT_TRUE(Hero(0)->AppliedEffects().empty());
    Frames(70);  // the suppression runs out during the battle
    // 70 frames are about 1.17 s, just past the suppression. The test asks for no refresh this
    // time, so the loop has to notice the returning links by itself.
    EXPECT_FALSE(Hero(0)->AppliedEffects().empty());
    // Compared as a whole with the earlier stats, so an effect applied twice or only in part would
    // fail.
    EXPECT_EQ(Hero(0)->FinalStats(), linkedStats);
}
