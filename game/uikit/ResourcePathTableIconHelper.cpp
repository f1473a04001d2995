/*
 * Leads from a raw resource path key to a table row and on to a sprite, each step building on the
 * one before: the key is normalised, looked up by string id, and the row's atlas and icon names
 * are used to get the sprite.
 */
#include "game/uikit/ResourcePathTableIconHelper.h"

#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/uikit/InGameTableSpriteHelper.h"

namespace Game::InGame {

using engine::StringUtil;

std::string ResourcePathTableIconHelper::NormalizeResourcePathKey(std::string_view raw) {
    if (StringUtil::IsNullOrWhiteSpace(raw)) return {};
    std::string key = StringUtil::Trim(raw);
    // Trimming comes first, so " None " also counts as no key.
    return StringUtil::EqualsOrdinalIgnoreCase(key, "none") ? std::string() : key;
}

bool ResourcePathTableIconHelper::TryGetRow(std::string_view resourcePathKey,
                                            DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row) {
    // Cleared before any early return, so a caller that reuses its row does not keep an earlier
    // hit.
    row.reset();
    const std::string key = NormalizeResourcePathKey(resourcePathKey);
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (key.empty() || !data) return false;
    row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>(key);
    return row != nullptr;
}

std::shared_ptr<engine::Sprite> ResourcePathTableIconHelper::TryGetSprite(std::string_view resourcePathKey) {
    DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable> row;
    // The row may be read only after TryGetRow has succeeded, so that test stays first.
    if (!TryGetRow(resourcePathKey, row) || row->SpriteAtlas.empty() || row->IconPath.empty()) return nullptr;
    return InGameTableSpriteHelper::TryGetSprite(row->SpriteAtlas, row->IconPath);
}

}  // namespace Game::InGame
