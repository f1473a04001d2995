#pragma once

namespace DRUV_UI {

// Registers the UI kit's own templates ("Toast_Popup", "LoadingPopup", the wired sound managers) under their resource paths.
// Called once at start-up.
void RegisterUiKitTemplates();

}  // namespace DRUV_UI
