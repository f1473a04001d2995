/*
 * Assembles the whole battle run scene in code: field, soul board, HUD, flow hosts and camera, all
 * under the root that the board builder returns. BuildRun creates the objects and wires their
 * references by hand, then starts the session and refreshes the party's combat stats. LoadRunScene
 * reaches the same BuildRun through the scene manager, passing the bootstrap over a relay and the
 * finished Parts back through one static object. Field, HUD and tooltips agree on positions
 * because they share the conversion in CanvasPointOf.
 */
#include "game/run/InGameBattleScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/field/BattleFieldLayout.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/session/InGameBattleSessionHost.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayBuilder.h"
#include "game/presentation/tooltip/FieldUnitTooltipOverlayPresenter.h"
#include "game/data/BaseTextFont.h"
#include "game/data/catalogs/ingame/InGameStageBoardLayoutCatalog.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/soulboard/view/InGameEquippedItemBarView.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/data/core/InRunState.h"
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"
#include "game/presentation/field/InGameBattlePresentation.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"
#include "game/presentation/hud/InGameBattleUIManager.h"
#include "game/presentation/units/BattleUnitArt.h"
#include "game/presentation/units/BattleUnitTemplates.h"
#include "game/presentation/widgets/DamagePanel.h"
#include "game/run/InGameAugmentFlowHost.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/InGameStageBackgroundTemplates.h"
#include "game/run/InGame_CommonUIManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/uikit/ObjectPoolManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Kit = DRUV_UI::UiTemplateKit;

namespace {

// CanvasPointOf multiplies by this ratio and the field's world edges in BuildRun are found by
// dividing by it, so both must keep using the same value.
constexpr float PixelsPerUnit = InGameBattleScreenBuilder::FieldPixelsPerUnit;
// The board screen sits below the field, scaled to fit.
constexpr float BoardScale = 0.72f;
// Measured from the canvas centre, where y runs from -960 at the bottom to 960 at the top.
constexpr float BoardCentreY = -180.0f;
constexpr float FieldBottomY = 230.0f;  // canvas y where the field ends and the board begins

// Canvas point (1080 x 1920 layout, origin at the centre) of a world point on the battle plane.
Vector2 CanvasPointOf(Vector3 world) {
    // The camera's own position maps to the canvas centre (0, 0), and a point 960 / PixelsPerUnit
    // above it maps to y = 960, the top edge. The z value is ignored.
    return {(world.x - InGameBattleScreenBuilder::CameraX) * PixelsPerUnit, (world.y - InGameBattleScreenBuilder::CameraY) * PixelsPerUnit};
}

// The cast is unchecked: pass only objects whose transform is a RectTransform, such as those made
// by RectTransform::CreateObject or the template kit.
RectTransform* AsRect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The settings button's gear: a toothed ring around a hole, the same in every language.
std::shared_ptr<engine::Sprite> GearSprite() {
    // The texture is drawn pixel by pixel on the first call only; later calls share the same
    // sprite.
    static std::shared_ptr<engine::Sprite> sprite;
    if (sprite) return sprite;
    constexpr int N = 96;
    auto texture = engine::Texture::Create(N, N, Color::Clear(), "SettingGear");
    const Color body = Color::Rgb(236, 228, 206), rim = Color::Rgb(120, 110, 96);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Distances are taken from pixel centres to the middle of the texture at 48, so the
            // gear is symmetric: x = 47 gives -0.5 and x = 48 gives 0.5.
            const float dx = static_cast<float>(x) + 0.5f - N / 2.0f, dy = static_cast<float>(y) + 0.5f - N / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // Eight teeth: the outer radius steps out where the cosine of 8 x angle is high.
            const float outer = std::cos(8.0f * angle) > 0.25f ? 44.0f : 34.0f;
            // Pixels outside the teeth or inside the hole of radius 13 keep the clear colour the
            // texture was created with.
            if (r > outer || r < 13.0f) continue;
            // The rim is 3 pixels wide on both borders: on a tooth it starts beyond radius 41,
            // between teeth beyond 31, and around the hole it ends at 16.
            const bool edge = r > outer - 3.0f || r < 16.0f;
            texture->SetPixel(x, y, edge ? rim : body);
        }
    texture->MarkChanged();
    sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(N), static_cast<float>(N)}, {0.5f, 0.5f}, 100.0f);
    return sprite;
}

