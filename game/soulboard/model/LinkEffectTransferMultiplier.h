#pragma once
#include "game/soulboard/model/BuffPropagationCalculator.h"

namespace Game::InGame::SoulBoard {

class SoulBoardGrid;
class LinkTopologyResult;

// The full transfer multiplier of one source reaching a target over the board's links.
class LinkEffectTransferMultiplier {
public:
    static float GetStatBuffMultiplier(int linkStepIndex, int relaySocketIndexTowardTarget, int sourceSocketIndex,
                                       const SoulBoardGrid* grid, const LinkTopologyResult* topology,
                                       const BuffPropagationCalculator::ModifierList* modifiers);
    // The socket holds the amplifying soul "Soul_15".
    static bool IsAmplifySoulSocket(const SoulBoardGrid* grid, int socketIndex);
};

}  // namespace Game::InGame::SoulBoard
