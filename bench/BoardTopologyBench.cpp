// A full topology recompute and a backward walk for every hero on a 21-socket board with every
// socket linked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/soulboard/model/items/rules/TriangleAmuletBoardModifier.h"
#include "game/data/core/RunRuleAggregator.h"
#include "game/data/core/SoulBoardModifierBase.h"
#include "game/soulboard/model/LinkEffectTransferMultiplier.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardIncomingLinkEffectWalker.h"

namespace {

using Game::InGame::SoulBoard::SoulBoardGrid;

// Adds one to whatever limit it is handed instead of setting a fixed number. The benchmark asks
// for two outgoing links on each socket.
struct TwoOutgoingLinks final : Game::Core::SoulBoardModifierBase {
    int ModifyMaxOutgoingLinks(const Game::Core::ISoulSocketView*, int baseOutgoing) override { return baseOutgoing + 1; }
};

void BM_BoardTopologyRecomputeAndHeroWalks(benchmark::State& state) {
    constexpr int kSockets = 21;
    // Has to agree with the i % 7 test below: of sockets 0 to 20, that test picks 0, 7 and 14.
    constexpr int kHeroSockets[] = {0, 7, 14};
    Game::Core::RunRuleAggregator rules;
    rules.Register(std::make_shared<TwoOutgoingLinks>());
    rules.Register(std::make_shared<Game::InGame::Items::Rules::TriangleAmuletBoardModifier>());
    // The grid is given a plain pointer to rules, which is declared first and therefore destroyed
    // after this handle to the grid.
    auto grid = std::make_shared<SoulBoardGrid>(kSockets, kSockets, &rules);
    for (int i = 0; i < kSockets; ++i) {
        const bool hero = i % 7 == 0;
        // Socket 7 gets "Hero_02" and socket 9 gets "Soul_02", so the six soul ids repeat between
        // the heroes.
        grid->TryPlaceSoul(i, hero ? "Hero_0" + std::to_string(i / 7 + 1) : "Soul_0" + std::to_string(i % 7));
    }
    // Every socket feeds the next one around the ring and one three places on.
    int links = 0;
    // The modulo closes the ring: socket 20 links to 0 and to 2. Only accepted links are counted,
    // so the "links" counter reaches 42 when none is refused and shows a drop if a rule starts
    // refusing some.
    for (int i = 0; i < kSockets; ++i) {
        links += grid->TrySetOutgoingLink(i, (i + 1) % kSockets) ? 1 : 0;
        links += grid->TrySetOutgoingLink(i, (i + 3) % kSockets) ? 1 : 0;
    }
    const auto& modifiers = rules.BoardModifiers();
    for (auto _ : state) {
        // Without the mark, the flush would have nothing to recompute from the second iteration
        // on. The flush comes before the walks because their multipliers read the last topology
        // result.
        grid->MarkTopologyDirty();
        grid->FlushTopologyIfDirty();
        float total = 0.0f;
        for (int hero : kHeroSockets) {
            Game::InGame::SoulBoard::SoulBoardIncomingLinkEffectWalker::Walk(
                grid.get(), hero, [&](const Game::InGame::SoulBoard::SoulBoardIncomingLinkTrace& t, const std::string&) {
                    total += Game::InGame::SoulBoard::LinkEffectTransferMultiplier::GetStatBuffMultiplier(
                        t.LinkStepIndex, t.RelaySocketIndexTowardTarget, t.SocketIndex, grid.get(), &grid->LastTopologyResult(),
                        &modifiers);
                    return true;
                });
        }
        // Keeps the sum observable, so the compiler cannot drop the walks that produce it.
        benchmark::DoNotOptimize(total);
    }
    state.counters["links"] = links;
}
BENCHMARK(BM_BoardTopologyRecomputeAndHeroWalks)->Unit(benchmark::kMicrosecond);

}  // namespace
