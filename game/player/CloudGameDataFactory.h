#pragma once
#include <string>
#include <vector>

#include "engine/cloud/Value.h"
#include "game/player/CloudGameData.h"

namespace DRUV_SaveSystem::Runtime::Data {

// The document a new guest account starts with, and a record as a field map.
class CloudGameDataFactory {
public:
    static CloudGameData CreateNewGuestCloudDocument();
    // One entry per stored field, key = stored key, in declaration order; empty without a record.
    static engine::cloud::FieldMap ToCloudFieldDictionary(const CloudGameData* data);
    // The stored keys in declaration order (gathered once per process).
    static const std::vector<std::string>& CachedCloudProperties();
};

}  // namespace DRUV_SaveSystem::Runtime::Data
