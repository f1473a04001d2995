#pragma once
#include "game/data/core/ISoulSocketView.h"

namespace Game::InGame::SoulBoard {

// A socket handle; the grid creates one per index and hands the same one out for the run.
class SoulSocket final : public Core::ISoulSocketView {
public:
    explicit SoulSocket(int socketIndex) : _socketIndex(socketIndex) {}
    int SocketIndex() const override { return _socketIndex; }

private:
    int _socketIndex;
};

}  // namespace Game::InGame::SoulBoard
