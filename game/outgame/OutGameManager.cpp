/*
 * Finishes the arrival in the lobby and starts a run. On the way out BuildCurrentSessionBootstrap
 * gathers party, relics and stage into one record, GoToInGame puts it in
 * InGameSessionBootstrapRelay, and LoadScene then changes the scene. GoToInGameWithDevBootstrap
 * takes the same exit with mostly fixed values. One instance is kept in _instance; Awake,
 * OnDestroy and Instance maintain it together.
 */
#include "game/outgame/OutGameManager.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/catalogs/relic/RelicRuntimeCatalog.h"
#include "game/data/core/InGameRelicSnapshot.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/InGameSessionBootstrapRelay.h"
#include "game/outgame/OutGame_CommonUIManager.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/LoadingManager.h"

namespace Game::OutGame {

using Game::Catalogs::Relic::RelicRuntimeCatalog;
using Game::Core::InGameRelicSnapshot;
using Game::Core::InGameSessionBootstrap;
using engine::StringUtil;
using Tavek_Data::GameDatabaseHelper;

engine::Ref<OutGameManager> OutGameManager::_instance;

// The search covers calls made before Awake has stored the instance, and the result is cached.
// Awake therefore has to accept finding itself already stored.
OutGameManager* OutGameManager::Instance() {
    if (!_instance) _instance = engine::World::FindFirstObjectByType<OutGameManager>();
    return _instance.get();
}

void OutGameManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void OutGameManager::OnDestroy() {
    // A duplicate that Awake destroyed also comes through here; the comparison keeps it from
    // clearing the instance that stays.
    if (_instance.get() == this) _instance.reset();
}

void OutGameManager::InitializeOutGame() {
    if (isInitialized) return;
    engine::Time::SetTimeScale(1.0f);
    isInitialized = true;
    engine::Log::Info("[OutGameManager] 로비 초기화 완료");
    DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered();
    // Counterpart of ShowLoading in LoadScene, once the lobby is ready.
    if (loading && loading->IsVisible()) loading->HideLoading();
}

int OutGameManager::RunSeedFromClock() {
    // 0001-01-01 to 1970-01-01 in ticks; wrap-around in unsigned arithmetic, then reinterpret.
    constexpr uint64_t UnixEpochTicks = 621355968000000000ull;
    // One millisecond is 10000 ticks, so neighbouring milliseconds give seeds 10000 apart until
    // the 32 bits wrap. At the Unix epoch itself the low half is 0xF7B58000, which reads as
    // -139100160.
    const uint64_t ticks = static_cast<uint64_t>(engine::Clock::UtcNowMilliseconds()) * 10000ull + UnixEpochTicks;
    return static_cast<int32_t>(static_cast<uint32_t>(ticks));
}

std::vector<std::shared_ptr<InGameRelicSnapshot>> OutGameManager::BuildOwnedRelicSnapshots() {
    std::vector<std::shared_ptr<InGameRelicSnapshot>> snapshots;
    const auto db = GameDatabaseHelper::Load();
    if (!db) return snapshots;
    for (const auto& [key, relic] : db->Inventory.Relics) {
        if (StringUtil::IsNullOrWhiteSpace(key) || !relic.Owned) continue;
        // An owned relic stored at level 0 counts as level 1.
        snapshots.push_back(std::make_shared<InGameRelicSnapshot>(StringUtil::Trim(key), std::max(1, relic.Level)));
    }
    return snapshots;
}

std::string OutGameManager::ResolveSelectedMainStageStringId() {
    std::string selected;
    if (auto* shell = engine::World::FindFirstObjectByType<OutGame_CommonUIManager>())
        if (const std::string* id = shell->SelectedMainStageStringId()) selected = *id;
    // The shell's choice counts just while its stage is unlocked; otherwise the highest unlocked
    // stage is used, and an empty string comes back when there is none.
    if (!StringUtil::IsNullOrWhiteSpace(selected) && GameDatabaseHelper::IsMainStageUnlocked(selected)) return StringUtil::Trim(selected);
    const auto highest = GameDatabaseHelper::GetHighestUnlockedMainStage();
    return highest ? StringUtil::Trim(highest->StringId) : std::string();
}

std::shared_ptr<InGameSessionBootstrap> OutGameManager::BuildCurrentSessionBootstrap() const {
    auto record = std::make_shared<InGameSessionBootstrap>();
    record->RunSeed = RunSeedFromClock();
    // Sized to the party first because the loop writes by index. An empty slot keeps level 0, so
    // positions still match the party order.
    record->HeroStringIds.assign(InGameSessionBootstrap::PartySize, std::string());
    record->HeroSoulLevels.assign(InGameSessionBootstrap::PartySize, 0);
    // Set ahead of the GetRelicLevel calls below, which ask this record for relic levels.
    record->RelicSnapshots = BuildOwnedRelicSnapshots();
    record->LayoutSocketCount = 0;
    record->LayoutHexConstraintCount = 0;
    record->LayoutLockSlotCount = -1;
    for (int i = 0; i < InGameSessionBootstrap::PartySize; ++i) {
        const std::string hero = GameDatabaseHelper::GetOutGamePartyHeroStringId(i);
        record->HeroStringIds[static_cast<size_t>(i)] = hero;
        if (StringUtil::IsNullOrWhiteSpace(hero)) continue;
        int level = GameDatabaseHelper::GetOutGamePartyHeroLevel(i);
        // A party level of 0 or less falls back to the hero's list level, and the result is at
        // least 1: 0 and then 7 gives 7, 0 and 0 gives 1.
        if (level <= 0) level = GameDatabaseHelper::GetHeroSoulLevelForList(hero);
        record->HeroSoulLevels[static_cast<size_t>(i)] = std::max(1, level);
    }
    record->BaseMaxChainLength = 4 + RelicRuntimeCatalog::GetBaseMaxChainLengthBonus(record->GetRelicLevel("Relic_12"));
    record->ExtraEmptySocketsAtStart = RelicRuntimeCatalog::GetExtraEmptySocketsAtStart(record->GetRelicLevel("Relic_08"));
    record->AugmentRerollCharges = RelicRuntimeCatalog::GetAugmentRerollCharges(record->GetRelicLevel("Relic_09"));
    const int reviveLevel = record->GetRelicLevel("Relic_13");
    record->CanMetaRevive = RelicRuntimeCatalog::GetCanMetaRevive(reviveLevel);
    record->MetaReviveHealthRatio = RelicRuntimeCatalog::GetMetaReviveHealthRatio(reviveLevel);
    const int startingSoulLevel = record->GetRelicLevel("Relic_11");
    record->StartingAbilitySoulCount = RelicRuntimeCatalog::GetStartingAbilitySoulCount(startingSoulLevel);
    record->StartingAbilitySoulRarity = startingSoulLevel > 0 ? "Common" : "";
    record->StageStringId = ResolveSelectedMainStageStringId();
    return record;
}

void OutGameManager::GoToInGame(const std::string& inGameSceneName) { GoToInGame(inGameSceneName, BuildCurrentSessionBootstrap()); }

void OutGameManager::GoToInGame(const std::string& inGameSceneName, std::shared_ptr<InGameSessionBootstrap> sessionBootstrap) {
    // A null or invalid record is not handed over, yet the scene still changes. The relay is
    // filled before LoadScene so the record is waiting when the run scene starts.
    if (sessionBootstrap) {
        if (sessionBootstrap->IsValid()) Game::Core::InGameSessionBootstrapRelay::SetPending(std::move(sessionBootstrap));
        else engine::Log::Warning("[OutGameManager] 세션 부트스트랩이 유효하지 않아 전달하지 않습니다.");
    }
    engine::Log::Info("[OutGameManager] 인게임 씬으로 이동: " + inGameSceneName);
    engine::Tweens::KillAll(false);
    engine::Time::SetTimeScale(1.0f);
    LoadScene(inGameSceneName);
}

void OutGameManager::LoadScene(const std::string& sceneName) {
    if (DRUV_UI::LoadingManager* loading = DRUV_UI::LoadingManager::Registered()) loading->ShowLoading();
    engine::SceneManager::LoadScene(sceneName);
}

// Starts a run without reading party or relics: three fixed heroes at level 1 and the caller's
// seed, so a seed can be repeated. The stage still follows the lobby selection, with Stage_01 when
// none resolves.
void OutGameManager::GoToInGameWithDevBootstrap(const std::string& inGameSceneName, int runSeed) {
    auto record = std::make_shared<InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_Dev_0", "Hero_Dev_1", "Hero_Dev_2"};
    record->HeroSoulLevels = {1, 1, 1};
    record->RunSeed = runSeed;
    const std::string stage = ResolveSelectedMainStageStringId();
    record->StageStringId = StringUtil::IsNullOrWhiteSpace(stage) ? "Stage_01" : stage;
    record->StartingAbilitySoulRarity = "";
    record->BaseMaxChainLength = 4;
    record->LayoutSocketCount = 0;
    record->LayoutHexConstraintCount = 0;
    record->LayoutLockSlotCount = -1;
    GoToInGame(inGameSceneName, std::move(record));
}

}  // namespace Game::OutGame
