#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Component;
class Graphic;

// One graphic met in a canvas walk, in drawing order.
struct CanvasWalkItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;               // combined canvas-group alpha
    bool blocksRaycasts = true;       // false under a group that lets raycasts through
    std::optional<Rect> clip;         // screen rectangle from masks above it
    int depth = 0;
};

// The values a walk read besides the tree, its components and their enabled states (which the
// transforms' stamps cover): when they all still hold, the same walk gives the same items.
struct CanvasWalkInputs {
    struct Group {
        Ref<CanvasGroup> group;
        float alpha;
        bool blocksRaycasts, ignoreParentGroups;
    };
    struct Clipper {
        Ref<Component> clipper;
        bool showMaskGraphic;  // masks only
        Rect rect;             // the clipping rectangle's local rectangle
    };
    struct Nested {
        Ref<Canvas> canvas;
        bool overrideSorting;
    };
    float parentAlpha = 1.0f;
    bool parentBlocks = true;
    std::vector<Group> groups;
    std::vector<Clipper> clippers;
    std::vector<Nested> nested;

    void Clear();
    // True when every recorded value is as it was (`canvas` is the walked canvas).
    bool StillHold(const Canvas* canvas) const;
};

// What a kept walk or draw list of a canvas was made from: the canvas's tree and placement,
// the screen, its camera and what the walk read.
struct CanvasBuildKey {
    bool valid = false;
    uint64_t subtreeStamp = 0, placementStamp = 0;
    int screenWidth = 0, screenHeight = 0;
    Ref<Camera> camera;
    bool hasCamera = false;
    uint64_t cameraPlacement = 0;
    float cameraSize = 0;
    bool cameraOrthographic = false;
    CanvasWalkInputs inputs;

    // True while the tree, placement, screen and camera are as recorded (the walk's inputs are
    // checked apart, by `inputs.StillHold`, as they cost more).
    bool PlacementHolds(const Canvas* canvas, const Camera* cam) const;
    // Records the canvas's tree, placement, screen and camera, after a walk into `inputs`.
    void Record(const Canvas* canvas, Camera* cam);
    // True while every item's graphic lives and keeps the maskable setting it was kept with.
    template <class Items>
    static bool GraphicsHold(const Items& items) {
        for (const auto& item : items) {
            const auto* g = item.graphic.get();  // the item's type names the complete Graphic
            if (!g || g->maskable != item.maskable) return false;
        }
        return true;
    }
    bool StillHolds(const Canvas* canvas, const Camera* cam, const auto& items) const {
        return PlacementHolds(canvas, cam) && GraphicsHold(items) && inputs.StillHold(canvas);
    }
};

// A canvas's last walk: its items and what it read, replayed while all of that still holds.
struct CanvasWalkCache {
    struct Item {
        Ref<Graphic> graphic;
        float alpha;
        bool blocksRaycasts;
        std::optional<Rect> clip;
        int depth;
        bool maskable;
    };
    CanvasBuildKey key;
    std::vector<Item> items;
};

// Walks a canvas tree in drawing order (depth first, siblings in order), skipping inactive
// objects, disabled graphics and nested canvases that sort on their own.
class CanvasWalker {
public:
    // The canvas keeps the walk's items and replays them while the tree below it, its placement,
    // the screen, its camera and every value in its CanvasWalkInputs stay the same.
    static void Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit);
    // The same walk done afresh, recording what it read into `inputs`.
    static void Walk(Canvas* canvas, const std::function<void(const CanvasWalkItem&)>& visit, CanvasWalkInputs& inputs);
    // Screen bounds of a rectangle drawn in `canvas`.
    static Rect ScreenBounds(const Canvas* canvas, const class RectTransform* rt);
};

}  // namespace engine
