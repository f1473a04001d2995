/*
 * Keeps a pool of slot objects matched to the catalog's milestone levels and binds each one to the
 * hero's current soul level. A rebuild stops any reveal in progress, adjusts the pool and then
 * either shows all slots at once or hides them for a coroutine to switch on one by one. The flag
 * for a finished reveal decides which of the two a refresh asks for, and disabling the component
 * resets it.
 */
#include "game/outgame/OutGameHeroEnhanceSlotContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/outgame/OutGameHeroEnhanceSlotView.h"
#include "game/player/GameDatabaseHelper.h"

namespace Game::OutGame {

using Game::Catalogs::Hero::HeroLevelGrowthCatalog;

// A hero that isn't owned counts as soul level 0. The done flag is set only when a reveal ends, so
// a refresh during one starts it over from the first slot.
void OutGameHeroEnhanceSlotContainer::RefreshSlotsForHero(const std::string& heroStringId) {
    if (engine::StringUtil::IsNullOrWhiteSpace(heroStringId)) return;
    const int current = Tavek_Data::GameDatabaseHelper::IsHeroUnlocked(heroStringId)
                            ? Tavek_Data::GameDatabaseHelper::GetHeroSoulLevelForList(heroStringId)
                            : 0;
    RebuildGrowthSlots(current, !_initialRevealDone);
}

void OutGameHeroEnhanceSlotContainer::RebuildGrowthSlots(int currentSoulLevel, bool reveal) {
    if (!_contentRoot || !_slotTemplate) return;
    // A running routine would go on activating slots by index while the pool is being resized and
    // rebound.
    StopRevealRoutine();
    const std::vector<int> levels = HeroLevelGrowthCatalog::MilestoneLevels();
    const int count = static_cast<int>(levels.size());
    EnsureSpawnedSlotCount(count);
    // Without an interval, or while the component is inactive, the slots are drawn at once even if
    // a reveal was asked for.
    const bool animate = reveal && _revealIntervalSeconds > 0.0f && isActiveAndEnabled();
    for (int i = 0; i < count && i < static_cast<int>(_spawned.size()); ++i) {
        OutGameHeroEnhanceSlotView* slot = _spawned[static_cast<size_t>(i)].get();
        if (!slot) continue;
        const int level = levels[static_cast<size_t>(i)];
        slot->Bind(level, HeroLevelGrowthCatalog::GetGrowthDescKey(level), HeroLevelGrowthCatalog::GetGrowthDescPercentValue(level),
                   currentSoulLevel);
        slot->gameObject()->SetActive(!animate);
    }
    for (size_t i = static_cast<size_t>(count); i < _spawned.size(); ++i)
        if (OutGameHeroEnhanceSlotView* slot = _spawned[i].get()) slot->gameObject()->SetActive(false);
    if (animate) {
        _revealRoutine = StartCoroutine(RevealRoutine(count));
        // With one slot or none the routine never waits and may finish before StartCoroutine
        // returns. The assignment would then overwrite the routine's own reset with a finished
        // handle, so it is cleared again.
        if (_revealRoutine.IsDone()) _revealRoutine = {};
    } else {
        // Drawing at once counts as the reveal, so later refreshes in the same enabling don't
        // animate.
        _initialRevealDone = true;
    }
}

// Four slots at 0.15 seconds appear at 0, 0.15, 0.30 and 0.45; there is no wait after the last.
engine::Routine OutGameHeroEnhanceSlotContainer::RevealRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(_spawned.size()))
            if (OutGameHeroEnhanceSlotView* slot = _spawned[static_cast<size_t>(i)].get()) slot->gameObject()->SetActive(true);
        if (i < count - 1 && _revealIntervalSeconds > 0.0f) co_await engine::WaitForSecondsRealtime(_revealIntervalSeconds);
    }
    _revealRoutine = {};
    _initialRevealDone = true;
}

// The slot is switched on if a reveal hasn't reached it yet, since the animation plays only on an
// active object. Levels without a slot are ignored.
void OutGameHeroEnhanceSlotContainer::PlayShowForMilestoneLevel(int soulLevel) {
    if (soulLevel <= 0) return;
    for (const auto& ref : _spawned) {
        OutGameHeroEnhanceSlotView* slot = ref.get();
        if (!slot || slot->MilestoneLevel() != soulLevel) continue;
        if (!slot->gameObject()->activeSelf()) slot->gameObject()->SetActive(true);
        slot->PlayShow();
        return;
    }
}

OutGameHeroEnhanceSlotView* OutGameHeroEnhanceSlotContainer::CreateSlot() {
    engine::Transform* parent = _contentRoot.get();
    if (!parent || !_slotTemplate) return nullptr;
    engine::GameObject* object = engine::Instantiate(_slotTemplate, parent);
    if (!object) return nullptr;
    // Stays hidden until a rebuild has bound its texts, so the template's own content isn't seen.
    object->SetActive(false);
    auto* slot = object->GetComponent<OutGameHeroEnhanceSlotView>();
    if (!slot) slot = object->AddComponent<OutGameHeroEnhanceSlotView>();
    slot->ResolveAnimator();
    return slot;
}

void OutGameHeroEnhanceSlotContainer::EnsureSpawnedSlotCount(int count) {
    const size_t wanted = count < 0 ? 0 : static_cast<size_t>(count);
    // Replaces entries whose slot was destroyed elsewhere, keeping each index tied to its
    // milestone.
    for (auto& ref : _spawned)
        if (!ref) ref = CreateSlot();
    while (_spawned.size() < wanted) {
        OutGameHeroEnhanceSlotView* slot = CreateSlot();
        // A failed creation ends the loop, which would otherwise never reach the wanted size.
        if (!slot) break;
        _spawned.emplace_back(slot);
    }
    while (_spawned.size() > wanted) {
        if (OutGameHeroEnhanceSlotView* slot = _spawned.back().get()) engine::Destroy(slot->gameObject());
        _spawned.pop_back();
    }
}

void OutGameHeroEnhanceSlotContainer::StopRevealRoutine() {
    if (_revealRoutine.IsRunning()) StopCoroutine(_revealRoutine);
    _revealRoutine = {};
}

void OutGameHeroEnhanceSlotContainer::ClearSpawned() {
    StopRevealRoutine();
    for (const auto& ref : _spawned)
        if (OutGameHeroEnhanceSlotView* slot = ref.get()) engine::Destroy(slot->gameObject());
    _spawned.clear();
    _initialRevealDone = false;
}

// A reveal cut off here leaves its remaining slots hidden until the next rebuild shows them.
void OutGameHeroEnhanceSlotContainer::OnDisable() {
    StopRevealRoutine();
    _initialRevealDone = false;
}

void OutGameHeroEnhanceSlotContainer::OnDestroy() { ClearSpawned(); }

}  // namespace Game::OutGame
