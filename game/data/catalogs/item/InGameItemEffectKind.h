#pragma once

namespace Game::Catalogs::Item {

// The rule an item switches on; each kind belongs to one item id ("Item_01" = 1 ...).
enum class InGameItemEffectKind : int {
    Unknown = 0,
    HealingChalice = 1,
    SwiftAmulet = 2,
    ExtraSocket = 3,
    TrainingTome = 4,
    NimbleStone = 5,
    IntimidatingAura = 6,
    ShadowCloak = 7,
    RagePotion = 8,
    EmergencyShield = 9,
    SteelSkin = 10,
    TriangleAmulet = 11,
    EditDisplaySlotExpansion = 12,
    ElementGem = 13,
    ConnectionRing = 14,
    ChainExtender = 15,
    AmplificationOrb = 16,
    DistortionRing = 17,
    TranscendenceStone = 18,
};

}  // namespace Game::Catalogs::Item
