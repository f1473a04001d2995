/*
 * Checks how RunRuleAggregator holds board modifiers and battle observers and calls them in
 * registration order. Small fakes stand in for the battle: recorders write their name to a shared
 * log or change the damage, and a modifier adds one to a chain length. The later tests change the
 * registrations from inside a callback, which fixes the rule that a walk goes by position in the
 * live list, not over a copy taken at its start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/core/BattleLifeCycleObserverBase.h"
#include "game/data/core/IRuntimeBattleContext.h"
#include "game/data/core/IRuntimeHeroView.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/data/core/SoulBoardModifierBase.h"

using namespace Game::Core;

namespace {

// The fakes can return null because the recorders ignore the hero and context passed to them; what
// matters is whether those pointers are null.
struct Context final : IRuntimeBattleContext {
    ISoulBoardTopologyHost* SoulBoard() const override { return nullptr; }
};
struct FakeHero final : IRuntimeHeroView {
    const ISoulSocketView* OccupiedSocket() const override { return nullptr; }
};

// Observer that records its name and runs an optional action in every callback.
struct Recorder final : BattleLifeCycleObserverBase {
    Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    void OnWaveStart(IRuntimeBattleContext*) override {
        // The name is logged before the action runs, so an action can tell from the log's size
        // whether this is the first call.
        log.push_back(name);
        if (action) action();
    }
    void OnHeroTakeDamage(IRuntimeHeroView*, float& damage, IRuntimeBattleContext*) override {
        if (damageRule) damage = damageRule(damage);
    }
    void OnHeroFatalDamage(IRuntimeHeroView*, bool& preventDeath, IRuntimeBattleContext*) override {
        log.push_back(name);
        preventDeath = true;
    }
    std::string name;
    // Held by reference, so the log must be declared before the recorders and outlive them.
    std::vector<std::string>& log;
    std::function<void()> action;
    std::function<float(float)> damageRule;
};

struct AddOne final : SoulBoardModifierBase {
    int ModifyMaxChainLength(int baseLength) override { return baseLength + 1; }
};

// Feeds each modifier's result into the next one, so with base 4 and two AddOne entries the result
// is 6.
int FoldChainLength(const RunRuleAggregator& rules, int base) {
    rules.ForEachBoardModifier([&](ISoulBoardModifier& m) { base = m.ModifyMaxChainLength(base); });
    return base;
}

}  // namespace

TEST(RunRuleAggregator, NullIsIgnoredAndDuplicatesAreHeldTwice) {
    RunRuleAggregator rules;
    // The typed empty pointers, and the cast below, select the modifier or observer overload; a
    // bare nullptr would not say which one is meant.
    rules.Register(RunRuleAggregator::ModifierPtr{});
    rules.Register(RunRuleAggregator::ObserverPtr{});
    rules.Unregister(static_cast<const ISoulBoardModifier*>(nullptr));
    EXPECT_TRUE(rules.BoardModifiers().empty());
    EXPECT_TRUE(rules.LifeObservers().empty());
    EXPECT_EQ(FoldChainLength(rules, 4), 4);

    auto extender = std::make_shared<AddOne>();
    rules.Register(extender);
    rules.Register(extender);
    EXPECT_EQ(FoldChainLength(rules, 4), 6);
    // Unregister removes one entry for the pointer, not every one, so the second registration
    // still turns 4 into 5.
    rules.Unregister(extender.get());
    EXPECT_EQ(rules.BoardModifiers().size(), 1u);
    EXPECT_EQ(FoldChainLength(rules, 4), 5);
    rules.Clear();
    EXPECT_EQ(FoldChainLength(rules, 4), 4);
}

TEST(RunRuleAggregator, DamageObserversChainInRegistrationOrder) {
    struct Case {
        bool halveFirst;
        float expected;
    };
    // The damage is passed by reference from one observer to the next, so order matters: 30 * 0.5
    // - 10 = 5, but (30 - 10) * 0.5 = 10.
    for (const Case c : {Case{true, 5.0f}, Case{false, 10.0f}}) {
        std::vector<std::string> log;
        auto halve = std::make_shared<Recorder>("halve", log);
        halve->damageRule = [](float d) { return d * 0.5f; };
        auto minus = std::make_shared<Recorder>("minus", log);
        minus->damageRule = [](float d) { return d - 10.0f; };
        RunRuleAggregator rules;
        if (c.halveFirst) {
            rules.Register(halve);
            rules.Register(minus);
        } else {
            rules.Register(minus);
            rules.Register(halve);
        }
        FakeHero hero;
        Context ctx;
        float damage = 30.0f;
        rules.NotifyHeroTakeDamage(&hero, damage, &ctx);
        EXPECT_FLOAT_EQ(damage, c.expected);
    }
}

TEST(RunRuleAggregator, NullHeroOrContextCallsNoObserver) {
    std::vector<std::string> log;
    RunRuleAggregator rules;
    rules.Register(std::make_shared<Recorder>("a", log));
    FakeHero hero;
    Context ctx;
    bool preventDeath = false;
    // The recorder would set preventDeath and log its name, so a flag that is still false and an
    // empty log prove that it was not called.
    rules.NotifyHeroFatalDamage(nullptr, preventDeath, &ctx);
    EXPECT_FALSE(preventDeath);
    rules.NotifyHeroFatalDamage(&hero, preventDeath, nullptr);
    rules.NotifyBattleWaveStarted(nullptr);
    EXPECT_TRUE(log.empty());
    // With both pointers present the same observer does run, which shows that the silence above
    // came from the null checks.
    rules.NotifyHeroFatalDamage(&hero, preventDeath, &ctx);
    EXPECT_TRUE(preventDeath);
}

TEST(RunRuleAggregator, RegisteringDuringAWalkCallsTheNewHookInTheSameWalk) {
    std::vector<std::string> log;
    RunRuleAggregator rules;
    auto late = std::make_shared<Recorder>("late", log);
    auto first = std::make_shared<Recorder>("first", log);
    first->action = [&] {
        // The guard registers the late observer only on the first call. The list grows during the
        // walk, and the walk checks its current length, so the new entry at the end is reached as
        // well.
        if (log.size() == 1) rules.Register(late);
    };
    rules.Register(first);
    Context ctx;
    rules.NotifyBattleWaveStarted(&ctx);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(RunRuleAggregator, RemovalDuringAWalkSkipsTheHookThatFollowed) {
    std::vector<std::string> log;
    RunRuleAggregator rules;
    Context ctx;
    // a removes b: c shifts into b's place and is the one after a, so b is not called and c is.
    {
        auto a = std::make_shared<Recorder>("a", log);
        auto b = std::make_shared<Recorder>("b", log);
        auto c = std::make_shared<Recorder>("c", log);
        // The action captures a raw pointer because Unregister identifies an entry by address; b
        // itself stays owned by this block.
        a->action = [&rules, raw = b.get()] { rules.Unregister(raw); };
        rules.Register(a);
        rules.Register(b);
        rules.Register(c);
        rules.NotifyBattleWaveStarted(&ctx);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    }
    rules.Clear();
    log.clear();
    // A hook that removes itself while its owner drops the last reference: the walk keeps it alive
    // until its call returns, and the hook that shifted into its slot is skipped.
    {
        auto self = std::make_shared<Recorder>("self", log);
        auto next = std::make_shared<Recorder>("next", log);
        auto after = std::make_shared<Recorder>("after", log);
        // A shared pointer captured in the recorder's own action would keep it alive for good, and
        // the aggregator's entry would no longer be the last reference.
        Recorder* raw = self.get();
        raw->action = [&rules, raw] {
            rules.Unregister(raw);
            // The running lambda is stored in the recorder's own action member, so destroying the
            // recorder during Unregister would also destroy the captures used here.
            raw->name = "self-after-removal";  // still alive here
        };
        // Moving hands over the only reference, so removing the entry drops the aggregator's hold
        // on the recorder while its callback is still running.
        rules.Register(std::move(self));
        rules.Register(next);
        rules.NotifyBattleWaveStarted(&ctx);
        // Self sat at position 0. After its removal next moves to 0, the walk goes on to position
        // 1, and the list of length 1 ends there.
        EXPECT_EQ(log, (std::vector<std::string>{"self"}));
        EXPECT_EQ(rules.LifeObservers().size(), 1u);
        rules.Register(after);
        log.clear();
        rules.NotifyBattleWaveStarted(&ctx);
        // Only the walk in progress skipped next; a new walk starts at position 0 and reaches it.
        EXPECT_EQ(log, (std::vector<std::string>{"next", "after"}));
    }
}
