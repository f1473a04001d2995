/*
 * Builds the whole Edit screen in code: the phase controller and board objects first, then the
 * canvas with board, tooltips, owned-soul strip, buttons and drag ghost, with references between
 * them assigned directly. Helpers make the shared shape sprites and small widgets; the slot, row,
 * segment and ghost builders are templates handed over as functions to be called when one is
 * needed. Siblings draw in order of creation unless moved, so shifting a block changes what covers
 * what.
 */
#include "game/run/SoulBoardEditScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/run/InGamePhaseController.h"
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"
#include "game/uikit/PopupManager.h"
#include "game/run/popups/InGameRunPopupTemplates.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/SpriteSequenceTypes.h"
#include "game/uikit/UiArt.h"
#include "game/soulboard/view/InGameSoulBoardUIManager.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/view/SoulBoardHeroLinkSoulSlotView.h"
#include "game/soulboard/view/SoulBoardHeroLinkTooltipView.h"
#include "game/soulboard/model/SoulBoardInputController.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostPresenter.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostView.h"
#include "game/soulboard/view/SoulBoardLinkRailShader.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/model/SoulBoardPresenter.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkLinesView.h"
#include "game/soulboard/view/SoulBoardTopologyLinkSegmentView.h"
#include "game/soulboard/view/SoulInventoryBoardPanel.h"
#include "game/soulboard/view/SoulInventorySlotView.h"
#include "game/uikit/HexagonalUI.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame::SoulBoard {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// --- Generated art: pointy-top hexagons and discs, white with soft edges, tinted by colour ---

enum class Shape { HexFill, HexRing, Disc, Ring };

// Draws one white shape by signed distance and turns the distance into alpha. With half at 128 the
// radius is 125, and the 3 px margin keeps the soft edge from being cut off at the texture border.
std::shared_ptr<engine::Sprite> MakeShape(Shape shape) {
    constexpr int Size = 256;
    auto texture = engine::Texture::Create(Size, Size, Color::Clear(), "SoulBoardShape");
    const float half = Size * 0.5f;
    const float radius = half - 3.0f;
    const float s = std::sqrt(3.0f) * 0.5f;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Sampling at the pixel centre and folding with fabs lets one quadrant's formula serve
            // all four.
            const float px = std::fabs(x + 0.5f - half);
            const float py = std::fabs(y + 0.5f - half);
            float d = 0.0f;  // signed distance to the outline, negative inside
            // The hexagon takes the larger of the distances to the upright side and the slanted
            // side, both s * radius = 108.25 px from the centre. At the top corner, px 0 and py
            // 125 give 125 * 0.866 - 108.25 = 0, which is on the outline.
            if (shape == Shape::HexFill || shape == Shape::HexRing) {
                // Pointy-top hexagon: flat sides left and right.
                d = std::max(px - s * radius, (px * 0.5f + py * s) - s * radius);
            } else {
                d = std::sqrt(px * px + py * py) - radius;
            }
            // Turns the filled shape into an 18 px band inside the same outline: d of 0 and -18
            // both become 0, -9 stays -9, and -30 further in becomes 12, which counts as outside.
            if (shape == Shape::HexRing || shape == Shape::Ring) d = std::fabs(d + 9.0f) - 9.0f;
            // Alpha falls from 1 at d = -0.75 through 0.5 on the outline to 0 at d = 0.75, a soft
            // edge 1.5 px wide.
            const float alpha = std::clamp(0.5f - d / 1.5f, 0.0f, 1.0f);
            if (alpha > 0.0f) texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
        }
    }
    texture->MarkChanged();
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(Size), static_cast<float>(Size)});
}

// Each shape is drawn once, on first use, and its sprite is then shared by the images that show
// it, so colour belongs on the Image and not on the sprite. The array is indexed by the enum
// value: a new Shape needs a larger array.
const std::shared_ptr<engine::Sprite>& ShapeSprite(Shape shape) {
    static std::shared_ptr<engine::Sprite> sprites[4];
    auto& sprite = sprites[static_cast<int>(shape)];
    if (!sprite) sprite = MakeShape(shape);
    return sprite;
}

Color Hex(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Color::FromBytes(r, g, b, a); }

// Fits the object to its parent with the same margin on all sides; a negative inset reaches past
// the parent, so -14 adds 14 px each way. It replaces any size set before, and the object must
// have a RectTransform, as the cast isn't checked.
RectTransform* Stretch(GameObject* go, float inset = 0.0f) {
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->StretchToParent();
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return rect;
}

