/*
 * Builds the shared parts of UI templates in code: images, labels, buttons, portraits, popup
 * frames and the base objects of a screen. The larger builders are composed of the small ones, so
 * MakeImage and MakeLabel set the defaults that the rest adjust. Motion has two halves joined by
 * state names: an AnimationController gives states their timing and events, while a UiStateMotion
 * holds the pose drawn for each state. A name changed in one half must change in the other, or
 * that state plays without moving anything. Controllers are built once and shared, while players
 * and motions are added per object.
 */
#include "game/uikit/UiTemplateKit.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/BaseTextFont.h"
#include "game/data/GameDataManager.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/SpriteSequenceTypes.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UIPopupBase.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/WidgetTemplates.h"

namespace DRUV_UI::UiTemplateKit {

using namespace engine;
using DRUV_table::Localization::BaseTextFont;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Gives null for an object with a plain Transform. The helpers here use the result unchecked, so
// pass them UI objects only.
RectTransform* AsRect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
    RectTransform* rt = AsRect(RectTransform::CreateObject(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* MakeImage(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vector2 size,
                 Vector2 pos, Color color) {
    RectTransform* rt = MakeRect(name, parent, size, pos);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->color = color;
    // Images are decoration by default and let touches through; builders that need a touch target
    // switch this back on afterwards.
    image->raycastTarget = false;
    // A sprite with a border is drawn sliced, so its corners keep their shape at any size. A null
    // sprite is allowed and leaves the type alone.
    if (image->sprite() && image->sprite()->border.x > 0) image->type = Image::Type::Sliced;
    return image;
}

BaseTextFont* MakeLabel(const std::string& name, Transform* parent, int fontSize, Color color, Vector2 size,
                        Vector2 pos, TextAnchor align) {
    RectTransform* rt = MakeRect(name, parent, size, pos);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->color = color;
    text->alignment = align;
    // Long text runs past the box instead of breaking into lines; PopupFrame can turn wrapping on
    // for its title.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->raycastTarget = false;
    // The returned component sits on the same object as the Text, so callers reach the Text
    // through GetComponent.
    return rt->gameObject()->AddComponent<BaseTextFont>();
}

std::shared_ptr<AnimationController> PopupController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Show", 0.25f);
        // The event fires at the state's full length, once the fade and shrink have finished. A
        // popup style that supplies its own controller needs the same state names for the poses of
        // AddPopupMotion to run.
        controller->AddState("Hide", 0.18f).AddEvent(0.18f, "OnCloseAnimationEnd");
        controller->SetDefaultState("Show");
        return controller;
    }();
    return c;
}

std::shared_ptr<AnimationController> SlotController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Idle", 1.0f, true);
        // "Show" runs once, raises its event at its end and passes on to the looping "Idle", which
        // is also the state a slot starts in.
        AnimationState& show = controller->AddState("Show", 0.3f);
        show.AddEvent(0.3f, "OnShowAnimationEnd");
        show.next = "Idle";
        controller->SetDefaultState("Idle");
        return controller;
    }();
    return c;
}

std::shared_ptr<AnimationController> ButtonController() {
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        // These four names are the keys under which MakeAppButton registers its poses.
        for (const char* state : {"Normal", "Pressed", "Selected", "Disabled"}) {
            controller->AddState(state, 0.08f);
            controller->AddTransition(state, state);
        }
        controller->SetDefaultState("Normal");
        return controller;
    }();
    return c;
}

AnimationPlayer* AddPlayer(GameObject* go, std::shared_ptr<AnimationController> controller) {
    auto* player = go->AddComponent<AnimationPlayer>();
    player->SetController(std::move(controller));
    return player;
}

UiStateMotion* AddMotion(GameObject* go, AnimationPlayer* player) {
    auto* motion = go->AddComponent<UiStateMotion>();
    motion->player = player;
    return motion;
}

