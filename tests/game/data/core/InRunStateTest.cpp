/*
 * Checks the state of one run and the two static helpers around it: the bridge that announces coin
 * totals and the resolver that works out the current wave and battle slot. The run state is tested
 * on its own by dirtying it and starting a new run, with a recorder listening on the bridge. The
 * resolver takes no source objects as arguments, so its tests place a run root and a flow host in
 * the test world and change their fields between calls. The expected order is the flow's last pick
 * first, then the run state, then wave 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InGameWaveIndexResolver.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "tests/engine/core/TestWorld.h"

using namespace Game::Core;
using Game::InGame::InGameExplorationFlowHost;
using Game::InGame::InGameManager;

namespace {

// Records the coin totals the bridge announces while it lives.
class CoinRecorder {
public:
    CoinRecorder()
        : token_(InGameRunCoinBridge::OnRunCoinChanged.Add([this](int total) { totals.push_back(total); })) {}
    // The callback captures this and the event outlives the recorder, so without the removal a
    // later announcement would write into a destroyed vector.
    ~CoinRecorder() { InGameRunCoinBridge::OnRunCoinChanged.Remove(token_); }
    std::vector<int> totals;

private:
    engine::Event<int>::Token token_;
};

// Fills slots from index 0, using SlotCount as the write position. Wave({{NormalBattle, 3}, {Rest,
// 0}}, 1) gives a battle with 3 monsters in slot 0, a rest node in slot 1, SlotCount 2 and slot 1
// committed. Pass -1 as selected for a wave with no committed slot.
std::shared_ptr<ExplorationWaveOffer> Wave(std::initializer_list<std::pair<ExplorationNodeType, int>> slots,
                                           int selected) {
    auto offer = std::make_shared<ExplorationWaveOffer>();
    for (const auto& [type, count] : slots) {
        auto slot = std::make_shared<ExplorationOfferSlot>(type);
        slot->BattleMonsterCount = count;
        offer->Slots[static_cast<size_t>(offer->SlotCount++)] = slot;
    }
    offer->SelectedSlotIndex = selected;
    return offer;
}

TEST(InRunStateTest, NewStateAndNewRun) {
    InRunState state;
    ASSERT_NE(state.PathMap, nullptr);
    EXPECT_EQ(state.PathMap->MaxWaveCount, 10);
    EXPECT_EQ(state.CurrentWaveIndex, 1);
    EXPECT_TRUE(state.EquippedItemStringIds.empty());
    EXPECT_EQ(state.RunSeed, 0);

    // These values all differ from what a reset leaves, so the checks after it cannot pass on
    // untouched defaults.
    state.RunCoin = 40;
    state.MonstersKilledCount = 7;
    state.CurrentWaveIndex = 5;
    state.ConsecutiveNonCombatNodePicks = 2;
    state.PendingAugmentTierBonus = 1;
    state.PendingAbilitySoulRewardMultiplier = 2;
    state.PendingWaveResumeAfterRevive = true;
    state.SetAugmentRerollChargesForRun(4);
    state.SetEquippedItemSnapshot({"Item_01"});
    state.PathMap->Waves[0] = std::make_shared<ExplorationWaveOffer>();
    const auto mapBefore = state.PathMap;

    // Created after the setup above, so totals holds just what InitializeForNewRun announces.
    CoinRecorder coins;
    state.InitializeForNewRun(1234, 7);
    EXPECT_EQ(coins.totals, (std::vector<int>{0}));
    EXPECT_EQ(state.RunSeed, 1234);
    EXPECT_EQ(state.CurrentWaveIndex, 1);
    EXPECT_EQ(state.RunCoin, 0);
    EXPECT_EQ(state.MonstersKilledCount, 0);
    EXPECT_EQ(state.ConsecutiveNonCombatNodePicks, 0);
    EXPECT_EQ(state.PendingAugmentTierBonus, 0);
    EXPECT_EQ(state.PendingAbilitySoulRewardMultiplier, 0);
    EXPECT_FALSE(state.PendingWaveResumeAfterRevive);
    EXPECT_EQ(state.RemainingAugmentRerollCount, 0);
    EXPECT_EQ(state.TotalAugmentRerollCount, 0);
    EXPECT_FALSE(state.HasAugmentRerollCharges);
    EXPECT_TRUE(state.EquippedItemStringIds.empty());
    // The map object is reused, so pointers to it stay valid across runs. Its waves are resized to
    // 7 and cleared, including the offer put in Waves[0] above.
    EXPECT_EQ(state.PathMap, mapBefore);
    EXPECT_EQ(state.PathMap->MaxWaveCount, 7);
    ASSERT_EQ(state.PathMap->Waves.size(), 7u);
    for (const auto& wave : state.PathMap->Waves) EXPECT_EQ(wave, nullptr);
    EXPECT_EQ(state.PathMap->ActivePickWaveIndex, 2);

    // A wave count of 0 falls back to 10, the same as in a new state. The coin total is announced
    // again although it was already 0.
    state.InitializeForNewRun(5, 0);
    EXPECT_EQ(state.PathMap->MaxWaveCount, 10);
    EXPECT_EQ(coins.totals, (std::vector<int>{0, 0}));
}

TEST(InRunStateTest, RerollChargesAndItemSnapshot) {
    InRunState state;
    // A negative count is clamped to 0 but still sets HasAugmentRerollCharges, which keeps "given
    // zero charges" distinct from "not given yet", the state after a new run.
    state.SetAugmentRerollChargesForRun(-2);
    EXPECT_TRUE(state.HasAugmentRerollCharges);
    EXPECT_EQ(state.RemainingAugmentRerollCount, 0);
    EXPECT_EQ(state.TotalAugmentRerollCount, 0);
    state.SetAugmentRerollChargesForRun(5);
    EXPECT_EQ(state.RemainingAugmentRerollCount, 5);
    EXPECT_EQ(state.TotalAugmentRerollCount, 5);

    std::vector<std::string> ids{"Item_03", "Item_11"};
    state.SetEquippedItemSnapshot(ids);
    // The state must hold its own copy: changing the caller's list afterwards leaves the snapshot
    // as it was.
    ids[0] = "Item_18";
    ids.push_back("Item_01");
    EXPECT_EQ(state.EquippedItemStringIds, (std::vector<std::string>{"Item_03", "Item_11"}));
    state.SetEquippedItemSnapshot({});
    EXPECT_TRUE(state.EquippedItemStringIds.empty());
}

TEST(InGameRunCoinBridgeTest, AnnouncesNeverNegativeTotalsInOrder) {
    std::vector<std::string> order;
    const auto a = InGameRunCoinBridge::OnRunCoinChanged.Add([&](int v) { order.push_back("a" + std::to_string(v)); });
    const auto b = InGameRunCoinBridge::OnRunCoinChanged.Add([&](int v) { order.push_back("b" + std::to_string(v)); });
    // -5 is announced as 0, and both listeners hear it in the order they were added.
    InGameRunCoinBridge::NotifyRunCoinChanged(-5);
    InGameRunCoinBridge::NotifyRunCoinChanged(12);
    // Both lambdas refer to the local order list, so they have to be removed before the test
    // returns. The 3 sent afterwards must reach neither.
    InGameRunCoinBridge::OnRunCoinChanged.Remove(a);
    InGameRunCoinBridge::OnRunCoinChanged.Remove(b);
    InGameRunCoinBridge::NotifyRunCoinChanged(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a0", "b0", "a12", "b12"}));
}

class WaveIndexResolverTest : public WorldTest {
protected:
    InGameManager* AddRunRoot() { return engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>(); }
    InGameExplorationFlowHost* AddFlowHost() {
        return engine::GameObject::Create("Flow")->AddComponent<InGameExplorationFlowHost>();
    }
};

TEST_F(WaveIndexResolverTest, WaveFromTheFlowElseTheRunState) {
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 1);  // no root at all

    InGameManager* root = AddRunRoot();
    // Wave numbers start at 1, so a stored 0 is raised to 1.
    root->RunState()->CurrentWaveIndex = 0;
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 1);
    root->RunState()->CurrentWaveIndex = 4;
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 4);

    InGameExplorationFlowHost* flow = AddFlowHost();
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 4);  // nothing picked yet
    flow->LastPickedWaveIndex = 6;
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 6);
    // The run-state variant ignores the flow: it still answers 4 while the flow says 6.
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1BasedFromRunState(), 4);
    // An inactive flow host is passed over even though its last pick is still 6.
    flow->gameObject()->SetActive(false);
    EXPECT_EQ(InGameWaveIndexResolver::ResolveCurrentWaveIndex1Based(), 4);
}

TEST_F(WaveIndexResolverTest, CurrentBattleSlot) {
    // Starting at 9 shows that both outputs are overwritten on failure too.
    int slot = 9;
    int count = 9;
    EXPECT_FALSE(InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, count));
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(count, 0);

    InRunState& state = *AddRunRoot()->RunState();
    // Waves is indexed from 0 and wave numbers from 1, so Waves[2] is wave 3 and Waves[3] is wave
    // 4.
    state.PathMap->Waves[2] = Wave({{ExplorationNodeType::NormalBattle, 3}, {ExplorationNodeType::Rest, 0}}, 1);
    state.PathMap->Waves[3] = Wave({{ExplorationNodeType::Shop, 0}, {ExplorationNodeType::Boss, 1}}, -1);
    state.CurrentWaveIndex = 3;

    // The committed slot of wave 3 is a rest node.
    EXPECT_FALSE(InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, count));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(count, 0);

    // The flow's last pick wins over the committed slot.
    InGameExplorationFlowHost* flow = AddFlowHost();
    // The flow has no picked wave yet, so wave 3 still comes from the run state and slot 0 is its
    // battle with 3 monsters.
    flow->LastPickedSlotIndex = 0;
    EXPECT_TRUE(InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, count));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(count, 3);

    // Now both wave and slot come from the flow: wave 4, slot 1, the boss with a count of 1.
    flow->LastPickedWaveIndex = 4;
    flow->LastPickedSlotIndex = 1;
    EXPECT_TRUE(InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, count));
    EXPECT_EQ(count, 1);

    // An uncommitted wave without a pick leaves the slot at -1.
    flow->LastPickedSlotIndex = -1;
    EXPECT_FALSE(InGameWaveIndexResolver::TryResolveCurrentBattleSlot(slot, count));
    EXPECT_EQ(slot, -1);
}

}  // namespace
