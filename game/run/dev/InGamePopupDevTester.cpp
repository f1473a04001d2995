/*
 * Lets a developer start a run scene directly, with a made-up session, and open its popups from
 * buttons. Awake publishes the monster override and session record through static relays, Start
 * wires the buttons and schedules the item and soul grants, and OnDestroy undoes the wiring and
 * the override. The grants run a frame later against the board runtime, followed by a refresh of
 * the heroes and the inventory panel. The shop and result actions also raise values in the live
 * run state before their popup opens.
 */
#include "game/run/dev/InGamePopupDevTester.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/run/popups/InGame_Result_Popup.h"
#include "game/run/popups/Ingame_CombatExplorationPopup.h"
#include "game/run/popups/Ingame_EventNodePopup.h"
#include "game/run/popups/Ingame_RestNodePopup.h"
#include "game/run/popups/Ingame_RunShopPopup.h"
#include "game/run/popups/Ingame_SoulSelectPopup.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/view/SoulInventoryBoardPanel.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame::Popups {

using engine::StringUtil;

void InGamePopupDevTester::Awake() {
    // Runs before the early returns below, because the monster override applies even when no
    // developer session is wanted.
    ApplyDevMonsterSpawnOverride();
    if (!_applyDevSessionOnPlay) return;
    // With this option on, a record that is already pending wins over the developer one.
    if (_skipBootstrapWhenRelayPending && Core::InGameSessionBootstrapRelay::HasPending()) return;
    std::shared_ptr<Core::InGameSessionBootstrap> record = BuildDevSessionBootstrap();
    // The builder returns null only when all three hero slots are blank; a partly filled party is
    // left for IsValid to accept or reject.
    if (record && record->IsValid()) {
        Core::InGameSessionBootstrapRelay::SetPending(record);
    } else {
        engine::Log::Warning("[InGamePopupDevTester] 개발용 세션 정보를 만들 수 없습니다. 영웅 ID 3개를 확인하세요.");
    }
}

std::vector<std::string> InGamePopupDevTester::TryBuildDevMonsterSpawnIds() const {
    std::vector<std::string> ids;
    for (const std::string& id : _devBattleMonsterStringIds) {
        // The limit counts accepted IDs, so blank entries use up no slot: "A", " ", "B" yields two
        // IDs, "A" and "B".
        if (static_cast<int>(ids.size()) >= Core::InGameDevBattleMonsterSpawnRelay::MaxMonsterSlots) break;
        if (!StringUtil::IsNullOrWhiteSpace(id)) ids.push_back(StringUtil::Trim(id));
    }
    return ids;
}

void InGamePopupDevTester::ApplyDevMonsterSpawnOverride() {
    bool applied = false;
    if (_useDevMonsterSpawnList) {
        const std::vector<std::string> ids = TryBuildDevMonsterSpawnIds();
        if (!ids.empty()) {
            Core::InGameDevBattleMonsterSpawnRelay::SetOverride(ids);
            _appliedDevMonsterSpawnOverride = true;
            applied = true;
        } else {
            engine::Log::Warning("[InGamePopupDevTester] 개발용 몬스터 목록이 비어 있어 기본 웨이브 구성을 사용합니다.");
        }
    }
    // Clears the relay only if this component filled it earlier, so an override set elsewhere is
    // not wiped.
    if (!applied && _appliedDevMonsterSpawnOverride) {
        Core::InGameDevBattleMonsterSpawnRelay::Clear();
        _appliedDevMonsterSpawnOverride = false;
    }
}

std::string InGamePopupDevTester::ResolveDevStageStringId() const {
    const std::string stage = StringUtil::Trim(_devStageStringId);
    return stage.empty() ? "Stage_01" : stage;
}

