#pragma once
#include "game/data/core/IBattleActionCommand.h"

namespace Game::Core {
class IRuntimeHeroView;
}

namespace Game::InGame::Battle {

// Switches the outgoing links of the hero's socket off for a while (the links stay stored).
class StealOutgoingLinkCommand final : public Core::IBattleActionCommand {
public:
    StealOutgoingLinkCommand(const Core::IRuntimeHeroView* targetHero, float durationSeconds)
        : _targetHero(targetHero), _durationSeconds(durationSeconds) {}
    void Execute(Core::IRuntimeBattleContext* context) override;

private:
    const Core::IRuntimeHeroView* _targetHero;
    float _durationSeconds;
};

}  // namespace Game::InGame::Battle