// Moves the board screen below the field: the board panel scaled down, its backgrounds only
// behind the board.
void FitBoardBelowField(engine::Canvas* boardCanvas) {
    Transform* c = boardCanvas->transform();
    if (Transform* background = c->Find("Background")) {
        RectTransform* r = AsRect(background->gameObject());
        // Turns the field's lower edge into a fraction of the canvas height: (230 + 960) / 1920 is
        // about 0.62. With both offsets zero the background fills exactly the part below that
        // line.
        r->SetAnchors({0, 0}, {1, (FieldBottomY + 960.0f) / 1920.0f});
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
    }
    if (Transform* backdrop = c->Find("BoardBackdrop")) {
        RectTransform* r = AsRect(backdrop->gameObject());
        // The height follows the board's scale plus a 20 unit margin: 1160 * 0.72 + 20 = 855.2.
        // Centred at -180 it reaches from about -607.6 to 247.6.
        r->SetSizeDelta({1080, 1160 * BoardScale + 20});
        r->SetAnchoredPosition({0, BoardCentreY});
    }
    // The frame and the panel get the same scale and position, since a change to only one of them
    // would pull the frame off the board. A name that is not found is skipped.
    for (const char* name : {"BoardFrame", "SoulBoardPanel"}) {
        if (Transform* t = c->Find(name)) {
            RectTransform* r = AsRect(t->gameObject());
            r->SetLocalScale({BoardScale, BoardScale, 1});
            r->SetAnchoredPosition({0, BoardCentreY});
        }
    }
}

engine::Text* TextOf(DRUV_table::Localization::BaseTextFont* label) { return label->gameObject()->GetComponent<engine::Text>(); }

// Builds one damage number from scratch under the given parent. DamagePanel receives this function
// as its template, so the returned root must carry the DamageTextUI with its text already set.
GameObject* BuildDamageText(Transform* parent) {
    RectTransform* root = Kit::MakeRect("DamageText", parent, {260, 80});
    GameObject* textObject = RectTransform::CreateObject("Text", root);
    auto* rect = AsRect(textObject);
    rect->SetSizeDelta({260, 80});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(static_cast<int>(Battle::InGameBattlePresentation::DamageTextFontPixels));
    text->SetFontStyle(engine::FontStyle::Bold);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Numbers pop up over the field and must not catch presses meant for what lies beneath them.
    text->raycastTarget = false;
    auto* ui = root->gameObject()->AddComponent<Battle::DamageTextUI>();
    ui->text = text;
    // The presentation places each number beside the struck unit's health label.
    ui->addPosition = {0.0f, 0.0f, 0.0f};
    return root->gameObject();
}

// A panel whose "Show" and "Hide" states fade it in and out.
engine::AnimationPlayer* AddShowHide(GameObject* go, engine::Component* owner) {
    // The animation only fires events; the handler below changes the group. The event's integer is
    // the whole message: 1 makes the panel visible and lets it block presses, 0 does the opposite.
    // "Idle" has no event and so leaves the group as it is.
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto controller = std::make_shared<engine::AnimationController>();
    controller->AddState("Idle", 0.2f);
    // The event sits at time 0, so the alpha switches in one step when the state begins; the 0.2
    // is the length of the state.
    controller->AddState("Show", 0.2f).AddEvent(0.0f, "ApplyLook", 1);
    controller->AddState("Hide", 0.2f).AddEvent(0.0f, "ApplyLook", 0);
    auto* player = go->AddComponent<engine::AnimationPlayer>();
    player->SetController(controller);
    // The panel's states advance independently of the time scale, so changing the game's speed
    // does not stretch them.
    player->SetUnscaledTime(true);
    // The handler holds a Ref instead of the raw pointer and checks it on each event, so an event
    // arriving after the group is gone does nothing.
    engine::Ref<engine::CanvasGroup> ref(group);
    player->AddEventHandler("ApplyLook", owner, [ref](const engine::AnimationEvent& e) {
        if (engine::CanvasGroup* g = ref.get()) {
            g->alpha = e.intParameter == 1 ? 1.0f : 0.0f;
            g->blocksRaycasts = e.intParameter == 1;
        }
    });
    return player;
}

}  // namespace