// Poses hold a Ref rather than a raw pointer, so a pose that runs after its target is gone does
// nothing.
void SetScale(const Ref<Transform>& t, float s) {
    Transform* tr = t.get();
    if (!tr) return;
    // A pose held from frame to frame sets the scale it already has (to the bit): no change then.
    const Vector3 now = tr->localScale();
    if (mathf::SameBits(now.x, s) && mathf::SameBits(now.y, s) && mathf::SameBits(now.z, 1.0f)) return;
    tr->SetLocalScale({s, s, 1.0f});
}
void SetAlpha(const Ref<CanvasGroup>& g, float a) {
    if (CanvasGroup* group = g.get()) group->alpha = a;
}

GameObject* AddRedDot(UIButton* button, Transform* parent, Vector2 at, float size, float core, int coreRadius) {
    Image* dot = MakeImage("RedDot", parent, UiArt::Glow(Color{1.0f, 0.25f, 0.22f, 1.0f}), {size, size}, at);
    MakeImage("Core", dot->transform(),
              UiArt::Panel(Color{1.0f, 0.35f, 0.30f, 1}, Color{0.85f, 0.12f, 0.12f, 1}, UiPalette::kCream, coreRadius, 3),
              {core, core});
    // Starts hidden; the button keeps the object in objRedDot so that it can be switched on later.
    dot->gameObject()->SetActive(false);
    button->objRedDot = dot->gameObject();
    return dot->gameObject();
}

