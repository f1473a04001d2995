/*
 * Reports a tap on the chip's button to the edit host.
 */
#include "game/soulboard/view/SoulBoardInventorySoulChip.h"

#include "game/uikit/UIButton.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventorySoulChip::Start() {
    DRUV_UI::UIButton* button = _button.get();
    if (!button || !_editHost) return;
    // The id is read at tap time, so a later change of _soulStringId needs no new subscription.
    _clickToken = button->onClick.Add(this, [this] {
        if (SoulBoardEditInteractionHost* host = _editHost.get()) host->NotifyInventorySoulSelected(_soulStringId, -1);
    });
    _boundButton = button;
}

void SoulBoardInventorySoulChip::OnDestroy() {
    // Removes the handler from the button it was added to, even if _button has been rewired since.
    if (DRUV_UI::UIButton* button = _boundButton.get()) button->onClick.Remove(_clickToken);
    _boundButton.reset();
}

}  // namespace Game::InGame::SoulBoard
