#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/online/MailData.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::Mail {

// One mail opened: a reward mail shows its rewards and a claim button; a notice mail shows its
// text, is marked read when shown, and has a confirm button.
class MailDetailPopup : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _contentText;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::Transform> _rewardContainer;
    const engine::Template* _rewardSlotTemplate = nullptr;
    engine::Ref<DRUV_UI::UIButton> _claimButton;

    void SetRewardMail(const MailData& mail, bool isClaimed);
    void SetNoticeMail(const MailData& mail);
    void ShowRewards(const std::vector<MailReward>& rewards);
    void OnClaimButtonClicked();
    void MarkNoticeAsReadAsync(const MailData& mail);
    static void RefreshMailbox();

    const MailData& CurrentMail() const { return _currentMail; }
    bool IsClaimed() const { return _isClaimed; }

private:
    void ShowTexts(const MailData& mail);

    MailData _currentMail;
    bool _hasMail = false;
    bool _isClaimed = false;
};

}  // namespace Game::Mail
