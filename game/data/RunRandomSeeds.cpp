/*
 * Turns a run seed, and where needed a wave, slot or item id, into 32-bit seeds by multiplying,
 * adding and mixing in salts. No state is kept: apart from the tick count, the same inputs give
 * the same seed. Changing a constant therefore changes what a given run seed produces.
 */
#include "game/data/RunRandomSeeds.h"

#include <vector>

#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"

namespace Game::Core {

using engine::Numeric;

int32_t RunRandomSeeds::TickCountRunSeed() { return Numeric::WrapToInt32(engine::Clock::TickCountMilliseconds()); }

int32_t RunRandomSeeds::MixSeed(int32_t runSeed, int32_t waveIndex1Based, int32_t slotIndex0Based) {
    // The wrapping helpers stand in for plain int products, whose overflow is undefined in C++.
    // With run seed 0, wave 1 and slot 0, inner is 397 and the outer product 157609.
    const int32_t inner = Numeric::WrapMul(waveIndex1Based ^ Numeric::WrapMul(runSeed, 397), 397);
    return Numeric::WrapMul(slotIndex0Based ^ inner, 397) ^ 1331309851;
}

int32_t RunRandomSeeds::ExplorationMap(int32_t runSeed) {
    return Numeric::WrapAdd(Numeric::WrapMul(runSeed, 486187739), 1168732236);
}

int32_t RunRandomSeeds::Battle(int32_t runSeed) { return Numeric::WrapMul(runSeed, 397) ^ 439041101; }

int32_t RunRandomSeeds::RunShop(int32_t runSeed, int32_t wave) {
    // Differs from EventNode in the salt alone, which keeps the two seeds of one wave apart.
    return Numeric::WrapMul(runSeed, 486187739) ^ Numeric::WrapMul(wave, 7919) ^ RunShopSalt;
}

int32_t RunRandomSeeds::EventNode(int32_t runSeed, int32_t wave) {
    return Numeric::WrapMul(runSeed, 486187739) ^ Numeric::WrapMul(wave, 7919) ^ EventNodeSalt;
}

int32_t RunRandomSeeds::PartyReshuffle(int32_t runSeed, int32_t wave) {
    return runSeed ^ PartyReshuffleSalt ^ Numeric::WrapMul(wave, 397);
}

int32_t RunRandomSeeds::SocketLocks(int32_t runSeed) { return runSeed ^ SocketLockSalt; }

int32_t RunRandomSeeds::SocketLockReshuffle(int32_t runSeed, int32_t wave) {
    return runSeed ^ SocketLockSalt ^ Numeric::WrapMul(wave, 397);
}

int32_t RunRandomSeeds::RelicExtraSockets(int32_t runSeed) { return runSeed ^ RelicExtraSocketSalt; }

int32_t RunRandomSeeds::ExtraSocketItem(std::string_view itemId, int32_t equippedItemCount, int32_t runSeed) {
    return StringHash(itemId) ^ Numeric::WrapMul(equippedItemCount, 397) ^ runSeed;
}

int32_t RunRandomSeeds::SoulPouchItem(std::string_view itemId, int32_t runSeed) {
    // An empty id counts as 0 here, whereas StringHash of an empty string, as ExtraSocketItem
    // would use it, gives 371857150.
    const int32_t hash = itemId.empty() ? 0 : StringHash(itemId);
    return hash ^ SoulPouchSalt ^ runSeed;
}

int32_t RunRandomSeeds::StringHash(std::string_view id) {
    std::vector<uint16_t> units;
    units.reserve(id.size());
    size_t pos = 0;
    while (pos < id.size()) {
        const char32_t c = engine::StringUtil::DecodeUtf8(id, pos);
        if (c >= 0x10000) {
            // Splits a code point above U+FFFF into a surrogate pair: U+1F600 leaves 0xF600,
            // giving 0xD83D and 0xDE00.
            units.push_back(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) break;
        h1 = (h1 * 33u) ^ units[i];
        // With an odd count the last unit goes into h1 only: for "abc", h1 takes a and c, h2 takes
        // b.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Game::Core
