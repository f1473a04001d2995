/*
 * Picks the main camera and converts points between world, viewport and screen space for an
 * orthographic view. Cameras enter a shared list on construction and leave it on destruction, so
 * main() only scans that list. Conversions go through viewport space, where the visible area runs
 * from 0 to 1 on both axes, and use the camera's position but not its rotation.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
// Every live camera in creation order, so the main camera is found without walking the world.
// Never destroyed: cameras of objects that live until the world's own static teardown at exit
// still take themselves off it.
std::vector<Camera*>& LiveCameras() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
}  // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::~Camera() { std::erase(LiveCameras(), this); }

// The oldest usable camera tagged "MainCamera" wins; failing that, the oldest usable one, or null
// when there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : LiveCameras()) {
        if (c->IsDestroyPending() || !c->enabled() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Awake() { Graphics::Install(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}
// orthographicSize is half the visible height: a size of 5 on 960 pixels gives 10 / 960, about
// 0.0104 units.
float Camera::WorldUnitsPerPixel() const {
    return pixelHeight() > 0 ? 2.0f * orthographicSize / static_cast<float>(pixelHeight()) : 0.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = transform()->position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Adding 0.5 puts the camera's position at the centre. With size 5 and aspect 0.5625, halfW is
    // 2.8125, so a point 2.8125 to the right maps to 1. A zero extent gives the centre instead of
    // a division by zero.
    return {halfW != 0 ? (w.x - c.x) / (2.0f * halfW) + 0.5f : 0.5f,
            halfH != 0 ? (w.y - c.y) / (2.0f * halfH) + 0.5f : 0.5f, w.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform()->position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Reverses WorldToViewportPoint, so z is a distance from the camera here too; keep the two in
    // step.
    return {c.x + (v.x - 0.5f) * 2.0f * halfW, c.y + (v.y - 0.5f) * 2.0f * halfH, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A screen without width or height maps to 0 on that axis.
    return {w > 0 ? s.x / w : 0.0f, h > 0 ? s.y / h : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

}  // namespace engine
