#pragma once
// The auto-player: whole runs played headless through the run scene and its popups with a simple
// policy, for the autoplay tool, the run tests and the run benchmark.
//   Edit: the first run's tutorial skipped when it shows, then Battle as soon as the field
//   stands (the board as the run gives it).
//   Augment: the first offer, picked on the augment popup.
//   Exploration: a rest node when the party is below half health, else the first battle or
//   boss node, else the first reachable node; rest, shop and event popups are closed without
//   taking anything.
//   Result: one ad revive after the first defeat; otherwise the result is paid out and the run
//   leaves to the lobby.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppPaths.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/StageData.h"
#include "game/data/core/ExplorationOfferSlot.h"
#include "game/data/core/ExplorationPathMap.h"
#include "game/data/core/ExplorationWaveOffer.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InRunState.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/player/SaveSystem.h"
#include "game/run/InGameAugmentFlowHost.h"
#include "game/run/InGameBattleScreenBuilder.h"
#include "game/run/InGameExplorationFlowHost.h"
#include "game/run/InGameManager.h"
#include "game/run/InGamePhaseController.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UI_TutorialPopup.h"
#include "game/uikit/UiKitTemplates.h"

namespace tools::autoplay {

struct RunOutcome {
    uint32_t Seed = 0;
    int WavesCleared = 0;
    bool Victory = false;
    bool Revived = false;
    int Kills = 0;
    int Coins = 0;
    uint64_t TraceHash = 0;
    bool Finished = false;  // false when the run stalled
    // Why the run was not played (an unknown stage or hero, a record the run refuses); empty
    // when it was.
    std::string Refusal;
    int StalledPhase = 0;   // the phase a stalled run stood in
    int Frames = 0;         // game frames the run took, from its scene's load to its end

    std::string Line() const {
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(TraceHash));
        return "seed " + std::to_string(Seed) + "  waves " + std::to_string(WavesCleared) + "  result " +
               (!Finished ? "stalled in phase " + std::to_string(StalledPhase) : Victory ? std::string("victory") : std::string("defeat")) + (Revived ? " (revived)" : "") + "  kills " +
               std::to_string(Kills) + "  coins " + std::to_string(Coins) + "  trace " + hash;
    }
};

struct RunRequest {
    std::string StageStringId = "Stage_01";
    std::vector<std::string> Party = {"Hero_01", "Hero_02", "Hero_03"};
    uint32_t Seed = 1;
    // A hand-over record to play instead of stage and party (its seed is replaced by Seed).
    std::shared_ptr<Game::Core::InGameSessionBootstrap> Record;
    bool AllowRevive = true;
};

// FNV-1a over the run's events.
class TraceHasher {
public:
    void Add(int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ull;
        }
        Add(static_cast<int64_t>(text.size()));
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

class AutoPlayer {
public:
    static constexpr const char* RunSceneName = "InGame";
    static constexpr const char* LobbySceneName = "OutGame";
    // A run that has not ended after this much game time is reported as stalled.
    static constexpr double MaxRunSeconds = 3600.0;

