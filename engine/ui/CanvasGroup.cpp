/*
 * Each query climbs from the object through its parents, combining the enabled groups it meets,
 * and gives 1 or true when there are none. Nothing is cached, so every call walks the tree afresh.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* go) {
    float a = 1.0f;
    for (; go; go = go->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha;
            // The climb stops only after all groups on this object are counted, the ignoring one
            // included: alpha 0.5 here under a parent's 0.5 gives 0.25, or 0.5 if this group
            // ignores parents.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* go) {
    for (; go; go = go->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* go) {
    for (; go; go = go->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
