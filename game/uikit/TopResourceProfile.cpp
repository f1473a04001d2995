/*
 * Writes the player's level and the share of experience gained towards the next one whenever
 * UpdateProfile is called; it subscribes to nothing itself.
 */
#include "game/uikit/TopResourceProfile.h"

#include <string>

#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/player/GameDatabaseHelper.h"

namespace DRUV_UI {

using Tavek_Data::GameDatabaseHelper;

void TopResourceProfile::UpdateProfile() {
    if (auto* level = _levelText.get()) level->SetDisplayText(std::to_string(GameDatabaseHelper::GetUserLevel()));
    if (engine::Slider* slider = _expSlider.get()) {
        const int32_t required = GameDatabaseHelper::GetRequiredExpForNextLevel();
        // The casts avoid integer division: 50 of 200 gives 0.25, not 0. A requirement of zero or
        // less shows an empty bar.
        const float ratio = required <= 0 ? 0.0f
                                          : static_cast<float>(GameDatabaseHelper::GetCurrentExp()) /
                                                static_cast<float>(required);
        slider->SetValue(ratio);
    }
}

}  // namespace DRUV_UI
