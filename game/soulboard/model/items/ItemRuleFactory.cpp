#include "game/soulboard/model/items/ItemRuleFactory.h"

#include "game/soulboard/model/items/rules/ChainExtenderBoardModifier.h"
#include "game/soulboard/model/items/rules/ConnectionRingBoardModifier.h"
#include "game/soulboard/model/items/rules/DistortionRingBoardModifier.h"
#include "game/soulboard/model/items/rules/TriangleAmuletBoardModifier.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"

namespace Game::InGame::Items {

using Catalogs::Item::InGameItemEffectKind;

ItemRuleBindings ItemRuleFactory::Create(std::string_view itemStringId, Core::ISoulBoardRunHost* runHost) {
    ItemRuleBindings bindings;
    switch (Catalogs::Item::ItemRuntimeCatalog::ResolveEffectKind(itemStringId)) {
        case InGameItemEffectKind::TriangleAmulet:
            bindings.BoardModifier = std::make_shared<Rules::TriangleAmuletBoardModifier>();
            break;
        case InGameItemEffectKind::ConnectionRing:
            bindings.BoardModifier = std::make_shared<Rules::ConnectionRingBoardModifier>(runHost);
            break;
        case InGameItemEffectKind::ChainExtender:
            bindings.BoardModifier = std::make_shared<Rules::ChainExtenderBoardModifier>();
            break;
        case InGameItemEffectKind::DistortionRing:
            bindings.BoardModifier = std::make_shared<Rules::DistortionRingBoardModifier>(runHost);
            break;
        default:
            break;
    }
    return bindings;
}

}  // namespace Game::InGame::Items
