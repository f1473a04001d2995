#pragma once
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Game::OutGame {

class OutGameHeroEnhanceSlotView;

// The hero detail popup's column of growth milestones, one slot per soul level with a growth row.
// The first refresh after each enabling reveals the slots one by one on real time; later
// refreshes draw at once.
class OutGameHeroEnhanceSlotContainer : public engine::Component {
public:
    engine::Ref<engine::Transform> _contentRoot;
    engine::TemplateFactory _slotTemplate;  // builds one slot (an object with OutGameHeroEnhanceSlotView)
    float _revealIntervalSeconds = 0.15f;

    void RefreshSlotsForHero(const std::string& heroStringId);
    void RebuildGrowthSlots(int currentSoulLevel, bool reveal = false);
    void PlayShowForMilestoneLevel(int soulLevel);
    void EnsureSpawnedSlotCount(int count);
    void StopRevealRoutine();
    void ClearSpawned();

    const std::vector<engine::Ref<OutGameHeroEnhanceSlotView>>& Spawned() const { return _spawned; }
    bool InitialRevealDone() const { return _initialRevealDone; }
    bool IsRevealing() const { return _revealRoutine.IsRunning(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    OutGameHeroEnhanceSlotView* CreateSlot();
    engine::Routine RevealRoutine(int count);

    std::vector<engine::Ref<OutGameHeroEnhanceSlotView>> _spawned;
    engine::Coroutine _revealRoutine;
    bool _initialRevealDone = false;
};

}  // namespace Game::OutGame
