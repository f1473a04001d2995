#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class RenderBackend;

// Composes a frame: the main camera's clear colour, world renderers in sorting order, then
// the layers registered by other systems (the UI draws its canvases as one). Installed as the
// frame's Render step the first time a camera, renderer or canvas comes to life.
class Graphics {
public:
    // The backend frames go to; nullptr draws nothing. Not owned.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* backend();
    // Draws one frame to the installed backend (no-op without one).
    static void RenderFrame();
    // Draws one frame to `target`.
    static void RenderTo(RenderBackend& target);

    // Layers are drawn in ascending `order` after the world renderers (order 0).
    static int AddLayer(int order, std::function<void(RenderBackend&)> draw);
    static void RemoveLayer(int id);

    // World renderers on this sorting layer are drawn over the interface instead of with the
    // other world renderers: after the canvases whose sorting order is at most
    // `aboveCanvasSortingOrder` and before the others (after every layer by default), in their
    // usual sorting order.
    static void SetSortingLayerDrawnOverInterface(std::string_view sortingLayerName, bool overInterface,
                                                  int aboveCanvasSortingOrder = kAboveEveryCanvas);
    static constexpr int kAboveEveryCanvas = 2147483647;
    // For the interface while it draws its canvases: draws the over-interface world layers not yet
    // drawn this frame that go below a canvas of `nextCanvasSortingOrder`.
    static void DrawOverInterfaceWorldBelow(RenderBackend& target, int nextCanvasSortingOrder);

    // Colour used when there is no camera.
    static Color defaultClearColor();
    static void Install();
    static int framesRendered();
};

}  // namespace engine
