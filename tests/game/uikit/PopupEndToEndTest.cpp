/*
 * Runs popups and toasts the way a player meets them: a popup opened by PopupManager is closed by
 * a click sent through TestDriver, and a toast is read off the screen and left to expire.
 * Everything shares one World, so the popup part ends before the toast part begins.
 */
#include <gtest/gtest.h>

#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/data/DLocalization.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/ToastMessage.h"
#include "game/uikit/UiKitTemplates.h"

using namespace engine;
using namespace DRUV_UI;

namespace {

// Adds nothing, but the type name matters: with name and path left empty, OpenPopup uses
// "SettingsPopup" as the key and as the last part of the template path.
class SettingsPopup : public UIPopupBase {};

TEST(PopupEndToEndTest, OpenThenClickCloseThroughTheDriver) {
    Log::SetConsoleEnabled(false);
    World::Reset();
    {
        // The inner block ends the driver's life before World::Reset runs below.
        TestDriver driver;
        Resources::RegisterTemplate("Prefabs/01_UI/Popup/SettingsPopup", [](Transform* parent) {
            GameObject* go = RectTransform::CreateObject("SettingsPopup", parent);
            dynamic_cast<RectTransform*>(go->transform())->SetSizeDelta({800, 600});
            UiFactory::CreateImage("Panel", go->transform(), Color{0.1f, 0.1f, 0.2f, 1}, {800, 600});
            auto* popup = go->AddComponent<SettingsPopup>();
            // The popup closes from the buttons in this list, so without the entry the click would
            // land on a button that does nothing to it.
            popup->_closeButtons.push_back(UiFactory::CreateButton("Button_Close", go->transform(), "X", {120, 120}, {320, 220}));
            return go;
        });
        UiFactory::CreateEventSystem();
        auto* manager = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        manager->_defaultCanvas = UiFactory::CreateCanvas("Canvas")->gameObject();
        int closed = 0;
        manager->OpenPopup<SettingsPopup>("", "", true, [&] { ++closed; });
        // Gives the new popup frames to run before the driver looks for its button and clicks it.
        driver.StepFrames(2);
        ASSERT_TRUE(manager->IsPopupOpen("SettingsPopup"));
        ASSERT_TRUE(driver.Click("Button_Close"));
        driver.StepFrames(1);
        EXPECT_FALSE(manager->IsPopupOpen("SettingsPopup"));
        EXPECT_EQ(closed, 1);

        // The shipped toast shows the text of its key and goes away by itself.
        RegisterUiKitTemplates();
        manager->ShowToast("Toast_Warning_Default");
        driver.StepFrames(1);
        ASSERT_NE(ToastMessage::Instance(), nullptr);
        const std::string shown = driver.ReadText("Text_Message");
        // The expected text comes from the same localization lookup, so the check holds in
        // whichever language is current. The check for a non-empty string keeps two empty results
        // from passing as a match.
        EXPECT_EQ(shown, DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Toast_Warning_Default"));
        EXPECT_FALSE(shown.empty());
        // No duration was passed to ShowToast, so 1.6 s has to cover the default display time and
        // the hiding together.
        driver.StepSeconds(1.6);
        EXPECT_EQ(ToastMessage::Instance(), nullptr);
    }
    World::Reset();
    Log::SetConsoleEnabled(true);
}

}  // namespace
