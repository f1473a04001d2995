#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/InGameRunCoinService.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/StageData.h"
#include "game/data/TableDataCenter.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/presentation/field/InGameBattleFieldPositionLayout.h"
#include "game/run/EventNodeFindItemService.h"
#include "game/run/InGameStageBackgroundTemplates.h"
#include "game/run/InGame_CommonUIManager.h"
#include "game/run/RunShopOfferEntry.h"
#include "game/run/RunShopOfferService.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/view/BattleWorldPositionUtil.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/soulboard/view/InGameSoulBoardUIManager.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/data/DLocalization.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/view/SoulBoardPanel.h"
#include "game/soulboard/view/SoulBoardSlotView.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/render/Texture.h"
#include "engine/render/Sprite.h"
#include "game/uikit/UnitFigureArt.h"
#include "game/uikit/TableArt.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/data/HeroData.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/hero/HeroSoulThemeColorCatalog.h"
#include "game/presentation/field/InGameBattleUnit.h"
#include <cmath>
#include "engine/ui/Text.h"
#include "game/presentation/widgets/DamagePanel.h"
#include "game/presentation/widgets/UnitWorldBarViews.h"
#include "engine/anim/AnimationPlayer.h"
#include "game/soulboard/model/SoulBoardWaveEndContext.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/LootFx.h"
#include "game/uikit/ObjectPoolManager.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/uikit/UiTemplateKit.h"
#include "tools/ToolArgs.h"
#include "tools/autoplay/AutoPlayer.h"

using Game::InGame::InGamePhase;
using tools::autoplay::AutoPlayer;
using tools::autoplay::RunRequest;

namespace {

// Whole runs of the shipped content through the run scene, played by the auto-player.
class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    }
    void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

    std::filesystem::path previousRoot_;
};

// The shop's offers and the event's found item of the run's current wave.
std::vector<std::string> NodeOffers(const Game::InGame::InGameBattleScreenBuilder::Parts& parts) {
    Game::Core::InRunState* state = parts.runRoot->RunState();
    std::vector<std::string> out;
    Game::InGame::Services::RunShopOfferService::Offers souls, items;
    Game::InGame::Services::RunShopOfferService().RollOffers(state, souls, items);
    for (const auto* offers : {&souls, &items})
        for (const auto& entry : *offers) out.push_back(entry ? entry->StringId : "-");
    Game::InGame::Services::EventNodeFindItemService::ItemRow found;
    out.push_back(Game::InGame::Services::EventNodeFindItemService().TryRoll(state, parts.board.runtime.get(), found) && found ? found->StringId : "-");
    return out;
}

// Every wave of a map: its nodes' types, monsters in spawn order and links.
std::vector<std::string> MapLayout(const Game::Core::ExplorationPathMap& map) {
    std::vector<std::string> out;
    for (int wave = 1; wave <= map.MaxWaveCount; ++wave) {
        const auto offer = map.GetWave(wave);
        out.push_back("wave " + std::to_string(offer ? offer->SlotCount : -1));
        for (int s = 0; offer && s < offer->SlotCount; ++s) {
            const auto& slot = offer->Slots[static_cast<size_t>(s)];
            std::string node = std::to_string(static_cast<int>(slot->NodeType));
            for (const std::string& id : slot->BattleMonsterIds) node += " " + id;
            node += " ->";
            for (int k = 0; k < slot->OutgoingLinkCount; ++k) node += " " + std::to_string(slot->GetOutgoingLink(k));
            out.push_back(node);
        }
    }
    return out;
}

}  // namespace

TEST_F(RunFlowTest, AWonRunGoesFromTheRecordThroughEveryWaveToTheLobbyAndReplaysTheSame) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 1;
    const auto first = player.Play(request);
    ASSERT_TRUE(first.Finished);
    EXPECT_TRUE(first.Victory);
    EXPECT_EQ(first.WavesCleared, 10);
    EXPECT_GT(first.Kills, 0);
    EXPECT_GT(first.Coins, 0);
    const auto again = player.Play(request);
    EXPECT_EQ(again.Line(), first.Line());
    request.Seed = 2;
    EXPECT_NE(player.Play(request).TraceHash, first.TraceHash);
}

TEST_F(RunFlowTest, ADefeatIsRevivedOnceAndWithoutTheReviveTheRunEndsThere) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 2;
    const auto revived = player.Play(request);
    ASSERT_TRUE(revived.Finished);
    EXPECT_TRUE(revived.Revived);
    request.AllowRevive = false;
    const auto lost = player.Play(request);
    ASSERT_TRUE(lost.Finished);
    EXPECT_FALSE(lost.Victory);
    EXPECT_FALSE(lost.Revived);
    EXPECT_LT(lost.WavesCleared, 10);
    EXPECT_LE(lost.Kills, revived.Kills);
}

