/*
 * Checks the record that carries a run's starting setup and the static relay that hands it over.
 * The record holds parallel arrays of three heroes and their soul levels, and its readers must
 * cope with arrays of the wrong length. Cloning repairs those lengths and copies the relic
 * snapshots, so a copy can be changed freely. The relay holds one record at a time and gives it up
 * when it is consumed.
 */
#include <gtest/gtest.h>

#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"

using Game::Core::InGameRelicSnapshot;
using Game::Core::InGameSessionBootstrap;
using Game::Core::InGameSessionBootstrapRelay;

namespace {

std::shared_ptr<InGameRelicSnapshot> Relic(const char* id, int level) {
    return std::make_shared<InGameRelicSnapshot>(id, level);
}

// Three blank hero slots are the starting shape that IsValid and the level lookup expect.
// LayoutLockSlotCount starts at -1, unlike the other layout counts, so there 0 can be told apart
// from a value that was not set.
TEST(InGameSessionBootstrapTest, NewRecordHasTheDocumentedValues) {
    const InGameSessionBootstrap record;
    EXPECT_EQ(record.HeroStringIds, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(record.HeroSoulLevels, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(record.RelicSnapshots.empty());
    EXPECT_EQ(record.RunSeed, 0);
    EXPECT_EQ(record.BaseMaxChainLength, 4);
    EXPECT_EQ(record.LayoutSocketCount, 0);
    EXPECT_EQ(record.LayoutHexConstraintCount, 0);
    EXPECT_EQ(record.LayoutLockSlotCount, -1);
    EXPECT_FALSE(record.CanMetaRevive);
    EXPECT_EQ(record.MetaReviveHealthRatio, 0.0f);
    EXPECT_EQ(record.StartingAbilitySoulRarity, "");
    EXPECT_EQ(record.StageStringId, "");
    const InGameRelicSnapshot snapshot;
    EXPECT_EQ(snapshot.RelicStringId, "");
    EXPECT_EQ(snapshot.Level, 0);
}

// A record is valid with exactly three hero entries, at least one of them not blank, and a chain
// length above 0. Whitespace such as a tab counts as blank, and the filled hero may sit in any
// slot.
TEST(InGameSessionBootstrapTest, Validity) {
    const struct {
        std::vector<std::string> heroes;
        int chain;
        bool valid;
    } cases[] = {
        {{"", " ", ""}, 4, false},
        {{"", "\t", "Hero_03"}, 4, true},
        {{"Hero_01", "", ""}, 4, true},
        {{"", "Hero_02", ""}, 4, true},
        {{"Hero_01", "Hero_02", "Hero_03"}, 0, false},
        {{"Hero_01", "Hero_02", "Hero_03"}, -1, false},
        {{"Hero_01", "Hero_02"}, 4, false},
        {{"Hero_01", "Hero_02", "Hero_03", "Hero_04"}, 4, false},
        {{}, 4, false},
    };
    for (const auto& c : cases) {
        InGameSessionBootstrap record;
        record.HeroStringIds = c.heroes;
        record.BaseMaxChainLength = c.chain;
        EXPECT_EQ(record.IsValid(), c.valid) << c.heroes.size() << " heroes, chain " << c.chain;
    }
}

// The level depends on the hero in the slot: a blank slot or an index out of range gives 0, while
// a filled slot gives at least 1.
TEST(InGameSessionBootstrapTest, HeroSoulLevels) {
    InGameSessionBootstrap record;
    record.HeroStringIds = {"Hero_01", "Hero_02", ""};
    record.HeroSoulLevels = {5, 0, 0};
    EXPECT_EQ(record.GetHeroSoulLevel(0), 5);
    EXPECT_EQ(record.GetHeroSoulLevel(1), 1);  // a hero without a stored level plays at 1
    EXPECT_EQ(record.GetHeroSoulLevel(2), 0);
    EXPECT_EQ(record.GetHeroSoulLevel(3), 0);
    EXPECT_EQ(record.GetHeroSoulLevel(-1), 0);

    // Slot 0 would read 5 if the array were indexed directly. With the wrong length the whole
    // array is ignored, and the hero falls back to 1.
    record.HeroSoulLevels = {5, 6};  // broken level array: stored levels are not read
    EXPECT_EQ(record.GetHeroSoulLevel(0), 1);
    // Index 0 exists and names a hero, but an array that isn't three long counts as having no
    // heroes, so the level is 0.
    record.HeroStringIds = {"Hero_01"};  // broken hero array too
    EXPECT_EQ(record.GetHeroSoulLevel(0), 0);
}

// The lookup trims both the requested and the stored id, compares case-sensitively and takes the
// first match, so Relic_08 gives 2 and not 3. Null entries are skipped and a negative level reads
// as 0. A blank request gives 0 even though a blank snapshot with level 4 is in the list.
TEST(InGameSessionBootstrapTest, RelicLevels) {
    InGameSessionBootstrap record;
    EXPECT_EQ(record.GetRelicLevel("Relic_08"), 0);
    record.RelicSnapshots = {nullptr, Relic("  ", 4), Relic("Relic_08", 2), Relic("Relic_08", 3),
                             Relic(" Relic_13 ", 1), Relic("Relic_02", -2)};
    const struct {
        const char* id;
        int level;
    } cases[] = {{" Relic_08 ", 2}, {"relic_08", 0}, {"Relic_13", 1}, {"Relic_02", 0},
                 {"Relic_01", 0},   {"", 0},         {"  ", 0}};
    for (const auto& c : cases) EXPECT_EQ(record.GetRelicLevel(c.id), c.level) << c.id;
}

// Hero ids are padded with blanks and soul levels cut to three entries, while the relic list keeps
// its length and its null entries in place.
TEST(InGameSessionBootstrapTest, CloneIsDeepAndNormalisesArrays) {
    InGameSessionBootstrap source;
    source.HeroStringIds = {"Hero_01", "Hero_02"};
    source.HeroSoulLevels = {3, 4, 5, 6};
    source.RelicSnapshots = {Relic("Relic_08", 2), nullptr};
    // The scalars whose defaults are tested above get other values here, so a field forgotten in
    // Clone would show up as its default. Add new fields both here and in the checks below.
    source.RunSeed = -77;
    source.BaseMaxChainLength = 5;
    source.ExtraEmptySocketsAtStart = 2;
    source.LayoutSocketCount = 15;
    source.LayoutHexConstraintCount = 2;
    source.LayoutLockSlotCount = 6;
    source.AugmentRerollCharges = 1;
    source.CanMetaRevive = true;
    source.MetaReviveHealthRatio = 0.6f;
    source.StartingAbilitySoulCount = 2;
    source.StartingAbilitySoulRarity = "Common";
    source.StageStringId = "Stage_03";

    const auto copy = source.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->HeroStringIds, (std::vector<std::string>{"Hero_01", "Hero_02", ""}));
    EXPECT_EQ(copy->HeroSoulLevels, (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(copy->RelicSnapshots.size(), 2u);
    ASSERT_NE(copy->RelicSnapshots[0], nullptr);
    EXPECT_NE(copy->RelicSnapshots[0], source.RelicSnapshots[0]);  // a new snapshot
    EXPECT_EQ(copy->RelicSnapshots[0]->RelicStringId, "Relic_08");
    EXPECT_EQ(copy->RelicSnapshots[0]->Level, 2);
    EXPECT_EQ(copy->RelicSnapshots[1], nullptr);
    EXPECT_EQ(copy->RunSeed, -77);
    EXPECT_EQ(copy->BaseMaxChainLength, 5);
    EXPECT_EQ(copy->ExtraEmptySocketsAtStart, 2);
    EXPECT_EQ(copy->LayoutSocketCount, 15);
    EXPECT_EQ(copy->LayoutHexConstraintCount, 2);
    EXPECT_EQ(copy->LayoutLockSlotCount, 6);
    EXPECT_EQ(copy->AugmentRerollCharges, 1);
    EXPECT_TRUE(copy->CanMetaRevive);
    EXPECT_EQ(copy->MetaReviveHealthRatio, 0.6f);
    EXPECT_EQ(copy->StartingAbilitySoulCount, 2);
    EXPECT_EQ(copy->StartingAbilitySoulRarity, "Common");
    EXPECT_EQ(copy->StageStringId, "Stage_03");

    // Changing the copy leaves the source alone.
    copy->RelicSnapshots[0]->Level = 9;
    copy->HeroStringIds[0] = "Hero_07";
    EXPECT_EQ(source.RelicSnapshots[0]->Level, 2);
    EXPECT_EQ(source.HeroStringIds[0], "Hero_01");

    // Clone doesn't require a valid record: empty arrays come back filled to three entries.
    InGameSessionBootstrap broken;
    broken.HeroStringIds.clear();
    broken.HeroSoulLevels.clear();
    const auto fromBroken = broken.Clone();
    EXPECT_EQ(fromBroken->HeroStringIds.size(), 3u);
    EXPECT_EQ(fromBroken->HeroSoulLevels, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(fromBroken->RelicSnapshots.empty());
}

TEST(InGameSessionBootstrapRelayTest, OneSlotThatEmptiesOnConsume) {
    // The slot is static and outlives a test, so it is emptied first. Consuming from an empty slot
    // returns null.
    InGameSessionBootstrapRelay::SetPending(nullptr);
    EXPECT_FALSE(InGameSessionBootstrapRelay::HasPending());
    EXPECT_EQ(InGameSessionBootstrapRelay::ConsumePending(), nullptr);

    auto first = std::make_shared<InGameSessionBootstrap>();
    auto second = std::make_shared<InGameSessionBootstrap>();  // stored without validation
    // A second SetPending replaces the first record without queueing it: one consume returns the
    // second, the next returns null.
    InGameSessionBootstrapRelay::SetPending(first);
    InGameSessionBootstrapRelay::SetPending(second);
    EXPECT_TRUE(InGameSessionBootstrapRelay::HasPending());
    EXPECT_EQ(InGameSessionBootstrapRelay::ConsumePending(), second);
    EXPECT_FALSE(InGameSessionBootstrapRelay::HasPending());
    EXPECT_EQ(InGameSessionBootstrapRelay::ConsumePending(), nullptr);

    // Setting null also withdraws a record that is still waiting.
    InGameSessionBootstrapRelay::SetPending(first);
    InGameSessionBootstrapRelay::SetPending(nullptr);
    EXPECT_FALSE(InGameSessionBootstrapRelay::HasPending());
}

}  // namespace
