#pragma once
#include "game/data/core/SoulBoardModifierBase.h"

namespace Game::InGame::Items::Rules {

// The chain extender item: one more socket per chain.
class ChainExtenderBoardModifier final : public Core::SoulBoardModifierBase {
public:
    int ModifyMaxChainLength(int baseLength) override;
};

}  // namespace Game::InGame::Items::Rules
