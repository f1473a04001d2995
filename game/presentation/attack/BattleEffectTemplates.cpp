/*
 * Builds the battle's effects in code from a few drawn shapes, tints and particle emitters, and
 * registers a builder for each under its resource path. RegisterAll stores closures that call the
 * Build methods, and each of those creates a root object with a view component and adds shapes and
 * particles as children. Projectiles take their look from a fixed table, with a fallback for
 * unlisted names, while skills derive theirs from the name itself. A projectile's builder also
 * loads its hit template by path, so both sides must form that path alike. Shape sprites are drawn
 * once and shared.
 */
#include "game/presentation/attack/BattleEffectTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/CommonPreset.h"
#include "game/presentation/attack/InGameProjectileView.h"
#include "game/presentation/attack/InGameSkillVfxView.h"
#include "game/soulboard/view/SoulBoardPanel.h"

namespace Game::InGame::AttackPresentation {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// Base order within a layer: particles sit one below it, the ring or halo on it, and the head
// shape one above.
constexpr int EffectSortingOrder = 30000;

// Projectile names of the tables with their colour and head shape.
enum class Shape { Orb, Star, Shard, Ring, Cross, Arrow };
// Monster chooses the path the projectile is registered under. The tint and head come from the row
// whatever its value.
struct ProjectileLook {
    const char* Name;
    bool Monster;
    Color Tint;
    Shape Head;
};

// One row is enough to register both a projectile and its hit: "Proj_Stone" also yields
// "FX_Hit_Proj_Stone".
const ProjectileLook Projectiles[] = {
    {"Proj_Fireball", false, Color::Rgb(255, 120, 40), Shape::Orb},        {"Proj_Light", false, Color::Rgb(255, 240, 150), Shape::Star},
    {"Proj_Shadow", false, Color::Rgb(150, 90, 220), Shape::Shard},        {"Proj_Time", false, Color::Rgb(90, 220, 255), Shape::Ring},
    {"Proj_Spirit", false, Color::Rgb(120, 255, 170), Shape::Orb},         {"Proj_Stone", false, Color::Rgb(190, 160, 120), Shape::Shard},
    {"Proj_Hex", false, Color::Rgb(230, 80, 200), Shape::Cross},           {"Proj_Flask", false, Color::Rgb(150, 240, 60), Shape::Ring},
    {"Proj_Monster_Magic", true, Color::Rgb(200, 110, 255), Shape::Orb},   {"Proj_Monster_Dark", true, Color::Rgb(120, 40, 160), Shape::Shard},
    {"Proj_Monster_Spirit", true, Color::Rgb(90, 230, 210), Shape::Arrow}, {"Proj_Monster_Gold", true, Color::Rgb(255, 200, 50), Shape::Star},
    {"Proj_Monster_Crystal", true, Color::Rgb(140, 200, 255), Shape::Cross},
};

// Effects of the skills aimed at the board: they play on its sockets, over the interface.
const char* const BoardSkillEffects[] = {"FX_Boss_01_02", "FX_Mon_06_01", "FX_Mon_07_01", "FX_Mon_08_01", "FX_Mon_09_01", "FX_Mon_10_01"};
constexpr const char* BoardSkillEffectSortingLayer = "BoardSkillEffect";

// This list only picks the sorting layer. A name must also be in MonsterSkillEffects to be
// registered at all.
bool IsBoardSkillEffect(std::string_view name) {
    for (const char* board : BoardSkillEffects)
        if (name == board) return true;
    return false;
}

const char* const MonsterSkillEffects[] = {"FX_Boss_01_01", "FX_Boss_01_02", "FX_Boss_02_01", "FX_Boss_02_02", "FX_Boss_03_01",
                                           "FX_Boss_03_02", "FX_Mon_02_01",  "FX_Mon_06_01",  "FX_Mon_07_01",  "FX_Mon_08_01",
                                           "FX_Mon_09_01",  "FX_Mon_10_01",  "FX_Mon_11_01",  "FX_Mon_12_01",  "FX_Mon_14_01",
                                           "FX_Mon_16_01",  "FX_Mon_18_01"};

// 32-bit FNV-1a, relying on unsigned wrap-around. The cast stops bytes above 127 from being
// sign-extended where char is signed. Unlike std::hash, the result does not depend on the standard
// library, so a name keeps its look on every platform.
uint32_t NameHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// HSV to RGB with the hue given in turns and wrapped into one turn. For h = 0.5 with the defaults,
// c = 0.75, x = 0.75 and m = 0.25; sector 3 then gives (0.25, 1, 1), a cyan.
Color Hue(float h, float s = 0.75f, float v = 1.0f) {
    h = h - std::floor(h);
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round to exactly 1 after wrapping; the modulo sends that sector 6
    // back to 0.
    switch (static_cast<int>(h * 6.0f) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// Coverage of a shape at (dx, dy) in -1..1, 0..1 with a soft edge.
float Coverage(Shape shape, float dx, float dy) {
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    // Takes a distance that is negative inside the shape. Coverage falls from 1 to 0 between about
    // -0.021 and +0.021, which is some 1.3 pixels of the 64-pixel sprite.
    auto edge = [](float signedDistance) { return std::clamp(0.5f - signedDistance * 24.0f, 0.0f, 1.0f); };
    switch (shape) {
        // Solid up to radius 0.45, then fading evenly to 0.55 at the rim, where d = 0.8.
        case Shape::Orb: return edge(d - 0.8f) * (d < 0.45f ? 1.0f : 0.55f + 0.45f * (0.8f - d) / 0.35f);
        // The absolute cosine peaks every 72 degrees, giving five points; the outline swings
        // between radius 0.45 and 0.9.
        case Shape::Star: return edge(d - (0.45f + 0.45f * std::pow(std::fabs(std::cos(a * 2.5f)), 3.0f)));
        // A flat rhombus reaching x = 1 but only about y = 0.34.
        case Shape::Shard: return edge(std::fabs(dx) * 0.55f + std::fabs(dy) * 1.6f - 0.55f);
        // A band 0.2 to either side of radius 0.62, so from 0.42 to 0.82.
        case Shape::Ring: return edge(std::fabs(d - 0.62f) - 0.2f);
        // Two bars of half-width 0.22 along the axes, cut off by a circle of radius 0.9.
        case Shape::Cross: return edge(std::min(std::fabs(dx), std::fabs(dy)) - 0.22f) * edge(d - 0.9f);
        // A triangle pointing along +x: its tip is near x = 0.77 and its flat back at x = -0.8.
        case Shape::Arrow: return edge(std::max(std::fabs(dy) * 1.3f + dx * 0.65f - 0.5f, -dx - 0.8f));
    }
    return 0.0f;
}

// A white shape with a bright core, tinted by the renderer colour; one per shape.
std::shared_ptr<engine::Sprite> ShapeSprite(Shape shape) {
    // Keeps every sprite for the life of the process, so effects with the same shape share one
    // texture.
    static std::map<Shape, std::shared_ptr<engine::Sprite>> sprites;
    auto& sprite = sprites[shape];
    if (sprite) return sprite;
    constexpr int Size = 64;
    auto texture = engine::Texture::Create(Size, Size, Color::Clear(), "BattleEffectShape");
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Samples pixel centres, which keeps the shape symmetrical: x = 0 maps to about -0.984
            // and x = 63 to about +0.984.
            const float dx = (x + 0.5f) / Size * 2.0f - 1.0f, dy = (y + 0.5f) / Size * 2.0f - 1.0f;
            const float a = Coverage(shape, dx, dy);
            if (a <= 0.0f) continue;
            const float core = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Grey runs from 1 at the centre to 0.55 at radius 1, so the tint darkens outwards
            // without changing hue.
            const float w = 0.55f + 0.45f * core;
            texture->SetPixel(x, y, {w, w, w, a});
        }
    }
    texture->MarkChanged();
    sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(Size), static_cast<float>(Size)}, {0.5f, 0.5f}, 100.0f);
    return sprite;
}

