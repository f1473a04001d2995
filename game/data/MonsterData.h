/*
 * Declares the record for one row of the monster table, with a static schema accessor and the type
 * name that log names are built from.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One monster kind. Columns in file order.
struct MonsterData final : ITableData {
    std::string MonType;
    std::string Stage;
    // Icon colouring trims this word and matches it without regard to case; a word outside its
    // rarity list gives the monster no colour.
    std::string Mon_Rarity;
    float Spawn_Rate = 0.0f;
    float Health = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;
    float Defense = 0.0f;
    int KillCoin = 0;
    std::string Attack_Type;
    std::string PatternType;
    std::string Skill_01;
    std::string Skill_02;
    std::string Mon_Name;
    std::string Mon_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string Proj_PrefabPath;
    std::string SpriteAtlas;
    std::string Sfx_Attack;

    static constexpr std::string_view TableName = "MonsterData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<MonsterData>& Schema();
};

}  // namespace DRUV_table::Data
