/*
 * Builds the skills a hero brings into battle from the data tables. A skill id leads to its table
 * row, its target and its effect rule, and the caster's stats shorten its cooldown; the result is
 * one self-contained record. The loadout factory does this for each unlocked slot of a hero and
 * stores the records. ConfigureRealtimeCooldowns then works on a filled loadout and puts its
 * skills on cooldown.
 */
#include "game/battle/skill/HeroSkillRuntimeFactory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/SkillData.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectCatalog.h"
#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"
#include "game/data/catalogs/hero/skill/HeroSkillTargetParser.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Hero::Skill {

using Catalogs::Hero::Skill::HeroSkillEffectCatalog;
using Catalogs::Hero::Skill::HeroSkillEffectKind;
using Catalogs::Hero::Skill::HeroSkillTargetParser;
using engine::StringUtil;

namespace {

// Each unknown id is reported once.
void WarnOnce(const std::string& id, const char* message) {
    // The key joins message and id, so one skill can still be reported once for a missing row and
    // once for a missing rule.
    engine::Log::WarningOnce(std::string(message) + "\n" + id, std::string(message) + " " + id);
}

}  // namespace

std::string HeroSkillRuntimeFactory::ResolveSkillStringId(const DRUV_table::Data::HeroData* heroData, int slot) {
    if (!heroData) return {};
    switch (slot) {
        case 1: return heroData->Skill_01;
        case 2: return heroData->Skill_02;
        case 3: return heroData->Skill_03;
        default: return {};
    }
}

bool HeroSkillRuntimeFactory::TryCreateFromHeroSlot(const DRUV_table::Data::HeroData* heroData, int slot, const RuntimeHero* caster,
                                                    HeroSkillRuntimeDefinition& definition) {
    // Reset before the checks, so a failed call leaves an undefined record rather than the
    // caller's old one.
    definition = HeroSkillRuntimeDefinition{};
    if (!heroData) return false;
    return TryCreate(ResolveSkillStringId(heroData, slot), slot, caster, definition);
}

float HeroSkillRuntimeFactory::ResolveEffectiveCooldownSeconds(float tableCooldownSeconds, const RuntimeHero* caster) {
    const float t = tableCooldownSeconds;
    float c = t;
    if (caster) {
        // Flat seconds come off before the percentage: a table value of 10 with 2 seconds and 25
        // percent gives 8, then 6. The other order would give 5.5.
        c = t - caster->FinalStats().SkillCooldownReductionSeconds;
        const float p = caster->FinalStats().CooldownReductionPercentPoints;
        // The factor stops at 0.05, so reductions of 95 percent or more leave a twentieth of the
        // time and cannot turn it negative.
        if (p > 0.0f) c *= std::max(0.05f, 1.0f - p / 100.0f);
    }
    // The minimum holds only for skills that have a cooldown in the table. One with a table value
    // of 0 stays at 0 even when the flat reduction pushes it below.
    if (t > 0.0f && c < MinCooldownSeconds) {
        c = MinCooldownSeconds;
    } else if (c < 0.0f) {
        c = 0.0f;
    }
    return c;
}

std::string HeroSkillRuntimeFactory::NormalizeResourcePathKey(std::string_view raw) {
    std::string key = StringUtil::Trim(raw);
    // The table may spell out the word none for a skill without a resource; callers then see an
    // empty key, whatever the letter case.
    if (StringUtil::EqualsOrdinalIgnoreCase(key, "none")) key.clear();
    return key;
}

