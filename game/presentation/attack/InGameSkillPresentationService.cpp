/*
 * Turns skill definitions, skill ids or path texts into effects shown at a world position. The
 * public play calls check their input and pick the hero or monster folder with its matching cache,
 * then meet in TryPlaySkillVfxInternal, which resolves the template and passes it to
 * TryPlaySkillVfxFromTemplate. There an instance is taken from the pool and started, and from then
 * on the view returns itself. The template cache type defined here also serves projectile
 * templates.
 */
#include "game/presentation/attack/InGameSkillPresentationService.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/battle/monsterskill/MonsterSkillFactories.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"
#include "game/battle/skill/HeroSkillRuntimeDefinition.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/SkillData.h"
#include "game/presentation/attack/InGameSkillVfxView.h"
#include "game/uikit/ObjectPoolManager.h"

namespace Game::InGame::Hero::Skill {

using engine::StringUtil;

// Hero and monster effects need separate caches because the key is only the trimmed text: the same
// name can stand for different templates in the two folders. The sizes are reservations, not
// limits.
SkillTemplateCache InGameSkillPresentationService::s_heroSkillTemplateCache(64);
SkillTemplateCache InGameSkillPresentationService::s_monsterSkillTemplateCache(32);

const engine::Template* SkillTemplateCache::Find(const std::string& key) const {
    const auto it = Entries.find(key);
    if (it == Entries.end()) return nullptr;
    // Loads by the stored path again and compares pointers. The stored pointer itself is not
    // dereferenced, so it may be outdated; a mismatch counts as a miss and makes the caller
    // resolve the text afresh.
    return engine::Resources::LoadTemplate(it->second.Path) == it->second.Template ? it->second.Template : nullptr;
}

void SkillTemplateCache::Store(const std::string& key, const engine::Template* tmpl) {
    // Keeps the template's own path, since the key may be a bare name that Find could not load
    // directly. Storing again under the same key replaces an outdated entry.
    if (tmpl) Entries[key] = Entry{tmpl->path, tmpl};
}

std::string InGameSkillPresentationService::BuildPoolKey(std::string_view templateName) { return "Skill:" + std::string(templateName); }

// The caller must pass a cache that belongs to the given folder pattern, because a hit is returned
// without looking at the pattern.
bool InGameSkillPresentationService::TryLoadSkillTemplate(std::string_view pathOrName, std::string_view resourcesPathFormat,
                                                          SkillTemplateCache& cache, const engine::Template** tmpl) {
    if (tmpl) *tmpl = nullptr;
    if (StringUtil::IsNullOrWhiteSpace(pathOrName)) return false;
    const std::string key = StringUtil::Trim(pathOrName);
    const engine::Template* found = cache.Find(key);
    if (!found) {
        found = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(resourcesPathFormat, key));
        // Reached when the folder pattern finds nothing, so a table may hold a full path instead
        // of a name.
        if (!found) found = engine::Resources::LoadTemplate(key);
        if (!found) {
            engine::Log::Warning("[InGameSkillPresentationService] 이펙트 템플릿을 찾을 수 없습니다: " + key);
            return false;
        }
        // Failures are not remembered: a missing effect is searched for and logged again on the
        // next request.
        cache.Store(key, found);
    }
    if (tmpl) *tmpl = found;
    return true;
}

bool InGameSkillPresentationService::TryLoadSkillTemplate(std::string_view pathOrName, const engine::Template** tmpl) {
    return TryLoadSkillTemplate(pathOrName, DRUV_Data::CommonPreset::PATH_Player_Skill, s_heroSkillTemplateCache, tmpl);
}

bool InGameSkillPresentationService::TryLoadMonsterSkillTemplate(std::string_view pathOrName, const engine::Template** tmpl) {
    return TryLoadSkillTemplate(pathOrName, DRUV_Data::CommonPreset::PATH_Monster_Skill, s_monsterSkillTemplateCache, tmpl);
}

// Needs no cache or path, only a template. A null template or absent pool gives false without a
// log entry. The view handed out remains a pooled object that may be reused once its playback
// ends, so it should not be kept beyond that.
bool InGameSkillPresentationService::TryPlaySkillVfxFromTemplate(const engine::Template* tmpl, engine::Vector3 worldPosition,
                                                                 float worldRotationZDegrees, View** view) {
    if (view) *view = nullptr;
    DRUV_Field::ObjectPoolManager* pool = DRUV_Field::ObjectPoolManager::Instance();
    if (!tmpl || !pool) return false;
    const std::string key = BuildPoolKey(tmpl->name);
    engine::GameObject* instance = pool->GetSkill(key, tmpl);
    if (!instance) return false;
    auto* vfx = instance->GetComponent<View>();
    if (!vfx) {
        engine::Log::Warning("[InGameSkillPresentationService] InGameSkillVfxView가 없는 이펙트입니다: " + instance->name);
        // An instance without the view component could never return itself, so it goes back here
        // under the same key.
        pool->ReturnSkill(key, instance);
        return false;
    }
    // The key travels with the view, which needs it to find its queue again when its lifetime is
    // over.
    vfx->Play(key, worldPosition, worldRotationZDegrees);
    if (view) *view = vfx;
    return true;
}

