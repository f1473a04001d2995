/*
 * Draws a triangle between the centres of three UI anchors, using one line renderer per edge.
 * Awake creates the missing lines, applies their fixed settings and gives them their gradients.
 * LateUpdate then recomputes the end points each frame, hides the lines while an anchor is
 * missing, and either pulses them or restores the plain width. Edge index 0, 1 and 2 means AB, BC
 * and CA in the lines, gradients and names alike.
 */
#include "game/outgame/visual/OutGamePartyLinkTriangleLinesView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::OutGame::Visual {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;

// Created on first use and shared by all views without a material of their own. The result of that
// first call is kept for good, even a null when the shader was not found.
std::shared_ptr<engine::Material> FallbackLineMaterial() {
    static const std::shared_ptr<engine::Material> material = []() -> std::shared_ptr<engine::Material> {
        const engine::Shader* shader = engine::Shader::Find("Sprites/Default");
        return shader ? std::make_shared<engine::Material>(shader) : nullptr;
    }();
    return material;
}

// The start value has to differ from -1, because -1 is a real answer meaning that no such layer
// exists.
int s_cachedUiLayerId = OutGamePartyLinkTriangleLinesView::UiLayerIdUnresolved;
uint64_t s_cachedUiLayerVersion = 0;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Moves all four channels toward 1, alpha included. With weight 0.5, a red of 0.2 becomes 0.6 and
// an alpha of 0.92 becomes 0.96.
Color TowardWhite(Color c, float weight) {
    return {c.r + weight * (1.0f - c.r), c.g + weight * (1.0f - c.g), c.b + weight * (1.0f - c.b), c.a + weight * (1.0f - c.a)};
}

// A gradient keeps colour and alpha in separate key lists, so the alpha has to be written twice as
// its own keys at 0 and 1. Refilling an existing gradient lets the pulse reuse it each frame.
void WriteTwoKeys(engine::Gradient& gradient, Color from, Color to) {
    gradient.colorKeys.resize(2);
    gradient.alphaKeys.resize(2);
    gradient.colorKeys[0] = {from, 0.0f};
    gradient.colorKeys[1] = {to, 1.0f};
    gradient.alphaKeys[0] = {from.a, 0.0f};
    gradient.alphaKeys[1] = {to.a, 1.0f};
}

}  // namespace

void OutGamePartyLinkTriangleLinesView::Awake() {
    _solidWhiteGradient.colorKeys = {{Color::White(), 0.0f}};
    _solidWhiteGradient.alphaKeys = {{1.0f, 0.0f}};
    // Without a root of their own the lines hang under this object.
    engine::Transform* root = _linesRoot ? _linesRoot.get() : transform();
    for (int k = 0; k < EdgeCount; ++k) {
        // Only empty slots get a new object, but the defaults below are applied to all three
        // lines.
        if (!_edgeLines[static_cast<size_t>(k)]) {
            engine::GameObject* edge = engine::GameObject::Create(EdgeObjectNames[static_cast<size_t>(k)]);
            edge->transform()->SetParent(root, false);
            _edgeLines[static_cast<size_t>(k)] = edge->AddComponent<engine::LineRenderer>();
        }
        ApplyLineDefaults(_edgeLines[static_cast<size_t>(k)].get(), k);
    }
    // Must come before ApplyColorMode, which hands the finished gradients to the lines.
    RebuildStaticGradients();
    ApplyColorMode();
}

int OutGamePartyLinkTriangleLinesView::ResolveUiLayerId() {
    // Looked up again only when nothing is cached or the layer names have changed since; a missing
    // layer is cached too.
    if (s_cachedUiLayerId == UiLayerIdUnresolved || s_cachedUiLayerVersion != engine::Layers::Version()) {
        s_cachedUiLayerId = engine::Layers::NameToLayer("UI");
        s_cachedUiLayerVersion = engine::Layers::Version();
    }
    return s_cachedUiLayerId;
}

