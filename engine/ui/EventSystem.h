#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the primary pointer (first touch, else the left mouse button) into UI events each
// frame: enter/exit, down, up, click (released over the pressed object), and, once the pointer
// moved `pixelDragThreshold` pixels, begin-drag, drag, drop (to the object under the pointer)
// and end-drag, in that order. Each event goes to the nearest object at or above the hit
// that handles it, to every enabled handler component there.
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // The active event system (the first enabled one); nullptr when none.
    static EventSystem* current();

    // Every raycast target under the point, front to back: canvases by sort order (overlay
    // above camera canvases), then by drawing depth within a canvas.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    static void RaycastAllAt(Vector2 screenPosition, std::vector<RaycastResult>& results);
    // The front hit at a point (what RaycastAllAt would give first), walking only the canvases
    // down to the first one hit; false, with an empty result, when nothing is hit.
    static bool RaycastTopAt(Vector2 screenPosition, RaycastResult& top);
    // True when the primary pointer is over a raycast target.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int /*pointerId*/) const { return IsPointerOverGameObject(); }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The pointer's state (for tools and tests).
    const PointerEventData& pointer() const { return pointer_; }

    // One frame of input processing (called by the frame's pointer step).
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPress(GameObject* hit);
    void ProcessRelease(GameObject* hit);
    void ProcessHover(GameObject* hit);
    void ProcessDrag();
    void ProcessScroll(GameObject* hit);
    void ExitAll();

    PointerEventData pointer_;
    Ref<GameObject> selected_;
    bool pressed_ = false;
};

}  // namespace engine
