#include "game/soulboard/model/SoulSelectOfferService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/abilitysoul/AbilitySoulOfferCatalog.h"

namespace Game::InGame::Services {

using Catalogs::AbilitySoul::AbilitySoulOfferCatalog;

SoulSelectOfferService::SoulSelectOfferService(std::optional<int> seed) : _random(seed ? engine::Random(*seed) : engine::Random()) {}

void SoulSelectOfferService::EnsurePools() {
    if (_poolsBuilt) return;
    _poolsBuilt = true;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        engine::Log::Warning("[SoulSelectOfferService] GameDataManager가 없어 풀을 비웁니다.");
        return;
    }
    data->EnsureInitialized();
    for (const auto& row : data->GetAllData<DRUV_table::Data::AbilitySoulData>()) {
        if (!row || row->StringId.empty()) continue;
        _soulFallback.push_back(row->StringId);
        const int rarity = AbilitySoulOfferCatalog::GetRarityIndex(engine::StringUtil::Trim(row->Rarity));
        if (rarity >= 0) _soulByRarity[static_cast<size_t>(rarity)].push_back(row->StringId);
    }
}

const std::vector<std::string>& SoulSelectOfferService::PoolForRarity(std::string_view rarity) const {
    const int index = AbilitySoulOfferCatalog::GetRarityIndex(rarity);
    if (index >= 0 && !_soulByRarity[static_cast<size_t>(index)].empty()) return _soulByRarity[static_cast<size_t>(index)];
    return _soulFallback;
}

std::string SoulSelectOfferService::PickFromPool(const std::vector<std::string>& pool) {
    if (pool.empty()) return {};
    const int index = _random.Next(static_cast<int>(pool.size()));
    return pool[static_cast<size_t>(index)];
}

std::string SoulSelectOfferService::RollRarity() {
    const int roll = _random.Next(AbilitySoulOfferCatalog::RollScale);
    return AbilitySoulOfferCatalog::GetRarityForRoll(roll);
}

bool SoulSelectOfferService::TryPickUnique(const std::vector<std::string>& excluded, std::string& picked) {
    const auto isExcluded = [&excluded](const std::string& id) {
        return std::find(excluded.begin(), excluded.end(), id) != excluded.end();
    };
    for (int attempt = 0; attempt < UniquePickTries; ++attempt) {
        const std::string rarity = RollRarity();
        const std::string id = PickFromPool(PoolForRarity(rarity));
        if (!id.empty() && !isExcluded(id)) {
            picked = id;
            return true;
        }
    }
    _uniqueSoulPickBuffer.clear();
    for (const std::string& id : _soulFallback) {
        if (!isExcluded(id)) _uniqueSoulPickBuffer.push_back(id);
    }
    if (_uniqueSoulPickBuffer.empty()) return false;
    picked = _uniqueSoulPickBuffer[static_cast<size_t>(_random.Next(static_cast<int>(_uniqueSoulPickBuffer.size())))];
    return true;
}

void SoulSelectOfferService::RollUniqueAbilitySoulsInto(std::vector<std::string>& sink, int count) {
    if (count < 1) return;
    EnsurePools();
    std::vector<std::string> excluded;
    for (int added = 0; added < count; ++added) {
        std::string picked;
        if (!TryPickUnique(excluded, picked)) return;
        excluded.push_back(picked);
        sink.push_back(picked);
    }
}

bool SoulSelectOfferService::TryRollAbilitySoulWithRarity(std::vector<std::string>& sink, std::string_view rarity) {
    EnsurePools();
    std::string wanted = engine::StringUtil::Trim(rarity);
    if (wanted.empty()) wanted = RollRarity();
    const std::string id = PickFromPool(PoolForRarity(wanted));
    if (id.empty()) return false;
    sink.push_back(id);
    return true;
}

}  // namespace Game::InGame::Services
