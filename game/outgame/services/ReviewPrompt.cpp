/*
 * Asks the player for a star rating and sends high ratings on to the app's store page. The lobby
 * entry opens the popup only while the stored has-reviewed flag is unset. Submitting branches on
 * the star count: 1 to 3 stars end with a toast, while 4 or 5 start a coroutine that reads a store
 * address from the cloud and opens it. Both of these outcomes and the close button set the same
 * flag, so the next lobby start no longer prompts.
 */
#include "game/outgame/services/ReviewPrompt.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/cloud/CloudServices.h"
#include "engine/cloud/ICloudDatabase.h"
#include "engine/platform/Application.h"
#include "game/data/CommonPreset.h"
#include "game/online/OnlineTasks.h"
#include "game/online/VersionCheckService.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace DRUV::Manager {

using Tavek_Data::GameDatabaseHelper;
using VersionCheck::Manager::VersionCheckService;

bool ReviewManager::HasEverRated() { return GameDatabaseHelper::GetHasReviewed(); }

void ReviewManager::MarkRated() { GameDatabaseHelper::SetHasReviewed(true); }

engine::Task<std::string> ReviewManager::LoadStoreUrlFromCloud() {
    // One failure path for a throw in this function and for a read that fails later. It is copied
    // into the continuation, which may run after this function has returned.
    const auto failed = [](const std::string& message) {
        engine::Log::Error("[ReviewManager] 스토어 주소를 읽지 못했습니다: " + message);
        return std::string();
    };
    try {
        // The try block only covers what throws while the read is being started; an error of the
        // read itself arrives in the continuation as an unsuccessful task.
        const auto db = engine::cloud::CloudServices::Database();
        if (!db) return engine::Task<std::string>::FromResult("");
        return Game::Online::Settle(db->Get(CollectionName, DocumentName),
                                    [failed](const engine::Task<engine::cloud::DocumentSnapshot>& read) -> std::string {
                                        if (!read.IsCompletedSuccessfully()) return failed(read.Error());
                                        const engine::cloud::DocumentSnapshot& doc = read.Result();
                                        const engine::cloud::Value* field = doc.Exists() ? doc.Find(FieldStoreUrlAndroid) : nullptr;
                                        if (!field || field->IsNull()) return "";
                                        // A field of another type still yields its text form, so
                                        // the caller gets a string in each case.
                                        return field->IsString() ? field->AsString() : field->ToText();
                                    });
    } catch (const std::exception& e) {
        return engine::Task<std::string>::FromResult(failed(e.what()));
    }
}

engine::Routine ReviewManager::RequestReviewOrStoreAsync(std::function<void()> done) {
    std::string url;
    engine::Task<std::string> read = LoadStoreUrlFromCloud();
    // The wait ends on completion or after the timeout, whichever comes first, so IsCompleted
    // below tells the two apart.
    const engine::WaitForTask<std::string> wait(read, ReadTimeoutSeconds);
    co_await wait;
    if (read.IsCompleted()) {
        // A read that completed without a result gives "", the same value url keeps after a
        // timeout. The store is opened either way.
        url = read.TryResult().value_or("");
    } else {
        engine::Log::Error("[ReviewManager] 스토어 주소 읽기 시간 초과");
    }
    OpenStore(url);
    if (done) done();
}

void ReviewManager::OpenStore(const std::string& optionalUrl) {
    const std::string packageId = engine::Application::identifier();
    const std::string address = VersionCheckService::ResolveStoreUrl(optionalUrl, packageId);
    if (!engine::Application::OpenURL(address))
        engine::Application::OpenURL(DRUV_Data::CommonPreset::Format(VersionCheckService::StoreWebPagePattern, packageId));
}

}  // namespace DRUV::Manager

namespace DRUV_UI {

using DRUV::Manager::ReviewManager;

void UI_ReviewPopup::Start() {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        if (UIButton* star = starButtons[i].get()) {
            // Star values count from 1 while the array counts from 0: index 0 selects 1 star and
            // index 4 selects 5. Each handler captures its own copy.
            const int value = static_cast<int>(i) + 1;
            star->onClick.Add(this, [this, value] {
                selectedStars = std::clamp(value, 1, 5);
                UpdateVisual();
                SetSubmitInteractable(selectedStars > 0);
            });
        }
    }
    if (UIButton* submit = submitButton.get()) submit->onClick.Add(this, [this] { OnSubmit(); });
    UpdateVisual();
    // selectedStars starts at 0, so submitting stays disabled until the first star tap enables it.
    SetSubmitInteractable(false);
}

void UI_ReviewPopup::UpdateVisual() {
    // Fills the row up to the chosen star: with 3 selected, indexes 0 to 2 are covered and 3 and 4
    // are not.
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (UIButton* star = starButtons[i].get()) star->SetCover(static_cast<int>(i) < selectedStars);
}

void UI_ReviewPopup::SetSubmitInteractable(bool enabled) {
    UIButton* submit = submitButton.get();
    if (!submit) return;
    submit->SetInteractable(enabled);
    submit->SetGrayScale(!enabled);
}

void UI_ReviewPopup::OnStar(int index) {
    // Takes a 1-based star number and forces it into 1 to 5: 7 becomes 5, and 0 or -3 becomes 1.
    selectedStars = std::min(index, 5);
    if (selectedStars < 2) selectedStars = 1;
    UpdateVisual();
    SetSubmitInteractable(selectedStars > 0);
}

void UI_ReviewPopup::ShowToast() const {
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowToast("Toast_Review_Desc", "", 1.0f, true);
}

void UI_ReviewPopup::OnSubmit() {
    // Without a choice the popup stays open and the flag stays unset, so the player can still
    // answer.
    if (selectedStars <= 0) {
        ShowToast();
        return;
    }
    // Low ratings count as answered but never reach the store: 3 stars end here, 4 go on to the
    // store request.
    if (selectedStars <= 3) {
        ShowToast();
        ReviewManager::MarkRated();
        Close();
        return;
    }
    // Keeps SubmissionRunning true until the callback below lowers the count again.
    ++_running;
    // The popup can disappear during the wait for the cloud read. The callback therefore saves the
    // answer first, which needs no popup, and touches the popup only if the reference still
    // resolves.
    const engine::Ref<UI_ReviewPopup> self(this);
    engine::Coroutines::Start(ReviewManager::RequestReviewOrStoreAsync([self] {
        ReviewManager::MarkRated();
        if (UI_ReviewPopup* popup = self.get()) {
            --popup->_running;
            popup->Close();
        }
    }));
}

void UI_ReviewPopup::OnCloseButtonClicked() {
    // Dismissing the popup counts as an answer too, so closing it without a rating also ends the
    // prompts.
    ReviewManager::MarkRated();
    UIPopupBase::OnCloseButtonClicked();
}

}  // namespace DRUV_UI

namespace Game::OutGame {

void OutGameReviewEntry::TryOpenReviewPopupOnEnter() {
    if (DRUV::Manager::ReviewManager::HasEverRated()) return;
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->OpenPopup<DRUV_UI::UI_ReviewPopup>(
            DRUV_UI::UI_ReviewPopup::PopupKey,
            DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::UI_ReviewPopup::PopupKey));
}

}  // namespace Game::OutGame
