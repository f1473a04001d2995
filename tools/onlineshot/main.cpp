// Renders the online popups over an empty scene into PNG files at 1080 × 1920 in every language,
// for reviewing their look without a display: onlineshot [output folder]
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/TestDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/online/LoginManager.h"
#include "game/online/MailManager.h"
#include "game/online/Contents_Ranking.h"
#include "game/online/MailDetailPopup.h"
#include "game/online/MailItemSlot.h"
#include "game/online/NetworkCheckPopup.h"
#include "game/online/VersionCheckPopup.h"
#include "game/online/MailboxPopup.h"
#include "game/online/OnlineTemplates.h"
#include "game/online/ProfilePopups.h"
#include "game/online/UserProfileManager.h"
#include "game/online/RankingManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "tools/ToolArgs.h"

using namespace engine;
using Tavek_Data::GameDatabaseHelper;
namespace fs = std::filesystem;

namespace {

bool StepUntil(TestDriver& driver, const std::function<bool()>& done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

template <class T>
bool Await(TestDriver& driver, const Task<T>& task) {
    return StepUntil(driver, [&] { return task.IsCompleted(); });
}

}  // namespace

int main(int argc, char** argv) {
    std::string outArg;
    if (const auto rc = tools::ParseOptionalArgument(
            argc, argv, "onlineshot",
            "usage: onlineshot [OUTPUT_FOLDER]\n"
            "  renders the mailbox with the welcome mail and its detail, the title's network and update\n"
            "  popups, the ranking with a few players, and the profile with its nickname popup and icon\n"
            "  picker, in every language, to <popup>_<LANG>.png in OUTPUT_FOLDER (default: the working\n"
            "  folder)\n"
            "  --help  this text\n",
            outArg))
        return *rc;
    const fs::path out = outArg.empty() ? fs::current_path() : fs::path(outArg);
    fs::create_directories(out);
    // A throw-away player and cloud so the preview never touches real data.
    const fs::path data = fs::temp_directory_path() / ("varnholt-onlineshot-" + std::to_string(::getpid()));
    fs::remove_all(data);
    AppPaths::SetDataDir(data);
    DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
    AudioSystem::UseNullBackend();

    int rc = 0;
    {
        TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        Game::Online::OnlineTemplates::Register();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color{0.16f, 0.19f, 0.26f, 1.0f};
        GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        UiFactory::CreateEventSystem();
        Canvas* main = UiFactory::CreateCanvas("Canvas", 0);
        Canvas* front = UiFactory::CreateCanvas("Canvas_Front", 100);
        auto* popups = GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>();
        popups->_defaultCanvas = main->gameObject();
        popups->_frontCanvas = front->gameObject();

        cloud::EmbeddedCloudOptions options;
        options.folder = data / "cloud";
        options.passwordHashCost = cloud::PasswordHashCost::Minimum;
        auto embedded = cloud::EmbeddedCloud::Open(options);
        if (!embedded) return 1;
        cloud::CloudServices::UseEmbedded(embedded);
        auto* login = GameObject::Create("LoginManager")->AddComponent<DRUV_Login::Runtime::Core::LoginManager>();
        // The login manager signs in as a guest by itself; without it, an anonymous account.
        StepUntil(driver, [&] { return login->IsLoggedIn(); }, 5.0);
        if (!login->IsLoggedIn()) {
            auto signIn = embedded->Auth()->SignInAnonymously();
            Await(driver, signIn);
            if (signIn.IsCompletedSuccessfully()) login->SetCurrentUid(signIn.Result().uid);
        }
        const std::string uid = login->CurrentUid();

        // The mailbox with the shipped welcome mail.
        auto* mail = Game::Mail::MailManager::EnsureInstance();
        auto init = mail->InitializeAsync();
        Await(driver, init);
        for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
            DRUV_table::Locale::DLocalization::ChangeLanguage(language);
            mail->OpenMailbox();
            auto* box = World::FindFirstObjectByType<Game::Mail::MailboxPopup>();
            const std::string title = mail->GetMails().empty() ? "" : mail->GetMails()[0].GetLocalizedTitle(language);
            StepUntil(driver, [&] {
                return box && !box->ActiveSlots().empty() && box->ActiveSlots()[0]->Mail().GetLocalizedTitle(language) == title &&
                       driver.ReadText("Text_Title") == title;
            });
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("mailbox_") + language + ".png")).string())) rc = 1;
            if (!mail->GetMails().empty()) {
                mail->OpenMailDetail(&mail->GetMails()[0], false);
                driver.StepSeconds(1.0);
                if (!SaveScreenshot((out / (std::string("maildetail_") + language + ".png")).string())) rc = 1;
                popups->ClosePopup(Game::Mail::MailManager::DetailName);
                driver.StepSeconds(0.5);
            }
            popups->ClosePopup(Game::Mail::MailManager::MailboxName);
            driver.StepSeconds(0.5);
            // The title's two check popups.
            auto* network = popups->OpenPopup<Game::Network::NetworkCheckPopup>("UI_Title_Network", Game::Online::OnlineTemplates::NetworkPopupPath);
            if (network) network->Show(nullptr, nullptr);
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("network_") + language + ".png")).string())) rc = 1;
            popups->ClosePopup("UI_Title_Network");
            auto* update = popups->OpenPopup<VersionCheck::Manager::VersionCheckPopup>("UI_Title_Update", Game::Online::OnlineTemplates::UpdatePopupPath);
            if (update) update->Show(nullptr);
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("update_") + language + ".png")).string())) rc = 1;
            popups->ClosePopup("UI_Title_Update");
            driver.StepSeconds(0.5);
        }

        // The ranking with a few players and the player's own row.
        auto admin = embedded->OperatorDatabase();
        const struct {
            const char* id;
            const char* nickname;
            const char* icon;
            int clears;
        } players[] = {{"p1", "Aldric", "Hero_03", 412}, {"p2", "Mirae", "Hero_02", 388}, {"p3", "Tomasz", "Hero_05", 251},
                       {"p4", "Yuki", "Hero_04", 197},   {"p5", "Sol", "Hero_06", 142},     {"p6", "Kenji", "Hero_01", 96},
                       {"p7", "Ines", "Hero_07", 71}};
        for (const auto& p : players) {
            auto put = admin->Set("users", p.id,
                                  {{"Nickname", p.nickname}, {"ProfileIcon", p.icon}, {"TotalClearCount", p.clears}});
            Await(driver, put);
        }
        if (!uid.empty()) {
            GameDatabaseHelper::SetNickname("Varn");
            auto me = admin->Merge("users", uid, {{"Nickname", "Varn"}, {"ProfileIcon", "Hero_02"}, {"TotalClearCount", 120}});
            Await(driver, me);
        }
        for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
            DRUV_table::Locale::DLocalization::ChangeLanguage(language);
            auto* ranking = popups->OpenPopup<DRUV::Ranking::Contents_Ranking>("UI_Ranking", Game::Online::OnlineTemplates::RankingPath);
            StepUntil(driver, [&] { return ranking && ranking->Items().size() == 8; });
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("ranking_") + language + ".png")).string())) rc = 1;
            popups->ClosePopup("UI_Ranking");
            driver.StepSeconds(0.5);
        }

        // The profile.
        DRUV::Profile::UserProfileManager::EnsureInstance();
        GameDatabaseHelper::SetUserLevel(7);
        GameDatabaseHelper::AddExp(GameDatabaseHelper::GetRequiredExpForNextLevel() / 2);
        GameDatabaseHelper::AddPlayTime(5 * 3600 + 17 * 60 + 42);
        for (int i = 0; i < 23; ++i) GameDatabaseHelper::IncrementPlayCount();
        for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
            DRUV_table::Locale::DLocalization::ChangeLanguage(language);
            auto* profile = popups->OpenPopup<DRUV::Profile::UserProfileUI>("UI_Profile", Game::Online::OnlineTemplates::ProfilePath);
            driver.StepSeconds(1.0);
            if (profile) profile->UpdateUI();
            driver.StepSeconds(0.2);
            if (!SaveScreenshot((out / (std::string("profile_") + language + ".png")).string())) rc = 1;
            if (profile) profile->OpenNicknamePopup();
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("nickname_") + language + ".png")).string())) rc = 1;
            popups->ClosePopup("UI_Profile_Nickname");
            driver.StepSeconds(0.5);
            if (profile) profile->OpenProfileIconPopup();
            driver.StepSeconds(1.0);
            if (!SaveScreenshot((out / (std::string("profileicon_") + language + ".png")).string())) rc = 1;
            popups->ClosePopup("UI_Profile_Icon");
            popups->ClosePopup("UI_Profile");
            driver.StepSeconds(0.5);
        }
    }
    cloud::CloudServices::Shutdown();
    World::Reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::cout << (rc == 0 ? "wrote the online popups to " : "failed to write the online popups to ") << out.string() << "\n";
    return rc;
}
