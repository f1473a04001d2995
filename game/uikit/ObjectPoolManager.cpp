/*
 * Reuses scene objects by parking them in per-key queues instead of destroying them. Get takes the
 * oldest usable object or clones the template, Return switches an object off and queues it again,
 * and Preload fills a queue ahead of need. Awake has to run first, since it sets the shared
 * instance and creates the parking roots that serve when no parent is given.
 */
#include "game/uikit/ObjectPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace DRUV_Field {

using engine::GameObject;
using engine::Transform;

engine::Ref<ObjectPoolManager> ObjectPoolManager::s_instance;

// A second manager destroys its whole game object and returns before touching the instance or
// creating roots, so the first one stays in charge.
void ObjectPoolManager::Awake() {
    if (ObjectPoolManager* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    InitializePoolRoots();
}

void ObjectPoolManager::InitializePoolRoots() {
    EnsureRoot(_poolRoot, "PoolRoot");
    EnsureRoot(_monsterPoolRoot, "MonsterPoolRoot");
    EnsureRoot(_unitPoolRoot, "UnitPoolRoot");
    EnsureRoot(_stagePoolRoot, "StagePoolRoot");
    EnsureRoot(_projectilePoolRoot, "ProjectilePoolRoot");
    EnsureRoot(_skillPoolRoot, "SkillPoolRoot");
}

void ObjectPoolManager::EnsureRoot(engine::Ref<Transform>& root, const char* name) {
    // Roots wired in the scene are kept; only missing ones are created, as children of this
    // manager.
    if (root) return;
    root = GameObject::Create(name, transform())->transform();
}

GameObject* ObjectPoolManager::Get(const std::string& key, const engine::Template* tmpl, Transform* parent) {
    // Indexing creates an empty queue for a new key, so HasQueue is true afterwards even if
    // cloning fails.
    auto& queue = _poolDict[key];
    GameObject* obj = nullptr;
    // Parked objects can die while queued, so dead or dying heads are dropped until a usable one
    // turns up. With a dead and then a live entry, the first is discarded and the second returned.
    while (!queue.empty()) {
        engine::Ref<GameObject> head = queue.front();
        queue.pop_front();
        if (GameObject* live = head.get(); live && !live->IsDestroyPending()) {
            obj = live;
            obj->SetActive(true);
            break;
        }
    }
    if (!obj) {
        obj = engine::Instantiate(tmpl, ParentOrPoolRoot(parent));
        if (!obj) return nullptr;
    }
    // Without a parent, a reused object stays under the root where it was parked.
    if (parent) obj->transform()->SetParent(parent, false);
    return obj;
}

void ObjectPoolManager::Return(const std::string& key, GameObject* obj, Transform* returnParent) {
    if (!obj || !obj->IsAlive()) return;
    obj->SetActive(false);
    obj->transform()->SetParent(ParentOrPoolRoot(returnParent), false);
    _poolDict[key].push_back(obj);
}

void ObjectPoolManager::Preload(const std::string& key, const engine::Template* tmpl, int count, Transform* parent) {
    // References to unordered_map elements survive rehashing, so this stays valid even if waking a
    // clone adds other keys.
    auto& queue = _poolDict[key];
    Transform* target = ParentOrPoolRoot(parent);
    for (int i = 0; i < count; ++i) {
        GameObject* clone = engine::Instantiate(tmpl, target);
        if (!clone) continue;
        clone->SetActive(false);
        queue.push_back(clone);
    }
}

void ObjectPoolManager::ClearPool(const std::string& key) {
    auto it = _poolDict.find(key);
    if (it == _poolDict.end()) return;
    std::deque<engine::Ref<GameObject>> drained;
    // Emptying the queue before destroying anything keeps the loop on a private list, even if a
    // destroy handler returns objects under the same key.
    drained.swap(it->second);
    for (auto& ref : drained)
        if (GameObject* live = ref.get()) engine::Destroy(live);
}

size_t ObjectPoolManager::QueuedCount(const std::string& key) const {
    auto it = _poolDict.find(key);
    // Dead entries count too, as they leave the queue only through Get or ClearPool.
    return it == _poolDict.end() ? 0 : it->second.size();
}

}  // namespace DRUV_Field
