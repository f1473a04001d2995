/*
 * Implements the account record's own rules: when it counts as holding data, how its sync time
 * reads, and how its members map to stored fields. The schema is the link to the rest of the save
 * code, since writing a record, listing its keys and choosing how a field merges all go through
 * it. Sync times here are Unix milliseconds.
 */
#include "game/player/CloudGameData.h"

#include <limits>

#include "engine/core/Time.h"

namespace DRUV_SaveSystem::Runtime::Data {

// One filled member is enough. A default-constructed record passes, because Nickname starts as
// "Player". TotalClearCount, TutorialCompleted, the mail id lists and the stamps other than
// LastSyncedAt are not looked at, so a record with an empty Nickname and nothing but
// ClaimedMailIds is invalid and is neither uploaded nor restored.
bool CloudGameData::IsValid() const {
    return !Nickname.empty() || LastSyncedAt > 0 || !HeroLevels.Empty() || !HeroPieces.Empty() ||
           !RelicLevels.Empty() || !RelicPieces.Empty() || !ClearedMainStages.empty() || Coin != 0 || Gem != 0 ||
           UserLevel != 0 || !QuestClaimeds.empty();
}

void CloudGameData::UpdateSyncTime() { LastSyncedAt = engine::Clock::UtcNowMilliseconds(); }

int64_t CloudGameData::GetLastSyncedTime() const {
    // A record never synced sorts before every real time: 0 and -5 both give the int64 minimum,
    // while 1 gives 1. Compare the result rather than subtract from it, as the minimum can
    // overflow.
    return LastSyncedAt < 1 ? std::numeric_limits<int64_t>::min() : LastSyncedAt;
}

// Stored unchecked; a value below 1 reads back through GetLastSyncedTime as the minimum.
void CloudGameData::SetLastSyncedTime(int64_t unixMilliseconds) { LastSyncedAt = unixMilliseconds; }

// Built on the first call and shared for the rest of the process. The key texts are the stored
// names, and CloudSaveService repeats those of the two stamps and the two mail lists, so a rename
// has to be made there too. QuestCount_Completed is a Maximum, unlike the Counter TotalClearCount.
const engine::cloud::RecordSchema<CloudGameData>& CloudGameData::CloudSchema() {
    using D = CloudGameData;
    using K = engine::cloud::FieldKind;
    // Each field's merge kind: currencies, counts and shards add up; id lists unite; levels,
    // flags and times are progress markers; names, icons and the platform take the later change.
    static const engine::cloud::RecordSchema<D> schema = engine::cloud::RecordSchema<D>()
                                                             .Field("Nickname", &D::Nickname, K::Latest)
                                                             .Field("Platform", &D::Platform, K::Latest)
                                                             .Field("CreatedAt", &D::CreatedAt, K::Latest)
                                                             .Field("LastLoginAt", &D::LastLoginAt, K::Maximum)
                                                             .Field("UserLevel", &D::UserLevel, K::Maximum)
                                                             .Field("TotalClearCount", &D::TotalClearCount, K::Counter)
                                                             .Field("ProfileIcon", &D::ProfileIcon, K::Latest)
                                                             .Field("Coin", &D::Coin, K::Counter)
                                                             .Field("Gem", &D::Gem, K::Counter)
                                                             .Field("TutorialCompleted", &D::TutorialCompleted, K::Maximum)
                                                             .Field("ClaimedMailIds", &D::ClaimedMailIds, K::Union)
                                                             .Field("ReadMailIds", &D::ReadMailIds, K::Union)
                                                             .Field("QuestClaimeds", &D::QuestClaimeds, K::Union)
                                                             .Field("QuestCount_Completed", &D::QuestCount_Completed, K::Maximum)
                                                             .Field("HeroLevels", &D::HeroLevels, K::Maximum)
                                                             .Field("HeroPieces", &D::HeroPieces, K::Counter)
                                                             .Field("RelicLevels", &D::RelicLevels, K::Maximum)
                                                             .Field("RelicPieces", &D::RelicPieces, K::Counter)
                                                             .Field("ClearedMainStages", &D::ClearedMainStages, K::Union)
                                                             .Field("LastSyncedAt", &D::LastSyncedAt, K::Maximum)
                                                             .Field("DataVersion", &D::DataVersion, K::Maximum);
    return schema;
}

}  // namespace DRUV_SaveSystem::Runtime::Data
