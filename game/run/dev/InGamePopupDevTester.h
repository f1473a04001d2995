/*
 * Declares a scene component whose public fields describe a made-up run: seed, stage, party,
 * items, souls and monsters. Awake, Start and OnDestroy are its engine entry points, while the
 * popup openers take no arguments and so work from the fields alone. The private helpers take the
 * soul board runtime by reference, so it has to be resolved to a real object first.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace DRUV_UI {
// Forward declarations are enough here because the header holds these types only through Ref,
// shared_ptr, pointers and references. Code that calls into them needs their full headers.
class UIButton;
}
namespace Game::Core {
class InGameSessionBootstrap;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame::Popups {

// The run scene's developer panel: on creation it forces every wave's monsters and hands over a
// made-up record; a frame after start it grants items and souls; its buttons open the run's
// popups and pause the run. The game's own flow never places it.
class InGamePopupDevTester : public engine::Component {
public:
    bool _applyDevSessionOnPlay = true;
    bool _skipBootstrapWhenRelayPending = true;
    int _devRunSeed = 1;
    std::string _devStageStringId = "Stage_01";
    std::vector<std::string> _devHeroPartyStringIds;
    // One soul level per party slot, 1 for each of three heroes by default. The list is separate
    // from the hero ids, so nothing in the types keeps the two the same length.
    std::vector<int> _devHeroPartySoulLevels{1, 1, 1};
    std::vector<std::string> _devEquippedItemStringIds;
    std::vector<std::string> _devOwnedAbilitySoulStringIds;
    bool _useDevMonsterSpawnList = true;
    std::vector<std::string> _devBattleMonsterStringIds{"Mon_Dummy"};
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;
    engine::Ref<DRUV_UI::UIButton> _openSoulSelectButton;
    engine::Ref<DRUV_UI::UIButton> _openCombatExplorationButton;
    engine::Ref<DRUV_UI::UIButton> _openRunShopButton;
    engine::Ref<DRUV_UI::UIButton> _openRestNodeButton;
    engine::Ref<DRUV_UI::UIButton> _openEventNodeButton;
    engine::Ref<DRUV_UI::UIButton> _openResultPopupButton;
    engine::Ref<DRUV_UI::UIButton> _togglePauseButton;
    bool _devResultPopupAsVictory = false;
    int _devRunShopCoinAmount = 150;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenSoulSelectPopup();
    void OpenCombatExplorationPopup();
    void OpenRunShopPopupForDev();
    void OpenRestNodePopupForDev();
    void OpenEventNodePopupForDev();
    void OpenResultPopupForDev();
    void TogglePauseForDev();

    void ApplyDevMonsterSpawnOverride();
    // Null when all three hero ids are blank.
    std::shared_ptr<Core::InGameSessionBootstrap> BuildDevSessionBootstrap() const;
    std::string ResolveDevStageStringId() const;
    std::vector<std::string> TryBuildDevMonsterSpawnIds() const;
    void EnsureDevRunCoinForShop();
    bool AppliedDevMonsterSpawnOverride() const { return _appliedDevMonsterSpawnOverride; }

private:
    engine::Routine ApplyPostInitDevGrantsNextFrame();
    // Returns a plain pointer, while the three helpers below take a reference: check the result
    // for null before passing it on.
    SoulBoard::SoulBoardRuntime* ResolveSoulBoardRuntime();
    void ApplyDevEquippedItems(SoulBoard::SoulBoardRuntime& runtime);
    void ApplyDevOwnedAbilitySouls(SoulBoard::SoulBoardRuntime& runtime);
    void RefreshDevBoundUi(SoulBoard::SoulBoardRuntime& runtime);
    void WireButtons(bool wire);

    bool _appliedDevMonsterSpawnOverride = false;
    // Keeps each button beside its own token, so the two cannot drift apart as parallel lists
    // could.
    std::vector<std::pair<engine::Ref<DRUV_UI::UIButton>, uint64_t>> _clickTokens;
    engine::Coroutine _grantRoutine;
};

}  // namespace Game::InGame::Popups
