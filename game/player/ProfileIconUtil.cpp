/*
 * Maps an icon id to a hero row and returns the id held in that row. The row lookup may come back
 * empty, and the string step then supplies the default id, so callers get a non-empty id either
 * way.
 */
#include "game/player/ProfileIconUtil.h"

#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"

namespace DRUV::Profile {

using DRUV_table::Data::HeroData;

DRUV_table::Data::RowPtr<HeroData> ProfileIconUtil::ResolveHeroData(std::string_view iconId) {
    Game::GameDataManager* manager = Game::GameDataManager::Instance();
    if (!manager) return nullptr;
    // Trimming lets " Hero_02 " find the row stored as "Hero_02".
    const std::string id = engine::StringUtil::IsNullOrWhiteSpace(iconId) ? std::string(DefaultHeroStringId)
                                                                          : engine::StringUtil::Trim(iconId);
    if (auto row = manager->GetDataByStringId<HeroData>(id)) return row;
    return manager->GetDataByStringId<HeroData>(DefaultHeroStringId);
}

std::string ProfileIconUtil::ResolveHeroStringId(std::string_view iconId) {
    const auto row = ResolveHeroData(iconId);
    if (!row || row->StringId.empty()) return DefaultHeroStringId;
    return row->StringId;
}

}  // namespace DRUV::Profile
