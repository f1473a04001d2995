/*
 * Reports a click on an inventory chip to the edit host, passing the chip's soul id.
 */
#include "game/soulboard/SoulBoardInventorySoulChip.h"

#include "engine/ui/Button.h"
#include "game/soulboard/SoulBoardEditInteractionHost.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventorySoulChip::Start() {
    engine::Button* button = _button.get();
    if (!button || !_editHost) return;
    _clickToken = button->onClick.Add(this, [this] {
        if (SoulBoardEditInteractionHost* host = _editHost.get()) host->NotifyInventorySoulSelected(_soulStringId, -1);
    });
    // Remembered so that OnDestroy removes the listener from the button it was added to, even if
    // _button has been reassigned.
    _boundButton = button;
}

void SoulBoardInventorySoulChip::OnDestroy() {
    if (engine::Button* button = _boundButton.get()) button->onClick.Remove(_clickToken);
    _boundButton.reset();
}

}  // namespace Game::InGame::SoulBoard
