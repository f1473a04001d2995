/*
 * Decides how an attack looks and starts its projectile. A text id is resolved to a table row, the
 * row's projectile path is resolved to a template through the cache, and the caller then hands
 * that template to TryLaunchProjectile, which takes an instance from the object pool and sets it
 * flying. Heroes and monsters share one helper that also consults the battle rules for the attack
 * type, while monster skills are judged by their path alone. A failed lookup or launch returns
 * false and clears the output pointer if one was given.
 */
#include "game/presentation/attack/InGameAttackPresentationService.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/uikit/ObjectPoolManager.h"

namespace Game::InGame::AttackPresentation {

using engine::StringUtil;
using Rules = Battle::BattleAttackPresentationRules;

// The 64 only reserves room. Nothing is evicted, so the map gains an entry for each distinct text
// that resolves.
Hero::Skill::SkillTemplateCache InGameAttackPresentationService::s_projectileTemplateCache(64);

namespace {

// A blank id or an absent data manager gives null, which callers handle exactly like an id without
// a row.
template <class Row>
std::shared_ptr<const Row> ResolveRow(std::string_view id) {
    const std::string trimmed = StringUtil::Trim(id);
    GameDataManager* data = GameDataManager::Instance();
    if (trimmed.empty() || !data) return nullptr;
    return data->GetDataByStringId<Row>(trimmed);
}

// Shared by heroes and monsters, whose rows both carry Proj_PrefabPath and Attack_Type. The output
// is cleared first so that no early return leaves an old template in it.
template <class Row>
bool TryGetUnitProjectileTemplate(std::string_view id, std::string_view pathFormat, const engine::Template** tmpl) {
    if (tmpl) *tmpl = nullptr;
    const auto row = ResolveRow<Row>(id);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->Proj_PrefabPath)) return false;
    // A path alone is not enough: a row whose attack type the battle rules do not class as
    // Projectile yields no template, even if its path is filled in.
    if (Rules::ResolveAttackPresentationType(row->Attack_Type, true) != AttackPresentationType::Projectile) return false;
    return InGameAttackPresentationService::TryLoadProjectileTemplate(row->Proj_PrefabPath, pathFormat, tmpl);
}

}  // namespace

// The attacker stops beside the target on the target's height but keeps its own z, so its depth
// does not change during the strike. With a target at x 3.0 the hero strikes from x 2.2.
engine::Vector3 InGameAttackPresentationService::GetHeroMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target) {
    return {target.x + HeroMeleeTargetOffsetX, target.y, attacker.z};
}

// Mirror image of the hero case, on the other side of the target: a target at x 3.0 gives x 3.8.
engine::Vector3 InGameAttackPresentationService::GetMonsterMeleeStrikePosition(engine::Vector3 attacker, engine::Vector3 target) {
    return {target.x + MonsterMeleeTargetOffsetX, target.y, attacker.z};
}

AttackPresentationType InGameAttackPresentationService::GetHeroAttackPresentationType(std::string_view heroStringId) {
    return Rules::GetHeroAttackPresentationType(heroStringId);
}

AttackPresentationType InGameAttackPresentationService::GetMonsterAttackPresentationType(std::string_view monsterStringId) {
    return Rules::GetMonsterAttackPresentationType(monsterStringId);
}

// Unlike units, skills have no attack type check here, so this answer agrees with the path test in
// TryGetMonsterSkillProjectileTemplate. Projectile does not promise that the template can be
// loaded.
AttackPresentationType InGameAttackPresentationService::GetMonsterSkillAttackPresentationType(std::string_view monsterSkillStringId) {
    const auto row = ResolveRow<DRUV_table::Data::MonsterSkillData>(monsterSkillStringId);
    if (!row) return AttackPresentationType::Melee;
    return StringUtil::IsNullOrWhiteSpace(row->Proj_PrefabPath) ? AttackPresentationType::Melee : AttackPresentationType::Projectile;
}

bool InGameAttackPresentationService::TryGetHeroProjectileTemplate(std::string_view heroStringId, const engine::Template** tmpl) {
    return TryGetUnitProjectileTemplate<DRUV_table::Data::HeroData>(heroStringId, DRUV_Data::CommonPreset::PATH_Player_Projectile, tmpl);
}

bool InGameAttackPresentationService::TryGetMonsterProjectileTemplate(std::string_view monsterStringId, const engine::Template** tmpl) {
    return TryGetUnitProjectileTemplate<DRUV_table::Data::MonsterData>(monsterStringId, DRUV_Data::CommonPreset::PATH_Monster_Projectile,
                                                                       tmpl);
}

