#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class CanvasScaler;
struct CanvasWalkCache;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Root of a UI tree. A root canvas covers the screen: overlay canvases work in screen pixels
// (origin bottom-left, scaled by the CanvasScaler on the same object), camera canvases sit in
// front of their camera. Canvases draw after the world, in order of sort order; a nested canvas
// with overrideSorting draws in its own place in that order.
class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    int sortingLayerID = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    float scaleFactor() const;
    // The camera that maps this canvas to the screen (none for overlay canvases).
    Camera* eventCamera() const;
    // Screen pixels of a world point in this canvas's space, and back (onto the canvas plane).
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The order used when drawing and raycasting (larger draws later / hits first).
    int EffectiveSortingOrder() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Updates scalers, root rectangles and layouts of every canvas now.
    static void ForceUpdateCanvases();
    // The frame's update: root rectangles, and layouts of the roots whose layout inputs changed.
    static void UpdateChangedCanvases();
    // Canvases drawn on their own (roots and overriding nested ones), in drawing order.
    static std::vector<Canvas*> DrawOrder();
    // Installs the UI's frame steps (input, pointer events, canvas update, drawing). Idempotent.
    static void InstallSystems();
    // Canvases keep what they drew and rebuild only what changed (the default); off, every frame
    // is built from scratch. Both draw the same.
    static void SetKeepDrawLists(bool keep);

    uint64_t serial() const { return serial_; }

    Canvas();
    ~Canvas() override;

    struct DrawList;

private:
    friend class CanvasScaler;
    friend class CanvasWalker;
    friend struct CanvasAccess;
    void UpdateRootRect();  // a root canvas's rectangle from the screen, its scaler and camera
    // Finds the root canvas and the scaler again after a change of parents or components.
    void RefreshRoot() const;
    // What the last UpdateRootRect of a canvas without a camera saw and left.
    struct RootRect {
        bool valid = false;
        float width = 0, height = 0, scale = 0;
        Vector3 localScale, position;  // as set
        uint64_t placement = 0;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    };
    RootRect rootRect_;
    uint64_t serial_ = 0;
    mutable uint64_t rootStamp_ = ~0ull;
    mutable bool isRoot_ = true;
    mutable bool parentless_ = false;  // at the last full refresh
    mutable uint32_t componentsSeen_ = 0;
    mutable Ref<Canvas> root_;
    mutable Ref<CanvasScaler> scaler_;
    std::unique_ptr<DrawList> drawList_;
    std::unique_ptr<CanvasWalkCache> walkCache_;
};

}  // namespace engine
