#pragma once

namespace engine {

class RectTransform;
class Transform;

// Runs the layout pass: sizes are gathered bottom-up and rectangles set top-down, first for
// the horizontal axis, then for the vertical one. Canvases run it every frame before drawing.
class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Marks a rectangle for the next pass (the pass runs every frame, so this only notes it).
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void RebuildSubtree(Transform* root);
    // Layout controllers take part in the pass while registered (layout groups and size fitters
    // register themselves while enabled; other ILayoutController components can do the same).
    static void RegisterController(class Component* controller);
    static void UnregisterController(class Component* controller);
};

// Sizes of a rectangle as its layout elements report them (0 when none; priorities as usual).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    // True when an enabled component of the object asks to be left out of layout groups.
    static bool IgnoresLayout(const class GameObject* go);
};

}  // namespace engine