// Leaving a run pays its result into the player data: the stage's coins and gems of a victory or
// a defeat, its kills, experience of one per five kills, and for a victory only one clear and
// the cleared stage.
TEST_F(RunFlowTest, LeavingARunPaysItsResultIntoThePlayerData) {
    using H = Tavek_Data::GameDatabaseHelper;
    DRUV_table::DataTable::TableDataCenter tables;
    tables.LoadAllTables();
    const auto stage = tables.GetByStringId<DRUV_table::Data::StageData>("Stage_01");
    ASSERT_NE(stage, nullptr);
    ASSERT_GT(stage->WinCoin, 0);
    // Experience over the levels reached: each level left took its own amount.
    const auto totalExp = [](int32_t level, int32_t exp) {
        int64_t total = exp;
        for (int32_t l = 1; l < level; ++l) total += H::GetRequiredExpForLevel(l + 1);
        return total;
    };
    AutoPlayer player;
    // Seeds in turn until one run was won and one lost; each pays what its result says.
    bool won = false, lost = false;
    for (uint32_t seed = 1; seed <= 12 && !(won && lost); ++seed) {
        H::ResetGameProgressData();
        const auto before = H::Load();
        ASSERT_NE(before, nullptr);
        const int32_t coins = H::GetCoin(), gems = H::GetGem();
        const int32_t clears = before->User.TotalClearCount, kills = before->User.TotalKilledEnemies;
        const int64_t exp = totalExp(before->User.UserLevel, before->User.CurrentExp);
        ASSERT_FALSE(H::IsStageCleared("Stage_01"));
        RunRequest request;
        request.Seed = seed;
        const auto outcome = player.Play(request);
        ASSERT_TRUE(outcome.Finished) << outcome.Line();
        const bool victory = outcome.Victory;
        (victory ? won : lost) = true;
        const auto after = H::Load();
        EXPECT_EQ(H::GetCoin() - coins, victory ? stage->WinCoin : stage->LoseCoin) << outcome.Line();
        EXPECT_EQ(H::GetGem() - gems, victory ? stage->WinGem : stage->LoseGem) << outcome.Line();
        EXPECT_EQ(totalExp(after->User.UserLevel, after->User.CurrentExp) - exp, outcome.Kills / 5) << outcome.Line();
        EXPECT_EQ(after->User.TotalKilledEnemies - kills, outcome.Kills) << outcome.Line();
        EXPECT_EQ(after->User.TotalClearCount - clears, victory ? 1 : 0) << outcome.Line();
        EXPECT_EQ(H::IsStageCleared("Stage_01"), victory) << outcome.Line();
    }
    EXPECT_TRUE(won);
    EXPECT_TRUE(lost);
}

// The auto-player plays a short party as the lobby hands it over (three slots, the last ones
// empty) and refuses a stage or hero the tables do not have, with the reason, before any run.
TEST_F(RunFlowTest, TheAutoPlayerPlaysAShortPartyAndRefusesUnknownIds) {
    const struct {
        const char* name;
        std::string stage;
        std::vector<std::string> party;
        std::string refusal;
    } rows[] = {
        {"two heroes", "Stage_01", {"Hero_01", "Hero_02"}, ""},
        {"one hero", "Stage_02", {"Hero_03"}, ""},
        {"unknown stage", "Stage_99", {"Hero_01", "Hero_02", "Hero_03"}, "unknown stage Stage_99"},
        {"unknown hero", "Stage_01", {"Hero_01", "Hero_99"}, "unknown hero Hero_99"},
    };
    AutoPlayer player;
    for (const auto& row : rows) {
        RunRequest request;
        request.StageStringId = row.stage;
        request.Party = row.party;
        const auto record = AutoPlayer::RecordFor(request);
        ASSERT_EQ(record->HeroStringIds.size(), 3u) << row.name;
        for (size_t i = 0; i < 3; ++i) {
            const bool listed = i < row.party.size();
            EXPECT_EQ(record->HeroStringIds[i], listed ? row.party[i] : "") << row.name;
            EXPECT_EQ(record->HeroSoulLevels[i], listed ? 1 : 0) << row.name;
        }
        const auto outcome = player.Play(request);
        EXPECT_EQ(outcome.Refusal, row.refusal) << row.name;
        if (row.refusal.empty()) {
            EXPECT_TRUE(outcome.Finished) << row.name << ": " << outcome.Line();
            EXPECT_GT(outcome.Kills, 0) << row.name << ": " << outcome.Line();
        } else {
            EXPECT_FALSE(outcome.Finished) << row.name;
        }
    }
}

// Every tool takes a language code as the texts list it, in any case, and names the codes there
// are when it does not know one.
TEST_F(RunFlowTest, ToolsTakeLanguageCodesInAnyCase) {
    const struct {
        const char* value;
        const char* code;  // null: refused
    } rows[] = {{"ja", "JA"}, {"JA", "JA"}, {"zh-cn", "ZH-CN"}, {"Zh-Tw", "ZH-TW"}, {"pt", "PT"}, {"xx", nullptr}, {"", nullptr}, {"EN ", nullptr}};
    for (const auto& row : rows) {
        std::string code = "unchanged", error;
        const bool ok = tools::ResolveLanguageCode(row.value, code, error);
        EXPECT_EQ(ok, row.code != nullptr) << row.value;
        if (row.code) {
            EXPECT_EQ(code, row.code) << row.value;
            EXPECT_TRUE(error.empty()) << row.value;
        } else {
            EXPECT_EQ(code, "unchanged") << row.value;
            EXPECT_NE(error.find("unknown language"), std::string::npos) << error;
            EXPECT_NE(error.find("KO, EN, JA, ZH-CN, ZH-TW, ES, PT"), std::string::npos) << error;
        }
    }
}

TEST_F(RunFlowTest, RestartLoadsTheRunSceneAgainWithTheSameSeedMapAndOffers) {
    AutoPlayer player;
    RunRequest request;
    request.Seed = 7;
    // The game's run scene; its parts are those of the scene loaded last.
    Game::InGame::InGameBattleScreenBuilder::RegisterRunScene();
    const Game::InGame::InGameBattleScreenBuilder::Parts& parts = Game::InGame::InGameBattleScreenBuilder::LoadedRun();
    {
        engine::TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        Game::Core::InGameSessionBootstrapRelay::SetPending(AutoPlayer::RecordFor(request));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("InGame"));
        driver.StepFrames(2);
        ASSERT_NE(parts.runRoot.get(), nullptr);
        const std::vector<std::string> before = MapLayout(*parts.runRoot->RunState()->PathMap);
        parts.runRoot->RunState()->CurrentWaveIndex = 4;
        const std::vector<std::string> offersBefore = NodeOffers(parts);
        ASSERT_NE(offersBefore.front(), "-");
        ASSERT_NE(offersBefore.back(), "-");
        EXPECT_EQ(parts.runRoot->RunState()->RunSeed, 7);
        EXPECT_EQ(parts.board.phaseController->CurrentPhase(), InGamePhase::Edit);
        EXPECT_EQ(parts.runRoot->RunState()->RemainingAugmentRerollCount, 3);
        parts.runRoot->RequestRestartGame();
        DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered();
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->IsVisible());
        driver.StepFrames(3);
        ASSERT_NE(parts.runRoot.get(), nullptr);
        EXPECT_EQ(parts.runRoot->RunState()->RunSeed, 7);
        EXPECT_EQ(MapLayout(*parts.runRoot->RunState()->PathMap), before);
        // The same seed gives the same shop and event results at the same wave.
        parts.runRoot->RunState()->CurrentWaveIndex = 4;
        EXPECT_EQ(NodeOffers(parts), offersBefore);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The restarted run takes the loading overlay down once its shortest showing is over.
        driver.StepSeconds(loading->minShowTime + 1.0);
        EXPECT_FALSE(loading->IsVisible());
    }
    engine::World::Reset();
}

