// A stand-in "Title" scene: enough widgets to see and try the UI until the real title screen exists.
#include "apps/varnholt/TitleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace varnholt {

// Places its widgets by literal size and offset alone, so moving one row leaves the others where
// they are. The order down the canvas is the band at 560, the Korean title at 420, the Latin title
// at 250, the subtitle at 160, the button at -420 and the version line at -880.
void BuildPlaceholderTitleScene() {
    using namespace engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.05f, 0.06f, 0.10f, 1.0f};
    UiFactory::CreateEventSystem();

    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    Image* bg = UiFactory::CreateImage("Background", root, {0.10f, 0.14f, 0.24f, 1.0f});
    static_cast<RectTransform*>(bg->transform())->StretchToParent();
    // The image covers the whole canvas and is only decoration, so it is taken out of raycasts and
    // leaves the pointer to the button.
    bg->raycastTarget = false;

    Image* band = UiFactory::CreateImage("Band", root, {0.85f, 0.65f, 0.25f, 1.0f}, {1080, 12}, {0, 560});
    band->raycastTarget = false;
    Text* ko = UiFactory::CreateText("Text_Title_Ko", root, "바른홀트", 150, {1000, 220}, {0, 420});
    ko->color = {1.0f, 0.93f, 0.75f, 1.0f};
    Text* en = UiFactory::CreateText("Text_Title", root, "VARNHOLT", 96, {1000, 140}, {0, 250});
    en->color = {0.75f, 0.85f, 1.0f, 1.0f};
    UiFactory::CreateText("Text_Subtitle", root, "Soul board roguelite", 48, {1000, 80}, {0, 160})->color = {0.6f, 0.65f, 0.75f, 1};

    Button* start = UiFactory::CreateButton("Button_Start", root, "시작 / Start", {560, 150}, {0, -420});
    // The handler captures nothing, so it holds no pointer into this scene when the load replaces
    // it. "OutGame" is looked up by name and has to be registered elsewhere.
    start->onClick.Add(start, [] { SceneManager::LoadScene("OutGame"); });
    UiFactory::CreateText("Text_Version", root, "placeholder title", 36, {600, 60}, {0, -880})->color = {0.5f, 0.5f, 0.55f, 1};
}

void RegisterPlaceholderTitleScene() {
    // The test sees only what is registered at this moment, so code that registers another "Title"
    // has to run before this call to win.
    if (!engine::SceneManager::HasScene("Title")) engine::SceneManager::RegisterScene("Title", BuildPlaceholderTitleScene);
}

}  // namespace varnholt
