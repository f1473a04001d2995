#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Delivers UI events to handler components.
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->enabled() && !c->IsDestroyPending()) return true;
        return false;
    }

    // Calls `fn` on every enabled handler of `go`; handlers may destroy objects meanwhile.
    template <class H>
    static bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<std::pair<Ref<Component>, H*>> targets;
        for (const auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled() && !c->IsDestroyPending())
                targets.emplace_back(Ref<Component>(c.get()), h);
        Ref<GameObject> keep(go);
        for (auto& [ref, h] : targets) {
            Component* c = ref.get();
            if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
            (h->*fn)(data);
        }
        return !targets.empty();
    }

    // The object itself or its nearest ancestor that has a handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (; go; go = go->ParentObject())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    // Sends to the nearest handler at or above `root`; returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, data, fn);
        return target;
    }
};

}  // namespace engine
