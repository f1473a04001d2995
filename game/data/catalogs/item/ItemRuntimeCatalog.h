#pragma once
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/catalogs/item/InGameItemEffectKind.h"

namespace DRUV_table::Data {
struct ItemData;
}

namespace Game::Catalogs::Item {

// Which rule each run item switches on, and the numbers of those rules.
class ItemRuntimeCatalog {
public:
    static constexpr int MaxEquippedCount = 3;
    static constexpr int HealingChaliceWaveEndHeal = 50;
    static constexpr int SwiftAmuletAttackCooldownReductionPercent = 10;
    static constexpr int TrainingTomeAttackPercent = 15;
    static constexpr int NimbleStoneSkillCooldownReductionPercent = 10;
    static constexpr int IntimidatingAuraDamageReductionPercent = 10;
    static constexpr float ShadowCloakDodgeChance = 0.05f;
    static constexpr int RagePotionBossAttackPercent = 30;
    static constexpr int SteelSkinHealthPercent = 50;
    static constexpr int TriangleAmuletLinkEffectMultiplier = 2;
    static constexpr int ElementGemCritChancePercent = 10;
    static constexpr int ConnectionRingBonusOutgoingLinks = 1;
    static constexpr int ChainExtenderBonus = 1;
    static constexpr int AmplificationOrbCritDamagePercent = 40;
    static constexpr int DistortionRingBonusOutgoingLinks = 1;
    static constexpr int TranscendenceStoneCooldownReductionPercent = 30;

    // The trimmed id compared exactly with "Item_01" .. "Item_18"; Unknown otherwise.
    static InGameItemEffectKind ResolveEffectKind(std::string_view itemStringId);
    // The item row with the trimmed id; null for a blank id or without tables.
    static DRUV_table::Data::RowPtr<DRUV_table::Data::ItemData> ResolveItemData(std::string_view itemStringId);
    // The row's Consumable column, trimmed, equals "TRUE" ignoring case.
    static bool IsConsumable(std::string_view itemStringId);
    // True for the kinds whose equip effect the board session applies itself.
    static bool IsEquipEffectHandledOutsideRunRules(InGameItemEffectKind kind);
};

}  // namespace Game::Catalogs::Item
