#pragma once
#include <string>
#include <utility>

namespace Game::Core {

// One owned relic as handed to a run.
class InGameRelicSnapshot {
public:
    InGameRelicSnapshot() = default;
    InGameRelicSnapshot(std::string relicStringId, int level) : RelicStringId(std::move(relicStringId)), Level(level) {}

    std::string RelicStringId;  // "Relic_01" ...; stored trimmed by the lobby
    int Level = 0;              // the lobby stores at least 1
};

}  // namespace Game::Core
