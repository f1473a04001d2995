/*
 * Answers whether an id names a hero or an ability soul by looking the trimmed id up in the
 * matching game data table. The two checks are independent, so a false answer from one doesn't
 * imply a true one from the other.
 */
#include "game/soulboard/SoulBoardOccupantHelper.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "engine/core/StringUtil.h"

namespace Game::InGame::SoulBoard {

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

}  // namespace Game::InGame::SoulBoard