void OutGamePartyLinkTriangleLinesView::ApplyLineDefaults(engine::LineRenderer* line, int edgeIndex) const {
    if (!line) return;
    // Without a "UI" layer the line keeps the layer it was created with.
    if (const int uiLayer = ResolveUiLayerId(); uiLayer >= 0) line->gameObject()->layer = uiLayer;
    // The end points are computed in world space, so the parent's transform must not be applied to
    // them again.
    line->useWorldSpace = true;
    line->loop = false;
    line->SetPositionCount(PointsPerEdge);
    // The drawn width is this times the multiplier: 0.02 * 3 = 0.06 world units by default.
    line->startWidth = line->endWidth = LineBaseWidth;
    line->widthMultiplier = _widthMultiplier;
    line->numCapVertices = LineCapVertices;
    line->numCornerVertices = LineCornerVertices;
    // Each edge gets its own order, -5, -4 and -3 by default, so the overlap at the corners is
    // drawn in a fixed sequence.
    line->sortingOrder = _lineSortingOrder + edgeIndex;
    if (!engine::StringUtil::IsNullOrWhiteSpace(_lineSortingLayerName)) line->SetSortingLayerName(engine::StringUtil::Trim(_lineSortingLayerName));
    line->shadowCastingMode = engine::ShadowCastingMode::Off;
    line->receiveShadows = false;
    line->motionVectorGenerationMode = engine::MotionVectorGenerationMode::ForceNoMotion;
    line->material = _lineMaterial ? _lineMaterial : FallbackLineMaterial();
}

// With directional colours off the lines use the white gradient, so there is nothing to rebuild.
void OutGamePartyLinkTriangleLinesView::RebuildStaticGradients() {
    if (!_useDirectionalVertexColors) return;
    for (int k = 0; k < EdgeCount; ++k) {
        Color from, to;
        GetEdgeFromTo(k, from, to);
        WriteTwoKeys(_directionalGradients[static_cast<size_t>(k)], from, to);
    }
}

// Does nothing unless all three lines exist, which is why the loop can use them without a test.
void OutGamePartyLinkTriangleLinesView::ApplyColorMode() {
    if (!HasAllEdgeLines()) return;
    for (int k = 0; k < EdgeCount; ++k) {
        engine::LineRenderer* line = _edgeLines[static_cast<size_t>(k)].get();
        line->colorGradient = _useDirectionalVertexColors ? _directionalGradients[static_cast<size_t>(k)] : _solidWhiteGradient;
        line->widthMultiplier = _widthMultiplier;
    }
}

// Takes effect in the next LateUpdate. Passing null for one anchor hides the whole triangle.
void OutGamePartyLinkTriangleLinesView::SetAnchors(engine::RectTransform* a, engine::RectTransform* b, engine::RectTransform* c) {
    _anchorA = a;
    _anchorB = b;
    _anchorC = c;
}

void OutGamePartyLinkTriangleLinesView::SetAllEdgeVertexColors(Color abFrom, Color abTo, Color bcFrom, Color bcTo, Color caFrom, Color caTo) {
    _colorAbFrom = abFrom;
    _colorAbTo = abTo;
    _colorBcFrom = bcFrom;
    _colorBcTo = bcTo;
    _colorCaFrom = caFrom;
    _colorCaTo = caTo;
    RebuildStaticGradients();
    // While pulsing, ApplyPulse writes the gradients from the stored colours each frame, so they
    // need not be pushed here.
    if (!_enablePulse) ApplyColorMode();
}

// An index other than 0 or 1 yields the CA colours; there is no range check.
void OutGamePartyLinkTriangleLinesView::GetEdgeFromTo(int edgeIndex, Color& from, Color& to) const {
    if (edgeIndex == 1) {
        from = _colorBcFrom;
        to = _colorBcTo;
    } else if (edgeIndex == 0) {
        from = _colorAbFrom;
        to = _colorAbTo;
    } else {
        from = _colorCaFrom;
        to = _colorCaTo;
    }
}

bool OutGamePartyLinkTriangleLinesView::HasAllAnchors() const { return _anchorA && _anchorB && _anchorC; }

bool OutGamePartyLinkTriangleLinesView::HasAllEdgeLines() const {
    return std::all_of(_edgeLines.begin(), _edgeLines.end(), [](const auto& line) { return static_cast<bool>(line); });
}

engine::LineRenderer* OutGamePartyLinkTriangleLinesView::EdgeLine(int edgeIndex) const {
    return edgeIndex >= 0 && edgeIndex < EdgeCount ? _edgeLines[static_cast<size_t>(edgeIndex)].get() : nullptr;
}

void OutGamePartyLinkTriangleLinesView::SetAllEdgesEnabled(bool enabled) {
    for (const auto& line : _edgeLines)
        if (engine::LineRenderer* l = line.get()) l->SetEnabled(enabled);
}

