#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutElement;
class ILayoutIgnorer;

// The UI components of an object, sorted out once and kept with the object while its component
// list stays the same (the casts are the costly part of canvas walks and layout passes).
struct UiComponents final : ObjectCache {
    uint32_t componentsVersion = 0;
    // Pointers into the object's own list: any removal changes the version first.
    std::vector<Canvas*> canvases;
    std::vector<CanvasGroup*> groups;
    std::vector<Component*> clippers;  // masks and rect masks, in component order
    std::vector<bool> clipperIsMask;
    std::vector<Graphic*> graphics;
    std::vector<std::pair<const Component*, const ILayoutElement*>> layoutElements;
    std::vector<std::pair<const Component*, const ILayoutIgnorer*>> layoutIgnorers;
};

const UiComponents& UiComponentsOf(const GameObject* go);

}  // namespace engine
