#pragma once

namespace Game::Title {

// Registers the title scene "Title" (the start-up chain and its screen) and the ban notice and
// terms consent popups.
void RegisterTitleScene();

}  // namespace Game::Title
