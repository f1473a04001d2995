/*
 * Ties the column names of the monster table to the MonsterData members that hold their values, in
 * one schema shared by all callers.
 */
#include "game/data/MonsterData.h"

namespace DRUV_table::Data {

const TableSchema<MonsterData>& MonsterData::Schema() {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held. The names are plain strings: renaming a member does not rename its column, and a new
    // member needs its own row here to be part of the schema.
    static const TableSchema<MonsterData> schema{
        {"MonType", &MonsterData::MonType},
        {"Stage", &MonsterData::Stage},
        {"Mon_Rarity", &MonsterData::Mon_Rarity},
        {"Spawn_Rate", &MonsterData::Spawn_Rate},
        {"Health", &MonsterData::Health},
        {"Attack", &MonsterData::Attack},
        {"AttackCooldown", &MonsterData::AttackCooldown},
        {"Defense", &MonsterData::Defense},
        {"KillCoin", &MonsterData::KillCoin},
        {"Attack_Type", &MonsterData::Attack_Type},
        {"PatternType", &MonsterData::PatternType},
        {"Skill_01", &MonsterData::Skill_01},
        {"Skill_02", &MonsterData::Skill_02},
        {"Mon_Name", &MonsterData::Mon_Name},
        {"Mon_Desc", &MonsterData::Mon_Desc},
        {"IconPath", &MonsterData::IconPath},
        {"PrefabPath", &MonsterData::PrefabPath},
        {"Proj_PrefabPath", &MonsterData::Proj_PrefabPath},
        {"SpriteAtlas", &MonsterData::SpriteAtlas},
        {"Sfx_Attack", &MonsterData::Sfx_Attack},
    };
    return schema;
}

}  // namespace DRUV_table::Data
