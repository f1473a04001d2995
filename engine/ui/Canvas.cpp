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

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
uint64_t g_serial = 0;
// Moves whenever a canvas joins or leaves the registry or is freed.
uint64_t g_registryVersion = 0;

void LiveCanvases(std::vector<Canvas*>& out) {
    // Which canvases are live changes only with the registry or with an enable, activation,
    // parent or destroy, each of which moves the structure stamp: until then the last answer holds.
    struct Answer {
        bool valid = false;
        uint64_t structure = 0, registry = 0;
        std::vector<Canvas*> live;
    };
    static Answer last;
    const uint64_t structure = Transform::StructureStamp();
    if (!last.valid || last.structure != structure || last.registry != g_registryVersion) {
        auto& list = Registry();
        std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
        last.live.clear();
        for (const auto& c : list)
            if (c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending()) last.live.push_back(c.get());
        last.valid = true;
        last.structure = structure;
        last.registry = g_registryVersion;
    }
    out.assign(last.live.begin(), last.live.end());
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

// Screen mapping of a graphic's local space: local -> screen is affine, so the origin and
// the two unit axes are mapped once.
struct Mapping {
    Vector2 origin, axisX, axisY;
    float pixelScale;  // text is rasterised at the size it appears on screen
};

Vector2 ToScreen(const Camera* cam, Vector3 world) { return cam ? cam->WorldToScreenPoint(world).xy() : world.xy(); }

Mapping MappingOf(const Camera* cam, const RectTransform* rt) {
    Mapping m;
    m.origin = ToScreen(cam, rt->TransformPoint({0, 0, 0}));
    m.axisX = ToScreen(cam, rt->TransformPoint({1, 0, 0})) - m.origin;
    m.axisY = ToScreen(cam, rt->TransformPoint({0, 1, 0})) - m.origin;
    const float pixelScale = std::max(m.axisX.Magnitude(), m.axisY.Magnitude());
    m.pixelScale = pixelScale > 1e-4f ? pixelScale : 1.0f;
    return m;
}

// Local mesh to screen: positions through the mapping, colours through the tint and alpha.
void MapMesh(DrawBatch& mesh, const Mapping& m, Color tint, float alpha) {
    const Vector2 o = m.origin, ex = m.axisX, ey = m.axisY;
    for (Vertex& v : mesh.vertices) {
        const Vector2 p = v.position;
        v.position = {o.x + ex.x * p.x + ey.x * p.y, o.y + ex.y * p.x + ey.y * p.y};
        v.color = v.color * tint;
        v.color.a *= alpha;
    }
}

bool HasProgram(const Graphic* g) { return g->material && g->material->shader && g->material->shader->program(); }

// Hands one screen mesh to the backend, changing the clip only when it differs.
struct Submitter {
    RenderBackend& backend;
    std::optional<Rect> currentClip;
    bool clipSet = false;

    void Submit(Graphic* g, DrawBatch& mesh, const std::optional<Rect>& clip) {
        if (clip != currentClip || !clipSet) {
            currentClip = clip;
            clipSet = true;
            backend.SetClip(currentClip ? &*currentClip : nullptr);
        }
        if (HasProgram(g)) g->material->shader->program()(*g->material, mesh);
        backend.Draw(mesh);
    }
};

// Every graphic built and mapped afresh.
void DrawCanvasFull(Canvas* canvas, RenderBackend& backend) {
    // One mesh buffer for every graphic of every frame (its storage is kept between uses).
    static DrawBatch mesh;
    const Camera* cam = canvas->eventCamera();  // found once (finding it walks up the tree)
    static CanvasWalkInputs walkInputs;  // unused: the fresh walk records here
    Submitter submit{backend, std::nullopt, false};
    CanvasWalker::Walk(
        canvas,
        [&](const CanvasWalkItem& item) {
            if (item.alpha <= 0.0f) return;
            Graphic* g = item.graphic;
            const RectTransform* rt = g->rectTransform();
            if (!rt) return;
            const Mapping m = MappingOf(cam, rt);
            mesh.Clear();
            g->PopulateMesh(mesh, UiMeshContext{canvas, m.pixelScale});
            if (mesh.vertices.empty()) return;
            MapMesh(mesh, m, g->tint(), item.alpha);
            submit.Submit(g, mesh, item.clip);
        },
        walkInputs);
    walkInputs.Clear();
    backend.SetClip(nullptr);
    mesh.texture.reset();
}

bool g_keepDrawLists = true;

}  // namespace

