/*
 * Builds the starting record of a guest account and turns records into field maps through the
 * record's schema, so both follow its keys and order.
 */
#include "game/player/CloudGameDataFactory.h"

#include "engine/core/Time.h"
#include "game/player/CloudSchemaVersion.h"

namespace DRUV_SaveSystem::Runtime::Data {

CloudGameData CloudGameDataFactory::CreateNewGuestCloudDocument() {
    CloudGameData d;
    d.Nickname = "Player";
    d.Platform = "guest";
    // Seconds here, but milliseconds for LastSyncedAt below; the two cannot be compared directly.
    d.CreatedAt = engine::Clock::UtcNowSeconds();
    // Copied rather than read again, so both times are equal in a new document.
    d.LastLoginAt = d.CreatedAt;
    d.UserLevel = 0;
    d.TotalClearCount = 0;
    d.ProfileIcon = "Hero_01";
    d.LastSyncedAt = engine::Clock::UtcNowMilliseconds();
    d.DataVersion = CloudSchemaVersion::CurrentVersion();
    return d;
}

engine::cloud::FieldMap CloudGameDataFactory::ToCloudFieldDictionary(const CloudGameData* data) {
    if (!data) return {};
    // Lists and maps are copied into the field map, so changing it never changes the record.
    return CloudGameData::CloudSchema().Write(*data);
}

const std::vector<std::string>& CloudGameDataFactory::CachedCloudProperties() {
    // Later calls return this same list.
    static const std::vector<std::string> keys = CloudGameData::CloudSchema().Keys();
    return keys;
}

}  // namespace DRUV_SaveSystem::Runtime::Data