// A first run opens the tutorial over the whole screen; the auto-player skips it through its
// button and plays the run to its end.
TEST_F(RunFlowTest, AFirstRunShowsTheTutorialAndTheAutoPlayerSkipsIt) {
    const std::string path = DRUV_Data::CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, Game::InGame::InGame_CommonUIManager::TutorialPopupTemplate);
    int opened = 0;
    engine::Resources::RegisterTemplate(path, [&opened](engine::Transform* parent) {
        ++opened;
        engine::GameObject* go = engine::RectTransform::CreateObject(DRUV_UI::UI_TutorialPopup::PopupKey, parent);
        static_cast<engine::RectTransform*>(go->transform())->StretchToParent();
        DRUV_UI::UiTemplateKit::MakeImage("Blocker", go->transform(), nullptr, {1080, 1920}, {}, engine::Color{0, 0, 0, 0.6f});
        auto* popup = go->AddComponent<DRUV_UI::UI_TutorialPopup>();
        popup->skipButton = DRUV_UI::UiTemplateKit::MakeAppButton("Button_Skip", go->transform(), {380, 120}, {0, -520},
                                                                  engine::Color::White(), engine::Color::White(),
                                                                  DRUV_UI::UI_TutorialPopup::LOCALKEY_SKIP, 44);
        return go;
    });
    AutoPlayer player;
    ASSERT_FALSE(Tavek_Data::GameDatabaseHelper::IsTutorialCompleted());
    RunRequest request;
    request.Seed = 1;
    const auto outcome = player.Play(request);
    engine::Resources::UnregisterTemplate(path);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(outcome.Finished) << outcome.Line();
    EXPECT_GT(outcome.WavesCleared, 0);
    EXPECT_TRUE(Tavek_Data::GameDatabaseHelper::IsTutorialCompleted());
}

namespace {

// The run screen of one seed, driven frame by frame.
class RunSceneTest : public RunFlowTest {
protected:
    void SetUp() override {
        RunFlowTest::SetUp();
        player_ = std::make_unique<AutoPlayer>();
        driver_ = std::make_unique<engine::TestDriver>(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        RunRequest request;
        request.Seed = 3;
        parts_ = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(AutoPlayer::RecordFor(request));
        driver_->StepFrames(3);
    }
    void TearDown() override {
        parts_ = {};
        driver_.reset();
        engine::World::Reset();
        player_.reset();
        RunFlowTest::TearDown();
    }
    Game::InGame::InGamePhaseController& Phase() { return *parts_.board.phaseController; }

    std::unique_ptr<AutoPlayer> player_;
    std::unique_ptr<engine::TestDriver> driver_;
    Game::InGame::InGameBattleScreenBuilder::Parts parts_;
};

}  // namespace

TEST_F(RunSceneTest, APauseTakesBackAScaleSetFromOutsideAndResumesTheScaleItMet) {
    Game::InGame::InGameManager& root = *parts_.runRoot;
    root.SetTimeScale(2.0f);
    root.PauseGame();
    engine::Time::SetTimeScale(1.0f);  // an outside change while paused
    root.PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    root.SetTimeScale(1.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    root.ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(root.IsGamePaused());
}

TEST_F(RunSceneTest, X2DoesNotComeBackAfterARevive) {
    // The speed control listens after the run root (re-enabled controls subscribe last).
    parts_.commonUi->SetEnabled(false);
    parts_.commonUi->SetEnabled(true);
    ASSERT_TRUE(driver_->Click(parts_.speedButton->gameObject()));
    ASSERT_TRUE(parts_.commonUi->IsFastSpeed());
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Battle));
    // The run is lost: the result pauses the run before the speed control hears of it.
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::RunResult));
    EXPECT_TRUE(parts_.runRoot->IsGamePaused());
    ASSERT_TRUE(parts_.runRoot->TryReviveRunAfterDefeat(false));
    EXPECT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
    EXPECT_FALSE(parts_.commonUi->IsFastSpeed());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Each revive kind once; none outside the result.
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::RunResult));
    EXPECT_FALSE(parts_.runRoot->TryReviveRunAfterDefeat(false));
    EXPECT_FALSE(parts_.runRoot->TryReviveRunAfterDefeat(true));  // the record allows no relic revive
}

