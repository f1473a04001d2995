#pragma once
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace DRUV_Field {

// Keeps scene objects that are not in use, one first-in-first-out queue per text key, parked
// (inactive) under one of six category roots. Scene-bound: one per scene, reached by Instance().
class ObjectPoolManager : public engine::Component {
public:
    static ObjectPoolManager* Instance() { return s_instance.get(); }

    // A live, active object: a reused one (activated, then re-parented) or a new clone of
    // `tmpl` (under `parent`, else the general root; it keeps the template's active state).
    engine::GameObject* Get(const std::string& key, const engine::Template* tmpl, engine::Transform* parent = nullptr);
    // Deactivates `obj`, parks it under `returnParent` (else the general root) and queues it.
    void Return(const std::string& key, engine::GameObject* obj, engine::Transform* returnParent = nullptr);
    void Preload(const std::string& key, const engine::Template* tmpl, int count, engine::Transform* parent = nullptr);
    // Destroys every live object queued under `key`; the emptied queue stays.
    void ClearPool(const std::string& key);

    engine::GameObject* GetMonster(const std::string& key, const engine::Template* t) { return Get(key, t, _monsterPoolRoot); }
    engine::GameObject* GetUnit(const std::string& key, const engine::Template* t) { return Get(key, t, _unitPoolRoot); }
    engine::GameObject* GetStage(const std::string& key, const engine::Template* t) { return Get(key, t, _stagePoolRoot); }
    engine::GameObject* GetProjectile(const std::string& key, const engine::Template* t) { return Get(key, t, _projectilePoolRoot); }
    engine::GameObject* GetSkill(const std::string& key, const engine::Template* t) { return Get(key, t, _skillPoolRoot); }
    engine::GameObject* GetLoot(const std::string& key, const engine::Template* t, engine::Transform* flyLayer) { return Get(key, t, flyLayer); }
    void ReturnMonster(const std::string& key, engine::GameObject* o) { Return(key, o, _monsterPoolRoot); }
    void ReturnUnit(const std::string& key, engine::GameObject* o) { Return(key, o, _unitPoolRoot); }
    void ReturnStage(const std::string& key, engine::GameObject* o) { Return(key, o, _stagePoolRoot); }
    void ReturnProjectile(const std::string& key, engine::GameObject* o) { Return(key, o, _projectilePoolRoot); }
    void ReturnSkill(const std::string& key, engine::GameObject* o) { Return(key, o, _skillPoolRoot); }
    void ReturnLoot(const std::string& key, engine::GameObject* o, engine::Transform* flyLayer) { Return(key, o, flyLayer); }

    // Scene wiring (optional; missing roots are created on wake).
    engine::Ref<engine::Transform> _poolRoot;
    engine::Ref<engine::Transform> _monsterPoolRoot;
    engine::Ref<engine::Transform> _unitPoolRoot;
    engine::Ref<engine::Transform> _stagePoolRoot;
    engine::Ref<engine::Transform> _projectilePoolRoot;
    engine::Ref<engine::Transform> _skillPoolRoot;

    bool HasQueue(const std::string& key) const { return _poolDict.count(key) > 0; }
    size_t QueuedCount(const std::string& key) const;

    void Awake() override;

private:
    void InitializePoolRoots();
    void EnsureRoot(engine::Ref<engine::Transform>& root, const char* name);
    engine::Transform* ParentOrPoolRoot(engine::Transform* parent) const { return parent ? parent : _poolRoot.get(); }

    static engine::Ref<ObjectPoolManager> s_instance;
    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> _poolDict;
};

}  // namespace DRUV_Field
