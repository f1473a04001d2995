#pragma once
#include "engine/core/Component.h"

namespace engine {

// Alpha, interactivity and raycast blocking for a subtree. Groups multiply down the tree
// unless one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values for an object (through its enabled groups and their ancestors).
    static float AlphaOf(const class GameObject* go);
    static bool InteractableOf(const class GameObject* go);
    static bool BlocksRaycastsOf(const class GameObject* go);
};

}  // namespace engine