TEST_F(RunSceneTest, AnAugmentChoiceIsGrantedOnceAndTheMapComesBackAfterEveryNodePopup) {
    Game::InGame::SoulBoard::SoulBoardRuntime* board = parts_.board.runtime.get();
    const size_t ownedBefore = board->Session()->OwnedAbilitySoulStringIds().size();
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Augment));
    auto* popup = engine::World::FindFirstObjectByType<Game::InGame::Ingame_SoulSelectPopup>();
    ASSERT_NE(popup, nullptr);
    popup->HandleSlotSelected(0);
    parts_.augmentFlow->HandleOfferCommitted(0, popup->CurrentOffers()[0]);  // a late second report
    EXPECT_FALSE(parts_.augmentFlow->CommitOffer(0));
    EXPECT_EQ(board->Session()->OwnedAbilitySoulStringIds().size(), ownedBefore + 1);
    EXPECT_EQ(Phase().CurrentPhase(), InGamePhase::Exploration);
    driver_->StepSeconds(1.0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // A node popup whose close callback runs late, and twice: the map comes back once.
    std::function<void()> close;
    int opened = 0;
    parts_.explorationFlow->nodePopupOpener = [&](Game::Core::ExplorationNodeType, std::function<void()> onClosed) {
        ++opened;
        close = std::move(onClosed);
    };
    int mapOpens = 0;
    parts_.explorationFlow->mapPopupOpener = [&](Game::InGame::InGameExplorationFlowHost&) { ++mapOpens; };
    parts_.explorationFlow->HandleExplorationNodePicked(Game::Core::ExplorationNodeType::Rest, 2, 0);
    EXPECT_FALSE(parts_.explorationFlow->IsMapOpen());
    ASSERT_EQ(opened, 1);
    driver_->StepFrames(5);
    close();
    close();
    EXPECT_TRUE(parts_.explorationFlow->IsMapOpen());
    EXPECT_EQ(mapOpens, 1);
    EXPECT_EQ(parts_.runRoot->RunState()->CurrentWaveIndex, 2);
    EXPECT_EQ(parts_.explorationFlow->LastPickedNodeType, Game::Core::ExplorationNodeType::Rest);
}

// The HUD shows the run's coins in Edit and Battle, following every change; a kill that earns
// coins flies its icons from the monster to the counter.
TEST_F(RunSceneTest, TheHudShowsTheRunCoinsAndKillCoinsFlyToThem) {
    Game::Core::InRunState* state = parts_.runRoot->RunState();
    DRUV_table::Localization::BaseTextFont* value = parts_.runCoins.valueText.get();
    DRUV_LootFx::LootFxManager* loot = parts_.runCoins.loot.get();
    ASSERT_NE(value, nullptr);
    ASSERT_NE(loot, nullptr);
    const auto shown = [value] { return value->GetText()->text(); };
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
    EXPECT_TRUE(value->gameObject()->activeInHierarchy());
    EXPECT_EQ(shown(), "0");
    Game::InGame::Services::InGameRunCoinService::TryAddToRun(state, 37);
    driver_->StepSeconds(0.5);
    EXPECT_EQ(shown(), "37");

    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    int frames = 0;
    while (state->MonstersKilledCount == 0 && Phase().CurrentPhase() == InGamePhase::Battle && frames < 60 * 120) {
        driver_->StepFrames(1);
        ++frames;
    }
    ASSERT_GT(state->MonstersKilledCount, 0);
    ASSERT_GT(state->RunCoin, 37);
    EXPECT_EQ(Phase().CurrentPhase(), InGamePhase::Battle);
    // The kill's first icons are already on their way to the counter.
    driver_->StepFrames(1);
    const auto flying = [] {
        int n = 0;
        for (const auto* item : engine::World::FindObjectsByType<DRUV_LootFx::LootItem>())
            if (item->HasActiveSequence()) ++n;
        return n;
    };
    std::vector<engine::Ref<DRUV_LootFx::LootItem>> first;
    for (auto* item : engine::World::FindObjectsByType<DRUV_LootFx::LootItem>())
        if (item->HasActiveSequence()) first.emplace_back(item);
    EXPECT_FALSE(first.empty());
    EXPECT_GT(loot->ActiveCount() + loot->PendingCount(), 0);
    // They land within a second of real time, and the counter bumps.
    bool bumped = false;
    for (int f = 0; f < 60; ++f) {
        driver_->StepFrames(1);
        bumped = bumped || parts_.runCoins.counter->IsBumping();
    }
    EXPECT_TRUE(bumped);
    for (const auto& item : first) EXPECT_FALSE(item && item->HasActiveSequence());
    // After the wave every icon has landed and the counter shows the run's coins.
    for (frames = 0; Phase().CurrentPhase() == InGamePhase::Battle && frames < 60 * 120; ++frames) driver_->StepFrames(1);
    driver_->StepSeconds(1.5);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(shown(), std::to_string(state->RunCoin));
}

// Entering the phase the run stands in succeeds and tells no one.
TEST_F(RunSceneTest, EnteringTheCurrentPhaseSucceedsWithoutAnEvent) {
    int changes = 0;
    Phase().OnPhaseChanged.Add([&changes](InGamePhase, InGamePhase) { ++changes; });
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
    EXPECT_TRUE(Phase().TryEnterPhase(InGamePhase::Edit));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Phase().TryEnterPhase(InGamePhase::Battle));
    EXPECT_EQ(changes, 1);
}

// A second run root in the scene removes its own object and starts nothing; the first stays the
// root with its run.
TEST_F(RunSceneTest, ASecondRunRootRemovesItself) {
    Game::InGame::InGameManager* first = parts_.runRoot.get();
    ASSERT_EQ(Game::InGame::InGameManager::Instance(), first);
    const int seed = first->RunState()->RunSeed;
    engine::GameObject* other = engine::GameObject::Create("InGameManager (2)");
    const engine::Ref<engine::GameObject> otherRef(other);
    auto* second = other->AddComponent<Game::InGame::InGameManager>();
    second->SetPhaseController(parts_.board.phaseController.get());
    second->StartSession(AutoPlayer::RecordFor(RunRequest{}));
    EXPECT_FALSE(second->IsSessionStarted());
    driver_->StepFrames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Game::InGame::InGameManager::Instance(), first);
    EXPECT_EQ(first->RunState()->RunSeed, seed);
    EXPECT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
}

TEST_F(RunSceneTest, TheMapBuildKeepsTheEquippedItemMirror) {
    Game::InGame::SoulBoard::SoulBoardRuntime* board = parts_.board.runtime.get();
    ASSERT_TRUE(board->TryEquipItem("Item_01"));
    EXPECT_EQ(parts_.runRoot->RunState()->EquippedItemStringIds, board->EquippedItemStringIds());
    EXPECT_FALSE(parts_.runRoot->RunState()->EquippedItemStringIds.empty());
    // A map built again for a new run keeps the mirror of what the board wears.
    parts_.runRoot->ExplorationOffers().BuildAndAssignPathMap(parts_.runRoot->RunState(), 3, 10, "Stage_01");
    EXPECT_EQ(parts_.runRoot->RunState()->EquippedItemStringIds, board->EquippedItemStringIds());
}

