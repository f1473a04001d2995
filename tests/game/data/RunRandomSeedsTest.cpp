/*
 * Pins the exact 32-bit seeds that RunRandomSeeds derives from a run seed, a wave, an item id or
 * the tick count. The expected numbers are literals, so a change to a formula or to its overflow
 * behaviour shows up here, and with it a change to the random streams of existing run seeds.
 * Negative and maximal run seeds are included because products wrap around in signed 32 bits.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/data/RunRandomSeeds.h"

using Game::Core::RunRandomSeeds;

TEST(RunRandomSeedsTest, StreamSeedsWrapIn32Bits) {
    struct Case {
        int32_t runSeed;
        int32_t mix;  // wave 3, slot 1
        int32_t map;
        int32_t battle;
        int32_t shop;   // wave 3
        int32_t event;  // wave 3
        int32_t partyReshuffle;
        int32_t locks;
        int32_t lockReshuffle;
        int32_t relicSockets;
    };
    const Case cases[] = {
        {12345, -1752073224, -1207909617, 442627112, 537018461, 922828890, 1212507857, 1280275314, 1280276437, 1597467110},
        {-987654321, 342421014, -1840521503, -1354982962, 519535627, 167017484, -1922776665, -1989225468, -1989226333,
         -1709781360},
        {2147483647, 862200934, -1464939151, 1708442174, 827346875, 642994108, 934979863, 867220660, 867219475, 550020640},
    };
    for (const auto& c : cases) {
        // Two columns can be followed by hand for 12345: battle is 12345 * 397 = 4900965, XOR
        // 439041101 = 442627112, and lockReshuffle is locks 1280275314 XOR 3 * 397 = 1280276437.
        const int32_t r = c.runSeed;
        EXPECT_EQ(RunRandomSeeds::MixSeed(r, 3, 1), c.mix) << r;
        EXPECT_EQ(RunRandomSeeds::ExplorationMap(r), c.map) << r;
        EXPECT_EQ(RunRandomSeeds::Battle(r), c.battle) << r;
        EXPECT_EQ(RunRandomSeeds::RunShop(r, 3), c.shop) << r;
        EXPECT_EQ(RunRandomSeeds::EventNode(r, 3), c.event) << r;
        EXPECT_EQ(RunRandomSeeds::PartyReshuffle(r, 3), c.partyReshuffle) << r;
        EXPECT_EQ(RunRandomSeeds::SocketLocks(r), c.locks) << r;
        EXPECT_EQ(RunRandomSeeds::SocketLockReshuffle(r, 3), c.lockReshuffle) << r;
        EXPECT_EQ(RunRandomSeeds::RelicExtraSockets(r), c.relicSockets) << r;
        // These two use the run seed unchanged, so they have no column.
        EXPECT_EQ(RunRandomSeeds::PartyPlacement(r), r);
        EXPECT_EQ(RunRandomSeeds::StartingAbilitySouls(r), r);
    }
    EXPECT_EQ(RunRandomSeeds::RunShopWithoutRunState(), 1381322323);
    EXPECT_EQ(RunRandomSeeds::EventNodeWithoutRunState(), 1163284052);
    EXPECT_EQ(RunRandomSeeds::Battle(RunRandomSeeds::BattleFallbackRunSeed), 397 ^ 439041101);
}

TEST(RunRandomSeedsTest, StringHashAndItemSeeds) {
    struct Case {
        const char* id;
        int32_t hash;
    };
    const Case cases[] = {{"abc", 1099313834}, {"Item_12", -63049019}, {"Item_05", -1629132961},
                          {"", 371857150}, {"\xED\x95\x9C", 372007666}};
    for (const auto& c : cases) EXPECT_EQ(RunRandomSeeds::StringHash(c.id), c.hash) << c.id;
    // Hashing stops at the first zero character, so the "def" behind it does not count.
    EXPECT_EQ(RunRandomSeeds::StringHash(std::string_view("abc\0def", 7)), RunRandomSeeds::StringHash("abc"));
    // The hash is combined by XOR: -63049019 ^ 1230259533 ^ 12345 = -1251375183.
    EXPECT_EQ(RunRandomSeeds::SoulPouchItem("Item_12", 12345), -1251375183);
    // An empty id hashes to 0 here, not to the string hash of "".
    EXPECT_EQ(RunRandomSeeds::SoulPouchItem("", 12345), 1230259533 ^ 12345);
    // Here the slot enters as 2 * 397 = 794: -1629132961 ^ 794 ^ 12345 = -1629137796.
    EXPECT_EQ(RunRandomSeeds::ExtraSocketItem("Item_05", 2, 12345), -1629137796);
}

TEST(RunRandomSeedsTest, TickCountSeedWrapsTo32Bits) {
    engine::ScopedVirtualClock clock;
    EXPECT_EQ(RunRandomSeeds::TickCountRunSeed(), 0);
    clock->AdvanceMilliseconds(1234);
    EXPECT_EQ(RunRandomSeeds::TickCountRunSeed(), 1234);
    clock->AdvanceMilliseconds(int64_t{1} << 32);  // 49.7 days later the count wraps around
    EXPECT_EQ(RunRandomSeeds::TickCountRunSeed(), 1234);
    // This brings the low 32 bits to 1234 + 2147482414 = 2147483648, one past INT32_MAX, which
    // reads as INT32_MIN.
    clock->AdvanceMilliseconds(int64_t{0x7FFFFFFF} - 1234 + 1);
    EXPECT_EQ(RunRandomSeeds::TickCountRunSeed(), INT32_MIN);
}