    // Plays in a data folder of its own, with a fresh save; the destructor gives the process back
    // its data folder and drops the save the runs left in memory.
    AutoPlayer() {
        _previousDataDir = engine::AppPaths::DataDir();
        _dataDir = std::filesystem::temp_directory_path() / ("varnholt-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        engine::AppPaths::SetDataDir(_dataDir);
        engine::Log::SetConsoleEnabled(false);
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        engine::AudioSystem::UseNullBackend();
        RegisterScenes();
    }

    ~AutoPlayer() {
        engine::World::Reset();  // also forgets the scenes registered here
        Tavek_Data::GameDatabaseHelper::DropCachedDatabase();
        engine::AppPaths::SetDataDir(_previousDataDir);
        DRUV_SaveSystem::Runtime::Core::SaveSystem::Initialize();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
        engine::Log::SetConsoleEnabled(true);
    }
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    static std::shared_ptr<Game::Core::InGameSessionBootstrap> RecordFor(const RunRequest& request) {
        std::shared_ptr<Game::Core::InGameSessionBootstrap> record = request.Record ? request.Record->Clone() : nullptr;
        if (!record) {
            // As the lobby builds it: three party slots, a short party's last ones empty.
            using Game::Core::InGameSessionBootstrap;
            record = std::make_shared<InGameSessionBootstrap>();
            record->HeroStringIds.assign(InGameSessionBootstrap::PartySize, std::string());
            record->HeroSoulLevels.assign(InGameSessionBootstrap::PartySize, 0);
            for (size_t i = 0; i < request.Party.size() && i < record->HeroStringIds.size(); ++i) {
                record->HeroStringIds[i] = request.Party[i];
                record->HeroSoulLevels[i] = 1;
            }
            record->StageStringId = request.StageStringId;
        }
        record->RunSeed = static_cast<int>(request.Seed);
        return record;
    }

    // What keeps a record from being played as asked, or empty: a record the run would refuse
    // (it would start a default session instead), a stage or a hero the tables do not have.
    static std::string RefusalOf(const Game::Core::InGameSessionBootstrap& record) {
        Game::GameDataManager* data = Game::GameDataManager::Instance();
        if (!data) return "the game tables are not loaded";
        const std::string stage = engine::StringUtil::Trim(record.StageStringId);
        if (!stage.empty() && !data->GetDataByStringId<DRUV_table::Data::StageData>(stage)) return "unknown stage " + stage;
        for (const std::string& id : record.HeroStringIds) {
            const std::string hero = engine::StringUtil::Trim(id);
            if (!hero.empty() && !data->GetDataByStringId<DRUV_table::Data::HeroData>(hero)) return "unknown hero " + hero;
        }
        if (!record.IsValid()) return "the run refuses this party (one to three heroes in three slots)";
        return {};
    }

    RunOutcome Play(const RunRequest& request) {
        using Game::InGame::InGamePhase;
        RunOutcome outcome;
        outcome.Seed = request.Seed;
        engine::World::Reset();
        _tutorialSettled = false;
        RegisterScenes();
        engine::TestDriver driver(1080, 1920);
        DRUV_UI::RegisterUiKitTemplates();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        const std::shared_ptr<Game::Core::InGameSessionBootstrap> record = RecordFor(request);
        outcome.Refusal = RefusalOf(*record);
        if (!outcome.Refusal.empty()) {
            engine::World::Reset();
            return outcome;
        }
        _parts = Game::InGame::InGameBattleScreenBuilder::LoadRunScene(record);

        TraceHasher trace;
        Game::InGame::InGamePhaseController* phase = _parts.board.phaseController.get();
        Game::InGame::InGameManager* root = _parts.runRoot.get();
        if (!phase || !root) return outcome;
        phase->OnPhaseChanged.Add([&](InGamePhase previous, InGamePhase next) {
            trace.Add(static_cast<int64_t>(previous) * 16 + static_cast<int64_t>(next));
            if (previous == InGamePhase::Battle) {
                trace.Add(root->RunState()->MonstersKilledCount);
            }
        });
        bool resultSeen = false;
        bool resultVictory = false;
        root->OnRunResultShown.Add([&](bool victory) {
            resultSeen = true;
            resultVictory = victory;
        });
        driver.StepFrames(4);

        const int maxFrames = static_cast<int>(MaxRunSeconds * 60);
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (engine::SceneManager::ActiveSceneName() == LobbySceneName) {
                outcome.Finished = true;
                break;
            }
            switch (phase->CurrentPhase()) {
                case InGamePhase::Edit:
                    if (SkipTutorial(driver)) break;
                    if (!engine::SceneManager::IsLoadPending()) PressBattle(driver);
                    break;
                case InGamePhase::Augment:
                    PickAugment(trace);
                    break;
                case InGamePhase::Exploration:
                    PickNode(trace);
                    break;
                case InGamePhase::RunResult:
                    if (resultSeen && !engine::SceneManager::IsLoadPending()) {
                        resultSeen = false;
                        Game::Core::InRunState* state = root->RunState();
                        outcome.Kills = state->MonstersKilledCount;
                        outcome.Coins = state->RunCoin;
                        outcome.Victory = resultVictory;
                        // Waves of the map behind the party: all of them after a victory, else
                        // those before the wave that was lost.
                        const int waveCount = state->PathMap ? state->PathMap->MaxWaveCount : 0;
                        outcome.WavesCleared = resultVictory ? waveCount : std::max(0, state->CurrentWaveIndex - 1);
                        // The result popup's buttons, as a player presses them; the root directly
                        // when the scene has no popup.
                        auto* popup = engine::World::FindFirstObjectByType<Game::InGame::InGame_Result_Popup>();
                        if (!resultVictory && request.AllowRevive && root->CanOfferRewardAdRevive()) {
                            if (popup) popup->OnRewardAdReviveClicked();
                            else root->TryReviveRunAfterDefeat(false);
                            if (!root->CanOfferRewardAdRevive()) {  // the revive was used
                                outcome.Revived = true;
                                trace.Add("revive");
                                break;
                            }
                        }
                        trace.Add(resultVictory ? std::string("victory") : std::string("defeat"));
                        if (popup) popup->OnGoToOutGameClicked();
                        else root->FinalizeRunResultAndExitToOutGame(0, 0, state->MonstersKilledCount, 0, resultVictory);
                    }
                    break;
                default:
                    break;
            }
            driver.StepFrames(1);
        }
        outcome.TraceHash = trace.Value();
        outcome.Frames = engine::Time::frameCount();
        if (!outcome.Finished) {
            outcome.StalledPhase = static_cast<int>(phase->CurrentPhase());
            if (std::getenv("AUTOPLAY_DEBUG")) {
                auto* map = root->RunState()->PathMap.get();
                std::fprintf(stderr, "map open %d active %d wave %d\n", _parts.explorationFlow->IsMapOpen(), map->ActivePickWaveIndex, root->RunState()->CurrentWaveIndex);
                auto offer = map->GetWave(map->ActivePickWaveIndex);
                for (int s = 0; offer && s < offer->SlotCount; ++s) std::fprintf(stderr, " slot %d type %d reach %d\n", s, (int)offer->Slots[s]->NodeType, map->IsSlotReachable(map->ActivePickWaveIndex, s));
                auto* popups = DRUV_UI::PopupManager::Instance();
                std::fprintf(stderr, "shop open %d map popup %d\n", popups && popups->IsPopupOpen("Ingame_RunShopPopup"), popups && popups->IsPopupOpen("Ingame_CombatExplorationPopup"));
            }
        }
        _parts = {};
        engine::World::Reset();
        return outcome;
    }

private:
    // The game's run scene builds the record's run; the lobby is an empty scene the run leaves to.
    void RegisterScenes() {
        Game::InGame::InGameBattleScreenBuilder::RegisterRunScene();
        engine::SceneManager::RegisterScene(LobbySceneName, [] {});
    }

