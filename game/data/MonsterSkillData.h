/*
 * Declares the record for one monster skill row, whose schema pairs column names with these
 * members.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/ITableData.h"
#include "game/data/TableSchema.h"

namespace DRUV_table::Data {

// One monster skill. Columns in file order.
struct MonsterSkillData final : ITableData {
    float Value = 0.0f;
    float SkillCooldown = 0.0f;
    std::string Target;
    // A flag, separate from the whole number in StateCount; each is a column of its own and
    // neither is derived from the other here.
    bool State = false;
    int StateCount = 0;
    std::string Pattern_Name;
    std::string Pattern_Desc;
    std::string IconPath;
    std::string PrefabPath;
    std::string Proj_PrefabPath;
    std::string SpriteAtlas;
    std::string ResourcePath;
    std::string Sfx_Skill;

    static constexpr std::string_view TableName = "MonsterSkillData";
    std::string_view RecordTypeName() const override { return TableName; }
    static const TableSchema<MonsterSkillData>& Schema();
};

}  // namespace DRUV_table::Data
