/*
 * Supplies the one table that ties each column name of a monster skill row to the member holding
 * it.
 */
#include "game/data/MonsterSkillData.h"

namespace DRUV_table::Data {

const TableSchema<MonsterSkillData>& MonsterSkillData::Schema() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A misspelt member here fails to compile, a misspelt column text does not.
    static const TableSchema<MonsterSkillData> schema{
        {"Value", &MonsterSkillData::Value},
        {"SkillCooldown", &MonsterSkillData::SkillCooldown},
        {"Target", &MonsterSkillData::Target},
        {"State", &MonsterSkillData::State},
        {"StateCount", &MonsterSkillData::StateCount},
        {"Pattern_Name", &MonsterSkillData::Pattern_Name},
        {"Pattern_Desc", &MonsterSkillData::Pattern_Desc},
        {"IconPath", &MonsterSkillData::IconPath},
        {"PrefabPath", &MonsterSkillData::PrefabPath},
        {"Proj_PrefabPath", &MonsterSkillData::Proj_PrefabPath},
        {"SpriteAtlas", &MonsterSkillData::SpriteAtlas},
        {"ResourcePath", &MonsterSkillData::ResourcePath},
        {"Sfx_Skill", &MonsterSkillData::Sfx_Skill},
    };
    return schema;
}

}  // namespace DRUV_table::Data