bool InGameSkillPresentationService::TryPlaySkillVfxInternal(std::string_view pathOrName, std::string_view resourcesPathFormat,
                                                             SkillTemplateCache& cache, engine::Vector3 worldPosition,
                                                             float worldRotationZDegrees, View** view) {
    if (view) *view = nullptr;
    const engine::Template* tmpl = nullptr;
    if (!TryLoadSkillTemplate(pathOrName, resourcesPathFormat, cache, &tmpl)) return false;
    // TryPlaySkillVfxFromTemplate tests the pool as well, but silently; this test adds the
    // warning.
    if (!DRUV_Field::ObjectPoolManager::Instance()) {
        engine::Log::Warning("[InGameSkillPresentationService] ObjectPoolManager.Instance가 null입니다.");
        return false;
    }
    return TryPlaySkillVfxFromTemplate(tmpl, worldPosition, worldRotationZDegrees, view);
}

// A definition with a blank id is refused even when it has a template path, though only the path
// is used for the effect.
bool InGameSkillPresentationService::TryPlaySkillVfx(const HeroSkillRuntimeDefinition& skill, engine::Vector3 worldPosition, View** view) {
    if (view) *view = nullptr;
    if (StringUtil::IsNullOrWhiteSpace(skill.SkillStringId()) || StringUtil::IsNullOrWhiteSpace(skill.TemplatePath())) return false;
    return TryPlaySkillVfxInternal(skill.TemplatePath(), DRUV_Data::CommonPreset::PATH_Player_Skill, s_heroSkillTemplateCache, worldPosition,
                                   0.0f, view);
}

// The text is a skill id here, while the overload with a rotation reads it as a path or name.
// Adding or dropping the rotation argument therefore changes how the same text is looked up.
bool InGameSkillPresentationService::TryPlaySkillVfx(std::string_view skillStringId, engine::Vector3 worldPosition, View** view) {
    if (view) *view = nullptr;
    const std::string id = StringUtil::Trim(skillStringId);
    GameDataManager* data = GameDataManager::Instance();
    if (id.empty() || !data) return false;
    const auto row = data->GetDataByStringId<DRUV_table::Data::SkillData>(id);
    if (!row || StringUtil::IsNullOrWhiteSpace(row->PrefabPath)) return false;
    return TryPlaySkillVfxInternal(row->PrefabPath, DRUV_Data::CommonPreset::PATH_Player_Skill, s_heroSkillTemplateCache, worldPosition, 0.0f,
                                   view);
}

// Skips the skill table, so the text goes to the loader as given.
bool InGameSkillPresentationService::TryPlaySkillVfx(std::string_view pathOrName, engine::Vector3 worldPosition, float worldRotationZDegrees,
                                                     View** view) {
    return TryPlaySkillVfxInternal(pathOrName, DRUV_Data::CommonPreset::PATH_Player_Skill, s_heroSkillTemplateCache, worldPosition,
                                   worldRotationZDegrees, view);
}

// Refuses skills that exist only for the soul board; TryPlayMonsterBoardSkillVfx is the entry that
// accepts them.
bool InGameSkillPresentationService::TryPlayMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill,
                                                            engine::Vector3 worldPosition, View** view) {
    if (view) *view = nullptr;
    if (!skill.IsDefined() || skill.IsSoulBoardOnly() || StringUtil::IsNullOrWhiteSpace(skill.TemplatePath)) return false;
    return TryPlaySkillVfxInternal(skill.TemplatePath, DRUV_Data::CommonPreset::PATH_Monster_Skill, s_monsterSkillTemplateCache,
                                   worldPosition, 0.0f, view);
}

// Builds a temporary definition from the id and applies the same checks as the overload above, so
// board-only skills are refused here too.
bool InGameSkillPresentationService::TryPlayMonsterSkillVfx(std::string_view monsterSkillStringId, engine::Vector3 worldPosition,
                                                            View** view) {
    if (view) *view = nullptr;
    Monster::Skill::MonsterSkillRuntimeDefinition skill;
    if (!Monster::Skill::MonsterSkillRuntimeFactory::TryCreate(monsterSkillStringId, skill)) return false;
    return TryPlayMonsterSkillVfx(skill, worldPosition, view);
}

// Differs from TryPlayMonsterSkillVfx only in leaving out the board-only test; folder, cache and
// zero rotation are the same.
bool InGameSkillPresentationService::TryPlayMonsterBoardSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill,
                                                                 engine::Vector3 worldPosition, View** view) {
    if (view) *view = nullptr;
    if (!skill.IsDefined() || StringUtil::IsNullOrWhiteSpace(skill.TemplatePath)) return false;
    return TryPlaySkillVfxInternal(skill.TemplatePath, DRUV_Data::CommonPreset::PATH_Monster_Skill, s_monsterSkillTemplateCache,
                                   worldPosition, 0.0f, view);
}

bool InGameSkillPresentationService::TryPlayMonsterImpactVfx(engine::Vector3 worldPosition, const engine::Template* templateReference,
                                                             std::string_view resourceName) {
    // The name is not a fallback for a failing reference: once a reference is given, its result is
    // final.
    if (templateReference) return TryPlaySkillVfxFromTemplate(templateReference, worldPosition, 0.0f);
    // Having neither a reference nor a name is an ordinary case for projectiles without a hit
    // effect, so it returns false without a warning.
    if (StringUtil::IsNullOrWhiteSpace(resourceName)) return false;
    return TryPlaySkillVfxInternal(StringUtil::Trim(resourceName), DRUV_Data::CommonPreset::PATH_Monster_Skill, s_monsterSkillTemplateCache,
                                   worldPosition, 0.0f, nullptr);
}

}  // namespace Game::InGame::Hero::Skill
