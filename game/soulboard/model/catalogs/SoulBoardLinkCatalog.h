#pragma once

namespace Game::Catalogs::SoulBoard {

// Link limits of a board socket.
class SoulBoardLinkCatalog {
public:
    static constexpr int BaseMaxOutgoingLinksPerSocket = 1;
    static constexpr int OutgoingLinksStoragePerSocket = 4;
};

}  // namespace Game::Catalogs::SoulBoard
