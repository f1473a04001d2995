#pragma once

namespace Game::Core {

class ISoulBoardTopologyHost;

// The battle as lifecycle observers see it at wave start, wave end and on damage.
class IRuntimeBattleContext {
public:
    virtual ~IRuntimeBattleContext() = default;
    virtual ISoulBoardTopologyHost* SoulBoard() const = 0;
};

}  // namespace Game::Core
