/*
 * Battle events become visible and audible here: unit animations, damage numbers, projectiles,
 * coin loot, board skills and sounds. Each battle event goes first to the optional _forward
 * listener with the same arguments and then to the local effect, so the listener is told even when
 * the unit, view, template or manager needed here is absent. Projectiles are the one effect
 * tracked over time: _flights links the battle's projectile id to a flying view from launch until
 * arrival, the end of the battle or OnDisable. The battle keeps the timing; the views only follow
 * it.
 */
#include "game/presentation/field/InGameBattlePresentation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringUtil.h"
#include "game/data/CommonPreset.h"
#include "game/presentation/attack/InGameAttackPresentationService.h"
#include "game/presentation/attack/InGameSkillPresentationService.h"
#include "game/presentation/attack/MonsterSoulBoardSkillPresentationService.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"
#include "game/battle/monsterskill/MonsterSoulBoardSkill.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardViewBridge.h"
#include "engine/core/World.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include "game/presentation/widgets/DamagePanel.h"
#include "game/presentation/widgets/UnitWorldBarViews.h"
#include "game/presentation/units/BattleUnitArt.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "game/presentation/widgets/InGameBattleUnitView.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/LootFx.h"

namespace Game::InGame::Battle {

namespace {

// A box on the battle plane: centre and half extents, in world units.
struct PlaneBox {
    float x = 0, y = 0, halfWidth = 0, halfHeight = 0;
    // The comparison is strict, so boxes that merely touch do not overlap: centres 1.0 apart with
    // half widths of 0.5 each are still clear of one another.
    bool Overlaps(const PlaneBox& o) const {
        return std::fabs(x - o.x) < halfWidth + o.halfWidth && std::fabs(y - o.y) < halfHeight + o.halfHeight;
    }
};

// Layout constants are in widget pixels while positions are in world units; at 100 pixels per
// unit, 50 pixels would become 0.5.
constexpr float WorldPerPixel = 1.0f / BattleUnitArt::WidgetPixelsPerUnit;

// The bar's transform position is taken as the centre of the label, and the size is fixed whatever
// the label's text.
PlaneBox LabelBox(const UnitWorldHpBarView& bar) {
    const engine::Vector3 at = bar.transform()->position();
    return {at.x, at.y, InGameBattlePresentation::HealthLabelHalfWidthPixels * WorldPerPixel,
            InGameBattlePresentation::HealthLabelHalfHeightPixels * WorldPerPixel};
}

}  // namespace

// Works in world units throughout. The width of the number is estimated from its text, so five
// characters in a 40 pixel font would have a half width of 0.31 x 40 x 5 = 62 pixels. The result
// always keeps the z of the given position.
engine::Vector3 InGameBattlePresentation::DamageTextPosition(const BattleUnitInstance* unit, engine::Vector3 position, float amount,
                                                             DamageTextDisplayKind kind) {
    const InGameBattleUnit* owner = InGameBattleUnit::FromInstance(unit);
    const auto* bar = owner ? dynamic_cast<const UnitWorldHpBarView*>(owner->Widgets.HpBar) : nullptr;
    // With no live health bar there is no label to keep clear of, so the number just rises a fixed
    // distance above the given position.
    if (!bar || !engine::IsAlive(bar)) return position + engine::Vector3{0.0f, DamageTextRiseWithoutHealthBarPixels * WorldPerPixel, 0.0f};
    const PlaneBox label = LabelBox(*bar);
    // The number's own box, from its text's length (bold digits run about 0.62 of the font size).
    const float halfWidth = 0.31f * DamageTextFontPixels * static_cast<float>(DamageTextUI::ResolveDisplayText(amount, kind).size()) * WorldPerPixel;
    const float halfHeight = 0.5f * DamageTextFontPixels * WorldPerPixel;
    // Distance between the two centres that leaves exactly the gap between the facing edges of
    // label and number.
    const float beside = label.halfWidth + DamageTextGapPixels * WorldPerPixel + halfWidth;
    // Level with the label on its side towards the field's middle (heroes stand left), else on
    // the other side, else above the status icons: the first place that is on no shown label.
    const float inward = owner->UnitSide == InGameBattleUnit::Side::Hero ? 1.0f : -1.0f;
    // For a hero label at x = -2 and a beside distance of 0.8 the two places are x = -1.2, towards
    // the middle, and x = -2.8. For a monster the signs swap.
    const PlaneBox candidates[2] = {{label.x + inward * beside, label.y, halfWidth, halfHeight},
                                    {label.x - inward * beside, label.y, halfWidth, halfHeight}};
    const auto& shown = UnitWorldHpBarView::ShownBars();
    for (const PlaneBox& place : candidates) {
        const bool free = std::none_of(shown.begin(), shown.end(), [&](const engine::Ref<UnitWorldHpBarView>& other) {
            return other && (other.get() == bar || place.Overlaps(LabelBox(*other)));
        });
        if (free) return {place.x, place.y, position.z};
    }
    // Adding the half height puts the lower edge of the number, not its centre, at the set
    // distance above the label's centre.
    return {label.x, label.y + DamageTextAboveLabelPixels * WorldPerPixel + halfHeight, position.z};
}

void InGameBattlePresentation::OnDamageText(const BattleUnitInstance* unit, engine::Vector3 position, float amount, bool isCritical,
                                            DamageTextDisplayKind kind) {
    if (_forward) _forward->OnDamageText(unit, position, amount, isCritical, kind);
    // The position is worked out only when a panel exists to show the number; the listener above
    // gets the original position.
    if (DamagePanel* panel = DamagePanel::Instance())
        panel->ShowDamage(DamageTextPosition(unit, position, amount, kind), amount, isCritical, kind);
}

// The restart flag matters for Idle alone; the other states call their play method whatever its
// value.
void InGameBattlePresentation::OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) {
    if (_forward) _forward->OnUnitAnimation(unit, state, restart);
    InGameBattleUnit* owner = InGameBattleUnit::FromInstance(unit);
    InGameBattleUnitView* view = owner ? owner->UnitView() : nullptr;
    // A unit may have no scene object or view; the listener has been told by then, and there is
    // nothing here to animate.
    if (!view) return;
    switch (state) {
        case BattleUnitAnimationState::Idle:
            if (restart) {
                // A forced idle restart must not lift a dead view out of its death pose; only
                // Spawn brings such a view back.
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
            // Runs for living and formerly dead views alike; the reset has to come first, or the
            // spawn would start on a view still marked dead.
            view->PlaySpawn();
            break;
    }
}

void InGameBattlePresentation::OnMeleeImpactVfx(const BattleUnitInstance* target) {
    if (_forward) _forward->OnMeleeImpactVfx(target);
    InGameBattleUnit* owner = InGameBattleUnit::FromInstance(target);
    if (InGameBattleUnitView* view = owner ? owner->UnitView() : nullptr) view->TryPlayMeleeImpactVfx();
}

// Passes the event on only; no sound is started from this class for it. The same holds for monster
// attack sounds, hero skill sounds and the hero death haptic.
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

void InGameBattlePresentation::OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath,
                                                    engine::Vector3 from, engine::Vector3 to) {
    if (_forward) _forward->OnProjectileLaunched(projectileId, side, templatePath, from, to);
    using AttackPresentation::InGameAttackPresentationService;
    // The side decides only which preset path is handed over beside templatePath; launch and
    // flight are the same for heroes and monsters.
    const engine::Template* tmpl = nullptr;
    const bool found =
        InGameAttackPresentationService::TryLoadProjectileTemplate(templatePath,
                                                                   side == BattleProjectileSide::Hero
                                                                       ? DRUV_Data::CommonPreset::PATH_Player_Projectile
                                                                       : DRUV_Data::CommonPreset::PATH_Monster_Projectile,
                                                                   &tmpl);
    AttackPresentation::InGameProjectileView* view = nullptr;
    // No arrival callback is passed, because the battle reports the arrival by id. After a failed
    // launch nothing is recorded, and the later arrival finds no entry and does nothing more here.
    if (!found || !InGameAttackPresentationService::TryLaunchProjectile(tmpl, from, to, &view, nullptr)) return;
    // The view flies on its own at the layout's speed; the battle's arrival completes it.
    const BattleFieldLayout& layout =
        InGameBattleLoopController::Instance() ? InGameBattleLoopController::Instance()->FieldLayout() : BattleFieldLayout::Default();
    // Set after the launch because the view is known only then. Speed, arrival distance and
    // lifetime come from the battle's own layout, so that the visible flight keeps pace with the
    // simulated one.
    view->_moveSpeed = layout.ProjectileMoveSpeed;
    view->_arrivalDistance = layout.ProjectileArrivalDistance;
    view->_maxLifetimeSeconds = layout.ProjectileMaxLifetimeSeconds;
    // A view can stop flying before its arrival is reported, so finished entries are cleared at
    // each launch to keep the list from growing.
    std::erase_if(_flights, [](const Flight& f) { return !f.View || !f.View->IsFlying(); });
    _flights.push_back(Flight{projectileId, view});
}

