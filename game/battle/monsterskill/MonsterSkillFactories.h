#pragma once
#include <string_view>

#include "game/battle/monsterskill/MonsterSkillLoadout.h"
#include "game/data/catalogs/monster/MonsterCombatMeta.h"
#include "game/data/catalogs/monster/MonsterDefaultBehaviorDefinition.h"

namespace DRUV_table::Data {
struct MonsterData;
}

namespace Game::InGame::Monster::Skill {

// A monster skill row as the battle casts it.
class MonsterSkillRuntimeFactory {
public:
    // False (and an empty record) for a blank id, no table owner or no row.
    static bool TryCreate(std::string_view monsterSkillStringId, MonsterSkillRuntimeDefinition& definition);
};

// A monster's two skill slots from its row.
class MonsterSkillLoadoutFactory {
public:
    // Blank, or "None" after trimming in any case.
    static bool IsNoneSkillId(std::string_view id);
    // Without a first skill the second is not read; every skill starts on its full cooldown.
    static void CreateFromMonsterData(const DRUV_table::Data::MonsterData* row, MonsterSkillLoadout& loadout);
};

// What a monster fights with: its skills (skill pattern) or its default behaviour, and its meta.
class MonsterCombatSetupFactory {
public:
    struct MonsterCombatSetup {
        bool UsesSkillPattern = false;
        Catalogs::Monster::MonsterDefaultBehaviorDefinition DefaultBehavior;
        bool HasSkillLoadout = false;  // the loadout below holds the skills only with the pattern
        MonsterSkillLoadout SkillLoadout;
        Catalogs::Monster::MonsterCombatMeta CombatMeta;
    };

    // False (an all-zero setup) for a blank id, no table owner or no row.
    static bool TryCreate(std::string_view monsterStringId, MonsterCombatSetup& setup);
    // The trimmed text equals "Skill" ignoring case.
    static bool IsSkillPatternType(std::string_view patternType);
};

}  // namespace Game::InGame::Monster::Skill
