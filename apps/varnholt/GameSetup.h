#pragma once

namespace varnholt {

// Registers the game's start-up hooks and templates. Called once before the first scene.
void RegisterGame();

}  // namespace varnholt