void InGameBattlePresentation::OnProjectileArrived(int projectileId, engine::Vector3 position) {
    if (_forward) _forward->OnProjectileArrived(projectileId, position);
    for (size_t i = 0; i < _flights.size(); ++i) {
        if (_flights[i].Id != projectileId) continue;
        // The reference is copied because erasing destroys the list's element. Removing the entry
        // before CompleteFlight means that anything run by the completion finds the list already
        // up to date.
        engine::Ref<AttackPresentation::InGameProjectileView> view = _flights[i].View;
        _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(i));
        if (view && view->IsFlying()) view->CompleteFlight();
        // Leaving right after the erase also means that the loop never goes on with shifted
        // indices. An unknown id falls through without effect.
        return;
    }
}

void InGameBattlePresentation::OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) {
    if (_forward) _forward->OnKillCoinLoot(origin, grantAmount, visualCount);
    DRUV_LootFx::LootFxManager* loot = DRUV_LootFx::LootFxManager::Instance();
    // A grant below 1 shows no coins even if visualCount is positive; visualCount itself is handed
    // on unchecked.
    if (grantAmount < 1 || !_monsterKillCoinLootTemplate || !_monsterKillCoinLootSetting || !loot) return;
    DRUV_LootFx::LootSpawnRequest request;
    request.Template = _monsterKillCoinLootTemplate;
    request.Setting = _monsterKillCoinLootSetting;
    request.WorldPosition = origin;
    request.GrantAmount = grantAmount;
    request.VisualCount = visualCount;
    loot->Spawn(request);
}

