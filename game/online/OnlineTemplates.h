#pragma once

namespace Game::Online {

// Registers the templates of the online popups under their resource paths: the no-network and
// forced-update popups of the title, the mailbox and mail detail, the ranking, the profile with
// its nickname popup and icon picker. Called once at start-up, after the UI kit's templates.
class OnlineTemplates {
public:
    static constexpr const char* NetworkPopupPath = "Prefabs/01_UI/Popup/UI_Title_Network";
    static constexpr const char* UpdatePopupPath = "Prefabs/01_UI/Popup/UI_Title_Update";
    static constexpr const char* MailboxPath = "Prefabs/01_UI/Popup/UI_Mail";
    static constexpr const char* MailDetailPath = "Prefabs/01_UI/Popup/UI_MailDetail";
    static constexpr const char* MailSlotPath = "Prefabs/01_UI/Popup/Contents/MailItemSlot";
    static constexpr const char* RankingPath = "Prefabs/01_UI/Popup/UI_Ranking";
    static constexpr const char* RankingItemPath = "Prefabs/01_UI/Popup/Contents/RankingItem";
    static constexpr const char* ProfilePath = "Prefabs/01_UI/Popup/UI_Profile";
    static constexpr const char* NicknamePath = "Prefabs/01_UI/Popup/UI_Profile_Nickname";
    static constexpr const char* ProfileIconPath = "Prefabs/01_UI/Popup/UI_Profile_Icon";
    static constexpr const char* ProfileIconSlotPath = "Prefabs/01_UI/Popup/Contents/Profile_IconSlot";

    static void Register();
};

}  // namespace Game::Online
