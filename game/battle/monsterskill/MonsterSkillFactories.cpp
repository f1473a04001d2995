/*
 * Builds the combat records of a monster from its table rows, in a chain: the setup reads the
 * monster row and, for the skill pattern, has the loadout filled, which in turn asks for one skill
 * definition per slot. The output is reset before anything is looked up, so a failed call leaves
 * nothing of an earlier monster or skill behind. Ids are trimmed before the lookup, and all of it
 * needs the data manager to exist. A missing row stops that record, while missing catalog entries
 * do not.
 */
#include "game/battle/monsterskill/MonsterSkillFactories.h"

#include <string>

#include "engine/core/Log.h"

#include "engine/core/StringUtil.h"
#include "game/battle/skill/HeroSkillRuntimeFactory.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/catalogs/monster/MonsterCombatMetaCatalog.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorCatalog.h"
#include "game/data/catalogs/monster/skill/MonsterSkillEffectCatalog.h"
#include "game/data/catalogs/monster/skill/MonsterSkillTargetParser.h"

namespace Game::InGame::Monster::Skill {

using engine::StringUtil;
namespace MS = Catalogs::Monster::Skill;

namespace {
// Each unknown id is reported once.
void WarnOnce(const std::string& id, const char* message) {
    // The key joins message and id, so a skill with no row and a skill with no effect rule are
    // reported apart, even for the same id.
    engine::Log::WarningOnce(std::string(message) + "\n" + id, std::string(message) + " " + id);
}
}  // namespace

bool MonsterSkillRuntimeFactory::TryCreate(std::string_view monsterSkillStringId, MonsterSkillRuntimeDefinition& definition) {
    definition = MonsterSkillRuntimeDefinition{};
    GameDataManager* data = GameDataManager::Instance();
    if (StringUtil::IsNullOrWhiteSpace(monsterSkillStringId) || !data) return false;
    const std::string id = StringUtil::Trim(monsterSkillStringId);
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterSkillData>(id);
    if (!row) {
        WarnOnce(id, "[MonsterSkillRuntimeFactory] MonsterSkillData 행이 없는 스킬은 건너뜁니다:");
        return false;
    }
    MS::MonsterSkillTarget target = MS::MonsterSkillTarget::None;
    // A target text that does not parse counts as None and the skill is still built; the reset
    // covers whatever the failed parse left in the variable.
    if (!MS::MonsterSkillTargetParser::TryParse(row->Target, target)) target = MS::MonsterSkillTarget::None;
    MS::MonsterSkillEffectDefinition effect;
    // Looked up by the row's own id. A miss is only warned about, and the definition is still
    // created and returned as a success.
    if (!MS::MonsterSkillEffectCatalog::TryGetDefinition(row->StringId, effect)) {
        WarnOnce(id, "[MonsterSkillRuntimeFactory] 효과 규칙이 없는 스킬은 대상 피해와 상태만 적용합니다:");
    }
    // StateCount is passed as the state's duration in seconds: State set with a StateCount of 3
    // gives a status of 3 s. The constructor raises negative numbers to 0, so raw row values can
    // go in as they are.
    definition = MonsterSkillRuntimeDefinition(row->StringId, target, row->Value, row->SkillCooldown, row->State, row->StateCount,
                                               Hero::Skill::HeroSkillRuntimeFactory::NormalizeResourcePathKey(row->ResourcePath),
                                               row->PrefabPath, effect);
    return true;
}

bool MonsterSkillLoadoutFactory::IsNoneSkillId(std::string_view id) {
    return StringUtil::IsNullOrWhiteSpace(id) || StringUtil::EqualsOrdinalIgnoreCase(StringUtil::Trim(id), "None");
}

void MonsterSkillLoadoutFactory::CreateFromMonsterData(const DRUV_table::Data::MonsterData* row, MonsterSkillLoadout& loadout) {
    loadout.Clear();
    if (!row || !GameDataManager::Instance() || IsNoneSkillId(row->Skill_01)) return;
    MonsterSkillRuntimeDefinition definition;
    if (MonsterSkillRuntimeFactory::TryCreate(StringUtil::Trim(row->Skill_01), definition)) loadout.SetSkill(1, definition);
    // The same record is reused for both slots, which works because TryCreate resets it first. A
    // first id that is named but has no row does not stop the second: slot 2 is then filled alone
    // and slot 1 stays undefined.
    if (!IsNoneSkillId(row->Skill_02) && MonsterSkillRuntimeFactory::TryCreate(StringUtil::Trim(row->Skill_02), definition)) {
        loadout.SetSkill(2, definition);
    }
    // Must come after both SetSkill calls, since it copies the totals that they configure.
    if (loadout.ActiveSkillSlotCount() > 0) loadout.StartAllOnCooldown();
}

bool MonsterCombatSetupFactory::IsSkillPatternType(std::string_view patternType) {
    return !StringUtil::IsNullOrWhiteSpace(patternType) && StringUtil::EqualsOrdinalIgnoreCase(StringUtil::Trim(patternType), "Skill");
}

bool MonsterCombatSetupFactory::TryCreate(std::string_view monsterStringId, MonsterCombatSetup& setup) {
    setup = MonsterCombatSetup{};
    GameDataManager* data = GameDataManager::Instance();
    if (StringUtil::IsNullOrWhiteSpace(monsterStringId) || !data) return false;
    const std::string id = StringUtil::Trim(monsterStringId);
    const auto row = data->GetDataByStringId<DRUV_table::Data::MonsterData>(id);
    if (!row) return false;
    setup.UsesSkillPattern = IsSkillPatternType(row->PatternType);
    if (setup.UsesSkillPattern) {
        // Set for the pattern itself, not for the result: it stays true even when no skill could
        // be created and the loadout is empty.
        setup.HasSkillLoadout = true;
        MonsterSkillLoadoutFactory::CreateFromMonsterData(row.get(), setup.SkillLoadout);
    } else {
        Catalogs::Monster::MonsterDefaultBehaviorCatalog::TryGetDefinition(id, setup.DefaultBehavior);
    }
    // The results of both catalog lookups are ignored, so a monster without default behaviour or
    // meta still gets a valid setup.
    Catalogs::Monster::MonsterCombatMetaCatalog::TryGetDefinition(id, setup.CombatMeta);
    return true;
}

}  // namespace Game::InGame::Monster::Skill
