/*
 * Raises a monster's base health and attack by the wave it appears in; the other stats change only
 * if the final clamp alters them.
 */
#include "game/data/catalogs/monster/MonsterWaveStatCatalog.h"

#include "game/data/catalogs/monster/MonsterCombatStatFactory.h"
#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Monster {

using Game::InGame::Monster::MonsterCombatStatFactory;
using Game::InGame::Monster::MonsterCombatStats;

bool MonsterWaveStatCatalog::TryGetScaledStats(std::string_view monsterStringId, int waveIndex1Based,
                                               const MonsterCombatStats& baseStats, MonsterCombatStats& finalStats) {
    finalStats = baseStats;
    if (CatalogText::IsBlank(monsterStringId)) return false;
    const int wave = waveIndex1Based > 1 ? waveIndex1Based : 1;
    // The bonus is linear, not compounded: wave 6 gives 5 x 0.02 = 0.10, so 1000 health becomes
    // 1100 before the clamp.
    const float bonus = static_cast<float>(wave - 1) * PerWaveBonusRatio;
    if (!(bonus > 0.0f)) return false;
    const float scale = 1.0f + bonus;
    finalStats.MaxHp = baseStats.MaxHp * scale;
    finalStats.Attack = baseStats.Attack * scale;
    MonsterCombatStatFactory::ClampStats(finalStats);
    return true;
}

}  // namespace Game::Catalogs::Monster
