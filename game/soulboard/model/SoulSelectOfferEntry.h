#pragma once
#include <string>

namespace DRUV_table::Data {
struct AbilitySoulData;
}

namespace Game::InGame::Services {

enum class SoulSelectOfferKind : int {
    AbilitySoul = 0,
    Item = 1,
};

// One augment offer; an entry without StringId stands for no offer.
struct SoulSelectOfferEntry {
    SoulSelectOfferKind Kind = SoulSelectOfferKind::AbilitySoul;
    std::string StringId;
    std::string Rarity;
    std::string TypeLabelKey;
    std::string NameKey;
    std::string DescKey;
    std::string SpriteAtlas;
    std::string IconPath;

    bool IsEmpty() const { return StringId.empty(); }
    // An ability soul offer filled from its table row.
    static SoulSelectOfferEntry FromAbilitySoul(const DRUV_table::Data::AbilitySoulData& row);
    // The soul type's word key ("Offensive" .. "Tempo"), else the row's own SoulType text.
    static std::string ResolveSoulTypeLabelKey(const DRUV_table::Data::AbilitySoulData& row);
};

}  // namespace Game::InGame::Services