// Builds a record with exactly three hero slots, whatever the length of the configured lists.
// Missing heroes become empty strings and keep their position, and entries past the third are
// ignored.
std::shared_ptr<Core::InGameSessionBootstrap> InGamePopupDevTester::BuildDevSessionBootstrap() const {
    std::vector<std::string> heroes(3);
    bool any = false;
    for (size_t k = 0; k < 3; ++k) {
        if (k < _devHeroPartyStringIds.size()) heroes[k] = StringUtil::Trim(_devHeroPartyStringIds[k]);
        any = any || !heroes[k].empty();
    }
    if (!any) return nullptr;
    std::vector<int> levels(3);
    // Missing levels count as 0 and are then raised to 1, so configured levels {5, 0} become {5,
    // 1, 1}.
    for (size_t k = 0; k < 3; ++k) levels[k] = std::max(k < _devHeroPartySoulLevels.size() ? _devHeroPartySoulLevels[k] : 0, 1);
    auto record = std::make_shared<Core::InGameSessionBootstrap>();
    record->HeroStringIds = heroes;
    record->HeroSoulLevels = levels;
    record->RelicSnapshots.clear();
    record->RunSeed = _devRunSeed;
    record->StageStringId = ResolveDevStageStringId();
    // From here on the values are fixed; no setting of this component changes them.
    record->StartingAbilitySoulRarity = "";
    record->BaseMaxChainLength = 4;
    record->ExtraEmptySocketsAtStart = 0;
    record->LayoutSocketCount = 0;
    record->LayoutHexConstraintCount = 0;
    record->LayoutLockSlotCount = -1;
    record->AugmentRerollCharges = 0;
    record->CanMetaRevive = false;
    record->MetaReviveHealthRatio = 0.0f;
    record->StartingAbilitySoulCount = 0;
    return record;
}

void InGamePopupDevTester::Start() {
    WireButtons(true);
    // Depends only on the session setting, so the grants also run when Awake kept a record that
    // was already pending.
    if (_applyDevSessionOnPlay) _grantRoutine = StartCoroutine(ApplyPostInitDevGrantsNextFrame());
}

// The relay is static and outlives this component, so an override set here has to be cleared or it
// would carry over to later battles.
void InGamePopupDevTester::OnDestroy() {
    WireButtons(false);
    if (_appliedDevMonsterSpawnOverride) {
        Core::InGameDevBattleMonsterSpawnRelay::Clear();
        _appliedDevMonsterSpawnOverride = false;
    }
}

// Wiring adds handlers without looking for earlier ones, so a second call with true needs a call
// with false in between; otherwise each click would run its action twice.
void InGamePopupDevTester::WireButtons(bool wire) {
    if (!wire) {
        // A button may already be gone by teardown, hence the null check before its handler is
        // removed.
        for (auto& [button, token] : _clickTokens)
            if (DRUV_UI::UIButton* b = button.get()) b->onClick.Remove(token);
        _clickTokens.clear();
        return;
    }
    auto add = [this](const engine::Ref<DRUV_UI::UIButton>& button, void (InGamePopupDevTester::*action)()) {
        // Unassigned buttons are skipped. The token is stored beside its button because Remove
        // needs both, and the handler captures this, so it must not stay attached after the
        // component is destroyed.
        if (DRUV_UI::UIButton* b = button.get()) _clickTokens.emplace_back(button, b->onClick.Add(this, [this, action] { (this->*action)(); }));
    };
    add(_openSoulSelectButton, &InGamePopupDevTester::OpenSoulSelectPopup);
    add(_openCombatExplorationButton, &InGamePopupDevTester::OpenCombatExplorationPopup);
    add(_openRunShopButton, &InGamePopupDevTester::OpenRunShopPopupForDev);
    add(_openRestNodeButton, &InGamePopupDevTester::OpenRestNodePopupForDev);
    add(_openEventNodeButton, &InGamePopupDevTester::OpenEventNodePopupForDev);
    add(_openResultPopupButton, &InGamePopupDevTester::OpenResultPopupForDev);
    add(_togglePauseButton, &InGamePopupDevTester::TogglePauseForDev);
}

// Searches the world only while the reference is empty, then caches the result for later calls.
SoulBoard::SoulBoardRuntime* InGamePopupDevTester::ResolveSoulBoardRuntime() {
    if (!_soulBoardRuntime) _soulBoardRuntime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    return _soulBoardRuntime.get();
}

engine::Routine InGamePopupDevTester::ApplyPostInitDevGrantsNextFrame() {
    // Gives up one frame first, so the runtime is looked up after the frame in which Start ran.
    co_await engine::NextFrame();
    SoulBoard::SoulBoardRuntime* runtime = ResolveSoulBoardRuntime();
    if (!runtime) {
        engine::Log::Warning("[InGamePopupDevTester] SoulBoardRuntime이 없어 개발용 아이템과 소울을 지급하지 않습니다.");
        co_return;
    }
    // Both grants come before the refresh, so the heroes and panel are updated once with
    // everything already added.
    ApplyDevEquippedItems(*runtime);
    ApplyDevOwnedAbilitySouls(*runtime);
    RefreshDevBoundUi(*runtime);
}

