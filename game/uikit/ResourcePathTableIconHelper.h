#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/data/ITableData.h"

namespace engine {
class Sprite;
}
namespace DRUV_table::Data {
struct ResourcePathTable;
}

namespace Game::InGame {

// Rows of the resource path table by a normalised key, and their icons.
class ResourcePathTableIconHelper {
public:
    // The trimmed key; "" for a blank value or "none" in any case.
    static std::string NormalizeResourcePathKey(std::string_view raw);
    // The first row whose StringId equals the normalised key; false for an empty key or without
    // the table owner.
    static bool TryGetRow(std::string_view resourcePathKey, DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row);
    // The row's IconPath sprite from its SpriteAtlas; null when the row or either name is missing.
    static std::shared_ptr<engine::Sprite> TryGetSprite(std::string_view resourcePathKey);
};

}  // namespace Game::InGame
