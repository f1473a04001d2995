#pragma once
#include <cstddef>
#include <cstdint>

namespace Game::InGame::Hero::Skill {

// Names one battle unit for statuses: hero side (party slot 0..2, summons from 100 up) or
// monster side (battle slot 0..4). A slot of -1 names no unit.
struct HeroSkillStatusUnitKey {
    bool IsHero = false;
    int32_t SlotIndex = -1;

    constexpr HeroSkillStatusUnitKey() = default;
    constexpr HeroSkillStatusUnitKey(bool isHero, int32_t slotIndex) : IsHero(isHero), SlotIndex(slotIndex < 0 ? -1 : slotIndex) {}

    static constexpr HeroSkillStatusUnitKey ForHero(int partySlotIndex0To2) { return {true, partySlotIndex0To2}; }
    static constexpr HeroSkillStatusUnitKey ForHeroAllyCompanion(int companionBattleSlotIndex) { return {true, companionBattleSlotIndex}; }
    static constexpr HeroSkillStatusUnitKey ForMonster(int battleSlotIndex) { return {false, battleSlotIndex}; }

    constexpr bool NamesUnit() const { return SlotIndex >= 0; }
    constexpr bool operator==(const HeroSkillStatusUnitKey&) const = default;
    // (IsHero ? 1 : 0) x 397 ^ SlotIndex.
    constexpr int32_t HashCode() const { return (IsHero ? 1 : 0) * 397 ^ SlotIndex; }
};

}  // namespace Game::InGame::Hero::Skill
