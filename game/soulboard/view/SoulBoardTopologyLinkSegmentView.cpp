/*
 * Builds and drives a strip of one or two image lanes stretched between two points. The root
 * rectangle carries position, angle and length, while the lanes are anchored to it and stretch
 * along. Colours, flow and texture repeat go through a material copy per lane, so lanes and
 * segments animate independently. Settings are stored first and reach the materials later: the
 * band width when a link visual is applied, the repeat count when a layout succeeds. Hence the
 * order is configure, apply a visual, lay out, then advance the flow each frame.
 */
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Game::InGame::SoulBoard {

// The function-local static looks the property up on the first call and reuses the id afterwards;
// the five getters below work the same way.
int SoulBoardTopologyLinkSegmentView::ColorFromId() { static const int id = engine::Shader::PropertyToID("_ColorFrom"); return id; }
int SoulBoardTopologyLinkSegmentView::ColorToId() { static const int id = engine::Shader::PropertyToID("_ColorTo"); return id; }
int SoulBoardTopologyLinkSegmentView::FlowPhaseId() { static const int id = engine::Shader::PropertyToID("_FlowPhase"); return id; }
int SoulBoardTopologyLinkSegmentView::FlowStrengthId() { static const int id = engine::Shader::PropertyToID("_FlowStrength"); return id; }
int SoulBoardTopologyLinkSegmentView::FlowBandWidthId() { static const int id = engine::Shader::PropertyToID("_FlowBandWidth"); return id; }
int SoulBoardTopologyLinkSegmentView::UvRepeatCountId() { static const int id = engine::Shader::PropertyToID("_UvRepeatCount"); return id; }

namespace {

engine::RawImage* CreateLane(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::RectTransform::CreateObject(name, parent);
    go->transform()->SetLocalScale(engine::Vector3::One());
    auto* lane = go->AddComponent<engine::RawImage>();
    lane->texture = engine::Texture::White();
    // Rails are decoration: with raycasts off they don't take pointer input from what lies beneath
    // them.
    lane->raycastTarget = false;
    lane->maskable = true;
    lane->color = engine::Color::White();
    return lane;
}

// Compares bit patterns rather than values, so 0.0 and -0.0, equal under ==, count as different
// here.
bool SameBits(engine::Vector3 a, engine::Vector3 b) {
    using engine::mathf::SameBits;
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

}  // namespace

SoulBoardTopologyLinkSegmentView* SoulBoardTopologyLinkSegmentView::Create(engine::Transform* parent, int ordinal,
                                                                           const std::shared_ptr<engine::Material>& materialTemplate) {
    engine::GameObject* go = engine::RectTransform::CreateObject("TopologyLinkSegment_" + std::to_string(ordinal), parent);
    // Stays hidden until TryApplyLayout has two usable end points; before that the rectangle has
    // zero size.
    go->SetActive(false);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchors(CenterAnchor, CenterAnchor);
    // Pivot in the middle of the left edge: the strip starts at its anchored position, grows along
    // its own x axis and turns about the start point.
    rect->SetPivot({0.0f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetLocalScale(engine::Vector3::One());
    auto* segment = go->AddComponent<SoulBoardTopologyLinkSegmentView>();
    segment->_root = rect;
    segment->BuildLanes(materialTemplate);
    return segment;
}

void SoulBoardTopologyLinkSegmentView::BuildLanes(const std::shared_ptr<engine::Material>& materialTemplate) {
    // Falls back to the component's own transform when no root has been assigned.
    engine::Transform* root = _root ? static_cast<engine::Transform*>(_root.get()) : transform();
    _primaryRail = CreateLane("RailPrimary", root);
    _secondaryRail = CreateLane("RailSecondary", root);
    // Lane 1 carries the link back from the target, so its texture runs the other way.
    _secondaryRail->uvRect = engine::Rect{1.0f, 0.0f, -1.0f, 1.0f};
    EnsureLaneMaterials(materialTemplate);
    // Matches the initial _isDualRail of false; ApplyBidirectionalLinkVisual turns the lane on.
    _secondaryRail->gameObject()->SetActive(false);
    LayoutLanes();
}

// Gives each lane its own copy of the template, since colours and flow phase differ per lane and
// writing to a shared material would change the others. Lanes that already have a copy keep it, so
// repeated calls are harmless. With a null template nothing is made, the material writers skip the
// lane, and a later call can still supply one.
void SoulBoardTopologyLinkSegmentView::EnsureLaneMaterials(const std::shared_ptr<engine::Material>& materialTemplate) {
    if (!materialTemplate) return;
    if (engine::RawImage* lane = _primaryRail.get(); lane && !_primaryRailMaterial) {
        _primaryRailMaterial = std::make_shared<engine::Material>(*materialTemplate);
        lane->material = _primaryRailMaterial;
    }
    if (engine::RawImage* lane = _secondaryRail.get(); lane && !_secondaryRailMaterial) {
        _secondaryRailMaterial = std::make_shared<engine::Material>(*materialTemplate);
        lane->material = _secondaryRailMaterial;
    }
}

// Brings a segment that did not come from Create into a usable state, and may be called again on a
// finished one. Without a primary lane it builds both lanes; otherwise it fills in missing
// materials and textures and brings the second lane's visibility back in line with _isDualRail.
void SoulBoardTopologyLinkSegmentView::EnsureInitialized(const std::shared_ptr<engine::Material>& materialTemplate) {
    if (!_root) _root = dynamic_cast<engine::RectTransform*>(transform());
    if (!_primaryRail) {
        BuildLanes(materialTemplate);
        return;
    }
    EnsureLaneMaterials(materialTemplate);
    for (engine::RawImage* lane : {_primaryRail.get(), _secondaryRail.get()}) {
        if (lane && !lane->texture) lane->texture = _railTexture ? _railTexture : engine::Texture::White();
    }
    if (engine::RawImage* lane = _secondaryRail.get()) lane->gameObject()->SetActive(_isDualRail);
}

void SoulBoardTopologyLinkSegmentView::OnDestroy() {
    // The images hold shared pointers to the same materials, so both the image's and the segment's
    // reference must go before a copy can be freed.
    if (engine::RawImage* lane = _primaryRail.get()) lane->material.reset();
    if (engine::RawImage* lane = _secondaryRail.get()) lane->material.reset();
    _primaryRailMaterial.reset();
    _secondaryRailMaterial.reset();
}

// Clamps the input, so a thickness of 0 becomes 1 and a band width of 0.9 becomes 0.5. Lanes move
// at once, but the root's height changes only with the next TryApplyLayout and the band width
// reaches the materials only through SetLaneColors.
void SoulBoardTopologyLinkSegmentView::ConfigureDimensions(float railThickness, float railGap, float flowBandWidth) {
    _railThickness = std::max(1.0f, railThickness);
    _railGap = std::max(0.0f, railGap);
    _flowBandWidth = std::clamp(flowBandWidth, 0.02f, 0.5f);
    LayoutLanes();
}

void SoulBoardTopologyLinkSegmentView::ConfigureUvMapping(SoulBoardLinkRailUvMode mode, float repeatTileLengthPx,
                                                          std::shared_ptr<engine::Texture> railTexture) {
    _uvMode = mode;
    // At least 1, because WriteUvRepeat divides by it.
    _repeatTileLengthPx = std::max(1.0f, repeatTileLengthPx);
    _railTexture = railTexture ? std::move(railTexture) : engine::Texture::White();
    if (engine::RawImage* lane = _primaryRail.get()) lane->texture = _railTexture;
    if (engine::RawImage* lane = _secondaryRail.get()) lane->texture = _railTexture;
}

void SoulBoardTopologyLinkSegmentView::SetLaneColors(int lane, engine::Color from, engine::Color to, bool useThemeColors) {
    engine::Material* material = LaneMaterial(lane);
    if (!material) return;
    if (useThemeColors) {
        material->SetColor(ColorFromId(), from);
        material->SetColor(ColorToId(), to);
    } else {
        // Without theme colours both ends turn white but keep the alpha of the from colour, so the
        // caller's transparency still applies.
        const engine::Color white{1.0f, 1.0f, 1.0f, from.a};
        material->SetColor(ColorFromId(), white);
        material->SetColor(ColorToId(), white);
    }
    material->SetFloat(FlowBandWidthId(), _flowBandWidth);
    // Resets the repeat count to 1. In Repeat mode a TryApplyLayout must follow to put the
    // length-based count back.
    material->SetFloat(UvRepeatCountId(), 1.0f);
}

void SoulBoardTopologyLinkSegmentView::ApplySingleLinkVisual(engine::Color from, engine::Color to, bool useThemeColors) {
    _isDualRail = false;
    if (engine::RawImage* lane = _secondaryRail.get()) lane->gameObject()->SetActive(false);
    SetLaneColors(0, from, to, useThemeColors);
    LayoutLanes();
}

// Lane 0 runs from A to B and lane 1 back from B to A, hence the swapped colours: the mirrored
// uvRect puts the start of lane 1's texture at B. Follow with TryApplyLayout, since the root's
// height and lane 1's repeat count depend on the dual flag set here.
void SoulBoardTopologyLinkSegmentView::ApplyBidirectionalLinkVisual(engine::Color atA, engine::Color atB, bool useThemeColors) {
    _isDualRail = true;
    if (engine::RawImage* lane = _secondaryRail.get()) lane->gameObject()->SetActive(true);
    SetLaneColors(0, atA, atB, useThemeColors);
    SetLaneColors(1, atB, atA, useThemeColors);
    LayoutLanes();
}

void SoulBoardTopologyLinkSegmentView::LayoutLanes() {
    // Half the distance between lane centres. Thickness 20 and gap 10 give 15: the lanes cover 5
    // to 25 and -25 to -5, leaving 10 between them.
    const float offset = (_railThickness + _railGap) * 0.5f;
    for (int lane = 0; lane < LaneCount; ++lane) {
        engine::RawImage* image = lane == 0 ? _primaryRail.get() : _secondaryRail.get();
        if (!image) continue;
        auto* rect = image->rectTransform();
        if (!rect) continue;
        // Anchored to both ends of the root with a zero width delta, so lanes follow the root's
        // length without being laid out again.
        rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        const float y = _isDualRail ? (lane == 0 ? offset : -offset) : 0.0f;
        rect->SetAnchoredPosition({0.0f, y});
        rect->SetSizeDelta({0.0f, _railThickness});
    }
}

void SoulBoardTopologyLinkSegmentView::WriteUvRepeat(float length) {
    float repeat = 1.0f;
    // A length of 120 with 24 per tile gives 5 repeats; a length of 12 would give 0.5 and is
    // raised to 1, so at least one whole tile is asked for.
    if (_uvMode == SoulBoardLinkRailUvMode::Repeat) repeat = std::max(1.0f, length / _repeatTileLengthPx);
    if (engine::Material* m = LaneMaterial(0)) m->SetFloat(UvRepeatCountId(), repeat);
    if (_isDualRail)
        if (engine::Material* m = LaneMaterial(1)) m->SetFloat(UvRepeatCountId(), repeat);
}

// Places the strip between two world points and returns whether it is shown. A missing root or a
// distance not above minLength hides it and returns false; a later call with usable points shows
// it again. Points are converted into linesRoot's local space and their z is dropped, so length
// and inset are in local units, not world units.
bool SoulBoardTopologyLinkSegmentView::TryApplyLayout(const engine::RectTransform* linesRoot, engine::Vector3 fromWorld, engine::Vector3 toWorld,
                                                      float endpointInset, float minLength) {
    engine::RectTransform* root = _root.get();
    if (!root || !linesRoot) {
        gameObject()->SetActive(false);
        return false;
    }
    const engine::Vector3 a = linesRoot->InverseTransformPoint(fromWorld);
    const engine::Vector3 b = linesRoot->InverseTransformPoint(toWorld);
    engine::Vector2 from{a.x, a.y};
    engine::Vector2 to{b.x, b.y};
    engine::Vector2 d = to - from;
    float length = d.Magnitude();
    if (length <= minLength) {
        gameObject()->SetActive(false);
        return false;
    }
    // Trims both ends only if something remains: with inset 18, a length of 100 becomes 64, while
    // 30 is left whole because trimming 36 would turn the strip around.
    if (endpointInset > 0.0f && length > 2.0f * endpointInset) {
        const engine::Vector2 dir = d * (1.0f / length);
        from = from + dir * endpointInset;
        to = to - dir * endpointInset;
        d = to - from;
        length = d.Magnitude();
    }
    // Checked again because trimming can leave almost nothing when the length was barely above
    // twice the inset.
    if (length <= minLength) {
        gameObject()->SetActive(false);
        return false;
    }
    const float height = _isDualRail ? 2.0f * _railThickness + _railGap : _railThickness;
    root->SetAnchoredPosition(from);
    // Set only when it differs (to the bit): a segment laid out again where it stands changes nothing.
    const engine::Vector3 euler{0.0f, 0.0f, std::atan2(d.y, d.x) * engine::mathf::Rad2Deg};
    if (!SameBits(root->localEulerAngles(), euler)) root->SetLocalEulerAngles(euler);
    root->SetSizeDelta({length, height});
    WriteUvRepeat(length);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    return true;
}

void SoulBoardTopologyLinkSegmentView::AdvanceFlow(float deltaTime, float speed, float strength, bool enabled) {
    for (int lane = 0; lane < LaneCount; ++lane) {
        engine::Material* material = LaneMaterial(lane);
        if (!material || (lane == 1 && !_isDualRail)) continue;
        // When the flow is off or has no speed, the phase stays where it is, so it later resumes
        // without a jump.
        if (speed > 0.0f && strength > 0.0f && enabled) {
            const float direction = lane == 0 ? 1.0f : -1.0f;
            float phase = _flowPhase[lane] + direction * speed * deltaTime;
            // Wraps both ways: 1.008 becomes 0.008, and -0.008 becomes 0.992 because its floor is
            // -1.
            phase -= std::floor(phase);
            // A tiny negative phase plus 1 can round to exactly 1.0f; this keeps the range at 0 up
            // to but not including 1.
            if (phase >= 1.0f) phase = 0.0f;
            _flowPhase[lane] = phase;
        }
        material->SetFloat(FlowPhaseId(), _flowPhase[lane]);
        // Written even when disabled, so that a strength left from earlier frames is cleared to 0.
        material->SetFloat(FlowStrengthId(), enabled ? strength : 0.0f);
    }
}

}  // namespace Game::InGame::SoulBoard
