#pragma once

namespace Game::InGame::SoulBoard {

// What a drafted link from one socket to another would do.
enum class SoulBoardOutgoingLinkPreviewKind : int {
    None = 0,
    CanConnect = 1,
    CanRemove = 2,
    Blocked = 3,
};

}  // namespace Game::InGame::SoulBoard
