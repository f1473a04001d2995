/*
 * Builds battle units in code and animates them. RegisterAll stores one builder per unit id under
 * its resource path. Each builder ends in BuildUnit, which makes a root with the unit, player and
 * view components, a sprite child, and a canvas of widgets above the head. The units share one
 * controller of named, timed states. UnitPoseAnimator turns the player's current state and time
 * into position, rotation, scale and tint for the sprite child alone, so poses leave the root and
 * the widgets untouched.
 */
#include "game/presentation/units/BattleUnitTemplates.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/presentation/attack/BattleEffectTemplates.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/units/BattleUnitArt.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/presentation/widgets/UnitStatusEffectViews.h"
#include "game/presentation/widgets/UnitWorldBarViews.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame::Battle {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace Kit = DRUV_UI::UiTemplateKit;

namespace {

// An id that is in neither of these two lists gets no template from RegisterAll. Summoned units
// need entries of their own.
const char* const HeroIds[] = {"Hero_01", "Hero_02", "Hero_03", "Hero_04", "Hero_05", "Hero_06",
                               "Hero_07", "Hero_08", "Hero_09", "Hero_10", "Hero_11", "Hero_08_Summon"};
const char* const MonsterIds[] = {"Mon_01", "Mon_02", "Mon_03", "Mon_04", "Mon_05", "Mon_06", "Mon_07",
                                  "Mon_08", "Mon_09", "Mon_10", "Mon_11", "Mon_12", "Mon_13", "Mon_14",
                                  "Mon_15", "Mon_16", "Mon_17", "Mon_18", "Boss_01", "Boss_02", "Boss_03",
                                  "Boss_04", "Boss_05", "Mon_17_Summon", "Mon_Dummy"};

// A rounded bar shape, white, tinted by the image colour.
std::shared_ptr<engine::Sprite> RoundedSprite() {
    // Drawn on the first call, then shared by the bars' backgrounds and fills and by the status
    // frames.
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int S = 32;
        auto texture = engine::Texture::Create(S, S, Color::Clear(), "UnitBar");
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                // How far the pixel centre lies outside an inner square set 8 pixels in from each
                // edge, zero within it. Pixel 0 gives |0.5 - 16| - 8 = 7.5.
                const float dx = std::max(std::fabs(x + 0.5f - S * 0.5f) - (S * 0.5f - 8.0f), 0.0f);
                const float dy = std::max(std::fabs(y + 0.5f - S * 0.5f) - (S * 0.5f - 8.0f), 0.0f);
                const float d = std::sqrt(dx * dx + dy * dy) - 8.0f;
                // Alpha falls from 1 to 0 as d goes from -0.5 to 0.5, which smooths the edge. At
                // the corner pixel d is about 10.6 - 8 = 2.6, so alpha is 0; at the middle of a
                // side it is 7.5 - 8 = -0.5, so alpha is 1.
                const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (a > 0) texture->SetPixel(x, y, {1, 1, 1, a});
            }
        texture->MarkChanged();
        auto s = engine::Sprite::Create(texture, {0, 0, static_cast<float>(S), static_cast<float>(S)});
        // Wider than the 8-pixel corner radius, so the rounded corners lie wholly within the
        // border.
        s->border = {10, 10, 10, 10};
        return s;
    }();
    return sprite;
}

// Returns the slider and hands back the bar's own rectangle through barRect, where the caller
// attaches the view and the text. The fill sits in an area inset by 3 pixels, so the dark
// background shows around it as a rim.
engine::Slider* MakeBar(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Color fillColor, RectTransform*& barRect) {
    barRect = Kit::MakeRect(name, parent, size, pos);
    Kit::MakeImage("Background", barRect, RoundedSprite(), size, {}, Color::Rgb(16, 14, 24, 235));
    RectTransform* fillArea = Kit::MakeRect("FillArea", barRect, size);
    fillArea->StretchToParent();
    fillArea->SetOffsetMin({3, 3});
    fillArea->SetOffsetMax({-3, -3});
    engine::Image* fill = Kit::MakeImage("Fill", fillArea, RoundedSprite(), size, {}, fillColor);
    auto* fillRect = static_cast<RectTransform*>(fill->transform());
    // Corner anchors with zero offsets make the fill cover its area exactly, so its extent rests
    // on the anchors alone.
    fillRect->SetAnchors({0, 0}, {1, 1});
    fillRect->SetOffsetMin({0, 0});
    fillRect->SetOffsetMax({0, 0});
    auto* slider = barRect->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    return slider;
}

