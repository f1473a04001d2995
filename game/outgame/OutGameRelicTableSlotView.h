#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace engine {
class Image;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_table::Data {
struct RelicData;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame::Popups {

// One row of the relic collection: icon, name, tier and upgrade progress. Relics not owned are
// covered and grayed but stay clickable.
class OutGameRelicTableSlotView : public engine::Component {
public:
    static constexpr const char* LocaleKeyNotOwned = "Common_OwnNot";

    engine::Ref<DRUV_UI::UIButton> _rowButton;
    engine::Ref<engine::Image> _relicIconImage;
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _relicNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _relicLevelText;

    const DRUV_table::Data::RelicData* BoundRelic() const { return _boundRelic.get(); }
    const DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData>& BoundRelicRow() const { return _boundRelic; }
    DRUV_UI::UIButton* RowButton() const { return _rowButton.get(); }

    void Bind(DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData> relic, std::function<void()> onClick, bool owned);
    void ApplyEmptyVisual();
    void ApplyShardProgressFill(const std::string& relicStringId, bool owned);

    // The localized name when owned (the id when the row has no name key), else "not owned".
    static void ApplyRelicName(DRUV_table::Localization::BaseTextFont* text, const DRUV_table::Data::RelicData& relic, bool owned);
    // The row's icon on the image, enabled only when one was found.
    static void ApplyRelicIcon(engine::Image* image, const DRUV_table::Data::RelicData* relic);

private:
    DRUV_table::Data::RowPtr<DRUV_table::Data::RelicData> _boundRelic;
};

}  // namespace Game::OutGame::Popups
