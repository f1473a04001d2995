#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_LootFx {
class CurrencyTargetUI;
class LootFxManager;
struct LootSettingData;
}  // namespace DRUV_LootFx
namespace DRUV_UI {
class TopResourceUI;
}
namespace Game::InGame::Battle {
class InGameBattlePresentation;
}

namespace Game::InGame {

// The run's coins on the battle HUD, shown through Edit and Battle: a counter that follows the
// run-coin event, and the loot effect that flies each kill's coins from the monster to it.
class InGameRunCoinHud {
public:
    struct Parts {
        engine::Ref<DRUV_UI::TopResourceUI> bar;
        engine::Ref<DRUV_table::Localization::BaseTextFont> valueText;
        engine::Ref<DRUV_LootFx::CurrencyTargetUI> counter;
        engine::Ref<DRUV_LootFx::LootFxManager> loot;
    };

    // The template of one flying coin (an icon with its loot item and group alpha).
    static constexpr const char* CoinLootTemplatePath = "Prefabs/01_UI/LootFx/RunCoin";

    static void RegisterTemplates();
    // The style of the kill coins: icons that scatter and fly to the counter on real time.
    static std::shared_ptr<const DRUV_LootFx::LootSettingData> KillCoinLootSetting();
    // Builds the counter under the HUD's top-left badge and the loot effect over the whole HUD,
    // and hands the presentation the kill coins' template and style.
    static Parts Build(engine::Transform* hud, engine::Canvas* hudCanvas, engine::Camera* fieldCamera,
                       Battle::InGameBattlePresentation* presentation);
};

}  // namespace Game::InGame