// Used as the status panel's _slotTemplate, so its signature has to fit that field. The children
// are made from back to front: frame, icon, translucent turn fill, stack count.
GameObject* BuildStatusSlot(Transform* parent) {
    RectTransform* root = Kit::MakeRect("StatusSlot", parent, {46, 46});
    Kit::MakeImage("Frame", root, RoundedSprite(), {46, 46}, {}, Color::Rgb(20, 16, 30, 230));
    engine::Image* icon = Kit::MakeImage("Icon", root, nullptr, {38, 38});
    icon->preserveAspect = true;
    engine::Image* fill = Kit::MakeImage("TurnFill", root, nullptr, {46, 46}, {}, Color::Rgb(255, 255, 255, 70));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    auto* stack = Kit::MakeLabel("StackCount", root, 22, Color::Rgb(255, 240, 150), {40, 26}, {10, -14}, engine::TextAnchor::MiddleRight);
    (void)stack;
    root->gameObject()->AddComponent<UnitStatusEffectSlotView>();
    return root->gameObject();
}

// The widgets above a unit: status icons, the health bar with its text, the cooldown bar.
void BuildWidgets(InGameBattleUnit* unit, GameObject* root, float top, bool hero) {
    // Parented to the root and not to the sprite, so a boss's scale and the poses do not reach the
    // widgets.
    GameObject* canvasObject = RectTransform::CreateObject("Widgets", root->transform());
    auto* canvasRect = static_cast<RectTransform*>(canvasObject->transform());
    // At the scale of 1/125 this is 1.6 by 0.96 world units. The bottom-centre pivot puts the
    // canvas's lower edge at top, whatever its height.
    canvasRect->SetSizeDelta({200, 120});
    canvasRect->SetPivot({0.5f, 0.0f});
    canvasRect->SetLocalPosition({0.0f, top, 0.0f});
    const float k = 1.0f / BattleUnitArt::WidgetPixelsPerUnit;
    canvasRect->SetLocalScale({k, k, 1.0f});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;

    RectTransform* hpRect = nullptr;
    // Bars narrower than the 0.8-unit gap between the field's columns: neighbours' never meet.
    engine::Slider* hp = MakeBar("HpBar", canvasRect, {96, 30}, {0, -35}, hero ? Color::Rgb(96, 214, 96) : Color::Rgb(228, 76, 66), hpRect);
    (void)hp;
    auto* hpText = Kit::MakeLabel("HpText", hpRect, 20, Color::White(), {120, 40});  // as tall as the CJK fonts need
    (void)hpText;
    auto* hpView = hpRect->gameObject()->AddComponent<UnitWorldHpBarView>();

    RectTransform* cdRect = nullptr;
    // 84 pixels are 0.672 world units, a little shorter than the health bar's 96 pixels, or 0.768.
    MakeBar("CooldownBar", canvasRect, {84, 12}, {0, -57}, hero ? Color::Rgb(255, 214, 90) : Color::Rgb(190, 130, 255), cdRect);
    auto* cdView = cdRect->gameObject()->AddComponent<UnitWorldCooldownBarView>();

    RectTransform* statusRect = Kit::MakeRect("StatusEffectPanel", canvasRect, {200, 48}, {0, 8});
    RectTransform* layout = Kit::MakeRect("Layout", statusRect, {200, 48});
    auto* row = layout->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->LeaveChildSizesAlone();
    // Four 46-pixel slots with three gaps take 196 of the layout's 200 pixels.
    row->SetSpacing(4.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* statusView = statusRect->gameObject()->AddComponent<UnitStatusEffectPanelView>();
    statusView->_slotTemplate = &BuildStatusSlot;
    // The status panel and both bars start inactive; unit->Widgets keeps their views within reach
    // for showing them later.
    statusRect->gameObject()->SetActive(false);

    unit->Widgets.HpBar = hpView;
    unit->Widgets.CooldownBar = cdView;
    unit->Widgets.StatusEffectPanel = statusView;
    hpRect->gameObject()->SetActive(false);
    cdRect->gameObject()->SetActive(false);
}

constexpr float FieldFigureScale = 0.85f;

GameObject* BuildUnit(const std::string& id, Transform* parent, bool hero) {
    GameObject* root = GameObject::Create(id, parent);
    auto* unit = root->AddComponent<InGameBattleUnit>();
    unit->UnitSide = hero ? InGameBattleUnit::Side::Hero : InGameBattleUnit::Side::Monster;

    // Drawn a little under their art's size: the field's columns stand 0.8 units apart, and a
    // figure as wide as that would touch its neighbours'.
    const float scale = BattleUnitArt::ScaleFor(id) * FieldFigureScale;
    // A child of its own takes the scale and the poses, which leaves the root's transform free for
    // placing the unit.
    GameObject* spriteObject = GameObject::Create("Sprite", root->transform());
    spriteObject->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = spriteObject->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = BattleUnitArt::SpriteFor(id);
    // The art faces right, so monsters are mirrored. The _facing of -1 below turns their pose
    // movements the same way.
    renderer->flipX = !hero;

    auto* player = root->AddComponent<engine::AnimationPlayer>();
    player->SetController(BattleUnitTemplates::UnitController());
    auto* view = root->AddComponent<InGameBattleUnitView>();
    view->_statePlayer = player;
    view->_useMeleeImpactVfxOnHit = true;
    // Looked up while the unit is being built, so the effect templates have to be registered by
    // then; RegisterAll does them before the units.
    view->_meleeImpactVfxTemplate = engine::Resources::LoadTemplate(DRUV_Data::CommonPreset::Format(
        DRUV_Data::CommonPreset::PATH_Monster_Skill, std::string(AttackPresentation::BattleEffectTemplates::MeleeImpactTemplateName)));
    unit->View = view;
    auto* pose = root->AddComponent<UnitPoseAnimator>();
    pose->_player = player;
    pose->_sprite = spriteObject->transform();
    pose->_renderer = renderer;
    // Each pose multiplies its own stretch into this value, so it must match the scale given to
    // the sprite child above.
    pose->_baseScale = scale;
    pose->_facing = hero ? 1.0f : -1.0f;

    // The widgets stand just above the figure's head, so each bar reads as its own unit's.
    const float top = renderer->sprite ? BattleUnitArt::FigureHeightPixels(id) / BattleUnitArt::PixelsPerUnit * scale : 1.0f;
    // A figure 180 pixels tall with a ScaleFor of 1 stands 180 / 150 * 0.85 = 1.02 units high, so
    // its canvas starts at 1.10.
    BuildWidgets(unit, root, top + 0.08f, hero);
    return root;
}

}  // namespace

