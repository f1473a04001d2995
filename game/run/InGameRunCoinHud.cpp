/*
 * Builds the run-coin part of the battle HUD in code: a counter plate, and a layer across the
 * whole HUD for the flying coins. Build registers the coin template, creates the counter with its
 * resource bar, points the loot effect at that counter, and finally gives the battle presentation
 * what it needs to spawn coins. The returned Parts refer to the components just created, so the
 * caller can reach them without searching the HUD.
 */
#include "game/run/InGameRunCoinHud.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BaseTextFont.h"
#include "game/player/ResourceType.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/uikit/LootFx.h"
#include "game/uikit/TopResourceUI.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame {

namespace Kit = DRUV_UI::UiTemplateKit;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr engine::Vector2 CounterSize{220, 72};
constexpr engine::Vector2 CounterPosition{-415, 800};  // below the wave badge
constexpr engine::Vector2 CoinIconSize{56, 56};

// Runs as the template's builder: it makes a fresh coin under the given parent, with the root rect
// and the icon at the same size.
GameObject* BuildCoinLoot(engine::Transform* parent) {
    RectTransform* rect = Kit::MakeRect("RunCoinLoot", parent, CoinIconSize);
    Kit::MakeImage("Icon", rect, DRUV_UI::UiArt::RunCoinIcon(), CoinIconSize);
    rect->gameObject()->AddComponent<engine::CanvasGroup>();
    rect->gameObject()->AddComponent<DRUV_LootFx::LootItem>();
    return rect->gameObject();
}

}  // namespace

void InGameRunCoinHud::RegisterTemplates() { engine::Resources::RegisterTemplate(CoinLootTemplatePath, BuildCoinLoot); }

// The setting is created on the first call and then shared, so every caller holds the same object.
// Only the name is set here; the other fields keep the defaults of LootSettingData.
std::shared_ptr<const DRUV_LootFx::LootSettingData> InGameRunCoinHud::KillCoinLootSetting() {
    static const std::shared_ptr<const DRUV_LootFx::LootSettingData> setting = [] {
        auto s = std::make_shared<DRUV_LootFx::LootSettingData>();
        s->name = "KillCoin";
        return s;
    }();
    return setting;
}

InGameRunCoinHud::Parts InGameRunCoinHud::Build(engine::Transform* hud, engine::Canvas* hudCanvas, engine::Camera* fieldCamera,
                                                Battle::InGameBattlePresentation* presentation) {
    // Must come before the LoadTemplate call further down, which asks for the same path.
    RegisterTemplates();
    Parts parts;

    // The counter: a plate with the run coin and its number; the icons land on it.
    RectTransform* counterRect = Kit::MakeRect("RunCoinCounter", hud, CounterSize, CounterPosition);
    Kit::MakeImage("Plate", counterRect, nullptr, CounterSize, {}, Color::FromBytes(10, 12, 24, 190));
    Kit::MakeImage("Icon", counterRect, DRUV_UI::UiArt::RunCoinIcon(), CoinIconSize, {-70, 0});
    DRUV_table::Localization::BaseTextFont* value =
        Kit::MakeLabel("Text_RunCoin", counterRect, 44, Color::FromBytes(255, 214, 102), {140, 64}, {30, 0});
    // Gives the label a number to show until the first coin update arrives.
    value->SetDisplayText("0");
    parts.valueText = value;
    auto* counter = counterRect->gameObject()->AddComponent<DRUV_LootFx::CurrencyTargetUI>();
    parts.counter = counter;
    auto* bar = counterRect->gameObject()->AddComponent<DRUV_UI::TopResourceUI>();
    DRUV_UI::ResourceSlot slot;
    slot.type = Tavek_Data::ResourceType::InGameRunCoin;
    // The slot and Parts::valueText refer to the same label, so a text set through one shows in
    // the other.
    slot.valueText = value;
    bar->resourceSlots.push_back(slot);
    parts.bar = bar;

    // The loot effect flies over everything of the HUD and takes no pointer hits.
    RectTransform* fly = Kit::MakeRect("LootFlyLayer", hud, {1080, 1920});
    // The size given above is only a starting value; stretching ties the layer to the HUD's own
    // size.
    fly->StretchToParent();
    auto* loot = fly->gameObject()->AddComponent<DRUV_LootFx::LootFxManager>();
    loot->_sceneRefs._worldCamera = fieldCamera;
    loot->_sceneRefs._uiCanvas = hudCanvas;
    loot->_sceneRefs._flyLayerRoot = fly;
    loot->_sceneRefs._defaultTarget = counter;
    parts.loot = loot;

    // The presentation may be null: the counter and the loot effect are still built, and only the
    // kill-coin handover is left out.
    if (presentation) {
        presentation->_monsterKillCoinLootTemplate = engine::Resources::LoadTemplate(CoinLootTemplatePath);
        presentation->_monsterKillCoinLootSetting = KillCoinLootSetting();
    }
    return parts;
}

}  // namespace Game::InGame
