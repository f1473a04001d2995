/*
 * Checks the special effects that heroes get from their class and from ability souls, and the
 * companions that skills and dying monsters bring in. A special travels as an applied effect with
 * a source id and a multiplier; resolvers fold these into ratios and settings, and the battle
 * controller acts on them when a unit is hit, killed or casts. Some tests ask the resolvers about
 * a hero built by hand, some call the controller of a begun battle directly, and one plays whole
 * waves and compares trace hashes. In a begun battle the specials are handed out after Begin,
 * since the heroes are looked up through the running controller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/battle/companion/BattleCompanionSpawnRules.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/field/IBattleUnitSource.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/battle/special/AbilitySoulSpecialEffectCombatResolver.h"
#include "game/battle/special/HeroClassSpecialEffectCombatResolver.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using namespace Game::InGame::Battle;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Hero::RuntimeHeroAppliedEffect;
using Controller = InGameBattleLoopController;
using Souls = AbilitySoulSpecialEffectCombatResolver;
using Classes = HeroClassSpecialEffectCombatResolver;

namespace {

struct Source {
    const char* id;
    // Scales the effect's value: a lifesteal of 0.1 at 0.5 adds 0.05.
    float multiplier;
};

// A hero at 100 of 100 HP and 40 attack that the given class abilities and souls reached.
std::unique_ptr<RuntimeHero> HeroWith(const char* heroId, std::vector<Source> sources, float hp = 100.0f) {
    auto hero = std::make_unique<RuntimeHero>();
    hero->ConfigureIdentity(heroId, 0, 1);
    Game::InGame::Hero::HeroCombatStats stats;
    stats.MaxHp = 100.0f;
    stats.Attack = 40.0f;
    stats.AttackCooldown = 1.0f;
    std::vector<RuntimeHeroAppliedEffect> effects;
    for (const Source& s : sources) {
        RuntimeHeroAppliedEffect e;
        e.EffectId = s.id;
        // This is the id the effects are recognised by: GiveSpecials below sets no EffectId and
        // its specials still work.
        e.SourceStringId = s.id;
        e.Channel = Game::Core::EffectChannel::SpecialEffect;
        e.TransferMultiplier = s.multiplier;
        effects.push_back(e);
    }
    // A stat-channel entry never counts as a special.
    RuntimeHeroAppliedEffect stat;
    // The id of the lifesteal soul makes a mix-up visible: if this entry counted, the lifesteal
    // sums in the first test would come out too high.
    stat.SourceStringId = "Soul_21";
    stat.Channel = Game::Core::EffectChannel::StatBuff;
    effects.push_back(stat);
    hero->ApplyCombatData(stats, stats, &effects);
    // Set after the combat data, because applying that data puts the hero back at full health.
    hero->SetCurrentHp(hp);
    return hero;
}

// Puts each displayed soul on the first socket that takes it and links it to the heroes in turn.
// With three heroes on the board, the souls placed as number 0, 1, 2 and 3 go to heroes 0, 1, 2
// and 0 again.
void LinkSoulsIntoHeroes(Game::InGame::SoulBoard::SoulBoardRuntime& board) {
    auto* grid = board.Grid();
    std::vector<int> heroSockets;
    for (int i = 0; i < 3; ++i) {
        if (const auto* hero = board.GetPartyRuntimeHero(i); hero && hero->OccupiedSocket()) heroSockets.push_back(hero->OccupiedSocket()->SocketIndex());
    }
    // Without this the remainder below would divide by zero.
    if (heroSockets.empty()) return;
    // A copy, so the ids and slot numbers of this loop hold even if placing a soul changes the
    // display.
    const std::vector<std::string> display = *board.EditDisplaySoulStringIds();
    int placed = 0;
    for (int slot = 0; slot < static_cast<int>(display.size()); ++slot) {
        for (int socket = 0; socket < grid->SocketCount(); ++socket) {
            if (!grid->CanAcceptSoulPlacement(socket)) continue;
            if (!board.TryPlaceFromEditDisplay(socket, display[static_cast<size_t>(slot)], slot)) continue;
            // The counter moves on whether or not the link was accepted, so a refused link does
            // not pile the next soul onto the same hero.
            board.TryToggleOutgoingLink(socket, heroSockets[static_cast<size_t>(placed++) % heroSockets.size()]);
            // One socket per soul; the next display slot starts its search from socket 0 again.
            break;
        }
    }
}

// Describes a run in which all heroes share one level. With souls at 0 the party starts without
// any, so a test can hand out exactly the specials it wants.
std::shared_ptr<Game::Core::InGameSessionBootstrap> Party(int seed, std::vector<std::string> heroes, int level, int souls) {
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = std::move(heroes);
    // The size is read from the record because the parameter has already been moved from.
    record->HeroSoulLevels = std::vector<int>(record->HeroStringIds.size(), level);
    record->RunSeed = seed;
    record->StageStringId = "Stage_02";
    record->StartingAbilitySoulCount = souls;
    return record;
}

}  // namespace

// Shipped values: Soul_21 lifesteal 0.1, Soul_20 revive 0.5, Soul_12 bleed 0.05 for 3 s, Soul_17
// shield below 0.3 for 3 s, Soul_03 magic +20, Soul_10 fury +30 at or below half health, Soul_08
// coins +20, Soul_14 foresight +30, Soul_18 party cooldown cut 30 %; classes: Hero_06 lifesteal
// 0.05, Hero_03 heal on cast 0.01, Hero_10 curse 1 stack for 4 s, Hero_08 one summon of at most
// 3, Hero_11 coins +10.
TEST_F(BattleAssetsTest, ClassAndSoulSpecialsFoldByTransferMultiplier) {
    // The lifesteal souls add up: 0.1 x 1 + 0.1 x 0.5 = 0.15. The revive takes the larger of 0.5
    // and 0.25, where a sum would give 0.75.
    auto a = HeroWith("Hero_01", {{"Soul_21", 1.0f}, {"Soul_21", 0.5f}, {"Hero_06", 1.0f}, {"Soul_20", 1.0f}, {"Soul_20", 0.5f}});
    EXPECT_NEAR(Souls::GetLifestealRatioOnHit(a.get()), 0.15f, 1e-6f);
    EXPECT_NEAR(Classes::GetLifestealRatioOnHit(a.get()), 0.05f, 1e-6f);  // class entries never count as souls
    EXPECT_NEAR(Souls::GetReviveHpRatio01(a.get()), 0.5f, 1e-6f);        // the largest, not the sum

    auto zero = HeroWith("Hero_01", {{"Soul_21", 0.0f}, {"Soul_21", -2.0f}});
    EXPECT_NEAR(Souls::GetLifestealRatioOnHit(zero.get()), 0.2f, 1e-6f);  // 0 or less counts as 1

    float ratio = 0.0f;
    float duration = 0.0f;
    auto bleed = HeroWith("Hero_01", {{"Soul_12", 1.0f}, {"Soul_17", 1.0f}});
    ASSERT_TRUE(Souls::TryGetBleedOnHitConfig(bleed.get(), ratio, duration));
    EXPECT_NEAR(ratio, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(duration, 3.0f);
    ASSERT_TRUE(Souls::TryGetInvincibleShieldBelowHealthConfig(bleed.get(), ratio, duration));
    EXPECT_NEAR(ratio, 0.3f, 1e-6f);

    // Magic boost only for a magic class; fury only at or below half health.
    auto mage = HeroWith("Hero_02", {{"Soul_03", 1.0f}});
    auto warrior = HeroWith("Hero_01", {{"Soul_03", 1.0f}});
    // No target is given. Points become a factor: 1 + 20 / 100 = 1.2.
    EXPECT_NEAR(Souls::GetOutgoingDamageMultiplier(mage.get(), nullptr, -1), 1.2f, 1e-6f);
    EXPECT_FLOAT_EQ(Souls::GetOutgoingDamageMultiplier(warrior.get(), nullptr, -1), 1.0f);
    // 51 and 50 of 100 HP sit on either side of the limit, and exactly half already counts as low.
    auto furyHigh = HeroWith("Hero_01", {{"Soul_10", 1.0f}}, 51.0f);
    auto furyLow = HeroWith("Hero_01", {{"Soul_10", 1.0f}}, 50.0f);
    EXPECT_FLOAT_EQ(Souls::GetOutgoingDamageMultiplier(furyHigh.get(), nullptr, -1), 1.0f);
    EXPECT_NEAR(Souls::GetOutgoingDamageMultiplier(furyLow.get(), nullptr, -1), 1.3f, 1e-6f);

    // Class specials.
    auto classes = HeroWith("Hero_01", {{"Hero_03", 1.0f}, {"Hero_10", 1.5f}, {"Hero_08", 1.0f}, {"Hero_11", 1.0f}, {"Soul_08", 0.5f}});
    EXPECT_NEAR(Classes::GetHealMaxHpRatioOnSkillCast(classes.get()), 0.01f, 1e-6f);
    int stacks = 0;
    ASSERT_TRUE(Classes::TryGetCurseOnSkillHitConfig(classes.get(), stacks, duration));
    EXPECT_EQ(stacks, 2);  // 1 x 1.5 rounds half to even
    EXPECT_FLOAT_EQ(duration, 4.0f);
    int count = 0;
    int maxAlive = 0;
    ASSERT_TRUE(Classes::TryGetSummonOnSkillUseConfig(classes.get(), count, maxAlive));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(maxAlive, 3);
    // Class and soul are added together here: 10 x 1 + 20 x 0.5 = 20.
    EXPECT_NEAR(Game::InGame::Services::InGameRunCoinService::GetHeroBonusCoinPercentPoints(classes.get()), 20.0f, 1e-5f);
    auto halfCurse = HeroWith("Hero_01", {{"Hero_10", 0.5f}});
    EXPECT_FALSE(Classes::TryGetCurseOnSkillHitConfig(halfCurse.get(), stacks, duration));  // 0.5 rounds to 0
}

// A roll by a hero without the chance must leave the stream where it was, or later picks in the
// battle would shift.
TEST_F(BattleAssetsTest, SkillScaleRollDrawsOnlyWithAChanceAndSplitsItsRange) {
    auto plain = HeroWith("Hero_01", {});
    engine::Random random(3);
    // A twin with the same seed: if both give the same next number, the roll above took nothing
    // from the first.
    engine::Random untouched(3);
    EXPECT_FLOAT_EQ(Souls::RollSkillScaleMultiplier(plain.get(), &random), 1.0f);
    EXPECT_EQ(random.Next(), untouched.Next());  // nothing was drawn
    // Soul_19: double chance 0.25, half chance 0.1.
    auto chaos = HeroWith("Hero_01", {{"Soul_19", 1.0f}});
    int doubled = 0;
    int halved = 0;
    engine::Random stream(42);
    // With 4000 rolls about 1000 should double and 400 should halve. The tolerance of 0.03 allows
    // 120 rolls either way, and the fixed seed makes the result repeatable.
    for (int i = 0; i < 4000; ++i) {
        const float m = Souls::RollSkillScaleMultiplier(chaos.get(), &stream);
        // An exact comparison works because 2 and 0.5 have exact float values.
        doubled += m == 2.0f ? 1 : 0;
        halved += m == 0.5f ? 1 : 0;
    }
    EXPECT_NEAR(doubled / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(halved / 4000.0, 0.10, 0.03);
}

// Slots 0 to 2 are valid; 3 and -1 are refused instead of touching memory outside the party.
TEST_F(BattleAssetsTest, SoulWaveStateGivesEachSlotOneReviveAndOneShield) {
    BattleAbilitySoulWaveState state;
    EXPECT_TRUE(state.TryConsumeRevive(0));
    EXPECT_FALSE(state.TryConsumeRevive(0));
    EXPECT_TRUE(state.TryConsumeRevive(2));
    EXPECT_FALSE(state.TryConsumeRevive(3));
    EXPECT_FALSE(state.TryConsumeRevive(-1));
    // Slot 0 has already used its revive, so this also shows that shield and revive are counted
    // apart.
    EXPECT_TRUE(state.TryConsumeInvincibleShieldTrigger(0));
    EXPECT_FALSE(state.TryConsumeInvincibleShieldTrigger(0));
    state.Reset();
    EXPECT_TRUE(state.TryConsumeRevive(0));
    // -1 stands for no marked monster.
    EXPECT_EQ(state.ForesightMarkedMonsterBattleSlot, -1);
}

// Plays one summoner through filling the field, losing a summon, raising the limit, the sacrifice
// and the stop. No frame is stepped in between, so battle time stands still and a die animation
// that has started is still running at the end.
TEST_F(BattleAssetsTest, SummonsStayWithinTheirLimitsAndLeaveCleanly) {
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Party(5, {"Hero_08", "Hero_01", "Hero_02"}, 10, 0);
    request.MonsterStringIds = {"Mon_13", "Mon_13", "Mon_13"};
    session.Begin(request);
    Controller& c = session.Controller();
    Controller::HeroBattleState* summoner = c.Heroes()[0];
    // The cooldown is cleared first, so a slot can be cast again without waiting.
    auto cast = [&](int slot) {
        c.GetHeroSkillLoadout(summoner)->CooldownTracker().ResetSlot(slot);
        c.ExecuteHeroSkillRoutine(summoner, slot, nullptr, nullptr);
    };
    // The summon skill brings one per cast, at most three without the summon-on-attack status.
    for (int i = 0; i < 5; ++i) cast(1);
    EXPECT_EQ(c.CountAliveSummonedAllies(), 3);
    // A new summon is ready at once, before any hero.
    EXPECT_NE(c.FindReadyHeroAllyCompanion(), nullptr);
    // A summon killed by a monster leaves at once and frees its place.
    Controller::HeroAllyCompanionBattleState* first = c.HeroAllyCompanions()[0];
    // The damage is far beyond a summon's health, so a single hit is enough.
    EXPECT_GT(c.ApplyMonsterDamageToHeroAllyCompanion(first, 1.0e6f), 0.0f);
    EXPECT_EQ(c.CountAliveSummonedAllies(), 2);
    // The summon-on-attack status: every party hero's attack adds one, up to four alive.
    cast(2);
    int perHit = 0;
    int maxAlive = 0;
    ASSERT_TRUE(c.TryGetPartySummonOnBasicAttackConfig(perHit, maxAlive));
    EXPECT_EQ(perHit, 1);
    EXPECT_EQ(maxAlive, 4);
    // Goes through party slots 0, 1, 2 and 0 again. Four attacks offer more summons than there are
    // free places, so the limit of four is what stops them.
    for (int i = 0; i < 4; ++i) c.TrySpawnSummonOnPartyBasicAttack(c.Heroes()[static_cast<size_t>(i % 3)]);
    EXPECT_EQ(c.CountAliveSummonedAllies(), 4);
    // The sacrifice hits every monster with the table base times the living summons, then
    // removes them all without a die animation.
    const float hpBefore = c.Monsters()[0]->Runtime->CurrentHp();
    const float base = summoner->Runtime->FinalStats().Attack + 20.0f;
    // The living summons must be counted before they are removed, or the damage would be
    // multiplied by 0.
    cast(3);
    EXPECT_EQ(c.CountAliveSummonedAllies(), 0);
    EXPECT_TRUE(c.HeroAllyCompanions().empty());
    // The base counts four times, once per summon alive before the cast. The tolerance of 1 covers
    // rounding.
    EXPECT_NEAR(hpBefore - c.Monsters()[0]->Runtime->CurrentHp(), std::nearbyint(base * 4.0f * 0.9f), 1.0f);
    // Stopping the battle hands every instance back once: two living summons and one whose die
    // animation was still playing.
    for (int i = 0; i < 2; ++i) cast(1);
    ASSERT_EQ(c.CountAliveSummonedAllies(), 2);
    // This summon no longer counts as alive, but its unit instance is still out on the field.
    c.ApplyMonsterDamageToHeroAllyCompanion(c.HeroAllyCompanions()[0], 1.0e6f);
    c.TrySpawnHero08Summons(summoner, 1, 3);
    // Taken just before the stop, so units handed back earlier in the test do not count.
    const int returnedBefore = session.Field().ReturnedUnitCount();
    c.StopBattle();
    EXPECT_EQ(session.Field().ReturnedUnitCount() - returnedBefore, 3);
    // A second stop must find nothing left to hand back.
    c.StopBattle();
    EXPECT_EQ(session.Field().ReturnedUnitCount() - returnedBefore, 3);
}

// A change of any rule, draw or timing shows here; update the hashes only for an intended change.
TEST_F(BattleAssetsTest, GoldenTracesWithSkillsCompanionsAndSoulsActive) {
    struct Case {
        int32_t seed;
        std::vector<std::string> heroes;
        uint64_t expectedHash;
    };
    // Between them the three parties bring in Hero_03 to Hero_11, each once.
    const std::vector<Case> cases = {
        {20260101, {"Hero_08", "Hero_10", "Hero_11"}, 0xef6295882bfd5affull},
        {4242, {"Hero_03", "Hero_07", "Hero_09"}, 0x94d44afa1e8e66c1ull},
        {99, {"Hero_04", "Hero_05", "Hero_06"}, 0xe165ba82d70fb155ull},
    };
    for (const Case& c : cases) {
        auto* board = engine::GameObject::Create("Board")->AddComponent<Game::InGame::SoulBoard::SoulBoardRuntime>();
        // The session below gets a record made from the same arguments, so board and battle agree
        // on seed, heroes, level and souls.
        board->InitializeFromBootstrapOrDefault(Party(c.seed, c.heroes, 10, 6));
        LinkSoulsIntoHeroes(*board);
        // Has to follow the linking and come before Begin: it is what carries the linked souls
        // into the heroes' applied effects.
        Game::InGame::Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
        size_t specials = 0;
        for (int i = 0; i < 3; ++i) {
            for (const auto& e : board->GetPartyRuntimeHero(i)->AppliedEffects()) specials += e.Channel == Game::Core::EffectChannel::SpecialEffect;
        }
        // Guards the hash: a party without specials would replay just as steadily but would not
        // test what this case is for.
        EXPECT_GT(specials, 0u) << c.seed;
        HeadlessWaveSession session;
        HeadlessWaveRequest request;
        request.Bootstrap = Party(c.seed, c.heroes, 10, 6);
        request.Board = board;
        request.WaveIndex1Based = 6;
        session.Begin(request);
        while (session.StepFrame()) {
        }
        const HeadlessWaveResult result = session.Result();
        ASSERT_TRUE(result.Finished) << c.seed;
        EXPECT_GT(session.Trace().SkillCastCount(), 0) << c.seed;
        // On a mismatch the message prints the new hash in hexadecimal, in the form used in the
        // table above.
        EXPECT_EQ(result.TraceHash, c.expectedHash) << c.seed << std::hex << " 0x" << result.TraceHash;
    }
}

namespace {

// Gives a party hero of a running battle these specials (the rebuild leaves it at full health).
void GiveSpecials(RuntimeHero* hero, std::vector<Source> sources) {
    std::vector<RuntimeHeroAppliedEffect> effects;
    for (const Source& s : sources) {
        RuntimeHeroAppliedEffect e;
        e.SourceStringId = s.id;
        e.Channel = Game::Core::EffectChannel::SpecialEffect;
        e.TransferMultiplier = s.multiplier;
        effects.push_back(e);
    }
    // A copy of the present final stats, handed back unchanged: the specials come in without
    // altering attack or health.
    const auto stats = hero->FinalStats();
    hero->ApplyCombatData(hero->BaseStats(), stats, &effects);
}

// A begun battle with a fixed party and no starting souls, so that specials come from
// GiveSpecials. Nothing advances until a test steps the session; the calls on the controller act
// at once.
class SoulWave {
public:
    explicit SoulWave(std::vector<std::string> monsters = {"Mon_13", "Mon_13", "Mon_13"}) {
        HeadlessWaveRequest request;
        request.Bootstrap = Party(9, {"Hero_01", "Hero_02", "Hero_03"}, 10, 0);
        request.MonsterStringIds = std::move(monsters);
        session.Begin(request);
    }
    Controller& C() { return session.Controller(); }
    Controller::HeroBattleState* Hero(int i) { return C().Heroes()[static_cast<size_t>(i)]; }
    // The index is a place in the current list and not a battle slot: when a monster dies and
    // leaves, those behind it move up.
    Controller::MonsterBattleState* Monster(int i) { return C().Monsters()[static_cast<size_t>(i)]; }
    HeadlessWaveSession session;
};

}  // namespace

// Takes one hero through shield, block, revive and death. With a maximum of 200 HP the first hit
// takes 150 and leaves 50, which is below the shield limit of 60, and 30 goes back to the
// attacker.
TEST_F(BattleAssetsTest, SoulShieldReviveAndReflectActOnDamageTaken) {
    SoulWave wave;
    RuntimeHero* hero = wave.Hero(0)->Runtime;
    GiveSpecials(hero, {{"Soul_17", 1.0f}, {"Soul_20", 1.0f}, {"Soul_13", 1.0f}});
    const float maxHp = hero->FinalStats().MaxHp;
    const auto key = Game::InGame::Hero::Skill::HeroSkillStatusUnitKey::ForHero(0);
    auto& tracker = wave.C().SkillStatusTracker();
    // A hit from full to 25 percent crosses the 30 percent threshold: the shield rises.
    const float attackerHp = wave.Monster(0)->Runtime->CurrentHp();
    const float taken = wave.C().ApplyDamageToHero(wave.Hero(0), 0.75f * maxHp, wave.Monster(0));
    // The shield rises as a result of this hit and does not reduce it: the full amount is taken.
    EXPECT_NEAR(taken, 0.75f * maxHp, 0.01f);
    EXPECT_EQ(tracker.CountActive(key), 1);
    // Reflection: 20 percent of what the hero took goes back to the attacker.
    EXPECT_NEAR(attackerHp - wave.Monster(0)->Runtime->CurrentHp(), 0.2f * taken, 0.01f);
    // Shielded, the next hit does nothing; once the shield is gone a lethal hit revives at half.
    EXPECT_FLOAT_EQ(wave.C().ApplyDamageToHero(wave.Hero(0), 10.0f, wave.Monster(0)), 0.0f);
    tracker.ClearUnit(key);
    // Brings the hero's combat state in line with the emptied tracker before the next hit is
    // worked out.
    wave.C().FlushAllStatusCombatStates();
    // There is no attacker here, so nobody can receive reflected damage.
    wave.C().ApplyDamageToHero(wave.Hero(0), 10.0f * maxHp, nullptr);
    EXPECT_NEAR(hero->CurrentHp(), 0.5f * maxHp, 0.01f);
    EXPECT_EQ(tracker.CountActive(key), 0);  // already below the threshold: no second shield
    // The revive is spent for this battle.
    wave.C().ApplyDamageToHero(wave.Hero(0), 10.0f * maxHp, nullptr);
    EXPECT_FALSE(hero->IsAlive());
}

// Four monsters, so that a kill on slot 1 has a neighbour on both sides and one monster out of
// reach.
TEST_F(BattleAssetsTest, SoulSplashBleedAndForesightOnHitsAndKills) {
    SoulWave wave({"Mon_13", "Mon_13", "Mon_13", "Mon_13"});
    RuntimeHero* hero = wave.Hero(0)->Runtime;
    GiveSpecials(hero, {{"Soul_09", 1.0f}, {"Soul_12", 1.0f}});
    std::vector<float> before;
    for (auto* m : wave.C().Monsters()) before.push_back(m->Runtime->CurrentHp());
    // A kill of slot 1 by 600 splashes 30 percent of it onto slots 0 and 2, not 3.
    wave.C().SetDamageAttributionHero(wave.Hero(0));
    // Held by pointer, because the monster leaves the list when it dies.
    auto* killed = wave.Monster(1);
    wave.C().ApplyDamageToMonster(killed, 600.0f, false, false);
    wave.C().ClearDamageAttributionHero();
    EXPECT_FALSE(killed->Runtime->IsAlive());
    // The splash goes by the hit: 600 x 0.3 = 180.
    EXPECT_NEAR(before[0] - wave.C().Monsters()[0]->Runtime->CurrentHp(), 180.0f, 0.01f);
    // The list has closed up after the kill, so the monster from slot 2 now stands at index 1 and
    // the one from slot 3 at index 2.
    EXPECT_NEAR(before[2] - wave.C().Monsters()[1]->Runtime->CurrentHp(), 180.0f, 0.01f);
    EXPECT_FLOAT_EQ(wave.C().Monsters()[2]->Runtime->CurrentHp(), before[3]);
    // A hit leaves the soul's bleed: attack x 0.05 per tick, at least 1.
    auto* target = wave.C().Monsters()[0];
    // The 10 dealt here does not set the bleed's strength; the hero's attack does.
    wave.C().ApplyAbilitySoulOnMonsterDamaged(wave.Hero(0), target, 10.0f);
    Game::InGame::Hero::Skill::HeroSkillStatusInstance bleed;
    ASSERT_TRUE(wave.C().SkillStatusTracker().TryGetFirstActive(
        Game::InGame::Hero::Skill::HeroSkillStatusUnitKey::ForMonster(target->Runtime->BattleSlotIndex()), bleed));
    EXPECT_EQ(bleed.SkillStringId, "AbilitySoul.Bleed.Dot");
    // The stack count carries the damage per tick. An attack of 40 gives 2, while an attack of 5
    // gives 0.25, which rounds to 0 and is raised to 1.
    EXPECT_EQ(bleed.StackCount, std::max(1, static_cast<int>(std::nearbyint(hero->FinalStats().Attack * 0.05f))));
}

// Kills the only monster of the wave, so the battle can go on just because its two splits take
// over.
TEST_F(BattleAssetsTest, ASplittingMonsterLeavesTwoCompanionsThatWaitAFullCooldown) {
    SoulWave wave({"Mon_17"});
    auto* splitter = wave.Monster(0);
    wave.C().ApplyDamageToMonster(splitter, 1.0e6f, false, false);
    ASSERT_EQ(wave.C().Monsters().size(), 2u);
    for (auto* split : wave.C().Monsters()) {
        EXPECT_EQ(split->Runtime->MonsterStringId(), "Mon_17_Summon");
        EXPECT_TRUE(split->Runtime->IsAlive());
        // Slots from 5 up lie beyond the slots 0 to 4 that a wave of five uses, so a split cannot
        // share a number with one of its monsters.
        EXPECT_GE(split->Runtime->BattleSlotIndex(), 5);
        // Nothing of the wait has run off yet, so a split cannot attack in the moment it appears.
        EXPECT_FLOAT_EQ(split->CooldownRemaining, split->CooldownDuration);
    }
    EXPECT_NE(wave.C().Monsters()[0]->Runtime->BattleSlotIndex(), wave.C().Monsters()[1]->Runtime->BattleSlotIndex());
    EXPECT_FALSE(wave.C().IsBattleFinished());
}

TEST_F(BattleAssetsTest, AFieldOfSplitsLargerThanTheWaveFightsOnToItsEnd) {
    SoulWave wave({"Mon_17", "Mon_17", "Mon_17", "Mon_17", "Mon_17"});
    // Index 0 is one of the original monsters each time, since the list closes up and the splits
    // stand behind them.
    for (int i = 0; i < 3; ++i) wave.C().ApplyDamageToMonster(wave.Monster(0), 1.0e6f, false, false);
    // 5 - 3 + 3 x 2 = 8, more units than the wave started with.
    EXPECT_EQ(wave.C().Monsters().size(), 8u);  // two left of the wave's five and six splits
    // Limits the loop below, so a battle that never ends makes the test fail instead of hang.
    int frames = 0;
    while (wave.session.StepFrame() && frames < 20000) ++frames;
    EXPECT_TRUE(wave.C().IsBattleFinished() || !wave.C().IsBattleActive());
}

namespace {

// Counts the battle stream's draws.
class CountingRandom final : public engine::Random {
public:
    CountingRandom(int32_t seed, int* draws) : engine::Random(seed), draws_(draws) {}
    int32_t Next(int32_t maxValue) override {
        ++*draws_;
        return engine::Random::Next(maxValue);
    }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        ++*draws_;
        return engine::Random::Next(minValue, maxValue);
    }
    double NextDouble() override {
        ++*draws_;
        return engine::Random::NextDouble();
    }
    // Has the shape of a plain function with a context pointer, so the session can build the
    // stream itself with its own seed. The context must be the address of an int, as it is cast
    // straight back.
    static std::unique_ptr<engine::Random> Make(int32_t seed, void* draws) { return std::make_unique<CountingRandom>(seed, static_cast<int*>(draws)); }

private:
    int* draws_;
};

}  // namespace

// Calls the step that follows a cast twice in a row: the proc draws both times, while the cooldown
// cut happens just the first time.
TEST_F(BattleAssetsTest, AfterACastTheCooldownProcDrawsOnceAndThePartyCutHappensOncePerBattle) {
    int draws = 0;
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Party(9, {"Hero_03", "Hero_02", "Hero_01"}, 10, 0);
    request.MonsterStringIds = {"Mon_13"};
    // The factory and its counter have to be in the request before Begin, which sets up the battle
    // and its stream.
    request.RandomFactory = &CountingRandom::Make;
    request.RandomFactoryContext = &draws;
    session.Begin(request);
    Controller& c = session.Controller();
    Controller::HeroBattleState* caster = c.Heroes()[0];
    GiveSpecials(caster->Runtime, {{"Soul_16", 1.0f}, {"Soul_18", 1.0f}});
    for (auto* hero : c.Heroes()) hero->CooldownRemaining = 2.0f;
    c.Heroes()[2]->CooldownRemaining = 0.0f;
    // Hero_03's slot 1 reaches allies only: its cast draws nothing but the proc's one number.
    c.GetHeroSkillLoadout(caster)->CooldownTracker().ResetSlot(1);
    // Setting up the battle may already have drawn, so the test counts from here.
    const int before = draws;
    c.ApplyAbilitySoulAfterSkillCast(caster, 0.0f, 1);
    EXPECT_EQ(draws - before, 1);
    // 30 percent off every living hero's remaining attack cooldown, once; 0 stays 0.
    EXPECT_NEAR(c.Heroes()[1]->CooldownRemaining, 1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(c.Heroes()[2]->CooldownRemaining, 0.0f);
    c.ApplyAbilitySoulAfterSkillCast(caster, 0.0f, 1);
    // A second cut would have brought it down to 0.98.
    EXPECT_NEAR(c.Heroes()[1]->CooldownRemaining, 1.4f, 1e-5f);
    EXPECT_EQ(draws - before, 2);
}

namespace {
// A unit source whose companions fail on the orbit orders it is told, and that records the
// orders it was asked for.
class FailingCompanionSource final : public IBattleUnitSource {
public:
    // Spawns with these order numbers return null; other orders give a new unit.
    explicit FailingCompanionSource(std::vector<int> failingOrders) : failing_(std::move(failingOrders)) {}
    BattleUnitInstance* GetSpawnedHeroInstance(int) override { return nullptr; }
    BattleUnitInstance* GetSpawnedMonsterInstance(int) override { return nullptr; }
    bool ReturnSpawnedUnit(BattleUnitInstance*) override { return false; }
    bool IsPartyHeroInstance(const BattleUnitInstance*) const override { return false; }
    BattleUnitInstance* SpawnHeroAllyCompanion(const Game::Catalogs::Battle::BattleCompanionDefinition&, engine::Vector3, int orbit, float,
                                               float) override {
        return Make(orbit);
    }
    BattleUnitInstance* SpawnMonsterCompanion(const Game::Catalogs::Battle::BattleCompanionDefinition&, engine::Vector3, int orbit, float,
                                              float) override {
        return Make(orbit);
    }
    // Holds the failed orders too, in the sequence they were asked for.
    std::vector<int> asked;

private:
    BattleUnitInstance* Make(int orbit) {
        // Noted before the failure check, so the test can tell a spawn that failed from one that
        // was never tried.
        asked.push_back(orbit);
        for (const int f : failing_) {
            if (f == orbit) return nullptr;
        }
        // The source owns its units, and growing the list moves the owners and not the units, so
        // the returned pointers stay valid as long as the source does.
        units_.push_back(std::make_unique<BattleUnitInstance>());
        return units_.back().get();
    }
    std::vector<int> failing_;
    std::vector<std::unique_ptr<BattleUnitInstance>> units_;
};
}  // namespace

// Checks both spawn rules without a battle. A failed order must neither stop the ones after it nor
// leave a null in the result.
TEST(BattleCompanionSpawnRules, ACompanionThatCannotBeMadeLeavesItsOrderEmptyAndTheRestStillCome) {
    struct Case {
        const char* name;
        bool split;  // a dying Mon_17's two splits, else one trigger of Hero_08 summons
        int alive;
        // 0 does not mean that there is no room: with one summon alive and 0 here a new one is
        // still asked for. The split rows do not use it.
        int maxAlive;
        std::vector<int> failing;
        std::vector<int> asked;
        int spawned;
    };
    // The splits ask for orders 0 and 1 whatever happens. A summon takes the number of those alive
    // as its order, so one alive gives order 1, and three alive of at most three ask for nothing.
    const Case cases[] = {
        {"both splits", true, 0, 0, {}, {0, 1}, 2},
        {"first split fails", true, 0, 0, {0}, {0, 1}, 1},
        {"both splits fail", true, 0, 0, {0, 1}, {0, 1}, 0},
        {"a summon with room", false, 1, 0, {}, {1}, 1},
        {"a summon that fails", false, 1, 0, {1}, {1}, 0},
        {"no room left", false, 3, 3, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingCompanionSource source(c.failing);
        std::vector<BattleUnitInstance*> spawned;
        const int made = c.split ? BattleCompanionSpawnRules::SpawnMon17SplitOnDeath(&source, {}, 200.0f, 20.0f, spawned)
                                 : BattleCompanionSpawnRules::SpawnHero08SummonsOnSkillUse(&source, {}, c.alive, 300.0f, 30.0f, c.maxAlive, spawned);
        EXPECT_EQ(made, c.spawned);
        // The returned number and the length of the list have to agree, even when an order failed.
        EXPECT_EQ(static_cast<int>(spawned.size()), c.spawned);
        EXPECT_EQ(source.asked, c.asked);
        for (BattleUnitInstance* instance : spawned) EXPECT_NE(instance, nullptr);
    }
}

namespace {
// The shipped content with a row that makes the Hero_08 summon shoot.
class ShootingSummonTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Remembered before the switch below, since the root is shared by the whole process and
        // has to be put back.
        previousRoot_ = engine::Resources::Root();
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        root_ = std::filesystem::temp_directory_path() / ("varnholt_shooting_summon_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::copy(VARNHOLT_TEST_ASSETS, root_, std::filesystem::copy_options::recursive);
        const std::filesystem::path heroes = root_ / "TableDatas" / "HeroData.json";
        std::ifstream in(heroes);
        nlohmann::json rows = nlohmann::json::parse(in);
        // Closed before the same file is opened again for writing.
        in.close();
        // Starts from an existing row, so the columns not set here keep usable values.
        nlohmann::json summon = rows.at(0);
        summon["Id"] = 999;
        summon["StringId"] = "Hero_08_Summon";
        summon["Attack_Type"] = "Projectile";
        summon["Proj_PrefabPath"] = "Proj_Hero_08";
        rows.push_back(summon);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(heroes) << rows.dump(2);
        engine::Resources::SetRoot(root_);
        // Created after the root is switched, so that the tables come from the copy with the added
        // row.
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    }
    void TearDown() override {
        // The world goes first, while its asset files still exist; then the old root returns and
        // the copy is deleted.
        WorldTest::TearDown();
        engine::Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // Every launch, and what else the battle shows, dropped.
    class LaunchRecorder final : public IBattlePresentationObserver {
    public:
        struct Launch {
            BattleProjectileSide side;
            std::string templatePath;
            engine::Vector3 from;
        };
        void OnDamageText(const BattleUnitInstance*, engine::Vector3, float, bool, DamageTextDisplayKind) override {}
        void OnUnitAnimation(const BattleUnitInstance*, BattleUnitAnimationState, bool) override {}
        void OnMeleeImpactVfx(const BattleUnitInstance*) override {}
        void OnHeroAttackSound(std::string_view) override {}
        void OnMonsterAttackSound(std::string_view) override {}
        void OnMonsterDeathSound(std::string_view) override {}
        void OnHeroDeathHaptic() override {}
        // The path arrives as a view, so it is copied into a string that can be read after the
        // call.
        void OnProjectileLaunched(int, BattleProjectileSide side, std::string_view path, engine::Vector3 from, engine::Vector3) override {
            launches.push_back({side, std::string(path), from});
        }
        void OnProjectileArrived(int, engine::Vector3) override {}
        void OnKillCoinLoot(engine::Vector3, int, int) override {}
        void OnBattleFinished(BattleEndReason) override {}
        std::vector<Launch> launches;
    };

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};
}  // namespace

// Follows one summon from its cast through a single ranged attack: launch, standing still, hit and
// cooldown.
TEST_F(ShootingSummonTest, ASummonWhoseRowShootsAttacksFromHomeWithAProjectileThatLandsItsHit) {
    HeadlessWaveSession session;
    HeadlessWaveRequest request;
    request.Bootstrap = Party(5, {"Hero_08", "Hero_01", "Hero_02"}, 10, 0);
    request.MonsterStringIds = {"Mon_13", "Mon_13", "Mon_13"};
    session.Begin(request);
    Controller& c = session.Controller();
    LaunchRecorder recorder;
    // Set before the summon can act, so its first launch is recorded.
    c.SetPresentationObserver(&recorder);
    Controller::HeroBattleState* summoner = c.Heroes()[0];
    c.GetHeroSkillLoadout(summoner)->CooldownTracker().ResetSlot(1);
    c.ExecuteHeroSkillRoutine(summoner, 1, nullptr, nullptr);
    ASSERT_EQ(c.CountAliveSummonedAllies(), 1);
    Controller::HeroAllyCompanionBattleState* summon = c.HeroAllyCompanions()[0];
    ASSERT_NE(summon->UnitView, nullptr);
    // A copy, against which the unit's later positions are compared.
    const engine::Vector3 home = summon->HomePosition;
    float health = 0.0f;
    // Summed over all monsters, so the test does not depend on which one the summon aims at.
    for (auto* m : c.Monsters()) health += m->Runtime->CurrentHp();
    // The summon acts first: it shoots from where it stands and never walks.
    c.Step(1.0f / 60.0f);
    // Stops the test here, as the next lines read the first launch.
    ASSERT_FALSE(recorder.launches.empty());
    EXPECT_EQ(recorder.launches[0].side, BattleProjectileSide::Hero);
    EXPECT_EQ(recorder.launches[0].templatePath, "Proj_Hero_08");
    EXPECT_EQ(recorder.launches[0].from.x, home.x);
    EXPECT_EQ(recorder.launches[0].from.y, home.y);
    // The cooldown stays at 0 while the attack is under way and is set when it ends, which ends
    // this loop. The 30 frames are half a second at 60 frames per second; an attack that takes
    // longer fails the last check.
    for (int frame = 0; frame < 30 && summon->CooldownRemaining <= 0.0f; ++frame) {
        c.Step(1.0f / 60.0f);
        EXPECT_EQ(summon->UnitView->Position.x, home.x);
        EXPECT_EQ(summon->UnitView->Position.y, home.y);
    }
    // The arrival landed the hit and the attack ended with a full cooldown.
    float after = 0.0f;
    for (auto* m : c.Monsters()) after += m->Runtime->CurrentHp();
    EXPECT_LT(after, health);
    EXPECT_GT(summon->CooldownRemaining, 0.0f);
}