std::shared_ptr<engine::Sprite> DotSprite() { return ShapeSprite(Shape::Orb); }

// The shape goes on a child object, so its scale and any later rotation leave the root alone. The
// renderer is returned for such adjustments, as BuildMeleeImpact makes.
engine::SpriteRenderer* AddShape(GameObject* go, Shape shape, Color tint, float scale, int orderOffset, const char* layer = "Monster") {
    GameObject* child = GameObject::Create("Shape", go->transform());
    child->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = ShapeSprite(shape);
    renderer->color = tint;
    renderer->SetSortingLayerName(layer);
    renderer->sortingOrder = EffectSortingOrder + orderOffset;
    return renderer;
}

// `burst` is a particle count and `rate` a steady emission over time; one-shot effects can use
// both, as BuildSkill does. The emitter is returned so that callers can override the defaults set
// here.
engine::ParticleSystem* AddParticles(GameObject* go, Color tint, bool looping, int burst, float rate, float speed, float size, float life,
                                     const char* layer = "Monster") {
    GameObject* child = GameObject::Create("Particles", go->transform());
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    particles->sprite = DotSprite();
    particles->startColor = tint;
    particles->looping = looping;
    particles->duration = looping ? 1.0f : 0.2f;
    particles->burstCount = burst;
    particles->rateOverTime = rate;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->startLifetime = life;
    particles->shapeRadius = 0.08f;
    // Off by default; BuildProjectile switches it on for its trail.
    particles->playOnAwake = false;
    particles->SetSortingLayerName(layer);
    particles->sortingOrder = EffectSortingOrder - 1;
    return particles;
}