void InGamePopupDevTester::ApplyDevEquippedItems(SoulBoard::SoulBoardRuntime& runtime) {
    for (const std::string& raw : _devEquippedItemStringIds) {
        if (StringUtil::IsNullOrWhiteSpace(raw)) continue;
        const std::string id = StringUtil::Trim(raw);
        // A rejected item is only logged, and the loop goes on with the remaining IDs.
        if (!runtime.TryEquipItem(id)) engine::Log::Warning("[InGamePopupDevTester] 아이템 장착 실패: " + id);
    }
}

// Repeated IDs are not filtered: each entry makes its own request to the runtime.
void InGamePopupDevTester::ApplyDevOwnedAbilitySouls(SoulBoard::SoulBoardRuntime& runtime) {
    for (const std::string& raw : _devOwnedAbilitySoulStringIds) {
        if (StringUtil::IsNullOrWhiteSpace(raw)) continue;
        const std::string id = StringUtil::Trim(raw);
        if (!runtime.TryAddOwnedAbilitySoul(id)) engine::Log::Warning("[InGamePopupDevTester] 소울 지급 실패: " + id);
    }
}

void InGamePopupDevTester::RefreshDevBoundUi(SoulBoard::SoulBoardRuntime& runtime) {
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(&runtime, false);
    // The inventory panel is optional; without one, the heroes are still refreshed and rebound.
    if (auto* panel = engine::World::FindFirstObjectByType<SoulBoard::SoulInventoryBoardPanel>()) panel->RefreshFromRuntimeInventory();
    runtime.RebindPartyHeroesFromGrid();
}

void InGamePopupDevTester::OpenSoulSelectPopup() { Ingame_SoulSelectPopup::OpenFromResources(); }

void InGamePopupDevTester::OpenCombatExplorationPopup() { Ingame_CombatExplorationPopup::OpenFromResources(); }

// Only ever raises the coins: with a target of 500, a run holding 30 goes to 500 and one holding
// 800 is untouched. Listeners are notified only when the amount changes. A negative setting counts
// as 0.
void InGamePopupDevTester::EnsureDevRunCoinForShop() {
    InGameManager* root = InGameManager::Instance();
    Core::InRunState* state = root ? root->RunState() : nullptr;
    if (!state) return;
    const int target = std::max(0, _devRunShopCoinAmount);
    if (state->RunCoin >= target) return;
    state->RunCoin = target;
    Core::InGameRunCoinBridge::NotifyRunCoinChanged(target);
}

void InGamePopupDevTester::OpenRunShopPopupForDev() {
    // The top-up comes first, so the coins are in place by the time the shop opens.
    EnsureDevRunCoinForShop();
    Ingame_RunShopPopup::OpenFromResources();
}

void InGamePopupDevTester::OpenRestNodePopupForDev() { Ingame_RestNodePopup::OpenFromResources(); }

void InGamePopupDevTester::OpenEventNodePopupForDev() { Ingame_EventNodePopup::OpenFromResources(); }

// Works on the live run state, so the raised values remain after the popup closes. They act as
// minimums: 50 coins become 120, while 200 stay 200. Without a run state the popup still opens,
// with null passed on to FromRunState.
void InGamePopupDevTester::OpenResultPopupForDev() {
    InGameManager* root = InGameManager::Instance();
    Core::InRunState* state = root ? root->RunState() : nullptr;
    if (state) {
        state->RunCoin = std::max(state->RunCoin, 120);
        state->MonstersKilledCount = std::max(state->MonstersKilledCount, 37);
    }
    InGame_Result_Popup::Open(RunResultPopupData::FromRunState(state, _devResultPopupAsVictory));
}

void InGamePopupDevTester::TogglePauseForDev() {
    InGameManager* root = InGameManager::Instance();
    if (!root) {
        engine::Log::Warning("[InGamePopupDevTester] InGameManager가 없어 일시정지를 전환할 수 없습니다.");
        return;
    }
    // Asks the manager for the current state instead of keeping a flag here, so the toggle stays
    // correct when something else pauses or resumes the game.
    if (root->IsGamePaused()) {
        root->ResumeGame();
    } else {
        root->PauseGame();
    }
}

}  // namespace Game::InGame::Popups
