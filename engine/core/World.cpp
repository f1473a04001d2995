/*
 * Owns the game objects and drives their lifecycle from one global state record. Creating and
 * attaching register things, activation leads to Awake and OnEnable, and Step then runs Start,
 * Update, LateUpdate and the hooks of each phase. Destruction has two stages: QueueDestroy marks
 * and queues, and ProcessDestroys tears down outside the update walks. Lists get null gaps instead
 * of erasures, and Step closes them near the end of the frame. Callbacks may create, destroy or
 * move objects, so walks go by index and check life records before they touch an object again.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <unordered_set>

#include "engine/core/Coroutine.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Declared here because ActivateObject needs it before LifecycleAccess is defined.
void CallAwakeAndEnable(Component* c);

namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::unique_ptr<std::function<void()>> fn;  // in place while the list grows or shrinks
};

// A hook as a walk first saw it: its id and its place in the list then.
struct SeenHook {
    int id;
    size_t place;
};
// Render has to stay the last phase, since the array of lists per phase is sized from it.
constexpr size_t kFramePhases = static_cast<size_t>(FramePhase::Render) + 1;

struct WorldState {
    // Grows and shrinks in step with `objects`, so worldIndex_ is valid for both; push to and
    // compact the two together.
    std::vector<std::unique_ptr<GameObject>> owned;  // index = GameObject::worldIndex_
    std::vector<GameObject*> objects;                // creation order, nulls compacted per frame
    std::vector<Component*> behaviours;              // registration order, nulls compacted per frame
    // Each behaviour's lifecycle state (BehaviourFlag bits), kept beside the list so a frame's
    // walks read one byte per behaviour instead of every component.
    std::vector<uint8_t> behaviourFlags;
    // Indices into `behaviours` of those whose type has its own Update / LateUpdate, ascending
    // (registration order); the frame's walks go over these only.
    std::vector<uint32_t> updaters;
    std::vector<uint32_t> lateUpdaters;
    size_t startsDue = 0;  // behaviours whose flags say Start is due
    size_t firstStartDue = 0;  // no behaviour before this index has Start due
    bool compactBehaviours = false;
    std::vector<Object*> destroyQueue;
    // May name the same object several times. Repeats do no harm, since awoken_ and enabledCalled_
    // keep the callbacks from running again.
    std::vector<GameObject*> pendingActivation;
    std::vector<Hook> hooks;
    // Hooks removed while a walk of them runs: kept until the outermost walk ends, since one of
    // them may be the hook that is running.
    std::vector<std::unique_ptr<std::function<void()>>> retiredHooks;
    size_t hookWalkDepth = 0;
    // Each phase's hooks in list order, worked out again when the list changed.
    std::array<std::vector<SeenHook>, kFramePhases> phaseHooks;
    uint64_t hooksVersion = 0;
    // Starts out different from hooksVersion, so the first walk builds the lists.
    uint64_t phaseHooksVersion = ~uint64_t{0};
    std::vector<std::function<void()>> resetHooks;
    int nextHookId = 0;
    int buildDepth = 0;
    size_t liveObjects = 0;
    bool compactObjects = false;
};

WorldState& W() {
    static WorldState s;
    return s;
}

// StartDue compares the whole byte with FlagEnabled, so any bit added here also takes part in that
// test.
enum BehaviourFlag : uint8_t { FlagEnabled = 1, FlagStarted = 2, FlagPending = 4 };

void RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks; walk over a snapshot of the ids of this phase's hooks (kept
    // in one buffer per nesting depth, so a frame does not allocate), calling those still there.
    // Each id keeps the place its hook had: while nothing was removed the hook is still there.
    static std::deque<std::vector<SeenHook>> buffers;  // a deque: growing keeps outer walks' buffers in place
    auto& s = W();
    if (s.phaseHooksVersion != s.hooksVersion) {
        for (auto& list : s.phaseHooks) list.clear();
        for (size_t k = 0; k < s.hooks.size(); ++k)
            s.phaseHooks[static_cast<size_t>(s.hooks[k].phase)].push_back({s.hooks[k].id, k});
        s.phaseHooksVersion = s.hooksVersion;
    }
    // Picks the buffer for this walk: a hook that runs hooks itself, for instance by calling Step,
    // gets the next one and leaves this snapshot alone.
    size_t& depth = s.hookWalkDepth;
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    std::vector<SeenHook>& snapshot = buffers[depth];
    snapshot.assign(s.phaseHooks[static_cast<size_t>(phase)].begin(), s.phaseHooks[static_cast<size_t>(phase)].end());
    ++depth;
    // Restores the depth on an exception as well. Hooks do not run under Guarded, so a throw
    // leaves through this function.
    struct Leave {
        WorldState& s;
        ~Leave() {
            if (--s.hookWalkDepth > 0 || s.retiredHooks.empty()) return;
            // Moved to a local first, so a hook whose destructor comes back into the world finds
            // the shared list already empty.
            auto retired = std::move(s.retiredHooks);
            s.retiredHooks.clear();
        }
    } leave{s};
    for (size_t i = 0; i < snapshot.size(); ++i) {
        const int id = snapshot[i].id;
        const auto& hooks = s.hooks;
        const size_t place = snapshot[i].place;
        // Tries the remembered place first. A removal shifts later hooks down, and then the search
        // by id finds the hook or shows that it is gone.
        auto it = place < hooks.size() && hooks[place].id == id ? hooks.begin() + static_cast<std::ptrdiff_t>(place) : hooks.end();
        if (it == hooks.end()) it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& x) { return x.id == id; });
        if (it == hooks.end()) continue;
        // Refers to the function on the heap and not to the list entry, which may move if the call
        // adds a hook.
        std::function<void()>& fn = *it->fn;  // a removal during the call retires it, not frees it
        fn();
    }
    snapshot.clear();
}

// Logs an exception derived from std::exception and goes on, so one failing callback does not cost
// the others their turn. Other exception types pass through.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("[World] ") + what + " failed: " + e.what());
    }
}

void ActivateObject(GameObject* go) {
    // Index walk: Awake may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        // Checked again for each component, because an earlier Awake or OnEnable may have
        // deactivated the object or queued it for destruction.
        if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
        Component* c = go->components()[i].get();
        if (!c || c->IsDestroyPending()) continue;
        CallAwakeAndEnable(c);
    }
}

// Lists a parent before its children, which gives activation and teardown callbacks their
// parent-first order. The result is a snapshot, so callers can let callbacks change the tree while
// they walk it.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Lifecycle calls on objects and components (friend of both).
class LifecycleAccess {
public:
    // Awake runs once, even for a disabled component; OnEnable also needs the enabled flag. Each
    // field is set before its callback, so a callback that leads back here does not run twice.
    static void AwakeAndEnable(Component* c) {
        GameObject* go = c->gameObject_;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded("Awake", [&] { c->Awake(); });
        }
        // Evaluated after Awake, which may have disabled the component, deactivated its object or
        // destroyed either.
        if (go->activeInHierarchy() && c->enabled_ && !c->enabledCalled_ && !c->IsDestroyPending()) {
            c->enabledCalled_ = true;
            SyncFlags(c);
            Guarded("OnEnable", [&] { c->OnEnable(); });
        }
    }
    // Sends OnDisable only to match an earlier OnEnable. started_ stays set, so a component that
    // is enabled again gets no second Start.
    static void Disable(Component* c) {
        if (!c->enabledCalled_) return;
        c->enabledCalled_ = false;
        SyncFlags(c);
        Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    static void StartIfNeeded(Component* c) {
        if (c->started_ || !c->enabledCalled_) return;
        // Set and synced before the call, so a Start that throws is not tried again next frame and
        // the count of due starts is already right inside it.
        c->started_ = true;
        SyncFlags(c);
        Guarded("Start", [&] { c->Start(); });
    }
    // The flags mirror the component's own fields; every change to those goes through here.
    static void SyncFlags(Component* c) {
        // A negative index means that the component has no entry in the behaviour list.
        if (c->behaviourIndex_ < 0) return;
        SetFlags(static_cast<size_t>(c->behaviourIndex_),
                 static_cast<uint8_t>((c->enabledCalled_ ? FlagEnabled : 0) | (c->started_ ? FlagStarted : 0) |
                                      (c->IsDestroyPending() ? FlagPending : 0)));
    }
    static void SetFlags(size_t index, uint8_t flags) {
        auto& s = W();
        uint8_t& slot = s.behaviourFlags[index];
        // The count changes only when the due state flips, so startsDue equals the number of
        // entries that StartDue accepts. Flags going from 0 to 1 add one; going from 1 to 3 takes
        // it away again.
        if (StartDue(flags) != StartDue(slot)) {
            if (StartDue(flags)) {
                ++s.startsDue;
                s.firstStartDue = std::min(s.firstStartDue, index);
            } else {
                --s.startsDue;
            }
        }
        slot = flags;
    }
    // Start is due: enabled, not started, not being destroyed.
    static bool StartDue(uint8_t flags) { return flags == FlagEnabled; }
    // FlagPending is not looked at, so a started behaviour that is queued for destruction keeps
    // updating until it is disabled or torn down.
    static bool Updatable(uint8_t flags) { return (flags & (FlagEnabled | FlagStarted)) == (FlagEnabled | FlagStarted); }
    // Leaves a gap instead of erasing, so the indices held by other components and by a running
    // walk stay right. Clearing the flags also takes the behaviour out of the Start count.
    static void DropBehaviour(Component* c) {
        if (c->behaviourIndex_ < 0) return;
        auto& s = W();
        s.behaviours[static_cast<size_t>(c->behaviourIndex_)] = nullptr;
        SetFlags(static_cast<size_t>(c->behaviourIndex_), 0);
        s.compactBehaviours = true;
    }
    static void DestroyComponentNow(Component* c);
    static void DestroyObjectNow(GameObject* go);
    static int& BehaviourIndex(Component* c) { return c->behaviourIndex_; }
    static bool RunsUpdate(const Component* c) { return c->runsUpdate_; }
    static bool RunsLateUpdate(const Component* c) { return c->runsLateUpdate_; }
    static void SetTypeId(Component* c, uint32_t id) { c->typeId_ = id; }
    static bool IsTransform(Component* c) { return c->isTransform_; }
    static void SetAlive(Object* o, bool alive) { o->life_->alive = alive; }
    static void SetPending(Object* o) { o->destroyPending_ = true; }
    static void SetPending(Component* c) {
        c->destroyPending_ = true;
        SyncFlags(c);
    }
};

void CallAwakeAndEnable(Component* c) { LifecycleAccess::AwakeAndEnable(c); }

void LifecycleAccess::DestroyComponentNow(Component* c) {
    // Fetched first, because the erase below frees c while the object is still needed.
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy()) Disable(c);
    Coroutines::StopAll(c);
    if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    // Repeated because OnDestroy may have started coroutines of its own.
    Coroutines::StopAll(c);
    DelayedCalls::CancelAll(c);
    DropBehaviour(c);
    // The life record is shared and can outlast the component, so whoever holds it learns here
    // that the component is gone.
    c->life_->alive = false;
    auto& comps = go->components_;
    // Looked up only after the callbacks, which may have changed the list and shifted positions.
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        comps.erase(it);  // frees c
        go->NoteComponentsChanged();
    }
    go->transform()->NoteLayoutChange();
}

void LifecycleAccess::DestroyObjectNow(GameObject* go) {
    // OnDisable for what was active, then OnDestroy, parents before children. The callbacks may
    // change the hierarchy (move a child away, create one under a dying object), so repeat over
    // everything that hangs below a dying object now until a pass finds nothing new.
    std::vector<GameObject*> doomed;
    // A child is reached both through its parent and as a doomed object of its own; this set lets
    // it through once.
    std::unordered_set<GameObject*> seen;
    while (true) {
        std::vector<GameObject*> current;
        CollectSubtree(go, current);
        // Starts from each doomed object too, so one that a callback moved out of the tree still
        // brings along what hangs below it now.
        for (size_t i = 0; i < doomed.size(); ++i) CollectSubtree(doomed[i], current);
        std::vector<GameObject*> fresh;
        for (GameObject* o : current)
            if (seen.insert(o).second) fresh.push_back(o);
        if (fresh.empty()) break;
        for (GameObject* o : fresh) {
            // The whole batch is marked before any callback runs, so a handler sees its fellow
            // objects as pending and QueueDestroy refuses them.
            SetPending(o);
            for (auto& c : o->components_) SetPending(c.get());
        }
        for (GameObject* o : fresh) {
            if (!o->activeInHierarchy()) continue;
            // Written directly, without OnActiveChanged; the loop below sends OnDisable itself.
            o->activeInHierarchy_ = false;
            for (size_t i = 0; i < o->components_.size(); ++i) Disable(o->components_[i].get());
        }
        for (GameObject* o : fresh) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                Coroutines::StopAll(c);
                if (c->awoken_ && !c->isTransform_) {
                    // Cleared before the call, so OnDestroy cannot run twice. Transforms are
                    // passed over: their flag was preset at creation without an Awake.
                    c->awoken_ = false;
                    Guarded("OnDestroy", [&] { c->OnDestroy(); });
                }
                Coroutines::StopAll(c);
                DelayedCalls::CancelAll(c);
            }
        }
        doomed.insert(doomed.end(), fresh.begin(), fresh.end());
    }
    // Unlink everything first (wherever it hangs now), then free: no parent is freed before its child lets go.
    for (GameObject* o : doomed) o->transform_->DetachFromParent();
    auto& s = W();
    // Runs backwards, so within a batch children are freed before their parents.
    for (auto rit = doomed.rbegin(); rit != doomed.rend(); ++rit) {
        GameObject* o = *rit;
        for (auto& c : o->components_) {
            DropBehaviour(c.get());
            c->life_->alive = false;
        }
        DelayedCalls::CancelAll(o);
        o->life_->alive = false;
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        const size_t idx = o->worldIndex_;
        // The slots become null but keep their numbers, so the worldIndex_ of the remaining
        // objects holds until Step compacts both lists.
        s.objects[idx] = nullptr;
        s.owned[idx].reset();  // frees o and its components
        --s.liveObjects;
        s.compactObjects = true;
    }
}

// Scopes nest. Activation waits for the outermost one to close, so Awake finds the whole group
// built and linked.
World::BuildScope::BuildScope() { ++W().buildDepth; }

World::BuildScope::~BuildScope() {
    auto& s = W();
    if (--s.buildDepth > 0) return;
    // Activation may create more objects (outside any scope): walk by index.
    std::vector<GameObject*> pending;
    // Swapped out, so a scope opened by one of the callbacks fills a fresh list and not the one
    // being walked.
    pending.swap(s.pendingActivation);
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(pending.size());
    // Taken before the first callback. A raw pointer in `pending` may go stale during the loop,
    // while the shared record can still tell whether its object lives.
    for (GameObject* go : pending) lives.push_back(go->Life());
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!lives[i]->alive) continue;
        GameObject* go = pending[i];
        if (go->activeInHierarchy()) ActivateObject(go);
    }
}

bool World::IsBuilding() { return W().buildDepth > 0; }

// Wires the transform by hand instead of through OnComponentAttached. It therefore gets no
// behaviour entry, and awoken_ is preset so that Awake is not called on it.
GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto& s = W();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    // Read before the push, so it is the slot that the object is about to take in both lists.
    go->worldIndex_ = s.owned.size();
    s.owned.push_back(std::move(owned));
    s.objects.push_back(go);
    ++s.liveObjects;
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    t->transform_ = t.get();
    t->typeId_ = detail::ComponentTypeId<Transform>();
    t->isTransform_ = true;
    t->awoken_ = true;
    t->name = go->name;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    // Set before SetParent, which replaces it if the parent belongs to another scene.
    go->sceneName_ = SceneManager::ActiveSceneName();
    if (parent) {
        go->transform_->SetParent(parent, false);
    } else {
        // Under a parent, SetParent works out the active state; a root depends on its own flag
        // alone.
        go->activeInHierarchy_ = go->activeSelf_;
    }
    if (s.buildDepth > 0) s.pendingActivation.push_back(go);
    return go;
}

void World::OnComponentAttached(Component* c) {
    auto& s = W();
    if (!LifecycleAccess::IsTransform(c)) {
        const auto index = static_cast<uint32_t>(s.behaviours.size());
        LifecycleAccess::BehaviourIndex(c) = static_cast<int>(index);
        // The new index is the highest so far, so appending keeps the list ascending.
        if (LifecycleAccess::RunsUpdate(c)) s.updaters.push_back(index);
        if (LifecycleAccess::RunsLateUpdate(c)) s.lateUpdaters.push_back(index);
        s.behaviours.push_back(c);
        // The entry has to exist before SyncFlags, which compares the new flags with the stored
        // ones; starting from 0 keeps the Start count right.
        s.behaviourFlags.push_back(0);
        LifecycleAccess::SyncFlags(c);
    }
    GameObject* go = c->gameObject();
    if (s.buildDepth > 0) {
        // Awake and OnEnable wait until the outermost build scope closes.
        s.pendingActivation.push_back(go);
        return;
    }
    if (go->activeInHierarchy()) LifecycleAccess::AwakeAndEnable(c);
}

void World::OnActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    const bool now = go->activeInHierarchy();
    // Nothing to do for an object that is inactive both before and after, for example one whose
    // parent is inactive.
    if (now == wasActiveInHierarchy) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(subtree.size());
    for (GameObject* o : subtree) lives.push_back(o->Life());
    // While building, only activation is put off. OnDisable still goes out at once to components
    // that had their OnEnable.
    if (W().buildDepth > 0) {
        if (now)
            for (GameObject* o : subtree) W().pendingActivation.push_back(o);
        else
            for (size_t i = 0; i < subtree.size(); ++i)
                for (size_t k = 0; k < subtree[i]->components().size(); ++k)
                    LifecycleAccess::Disable(subtree[i]->components()[k].get());
        return;
    }
    for (size_t i = 0; i < subtree.size(); ++i) {
        // A callback on an earlier object may have destroyed this one, so the record is checked
        // before the pointer is used.
        if (!lives[i]->alive) continue;
        GameObject* o = subtree[i];
        if (now) {
            // An earlier callback may have switched this object off again, so its current state
            // decides.
            if (o->activeInHierarchy()) ActivateObject(o);
        } else {
            if (o->activeInHierarchy()) continue;  // re-activated by a callback meanwhile
            for (size_t k = 0; k < o->components().size(); ++k) {
                Component* c = o->components()[k].get();
                LifecycleAccess::Disable(c);
                // Coroutines end when the object is deactivated. OnComponentEnabledChanged, which
                // handles a single component, does not stop them.
                Coroutines::StopAll(c);
            }
        }
    }
}

void World::OnComponentEnabledChanged(Component* c) {
    if (!c) return;
    GameObject* go = c->gameObject();
    // On an inactive object the flag alone is enough: AwakeAndEnable reads it when the object
    // becomes active.
    if (!go->activeInHierarchy()) return;
    if (W().buildDepth > 0) {
        if (c->enabled()) W().pendingActivation.push_back(go);
        else LifecycleAccess::Disable(c);
        return;
    }
    if (c->enabled()) LifecycleAccess::AwakeAndEnable(c);
    else LifecycleAccess::Disable(c);
}

void World::QueueDestroy(Object* obj) {
    // Pending objects are refused, so nothing is queued twice. That covers the parts of an object
    // already queued, since its whole subtree is marked below.
    if (!obj || !obj->IsAlive() || obj->IsDestroyPending()) return;
    auto* component = dynamic_cast<Component*>(obj);
    // An object reaches its place in the tree through its transform, so the transform has to live
    // as long as the object does.
    if (component && LifecycleAccess::IsTransform(component)) {
        Log::Warning("[World] a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    // The Component overload also syncs the flags, which takes a behaviour that has not started
    // off the Start count. The other one only sets the mark.
    if (component) LifecycleAccess::SetPending(component);
    else LifecycleAccess::SetPending(obj);
    if (component && component->gameObject()) component->gameObject()->transform()->NoteLayoutChange();
    if (GameObject* owner = component ? component->gameObject() : dynamic_cast<GameObject*>(obj)) owner->transform()->NoteChanged();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        // Marks the subtree now although teardown comes later, so Find and IsFindable pass over it
        // from here on.
        for (GameObject* o : subtree) {
            LifecycleAccess::SetPending(o);
            for (auto& c : o->components()) LifecycleAccess::SetPending(c.get());
        }
        go->transform()->NoteLayoutTreeChange();
    }
    W().destroyQueue.push_back(obj);
}

void World::ProcessDestroys() {
    auto& s = W();
    // OnDestroy handlers may destroy more; loop until the queue is empty.
    while (!s.destroyQueue.empty()) {
        std::vector<Object*> batch;
        // Handlers append to the emptied queue and not to the batch being walked; the outer loop
        // picks up what they add.
        batch.swap(s.destroyQueue);
        std::vector<std::shared_ptr<ObjectLife>> lives;
        lives.reserve(batch.size());
        // Gathered before any teardown, because destroying a parent also frees descendants or
        // components that were queued separately.
        for (Object* o : batch) lives.push_back(o->Life());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!lives[i]->alive) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(batch[i])) LifecycleAccess::DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(batch[i])) LifecycleAccess::DestroyComponentNow(c);
        }
    }
}

void World::SetObjectScene(GameObject* go, const std::string& scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Descendants carry the same name as the top object, so scene checks agree across the tree.
    for (GameObject* o : subtree) o->sceneName_ = scene;
}

void World::DestroySceneObjects(const std::string& keepScene) {
    for (GameObject* go : W().objects) {
        // Only roots are tested, since their descendants go with them. QueueDestroy merely marks
        // and queues, so the list does not change under this loop.
        if (!go || go->transform()->parent() != nullptr) continue;
        if (go->sceneName() == keepScene) continue;
        QueueDestroy(go);
    }
    ProcessDestroys();
}

// Entries of destroyed behaviours read as null until Step compacts the list, so callers have to
// test each pointer. The same holds for AllObjects.
const std::vector<Component*>& World::Behaviours() { return W().behaviours; }
bool World::IsFindable(const Component* c, bool includeInactive) {
    return c && !c->IsDestroyPending() && (includeInactive || c->gameObject()->activeInHierarchy());
}
const std::vector<GameObject*>& World::AllObjects() { return W().objects; }
size_t World::ObjectCount() { return W().liveObjects; }

// Searches in creation order and skips inactive or pending objects. A plain name matches at any
// depth, but the first part of a path must name a root: "A/B" looks for B directly under a root A,
// and if that fails or B is inactive, the next root named A is tried.
GameObject* World::Find(std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    for (GameObject* go : W().objects) {
        if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (go->name == nameOrPath) return go;
        } else if (go->transform()->parent() == nullptr && go->name == nameOrPath.substr(0, slash)) {
            if (Transform* t = go->transform()->Find(nameOrPath.substr(slash + 1));
                t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
    }
    return nullptr;
}

int World::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    auto& s = W();
    // Raised before use, so ids begin at 1 and a removed hook's id is not handed out again.
    const int id = ++s.nextHookId;
    s.hooks.push_back({id, phase, std::make_unique<std::function<void()>>(std::move(fn))});
    ++s.hooksVersion;
    return id;
}

// These hooks have no id, and Reset runs them without dropping them, so they run again on each
// later reset.
void World::AddResetHook(std::function<void()> fn) {
    if (fn) W().resetHooks.push_back(std::move(fn));
}

void World::RemoveFrameHook(int id) {
    auto& s = W();
    if (std::erase_if(s.hooks, [&s, id](Hook& h) {
            if (h.id != id) return false;
            // The function may be the one running right now, so ownership moves to the retired
            // list before the entry is erased.
            if (s.hookWalkDepth > 0) s.retiredHooks.push_back(std::move(h.fn));
            return true;
        }) > 0)
        ++s.hooksVersion;
}

// Runs one frame in a fixed order. Time moves first, so callbacks read the delta of this frame.
// Destroys, scene loading and compaction follow the last walk that holds indices and precede the
// render hooks, which then find the lists without gaps.
void World::Step(double realDeltaSeconds) {
    auto& s = W();
    Time::Advance(realDeltaSeconds);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::PointerEvents);
    MainThreadDispatcher::Drain();

    // Start for everything enabled that has not started (including ones created meanwhile).
    // Entries before firstStartDue have no Start due, so the walk begins there.
    if (s.startsDue > 0) {
        size_t i = s.firstStartDue;
        // Reads the size on each turn, so a behaviour that is added by another's Start gets its
        // own in the same frame. The walk ends early once no Start is due.
        for (; s.startsDue > 0 && i < s.behaviours.size(); ++i)
            if (LifecycleAccess::StartDue(s.behaviourFlags[i])) LifecycleAccess::StartIfNeeded(s.behaviours[i]);
        // A Start that made a behaviour due again lowered firstStartDue below i.
        s.firstStartDue = s.startsDue > 0 ? std::min(s.firstStartDue, i) : s.behaviours.size();
    }
    // Only the behaviours there were when a walk began; ones added meanwhile are not started yet.
    // Their entries and flags stay in place until the end of the frame (destroyed ones read as
    // not updatable); the bound follows the list should a callback clear the world.
    const size_t count = s.updaters.size();
    for (size_t k = 0; k < count && k < s.updaters.size(); ++k) {
        const uint32_t i = s.updaters[k];
        // Read just before the call, so a behaviour that an earlier Update disabled is passed over
        // in this frame.
        if (!LifecycleAccess::Updatable(s.behaviourFlags[i])) continue;
        Component* c = s.behaviours[i];
        Guarded("Update", [&] { c->Update(); });
    }
    RunHooks(FramePhase::AfterUpdate);
    Coroutines::Tick();
    DelayedCalls::Tick();
    const size_t lateCount = s.lateUpdaters.size();
    for (size_t k = 0; k < lateCount && k < s.lateUpdaters.size(); ++k) {
        const uint32_t i = s.lateUpdaters[k];
        if (!LifecycleAccess::Updatable(s.behaviourFlags[i])) continue;
        Component* c = s.behaviours[i];
        Guarded("LateUpdate", [&] { c->LateUpdate(); });
    }
    Coroutines::TickEndOfFrame();
    // Destruction is held back to this point, so Update and LateUpdate can still use objects that
    // were queued earlier in the frame.
    ProcessDestroys();
    SceneManager::ProcessPendingLoad();

    // Compact the registries (order kept).
    if (s.compactObjects) {
        s.compactObjects = false;
        std::erase(s.objects, nullptr);
        // Slides the live objects down in order and renumbers them. For A, null, C the last one
        // moves to slot 1, which is also its place in `objects` after the erase above.
        size_t w = 0;
        for (size_t r = 0; r < s.owned.size(); ++r) {
            if (!s.owned[r]) continue;
            if (w != r) s.owned[w] = std::move(s.owned[r]);
            s.owned[w]->worldIndex_ = w;
            ++w;
        }
        s.owned.resize(w);
    }
    if (s.compactBehaviours) {
        s.compactBehaviours = false;
        // Old index -> new index; the walk lists keep their order and lose the dropped entries.
        static std::vector<uint32_t> moved;
        // UINT32_MAX marks a dropped slot. For A, null, C the map reads 0, UINT32_MAX, 1, so an
        // update list of 0, 1, 2 becomes 0, 1.
        moved.assign(s.behaviours.size(), UINT32_MAX);
        size_t w = 0;
        for (size_t r = 0; r < s.behaviours.size(); ++r) {
            if (!s.behaviours[r]) continue;
            s.behaviours[w] = s.behaviours[r];
            s.behaviourFlags[w] = s.behaviourFlags[r];
            LifecycleAccess::BehaviourIndex(s.behaviours[w]) = static_cast<int>(w);
            moved[r] = static_cast<uint32_t>(w);
            ++w;
        }
        s.behaviours.resize(w);
        s.behaviourFlags.resize(w);
        for (std::vector<uint32_t>* list : {&s.updaters, &s.lateUpdaters}) {
            // Filters in place: the write position never passes the read position, because entries
            // are only dropped. The new indices remain ascending.
            size_t kept = 0;
            for (const uint32_t old : *list)
                if (moved[old] != UINT32_MAX) (*list)[kept++] = moved[old];
            list->resize(kept);
        }
        // The old bound refers to numbering that no longer holds, so the first due entry is looked
        // up again. With none due, 0 remains a valid lower bound.
        s.firstStartDue = 0;
        for (size_t i = 0; s.startsDue > 0 && i < s.behaviours.size(); ++i)
            if (LifecycleAccess::StartDue(s.behaviourFlags[i])) {
                s.firstStartDue = i;
                break;
            }
    }
    RunHooks(FramePhase::PreRender);
    RunHooks(FramePhase::Render);
}

void World::StepFrames(int frames, double realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
}

void World::StepSeconds(double seconds, double realDeltaSeconds) {
    // Rounds to the nearest whole number of frames, and the call below makes it at least one: 1 s
    // in steps of 0.3 s gives 3.83, cut to 3. The step must be above zero, as it is the divisor.
    const int frames = static_cast<int>(seconds / realDeltaSeconds + 0.5);
    StepFrames(frames < 1 ? 1 : frames, realDeltaSeconds);
}

// Destroys the objects through the normal path, so their OnDisable and OnDestroy run, and then
// clears what is left. Frame hooks and reset hooks stay registered.
void World::Reset() {
    auto& s = W();
    // Ends any open build state first, so callbacks during teardown act at once and objects still
    // waiting are not activated.
    s.buildDepth = 0;
    s.pendingActivation.clear();
    for (GameObject* go : s.objects)
        if (go && go->transform()->parent() == nullptr) QueueDestroy(go);
    ProcessDestroys();
    // Done after the teardown, so work that OnDestroy handlers scheduled is dropped as well.
    Coroutines::StopAllEverywhere();
    DelayedCalls::CancelEverything();
    MainThreadDispatcher::Clear();
    MainThreadDispatcher::BindToCurrentThread();
    s.owned.clear();
    s.objects.clear();
    s.behaviours.clear();
    s.behaviourFlags.clear();
    s.updaters.clear();
    s.lateUpdaters.clear();
    s.startsDue = 0;
    s.firstStartDue = 0;
    s.compactBehaviours = false;
    s.liveObjects = 0;
    s.compactObjects = false;
    Time::Reset();
    Time::SetTimeScale(1.0f);
    SceneManager::ResetState();
    Log::ForgetWarningsOnce();
    // Walks a copy, because a hook may add another reset hook and make the original list
    // reallocate. One added that way first runs on the next reset.
    const auto resetHooks = s.resetHooks;
    for (const auto& hook : resetHooks) hook();
}

// Reaches disabled behaviours too, as long as they have awoken. The list is read anew on each turn
// because a handler may attach components. Calls are not wrapped in Guarded, so an exception goes
// to the caller; the focus and quit versions work alike.
void World::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < W().behaviours.size(); ++i)
        if (Component* c = W().behaviours[i]; c && c->HasAwoken()) c->OnApplicationPause(paused);
}
void World::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < W().behaviours.size(); ++i)
        if (Component* c = W().behaviours[i]; c && c->HasAwoken()) c->OnApplicationFocus(focused);
}
void World::SendApplicationQuit() {
    for (size_t i = 0; i < W().behaviours.size(); ++i)
        if (Component* c = W().behaviours[i]; c && c->HasAwoken()) c->OnApplicationQuit();
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0.0f) {
        // Holds a Ref instead of the raw pointer, since the object may be gone when the delay
        // ends; QueueDestroy accepts null.
        Ref<Object> ref(obj);
        DelayedCalls::Schedule([ref] { World::QueueDestroy(ref.get()); }, delaySeconds);
        return;
    }
    World::QueueDestroy(obj);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Goes to the root because DestroySceneObjects judges a whole tree by its root's scene, so
    // marking a child alone would not keep it.
    Transform* root = go->transform()->root();
    World::SetObjectScene(root->gameObject(), "DontDestroyOnLoad");
}

}  // namespace engine