// An app button: a glossy panel with a bold label, pressed look by scale, gray-out wired.
UIButton* MakeAppButton(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Color top, Color bottom,
                        const std::string& labelKey, int fontSize) {
    Image* image = MakeImage(name, parent, UiArt::Panel(top, bottom, Color{0.10f, 0.12f, 0.10f, 1.0f}, 36, 4), size, pos);
    // MakeImage turned raycasts off, and the button needs its panel to receive touches.
    image->raycastTarget = true;
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    BaseTextFont* label = MakeLabel("Text", go->transform(), fontSize, Color::White(), size, {0, 2});
    // With an empty key the label's translationKey stays as it was, which leaves the text for the
    // caller to set.
    if (!labelKey.empty()) label->translationKey = labelKey;
    auto* gray = go->AddComponent<GrayScaleUI>();
    gray->grayScaleMaterial = WidgetTemplates::GrayMaterial();
    gray->spriteImages.emplace_back(image);
    gray->texts.emplace_back(label->gameObject()->GetComponent<Text>());
    // The grayed panel is a mid grey; a dark label stays readable on it.
    gray->dimmedTextColor = Color{0.24f, 0.24f, 0.27f, 1.0f};
    AnimationPlayer* player = AddPlayer(go, ButtonController());
    // Unscaled time lets the press motion run on while the game's time scale is zero.
    player->SetUnscaledTime(true);
    UiStateMotion* motion = AddMotion(go, player);
    const Ref<Transform> t(go->transform());
    // Starts at 0.94, the scale at which "Pressed" ends, so a release carries on from the pressed
    // size and springs slightly past 1 before settling. "Selected" uses the same motion because a
    // release may lead to either state.
    motion->SetPose("Normal", [t](float p) { SetScale(t, Lerp(0.94f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose("Selected", [t](float p) { SetScale(t, Lerp(0.94f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose("Pressed", [t](float p) { SetScale(t, Lerp(1.0f, 0.94f, Easing::Evaluate(Ease::OutQuad, p))); });
    // Ignores progress and sets full size at once, so a button disabled while held down does not
    // stay shrunken.
    motion->SetPose("Disabled", [t](float) { SetScale(t, 1.0f); });
    auto* app = go->AddComponent<UIButton>();
    app->textButton = label;
    return app;
}

// The hero portrait's frame animation: a looping "Idle" state whose events draw the idle frames
// of the bound hero ("<hero id>_idle_<frame>") onto the portrait image. The slot view takes the
// drawer from the image's parent and the binder switches the player on for a placed hero.
constexpr int PortraitIdleFrameCount = 6;
// Six frames of 0.12 s make a loop of 0.72 s.
constexpr float PortraitIdleFrameSeconds = 0.12f;

std::shared_ptr<const DRUV_Animation::SpriteSequenceClipCatalog> PortraitClipCatalog() {
    static const auto catalog = [] {
        auto c = std::make_shared<DRUV_Animation::SpriteSequenceClipCatalog>();
        c->name = "HeroPortraitClips";
        DRUV_Animation::SpriteSequenceClipEntry idle;
        idle._clipId = "Idle";
        // D2 pads the frame number to two digits: hero 101 at frame 3 gives "101_idle_03".
        idle._namePattern = "{0}_idle_{1:D2}";
        c->_entries.push_back(idle);
        return c;
    }();
    return catalog;
}

std::shared_ptr<const engine::AnimationController> PortraitIdleController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimationController>();
        engine::AnimationState& idle = c->AddState("Idle", PortraitIdleFrameCount * PortraitIdleFrameSeconds, true);
        // Events fall at the start of each frame's span: 0, 0.12 and so on up to 0.60. The last
        // frame then stays for its own 0.12 s before the loop restarts, so the state's length must
        // remain count times seconds.
        for (int frame = 0; frame < PortraitIdleFrameCount; ++frame) idle.AddEvent(frame * PortraitIdleFrameSeconds, "DrawIdle", frame);
        return c;
    }();
    return controller;
}

void AddHeroIdlePortrait(GameObject* portraitRoot, Image* portrait) {
    // The player first: the drawer links to it and registers its event handlers when it wakes.
    auto* player = portraitRoot->AddComponent<engine::AnimationPlayer>();
    player->SetController(PortraitIdleController());
    player->SetUnscaledTime(true);
    // Off until a hero is placed, so an empty slot raises no draw events.
    player->SetEnabled(false);
    auto* drawer = portraitRoot->AddComponent<DRUV_Animation::SpriteSequenceDrawer>();
    drawer->_clipCatalog = PortraitClipCatalog();
    drawer->_targets._image = portrait;
}

engine::Button* AddCloseButton(UIPopupBase* popup, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size, const char* name) {
    UIButton* close = MakeAppButton(name, parent, size, at, Color{0.55f, 0.58f, 0.70f, 1}, Color{0.30f, 0.33f, 0.45f, 1}, "UI_Text_Close", 46);
    engine::Button* button = close->GetComponent<engine::Button>();
    // The popup's list takes the engine Button, not the UIButton around it, and the same Button is
    // returned to the caller.
    popup->_closeButtons.emplace_back(button);
    return button;
}

// Turns an existing rect into a button, so the card keeps its size and place. Unlike MakeAppButton
// it adds no label, player or motion: the card does not scale when pressed, and only its face is
// listed for graying.
UIButton* MakeCardButton(RectTransform* card, std::shared_ptr<Sprite> face) {
    Image* image = card->gameObject()->AddComponent<Image>();
    image->SetSprite(std::move(face));
    if (image->sprite() && image->sprite()->border.x > 0) image->type = Image::Type::Sliced;
    image->raycastTarget = true;
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    auto* gray = card->gameObject()->AddComponent<GrayScaleUI>();
    gray->grayScaleMaterial = WidgetTemplates::GrayMaterial();
    gray->spriteImages.emplace_back(image);
    return card->gameObject()->AddComponent<UIButton>();
}

// The fade acts on the whole group while the scale acts on the body alone, so the dim behind a
// popup fades with it but keeps covering the screen. With showFrom 0.8 the body grows from 0.8,
// passes 1 briefly and settles there; on "Hide" it moves evenly from 1 to hideTo.
void AddPopupMotion(GameObject* go, RectTransform* body, CanvasGroup* group, AnimationPlayer* player, float showFrom,
                    float hideTo) {
    UiStateMotion* motion = AddMotion(go, player);
    const Ref<Transform> b(body);
    const Ref<CanvasGroup> g(group);
    motion->SetPose("Show", [b, g, showFrom](float p) {
        SetAlpha(g, Easing::Evaluate(Ease::OutQuad, p));
        SetScale(b, Lerp(showFrom, 1.0f, Easing::Evaluate(Ease::OutBack, p)));
    });
    motion->SetPose("Hide", [b, g, hideTo](float p) {
        SetAlpha(g, 1.0f - Easing::Evaluate(Ease::InQuad, p));
        SetScale(b, Lerp(1.0f, hideTo, p));
    });
}

// Builds the common popup skeleton on go and returns the body, to which callers add their content.
// The player comes back through the reference, and a non-null titleOut is filled whatever the
// title style, since asking for it is enough to have a title made.
RectTransform* PopupFrame(GameObject* go, Vector2 bodySize, Vector2 bodyAt, const char* titleKey, AnimationPlayer*& player,
                          BaseTextFont** titleOut, const PopupFrameStyle& style) {
    using Title = PopupFrameStyle::Title;
    RectTransform* root = AsRect(go);
    root->StretchToParent();
    auto* group = go->AddComponent<CanvasGroup>();
    Image* dim = MakeImage("Dim", root, nullptr, {0, 0}, {}, Color{0.02f, 0.03f, 0.06f, style.dimAlpha});
    dim->raycastTarget = true;  // the screen below takes no touches
    AsRect(dim->gameObject())->StretchToParent();
    // Created after the dim, because later siblings are drawn on top.
    RectTransform* body = MakeRect("Body", root, bodySize, bodyAt);
    // Runs before the panel exists, so whatever the callback adds to the body lies beneath the
    // panel.
    if (style.underPanel) style.underPanel(body);
    // A panelSize whose x is zero or less means the panel takes the body's size.
    const Vector2 panelSize = style.panelSize.x > 0 ? style.panelSize : bodySize;
    MakeImage("Panel", body, style.panel ? style.panel : UiArt::Panel(UiPalette::kNavyTop, UiPalette::kNavyBottom, UiPalette::kGold, 44, 6),
              panelSize);
    BaseTextFont* title = nullptr;
    if (style.title == Title::Ribbon) {
        Image* ribbon = MakeImage("Ribbon", body,
                                  UiArt::Panel(Color{0.86f, 0.34f, 0.30f, 1}, Color{0.55f, 0.15f, 0.18f, 1}, UiPalette::kGold,
                                               style.ribbonRadius, style.ribbonBorder),
                                  style.ribbonSize, style.ribbonAt);
        title = MakeLabel(style.titleName, ribbon->transform(), style.titleFontSize, UiPalette::kCream, style.titleBox, style.titleAt);
    } else if (style.title == Title::Always || titleKey || titleOut) {
        // The label is the body's width less the inset, and its centre lies 70 below the top edge:
        // in a body 1000 high that is y = 430.
        title = MakeLabel(style.titleName, body, style.titleFontSize, UiPalette::kCream, {bodySize.x - style.titleInset, style.titleHeight},
                          {0, bodySize.y / 2 - 70});
    }
    if (title) {
        Text* text = title->GetComponent<Text>();
        if (style.titleWraps) text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        if (style.titleLineSpacing > 0) text->SetLineSpacing(style.titleLineSpacing);
        // Without a key the title keeps its default text source, and the caller writes to it
        // through titleOut.
        if (titleKey) title->translationKey = titleKey;
        if (titleOut) *titleOut = title;
    }
    player = AddPlayer(go, style.controller ? style.controller : PopupController());
    if (style.unscaledTime) player->SetUnscaledTime(true);
    AddPopupMotion(go, body, group, player, style.showFrom, style.hideTo);
    return body;
}

// Creates the objects a screen stands on and returns its three canvases.
ScreenCanvases BuildScreenScaffold(Color background) {
    // An existing data manager is kept, so building a further screen does not add a second one.
    if (!Game::GameDataManager::Instance()) GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = background;
    UiFactory::CreateEventSystem();
    ScreenCanvases canvases;
    canvases.screen = UiFactory::CreateCanvas("Canvas", 0);
    // The sorting orders 0, 50 and 100 put popups above the screen and the front canvas above
    // both, with room between them for other canvases.
    canvases.popup = UiFactory::CreateCanvas("Canvas_Popup", 50);
    canvases.front = UiFactory::CreateCanvas("Canvas_Front", 100);
    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    // The popup manager works with these two canvases; the screen canvas is not handed to it.
    popups->_defaultCanvas = canvases.popup->gameObject();
    popups->_frontCanvas = canvases.front->gameObject();
    return canvases;
}

}  // namespace DRUV_UI::UiTemplateKit