// Returns a pointer into the static table, so it stays valid. Null means an unlisted name, for
// which each caller has its own fallback tint.
const ProjectileLook* FindProjectile(std::string_view name) {
    for (const ProjectileLook& look : Projectiles)
        if (name == look.Name) return &look;
    return nullptr;
}

// Hero skill colours follow the hero number; the skill slot picks the shape.
void SkillLook(const std::string& name, Color& tint, Shape& shape) {
    const uint32_t h = NameHash(name);
    int hero = 0, slot = 0;
    // The scan skips leading zeros: "FX_Hero_03_02" gives hero 3 and slot 2, hence hue 3/11 and a
    // star. Hero 11 has hue 1, which wraps to 0.
    if (std::sscanf(name.c_str(), "FX_Hero_%d_%d", &hero, &slot) == 2) {
        tint = Hue(static_cast<float>(hero) / 11.0f);
        static const Shape slotShapes[] = {Shape::Ring, Shape::Star, Shape::Cross};
        // Slots below 1 count as 1, and slots above 3 start over: slot 4 is a ring again.
        shape = slotShapes[(std::max(slot, 1) - 1) % 3];
        return;
    }
    // Other names are coloured by their hash, a little more saturated and darker than the heroes.
    tint = Hue(static_cast<float>(h % 360u) / 360.0f, 0.85f, 0.9f);
    static const Shape monsterShapes[] = {Shape::Ring, Shape::Shard, Shape::Star, Shape::Cross};
    // Uses the hash without its low nine bits, so that names with similar hues can still differ in
    // shape.
    shape = monsterShapes[(h >> 9) % 4];
}

}  // namespace

// `monsterSide` matters only for names outside the table, where it chooses between a violet and a
// yellow tint.
GameObject* BattleEffectTemplates::BuildProjectile(const std::string& name, bool monsterSide, Transform* parent) {
    const ProjectileLook* look = FindProjectile(name);
    const Color tint = look ? look->Tint : (monsterSide ? Color::Rgb(196, 110, 255) : Color::Rgb(255, 226, 120));
    GameObject* go = GameObject::Create(name, parent);
    auto* view = go->AddComponent<InGameProjectileView>();
    view->_useArrivalHitVfxOnArrive = true;
    // Looked up while the projectile is being built, so the hit must be registered by then. Hits
    // of hero projectiles are under the monster skill path too, just as RegisterAll stores them.
    view->_arrivalHitVfxTemplate = engine::Resources::LoadTemplate(
        DRUV_Data::CommonPreset::Format(DRUV_Data::CommonPreset::PATH_Monster_Skill, HitTemplateName(name)));
    // Emits steadily with no burst: at 50 per second and 0.3 s of life, about 15 particles are
    // alive at once.
    auto* trail = AddParticles(go, {tint.r, tint.g, tint.b, 0.8f}, true, 0, 50.0f, 0.35f, 0.22f, 0.3f);
    trail->playOnAwake = true;
    // A wide, faint orb forms a halo beneath the smaller, opaque head added next.
    AddShape(go, Shape::Orb, {tint.r, tint.g, tint.b, 0.4f}, 1.1f, 0);
    AddShape(go, look ? look->Head : Shape::Orb, tint, 0.75f, 1);
    return go;
}