    // The tutorial covers the screen on a first run: skipped once, then waited for until its
    // close has played. Once it is done and not on screen, the run (which only opens it while it
    // is not done) shows it no more, and it is not looked for again.
    bool SkipTutorial(engine::TestDriver& driver) {
        if (_tutorialSettled) return false;
        auto* tutorial = engine::World::FindFirstObjectByType<DRUV_UI::UI_TutorialPopup>();
        if (!tutorial || !tutorial->gameObject()->activeInHierarchy() || !tutorial->skipButton) {
            _tutorialSettled = Tavek_Data::GameDatabaseHelper::IsTutorialCompleted();
            return false;
        }
        if (!Tavek_Data::GameDatabaseHelper::IsTutorialCompleted()) driver.Click(tutorial->skipButton->gameObject());
        return true;
    }

    void PressBattle(engine::TestDriver& driver) {
        DRUV_UI::UIButton* button = _parts.battleButton.get();
        if (button && button->gameObject()->activeInHierarchy() && button->interactable) driver.Click(button->gameObject());
    }

    void PickAugment(TraceHasher& trace) {
        if (auto* popup = engine::World::FindFirstObjectByType<Game::InGame::Ingame_SoulSelectPopup>()) {
            const auto& offers = popup->CurrentOffers();
            for (int slot = 0; slot < static_cast<int>(offers.size()); ++slot) {
                if (offers[static_cast<size_t>(slot)].StringId.empty()) continue;
                trace.Add(offers[static_cast<size_t>(slot)].StringId);
                popup->HandleSlotSelected(slot);
                return;
            }
        }
        if (Game::InGame::InGameAugmentFlowHost* flow = _parts.augmentFlow.get(); flow && flow->IsAwaitingCommit()) {
            trace.Add(flow->PendingOffers()[0].StringId);
            flow->CommitOffer(0);
        }
    }

