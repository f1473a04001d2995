#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Running hash of what a layout pass reads; a layout runs again only when it changes.
struct LayoutHash {
    uint64_t value = 1469598103934665603ull;
    void Add(uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 1099511628211ull;
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(bool b) { Add(static_cast<uint64_t>(b ? 1 : 2)); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Sizes an element offers to layout groups and size fitters. Negative values mean "not set".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 1; }
    // What the sizes above depend on; by default the sizes themselves. Elements whose sizes are
    // costly to compute (texts) hash their inputs instead.
    virtual void AddElementInputs(LayoutHash& hash) const {
        hash.Add(minWidth());
        hash.Add(preferredWidth());
        hash.Add(flexibleWidth());
        hash.Add(minHeight());
        hash.Add(preferredHeight());
        hash.Add(flexibleHeight());
        hash.Add(layoutPriority());
    }
};

// Something that sets rectangles during the layout pass (layout groups, size fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Settings and other inputs of the controller beyond its own rectangle and layout elements
    // (layout groups add theirs and their children's).
    virtual void AddControllerInputs(LayoutHash& /*hash*/) const {}
};
// A controller of its own rectangle (size fitters); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Overrides the sizes of its object for layout groups.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }
    bool ignoreLayout() const override { return ignore_; }
    // Negative sizes: not set.
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Set(priority_, v); }
    void SetIgnoreLayout(bool v) { Set(ignore_, v); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        NoteLayoutChange();
    }

    bool ignore_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

}  // namespace engine