void InGameBattlePresentation::OnBattleFinished(BattleEndReason reason) {
    if (_forward) _forward->OnBattleFinished(reason);
    // No further arrivals should be needed once the battle is over, so views still in the air are
    // aborted and not left to fly on.
    ReleaseAllProjectiles();
}

// The slot index is passed to the view unchecked.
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

// The routines started here outlive this call, while the string views and the socket span belong
// to the caller. Their contents are therefore copied into a skill, a plan or a string before a
// coroutine starts.
void InGameBattlePresentation::OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* caster, std::string_view skillStringId,
                                                                   std::string_view templatePath, MonsterSoulBoardSkillPresentationKind kind,
                                                                   std::span<const int> impactSockets) {
    if (_forward) _forward->OnMonsterSoulBoardSkillPresentation(caster, skillStringId, templatePath, kind, impactSockets);
    using MonsterSkill::MonsterSoulBoardSkillPresentationService;
    // The board is shown as it stands now, before the battle's hold runs down and changes it.
    Monster::Skill::MonsterSkillRuntimeDefinition skill;
    skill.SkillStringId = std::string(skillStringId);
    skill.TemplatePath = std::string(templatePath);
    skill.Target = Catalogs::Monster::Skill::MonsterSkillTarget::Ui;
    // The resolver captures nothing, so it stays valid however long a routine keeps it.
    const MonsterSoulBoardSkillPresentationService::SocketPositionResolver resolver = [](int socket, engine::Vector3& position) {
        return SoulBoard::SoulBoardViewBridge::TryGetSocketWorldPosition(socket, position);
    };
    auto* board = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    // A missing board gives a null grid, which the two socket effect routines accept by ending at
    // once. The projectile case does not use the grid.
    const SoulBoard::SoulBoardGrid* grid = board ? board->Grid() : nullptr;
    switch (kind) {
        case MonsterSoulBoardSkillPresentationKind::OccupiedAbilitySoulSockets:
            StartCoroutine(MonsterSoulBoardSkillPresentationService::PlaySkillVfxOnOccupiedAbilitySoulSocketsRoutine(skill, grid, resolver));
            break;
        case MonsterSoulBoardSkillPresentationKind::ActiveLinkEndpointSockets:
            StartCoroutine(MonsterSoulBoardSkillPresentationService::PlaySkillVfxOnActiveLinkEndpointSocketsRoutine(skill, grid, resolver));
            break;
        case MonsterSoulBoardSkillPresentationKind::ProjectileToSockets: {
            // Without a caster there is no starting point for the projectiles, so none are
            // launched.
            if (!caster) break;
            Monster::Skill::MonsterSoulBoardSkillPlan plan;
            // Both flags must be set, and at least one socket added, or PlayPlanToSocketRoutine
            // ends before its first launch.
            plan.Succeeded = true;
            plan.UseProjectilePresentation = true;
            for (const int socket : impactSockets) plan.TryAddImpactSocket(socket);
            const InGameBattleLoopController* loop = InGameBattleLoopController::Instance();
            // The caster's position is copied now, so every projectile of the plan starts from the
            // same point even if the caster moves or goes away meanwhile. Without a loop
            // controller the delay is 0, which WaitUntilArrived replaces by 3 s.
            StartCoroutine(MonsterSoulBoardSkillPresentationService::PlayPlanToSocketRoutine(
                caster->Position, plan, resolver, loop ? loop->FallbackProjectileHitDelay() : 0.0f, std::string(skillStringId)));
            break;
        }
        case MonsterSoulBoardSkillPresentationKind::None:
            break;
    }
}