Image* ShapeImage(const std::string& name, Transform* parent, Shape shape, Color color, float inset = 0.0f) {
    Image* image = engine::UiFactory::CreateImage(name, parent, color);
    image->SetSprite(ShapeSprite(shape));
    // Decoration must not take raycasts, or it would swallow clicks meant for the button under it.
    image->raycastTarget = false;
    Stretch(image->gameObject(), inset);
    return image;
}

engine::Text* Label(const std::string& name, Transform* parent, int size, Color color, Vector2 box, Vector2 at = {0, 0}) {
    engine::Text* text = engine::UiFactory::CreateText(name, parent, "", size, box, at);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// Animation states that call one handler with a look code when they start.
std::shared_ptr<engine::AnimationController> LookController(std::initializer_list<std::pair<const char*, int>> states) {
    auto controller = std::make_shared<engine::AnimationController>();
    // The event at time 0 applies the look as soon as a state starts. The state names must match
    // what the views play, and the event name must match the one in AddLookHandler.
    for (const auto& [name, code] : states) controller->AddState(name, 0.2f).AddEvent(0.0f, "ApplyLook", code);
    return controller;
}

void AddLookHandler(engine::AnimationPlayer* player, engine::Component* owner, std::function<void(int)> apply) {
    player->AddEventHandler("ApplyLook", owner, [apply = std::move(apply)](const engine::AnimationEvent& e) { apply(e.intParameter); });
}

// A panel whose shown / hidden looks are the alpha of a canvas group.
void AddShowHideLook(GameObject* go, engine::Component* owner) {
    // The panel starts transparent but is not deactivated, and its group blocks no raycasts, so
    // input passes through to what lies beneath.
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    auto* player = go->GetComponent<engine::AnimationPlayer>();
    if (!player) player = go->AddComponent<engine::AnimationPlayer>();
    player->SetController(LookController({{"Idle", 0}, {"Show", 1}, {"Hide", 0}}));
    // Unscaled time lets the look change while game time is stopped or sped up.
    player->SetUnscaledTime(true);
    engine::Ref<engine::CanvasGroup> ref(group);
    AddLookHandler(player, owner, [ref](int code) {
        if (engine::CanvasGroup* g = ref.get()) g->alpha = code == 1 ? 1.0f : 0.0f;
    });
}

// An engine button with the app's button beside it (the board reads clicks from the latter).
DRUV_UI::UIButton* AppButton(engine::Button* button) {
    return button->gameObject()->AddComponent<DRUV_UI::UIButton>();
}

// --- Templates ---

constexpr float SlotRadius = 118.0f;

// Template for one board slot: the root carries the view, a canvas group and an animation player,
// and the children are the layers the view is given. They draw in this order: glow, button with
// its art, lock cover, previews, countdown.
GameObject* BuildSlot(Transform* parent) {
    GameObject* root = RectTransform::CreateObject("SoulBoardSlot", parent);
    // A radius of 118 gives a 236 px square. The hexagon layout in BuildEditPhase takes the same
    // constant, so slot size and grid change together.
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({2 * SlotRadius, 2 * SlotRadius});
    auto* view = root->AddComponent<SoulBoardSlotView>();
    auto* look = root->AddComponent<engine::CanvasGroup>();

    // Created before the button and 14 px larger than the slot on each side, while the button is 6
    // px smaller, so about 20 px of it shows as a rim around the face.
    Image* glow = ShapeImage("LinkedState", root->transform(), Shape::HexFill, Hex(255, 214, 120), -14.0f);
    view->_linkedStateImage = glow;

    engine::Button* button = engine::UiFactory::CreateButton("SlotButton", root->transform(), "", {2 * SlotRadius, 2 * SlotRadius});
    Stretch(button->gameObject(), 6.0f);
    if (auto* label = button->gameObject()->transform()->Find("Text")) engine::Destroy(label->gameObject());
    auto* face = button->GetComponent<Image>();
    face->SetSprite(ShapeSprite(Shape::HexFill));
    face->color = Hex(34, 40, 64);
    view->_slotButton = AppButton(button);
    Transform* b = button->transform();

    Image* inner = ShapeImage("Inner", b, Shape::HexFill, Hex(24, 28, 46), 14.0f);
    (void)inner;
    Image* tint = ShapeImage("FrameTint", b, Shape::HexRing, Hex(92, 104, 140, 255), 0.0f);
    view->_abilitySoulTypeTintImages.emplace_back(tint);

    GameObject* active = RectTransform::CreateObject("SoulActive", b);
    Stretch(active, 18.0f);
    Image* halo = ShapeImage("Halo", active->transform(), Shape::HexFill, Hex(255, 255, 255, 26), 0.0f);
    // The halo shares the tint list with the frame but sits under SoulActive, so a tint can reach
    // both while only the halo goes off with that root.
    view->_abilitySoulTypeTintImages.emplace_back(halo);
    view->_soulActivationRoots.emplace_back(active);

    Image* icon = engine::UiFactory::CreateImage("SoulIcon", b, Color::White(), {128, 128});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    view->_soulImage = icon;

    GameObject* portraitRoot = RectTransform::CreateObject("HeroPortrait", b);
    Stretch(portraitRoot, 30.0f);
    Image* portrait = engine::UiFactory::CreateImage("HeroIcon", portraitRoot->transform(), Color::White(), {150, 150});
    portrait->raycastTarget = false;
    portrait->preserveAspect = true;
    view->_heroSoulPortraitRoot = portraitRoot;
    view->_heroSoulIconImage = portrait;
    DRUV_UI::UiTemplateKit::AddHeroIdlePortrait(portraitRoot, portrait);

    // A down hero: the socket darkened and crossed out in red over the greyed portrait.
    GameObject* dead = RectTransform::CreateObject("HeroDead", b);
    Stretch(dead, 14.0f);
    ShapeImage("Shade", dead->transform(), Shape::HexFill, Hex(8, 6, 12, 150), 0.0f);
    // The two bars turned by 45 and -45 degrees form the cross. Their length of 196 is the width
    // of this layer: 236 less 6 and 14 px on each side.
    for (float angle : {45.0f, -45.0f}) {
        Image* bar = engine::UiFactory::CreateImage("Cross", dead->transform(), Hex(236, 70, 62, 235), {196, 20});
        bar->raycastTarget = false;
        bar->transform()->SetLocalEulerAngles({0, 0, angle});
    }
    view->_heroSoulDeadRoot = dead;

    // A child of the root, not of the button, so it covers the button and all its art. Its images
    // take no raycasts, so the cover alone doesn't keep clicks from the button.
    GameObject* locked = RectTransform::CreateObject("LockedSlot", root->transform());
    Stretch(locked, 6.0f);
    ShapeImage("Shade", locked->transform(), Shape::HexFill, Hex(6, 8, 14, 200), 0.0f);
    Image* shackle = ShapeImage("Shackle", locked->transform(), Shape::Ring, Hex(150, 160, 186), 0.0f);
    auto* shackleRect = static_cast<RectTransform*>(shackle->transform());
    // ShapeImage stretched the ring to its parent. The anchors go back to the centre first, since
    // a size delta of 64 on stretched anchors would mean 64 px more than the parent.
    shackleRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    shackleRect->SetSizeDelta({64, 64});
    shackleRect->SetAnchoredPosition({0, 22});
    // Drawn after the ring, the body from y -49 to 13 hides the ring's lower part, which starts at
    // -10, so the rest reads as a shackle.
    Image* body = engine::UiFactory::CreateImage("Body", locked->transform(), Hex(150, 160, 186), {84, 62}, {0, -18});
    body->raycastTarget = false;
    view->_lockedSlotRoot = locked;

    // Where a dragged soul lands: a bright green ring and glow; where it cannot, a red ring.
    GameObject* place = RectTransform::CreateObject("PlacementPreview", root->transform());
    Stretch(place, -10.0f);
    ShapeImage("Glow", place->transform(), Shape::HexFill, Hex(110, 240, 150, 70), 10.0f);
    ShapeImage("Ring", place->transform(), Shape::HexRing, Hex(110, 240, 150), 0.0f);
    ShapeImage("RingInner", place->transform(), Shape::HexRing, Hex(210, 255, 220), 12.0f);
    view->_placementPreviewRoot = place;
    GameObject* refused = RectTransform::CreateObject("PlacementRefusedPreview", root->transform());
    Stretch(refused, -10.0f);
    ShapeImage("Ring", refused->transform(), Shape::HexRing, Hex(255, 90, 80), 0.0f);
    ShapeImage("RingInner", refused->transform(), Shape::HexRing, Hex(255, 90, 80, 150), 12.0f);
    view->_placementRefusedPreviewRoot = refused;
    GameObject* linkPreview = RectTransform::CreateObject("LinkPreview", root->transform());
    Stretch(linkPreview, -4.0f);
    ShapeImage("Ring", linkPreview->transform(), Shape::HexRing, Hex(96, 210, 255), 0.0f);
    // 0.52 of the radius puts the sign about 61 px right of and above the centre; the minus of the
    // remove preview uses the same spot.
    Label("Plus", linkPreview->transform(), 64, Hex(96, 210, 255), {100, 110}, {SlotRadius * 0.52f, SlotRadius * 0.52f})->SetText("+");
    view->_linkPreviewRoot = linkPreview;
    GameObject* removePreview = RectTransform::CreateObject("LinkRemovePreview", root->transform());
    Stretch(removePreview, -4.0f);
    ShapeImage("Ring", removePreview->transform(), Shape::HexRing, Hex(255, 110, 110), 0.0f);
    Label("Minus", removePreview->transform(), 72, Hex(255, 110, 110), {100, 110}, {SlotRadius * 0.52f, SlotRadius * 0.52f})->SetText("-");
    view->_linkRemovePreviewRoot = removePreview;

    // Last among the children, so the countdown covers the soul and any preview. An inset of 40
    // leaves a disc of 156 px in the 236 px slot.
    GameObject* countdown = RectTransform::CreateObject("SkillCountdown", root->transform());
    Stretch(countdown, 40.0f);
    ShapeImage("Back", countdown->transform(), Shape::Disc, Hex(10, 12, 22, 210), 0.0f);
    Image* fill = ShapeImage("Fill", countdown->transform(), Shape::Ring, Hex(200, 120, 255), 0.0f);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    view->_battleSkillRemainingTimeFillImage = fill;
    engine::Text* seconds = Label("Seconds", countdown->transform(), 64, Color::White(), {140, 100});
    view->_battleSkillRemainingTimeText = seconds->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    view->_battleSkillRemainingTimeRoot = countdown;

    auto* player = root->AddComponent<engine::AnimationPlayer>();
    // The handler below reads these codes: 0 normal, 1 faded, 2 enlarged, 3 slightly faded. The
    // return states reuse 0, so they need no look of their own.
    player->SetController(LookController({{"Idle", 0},
                                          {SoulBoardSlotView::AnimStateOtherSelect, 1},
                                          {SoulBoardSlotView::AnimStateOtherCan, 2},
                                          {SoulBoardSlotView::AnimStateOtherReturn, 0},
                                          {SoulBoardSlotView::AnimStateBattleSkill, 3},
                                          {SoulBoardSlotView::AnimStateBattleSkillReturn, 0}}));
    player->SetUnscaledTime(true);
    engine::Ref<engine::CanvasGroup> lookRef(look);
    engine::Ref<RectTransform> rootRect(static_cast<RectTransform*>(root->transform()));
    // Each call sets both alpha and scale, so no part of the former look stays: going from code 2
    // to 3 puts the scale back to 1 and alpha to 0.8.
    AddLookHandler(player, view, [lookRef, rootRect](int code) {
        if (engine::CanvasGroup* g = lookRef.get()) g->alpha = code == 1 ? 0.42f : (code == 3 ? 0.8f : 1.0f);
        if (RectTransform* r = rootRect.get()) r->SetLocalScale(code == 2 ? engine::Vector3{1.06f, 1.06f, 1} : engine::Vector3::One());
    });
    view->_linkSelectionAnimator = player;
    return root;
}

// Template for one owned-soul slot. Here the button is the root itself, so the strip's grid sizes
// the clickable area; the ring follows by stretching, while the icon keeps its 80 px.
GameObject* BuildStripSlot(Transform* parent) {
    engine::Button* button = engine::UiFactory::CreateButton("OwnedSoulSlot", parent, "", {128, 128});
    if (auto* label = button->gameObject()->transform()->Find("Text")) engine::Destroy(label->gameObject());
    GameObject* root = button->gameObject();
    auto* face = button->GetComponent<Image>();
    face->SetSprite(ShapeSprite(Shape::HexFill));
    face->color = Hex(34, 40, 64);
    ShapeImage("Ring", root->transform(), Shape::HexRing, Hex(120, 132, 170), 0.0f);
    Image* icon = engine::UiFactory::CreateImage("SoulImage", root->transform(), Color::White(), {80, 80});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    auto* view = root->AddComponent<SoulInventorySlotView>();
    view->_slotButton = AppButton(button);
    view->_soulImage = icon;
    return root;
}

// Template for the soul shown during a drag. The white frame and ring are both in the tint list.
// AddShowHideLook starts the ghost hidden and turns its raycasts off, so it can't block the drop
// target beneath.
GameObject* BuildGhost(Transform* parent) {
    GameObject* root = RectTransform::CreateObject("SoulDragGhost", parent);
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({190, 190});
    auto* view = root->AddComponent<SoulBoardInventoryDragGhostView>();
    Image* frame = ShapeImage("Frame", root->transform(), Shape::HexFill, Hex(255, 255, 255, 150), 0.0f);
    Image* ring = ShapeImage("Ring", root->transform(), Shape::HexRing, Hex(255, 255, 255, 255), 0.0f);
    Image* icon = engine::UiFactory::CreateImage("Icon", root->transform(), Color::White(), {120, 120});
    icon->preserveAspect = true;
    view->_iconImage = icon;
    view->_frameTintImages = {frame, ring};
    AddShowHideLook(root, view);
    return root;
}

GameObject* BuildSegment(Transform* parent) {
    SoulBoardTopologyLinkSegmentView* segment = SoulBoardTopologyLinkSegmentView::Create(parent, 0, nullptr);
    return segment->gameObject();
}

GameObject* BuildHeroLinkRow(Transform* parent) {
    GameObject* row = RectTransform::CreateObject("HeroLinkRow", parent);
    // In a row 900 px wide the icon spans -444 to -376 and the text -350 to 450, which leaves a
    // gap of 26 px between them.
    static_cast<RectTransform*>(row->transform())->SetSizeDelta({900, 84});
    auto* view = row->AddComponent<SoulBoardHeroLinkSoulSlotView>();
    Image* icon = engine::UiFactory::CreateImage("Icon", row->transform(), Color::White(), {68, 68}, {-410, 0});
    icon->preserveAspect = true;
    view->_soulIconImage = icon;
    engine::Text* text = Label("AbilityText", row->transform(), 34, Hex(226, 232, 248), {800, 80}, {50, 0});
    text->alignment = engine::TextAnchor::MiddleLeft;
    view->_abilityText = text->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    return row;
}

// A bordered box made of two images: the outer one has the border colour and the inner one, inset
// by 4 px, the fill. The outer image is returned, so changing its colour recolours the border
// alone, and children added later draw over the fill.
Image* Panel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Color fill, Color border) {
    Image* frame = engine::UiFactory::CreateImage(name, parent, border, size, at);
    frame->raycastTarget = false;
    Image* inner = engine::UiFactory::CreateImage("Fill", frame->transform(), fill);
    inner->raycastTarget = false;
    Stretch(inner->gameObject(), 4.0f);
    return frame;
}

}  // namespace

