#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Text;
}  // namespace engine

namespace DRUV_UI {

// Grays out listed images (and every image under listed objects) with a material and dims
// listed texts, restoring the texts' captured colours when switched off.
class GrayScaleUI : public engine::Component {
public:
    std::shared_ptr<engine::Material> grayScaleMaterial;
    std::vector<engine::Ref<engine::Image>> spriteImages;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Color dimmedTextColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Set(bool on);
    void SetOn();
    void SetOff();

    void Awake() override;

private:
    void CaptureOriginColors();
    void ApplyMaterial(const std::shared_ptr<engine::Material>& material) const;

    std::vector<engine::Color> _originTextColors;
    bool _captured = false;
};

}  // namespace DRUV_UI
