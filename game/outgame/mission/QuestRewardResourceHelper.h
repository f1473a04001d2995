#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/ITableData.h"

namespace engine {
class Sprite;
}
namespace DRUV_table::Data {
struct ResourcePathTable;
}

namespace Game::Mission {

// A mission reward type ("Coin", "Gem") as its resource path row: icon, name and description.
class QuestRewardResourceHelper {
public:
    static std::string ResolveResourcePathKey(std::string_view rewardType);
    static bool TryGetRow(std::string_view rewardType, DRUV_table::Data::RowPtr<DRUV_table::Data::ResourcePathTable>& row);
    static std::shared_ptr<engine::Sprite> TryGetRewardSprite(std::string_view rewardType);
    // True when the row gives a name or a description key.
    static bool TryGetNameDescKeys(std::string_view rewardType, std::optional<std::string>& nameKey, std::optional<std::string>& descKey);
    static bool TryGetAtlasAndIconPath(std::string_view rewardType, std::string& atlasName, std::string& iconPath);
    // None for a blank value or "none" in any case, else the trimmed value.
    static std::optional<std::string> NormalizeLocaleKey(std::string_view raw);
};

}  // namespace Game::Mission
