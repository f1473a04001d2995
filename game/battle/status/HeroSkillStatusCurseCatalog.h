#pragma once
#include <string_view>

#include "game/data/catalogs/hero/skill/HeroSkillEffectKind.h"

namespace Game::InGame::Hero::Skill {

// The three curse kinds are one status per unit: one id, one icon, stacks that add up.
class HeroSkillStatusCurseCatalog {
public:
    static constexpr std::string_view UnifiedStatusSkillId = "Curse.Debuff";
    static constexpr std::string_view UnifiedResourcePathKey = "D_Curse";
    static constexpr int DefaultExecuteStackThreshold = 5;

    static constexpr bool IsCurseKind(Catalogs::Hero::Skill::HeroSkillEffectKind kind) {
        using K = Catalogs::Hero::Skill::HeroSkillEffectKind;
        return kind == K::CurseOnHit || kind == K::CurseExecuteThreshold || kind == K::CurseSpreadAll;
    }
};

}  // namespace Game::InGame::Hero::Skill