// Expects the projectile's name, not the hit's: "Proj_Light" gives an object named
// "FX_Hit_Proj_Light" in that projectile's tint. Unlisted names give a white hit.
GameObject* BattleEffectTemplates::BuildHit(const std::string& projectileName, Transform* parent) {
    const ProjectileLook* look = FindProjectile(projectileName);
    const Color tint = look ? look->Tint : Color::White();
    GameObject* go = GameObject::Create(HitTemplateName(projectileName), parent);
    go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = ProjectileHitLifetimeSeconds;
    AddParticles(go, tint, false, 14, 0.0f, 2.6f, 0.14f, 0.3f);
    AddShape(go, Shape::Ring, {tint.r, tint.g, tint.b, 0.7f}, 0.6f, 0);
    return go;
}

GameObject* BattleEffectTemplates::BuildMeleeImpact(Transform* parent) {
    GameObject* go = GameObject::Create(std::string(MeleeImpactTemplateName), parent);
    go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = MeleeImpactLifetimeSeconds;
    AddParticles(go, Color::Rgb(255, 240, 200), false, 10, 0.0f, 3.0f, 0.12f, 0.22f);
    engine::SpriteRenderer* slash = AddShape(go, Shape::Shard, Color::Rgb(255, 250, 235), 0.9f, 0);
    // Tilts the flat shard into a diagonal slash; only this child turns.
    slash->transform()->SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
    return go;
}

GameObject* BattleEffectTemplates::BuildSkill(const std::string& name, Transform* parent) {
    Color tint;
    Shape shape = Shape::Ring;
    SkillLook(name, tint, shape);
    // The one layer goes to the particles and both shapes. Leaving it out of a call would put that
    // part on "Monster", apart from the rest of a board effect.
    const char* layer = IsBoardSkillEffect(name) ? BoardSkillEffectSortingLayer : "Monster";
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<InGameSkillVfxView>()->_lifetimeSeconds = SkillLifetimeSeconds;
    // Replaces the one-shot default of 0.2 s, so the steady rate of 18 per second adds about 7
    // particles to the burst of 24.
    AddParticles(go, tint, false, 24, 18.0f, 1.6f, 0.2f, 0.5f, layer)->duration = 0.4f;
    AddShape(go, Shape::Ring, {tint.r, tint.g, tint.b, 0.45f}, 1.5f, 0, layer);
    AddShape(go, shape, tint, 0.9f, 1, layer);
    return go;
}

void BattleEffectTemplates::RegisterAll() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    using DRUV_Data::CommonPreset;
    // Over the board's canvas, under the battle HUD, the tooltips and the popups.
    engine::Graphics::SetSortingLayerDrawnOverInterface(BoardSkillEffectSortingLayer, true, SoulBoard::SoulBoardPanel::BoardCanvasSortingOrder);
    // Hits first: the projectile templates look them up.
    for (const ProjectileLook& look : Projectiles) {
        const std::string name = look.Name;
        // The closure holds its own copy of the name, because it outlives this loop.
        engine::Resources::RegisterTemplate(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, HitTemplateName(name)),
                                            [name](Transform* parent) { return BuildHit(name, parent); });
        const bool monster = look.Monster;
        engine::Resources::RegisterTemplate(
            CommonPreset::Format(monster ? CommonPreset::PATH_Monster_Projectile : CommonPreset::PATH_Player_Projectile, name),
            [name, monster](Transform* parent) { return BuildProjectile(name, monster, parent); });
    }
    engine::Resources::RegisterTemplate(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, std::string(MeleeImpactTemplateName)),
                                        [](Transform* parent) { return BuildMeleeImpact(parent); });
    for (int hero = 1; hero <= 11; ++hero) {
        for (int slot = 1; slot <= 3; ++slot) {
            char buffer[32];
            // Two-digit padding is part of the registered name, so a lookup must use
            // "FX_Hero_03_02", not "FX_Hero_3_2". The prefix must also match the one SkillLook
            // scans for, or heroes would get hashed colours.
            std::snprintf(buffer, sizeof(buffer), "FX_Hero_%02d_%02d", hero, slot);
            const std::string name = buffer;
            engine::Resources::RegisterTemplate(CommonPreset::Format(CommonPreset::PATH_Player_Skill, name),
                                                [name](Transform* parent) { return BuildSkill(name, parent); });
        }
    }
    // Includes the effects played on the board: they share the monster skill path, and BuildSkill
    // gives them their own layer.
    for (const char* id : MonsterSkillEffects) {
        const std::string name = id;
        engine::Resources::RegisterTemplate(CommonPreset::Format(CommonPreset::PATH_Monster_Skill, name),
                                            [name](Transform* parent) { return BuildSkill(name, parent); });
    }
}

}  // namespace Game::InGame::AttackPresentation
