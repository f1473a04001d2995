/*
 * Chooses the monster ids for a battle from the monster table rows that fit the stage.
 * AssignCompositionForSlot and BuildSpawnList both end in BuildCompositionInto, which makes sure
 * the stage's pools are cached, then either draws one boss or picks kinds, spreads the count over
 * them and shuffles. The pools and scratch containers are static and unlocked, so calls must not
 * overlap between threads. The order and number of draws decide the result, so moving a draw
 * changes the list a given seed yields.
 */
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/GameDataManager.h"
#include "game/data/MonsterData.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/CatalogText.h"
#include "game/data/catalogs/ingame/InGameStageBackgroundCatalog.h"
#include "game/data/catalogs/monster/MonsterRarityCatalog.h"
#include "game/data/catalogs/monster/MonsterStageCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveCountWeights.h"
#include "game/data/core/ExplorationOfferSlot.h"

namespace Game::Catalogs::Monster {
namespace {

std::vector<std::string> MakeList(size_t capacity) {
    std::vector<std::string> list;
    list.reserve(capacity);
    return list;
}

std::vector<float> MakeWeights(size_t capacity) {
    std::vector<float> list;
    list.reserve(capacity);
    return list;
}

}  // namespace

// Ids and weights are parallel: entry i of one belongs to entry i of the other, so both must be
// filled and cleared together.
std::vector<std::string> MonsterWaveSpawnCatalog::s_normalPoolIds = MakeList(32);
std::vector<float> MonsterWaveSpawnCatalog::s_normalPoolWeights = MakeWeights(32);
std::unordered_set<std::string> MonsterWaveSpawnCatalog::s_normalDedupScratch;
std::vector<std::string> MonsterWaveSpawnCatalog::_bossPoolScratch = MakeList(8);
std::vector<std::string> MonsterWaveSpawnCatalog::s_typePickScratch = MakeList(AbsoluteMaxMonsterTypeCount);
std::unordered_set<std::string> MonsterWaveSpawnCatalog::s_pickExcludeScratch;
std::array<int, MonsterWaveSpawnCatalog::AbsoluteMaxMonsterTypeCount> MonsterWaveSpawnCatalog::s_typeCountScratch{};
std::string MonsterWaveSpawnCatalog::s_cachedMonsterStageKey;
bool MonsterWaveSpawnCatalog::s_hasCachedPools = false;
int MonsterWaveSpawnCatalog::s_cachedMaxMonsterTypeCount = DefaultMaxMonsterTypeCount;

void MonsterWaveSpawnCatalog::ResetCachedPoolsForTests() {
    s_normalPoolIds.clear();
    s_normalPoolWeights.clear();
    s_normalDedupScratch.clear();
    _bossPoolScratch.clear();
    s_typePickScratch.clear();
    s_pickExcludeScratch.clear();
    s_typeCountScratch.fill(0);
    s_cachedMonsterStageKey.clear();
    s_hasCachedPools = false;
    s_cachedMaxMonsterTypeCount = DefaultMaxMonsterTypeCount;
}

void MonsterWaveSpawnCatalog::AssignCompositionForSlot(Game::Core::ExplorationOfferSlot* slot, int waveIndex1Based,
                                                       int maxWaveCount, std::string_view monsterStageKey,
                                                       engine::Random* rng) {
    if (slot == nullptr) return;
    // Cleared before the node type is looked at, so a slot that is no battle, or has no monster
    // count, ends with an empty list rather than an earlier one.
    slot->BattleMonsterIds.clear();
    const bool combat = slot->NodeType == Game::Core::ExplorationNodeType::NormalBattle ||
                        slot->NodeType == Game::Core::ExplorationNodeType::Boss;
    if (!combat || slot->BattleMonsterCount <= 0) return;
    const int wave = waveIndex1Based > 1 ? waveIndex1Based : 1;
    const int maxWave = maxWaveCount > 0 ? maxWaveCount : 10;
    // A normal battle at or past the final wave also becomes a boss wave, and a boss node is one
    // at any wave. With maxWave 10, wave 10 counts as a boss wave for both node types.
    const bool isBossWave = wave >= maxWave || slot->NodeType == Game::Core::ExplorationNodeType::Boss;
    BuildCompositionInto(&slot->BattleMonsterIds, isBossWave, slot->BattleMonsterCount, rng, monsterStageKey, wave,
                         maxWave);
}

void MonsterWaveSpawnCatalog::BuildCompositionInto(std::vector<std::string>* sink, bool isBossWave,
                                                   int normalMonsterCount, engine::Random* rng,
                                                   std::string_view monsterStageKey, int wave, int maxWave) {
    // Without a generator the sink keeps what it held; past this point it is emptied before
    // anything is added.
    if (sink == nullptr || rng == nullptr) return;
    sink->clear();
    EnsurePoolsForStage(monsterStageKey);

    if (isBossWave) {
        RollBossSpawn(rng, sink);
        if (sink->empty()) {
            engine::Log::Error(engine::Format("[MonsterWaveSpawnCatalog] 보스 풀이 비어 있습니다. Stage={0}, Wave={1}/{2}",
                                              monsterStageKey, wave, maxWave));
        }
        // A boss wave has no escorts (BossWaveEscortMonsterCount), so nothing more is drawn.
        return;
    }

    // The rolls append the ids grouped by kind; the shuffle afterwards breaks up those groups and
    // must stay the last draw to keep seeded results the same.
    AppendCappedNormalRolls(rng, normalMonsterCount, sink, monsterStageKey, wave);
    ShuffleRange(sink, 0, static_cast<int>(sink->size()), rng);
    if (sink->empty()) {
        engine::Log::Error(engine::Format("[MonsterWaveSpawnCatalog] 일반 몬스터 풀이 비어 있습니다. Stage={0}, Wave={1}/{2}",
                                          monsterStageKey, wave, maxWave));
    }
}

void MonsterWaveSpawnCatalog::BuildSpawnList(int waveIndex1Based, int slotIndex0Based, int runSeed,
                                             std::vector<std::string>* sink, int maxWaveCount,
                                             std::string_view monsterStageKey, int fixedMonsterCount) {
    if (sink == nullptr) return;
    const int wave = waveIndex1Based > 1 ? waveIndex1Based : 1;
    const int slot = slotIndex0Based > 0 ? slotIndex0Based : 0;
    // Seeded from the raised wave and slot, so waves 0 and 1, or slots -1 and 0, share the same
    // stream.
    engine::Random rng(MixSeed(runSeed, wave, slot));
    const int maxWave = maxWaveCount > 0 ? maxWaveCount : 10;
    // A fixed count of 2 or more skips the count roll, so the draws that follow start earlier in
    // the stream than after a rolled count; 0 and 1 ask for the roll.
    const int count =
        fixedMonsterCount > 1 ? fixedMonsterCount : MonsterWaveCountWeights::RollCountForWave(wave, maxWave, &rng);
    BuildCompositionInto(sink, wave >= maxWave, count, &rng, monsterStageKey, wave, maxWave);
}

int MonsterWaveSpawnCatalog::MixSeed(int runSeed, int waveIndex1Based, int slotIndex0Based) {
    return Game::Core::RunRandomSeeds::MixSeed(runSeed, waveIndex1Based, slotIndex0Based);
}

void MonsterWaveSpawnCatalog::EnsurePoolsForStage(std::string_view monsterStageKey) {
    // Keys are compared exactly here, while table rows are matched trimmed and ignoring case, so a
    // key that differs only in case rebuilds the same pools.
    if (s_hasCachedPools && monsterStageKey == s_cachedMonsterStageKey) return;
    RebuildPoolsFromTable(monsterStageKey);
    s_cachedMonsterStageKey = std::string(monsterStageKey);
    s_hasCachedPools = true;
    // Cached with the pools because ResolveTypeCount reads it without being given the stage.
    s_cachedMaxMonsterTypeCount =
        InGame::InGameStageBackgroundCatalog::ResolveMaxMonsterTypeCountFromStringId(monsterStageKey);
}

void MonsterWaveSpawnCatalog::RebuildPoolsFromTable(std::string_view monsterStageKey) {
    s_normalPoolIds.clear();
    s_normalPoolWeights.clear();
    s_normalDedupScratch.clear();
    _bossPoolScratch.clear();

    GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return;
    for (const auto& row : tables->GetAllData<DRUV_table::Data::MonsterData>()) {
        if (!row || CatalogText::IsBlank(row->StringId)) continue;
        if (!MonsterStageCatalog::IsEligibleForRunStage(row->Stage, monsterStageKey)) continue;
        std::string id = CatalogText::Trim(row->StringId);
        // Boss rows need no spawn rate; normal rows need one above zero, which keeps every pool
        // weight positive. Rows of another rarity, such as Elite, enter neither pool.
        if (MonsterRarityCatalog::IsBoss(row->Mon_Rarity)) {
            if (std::find(_bossPoolScratch.begin(), _bossPoolScratch.end(), id) == _bossPoolScratch.end()) {
                _bossPoolScratch.push_back(std::move(id));
            }
        } else if (MonsterRarityCatalog::IsNormal(row->Mon_Rarity) && row->Spawn_Rate > 0.0f) {
            // The set takes a copy, so the id can still be moved into the pool. The first row of
            // an id sets its weight; later duplicates are dropped, not added up.
            if (s_normalDedupScratch.insert(id).second) {
                s_normalPoolIds.push_back(std::move(id));
                s_normalPoolWeights.push_back(row->Spawn_Rate);
            }
        }
    }
}

void MonsterWaveSpawnCatalog::RollBossSpawn(engine::Random* rng, std::vector<std::string>* sink) {
    if (rng == nullptr || sink == nullptr || _bossPoolScratch.empty()) return;
    const int index = rng->Next(static_cast<int>(_bossPoolScratch.size()));
    const std::string& id = _bossPoolScratch[static_cast<size_t>(index)];
    if (!CatalogText::IsBlank(id)) sink->push_back(id);
}

void MonsterWaveSpawnCatalog::AppendCappedNormalRolls(engine::Random* rng, int count, std::vector<std::string>* sink,
                                                      std::string_view monsterStageKey, int wave) {
    if (rng == nullptr || sink == nullptr || count <= 0 || s_normalPoolIds.empty()) return;
    s_typePickScratch.clear();
    s_pickExcludeScratch.clear();

    const int typeCount = ResolveTypeCount(rng, count);
    // Picks distinct kinds: each chosen id joins the exclusion set, so the next pick is weighted
    // among the rest. If no id is left, the loop ends with fewer kinds.
    for (int i = 0; i < typeCount; ++i) {
        std::string id;
        if (!TryPickWeightedNormalExcluding(rng, s_pickExcludeScratch, id)) break;
        if (CatalogText::IsBlank(id)) break;
        s_pickExcludeScratch.insert(id);
        s_typePickScratch.push_back(std::move(id));
    }
    if (s_typePickScratch.empty()) {
        engine::Log::Warning(engine::Format("[MonsterWaveSpawnCatalog] 일반 풀 종 선정 실패. Stage={0}, Wave={1}, Count={2}",
                                            monsterStageKey, wave, count));
        return;
    }
    DistributeMonsterCounts(rng, count, s_typePickScratch, sink);
}

int MonsterWaveSpawnCatalog::ResolveTypeCount(engine::Random* rng, int monsterCount) {
    const int poolSize = static_cast<int>(s_normalPoolIds.size());
    // These cases allow a single kind and draw nothing. A limit of 1 returns here, while 0 or less
    // falls back to the default below.
    if (rng == nullptr || monsterCount <= 1 || poolSize < 2 || s_cachedMaxMonsterTypeCount == 1) return 1;
    const int roll = rng->Next(100);
    int typeCap = s_cachedMaxMonsterTypeCount;
    if (typeCap <= 0) typeCap = DefaultMaxMonsterTypeCount;
    if (typeCap > AbsoluteMaxMonsterTypeCount) typeCap = AbsoluteMaxMonsterTypeCount;
    // No more kinds than monsters, since DistributeMonsterCounts gives each kind at least one, and
    // no more than the pool can supply without repeats.
    const int cap = std::min({typeCap, monsterCount, poolSize});
    // With a cap of 3, rolls 0 to 19 give one kind, 20 to 69 two and 70 to 99 three. With a cap of
    // 2, rolls 20 to 99 give two.
    if (roll < TypeCountOneWeightPercent) return 1;
    if (cap <= 2) return cap < 2 ? 1 : 2;
    return roll < TypeCountOneWeightPercent + TypeCountTwoWeightPercent ? 2 : 3;
}

bool MonsterWaveSpawnCatalog::TryPickWeightedNormalExcluding(engine::Random* rng,
                                                             const std::unordered_set<std::string>& excluded,
                                                             std::string& monsterId) {
    monsterId.clear();
    if (rng == nullptr) return false;
    float sum = 0.0f;
    for (size_t i = 0; i < s_normalPoolIds.size(); ++i) {
        if (excluded.count(s_normalPoolIds[i]) == 0) sum += s_normalPoolWeights[i];
    }
    // Written as a negation so that a NaN sum fails too; nothing is drawn on this way out.
    if (!(sum > 0.0f)) return false;

    const double draw = rng->NextDouble();
    // Weights 1, 3 and 6 with the first excluded sum to 9. A draw of 0.5 makes the target 4.5,
    // which the running total 3 does not pass but 9 does, so the third id is taken.
    const float target = static_cast<float>(draw * static_cast<double>(sum));
    float running = 0.0f;
    const std::string* lastUnpicked = nullptr;
    for (size_t i = 0; i < s_normalPoolIds.size(); ++i) {
        if (excluded.count(s_normalPoolIds[i]) != 0) continue;
        lastUnpicked = &s_normalPoolIds[i];
        running += s_normalPoolWeights[i];
        if (running > target) {
            monsterId = s_normalPoolIds[i];
            return true;
        }
    }
    // Rounding left the target at or above the total: the last unpicked entry takes it.
    if (lastUnpicked == nullptr) return false;
    monsterId = *lastUnpicked;
    return true;
}

void MonsterWaveSpawnCatalog::DistributeMonsterCounts(engine::Random* rng, int totalCount,
                                                      const std::vector<std::string>& pickedTypes,
                                                      std::vector<std::string>* sink) {
    if (rng == nullptr || sink == nullptr || pickedTypes.empty()) return;
    const int typeCount = std::min(static_cast<int>(pickedTypes.size()), AbsoluteMaxMonsterTypeCount);
    s_typeCountScratch.fill(0);
    // Every picked kind appears at least once and the rest are dealt at random. Five monsters over
    // two kinds start as 1 and 1, then three draws place the others, for instance as 3 and 2.
    for (int i = 0; i < typeCount; ++i) s_typeCountScratch[static_cast<size_t>(i)] = 1;
    for (int extra = totalCount - typeCount; extra > 0; --extra) {
        const int type = rng->Next(typeCount);
        ++s_typeCountScratch[static_cast<size_t>(type)];
    }
    for (int i = 0; i < typeCount; ++i) {
        for (int n = 0; n < s_typeCountScratch[static_cast<size_t>(i)]; ++n) {
            sink->push_back(pickedTypes[static_cast<size_t>(i)]);
        }
    }
}

void MonsterWaveSpawnCatalog::ShuffleRange(std::vector<std::string>* list, int startIndex, int count,
                                           engine::Random* rng) {
    if (list == nullptr || rng == nullptr || count < 2 || startIndex < 0) return;
    // Added in 64 bits so that a large start and count cannot overflow the bound check. A range
    // past the end leaves the list untouched and draws nothing.
    if (static_cast<long long>(startIndex) + count > static_cast<long long>(list->size())) return;
    // Fisher-Yates from the back: the partner j runs from startIndex to i and may be i itself, so
    // an entry can stay in place. Four entries take three draws.
    for (int i = startIndex + count - 1; i > startIndex; --i) {
        const int j = rng->Next(startIndex, i + 1);
        std::swap((*list)[static_cast<size_t>(i)], (*list)[static_cast<size_t>(j)]);
    }
}

}  // namespace Game::Catalogs::Monster
