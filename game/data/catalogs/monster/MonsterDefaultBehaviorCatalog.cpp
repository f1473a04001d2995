/*
 * Looks up how a monster acts by default in a small constant table keyed by normalised id.
 * TryGetDefinition resets the output, normalises the id and scans for an equal key; an id without
 * an entry, such as mon18, returns false and leaves the default definition. The entries hold plain
 * literals, and a definition object is built from them only on a match.
 */
#include "game/data/catalogs/monster/MonsterDefaultBehaviorCatalog.h"

#include <array>

#include "game/data/catalogs/CatalogText.h"

namespace Game::Catalogs::Monster {
namespace {

using K = MonsterDefaultBehaviorKind;

// The primary number has no fixed meaning of its own but depends on the kind; for
// EscapeAfterSeconds it is a time in seconds.
struct Entry {
    std::string_view key;
    K kind;
    float damageScale;
    int repeatCount;
    float primary;
    float secondary;
    float threshold;
};

// Values not listed take the constructor's defaults (scale 1, repeat 1, others 0).
constexpr std::array<Entry, 9> kEntries = {{
    {"mon01", K::LowestHealthHeroAttack, 1.0f, 1, 0.0f, 0.0f, 0.0f},
    {"mon03", K::HeavyRandomAttack, 1.5f, 1, 0.0f, 0.0f, 0.0f},
    {"mon04", K::DoubleStrikeSameTarget, 0.7f, 2, 0.0f, 0.0f, 0.0f},
    {"mon05", K::BerserkThreshold, 1.0f, 1, 50.0f, 0.0f, 0.5f},
    {"mon13", K::DrainLifeAttack, 1.0f, 1, 10.0f, 0.0f, 0.0f},
    {"mon15", K::EscapeAfterSeconds, 1.0f, 1, 15.0f, 0.0f, 0.0f},
    {"mon16", K::StandardRandomAttack, 1.0f, 1, 0.0f, 0.0f, 0.0f},
    {"mon17", K::StandardRandomAttack, 1.0f, 1, 0.0f, 0.0f, 0.0f},
    {"mondummy", K::TrainingDummy, 1.0f, 1, 0.0f, 0.0f, 0.0f},
}};

}  // namespace

bool MonsterDefaultBehaviorCatalog::TryGetDefinition(std::string_view monsterStringId,
                                                     MonsterDefaultBehaviorDefinition& definition) {
    definition = MonsterDefaultBehaviorDefinition{};
    if (CatalogText::IsBlank(monsterStringId)) return false;
    const std::string key = NormalizeLookupKey(monsterStringId);
    for (const Entry& e : kEntries) {
        if (e.key == key) {
            definition = MonsterDefaultBehaviorDefinition(e.kind, e.damageScale, e.repeatCount, e.primary,
                                                          e.secondary, e.threshold);
            return true;
        }
    }
    return false;
}

// Table keys are compared with this result as they stand, so a new key must be written in
// normalised form, like "mondummy".
std::string MonsterDefaultBehaviorCatalog::NormalizeLookupKey(std::string_view raw) {
    return CatalogText::NormalizeKeyword(raw);
}

}  // namespace Game::Catalogs::Monster
