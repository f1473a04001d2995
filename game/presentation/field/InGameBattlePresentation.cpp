#include "game/presentation/field/InGameBattlePresentation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/widgets/DamagePanel.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/uikit/InGameSoundManager.h"

namespace Game::InGame::Battle {

namespace {

// A soft glowing disc, tinted per side.
std::shared_ptr<engine::Sprite> ShotSprite() {
    static std::shared_ptr<engine::Sprite> sprite;
    if (sprite) return sprite;
    constexpr int Size = 48;
    auto texture = engine::Texture::Create(Size, Size, engine::Color::Clear(), "BattleShot");
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = (x + 0.5f) / Size * 2.0f - 1.0f, dy = (y + 0.5f) / Size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            const float core = d < 0.45f ? 1.0f : std::clamp((1.0f - d) / 0.55f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, core});
        }
    }
    texture->MarkChanged();
    sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(Size), static_cast<float>(Size)}, {0.5f, 0.5f}, 100.0f);
    return sprite;
}

float ShotSpeed() {
    if (InGameBattleLoopController* loop = InGameBattleLoopController::Instance()) return loop->FieldLayout().ProjectileMoveSpeed;
    return BattleFieldLayout::Default().ProjectileMoveSpeed;
}

}  // namespace

void InGameBattlePresentation::OnDamageText(const BattleUnitInstance* unit, engine::Vector3 position, float amount, bool isCritical,
                                            DamageTextDisplayKind kind) {
    if (_forward) _forward->OnDamageText(unit, position, amount, isCritical, kind);
    if (DamagePanel* panel = DamagePanel::Instance()) panel->ShowDamage(position, amount, isCritical, kind);
}

void InGameBattlePresentation::OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) {
    if (_forward) _forward->OnUnitAnimation(unit, state, restart);
    InGameBattleUnit* owner = InGameBattleUnit::FromInstance(unit);
    InGameBattleUnitView* view = owner ? owner->UnitView() : nullptr;
    if (!view) return;
    switch (state) {
        case BattleUnitAnimationState::Idle:
            if (restart) {
                if (!view->IsDead()) view->PlayAnimation(view->_idleStateName, true);
            } else {
                view->PlayIdle();
            }
            break;
        case BattleUnitAnimationState::Move:
            view->PlayMove();
            break;
        case BattleUnitAnimationState::Attack:
            view->PlayAttack();
            break;
        case BattleUnitAnimationState::Damage:
            view->PlayDamage();
            break;
        case BattleUnitAnimationState::Die:
            view->PlayDie();
            break;
        case BattleUnitAnimationState::Spawn:
            // A hero that lives again after its view died stands up from a reset view.
            if (view->IsDead()) view->ResetPresentation();
            view->PlaySpawn();
            break;
    }
}

void InGameBattlePresentation::OnMeleeImpactVfx(const BattleUnitInstance* target) {
    if (_forward) _forward->OnMeleeImpactVfx(target);
}

void InGameBattlePresentation::OnHeroAttackSound(std::string_view heroStringId) {
    if (_forward) _forward->OnHeroAttackSound(heroStringId);
}

void InGameBattlePresentation::OnMonsterAttackSound(std::string_view monsterStringId) {
    if (_forward) _forward->OnMonsterAttackSound(monsterStringId);
}

void InGameBattlePresentation::OnMonsterDeathSound(std::string_view monsterStringId) {
    if (_forward) _forward->OnMonsterDeathSound(monsterStringId);
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlayMonsterDeathSound();
}

void InGameBattlePresentation::OnHeroDeathHaptic() {
    if (_forward) _forward->OnHeroDeathHaptic();
}

InGameBattlePresentation::Shot* InGameBattlePresentation::AcquireShot(BattleProjectileSide side) {
    Shot* free = nullptr;
    for (Shot& shot : _shots) {
        if (!shot.Flying && shot.Object) {
            free = &shot;
            break;
        }
    }
    if (!free) {
        std::erase_if(_shots, [](const Shot& s) { return !s.Object; });
        engine::GameObject* go = engine::GameObject::Create("BattleShot", transform());
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = ShotSprite();
        renderer->SetSortingLayerName("Monster");
        renderer->sortingOrder = 30000;
        _shots.push_back(Shot{0, go, {}, false});
        free = &_shots.back();
    }
    if (auto* renderer = free->Object->GetComponent<engine::SpriteRenderer>()) {
        renderer->color = side == BattleProjectileSide::Hero ? engine::Color::FromBytes(255, 226, 120) : engine::Color::FromBytes(196, 110, 255);
    }
    return free;
}

