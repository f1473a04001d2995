/*
 * Tells the kind of a soul from its id by looking for a row in the hero or the ability soul table,
 * and picks its colour accordingly. Ids are trimmed before each lookup, so surrounding spaces do
 * not matter.
 */
#include "game/soulboard/model/SoulBoardOccupantHelper.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/CommonPreset.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulTypeCatalog.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "engine/core/StringUtil.h"

namespace Game::InGame::SoulBoard {

// An id found in no table is neither kind, so a false result here does not imply an ability soul.
bool SoulBoardOccupantHelper::IsHeroSoul(std::string_view soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    GameDataManager* data = GameDataManager::Instance();
    return data && data->GetDataByStringId<DRUV_table::Data::HeroData>(id) != nullptr;
}

bool SoulBoardOccupantHelper::IsAbilitySoul(std::string_view soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty()) return false;
    GameDataManager* data = GameDataManager::Instance();
    return data && data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(id) != nullptr;
}

engine::Color SoulBoardOccupantHelper::GetThemeColor(std::string_view soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    GameDataManager* data = GameDataManager::Instance();
    // This has to come before the hero test: IsHeroSoul answers false without a data manager, and
    // the code would then go on to use the null pointer below.
    if (id.empty() || !data) return DRUV_Data::CommonPreset::HexToColor("#717171");
    // Heroes are tested first, so an id present in both tables gets the hero colour.
    if (IsHeroSoul(id)) return Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(id);
    const auto row = data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(id);
    // For an id in neither table the row is empty, and the type catalog is given null to choose a
    // colour for.
    return Catalogs::AbilitySoul::AbilitySoulTypeCatalog::GetThemeColor(row.get());
}

}  // namespace Game::InGame::SoulBoard