// The scratch array needs room for four corners. Corners 0 and 2 lie opposite each other, so their
// midpoint is the centre even of a rotated rectangle: (0, 0) and (100, 40) give (50, 20).
void OutGamePartyLinkTriangleLinesView::GetRectWorldCenterNonAlloc(const engine::RectTransform* rect, Vector3* cornersScratch, Vector3& center) {
    rect->GetWorldCorners(cornersScratch);
    center = {(cornersScratch[0].x + cornersScratch[2].x) * 0.5f, (cornersScratch[0].y + cornersScratch[2].y) * 0.5f,
              (cornersScratch[0].z + cornersScratch[2].z) * 0.5f};
    // An overlay canvas lays its rectangles out in screen pixels: the lines are drawn by the camera,
    // so the centre becomes the world point under that pixel, on the plane z = 0.
    const engine::Canvas* canvas = rect->GetComponentInParent<engine::Canvas>(true);
    // The render mode is read from the root canvas, because a nested canvas is drawn the way its
    // root is.
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        if (const engine::Camera* camera = engine::Camera::main()) {
            center = camera->ScreenToWorldPoint({center.x, center.y, 0.0f});
            center.z = 0.0f;
        }
}

void OutGamePartyLinkTriangleLinesView::ApplyTwoPointEdge(engine::LineRenderer* line, Vector3 fromWorld, Vector3 toWorld) {
    if (!line) return;
    line->SetPosition(0, fromWorld);
    line->SetPosition(1, toWorld);
    line->SetEnabled(true);
}

// Works in the late phase so that anchors moved during this frame's Update are already in place.
void OutGamePartyLinkTriangleLinesView::LateUpdate() {
    // Unscaled time keeps the pulse going while game time is slowed or stopped.
    const float dt = _useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!HasAllAnchors()) {
        SetAllEdgesEnabled(false);
        return;
    }
    Vector3 a, b, c;
    GetRectWorldCenterNonAlloc(_anchorA.get(), _cornerScratch.data(), a);
    GetRectWorldCenterNonAlloc(_anchorB.get(), _cornerScratch.data(), b);
    GetRectWorldCenterNonAlloc(_anchorC.get(), _cornerScratch.data(), c);
    ApplyTwoPointEdge(_edgeLines[0].get(), a, b);
    ApplyTwoPointEdge(_edgeLines[1].get(), b, c);
    ApplyTwoPointEdge(_edgeLines[2].get(), c, a);
    if (_enablePulse) {
        ApplyPulse(dt);
        return;
    }
    // Written each frame so that a changed multiplier shows at once and a width left by the pulse
    // is undone after it is switched off.
    for (const auto& ref : _edgeLines)
        if (engine::LineRenderer* line = ref.get(); line && line->enabled()) line->widthMultiplier = _widthMultiplier;
}

void OutGamePartyLinkTriangleLinesView::ApplyPulse(float dt) {
    if (!_enablePulse || !HasAllEdgeLines()) return;
    // The lines can be used without a null test here because HasAllEdgeLines has just passed.
    const bool anyOn = std::any_of(_edgeLines.begin(), _edgeLines.end(), [](const auto& line) { return line->enabled(); });
    if (!anyOn) return;
    // The phase is summed up, not derived from the clock, so changing the frequency does not make
    // the pulse jump. At 1.1 cycles per second a frame of 1/60 s adds about 0.115 radians.
    _pulsePhaseRadians += _pulseFrequency * kTwoPi * dt;
    const float t = 0.5f + 0.5f * std::sin(_pulsePhaseRadians);
    // As t runs from 0 to 1 the factor runs from 1 - wobble to 1 + wobble. With the defaults the
    // multiplier swings between 3 * 0.88 = 2.64 and 3 * 1.12 = 3.36; the floor of 0.01 keeps the
    // line from vanishing.
    const float width = std::max(0.01f, _widthMultiplier * (1.0f + Clamp01(_pulseWidthWobble) * (2.0f * t - 1.0f)));
    const float mix = Clamp01(_pulseBrightnessMix);
    // The two ends brighten in turn. At t = 1 the start is mixed 0.55 toward white by default and
    // the end keeps its colour; at t = 0 it is the other way round.
    const float startWeight = Clamp01(t);
    const float endWeight = Clamp01(1.0f - t);
    for (int k = 0; k < EdgeCount; ++k) {
        engine::LineRenderer* line = _edgeLines[static_cast<size_t>(k)].get();
        if (!line->enabled()) continue;
        if (_useDirectionalVertexColors) {
            Color from, to;
            // Starts from the stored colours each time, so the whitening does not add up over the
            // frames.
            GetEdgeFromTo(k, from, to);
            engine::Gradient& gradient = _directionalGradients[static_cast<size_t>(k)];
            WriteTwoKeys(gradient, TowardWhite(from, startWeight * mix), TowardWhite(to, endWeight * mix));
            line->colorGradient = gradient;
        }
        line->widthMultiplier = width;
    }
}

}  // namespace Game::OutGame::Visual
