#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic camera looking down -z. `orthographicSize` is half the view height in world
// units. Screen points are pixels with the origin at the bottom-left corner; viewport points
// run from 0 to 1.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    bool orthographic = true;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;

    Camera();
    ~Camera() override;
    void Awake() override;
};

}  // namespace engine