std::shared_ptr<const engine::AnimationController> BattleUnitTemplates::UnitController() {
    // Built once, so the die time is read from the layout on the first call only, and later
    // changes to it do not reach the controller.
    static std::shared_ptr<const engine::AnimationController> controller = [] {
        auto c = std::make_shared<engine::AnimationController>();
        c->AddState("Idle", IdleSeconds, true);
        // One-shot states name Idle as the state that follows; Idle and Move loop instead.
        c->AddState("Spawn", SpawnSeconds).next = "Idle";
        c->AddState("Move", MoveSeconds, true);
        c->AddState("Attack", AttackSeconds).next = "Idle";
        c->AddState("Damage", DamageSeconds).next = "Idle";
        for (int i = 1; i <= 5; ++i) c->AddState("Skill0" + std::to_string(i), SkillSeconds).next = "Idle";
        const float die = BattleFieldLayout::Default().DieAnimationSeconds;
        // Die names no following state. Its event is placed at the state's full length, so it
        // comes due when the animation has run out, not when it starts.
        c->AddState("Die", die).AddEvent(die, "HandleDieAnimationEvent");
        c->SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

GameObject* BattleUnitTemplates::BuildHero(const std::string& heroStringId, Transform* parent) { return BuildUnit(heroStringId, parent, true); }

GameObject* BattleUnitTemplates::BuildMonster(const std::string& monsterStringId, Transform* parent) {
    return BuildUnit(monsterStringId, parent, false);
}

void BattleUnitTemplates::RegisterAll() {
    // Makes later calls do nothing, so each path is registered once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    AttackPresentation::BattleEffectTemplates::RegisterAll();
    for (const char* id : HeroIds) {
        // The lambda copies this string, because it is called after the loop iteration that owns
        // it has ended.
        const std::string name = id;
        engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Player, name),
                                            [name](Transform* parent) { return BuildHero(name, parent); });
    }
    for (const char* id : MonsterIds) {
        const std::string name = id;
        engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Monster, name),
                                            [name](Transform* parent) { return BuildMonster(name, parent); });
    }
}

