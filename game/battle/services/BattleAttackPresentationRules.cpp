/*
 * Decides from a hero's or monster's table row whether its basic attack is shown as melee or
 * projectile, and where a melee attacker stands to strike. The public hero and monster getters are
 * thin wrappers that choose the row type for shared templates, and both the type and the path
 * lookup go through ResolveAttackPresentationType, so they follow the same rule.
 */
#include "game/battle/services/BattleAttackPresentationRules.h"

#include "engine/core/StringUtil.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::InGame::Battle {

namespace {

// Null for a blank id, without a data manager, or when the lookup finds no row; the callers turn
// that into melee or an empty path.
template <class Row>
std::shared_ptr<const Row> ResolveRow(std::string_view id) {
    const std::string trimmed = engine::StringUtil::Trim(id);
    GameDataManager* data = GameDataManager::Instance();
    if (trimmed.empty() || !data) return nullptr;
    return data->GetDataByStringId<Row>(trimmed);
}

template <class Row>
AttackPresentationType TypeOf(std::string_view id) {
    const auto row = ResolveRow<Row>(id);
    if (!row) return AttackPresentationType::Melee;
    return BattleAttackPresentationRules::ResolveAttackPresentationType(row->Attack_Type, !Catalogs::CatalogText::IsBlank(row->Proj_PrefabPath));
}

template <class Row>
std::string ProjectilePathOf(std::string_view id) {
    const auto row = ResolveRow<Row>(id);
    if (!row || Catalogs::CatalogText::IsBlank(row->Proj_PrefabPath)) return {};
    // The path is known to be filled here, hence the true. Only an explicit melee word can still
    // reject it: a row marked "Melee" with a path yields an empty string, while a blank or unknown
    // type yields the path.
    if (BattleAttackPresentationRules::ResolveAttackPresentationType(row->Attack_Type, true) != AttackPresentationType::Projectile) return {};
    return engine::StringUtil::Trim(row->Proj_PrefabPath);
}

}  // namespace

AttackPresentationType BattleAttackPresentationRules::GetHeroAttackPresentationType(std::string_view heroStringId) {
    return TypeOf<DRUV_table::Data::HeroData>(heroStringId);
}

AttackPresentationType BattleAttackPresentationRules::GetMonsterAttackPresentationType(std::string_view monsterStringId) {
    return TypeOf<DRUV_table::Data::MonsterData>(monsterStringId);
}

// A recognised word beats the projectile column, so "ranged" gives Projectile even without a path.
// A blank or unknown word falls back to the column.
AttackPresentationType BattleAttackPresentationRules::ResolveAttackPresentationType(std::string_view attackTypeRaw, bool hasProjectilePath) {
    if (!Catalogs::CatalogText::IsBlank(attackTypeRaw)) {
        const std::string word = NormalizeAttackType(attackTypeRaw);
        if (word == "melee" || word == "근접" || word == "밀리") return AttackPresentationType::Melee;
        if (word == "projectile" || word == "ranged" || word == "range" || word == "투사체" || word == "원거리") {
            return AttackPresentationType::Projectile;
        }
    }
    return hasProjectilePath ? AttackPresentationType::Projectile : AttackPresentationType::Melee;
}

// Lets spelling variants meet the fixed words above: " Ranged_ " becomes "ranged". A new word
// compared there must be written in this reduced form, or it can't match.
std::string BattleAttackPresentationRules::NormalizeAttackType(std::string_view raw) {
    std::string word = engine::StringUtil::ToLowerInvariant(engine::StringUtil::Trim(raw));
    std::erase(word, '_');
    std::erase(word, '-');
    std::erase(word, ' ');
    return word;
}

std::string BattleAttackPresentationRules::GetHeroProjectileTemplatePath(std::string_view heroStringId) {
    return ProjectilePathOf<DRUV_table::Data::HeroData>(heroStringId);
}

std::string BattleAttackPresentationRules::GetMonsterProjectileTemplatePath(std::string_view monsterStringId) {
    return ProjectilePathOf<DRUV_table::Data::MonsterData>(monsterStringId);
}

// Takes x and y from the target but keeps the attacker's own z. Target (5, 2, 1), attacker z 3 and
// offset -1 give (4, 2, 3).
engine::Vector3 BattleAttackPresentationRules::GetHeroMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target,
                                                                          const BattleFieldLayout& layout) {
    return {target.x + layout.HeroMeleeTargetOffsetX, target.y, attacker.z};
}

// Same rule with the monster's own offset; the sign of the offset decides on which side of the
// target it stands.
engine::Vector3 BattleAttackPresentationRules::GetMonsterMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target,
                                                                             const BattleFieldLayout& layout) {
    return {target.x + layout.MonsterMeleeTargetOffsetX, target.y, attacker.z};
}

}  // namespace Game::InGame::Battle
