#pragma once

namespace varnholt {

// Builds the stand-in title scene (camera, event system, a canvas with title texts and a button).
void BuildPlaceholderTitleScene();
// Registers it as "Title" unless a real "Title" scene is registered already.
void RegisterPlaceholderTitleScene();

}  // namespace varnholt