// The stage's background comes from the pool after the first layout, centred on the field's
// stage anchor behind every unit; scheduled again it is handed back and taken again, and the
// destroyed root returns it.
TEST_F(RunSceneTest, TheStageBackgroundIsPlacedFromThePoolAndReturnedWithTheRoot) {
    Game::InGame::InGameManager& root = *parts_.runRoot;
    engine::GameObject* stage = root.SpawnedStageBackground();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name, "Stage_01(Clone)");
    EXPECT_EQ(root.SpawnedStagePoolKey(), "Stage:Stage_01");
    EXPECT_TRUE(stage->activeInHierarchy());
    engine::RectTransform* anchor = nullptr;
    ASSERT_TRUE(parts_.fieldLayout->TryGetStageFieldAnchor(anchor));
    engine::Vector3 expected;
    ASSERT_TRUE(Game::InGame::Battle::BattleWorldPositionUtil::TryRectTransformToBattlePlane(anchor, parts_.camera.get(), expected));
    EXPECT_NEAR(stage->transform()->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(stage->transform()->position().y, expected.y, 1e-3f);
    auto* renderer = stage->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, Game::InGame::InGameStageBackgroundTemplates::SortingOrder);
    EXPECT_NE(renderer->sprite, Game::InGame::InGameStageBackgroundTemplates::StageSprite(2));  // each stage its own scene

    root.TryInitializeStageBackgroundAfterSessionInit();
    EXPECT_EQ(root.SpawnedStageBackground(), stage);  // still shown until the layout has run
    driver_->StepFrames(2);
    EXPECT_EQ(root.SpawnedStageBackground(), stage);  // handed back and taken again
    DRUV_Field::ObjectPoolManager* pool = parts_.pool.get();
    EXPECT_EQ(pool->QueuedCount("Stage:Stage_01"), 0u);

    // A root that is switched off cannot schedule it, and says so; the background stays.
    {
        engine::LogCapture log;
        root.SetEnabled(false);
        root.TryInitializeStageBackgroundAfterSessionInit();
        root.SetEnabled(true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[InGameManager]"));
        driver_->StepFrames(2);
        EXPECT_EQ(root.SpawnedStageBackground(), stage);
    }

    engine::Destroy(&root);  // the root component alone: the pool stays
    driver_->StepFrames(1);
    EXPECT_EQ(pool->QueuedCount("Stage:Stage_01"), 1u);
    EXPECT_FALSE(stage->activeSelf());
}

// The camera manager takes the field's camera, remembers where it stood and gives it the
// run's size; a second manager removes itself.
TEST_F(RunSceneTest, TheCameraManagerKeepsTheFieldCamera) {
    Game::InGame::InGameCameraManager* cameras = Game::InGame::InGameCameraManager::Instance();
    ASSERT_EQ(cameras, parts_.cameraManager.get());
    ASSERT_TRUE(cameras->IsInitialized());
    using Builder = Game::InGame::InGameBattleScreenBuilder;
    EXPECT_FLOAT_EQ(parts_.camera->orthographicSize, Builder::CameraOrthographicSize);
    EXPECT_FLOAT_EQ(cameras->GetCurrentCameraSize(), Builder::CameraOrthographicSize);
    const engine::Vector3 home = cameras->GetCurrentCameraPosition();
    EXPECT_FLOAT_EQ(home.x, Builder::CameraX);
    EXPECT_FLOAT_EQ(home.y, Builder::CameraY);
    cameras->SetCameraSize(3.0f);
    cameras->SetCameraPosition({1, 2, -10});
    EXPECT_FLOAT_EQ(parts_.camera->orthographicSize, 3.0f);
    cameras->ResetCameraSettings();
    EXPECT_FLOAT_EQ(parts_.camera->orthographicSize, Builder::CameraOrthographicSize);
    EXPECT_FLOAT_EQ(parts_.camera->transform()->position().x, Builder::CameraX);

    engine::Ref<engine::GameObject> second(engine::GameObject::Create("SecondCamera"));
    second->AddComponent<Game::InGame::InGameCameraManager>();
    driver_->StepFrames(1);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(Game::InGame::InGameCameraManager::Instance(), cameras);
}

