/*
 * Reads the amplifying soul's row on each call and turns its Base_Value into a multiplier: 20
 * gives a bonus of 0.2 and a result of 1.2, and a failed step gives the neutral 1.
 */
#include "game/data/catalogs/abilitysoul/AbilitySoulRuntimeCatalog.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"

namespace Game::Catalogs::AbilitySoul {

float AbilitySoulRuntimeCatalog::GetTransferRateAmplifyMultiplier() {
    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return 1.0f;
    const auto row = tables->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(AmplifySoulStringId);
    if (!row || row->Base_Value <= 0.0f) return 1.0f;
    const float bonus = row->Base_Value / 100.0f;
    return 1.0f + bonus;
}

}  // namespace Game::Catalogs::AbilitySoul
