/*
 * Lengthens the allowed chain by a constant from the item catalog, added to whatever base length
 * is passed in.
 */
#include "game/soulboard/model/items/rules/ChainExtenderBoardModifier.h"

#include "game/data/catalogs/item/ItemRuntimeCatalog.h"

namespace Game::InGame::Items::Rules {

int ChainExtenderBoardModifier::ModifyMaxChainLength(int baseLength) {
    return baseLength + Catalogs::Item::ItemRuntimeCatalog::ChainExtenderBonus;
}

}  // namespace Game::InGame::Items::Rules
