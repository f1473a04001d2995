/*
 * Declares the roster row component, whose widget references are set from outside and whose
 * content comes from Bind. Awake resolves the portrait drawer; Bind can then be called again with
 * another hero, since it replaces both the stored record and the click handler. The accessors give
 * the owner the bound record and the button.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"

namespace engine {
class Image;
}
namespace DRUV_UI {
class UIButton;
}
namespace DRUV_Animation {
class SpriteSequenceDrawer;
}
namespace DRUV_table::Data {
struct HeroData;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}

namespace Game::OutGame::Popups {

// One row of the hero roster: portrait, name, soul level and upgrade progress. Unowned heroes are
// covered and grayed but stay clickable.
class OutGameHeroTableSlotView : public engine::Component {
public:
    // A locale key, passed to SetText and so not shown literally.
    static constexpr const char* LocaleKeyNotOwned = "Common_OwnNot";

    engine::Ref<DRUV_UI::UIButton> _rowButton;
    engine::Ref<engine::Image> _heroIconImage;
    engine::Ref<DRUV_Animation::SpriteSequenceDrawer> _heroSequenceDrawer;  // next to the icon when unset
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _heroNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _heroLevelText;

    // Null after Bind was given a null record.
    const DRUV_table::Data::HeroData* BoundHero() const { return _boundHero.get(); }
    const DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData>& BoundHeroRow() const { return _boundHero; }
    DRUV_UI::UIButton* RowButton() const { return _rowButton.get(); }

    void Bind(DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> hero, std::function<void()> onClick, bool owned);
    // Blanks the widgets but leaves _boundHero as it is; binding a null record clears both.
    void ApplyEmptyVisual();
    void ApplyShardProgressFill(const std::string& heroStringId, bool owned);
    void ResolvePortraitReferences();

    void Awake() override { ResolvePortraitReferences(); }

private:
    DRUV_table::Data::RowPtr<DRUV_table::Data::HeroData> _boundHero;
};

}  // namespace Game::OutGame::Popups
