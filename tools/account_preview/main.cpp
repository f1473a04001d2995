// Renders the account popups in every language into PNG files, for reviewing their look without
// a display: account_preview [output folder]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/CloudServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/online/AccountPopupTemplates.h"
#include "game/online/AccountPopups.h"
#include "game/online/LoginManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "tools/ToolArgs.h"

using namespace engine;
namespace fs = std::filesystem;
using namespace Game::Account;

int main(int argc, char** argv) {
    std::string outArg;
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "account_preview",
            "usage: account_preview [OUTPUT_FOLDER]\n"
            "  renders the account popups in every language to account_*.png in OUTPUT_FOLDER\n"
            "  (default: the working folder)\n"
            "  --help  this text\n",
            outArg))
        return *rc;
    const fs::path out = outArg.empty() ? fs::current_path() : fs::path(outArg);
    fs::create_directories(out);
    // A throw-away player and cloud so the preview never touches a real save.
    const fs::path data = fs::temp_directory_path() / ("varnholt-account-preview-" + std::to_string(::getpid()));
    fs::remove_all(data);
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    int written = 0;
    {
        TestDriver driver(540, 960);
        DRUV_UI::RegisterUiKitTemplates();
        AccountPopupTemplates::Register();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color{0.16f, 0.19f, 0.26f, 1.0f};
        UiFactory::CreateEventSystem();
        Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
        auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = main->gameObject();
        DRUV_Login::Runtime::Core::LoginBootstrap::Initialize();
        driver.StepSeconds(1.0);

        auto shoot = [&](const std::string& name) {
            driver.StepSeconds(0.6);
            const std::string file = (out / (name + ".png")).string();
            if (SaveScreenshot(file)) ++written;
            else rc = 1;
        };
        const auto& languages = DRUV_table::Localization::LocalizationData::Instance()->LanguagesIsoCode;
        for (const std::string& lang : languages) {
            DRUV_table::Locale::DLocalization::ChangeLanguage(lang);
            auto* link = popups->OpenPopup<Account_LinkPopup>(Account_LinkPopup::PopupName,
                                                              "Prefabs/01_UI/Popup/UI_Account_Link");
            if (auto db = Tavek_Data::GameDatabaseHelper::Load()) db->User.Platform = "guest";
            if (link) link->UpdatePanelVisibility();
            shoot("account_link_guest_" + lang);
            if (auto db = Tavek_Data::GameDatabaseHelper::Load()) db->User.Platform = "emailpassword";
            if (link) link->UpdatePanelVisibility();
            shoot("account_link_linked_" + lang);
            if (link) link->OnDeleteAccountButtonClicked();
            shoot("account_notice_" + lang);
            popups->ClosePopup(Account_Notice::PopupName);
            popups->ClosePopup(Account_LinkPopup::PopupName);
            driver.StepSeconds(0.4);

            auto* login = popups->OpenPopup<Account_EmailLogInPopup>(Account_EmailLogInPopup::PopupName,
                                                                     "Prefabs/01_UI/Popup/UI_Account_EmailLogIn");
            if (login) {
                login->_emailInputField->SetText("player@example.com");
                login->_passwordInputField->SetText("");
            }
            shoot("account_email_login_" + lang);
            popups->ClosePopup(Account_EmailLogInPopup::PopupName);
            auto* create = popups->OpenPopup<Account_EmailCreatePopup>(Account_EmailCreatePopup::PopupName,
                                                                       "Prefabs/01_UI/Popup/UI_Account_EmailCreate");
            if (create) {
                create->_emailInputField->SetText("player@example.com");
                create->_passwordInputField->SetText("abc123");
                create->_confirmPasswordInputField->SetText("abc12");
            }
            shoot("account_email_create_" + lang);
            popups->ClosePopup(Account_EmailCreatePopup::PopupName);
            driver.StepSeconds(0.4);
        }
    }
    World::Reset();
    DRUV_Login::Runtime::Core::LoginManager::ResetServices();
    engine::cloud::CloudServices::Shutdown();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote " : "failed to write some of ") << written << " pictures to " << out.string() << "\n";
    return rc;
}
