#pragma once
#include <cstdint>

namespace engine {

class RectTransform;
class Transform;
struct LayoutHash;

// Runs the layout pass: sizes are gathered bottom-up and rectangles set top-down, first for
// the horizontal axis, then for the vertical one. Canvases run it before drawing a frame when
// something the pass reads changed since their last pass: a controller's settings, rectangle,
// children (their rectangles, active state, order) or layout elements (a text, its font or
// size, a layout element's values), or a rectangle marked for rebuild. Each of those marks the
// layout where it is set (see Transform::NoteLayoutChange), so a frame without changes costs
// nothing.
class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Makes the next frame lay out the root containing `rect`, changed or not.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out the subtree of `root` now.
    static void RebuildSubtree(Transform* root);
    // Lays out the subtree of `root` when its layout's inputs changed since its last pass here
    // (or it was marked); true when a pass ran. `screenEpoch` is ScreenEpoch(), read once before
    // the roots of a frame are checked.
    static bool RebuildIfChanged(Transform* root, uint64_t screenEpoch);
    // Counts the changes of the screen's shape seen so far (a change counts under every root).
    static uint64_t ScreenEpoch();
    // True when the next RebuildIfChanged of `root` would run a pass.
    static bool IsMarked(const Transform* root);
    // Passes run so far (every RebuildSubtree, forced or not).
    static uint64_t passCount();
    // A hash of everything a pass over `root` reads (each live controller's rectangle, layout
    // elements and own inputs), for checks that the marks cover every change.
    static uint64_t InputsHash(Transform* root);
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
    // The three at once.
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    // True when an enabled component of the object asks to be left out of layout groups.
    static bool IgnoresLayout(const class GameObject* go);
    // What a pass reads of a rectangle (its values, active state) and of an object's layout
    // elements and ignorers; for controllers' AddControllerInputs.
    static void AddRectInputs(LayoutHash& hash, const Transform* t);
    static void AddElementInputs(LayoutHash& hash, const class GameObject* go);
};

}  // namespace engine