bool HeroSkillRuntimeFactory::TryCreate(std::string_view skillStringId, int slot, const RuntimeHero* caster,
                                        HeroSkillRuntimeDefinition& definition) {
    definition = HeroSkillRuntimeDefinition{};
    if (StringUtil::IsNullOrWhiteSpace(skillStringId)) return false;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    const std::string id = StringUtil::Trim(skillStringId);
    const auto row = data->GetDataByStringId<DRUV_table::Data::SkillData>(id);
    if (!row) {
        WarnOnce(id, "[HeroSkillRuntimeFactory] SkillData 행이 없는 스킬은 건너뜁니다:");
        return false;
    }
    Catalogs::Hero::Skill::HeroSkillTarget target = Catalogs::Hero::Skill::HeroSkillTarget::None;
    // Set again on failure, so the result does not depend on what the parser left in the variable.
    if (!HeroSkillTargetParser::TryParse(row->Target, target)) target = Catalogs::Hero::Skill::HeroSkillTarget::None;
    HeroSkillEffectDefinition effect;
    // A missing rule does not reject the skill. It goes on with a default effect, while a missing
    // row above ends the attempt.
    if (!HeroSkillEffectCatalog::TryGetDefinition(row->StringId, effect)) {
        effect = HeroSkillEffectDefinition{};
        WarnOnce(id, "[HeroSkillRuntimeFactory] 효과 규칙이 없는 스킬은 대상 피해만 적용합니다:");
    }
    // This effect turns health into damage and needs someone to hit, so a row without a usable
    // target is aimed at a single enemy.
    if (effect.EffectKind == HeroSkillEffectKind::SacrificeCurrentHpForDamage && target == Catalogs::Hero::Skill::HeroSkillTarget::None) {
        target = Catalogs::Hero::Skill::HeroSkillTarget::SingleEnemy;
    }
    definition = HeroSkillRuntimeDefinition(row->StringId, slot, target, row->Damage, row->Add_Value,
                                            ResolveEffectiveCooldownSeconds(row->SkillCooldown, caster), row->State, row->StateCount,
                                            NormalizeResourcePathKey(row->ResourcePath), row->PrefabPath, effect);
    return true;
}

float HeroSkillRuntimeFactory::CalculateTableBaseDamage(const RuntimeHero* caster, const HeroSkillRuntimeDefinition& skill) {
    if (!caster || !skill.IsDefined() || !skill.DealsDamage()) return 0.0f;
    // Attack 50 with an add value of 20 gives 70; a negative sum counts as 0. The add value plays
    // no part for a skill that deals no damage, which has already left with 0.
    return std::max(0.0f, caster->FinalStats().Attack + skill.AddValue());
}

void HeroSkillLoadoutFactory::CreateForHero(const RuntimeHero* hero, HeroSkillLoadout& loadout) {
    // Cleared before the checks, so a hero without an id or a table row ends with an empty loadout
    // and not the previous hero's skills.
    loadout.Clear();
    if (!hero || !hero->HasId()) return;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const auto row = data->GetDataByStringId<DRUV_table::Data::HeroData>(hero->HeroStringId());
    if (!row) return;
    for (int slot = 1; slot <= HeroSkillCooldownTracker::SkillSlotCount; ++slot) {
        // A locked slot is skipped but keeps its number, so slot 3 can be filled while slot 2
        // stays empty.
        if (!Catalogs::Hero::HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(slot, true, hero->SoulLevel())) continue;
        HeroSkillRuntimeDefinition definition;
        if (HeroSkillRuntimeFactory::TryCreateFromHeroSlot(row.get(), slot, hero, definition)) loadout.SetSkill(slot, definition);
    }
}

HeroSkillLoadout HeroSkillLoadoutFactory::CreateForHero(const RuntimeHero* hero) {
    HeroSkillLoadout loadout;
    CreateForHero(hero, loadout);
    return loadout;
}

void HeroSkillLoadoutFactory::ConfigureRealtimeCooldowns(HeroSkillLoadout& loadout) {
    for (int slot = 1; slot <= HeroSkillCooldownTracker::SkillSlotCount; ++slot) {
        const HeroSkillRuntimeDefinition& skill = loadout.SkillAt(slot);
        // Sets the full length again from the stored record, in case the tracker was configured
        // differently since.
        if (skill.IsDefined()) loadout.CooldownTracker().ConfigureSlot(slot, skill.EffectiveCooldownSeconds());
    }
    // Must follow the loop, because starting copies each slot's total into its remaining time.
    // Empty slots of a cleared loadout have a total of 0 and so count as ready.
    loadout.StartAllOnCooldown();
}

}  // namespace Game::InGame::Hero::Skill
