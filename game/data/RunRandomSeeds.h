#pragma once
#include <cstdint>
#include <string_view>

namespace Game::Core {

// Seeds of the run's random streams. R is the run seed of the hand-over record, W the 1-based
// wave. Products and exclusive ors wrap in 32 bits, as unchecked C# int arithmetic.
class RunRandomSeeds {
public:
    static constexpr int32_t BattleFallbackRunSeed = 1;
    static constexpr int32_t RunShopSalt = 1381322323;
    static constexpr int32_t EventNodeSalt = 1163284052;
    static constexpr int32_t PartyReshuffleSalt = 1212502607;
    static constexpr int32_t SocketLockSalt = 1280262987;
    static constexpr int32_t RelicExtraSocketSalt = 1597463007;
    static constexpr int32_t SoulPouchSalt = 1230259533;  // "ITEM" in ASCII

    // Stands in for R where the board session has no hand-over record: the millisecond tick count,
    // wrapped to 32 bits.
    static int32_t TickCountRunSeed();
    // ((slot ^ ((wave ^ (R x 397)) x 397)) x 397) ^ 1331309851.
    static int32_t MixSeed(int32_t runSeed, int32_t waveIndex1Based, int32_t slotIndex0Based);
    // The exploration map and the monster lists composed with it: R x 486187739 + 1168732236.
    static int32_t ExplorationMap(int32_t runSeed);
    // The battle loop, the same for every wave: R x 397 ^ 439041101.
    static int32_t Battle(int32_t runSeed);
    // R x 486187739 ^ W x 7919 ^ salt; the salt alone without a run state.
    static int32_t RunShop(int32_t runSeed, int32_t wave);
    static int32_t RunShopWithoutRunState() { return RunShopSalt; }
    static int32_t EventNode(int32_t runSeed, int32_t wave);
    static int32_t EventNodeWithoutRunState() { return EventNodeSalt; }
    // Party heroes placed at run start, and the starting ability souls: R.
    static int32_t PartyPlacement(int32_t runSeed) { return runSeed; }
    static int32_t StartingAbilitySouls(int32_t runSeed) { return runSeed; }
    // Party heroes placed again at a wave's end: R ^ 1212502607 ^ W x 397.
    static int32_t PartyReshuffle(int32_t runSeed, int32_t wave);
    // Sockets locked at run start: R ^ 1280262987; reshuffled at a wave's end: that ^ W x 397.
    static int32_t SocketLocks(int32_t runSeed);
    static int32_t SocketLockReshuffle(int32_t runSeed, int32_t wave);
    // Sockets unlocked by the relic's extra sockets: R ^ 1597463007.
    static int32_t RelicExtraSockets(int32_t runSeed);
    // The socket unlocked by the extra-socket item: h ^ (equipped item count x 397) ^ R.
    static int32_t ExtraSocketItem(std::string_view itemId, int32_t equippedItemCount, int32_t runSeed);
    // The owned soul granted by the soul-pouch item: h ^ 1230259533 ^ R.
    static int32_t SoulPouchItem(std::string_view itemId, int32_t runSeed);

    // The fixed 32-bit string hash of an id (UTF-8 in, hashed over its UTF-16 code units):
    // h1 = h2 = 5381; pairs of units fold into h1 and h2 with x 33 and ^; a unit of 0 ends the
    // walk; result h1 + h2 x 1566083941. "abc" hashes to 1099313834.
    static int32_t StringHash(std::string_view id);
};

}  // namespace Game::Core