// --- Poses -----------------------------------------------------------------------------------

namespace {
// Equal to the bit (a zero keeps its sign), so a skipped write leaves exactly what it would write.
using engine::mathf::SameBits;
// Joins the scalar overload brought in above, so one name serves both floats and vectors.
bool SameBits(engine::Vector3 a, engine::Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
}  // namespace

// Poses the sprite from the player's present state. Without a player or a sprite it does nothing;
// with a player that has no state, the pose is neutral.
void UnitPoseAnimator::LateUpdate() {
    engine::AnimationPlayer* player = _player.get();
    engine::Transform* sprite = _sprite.get();
    if (!player || !sprite) return;
    const engine::AnimationState* state = player->currentState();
    const int stateHash = state ? state->nameHash : 0;
    const float normalizedTime = player->currentNormalizedTime();
    // The pose is a function of the state, its time and the two settings: the same inputs give
    // the same pose, and a transform that already holds it is left alone.
    const bool sameState = _pose.valid && _pose.state == state && _pose.stateHash == stateHash;
    if (!sameState || !SameBits(_pose.normalizedTime, normalizedTime) || !SameBits(_pose.facing, _facing) ||
        !SameBits(_pose.baseScale, _baseScale)) {
        // The name is matched to a kind only when the state changes, which spares the string
        // comparisons while one state runs.
        if (!sameState) {
            _pose.state = state;
            _pose.stateHash = stateHash;
            _pose.kind = state ? KindOf(state->name) : PoseKind::Neutral;
        }
        _pose.valid = true;
        _pose.normalizedTime = normalizedTime;
        _pose.facing = _facing;
        _pose.baseScale = _baseScale;
        ComputePose(normalizedTime);
    }
    const engine::Vector3 position{_pose.x, _pose.y, 0.0f};
    const engine::Vector3 euler{0.0f, 0.0f, _pose.rotation};
    const engine::Vector3 scale{_baseScale * _pose.sx, _baseScale * _pose.sy, 1.0f};
    // Compared with what the transform holds now, not with the last pose, so a change made
    // elsewhere is put back even when the pose was not recomputed.
    if (!SameBits(sprite->localPosition(), position)) sprite->SetLocalPosition(position);
    if (!SameBits(sprite->localEulerAngles(), euler)) sprite->SetLocalEulerAngles(euler);
    if (!SameBits(sprite->localScale(), scale)) sprite->SetLocalScale(scale);
    // Written on every pass, so a colour set elsewhere lasts only until the next LateUpdate.
    if (engine::SpriteRenderer* renderer = _renderer.get()) renderer->color = _pose.tint;
}

UnitPoseAnimator::PoseKind UnitPoseAnimator::KindOf(std::string_view name) {
    if (name == "Idle") return PoseKind::Idle;
    if (name == "Move") return PoseKind::Move;
    if (name == "Attack") return PoseKind::Attack;
    if (name == "Damage") return PoseKind::Damage;
    // The prefix covers Skill01 to Skill05, which share one pose.
    if (name.starts_with("Skill")) return PoseKind::Skill;
    if (name == "Die") return PoseKind::Die;
    if (name == "Spawn") return PoseKind::Spawn;
    return PoseKind::Neutral;
}

void UnitPoseAnimator::ComputePose(float normalizedTime) {
    // The looping poses use t, which may run past 1 because the sine repeats. The one-shot poses
    // use u, which stops at 1 so that their end pose holds.
    const float t = std::max(normalizedTime, 0.0f);
    const float u = std::min(t, 1.0f);
    constexpr float Pi = 3.14159265f;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, sx = 1.0f, sy = 1.0f;
    Color tint = Color::White();
    switch (_pose.kind) {
        case PoseKind::Idle:
            // One breath per cycle, between 0.97 and 1.03 of the height. The sprite's pivot is at
            // the feet, so they stay in place.
            sy = 1.0f + 0.03f * std::sin(t * 2.0f * Pi);
            break;
        case PoseKind::Move:
            // The absolute value turns one sine cycle into two hops and keeps y from going below
            // zero.
            y = 0.06f * std::fabs(std::sin(t * 2.0f * Pi));
            rotation = -6.0f * _facing;
            break;
        case PoseKind::Attack:
            // Out and back: at u = 0.5 a hero is at 0.22 and -14 degrees, a monster at -0.22 and
            // 14 degrees; at both ends the offset returns to zero.
            x = 0.22f * std::sin(u * Pi) * _facing;
            rotation = -14.0f * std::sin(u * Pi) * _facing;
            sx = 1.0f + 0.1f * std::sin(u * Pi);
            break;
        case PoseKind::Damage: {
            // Three half waves, so the unit jerks back, forward and back, with the extremes at u =
            // 1/6, 1/2 and 5/6.
            x = -0.07f * std::sin(u * 3.0f * Pi) * _facing;
            const float flash = 1.0f - u;
            // Green and blue start at 0.4 and climb to 1, a red flash that fades out.
            tint = {1.0f, 1.0f - 0.6f * flash, 1.0f - 0.6f * flash, 1.0f};
            break;
        }
        case PoseKind::Skill: {
            const float pulse = std::sin(u * Pi);
            // Halfway through, the figure is 1.18 times its size and blue is down to 0.6, which
            // gives a yellow glow.
            sx = sy = 1.0f + 0.18f * pulse;
            tint = {1.0f, 1.0f, 1.0f - 0.4f * pulse, 1.0f};
            break;
        }
        case PoseKind::Die:
            // The turn reaches 82 degrees at u = 0.625, where u * 1.6 becomes 1, while the fade
            // goes on to the end and stops at alpha 0.45.
            rotation = 82.0f * std::min(u * 1.6f, 1.0f) * _facing;
            tint = {0.75f, 0.7f, 0.75f, 1.0f - 0.55f * u};
            break;
        case PoseKind::Spawn: {
            // Grows fast, then slows: 0.35 at the start, 0.35 + 0.65 * 0.75 = 0.8375 at u = 0.5,
            // and 1 at the end, so it meets Idle at about full size.
            const float s = 0.35f + 0.65f * (1.0f - (1.0f - u) * (1.0f - u));
            sx = sy = s;
            tint.a = u;
            break;
        }
        case PoseKind::Neutral:
            break;
    }
    _pose.x = x;
    _pose.y = y;
    _pose.rotation = rotation;
    _pose.sx = sx;
    _pose.sy = sy;
    _pose.tint = tint;
}

}  // namespace Game::InGame::Battle