// After a rest the board stays covered and out of reach until the map is back: in every frame
// from the heal to the map's return the Battle button is under the cover or a popup, and the
// cover goes once a battle node leads to Edit.
TEST_F(RunSceneTest, TheBoardStaysCoveredFromARestUntilTheMapIsBack) {
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Augment));
    auto* augment = engine::World::FindFirstObjectByType<Game::InGame::Ingame_SoulSelectPopup>();
    ASSERT_NE(augment, nullptr);
    augment->HandleSlotSelected(0);
    driver_->StepSeconds(1.0);
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Exploration);
    ASSERT_TRUE(parts_.explorationFlow->IsMapOpen());
    engine::GameObject* cover = parts_.explorationFlow->cover.get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy());
    for (int i = 0; i < 3; ++i)
        if (auto* hero = parts_.board.runtime->GetPartyRuntimeHero(i)) hero->SetCurrentHp(hero->FinalStats().MaxHp * 0.3f);

    const engine::Vector2 battleAt = driver_->ScreenCenterOf(parts_.battleButton->gameObject());
    const auto battleButtonReachable = [&] {
        for (engine::GameObject* hit = driver_->TopHitAt(battleAt); hit; hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
            if (hit == parts_.battleButton->gameObject()) return true;
        return false;
    };
    parts_.explorationFlow->HandleExplorationNodePicked(Game::Core::ExplorationNodeType::Rest, 2, 0);
    driver_->StepSeconds(0.5);
    auto* rest = engine::World::FindFirstObjectByType<Game::InGame::Ingame_RestNodePopup>();
    ASSERT_NE(rest, nullptr);
    rest->HandleFreeHealClicked();
    auto* popups = DRUV_UI::PopupManager::Instance();
    const char* mapKey = Game::InGame::Ingame_CombatExplorationPopup::PopupResourceKey;
    int frames = 0, restClosedAt = -1;
    for (; frames < 60 * 6 && !(popups->IsPopupOpen(mapKey) && restClosedAt >= 0 && frames > restClosedAt + 30); ++frames) {
        driver_->StepFrames(1);
        if (restClosedAt < 0 && !rest->gameObject()->activeInHierarchy()) restClosedAt = frames;
        ASSERT_TRUE(cover->activeInHierarchy()) << "frame " << frames;
        ASSERT_FALSE(battleButtonReachable()) << "frame " << frames;
    }
    ASSERT_GE(restClosedAt, 0) << "the rest never closed";
    ASSERT_TRUE(popups->IsPopupOpen(mapKey));

    // A battle node: Edit, the cover gone and the Battle button in reach again.
    auto* map = parts_.runRoot->RunState()->PathMap.get();
    const int wave = map->ActivePickWaveIndex;
    int battleSlot = -1;
    for (int slot = 0; slot < map->GetWave(wave)->SlotCount && battleSlot < 0; ++slot)
        if (map->IsSlotReachable(wave, slot) && map->GetWave(wave)->Slots[static_cast<size_t>(slot)]->NodeType == Game::Core::ExplorationNodeType::NormalBattle)
            battleSlot = slot;
    ASSERT_GE(battleSlot, 0);
    ASSERT_TRUE(parts_.explorationFlow->TryPickNode(battleSlot));
    driver_->StepSeconds(1.0);
    EXPECT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
    EXPECT_FALSE(cover->activeInHierarchy());
    EXPECT_TRUE(battleButtonReachable());
}

// The lock button names its state, and holding it shows what the lock keeps in that state; an
// Edit phase whose board a wave end drew anew says so in one line, one that kept it does not.
TEST_F(RunSceneTest, TheBoardLockSaysWhatItKeepsAndARedrawnBoardSaysSo) {
    using Game::InGame::SoulBoard::InGameSoulBoardUIManager;
    using DRUV_table::Locale::DLocalization;
    InGameSoulBoardUIManager& ui = *parts_.board.uiManager;
    Game::InGame::SoulBoard::SoulBoardRuntime& board = *parts_.board.runtime;
    Game::InGame::SoulBoard::SoulBoardSoulTooltipView& tooltip = *parts_.board.soulTooltip;
    engine::GameObject* lock = parts_.board.lockButton->gameObject();
    const auto label = [&] { return ui._boardCompositionLockLabel->GetText()->text(); };
    ASSERT_NE(ui._boardCompositionLockLabel.get(), nullptr);
    ASSERT_NE(ui._boardRedrawnHintRoot.get(), nullptr);
    EXPECT_FALSE(ui.IsBoardRedrawnHintShown());

    // Off: the label and the held tooltip say what a wave end does to the board.
    EXPECT_EQ(label(), DLocalization::GetCurrentLanguageString(InGameSoulBoardUIManager::LockLabelOffKey));
    const engine::Vector2 at = driver_->ScreenCenterOf(lock);
    driver_->PointerDown(at);
    driver_->StepFrames(2);
    EXPECT_TRUE(ui.IsLockTooltipShown());
    EXPECT_TRUE(tooltip.IsShown());
    EXPECT_EQ(tooltip._contentText->GetTranslationKey(), InGameSoulBoardUIManager::LockTooltipOffKey);
    EXPECT_EQ(tooltip._titleText->GetTranslationKey(), InGameSoulBoardUIManager::LockTooltipTitleKey);
    driver_->PointerUp(at);
    driver_->StepFrames(2);
    EXPECT_FALSE(tooltip.IsShown());
    ASSERT_TRUE(board.IsBoardCompositionLocked());  // the press was also a tap
    // On: the label and the tooltip change with it.
    EXPECT_EQ(label(), DLocalization::GetCurrentLanguageString(InGameSoulBoardUIManager::LockLabelOnKey));
    driver_->PointerDown(at);
    driver_->StepFrames(2);
    EXPECT_EQ(tooltip._contentText->GetTranslationKey(), InGameSoulBoardUIManager::LockTooltipOnKey);
    driver_->PointerUp(at);
    driver_->StepFrames(2);
    ASSERT_FALSE(board.IsBoardCompositionLocked());
    // Held long enough to read, the release leaves the lock as it was.
    driver_->PointerDown(at);
    driver_->StepSeconds(1.0);
    EXPECT_TRUE(tooltip.IsShown());
    driver_->PointerUp(at);
    driver_->StepFrames(2);
    EXPECT_FALSE(tooltip.IsShown());
    EXPECT_FALSE(board.IsBoardCompositionLocked());
    for (const char* key : {InGameSoulBoardUIManager::LockLabelOffKey, InGameSoulBoardUIManager::LockLabelOnKey,
                            InGameSoulBoardUIManager::LockTooltipOffKey, InGameSoulBoardUIManager::LockTooltipOnKey,
                            InGameSoulBoardUIManager::BoardRedrawnHintKey})
        EXPECT_NE(DLocalization::GetCurrentLanguageString(key), key);

    // A lost wave revived: the wave-end reset drew the board anew, and the next Edit says so
    // until the battle starts.
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Battle));
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::RunResult));
    ASSERT_TRUE(parts_.runRoot->TryReviveRunAfterDefeat(false));
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);
    EXPECT_EQ(board.Session()->WaveEndRedrawCount(), 1);
    EXPECT_TRUE(ui.IsBoardRedrawnHintShown());
    EXPECT_EQ(ui._boardRedrawnHintRoot->GetComponentInChildren<DRUV_table::Localization::BaseTextFont>(true)->GetTranslationKey(),
              InGameSoulBoardUIManager::BoardRedrawnHintKey);
    // Locked, a wave end keeps the board, and the next Edit has nothing to say.
    parts_.board.lockButton->onClick.Invoke();  // under the result popup, which the revive call leaves open
    ASSERT_TRUE(board.IsBoardCompositionLocked());
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Battle));
    EXPECT_FALSE(ui.IsBoardRedrawnHintShown());
    board.ApplyWaveEndBoardRecallAndShuffle(Game::InGame::SoulBoard::SoulBoardWaveEndContext(2, parts_.runRoot->RunState()->RunSeed));
    ASSERT_TRUE(Phase().TryEnterPhase(InGamePhase::Edit));
    EXPECT_EQ(board.Session()->WaveEndRedrawCount(), 1);
    EXPECT_FALSE(ui.IsBoardRedrawnHintShown());
}

