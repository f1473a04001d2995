/*
 * Declares the record for one hero skill row and the accessor for its schema.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One hero skill. Columns in file order.
struct SkillData final : ITableData {
    // A yes-or-no flag, not an amount.
    bool Damage = false;
    float Add_Value = 0.0f;
    float SkillCooldown = 0.0f;
    std::string Target;
    bool State = false;
    int StateCount = 0;
    std::string Skill_Name;
    std::string Skill_Desc;
    std::string IconPath;
    // Comes before PrefabPath here but after SpriteAtlas in MonsterSkillData, so the two column
    // orders are not interchangeable.
    std::string ResourcePath;
    std::string PrefabPath;
    std::string SpriteAtlas;
    std::string Sfx_Skill;

    static constexpr std::string_view TableName = "SkillData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<SkillData>& Schema();
};

}  // namespace DRUV_table::Data
