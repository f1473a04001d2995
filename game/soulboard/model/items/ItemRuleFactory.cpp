/*
 * Maps an item id to the rule objects that carry its effect, by way of the effect kind from the
 * item catalog. Kinds that react to battle events fill the life observer, kinds that change links
 * or chains fill the board modifier, and no case fills both. Each call allocates new objects, so
 * state such as the shield's used flag is not shared between two equips. The run host is handed on
 * as a raw pointer, so it must outlive the objects that receive it.
 */
#include "game/soulboard/model/items/ItemRuleFactory.h"

#include "game/soulboard/model/items/rules/ChainExtenderBoardModifier.h"
#include "game/soulboard/model/items/rules/ConnectionRingBoardModifier.h"
#include "game/soulboard/model/items/rules/DistortionRingBoardModifier.h"
#include "game/soulboard/model/items/rules/ItemLifeObservers.h"
#include "game/soulboard/model/items/rules/TriangleAmuletBoardModifier.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "engine/core/StringUtil.h"
#include <string>

namespace Game::InGame::Items {

using Catalogs::Item::InGameItemEffectKind;

ItemRuleBindings ItemRuleFactory::Create(std::string_view itemStringId, Core::ISoulBoardRunHost* runHost) {
    ItemRuleBindings bindings;
    const InGameItemEffectKind kind = Catalogs::Item::ItemRuntimeCatalog::ResolveEffectKind(itemStringId);
    switch (kind) {
        case InGameItemEffectKind::HealingChalice:
            bindings.LifeObserver = std::make_shared<Rules::HealingChaliceLifeObserver>(runHost);
            break;
        // These eight kinds share one observer class; the kind passed along selects the branch in
        // ItemHeroStatWaveStartMutator at wave start. A kind listed here without a branch there
        // would change nothing.
        case InGameItemEffectKind::SwiftAmulet:
        case InGameItemEffectKind::TrainingTome:
        case InGameItemEffectKind::NimbleStone:
        case InGameItemEffectKind::RagePotion:
        case InGameItemEffectKind::SteelSkin:
        case InGameItemEffectKind::ElementGem:
        case InGameItemEffectKind::AmplificationOrb:
        case InGameItemEffectKind::TranscendenceStone:
            bindings.LifeObserver = std::make_shared<Rules::ItemHeroStatWaveStartObserver>(runHost, kind);
            break;
        case InGameItemEffectKind::IntimidatingAura:
            // The catalog holds a percentage and the observer wants a ratio: 10 would become 0.1,
            // which leaves 90% of the damage.
            bindings.LifeObserver = std::make_shared<Rules::ItemIntimidatingAuraLifeObserver>(
                static_cast<float>(Catalogs::Item::ItemRuntimeCatalog::IntimidatingAuraDamageReductionPercent) / 100.0f);
            break;
        case InGameItemEffectKind::ShadowCloak:
            bindings.LifeObserver = std::make_shared<Rules::ItemShadowCloakLifeObserver>();
            break;
        case InGameItemEffectKind::EmergencyShield: {
            // Trimmed once, so that the consumable lookup and the shield's later TryUnequipItem
            // call use the same id. The shield keeps its own copy, as this local ends with the
            // case.
            const std::string id = engine::StringUtil::Trim(itemStringId);
            bindings.LifeObserver = std::make_shared<Rules::EmergencyShieldLifeObserver>(
                runHost, id, Catalogs::Item::ItemRuntimeCatalog::IsConsumable(id));
            break;
        }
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
        // Kinds without a rule object leave both pointers null, so callers have to accept an empty
        // set.
        default:
            break;
    }
    return bindings;
}

}  // namespace Game::InGame::Items
