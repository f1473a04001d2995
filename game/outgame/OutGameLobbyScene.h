#pragma once

namespace Game::OutGame {

inline constexpr const char* LobbySceneName = "OutGame";

// Registers the lobby scene "OutGame": the lobby shell with its party, stage selector, run start,
// main tabs and side buttons, the popup manager and the top bar.
void RegisterLobbyScene();

}  // namespace Game::OutGame
