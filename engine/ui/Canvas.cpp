#include "engine/ui/Canvas.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The transform as a rectangle (null when it is a plain transform), without a cast through its class chain.
RectTransform* AsRect(const Transform* t) { return t ? detail::CastComponent<RectTransform>(const_cast<Transform*>(t)) : nullptr; }
}  // namespace

namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
uint64_t g_serial = 0;

void LiveCanvases(std::vector<Canvas*>& out) {
    auto& list = Registry();
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    out.clear();
    for (const auto& c : list)
        if (c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending()) out.push_back(c.get());
}

std::vector<Canvas*> LiveCanvases() {
    std::vector<Canvas*> out;
    LiveCanvases(out);
    return out;
}

void DrawOrderInto(std::vector<Canvas*>& out) {
    LiveCanvases(out);
    std::erase_if(out, [](const Canvas* c) { return !c->isRootCanvas() && !c->overrideSorting; });
    // Serials are unique, so this order has no ties (a plain sort gives the stable order and,
    // unlike a stable sort, needs no buffer).
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const int ma = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay || !a->eventCamera() ? 1 : 0;
        const int mb = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay || !b->eventCamera() ? 1 : 0;
        return std::make_tuple(ma, a->sortingLayerID, a->EffectiveSortingOrder(), a->serial()) <
               std::make_tuple(mb, b->sortingLayerID, b->EffectiveSortingOrder(), b->serial());
    });
}

struct CanvasDraw {
    Canvas* canvas;
    RenderBackend& backend;
    Camera* cam;  // the canvas's camera, found once (finding it walks up the tree)
    DrawBatch& mesh;
    std::optional<Rect> currentClip;
    bool clipSet = false;

    Vector2 ToScreen(Vector3 world) const { return cam ? cam->WorldToScreenPoint(world).xy() : world.xy(); }

    void Visit(const CanvasWalkItem& item) {
        if (item.alpha <= 0.0f) return;
        Graphic* g = item.graphic;
        const RectTransform* rt = g->rectTransform();
        if (!rt) return;
        // Local -> screen is affine: map the origin and the two unit axes once.
        const Vector2 o = ToScreen(rt->TransformPoint({0, 0, 0}));
        const Vector2 ex = ToScreen(rt->TransformPoint({1, 0, 0})) - o;
        const Vector2 ey = ToScreen(rt->TransformPoint({0, 1, 0})) - o;
        // Text is rasterised at the size it appears on screen.
        const float pixelScale = std::max(ex.Magnitude(), ey.Magnitude());
        UiMeshContext ctx{canvas, pixelScale > 1e-4f ? pixelScale : 1.0f};
        mesh.Clear();
        g->PopulateMesh(mesh, ctx);
        if (mesh.vertices.empty()) return;
        const Color tint = g->tint();
        for (Vertex& v : mesh.vertices) {
            const Vector2 p = v.position;
            v.position = {o.x + ex.x * p.x + ey.x * p.y, o.y + ex.y * p.x + ey.y * p.y};
            v.color = v.color * tint;
            v.color.a *= item.alpha;
        }
        if (item.clip != currentClip || !clipSet) {
            currentClip = item.clip;
            clipSet = true;
            backend.SetClip(currentClip ? &*currentClip : nullptr);
        }
        if (g->material && g->material->shader && g->material->shader->program())
            g->material->shader->program()(*g->material, mesh);
        backend.Draw(mesh);
    }
};

void DrawCanvas(Canvas* canvas, RenderBackend& backend) {
    // One mesh buffer for every graphic of every frame (its storage is kept between uses).
    static DrawBatch mesh;
    CanvasDraw draw{canvas, backend, canvas->eventCamera(), mesh, std::nullopt, false};
    // The visitor holds one reference, small enough for the function wrapper to keep in place.
    CanvasWalker::Walk(canvas, [&draw](const CanvasWalkItem& item) { draw.Visit(item); });
    backend.SetClip(nullptr);
    mesh.texture.reset();
}

}  // namespace

