/*
 * Stores the developer's monster list in static state and hands out copies of it. SetOverride
 * rebuilds the list from nothing on each call, and the flag is set only when at least one id was
 * kept.
 */
#include "game/data/core/InGameDevBattleMonsterSpawnRelay.h"

#include "engine/core/StringUtil.h"

namespace Game::Core {

std::vector<std::string> InGameDevBattleMonsterSpawnRelay::_overrideIds;
bool InGameDevBattleMonsterSpawnRelay::_hasOverride = false;

bool InGameDevBattleMonsterSpawnRelay::HasOverride() { return _hasOverride && !_overrideIds.empty(); }

void InGameDevBattleMonsterSpawnRelay::SetOverride(const std::vector<std::string>* monsterStringIds) {
    _overrideIds.clear();
    _hasOverride = false;
    if (!monsterStringIds) return;
    for (const std::string& id : *monsterStringIds) {
        // The limit counts kept ids, so blanks use up no slot: " a ", "" and "b" become "a" and
        // "b".
        if (static_cast<int>(_overrideIds.size()) >= MaxMonsterSlots) break;
        if (engine::StringUtil::IsNullOrWhiteSpace(id)) continue;
        _overrideIds.push_back(engine::StringUtil::Trim(id));
    }
    _hasOverride = !_overrideIds.empty();
}

void InGameDevBattleMonsterSpawnRelay::Clear() {
    _overrideIds.clear();
    _hasOverride = false;
}

bool InGameDevBattleMonsterSpawnRelay::TryCopyTo(std::vector<std::string>* sink) {
    if (!sink || !_hasOverride) return false;
    sink->clear();
    sink->insert(sink->end(), _overrideIds.begin(), _overrideIds.end());
    return !sink->empty();
}

}  // namespace Game::Core
