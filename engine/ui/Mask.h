#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips its children to its rectangle (the screen-aligned bounds of it). Mask draws its own
// graphic only when showMaskGraphic is set; RectMask2D has no graphic of its own.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Component {
public:
};

}  // namespace engine
