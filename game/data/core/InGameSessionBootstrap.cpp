/*
 * Carries the settings, party and relics a run starts with, and answers lookups on them. The
 * lookups tolerate lists of the wrong size and blank ids by returning 0, while IsValid tells
 * whether the record can start a run at all.
 */
#include "game/data/core/InGameSessionBootstrap.h"

#include <algorithm>

#include "game/data/catalogs/CatalogText.h"

namespace Game::Core {

using Game::Catalogs::CatalogText;

// Both party lists start at full size, which Clone needs because it copies into existing elements.
InGameSessionBootstrap::InGameSessionBootstrap() : HeroStringIds(PartySize), HeroSoulLevels(PartySize, 0) {}

bool InGameSessionBootstrap::IsValid() const {
    if (HeroStringIds.size() != PartySize) return false;
    const bool anyHero = std::any_of(HeroStringIds.begin(), HeroStringIds.end(),
                                     [](const std::string& id) { return !CatalogText::IsBlank(id); });
    return anyHero && BaseMaxChainLength > 0;
}

int InGameSessionBootstrap::GetHeroSoulLevel(int partyIndex0To2) const {
    if (partyIndex0To2 < 0 || partyIndex0To2 >= PartySize) return 0;
    const auto index = static_cast<size_t>(partyIndex0To2);
    // A stored level above 0 wins even when the hero id is blank. Otherwise a named hero counts as
    // level 1, so a missing level does not read as no hero.
    if (HeroSoulLevels.size() == PartySize && HeroSoulLevels[index] > 0) return HeroSoulLevels[index];
    if (HeroStringIds.size() == PartySize && !CatalogText::IsBlank(HeroStringIds[index])) return 1;
    return 0;
}

int InGameSessionBootstrap::GetRelicLevel(std::string_view relicStringId) const {
    if (CatalogText::IsBlank(relicStringId) || RelicSnapshots.empty()) return 0;
    const std::string wanted = CatalogText::Trim(relicStringId);
    for (const auto& snapshot : RelicSnapshots) {
        if (!snapshot || CatalogText::IsBlank(snapshot->RelicStringId)) continue;
        // The first matching relic decides: with duplicates at levels 0 and 3, in that order, the
        // result is 0.
        if (CatalogText::Trim(snapshot->RelicStringId) == wanted) return snapshot->Level > 0 ? snapshot->Level : 0;
    }
    return 0;
}

// Builds an independent copy, field by field, so a field added to the class must be added here too
// or the clone keeps its default.
std::shared_ptr<InGameSessionBootstrap> InGameSessionBootstrap::Clone() const {
    auto copy = std::make_shared<InGameSessionBootstrap>();
    copy->RunSeed = RunSeed;
    copy->BaseMaxChainLength = BaseMaxChainLength;
    copy->ExtraEmptySocketsAtStart = ExtraEmptySocketsAtStart;
    copy->LayoutSocketCount = LayoutSocketCount;
    copy->LayoutHexConstraintCount = LayoutHexConstraintCount;
    copy->LayoutLockSlotCount = LayoutLockSlotCount;
    copy->AugmentRerollCharges = AugmentRerollCharges;
    copy->CanMetaRevive = CanMetaRevive;
    copy->MetaReviveHealthRatio = MetaReviveHealthRatio;
    copy->StartingAbilitySoulCount = StartingAbilitySoulCount;
    copy->StartingAbilitySoulRarity = StartingAbilitySoulRarity;
    copy->StageStringId = StageStringId;

    // Copying stops at PartySize: extra entries are dropped, and missing ones keep the blank id or
    // level 0 set by the constructor.
    const size_t heroCount = std::min(HeroStringIds.size(), static_cast<size_t>(PartySize));
    std::copy_n(HeroStringIds.begin(), heroCount, copy->HeroStringIds.begin());
    const size_t levelCount = std::min(HeroSoulLevels.size(), static_cast<size_t>(PartySize));
    std::copy_n(HeroSoulLevels.begin(), levelCount, copy->HeroSoulLevels.begin());

    copy->RelicSnapshots.reserve(RelicSnapshots.size());
    for (const auto& snapshot : RelicSnapshots) {
        // Each relic gets its own new object, so changing the clone's relics leaves the source
        // alone. Null entries stay null to preserve positions.
        copy->RelicSnapshots.push_back(
            snapshot ? std::make_shared<InGameRelicSnapshot>(snapshot->RelicStringId, snapshot->Level) : nullptr);
    }
    return copy;
}

}  // namespace Game::Core
