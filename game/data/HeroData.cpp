/*
 * Ties the column names of the hero table to the HeroData members that hold their values. Schema()
 * hands out one shared list, so callers can keep the reference.
 */
#include "game/data/HeroData.h"

namespace DRUV_table::Data {

const TableSchema<HeroData>& HeroData::Schema() {
    // Built on the first call; the language guarantees that this happens once even if threads
    // race. Each member pointer carries its field's type, and the inherited Id and StringId have
    // no entry here.
    static const TableSchema<HeroData> schema{
        {"Class", &HeroData::Class},
        {"UnlockHeroCost", &HeroData::UnlockHeroCost},
        {"Health", &HeroData::Health},
        {"Attack", &HeroData::Attack},
        {"AttackCooldown", &HeroData::AttackCooldown},
        {"CriChance", &HeroData::CriChance},
        {"CriMulti", &HeroData::CriMulti},
        {"Defense", &HeroData::Defense},
        {"Attack_Type", &HeroData::Attack_Type},
        {"Skill_01", &HeroData::Skill_01},
        {"Skill_02", &HeroData::Skill_02},
        {"Skill_03", &HeroData::Skill_03},
        {"Hero_Name", &HeroData::Hero_Name},
        {"Buff_Name", &HeroData::Buff_Name},
        {"Buff_Desc", &HeroData::Buff_Desc},
        {"IconPath", &HeroData::IconPath},
        {"IconBuffPath", &HeroData::IconBuffPath},
        {"PrefabPath", &HeroData::PrefabPath},
        {"Proj_PrefabPath", &HeroData::Proj_PrefabPath},
        {"UI_PrefabPath", &HeroData::UI_PrefabPath},
        {"SpriteAtlas", &HeroData::SpriteAtlas},
        {"Sfx_Attack", &HeroData::Sfx_Attack},
    };
    return schema;
}

}  // namespace DRUV_table::Data
