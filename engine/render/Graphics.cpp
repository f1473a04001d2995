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
    std::vector<int> overInterfaceLayerIds;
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
    const int id = ++S().nextId;
    S().layers.push_back({id, order, std::make_shared<std::function<void(RenderBackend&)>>(std::move(draw))});
    std::stable_sort(S().layers.begin(), S().layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveLayer(int id) { std::erase_if(S().layers, [id](const Layer& l) { return l.id == id; }); }

void Graphics::SetSortingLayerDrawnOverInterface(std::string_view sortingLayerName, bool overInterface) {
    const int id = SortingLayer::NameToID(sortingLayerName);
    auto& ids = S().overInterfaceLayerIds;
    std::erase(ids, id);
    if (overInterface) ids.push_back(id);
}

namespace {
bool IsDrawnOverInterface(const Renderer* r) {
    const auto& ids = S().overInterfaceLayerIds;
    return !ids.empty() && std::find(ids.begin(), ids.end(), r->sortingLayerID()) != ids.end();
}
}  // namespace

void Graphics::RenderTo(RenderBackend& target) {
    if (target.width() != Screen::width() || target.height() != Screen::height())
        target.Resize(Screen::width(), Screen::height());
    Camera* cam = Camera::main();
    target.BeginFrame(cam ? cam->backgroundColor : defaultClearColor());
    if (cam) {
        WorldDrawContext ctx{&target, cam};
        for (Renderer* r : Renderer::SortedForDrawing())
            if (!IsDrawnOverInterface(r)) r->Draw(ctx);
    }
    // Layers may be added or removed while drawing: walk a snapshot (one buffer per nesting
    // depth, so a frame does not allocate).
    static std::deque<std::vector<Layer>> buffers;
    static size_t depth = 0;
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    std::vector<Layer>& layers = buffers[depth];
    layers.assign(S().layers.begin(), S().layers.end());
    ++depth;
    struct Leave {
        size_t& d;
        std::vector<Layer>& list;
        ~Leave() {
            list.clear();
            --d;
        }
    } leave{depth, layers};
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto draw = layers[i].draw;
        target.SetClip(nullptr);
        (*draw)(target);
    }
    target.SetClip(nullptr);
    // Sorted again: a layer may have changed what lives.
    if (cam && !S().overInterfaceLayerIds.empty() && Camera::main() == cam) {
        WorldDrawContext ctx{&target, cam};
        for (Renderer* r : Renderer::SortedForDrawing())
            if (IsDrawnOverInterface(r)) r->Draw(ctx);
    }
    target.EndFrame();
    ++S().frames;
}

void Graphics::RenderFrame() {
    if (S().backend) RenderTo(*S().backend);
}

void Graphics::Install() {
    if (S().installed) return;
    S().installed = true;
    World::AddFrameHook(FramePhase::Render, [] { Graphics::RenderFrame(); });
}

}  // namespace engine