// A hero that is down when a wave ends stays down into the next Edit: its socket shows it
// greyed, still and crossed out; the living heroes' sockets do not.
TEST_F(RunSceneTest, ADownHerosSocketShowsItDeadInTheNextEdit) {
    using Game::InGame::SoulBoard::SoulBoardSlotView;
    Game::InGame::SoulBoard::SoulBoardRuntime& board = *parts_.board.runtime;
    Game::InGame::SoulBoard::SoulBoardPanel& panel = *parts_.board.panel;
    Game::InGame::Hero::RuntimeHero* down = board.GetPartyRuntimeHero(0);
    ASSERT_NE(down, nullptr);
    const auto socketOf = [&](const Game::InGame::Hero::RuntimeHero* hero) {
        int socket = -1;
        board.Grid()->TryFindSocketIndexByOccupantSoulId(hero->HeroStringId(), socket);
        return socket;
    };
    const auto slotOf = [&](const Game::InGame::Hero::RuntimeHero* hero) {
        SoulBoardSlotView* view = nullptr;
        return panel.TryGetSlotView(socketOf(hero), view) ? view : nullptr;
    };
    ASSERT_NE(slotOf(down), nullptr);
    EXPECT_FALSE(slotOf(down)->IsHeroSoulDead());  // a fresh party

    // Hero 0 falls (as a hit would leave it) and the others win the wave without it.
    down->SetCurrentHp(0.0f);
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    for (int frames = 0; Phase().CurrentPhase() == InGamePhase::Battle && frames < 60 * 180; ++frames) driver_->StepFrames(1);
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Augment);
    ASSERT_TRUE(parts_.augmentFlow->CommitOffer(0));
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Exploration);
    parts_.explorationFlow->HandleExplorationNodePicked(Game::Core::ExplorationNodeType::NormalBattle, 2, 0);
    driver_->StepFrames(3);
    ASSERT_EQ(Phase().CurrentPhase(), InGamePhase::Edit);

    ASSERT_FALSE(down->IsAlive());
    SoulBoardSlotView* slot = slotOf(down);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsHeroSoulDead());
    EXPECT_TRUE(slot->_heroSoulDeadRoot->activeInHierarchy());
    EXPECT_EQ(slot->_heroSoulIconImage->color, SoulBoardSlotView::DeadPortraitTint);
    ASSERT_NE(slot->_heroSoulSequenceDrawer.get(), nullptr);
    EXPECT_FALSE(slot->_heroSoulSequenceDrawer->LinkedAnimator()->enabled());
    for (int i = 1; i < 3; ++i) {
        const Game::InGame::Hero::RuntimeHero* hero = board.GetPartyRuntimeHero(i);
        ASSERT_TRUE(hero && hero->IsAlive());
        SoulBoardSlotView* alive = slotOf(hero);
        ASSERT_NE(alive, nullptr);
        EXPECT_FALSE(alive->IsHeroSoulDead());
        EXPECT_FALSE(alive->_heroSoulDeadRoot->activeSelf());
        EXPECT_EQ(alive->_heroSoulIconImage->color, engine::Color::White());
        EXPECT_TRUE(alive->_heroSoulSequenceDrawer->LinkedAnimator()->enabled());
    }

    // Healed (as the rest node does), the hero's socket is alive again at the next refresh.
    down->SetCurrentHp(down->FinalStats().MaxHp);
    panel.RefreshAllSlots(nullptr);
    EXPECT_FALSE(slotOf(down)->IsHeroSoulDead());
    EXPECT_FALSE(slotOf(down)->_heroSoulDeadRoot->activeSelf());
}

namespace {

// A screen box of a UI rectangle, narrowed to `width` local units about its centre when given.
struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    ScreenBox Union(const ScreenBox& o) const { return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)}; }
};

ScreenBox ScreenBoxOf(const engine::RectTransform* rect, float width = -1.0f) {
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>(true);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 s = canvas ? canvas->WorldToScreen(corner) : corner.xy();
        box = box.Union({s.x, s.y, s.x, s.y});
    }
    if (width >= 0.0f && rect->sizeDelta().x > 0.0f) {
        const float half = (box.x1 - box.x0) * 0.5f * std::min(1.0f, width / rect->sizeDelta().x);
        const float mid = (box.x0 + box.x1) * 0.5f;
        box.x0 = mid - half;
        box.x1 = mid + half;
    }
    return box;
}

}  // namespace

