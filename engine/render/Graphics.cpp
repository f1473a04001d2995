/*
 * Draws a frame in order: world renderers, then registered layers by ascending order, then the
 * sorting layers set to appear over the interface that were not drawn among the layers. Install
 * hooks this into the world's render phase, where it goes to the current backend; RenderTo can
 * also be called directly with another target. Layers, over-interface entries, the backend and the
 * frame count share one static state, and the drawn marks in it link DrawOverInterfaceWorldBelow
 * to the final pass of RenderTo.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
struct Layer {
    int id;
    int order;
    std::shared_ptr<std::function<void(RenderBackend&)>> draw;  // shared: kept alive while drawing
};
struct GraphicsState {
    RenderBackend* backend = nullptr;
    std::vector<Layer> layers;
    int nextId = 0;
    bool installed = false;
    int frames = 0;
    struct OverInterface {
        int layerId;
        int aboveCanvasSortingOrder;
        bool drawnThisFrame;
    };
    std::vector<OverInterface> overInterface;
};
GraphicsState& S() {
    static GraphicsState s;
    return s;
}
}  // namespace

void Graphics::SetBackend(RenderBackend* backend) { S().backend = backend; }
RenderBackend* Graphics::backend() { return S().backend; }
Color Graphics::defaultClearColor() { return {0.08f, 0.08f, 0.10f, 1.0f}; }
int Graphics::framesRendered() { return S().frames; }

int Graphics::AddLayer(int order, std::function<void(RenderBackend&)> draw) {
    // Ids start at 1 and are not reused after a removal.
    const int id = ++S().nextId;
    S().layers.push_back({id, order, std::make_shared<std::function<void(RenderBackend&)>>(std::move(draw))});
    // Stable, so layers of equal order draw in the order they were added.
    std::stable_sort(S().layers.begin(), S().layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return id;
}

// A layer removed while a frame is drawing still draws in that frame, from the snapshot RenderTo
// took; one added then first appears in the next.
void Graphics::RemoveLayer(int id) { std::erase_if(S().layers, [id](const Layer& l) { return l.id == id; }); }

void Graphics::SetSortingLayerDrawnOverInterface(std::string_view sortingLayerName, bool overInterface, int aboveCanvasSortingOrder) {
    const int id = SortingLayer::NameToID(sortingLayerName);
    auto& entries = S().overInterface;
    // Dropping the old entry first keeps at most one per sorting layer, so a repeated call
    // replaces the canvas order and a call with false just removes it.
    std::erase_if(entries, [id](const GraphicsState::OverInterface& e) { return e.layerId == id; });
    if (overInterface) entries.push_back({id, aboveCanvasSortingOrder, false});
}

namespace {
// The result points into the entry vector, so it is valid only until the entries change; nullptr
// means the renderer belongs to the ordinary world pass.
const GraphicsState::OverInterface* OverInterfaceEntryOf(const Renderer* r) {
    for (const auto& e : S().overInterface)
        if (e.layerId == r->sortingLayerID()) return &e;
    return nullptr;
}

// Draws the world renderers of the entries that `take` picks (marking them drawn).
template <class Take>
void DrawOverInterfaceEntries(RenderBackend& target, Take take) {
    bool any = false;
    for (auto& e : S().overInterface) {
        if (e.drawnThisFrame || !take(e)) continue;
        e.drawnThisFrame = true;
        any = true;
    }
    Camera* cam = Camera::main();
    if (!any || !cam) return;
    target.SetClip(nullptr);
    WorldDrawContext ctx{&target, cam};
    // Sorted now: the interface drawn so far may have changed what lives.
    for (Renderer* r : Renderer::SortedForDrawing()) {
        const GraphicsState::OverInterface* e = OverInterfaceEntryOf(r);
        if (e && e->drawnThisFrame && take(*e)) r->Draw(ctx);
    }
}
}  // namespace

void Graphics::DrawOverInterfaceWorldBelow(RenderBackend& target, int nextCanvasSortingOrder) {
    if (S().overInterface.empty()) return;
    DrawOverInterfaceEntries(target, [nextCanvasSortingOrder](const GraphicsState::OverInterface& e) {
        // Strictly less: an entry above canvas order 10 is held back when the next canvas is 10
        // and drawn when it is 11, so it lands on top of every canvas of order 10.
        return e.aboveCanvasSortingOrder < nextCanvasSortingOrder;
    });
}

void Graphics::RenderTo(RenderBackend& target) {
    if (target.width() != Screen::width() || target.height() != Screen::height())
        target.Resize(Screen::width(), Screen::height());
    Camera* cam = Camera::main();
    // Without a camera the frame is still cleared and the layers still draw; only the world is
    // skipped.
    target.BeginFrame(cam ? cam->backgroundColor : defaultClearColor());
    if (cam) {
        WorldDrawContext ctx{&target, cam};
        for (auto& e : S().overInterface) e.drawnThisFrame = false;
        for (Renderer* r : Renderer::SortedForDrawing())
            if (!OverInterfaceEntryOf(r)) r->Draw(ctx);
    }
    // Layers may be added or removed while drawing: walk a snapshot (one buffer per nesting
    // depth, so a frame does not allocate).
    static std::deque<std::vector<Layer>> buffers;
    static size_t depth = 0;
    // A layer that calls RenderTo again gets the next buffer. Growing a deque at its end leaves
    // references to its elements valid, so the outer call's `layers` survives this resize; a
    // vector of buffers would not guarantee that.
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    std::vector<Layer>& layers = buffers[depth];
    layers.assign(S().layers.begin(), S().layers.end());
    ++depth;
    struct Leave {
        size_t& d;
        std::vector<Layer>& list;
        // Runs on an exception too, so the depth stays balanced. Clearing releases the snapshot's
        // hold on the draw functions but keeps the buffer's capacity for the next frame.
        ~Leave() {
            list.clear();
            --d;
        }
    } leave{depth, layers};
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto draw = layers[i].draw;
        // Each layer starts unclipped, whatever clip the one before it left set.
        target.SetClip(nullptr);
        (*draw)(target);
    }
    target.SetClip(nullptr);
    // What no canvas drew goes over everything.
    if (cam && !S().overInterface.empty()) {
        DrawOverInterfaceEntries(target, [](const GraphicsState::OverInterface&) { return true; });
        target.SetClip(nullptr);
    }
    target.EndFrame();
    ++S().frames;
}

void Graphics::RenderFrame() {
    // With no backend set, nothing is drawn and the frame count does not advance.
    if (S().backend) RenderTo(*S().backend);
}

void Graphics::Install() {
    // A second hook would render the world twice per frame, so repeated calls do nothing.
    if (S().installed) return;
    S().installed = true;
    World::AddFrameHook(FramePhase::Render, [] { Graphics::RenderFrame(); });
}

}  // namespace engine
