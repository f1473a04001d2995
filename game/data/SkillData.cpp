/*
 * Gives the hero skill table its schema, the list that pairs column texts with record members.
 */
#include "game/data/SkillData.h"

namespace DRUV_table::Data {

const TableSchema<SkillData>& SkillData::Schema() {
    // Members of bool, int, float and string type share this list; each pointer carries its
    // member's type, so the type is stated only in the header.
    static const TableSchema<SkillData> schema{
        {"Damage", &SkillData::Damage},
        {"Add_Value", &SkillData::Add_Value},
        {"SkillCooldown", &SkillData::SkillCooldown},
        {"Target", &SkillData::Target},
        {"State", &SkillData::State},
        {"StateCount", &SkillData::StateCount},
        {"Skill_Name", &SkillData::Skill_Name},
        {"Skill_Desc", &SkillData::Skill_Desc},
        {"IconPath", &SkillData::IconPath},
        {"ResourcePath", &SkillData::ResourcePath},
        {"PrefabPath", &SkillData::PrefabPath},
        {"SpriteAtlas", &SkillData::SpriteAtlas},
        {"Sfx_Skill", &SkillData::Sfx_Skill},
    };
    return schema;
}

}  // namespace DRUV_table::Data