void InGameBattlePresentation::OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath,
                                                    engine::Vector3 from, engine::Vector3 to) {
    if (_forward) _forward->OnProjectileLaunched(projectileId, side, templatePath, from, to);
    Shot* shot = AcquireShot(side);
    shot->Id = projectileId;
    shot->Target = to;
    shot->Flying = true;
    shot->Object->transform()->SetPosition(from);
    shot->Object->SetActive(true);
}

void InGameBattlePresentation::OnProjectileArrived(int projectileId, engine::Vector3 position) {
    if (_forward) _forward->OnProjectileArrived(projectileId, position);
    for (Shot& shot : _shots) {
        if (shot.Flying && shot.Id == projectileId) {
            shot.Flying = false;
            if (engine::GameObject* go = shot.Object.get()) go->SetActive(false);
        }
    }
}

void InGameBattlePresentation::OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) {
    if (_forward) _forward->OnKillCoinLoot(origin, grantAmount, visualCount);
}

void InGameBattlePresentation::OnBattleFinished(BattleEndReason reason) {
    if (_forward) _forward->OnBattleFinished(reason);
    ReleaseAllShots();
}

void InGameBattlePresentation::OnUnitSkillAnimation(const BattleUnitInstance* unit, int skillSlotIndex1To3) {
    if (_forward) _forward->OnUnitSkillAnimation(unit, skillSlotIndex1To3);
    InGameBattleUnit* owner = InGameBattleUnit::FromInstance(unit);
    if (InGameBattleUnitView* view = owner ? owner->UnitView() : nullptr) view->PlaySkill(skillSlotIndex1To3);
}

void InGameBattlePresentation::OnHeroSkillSound(std::string_view skillStringId) {
    if (_forward) _forward->OnHeroSkillSound(skillStringId);
}

void InGameBattlePresentation::OnMonsterSkillSound(std::string_view skillStringId) {
    if (_forward) _forward->OnMonsterSkillSound(skillStringId);
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlayMonsterSkillSound(skillStringId);
}

void InGameBattlePresentation::OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* caster, std::string_view skillStringId,
                                                                   std::string_view templatePath, MonsterSoulBoardSkillPresentationKind kind,
                                                                   std::span<const int> impactSockets) {
    if (_forward) _forward->OnMonsterSoulBoardSkillPresentation(caster, skillStringId, templatePath, kind, impactSockets);
}

void InGameBattlePresentation::OnSkillVfx(std::string_view skillStringId, std::string_view templatePath, const BattleUnitInstance* unit,
                                          engine::Vector3 position) {
    if (_forward) _forward->OnSkillVfx(skillStringId, templatePath, unit, position);
}

void InGameBattlePresentation::Update() {
    const float step = ShotSpeed() * engine::Time::deltaTime();
    for (Shot& shot : _shots) {
        engine::GameObject* go = shot.Object.get();
        if (!shot.Flying || !go) continue;
        const engine::Vector3 at = go->transform()->position();
        const engine::Vector3 toTarget = shot.Target - at;
        const float distance = toTarget.Magnitude();
        go->transform()->SetPosition(distance <= step || distance <= 0.0f ? shot.Target : at + toTarget * (step / distance));
    }
}

void InGameBattlePresentation::ReleaseAllShots() {
    for (Shot& shot : _shots) {
        shot.Flying = false;
        if (engine::GameObject* go = shot.Object.get()) go->SetActive(false);
    }
}

void InGameBattlePresentation::OnDisable() { ReleaseAllShots(); }

int InGameBattlePresentation::FlyingShotCount() const {
    return static_cast<int>(std::count_if(_shots.begin(), _shots.end(), [](const Shot& s) { return s.Flying && s.Object; }));
}

}  // namespace Game::InGame::Battle
