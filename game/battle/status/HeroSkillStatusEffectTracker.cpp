/*
 * Holds the timed statuses of a battle and runs their clocks down. A new status passes through
 * ApplyRawStatusSeconds, which trims its id, gives curse kinds one shared id and hands it to
 * Upsert, which refreshes the matching entry or appends a new one. TickDelta shortens and removes
 * entries, while the read methods filter by unit and by IsDefined without changing the list. List
 * order matters, because it decides which status comes first and which ones fit a short buffer.
 */
#include "game/battle/status/HeroSkillStatusEffectTracker.h"

#include <algorithm>
#include <string>

#include "engine/core/StringUtil.h"
#include "game/battle/status/HeroSkillStatusCurseCatalog.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::InGame::Hero::Skill {

void HeroSkillStatusEffectTracker::ApplyRawStatusSeconds(HeroSkillStatusUnitKey key, std::string_view skillStringId,
                                                         HeroSkillEffectKind effectKind, float durationSeconds, int stackCount,
                                                         std::string_view resourcePathKey) {
    // Rejected before anything is stored, so a duration of 0 does not clear or shorten a status
    // that is already there.
    if (durationSeconds <= 0.0f || Catalogs::CatalogText::IsBlank(skillStringId)) return;
    // The id is trimmed because Upsert and RemoveBySkillStringId compare ids exactly.
    HeroSkillStatusInstance instance(engine::StringUtil::Trim(skillStringId), std::string(resourcePathKey), durationSeconds,
                                     durationSeconds, effectKind, std::max(stackCount, 1));
    const bool curse = IsCurseKind(effectKind);
    // Must come before Upsert: the shared id is what lets different curse kinds meet in one entry
    // and add up their stacks.
    if (curse) instance = NormalizeCurseInstance(std::move(instance));
    Upsert(key, instance, curse);
}

void HeroSkillStatusEffectTracker::Upsert(HeroSkillStatusUnitKey key, const HeroSkillStatusInstance& instance, bool accumulateStacks) {
    for (Entry& entry : _entries) {
        if (!(entry.UnitKey == key) || entry.Instance.SkillStringId != instance.SkillStringId) continue;
        if (accumulateStacks) {
            const HeroSkillStatusInstance& old = entry.Instance;
            // The longer clock wins: 2 stacks with 3 s left plus 1 new stack of 5 s give 3 stacks
            // and 5 s.
            const float remaining = std::max(old.RemainingSeconds, instance.RemainingSeconds);
            const float total = std::max(old.TotalSeconds, instance.TotalSeconds);
            entry.Instance = HeroSkillStatusInstance(instance.SkillStringId, instance.ResourcePathKey, remaining, total,
                                                     instance.EffectKind, old.StackCount + instance.StackCount);
        } else {
            // A status that does not accumulate is replaced outright, so a shorter one applied
            // later does cut the time left.
            entry.Instance = instance;
        }
        return;
    }
    _entries.push_back({key, instance});
}

// EffectKind is left alone, so the entry still tells which curse kind was applied last.
HeroSkillStatusInstance HeroSkillStatusEffectTracker::NormalizeCurseInstance(HeroSkillStatusInstance instance) {
    if (!IsCurseKind(instance.EffectKind)) return instance;
    instance.SkillStringId = HeroSkillStatusCurseCatalog::UnifiedStatusSkillId;
    if (Catalogs::CatalogText::IsBlank(instance.ResourcePathKey)) instance.ResourcePathKey = HeroSkillStatusCurseCatalog::UnifiedResourcePathKey;
    return instance;
}

// A curse with IntValue 3 starts with 3 stacks, one with IntValue 0 starts with 1.
int HeroSkillStatusEffectTracker::ResolveInitialStackCount(const Catalogs::Hero::Skill::HeroSkillEffectDefinition& effect) {
    return IsCurseKind(effect.EffectKind) ? std::max(effect.IntValue, 1) : 1;
}

bool HeroSkillStatusEffectTracker::ShouldAccumulateStacks(HeroSkillEffectKind kind) { return IsCurseKind(kind); }

bool HeroSkillStatusEffectTracker::IsCurseKind(HeroSkillEffectKind kind) { return HeroSkillStatusCurseCatalog::IsCurseKind(kind); }

void HeroSkillStatusEffectTracker::TickDelta(float deltaTime, TickScaleFn resolveTickScale, const void* context) {
    if (deltaTime <= 0.0f) return;
    // Goes backwards so that an erase moves only entries that were already ticked; a forward loop
    // would skip the one after each removal.
    for (size_t i = _entries.size(); i-- > 0;) {
        Entry& entry = _entries[i];
        float scale = resolveTickScale ? resolveTickScale(context, entry.UnitKey) : 1.0f;
        // The negated test also catches NaN, so a scale can slow a clock but never stop or reverse
        // it.
        if (!(scale > 0.0f)) scale = 1.0f;
        const float remaining = entry.Instance.RemainingSeconds - deltaTime * scale;
        if (remaining <= MinActiveSeconds) {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            entry.Instance.RemainingSeconds = remaining;
        }
    }
}

int HeroSkillStatusEffectTracker::CopyActiveStatuses(HeroSkillStatusUnitKey key, std::span<HeroSkillStatusInstance> buffer) const {
    if (buffer.empty()) return 0;
    int count = 0;
    for (const Entry& entry : _entries) {
        if (!(entry.UnitKey == key) || !entry.Instance.IsDefined()) continue;
        // Slots past the returned count keep their old content, so the caller must read only that
        // many.
        buffer[static_cast<size_t>(count++)] = entry.Instance;
        if (static_cast<size_t>(count) >= buffer.size()) break;
    }
    return count;
}

bool HeroSkillStatusEffectTracker::TryGetFirstActive(HeroSkillStatusUnitKey key, HeroSkillStatusInstance& instance) const {
    for (const Entry& entry : _entries) {
        if (entry.UnitKey == key && entry.Instance.IsDefined()) {
            instance = entry.Instance;
            return true;
        }
    }
    // Resets the output so that a failed search leaves no stale status in it.
    instance = HeroSkillStatusInstance();
    return false;
}

int HeroSkillStatusEffectTracker::CountActive(HeroSkillStatusUnitKey key) const {
    int count = 0;
    for (const Entry& entry : _entries) count += (entry.UnitKey == key && entry.Instance.IsDefined()) ? 1 : 0;
    return count;
}

void HeroSkillStatusEffectTracker::ClearUnit(HeroSkillStatusUnitKey key) {
    if (!key.NamesUnit()) return;
    std::erase_if(_entries, [key](const Entry& e) { return e.UnitKey == key; });
}

void HeroSkillStatusEffectTracker::RemoveBySkillStringId(HeroSkillStatusUnitKey key, std::string_view skillStringId) {
    if (Catalogs::CatalogText::IsBlank(skillStringId)) return;
    const std::string id = engine::StringUtil::Trim(skillStringId);
    // A curse added through ApplyRawStatusSeconds is stored under the shared curse id, so it is
    // found by that id and not by the skill's own.
    std::erase_if(_entries, [&](const Entry& e) { return e.UnitKey == key && e.Instance.SkillStringId == id; });
}

}  // namespace Game::InGame::Hero::Skill
