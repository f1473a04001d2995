/*
 * Turns a mission's reward type into what is needed to show it: a sprite, locale keys, or atlas
 * and icon names. Each lookup first normalizes the type to a resource path key and then asks
 * ResourcePathTableIconHelper, so they all resolve a type alike.
 */
#include "game/outgame/mission/QuestRewardResourceHelper.h"

#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "game/data/ResourcePathTable.h"
#include "game/uikit/ResourcePathTableIconHelper.h"

namespace Game::Mission {

using engine::StringUtil;
using Game::InGame::ResourcePathTableIconHelper;

std::string QuestRewardResourceHelper::ResolveResourcePathKey(std::string_view rewardType) {
    return ResourcePathTableIconHelper::NormalizeResourcePathKey(rewardType);
}

bool QuestRewardResourceHelper::TryGetRow(std::string_view rewardType, DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row) {
    return ResourcePathTableIconHelper::TryGetRow(ResolveResourcePathKey(rewardType), row);
}

std::shared_ptr<engine::Sprite> QuestRewardResourceHelper::TryGetRewardSprite(std::string_view rewardType) {
    return ResourcePathTableIconHelper::TryGetSprite(ResolveResourcePathKey(rewardType));
}

// Trimming comes before the comparison, so " None " also counts as no key, while " Gem_Name "
// becomes "Gem_Name".
std::optional<std::string> QuestRewardResourceHelper::NormalizeLocaleKey(std::string_view raw) {
    if (StringUtil::IsNullOrWhiteSpace(raw)) return std::nullopt;
    std::string key = StringUtil::Trim(raw);
    if (StringUtil::EqualsOrdinalIgnoreCase(key, "none")) return std::nullopt;
    return key;
}

// Both outputs are cleared first, so a failed call leaves no old keys behind. One key is enough
// for true, so callers must test each.
bool QuestRewardResourceHelper::TryGetNameDescKeys(std::string_view rewardType, std::optional<std::string>& nameKey,
                                                   std::optional<std::string>& descKey) {
    nameKey.reset();
    descKey.reset();
    DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
    if (!TryGetRow(rewardType, row)) return false;
    nameKey = NormalizeLocaleKey(row->Name);
    descKey = NormalizeLocaleKey(row->Desc);
    return nameKey || descKey;
}

// Needs both values: a row with an atlas but a blank icon path returns false and leaves both
// outputs empty.
bool QuestRewardResourceHelper::TryGetAtlasAndIconPath(std::string_view rewardType, std::string& atlasName, std::string& iconPath) {
    atlasName.clear();
    iconPath.clear();
    DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
    if (!TryGetRow(rewardType, row) || StringUtil::IsNullOrWhiteSpace(row->SpriteAtlas) || StringUtil::IsNullOrWhiteSpace(row->IconPath))
        return false;
    atlasName = StringUtil::Trim(row->SpriteAtlas);
    iconPath = StringUtil::Trim(row->IconPath);
    return true;
}

}  // namespace Game::Mission
