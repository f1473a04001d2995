#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {
struct Template;
}
namespace Game::InGame::Hero::Skill {
class HeroSkillRuntimeDefinition;
}
namespace Game::InGame::Monster::Skill {
struct MonsterSkillRuntimeDefinition;
}

namespace Game::InGame::AttackPresentation {
class InGameSkillVfxView;
}

namespace Game::InGame::Hero::Skill {

// Effect templates looked up by a table's path-or-name text (the folder pattern first, then the
// text as a path), kept once found; a template is a cache hit only while still registered.
struct SkillTemplateCache {
    struct Entry {
        std::string Path;
        const engine::Template* Template = nullptr;
    };
    std::unordered_map<std::string, Entry> Entries;
    explicit SkillTemplateCache(size_t capacity) { Entries.reserve(capacity); }
    // The cached template when it is still the one registered at its path, else null.
    const engine::Template* Find(const std::string& key) const;
    void Store(const std::string& key, const engine::Template* tmpl);
};

// Plays hero and monster skill effects from the object pool's skill queues ("Skill:" + template
// name). Every operation gives false (and no view) when nothing could be shown.
class InGameSkillPresentationService {
public:
    using View = AttackPresentation::InGameSkillVfxView;

    static bool TryPlaySkillVfx(const HeroSkillRuntimeDefinition& skill, engine::Vector3 worldPosition, View** view = nullptr);
    // The skill row's effect (SkillData PrefabPath).
    static bool TryPlaySkillVfx(std::string_view skillStringId, engine::Vector3 worldPosition, View** view = nullptr);
    static bool TryPlaySkillVfx(std::string_view pathOrName, engine::Vector3 worldPosition, float worldRotationZDegrees,
                                View** view = nullptr);
    static bool TryPlayMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, engine::Vector3 worldPosition,
                                       View** view = nullptr);
    static bool TryPlayMonsterSkillVfx(std::string_view monsterSkillStringId, engine::Vector3 worldPosition, View** view = nullptr);
    // Board-only skills allowed.
    static bool TryPlayMonsterBoardSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, engine::Vector3 worldPosition,
                                            View** view = nullptr);
    // The template reference wins over the resource name (monster skill folder).
    static bool TryPlayMonsterImpactVfx(engine::Vector3 worldPosition, const engine::Template* templateReference,
                                        std::string_view resourceName);

    static bool TryLoadSkillTemplate(std::string_view pathOrName, const engine::Template** tmpl);
    static bool TryLoadMonsterSkillTemplate(std::string_view pathOrName, const engine::Template** tmpl);
    static bool TryLoadSkillTemplate(std::string_view pathOrName, std::string_view resourcesPathFormat, SkillTemplateCache& cache,
                                     const engine::Template** tmpl);
    static bool TryPlaySkillVfxFromTemplate(const engine::Template* tmpl, engine::Vector3 worldPosition, float worldRotationZDegrees,
                                            View** view = nullptr);
    static std::string BuildPoolKey(std::string_view templateName);

private:
    static bool TryPlaySkillVfxInternal(std::string_view pathOrName, std::string_view resourcesPathFormat, SkillTemplateCache& cache,
                                        engine::Vector3 worldPosition, float worldRotationZDegrees, View** view);
    static SkillTemplateCache s_heroSkillTemplateCache;
    static SkillTemplateCache s_monsterSkillTemplateCache;
};

}  // namespace Game::InGame::Hero::Skill