// Damage numbers stand beside the health labels, never on one: every number shown in the
// first seconds of a wave, every frame, against every health label on the field.
TEST_F(RunSceneTest, DamageNumbersStandBesideTheHealthLabels) {
    using Game::InGame::Battle::DamageTextUI;
    using Game::InGame::Battle::UnitWorldHpBarView;
    ASSERT_TRUE(driver_->Click(parts_.battleButton->gameObject()));
    int numbers = 0;
    for (int frame = 0; frame < 60 * 8 && Phase().CurrentPhase() == InGamePhase::Battle; ++frame) {
        driver_->StepFrames(1);
        engine::Canvas::ForceUpdateCanvases();
        std::vector<ScreenBox> labels;
        for (const auto* bar : engine::World::FindObjectsByType<UnitWorldHpBarView>()) {
            if (!bar->gameObject()->activeInHierarchy()) continue;
            ScreenBox box = ScreenBoxOf(static_cast<const engine::RectTransform*>(bar->transform()));
            if (const auto* text = bar->gameObject()->GetComponentInChildren<engine::Text>())
                box = box.Union(ScreenBoxOf(static_cast<const engine::RectTransform*>(text->transform()), text->preferredWidth()));
            labels.push_back(box);
        }
        for (const auto* number : engine::World::FindObjectsByType<DamageTextUI>()) {
            const engine::Text* text = number->text.get();
            if (!number->gameObject()->activeInHierarchy() || !text || text->text().empty()) continue;
            ++numbers;
            // The glyphs' own height: the font size about the text's centre.
            ScreenBox box = ScreenBoxOf(static_cast<const engine::RectTransform*>(text->transform()), text->preferredWidth());
            const float mid = (box.y0 + box.y1) * 0.5f, half = static_cast<float>(text->fontSize()) * 0.5f;
            box.y0 = mid - half;
            box.y1 = mid + half;
            for (const ScreenBox& label : labels) {
                EXPECT_FALSE(box.Overlaps(label)) << "frame " << frame << ": \"" << text->text() << "\" at (" << box.x0 << ", " << box.y0
                                                  << ")-(" << box.x1 << ", " << box.y1 << ") on a health label at (" << label.x0 << ", "
                                                  << label.y0 << ")-(" << label.x1 << ", " << label.y1 << ")";
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(numbers, 0);
}

namespace {

// The share of a sprite's opaque pixels drawn in `color` (to within rounding).
float ShareOfColor(const engine::Sprite* sprite, engine::Color color) {
    if (!sprite || !sprite->texture) return 0.0f;
    const engine::Texture& t = *sprite->texture;
    int opaque = 0, matching = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const engine::Color c = t.GetPixel(x, y);
            if (c.a < 0.9f) continue;
            ++opaque;
            if (std::fabs(c.r - color.r) < 0.02f && std::fabs(c.g - color.g) < 0.02f && std::fabs(c.b - color.b) < 0.02f) ++matching;
        }
    return opaque > 0 ? static_cast<float>(matching) / static_cast<float>(opaque) : 0.0f;
}

}  // namespace

// Each hero has one look, from one source: the field figure, the board socket's portrait, a
// portrait the lobby's binder draws and the hero's static icon are all that hero's figure in that
// hero's colour (its theme colour, the one its socket frame and links show), and no other hero's.
TEST_F(RunSceneTest, AHeroLooksTheSameOnTheFieldOnTheBoardAndInItsPortrait) {
    using Game::InGame::SoulBoard::SoulBoardSlotView;
    Game::InGame::SoulBoard::SoulBoardRuntime& board = *parts_.board.runtime;
    driver_->StepFrames(3);
    std::vector<std::string> party;
    for (int i = 0; i < 3; ++i)
        if (const auto* hero = board.GetPartyRuntimeHero(i); hero && hero->HasId()) party.push_back(hero->HeroStringId());
    ASSERT_EQ(party.size(), 3u);
    const auto data = Game::GameDataManager::Instance();
    ASSERT_NE(data, nullptr);
    for (const std::string& id : party) {
        SCOPED_TRACE(id);
        const engine::Color look = DRUV_UI::UnitFigureArt::ColorFor(id);
        EXPECT_EQ(look, Game::Catalogs::Hero::HeroSoulThemeColorCatalog::GetThemeColor(id));
        // The field figure.
        const engine::Sprite* field = nullptr;
        for (const auto* unit : engine::World::FindObjectsByType<Game::InGame::Battle::InGameBattleUnit>())
            if (unit->gameObject()->name.rfind(id, 0) == 0 && unit->UnitSide == Game::InGame::Battle::InGameBattleUnit::Side::Hero)
                if (const auto* renderer = unit->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) field = renderer->sprite.get();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->texture, DRUV_UI::UnitFigureArt::FigureTexture(id));  // the one figure
        // The board socket's portrait.
        int socket = -1;
        ASSERT_TRUE(board.Grid()->TryFindSocketIndexByOccupantSoulId(id, socket));
        SoulBoardSlotView* slot = nullptr;
        ASSERT_TRUE(parts_.board.panel->TryGetSlotView(socket, slot));
        const engine::Sprite* socketPortrait = slot->_heroSoulIconImage->sprite().get();
        ASSERT_NE(socketPortrait, nullptr);
        // A lobby portrait: the binder on an image with a sequence drawer, as the party slots have.
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("PortraitProbe", 0);
        engine::RectTransform* holder = DRUV_UI::UiTemplateKit::MakeRect("Portrait", canvas->transform(), {200, 200});
        engine::Image* image = DRUV_UI::UiTemplateKit::MakeImage("HeroIcon", holder, nullptr, {200, 200});
        DRUV_UI::UiTemplateKit::AddHeroIdlePortrait(holder->gameObject(), image);
        DRUV_Animation::SpriteSequenceDrawer* drawer = nullptr;
        Game::OutGame::OutGameHeroIdlePortraitBinder::Apply(data->GetDataByStringId<DRUV_table::Data::HeroData>(id).get(), image, drawer, true);
        driver_->StepFrames(2);
        const engine::Sprite* lobbyPortrait = image->sprite().get();
        ASSERT_NE(lobbyPortrait, nullptr);
        // Its static icon (where no animated portrait is at hand) shows the same figure.
        const auto icon = DRUV_UI::TableArt::ForIcon(data->GetDataByStringId<DRUV_table::Data::HeroData>(id)->IconPath);
        ASSERT_NE(icon, nullptr);

        for (const engine::Sprite* drawn : {field, socketPortrait, lobbyPortrait, static_cast<const engine::Sprite*>(icon.get())}) {
            EXPECT_GT(ShareOfColor(drawn, look), 0.1f) << drawn->name;
            for (const std::string& other : party)
                if (other != id) EXPECT_LT(ShareOfColor(drawn, DRUV_UI::UnitFigureArt::ColorFor(other)), 0.02f) << drawn->name << " " << other;
        }
        engine::Destroy(canvas->gameObject());
    }
}
