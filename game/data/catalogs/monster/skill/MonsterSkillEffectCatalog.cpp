/*
 * Looks up the fixed effect of a monster skill by its id. The id is trimmed, turned into a key and
 * compared with a constant table from top to bottom. A hit fills the caller's definition from the
 * row together with the trimmed id; a miss leaves it reset.
 */
#include "game/data/catalogs/monster/skill/MonsterSkillEffectCatalog.h"

#include <array>

namespace Game::Catalogs::Monster::Skill {
namespace {

using K = MonsterSkillEffectKind;
using Status = Hero::Skill::HeroSkillEffectKind;

struct Entry {
    // Must be written just as NormalizeLookupKey returns it, since the lookup compares exactly and
    // would not find another spelling.
    std::string_view key;
    K kind;
    Status status;
    float primary;
    float secondary;
    int intValue;
};

// Skills may share a kind and differ in numbers: boss0101 and mon0201 both use
// AttackPercentAoEDamage, with 30 and 50. The size is fixed at 17, so adding a row means raising
// it.
constexpr std::array<Entry, 17> kEntries = {{
    {"boss0101", K::AttackPercentAoEDamage, Status::None, 30.0f, 0.0f, 0},
    {"boss0102", K::DisableAllSoulOutgoingLinks, Status::None, 0.0f, 0.0f, 0},
    {"boss0201", K::SilenceRandomHeroSkill, Status::None, 0.0f, 0.0f, 0},
    {"boss0202", K::MaxIncreaseAllHeroSkillCooldowns, Status::EnemySkillCooldownSlow, 100.0f, 0.0f, 0},
    {"boss0301", K::MarkHighestHpHero, Status::EnemyFocusDot, 5.0f, 0.0f, 0},
    {"boss0302", K::ReflectReceivedDamage, Status::None, 50.0f, 0.0f, 0},
    {"mon0201", K::AttackPercentAoEDamage, Status::None, 50.0f, 0.0f, 0},
    {"mon0601", K::DestroyRandomOutgoingLink, Status::None, 0.0f, 0.0f, 0},
    {"mon0701", K::StealRandomHeroOutgoingLink, Status::None, 0.0f, 0.0f, 0},
    {"mon0801", K::ReduceChainTransferRate, Status::None, 50.0f, 0.0f, 0},
    {"mon0901", K::DisableRandomAbilitySoulSocket, Status::None, 0.0f, 0.0f, 0},
    {"mon1001", K::ReverseRandomLink, Status::None, 0.0f, 0.0f, 0},
    {"mon1101", K::RandomHeroAttackDown, Status::None, 20.0f, 0.0f, 0},
    {"mon1201", K::SuspendRandomHeroUniqueBuff, Status::None, 0.0f, 0.0f, 0},
    {"mon1401", K::IncreaseAllHeroCooldowns, Status::MixedPartyCooldownModify, 50.0f, 0.0f, 0},
    {"mon1601", K::SelfAttackStackOnCast, Status::None, 10.0f, 50.0f, 0},
    {"mon1801", K::SelfDamageReduction, Status::None, 30.0f, 0.0f, 0},
}};

}  // namespace

bool MonsterSkillEffectCatalog::TryGetDefinition(std::string_view skillStringId,
                                                 MonsterSkillEffectDefinition& definition) {
    // Reset before the id is read, so the id must not be a view into this same definition.
    definition = MonsterSkillEffectDefinition{};
    if (CatalogText::IsBlank(skillStringId)) return false;
    const std::string trimmed = CatalogText::Trim(skillStringId);
    const std::string key = NormalizeLookupKey(trimmed);
    for (const Entry& e : kEntries) {
        if (e.key == key) {
            definition = MonsterSkillEffectDefinition(trimmed, e.kind, e.status, e.primary, e.secondary, e.intValue);
            return true;
        }
    }
    return false;
}

std::string MonsterSkillEffectCatalog::NormalizeLookupKey(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

}  // namespace Game::Catalogs::Monster::Skill