// Registers the rail shader, the run popups and the link segment template. It has to run before
// the rails are used, since their segment template is found by its resource path.
void SoulBoardEditScreenBuilder::RegisterTemplates() {
    SoulBoardLinkRailShader::Register();
    RegisterInGameRunPopupTemplates();
    engine::Resources::RegisterTemplate(SoulBoardTopologyLinkLinesView::DefaultSegmentTemplateResourcePath, &BuildSegment);
}

SoulBoardEditScreenBuilder::Parts SoulBoardEditScreenBuilder::BuildEditPhase(std::shared_ptr<Core::InGameSessionBootstrap> bootstrap) {
    RegisterTemplates();
    Parts parts;
    engine::World::BuildScope scope;

    GameObject* root = GameObject::Create("InGameSoulBoard");
    parts.root = root;
    auto* phase = root->AddComponent<InGamePhaseController>();
    // The phase is entered before the board and its views exist, so that they can find Edit when
    // they first look.
    phase->TryEnterPhase(InGamePhase::Edit);
    parts.phaseController = phase;
    GameObject* boardObject = GameObject::Create("SoulBoardRuntime", root->transform());
    auto* runtime = boardObject->AddComponent<SoulBoardRuntime>();
    // The pointer is moved into this call, so bootstrap must not be used after it.
    runtime->InitializeFromBootstrapOrDefault(std::move(bootstrap));
    parts.runtime = runtime;
    auto* input = boardObject->AddComponent<SoulBoardInputController>();
    input->_boardRuntime = runtime;
    parts.input = input;
    auto* presenter = boardObject->AddComponent<SoulBoardPresenter>();
    presenter->_boardRuntime = runtime;
    parts.presenter = presenter;
    auto* host = boardObject->AddComponent<SoulBoardEditInteractionHost>();
    host->_boardInput = input;
    host->_phaseController = phase;
    parts.editHost = host;

    // An event system already in the scene is kept, because one is enough to hand out input.
    if (!engine::EventSystem::current()) engine::UiFactory::CreateEventSystem(root->transform());
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("BoardCanvas", SoulBoardPanel::BoardCanvasSortingOrder, root->transform());
    parts.canvas = canvas;
    Transform* c = canvas->transform();

    Image* background = engine::UiFactory::CreateImage("Background", c, Hex(14, 17, 30));
    Stretch(background->gameObject());
    background->raycastTarget = false;
    Image* glowBand = engine::UiFactory::CreateImage("BoardBackdrop", c, Hex(26, 31, 54), {1080, 1160}, {0, 40});
    glowBand->raycastTarget = false;

    // Board.
    Image* boardFrame = Panel("BoardFrame", c, {1020, 1100}, {0, 40}, Hex(20, 24, 42), Hex(58, 66, 104));
    // The panel is a sibling of the frame, 1000 by 1080 within 1020 by 1100, which leaves a 10 px
    // margin; the lock look can then recolour the frame without touching the slots.
    GameObject* boardRoot = RectTransform::CreateObject("SoulBoardPanel", c);
    auto* boardRect = static_cast<RectTransform*>(boardRoot->transform());
    boardRect->SetSizeDelta({1000, 1080});
    boardRect->SetAnchoredPosition({0, 40});
    GameObject* container = RectTransform::CreateObject("SoulSlots", boardRoot->transform());
    Stretch(container);
    // Rails run over the slot frames, from icon edge to icon edge.
    GameObject* lines = RectTransform::CreateObject("LinkRails", boardRoot->transform());
    Stretch(lines);
    auto* rails = lines->AddComponent<SoulBoardTopologyLinkLinesView>();
    // Wide lanes of chevrons pointing from source to target, with a strong flowing band, so a
    // link's direction reads at phone size, moving or still.
    rails->_railThickness = 22.0f;
    rails->_railGap = 6.0f;
    rails->_endpointInset = 50.0f;
    rails->_uvMode = Game::InGame::SoulBoard::SoulBoardLinkRailUvMode::Repeat;
    // In repeat mode the texture follows the rail's length: 200 px of rail takes five tiles of 40,
    // so the chevrons aren't stretched on longer links.
    rails->_repeatTileLengthPx = 40.0f;
    rails->_railTexture = DRUV_UI::UiArt::RailChevronTile();
    rails->_flowStrength = 0.7f;
    rails->_flowBandWidth = 0.3f;
    auto* hex = container->AddComponent<DRUV_UI::HexagonalUI>();
    hex->SetCircumradius(SlotRadius);
    // Both spacings scale with the slot: for a radius of 118 they are about 27 px across and -59
    // px down, the negative value drawing the rows together.
    hex->SetSpacing({0.116f * 2 * SlotRadius, -0.25f * 2 * SlotRadius});
    hex->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* panel = boardRoot->AddComponent<SoulBoardPanel>();
    panel->_soulSlotContainer = static_cast<RectTransform*>(container->transform());
    panel->_soulSlotTemplate = &BuildSlot;
    panel->_boardRuntime = runtime;
    panel->_presenter = presenter;
    panel->_editHost = host;
    panel->_topologyLinkLines = rails;
    panel->_hexagonalLayout = hex;
    auto* lockPlayer = boardFrame->gameObject()->AddComponent<engine::AnimationPlayer>();
    lockPlayer->SetController(LookController({{"Unlock", 0}, {"Lock", 1}}));
    engine::Ref<Image> frameRef(boardFrame);
    // Code 0 must restore the border colour given to Panel for BoardFrame, so the two values have
    // to change together.
    AddLookHandler(lockPlayer, panel, [frameRef](int code) {
        if (Image* f = frameRef.get()) f->color = code == 1 ? Hex(236, 180, 84) : Hex(58, 66, 104);
    });
    panel->_boardCompositionLockAnimator = lockPlayer;
    parts.panel = panel;

    // Tooltips (over the field, clear of the battle HUD's top row and run-coin counter).
    Image* tipFrame = Panel("SoulTooltip", c, {1000, 250}, {0, 615}, Hex(18, 22, 38, 245), Hex(120, 132, 190));
    auto* tooltip = tipFrame->gameObject()->AddComponent<SoulBoardSoulTooltipView>();
    engine::Text* title = Label("Title", tipFrame->transform(), 46, Hex(255, 224, 150), {940, 70}, {0, 72});
    title->SetFontStyle(engine::FontStyle::Bold);
    tooltip->_titleText = title->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    engine::Text* content = Label("Content", tipFrame->transform(), 36, Hex(226, 232, 248), {940, 150}, {0, -30});
    tooltip->_contentText = content->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    AddShowHideLook(tipFrame->gameObject(), tooltip);
    parts.soulTooltip = tooltip;

    // Spans y -805 to -505, over the strip's -795 to -565. The strip is created later and would
    // cover it, so the sibling order is set again further down.
    Image* linkFrame = Panel("HeroLinkTooltip", c, {1000, 300}, {0, -655}, Hex(18, 22, 38, 245), Hex(120, 132, 190));
    auto* heroLink = linkFrame->gameObject()->AddComponent<SoulBoardHeroLinkTooltipView>();
    GameObject* rows = RectTransform::CreateObject("Rows", linkFrame->transform());
    Stretch(rows, 12.0f);
    auto* rowLayout = rows->AddComponent<engine::VerticalLayoutGroup>();
    // The layout leaves row sizes alone, so each row keeps its 900 by 84 px. Three rows take 252
    // of the 276 px left inside the insets; a fourth would run over.
    rowLayout->SetChildControlHeight(false);
    rowLayout->SetChildControlWidth(false);
    rowLayout->SetChildForceExpandHeight(false);
    rowLayout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    heroLink->_slotContainer = static_cast<RectTransform*>(rows->transform());
    heroLink->_slotTemplate = &BuildHeroLinkRow;
    AddShowHideLook(linkFrame->gameObject(), heroLink);
    parts.heroLinkTooltip = heroLink;
    // Assigned this late because the panel is created before both tooltips.
    panel->_soulTooltip = tooltip;
    panel->_heroLinkTooltip = heroLink;

    // Owned-soul strip (under the board).
    Image* stripFrame = Panel("OwnedSoulStrip", c, {1020, 230}, {0, -680}, Hex(20, 24, 42), Hex(58, 66, 104));
    GameObject* stripSlots = RectTransform::CreateObject("OwnedSoulSlots", stripFrame->transform());
    Stretch(stripSlots, 10.0f);
    // One row of slots, centred; the strip wraps a long list to two rows of smaller ones.
    auto* stripLayout = stripSlots->AddComponent<engine::GridLayoutGroup>();
    stripLayout->SetCellSize({128.0f, 128.0f});
    stripLayout->SetSpacing({12.0f, 8.0f});
    stripLayout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Seven cells of 128 with six gaps of 12 take 968 px, which fits the 1000 px inside the strip;
    // an eighth would need 1108.
    stripLayout->SetConstraintCount(7);
    stripLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    GameObject* guide = RectTransform::CreateObject("Guide", stripFrame->transform());
    Stretch(guide);
    for (int i = 0; i < 5; ++i) {
        Image* dot = ShapeImage("GuideSlot", guide->transform(), Shape::HexRing, Hex(58, 66, 104), 0.0f);
        auto* r = static_cast<RectTransform*>(dot->transform());
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta({128, 128});
        r->SetAnchoredPosition({(i - 2) * 150.0f, 0});
    }
    auto* strip = stripFrame->gameObject()->AddComponent<SoulInventoryBoardPanel>();
    strip->_ownedSoulSlotContainer = static_cast<RectTransform*>(stripSlots->transform());
    strip->_ownedSoulSlotTemplate = &BuildStripSlot;
    strip->_boardRuntime = runtime;
    strip->_editHost = host;
    strip->_soulTooltip = tooltip;
    strip->_guideTextRoot = guide;
    parts.strip = strip;
    // The hero link tooltip sits over the strip while it is shown.
    linkFrame->transform()->SetAsLastSibling();
    // The soul tooltip ends up above the link tooltip. The buttons and the ghost presenter are
    // created after this and so still draw over both.
    tipFrame->transform()->SetAsLastSibling();

    // Board buttons (bottom corners).
    engine::Button* owned = engine::UiFactory::CreateButton("OwnedSoulButton", c, "", {150, 150}, {-430, -880}, Hex(44, 52, 86));
    if (auto* label = owned->transform()->Find("Text")) engine::Destroy(label->gameObject());
    for (int i = 0; i < 3; ++i) {
        Image* bar = engine::UiFactory::CreateImage("Bar", owned->transform(), Hex(190, 200, 230), {84, 14}, {0, 28.0f - i * 28.0f});
        bar->raycastTarget = false;
    }
    engine::Button* lock = engine::UiFactory::CreateButton("BoardLockButton", c, "", {230, 150}, {405, -880}, Hex(44, 52, 86));
    if (auto* label = lock->transform()->Find("Text")) engine::Destroy(label->gameObject());
    Image* lockShackle = ShapeImage("Shackle", lock->transform(), Shape::Ring, Hex(190, 200, 230), 0.0f);
    auto* ls = static_cast<RectTransform*>(lockShackle->transform());
    ls->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ls->SetSizeDelta({46, 46});
    ls->SetAnchoredPosition({0, 40});
    engine::UiFactory::CreateImage("Body", lock->transform(), Hex(190, 200, 230), {60, 44}, {0, 12})->raycastTarget = false;
    // The state in words under the padlock ("Keep board" / "Board kept").
    engine::Text* lockText = Label("LockLabel", lock->transform(), 28, Hex(226, 232, 248), {220, 44}, {0, -44});
    lockText->SetFontStyle(engine::FontStyle::Bold);
    DRUV_UI::UIButton* lockApp = AppButton(lock);
    // The on look: a gold rim inside the button's edge, under the padlock and its label.
    Image* selected = engine::UiFactory::CreateImage("Selected", lock->transform(), Hex(255, 200, 90));
    selected->raycastTarget = false;
    Stretch(selected->gameObject());
    Image* selectedFill = engine::UiFactory::CreateImage("Fill", selected->transform(), Hex(60, 56, 70));
    selectedFill->raycastTarget = false;
    Stretch(selectedFill->gameObject(), 7.0f);
    // Created last but moved to the start of the child list, so the padlock and label draw over
    // it.
    selected->transform()->SetAsFirstSibling();
    lockApp->buttonSelected = selected->gameObject();
    selected->gameObject()->SetActive(false);
    auto* ui = root->AddComponent<InGameSoulBoardUIManager>();
    ui->_ownedSoulInventoryButton = AppButton(owned);
    ui->_boardCompositionLockButton = lockApp;
    ui->_boardCompositionLockLabel = lockText->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
    ui->_boardCompositionLockTooltip = tooltip;
    // One line over the board's top edge while the Edit phase of a board drawn anew lasts.
    {
        Image* hint = engine::UiFactory::CreateImage("BoardRedrawnHint", boardFrame->transform(), Hex(10, 12, 24, 225), {980, 84}, {0, 490});
        hint->raycastTarget = false;
        engine::Text* hintText = Label("Text", hint->transform(), 42, Hex(255, 224, 150), {960, 84});
        // Overflow keeps a long translation on one line, even past the 960 px box.
        hintText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        hintText->gameObject()->AddComponent<DRUV_table::Localization::BaseTextFont>();
        hint->gameObject()->SetActive(false);
        ui->_boardRedrawnHintRoot = hint->gameObject();
    }
    ui->_boardRuntime = runtime;
    ui->_phaseController = phase;
    parts.uiManager = ui;
    parts.lockButton = lockApp;
    parts.ownedSoulButton = ui->_ownedSoulInventoryButton;

    // Popups of the run scene (the owned-soul list) above the board.
    if (!DRUV_UI::PopupManager::Instance()) {
        // Made only when no popup manager exists; an existing one is used as it stands. The new
        // canvas hangs under root, so it goes away with the screen. Both canvas fields name the
        // same object.
        engine::Canvas* popupCanvas = engine::UiFactory::CreateCanvas("PopupCanvas", 50, root->transform());
        auto* popups = popupCanvas->gameObject()->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = popupCanvas->gameObject();
        popups->_contentsCanvas = popupCanvas->gameObject();
    }

    // Drag ghost, drawn above everything, 120 px above the finger.
    GameObject* ghostObject = RectTransform::CreateObject("SoulDragGhostPresenter", c);
    // The presenter fills the canvas and comes last in it, so the ghost it parents can follow a
    // drag anywhere and draws over the rest.
    Stretch(ghostObject);
    auto* ghost = ghostObject->AddComponent<SoulBoardInventoryDragGhostPresenter>();
    ghost->_ghostParent = static_cast<RectTransform*>(ghostObject->transform());
    ghost->_ghostTemplate = &BuildGhost;
    ghost->_screenPositionOffset = {0.0f, 120.0f};
    // Assigned here because the strip was built before the ghost presenter.
    strip->_dragGhostPresenter = ghost;
    parts.ghost = ghost;
    // The objects built here all hang under parts.root, so destroying that one object takes the
    // other parts with it.
    return parts;
}

}  // namespace Game::InGame::SoulBoard