// The effect is placed by position alone; the unit matters only to the listener.
void InGameBattlePresentation::OnMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, const BattleUnitInstance* unit,
                                                 engine::Vector3 position) {
    if (_forward) _forward->OnMonsterSkillVfx(skill, unit, position);
    Hero::Skill::InGameSkillPresentationService::TryPlayMonsterSkillVfx(skill, position);
}

void InGameBattlePresentation::OnSkillVfx(std::string_view skillStringId, std::string_view templatePath, const BattleUnitInstance* unit,
                                          engine::Vector3 position) {
    if (_forward) _forward->OnSkillVfx(skillStringId, templatePath, unit, position);
    // A blank skill id suppresses the effect even when a template path is given.
    if (engine::StringUtil::IsNullOrWhiteSpace(skillStringId)) return;
    Hero::Skill::InGameSkillPresentationService::TryPlaySkillVfx(templatePath, position, 0.0f);
}

// The list is swapped out before any view is aborted, so a call back into this object during the
// loop cannot disturb the iteration. A second call, such as OnDisable after the end of the battle,
// finds an empty list and does nothing.
void InGameBattlePresentation::ReleaseAllProjectiles() {
    std::vector<Flight> flights;
    flights.swap(_flights);
    for (Flight& flight : flights) {
        if (flight.View && flight.View->IsFlying()) flight.View->AbortAndReturnToPool();
    }
}

void InGameBattlePresentation::OnDisable() { ReleaseAllProjectiles(); }

// Counts live flights, not entries: finished views may stay in the list until the next launch, so
// three entries with one already landed give 2.
int InGameBattlePresentation::FlyingProjectileCount() const {
    return static_cast<int>(std::count_if(_flights.begin(), _flights.end(), [](const Flight& f) { return f.View && f.View->IsFlying(); }));
}

}  // namespace Game::InGame::Battle