// What a canvas drew, kept while nothing it was made from changed.
struct Canvas::DrawList {
    struct Item {
        Ref<Graphic> graphic;
        float alpha;
        std::optional<Rect> clip;
        bool maskable;
        Mapping mapping;
    };
    CanvasBuildKey key;
    std::vector<Item> items;
    std::vector<Item> previous;  // the last build's items, whose handles a rebuild reuses
};

namespace {

void RebuildList(Canvas* canvas, Canvas::DrawList& list, Camera* cam) {
    list.previous.swap(list.items);
    list.items.clear();
    size_t reuse = 0;
    CanvasWalker::Walk(
        canvas,
        [&](const CanvasWalkItem& item) {
            if (item.alpha <= 0.0f) return;
            Graphic* g = item.graphic;
            const RectTransform* rt = g->rectTransform();
            if (!rt) return;
            // A handle of the last build when the graphic is the one there (the usual case; a
            // dead handle can hold the address of a new graphic).
            Ref<Graphic> handle;
            if (reuse < list.previous.size() && list.previous[reuse].graphic.get() == g)
                handle = std::move(list.previous[reuse++].graphic);
            else
                handle = g;
            list.items.push_back({std::move(handle), item.alpha, item.clip, g->maskable, MappingOf(cam, rt)});
        },
        list.key.inputs);
    list.previous.clear();
    list.key.Record(canvas, cam);
}

void DrawCanvasKept(Canvas* canvas, Canvas::DrawList& list, RenderBackend& backend) {
    static DrawBatch scratch;  // for graphics whose material's program changes the mesh as it is drawn
    static MeshInputs inputs;
    Camera* cam = canvas->eventCamera();
    if (!list.key.StillHolds(canvas, cam, list.items)) RebuildList(canvas, list, cam);
    Submitter submit{backend, std::nullopt, false};
    for (const auto& item : list.items) {
        Graphic* g = item.graphic.get();
        GraphicMeshCache& cache = g->meshCache();
        const Mapping& m = item.mapping;
        inputs.count = 0;
        inputs.overflow = false;
        g->AddMeshInputs(inputs);
        if (!cache.built || cache.pixelScale != m.pixelScale || !(inputs == cache.inputs)) {
            cache.local.Clear();
            g->PopulateMesh(cache.local, UiMeshContext{canvas, m.pixelScale});
            cache.inputs = inputs;
            cache.pixelScale = m.pixelScale;
            cache.built = true;
            cache.mapped = false;
        }
        if (cache.local.vertices.empty()) continue;
        const Color tint = g->tint();
        if (!cache.mapped || cache.origin != m.origin || cache.axisX != m.axisX || cache.axisY != m.axisY ||
            cache.tint != tint || cache.alpha != item.alpha) {
            cache.screen.vertices = cache.local.vertices;
            cache.screen.indices = cache.local.indices;
            cache.screen.texture = cache.local.texture;
            MapMesh(cache.screen, m, tint, item.alpha);
            cache.origin = m.origin;
            cache.axisX = m.axisX;
            cache.axisY = m.axisY;
            cache.tint = tint;
            cache.alpha = item.alpha;
            cache.mapped = true;
        }
        if (HasProgram(g)) {
            scratch.vertices = cache.screen.vertices;
            scratch.indices = cache.screen.indices;
            scratch.texture = cache.screen.texture;
            submit.Submit(g, scratch, item.clip);
        } else {
            submit.Submit(g, cache.screen, item.clip);
        }
    }
    backend.SetClip(nullptr);
    scratch.texture.reset();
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

}  // namespace

struct CanvasAccess {
    static CanvasScaler* Scaler(const Canvas* root) {
        root->RefreshRoot();
        return root->scaler_.get();
    }
    static void Draw(Canvas* canvas, RenderBackend& backend) {
        if (!g_keepDrawLists) {
            DrawCanvasFull(canvas, backend);
            return;
        }
        if (!canvas->drawList_) canvas->drawList_ = std::make_unique<Canvas::DrawList>();
        DrawCanvasKept(canvas, *canvas->drawList_, backend);
    }
};

namespace {

float ScaleOfRoot(const Canvas* root) {
    if (auto* scaler = CanvasAccess::Scaler(root); scaler && scaler->enabled())
        return scaler->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return 1.0f;
}

Camera* CameraOfRoot(const Canvas* root) {
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() { ++g_registryVersion; }

void Canvas::SetKeepDrawLists(bool keep) { g_keepDrawLists = keep; }

void Canvas::RefreshRoot() const {
    // Parents, component lists, enabled states and destroys all move the structure stamp.
    const uint64_t stamp = Transform::StructureStamp();
    if (stamp == rootStamp_ && root_) return;
    const GameObject* self = gameObject();
    // Without a parent, before and now, the canvas is its own root, and its scaler is the same
    // while its component list is and the scaler is not being destroyed.
    if (parentless_ && root_ && !self->ParentObject() && componentsSeen_ == self->componentsVersion()) {
        const CanvasScaler* scaler = scaler_.get();
        if (!scaler || !scaler->IsDestroyPending()) {
            rootStamp_ = stamp;
            return;
        }
    }
    rootStamp_ = stamp;
    const Canvas* root = this;
    for (GameObject* go = self->ParentObject(); go; go = go->ParentObject())
        if (const Canvas* c = EnabledCanvasOn(go)) root = c;
    isRoot_ = root == this;
    root_ = const_cast<Canvas*>(root);
    scaler_ = GetComponent<CanvasScaler>();
    parentless_ = !self->ParentObject();
    componentsSeen_ = self->componentsVersion();
}

bool Canvas::isRootCanvas() const {
    RefreshRoot();
    return isRoot_;
}

Canvas* Canvas::rootCanvas() const {
    RefreshRoot();
    return root_.get();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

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
    ++g_registryVersion;
    Registry().emplace_back(this);
}

void Canvas::OnDisable() {
    ++g_registryVersion;
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::UpdateRootRect() {
    // Called for root canvases only: this canvas is its own root.
    if (renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = ScaleOfRoot(this);
    // The rectangle follows from the screen, the scale and, with a camera, the camera's place and
    // units per pixel. While those give what the last call set and the rectangle is as that call
    // left it (no move of it or above it, the same anchors, pivot and size), every value below
    // would be found equal.
    Vector3 scale3{s, s, 1};
    Vector3 pos{w * 0.5f, h * 0.5f, 0};
    if (Camera* cam = CameraOfRoot(this)) {
        const float k = s * cam->WorldUnitsPerPixel();
        const Vector3 c = cam->transform()->position();
        scale3 = {k, k, 1};
        pos = {c.x, c.y, c.z + planeDistance};
    }
    RootRect& last = rootRect_;
    if (last.valid && last.width == w && last.height == h && last.scale == s && last.localScale == scale3 &&
        last.position == pos && last.placement == rt->placementStamp() && last.anchorMin == rt->anchorMin() &&
        last.anchorMax == rt->anchorMax() && last.pivot == rt->pivot() && last.sizeDelta == rt->sizeDelta())
        return;
    last.valid = false;
    if (rt->anchorMin() != Vector2{0.5f, 0.5f} || rt->anchorMax() != Vector2{0.5f, 0.5f})
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    const Vector2 size{s > 0 ? w / s : w, s > 0 ? h / s : h};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->localScale() != scale3) rt->SetLocalScale(scale3);
    if (rt->position() != pos) rt->SetPosition(pos);
    // Kept only when the rectangle ended as set (a size listener may have changed it again).
    const Vector2 centre{0.5f, 0.5f};
    if (rt->anchorMin() == centre && rt->anchorMax() == centre && rt->pivot() == centre && rt->sizeDelta() == size &&
        rt->localScale() == scale3 && rt->position() == pos)
        last = {true, w, h, s, scale3, pos, rt->placementStamp(), centre, centre, centre, size};
}

void Canvas::ForceUpdateCanvases() {
    // A root whose layout inputs are as its last pass left them would get the same rectangles
    // again: only changed or marked roots are laid out.
    const uint64_t screen = LayoutRebuilder::ScreenEpoch();
    for (Canvas* c : LiveCanvases()) {
        if (!c->isRootCanvas()) continue;
        c->UpdateRootRect();
        LayoutRebuilder::RebuildIfChanged(c->transform(), screen);
    }
}

void Canvas::UpdateChangedCanvases() {
    static std::vector<Canvas*> live;
    LiveCanvases(live);
    const uint64_t screen = LayoutRebuilder::ScreenEpoch();
    for (size_t i = 0; i < live.size(); ++i) {
        Canvas* c = live[i];
        if (!c->IsAlive() || !c->isRootCanvas()) continue;
        c->UpdateRootRect();
        LayoutRebuilder::RebuildIfChanged(c->transform(), screen);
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
            CanvasAccess::Draw(c, backend);
        }
        order.clear();
    });
}

}  // namespace engine
