/*
 * Tests what run items do at three depths: the stat arithmetic on bare numbers, the rules and life
 * observers of a board with items equipped, and whole headless battles. The middle tests build a
 * board, equip items by string id and send the wave notifications by hand, while the last leaves
 * the wave to the headless runner. Two pieces of state outlive a single call: the registered
 * monster roster, which is scoped to an object, and the static dodge roll source, which the tests
 * that set it put back to null at their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/RuntimeBattleContext.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/data/catalogs/item/InGameItemEffectKind.h"
#include "game/data/core/ISpawnedMonsterRoster.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/EquippedItemContainer.h"
#include "game/soulboard/model/items/ItemHeroStatWaveStartMutator.h"
#include "game/soulboard/model/items/rules/ItemLifeObservers.h"
#include "tests/game/battle/BattleAssetsFixture.h"

using Game::Catalogs::Item::InGameItemEffectKind;
using Game::InGame::Battle::HeadlessWaveRequest;
using Game::InGame::Battle::HeadlessWaveRunner;
using Game::InGame::Battle::RuntimeBattleContext;
using Game::InGame::Hero::HeroCombatStats;
using Game::InGame::Hero::PartyHeroBoardCombatRefresher;
using Game::InGame::Hero::RuntimeHero;
using Game::InGame::Items::ItemHeroStatWaveStartMutator;
using Game::InGame::SoulBoard::SoulBoardRuntime;
namespace Rules = Game::InGame::Items::Rules;

namespace {

// A roster of fixed ids, registered while it lives.
class FixedRoster final : public Game::Core::ISpawnedMonsterRoster {
public:
    // The ids are in place before Register runs, so the roster is complete by the time a lookup
    // can reach it.
    explicit FixedRoster(std::vector<std::string> ids) : ids_(std::move(ids)) { Register(this); }
    // Withdrawing in the destructor body happens while ids_ still exists, since members are
    // destroyed only afterwards.
    ~FixedRoster() override { Withdraw(this); }
    // The view points into ids_, so it is good only while this roster lives. A slot below zero or
    // past the end yields an empty view, the same answer as a slot that holds an empty id.
    std::string_view SpawnedMonsterStringId(int slot) const override {
        return slot >= 0 && slot < static_cast<int>(ids_.size()) ? std::string_view(ids_[static_cast<size_t>(slot)]) : std::string_view();
    }

private:
    std::vector<std::string> ids_;
};

class RunItemsTest : public BattleAssetsTest {
protected:
    // The board is initialised before the refresh, because the refresh computes the heroes' stats
    // from it. Passing false asks for the rebuild done outside a battle, which leaves wave bonuses
    // out; a test then adds them with WaveStart.
    SoulBoardRuntime* MakeBoard(int seed = 12345) {
        auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoardRuntime>();
        board->InitializeFromBootstrapOrDefault(Record(seed));
        PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
        return board;
    }
    // Runs just the board's wave-start rules, with no battle behind them. The context lives on the
    // stack for the length of the call.
    static void WaveStart(SoulBoardRuntime* board) {
        RuntimeBattleContext context(board->Grid(), board);
        board->Rules()->NotifyBattleWaveStarted(&context);
    }
    // Counterpart of WaveStart for the rules that act when a wave is over, such as healing.
    static void WaveEnd(SoulBoardRuntime* board) {
        RuntimeBattleContext context(board->Grid(), board);
        board->Rules()->NotifyBattleWaveEnded(&context);
    }
};

// These two rolls sit on either side of the dodge limit: 0.04 dodges, while 0.05 already counts as
// a miss.
float ScriptedRoll() { return 0.04f; }
float MissRoll() { return 0.05f; }

}  // namespace

// Uses no fixture, since the bonus function needs only a stats struct and a kind. Whole structs
// are compared, so a bonus that also touched some other field would fail here.
TEST(RunItemStatBonus, EveryKindOnFixedStats) {
    HeroCombatStats base;
    base.MaxHp = 100.0f;
    base.Attack = 20.0f;
    base.AttackCooldown = 1.0f;
    base.CritChance = 0.2f;
    base.CritDamageMultiplier = 1.5f;
    // Starting from 5 rather than 0 shows that reduction points are added: 5 + 10 gives 15 and 5 +
    // 30 gives 35.
    base.CooldownReductionPercentPoints = 5.0f;
    struct Case {
        InGameItemEffectKind kind;
        HeroCombatStats expected;
    };
    // Edits a copy of base, so each expected value differs from it only in the fields its lambda
    // names.
    auto with = [&](auto edit) {
        HeroCombatStats s = base;
        edit(s);
        return s;
    };
    // Several expected values are spelled as float operations, such as 1.5f * 1.4f, because a
    // product may round differently from the literal 2.1f.
    const Case cases[] = {
        {InGameItemEffectKind::SwiftAmulet, with([](HeroCombatStats& s) { s.AttackCooldown = 1.0f * 0.9f; })},
        {InGameItemEffectKind::TrainingTome, with([](HeroCombatStats& s) { s.Attack = 20.0f * 1.15f; })},
        {InGameItemEffectKind::NimbleStone, with([](HeroCombatStats& s) { s.CooldownReductionPercentPoints = 15.0f; })},
        {InGameItemEffectKind::RagePotion, base},  // no boss on the field
        {InGameItemEffectKind::SteelSkin, with([](HeroCombatStats& s) { s.MaxHp = 150.0f; })},
        {InGameItemEffectKind::ElementGem, with([](HeroCombatStats& s) { s.CritChance = 0.2f + 0.1f; })},
        {InGameItemEffectKind::AmplificationOrb, with([](HeroCombatStats& s) { s.CritDamageMultiplier = 1.5f * 1.4f; })},
        {InGameItemEffectKind::TranscendenceStone, with([](HeroCombatStats& s) {
             // The one kind here that changes two fields at once.
             s.CooldownReductionPercentPoints = 35.0f;
             s.AttackCooldown = 0.7f;
         })},
        {InGameItemEffectKind::HealingChalice, base},
        {InGameItemEffectKind::TriangleAmulet, base},
        {InGameItemEffectKind::ShadowCloak, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HeroCombatStats s = base;
        ItemHeroStatWaveStartMutator::ApplyWaveStartStatBonus(s, c.kind);
        EXPECT_EQ(s, c.expected);
    }
    // A cooldown of zero must stay exactly zero: the bonus scales it and imposes no minimum.
    HeroCombatStats noCooldown = base;
    noCooldown.AttackCooldown = 0.0f;
    ItemHeroStatWaveStartMutator::ApplyWaveStartStatBonus(noCooldown, InGameItemEffectKind::SwiftAmulet);
    EXPECT_EQ(noCooldown.AttackCooldown, 0.0f);
}

// The inner scope withdraws the first roster before the second one registers, so the boss can only
// come from the second list.
TEST_F(RunItemsTest, RagePotionNeedsABossAmongTheSpawnedMonsters) {
    EXPECT_FALSE(ItemHeroStatWaveStartMutator::IsBossBattleActive());
    {
        FixedRoster roster({"Mon_01", "Mon_02"});
        EXPECT_FALSE(ItemHeroStatWaveStartMutator::IsBossBattleActive());
    }
    // The empty id in the middle checks that the search goes on past a blank slot and still finds
    // the boss in slot 2.
    FixedRoster roster({"Mon_01", "", "Boss_01"});
    EXPECT_TRUE(ItemHeroStatWaveStartMutator::IsBossBattleActive());
    HeroCombatStats s;
    s.Attack = 10.0f;
    // The roster must still be alive here, because this kind depends on a boss being present: 10
    // becomes 13.
    ItemHeroStatWaveStartMutator::ApplyWaveStartStatBonus(s, InGameItemEffectKind::RagePotion);
    EXPECT_EQ(s.Attack, 10.0f * 1.3f);
}

TEST_F(RunItemsTest, StatItemsApplyOncePerWaveInEquipOrder) {
    SoulBoardRuntime* board = MakeBoard();
    RuntimeHero* hero = board->GetPartyRuntimeHero(0);
    // A copy, not a reference, so it keeps the values from before any item was equipped.
    const HeroCombatStats plain = hero->FinalStats();
    ASSERT_TRUE(board->TryEquipItem("Item_05"));
    ASSERT_TRUE(board->TryEquipItem("Item_18"));
    ASSERT_TRUE(board->TryEquipItem("Item_10"));
    // The second pass catches stacking. If the refresh left the first wave's bonus in place, the
    // points would grow by 80 instead of 40 and the cooldown factor would be 0.49 instead of 0.7.
    for (int wave = 0; wave < 2; ++wave) {
        PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
        // The items are already equipped, yet the refresh alone yields plain stats; the bonus
        // arrives only with the wave start.
        EXPECT_EQ(hero->FinalStats(), plain);
        WaveStart(board);
        EXPECT_EQ(hero->FinalStats().CooldownReductionPercentPoints, plain.CooldownReductionPercentPoints + 40.0f);
        EXPECT_EQ(hero->FinalStats().AttackCooldown, plain.AttackCooldown * 0.7f);
        EXPECT_EQ(hero->FinalStats().MaxHp, plain.MaxHp * 1.5f);
        // The baseline has to move along with the final stats, so the item bonus is part of both.
        EXPECT_EQ(hero->StatusBaselineStats(), hero->FinalStats());
        // The wave session's rebuild capped the health before the bonus; the bonus does not raise it.
        EXPECT_LE(hero->CurrentHp(), plain.MaxHp);
    }
    // A battle-time rebuild asks for the bonuses again and keeps health above the plain maximum.
    hero->SetCurrentHp(plain.MaxHp * 1.4f);
    // With a plain maximum of 100, health is 140 and the boosted maximum 150. A rebuild that
    // capped health before restoring the bonus would cut it to 100.
    PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, true);
    EXPECT_EQ(hero->FinalStats().MaxHp, plain.MaxHp * 1.5f);
    EXPECT_EQ(hero->FinalStats().CooldownReductionPercentPoints, plain.CooldownReductionPercentPoints + 40.0f);
    EXPECT_EQ(hero->CurrentHp(), plain.MaxHp * 1.4f);
}

// The three heroes cover the three outcomes of a heal of 50: 30 rises to 80 unless the maximum is
// lower, 0 stays 0 because a fallen hero is not revived, and a hero 10 short of full stops at the
// maximum.
TEST_F(RunItemsTest, HealingChaliceHealsLivingHeroesAtWaveEnd) {
    SoulBoardRuntime* board = MakeBoard();
    ASSERT_TRUE(board->TryEquipItem("Item_01"));
    RuntimeHero* a = board->GetPartyRuntimeHero(0);
    RuntimeHero* b = board->GetPartyRuntimeHero(1);
    RuntimeHero* c = board->GetPartyRuntimeHero(2);
    const float max = a->FinalStats().MaxHp;
    a->SetCurrentHp(30.0f);
    b->SetCurrentHp(0.0f);
    c->SetCurrentHp(c->FinalStats().MaxHp - 10.0f);
    WaveEnd(board);
    EXPECT_EQ(a->CurrentHp(), std::min(80.0f, max));
    EXPECT_EQ(b->CurrentHp(), 0.0f);
    EXPECT_EQ(c->CurrentHp(), c->FinalStats().MaxHp);
}

// Calls the observers directly, aura before cloak. The aura takes off a tenth, so 100 becomes 90
// and 50 becomes 45; a dodge sets the damage to 0; zero and negative damage pass through
// unchanged.
TEST_F(RunItemsTest, DamageHooksOfAuraAndCloak) {
    RuntimeHero hero;
    Rules::ItemIntimidatingAuraLifeObserver aura(0.1f);
    Rules::ItemShadowCloakLifeObserver cloak;
    struct Case {
        bool aura;
        bool cloak;
        float (*roll)();
        float in;
        float out;
    };
    const Case cases[] = {
        {true, false, &MissRoll, 100.0f, 90.0f},   {true, false, &MissRoll, 0.0f, 0.0f},
        {false, true, &ScriptedRoll, 100.0f, 0.0f}, {false, true, &MissRoll, 100.0f, 100.0f},
        {true, true, &ScriptedRoll, 50.0f, 0.0f},   {true, true, &MissRoll, 50.0f, 45.0f},
        {true, true, &MissRoll, -3.0f, -3.0f},
    };
    for (const Case& c : cases) {
        // The source is static and shared by all cloak observers, so each case sets its own roll
        // before any hook runs.
        Rules::ItemShadowCloakLifeObserver::SetRollSource(c.roll);
        float damage = c.in;
        if (c.aura) aura.OnHeroTakeDamage(&hero, damage, nullptr);
        if (c.cloak) cloak.OnHeroTakeDamage(&hero, damage, nullptr);
        // Compared with float tolerance, since scaling by a tenth need not round to the exact
        // literal.
        EXPECT_FLOAT_EQ(damage, c.out) << c.in;
        float none = c.in;
        aura.OnHeroTakeDamage(nullptr, none, nullptr);  // no hero: untouched
        EXPECT_EQ(none, c.in);
    }
    // Null brings back the built-in roll, whose result is random and can only be checked for its
    // range.
    Rules::ItemShadowCloakLifeObserver::SetRollSource(nullptr);
    const float roll = Rules::ItemShadowCloakLifeObserver::RollDodge();
    EXPECT_GE(roll, 0.0f);
    EXPECT_LE(roll, 1.0f);
}

TEST_F(RunItemsTest, EmergencyShieldSavesOncePerBattleAndAConsumableOneLeaves) {
    SoulBoardRuntime* board = MakeBoard();
    ASSERT_TRUE(board->TryEquipItem("Item_09"));  // consumable in the shipped table
    // Equipped after the shield, so the walk over the observers still has an entry to visit once
    // the shield has removed itself.
    ASSERT_TRUE(board->TryEquipItem("Item_06"));
    RuntimeHero* hero = board->GetPartyRuntimeHero(0);
    WaveStart(board);
    RuntimeBattleContext context(board->Grid(), board);
    bool prevent = false;
    board->Rules()->NotifyHeroFatalDamage(hero, prevent, &context);  // unequips itself inside the walk
    EXPECT_TRUE(prevent);
    EXPECT_EQ(board->EquippedItemStringIds(), (std::vector<std::string>{"Item_06"}));
    EXPECT_EQ(board->Rules()->LifeObservers().size(), 1u);
    // The flag is passed by reference and still holds true from the first hit, so it must be
    // cleared to show that nothing prevents the second.
    prevent = false;
    board->Rules()->NotifyHeroFatalDamage(hero, prevent, &context);
    EXPECT_FALSE(prevent);

    // With false as the last argument the shield is not used up for good: it saves once, refuses
    // the second fatal hit, and is armed again by the next wave start.
    Rules::EmergencyShieldLifeObserver lasting(board, "Item_09", false);
    lasting.OnWaveStart(nullptr);
    for (int battle = 0; battle < 2; ++battle) {
        bool first = false;
        lasting.OnHeroFatalDamage(hero, first, nullptr);
        EXPECT_TRUE(first);
        bool second = false;
        lasting.OnHeroFatalDamage(hero, second, nullptr);
        EXPECT_FALSE(second);
        lasting.OnWaveStart(nullptr);
    }
    // The shield was re-armed at the end of the loop. Entering with the flag already true must
    // leave its charge unspent.
    bool already = true;
    lasting.OnHeroFatalDamage(hero, already, nullptr);
    EXPECT_FALSE(lasting.ConsumedThisBattle());  // another rule prevented it first
}

TEST_F(RunItemsTest, EveryItemOnAFixedWave) {
    // The same seed and wave with each item equipped alone: what the item changes shows in the
    // battle's trace or in the party afterwards (health, maximum health). A won wave and a lost one.
    struct Scenario {
        int32_t seed;
        int wave;
        std::vector<std::string> heroes;
        std::string stage;
        std::vector<std::string> monsters;
    };
    const Scenario won{4242, 9, {"Hero_01", "Hero_02", "Hero_03"}, "Stage_01", {"Mon_01", "Mon_03", "Mon_04", "Mon_05"}};
    const Scenario lost{-5, 10, {"Hero_07", "Hero_08", "Hero_09"}, "Stage_04", {}};
    const Scenario boss{4242, 5, {"Hero_01", "Hero_02", "Hero_03"}, "Stage_01", {"Boss_01", "Mon_01"}};
    struct Outcome {
        uint64_t hash = 0;
        float hp = 0.0f;
        // Kept apart from current health, because a bonus to the maximum may leave both the trace
        // and the health as they were.
        float maxHp = 0.0f;
        Game::InGame::Battle::BattleEndReason reason{};
    };
    // Builds a new board for each fight, so no health or item carries over. The board and the
    // request get the same record, which leaves the item as the only difference between two fights
    // of one scenario.
    auto fight = [&](const Scenario& sc, const std::string& item) {
        auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoardRuntime>();
        board->InitializeFromBootstrapOrDefault(Record(sc.seed, sc.heroes, sc.stage));
        if (!item.empty()) {
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // this lambda returns an Outcome.
            EXPECT_TRUE(board->TryEquipItem(item));
        }
        HeadlessWaveRequest request;
        request.Bootstrap = Record(sc.seed, sc.heroes, sc.stage);
        request.WaveIndex1Based = sc.wave;
        request.MonsterStringIds = sc.monsters;
        request.Board = board;
        const auto result = HeadlessWaveRunner::Run(request);
        EXPECT_TRUE(result.Finished);
        Outcome o{result.TraceHash, 0.0f, 0.0f, result.EndReason};
        for (int slot = 0; slot < 3; ++slot) {
            o.hp += board->GetPartyRuntimeHero(slot)->CurrentHp();
            o.maxHp += board->GetPartyRuntimeHero(slot)->FinalStats().MaxHp;
        }
        return o;
    };
    const Outcome plainWon = fight(won, "");
    const Outcome plainLost = fight(lost, "");
    const Outcome plainBoss = fight(boss, "");
    // The comparisons below rely on how these two waves end; the lost one, for instance, supplies
    // the fatal damage that Item_09 needs. If the endings shift, the test stops here.
    ASSERT_EQ(plainWon.reason, Game::InGame::Battle::BattleEndReason::WaveCleared);
    ASSERT_EQ(plainLost.reason, Game::InGame::Battle::BattleEndReason::PartyWiped);
    // The link items and the two equip effects act on the board, not on a battle of a plain board.
    struct Case {
        const char* item;
        const Scenario* scenario;
    };
    const Case cases[] = {{"Item_01", &won}, {"Item_02", &won}, {"Item_04", &won}, {"Item_05", &won}, {"Item_06", &won},
                          {"Item_07", &won}, {"Item_08", &boss}, {"Item_09", &lost}, {"Item_10", &won}, {"Item_13", &won},
                          {"Item_16", &won}, {"Item_18", &won}};
    Rules::ItemShadowCloakLifeObserver::SetRollSource(&ScriptedRoll);  // every hit dodged
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The baseline is chosen by address, so a case has to point at one of the three scenario
        // objects above, not at a copy.
        const Outcome& plain = c.scenario == &won ? plainWon : c.scenario == &lost ? plainLost : plainBoss;
        const Outcome o = fight(*c.scenario, c.item);
        // One difference in any of the three values is enough. Exact comparison works because the
        // same seed is expected to replay identically.
        EXPECT_TRUE(o.hash != plain.hash || o.hp != plain.hp || o.maxHp != plain.maxHp);
    }
    Rules::ItemShadowCloakLifeObserver::SetRollSource(nullptr);
}
