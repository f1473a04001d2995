/*
 * Reads the socket, constraint and lock counts from the stage row and merges them into the session
 * bootstrap. TryResolve does the lookup and applies the limits, ApplyToBootstrap copies its
 * results only into fields that are still unset, and ResolveLockSlotCount fits the stored lock
 * count to the actual number of sockets. Zero is a valid lock count, so a negative value marks it
 * as unset, while 0 or less does so for the other two.
 */
#include "game/data/catalogs/ingame/InGameStageBoardLayoutCatalog.h"

#include <algorithm>

#include "game/data/GameDataManager.h"
#include "game/data/StageData.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/core/InGameSessionBootstrap.h"

namespace Game::Catalogs::InGame {

bool InGameStageBoardLayoutCatalog::TryResolve(std::string_view stageStringId, int& soulSlots,
                                               int& hexConstraintCount, int& lockSlots) {
    soulSlots = 0;
    hexConstraintCount = 0;
    lockSlots = -1;
    if (CatalogText::IsBlank(stageStringId)) return false;
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return false;
    const auto row = tables->GetDataByStringId<DRUV_table::Data::StageData>(CatalogText::Trim(stageStringId));
    if (!row) return false;
    soulSlots = std::max(row->SoulSlots, 1);
    hexConstraintCount = std::max(row->Hex_Count, 1);
    // Must come after soulSlots is set, since that is the upper bound: SoulSlots 6 with LockSlots
    // 9 gives 6.
    lockSlots = std::clamp(row->LockSlots, 0, soulSlots);
    return true;
}

void InGameStageBoardLayoutCatalog::ApplyToBootstrap(Game::Core::InGameSessionBootstrap* bootstrap) {
    if (bootstrap == nullptr) return;
    int soulSlots = 0;
    int hexConstraintCount = 0;
    int lockSlots = -1;
    if (TryResolve(bootstrap->StageStringId, soulSlots, hexConstraintCount, lockSlots)) {
        if (bootstrap->LayoutSocketCount <= 0) bootstrap->LayoutSocketCount = soulSlots;
        if (bootstrap->LayoutHexConstraintCount <= 0) bootstrap->LayoutHexConstraintCount = hexConstraintCount;
        if (bootstrap->LayoutLockSlotCount < 0) bootstrap->LayoutLockSlotCount = lockSlots;
        return;
    }
    // Without a stage row only the lock count gets a default; the socket and constraint counts
    // stay as they were.
    if (bootstrap->LayoutLockSlotCount < 0) bootstrap->LayoutLockSlotCount = DefaultLockSlotCount;
}

int InGameStageBoardLayoutCatalog::ResolveLockSlotCount(const Game::Core::InGameSessionBootstrap* bootstrap,
                                                        int socketCount) {
    if (socketCount <= 0) return 0;
    const int locked = bootstrap != nullptr && bootstrap->LayoutLockSlotCount >= 0 ? bootstrap->LayoutLockSlotCount
                                                                                  : DefaultLockSlotCount;
    // With the default of 8 locks, a board of 5 sockets has all 5 locked.
    return std::min(locked, socketCount);
}

}  // namespace Game::Catalogs::InGame
