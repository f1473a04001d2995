/*
 * Declares the record for one row of the hero table together with the schema that names its
 * columns. Fields start at zero or as empty text and keep that until a value is written.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One hero: base stats, skills, texts and templates. Columns in file order.
struct HeroData final : ITableData {
    std::string Class;
    int UnlockHeroCost = 0;
    float Health = 0.0f;
    float Attack = 0.0f;
    float AttackCooldown = 0.0f;
    float CriChance = 0.0f;
    float CriMulti = 0.0f;
    float Defense = 0.0f;
    std::string Attack_Type;
    std::string Skill_01;
    std::string Skill_02;
    std::string Skill_03;
    std::string Hero_Name;
    std::string Buff_Name;
    std::string Buff_Desc;
    std::string IconPath;
    std::string IconBuffPath;
    std::string PrefabPath;
    std::string Proj_PrefabPath;
    std::string UI_PrefabPath;
    std::string SpriteAtlas;
    std::string Sfx_Attack;

    // Lets templates get the name from the type alone, while RecordTypeName() gives the same text
    // for a row held as ITableData.
    static constexpr std::string_view TableName = "HeroData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<HeroData>& Schema();
};

}  // namespace DRUV_table::Data
