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
#include "tests/game/TextsFitInEveryLanguage.h"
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
