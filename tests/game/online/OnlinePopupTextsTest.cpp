#include "OnlineTestSupport.h"
#include "game/online/OnlineTemplates.h"
#include "tests/game/TextsFitInEveryLanguage.h"

namespace online_test {
namespace {

using Game::Online::OnlineTemplates;

// The online popups as built, before any data: their captions, buttons and placeholders fit in
// every language.
TEST_F(OnlineTest, PopupTextsFitInEveryLanguage) {
    for (const char* path : {OnlineTemplates::NetworkPopupPath, OnlineTemplates::UpdatePopupPath, OnlineTemplates::MailboxPath,
                             OnlineTemplates::MailDetailPath, OnlineTemplates::RankingPath, OnlineTemplates::ProfilePath,
                             OnlineTemplates::NicknamePath, OnlineTemplates::ProfileIconPath}) {
        SCOPED_TRACE(path);
        engine::GameObject* popup = engine::Instantiate(path, canvas_->transform());
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        ExpectTextsFitInEveryLanguage(*driver_, popup);
        engine::Destroy(popup);
        driver_->StepFrames(1);
    }
}

}  // namespace
}  // namespace online_test