    bool PartyIsHurt() const {
        Game::InGame::SoulBoard::SoulBoardRuntime* board = _parts.board.runtime.get();
        if (!board) return false;
        float hp = 0, max = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (Game::InGame::Hero::RuntimeHero* hero = board->GetPartyRuntimeHero(slot)) {
                hp += hero->CurrentHp();
                max += hero->FinalStats().MaxHp;
            }
        }
        return max > 0 && hp < 0.5f * max;
    }

    void PickNode(TraceHasher& trace) {
        Game::InGame::InGameExplorationFlowHost* flow = _parts.explorationFlow.get();
        Game::InGame::InGameManager* root = _parts.runRoot.get();
        if (!flow || !root) return;
        if (!flow->IsMapOpen()) {
            // A node visit takes nothing: the rest, shop or event popup is closed, which brings
            // the map back. Closed once: its close animation runs to its end.
            DRUV_UI::UIPopupBase* node = engine::World::FindFirstObjectByType<Game::InGame::Ingame_RunShopPopup>();
            if (!node) node = engine::World::FindFirstObjectByType<Game::InGame::Ingame_RestNodePopup>();
            if (!node) node = engine::World::FindFirstObjectByType<Game::InGame::Ingame_EventNodePopup>();
            if (node && _closingShop.get() != node) {
                _closingShop = node;
                node->Close();
            }
            return;
        }
        _closingShop.reset();
        Game::Core::ExplorationPathMap* map = root->RunState()->PathMap.get();
        if (!map) return;
        const int wave = map->ActivePickWaveIndex;
        const auto offer = map->GetWave(wave);
        if (!offer) return;
        using Type = Game::Core::ExplorationNodeType;
        const bool hurt = PartyIsHurt();
        int chosen = -1, fallback = -1;
        for (int slot = 0; slot < offer->SlotCount; ++slot) {
            if (!map->IsSlotReachable(wave, slot)) continue;
            const Type type = offer->Slots[static_cast<size_t>(slot)]->NodeType;
            if (fallback < 0) fallback = slot;
            if (hurt && type == Type::Rest) {
                chosen = slot;
                break;
            }
            if (chosen < 0 && (type == Type::NormalBattle || type == Type::Boss)) chosen = slot;
        }
        if (chosen < 0) chosen = fallback;
        if (chosen < 0) return;
        trace.Add(wave * 8 + chosen);
        flow->TryPickNode(chosen);
    }

    std::filesystem::path _dataDir;
    std::filesystem::path _previousDataDir;
    engine::Ref<DRUV_UI::UIPopupBase> _closingShop;
    bool _tutorialSettled = false;  // this run's tutorial is done and closed
    Game::InGame::InGameBattleScreenBuilder::Parts _parts;
};

}  // namespace tools::autoplay
