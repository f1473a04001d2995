#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UiKitTemplates.h"
#include "tests/game/soulboard/EditPhaseFixture.h"

// A run in its Edit phase on a fixed seed with the scene root, its run state and its generated
// map, and an exploration flow host standing in for the run's phase flow: the popups are opened
// from it as the flow would and driven through the test driver.
class RunPopupsFixture : public EditPhaseFixture {
protected:
    static constexpr int WaveCount = 10;

    void SetUp() override {
        EditPhaseFixture::SetUp();
        DRUV_UI::RegisterUiKitTemplates();
        engine::GameObject* root = engine::GameObject::Create("InGameManager");
        manager_ = root->AddComponent<Game::InGame::InGameManager>();
        manager_->SetSoulBoardRuntime(screen_.runtime.get());
        manager_->ExplorationOffers().BuildAndAssignPathMap(RunState(), RunSeed, WaveCount, "Stage_01");
        flowHost_ = engine::GameObject::Create("ExplorationFlowHost")->AddComponent<Game::InGame::InGameExplorationFlowHost>();
        driver().StepFrames(1);
    }

    Game::Core::InRunState* RunState() { return manager_->RunState(); }
    Game::InGame::SoulBoard::SoulBoardRuntime* Runtime() { return screen_.runtime.get(); }
    DRUV_UI::PopupManager* Popups() { return DRUV_UI::PopupManager::Instance(); }
    bool IsOpen(const std::string& name) { return Popups() && Popups()->IsPopupOpen(name); }

    // The label text of an object found under `root` by name (first match, active only).
    static std::string TextUnder(engine::GameObject* root, const std::string& name) {
        for (auto* text : root->GetComponentsInChildren<engine::Text>())
            if (text->gameObject()->name == name) return text->text();
        return {};
    }

    Game::InGame::InGameManager* manager_ = nullptr;
    Game::InGame::InGameExplorationFlowHost* flowHost_ = nullptr;
};

#include "game/data/DLocalization.h"
#include "engine/ui/RectTransform.h"

// Every shown text of the object fits its rectangle in each of the seven languages.
inline void ExpectTextsFitInEveryLanguage(engine::TestDriver& driver, engine::GameObject* root) {
    for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver.StepFrames(2);
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->DisplayText().empty() || !text->isActiveAndEnabled()) continue;
            const engine::Vector2 size = text->rectTransform()->size();
            EXPECT_LE(text->preferredHeight(), size.y + 1.0f)
                << language << " " << text->gameObject()->name << " \"" << text->DisplayText() << "\" is too tall for " << size.y;
            if (text->horizontalOverflow == engine::HorizontalWrapMode::Overflow) {
                EXPECT_LE(text->preferredWidth(), size.x + 1.0f)
                    << language << " " << text->gameObject()->name << " \"" << text->DisplayText() << "\" is too wide for " << size.x;
            }
        }
    }
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    driver.StepFrames(1);
}