// Runs at the start of every BuildRun, ahead of any object creation, because the builders that
// follow rely on these registrations. Repeated runs in one process therefore register again.
void InGameBattleScreenBuilder::RegisterTemplates() {
    SoulBoard::SoulBoardEditScreenBuilder::RegisterTemplates();
    Battle::BattleUnitTemplates::RegisterAll();
    InGameStageBackgroundTemplates::RegisterAll();
    Battle::FieldUnitTooltipOverlayPresenter::RegisterAsFieldTooltipFactory();
}

InGameBattleScreenBuilder::Parts InGameBattleScreenBuilder::BuildRun(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap) {
    RegisterTemplates();
    Parts parts;
    // The stage's board layout has to be written into the bootstrap before the next line builds
    // the board from it. A null bootstrap skips this step but still builds a scene.
    if (bootstrap) Catalogs::InGame::InGameStageBoardLayoutCatalog::ApplyToBootstrap(bootstrap.get());
    parts.board = SoulBoard::SoulBoardEditScreenBuilder::BuildEditPhase(bootstrap);
    // The board's root becomes the root of the entire run. Its runtime and phase controller are
    // the shared instances handed to the hosts and views below, so board, battle and flow all
    // follow one phase.
    GameObject* root = parts.board.root.get();
    SoulBoard::SoulBoardRuntime* board = parts.board.runtime.get();
    InGamePhaseController* phase = parts.board.phaseController.get();
    {
        // The scope covers the creation and wiring of the components, and it closes before
        // StartSession is called further down.
        engine::World::BuildScope scope;

        // The run root: owns the run state and the map; the flow hosts carry the run from the
        // wave's end through the augment choice and the map to the next wave.
        auto* runRoot = root->AddComponent<InGameManager>();
        runRoot->SetSoulBoardRuntime(board);
        runRoot->SetPhaseController(phase);
        parts.runRoot = runRoot;
        auto* augment = root->AddComponent<InGameAugmentFlowHost>();
        // The host subscribes to this controller in OnEnable, so the reference has to be in place
        // by then; without it, phase changes would never open the augment choice.
        augment->_phaseController = phase;
        augment->_soulBoardRuntime = board;
        parts.augmentFlow = augment;
        auto* exploration = root->AddComponent<InGameExplorationFlowHost>();
        exploration->_phaseController = phase;
        parts.explorationFlow = exploration;

        // Camera of the field.
        GameObject* cameraObject = GameObject::Create("Main Camera", root->transform());
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({CameraX, CameraY, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = CameraOrthographicSize;
        camera->backgroundColor = Color::Rgb(14, 17, 30);
        parts.camera = camera;
        auto* cameraManager = cameraObject->AddComponent<InGameCameraManager>();
        cameraManager->SetMainCamera(camera);
        // Both the camera and its manager start from the same constant, so the manager's base size
        // matches what the camera shows at first.
        cameraManager->baseCameraSize = CameraOrthographicSize;
        parts.cameraManager = cameraManager;

        // The field takes the upper part of the canvas, y 230 to 960. Here those two edges are
        // turned back into world heights, the reverse of CanvasPointOf.
        const float fieldTopWorld = CameraY + 960.0f / PixelsPerUnit;
        const float fieldBottomWorld = CameraY + FieldBottomY / PixelsPerUnit;

        GameObject* poolObject = GameObject::Create("ObjectPoolManager", root->transform());
        parts.pool = poolObject->AddComponent<DRUV_Field::ObjectPoolManager>();

        GameObject* battleObject = GameObject::Create("InGameBattle", root->transform());
        auto* loop = battleObject->AddComponent<Battle::InGameBattleLoopController>();
        parts.loop = loop;
        auto* presentation = battleObject->AddComponent<Battle::InGameBattlePresentation>();
        // The loop reports to the presentation as its observer; the same presentation is later
        // given to the spawner and to the coin display.
        loop->SetPresentationObserver(presentation);
        parts.presentation = presentation;

        // Slot anchors: a camera canvas over the field, one container per slot at the field's
        // home position, its anchor the first child.
        engine::Canvas* fieldCanvas = engine::UiFactory::CreateCanvas("BattleFieldCanvas", 0, root->transform());
        fieldCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        fieldCanvas->worldCamera = camera;
        // The camera stands at z = -10, so a distance of 10 puts this canvas on the plane z = 0,
        // the plane of the battle positions.
        fieldCanvas->planeDistance = 10.0f;
        parts.fieldCanvas = fieldCanvas;
        auto* layout = fieldCanvas->gameObject()->AddComponent<Battle::InGameBattleFieldPositionLayout>();
        const Battle::BattleFieldLayout& homes = Battle::BattleFieldLayout::Default();
        // The stage anchor lies halfway between the field's edges: (960 + 230) / 2 = 595 on the
        // canvas, horizontally centred on the camera.
        RectTransform* stage = Kit::MakeRect("StageFieldPosition", fieldCanvas->transform(), {10, 10},
                                             CanvasPointOf({CameraX, (fieldTopWorld + fieldBottomWorld) * 0.5f, 0}));
        layout->_stageFieldPosition = stage;
        runRoot->SetFieldPositionLayout(layout);
        // Containers are appended in the order of the home positions, so entry i of the layout's
        // list belongs to home i. Keep both in step when adding slots; the monsters below follow
        // the same rule.
        for (size_t i = 0; i < homes.HeroHomePositions.size(); ++i) {
            RectTransform* container = Kit::MakeRect("HeroSlot" + std::to_string(i), fieldCanvas->transform(), {120, 160},
                                                     CanvasPointOf(homes.HeroHomePositions[i]));
            Kit::MakeRect("Anchor", container, {10, 10});
            layout->_heroPositionParents.emplace_back(container);
        }
        for (size_t i = 0; i < homes.MonsterHomePositions.size(); ++i) {
            RectTransform* container = Kit::MakeRect("MonsterSlot" + std::to_string(i), fieldCanvas->transform(), {120, 160},
                                                     CanvasPointOf(homes.MonsterHomePositions[i]));
            Kit::MakeRect("Anchor", container, {10, 10});
            layout->_monsterPositionParents.emplace_back(container);
        }
        parts.fieldLayout = layout;

        // The spawner must use the very layout filled above, as it holds the slot anchors. The run
        // root receives the same layout and the spawner too.
        auto* spawner = battleObject->AddComponent<Battle::InGameBattleUnitSpawnManager>();
        spawner->_fieldPositionLayout = layout;
        spawner->_presentation = presentation;
        parts.spawner = spawner;
        runRoot->SetUnitSpawnManager(spawner);

        // The session host joins the board, the phase, the spawner and the loop. Its tooltip
        // presenter is assigned further down, because that one needs the HUD canvas as parent.
        auto* host = battleObject->AddComponent<Battle::InGameBattleSessionHost>();
        host->_soulBoardRuntime = board;
        host->_phaseController = phase;
        host->_unitSpawnManager = spawner;
        host->_battleLoopController = loop;
        parts.sessionHost = host;

        // The board below the field.
        if (engine::Canvas* boardCanvas = parts.board.canvas.get()) FitBoardBelowField(boardCanvas);

        // The exploration cover over the field, the board and the HUD, under the popups: the map
        // and the node popups cross-fade over it instead of over a board that is not in play.
        {
            // The sorting orders decide the layering: the field canvas has 0, the HUD 20 and this
            // cover 40.
            engine::Canvas* coverCanvas = engine::UiFactory::CreateCanvas("ExplorationCoverCanvas", 40, root->transform());
            engine::Image* cover = Kit::MakeImage("ExplorationCover", coverCanvas->transform(), nullptr, {0, 0}, {}, Color::Rgb(5, 8, 15, 235));
            AsRect(cover->gameObject())->StretchToParent();
            // While active, the cover also swallows presses, so the board and HUD under it cannot
            // be operated. It starts inactive, and the exploration host holds the reference to
            // switch it.
            cover->raycastTarget = true;
            cover->gameObject()->SetActive(false);
            exploration->cover = cover->gameObject();
        }

        // HUD over everything of the field and the board.
        engine::Canvas* hud = engine::UiFactory::CreateCanvas("BattleHudCanvas", 20, root->transform());
        parts.hudCanvas = hud;
        Transform* h = hud->transform();

        // Created as the first child of the HUD, so the elements added later are drawn over the
        // damage numbers.
        GameObject* damageObject = RectTransform::CreateObject("DamagePanel", h);
        AsRect(damageObject)->StretchToParent();
        auto* damage = damageObject->AddComponent<Battle::DamagePanel>();
        // The panel gets the building function, not a finished object; a damage text exists only
        // once the function has been called.
        damage->damageTextTemplate = &BuildDamageText;
        parts.damagePanel = damage;

        // Press-and-hold tooltips of the field's units, over the damage numbers.
        {
            // The points come from the same homes and the same conversion as the slot containers,
            // so the tooltip areas line up with the units. A shift of the slots has to go through
            // CanvasPointOf to move both.
            std::vector<Vector2> heroPoints, monsterPoints;
            for (const Vector3& home : homes.HeroHomePositions) heroPoints.push_back(CanvasPointOf(home));
            for (const Vector3& home : homes.MonsterHomePositions) monsterPoints.push_back(CanvasPointOf(home));
            Battle::FieldUnitTooltipOverlayPresenter* tooltips = Battle::FieldUnitTooltipOverlayBuilder::Build(h, heroPoints, monsterPoints);
            host->_fieldUnitTooltipOverlayPresenter = tooltips;
            tooltips->Configure(spawner, phase);
            parts.fieldTooltips = tooltips;
        }

        // The top row, left to right: wave badge, item bar, speed toggle, settings.
        Kit::MakeImage("WaveBadge", h, nullptr, {280, 96}, {-385, 892}, Color::Rgb(10, 12, 24, 190));
        // The badge is 280 wide around x = -385, so it covers -525 to -245. The item bar follows
        // from -220 to 140, the speed button from 188 to 348 and the settings button from 400 to
        // 510, all within the canvas half width of 540.
        auto* waveText = Kit::MakeLabel("CurrentWaveText", h, 54, Color::Rgb(255, 232, 170), {280, 96}, {-385, 892});
        (void)TextOf(waveText);

        // The battle-state panel: the Battle button's plate, shown in Edit.
        RectTransform* statePanel = Kit::MakeRect("BattleStatePanel", h, {540, 190}, {0, -880});
        Kit::MakeImage("Glow", statePanel, nullptr, {540, 190}, {}, Color::Rgb(255, 200, 90, 70));
        // The button is a child of the HUD and not of statePanel, so the alpha that "Show" and
        // "Hide" set on the panel leaves the button itself untouched. Both are centred at y =
        // -880.
        DRUV_UI::UIButton* battleButton = Kit::MakeAppButton("BattleButton", h, {480, 150}, {0, -880}, Color::Rgb(232, 92, 60),
                                                             Color::Rgb(168, 46, 36), "UI_Text_Battle", 58);
        GameObject* selected = Kit::MakeImage("Selected", battleButton->transform(), nullptr, {480, 150}, {}, Color::Rgb(255, 220, 120, 90))
                                   ->gameObject();
        battleButton->buttonSelected = selected;
        selected->SetActive(false);
        parts.battleButton = battleButton;

        auto* ui = hud->gameObject()->AddComponent<Battle::InGameBattleUIManager>();
        ui->_battleButton = battleButton;
        ui->_battleSessionHost = host;
        ui->_phaseController = phase;
        ui->_currentWaveText = waveText;
        // The UI manager is passed as owner of the event handler, while the player and the canvas
        // group are added to the panel.
        ui->_battleStateUIAnimator = AddShowHide(statePanel->gameObject(), ui);
        parts.battleUi = ui;

        // The equipped-item bar between the wave badge and the speed button.
        {
            RectTransform* barRect = Kit::MakeRect("EquippedItemBar", h, {360, 110}, {-40, 892});
            auto* bar = barRect->gameObject()->AddComponent<Items::UI::InGameEquippedItemBarView>();
            for (int i = 0; i < Items::UI::InGameEquippedItemBarView::MaxSlots; ++i) {
                // Slot 1 is the centre: i = 0, 1, 2 gives x = -120, 0, 120. At 104 wide this
                // leaves gaps of 16 and fits the bar's width of 360. The formula centres three
                // slots, so another MaxSlots needs another offset.
                const engine::Vector2 at{static_cast<float>(i - 1) * 120.0f, 0.0f};
                RectTransform* slotRect = Kit::MakeRect("ItemSlot" + std::to_string(i + 1), barRect, {104, 104}, at);
                // The frame takes the press: holding the slot shows the item's tooltip.
                Kit::MakeImage("Frame", slotRect, nullptr, {104, 104}, {}, Color::Rgb(10, 12, 24, 190))->raycastTarget = true;
                auto* button = slotRect->gameObject()->AddComponent<DRUV_UI::UIButton>();
                engine::Image* icon = Kit::MakeImage("Icon", slotRect, nullptr, {88, 88}, {}, Color::Rgb(255, 255, 255));
                // Added after the icon, so the half-transparent cover lies over it; the button
                // gets it as buttonCover.
                GameObject* cover = Kit::MakeImage("Cover", slotRect, nullptr, {104, 104}, {}, Color::Rgb(40, 44, 60, 160))->gameObject();
                button->buttonCover = cover;
                auto* slot = slotRect->gameObject()->AddComponent<Items::UI::InGameEquippedItemSlotView>();
                slot->_button = button;
                slot->_iconImage = icon;
                bar->_slots.emplace_back(slot);
            }
            bar->_boardRuntime = board;
            // The bar borrows the tooltip view that belongs to the board screen instead of
            // creating its own.
            bar->_itemTooltip = parts.board.soulTooltip.get();
            parts.itemBar = bar;
        }

        // Built with an empty text, then labelled "x1" directly. The "Fast" highlight starts
        // hidden, which matches that first label.
        DRUV_UI::UIButton* speed = Kit::MakeAppButton("SpeedButton", h, {160, 96}, {268, 892}, Color::Rgb(70, 92, 150), Color::Rgb(44, 58, 104), "", 48);
        GameObject* fast = Kit::MakeImage("Fast", speed->transform(), nullptr, {160, 96}, {}, Color::Rgb(255, 200, 90, 110))->gameObject();
        speed->buttonSelected = fast;
        fast->SetActive(false);
        speed->SetText("x1");
        parts.speedButton = speed;
        DRUV_UI::UIButton* settings = Kit::MakeAppButton("SettingButton", h, {110, 96}, {455, 892}, Color::Rgb(70, 92, 150), Color::Rgb(44, 58, 104), "", 48);
        // The gear lets presses through, so they reach the settings button beneath it.
        Kit::MakeImage("Gear", settings->transform(), GearSprite(), {70, 70})->raycastTarget = false;
        parts.settingButton = settings;
        auto* common = hud->gameObject()->AddComponent<InGame_CommonUIManager>();
        common->settingButton = settings;
        common->speedButton = speed;
        common->phaseController = phase;
        parts.commonUi = common;

        // The run's coins, with the kill coins flying over the whole HUD to them.
        parts.runCoins = InGameRunCoinHud::Build(h, hud, camera, presentation);
    }
    // Starting the session comes after the scope, when the run root already has its board, phase
    // controller, field layout and spawner.
    if (InGameManager* runRoot = parts.runRoot.get()) runRoot->StartSession(bootstrap);
    // The run's start: the party's combat stats from the board. The first Edit's field and the
    // stage background follow when the scene starts (the run root's Start), after every object
    // of the scene woke up.
    if (board && board->Grid()) Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
    return parts;
}

namespace {
// One static object carries the parts from the scene's build callback to LoadRunScene and
// LoadedRun. It lives in a function, so it is created on first use.
InGameBattleScreenBuilder::Parts& LoadedRunParts() {
    static InGameBattleScreenBuilder::Parts parts;
    return parts;
}
}  // namespace

// Only registers the callback; nothing is built until the scene is loaded. The bootstrap is then
// taken from the relay, so it has to be set as pending before the load.
void InGameBattleScreenBuilder::RegisterRunScene() {
    engine::SceneManager::RegisterScene(RunSceneName, [] { LoadedRunParts() = BuildRun(Core::InGameSessionBootstrapRelay::ConsumePending()); });
}

InGameBattleScreenBuilder::Parts InGameBattleScreenBuilder::LoadRunScene(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap) {
    RegisterRunScene();
    // Emptied before loading, so parts of an earlier run do not linger if the load fails before
    // the callback has run.
    LoadedRunParts() = {};
    Core::InGameSessionBootstrapRelay::SetPending(std::move(bootstrap));
    // The code relies on the load finishing within this call: the callback has then filled the
    // static parts, which are returned as a copy. A failed load returns empty Parts, so callers
    // should check the references before use.
    if (!engine::SceneManager::LoadSceneImmediate(RunSceneName)) return {};
    return LoadedRunParts();
}

// The reference always names the same static object, whose content is replaced by the next load.
// Copy it to keep the parts of one particular run.
const InGameBattleScreenBuilder::Parts& InGameBattleScreenBuilder::LoadedRun() { return LoadedRunParts(); }

}  // namespace Game::InGame