// Uses the monster skill loader rather than the unit helper because a skill projectile may live in
// either of two folders.
bool InGameAttackPresentationService::TryGetMonsterSkillProjectileTemplate(std::string_view monsterSkillStringId,
                                                                           const engine::Template** tmpl) {
    if (tmpl) *tmpl = nullptr;
    const auto row = ResolveRow<DRUV_table::Data::MonsterSkillData>(monsterSkillStringId);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->Proj_PrefabPath)) return false;
    return TryLoadMonsterSkillProjectileTemplate(row->Proj_PrefabPath, tmpl);
}

// Gives null when nothing is found at the formatted path, which lets the loaders go on to their
// next candidate without a warning.
const engine::Template* InGameAttackPresentationService::TryLoadProjectileTemplateFromFormat(const std::string& resourceName,
                                                                                             std::string_view pathFormat) {
    return engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(pathFormat, resourceName));
}

// Looks in the cache, then in the folder pattern, then takes the text itself as a path. The key is
// the trimmed text without the pattern, so a name already resolved through one pattern is served
// from the cache whatever pattern is passed later.
bool InGameAttackPresentationService::TryLoadProjectileTemplate(std::string_view pathOrName, std::string_view defaultPathFormat,
                                                                const engine::Template** tmpl) {
    if (tmpl) *tmpl = nullptr;
    if (StringUtil::IsNullOrWhiteSpace(pathOrName)) return false;
    const std::string key = StringUtil::Trim(pathOrName);
    const engine::Template* found = s_projectileTemplateCache.Find(key);
    if (!found) {
        found = TryLoadProjectileTemplateFromFormat(key, defaultPathFormat);
        if (!found) found = engine::Resources::LoadTemplate(key);
        if (!found) {
            engine::Log::Warning("[InGameAttackPresentationService] 투사체 템플릿을 찾을 수 없습니다: " + key);
            return false;
        }
        // Only successes are stored. A text that cannot be resolved is searched for, and warned
        // about, on every call.
        s_projectileTemplateCache.Store(key, found);
    }
    if (tmpl) *tmpl = found;
    return true;
}

// Same steps and same cache as TryLoadProjectileTemplate, with one more folder to try.
bool InGameAttackPresentationService::TryLoadMonsterSkillProjectileTemplate(std::string_view pathOrName, const engine::Template** tmpl) {
    if (tmpl) *tmpl = nullptr;
    if (StringUtil::IsNullOrWhiteSpace(pathOrName)) return false;
    const std::string key = StringUtil::Trim(pathOrName);
    const engine::Template* found = s_projectileTemplateCache.Find(key);
    if (!found) {
        found = TryLoadProjectileTemplateFromFormat(key, DRUV_Data::CommonPreset::PATH_Monster_Projectile);
        // The order matters when both folders hold the same name: the projectile folder wins over
        // the skill folder.
        if (!found) found = TryLoadProjectileTemplateFromFormat(key, DRUV_Data::CommonPreset::PATH_Monster_Skill);
        if (!found) found = engine::Resources::LoadTemplate(key);
        if (!found) {
            engine::Log::Warning("[InGameAttackPresentationService] 투사체 템플릿을 찾을 수 없습니다: " + key);
            return false;
        }
        s_projectileTemplateCache.Store(key, found);
    }
    if (tmpl) *tmpl = found;
    return true;
}

// On false the callback is destroyed without being called, so a caller that continues its attack
// in onArrived must handle that result itself.
bool InGameAttackPresentationService::TryLaunchProjectile(const engine::Template* tmpl, engine::Vector3 startWorldPosition,
                                                          engine::Vector3 targetWorldPosition, InGameProjectileView** view,
                                                          std::function<void()> onArrived, const ProjectileLaunchOptions& options) {
    if (view) *view = nullptr;
    if (!tmpl) return false;
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!pool) {
        engine::Log::Warning("[InGameAttackPresentationService] ObjectPoolManager.Instance가 null입니다.");
        return false;
    }
    // Instances are queued per template name: a template named Arrow uses the key
    // Projectile:Arrow.
    const std::string key = "Projectile:" + tmpl->name;
    engine::GameObject* instance = pool->GetProjectile(key, tmpl);
    if (!instance) return false;
    auto* projectile = instance->GetComponent<InGameProjectileView>();
    if (!projectile) {
        engine::Log::Warning("[InGameAttackPresentationService] InGameProjectileView가 없는 투사체입니다: " + instance->name);
        // The instance has already left the pool, so it must go back under the key it was taken
        // with.
        pool->ReturnProjectile(key, instance);
        return false;
    }
    // The projectile keeps the key and uses it to return itself after arrival, so the launching
    // code never returns it.
    projectile->Launch(key, startWorldPosition, targetWorldPosition, std::move(onArrived), options);
    if (view) *view = projectile;
    return true;
}

}  // namespace Game::InGame::AttackPresentation
