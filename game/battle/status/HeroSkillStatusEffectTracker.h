#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "game/battle/status/HeroSkillStatusInstance.h"
#include "game/battle/status/HeroSkillStatusUnitKey.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectDefinition.h"

namespace Game::InGame::Hero::Skill {

// Every timed status of one battle: a flat list in insertion order, at most one entry per
// (unit, status id); a refreshed entry keeps its place. Hero skills (ApplyFromSkillDefinition),
// ability souls and monster skills add statuses through ApplyRawStatusSeconds.
class HeroSkillStatusEffectTracker {
public:
    static constexpr int InitialCapacity = 16;
    static constexpr float MinActiveSeconds = HeroSkillStatusInstance::MinActiveSeconds;

    struct Entry {
        HeroSkillStatusUnitKey UnitKey;
        HeroSkillStatusInstance Instance;
    };

    // Gives the duration tick scale of a unit (a plain function and its context, so the tick
    // allocates nothing).
    using TickScaleFn = float (*)(const void* context, HeroSkillStatusUnitKey key);

    HeroSkillStatusEffectTracker() { _entries.reserve(InitialCapacity); }

    void ApplyRawStatusSeconds(HeroSkillStatusUnitKey key, std::string_view skillStringId, HeroSkillEffectKind effectKind,
                               float durationSeconds, int stackCount, std::string_view resourcePathKey);
    void Upsert(HeroSkillStatusUnitKey key, const HeroSkillStatusInstance& instance, bool accumulateStacks);
    static HeroSkillStatusInstance NormalizeCurseInstance(HeroSkillStatusInstance instance);
    // IntValue (at least 1) for a curse kind, else 1.
    static int ResolveInitialStackCount(const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect);
    static bool ShouldAccumulateStacks(HeroSkillEffectKind kind);
    static bool IsCurseKind(HeroSkillEffectKind kind);

    // Runs every clock down by delta x the unit's scale (1 without a function or for a scale of
    // 0 or less); entries at or below 0.001 s are removed.
    void TickDelta(float deltaTime, TickScaleFn resolveTickScale = nullptr, const void* context = nullptr);

    // The unit's active statuses in list order, up to the buffer's length.
    int CopyActiveStatuses(HeroSkillStatusUnitKey key, std::span<HeroSkillStatusInstance> buffer) const;
    bool TryGetFirstActive(HeroSkillStatusUnitKey key, HeroSkillStatusInstance& instance) const;
    int CountActive(HeroSkillStatusUnitKey key) const;
    void ClearUnit(HeroSkillStatusUnitKey key);
    void RemoveBySkillStringId(HeroSkillStatusUnitKey key, std::string_view skillStringId);
    void Clear() { _entries.clear(); }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace Game::InGame::Hero::Skill