namespace {

// The enabled canvas an object carries, if any. Canvas has no subclasses, so one type check per
// component does: its type id (a comparison of names through typeid when it has none).
bool IsCanvas(const Component& c) {
    const uint32_t id = c.componentTypeId();
    return id != 0 ? id == detail::ComponentTypeId<Canvas>() : typeid(c) == typeid(Canvas);
}

const Canvas* EnabledCanvasOn(const GameObject* go) {
    for (const auto& c : go->components()) {
        if (!c || !IsCanvas(*c) || c->IsDestroyPending() || !c->IsAlive()) continue;
        const auto* canvas = static_cast<const Canvas*>(c.get());
        if (canvas->enabled()) return canvas;
        return nullptr;  // an object holds at most one canvas that counts: the first
    }
    return nullptr;
}

float ScaleOfRoot(const Canvas* root) {
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return 1.0f;
}

Camera* CameraOfRoot(const Canvas* root) {
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (GameObject* go = gameObject()->ParentObject(); go; go = go->ParentObject())
        if (EnabledCanvasOn(go)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* go = gameObject()->ParentObject(); go; go = go->ParentObject())
        if (const Canvas* c = EnabledCanvasOn(go)) root = const_cast<Canvas*>(c);
    return root;
}

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

float Canvas::scaleFactor() const { return ScaleOfRoot(rootCanvas()); }

Camera* Canvas::eventCamera() const { return CameraOfRoot(rootCanvas()); }

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = eventCamera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = eventCamera()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        w.z = transform()->position().z;
        return w;
    }
    return {screen.x, screen.y, 0};
}

int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

void Canvas::Awake() { InstallSystems(); }

void Canvas::OnEnable() {
    serial_ = ++g_serial;
    Registry().emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::UpdateRootRect() {
    // Called for root canvases only: this canvas is its own root.
    RectTransform* rt = rectTransform();
    if (!rt || renderMode == RenderMode::WorldSpace) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = ScaleOfRoot(this);
    if (rt->anchorMin() != Vector2{0.5f, 0.5f} || rt->anchorMax() != Vector2{0.5f, 0.5f})
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    const Vector2 size{s > 0 ? w / s : w, s > 0 ? h / s : h};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Camera* cam = CameraOfRoot(this);
    if (cam) {
        const float k = s * cam->WorldUnitsPerPixel();
        const Vector3 c = cam->transform()->position();
        const Vector3 pos{c.x, c.y, c.z + planeDistance};
        if (rt->localScale() != Vector3{k, k, 1}) rt->SetLocalScale({k, k, 1});
        if (rt->position() != pos) rt->SetPosition(pos);
    } else {
        if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
        const Vector3 pos{w * 0.5f, h * 0.5f, 0};
        if (rt->position() != pos) rt->SetPosition(pos);
    }
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : LiveCanvases()) {
        if (!c->isRootCanvas()) continue;
        c->UpdateRootRect();
        LayoutRebuilder::RebuildSubtree(c->transform());
    }
}

void Canvas::UpdateChangedCanvases() {
    static std::vector<Canvas*> live;
    LiveCanvases(live);
    for (size_t i = 0; i < live.size(); ++i) {
        Canvas* c = live[i];
        if (!c->IsAlive() || !c->isRootCanvas()) continue;
        c->UpdateRootRect();
        LayoutRebuilder::RebuildIfChanged(c->transform());
    }
    live.clear();
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    DrawOrderInto(out);
    return out;
}

void Canvas::InstallSystems() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::Install();
    Graphics::Install();
    World::AddFrameHook(FramePhase::PointerEvents, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    World::AddFrameHook(FramePhase::PreRender, [] { Canvas::UpdateChangedCanvases(); });
    Graphics::AddLayer(100, [](RenderBackend& backend) {
        static std::vector<Canvas*> order;
        DrawOrderInto(order);
        for (Canvas* c : order) {
            Graphics::DrawOverInterfaceWorldBelow(backend, c->EffectiveSortingOrder());
            DrawCanvas(c, backend);
        }
        order.clear();
    });
}

}  // namespace engine
