#pragma once

namespace Game::InGame::Hero::Skill {

// A table's state count read as whole seconds.
class HeroSkillStatusDurationRules {
public:
    static constexpr float ToDurationSeconds(int stateCount) { return stateCount <= 0 ? 0.0f : static_cast<float>(stateCount); }
};

}  // namespace Game::InGame::Hero::Skill
