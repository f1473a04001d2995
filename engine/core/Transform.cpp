/*
 * Maintains the transform tree: local placement, parent and child links, and world matrices
 * derived from them on demand. A setter writes the local values and calls MarkChanged, which drops
 * the kept matrices of the subtree and stamps both the subtree and the ancestors; the next world
 * query rebuilds a matrix by walking up to the root. Layout marks run beside this and climb the
 * ancestors where a layout controller could read the change. Links are plain pointers, so they
 * have to be undone before an object is freed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// 2D affine (a c tx / b d ty) plus a z offset.
struct Affine {
    // The defaults form the identity, which also serves as the parent matrix of a root.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
    // The right operand is applied first, so parent * child takes a point from the child's space
    // to the space around the parent. The z offsets simply add up.
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        r.tz = tz + o.tz;
        return r;
    }
    Affine Inverse() const {
        const float det = a * d - b * c;
        Affine r;
        // A zero scale on x or y leaves nothing to invert, so the identity comes back instead of a
        // division by zero. The limit applies to the determinant: a uniform scale of 1e-7 gives
        // 1e-14 and counts as singular too.
        if (std::fabs(det) < 1e-12f) return r;
        const float inv = 1.0f / det;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // The translation has to pass through the inverted linear part. With scale 2 and tx 10,
        // r.a is 0.5 and r.tx is -5, so x = 10 maps back to 0.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        r.tz = -tz;
        return r;
    }
};

// Scales first, then turns, then moves. With unit scale, 90 degrees takes (1, 0) to about (0, 1).
Affine LocalMatrix(Vector3 pos, float rotZDeg, Vector3 scale) {
    const float rad = rotZDeg * mathf::Deg2Rad;
    // Unrotated (most transforms): cos 0 is 1 and sin ±0 is the same zero, so skip the calls.
    const bool turned = rad != 0.0f;
    const float cs = turned ? std::cos(rad) : 1.0f, sn = turned ? std::sin(rad) : rad;
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.tz = pos.z;
    return m;
}

// Multiplies each ancestor on the left up to the root, so the cost grows with depth. Of the Euler
// angles only z takes part.
Affine ComputeWorldMatrix(const Transform* t) {
    Affine m = LocalMatrix(t->localPosition(), t->localEulerAngles().z, t->localScale());
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = LocalMatrix(p->localPosition(), p->localEulerAngles().z, p->localScale()) * m;
    return m;
}

// One counter for all transforms, so stamps of different objects can be compared. It is raised
// before use, so 0 is left to mean that no change was recorded.
uint64_t g_stamp = 0;
uint64_t g_structureStamp = 0;

}  // namespace

// Kept as it is computed (from the object up, not from the parent's kept matrix), so a kept
// matrix is the same to the bit as a fresh one.
const float* Transform::world() const {
    // Relies on each placement write being followed by MarkChanged on the object or an ancestor;
    // without that the old matrix would be returned.
    if (!worldValid_) {
        const Affine m = ComputeWorldMatrix(this);
        world_[0] = m.a, world_[1] = m.b, world_[2] = m.c, world_[3] = m.d;
        world_[4] = m.tx, world_[5] = m.ty, world_[6] = m.tz;
        worldValid_ = true;
    }
    return world_;
}

// Gives the helpers in the unnamed namespace a way to the private world(), since the class can
// name this struct as a friend.
struct TransformAccess {
    static const float* World(const Transform* t) { return t->world(); }
};

namespace {

Affine WorldMatrix(const Transform* t) {
    const float* w = TransformAccess::World(t);
    Affine m;
    m.a = w[0], m.b = w[1], m.c = w[2], m.d = w[3], m.tx = w[4], m.ty = w[5], m.tz = w[6];
    return m;
}

Affine ParentMatrix(const Transform* t) { return t->parent() ? WorldMatrix(t->parent()) : Affine{}; }

}  // namespace

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Stamps, layout marks and the controller count must reach the old ancestors while parent_ still
// leads to them, so the link is cleared last. Kept matrices are not dropped here; SetParent does
// that through MarkChanged.
void Transform::DetachFromParent() {
    if (!parent_) return;
    parent_->NoteChanged();
    NoteLayoutTreeChange();
    if (layoutControllersBelow_ != 0) parent_->AddLayoutControllersBelow(-layoutControllersBelow_);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// With worldPositionStays the world pose is read before the link changes and converted to local
// values under the new parent. Without it the local values stay, so the object can jump in world
// space.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    GameObject* go = gameObject();
    // Read before the move, because OnActiveChanged compares it with the state afterwards to
    // decide whether callbacks are due.
    const bool wasActive = go->activeInHierarchy();
    Vector3 worldPos;
    float worldRot = 0.0f;
    Vector3 worldScale;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotationZ();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (layoutControllersBelow_ != 0) parent_->AddLayoutControllersBelow(layoutControllersBelow_);
    }
    NoteLayoutTreeChange();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // Divides out the parent's scale per axis: world scale 3 under a parent of 2 gives 1.5. An
        // axis where the parent has 0 gets 0.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // The subtree joins the scene of its new parent; an object that becomes a root keeps the scene
    // it had.
    if (parent_ && go->sceneName() != parent_->gameObject()->sceneName())
        World::SetObjectScene(go, parent_->gameObject()->sceneName());
    go->RefreshActiveInHierarchy();
    MarkChanged();
    NoteChanged();
    OnTransformParentChanged();
    // Comes last, when links, stamps and the active flag are settled, because the callbacks it
    // sets off may change the tree again.
    World::OnActiveChanged(go, wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const auto old = std::find(s.begin(), s.end(), this) - s.begin();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index refers to the list without this object. In A, B, C, moving A to 1 gives B, A, C,
    // and an index past the end puts it last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    if (old != index) NoteLayoutChange();
    // The order belongs to the parent, so the parent gets the new version and stamps; its whole
    // subtree is invalidated with it.
    parent_->MarkChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Starts at the object itself, so a transform counts as its own child. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search. With two children named a, of which only the
        // second holds b, "a/b" still finds that b.
        if (Transform* r = c->Find(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        // A child is tested before its own descendants, and its whole branch before the next
        // sibling.
        if (c->gameObject()->name == name) return c;
        if (Transform* r = c->FindDeep(name)) return r;
    }
    return nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
    // Only the layout mark depends on a real change; the version and stamps move even when the
    // same value is set.
    if (!(p == localPosition_)) NoteLayoutChange();
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    if (!(s == localScale_)) NoteLayoutChange();
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const { return WorldMatrix(this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(ParentMatrix(this).Inverse().Apply(p)); }

// Adds up the z angles without wrapping: 270 under a parent at 180 reads as 450.
float Transform::rotationZ() const {
    float r = localEuler_.z;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localEuler_.z;
    return r;
}

void Transform::SetRotationZ(float degrees) {
    float parentRot = 0.0f;
    for (const Transform* p = parent_; p; p = p->parent_) parentRot += p->localEuler_.z;
    localEuler_.z = degrees - parentRot;
    MarkChanged();
}

// Multiplies the scales axis by axis and leaves rotation out, so under turned parents with uneven
// scale it is an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix(this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix(this).Inverse().Apply(world); }
Vector3 Transform::TransformVector(Vector3 v) const { return WorldMatrix(this).ApplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return WorldMatrix(this).Inverse().ApplyVector(v); }

// Counters only grow, so under unchanged parents the sum moves when any one of them does, and a
// change needs no write to the descendants' versions.
uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

void Transform::MarkLayout() {
    for (Transform* t = this; t; t = t->parent_) ++t->layoutEpoch_;
}

void Transform::AddLayoutController(int delta) {
    // Marks directly, since NoteLayoutChange looks at the counts and would skip the first
    // controller, which is not counted yet.
    MarkLayout();
    layoutControllers_ += delta;
    AddLayoutControllersBelow(delta);
}

void Transform::AddLayoutControllersBelow(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->layoutControllersBelow_ += delta;
}

uint64_t Transform::StructureStamp() { return g_structureStamp; }

// Climbs to the root but leaves the descendants alone: their placement is unaffected, so matrices
// and placement stamps stay valid.
void Transform::NoteChanged() {
    const uint64_t stamp = ++g_stamp;
    g_structureStamp = stamp;
    for (Transform* t = this; t; t = t->parent_) t->subtreeStamp_ = stamp;
}

void Transform::InvalidatePlacement(uint64_t stamp) {
    placementStamp_ = stamp;
    worldValid_ = false;
    // Goes on even below objects that are already invalid, because each descendant needs the new
    // stamp as well.
    for (Transform* child : children_) child->InvalidatePlacement(stamp);
}

void Transform::MarkChanged() {
    ++version_;
    const uint64_t stamp = ++g_stamp;
    InvalidatePlacement(stamp);
    for (Transform* t = this; t; t = t->parent_) t->subtreeStamp_ = stamp;
    // Called after invalidation, so an override that asks for world values gets fresh ones.
    OnLocalChanged();
}

}  // namespace engine
